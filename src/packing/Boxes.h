#pragma once
// Packed boxes: every box of yarn that leaves the packing floor is one
// `TPacL` row, saved the moment its row of the packing slip is complete,
// with the slip's header (lot, grade, twist, tube, machine, names) and the
// row's weights. The save is one transaction: the row, the series counter
// and `lastrec`, so that a slip's grid moves on, and its label prints, only
// for a box that is stored.

#include "common/Globals.h"
#include "data/Db.h"
#include "masters/production/Refusal.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <optional>

namespace mb::packing {

// A stored box, as `TPacL` holds it.
struct PackedBox {
    QString boxno;    // series letter and eight digits
    qint64 srno = 0;  // its row on the slip: 1, 2, 3 ...
    qint64 entno = 0; // 0 for every box the packing screen saves
    QString entp;     // entry type of the slip
    QDate entdt;      // packing date
    QString protp;    // production type: R production, P raw material, S re-packing
    QString lot;
    QString denno;    // denier of the lot
    QString qual;     // quality of the lot
    QString grade;
    QString macno;    // machine
    QString sz;       // twist, S or Z
    QString merge;    // tube: T plastic, F paper
    double ptwt = 0;  // one empty tube, kg
    double grwt = 0;  // gross, kg
    double boxwt = 0; // empty box, kg
    qint64 cops = 0;  // spools
    double trwt = 0;  // tare, kg
    double ntwt = 0;  // net, kg
    QString nm1;      // "Prepared By"
    QString nm2;      // "Weight By"
    QString nm3;      // "Checked By"
    QString pcolor;   // tube colour
    QString userid;   // who saved it and when (userStamp)
    QString t;        // "T" while on a challan, else "F"
    qint64 chano = 0; // the challan; 0 while free

    bool onChallan() const;
    bool operator==(const PackedBox&) const = default;
};

// The production types a slip offers, and the code each stores.
QStringList productionTypes();
// "Production" R, "Row Mat." P, "RePacking" S (blanks around the caption
// do not count); nullopt for any other text.
std::optional<QString> productionTypeCode(const QString& caption);
// The machines the slip offers; any other text may be typed.
QStringList machines();

// Who saved a row and when: the user number after a blank, then
// "|ddmmyy|hhmm" (user 5 on 3 March 2026 at 14:07: " 5|030326|1407").
QString userStamp(int userId, const QDateTime& now);

// What the slip's header gives every box of the slip, as entered.
struct SlipHeader {
    QString series = QStringLiteral("A");
    QString entryType = QStringLiteral("Manual");
    QDate date;
    QString productionType = QStringLiteral("R"); // the code
    QString lot;
    QString denier;  // shown from the lot
    QString quality; // shown from the lot
    QString grade;
    QString machine = QStringLiteral("M/C-1");
    QString twist;
    QString tubeWeight = QStringLiteral("0"); // kg, as the field shows it
    bool plasticTube = false;
    QString preparedBy;
    QString weighedBy;
    QString checkedBy;
    QString tubeColour;
};

// One row of the slip's grid, as typed.
struct BoxEntry {
    qint64 serial = 0; // "Sr.": given when the row is first stored
    QString boxNumber; // the number after the series letter
    QString gross;     // kg
    QString boxWeight; // kg
    QString spools;
};

// The field a refusal of a row is about, so that the slip puts the cursor
// there.
enum class BoxField { Series, Date, ProductionType, Lot, Grade, Twist, BoxNumber, Gross, Net, BoxWeight, Spools,
                      TubeWeight, PreparedBy, WeighedBy, CheckedBy, TubeColour };

// The text widths of the slip's header: the most characters its boxes take
// as typed, which every box save checks. The lot takes what the lot master
// holds (production::LotWidth).
inline constexpr int TwistWidth = 1; // "S/Z Type :"
// "Prepared By", "Weight By", "Checked By" and "P.Color".
inline constexpr int SlipNameWidth = 10;
using BoxCheck = production::Check<BoxField>;

// The packing screen's module: a box is saved by a user with a rights row
// for it (what its menu entry tests); its edit right gives the range
// delete and the correction of a slip's only stored row.
inline constexpr int PackingModule = 0;

// The dates the packing date box takes: its earliest and latest date. A
// box is packed on one of them.
QDate earliestPackingDate();
QDate latestPackingDate();

// What a row must hold before it is stored, in this order: a series
// ("Enter the Series"), a packing date from earliestPackingDate() to
// latestPackingDate(), a production type code of productionTypes(), a lot
// (no message: the cursor goes to the lot), a grade (" Please Enter valid
// Grade .."), a twist of at most one character, the names and the tube
// colour within SlipNameWidth ("Prepared By takes at most 10
// characters."), a box number (empty: no message;
// past 99999999: refused; not a number, "-1" included: "Enter Valid Box"),
// the gross weight, box weight, spools and tube weight each a number from 0
// to LargestFigure, as the slip's cells take them (the message names the
// field), a gross weight that is not 0 ("Gross Wt. Cannot be Zero"), a net
// weight that is not negative ("Net Wt. Cannot be Negative").
BoxCheck checkBox(const SlipHeader& header, const BoxEntry& entry);
// Whether a gross weight as typed is 0 (the cursor stays in the cell).
bool isZeroGross(const QString& gross);
// A row of 0 spools is stored only after the user confirmed it.
bool hasZeroSpools(const BoxEntry& entry);

// The box number a row of the slip names; nullopt when its number is not a
// box number.
std::optional<QString> boxNumberOf(const QString& series, const QString& number);

// Whether the box is stored already ("Duplicate BoxNo" when a new row
// names it).
bool boxExists(const QSqlDatabase& db, const QString& boxno);
Outcome refuseDuplicateBox();

// The stored box; nullopt when there is none.
std::optional<PackedBox> findBox(const QSqlDatabase& db, const QString& boxno);

struct SavedBox {
    Outcome outcome;
    std::optional<BoxField> field; // of a refusal
    PackedBox box;                 // as stored
};

// Stores the box of a completed new row, in one transaction: the row with
// the header's values and the weights computed by the weight rule (the
// lot's denier and quality as the lot master holds them; the lot and the
// grade as their look-ups find them, storedLotKey and storedGradeKey, so
// "1 St " typed or taken beside a stored 1 St is stored 1 St), the series
// counter (added when the series has none), and `lastrec`. The twist is
// stored in upper case, as its box upper-cases it as typed. Refused, with
// nothing written: `rights` without a row for the packing module (" You
// Are Not Authorised To Access This Modul "), the checks of checkBox, a
// lot that is not in the lot master (" Please Enter valid Lot .."), a
// grade that is not in the grade master, letter case counting
// (" Please Enter valid Grade .."), and a box number that is stored
// already ("Duplicate BoxNo"), also when another user stored it a moment
// ago.
SavedBox saveBox(const QSqlDatabase& db, const SlipHeader& header, const BoxEntry& entry, int userId,
                 const QDateTime& now, const QVector<RightEntry>& rights);

// A stored row of the slip confirmed again (its box `boxno`, its "Box No."
// as shown). Nothing is written: the row is shown again as its box is
// stored. A box on a challan is refused with
// "You Can Not Edit BoxNo : <number> , Challan Already Made"; the only
// stored row of a slip, confirmed by a user without the edit right, with
// "Access Denied" (and the slip starts anew); a box that is no longer
// stored with " Recors Not Found ".
struct Reconfirmed {
    Outcome outcome;
    std::optional<PackedBox> stored;
    bool newSlip = false;
};
Reconfirmed reconfirmBox(const QSqlDatabase& db, const QString& boxno, const QString& number, bool onlyRowOfSlip,
                         bool editRight);

// The names and tube colours stored on boxes, for the header's lists: each
// as it prints, once (printedTexts).
enum class NameField { PreparedBy, WeighedBy, CheckedBy, TubeColour };
QStringList storedNames(const QSqlDatabase& db, NameField field);

} // namespace mb::packing
