// The challan's Time box: a time pasted by any way that does not read as a
// time of day is refused at the save with the caret in the box, never
// stored as no time; blanks around a time are dropped. A challan loaded and
// saved without a change keeps its time and its tempo as stored, none
// (Null) included.

#include "ChallanScreenFixture.h"

#include "support/DatabaseDump.h"
#include "support/EnterWalk.h"
#include "support/TestScreen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTime>

#include <functional>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

namespace {

// The save must show exactly this text for each refused paste, so any change to its wording has to
// be made here as well.
const QString TimeRefused = QStringLiteral("Time must be a time of day, hh:mm from 00:00 to 23:59.");

// Each test starts from challan T 1 with its invoice time set in the table, so the test knows what
// should still be stored after a refused save.
class ChallanTimeBox : public ChallanScreen {
protected:
    // Challan T 1 saved through the screen, its invoice made at 10:07.
    void SetUp() override
    {
        ChallanScreen::SetUp();
        typeChallan(QDate(2026, 4, 10), {});
        saveAnsweringYes();
        // If the first save fails, every later check would read a missing row, so SetUp stops here
        // and prints all the dialog messages joined by " / ".
        ASSERT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
        // The time is written straight to TInvM rather than typed, so each test starts from a
        // known stored value whatever the screen put there at the save.
        data::exec(db, QStringLiteral("UPDATE TInvM SET invtm = '10:07'"));
    }

    // Reads the stored invtm of challan T 1 as a QVariant; the refused-paste test compares it as
    // text with 10:07 after each save.
    QVariant invoiceTime()
    {
        return data::scalar(db, QStringLiteral("SELECT invtm FROM TInvM WHERE sr = 'T' AND invno = 1")).value();
    }
};

// The two ways a clerk pastes into the box.
const struct {
    const char* name;
    // Puts the text into the given box the way its name says; name only labels the SCOPED_TRACE.
    std::function<void(QLineEdit*, const QString&)> paste;
} Pastes[] = {
    {"menu", [](QLineEdit* box, const QString& text) { test::pasteWithMenu(box, text); }},
    {"Ctrl+V",
     [](QLineEdit* box, const QString& text) {
         // The Ctrl+V way fills the clipboard first, so it replaces whatever the clipboard held.
         QGuiApplication::clipboard()->setText(text);
         QTest::keySequence(box, QKeySequence::Paste);
     }},
};

} // namespace

TEST_F(ChallanTimeBox, APastedTimeThatDoesNotReadIsRefusedWithTheCaretInTheBox)
{
    for (const auto& way : Pastes) {
        // Two texts carry a 12-hour AM/PM suffix and "25:00" is past 23:59; each must be refused
        // by each paste way.
        for (const char* pasted : {"10:30AM", "9:05 PM", "25:00"}) {
            SCOPED_TRACE(std::string(way.name) + ": " + pasted);
            // The stored time is reset every round, so one round's outcome cannot leak into the
            // next.
            data::exec(db, QStringLiteral("UPDATE TInvM SET invtm = '10:07'"));
            openChallan(1);
            // The box must show the stored time before the paste, or the later checks that nothing
            // changed would prove nothing.
            ASSERT_EQ(screen->Text1->text(), QStringLiteral("10:07"));
            screen->Text1->setFocus();
            // Selecting all makes the paste replace the whole text instead of inserting it at the
            // caret.
            screen->Text1->selectAll();
            way.paste(screen->Text1, QString::fromLatin1(pasted));
            settle();
            // The box must not trim or refuse the paste; refusing it is left to the save.
            ASSERT_EQ(screen->Text1->text(), QString::fromLatin1(pasted)) << "the paste is kept whole";
            QApplication::setActiveWindow(menu.get());
            // Focus is moved away to TxtRate before the save, so the focus check after it shows
            // that the refusal itself put the caret back in Text1.
            screen->TxtRate->setFocus();
            // A full dump is taken, so an empty difference after the save shows that nothing at
            // all was written, not only invtm.
            const auto before = test::databaseDump(db);
            saveAnsweringYes();
            EXPECT_TRUE(dialogs.messages().contains(TimeRefused))
                << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Record Updated")));
            EXPECT_EQ(screen->focusWidget(), static_cast<QWidget*>(screen->Text1)) << test::focusName().toStdString();
            EXPECT_EQ(screen->Text1->text(), QString::fromLatin1(pasted)) << "the clerk may mend it";
            EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "");
            EXPECT_EQ(invoiceTime().toString(), QStringLiteral("10:07"));
        }
        // A time with a blank after it reads as the time.
        SCOPED_TRACE(way.name);
        // This last round pastes "10:30 " with a trailing blank; the save must succeed and store
        // "10:30" with the blank dropped.
        data::exec(db, QStringLiteral("UPDATE TInvM SET invtm = '10:07'"));
        openChallan(1);
        screen->Text1->setFocus();
        screen->Text1->selectAll();
        way.paste(screen->Text1, QStringLiteral("10:30 "));
        settle();
        saveAnsweringYes();
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Record Updated")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(invoiceTime().toString(), QStringLiteral("10:30"));
    }
}

TEST_F(ChallanTimeBox, AnUnchangedSaveKeepsTheStoredTimeAndTempoNoneIncluded)
{
    // Each case writes one value, opens challan 1, checks its box and saves with no change. A Null
    // is an invalid QVariant, so it is written as a real Null and not as "". Null and "" both show
    // an empty box, yet each must come back exactly as stored. A time with seconds must not be cut
    // to hh:mm.
    const struct {
        const char* name;
        const char* sql;
        QVariant stored;
        QString shown; // in its box
    } cases[] = {
        {"a time", "UPDATE TInvM SET invtm = ?", QStringLiteral("10:07"), QStringLiteral("10:07")},
        {"a time of one hour digit", "UPDATE TInvM SET invtm = ?", QStringLiteral("9:05"), QStringLiteral("9:05")},
        {"another program's time with seconds", "UPDATE TInvM SET invtm = ?", QStringLiteral("10:07:33"),
         QStringLiteral("10:07:33")},
        {"no time, Null", "UPDATE TInvM SET invtm = ?", QVariant(), QString()},
        {"no time, an empty text", "UPDATE TInvM SET invtm = ?", QStringLiteral(""), QString()},
        {"no tempo, Null", "UPDATE TChalM SET tempno = ?", QVariant(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data::exec(db, QString::fromLatin1(c.sql), {c.stored});
        // The invoice's tempno is copied from TChalM, so the two tables agree; in the tempo case
        // both start as Null.
        data::exec(db, QStringLiteral("UPDATE TInvM SET tempno = (SELECT tempno FROM TChalM)"));
        openChallan(1);
        // The case's SQL tells which box to check: invtm cases read Text1, and the tempo case
        // reads txtTempo.
        const QLineEdit* box = QByteArray(c.sql).contains("invtm") ? screen->Text1 : screen->txtTempo;
        EXPECT_EQ(box->text(), c.shown);
        // Both dumps are taken with the same test::MovedByChallanSave argument, so they compare
        // like with like.
        const auto before = test::databaseDump(db, test::MovedByChallanSave);
        saveAnsweringYes();
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Record Updated")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db, test::MovedByChallanSave)), "");
    }
}

// A new challan's time is stamped as the clerk comes to it, also after a
// challan whose time the clerk typed: saved, or left by NEW.
TEST_F(ChallanTimeBox, ANewChallanAfterOneWithATypedTimeStampsItsTimeAfresh)
{
    store(QStringLiteral("3"));
    const QString format = QStringLiteral("HH:mm");
    // Runs twice: once saving the typed challan as T 2 (T 1 comes from SetUp), once leaving it
    // with NEW.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "the challan saved" : "the challan left by NEW");
        if (saved) {
            typeChallan(QDate(2026, 4, 10), {});
        }
        // The clerk comes to the time, stamped, and types another over it.
        QTest::mouseClick(screen->TxtA1, Qt::LeftButton);
        QTest::mouseClick(screen->Text1, Qt::LeftButton);
        settle();
        ASSERT_EQ(screen->focusWidget(), static_cast<QWidget*>(screen->Text1)) << test::focusName().toStdString();
        // Three hours ahead of now, so it cannot equal the stamp taken at the next visit to the
        // box; at 22:30 it types 01:30.
        const QString typed = QTime::currentTime().addSecs(3 * 3600).toString(format);
        screen->Text1->selectAll();
        QTest::keyClicks(screen->Text1, typed);
        ASSERT_EQ(screen->Text1->text(), typed);
        if (saved) {
            saveAnsweringYes();
            ASSERT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
                << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT invtm FROM TInvM WHERE sr = 'T' AND invno = 2"))
                          ->toString(),
                      typed);
        } else {
            // NEW leaves the typed challan unsaved, so the stamp must be checked without any save
            // in between.
            screen->cmdNew->click();
            settle();
        }
        // Either way the screen must be adding a new challan before its time is checked.
        ASSERT_EQ(screen->EntryMode(), QStringLiteral("AddNew"));
        QTest::mouseClick(screen->TxtA1, Qt::LeftButton);
        // The clock is read just before and just after the click, so a stamp taken as the minute
        // turns still matches one of them; a click at 14:20:59.9 may stamp 14:21.
        const QString before = QTime::currentTime().toString(format);
        QTest::mouseClick(screen->Text1, Qt::LeftButton);
        settle();
        const QString after = QTime::currentTime().toString(format);
        // The typed time must not carry over to the new challan.
        EXPECT_NE(screen->Text1->text(), typed);
        EXPECT_TRUE(screen->Text1->text() == before || screen->Text1->text() == after)
            << screen->Text1->text().toStdString();
    }
}
