#pragma once
// A click of the mouse on one part (day, month or year) of a date box, where
// a clerk points at it: between the part's first two digits.

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mb::test {

// The point of the box's text between the first two digits of its part
// number `part` (0 the first part shown), found through the text's own
// caret positions.
inline QPoint datePartPoint(QDateTimeEdit* box, int part)
{
    auto* line = box->findChild<QLineEdit*>();
    const QString text = line->text();
    int start = -1;
    for (int i = 0, run = -1; i < text.size(); ++i) {
        const bool digit = text.at(i).isDigit();
        if (digit && (i == 0 || !text.at(i - 1).isDigit()) && ++run == part) {
            start = i;
            break;
        }
    }
    const int y = line->height() / 2;
    for (int x = 0; start >= 0 && x < line->width(); ++x) {
        if (line->cursorPositionAt(QPoint(x, y)) == start + 1) {
            return QPoint(x, y);
        }
    }
    ADD_FAILURE() << "no part " << part << " in " << text.toStdString();
    return {};
}

// Clicks part number `part` of the box with the left button.
inline void clickDatePart(QDateTimeEdit* box, int part)
{
    QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton, Qt::NoModifier, datePartPoint(box, part));
}

} // namespace mb::test
