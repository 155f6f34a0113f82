#include "RegistersData.h"

#include "common/ReportFile.h"
#include "reports/registers/PurchaseReports.h"

#include <QFileInfo>

namespace mb::test {
namespace {

using reports::registers::PurchaseReport;
using reports::registers::PurchaseSelection;
using reports::registers::purchaseReportText;
using reports::registers::writePurchaseReport;

class PurchaseReportsTest : public RegistersData {
protected:
    PurchaseSelection selection(PurchaseReport report) const
    {
        PurchaseSelection s;
        s.from = from;
        s.to = to;
        s.report = report;
        return s;
    }
    QString text(const PurchaseSelection& s) const { return purchaseReportText(db, s, company); }
    QStringList lines(const PurchaseSelection& s) const { return text(s).split(QStringLiteral("\r\n")); }
};

TEST_F(PurchaseReportsTest, ReportsMatchTheirLayouts)
{
    const struct {
        const char* golden;
        PurchaseReport report;
    } cases[] = {
        {"partywise.prn", PurchaseReport::Partywise},
        {"denier-summary-rate.prn", PurchaseReport::DenierSummaryWithRate},
        {"merge.prn", PurchaseReport::Merge},
        {"boxwise.prn", PurchaseReport::BoxWise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        QString path;
        ASSERT_TRUE(writePurchaseReport(db, selection(c.report), company, &path).ok());
        expectMatchesGolden(readReportBytes(path), QStringLiteral("reports/registers/golden/") + c.golden);
    }
}

TEST_F(PurchaseReportsTest, AnEmptyPeriodGivesEachReportsOwnMessageAndNoFile)
{
    const struct {
        PurchaseReport report;
        const char* message;
        Outcome::Look look;
    } cases[] = {
        {PurchaseReport::Denier, "Recors Not Found", Outcome::Look::Critical},
        {PurchaseReport::Merge, "Record not found ", Outcome::Look::Critical},
        {PurchaseReport::Grade, "Record Not Found", Outcome::Look::Critical},
        {PurchaseReport::DateAndMerge, " Record Not Found", Outcome::Look::Information},
        {PurchaseReport::Date, " Record Not Found", Outcome::Look::Information},
        {PurchaseReport::Month, "Record Not Found", Outcome::Look::Information},
        {PurchaseReport::BoxWise, "Record Not Found", Outcome::Look::Information},
        {PurchaseReport::Partywise, " Record Not Found ", Outcome::Look::Critical},
        {PurchaseReport::DenierSummary, " Record Not Found ", Outcome::Look::Critical},
        {PurchaseReport::DenierSummaryWithRate, " Record Not Found ", Outcome::Look::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PurchaseSelection s = selection(c.report);
        s.from = to; // later than the last day: nothing lies between
        s.to = from;
        QString path;
        const Outcome o = writePurchaseReport(db, s, company, &path);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_EQ(o.look, c.look);
        EXPECT_TRUE(path.isEmpty());
    }
}

// A line with each text starting at its position (counted from 0 after
// `start`'s characters).
QString placed(const QList<std::pair<int, QString>>& texts, const QString& start = {})
{
    QString line = start;
    for (const auto& [column, text] : texts) {
        line = line.leftJustified(column, QLatin1Char(' ')) + text;
    }
    return line;
}

const QString BoldOn = QStringLiteral("\x1b" "E");
const QString BoldOff = QStringLiteral("\x1b" "F");

TEST_F(PurchaseReportsTest, SummariesGroupAndFilterTheBoxesOfThePeriod)
{
    PurchaseSelection denier = selection(PurchaseReport::Denier);
    QStringList l = lines(denier);
    // 120 before 80 (text order); box 701 of June is left out. The box count
    // is left-aligned, spools and weight right-aligned.
    EXPECT_EQ(l[7], placed({{5, "120"}, {20, "2"}, {49, "7"}, {69, "35.625"}}));
    EXPECT_EQ(l[8], placed({{5, "80"}, {20, "4"}, {48, "21"}, {68, "104.500"}}));
    denier.perBox = true;
    denier.denier = QStringLiteral("120");
    l = lines(denier);
    EXPECT_EQ(l[7], placed({{5, "120"}, {20, "504"}, {49, "2"}, {69, "10.125"}}));
    EXPECT_EQ(l[8], placed({{5, "120"}, {20, "601"}, {49, "5"}, {69, "25.500"}}));
    // The totals stand two characters right of the figures, counting the
    // bold code.
    EXPECT_EQ(l[10], placed({{31, "2"}, {51, "7"}, {71, "35.625"}}, QStringLiteral("     ") + BoldOn + "TOTAL ") +
                         BoldOff);

    const QStringList months = lines(selection(PurchaseReport::Month));
    EXPECT_EQ(months[3], BoldOn + "Month Wise Row Material Purchse Report  " + BoldOff);
    EXPECT_EQ(months[7], placed({{5, "April"}, {15, "2026"}, {36, "5"}, {53, "26"}, {68, "130.000"}}));
    EXPECT_EQ(months[8], placed({{5, "May"}, {15, "2026"}, {36, "1"}, {54, "2"}, {69, "10.125"}}));

    const QStringList dates = lines(selection(PurchaseReport::DateAndMerge));
    EXPECT_EQ(dates[7], placed({{5, "05/04/2026"}, {18, "M1"}, {39, "3"}, {53, "16"}, {69, "80.000"}}));
    EXPECT_EQ(dates[8], placed({{5, "10/04/2026"}, {18, "M1"}, {39, "1"}, {54, "5"}, {69, "24.500"}}));
    EXPECT_EQ(dates[9], placed({{5, "10/04/2026"}, {18, "M2"}, {39, "1"}, {54, "5"}, {69, "25.500"}}));

    PurchaseSelection party = selection(PurchaseReport::Partywise);
    party.party = QStringLiteral("ravi traders"); // names compare without regard to case
    EXPECT_EQ(lines(party).filter(QStringLiteral("MUMBAI")).size(), 0);
    EXPECT_EQ(lines(party).filter(QStringLiteral("RAVI")).size(), 2);
    party.party = QStringLiteral("O'BRIEN & SONS"); // a quote is a value like any other
    EXPECT_EQ(writePurchaseReport(db, party, company, nullptr).message, QStringLiteral(" Record Not Found "));
}

// An older build stored some bill boxes' merge, denier and grade with a
// blank, a tab or a line end at an end ("M1 " beside "M1"): every purchase
// report, chosen by them or not, is the one of the same boxes as they
// print, and the lists of packed deniers, merges and grades offer each once.
TEST_F(PurchaseReportsTest, AMergeDenierOrGradeWithOuterBlanksIsOneAsItPrints)
{
    struct Case {
        const char* name;
        PurchaseReport report;
        std::function<void(PurchaseSelection&)> choose;
    };
    const Case cases[] = {
        {"by denier", PurchaseReport::Denier, {}},
        {"boxes of a denier", PurchaseReport::Denier,
         [](PurchaseSelection& s) {
             s.perBox = true;
             s.denier = QStringLiteral("80");
         }},
        {"by merge", PurchaseReport::Merge, {}},
        {"a merge and grade", PurchaseReport::Merge,
         [](PurchaseSelection& s) {
             s.merge = QStringLiteral("m1");
             s.mergeGrade = QStringLiteral(" A");
         }},
        {"by grade", PurchaseReport::Grade, {}},
        {"a grade", PurchaseReport::Grade, [](PurchaseSelection& s) { s.grade = QStringLiteral("A"); }},
        {"denier summary", PurchaseReport::DenierSummary, {}},
        {"denier summary with rate", PurchaseReport::DenierSummaryWithRate, {}},
        {"by date and merge", PurchaseReport::DateAndMerge, {}},
    };
    const auto textOf = [this](const Case& c) {
        PurchaseSelection s = selection(c.report);
        if (c.choose) {
            c.choose(s);
        }
        return text(s);
    };
    QStringList asPrinted;
    for (const Case& c : cases) {
        asPrinted << textOf(c);
        EXPECT_FALSE(asPrinted.last().isEmpty()) << c.name;
    }
    run("UPDATE TpurlPoy SET l_m = l_m || ' ', deneiar = ' ' || deneiar, grade = grade || char(9) "
        "WHERE boxno IN (502, 602)");
    run("UPDATE TpurlPoy SET l_m = char(10) || l_m, grade = ' ' || grade WHERE boxno = 601");
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(textOf(cases[i]), asPrinted[i]);
    }

    run("INSERT INTO TPacL (boxno, lot, denno, grade) VALUES ('A1', 'M1', '80', 'A'), ('A2', 'M1 ', ' 80', 'A\t'), "
        "('A3', ' M1', '80 ', ' A'), ('A4', 'M2', '120', 'B')");
    using namespace reports::registers;
    EXPECT_EQ(packedDeniers(db), (QStringList{QStringLiteral("120"), QStringLiteral("80")}));
    EXPECT_EQ(packedMerges(db), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(packedGrades(db), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// An older build stored a party twice more, with a blank at an end (one in
// other letters), and a bill under one of those: the party list offers it
// once, as it prints, and the report of the party taken lists that bill.
TEST_F(PurchaseReportsTest, APartyWithOuterBlanksIsOfferedOnceAndListsItsTwinsBills)
{
    run("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (104, 'RAVI TRADERS '), (105, ' ravi traders')");
    run("UPDATE TpurmEx SET ledcd = 104 WHERE entno = 3");
    const QStringList offered = reports::registers::ledgerNames(db);
    EXPECT_EQ(offered.filter(QStringLiteral("RAVI"), Qt::CaseInsensitive), QStringList{QStringLiteral("RAVI TRADERS")});
    PurchaseSelection s = selection(PurchaseReport::Partywise);
    s.party = QStringLiteral("RAVI TRADERS");
    const QString report = text(s);
    EXPECT_TRUE(report.contains(QStringLiteral("R-11")));
    EXPECT_TRUE(report.contains(QStringLiteral("R-12"))) << "the bill of the twin stored with a blank";
    EXPECT_FALSE(report.contains(QStringLiteral("MP-7")));
}

// Bills of three decimals: each rounded once to whole paise, halves away
// from zero on its decimal figure (18073.475 to 18073.48, 100.005 to
// 100.01, where their binary values times 100 lie just below the half);
// its lines share those paise and the grand total is the sum of the bills
// as rounded.
TEST_F(PurchaseReportsTest, TheRateReportTotalIsTheSumOfTheBillsRoundedToPaise)
{
    run("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (104, 'HALF PAISA MILLS')");
    run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, toamt, ntamt, type) "
        "VALUES (7, 'H-1', '2026-04-07', 104, 18000, 18073.475, '1'), (8, 'H-2', '2026-04-08', 104, 100, 100.005, '1')");
    run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) VALUES "
        "(7, 801, 'M1', '80', 'A', 30, 6), (7, 802, 'M1', '80', 'B', 10, 2), (8, 803, 'M1', '80', 'A', 5, 1)");
    PurchaseSelection s = selection(PurchaseReport::DenierSummaryWithRate);
    s.party = QStringLiteral("HALF PAISA MILLS");
    const QStringList l = lines(s);
    QStringList amounts;
    for (const QString& bill : {QStringLiteral("H-1"), QStringLiteral("H-2")}) {
        for (const QString& line : l.filter(bill)) {
            amounts << line.mid(83).trimmed();
        }
    }
    EXPECT_EQ(amounts, (QStringList{"13555.11", "4518.37", "100.01"}));
    const QStringList grand = l.filter(QStringLiteral("Grand TOTAL"));
    ASSERT_EQ(grand.size(), 1);
    EXPECT_TRUE(grand[0].contains(QStringLiteral("     18173.49"))) << grand[0].toStdString();
}

TEST_F(PurchaseReportsTest, RateOfABillWithoutWeightIsADash)
{
    run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, toamt, ntamt) VALUES (5, 'Z-1', '2026-04-07', 102, "
        "'', 700, 700)");
    run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) VALUES (5, 900, 'M9', '90', 'A', 0, 1)");
    const QStringList l = lines(selection(PurchaseReport::DenierSummaryWithRate));
    const QStringList zero = l.filter(QStringLiteral("Z-1"));
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero[0].mid(76), QStringLiteral("     -") + QStringLiteral(" ") + QStringLiteral("       700.00"));
}

// 54 detail lines fill a page: its footer and the next page's header come
// before the closing lines, which stand alone on page 2; one more line
// moves to page 2.
TEST_F(PurchaseReportsTest, APageHoldsFiftyFourDetailLines)
{
    for (int extra : {54 - 6, 55 - 6}) {
        SCOPED_TRACE(extra);
        run("DELETE FROM TpurlPoy WHERE entno = 6");
        run("DELETE FROM TpurmEx WHERE entno = 6");
        run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, toamt, ntamt) VALUES (6, 'B-1', '2026-04-08', 103, 0, 0)");
        for (int i = 0; i < extra; ++i) {
            run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) VALUES (6, ?, 'M3', '100', 'A', 1, 1)",
                {10000 + i});
        }
        // The denier summary per box: one line per box of the period (six
        // of the fixture's and the added ones).
        PurchaseSelection s = selection(PurchaseReport::Denier);
        s.perBox = true;
        const QStringList l = lines(s);
        const QString footer = QString(65, QLatin1Char('-')) + QStringLiteral(" Page: 1 \f");
        ASSERT_EQ(l[7 + 54], footer);
        EXPECT_EQ(l[7 + 54 + 1], QString(50, QLatin1Char(' ')));
        const int detailsOnPage2 = extra + 6 - 54;
        EXPECT_EQ(l[7 + 54 + 1 + 7 + detailsOnPage2], QString(80, QLatin1Char('-')));
        EXPECT_EQ(l[l.size() - 2], QStringLiteral("Report Over--- Page No : 2\f"));
    }
}

} // namespace
} // namespace mb::test
