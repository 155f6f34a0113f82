// The production masters' check of a record's texts reads a width as every
// other service does: 0 is a box of any length, and a control character is
// refused whatever the width, naming the field.

#include "common/Checks.h"
#include "masters/production/Refusal.h"

#include <gtest/gtest.h>

namespace mb::production {
namespace {

enum class Field { Name, Remarks };

TEST(FieldTexts, ReadWidthsAsEveryServiceDoes)
{
    struct Case {
        const char* name;
        QString text;
        int width;
        std::optional<QString> expected; // the refusal, as the common check gives it
    };
    const Case cases[] = {
        {"any length in a box of any length", QString(300, QLatin1Char('R')), 0, std::nullopt},
        {"a line end in a box of any length", QStringLiteral("A\nB"), 0,
         QStringLiteral("Remarks takes no line end, tab or other control character.")},
        {"a tab in a box of 20", QStringLiteral("A\tB"), 20,
         QStringLiteral("Remarks takes no line end, tab or other control character.")},
        {"one past a box of 2", QStringLiteral("ABC"), 2, QStringLiteral("Remarks takes at most 2 characters.")},
        {"as wide as a box of 2", QStringLiteral("AB"), 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Check<Field> check =
            firstUnfitText<Field>({{Field::Name, "Name", QStringLiteral("POLY"), 10}, {Field::Remarks, "Remarks", c.text, c.width}});
        const Outcome common = widthsRefusal({{"Name", "txtName", QStringLiteral("POLY"), 10}, {"Remarks", "txtRemarks", c.text, c.width}},
                                             {}, Outcome::Look::Critical);
        if (!c.expected) {
            EXPECT_FALSE(check.has_value());
            EXPECT_TRUE(common.ok());
            continue;
        }
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(check->field, Field::Remarks);
        EXPECT_EQ(check->outcome.message, *c.expected);
        EXPECT_EQ(common.message, *c.expected);
        EXPECT_EQ(common.field, QStringLiteral("txtRemarks"));
    }
}

} // namespace
} // namespace mb::production
