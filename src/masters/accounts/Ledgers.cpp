/*
 * Keeps the ledger-account master. It maps a LedgerEntry to and from the TMLedgr columns and
 * resolves typed group, sub-group and broker names to codes. It checks names, widths and figures,
 * then inserts or updates under a row snapshot. A save runs resolveTyped, then insertLedger or
 * updateIfUnchanged with the rename carry, in one company transaction. After commit, the account's
 * row is copied to a pool table in a second database; a failure there is reported back but never
 * undoes the save. The reference tables drive the deletion guard (ledgerUse) and the rename rules
 * in Groups.cpp.
 */
#include "masters/accounts/Ledgers.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "signin/Rights.h"

#include <QSqlRecord>

#include <cmath>
#include <functional>
#include <tuple>

namespace mb::accounts {

namespace {

// The company database's ledger table, which every lookup and write here uses.
const QString Table = QStringLiteral("TMLedgr");
// The pool table in the app database, filled by copyToPool and read by findPoolLedgers and
// loadPoolLedger.
const QString PoolTable = QStringLiteral("tmledgr");
// The separator joinProfile puts after each profile line and splitProfile splits on.
const QChar FormFeed(12);

// The columns the ledger master writes, in the order of columnValues().
const QStringList& writtenColumns()
{
    // loadSnapshot reads these columns, so updateIfUnchanged compares a save against them.
    static const QStringList c = {
        QStringLiteral("Lednm"),  QStringLiteral("subcd"),  QStringLiteral("gcode"),   QStringLiteral("balop"),
        QStringLiteral("Ltype"),  QStringLiteral("Broker"), QStringLiteral("Duepay"),  QStringLiteral("pltube"),
        QStringLiteral("sid"),    QStringLiteral("gstno"),  QStringLiteral("Cstno"),   QStringLiteral("eccno"),
        QStringLiteral("range"),  QStringLiteral("divis"),  QStringLiteral("staus"),   QStringLiteral("email"),
        QStringLiteral("OtherD"), QStringLiteral("GstTNo"), QStringLiteral("bnknm"),   QStringLiteral("bacno"),
        QStringLiteral("ProFile"), QStringLiteral("ProFile1"), QStringLiteral("State"),
    };
    return c;
}

// The boxes of the address columns and the tax tab: the field a refusal
// names and the box it sends the caret to.
struct TextBox {
    // The name a refusal shows for the box.
    const char* field;
    // The screen's box a refusal sends the caret to.
    const char* box;
};
// Indexed [column][line]: column 0 is ProFile, column 1 ProFile1, and a line is the position of
// its text in the joined column.
const TextBox ProfileBoxes[2][ProfileLines] = {
    {{"Auth - Person", "TxtProfile(0)"},
     {"Address", "TxtProfile(1)"},
     {"Address", "TxtProfile(2)"},
     {"City", "TxtProfile(3)"},
     {"Phone", "TxtProfile(4)"},
     {"Mob. No", "TxtProfile(5)"},
     {"Other Details", "TxtProfile(6)"}},
    {{"Address II Auth - Person", "TxtProfile1(0)"},
     {"Address II", "TxtProfile1(1)"},
     {"Address II", "TxtProfile1(2)"},
     {"Address II City", "TxtProfile1(3)"},
     {"Address II Phone", "TxtProfile1(4)"},
     {"Address II Mob. No", "TxtProfile1(5)"},
     {"Address II Other Details", "TxtProfile1(6)"}}};
// Indexed like the `details` array in textsRefusal; the two orders must match.
const TextBox DetailBoxes[TaxDetails] = {
    {"GST No.", "TxtDetial(0)"},  {"CST No.", "TxtDetial(1)"},         {"PAN No.", "TxtDetial(2)"},
    {"Range", "TxtDetial(3)"},    {"Division", "TxtDetial(4)"},        {"The box above E-Mail", "TxtDetial(5)"},
    {"E-Mail", "TxtDetial(6)"},   {"Commissionerate", "TxtDetial(7)"}, {"GST Tin", "TxtDetial(8)"}};
// Read only through detailWidth, in the same order as DetailBoxes.
constexpr int DetailWidths[TaxDetails] = {40, 40, 40, 0, 0, 1, 0, 0, 40};
// profileWidth gives this to every profile line except column 0's last one.
constexpr int ProfileLineWidth = 37;
constexpr int OtherDetailsWidth = 60;

// The texts of the address columns and the tax tab within their widths.
Outcome textsRefusal(const LedgerEntry& e)
{
    // Lines missing from a short list are checked as empty text.
    static const QString none;
    std::vector<TextInBox> texts;
    // Both profile columns go through the same loop, in ProfileBoxes order.
    const QStringList* columns[2] = {&e.profile, &e.profile1};
    for (int c = 0; c < 2; ++c) {
        for (int line = 0; line < ProfileLines; ++line) {
            const QString& text = line < columns[c]->size() ? columns[c]->at(line) : none;
            texts.push_back({ProfileBoxes[c][line].field, ProfileBoxes[c][line].box, text, profileWidth(c, line)});
        }
    }
    // Same order as DetailBoxes and DetailWidths: gstno first, gstTNo last.
    const QString* details[TaxDetails] = {&e.gstno, &e.cstno, &e.eccno, &e.range, &e.divis,
                                          &e.staus, &e.email, &e.otherd, &e.gstTNo};
    for (int d = 0; d < TaxDetails; ++d) {
        texts.push_back({DetailBoxes[d].field, DetailBoxes[d].box, *details[d], detailWidth(d)});
    }
    // Every text is collected first, so widthsRefusal can report on all of them at once.
    return widthsRefusal(texts, {}, Outcome::Look::Exclamation);
}

// The codes a save resolves from the names typed.
struct Resolved {
    // For a kept name, the stored text as it is, blanks included.
    QString name; // as stored: in capitals, as the name boxes type it
    // Always set by a successful resolveGroups.
    qint32 group = 0;
    // 0 when no sub-group is given.
    qint32 subGroup = 0;
    // 0 when no broker is typed or the typed one is not found.
    qint32 broker = 0;
};

// A text column gets the text of its box: empty, never Null.
QVariant boxText(const QString& s)
{
    // A null QString would be stored as Null; this stores '' instead.
    return s.isNull() ? QStringLiteral("") : s;
}

data::ColumnValues columnValues(const LedgerEntry& e, const Resolved& r)
{
    // Ltype is derived from the sub-group code by ledgerType, never typed. sid is always 0.
    data::ColumnValues v = {
        {QStringLiteral("Lednm"), boxText(r.name)},
        {QStringLiteral("subcd"), r.subGroup},
        {QStringLiteral("gcode"), r.group},
        {QStringLiteral("balop"), e.balop},
        {QStringLiteral("Ltype"), boxText(ledgerType(r.subGroup))},
        {QStringLiteral("Broker"), r.broker},
        {QStringLiteral("Duepay"), e.duepay},
        {QStringLiteral("pltube"), e.pltube},
        {QStringLiteral("sid"), 0},
        {QStringLiteral("gstno"), boxText(e.gstno)},
        {QStringLiteral("Cstno"), boxText(e.cstno)},
        {QStringLiteral("eccno"), boxText(e.eccno)},
        {QStringLiteral("range"), boxText(e.range)},
        {QStringLiteral("divis"), boxText(e.divis)},
        {QStringLiteral("staus"), boxText(e.staus)},
        {QStringLiteral("email"), boxText(e.email)},
        {QStringLiteral("OtherD"), boxText(e.otherd)},
        {QStringLiteral("GstTNo"), boxText(e.gstTNo)},
        // The area is offered again in the area list: kept as a key is.
        {QStringLiteral("bnknm"), boxText(keyText(e.bnknm))},
        {QStringLiteral("bacno"), boxText(e.bacno)},
        {QStringLiteral("ProFile"), joinProfile(e.profile)},
        {QStringLiteral("ProFile1"), joinProfile(e.profile1)},
    };
    // State is written only when the entry carries one; otherwise the column is left out of the
    // write.
    if (e.state) {
        v.append({QStringLiteral("State"), *e.state});
    }
    return v;
}

// The entry from a row's columns (by name); group, sub-group and broker
// names are the caller's.
LedgerEntry entryFrom(const std::function<QVariant(const QString&)>& column)
{
    LedgerEntry e;
    // Each lambda reads a column by its Latin-1 name through the caller's accessor.
    auto text = [&](const char* name) { return column(QString::fromLatin1(name)).toString(); };
    auto number = [&](const char* name) { return column(QString::fromLatin1(name)).toDouble(); };
    e.name = text("Lednm");
    e.balop = number("balop");
    e.duepay = number("Duepay");
    e.pltube = number("pltube");
    e.gstno = text("gstno");
    e.cstno = text("Cstno");
    e.eccno = text("eccno");
    e.range = text("range");
    e.divis = text("divis");
    e.staus = text("staus");
    e.email = text("email");
    e.otherd = text("OtherD");
    e.gstTNo = text("GstTNo");
    e.bnknm = text("bnknm");
    e.bacno = text("bacno");
    // The stored profile text is split back into exactly ProfileLines lines.
    e.profile = splitProfile(text("ProFile"));
    e.profile1 = splitProfile(text("ProFile1"));
    const QVariant state = column(QStringLiteral("State"));
    // A Null State leaves the entry's state unset, so a save will not write it.
    if (!state.isNull()) {
        e.state = state.toInt();
    }
    return e;
}

QList<NamedCode> find(const QSqlDatabase& db, const QString& table, const QString& prefix)
{
    QList<NamedCode> found;
    // Rows with ledcd 0 are never listed. Matches sort by name, then code.
    const auto rows = data::rows(db,
                                 QStringLiteral("SELECT Lednm, ledcd FROM %1 WHERE ledcd <> 0 AND")
                                         .arg(data::quoteIdentifier(table)) +
                                     data::namePrefixCondition(QStringLiteral("Lednm")) +
                                     QStringLiteral(" ORDER BY Lednm, ledcd"),
                                 data::namePrefixBounds(prefix.trimmed()));
    for (const QVariantList& r : rows) {
        found.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return found;
}

// The group and sub-group of an edited account as it was loaded: their
// names as the master showed them and the codes the account holds.
struct GroupsAsLoaded {
    QString group;
    QString subGroup;
    qint32 groupCode = 0;
    qint32 subGroupCode = 0;
};

// Of `loaded`'s group and sub-group, those that still stand under the codes
// the account holds with the names the master showed; a group renamed or
// gone meanwhile is sought by its name as any other.
std::optional<GroupsAsLoaded> groupsAsLoaded(const QSqlDatabase& db, const LoadedLedger* loaded)
{
    // A new account has nothing loaded, so every name is sought.
    if (!loaded) {
        return std::nullopt;
    }
    GroupsAsLoaded g;
    const qint32 groupCode = loaded->snapshot.value(QStringLiteral("gcode")).toInt();
    const qint32 subGroupCode = loaded->snapshot.value(QStringLiteral("subcd")).toInt();
    // COLLATE BINARY needs the exact bytes shown at load. A group renamed since, even by case,
    // fails, leaving code 0 and an empty name.
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM TMGroup WHERE gcode = ? AND \"GROUP\" = ? COLLATE BINARY"),
                     {groupCode, loaded->entry.group})) {
        g.group = loaded->entry.group;
        g.groupCode = groupCode;
    }
    // The sub-group is checked the same way, on its own code and name.
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM TMsubgp WHERE subcd = ? AND subgp = ? COLLATE BINARY"),
                     {subGroupCode, loaded->entry.subGroup})) {
        g.subGroup = loaded->entry.subGroup;
        g.subGroupCode = subGroupCode;
    }
    return g;
}

Outcome resolveGroups(const QSqlDatabase& db, const QString& groupName, const QString& subGroupName, Resolved& r,
                      const std::optional<GroupsAsLoaded>& asLoaded = std::nullopt)
{
    // A group or sub-group left as loaded keeps the code the account holds:
    // an older database's twin ("SUNDRY DEBTORS" plus a tab, beside SUNDRY
    // DEBTORS) is found by no typed name, and only a group the clerk picks
    // moves the account.
    const bool groupKept = asLoaded && asLoaded->groupCode != 0 && keptAsStored(groupName, asLoaded->group);
    if (groupKept) {
        r.group = asLoaded->groupCode;
    } else {
        // Both sought as keys, as their lists offer them (groupNames,
        // subGroupNamesOf): the sub-group among the found group's.
        const auto group = groupCodeNamed(db, groupName);
        if (!group) {
            return Outcome::refused(QStringLiteral("PLEASE CHECK THE GROUP NAME...."), {}, Outcome::Look::Plain,
                                    field::Group);
        }
        r.group = *group;
    }
    // Cleared first, so an empty sub-group name leaves 0.
    r.subGroup = 0;
    // The loaded sub-group is kept only together with the loaded group; a newly picked group
    // always has its sub-group sought again.
    if (groupKept && asLoaded->subGroupCode != 0 && keptAsStored(subGroupName, asLoaded->subGroup)) {
        r.subGroup = asLoaded->subGroupCode;
    } else if (!subGroupName.trimmed().isEmpty()) {
        // The search is narrowed to the sub-groups of r.group, so a same-named sub-group under
        // another group is not found.
        const auto sub = findByKey(
            db, {QStringLiteral("TMsubgp"), QStringLiteral("subgp"), QStringLiteral("gcode = ?"), {r.group}, false},
            subGroupName, [&db, &r](const QString& stored) {
                return data::scalar(db, QStringLiteral("SELECT subcd FROM TMsubgp WHERE subgp = ? AND gcode = ?"),
                                    {stored, r.group});
            });
        if (!sub) {
            return Outcome::refused(QStringLiteral("PLEASE CHECK THE SUB-GROUP NAME...."), {}, Outcome::Look::Plain,
                                    field::SubGroup);
        }
        r.subGroup = sub->toInt();
    }
    return Outcome::done();
}

// Figures the boxes cannot hold (an overflow, pasted or computed) are
// never stored from the master; the sign of an opening is the Cr. or Dr.
// chosen. An opening the year ending carries is no typed figure: it is
// the closing the books gave, whatever its size, and an edit that leaves
// it as stored (`storedOpening`) keeps it.
Outcome typedFiguresRefusal(const LedgerEntry& e, std::optional<double> storedOpening)
{
    // The opening counts as kept when PaiseOf gives the same for the stored and typed figures.
    const bool openingKept = storedOpening && PaiseOf(*storedOpening) == PaiseOf(e.balop);
    // A kept opening is tested as 0, so it passes whatever its size. Opening and tubes are tested
    // by size; the payment period is tested as typed.
    const std::tuple<const char*, double, double> figures[] = {
        {"Opening Balance", openingKept ? 0.0 : std::fabs(e.balop), LargestAmount},
        {"Plastic Tubes", std::fabs(e.pltube), LargestFigure},
        {"Payment Period", e.duepay, LargestFigure}};
    for (const auto& [figure, value, highest] : figures) {
        if (const auto message = figureRefusal(QLatin1String(figure), value, 0, highest)) {
            return Outcome::refused(*message, {}, Outcome::Look::Exclamation);
        }
    }
    return Outcome::done();
}

// `storedName` is the edited account's name as stored (empty for a new
// one): a name left as it was keeps it. The figures are the caller's
// (typedFiguresRefusal).
Outcome resolve(const QSqlDatabase& db, const LedgerEntry& e, qint32 ownCode, const QString& storedName, Resolved& r,
                const std::optional<GroupsAsLoaded>& asLoaded = std::nullopt)
{
    // The GSTIN is checked only when typed; any answer other than "OK" is shown as the refusal.
    if (!e.gstTNo.isEmpty()) {
        const QString check = CheckGstin(e.gstTNo);
        if (check != QLatin1String("OK")) {
            return Outcome::refused(check, {}, Outcome::Look::Plain);
        }
    }
    // Groups are resolved before the name, so a bad group is reported first.
    if (Outcome o = resolveGroups(db, e.group, e.subGroup, r, asLoaded); !o) {
        return o;
    }
    // The name left as stored is the account's own (an older database's
    // "RAM TRADERS " beside RAM TRADERS too); any other is a new name.
    const bool kept = !storedName.isEmpty() && keptAsStored(e.name, storedName);
    const QString name = e.name.trimmed();
    // Any other ledger bearing the trimmed name blocks a new name. A new account passes ownCode 0,
    // so every existing code counts.
    if (!kept &&
        data::scalar(db, QStringLiteral("SELECT 1 FROM TMLedgr WHERE Lednm = ? AND ledcd <> ?"), {name, ownCode})) {
        return Outcome::refused(QStringLiteral("Entry AllReady Exsist Please Change Ledger Name.."), {},
                                Outcome::Look::StatusLine);
    }
    // Reached only after the duplicate test, and refused silently on the name box.
    if (name.isEmpty()) {
        return Outcome::refused({}, {}, Outcome::Look::Plain, field::Name);
    }
    // A kept name is stored exactly as it was, even with blanks around it.
    if (kept) {
        r.name = storedName;
    } else if (Outcome o = masterName(name, QStringLiteral("Ledger Name"), LedgerNameWidth, r.name); !o) {
        return o;
    }
    r.broker = 0;
    if (!e.broker.trimmed().isEmpty()) {
        // An unknown broker name resolves to 0 without a refusal.
        r.broker = data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {e.broker.trimmed()})
                       .value_or(0)
                       .toInt();
    }
    return Outcome::done();
}

// The checks of a save from the ledger master: resolve, then the figures
// typed in its boxes.
Outcome resolveTyped(const QSqlDatabase& db, const LedgerEntry& e, qint32 ownCode, const QString& storedName,
                     Resolved& r, const std::optional<GroupsAsLoaded>& asLoaded = std::nullopt)
{
    if (Outcome o = resolve(db, e, ownCode, storedName, r, asLoaded); !o) {
        return o;
    }
    if (Outcome o = textsRefusal(e); !o) {
        return o;
    }
    std::optional<double> storedOpening;
    // A new account has no stored opening, so its opening is always checked.
    if (ownCode != 0) {
        if (const auto stored = data::scalar(db, QStringLiteral("SELECT balop FROM TMLedgr WHERE ledcd = ?"), {ownCode})) {
            storedOpening = stored->toDouble();
        }
    }
    return typedFiguresRefusal(e, storedOpening);
}

// Copies the company's row of the account into the pool: the pool row of
// that name as it prints is replaced in place (inserted when there is none), so the pool
// never loses the name between two statements and holds one row per name.
// Returns why it failed, or an empty text.
QString copyToPool(const QSqlDatabase& company, const QSqlDatabase& app, qint32 code)
{
    // Errors raised as Error become the returned text, so a pool failure never throws out of a
    // save.
    try {
        // SELECT * copies every column the company row has, not only the written ones.
        QSqlQuery q = data::exec(company, QStringLiteral("SELECT * FROM TMLedgr WHERE ledcd = ?"), {code});
        if (!q.next()) {
            return QStringLiteral("the account is no longer in the company's ledger");
        }
        const QSqlRecord record = q.record();
        QStringList columns;
        QStringList marks;
        QStringList updates;
        QVariantList values;
        for (int i = 0; i < record.count(); ++i) {
            const QString c = data::quoteIdentifier(record.fieldName(i));
            columns << c;
            marks << QStringLiteral("?");
            // Lednm is the conflict target, so it is inserted but never in the update list.
            if (record.fieldName(i).compare(QLatin1String("Lednm"), Qt::CaseInsensitive) != 0) {
                updates << QStringLiteral("%1 = excluded.%1").arg(c);
                values << q.value(i);
            } else {
                // The pool is a list to pick from: an older account kept
                // under "RAM TRADERS " is listed there as it prints, on the
                // one row of RAM TRADERS.
                values << keyText(q.value(i).toString());
            }
        }
        // The pool has its own transaction; the company's is already committed.
        data::Transaction tx(app);
        data::exec(app,
                   QStringLiteral("INSERT INTO tmledgr (%1) VALUES (%2) ON CONFLICT (Lednm COLLATE NOCASE) DO UPDATE SET %3")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                            updates.join(QStringLiteral(", "))),
                   values);
        tx.commit();
        return {};
    } catch (const Error& e) {
        return e.message();
    }
}

// A new account under the next free code, inside the caller's transaction.
qint32 insertLedger(const QSqlDatabase& company, const LedgerEntry& entry, const Resolved& r)
{
    // The caller's transaction must be open, so nextCode and the insert cannot be split by another
    // save.
    data::Transaction::require(company);
    const qint32 code = nextCode(company, Table, QStringLiteral("ledcd"));
    data::ColumnValues values = columnValues(entry, r);
    // The code goes first, ahead of the written columns.
    values.prepend({QStringLiteral("ledcd"), code});
    data::insertRow(company, Table, values);
    return code;
}

} // namespace

int profileWidth(int column, int line)
{
    // Only column 0's last line (Other Details) has the wider limit.
    return column == 0 && line == ProfileLines - 1 ? OtherDetailsWidth : ProfileLineWidth;
}

int detailWidth(int detail)
{
    // An index outside the table gives 0.
    return detail >= 0 && detail < TaxDetails ? DetailWidths[detail] : 0;
}

double signedOpening(const QString& typed, bool credit)
{
    // A credit opening is stored negative. Example: "1500" with Cr. gives -1500.
    const double amount = Val(typed);
    return credit ? -amount : amount;
}

double signedTubes(const QString& typed, bool debit)
{
    // Here debit is the sign flip: "40" tubes on debit gives -40.
    const double count = Val(typed);
    return debit ? -count : count;
}

QString unsignedText(double value)
{
    // Shows the size only; the sign lives in the Cr./Dr. choice.
    return CStr(qAbs(value));
}

QString joinProfile(const QStringList& lines)
{
    QString text;
    for (int i = 0; i < ProfileLines; ++i) {
        // Every line, the last included, is followed by the separator. Lines past the list's end
        // are written empty, so the text always holds ProfileLines separators.
        text += lines.value(i) + FormFeed;
    }
    return text;
}

QStringList splitProfile(const QString& text)
{
    // Splitting yields one trailing empty piece after the last separator; padding and mid keep
    // exactly ProfileLines lines either way.
    QStringList lines = text.split(FormFeed);
    while (lines.size() < ProfileLines) {
        lines << QString();
    }
    return lines.mid(0, ProfileLines);
}

QString ledgerType(qint32 subGroupCode)
{
    static const char* const types[] = {"PC", "PS", "C", "B", "BK"};
    // Sub-group codes 1 to 5 map in order to these types; any other code gives empty.
    return subGroupCode >= 1 && subGroupCode <= 5 ? QString::fromLatin1(types[subGroupCode - 1]) : QString();
}

void carrySupplierName(const QSqlDatabase& company, qint32 code, const QString& name)
{
    data::Transaction::require(company);
    // Purchase bills keep a copy of the supplier's name by code, so both bill tables are
    // rewritten, where they exist.
    for (const char* table : {"Tpurm", "TpurmEx"}) {
        const QString t = QString::fromLatin1(table);
        if (data::tableExists(company, t)) {
            data::exec(company, QStringLiteral("UPDATE %1 SET lednm = ? WHERE ledcd = ?").arg(data::quoteIdentifier(t)),
                       {name, code});
        }
    }
}

QList<NamedCode> findLedgers(const QSqlDatabase& company, const QString& prefix)
{
    return find(company, Table, prefix);
}

QList<NamedCode> findPoolLedgers(const QSqlDatabase& app, const QString& prefix)
{
    return find(app, PoolTable, prefix);
}

QStringList brokerNames(const QSqlDatabase& company)
{
    QStringList names;
    for (const QVariantList& r :
         data::rows(company, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE Ltype = 'BK' ORDER BY Lednm"))) {
        names << r.at(0).toString();
    }
    return printedTexts(names);
}

QStringList areaNames(const QSqlDatabase& company)
{
    QStringList names;
    for (const QVariantList& r :
         data::rows(company, QStringLiteral("SELECT DISTINCT bnknm FROM TMLedgr WHERE bnknm <> '' ORDER BY bnknm"))) {
        names << r.at(0).toString();
    }
    return printedTexts(names);
}

qint32 proposedLedgerCode(const QSqlDatabase& company)
{
    return nextCode(company, Table, QStringLiteral("ledcd"));
}

std::optional<LoadedLedger> loadLedger(const QSqlDatabase& company, qint32 code)
{
    // The snapshot holds exactly writtenColumns, which saveLedger's write covers.
    auto snapshot = data::loadSnapshot(company, Table, {{QStringLiteral("ledcd"), code}}, writtenColumns());
    if (!snapshot) {
        return std::nullopt;
    }
    LoadedLedger l;
    l.code = code;
    l.entry = entryFrom([&](const QString& c) { return snapshot->value(c); });
    // The group of the account's sub-group, or, without one, its own group.
    const auto names = data::rows(company,
                                  QStringLiteral("SELECT COALESCE(gs.\"GROUP\", g.\"GROUP\"), s.subgp, b.Lednm "
                                                 "FROM TMLedgr l "
                                                 "LEFT JOIN TMsubgp s ON s.subcd = l.subcd "
                                                 "LEFT JOIN TMGroup gs ON gs.gcode = s.gcode "
                                                 "LEFT JOIN TMGroup g ON g.gcode = l.gcode "
                                                 "LEFT JOIN TMLedgr b ON b.ledcd = l.Broker AND l.Broker <> 0 "
                                                 "WHERE l.ledcd = ?"),
                                  {code});
    if (!names.isEmpty()) {
        l.entry.group = names.first().at(0).toString();
        l.entry.subGroup = names.first().at(1).toString();
        l.entry.broker = names.first().at(2).toString();
    }
    // Only the first reference found is kept, as the reason for a refused delete.
    l.usedBy = ledgerUse(company, code);
    l.snapshot = *snapshot;
    return l;
}

std::optional<LedgerEntry> loadPoolLedger(const QSqlDatabase& app, const QString& name)
{
    // The pool is sought by the trimmed name.
    QSqlQuery q = data::exec(app, QStringLiteral("SELECT * FROM tmledgr WHERE Lednm = ?"), {name.trimmed()});
    if (!q.next()) {
        return std::nullopt;
    }
    const QSqlRecord record = q.record();
    return entryFrom([&](const QString& c) {
        // A column the pool table lacks reads as Null, so a missing State leaves the entry without
        // one.
        const int i = record.indexOf(c);
        return i < 0 ? QVariant() : q.value(i);
    });
}

Outcome checkLedgerGroups(const QSqlDatabase& company, const QString& group, const QString& subGroup,
                          const LoadedLedger* loaded)
{
    // Checks the groups alone for the screen; the resolved codes are discarded.
    Resolved r;
    return resolveGroups(company, group, subGroup, r, groupsAsLoaded(company, loaded));
}

Outcome checkLedger(const QSqlDatabase& company, const LedgerEntry& entry, qint32 ownCode)
{
    // No stored name is passed, so any name another account holds is refused.
    Resolved r;
    return resolveTyped(company, entry, ownCode, {}, r);
}

Outcome addLedger(const QSqlDatabase& company, const QSqlDatabase& app, const LedgerEntry& entry,
                  const QVector<RightEntry>& rights, LedgerSaved* saved)
{
    // Adding needs module access; editing and deleting need the edit right.
    if (Outcome o = signin::requireModuleAccess(rights, AccountMasterModule); !o) {
        return o;
    }
    qint32 code = 0;
    {
        data::Transaction tx(company);
        Resolved r;
        if (Outcome o = resolveTyped(company, entry, 0, {}, r); !o) {
            return o;
        }
        code = insertLedger(company, entry, r);
        tx.commit();
    }
    // The save stands even if this copy fails; the caller learns of it through LedgerSaved.
    const QString poolFailure = copyToPool(company, app, code);
    if (saved) {
        *saved = {code, poolFailure};
    }
    return Outcome::done();
}

qint32 addPurchaseAccount(const QSqlDatabase& company, const QString& type, double balop)
{
    LedgerEntry e;
    // The group's stored spelling is used when one matches; otherwise the type as given.
    e.group = data::scalar(company, QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE \"GROUP\" = ?"), {type})
                  .value_or(type)
                  .toString();
    e.name = e.group;
    e.balop = balop;
    // Both profile columns are filled with empty lines, so the stored text has its separators.
    e.profile = e.profile1 = QStringList(ProfileLines, QString());
    Resolved r;
    // Only resolve runs: no width or figure checks. A refusal is raised as an Error naming the
    // type.
    if (Outcome o = resolve(company, e, 0, {}, r); !o) {
        throw Error(QStringLiteral("The purchase type %1 cannot open an account of its name: %2").arg(type, o.message));
    }
    // insertLedger requires the caller's open transaction.
    return insertLedger(company, e, r);
}

Outcome saveLedger(const QSqlDatabase& company, const QSqlDatabase& app, LoadedLedger& loaded,
                   const LedgerEntry& entry, const QVector<RightEntry>& rights, LedgerSaved* saved)
{
    if (Outcome o = signin::requireEditRight(rights, AccountMasterModule); !o) {
        return o;
    }
    {
        data::Transaction tx(company);
        Resolved r;
        // The stored name and the groups as loaded let an unchanged name or group keep its stored
        // form and code.
        if (Outcome o = resolveTyped(company, entry, loaded.code, loaded.entry.name, r, groupsAsLoaded(company, &loaded));
            !o) {
            return o;
        }
        // What the books find by the account's name goes with it.
        BookNameRename carried;
        // The rename is planned before the row is written, as planBookNameRename requires.
        if (r.name != loaded.entry.name) {
            if (Outcome o = planBookNameRename(company, Renamer::Ledger, loaded.entry.name, r.name, carried); !o) {
                return o;
            }
        }
        // The whole row is written only if it still matches the snapshot taken at load.
        if (!data::updateIfUnchanged(company, loaded.snapshot, columnValues(entry, r))) {
            return Outcome::changedByOther();
        }
        // Runs on every save, even without a rename.
        carrySupplierName(company, loaded.code, r.name);
        // Carries the group, bills and commodity names after the account's own write.
        carryBookName(company, carried);
        tx.commit();
        // The stored name replaces the typed one in the loaded copy.
        loaded.entry = entry;
        loaded.entry.name = r.name;
    }
    const QString poolFailure = copyToPool(company, app, loaded.code);
    if (saved) {
        *saved = {loaded.code, poolFailure};
    }
    return Outcome::done();
}

Outcome deleteLedger(const QSqlDatabase& company, const LoadedLedger& loaded, const QVector<RightEntry>& rights)
{
    if (Outcome o = signin::requireEditRight(rights, AccountMasterModule); !o) {
        return o;
    }
    data::Transaction tx(company);
    // Asked again inside the transaction, since loaded.usedBy dates from loading.
    if (const QString use = ledgerUse(company, loaded.code); !use.isEmpty()) {
        return Outcome::refused(QStringLiteral("This account is named in %1; it cannot be deleted.").arg(use));
    }
    if (!data::deleteIfUnchanged(company, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

const QList<LedgerReference>& ledgerReferences()
{
    // Every table the books, registers and voucher screens read an account
    // from; carried-over returns and sale bills count though no screen
    // writes them, since the books do.
    static const QList<LedgerReference> refs = {
        {QStringLiteral("Tpurm"), QStringLiteral("ledcd"), QStringLiteral("purchase bills")},
        {QStringLiteral("TpurmEx"), QStringLiteral("Ledcd"), QStringLiteral("raw-material purchase bills")},
        {QStringLiteral("RET_TPURM"), QStringLiteral("ledcd"), QStringLiteral("purchase returns")},
        {QStringLiteral("TSalm"), QStringLiteral("Ledcd"), QStringLiteral("sale bills")},
        {QStringLiteral("RET_TSALM"), QStringLiteral("ledcd"), QStringLiteral("sale returns")},
        {QStringLiteral("TPayRec"), QStringLiteral("AccCd"), QStringLiteral("vouchers")},
        {QStringLiteral("TPayRec"), QStringLiteral("PtyCd"), QStringLiteral("vouchers")},
        {QStringLiteral("TChalM"), QStringLiteral("ledcd"), QStringLiteral("challans as the party")},
        {QStringLiteral("TChalM"), QStringLiteral("delcd"), QStringLiteral("challans as the delivery party")},
        {QStringLiteral("TInvM"), QStringLiteral("ledcd"), QStringLiteral("invoices")},
        {QStringLiteral("TInvM"), QStringLiteral("BrockCode"), QStringLiteral("invoices as the broker")},
        {QStringLiteral("TMLedgr"), QStringLiteral("Broker"), QStringLiteral("other accounts as their broker")},
        {QStringLiteral("TubeAcc"), QStringLiteral("ledcd"), QStringLiteral("the tube account")},
        {QStringLiteral("TubeAcc"), QStringLiteral("Cledcd"), QStringLiteral("the tube account")},
    };
    return refs;
}

const QList<NameReference>& nameReferences()
{
    static const QList<NameReference> refs = {
        {QStringLiteral("Tpurm"), QStringLiteral("PTYPE"), QStringLiteral("purchase bills as their purchase type"),
         NameKind::PurchaseType},
        {QStringLiteral("TpurmEx"), QStringLiteral("PTYPE"),
         QStringLiteral("raw-material purchase bills as their purchase type"), NameKind::PurchaseType},
        {QStringLiteral("RET_TPURM"), QStringLiteral("Ptype"), QStringLiteral("purchase returns as their purchase type"),
         NameKind::PurchaseType},
        {QStringLiteral("TExcMst"), QStringLiteral("Commodity"),
         QStringLiteral("the commodity master, whose invoices it takes"), NameKind::Commodity},
    };
    return refs;
}

namespace {

bool named(const QSqlDatabase& company, const QString& table, const QString& column, const QString& condition,
           const QVariantList& values)
{
    // A missing table or column counts as "not named" rather than an error.
    return data::tableExists(company, table) && data::columnExists(company, table, column) &&
           data::scalar(company,
                        QStringLiteral("SELECT 1 FROM %1 WHERE %2 %3")
                            .arg(data::quoteIdentifier(table), data::quoteIdentifier(column), condition),
                        values)
               .has_value();
}

} // namespace

bool bearsName(const QSqlDatabase& company, const NameReference& ref, const QString& name)
{
    // Matches the name exactly as the column compares.
    return named(company, ref.table, ref.column, QStringLiteral("= ?"), {name});
}

QString ledgerUse(const QSqlDatabase& company, qint32 code)
{
    // This code is always in use, without looking at any table.
    if (code == JournalLedgerCode) {
        return QStringLiteral("the journal vouchers as their counter-account");
    }
    for (const LedgerReference& ref : ledgerReferences()) {
        // An account that is its own broker is not kept by that.
        const bool self = ref.table.compare(Table, Qt::CaseInsensitive) == 0;
        if (named(company, ref.table, ref.column, self ? QStringLiteral("= ? AND ledcd <> ?") : QStringLiteral("= ?"),
                  self ? QVariantList{code, code} : QVariantList{code})) {
            return ref.what;
        }
    }
    // After the code references, the account's name is sought where bills and commodities hold it
    // by name.
    const auto name = data::scalar(company, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {code});
    if (name && !name->toString().isEmpty()) {
        for (const NameReference& ref : nameReferences()) {
            if (bearsName(company, ref, name->toString())) {
                return ref.what;
            }
        }
    }
    return {};
}

} // namespace mb::accounts
