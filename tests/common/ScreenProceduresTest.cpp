#include "common/screens/ScreenProcedures.h"

#include "common/Checks.h"
#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/STxt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"

namespace mb {
namespace {

using Screen = mb::test::TestScreen;

TEST(EnterToTab, EnterMovesToTheNextControlAfterTheControlSawIt)
{
    Screen s;
    auto* first = s.add<QLineEdit>();
    auto* second = s.add<QLineEdit>();
    auto* check = s.add<QCheckBox>();
    auto* third = s.add<QLineEdit>();
    EnterToTab::install(&s.widget);
    s.show();
    first->setFocus();
    QSignalSpy returned(first, &QLineEdit::returnPressed);

    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), second);

    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), check);

    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), third);
}

TEST(EnterToTab, EnterLeavesADateBoxInsteadOfMovingToItsNextSection)
{
    Screen s;
    s.add<QLineEdit>();
    auto* date = s.add<QDateEdit>();
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* after = s.add<QLineEdit>();
    EnterToTab::install(&s.widget);
    s.show();
    date->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST(EnterToTab, OtherKeysLeaveTheFocus)
{
    Screen s;
    auto* first = s.add<QLineEdit>();
    s.add<QLineEdit>();
    EnterToTab::install(&s.widget);
    s.show();
    first->setFocus();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QTest::keyClick(first, key);
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
}

TEST(InstallKeyFilter, RefusedKeysInsertNothing)
{
    struct Case {
        const char* name;
        KeyFilterKind kind;
        int decimals;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"digits", KeyFilterKind::Digits, 0, "1a2.-3'", "123"},
        {"decimal with two decimals", KeyFilterKind::Decimal, 2, "12.5077", "12.50"},
        {"decimal second point", KeyFilterKind::Decimal, 0, "1.2.3", "1.23"},
        {"decimal minus", KeyFilterKind::Decimal, 0, "-5", "5"},
        {"upper case", KeyFilterKind::UpperCase, 0, "ab1c", "AB1C"},
        {"lower case", KeyFilterKind::LowerCase, 0, "AB1C", "ab1c"},
        {"proper case", KeyFilterKind::ProperCase, 0, "red bOX", "Red Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        installKeyFilter(&edit, c.kind, c.decimals);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
    }
}

// An editable combo box has the focus itself and hands the keys to its line
// edit: typed into the combo box, as the keyboard types, they pass the key
// rule of its line edit as they do in a line edit.
TEST(InstallKeyFilter, KeysTypedIntoAnEditableComboBoxPassItsRule)
{
    struct Case {
        const char* name;
        KeyFilterKind kind;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"proper case", KeyFilterKind::ProperCase, "bag of cones", "Bag Of Cones"},
        {"upper case", KeyFilterKind::UpperCase, "m/c-2", "M/C-2"},
        {"digits", KeyFilterKind::Digits, "1a2.3", "123"},
        {"decimal", KeyFilterKind::Decimal, "12.5.x0", "12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        auto* combo = s.add<QComboBox>();
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Kg"), QStringLiteral("Nos")});
        combo->setEditText({});
        installKeyFilter(combo->lineEdit(), c.kind);
        s.show();
        combo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), combo);
        QTest::keyClicks(combo, QString::fromLatin1(c.typed));
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.expected));
        QTest::keyClick(combo, Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.expected).chopped(1)) << "Backspace still works";
    }
}

TEST(InstallKeyFilter, BackspaceStillWorksWhenDecimalsAreFull)
{
    QLineEdit edit;
    installKeyFilter(&edit, KeyFilterKind::Decimal, 2);
    QTest::keyClicks(&edit, QStringLiteral("12.50"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.55"));
}

TEST(PastedText, PassesTheBoxsKeyFilterAsTypedKeys)
{
    // A number box takes a number given whole or nothing (NumberBoxesTest):
    // a character its filter refuses refuses the paste, and it is said.
    test::ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        KeyFilterKind kind;
        int decimals;
        const char* pasted;
        const char* expected; // empty: refused
    };
    const Case cases[] = {
        {"digits", KeyFilterKind::Digits, 0, "12ab-34", ""},
        {"digits alone", KeyFilterKind::Digits, 0, "1234", "1234"},
        {"a line end", KeyFilterKind::Digits, 0, "12\r\n34\n", ""},
        {"a number with an exponent", KeyFilterKind::Decimal, 0, "1e308", ""},
        {"an overflow", KeyFilterKind::Decimal, 0, "-1e999", ""},
        {"decimals past two", KeyFilterKind::Decimal, 2, "12.5077", ""},
        {"two decimals", KeyFilterKind::Decimal, 2, "12.50", "12.50"},
        {"a second point", KeyFilterKind::Decimal, 0, "1.2.3", ""},
        {"upper case", KeyFilterKind::UpperCase, 0, "ab1c", "AB1C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        auto* edit = s.add<QLineEdit>();
        installKeyFilter(edit, c.kind, c.decimals);
        s.show();
        edit->setFocus();
        dialogs.asked.clear();
        test::pasteWithMenu(edit, QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected));
        edit->clear();
        test::dropOn(edit, QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected)) << "dropped";
        EXPECT_EQ(dialogs.asked.size(), *c.expected ? 0u : 2u) << "each refusal said";
    }
}

TEST(PastedText, PassesAnAtextsKeyPressHandler)
{
    test::ScriptedDialogs dialogs;
    Screen s;
    auto* box = s.add<Atext>();
    QObject::connect(box, &Atext::KeyPress, box, [](int& key) { key = DigitKeyFilter(key); });
    s.show();
    box->setFocus();
    test::pasteWithMenu(box->textBox(), QStringLiteral("7a8.5"));
    EXPECT_EQ(box->Text(), QString()) << "the handler refused a character: the paste refused";
    EXPECT_EQ(dialogs.asked.size(), 1u);
    test::pasteWithMenu(box->textBox(), QStringLiteral("785"));
    EXPECT_EQ(box->Text(), QStringLiteral("785"));
    // Pasted over a selection, as typing over it.
    box->textBox()->selectAll();
    test::pasteWithMenu(box->textBox(), QStringLiteral("9"));
    EXPECT_EQ(box->Text(), QStringLiteral("9"));
}

// A screen's own key handler of a cell editor, installed after the box
// was made: digits only.
class EditorDigits : public QObject {
public:
    explicit EditorDigits(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || isReplacedKeyEvent(event)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyAsciiOf(key);
        return code >= 0 && replaceTypedKey(edit_, key, DigitKeyFilter(code));
    }

private:
    QLineEdit* edit_;
};

// The keyboard's paste (Ctrl+V, Shift+Insert) into a number box puts in
// the digits the box's menu Paste puts there, and refuses what it refuses:
// every kind of box whose typed keys a digit or decimal filter judges, also
// one whose screen installed its own filter after the box was made (a
// grid's cell editor). A box's typing limit lets the paste in whole.
TEST(PastedText, TheKeyboardsPastePutsInTheDigitsTheMenusPastePuts)
{
    test::ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        std::function<QLineEdit*(Screen&)> make;
        const char* pasted;
        const char* expected;
    };
    const Case cases[] = {
        {"digit filter",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::Digits);
             return e;
         },
         "1234", "1234"},
        {"digit filter, a letter among the digits",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::Digits);
             return e;
         },
         "12ab-34", ""},
        {"digit filter, one past the typing limit",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 4);
             installKeyFilter(e, KeyFilterKind::Digits);
             return e;
         },
         "12345", "12345"},
        {"decimal filter of six places, past its limit",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 4);
             installKeyFilter(e, KeyFilterKind::Decimal, 6);
             return e;
         },
         "2.500000", "2.500000"},
        {"STxt of digits",
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMasked(STxt::Digits);
             b->setMaxLength(3);
             return b->textBox();
         },
         "1234", "1234"},
        {"STxt of two decimals",
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMasked(STxt::Decimal);
             b->setDesimalPoint(2);
             return b->textBox();
         },
         "1.23", "1.23"},
        {"Atext with the digit filter in its KeyPress",
         [](Screen& s) {
             auto* b = s.add<Atext>();
             QObject::connect(b, &Atext::KeyPress, b, [](int& key) { key = DigitKeyFilter(key); });
             return b->textBox();
         },
         "785", "785"},
        {"cell editor whose screen filters its keys after it was made",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             typePastedText(e);
             e->installEventFilter(new EditorDigits(e));
             return e;
         },
         "99", "99"},
    };
    const QKeySequence pasteKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        QLineEdit* box = c.make(s);
        s.show();
        box->setFocus();
        test::pasteWithMenu(box, QString::fromLatin1(c.pasted));
        ASSERT_EQ(box->text(), QString::fromLatin1(c.expected)) << "by the menu";
        for (const QKeySequence& keys : pasteKeys) {
            SCOPED_TRACE(keys.toString().toStdString());
            box->clear();
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            // The key goes where the keyboard sends it: the focused control.
            QTest::keySequence(QApplication::focusWidget(), keys);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.expected)) << "by the keyboard";
        }
    }
}

// The middle button types the selection it is given where its release puts
// the caret, through the box's filter; another button, a release outside
// the box or a read-only box types nothing. Offscreen there is no platform
// selection, so the selection is handed to middlePaste here; the platform's
// own middle click is tested in InputControlsTest where it can run.
TEST(MiddlePaste, TypesTheSelectionWhereTheReleaseIs)
{
    Screen s;
    auto* box = s.add<QLineEdit>();
    installKeyFilter(box, KeyFilterKind::Digits);
    s.show();
    box->setText(QStringLiteral("1290"));
    box->setCursorPosition(4);
    const QPoint afterTwo = test::pointAfter(box, 2);
    const auto release = [&](Qt::MouseButton button, QPoint at) {
        return QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), QPointF(box->mapToGlobal(at)), button,
                           Qt::NoButton, Qt::NoModifier);
    };

    const QMouseEvent middle = release(Qt::MiddleButton, afterTwo);
    EXPECT_TRUE(middlePaste(box, &middle, QStringLiteral("34")));
    EXPECT_EQ(box->text(), QStringLiteral("123490")) << "typed at the release";

    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint at;
        bool readOnly;
    } ignored[] = {
        {"the left button", Qt::LeftButton, afterTwo, false},
        {"the right button", Qt::RightButton, afterTwo, false},
        {"a release outside the box", Qt::MiddleButton, QPoint(box->width() + 5, box->height() / 2), false},
        {"a read-only box", Qt::MiddleButton, afterTwo, true},
    };
    for (const auto& i : ignored) {
        SCOPED_TRACE(i.name);
        box->setText(QStringLiteral("1290"));
        box->setReadOnly(i.readOnly);
        const QMouseEvent event = release(i.button, i.at);
        EXPECT_FALSE(middlePaste(box, &event, QStringLiteral("34")));
        EXPECT_EQ(box->text(), QStringLiteral("1290"));
    }
}

// Every kind of one-line box of the program: made on a screen, the box, and
// whether it upper-cases what is typed into it.
struct BoxKind {
    const char* name;
    std::function<QLineEdit*(Screen&)> make;
    bool upperCase = false;
};

std::vector<BoxKind> everyKindOfBox()
{
    return {
        {"plain line edit", [](Screen& s) { return s.add<QLineEdit>(); }},
        {"line edit with a typing limit",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 4);
             return e;
         }},
        {"line edit with a validator",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), e));
             return e;
         }},
        {"line edit with the upper-case filter",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::UpperCase);
             return e;
         },
         true},
        {"Atext",
         [](Screen& s) {
             auto* b = s.add<Atext>();
             b->setListRows([] { return QStringList{QStringLiteral("gj-05 ab 12 3 TRANSPORT")}; });
             return b->textBox();
         }},
        {"STxt", [](Screen& s) { return s.add<STxt>()->textBox(); }},
        {"editable combo box",
         [](Screen& s) {
             auto* c = s.add<QComboBox>();
             c->setEditable(true);
             return c->lineEdit();
         }},
        {"grid cell editor",
         [](Screen& s) {
             auto* grid = s.add<QTableWidget>();
             grid->setRowCount(1);
             grid->setColumnCount(1);
             grid->setItem(0, 0, new QTableWidgetItem);
             grid->openPersistentEditor(grid->item(0, 0));
             return grid->findChild<QLineEdit*>();
         }},
    };
}

// Every kind of one-line box of the program, a plain line edit as well as
// the boxes whose pastes pass their filters, takes a pasted line end or tab
// as a blank, by every way of pasting; other control codes are left out. The
// line ends a paste ends with (a spreadsheet cell copied comes with one) are
// left out too: a cell pasted is its text.
TEST(PastedText, LineEndsAndTabsBecomeBlanksInEveryBox)
{
    const struct {
        const char* name;
        QString pasted;
        const char* expected;
    } texts[] = {
        {"line ends and tabs inside", QStringLiteral("gj-05\r\nab\t12\n3\x01"), "gj-05 ab 12 3"},
        {"a cell copied from a spreadsheet", QStringLiteral("asha textiles\r\n"), "asha textiles"},
        {"lines ending in line ends", QStringLiteral("m101\nzq-1\n\n"), "m101 zq-1"},
        {"a line end of each kind at the end", QStringLiteral("m101\r\u2028\u2029\n\r"), "m101"},
        {"a line end and a control code at the end", QStringLiteral("m101\n\x01"), "m101"},
        {"a tab at the end", QStringLiteral("m101\t\n"), "m101 "},
        {"line ends at the start", QStringLiteral("\r\nm101"), " m101"},
        {"line ends alone", QStringLiteral("\r\n\n"), ""},
    };
    for (const BoxKind& k : everyKindOfBox()) {
        for (const auto& t : texts) {
            for (const test::PasteWay& w : test::everyWayOfPasting()) {
                SCOPED_TRACE(std::string(k.name) + ", " + t.name + ", " + w.name);
                Screen s;
                QLineEdit* box = k.make(s);
                ASSERT_NE(box, nullptr);
                s.show();
                box->setFocus();
                w.paste(box, t.pasted);
                const QString expected = QString::fromLatin1(t.expected);
                EXPECT_EQ(box->text(), k.upperCase ? expected.toUpper() : expected);
            }
        }
    }
}

// One paste is one step of a box's undo history, after what was typed and
// before what is typed next, in every kind of box: Ctrl+Z takes the paste
// back, the next Ctrl+Z what was typed before it.
TEST(PastedText, IsOneUndoStepAfterWhatWasTyped)
{
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> place; // where the paste goes
        const char* pasted;
        const char* afterPaste;
        const char* typedAfter; // typed after the paste
    } ways[] = {
        {"over two letters", [](QLineEdit* b) { b->setSelection(2, 2); }, "xy", "ABXYEF", ""},
        {"at the end, right after the typing", [](QLineEdit*) {}, "xy", "ABCDEFXY", ""},
        {"in the middle, then typed on", [](QLineEdit* b) { b->setCursorPosition(3); }, "xy", "ABCXYDEF", "Q"},
    };
    for (const BoxKind& k : everyKindOfBox()) {
        if (QString::fromLatin1(k.name).contains(QLatin1String("typing limit"))) {
            continue; // six letters are typed: the limit of four stops them
        }
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            Screen s;
            QLineEdit* box = k.make(s);
            s.show();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("ABCDEF"));
            ASSERT_EQ(box->text(), QStringLiteral("ABCDEF"));
            w.place(box);
            QApplication::clipboard()->setText(QString::fromLatin1(w.pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            const QString pasted = QString::fromLatin1(w.afterPaste);
            EXPECT_EQ(box->text().toUpper(), pasted);
            QTest::keyClicks(box, QString::fromLatin1(w.typedAfter));
            if (*w.typedAfter) {
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(box->text().toUpper(), pasted) << "what was typed after the paste is a step of its own";
            }
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QStringLiteral("ABCDEF")) << "the paste taken back";
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_NE(box->text(), QStringLiteral("ABCDEF")) << "the typing before it taken back";
        }
    }
}

// A control character typed (a line or paragraph separator an input method
// sends as a key, or any among the characters of one key) or committed by
// an input method stays out of every kind of one-line box, as out of a
// paste; the rest of what is typed goes in.
TEST(TypedText, KeepsNoControlCharacterInAnyBox)
{
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> type;
        const char* expected;
        bool keys = false; // typed as keys, which the box's filters judge (a commit is not)
    } ways[] = {
        {"a line separator typed",
         [](QLineEdit* b) {
             QTest::keyClicks(b, QStringLiteral("ab"));
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x2028)));
             QApplication::sendEvent(b, &press);
         },
         "ab", true},
        {"a paragraph separator typed with a letter",
         [](QLineEdit* b) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("c\u2029"));
             QApplication::sendEvent(b, &press);
         },
         "c", true},
        // One key typing several characters: each is judged, not the
        // first alone.
        {"a letter, a next-line code and a letter in one key",
         [](QLineEdit* b) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("A\u0085B"));
             QApplication::sendEvent(b, &press);
         },
         "AB", true},
        {"a letter, a tab and a letter in one key",
         [](QLineEdit* b) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("A\tB"));
             QApplication::sendEvent(b, &press);
         },
         "AB", true},
        {"a commit holding a line separator",
         [](QLineEdit* b) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("d\u2028e"));
             QApplication::sendEvent(b, &commit);
         },
         "de"},
        {"a commit holding a line end and a control code",
         [](QLineEdit* b) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("f\ng\x85"));
             QApplication::sendEvent(b, &commit);
         },
         "fg"},
    };
    for (const BoxKind& k : everyKindOfBox()) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            Screen s;
            QLineEdit* box = k.make(s);
            s.show();
            box->setFocus();
            w.type(box);
            const QString expected = QString::fromLatin1(w.expected);
            EXPECT_EQ(box->text(), k.upperCase && w.keys ? expected.toUpper() : expected);
            EXPECT_TRUE(std::none_of(box->text().cbegin(), box->text().cend(), isControlCharacter));
        }
    }
}

// A long paste goes in at once, through the box's filters: ten thousand
// characters into a name box with a pick list, and into a number box whose
// filter takes two decimals, as one change of the box's text and one step
// to undo. (How long it takes is tools/bench's paste_bench.)
TEST(PastedText, ALongPasteGoesInAtOnceThroughTheFilters)
{
    const QString name = QStringLiteral("ASHA ") + QString(9995, QLatin1Char('x'));
    const QString number = QString(9997, QLatin1Char('9')) + QStringLiteral(".55");
    struct Case {
        const char* name;
        std::function<QLineEdit*(Screen&)> make;
        QString pasted;
        QString expected;
    };
    // The changes of the box's text the paste made: one, however long it is.
    int changes = 0;
    const Case cases[] = {
        {"Atext with a pick list and an upper-case KeyPress",
         [&changes](Screen& s) {
             auto* b = s.add<Atext>();
             b->setMaxLength(50);
             QObject::connect(b, &Atext::Change, b, [&changes] { ++changes; });
             QStringList names;
             for (int i = 0; i < 500; ++i) {
                 names << QStringLiteral("ASHA TEXTILES %1").arg(i);
             }
             b->setListRows([names] { return names; });
             QObject::connect(b, &Atext::KeyPress, b, [](int& key) { key = QChar(key).toUpper().unicode(); });
             return b->textBox();
         },
         name, name.toUpper()},
        {"number box of two decimals",
         [&changes](Screen& s) {
             auto* e = s.add<QLineEdit>();
             QObject::connect(e, &QLineEdit::textChanged, e, [&changes] { ++changes; });
             setTypingLimit(e, 12);
             installKeyFilter(e, KeyFilterKind::Decimal, 2);
             return e;
         },
         number, number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        QLineEdit* box = c.make(s);
        s.show();
        box->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        changes = 0;
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(changes, 1);
        // One step to undo, however long the paste: the box is empty again.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
    }
}

TEST(SelectAllText, SelectsTheWholeTextWithTheCaretAtTheStart)
{
    QLineEdit edit(QStringLiteral("ABC TEXTILES"));
    edit.setCursorPosition(3);
    selectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(edit.cursorPosition(), 0);

    moveCaretToEnd(&edit);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 12);
}

TEST(SetupForm, SetsThePageLengthEvenWithoutDateBoxes)
{
    resetGlobals();
    globals().PaperHeightInches = 12;
    QWidget screen;
    SetupForm(&screen);
    EXPECT_EQ(globals().PaperHeightInches, 6);
}

TEST(SetupForm, DateBoxesTakeTheFormatAndTheLatestDate)
{
    Screen s;
    auto* date = s.add<QDateEdit>();
    auto* stamp = s.add<QDateTimeEdit>();
    date->setMaximumDate(QDate(2030, 1, 1));
    SetupForm(&s.widget);
    EXPECT_EQ(date->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(date->maximumDate(), QDate(9999, 12, 31));
    EXPECT_EQ(stamp->maximumDate(), QDate(9999, 12, 31));
    date->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(date->text(), QStringLiteral("01/04/2026"));
}

// A date typed whole over the box's whole text is read whole, its day with
// its own month: a day 31 typed into a box that holds a month of 30 days
// stays 31. A date that does not exist is refused: the box keeps its date.
TEST(SetupForm, ADateTypedWholeIsReadWhole)
{
    struct Case {
        const char* name;
        QDate held;
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {"day 31 over a month of 30 days", QDate(2027, 4, 15), "31032027", QDate(2027, 3, 31)},
        {"day 30 over February", QDate(2027, 2, 10), "30012027", QDate(2027, 1, 30)},
        {"29 February of a leap year over a common year", QDate(2027, 4, 15), "29022028", QDate(2028, 2, 29)},
        {"an ordinary date", QDate(2026, 6, 15), "01042025", QDate(2025, 4, 1)},
        {"31 April is refused", QDate(2027, 4, 15), "31042027", QDate(2027, 4, 15)},
        {"29 February of a common year is refused", QDate(2027, 3, 31), "29022027", QDate(2027, 3, 31)},
        {"day 0 is refused", QDate(2027, 3, 31), "00032027", QDate(2027, 3, 31)},
        {"month 13 is refused", QDate(2027, 3, 31), "01132027", QDate(2027, 3, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.add<QLineEdit>();
        auto* date = s.add<QDateEdit>();
        SetupForm(&s.widget);
        date->setDate(c.held);
        s.show();
        date->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(date->date(), c.expected) << date->text().toStdString();
        EXPECT_EQ(date->text(), c.expected.toString(QStringLiteral("dd/MM/yyyy")));
        // Selected whole again: the next date is typed straight over it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02012026"));
        EXPECT_EQ(date->date(), QDate(2026, 1, 2)) << date->text().toStdString();
    }
}

// However the caret came into the box (Tab with its day selected, Shift+Tab
// with its year, Enter from the box before, a click on one section, the
// focus given at opening), eight digits are one date; a date that does not
// exist leaves the box as it was.
TEST(SetupForm, EightDigitsAreOneDateWhereverTheCaretArrived)
{
    enum class Reach { Tab, BackTab, Enter, Opening, ClickDay, ClickMonth, ClickYear };
    struct Case {
        const char* name;
        Reach reach;
        const char* typed;
        QDate expected;
    };
    const QDate held(2026, 11, 30);
    const Case cases[] = {
        {"Tab: day 31 over a month of 30 days", Reach::Tab, "31032027", QDate(2027, 3, 31)},
        {"Shift+Tab: the year selected", Reach::BackTab, "31032027", QDate(2027, 3, 31)},
        {"Enter from the box before", Reach::Enter, "31032027", QDate(2027, 3, 31)},
        {"the focus given at opening", Reach::Opening, "31032027", QDate(2027, 3, 31)},
        {"a click on the day", Reach::ClickDay, "31032027", QDate(2027, 3, 31)},
        {"a click on the month", Reach::ClickMonth, "31032027", QDate(2027, 3, 31)},
        {"a click on the year", Reach::ClickYear, "29022028", QDate(2028, 2, 29)},
        {"Tab: 31 April is refused", Reach::Tab, "31042027", held},
        {"Shift+Tab: 29 February of a common year is refused", Reach::BackTab, "29022027", held},
        {"a click on the month: month 13 is refused", Reach::ClickMonth, "01132027", held},
        {"Enter: day 0 is refused", Reach::Enter, "00032027", held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        auto* before = s.add<QLineEdit>();
        auto* date = s.add<QDateEdit>();
        auto* after = s.add<QLineEdit>();
        SetupForm(&s.widget);
        EnterToTab::install(&s.widget);
        date->setDate(held);
        s.show();
        auto* line = date->findChild<QLineEdit*>();
        // A click after the `characters` first characters of "dd/mm/yyyy".
        const auto clickSection = [&](int characters) {
            QTest::mouseClick(line, Qt::LeftButton, {}, test::pointAfter(line, characters));
        };
        switch (c.reach) {
        case Reach::Tab:
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        case Reach::BackTab:
            after->setFocus();
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Reach::Enter:
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Return);
            break;
        case Reach::Opening:
            date->setFocus(Qt::OtherFocusReason);
            break;
        case Reach::ClickDay:
            clickSection(1);
            break;
        case Reach::ClickMonth:
            clickSection(4);
            break;
        case Reach::ClickYear:
            clickSection(8);
            break;
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(date->text().toStdString(), c.expected.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
    }
}

// One section typed over still changes that section only: the day, the
// month or the year a clerk corrects, and several sections corrected one
// after the other with a key between them.
TEST(SetupForm, ASectionTypedAloneChangesThatSection)
{
    struct Case {
        const char* name;
        QDateTimeEdit::Section section;
        std::function<void(QWidget*)> type;
        QDate expected;
    };
    const auto keys = [](const char* text) {
        return [text](QWidget* box) { QTest::keyClicks(box, QString::fromLatin1(text)); };
    };
    const Case cases[] = {
        {"the day", QDateTimeEdit::DaySection, keys("03"), QDate(2026, 6, 3)},
        {"the month", QDateTimeEdit::MonthSection, keys("04"), QDate(2026, 4, 15)},
        {"the year", QDateTimeEdit::YearSection, keys("2027"), QDate(2027, 6, 15)},
        {"day and month", QDateTimeEdit::DaySection, keys("0304"), QDate(2026, 4, 3)},
        {"the month, then back to the day",
         QDateTimeEdit::MonthSection,
         [](QWidget* box) {
             QTest::keyClicks(box, QStringLiteral("04")); // on to the year
             QTest::keyClick(box, Qt::Key_Left);
             QTest::keyClick(box, Qt::Key_Left);
             QTest::keyClicks(box, QStringLiteral("20"));
         },
         QDate(2026, 4, 20)},
        {"the year twice over, with Backspace between",
         QDateTimeEdit::YearSection,
         [](QWidget* box) {
             QTest::keyClicks(box, QStringLiteral("2027"));
             QTest::keyClick(box, Qt::Key_Backspace);
             QTest::keyClicks(box, QStringLiteral("8"));
         },
         QDate(2028, 6, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.add<QLineEdit>();
        auto* date = s.add<QDateEdit>();
        SetupForm(&s.widget);
        date->setDate(QDate(2026, 6, 15));
        s.show();
        date->setFocus(Qt::TabFocusReason);
        date->setSelectedSection(c.section);
        c.type(date);
        QTest::keyClick(date, Qt::Key_Tab); // out of the box
        EXPECT_EQ(date->text().toStdString(), c.expected.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
    }
}

TEST(ClearTextControls, EmptiesTextBoxesOnly)
{
    Screen s;
    auto* edit = s.add<QLineEdit>();
    edit->setText(QStringLiteral("PARTY"));
    auto* readOnly = s.add<QLineEdit>();
    readOnly->setText(QStringLiteral("LOCKED"));
    readOnly->setReadOnly(true);
    auto* editable = s.add<QComboBox>();
    editable->setEditable(true);
    editable->addItems({QStringLiteral("A"), QStringLiteral("B")});
    editable->setEditText(QStringLiteral("typed"));
    auto* fixed = s.add<QComboBox>();
    fixed->addItems({QStringLiteral("CASH"), QStringLiteral("BANK")});
    fixed->setCurrentIndex(1);
    auto* spin = s.add<QSpinBox>();
    spin->setValue(7);
    auto* date = s.add<QDateEdit>();
    date->setDate(QDate(2026, 4, 1));

    ClearTextControls(&s.widget);

    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(readOnly->text(), QString());
    EXPECT_EQ(editable->currentText(), QStringLiteral("typed"));
    EXPECT_EQ(editable->count(), 2);
    EXPECT_EQ(fixed->currentText(), QStringLiteral("BANK"));
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(date->date(), QDate(2026, 4, 1));
}

TEST(ShowComboDropDown, OpensTheList)
{
    Screen s;
    auto* combo = s.add<QComboBox>();
    combo->addItems({QStringLiteral("CASH"), QStringLiteral("BANK")});
    s.show();
    ShowComboDropDown(combo);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

// The completions of what the clerk types into a box whose list opened as
// he came to it take the keyboard; the one Enter that picks one there also
// moves on, as the box's own Enter does.
TEST(ShowComboDropDown, OneEnterInTheCompletionsTakesOneAndMovesOn)
{
    Screen s;
    auto* combo = s.add<QComboBox>();
    auto* next = s.add<QLineEdit>();
    combo->addItems({QStringLiteral("Kg"), QStringLiteral("Ltr")});
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->clearEditText();
    EnterToTab::install(&s.widget);
    s.show();
    combo->setFocus();
    ShowComboDropDown(combo);
    // The keys go where the keyboard is: to the open completions first.
    QWidget* const keyboard = nullptr;
    QTest::keyClicks(keyboard, QStringLiteral("l"));
    ASSERT_TRUE(combo->completer()->popup()->isVisible());
    QTest::keyClick(keyboard, Qt::Key_Down);
    QTest::keyClick(keyboard, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ltr"));
    EXPECT_TRUE(next->hasFocus()) << "the Enter went on to the next field";
    EXPECT_FALSE(combo->completer()->popup()->isVisible());
}

TEST(CenterForm, CentresAnMdiChildInItsArea)
{
    QMdiArea area;
    area.resize(800, 600);
    auto* screen = new QWidget;
    screen->resize(300, 200);
    QMdiSubWindow* sub = area.addSubWindow(screen);
    area.show();
    sub->show();
    sub->move(0, 0);
    CenterForm(screen);
    const QRect inside = area.viewport()->rect();
    EXPECT_NEAR(sub->geometry().center().x(), inside.center().x(), 1);
    EXPECT_NEAR(sub->geometry().center().y(), inside.center().y(), 1);
}

// A screen wider or taller than its area starts at the area's top left in
// that direction (the area scrolls to the rest), and is centred in the
// other.
TEST(CenterForm, AnMdiChildLargerThanItsAreaStartsAtItsTopLeft)
{
    const struct {
        const char* name;
        QSize size;
    } cases[] = {{"wider", {1000, 200}}, {"taller", {300, 900}}, {"both", {1000, 900}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMdiArea area;
        area.resize(800, 600);
        auto* screen = new QWidget;
        QMdiSubWindow* sub = area.addSubWindow(screen);
        area.show();
        sub->show();
        sub->setGeometry(QRect(QPoint(10, 10), c.size));
        CenterForm(screen);
        const QRect inside = area.viewport()->rect();
        const QRect frame = sub->geometry();
        if (frame.width() > inside.width()) {
            EXPECT_EQ(frame.x(), 0);
        } else {
            EXPECT_NEAR(frame.center().x(), inside.center().x(), 1);
        }
        if (frame.height() > inside.height()) {
            EXPECT_EQ(frame.y(), 0);
        } else {
            EXPECT_NEAR(frame.center().y(), inside.center().y(), 1);
        }
    }
}

TEST(CenterForm, CentresAWindowOnItsMonitor)
{
    QWidget screen;
    screen.resize(300, 200);
    screen.show();
    screen.move(0, 0);
    CenterForm(&screen);
    const QRect monitor = screen.screen()->availableGeometry();
    EXPECT_NEAR(screen.frameGeometry().center().x(), monitor.center().x(), 1);
    EXPECT_NEAR(screen.frameGeometry().center().y(), monitor.center().y(), 1);
}

// An entry grid of four numbered rows: column 0 the number, column 1 a name.
void fillGrid(QTableWidget& grid)
{
    grid.setColumnCount(2);
    grid.setRowCount(4);
    const char* names[] = {"a", "b", "c", "d"};
    for (int r = 0; r < 4; ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        grid.setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(names[r])));
    }
}

QStringList column(const QTableWidget& grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) {
        out << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    }
    return out;
}

TEST(DeleteGridRow, RemovesARowAndMovesTheRestUp)
{
    struct Case {
        const char* name;
        int row;
        bool renumber;
        QStringList numbers;
        QStringList names;
        int currentRow;
    };
    const Case cases[] = {
        {"middle row, old numbers kept", 1, false, {"1", "3", "4"}, {"a", "c", "d"}, 0},
        {"middle row, renumbered", 1, true, {"1", "2", "3"}, {"a", "c", "d"}, 2},
        {"first row", 0, false, {"2", "3", "4"}, {"b", "c", "d"}, 0},
        {"last row only shortens the grid", 3, false, {"1", "2", "3"}, {"a", "b", "c"}, 0},
        {"row past the end does nothing", 4, true, {"1", "2", "3", "4"}, {"a", "b", "c", "d"}, 2},
        {"no row does nothing", -1, true, {"1", "2", "3", "4"}, {"a", "b", "c", "d"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget grid;
        fillGrid(grid);
        grid.setCurrentCell(2, 1);
        DeleteGridRow(&grid, c.row, c.renumber);
        EXPECT_EQ(column(grid, 0), c.numbers);
        EXPECT_EQ(column(grid, 1), c.names);
        EXPECT_EQ(grid.currentRow(), c.currentRow);
    }
}

TEST(DeleteGridRow, KeepsTheOnlyDataRow)
{
    QTableWidget grid(1, 2);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("a")));
    grid.setCurrentCell(0, 1);
    DeleteGridRow(&grid, 0, true);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(column(grid, 1), QStringList{QStringLiteral("a")});
}

// A grid between two fields, with a field before and after them, and a cell
// editor laid over the grid only after all of them were made (as an editor
// made when a cell is first edited is): the editor stands last in the
// window's focus chain, far from its grid's place. Tab in it goes to the
// field after the grid and Shift+Tab to the one before, as from the grid.
TEST(TabLeavesGrid, AnEditorMadeAfterTheOtherControlsLeadsWhereItsGridDoes)
{
    Screen s;
    s.add<QLineEdit>()->setObjectName(QStringLiteral("first"));
    auto* before = s.add<QLineEdit>();
    auto* grid = s.add<QTableWidget>();
    grid->setRowCount(2);
    grid->setColumnCount(2);
    auto* after = s.add<QLineEdit>();
    s.add<QLineEdit>()->setObjectName(QStringLiteral("last"));
    tabLeavesGrid(grid);
    s.show();
    auto* editor = new QLineEdit(grid->viewport());
    editor->show();
    ASSERT_EQ(editor->nextInFocusChain(), &s.widget); // made last: last in the chain

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* expected;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, after},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.expected)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
}

// An Atext made before the fields it stands between in the tab order, and
// so first in the focus chain: ordered with them, Tab stops on it once, in
// turn, both ways, its list shown or not; Tab in its list (entered by Down)
// goes on past the control as from its box, Shift+Tab back to the box.
TEST(SetTabOrderOf, AnAtextStandsWhereItIsOrderedWithItsList)
{
    Screen s;
    auto* text = s.add<Atext>();
    auto* before = s.add<QLineEdit>();
    auto* after = s.add<QLineEdit>();
    text->setListRows([] { return QStringList{QStringLiteral("ABC"), QStringLiteral("ABD")}; });
    setTabOrderOf({before, text, after});
    s.show();
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };

    before->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(press(Qt::Key_Tab), text->textBox());
    EXPECT_EQ(press(Qt::Key_Tab), after);
    EXPECT_EQ(press(Qt::Key_Tab), before);
    EXPECT_EQ(press(Qt::Key_Backtab), after);
    EXPECT_EQ(press(Qt::Key_Backtab), text->textBox());
    EXPECT_EQ(press(Qt::Key_Backtab), before);

    text->textBox()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(text->textBox(), QStringLiteral("AB"));
    ASSERT_TRUE(text->list()->isVisible());
    EXPECT_EQ(press(Qt::Key_Tab), after);
    // The caret arriving by a Tab selects the text: the keys type it anew.
    EXPECT_EQ(press(Qt::Key_Backtab), text->textBox());
    QTest::keyClicks(text->textBox(), QStringLiteral("AB"));
    ASSERT_TRUE(text->list()->isVisible());
    EXPECT_EQ(press(Qt::Key_Backtab), before);
    EXPECT_EQ(press(Qt::Key_Tab), text->textBox());
    QTest::keyClicks(text->textBox(), QStringLiteral("AB"));
    ASSERT_TRUE(text->list()->isVisible());
    EXPECT_EQ(press(Qt::Key_Down), text->list());
    EXPECT_EQ(press(Qt::Key_Tab), after);
    EXPECT_EQ(press(Qt::Key_Backtab), text->textBox());
    QTest::keyClicks(text->textBox(), QStringLiteral("AB"));
    ASSERT_TRUE(text->list()->isVisible());
    EXPECT_EQ(press(Qt::Key_Down), text->list());
    EXPECT_EQ(press(Qt::Key_Backtab), text->textBox());
    EXPECT_EQ(text->Text(), QStringLiteral("AB")) << "typed, never taken from the list";
}

} // namespace
} // namespace mb
