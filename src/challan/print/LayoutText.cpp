/*
 * Builds the text of a printed delivery challan. Small helpers give printer control codes, padded
 * numbers and dates, and query functions read a challan's boxes and parties and check its weights.
 * Layout functions write lines into a Sheet, whose bytes form the report. pageHeader sets
 * sheet.lineCount to 6 and columnHeading adds 3 to it, so the header must come before the heading
 * or the count is overwritten.
 */
#include "challan/print/LayoutText.h"

#include "challan/entry/Challans.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "common/WordsLines.h"
#include "data/Db.h"

#include <QSqlQuery>

namespace mb::challan {

// Copies the heading fields from the globals at call time, so later changes to the globals do not
// reach a heading already taken.
CompanyHeading sessionCompany()
{
    const Globals& g = globals();
    return {g.CompanyName, g.CompanyAddress1, g.CompanyAddress2, g.CompanyAddress3, g.CompanyPlaNo, g.CompanyGstin};
}

QString weightMismatchMessage()
{
    return QStringLiteral(" Threr is a problem in Challan & Packing Qty So please check this challan ");
}

QString invoiceErrorMessage(int number)
{
    return QStringLiteral(" Ther is an ERROR in this invice :\n") + Str(number);
}

} // namespace mb::challan

namespace mb::challan::layout {

QString boldOn() { return controlText(PrtBoldOn); }
QString boldOff() { return controlText(PrtBoldOff); }
QString doubleOn() { return controlText(PrtDoubleOn); }
QString doubleOff() { return controlText(PrtDoubleOff); }
QString condensedOn() { return controlText(PrtCondensedOn); }
QString condensedOff() { return controlText(PrtCondensedOff); }
QString elite() { return controlText(PrtElite); }

// A negative count is clamped to zero, giving an empty string.
QString dashes(int count) { return QString(qMax(count, 0), QLatin1Char('-')); }
QString blanks(int count) { return QString(qMax(count, 0), QLatin1Char(' ')); }

QString padNumber(const QString& text, int width)
{
    return WholePadLeft(text, width);
}

// Text longer than the width comes back whole after trimming, so "12345" in width 3 stays "12345"
// and pushes the columns after it along.
QString padNumberRight(const QString& text, int width)
{
    const QString t = text.trimmed();
    return t.size() > width ? t : PadRight(t, width);
}

QString plain(double value) { return Str(value); }

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QDate dateOf(const QVariant& value) { return data::dateFromIso(value); }

// A null or unparsable value gives an empty string rather than a formatted placeholder.
QString shortDate(const QVariant& value)
{
    const QDate d = dateOf(value);
    return d.isValid() ? FormatDate(d, QStringLiteral("dd/mm/yyyy")) : QString();
}

QString dashedDate(const QDate& date)
{
    return date.isValid() ? FormatDate(date, QStringLiteral("dd-mm-yyyy")) : QString();
}

// The stored card holds its lines split by form feeds: "A\fB\f" and "A\fB" both give the lines A
// and B. A null or empty value leaves the profile with no lines.
Profile::Profile(const QVariant& stored)
{
    const QString s = text(stored);
    if (s.isEmpty()) {
        return;
    }
    lines_ = s.split(QChar(12));
    // The card ends each line with the separator: the text after the last
    // one is no line of its own.
    if (s.endsWith(QChar(12))) {
        lines_.removeLast();
    }
}

QString Profile::line(int element) const
{
    // Any index outside the list, negative ones included, gives an empty string, so callers can
    // ask for lines a card does not have.
    return element >= 0 && element < lines_.size() ? lines_.at(element) : QString();
}

QStringList wordsLines(const QString& prefix, const QString& words, int width)
{
    return WordsLines(prefix, words, width);
}

void Sheet::line(const QString& text)
{
    writer_.line(text);
}

void Sheet::lineWithFormFeed(const QString& text)
{
    // The form feed is appended to the line's own text, so the page ends right after it.
    writer_.line(text + QChar(12));
}

QByteArray Sheet::bytes() const
{
    return reportBytes(writer_.text());
}

void pageHeader(Sheet& sheet, const CompanyHeading& company, bool hidden)
{
    // The header is six lines in both branches, which is what the lineCount assignment below
    // counts on.
    sheet.line(blanks(27));
    sheet.line(boldOn() + CentreText(QStringLiteral("Delivery Challan").toUpper(), 80) + boldOff());
    // When hidden, three empty lines take the place of the company lines, so the page keeps the
    // same line count.
    if (hidden) {
        sheet.line();
        sheet.line();
        sheet.line();
    } else {
        sheet.line(doubleOn() + CentreText(company.name, 40) + doubleOff());
        sheet.line(QStringLiteral("  ") + company.address1.trimmed() + QLatin1Char(',') + company.address2.trimmed());
        sheet.line(CentreText(company.address3, 80));
    }
    sheet.line(dashes(78));
    sheet.lineCount = 6;
}

void columnHeading(Sheet& sheet)
{
    QString l = AppendAtColumn(1, {}, QStringLiteral("Sr."));
    l = AppendAtColumn(5, l, QStringLiteral("carton No"));
    l = AppendAtColumn(18, l, QStringLiteral("Cheeses"));
    l = AppendAtColumn(28, l, QStringLiteral("Nett Wt."));
    l = AppendAtColumn(42, l, QStringLiteral("Sr."));
    l = AppendAtColumn(46, l, QStringLiteral("carton No"));
    l = AppendAtColumn(59, l, QStringLiteral("Cheeses"));
    l = AppendAtColumn(69, l, QStringLiteral("Nett Wt."));
    sheet.line(l);
    sheet.line(dashes(78));
    // Three, not two: the page limits of the layouts count with it.
    sheet.lineCount += 3;
}

// The join matches each packed box to its challan line by series, number and line key, so boxes
// with no matching line are left out. Rows come grouped by lot, denier and grade, then by box
// number.
QVector<BoxRow> challanBoxes(const QSqlDatabase& db, const QString& series, int number)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT a.boxno, a.sz, b.lot, b.den, a.grade, a.cops, a.ntwt, b.chkchl "
                                            "FROM TPacL a JOIN TChalM b ON a.chano = b.chano AND a.chkbx = b.chkchl "
                                            "AND a.chasr = b.sr WHERE a.chasr = ? AND a.chano = ? "
                                            "ORDER BY b.lot, b.den, b.grade, a.boxno"),
                             {series, number});
    QVector<BoxRow> out;
    while (q.next()) {
        BoxRow r;
        r.boxno = text(q.value(0));
        // The twist value is kept as the raw QVariant rather than converted here.
        r.twist = q.value(1);
        r.lot = text(q.value(2));
        r.denier = text(q.value(3));
        r.grade = text(q.value(4));
        r.spools = q.value(5).toDouble();
        r.net = q.value(6).toDouble();
        r.line = q.value(7).toInt();
        out << r;
    }
    return out;
}

namespace {

// Whole kilograms of a weight in grams, a half going to the even neighbour.
double wholeKilograms(qint64 grams)
{
    return Round(double(grams) / 1000);
}

} // namespace

// Checks each challan line's net weight against the sum of its boxes, both taken to whole
// kilograms, and returns the message at the first line that differs. A line with no boxes sums to
// NULL, which reads as 0 and is compared as 0 kg.
std::optional<QString> weightProblem(const QSqlDatabase& db, const QString& series, int number)
{
    // The boxes are added in whole grams: added as kilograms they carry the
    // binary noise of each box (five boxes of 118.500 kg come to
    // 118.50000000000001), which tips a sum of half a kilogram the wrong
    // way.
    const auto lines = data::rows(db,
                                  QStringLiteral("SELECT c.ntwt, (SELECT SUM(ROUND(p.ntwt * 1000)) FROM TPacL p "
                                                 "WHERE p.chasr = c.sr AND p.chano = c.chano AND p.chkbx = c.chkchl) "
                                                 "FROM TChalM c WHERE c.sr = ? AND c.chano = ? ORDER BY c.chkchl"),
                                  {series, number});
    for (const QVariantList& l : lines) {
        // The line weight goes through weightGrams while the box sum is already in grams and only
        // needs rounding to an integer.
        if (wholeKilograms(weightGrams(l.at(0).toDouble())) != wholeKilograms(qRound64(l.at(1).toDouble()))) {
            return weightMismatchMessage();
        }
    }
    return std::nullopt;
}

// Reads the party from the first challan line only. No challan row gives nullopt. The broker and
// the delivery ledger are looked up separately and stay empty when their codes match no ledger.
std::optional<ChallanParty> challanParty(const QSqlDatabase& db, const QString& series, int number)
{
    const auto r = data::rows(db,
                              QStringLiteral("SELECT l.Lednm, l.ProFile, l.GstTNo, c.chadt, c.tempno, l.Broker, c.delcd, "
                                             "c.chatp FROM TChalM c JOIN TMLedgr l ON l.ledcd = c.ledcd "
                                             "WHERE c.sr = ? AND c.chano = ? ORDER BY c.chkchl LIMIT 1"),
                              {series, number});
    if (r.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& f = r.first();
    ChallanParty p;
    p.name = text(f.at(0));
    p.profile = Profile(f.at(1));
    p.gstin = text(f.at(2));
    p.date = f.at(3);
    p.tempo = text(f.at(4));
    // The type comes from column 7, not 5: columns 5 and 6 are the broker and delivery codes used
    // below.
    p.chatp = text(f.at(7));
    if (const auto b = data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {f.at(5)})) {
        p.broker = text(*b);
    }
    const auto d = data::rows(db, QStringLiteral("SELECT Lednm, ProFile, GstTNo FROM TMLedgr WHERE ledcd = ?"),
                              {f.at(6)});
    if (!d.isEmpty()) {
        p.deliveryName = text(d.first().at(0));
        p.deliveryProfile = Profile(d.first().at(1));
        p.deliveryGstin = text(d.first().at(2));
    }
    return p;
}

// Closes the current page with a rule and its number, then ends it with a form feed. The next page
// opens with the new number and the challan number right-aligned to column 78. pageNo is advanced
// through the reference; sheet.lineCount is left unchanged.
void challanPageBreak(Sheet& sheet, int& pageNo, const QString& challanNumberText)
{
    sheet.line(dashes(78));
    sheet.line(PadRight(QStringLiteral("Page : ") + Str(pageNo), 78));
    ++pageNo;
    sheet.lineWithFormFeed();
    const QString head = QStringLiteral("Page : ") + Str(pageNo);
    sheet.line(head + padNumber(QStringLiteral("Challan No. : ") + challanNumberText, 78 - head.size()));
    sheet.line(dashes(78));
}

} // namespace mb::challan::layout
