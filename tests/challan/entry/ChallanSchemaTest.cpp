// The challan tables in a company database: a new database has every column
// the other subsystems read and the keys of a challan; one of an older build
// gains the columns that build added later.

#include "data/Db.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace mb;

TEST(ChallanSchema, NewDatabaseHasTheColumnsOthersReadAndTheKeys)
{
    test::TestSession session;
    const QSqlDatabase db = session.company();
    for (const char* c : {"TrasNm", "A1", "A2", "pttot", "status", "totamt", "UserID"}) {
        EXPECT_TRUE(data::columnExists(db, QStringLiteral("TChalM"), QString::fromLatin1(c))) << c;
    }
    for (const char* c : {"SGstPer", "IGstAmt", "UGstPer", "SalTaxx", "Qual", "entno", "invSr", "BrockCode"}) {
        EXPECT_TRUE(data::columnExists(db, QStringLiteral("TInvM"), QString::fromLatin1(c))) << c;
    }
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl) VALUES (5, 'O', 1)"));
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl) VALUES (5, 'T', 1)"));
    EXPECT_THROW(data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl) VALUES (5, 'o', 1)")),
                 data::DbError)
        << "series are told apart without regard to case";
    data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr) VALUES (5, 'O')"));
    EXPECT_THROW(data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr) VALUES (5, 'O')")), data::DbError);
    // A series accepted twice is stored twice.
    data::exec(db, QStringLiteral("INSERT INTO NoMst (TYPE, ChallanTp, NOm, SERIES) VALUES ('CHA', '', 1, 'O')"));
    data::exec(db, QStringLiteral("INSERT INTO NoMst (TYPE, ChallanTp, NOm, SERIES) VALUES ('CHA', '', 1, 'O')"));
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT pttot FROM TChalM WHERE sr = 'T'"))->toInt(), 0);
}

TEST(ChallanSchema, OlderDatabaseGainsTheLaterColumns)
{
    test::TestSession session;
    const QSqlDatabase db = session.company();
    data::exec(db, QStringLiteral("DROP TABLE TChalM"));
    data::exec(db, QStringLiteral("DROP TABLE TInvM"));
    // The tables of an older build: their keys, dates and party, without the
    // columns added since.
    data::exec(db, QStringLiteral("CREATE TABLE TChalM (chano INTEGER, sr TEXT, chkchl INTEGER, chadt TEXT, "
                                  "ledcd INTEGER, invno INTEGER, ntwt INTEGER)"));
    data::exec(db, QStringLiteral("CREATE TABLE TInvM (invno INTEGER, sr TEXT, invdt TEXT, ledcd INTEGER, "
                                  "AssVal INTEGER)"));
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, ntwt) VALUES (1, 'O', 1, 10)"));
    data::exec(db, QStringLiteral("PRAGMA user_version = 23"));
    data::upgradeSchema(db, data::DbKind::Company);

    EXPECT_EQ(data::schemaVersion(db), data::currentSchemaVersion(data::DbKind::Company));
    for (const char* c : {"TrasNm", "A1", "A2"}) {
        EXPECT_TRUE(data::columnExists(db, QStringLiteral("TChalM"), QString::fromLatin1(c))) << c;
    }
    for (const char* c : {"SGstPer", "SGstAmt", "CGstPer", "CGstAmt", "IGstPer", "IGstAmt", "UGstPer", "UGstAmt"}) {
        EXPECT_TRUE(data::columnExists(db, QStringLiteral("TInvM"), QString::fromLatin1(c))) << c;
    }
    // A weight with decimals goes into the older whole-number column as it is.
    data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 10.125"));
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT ntwt FROM TChalM"))->toDouble(), 10.125);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT count(*) FROM TChalM"))->toInt(), 1);
}
