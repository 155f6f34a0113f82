// An older database may hold two items, departments or commodities whose
// names differ by an outer blank or tab ("POY " beside POY). Each is saved
// as itself, whatever its name holds: a change of another field keeps the name as stored and leaves
// the twin as it was; the name as it prints, or another row's, is refused
// as that master refuses a duplicate.

#include "data/Db.h"
#include "masters/production/Commodities.h"
#include "masters/production/Departments.h"
#include "masters/production/Guards.h"
#include "masters/production/Items.h"
#include "support/TestSession.h"
#include "support/TwinRows.h"
#include "ProductionData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace mb;
using namespace mb::production;

namespace {

class TwinNames : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();
};

// One master: rows 1 (the name), 2 (its twin with a blank or tab) and 3
// (another name), and the save of a row loaded by its number with the name
// given and another field changed.
struct Master {
    const char* name;
    test::TwinTable table;
    const char* rows; // the INSERT of rows 1, 2 and 3; %1 the twin's blank
    const char* twin; // row 2's name as stored, %1 its blank
    QString other;    // row 3's name
    QString changed;  // the field as the save leaves it
    QString duplicate;
    QString retyped;       // row 2's name in other capitals, its blank kept
    QString retypedStored; // that name as the master stores a new one
    std::function<Outcome(const QSqlDatabase&, qint32 row, const QString& name)> save;
};

std::vector<Master> masters(int user)
{
    return {
        {"items", {"TMItem", "ITENO", "ITENM", "ITERT"},
         "INSERT INTO TMItem (ITENO, ITENM, IteGp, ITERT, ITEUN) VALUES "
         "(1, 'POY', 'YARN', 10, 'Kg'), (2, 'POY%1', 'YARN', 20, 'Kg'), (3, 'NYLON', 'YARN', 30, 'Kg')",
         "POY%1", QStringLiteral("NYLON"), QStringLiteral("25"),
         QStringLiteral(" Item Entry Allready Exist or Empty...    \n\nYou Have To Change Item Name .."),
         QStringLiteral("Poy "), QStringLiteral("Poy"),
         [](const QSqlDatabase& db, qint32 row, const QString& name) {
             const auto loaded = loadItem(db, row);
             const ItemEntry e{name, loaded->item.group, QStringLiteral("25"), QStringLiteral("0"), loaded->item.unit,
                               QStringLiteral("0"), QStringLiteral("0"), QString()};
             return updateItem(db, *loaded, e);
         }},
        {"departments", {"TMDept", "DeptNo", "Dept", "DeptHead"},
         "INSERT INTO TMDept (DeptNo, Dept, DeptHead) VALUES "
         "(1, 'TEXTURISING', 'A'), (2, 'TEXTURISING%1', 'B'), (3, 'PACKING', 'C')",
         "TEXTURISING%1", QStringLiteral("PACKING"), QStringLiteral("NEW HEAD"),
         QStringLiteral("Department Name Already Exist"), QStringLiteral("Texturising "),
         QStringLiteral("TEXTURISING"),
         [user](const QSqlDatabase& db, qint32 row, const QString& name) {
             const auto loaded = loadDepartment(db, row);
             return updateDepartment(db, *loaded, {row, name, QStringLiteral("NEW HEAD"), {}, {}, {}}, user);
         }},
        {"commodities", {"TExcMst", "CommId", "Commodity", "Basic"},
         "INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) VALUES "
         "(1, 'POLY', 1, 8, 0, 0, 0, 0), (2, 'POLY%1', 2, 8, 0, 0, 0, 0), (3, 'NYLON', 3, 8, 0, 0, 0, 0)",
         "POLY%1", QStringLiteral("NYLON"), QStringLiteral("9"),
         QStringLiteral("This commodity is in the master already."), QStringLiteral("Poly "),
         QStringLiteral("Poly"),
         [](const QSqlDatabase& db, qint32 row, const QString& name) {
             const auto loaded = loadCommodity(db, row);
             const QString zero = QStringLiteral("0");
             const CommodityEntry e{name, QString::number(loaded->commodity.code), QStringLiteral("9"), zero, zero,
                                    zero, zero};
             return updateCommodity(db, *loaded, e, test::rightsFor(CommodityModule, true));
         }},
    };
}

TEST_F(TwinNames, EachTwinIsSavedAsItselfAndItsNameAsItPrintsIsADuplicate)
{
    for (const Master& m : masters(session.userId)) {
        for (const QString& blank : {QStringLiteral(" "), QStringLiteral("\t")}) {
            SCOPED_TRACE(std::string(m.name) + (blank == QLatin1String("\t") ? ", twin by a tab" : ", twin by a blank"));
            data::exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(m.table.table)));
            data::exec(db, QString::fromLatin1(m.rows).arg(blank));
            const QString twin = QString::fromLatin1(m.twin).arg(blank);
            const QString printed = twin.trimmed();
            test::TwinRows expected = test::twinRows(db, m.table);

            const Outcome saved = m.save(db, 2, twin);
            EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
            expected[2] = test::twinRow(twin, m.changed);
            EXPECT_EQ(test::twinRows(db, m.table), expected)
                << "the twin changed, under its name as stored; the row without the blank as it was";
            expected = test::twinRows(db, m.table); // each step below changes what it says only

            for (const QString& name : {printed, m.other, m.other.toLower()}) {
                SCOPED_TRACE("the twin renamed " + name.toStdString());
                const Outcome o = m.save(db, 2, name);
                EXPECT_EQ(o.kind, Outcome::Kind::Refused);
                EXPECT_EQ(o.message, m.duplicate);
                EXPECT_EQ(test::twinRows(db, m.table), expected) << "nothing merged, nothing written";
            }

            EXPECT_TRUE(m.save(db, 1, printed).ok()) << "the row without the blank, its name left as stored";
            expected[1] = test::twinRow(printed, m.changed);
            EXPECT_EQ(test::twinRows(db, m.table), expected);
        }
    }
}

// These masters keep a name as stored only as it was stored letter for
// letter: the twin's name retyped in other capitals ("Poy " over "POY ") is
// a new name, a duplicate of the row without the blank, and where that row
// is gone, stored as the clerk typed it, as the master stores a new name.
TEST_F(TwinNames, ANameRetypedInOtherCapitalsIsANewName)
{
    for (const Master& m : masters(session.userId)) {
        SCOPED_TRACE(m.name);
        data::exec(db, QString::fromLatin1(m.rows).arg(QLatin1Char(' ')));
        test::TwinRows expected = test::twinRows(db, m.table);

        const Outcome o = m.save(db, 2, m.retyped);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, m.duplicate);
        EXPECT_EQ(test::twinRows(db, m.table), expected) << "nothing written";

        data::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(QLatin1String(m.table.table),
                                                                        QLatin1String(m.table.key)));
        expected.remove(1);
        const Outcome alone = m.save(db, 2, m.retyped);
        EXPECT_TRUE(alone.ok()) << alone.message.toStdString();
        expected[2] = test::twinRow(m.retypedStored, m.changed);
        EXPECT_EQ(test::twinRows(db, m.table), expected) << "the name as typed, not as it was stored";
    }
}

} // namespace
