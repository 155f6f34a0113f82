#pragma once
// Whether a box or a grid cell shows its text whole: the text's width in
// the control's font against the room its contents rectangle leaves. A
// line edit keeps two pixels each side and the caret's pixel inside its
// frame and text margins; a cell keeps the style's focus margin and one
// pixel each side, inside its grid line.

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>

#include <string>

namespace mb::test {

// The pixels the text lacks to show whole in the box; 0 or less when it
// shows whole.
inline int boxShortfall(const QLineEdit* box, const QString& text)
{
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    const int room = box->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
    return QFontMetrics(box->font()).horizontalAdvance(text) - room;
}

inline int boxShortfall(const QLineEdit* box)
{
    return boxShortfall(box, box->text());
}

inline int cellShortfall(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    const QString text = item ? item->text() : QString();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->visualRect(grid->model()->index(row, column)).width() - 2 * margin;
    return QFontMetrics(grid->font()).horizontalAdvance(text) - room;
}

inline std::string named(const QWidget* w, const QString& text)
{
    return (w->objectName() + QStringLiteral(": \"") + text + QLatin1Char('"')).toStdString();
}

} // namespace mb::test
