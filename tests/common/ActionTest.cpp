// The action helper: what a screen shows for each way a service call ends.

#include "common/screens/Action.h"
#include "data/Db.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace mb;

namespace {

TEST(Action, EachEndOfAServiceCallAsTheUserSeesIt)
{
    // kind is what act returns. An empty text means the case expects no dialog.
    struct Case {
        const char* what;
        std::function<Outcome()> call;
        Outcome::Kind kind;
        QString text;  // the message shown; empty: none
        QString title;
        MsgIcon icon;
    };
    // A message takes the title passed to act, Ledger, unless the refusal carries its own or the
    // error is a missing table. Refusals show an exclamation icon and failures a critical one.
    const Case cases[] = {
        {"done", [] { return Outcome::done(); }, Outcome::Kind::Done, {}, {}, MsgIcon::None},
        {"refused with the screen's title", [] { return Outcome::refused(QStringLiteral("Code in use")); },
         Outcome::Kind::Refused, QStringLiteral("Code in use"), QStringLiteral("Ledger"), MsgIcon::Exclamation},
        {"refused with its own title",
         [] { return Outcome::refused(QStringLiteral("Pl. Check"), QStringLiteral("GSTIN")); },
         Outcome::Kind::Refused, QStringLiteral("Pl. Check"), QStringLiteral("GSTIN"), MsgIcon::Exclamation},
        {"changed by another user", [] { return Outcome::changedByOther(); }, Outcome::Kind::ChangedByOther,
         Outcome::changedByOtherMessage(), QStringLiteral("Ledger"), MsgIcon::Exclamation},
        {"failure of the program's error type",
         []() -> Outcome { throw Error(QStringLiteral("disk full")); }, Outcome::Kind::Failed,
         QStringLiteral("disk full"), QStringLiteral("Ledger"), MsgIcon::Critical},
        {"missing table",
         []() -> Outcome {
             // A missing table replaces the database text with a fixed message and title.
             throw data::DbError(data::DbError::Kind::MissingTable, QStringLiteral("no such table: TMLedgr"));
         },
         Outcome::Kind::Failed, QStringLiteral("Please Check Table Name "),
         QStringLiteral("Table Not find In Database.."), MsgIcon::Critical},
        {"runtime error of a number helper", []() -> Outcome { throw std::overflow_error("Overflow"); },
         Outcome::Kind::Failed, QStringLiteral("Overflow"), QStringLiteral("Ledger"), MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder for each case, so each case sees only its own dialogs.
        test::ScriptedDialogs dialogs;
        const Outcome o = act(QStringLiteral("Ledger"), c.call);
        EXPECT_EQ(o.kind, c.kind);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(dialogs.asked.empty());
            continue;
        }
        // Exactly one dialog for each case that shows a message.
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, c.text);
        EXPECT_EQ(dialogs.asked[0].title, c.title);
        EXPECT_EQ(dialogs.asked[0].icon, c.icon);
    }
}

TEST(Action, VoidAndValueCalls)
{
    test::ScriptedDialogs dialogs;
    // act also takes calls that return nothing, giving true, and calls that return a value, giving
    // that value wrapped in an optional.
    EXPECT_TRUE(act(QStringLiteral("T"), [] {}));
    EXPECT_EQ(act(QStringLiteral("T"), [] { return 42; }), std::optional<int>(42));
    EXPECT_TRUE(dialogs.asked.empty());

    // On an Error these give false or nullopt, and each call shows the error's message once.
    EXPECT_FALSE(act(QStringLiteral("T"), [] { throw Error(QStringLiteral("no")); }));
    EXPECT_EQ(act(QStringLiteral("T"), []() -> int { throw Error(QStringLiteral("no")); }), std::nullopt);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("no"), QStringLiteral("no")}));
}

} // namespace
