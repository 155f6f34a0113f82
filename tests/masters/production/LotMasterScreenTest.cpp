// The lot master driven offscreen through its menu entry.

#include "common/screens/Atext.h"
#include "masters/production/Lots.h"
#include "masters/production/screens/frm109Lotmaster.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "MainWindow.h"
#include "ProductionData.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// The members are built in the order they are declared, so the session, the scripted dialogs and
// the shown menu all exist before s is taken from the menu entry; s comes last because choose
// needs the window.
class LotMasterScreen : public ::testing::Test {
protected:
    // A clerk with no right to any guarded module: the lot master is not one.
    test::TestSession session{{.admin = false, .user = QStringLiteral("CLERK"), .modules = {{0, false}}}};
    // Each test sets answers before a click that asks a question, and reads asked or messages()
    // after it; asked is cleared between steps so that a check sees only the messages of its own
    // click.
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
    QSqlDatabase db = session.company();
    // Null when the menu refuses the entry, so each test asserts it first; for this clerk a screen
    // that opens shows the lot master is not guarded.
    frm109Lotmaster* s = window.choose<frm109Lotmaster>("lotmaster", "frm109Lotmaster");

    // Goes through QTest key clicks on the inner text box, so the box's own key handling runs (the
    // upper-casing of the lot), which setText would skip.
    void type(Atext* box, const QString& keys) { QTest::keyClicks(box->textBox(), keys); }
    // Typed as the keyboard brings each letter, beyond Latin-1 too.
    void typeLetters(Atext* box, const QString& letters)
    {
        for (const QChar c : letters) {
            // A letter below 128 is sent with the key code of its capital, 'a' giving 0x41; any
            // other letter goes as Key_unknown and is carried only by the event's text, 'ß' giving
            // Key_unknown with text "ß".
            const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            // Press and release are sent straight to the box and handled before sendEvent returns,
            // so the box text is up to date when the call ends.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box->textBox(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box->textBox(), &release);
        }
    }
    // Return on the lot box is what looks the typed lot up and sets the mode and the focus, so
    // tests read LotMode() right after it.
    void enter(Atext* box) { QTest::keyClick(box->textBox(), Qt::Key_Return); }
    void choose(const QString& lot)
    {
        // An exact match keeps twins such as "ZQ-7" and "ZQ-7 " apart, and the size of 1 requires
        // exactly one list row of that text.
        const auto items = s->List1->findItems(lot, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        s->List1->setCurrentItem(items.first());
        // The click handler is called as a user's click would call it, to load the chosen row into
        // the boxes.
        s->List1_Click();
    }
};

// A lot is added by keys alone, corrected after choosing it in the list, then deleted; each save
// asks one Yes/No question and the delete only tells that it is done.
TEST_F(LotMasterScreen, AddCorrectAndDeleteALot)
{
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(s->List1->count(), 0);
    EXPECT_TRUE(s->Atextlot->textBox()->hasFocus()) << "the caret starts in the lot";

    // The apostrophe is kept and the letters upper-cased, so "m1'a" shows as "M1'A".
    type(s->Atextlot, QStringLiteral("m1'a"));
    EXPECT_EQ(s->Atextlot->Text(), QStringLiteral("M1'A")) << "letters upper-cased as typed";
    enter(s->Atextlot);
    EXPECT_EQ(s->LotMode(), QStringLiteral("Add"));
    EXPECT_TRUE(s->Atextden->textBox()->hasFocus());
    type(s->Atextden, QStringLiteral("80/34"));
    enter(s->Atextden);
    type(s->Atextqual, QStringLiteral("sd rw"));
    dialogs.answers = {Answer::Yes};
    s->cmdSave->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    // The quality is stored as typed in lower case: only the lot is upper-cased.
    EXPECT_EQ(findLot(db, QStringLiteral("M1'A"))->qual, QStringLiteral("sd rw"));
    EXPECT_EQ(s->List1->count(), 1);
    EXPECT_EQ(s->LotMode(), QStringLiteral("Edit")) << "a second save corrects the lot just added";

    // New clears the boxes, so the values seen after choose come from the chosen row.
    s->cmdNew_Click();
    EXPECT_TRUE(s->Atextqual->Text().isEmpty());
    choose(QStringLiteral("M1'A"));
    EXPECT_EQ(s->Atextden->Text(), QStringLiteral("80/34"));
    EXPECT_EQ(s->Atextqual->Text(), QStringLiteral("sd rw"));
    s->Atextqual->setText(QStringLiteral("BRIGHT"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->cmdSave->click();
    EXPECT_EQ(findLot(db, QStringLiteral("M1'A"))->qual, QStringLiteral("BRIGHT"));

    dialogs.asked.clear();
    // No question is asked before the delete: the one message is the Information that it is done.
    s->CmdDELETE->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Deleted ..!")});
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Information);
    EXPECT_FALSE(findLot(db, QStringLiteral("M1'A")));
    EXPECT_EQ(s->List1->count(), 0);
    EXPECT_TRUE(s->Atextlot->Text().isEmpty());
}

// Answering No adds nothing, yet the list is loaded again, so the lot L1 saved straight to the
// database in between shows and the count is 1.
TEST_F(LotMasterScreen, NoAddsNothingButTheListIsBuiltAgain)
{
    ASSERT_NE(s, nullptr);
    type(s->Atextlot, QStringLiteral("L9"));
    enter(s->Atextlot);
    // Another user adds a lot meanwhile.
    ASSERT_TRUE(saveLot(db, {QStringLiteral("L1"), QStringLiteral("75"), {}}, std::nullopt).ok());
    dialogs.answers = {Answer::No};
    s->cmdSave->click();
    EXPECT_FALSE(findLot(db, QStringLiteral("L9")));
    EXPECT_EQ(s->List1->count(), 1);
}

// With an empty lot, Enter leaves the caret in the lot box and Save shows no dialog and stores
// nothing.
TEST_F(LotMasterScreen, EnterOnAnEmptyLotStaysAndSaveAsksNothing)
{
    ASSERT_NE(s, nullptr);
    enter(s->Atextlot);
    EXPECT_TRUE(s->Atextlot->textBox()->hasFocus());
    s->cmdSave->click();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(lotNumbers(db).isEmpty());
}

// First the delete with no lot chosen is refused; then a lot that a packing box carries is refused
// with a Critical message and stays.
TEST_F(LotMasterScreen, RefusalsOfTheDelete)
{
    ASSERT_NE(s, nullptr);
    s->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Choose the lot to delete in the list.")})
        << "nothing chosen, nothing deleted, nothing said to be deleted";

    ASSERT_TRUE(saveLot(db, {QStringLiteral("P7"), QStringLiteral("80"), {}}, std::nullopt).ok());
    test::addBox(db, QStringLiteral("A00000001"), QStringLiteral("P7"), QStringLiteral("1 St"));
    // The lot was saved past the screen, so the list is loaded again before it can be chosen.
    s->loadList();
    choose(QStringLiteral("P7"));
    dialogs.asked.clear();
    s->CmdDELETE->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Lot/Marge Exsist in the Packing ")});
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(findLot(db, QStringLiteral("P7")));
}

TEST_F(LotMasterScreen, AnotherUsersChangeIsShownNotOverwritten)
{
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(saveLot(db, {QStringLiteral("C5"), QStringLiteral("80"), QStringLiteral("A")}, std::nullopt).ok());
    s->loadList();
    choose(QStringLiteral("C5"));
    // This update between choosing and saving stands for another user; the save then reports the
    // change after "Save ? ", keeps THEIRS and shows the row as it now stands.
    data::exec(db, QStringLiteral("UPDATE lotmst SET qual = 'THEIRS' WHERE lot = 'C5'"));
    s->Atextqual->setText(QStringLiteral("MINE"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->cmdSave->click();
    ASSERT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Save ? "), Outcome::changedByOtherMessage()}));
    EXPECT_EQ(findLot(db, QStringLiteral("C5"))->qual, QStringLiteral("THEIRS"));
    EXPECT_EQ(s->Atextqual->Text(), QStringLiteral("THEIRS")) << "the lot is shown as it now stands";
}

// A lot typed in another case of its letters than it is stored, beyond
// ASCII too, is found by Enter and saved as the lot found.
TEST_F(LotMasterScreen, ALotTypedInAnotherCaseOfItsLettersIsSavedNotRefused)
{
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* what;
        const char* stored;
        const char* typed;
    };
    // "STRAßE-1" has eight letters and "STRASSE-1" nine, so Enter must match the lot by its case
    // fold, not letter by letter.
    const Case cases[] = {
        {"a sharp s for the capitals SS", "STRASSE-1", "STRAßE-1"},
        {"a small letter with a macron", "ĀRAM-1", "āram-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString stored = QString::fromUtf8(c.stored);
        ASSERT_TRUE(saveLot(db, {stored, QStringLiteral("80"), QStringLiteral("A")}, std::nullopt).ok());
        s->loadList();
        // New clears the screen between cases, and the focus is set by hand because typeLetters
        // sends its events to the box directly.
        s->cmdNew_Click();
        s->Atextlot->textBox()->setFocus();
        typeLetters(s->Atextlot, QString::fromUtf8(c.typed));
        enter(s->Atextlot);
        // Edit rather than Add means Enter found the stored row.
        EXPECT_EQ(s->LotMode(), QStringLiteral("Edit")) << "found as the stored lot";
        s->Atextqual->setText(QStringLiteral("B"));
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        s->cmdSave->click();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
        EXPECT_EQ(findLot(db, stored)->qual, QStringLiteral("B"));
        // One list entry of the stored name and a list as long as the table: the save added no
        // second lot.
        EXPECT_EQ(s->List1->findItems(stored, Qt::MatchExactly).size(), 1) << "no second lot of the name";
        EXPECT_EQ(s->List1->count(), lotNumbers(db).size());
    }
}

// An older database may hold twin lots that differ by an outer blank, or a
// lot only with one. A lot chosen in the list is that very row for
// showing, saving and deleting; a lot typed is found as it prints.
TEST_F(LotMasterScreen, TwinLotsOfAnOlderDatabaseAreEachShownSavedAndDeletedAsThemselves)
{
    ASSERT_NE(s, nullptr);
    // The insert bypasses saveLot, whose trimming would not let the twin "ZQ-7 " be stored.
    const QString insert = QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES (?, ?, ?)");
    data::exec(db, insert, {QStringLiteral("ZQ-7"), QStringLiteral("80/34"), QStringLiteral("SD")});
    data::exec(db, insert, {QStringLiteral("ZQ-7 "), QStringLiteral("OLD-D"), QStringLiteral("OLD-Q")});
    const auto qualOf = [this](const char* lot) {
        // COLLATE BINARY reads each twin exactly; "(gone)" is returned when no row matches.
        return data::scalar(db, QStringLiteral("SELECT qual FROM lotmst WHERE lot = ? COLLATE BINARY"),
                            {QString::fromLatin1(lot)})
            .value_or(QVariant(QStringLiteral("(gone)")))
            .toString();
    };
    s->loadList();
    // Both twins are listed, each under its own text.
    ASSERT_EQ(s->List1->count(), 2);

    choose(QStringLiteral("ZQ-7 "));
    EXPECT_EQ(s->Atextden->Text(), QStringLiteral("OLD-D")) << "the row clicked is the row shown";
    s->Atextqual->setText(QStringLiteral("NEW-Q"));
    dialogs.answers = {Answer::Yes};
    s->cmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
    EXPECT_EQ(qualOf("ZQ-7 "), QStringLiteral("NEW-Q")) << "the row shown is the row saved";
    EXPECT_EQ(qualOf("ZQ-7"), QStringLiteral("SD"));
    // After the save the boxes still hold the blanked twin's row, not the row of the trimmed name.
    EXPECT_EQ(s->Atextden->Text(), QStringLiteral("OLD-D")) << "still the row saved after the save";

    dialogs.asked.clear();
    s->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Deleted ..!")});
    EXPECT_EQ(qualOf("ZQ-7 "), QStringLiteral("(gone)")) << "the row chosen is the row deleted";
    EXPECT_EQ(qualOf("ZQ-7"), QStringLiteral("SD"));

    // The twin left is shown with its own denier.
    choose(QStringLiteral("ZQ-7"));
    EXPECT_EQ(s->Atextden->Text(), QStringLiteral("80/34"));
}

TEST_F(LotMasterScreen, ALotStoredOnlyWithAnOuterBlankIsFoundAsItPrints)
{
    ASSERT_NE(s, nullptr);
    // Stored only with the blank after it, as saveLot would not store it.
    data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES ('ZQ-8 ', 'OLD-D', 'OLD-Q')"));
    s->loadList();
    s->Atextlot->textBox()->setFocus();
    // The lot is typed without the blank and in small letters, which the box upper-cases.
    type(s->Atextlot, QStringLiteral("zq-8"));
    enter(s->Atextlot);
    EXPECT_EQ(s->LotMode(), QStringLiteral("Edit"));
    EXPECT_EQ(s->Atextden->Text(), QStringLiteral("OLD-D"));
    s->Atextqual->setText(QStringLiteral("NEW-Q"));
    dialogs.answers = {Answer::Yes};
    s->cmdSave->click();
    // The save rewrote the existing row, which keeps its blank, instead of adding "ZQ-8".
    EXPECT_EQ(lotNumbers(db), QStringList{QStringLiteral("ZQ-8 ")}) << "no second lot beside it";
    EXPECT_EQ(findLot(db, QStringLiteral("ZQ-8"))->qual, QStringLiteral("NEW-Q"));
}

} // namespace
