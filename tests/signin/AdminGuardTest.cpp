// The rights screen and the company master check, whenever they are shown,
// that the signed-in user is an administrator; they do not trust the menu
// that opened them.

#include "common/Globals.h"
#include "signin/Administration.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

using namespace mb::signin;

namespace {

struct Screen {
    const char* name;
    std::function<QWidget*(const QString& dataFolder)> make;
};

const Screen screens[] = {
    {"rights", [](const QString&) -> QWidget* { return new frm107UserRight; }},
    {"company master", [](const QString& folder) -> QWidget* { return new frm000company(folder); }},
};

// Shows the screen as the menu would and lets its checks run; whether it is
// still open.
bool staysOpen(QWidget* w)
{
    QPointer<QWidget> screen(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const bool open = screen && screen->isVisible();
    delete screen.data();
    return open;
}

} // namespace

TEST(AdminGuard, AdministratorsScreensCloseAtOnceForAnybodyElse)
{
    struct Who {
        const char* what;
        bool admin;           // the group in the users table
        bool choiceSaidAdmin; // what the company choice left in IsAdmin
    };
    const Who cases[] = {
        {"a clerk", false, false},
        {"a clerk whom the company choice took for an administrator", false, true},
        {"an administrator", true, true},
    };
    for (const Screen& s : screens) {
        for (const Who& who : cases) {
            SCOPED_TRACE(::testing::Message() << s.name << ", " << who.what);
            mb::test::TestSession session({.admin = who.admin, .user = QStringLiteral("RAVI")});
            mb::globals().IsAdmin = who.choiceSaidAdmin;
            mb::test::ScriptedDialogs dialogs;
            EXPECT_EQ(staysOpen(s.make(session.path())), who.admin);
            if (who.admin) {
                EXPECT_TRUE(dialogs.messages().isEmpty());
            } else {
                EXPECT_EQ(dialogs.messages(), QStringList{AdminOnlyText});
            }
        }
    }
}
