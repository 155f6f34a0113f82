#include "masters/accounts/Groups.h"

#include "common/Checks.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "masters/accounts/Ledgers.h"

#include <QDate>

namespace mb::accounts {

namespace {

const QString Table = QStringLiteral("TMGroup");
const QString NameColumn = QStringLiteral("GROUP");

// Groups 1 to 4 always exist under their names (the purchase screens and
// the receipt party list rely on them).
constexpr qint32 LastFixedGroup = 4;

bool nameTakenByOther(const QSqlDatabase& db, const QString& name, qint32 ownCode)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE \"GROUP\" = ? AND gcode <> ?"), {name, ownCode})
        .has_value();
}

// The bills that name a group as their purchase type (column PTYPE), by
// its name: the books sum each bill under the group of that name.
constexpr const char* BillTables[] = {"Tpurm", "TpurmEx", "RET_TPURM"};

// What keeps a group: its sub-groups and ledger accounts, and the purchase
// bills booked under it as their purchase type (by name), which the books
// sum under the group. The refusal says which; empty when nothing does.
QString inUse(const QSqlDatabase& db, qint32 code)
{
    if (data::scalar(db,
                     QStringLiteral("SELECT 1 FROM TMsubgp WHERE gcode = ? "
                                    "UNION ALL SELECT 1 FROM TMLedgr WHERE gcode = ?"),
                     {code, code})) {
        return QStringLiteral("Sub-groups or ledger accounts belong to this group; it cannot be deleted.");
    }
    for (const char* table : BillTables) {
        const QString t = QString::fromLatin1(table);
        if (data::tableExists(db, t) &&
            data::scalar(db,
                         QStringLiteral("SELECT 1 FROM %1 b JOIN TMGroup g ON g.\"GROUP\" = b.PTYPE WHERE g.gcode = ?")
                             .arg(data::quoteIdentifier(t)),
                         {code})) {
            return QStringLiteral("Purchase bills are booked under this group as their purchase type; "
                                  "it cannot be deleted.");
        }
    }
    return {};
}

// The name a save stores: in capitals, within the width of its box.
Outcome groupName(const GroupEntry& entry, QString& name)
{
    return masterName(entry.name, entry.purchaseType ? QStringLiteral("Purchase Type") : QStringLiteral("Group Name"),
                      entry.purchaseType ? PurchaseTypeWidth : GroupNameWidth, name);
}

Outcome duplicate()
{
    return Outcome::refused(QStringLiteral(" Plese Change The Group Name "), DuplicateTitle, Outcome::Look::Critical,
                            field::Name);
}

} // namespace

const QStringList& groupClassNames()
{
    static const QStringList names = {QStringLiteral("TRADING"), QStringLiteral("PROFIT & LOSS"),
                                      QStringLiteral("BALANCESHEET")};
    return names;
}

QString groupClassCode(int index)
{
    static const QStringList codes = {QStringLiteral("TR"), QStringLiteral("PL"), QStringLiteral("BL")};
    return index >= 0 && index < codes.size() ? codes.at(index) : QString();
}

int groupClassIndex(const QString& gtype)
{
    for (int i = 0; i < groupClassNames().size(); ++i) {
        if (groupClassCode(i).compare(gtype.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QList<NamedCode> findGroups(const QSqlDatabase& db, const QString& prefix)
{
    QList<NamedCode> found;
    const auto rows = data::rows(
        db, QStringLiteral("SELECT \"GROUP\", gcode FROM TMGroup WHERE \"GROUP\" LIKE ?") + data::LikeEscape +
                QStringLiteral(" ORDER BY \"GROUP\", gcode"),
        {data::likePrefix(prefix.trimmed())});
    for (const QVariantList& r : rows) {
        found.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return found;
}

QStringList groupNames(const QSqlDatabase& db)
{
    QStringList names;
    for (const NamedCode& g : findGroups(db)) {
        names << g.name;
    }
    return names;
}

qint32 proposedGroupCode(const QSqlDatabase& db)
{
    return nextCode(db, Table, QStringLiteral("gcode"));
}

std::optional<LoadedGroup> loadGroup(const QSqlDatabase& db, qint32 code)
{
    auto snapshot =
        data::loadSnapshot(db, Table, {{QStringLiteral("gcode"), code}}, {NameColumn, QStringLiteral("gtype")});
    if (!snapshot) {
        return std::nullopt;
    }
    LoadedGroup g;
    g.code = code;
    g.name = snapshot->value(NameColumn).toString();
    g.gtype = snapshot->value(QStringLiteral("gtype")).toString();
    g.nameFixed = code >= 1 && code <= LastFixedGroup;
    g.inUse = !inUse(db, code).isEmpty();
    g.snapshot = *snapshot;
    return g;
}

Outcome addGroup(const QSqlDatabase& db, const GroupEntry& entry, qint32* savedCode)
{
    QString name;
    if (entry.name.trimmed().isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
    }
    if (Outcome o = groupName(entry, name); !o) {
        return o;
    }
    const QString gtype = groupClassCode(entry.classIndex);
    if (gtype.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Class);
    }
    data::Transaction tx(db);
    if (nameTakenByOther(db, name, 0)) {
        return duplicate();
    }
    const qint32 code = nextCode(db, Table, QStringLiteral("gcode"));
    if (entry.purchaseType) {
        // A group that purchases may be booked under, added today.
        data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp, gdate) VALUES (?, ?, ?, 1, ?)"),
                   {name, code, gtype, data::isoDate(QDate::currentDate())});
    } else {
        data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES (?, ?, ?)"),
                   {name, code, gtype});
    }
    tx.commit();
    if (savedCode) {
        *savedCode = code;
    }
    return Outcome::done();
}

bool isPurchaseType(const QSqlDatabase& db, const QString& name)
{
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE \"GROUP\" = ? AND purtp > 0"), {name})) {
        return true;
    }
    for (const char* table : BillTables) {
        const QString t = QString::fromLatin1(table);
        if (data::tableExists(db, t) &&
            data::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE PTYPE = ?").arg(data::quoteIdentifier(t)), {name})) {
            return true;
        }
    }
    return false;
}

Outcome purchaseAccountRenameRefusal(const QSqlDatabase& db, const QString& from, const QString& to)
{
    const auto refused = [](const QString& message) {
        return Outcome::refused(message, {}, Outcome::Look::Exclamation, field::Name);
    };
    if (isPurchaseType(db, to)) {
        return refused(QStringLiteral("%1 is a purchase type: an account of its name would take its bills. "
                                      "Please change the ledger name.")
                           .arg(to));
    }
    if (!isPurchaseType(db, from)) {
        return Outcome::done();
    }
    const auto group = data::scalar(db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = ?"), {from});
    if (group && group->toInt() >= 1 && group->toInt() <= LastFixedGroup) {
        return refused(QStringLiteral("This account is the purchase account of the purchase type %1, whose name does "
                                      "not change: the account keeps its name.")
                           .arg(from));
    }
    const QString along = QStringLiteral("This account is the purchase account of the purchase type %1, which is "
                                         "renamed with it")
                              .arg(from);
    if (nameTakenByOther(db, to, group ? group->toInt() : 0)) {
        return refused(QStringLiteral("%1 is the name of another group. %2: please change the ledger name.")
                           .arg(to, along));
    }
    if (const auto tooLong = widthRefusal(QStringLiteral("Purchase Type"), to, PurchaseTypeWidth)) {
        return refused(along + QStringLiteral(": ") + *tooLong);
    }
    return Outcome::done();
}

void renamePurchaseType(const QSqlDatabase& db, const QString& from, const QString& to)
{
    data::Transaction::require(db);
    data::exec(db, QStringLiteral("UPDATE TMGroup SET \"GROUP\" = ? WHERE \"GROUP\" = ? AND gcode > ?"),
               {to, from, LastFixedGroup});
    if (const auto ledger = data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {from})) {
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET Lednm = ? WHERE ledcd = ?"), {to, *ledger});
        carrySupplierName(db, ledger->toInt(), to);
    }
    for (const char* table : BillTables) {
        const QString t = QString::fromLatin1(table);
        if (data::tableExists(db, t)) {
            data::exec(db, QStringLiteral("UPDATE %1 SET PTYPE = ? WHERE PTYPE = ?").arg(data::quoteIdentifier(t)),
                       {to, from});
        }
    }
}

Outcome editGroup(const QSqlDatabase& db, LoadedGroup& loaded, const GroupEntry& entry)
{
    const QString gtype = groupClassCode(entry.classIndex);
    if (gtype.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Class);
    }
    // A fixed group, and a name left as it is stored (a purchase type may
    // be longer than this box), keep the stored name.
    const bool unchanged = entry.name.trimmed().compare(loaded.name, Qt::CaseInsensitive) == 0;
    QString name = loaded.name;
    if (!loaded.nameFixed && !unchanged) {
        if (entry.name.trimmed().isEmpty()) {
            return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
        }
        if (Outcome o = groupName(entry, name); !o) {
            return o;
        }
    }
    data::Transaction tx(db);
    if (nameTakenByOther(db, name, loaded.code)) {
        return duplicate();
    }
    // A purchase type's bills are booked to the ledger of its name: the
    // type renamed onto another ledger would move them to it.
    const bool purchaseType = name != loaded.name && isPurchaseType(db, loaded.name);
    if (purchaseType && data::scalar(db, QStringLiteral("SELECT 1 FROM TMLedgr WHERE Lednm = ?"), {name})) {
        return Outcome::refused(QStringLiteral("%1 is the name of a ledger account. This group is a purchase type, "
                                               "whose bills would be booked to that account: please change the "
                                               "group name.")
                                    .arg(name),
                                DuplicateTitle, Outcome::Look::Critical, field::Name);
    }
    if (!data::updateIfUnchanged(db, loaded.snapshot, {{NameColumn, name}, {QStringLiteral("gtype"), gtype}})) {
        return Outcome::changedByOther();
    }
    if (purchaseType) {
        renamePurchaseType(db, loaded.name, name);
    }
    tx.commit();
    loaded.name = name;
    loaded.gtype = gtype;
    return Outcome::done();
}

Outcome deleteGroup(const QSqlDatabase& db, const LoadedGroup& loaded)
{
    data::Transaction tx(db);
    if (const QString use = inUse(db, loaded.code); !use.isEmpty()) {
        return Outcome::refused(use);
    }
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::accounts
