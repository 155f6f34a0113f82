#include "reports/sale/SaleReport.h"

#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleRows.h"

namespace mb::reports::sale {

namespace {

const QString NotFound = QStringLiteral("Record Not Found");
const QString NotFoundTitle = QStringLiteral("Message..");

QString money(double v)
{
    return Format(v, QStringLiteral("#0.00"));
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Every grand total line begins with five blanks, one more than the serial
// column of the month and commodity details and the summaries: there its
// figures stand one place right of their headings.
const QString GrandLead = blanks(5);

SaleSelection selectionOf(const SaleReportRequest& q, SaleOrder order, bool months)
{
    SaleSelection s;
    s.from = q.from;
    s.to = q.to;
    if (q.partyTicked) {
        s.party = q.party;
    }
    if (q.commodityTicked) {
        s.commodity = q.commodity;
    }
    s.allTaxes = q.allRecords;
    s.taxTypes = q.taxTypes;
    for (const QString& r : q.taxRates) {
        s.taxRates << Val(r);
    }
    s.order = order;
    s.withCommodity = q.columns[ColCommCode] || q.columns[ColCommodity];
    return months ? wholeMonths(s) : s;
}

bool partyChosen(const SaleReportRequest& q)
{
    return q.partyTicked && !q.party.isEmpty();
}

bool commodityChosen(const SaleReportRequest& q)
{
    return q.commodityTicked && !q.commodity.isEmpty();
}

// The period line: days, or whole months.
QString periodLine(const SaleReportRequest& q, bool months)
{
    const QString picture = months ? QStringLiteral("mmm-yyyy") : QStringLiteral("d-mmm-yy");
    const QString from = FormatDate(q.from, picture);
    const QString to = FormatDate(q.to, picture);
    if (from != to) {
        return QStringLiteral("Form : ") + from + QStringLiteral(" To ") + to;
    }
    return (months ? QStringLiteral("Month : ") : QStringLiteral("Date : ")) + from;
}

// The filters named in the heading.
QString filterLine(const SaleReportRequest& q, bool partyPart)
{
    QString text;
    if (partyPart && partyChosen(q)) {
        text += QStringLiteral("Party Name : ") + q.party + QStringLiteral("  ");
    }
    if (commodityChosen(q)) {
        text += QStringLiteral("Commodity  : ") + q.commodity + QStringLiteral("  ");
    }
    return bold(text);
}

// One report's pages: the heading on every page (the first page's after a
// line of 22 blanks), the page number at each page's end, and the closing
// line on the last. The page counting is the report's own: `lineCount`
// starts at 1 below the first heading (so page 1 does not count its
// heading) and a later page counts its heading's `headingCount` lines.
class SalePages {
public:
    SalePages(const SaleReportRequest& q, QString title, QString columnHeading, bool months, bool partyFilter,
              int headingCount)
        : heading_(std::move(columnHeading)), headingCount_(headingCount)
    {
        const QString rule = this->rule();
        w_.setHeading([=, this, company = q.companyName, filters = filterLine(q, partyFilter),
                       period = periodLine(q, months)](PageWriter& p) {
            if (p.page() == 1) {
                p.line(blanks(22));
            }
            p.line(doubleWidth(CentreText(company, 40)));
            p.line(bold(QStringLiteral("Sale Report.....")));
            if (!title.isEmpty()) {
                p.line(bold(title));
            }
            p.line(filters);
            p.line(period);
            p.line(rule);
            p.line(heading_);
            p.line(rule);
        });
        w_.setFooter(1, [](PageWriter& p) {
            p.line((p.finishing() ? QStringLiteral("Report Over ----------  Page No : ") : QStringLiteral("Page No : ")) +
                   Str(p.page()));
        });
    }

    QString rule() const { return QString(heading_.size(), QLatin1Char('-')); }

    // A line the page counts.
    void line(const QString& text)
    {
        w_.line(text);
        ++lineCount_;
    }
    // A line the page does not count (the commodity headings).
    void uncounted(const QString& text) { w_.line(text); }

    // Whether the page holds more than `limit` counted lines.
    bool full(int limit) const { return lineCount_ > limit; }
    // Ends the page (its page-number line) and counts the next page's
    // heading.
    void endPage()
    {
        w_.newPage();
        lineCount_ = 1 + headingCount_;
    }
    // Ends the page after a rule once it holds more than `limit` counted
    // lines. The group in progress goes on on the next page: its line is
    // written once, when it ends.
    void breakAfter(int limit)
    {
        if (full(limit)) {
            w_.line(rule());
            endPage();
        }
    }
    int page() const { return w_.page(); }

    QString finish()
    {
        w_.finish();
        return w_.text();
    }

private:
    PageWriter w_{0};
    QString heading_;
    int headingCount_;
    int lineCount_ = 1;
};

// ---------------------------------------------------------------- detail

enum class DetailGroup { None, Party, Month, Commodity };

struct DetailPolicy {
    QString title;
    SaleOrder order = SaleOrder::Date;
    bool months = false;
    int serialGap = 2;            // blanks after the serial number
    bool blankInInvoiceNo = false; // "A 123" instead of "A123"
    bool plainRate = false;       // the rate as its number text instead of "#0.00"
    std::function<bool(int)> shown;
    // The columns of the grand total; empty: those of the lines.
    std::function<bool(int)> grandShown;
    DetailGroup group = DetailGroup::None;
    bool partyFilterLine = true;
    int headingCount = 7;
    int limit = 55;
    bool continuationAlways = false;
    // A page ends with the subtotal of its lines since the last subtotal:
    // a group that runs over a page break has its sum split over the page's
    // subtotal and its own.
    bool pageSubtotal = false;
    bool finalFooter = false;
    // The final subtotal also when the report ran over more than one page
    // (its last page's lines since the last page subtotal).
    bool finalFooterAfterPages = false;
};

// An invoice without a commodity row shows no code.
QString commodityCodeText(const SaleRow& r)
{
    return r.hasCommodity ? money(r.commodityCode) : QString();
}

QString firstLineValue(const DetailPolicy& p, const SaleRow& r, int column)
{
    switch (column) {
    case ColInvDate:
        return FormatDate(r.date, QStringLiteral("d-mm-yy"));
    case ColInvNo:
        return p.blankInInvoiceNo ? r.key.series + Str(r.key.number) : r.invoiceNo();
    case ColGstCst:
        return r.gstNo + (r.gstNo.isEmpty() ? QString() : QStringLiteral("/")) + r.cstNo;
    case ColParty:
        return r.party;
    case ColCommCode:
        return commodityCodeText(r);
    case ColCommodity:
        return r.commodity;
    case ColAssVal:
        return money(r.assessableValue);
    case ColBed:
        return money(r.basicDuty);
    case ColSed:
        return money(r.specialDuty);
    case ColAed:
        return isBeforeEducationCess(r.date) ? money(r.additionalDuty) : QStringLiteral("0.00");
    case ColEduCess:
        return isBeforeEducationCess(r.date) ? QStringLiteral("0.00") : money(r.additionalDuty);
    case ColNccd:
        return money(r.nccd);
    case ColExcise:
        return money(r.basicDuty + r.specialDuty + r.nccd + r.additionalDuty);
    case ColTransport:
        return CStr(r.transport);
    case ColOctroi:
        return CStr(r.octroi);
    case ColVat:
        return money(r.taxAmount);
    default:
        break;
    }
    // The line's own values.
    switch (column) {
    case ColLot:
        return r.lot;
    case ColDenier:
        return r.denier;
    case ColGrade:
        return r.grade;
    case ColCops:
        return QString::number(r.spools);
    case ColBoxes:
        return QString::number(r.boxes);
    case ColNetWeight:
        return Format(r.netWeight, QStringLiteral("#0.000"));
    case ColInvRate:
        return p.plainRate ? CStr(r.rate) : money(r.rate);
    default:
        return {};
    }
}

QString monthLabel(const QDate& d)
{
    return PadRight(FormatDate(d, QStringLiteral("mmm-yyyy")), 8);
}

QString groupHeading(const SaleRow& r, DetailGroup g)
{
    if (g == DetailGroup::Party) {
        return bold(QStringLiteral("Party Name : ") + r.party);
    }
    return bold(QStringLiteral("Commodity  : ") + r.commodity + QStringLiteral(" ( ") + commodityCodeText(r) +
                QStringLiteral(" ) "));
}

bool sameGroup(const SaleRow& a, const SaleRow& b, DetailGroup g)
{
    switch (g) {
    case DetailGroup::Party:
        return a.party == b.party;
    case DetailGroup::Month:
        return a.date.year() == b.date.year() && a.date.month() == b.date.month();
    case DetailGroup::Commodity:
        return a.sameCommodity(b);
    case DetailGroup::None:
        break;
    }
    return true;
}

SaleReportText writeDetail(const QSqlDatabase& db, const SaleReportRequest& q, const DetailPolicy& p)
{
    const SaleLayout layout(q.columns, p.shown, TaxColumns::fromTicked(q.taxRates, q.taxTypes));
    const int leadWidth = 3 + p.serialGap;
    const QString lead = blanks(leadWidth);
    SalePages pages(q, p.title, layout.heading(PadLeft(QStringLiteral("Sr"), 3) + blanks(p.serialGap)), p.months,
                    p.partyFilterLine, p.headingCount);

    SaleTotals group(layout.tax()), grand(layout.tax());
    const auto footer = [&](const QDate& month, bool last) {
        QString line;
        if (p.group == DetailGroup::Month) {
            // The month stands in the nine places before the spools.
            const auto blank = [](int) { return QString(); };
            const int cops = SaleLayout::linePosition(ColCops);
            line = layout.cells(lead, blank, 0, cops);
            if (line.size() > 10) {
                line.chop(9);
            }
            line += PadLeft(monthLabel(month), 8) + QLatin1Char(' ');
            const int tail = static_cast<int>(line.size()) + layout.cellsWidth(cops);
            line = layout.sumTail(layout.cells(line, [&](int c) { return SaleLayout::sumValue(c, group); }, cops, 99),
                                  tail, group);
        } else {
            line = layout.sumLine(lead, group);
        }
        pages.line(pages.rule());
        pages.line(line);
        if (!last) {
            pages.line(pages.rule());
        }
        group = SaleTotals(layout.tax());
    };

    const auto heading = [&](const SaleRow& r) {
        if (p.group == DetailGroup::Party) {
            pages.line(groupHeading(r, p.group));
        } else if (p.group == DetailGroup::Commodity) {
            pages.uncounted(groupHeading(r, p.group));
        }
    };
    // The rows are read as they come, one at a time: a year's register
    // never holds them all.
    SaleRow current;
    bool any = false;
    int serial = 1;
    int rateSlot = -1, typeSlot = -1;
    // A day's invoices share their date's text.
    QDate lastDate;
    QString lastDateText;
    const auto value = [&](const SaleRow& r, int column) {
        if (column != ColInvDate) {
            return firstLineValue(p, r, column);
        }
        if (r.date != lastDate) {
            lastDate = r.date;
            lastDateText = firstLineValue(p, r, column);
        }
        return lastDateText;
    };
    forEachSaleRow(db, selectionOf(q, p.order, p.months), [&](const SaleRow& r) {
        // `current` is the group's first row: the rows of a group come
        // together.
        if (!any) {
            heading(r);
            current = r;
        } else if (!sameGroup(r, current, p.group)) {
            footer(current.date, false);
            heading(r);
            current = r;
        }
        any = true;
        if (r.firstOfInvoice) {
            rateSlot = layout.tax().rateSlot(r.taxRate);
            typeSlot = layout.tax().typeSlot(r.taxType);
            // A serial past its three places is kept whole; the cells after
            // it stay under their headings where they have the room.
            const QString line = layout.cells(WholePadLeft(QString::number(serial), 3) + blanks(p.serialGap),
                                              leadWidth, [&](int c) { return value(r, c); });
            pages.line(layout.placeTax(line, leadWidth + layout.cellsWidth(), money(r.taxAmount), rateSlot, typeSlot,
                                       money(r.billAmount)));
            group.addInvoice(r, rateSlot, typeSlot);
            grand.addInvoice(r, rateSlot, typeSlot);
            ++serial;
        } else if (p.continuationAlways || layout.anyItemColumn()) {
            pages.line(layout.cells(lead, [&](int c) { return isItemColumn(c) ? firstLineValue(p, r, c) : QString(); }));
        }
        group.addLine(r);
        grand.addLine(r);
        if (p.pageSubtotal && pages.full(p.limit)) {
            footer(current.date, false);
            pages.endPage();
        } else {
            pages.breakAfter(p.limit);
        }
    });
    if (!any) {
        return {Outcome::refused(NotFound, NotFoundTitle, Outcome::Look::Information), {}};
    }
    if (p.finalFooter || (p.finalFooterAfterPages && pages.page() != 1)) {
        footer(current.date, true);
    }
    pages.line(pages.rule());
    if (p.grandShown) {
        const SaleLayout grandLayout(q.columns, p.grandShown, layout.tax());
        pages.line(grandLayout.sumLine(GrandLead, grand));
    } else {
        pages.line(layout.sumLine(GrandLead, grand));
    }
    pages.line(pages.rule());
    return {Outcome::done(), pages.finish()};
}

// ---------------------------------------------------------------- summaries

struct SummaryPolicy {
    QString title;
    SaleOrder order = SaleOrder::Date;
    bool months = false;
    int limit = 55;
    QString headingLead; // above the labels
    QString grandLead;   // of the grand total after its lead, as wide as the labels after their serial
    std::function<bool(const SaleRow&, const SaleRow&)> sameGroup;
    std::function<QString(const SaleRow&, int serial)> label; // empty function: " 1  " on every line
};

SaleReportText writeSummary(const QSqlDatabase& db, const SaleReportRequest& q, const SummaryPolicy& p)
{
    // A summary prints sums only: the columns of single invoices and lines
    // never stand in it.
    const SaleLayout layout(q.columns, [](int c) { return !isDetailOnlyColumn(c); },
                            TaxColumns::fromTicked(q.taxRates, q.taxTypes));
    SalePages pages(q, p.title, layout.heading(p.headingLead), p.months, true, 8);
    // A label's width under the heading: its serial may outgrow its three
    // places.
    const int labelWidth = static_cast<int>(p.headingLead.size());
    SaleTotals group(layout.tax()), grand(layout.tax());
    int serial = 1;
    const auto labelOf = [&](const SaleRow& r) {
        return p.label ? p.label(r, serial++) : (Str(1) + QStringLiteral("  "));
    };
    SaleRow current;
    bool any = false;
    QString label;
    forEachSaleRow(db, selectionOf(q, p.order, p.months), [&](const SaleRow& r) {
        // `current` is the group's first row: the rows of a group come
        // together.
        if (!any) {
            label = labelOf(r);
            current = r;
        } else if (!p.sameGroup(r, current)) {
            pages.line(layout.sumLine(label, labelWidth, group));
            group = SaleTotals(layout.tax());
            label = labelOf(r);
            current = r;
        }
        any = true;
        if (r.firstOfInvoice) {
            const int rateSlot = layout.tax().rateSlot(r.taxRate);
            const int typeSlot = layout.tax().typeSlot(r.taxType);
            group.addInvoice(r, rateSlot, typeSlot);
            grand.addInvoice(r, rateSlot, typeSlot);
        }
        group.addLine(r);
        grand.addLine(r);
        pages.breakAfter(p.limit);
    });
    if (!any) {
        return {Outcome::refused(NotFound, NotFoundTitle, Outcome::Look::Information), {}};
    }
    pages.line(layout.sumLine(label, labelWidth, group));
    pages.line(pages.rule());
    pages.line(layout.sumLine(GrandLead + p.grandLead, grand));
    pages.line(pages.rule());
    return {Outcome::done(), pages.finish()};
}

// A summary's serial, kept whole past its three places.
QString serialCell(int serial)
{
    return WholePadLeft(QString::number(serial), 3) + QLatin1Char(' ');
}

} // namespace

SaleReportKind saleReportKind(const SaleReportRequest& q)
{
    switch (q.option) {
    case SaleOption::Date:
        return SaleReportKind::DateSummary;
    case SaleOption::Party:
        return SaleReportKind::PartySummary;
    case SaleOption::Commodity:
        return SaleReportKind::CommoditySummary;
    case SaleOption::MonthDetail:
        return SaleReportKind::MonthDetail;
    case SaleOption::MonthSummary:
        return SaleReportKind::MonthSummary;
    case SaleOption::None:
        break;
    }
    return q.commodityTicked && !q.partyTicked ? SaleReportKind::CommodityDetail : SaleReportKind::InvoiceRegister;
}

SaleReportText writeSaleReport(const QSqlDatabase& db, const SaleReportRequest& q)
{
    const bool party = partyChosen(q);
    const bool commodity = commodityChosen(q);
    switch (saleReportKind(q)) {
    case SaleReportKind::InvoiceRegister: {
        DetailPolicy p;
        p.order = q.partyTicked ? SaleOrder::Party : SaleOrder::Date;
        p.shown = [&](int c) {
            if (c == ColGstCst || c == ColParty) {
                return !q.partyTicked;
            }
            if (c == ColCommCode || c == ColCommodity) {
                return !commodity;
            }
            return true;
        };
        p.group = q.partyTicked && q.party.isEmpty() ? DetailGroup::Party : DetailGroup::None;
        p.pageSubtotal = true;
        p.finalFooter = p.group == DetailGroup::Party || (q.commodityTicked && q.commodity.isEmpty());
        p.finalFooterAfterPages = true;
        return writeDetail(db, q, p);
    }
    case SaleReportKind::MonthDetail: {
        DetailPolicy p;
        p.title = QStringLiteral("Month Wise Detail ");
        p.months = true;
        p.serialGap = 1;
        p.blankInInvoiceNo = true;
        p.plainRate = true;
        p.shown = [&](int c) {
            if (c == ColGstCst || c == ColParty) {
                return !party;
            }
            if (c == ColCommCode || c == ColCommodity) {
                return !commodity;
            }
            return true;
        };
        // The grand total keeps the party columns only where the report is
        // not by party at all: grouped by party with no party typed, the
        // lines and month subtotals have them and the grand total has not.
        p.grandShown = [&](int c) {
            if (c == ColGstCst || c == ColParty) {
                return !q.partyTicked;
            }
            return p.shown(c);
        };
        p.group = DetailGroup::Month;
        p.headingCount = 8;
        p.limit = 57;
        p.continuationAlways = true;
        p.finalFooter = true;
        return writeDetail(db, q, p);
    }
    case SaleReportKind::CommodityDetail: {
        DetailPolicy p;
        p.title = QStringLiteral("Commodity Wise Detail");
        p.order = SaleOrder::Commodity;
        p.serialGap = 1;
        p.shown = [](int c) { return c != ColCommCode && c != ColCommodity; };
        p.group = commodity ? DetailGroup::None : DetailGroup::Commodity;
        p.partyFilterLine = false;
        // The company line counts as four lines of the heading.
        p.headingCount = 11;
        p.pageSubtotal = true;
        p.finalFooter = !commodity;
        p.finalFooterAfterPages = true;
        return writeDetail(db, q, p);
    }
    case SaleReportKind::DateSummary: {
        SummaryPolicy p;
        p.title = QStringLiteral("Date Wise Summary  ");
        p.headingLead = PadLeft(QStringLiteral("Sr"), 3) + QLatin1Char(' ') + PadLeft(QStringLiteral("InvDt"), 8) +
                        QLatin1Char(' ');
        p.grandLead = blanks(9);
        p.sameGroup = [](const SaleRow& a, const SaleRow& b) { return a.date == b.date; };
        p.label = [](const SaleRow& r, int serial) {
            return serialCell(serial) + PadLeft(FormatDate(r.date, QStringLiteral("d-mm-yy")), 8) + QLatin1Char(' ');
        };
        return writeSummary(db, q, p);
    }
    case SaleReportKind::PartySummary: {
        SummaryPolicy p;
        p.title = QStringLiteral("Party Wise Summary  ");
        p.order = SaleOrder::Party;
        const QString sr = PadLeft(QStringLiteral("Sr"), 3) + QLatin1Char(' ');
        p.sameGroup = [](const SaleRow& a, const SaleRow& b) { return a.party == b.party; };
        if (q.party.isEmpty()) {
            p.headingLead = sr + PadRight(QStringLiteral("Party Name"), 20) + QLatin1Char(' ');
            p.grandLead = PadRight(QStringLiteral("Grand Total :"), 20) + QLatin1Char(' ');
            p.label = [](const SaleRow& r, int serial) {
                return serialCell(serial) + PadRight(r.party, 20) + QLatin1Char(' ');
            };
        } else {
            p.headingLead = sr;
        }
        return writeSummary(db, q, p);
    }
    case SaleReportKind::CommoditySummary: {
        SummaryPolicy p;
        p.title = QStringLiteral("Commodity Wise Summary  ");
        p.order = SaleOrder::Commodity;
        const QString sr = PadLeft(QStringLiteral("Sr"), 3) + QLatin1Char(' ');
        p.sameGroup = [](const SaleRow& a, const SaleRow& b) { return a.sameCommodity(b); };
        if (q.commodity.isEmpty()) {
            p.headingLead = sr + PadLeft(QStringLiteral("CommCode"), 8) + QLatin1Char(' ') +
                            PadRight(QStringLiteral("Commodity"), 15) + QLatin1Char(' ');
            p.grandLead = blanks(25);
            p.label = [](const SaleRow& r, int serial) {
                return serialCell(serial) + WholePadLeft(commodityCodeText(r), 8) + QLatin1Char(' ') +
                       PadRight(r.commodity, 15) + QLatin1Char(' ');
            };
        } else {
            p.headingLead = sr;
        }
        return writeSummary(db, q, p);
    }
    case SaleReportKind::MonthSummary: {
        SummaryPolicy p;
        p.title = QStringLiteral("Month Wise Summary  ");
        p.months = true;
        p.limit = 57;
        p.headingLead = PadLeft(QStringLiteral("Sr"), 3) + QLatin1Char(' ') + PadLeft(QStringLiteral("Month"), 8) +
                        QLatin1Char(' ');
        p.grandLead = PadLeft(QStringLiteral("Grd Tot"), 8) + QLatin1Char(' ');
        p.sameGroup = [](const SaleRow& a, const SaleRow& b) {
            return a.date.year() == b.date.year() && a.date.month() == b.date.month();
        };
        p.label = [](const SaleRow& r, int serial) { return serialCell(serial) + monthLabel(r.date) + QLatin1Char(' '); };
        return writeSummary(db, q, p);
    }
    }
    return {};
}

SaleReportFile saveSaleReport(const QSqlDatabase& company, const SaleReportRequest& request)
{
    const SaleReportText report = writeSaleReport(company, request);
    if (!report.outcome.ok()) {
        return {report.outcome, {}};
    }
    return {report.outcome, writeNewReportFile(reportBytes(report.text))};
}

} // namespace mb::reports::sale
