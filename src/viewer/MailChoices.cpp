/*
 * Remembers the recipients and subjects used in the mail frame in the company database's Mail1
 * table and lists them back in the order they were added (autono); it also reads the company's
 * address from commst. Each remembered value is its own row filled in one column only. Without an
 * open connection holding Mail1, listing gives nothing and remembering does nothing.
 * rememberMailChoices writes both values in one transaction.
 */
#include "viewer/MailChoices.h"

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Transaction.h"

namespace mb::viewer {

QString companyEmail(const QSqlDatabase& db)
{
    const auto v = data::scalar(db, QStringLiteral("SELECT Email FROM commst"));
    // A Null Email, or no row, gives an empty string.
    return v && !v->isNull() ? v->toString() : QString();
}

namespace {

const QString Mail1 = QStringLiteral("Mail1");

// Whether the connection can hold remembered values: open, with `Mail1`.
bool hasMail1(const QSqlDatabase& db)
{
    return db.isValid() && db.isOpen() && data::tableExists(db, Mail1);
}

QStringList listColumn(const QSqlDatabase& db, const QString& column)
{
    QStringList out;
    if (!hasMail1(db)) {
        return out;
    }
    // The column name is quoted; values are bound as parameters rather than put into the SQL.
    const QString col = data::quoteIdentifier(column);
    QSqlQuery q = data::exec(
        db, QStringLiteral("SELECT %1 FROM Mail1 WHERE %1 IS NOT NULL ORDER BY autono").arg(col));
    while (q.next()) {
        out.append(q.value(0).toString());
    }
    return out;
}

void remember(const QSqlDatabase& db, const QString& column, const QString& value)
{
    if (!hasMail1(db)) {
        return;
    }
    data::Transaction::require(db);
    const QString col = data::quoteIdentifier(column);
    // An empty box is remembered as an empty text, not as Null, so that it is
    // listed.
    const QVariant text = value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
    // A value already in the column is not added again, so each is listed once.
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM Mail1 WHERE %1 = ?").arg(col), {text})) {
        return;
    }
    data::exec(db, QStringLiteral("INSERT INTO Mail1 (%1) VALUES (?)").arg(col), {text});
}

} // namespace

QStringList rememberedRecipients(const QSqlDatabase& db)
{
    return listColumn(db, QStringLiteral("To1"));
}

QStringList rememberedSubjects(const QSqlDatabase& db)
{
    return listColumn(db, QStringLiteral("subject"));
}

void rememberRecipient(const QSqlDatabase& db, const QString& recipient)
{
    remember(db, QStringLiteral("To1"), recipient);
}

void rememberSubject(const QSqlDatabase& db, const QString& subject)
{
    remember(db, QStringLiteral("subject"), subject);
}

MailChoices rememberedMailChoices(const QSqlDatabase& db)
{
    return {rememberedRecipients(db), rememberedSubjects(db)};
}

void rememberMailChoices(const QSqlDatabase& db, const QString& recipient, const QString& subject)
{
    // The recipient and the subject are committed together, only after both were remembered.
    data::Transaction tx(db);
    rememberRecipient(db, recipient);
    rememberSubject(db, subject);
    tx.commit();
}

} // namespace mb::viewer
