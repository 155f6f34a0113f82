// The two 80-column challans that list the boxes two to a line, lot by lot,
// with subtotals at each lot's end: the compact layout and the
// eighty-column layout with its own page heading. Boxes are joined to their
// challan lines on series, number and line.

#include "challan/print/LayoutText.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"

namespace mb::challan {

using namespace layout;

namespace {

// The picture of every net weight in these layouts: three decimals, with at least one digit before
// the point.
const QString Weight = QStringLiteral("######0.000");

// Formats the value with its picture, then right-aligns it in the width: a 6-character text in
// width 10 gets 4 leading blanks, and a text longer than the width is printed whole.
QString fig(double value, const QString& picture, int width)
{
    return padNumber(Format(value, picture), width);
}

QString rule(int n) { return dashes(n); }

// The challan's boxes per twist: twist, count, spools and net weight.
struct TwistTotal {
    QString twist;
    int count = 0;
    double spools = 0;
    double net = 0;
};

// Groups the boxes by their twist text, with a Null twist grouped as the empty text, by a linear
// search in order of first appearance. The groups are then sorted by twist text, so an empty twist
// comes first.
QVector<TwistTotal> twistTotals(const QVector<BoxRow>& boxes)
{
    QVector<TwistTotal> out;
    for (const BoxRow& b : boxes) {
        const QString t = text(b.twist);
        auto it = std::find_if(out.begin(), out.end(), [&](const TwistTotal& x) { return x.twist == t; });
        if (it == out.end()) {
            out.append({t, 0, 0, 0});
            it = out.end() - 1;
        }
        ++it->count;
        it->spools += b.spools;
        it->net += b.net;
    }
    std::sort(out.begin(), out.end(), [](const TwistTotal& a, const TwistTotal& b) { return a.twist < b.twist; });
    return out;
}

// The running figures of the lot being listed, in the left and the right
// half of the lines.
struct LotFigures {
    // The left figures count the boxes printed in the left half of a line (odd serials) and the
    // right figures those in the right half, for the current lot only. Both lot-end paths reset
    // them to zero.
    int leftCount = 0, rightCount = 0;
    double leftSpools = 0, rightSpools = 0, leftNet = 0, rightNet = 0;
};

// Where a lot's subtotal falls: after a line that holds only a left box, after a full two-box
// line, or at the end of the challan.
enum class Placement { AfterLeft, AfterRight, End };

// The left count always starts at column 5 and the right count at 47. The spools and net columns
// of both halves move with the placement: AfterRight puts the left figures at 26 and 33, the same
// columns as the lot total. The right figures are printed even when they are zero.
QString subtotalLine(const LotFigures& f, Placement p)
{
    const int cops = p == Placement::AfterRight ? 26 : 19;
    const int net = p == Placement::AfterRight ? 33 : 24;
    const int rCops = p == Placement::AfterRight ? 62 : 60;
    const int rNet = p == Placement::AfterLeft ? 63 : p == Placement::AfterRight ? 69 : 65;
    QString l = PlaceApart({}, 5, fig(f.leftCount, QStringLiteral("######0"), 7));
    l = PlaceApart(l, cops, fig(f.leftSpools, QStringLiteral("####0"), 5));
    l = PlaceApart(l, net, fig(f.leftNet, Weight, 10));
    l = PlaceApart(l, 47, fig(f.rightCount, QStringLiteral("######0"), 7));
    l = PlaceApart(l, rCops, fig(f.rightSpools, QStringLiteral("####0"), 5));
    return PlaceApart(l, rNet, fig(f.rightNet, Weight, 10));
}

// The lot's figures with both halves added, e.g. 5 left boxes and 4 right boxes give a count of 9.
QString lotTotalLine(const LotFigures& f)
{
    QString l = PlaceApart({}, 5, fig(f.leftCount + f.rightCount, QStringLiteral("######0"), 7));
    l = PlaceApart(l, 26, fig(f.leftSpools + f.rightSpools, QStringLiteral("####0"), 5));
    return PlaceApart(l, 33, fig(f.leftNet + f.rightNet, Weight, 10));
}

// Only the lot text is bold; the labels and the denier are plain.
QString lotLine(const BoxRow& b)
{
    QString l = AppendAtColumn(1, {}, QStringLiteral("Lot No."));
    l = AppendAtColumn(9, l, boldOn() + b.lot + boldOff());
    l = AppendAtColumn(30, l, QStringLiteral("Denier"));
    return AppendAtColumn(37, l, b.denier);
}

// The left half takes a nine-digit box picture and prints its grade at 15 only when leftGrade is
// set. The right half takes a seven-digit picture and always prints its grade at 14. Spools and
// net sit one column further right in the left half, while the twist is at 36 in both halves.
QString boxText(int serial, const BoxRow& b, bool left, bool leftGrade)
{
    QString l = PlaceApart({}, 1, fig(serial, QStringLiteral("###"), 3));
    l = AppendAtColumn(5, l, PadLeft(Format(b.boxno, left ? QStringLiteral("#########") : QStringLiteral("#######")), 8));
    if (!left || leftGrade) {
        l = AppendAtColumn(left ? 15 : 14, l, b.grade);
    }
    l = PlaceApart(l, left ? 20 : 19, fig(b.spools, QStringLiteral("##0"), 4));
    l = PlaceApart(l, left ? 27 : 26, fig(b.net, Weight, 7));
    return PlaceApart(l, 36, text(b.twist));
}

// The left text, then the right one at the next 14-column print zone.
QString fullLine(const QString& left, const QString& right)
{
    return left + blanks((left.size() / 14 + 1) * 14 - left.size()) + right;
}

// The totals of every box of the challan, whatever lot it belongs to. The count's bold is switched
// off only after the net weight.
QString totalLine(const QVector<BoxRow>& boxes)
{
    double spools = 0, net = 0;
    for (const BoxRow& b : boxes) {
        spools += b.spools;
        net += b.net;
    }
    QString l = AppendAtColumn(1, {}, QStringLiteral("Total : "));
    l = PlaceApart(l, 9, boldOn() + fig(boxes.size(), QStringLiteral("######0"), 10));
    l = PlaceApart(l, 27, fig(spools, QStringLiteral("####0"), 5));
    return PlaceApart(l, 35, fig(net, Weight, 10)) + boldOff();
}

QString signatures()
{
    return boldOn() + QStringLiteral(" Prepared By                    Verified By           For Authorised Signatory") +
           boldOff();
}

// A lot that is empty or all blanks ends the box listing when the loop checks it.
bool emptyLot(const QString& lot)
{
    return lot.trimmed().isEmpty();
}

} // namespace

// Not found when the challan has no boxes or no party line, so nothing is printed for the number.
LayoutResult compactChallan(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    const QVector<BoxRow> rows = challanBoxes(db, series, number);
    const auto party = challanParty(db, series, number);
    if (rows.isEmpty() || !party) {
        return LayoutResult::notFound();
    }
    // The lots are counted in the challan lines rather than among the joined boxes.
    const int lots =
        data::scalar(db, QStringLiteral("SELECT COUNT(DISTINCT lot) FROM TChalM WHERE sr = ? AND chano = ?"),
                     {series, number})
            ->toInt();
    // Up to 33 boxes of one lot fit one page without a form feed.
    const bool compact = rows.size() <= 33 && lots < 2;
    // A compact challan checks for a page break at 23 lines and writes its page line without a
    // form feed; any other challan checks at 60 and feeds the page.
    const int pageLimit = compact ? 23 : 60;

    Sheet s;
    s.line(blanks(50));
    // The header leaves the count at 6; the five party lines and the two denier lines below add 5
    // and 2, and the column heading adds 3, giving 16.
    pageHeader(s, options.company, options.hideHeader);
    int pageNo = 1;
    const BoxRow& first = rows.first();
    const ChallanParty& p = *party;
    QString l = AppendAtColumn(1, {}, QStringLiteral("M/S  ") + boldOn() + p.name + boldOff());
    l = AppendAtColumn(55, l, QStringLiteral("Challan: "));
    // The number's picture pads it to at least three digits behind the series, and only the
    // challan number is printed double width.
    s.line(AppendAtColumn(65, l, doubleOn() + series + Format(double(number), QStringLiteral("###000"))) + doubleOff());
    // The date label goes at column 51 of the line that carries the party's first address line.
    l = AppendAtColumn(51, QStringLiteral("      ") + p.profile.line(1), QStringLiteral("Date        :"));
    s.line(AppendAtColumn(66, l, shortDate(p.date)));
    s.line(QStringLiteral("      ") + p.profile.line(2));
    s.line(QStringLiteral("      ") + p.profile.line(3));
    s.line(rule(80));
    s.lineCount += 5;
    l = AppendAtColumn(0, {}, QStringLiteral("Denier"));
    l = AppendAtColumn(9, l, first.denier);
    l = AppendAtColumn(30, l, QStringLiteral("Lot No."));
    l = AppendAtColumn(39, l, first.lot);
    l = AppendAtColumn(50, l, QStringLiteral("Grade :"));
    l = AppendAtColumn(59, l, first.grade);
    s.line(boldOn() + l + boldOff());
    s.line(rule(80));
    s.lineCount += 2;
    columnHeading(s);

    LotFigures f;
    bool lotChanged = false;
    int serial = 0;
    int idx = 0;
    const int n = rows.size();
    // Writes the six subtotal and lot-total lines and resets the lot's figures. The caller adds
    // these six lines to the count together with the lines it wrote just before them.
    const auto lotEnd = [&](Placement placement) {
        s.line(rule(80));
        s.line(subtotalLine(f, placement));
        s.line(rule(80));
        s.line(rule(80));
        s.line(lotTotalLine(f));
        s.line(rule(80));
        f = {};
    };
    // Sets lotChanged, which is what later makes the last lot's total line print.
    const auto lotHeader = [&](const BoxRow& b) {
        s.line(rule(80));
        s.line(lotLine(b));
        s.line(rule(80));
        s.lineCount += 3;
        columnHeading(s);
        lotChanged = true;
    };
    // Cleared after a lot heading, so that the next pass lists the box the heading was written for
    // without checking its lot first.
    bool checkLot = true;
    while (true) {
        if (checkLot && (idx >= n || emptyLot(rows[idx].lot))) {
            break;
        }
        checkLot = true;
        // The lot of the box in the left half; the next box is compared with it both before and
        // after the right half is filled.
        const QString prevLot = rows[idx].lot;
        const QString left = boxText(++serial, rows[idx], true, false);
        ++f.leftCount;
        f.leftSpools += rows[idx].spools;
        f.leftNet += rows[idx].net;
        ++idx;
        // The next box begins another lot, so this line holds the left box alone. The 8 lines
        // counted are the left line, a blank and the six lot-end lines. The new lot always gets a
        // heading, even when its text is blank or "0", and this pass skips the page check.
        if (idx < n && rows[idx].lot != prevLot) {
            s.line(left);
            s.line();
            lotEnd(Placement::AfterLeft);
            s.lineCount += 8;
            lotHeader(rows[idx]);
            checkLot = false;
            continue;
        }
        if (idx < n) {
            s.line(fullLine(left, boxText(++serial, rows[idx], false, false)));
            ++s.lineCount;
            ++f.rightCount;
            f.rightSpools += rows[idx].spools;
            f.rightNet += rows[idx].net;
            ++idx;
        } else {
            s.line(left);
            ++s.lineCount;
        }
        // A lot change after a full line counts 7: a blank and the six lot-end lines. A new lot of
        // "0" or blank gets no heading; a blank one then ends the loop, while "0" goes on being
        // listed with fresh figures.
        if (idx < n && rows[idx].lot != prevLot) {
            s.line();
            lotEnd(Placement::AfterRight);
            s.lineCount += 7;
            const QString lot = rows[idx].lot.trimmed();
            if (lot != QLatin1String("0") && !lot.isEmpty()) {
                lotHeader(rows[idx]);
                checkLot = false;
                continue;
            }
        }
        // After a break the count restarts at 1, and the column heading brings it to 4.
        if (s.lineCount >= pageLimit) {
            s.line(rule(80));
            const QString page = QStringLiteral("Page : ") + Str(pageNo);
            compact ? s.line(page) : s.lineWithFormFeed(page);
            ++pageNo;
            s.line();
            s.line(rule(80));
            s.lineCount = 1;
            columnHeading(s);
        }
    }

    // The closing block needs 11 free lines of 33 when compact and 12 of 60 otherwise. For
    // example, a non-compact count of 50 leaves 10, so the page is ended first.
    if ((compact ? 33 : 60) - s.lineCount < (compact ? 11 : 12)) {
        const QString page = QStringLiteral(" Page : ") + Str(pageNo);
        compact ? s.line(page) : s.lineWithFormFeed(page);
        ++pageNo;
    }
    s.line(rule(80));
    s.line(subtotalLine(f, Placement::End));
    s.line(rule(80));
    // The last lot's total line is printed only when at least one lot heading was written during
    // the listing.
    if (lotChanged) {
        s.line(rule(80));
        s.line(lotTotalLine(f));
        s.line(rule(80));
    }
    QString twists;
    int offset = 0;
    // All twist totals share a single line, each group 30 columns after the previous one, so the
    // third twist starts at column 61.
    for (const TwistTotal& t : twistTotals(rows)) {
        twists = AppendAtColumn(offset + 1, twists, t.twist);
        twists = PlaceApart(twists, offset + 5, fig(t.count, QStringLiteral("######0"), 4));
        twists = PlaceApart(twists, offset + 10, fig(t.spools, QStringLiteral("####0"), 5));
        twists = PlaceApart(twists, offset + 16, fig(t.net, Weight, 10));
        offset += 30;
    }
    s.line(twists);
    s.line(rule(42));
    s.line(totalLine(rows));
    s.line(rule(42));
    s.line(QStringLiteral("Remarks :Received the above goods in Good Condition                  "));
    s.line(QStringLiteral("Page : ") + Str(pageNo));
    s.line();
    s.line(signatures());
    // Fills the compact page with 10 blank lines less half the box count, rounded: 8 boxes leave 6
    // blank lines. From about 20 boxes on, the count is zero or negative and no blank line is
    // added.
    if (compact) {
        const int pad = 10 - int(Round(rows.size() / 2.0));
        for (int i = 0; i < pad; ++i) {
            s.line();
        }
    } else {
        s.lineWithFormFeed();
    }
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

// Builds its own heading instead of the shared page header and sets the line count by hand. It
// then lists the boxes like the compact layout, but always on 60-line pages with form feeds.
LayoutResult eightyColumnChallan(const QSqlDatabase& db, const QString& series, int number,
                                 const LayoutOptions& options)
{
    const QVector<BoxRow> rows = challanBoxes(db, series, number);
    const auto party = challanParty(db, series, number);
    if (rows.isEmpty() || !party) {
        return LayoutResult::notFound();
    }
    const ChallanParty& p = *party;
    const CompanyHeading& co = options.company;
    const BoxRow& first = rows.first();

    Sheet s;
    s.line(blanks(50));
    s.line(boldOn() + CentreText(QStringLiteral("Delivery Challan"), 80) + boldOff());
    s.line();
    s.line(doubleOn() + QStringLiteral("   ") + CentreText(co.name, 40) + doubleOff());
    s.line();
    s.line(CentreText(co.address1 + QLatin1Char(',') + co.address2, 80));
    s.line(CentreText(co.address3, 80));
    s.line(rule(80));
    // Only a challan type of "JOB" prints the double-width job-work mark in front of the title.
    const QString job =
        p.chatp.trimmed() == QLatin1String("JOB") ? doubleOn() + QStringLiteral(" JOB WORK ") + doubleOff() : QString();
    s.line(AppendAtColumn(30, job, doubleOn() + QStringLiteral("Delivery Challan") + doubleOff()));
    s.line(rule(80));
    // Only the six heading lines from the title line onwards are counted; the blank line below
    // adds the seventh.
    s.lineCount = 6;
    s.line();
    ++s.lineCount;
    int pageNo = 1;

    s.line(QStringLiteral("M/S"));
    QString l = AppendAtColumn(0, {}, boldOn() + p.name + boldOff());
    l = AppendAtColumn(55, l, QStringLiteral("Challan: "));
    // The picture pads the number to at least five digits.
    s.line(AppendAtColumn(65, l, doubleOn() + series + Format(double(number), QStringLiteral("#####00000"))) +
           doubleOff());
    l = AppendAtColumn(51, QStringLiteral(" ") + p.profile.line(1), QStringLiteral("Date        :"));
    s.line(AppendAtColumn(66, l, shortDate(p.date)));
    s.line(QStringLiteral(" ") + p.profile.line(2));
    l = AppendAtColumn(51, QStringLiteral(" ") + p.profile.line(3), QStringLiteral("Tempo No    :"));
    s.line(AppendAtColumn(66, l, p.tempo));
    s.line(rule(80));
    s.line(QStringLiteral("Delivery At:"));
    s.line(QStringLiteral("M/s."));
    // Without a delivery name, the four delivery lines are still written, but empty, so the 15
    // lines counted below hold in both cases.
    s.line(p.deliveryName.isEmpty() ? QString() : boldOn() + p.deliveryName + boldOff());
    for (int e = 1; e <= 3; ++e) {
        s.line(p.deliveryName.isEmpty() ? QString() : QStringLiteral(" ") + p.deliveryProfile.line(e));
    }
    s.line(rule(80));
    // The 15 lines are the thirteen party and delivery lines plus the lot line and rule written
    // next; the column heading then brings the count to 25.
    s.lineCount += 15;
    s.line(lotLine(first));
    s.line(rule(80));
    columnHeading(s);

    LotFigures f;
    bool lotChanged = false;
    int serial = 0;
    int idx = 0;
    const int n = rows.size();
    bool checkLot = true;
    while (true) {
        if (checkLot && (idx >= n || emptyLot(rows[idx].lot))) {
            break;
        }
        checkLot = true;
        const QString prevLot = rows[idx].lot;
        // Unlike the compact layout, left boxes here print their grade.
        const QString left = boxText(++serial, rows[idx], true, true);
        ++f.leftCount;
        f.leftSpools += rows[idx].spools;
        f.leftNet += rows[idx].net;
        ++idx;
        // Cleared only when a lot heading follows a full line; the left-only lot change skips the
        // check through its continue.
        bool pageCheck = true;
        if (idx >= n) {
            s.line(left);
        } else if (rows[idx].lot != prevLot) {
            s.line(left);
            s.line();
            s.line(rule(80));
            s.line(subtotalLine(f, Placement::AfterLeft));
            s.line(rule(80));
            s.line(rule(80));
            s.line(lotTotalLine(f));
            s.line(rule(80));
            f = {};
            s.lineCount += 8;
            s.line(rule(80));
            s.line(lotLine(rows[idx]));
            s.line(rule(80));
            s.lineCount += 3;
            lotChanged = true;
            columnHeading(s);
            checkLot = false;
            continue;
        } else {
            s.line(fullLine(left, boxText(++serial, rows[idx], false, false)));
            ++s.lineCount;
            ++f.rightCount;
            f.rightSpools += rows[idx].spools;
            f.rightNet += rows[idx].net;
            ++idx;
            if (idx < n && rows[idx].lot != prevLot) {
                s.line();
                s.line(rule(80));
                s.line(subtotalLine(f, Placement::AfterRight));
                s.line(rule(80));
                s.line(rule(80));
                s.line(lotTotalLine(f));
                s.line(rule(80));
                f = {};
                s.lineCount += 7;
                const QString lot = rows[idx].lot.trimmed();
                // A new lot of "0" or blank gets no heading, and the page check still runs on this
                // pass.
                if (lot != QLatin1String("0") && !lot.isEmpty()) {
                    s.line(rule(80));
                    s.line(lotLine(rows[idx]));
                    s.line(rule(80));
                    s.lineCount += 3;
                    lotChanged = true;
                    columnHeading(s);
                    checkLot = false;
                    pageCheck = false;
                }
            }
        }
        // Two blank lines follow the page's form feed before the rule and the column heading; the
        // count restarts at 1 and the heading adds 3.
        if (pageCheck && s.lineCount >= 60) {
            s.line(rule(80));
            s.lineWithFormFeed(QStringLiteral("Page : ") + Str(pageNo));
            ++pageNo;
            s.line();
            s.line();
            s.line(rule(80));
            s.lineCount = 1;
            columnHeading(s);
        }
    }

    // Fewer than 12 free lines of 60 end the page before the closing block.
    if (60 - s.lineCount < 12) {
        s.lineWithFormFeed(QStringLiteral(" Page : ") + Str(pageNo));
        ++pageNo;
    }
    s.line(rule(80));
    s.line(subtotalLine(f, Placement::End));
    s.line(rule(80));
    if (lotChanged) {
        s.line(rule(80));
        s.line(lotTotalLine(f));
        s.line(rule(80));
    }
    s.line(rule(40));
    // One line for each twist, between 40-column rules, instead of the compact layout's single
    // line.
    for (const TwistTotal& t : twistTotals(rows)) {
        l = AppendAtColumn(1, {}, t.twist);
        l = PlaceApart(l, 9, fig(t.count, QStringLiteral("######0"), 10));
        l = PlaceApart(l, 25, fig(t.spools, QStringLiteral("####0"), 5));
        s.line(PlaceApart(l, 31, fig(t.net, Weight, 10)));
    }
    s.line(rule(40));
    s.line(totalLine(rows));
    s.line(rule(40));
    s.line(QStringLiteral("Remarks :"));
    s.line(QStringLiteral("Received the above goods in Good Condition                  "));
    s.line(QStringLiteral("  Page : ") + Str(pageNo));
    s.line();
    s.line(signatures());
    // The form feed ends the challan, so the next one in the job starts on a new page.
    s.lineWithFormFeed();
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

} // namespace mb::challan
