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

// An older build stored a name with a blank, tab or line end beside the
// same name without one: the header's lists offer it once, as it prints.
TEST_F(BoxLists, NamesStoredWithOuterBlanksAreOfferedOnceAsTheyPrint)
{
    const struct {
        const char* column;
        NameField field;
        const char* name;
    } cases[] = {
        {"nm1", NameField::PreparedBy, "RAMESH"},
        {"nm2", NameField::WeighedBy, "SURESH"},
        {"nm3", NameField::CheckedBy, "MAHESH"},
        {"pcolor", NameField::TubeColour, "RED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString name = QString::fromLatin1(c.name);
        const QStringList twins{name, name + QLatin1Char(' '), name + QLatin1String("\t"), QLatin1String("\r\n") + name,
                                QLatin1Char(' ') + name.toLower()};
        for (int i = 0; i < twins.size(); ++i) {
            const packing::PackedBox box = store(QString::number(i + 1));
            data::exec(db, QStringLiteral("UPDATE TPacL SET %1 = ? WHERE boxno = ?").arg(QLatin1String(c.column)),
                       {twins.at(i), box.boxno});
        }
        EXPECT_EQ(storedNames(db, c.field), QStringList{name});
        data::exec(db, QStringLiteral("DELETE FROM TPacL"));
    }
}
