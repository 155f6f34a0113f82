#pragma once
// Whether a box or a grid cell shows its text whole, measured on what is
// painted: the text is drawn as the control draws it, at its width, and
// again with room to spare; the columns of pixels the text inks (those
// that differ from the same control painted without the text) must span
// as wide at its own width as with the room to spare. A text the control
// clips, scrolls or elides inks a narrower span.

#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <vector>
#include <string>

namespace mb::test {

// The width of the columns where `inked` differs from `blank` (0 when they
// are the same): what the text adds to the control's own painting.
inline int inkedSpan(const QImage& inked, const QImage& blank)
{
    int first = -1;
    int last = -1;
    const QImage a = inked.convertToFormat(QImage::Format_RGB32);
    const QImage b = blank.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first < 0) {
                    first = x;
                }
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The span `box` inks with `text`, painted `width` pixels wide (0: as it
// stands). Its caret and selection are left out of the painting; its text,
// caret, selection, geometry and signals are as they were afterwards.
inline int paintedSpan(QLineEdit* box, const QString& text, int width = 0)
{
    const QSignalBlocker quiet(box);
    const QString held = box->text();
    const int caret = box->cursorPosition();
    const int selectionStart = box->selectionStart();
    const int selected = static_cast<int>(box->selectedText().size());
    const bool readOnly = box->isReadOnly();
    const QSize size = box->size();
    const QSize minimum = box->minimumSize();
    const QSize maximum = box->maximumSize();
    // A read-only box paints no caret.
    box->setReadOnly(true);
    if (width > 0) {
        box->setMinimumWidth(0);
        box->setMaximumWidth(QWIDGETSIZE_MAX);
        box->resize(width, size.height());
    }
    box->setText(text);
    box->setCursorPosition(text == held ? caret : static_cast<int>(text.size()));
    const QImage inked = box->grab().toImage();
    box->setText(QString());
    const QImage blank = box->grab().toImage();
    box->setText(held);
    if (selected > 0) {
        if (caret == selectionStart) {
            box->setSelection(selectionStart + selected, -selected);
        } else {
            box->setSelection(selectionStart, selected);
        }
    } else {
        box->setCursorPosition(caret);
    }
    if (width > 0) {
        box->setMinimumSize(minimum);
        box->setMaximumSize(maximum);
        box->resize(size);
    }
    box->setReadOnly(readOnly);
    return inkedSpan(inked, blank);
}

// The pixels of `text` the box leaves unpainted at its width; 0 when it
// shows whole.
inline int boxShortfall(QLineEdit* box, const QString& text)
{
    const int roomy = box->width() + box->fontMetrics().horizontalAdvance(text) + 100;
    return paintedSpan(box, text, roomy) - paintedSpan(box, text);
}

inline int boxShortfall(QLineEdit* box)
{
    return boxShortfall(box, box->text());
}

// The span a grid's cell inks with its text, its column `width` pixels
// wide (0: as it stands). The other columns are hidden and the grid
// scrolled to its start meanwhile, so that the cell stands in the viewport
// however wide it is made.
inline int paintedSpan(QTableWidget* grid, int row, int column, int width = 0)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        return 0;
    }
    const QString text = item->text();
    const QSignalBlocker quiet(grid->model());
    const int scrolled = grid->horizontalScrollBar()->value();
    const int held = grid->columnWidth(column);
    std::vector<bool> hidden;
    for (int c = 0; c < grid->columnCount(); ++c) {
        hidden.push_back(grid->isColumnHidden(c));
        grid->setColumnHidden(c, c != column);
    }
    grid->horizontalScrollBar()->setValue(0);
    if (width > 0) {
        grid->setColumnWidth(column, std::min(width, grid->viewport()->width()));
    }
    QWidget* viewport = grid->viewport();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    const QImage inked = viewport->grab(cell).toImage();
    item->setText(QString());
    const QImage blank = viewport->grab(cell).toImage();
    item->setText(text);
    grid->setColumnWidth(column, held);
    for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnHidden(c, hidden[static_cast<size_t>(c)]);
    }
    grid->horizontalScrollBar()->setValue(scrolled);
    return inkedSpan(inked, blank);
}

// The pixels of a cell's text the grid leaves unpainted; 0 when it shows
// whole. A text that inks nothing at all is not shown: all of it lacks.
inline int cellShortfall(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    const QString text = item ? item->text() : QString();
    const int roomy = grid->columnWidth(column) + grid->fontMetrics().horizontalAdvance(text) + 20;
    const int whole = paintedSpan(grid, row, column, roomy);
    if (whole == 0 && !text.trimmed().isEmpty()) {
        return grid->fontMetrics().horizontalAdvance(text);
    }
    return whole - paintedSpan(grid, row, column);
}

inline std::string named(const QWidget* w, const QString& text)
{
    return (w->objectName() + QStringLiteral(": \"") + text + QLatin1Char('"')).toStdString();
}

} // namespace mb::test
