#pragma once
// Drawing a cheque: the elements the options choose, each text with the
// top-left corner of its first character at its position in twips, on the
// preview or on the printer (the printable area's top-left corner is the
// origin). The same numbers serve both at the same scale.

#include "vouchers/Cheques.h"

class QPainter;
class QPrinter;

namespace mb::vouchers {

// Which elements are drawn (the cheque screen's check boxes).
struct ChequeOptions {
    bool crossing = false;  // "A/c Only"
    bool date = false;      // "Date"
    bool payee = false;     // "Name "
    bool amount = false;    // "Rupees": words, star mark and figures
    bool notOver = false;   // "Not Over Then"
    bool signature = false; // "Sign Stemp"
    bool remarks = false;   // "Remarks"
};

// Draws on the painter's device. `layout` holds the positions and the two
// signature lines.
void paintCheque(QPainter& painter, const ChequeLayout& layout, const ChequeVoucher& voucher,
                 const ChequeOptions& options);

// Sets the printer to the layout's paper (portrait: A4; landscape: the DL
// envelope, 110 by 220 mm) as far as it accepts, and prints the cheque as
// a document of one page. False, after telling the user, when the printer
// or the PDF file did not take it.
bool printCheque(QPrinter& printer, const ChequeLayout& layout, const ChequeVoucher& voucher,
                 const ChequeOptions& options);

} // namespace mb::vouchers
