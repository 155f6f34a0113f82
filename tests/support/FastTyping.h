#pragma once
// Keys as a fast clerk types them: each to whatever holds the caret when it
// comes, with nothing else run between them (no timer, no posted event), so
// that a key lands where the one before it left the caret at once.
//
//   typeFast({{Qt::Key_Tab, {}}, {Qt::Key_unknown, QStringLiteral("500")}});

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mb::test {

// Runs what waits in the event queue, a few rounds: what a clerk's pause
// lets happen.
inline void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Types `text` into a box as the clerk does, over what it showed, the caret
// left in it.
inline void typeOver(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    settleEvents();
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
    }
    QTest::keyClicks(box, text);
    settleEvents();
}

// Each pair is a key (its text empty) or a text typed key by key.
inline void typeFast(const std::vector<std::pair<Qt::Key, QString>>& keys)
{
    for (const auto& [key, text] : keys) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        if (text.isEmpty()) {
            QTest::keyClick(to, key);
        } else {
            QTest::keyClicks(to, text);
        }
    }
}

} // namespace mb::test
