#pragma once
// What the account book screen hands its services: the period, the
// accounts chosen and every option that shapes the extraction and the
// printouts. A plain value the screen fills from its controls.

#include <QDate>
#include <QString>
#include <QVector>

namespace mb::books {

enum class BookKind { Detail, BankStatement, Books, Summary, IncomeExpense, BankReconciliation, DetailSummary };

// The "Order By" choices: the only columns a book may be sorted on.
enum class BookOrder { Date, ChequeNo, VoucherNo, Party, Amount };

enum class BookClass { BL, PL, TR };
QString className(BookClass c);

struct BookOptions {
    QDate from;
    QDate to;
    BookKind kind = BookKind::Detail;
    // The report title of the heading: the caption of the report kind last
    // chosen, empty until one is chosen.
    QString reportTitle;

    // Accounts: the pick list (ledger codes in list order, with the names and
    // openings the list shows), else the group, else the one ledger.
    bool pickList = false;
    struct Picked {
        qint64 ledcd = 0;
        QString lednm;
        double balop = 0;
    };
    QVector<Picked> picked;
    bool byGroup = true;   // "Group Name >>"
    QString group;         // as typed
    bool byLedger = false; // "Ledger Name >>"
    QString ledger;        // as typed
    BookClass accountClass = BookClass::BL;

    // Which movements enter the books.
    bool purchases = true; // "Purchase A/c"
    bool sales = true;     // "Sale A/c"
    bool payments = true;  // "Payment"
    bool receipts = true;  // "Receipt"

    // Optional columns.
    bool typeColumn = false;    // "Type"
    bool closingColumn = false; // "Closing Bal."
    bool serialColumn = false;  // "Sr. No"
    bool voucherColumn = false; // "Vouchar No"

    bool description = false; // "Description"
    bool notZero = false;     // "Not Zero"
    bool trnOnly = false;     // "Trn Only"
    bool continuous = true;   // "Cont.."
    bool sumParty = false;    // "Sum Party"
    bool mobile = false;      // "Mob"
    bool add = false;         // "Add"
    bool dayBook = false;     // "DayBook"
    bool horizontal = false;  // "Horizontal" (else "Vertical")
    bool sixInch = false;     // "6 Inch"

    BookOrder order = BookOrder::ChequeNo;
    bool descending = false; // "Z-A"

    // Whether all four movement boxes are ticked.
    bool allMovements() const { return purchases && sales && payments && receipts; }
};

} // namespace mb::books
