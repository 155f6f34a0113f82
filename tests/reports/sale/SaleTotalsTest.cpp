// The sums of the sale registers and summaries add the amounts as their
// lines print them, in whole paise: 17 invoices whose transport and octroi
// (537,223,667.81 each) summed as doubles leave a residue that the general
// number form shows (9132802352.76999), and whose other amounts carry a
// third decimal, as older builds stored some (10,115.845 prints 10115.85;
// summed unrounded, 17 of them print 171969.37).

#include "SaleData.h"

#include "data/Transaction.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleReport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::reports::sale;

namespace {

class SaleTotalsTest : public test::SaleTest {
protected:
    void SetUp() override
    {
        test::SaleTest::SetUp();
        data::Transaction t(db);
        // O 1 to O 17 on 2 August 2004 to SHAH TEXTILES, YARN: one line of
        // one box, 24 spools and 20.5 kg each.
        for (int n = 1; n <= 17; ++n) {
            test::SaleInvoice i;
            i.number = n;
            i.date = QDate(2004, 8, 2);
            i.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 1, 24, 20.5, 100}};
            i.assVal = 10115.845; // prints 10115.85
            i.bed = 1.005;        // 1.01
            i.sed = 0.125;        // 0.13
            i.aed = 2.675;        // education cess (after June 2004): 2.68
            i.nccd = 0.005;       // 0.01
            i.transport = i.octroi = 537223667.81;
            i.taxRate = 5;
            i.tax = 10115.845;
            i.bill = 10115.845;
            add(i);
        }
        t.commit();
    }
};

QStringList tokens(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isRule(const QString& line)
{
    return !line.isEmpty() && line.count(QLatin1Char('-')) == line.size();
}

} // namespace

TEST_F(SaleTotalsTest, EverySumIsTheSumOfTheFiguresItsLinesPrint)
{
    // 17 times what a line prints: 408 spools, 17 boxes, 348.500 kg; ass.
    // value 171969.45; basic 17.17, special 2.21, additional 0.00,
    // education cess 45.56, NCCD 0.17; excise 64.77 (the line's 3.81, the
    // four duties summed before they print); transport and octroi
    // 9132802352.77; VAT 171969.45 in its column, its rate's and its
    // type's; bill 171969.45.
    const QStringList sums = tokens(QStringLiteral(
        "408 17 348.500 171969.45 17.17 2.21 0.00 45.56 0.17 64.77 9132802352.77 9132802352.77 171969.45 "
        "171969.45 171969.45 171969.45"));
    struct Case {
        const char* name;
        std::function<void(SaleReportRequest&)> choose;
        int sumLines; // the sum lines before the last rules: the group's, then the grand total
    };
    const Case cases[] = {
        {"invoice register", {}, 1},
        {"invoice register by party", [](SaleReportRequest& q) { q.partyTicked = true; }, 2},
        {"commodity-wise detail", [](SaleReportRequest& q) { q.commodityTicked = true; }, 2},
        {"month-wise detail", [](SaleReportRequest& q) { q.option = SaleOption::MonthDetail; }, 2},
        {"date-wise summary", [](SaleReportRequest& q) { q.option = SaleOption::Date; }, 2},
        {"party-wise summary", [](SaleReportRequest& q) { q.option = SaleOption::Party; }, 2},
        {"commodity-wise summary", [](SaleReportRequest& q) { q.option = SaleOption::Commodity; }, 2},
        {"month-wise summary", [](SaleReportRequest& q) { q.option = SaleOption::MonthSummary; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleReportRequest q;
        q.companyName = QStringLiteral("ABC TEXTILES");
        q.from = QDate(2004, 4, 1);
        q.to = QDate(2005, 3, 31);
        q.taxRates = {QStringLiteral("5")};
        q.taxTypes = {QStringLiteral("VAT")};
        for (int col : {ColCops, ColBoxes, ColNetWeight, ColAssVal, ColBed, ColSed, ColAed, ColEduCess, ColNccd,
                        ColExcise, ColTransport, ColOctroi, ColVat, ColBill}) {
            q.columns[static_cast<size_t>(col)] = true;
        }
        if (c.choose) {
            c.choose(q);
        }
        const SaleReportText r = writeSaleReport(db, q);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        const QStringList lines = r.text.split(QStringLiteral("\r\n"));
        QList<qsizetype> rules;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (isRule(lines[i])) {
                rules << i;
            }
        }
        ASSERT_GE(rules.size(), c.sumLines + 2);
        for (int k = 1; k <= c.sumLines; ++k) {
            const QString& line = lines[rules[rules.size() - k] - 1];
            SCOPED_TRACE(line.toStdString());
            const QStringList t = tokens(line);
            ASSERT_GE(t.size(), sums.size());
            EXPECT_EQ(t.mid(t.size() - sums.size()), sums);
        }
    }
}

// An invoice's tax type is selected by the ticked type under the fold of
// names (SQL's NOCASE): its tax is summed in that type's column, however
// the letters' case differs, beyond ASCII too.
TEST(SaleTaxColumns, AnInvoicesTaxTypeFindsTheColumnItWasSelectedBy)
{
    struct Case {
        const char* what;
        const char* ticked;
        const char* stored;
        int slot;
    };
    const Case cases[] = {
        {"ASCII in small letters", "VAT", "vat", 1},
        {"a sharp s for the capitals SS", "STRASSE", "Straße", 1},
        {"a capital sharp s", "STRAẞE", "strasse", 1},
        {"a small letter with a macron", "ĀBKĀRĪ", "ābkārī", 1},
        {"another type", "VAT", "CST", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaxColumns t = TaxColumns::fromTicked({QStringLiteral("4")}, {QStringLiteral("0"), QString::fromUtf8(c.ticked)});
        EXPECT_EQ(t.typeSlot(QString::fromUtf8(c.stored)), c.slot);
    }
}
