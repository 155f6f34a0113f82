#include "signin/Companies.h"

#include "common/Checks.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Files.h"
#include "data/Transaction.h"
#include "signin/Users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QUuid>

#include <functional>

namespace mb::signin {

using data::DbError;

namespace {

// Column order of the statements below.
const QStringList& columns()
{
    static const QStringList c = {
        QStringLiteral("comcd"),   QStringLiteral("comnm"),   QStringLiteral("comadd1"), QStringLiteral("comadd2"),
        QStringLiteral("comadd3"), QStringLiteral("comcity"), QStringLiteral("facadd1"), QStringLiteral("facadd2"),
        QStringLiteral("facadd3"), QStringLiteral("faccity"), QStringLiteral("eccno"),   QStringLiteral("regno"),
        QStringLiteral("cstno"),   QStringLiteral("gstno"),   QStringLiteral("noti1"),   QStringLiteral("noti2"),
        QStringLiteral("tarrifno"), QStringLiteral("per1"),   QStringLiteral("per2"),    QStringLiteral("regdt"),
        QStringLiteral("plano"),   QStringLiteral("Email"),   QStringLiteral("range"),   QStringLiteral("div"),
        QStringLiteral("collec"),  QStringLiteral("job"),     QStringLiteral("Path"),    QStringLiteral("GstPer"),
        QStringLiteral("GstTNo")};
    return c;
}

QVariantList valuesOf(const CompanyRecord& r)
{
    return {r.comcd,   r.comnm,   r.comadd1, r.comadd2, r.comadd3, r.comcity, r.facadd1, r.facadd2,
            r.facadd3, r.faccity, r.eccno,   r.regno,   r.cstno,   r.gstno,   r.noti1,   r.noti2,
            r.tarrifno, data::isoDate(r.per1), data::isoDate(r.per2), r.regdt, r.plano, r.Email, r.range,
            r.div,     r.collec,  r.job,     r.Path,    r.GstPer,  r.GstTNo};
}

QString text(const QSqlRecord& rec, const char* name)
{
    const QVariant v = rec.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

const std::vector<CompanyText>& companyTexts()
{
    using R = CompanyRecord;
    static const std::vector<CompanyText> texts = {
        {&R::comnm, "Company Name", "Atext1", CompanyNameWidth},
        {&R::comcd, "Company No.", "Atext26", CompanyCodeWidth},
        {&R::comadd1, "Address", "Atext2", 50},        {&R::comadd2, "Address", "Atext3", 50},
        {&R::comadd3, "Phone", "Atext4", 50},          {&R::comcity, "City", "Atext5", 30},
        {&R::facadd1, "Office Address", "Atext6", 50}, {&R::facadd2, "Office Address", "Atext7", 50},
        {&R::facadd3, "Office Address", "Atext8", 50}, {&R::faccity, "City", "Atext9", 30},
        {&R::eccno, "ECC No.", "Atext10", 50},         {&R::regno, "REG.", "Atext11", 50},
        {&R::regdt, "REG No.", "Atext17", 50},         {&R::cstno, "CST No.", "Atext12", 50},
        {&R::gstno, "GST No.", "Atext13", 50},         {&R::noti1, "Notification No...1", "Atext14", 50},
        {&R::noti2, "Noti....2", "Atext15", 50},       {&R::GstTNo, "GST TNo.", "Atext27", 50},
        {&R::range, "Display", "Atext20", 1},          {&R::Email, "E-Mail", "Atext19", 100},
    };
    return texts;
}

int companyTextWidth(QString CompanyRecord::*column)
{
    for (const CompanyText& t : companyTexts()) {
        if (t.column == column) {
            return t.width;
        }
    }
    return 0;
}

std::optional<QString> gstinRefusal(const QString& gstin)
{
    if (gstin.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QString verdict = CheckGstin(gstin);
    return verdict == QLatin1String("OK") ? std::nullopt : std::optional<QString>(verdict);
}

Outcome companyRefusal(const CompanyRecord& rec)
{
    auto refuse = [](const QString& message, const char* field) {
        return Outcome::refused(message, {}, Outcome::Look::Plain, QLatin1String(field));
    };
    if (const auto gstin = gstinRefusal(rec.GstTNo)) {
        return refuse(*gstin, "Atext27");
    }
    if (!rec.per1.isValid() || !rec.per2.isValid()) {
        return refuse(QStringLiteral("The Account Perioud needs both its dates."),
                      rec.per1.isValid() ? "DTPicker2" : "DTPicker1");
    }
    if (const auto figure = percentageRefusal(QStringLiteral("GST (%)"), rec.GstPer)) {
        return refuse(*figure, "Atext28");
    }
    std::vector<TextInBox> texts;
    for (const CompanyText& t : companyTexts()) {
        texts.push_back({t.field, t.box, rec.*t.column, t.width});
    }
    if (Outcome tooLong = widthsRefusal(texts, {}, Outcome::Look::Plain); !tooLong.ok()) {
        return tooLong;
    }
    // Digits only; the blank that the master stores for an empty box passes.
    static const QRegularExpression digitsOrBlank(QStringLiteral("^([0-9]*| *)$"));
    const struct {
        const char* caption;
        const char* box;
        const QString& text;
    } digits[] = {{"Order by", "Atext16", rec.tarrifno}, {"Open. PTube.", "Atext25", rec.Path}};
    for (const auto& d : digits) {
        if (!digitsOrBlank.match(d.text).hasMatch()) {
            return refuse(QStringLiteral("%1 takes digits only.").arg(QLatin1String(d.caption)), d.box);
        }
    }
    return Outcome::done();
}

QString companyNotListedText(const QString& code)
{
    return QStringLiteral("Company %1 is not in the company list.").arg(code);
}

const std::vector<QString CompanyRecord::*>& blankFilledFields()
{
    using R = CompanyRecord;
    static const std::vector<QString R::*> fields = {
        &R::comcd, &R::comnm, &R::comadd1,  &R::comadd2, &R::comadd3, &R::comcity, &R::facadd1,
        &R::facadd2, &R::facadd3, &R::faccity, &R::eccno, &R::regno, &R::cstno, &R::gstno,
        &R::noti1, &R::noti2, &R::tarrifno, &R::regdt, &R::plano, &R::Email, &R::range,
        &R::div, &R::collec, &R::job, &R::Path};
    return fields;
}

bool isValidCompanyCode(const QString& code)
{
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    return threeDigits.match(code).hasMatch();
}

std::optional<CompanyRecord> loadCompany(const QSqlDatabase& db, const QString& code)
{
    QStringList quoted;
    for (const QString& c : columns()) {
        quoted.append(data::quoteIdentifier(c));
    }
    QSqlQuery q = data::exec(db, QStringLiteral("SELECT %1 FROM commst WHERE comcd = ?").arg(quoted.join(u',')),
                             {code});
    if (!q.next()) {
        return std::nullopt;
    }
    const QSqlRecord r = q.record();
    CompanyRecord c;
    c.comcd = text(r, "comcd");
    c.comnm = text(r, "comnm");
    c.comadd1 = text(r, "comadd1");
    c.comadd2 = text(r, "comadd2");
    c.comadd3 = text(r, "comadd3");
    c.comcity = text(r, "comcity");
    c.facadd1 = text(r, "facadd1");
    c.facadd2 = text(r, "facadd2");
    c.facadd3 = text(r, "facadd3");
    c.faccity = text(r, "faccity");
    c.eccno = text(r, "eccno");
    c.regno = text(r, "regno");
    c.cstno = text(r, "cstno");
    c.gstno = text(r, "gstno");
    c.noti1 = text(r, "noti1");
    c.noti2 = text(r, "noti2");
    c.tarrifno = text(r, "tarrifno");
    c.per1 = data::dateFromIso(r.value(QStringLiteral("per1")));
    c.per2 = data::dateFromIso(r.value(QStringLiteral("per2")));
    c.regdt = text(r, "regdt");
    c.plano = text(r, "plano");
    c.Email = text(r, "Email");
    c.range = text(r, "range");
    c.div = text(r, "div");
    c.collec = text(r, "collec");
    c.job = text(r, "job");
    c.Path = text(r, "Path");
    c.GstPer = r.value(QStringLiteral("GstPer")).toDouble();
    // Earlier builds stored an empty GST number as one blank.
    c.GstTNo = text(r, "GstTNo").trimmed().isEmpty() ? QString() : text(r, "GstTNo");
    return c;
}

QStringList companyNames(const QSqlDatabase& db)
{
    QStringList names;
    for (const auto& r : data::rows(db, QStringLiteral("SELECT comnm FROM commst ORDER BY rowid"))) {
        names.append(r.value(0).toString());
    }
    return names;
}

std::optional<CompanyRecord> loadCompanyByName(const QSqlDatabase& db, const QString& name)
{
    const auto code =
        data::scalar(db, QStringLiteral("SELECT comcd FROM commst WHERE comnm = ? ORDER BY rowid"), {name});
    if (!code) {
        return std::nullopt;
    }
    return loadCompany(db, code->toString());
}

void insertCompanyRow(const QSqlDatabase& db, const CompanyRecord& rec)
{
    data::Transaction::require(db);
    QStringList quoted;
    QStringList marks;
    for (const QString& c : columns()) {
        quoted.append(data::quoteIdentifier(c));
        marks.append(QStringLiteral("?"));
    }
    // A plain insert: a code in use is an error, never a silent replacement.
    data::exec(db, QStringLiteral("INSERT INTO commst (%1) VALUES (%2)").arg(quoted.join(u','), marks.join(u',')),
               valuesOf(rec));
}

void writeCompanyCopy(const QSqlDatabase& companyDb, const CompanyRecord& rec)
{
    data::Transaction::require(companyDb);
    data::exec(companyDb, QStringLiteral("DELETE FROM commst"));
    insertCompanyRow(companyDb, rec);
}

namespace {

// Whether the database at `path` is what a creation of `code` killed before
// its end leaves: a database that holds no more rows in any table than a new
// one (the rows its schema puts in) and, in `commst`, at most the copy of
// that code's row. (The application database has no row of the code; the
// caller checked.) Such a folder is taken over by the next creation of the
// code. Anything else, a file that is no database included, belongs to
// somebody and is left alone.
bool isAbandonedCreation(const QString& path, const QString& code)
{
    const QString connection = QStringLiteral("abandoned-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool abandoned = false;
    // Closed however the look ends.
    const auto closeConnection = qScopeGuard([&connection] { data::closeDatabase(connection); });
    try {
        QSqlDatabase db = data::openDatabase(connection, path, data::DbKind::Company);
        const QHash<QString, qint64> fresh = data::rowCountsOfANewDatabase(data::DbKind::Company);
        const QHash<QString, qint64> found = data::rowCounts(db);
        abandoned = !data::scalar(db, QStringLiteral("SELECT 1 FROM commst WHERE comcd IS NOT ?"), {code});
        for (auto it = found.constBegin(); abandoned && it != found.constEnd(); ++it) {
            if (it.key().compare(QLatin1String("commst"), Qt::CaseInsensitive) != 0) {
                abandoned = it.value() <= fresh.value(it.key(), 0);
            }
        }
    } catch (const DbError&) {
        abandoned = false;
    }
    return abandoned;
}

std::function<void(CompanyStep)>& stepProbe()
{
    static std::function<void(CompanyStep)> probe;
    return probe;
}

void reached(CompanyStep step)
{
    if (stepProbe()) {
        stepProbe()(step);
    }
}

} // namespace

void onCompanyStepForTests(std::function<void(CompanyStep)> probe)
{
    stepProbe() = std::move(probe);
}

std::optional<CompanyEdit> loadCompanyForEdit(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                              const QString& name)
{
    const std::optional<CompanyRecord> rec = loadCompanyByName(companyDb, name);
    return rec ? loadCompanyForEditByCode(app, companyDb, rec->comcd) : std::nullopt;
}

std::optional<CompanyEdit> loadCompanyForEditByCode(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                                    const QString& code)
{
    const std::optional<CompanyRecord> rec = loadCompany(companyDb, code);
    if (!rec) {
        return std::nullopt;
    }
    CompanyEdit edit{*rec, data::loadSnapshot(app, QStringLiteral("commst"), {{QStringLiteral("comcd"), rec->comcd}},
                                              columns().mid(1))};
    return edit;
}

Outcome correctCompany(const QSqlDatabase& app, const QSqlDatabase& companyDb, int actingUserId, CompanyEdit& edit,
                       const CompanyRecord& rec)
{
    data::Transaction appTx(app);
    if (Outcome allowed = administratorsOnly(app, actingUserId); !allowed) {
        return allowed;
    }
    if (Outcome refused = companyRefusal(rec); !refused) {
        return refused;
    }
    if (!data::isStillAtItsPath(companyDb)) {
        return Outcome::refused(QStringLiteral("The database of company %1 is no longer at %2: it was removed or "
                                               "replaced while the program ran. Nothing was saved.")
                                    .arg(rec.comcd, companyDb.databaseName()));
    }
    if (!edit.loaded) {
        return Outcome::refused(companyNotListedText(rec.comcd));
    }
    // The code is the key: a correction never changes it.
    CompanyRecord corrected = rec;
    corrected.comcd = edit.record.comcd;
    // A field the row holds as NULL (as the first run makes a company) that
    // comes back as the master's blank for an empty box stays NULL: a save
    // without a change changes nothing.
    for (QString CompanyRecord::*field : blankFilledFields()) {
        if ((edit.record.*field).isNull() && (corrected.*field).trimmed().isEmpty()) {
            corrected.*field = QString();
        }
    }
    data::ColumnValues values;
    const QVariantList all = valuesOf(corrected);
    for (int i = 1; i < columns().size(); ++i) {
        values.append({columns().at(i), all.at(i)});
    }
    data::RowSnapshot written = *edit.loaded;
    if (!data::updateIfUnchanged(app, written, values)) {
        return Outcome::changedByOther();
    }
    reached(CompanyStep::CorrectedRowWritten);
    {
        data::Transaction companyTx(companyDb);
        writeCompanyCopy(companyDb, corrected);
        companyTx.commit();
    }
    // A crash from here to the commit leaves the copy ahead of the row; the
    // company choice brings it back (alignCompanyCopy).
    reached(CompanyStep::CorrectedCopyWritten);
    appTx.commit();
    edit.record = corrected;
    edit.loaded = written;
    return Outcome::done();
}

std::optional<CompanyRecord> alignCompanyCopy(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                              const QString& code)
{
    const std::optional<CompanyRecord> row = loadCompany(app, code);
    if (!row) {
        return std::nullopt;
    }
    const int copies = data::scalar(companyDb, QStringLiteral("SELECT count(*) FROM commst"))->toInt();
    if (copies != 1 || loadCompany(companyDb, code) != row) {
        data::Transaction tx(companyDb);
        writeCompanyCopy(companyDb, *row);
        tx.commit();
    }
    return row;
}

namespace {

// The refusal of a new company's code that is not three digits.
Outcome codeFormRefusal(const QString& code)
{
    return isValidCompanyCode(code)
               ? Outcome::done()
               : Outcome::refused(QStringLiteral("The company number must be three digits (such as 004)."));
}

// The refusal of a new company's code that is in use, or whose folder holds
// a database other than what a creation of it killed before its end left.
Outcome newCodeRefusal(const QSqlDatabase& app, const QString& dataFolder, const QString& code)
{
    if (loadCompany(app, code)) {
        return Outcome::refused(QStringLiteral("Company code %1 is already in use.").arg(code));
    }
    const QString dbPath = companyDbPath(dataFolder, code);
    if (QFileInfo::exists(dbPath) && !isAbandonedCreation(dbPath, code)) {
        return Outcome::refused(QStringLiteral("The folder of company %1 already holds a database.").arg(code));
    }
    return Outcome::done();
}

// The refusals of the record as typed, before any look at the databases:
// a new company's code that is not three digits, then the record's own.
Outcome typedRefusal(const CompanyRecord& rec, bool isNew)
{
    if (isNew) {
        if (Outcome refused = codeFormRefusal(rec.comcd); !refused) {
            return refused;
        }
    }
    return companyRefusal(rec);
}

} // namespace

Outcome companySaveRefusal(const QSqlDatabase& app, const QString& dataFolder, const CompanyRecord& rec, bool isNew)
{
    if (Outcome refused = typedRefusal(rec, isNew); !refused) {
        return refused;
    }
    return isNew ? newCodeRefusal(app, dataFolder, rec.comcd) : Outcome::done();
}

Outcome createCompany(const QSqlDatabase& appDb, const QString& dataFolder, int actingUserId, const CompanyRecord& rec)
{
    if (Outcome refused = typedRefusal(rec, true); !refused) {
        return refused;
    }
    const QString folder = QDir(dataFolder).filePath(rec.comcd);
    const QString dbPath = companyDbPath(dataFolder, rec.comcd);
    // The write lock of the application database first: the check of the
    // code, the folder and the database are then one creation at a time,
    // and a second copy creating the same code finds this one's row.
    data::Transaction appTx(appDb);
    if (Outcome allowed = administratorsOnly(appDb, actingUserId); !allowed) {
        return allowed;
    }
    if (Outcome refused = newCodeRefusal(appDb, dataFolder, rec.comcd); !refused) {
        return refused;
    }
    reached(CompanyStep::CodeChecked);
    const bool takingOver = QFileInfo::exists(dbPath);
    // What this call makes, and so what it removes again when it fails:
    // never a folder or a database that was there before.
    bool madeFolder = false;
    bool madeDatabase = false;
    const QString connection = QStringLiteral("new-company-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        madeFolder = data::makeFolderExclusively(folder);
        if (!madeFolder && !QFileInfo(folder).isDir()) {
            throw DbError(DbError::Kind::Failed,
                          QStringLiteral("The company folder %1 cannot be made: a file of that name is there.").arg(folder));
        }
        reached(CompanyStep::FolderMade);
        madeDatabase = !takingOver && data::createFileExclusively(dbPath);
        if (!takingOver && !madeDatabase) {
            throw DbError(DbError::Kind::Failed,
                          QStringLiteral("The folder of company %1 already holds a database.").arg(rec.comcd));
        }
        reached(CompanyStep::DatabaseMade);
        {
            QSqlDatabase companyDb = data::openDatabase(connection, dbPath, data::DbKind::Company);
            data::Transaction tx(companyDb);
            writeCompanyCopy(companyDb, rec);
            tx.commit();
        }
        data::closeDatabase(connection);
        reached(CompanyStep::DatabaseWritten);
        // Last, the row that makes the company exist: until it is committed
        // the company is not listed anywhere.
        insertCompanyRow(appDb, rec);
        reached(CompanyStep::RowWritten);
        appTx.commit();
    } catch (...) {
        data::closeDatabase(connection);
        if (madeDatabase) {
            for (const char* suffix : {"", "-wal", "-shm"}) {
                QFile::remove(dbPath + QLatin1String(suffix));
            }
        }
        if (madeFolder) {
            QDir().rmdir(folder);
        }
        throw;
    }
    return Outcome::done();
}

} // namespace mb::signin
