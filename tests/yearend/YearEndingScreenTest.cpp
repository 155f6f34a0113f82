// The year-ending screen: the questions before it starts, the progress, and
// the way to the company choice afterwards.

#include "YearEndData.h"

#include "common/Globals.h"
#include "support/ScriptedDialogs.h"
#include "yearend/screens/Frm002YearEnding.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::yearend;

namespace {

// Each test gets company 001 filled with one year, dialogs that answer from the lists the test
// sets, and a fresh screen. Members are built in declaration order, so the screen is built after
// the session and dialogs exist.
class YearEndingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fillYear(session);
        // Counts each hand-over to the company choice. TearDown clears the hook so no later test
        // calls a lambda that captures a destroyed fixture.
        setAfterYearEnding([this] { ++companyChoices; });
        // Fixes the drawn number so the input prompt reads 1234 and the typed answer can be
        // scripted to match it.
        screen.drawNumber = [] { return 1234; };
    }
    void TearDown() override { setAfterYearEnding({}); }

    bool newCompanyMade() const
    {
        // With 001 the only company, 002 is the first free code, so a 002 row in the application's
        // company list means a new year was made.
        return data::scalar(session.app(), QStringLiteral("SELECT 1 FROM commst WHERE comcd = '002'")).has_value();
    }

    test::TestSession session;
    test::ScriptedDialogs dialogs;
    Frm002YearEnding screen;
    int companyChoices = 0;
};

TEST_F(YearEndingScreen, ShowsTheCompanyAndProposesTheNextYear)
{
    EXPECT_EQ(screen.windowTitle(), "Year Ending ");
    EXPECT_EQ(screen.LblName->text(), " Name : ABC TEXTILES");
    EXPECT_EQ(screen.LblCode->text(), "001");
    EXPECT_EQ(screen.DTPicker1->date(), QDate(2027, 4, 1));
    EXPECT_EQ(screen.DTPicker2->date(), QDate(2028, 3, 31));
    EXPECT_EQ(screen.JeweledButton1->text(), "Start Prossess");
}

TEST_F(YearEndingScreen, YesAndTheNumberTypedBackMakeTheYearAndLeadToTheCompanyChoice)
{
    screen.show();
    // Moves the proposed end one day back, so the check at 82 shows that the new row takes the
    // screen's date and not the proposal.
    screen.DTPicker2->setDate(QDate(2028, 3, 30));
    dialogs.answers = {Answer::Yes};
    dialogs.inputs = {QStringLiteral("1234")};
    screen.JeweledButton1->click();

    // Asserts the count before indexing, so a short list fails the test instead of reading past
    // its end.
    ASSERT_GE(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0].text, "R U Sure Want Do This Year Ending Prosses ");
    EXPECT_EQ(dialogs.asked[0].title, "Year Endig Prosses");
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(dialogs.asked[1].kind, "input");
    EXPECT_EQ(dialogs.asked[1].text, " Enter this Value  1234");
    EXPECT_EQ(dialogs.asked[2].text, "Prosess Complate");
    EXPECT_EQ(dialogs.asked[2].icon, MsgIcon::Information);
    // The trading and P&L accounts' 1475 Cr is in no opening balance.
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_TRUE(dialogs.asked[3].text.contains("1475.00 Cr (profit)")) << dialogs.asked[3].text.toStdString();
    // The last message also says where the new company's rights are granted.
    EXPECT_TRUE(dialogs.asked[3].text.endsWith("Nobody has rights in company 002 yet, administrators included: "
                                               "grant them in Master, UserRights, before working in it."))
        << dialogs.asked[3].text.toStdString();

    EXPECT_TRUE(newCompanyMade());
    EXPECT_EQ(data::scalar(session.app(), QStringLiteral("SELECT per2 FROM commst WHERE comcd = '002'"))->toString(),
              "2028-03-30");
    EXPECT_EQ(screen.PB1->value(), 100);
    // The first progress line is the folder step, matching the first line endYear reports.
    EXPECT_EQ(screen.List1->item(0)->text(), "Create New Folder ");
    EXPECT_FALSE(screen.isVisible());
    // Lets any queued hand-over run before the count is checked, after the screen has already
    // hidden itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(companyChoices, 1);
}

TEST_F(YearEndingScreen, NoCancelOrAWrongNumberChangeNothing)
{
    const struct {
        const char* name;
        Answer answer;
        std::optional<QString> typed;
        QStringList asked;
    } cases[] = {
        {"No", Answer::No, std::nullopt, {"R U Sure Want Do This Year Ending Prosses "}},
        {"Cancel", Answer::Cancel, std::nullopt, {"R U Sure Want Do This Year Ending Prosses "}},
        {"a blank before the number", Answer::Yes, QStringLiteral(" 1234"),
         {"R U Sure Want Do This Year Ending Prosses ", " Enter this Value  1234", "Value Incorect !..."}},
        {"another number", Answer::Yes, QStringLiteral("1243"),
         {"R U Sure Want Do This Year Ending Prosses ", " Enter this Value  1234", "Value Incorect !..."}},
    };
    // One screen serves every case, so each refusal must leave the list empty and the button
    // enabled for the next case; only the recorded questions are cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        // " 1234" fails, so the typed value is compared exactly, without trimming.
        dialogs.inputs = {c.typed};
        screen.JeweledButton1->click();
        QStringList asked;
        for (const auto& a : dialogs.asked) {
            asked.append(a.text);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_FALSE(newCompanyMade());
        EXPECT_EQ(screen.List1->count(), 0);
        EXPECT_TRUE(screen.JeweledButton1->isEnabled());
    }
    // None of the four cases gets past the questions, so the company choice is never reached.
    EXPECT_EQ(companyChoices, 0);
}

TEST_F(YearEndingScreen, AClerkIsRefusedBeforeAnyQuestion)
{
    const int clerk = session.addUser(QStringLiteral("RAVI"), QStringLiteral("ravi99"));
    // The refusal follows the global login rather than session.userId, and it comes before the
    // confirmation question is asked.
    globals().LoginUserId = clerk;
    screen.JeweledButton1->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Access Denied");
    EXPECT_FALSE(newCompanyMade());
}

TEST_F(YearEndingScreen, ACollisionIsShownAndTheUserMayStartAgain)
{
    // A10000001 carries to @A000001, the same number as the filled year's A00000001. The third
    // message names the pair, and nothing is made.
    test::addBox(session.company(), QStringLiteral("A10000001"));
    dialogs.answers = {Answer::Yes};
    dialogs.inputs = {QStringLiteral("1234")};
    screen.JeweledButton1->click();
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_TRUE(dialogs.asked[2].text.contains("A00000001 and A10000001 as @A000001"));
    EXPECT_FALSE(newCompanyMade());
    EXPECT_TRUE(screen.JeweledButton1->isEnabled());
    EXPECT_EQ(companyChoices, 0);
}

} // namespace
