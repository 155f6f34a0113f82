// At a main window of 1024x768 every screen the menu opens inside it can be
// worked whole: a screen larger than the window's area opens at the area's
// top left, the area shows its scroll bars, and scrolling them brings every
// field, button, list and grid of the screen whole into view.

#include "MenuScreens.h"
#include "support/AreaReach.h"

#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>

using namespace mb::app;

namespace {

class SmallMainWindow : public mb::test::MenuScreens {};

} // namespace

TEST_F(SmallMainWindow, EveryScreenScrollsToEveryControl)
{
    menu->resize(1024, 768);
    settle();
    QMdiArea* area = menu->mdiArea();
    int larger = 0;
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> screen = menu->openScreen(name);
        QTest::qWait(20); // a screen centres itself once shown
        settle();
        if (!screen || screen->window() != menu.get()) {
            closeScreen(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue; // closed itself at once, or a window of its own
        }
        const QWidget* frame = screen->parentWidget();
        if (frame->width() > area->viewport()->width() || frame->height() > area->viewport()->height()) {
            ++larger;
            EXPECT_GE(frame->x(), 0) << "opens right of the area's left edge";
            EXPECT_GE(frame->y(), 0) << "opens below the area's top";
            EXPECT_TRUE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                << "the area shows a scroll bar";
        }
        for (QWidget* w : mb::test::shownControlsOf(screen)) {
            EXPECT_TRUE(mb::test::reachedByScrolling(area, w)) << w->objectName().toStdString();
        }
        dialogs.asked.clear();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    EXPECT_GT(larger, 0) << "some screen is larger than the area (the challan)";
}
