#pragma once
// The one company the print tests share: parties with their address cards,
// two lots (M101 of S twist, M102 of Z twist) of 25 kg and 20 kg boxes, and
// challans saved through the challan service:
//
//   series O  1   5 boxes M101            TAX     SGST 2.5 + CGST 2.5
//             2   8 boxes M102            RETAIL  IGST 5 (party of another state)
//             3   9 boxes M101            TAX     VAT 5
//             4  14 boxes M101 + M102     TAX     octroi 3, SGST + CGST, transport
//             5  32 boxes M101            TAX
//             6  33 boxes M101            TAX
//             7  34 boxes M101 + M102     TAX
//   series E  1   5 boxes M101, 8 July 2004    excise: basic 16, cess 2, VAT 4
//             2   5 boxes M101, 9 July 2004    the same
//   series X  1   5 boxes M101, 9 July 2004    export: container and ARE1 numbers

#include "../../packing/PackingData.h"

#include "challan/entry/Challans.h"
#include "challan/print/ChallanLayouts.h"
#include "data/Db.h"

namespace mb::test {

class PrintFixture : public PackingTest {
protected:
    void SetUp() override;

    challan::LayoutOptions options(challan::Consignee consignee = challan::Consignee::Both) const;

    QSqlDatabase& company() { return db; }

    // Stores `count` boxes of a lot from box number `first` on.
    QVector<challan::FreeBox> pack(const QString& lot, const QString& twist, int first, int count, const QString& gross);
    QVector<challan::FreeBox> packMore(const QString& lot, const QString& twist, int count, const QString& gross)
    {
        return pack(lot, twist, nextBox_, count, gross);
    }
    void save(const QString& series, int number, const QDate& date, const QString& type,
              const QVector<challan::ChallanLine>& lines, const std::function<void(challan::ChallanEntry&)>& rates);

private:
    int nextBox_ = 1;
};

} // namespace mb::test
