// The account book screen opened from the menu: its opening state, SHOW
// of a ledger and of the balance summary into the viewer, a wrong name
// refused with the screen usable again, the pick list, and the month
// stepper's periods.

#include "BooksData.h"
#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "reports/books/BookLists.h"
#include "reports/books/screens/Frm407RptPay.h"
#include "reports/books/screens/ProgressStrip.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::books;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BookScreen : public ::testing::Test {
public:
    BookScreen()
    {
        test::addBooksData(session.company());
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        menu->entry(QStringLiteral("bankcashbook"))->trigger();
        QApplication::processEvents();
        screen = qobject_cast<Frm407RptPay*>(menu->openedScreen(QStringLiteral("Frm407RptPay")));
    }
    ~BookScreen() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close(); // the viewers
            }
        }
        delete menu;
    }

    test::TestSession session;
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
    Frm407RptPay* screen = nullptr;
};

TEST_F(BookScreen, ShowsALedgerAndTheSummaryAndRefusesAWrongName)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->chkGroup->isChecked());
    EXPECT_TRUE(screen->AtGroup->isEnabled());
    EXPECT_FALSE(screen->AtParty->isEnabled());
    EXPECT_TRUE(screen->OpDetail->isChecked());
    EXPECT_TRUE(screen->OpCh[1]->isChecked());
    EXPECT_TRUE(screen->FrameLedselect->isHidden());
    EXPECT_EQ(screen->DT1->date(), globals().PeriodFrom);

    screen->ChLegName->click();
    EXPECT_FALSE(screen->chkGroup->isChecked());
    EXPECT_TRUE(screen->AtParty->isEnabled());
    EXPECT_TRUE(screen->cmdLedSelect->isHidden());
    screen->AtParty->setText(QStringLiteral("NOBODY"));
    screen->JOk->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Please Check The Ledger Name ")});
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_FALSE(screen->Picture1->running());

    screen->AtParty->setText(QStringLiteral("SHAH COTTON"));
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    globals().ReportFile.clear();
    screen->JOk->click();
    const QByteArray ledger = fileBytes(globals().ReportFile);
    EXPECT_TRUE(ledger.contains("Ledger Name : SHAH COTTON")) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(" Total Closing Balance : \x1b" "E        4700.00Cr"));

    screen->OpSummary->click();
    EXPECT_TRUE(screen->OpCh[3]->isChecked());
    EXPECT_TRUE(screen->Chkmob->isEnabled());
    screen->JOk->click();
    const QByteArray summary = fileBytes(globals().ReportFile);
    EXPECT_TRUE(summary.contains("Summary Report \x1b" "EBL\x1b" "F"));
    EXPECT_TRUE(summary.contains(" Total Closing Balance : \x1b" "E       23800.00Dr"));
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

// A wrong ledger name refused by SHOW leaves the caret on SHOW with the
// typed name kept: the next Space asks again, it ticks nothing.
TEST_F(BookScreen, ARefusedShowKeepsTheCaretOnShowAndTheTypedName)
{
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen->ChLegName, Qt::Key_Space);
    ASSERT_TRUE(screen->ChLegName->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(screen->AtParty->textBox()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nobody"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), screen->JOk);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(dialogs.messages().size(), press);
        EXPECT_EQ(QApplication::focusWidget(), screen->JOk);
        EXPECT_TRUE(screen->ChLegName->isChecked());
        EXPECT_FALSE(screen->chkGroup->isChecked());
        EXPECT_EQ(screen->AtParty->Text(), QStringLiteral("NOBODY"));
    }
    EXPECT_EQ(dialogs.messages().constFirst(), QStringLiteral(" Please Check The Ledger Name "));
}

// A statement that fails shows its error, writes no file and leaves the
// screen usable.
TEST_F(BookScreen, AFailureIsShownAndLeavesNoFile)
{
    ASSERT_NE(screen, nullptr);
    data::exec(session.company(), QStringLiteral("DROP TABLE RET_TSALM"));
    screen->ChLegName->click();
    screen->AtParty->setText(QStringLiteral("RAVI TRADERS"));
    globals().ReportFile.clear();
    screen->JOk->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(globals().ReportFile.isEmpty());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(screen->JOk->isEnabled());
    EXPECT_FALSE(screen->Picture1->running());
}

TEST_F(BookScreen, ThePickListForcesDetailAndPrintsEachTickedLedger)
{
    ASSERT_NE(screen, nullptr);
    screen->OpSummary->click();
    screen->AtGroup->setText(QStringLiteral("CASH & BANK"));
    screen->cmdLedSelect->click();
    EXPECT_TRUE(screen->OpDetail->isChecked());
    EXPECT_FALSE(screen->FrameTypeofReport->isEnabled());
    ASSERT_EQ(screen->ListLednm->count(), 2);
    EXPECT_EQ(screen->ListLednm->item(0)->text(), QStringLiteral("CASH"));
    screen->OpSELECT[0]->click();
    screen->ListLednm->item(1)->setCheckState(Qt::Checked);
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    screen->JOk->click();
    const QByteArray report = fileBytes(globals().ReportFile);
    EXPECT_FALSE(report.contains("Ledger Name : CASH"));
    EXPECT_TRUE(report.contains(" Ledger Name : STATE BANK"));
    EXPECT_TRUE(report.contains(" Total Closing Balance : \x1b" "E       22000.00Dr"));
    screen->Label2->click();
    EXPECT_TRUE(screen->FrameLedselect->isHidden());
    EXPECT_TRUE(screen->FrameTypeofReport->isEnabled());
}

// While SHOW builds, the screen takes no input and the strip moves between
// the build's steps; it stops with the build.
TEST_F(BookScreen, WhileShowBuildsTheScreenTakesNoInputAndTheStripMoves)
{
    ASSERT_NE(screen, nullptr);
    screen->AtGroup->setText(QStringLiteral("CASH & BANK"));
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    bool enabled = true;
    bool running = false;
    // Runs at the build's first step; waits out a tick of the strip.
    QTimer::singleShot(0, screen, [&] {
        enabled = screen->isEnabled();
        running = screen->Picture1->running();
        QThread::msleep(30);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    globals().ReportFile.clear();
    screen->JOk->click();
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(running);
    EXPECT_FALSE(screen->Picture1->running());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_GT(screen->Picture1->position(), 0);
    EXPECT_NE(screen->Picture1->image().pixel(0, 0), QColor(Qt::white).rgb());
    EXPECT_TRUE(fileBytes(globals().ReportFile).contains(" Ledger Name : STATE BANK"));
    EXPECT_TRUE(dialogs.asked.empty());
}

// "Inc-Exp" is built without the strip: after a book has moved it, the
// strip keeps its place.
TEST_F(BookScreen, IncomeAndExpenseRunsWithoutTheStrip)
{
    ASSERT_NE(screen, nullptr);
    screen->AtGroup->setText(QStringLiteral("CASH & BANK"));
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    QTimer::singleShot(0, screen, [] {
        QThread::msleep(30);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    screen->JOk->click();
    const int moved = screen->Picture1->position();
    ASSERT_GT(moved, 0);

    screen->Opincomeexp->click();
    globals().ReportFile.clear();
    screen->JOk->click();
    EXPECT_EQ(screen->Picture1->position(), moved);
    EXPECT_FALSE(screen->Picture1->running());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_FALSE(globals().ReportFile.isEmpty());
}

// The strip's steps: ten lines two twips apart (15 twips to a pixel), five
// steps on per tick, the colour counter up by 0.2 a line; a new run starts
// again from the left over what the last one drew.
// The layout of the report (Vertical or Horizontal) and its kind are two
// choices: clicking one leaves the other as it was, and Shift+Tab comes
// back to the kind after the caret has stood on the layout.
TEST_F(BookScreen, TheLayoutAndTheKindOfReportAreChosenApart)
{
    ASSERT_NE(screen, nullptr);
    // On the button's circle: a click beside its caption does not choose it.
    const auto click = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    for (QRadioButton* kind : {screen->OpSummary, screen->OpDetail}) {
        SCOPED_TRACE(kind->text().toStdString());
        click(kind);
        ASSERT_TRUE(kind->isChecked());
        for (QRadioButton* layout : {screen->OPHoriz, screen->OpVarticale}) {
            click(layout);
            EXPECT_TRUE(layout->isChecked()) << layout->text().toStdString();
            EXPECT_TRUE(kind->isChecked()) << "after " << layout->text().toStdString();
        }
        EXPECT_FALSE(screen->OPHoriz->isChecked());
    }

    ASSERT_TRUE(screen->ChDetailSammry->isEnabled()); // Sum Party, beside Detail
    screen->OpVarticale->setFocus(Qt::TabFocusReason);
    screen->ChDetailSammry->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->ChDetailSammry, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), screen->OpDetail);
}

TEST(BookProgressStrip, TicksDrawOnFromTheLeftAndStayBetweenRuns)
{
    ProgressStrip strip;
    strip.resize(strip.sizeHint());
    const QRgb white = QColor(Qt::white).rgb();
    EXPECT_EQ(strip.image().pixel(0, 0), white);
    strip.start();
    EXPECT_TRUE(strip.running());
    strip.tick();
    const QRgb firstTick = strip.image().pixel(0, 0);
    EXPECT_NE(firstTick, white);
    for (int i = 1; i < 30; ++i) {
        strip.tick();
    }
    strip.stop();
    EXPECT_EQ(strip.position(), 150);
    EXPECT_NEAR(strip.colourCounter(), 60, 1e-9);
    // The last line of the last tick: twip 2 x (145 + 10) = 310, pixel 20.
    EXPECT_NE(strip.image().pixel(20, 3), white);
    EXPECT_EQ(strip.image().pixel(21, 0), white);
    const QRgb later = strip.image().pixel(20, 0);

    strip.start();
    EXPECT_EQ(strip.position(), 0);
    EXPECT_EQ(strip.colourCounter(), 0);
    strip.tick();
    EXPECT_EQ(strip.image().pixel(0, 0), firstTick);
    EXPECT_EQ(strip.image().pixel(20, 0), later);
    strip.stop();
}

// Moving the mouse over the pick list clears its three choices, so that the
// same choice acts again on the next click.
TEST_F(BookScreen, MovingTheMouseOverThePickListClearsItsChoices)
{
    ASSERT_NE(screen, nullptr);
    screen->AtGroup->setText(QStringLiteral("CASH & BANK"));
    const int closedWidth = screen->width();
    screen->cmdLedSelect->click();
    // The screen takes the list in beside its controls.
    const int openWidth = screen->width();
    EXPECT_GE(openWidth, closedWidth + screen->FrameLedselect->width());
    EXPECT_GE(screen->FrameLedselect->geometry().left(), screen->Picture1->geometry().right());
    ASSERT_EQ(screen->ListLednm->count(), 2);
    EXPECT_TRUE(screen->OpSELECT[1]->isChecked());
    EXPECT_TRUE(screen->OpSELECT[1]->font().bold());
    screen->ListLednm->item(1)->setCheckState(Qt::Unchecked);
    screen->OpSELECT[2]->click();
    EXPECT_EQ(screen->ListLednm->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(screen->ListLednm->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(screen->ListLednm->currentRow(), 0);
    EXPECT_TRUE(screen->OpSELECT[2]->font().bold());

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(screen->ListLednm->viewport(), &move);
    for (QRadioButton* b : screen->OpSELECT) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->font().bold());
    }
    // The ticks stay as they were.
    EXPECT_EQ(screen->ListLednm->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(screen->ListLednm->item(1)->checkState(), Qt::Checked);

    screen->OpSELECT[2]->click();
    EXPECT_TRUE(screen->OpSELECT[2]->isChecked());
    EXPECT_EQ(screen->ListLednm->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(screen->ListLednm->item(1)->checkState(), Qt::Unchecked);

    const int listWidth = screen->FrameLedselect->width();
    screen->Label2->click();
    EXPECT_LE(screen->width(), openWidth - listWidth);
}

TEST(BookStepper, MonthsOfTheFinancialYear)
{
    struct Case {
        QDate periodFrom;
        int m;
        QDate from, to;
    };
    const Case cases[] = {
        {QDate(2023, 4, 1), 4, QDate(2023, 4, 1), QDate(2023, 4, 30)},
        {QDate(2023, 4, 1), 12, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2023, 4, 1), 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 4, 1), 3, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2022, 4, 1), 2, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2099, 4, 1), 2, QDate(2100, 2, 1), QDate(2100, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        const auto p = stepperMonth(c.periodFrom, c.m);
        EXPECT_EQ(p.first, c.from);
        EXPECT_EQ(p.second, c.to);
    }
}

} // namespace
