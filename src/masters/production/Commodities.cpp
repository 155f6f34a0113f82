#include "masters/production/Commodities.h"

#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Transaction.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/accounts/Groups.h"
#include "masters/production/Records.h"
#include "masters/production/Guards.h"
#include "signin/Rights.h"

#include <QMap>
#include <cmath>

namespace mb::production {

namespace {

const QString Table = QStringLiteral("TExcMst");

const QStringList& columns()
{
    static const QStringList c = {QStringLiteral("Commodity"), QStringLiteral("CommCode"), QStringLiteral("Basic"),
                                  QStringLiteral("Spe"),       QStringLiteral("Add"),      QStringLiteral("Nccd"),
                                  QStringLiteral("SalTax")};
    return c;
}

QString columnList()
{
    QStringList quoted;
    for (const QString& c : columns()) {
        quoted << data::quoteIdentifier(c);
    }
    return quoted.join(QStringLiteral(", "));
}

// The number a box spells; nullopt for a text that is no number.
std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Whether the clerk left the loaded commodity's name as stored (an older
// database's "POLY " beside POLY too): no rename, and the save keeps it. A
// commodity keeps the case it is given, so other capitals are a new name.
bool nameKept(const CommodityEntry& e, const std::optional<Commodity>& loaded)
{
    return loaded && keptAsStored(e.name, loaded->name, true);
}

// The values a save stores: a new name without outer blanks.
data::ColumnValues valuesOf(const CommodityEntry& e, const std::optional<Commodity>& loaded)
{
    const QList<QString> numbers = {e.code, e.basic, e.special, e.additional, e.nccd, e.salesTax};
    data::ColumnValues values{{columns().at(0), nameKept(e, loaded) ? loaded->name : keyText(e.name)}};
    for (int i = 0; i < numbers.size(); ++i) {
        values.append({columns().at(i + 1), numberIn(numbers.at(i)).value_or(0)});
    }
    return values;
}

Commodity commodityOf(const QVariantList& row)
{
    return {row.at(0).toLongLong(), row.at(1).toString(), row.at(2).toDouble(), row.at(3).toDouble(),
            row.at(4).toDouble(),   row.at(5).toDouble(), row.at(6).toDouble(), row.at(7).toDouble()};
}

// Invoices keep a commodity by its tariff code alone (TInvM.CommCode), and
// the commodity of a code is the first entered of those holding it
// (accounts::commodityOfCode). A change to the master gives no invoiced
// code another commodity: the first commodity of a code keeps its
// invoices, so that no figure of the books or the sale registers moves.
// Another commodity may hold the code beside it, and go again.
const QString Title = QStringLiteral("Message..");
const QString InvoicedCommodity = QStringLiteral("This commodity is named in invoices; ");
const QString InvoicedCode = QStringLiteral("Invoices name this code for another commodity; it cannot be given to this one.");

bool codeInvoiced(const QSqlDatabase& db, double code)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TInvM WHERE commcode = ? LIMIT 1"), {code}).has_value();
}

// The CommId of the commodity of `code`; 0 where none holds it.
qint64 commodityOfCode(const QSqlDatabase& db, double code)
{
    return data::scalar(db, QStringLiteral("SELECT %1").arg(accounts::commodityOfCode(QStringLiteral("?"))), {code})
        .value_or(QVariant())
        .toLongLong();
}

// The commodity (its CommId, 0 for none) of each of `codes` that invoices
// hold.
QMap<double, qint64> commoditiesOfInvoicedCodes(const QSqlDatabase& db, const QList<double>& codes)
{
    QMap<double, qint64> out;
    for (const double code : codes) {
        if (!out.contains(code) && codeInvoiced(db, code)) {
            out.insert(code, commodityOfCode(db, code));
        }
    }
    return out;
}

// The commodity saved, under its own name and sales account.
accounts::CountedUnder itself(const QSqlDatabase& db, const CommodityEntry& entry)
{
    return {0, entry.name, accounts::salesAccountOf(db, entry.name)};
}

// Refused where the save would give an invoiced code another commodity
// than the one its invoices count under now. A new commodity comes after
// every other (CommId is the next row number), so it takes the invoices of
// a code only where no commodity holds it; an edited one keeps its place.
Check<CommodityField> checkInvoicedCodes(const QSqlDatabase& db, const CommodityEntry& entry,
                                         const std::optional<Commodity>& loaded)
{
    const double code = numberIn(entry.code).value_or(0);
    if (loaded && loaded->code == code) {
        return std::nullopt;
    }
    const auto refused = [](const QString& message) {
        return FieldRefusal<CommodityField>{
            CommodityField::Code,
            Outcome::refused(message, Title, Outcome::Look::Exclamation, QStringLiteral("txtCode"))};
    };
    if (loaded && codeInvoiced(db, loaded->code) && commodityOfCode(db, loaded->code) == loaded->id) {
        return refused(InvoicedCommodity + QStringLiteral("its code cannot be changed."));
    }
    if (!codeInvoiced(db, code)) {
        return std::nullopt;
    }
    const qint64 holder = commodityOfCode(db, code);
    if (holder == 0) {
        return refused(QStringLiteral("Invoices name this code, and no commodity holds it: it cannot be given to this "
                                      "one, as they would then count under %1.")
                           .arg(accounts::countedUnderWords(itself(db, entry))));
    }
    if (loaded && loaded->id < holder) {
        return refused(InvoicedCode);
    }
    return std::nullopt;
}

QString sharedCodeNotice(const SharedCode& s)
{
    const QString others = s.others.join(QStringLiteral(", "));
    if (s.countedUnder.id == 0) {
        accounts::CountedUnder self = s.countedUnder;
        self.commodity = s.name;
        return QStringLiteral("The code %1 is held by %2 too. %3 was entered first, so invoices of %2 will count under "
                              "%4.")
            .arg(CStr(s.code), others, s.name, accounts::countedUnderWords(self));
    }
    return QStringLiteral("The code %1 is held by %2 too. Invoices of %3 will count under %4, the first commodity "
                          "entered with that code.")
        .arg(CStr(s.code), others, s.name, accounts::countedUnderWords(s.countedUnder));
}

// Refused unless the clerk was told exactly what the save makes of its
// code now (`now`, from foreseeCommoditySave in the save's transaction).
Outcome checkTold(const QSqlDatabase& db, const CommodityEntry& entry, const std::optional<SharedCode>& now,
                  const std::optional<SharedCode>& told)
{
    if (now == told) {
        return Outcome::done();
    }
    const QString notice =
        now ? sharedCodeNotice(*now)
            : QStringLiteral("No other commodity holds the code %1 now: invoices of %2 will count under %3.")
                  .arg(CStr(numberIn(entry.code).value_or(0)), entry.name,
                       accounts::countedUnderWords(itself(db, entry)));
    return Outcome::refused(notice + QStringLiteral(" Nothing was saved: save again to go on."), Title,
                            Outcome::Look::Exclamation, QStringLiteral("txtCode"));
}

} // namespace

std::optional<SharedCode> sharedCodeOfSave(const QSqlDatabase& db, const CommodityEntry& entry,
                                           const std::optional<Commodity>& loaded)
{
    const auto code = numberIn(entry.code);
    if (!code || (loaded && loaded->code == *code)) {
        return std::nullopt;
    }
    const qint64 self = loaded ? loaded->id : 0;
    const auto holders = data::rows(
        db, QStringLiteral("SELECT CommId, Commodity FROM TExcMst WHERE CommCode = ? AND CommId <> ? ORDER BY CommId"),
        {*code, self});
    if (holders.isEmpty()) {
        return std::nullopt;
    }
    SharedCode s{entry.name, *code, {}, {}};
    for (const QVariantList& h : holders) {
        s.others << h.at(1).toString();
    }
    // A new commodity is entered after every other; an edited one keeps its
    // place.
    const qint64 first = holders.constFirst().at(0).toLongLong();
    if (loaded && self < first) {
        s.countedUnder.salesAccount = accounts::salesAccountOf(db, entry.name);
    } else {
        s.countedUnder = {first, s.others.constFirst(), accounts::salesAccountOf(db, s.others.constFirst())};
    }
    return s;
}

QString sharedCodeQuestion(const SharedCode& shared)
{
    return sharedCodeNotice(shared) + QStringLiteral(" Save it so?");
}

QList<Commodity> commodities(const QSqlDatabase& db)
{
    QList<Commodity> list;
    for (const QVariantList& row :
         data::rows(db, QStringLiteral("SELECT CommId, %1 FROM TExcMst ORDER BY CommId").arg(columnList()))) {
        list.append(commodityOf(row));
    }
    return list;
}

QStringList commodityChoices(const QSqlDatabase& db)
{
    return printedTextsAsGiven(comboItems(db, QStringLiteral("SELECT Commodity FROM TExcMst ORDER BY CommId")));
}

std::optional<Commodity> findCommodity(const QSqlDatabase& db, const QString& name)
{
    return findByKey(db, {Table, columns().at(0)}, name, [&db](const QString& key) -> std::optional<Commodity> {
        const auto found = data::rows(
            db, QStringLiteral("SELECT CommId, %1 FROM TExcMst WHERE Commodity = ? ORDER BY CommId LIMIT 1").arg(columnList()),
            {key});
        if (found.isEmpty()) {
            return std::nullopt;
        }
        return commodityOf(found.constFirst());
    });
}

std::optional<LoadedCommodity> loadCommodity(const QSqlDatabase& db, qint64 id)
{
    auto snapshot = data::loadSnapshot(db, Table, {{QStringLiteral("CommId"), id}}, columns());
    if (!snapshot) {
        return std::nullopt;
    }
    return LoadedCommodity{commodityOf(keyAndLoaded(id, *snapshot)), *snapshot};
}

Check<CommodityField> checkCommodity(const CommodityEntry& entry, const std::optional<Commodity>& loaded)
{
    struct Box {
        CommodityField field;
        const QString* text;
        bool number;
        const char* message;
    };
    const Box boxes[] = {
        {CommodityField::Name, &entry.name, false, "Please Enter Commodity"},
        {CommodityField::Code, &entry.code, true, "Please Enter Commodity Code"},
        {CommodityField::Basic, &entry.basic, true, "Please Enter Basic"},
        {CommodityField::Special, &entry.special, true, "Please Enter Speciel Exesice Duty"},
        {CommodityField::Additional, &entry.additional, true, "Please Enter Addition Exesice Duty"},
        {CommodityField::Nccd, &entry.nccd, true, "Please Enter NCCD"},
        {CommodityField::SalesTax, &entry.salesTax, true, "Please Enter Sal Tax"},
    };
    for (const Box& b : boxes) {
        // A number box holding what spells no number (a lone point) is as
        // good as empty.
        if (b.text->trimmed().isEmpty() || (b.number && !numberIn(*b.text))) {
            return refuse(b.field, QString::fromLatin1(b.message), QStringLiteral("Message.."),
                          Outcome::Look::Information);
        }
    }
    // The name has no box width; it is one line all the same. One left as
    // stored is kept whatever it holds (an older database's twin with a
    // tab), so that its rates can be changed.
    if (!nameKept(entry, loaded)) {
        auto refused = firstUnfitText<CommodityField>({{CommodityField::Name, "Commodity", entry.name, 0}},
                                                      Outcome::Look::Information);
        if (refused) {
            refused->outcome.title = Title;
            return refused;
        }
    }
    // The rates are percentages: the challan takes them as its invoice's.
    const struct {
        CommodityField field;
        const char* name;
        const QString& text;
    } rates[] = {{CommodityField::Basic, "Basic", entry.basic},
                 {CommodityField::Special, "Special Duty", entry.special},
                 {CommodityField::Additional, "Add", entry.additional},
                 {CommodityField::Nccd, "NCCD", entry.nccd},
                 {CommodityField::SalesTax, "Sal Tax", entry.salesTax}};
    for (const auto& r : rates) {
        if (const auto message = percentageRefusal(QLatin1String(r.name), numberIn(r.text).value_or(0))) {
            return refuse(r.field, *message, Title, Outcome::Look::Exclamation);
        }
    }
    return std::nullopt;
}

Check<CommodityField> checkCommoditySave(const QSqlDatabase& db, const CommodityEntry& entry,
                                         const std::optional<Commodity>& loaded)
{
    if (auto refused = checkCommodity(entry, loaded)) {
        return refused;
    }
    const QString name = entry.name.trimmed();
    // An edit that keeps its name is no rename (carried-over data may hold
    // two rows of one name, each still to be edited).
    if (nameKept(entry, loaded)) {
        return std::nullopt;
    }
    if (data::scalar(db,
                     QStringLiteral("SELECT 1 FROM TExcMst WHERE TRIM(Commodity) = ? COLLATE NOCASE AND CommId <> ? "
                                    "LIMIT 1"),
                     {name, loaded ? loaded->id : 0})) {
        return FieldRefusal<CommodityField>{
            CommodityField::Name, Outcome::refused(QStringLiteral("This commodity is in the master already."), Title,
                                                   Outcome::Look::Exclamation, QStringLiteral("txtComm"))};
    }
    return std::nullopt;
}

Outcome commodityEditRight(const QVector<RightEntry>& rights)
{
    return signin::requireEditRight(rights, CommodityModule);
}

CommoditySave foreseeCommoditySave(const QSqlDatabase& db, const CommodityEntry& entry,
                                   const std::optional<Commodity>& loaded)
{
    CommoditySave save;
    save.refusal = checkCommoditySave(db, entry, loaded);
    if (!save.refusal) {
        save.refusal = checkInvoicedCodes(db, entry, loaded);
    }
    if (!save.refusal && loaded) {
        // The account of the commodity's name (its sales account) goes with
        // it; the rename is told whether the commodity keeps a code whose
        // invoices count under it.
        const double code = numberIn(entry.code).value_or(0);
        const bool invoiced = loaded->code == code && codeInvoiced(db, code) && commodityOfCode(db, code) == loaded->id;
        if (const Outcome o = accounts::planBookNameRename(db, accounts::Renamer::Commodity, loaded->name, entry.name,
                                                           save.carried, invoiced);
            !o) {
            save.refusal = FieldRefusal<CommodityField>{
                CommodityField::Name, Outcome::refused(o.message, Title, o.look, QStringLiteral("txtComm"))};
        }
    }
    if (!save.refusal) {
        save.shared = sharedCodeOfSave(db, entry, loaded);
    }
    return save;
}

Outcome addCommodity(const QSqlDatabase& db, const CommodityEntry& entry, const QVector<RightEntry>& rights,
                     const std::optional<SharedCode>& told)
{
    if (const Outcome access = signin::requireModuleAccess(rights, CommodityModule); !access.ok()) {
        return access;
    }
    data::Transaction tx(db);
    const CommoditySave save = foreseeCommoditySave(db, entry, std::nullopt);
    if (save.refusal) {
        return save.refusal->outcome;
    }
    if (const Outcome o = checkTold(db, entry, save.shared, told); !o) {
        return o;
    }
    data::insertRow(db, Table, valuesOf(entry, std::nullopt));
    tx.commit();
    return Outcome::done();
}

Outcome updateCommodity(const QSqlDatabase& db, const LoadedCommodity& loaded, const CommodityEntry& entry,
                        const QVector<RightEntry>& rights, const std::optional<SharedCode>& told)
{
    if (const Outcome right = commodityEditRight(rights); !right.ok()) {
        return right;
    }
    data::Transaction tx(db);
    // What the save would do is read from the row as loaded: only while it
    // still stands so.
    if (!data::isUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    const CommoditySave save = foreseeCommoditySave(db, entry, loaded.commodity);
    if (save.refusal) {
        return save.refusal->outcome;
    }
    if (const Outcome o = checkTold(db, entry, save.shared, told); !o) {
        return o;
    }
    data::RowSnapshot s = loaded.snapshot;
    if (!data::updateIfUnchanged(db, s, valuesOf(entry, loaded.commodity))) {
        return Outcome::changedByOther();
    }
    accounts::carryBookName(db, save.carried);
    tx.commit();
    return Outcome::done();
}

Outcome deleteCommodity(const QSqlDatabase& db, const QString& name, const std::optional<LoadedCommodity>& loaded,
                        const QVector<RightEntry>& rights)
{
    if (const Outcome right = commodityEditRight(rights); !right.ok()) {
        return right;
    }
    if (!loaded && name.trimmed().isEmpty()) {
        return Outcome::done();
    }
    data::Transaction tx(db);
    if (loaded && !data::isUnchanged(db, loaded->snapshot)) {
        return Outcome::changedByOther();
    }
    // The rows to delete, by their keys, with their codes: the one loaded,
    // or those of the typed name.
    QVariantList ids;
    QList<double> codes;
    if (loaded) {
        ids << loaded->commodity.id;
        codes << loaded->commodity.code;
    } else {
        for (const QVariantList& row :
             data::rows(db, QStringLiteral("SELECT CommId, CommCode FROM TExcMst WHERE Commodity = ?"), {name})) {
            ids << row.at(0);
            codes << row.at(1).toDouble();
        }
    }
    const QMap<double, qint64> before = commoditiesOfInvoicedCodes(db, codes);
    for (const QVariant& id : ids) {
        data::exec(db, QStringLiteral("DELETE FROM TExcMst WHERE CommId = ?"), {id});
    }
    // A commodity whose code's invoices are another's goes; the one they
    // are of stays, alone under its code or not.
    if (commoditiesOfInvoicedCodes(db, codes) != before) {
        return Outcome::refused(InvoicedCommodity + QStringLiteral("it cannot be deleted."), Title,
                                Outcome::Look::Exclamation, QStringLiteral("txtComm"));
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::production
