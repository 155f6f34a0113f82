// The challan screen's lookup lists over a company an older build wrote:
// a lot, party or broker stored with a blank, tab or line end beside its
// twin without one is offered once, as it prints, and the text taken from
// the list still reaches what every twin holds.

#include "../../packing/PackingData.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/Challans.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::challan;

namespace {

using ChallanLists = test::PackingTest;

// How an older build stored one name four times: as it prints, with a
// blank or a tab after it, and with a blank before it in other letters
// (names compare without regard to case).
QStringList storedTwins(const QString& name)
{
    return {name, name + QLatin1Char(' '), name + QLatin1Char('\t'), QLatin1Char(' ') + name.toLower()};
}

TEST_F(ChallanLists, EachListOffersATextOnceAsItPrints)
{
    // Four free boxes of lot M101, one under each stored form of the lot.
    const QStringList lots = storedTwins(QStringLiteral("M101"));
    for (int i = 0; i < lots.size(); ++i) {
        const QString number = QString::number(i + 1);
        const packing::PackedBox box = store(number);
        data::exec(db, QStringLiteral("UPDATE TPacL SET lot = ? WHERE boxno = ?"), {lots.at(i), box.boxno});
    }
    // The parties SHAH TEXTILES, each of them the broker of a party
    // MEHTA <n>.
    const QStringList parties = storedTwins(QStringLiteral("SHAH TEXTILES"));
    for (int i = 0; i < parties.size(); ++i) {
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (?, ?)"), {201 + i, parties.at(i)});
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Broker) VALUES (?, ?, ?)"),
                   {301 + i, QStringLiteral("MEHTA %1").arg(i + 1), 201 + i});
    }
    const struct {
        const char* list;
        std::function<QStringList()> offered;
        QStringList expected;
        // What the text taken from the list reaches.
        std::function<void(const QString&)> reaches;
    } cases[] = {
        {"lots with free boxes", [&] { return lotsWithFreeBoxes(db); }, {QStringLiteral("M101")},
         [&](const QString& lot) {
             EXPECT_EQ(freeBoxes(db, {lot, QStringLiteral("1 St"), {}, {}, {}, {}}).size(), lots.size())
                 << "the boxes of every stored lot that prints as it";
         }},
        {"parties",
         [&] { return ledgerNames(db); },
         {QStringLiteral("MEHTA 1"), QStringLiteral("MEHTA 2"), QStringLiteral("MEHTA 3"), QStringLiteral("MEHTA 4"),
          QStringLiteral("SHAH TEXTILES")},
         [&](const QString& party) {
             const auto found = partyDetails(db, party);
             ASSERT_TRUE(found.has_value());
             if (party.startsWith(QLatin1String("SHAH"))) {
                 EXPECT_EQ(found->code, 201) << "the account stored without outer blanks";
             }
         }},
        {"brokers", [&] { return brokerNames(db); }, {QStringLiteral("SHAH TEXTILES")},
         [&](const QString& broker) {
             EXPECT_TRUE(checkBeforeSave(db, 1, QStringLiteral("MEHTA 1"), broker).ok());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList offered = c.offered();
        EXPECT_EQ(offered, c.expected);
        for (const QString& text : offered) {
            SCOPED_TRACE(text.toStdString());
            c.reaches(text);
        }
    }
}

} // namespace
