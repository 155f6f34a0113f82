#include "masters/accounts/Groups.h"

#include "data/Transaction.h"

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

bool inUse(const QSqlDatabase& db, qint32 code)
{
    return data::scalar(db,
                        QStringLiteral("SELECT 1 FROM TMsubgp WHERE gcode = ? "
                                       "UNION ALL SELECT 1 FROM TMLedgr WHERE gcode = ?"),
                        {code, code})
        .has_value();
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
    g.inUse = inUse(db, code);
    g.snapshot = *snapshot;
    return g;
}

Outcome addGroup(const QSqlDatabase& db, const GroupEntry& entry, qint32* savedCode)
{
    const QString name = entry.name.trimmed();
    if (name.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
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
    data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES (?, ?, ?)"), {name, code, gtype});
    tx.commit();
    if (savedCode) {
        *savedCode = code;
    }
    return Outcome::done();
}

Outcome editGroup(const QSqlDatabase& db, LoadedGroup& loaded, const GroupEntry& entry)
{
    const QString gtype = groupClassCode(entry.classIndex);
    if (gtype.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Class);
    }
    const QString name = loaded.nameFixed ? loaded.name : entry.name.trimmed();
    if (name.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
    }
    data::Transaction tx(db);
    if (nameTakenByOther(db, name, loaded.code)) {
        return duplicate();
    }
    if (!data::updateIfUnchanged(db, loaded.snapshot, {{NameColumn, name}, {QStringLiteral("gtype"), gtype}})) {
        return Outcome::changedByOther();
    }
    tx.commit();
    loaded.name = name;
    loaded.gtype = gtype;
    return Outcome::done();
}

Outcome deleteGroup(const QSqlDatabase& db, const LoadedGroup& loaded)
{
    data::Transaction tx(db);
    if (inUse(db, loaded.code)) {
        return Outcome::refused(QStringLiteral("Sub-groups or ledger accounts belong to this group; "
                                               "it cannot be deleted."));
    }
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::accounts
