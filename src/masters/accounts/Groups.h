#pragma once
// Account groups (`TMGroup`): every ledger account belongs to a group, and
// the group's class says in which final statement its accounts are summed:
// trading "TR", profit and loss "PL" or balance sheet "BL". Groups 1 to 4
// are fixed: their names never change.

#include "data/EditSave.h"
#include "masters/accounts/MasterRules.h"

#include <optional>

namespace mb::accounts {

// The classes as the screens show them, in list order: "TRADING",
// "PROFIT & LOSS", "BALANCESHEET".
const QStringList& groupClassNames();
// "TR", "PL", "BL" for the list index 0, 1, 2; empty for any other.
QString groupClassCode(int index);
// The list index of a stored class; -1 for a value that is none of them.
int groupClassIndex(const QString& gtype);

// The groups whose name begins with `prefix` (blanks around it ignored;
// wildcard characters stand for themselves), sorted by name.
QList<NamedCode> findGroups(const QSqlDatabase& db, const QString& prefix = {});
// Every group name, sorted, each once as it prints (the lists of the group
// boxes).
QStringList groupNames(const QSqlDatabase& db);
// The code of the group a typed or listed name finds, sought as a key
// (findByKey): an older database's "GENERAL " is found for GENERAL where
// no group is stored without the blank.
std::optional<qint32> groupCodeNamed(const QSqlDatabase& db, const QString& name);
// The code a new group will probably get (the save takes it again).
qint32 proposedGroupCode(const QSqlDatabase& db);

// A group as the screen loads it for editing.
struct LoadedGroup {
    qint32 code = 0;
    QString name;
    QString gtype;
    bool nameFixed = false; // groups 1 to 4
    bool inUse = false;     // a sub-group, a ledger account or a bill names it
    data::RowSnapshot snapshot;
};
std::optional<LoadedGroup> loadGroup(const QSqlDatabase& db, qint32 code);

struct GroupEntry {
    QString name;
    int classIndex = -1; // in groupClassNames()
    // Added by a purchase screen as a purchase type: marked as one
    // (`purtp` 1) and dated today, and its name may have 35 characters.
    bool purchaseType = false;
};

// A new group under the next free code, taken inside the save. The name is
// stored in capitals, as the name box types it. Refusals: an empty name
// (silently, field Name), a name past its box (30 characters, 35 for a
// purchase type), no class (silently, field Class), a name another group
// has (" Plese Change The Group Name ", critical, "Entry AllReady Exsist
// ..").
Outcome addGroup(const QSqlDatabase& db, const GroupEntry& entry, qint32* savedCode = nullptr);
// Renames the loaded group or changes its class, if no other user changed
// it since it was loaded. A fixed group keeps its name; a new name is
// tested as a new group's (one left as stored, keptAsStored, is kept so). A
// purchase type's group takes along what the books find by its name
// (planBookNameRename), in the same transaction.
Outcome editGroup(const QSqlDatabase& db, LoadedGroup& loaded, const GroupEntry& entry);

// A purchase type is the account group under which purchase bills are
// booked. Its name stands in three places, which keep it together: the
// group, the ledger of its name (the type's purchase account, where there
// is one) and the bills' PTYPE (item and raw-material bills, purchase
// returns).
//
// Whether `name` is a purchase type's: a group of that name marked as one
// (`purtp` > 0), or a name a bill gives as its type.
bool isPurchaseType(const QSqlDatabase& db, const QString& name);

// The master that renames a name the books read (Ledgers.h,
// nameReferences): the ledger master an account, the group master a
// purchase type's group, the commodity master a commodity.
enum class Renamer { Ledger, Group, Commodity };

// What a rename carries along, besides the record its master renames.
struct BookNameRename {
    QString from;
    QString to;
    bool purchaseType = false;    // the type's group and its bills
    std::optional<qint32> ledger; // the ledger of the name
    bool commodities = false;     // the commodities of the name
};

// A rename never moves a figure of the books. What they find by a name
// keeps one name with the account of that name: renamed from any master,
// a purchase type's group, the ledger of its name and its bills are
// renamed together, and so are a commodity and the ledger of its name (its
// sales account) with that account's purchase type, if it is one. Where
// that cannot be, and where the new name would bring an account bills or
// invoices that are not its own, the rename is refused, saying what to
// change.
//
// Plans the rename of `from` (as stored) to `to` (as the renamer stores
// it), inside the caller's transaction and before it writes its own
// record; done, with what goes along in `plan`, or the refusal
// (exclamation, field Name; the group master's with a ledger of that name
// critical, titled "Entry AllReady Exsist .."). `invoiced` is, for a
// commodity, whether invoices are its own (commodityOfCode) under the code
// the change gives it. Names equal without regard to
// case are no rename: the books find the same records by them.
Outcome planBookNameRename(const QSqlDatabase& db, Renamer renamer, const QString& from, const QString& to,
                           BookNameRename& plan, bool invoiced = false);
// Carries the planned rename, inside the caller's transaction, after the
// renamer wrote its own record: the ledger takes the name in capitals, as
// its master types it (the books compare names without regard to case).
void carryBookName(const QSqlDatabase& db, const BookNameRename& plan);

// Deletes the loaded group unless a sub-group or a ledger account names it,
// or a purchase bill is booked under it as its purchase type.
Outcome deleteGroup(const QSqlDatabase& db, const LoadedGroup& loaded);

} // namespace mb::accounts
