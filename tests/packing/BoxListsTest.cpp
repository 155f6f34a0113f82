// The packing screen's lists of stored names, entry types and lots: the
// values a DISTINCT over every box gives, in the same order, read along an
// index a value at a time.

#include "ManyBoxes.h"
#include "PackingData.h"

#include "packing/BoxSearch.h"
#include "packing/Boxes.h"
#include "support/StatementSteps.h"

#include <functional>

using namespace mb;
using namespace mb::packing;

using BoxLists = test::PackingTest;

TEST_F(BoxLists, ListsGiveTheDistinctValuesWithoutReadingEveryBox)
{
    const int boxes = 4000;
    test::insertManyBoxes(db, boxes);
    const struct {
        const char* column;
        std::function<QStringList()> list;
    } cases[] = {
        {"nm1", [&] { return storedNames(db, NameField::PreparedBy); }},
        {"nm2", [&] { return storedNames(db, NameField::WeighedBy); }},
        {"nm3", [&] { return storedNames(db, NameField::CheckedBy); }},
        {"pcolor", [&] { return storedNames(db, NameField::TubeColour); }},
        {"lot", [&] { return boxLots(db); }},
        {"entp", [&] { return boxEntryTypes(db); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        QStringList expected;
        for (const auto& r : data::rows(db, QStringLiteral("SELECT DISTINCT %1 FROM TPacL WHERE %1 <> '' ORDER BY %1")
                                                .arg(QLatin1String(c.column)))) {
            expected << r[0].toString();
        }
        ASSERT_FALSE(expected.isEmpty());
        QStringList got;
        const qint64 steps = test::statementSteps(db, [&] { got = c.list(); });
        EXPECT_EQ(got, expected);
        EXPECT_LT(steps, boxes / 4) << "a few steps a value, not a few a box";
    }
}
