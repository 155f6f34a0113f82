#pragma once
// What the viewer's mail frame reads and keeps in the company database: the
// sender address of the company record, and the recipients and subjects
// used before (table `Mail1`), offered in the lists of every later viewer.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace mb::viewer {

// The sender address: `Email` of the first `commst` row; empty when there is
// none or it is Null.
QString companyEmail(const QSqlDatabase& db);

// The lists of the mail frame: the remembered recipients (the "To" and the
// "CC" lists both offer them) and subjects, in the table's order; rows whose
// column is Null are not listed.
struct MailChoices {
    QStringList recipients;
    QStringList subjects;
};

// Empty lists when the connection has no `Mail1` (the application database
// before a company is chosen) or is not open.
MailChoices rememberedMailChoices(const QSqlDatabase& db);

// After a mail was sent: remembers its recipient and its subject, each
// unless a row holds it already, in one transaction. The copy recipient is
// not remembered.
void rememberMailChoices(const QSqlDatabase& db, const QString& recipient, const QString& subject);

// The parts of the above, one list or one value each.
QStringList rememberedRecipients(const QSqlDatabase& db);
QStringList rememberedSubjects(const QSqlDatabase& db);
// Stores the value as a row of its own unless a row holds it already (text
// compared without regard to case); requires an open transaction. Does
// nothing without `Mail1`.
void rememberRecipient(const QSqlDatabase& db, const QString& recipient);
void rememberSubject(const QSqlDatabase& db, const QString& subject);

} // namespace mb::viewer
