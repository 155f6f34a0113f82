#include "challan/entry/Challans.h"

#include "challan/entry/ChallanLists.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "data/ReadTransaction.h"
#include "data/RowCursor.h"
#include "data/Transaction.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/production/Commodities.h"
#include "packing/Boxes.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace mb::challan {

namespace {

const QString SaveTitle = QStringLiteral("Challan");

// The account of a ledger name. A name left as the loaded challan showed
// it (`shown`, the name account `held` bore) keeps that account while it
// still bears that name, letter for letter: an older database's twin
// ("ASHA TEXTILES " beside ASHA TEXTILES) is found by no typed name, and
// only a name the clerk picks or types moves the challan.
std::optional<qint64> ledgerCode(const QSqlDatabase& db, const QString& name, const QString& shown = {},
                                 qint64 held = 0)
{
    if (held != 0 && !shown.isEmpty() && keptAsStored(name, shown) &&
        data::scalar(db, QStringLiteral("SELECT 1 FROM TMLedgr WHERE ledcd = ? AND Lednm = ? COLLATE BINARY"),
                     {held, shown})) {
        return held;
    }
    const KeyColumn ledgerNames{QStringLiteral("TMLedgr"), QStringLiteral("Lednm")};
    const auto code = findByKey(db, ledgerNames, name, [&db](const QString& key) {
        return data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {key});
    });
    if (!code) {
        return std::nullopt;
    }
    return code->toLongLong();
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// A box still is what its line lists: of the line's lot (its stored lot
// prints as the lot listed, as the box lists find it: an older database's
// "M101 " is M101), with the grade, denier, twist, spools and net weight
// it was listed with. Texts compare without regard to case, as the box
// lists find them; an empty text stands for none, stored or listed (a box
// listed without a denier or twist has a null text, which binds as NULL).
// Weights are kept to the gram: two that differ by less than half a gram
// are the same weight. bindAsListed binds its values.
const QString BoxAsListed = printsAsSql(QStringLiteral("lot")) +
                            QStringLiteral(" AND COALESCE(grade, '') = COALESCE(?, '') COLLATE NOCASE "
                                           "AND COALESCE(denno, '') = COALESCE(?, '') COLLATE NOCASE AND "
                                           "COALESCE(sz, '') = COALESCE(?, '') COLLATE NOCASE AND COALESCE(cops, 0) "
                                           "= ? AND ABS(COALESCE(ntwt, 0) - ?) < 0.0005");

// Binds the values of BoxAsListed from the placeholder `first` on: the
// line's lot, then the box as listed.
void bindAsListed(QSqlQuery& q, int first, const QString& lot, const FreeBox& box)
{
    const QVariantList values = printsAsValues(lot) +
                                QVariantList{box.grade, box.denier, box.twist, box.spools, box.net};
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(first + i, values.at(i));
    }
}

// Marks boxes as on a challan line, one prepared statement for all of
// them. A box is marked only while it is free and still is what the line
// lists: of the line's lot, with the grade, denier, twist, spools and net
// weight it was listed with (another user may have corrected it, or
// deleted it and packed another under its number, since the boxes were
// listed). mark() says whether it was, so that the save can be undone and
// say why.
class BoxMarks {
public:
    BoxMarks(const QSqlDatabase& db, int number, int line, const QString& series, const QDate& date,
             const QString& lot)
        : q_(db), lot_(lot)
    {
        if (!q_.prepare(sql())) {
            throw data::statementFailure(q_, sql());
        }
        q_.bindValue(0, number);
        q_.bindValue(1, line);
        q_.bindValue(2, isoDate(date));
        q_.bindValue(3, series);
    }
    bool mark(const FreeBox& box)
    {
        q_.bindValue(4, box.boxno);
        bindAsListed(q_, 5, lot_, box);
        if (!q_.exec()) {
            throw data::statementFailure(q_, sql());
        }
        return q_.numRowsAffected() == 1;
    }

private:
    static QString sql()
    {
        return QStringLiteral("UPDATE TPacL SET t = 'T', chano = ?, chkbx = ?, chadt = ?, chatp = '', chasr = ? "
                              "WHERE boxno = ? AND COALESCE(t, '') <> 'T' AND ") +
               BoxAsListed;
    }
    QSqlQuery q_;
    QString lot_;
};

// The spools of a line's boxes on plastic tubes (merge 'T'), 0 when none.
qint64 plasticSpools(const QSqlDatabase& db, const QString& series, int number, int line)
{
    return data::scalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(cops), 0) FROM TPacL WHERE chano = ? AND chasr = ? "
                                       "AND chkbx = ? AND merge = 'T'"),
                        {number, series, line})
        .value_or(0)
        .toLongLong();
}

struct Parties {
    qint64 party = 0;
    qint64 delivery = 0;
    qint64 broker = 0;
};

// The challan an edit saves again: its loaded boxes count as free, as the
// save releases them before it marks any.
struct Releasing {
    QString series;
    int number = 0;
    QSet<QString> boxes;

    explicit Releasing(const LoadedChallan& loaded)
        : series(loaded.entry.series), number(loaded.entry.number)
    {
        for (const ChallanLine& l : loaded.entry.lines) {
            for (const FreeBox& b : l.boxes) {
                boxes.insert(b.boxno);
            }
        }
    }
    // Whether box `boxno`, marked with challan `chano` of series `chasr`,
    // is one the save releases.
    bool releases(const QString& boxno, const QVariant& chano, const QVariant& chasr) const
    {
        return boxes.contains(boxno) && chano.toInt() == number && chasr.toString() == series;
    }
};

// Why a box of the line could not be marked: it is on a challan already
// (other than one of the boxes `releasing` frees first), it is gone, or it
// no longer is what the line lists. The refusal names the box grid, whose
// boxes the screen then lists afresh.
Outcome boxRefused(const QSqlDatabase& db, const QString& lot, const FreeBox& shown,
                   const Releasing* releasing = nullptr)
{
    const auto stored = data::rows(db,
                                   QStringLiteral("SELECT COALESCE(t, ''), COALESCE(lot, ''), COALESCE(grade, ''), "
                                                  "COALESCE(denno, ''), COALESCE(sz, ''), COALESCE(cops, 0), "
                                                  "COALESCE(ntwt, 0), chano, chasr FROM TPacL WHERE boxno = ?"),
                                   {shown.boxno});
    QString message;
    if (stored.isEmpty()) {
        message = QStringLiteral("Box %1 is not found.").arg(shown.boxno);
    } else if (stored[0][0].toString().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 &&
               !(releasing && releasing->releases(shown.boxno, stored[0][7], stored[0][8]))) {
        message = QStringLiteral("Box %1 is already on a challan.").arg(shown.boxno);
    } else {
        const QVariantList& b = stored[0];
        // What differs, each as it now is and as it was listed.
        QStringList now;
        QStringList listed;
        const struct {
            const char* what;
            QString stored;
            QString shown;
        } texts[] = {{"lot", keyText(b[1].toString()), keyText(lot)},
                     {"grade", b[2].toString(), shown.grade},
                     {"denier", b[3].toString(), shown.denier},
                     {"twist", b[4].toString(), shown.twist}};
        for (const auto& t : texts) {
            if (!data::sameName(t.stored, t.shown)) {
                auto named = [&](const QString& v) {
                    return QString::fromLatin1(t.what) + QLatin1Char(' ') + (v.isEmpty() ? QStringLiteral("(none)") : v);
                };
                now << named(t.stored);
                listed << named(t.shown);
            }
        }
        const QString kg = QStringLiteral("0.000");
        if (b[5].toLongLong() != shown.spools || weightGrams(b[6].toDouble()) != weightGrams(shown.net)) {
            now << QStringLiteral("%1 spools and %2 kg").arg(QString::number(b[5].toLongLong()), Format(b[6].toDouble(), kg));
            listed << QStringLiteral("%1 spools and %2 kg").arg(QString::number(shown.spools), Format(shown.net, kg));
        }
        message = QStringLiteral("Box %1 now holds %2, not the %3 listed.")
                      .arg(shown.boxno, now.join(QStringLiteral(", ")), listed.join(QStringLiteral(", ")));
    }
    return Outcome::refused(message + QStringLiteral(" Nothing was saved; the boxes are listed again as they now stand."),
                            SaveTitle, Outcome::Look::Exclamation, QStringLiteral("MSF"));
}

// The invoice's rates and the other figures typed on the screen: its boxes
// take no minus sign, so each is a number from 0 on, and none may be an
// overflow; a percentage is at most 100. The refusal names the field and
// puts the cursor in its box.
Outcome checkFigures(const ChallanEntry& e)
{
    const InvoiceRates& r = e.invoice.rates;
    const struct {
        const char* name;
        const char* box;
        double value;
        bool percentage;
    } figures[] = {{"Rate", "TxtRate", r.rate, false},
                   {"Rate with excise", "TxtWithExeRate", e.withExciseRate, false},
                   {"Basic %", "txtBasicP", r.basicPct, true},
                   {"Special %", "txtSpeP", r.specialPct, true},
                   {"H.Ed.Ces %", "txtAddP", r.higherCessPct, true},
                   {"Ed.Cess %", "txtNccdP", r.eduCessPct, true},
                   {"Transport per kg", "txtOtherP", r.transportPerKg, false},
                   {"Sale Tax %", "txtSalTaxP", r.vatPct, true},
                   {"Octroi %", "TxtOctroiP", r.octroiPct, true},
                   {"SGST %", "txtSGstPer", r.sgstPct, true},
                   {"CGST %", "txtCGstPer", r.cgstPct, true},
                   {"IGST %", "txtIGstPer", r.igstPct, true},
                   {"Payment days", "AtPayperiod", e.payDays, false}};
    for (const auto& f : figures) {
        const QString name = QLatin1String(f.name);
        if (const auto message = f.percentage ? percentageRefusal(name, f.value) : figureRefusal(name, f.value)) {
            return Outcome::refused(*message, SaveTitle, Outcome::Look::Exclamation, QLatin1String(f.box));
        }
    }
    // The weights of its boxes add up to what the weight boxes show, and
    // its spools to what the Total Cops box shows.
    if (const auto message = figureRefusal(QStringLiteral("Total Net Wt."), e.totalNet())) {
        return Outcome::refused(*message, SaveTitle, Outcome::Look::Exclamation, QStringLiteral("txtNt"));
    }
    if (const auto message = figureRefusal(QStringLiteral("Total Cops"), static_cast<double>(e.totalSpools()))) {
        return Outcome::refused(*message, SaveTitle, Outcome::Look::Exclamation, QStringLiteral("txtCps"));
    }
    return Outcome::done();
}

// The texts typed on the screen, no longer than their boxes hold.
Outcome checkWidths(const ChallanEntry& e)
{
    return widthsRefusal({{"Tempo No.", "txtTempo", e.tempo, TempoWidth},
                          {"Transport", "Atext1", e.transporter, TransporterWidth},
                          {"Cont.No", "TxtA1", e.containerNo, ReferenceWidth},
                          {"ARE1 No", "TxtA2", e.are1No, ReferenceWidth}},
                         SaveTitle, Outcome::Look::Exclamation);
}

void recordSeries(const QSqlDatabase& db, const QString& series)
{
    data::exec(db, QStringLiteral("INSERT INTO NoMst (TYPE, ChallanTp, NOm, SERIES) VALUES ('CHA', '', 1, ?)"), {series});
}

// A line's lot and grade in the letters its boxes hold: the boxes are
// found in any case ("straße-1" finds those of STRASSE-1), and the line
// keeps what was found, without the outer blanks an older build left on
// some boxes ("M101 "), as a key is stored. A lot left as the loaded line
// held it (`loadedLot`; none for a new line) keeps it as the box stores it
// while the box still holds it letter for letter, so that the line and its
// boxes still agree. As typed where its first box is gone (its marking then
// refuses the save).
std::pair<QString, QString> lotAndGradeFound(const QSqlDatabase& db, const ChallanLine& l, const QString* loadedLot)
{
    const auto found =
        data::rows(db, QStringLiteral("SELECT lot, grade FROM TPacL WHERE boxno = ?"), {l.boxes.first().boxno});
    if (found.isEmpty()) {
        return {l.lot, l.grade};
    }
    const auto stored = [](const QVariant& v, const QString& typed) {
        return v.isNull() ? typed : keyText(v.toString());
    };
    const QString boxLot = found[0][0].toString();
    if (loadedLot && keptAsStored(l.lot, *loadedLot) && boxLot == *loadedLot) {
        return {boxLot, stored(found[0][1], l.grade)};
    }
    return {stored(found[0][0], l.lot), stored(found[0][1], l.grade)};
}

// Writes the challan's lines, marks their boxes and stores each line's
// plastic-tube spools. Refused at the first box that is not as listed: the
// mark is the save's one check of each box (checkBoxes makes it ahead for
// the screen), and the caller's transaction then writes nothing. `loaded`
// is the challan an edit saves again (none for a new one).
Outcome writeLines(const QSqlDatabase& db, const ChallanEntry& e, const Parties& codes, const QString& stamp,
                   const LoadedChallan* loaded)
{
    data::Transaction::require(db);
    const QString series = e.series.trimmed();
    for (int i = 0; i < e.lines.size(); ++i) {
        const ChallanLine& l = e.lines[i];
        if (l.boxes.isEmpty()) {
            continue; // a line emptied by an edit is not written
        }
        const int line = i + 1;
        const auto [lot, grade] =
            lotAndGradeFound(db, l, loaded && i < loaded->entry.lines.size() ? &loaded->entry.lines[i].lot : nullptr);
        data::exec(db,
                   QStringLiteral("INSERT INTO TChalM (A1, A2, chano, invno, InvRate, chadt, tempno, ledcd, delcd, "
                                  "lot, den, grade, TotBox, Cops, ntwt, chkchl, chatp, sr, UserID, TrasNm, pttot) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {e.containerNo, e.are1No, e.number, e.number, e.invoice.rates.rate, isoDate(e.date), e.tempo,
                    codes.party, codes.delivery, lot, l.denier, grade, l.boxes.size(), l.totalSpools(),
                    l.totalNet(), line, storedChallanType(e.type), series, stamp, e.transporter});
        BoxMarks marks(db, e.number, line, series, e.date, l.lot);
        for (const FreeBox& b : l.boxes) {
            if (!marks.mark(b)) {
                return boxRefused(db, l.lot, b);
            }
        }
        data::exec(db, QStringLiteral("UPDATE TChalM SET pttot = ? WHERE sr = ? AND chano = ? AND chkchl = ?"),
                   {plasticSpools(db, series, e.number, line), series, e.number, line});
    }
    return Outcome::done();
}

// The invoice's columns other than its key, computed on all lines.
data::ColumnValues invoiceColumns(const ChallanEntry& e, const Parties& codes, double commCode, const QString& stamp)
{
    const InvoiceAmounts a = e.invoice.ComputeInvoice(e.totalNet());
    const InvoiceRates& r = e.invoice.rates;
    int boxes = 0;
    for (const auto& l : e.lines) {
        boxes += l.boxes.size();
    }
    const qint64 spools = e.totalSpools();
    auto c = [](const char* name, const QVariant& v) { return qMakePair(QString::fromLatin1(name), v); };
    return {c("invdt", isoDate(e.date)), c("invtm", e.invoiceTime),
            c("tempno", e.tempo), c("ledcd", codes.party),
            c("commcode", mb::Val(mb::Format(commCode, QStringLiteral("0.00##")))), c("totbx", boxes),
            c("cops", spools), c("ntwt", e.totalNet()), c("AssVal", a.assessable), c("bedper", r.basicPct),
            c("bedamt", a.basic), c("sedper", r.specialPct), c("sedamt", a.special), c("aedper", r.higherCessPct),
            c("aedamt", a.higherCess), c("nccdper", r.eduCessPct), c("nccdamt", a.eduCess),
            c("otherPer", r.transportPerKg), c("otheramt", a.transport), c("cstPer", r.octroiPct),
            c("cstamt", a.octroi), c("SGstPer", r.sgstPct), c("SGstAmt", a.sgst), c("CGstPer", r.cgstPct),
            c("CGstAmt", a.cgst), c("IGstPer", r.igstPct), c("IGstAmt", a.igst), c("PayTerm", e.payDays),
            c("SalPer", r.vatPct), c("SalAmt", a.vat), c("BillAmt", a.bill), c("BasicBal", e.basicRegister),
            c("SpeBal", e.specialRegister), c("AddBal", e.cessRegister), c("exerate", e.withExciseRate),
            c("trate", r.rate), c("BrockCode", codes.broker), c("job", e.commodity.left(3)), c("UserID", stamp)};
}

QString countedElsewhereNotice(const CountedElsewhere& c)
{
    return QStringLiteral("%1 shares its code %2 with %3, the first commodity entered with that code: this invoice "
                          "will count under %4, not under %1.")
        .arg(c.commodity, CStr(c.code), c.under.commodity, accounts::countedUnderWords(c.under));
}

// A commodity whose invoices count under another is saved only where the
// clerk was told so, and only while what was told is exactly so: a save
// told of another commodity, code or account than the one it counts under
// now, or told of one while it now counts under its own, is refused with
// what is so now. A save told nothing needs nothing to be told.
// `elsewhere` is what the save's check finds now (countedElsewhere).
Outcome checkCountedAsTold(const QSqlDatabase& company, const ChallanEntry& e,
                           const std::optional<CountedElsewhere>& elsewhere, const LoadedChallan* loaded)
{
    if (elsewhere == e.told) {
        return Outcome::done();
    }
    QString notice;
    if (elsewhere) {
        notice = countedElsewhereNotice(*elsewhere);
    } else {
        const auto chosen = invoiceCommodity(company, e.commodity, loaded);
        const auto own = chosen ? accounts::countedUnderCode(company, chosen->code) : std::nullopt;
        if (!own) {
            return Outcome::done(); // no such commodity: resolveCodes refuses it
        }
        notice = QStringLiteral("%1 is now the first commodity entered with its code %2: this invoice will count under "
                                "%3, not under %4.")
                     .arg(e.commodity, CStr(chosen->code), accounts::countedUnderWords(*own), e.told->under.commodity);
    }
    return Outcome::refused(notice + QStringLiteral(" Nothing was saved: save again to go on."), SaveTitle,
                            Outcome::Look::Exclamation, QStringLiteral("comboComdity"));
}

// Each box of the lines can be marked now, as writeLines marks it: free
// (or one of the boxes `releasing` frees first) and still what its line
// lists. The first that cannot is refused as writeLines refuses it. One
// prepared statement reads every box. The saves leave this to their marks
// (writeLines), which refuse the same box with the same words.
Outcome checkBoxes(const QSqlDatabase& db, const ChallanEntry& e, const Releasing* releasing)
{
    const QString sql = QStringLiteral("SELECT 1 FROM TPacL WHERE boxno = ? AND (COALESCE(t, '') <> 'T' OR "
                                       "(chano = ? AND chasr = ?)) AND ") +
                        BoxAsListed;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        throw data::statementFailure(q, sql);
    }
    for (const ChallanLine& l : e.lines) {
        for (const FreeBox& b : l.boxes) {
            // A box on a challan is markable only where the save frees it.
            const bool released = releasing && releasing->boxes.contains(b.boxno);
            q.bindValue(0, b.boxno);
            q.bindValue(1, released ? QVariant(releasing->number) : QVariant());
            q.bindValue(2, released ? QVariant(releasing->series) : QVariant());
            bindAsListed(q, 3, l.lot, b);
            if (!q.exec()) {
                throw data::statementFailure(q, sql);
            }
            const bool markable = q.next();
            q.finish();
            if (!markable) {
                return boxRefused(db, l.lot, b, releasing);
            }
        }
    }
    return Outcome::done();
}

// The party, delivery and broker codes from their names as they stand now,
// and the commodity's tariff code. Of the `loaded` challan (none for a new
// one), a name left as loaded keeps the code the challan holds
// (ledgerCode, invoiceCommodity).
Outcome resolveCodes(const QSqlDatabase& company, const ChallanEntry& e, const LoadedChallan* loaded, Parties& codes,
                     double& commCode)
{
    const LoadedCodes held = loaded ? loaded->codes : LoadedCodes();
    const auto shown = [loaded](QString ChallanEntry::*name) { return loaded ? loaded->entry.*name : QString(); };
    // Codes from the names as they stand now.
    const auto party = ledgerCode(company, e.party, shown(&ChallanEntry::party), held.party);
    if (!party) {
        return Outcome::refused(QStringLiteral("Party Not Found, Check the Spell"), {}, Outcome::Look::Plain,
                                QStringLiteral("atxtParty"));
    }
    const auto delivery = e.delivery.isEmpty()
                              ? party
                              : ledgerCode(company, e.delivery, shown(&ChallanEntry::delivery), held.delivery);
    if (!delivery) {
        return Outcome::refused(QStringLiteral("No Record"), {}, Outcome::Look::Plain, QStringLiteral("txtDelCode"));
    }
    qint64 broker = 0;
    if (!e.broker.isEmpty()) {
        const auto b = ledgerCode(company, e.broker, shown(&ChallanEntry::broker), held.broker);
        if (!b) {
            return Outcome::refused(QStringLiteral("Brocker Not Found, Check the Spell"), {}, Outcome::Look::Plain,
                                    QStringLiteral("AtBrk"));
        }
        broker = *b;
    }
    const auto chosen = invoiceCommodity(company, e.commodity, loaded);
    if (!chosen) {
        return Outcome::refused(QStringLiteral("Select the commodity of the invoice."), SaveTitle,
                                Outcome::Look::Exclamation, QStringLiteral("comboComdity"));
    }
    codes = {*party, *delivery, broker};
    commCode = chosen->code;
    return Outcome::done();
}

// The entry as the save of `loaded` (none for a new challan) writes it: a
// loaded challan keeps its key. The transport, which its list offers and a
// report selects, is stored as a key is (keyText), and its width checked so.
ChallanEntry asSaved(const ChallanEntry& entry, const LoadedChallan* loaded)
{
    ChallanEntry e = entry;
    e.transporter = keyText(e.transporter);
    if (loaded) {
        e.series = loaded->entry.series;
        e.number = loaded->entry.number;
    }
    return e;
}

// Every check of a save before its boxes, in its order, reading only: the
// codes the save writes and where its invoice counts come back in `codes`,
// `commCode` and `counted`. The boxes come next: a save checks each as it
// marks it (writeLines), foreseeChallanSave with checkBoxes. What the
// clerk was told (ChallanEntry::told) is left to the save, after its boxes.
Outcome checkSave(const QSqlDatabase& company, const ChallanEntry& entry, const LoadedChallan* loaded, Parties& codes,
                  double& commCode, std::optional<CountedElsewhere>& counted)
{
    if (loaded && !data::isUnchanged(company, loaded->invoice)) {
        return Outcome::changedByOther(SaveTitle);
    }
    const ChallanEntry e = asSaved(entry, loaded);
    if (Outcome o = checkChallan(company, e, loaded); !o.ok()) {
        return o;
    }
    if (Outcome o = resolveCodes(company, e, loaded, codes, commCode); !o.ok()) {
        return o;
    }
    // Checked again here: another user may have saved this number since it
    // was typed.
    const QString series = e.series.trimmed();
    if (!loaded &&
        data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ?"), {series, e.number})) {
        return Outcome::refused(QStringLiteral("Challan No. %1 already exists in series %2.").arg(e.number).arg(series),
                                SaveTitle, Outcome::Look::Exclamation, QStringLiteral("txtChlno"));
    }
    counted = countedElsewhere(company, e.commodity, loaded);
    return Outcome::done();
}

// Frees boxes with all their challan marks; the number of boxes freed.
int releaseBoxes(const QSqlDatabase& db, const QString& where, const QVariantList& values)
{
    data::Transaction::require(db);
    return data::exec(db,
                      QStringLiteral("UPDATE TPacL SET t = 'F', chano = 0, chkbx = 0, chadt = NULL, chatp = '', "
                                     "chasr = '' WHERE ") + where,
                      values)
        .numRowsAffected();
}

} // namespace

qint64 weightGrams(double kg)
{
    return std::llround(kg * 1000);
}

double gramsWeight(qint64 grams)
{
    return static_cast<double>(grams) / 1000;
}

int releaseChallanBoxes(const QSqlDatabase& company, const QString& series, int number)
{
    return releaseBoxes(company, QStringLiteral("chano = ? AND chasr = ?"), {number, series.trimmed()});
}

namespace {

// The free boxes' column `column` as a key (storedKeys), among the rows
// `condition` selects: on the index of free boxes.
KeyColumn freeBoxKey(const QString& column, const QString& condition = {}, const QVariantList& values = {})
{
    const QString free = QStringLiteral("COALESCE(t, '') <> 'T'");
    return {QStringLiteral("TPacL"), column, condition.isEmpty() ? free : free + QStringLiteral(" AND ") + condition,
            values};
}

// " IN (?, ?, ...)" for `count` values.
QString inList(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return QStringLiteral(" IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// The stored lots that print as a typed lot, and the grades of their free
// boxes that print as a typed grade.
struct StoredLotGrades {
    QStringList lots;
    QStringList grades;
};
StoredLotGrades storedLotGrades(const QSqlDatabase& company, const QString& lot, const QString& grade)
{
    StoredLotGrades s{storedKeys(company, freeBoxKey(QStringLiteral("lot")), lot), {}};
    for (const QString& l : s.lots) {
        for (const QString& g :
             storedKeys(company, freeBoxKey(QStringLiteral("grade"), QStringLiteral("lot = ?"), {l}), grade)) {
            if (!s.grades.contains(g)) {
                s.grades << g;
            }
        }
    }
    return s;
}

QVector<FreeBox> freeBoxesAsNamed(const QSqlDatabase& company, const FreeBoxQuery& query)
{
    const StoredLotGrades keys = storedLotGrades(company, query.lot, query.grade);
    if (keys.lots.isEmpty() || keys.grades.isEmpty()) {
        return {};
    }
    QString sql = QStringLiteral("SELECT boxno, cops, ntwt, sz, denno, grade FROM TPacL WHERE COALESCE(t, '') <> 'T' "
                                 "AND lot") +
                  inList(keys.lots.size()) + QStringLiteral(" AND grade") + inList(keys.grades.size());
    QVariantList values;
    for (const QString& k : keys.lots + keys.grades) {
        values << k;
    }
    if (query.challanDate.isValid()) {
        sql += QStringLiteral(" AND entdt <= ?");
        values << isoDate(query.challanDate);
    }
    if (!query.twist.isEmpty()) {
        sql += QStringLiteral(" AND sz = ?");
        values << query.twist;
    }
    if (query.spools) {
        sql += QStringLiteral(" AND cops = ?");
        values << *query.spools;
    }
    if (!query.entryType.isEmpty()) {
        sql += QStringLiteral(" AND entp = ?");
        values << query.entryType;
    }
    sql += QStringLiteral(" ORDER BY boxno");
    // A lot's list runs to thousands of boxes: read straight into the
    // values, without a row list in between.
    data::RowCursor c(company, sql, values);
    QVector<FreeBox> boxes;
    while (c.next()) {
        // Twist, denier and grade repeat down a lot's list: each row shares
        // the previous row's text while it is the same.
        const FreeBox* last = boxes.isEmpty() ? nullptr : &boxes.constLast();
        boxes.append({c.text(0), c.integer(1), c.real(2), c.text(3, last ? last->twist : QString()),
                      c.text(4, last ? last->denier : QString()), c.text(5, last ? last->grade : QString())});
    }
    return boxes;
}

} // namespace

// A lot and grade are sought as keys (storedKeys): the boxes of every
// stored lot and grade that prints as the lot and grade typed, an older
// database's "M101 " among M101's.
QVector<FreeBox> freeBoxes(const QSqlDatabase& company, const FreeBoxQuery& query)
{
    return freeBoxesAsNamed(company, query);
}

QStringList freeGrades(const QSqlDatabase& company, const QString& lot, const QDate& challanDate)
{
    const QStringList lots = storedKeys(company, freeBoxKey(QStringLiteral("lot")), lot);
    if (lots.isEmpty()) {
        return {};
    }
    QVariantList values;
    for (const QString& l : lots) {
        values << l;
    }
    values << isoDate(challanDate);
    // Each grade once as it prints: the list offers no outer blank.
    QStringList grades;
    for (const auto& r : data::rows(company,
                                    QStringLiteral("SELECT DISTINCT grade FROM TPacL WHERE COALESCE(t, '') <> 'T' "
                                                   "AND lot") +
                                        inList(lots.size()) + QStringLiteral(" AND entdt <= ? ORDER BY grade"),
                                    values)) {
        const QString grade = keyText(r[0].toString());
        if (!grades.contains(grade)) {
            grades.append(grade);
        }
    }
    std::sort(grades.begin(), grades.end(),
              [](const QString& a, const QString& b) { return data::compareNames(a, b) < 0; });
    return grades;
}

qint64 ChallanLine::totalSpools() const
{
    qint64 n = 0;
    for (const auto& b : boxes) {
        n += b.spools;
    }
    return n;
}

double ChallanLine::totalNet() const
{
    qint64 g = 0;
    for (const auto& b : boxes) {
        g += weightGrams(b.net);
    }
    return gramsWeight(g);
}

qint64 ChallanEntry::totalSpools() const
{
    qint64 n = 0;
    for (const auto& l : lines) {
        n += l.totalSpools();
    }
    return n;
}

double ChallanEntry::totalNet() const
{
    qint64 g = 0;
    for (const auto& l : lines) {
        g += weightGrams(l.totalNet());
    }
    return gramsWeight(g);
}

Outcome checkChallanDate(const QDate& date, const QDate& periodFrom, const QDate& periodTo)
{
    if (date.isValid() && date >= periodFrom && date <= periodTo) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" Date is out Of Account Period"), QStringLiteral(" "),
                            Outcome::Look::Critical);
}

Outcome checkEditedDate(const LoadedChallan& loaded, const QDate& date)
{
    if (date >= loaded.entry.date) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral("Invalid Date "), {}, Outcome::Look::Plain, QStringLiteral("DT1"));
}

namespace {

// The widest amount the GST tax invoice prints in its SGST, CGST and IGST
// columns: eleven characters, 99999999.99. The bill, the assessable value
// and the line amounts have wider fields; they and the amount in words
// hold LargestPrintedAmount.
constexpr double LargestPrintedTax = 99999999.99;

// The widest rate the invoices print in their item line: the rate box has
// seven places and the amount after it two to spare, so that eight
// characters, 99999.99, keep the line in the form's 96 columns.
constexpr double LargestPrintedRate = 99999.99;

// The period of the company file, as the company choice reads it.
std::pair<QDate, QDate> companyPeriod(const QSqlDatabase& db)
{
    const auto r = data::rows(db, QStringLiteral("SELECT per1, per2 FROM commst"));
    if (r.isEmpty()) {
        return {};
    }
    return {data::dateFromIso(r[0][0]), data::dateFromIso(r[0][1])};
}

// The invoice's rate and amounts against what its prints can state; the
// refusal names the figure and the box that shows it.
Outcome checkPrintedAmounts(const InvoiceRates& r, const InvoiceAmounts& a)
{
    const struct {
        const char* name;
        const char* box;
        double value;
        double highest;
    } amounts[] = {{"Ass.Value", "txtAssVal", a.assessable, LargestPrintedAmount},
                   {"Basic", "txtBasic", a.basic, LargestPrintedAmount},
                   {"Spe.", "txtSpe", a.special, LargestPrintedAmount},
                   {"Ed.Cess", "txtNccd", a.eduCess, LargestPrintedAmount},
                   {"H.Ed.Ces", "txtAdd", a.higherCess, LargestPrintedAmount},
                   {"Trans./Kgs amount", "txtOther", a.transport, LargestPrintedAmount},
                   {"VAT amount", "txtSaleTax", a.vat, LargestPrintedAmount},
                   {"Octroi amount", "TxtoctAmt", a.octroi, LargestPrintedAmount},
                   {"SGST amount", "txtSGstAmt", a.sgst, LargestPrintedTax},
                   {"CGST amount", "txtCGstAmt", a.cgst, LargestPrintedTax},
                   {"IGST amount", "txtIGstAmt", a.igst, LargestPrintedTax},
                   {"Bill Amount", "txtBillAmt", a.bill, LargestPrintedAmount}};
    for (const auto& f : amounts) {
        if (const auto message = figureRefusal(QLatin1String(f.name), f.value, 0, f.highest)) {
            return Outcome::refused(*message, SaveTitle, Outcome::Look::Exclamation, QLatin1String(f.box));
        }
    }
    if (const auto message = figureRefusal(QStringLiteral("Rate"), r.rate, 0, LargestPrintedRate)) {
        return Outcome::refused(*message, SaveTitle, Outcome::Look::Exclamation, QStringLiteral("TxtRate"));
    }
    return Outcome::done();
}

} // namespace

Outcome checkChallan(const QSqlDatabase& company, const ChallanEntry& e, const LoadedChallan* loaded)
{
    const auto [from, to] = companyPeriod(company);
    if (Outcome o = checkChallanDate(e.date, from, to); !o.ok()) {
        o.field = QStringLiteral("DT1");
        return o;
    }
    if (Outcome o = checkFigures(e); !o.ok()) {
        return o;
    }
    if (Outcome o = checkWidths(e); !o.ok()) {
        return o;
    }
    if (!storedInvoiceTime(e.invoiceTime, loaded)) {
        return Outcome::refused(QStringLiteral("Time must be a time of day, hh:mm from 00:00 to 23:59."), SaveTitle,
                                Outcome::Look::Exclamation, QStringLiteral("Text1"));
    }
    const InvoiceAmounts amounts = e.invoice.ComputeInvoice(e.totalNet());
    // The screen ends its save without a word here; a caller is told why.
    if (!(amounts.bill > 0)) {
        return Outcome::refused(QStringLiteral("The Bill Amount is 0: enter the Rate of the challan."), SaveTitle,
                                Outcome::Look::Exclamation, QStringLiteral("TxtRate"));
    }
    if (Outcome o = checkChallanNumber(e.number); !o.ok()) {
        return o;
    }
    if (e.party.isEmpty()) {
        return Outcome::refused(QStringLiteral("Enter Party Please"), {}, Outcome::Look::Plain,
                                QStringLiteral("atxtParty"));
    }
    if (loaded) {
        if (Outcome o = checkEditedDate(*loaded, e.date); !o.ok()) {
            return o;
        }
    }
    bool anyBox = false;
    for (const auto& l : e.lines) {
        anyBox = anyBox || !l.boxes.isEmpty();
    }
    // A new challan has its one line; an edit may have emptied some.
    if (!anyBox || (!loaded && e.lines.constFirst().boxes.isEmpty())) {
        return Outcome::refused(QStringLiteral("The challan has no boxes."), SaveTitle);
    }
    return checkPrintedAmounts(e.invoice.rates, amounts);
}

QString storedChallanType(const QString& type)
{
    return type.left(3).leftJustified(3, QLatin1Char(' '));
}

std::optional<production::Commodity> invoiceCommodity(const QSqlDatabase& company, const QString& commodity,
                                                      const LoadedChallan* loaded)
{
    // The invoice's own commodity while its name is left as loaded: the
    // twin a typed name would never find keeps its code, and so its sales
    // account. Renamed meanwhile, it is sought by its name as any other.
    if (loaded && loaded->codes.commodity != 0 && keptAsStored(commodity, loaded->entry.commodity, true)) {
        const auto row = production::loadCommodity(company, loaded->codes.commodity);
        if (row && row->commodity.name == commodity) {
            return row->commodity;
        }
    }
    return production::findCommodity(company, commodity);
}

std::optional<CountedElsewhere> countedElsewhere(const QSqlDatabase& company, const QString& commodity,
                                                 const LoadedChallan* loaded)
{
    const auto chosen = invoiceCommodity(company, commodity, loaded);
    if (!chosen) {
        return std::nullopt;
    }
    const auto under = accounts::countedUnderCode(company, chosen->code);
    if (!under || under->id == chosen->id) {
        return std::nullopt;
    }
    return CountedElsewhere{commodity, chosen->code, *under};
}

QString countedElsewhereQuestion(const CountedElsewhere& counted)
{
    return countedElsewhereNotice(counted) + QStringLiteral(" Save it so?");
}

std::optional<QString> readInvoiceTime(const QString& typed)
{
    const QString time = typed.trimmed();
    if (time.isEmpty()) {
        return QString();
    }
    // "H" reads the hours with one digit or two; the minutes take two.
    const QTime read = QTime::fromString(time, QStringLiteral("H:mm"));
    if (!read.isValid()) {
        return std::nullopt;
    }
    return read.toString(QStringLiteral("HH:mm"));
}

std::optional<QString> storedInvoiceTime(const QString& typed, const LoadedChallan* loaded)
{
    if (loaded) {
        const QString& stored = loaded->entry.invoiceTime;
        if (typed == stored && typed.isNull() == stored.isNull()) {
            return stored;
        }
    }
    return readInvoiceTime(typed);
}

ChallanSave foreseeChallanSave(const QSqlDatabase& company, const ChallanEntry& entry, const LoadedChallan* loaded)
{
    ChallanSave save;
    Parties codes;
    double commCode = 0;
    std::optional<CountedElsewhere> counted;
    save.refusal = checkSave(company, entry, loaded, codes, commCode, counted);
    if (save.refusal.ok()) {
        const std::optional<Releasing> releasing = loaded ? std::optional<Releasing>(*loaded) : std::nullopt;
        save.refusal = checkBoxes(company, entry, releasing ? &*releasing : nullptr);
    }
    if (save.refusal.ok()) {
        save.counted = counted;
    }
    return save;
}

Outcome saveNewChallan(const QSqlDatabase& company, const ChallanEntry& entry, int userId, const QDateTime& now)
{
    data::Transaction tx(company);
    Parties codes;
    double commCode = 0;
    std::optional<CountedElsewhere> counted;
    if (Outcome o = checkSave(company, entry, nullptr, codes, commCode, counted); !o.ok()) {
        return o;
    }
    ChallanEntry e = asSaved(entry, nullptr);
    const QString series = e.series.trimmed();
    e.invoiceTime = *storedInvoiceTime(entry.invoiceTime, nullptr);

    if (e.recordSeries) {
        recordSeries(company, e.series);
    }
    const QString stamp = packing::userStamp(userId, now);
    if (Outcome written = writeLines(company, e, codes, stamp, nullptr); !written.ok()) {
        return written;
    }
    // After the boxes, in the order of foreseeChallanSave's refusals.
    if (Outcome o = checkCountedAsTold(company, entry, counted, nullptr); !o.ok()) {
        return o;
    }
    data::exec(company, QStringLiteral("UPDATE NoMst SET NOm = ? WHERE TYPE = 'CHA' AND SERIES = ?"),
               {e.number, e.series});
    data::ColumnValues inv{{QStringLiteral("invno"), e.number}, {QStringLiteral("sr"), series},
                           {QStringLiteral("invtp"), QStringLiteral("O")},
                           {QStringLiteral("ChgNo"), nextChallanChange(company)}};
    inv += invoiceColumns(e, codes, commCode, stamp);
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : inv) {
        names << data::quoteIdentifier(name);
        values << value;
    }
    data::exec(company,
               QStringLiteral("INSERT INTO TInvM (%1) VALUES (%2)")
                   .arg(names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               values);
    tx.commit();
    return Outcome::done();
}

namespace {

QString ledgerName(const QSqlDatabase& db, const QVariant& code)
{
    return data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {code})
        .value_or(QVariant())
        .toString();
}

// ChgNo moves with every writer of the challan; the others are kept
// watched for a copy of the program from before it.
const QStringList WatchedInvoiceColumns{QStringLiteral("ChgNo"), QStringLiteral("UserID"), QStringLiteral("BillAmt"),
                                        QStringLiteral("ntwt"), QStringLiteral("totbx")};

std::function<void()>& loadProbe()
{
    static std::function<void()> probe;
    return probe;
}

} // namespace

void onChallanLoadForTests(std::function<void()> probe)
{
    loadProbe() = std::move(probe);
}

std::optional<LoadedChallan> loadChallan(const QSqlDatabase& company, const QString& seriesTyped, int number)
{
    const QString series = seriesTyped.trimmed();
    // The lines, the change number, the boxes and the invoice as they stood
    // at one moment: a save committed between two of these reads would
    // otherwise pair old lines with the new change number, and the next
    // edit save would pass its check over boxes it never read.
    data::ReadTransaction read(company);
    const auto lines = data::rows(company,
                                  QStringLiteral("SELECT chkchl, lot, den, grade, chatp, chadt, tempno, TrasNm, ledcd, "
                                                 "delcd, A1, A2 FROM TChalM WHERE sr = ? AND chano = ? ORDER BY chkchl"),
                                  {series, number});
    // A copy: the probe may take itself away.
    if (const auto probe = loadProbe()) {
        probe();
    }
    auto snapshot = data::loadSnapshot(company, QStringLiteral("TInvM"),
                                       {{QStringLiteral("sr"), series}, {QStringLiteral("invno"), number}},
                                       WatchedInvoiceColumns);
    if (lines.isEmpty() || !snapshot) {
        return std::nullopt;
    }
    LoadedChallan loaded{{}, *snapshot};
    ChallanEntry& e = loaded.entry;
    const auto& first = lines.constFirst();
    const QString type = first[4].toString().trimmed();
    e.type = type == QLatin1String("RET") ? QStringLiteral("RETAIL") : type;
    e.series = series;
    e.number = number;
    e.date = QDate::fromString(first[5].toString().left(10), Qt::ISODate);
    e.tempo = first[6].toString();
    e.transporter = first[7].toString();
    e.party = ledgerName(company, first[8]);
    e.delivery = ledgerName(company, first[9]);
    loaded.codes.party = first[8].toLongLong();
    loaded.codes.delivery = first[9].toLongLong();
    e.containerNo = first[10].toString();
    e.are1No = first[11].toString();
    for (const auto& l : lines) {
        const int n = l[0].toInt();
        if (n < 1) {
            continue;
        }
        if (e.lines.size() < n) {
            e.lines.resize(n);
        }
        ChallanLine& line = e.lines[n - 1];
        line.lot = l[1].toString();
        line.denier = l[2].toString();
        line.grade = l[3].toString();
        for (const auto& b : data::rows(company,
                                        QStringLiteral("SELECT boxno, cops, ntwt, sz, denno, grade FROM TPacL "
                                                       "WHERE chano = ? AND chasr = ? AND chkbx = ? ORDER BY boxno"),
                                        {number, series, n})) {
            line.boxes.append({b[0].toString(), b[1].toLongLong(), b[2].toDouble(), b[3].toString(), b[4].toString(),
                               b[5].toString()});
        }
    }
    const auto inv = data::rows(company,
                                QStringLiteral("SELECT trate, bedper, sedper, aedper, nccdper, otherPer, SalPer, cstPer, "
                                               "SGstPer, CGstPer, IGstPer, BrockCode, commcode, exerate, BasicBal, "
                                               "SpeBal, AddBal, invtm, PayTerm FROM TInvM WHERE sr = ? AND invno = ?"),
                                {series, number});
    const auto& v = inv.constFirst();
    e.invoice.rates = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                       v[5].toDouble(), v[6].toDouble(), v[7].toDouble(), v[8].toDouble(), v[9].toDouble(),
                       v[10].toDouble()};
    e.broker = v[11].toLongLong() == 0 ? QString() : ledgerName(company, v[11]);
    loaded.codes.broker = v[11].toLongLong();
    // The invoice keeps the code alone: its commodity is the code's.
    const auto commodity = data::rows(company,
                                      QStringLiteral("SELECT CommId, Commodity FROM TExcMst WHERE CommId = %1")
                                          .arg(accounts::commodityOfCode(QStringLiteral("?"))),
                                      {v[12]});
    if (!commodity.isEmpty()) {
        loaded.codes.commodity = commodity[0][0].toLongLong();
        e.commodity = commodity[0][1].toString();
    }
    e.withExciseRate = v[13].toDouble();
    e.basicRegister = v[14].toString();
    e.specialRegister = v[15].toString();
    e.cessRegister = v[16].toString();
    e.invoiceTime = v[17].toString();
    e.payDays = v[18].toDouble();
    return loaded;
}

Outcome saveEditedChallan(const QSqlDatabase& company, LoadedChallan& loaded, const ChallanEntry& edited, int userId,
                          const QDateTime& now)
{
    const QString series = loaded.entry.series;
    const int number = loaded.entry.number;
    data::Transaction tx(company);
    Parties codes;
    double commCode = 0;
    std::optional<CountedElsewhere> counted;
    if (Outcome o = checkSave(company, edited, &loaded, codes, commCode, counted); !o.ok()) {
        return o;
    }
    // The key of a loaded challan does not change.
    ChallanEntry e = asSaved(edited, &loaded);
    e.invoiceTime = *storedInvoiceTime(e.invoiceTime, &loaded);
    if (e.recordSeries) {
        recordSeries(company, e.series);
    }
    // The loaded boxes are released first, so that a box kept on the
    // challan is marked again with the line and date it has now.
    for (const auto& l : loaded.entry.lines) {
        for (const FreeBox& b : l.boxes) {
            releaseBoxes(company, QStringLiteral("boxno = ? AND chano = ? AND chasr = ?"), {b.boxno, number, series});
        }
    }
    data::exec(company, QStringLiteral("DELETE FROM TChalM WHERE sr = ? AND chano = ?"), {series, number});
    const QString stamp = packing::userStamp(userId, now);
    if (Outcome written = writeLines(company, e, codes, stamp, &loaded); !written.ok()) {
        return written;
    }
    // After the boxes, in the order of foreseeChallanSave's refusals.
    if (Outcome o = checkCountedAsTold(company, edited, counted, &loaded); !o.ok()) {
        return o;
    }
    data::RowSnapshot snapshot = loaded.invoice;
    data::ColumnValues inv = invoiceColumns(e, codes, commCode, stamp);
    inv.append({QStringLiteral("ChgNo"), nextChallanChange(company)});
    if (!data::updateIfUnchanged(company, snapshot, inv)) {
        return Outcome::changedByOther(SaveTitle);
    }
    tx.commit();
    if (auto again = loadChallan(company, series, number)) {
        loaded = *again;
    }
    return Outcome::done();
}

Outcome deleteChallan(const QSqlDatabase& company, const LoadedChallan& loaded)
{
    const QString series = loaded.entry.series.trimmed();
    const int number = loaded.entry.number;
    data::Transaction tx(company);
    // Changed or deleted since it was loaded, or deleted and saved again
    // under its number: the new change number tells them apart.
    if (!data::isUnchanged(company, loaded.invoice) ||
        !data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ?"), {series, number})) {
        return Outcome::changedByOther(SaveTitle);
    }
    const auto status =
        data::scalar(company, QStringLiteral("SELECT MAX(COALESCE(status, '')) FROM TChalM WHERE sr = ? AND chano = ?"),
                     {series, number});
    if (status && status->toString().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0) {
        return Outcome::refused(QStringLiteral("Invoice is made of this challan; it cannot be deleted."), SaveTitle);
    }
    releaseChallanBoxes(company, series, number);
    data::exec(company, QStringLiteral("DELETE FROM TChalM WHERE sr = ? AND chano = ?"), {series, number});
    data::exec(company, QStringLiteral("DELETE FROM TInvM WHERE sr = ? AND invno = ?"), {series, number});
    tx.commit();
    return Outcome::done();
}

qint64 nextChallanChange(const QSqlDatabase& company)
{
    data::Transaction::require(company);
    data::exec(company, QStringLiteral("UPDATE ChallanChange SET lastChgNo = lastChgNo + 1"));
    return data::scalar(company, QStringLiteral("SELECT lastChgNo FROM ChallanChange"))->toLongLong();
}

void markChallanChanged(const QSqlDatabase& company, const QString& series, int number)
{
    data::exec(company, QStringLiteral("UPDATE TInvM SET ChgNo = ? WHERE sr = ? AND invno = ?"),
               {nextChallanChange(company), series.trimmed(), number});
}

} // namespace mb::challan
