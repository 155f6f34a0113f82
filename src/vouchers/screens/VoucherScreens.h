#pragma once
// What the voucher screens share: a screen opened by another one beside it
// in the main window, the focus colour of their boxes, their grids, and
// the focus on the input a refusal names.

#include "common/screens/ControlSupport.h"

#include <QStringList>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace mb::vouchers {

// Shows `screen` as a window of the main window that holds `owner` (or as a
// window of its own when `owner` is not in one), in front.
void showBeside(QWidget* owner, QWidget* screen);
// Hides a screen shown by showBeside() without closing it.
void hideScreen(QWidget* screen);
// Brings a shown screen to the front.
void bringToFront(QWidget* screen);

// The box takes `colour` while it has the focus and white when it loses it.
void useFocusColour(QWidget* box, ColorValue colour);

// A read-only grid with a heading row of `headings` (blanks kept: they
// give the columns their widths) and rows selected whole.
QTableWidget* voucherGrid(const QStringList& headings, QWidget* parent);
// The grid with no row but the given number of empty ones.
void resetGrid(QTableWidget* grid, int emptyRows = 1);
// The text of a cell; empty for a cell without an item.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);

// Puts the focus on a box and selects its text (the "{end}+{home}" of the
// voucher screens).
void focusAndSelect(QWidget* box);

} // namespace mb::vouchers
