#include "masters/production/Commodities.h"

#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "masters/production/Records.h"
#include "masters/production/Guards.h"
#include "signin/Rights.h"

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

// Invoices keep a commodity by its tariff code alone (TInvM.CommCode): an
// invoice whose code no commodity row holds any more has no commodity.
const QString Title = QStringLiteral("Message..");
const QString InvoicedCommodity = QStringLiteral("This commodity is named in invoices; ");

bool codeInvoiced(const QSqlDatabase& db, double code)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TInvM WHERE commcode = ? LIMIT 1"), {code}).has_value();
}

} // namespace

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
    if (loaded && loaded->name.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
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

Outcome addCommodity(const QSqlDatabase& db, const CommodityEntry& entry, const QVector<RightEntry>& rights)
{
    if (const Outcome access = signin::requireModuleAccess(rights, CommodityModule); !access.ok()) {
        return access;
    }
    data::Transaction tx(db);
    if (const auto refused = checkCommoditySave(db, entry, std::nullopt)) {
        return refused->outcome;
    }
    data::insertRow(db, Table, valuesOf(entry));
    tx.commit();
    return Outcome::done();
}

Outcome updateCommodity(const QSqlDatabase& db, const LoadedCommodity& loaded, const CommodityEntry& entry,
                        const QVector<RightEntry>& rights)
{
    if (const Outcome right = commodityEditRight(rights); !right.ok()) {
        return right;
    }
    data::Transaction tx(db);
    if (const auto refused = checkCommoditySave(db, entry, loaded.commodity)) {
        return refused->outcome;
    }
    if (numberIn(entry.code).value_or(0) != loaded.commodity.code && codeInvoiced(db, loaded.commodity.code)) {
        return Outcome::refused(InvoicedCommodity + QStringLiteral("its code cannot be changed."), Title,
                                Outcome::Look::Exclamation, QStringLiteral("txtCode"));
    }
    // The account of the commodity's name (its sales account) goes with it.
    accounts::BookNameRename carried;
    if (const Outcome o = accounts::planBookNameRename(db, accounts::Renamer::Commodity, loaded.commodity.name,
                                                       entry.name, carried,
                                                       codeInvoiced(db, numberIn(entry.code).value_or(0)));
        !o) {
        return Outcome::refused(o.message, Title, o.look, QStringLiteral("txtComm"));
    }
    data::RowSnapshot s = loaded.snapshot;
    if (!data::updateIfUnchanged(db, s, valuesOf(entry))) {
        return Outcome::changedByOther();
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
    // The rows to delete, by their keys: the one loaded, or those of the
    // typed name.
    QVariantList ids;
    if (loaded) {
        ids << loaded->commodity.id;
    } else {
        for (const QVariantList& row :
             data::rows(db, QStringLiteral("SELECT CommId FROM TExcMst WHERE Commodity = ?"), {name})) {
            ids << row.at(0);
        }
    }
    for (const QVariant& id : ids) {
        if (data::scalar(db,
                         QStringLiteral("SELECT 1 FROM TInvM WHERE commcode IN "
                                        "(SELECT CommCode FROM TExcMst WHERE CommId = ?) LIMIT 1"),
                         {id})) {
            return Outcome::refused(InvoicedCommodity + QStringLiteral("it cannot be deleted."), Title,
                                    Outcome::Look::Exclamation, QStringLiteral("txtComm"));
        }
    }
    for (const QVariant& id : ids) {
        data::exec(db, QStringLiteral("DELETE FROM TExcMst WHERE CommId = ?"), {id});
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::production
