/*
 * Reads, checks and writes the cheque layout file of each bank, and builds the cheque voucher and
 * the texts printed on it. loadChequeLayout copies a template on first use, parses the file over
 * the defaults, and keeps the bytes it read in layout.file. saveChequeLayout checks the layout,
 * takes a file lock, compares the file on disk with those bytes, writes only when they match, and
 * then stores what it wrote. chequePosition and movedChequePosition keep every position within the
 * signed 16-bit range.
 */
#include "vouchers/Cheques.h"

#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "common/WholeFile.h"
#include "vouchers/VoucherLedgers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace mb::vouchers {

namespace {

// Seven items times two coordinates; the two signature lines follow as fields 14 and 15.
constexpr int PositionFields = 14; // the seven elements before the signature lines
// Fourteen positions plus two signature lines is the field count of a line that has no remark
// positions.
constexpr int FieldsWithoutRemarks = 16;
constexpr int LowestPosition = std::numeric_limits<qint16>::min();
constexpr int HighestPosition = std::numeric_limits<qint16>::max();

// Sets coordinate `field` (0-based: the 14 position fields, or 16 and 17
// for the remarks; even fields across, odd ones down) from the text; an
// invalid text keeps the default.
void setCoordinate(ChequeLayout& l, int field, const QString& text)
{
    const auto value = chequePosition(text);
    if (!value) {
        return;
    }
    // Fields 16 and 17 both map to Remarks. Otherwise each pair of fields is one item: field 5
    // gives item 2 (Date), and being odd it sets y.
    const int item = field < PositionFields ? field / 2 : static_cast<int>(ChequeItem::Remarks);
    const bool across = field % 2 == 0;
    if (across) {
        l.at[item].setX(*value);
    } else {
        l.at[item].setY(*value);
    }
}

} // namespace

std::optional<ChequeVoucher> chequeFor(const QSqlDatabase& db, const ListedPayment& listed)
{
    // The bank ledger is looked up by the listed account code; if there is no such ledger, there
    // is no cheque.
    const auto bank = ledgerWithCode(db, listed.accountCode);
    if (!bank) {
        return std::nullopt;
    }
    ChequeVoucher c;
    c.payee = listed.party;
    c.amount = listed.amount;
    c.date = dateText(listed.date);
    c.remark = listed.remarks;
    c.bankCode = bank->code;
    // For example, code 12, name "Bank" and cheque "001" give Str's text of 12, then "|Bank", four
    // blanks and "001".
    c.bankLine = Str(bank->code) + QLatin1Char('|') + bank->name + QStringLiteral("    ") + listed.chequeNo;
    return c;
}

ChequeLayout defaultChequeLayout(const QString& companyName)
{
    ChequeLayout l;
    l[ChequeItem::Payee] = {2350, 675};
    l[ChequeItem::Words] = {2050, 1550};
    l[ChequeItem::Date] = {6750, 475};
    l[ChequeItem::NotOver] = {5950, 3850};
    l[ChequeItem::Signature] = {8000, 2500};
    l[ChequeItem::Figures] = {9150, 1725};
    l[ChequeItem::Crossing] = {300, 250};
    l[ChequeItem::Remarks] = {300, 250};
    l.signature1 = QStringLiteral("For,") + companyName;
    return l;
}

std::optional<int> chequePosition(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Rounding comes before the range check: "32767.4" becomes 32767 and is accepted, while
    // "32767.6" becomes 32768 and is refused.
    const double whole = Round(value);
    if (whole < LowestPosition || whole > HighestPosition) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

int movedChequePosition(int value, int step)
{
    // The result is clamped rather than refused: 32760 moved by 100 gives 32767.
    return qBound(LowestPosition, value + step, HighestPosition);
}

ChequeLayout parseChequeLayout(const QString& text, const QString& companyName)
{
    ChequeLayout l = defaultChequeLayout(companyName);
    // The text is split on LF and each trailing CR is chopped, so files with either line ending
    // read the same way.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    // Only the first line holds fields. Empty text gives one empty field, which chequePosition
    // rejects, so every default stays.
    const QStringList fields = lines.value(0).split(QLatin1Char('|'));
    for (int i = 0; i < fields.size() && i < PositionFields; ++i) {
        setCoordinate(l, i, fields.at(i));
    }
    // Signature lines are taken exactly as written, including empty ones.
    if (fields.size() > PositionFields) {
        l.signature1 = fields.at(PositionFields);
    }
    if (fields.size() > PositionFields + 1) {
        l.signature2 = fields.at(PositionFields + 1);
    }
    // Only exactly 16 fields move the remarks to 100,100. Fewer fields keep the default of
    // 300,250, and 17 fields set the remarks' x while y keeps 250.
    if (fields.size() == FieldsWithoutRemarks) {
        l[ChequeItem::Remarks] = {100, 100};
    }
    // Only fields 16 and 17 are read here; any field beyond them is ignored.
    for (int i = FieldsWithoutRemarks; i < fields.size() && i < FieldsWithoutRemarks + 2; ++i) {
        setCoordinate(l, i, fields.at(i));
    }
    // A missing second line reads as empty and so gives landscape.
    l.portrait = lines.value(1) == QLatin1String("P");
    return l;
}

QString chequeLayoutText(const ChequeLayout& l)
{
    QStringList fields;
    // The loop stops before Remarks, so the remarks positions come after the signature lines, as
    // parseChequeLayout expects, making 18 fields in all.
    for (int i = 0; i < static_cast<int>(ChequeItem::Remarks); ++i) {
        fields << QString::number(l.at[i].x()) << QString::number(l.at[i].y());
    }
    fields << l.signature1 << l.signature2;
    fields << QString::number(l[ChequeItem::Remarks].x()) << QString::number(l[ChequeItem::Remarks].y());
    return fields.join(QLatin1Char('|')) + QString::fromLatin1(LineEnd) +
           (l.portrait ? QStringLiteral("P") : QStringLiteral("L")) + QString::fromLatin1(LineEnd);
}

QString chequeLayoutPath(const QString& companyFolder, qint32 bankCode)
{
    // Bank code 12 gives "12.tx1" inside the company folder.
    return QDir(companyFolder).filePath(QStringLiteral("%1.tx1").arg(bankCode));
}

QString chequeTemplatePath(const QString& dataFolder, qint32 bankCode)
{
    return QDir(dataFolder).filePath(QStringLiteral("%1.txt").arg(bankCode));
}

QString companyFolderOf(const QSqlDatabase& company)
{
    return QFileInfo(company.databaseName()).absolutePath();
}

namespace {

// The file as it stands now.
ChequeLayoutFile currentFile(const QString& path)
{
    // A file that exists but cannot be opened is treated as a missing one.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return {true, f.readAll()};
}

// How long a save waits for another user's save of the same file to end.
constexpr int LockWaitMs = 5000;

} // namespace

ChequeLayout loadChequeLayout(const QString& companyFolder, const QString& dataFolder, qint32 bankCode,
                              const QString& companyName)
{
    const QString path = chequeLayoutPath(companyFolder, bankCode);
    const QString templ = chequeTemplatePath(dataFolder, bankCode);
    // A copy is attempted only when the company has no file yet and a template exists.
    if (!QFileInfo::exists(path) && QFileInfo::exists(templ)) {
        // The copy is the company's own file, with the access of the
        // company's folder, not the template's; a file another user made
        // meanwhile stays. A copy that fails leaves the bank on the
        // defaults, as when there is no template.
        try {
            FileBeside copy(path);
            copy.write(readReportBytes(templ));
            copy.placeAsNew(path);
        } catch (const Error&) {
        }
    }
    // The file is read after the copy attempt, so layout.file holds whatever is there now,
    // including a file another user made in the meantime.
    const ChequeLayoutFile file = currentFile(path);
    ChequeLayout l = file.exists ? parseChequeLayout(reportText(file.bytes), companyName)
                                 : defaultChequeLayout(companyName);
    // saveChequeLayout compares the file on disk against this record before it writes.
    l.file = file;
    return l;
}

Outcome checkChequeLayout(const ChequeLayout& layout)
{
    // The whole array is checked, Remarks included, because the screen can hand in values that
    // were never read from a file.
    for (const QPoint& at : layout.at) {
        for (const int v : {at.x(), at.y()}) {
            if (v < LowestPosition || v > HighestPosition) {
                return Outcome::refused(QStringLiteral("Please give every position as a whole number."), {},
                                        Outcome::Look::Exclamation);
            }
        }
    }
    for (const QString& s : {layout.signature1, layout.signature2}) {
        if (s.contains(QLatin1Char('|'))) {
            return Outcome::refused(QStringLiteral("The signature lines cannot hold the character \"|\"."), {},
                                    Outcome::Look::Exclamation);
        }
        if (s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))) {
            return Outcome::refused(QStringLiteral("The signature lines cannot hold a line break."), {},
                                    Outcome::Look::Exclamation);
        }
    }
    return Outcome::done();
}

Outcome saveChequeLayout(const QString& companyFolder, qint32 bankCode, ChequeLayout& layout)
{
    // A refused layout returns before the lock is taken.
    if (const Outcome checked = checkChequeLayout(layout); !checked) {
        return checked;
    }
    const QString path = chequeLayoutPath(companyFolder, bankCode);
    // The lock keeps two saves of the file from both passing the comparison
    // before either writes.
    KeptFileLock lock(path);
    // Waiting up to LockWaitMs for the lock; a timeout throws an Error instead of returning an
    // Outcome.
    if (!lock.tryLock(LockWaitMs)) {
        throw Error(QStringLiteral("The cheque layout could not be saved: another user is saving it. "
                                   "Please try again."));
    }
    // Both the exists flag and the bytes are compared, so a file that was created or removed since
    // the read also counts as changed.
    if (currentFile(path) != layout.file) {
        return {Outcome::Kind::ChangedByOther,
                QStringLiteral("Another user has changed the cheque layout of this bank since it was read. "
                               "Nothing was saved; the layout is read again as it now stands.")};
    }
    const QByteArray bytes = reportBytes(chequeLayoutText(layout));
    writeReportBytes(path, bytes);
    // The exact bytes written are stored, so the next save from this layout compares against what
    // this save left on disk.
    layout.file = {true, bytes};
    return Outcome::done();
}

ChequeTexts chequeTexts(double amount)
{
    // For 500, the figures come out as Format's "0.00" text and the "Not over" line carries Str of
    // 501.
    return {AmountInWords(amount), Format(amount, QStringLiteral("0.00")),
            QStringLiteral("Not over Rs.") + Str(amount + 1) + QStringLiteral("/-")};
}

} // namespace mb::vouchers
