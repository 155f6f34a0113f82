/*
 * Puts about one free box in three onto challans of series A, saved through the challan service so
 * that each challan also carries its invoice. Boxes are read in box-number order and collected per
 * lot and grade. When a collection reaches `LineBoxes`, a challan is saved with it as the first
 * line, plus any boxes of another grade of the same lot as a second line. Leftover collections
 * become one-line challans at the end. Saves share a transaction that is opened lazily and
 * committed every `Batch` challans.
 */
#include "SeedChallans.h"

#include "challan/entry/Challans.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/accounts/AccountList.h"
#include "masters/production/Commodities.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include <map>

namespace mb::seed {

namespace {

using namespace mb::challan;

// Challans saved per transaction: each save nests in it.
constexpr int Batch = 500;
// Boxes on the first line of a challan.
constexpr int LineBoxes = 11;
const QString Series = QStringLiteral("A");

struct Party {
    QString name;
    QString gstin;
};

// Every third box not on a challan, in box order.
struct SeedBox {
    // Built from the box number, cops, net weight, twist, denier and grade columns of TPacL.
    FreeBox box;
    QString lot;
    QString denier;
    QString grade;
    QDate packed;
};

QVector<SeedBox> everyThirdFreeBox(const QSqlDatabase& db)
{
    QVector<SeedBox> all;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A box counts as free when its `t` column is anything other than 'T', including NULL.
    if (!q.exec(QStringLiteral("SELECT boxno, cops, ntwt, sz, lot, denno, grade, entdt FROM TPacL "
                               "WHERE COALESCE(t, '') <> 'T' ORDER BY boxno"))) {
        throw data::DbError(data::DbError::Kind::Failed, QStringLiteral("reading the free boxes"), q.lastQuery());
    }
    for (qint64 i = 0; q.next(); ++i) {
        // Keeps the boxes at positions 0, 3, 6, ... of the ordered result.
        if (i % 3 != 0) {
            continue;
        }
        all.append({{q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(5).toString(), q.value(6).toString()},
                    q.value(4).toString(),
                    q.value(5).toString(),
                    q.value(6).toString(),
                    data::dateFromIso(q.value(7))});
    }
    return all;
}

} // namespace

QString seedChallans(const QSqlDatabase& company, const ChallanSeedCompany& c)
{
    // Any challan already in the company means it was seeded before, and the empty result reports
    // that nothing was made.
    if (data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM LIMIT 1")).has_value()) {
        return {}; // seeded before
    }
    accounts::AccountListSelection customers;
    customers.kind = accounts::AccountListSelection::Kind::Ledgers;
    customers.subGroup = QStringLiteral("CUSTOMERS");
    QVector<Party> parties;
    for (const auto& r : accounts::ledgerListRows(company, customers)) {
        parties.append({r.name, r.gstno});
    }
    const QList<production::Commodity> commodities = production::commodities(company);
    if (parties.isEmpty() || commodities.isEmpty()) {
        return {};
    }
    // Every invoice uses the first commodity in the list.
    const production::Commodity& yarn = commodities.constFirst();

    // Boxes wait per lot and grade until a line is full; the boxes of the
    // lot's other grade waiting then ride along as a second line.
    std::map<std::pair<QString, QString>, QVector<SeedBox>> waiting;
    int made = 0;
    qint64 boxesOn = 0;
    int number = 0;
    // Empty between batches. `save` opens the next transaction when the first challan of a batch
    // arrives.
    std::optional<data::Transaction> batch;

    auto lineOf = [](const QVector<SeedBox>& boxes) {
        ChallanLine line{boxes.constFirst().lot, boxes.constFirst().denier, boxes.constFirst().grade, {}};
        for (const auto& b : boxes) {
            line.boxes.append(b.box);
        }
        return line;
    };
    auto save = [&](QVector<SeedBox>& first, QVector<SeedBox>* second) {
        if (!batch) {
            batch.emplace(company);
        }
        ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = Series;
        // Challan numbers start at 1 and count only the challans made here.
        e.number = ++number;
        QDate last;
        for (const auto* set : {&first, second}) {
            if (set && !set->isEmpty()) {
                e.lines.append(lineOf(*set));
                for (const auto& b : *set) {
                    last = qMax(last, b.packed);
                }
            }
        }
        // Dated the day after the latest packing date of its boxes, but never after the period's
        // last day.
        e.date = qMin(last.addDays(1), c.periodEnd);
        // Parties are taken in turn starting from the second: with 5 customers, challan 1 goes to
        // party 1 and challan 5 to party 0.
        const Party& p = parties.at(number % parties.size());
        e.party = p.name;
        e.tempo = QStringLiteral("GJ-05-T-%1").arg(1000 + number % 9000);
        e.transporter = QStringLiteral("SHREE ROADLINES");
        e.commodity = yarn.name;
        e.invoice.ApplyCommodity({yarn.basic, yarn.special, yarn.additional, yarn.nccd, yarn.salesTax});
        e.invoice.rates.vatPct = 0; // invoices of the GST years carry no VAT
        // The rate steps by 5 from 120 to 150 over seven challans.
        e.invoice.rates.rate = 120 + (number % 7) * 5;
        e.invoice.ApplyGstSplit(gstSplit(c.gstin, p.gstin, c.gstRate));
        // Hours run 09 to 17 and minutes step by 7. Challan 10, for example, is invoiced at 10:10.
        e.invoiceTime = QTime(9 + number % 9, (number * 7) % 60).toString(QStringLiteral("HH:mm"));
        e.payDays = 30;
        // Only the first challan asks for the series to be recorded.
        e.recordSeries = number == 1;
        const Outcome o = saveNewChallan(company, e, c.userId, QDateTime(e.date, QTime(18, 0)));
        if (!o.ok()) {
            throw Error(QStringLiteral("challan %1 was refused: %2").arg(number).arg(o.message));
        }
        ++made;
        for (const auto& l : e.lines) {
            boxesOn += l.boxes.size();
        }
        // Emptying the sets lets the same map entries collect boxes for the next challan.
        first.clear();
        if (second) {
            second->clear();
        }
        // Every 500th challan commits and closes the current transaction.
        if (made % Batch == 0) {
            batch->commit();
            batch.reset();
        }
    };

    for (const SeedBox& b : everyThirdFreeBox(company)) {
        auto& set = waiting[{b.lot, b.grade}];
        set.append(b);
        // A set is saved as soon as it reaches eleven boxes, so a second line found for it holds
        // at most ten.
        if (set.size() == LineBoxes) {
            QVector<SeedBox>* second = nullptr;
            for (auto& [key, other] : waiting) {
                // Takes the first non-empty set of the same lot in map order, which means the
                // lowest other grade.
                if (key.first == b.lot && &other != &set && !other.isEmpty()) {
                    second = &other;
                    break;
                }
            }
            save(set, second);
        }
    }
    // Each remaining set becomes a one-line challan of its own, of fewer than eleven boxes.
    for (auto& [key, set] : waiting) {
        if (!set.isEmpty()) {
            save(set, nullptr);
        }
    }
    if (batch) {
        batch->commit();
    }
    return QStringLiteral("%1 challans of %2 boxes").arg(made).arg(boxesOn);
}

} // namespace mb::seed
