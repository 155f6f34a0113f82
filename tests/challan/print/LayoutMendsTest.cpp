// What the layouts do where the older prints went wrong: invoices picked by
// series, no figure printed cut, amounts in words never cut, every box of a
// long challan listed, and the GST invoice of several lines.

#include "PrintFixture.h"

#include "challan/print/PrintRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::challan;

namespace {

class LayoutMends : public test::PrintFixture {
protected:
    // Reads the print bytes as Latin-1, so each byte maps to one character and the checks can
    // search for plain strings and control characters alike.
    QString text(const LayoutResult& r) { return QString::fromLatin1(r.bytes); }
};

} // namespace

// Invoice number 1 exists in series O, E and X, so a layout that ignored the series could print
// the wrong one. The O print must show the O date and nothing of 2004.
TEST_F(LayoutMends, ExciseAndExportInvoicesAreThoseOfTheSeries)
{
    // Invoice 1 stands in series O (2026), E (8 July 2004) and X.
    for (const Layout layout : {exciseInvoice, exportInvoice}) {
        const QString o = text(layout(db, QStringLiteral("O"), 1, options()));
        EXPECT_TRUE(o.contains(QStringLiteral("Date :10-04-2026")));
        EXPECT_FALSE(o.contains(QStringLiteral("2004")));
        // No invoice is stored under series Q, so the layout reports NotFound rather than
        // printing.
        EXPECT_EQ(layout(db, QStringLiteral("Q"), 1, options()).status, LayoutResult::Status::NotFound);
    }
    EXPECT_TRUE(text(exciseInvoice(db, QStringLiteral("E"), 1, options())).contains(QStringLiteral("Date :08-07-2004")));
}

TEST_F(LayoutMends, ALongNumberWidensItsLineInsteadOfBeingCut)
{
    // The invoice, its challan line and its boxes are renumbered together in all three tables, so
    // the layouts still find the boxes under the new number.
    data::exec(db, QStringLiteral("UPDATE TInvM SET invno = 1234567 WHERE sr = 'O' AND invno = 1"));
    data::exec(db, QStringLiteral("UPDATE TChalM SET invno = 1234567, chano = 1234567 WHERE sr = 'O' AND chano = 1"));
    data::exec(db, QStringLiteral("UPDATE TPacL SET chano = 1234567 WHERE chasr = 'O' AND chano = 1"));
    EXPECT_TRUE(text(gstInvoice(db, QStringLiteral("O"), 1234567, options())).contains(QStringLiteral("SLTO1234567")));
    EXPECT_TRUE(text(challanFormat1(db, QStringLiteral("O"), 1234567, options())).contains(QStringLiteral("SLT1234567")));
    // A box of more than 10 tonnes in the Z total of format 2 keeps all its digits.
    data::exec(db, QStringLiteral("UPDATE TPacL SET ntwt = 12345.5 WHERE boxno = 'A00000006'"));
    // The line weight is kept equal to its boxes: the raised box plus 140 kg for the seven other
    // M102 boxes of 20 kg net (21.5 gross less 1.5 tare). Without this, the weight check would
    // refuse the challan.
    data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 12345.5 + 140 WHERE sr = 'O' AND chano = 2"));
    const QString f2 = text(challanFormat2(db, QStringLiteral("O"), 2, options()));
    // The leading space shows each figure is printed whole: the line total 12485.500 and the box
    // itself 12345.500.
    EXPECT_TRUE(f2.contains(QStringLiteral(" 12485.500")));
    EXPECT_TRUE(f2.contains(QStringLiteral(" 12345.500 ")));
}

TEST_F(LayoutMends, AmountInWordsGoesOnToTheNextLine)
{
    // No series is named, so invoice 1 of O, E and X all get this bill amount.
    data::exec(db, QStringLiteral("UPDATE TInvM SET BillAmt = 98777777 WHERE invno = 1"));
    // Used only as the failure message below.
    const QString words = QStringLiteral(
        "NINE CRORE EIGHTY-SEVEN LACK SEVENTY-SEVEN THOUSAND SEVEN HUNDRED SEVENTY-SEVEN ONLY");
    const std::pair<Layout, const char*> cases[] = {{gstInvoice, "O"}, {exciseInvoice, "E"}, {exportInvoice, "X"}};
    for (const auto& [layout, series] : cases) {
        SCOPED_TRACE(series);
        QString t = text(layout(db, QString::fromLatin1(series), 1, options()));
        // The words, with the line breaks and indents taken out again.
        t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        // ESC followed by E or F is removed as well, so such a pair placed at a wrap does not
        // split the phrase.
        t.remove(QRegularExpression(QStringLiteral("[\\x1b][EF]")));
        EXPECT_TRUE(t.contains(QStringLiteral("NINE CRORE EIGHTY-SEVEN LACK SEVENTY-SEVEN THOUSAND")));
        EXPECT_TRUE(t.contains(QStringLiteral("SEVEN HUNDRED SEVENTY-SEVEN ONLY"))) << words.toStdString();
    }
}

// Challan 8 is saved with 75 boxes of one lot, so format 2 has to run onto a continuation page to
// list them all.
TEST_F(LayoutMends, FormatTwoListsEveryBoxOfALongChallanOnAContinuationPage)
{
    ChallanEntry e;
    e.type = QStringLiteral("TAX");
    e.series = QStringLiteral("O");
    e.number = 8;
    e.date = QDate(2026, 4, 10);
    e.party = QStringLiteral("SHAH TEXTILES");
    e.delivery = QStringLiteral("SHAH GODOWN");
    e.commodity = QStringLiteral("YARN");
    e.invoice.rates.rate = 100;
    e.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"),
                packMore(QStringLiteral("M101"), QStringLiteral("S"), 75, QStringLiteral("26.5"))}};
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    const QString t = text(challanFormat2(db, QStringLiteral("O"), 8, options()));
    for (const FreeBox& b : e.lines[0].boxes) {
        // Each box is looked for by the last six characters of its number.
        EXPECT_TRUE(t.contains(b.boxno.right(6))) << b.boxno.toStdString();
    }
    EXPECT_EQ(t.count(QChar(12)), 2) << "the continuation page and the end";
    EXPECT_TRUE(t.contains(QStringLiteral("Total Carton           75")));
}

TEST_F(LayoutMends, BoxWeightsAtAHalfKilogramAreComparedInGrams)
{
    // Challan O 9: seven boxes of lot M101.
    save(QStringLiteral("O"), 9, QDate(2026, 4, 11), QStringLiteral("TAX"),
         {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"),
           packMore(QStringLiteral("M101"), QStringLiteral("S"), 7, QStringLiteral("26.5"))}},
         [](ChallanEntry&) {});
    // Sets the boxes of challan `number`, in box-number order, to `boxes` and to zero for any
    // beyond them. It then sets the challan line's stored net weight to `line`.
    const auto weigh = [&](int number, const std::vector<double>& boxes, double line) {
        const auto numbers =
            data::rows(db, QStringLiteral("SELECT boxno FROM TPacL WHERE chasr = 'O' AND chano = ? ORDER BY boxno"),
                       {number});
        for (size_t i = 0; i < numbers.size(); ++i) {
            data::exec(db, QStringLiteral("UPDATE TPacL SET ntwt = ? WHERE boxno = ?"),
                       {i < boxes.size() ? boxes[i] : 0.0, numbers[i].at(0)});
        }
        data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = ? WHERE sr = 'O' AND chano = ?"), {line, number});
    };
    struct Case {
        const char* name;
        int number;
        std::vector<double> boxes;
        double line;
        bool printed;
    } cases[] = {
        // 118.500 kg, whose sum as doubles is 118.50000000000001 (119 against 118).
        {"five boxes of 118.500 kg", 1, {26.177, 26.802, 21.587, 24.049, 19.885}, 118.5, true},
        // 157.500 kg, whose sum as doubles is 157.49999999999997 (157 against 158).
        {"seven boxes of 157.500 kg", 9, {23.445, 20.477, 26.344, 20.266, 23.272, 20.694, 23.002}, 157.5, true},
        // A half kilogram apart is still a mismatch: 149.5 (150) against 149.4 (149).
        {"boxes of 149.500 kg on a line of 149.400", 1, {30, 30, 30, 30, 29.5}, 149.4, false},
    };
    // Every case is checked on all three challan formats, each of which compares the line weight
    // with its boxes.
    const std::pair<Layout, const char*> layouts[] = {
        {challanFormat1, "format 1"}, {challanFormat2, "format 2"}, {challanFormat3, "format 3"}};
    // Cases change the database and are not undone: the third case reweighs challan 1 after the
    // first case printed it.
    for (const Case& c : cases) {
        weigh(c.number, c.boxes, c.line);
        for (const auto& [layout, name] : layouts) {
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            const LayoutResult r = layout(db, QStringLiteral("O"), c.number, options());
            EXPECT_EQ(r.printed(), c.printed) << r.message.toStdString();
            if (!c.printed) {
                // A refused challan must carry the weight-mismatch message, not some other
                // failure.
                EXPECT_EQ(r.message, weightMismatchMessage());
            }
        }
    }
}

// The printed rate grows from 4.00% to 100.00%, and each case checks that the amount still ends at
// column 96.
TEST_F(LayoutMends, TheExciseSaleTaxAmountEndsInTheLastColumnWhateverTheRate)
{
    // The amount is fixed, so only the rate text varies between cases.
    data::exec(db, QStringLiteral("UPDATE TInvM SET SalAmt = 1234.56 WHERE sr = 'E' AND invno = 1"));
    const struct {
        double rate;
        const char* text;
    } cases[] = {{4, " Sale Tax4.00%    "}, {12.5, " Sale Tax12.50%   "}, {12.36, " Sale Tax12.36%   "},
                 {100, " Sale Tax100.00%  "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        data::exec(db, QStringLiteral("UPDATE TInvM SET SalPer = ? WHERE sr = 'E' AND invno = 1"), {c.rate});
        const QStringList lines =
            text(exciseInvoice(db, QStringLiteral("E"), 1, options())).split(QStringLiteral("\r\n"));
        const QStringList f5 = lines.filter(QStringLiteral(" Sale Tax"));
        // Exactly one line may hold the sale tax text, or the checks below would test the wrong
        // line.
        ASSERT_EQ(f5.size(), 1);
        EXPECT_EQ(f5.first().size(), 96);
        EXPECT_TRUE(f5.first().endsWith(QString::fromLatin1(c.text) + QStringLiteral("       1234.56")))
            << f5.first().toStdString();
        // The total value above it ends in the same column.
        const int f4 = int(lines.indexOf(f5.first())) - 1;
        // The line above is found by its position in the split lines, so this relies on the total
        // value printing directly above with no line between.
        EXPECT_EQ(lines.at(f4).size(), 96);
    }
}
