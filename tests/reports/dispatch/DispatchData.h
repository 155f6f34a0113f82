/*
 * Gives each dispatch report test a fresh company database from a TestSession and a fixed report
 * head. It also supplies helpers that store one party, challan line, invoice or box per call,
 * exactly as given. A test fills the tables through party, line, invoice and box, then renders
 * through report, which passes the database, head and selection to dispatchReportBytes. Nothing is
 * derived on insert, so every figure a report prints comes from values a test wrote.
 */
#pragma once
// What the dispatch report tests share: a signed-in user with a company
// open, parties, and challan lines, invoices and boxes stored row by row
// with the figures a test states.

#include "data/Db.h"
#include "reports/dispatch/DispatchReports.h"
#include "support/Golden.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace mb::test {

// One challan line. On insert, chano is also written as the invoice number, and line is the line's
// place within its challan.
struct LineRow {
    QString sr;
    int chano = 0;
    int line = 1;
    QString date; // ISO, with a time of day where the case needs one
    int party = 101;
    QString lot, denier, grade;
    int boxes = 0;
    int cops = 0;
    double net = 0;
    // The default is an empty string rather than a null QVariant.
    QVariant transport = QString(); // Null: none typed
    int plastic = 0;
    double rate = 0;
    QString reference;
};

struct InvoiceRow {
    QString sr;
    int number = 0;
    QString date;
    int party = 101;
    int boxes = 0;
    double net = 0;
    double assessable = 0, basicDuty = 0, specialDuty = 0, cess = 0, furtherDuty = 0, octroi = 0, transport = 0,
           saleTax = 0, bill = 0;
    // Stays null unless a test sets a percentage.
    QVariant taxPercent;
    int broker = 0;
};

class DispatchTest : public ::testing::Test {
protected:
    TestSession session;
    // Declared after session, so the session is built before its company database is taken.
    QSqlDatabase db = session.company();
    dispatch::ReportHead head{QStringLiteral("ABC TEXTILES"),
                              {QStringLiteral("PLOT 12, GIDC"), QStringLiteral("PANDESARA"), QStringLiteral("SURAT")}};

    void party(int code, const QString& name, const QString& profile = {})
    {
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, ProFile) VALUES (?, ?, ?)"),
                   {code, name, profile});
    }

    void line(const LineRow& l)
    {
        // Every line is stored with chatp 'TAX' and with invno equal to its challan number, so a
        // line belongs to the invoice of the same number.
        data::exec(db,
                   QStringLiteral("INSERT INTO TChalM (sr, chano, chkchl, invno, chadt, ledcd, lot, den, grade, "
                                  "TotBox, Cops, ntwt, TrasNm, pttot, InvRate, A1, chatp) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TAX')"),
                   {l.sr, l.chano, l.line, l.chano, l.date, l.party, l.lot, l.denier, l.grade, l.boxes, l.cops, l.net,
                    l.transport, l.plastic, l.rate, l.reference});
    }

    void invoice(const InvoiceRow& i)
    {
        data::exec(db,
                   QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, ledcd, totbx, ntwt, AssVal, bedamt, sedamt, "
                                  "aedamt, nccdamt, cstamt, otheramt, SalAmt, BillAmt, SalPer, BrockCode) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {i.sr, i.number, i.date, i.party, i.boxes, i.net, i.assessable, i.basicDuty, i.specialDuty, i.cess,
                    i.furtherDuty, i.octroi, i.transport, i.saleTax, i.bill, i.taxPercent, i.broker});
    }

    // An empty date is stored as SQL NULL, and t is 'F' for challan 0 and 'T' for any other
    // challan.
    void box(const QString& boxno, double net, int challan, const QString& date, const QString& lot = QStringLiteral("M1"),
             const QString& grade = QStringLiteral("A"), const QString& denier = QStringLiteral("80/34"))
    {
        data::exec(db,
                   QStringLiteral("INSERT INTO TPacL (boxno, lot, denno, grade, ntwt, chano, chadt, t) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {boxno, lot, denier, grade, net, challan, date.isEmpty() ? QVariant() : QVariant(date),
                    challan ? QStringLiteral("T") : QStringLiteral("F")});
    }

    // The April 2026 period.
    dispatch::DispatchSelection april() const
    {
        dispatch::DispatchSelection s;
        s.from = QDate(2026, 4, 1);
        s.to = QDate(2026, 4, 30);
        return s;
    }

    // Without a caller's Outcome, the refusal goes into a local one and is dropped, so callers
    // that want only bytes need not pass one.
    QByteArray report(dispatch::DispatchReport r, const dispatch::DispatchSelection& s, Outcome* refusal = nullptr)
    {
        Outcome none;
        return dispatch::dispatchReportBytes(db, r, s, head, refusal ? refusal : &none);
    }
};

} // namespace mb::test
