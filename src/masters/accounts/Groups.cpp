/*
 * Keeps the account-group master and the rules for renaming a name that the books read. loadGroup
 * takes a row snapshot. editGroup and deleteGroup later write against that snapshot, so a change
 * by another user is refused. A rename runs in a fixed order inside one transaction:
 * planBookNameRename checks the old and new names across groups, ledgers, bills and commodities,
 * then the master writes its own row, then carryBookName renames what goes along. holdersOf
 * collects what bears each name; inUse lists what keeps a group from deletion.
 */
#include "masters/accounts/Groups.h"

#include "common/Checks.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/accounts/Ledgers.h"

#include <QDate>

namespace mb::accounts {

namespace {

// The table name handed to nextCode and the snapshot helpers. The SQL text names it literally.
const QString Table = QStringLiteral("TMGroup");
// GROUP is an SQL keyword, so the statements here quote it; this constant is the column name the
// snapshot reads.
const QString NameColumn = QStringLiteral("GROUP");

// Groups 1 to 4 always exist under their names (the purchase screens and
// the receipt party list rely on them).
constexpr qint32 LastFixedGroup = 4;

// Excludes the group's own code, so an edited group never clashes with itself. addGroup passes 0
// and so tests against every other code.
bool nameTakenByOther(const QSqlDatabase& db, const QString& name, qint32 ownCode)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE \"GROUP\" = ? AND gcode <> ?"), {name, ownCode})
        .has_value();
}

// The bills that name a group as their purchase type, by its name: the
// books sum each bill under the group of that name.
QList<NameReference> billReferences()
{
    QList<NameReference> bills;
    // Keeps only the purchase-type references, the PTYPE columns of the purchase, raw-material and
    // return bills.
    for (const NameReference& ref : nameReferences()) {
        if (ref.kind == NameKind::PurchaseType) {
            bills.append(ref);
        }
    }
    return bills;
}

// What keeps a group: its sub-groups and ledger accounts, and the purchase
// bills booked under it as their purchase type (by name), which the books
// sum under the group. The refusal says which; empty when nothing does.
QString inUse(const QSqlDatabase& db, qint32 code)
{
    // Any one row from either table is enough; scalar's has_value is the whole test.
    if (data::scalar(db,
                     QStringLiteral("SELECT 1 FROM TMsubgp WHERE gcode = ? "
                                    "UNION ALL SELECT 1 FROM TMLedgr WHERE gcode = ?"),
                     {code, code})) {
        return QStringLiteral("Sub-groups or ledger accounts belong to this group; it cannot be deleted.");
    }
    // If the group is already gone, `name` is empty and the bill checks are skipped.
    const auto name = data::scalar(db, QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE gcode = ?"), {code});
    for (const NameReference& bills : billReferences()) {
        // Bills refer to the group only by name, so each is matched against the stored group name.
        if (name && bearsName(db, bills, name->toString())) {
            return QStringLiteral("Purchase bills are booked under this group as their purchase type; "
                                  "it cannot be deleted.");
        }
    }
    return {};
}

// The name a save stores: in capitals, within the width of its box.
Outcome groupName(const GroupEntry& entry, QString& name)
{
    // The purchase-type flag picks both the label and the wider limit. masterName returns the
    // capitalised name through `name` or refuses.
    return masterName(entry.name, entry.purchaseType ? QStringLiteral("Purchase Type") : QStringLiteral("Group Name"),
                      entry.purchaseType ? PurchaseTypeWidth : GroupNameWidth, name);
}

Outcome duplicate()
{
    // Refuses with the critical look and the duplicate title, with the caret sent to the name box.
    return Outcome::refused(QStringLiteral(" Plese Change The Group Name "), DuplicateTitle, Outcome::Look::Critical,
                            field::Name);
}

} // namespace

const QStringList& groupClassNames()
{
    // The order here must match the codes in groupClassCode: index i names the class stored as the
    // i-th code.
    static const QStringList names = {QStringLiteral("TRADING"), QStringLiteral("PROFIT & LOSS"),
                                      QStringLiteral("BALANCESHEET")};
    return names;
}

QString groupClassCode(int index)
{
    static const QStringList codes = {QStringLiteral("TR"), QStringLiteral("PL"), QStringLiteral("BL")};
    // An index out of range gives an empty code, which addGroup and editGroup read as "no class
    // chosen".
    return index >= 0 && index < codes.size() ? codes.at(index) : QString();
}

int groupClassIndex(const QString& gtype)
{
    for (int i = 0; i < groupClassNames().size(); ++i) {
        // The stored value is trimmed and compared without case, so "tr " gives index 0.
        if (groupClassCode(i).compare(gtype.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QList<NamedCode> findGroups(const QSqlDatabase& db, const QString& prefix)
{
    QList<NamedCode> found;
    // The prefix condition is built from bounds, not LIKE. Sorting by name and then code keeps
    // same-named groups in a stable order.
    const auto rows = data::rows(
        db, QStringLiteral("SELECT \"GROUP\", gcode FROM TMGroup WHERE") +
                data::namePrefixCondition(QStringLiteral("\"GROUP\"")) + QStringLiteral(" ORDER BY \"GROUP\", gcode"),
        data::namePrefixBounds(prefix.trimmed()));
    for (const QVariantList& r : rows) {
        found.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return found;
}

QStringList groupNames(const QSqlDatabase& db)
{
    QStringList names;
    // The default empty prefix lists every group; printedTexts then reduces them to how they
    // print.
    for (const NamedCode& g : findGroups(db)) {
        names << g.name;
    }
    return printedTexts(names);
}

std::optional<qint32> groupCodeNamed(const QSqlDatabase& db, const QString& name)
{
    // findByKey decides which stored spelling the typed name means, and the lambda turns that
    // spelling into a code.
    return findByKey(db, {QStringLiteral("TMGroup"), QStringLiteral("GROUP"), {}, {}, false}, name,
                     [&db](const QString& stored) -> std::optional<qint32> {
                         const auto code = data::scalar(
                             db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = ? ORDER BY gcode"), {stored});
                         return code ? std::optional<qint32>(code->toInt()) : std::nullopt;
                     });
}

qint32 proposedGroupCode(const QSqlDatabase& db)
{
    // This is only a proposal for the screen. addGroup takes nextCode again inside its
    // transaction, so two users may be shown the same number.
    return nextCode(db, Table, QStringLiteral("gcode"));
}

std::optional<LoadedGroup> loadGroup(const QSqlDatabase& db, qint32 code)
{
    // The snapshot holds name and gtype as loaded. editGroup and deleteGroup write against it, and
    // an intervening change makes them refuse.
    auto snapshot =
        data::loadSnapshot(db, Table, {{QStringLiteral("gcode"), code}}, {NameColumn, QStringLiteral("gtype")});
    if (!snapshot) {
        return std::nullopt;
    }
    LoadedGroup g;
    g.code = code;
    g.name = snapshot->value(NameColumn).toString();
    g.gtype = snapshot->value(QStringLiteral("gtype")).toString();
    // Codes 1 to LastFixedGroup keep their names; editGroup skips every name check for them.
    g.nameFixed = code >= 1 && code <= LastFixedGroup;
    // Only whether something holds the group is kept here; deleteGroup asks inUse again for the
    // message.
    g.inUse = !inUse(db, code).isEmpty();
    g.snapshot = *snapshot;
    return g;
}

Outcome addGroup(const QSqlDatabase& db, const GroupEntry& entry, qint32* savedCode)
{
    QString name;
    // An empty name is refused silently, before masterName could give a width message.
    if (entry.name.trimmed().isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
    }
    if (Outcome o = groupName(entry, name); !o) {
        return o;
    }
    // An unset class index (-1) gives an empty code and a silent refusal on the class box.
    const QString gtype = groupClassCode(entry.classIndex);
    if (gtype.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Class);
    }
    // The duplicate test, the code taken and the insert sit in one transaction. An early return
    // leaves it uncommitted.
    data::Transaction tx(db);
    if (nameTakenByOther(db, name, 0)) {
        return duplicate();
    }
    // The code is taken afresh here, not from proposedGroupCode.
    const qint32 code = nextCode(db, Table, QStringLiteral("gcode"));
    // Only purchase-type groups set purtp and the date. isPurchaseType reads purtp > 0.
    if (entry.purchaseType) {
        // A group that purchases may be booked under, added today.
        data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp, gdate) VALUES (?, ?, ?, 1, ?)"),
                   {name, code, gtype, data::isoDate(QDate::currentDate())});
    } else {
        data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES (?, ?, ?)"),
                   {name, code, gtype});
    }
    tx.commit();
    // `savedCode` may be null when the caller does not need the code.
    if (savedCode) {
        *savedCode = code;
    }
    return Outcome::done();
}

bool isPurchaseType(const QSqlDatabase& db, const QString& name)
{
    // Either mark suffices: the group's purtp, or any bill table naming it in PTYPE, even with no
    // group row.
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE \"GROUP\" = ? AND purtp > 0"), {name})) {
        return true;
    }
    for (const NameReference& bills : billReferences()) {
        if (bearsName(db, bills, name)) {
            return true;
        }
    }
    return false;
}

namespace {

// What bears a name among the places the books read it.
struct Holders {
    // The ledger's code where a ledger bears the name, so two Holders can tell whether it is the
    // same ledger.
    std::optional<qint32> ledger; // the ledger of the name
    // The group's code where a group bears the name, compared the same way as `ledger`.
    std::optional<qint32> group;  // the group of the name
    // From isPurchaseType: a marked group or a bill's PTYPE.
    bool purchaseType = false;
    // True when the name stands in any commodity column (TExcMst.Commodity).
    bool commodity = false;
    bool invoiced = false; // invoices are of a commodity of the name (commodityOfCode)
};

// Called once for the old name and once for the new, so planBookNameRename can compare them field
// by field.
Holders holdersOf(const QSqlDatabase& db, const QString& name)
{
    Holders h;
    if (const auto l = data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {name})) {
        h.ledger = l->toInt();
    }
    if (const auto g = data::scalar(db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = ?"), {name})) {
        h.group = g->toInt();
    }
    h.purchaseType = isPurchaseType(db, name);
    // The `||` skips the invoice query once one reference has found invoices.
    for (const NameReference& ref : nameReferences()) {
        if (ref.kind == NameKind::Commodity && bearsName(db, ref, name)) {
            h.commodity = true;
            h.invoiced = h.invoiced ||
                         data::scalar(db, QStringLiteral("SELECT 1 FROM TInvM WHERE commcode IN (%1) LIMIT 1")
                                              .arg(codesOfCommodityNamed(QStringLiteral("?"))),
                                      {name})
                             .has_value();
        }
    }
    return h;
}

// The renamer's words: what it calls the account of the name, and what
// the user changes.
QString accountOf(Renamer renamer)
{
    // Each renamer has its own wording for the subject of a refusal.
    switch (renamer) {
    case Renamer::Ledger: return QStringLiteral("This account");
    case Renamer::Group: return QStringLiteral("The account of this group's name");
    case Renamer::Commodity: return QStringLiteral("The account of this commodity's name");
    }
    return {};
}

QString renamed(Renamer renamer)
{
    switch (renamer) {
    case Renamer::Ledger: return QStringLiteral("ledger");
    case Renamer::Group: return QStringLiteral("group");
    case Renamer::Commodity: return QStringLiteral("commodity");
    }
    return {};
}

} // namespace

Outcome planBookNameRename(const QSqlDatabase& db, Renamer renamer, const QString& from, const QString& to,
                           BookNameRename& plan, bool invoiced)
{
    // Every carry flag starts false, so an early "done" leaves a plan that carryBookName turns
    // into no writes.
    plan = {from, to};
    // A change of case only is no rename; nothing is checked or carried.
    if (data::sameName(from, to)) {
        return Outcome::done();
    }
    const auto refused = [](const QString& message) {
        return Outcome::refused(message, {}, Outcome::Look::Exclamation, field::Name);
    };
    const QString account = accountOf(renamer);
    const QString change = QStringLiteral("please change the %1 name.").arg(renamed(renamer));
    const Holders was = holdersOf(db, from);
    const Holders will = holdersOf(db, to);
    // The ledger of the name goes along with its purchase type (renamed as
    // a group) or its commodity; the purchase type with its ledger.
    const bool ledgerGoes = renamer == Renamer::Ledger || (was.ledger && (renamer == Renamer::Commodity ||
                                                                          was.purchaseType));
    // The type goes when the group master renames it, or when its ledger goes from another master.
    const bool typeGoes = was.purchaseType && (renamer == Renamer::Group || ledgerGoes);

    // Putting an account or group onto an existing purchase type's name would give it that type's
    // bills.
    if ((ledgerGoes || renamer == Renamer::Group) && will.purchaseType) {
        return refused(QStringLiteral("%1 is a purchase type: an account of its name would take its bills. Please "
                                      "change the %2 name.")
                           .arg(to, renamed(renamer)));
    }
    // The group master checks its own width and duplicates elsewhere. When another master drags
    // the group along, those checks are made here.
    if (typeGoes && renamer != Renamer::Group) {
        // The group master tests its own name: its width and another
        // group's.
        if (was.group && *was.group >= 1 && *was.group <= LastFixedGroup) {
            return refused(QStringLiteral("%1 is the purchase account of the purchase type %2, whose name does not "
                                          "change: the %3 keeps its name.")
                               .arg(account, from, renamer == Renamer::Ledger ? QStringLiteral("account")
                                                                              : renamed(renamer)));
        }
        const QString along = QStringLiteral("%1 is the purchase account of the purchase type %2, which is renamed "
                                             "with it")
                                  .arg(account, from);
        // A different group already holds the new name; renaming the type's group onto it would
        // merge two groups.
        if (will.group && will.group != was.group) {
            return refused(QStringLiteral("%1 is the name of another group. %2: %3").arg(to, along, change));
        }
        // The dragged group must fit the purchase-type box, measured on the trimmed name.
        if (const auto tooLong = widthRefusal(QStringLiteral("Purchase Type"), to.trimmed(), PurchaseTypeWidth)) {
            return refused(along + QStringLiteral(": ") + *tooLong);
        }
    }
    // The new name belongs to a different ledger, not this one under another case.
    if (will.ledger && will.ledger != was.ledger) {
        // (The ledger master tests its own names.)
        if (renamer == Renamer::Group && typeGoes) {
            return Outcome::refused(QStringLiteral("%1 is the name of a ledger account. This group is a purchase "
                                                   "type, whose bills would be booked to that account: please "
                                                   "change the group name.")
                                        .arg(to),
                                    DuplicateTitle, Outcome::Look::Critical, field::Name);
        }
        if (renamer == Renamer::Commodity && ledgerGoes) {
            return refused(QStringLiteral("%1 is the name of another ledger account. %2 is renamed with it: %3")
                               .arg(to, account, change));
        }
        // `invoiced` comes from the commodity master: the commodity, under its new code, owns
        // invoices that the other ledger would take.
        if (renamer == Renamer::Commodity && invoiced) {
            return refused(QStringLiteral("%1 is the name of a ledger account, which would take this commodity's "
                                          "invoices: %2")
                               .arg(to, change));
        }
    }
    // (The commodity master tests its own names.)
    if (ledgerGoes && renamer != Renamer::Commodity && will.commodity) {
        // The new name's commodity already counts invoices; an account of that name would collect
        // them.
        if (will.invoiced) {
            return refused(QStringLiteral("%1 is a commodity: an account of its name would take its invoices. Please "
                                          "change the %2 name.")
                               .arg(to, renamed(renamer)));
        }
        // Both names are commodities, and the old one's sales account would move onto the new
        // one's name.
        if (was.commodity) {
            return refused(QStringLiteral("%1 is the name of another commodity. %2 is the sales account of the "
                                          "commodity %3, which is renamed with it: %4")
                               .arg(to, account, from, change));
        }
    }
    if (ledgerGoes && renamer == Renamer::Commodity) {
        // The account's name is the commodity's in capitals, which the
        // books find without regard to case, but never with blanks around.
        const QString along = QStringLiteral("%1 is renamed with it").arg(account);
        // Leading or trailing blanks fail this test. Example: " COTTON" differs from "COTTON".
        if (to != to.trimmed()) {
            return refused(along + QStringLiteral(", and an account's name has no blanks around it: ") + change);
        }
        // The ledger's width applies to the commodity's new name, since the account will carry it.
        if (const auto tooLong = widthRefusal(QStringLiteral("Ledger Name"), to, LedgerNameWidth)) {
            return refused(along + QStringLiteral(": ") + *tooLong);
        }
    }
    // The plan is filled only once every check has passed, so a refusal leaves it carrying
    // nothing.
    plan.purchaseType = typeGoes;
    // The ledger master writes its own row, so only the other renamers carry the ledger.
    if (ledgerGoes && renamer != Renamer::Ledger) {
        plan.ledger = was.ledger;
    }
    // Commodity columns are rewritten only when the ledger goes and the old name is a commodity's.
    plan.commodities = ledgerGoes && was.commodity;
    return Outcome::done();
}

void carryBookName(const QSqlDatabase& db, const BookNameRename& plan)
{
    // Must run in the caller's transaction, after the renamer's own write, so that it commits or
    // fails with that write.
    data::Transaction::require(db);
    // Groups and ledgers are named in capitals, as their masters type them;
    // a commodity keeps the case it is given.
    const QString name = plan.to.toUpper();
    if (plan.purchaseType) {
        // Matches by the old name and skips the fixed codes, so a fixed group of that name is
        // never renamed.
        data::exec(db, QStringLiteral("UPDATE TMGroup SET \"GROUP\" = ? WHERE \"GROUP\" = ? AND gcode > ?"),
                   {name, plan.from, LastFixedGroup});
        for (const NameReference& bills : billReferences()) {
            // A database without one of the bill tables is skipped, not an error.
            if (data::tableExists(db, bills.table)) {
                data::exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                   .arg(data::quoteIdentifier(bills.table), data::quoteIdentifier(bills.column)),
                           {name, plan.from});
            }
        }
    }
    if (plan.ledger) {
        // The ledger is renamed by its code, so a same-named row elsewhere is untouched.
        // carrySupplierName then updates the name copied onto purchase bills.
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET Lednm = ? WHERE ledcd = ?"), {name, *plan.ledger});
        carrySupplierName(db, *plan.ledger, name);
    }
    if (plan.commodities) {
        for (const NameReference& ref : nameReferences()) {
            if (ref.kind == NameKind::Commodity && data::tableExists(db, ref.table)) {
                // Commodity columns take `to` in the case it was given, not the capitalised name.
                data::exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                   .arg(data::quoteIdentifier(ref.table), data::quoteIdentifier(ref.column)),
                           {plan.to, plan.from});
            }
        }
    }
}

Outcome editGroup(const QSqlDatabase& db, LoadedGroup& loaded, const GroupEntry& entry)
{
    // The class is checked first, even for a fixed group.
    const QString gtype = groupClassCode(entry.classIndex);
    if (gtype.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Class);
    }
    // A fixed group, and a name left as it is stored (a purchase type may
    // be longer than this box; an older database's "GENERAL " beside
    // GENERAL is itself), keep the stored name.
    const bool unchanged = keptAsStored(entry.name, loaded.name);
    QString name = loaded.name;
    // Both a fixed group and an unchanged name keep loaded.name exactly, so neither the empty test
    // nor the width test applies to them.
    if (!loaded.nameFixed && !unchanged) {
        if (entry.name.trimmed().isEmpty()) {
            return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
        }
        if (Outcome o = groupName(entry, name); !o) {
            return o;
        }
    }
    // The duplicate test, the rename plan, the row write and the carry share this one transaction.
    data::Transaction tx(db);
    if (nameTakenByOther(db, name, loaded.code)) {
        return duplicate();
    }
    BookNameRename carried;
    // A case-only change still reaches planBookNameRename, which returns the empty plan.
    if (name != loaded.name) {
        if (Outcome o = planBookNameRename(db, Renamer::Group, loaded.name, name, carried); !o) {
            return o;
        }
    }
    // The name and class are written only if the row still matches the snapshot.
    if (!data::updateIfUnchanged(db, loaded.snapshot, {{NameColumn, name}, {QStringLiteral("gtype"), gtype}})) {
        return Outcome::changedByOther();
    }
    // Runs after the group row is written, as carryBookName requires.
    carryBookName(db, carried);
    tx.commit();
    // The loaded copy changes only after commit, so a refusal leaves the screen's state as loaded.
    loaded.name = name;
    loaded.gtype = gtype;
    return Outcome::done();
}

Outcome deleteGroup(const QSqlDatabase& db, const LoadedGroup& loaded)
{
    data::Transaction tx(db);
    // Asked again inside the transaction, because loaded.inUse dates from loading.
    if (const QString use = inUse(db, loaded.code); !use.isEmpty()) {
        return Outcome::refused(use);
    }
    // A row changed or deleted by another user since loading is not deleted.
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::accounts
