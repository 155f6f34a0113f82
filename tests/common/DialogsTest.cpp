// The program's own message window, shown for real and answered by a click.

#include "common/screens/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace mb {
namespace {

// Once answered, the message hands the window it was asked over the keys
// again, with the box that had them: no window is left active without one.
TEST(MsgBox, TheWindowAskedOverHasTheKeysAgainOnceAnswered)
{
    setDialogs(nullptr);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = QTest::qWaitForWindowActive(box);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Saved "), QStringLiteral("Title")), Answer::Ok);
    EXPECT_TRUE(shown) << "the message is the active window while it is asked";
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace
} // namespace mb
