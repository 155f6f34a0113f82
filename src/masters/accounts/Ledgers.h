#pragma once
// Ledger accounts (`TMLedgr`): parties, brokers, banks, cash and every other
// account that bills, challans, invoices and vouchers name by code. Every
// saved account is also copied into the ledger pool (`tmledgr` of the
// application database), one row per name, from which another company can
// take an account's details.
//
// Balances are signed: `balop` (opening) is positive for a debit balance and
// negative for a credit balance; `pltube` (opening count of plastic tubes)
// is positive for "Cr." and negative for "Dr.".

#include "data/EditSave.h"
#include "masters/accounts/MasterRules.h"

#include <optional>

namespace mb::accounts {

// Lines of `ProFile` and `ProFile1`: 0 authorised person, 1 and 2 the
// address, 3 city, 4 phone, 5 mobile, 6 other details.
inline constexpr int ProfileLines = 7;

// The text widths of an account: the most characters each box of the
// ledger master takes, which every save of the account, new or edited,
// checks (0: any number). The address columns hold their lines
// (`ProFile` and `ProFile1`, column 0 and 1): 37 characters each, 60 for
// "Other Details" (line 6 of the first column), which the challan and
// invoice prints lay out in their columns. The tax tab's boxes, in the
// order of LedgerEntry (gstno, Cstno, eccno, range, divis, staus, email,
// OtherD, GstTNo): the tax numbers 40 characters, the uncaptioned status
// box one.
int profileWidth(int column, int line);
inline constexpr int TaxDetails = 9;
int detailWidth(int detail);

// The account code of the journal pseudo-account "Journal Vovchar", the
// counter-account of journal vouchers.
inline constexpr qint32 JournalLedgerCode = -1;

// What the ledger master shows and saves of an account.
struct LedgerEntry {
    QString name;
    QString group;    // names, as typed or as loaded
    QString subGroup; // empty: none (`subcd` 0)
    QString broker;   // empty: none
    double balop = 0;
    double duepay = 0; // payment period in days
    double pltube = 0;
    QString gstno, cstno, eccno, range, divis, staus, email, otherd, gstTNo;
    QString bnknm; // the area
    QString bacno; // the account number
    QStringList profile;  // ProfileLines lines
    QStringList profile1; // the second address column
    std::optional<int> state; // 0 local, 1 inter state, 2 export; none: not written
};

// The opening balance typed as an amount with "Credit" or "Debit" chosen:
// the amount (Val of the text), negated for credit.
double signedOpening(const QString& typed, bool credit);
// The opening plastic tubes typed with "Cr." or "Dr." chosen: negative for Dr.
double signedTubes(const QString& typed, bool debit);
// An amount or count shown without its sign, as plain decimal text
// (1500, 1500.5).
QString unsignedText(double value);

// `ProFile` text: each line followed by a form feed; and back (a missing
// line is empty).
QString joinProfile(const QStringList& lines);
QStringList splitProfile(const QString& text);

// The ledger type of a sub-group code: 1 "PC", 2 "PS", 3 "C", 4 "B",
// 5 "BK", any other "".
QString ledgerType(qint32 subGroupCode);

// The company's accounts whose name begins with `prefix` (blanks around it
// ignored, wildcard characters standing for themselves), sorted by name;
// code 0 names no account and is never listed.
QList<NamedCode> findLedgers(const QSqlDatabase& company, const QString& prefix = {});
// The same over the ledger pool of all companies.
QList<NamedCode> findPoolLedgers(const QSqlDatabase& app, const QString& prefix = {});
// The brokers (accounts of type "BK") and the areas in use, sorted.
QStringList brokerNames(const QSqlDatabase& company);
QStringList areaNames(const QSqlDatabase& company);
// The code a new account will probably get (the save takes it again).
qint32 proposedLedgerCode(const QSqlDatabase& company);

struct LoadedLedger {
    qint32 code = 0;
    LedgerEntry entry;
    // What names the account (empty: nothing; it may be deleted).
    QString usedBy;
    data::RowSnapshot snapshot;
};
std::optional<LoadedLedger> loadLedger(const QSqlDatabase& company, qint32 code);
// The pool row of that name: its details without group, sub-group and
// broker, which belong to the company it came from.
std::optional<LedgerEntry> loadPoolLedger(const QSqlDatabase& app, const QString& name);

// The tests of a save, in the order the screen asks for corrections: the
// GSTIN (the text of CheckGstin, plain box), the group ("PLEASE CHECK THE
// GROUP NAME....", field Group), the sub-group within that group ("PLEASE
// CHECK THE SUB-GROUP NAME....", field SubGroup), a name another account
// has ("Entry AllReady Exsist Please Change Ledger Name..", on the status
// line), an empty name (silently, field Name), the texts of the address
// and tax boxes within their widths ("Address takes at most 37
// characters.", the field naming the box: `TxtProfile(1)`, `TxtProfile1(3)`,
// `TxtDetial(5)`), then the figures. `ownCode` is the edited account's
// code, 0 for a new one.
Outcome checkLedger(const QSqlDatabase& company, const LedgerEntry& entry, qint32 ownCode = 0);

// The group and sub-group test alone, which the screen runs when the user
// reaches the opening balance, before an amount is typed. A group or
// sub-group of the `loaded` account left as loaded is its own, as its save
// keeps it (saveLedger).
Outcome checkLedgerGroups(const QSqlDatabase& company, const QString& group, const QString& subGroup,
                          const LoadedLedger* loaded = nullptr);

// What a save did beyond its outcome.
struct LedgerSaved {
    qint32 code = 0;
    // Why the copy into the ledger pool failed; empty when it was made. The
    // company's row is saved either way: the two databases cannot share
    // one transaction, so the pool is written second, on its own.
    QString poolFailure;
};

// A new account under the next free code, taken inside the save, then its
// copy in the pool (replacing the pool row of that name). Refused unless
// the user may open the account master (module 6), whichever screen asked.
// The name is stored in capitals, as the name box types it, and may have
// 40 characters.
Outcome addLedger(const QSqlDatabase& company, const QSqlDatabase& app, const LedgerEntry& entry,
                  const QVector<RightEntry>& rights, LedgerSaved* saved = nullptr);
// The loaded account saved over, if no other user changed it since it was
// loaded and the user has the edit right of the account master; then its
// copy in the pool. A group and sub-group left as loaded keep the codes the
// account holds (an older database's twin group too); only a group the
// clerk picks moves it. A new name is tested as a new account's, and the
// account's purchase bills take it in the same transaction, with what the
// books find by its name (its purchase type, its commodity), or the new
// name is refused (Groups.h, planBookNameRename).
Outcome saveLedger(const QSqlDatabase& company, const QSqlDatabase& app, LoadedLedger& loaded,
                   const LedgerEntry& entry, const QVector<RightEntry>& rights, LedgerSaved* saved = nullptr);
// The purchase bills keep their supplier's name beside its code: the search
// and the party lists find a bill by that name. The bills of the account
// `code` take its name `name`, inside the caller's transaction.
void carrySupplierName(const QSqlDatabase& company, qint32 code, const QString& name);

// A purchase type's own account, which the year ending carries into the
// new year: the ledger of the type's name under the group of that name,
// with the opening `balop`, written as the ledger master writes an account
// whose other boxes are empty, under the next free code (returned), inside
// the caller's transaction. Throws Error when the account cannot be made.
qint32 addPurchaseAccount(const QSqlDatabase& company, const QString& type, double balop);

// Deletes the loaded account when the user has the edit right, nothing names
// it (tested inside the delete) and no other user changed it. The pool keeps
// its row.
Outcome deleteLedger(const QSqlDatabase& company, const LoadedLedger& loaded, const QVector<RightEntry>& rights);

// Every column that names a ledger account by its code, with what the user
// is told. Tables that this database does not have yet are skipped.
struct LedgerReference {
    QString table;
    QString column;
    QString what;
};
const QList<LedgerReference>& ledgerReferences();

// The names the books read. Besides its code, the account books find an
// account by its name: a purchase bill is booked to the ledger named as its
// purchase type (without one, to the type's own account, of the class of
// the group of that name), and an invoice credits the ledger named as its
// commodity (that commodity's sales account). These are the places such a
// name stands; what bears a name there is kept with the account of that
// name by every rename (Groups.h, planBookNameRename) and keeps the account
// from being deleted. Names compare as the books compare them: without
// regard to case, blanks counting.
enum class NameKind { PurchaseType, Commodity };
struct NameReference {
    QString table;
    QString column;
    QString what;
    NameKind kind;
};
const QList<NameReference>& nameReferences();
// Whether a row of that place bears `name`; false for a table or column
// this database does not have.
bool bearsName(const QSqlDatabase& company, const NameReference& ref, const QString& name);

// What names the account: the `what` of the first reference found (by its
// code, then by its name), or empty. The journal pseudo-account is always
// in use.
QString ledgerUse(const QSqlDatabase& company, qint32 code);

} // namespace mb::accounts
