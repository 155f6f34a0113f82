/*
 * Searches the stored boxes of one series and corrects one cell of a found box. searchBoxes builds
 * a WHERE clause and its bound values together, one clause for each ticked criterion, and reads
 * rows through boxColumns and boxFromRow. searchHeadings and searchCells shape the grid, while
 * isCorrectable, isWeightColumn and parseTypedDate decide which cells may change and what text
 * they accept. correctBox checks the typed text for its column, collects the new column values,
 * and writes them with updateIfUnchanged against a snapshot of the box as shown. A box changed
 * meanwhile is therefore not written; it is read again to tell the caller why.
 */
#include "packing/BoxSearch.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/DistinctValues.h"
#include "data/EditSave.h"
#include "data/Transaction.h"
#include "masters/production/Grades.h"
#include "masters/production/Lots.h"
#include "packing/BoxNumbers.h"
#include "packing/BoxRows.h"
#include "packing/Weights.h"

#include <QRegularExpression>

namespace mb::packing {

namespace {

// A Critical refusal with no box and reload false.
Corrected refusedCorrection(const QString& message)
{
    return {Outcome::refused(message, {}, Outcome::Icon::Critical), std::nullopt};
}

// The box as the search showed it, for the edit-save check: the columns a
// correction reads or writes and the challan marks.
data::RowSnapshot snapshotOf(const PackedBox& b)
{
    // The row is found by boxno; every listed column, t and chano among them, must still hold its
    // shown value for the update to apply.
    return {QStringLiteral("TPacL"),
            {{QStringLiteral("boxno"), b.boxno}},
            {{QStringLiteral("t"), b.t},
             {QStringLiteral("chano"), b.chano},
             {QStringLiteral("entdt"), data::isoDate(b.entdt)},
             {QStringLiteral("lot"), b.lot},
             {QStringLiteral("denno"), b.denno},
             {QStringLiteral("qual"), b.qual},
             {QStringLiteral("grade"), b.grade},
             {QStringLiteral("ptwt"), b.ptwt},
             {QStringLiteral("grwt"), b.grwt},
             {QStringLiteral("boxwt"), b.boxwt},
             {QStringLiteral("cops"), b.cops},
             {QStringLiteral("trwt"), b.trwt},
             {QStringLiteral("ntwt"), b.ntwt},
             {QStringLiteral("sz"), b.sz}}};
}

// The new values of a weight correction, with the tare and net weight of
// the box as corrected.
std::optional<Corrected> weightCorrection(PackedBox& b, int column, const QString& typed, data::ColumnValues& values)
{
    // A NaN from Val fails both comparisons, so it is refused like a negative figure.
    const double v = Val(typed);
    // No minus sign, and no overflow (which fails every comparison as "not
    // a number" does).
    if (!(v >= 0 && v <= LargestFigure)) {
        return refusedCorrection(QStringLiteral(" Please Enter Valid Value"));
    }
    switch (column) {
    case TubeWtColumn: b.ptwt = v; values << qMakePair(QStringLiteral("ptwt"), QVariant(v)); break;
    case GrossWtColumn: b.grwt = v; values << qMakePair(QStringLiteral("grwt"), QVariant(v)); break;
    case BoxWtColumn: b.boxwt = v; values << qMakePair(QStringLiteral("boxwt"), QVariant(v)); break;
    // The default covers CopsColumn, since only the four weight columns reach here; the spool
    // count is truncated, so 12.7 becomes 12.
    default: b.cops = static_cast<qint64>(v); values << qMakePair(QStringLiteral("cops"), QVariant(b.cops)); break;
    }
    // Gross is tested after the new value is set in b, so correcting the tube, box weight or
    // spools of a box with gross 0 is also refused.
    if (b.grwt == 0) {
        return refusedCorrection(QStringLiteral("Gross Wt. Cannot be Zero"));
    }
    const BoxWeights w = boxWeights(b.grwt, b.boxwt, static_cast<double>(b.cops), b.ptwt);
    if (w.net < 0) {
        return Corrected{Outcome::refused(QStringLiteral("Net Wt. Cannot be Negative"), {}, Outcome::Icon::None),
                         std::nullopt};
    }
    // Tare and net follow the changed column, so a weight correction writes three columns.
    values << qMakePair(QStringLiteral("trwt"), QVariant(w.tare)) << qMakePair(QStringLiteral("ntwt"), QVariant(w.net));
    // nullopt means the values are accepted and correctBox goes on to write them.
    return std::nullopt;
}

} // namespace

FoundBoxes searchBoxes(const QSqlDatabase& db, const BoxSearch& search)
{
    FoundBoxes found;
    const QString series = seriesOf(search.series);
    if (series.size() != 1) {
        found.outcome = refuseEmptySeries();
        found.field = SearchField::Series;
        return found;
    }
    // The series bounds keep every search inside the one series, whatever else is ticked.
    const SeriesBounds bounds = seriesBounds(series);
    QString where = QStringLiteral("boxno BETWEEN ? AND ?");
    // where and values grow in step: each placeholder added to where gets its value appended in
    // the same order.
    QVariantList values{bounds.first, bounds.last};
    if (search.inStock) {
        where += QStringLiteral(" AND ") + freeBoxCondition();
    }
    // The entry type and lot chosen as they print: an older build's "M101 "
    // is found with M101.
    if (search.byEntryType) {
        where += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("entp"));
        values << printsAsValues(search.entryType);
    }
    if (search.byLot) {
        where += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("lot"));
        values << printsAsValues(search.lot);
    }
    if (search.byDate) {
        where += QStringLiteral(" AND entdt BETWEEN ? AND ?");
        // BETWEEN includes both dates; they are bound as ISO date text.
        values << data::isoDate(search.from) << data::isoDate(search.to);
    }
    if (search.byBoxNumber) {
        // The box number is parsed only when ticked; a bad one refuses the search before any query
        // runs.
        const auto n = parseBoxNumber(search.boxNumber);
        if (!n) {
            found.outcome = refuseInvalidBox();
            found.field = SearchField::BoxNumber;
            return found;
        }
        where += QStringLiteral(" AND boxno = ?");
        values << SrFormat(series, *n);
    }
    QSqlQuery q = data::exec(
        db, QStringLiteral("SELECT %1 FROM TPacL WHERE %2 ORDER BY boxno LIMIT %3").arg(boxColumns(), where).arg(SearchLimit),
        values);
    while (q.next()) {
        found.boxes.append(boxFromRow(q));
    }
    if (found.boxes.isEmpty()) {
        // An empty result is refused, with boxes left empty.
        found.outcome = Outcome::refused(QStringLiteral(" Recors Not Found "), {}, Outcome::Icon::Critical);
    }
    return found;
}

QStringList boxLots(const QSqlDatabase& db)
{
    // Distinct values go through printedTexts, so a lot stored with a trailing blank is listed as
    // it prints.
    return printedTexts(data::distinctValues(db, QStringLiteral("TPacL"), QStringLiteral("lot")));
}

QStringList boxEntryTypes(const QSqlDatabase& db)
{
    return printedTexts(data::distinctValues(db, QStringLiteral("TPacL"), QStringLiteral("entp")));
}

QString searchHeadings()
{
    return QStringLiteral(" Box no     |   Date          | Lot       | Grade  | Tube Wt   |Gross Wt   |Box Wt   |cops   "
                          "|Tate Wt   |Nt Wt  |SZ | Challan |");
}

QStringList searchCells(const PackedBox& b)
{
    // Twelve cells in the order of SearchColumn; an invalid date shows as an empty cell.
    return {b.boxno,
            b.entdt.isValid() ? FormatDate(b.entdt, QStringLiteral("dd/mm/yyyy")) : QString(),
            b.lot,
            b.grade,
            CStr(b.ptwt),
            CStr(b.grwt),
            CStr(b.boxwt),
            CStr(static_cast<double>(b.cops)),
            CStr(b.trwt),
            CStr(b.ntwt),
            b.sz,
            CStr(static_cast<double>(b.chano))};
}

bool isCorrectable(const PackedBox& box, int column)
{
    switch (column) {
    case DateColumn:
    case LotColumn:
    case GradeColumn:
    case TubeWtColumn:
    case GrossWtColumn:
    case BoxWtColumn:
    case CopsColumn:
    // A correctable column is still refused for a box on a challan, judged from the box as passed
    // in.
    case TwistColumn: return !box.onChallan();
    default: return false;
    }
}

bool isWeightColumn(int column)
{
    // This relies on TubeWt through Cops being 4 to 7 in SearchColumn.
    return column >= TubeWtColumn && column <= CopsColumn;
}

std::optional<QDate> parseTypedDate(const QString& text)
{
    // "5/3/24", "5-3-24" and "5.3.24" each split into three parts.
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[/.-]")));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int month = parts.at(1).toInt(&okMonth);
    int year = parts.at(2).toInt(&okYear);
    // A year of three digits or more than four is refused; a one-digit or two-digit year is
    // widened below.
    if (!okDay || !okMonth || !okYear || parts.at(2).size() > 4 || parts.at(2).size() == 3) {
        return std::nullopt;
    }
    if (parts.at(2).size() <= 2) {
        // Under 30 adds 2000, else 1900: "24" gives 2024, "45" gives 1945 and "7" gives 2007.
        year += year < 30 ? 2000 : 1900;
    }
    // QDate checks the calendar, so 31/2/2024 gives nullopt.
    const QDate d(year, month, day);
    if (!d.isValid()) {
        return std::nullopt;
    }
    return d;
}

Corrected correctBox(const QSqlDatabase& db, const PackedBox& shown, int column, const QString& typed)
{
    // This tests the box as shown; whether the stored box is still free is tested by the update
    // itself.
    if (!isCorrectable(shown, column)) {
        return refusedCorrection(QStringLiteral(" Please Enter Valid Value"));
    }
    // The transaction is opened before the look-ups, so the lot and grade are read in the same
    // transaction as the update.
    data::Transaction tx(db);
    PackedBox b = shown;
    data::ColumnValues values;
    switch (column) {
    case DateColumn: {
        const auto date = parseTypedDate(typed);
        if (!date) {
            return refusedCorrection(QStringLiteral(" INVALID DATE "));
        }
        values << qMakePair(QStringLiteral("entdt"), QVariant(data::isoDate(*date)));
        break;
    }
    case LotColumn: {
        // The lot master's own lot text, denier and quality are written, not the typed text.
        const auto lot = production::findLot(db, typed);
        if (!lot) {
            return refusedCorrection(QStringLiteral(" Please Enter valid Lot .."));
        }
        values << qMakePair(QStringLiteral("lot"), QVariant(lot->lot))
               << qMakePair(QStringLiteral("denno"), QVariant(lot->denno))
               << qMakePair(QStringLiteral("qual"), QVariant(lot->qual));
        break;
    }
    case GradeColumn: {
        // The grade is written exactly as typed once loadGrade finds it.
        if (!production::loadGrade(db, typed)) {
            return refusedCorrection(QStringLiteral(" Please Enter valid Grade .."));
        }
        values << qMakePair(QStringLiteral("grade"), QVariant(typed));
        break;
    }
    case TwistColumn:
        // Only an upper-case S or Z is taken; "s" is refused.
        if (typed != QLatin1String("S") && typed != QLatin1String("Z")) {
            return refusedCorrection(QStringLiteral(" Please Enter Valid Value"));
        }
        values << qMakePair(QStringLiteral("sz"), QVariant(typed));
        break;
    default:
        if (const auto refused = weightCorrection(b, column, typed, values)) {
            return *refused;
        }
        break;
    }
    // The snapshot comes from shown, not from b, because b already holds corrected weights.
    data::RowSnapshot snapshot = snapshotOf(shown);
    // The snapshot holds t 'F' and chano 0 of a free box, so the update
    // itself changes only a box that is still not on a challan.
    if (!data::updateIfUnchanged(db, snapshot, values)) {
        // A failed update is explained by reading the box again: missing, now on a challan, or
        // otherwise changed; reload is true in each case.
        Corrected c;
        c.reload = true;
        c.box = findBox(db, shown.boxno);
        if (!c.box) {
            c.outcome = Outcome::refused(QStringLiteral(" Recors Not Found "), {}, Outcome::Icon::Critical);
        } else if (c.box->onChallan()) {
            c.outcome = Outcome::refused(
                QStringLiteral("You Can Not Edit BoxNo : %1 , Challan Already Made").arg(shown.boxno), {},
                Outcome::Icon::None);
        } else {
            c.outcome = Outcome::changedByOther();
        }
        return c;
    }
    // The box is read back before commit, so the returned box carries the stored values, tare and
    // net among them.
    Corrected c{Outcome::done(), findBox(db, shown.boxno)};
    tx.commit();
    return c;
}

} // namespace mb::packing
