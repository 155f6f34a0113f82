#include "signin/Companies.h"

#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QUuid>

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

void writeCompanyRow(const QSqlDatabase& db, const CompanyRecord& rec)
{
    data::Transaction::require(db);
    QStringList quoted;
    QStringList marks;
    for (const QString& c : columns()) {
        quoted.append(data::quoteIdentifier(c));
        marks.append(QStringLiteral("?"));
    }
    data::exec(db,
               QStringLiteral("INSERT OR REPLACE INTO commst (%1) VALUES (%2)").arg(quoted.join(u','), marks.join(u',')),
               valuesOf(rec));
}

Outcome createCompany(const QSqlDatabase& appDb, const QString& dataFolder, const CompanyRecord& rec)
{
    if (!isValidCompanyCode(rec.comcd)) {
        return Outcome::refused(QStringLiteral("The company number must be three digits (such as 004)."));
    }
    if (loadCompany(appDb, rec.comcd)) {
        return Outcome::refused(QStringLiteral("Company code %1 is already in use.").arg(rec.comcd));
    }
    const QString folder = QDir(dataFolder).filePath(rec.comcd);
    const QString dbPath = companyDbPath(dataFolder, rec.comcd);
    if (QFile::exists(dbPath)) {
        return Outcome::refused(QStringLiteral("The folder of company %1 already holds a database.").arg(rec.comcd));
    }
    const bool madeFolder = !QDir(folder).exists();
    if (!QDir().mkpath(folder)) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("Cannot create the company folder %1.").arg(folder));
    }
    const QString connection = QStringLiteral("new-company-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto removeNew = [&] {
        data::closeDatabase(connection);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(dbPath + QLatin1String(suffix));
        }
        if (madeFolder) {
            QDir().rmdir(folder);
        }
    };
    try {
        data::Transaction appTx(appDb);
        writeCompanyRow(appDb, rec);
        {
            QSqlDatabase companyDb =
                data::openDatabase(connection, dbPath, data::DbKind::Company, data::OpenMode::CreateIfMissing);
            data::Transaction tx(companyDb);
            writeCompanyRow(companyDb, rec);
            tx.commit();
        }
        data::closeDatabase(connection);
        appTx.commit();
    } catch (...) {
        removeNew();
        throw;
    }
    return Outcome::done();
}

} // namespace mb::signin
