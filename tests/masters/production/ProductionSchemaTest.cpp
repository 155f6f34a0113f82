// The tables of the production masters in a company database: a database
// that runs their steps again (an older build's, or one whose version was
// set back) keeps its rows and its department counter.

#include "data/Db.h"
#include "data/Schema.h"
#include "masters/production/Lots.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace mb;

TEST(ProductionSchema, StepsRunAgainKeepTheRowsAndTheCounter)
{
    test::TestSession session;
    const QSqlDatabase db = session.company();
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M1"), QStringLiteral("80"), {}}, std::nullopt).ok());
    data::exec(db, QStringLiteral("UPDATE ConMst SET SrNo = 7 WHERE TYPE = 'Dep'"));

    // As a database before the production masters' steps.
    data::exec(db, QStringLiteral("PRAGMA user_version = 7"));
    data::upgradeSchema(db, data::DbKind::Company);

    EXPECT_EQ(data::schemaVersion(db), data::currentSchemaVersion(data::DbKind::Company));
    EXPECT_TRUE(production::findLot(db, QStringLiteral("M1")));
    const auto counters = data::rows(db, QStringLiteral("SELECT TYPE, SrNo FROM ConMst"));
    ASSERT_EQ(counters.size(), 1);
    EXPECT_EQ(counters[0][0].toString(), QStringLiteral("Dep"));
    EXPECT_EQ(counters[0][1].toInt(), 7);
}
