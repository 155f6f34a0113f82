#include "purchase/Purchases.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/production/Grades.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "masters/production/StoredText.h"

#include <QSet>

namespace mb::purchase {

namespace {

QString headerTable(Book book)
{
    return book == Book::Item ? QStringLiteral("Tpurm") : QStringLiteral("TpurmEx");
}

QString lineTable(Book book)
{
    return book == Book::Item ? QStringLiteral("Tpurl") : QStringLiteral("TpurlEx");
}

const QString BoxTable = QStringLiteral("TpurlPoy");

// The columns of the charge rows 0 to 5: percent, then amount.
const std::array<std::pair<const char*, const char*>, ChargeRowCount> ChargeColumns = {{
    {"Diper", "Diamt"},
    {"exper", "examt"},
    {"SaPer", "saamt"},
    {"taper", "taamt"},
    {"paper", "Paamt"},
    {"OtPer", "OtAmt"},
}};

QString column(const char* name)
{
    return QString::fromLatin1(name);
}

// The bill as a save checks and stores it: the names and numbers it
// stores and looks up (the purchase type, register column, challan and
// bill numbers, the party, each line's item, each box's number, lot and
// grade) and the State \ City its list offers, without outer blanks
// (keyText), as typed otherwise.
BillEntry keyed(const BillEntry& typed)
{
    BillEntry e = typed;
    for (QString* text : {&e.purchaseType, &e.registerColumn, &e.challanNo, &e.billNo, &e.partyName, &e.place}) {
        *text = keyText(*text);
    }
    for (LineRow& l : e.lines) {
        l.item = keyText(l.item);
    }
    for (BoxRow& b : e.boxList) {
        for (QString* text : {&b.boxNo, &b.lot, &b.grade}) {
            *text = keyText(*text);
        }
    }
    return e;
}

// The header columns a save writes, with their values. `Place` belongs to
// item bills, `type` to raw-material bills.
data::ColumnValues headerValues(const BillEntry& e, double gross, double net)
{
    using production::storedText;
    data::ColumnValues v = {
        {QStringLiteral("PTYPE"), storedText(e.purchaseType)},
        {QStringLiteral("cctyp"), e.cash ? QStringLiteral("C") : QStringLiteral("R")},
        {QStringLiteral("Chano"), storedText(e.challanNo)},
        {QStringLiteral("bilno"), storedText(e.billNo)},
        {QStringLiteral("bildt"), data::isoDate(e.billDate.value_or(QDate()))},
        {QStringLiteral("entdt"), data::isoDate(e.entryDate.value_or(QDate()))},
        {QStringLiteral("ledcd"), e.partyCode},
        {QStringLiteral("lednm"), storedText(e.partyName)},
        {QStringLiteral("purtp"), storedText(e.registerColumn)},
        {QStringLiteral("rmark"), storedText(e.remarks)},
        {QStringLiteral("toamt"), gross},
    };
    for (int i = 0; i < ChargeRowCount; ++i) {
        v.append({column(ChargeColumns.at(i).first), Val(e.charges.at(i).percent)});
        v.append({column(ChargeColumns.at(i).second), signedAmount(e.charges.at(i))});
    }
    v.append({QStringLiteral("ntamt"), net});
    if (e.book == Book::Item) {
        v.append({QStringLiteral("Place"), storedText(e.place)});
    } else {
        v.append({QStringLiteral("type"), e.boxes ? QStringLiteral("1") : QStringLiteral("")});
    }
    return v;
}

QStringList watchedColumns(Book book)
{
    BillEntry any;
    any.book = book;
    QStringList names;
    for (const auto& [name, value] : headerValues(any, 0, 0)) {
        names << name;
    }
    return names;
}

QList<StoredLine> storedLines(const QSqlDatabase& db, Book book, qint32 entry)
{
    QList<StoredLine> lines;
    const auto found = data::rows(
        db,
        QStringLiteral("SELECT l.iteno, i.ITENM, i.ITEUN, l.itqty, l.irate, l.itamt, i.ITECR FROM %1 l "
                       "LEFT JOIN TMItem i ON i.ITENO = l.iteno WHERE l.entno = ? ORDER BY l.lineno")
            .arg(data::quoteIdentifier(lineTable(book))),
        {entry});
    for (const QVariantList& r : found) {
        StoredLine l;
        l.item = r.at(0).toInt();
        l.name = r.at(1).toString();
        l.unit = r.at(2).toString();
        l.quantity = r.at(3).toDouble();
        l.rate = r.at(4).toDouble();
        l.amount = r.at(5).toDouble();
        l.stock = r.at(6).toDouble();
        lines.append(l);
    }
    return lines;
}

QList<StoredBox> storedBoxes(const QSqlDatabase& db, qint32 entry)
{
    QList<StoredBox> boxes;
    const auto found = data::rows(db,
                                  QStringLiteral("SELECT auto_no, boxno, l_m, deneiar, grade, cops, ntwt, rate, ISSUE "
                                                 "FROM TpurlPoy WHERE entno = ? ORDER BY auto_no"),
                                  {entry});
    for (const QVariantList& r : found) {
        StoredBox b;
        b.autoNo = r.at(0).toInt();
        b.boxNo = r.at(1).toInt();
        b.lot = r.at(2).toString();
        b.denier = r.at(3).toString();
        b.grade = r.at(4).toString();
        b.cops = r.at(5).toInt();
        b.netWeight = r.at(6).toDouble();
        b.rate = r.at(7);
        b.issue = r.at(8).toInt();
        boxes.append(b);
    }
    return boxes;
}

bool sameLines(const QList<StoredLine>& a, const QList<StoredLine>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].item != b[i].item || a[i].quantity != b[i].quantity || a[i].rate != b[i].rate ||
            a[i].amount != b[i].amount) {
            return false;
        }
    }
    return true;
}

bool sameBoxes(const QList<StoredBox>& a, const QList<StoredBox>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].autoNo != b[i].autoNo || a[i].boxNo != b[i].boxNo || a[i].lot != b[i].lot ||
            a[i].denier != b[i].denier || a[i].grade != b[i].grade || a[i].cops != b[i].cops ||
            a[i].netWeight != b[i].netWeight) {
            return false;
        }
    }
    return true;
}

bool anyIssued(const QSqlDatabase& db, const LoadedBill& loaded)
{
    return loaded.bill.boxes &&
           data::scalar(db, QStringLiteral("SELECT 1 FROM TpurlPoy WHERE entno = ? AND ISSUE > 0"), {loaded.entry})
               .has_value();
}

// The header, its lines and its boxes are still as they were loaded. Only
// what belongs to the bill counts: its book's lines, and bought boxes only
// for a raw-material bill of boxes (the boxes carry the raw-material book's
// entry numbers, which an item bill of the other book may share).
bool stillAsLoaded(const QSqlDatabase& db, const LoadedBill& loaded)
{
    return data::isUnchanged(db, loaded.header) &&
           sameLines(storedLines(db, loaded.book, loaded.entry), loaded.lines) &&
           (!loaded.bill.boxes || sameBoxes(storedBoxes(db, loaded.entry), loaded.boxes));
}

// Stock rule: a line adds its quantity to its item (`sign` 1) or takes it
// back (-1); either way the item is marked as used.
void moveStock(const QSqlDatabase& db, qint32 item, double quantity, int sign)
{
    data::Transaction::require(db);
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = ITECR + ?, DElst = 'N' WHERE ITENO = ?"),
               {sign * quantity, item});
}

// Removes the stored lines or boxes of a bill; lines go back out of stock.
void removeRows(const QSqlDatabase& db, const LoadedBill& loaded)
{
    data::Transaction::require(db);
    if (loaded.bill.boxes) {
        data::exec(db, QStringLiteral("DELETE FROM TpurlPoy WHERE entno = ?"), {loaded.entry});
        return;
    }
    for (const StoredLine& line : loaded.lines) {
        moveStock(db, line.item, line.quantity, -1);
    }
    data::exec(db,
               QStringLiteral("DELETE FROM %1 WHERE entno = ?").arg(data::quoteIdentifier(lineTable(loaded.book))),
               {loaded.entry});
}

void writeRows(const QSqlDatabase& db, const BillEntry& e, qint32 entry)
{
    using production::storedText;
    data::Transaction::require(db);
    if (e.boxes) {
        for (const BoxRow& box : e.boxList) {
            // The lot and grade as their look-ups found them (an older
            // database's "ZQ-9 " for ZQ-9).
            const QString lot = production::storedLotKey(db, box.lot).value_or(box.lot);
            const auto grade = production::loadGrade(db, box.grade);
            data::exec(db,
                       QStringLiteral("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, cops, ntwt) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {entry, *parseWhole(box.boxNo), storedText(lot), storedText(box.denier),
                        storedText(grade ? grade->grade.detail : box.grade), *parseWhole(box.cops),
                        *parseNumber(box.netWeight)});
        }
        return;
    }
    int lineNo = 0;
    for (const LineRow& line : billLines(e.lines)) {
        const qint32 item = *parseWhole(line.itemNumber);
        const double quantity = *parseNumber(line.quantity);
        moveStock(db, item, quantity, 1);
        data::exec(db,
                   QStringLiteral("INSERT INTO %1 (entno, lineno, iteno, itqty, irate, itamt) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(data::quoteIdentifier(lineTable(e.book))),
                   {entry, ++lineNo, item, quantity, *parseNumber(line.rate), *parseNumber(line.amount)});
    }
}

// The net amount a bill is saved with: the gross plus the charge rows, as
// its box shows it (15 significant digits).
double savedNet(const BillEntry& e)
{
    return Val(CStr(netAmount(billGross(e).value_or(0), e.charges)));
}

BillCheck refuse(BillField field, const QString& message, Outcome::Look look, const QString& title = {},
                 int row = -1, int column = -1)
{
    return BillRefusal{Outcome::refused(message, title, look), field, row, column};
}

BillCheck silently(BillField field)
{
    return refuse(field, {}, Outcome::Look::Plain);
}

// The figures of a line as the grid's editors take them: numbers without
// a sign, the amount other than 0 (a lump sum has quantity and rate 0).
BillCheck checkLineFigures(const LineRow& line, int row)
{
    const std::array<std::pair<const QString*, int>, 3> cells = {
        {{&line.quantity, 3}, {&line.rate, 4}, {&line.amount, 5}}};
    for (const auto& [text, col] : cells) {
        const auto value = parseNumber(*text);
        if (!value || *value < 0 || (col == 5 && *value == 0)) {
            return refuse(BillField::LineCell, ValueRefusedText, Outcome::Look::StatusLine, {}, row, col);
        }
    }
    return std::nullopt;
}

BillCheck checkLines(const QSqlDatabase& db, const QList<LineRow>& rows)
{
    const QList<LineRow> lines = billLines(rows);
    for (int i = 0; i < lines.size(); ++i) {
        const LineRow& line = lines.at(i);
        const auto item = parseWhole(line.itemNumber);
        if (!item || !data::scalar(db, QStringLiteral("SELECT 1 FROM TMItem WHERE ITENO = ?"), {*item})) {
            return refuse(BillField::LineItem, QStringLiteral(" INVALID ITEM NAME "), Outcome::Look::Critical, {},
                          i, 1);
        }
        if (line.item.trimmed().isEmpty()) {
            return refuse(BillField::LineItem, QStringLiteral("Empty  Description :"), Outcome::Look::Plain, {}, i,
                          1);
        }
        // A line stored without its quantity, rate or amount would not add
        // up to the gross amount; a row left without one is refused where
        // it stands, never dropped. A negative quantity would lower the
        // item's stock.
        if (auto r = checkLineFigures(line, i)) {
            return r;
        }
    }
    if (lines.isEmpty()) {
        return refuse(BillField::Lines, QStringLiteral("Nothing To Save "), Outcome::Look::Critical);
    }
    return std::nullopt;
}

BillCheck checkBoxes(const QSqlDatabase& db, const QList<BoxRow>& boxes)
{
    if (boxes.isEmpty()) {
        return refuse(BillField::BoxCell, QStringLiteral("Nothing To Save "), Outcome::Look::Critical, {}, 0, 1);
    }
    QSet<qint32> seen;
    for (int i = 0; i < boxes.size(); ++i) {
        const BoxRow& box = boxes.at(i);
        const auto number = parseWhole(box.boxNo);
        if (!number || *number <= 0) {
            return refuse(BillField::BoxCell, BoxValueRefusedText, Outcome::Look::Critical, {}, i, 1);
        }
        if (seen.contains(*number)) {
            return refuse(BillField::BoxCell, boxTypedTwiceText(*number), Outcome::Look::Critical, {}, i, 1);
        }
        seen.insert(*number);
        // The lot and the grade as the box grid looks them up in their
        // masters.
        if (!lotDenier(db, box.lot)) {
            return refuse(BillField::BoxCell, QStringLiteral("Record Not Found..."), Outcome::Look::Critical, {}, i,
                          2);
        }
        if (!gradeExists(db, box.grade)) {
            return refuse(BillField::BoxCell, QStringLiteral("Invalid Grade Entry . . .\nTry Again . . ."),
                          Outcome::Look::Critical, {}, i, 4);
        }
        const auto cops = parseWhole(box.cops);
        if (!cops || *cops <= 0) {
            return refuse(BillField::BoxCell, BoxValueRefusedText, Outcome::Look::Critical, {}, i, 5);
        }
        const auto weight = parseNumber(box.netWeight);
        if (!weight || *weight <= 0) {
            return refuse(BillField::BoxCell, BoxValueRefusedText, Outcome::Look::Critical, {}, i, 6);
        }
    }
    return std::nullopt;
}

BillCheck checkCharges(Book book, const ChargeRows& rows)
{
    for (int i = 0; i < ChargeRowCount; ++i) {
        const ChargeRow& row = rows.at(i);
        for (const QString* text : {&row.percent, &row.amount}) {
            if (!text->trimmed().isEmpty() && !parseNumber(*text)) {
                return refuse(BillField::Charges, ValueRefusedText, Outcome::Look::StatusLine, {}, i);
            }
        }
        if (const auto message = percentageRefusal(chargePercentName(book, i), Val(row.percent))) {
            return refuse(BillField::Charges, *message, Outcome::Look::Exclamation, {}, i);
        }
    }
    return std::nullopt;
}

} // namespace

QString boxTypedTwiceText(qint32 boxNo)
{
    return QStringLiteral("Box No.  %1 Already Entered in This Bill...").arg(boxNo);
}

bool LoadedBill::issued() const
{
    for (const StoredBox& b : boxes) {
        if (b.issue > 0) {
            return true;
        }
    }
    return false;
}

bool LoadedBill::deletable() const
{
    if (issued()) {
        return false;
    }
    for (const StoredLine& l : lines) {
        if (l.locked()) {
            return false;
        }
    }
    return true;
}

qint32 proposedEntryNumber(const QSqlDatabase& db, Book book)
{
    return MaxValue(db, headerTable(book), QStringLiteral("entno")) + 1;
}

// The header's lists offer each name once, as it prints (an older build
// stored some with an outer blank): a bill stores what it takes without
// outer blanks, and a party or type taken is sought as a key (findParty,
// groupExists).
QStringList partyNames(const QSqlDatabase& db)
{
    QStringList names;
    for (const accounts::NamedCode& l : accounts::findLedgers(db)) {
        names << l.name;
    }
    return printedTexts(names);
}

QStringList purchaseTypeNames(const QSqlDatabase& db)
{
    return printedTexts(
        comboItems(db, QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE purtp > 0 ORDER BY \"GROUP\"")));
}

QStringList registerColumns(const QSqlDatabase& db)
{
    return printedTexts(comboItems(db, QStringLiteral("SELECT RegisterColman FROM regcol ORDER BY RegisterColman")));
}

QStringList purchasePlaces(const QSqlDatabase& db)
{
    return printedTexts(
        comboItems(db, QStringLiteral("SELECT DISTINCT Place FROM Tpurm WHERE Place <> '' ORDER BY Place")));
}

QStringList billPartyNames(const QSqlDatabase& db, Book book)
{
    return printedTexts(comboItems(
        db, QStringLiteral("SELECT DISTINCT lednm FROM %1 ORDER BY lednm").arg(data::quoteIdentifier(headerTable(book)))));
}

std::optional<Party> partyByCode(const QSqlDatabase& db, qint32 code)
{
    if (code == 0) {
        return std::nullopt;
    }
    const auto ledger = accounts::loadLedger(db, code);
    if (!ledger) {
        return std::nullopt;
    }
    // Address lines 1 and 2, city, phone and mobile: lines 1 to 5 of the
    // profile (line 0 is the authorised person, line 6 other details).
    Party p{code, ledger->entry.name, ledger->entry.profile.mid(1, 5)};
    while (p.address.size() < 5) {
        p.address << QString();
    }
    return p;
}

std::optional<Party> findParty(const QSqlDatabase& db, const QString& name)
{
    if (name.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return findByKey(db, {QStringLiteral("TMLedgr"), QStringLiteral("Lednm")}, name,
                     [&db](const QString& key) -> std::optional<Party> {
        for (const accounts::NamedCode& l : accounts::findLedgers(db, key)) {
            if (data::sameName(l.name, key)) {
                return partyByCode(db, l.code);
            }
        }
        return std::nullopt;
    });
}

namespace {

// The party of the bill being edited left as loaded: the name as the bill
// showed it (keptAsStored) under the code the bill holds. Its account while
// it still holds that name, letter for letter; nullopt otherwise.
std::optional<Party> partyAsLoaded(const QSqlDatabase& db, const QString& name, qint32 code,
                                   const LoadedBill* editing)
{
    if (!editing || code != editing->bill.partyCode || !keptAsStored(name, editing->bill.partyName)) {
        return std::nullopt;
    }
    auto party = partyByCode(db, code);
    if (!party || party->name != editing->bill.partyName) {
        return std::nullopt;
    }
    return party;
}

// The bill as it is checked and stored (keyed), its party left as loaded
// under the name as stored: an older database's "DEEPAK TEXTILES " keeps
// its blank, and its account, beside DEEPAK TEXTILES.
BillEntry asSaved(const QSqlDatabase& db, const BillEntry& typed, const LoadedBill* editing)
{
    BillEntry e = keyed(typed);
    if (partyAsLoaded(db, typed.partyName, typed.partyCode, editing)) {
        e.partyName = editing->bill.partyName;
    }
    return e;
}

} // namespace

std::optional<Party> findBillParty(const QSqlDatabase& db, const QString& name, const LoadedBill* editing)
{
    if (editing) {
        if (auto party = partyAsLoaded(db, name, editing->bill.partyCode, editing)) {
            return party;
        }
    }
    return findParty(db, name);
}

std::optional<ItemFacts> findItem(const QSqlDatabase& db, const QString& name)
{
    if (name.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto loaded = production::loadItemByName(db, name);
    if (!loaded) {
        return std::nullopt;
    }
    const production::Item& i = loaded->item;
    return ItemFacts{i.number, i.name, i.unit, i.rate, i.current};
}

std::optional<QString> lotDenier(const QSqlDatabase& db, const QString& lot)
{
    const auto found = production::findLot(db, lot);
    if (!found) {
        return std::nullopt;
    }
    return found->denno;
}

bool gradeExists(const QSqlDatabase& db, const QString& grade)
{
    return production::loadGrade(db, grade).has_value();
}

bool boxBoughtFromParty(const QSqlDatabase& db, qint32 partyCode, qint32 boxNo, qint32 exceptEntry)
{
    return data::scalar(db,
                        QStringLiteral("SELECT 1 FROM TpurlPoy p JOIN TpurmEx m ON m.entno = p.entno "
                                       "WHERE m.ledcd = ? AND p.boxno = ? AND p.entno <> ?"),
                        {partyCode, boxNo, exceptEntry})
        .has_value();
}

bool groupExists(const QSqlDatabase& db, const QString& name)
{
    // Sought as a key: an older database's "GENERAL " is the type GENERAL
    // its list offers.
    return storedKey(db, {QStringLiteral("TMGroup"), QStringLiteral("GROUP"), {}, {}, false}, name).has_value();
}

Outcome addPurchaseType(const QSqlDatabase& db, const QString& name, const QString& groupClass)
{
    return accounts::addGroup(db, {name, accounts::groupClassIndex(groupClass), true});
}

BillCheck checkBillDates(const BillEntry& e, const BillPeriod& period)
{
    const QDate bill = e.billDate.value_or(QDate());
    if (!(bill <= period.to)) {
        return refuse(BillField::BillDate, QStringLiteral("Bill Date is out Of Account Period"),
                      Outcome::Look::StatusLine);
    }
    return std::nullopt;
}

int billNumberWidth(Book book)
{
    return book == Book::RawMaterial ? 12 : 0;
}

BillCheck checkBillTexts(const BillEntry& typed)
{
    const BillEntry e = keyed(typed);
    const int number = billNumberWidth(e.book);
    if (Outcome tooLong = widthsRefusal({{"Purchase Type", "AtPtype", e.purchaseType, accounts::PurchaseTypeWidth},
                                         {"Chalan No", "TxtChaNo", e.challanNo, number},
                                         {"Bill No.", "TxtBilno", e.billNo, number},
                                         {"State \\ City", "AtCity", e.place, PlaceWidth},
                                         {"Register Colum", "AtPurtp", e.registerColumn, RegisterColumnWidth},
                                         {"Remarks", "txtRmark", e.remarks, RemarksWidth}},
                                        {}, Outcome::Look::Exclamation);
        !tooLong) {
        return BillRefusal{tooLong, BillField::Text};
    }
    return std::nullopt;
}

BillCheck checkBill(const QSqlDatabase& db, const BillEntry& typed, qint32 ownEntry, const BillPeriod& period,
                    const LoadedBill* editing)
{
    const BillEntry e = asSaved(db, typed, editing);
    if (auto r = checkBillTexts(e)) {
        return r;
    }
    if (e.book == Book::RawMaterial || e.typeSet) {
        if (e.purchaseType.trimmed().isEmpty()) {
            return refuse(BillField::PurchaseType, QStringLiteral("Please Enter Purchase Type...!"),
                          Outcome::Look::StatusLine);
        }
        if (e.registerColumn.trimmed().isEmpty()) {
            return refuse(BillField::RegisterColumn, QStringLiteral("Please Enter Register Type...!"),
                          Outcome::Look::StatusLine);
        }
    }
    // The books sum a bill under the group of its purchase type: a type
    // that is no group would take the bill out of them. The screen adds a
    // new type as a group before it saves.
    if (!e.purchaseType.trimmed().isEmpty() && !groupExists(db, e.purchaseType)) {
        return refuse(BillField::PurchaseType, QStringLiteral("Purchase Type is not an Account Group...!"),
                      Outcome::Look::StatusLine);
    }
    // The screen puts the cursor in an empty box and says what is missing
    // on its error line, as for the purchase type.
    // The entry date box takes any day of a four-digit year; what it cannot
    // hold it does not hand over, and the screen asks for the date.
    if (!e.entryDate || !e.entryDate->isValid() || e.entryDate->year() < 1 || e.entryDate->year() > 9999) {
        return refuse(BillField::EntryDate, QStringLiteral("Please Enter Entry Date...!"), Outcome::Look::StatusLine);
    }
    if (!e.billDate || !e.billDate->isValid()) {
        return refuse(BillField::BillDate, QStringLiteral("Please Enter Bill Date...!"), Outcome::Look::StatusLine);
    }
    if (auto r = checkBillDates(e, period)) {
        return r;
    }
    if (e.billNo.trimmed().isEmpty()) {
        return refuse(BillField::BillNo, QStringLiteral("Please Enter Bill No...!"), Outcome::Look::StatusLine);
    }
    // The party's code and the name shown beside it name one account: the
    // search and the lists find a bill by its name, the books by its code.
    const auto party = partyByCode(db, e.partyCode);
    if (!party || !data::sameName(party->name, e.partyName)) {
        return refuse(BillField::Party, QStringLiteral("   Please Check The Party Name....!   "),
                      Outcome::Look::Critical, StopTitle);
    }
    const bool boxes = e.book == Book::RawMaterial && e.boxes;
    if (boxes) {
        const auto gross = parseNumber(e.gross);
        if (!gross) {
            return refuse(BillField::Gross, ValueRefusedText, Outcome::Look::StatusLine);
        }
        if (*gross < 0) {
            return silently(BillField::Gross);
        }
        if (auto r = checkBoxes(db, e.boxList)) {
            return r;
        }
    } else {
        if (auto r = checkLines(db, e.lines)) {
            return r;
        }
        if (linesGross(e.lines) < 0) {
            return silently(BillField::Gross);
        }
    }
    if (auto r = checkCharges(e.book, e.charges)) {
        return r;
    }
    if (const auto message = figureRefusal(QStringLiteral("Net Amount"), savedNet(e), -LargestPrintedAmount,
                                           LargestPrintedAmount)) {
        return refuse(BillField::Net, *message, Outcome::Look::Exclamation);
    }
    const auto stored = data::scalar(db,
                                     QStringLiteral("SELECT bilno FROM %1 WHERE bilno = ? AND ledcd = ? AND entno <> ?")
                                         .arg(data::quoteIdentifier(headerTable(e.book))),
                                     {e.billNo, e.partyCode, ownEntry});
    if (stored) {
        return refuse(BillField::BillNo, QStringLiteral("This Entry is Already Exitss...") + stored->toString(),
                      Outcome::Look::Plain);
    }
    return std::nullopt;
}

std::optional<LoadedBill> loadBill(const QSqlDatabase& db, Book book, qint32 entry)
{
    auto header = data::loadSnapshot(db, headerTable(book), {{QStringLiteral("entno"), entry}}, watchedColumns(book));
    if (!header) {
        return std::nullopt;
    }
    const auto value = [&](const char* c) { return header->value(QLatin1String(c)); };
    LoadedBill l;
    l.book = book;
    l.entry = entry;
    l.header = *header;
    l.entryDate = data::dateFromIso(value("entdt"));
    BillEntry& e = l.bill;
    e.book = book;
    e.boxes = book == Book::RawMaterial && value("type").toString() == QLatin1String("1");
    e.purchaseType = value("PTYPE").toString();
    e.registerColumn = value("purtp").toString();
    e.cash = value("cctyp").toString().compare(QLatin1String("R"), Qt::CaseInsensitive) != 0;
    e.challanNo = value("Chano").toString();
    e.billNo = value("bilno").toString();
    e.entryDate = l.entryDate;
    e.billDate = data::dateFromIso(value("bildt"));
    e.partyName = value("lednm").toString();
    e.partyCode = value("ledcd").toInt();
    // The bill keeps its party by code: an account renamed since shows, and
    // is saved, under its name now.
    if (const auto party = partyByCode(db, e.partyCode)) {
        e.partyName = party->name;
    }
    e.place = book == Book::Item ? value("Place").toString() : QString();
    e.remarks = value("rmark").toString();
    e.gross = CStr(value("toamt").toDouble());
    for (int i = 0; i < ChargeRowCount; ++i) {
        const double amount = header->value(column(ChargeColumns.at(i).second)).toDouble();
        e.charges.at(i).percent = CStr(header->value(column(ChargeColumns.at(i).first)).toDouble());
        e.charges.at(i).amount = CStr(amount);
        e.charges.at(i).sign = signOfStored(amount);
    }
    if (e.boxes) {
        l.boxes = storedBoxes(db, entry);
        for (const StoredBox& b : l.boxes) {
            e.boxList.append({QString::number(b.boxNo), b.lot, b.denier, b.grade, QString::number(b.cops),
                              weightText(b.netWeight)});
        }
    } else {
        l.lines = storedLines(db, book, entry);
        for (const StoredLine& s : l.lines) {
            e.lines.append({s.name, s.unit, CStr(s.quantity), CStr(s.rate), CStr(s.amount), QString::number(s.item)});
        }
    }
    return l;
}

Outcome saveBill(const QSqlDatabase& db, const BillEntry& typed, const LoadedBill* editing, const BillPeriod& period,
                 qint32* savedEntry)
{
    data::Transaction tx(db);
    const BillEntry entry = asSaved(db, typed, editing);
    if (editing) {
        if (editing->book != entry.book || editing->bill.boxes != entry.boxes) {
            throw Error(QStringLiteral("A bill is edited as it was stored: its lines stay lines, its boxes boxes."));
        }
        if (anyIssued(db, *editing)) {
            return Outcome::refused(CantEditText, {}, Outcome::Look::Critical);
        }
        if (!stillAsLoaded(db, *editing)) {
            return Outcome::changedByOther();
        }
    }
    if (const BillCheck refused = checkBill(db, typed, editing ? editing->entry : 0, period, editing)) {
        return refused->outcome;
    }
    const data::ColumnValues values = headerValues(entry, *billGross(entry), savedNet(entry));
    qint32 number = 0;
    if (editing) {
        number = editing->entry;
        removeRows(db, *editing);
        data::RowSnapshot header = editing->header;
        if (!data::updateIfUnchanged(db, header, values)) {
            return Outcome::changedByOther();
        }
    } else {
        // Taken under the write lock, so two users never get one number.
        number = proposedEntryNumber(db, entry.book);
        QStringList names{QStringLiteral("entno"), QStringLiteral("perret"), QStringLiteral("Statu")};
        QVariantList binds{number, 1, QStringLiteral("N")};
        for (const auto& [name, value] : values) {
            names << name;
            binds << value;
        }
        for (QString& n : names) {
            n = data::quoteIdentifier(n);
        }
        data::exec(db,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(data::quoteIdentifier(headerTable(entry.book)), names.join(QStringLiteral(", ")),
                            QStringList(binds.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   binds);
    }
    writeRows(db, entry, number);
    // The register columns in use, for the list of the register-column box;
    // a bill of bought boxes adds none.
    if (!entry.boxes && !entry.registerColumn.trimmed().isEmpty()) {
        data::exec(db,
                   QStringLiteral("INSERT INTO regcol (RegisterColman) VALUES (?) "
                                  "ON CONFLICT (RegisterColman) DO NOTHING"),
                   {entry.registerColumn.trimmed()});
    }
    tx.commit();
    if (savedEntry) {
        *savedEntry = number;
    }
    return Outcome::done();
}

Outcome deleteBill(const QSqlDatabase& db, const LoadedBill& loaded)
{
    data::Transaction tx(db);
    if (anyIssued(db, loaded)) {
        return Outcome::refused(CantEditText, {}, Outcome::Look::Critical);
    }
    if (!stillAsLoaded(db, loaded)) {
        return Outcome::changedByOther();
    }
    for (const StoredLine& line : storedLines(db, loaded.book, loaded.entry)) {
        if (line.locked()) {
            return Outcome::refused(
                QStringLiteral("Stock of %1 is less than this purchase. Can't Delete...").arg(line.name), {},
                Outcome::Look::Critical);
        }
    }
    if (!data::deleteIfUnchanged(db, loaded.header)) {
        return Outcome::changedByOther();
    }
    removeRows(db, loaded);
    tx.commit();
    return Outcome::done();
}

} // namespace mb::purchase
