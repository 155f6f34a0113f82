#pragma once
// Cheques: the voucher handed to the cheque screen, the texts printed on a
// cheque, and the layout file that keeps per bank account where each
// element stands.
//
// The layout file of a bank is "<ledger code>.tx1" in the company's folder
// (beside its database), so each company and year keeps its own; the first
// time a bank is used in a company, the file is copied from the template
// "<ledger code>.txt" of the data folder when there is one. Line 1 holds 18
// fields joined by "|": the across and down positions (twips from the
// top-left corner of the printable area) of the payee, the amount in words,
// the date, the "Not over" line, the signature block, the amount in
// figures and the account-payee crossing, then the two signature lines,
// then the across and down positions of the remarks. Line 2 is "P" for
// portrait, anything else landscape.

#include "data/Db.h"
#include "data/Error.h"
#include "vouchers/Payments.h"

#include <QPoint>
#include <array>
#include <optional>

namespace mb::vouchers {

// The voucher a cheque is printed for.
struct ChequeVoucher {
    QString payee;
    double amount = 0;
    QString date; // "dd/mm/yyyy"
    QString remark;
    qint32 bankCode = 0;
    // The window title: the bank's code with its leading blank, "|", its
    // name, four blanks and the cheque number.
    QString bankLine;
};
// The cheque of a listed payment: its bank or cash account from the stored
// main row. Nullopt when the voucher is gone.
std::optional<ChequeVoucher> chequeFor(const QSqlDatabase& db, const ListedPayment& listed);

// The positioned elements, in the order of their fields in the file.
enum class ChequeItem { Payee, Words, Date, NotOver, Signature, Figures, Crossing, Remarks };
inline constexpr int ChequeItemCount = 8;

// The layout file as a screen read it: all users of a company share the
// file, so a save writes only over the file it read.
struct ChequeLayoutFile {
    bool exists = false; // false: the bank had no file (or it could not be read)
    QByteArray bytes;
    bool operator==(const ChequeLayoutFile&) const = default;
};

struct ChequeLayout {
    std::array<QPoint, ChequeItemCount> at; // across (x) and down (y), twips
    QString signature1;
    QString signature2;
    bool portrait = false;
    // The file this layout was read from (none for the defaults).
    ChequeLayoutFile file;

    QPoint& operator[](ChequeItem item) { return at[static_cast<int>(item)]; }
    QPoint operator[](ChequeItem item) const { return at[static_cast<int>(item)]; }
};

// Where a screen without a layout file places the elements: payee 2350,675;
// words 2050,1550; date 6750,475; "Not over" 5950,3850; signature
// 8000,2500; figures 9150,1725; crossing 300,250; remarks 300,250; the
// first signature line "For," and the company name, landscape.
ChequeLayout defaultChequeLayout(const QString& companyName);

// A position field as a whole number of twips: decimals rounded (halves to
// the even neighbour); nullopt for a text that is no number or lies outside
// -32768..32767.
std::optional<int> chequePosition(const QString& text);

// Moves a coordinate by `step` twips (any coordinate, 0 included), kept
// within the 16-bit range of the file.
int movedChequePosition(int value, int step);

// The layout from the file's text. Fields are taken in order while the
// line has them; a line of exactly 16 fields puts the remarks at 100,100.
// A position that is no valid number keeps its default.
ChequeLayout parseChequeLayout(const QString& text, const QString& companyName);
// The file's text: the two lines, each ended by CR LF.
QString chequeLayoutText(const ChequeLayout& layout);

QString chequeLayoutPath(const QString& companyFolder, qint32 bankCode);
QString chequeTemplatePath(const QString& dataFolder, qint32 bankCode);
// The folder of the company's database.
QString companyFolderOf(const QSqlDatabase& company);

// The bank's layout, the file first copied from the template when the
// company has none yet; the defaults when neither exists or cannot be read.
// The layout keeps the file as it was read.
ChequeLayout loadChequeLayout(const QString& companyFolder, const QString& dataFolder, qint32 bankCode,
                              const QString& companyName);

// Whether the file can hold the layout: every position within -32768..32767
// ("Please give every position as a whole number.", what the screen says of
// a position box), no signature line holding "|" (it would split the line's
// fields) or a line break (the rest of the text would be lost on reading).
Outcome checkChequeLayout(const ChequeLayout& layout);

// Writes the bank's layout file while it is still as `layout.file` holds
// it, and then sets `layout.file` to what was written. When another user
// saved the layout (or made or removed the file) since it was read, nothing
// is written and the outcome is ChangedByOther: the screen reads the layout
// again. Refused as checkChequeLayout says; throws Error when the file
// cannot be written.
Outcome saveChequeLayout(const QString& companyFolder, qint32 bankCode, ChequeLayout& layout);

// The texts printed for an amount: the words (AmountInWords), the figures
// "0.00", and the "Not over" line: "Not over Rs." followed by the amount + 1
// as Str writes it and "/-" (500 -> "Not over Rs. 501/-").
struct ChequeTexts {
    QString words;
    QString figures;
    QString notOver;
};
ChequeTexts chequeTexts(double amount);

} // namespace mb::vouchers
