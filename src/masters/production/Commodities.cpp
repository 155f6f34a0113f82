#include "masters/production/Commodities.h"

#include "common/Runtime.h"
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

data::ColumnValues valuesOf(const CommodityEntry& e)
{
    const QList<QString> numbers = {e.code, e.basic, e.special, e.additional, e.nccd, e.salesTax};
    data::ColumnValues values{{columns().at(0), e.name}};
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
const QString OrphanCode = QStringLiteral(
    "Invoices name this code, and no commodity holds it: it cannot be given to this one, whose account would take them.");

bool codeInvoiced(const QSqlDatabase& db, double code)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TInvM WHERE commcode = ? LIMIT 1"), {code}).has_value();
}

// The commodity (its CommId, 0 for none) of each of `codes` that invoices
// hold.
QMap<double, qint64> commoditiesOfInvoicedCodes(const QSqlDatabase& db, const QList<double>& codes)
{
    QMap<double, qint64> out;
    for (const double code : codes) {
        if (!out.contains(code) && codeInvoiced(db, code)) {
            out.insert(code, data::scalar(db, QStringLiteral("SELECT %1").arg(accounts::commodityOfCode(QStringLiteral("?"))),
                                          {code})
                                 .value_or(QVariant())
                                 .toLongLong());
        }
    }
    return out;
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

// Refused unless the clerk was told what the save makes of its code.
Outcome checkTold(const QSqlDatabase& db, const CommodityEntry& entry, const std::optional<Commodity>& loaded,
                  const std::optional<SharedCode>& told)
{
    const auto shared = sharedCodeOfSave(db, entry, loaded);
    if (shared && shared != told) {
        return Outcome::refused(sharedCodeNotice(*shared) + QStringLiteral(" Nothing was saved: save again to go on."),
                                Title, Outcome::Look::Exclamation, QStringLiteral("txtCode"));
    }
    return Outcome::done();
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

std::optional<LoadedCommodity> loadCommodity(const QSqlDatabase& db, qint64 id)
{
    auto snapshot = data::loadSnapshot(db, Table, {{QStringLiteral("CommId"), id}}, columns());
    if (!snapshot) {
        return std::nullopt;
    }
    return LoadedCommodity{commodityOf(keyAndLoaded(id, *snapshot)), *snapshot};
}

Check<CommodityField> checkCommodity(const CommodityEntry& entry)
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
    if (auto refused = checkCommodity(entry)) {
        return refused;
    }
    const QString name = entry.name.trimmed();
    // An edit that keeps its name is no rename (carried-over data may hold
    // two rows of one name, each still to be edited).
    if (loaded && data::sameName(loaded->name.trimmed(), name)) {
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

Outcome addCommodity(const QSqlDatabase& db, const CommodityEntry& entry, const QVector<RightEntry>& rights,
                     const std::optional<SharedCode>& told)
{
    if (const Outcome access = signin::requireModuleAccess(rights, CommodityModule); !access.ok()) {
        return access;
    }
    data::Transaction tx(db);
    if (const auto refused = checkCommoditySave(db, entry, std::nullopt)) {
        return refused->outcome;
    }
    if (const Outcome o = checkTold(db, entry, std::nullopt, told); !o) {
        return o;
    }
    data::insertRow(db, Table, valuesOf(entry));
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
    if (const auto refused = checkCommoditySave(db, entry, loaded.commodity)) {
        return refused->outcome;
    }
    const double oldCode = loaded.commodity.code;
    const double newCode = numberIn(entry.code).value_or(0);
    const QMap<double, qint64> before = commoditiesOfInvoicedCodes(db, {oldCode, newCode});
    // The account of the commodity's name (its sales account) goes with it.
    // The code's invoices stay this commodity's only where they are now
    // (else the change is refused below).
    accounts::BookNameRename carried;
    if (const Outcome o = accounts::planBookNameRename(db, accounts::Renamer::Commodity, loaded.commodity.name,
                                                       entry.name, carried,
                                                       before.value(newCode, 0) == loaded.commodity.id);
        !o) {
        return Outcome::refused(o.message, Title, o.look, QStringLiteral("txtComm"));
    }
    if (const Outcome o = checkTold(db, entry, loaded.commodity, told); !o) {
        return o;
    }
    data::RowSnapshot s = loaded.snapshot;
    if (!data::updateIfUnchanged(db, s, valuesOf(entry))) {
        return Outcome::changedByOther();
    }
    // Nothing is written unless each invoiced code keeps its commodity.
    const QMap<double, qint64> after = commoditiesOfInvoicedCodes(db, {oldCode, newCode});
    if (after.value(oldCode) != before.value(oldCode)) {
        return Outcome::refused(InvoicedCommodity + QStringLiteral("its code cannot be changed."), Title,
                                Outcome::Look::Exclamation, QStringLiteral("txtCode"));
    }
    if (after != before) {
        return Outcome::refused(before.value(newCode, 0) == 0 ? OrphanCode : InvoicedCode, Title,
                                Outcome::Look::Exclamation, QStringLiteral("txtCode"));
    }
    accounts::carryBookName(db, carried);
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
