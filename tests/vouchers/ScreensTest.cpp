// The voucher screens driven through their menu entries as a user works
// them: a payment typed and saved, the checks' messages on bad input, a
// voucher edited from the search and one deleted there, a journal voucher
// typed, loaded back and deleted, the receipt printed, the tube account.

#include "VoucherData.h"
#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "support/EnterWalk.h"
#include "support/OpenWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"
#include "support/TestSession.h"
#include "vouchers/Journals.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/VoucherPrints.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm206PayrecEdit.h"
#include "vouchers/screens/Frm207JVE.h"
#include "vouchers/screens/Frm209PT.h"
#include "vouchers/screens/Frm999chqprintFinal.h"
#include "vouchers/screens/VoucherScreens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::vouchers;

namespace {

QVariant value(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return data::scalar(db, sql, values).value_or(QVariant());
}

// Each test reaches its screen through the main menu, the way a user does. The scripted dialogs
// record every message's text, title, icon and buttons, and answer with queued answers or the
// defaults.
class VoucherScreens : public ::testing::Test {
protected:
    VoucherScreens()
    {
        // Ledgers are added before the screens are registered and the menu is built, so every
        // screen opened later lists them.
        test::addVoucherLedgers(db);
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1200, 860);
        menu->show();
        // Focus checks such as hasFocus and the simulated key clicks only behave as in use once
        // the menu window is active, so the constructor waits for that.
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // The member destructors run after this body, so the screens beside the menu are closed and
    // the menu deleted before the dialogs, db and session go away.
    ~VoucherScreens() override
    {
        test::closeWindowsBeside(menu);
        delete menu;
    }

    // Triggers the menu entry and processes events so the screen exists. qobject_cast returns null
    // if no screen of that name opened or it is of another type.
    template <class Screen> Screen* open(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    // Uses EXPECT, because ASSERT cannot be used in a function that returns a value; each caller
    // asserts on the pointer it gets back.
    Frm206PayRec* payments()
    {
        auto* s = open<Frm206PayRec>("paymentreceipt", "Frm206PayRec");
        EXPECT_NE(s, nullptr);
        return s;
    }

    // Types a voucher the way the user does, field after field with Enter.
    void type(Frm206PayRec* s, const QString& party, const QString& date, const QString& amount,
              const QString& cheque, const QString& remarks)
    {
        // Cleared first, because a save keeps the party in the box, and typing would otherwise
        // append to the old name.
        s->AtPName->setText({});
        QTest::keyClicks(s->AtPName->textBox(), party);
        QTest::keyClick(s->AtPName->textBox(), Qt::Key_Return);
        QTest::keyClicks(s->Trndt, date);
        QTest::keyClick(s->Trndt, Qt::Key_Return);
        // Enter on the date must move focus to the voucher number, and Enter there is what lets
        // the amount box accept typing.
        EXPECT_TRUE(s->TxtVouno->hasFocus());
        QTest::keyClick(s->TxtVouno, Qt::Key_Return);
        QTest::keyClicks(s->txtamt, amount);
        // For a cash voucher the cheque box is disabled, so the cheque text is skipped and the
        // caller may pass nothing.
        if (s->TxtChqNo->isEnabled()) {
            s->TxtChqNo->setText(cheque);
        }
        // Remarks are set directly, with no Enter, so saving is left to the caller.
        s->TXTDic->setText(remarks);
    }

    int rows(const QString& where = QStringLiteral("1 = 1")) const
    {
        // `where` is pasted into the SQL as given. Each saved voucher adds two rows here, which is
        // why one save expects 2.
        return value(db, QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE ") + where).toInt();
    }

    test::TestSession session;
    // Declared after session, so it is initialised from the session's company; it is reassigned
    // wherever a test reopens the company.
    QSqlDatabase db = session.company();
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
};

TEST_F(VoucherScreens, APaymentTypedAndSaved)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    // The screen opens on the payment tab, with the bank type and the first bank account chosen.
    EXPECT_EQ(s->kind(), PayKind);
    EXPECT_EQ(s->ComPtype->currentText(), "Bank");
    EXPECT_EQ(s->CboAcc->currentText(), "HDFC BANK");
    EXPECT_EQ(s->LbBalCB->text(), "120000.00 Cr.");
    EXPECT_EQ(s->lblAmt->text(), "0 Cr.");
    EXPECT_TRUE(s->ComPtype->hasFocus());

    // The amount box takes typing only after Enter in the voucher box.
    QTest::keyClicks(s->txtamt, "99");
    EXPECT_EQ(s->txtamt->text(), "");

    s->CboAcc->setCurrentText("STATE BANK");
    // Changing the account updates its balance caption at once, here to a debit balance.
    EXPECT_EQ(s->LbBalCB->text(), "350000.00 Dr.");
    QTest::keyClicks(s->AtPName->textBox(), "asha textiles");
    EXPECT_EQ(s->AtPName->Text(), "ASHA TEXTILES");
    QTest::keyClick(s->AtPName->textBox(), Qt::Key_Return);
    // The party's balance caption appears once the party is accepted. The contra label stays
    // hidden for an ordinary party and is shown for the cash ledger in a later test.
    EXPECT_EQ(s->lblAmt->text(), " 1250.5 Dr.");
    EXPECT_FALSE(s->LbContra->isVisible());
    EXPECT_TRUE(s->Trndt->hasFocus());
    QTest::keyClicks(s->Trndt, "15062026");
    QTest::keyClick(s->Trndt, Qt::Key_Return);
    // Enter on the date proposes the next free voucher number, 1 for the first.
    EXPECT_EQ(s->TxtVouno->text(), "1");
    QTest::keyClick(s->TxtVouno, Qt::Key_Return);
    EXPECT_TRUE(s->txtamt->hasFocus());
    QTest::keyClicks(s->txtamt, "1500.505");
    // A third decimal is refused, so "1500.505" ends as "1500.50"; the stored Amont shows as
    // 1500.5 further on.
    EXPECT_EQ(s->txtamt->text(), "1500.50");
    QTest::keyClick(s->txtamt, Qt::Key_Return);
    EXPECT_TRUE(s->TxtChqNo->hasFocus());
    QTest::keyClicks(s->TxtChqNo, "004512'");
    // The quote is refused in the cheque number, leaving "004512".
    EXPECT_EQ(s->TxtChqNo->text(), "004512");
    QTest::keyClick(s->TxtChqNo, Qt::Key_Return);
    QTest::keyClicks(s->TXTDic->textBox(), "Bill 17");
    s->CmdSave->click();

    // With no answers queued, the save question is answered by default and the voucher is written,
    // as the two rows show.
    EXPECT_EQ(dialogs.messages(), QStringList{"Want To Save The Entry"});
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(value(db, "SELECT VouNo || ' ' || CheNo || ' ' || Amont || ' ' || TrnDt FROM TPayRec WHERE RecTy = 'PAY'").toString(),
              "1 004512 1500.5 2026-06-15");
    // A payment lowers the bank's closing balance by the amount, here from 0 to -1500.5.
    EXPECT_NEAR(value(db, "SELECT BalCl FROM TMLedgr WHERE Lednm = 'STATE BANK'").toDouble(), -1500.5, 1e-9);
    // Checks that every ledger balance agrees with the voucher rows.
    test::expectBalancesMatchRows(db);

    // Listed, with the next leaf of the cheque book proposed.
    EXPECT_EQ(s->MSF->item(0, 2)->text(), "ASHA TEXTILES");
    EXPECT_EQ(s->MSF->item(0, 5)->text(), "1500.50");
    EXPECT_EQ(s->MSF->rowCount(), 2);
    // The next leaf is the stored cheque number read as a number plus one, so "004512" loses its
    // zeros and becomes 4513.
    EXPECT_EQ(s->TxtChqNo->text(), "4513");
    EXPECT_EQ(s->LbTot->text(), "1500.5");
    // After a save the voucher box is emptied, the party kept and focused, and the screen is back
    // in New mode.
    EXPECT_EQ(s->TxtVouno->text(), "");
    EXPECT_EQ(s->AtPName->Text(), "ASHA TEXTILES");
    EXPECT_TRUE(s->AtPName->textBox()->hasFocus());
    EXPECT_EQ(s->mode(), "New");
}

TEST_F(VoucherScreens, TheChecksStopASaveWithTheirMessages)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    type(s, "ASHA TEXTILES", "10072026", "500", "7001", "Advance");
    // This first voucher fixes voucher number 1 and cheque 7001 for the duplicate cases below.
    s->CmdSave->click(); // voucher 1, cheque 7001 of HDFC BANK
    ASSERT_EQ(rows(), 2);

    // spoil damages one field of an otherwise good voucher; focus is null where no particular
    // field is checked.
    struct Case {
        const char* name;
        std::function<void(Frm206PayRec*)> spoil;
        QString message;
        MsgIcon icon;
        QWidget* focus;
    };
    // Twelve cases. The date bounds show the period runs from 1 April 2026 to 31 March 2027: the
    // day before and the day after are both refused. Only the impossible 31 February carries no
    // icon.
    const Case cases[] = {
        {"no account", [](Frm206PayRec* f) { f->CboAcc->clear(); }, "Please Given A/c Name !.....", MsgIcon::Information,
         nullptr},
        {"no such account", [](Frm206PayRec* f) { f->CboAcc->setItemText(f->CboAcc->currentIndex(), "GONE BANK"); },
         "Invalid Bank/Cash Name !.....", MsgIcon::Information, nullptr},
        {"no party", [](Frm206PayRec* f) { f->AtPName->setText({}); }, "Please Given Party !......", MsgIcon::Information,
         s->AtPName->textBox()},
        {"no such party", [](Frm206PayRec* f) { f->AtPName->setText("NOBODY"); }, "Invalid Party Name !.....",
         MsgIcon::Information, nullptr},
        {"no date", [](Frm206PayRec* f) { f->Trndt->clear(); }, "Please Given Transaction Date !....",
         MsgIcon::Information, s->Trndt},
        {"no such date", [](Frm206PayRec* f) { f->Trndt->setText("31/02/2026"); }, "Invalid Date !.....", MsgIcon::None,
         s->Trndt},
        {"after the period", [](Frm206PayRec* f) { f->Trndt->setText("01/04/2027"); }, "Invalid Date !.....",
         MsgIcon::Information, s->Trndt},
        {"before the period", [](Frm206PayRec* f) { f->Trndt->setText("31/03/2026"); }, "Invalid Date !.....",
         MsgIcon::Information, s->Trndt},
        {"no voucher number", [](Frm206PayRec* f) { f->TxtVouno->clear(); }, "Please Given Voucher No !.....",
         MsgIcon::Information, s->TxtVouno},
        {"voucher number in use", [](Frm206PayRec* f) { f->TxtVouno->setText("1"); },
         "Duplicate Voucher No is Not Allowed !....", MsgIcon::Information, s->TxtVouno},
        {"no amount", [](Frm206PayRec* f) { f->txtamt->setText("0"); }, "Please Given The Amount !....",
         MsgIcon::Information, s->txtamt},
        {"no cheque number", [](Frm206PayRec* f) { f->TxtChqNo->clear(); }, "Please Given Cheque No !.....",
         MsgIcon::Information, s->TxtChqNo},
    };
    // Each case starts with New and retypes the whole voucher, so it spoils only its one field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->CmdNew_Click();
        type(s, "BHARAT SYNTHETICS", "10072026", "750", "7002", "Yarn bill");
        // Voucher 1 is taken, so 2 is proposed.
        EXPECT_EQ(s->TxtVouno->text(), "2");
        c.spoil(s);
        dialogs.asked.clear();
        s->CmdSave->click();
        // Exactly one dialog, the check's own message: the save question is never reached.
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, c.message);
        EXPECT_EQ(dialogs.asked[0].icon, c.icon);
        if (c.focus) {
            EXPECT_TRUE(c.focus->hasFocus());
        }
        EXPECT_EQ(rows(), 2);
    }

    // The thirteenth: the same cheque of the same bank is a question, No
    // by default, which returns to the cheque number.
    s->CmdNew_Click();
    type(s, "BHARAT SYNTHETICS", "10072026", "750", "7001", "Yarn bill");
    dialogs.asked.clear();
    s->CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "Same Cheque No. in The same Bank, Press Yes to Save No to Cancel");
    EXPECT_EQ(dialogs.asked[0].title, "WARNING : Duplicate Cheque Number ");
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.asked[0].answer, Answer::No);
    EXPECT_TRUE(s->TxtChqNo->hasFocus());
    EXPECT_EQ(rows(), 2);
    // The two Yes answers go to the duplicate cheque question and then to the save question, which
    // writes the voucher's two rows.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    s->CmdSave->click();
    EXPECT_EQ(rows(), 4);
    // The date typed as 10072026 is stored as 2026-07-10.
    EXPECT_EQ(value(db, "SELECT TrnDt FROM TPayRec WHERE VouNo = 2 AND RecTy = 'PAY'").toString(), "2026-07-10");

    // No to the save question writes nothing.
    type(s, "CHETAN FABRICS", "10072026", "1", "7003", {});
    // The screen is typed again straight after a save; the only queued answer is No, and nothing
    // is written.
    dialogs.answers = {Answer::No};
    s->CmdSave->click();
    EXPECT_EQ(rows(), 4);
}

TEST_F(VoucherScreens, AContraAndACashVoucher)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    // Naming the cash ledger as the party of a bank voucher shows the contra label.
    QTest::keyClicks(s->AtPName->textBox(), "CASH");
    QTest::keyClick(s->AtPName->textBox(), Qt::Key_Return);
    EXPECT_TRUE(s->LbContra->isVisible());
    type(s, "CASH", "01052026", "5000", "9001", "Cash drawn");
    s->CmdSave->click();
    // Both rows of the contra voucher are flagged Con = 1.
    EXPECT_EQ(rows("Con = 1"), 2);

    // Index 1 is the cash type: it disables the cheque and selects the cash account.
    s->ComPtype->setCurrentIndex(1);
    EXPECT_FALSE(s->TxtChqNo->isEnabled());
    EXPECT_EQ(s->CboAcc->currentText(), "CASH");
    type(s, "BHARAT SYNTHETICS", "02052026", "120", {}, "Freight");
    s->CmdSave->click();
    // A cash voucher stores "Cash" as its cheque and EType 'C' on both rows.
    EXPECT_EQ(rows("CheNo = 'Cash' AND EType = 'C'"), 2);
    EXPECT_EQ(s->TxtChqNo->text(), "1"); // Val("Cash") + 1
    test::expectBalancesMatchRows(db);
}

TEST_F(VoucherScreens, AReceiptEditedFromTheSearch)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    // Index 1 is the receipt tab.
    s->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(s->kind(), RecKind);
    type(s, "ASHA TEXTILES", "05052026", "1000", "5501", "Against bill 3");
    s->CmdSave->click();
    type(s, "CHETAN FABRICS", "06052026", "200", "5502", {});
    s->CmdSave->click();
    ASSERT_EQ(rows(), 4);

    s->CmdSearch->click();
    Frm206PayrecEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    // The payment screen stays disabled while its search is open.
    EXPECT_FALSE(s->isEnabled());
    // The receipt print button shows only for receipts; a later test finds it hidden for payments.
    EXPECT_TRUE(search->CmdRecPrint->isVisible());
    EXPECT_EQ(search->windowTitle(), "   <<< Receipt Entry Serch   >>>   ");
    search->CmdSearch->click();
    ASSERT_EQ(search->listed().size(), 2);
    EXPECT_EQ(search->MSF->item(0, 1)->text(), "ASHA TEXTILES");
    EXPECT_EQ(search->MSF->item(0, 5)->text(), "1000.00");
    // The total adds the listed amounts: 1000 + 200 = 1200.00.
    EXPECT_EQ(search->TxTot->text(), "1200.00");

    // The party criterion.
    search->Check5->setChecked(true);
    search->AtPartyName->setText("CHETAN FABRICS");
    search->CmdSearch->click();
    ASSERT_EQ(search->listed().size(), 1);
    // Switching it off and searching again lists both rows, making row 0 the first receipt.
    search->Check5->setChecked(false);
    search->CmdSearch->click();

    // Loading a row into the screen enables it again in Edit mode with every field filled.
    search->editRow(0);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->mode(), "Edit");
    EXPECT_EQ(s->AtPName->Text(), "ASHA TEXTILES");
    EXPECT_EQ(s->Trndt->text(), "05/05/2026");
    EXPECT_EQ(s->TxtVouno->text(), "1");
    EXPECT_EQ(s->txtamt->text(), "1000.00");
    EXPECT_EQ(s->TxtChqNo->text(), "5501");
    EXPECT_EQ(s->TXTDic->Text(), "Against bill 3");
    s->txtamt->setText("1200");
    dialogs.asked.clear();
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Want To Save The Entry"}) << "its own cheque and number are no duplicates";
    EXPECT_EQ(rows(), 4);
    // The amount is updated in place: still four rows, now 1200.
    EXPECT_NEAR(value(db, "SELECT Amont FROM TPayRec WHERE RecTy = 'REC' AND VouNo = 1").toDouble(), 1200, 1e-9);
    EXPECT_EQ(s->mode(), "New");
    test::expectBalancesMatchRows(db);

    // Another user changes the voucher while it is loaded: the save says so
    // and loads it afresh.
    s->CmdSearch->click();
    search->CmdSearch->click();
    search->editRow(0);
    // The row is changed behind the loaded screen. The save shows a second dialog saying so,
    // reloads the stored remarks and amount, and the 9999 is never written.
    data::exec(db, "UPDATE TPayRec SET Descr = 'changed elsewhere' WHERE RecTy = 'REC' AND VouNo = 1");
    s->txtamt->setText("9999");
    dialogs.asked.clear();
    s->CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, Outcome::changedByOtherMessage());
    EXPECT_EQ(s->TXTDic->Text(), "changed elsewhere");
    EXPECT_EQ(s->txtamt->text(), "1200.00");
    EXPECT_NEAR(value(db, "SELECT Amont FROM TPayRec WHERE RecTy = 'REC' AND VouNo = 1").toDouble(), 1200, 1e-9);
}

TEST_F(VoucherScreens, APaymentDeletedInTheSearch)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    type(s, "BHARAT SYNTHETICS", "05052026", "500", "8001", {});
    s->CmdSave->click();
    type(s, "CHETAN FABRICS", "06052026", "300", "8002", {});
    s->CmdSave->click();
    s->CmdSearch->click();
    Frm206PayrecEdit* search = s->search();
    EXPECT_FALSE(search->CmdRecPrint->isVisible());
    search->CmdSearch->click();
    ASSERT_EQ(search->listed().size(), 2);

    // Delete is handled only while the grid holds focus on a row.
    search->MSF->setFocus();
    search->MSF->setCurrentCell(0, 1);
    dialogs.asked.clear();
    // No to the delete question leaves both rows.
    dialogs.answers = {Answer::No};
    QTest::keyClick(search->MSF, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(), QStringList{"Want To Delete This Entry.....!"});
    EXPECT_EQ(dialogs.asked[0].title, " Remove Enrty....");
    EXPECT_EQ(rows(), 4);

    dialogs.asked.clear();
    QTest::keyClick(search->MSF, Qt::Key_Delete);
    // With no answer left, the question takes its default and the delete runs, followed by the
    // confirmation and the removal of the listed row.
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Delete This Entry.....!", "Entry Deleted..."}));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(search->MSF->rowCount(), 1);
    EXPECT_EQ(search->MSF->item(0, 1)->text(), "CHETAN FABRICS");
    // The deleted voucher was this party's only one, so its closing balance returns to 0.
    EXPECT_NEAR(value(db, "SELECT BalCl FROM TMLedgr WHERE Lednm = 'BHARAT SYNTHETICS'").toDouble(), 0, 1e-9);
    test::expectBalancesMatchRows(db);

    // Without the edit right the delete is refused when it runs.
    session.grant(6, false); // the company chosen again
    // Reopening the company replaces the connection, so db is fetched again for rows() to read the
    // same company.
    db = session.company();
    dialogs.asked.clear();
    // The question is still asked; the refusal appears only when the delete runs, and nothing is
    // removed.
    QTest::keyClick(search->MSF, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Delete This Entry.....!", " Not Authorized for Edit or Delete "}));
    EXPECT_EQ(rows(), 2);

    // Leaving the search enables the payment screen again, in New mode.
    search->CmdExit_Click();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->mode(), "New");
}

TEST_F(VoucherScreens, TheSearchPrintsAReceiptAndHandsAChequeOver)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    s->TabStrip1->setCurrentIndex(1);
    type(s, "ASHA TEXTILES", "15062026", "1500.50", "200001", "Bill 17");
    s->CmdSave->click();
    s->CmdSearch->click();
    Frm206PayrecEdit* search = s->search();
    search->CmdSearch->click();
    search->MSF->setCurrentCell(0, 1);
    // Cleared so that a non-empty value afterwards proves this print wrote a file.
    globals().ReportFile.clear();
    search->CmdRecPrint_Click();
    ASSERT_FALSE(globals().ReportFile.isEmpty());
    const auto printed = printedVoucher(db, search->listed().first().entryNo, RecKind);
    ASSERT_TRUE(printed);
    // The file must equal, byte for byte, what receiptReport builds for the same voucher with the
    // company's heading.
    EXPECT_EQ(readReportBytes(globals().ReportFile), receiptReport(*printed, companyHeading()));
    // Closes any report viewer the print opened, found by object name or class, so it does not
    // stay open for the rest of the test.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmReport") || w->inherits("mb::viewer::FrmReport")) {
            w->close();
        }
    }
    dialogs.asked.clear();
    // JeweledButton1 on this receipt's row answers only with the not-found information message.
    search->JeweledButton1_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Record Not Found !......"});

    // Emitting cellClicked stands in for a click, which enables Command3.
    emit search->MSF->cellClicked(0, 1);
    ASSERT_TRUE(search->Command3->isEnabled());
    search->Command3_Click();
    Frm999chqprintFinal* cheque = search->cheque();
    ASSERT_NE(cheque, nullptr);
    // The title carries the bank name and the cheque number of the listed voucher.
    EXPECT_EQ(cheque->windowTitle(), " 12|HDFC BANK    200001");
    EXPECT_EQ(cheque->voucher().payee, "ASHA TEXTILES");
    // An exact compare is sound here, because 1500.5 is exactly representable as a double.
    EXPECT_EQ(cheque->voucher().amount, 1500.5);
}

TEST_F(VoucherScreens, AJournalVoucherTypedLoadedAndDeleted)
{
    auto* s = open<Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(s, nullptr);
    // A new journal screen proposes number 1 in ADD mode.
    EXPECT_EQ(s->TxtJV->text(), "1");
    EXPECT_EQ(s->mode(), "ADD");

    // Types an account, then Enter. Focus must land on one of the amount boxes; a leading '+'
    // means passing that box with Enter to the credit box first. The amount is typed without the
    // '+'.
    auto line = [&](const QString& account, const QString& amount, const QString& narration) {
        QTest::keyClicks(s->AtParty->textBox(), account);
        QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
        // Whichever amount box the Enter put focus in is the one the amount goes to.
        QLineEdit* box = QApplication::focusWidget() == s->TxtCredit ? s->TxtCredit : s->TxtDebit;
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (box == s->TxtDebit && amount.startsWith('+')) {
            EXPECT_EQ(s->TxtDebit->text(), "0");
            QTest::keyClick(s->TxtDebit, Qt::Key_Return); // on to the "Debit" box
            box = s->TxtCredit;
            EXPECT_TRUE(box->hasFocus());
        }
        if (!amount.isEmpty()) {
            box->selectAll();
            QTest::keyClicks(box, QString(amount).remove('+'));
        }
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(s->TxtDiscr->hasFocus());
        QTest::keyClicks(s->TxtDiscr, narration);
        QTest::keyClick(s->TxtDiscr, Qt::Key_Return);
    };
    line("asha textiles", "1000", "from asha");
    // TxtD and TxtC keep the voucher's running debit and credit totals.
    EXPECT_EQ(s->TxtD->text(), "1000");
    EXPECT_EQ(s->TxtC->text(), "0");
    EXPECT_TRUE(s->AtParty->textBox()->hasFocus());
    // The same account again is refused.
    QTest::keyClicks(s->AtParty->textBox(), "ASHA TEXTILES");
    QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
    // The same account on a second line is refused with a message.
    EXPECT_EQ(dialogs.messages(), QStringList{"Party isn't given Duplicate !...."});
    s->AtParty->setText({});
    // The "Debit" box proposes the difference still open.
    QTest::keyClicks(s->AtParty->textBox(), "chetan fabrics");
    QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
    // Enter passes the debit box with its 0; the credit box then offers the 1000 still open.
    QTest::keyClick(s->TxtDebit, Qt::Key_Return);
    EXPECT_EQ(s->TxtCredit->text(), "1000");
    QTest::keyClick(s->TxtCredit, Qt::Key_Return);
    QTest::keyClicks(s->TxtDiscr, "to chetan");
    QTest::keyClick(s->TxtDiscr, Qt::Key_Return);
    EXPECT_EQ(s->TxtC->text(), "1000");
    // Once the voucher balances, the Enter on the narration goes to Save.
    EXPECT_TRUE(s->CmdSave->hasFocus());
    EXPECT_EQ(s->lines().size(), 2);
    // The narration typed as "from asha" is stored capitalised word by word.
    EXPECT_EQ(s->lines()[0].narration, "From Asha");

    dialogs.asked.clear();
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Save This Entry !..", "Saved..."}));
    // One row per line, both carrying jv = 1.
    EXPECT_EQ(rows("jv = 1"), 2);
    // After the save the next number, 2, is proposed.
    EXPECT_EQ(s->TxtJV->text(), "2");
    test::expectBalancesMatchRows(db);

    // Delete acts only on a loaded voucher.
    s->CmdDELETE_Click();
    EXPECT_EQ(rows("jv = 1"), 2);

    s->CmdEdit->click();
    // Frames page 1 is the list of vouchers.
    EXPECT_EQ(s->Frames->currentIndex(), 1);
    s->CmdSearch->click();
    ASSERT_EQ(s->MSF2->rowCount(), 2);
    EXPECT_EQ(s->MSF2->item(0, 1)->text(), "J.V. 1");
    EXPECT_EQ(s->MSF2->item(0, 3)->text(), "ASHA TEXTILES");
    EXPECT_EQ(s->MSF2->item(0, 4)->text(), "1000");
    EXPECT_EQ(s->MSF2->item(1, 5)->text(), "1000");
    // Row 1 is the voucher's second line; loading it brings back the whole voucher with both its
    // lines.
    s->loadListedVoucher(1);
    EXPECT_EQ(s->Frames->currentIndex(), 0);
    EXPECT_EQ(s->mode(), "EDIT");
    // In EDIT mode the number is locked.
    EXPECT_FALSE(s->TxtJV->isEnabled());
    ASSERT_EQ(s->lines().size(), 2);
    EXPECT_EQ(s->TxtD->text(), "1000");
    EXPECT_EQ(s->TxtC->text(), "1000");

    dialogs.asked.clear();
    s->CmdSave->click();
    // An edit asks its own question and rewrites the lines without adding any: still two rows.
    EXPECT_EQ(dialogs.messages(), (QStringList{"Edit This Entry !..", "Saved..."}));
    EXPECT_EQ(rows("jv = 1"), 2);
    test::expectBalancesMatchRows(db);

    s->CmdEdit->click();
    s->CmdSearch->click();
    s->loadListedVoucher(0);
    dialogs.asked.clear();
    s->CmdDELETE_Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Delete This Entry !......", "Deleted ...."}));
    // Deleting the only voucher leaves no rows and every closing balance back at zero.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM TMLedgr WHERE BalCl <> 0").toInt(), 0);
    EXPECT_EQ(s->mode(), "ADD");
}

TEST_F(VoucherScreens, AJournalVoucherThatDoesNotBalanceIsNotSaved)
{
    auto* s = open<Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(s, nullptr);
    dialogs.asked.clear();
    // An empty voucher is refused for want of any line.
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Please Given Party Deatail !...."});

    QTest::keyClicks(s->AtParty->textBox(), "ASHA TEXTILES");
    QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
    QTest::keyClicks(s->TxtDebit, "500");
    QTest::keyClick(s->TxtDebit, Qt::Key_Return);
    QTest::keyClick(s->TxtDiscr, Qt::Key_Return);
    dialogs.asked.clear();
    s->CmdSave->click();
    // A single 500 debit does not balance, so it is refused and nothing is written.
    EXPECT_EQ(dialogs.messages(), QStringList{"Please Checked the Cr/Dr  Amount!...."});
    EXPECT_EQ(rows(), 0);
}

// The amount box offers the amount still open in place of its 0; an
// amount the clerk put in (pasted by the menu or the keyboard, or typed)
// stays when the focus leaves the box and comes back, and is saved.
TEST_F(VoucherScreens, AJournalAmountPutInStaysWhenTheFocusComesBack)
{
    const struct {
        const char* way;
        std::function<void(QLineEdit*)> put;
    } ways[] = {
        {"menu paste", [](QLineEdit* box) { test::pasteWithMenu(box, QStringLiteral("1500")); }},
        {"Ctrl+V", [](QLineEdit* box) { test::pasteWithKeyboard(box, QStringLiteral("1500")); }},
        {"typed", [](QLineEdit* box) { QTest::keyClicks(box, QStringLiteral("1500")); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Each way opens a fresh screen. Its proposed number is kept so the query below reads only
        // this voucher's rows.
        auto* s = open<Frm207JVE>("jv", "Frm207JVE");
        ASSERT_NE(s, nullptr);
        const QString number = s->TxtJV->text();
        QTest::keyClicks(s->AtParty->textBox(), "ASHA TEXTILES");
        QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
        ASSERT_TRUE(s->TxtDebit->hasFocus());
        // The box proposes 0 before anything is put in.
        ASSERT_EQ(s->TxtDebit->text(), "0");
        // Selecting all makes the paste or the typing replace the proposed 0.
        s->TxtDebit->selectAll();
        w.put(s->TxtDebit);
        // The main window active again once the menu has gone, and the
        // caret back in the box.
        QApplication::processEvents();
        // A paste by menu opens a context menu that takes the activation, so the main window is
        // made active again before focus is checked.
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
        s->TxtDebit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(s->TxtDebit->hasFocus());
        EXPECT_EQ(s->TxtDebit->text(), "1500");
        s->TxtDiscr->setFocus();
        QApplication::processEvents();
        s->TxtDebit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(s->TxtDebit->text(), "1500") << "kept when the focus came back";
        QTest::keyClick(s->TxtDebit, Qt::Key_Return);
        ASSERT_TRUE(s->TxtDiscr->hasFocus());
        QTest::keyClick(s->TxtDiscr, Qt::Key_Return);
        // The other account's line: its "Credit" box offers nothing open on
        // that side, its "Debit" box the 1500 still open.
        QTest::keyClicks(s->AtParty->textBox(), "CHETAN FABRICS");
        QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
        // Nothing is open on the debit side for the second account, so its debit box offers 0.
        EXPECT_EQ(s->TxtDebit->text(), "0");
        QTest::keyClick(s->TxtDebit, Qt::Key_Return);
        EXPECT_EQ(s->TxtCredit->text(), "1500");
        QTest::keyClick(s->TxtCredit, Qt::Key_Return);
        QTest::keyClick(s->TxtDiscr, Qt::Key_Return);
        dialogs.asked.clear();
        s->CmdSave->click();
        EXPECT_EQ(dialogs.messages(), (QStringList{"Save This Entry !..", "Saved..."}));
        // Sums this voucher's amounts for the first account, identified by its ledger code.
        EXPECT_EQ(value(db, "SELECT SUM(Amont) FROM TPayRec WHERE jv = ? AND PtyCd = "
                            "(SELECT ledcd FROM TMLedgr WHERE LEDNM = 'ASHA TEXTILES')",
                        {number.toInt()})
                      .toDouble(),
                  1500);
        // Closing the subwindow ends this way's screen, so the next way opens a fresh one.
        s->parentWidget()->close();
        QApplication::processEvents();
    }
}

// The J.V. date typed as its eight digits is one date, however the caret
// came into the box: back from the J.V. No with Shift+Tab (the year
// selected), forward with Tab (the day selected), or put there by New. A
// day its month has not is refused: the box keeps its date.
TEST_F(VoucherScreens, AJournalDateTypedWholeKeepsItsDayHoweverTheBoxIsReached)
{
    auto* s = open<Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* typed;
        QDate expected;
    };
    // Set before each case. It is also the expected date when the typed day is refused, so a
    // refusal shows as the date left unchanged.
    const QDate held(2026, 11, 30);
    const auto backFromNext = [&] {
        s->DT1->setFocus();
        test::tabOutOf(s->DT1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    };
    const auto byTab = [&] {
        s->DT1->setFocus();
        test::tabOutOf(s->DT1, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    const auto byNew = [&] { s->CmdNew->click(); };
    const Case cases[] = {
        {"Tab away and Shift+Tab back", backFromNext, "31032027", QDate(2027, 3, 31)},
        {"reached by Tab", byTab, "31032027", QDate(2027, 3, 31)},
        {"put there by New", byNew, "31032027", QDate(2027, 3, 31)},
        {"reached by Tab, 31 April", byTab, "31042027", held},
        {"Tab away and Shift+Tab back, 29 February 2027", backFromNext, "29022027", held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->DT1->setDate(held);
        c.reach();
        QApplication::processEvents();
        // Whatever way was used, DT1 must hold the focus before the eight digits are typed.
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(s->DT1));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        // 31 April and 29 February 2027 do not exist (2027 is no leap year), so the box keeps 30
        // November 2026.
        EXPECT_EQ(s->DT1->date(), c.expected) << s->DT1->text().toStdString();
    }
}

TEST_F(VoucherScreens, ThePlasticTubeAccountFromTheMenu)
{
    auto* s = open<Frm209PT>("plastictube", "Frm209PT");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menu->entry("plastictube")->isVisible());
    // "Dispech" is chosen as the movement type; Enter on the date then opens the party editor in
    // the grid.
    s->Combo1->setCurrentText("Dispech");
    QTest::keyClick(s->DT1, Qt::Key_Return);
    ASSERT_TRUE(s->AtDisc->isVisible());
    QTest::keyClicks(s->AtDisc->textBox(), "ASHA TEXTILES");
    QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return);
    // A party with no tube balance shows " 0Dr", and its address fills Text1.
    EXPECT_EQ(s->TxCrDr->text(), " 0Dr");
    EXPECT_TRUE(s->Text1->toPlainText().contains("SURAT"));
    ASSERT_TRUE(s->txtin->isVisible());
    QTest::keyClicks(s->txtin, "10");
    // The total follows the tube count while it is typed, before any Enter.
    EXPECT_EQ(s->aTsUM->text(), "10");
    QTest::keyClick(s->txtin, Qt::Key_Return);
    QTest::keyClicks(s->txtin, "55");
    // Enter on the slip asks the save question and saves the row: 10 tubes dispatched set credt to
    // -10, and an empty next row is added.
    QTest::keyClick(s->txtin, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{" R U Want To Save The Recors "});
    EXPECT_EQ(value(db, "SELECT credt FROM TMLedgr WHERE Lednm = 'ASHA TEXTILES'").toDouble(), -10);
    EXPECT_EQ(s->MSF->rowCount(), 2);

    // Passing over the saved row again asks nothing and saves nothing.
    s->entryCellClicked(0, 3);
    dialogs.asked.clear();
    QTest::keyClick(s->txtin, Qt::Key_Return);
    // The saved row is passed over without any question, leaving one TubeAcc row and the balance
    // unchanged.
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM TubeAcc").toInt(), 1);
    EXPECT_EQ(value(db, "SELECT credt FROM TMLedgr WHERE Lednm = 'ASHA TEXTILES'").toDouble(), -10);

    s->CmdSearch->click();
    EXPECT_TRUE(s->searching());
    // The search lists the one saved row, with the party in column 3 and the slip 55 in column 5.
    s->cmdSrchOk_Click();
    ASSERT_EQ(s->listed().size(), 1);
    EXPECT_EQ(s->MSFSer->item(0, 3)->text(), "ASHA TEXTILES");
    EXPECT_EQ(s->MSFSer->item(0, 5)->text(), "55");
    s->MSFSer->setCurrentCell(0, 3);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    // The Yes goes to the delete question; the row is removed, and the party's credt returns to 0.
    s->deleteListed();
    EXPECT_EQ(dialogs.messages(), (QStringList{" R U Sure Want to Delete this Entry ", " record Not Found "}));
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM TubeAcc").toInt(), 0);
    EXPECT_EQ(value(db, "SELECT credt FROM TMLedgr WHERE Lednm = 'ASHA TEXTILES'").toDouble(), 0);
}

} // namespace

// The party's balance beside the party shows what the books hold once a
// voucher is saved, new or edited, as the bank's balance does.
TEST_F(VoucherScreens, ThePartyBalanceFollowsEachSave)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    // Builds the caption from the party's opening plus closing balance as stored, so each check
    // compares the label with the books.
    const auto booked = [this] {
        return partyBalanceCaption(
            value(db, "SELECT balop + BalCl FROM TMLedgr WHERE Lednm = 'ASHA TEXTILES'").toDouble());
    };
    type(s, "ASHA TEXTILES", "15062026", "1500.50", "004512", {});
    EXPECT_EQ(s->lblAmt->text(), " 1250.5 Dr.");
    s->CmdSave->click();
    ASSERT_EQ(rows(), 2);
    // The booked caption differs from the caption shown before the save, so the next check proves
    // the label changed.
    EXPECT_NE(booked(), " 1250.5 Dr.");
    EXPECT_EQ(s->lblAmt->text(), booked()) << "after a new save";

    s->CmdSearch->click();
    Frm206PayrecEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    search->CmdSearch->click();
    search->editRow(0);
    ASSERT_EQ(s->mode(), "Edit");
    // Loading the voucher for edit shows the booked caption too.
    EXPECT_EQ(s->lblAmt->text(), booked());
    s->txtamt->setText("100");
    s->CmdSave->click();
    // There is only one PAY row, so this reads the edited amount.
    EXPECT_NEAR(value(db, "SELECT Amont FROM TPayRec WHERE RecTy = 'PAY'").toDouble(), 100, 1e-9);
    EXPECT_EQ(s->lblAmt->text(), booked()) << "after an edit";
}

// The cheque window opened from the search hands the front back to the
// search when it closes, not to the payment screen disabled beneath it.
TEST_F(VoucherScreens, ClosingTheChequeBringsTheSearchBack)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    type(s, "ASHA TEXTILES", "15062026", "1500.50", "200001", {});
    s->CmdSave->click();
    s->CmdSearch->click();
    Frm206PayrecEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    search->CmdSearch->click();
    search->MSF->setCurrentCell(0, 1);
    emit search->MSF->cellClicked(0, 1);
    ASSERT_TRUE(search->Command3->isEnabled());
    search->Command3_Click();
    // QPointer becomes null if the cheque window is deleted, so checks on it never touch freed
    // memory.
    QPointer<Frm999chqprintFinal> cheque = search->cheque();
    ASSERT_NE(cheque, nullptr);
    QApplication::processEvents();
    auto* area = menu->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    // The cheque opens in its own MDI subwindow, which becomes the active one.
    ASSERT_EQ(area->activeSubWindow(), cheque->parentWidget());

    cheque->parentWidget()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), search) << "the window that opened the cheque";
    // The payment screen stays disabled, because the search is still open.
    EXPECT_FALSE(s->isEnabled());
}

// The Enter order of the payment and receipt screen, in each tab and for a
// bank and a cash account: the payment type, the account, the party, the
// date, the voucher number, the amount, the cheque (skipped when disabled
// for cash), the remarks and Save.
TEST_F(VoucherScreens, EnterWalksAPaymentAndAReceiptInOrder)
{
    Frm206PayRec* s = payments();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        int tab;
        int type; // 0 Bank, 1 Cash
    };
    // Three cases: payment and receipt by bank, and payment in cash; only the bank cases include
    // the cheque step.
    for (const Case& c : {Case{"payment by bank", 0, 0}, Case{"receipt by bank", 1, 0}, Case{"payment in cash", 0, 1}}) {
        SCOPED_TRACE(c.name);
        s->TabStrip1->setCurrentIndex(c.tab);
        s->ComPtype->setCurrentIndex(c.type);
        // Focus is given with TabFocusReason, as if the type box had been reached by Tab.
        s->ComPtype->setFocus(Qt::TabFocusReason);
        // Each step names the widget that must hold focus and the text typed there before Enter
        // moves on.
        std::vector<test::WalkStep> steps = {{"payment type", s->ComPtype},
                                             {"account", s->CboAcc},
                                             {"party", s->AtPName, "asha textiles"},
                                             {"date", s->Trndt, "15062026"},
                                             {"voucher number", s->TxtVouno},
                                             {"amount", s->txtamt, "100"}};
        if (c.type == 0) {
            steps.push_back({"cheque", s->TxtChqNo, "4512"});
        }
        steps.push_back({"remarks", s->TXTDic, "bill 17"});
        // Cleared so the party typed in the walk is not appended to one left by an earlier case.
        s->AtPName->setText({});
        test::walkEnterOrder(steps, {"save", s->CmdSave});
        // No message may arise along the walk, so reaching Save is checked without anything being
        // saved or refused.
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
        dialogs.asked.clear();
    }
}

// The journal voucher's Enter order: date, number, then each line's
// account, amount and narration; a voucher that balances goes to Save.
TEST_F(VoucherScreens, EnterWalksAJournalVoucherInOrder)
{
    auto* s = open<Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(s, nullptr);
    s->DT1->setFocus(Qt::TabFocusReason);
    // On the second line, Enter passes the empty debit box to the credit box, which already holds
    // the open 1000, so no text is typed there.
    test::walkEnterOrder({{"date", s->DT1},
                          {"number", s->TxtJV},
                          {"first account", s->AtParty, "asha textiles"},
                          {"its amount", s->TxtDebit, "1000"},
                          {"its narration", s->TxtDiscr, "from asha"},
                          {"second account", s->AtParty, "chetan fabrics"},
                          {"the other column passed", s->TxtDebit},
                          {"its amount", s->TxtCredit},
                          {"its narration", s->TxtDiscr, "to chetan"}},
                         {"save", s->CmdSave});
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(s->TxtD->text(), "1000");
    EXPECT_EQ(s->TxtC->text(), "1000");
}

// Tab and Shift+Tab in a grid of the voucher screens leave it, as from any
// field: the payment screen's list goes on to the type, its order coming
// round, and back to its date; the journal voucher's lines, the payment
// search's list and the tube search's list as well.
TEST_F(VoucherScreens, TabAndShiftTabLeaveTheVoucherGrids)
{
    // True when focus is on the grid itself or on an editor placed inside it.
    const auto inGrid = [](QTableWidget* grid) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    };
    // Gives the grid focus as a click would, presses Tab or Shift+Tab, then lets settleKeys finish
    // the key handling before focus is read.
    const auto press = [](QTableWidget* grid, bool back) {
        grid->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(grid->hasFocus());
        QTest::keyClick(grid, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        test::settleKeys();
    };

    Frm206PayRec* pay = payments();
    ASSERT_NE(pay, nullptr);
    type(pay, "ASHA TEXTILES", "05052026", "1000", "5501", {});
    pay->CmdSave->click();
    ASSERT_GE(pay->MSF->rowCount(), 2);
    press(pay->MSF, false);
    // Tab from the list wraps round to the payment type, the first field.
    EXPECT_TRUE(pay->ComPtype->hasFocus()) << test::focusName().toStdString();
    press(pay->MSF, true);
    // Shift+Tab goes back to DT1, the date just before the list.
    EXPECT_TRUE(pay->DT1->hasFocus()) << test::focusName().toStdString();

    pay->CmdSearch->click();
    Frm206PayrecEdit* search = pay->search();
    ASSERT_NE(search, nullptr);
    // The search is a window of its own, so it is made active for the keys to reach it.
    QApplication::setActiveWindow(search->window());
    search->CmdSearch->click();
    ASSERT_EQ(search->listed().size(), 1);
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "payment search, Shift+Tab" : "payment search, Tab");
        press(search->MSF, back);
        EXPECT_FALSE(inGrid(search->MSF)) << test::focusName().toStdString();
    }
    search->close();

    auto* jv = open<Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(jv, nullptr);
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "journal voucher, Shift+Tab" : "journal voucher, Tab");
        press(jv->MSF, back);
        EXPECT_FALSE(inGrid(jv->MSF)) << test::focusName().toStdString();
    }

    auto* tubes = open<Frm209PT>("plastictube", "Frm209PT");
    ASSERT_NE(tubes, nullptr);
    QApplication::setActiveWindow(tubes->window());
    tubes->CmdSearch->click();
    // The search is run so its grid holds the saved row before the keys are pressed.
    tubes->cmdSrchOk_Click();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "tube search, Shift+Tab" : "tube search, Tab");
        press(tubes->MSFSer, back);
        EXPECT_FALSE(inGrid(tubes->MSFSer)) << test::focusName().toStdString();
    }
}

// The plastic tube account's Enter order: the type, the date, then a row's
// party, tubes and slip, which saves it and waits on the next row's party.
TEST_F(VoucherScreens, EnterWalksATubeMovementInOrder)
{
    auto* s = open<Frm209PT>("plastictube", "Frm209PT");
    ASSERT_NE(s, nullptr);
    s->Combo1->setCurrentText("Dispech");
    s->Combo1->setFocus(Qt::TabFocusReason);
    // Returns a check on the grid's current cell. txtin edits both the tubes and the slip columns,
    // so only the cell tells those steps apart.
    const auto cellAt = [s](int row, int column) {
        return [s, row, column] { return s->MSF->currentRow() == row && s->MSF->currentColumn() == column; };
    };
    test::walkEnterOrder({{"type", s->Combo1},
                          {"date", s->DT1},
                          {"party", s->AtDisc, "ASHA TEXTILES", Qt::Key_Return, cellAt(0, 1)},
                          {"tubes", s->txtin, "10", Qt::Key_Return, cellAt(0, 2)},
                          {"slip", s->txtin, "55", Qt::Key_Return, cellAt(0, 3)}},
                         {"next party", s->AtDisc, {}, Qt::Key_Return, cellAt(1, 1)});
    // The Enter on the slip saves the row, and the walk ends on the next row's party.
    EXPECT_EQ(dialogs.messages(), QStringList{" R U Want To Save The Recors "});
    // The stored tube count and slip are exactly what was typed.
    EXPECT_EQ(value(db, "SELECT Tube || '|' || SLIP FROM TubeAcc").toString(), "10|55");

    // Tab leaves the grid for the party's balance and address and the total,
    // which Enter walks to Save, never to N E W beside it.
    test::walkEnterOrder({{"next party", s->AtDisc, {}, Qt::Key_Tab},
                          {"balance", s->TxCrDr},
                          {"address", s->Text1},
                          {"total", s->aTsUM}},
                         {"save", s->CmdSaveCredit});
}

// A row's party typed over and left another way than its Enter (Tab, a
// click on another cell, the save) is stored under the party it now names,
// as its Enter would have had it; the editor goes where the clerk went. An
// unknown name is refused on the leave as its Enter refuses it.
TEST_F(VoucherScreens, ATubeRowsRetypedPartyIsSavedUnderItHoweverItIsLeft)
{
    // Supplies the ledger codes the saved rows are compared against.
    const test::VoucherAccounts accounts;
    // Clicks the centre of the cell's rectangle in the viewport, as a user would, then lets the
    // click be handled.
    const auto clickCell = [](Frm209PT* s, int row, int column) {
        QTest::mouseClick(s->MSF->viewport(), Qt::LeftButton, {},
                          s->MSF->visualRect(s->MSF->model()->index(row, column)).center());
        QApplication::processEvents();
    };
    // The first row's slip clicked and passed by Enter saves the row.
    const auto bySlip = [clickCell](Frm209PT* s) {
        // The slip editor must take focus from the click; its Enter is what saves the row.
        clickCell(s, 0, 3);
        ASSERT_TRUE(s->txtin->hasFocus()) << test::focusName().toStdString();
        QTest::keyClick(s->txtin, Qt::Key_Return);
    };
    struct Case {
        const char* name;
        const char* typed; // over ASHA TEXTILES in the first row
        std::function<void(Frm209PT*)> leave;
        std::function<void(Frm209PT*)> save;
        // A stored value of 0 means the case expects a refusal and no saved row.
        qint32 stored; // the party code of the saved row, 0 for none saved
    };
    const Case cases[] = {
        {"Tab", "CHETAN FABRICS",
         [accounts](Frm209PT* s) {
             QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(s->TxCrDr)) << "where Tab goes";
             // The row as Tab leaves it, before any save: the party's code,
             // as its Enter puts it.
             ASSERT_NE(s->MSF->item(0, 4), nullptr);
             // Column 4 holds the party code, filled when Tab leaves the box and before any save.
             EXPECT_EQ(s->MSF->item(0, 4)->text(), QString::number(accounts.chetan));
         },
         bySlip, accounts.chetan},
        {"a click on the row's slip", "CHETAN FABRICS", {}, bySlip, accounts.chetan},
        {"a click on the next row's party", "CHETAN FABRICS",
         [clickCell](Frm209PT* s) {
             clickCell(s, 1, 1);
             EXPECT_EQ(s->MSF->currentRow(), 1);
             EXPECT_TRUE(s->AtDisc->isVisible() && s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
             EXPECT_EQ(s->AtDisc->Text(), "");
             // The next row has no party yet, so its code cell is still absent.
             EXPECT_EQ(s->MSF->item(1, 4), nullptr) << "the next row names no party";
         },
         bySlip, accounts.chetan},
        {"a click on the save", "CHETAN FABRICS", {},
         [](Frm209PT* s) { QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton); }, accounts.chetan},
        // The caret still in the party when the save runs.
        {"the save pressed from the party", "CHETAN FABRICS", {}, [](Frm209PT* s) { s->CmdSaveCredit->click(); },
         accounts.chetan},
        {"an unknown party, by Tab", "NO SUCH PARTY",
         [](Frm209PT* s) {
             QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Tab);
             QApplication::processEvents();
             // An unknown name keeps the party editor visible and focused after Tab.
             EXPECT_TRUE(s->AtDisc->isVisible() && s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
         },
         [](Frm209PT* s) { QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied for every case, because each case checks exactly what it stored.
        data::exec(db, QStringLiteral("DELETE FROM TubeAcc"));
        // Held in a QPointer so the end of the case can check that the screen was destroyed.
        const QPointer<Frm209PT> s = open<Frm209PT>("plastictube", "Frm209PT");
        ASSERT_NE(s, nullptr);
        QApplication::setActiveWindow(s->window());
        s->Combo1->setCurrentText(OnPaperType);
        // The first row typed by Enter and not saved; the caret waits on the
        // next row's party.
        dialogs.answers = {Answer::No};
        QTest::keyClick(s->DT1, Qt::Key_Return);
        QTest::keyClicks(s->AtDisc->textBox(), "ASHA TEXTILES");
        QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return);
        QTest::keyClicks(s->txtin, "10");
        QTest::keyClick(s->txtin, Qt::Key_Return);
        QTest::keyClicks(s->txtin, "55");
        QTest::keyClick(s->txtin, Qt::Key_Return);
        // Two grid rows, the typed one and the empty next one, with nothing yet in TubeAcc.
        ASSERT_EQ(s->MSF->rowCount(), 2);
        ASSERT_EQ(value(db, "SELECT COUNT(*) FROM TubeAcc").toInt(), 0);

        clickCell(s, 0, 1);
        ASSERT_TRUE(s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
        QTest::keyClicks(s->AtDisc->textBox(), QString::fromLatin1(c.typed));
        // The editor holds exactly the new name, so the earlier party's name was not kept in front
        // of it.
        ASSERT_EQ(s->AtDisc->Text(), QString::fromLatin1(c.typed));
        dialogs.asked.clear();
        if (c.leave) {
            c.leave(s);
        }
        c.save(s);
        QApplication::processEvents();
        // A refused name must bring the not-found message and no save question, and leave the
        // table empty.
        if (c.stored == 0) {
            EXPECT_TRUE(dialogs.messages().contains(" Record not Found ")) << dialogs.messages().join(u'|').toStdString();
            EXPECT_FALSE(dialogs.messages().contains(" R U Want To Save The Recors "));
            EXPECT_EQ(value(db, "SELECT COUNT(*) FROM TubeAcc").toInt(), 0);
        } else {
            // group_concat returns a single code only if exactly one row was saved, and only if it
            // carries the retyped party's code.
            EXPECT_EQ(value(db, "SELECT group_concat(ledcd) FROM TubeAcc").toString(), QString::number(c.stored))
                << dialogs.messages().join(u'|').toStdString();
        }
        s->close();
        // Processing deferred deletes destroys the closed screen, so the next case opens a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(s.isNull());
    }
}

// The tube count corrected in the search takes digits only, but Tab and
// Shift+Tab are no characters: they leave its cell, and the grid, as they
// leave any other field.
TEST_F(VoucherScreens, TheSearchsTubeCountRefusesLettersButNotTab)
{
    auto* s = open<Frm209PT>("plastictube", "Frm209PT");
    ASSERT_NE(s, nullptr);
    s->Combo1->setCurrentText("Dispech");
    s->Combo1->setFocus(Qt::TabFocusReason);
    // Walks one movement into the table so the search has a row to correct.
    test::walkEnterOrder({{"type", s->Combo1},
                          {"date", s->DT1},
                          {"party", s->AtDisc, "ASHA TEXTILES"},
                          {"tubes", s->txtin, "10"},
                          {"slip", s->txtin, "55"}},
                         {"next party", s->AtDisc});
    s->CmdSearch->click();
    s->cmdSrchOk_Click();
    ASSERT_EQ(s->listed().size(), 1);
    s->Check1->setChecked(true);
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        s->MSFSer->setCurrentCell(0, 4);
        // Called directly, as a click on the tube count cell; it must put TxtinS there with focus.
        s->searchCellClicked(0, 4);
        ASSERT_TRUE(s->TxtinS->hasFocus());
        QTest::keyClicks(s->TxtinS, "x7");
        // The letter is refused and the digit kept, so "x7" becomes "7".
        EXPECT_EQ(s->TxtinS->text(), "7") << "a letter is refused";
        QTest::keyClick(s->TxtinS, leave, leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // After Tab or Shift+Tab, focus must be outside the search grid and outside any editor
        // within it.
        EXPECT_TRUE(focus && focus != s->MSFSer && !s->MSFSer->isAncestorOf(focus)) << test::focusName().toStdString();
    }
}
