/*
 * Answers the challan screen's lookups with queries on the company database. Series and numbers
 * come from NoMst and TChalM, party details from TMLedgr with the broker joined in, and the GST
 * figures from the company row. Most lists go through firstColumn, and the name and lot lists then
 * pass through printedTexts. checkChallanNumber and checkBeforeSave return an Outcome that names
 * the box to go back to.
 */
#include "challan/entry/ChallanLists.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/DistinctValues.h"
#include "masters/accounts/Ledgers.h"

#include <limits>

namespace mb::challan {

namespace {

// Each row's first column as text: a NULL value gives an empty string, and no rows give an empty
// list.
QStringList firstColumn(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QStringList list;
    for (const auto& r : data::rows(db, sql, values)) {
        list << r.value(0).toString();
    }
    return list;
}

} // namespace

QStringList challanSeries(const QSqlDatabase& company)
{
    return firstColumn(company,
                       QStringLiteral("SELECT DISTINCT SERIES FROM NoMst WHERE TYPE = 'CHA' ORDER BY SERIES"));
}

QStringList savedChallanNumbers(const QSqlDatabase& company)
{
    return firstColumn(company, QStringLiteral("SELECT DISTINCT chano FROM TChalM ORDER BY chano"));
}

QStringList savedChallanSeries(const QSqlDatabase& company)
{
    return firstColumn(company, QStringLiteral("SELECT DISTINCT sr FROM TChalM ORDER BY sr"));
}

int nextChallanNumber(const QSqlDatabase& company, const QString& series)
{
    const QString sr = series.trimmed();
    // MAX over a series without challans yields NULL, which nextNumberAfter turns into 1. At
    // 2147483647 it throws the message below, which names the trimmed series.
    return nextNumberAfter(data::scalar(company, QStringLiteral("SELECT MAX(chano) FROM TChalM WHERE sr = ?"), {sr}),
                           QStringLiteral("Challan series %1 is full: no challan number can follow 2147483647. "
                                          "Save the challan in another series.")
                               .arg(sr));
}

bool seriesHasChallans(const QSqlDatabase& company, const QString& series)
{
    // Existence only: LIMIT 1 stops at the first match, and the value read is never looked at.
    return data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? LIMIT 1"), {series.trimmed()})
        .has_value();
}

bool challanExists(const QSqlDatabase& company, const QString& series, int number)
{
    return data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ? LIMIT 1"),
                        {series.trimmed(), number})
        .has_value();
}

bool invoiceMade(const QSqlDatabase& company, const QString& series, int number)
{
    // Only the status of the lowest line number counts. A NULL status reads as '' and so as not
    // made, and 't' counts as 'T'.
    const auto status = data::scalar(company,
                                     QStringLiteral("SELECT COALESCE(status, '') FROM TChalM WHERE sr = ? AND "
                                                    "chano = ? ORDER BY chkchl LIMIT 1"),
                                     {series.trimmed(), number});
    return status && status->toString().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

std::optional<PartyDetails> partyDetails(const QSqlDatabase& company, const QString& name)
{
    // findByKey supplies the key to look up. The lambda reads the ledger rows of that exact name
    // and gives the first, or nullopt when none matches.
    const auto found = findByKey(company, {QStringLiteral("TMLedgr"), QStringLiteral("Lednm")}, name,
                                 [&company](const QString& key) -> std::optional<QVariantList> {
        const auto rows = data::rows(company,
                                     QStringLiteral("SELECT l.ledcd, l.Lednm, l.Broker, b.Lednm, l.GstTNo, l.Duepay, "
                                                    "l.ProFile FROM TMLedgr l LEFT JOIN TMLedgr b ON b.ledcd = "
                                                    "l.Broker WHERE l.Lednm = ?"),
                                     {key});
        if (rows.isEmpty()) {
            return std::nullopt;
        }
        return rows.constFirst();
    });
    if (!found) {
        return std::nullopt;
    }
    const QVariantList& r = *found;
    PartyDetails p;
    p.code = r[0].toLongLong();
    p.name = r[1].toString();
    // The LEFT JOIN keeps the party when its broker code names no account; the broker's name is
    // then NULL and reads as empty.
    p.brokerCode = r[2].toLongLong();
    p.brokerName = r[3].toString();
    p.gstin = r[4].toString();
    p.payDays = r[5].toDouble();
    const QStringList lines = accounts::splitProfile(r[6].toString());
    p.address = lines.mid(1, 5);
    p.note = lines.value(6);
    return p;
}

Outcome checkChallanNumber(qint64 number)
{
    const auto refuse = [](const QString& message) {
        return Outcome::refused(message, {}, Outcome::Look::Plain, QStringLiteral("txtChlno"));
    };
    // Zero and negatives get the "enter" message before the range check, so 0 never reads as out
    // of range.
    if (number <= 0) {
        return refuse(QStringLiteral("Enter the Challan No"));
    }
    // Because the number is a qint64, a typed 3000000000 reaches this check and is refused instead
    // of wrapping into an int.
    if (const auto message = figureRefusal(QStringLiteral("Challan No"), double(number), 1,
                                           std::numeric_limits<qint32>::max())) {
        return refuse(*message);
    }
    return Outcome::done();
}

Outcome checkBeforeSave(const QSqlDatabase& company, qint64 number, const QString& party, const QString& broker)
{
    auto refuse = [](const char* message, const char* field) {
        return Outcome::refused(QString::fromLatin1(message), {}, Outcome::Look::Plain, QString::fromLatin1(field));
    };
    auto inLedger = [&](const QString& name) {
        return storedKey(company, {QStringLiteral("TMLedgr"), QStringLiteral("Lednm")}, name).has_value();
    };
    if (Outcome o = checkChallanNumber(number); !o.ok()) {
        return o;
    }
    if (party.isEmpty()) {
        return refuse("Enter Party Please", "atxtParty");
    }
    if (!inLedger(party)) {
        return refuse("Party Not Found, Check the Spell", "atxtParty");
    }
    // An empty broker passes; only a named one must be in the ledger.
    if (!broker.isEmpty() && !inLedger(broker)) {
        return refuse("Brocker Not Found, Check the Spell", "AtBrk");
    }
    return Outcome::done();
}

CompanyGst companyGst(const QSqlDatabase& company)
{
    // Only the first commst row is read, and a NULL rate converts to 0.
    const auto r = data::rows(company, QStringLiteral("SELECT GstTNo, GstPer FROM commst LIMIT 1"));
    if (r.isEmpty()) {
        return {};
    }
    return {r.constFirst().value(0).toString(), r.constFirst().value(1).toDouble()};
}

// A party or broker taken from a list is sought as a key (findByKey): an
// older database's "SHAH TEXTILES " beside SHAH TEXTILES is offered once,
// as it prints.
QStringList ledgerNames(const QSqlDatabase& company)
{
    // The journal ledger is left out of the party list.
    return printedTexts(firstColumn(
        company, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd <> ? ORDER BY Lednm"), {accounts::JournalLedgerCode}));
}

QStringList brokerNames(const QSqlDatabase& company)
{
    // IN gives each broker account once, however many parties name it.
    return printedTexts(firstColumn(company, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd IN (SELECT Broker "
                                                            "FROM TMLedgr) ORDER BY Lednm")));
}

QStringList transporterNames(const QSqlDatabase& company)
{
    // Both empty and NULL transporter names are left out, since NULL <> '' is not true.
    return printedTexts(firstColumn(
        company, QStringLiteral("SELECT DISTINCT TrasNm FROM TChalM WHERE TrasNm <> '' ORDER BY TrasNm")));
}

// The free boxes of a lot are those of every stored lot that prints as it
// (freeBoxes): an older build's "M101 " and "M101<tab>" are offered as
// M101, once. The few distinct lots are trimmed, not the boxes.
QStringList lotsWithFreeBoxes(const QSqlDatabase& company)
{
    // chano = 0 marks a box on no challan, and distinctValues reads each stored lot once.
    return printedTexts(
        data::distinctValues(company, QStringLiteral("TPacL"), QStringLiteral("lot"), QStringLiteral("chano = 0")));
}

} // namespace mb::challan
