// The dispatch reports on one small company: invoices of several challan
// lines, two transports and one without, a late-evening invoice on the
// to-date and one of the day before the period; each layout checked byte
// for byte against its golden file.

#include "DispatchData.h"

#include "reports/dispatch/InvoiceShares.h"

using namespace mb;
using namespace mb::dispatch;

namespace {

// Each test starts from the same company: three parties and four invoices with their lines and
// boxes, one of them dated before April.
class DispatchReportsTest : public test::DispatchTest {
protected:
    void SetUp() override
    {
        // The profile's fields are separated by form feeds and end with two empty ones.
        party(101, QStringLiteral("SHAH TEXTILES"),
              QStringLiteral("RAJU\fPLOT 4 GIDC\fPHASE 2\fSURAT\f0261 2345\f98250 12345\f\f"));
        party(102, QStringLiteral("MEHTA FABRICS"));
        party(103, QStringLiteral("PATEL BROKERS"));

        // O 9: one line, by VRL.
        line({QStringLiteral("O"), 9, 1, QStringLiteral("2026-04-02"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 2, 48, 50, QStringLiteral("VRL LOGISTICS"), 48, 200,
              QStringLiteral("PO 51")});
        // Bill 10650 is the assessable 10000 plus 150 plus sale tax 500.
        invoice({QStringLiteral("O"), 9, QStringLiteral("2026-04-02"), 101, 2, 50, 10000, 0, 0, 0, 0, 150, 0, 500,
                 10650, 5, 103});
        // O 10: two lines, by GATI, saved at half past ten.
        line({QStringLiteral("O"), 10, 1, QStringLiteral("2026-04-03 10:30:00"), 102, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 25.5, QStringLiteral("GATI"), 0, 200, {}});
        line({QStringLiteral("O"), 10, 2, QStringLiteral("2026-04-03 10:30:00"), 102, QStringLiteral("M2"),
              QStringLiteral("150/48"), QStringLiteral("B"), 2, 48, 60.25, QStringLiteral("GATI"), 0, 200, {}});
        // Bill 18350.50 is 17150 + 257.25 + 85.75 + 857.50, and its net 85.75 kg is the two lines'
        // 25.5 + 60.25.
        invoice({QStringLiteral("O"), 10, QStringLiteral("2026-04-03 10:30:00"), 102, 3, 85.75, 17150, 0, 0, 0, 0,
                 257.25, 85.75, 857.5, 18350.5, 5, 0});
        // T 7: late in the evening of the to-date, no transport.
        line({QStringLiteral("T"), 7, 1, QStringLiteral("2026-04-30 23:15:00"), 101, QStringLiteral("M2"),
              QStringLiteral("150/48"), QStringLiteral("A"), 1, 24, 30, QVariant(), 24, 200, {}});
        invoice({QStringLiteral("T"), 7, QStringLiteral("2026-04-30 23:15:00"), 101, 1, 30, 6000, 600, 0, 12, 18, 0, 0,
                 300, 6300, 5, 0});
        // O 8: the day before the period.
        line({QStringLiteral("O"), 8, 1, QStringLiteral("2026-03-31 18:00:00"), 102, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 25, QStringLiteral("GATI"), 0, 200, {}});
        // Dated 18:00 on 31 March, so the April selection must leave out this invoice, its line
        // and its box.
        invoice({QStringLiteral("O"), 8, QStringLiteral("2026-03-31 18:00:00"), 102, 1, 25, 5000, 0, 0, 0, 0, 75, 0,
                 250, 5325, 5, 0});

        // The boxes of those challans, and one that went back to stock.
        box(QStringLiteral("A00000001"), 25, 9, QStringLiteral("2026-04-02"));
        // With A00000001, the two 25 kg boxes make challan 9's 50 kg.
        box(QStringLiteral("A00000002"), 25, 9, QStringLiteral("2026-04-02"));
        box(QStringLiteral("A00000003"), 25.5, 10, QStringLiteral("2026-04-03 10:30:00"));
        box(QStringLiteral("B00000001"), 30.1, 10, QStringLiteral("2026-04-03 10:30:00"), QStringLiteral("M2"),
            QStringLiteral("B"), QStringLiteral("150/48"));
        // B00000001 and this box make 30.1 + 30.15 = 60.25 kg, the net of challan 10's second
        // line.
        box(QStringLiteral("B00000002"), 30.15, 10, QStringLiteral("2026-04-03 10:30:00"), QStringLiteral("M2"),
            QStringLiteral("B"), QStringLiteral("150/48"));
        box(QStringLiteral("B00000003"), 30, 7, QStringLiteral("2026-04-30 23:15:00"), QStringLiteral("M2"),
            QStringLiteral("A"), QStringLiteral("150/48"));
        // Challan 0 and an empty date store this box with a null date and t 'F'.
        box(QStringLiteral("A00000004"), 24, 0, {});
        box(QStringLiteral("A00000005"), 25, 8, QStringLiteral("2026-03-31 18:00:00"));
    }
};

} // namespace

TEST_F(DispatchReportsTest, EachReportMatchesItsLayout)
{
    struct Case {
        const char* golden;
        DispatchReport report;
        std::function<void(DispatchSelection&)> choose;
    };
    // Every listed report runs over April against its golden file. Only Merge runs twice, the
    // second time as a box list through lotBoxes.
    const Case cases[] = {
        {"party-invoices.prn", DispatchReport::PartyInvoices, {}},
        {"transport.prn", DispatchReport::Transport, {}},
        {"boxes.prn", DispatchReport::Boxes, {}},
        {"octroi.prn", DispatchReport::Octroi, {}},
        {"denier.prn", DispatchReport::Denier, {}},
        {"date.prn", DispatchReport::Date, {}},
        {"denier-sale.prn", DispatchReport::DenierSale, {}},
        {"excise.prn", DispatchReport::Excise, {}},
        {"merge.prn", DispatchReport::Merge, {}},
        {"merge-boxes.prn", DispatchReport::Merge, [](DispatchSelection& s) { s.lotBoxes = true; }},
        {"grade.prn", DispatchReport::Grade, {}},
        {"challan-summary.prn", DispatchReport::ChallanSummary, {}},
        {"challan-detail.prn", DispatchReport::ChallanDetail, {}},
        {"register.prn", DispatchReport::InvoiceRegister, {}},
        {"daily.prn", DispatchReport::Daily, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each case gets a fresh April selection, so one case's choose cannot carry into the next.
        DispatchSelection s = april();
        if (c.choose) {
            c.choose(s);
        }
        Outcome refusal;
        test::expectMatchesGolden(report(c.report, s, &refusal),
                                  QStringLiteral("reports/dispatch/golden/") + QLatin1String(c.golden));
        // A report that matches its golden file must also leave the Outcome ok; otherwise its
        // message is printed.
        EXPECT_TRUE(refusal.ok()) << refusal.message.toStdString();
    }
}

TEST_F(DispatchReportsTest, EmptySelectionsGiveEachReportsMessage)
{
    // No rows fall in May 2026, so every report must refuse.
    DispatchSelection none;
    none.from = QDate(2026, 5, 1);
    none.to = QDate(2026, 5, 31);
    struct Case {
        DispatchReport report;
        const char* message;
        Outcome::Look look;
    };
    // Each report's message and look are compared exactly, spacing and spelling included, because
    // they differ from one report to another.
    const Case cases[] = {
        {DispatchReport::PartyInvoices, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Transport, " Record Not Found ", Outcome::Look::Critical},
        {DispatchReport::Excise, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Denier, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Merge, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Grade, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Date, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::Boxes, "Record not found ", Outcome::Look::Critical},
        {DispatchReport::ChallanSummary, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::ChallanDetail, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::BoxToBox, "Record Not Found", Outcome::Look::Information},
        {DispatchReport::InvoiceRegister, "Record not Found !....", Outcome::Look::Information},
        {DispatchReport::Octroi, "Record cannot fouund", Outcome::Look::Plain},
        {DispatchReport::Daily, "Record not found ", Outcome::Look::Critical},
        {DispatchReport::DenierSale, "Record Not Found ", Outcome::Look::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QString path;
        // writeDispatchReport is given a path to fill, and a refusal must leave it empty.
        const Outcome o = writeDispatchReport(db, c.report, none, head, &path);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_EQ(o.look, c.look);
        EXPECT_TRUE(path.isEmpty());
    }
    // A from-date after the to-date finds nothing either.
    DispatchSelection backwards = april();
    std::swap(backwards.from, backwards.to);
    // No path pointer is passed here at all.
    EXPECT_FALSE(writeDispatchReport(db, DispatchReport::PartyInvoices, backwards, head, nullptr).ok());
}

TEST_F(DispatchReportsTest, AnInvoiceCountsOnceHoweverManyLinesItHas)
{
    // The denier-wise sale summary: the bills of the period's invoices
    // (10650 + 18350.50 + 6300) and their boxes (2 + 3 + 1), not the
    // invoice of two lines twice.
    const QString summary = QString::fromLatin1(report(DispatchReport::DenierSale, april()));
    EXPECT_TRUE(summary.contains(QStringLiteral("35300.50"))) << summary.toStdString();
    const QString octroi = QString::fromLatin1(report(DispatchReport::Octroi, april()));
    // Bill total 10000 + 17235.75 = 27235.75.
    EXPECT_TRUE(octroi.contains(QStringLiteral("     27236"))) << octroi.toStdString();

    // The register's net amounts of invoice O 10's two lines add up to its
    // bill: 18350.50 spread as 5457.00 and 12893.50 by 25.5 and 60.25 kg.
    const QString reg = QString::fromLatin1(report(DispatchReport::InvoiceRegister, april()));
    // 18350.50 over 85.75 kg is 214 a kg, so the two lines get 25.5 × 214 = 5457.00 and 60.25 ×
    // 214 = 12893.50.
    EXPECT_TRUE(reg.contains(QStringLiteral("5457.00"))) << reg.toStdString();
    EXPECT_TRUE(reg.contains(QStringLiteral("12893.50")));
    // The register's total of the period's three bills equals the sale summary's 35300.50.
    EXPECT_TRUE(reg.contains(QStringLiteral("35300.50")));
}

TEST_F(DispatchReportsTest, DailyReportSpreadsTheInvoiceAndShowsADashForNoWeight)
{
    // The first report is taken before the update. Only the T series line's weight is then set to
    // zero.
    DispatchSelection s = april();
    const QString daily = QString::fromLatin1(report(DispatchReport::Daily, s));
    data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 0 WHERE sr = 'T'"));
    const QString noWeight = QString::fromLatin1(report(DispatchReport::Daily, s));
    const QStringList lines = noWeight.split(QStringLiteral("\r\n"));
    // Looks for the 150/48 row that carries the stated figure 6612. If it is missing, the whole
    // report is printed.
    const auto it = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("                 150/48")) && l.contains(QStringLiteral("6612"));
    });
    ASSERT_NE(it, lines.end()) << noWeight.toStdString();
    // The ten characters from offset 60 hold the right-aligned weight, which prints as a dash when
    // it is zero.
    EXPECT_EQ(it->mid(60, 10), QStringLiteral("         -"));
}

TEST_F(DispatchReportsTest, TransportGroupsAreKeyedByName)
{
    // The same carrier typed in two letter cases is one group.
    data::exec(db, QStringLiteral("UPDATE TChalM SET TrasNm = 'gati' WHERE sr = 'O' AND chano = 10 AND chkchl = 1"));
    data::exec(db, QStringLiteral("UPDATE TChalM SET TrasNm = 'Gati' WHERE sr = 'T'"));
    const QString text = QString::fromLatin1(report(DispatchReport::Transport, april()));
    // Two group headers are expected: one for the carrier in any letter case and one for VRL
    // LOGISTICS.
    EXPECT_EQ(text.count(QStringLiteral("Transport : ")), 2) << text.toStdString();
    // The group must print with the lower-case spelling, followed by 4.000 in its total column.
    EXPECT_TRUE(text.contains(QStringLiteral("     gati") + QString(41, QLatin1Char(' ')) + QStringLiteral("       4.000")))
        << text.toStdString();
}

// An older challan's transport stored with a blank, a tab or a line end
// at an end is grouped and chosen as it prints: the report is the one of
// the same challans with the transport as it prints.
TEST_F(DispatchReportsTest, ATransportWithOuterBlanksIsGroupedAndChosenAsItPrints)
{
    const auto name = [this](const QString& sr, const QString& transport) {
        data::exec(db, QStringLiteral("UPDATE TChalM SET TrasNm = ? WHERE sr = ? AND chkchl = 1"), {transport, sr});
    };
    name(QStringLiteral("T"), QStringLiteral("GATI"));
    DispatchSelection gati = april();
    gati.transport = QStringLiteral("GATI");
    // Both reports are taken while every GATI line is spelled plainly. They are the bytes the
    // padded spellings must reproduce.
    const QByteArray all = report(DispatchReport::Transport, april());
    const QByteArray chosen = report(DispatchReport::Transport, gati);
    ASSERT_EQ(QString::fromLatin1(chosen).count(QStringLiteral("Transport : ")), 1);

    name(QStringLiteral("T"), QStringLiteral(" GATI"));
    // Both lines of O 10 get a tab, a carriage return and a line feed after the name.
    data::exec(db, QStringLiteral("UPDATE TChalM SET TrasNm = 'GATI\t\r\n' WHERE sr = 'O' AND chano = 10"));
    EXPECT_EQ(report(DispatchReport::Transport, april()), all);
    // Typed choices with trailing blanks, leading blanks, tabs or lower case must pick the same
    // group as 'GATI'.
    for (const char* typed : {"GATI", "GATI ", " gati\t"}) {
        SCOPED_TRACE(typed);
        gati.transport = QString::fromLatin1(typed);
        EXPECT_EQ(report(DispatchReport::Transport, gati), chosen);
    }
    // The transport list offers each name once, trimmed, whatever spellings are stored.
    EXPECT_EQ(lookupValues(db, LookupList::Transports),
              (QStringList{QStringLiteral("GATI"), QStringLiteral("VRL LOGISTICS")}));
}

// An older build stored some challan lines' and boxes' denier, merge and
// grade with a blank, a tab or a line end at an end ("M1 " beside "M1"):
// every report that chooses, groups or prints them, and every list that
// offers them, is the one of the same data as it prints.
TEST_F(DispatchReportsTest, ADenierMergeOrGradeWithOuterBlanksIsOneAsItPrints)
{
    struct Case {
        const char* name;
        DispatchReport report;
        std::function<void(DispatchSelection&)> choose;
    };
    const Case cases[] = {
        {"denier summary", DispatchReport::Denier, {}},
        {"denier chosen", DispatchReport::Denier, [](DispatchSelection& s) { s.denier = QStringLiteral("80/34"); }},
        {"merge summary", DispatchReport::Merge, {}},
        {"merge and grade chosen", DispatchReport::Merge,
         [](DispatchSelection& s) {
             s.lot = QStringLiteral("M1");
             // The trailing blank in the typed grade must not change what is chosen.
             s.lotGrade = QStringLiteral("A ");
         }},
        {"merge box list", DispatchReport::Merge, [](DispatchSelection& s) { s.lotBoxes = true; }},
        {"merge box list chosen", DispatchReport::Merge,
         [](DispatchSelection& s) {
             s.lotBoxes = true;
             // The lower-case merge must choose what 'M1' does.
             s.lot = QStringLiteral("m1");
         }},
        {"grade summary", DispatchReport::Grade, {}},
        {"grade chosen", DispatchReport::Grade, [](DispatchSelection& s) { s.grade = QStringLiteral("A"); }},
        {"daily report", DispatchReport::Daily, {}},
        {"daily report of a denier", DispatchReport::Daily,
         [](DispatchSelection& s) { s.dailyDenier = QStringLiteral("80/34"); }},
        {"denier-wise sale", DispatchReport::DenierSale, {}},
        {"invoice register", DispatchReport::InvoiceRegister, {}},
        {"box list", DispatchReport::Boxes, {}},
    };
    const LookupList lists[] = {LookupList::Deniers, LookupList::Grades, LookupList::Merges};
    // Every run starts from April, so one case's choices do not reach another.
    const auto run = [this](const Case& c) {
        DispatchSelection s = april();
        if (c.choose) {
            c.choose(s);
        }
        return report(c.report, s);
    };
    // The output before any padding, kept in the same order as cases.
    QList<QByteArray> asPrinted;
    for (const Case& c : cases) {
        asPrinted << run(c);
        // An empty report would make the later byte comparison pass without testing anything.
        EXPECT_FALSE(asPrinted.last().isEmpty()) << c.name;
    }
    QList<QStringList> offered;
    for (const LookupList l : lists) {
        offered << lookupValues(db, l);
    }

    data::exec(db, QStringLiteral("UPDATE TChalM SET lot = lot || ' ', den = ' ' || den, grade = grade || char(9) "
                                  "WHERE sr = 'O' AND chano = 10 AND chkchl = 1"));
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = lot || ' ', grade = ' ' || grade, denno = denno || char(10) "
                                  "WHERE boxno IN ('A00000002', 'B00000001')"));
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(run(cases[i]), asPrinted[i]);
    }
    for (qsizetype i = 0; i < std::ssize(lists); ++i) {
        SCOPED_TRACE(int(i));
        EXPECT_EQ(lookupValues(db, lists[i]), offered[i]);
    }
}

TEST(DispatchRunOrder, ShowWritesTheTickedReportsInTheScreensOrder)
{
    struct Case {
        const char* name;
        DispatchTicks ticks;
        bool detail;
        QList<DispatchReport> run;
    };
    // Every tick is on except octroi and daily.
    DispatchTicks all;
    all.partyInvoices = all.challanParty = all.denier = all.merge = all.grade = all.boxes = all.date = all.boxToBox =
        all.excise = all.transport = all.denierSale = all.invoiceRegister = true;
    DispatchTicks octroi = all;
    // Octroi ticked together with daily.
    octroi.octroi = octroi.daily = true;
    DispatchTicks daily = all;
    daily.daily = true;
    // In each non-empty case, Transport and InvoiceRegister come first. The octroi tick cuts the
    // run to those two and Octroi, even with daily ticked. The detail flag swaps ChallanSummary
    // for ChallanDetail.
    const Case cases[] = {
        {"nothing", {}, false, {}},
        {"all of step 8",
         all,
         false,
         {DispatchReport::Transport, DispatchReport::InvoiceRegister, DispatchReport::DenierSale,
          DispatchReport::PartyInvoices, DispatchReport::Denier, DispatchReport::Merge, DispatchReport::Grade,
          DispatchReport::Date, DispatchReport::Boxes, DispatchReport::ChallanSummary, DispatchReport::BoxToBox,
          DispatchReport::Excise}},
        {"challan detail", all, true,
         {DispatchReport::Transport, DispatchReport::InvoiceRegister, DispatchReport::DenierSale,
          DispatchReport::PartyInvoices, DispatchReport::Denier, DispatchReport::Merge, DispatchReport::Grade,
          DispatchReport::Date, DispatchReport::Boxes, DispatchReport::ChallanDetail, DispatchReport::BoxToBox,
          DispatchReport::Excise}},
        {"octroi alone", octroi, false,
         {DispatchReport::Transport, DispatchReport::InvoiceRegister, DispatchReport::Octroi}},
        {"daily alone", daily, false,
         {DispatchReport::Transport, DispatchReport::InvoiceRegister, DispatchReport::Daily}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportsToRun(c.ticks, c.detail), c.run);
    }
}

TEST_F(DispatchReportsTest, TypedFiltersAreValuesNotStatementText)
{
    // A name with a quote and an ampersand, given invoice O 11, which has no challan line.
    party(104, QStringLiteral("D'SOUZA & SONS"));
    invoice({QStringLiteral("O"), 11, QStringLiteral("2026-04-04"), 104, 1, 20});
    DispatchSelection s = april();
    s.party = QStringLiteral("D'SOUZA & SONS");
    const QString text = QString::fromLatin1(report(DispatchReport::PartyInvoices, s));
    EXPECT_TRUE(text.contains(QStringLiteral("D'SOUZA & SONS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SHAH")));

    // Text shaped like a statement fragment is matched as a party name, finds none, and the report
    // refuses.
    s.party = QStringLiteral("x' OR '1'='1");
    Outcome refusal;
    EXPECT_TRUE(report(DispatchReport::PartyInvoices, s, &refusal).isEmpty());
    EXPECT_EQ(refusal.message, QStringLiteral("Record Not Found"));

    // A challan range that is not a number leaves the range out.
    s = april();
    s.challanFrom = QStringLiteral("9");
    // A non-numeric upper bound raises no error; the expected text holds challan 9's row and none
    // for challan 10.
    s.challanTo = QStringLiteral("9; DROP TABLE TInvM");
    const QString octroi = QString::fromLatin1(report(DispatchReport::Octroi, s));
    EXPECT_TRUE(octroi.contains(QStringLiteral("  1          9 80/34  A")));
    EXPECT_FALSE(octroi.contains(QStringLiteral("         10 ")));
}

TEST_F(DispatchReportsTest, TheExciseRegisterSwitchesCondensedPrintOffBeforeEachPageEnd)
{
    // Together with the period's three invoices, these 51 make the 54 counted on page 1: 52 for
    // MEHTA FABRICS and 2 for SHAH TEXTILES.
    for (int i = 0; i < 51; ++i) {
        invoice({QStringLiteral("P"), 200 + i, QStringLiteral("2026-04-06"), 102, 1, 20, 4000});
    }
    const QString text = QString::fromLatin1(report(DispatchReport::Excise, april()));
    // Splitting at form feeds gives page 1, page 2, and the line end that follows the last form
    // feed.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3); // and the line end after the last form feed
    // 54 invoices on page 1; then the condensed-off line and the page end,
    // whose line carries the form feed.
    EXPECT_EQ(pages[0].count(QStringLiteral("MEHTA FABRICS")) + pages[0].count(QStringLiteral("SHAH TEXTILES")), 54);
    // \x12 is the printer code that ends condensed print. It must come on its own line before the
    // dashed page footer.
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("\x12\r\n") + QString(53, QLatin1Char('-')) +
                                  QStringLiteral(" Page : 1      ")))
        << pages[0].right(200).toStdString();
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(pages[1].endsWith(QStringLiteral("\r\nReport Over--- Page No : 2")));
    EXPECT_EQ(pages[2], QStringLiteral("\r\n"));
}

TEST_F(DispatchReportsTest, TheOctroiStatementOfAChosenInvoiceMatchesItsLayout)
{
    // The statement for 3 April, built from invoice O 10 alone.
    test::expectMatchesGolden(octroiStatementBytes(db, QDate(2026, 4, 3), {{QStringLiteral("O"), 10}}, head),
                              QStringLiteral("reports/dispatch/golden/octroi-statement.prn"));
}
