/*
 * Builds the printer-ready text of the account books from the options the screen fills, and on
 * request writes it to a new report file. The local Books class holds the state one run shares:
 * the page writer, page and line counts, the column heading last printed (its width sets every
 * rule), and the running total of the closings. run() chooses which sections print: income and
 * expense alone, else a pick list, a summary, a group's ledgers or one named ledger, each through
 * heder() and a printer (ledger book, day-by-day books or outstanding slip). The Fields helper
 * keeps figures under their headings.
 */
#include "reports/books/BookReport.h"

#include "common/PageWriter.h"
#include "common/PrintedSum.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/Scratch.h"
#include "masters/accounts/Ledgers.h"
#include "reports/books/BalanceTable.h"
#include "reports/books/Balances.h"
#include "reports/books/BookLines.h"

#include <cmath>
#include <vector>

namespace mb::books {

namespace {

// An amount in its column of 15, printed whole.
QString amount(double v)
{
    // Format gives the text with two decimals, and WholePadLeft right-aligns it in 15 columns,
    // printing it in full even when it is longer.
    return WholePadLeft(Format(v, QStringLiteral("0.00")), 15);
}

// A line laid out field by field from where it stands, each field at the
// column its heading gives it. While every figure fits its width the fields
// follow one another exactly. A figure is printed whole (WholePadLeft) and
// one blank apart from what stands before it: one that outgrew its width
// pushes the line on, and the next figure comes back under its heading as
// far as its own padding allows (the blanks at the end of the line give
// way to it). A text is appended as it stands (a cut name, a separator, the
// side "Dr" glued to its amount).
class Fields {
public:
    // Starts at the line's current end, so the first field goes straight after what the line
    // already holds.
    explicit Fields(QString& line) : line_(line), column_(int(line.size())) {}
    // Going on from the nominal column where an earlier Fields ended.
    Fields(QString& line, int column) : line_(line), column_(column) {}
    // The nominal column, counted from the widths the fields were given rather than from the
    // text's real length. Another Fields can pick it up to keep later figures under their
    // headings.
    int column() const { return column_; }

    // Appends text at the nominal column. If the line is short of it, for example after a figure
    // trimmed its padding, blanks fill the gap first. For example, with line "ab" and column 5 the
    // line becomes "ab   " followed by t.
    Fields& text(const QString& t)
    {
        // Only pads. A line already past the column keeps its extra text, and t then follows it.
        if (line_.size() < column_) {
            line_.resize(column_, QLatin1Char(' '));
        }
        line_ += t;
        column_ += int(t.size());
        return *this;
    }
    // Right-aligns t in width columns at the nominal column. The column always advances by exactly
    // width, whatever length the figure printed at.
    Fields& figure(const QString& t, int width)
    {
        // An earlier overflow left the line past the column. Trailing blanks are dropped so the
        // padding of this figure can take them up before AppendApart places it.
        if (line_.size() > column_) {
            while (line_.endsWith(QLatin1Char(' '))) {
                line_.chop(1);
            }
        }
        AppendApart(line_, column_, WholePadLeft(t, width));
        column_ += width;
        return *this;
    }

private:
    // Refers to the caller's string, so a Fields must not outlive the line it builds.
    QString& line_;
    int column_;
};

// The side of a balance: "Dr" above zero, so that a zero reads "Cr".
QString side(const PrintedSum& balance)
{
    // units() is the balance in its printed smallest unit, so a balance that prints as 0.00 counts
    // as zero and reads "Cr".
    return balance.units() > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr");
}

// A balance as the books print it: its amount, then its side.
QString balanceText(const PrintedSum& balance)
{
    // The amount is printed without sign. The side carries the sign, as in "1500.00Dr".
    return amount(std::abs(balance.value())) + side(balance);
}

// The same as the next fields of a line.
void balanceFields(Fields& f, const PrintedSum& balance)
{
    // The same 15-wide amount and glued side as balanceText, placed as a figure so it stays under
    // the Closing heading even after an earlier field overflowed.
    f.figure(Format(std::abs(balance.value()), QStringLiteral("0.00")), 15).text(side(balance));
}

// One figure as a sum of its own, for a balance printed from a single
// figure.
PrintedSum figureOf(double v)
{
    // Starting from an empty sum and adding v makes the figure round and overflow exactly as a sum
    // that grew line by line would.
    PrintedSum s;
    s += v;
    return s;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Printer control texts, built once and wrapped around text to switch bold or condensed print on
// and off. They count as characters in the line length but are not columns on paper.
const QString BoldOn = controlText(PrtBoldOn);
const QString BoldOff = controlText(PrtBoldOff);
const QString CondOn = controlText(PrtCondensedOn);
const QString CondOff = controlText(PrtCondensedOff);


// The state the printouts of one SHOW share: page and line counts, the
// column heading last printed, the total of the closings.
class Books {
public:
    // The writer starts at zero. pageNo_ and lineCount_ start at 1, so the first heder() prints
    // the company block.
    Books(const QSqlDatabase& db, const BookOptions& o, const BookCompany& c) : db_(db), o_(o), c_(c), w_(0) {}

    // Fills the page writer and tells whether a printout was made. A refused outcome means the
    // bytes written so far are not used.
    Outcome run();
    // Lets the caller's pending events run (the screen's progress strip).
    std::function<void()> yield;
    // What the writer holds so far. buildBookReport reads it only after run() succeeded.
    QByteArray bytes() const { return w_.bytes(); }

private:
    // The accounts' texts as the heading shows them: the pick list empties
    // both name boxes.
    QString groupText() const { return !o_.pickList && o_.byGroup ? o_.group.trimmed() : QString(); }
    // Trimmed, and empty when the ledger box is not chosen or a pick list is used. Every "is a
    // ledger named" test in this file goes through it.
    QString ledgerText() const { return !o_.pickList && o_.byLedger ? o_.ledger.trimmed() : QString(); }
    // Both summary kinds read the temp.Balance table and share the summary headings in heder().
    bool summaryKind() const { return o_.kind == BookKind::Summary || o_.kind == BookKind::DetailSummary; }

    void line(const QString& text = {}) { w_.line(text); }
    // A dash rule as wide as the column heading last set. It changes whenever heder() or the
    // income report sets colHeading_.
    QString rule() const { return QString(colHeading_.size(), QLatin1Char('-')); }
    void pageEndLines(bool condensed);
    void companyLines();
    void heder(bool bank);
    QString verticalHeading(const QString& debit, const QString& credit) const;
    QString horizontalHalf(const QString& caption) const;

    void printLedger(qint64 ledcd, double opening, const QString& headingName, int route, std::vector<BookLine> rows);
    QString verticalLine(const QString& serial, const QString& date, const QString& account, const QString& type,
                         const QString& voucher, const QString& bill) const;
    // The same, appended to `t` (a long book reuses one line's room).
    // Returns the column the line has reached as its heading counts it.
    int appendVerticalLine(QString& t, const QString& serial, const QString& date, const QString& account,
                           const QString& type, const QString& voucher, const QString& bill) const;
    QString sideEntry(const QString& date, const QString& account, const QString& type, const QString& voucher,
                      const QString& bill, const QString& amountText) const;
    void ledgerPageBreak();
    // The lines of one ledger, or of several read at once, with their
    // dates as the book shows them.
    std::vector<BookLine> ledgerLines(qint64 ledcd);
    LedgerBooks ledgerBooks(const QVector<qint64>& ledgers);
    void showDates(std::vector<BookLine>& lines) const;
    // The lines of a ledger that `books` holds, taken out of it.
    static std::vector<BookLine> takeLines(LedgerBooks& books, qint64 ledcd);

    // A line's entry moves its ledger's running balance and the total of
    // the closings alike.
    void post(const BookEntry& e, PrintedSum& runBal)
    {
        e.move(runBal);
        e.move(totClosing_);
    }
    void summary();
    void totalClosingLine();
    void step();

    void printBooks(qint64 ledcd, double opening);
    void outstandingSlip(qint64 ledcd);
    Outcome incomeExpense();
    QString incomeExpenseHeading() const;
    // Starts at 1 and grows by one for each slip. A page ends after each second slip.
    int slipCount_ = 1;
    void booksTitle();
    void booksFooter();
    void booksDayHead(const QDate& day, const PrintedSum& opBal, bool first, PrintedSum& left, PrintedSum& right);

    // Kept by value as a handle to the caller's connection. The options are only referenced, so
    // they must outlive the run.
    QSqlDatabase db_;
    const BookOptions& o_;
    BookCompany c_;
    PageWriter w_;
    // Counts the lines printed on the current page by this class's own tally, separate from the
    // writer's linesOnPage(). Each printer resets it after a page break.
    int pageNo_ = 1;
    int lineCount_ = 1;
    // Cleared by the first heder() when ledgers do not run on continuously. Every later ledger
    // then starts on a new sheet with the company block.
    bool firstLedger_ = true;
    bool ledgerHeadingPrinted_ = false; // the tag of SHOW: a group or picked ledger's heading is out
    QString colHeading_;
    PrintedSum totClosing_;
};

// How printLedger was reached. Single gets its heading from the caller's heder(). Picked and Group
// print their own heading and "Ledger Name" line, and only Group counts that line.
enum Route { Single = 0, Picked = 1, Group = 2 };

// Ends the page with a rule and its number, condensed when the book is horizontal. The caller must
// reset lineCount_ afterwards.
void Books::pageEndLines(bool condensed)
{
    if (condensed) {
        line(CondOn + rule());
        line(QStringLiteral(" Page No : ") + Str(pageNo_) + CondOff);
    } else {
        line(rule());
        line(QStringLiteral(" Page No : ") + Str(pageNo_));
    }
    w_.newPage();
    // The next page's number. heder() only prints the company block while this is 1.
    ++pageNo_;
}

// Prints four lines, or five when a report title line follows: the bold company name, two address
// lines (the second carrying the period on the right within 36 columns), and "Account Ledger" for
// the detail kind or a blank line otherwise.
void Books::companyLines()
{
    line(BoldOn + c_.name + BoldOff);
    line(c_.address1);
    line(PadRight(c_.address2, 40) +
         PadLeft(QStringLiteral("From Date :") + FormatDate(o_.from, QStringLiteral("d-mmm-yy")) + QStringLiteral(" To ") +
                     FormatDate(o_.to, QStringLiteral("d-mmm-yy")),
                 36));
    line(o_.kind == BookKind::Detail ? PadLeft(QStringLiteral("Account Ledger"), 36) : QString());
    // With all movements ticked, only kinds other than Detail get a title line. The class name
    // appears in it only when no group is typed. With some movements unticked, the title always
    // lists the ticked ones.
    if (o_.allMovements()) {
        if (o_.kind != BookKind::Detail) {
            line(o_.reportTitle + QStringLiteral(" Report ") + BoldOn +
                 (groupText().isEmpty() ? className(o_.accountClass) : QString()) + BoldOff);
        }
    } else {
        QString t = o_.reportTitle + QStringLiteral(" Report of only ");
        if (o_.purchases) t += QStringLiteral(" Pur, ");
        if (o_.sales) t += QStringLiteral(" Sale,");
        if (o_.receipts) t += QStringLiteral(" Rec, ");
        if (o_.payments) t += QStringLiteral(" Pay, ");
        line(t);
    }
}

// The vertical column heading. Its fields have the widths appendVerticalLine and the amounts use,
// so figures line up beneath it. Without the optional columns it is 76 wide:
// 1+8+1+20+1+1+1+10+1+15+1+15+1, with the closing caption added only when its column is on.
QString Books::verticalHeading(const QString& debit, const QString& credit) const
{
    return (o_.serialColumn ? PadLeft(QStringLiteral("Sr"), 3) : QString()) + QStringLiteral(" ") +
           PadRight(QStringLiteral("Date"), 8) + QStringLiteral(" ") + PadRight(QStringLiteral("Party Name"), 20) +
           QStringLiteral(" ") + (o_.typeColumn ? PadLeft(QStringLiteral("Typ"), 3) : QString()) + QStringLiteral(" ") +
           (o_.voucherColumn ? PadLeft(QStringLiteral("VouNo"), 5) : QString()) + QStringLiteral(" ") +
           PadLeft(QStringLiteral("Bill/Cheq."), 10) + QStringLiteral(" ") + PadLeft(debit, 15) + QStringLiteral(" ") +
           PadLeft(credit, 15) + QStringLiteral(" ") + (o_.closingColumn ? QStringLiteral("         Closing") : QString());
}

// One side of the horizontal heading, laid out by sideEntry with captions in place of values so
// each side's heading and rows share their widths.
QString Books::horizontalHalf(const QString& caption) const
{
    return sideEntry(QStringLiteral("Date"), QStringLiteral("Party Name"), QStringLiteral("Typ"), QStringLiteral("VouNo"),
                     QStringLiteral("Bill/Cheq."), caption);
}

// One side of a horizontal line. Without Typ and VouNo it is 58 columns: 8+1+20+1+1+1+10+1+15, the
// same sum printLedger uses for `half`. The voucher and amount are figures, so a long one shifts
// the line instead of being cut.
QString Books::sideEntry(const QString& date, const QString& account, const QString& type, const QString& voucher,
                         const QString& bill, const QString& amountText) const
{
    QString t;
    Fields f(t);
    f.text(PadRight(date, 8)).text(QStringLiteral(" ")).text(PadRight(account, 20)).text(QStringLiteral(" "));
    if (o_.typeColumn) {
        f.text(PadLeft(type, 3));
    }
    f.text(QStringLiteral(" "));
    if (o_.voucherColumn) {
        f.figure(voucher, 5);
    }
    f.text(QStringLiteral(" ")).text(PadLeft(bill, 10)).text(QStringLiteral(" ")).figure(amountText, 15);
    return t;
}

// Prints or prepares the column heading for the next ledger. In order it handles: a new sheet per
// ledger when not continuous, a page end once the count passes 56, the company block and group
// name on the first page before any ledger heading, and then the summary, vertical or horizontal
// heading. For the Books kind it only sets colHeading_; booksDayHead prints it each day.
void Books::heder(bool bank)
{
    const QString debit = bank ? QStringLiteral("Deposit") : QStringLiteral("Debit");
    const QString credit = bank ? QStringLiteral("Withdrawal") : QStringLiteral("Credit");
    if (o_.kind != BookKind::Books) {
        // Only for kinds other than Books. The first ledger never gets a page break here.
        if (!o_.continuous) {
            if (firstLedger_) {
                firstLedger_ = false;
            } else {
                // A line holding only a form feed starts the ledger on a
                // new sheet; a page the ledger writer has just ended is not
                // ended again.
                if (w_.linesOnPage() > 0) {
                    line(formFeedLine());
                    w_.newPage();
                }
                // The count restarts with the company block's lines included.
                lineCount_ = 4;
                companyLines();
            }
        }
        // Ends a page when more than 56 lines have been counted, so a heading is not left at a
        // page foot. The new page counts 2.
        if (lineCount_ > 56) {
            pageEndLines(o_.horizontal);
            lineCount_ = 2;
        }
        // Printed only while no group or picked ledger heading has been printed and the page is
        // still the first, so a second ledger on page one does not repeat it.
        if (!ledgerHeadingPrinted_ && pageNo_ == 1) {
            line(blanks(50));
            companyLines();
            lineCount_ += 5;
        }
        if (!ledgerHeadingPrinted_ && !groupText().isEmpty() && pageNo_ == 1) {
            line(BoldOn + QStringLiteral("Group Name : ") + groupText() + BoldOff);
            lineCount_ += 1;
        }
        // Summary headings end the work here. The rule uses the elite pitch, and DetailSummary
        // adds a banner line above its six movement columns.
        if (summaryKind()) {
            if (o_.kind == BookKind::DetailSummary) {
                colHeading_ = QStringLiteral("                                                       Sale        Pur.Ret        Payment       Purchase       Ret.Sale        Reciept                ");
            } else if (o_.mobile) {
                colHeading_ = QStringLiteral("  #  Ledger Name           MobileNo               Opening          Debit         Credit     Closing Bal");
            } else {
                colHeading_ = QStringLiteral("  #  Ledger Name                     Opening          Debit         Credit     Closing Bal");
            }
            line(controlText(PrtElite) + rule());
            if (o_.kind == BookKind::DetailSummary) {
                line(QStringLiteral("  #  Ledger Name                     Opening            <----------  Debit  ----------->         <----------   credit   ----------->      Closing Bal "));
                lineCount_ += 1;
            }
            line(colHeading_);
            line(rule());
            lineCount_ += 2;
            return;
        }
        // The vertical heading ends here. The named ledger's line follows only when a single
        // ledger is typed.
        if (!o_.horizontal) {
            colHeading_ = verticalHeading(debit, credit);
            line(rule());
            line(colHeading_);
            line(rule());
            lineCount_ += 3;
            if (!ledgerText().isEmpty()) {
                line(BoldOn + QStringLiteral("Ledger Name : ") + ledgerText() + BoldOff);
                lineCount_ += 1;
            }
            return;
        }
    }
    // Horizontal and Books kinds: debit half, bar, credit half. The Books kind uses half this
    // width (h) to split each line into its left and right halves.
    colHeading_ = horizontalHalf(debit) + QStringLiteral("|") + horizontalHalf(credit);
    // The day book swaps the sides, with credit on the left and debit on the right, and uses an
    // 18-wide name with an Amount caption.
    if (o_.dayBook) {
        const auto dayHalf = [&](const QString& side, bool left) {
            return (left ? PadLeft(side, 6) : PadRight(side, 6)) + QStringLiteral("   ") + PadRight(QStringLiteral("Party Name"), 18) +
                   QStringLiteral(" ") + (o_.typeColumn ? PadLeft(QStringLiteral("Typ"), 3) : QString()) + QStringLiteral(" ") +
                   (o_.voucherColumn ? PadLeft(QStringLiteral("VouNo"), 5) : QString()) + QStringLiteral(" ") +
                   PadLeft(QStringLiteral("Bill/Cheq."), 10) + QStringLiteral(" ") + PadLeft(QStringLiteral("Amount"), 15);
        };
        colHeading_ = QStringLiteral("  ") + dayHalf(QStringLiteral("Credit"), true) + QStringLiteral("|  ") +
                      dayHalf(QStringLiteral("Debit"), false);
    }
    // Books prints this heading itself, after each day's date.
    if (o_.kind == BookKind::Books) {
        return;
    }
    line(CondOn + rule());
    line(colHeading_);
    line(rule() + CondOff);
    lineCount_ += 3;
    if (!ledgerText().isEmpty()) {
        line(BoldOn + QStringLiteral("Ledger Name : ") + ledgerText() + BoldOff);
        lineCount_ += 1;
    }
}

// The vertical fields before the amounts, appended to t. The returned column is where the Debit
// heading starts, even when a voucher or serial figure overflowed and the text ran longer.
int Books::appendVerticalLine(QString& t, const QString& serial, const QString& date, const QString& account,
                              const QString& type, const QString& voucher, const QString& bill) const
{
    Fields f(t);
    if (o_.serialColumn) {
        f.figure(serial, 3);
    }
    f.text(QStringLiteral(" ")).text(date).text(QStringLiteral(" ")).text(PadRight(account, 20)).text(QStringLiteral(" "));
    if (o_.typeColumn) {
        f.text(PadLeft(type, 3));
    }
    f.text(QStringLiteral(" "));
    if (o_.voucherColumn) {
        f.figure(voucher, 5);
    }
    f.text(QStringLiteral(" ")).text(PadLeft(bill, 10)).text(QStringLiteral(" "));
    return f.column();
}

QString Books::verticalLine(const QString& serial, const QString& date, const QString& account, const QString& type,
                            const QString& voucher, const QString& bill) const
{
    QString t;
    appendVerticalLine(t, serial, date, account, type, voucher, bill);
    return t;
}

// One ledger's lines, read directly from the documents, with dates converted for display.
std::vector<BookLine> Books::ledgerLines(qint64 ledcd)
{
    std::vector<BookLine> lines = ledgerBookLines(db_, ledcd, o_, LineSource::Documents);
    showDates(lines);
    return lines;
}

// Reads several ledgers in one pass and converts every ledger's dates, so the picked and group
// loops avoid one read per ledger.
LedgerBooks Books::ledgerBooks(const QVector<qint64>& ledgers)
{
    LedgerBooks books = readLedgerBooks(db_, ledgers, o_);
    for (auto& [ledcd, lines] : books.lines) {
        showDates(lines);
    }
    return books;
}

// Moves a ledger's lines out of the shared read so memory is freed ledger by ledger. A ledger with
// no lines gets an empty vector and prints only its opening and totals.
std::vector<BookLine> Books::takeLines(LedgerBooks& books, qint64 ledcd)
{
    const auto found = books.lines.find(ledcd);
    if (found == books.lines.end()) {
        return {};
    }
    std::vector<BookLine> lines = std::move(found->second);
    books.lines.erase(found);
    return lines;
}

// Rewrites each line's ISO date in place. Lines come day by day, so one FormatDate per run of
// equal dates serves every line of that day.
void Books::showDates(std::vector<BookLine>& lines) const
{
    // The date as the book shows it, made once for each day.
    QString iso;
    QString shown;
    for (BookLine& x : lines) {
        // Sum Party keeps only the first eight characters of the date text as it stands.
        if (o_.sumParty) {
            x.date = x.date.left(8);
        } else {
            // shown is null before the first line, which forces the first conversion even if the
            // first date text equals the still-empty `iso`.
            if (shown.isNull() || x.date != iso) {
                iso = x.date;
                shown = FormatDate(data::dateFromIso(iso), QStringLiteral("dd-mm-yy"));
            }
            x.date = shown;
        }
    }
}

// A page break inside a ledger. The count restarts at 1. heder() then skips the company block
// because the page is no longer the first, and repeats the column heading.
void Books::ledgerPageBreak()
{
    pageEndLines(o_.horizontal);
    lineCount_ = 1;
    heder(false);
}

// Prints one ledger: the opening line, one line per row (vertical, or side by side when
// horizontal), then the totals and closing. Its running balance feeds totClosing_ through post().
void Books::printLedger(qint64 ledcd, double opening, const QString& headingName, int route, std::vector<BookLine> rows)
{
    // Lets the screen's progress run before each ledger.
    step();
    // A line of a book is about a hundred characters.
    w_.reserve(100 * qsizetype(rows.size()));
    // The running balance and the totals, each line as it prints.
    const PrintedSum openingSum = figureOf(opening);
    PrintedSum runBal = openingSum;
    PrintedSum totCr;
    PrintedSum totDr;
    // The opening starts on the credit total, as a magnitude. It moves to the debit total below
    // when it is a debit, so the totals line includes it on its side.
    totCr += std::abs(opening);
    // Trn Only skips a ledger with no lines and an opening that prints as zero. Nothing is printed
    // and nothing is added to the total closing.
    if (o_.trnOnly && rows.empty() && runBal.units() == 0) {
        return;
    }
    // Not Zero works out the closing in advance and skips ledgers whose closing prints as zero,
    // for example opening 100 Dr, one credit of 100.
    if (o_.notZero) {
        PrintedSum end = runBal;
        for (const BookLine& x : rows) {
            entryOf(x.dr, x.cr).move(end);
        }
        if (end.units() == 0) {
            return;
        }
    }
    // Group and picked ledgers print their own heading and bold name. Only the group route counts
    // that extra line.
    if (route != Single) {
        heder(false);
        ledgerHeadingPrinted_ = true;
        line(BoldOn + QStringLiteral(" Ledger Name : ") + headingName + BoldOff);
        if (route == Group) {
            lineCount_ += 1;
        }
    }
    // The opening joins the total of closings here. Each row's movement follows through post().
    totClosing_ += openingSum;
    bool openingOnDebit = false;
    // A debit opening becomes the whole debit total and leaves the credit total empty. A zero or
    // credit opening stays on the credit side.
    if (openingSum.units() > 0) {
        openingOnDebit = true;
        totDr = openingSum;
        totCr.clear();
    }
    // A reconciliation captions the first line as its closing balance and ends with the bank
    // statement's balance.
    const bool recon = o_.kind == BookKind::BankReconciliation;
    const QString caption = recon ? QStringLiteral("Closing Balnce") : QStringLiteral("Oppening Balnce");
    // The width of one sideEntry, so a credit opening can start exactly past the debit half and
    // its bar.
    const int half = 8 + 1 + 20 + 1 + (o_.typeColumn ? 3 : 0) + 1 + (o_.voucherColumn ? 5 : 0) + 1 + 10 + 1 + 15;
    if (!o_.horizontal) {
        const QString head = verticalLine({}, blanks(8), caption, {}, {}, {});
        // A debit opening sits under Debit. Otherwise 15 blanks and a separator move it under
        // Credit.
        line(openingOnDebit ? head + amount(std::abs(opening)) : head + blanks(15) + QStringLiteral(" ") + amount(std::abs(opening)));
    } else if (openingSum.units() >= 0) {
        line(CondOn + sideEntry({}, caption, {}, {}, {}, Format(std::abs(opening), QStringLiteral("0.00"))) +
             QStringLiteral("|") + CondOff);
    } else {
        line(CondOn + blanks(half) + QStringLiteral("|") +
             sideEntry({}, caption, {}, {}, {}, Format(std::abs(opening), QStringLiteral("0.00"))) + CondOff);
    }
    lineCount_ += 1;

    // The horizontal layout's two sides, filled first and printed side by side.
    const qsizetype sideRows = o_.horizontal ? 2 * qsizetype(rows.size()) + 2 : 0;
    QStringList debitSlots(sideRows);
    QStringList creditSlots(sideRows);
    int nextDebit = 0;
    int nextCredit = 0;
    int serial = 1;
    const QString noAmount = blanks(15);
    QString t;
    QString shownDate;
    QString paddedDate;
    for (const BookLine& x : rows) {
        const BookEntry e = entryOf(x.dr, x.cr);
        post(e, runBal);
        totCr += e.cr;
        totDr += e.dr;
        const bool debitSide = e.debit();
        const bool both = e.both();
        const QString amt = Format(e.shown().value(), QStringLiteral("0.00"));
        const QString otherAmt = both ? Format((debitSide ? e.cr : e.dr).value(), QStringLiteral("0.00")) : QString();
        const QString& drAmt = debitSide ? amt : otherAmt;
        const QString& crAmt = debitSide ? otherAmt : amt;
        const bool narrated = o_.description && !x.narration.trimmed().isEmpty();
        if (!o_.horizontal) {
            if (paddedDate.isNull() || x.date != shownDate) {
                shownDate = x.date;
                paddedDate = PadRight(x.date, 8);
            }
            // For ledger code 0, dates print bold while the running balance is zero or credit.
            const QString date = ledcd == 0 && runBal.units() <= 0 ? BoldOn + paddedDate + BoldOff : paddedDate;
            // Reuses the same buffer for every row. Fields then continues at the nominal column
            // appendVerticalLine returned, so the amounts land under their headings.
            t.resize(0);
            Fields f(t, appendVerticalLine(t, o_.serialColumn ? QString::number(serial) : QString(), date, x.account,
                                           x.type, x.voucher, x.billCheque));
            // A row with both debit and credit prints both amounts. Otherwise the blank amount
            // column is filled with 15 spaces.
            if (both) {
                f.figure(drAmt, 15).text(QStringLiteral(" ")).figure(crAmt, 15);
            } else if (debitSide) {
                f.figure(amt, 15).text(QStringLiteral(" ")).text(noAmount);
            } else {
                f.text(noAmount).text(QStringLiteral(" ")).figure(amt, 15);
            }
            f.text(QStringLiteral(" "));
            if (o_.closingColumn) {
                balanceFields(f, runBal);
            }
            line(t);
            lineCount_ += 1;
            // The narration goes on a condensed line of its own, indented 10 blanks, and is
            // counted.
            if (narrated) {
                line(blanks(10) + CondOn + x.narration + CondOff);
                lineCount_ += 1;
            }
        } else {
            // A line with both amounts stands on both sides.
            if (debitSide || both) {
                debitSlots[nextDebit++] = sideEntry(x.date, x.account, x.type, x.voucher, x.billCheque, drAmt) + QStringLiteral("|");
            }
            if (!debitSide || both) {
                creditSlots[nextCredit++] = sideEntry(x.date, x.account, x.type, x.voucher, x.billCheque, crAmt);
            }
            // The narration takes the slot after the entry on the entry's side. Both sides step
            // past that slot.
            if (narrated) {
                if (debitSide) {
                    debitSlots[nextDebit] = x.narration;
                } else {
                    creditSlots[nextCredit] = x.narration;
                }
                ++nextDebit;
                ++nextCredit;
            }
        }
        ++serial;
        // Breaks the page once 60 lines are counted. In the horizontal layout the count does not
        // grow inside this loop, so only the side-by-side printing below can break.
        if (lineCount_ >= 60) {
            ledgerPageBreak();
        }
    }
    if (o_.horizontal) {
        // Prints the slots as pairs, skipping pairs with nothing on either side. An empty debit
        // slot is replaced by blanks the width of half the heading plus the bar, so the credit
        // entry stays on its side.
        for (int i = 0; i < creditSlots.size(); ++i) {
            const QString& d = debitSlots.at(i);
            const QString& c = creditSlots.at(i);
            if (!(d + c).trimmed().isEmpty()) {
                line(CondOn + d + (d.isEmpty() ? blanks(colHeading_.size() / 2) + QStringLiteral("|") : QString()) + c + CondOff);
                lineCount_ += 1;
            }
            if (lineCount_ >= 60) {
                ledgerPageBreak();
            }
        }
    }

    // The statement's balance is credits less debits, opening included. It prints as an amount
    // beside the running balance's side.
    PrintedSum bankBalance = totCr;
    bankBalance -= totDr;
    const QString closingLine =
        recon ? QStringLiteral(" Closing Balance as per Bank Satatement ") + BoldOn +
                    amount(std::abs(bankBalance.value())) + side(runBal) + BoldOff
              : QStringLiteral(" Closing Balance : ") + BoldOn + balanceText(runBal) + BoldOff;
    if (!o_.horizontal) {
        line(rule());
        QString totals;
        // Continues from a blank prefix's nominal column so the totals stand under Debit and
        // Credit.
        Fields f(totals, appendVerticalLine(totals, {}, blanks(8), {}, {}, {}, {}));
        f.figure(Format(totDr.value(), QStringLiteral("0.00")), 15)
            .text(QStringLiteral(" "))
            .figure(Format(totCr.value(), QStringLiteral("0.00")), 15)
            .text(QStringLiteral(" "));
        if (o_.closingColumn) {
            balanceFields(f, runBal);
        }
        line(BoldOn + totals + BoldOff);
        // Counts the rule and the totals line.
        lineCount_ += 2;
        // With the closing column on, the totals line already shows the closing, so the separate
        // closing line is left out.
        if (!o_.closingColumn) {
            line(closingLine);
            lineCount_ += 1;
        }
        line(rule());
    } else {
        line(CondOn + rule());
        line(sideEntry({}, {}, {}, {}, {}, Format(totDr.value(), QStringLiteral("0.00"))) + QStringLiteral("|") +
             sideEntry({}, {}, {}, {}, {}, Format(std::abs(totCr.value()), QStringLiteral("0.00"))));
        lineCount_ += 2;
        if (!o_.closingColumn) {
            line(closingLine);
            lineCount_ += 1;
        }
        line(rule() + CondOff);
    }
    // Counts the closing rule.
    lineCount_ += 1;
}

// Prints the balance table built by buildBalance, one row per ledger under its group, with
// opening, movements and closing. It replaces totClosing_ with the sum of the closings it prints.
void Books::summary()
{
    QString order;
    // Only Party and Amount change the order within a group. Group first and then name and code
    // always hold, so equal sorts still print in a fixed order.
    if (o_.order == BookOrder::Party) {
        order = o_.descending ? QStringLiteral(", Lednm DESC") : QStringLiteral(", Lednm");
    } else if (o_.order == BookOrder::Amount) {
        order = o_.descending ? QStringLiteral(", LastBal DESC") : QStringLiteral(", LastBal");
    }
    const auto rows = data::rows(db_, QStringLiteral("SELECT \"GRoup\", Lednm, Balop, Sale, pay, PurRet, pur, rec, SaleRet, "
                                                     "LastBal, A6 FROM temp.Balance ORDER BY \"GRoup\"%1, Lednm, ledcd")
                                          .arg(order));
    // An empty table prints nothing and leaves totClosing_ as it was.
    if (rows.isEmpty()) {
        return;
    }
    // Closings added earlier in the run are dropped, so the total closing line covers this table
    // alone.
    totClosing_.clear();
    const bool detail = o_.kind == BookKind::DetailSummary;
    PrintedSum tSale, tPurRet, tPay, tPur, tSaleRet, tRec, tLast;
    int serial = 1;
    QString previous;
    bool first = true;
    for (const QVariantList& r : rows) {
        const QString group = r.at(0).toString();
        const double balop = r.at(2).toDouble();
        // Each column a sum as it prints: one past what it can count is
        // "Overflow", as the closing beside it.
        const PrintedSum sale = figureOf(r.at(3).toDouble()), pay = figureOf(r.at(4).toDouble()),
                         purRet = figureOf(r.at(5).toDouble());
        const PrintedSum pur = figureOf(r.at(6).toDouble()), rec = figureOf(r.at(7).toDouble()),
                         saleRet = figureOf(r.at(8).toDouble());
        const PrintedSum last = figureOf(r.at(9).toDouble());
        // The bold group name is printed before the first row and whenever the group changes. Rows
        // must come group by group, as the ORDER BY ensures.
        if (first || group != previous) {
            line(BoldOn + group + BoldOff);
            lineCount_ += 1;
        }
        first = false;
        // Not Zero hides ledgers whose closing prints as zero. They take no serial number, though
        // a new group's name has already printed.
        if (!(o_.notZero && last.units() == 0)) {
            QString t;
            Fields f(t);
            f.figure(QString::number(serial), 3).text(QStringLiteral(" ")).text(PadRight(r.at(1).toString(), 23));
            const auto money = [&](const PrintedSum& v) { f.figure(Format(v.value(), QStringLiteral("0.00")), 15); };
            if (detail) {
                balanceFields(f, figureOf(balop));
                // The six movements follow the heading's order: Sale, Pur.Ret, Payment, Purchase,
                // Ret.Sale, Reciept.
                for (const PrintedSum* v : {&sale, &purRet, &pay, &pur, &saleRet, &rec}) {
                    money(*v);
                }
            } else {
                if (o_.mobile) {
                    f.text(PadRight(r.at(10).toString(), 12));
                }
                balanceFields(f, figureOf(balop));
                // The plain summary folds the movements into two columns. Debit is sale + payment
                // + purchase return. Credit is receipt + purchase + sale return.
                PrintedSum debits = sale;
                debits += pay;
                debits += purRet;
                PrintedSum credits = rec;
                credits += pur;
                credits += saleRet;
                money(debits);
                money(credits);
            }
            balanceFields(f, last);
            line(t);
            totClosing_ += last;
            if (detail) {
                tSale += sale;
                tPur += pur;
                tPay += pay;
                tRec += rec;
                tSaleRet += saleRet;
                tPurRet += purRet;
                tLast += last;
            }
            lineCount_ += 1;
            ++serial;
        }
        // A page end of its own, always uncondensed. heder() then repeats the summary headings,
        // and the group name is not repeated until it changes.
        if (lineCount_ >= 60) {
            line(rule());
            line(QStringLiteral(" Page No : ") + Str(pageNo_));
            w_.newPage();
            ++pageNo_;
            lineCount_ = 1;
            heder(false);
        }
        previous = group;
    }
    if (detail) {
        line(rule());
        lineCount_ += 1;
        QString t;
        Fields f(t);
        // Blanks in place of the serial, name and the 17 columns of the opening with its side, so
        // the six totals and the closing line up under their columns.
        f.text(blanks(4)).text(PadRight(QStringLiteral("Total"), 23)).text(blanks(17));
        for (const double v : {tSale.value(), tPurRet.value(), tPay.value(), tPur.value(), tSaleRet.value(), tRec.value(),
                               std::abs(tLast.value())}) {
            f.figure(Format(v, QStringLiteral("0.00")), 15);
        }
        line(t);
        lineCount_ += 1;
    }
    line(rule());
}

// The title of each Books page: a blank line, the company name in double width, the period and the
// book's caption. Callers set lineCount_ to 6 before it.
void Books::booksTitle()
{
    line(blanks(50));
    line(controlText(PrtDoubleOn) + c_.name + controlText(PrtDoubleOff));
    line(QStringLiteral("Date ") + FormatDate(o_.from, QStringLiteral("dd-mm-yy")) + QStringLiteral(" To ") +
         FormatDate(o_.to, QStringLiteral("dd-mm-yy")));
    line(QStringLiteral("ROJMEL"));
}

// Ends the page once 55 lines are counted, then starts the next with the title and a condensed
// rule two shorter than the heading.
void Books::booksFooter()
{
    if (lineCount_ < 55) {
        return;
    }
    pageEndLines(true);
    lineCount_ = 6;
    booksTitle();
    line(CondOn + QString(colHeading_.size() - 2, QLatin1Char('-')) + CondOff);
}

// Starts one day's book: the bold date, the heading between rules, and the opening line. It resets
// the day's two totals and seeds them with the opening, so each day's totals balance against its
// closing.
void Books::booksDayHead(const QDate& day, const PrintedSum& opBal, bool first, PrintedSum& left, PrintedSum& right)
{
    const int h = colHeading_.size() / 2;
    const QString bookRule = CondOn + QString(colHeading_.size() - 2, QLatin1Char('-')) + CondOff;
    line(BoldOn + FormatDate(day, QStringLiteral("dd/mm/yyyy")) + BoldOff);
    line(bookRule);
    line(CondOn + colHeading_ + CondOff);
    line(bookRule);
    const QString text = (first ? QStringLiteral(" Opening Balance ") : QStringLiteral("Oppening Balance ")) +
                         Format(std::abs(opBal.value()), QStringLiteral("0.00"));
    left.clear();
    right.clear();
    // An opening that prints zero or debit sits on the left, right-aligned against the bar. A
    // credit opening is pushed across to the right half and added to the right total as a positive
    // amount.
    if (opBal.units() >= 0) {
        line(CondOn + WholePadLeft(text, h - 1) + QStringLiteral("|") + CondOff);
        left += opBal;
    } else {
        line(CondOn + WholePadLeft(text, 2 * h) + CondOff);
        right -= opBal;
    }
}

// Prints the Books kind for one ledger, day by day, from the rows in temp.OneAcc: each day's
// receipts and payments side by side, the day's totals, its closing and the grand total. Each
// day's closing becomes the next day's opening.
void Books::printBooks(qint64 ledcd, double opening)
{
    step();
    // Counts the title's lines.
    lineCount_ = 6;
    booksTitle();
    const QVariantList l{ledcd};
    // Vouchers without a kind of their own and contra legs take the kind
    // seen from this ledger, spelt as this book prints it.
    data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET TTT = 'PaY' WHERE ledcd = ? AND TTT IS NULL AND Typ = 'REC' AND Con IS NULL"), l);
    data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET TTT = 'ReC' WHERE ledcd = ? AND TTT IS NULL AND Typ = 'PAY' AND Con IS NULL"), l);
    // Contra legs are overwritten by amount direction whatever kind they had: credit below debit
    // reads Rec, above reads Pay.
    data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET TTT = 'Rec' WHERE ledcd = ? AND Con > 0 AND Cr < Dr"), l);
    data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET TTT = 'Pay' WHERE ledcd = ? AND Con > 0 AND Cr > Dr"), l);
    // The day book renames sale and purchase legs and drops the cash rows matched below before the
    // rows are read.
    if (o_.dayBook) {
        data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET Lednm = 'Sale  A/c   ' WHERE ledcd = ? AND Typ = 'Sal' AND Dr > Cr"), l);
        data::exec(db_, QStringLiteral("UPDATE temp.OneAcc SET Lednm = 'Purchase A/c' WHERE ledcd = ? AND Typ = 'Pur' AND Cr > Dr"), l);
        data::exec(db_, QStringLiteral("DELETE FROM temp.OneAcc WHERE ledcd = ? AND Lednm = 'Cash A/c' AND ((bilChq = 'Cash' AND "
                                       "((Typ = 'REC' AND Cr > Dr) OR (Typ = 'PAY' AND Cr < Dr))) OR (Con > 0 AND Typ = 'REC'))"),
                   l);
    }
    // Rows come by date, so each day's rows are contiguous, as the day-change test needs.
    const auto rows = data::rows(db_, QStringLiteral("SELECT DT, Lednm, TTT, vov, bilChq, Dr, Cr, Rmk FROM temp.OneAcc "
                                                     "WHERE ledcd = ? ORDER BY DT, bilChq, seq"),
                                 l);
    // A ledger with no rows still adds its opening to the total closing. Only the title is
    // printed.
    if (rows.isEmpty()) {
        totClosing_ += opening;
        return;
    }
    PrintedSum runBal = figureOf(opening);
    if (o_.notZero) {
        PrintedSum end = runBal;
        for (const QVariantList& r : rows) {
            entryOf(r.at(5).toDouble(), r.at(6).toDouble()).move(end);
        }
        if (end.units() == 0) {
            return;
        }
    }
    totClosing_ += runBal;
    lineCount_ += 1;
    // Half the heading width. Every entry, total and closing is aligned on this split.
    const int h = colHeading_.size() / 2;
    PrintedSum opBal = runBal;
    PrintedSum leftTotal;
    PrintedSum rightTotal;
    QDate day = data::dateFromIso(rows.first().at(0));
    booksDayHead(day, opBal, true, leftTotal, rightTotal);
    // Counts the title and the first day's head.
    lineCount_ = 9;
    QStringList leftSlots(2 * rows.size() + 2);
    QStringList rightSlots(2 * rows.size() + 2);
    int nextLeft = 0;
    int nextRight = 0;

    // Prints the collected pairs of the current day, its totals, the closing on the side that
    // balances it, and the grand total. It then carries the running balance into opBal for the
    // next day.
    const auto closeDay = [&] {
        // Goes up to the larger of the two next indexes, including it, so a narration slot written
        // past the last entry still prints.
        for (int i = 0; i <= std::max(nextLeft, nextRight) && i < leftSlots.size(); ++i) {
            QString& a = leftSlots[i];
            QString& b = rightSlots[i];
            if (a.isEmpty() && b.isEmpty()) {
                continue;
            }
            // Entry pairs are placed as figures in two fields of width h. An empty left becomes a
            // bar right-aligned at h, so right-side entries keep their column. A pair holding a
            // narration, marked with '^', is padded as plain text instead.
            if (!a.trimmed().startsWith(QLatin1Char('^')) && !b.trimmed().startsWith(QLatin1Char('^'))) {
                QString t = CondOn;
                Fields(t).figure(a.trimmed().isEmpty() ? QStringLiteral("|") : a, h).figure(b, h);
                line(t + CondOff);
            } else {
                line(CondOn + PadRight(a, h) + PadRight(b, h) + CondOff);
            }
            // Clearing the printed slots lets the next day reuse the same lists from index 0.
            a.clear();
            b.clear();
            lineCount_ += 1;
            booksFooter();
        }
        line(CondOn + PadLeft(QString(24, QLatin1Char('-')) + QStringLiteral("|"), h) + PadLeft(QString(25, QLatin1Char('-')), h) + CondOff);
        line(CondOn + WholePadLeft(Format(leftTotal.value(), QStringLiteral("0.00")), h - 1) + QStringLiteral("|") +
             WholePadLeft(Format(rightTotal.value(), QStringLiteral("0.00")), h) + CondOff);
        lineCount_ += 2;
        nextLeft = 0;
        nextRight = 0;
        const QString closing = QStringLiteral(" Closing Balance ") + Format(std::abs(runBal.value()), QStringLiteral("0.00"));
        // The closing goes on the side opposite its sign to balance the day. A zero or debit
        // closing prints on the right, a credit closing on the left.
        if (runBal.units() >= 0) {
            line(CondOn + PadLeft(QStringLiteral("|"), h) + WholePadLeft(closing, h) + CondOff);
        } else {
            line(CondOn + WholePadLeft(closing, h - 1) + QStringLiteral("|") + CondOff);
        }
        lineCount_ += 1;
        line(CondOn + PadLeft(QString(25, QLatin1Char('-')), h - 1) + QStringLiteral("|") + PadLeft(QString(25, QLatin1Char('-')), h) + CondOff);
        lineCount_ += 1;
        booksFooter();
        // The larger total by printed units is shown on both sides, as the day's grand total.
        const QString grand =
            Format((rightTotal.units() >= leftTotal.units() ? rightTotal : leftTotal).value(), QStringLiteral("0.00"));
        line(CondOn + WholePadLeft(grand, h - 1) + QStringLiteral("|") + WholePadLeft(grand, h) + CondOff);
        lineCount_ += 1;
        opBal = runBal;
    };

    for (const QVariantList& r : rows) {
        const QDate date = data::dateFromIso(r.at(0));
        if (date != day) {
            closeDay();
            // When not continuous, each new day starts a new page with its title.
            if (!o_.continuous) {
                line(CondOn + QString(colHeading_.size() - 2, QLatin1Char('-')) + CondOff);
                line(QStringLiteral(" Page No : ") + Str(pageNo_) + CondOff);
                w_.newPage();
                ++pageNo_;
                lineCount_ = 6;
                booksTitle();
            }
            booksDayHead(date, opBal, false, leftTotal, rightTotal);
            lineCount_ += 5;
            day = date;
        }
        const BookEntry e = entryOf(r.at(5).toDouble(), r.at(6).toDouble());
        post(e, runBal);
        const bool left = e.debit();
        const PrintedSum& amt = e.shown();
        QString entry;
        Fields f(entry);
        f.text(QStringLiteral(" ")).text(PadRight(r.at(1).toString(), 28)).text(QStringLiteral(" "));
        if (o_.typeColumn) {
            f.text(PadLeft(r.at(2).toString(), 3));
        }
        f.text(QStringLiteral(" "));
        if (o_.voucherColumn) {
            f.figure(r.at(3).toString(), 5);
        }
        f.text(QStringLiteral(" ")).text(PadLeft(r.at(4).toString(), 10)).text(QStringLiteral(" "));
        f.figure(Format(amt.value(), QStringLiteral("0.00")), 15);
        // Left entries carry the bar that divides the two halves.
        if (left) {
            entry += u'|';
        }
        if (left) {
            leftSlots[nextLeft++] = entry;
            leftTotal += amt;
        } else {
            rightSlots[nextRight++] = entry;
            rightTotal += amt;
        }
        const QString narration = r.at(7).toString();
        if (o_.description && !narration.trimmed().isEmpty()) {
            (left ? leftSlots[nextLeft] : rightSlots[nextRight]) = QStringLiteral("^") + narration;
            ++nextLeft;
            ++nextRight;
        }
    }
    // The last day has no following date to close it.
    closeDay();
    line(CondOn + blanks(2 * h) + CondOff);
    lineCount_ += 1;
    line(CondOn + QString(colHeading_.size() - 2, QLatin1Char('-')) + CondOff);
}

// Prints one party's outstanding slip for the period: the opening at the start date, sales by item
// group, other differences, purchases, receipts and payments, then the closing, signed off for the
// company.
void Books::outstandingSlip(qint64 ledcd)
{
    // The slip's own sums, straight from the documents. Vouchers count by
    // their kind seen from the party (EntTy), as in the ledger book, so that
    // journal rows and a bank's own rows are not lost.
    const auto ledger =
        data::rows(db_, QStringLiteral("SELECT ledcd, Lednm, balop, ProFile FROM TMLedgr WHERE ledcd = ?"), {ledcd});
    // A ledger code that is not found gives code 0, an empty name and a zero opening. The sums
    // then run for code 0.
    const qint64 code = ledger.isEmpty() ? 0 : ledger.first().at(0).toLongLong();
    const QString name = ledger.isEmpty() ? QString() : ledger.first().at(1).toString();
    const double opening = ledger.isEmpty() ? 0 : ledger.first().at(2).toDouble();
    // The party's two address lines and its city, as the payment advice
    // prints them.
    const QStringList address = accounts::splitProfile(ledger.isEmpty() ? QString() : ledger.first().at(3).toString()).mid(1, 3);
    const QString f = data::isoDate(o_.from);
    const QString t = data::isoDate(o_.to);
    // Binds the code and the start date, and also the end date when the sum is for the period.
    const auto sum = [&](const QString& sql, bool period) {
        return data::scalar(db_, sql, period ? QVariantList{code, f, t} : QVariantList{code, f})->toDouble();
    };
    // Each sum adds the paise its amounts print as (Balances.h).
    const QString purchases = QStringLiteral("SELECT COALESCE(SUM(%1), 0) / 100.0 FROM Tpurm WHERE ledcd = ? AND bildt ")
                                  .arg(PaiseOfSql(QStringLiteral("ntamt")));
    const QString sales = QStringLiteral("SELECT COALESCE(SUM(%1), 0) / 100.0 FROM TSalm WHERE Ledcd = ? AND Bildt ")
                              .arg(PaiseOfSql(QStringLiteral("NtAmt")));
    const QString receipts =
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) / 100.0 FROM TPayRec WHERE PtyCd = ? AND EntTy = 'REC' AND TrnDt ")
            .arg(PaiseOfSql(QStringLiteral("Amont")));
    const QString payments =
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) / 100.0 FROM TPayRec WHERE PtyCd = ? AND EntTy = 'PAY' AND TrnDt ")
            .arg(PaiseOfSql(QStringLiteral("Amont")));
    const QString before = QStringLiteral("< ?");
    const QString within = QStringLiteral(">= ? AND %1 <= ?");
    // The balances: each figure as the slip prints it.
    PrintedSum openingSum = figureOf(opening);
    openingSum -= sum(purchases + before, false);
    openingSum += sum(sales + before, false);
    openingSum -= sum(receipts + before, false);
    openingSum += sum(payments + before, false);
    // The period's sums, each printed as a sum: "Overflow" past what it can
    // count.
    const PrintedSum purchased = figureOf(sum(purchases + within.arg(QStringLiteral("bildt")), true));
    const auto groups = data::rows(db_,
                                   QStringLiteral("SELECT COALESCE(i.IteGp, ''), SUM(l.itqty), SUM(%1) / 100.0 FROM TSalm s "
                                                  "JOIN TsalL l ON l.entno = s.entno JOIN TMItem i ON i.ITENO = l.iteNO "
                                                  "WHERE s.Ledcd = ? AND s.Bildt >= ? AND s.Bildt <= ? "
                                                  "GROUP BY COALESCE(i.IteGp, '') ORDER BY COALESCE(i.IteGp, '')")
                                       .arg(PaiseOfSql(QStringLiteral("l.itamt"))),
                                   {code, f, t});
    const double sold = sum(sales + within.arg(QStringLiteral("Bildt")), true);
    const PrintedSum received = figureOf(sum(receipts + within.arg(QStringLiteral("TrnDt")), true));
    const PrintedSum paid = figureOf(sum(payments + within.arg(QStringLiteral("TrnDt")), true));
    // Closing = opening + sold + paid - purchased - received. For example, opening 1000 Dr, sold
    // 500 and received 300 give 1200 Dr.
    PrintedSum closing = openingSum;
    closing += sold;
    closing += paid;
    closing -= purchased;
    closing -= received;
    const auto drCr = [](const PrintedSum& s) { return s.units() > 0 ? QStringLiteral("Dr.") : QStringLiteral("Cr."); };
    const auto money = [](double v, int w) { return WholePadLeft(Format(v, QStringLiteral("0.00")), w); };
    const QString rule40(40, QLatin1Char('-'));

    line(blanks(33));
    line(BoldOn + c_.name + BoldOff);
    line(c_.address1);
    line(c_.address2);
    line();
    line(rule40);
    line(BoldOn + QStringLiteral("OutStanding Report ") + BoldOff);
    line(QStringLiteral("From Date :") + FormatDate(o_.from, QStringLiteral("dd-mm-yy")) + QStringLiteral(" To ") +
         FormatDate(o_.to, QStringLiteral("dd-mm-yy")));
    line(rule40);
    line(BoldOn + name + BoldOff);
    w_.lines(address);
    line(rule40);
    line(BoldOn + QStringLiteral("Desc.               Qty.      Amount") + BoldOff);
    line(rule40);
    line(QStringLiteral("Opening  : ") + money(std::abs(openingSum.value()), 25) + QStringLiteral(" ") +
         drCr(openingSum));
    PrintedSum linesTotal;
    int groupLines = 0;
    // One line per item group with its quantity and amount. Groups whose amount prints as zero are
    // skipped. An empty group name shows as "~".
    for (const QVariantList& g : groups) {
        const PrintedSum amount = figureOf(g.at(2).toDouble());
        if (amount.units() == 0) {
            continue;
        }
        linesTotal += amount;
        const QString group = g.at(0).toString().isEmpty() ? QStringLiteral("~") : g.at(0).toString();
        PrintedSum quantity(3); // kilograms to the gram
        quantity += g.at(1).toDouble();
        QString t;
        Fields(t)
            .text(PadRight(group, 14) + QStringLiteral(" "))
            .figure(Format(quantity.value(), QStringLiteral("0.000")), 9)
            .figure(Format(amount.value(), QStringLiteral("0.00")), 12)
            .text(QStringLiteral(" Dr."));
        line(t);
        ++groupLines;
    }
    // Blank lines pad the group lines to five, so each slip keeps its size.
    for (int i = groupLines; i < 5; ++i) {
        line();
    }
    // Whatever of the sales total the group lines do not account for, printed with its own side
    // only when it is not zero.
    PrintedSum other = figureOf(sold);
    other -= linesTotal;
    line(other.units() != 0 ? QStringLiteral("Oth.Diff   ") + money(std::abs(other.value()), 25) + QStringLiteral(" ") + drCr(other)
                    : QString());
    // Each movement line is left blank when its sum prints as zero, keeping the slip's line
    // positions.
    line(purchased.units() != 0 ? QStringLiteral("Purchase : ") + money(purchased.value(), 25) + QStringLiteral(" Cr.")
                                : QString());
    line(received.units() != 0 ? QStringLiteral("Receipt  : ") + money(received.value(), 25) + QStringLiteral(" Cr.")
                               : QString());
    line(paid.units() != 0 ? QStringLiteral("Payment  : ") + money(paid.value(), 25) + QStringLiteral(" Dr.") : QString());
    line(rule40);
    line(QStringLiteral("Closing Balance : ") + BoldOn + money(std::abs(closing.value()), 18) + QStringLiteral(" ") +
         drCr(closing) + BoldOff);
    line(rule40);
    line(PadLeft(QStringLiteral("Authorised. Sign"), 40));
    line();
    line();
    line(PadLeft(QStringLiteral("For ") + BoldOn + c_.name + BoldOff, 44));
    line();
    line();
    // Added to the total of closings, though run() prints no total line for slips.
    totClosing_ += closing;
    ++slipCount_;
    if (slipCount_ % 2 == 1) {
        // Two slips to a page, ended by a line holding only a form feed.
        line(formFeedLine());
        w_.newPage();
    }
}

// The income and expense heading. The horizontal layout has two name-and-amount halves, Dr then
// Cr. The vertical layout adds date and bill columns for the detail form.
QString Books::incomeExpenseHeading() const
{
    const QString typ = o_.typeColumn ? QStringLiteral("Typ") : QString();
    if (o_.horizontal) {
        return QStringLiteral(" Ledger Name          ") + typ + QStringLiteral("               Dr  Ledger Name          ") + typ +
               QStringLiteral("               Cr");
    }
    return (o_.incomeDetail ? QStringLiteral("  DATE      Bill/Chq ") : QString()) + QStringLiteral("  Ledger Name                    ") +
           typ + QStringLiteral("               Dr               Cr");
}

// Prints the income and expense report from temp.OneAcc, filled here, either line by line or
// grouped by ledger and type. It ends the writer itself and never reaches the total closing line
// of run().
Outcome Books::incomeExpense()
{
    fillIncomeExpense(db_, o_);
    QString sql;
    if (o_.incomeDetail) {
        const QString column = orderColumn(o_.order);
        // Sorted on the chosen column, then on date unless date is that column, then on seq so
        // equal rows keep their entry order.
        sql = QStringLiteral("SELECT Lednm, Typ, Dr, Cr, DT, bilChq FROM temp.OneAcc ORDER BY %1%2%3, seq")
                  .arg(column, o_.descending ? QStringLiteral(" DESC") : QString(),
                       column == QLatin1String("DT") ? QString() : QStringLiteral(", DT"));
    } else {
        // Each amount at the paisa its detail line prints (Balances.h).
        sql = QStringLiteral("SELECT Lednm, Typ, SUM(%1) / 100.0, SUM(%2) / 100.0, NULL, NULL FROM temp.OneAcc "
                             "GROUP BY Lednm, Typ, CL ORDER BY Lednm, Typ")
                  .arg(PaiseOfSql(QStringLiteral("Dr")), PaiseOfSql(QStringLiteral("Cr")));
    }
    const auto rows = data::rows(db_, sql);
    if (rows.isEmpty()) {
        // Refused before anything is written. The caller then takes no bytes.
        return Outcome::refused(QStringLiteral("Record Not Found"), {}, Outcome::Look::Information);
    }
    line(blanks(33));
    line(controlText(PrtDoubleOn) + c_.name + controlText(PrtDoubleOff));
    line(QStringLiteral("Income Expence for Date:") + FormatDate(o_.from, QStringLiteral("dd-mm-yy")) + QStringLiteral(" To ") +
         FormatDate(o_.to, QStringLiteral("dd-mm-yy")));
    colHeading_ = incomeExpenseHeading();
    line(rule());
    line(colHeading_);
    line(rule());
    // Counts the heading lines. The company lines above are not counted.
    lineCount_ = 3;

    PrintedSum totDr, totCr, runBal;
    int serial = 1;
    QStringList debitLines(2 * rows.size() + 2);
    QStringList creditLines(2 * rows.size() + 2);
    int nextDebit = 0, nextCredit = 0;
    const QString typBlank = o_.typeColumn ? blanks(3) : QString();
    const auto pageEnd = [&] {
        line(rule());
        line(QStringLiteral(" Page No : ") + Str(pageNo_));
        w_.newPage();
        ++pageNo_;
        lineCount_ = 1;
    };
    for (const QVariantList& r : rows) {
        const BookEntry e = entryOf(r.at(2).toDouble(), r.at(3).toDouble());
        e.move(runBal);
        totCr += e.cr;
        totDr += e.dr;
        const bool debit = e.debit();
        const QString amt = Format(e.shown().value(), QStringLiteral("0.00"));
        const QString typ = o_.typeColumn ? PadLeft(r.at(1).toString(), 3) : QString();
        if (!o_.horizontal) {
            QString t;
            Fields f(t);
            if (o_.serialColumn) {
                f.figure(QString::number(serial), 3);
            }
            f.text(QStringLiteral("  "));
            if (o_.incomeDetail) {
                f.text(FormatDate(data::dateFromIso(r.at(4)), QStringLiteral("dd-mm-yyyy")) + QStringLiteral(" ") +
                       PadRight(r.at(5).toString(), 10));
            }
            f.text(PadRight(r.at(0).toString(), 30)).text(QStringLiteral(" ")).text(typ).text(QStringLiteral("   "));
            // A credit is moved right by 16 blanks to the credit column. A debit is followed by 16
            // blanks, so the closing column starts at the same place either way.
            if (!debit) {
                f.text(blanks(16));
            }
            f.figure(amt, 15).text(QStringLiteral(" "));
            if (debit) {
                f.text(blanks(16));
            }
            if (o_.closingColumn) {
                balanceFields(f, runBal);
            }
            line(t);
            lineCount_ += 1;
        } else {
            QString entry;
            Fields(entry).text(QStringLiteral(" ") + PadRight(r.at(0).toString(), 20) + QStringLiteral(" ") + typ +
                               QStringLiteral("  "))
                .figure(amt, 15);
            if (debit) {
                debitLines[nextDebit++] = entry + QStringLiteral("|");
            } else {
                creditLines[nextCredit++] = entry;
            }
        }
        ++serial;
        // A page break repeats the heading. The horizontal layout counts no lines here, so this
        // fires only in the vertical layout.
        if (lineCount_ >= 60) {
            pageEnd();
            colHeading_ = incomeExpenseHeading();
            line(rule());
            line(colHeading_);
            line(rule());
        }
    }
    if (o_.horizontal) {
        // Half the heading width stands in for an empty debit entry, keeping the credit entry on
        // its side.
        const int half = colHeading_.size() / 2;
        for (int i = 0; i < debitLines.size(); ++i) {
            const QString& d = debitLines.at(i);
            const QString& c = creditLines.at(i);
            if (!d.isEmpty() || !c.isEmpty()) {
                line(d + (d.isEmpty() ? blanks(half) + QStringLiteral("|") : QString()) + c);
                lineCount_ += 1;
            }
            if (lineCount_ >= 60) {
                pageEnd();
            }
        }
    }
    line(rule());
    if (!o_.horizontal) {
        // The detail form's date and bill columns are 21 wide, so its totals are shifted by 21
        // blanks.
        QString t = blanks(o_.incomeDetail ? 21 : 0) + BoldOn;
        Fields f(t);
        f.text((o_.serialColumn ? blanks(3) : QString()) + QStringLiteral("  ") + blanks(30) + QStringLiteral(" ") + typBlank +
               QStringLiteral("   "))
            .figure(Format(totDr.value(), QStringLiteral("0.00")), 15)
            .text(QStringLiteral(" "))
            .figure(Format(totCr.value(), QStringLiteral("0.00")), 15)
            .text(QStringLiteral(" "));
        if (o_.closingColumn) {
            balanceFields(f, runBal);
        }
        line(t + BoldOff);
    } else {
        QString t;
        Fields(t)
            .text(blanks(20) + QStringLiteral(" ") + typBlank + QStringLiteral("   "))
            .figure(Format(totDr.value(), QStringLiteral("0.00")), 15)
            .text(QStringLiteral("|") + QStringLiteral(" ") + blanks(20) + typBlank + QStringLiteral("   "))
            .figure(Format(totCr.value(), QStringLiteral("0.00")), 15);
        line(t);
    }
    lineCount_ += 2;
    if (!o_.closingColumn) {
        line(QStringLiteral(" Closing Balance : ") + BoldOn + balanceText(runBal) + BoldOff);
        lineCount_ += 1;
    }
    line(rule());
    w_.finish();
    return Outcome::done();
}

// The closings of everything printed in this run, with their side. A summary replaces what came
// before it.
void Books::totalClosingLine()
{
    line(QStringLiteral(" Total Closing Balance : ") + BoldOn + balanceText(totClosing_) + BoldOff);
    lineCount_ += 1;
}

// Calls the caller's hook, if one was given, between ledgers so the screen stays responsive.
void Books::step()
{
    if (yield) {
        yield();
    }
}

// Runs the sections in order: income and expense alone, then the pick list, a summary, a group's
// ledgers and one named ledger, each under its own conditions. The total closing follows, then the
// pica reset and the writer's end. A refusal returns at once and the partial output is not used.
Outcome Books::run()
{
    if (o_.kind == BookKind::IncomeExpense) {
        return incomeExpense();
    }
    const bool bankKind = o_.kind == BookKind::BankStatement || o_.kind == BookKind::BankReconciliation;
    // Bank kinds need a ledger typed in the ledger box.
    if (bankKind && ledgerText().isEmpty()) {
        return Outcome::refused(QStringLiteral("Please Enter Bank in Ladger Name"), {}, Outcome::Look::Information);
    }

    if (o_.pickList) {
        QVector<qint64> codes;
        for (const auto& p : o_.picked) {
            codes.append(p.ledcd);
        }
        // Slips read their own sums, so the shared read is skipped for 6 Inch.
        LedgerBooks books = o_.sixInch ? LedgerBooks() : ledgerBooks(codes);
        // A ledger picked twice prints its lines twice.
        QHash<qint64, int> picks;
        for (const auto& p : o_.picked) {
            ++picks[p.ledcd];
        }
        for (const auto& p : o_.picked) {
            step();
            lineCount_ += 1;
            if (o_.sixInch) {
                outstandingSlip(p.ledcd);
            } else {
                // A ledger picked more than once gets a copy of its lines for each pick but the
                // last. The last pick moves them out.
                std::vector<BookLine> lines = --picks[p.ledcd] > 0 ? books.lines[p.ledcd] : takeLines(books, p.ledcd);
                // The opening read with the lines is preferred. The pick list's own opening is
                // used when none was read.
                printLedger(p.ledcd, books.openings.value(p.ledcd, p.balop), p.lednm, Picked, std::move(lines));
            }
        }
    }
    // Summaries are built into temp.Balance first. heder() then prints the company block and
    // summary heading.
    if (summaryKind()) {
        buildBalance(db_, o_);
        heder(false);
        summary();
    }
    // Group printing applies only to the Detail kind with a group typed and no pick list. The
    // group name is matched by how it prints, and its ledgers are taken by name.
    if (!o_.pickList && o_.byGroup && o_.kind == BookKind::Detail && !groupText().isEmpty()) {
        const auto ledgers = data::rows(db_,
                                        QStringLiteral("SELECT l.ledcd, l.Lednm FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                                                       "WHERE %1 ORDER BY l.Lednm")
                                            .arg(printsAsSql(QStringLiteral("g.\"GROUP\""))),
                                        printsAsValues(groupText()));
        if (ledgers.isEmpty()) {
            return Outcome::refused(QStringLiteral(" Please Check The Group Name "), {}, Outcome::Look::Critical);
        }
        QVector<qint64> codes;
        for (const auto& r : ledgers) {
            codes.append(r.at(0).toLongLong());
        }
        LedgerBooks books = o_.sixInch ? LedgerBooks() : ledgerBooks(codes);
        for (const auto& r : ledgers) {
            step();
            const qint64 code = r.at(0).toLongLong();
            if (o_.sixInch) {
                outstandingSlip(code);
            } else {
                // A ledger with no opening read counts 0.
                printLedger(code, books.openings.value(code), r.at(1).toString(), Group, takeLines(books, code));
            }
        }
    }
    // Only these kinds print a single typed ledger. Summary kinds ignore the ledger box here.
    const bool ledgerKind = o_.kind == BookKind::Detail || o_.kind == BookKind::Books || bankKind;
    if (!o_.pickList && o_.byLedger && ledgerKind && !ledgerText().isEmpty()) {
        const auto found = findByKey(db_, {QStringLiteral("TMLedgr"), QStringLiteral("Lednm"), {}, {}, false}, ledgerText(),
                                     [this](const QString& stored) {
                                         return data::rows(db_, QStringLiteral("SELECT ledcd, Ltype FROM TMLedgr WHERE Lednm = ?"),
                                                           {stored});
                                     });
        if (found.isEmpty()) {
            return Outcome::refused(QStringLiteral(" Please Check The Ledger Name "), {}, Outcome::Look::Critical);
        }
        const qint64 code = found.first().at(0).toLongLong();
        // A ledger of type "B" uses the Deposit and Withdrawal captions.
        const bool bank = found.first().at(1).toString() == QStringLiteral("B");
        // "Books" is built whatever "6 Inch" says: it prints from the lines.
        const bool slip = o_.sixInch && o_.kind != BookKind::Books;
        if (o_.kind == BookKind::Books) {
            // Ledger code 0 with DayBook ticked is extracted as the day book. Any other ledger's
            // rows go into temp.OneAcc through extractBooks, which printBooks then reads.
            const double opening = code == 0 && o_.dayBook ? extractDayBook(db_, code, o_)
                                                           : extractBooks(db_, {code}, o_).value(code);
            // For Books this only sets the heading width the day books split on.
            heder(false);
            printBooks(code, opening);
        } else if (slip) {
            outstandingSlip(code);
        } else {
            // One ledger's lines are read straight from the documents.
            const double opening = ledgerOpening(db_, code, o_);
            heder(bank);
            printLedger(code, opening, {}, Single, ledgerLines(code));
        }
    }
    // Neither reconciliation nor slips end with the total closing line.
    if (o_.kind != BookKind::BankReconciliation && !o_.sixInch) {
        totalClosingLine();
    }
    line(controlText(PrtPica));
    w_.finish();
    return Outcome::done();
}

} // namespace

// Runs one report build. The bytes are taken only when it succeeds, so a refused run returns its
// message with no output.
BookReport buildBookReport(const QSqlDatabase& db, const BookOptions& o, const BookCompany& company,
                           const std::function<void()>& yield)
{
    Books books(db, o, company);
    books.yield = yield;
    BookReport r;
    r.outcome = books.run();
    if (r.outcome.ok()) {
        r.bytes = books.bytes();
    }
    return r;
}

// As buildBookReport, and a successful build is also written to a new report file whose path is
// returned.
BookReport showBooks(const QSqlDatabase& db, const BookOptions& o, const BookCompany& company,
                     const std::function<void()>& yield)
{
    BookReport r = buildBookReport(db, o, company, yield);
    if (r.outcome.ok()) {
        r.path = writeNewReportFile(r.bytes);
    }
    return r;
}

// Empties the temp.OneAcc working rows the books kind and income report fill.
void clearBooks(const QSqlDatabase& db)
{
    resetOneAcc(db);
}

} // namespace mb::books
