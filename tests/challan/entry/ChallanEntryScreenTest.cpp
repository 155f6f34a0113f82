// The challan screen offscreen: rates longer than the four characters a
// rate box takes by typing (set by the commodity, the party's GST split and
// a loaded invoice) kept, computed and saved whole; the search's message
// and its rows per line; and the order of SAVE's checks and its question.

#include "ChallanScreenFixture.h"

#include "../../packing/ManyBoxes.h"
#include "challan/entry/ChallanLists.h"
#include "support/StatementSteps.h"

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

namespace {

class ChallanRates : public ChallanScreen {
protected:
    // The commodity YARN with the basic duty `basic`, the company's GST rate
    // `gst`, then the challan of both boxes at 100 with the commodity applied
    // by Enter, as the clerk does it.
    void typeWithRates(double basic, double gst)
    {
        data::exec(db, QStringLiteral("UPDATE TExcMst SET Basic = ? WHERE Commodity = 'YARN'"), {basic});
        data::exec(db, QStringLiteral("UPDATE commst SET GstPer = ?"), {gst});
        typeChallan(QDate(2026, 4, 10), {});
        enterIn(screen->comboComdity);
    }

    // What the invoice holds of the challan: its date, weights and rates
    // and every amount computed from them.
    QVariantList invoiceRow()
    {
        const auto r = data::rows(db, QStringLiteral("SELECT invdt, totbx, cops, ntwt, AssVal, trate, bedper, bedamt, "
                                                     "sedper, sedamt, aedper, aedamt, nccdper, nccdamt, otherPer, "
                                                     "otheramt, SalPer, SalAmt, cstPer, cstamt, SGstPer, SGstAmt, "
                                                     "CGstPer, CGstAmt, IGstPer, IGstAmt, BillAmt, commcode, PayTerm "
                                                     "FROM TInvM WHERE sr = 'T' AND invno = 1"));
        return r.isEmpty() ? QVariantList() : r.constFirst();
    }
};

struct RateCase {
    double basic;
    double gst;
    const char* basicBox;
    const char* duty;
    const char* gstBox; // SGST and CGST alike
    const char* bill;
};

} // namespace

TEST_F(ChallanRates, RatesSetByTheProgramAreKeptComputedAndSavedWhole)
{
    // 2 boxes of 23.46 kg at 100: assessable value 4692.
    const RateCase cases[] = {
        {12.36, 0, "12.36", "580", "", "5272"},     // 579.93
        {16.48, 0, "16.48", "773", "", "5465"},     // 773.24
        {0, 0.25, "0", "0", "0.125", "4704"},       // 5.87 each
        {0, 0.75, "0", "0", "0.375", "4727"},       // 17.6 each
        {12.36, 0.25, "12.36", "580", "0.125", "5285"},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.basicBox + std::string(" / ") + c.gstBox);
        screen->cmdNew_Click();
        typeWithRates(c.basic, c.gst);
        EXPECT_EQ(screen->txtBasicP->text(), QLatin1String(c.basicBox));
        EXPECT_EQ(screen->txtBasic->text(), QLatin1String(c.duty));
        EXPECT_EQ(screen->txtSGstPer->text(), QLatin1String(c.gstBox));
        EXPECT_EQ(screen->txtCGstPer->text(), QLatin1String(c.gstBox));
        EXPECT_EQ(screen->txtBillAmt->text(), QLatin1String(c.bill));
    }

    // The last case saved: the invoice holds the whole rates and amounts.
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("New Record Inserted"));
    const auto stored = data::rows(db, QStringLiteral("SELECT bedper, bedamt, SGstPer, CGstPer, SGstAmt, BillAmt "
                                                      "FROM TInvM WHERE sr = 'T' AND invno = 1"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_DOUBLE_EQ(stored[0][0].toDouble(), 12.36);
    EXPECT_DOUBLE_EQ(stored[0][1].toDouble(), 580);
    EXPECT_DOUBLE_EQ(stored[0][2].toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(stored[0][3].toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(stored[0][4].toDouble(), 6.59); // 0.125 % of 5272
    EXPECT_DOUBLE_EQ(stored[0][5].toDouble(), 5285);
}

TEST_F(ChallanRates, AStoredInvoiceLoadedAndSavedWithNothingTypedIsUnchanged)
{
    typeWithRates(12.36, 0.25);
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    const QVariantList before = invoiceRow();
    ASSERT_FALSE(before.isEmpty());

    searchNumber(QStringLiteral("1"));
    screen->gridSrc_Click(0);
    ASSERT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    EXPECT_EQ(screen->txtBasicP->text(), QStringLiteral("12.36"));
    EXPECT_EQ(screen->txtSGstPer->text(), QStringLiteral("0.125"));
    EXPECT_EQ(screen->txtBillAmt->text(), QStringLiteral("5285"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    ASSERT_EQ(dialogs.messages().value(1), QStringLiteral("Record Updated"));

    EXPECT_EQ(invoiceRow(), before);
}

TEST_F(ChallanRates, TypingStillStopsAtFourCharacters)
{
    typeWithRates(0, 0);
    screen->txtBasicP->clear();
    QTest::keyClicks(screen->txtBasicP, QStringLiteral("12.345"));
    EXPECT_EQ(screen->txtBasicP->text(), QStringLiteral("12.3"));
    // A longer rate set by the program can be shortened but not lengthened.
    data::exec(db, QStringLiteral("UPDATE TExcMst SET Basic = 12.36"));
    enterIn(screen->comboComdity);
    ASSERT_EQ(screen->txtBasicP->text(), QStringLiteral("12.36"));
    screen->txtBasicP->setFocus();
    screen->txtBasicP->end(false);
    QTest::keyClick(screen->txtBasicP, Qt::Key_7);
    EXPECT_EQ(screen->txtBasicP->text(), QStringLiteral("12.36"));
    QTest::keyClick(screen->txtBasicP, Qt::Key_Backspace);
    EXPECT_EQ(screen->txtBasicP->text(), QStringLiteral("12.3"));
    // Typing over the selected text replaces it.
    screen->txtBasicP->selectAll();
    QTest::keyClicks(screen->txtBasicP, QStringLiteral("9.5"));
    EXPECT_EQ(screen->txtBasicP->text(), QStringLiteral("9.5"));
}

TEST_F(ChallanScreen, SaveChecksTheNumberPartyAndBrokerBeforeItAsks)
{
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'MEHTA BROKERS')"));
    const Case cases[] = {
        {"txtChlno", "", "Enter the Challan No"},
        // Past what a series holds, a number is told as such, not as none.
        {"txtChlno", "2147483648", "Challan No must be a number from 1 to 2147483647."},
        {"txtChlno", "99999999999", "Challan No must be a number from 1 to 2147483647."},
        {"txtChlno", "99999999999999999999999", "Challan No must be a number from 1 to 2147483647."},
        {"atxtParty", "", "Enter Party Please"},
        {"atxtParty", "NOBODY", "Party Not Found, Check the Spell"},
        {"AtBrk", "NOBODY", "Brocker Not Found, Check the Spell"},
    };
    typeChallan(QDate(2026, 4, 10), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QString number = screen->txtChlno->text();
        const QString party = screen->atxtParty->Text();
        const QString name = QString::fromLatin1(c.field);
        if (auto* box = screen->findChild<Atext*>(name)) {
            box->setText(QString::fromLatin1(c.value));
        } else {
            screen->findChild<QLineEdit*>(name)->setText(QString::fromLatin1(c.value));
        }
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        screen->cmdSave->click();
        settle();
        EXPECT_EQ(dialogs.messages(), QStringList({QString::fromLatin1(c.message)})) << "refused before the question";
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused->objectName() == name || focused->parentWidget()->objectName() == name));
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
        screen->txtChlno->setText(number);
        screen->atxtParty->setText(party);
        screen->AtBrk->setText(QString());
    }
    // A known broker passes; the question comes last.
    screen->AtBrk->setText(QStringLiteral("MEHTA BROKERS"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::No};
    screen->cmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral(" Save Challan ? ")}));
}

TEST_F(ChallanScreen, TheDateSearchListsEachLineAndAnEmptyResultSaysSo)
{
    // Challan T 1 of two lines, one box each.
    saveChallanOfALinePerBox();
    if (HasFatalFailure()) {
        return;
    }

    screen->CmdSearch->click();
    screen->Dt3->setDate(QDate(2026, 4, 10));
    screen->Dt4->setDate(QDate(2026, 4, 10));
    screen->cmdSrchOk->click();
    ASSERT_EQ(screen->gridSrc->rowCount(), 3) << "two lines and the blank row";
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(screen->gridSrc->item(r, 0)->text(), QStringLiteral("T 1"));
        EXPECT_EQ(screen->gridSrc->item(r, 3)->text(), QStringLiteral("1")) << "the line's own boxes";
        EXPECT_EQ(screen->gridSrc->item(r, 5)->text(), QStringLiteral("23.46")) << "as stored";
    }
    // The number search still gives the challan once, with its totals.
    screen->chNo->setChecked(true);
    screen->txtSrcChalno->setText(QStringLiteral("1"));
    screen->cmdSrchOk->click();
    ASSERT_EQ(screen->gridSrc->rowCount(), 2);
    EXPECT_EQ(screen->gridSrc->item(0, 3)->text(), QStringLiteral("2"));

    // Nothing found: the message, and the rows before stay to be loaded.
    screen->txtSrcChalno->setText(QStringLiteral("99"));
    dialogs.asked.clear();
    screen->cmdSrchOk->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Record not Found "));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
    ASSERT_EQ(screen->gridSrc->rowCount(), 2);
    screen->gridSrc_Click(1);
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("AddNew")) << "the blank row names no challan";
    screen->gridSrc_Click(0);
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
}

TEST_F(ChallanScreen, TheBoxTotalsAreTheExactSumsOfTheWeightsShown)
{
    // 36 boxes of lot M900, twist S, 990.978 kg in all: added up as
    // doubles, row by row, the sum is 990.978000000001 to 15 digits.
    const int grams[] = {34270, 19357, 31794, 32842, 26537, 26406, 27669, 32405, 25308, 29547, 19403, 27750,
                         29440, 33918, 31826, 33586, 23752, 23103, 25762, 23267, 32403, 30355, 24090, 19470,
                         17892, 33047, 18501, 25766, 29288, 34297, 34225, 34668, 17615, 22182, 33883, 25354};
    double doubleSum = 0;
    for (int i = 0; i < 36; ++i) {
        const double kg = grams[i] / 1000.0;
        doubleSum += kg;
        data::exec(db,
                   QStringLiteral("INSERT INTO TPacL (boxno, entdt, lot, denno, grade, sz, merge, cops, ntwt, t) "
                                  "VALUES (?, '2026-03-02', 'M900', '80/34', '1 St', 'S', 'T', 24, ?, 'F')"),
                   {QStringLiteral("M%1").arg(i + 1, 8, 10, QLatin1Char('0')), kg});
    }
    ASSERT_EQ(QString::number(doubleSum, 'g', 15), QStringLiteral("990.978000000001"));

    screen->DT1->setDate(QDate(2026, 4, 10));
    screen->atxtLot->setText(QStringLiteral("M900"));
    enterIn(screen->atxtLot->textBox());
    ASSERT_EQ(screen->MSF->rowCount(), 36);
    EXPECT_EQ(screen->txtNt->text(), QStringLiteral("990.978")) << "all rows";
    EXPECT_EQ(screen->txtBx->text(), QStringLiteral("36"));

    // Untick and tick the first box again: the ticked rows and their S row.
    screen->MSF->setCurrentCell(0, Frm204Challan::MarkCol);
    settle();
    screen->txtin->setText(QStringLiteral("N"));
    EXPECT_EQ(screen->txtNt->text(), QStringLiteral("956.708"));
    EXPECT_EQ(screen->Ts->text(), QStringLiteral("956.708"));
    screen->txtin->setText(QStringLiteral("Y"));
    EXPECT_EQ(screen->txtNt->text(), QStringLiteral("990.978"));
    EXPECT_EQ(screen->Ts->text(), QStringLiteral("990.978"));
    EXPECT_EQ(screen->TsB->text(), QStringLiteral("36"));
    EXPECT_EQ(screen->Tz->text(), QStringLiteral("0"));
}

TEST_F(ChallanScreen, EverySearchEndsWithABlankRowAndWritesItsWeightsAsItsKindDoes)
{
    // Challan T 1 of two lines, of 20.1 and 20.2 kg (40.300000000000004
    // added as doubles).
    data::exec(db, QStringLiteral("UPDATE TPacL SET ntwt = 20.1 WHERE boxno = 'A00000001'"));
    data::exec(db, QStringLiteral("UPDATE TPacL SET ntwt = 20.2 WHERE boxno = 'A00000002'"));
    saveChallanOfALinePerBox();
    if (HasFatalFailure()) {
        return;
    }

    struct Case {
        const char* what;
        bool number, party, dates;
        QStringList weights; // column 5, row by row
    };
    const Case cases[] = {
        {"number", true, false, false, {QStringLiteral("40.300"), {}}},
        {"party", false, true, false, {QStringLiteral("40.3"), {}}},
        {"party and dates", false, true, true, {QStringLiteral("40.3"), {}}},
        {"dates", false, false, true, {QStringLiteral("20.1"), QStringLiteral("20.2"), {}}},
        {"all challans", false, false, false, {QStringLiteral("40.300"), {}}},
    };
    screen->CmdSearch->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->chNo->setChecked(false);
        screen->chParty->setChecked(false);
        screen->chDt->setChecked(false);
        screen->chNo->setChecked(c.number);
        screen->txtSrcChalno->setText(QStringLiteral("1"));
        screen->chParty->setChecked(c.party);
        screen->atxtSrcParty->setText(QStringLiteral("SHAH TEXTILES"));
        screen->chDt->setChecked(c.dates);
        screen->Dt3->setDate(QDate(2026, 4, 10));
        screen->Dt4->setDate(QDate(2026, 4, 10));
        screen->cmdSrchOk->click();
        QStringList weights;
        for (int r = 0; r < screen->gridSrc->rowCount(); ++r) {
            const QTableWidgetItem* item = screen->gridSrc->item(r, 5);
            weights << (item ? item->text() : QString());
        }
        EXPECT_EQ(weights, c.weights) << "one blank row below the last result";
    }

    // The box opened again shows the blank row alone.
    screen->cmdSrcClose->click();
    screen->CmdSearch->click();
    ASSERT_EQ(screen->gridSrc->rowCount(), 1);
    EXPECT_EQ(screen->gridSrc->item(0, 0), nullptr);
}

// "Party :" ticked with its box empty is the party search for a ledger
// named by nothing: no challan is found, alone or with the dates, and the
// rows shown before stay.
TEST_F(ChallanScreen, APartySearchWithAnEmptyPartyFindsNothing)
{
    saveChallanOfALinePerBox();
    if (HasFatalFailure()) {
        return;
    }
    screen->CmdSearch->click();
    screen->Dt3->setDate(QDate(2026, 4, 10));
    screen->Dt4->setDate(QDate(2026, 4, 10));
    screen->cmdSrchOk->click();
    ASSERT_EQ(screen->gridSrc->rowCount(), 3) << "the date search: two lines and the blank row";
    for (const bool dates : {false, true}) {
        SCOPED_TRACE(dates ? "party and dates" : "party");
        screen->chParty->setChecked(true);
        screen->atxtSrcParty->setText(QString());
        screen->chDt->setChecked(dates);
        dialogs.asked.clear();
        screen->cmdSrchOk->click();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Record not Found "));
        EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
        EXPECT_EQ(screen->gridSrc->rowCount(), 3) << "the rows found before stay";
    }
}

using FreeLotList = mb::test::PackingTest;

TEST_F(FreeLotList, TheLotsWithBoxesOnNoChallanAreReadALotAtATime)
{
    const int boxes = 4000;
    test::insertManyBoxes(db, boxes);
    QStringList expected;
    for (const auto& r :
         data::rows(db, QStringLiteral("SELECT DISTINCT lot FROM TPacL WHERE chano = 0 ORDER BY lot"))) {
        expected << r[0].toString();
    }
    ASSERT_EQ(expected, QStringList({"M101", "M102", "M103"})) << "M104 is all on challans";
    QStringList got;
    const qint64 steps = test::statementSteps(db, [&] { got = lotsWithFreeBoxes(db); });
    EXPECT_EQ(got, expected);
    EXPECT_LT(steps, boxes / 4);
}
