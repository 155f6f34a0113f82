// Delivery challans of 78 columns in formats 1, 2 and 3.

#include "challan/print/LayoutText.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"

#include <QMap>

namespace mb::challan {

using namespace layout;

namespace {

// The picture of every weight except format 1's S column, which prints its net weights with
// "####.000" instead; the totals and the grand total of every format use this one.
const QString WeightPicture = QStringLiteral("######0.000");

// True for a box number that starts with a capital J or R. Such a box prints its number as stored
// and starts its entry two columns earlier (6 rather than 8); every other box goes through
// boxColumnText. The test is case-sensitive, so "j12" is not a whole box number.
bool wholeBoxNumber(const QString& boxno)
{
    return boxno.startsWith(QLatin1Char('J')) || boxno.startsWith(QLatin1Char('R'));
}

// The box number as the columns show it: a J or R box whole, any other the
// last six characters of its number.
QString boxColumnText(const QString& boxno)
{
    return PadLeft(Format(boxno, QStringLiteral("#######")), 6);
}

// A box is S only when its twist is non-null and exactly "S"; a null twist, "Z", "s" or "S " all
// count on the other side. So every box lands in exactly one of the two columns and one of the two
// sets of totals.
bool isS(const BoxRow& b)
{
    return !b.twist.isNull() && b.twist.toString() == QLatin1String("S");
}

// The rows every challan format starts from: its boxes, checked against its
// lines, and its party. Empty with the result to hand back when the challan
// cannot be printed.
struct ChallanData {
    // The challan's boxes in the order challanBoxes returns them; readChallan hands back no data
    // when this is empty, so the formats may take first() without a check.
    QVector<BoxRow> boxes;
    ChallanParty party;
};

// The checks run in a fixed order and the first failure wins: no boxes gives NotFound, a
// weightProblem gives Refused with that problem as its message, and a party not found gives
// NotFound. `failed` is written only on those paths, so a caller reads it only when the result is
// empty. A challan with no boxes is therefore reported not found without its weights being
// examined.
std::optional<ChallanData> readChallan(const QSqlDatabase& db, const QString& series, int number, LayoutResult& failed)
{
    ChallanData d;
    d.boxes = challanBoxes(db, series, number);
    if (d.boxes.isEmpty()) {
        failed = LayoutResult::notFound();
        return std::nullopt;
    }
    if (const auto problem = weightProblem(db, series, number)) {
        failed = LayoutResult::refused(*problem);
        return std::nullopt;
    }
    auto party = challanParty(db, series, number);
    if (!party) {
        // A challan whose party is not in the ledger: listed with the
        // numbers that were not found.
        failed = LayoutResult::notFound();
        return std::nullopt;
    }
    d.party = *party;
    return d;
}

// The first three characters of the PLA number, or all of it when shorter. Formats 2 and 3 print
// it straight before the plain challan number, so a prefix "ABC" and challan 42 print "ABC42".
QString prefixOf(const CompanyHeading& c)
{
    return c.plaNo.left(3);
}

} // namespace

LayoutResult challanFormat1(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    LayoutResult failed;
    const auto data = readChallan(db, series, number, failed);
    if (!data) {
        return failed;
    }
    const ChallanParty& p = data->party;
    const bool hidden = options.hideHeader;
    // Two renderings of one number: chano follows the company prefix in the heading, numberText
    // goes to every page break.
    const QString chano = Format(double(number), QStringLiteral("0"));
    const QString numberText = Format(double(number), QStringLiteral("###000"));

    Sheet s;
    pageHeader(s, options.company, hidden);
    int pageNo = 1;

    QString l = AppendAtColumn(1, {}, QStringLiteral("M/s. ") + boldOn() + p.name + boldOff());
    l = AppendAtColumn(55, l, QStringLiteral("   Challan No. : "));
    s.line(l + boldOn() + prefixOf(options.company) + chano + boldOff());
    l = QStringLiteral("      ") + p.profile.line(1);
    l = AppendAtColumn(51, l, QStringLiteral("   Date        :"));
    s.line(AppendAtColumn(68, l, shortDate(p.date)));
    QString address = p.profile.line(2);
    if (!p.profile.line(3).isEmpty()) {
        address += QLatin1Char(',') + p.profile.line(3);
    }
    s.line(QStringLiteral("      ") + PadRight(address, 48) + QStringLiteral("GSTTNo : ") + PadRight(p.gstin, 15));
    // Empty when the header is hidden. The callers switch bold on before it, and its own boldOff
    // closes that bold after the broker's name.
    const QString broker = hidden ? QString() : QStringLiteral(" Broker : ") + p.broker + boldOff();
    // With the delivery block the broker follows the delivery party's name, and two more lines
    // give that party's card and GSTIN; without it the broker stands alone 45 blanks in, one line
    // instead of three.
    if (options.deliveryBlock) {
        s.line(QStringLiteral("Deli. A/t : ") + boldOn() + PadRight(p.deliveryName, 35) + boldOff() + boldOn() +
               broker);
        s.line(blanks(10) + p.deliveryProfile.line(1));
        s.line(blanks(10) + PadRight(p.deliveryProfile.line(2), 40) + QStringLiteral("GSTTNo : ") +
               PadRight(p.deliveryGstin, 15));
    } else {
        s.line(blanks(45) + boldOn() + broker);
    }
    s.line(dashes(78));
    // Denier, lot and grade come from the first box alone; the values of the other boxes are not
    // shown in the heading.
    const BoxRow& first = data->boxes.first();
    l = AppendAtColumn(1, {}, QStringLiteral("Denier : ") + first.denier);
    l = AppendAtColumn(30, l, QStringLiteral("Lot No.: ") + first.lot);
    l = AppendAtColumn(60, l, QStringLiteral("Grade : ") + first.grade);
    s.line(boldOn() + l + boldOff());
    s.line(dashes(15) + doubleOn() + QStringLiteral("S") + doubleOff() + dashes(40) + doubleOn() + QStringLiteral("Z") +
           doubleOff() + dashes(19));
    columnHeading(s);

    // The S boxes down the left column, all others (Z, and any other or no
    // twist) down the right, numbered on from the last S box.
    QStringList sCol;
    QStringList zCol;
    double sSpools = 0, sWeight = 0, zSpools = 0, zWeight = 0;
    for (const BoxRow& b : data->boxes) {
        const QString box = wholeBoxNumber(b.boxno) ? b.boxno : boxColumnText(b.boxno);
        if (isS(b)) {
            // An S entry is numbered by its place among the S boxes (sCol.size() + 1 before it is
            // appended), with its spools placed from column 19 and its weight from column 28.
            QString e = PlaceApart({}, 1, padNumber(Format(double(sCol.size() + 1), QStringLiteral("###")), 3));
            e = AppendAtColumn(wholeBoxNumber(b.boxno) ? 6 : 8, e, box);
            e = PlaceApart(e, 19, padNumber(Format(b.spools, QStringLiteral("##0")), 4));
            e = PlaceApart(e, 28, padNumber(Format(b.net, QStringLiteral("####.000")), 8));
            sCol << e;
            sSpools += b.spools;
            sWeight += b.net;
        } else {
            // A Z entry is built without its serial, because the serial runs on from the last S
            // box and the S count is known only after the loop.
            QString e = AppendAtColumn(4, {}, box);
            e = PlaceApart(e, 15, padNumber(Format(b.spools, QStringLiteral("##0")), 4));
            e = PlaceApart(e, 24, padNumber(Format(b.net, WeightPicture), 8));
            zCol << e;
            zSpools += b.spools;
            zWeight += b.net;
        }
    }
    // Example: 5 S boxes and 3 Z boxes number the Z entries 6, 7 and 8, each serial padded to
    // three places in front of its entry.
    for (int i = 0; i < zCol.size(); ++i) {
        zCol[i] = padNumber(CStr(double(sCol.size() + i + 1)), 3) + zCol[i];
    }

    // The longer column sets the row count; once the S column runs out, 36 blanks hold each
    // remaining Z entry at its place on the right.
    const int rows = qMax(sCol.size(), zCol.size());
    // Page 1's rows are counted from 14, the heading lines above them.
    s.lineCount = 14;
    for (int j = 1; j <= rows; ++j) {
        const QString left = j <= sCol.size() ? sCol[j - 1] : blanks(36);
        s.line(left + blanks(6) + (j <= zCol.size() ? zCol[j - 1] : QString()));
        ++s.lineCount;
        // On page 1 the break comes at a count of 27 when there are more than 13 rows, else at 22.
        // Trace: 10 rows count 15 to 24, so rows 1-8 fill page 1 and rows 9 and 10 go on; 20 rows
        // break after row 13 (14 + 13 = 27). After each break the count restarts at 0 under a new
        // column heading.
        const int limit = rows > 13 && pageNo == 1 ? 27 : 22;
        // No break follows the last row, so a challan whose rows end exactly at the limit gets no
        // empty continuation page.
        if (j < rows && s.lineCount >= limit) {
            challanPageBreak(s, pageNo, numberText);
            s.lineCount = 0;
            columnHeading(s);
        }
    }
    // Blank lines pad the page until the count passes 21 on page 1 (16 on later pages), so the
    // totals print at a fixed depth: 5 rows on page 1 leave the count at 19, and three blank lines
    // take it to 22.
    while (s.lineCount <= (pageNo == 1 ? 21 : 16)) {
        s.line();
        ++s.lineCount;
    }
    s.line(dashes(78));
    // The totals follow the two columns: the S count, spools and weight from column 9, the Z
    // count, spools and weight from column 40.
    QString total = PlaceApart(QStringLiteral(" Total   "), 9, padNumber(plain(sCol.size()), 5));
    total = PlaceApart(total, 14, padNumber(plain(sSpools), 9));
    total = PlaceApart(total, 23, padNumber(Format(sWeight, WeightPicture), 13));
    total = PlaceApart(total, 40, padNumber(plain(zCol.size()), 15));
    total = PlaceApart(total, 55, padNumber(plain(zSpools), 9));
    s.line(PlaceApart(total, 64, padNumber(Format(zWeight, WeightPicture), 13)));
    s.line(dashes(78));
    // The grand totals add both columns' cartons, cheeses (spools) and weights.
    s.line(QStringLiteral("    PLEASE DO NOT MIX                                Total  Carton  ") +
           padNumber(plain(sCol.size() + zCol.size()), 10));
    s.line(QStringLiteral(" WITH THE ANOTHER LOT NO.                            Total Cheeses  ") +
           padNumber(plain(sSpools + zSpools), 10));
    s.line(QStringLiteral("GSTIN: ") + options.company.gstin + blanks(17) +
           QStringLiteral("              Total  Weight  ") + padNumber(Format(sWeight + zWeight, WeightPicture), 10));
    s.line(dashes(78));
    // The "For" line with the company's name is left out when the header is hidden; the condensed
    // text before it stays.
    s.line(QStringLiteral(" ") + condensedOn() + QStringLiteral("Receved the above mentioned goods in") + condensedOff() +
           (hidden ? QString() : PadLeft(QStringLiteral("For ") + options.company.name, 56)));
    s.line(QStringLiteral(" ") + condensedOn() + QStringLiteral("good order and condition.") + condensedOff());
    s.lineWithFormFeed(
        QStringLiteral(" Receiver's Signature        checked by                   Authorised Signatory"));
    // A printed result carries the whole text; message and title stay empty.
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

namespace {

// Formats 2 and 3: one procedure, the format telling the differences.
LayoutResult challanFormat2or3(const QSqlDatabase& db, const QString& series, int number,
                               const LayoutOptions& options, bool format3)
{
    LayoutResult failed;
    const auto data = readChallan(db, series, number, failed);
    if (!data) {
        return failed;
    }
    const ChallanParty& p = data->party;
    const bool hidden = options.hideHeader;
    const BoxRow& first = data->boxes.first();
    // The plain decimal number, e.g. 42 prints as "42" after the prefix; continuation pages still
    // get the number in the "###000" picture.
    const QString chano = QString::number(number);

    Sheet s;
    pageHeader(s, options.company, hidden);
    int pageNo = 1;
    const QString partyLine =
        AppendAtColumn(55, AppendAtColumn(1, {}, QStringLiteral("M/s. ") + boldOn() + p.name + boldOff()),
                       QStringLiteral(" Challan No. : ")) +
        boldOn() + prefixOf(options.company) + chano + boldOff();
    s.line(partyLine);
    // A card too short for the lines this format reads leaves its address
    // out of the date line and drops the next line.
    const bool fullCard = p.profile.size() > 3;
    QString l = QStringLiteral("      ") + (fullCard ? p.profile.line(1) : QString());
    l = AppendAtColumn(51, l, QStringLiteral(" Date        :"));
    s.line(AppendAtColumn(66, l, shortDate(p.date)));
    if (fullCard) {
        if (format3) {
            s.line(QStringLiteral("      ") + PadRight(p.profile.line(3), 42) + QStringLiteral("GSTIN : ") +
                   PadRight(p.gstin, 15));
        } else {
            QString address = p.profile.line(2);
            if (!p.profile.line(3).isEmpty()) {
                address += QLatin1Char(',') + p.profile.line(3);
            }
            s.line(QStringLiteral("      ") + PadRight(address, 48) + QStringLiteral("GSTIN : ") + PadRight(p.gstin, 15));
        }
    }
    // Format 3 prints neither the broker nor the delivery block, whatever hideHeader and
    // deliveryBlock say.
    if (!format3) {
        const QString broker = hidden ? QString() : QStringLiteral(" Broker : ") + p.broker + boldOff();
        if (options.deliveryBlock) {
            s.line(boldOn() + QStringLiteral("Deli. A/t : ") + PadRight(p.deliveryName, 35) + boldOff() + boldOn() +
                   broker);
            s.line(blanks(10) + p.deliveryProfile.line(1));
            s.line(blanks(10) + PadRight(p.deliveryProfile.line(2), 40) + QStringLiteral("GSTIN : ") +
                   PadRight(p.deliveryGstin, 15));
        } else {
            s.line(blanks(45) + boldOn() + broker);
        }
    }
    QString lotLine;
    if (format3) {
        // Format 3 looks up the lot's quality. When lotmst has no row for the lot or its Qual is
        // null, the whole "Denier :" part drops out, not only the quality, and the line starts at
        // "  Merge :".
        const auto qual =
            data::scalar(db, QStringLiteral("SELECT Qual FROM lotmst WHERE lot = ?"), {first.lot});
        const bool withQuality = qual && !qual->isNull();
        lotLine = boldOn() +
                  (withQuality ? QStringLiteral("Denier : ") + first.denier + QLatin1Char(' ') + qual->toString()
                               : QString()) +
                  QStringLiteral("  Merge : ") + first.lot + QStringLiteral("  Grade : ") + first.grade + boldOff();
    } else {
        l = AppendAtColumn(1, {}, QStringLiteral("Denier : ") + first.denier);
        l = AppendAtColumn(30, l, QStringLiteral("Merge : ") + first.lot);
        l = AppendAtColumn(60, l, QStringLiteral("Grade : ") + first.grade);
        lotLine = boldOn() + l + boldOff();
    }
    const QString heading = format3
                                ? QStringLiteral(" Sr.    Box No  Net.Wt.  Spls             Sr.    Box No  Net.Wt.  Spls")
                                : QStringLiteral(" Sr. carton No  Nett Wt. Cheeses          Sr. carton No  Nett Wt. Cheeses");
    s.line(dashes(78));
    s.line(lotLine);
    s.line(dashes(78));
    s.line(heading);
    s.line(dashes(78));

    // Unlike format 1, the entries keep the challan's box order and are numbered straight through,
    // S and Z mixed; the twist is shown at the end of each entry, and only the totals separate the
    // two.
    QStringList entries;
    int sCount = 0, zCount = 0;
    double sSpools = 0, sWeight = 0, zSpools = 0, zWeight = 0;
    for (const BoxRow& b : data->boxes) {
        if (isS(b)) {
            ++sCount;
            sSpools += b.spools;
            sWeight += b.net;
        } else {
            ++zCount;
            zSpools += b.spools;
            zWeight += b.net;
        }
        QString e = PlaceApart({}, 1, padNumber(Format(double(entries.size() + 1), QStringLiteral("###")), 3));
        e = wholeBoxNumber(b.boxno) ? AppendAtColumn(6, e, b.boxno) : AppendAtColumn(8, e, boxColumnText(b.boxno));
        e = PlaceApart(e, 16, padNumber(Format(b.net, WeightPicture), 7));
        e = PlaceApart(e, 24, padNumber(Format(b.spools, QStringLiteral("##0")), 4));
        // A box with a null twist shows nothing after its spools; format 3 sets the twist 2 blanks
        // after them, format 2 seven.
        if (!b.twist.isNull()) {
            e += (format3 ? QStringLiteral("  ") : blanks(7)) + b.twist.toString();
        }
        entries << e;
    }

    if (format3) {
        // Format 3 pairs the entries in order, 1 and 2 on the first line, 3 and 4 on the next; an
        // odd last entry stands alone. This format has no page break and no S/Z totals line.
        for (int i = 0; i < entries.size(); i += 2) {
            s.line(entries[i] + blanks(5) +
                   (i + 1 < entries.size() ? QStringLiteral("    |") + entries[i + 1] : QString()));
        }
    } else {
        // Two columns of 8 rows for up to 16 boxes, else of 36; a challan of
        // more than 72 boxes goes on to a continuation page.
        const int rowsPerColumn = entries.size() <= 16 ? 8 : 36;
        // Each pass fills one page of two columns of rowsPerColumn rows. Example: 10 entries use 8
        // rows, entries 1-8 down the left and 9 and 10 beside rows 1 and 2; 100 entries use 36
        // rows, entries 1-72 on the first page and 73-100 on a continuation page after
        // challanPageBreak.
        for (int start = 0; start < entries.size(); start += 2 * rowsPerColumn) {
            if (start > 0) {
                challanPageBreak(s, pageNo, Format(double(number), QStringLiteral("###000")));
                s.line(heading);
                s.line(dashes(78));
            }
            // Every row of a page is printed, blank where no entry is left, so the totals of a
            // short challan stand at the same depth as those of a full one.
            for (int i = 0; i < rowsPerColumn; ++i) {
                const int left = start + i;
                const int right = left + rowsPerColumn;
                QString row = left < entries.size() ? entries[left] : QString();
                if (right < entries.size() && right < start + 2 * rowsPerColumn) {
                    row += QStringLiteral("   |") + entries[right];
                }
                s.line(row);
            }
        }
        s.line(dashes(78));
        // The S totals fill the left half and end with "S |", the Z totals the right half ending
        // with "Z".
        QString total = PlaceApart(QStringLiteral(" Total   "), 9, padNumber(plain(sCount), 5));
        total = PlaceApart(total, 14, padNumber(Format(sWeight, WeightPicture), 9));
        total = PlaceApart(total, 23, padNumber(plain(sSpools), 5));
        total = PlaceApart(total, 28, QStringLiteral("       S   |"));
        total = PlaceApart(total, 40, padNumber(plain(zCount), 12));
        total = PlaceApart(total, 54, padNumber(Format(zWeight, WeightPicture), 8));
        total = PlaceApart(total, 62, padNumber(plain(zSpools), 6));
        s.line(PlaceApart(total, 68, QStringLiteral("       Z")));
    }
    s.line(dashes(78));
    // The grand totals are counted over both twists together.
    s.line(QStringLiteral("    PLEASE DO NOT MIX WITH THE ANOTHER MERGE NO.    Total Carton   ") +
           padNumber(plain(sCount + zCount), 10));
    s.line(blanks(51) + QStringLiteral(" Total Cheeses  ") + padNumber(plain(sSpools + zSpools), 10));
    s.line(PadRight(QStringLiteral("GSTIN : ") + options.company.gstin, 30) + blanks(21) +
           QStringLiteral(" Total  Weight  ") + padNumber(Format(sWeight + zWeight, WeightPicture), 10));
    s.line(dashes(78));
    // Format 3 closes with the certificate text in condensed print and a three-way signature line;
    // format 2 closes as format 1 does, with the "For" line unless the header is hidden.
    if (format3) {
        s.line(condensedOn() +
               QStringLiteral("Certified that weight & quantities received are in sealed and sound condition"));
        s.line(QStringLiteral(
            "The above cartoons of POLYSTER FILAMENT YARN on surrendering of this delivery order "));
        s.line(QStringLiteral("as per details below on or before "));
        s.line(QStringLiteral("Receved the above mentioned goods in "));
        s.line(QStringLiteral("good order and condition.") + condensedOff());
        s.line();
        s.lineWithFormFeed(
            QStringLiteral(" Prepared By                   Deliverd By                Reciver's Signature"));
    } else {
        s.line(QStringLiteral(" ") + condensedOn() + QStringLiteral("Receved the above mentioned goods in") +
               condensedOff() + (hidden ? QString() : PadLeft(QStringLiteral("For ") + options.company.name, 56)));
        s.line(QStringLiteral(" ") + condensedOn() + QStringLiteral("good order and condition.") + condensedOff());
        s.lineWithFormFeed(
            QStringLiteral(" Receiver's Signature        checked by                   Authorised Signatory"));
    }
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

} // namespace

LayoutResult challanFormat2(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    return challanFormat2or3(db, series, number, options, false);
}

LayoutResult challanFormat3(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    return challanFormat2or3(db, series, number, options, true);
}

} // namespace mb::challan
