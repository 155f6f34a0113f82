// The challan screen's free-box list and its challan save against bare
// SQLite statements that read or write the same rows, on one company file:
//
//   challan_bench [--data DIR] [--boxes N] [--runs M] [--seed PATH]
//
// DIR (./challan-bench-data by default) is a data folder; when its company
// holds fewer than N boxes (1,000,000 by default) the seed tool makes them,
// about one in three on challans (seed DIR --boxes N; PATH is the seed
// program, by default the one built beside this tool). Then, M times each
// (50 by default), taking turns so that both meet the file in the same
// state:
//
//   free_boxes    the free boxes of a lot, grade, twist and spool count
//                 through the challan service, and the same rows read by
//                 a bare prepared statement;
//   challan_save  a new challan of 50 boxes with its invoice and the boxes'
//                 marks through the challan service (its checks, one
//                 transaction), and the same rows written by bare prepared
//                 statements (series Q for the service, R for the bare
//                 writes, so that both mark boxes that are free).
//
// Then the lookup lists that the packing and challan screens ask for on
// each focus of their boxes, each through its service beside the query over
// every box that it replaces (a bare statement; at most 5 runs each):
//
//   list_free_lots   the challan's lots with boxes on no challan
//   list_lots        the packing search's lots
//   list_entry_types the packing search's entry types
//   list_nm1 .. list_pcolor  the packing screen's names (prepared, weighed,
//                    checked by) and tube colours
//   reprint_range    the label reprint of 20 boxes, beside the statement
//                    that compared every box's number as a whole number
//
// Last, every invoice of the company is laid out as the GST invoice
// print does it: "gst_invoices  printed N  refused M  ms T".
//
// Prints per operation: name  median_ms  p99_ms  bare_median_ms  ratio
// (ratio: the median over the bare median).

#include "BenchCommon.h"
#include "challan/entry/ChallanLists.h"
#include "challan/entry/Challans.h"
#include "challan/print/ChallanLayouts.h"
#include "data/Db.h"
#include "labels/BoxReprint.h"
#include "packing/BoxSearch.h"
#include "packing/Boxes.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace mb;
using namespace mb::challan;

namespace {

struct Options {
    QString data = QStringLiteral("challan-bench-data");
    qint64 boxes = 1000000;
    int runs = 50;
    QString seed;
};

Options parse(const QStringList& args)
{
    Options o;
    o.seed = bench::defaultSeedProgram();
    bench::readOptions(args, {}, [&](const QString& key, const QString& value) {
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--boxes")) {
            o.boxes = value.toLongLong();
        } else if (key == QLatin1String("--runs")) {
            o.runs = value.toInt();
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else {
            return false;
        }
        return true;
    });
    if (o.runs < 1 || o.boxes < 0) {
        throw std::invalid_argument("--runs must be at least 1 and --boxes not negative");
    }
    return o;
}

class Bare {
public:
    explicit Bare(const QString& path)
        : db_(path, false)
    {
        free_ = db_.prepare("SELECT boxno, cops, ntwt, sz, denno, grade FROM TPacL WHERE COALESCE(t, '') <> 'T' AND "
                            "lot = ? AND grade = ? AND entdt <= ? AND sz = ? AND cops = ? ORDER BY boxno");
        begin_ = db_.prepare("BEGIN IMMEDIATE");
        commit_ = db_.prepare("COMMIT");
        line_ = db_.prepare("INSERT INTO TChalM (A1, A2, chano, invno, InvRate, chadt, tempno, ledcd, delcd, lot, den, "
                            "grade, TotBox, Cops, ntwt, chkchl, chatp, sr, UserID, TrasNm, pttot) VALUES ('', '', ?, ?, "
                            "120, ?, 'GJ-05', ?, ?, ?, ?, ?, ?, ?, ?, 1, 'TAX', 'R', ' 1|010426|0900', 'ROADLINES', 0)");
        // A box is marked only while it is what the line lists, as the
        // service marks it.
        mark_ = db_.prepare("UPDATE TPacL SET t = 'T', chano = ?, chkbx = 1, chadt = ?, chatp = '', chasr = 'R' "
                            "WHERE boxno = ? AND COALESCE(t, '') <> 'T' AND COALESCE(lot, '') = ? COLLATE NOCASE AND "
                            "COALESCE(grade, '') = ? COLLATE NOCASE AND COALESCE(denno, '') = ? COLLATE NOCASE AND "
                            "COALESCE(sz, '') = ? COLLATE NOCASE AND COALESCE(cops, 0) = ? AND "
                            "ABS(COALESCE(ntwt, 0) - ?) < 0.0005");
        change_ = db_.prepare("UPDATE ChallanChange SET lastChgNo = lastChgNo + 1 RETURNING lastChgNo");
        plastic_ = db_.prepare("SELECT COALESCE(SUM(cops), 0) FROM TPacL WHERE chano = ? AND chasr = 'R' AND chkbx = 1 "
                               "AND merge = 'T'");
        pttot_ = db_.prepare("UPDATE TChalM SET pttot = ? WHERE sr = 'R' AND chano = ? AND chkchl = 1");
        invoice_ = db_.prepare("INSERT INTO TInvM (invno, sr, invtp, invdt, invtm, tempno, ledcd, commcode, totbx, cops, "
                               "ntwt, AssVal, bedper, bedamt, sedper, sedamt, aedper, aedamt, nccdper, nccdamt, otherPer, "
                               "otheramt, cstPer, cstamt, SGstPer, SGstAmt, CGstPer, CGstAmt, IGstPer, IGstAmt, PayTerm, "
                               "SalPer, SalAmt, BillAmt, BasicBal, SpeBal, AddBal, exerate, trate, BrockCode, job, "
                               "UserID, ChgNo) VALUES (?, 'R', 'O', ?, '10:30', 'GJ-05', ?, 54023300, ?, ?, ?, ?, 0, 0, "
                               "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5, ?, 2.5, ?, 0, 0, 30, 0, 0, ?, 'RG23A', 'RG23A', "
                               "'RG23A', 0, 120, 0, 'POL', ' 1|010426|0900', ?)");
    }
    int freeBoxes(const FreeBoxQuery& q)
    {
        const QByteArray texts[] = {q.lot.toUtf8(), q.grade.toUtf8(), data::isoDate(q.challanDate).toUtf8(),
                                    q.twist.toUtf8()};
        for (int i = 0; i < 4; ++i) {
            sqlite3_bind_text(free_, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        }
        sqlite3_bind_int64(free_, 5, *q.spools);
        int n = 0;
        int rc = 0;
        while ((rc = sqlite3_step(free_)) == SQLITE_ROW) {
            // The same columns the service reads, as text and numbers.
            volatile sqlite3_int64 cops = sqlite3_column_int64(free_, 1);
            volatile double net = sqlite3_column_double(free_, 2);
            for (int c : {0, 3, 4, 5}) {
                volatile const unsigned char* t = sqlite3_column_text(free_, c);
                (void)t;
            }
            (void)cops;
            (void)net;
            ++n;
        }
        sqlite3_reset(free_);
        db_.check(rc);
        return n;
    }

    // The rows a one-line challan save writes: the line, the boxes' marks,
    // the line's plastic-tube spools and the invoice.
    void save(int number, const ChallanLine& l, const QDate& date, qint64 party, const InvoiceAmounts& a)
    {
        db_.step(begin_);
        const QByteArray day = data::isoDate(date).toUtf8();
        const QByteArray lot = l.lot.toUtf8();
        const QByteArray den = l.denier.toUtf8();
        const QByteArray grade = l.grade.toUtf8();
        int i = 1;
        sqlite3_bind_int(line_, i++, number);
        sqlite3_bind_int(line_, i++, number);
        sqlite3_bind_text(line_, i++, day.constData(), int(day.size()), SQLITE_STATIC);
        sqlite3_bind_int64(line_, i++, party);
        sqlite3_bind_int64(line_, i++, party);
        sqlite3_bind_text(line_, i++, lot.constData(), int(lot.size()), SQLITE_STATIC);
        sqlite3_bind_text(line_, i++, den.constData(), int(den.size()), SQLITE_STATIC);
        sqlite3_bind_text(line_, i++, grade.constData(), int(grade.size()), SQLITE_STATIC);
        sqlite3_bind_int(line_, i++, int(l.boxes.size()));
        sqlite3_bind_int64(line_, i++, l.totalSpools());
        sqlite3_bind_double(line_, i++, l.totalNet());
        db_.step(line_);
        for (const FreeBox& b : l.boxes) {
            const QByteArray boxno = b.boxno.toUtf8();
            const QByteArray boxGrade = b.grade.toUtf8();
            const QByteArray boxDenier = b.denier.toUtf8();
            const QByteArray twist = b.twist.toUtf8();
            sqlite3_bind_int(mark_, 1, number);
            sqlite3_bind_text(mark_, 2, day.constData(), int(day.size()), SQLITE_STATIC);
            sqlite3_bind_text(mark_, 3, boxno.constData(), int(boxno.size()), SQLITE_STATIC);
            sqlite3_bind_text(mark_, 4, lot.constData(), int(lot.size()), SQLITE_STATIC);
            sqlite3_bind_text(mark_, 5, boxGrade.constData(), int(boxGrade.size()), SQLITE_STATIC);
            sqlite3_bind_text(mark_, 6, boxDenier.constData(), int(boxDenier.size()), SQLITE_STATIC);
            sqlite3_bind_text(mark_, 7, twist.constData(), int(twist.size()), SQLITE_STATIC);
            sqlite3_bind_int64(mark_, 8, b.spools);
            sqlite3_bind_double(mark_, 9, b.net);
            db_.step(mark_);
            if (sqlite3_changes(db_.handle()) != 1) {
                throw std::runtime_error("bare save: a box was taken");
            }
        }
        sqlite3_bind_int(plastic_, 1, number);
        db_.check(sqlite3_step(plastic_));
        const sqlite3_int64 spools = sqlite3_column_int64(plastic_, 0);
        sqlite3_reset(plastic_);
        sqlite3_bind_int64(pttot_, 1, spools);
        sqlite3_bind_int(pttot_, 2, number);
        db_.step(pttot_);
        db_.check(sqlite3_step(change_));
        const sqlite3_int64 change = sqlite3_column_int64(change_, 0);
        sqlite3_reset(change_);
        i = 1;
        sqlite3_bind_int(invoice_, i++, number);
        sqlite3_bind_text(invoice_, i++, day.constData(), int(day.size()), SQLITE_STATIC);
        sqlite3_bind_int64(invoice_, i++, party);
        sqlite3_bind_int(invoice_, i++, int(l.boxes.size()));
        sqlite3_bind_int(invoice_, i++, l.totalSpools());
        sqlite3_bind_double(invoice_, i++, l.totalNet());
        sqlite3_bind_double(invoice_, i++, a.assessable);
        sqlite3_bind_double(invoice_, i++, a.sgst);
        sqlite3_bind_double(invoice_, i++, a.cgst);
        sqlite3_bind_double(invoice_, i++, a.bill);
        sqlite3_bind_int64(invoice_, i++, change);
        db_.step(invoice_);
        db_.step(commit_);
    }

private:
    bench::BareDb db_;
    sqlite3_stmt* free_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* line_ = nullptr;
    sqlite3_stmt* mark_ = nullptr;
    sqlite3_stmt* plastic_ = nullptr;
    sqlite3_stmt* pttot_ = nullptr;
    sqlite3_stmt* invoice_ = nullptr;
    sqlite3_stmt* change_ = nullptr;
};

void measure(const Options& o, const QString& company)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
    Bare bare(company);
    const QString party = data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd > 0 ORDER BY ledcd "
                                                          "LIMIT 1"))
                              .value_or(QVariant())
                              .toString();
    const QString commodity =
        data::scalar(db, QStringLiteral("SELECT Commodity FROM TExcMst LIMIT 1")).value_or(QVariant()).toString();
    const qint64 partyCode =
        data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {party}).value_or(0).toLongLong();
    if (party.isEmpty() || commodity.isEmpty()) {
        throw std::runtime_error("the company has no ledger account or commodity");
    }
    const QString lot =
        data::scalar(db, QStringLiteral("SELECT lot FROM TPacL GROUP BY lot ORDER BY COUNT(*) DESC LIMIT 1"))
            .value_or(QVariant())
            .toString();
    const QDate day = data::dateFromIso(
        data::scalar(db, QStringLiteral("SELECT MAX(entdt) FROM TPacL")).value_or(QVariant()));

    std::printf("name  median_ms  p99_ms  bare_median_ms  ratio\n");
    {
        FreeBoxQuery q;
        q.lot = lot;
        q.grade = QStringLiteral("1 St");
        q.twist = QStringLiteral("S");
        q.spools = 24;
        q.challanDate = day;
        std::vector<double> service;
        std::vector<double> plain;
        QElapsedTimer t;
        int listed = 0;
        for (int i = 0; i < o.runs; ++i) {
            t.start();
            listed = int(freeBoxes(db, q).size());
            service.push_back(bench::elapsedMs(t));
            t.start();
            if (bare.freeBoxes(q) != listed) {
                throw std::runtime_error("the bare statement read other rows");
            }
            plain.push_back(bench::elapsedMs(t));
        }
        std::printf("# free boxes of lot %s, grade 1 St, twist S, 24 spools: %d rows\n", qPrintable(lot), listed);
        bench::printTimingRow("free_boxes", service, plain);
    }
    {
        FreeBoxQuery q;
        q.lot = lot;
        q.grade = QStringLiteral("1 St");
        q.challanDate = day;
        QVector<FreeBox> pool = freeBoxes(db, q);
        if (pool.size() < 100 * o.runs) {
            throw std::runtime_error("too few free boxes for the challan saves");
        }
        const int firstQ = data::scalar(db, QStringLiteral("SELECT COALESCE(MAX(chano), 0) + 1 FROM TChalM WHERE sr = 'Q'"))
                               ->toInt();
        const int firstR = data::scalar(db, QStringLiteral("SELECT COALESCE(MAX(chano), 0) + 1 FROM TChalM WHERE sr = 'R'"))
                               ->toInt();
        std::vector<double> service;
        std::vector<double> plain;
        QElapsedTimer t;
        qsizetype next = 0;
        for (int i = 0; i < o.runs; ++i) {
            ChallanEntry e;
            e.type = QStringLiteral("TAX");
            e.series = QStringLiteral("Q");
            e.number = firstQ + i;
            e.date = day;
            e.party = party;
            e.commodity = commodity;
            e.tempo = QStringLiteral("GJ-05");
            e.transporter = QStringLiteral("ROADLINES");
            e.invoice.rates.rate = 120;
            e.invoice.rates.sgstPct = 2.5;
            e.invoice.rates.cgstPct = 2.5;
            e.invoiceTime = QStringLiteral("10:30");
            e.recordSeries = i == 0 && firstQ == 1;
            ChallanLine l{lot, pool.at(next).denier, QStringLiteral("1 St"), pool.mid(next, 50)};
            next += 50;
            e.lines = {l};
            t.start();
            const Outcome o = saveNewChallan(db, e, 1, QDateTime::currentDateTime());
            service.push_back(bench::elapsedMs(t));
            if (!o.ok()) {
                throw std::runtime_error("challan save refused: " + o.message.toStdString());
            }

            ChallanLine b{lot, l.denier, l.grade, pool.mid(next, 50)};
            next += 50;
            const InvoiceAmounts a = e.invoice.ComputeInvoice(b.totalNet());
            t.start();
            bare.save(firstR + i, b, day, partyCode, a);
            plain.push_back(bench::elapsedMs(t));
        }
        bench::printTimingRow("challan_save", service, plain);
    }
}

// Reads every row of a bare statement, every column as text.
int bareTexts(bench::BareDb& bare, const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    sqlite3_stmt* st = bare.prepareOnce(sql);
    if (bind) {
        bind(st);
    }
    int n = 0;
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            volatile const unsigned char* t = sqlite3_column_text(st, c);
            (void)t;
        }
        ++n;
    }
    sqlite3_finalize(st);
    bare.check(rc);
    return n;
}

void measureLists(const Options& o, const QSqlDatabase& db, const QString& company)
{
    bench::BareDb bare(company, true);
    const int runs = std::min(o.runs, 5);
    auto row = [&](const char* name, const std::function<qsizetype()>& service, const char* whole,
                   const std::function<void(sqlite3_stmt*)>& bind = {}) {
        std::vector<double> ours;
        std::vector<double> plain;
        qsizetype listed = 0;
        int read = 0;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(bench::timedMs([&] { listed = service(); }));
            plain.push_back(bench::timedMs([&] { read = bareTexts(bare, whole, bind); }));
        }
        if (listed != read) {
            throw std::runtime_error(std::string(name) + ": the list and the whole-table query differ");
        }
        std::printf("# %s: %d rows\n", name, read);
        bench::printTimingRow(name, ours, plain);
    };
    using packing::NameField;
    row("list_free_lots", [&] { return lotsWithFreeBoxes(db).size(); },
        "SELECT DISTINCT lot FROM TPacL WHERE chano = 0 ORDER BY lot");
    row("list_lots", [&] { return packing::boxLots(db).size(); },
        "SELECT DISTINCT lot FROM TPacL WHERE lot <> '' ORDER BY lot");
    row("list_entry_types", [&] { return packing::boxEntryTypes(db).size(); },
        "SELECT DISTINCT entp FROM TPacL WHERE entp <> '' ORDER BY entp");
    row("list_nm1", [&] { return packing::storedNames(db, NameField::PreparedBy).size(); },
        "SELECT DISTINCT nm1 FROM TPacL WHERE nm1 <> '' ORDER BY nm1");
    row("list_nm2", [&] { return packing::storedNames(db, NameField::WeighedBy).size(); },
        "SELECT DISTINCT nm2 FROM TPacL WHERE nm2 <> '' ORDER BY nm2");
    row("list_nm3", [&] { return packing::storedNames(db, NameField::CheckedBy).size(); },
        "SELECT DISTINCT nm3 FROM TPacL WHERE nm3 <> '' ORDER BY nm3");
    row("list_pcolor", [&] { return packing::storedNames(db, NameField::TubeColour).size(); },
        "SELECT DISTINCT pcolor FROM TPacL WHERE pcolor <> '' ORDER BY pcolor");
    // Twenty boxes from the middle of series A.
    const int from = int(o.boxes / 2) + 1;
    const labels::BoxRange range{QStringLiteral("A"), QString::number(from), QString::number(from + 19)};
    row("reprint_range", [&] { return qsizetype(labels::selectReprintBoxes(db, range).size()); },
        "SELECT nm1, nm2, nm3, pcolor, boxno, grwt, denno, lot, cops, grade, trwt, ntwt, sz, merge, entdt FROM TPacL "
        "WHERE upper(substr(boxno, 1, 1)) = upper('A') AND CAST(replace(substr(boxno, 2), ' ', '0') AS INTEGER) "
        "BETWEEN ? AND ? ORDER BY boxno",
        [&](sqlite3_stmt* st) {
            sqlite3_bind_int(st, 1, from);
            sqlite3_bind_int(st, 2, from + 19);
        });
}

// Lays out every invoice of the company as the GST invoice print does.
void printEveryInvoice(const QSqlDatabase& db)
{
    int printed = 0;
    int refused = 0;
    const double ms = bench::timedMs([&] {
        for (const auto& r : data::rows(db, QStringLiteral("SELECT sr, invno FROM TInvM ORDER BY sr, invno"))) {
            const LayoutResult l = gstInvoice(db, r[0].toString(), r[1].toInt(), LayoutOptions());
            if (l.printed()) {
                ++printed;
            } else {
                ++refused;
                std::printf("# refused: %s %d\n", qPrintable(r[0].toString()), r[1].toInt());
            }
        }
    });
    std::printf("gst_invoices  printed %d  refused %d  ms %.0f\n", printed, refused, ms);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "challan_bench", [](const QStringList& args) {
        const Options o = parse(args);
        bench::seedBoxes(o.seed, o.data, o.boxes, true);
        measure(o, bench::companyFile(o.data));
        const QSqlDatabase db = QSqlDatabase::database(data::CompanyDbName);
        measureLists(o, db, bench::companyFile(o.data));
        printEveryInvoice(db);
    });
}
