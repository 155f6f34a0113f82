#include "reports/sale/SaleLists.h"

#include "common/Runtime.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/production/Guards.h"

namespace mb::reports::sale {

namespace {

QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                   const std::function<QString(const QVariant&)>& text)
{
    QStringList out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        const QString t = text(r.value(0));
        if (!out.contains(t)) {
            out << t;
        }
    }
    return out;
}

QString asText(const QVariant& v)
{
    return v.toString();
}

} // namespace

QStringList saleTaxTypes(const QSqlDatabase& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT SalTaxx FROM TInvM"), {},
                  [](const QVariant& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); });
}

QStringList saleTaxRates(const QSqlDatabase& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT SalPer FROM TInvM"), {},
                  [](const QVariant& v) { return CStr(v.isNull() ? 0.0 : v.toDouble()); });
}

QStringList saleParties(const QSqlDatabase& db, const QString& commodity)
{
    if (commodity.isEmpty()) {
        return column(db,
                      QStringLiteral("SELECT DISTINCT c.Lednm FROM TInvM a JOIN TMLedgr c ON c.ledcd = a.ledcd"), {},
                      asText);
    }
    return column(db,
                  QStringLiteral("SELECT DISTINCT c.Lednm FROM TInvM a JOIN TMLedgr c ON c.ledcd = a.ledcd "
                                 "WHERE a.commcode IN (SELECT CommCode FROM TExcMst WHERE Commodity = ?)"),
                  {commodity}, asText);
}

QStringList saleCommodities(const QSqlDatabase& db, const QString& party)
{
    if (party.isEmpty()) {
        return column(db,
                      QStringLiteral("SELECT DISTINCT d.Commodity FROM TInvM a JOIN TExcMst d ON d.CommCode = "
                                     "a.commcode"),
                      {}, asText);
    }
    return column(db,
                  QStringLiteral("SELECT DISTINCT d.Commodity FROM TInvM a JOIN TExcMst d ON d.CommCode = a.commcode "
                                 "WHERE a.ledcd IN (SELECT ledcd FROM TMLedgr WHERE Lednm = ?)"),
                  {party}, asText);
}

Outcome updateInvoiceTotals(const QSqlDatabase& db, const QVector<RightEntry>& rights)
{
    if (Outcome right = production::requireEditRight(rights, ChallanModule); !right.ok()) {
        return right;
    }
    data::Transaction tx(db);
    data::exec(db, QStringLiteral(
                       "UPDATE TInvM SET "
                       "totbx = (SELECT SUM(b.TotBox) FROM TChalM b WHERE b.sr = TInvM.sr AND b.chano = TInvM.invno), "
                       "cops = (SELECT SUM(b.Cops) FROM TChalM b WHERE b.sr = TInvM.sr AND b.chano = TInvM.invno), "
                       "ntwt = (SELECT SUM(b.ntwt) FROM TChalM b WHERE b.sr = TInvM.sr AND b.chano = TInvM.invno) "
                       "WHERE EXISTS (SELECT 1 FROM TChalM b WHERE b.sr = TInvM.sr AND b.chano = TInvM.invno)"));
    tx.commit();
    return Outcome::done();
}

} // namespace mb::reports::sale
