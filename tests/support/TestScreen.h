#pragma once
// A screen with controls in a column, shown and active, so that focus and
// keys behave in offscreen tests as they do for a user.

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace mb::test {

struct TestScreen {
    QWidget widget;
    QVBoxLayout* layout = new QVBoxLayout(&widget);

    template <class W> W* add()
    {
        auto* w = new W(&widget);
        layout->addWidget(w);
        return w;
    }

    void show()
    {
        widget.resize(400, 300);
        widget.show();
        QApplication::setActiveWindow(&widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
};

} // namespace mb::test
