// The challan screen by keyboard alone: Enter walks the header, the box
// queries, Next and the invoice in the order of entry, and the last field
// leads back to the challan type, never into a field whose text the next
// keys would replace.

#include "ChallanScreenFixture.h"
#include "support/EnterWalk.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace mb::test {
namespace {

class ChallanKeys : public ChallanScreen {
protected:
    // The field that has the focus, by the name of the control (an Atext
    // by its own name, not that of its inner line edit).
    static QString focusedField()
    {
        QWidget* w = QApplication::focusWidget();
        if (!w) {
            return QStringLiteral("(none)");
        }
        if (auto* box = qobject_cast<Atext*>(w->parentWidget())) {
            return box->objectName();
        }
        return w->objectName();
    }

    // Types `text` and then Enter into whatever has the focus, as a clerk.
    static void typeThenEnter(const QString& text)
    {
        if (!text.isEmpty()) {
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }

    struct Step {
        const char* field; // where the focus must be before the keys
        const char* typed; // typed there before the Enter
    };

    void walk(std::initializer_list<Step> steps)
    {
        for (const Step& s : steps) {
            ASSERT_EQ(focusedField(), QString::fromLatin1(s.field)) << "before typing \"" << s.typed << "\"";
            typeThenEnter(QString::fromLatin1(s.typed));
        }
    }

    // From the type to Next, as the header and the box queries go.
    void walkHeaderAndBoxes()
    {
        walk({
            {"CoChatp", ""},
            {"atxtChalSr", ""}, // a first challan of the series: "New ? " answered Yes
            {"txtChlno", ""},
            {"DT1", ""},
            {"txtTempo", "GJ5"},
            {"Atext1", "abc"},
            {"atxtParty", "SHAH TEXTILES"},
            {"txtDelCode", ""},
            {"atxtLot", "M101"},
            {"comboGrade", ""},
            {"TxtSz", ""},
            {"txtCops", ""},
            {"ATentype", ""},
        });
        // The entry type's query leaves the caret where it was: Tab goes on.
        ASSERT_EQ(focusedField(), QStringLiteral("ATentype"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
};

TEST_F(ChallanKeys, EnterWalksTheWholeOrderAndComesBackToTheType)
{
    dialogs.answers = {Answer::Yes};
    settle();
    walkHeaderAndBoxes();
    walk({
        {"CmdNxt", ""}, // Enter presses Next, which makes the line and goes to the time
        {"Text1", ""},
        {"comboComdity", ""},
        {"TxtA1", "c1"},
        {"TxtA2", "a2"},
        {"TxtWithExeRate", "105"},
        {"TxtRate", ""},
        {"txtBasicP", ""},
        {"txtSpeP", ""},
        {"txtNccdP", ""},
        {"txtAddP", ""},
        {"txtOtherP", ""},
        {"txtSalTaxP", ""},
        {"TxtOctroiP", ""},
        {"txtSGstPer", ""},
        {"txtCGstPer", ""},
        {"txtIGstPer", ""},
        {"AtPayperiod", "45"},
    });
    EXPECT_EQ(focusedField(), QStringLiteral("CoChatp"));
    EXPECT_TRUE(dialogs.messages() == QStringList{QStringLiteral("New ? ")}) << dialogs.messages().join(u'|').toStdString();

    // What the clerk typed is where he typed it, and the line is made.
    EXPECT_EQ(screen->txtTempo->text(), QStringLiteral("GJ5"));
    EXPECT_EQ(screen->Atext1->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(screen->atxtParty->Text(), QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(screen->txtDelCode->Text(), QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(screen->TxtA1->text(), QStringLiteral("C1"));
    EXPECT_EQ(screen->TxtA2->text(), QStringLiteral("A2"));
    EXPECT_EQ(screen->TxtWithExeRate->text(), QStringLiteral("105"));
    EXPECT_EQ(screen->AtPayperiod->Text(), QStringLiteral("45"));
    EXPECT_EQ(screen->comboComdity->currentText(), QStringLiteral("YARN"));
    ASSERT_NE(screen->subMSF->item(0, 3), nullptr);
    EXPECT_EQ(screen->subMSF->item(0, 3)->text(), QStringLiteral("2")) << "the line of both boxes";
    EXPECT_TRUE(screen->cmdSave->isEnabled());
}

TEST_F(ChallanKeys, EnterInTheTimeAfterNextGoesToTheCommodity)
{
    dialogs.answers = {Answer::Yes};
    settle();
    walkHeaderAndBoxes();
    ASSERT_EQ(focusedField(), QStringLiteral("CmdNxt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTest::qWait(250); // an access key presses its button as a click shown on the screen
    settle();
    ASSERT_EQ(focusedField(), QStringLiteral("Text1"));
    typeThenEnter({});
    EXPECT_EQ(focusedField(), QStringLiteral("comboComdity"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(focusedField(), QStringLiteral("ATentype")) << "the time is reached by the mouse, not by Shift+Tab";
}

TEST_F(ChallanKeys, TheKeysAfterThePaymentPeriodReplaceNoHeaderField)
{
    dialogs.answers = {Answer::Yes};
    settle();
    walkHeaderAndBoxes();
    const QString address = screen->LB1->text();
    screen->AtPayperiod->textBox()->setFocus(Qt::MouseFocusReason);
    settle();
    typeThenEnter(QStringLiteral("15"));
    EXPECT_EQ(focusedField(), QStringLiteral("CoChatp"));
    typeThenEnter(QStringLiteral("c1"));
    typeThenEnter(QStringLiteral("a2"));
    EXPECT_EQ(screen->CoChatp->currentText(), QStringLiteral("TAX"));
    EXPECT_EQ(screen->txtTempo->text(), QStringLiteral("GJ5"));
    EXPECT_EQ(screen->Atext1->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(screen->atxtParty->Text(), QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(screen->LB1->text(), address);
    EXPECT_TRUE(dialogs.messages() == QStringList{QStringLiteral("New ? ")}) << dialogs.messages().join(u'|').toStdString();
}

// A clerk new to the challan (F7): Tab from the type to the transporter,
// then the transporter, the party and the delivery each typed in part while
// its list shows the names that begin so, and each left by Tab. What is
// typed after a Tab lands in the next field, and every field keeps what was
// typed in it: a typed letter takes no name from a list, once with a whole
// word and once with the single letter the names begin with.
TEST_F(ChallanKeys, TypingAfterTabFromANameLandsInTheNextField)
{
    // What is typed is a party's whole name, and a name others begin with:
    // the party and the delivery place are left with names their Enter
    // finds.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'ASH'), "
                                  "(103, 'ASHA TEXTILES'), (104, 'AHMEDABAD'), (105, 'A')"));
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, TrasNm) VALUES (90, 'Z', 1, 'RAJ ROADWAYS'), "
                                  "(91, 'Z', 1, 'RAJDHANI CARGO')"));
    dialogs.answers = {Answer::Yes};
    settle();
    const struct {
        const char* delivery; // typed after the party's Tab
    } cases[] = {{"AHMEDABAD"}, {"A"}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivery);
        if (first) {
            // The screen opens on the type; Tab walks to the transporter.
            walkEnterOrder({{"type", screen->CoChatp, {}, Qt::Key_Tab},
                            {"series", screen->atxtChalSr, {}, Qt::Key_Tab},
                            {"number", screen->txtChlno, {}, Qt::Key_Tab},
                            {"date", screen->DT1, {}, Qt::Key_Tab},
                            {"tempo", screen->txtTempo, {}, Qt::Key_Tab}},
                           {"transporter", screen->Atext1});
        } else {
            for (Atext* box : {screen->Atext1, screen->atxtParty, screen->txtDelCode}) {
                box->setText({});
            }
            screen->Atext1->textBox()->setFocus(Qt::TabFocusReason);
            settle();
        }
        first = false;
        ASSERT_TRUE(focusIsIn(screen->Atext1)) << focusName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("RAJ"));
        settle();
        ASSERT_EQ(screen->Atext1->list()->count(), 2) << "the transporter's list is shown";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ASH"));
        settle();
        EXPECT_EQ(screen->atxtParty->list()->count(), 2) << "the party's list is shown";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.delivery));
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();

        EXPECT_EQ(screen->Atext1->Text(), QStringLiteral("RAJ"));
        EXPECT_EQ(screen->atxtParty->Text(), QStringLiteral("ASH"));
        EXPECT_EQ(screen->txtDelCode->Text(), QString::fromLatin1(c.delivery));
        EXPECT_EQ(focusedField(), QStringLiteral("atxtLot"));
        for (Atext* box : {screen->Atext1, screen->atxtParty, screen->txtDelCode}) {
            EXPECT_FALSE(box->list()->isVisible()) << box->objectName().toStdString();
        }
    }
    EXPECT_TRUE(dialogs.messages() == QStringList{QStringLiteral("New ? ")}) << dialogs.messages().join(u'|').toStdString();
}

// A challan loaded from the search (Enter on its row) opens on its line
// grid; Tab and Shift+Tab leave it as they leave any field, the arrow keys
// staying with its rows.
TEST_F(ChallanKeys, TabAndShiftTabLeaveTheLinesOfALoadedChallan)
{
    saveChallanOfALinePerBox();
    searchNumber(QStringLiteral("1"));
    settle();
    screen->gridSrc->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(screen->gridSrc, Qt::Key_Return);
    settle();
    ASSERT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        if (back) {
            screen->subMSF->setFocus(Qt::MouseFocusReason);
        }
        ASSERT_TRUE(screen->subMSF->hasFocus()) << focusedField().toStdString();
        QTest::keyClick(screen->subMSF, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != screen->subMSF && !screen->subMSF->isAncestorOf(focus))
            << focusedField().toStdString();
    }
}

} // namespace
} // namespace mb::test
