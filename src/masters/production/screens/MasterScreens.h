#pragma once
// What the production master screens share: their title strip, and how a
// check's refusal is shown (its message, then the focus on its field).

#include "common/screens/Action.h"
#include "common/screens/SpLebal.h"
#include "masters/production/Refusal.h"

#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QTableWidget;

namespace mb::production {

// The strip with the screen's name across its top.
SpLebal* titleStrip(const QString& caption, QWidget* parent);

// A push button with its control name and caption.
QPushButton* commandButton(const char* name, const QString& caption, QWidget* parent);
// Buttons side by side, left to right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// A read-only grid that picks whole rows, one heading per column. Each
// heading as designed is padded with blanks to the width of its column:
// the padded text sets the width, the trimmed text is shown. The grid is at
// least as wide as its columns.
QTableWidget* headedGrid(const char* name, const QStringList& paddedHeadings, QWidget* parent);

// Centres the screen in its frame when it is first shown (a screen's size
// and frame are only known then).
void centreWhenShown(QWidget* screen);


// Sets the order of the Tab key (and of Enter) through `controls`. The
// input controls take part by their inner text box, where the focus goes.
void setTabOrder(std::initializer_list<QWidget*> controls);

// Shows the refusal of a check, if it refused, and gives its field the
// focus (`fieldBox` maps the field to its control). True when it refused.
template <class Field, class FieldBox> bool showRefusal(const QString& title, const Check<Field>& check,
                                                        FieldBox fieldBox)
{
    if (!check) {
        return false;
    }
    showOutcome(title, check->outcome);
    if (QWidget* box = fieldBox(check->field)) {
        box->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

} // namespace mb::production
