#pragma once
// Challans of packed boxes: the free boxes a line is picked from, the save
// of a new challan with its invoice and its boxes' marks, and the delete.
// Each write is one transaction: the challan number is checked again inside
// it, and a box already on a challan is never marked again, so a box can
// never stand on two challans.

#include "challan/entry/Invoice.h"
#include "data/EditSave.h"
#include "data/Error.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/production/Commodities.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace mb::challan {

// Box weights are kilograms to three decimals, added up in whole grams: a
// sum of doubles carries the binary noise of each weight (247.9 kg comes
// out as 247.90000000000003), a sum of grams is exact.
qint64 weightGrams(double kg);
double gramsWeight(qint64 grams);

// The free boxes of a lot and grade packed on or before the challan date,
// narrowed by twist, spool count and entry type where given. A box is free
// while its challan mark t is not 'T'.
struct FreeBoxQuery {
    QString lot;
    QString grade;
    QString twist;             // S or Z; empty: any
    std::optional<qint64> spools; // none: any
    QString entryType;         // empty: any
    QDate challanDate;         // invalid: any packing date
};
struct FreeBox {
    QString boxno;
    qint64 spools = 0; // a box holds up to LargestFigure
    double net = 0; // kilograms
    QString twist;
    QString denier;
    QString grade;
};
} // namespace mb::challan
// A lot's list of thousands of boxes grows by moving its boxes as bytes.
Q_DECLARE_TYPEINFO(mb::challan::FreeBox, Q_RELOCATABLE_TYPE);
namespace mb::challan {
QVector<FreeBox> freeBoxes(const QSqlDatabase& company, const FreeBoxQuery& query);
// The grades that still have free boxes of a lot, ascending.
QStringList freeGrades(const QSqlDatabase& company, const QString& lot, const QDate& challanDate);

// One line of a challan: its lot, denier and grade, and its boxes. The
// box count, spools and net weight are those of the boxes as picked.
struct ChallanLine {
    QString lot;
    QString denier;
    QString grade;
    QVector<FreeBox> boxes;
    qint64 totalSpools() const;
    double totalNet() const;
};

// The widths of the challan screen's text boxes; the saves refuse a text
// longer than its box holds. The broker box takes a ledger name whole
// (accounts::LedgerNameWidth).
inline constexpr int TempoWidth = 15;       // txtTempo
inline constexpr int TransporterWidth = 25; // Atext1
inline constexpr int ReferenceWidth = 30;   // TxtA1, TxtA2: container (or reference invoice) and ARE1 numbers
// The payment period box takes the digits of the largest figure a save
// stores (LargestFigure, twelve digits).
inline constexpr int PayDaysDigits = 12;

// An invoice keeps only its commodity's code, and counts under the code's
// commodity (accounts::commodityOfCode): a commodity that shares its code
// with one entered before it has its invoices counted under that one. The
// challan screen tells the clerk so before the save, and the saves refuse
// such a commodity unless the entry says the clerk was told where it counts
// (ChallanEntry::told), as it still is.
struct CountedElsewhere {
    QString commodity; // as chosen
    double code = 0;
    accounts::CountedUnder under;
    bool operator==(const CountedElsewhere&) const = default;
};

struct ChallanEntry {
    QString type;   // "TAX" or "RETAIL"; stored as its first three characters
    QString series; // trimmed when stored
    // As typed, whole: the save refuses a number past what a series holds.
    qint64 number = 0;
    QDate date;
    QString tempo;
    QString transporter;
    QString party;
    QString delivery;
    QString broker; // empty: none
    QString containerNo;
    QString are1No;
    QVector<ChallanLine> lines;
    // The invoice.
    QString commodity;
    // Where the clerk was told the invoice counts, when that is another
    // commodity than `commodity` (countedElsewhere).
    std::optional<CountedElsewhere> told;
    Invoice invoice;
    double withExciseRate = 0;
    QString basicRegister, specialRegister, cessRegister; // RG23A, PLA, RG23C
    // The invoice time as the Time box holds it (see readInvoiceTime); a
    // loaded challan's as stored, none (Null) included.
    QString invoiceTime;
    double payDays = 0;
    bool recordSeries = false; // the series was accepted as new: record it in NoMst

    qint64 totalSpools() const;
    double totalNet() const;
};

struct LoadedChallan;

// The commodity an invoice of `commodity` takes, as the saves take it and
// the screen shows its rates: the commodity of the `loaded` challan's
// invoice where the name is left as loaded (letter for letter) and that row
// still holds it, an older database's twin ("POLY" plus a tab beside POLY)
// too; else the one a picked or typed name finds
// (production::findCommodity). nullopt for none.
std::optional<production::Commodity> invoiceCommodity(const QSqlDatabase& company, const QString& commodity,
                                                      const LoadedChallan* loaded = nullptr);

// nullopt where an invoice of `commodity` (as invoiceCommodity takes it)
// counts under that commodity itself, or where no commodity has that name.
std::optional<CountedElsewhere> countedElsewhere(const QSqlDatabase& company, const QString& commodity,
                                                 const LoadedChallan* loaded = nullptr);
// The question the screen asks before such a save ("... Save it so?").
QString countedElsewhereQuestion(const CountedElsewhere& counted);

// Saves a new challan: its lines, its invoice (computed here on the net
// weight of all lines), the series' last number and the marks of its
// boxes. Refused, with nothing written, by the checks of checkChallan, when
// the number is taken in the series, a name is not in the ledger, the
// commodity is unknown or counts otherwise than the clerk was told
// (ChallanEntry::told: exactly what countedElsewhere finds now), or a box
// is no longer free or no longer what its line lists (lot, grade, denier,
// twist, spools and net weight).
Outcome saveNewChallan(const QSqlDatabase& company, const ChallanEntry& entry, int userId, const QDateTime& now);

// The codes a loaded challan holds. An older database may hold two
// accounts or commodities whose names print alike ("ASHA TEXTILES " beside
// ASHA TEXTILES): a name the clerk leaves as loaded keeps the code the
// challan holds while that row still bears the name, and only a name picked
// or typed is looked up anew.
struct LoadedCodes {
    qint64 party = 0;     // TChalM.ledcd
    qint64 delivery = 0;  // TChalM.delcd
    qint64 broker = 0;    // TInvM.BrockCode; 0: none
    qint64 commodity = 0; // the CommId of the invoice's commodity (its code's); 0: none
};

// A saved challan as loaded for editing: its lines with their boxes (line n
// at index n - 1; a line left empty by an edit stays as an empty line), its
// invoice's rates, the names of its codes and the codes themselves, and the
// invoice row as read, for the check against another user's change.
struct LoadedChallan {
    ChallanEntry entry;
    data::RowSnapshot invoice;
    LoadedCodes codes = {};
};
// Everything it returns is read in one read transaction, so the change
// number belongs to the lines and boxes read with it.
std::optional<LoadedChallan> loadChallan(const QSqlDatabase& company, const QString& series, int number);
// Calls `probe` between the load's first read and the others (empty: none);
// tests use it to commit another user's save there. The program never
// calls it.
void onChallanLoadForTests(std::function<void()> probe);

// Saves an edited challan: the boxes of the loaded lines are released with
// all their marks, the lines written again from `edited` and their boxes
// marked, the invoice rewritten on all lines. A party, delivery, broker or
// commodity left as loaded keeps the code the challan holds (LoadedCodes),
// and a line's lot left as loaded keeps the lot as its boxes store it (an
// older database's "M101 "), while those rows still hold those names.
// Refused with Outcome::changedByOther() when the challan was saved or
// deleted by another user since it was loaded, and as the new save for its
// checks.
Outcome saveEditedChallan(const QSqlDatabase& company, LoadedChallan& loaded, const ChallanEntry& edited, int userId,
                          const QDateTime& now);

// What a save of `entry` (new, or of the `loaded` challan) would do now,
// read without writing: refused by the first check the save makes, in its
// order (the loaded challan changed by another user since it was loaded,
// checkChallan, the party, delivery, broker and commodity by name, a number
// taken in the series, a box no longer free or no longer what its line
// lists), else saved, its invoice counted under another commodity where
// `counted` says so (countedElsewhere). Both saves make these checks in
// their transaction, each box's as they mark it; the screen makes them
// before it asks anything, so that it asks only what a Yes then saves.
struct ChallanSave {
    Outcome refusal; // done: the save would go through
    std::optional<CountedElsewhere> counted;
};
ChallanSave foreseeChallanSave(const QSqlDatabase& company, const ChallanEntry& entry, const LoadedChallan* loaded);

// Frees the boxes of a challan with all their marks; the number freed.
// Needs an open transaction.
int releaseChallanBoxes(const QSqlDatabase& company, const QString& series, int number);

// Deletes a loaded challan with its invoice and releases its boxes.
// Refused when its invoice is made (status 'T'), and with
// Outcome::changedByOther() when another user changed or deleted it since
// it was loaded (a challan saved again under its number included).
Outcome deleteChallan(const QSqlDatabase& company, const LoadedChallan& loaded);

// The change check of a challan. Every writer of a challan's lines,
// invoice or box marks gives it a new change number (TInvM.ChgNo) in its
// own transaction; the edit save and the delete go ahead only while the
// number is as loaded. Numbers come from one counter of the company that
// only grows. Both need an open transaction.
qint64 nextChallanChange(const QSqlDatabase& company);
void markChallanChanged(const QSqlDatabase& company, const QString& series, int number);

// The checks the new and the edited save share, each with the message the
// challan screen gives (a clear one naming the field where the screen
// gives none): a date in the company's financial period (commst), rates
// and figures the boxes can hold, texts no longer than their boxes
// (tempo, transporter, container and ARE1 numbers), an invoice time that
// reads (storedInvoiceTime), spools the Total Cops box shows (at most
// LargestFigure), a bill amount above 0,
// the number and the party, in an edit no date before the loaded one
// (`loaded`), at least one box, a net weight the weight boxes show
// (at most LargestFigure), and a rate and amounts no larger than the
// invoice prints can state.
Outcome checkChallan(const QSqlDatabase& company, const ChallanEntry& entry, const LoadedChallan* loaded);

// The challan date must lie in the financial period, both ends included.
Outcome checkChallanDate(const QDate& date, const QDate& periodFrom, const QDate& periodTo);
// An edited challan may not be dated before the date it was loaded with.
Outcome checkEditedDate(const LoadedChallan& loaded, const QDate& date);

// The challan type as stored: its first three characters, blank-padded.
QString storedChallanType(const QString& type);

// The invoice time of the Time box as the saves store it: the blanks around
// it dropped, hours 0 to 23 and two digits of minutes ("9:05" or "09:05"),
// written hh:mm ("09:05"); an empty box is no time, Null. Any other text
// ("10:30AM", "9:05 PM", "25:00") does not read: nullopt, and the saves
// refuse it.
std::optional<QString> readInvoiceTime(const QString& typed);
// The invoice time a save stores: an edited challan keeps the time it was
// loaded with (as another program may have written it, or none) while the
// box holds it unchanged; otherwise the time read from the box. Nullopt
// where that does not read.
std::optional<QString> storedInvoiceTime(const QString& typed, const LoadedChallan* loaded);

} // namespace mb::challan
