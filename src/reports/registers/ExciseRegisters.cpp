#include "reports/registers/ExciseRegisters.h"

#include "common/PrintedSum.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/WholeFile.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "data/Scratch.h"
#include "data/Transaction.h"
#include "reports/sale/SaleRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <xlsxwriter.h>

#include <array>
#include <cmath>

namespace mb::reports::registers {

namespace {

// A cell by its A1 address (one letter and the row).
Cell at(const char* address, const QString& text)
{
    return {QString::fromLatin1(address + 1).toInt(), address[0] - 'A' + 1, text};
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString threeDecimals(const QVariant& v)
{
    return v.isNull() ? QString() : Format(v.toDouble(), QStringLiteral("0.000"));
}

QString dayText(const QVariant& iso)
{
    const QDate d = data::dateFromIso(iso);
    return d.isValid() ? FormatDate(d, QStringLiteral("dd/mmm/yy")) : QString();
}

QString monthText(const QDate& d)
{
    return FormatDate(d, QStringLiteral("mmm-yyyy"));
}

// The work table of the day rows: 24 text columns Fld01 to Fld24.
void makeWorkTable(const QSqlDatabase& db)
{
    QStringList columns;
    for (int i = 1; i <= 24; ++i) {
        columns << QStringLiteral("Fld%1 TEXT").arg(i, 2, 10, QLatin1Char('0'));
    }
    data::createScratchTable(db, QStringLiteral("TmReg"), columns.join(QStringLiteral(", ")));
}

// A number as it goes into the work table's text columns.
QVariant fieldNumber(double v)
{
    return QString::number(v, 'g', 17);
}

// Boxes packed per day of the period, into the given column.
void insertPacking(const QSqlDatabase& db, const ExciseSelection& s, const QString& column)
{
    QString sql = QStringLiteral("INSERT INTO TmReg (Fld01, %1) SELECT entdt, SUM(ntwt) FROM TPacL "
                                 "WHERE entdt >= ? AND entdt <= ?")
                      .arg(column);
    QVariantList values = {data::isoDate(s.from), data::isoDate(s.to)};
    if (!keyText(s.denier).isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("denno"));
        values << printsAsValues(s.denier);
    }
    data::exec(db, sql + QStringLiteral(" GROUP BY entdt"), values);
}

// The clearances per challan date: the invoices of challans of the denier.
// A day's clearances: the weight, and the value and duty of its invoices
// summed at the paisa each share is (a sum past 2^63 paise is "Overflow",
// as the books tell it, never digits a double cannot hold).
struct ClearedDay {
    double weight = 0;
    PrintedSum value, duty;
    qint64 lowest = 0, highest = 0;
    bool any = false;
};
using ClearedDays = QHash<QDate, ClearedDay>;

// An invoice counts once: its net weight, value and duty are spread over
// its challan lines by their net weight, and the lines of the denier carry
// their shares. An invoice is dated as its challan. The days' weights go
// into the work table; their values and duties are handed back.
ClearedDays insertClearances(const QSqlDatabase& db, const ExciseSelection& s)
{
    QList<QDate> dates;
    ClearedDays days;
    sale::SaleSelection selection;
    selection.from = s.from;
    selection.to = s.to;
    selection.withCommodity = false;
    sale::forEachSaleInvoice(db, selection, [&](const QVector<sale::SaleRow>& invoice) {
        if (invoice.first().direct) {
            return; // no challan
        }
        QVector<double> weights;
        double total = 0;
        for (const sale::SaleRow& r : invoice) {
            weights << r.netWeight;
            total += r.netWeight;
        }
        const sale::SaleRow& head = invoice.first();
        const QVector<double> value = sale::spreadByWeight(head.assessableValue, weights);
        const QVector<double> duty = sale::spreadByWeight(head.basicDuty + head.nccd + head.additionalDuty, weights);
        for (qsizetype i = 0; i < invoice.size(); ++i) {
            const sale::SaleRow& r = invoice[i];
            if (!keyText(s.denier).isEmpty() && !data::sameName(keyText(r.denier), keyText(s.denier))) {
                continue;
            }
            if (!days.contains(r.date)) {
                dates << r.date;
            }
            ClearedDay& d = days[r.date];
            d.weight += total > 0 ? head.invoiceNetWeight * weights[i] / total
                                  : head.invoiceNetWeight / double(invoice.size());
            d.value += value[i];
            d.duty += duty[i];
            d.lowest = d.any ? std::min<qint64>(d.lowest, r.key.number) : r.key.number;
            d.highest = d.any ? std::max<qint64>(d.highest, r.key.number) : r.key.number;
            d.any = true;
        }
    });
    for (const QDate& date : dates) {
        const ClearedDay& d = days[date];
        data::exec(db,
                   QStringLiteral("INSERT INTO TmReg (Fld01, Fld06, Fld15, Fld16) VALUES (?, ?, ?, ?)"),
                   {data::isoDate(date), fieldNumber(d.weight),
                    Str(double(d.lowest)) + QLatin1Char('-') + Str(double(d.highest)), data::isoDate(date)});
    }
    return days;
}

void insertReceipts(const QSqlDatabase& db, const ExciseSelection& s)
{
    QString sql = QStringLiteral(
        "INSERT INTO TmReg (Fld01, Fld03) SELECT m.bildt, SUM(l.itqty) FROM Tpurl l "
        "JOIN Tpurm m ON m.entno = l.entno JOIN TMItem t ON t.ITENO = l.iteno WHERE m.bildt >= ? AND m.bildt <= ?");
    QVariantList values = {data::isoDate(s.from), data::isoDate(s.to)};
    // The item as its list offers it: the receipts of every stored item
    // that prints as it.
    if (!s.item.isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("t.ITENM"));
        values << printsAsValues(s.item);
    }
    data::exec(db, sql + QStringLiteral(" GROUP BY m.bildt"), values);
}

double packedBefore(const QSqlDatabase& db, const ExciseSelection& s, const QString& dateColumn)
{
    QString sql = QStringLiteral("SELECT SUM(ntwt) FROM TPacL WHERE %1 < ?").arg(dateColumn);
    QVariantList values = {data::isoDate(s.from)};
    if (!keyText(s.denier).isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("denno"));
        values << printsAsValues(s.denier);
    }
    const auto v = data::scalar(db, sql, values);
    return v && !v->isNull() ? v->toDouble() : 0.0;
}

QList<Cell> headerCells(const ExciseSelection& s, const ExciseCompany& c)
{
    const QString month = monthText(s.from);
    switch (s.reg) {
    case ExciseRegister::Rg23aPartI:
        return {at("C1", c.name),         at("C2", c.address1),     at("C3", c.address2),
                at("C4", c.city),         at("C5", c.eccNo),        at("M1", c.collectorate),
                at("M2", c.division),     at("M3", c.range),        at("M4", QString()),
                at("M5", month)};
    case ExciseRegister::Rg23aPartII:
        return {at("C1", c.name),     at("C2", c.address1), at("C3", c.address2),
                at("C4", c.city),     at("C5", c.eccNo),    at("W5", month)};
    case ExciseRegister::Rg1:
        return {at("B1", c.name), at("B2", c.address1), at("B3", c.address2),
                at("B4", c.city), at("B5", s.denier),   at("P5", month)};
    case ExciseRegister::FormIV:
        return {at("B1", c.name), at("B2", c.address1), at("B3", c.address2), at("B4", c.city),
                at("B5", s.item), at("M4", s.denier),   at("M5", month)};
    default:
        return {};
    }
}

bool rg23aPartI(const QSqlDatabase& db, const ExciseSelection& s, QList<Cell>& cells)
{
    static const char* const groups[] = {"YARN", "OIL", "PACKING"};
    const auto rows = data::rows(
        db,
        QStringLiteral("SELECT tm.bildt, i.ITENM, tl.itqty, tm.bilno, l.eccno, l.Lednm, l.range, l.divis "
                       "FROM TMItem i JOIN Tpurl tl ON tl.iteno = i.ITENO JOIN Tpurm tm ON tm.entno = tl.entno "
                       "JOIN TMLedgr l ON l.ledcd = tm.ledcd "
                       "WHERE tm.bildt >= ? AND tm.bildt <= ? AND i.IteGp = ? "
                       "ORDER BY tm.bildt, tm.bilno, tl.iteno, tl.lineno"),
        {data::isoDate(s.from), data::isoDate(s.to), QString::fromLatin1(groups[int(s.group)])});
    if (rows.isEmpty()) {
        return false;
    }
    int row = 13;
    int serial = 1;
    PrintedSum total(3); // the quantities as printed, in thousandths
    for (const QVariantList& r : rows) {
        const QDate date = data::dateFromIso(r[0]);
        const QString day = date.isValid() ? FormatDate(date, QStringLiteral("dd/mm/yy")) : QString();
        const QString dayMonth = date.isValid() ? FormatDate(date, QStringLiteral("dd/mm")) : QString();
        const QString qty = threeDecimals(r[2]);
        if (!r[2].isNull()) {
            total += r[2].toDouble();
        }
        cells << Cell{row, 1, QLatin1Char(' ') + QString::number(serial)} << Cell{row, 2, day}
              << Cell{row, 3, text(r[1])} << Cell{row, 4, qty}
              << Cell{row, 5, text(r[3]) + QLatin1Char(' ') + dayMonth} << Cell{row, 6, day}
              << Cell{row, 7, text(r[4])} << Cell{row, 8, text(r[5])}
              << Cell{row, 9, text(r[6]) + QLatin1Char(' ') + text(r[7])} << Cell{row, 10, qty};
        ++serial;
        ++row;
    }
    const QString totalText = Format(total.value(), QStringLiteral("0.000"));
    cells << Cell{row, 4, totalText} << Cell{row, 10, totalText};
    const QList<std::pair<QString, QString>> closing = {
        {QStringLiteral("Opening"), QStringLiteral("Nil")},
        {QStringLiteral("Received"), totalText},
        {QStringLiteral("Total"), totalText},
        {QStringLiteral("Issued For M/c"), totalText},
        {QStringLiteral("Closing Balance"), QStringLiteral("Nil")},
    };
    int r = row + 11;
    for (const auto& [label, value] : closing) {
        cells << Cell{r, 7, label} << Cell{r, 8, value};
        ++r;
    }
    return true;
}

// The duty account of RG 23A part II, in three columns: basic excise duty,
// additional duty (education cess from July 2004) and NCCD. A purchase
// bill's excise amount is credited as basic duty, a purchase return's
// taken back; an invoice's duties are debited in their own columns.
struct DutyColumns {
    double amount[3] = {0, 0, 0};
};

// The duty debited on the invoices whose date meets `dates`.
DutyColumns invoiceDuty(const QSqlDatabase& db, const QString& dates, const QVariantList& values)
{
    // Each duty at the paisa the invoice prints.
    const auto row = data::rows(db,
                                QStringLiteral("SELECT TOTAL(%1) / 100.0, TOTAL(%2) / 100.0, TOTAL(%3) / 100.0 FROM TInvM WHERE ")
                                        .arg(PaiseOfSql(QStringLiteral("bedamt")), PaiseOfSql(QStringLiteral("aedamt")),
                                             PaiseOfSql(QStringLiteral("nccdamt"))) +
                                    dates,
                                values);
    DutyColumns d;
    for (int i = 0; i < 3; ++i) {
        d.amount[i] = row.constFirst().at(i).toDouble();
    }
    return d;
}

// The excise amount of a purchase bill as credited: a return's negative.
const QString CreditedExcise = QStringLiteral("CASE WHEN tm.perret = 0 THEN -tm.examt ELSE tm.examt END");

bool rg23aPartII(const QSqlDatabase& db, const ExciseSelection& s, QList<Cell>& cells)
{
    const QString from = data::isoDate(s.from);
    const QString to = data::isoDate(s.to);
    const auto rows = data::rows(
        db,
        QStringLiteral("SELECT tm.bildt, i.ITENM, tl.itqty, tm.bilno, l.eccno, l.Lednm, l.range, l.divis, "
                       "tm.entno, tl.itamt, %1 "
                       "FROM TMItem i JOIN Tpurl tl ON tl.iteno = i.ITENO JOIN Tpurm tm ON tm.entno = tl.entno "
                       "JOIN TMLedgr l ON l.ledcd = tm.ledcd "
                       "WHERE tm.bildt >= ? AND tm.bildt <= ? "
                       "ORDER BY tm.bildt, tm.bilno, tl.iteno, tl.lineno")
            .arg(CreditedExcise),
        {from, to});
    if (rows.isEmpty()) {
        return false;
    }
    // Each bill's excise amount spread over its lines by their amounts, to
    // the paisa, the remainder on its last line.
    QHash<qint64, QList<qsizetype>> linesOfBill;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        linesOfBill[rows[i][8].toLongLong()] << i;
    }
    QVector<double> credit(rows.size());
    for (auto bill = linesOfBill.cbegin(); bill != linesOfBill.cend(); ++bill) {
        QVector<double> amounts;
        for (qsizetype i : bill.value()) {
            amounts << std::abs(rows[i][9].toDouble());
        }
        const QVector<double> shares = sale::spreadByWeight(rows[bill.value().first()][10].toDouble(), amounts);
        for (qsizetype k = 0; k < shares.size(); ++k) {
            credit[bill.value()[k]] = shares[k];
        }
    }
    const QString money = QStringLiteral("0.00");
    int row = 13;
    int serial = 1;
    PrintedSum credited; // the basic duty credited, as its lines print it
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList& r = rows[i];
        const QDate date = data::dateFromIso(r[0]);
        const QString day = date.isValid() ? FormatDate(date, QStringLiteral("dd/mm/yy")) : QString();
        const QString dayMonth = date.isValid() ? FormatDate(date, QStringLiteral("dd/mm")) : QString();
        const QString duty = Format(credit[i], money);
        cells << Cell{row, 1, QLatin1Char(' ') + QString::number(serial)} << Cell{row, 2, day}
              << Cell{row, 3, text(r[3]) + QLatin1Char(' ') + dayMonth} << Cell{row, 4, text(r[5])}
              << Cell{row, 5, text(r[4])} << Cell{row, 6, text(r[6]) + QLatin1Char(' ') + text(r[7])}
              << Cell{row, 7, text(r[1])} << Cell{row, 8, threeDecimals(r[2])} << Cell{row, 9, duty}
              << Cell{row, 10, Format(0, money)} << Cell{row, 11, Format(0, money)} << Cell{row, 12, duty};
        credited += credit[i];
        ++serial;
        ++row;
    }
    // The opening balance: every credit and debit before the period, each at
    // the paisa its document prints.
    const auto before = data::scalar(db,
                                     QStringLiteral("SELECT TOTAL(%1) / 100.0 FROM Tpurm tm WHERE tm.bildt < ?")
                                         .arg(PaiseOfSql(CreditedExcise)),
                                     {from});
    DutyColumns opening = invoiceDuty(db, QStringLiteral("invdt < ?"), {from});
    for (double& a : opening.amount) {
        a = -a;
    }
    opening.amount[0] += before ? before->toDouble() : 0.0;
    const DutyColumns debited = invoiceDuty(db, QStringLiteral("invdt >= ? AND invdt <= ?"), {from, to});

    // Each line of the abstract prints its three duties and their sum; its
    // Total is the Opening and the Credit as printed, its Closing that Total
    // less the Debit as printed.
    using Duties = std::array<PrintedSum, 3>;
    const auto abstractLine = [&](int at, const QString& label, const Duties& a) {
        cells << Cell{at, 8, label};
        PrintedSum sum;
        for (int k = 0; k < 3; ++k) {
            cells << Cell{at, 9 + k, Format(a[k].value(), money)};
            sum += a[k];
        }
        cells << Cell{at, 12, Format(sum.value(), money)};
    };
    Duties o, c, total, d, closing;
    c[0] = credited;
    for (int k = 0; k < 3; ++k) {
        o[k] += Round(opening.amount[k], 2);
        d[k] += Round(debited.amount[k], 2);
        total[k] = o[k];
        total[k] += c[k];
        closing[k] = total[k];
        closing[k] -= d[k];
    }
    cells << Cell{row, 8, QStringLiteral("Abstract")};
    abstractLine(row + 1, QStringLiteral("Opening"), o);
    abstractLine(row + 2, QStringLiteral("Credit"), c);
    abstractLine(row + 3, QStringLiteral("Total"), total);
    abstractLine(row + 4, QStringLiteral("Dedit"), d);
    abstractLine(row + 5, QStringLiteral("Closing"), closing);
    return true;
}

bool rg1(const QSqlDatabase& db, const ExciseSelection& s, QList<Cell>& cells)
{
    ClearedDays clearances;
    {
        data::Transaction t(db);
        makeWorkTable(db);
        insertPacking(db, s, QStringLiteral("Fld03"));
        clearances = insertClearances(db, s);
        t.commit();
    }
    const auto rows = data::rows(db, QStringLiteral("SELECT Fld01, SUM(Fld03), SUM(Fld06), MAX(Fld15) FROM TmReg "
                                                    "GROUP BY Fld01 ORDER BY Fld01"));
    if (rows.isEmpty()) {
        return false;
    }
    // The balance in kilograms as printed (thousandths): it runs by the
    // packed weights and the clearances as their columns print them, the
    // clearances with two places.
    PrintedSum balance(3);
    balance += Round(packedBefore(db, s, QStringLiteral("entdt")) - packedBefore(db, s, QStringLiteral("chadt")), 3);
    int row = 9;
    for (const QVariantList& r : rows) {
        const QString day = dayText(r[0]);
        const QString packed = threeDecimals(r[1]);
        const QString clearedText = r[2].isNull() ? QString() : Format(r[2].toDouble(), QStringLiteral("0.00"));
        PrintedSum cleared;
        if (!r[2].isNull()) {
            cleared += r[2].toDouble();
        }
        cells << Cell{row, 1, day} << Cell{row, 2, Format(balance.value(), QStringLiteral("0.000"))}
              << Cell{row, 3, packed};
        if (!r[1].isNull()) {
            balance += r[1].toDouble();
        }
        const auto dayCleared = clearances.constFind(data::dateFromIso(r[0]));
        const bool clearedThatDay = dayCleared != clearances.cend();
        cells << Cell{row, 5, Format(balance.value(), QStringLiteral("0.000"))} << Cell{row, 6, clearedText}
              << Cell{row, 7, clearedThatDay ? Format(dayCleared->value.value(), QStringLiteral("0.000")) : QString()}
              << Cell{row, 11, clearedThatDay ? Format(dayCleared->duty.value(), QStringLiteral("0.000")) : QString()};
        balance -= cleared.value();
        cells << Cell{row, 14, Format(balance.value(), QStringLiteral("0.000"))} << Cell{row, 15, text(r[3])}
              << Cell{row, 16, clearedText.isEmpty() ? QString() : day};
        ++row;
    }
    return true;
}

bool formIV(const QSqlDatabase& db, const ExciseSelection& s, QList<Cell>& cells)
{
    {
        data::Transaction t(db);
        makeWorkTable(db);
        insertReceipts(db, s);
        insertPacking(db, s, QStringLiteral("Fld11"));
        t.commit();
    }
    const auto rows = data::rows(
        db, QStringLiteral("SELECT Fld01, SUM(Fld03), SUM(Fld11) FROM TmReg GROUP BY Fld01 ORDER BY Fld01"));
    if (rows.isEmpty()) {
        return false;
    }
    int row = 9;
    for (const QVariantList& r : rows) {
        const QString bought = threeDecimals(r[1]);
        cells << Cell{row, 1, dayText(r[0])} << Cell{row, 3, bought} << Cell{row, 4, bought} << Cell{row, 5, bought}
              << Cell{row, 11, threeDecimals(r[2])};
        ++row;
    }
    return true;
}

// A cell's number, as a spreadsheet takes a typed text, with the number
// format that shows it as the text shows it.
struct NumberCell {
    double value = 0;
    QByteArray format; // "0", "0.00", "0.000"
};

// Only a plain decimal number is one: an optional minus, digits without a
// leading zero, an optional point and decimals, at most 15 digits in all
// (what a spreadsheet's number holds exactly). Blanks around it, leading
// zeros and anything else keep the text as it is.
std::optional<NumberCell> numberCell(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch() || m.capturedLength(1) + m.capturedLength(2) > 15) {
        return std::nullopt;
    }
    QByteArray format("0");
    if (m.capturedLength(2) > 0) {
        format += '.' + QByteArray(m.capturedLength(2), '0');
    }
    return NumberCell{text.toDouble(), format};
}

} // namespace

bool exciseRegisterAvailable(ExciseRegister reg)
{
    return reg != ExciseRegister::PersonalLedger;
}

QString exciseWorkbookName(ExciseRegister reg)
{
    switch (reg) {
    case ExciseRegister::Rg23aPartI:
        return QStringLiteral("RG_23A_PART_I.xlsx");
    case ExciseRegister::Rg23aPartII:
        return QStringLiteral("RG_23A_PART_II.xlsx");
    case ExciseRegister::Rg1:
        return QStringLiteral("RG_1_DSA.xlsx");
    case ExciseRegister::FormIV:
        return QStringLiteral("PART_IV_RMC.xlsx");
    case ExciseRegister::PersonalLedger:
        break;
    }
    return {};
}

Outcome checkExciseSelection(const ExciseSelection& selection)
{
    if (!exciseRegisterAvailable(selection.reg)) {
        return Outcome::refused(ExciseRegisterNotAvailable, QString(), Outcome::Look::Information);
    }
    if (selection.reg == ExciseRegister::Rg1 && selection.denier.isEmpty()) {
        return Outcome::refused(QStringLiteral("Please Enter Denier !...."), QString(), Outcome::Look::Information,
                                QStringLiteral("atxtDen"));
    }
    return Outcome::done();
}

std::optional<Workbook> exciseWorkbook(const QSqlDatabase& company, const ExciseSelection& selection,
                                       const ExciseCompany& header)
{
    QList<Cell> rows;
    bool found = false;
    switch (selection.reg) {
    case ExciseRegister::Rg23aPartI:
        found = rg23aPartI(company, selection, rows);
        break;
    case ExciseRegister::Rg23aPartII:
        found = rg23aPartII(company, selection, rows);
        break;
    case ExciseRegister::Rg1:
        found = rg1(company, selection, rows);
        break;
    case ExciseRegister::FormIV:
        found = formIV(company, selection, rows);
        break;
    default:
        break;
    }
    if (!found) {
        return std::nullopt;
    }
    Workbook book{exciseWorkbookName(selection.reg), headerCells(selection, header)};
    book.cells += rows;
    return book;
}

void saveWorkbook(const Workbook& book, const QString& path)
{
    // The library writes its file by name: in the run's private work folder,
    // where nobody else can put a link at that name. The workbook is then
    // copied whole beside the target through the new file's own descriptor
    // and put in its place: a failed export leaves an earlier workbook as
    // it was.
    const QString made = newWorkFile(QStringLiteral("xls"), QStringLiteral(".xlsx"));
    const struct Removed {
        QString path;
        ~Removed() { QFile::remove(path); }
    } removed{made};
    const QByteArray madeName = QFile::encodeName(made);
    lxw_workbook* wb = workbook_new(madeName.constData());
    if (!wb) {
        throw Error(QStringLiteral("The workbook %1 cannot be made.").arg(QDir::toNativeSeparators(path)));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    QHash<QByteArray, lxw_format*> formats; // one per number format, owned by the workbook
    for (const Cell& c : book.cells) {
        const auto row = lxw_row_t(c.row - 1);
        const auto column = lxw_col_t(c.column - 1);
        if (const auto number = numberCell(c.text)) {
            lxw_format*& format = formats[number->format];
            if (!format) {
                format = workbook_add_format(wb);
                format_set_num_format(format, number->format.constData());
            }
            worksheet_write_number(ws, row, column, number->value, format);
            continue;
        }
        const QByteArray utf8 = c.text.toUtf8();
        worksheet_write_string(ws, row, column, utf8.constData(), nullptr);
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        throw Error(QStringLiteral("The workbook %1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(lxw_strerror(e))));
    }
    FileBeside part(path, data::FileAccess::AsFolder, QStringLiteral("workbook"));
    part.copyFrom(made);
    part.replaceTarget();
}

} // namespace mb::reports::registers
