#include "masters/accounts/SubGroups.h"

#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Transaction.h"
#include "masters/accounts/Groups.h"

namespace mb::accounts {

namespace {

const QString Table = QStringLiteral("TMsubgp");

bool nameTakenByOther(const QSqlDatabase& db, const QString& name, qint32 ownCode)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TMsubgp WHERE subgp = ? AND subcd <> ?"), {name, ownCode})
        .has_value();
}

bool inUse(const QSqlDatabase& db, qint32 code)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TMLedgr WHERE subcd = ?"), {code}).has_value();
}

// What both saves test, in the order the screen asks for corrections;
// `name` receives the name to store: in capitals, as the name box types
// it, or the stored name when an edit leaves it as it was.
Outcome checkEntry(const QSqlDatabase& db, const QString& typed, qint32 ownCode, const QString& stored,
                   QString& name)
{
    if (typed.trimmed().isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
    }
    if (!stored.isEmpty() && keptAsStored(typed, stored)) {
        name = stored;
    } else if (Outcome o = masterName(typed, QStringLiteral("Sub Group Name"), SubGroupNameWidth, name); !o) {
        return o;
    }
    if (nameTakenByOther(db, name, ownCode)) {
        return Outcome::refused(QStringLiteral(" Plese Change The Sub-Group Name "), DuplicateTitle,
                                Outcome::Look::Critical, field::Name);
    }
    return Outcome::done();
}

// Whether the group box of an edited sub-group is left as loaded while
// that group still holds that name, letter for letter: the sub-group then
// keeps the code it holds (an older database's twin "SUNDRY DEBTORS" plus a
// tab, beside SUNDRY DEBTORS, is found by no typed name). Any other name is
// sought as the list offers it, and a group picked moves the sub-group.
bool groupLeftAsLoaded(const QSqlDatabase& db, const LoadedSubGroup& loaded, const QString& typed)
{
    return loaded.groupCode != 0 && !loaded.groupName.isEmpty() && keptAsStored(typed, loaded.groupName) &&
           data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE gcode = ? AND \"GROUP\" = ? COLLATE BINARY"),
                        {loaded.groupCode, loaded.groupName});
}

Outcome noSuchGroup()
{
    return Outcome::refused(QStringLiteral("PLESE CHECH THE GROUP"), {}, Outcome::Look::Plain, field::Group);
}

} // namespace

QList<NamedCode> findSubGroups(const QSqlDatabase& db, const QString& prefix)
{
    QList<NamedCode> found;
    const auto rows = data::rows(db,
                                 QStringLiteral("SELECT subgp, subcd FROM TMsubgp WHERE") +
                                     data::namePrefixCondition(QStringLiteral("subgp")) +
                                     QStringLiteral(" ORDER BY subgp, subcd"),
                                 data::namePrefixBounds(prefix.trimmed()));
    for (const QVariantList& r : rows) {
        found.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return found;
}

QStringList subGroupNames(const QSqlDatabase& db)
{
    QStringList names;
    for (const NamedCode& s : findSubGroups(db)) {
        names << s.name;
    }
    return printedTexts(names);
}

QStringList subGroupNamesOf(const QSqlDatabase& db, const QString& groupName)
{
    // The sub-groups of the group the name finds, as the ledger's save
    // finds the group (groupCodeNamed).
    const auto group = groupCodeNamed(db, groupName);
    if (!group) {
        return {};
    }
    QStringList names;
    for (const QVariantList& r :
         data::rows(db, QStringLiteral("SELECT subgp FROM TMsubgp WHERE gcode = ? ORDER BY subgp"), {*group})) {
        names << r.at(0).toString();
    }
    return printedTexts(names);
}

qint32 proposedSubGroupCode(const QSqlDatabase& db)
{
    return nextCode(db, Table, QStringLiteral("subcd"));
}

std::optional<LoadedSubGroup> loadSubGroup(const QSqlDatabase& db, qint32 code)
{
    auto snapshot = data::loadSnapshot(db, Table, {{QStringLiteral("subcd"), code}},
                                       {QStringLiteral("subgp"), QStringLiteral("gcode")});
    if (!snapshot) {
        return std::nullopt;
    }
    LoadedSubGroup s;
    s.code = code;
    s.name = snapshot->value(QStringLiteral("subgp")).toString();
    s.groupCode = snapshot->value(QStringLiteral("gcode")).toInt();
    s.groupName = data::scalar(db, QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE gcode = ?"), {s.groupCode})
                      .value_or(QVariant())
                      .toString();
    s.inUse = inUse(db, code);
    s.snapshot = *snapshot;
    return s;
}

Outcome addSubGroup(const QSqlDatabase& db, const SubGroupEntry& entry, qint32* savedCode)
{
    QString name;
    data::Transaction tx(db);
    if (Outcome o = checkEntry(db, entry.name, 0, {}, name); !o) {
        return o;
    }
    const auto group = groupCodeNamed(db, entry.group);
    if (!group) {
        return noSuchGroup();
    }
    const qint32 code = nextCode(db, Table, QStringLiteral("subcd"));
    data::exec(db, QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES (?, ?, ?)"), {name, code, *group});
    tx.commit();
    if (savedCode) {
        *savedCode = code;
    }
    return Outcome::done();
}

Outcome editSubGroup(const QSqlDatabase& db, LoadedSubGroup& loaded, const SubGroupEntry& entry)
{
    QString name;
    data::Transaction tx(db);
    if (Outcome o = checkEntry(db, entry.name, loaded.code, loaded.name, name); !o) {
        return o;
    }
    const bool groupKept = groupLeftAsLoaded(db, loaded, entry.group);
    const auto group = groupKept ? std::optional<qint32>(loaded.groupCode) : groupCodeNamed(db, entry.group);
    if (!group) {
        return noSuchGroup();
    }
    if (!data::updateIfUnchanged(db, loaded.snapshot, {{QStringLiteral("subgp"), name}, {QStringLiteral("gcode"), *group}})) {
        return Outcome::changedByOther();
    }
    data::exec(db, QStringLiteral("UPDATE TMLedgr SET gcode = ? WHERE subcd = ?"), {*group, loaded.code});
    tx.commit();
    loaded.name = name;
    loaded.groupCode = *group;
    if (!groupKept) {
        loaded.groupName = entry.group.trimmed();
    }
    return Outcome::done();
}

Outcome deleteSubGroup(const QSqlDatabase& db, const LoadedSubGroup& loaded)
{
    data::Transaction tx(db);
    if (inUse(db, loaded.code)) {
        return Outcome::refused(QStringLiteral("Ledger accounts are filed under this sub-group; it cannot be deleted."));
    }
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::accounts
