#include "challan/entry/Challans.h"

#include "common/Runtime.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "packing/Boxes.h"

namespace mb::challan {

namespace {

const QString SaveTitle = QStringLiteral("Challan");

std::optional<qint64> ledgerCode(const QSqlDatabase& db, const QString& name)
{
    const auto code = data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {name});
    if (!code) {
        return std::nullopt;
    }
    return code->toLongLong();
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Marks one box as on the challan line; false when it is on a challan
// already (or gone), so that the save can be undone.
bool markBox(const QSqlDatabase& db, const QString& boxno, int number, int line, const QString& series,
             const QDate& date)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("UPDATE TPacL SET t = 'T', chano = ?, chkbx = ?, chadt = ?, chatp = '', "
                                            "chasr = ? WHERE boxno = ? AND COALESCE(t, '') <> 'T'"),
                             {number, line, isoDate(date), series, boxno});
    return q.numRowsAffected() == 1;
}

// The spools of a line's boxes on plastic tubes (merge 'T'), 0 when none.
int plasticSpools(const QSqlDatabase& db, const QString& series, int number, int line)
{
    return data::scalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(cops), 0) FROM TPacL WHERE chano = ? AND chasr = ? "
                                       "AND chkbx = ? AND merge = 'T'"),
                        {number, series, line})
        .value_or(0)
        .toInt();
}

} // namespace

QVector<FreeBox> freeBoxes(const QSqlDatabase& company, const FreeBoxQuery& query)
{
    QString sql = QStringLiteral("SELECT boxno, cops, ntwt, sz FROM TPacL WHERE COALESCE(t, '') <> 'T' AND lot = ? "
                                 "AND grade = ? AND entdt <= ?");
    QVariantList values{query.lot, query.grade, isoDate(query.challanDate)};
    if (!query.twist.isEmpty()) {
        sql += QStringLiteral(" AND sz = ?");
        values << query.twist;
    }
    if (query.spools) {
        sql += QStringLiteral(" AND cops = ?");
        values << *query.spools;
    }
    if (!query.entryType.isEmpty()) {
        sql += QStringLiteral(" AND entp = ?");
        values << query.entryType;
    }
    sql += QStringLiteral(" ORDER BY boxno");
    QVector<FreeBox> boxes;
    for (const auto& r : data::rows(company, sql, values)) {
        boxes.append({r[0].toString(), r[1].toInt(), r[2].toDouble(), r[3].toString()});
    }
    return boxes;
}

QStringList freeGrades(const QSqlDatabase& company, const QString& lot, const QDate& challanDate)
{
    QStringList grades;
    for (const auto& r : data::rows(company,
                                    QStringLiteral("SELECT DISTINCT grade FROM TPacL WHERE COALESCE(t, '') <> 'T' "
                                                   "AND lot = ? AND entdt <= ? ORDER BY grade"),
                                    {lot, isoDate(challanDate)})) {
        grades.append(r[0].toString());
    }
    return grades;
}

int ChallanLine::totalSpools() const
{
    int n = 0;
    for (const auto& b : boxes) {
        n += b.spools;
    }
    return n;
}

double ChallanLine::totalNet() const
{
    double kg = 0;
    for (const auto& b : boxes) {
        kg += b.net;
    }
    return kg;
}

double ChallanEntry::totalNet() const
{
    double kg = 0;
    for (const auto& l : lines) {
        kg += l.totalNet();
    }
    return kg;
}

QString storedChallanType(const QString& type)
{
    return type.left(3).leftJustified(3, QLatin1Char(' '));
}

Outcome saveNewChallan(const QSqlDatabase& company, const ChallanEntry& e, int userId, const QDateTime& now)
{
    const QString series = e.series.trimmed();
    if (e.number <= 0) {
        return Outcome::refused(QStringLiteral("Enter the Challan No"), {}, Outcome::Look::Plain,
                                QStringLiteral("txtChlno"));
    }
    if (e.party.isEmpty()) {
        return Outcome::refused(QStringLiteral("Enter Party Please"), {}, Outcome::Look::Plain,
                                QStringLiteral("atxtParty"));
    }
    if (e.lines.isEmpty() || e.lines.constFirst().boxes.isEmpty()) {
        return Outcome::refused(QStringLiteral("The challan has no boxes."), SaveTitle);
    }

    data::Transaction tx(company);
    // Codes from the names as they stand now.
    const auto party = ledgerCode(company, e.party);
    if (!party) {
        return Outcome::refused(QStringLiteral("Party Not Found, Check the Spell"), {}, Outcome::Look::Plain,
                                QStringLiteral("atxtParty"));
    }
    const auto delivery = e.delivery.isEmpty() ? party : ledgerCode(company, e.delivery);
    if (!delivery) {
        return Outcome::refused(QStringLiteral("No Record"), {}, Outcome::Look::Plain, QStringLiteral("txtDelCode"));
    }
    qint64 broker = 0;
    if (!e.broker.isEmpty()) {
        const auto b = ledgerCode(company, e.broker);
        if (!b) {
            return Outcome::refused(QStringLiteral("Brocker Not Found, Check the Spell"), {}, Outcome::Look::Plain,
                                    QStringLiteral("AtBrk"));
        }
        broker = *b;
    }
    const auto commCode =
        data::scalar(company, QStringLiteral("SELECT CommCode FROM TExcMst WHERE Commodity = ?"), {e.commodity});
    if (!commCode) {
        return Outcome::refused(QStringLiteral("Select the commodity of the invoice."), SaveTitle,
                                Outcome::Look::Exclamation, QStringLiteral("comboComdity"));
    }
    // Checked again here: another user may have saved this number since it
    // was typed.
    if (data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ?"), {series, e.number})) {
        return Outcome::refused(QStringLiteral("Challan No. %1 already exists in series %2.").arg(e.number).arg(series),
                                SaveTitle, Outcome::Look::Exclamation, QStringLiteral("txtChlno"));
    }

    if (e.recordSeries) {
        data::exec(company, QStringLiteral("INSERT INTO NoMst (TYPE, ChallanTp, NOm, SERIES) VALUES ('CHA', '', 1, ?)"),
                   {e.series});
    }
    const QString stamp = packing::userStamp(userId, now);
    const InvoiceAmounts a = e.invoice.ComputeInvoice(e.totalNet());
    const InvoiceRates& r = e.invoice.rates;
    int boxes = 0;
    int spools = 0;
    for (int i = 0; i < e.lines.size(); ++i) {
        const ChallanLine& l = e.lines[i];
        const int line = i + 1;
        data::exec(company,
                   QStringLiteral("INSERT INTO TChalM (A1, A2, chano, invno, InvRate, chadt, tempno, ledcd, delcd, "
                                  "lot, den, grade, TotBox, Cops, ntwt, chkchl, chatp, sr, UserID, TrasNm, pttot) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   {e.containerNo, e.are1No, e.number, e.number, r.rate, isoDate(e.date), e.tempo, *party, *delivery,
                    l.lot, l.denier, l.grade, l.boxes.size(), l.totalSpools(), l.totalNet(), line,
                    storedChallanType(e.type), series, stamp, e.transporter});
        for (const FreeBox& b : l.boxes) {
            if (!markBox(company, b.boxno, e.number, line, series, e.date)) {
                return Outcome::refused(
                    QStringLiteral("Box %1 is already on a challan. Nothing was saved.").arg(b.boxno), SaveTitle);
            }
        }
        data::exec(company, QStringLiteral("UPDATE TChalM SET pttot = ? WHERE sr = ? AND chano = ? AND chkchl = ?"),
                   {plasticSpools(company, series, e.number, line), series, e.number, line});
        boxes += l.boxes.size();
        spools += l.totalSpools();
    }
    data::exec(company, QStringLiteral("UPDATE NoMst SET NOm = ? WHERE TYPE = 'CHA' AND SERIES = ?"),
               {e.number, e.series});
    data::exec(company,
               QStringLiteral("INSERT INTO TInvM (invno, sr, invtp, invdt, invtm, tempno, ledcd, commcode, totbx, "
                              "cops, ntwt, AssVal, bedper, bedamt, sedper, sedamt, aedper, aedamt, nccdper, nccdamt, "
                              "otherPer, otheramt, cstPer, cstamt, SGstPer, SGstAmt, CGstPer, CGstAmt, IGstPer, "
                              "IGstAmt, PayTerm, SalPer, SalAmt, BillAmt, BasicBal, SpeBal, AddBal, exerate, trate, "
                              "BrockCode, job, UserID) VALUES (?, ?, 'O', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {e.number, series, isoDate(e.date), e.invoiceTime.toString(QStringLiteral("hh:mm")), e.tempo, *party,
                mb::Val(mb::Format(commCode->toDouble(), QStringLiteral("0.00##"))), boxes, spools, e.totalNet(),
                a.assessable, r.basicPct, a.basic, r.specialPct, a.special, r.higherCessPct, a.higherCess,
                r.eduCessPct, a.eduCess, r.transportPerKg, a.transport, r.octroiPct, a.octroi, r.sgstPct, a.sgst,
                r.cgstPct, a.cgst, r.igstPct, a.igst, e.payDays, r.vatPct, a.vat, a.bill, e.basicRegister,
                e.specialRegister, e.cessRegister, e.withExciseRate, r.rate, broker, e.commodity.left(3), stamp});
    tx.commit();
    return Outcome::done();
}

Outcome deleteChallan(const QSqlDatabase& company, const QString& seriesTyped, int number)
{
    const QString series = seriesTyped.trimmed();
    data::Transaction tx(company);
    const auto status =
        data::scalar(company, QStringLiteral("SELECT MAX(COALESCE(status, '')) FROM TChalM WHERE sr = ? AND chano = ?"),
                     {series, number});
    if (!data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ?"), {series, number})) {
        return Outcome::changedByOther(SaveTitle);
    }
    if (status && status->toString().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0) {
        return Outcome::refused(QStringLiteral("Invoice is made of this challan; it cannot be deleted."), SaveTitle);
    }
    data::exec(company,
               QStringLiteral("UPDATE TPacL SET t = 'F', chano = 0, chkbx = 0, chadt = NULL, chatp = '', chasr = '' "
                              "WHERE chano = ? AND chasr = ?"),
               {number, series});
    data::exec(company, QStringLiteral("DELETE FROM TChalM WHERE sr = ? AND chano = ?"), {series, number});
    data::exec(company, QStringLiteral("DELETE FROM TInvM WHERE sr = ? AND invno = ?"), {series, number});
    tx.commit();
    return Outcome::done();
}

} // namespace mb::challan
