// A text that a list offers again is stored as a key is stored: without the
// blank, tab or line end that came before or after it, typed or pasted
// whole from a spreadsheet cell, so that the list offers it once.

#include "data/Db.h"
#include "masters/production/Grades.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::production;

namespace {

class ListTexts : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();
};

struct Field {
    const char* name;
    // Saves a record with the text given; the outcome.
    std::function<Outcome(const QSqlDatabase&, const QString&, int)> save;
    // What is stored, and what the list offers.
    std::function<QString(const QSqlDatabase&, int)> stored;
    std::function<QStringList(const QSqlDatabase&)> list;
};

QString columnOf(const QSqlDatabase& db, const char* sql, const QVariant& key)
{
    return data::scalar(db, QString::fromLatin1(sql), {key}).value_or(QVariant()).toString();
}

ItemEntry item(int n, const QString& unit)
{
    return {QStringLiteral("ITEM %1").arg(n), QStringLiteral("OIL"), QStringLiteral("10"), {}, unit, {}, {}, {}};
}

TEST_F(ListTexts, TextsOfTheListsAreStoredWithoutOuterBlanks)
{
    const auto lot = [](int n) { return QStringLiteral("L%1").arg(n); };
    const Field fields[] = {
        {"lot denier",
         [&](const QSqlDatabase& d, const QString& t, int n) { return saveLot(d, {lot(n), t, {}}, std::nullopt); },
         [&](const QSqlDatabase& d, int n) { return columnOf(d, "SELECT denno FROM lotmst WHERE lot = ?", lot(n)); },
         lotDeniers},
        {"lot quality",
         [&](const QSqlDatabase& d, const QString& t, int n) { return saveLot(d, {lot(n), {}, t}, std::nullopt); },
         [&](const QSqlDatabase& d, int n) { return columnOf(d, "SELECT qual FROM lotmst WHERE lot = ?", lot(n)); },
         lotQualities},
        {"item unit", [](const QSqlDatabase& d, const QString& t, int n) { return addItem(d, item(n, t)); },
         [](const QSqlDatabase& d, int n) {
             return columnOf(d, "SELECT ITEUN FROM TMItem WHERE ITENM = ?", item(n, {}).name);
         },
         itemUnits},
        {"grade type",
         [](const QSqlDatabase& d, const QString& t, int n) {
             return addGrade(d, {QStringLiteral("G%1").arg(n), t}, globals().RightsArray, GradeModule);
         },
         [](const QSqlDatabase& d, int n) {
             return columnOf(d, "SELECT \"Desc\" FROM genmst WHERE type = 'G' AND Detail = ?",
                             QStringLiteral("G%1").arg(n));
         },
         {}},
    };
    const struct {
        const char* what;
        const char* text;
    } given[] = {{"as it prints", "WASTE 80"},
                 {"a blank before", " WASTE 80"},
                 {"a blank after", "WASTE 80 "},
                 {"a tab pasted after", "WASTE 80\t"},
                 {"a line end pasted before", "\r\nWASTE 80"},
                 {"a line end pasted after", "WASTE 80\n"}};
    int n = 0; // each record of its own
    for (const Field& f : fields) {
        for (const auto& g : given) {
            SCOPED_TRACE(std::string(f.name) + ": " + g.what);
            ++n;
            const Outcome o = f.save(db, QString::fromLatin1(g.text), n);
            ASSERT_TRUE(o.ok()) << o.message.toStdString();
            EXPECT_EQ(f.stored(db, n), QStringLiteral("WASTE 80"));
        }
        if (f.list) {
            EXPECT_EQ(f.list(db), QStringList{QStringLiteral("WASTE 80")}) << f.name << ": offered once";
        }
    }
}

// An older build stored such texts with their blanks: the lists offer each
// as it prints, once.
TEST_F(ListTexts, AnOlderDatabasesTextsAreOfferedAsTheyPrint)
{
    data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES ('A1', ' 80/34', 'SD RW '), "
                                  "('A2', '80/34', 'SD RW'), ('A3', '80/34\t', '')"));
    EXPECT_EQ(lotDeniers(db), QStringList{QStringLiteral("80/34")});
    EXPECT_EQ(lotQualities(db), QStringList{QStringLiteral("SD RW")});
}

} // namespace
