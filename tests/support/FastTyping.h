#pragma once
// Keys as a fast clerk types them: each to whatever holds the caret when it
// comes, with nothing else run between them (no timer, no posted event), so
// that a key lands where the one before it left the caret at once.
//
//   typeFast({{Qt::Key_Tab, {}}, {Qt::Key_unknown, QStringLiteral("500")}});

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mb::test {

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
