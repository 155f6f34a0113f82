// A challan an older database keeps under a twin (a name stored with a
// blank, a tab or a line end after it, beside the plain name): its
// commodity, party, broker and the lot of its line keep the code or lot the
// challan holds while they are left as loaded, and a name the clerk picks
// or types takes the row it finds.

#include "ChallanData.h"
#include "ChallanScreenFixture.h"

#include "challan/entry/Challans.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::challan;

namespace {

// Challan O 7 of ChallanData held under twins stored as the plain name and
// `end`: invoiced under YARN's twin (code 5402, beside YARN of 5402.33),
// for SHAH TEXTILES's twin (111, beside 101) through MEHTA BROKERS's twin
// (113, beside 103), its line of lot M101 as its boxes store it.
class ChallanTwins : public test::ChallanData {
protected:
    LoadedChallan savedUnderTwins(const QString& end)
    {
        const Outcome saved = saveNewChallan(db, entry(), session.userId, test::saveMoment());
        EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (2, ?, 5402, 10, 0, 1, 2, 5)"),
                   {QStringLiteral("YARN") + end});
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (111, ?), (113, ?)"),
                   {QStringLiteral("SHAH TEXTILES") + end, QStringLiteral("MEHTA BROKERS") + end});
        data::exec(db, QStringLiteral("UPDATE TInvM SET commcode = 5402, ledcd = 111, BrockCode = 113"));
        data::exec(db, QStringLiteral("UPDATE TChalM SET ledcd = 111, lot = ?"), {QStringLiteral("M101") + end});
        data::exec(db, QStringLiteral("UPDATE TPacL SET lot = ?"), {QStringLiteral("M101") + end});
        auto loaded = loadChallan(db, QStringLiteral("O"), 7);
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(LoadedChallan());
    }

    // The invoice's commodity code, the party's and the broker's accounts
    // and the line's lot of challan O 7.
    struct Held {
        double commodityCode = 0;
        qint64 party = 0;
        qint64 broker = 0;
        QString lot;
    };
    Held held()
    {
        const auto r = data::rows(db, QStringLiteral("SELECT i.commcode, m.ledcd, i.BrockCode, m.lot FROM TChalM m "
                                                     "JOIN TInvM i ON i.sr = m.sr AND i.invno = m.invno "
                                                     "WHERE m.sr = 'O' AND m.chano = 7"));
        if (r.size() != 1) {
            ADD_FAILURE() << "challan O 7 has " << r.size() << " lines";
            return {};
        }
        return {r[0][0].toDouble(), r[0][1].toLongLong(), r[0][2].toLongLong(), r[0][3].toString()};
    }
};

TEST_F(ChallanTwins, ANameLeftAsLoadedKeepsItsTwinAndANamePickedTakesTheRowItFinds)
{
    const struct {
        const char* what;
        // What the clerk changes in the loaded challan.
        std::function<void(ChallanEntry&)> edit;
        // What another user changes after the load.
        const char* meanwhile;
        double commodityCode;
        qint64 party;
        qint64 broker;
        bool lotAsStored; // the twin's lot, as the boxes store it
    } cases[] = {
        {"left as loaded", [](ChallanEntry&) {}, "", 5402, 111, 113, true},
        {"commodity picked", [](ChallanEntry& e) { e.commodity = QStringLiteral("YARN"); }, "", 5402.33, 111, 113,
         true},
        {"party picked", [](ChallanEntry& e) { e.party = QStringLiteral("SHAH TEXTILES"); }, "", 5402, 101, 113,
         true},
        {"broker picked", [](ChallanEntry& e) { e.broker = QStringLiteral("MEHTA BROKERS"); }, "", 5402, 111, 103,
         true},
        {"lot typed", [](ChallanEntry& e) { e.lines[0].lot = QStringLiteral("M101"); }, "", 5402, 111, 113, false},
        // A twin that no longer bears the name shown is sought by the name
        // as any other.
        {"commodity twin renamed meanwhile", [](ChallanEntry&) {},
         "UPDATE TExcMst SET Commodity = 'DYED YARN' WHERE CommId = 2", 5402.33, 111, 113, true},
        {"party twin renamed meanwhile", [](ChallanEntry&) {},
         "UPDATE TMLedgr SET Lednm = 'SHAH SONS' WHERE ledcd = 111", 5402, 101, 113, true},
    };
    for (const char* end : {" ", "\t", "\n"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " | after the name: " +
                         (end[0] == ' ' ? "a blank" : end[0] == '\t' ? "a tab" : "a line end"));
            const QString twin = QString::fromLatin1(end);
            LoadedChallan loaded = savedUnderTwins(twin);
            ChallanEntry edited = loaded.entry;
            c.edit(edited);
            if (*c.meanwhile) {
                data::exec(db, QString::fromLatin1(c.meanwhile));
            }
            const ChallanSave foreseen = foreseeChallanSave(db, edited, &loaded);
            EXPECT_TRUE(foreseen.refusal.ok()) << foreseen.refusal.message.toStdString();
            EXPECT_FALSE(foreseen.counted.has_value());
            const Outcome o = saveEditedChallan(db, loaded, edited, session.userId, test::saveMoment());
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            const Held h = held();
            EXPECT_DOUBLE_EQ(h.commodityCode, c.commodityCode);
            EXPECT_EQ(h.party, c.party);
            EXPECT_EQ(h.broker, c.broker);
            EXPECT_EQ(h.lot, c.lotAsStored ? QStringLiteral("M101") + twin : QStringLiteral("M101"));
            EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE t = 'T' AND chano = 7"))->toInt(),
                      3);
            ASSERT_TRUE(deleteChallan(db, loaded).ok());
            data::exec(db, QStringLiteral("DELETE FROM TExcMst WHERE CommId = 2"));
            data::exec(db, QStringLiteral("DELETE FROM TMLedgr WHERE ledcd IN (111, 113)"));
            data::exec(db, QStringLiteral("UPDATE TPacL SET lot = 'M101'"));
        }
    }
}

// On the screen: a challan invoiced under YARN's older twin (YARN and a
// tab, code 5402, a basic duty of 7 per cent) beside YARN (5402.33, none),
// which the commodity list offers once, as YARN.
class ChallanTwinScreen : public test::ChallanScreen {
protected:
    void SetUp() override
    {
        ChallanScreen::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ChallanEntry e = challanEntry(1);
        e.lines.append({QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"),
                        freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}})});
        ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (2, 'YARN\t', 5402, 7, 0, 0, 0, 0)"));
        data::exec(db, QStringLiteral("UPDATE TInvM SET commcode = 5402"));
        // Opened afresh, so that its list is of the commodities there are now.
        reopenAt(menu->size());
    }
};

// Left as loaded, the commodity's Enter shows the twin's rates and the
// save keeps its code; picked from the list (the same text), it is the
// commodity the name finds, YARN.
TEST_F(ChallanTwinScreen, TheCommodityLeftAsLoadedIsTheTwinAndOnePickedIsTheOneItsNameFinds)
{
    const struct {
        bool picked;
        const char* basic;
        double code;
    } cases[] = {{false, "7", 5402}, {true, "0", 5402.33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked ? "picked" : "left as loaded");
        data::exec(db, QStringLiteral("UPDATE TInvM SET commcode = 5402"));
        openChallan(1);
        ASSERT_EQ(screen->comboComdity->count(), 1);
        ASSERT_EQ(screen->comboComdity->currentText(), QStringLiteral("YARN"));
        if (c.picked) {
            screen->comboComdity->setFocus();
            screen->comboComdity->showPopup();
            settle();
            QTest::keyClick(screen->comboComdity->view(), Qt::Key_Return);
            settle();
        }
        enterIn(screen->comboComdity);
        EXPECT_EQ(screen->txtBasicP->text(), QString::fromLatin1(c.basic));
        saveAnsweringYes();
        EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral(" Save Challan ? "), QStringLiteral("Record Updated")}));
        EXPECT_DOUBLE_EQ(data::scalar(db, QStringLiteral("SELECT commcode FROM TInvM WHERE sr = 'T' AND invno = 1"))
                             ->toDouble(),
                         c.code);
    }
}

} // namespace
