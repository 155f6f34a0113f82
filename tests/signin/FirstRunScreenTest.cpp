#include "common/screens/TypedKeys.h"
#include "signin/Users.h"
#include "signin/screens/FrmFirstRun.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb::signin;

namespace {

// The first-run screen of a fresh data folder, shown and active.
class FirstRunScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    mb::test::TestDataFolder data;
    mb::test::ScriptedDialogs dialogs;
    FrmFirstRun screen{data.path()};
};

} // namespace

TEST_F(FirstRunScreen, MismatchedPasswordsAreRefusedThenTheInstallationIsMade)
{
    useMinimalHashCostForTests();
    screen.txtUserName->setText(QStringLiteral("owner"));
    screen.txtPassword->setText(QStringLiteral("s3cret"));
    screen.txtPasswordAgain->setText(QStringLiteral("s3cre"));
    screen.txtCompanyName->setText(QStringLiteral("SHREE YARNS"));
    screen.cmdOK->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_FALSE(hasAnyUser(data.app()));
    // The second password is to be typed again: the caret is in it, its
    // text selected.
    EXPECT_EQ(QApplication::focusWidget(), screen.txtPasswordAgain);
    EXPECT_EQ(screen.txtPasswordAgain->selectedText(), QStringLiteral("s3cre"));

    screen.txtPasswordAgain->setText(QStringLiteral("s3cret"));
    screen.cmdOK->click();
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(signIn(data.app(), QStringLiteral("owner"), QStringLiteral("s3cret")));
    EXPECT_EQ(screen.txtCompanyCode->text(), QStringLiteral("001"));
    EXPECT_EQ(screen.dtFrom->date().month(), 4);
    EXPECT_EQ(screen.dtTo->date(), screen.dtFrom->date().addYears(1).addDays(-1));
}

// The year's dates typed whole over a month of 30 days keep their day 31.
TEST_F(FirstRunScreen, TheYearsDatesTypedWholeKeepTheirDay)
{
    screen.dtTo->setDate(QDate(2027, 4, 15));
    screen.dtTo->setFocus();
    QTest::keyClick(screen.dtTo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(screen.dtTo, QStringLiteral("31032027"));
    EXPECT_EQ(screen.dtTo->date(), QDate(2027, 3, 31)) << screen.dtTo->text().toStdString();
}

// The company number, a number box: a number pasted is taken as given or
// refused with a word, never made another number, and typed keys still
// meet the digit filter one by one.
TEST_F(FirstRunScreen, TheCompanyNumberTakesANumberPastedAsGivenOrSaysWhyNot)
{
    struct Case {
        const char* given;
        const char* held; // nullptr: refused, the box as it was
    };
    const Case cases[] = {{"002", "002"}, {" 7\r\n", "7"}, {"18.5", nullptr}, {"-1", nullptr}, {"1e2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        screen.txtCompanyCode->setText(QStringLiteral("001"));
        screen.txtCompanyCode->setFocus();
        screen.txtCompanyCode->selectAll();
        dialogs.asked.clear();
        mb::pasteText(screen.txtCompanyCode, QString::fromLatin1(c.given));
        if (c.held) {
            EXPECT_EQ(screen.txtCompanyCode->text(), QString::fromLatin1(c.held));
            EXPECT_TRUE(dialogs.asked.empty());
        } else {
            EXPECT_EQ(screen.txtCompanyCode->text(), QStringLiteral("001"));
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_TRUE(dialogs.asked[0].text.contains(QString::fromLatin1(c.given)));
        }
    }
    screen.txtCompanyCode->clear();
    QTest::keyClicks(screen.txtCompanyCode, QStringLiteral("1e2"));
    EXPECT_EQ(screen.txtCompanyCode->text(), QStringLiteral("12"));
}
