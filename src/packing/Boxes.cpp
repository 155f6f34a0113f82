#include "packing/Boxes.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/WholeNumbers.h"
#include "data/DistinctValues.h"
#include "data/Transaction.h"
#include "masters/production/Grades.h"
#include "masters/production/Guards.h"
#include "masters/production/Lots.h"
#include "packing/BoxNumbers.h"
#include "packing/BoxRows.h"
#include "packing/Weights.h"
#include "signin/Rights.h"

#include <QPointer>
#include <QSqlDriver>

#include <array>

namespace mb::packing {

namespace {

using production::refuse;

// The columns a PackedBox is read from, in the order boxFromRow() takes them.
const QString BoxColumns = QStringLiteral(
    "boxno, srno, entno, entp, entdt, protp, lot, denno, qual, grade, macno, sz, merge, ptwt, grwt, boxwt, cops, "
    "trwt, ntwt, nm1, nm2, nm3, pcolor, userid, t, chano");

QString text(const QString& s)
{
    // A text column holds a text, never Null.
    return s.isNull() ? QStringLiteral("") : s;
}

// The statements of the box save, prepared once per connection: the save
// runs for every box the packing floor weighs, and preparing its insert
// anew costs as much as the insert itself.
enum SaveStatement { LotOfBox, InsertBox, UpdateCounter, InsertCounter, UpdateLastRecord, SaveStatementCount };

const QString& saveStatementText(SaveStatement s)
{
    static const QString texts[SaveStatementCount] = {
        // The grade is tested in the same statement: the save reads both
        // masters once.
        QStringLiteral("SELECT lot, denno, qual, EXISTS (SELECT 1 FROM genmst WHERE type = 'G' AND "
                       "Detail = ? COLLATE BINARY) FROM lotmst WHERE lot = ?"),
        QStringLiteral("INSERT INTO TPacL (boxno, srno, entno, entp, entdt, protp, lot, denno, qual, grade, macno, sz, "
                       "merge, ptwt, grwt, boxwt, cops, trwt, ntwt, nm1, nm2, nm3, pcolor, userid, t) "
                       "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F') "
                       "ON CONFLICT (boxno) DO NOTHING"),
        QStringLiteral("UPDATE genmst SET srno = ? WHERE type = 'P' AND Detail = ?"),
        QStringLiteral("INSERT INTO genmst (srno, type, Detail) VALUES (?, 'P', ?)"),
        QStringLiteral("UPDATE lastrec SET packing = ?"),
    };
    return texts[s];
}

class SaveStatements {
public:
    // Runs the statement with the values; its rows (or the rows it
    // changed) are read from the query it hands back, before the next run.
    QSqlQuery& run(const QSqlDatabase& db, SaveStatement s, const QVariantList& values)
    {
        if (driver_ != db.driver() || connection_ != db.connectionName()) {
            for (auto& q : queries_) {
                q.reset();
            }
            driver_ = db.driver();
            connection_ = db.connectionName();
        }
        std::optional<QSqlQuery>& q = queries_[s];
        if (!q) {
            q.emplace(db);
            q->setForwardOnly(true);
            if (!q->prepare(saveStatementText(s))) {
                q.reset();
                return fail(db, s, values);
            }
        }
        q->finish();
        for (int i = 0; i < values.size(); ++i) {
            q->bindValue(i, values.at(i));
        }
        if (!q->exec()) {
            return fail(db, s, values);
        }
        return *q;
    }

private:
    // A statement that fails is run once more by the data layer, which
    // reports the failure as every statement's failure is reported (and,
    // should it now succeed, hands back its result).
    QSqlQuery& fail(const QSqlDatabase& db, SaveStatement s, const QVariantList& values)
    {
        fallback_ = data::exec(db, saveStatementText(s), values);
        return fallback_;
    }

    QPointer<QSqlDriver> driver_;
    QString connection_;
    std::array<std::optional<QSqlQuery>, SaveStatementCount> queries_;
    QSqlQuery fallback_;
};

SaveStatements& saveStatements()
{
    static SaveStatements s;
    return s;
}

} // namespace

QString boxColumns()
{
    return BoxColumns;
}

PackedBox boxFromRow(const QSqlQuery& q)
{
    PackedBox b;
    b.boxno = q.value(0).toString();
    b.srno = q.value(1).toLongLong();
    b.entno = q.value(2).toLongLong();
    b.entp = q.value(3).toString();
    b.entdt = data::dateFromIso(q.value(4));
    b.protp = q.value(5).toString();
    b.lot = q.value(6).toString();
    b.denno = q.value(7).toString();
    b.qual = q.value(8).toString();
    b.grade = q.value(9).toString();
    b.macno = q.value(10).toString();
    b.sz = q.value(11).toString();
    b.merge = q.value(12).toString();
    b.ptwt = q.value(13).toDouble();
    b.grwt = q.value(14).toDouble();
    b.boxwt = q.value(15).toDouble();
    b.cops = q.value(16).toLongLong();
    b.trwt = q.value(17).toDouble();
    b.ntwt = q.value(18).toDouble();
    b.nm1 = q.value(19).toString();
    b.nm2 = q.value(20).toString();
    b.nm3 = q.value(21).toString();
    b.pcolor = q.value(22).toString();
    b.userid = q.value(23).toString();
    b.t = q.value(24).toString();
    b.chano = q.value(25).toLongLong();
    return b;
}

QString freeBoxCondition()
{
    return QStringLiteral("(t IS NULL OR t <> 'T') AND chano = 0");
}

bool PackedBox::onChallan() const
{
    return t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 || chano != 0;
}

QStringList productionTypes()
{
    return {QStringLiteral("Production"), QStringLiteral("Row Mat."), QStringLiteral("RePacking")};
}

namespace {

const QStringList& productionCodes()
{
    static const QStringList codes = {QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("S")};
    return codes;
}

} // namespace

std::optional<QString> productionTypeCode(const QString& caption)
{
    const qsizetype i = productionTypes().indexOf(caption.trimmed());
    if (i < 0) {
        return std::nullopt;
    }
    return productionCodes().at(i);
}

QStringList machines()
{
    QStringList m;
    for (int i = 1; i <= 5; ++i) {
        m << QStringLiteral("M/C-%1").arg(i);
    }
    return m;
}

QString userStamp(int userId, const QDateTime& now)
{
    return Str(userId) + DateTimeStamp(now);
}

QDate earliestPackingDate()
{
    // The earliest date a date box takes by default (14 September 1752, the
    // first day of the Gregorian calendar in Britain). The packing screen's
    // date box is set to this range, so the box and the save take the same
    // dates.
    return QDate(1752, 9, 14);
}

QDate latestPackingDate()
{
    return QDate(9999, 12, 31);
}

BoxCheck checkBox(const SlipHeader& header, const BoxEntry& entry)
{
    const QString series = seriesOf(header.series);
    if (series.size() != 1) {
        return production::FieldRefusal<BoxField>{BoxField::Series, refuseEmptySeries()};
    }
    if (!header.date.isValid() || header.date < earliestPackingDate() || header.date > latestPackingDate()) {
        return refuse(BoxField::Date, QStringLiteral("Entry Date must be a date from %1 to %2.")
                                          .arg(earliestPackingDate().toString(QStringLiteral("dd/MM/yyyy")),
                                               latestPackingDate().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    if (!productionCodes().contains(header.productionType)) {
        return refuse(BoxField::ProductionType,
                      QStringLiteral("Prod. Type must be one of %1.").arg(productionTypes().join(QStringLiteral(", "))));
    }
    if (header.lot.trimmed().isEmpty()) {
        return refuse(BoxField::Lot, {});
    }
    if (header.grade.trimmed().isEmpty()) {
        return refuse(BoxField::Grade, QStringLiteral(" Please Enter valid Grade .."));
    }
    // Tested as it is stored, upper case.
    if (auto unfit = production::firstUnfitText<BoxField>(
            {{BoxField::Twist, "S/Z Type", header.twist.toUpper(), TwistWidth},
             {BoxField::PreparedBy, "Prepared By", header.preparedBy, SlipNameWidth},
             {BoxField::WeighedBy, "Weight By", header.weighedBy, SlipNameWidth},
             {BoxField::CheckedBy, "Checked By", header.checkedBy, SlipNameWidth},
             {BoxField::TubeColour, "P.Color", header.tubeColour, SlipNameWidth}})) {
        return unfit;
    }
    if (entry.boxNumber.trimmed().isEmpty()) {
        return refuse(BoxField::BoxNumber, {});
    }
    if (!parseBoxNumber(entry.boxNumber)) {
        return production::FieldRefusal<BoxField>{BoxField::BoxNumber, refuseBoxNumber(entry.boxNumber)};
    }
    // The cells take no minus sign, so no figure is negative and the net
    // never exceeds the gross; nor is any an overflow.
    const struct {
        BoxField field;
        const char* name;
        const QString& text;
    } figures[] = {{BoxField::Gross, "Gross Wt.", entry.gross},
                   {BoxField::BoxWeight, "Box Wt.", entry.boxWeight},
                   {BoxField::Spools, "Spool", entry.spools},
                   {BoxField::TubeWeight, "Tube Wt.", header.tubeWeight}};
    for (const auto& f : figures) {
        if (const auto message = figureRefusal(QLatin1String(f.name), Val(f.text))) {
            return refuse(f.field, *message);
        }
    }
    if (isZeroGross(entry.gross)) {
        return refuse(BoxField::Gross, QStringLiteral("Gross Wt. Cannot be Zero"));
    }
    if (rowWeights(entry.gross, entry.boxWeight, entry.spools, header.tubeWeight).net < 0) {
        return refuse(BoxField::Net, QStringLiteral("Net Wt. Cannot be Negative"), {}, Outcome::Icon::None);
    }
    return std::nullopt;
}

bool isZeroGross(const QString& gross)
{
    return Val(gross) == 0;
}

bool hasZeroSpools(const BoxEntry& entry)
{
    return Val(entry.spools) == 0;
}

std::optional<QString> boxNumberOf(const QString& series, const QString& number)
{
    const auto n = parseBoxNumber(number);
    if (!n || seriesOf(series).size() != 1) {
        return std::nullopt;
    }
    return SrFormat(series, *n);
}

bool boxExists(const QSqlDatabase& db, const QString& boxno)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TPacL WHERE boxno = ?"), {boxno}).has_value();
}

Outcome refuseDuplicateBox()
{
    return Outcome::refused(QStringLiteral("Duplicate BoxNo"), {}, Outcome::Icon::Critical);
}

std::optional<PackedBox> findBox(const QSqlDatabase& db, const QString& boxno)
{
    QSqlQuery q = data::exec(db, QStringLiteral("SELECT %1 FROM TPacL WHERE boxno = ?").arg(BoxColumns), {boxno});
    if (!q.next()) {
        return std::nullopt;
    }
    return boxFromRow(q);
}

SavedBox saveBox(const QSqlDatabase& db, const SlipHeader& header, const BoxEntry& entry, int userId,
                 const QDateTime& now, const QVector<RightEntry>& rights)
{
    SavedBox saved;
    if (saved.outcome = signin::requireModuleAccess(rights, PackingModule); !saved.outcome.ok()) {
        return saved;
    }
    if (const BoxCheck refused = checkBox(header, entry)) {
        saved.outcome = refused->outcome;
        saved.field = refused->field;
        return saved;
    }
    const qint32 number = *parseBoxNumber(entry.boxNumber);
    PackedBox& b = saved.box;
    b.boxno = SrFormat(header.series, number);
    b.srno = entry.serial;
    b.entp = text(header.entryType);
    b.entdt = header.date;
    b.protp = text(header.productionType);
    b.lot = header.lot;
    b.grade = header.grade;
    b.macno = text(header.machine);
    b.sz = text(header.twist).toUpper();
    b.merge = header.plasticTube ? QStringLiteral("T") : QStringLiteral("F");
    b.ptwt = Val(header.tubeWeight);
    b.grwt = Val(entry.gross);
    b.boxwt = Val(entry.boxWeight);
    b.cops = ValInt64(entry.spools);
    const BoxWeights w = boxWeights(b.grwt, b.boxwt, static_cast<double>(b.cops), b.ptwt);
    b.trwt = w.tare;
    b.ntwt = w.net;
    b.nm1 = text(header.preparedBy);
    b.nm2 = text(header.weighedBy);
    b.nm3 = text(header.checkedBy);
    b.pcolor = text(header.tubeColour);
    b.userid = userStamp(userId, now);
    b.t = QStringLiteral("F");

    data::Transaction tx(db);
    SaveStatements& run = saveStatements();
    // The lot as the lot master holds it, read in the save's transaction:
    // a lot that is not there never reaches a box, and the box carries the
    // lot's denier and quality as they now stand.
    // The lot and the grade are the ones their look-ups find
    // (production::storedLotKey, storedGradeKey): each key without outer
    // blanks, one seek; only where none is stored so is an older database's
    // key with an outer blank sought. So a grade taken from its list, or
    // typed with a blank, is stored as it prints where the master holds it
    // so ("1 St" beside an older "1 St ").
    b.grade = keyText(b.grade);
    QSqlQuery* lot = &run.run(db, LotOfBox, {b.grade, keyText(b.lot)});
    bool found = lot->next();
    if (!found) {
        lot->finish();
        if (const auto stored = production::storedLotKey(db, b.lot)) {
            lot = &run.run(db, LotOfBox, {b.grade, *stored});
            found = lot->next();
        }
    }
    if (!found) {
        lot->finish();
        saved.outcome = Outcome::refused(QStringLiteral(" Please Enter valid Lot .."), {}, Outcome::Icon::Critical);
        saved.field = BoxField::Lot;
        return saved;
    }
    const bool gradeAsItPrints = lot->value(3).toBool();
    b.lot = lot->value(0).toString();
    b.denno = text(lot->value(1).toString());
    b.qual = text(lot->value(2).toString());
    lot->finish();
    if (!gradeAsItPrints) {
        // A grade deleted from the master meanwhile, or never in it.
        const auto stored = production::storedGradeKey(db, b.grade);
        if (!stored) {
            saved.outcome =
                Outcome::refused(QStringLiteral(" Please Enter valid Grade .."), {}, Outcome::Icon::Critical);
            saved.field = BoxField::Grade;
            return saved;
        }
        b.grade = *stored;
    }
    // A number stored already, also by another user a moment ago, inserts
    // nothing.
    if (run.run(db, InsertBox,
                {b.boxno, b.srno, b.entp, data::isoDate(b.entdt), b.protp, b.lot, b.denno, b.qual, b.grade, b.macno,
                 b.sz, b.merge, b.ptwt, b.grwt, b.boxwt, b.cops, b.trwt, b.ntwt, b.nm1, b.nm2, b.nm3, b.pcolor,
                 b.userid})
            .numRowsAffected() < 1) {
        saved.outcome = refuseDuplicateBox();
        saved.field = BoxField::BoxNumber;
        return saved;
    }
    // The counter holds the number of the box saved last; a series gets its
    // one counter row with its first box.
    const QString series = seriesOf(header.series);
    if (run.run(db, UpdateCounter, {number, series}).numRowsAffected() < 1) {
        run.run(db, InsertCounter, {number, series});
    }
    run.run(db, UpdateLastRecord, {number});
    tx.commit();
    return saved;
}

Reconfirmed reconfirmBox(const QSqlDatabase& db, const QString& boxno, const QString& number, bool onlyRowOfSlip,
                         bool editRight)
{
    Reconfirmed r;
    r.stored = findBox(db, boxno);
    if (!r.stored) {
        r.outcome = Outcome::refused(QStringLiteral(" Recors Not Found "), {}, Outcome::Icon::Critical);
        return r;
    }
    if (r.stored->onChallan()) {
        r.outcome = Outcome::refused(
            QStringLiteral("You Can Not Edit BoxNo : %1 , Challan Already Made").arg(number), {}, Outcome::Icon::None);
        return r;
    }
    if (onlyRowOfSlip && !editRight) {
        r.outcome = Outcome::refused(QStringLiteral("Access Denied"), QStringLiteral("You Have No Right "),
                                     Outcome::Icon::Critical);
        r.newSlip = true;
        return r;
    }
    r.outcome = Outcome::done();
    return r;
}

QStringList storedNames(const QSqlDatabase& db, NameField field)
{
    static const char* const columns[] = {"nm1", "nm2", "nm3", "pcolor"};
    // Each name once as it prints: an older build stored some with a blank.
    return printedTexts(
        data::distinctValues(db, QStringLiteral("TPacL"), QString::fromLatin1(columns[static_cast<int>(field)])));
}

} // namespace mb::packing
