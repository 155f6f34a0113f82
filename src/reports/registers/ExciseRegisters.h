#pragma once
// The excise registers of the factory written as workbooks: RG 23A part I
// (purchase lines of an item group), RG 23A part II (the duty credited on
// every purchase line, with an abstract of the duty account), RG-1 (daily
// stock account of a denier) and Form IV (account of raw materials). Each register is a list of cells
// (header cells, one row per record from the register's first data row,
// its closing lines), saved as an .xlsx workbook on the first sheet.

#include "data/Error.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace mb::reports::registers {

enum class ExciseRegister { Rg23aPartI = 1, Rg23aPartII = 2, Rg1 = 3, FormIV = 4, PersonalLedger = 5 };
enum class ItemGroup { Yarn, Oil, Packing };

struct ExciseSelection {
    ExciseRegister reg = ExciseRegister::Rg23aPartI;
    QDate from; // included
    QDate to;   // included
    ItemGroup group = ItemGroup::Yarn; // RG 23A part I
    QString denier;                    // RG-1 (required) and Form IV; empty: every denier
    QString item;                      // Form IV; empty: every item
};

// The company's header cells.
struct ExciseCompany {
    QString name;
    QString address1;
    QString address2;
    QString city;
    QString eccNo;
    QString collectorate;
    QString division;
    QString range;
};

// RG 23A part II's rows, from row 13, one per purchase line of the period
// in bill date, bill number and item order: serial, bill date, bill number
// and day, supplier, his ECC number, range and division, item, quantity,
// then the duty credited on the line (the bill's excise amount spread over
// its lines by their amounts; a purchase return's negative) in the three
// duty columns 9 to 11 (basic duty, additional duty or education cess,
// NCCD) and their sum in 12. The abstract below them: opening (every
// credit less every debit before the period), credit (the rows' sum),
// total, debit (the duties of the invoices dated in the period) and
// closing, each per duty column and summed.
//
// The personal ledger account: nothing prepares its records, so it is not
// offered.
bool exciseRegisterAvailable(ExciseRegister reg);
inline const QString ExciseRegisterNotAvailable =
    QStringLiteral("This register is not prepared by the program: no records are kept for it.");

// One cell, rows and columns counted from 1.
struct Cell {
    int row = 0;
    int column = 0;
    QString text;
};

struct Workbook {
    QString fileName; // the register's workbook name ("RG_1_DSA.xlsx")
    QList<Cell> cells;
};

// The register's workbook name.
QString exciseWorkbookName(ExciseRegister reg);

// Refusals before anything is prepared: RG-1 without a denier, a register
// that is not offered.
Outcome checkExciseSelection(const ExciseSelection& selection);

// The register's cells; nullopt when it has no record. RG-1 and Form IV
// prepare their day rows in this connection's work table TmReg first.
// Throws DbError.
std::optional<Workbook> exciseWorkbook(const QSqlDatabase& company, const ExciseSelection& selection,
                                       const ExciseCompany& header);

// Writes the cells as an .xlsx workbook on the first sheet at `path`,
// replacing a file there only once the new one is complete. A text that is
// a plain decimal number ("46619.000", "-7.58", "80") is written as a
// number shown with as many decimals as the text has; every other text
// (dates, names, " 1- 59", " 1", "007") stays text. Throws Error.
void saveWorkbook(const Workbook& book, const QString& path);

} // namespace mb::reports::registers
