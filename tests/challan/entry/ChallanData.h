#pragma once
// The company of a challan save: a packing session's lot M101 with boxes 1
// to 3 of grade "1 St", the party, delivery and broker ledgers and the
// commodity YARN, in a year that begins in March 2026; and a challan of
// those boxes as the screen fills it.

#include "../../packing/PackingData.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/Challans.h"

namespace mb::test {

class ChallanData : public PackingTest {
protected:
    void SetUp() override
    {
        test::PackingTest::SetUp();
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'SHAH GODOWN')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (103, 'MEHTA BROKERS')"));
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 10, 0, 1, 2, 5)"));
        for (const char* n : {"1", "2", "3"}) {
            store(QString::fromLatin1(n));
        }
        // The boxes are packed and dispatched in March 2026: the company's
        // year is taken to begin with that month.
        data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
    }

    challan::ChallanEntry entry(int number = 7, const QString& series = QStringLiteral("O"))
    {
        challan::ChallanEntry e;
        e.type = QStringLiteral("RETAIL");
        e.series = series;
        e.number = number;
        e.date = QDate(2026, 3, 4);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.delivery = QStringLiteral("SHAH GODOWN");
        e.broker = QStringLiteral("MEHTA BROKERS");
        e.commodity = QStringLiteral("YARN");
        e.invoice.ApplyCommodity({10, 0, 1, 2, 5});
        e.invoice.rates.rate = 40;
        e.invoiceTime = QStringLiteral("10:30");
        e.recordSeries = true;
        challan::ChallanLine line{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), {}};
        line.boxes = challan::freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, e.date});
        e.lines = {line};
        return e;
    }
};

} // namespace mb::test
