// An older database may hold two groups (purchase types), sub-groups or
// ledger accounts whose names differ by an outer blank ("GENERAL " beside
// GENERAL). Each is saved as itself: a change of another field keeps the
// name as stored and leaves the twin as it was; the name as it prints, or
// another row's, is refused as that master refuses a duplicate.

#include "AccountsData.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/accounts/SubGroups.h"
#include "support/TestSession.h"
#include "support/TwinRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace mb;
using namespace mb::accounts;

namespace {

class TwinNames : public ::testing::Test {
public: // the masters' cases reach the company through the fixture
    test::TestSession session;
    QSqlDatabase db = session.company();

    // RAM TRADERS through the ledger master, and its twin with a blank
    // under code 99, as an older build left it.
    void twinLedgers()
    {
        ASSERT_TRUE(addLedger(db, session.app(), test::ledgerEntry(QStringLiteral("RAM TRADERS")),
                              test::accountRights(false))
                        .ok());
        ASSERT_TRUE(addLedger(db, session.app(), test::ledgerEntry(QStringLiteral("SHAH & SONS")),
                              test::accountRights(false))
                        .ok());
        data::exec(db, QStringLiteral("CREATE TEMP TABLE older AS SELECT * FROM TMLedgr WHERE Lednm = 'RAM TRADERS'"));
        data::exec(db, QStringLiteral("UPDATE older SET ledcd = 99, Lednm = 'RAM TRADERS '"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr SELECT * FROM older"));
        data::exec(db, QStringLiteral("DROP TABLE older"));
    }
};

// One master: the row of the name, its twin with a blank and the row of
// another name, and the save of a row loaded by its code with the name
// given and another field changed.
struct Master {
    const char* name;
    test::TwinTable table;
    std::function<void(TwinNames&)> make;
    const char* plain; // the name, its twin and another name
    const char* twin;
    const char* other;
    QString changed; // the field as the save leaves it
    QString duplicate;
    std::function<Outcome(TwinNames&, qint32 code, const QString& name)> save;
};

TEST_F(TwinNames, EachTwinIsSavedAsItselfAndItsNameAsItPrintsIsADuplicate)
{
    const Master masters[] = {
        {"groups (purchase types)", {"TMGroup", "gcode", "GROUP", "gtype"},
         [](TwinNames& t) {
             data::exec(t.db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) "
                                             "VALUES ('GENERAL ', 9, 'TR', 1)"));
         },
         "GENERAL", "GENERAL ", "SUNDRY CREDITORS", QStringLiteral("BL"),
         QStringLiteral(" Plese Change The Group Name "),
         [](TwinNames& t, qint32 code, const QString& name) {
             auto loaded = loadGroup(t.db, code);
             return editGroup(t.db, *loaded, {name, 2});
         }},
        {"sub-groups", {"TMsubgp", "subcd", "subgp", "gcode"},
         [](TwinNames& t) {
             data::exec(t.db, QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) "
                                             "VALUES ('TRANSPORT', 20, 2), ('TRANSPORT ', 21, 2)"));
         },
         "TRANSPORT", "TRANSPORT ", "SUPPLIERS", QStringLiteral("3"),
         QStringLiteral(" Plese Change The Sub-Group Name "),
         [](TwinNames& t, qint32 code, const QString& name) {
             auto loaded = loadSubGroup(t.db, code);
             return editSubGroup(t.db, *loaded, {name, QStringLiteral("SUNDRY CREDITORS")});
         }},
        {"ledger accounts", {"TMLedgr", "ledcd", "Lednm", "Duepay"}, &TwinNames::twinLedgers, "RAM TRADERS",
         "RAM TRADERS ", "SHAH & SONS", QStringLiteral("45"),
         QStringLiteral("Entry AllReady Exsist Please Change Ledger Name.."),
         [](TwinNames& t, qint32 code, const QString& name) {
             auto loaded = loadLedger(t.db, code);
             LedgerEntry e = loaded->entry;
             e.name = name;
             e.duepay = 45;
             return saveLedger(t.db, t.session.app(), *loaded, e, test::accountRights(true));
         }},
    };
    for (const Master& m : masters) {
        SCOPED_TRACE(m.name);
        m.make(*this);
        const auto code = [&](const char* name) {
            return test::value(db,
                               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE BINARY")
                                   .arg(data::quoteIdentifier(QLatin1String(m.table.key)),
                                        data::quoteIdentifier(QLatin1String(m.table.table)),
                                        data::quoteIdentifier(QLatin1String(m.table.name))),
                               {QString::fromUtf8(name)})
                .toInt();
        };
        const qint32 plain = code(m.plain);
        const qint32 twin = code(m.twin);
        ASSERT_NE(plain, twin);
        test::TwinRows expected = test::twinRows(db, m.table);

        const Outcome saved = m.save(*this, twin, QString::fromUtf8(m.twin));
        EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
        expected[twin] = test::twinRow(QString::fromUtf8(m.twin), m.changed);
        EXPECT_EQ(test::twinRows(db, m.table), expected)
            << "the twin changed, under its name as stored; the row without the blank as it was";
        if (m.table.table == std::string_view("TMLedgr")) {
            // The pool lists the account once, as it prints.
            EXPECT_EQ(test::value(session.app(),
                                  QStringLiteral("SELECT group_concat('[' || Lednm || ']') FROM tmledgr "
                                                 "WHERE trim(Lednm) = 'RAM TRADERS'"))
                          .toString(),
                      QStringLiteral("[RAM TRADERS]"));
        }
        expected = test::twinRows(db, m.table); // each step below changes what it says only

        const QString other = QString::fromUtf8(m.other);
        for (const QString& name : {QString::fromUtf8(m.plain), other, other.toLower()}) {
            SCOPED_TRACE("the twin renamed " + name.toStdString());
            const Outcome o = m.save(*this, twin, name);
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, m.duplicate);
            EXPECT_EQ(test::twinRows(db, m.table), expected) << "nothing merged, nothing written";
        }

        EXPECT_TRUE(m.save(*this, plain, QString::fromUtf8(m.plain)).ok())
            << "the row without the blank, its name left as stored";
        expected[plain] = test::twinRow(QString::fromUtf8(m.plain), m.changed);
        EXPECT_EQ(test::twinRows(db, m.table), expected);
    }
}

} // namespace
