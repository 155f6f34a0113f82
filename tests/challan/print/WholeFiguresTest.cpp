// Every figure of the challans and invoices printed whole and apart at the
// largest the challan save accepts, the invoices' item and charge lines
// within their form's 96 columns.
// Each printed line's figures are checked against the challan's rows.

#include "PrintFixture.h"

#include "common/Globals.h"
#include "common/PrinterControlStrings.h"
#include "common/Runtime.h"
#include "support/Figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace mb;
using namespace mb::challan;

namespace {

class WholeFigures : public test::PrintFixture {
protected:
    // Saves challan R `number` of one line of lot M101 at `rate`, without
    // tax: a box of each pair of spools and net kg (a tare of 1.5 kg, no
    // tube). The box numbers go on from 900.
    Outcome saveBoxes(int number, const std::vector<std::pair<QString, QString>>& boxes, double rate,
                      const std::function<void(InvoiceRates&)>& taxes = {})
    {
        packing::SlipHeader h = test::slipHeader();
        h.date = QDate(2026, 4, 1);
        h.lot = QStringLiteral("M101");
        h.denier = QStringLiteral("80/34");
        h.twist = QStringLiteral("S");
        h.tubeWeight = QStringLiteral("0");
        h.plasticTube = false;
        ChallanLine line{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), {}};
        for (const auto& [spools, net] : boxes) {
            const int n = nextBox_++;
            const QString gross = Format(Val(net) + 1.5, QStringLiteral("0.000"));
            const packing::SavedBox s =
                packing::saveBox(db, h, test::boxEntry(n, QString::number(n), gross, QStringLiteral("1.5"), spools),
                                 session.userId, test::saveMoment(), globals().RightsArray);
            EXPECT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
            line.boxes.append({s.box.boxno, s.box.cops, s.box.ntwt, QStringLiteral("S"), s.box.denno, s.box.grade});
        }
        ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = QStringLiteral("R");
        e.number = number;
        e.date = QDate(2026, 4, 12);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.delivery = QStringLiteral("SHAH GODOWN");
        e.commodity = QStringLiteral("YARN");
        e.invoice.rates.rate = rate;
        if (taxes) {
            taxes(e.invoice.rates);
        }
        e.invoiceTime = QStringLiteral("10:30");
        e.recordSeries = true;
        e.lines = {line};
        return saveNewChallan(db, e, session.userId, test::saveMoment());
    }
    Outcome saveOneBox(int number, const QString& spools, const QString& net, double rate)
    {
        return saveBoxes(number, {{spools, net}}, rate);
    }

    // The challan's line as stored: boxes, spools, net, rate and amount as
    // the layouts print them.
    struct Stored {
        QString boxes, spools, net, rate, amount;
    };
    Stored stored(int number) const
    {
        const auto r = data::rows(db,
                                  QStringLiteral("SELECT TotBox, Cops, ntwt, InvRate FROM TChalM WHERE sr = 'R' AND "
                                                 "chano = ?"),
                                  {number});
        const double net = r[0][2].toDouble();
        const double rate = r[0][3].toDouble();
        return {r[0][0].toString(), r[0][1].toString(), Format(net, QStringLiteral("0.000")),
                Format(rate, QStringLiteral("0.00")), Format(Round(net * rate, 2), QStringLiteral("0.00"))};
    }

private:
    int nextBox_ = 900;
};

// Whether some line's figures hold `run`, one after another.
bool hasLineWithRun(const QStringList& lines, const QStringList& run)
{
    for (const QString& l : lines) {
        const QStringList figures = test::figuresOf(l);
        for (qsizetype i = 0; i + run.size() <= figures.size(); ++i) {
            if (figures.mid(i, run.size()) == run) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(WholeFigures, InvoicesHoldEveryFigureTheSaveAcceptsWithinTheirColumns)
{
    struct Case {
        std::string name;
        int number;
        const char* spools;
        const char* net;
        double rate;
    } cases[] = {
        // The largest rate the invoices print, on 10,000 kg: an amount of
        // twelve characters.
        {"rate 99999.99", 1, "2000000000", "10000", 99999.99},
        {"rate 10000.00", 2, "2000000000", "99999", 10000.00},
        // 99,999,999.999 kg at 10 paise.
        {"weight of eleven digits", 3, "24", "99999999.999", 0.10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome saved = saveOneBox(c.number, QString::fromLatin1(c.spools), QString::fromLatin1(c.net), c.rate);
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
        const Stored s = stored(c.number);
        // The item line begins with the description, whose grade "1 St"
        // reads as the figure 1.
        const QString grade = QStringLiteral("1");
        const struct {
            const char* layout;
            LayoutResult result;
            QStringList item;
        } invoices[] = {
            {"GST", gstInvoice(db, QStringLiteral("R"), c.number, options()),
             {grade, s.boxes, s.spools, s.net, s.rate, s.amount}},
            {"excise", exciseInvoice(db, QStringLiteral("R"), c.number, options()),
             {grade, s.boxes, s.spools, s.net, s.rate, s.amount}},
            {"export", exportInvoice(db, QStringLiteral("R"), c.number, options()),
             {grade, s.boxes, s.net, s.rate, s.amount}},
        };
        for (const auto& i : invoices) {
            SCOPED_TRACE(i.layout);
            ASSERT_TRUE(i.result.printed()) << i.result.message.toStdString();
            const QStringList lines = test::printedLines(i.result.bytes);
            const auto item = std::find_if(lines.begin(), lines.end(),
                                           [&](const QString& l) { return test::figuresOf(l) == i.item; });
            ASSERT_NE(item, lines.end()) << test::figureDump(lines);
            EXPECT_LE(item->size(), 96) << item->toStdString();
        }
    }
}

// The lines of an invoice printed in elite, 96 to the form's width, as the
// printer shows them: condensed lines (the terms, the duty in words) and
// double-width ones (the company name) have widths of their own.
QStringList eliteLines(const QByteArray& invoice)
{
    QStringList out;
    bool condensed = false;
    for (const QByteArray& raw : invoice.split('\n')) {
        const bool wasCondensed = condensed;
        for (const char c : raw) {
            if (c == PrtCondensedOn.front()) {
                condensed = true;
            } else if (c == PrtCondensedOff.front()) {
                condensed = false;
            }
        }
        if (!wasCondensed && !raw.contains(PrtCondensedOn) && !raw.contains(PrtDoubleOn.front())) {
            out << test::printedText(raw.endsWith('\r') ? raw.chopped(1) : raw);
        }
    }
    return out;
}

TEST_F(WholeFigures, TheChargeLinesOfTheInvoicesHoldTheLargestFiguresInTheForm)
{
    struct Case {
        std::string name;
        const char* net; // of the challan's one box
        double rate;
        std::function<void(InvoiceRates&)> taxes;
        QStringList figures; // each printed whole on some line
    };
    const Case cases[] = {
        // 888,888,000.00 and VAT 44,444,400.00: 4 % of it 35,555,520.00.
        {"rate 88,888.80 on 10,000 kg, VAT 5 %", "10000", 88888.80, [](InvoiceRates& r) { r.vatPct = 5; },
         {QStringLiteral("35555520.00"), QStringLiteral("8888880.00")}},
        {"VAT 12.5 % of 111,111,000.00", "10000", 11111.10, [](InvoiceRates& r) { r.vatPct = 12.5; },
         {QStringLiteral("13888875.00")}},
        // The total before octroi 900,000,000.00, the octroi 18,000,000.00.
        {"octroi 2 % on 900,000,000.00", "10000", 90000, [](InvoiceRates& r) { r.octroiPct = 2; },
         {QStringLiteral("900000000.00"), QStringLiteral("18000000.00")}},
        // The largest amounts the save takes, each of twelve characters; a
        // percentage is at most 100: 99.99 % of 500,000,000.00 is
        // 499,950,000.00, the bill 999,950,000.00.
        {"VAT 99.99 % of 500,000,000.00", "10000", 50000, [](InvoiceRates& r) { r.vatPct = 99.99; },
         {QStringLiteral("499950000.00"), QStringLiteral("999950000.00")}},
        {"VAT 5 % of 952,380,900.00", "10000", 95238.09, [](InvoiceRates& r) { r.vatPct = 5; },
         {QStringLiteral("38095236.00"), QStringLiteral("9523809.00")}},
        {"octroi 99.99 % of 500,000,000.00", "10000", 50000, [](InvoiceRates& r) { r.octroiPct = 99.99; },
         {QStringLiteral("499950000.00"), QStringLiteral("500000000.00")}},
        {"octroi 0.01 % on 999,800,000.00", "10000", 99980, [](InvoiceRates& r) { r.octroiPct = 0.01; },
         {QStringLiteral("999800000.00"), QStringLiteral("99980.00")}},
        {"basic duty 99.99 % of 500,000,000.00", "10000", 50000, [](InvoiceRates& r) { r.basicPct = 99.99; },
         {QStringLiteral("499950000.00")}},
        {"special duty 99.99 % of 500,000,000.00", "10000", 50000, [](InvoiceRates& r) { r.specialPct = 99.99; },
         {QStringLiteral("499950000.00")}},
        // Basic 100 % of 333,333,300.00, a cess of 99 % on it.
        {"higher education cess 99 % without education cess", "10000", 33333.33,
         [](InvoiceRates& r) {
             r.basicPct = 100;
             r.higherCessPct = 99;
         },
         {QStringLiteral("329999967.00")}},
        {"education cess 99 %", "10000", 33333.33,
         [](InvoiceRates& r) {
             r.basicPct = 100;
             r.eduCessPct = 99;
         },
         {QStringLiteral("329999967.00")}},
        // Rates as a commodity may give them, longer than their places.
        {"VAT 12.375 % of 888,888,000.00", "10000", 88888.80, [](InvoiceRates& r) { r.vatPct = 12.375; },
         {QStringLiteral("109999890.00")}},
        {"VAT 99.999 % of 500,000,000.00", "10000", 50000, [](InvoiceRates& r) { r.vatPct = 99.999; },
         {QStringLiteral("499995000.00")}},
        {"SGST and CGST 2.4375 % of 100,000,000.00", "10000", 10000,
         [](InvoiceRates& r) { r.sgstPct = r.cgstPct = 2.4375; },
         {QStringLiteral("2437500.00")}},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome saved = saveBoxes(number, {{QStringLiteral("24"), QString::fromLatin1(c.net)}}, c.rate, c.taxes);
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
        const struct {
            const char* layout;
            LayoutResult result;
        } invoices[] = {
            {"GST", gstInvoice(db, QStringLiteral("R"), number, options())},
            {"excise", exciseInvoice(db, QStringLiteral("R"), number, options())},
            {"export", exportInvoice(db, QStringLiteral("R"), number, options())},
        };
        QStringList all;
        for (const auto& i : invoices) {
            SCOPED_TRACE(i.layout);
            ASSERT_TRUE(i.result.printed()) << i.result.message.toStdString();
            for (const QString& l : eliteLines(i.result.bytes)) {
                EXPECT_LE(l.size(), 96) << "[" << l.toStdString() << "]";
            }
            all << test::printedLines(i.result.bytes);
        }
        for (const QString& f : c.figures) {
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](const QString& l) { return test::figuresOf(l).contains(f); }))
                << f.toStdString() << " is not printed whole";
        }
        ++number;
    }
}

TEST_F(WholeFigures, ChallansPrintEveryFigureWholeAndApart)
{
    // One S box of the most spools a box of a challan carries, and of a
    // weight of twelve characters.
    ASSERT_TRUE(saveOneBox(1, QStringLiteral("2000000000"), QStringLiteral("99999999.999"), 0.10).ok());
    const Stored s = stored(1);
    const QString none = QStringLiteral("0");
    const QString noWeight = Format(0, QStringLiteral("######0.000"));
    // Two boxes whose weights fill their room: the spools after one, the
    // twist after the other, stay apart.
    ASSERT_TRUE(saveBoxes(2, {{QStringLiteral("2000"), QStringLiteral("99999.999")},
                              {QStringLiteral("2000"), QStringLiteral("9999.999")}},
                          10)
                    .ok());
    const QStringList wide{QStringLiteral("2000"), QStringLiteral("99999.999")};
    const QString firstBox = QStringLiteral("00000901");
    const QStringList filled{QStringLiteral("9999.999"), QStringLiteral("2000")};
    const struct {
        const char* layout;
        LayoutResult result;
        QVector<QStringList> lines; // each a line's figures
        QVector<QStringList> runs;  // figures one after another on a line
    } cases[] = {
        // The S and Z totals; the carton, cheese and weight totals.
        {"format 1",
         challanFormat1(db, QStringLiteral("R"), 1, options()),
         {{s.boxes, s.spools, s.net, none, none, noWeight}, {s.boxes}, {s.spools}, {s.net}},
         {}},
        // The S and Z totals (count, weight, spools).
        {"format 2",
         challanFormat2(db, QStringLiteral("R"), 1, options()),
         {{s.boxes, s.net, s.spools, none, noWeight, none}, {s.boxes}, {s.spools}, {s.net}},
         {}},
        // A box's weight and spools.
        {"format 3", challanFormat3(db, QStringLiteral("R"), 2, options()), {}, {filled}},
        // The first box's number, spools and weight, its twist after them
        // (the eighty-column layout with the grade "1 St" before the spools).
        {"compact", compactChallan(db, QStringLiteral("R"), 2, options()), {}, {QStringList{firstBox} + wide}},
        {"eighty columns",
         eightyColumnChallan(db, QStringLiteral("R"), 2, options()),
         {},
         {QStringList{firstBox, QStringLiteral("1")} + wide}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(c.result.printed()) << c.result.message.toStdString();
        const QStringList lines = test::printedLines(c.result.bytes);
        for (const QStringList& figures : c.lines) {
            EXPECT_TRUE(test::hasLineWithFigures(lines, figures))
                << "no line with the figures " << figures.join(QLatin1Char(' ')).toStdString() << "\n"
                << test::figureDump(lines);
        }
        for (const QStringList& run : c.runs) {
            EXPECT_TRUE(hasLineWithRun(lines, run))
                << "no line with the figures " << run.join(QLatin1Char(' ')).toStdString() << "\n"
                << test::figureDump(lines);
        }
    }
}

// A box of up to 999,999,999,999 spools, as the packing takes it, on every
// challan and invoice: the count printed whole and apart on the box's line
// and in the totals, each invoice line within the form's 96 columns, beside
// the largest rate and the heaviest weight its line holds.
TEST_F(WholeFigures, SpoolCountsOfTwelveDigitsPrintWholeOnEveryLayout)
{
    const struct {
        const char* name;
        const char* spools;
        const char* net;
        double rate;
    } cases[] = {
        {"2,147,483,648 spools at the largest rate", "2147483648", "10000", 99999.99},
        {"999,999,999,999 spools at the largest rate", "999999999999", "10000", 99999.99},
        {"999,999,999,999 spools of eleven-digit weight", "999999999999", "99999999.999", 0.10},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome saved = saveOneBox(number, QString::fromLatin1(c.spools), QString::fromLatin1(c.net), c.rate);
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
        const QString spools = QString::fromLatin1(c.spools);
        ASSERT_EQ(stored(number).spools, spools);
        const struct {
            const char* layout;
            LayoutResult result;
            bool invoice;
        } layouts[] = {
            {"GST", gstInvoice(db, QStringLiteral("R"), number, options()), true},
            {"excise", exciseInvoice(db, QStringLiteral("R"), number, options()), true},
            {"format 1", challanFormat1(db, QStringLiteral("R"), number, options()), false},
            {"format 2", challanFormat2(db, QStringLiteral("R"), number, options()), false},
            {"format 3", challanFormat3(db, QStringLiteral("R"), number, options()), false},
            {"compact", compactChallan(db, QStringLiteral("R"), number, options()), false},
            {"eighty columns", eightyColumnChallan(db, QStringLiteral("R"), number, options()), false},
        };
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.layout);
            ASSERT_TRUE(l.result.printed()) << l.result.message.toStdString();
            const QStringList lines = test::printedLines(l.result.bytes);
            const auto printed = std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
                return test::figuresOf(line).contains(spools);
            });
            // The box's line or the item line, and on a challan its totals.
            EXPECT_GE(printed, l.invoice ? 1 : 2) << test::figureDump(lines);
            if (l.invoice) {
                for (const QString& line : eliteLines(l.result.bytes)) {
                    EXPECT_LE(line.size(), 96) << "[" << line.toStdString() << "]";
                }
            }
        }
        ++number;
    }
}

} // namespace
