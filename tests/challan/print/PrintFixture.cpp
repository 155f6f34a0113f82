/*
 * Builds the company the print tests share and gives them helpers to pack boxes and save challans.
 * SetUp runs the packing fixture's setup first. It then saves lot M102 and inserts four ledger
 * parties, an excise commodity and the company's details. Last, it saves ten challans in series O,
 * E and X through saveNewChallan. `pack` stores boxes through the packing service and leaves
 * `nextBox_` after the last one, so each later call numbers its boxes on from there. `save` fills
 * one default entry and hands it to a callback for rates and any other change before the save.
 */
#include "PrintFixture.h"

#include "masters/production/Lots.h"

namespace mb::test {

using namespace mb::challan;

namespace {

// A form feed ends each line of an address card.
const char* const CardEnd = "\f";

// Every line is followed by the separator, the last and the empty ones included. A seven-line card
// therefore has seven separators, and blank fields keep their places.
QString card(std::initializer_list<const char*> lines)
{
    QString c;
    for (const char* l : lines) {
        c += QString::fromLatin1(l) + QLatin1String(CardEnd);
    }
    return c;
}

} // namespace

void PrintFixture::SetUp()
{
    // Runs first so that `db`, `session` and the packing helpers used below are ready.
    PackingTest::SetUp();
    // M102 is saved before any of its boxes is packed below.
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("FD")},
                                    std::nullopt)
                    .ok());
    const QString ledger = QStringLiteral(
        "INSERT INTO TMLedgr (ledcd, Lednm, ProFile, GstTNo, gstno, Cstno, eccno, \"range\", divis, OtherD, Broker) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The last column of SHAH TEXTILES points at ledger 103, MEHTA BROKERS, inserted two rows
    // below.
    data::exec(db, ledger,
               {101, QStringLiteral("SHAH TEXTILES"),
                card({"RAMESH SHAH", "12 RING ROAD", "NEAR STATION", "SURAT", "0261-2345678", "9825012345", ""}),
                QStringLiteral("24AAAPS1234A1Z5"), QStringLiteral("GST-101"), QStringLiteral("CST-101"),
                QStringLiteral("ECC-101"), QStringLiteral("R-1"), QStringLiteral("D-1"), QStringLiteral("SURAT-I"), 103});
    data::exec(db, ledger,
               {102, QStringLiteral("SHAH GODOWN"), card({"", "PLOT 7 GIDC", "SACHIN", "SURAT", "", "", ""}),
                QStringLiteral("24AAAPS1234A2Z4"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                QVariant(), 0});
    data::exec(db, ledger,
               {103, QStringLiteral("MEHTA BROKERS"), card({"", "", "", "", "", "", ""}), QVariant(), QVariant(),
                QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0});
    data::exec(db, ledger,
               {104, QStringLiteral("KUMAR FABRICS"), card({"", "A-5 MIDC", "BHIWANDI", "THANE", "", "", ""}),
                QStringLiteral("27AABCK5678B1Z2"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                QVariant(), 0});
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                  "VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
    data::exec(db, QStringLiteral(
                       "UPDATE commst SET GstTNo = '24AAACS4321K1Z9', noti1 = 'NOTIFICATION 12/2017', noti2 = NULL, "
                       "facadd1 = 'PLOT 44 GIDC', facadd2 = 'PANDESARA', facadd3 = 'SURAT 394221', \"range\" = 'III', "
                       "div = 'II', collec = 'SURAT-I', regdt = '01/04/2001', plano = 'PLA/77', eccno = 'AAACS4321KXM001', "
                       "gstno = 'GST-55', cstno = 'CST-55', tarrifno = '5402.33'"));
    // The challan save keeps a challan in the company's years: these run
    // from the excise invoices of 2004 to the GST ones of 2026.
    data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2004-04-01'"));

    const QDate gstDay(2026, 4, 10);
    // Returns a callback, so each challan below can take its GST percentages and a 15-day pay
    // period as the `rates` argument of `save`.
    const auto gst = [](double sgst, double cgst, double igst) {
        return [=](ChallanEntry& e) {
            e.invoice.rates.sgstPct = sgst;
            e.invoice.rates.cgstPct = cgst;
            e.invoice.rates.igstPct = igst;
            e.payDays = 15;
        };
    };
    // Both lambdas capture the fixture by reference and read `nextBox_` at each call, so box
    // numbers run on across challans: O 1 gets boxes 1 to 5, O 2 boxes 6 to 13 and O 3 boxes 14 to
    // 22.
    const auto m101 = [&](int count) { return ChallanLine{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), pack(QStringLiteral("M101"), QStringLiteral("S"), nextBox_, count, QStringLiteral("26.5"))}; };
    const auto m102 = [&](int count) { return ChallanLine{QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("1 St"), pack(QStringLiteral("M102"), QStringLiteral("Z"), nextBox_, count, QStringLiteral("21.5"))}; };

    save(QStringLiteral("O"), 1, gstDay, QStringLiteral("TAX"), {m101(5)}, gst(2.5, 2.5, 0));
    // The IGST-only callback is applied first, and then party and delivery are set to one ledger
    // and the broker is cleared.
    save(QStringLiteral("O"), 2, gstDay, QStringLiteral("RETAIL"), {m102(8)}, [&](ChallanEntry& e) {
        gst(0, 0, 5)(e);
        e.party = e.delivery = QStringLiteral("KUMAR FABRICS");
        e.broker.clear();
    });
    save(QStringLiteral("O"), 3, gstDay, QStringLiteral("TAX"), {m101(9)}, [](ChallanEntry& e) {
        e.invoice.rates.vatPct = 5;
    });
    // The elements of a braced list are evaluated left to right, so the ten M101 boxes take lower
    // numbers than the four M102 boxes.
    save(QStringLiteral("O"), 4, gstDay, QStringLiteral("TAX"), {m101(10), m102(4)}, [&](ChallanEntry& e) {
        gst(2.5, 2.5, 0)(e);
        e.invoice.rates.octroiPct = 3;
        e.invoice.rates.transportPerKg = 0.5;
    });
    save(QStringLiteral("O"), 5, gstDay, QStringLiteral("TAX"), {m101(32)}, gst(2.5, 2.5, 0));
    save(QStringLiteral("O"), 6, gstDay, QStringLiteral("TAX"), {m101(33)}, gst(2.5, 2.5, 0));
    save(QStringLiteral("O"), 7, gstDay, QStringLiteral("TAX"), {m101(20), m102(14)}, gst(2.5, 2.5, 0));

    // Excise challans take basic duty, education cess and VAT, a named register and 30 days to
    // pay.
    const auto excise = [](const QString& reg) {
        return [=](ChallanEntry& e) {
            e.invoice.rates.basicPct = 16;
            e.invoice.rates.eduCessPct = 2;
            e.invoice.rates.vatPct = 4;
            e.basicRegister = reg;
            e.payDays = 30;
        };
    };
    save(QStringLiteral("E"), 1, QDate(2004, 7, 8), QStringLiteral("TAX"), {m101(5)}, excise(QStringLiteral("PLA")));
    save(QStringLiteral("E"), 2, QDate(2004, 7, 9), QStringLiteral("TAX"), {m101(5)}, excise(QStringLiteral("RG23A")));
    save(QStringLiteral("X"), 1, QDate(2004, 7, 9), QStringLiteral("TAX"), {m101(5)}, [](ChallanEntry& e) {
        e.invoice.rates.basicPct = 16;
        e.invoice.rates.higherCessPct = 1;
        e.invoice.rates.eduCessPct = 2;
        e.invoice.rates.vatPct = 5;
        e.invoice.rates.transportPerKg = 0.2;
        e.containerNo = QStringLiteral("CONT-7788");
        e.are1No = QStringLiteral("ARE-12/04");
        e.basicRegister = QStringLiteral("PLA");
    });
}

challan::LayoutOptions PrintFixture::options(Consignee consignee) const
{
    LayoutOptions o;
    o.company = {QStringLiteral("SHREE LAXMI TEXTURISERS"), QStringLiteral("PLOT 44 GIDC"),
                 QStringLiteral("PANDESARA"), QStringLiteral("SURAT 394221"), QStringLiteral("SLTPLA/77"),
                 QStringLiteral("24AAACS4321K1Z9")};
    o.consignee = consignee;
    return o;
}

QVector<FreeBox> PrintFixture::pack(const QString& lot, const QString& twist, int first, int count,
                                    const QString& gross)
{
    // Starts from the packing fixture's slip header and overrides the lot fields, so every box
    // shares one slip date.
    packing::SlipHeader h = slipHeader();
    h.date = QDate(2004, 1, 5);
    h.lot = lot;
    // Only two lots are known here: anything other than M101 gets M102's denier.
    h.denier = lot == QLatin1String("M101") ? QStringLiteral("80/34") : QStringLiteral("150/48");
    h.twist = twist;
    h.tubeWeight = QStringLiteral("0");
    h.plasticTube = false;
    QVector<FreeBox> boxes;
    // Box `n` is saved with `n` as its number text, `gross` and a 1.5 tare with no tube, so 26.5
    // gross gives 25 kg net.
    for (int n = first; n < first + count; ++n) {
        const packing::SavedBox s = packing::saveBox(
            db, h, boxEntry(n, QString::number(n), gross, QStringLiteral("1.5"), QStringLiteral("24")), session.userId,
            saveMoment(), globals().RightsArray);
        // EXPECT rather than ASSERT, so a failed box is reported and the loop still goes on to the
        // rest.
        EXPECT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
        boxes.append({s.box.boxno, s.box.cops, s.box.ntwt, twist, s.box.denno, s.box.grade});
    }
    // Set after the loop, so `packMore` and the lot helpers continue from the first unused number.
    nextBox_ = first + count;
    return boxes;
}

void PrintFixture::save(const QString& series, int number, const QDate& date, const QString& type,
                        const QVector<ChallanLine>& lines, const std::function<void(ChallanEntry&)>& rates)
{
    ChallanEntry e;
    e.type = type;
    e.series = series;
    e.number = number;
    e.date = date;
    e.tempo = QStringLiteral("GJ05AB1234");
    e.party = QStringLiteral("SHAH TEXTILES");
    e.delivery = QStringLiteral("SHAH GODOWN");
    e.broker = QStringLiteral("MEHTA BROKERS");
    e.commodity = QStringLiteral("YARN");
    e.invoice.rates.rate = 100;
    e.invoiceTime = QStringLiteral("10:30");
    e.recordSeries = true;
    e.lines = lines;
    // The callback runs after the defaults and before the save, so it can override any of them,
    // party and broker included.
    rates(e);
    const Outcome o = saveNewChallan(db, e, session.userId, saveMoment());
    // An ASSERT in a helper returns only from the helper, so SetUp carries on to the next save
    // after a failed one.
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
}

} // namespace mb::test
