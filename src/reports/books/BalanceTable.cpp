/*
 * Builds the balance report's rows with two INSERT … SELECT statements that share the movements
 * CTE of Balances.cpp and a sums CTE that splits each account's movements into the report's six
 * columns. Amounts are summed in whole paise and divided by 100.0 only when they are inserted.
 * Each statement's bound values must follow its placeholders in order: first the thirteen dates of
 * the sums, then the type code (second statement only), then the values of the account criterion.
 */
#include "reports/books/BalanceTable.h"

#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/Scratch.h"
#include "reports/books/Balances.h"

namespace mb::books {

namespace {

// The accounts chosen: a typed group (those of every group that prints as
// it), else the class. Bound, never spliced.
QString criterion(const BookOptions& o, QVariantList& values)
{
    // An unticked group, or a group that is blank after trimming, falls back to the class.
    if (o.byGroup && !o.group.trimmed().isEmpty()) {
        values << printsAsValues(o.group);
        return printsAsSql(QStringLiteral("g.\"GROUP\""));
    }
    // The class is bound by its name, as className gives it.
    values << className(o.accountClass);
    return QStringLiteral("g.gtype = ?");
}

} // namespace

void buildBalance(const QSqlDatabase& db, const BookOptions& o)
{
    data::createScratchTable(db, BalanceTable,
                             QStringLiteral("ledcd INTEGER, Lednm TEXT COLLATE NOCASE, Balop REAL NOT NULL DEFAULT 0, "
                                            "Sale REAL NOT NULL DEFAULT 0, pur REAL NOT NULL DEFAULT 0, "
                                            "pay REAL NOT NULL DEFAULT 0, rec REAL NOT NULL DEFAULT 0, "
                                            "SaleRet REAL NOT NULL DEFAULT 0, PurRet REAL NOT NULL DEFAULT 0, "
                                            "GRP TEXT COLLATE NOCASE, \"GRoup\" TEXT COLLATE NOCASE, "
                                            "SubGroup TEXT COLLATE NOCASE, SrNo INTEGER, LastBal REAL NOT NULL DEFAULT 0, "
                                            "PPPP INTEGER, A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, A5 TEXT, A6 TEXT"));
    const QString f = data::isoDate(o.from);
    const QString t = data::isoDate(o.to);
    // Sums per account and column in one pass over the documents, in whole
    // paise (Balances.h), stored in rupees: a ledger's by its code, a
    // purchase type's without a ledger by its name.
    const QString dr = PaiseOfSql(QStringLiteral("dr"));
    const QString cr = PaiseOfSql(QStringLiteral("cr"));
    // The opening is dr minus cr of every movement dated before From, while each period column
    // takes one side of its own kind. Sums are grouped by ledcd and by ptype without regard to
    // case, so spellings of a type that differ only in case add up together.
    const QString sums = QStringLiteral(
        "s(ledcd, ptype, op, sale, pur, pay, rec, saleret, purret) AS ("
        " SELECT ledcd, ptype, SUM(CASE WHEN dt < ? THEN %1 - %2 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'sale' THEN %1 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'pur' THEN %2 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'pay' THEN %1 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'rec' THEN %2 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'saleret' THEN %2 ELSE 0 END),"
        "  SUM(CASE WHEN dt >= ? AND dt <= ? AND kind = 'purret' THEN %1 ELSE 0 END)"
        " FROM mv WHERE dt IS NOT NULL GROUP BY ledcd, ptype COLLATE NOCASE)")
                             .arg(dr, cr);
    // One From for the opening, then a From and a To for each of the six period columns, in the
    // order of the sums' placeholders.
    const QVariantList sumValues{f, f, t, f, t, f, t, f, t, f, t, f, t};
    QVariantList values = sumValues;
    const QString crit = criterion(o, values);
    const QString balop = PaiseOfSql(QStringLiteral("l.balop"));
    // The LEFT JOIN keeps a ledger with no movements: its columns are 0 and its Balop is the
    // master's. For example, balop 100.00 plus an earlier sale of 50.00 gives Balop 150.00; a
    // period pay of 20.00 and rec of 30.00 then give LastBal 150 + 20 - 30 = 140.00. SubGroup is
    // '0' when it has the group's name.
    data::exec(db,
               QStringLiteral("INSERT INTO temp.Balance (ledcd, Lednm, Balop, Sale, pur, pay, rec, SaleRet, PurRet, GRP, "
                              "\"GRoup\", SubGroup, LastBal, PPPP) WITH %1, %2 "
                              "SELECT l.ledcd, l.Lednm, (%4 + COALESCE(s.op, 0)) / 100.0, "
                              "COALESCE(s.sale, 0) / 100.0, COALESCE(s.pur, 0) / 100.0, "
                              "COALESCE(s.pay, 0) / 100.0, COALESCE(s.rec, 0) / 100.0, COALESCE(s.saleret, 0) / 100.0, "
                              "COALESCE(s.purret, 0) / 100.0, "
                              "g.gtype, g.\"GROUP\", CASE WHEN sg.subgp = g.\"GROUP\" THEN '0' ELSE sg.subgp END, "
                              "(%4 + COALESCE(s.op, 0) + COALESCE(s.sale, 0) + COALESCE(s.pay, 0) "
                              "+ COALESCE(s.purret, 0) - COALESCE(s.pur, 0) - COALESCE(s.rec, 0) - COALESCE(s.saleret, 0)) "
                              "/ 100.0, 1 "
                              "FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode LEFT JOIN TMsubgp sg ON sg.subcd = l.subcd "
                              "LEFT JOIN s ON s.ledcd = l.ledcd WHERE %3")
                   .arg(movementsCte(), sums, crit, balop),
               values);

    // A purchase type that has no ledger of its name is an account of its
    // own (Balances.h): its purchases before From open it, those of the
    // period are its debits.
    QVariantList typeValues = sumValues;
    // The code binds the SELECT's leading ?, so it comes after the thirteen dates and before the
    // criterion's values.
    typeValues << PurchaseTypeCode;
    const QString typeCrit = criterion(o, typeValues);
    // Only sums without a ledcd belong to a type. A type's bills are debits of kind 'sale', so op
    // and sale hold them. A type with no group of its name, or whose group fails the criterion,
    // gets no row.
    data::exec(db,
               QStringLiteral("INSERT INTO temp.Balance (ledcd, Lednm, Balop, Sale, GRP, \"GRoup\", SubGroup, LastBal, PPPP) "
                              "WITH %1, %2 "
                              "SELECT ?, g.\"GROUP\", s.op / 100.0, s.sale / 100.0, g.gtype, g.\"GROUP\", '0', "
                              "(s.op + s.sale) / 100.0, 1 "
                              "FROM s JOIN TMGroup g ON g.\"GROUP\" = s.ptype WHERE s.ledcd IS NULL AND %3")
                   .arg(movementsCte(), sums, typeCrit),
               typeValues);
}

} // namespace mb::books
