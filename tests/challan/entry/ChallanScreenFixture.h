#pragma once
// The challan screen opened from the main window's menu, offscreen, on a
// company with a party of the company's state, the commodity YARN, GST at
// 5 per cent and two boxes of lot M101 (23.46 kg each); the helpers that
// type a challan and read the boxes' marks.

#include "../../packing/PackingData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "challan/entry/PrintRequest.h"
#include "challan/entry/screens/Frm204Challan.h"
#include "challan/entry/screens/frmgradchg.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/screens/Atext.h"
#include "common/screens/SpLebal.h"
#include "masters/accounts/Ledgers.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <set>

namespace mb::test {

using namespace mb::challan;

// What a challan save moves by design: the change number with its counter,
// and the stamp of who saved the challan and when.
inline const std::set<QString> MovedByChallanSave{QStringLiteral("TInvM.ChgNo"),
                                                  QStringLiteral("ChallanChange.lastChgNo"),
                                                  QStringLiteral("TInvM.UserID"), QStringLiteral("TChalM.UserID")};

class ChallanScreen : public PackingTest {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<app::Frm001Menu> menu;
    Frm204Challan* screen = nullptr;

    void SetUp() override
    {
        PackingTest::SetUp();
        QStringList profile(accounts::ProfileLines, QString());
        profile[1] = QStringLiteral("12, RING ROAD");
        profile[3] = QStringLiteral("SURAT");
        profile[6] = QStringLiteral("PAYS BY CHEQUE");
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, ProFile, Duepay, GstTNo) "
                                      "VALUES (101, 'SHAH TEXTILES', ?, 30, '24AAACS1234A1Z5')"),
                   {accounts::joinProfile(profile)});
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
        data::exec(db, QStringLiteral("UPDATE commst SET GstTNo = '24AAACA1234A1Z5', GstPer = 5"));
        store(QStringLiteral("1"));
        store(QStringLiteral("2"));
        app::registerScreens();
        menu = std::make_unique<app::Frm001Menu>();
        menu->resize(1200, 900);
        menu->show();
        QApplication::setActiveWindow(menu.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
        openFromMenu();
    }

    // The challan screen opened from the main window's menu.
    void openFromMenu()
    {
        menu->entry(QStringLiteral("mnuchal"))->trigger();
        settle();
        screen = qobject_cast<Frm204Challan*>(menu->openedScreen(QStringLiteral("Frm204Challan")));
        ASSERT_NE(screen, nullptr);
    }

    // The screen closed and opened afresh from the menu of a main window of
    // `size`.
    void reopenAt(const QSize& size)
    {
        screen->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->resize(size);
        settle();
        openFromMenu();
    }

    void TearDown() override
    {
        setPrintRun({});
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : app::registeredScreenNames()) {
            app::unregisterScreen(name);
        }
        DeleteSetting(ExeSettingsAppName(), QStringLiteral("invoice"));
        DeleteSetting(ExeSettingsAppName(), QStringLiteral("Challan"));
        DeleteSetting(globals().SettingsAppName, QStringLiteral("Challan"));
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    static void enterIn(QWidget* w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    QString boxCell(int row, int column) const
    {
        const QTableWidgetItem* item = screen->MSF->item(row, column);
        return item ? item->text() : QString();
    }

    QString marks(const QString& boxno)
    {
        const auto r = data::rows(db, QStringLiteral("SELECT t, chano, COALESCE(chkbx, 0), COALESCE(chadt, ''), "
                                                     "COALESCE(chasr, '') FROM TPacL WHERE boxno = ?"),
                                  {boxno})
                           .constFirst();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString().left(10), r[4].toString());
    }

    int rows(const char* sql) { return data::scalar(db, QString::fromLatin1(sql))->toInt(); }

    // Challan T `number` of 10/04/2026 for SHAH TEXTILES, YARN at 100, as
    // yet without lines.
    static ChallanEntry challanEntry(int number)
    {
        ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = QStringLiteral("T");
        e.number = number;
        e.date = QDate(2026, 4, 10);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.commodity = QStringLiteral("YARN");
        e.invoice.rates.rate = 100;
        return e;
    }

    // Saves challan T 1 of 10/04/2026 for SHAH TEXTILES: a line of its own
    // for each free box of lot M101, grade 1 St (the two boxes stored).
    void saveChallanOfALinePerBox()
    {
        ChallanEntry e = challanEntry(1);
        for (const FreeBox& b : freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}})) {
            e.lines.append({QStringLiteral("M101"), b.denier, QStringLiteral("1 St"), {b}});
        }
        ASSERT_EQ(e.lines.size(), 2);
        ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    }

    // Searches the challans by number; the search grid lists what it found.
    void searchNumber(const QString& number)
    {
        screen->CmdSearch->click();
        screen->chNo->setChecked(true);
        screen->txtSrcChalno->setText(number);
        screen->cmdSrchOk->click();
    }

    // Loads challan T `number` found by the search; the screen is then in
    // edit mode.
    void openChallan(int number)
    {
        searchNumber(QString::number(number));
        ASSERT_GE(screen->gridSrc->rowCount(), 1);
        screen->gridSrc_Click(0);
        settle();
        ASSERT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    }

    // Presses Save and answers Yes to its question; the dialogs asked
    // before are forgotten.
    void saveAnsweringYes()
    {
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        screen->cmdSave->click();
        settle();
    }

    // Party SHAH TEXTILES, lot M101 listed, the given box rows left ticked,
    // Next, the rate of 100 and the commodity.
    void typeChallan(const QDate& date, const QList<int>& untick)
    {
        screen->DT1->setDate(date);
        screen->atxtParty->setText(QStringLiteral("SHAH TEXTILES"));
        enterIn(screen->atxtParty->textBox());
        enterIn(screen->txtDelCode->textBox());
        screen->atxtLot->setText(QStringLiteral("M101"));
        enterIn(screen->atxtLot->textBox());
        for (int row : untick) {
            screen->MSF->setCurrentCell(row, Frm204Challan::MarkCol);
            settle();
            screen->txtin->setText(QStringLiteral("n"));
        }
        screen->CmdNxt->click();
        // Chosen and left as a clerk does, so its rates are in before
        // anything is typed over them.
        screen->comboComdity->setCurrentIndex(0);
        enterIn(screen->comboComdity);
        screen->TxtRate->setText(QStringLiteral("100"));
    }
};

} // namespace mb::test
