// Spool counts whole from the packing to the invoice: the packing takes a
// box of up to 999,999,999,999 spools, and the challan lists such a box,
// totals it, saves it on its line and invoice, loads it and finds it with
// every digit. A challan whose spools pass what the Total Cops box shows is
// refused.

#include "ChallanScreenFixture.h"

#include "common/Checks.h"
#include "support/DatabaseDump.h"

#include <functional>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

namespace {

class ChallanSpools : public ChallanScreen {
protected:
    void SetUp() override
    {
        ChallanScreen::SetUp();
        ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M102"), QStringLiteral("80/34"), QStringLiteral("SD RW")},
                                        std::nullopt)
                        .ok());
    }

    // Packs box `number` of lot M102 holding `spools`, 20 kg net (paper
    // tubes of no weight, so that any count of spools leaves the net).
    void pack(const QString& number, const QString& spools)
    {
        packing::SlipHeader h = test::slipHeader();
        h.lot = QStringLiteral("M102");
        h.tubeWeight = QStringLiteral("0");
        h.plasticTube = false;
        const packing::SavedBox s =
            packing::saveBox(db, h, test::boxEntry(number.toLongLong(), number, QStringLiteral("21.5"),
                                                   QStringLiteral("1.5"), spools),
                             session.userId, test::saveMoment(), globals().RightsArray);
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
    }

    // Challan T `number` of the free boxes of lot M102 named.
    ChallanEntry challanOf(int number, const QStringList& boxes)
    {
        ChallanEntry e = challanEntry(number);
        ChallanLine line{QStringLiteral("M102"), QStringLiteral("80/34"), QStringLiteral("1 St"), {}};
        for (const FreeBox& b : freeBoxes(db, {QStringLiteral("M102"), QStringLiteral("1 St"), {}, {}, {}, e.date})) {
            if (boxes.contains(b.boxno.right(1))) {
                line.boxes.append(b);
            }
        }
        e.lines = {line};
        return e;
    }

    QVariant stored(const char* sql, int number)
    {
        return data::scalar(db, QString::fromLatin1(sql), {number}).value_or(QVariant());
    }
};

} // namespace

TEST_F(ChallanSpools, CountsPastTheIntRangeAreListedSavedAndLoadedWhole)
{
    pack(QStringLiteral("3"), QStringLiteral("2147483648"));
    pack(QStringLiteral("4"), QStringLiteral("999999999999"));
    pack(QStringLiteral("5"), QStringLiteral("1500000000"));
    pack(QStringLiteral("6"), QStringLiteral("1500000000"));
    QMap<QString, qint64> listed;
    for (const FreeBox& b : freeBoxes(db, {QStringLiteral("M102"), QStringLiteral("1 St"), {}, {}, {}, {}})) {
        listed[b.boxno.right(1)] = b.spools;
    }
    EXPECT_EQ(listed.value(QStringLiteral("3")), Q_INT64_C(2147483648));
    EXPECT_EQ(listed.value(QStringLiteral("4")), Q_INT64_C(999999999999));
    // A box is picked by its spool count too.
    const auto byCount = freeBoxes(db, {QStringLiteral("M102"), QStringLiteral("1 St"), {}, Q_INT64_C(999999999999), {}, {}});
    ASSERT_EQ(byCount.size(), 1);
    EXPECT_TRUE(byCount[0].boxno.endsWith(QLatin1Char('4')));

    const struct {
        const char* name;
        int number;
        QStringList boxes;
        qint64 spools;
    } cases[] = {
        {"2,147,483,648 spools", 1, {QStringLiteral("3")}, Q_INT64_C(2147483648)},
        {"999,999,999,999 spools", 2, {QStringLiteral("4")}, Q_INT64_C(999999999999)},
        {"two boxes of 1,500,000,000", 3, {QStringLiteral("5"), QStringLiteral("6")}, Q_INT64_C(3000000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChallanEntry e = challanOf(c.number, c.boxes);
        ASSERT_EQ(e.lines[0].boxes.size(), c.boxes.size());
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        EXPECT_EQ(stored("SELECT Cops FROM TChalM WHERE sr = 'T' AND chano = ?", c.number).toLongLong(), c.spools);
        EXPECT_EQ(stored("SELECT cops FROM TInvM WHERE sr = 'T' AND invno = ?", c.number).toLongLong(), c.spools);
        auto loaded = loadChallan(db, QStringLiteral("T"), c.number);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->entry.totalSpools(), c.spools);
        // Saved again as loaded: the boxes are as their line lists them.
        const auto before = test::databaseDump(db, test::MovedByChallanSave);
        const Outcome again = saveEditedChallan(db, *loaded, loaded->entry, session.userId, test::saveMoment());
        ASSERT_TRUE(again.ok()) << again.message.toStdString();
        EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db, test::MovedByChallanSave)), "");
    }
}

TEST_F(ChallanSpools, AChallanOfMoreSpoolsThanItsTotalShowsIsRefused)
{
    pack(QStringLiteral("3"), QStringLiteral("999999999999"));
    pack(QStringLiteral("4"), QStringLiteral("1"));
    pack(QStringLiteral("5"), QStringLiteral("999999999998"));
    const auto before = test::databaseDump(db);
    const Outcome o = saveNewChallan(db, challanOf(1, {QStringLiteral("3"), QStringLiteral("4")}), session.userId,
                                     test::saveMoment());
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(o.message, QStringLiteral("Total Cops must be a number from 0 to 999999999999."));
    EXPECT_EQ(o.field, QStringLiteral("txtCps"));
    EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "");
    // At the largest total the challan is saved.
    const Outcome largest = saveNewChallan(db, challanOf(1, {QStringLiteral("4"), QStringLiteral("5")}),
                                           session.userId, test::saveMoment());
    ASSERT_TRUE(largest.ok()) << largest.message.toStdString();
    EXPECT_EQ(stored("SELECT cops FROM TInvM WHERE sr = 'T' AND invno = ?", 1).toLongLong(), Q_INT64_C(999999999999));
}

// Through the screen: the box grid lists each count whole and the Total
// Cops box sums them; the line takes the boxes ticked, the save stores their
// spools, and the challan loaded again shows them in its line, its total
// and the search's result.
TEST_F(ChallanSpools, TheScreenListsTotalsAndSavesTwelveDigitCounts)
{
    pack(QStringLiteral("3"), QStringLiteral("2147483648"));
    pack(QStringLiteral("4"), QStringLiteral("999999999999"));
    const struct {
        const char* name;
        int number;
        QStringList cells;  // the Cops of the boxes listed
        QString listed;     // Total Cops with every box ticked
        int untick;         // the row left off the line, or -1
        QString line;       // the line's spools
    } cases[] = {
        {"2,147,483,648 spools", 1, {QStringLiteral("2147483648"), QStringLiteral("999999999999")},
         QStringLiteral("1002147483647"), 1, QStringLiteral("2147483648")},
        {"999,999,999,999 spools", 2, {QStringLiteral("999999999999")}, QStringLiteral("999999999999"), -1,
         QStringLiteral("999999999999")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->cmdNew->click();
        settle();
        screen->atxtParty->setText(QStringLiteral("SHAH TEXTILES"));
        enterIn(screen->atxtParty->textBox());
        enterIn(screen->txtDelCode->textBox());
        screen->atxtLot->setText(QStringLiteral("M102"));
        enterIn(screen->atxtLot->textBox());
        ASSERT_EQ(screen->MSF->rowCount(), c.cells.size());
        for (int r = 0; r < c.cells.size(); ++r) {
            EXPECT_EQ(boxCell(r, Frm204Challan::CopsCol), c.cells[r]);
        }
        EXPECT_EQ(screen->txtCps->text(), c.listed);
        if (c.untick >= 0) {
            screen->MSF->setCurrentCell(c.untick, Frm204Challan::MarkCol);
            settle();
            screen->txtin->setText(QStringLiteral("n"));
        }
        screen->CmdNxt->click();
        settle();
        EXPECT_EQ(screen->subMSF->item(0, Frm204Challan::SpoolsCol)->text(), c.line);
        screen->comboComdity->setCurrentIndex(0);
        screen->TxtRate->setText(QStringLiteral("100"));
        saveAnsweringYes();
        ASSERT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(stored("SELECT Cops FROM TChalM WHERE sr = 'T' AND chano = ?", c.number).toString(), c.line);
        EXPECT_EQ(stored("SELECT cops FROM TInvM WHERE sr = 'T' AND invno = ?", c.number).toString(), c.line);

        openChallan(c.number);
        EXPECT_EQ(screen->gridSrc->item(0, 4)->text(), c.line) << "the search's spools";
        EXPECT_EQ(screen->txtCps->text(), c.line);
        EXPECT_EQ(screen->subMSF->item(0, Frm204Challan::SpoolsCol)->text(), c.line);
        const auto before = test::databaseDump(db, test::MovedByChallanSave);
        saveAnsweringYes();
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Record Updated")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db, test::MovedByChallanSave)), "");
    }
}

// The spool count box takes a box's count as the packing takes it, typed
// to its twelve digits, and picks that box.
TEST_F(ChallanSpools, ABoxIsPickedByItsTwelveDigitCount)
{
    pack(QStringLiteral("3"), QStringLiteral("2147483648"));
    pack(QStringLiteral("4"), QStringLiteral("999999999999"));
    screen->DT1->setDate(QDate(2026, 4, 10));
    screen->atxtLot->setText(QStringLiteral("M102"));
    enterIn(screen->atxtLot->textBox());
    ASSERT_EQ(screen->MSF->rowCount(), 2);
    for (const QString& count : {QStringLiteral("999999999999"), QStringLiteral("2147483648")}) {
        SCOPED_TRACE(count.toStdString());
        screen->txtCops->clear();
        screen->txtCops->setFocus();
        QTest::keyClicks(screen->txtCops, count + QStringLiteral("9"));
        EXPECT_EQ(screen->txtCops->text(), count + (count.size() < 12 ? QStringLiteral("9") : QString()))
            << "typed to twelve digits";
        screen->txtCops->setText(count);
        enterIn(screen->txtCops);
        ASSERT_EQ(screen->MSF->rowCount(), 1);
        EXPECT_EQ(boxCell(0, Frm204Challan::CopsCol), count);
        EXPECT_EQ(screen->txtCps->text(), count);
    }
}
