// The packing and stock report screens opened from their menu entries: the
// option interlocks, SHOW writing the ticked report into the viewer, and
// the rights test at each activation.

#include "StockData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "reports/stock/screens/Frm405RptStock.h"
#include "reports/stock/screens/frm402RptPacking.h"
#include "support/DateClicks.h"
#include "support/Golden.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::stock;

namespace {

class ReportScreens : public test::StockData {
protected:
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;

    void SetUp() override
    {
        test::StockData::SetUp();
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close(); // the viewers
            }
        }
        delete menu;
    }

    template <class Screen> Screen* open(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    static bool bold(QCheckBox* b) { return b->font().bold(); }
};

TEST_F(ReportScreens, StockScreenShowsTheStatementOfTheDate)
{
    auto* s = open<Frm405RptStock>("Stock", "Frm405RptStock");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DT1->date(), QDate::currentDate());
    s->DT1->setDate(test::reportDay());
    s->chkStocStment->click();
    globals().CompanyName = QStringLiteral("SHREE YARNS");
    s->JBshow->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    test::expectMatchesGolden(readReportBytes(globals().ReportFile),
                              QStringLiteral("reports/stock/golden/stock-statement.txt"));
    EXPECT_TRUE(s->isEnabled());

    // An empty range is told and writes nothing.
    const QString shown = globals().ReportFile;
    s->chkboxtobox->click();
    EXPECT_FALSE(s->chkStocStment->isChecked());
    s->txtBoxNo1->setText(QStringLiteral("900"));
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Not Found")});
    EXPECT_EQ(globals().ReportFile, shown);
}

TEST_F(ReportScreens, StockScreenInterlocks)
{
    auto* s = open<Frm405RptStock>("Stock", "Frm405RptStock");
    ASSERT_NE(s, nullptr);
    s->chkboxtobox->click();
    EXPECT_TRUE(s->txtBoxNo1->isEnabled());
    EXPECT_FALSE(s->txtSrBx->isHidden());
    s->chkMergeBx->click();
    s->Chden->click();
    EXPECT_FALSE(s->chkboxtobox->isChecked());
    EXPECT_FALSE(s->txtBoxNo1->isEnabled()) << "unticked from code, its own reaction ran";
    EXPECT_TRUE(s->txtSrBx->isHidden());
    EXPECT_FALSE(s->chkMergeBx->isChecked());

    s->atlot->setText(QStringLiteral("M101"));
    s->Chsz->click();
    EXPECT_TRUE(bold(s->Chsz));
    EXPECT_FALSE(s->Chden->isChecked());
    EXPECT_FALSE(s->atlot->isEnabled());
    EXPECT_TRUE(s->atlot->Text().isEmpty());
    EXPECT_TRUE(s->CBsz->isEnabled());
    s->CBsz->click();
    EXPECT_TRUE(s->Cs->isEnabled());
    // Another report brings the merge and grade filters back.
    s->Chlot->click();
    EXPECT_FALSE(s->Chsz->isChecked());
    EXPECT_FALSE(bold(s->Chsz));
    EXPECT_FALSE(s->CBsz->isEnabled());
    EXPECT_TRUE(s->CBsz->isChecked()) << "its value stays";
    EXPECT_TRUE(s->atlot->isEnabled());
    EXPECT_TRUE(s->Atgrade->isEnabled());
    s->chkStocStment->click();
    EXPECT_FALSE(s->Chlot->isChecked());
    EXPECT_EQ(stockRun(s->ticks()), QVector<StockReport>{StockReport::Statement});
}

TEST_F(ReportScreens, PackingScreenInterlocksAndRun)
{
    auto* s = open<frm402RptPacking>("Packingreport", "frm402RptPacking");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ComSr->currentText(), QStringLiteral("ALL"));
    EXPECT_EQ(s->choices().rows.typeLetter, QStringLiteral("R"));
    s->ComPro->setCurrentIndex(1);
    EXPECT_EQ(s->choices().rows.typeLetter, QStringLiteral("P"));
    s->ComPro->setCurrentIndex(0);

    s->Chbox->click();
    EXPECT_TRUE(bold(s->Chbox));
    s->ChGrade->click();
    EXPECT_FALSE(s->Chbox->isChecked());
    EXPECT_FALSE(bold(s->Chbox));
    EXPECT_TRUE(s->Atgrade->isEnabled());
    EXPECT_TRUE(s->GrdBox->isEnabled());

    s->Chlot->click();
    s->atlot->setText(QStringLiteral("M101"));
    s->ChMAcNo->click();
    EXPECT_FALSE(s->Chlot->isChecked());
    EXPECT_TRUE(s->atlot->isEnabled());
    EXPECT_EQ(s->atlot->Text(), QStringLiteral("M101"));
    EXPECT_TRUE(s->lotbox->isEnabled());

    s->chkboxtobox->click();
    EXPECT_FALSE(s->ChMAcNo->isChecked());
    EXPECT_TRUE(s->txtBoxNo1->isEnabled());
    EXPECT_FALSE(s->lblSr->isHidden());
    s->ChDtSum->click();
    EXPECT_FALSE(s->txtBoxNo1->isEnabled());
    EXPECT_TRUE(s->lblSr->isHidden());

    // "Denier Wise" then "SZ Wise" stand together and run in that order;
    // "&Box to Box" then "Box Wise" run only the box list.
    s->Chden->click();
    s->Chsz->click();
    EXPECT_EQ(productionRun(s->ticks()), (QVector<ProductionReport>{ProductionReport::DenierWise,
                                                                     ProductionReport::TwistWise}));
    s->chkboxtobox->click();
    s->Chbox->click();
    EXPECT_TRUE(s->chkboxtobox->isChecked());
    EXPECT_EQ(productionRun(s->ticks()), QVector<ProductionReport>{ProductionReport::BoxListOne});

    s->DT1->setDate(test::reportDay().addDays(-3));
    s->DT2->setDate(test::reportDay());
    globals().CompanyName = QStringLiteral("SHREE YARNS");
    s->JBshow->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    test::expectMatchesGolden(readReportBytes(globals().ReportFile),
                              QStringLiteral("reports/stock/golden/production-boxlist-1.txt"));
}

// SHOW pressed from the keyboard and refused (a box range that finds no
// box, a range not given): after the message the focus is on SHOW again,
// for the clerk to mend the choice and press it again.
TEST_F(ReportScreens, ARefusedShowLeavesTheFocusOnShow)
{
    const auto check = [this](auto* s, const QString& boxFrom) {
        ASSERT_NE(s, nullptr);
        QApplication::processEvents(); // the screen's opening focus
        s->chkboxtobox->click();
        s->txtBoxNo1->setText(boxFrom);
        s->JBshow->setFocus(Qt::TabFocusReason);
        dialogs.asked.clear();
        QTest::keyClick(s->JBshow, Qt::Key_Return);
        EXPECT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(s->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), s->JBshow);
    };
    {
        SCOPED_TRACE("stock");
        check(open<Frm405RptStock>("Stock", "Frm405RptStock"), QStringLiteral("900"));
    }
    {
        SCOPED_TRACE("packing");
        check(open<frm402RptPacking>("Packingreport", "frm402RptPacking"), QString());
    }
}

// The stock report's "Date :": a click on the month selects it, "01"
// typed replaces it, and Shift+Tab leaves the box with the new date; one
// Tab from the box reaches SHOW (Enter has no move in this box).
TEST_F(ReportScreens, StockDateClickedTypedOverAndLeftByTab)
{
    auto* s = open<Frm405RptStock>("Stock", "Frm405RptStock");
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    s->DT1->setDate(QDate(2026, 11, 30));
    test::clickDatePart(s->DT1, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s->DT1->date(), QDate(2026, 1, 30));
    EXPECT_EQ(QApplication::focusWidget(), s->chkStocStment);

    test::clickDatePart(s->DT1, 2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(s->DT1->date(), QDate(2027, 1, 30));
    EXPECT_EQ(QApplication::focusWidget(), s->JBshow);
}

TEST_F(ReportScreens, WithoutTheRightTheScreenClosesWhenActivated)
{
    auto* s = open<frm402RptPacking>("Packingreport", "frm402RptPacking");
    ASSERT_NE(s, nullptr);
    session.revoke(3);
    dialogs.asked.clear();
    // Another window, then back to the screen.
    auto* other = open<Frm405RptStock>("Stock", "Frm405RptStock");
    ASSERT_NE(other, nullptr);
    menu->openScreen(QStringLiteral("frm402RptPacking"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" You Are Not Authorised To Access This Modul ")});
    EXPECT_EQ(menu->openedScreen(QStringLiteral("frm402RptPacking")), nullptr);
}

} // namespace

// The production type is chosen from its list only: typed characters and
// Delete change nothing (a stray "r" once switched the report to raw
// material), the arrow keys move through the list and Enter moves on.
TEST_F(ReportScreens, PackingProductionTypeIsChosenFromItsListOnly)
{
    auto* s = open<frm402RptPacking>("Packingreport", "frm402RptPacking");
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    s->ComPro->setFocus();
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_P, Qt::Key_Delete, Qt::Key_Space, Qt::Key_2}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(s->ComPro, key);
        EXPECT_EQ(s->ComPro->currentText(), QStringLiteral("Production"));
        EXPECT_EQ(s->choices().rows.typeLetter, QStringLiteral("R"));
    }
    QTest::keyClick(s->ComPro, Qt::Key_Down);
    EXPECT_EQ(s->ComPro->currentText(), QStringLiteral("Row Mat."));
    EXPECT_EQ(s->choices().rows.typeLetter, QStringLiteral("P"));
    QTest::keyClick(s->ComPro, Qt::Key_Return);
    EXPECT_FALSE(s->ComPro->hasFocus()) << "Enter moves on";
}
