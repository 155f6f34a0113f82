#pragma once
// The account list: the chart of accounts of the open company as a report
// file, in one of three layouts: the groups, the sub-groups with their
// groups, or the ledger list with the columns the user ticks, arranged by
// group or sub-group with opening-balance subtotals when asked.
//
// Each layout is a rows function over the company database and a writer
// that lays the rows out on the page-writer; writeAccountList() runs both
// and saves the report file.

#include "data/Db.h"
#include "data/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace mb::accounts {

struct AccountListSelection {
    enum class Kind { Groups, SubGroups, Ledgers };
    Kind kind = Kind::Groups;

    // The ledger list only.
    QString group;    // list only the accounts of this group (empty: all)
    QString subGroup; // ... of this sub-group
    bool byGroup = false;    // arranged by group, with headings and subtotals
    bool bySubGroup = false; // arranged by sub-group (when not by group)
    bool name = false;       // the columns, in the order of the check boxes
    bool groupColumn = false;
    bool subGroupColumn = false;
    bool opening = false;
    bool address = false;
    bool phone = false;
    bool mobile = false;
    bool gst = false;
    bool cst = false;
    bool salesTax = false; // "Sale Tax No": the PAN field `eccno`
};

// "Group", "Sub Group" or "Ledger List": the report kind's caption.
QString accountListCaption(AccountListSelection::Kind kind);

struct NamePair {
    QString first;
    QString second; // the group of a sub-group; empty for a group
};
// The groups in code order; the sub-groups (with their group) in code order.
QList<NamePair> groupListRows(const QSqlDatabase& company);
QList<NamePair> subGroupListRows(const QSqlDatabase& company);

struct LedgerListRow {
    QString group;
    QString subGroup; // empty for an account without a sub-group
    QString name;
    QString gstno;
    QString cstno;
    QString eccno;
    double balop = 0;
    QString profile;
};
// The accounts of the selection in the order it asks for. An account without
// a sub-group is listed (with an empty sub-group); one whose group does not
// exist, such as the journal pseudo-account, is not.
QList<LedgerListRow> ledgerListRows(const QSqlDatabase& company, const AccountListSelection& selection);

// The report files' bytes.
QByteArray groupListReport(const QList<NamePair>& rows, const QString& companyName);
QByteArray subGroupListReport(const QList<NamePair>& rows, const QString& companyName);
QByteArray ledgerListReport(const QList<LedgerListRow>& rows, const AccountListSelection& selection,
                            const QString& companyName);

// The opening-balance text: the amount without its sign in "0.00" and "Dr"
// for zero or more, "Cr" for a negative value (-1250.5 -> "1250.50Cr").
QString balanceText(double value);

// Writes the chosen layout into a new report file and puts its path in
// *path. An empty ledger selection is refused with "Record Not Found
// !...." (information icon) and writes nothing.
Outcome writeAccountList(const QSqlDatabase& company, const AccountListSelection& selection,
                         const QString& companyName, QString* path);

} // namespace mb::accounts
