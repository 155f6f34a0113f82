/*
 * Builds the widgets the register screens share: a centred bold heading strip, a date box with a
 * calendar popup, the SHOW and EXIT buttons, and a switch for a button caption's boldness; each
 * new widget belongs to the given parent.
 */
#include "reports/registers/screens/RegisterScreens.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace mb::reports::registers {

QLabel* headingLabel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(14);
    f.setBold(true);
    label->setFont(f);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMinimumHeight(34);
    return label;
}

QDateEdit* dateBox(const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    // Day and month are zero-padded and the year has four digits.
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QPushButton* showButton(QWidget* parent)
{
    // The & makes W the Alt mnemonic.
    auto* b = new QPushButton(QStringLiteral("S H O &W"), parent);
    b->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    return b;
}

QPushButton* exitButton(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("    E &X I T"), parent);
    b->setToolTip(QStringLiteral("Return to Main Menu"));
    return b;
}

// font() returns a copy, so it is changed and then set back.
void setBold(QAbstractButton* button, bool bold)
{
    QFont f = button->font();
    f.setBold(bold);
    button->setFont(f);
}

} // namespace mb::reports::registers
