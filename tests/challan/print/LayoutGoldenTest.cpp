// Every layout on the one fixture, byte for byte against its golden file.

#include "PrintFixture.h"

#include "challan/print/PrintRun.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::challan;

namespace {

// Runs the layouts through buildPrintJob, the path a print run takes, so each golden file holds
// the bytes of a whole job rather than of one layout call.
class LayoutGolden : public test::PrintFixture {
protected:
    // Builds one job over `numbers` of `series` and fails the test unless every number printed and
    // none was left unprinted. It returns the bytes so several jobs can be joined into one golden
    // comparison.
    QByteArray job(Layout layout, const QString& series, const QVector<int>& numbers, const LayoutOptions& o)
    {
        const PrintJob j = buildPrintJob(db, numbers, series, layout, o);
        EXPECT_TRUE(j.unprinted.isEmpty()) << j.status().toStdString();
        EXPECT_EQ(j.printed, numbers.size());
        return j.bytes;
    }
    // Challans O 1 to 7, every O challan the fixture saves.
    const QVector<int> allChallans{1, 2, 3, 4, 5, 6, 7};
};

} // namespace

TEST_F(LayoutGolden, ChallanFormat1)
{
    test::expectMatchesGolden(job(challanFormat1, QStringLiteral("O"), allChallans, options()),
                              QStringLiteral("challan/print/golden/challan-format1.prn"));
    // Challan 4 is printed again with the header hidden and the delivery block on, into its own
    // golden file.
    LayoutOptions o = options();
    o.hideHeader = true;
    o.deliveryBlock = true;
    test::expectMatchesGolden(job(challanFormat1, QStringLiteral("O"), {4}, o),
                              QStringLiteral("challan/print/golden/challan-format1-hidden-delivery.prn"));
}

TEST_F(LayoutGolden, ChallanFormats2And3)
{
    LayoutOptions o = options();
    o.deliveryBlock = true;
    test::expectMatchesGolden(job(challanFormat2, QStringLiteral("O"), allChallans, o),
                              QStringLiteral("challan/print/golden/challan-format2.prn"));
    test::expectMatchesGolden(job(challanFormat3, QStringLiteral("O"), allChallans, options()),
                              QStringLiteral("challan/print/golden/challan-format3.prn"));
}

TEST_F(LayoutGolden, GstInvoice)
{
    test::expectMatchesGolden(job(gstInvoice, QStringLiteral("O"), {1, 2, 3, 4}, options()),
                              QStringLiteral("challan/print/golden/gst-invoice.prn"));
    QByteArray consignees;
    // The jobs are appended in this order, so the golden file holds invoice O 1 for Party, then
    // Delivery, then Party2.
    for (const Consignee c : {Consignee::Party, Consignee::Delivery, Consignee::Party2}) {
        consignees += job(gstInvoice, QStringLiteral("O"), {1}, options(c));
    }
    test::expectMatchesGolden(consignees, QStringLiteral("challan/print/golden/gst-invoice-consignees.prn"));
    // Only the company's PLA number differs from the first golden run, so any change in these
    // bytes comes from that value.
    LayoutOptions zqp = options();
    zqp.company.plaNo = QStringLiteral("SLTZQP");
    test::expectMatchesGolden(job(gstInvoice, QStringLiteral("O"), {1}, zqp),
                              QStringLiteral("challan/print/golden/gst-invoice-zqp.prn"));
}

TEST_F(LayoutGolden, ExciseAndExportInvoices)
{
    test::expectMatchesGolden(job(exciseInvoice, QStringLiteral("E"), {1, 2}, options()),
                              QStringLiteral("challan/print/golden/excise-invoice.prn"));
    // Export invoice X 1 for the default consignee and then for Party2, joined in that order.
    test::expectMatchesGolden(job(exportInvoice, QStringLiteral("X"), {1}, options()) +
                                  job(exportInvoice, QStringLiteral("X"), {1}, options(Consignee::Party2)),
                              QStringLiteral("challan/print/golden/export-invoice.prn"));
}

TEST_F(LayoutGolden, CompactAndEightyColumnChallans)
{
    // Challans 6 and 7 carry 33 and 34 boxes, the longest the fixture saves.
    test::expectMatchesGolden(job(compactChallan, QStringLiteral("O"), {6, 7}, options()),
                              QStringLiteral("challan/print/golden/compact-challan.prn"));
    test::expectMatchesGolden(job(eightyColumnChallan, QStringLiteral("O"), {4, 7}, options()),
                              QStringLiteral("challan/print/golden/eighty-column-challan.prn"));
}
