#pragma once
// What the voucher screens share: a screen opened by another one beside it
// in the main window, the focus colour of their boxes, their grids, and
// the focus on the input a refusal names.

#include "common/screens/ControlSupport.h"

#include <QDate>
#include <QStringList>
#include <QToolButton>

class QCalendarWidget;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace mb::vouchers {

// A date picker that is only its drop-down button: the calendar opens under
// it, and a day picked there is its date.
class DropDownDate : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownDate(QWidget* parent = nullptr);
    QDate date() const { return date_; }
    void setDate(const QDate& date);
    QCalendarWidget* calendarWidget() const { return calendar_; }

signals:
    // A day picked by the user.
    void picked(const QDate& date);

private:
    QCalendarWidget* calendar_;
    QDate date_;
};

// Shows `screen` as a window of the main window that holds `owner` (or as a
// window of its own when `owner` is not in one), in front.
void showBeside(QWidget* owner, QWidget* screen);
// Centres the screen in the main window (or on its monitor) when it is
// first shown, once its window has taken its size.
void centreWhenShown(QWidget* screen);
// Hides a screen shown by showBeside() without closing it.
void hideScreen(QWidget* screen);
// Brings a shown screen to the front.
void bringToFront(QWidget* screen);

// The screen's window takes the size its contents now ask for (after a
// panel was shown or hidden).
void fitScreen(QWidget* screen);

// The box takes `colour` while it has the focus and white when it loses it.
void useFocusColour(QWidget* box, ColorValue colour);

// A read-only grid with a heading row of `headings` (blanks kept: they
// give the columns their widths) and rows selected whole.
QTableWidget* voucherGrid(const QStringList& headings, QWidget* parent);
// Makes the grid wide enough for its shown columns.
void fitGridWidth(QTableWidget* grid);
// The grid with no row but the given number of empty ones.
void resetGrid(QTableWidget* grid, int emptyRows = 1);
// The text of a cell; empty for a cell without an item.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);


// A frame with the dates "From" and "To" of a search.
QGroupBox* periodFrame(QWidget* parent, QDateEdit** from, QDateEdit** to);

// Puts the focus on a box and selects its text (the "{end}+{home}" of the
// voucher screens).
void focusAndSelect(QWidget* box);

} // namespace mb::vouchers
