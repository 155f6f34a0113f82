#pragma once
// The boxes the stock and production report tests read: packed, dispatched
// and released around 10 March 2026, in two merges and two grades, through
// the packing and challan services; and a few rows the entry screens would
// not make (a box without a grade, a packing date with a time of day),
// written directly.

#include "../../packing/PackingData.h"

#include "challan/entry/Challans.h"
#include "reports/stock/ProductionReports.h"
#include "reports/stock/StockReports.h"

namespace mb::test {

// The report day of the fixture.
inline QDate reportDay()
{
    return QDate(2026, 3, 10);
}

class StockData : public PackingTest {
protected:
    void SetUp() override
    {
        PackingTest::SetUp();
        ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M102"), QStringLiteral("75/36"), QStringLiteral("FD")},
                                        std::nullopt)
                        .ok());
        ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 10, 0, 1, 2, 5)"));
        // The challan save keeps a challan in the company's year: it is
        // taken to begin with the boxes' month, March 2026.
        data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
        const QDate d = reportDay();
        // number, lot, grade, twist, packed on, gross
        pack(1, QStringLiteral("M101"), QStringLiteral("1 St"), QStringLiteral("S"), d.addDays(-2), QStringLiteral("30"));
        pack(2, QStringLiteral("M101"), QStringLiteral("1 St"), QStringLiteral("Z"), d.addDays(-2), QStringLiteral("31"));
        pack(3, QStringLiteral("M101"), QStringLiteral("1 St"), QStringLiteral("S"), d, QStringLiteral("32"));
        pack(4, QStringLiteral("M101"), QStringLiteral("P.Q."), QStringLiteral("S"), d, QStringLiteral("33"));
        pack(5, QStringLiteral("M102"), QStringLiteral("1 St"), QStringLiteral("Z"), d.addDays(-1), QStringLiteral("34"));
        pack(6, QStringLiteral("M102"), QStringLiteral("1 St"), QStringLiteral("S"), d.addDays(-3), QStringLiteral("35"));
        pack(7, QStringLiteral("M102"), QStringLiteral("P.Q."), QStringLiteral("Z"), d.addDays(-2), QStringLiteral("36"));
        pack(8, QStringLiteral("M102"), QStringLiteral("P.Q."), QStringLiteral("S"), d.addDays(1), QStringLiteral("37"));
        dispatch(1, d, {QStringLiteral("A00000002"), QStringLiteral("A00000004")});
        dispatch(2, d.addDays(1), {QStringLiteral("A00000005")});
        dispatch(3, d.addDays(-1), {QStringLiteral("A00000006")});
        // On a challan of the day, then released by the challan's delete.
        dispatch(4, d, {QStringLiteral("A00000007")});
        ASSERT_TRUE(challan::deleteChallan(db, *challan::loadChallan(db, QStringLiteral("O"), 4)).ok());
        // A box without a grade, packed the day before; one packed on the
        // day in the evening.
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, "
                                      "trwt, ntwt, entp, macno, merge) VALUES ('A00000009', ?, 'R', 'M102', '75/36', "
                                      "NULL, NULL, 20, 25, 2, 23, 'Manual', 'M/C-2', 'F')"),
                   {data::isoDate(d.addDays(-1))});
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, "
                                      "trwt, ntwt, entp, macno, merge) VALUES ('B00000010', ?, 'R', 'M101', '80/34', "
                                      "'1 St', 'S', 24, 30.5, 5.04, 25.46, 'Manual', 'M/C-1', 'T')"),
                   {data::isoDate(d) + QStringLiteral(" 18:30:00")});
    }

    void pack(int number, const QString& lot, const QString& grade, const QString& twist, const QDate& day,
              const QString& gross)
    {
        packing::SlipHeader h = slipHeader();
        h.lot = lot;
        h.denier = lot == QLatin1String("M101") ? QStringLiteral("80/34") : QStringLiteral("75/36");
        h.quality = lot == QLatin1String("M101") ? QStringLiteral("SD RW") : QStringLiteral("FD");
        h.grade = grade;
        h.twist = twist;
        h.date = day;
        // Machine 1 packs the odd numbers; paper tubes on box 5.
        h.plasticTube = number != 5;
        h.machine = number % 2 ? QStringLiteral("M/C-1") : QStringLiteral("M/C-2");
        const packing::SavedBox s = packing::saveBox(db, h, boxEntry(number, QString::number(number), gross),
                                                     session.userId, saveMoment(), globals().RightsArray);
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
    }

    void dispatch(int number, const QDate& day, const QStringList& boxes)
    {
        challan::ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = QStringLiteral("O");
        e.number = number;
        e.date = day;
        e.party = QStringLiteral("SHAH TEXTILES");
        e.delivery = QStringLiteral("SHAH TEXTILES");
        e.commodity = QStringLiteral("YARN");
        e.invoice.ApplyCommodity({10, 0, 1, 2, 5});
        e.invoice.rates.rate = 40;
        e.invoiceTime = QStringLiteral("10:30");
        e.recordSeries = true;
        for (const QString& boxno : boxes) {
            const auto r = data::rows(db, QStringLiteral("SELECT lot, denno, grade, cops, ntwt, sz FROM TPacL WHERE "
                                                         "boxno = ?"),
                                      {boxno});
            ASSERT_EQ(r.size(), 1);
            challan::ChallanLine line{r[0][0].toString(), r[0][1].toString(), r[0][2].toString(), {}};
            line.boxes = {{boxno, r[0][3].toInt(), r[0][4].toDouble(), r[0][5].toString(), r[0][1].toString(),
                           r[0][2].toString()}};
            e.lines << line;
        }
        const Outcome o = challan::saveNewChallan(db, e, session.userId, saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }

    // The report's bytes as written on a page-writer kept in memory.
    QByteArray stockReport(stock::StockReport report, const stock::StockChoices& c, Outcome* outcome = nullptr)
    {
        PageWriter w(0);
        const Outcome o = stock::writeStockReport(db, report, c, w);
        if (outcome) {
            *outcome = o;
        }
        if (!o.ok()) {
            return {};
        }
        return w.bytes();
    }
    QByteArray productionReport(stock::ProductionReport report, const stock::PackingChoices& c,
                                Outcome* outcome = nullptr)
    {
        PageWriter w(0);
        const Outcome o = stock::writeProductionReport(db, report, c, w);
        if (outcome) {
            *outcome = o;
        }
        if (!o.ok()) {
            return {};
        }
        return w.bytes();
    }

    stock::StockChoices stockChoices() const
    {
        stock::StockChoices c;
        c.date = reportDay();
        c.company = QStringLiteral("SHREE YARNS");
        return c;
    }
    stock::PackingChoices packingChoices() const
    {
        stock::PackingChoices c;
        c.rows.from = reportDay().addDays(-3);
        c.rows.to = reportDay();
        c.company = QStringLiteral("SHREE YARNS");
        return c;
    }
};

} // namespace mb::test
