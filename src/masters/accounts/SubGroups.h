#pragma once
// Account sub-groups (`TMsubgp`): a sub-group divides the ledger accounts of
// a group, and its code gives the ledger type of the accounts filed under
// it (1 customer "PC", 2 supplier "PS", 3 cash "C", 4 bank "B", 5 broker
// "BK"). Sub-group names are unique whatever their group.

#include "data/EditSave.h"
#include "masters/accounts/MasterRules.h"

#include <optional>

namespace mb::accounts {

// The sub-groups whose name begins with `prefix` (blanks around it ignored;
// wildcard characters stand for themselves), sorted by name.
QList<NamedCode> findSubGroups(const QSqlDatabase& db, const QString& prefix = {});
// Every sub-group name, sorted, each once as it prints.
QStringList subGroupNames(const QSqlDatabase& db);
// The sub-groups of the group that name finds (groupCodeNamed), sorted,
// each once as it prints.
QStringList subGroupNamesOf(const QSqlDatabase& db, const QString& groupName);
// The code a new sub-group will probably get (the save takes it again).
qint32 proposedSubGroupCode(const QSqlDatabase& db);

struct LoadedSubGroup {
    qint32 code = 0;
    QString name;
    qint32 groupCode = 0;
    QString groupName; // empty when its group no longer exists
    bool inUse = false; // a ledger account is filed under it
    data::RowSnapshot snapshot;
};
std::optional<LoadedSubGroup> loadSubGroup(const QSqlDatabase& db, qint32 code);

struct SubGroupEntry {
    QString name;
    QString group; // the group's name as typed
};

// A new sub-group under the next free code, taken inside the save, its
// name in capitals as the name box types it. Refusals: an empty name
// (silently, field Name); a name past 30 characters; a name another sub-group
// has (" Plese Change The Sub-Group Name ", critical, "Entry AllReady Exsist
// .."); no group of that name ("PLESE CHECH THE GROUP", field Group).
Outcome addSubGroup(const QSqlDatabase& db, const SubGroupEntry& entry, qint32* savedCode = nullptr);
// Renames the loaded sub-group or moves it to another group, if no other
// user changed it since it was loaded. Its ledger accounts move along: their
// group becomes the new group, so that an account's group is always the
// group of its sub-group. A name left as stored (keptAsStored) is kept so;
// a new one is tested as a new sub-group's. A group left as loaded keeps the
// code the sub-group holds while that group still holds that name; only a
// group picked or typed is sought by its name.
Outcome editSubGroup(const QSqlDatabase& db, LoadedSubGroup& loaded, const SubGroupEntry& entry);
// Deletes the loaded sub-group unless a ledger account is filed under it.
Outcome deleteSubGroup(const QSqlDatabase& db, const LoadedSubGroup& loaded);

} // namespace mb::accounts
