#include "yearend/YearEnding.h"

#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Files.h"
#include "data/Schema.h"
#include "data/Scratch.h"
#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "reports/books/Balances.h"
#include "signin/Companies.h"
#include "signin/Users.h"
#include "yearend/ClosingBalances.h"
#include "yearend/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

namespace mb::yearend {

using data::DbError;

namespace {

std::function<void(YearEndStep)>& stepProbe()
{
    static std::function<void(YearEndStep)> probe;
    return probe;
}

void reached(YearEndStep step)
{
    if (stepProbe()) {
        stepProbe()(step);
    }
}

// The documents the account books count besides those of the list: purchase
// and sale returns and the item sale bills. Carried into the new year they
// would be counted a second time beside the closing balances.
const QStringList& otherDocumentTables()
{
    static const QStringList names = {QStringLiteral("RET_TPURM"), QStringLiteral("RET_TSALM"),
                                      QStringLiteral("TSalm"), QStringLiteral("TsalL")};
    return names;
}

bool isDocumentTable(const QString& table)
{
    return documentTables().contains(table, Qt::CaseInsensitive) ||
           otherDocumentTables().contains(table, Qt::CaseInsensitive);
}

bool holdsDatabase(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

QString threeDigits(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// A refusal found half-way (a box number carried twice that a packing save
// made after the first check): what was made is removed, and the refusal
// goes to the screen.
struct Refusal {
    Outcome outcome;
};

QStringList collisionsAmong(const QStringList& boxes)
{
    QHash<QString, QString> byCarried;
    QStringList collisions;
    for (const QString& box : boxes) {
        const QString carried = carriedBoxNumber(box);
        const QString key = carried.toUpper();
        if (const auto it = byCarried.constFind(key); it != byCarried.constEnd()) {
            collisions.append(QStringLiteral("%1 and %2 as %3").arg(it.value(), box, carried));
        } else {
            byCarried.insert(key, box);
        }
    }
    return collisions;
}

// The boxes in stock: a box on a challan has its challan's number.
QStringList boxesInStock(const QSqlDatabase& db, const QString& table)
{
    QStringList boxes;
    QSqlQuery q = data::exec(db, QStringLiteral("SELECT boxno FROM %1 WHERE NOT chano > 0 ORDER BY boxno").arg(table));
    while (q.next()) {
        boxes.append(q.value(0).toString());
    }
    return boxes;
}

Outcome collisionRefusal(const QStringList& collisions)
{
    constexpr int Shown = 10;
    QString text = QStringLiteral("Boxes in stock would carry one number into the new year:\n") +
                   collisions.mid(0, Shown).join(u'\n');
    if (collisions.size() > Shown) {
        text += QStringLiteral("\n... and %1 more").arg(collisions.size() - Shown);
    }
    text += QStringLiteral("\nNothing was changed. Correct the box numbers, then end the year again.");
    return Outcome::refused(text, QStringLiteral("Year Ending"));
}

void removeDatabaseFile(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

// The work files of year endings that were killed before their end (no
// other can be under way: each holds the application database's write lock).
void removeLeftWorkFiles(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("yearend-*.work*")}, QDir::Files | QDir::Hidden)) {
        QFile::remove(dir.filePath(name));
    }
}

// A year ending moves the new database into its folder before the row that
// lists the new company is committed; a note beside the database says so
// until then. A year ending killed in between leaves a whole database of a
// year that no row lists: its note is still there.
QString unlistedNotePath(const QString& folder, const QString& suffix)
{
    return QDir(folder).filePath(QStringLiteral("yearend-%1.unlisted").arg(suffix));
}

// Removes what year endings killed between the move of their database and
// their row left, so that their code is free again for this one; a note
// beside a company that is listed is only a stale note (the year ending was
// killed after its row was committed). Runs under the application database's
// write lock, which every year ending and creation holds throughout.
void removeUnlistedYears(const QSqlDatabase& app, const QString& dataFolder)
{
    const QDir data(dataFolder);
    for (const QString& code : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!signin::isValidCompanyCode(code)) {
            continue;
        }
        const QString folder = data.filePath(code);
        const QStringList notes =
            QDir(folder).entryList({QStringLiteral("yearend-*.unlisted")}, QDir::Files | QDir::Hidden);
        if (notes.isEmpty()) {
            continue;
        }
        if (!signin::loadCompany(app, code)) {
            removeDatabaseFile(companyDbPath(dataFolder, code));
            removeLeftWorkFiles(folder);
        }
        // The notes last: killed here, the next year ending does this again.
        for (const QString& note : notes) {
            QFile::remove(QDir(folder).filePath(note));
        }
    }
}

const QString OldSchema = QStringLiteral("lastyear");

// The rows of every carried table, the boxes in stock and the ledgers'
// opening balances, from the current database (attached as OldSchema) into
// the new one, in one transaction that also holds the current database's
// write lock, so that what is copied is one state of it.
double fillNewYear(const QSqlDatabase& newDb, const QSqlDatabase& oldDb, const signin::CompanyRecord& current,
                   const signin::CompanyRecord& next, const ClosingBalances& balances, const Progress& say)
{
    const QStringList newTables = data::tableNames(newDb);
    QHash<QString, QStringList> newColumns;
    for (const QString& t : newTables) {
        newColumns.insert(t.toLower(), data::columnNames(newDb, t));
    }
    const QStringList oldTables = data::tableNames(oldDb);
    QHash<QString, QStringList> oldColumns;
    QHash<QString, QString> oldDefinitions;
    for (const QString& t : oldTables) {
        oldColumns.insert(t.toLower(), data::columnNames(oldDb, t));
        if (!newColumns.contains(t.toLower())) {
            oldDefinitions.insert(t.toLower(), tableDefinition(oldDb, t));
        }
    }

    AttachedDatabase attached(newDb, oldDb.databaseName(), OldSchema);
    data::Transaction tx(newDb);
    const QString from = OldSchema + QLatin1Char('.');

    say(20, QStringLiteral("Copy Database. "));
    for (const QString& table : oldTables) {
        const QString key = table.toLower();
        if (key == QLatin1String("commst") || key == QLatin1String("tpacl") || isDocumentTable(table)) {
            continue;
        }
        if (!newColumns.contains(key)) {
            // A table of an older build that the program no longer knows:
            // carried as it stands.
            data::exec(newDb, oldDefinitions.value(key));
            newColumns.insert(key, oldColumns.value(key));
        }
        QStringList common;
        for (const QString& c : newColumns.value(key)) {
            if (oldColumns.value(key).contains(c, Qt::CaseInsensitive)) {
                common.append(data::quoteAnyName(c));
            }
        }
        const QString name = data::quoteAnyName(table);
        // The rows a new database starts with (the fixed groups, counters)
        // are in the current one too, perhaps changed: the current ones hold.
        data::exec(newDb, QStringLiteral("DELETE FROM main.%1").arg(name));
        data::exec(newDb, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3%1")
                              .arg(name, common.join(u','), from));
    }
    say(40, QStringLiteral("Copy Database ......... OK"));
    reached(YearEndStep::RowsCopied);

    // The boxes in stock under their carried numbers; the boxes on challans
    // stay behind with their challans.
    say(45, QStringLiteral("Packing Stock "));
    const QStringList boxes = boxesInStock(newDb, from + QStringLiteral("TPacL"));
    if (const QStringList collisions = collisionsAmong(boxes); !collisions.isEmpty()) {
        throw Refusal{collisionRefusal(collisions)};
    }
    data::createScratchTable(newDb, QStringLiteral("CarriedBox"),
                             QStringLiteral("boxno TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, carried TEXT NOT NULL"));
    {
        QSqlQuery insert(newDb);
        if (!insert.prepare(QStringLiteral("INSERT INTO temp.CarriedBox (boxno, carried) VALUES (?, ?)"))) {
            throw data::statementFailure(insert, insert.lastQuery());
        }
        for (const QString& box : boxes) {
            insert.bindValue(0, box);
            insert.bindValue(1, carriedBoxNumber(box));
            if (!insert.exec()) {
                throw data::statementFailure(insert, insert.lastQuery());
            }
        }
    }
    QStringList targets;
    QStringList sources;
    for (const QString& c : newColumns.value(QStringLiteral("tpacl"))) {
        if (!oldColumns.value(QStringLiteral("tpacl")).contains(c, Qt::CaseInsensitive)) {
            continue;
        }
        targets.append(data::quoteAnyName(c));
        if (c.compare(QLatin1String("boxno"), Qt::CaseInsensitive) == 0) {
            sources.append(QStringLiteral("c.carried"));
        } else if (c.compare(QLatin1String("chano"), Qt::CaseInsensitive) == 0) {
            sources.append(QStringLiteral("0"));
        } else {
            sources.append(QStringLiteral("p.") + data::quoteAnyName(c));
        }
    }
    data::exec(newDb, QStringLiteral("DELETE FROM main.TPacL"));
    data::exec(newDb, QStringLiteral("INSERT INTO main.TPacL (%1) SELECT %2 FROM %3TPacL p "
                                     "JOIN temp.CarriedBox c ON c.boxno = p.boxno WHERE NOT p.chano > 0")
                          .arg(targets.join(u','), sources.join(u','), from));
    data::dropScratchTable(newDb, QStringLiteral("CarriedBox"));
    say(55, QStringLiteral("Packing Stock ....ok "));
    reached(YearEndStep::BoxesCarried);

    // The documents of the year stay behind; the new database has their
    // tables empty.
    for (const QString& table : documentTables() + otherDocumentTables()) {
        say(55 + 15 * (documentTables().indexOf(table) + 1) / documentTables().size(), table);
    }

    // Each ledger opens the new year with its balance at the end of the old
    // one: every document of the current database counted, also one dated
    // after the period's end, since none of them comes into the new year.
    // Trading and profit-and-loss accounts are the year's result: they open
    // at nil, and their sum is handed back for the capital account.
    say(75, QStringLiteral("Closing Balances "));
    const QHash<qint64, double> closing = balances(oldDb, current.per1, QDate(9999, 12, 31));
    const QString trading = accounts::groupClassCode(0);
    const QString profitAndLoss = accounts::groupClassCode(1);
    const auto isNominal = [&](const QString& gtype) {
        return gtype.trimmed().compare(trading, Qt::CaseInsensitive) == 0 ||
               gtype.trimmed().compare(profitAndLoss, Qt::CaseInsensitive) == 0;
    };
    PrintedSum yearResult;
    const auto ledgers = data::rows(newDb, QStringLiteral("SELECT l.ledcd, g.gtype FROM main.TMLedgr l "
                                                          "LEFT JOIN main.TMGroup g ON g.gcode = l.gcode"));
    for (const QVariantList& ledger : ledgers) {
        const qint64 code = ledger.at(0).toLongLong();
        const auto it = closing.constFind(code);
        if (it == closing.constEnd()) {
            throw Error(QStringLiteral("The account books gave no closing balance for ledger %1.").arg(code));
        }
        const bool nominal = isNominal(ledger.at(1).toString());
        PrintedSum balance;
        balance += it.value();
        if (nominal) {
            yearResult += balance;
        }
        // The running figures of the vouchers start again from nil: the
        // vouchers they summed are in the opening balance now.
        data::exec(newDb,
                   QStringLiteral("UPDATE main.TMLedgr SET balop = ?, BalCl = 0, Opdeb = 0, Opcre = 0 WHERE ledcd = ?"),
                   {nominal ? 0.0 : balance.value(), code});
    }
    // A purchase type without a ledger of its name is an account of its own
    // in the books (their one rule of the purchase account), which the
    // summary of its group's class shows under that group: of the year's
    // result like any ledger of a trading or profit-and-loss group. One of
    // a balance-sheet group opens the new year with its closing as the
    // ledger of its name under its group, which the books then book its
    // bills to. A type whose name no group has is in no summary.
    for (const books::PurchaseTypeBalance& type : books::purchaseTypeBalances(oldDb, current.per1, QDate(9999, 12, 31))) {
        PrintedSum balance;
        balance += type.balance.closing;
        if (isNominal(type.gtype)) {
            yearResult += balance;
        } else if (!type.gtype.isEmpty() && balance.units() != 0) {
            accounts::addPurchaseAccount(newDb, type.balance.lednm, balance.value());
        }
    }
    say(80, QStringLiteral("Closing Balances ....ok "));
    reached(YearEndStep::BalancesCarried);

    signin::writeCompanyCopy(newDb, next);
    reached(YearEndStep::CompanyCopyWritten);
    tx.commit();
    return yearResult.value();
}

} // namespace

Period proposedPeriod(const QDate& from, const QDate& to)
{
    return {from.addYears(1), to.addYears(1)};
}

std::optional<QString> newCompanyCode(const QSqlDatabase& app, const QString& dataFolder, const QString& currentCode)
{
    for (int number = qMax(1, currentCode.trimmed().toInt()); number <= LastCompanyCode; ++number) {
        const QString code = threeDigits(number);
        if (!holdsDatabase(QDir(dataFolder).filePath(code)) && !signin::loadCompany(app, code)) {
            return code;
        }
    }
    return std::nullopt;
}

QString carriedBoxNumber(const QString& boxno)
{
    qsizetype start = 0;
    while (start < boxno.size() && boxno.at(start) == QLatin1Char('@')) {
        ++start;
    }
    const QString rest = boxno.mid(start);
    // A number whose series an older carry lost ("@@012345") has none to
    // keep: it stays as it is.
    if (rest.isEmpty() || (start > 0 && !rest.at(0).isLetter())) {
        return boxno;
    }
    return QLatin1Char('@') + rest.at(0) + rest.mid(1).right(6);
}

QStringList carriedNumberCollisions(const QSqlDatabase& companyDb)
{
    return collisionsAmong(boxesInStock(companyDb, QStringLiteral("TPacL")));
}

const QStringList& documentTables()
{
    // TpurlEx is named twice, as the office has always seen it listed.
    static const QStringList names =
        QStringLiteral("IndenL,IndenM,NoMst,POL,POM,TchalM,TInvM,TIssL,TIssMst,TMCR,TMCRL,TmGatePass,TmGatepassL,"
                       "TMGRN,TMGRNL,TMIR,TMIRL,TMrnL,TMrnM,TPayRec,Tpurl,TpurlEx,Tpurm,TpurmEx,TREJM,TsubIssL,"
                       "TpurlPoy,TpurlEx,M_Issu")
            .split(u',');
    return names;
}

Outcome yearEndingAllowed(const QSqlDatabase& app, int actingUserId)
{
    return signin::administratorsOnly(app, actingUserId);
}

void onYearEndStepForTests(std::function<void(YearEndStep)> probe)
{
    stepProbe() = std::move(probe);
}

Outcome endYear(const QSqlDatabase& app, const QSqlDatabase& companyDb, const YearEndRequest& request,
                const Progress& progress, YearEndResult* result, const ClosingBalances& balances)
{
    const Progress say = progress ? progress : [](int, const QString&) {};
    const QString title = QStringLiteral("Year Ending");
    // The application database's write lock first: the choice of the code
    // and the making of its folder are one creation at a time with every
    // other creation of a company.
    data::Transaction appTx(app);
    if (Outcome allowed = yearEndingAllowed(app, request.actingUserId); !allowed) {
        return allowed;
    }
    const Period& period = request.newPeriod;
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from) {
        return Outcome::refused(QStringLiteral("The new financial year must end after it begins."), title);
    }
    const std::optional<signin::CompanyRecord> current = signin::loadCompany(app, request.currentCode);
    if (!current) {
        return Outcome::refused(QStringLiteral("Company %1 is not in the company list.").arg(request.currentCode), title);
    }
    if (!data::isStillAtItsPath(companyDb)) {
        return Outcome::refused(QStringLiteral("The database of company %1 is no longer at %2: it was removed or "
                                               "replaced while the program ran. Nothing was changed.")
                                    .arg(request.currentCode, companyDb.databaseName()),
                                title);
    }
    removeUnlistedYears(app, request.dataFolder);
    const std::optional<QString> code = newCompanyCode(app, request.dataFolder, request.currentCode);
    if (!code) {
        return Outcome::refused(QStringLiteral("Every company number up to %1 is in use: the new year cannot be made.")
                                    .arg(LastCompanyCode),
                                title);
    }
    signin::CompanyRecord next = *current;
    next.comcd = *code;
    next.per1 = period.from;
    next.per2 = period.to;

    const QString suffix = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString oldConnection = QStringLiteral("yearend-old-") + suffix;
    const QString newConnection = QStringLiteral("yearend-new-") + suffix;
    const QString folder = QDir(request.dataFolder).filePath(*code);
    const QString dbPath = companyDbPath(request.dataFolder, *code);
    // Not named *.db: until it is whole and moved into place, the folder
    // counts as free.
    const QString workFile = QDir(folder).filePath(QStringLiteral("yearend-%1.work").arg(suffix));
    const QString unlistedNote = unlistedNotePath(folder, suffix);
    bool madeFolder = false;
    bool movedIntoPlace = false;
    try {
        std::optional<Outcome> refused;
        double yearResult = 0;
        {
            const QSqlDatabase oldDb =
                data::openDatabase(oldConnection, companyDb.databaseName(), data::DbKind::Company);
            if (const QStringList collisions = carriedNumberCollisions(oldDb); !collisions.isEmpty()) {
                refused = collisionRefusal(collisions);
            } else {
                reached(YearEndStep::CodeChosen);
                say(5, QStringLiteral("Create New Folder "));
                madeFolder = data::makeFolderExclusively(folder);
                if (!madeFolder && !QFileInfo(folder).isDir()) {
                    throw Error(QStringLiteral("The company folder %1 cannot be made: a file of that name is there.")
                                    .arg(folder));
                }
                if (!madeFolder) {
                    removeLeftWorkFiles(folder);
                }
                say(10, QStringLiteral("Create New Folder %1...OK").arg(*code));
                reached(YearEndStep::FolderMade);

                say(12, QStringLiteral("open Database "));
                const QSqlDatabase newDb = data::openDatabase(newConnection, workFile, data::DbKind::Company,
                                                              data::OpenMode::CreateIfMissing);
                say(15, QStringLiteral("open Database ...ok"));
                reached(YearEndStep::DatabaseBuilt);

                yearResult = fillNewYear(newDb, oldDb, *current, next,
                                         balances ? balances : ClosingBalances(closingBalancesFromBooks), say);
                say(85, QStringLiteral(" Compecting database "));
                compact(newDb);
            }
        }
        data::closeDatabase(oldConnection);
        data::closeDatabase(newConnection);
        if (refused) {
            return *refused;
        }
        if (QFileInfo::exists(workFile + QStringLiteral("-wal"))) {
            throw Error(QStringLiteral("The new database %1 was not closed completely.").arg(workFile));
        }
        say(90, QStringLiteral(" Compecting database....ok "));

        if (!data::createFileExclusively(unlistedNote, data::FileAccess::Private)) {
            throw Error(QStringLiteral("The note %1 cannot be made.").arg(unlistedNote));
        }
        if (QFileInfo::exists(dbPath) || !QFile::rename(workFile, dbPath)) {
            throw Error(QStringLiteral("The new database cannot be put in place as %1.").arg(dbPath));
        }
        movedIntoPlace = true;
        reached(YearEndStep::DatabaseMoved);

        // Last, the row that makes the new year exist.
        signin::insertCompanyRow(app, next);
        reached(YearEndStep::RowWritten);
        appTx.commit();
        QFile::remove(unlistedNote);
        say(100, QStringLiteral("Company %1 : %2 To %3")
                     .arg(*code, QLocale::c().toString(period.from, QStringLiteral("dd/MM/yyyy")),
                          QLocale::c().toString(period.to, QStringLiteral("dd/MM/yyyy"))));
        if (result) {
            result->newCode = *code;
            result->yearResult = yearResult;
        }
        return Outcome::done();
    } catch (...) {
        data::closeDatabase(newConnection);
        data::closeDatabase(oldConnection);
        removeDatabaseFile(workFile);
        if (movedIntoPlace) {
            removeDatabaseFile(dbPath);
        }
        QFile::remove(unlistedNote);
        if (madeFolder) {
            QDir().rmdir(folder);
        }
        try {
            throw;
        } catch (const Refusal& refusal) {
            return refusal.outcome;
        }
    }
}

} // namespace mb::yearend
