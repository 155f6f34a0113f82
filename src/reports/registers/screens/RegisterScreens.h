#pragma once
// What the register screens share: their heading strip, date boxes, SHOW
// and EXIT buttons, bold captions and the activation watch of a screen
// inside the main window.

#include <QDate>
#include <QString>
#include <functional>

class QAbstractButton;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace mb::reports::registers {

QLabel* headingLabel(const QString& caption, QWidget* parent);
QDateEdit* dateBox(const QDate& date, QWidget* parent);
QPushButton* showButton(QWidget* parent);
QPushButton* exitButton(QWidget* parent);
void setBold(QAbstractButton* button, bool bold);

} // namespace mb::reports::registers
