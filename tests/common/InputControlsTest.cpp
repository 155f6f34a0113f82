/*
 * Tests the program's own input controls: how SpLebal draws, checked pixel by pixel in its grabbed
 * image; STxt's key filters by mode and its events; the typing-limit and pasting rules shared by
 * line edits, STxt and Atext; and Atext's list of values matching the typed text, fed by a row
 * provider. Most tests build a TestScreen, add controls, show it and drive them with QTest key and
 * mouse events, then read the focus and the text. The pick namespace builds three kinds of host
 * screen, so one table of key sequences can be walked on each. Separate expectations cover screens
 * where Enter moves on and screens where it does not.
 */
#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/screens/Atext.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"

namespace mb {
namespace {

using Screen = mb::test::TestScreen;

// ---------------------------------------------------------------- colours

TEST(ColorValues, FixedAndSystemColours)
{
    // ColorValue keeps red in the low byte, green in the next and blue in the third. So 0x00FEE8D8
    // is red D8, green E8 and blue FE, and the same colour converts back to 16705752, which is
    // 0xFEE8D8.
    EXPECT_EQ(toQColor(0x00FEE8D8u), QColor(0xD8, 0xE8, 0xFE)); // red in the low byte
    EXPECT_EQ(colorValue(QColor(0xD8, 0xE8, 0xFE)), 16705752u);
    EXPECT_EQ(colorValue(QColor(1, 2, 3)), 1u + 256u * 2u + 65536u * 3u);
    QPalette p;
    p.setColor(QPalette::Base, Qt::yellow);
    p.setColor(QPalette::ToolTipBase, Qt::cyan);
    // System colours are resolved through a palette: WindowBackground takes its Base colour and
    // InfoBackground its ToolTipBase, so the yellow and cyan set above come back. A plain RGB
    // value is not a system colour.
    EXPECT_TRUE(isSystemColor(color::WindowBackground));
    EXPECT_FALSE(isSystemColor(16705752u));
    EXPECT_EQ(toQColor(color::WindowBackground, p), QColor(Qt::yellow));
    EXPECT_EQ(toQColor(color::InfoBackground, p), QColor(Qt::cyan));
}

// ---------------------------------------------------------------- SpLebal

constexpr ColorValue White = 0x00FFFFFF;
// White and Black let the pixel scans below count every pixel that is not white as ink.
constexpr ColorValue Black = 0x00000000;

// The columns of the label's inside (border left out) where the text left
// ink: first and last, or -1 when there is none.
std::pair<int, int> inkColumns(SpLebal& label)
{
    const QImage image = label.grab().toImage();
    int first = -1;
    int last = -1;
    // Scans the columns from left to right, skipping the one-pixel border on each side. A column
    // counts as soon as one of its inner rows is not white, so the inner loop breaks at the first
    // such pixel.
    for (int x = 1; x < image.width() - 1; ++x) {
        for (int y = 1; y < image.height() - 1; ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                if (first < 0) {
                    first = x;
                }
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// With no caption set, Caption() returns the object name. An empty caption, once set, stays empty
// instead of falling back to the name. The default style, View3D 0 and Down3D true are checked as
// well.
TEST(SpLebal, WithoutACaptionShowsItsOwnName)
{
    SpLebal label;
    label.setObjectName(QStringLiteral("SpLebal1"));
    EXPECT_EQ(label.Caption(), QStringLiteral("SpLebal1"));
    EXPECT_EQ(label.CaptionStyle(), SpLebal::CenteredWrapped);
    EXPECT_EQ(label.View3D(), 0);
    EXPECT_TRUE(label.Down3D());
    EXPECT_EQ(label.BackColor(), color::ButtonFace);
    EXPECT_EQ(label.ForeColor(), color::ButtonText);
    label.setCaption(QString());
    EXPECT_EQ(label.Caption(), QString());
}

// Styles 0, 1 and 2 are left, centred and wrapped-centred. Style 3 draws nothing, not even a hot
// key, and a label 16 pixels wide leaves no room for any text. A hot key with no caption is drawn
// at the right, between columns 150 and 192 of 200.
TEST(SpLebal, DrawsTheCaptionByItsStyle)
{
    struct Case {
        const char* name;
        int width;
        int style;
        const char* caption;
        const char* hotKey;
        // Where the ink must lie: -1 for no ink at all.
        int minFirst;
        int maxLast;
        bool centred;
    };
    const Case cases[] = {
        {"left", 200, 0, "P A Y M E N T", "", 8, 192, false},
        {"centred", 200, 1, "P A Y M E N T", "", 8, 192, true},
        {"wrapped and centred", 120, 2, "Group / SubGroup / Ledger", "", 8, 112, true},
        {"other style draws nothing", 200, 3, "P A Y M E N T", "F2", -1, -1, false},
        {"too narrow for any text", 16, 1, "P A Y M E N T", "", -1, -1, false},
        {"hot key alone, right-aligned", 200, 0, "", "12", 150, 192, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpLebal label;
        // A flat view with a white back colour and black text lets the scan treat any pixel that
        // is not white as text.
        label.resize(c.width, 60);
        label.setBackColor(White);
        label.setForeColor(Black);
        label.setView3D(SpLebal::Flat);
        label.setCaptionStyle(c.style);
        label.setCaption(QString::fromLatin1(c.caption));
        label.setHotKeyCaption(QString::fromLatin1(c.hotKey));
        const auto [first, last] = inkColumns(label);
        if (c.minFirst < 0) {
            EXPECT_EQ(first, -1);
            continue;
        }
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.minFirst);
        EXPECT_LT(last, c.maxLast);
        if (c.centred) {
            // Centred ink must have its midpoint within 3 pixels of the label's middle, for
            // example 100 in a width of 200.
            EXPECT_NEAR((first + last) / 2.0, c.width / 2.0, 3.0);
        } else if (c.caption[0] != '\0') {
            // Left-aligned text must start within 4 pixels of the least column allowed; the
            // hot-key case has no caption and skips this check.
            EXPECT_LT(first, c.minFirst + 4); // starts at the left margin
        }
    }
}

// Seven words in 60 by 20 pixels wrap to more lines than fit. Because the block is centred
// vertically, ink shows in over half the inner rows rather than only in the top lines.
TEST(SpLebal, WrappedCaptionTallerThanTheLabelStaysCentred)
{
    SpLebal label;
    label.resize(60, 20);
    label.setBackColor(White);
    label.setForeColor(Black);
    label.setCaptionStyle(SpLebal::CenteredWrapped);
    label.setCaption(QStringLiteral("one two three four five six seven"));
    const QImage image = label.grab().toImage();
    // Text is cut at both edges: ink reaches the first and the last inner rows.
    auto rowHasInk = [&](int y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                return true;
            }
        }
        return false;
    };
    int inked = 0;
    for (int y = 1; y < image.height() - 1; ++y) {
        inked += rowHasInk(y) ? 1 : 0;
    }
    EXPECT_GT(inked, image.height() / 2);
}

// One label serves every case, so the view a case sets carries into the next. Each unknown-value
// case therefore sets a known view first, to show which colours the value 7 keeps. Pixels (50,0)
// and (0,15) lie on the top and left edges, and (50,29) and (99,15) on the bottom and right.
TEST(SpLebal, BorderColoursFollowView3D)
{
    SpLebal label;
    label.resize(100, 30);
    const QPalette& p = label.palette();
    const QColor shadow = toQColor(color::ButtonShadow, p);
    const QColor light = toQColor(color::Highlight3D, p);
    const QColor face = toQColor(color::ButtonFace, p);
    struct Case {
        const char* name;
        std::vector<int> views; // set in this order
        QColor topLeft;
        QColor bottomRight;
    };
    const Case cases[] = {
        {"sunken", {0}, shadow, light},
        {"raised", {1}, light, shadow},
        {"flat on the default back colour is invisible", {2}, face, face},
        {"an unknown value keeps the sunken colours", {0, 7}, shadow, light},
        {"an unknown value keeps the raised colours", {1, 7}, light, shadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int v : c.views) {
            label.setView3D(v);
        }
        const QImage image = label.grab().toImage();
        EXPECT_EQ(image.pixelColor(50, 0).rgb(), c.topLeft.rgb());
        EXPECT_EQ(image.pixelColor(0, 15).rgb(), c.topLeft.rgb());
        EXPECT_EQ(image.pixelColor(50, 29).rgb(), c.bottomRight.rgb());
        EXPECT_EQ(image.pixelColor(99, 15).rgb(), c.bottomRight.rgb());
    }
}

// Down3D is stored and read back, but the grabbed image must be the same before and after setting
// it.
TEST(SpLebal, Down3DChangesNothingOnTheScreen)
{
    SpLebal label;
    label.resize(120, 30);
    label.setCaption(QStringLiteral("to"));
    const QImage before = label.grab().toImage();
    label.setDown3D(false);
    EXPECT_FALSE(label.Down3D());
    EXPECT_EQ(label.grab().toImage(), before);
}

// Click is raised on release, not on press, for the right and middle buttons as well as the left.
TEST(SpLebal, ClickOnTheReleaseOfAnyButton)
{
    SpLebal label;
    label.resize(100, 30);
    label.show();
    QSignalSpy clicks(&label, &SpLebal::Click);
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseClick(&label, Qt::MiddleButton);
    EXPECT_EQ(clicks.count(), 3);
}

// ---------------------------------------------------------------- STxt

TEST(STxt, KeysPerMode)
{
    // mode is the setMasked value: 0 free, 1 digits, 2 decimal, 3 upper, 4 lower, 5 proper case.
    // Any other value, negative ones included, filters only the apostrophe, which every mode
    // refuses.
    struct Case {
        const char* name;
        int mode;
        int decimals;
        const char* typed;
        const char* expected;
    };
    // With two places set, 12.507 stops at 12.50 because the 7 would be a third place. With any
    // number of places, -1.2.3 loses the minus and the second point and gives 1.23. Proper case
    // capitalises each word's first letter and lowers the rest.
    const Case cases[] = {
        {"free takes everything but the apostrophe", 0, 0, "O'Neil 1.5-", "ONeil 1.5-"},
        {"digits", 1, 0, "1a2.3-4'", "1234"},
        {"decimal, two places", 2, 2, "12.507", "12.50"},
        {"decimal, any places", 2, 0, "1.2345", "1.2345"},
        {"decimal, second point and minus refused", 2, 0, "-1.2.3", "1.23"},
        {"decimal, letters refused", 2, 2, "1x2", "12"},
        {"upper case", 3, 0, "abc-1z'", "ABC-1Z"},
        {"lower case", 4, 0, "ABC-1Z", "abc-1z"},
        {"proper case", 5, 0, "john smith", "John Smith"},
        {"proper case lowers the rest", 5, 0, "JOHN SMITH", "John Smith"},
        {"unknown mode filters only the apostrophe", 6, 0, "Ab'1.x", "Ab1.x"},
        {"negative mode filters only the apostrophe", -1, 0, "Ab'1", "Ab1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STxt box;
        // Setting 0 decimals leaves the number of places free in decimal mode.
        box.setMasked(c.mode);
        box.setDesimalPoint(c.decimals);
        QTest::keyClicks(box.textBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.expected));
    }
}

// Once the text holds as many places as are set, every typed key except Backspace and Enter is
// refused wherever the caret is. So 9 at the front and 3 over a selection both leave 12.50;
// Backspace removes the 0, and then 7 fits as the second place.
TEST(STxt, FullDecimalsRefuseEveryKeyButBackspaceAndEnter)
{
    STxt box;
    box.setMasked(STxt::Decimal);
    box.setDesimalPoint(2);
    QTest::keyClicks(box.textBox(), QStringLiteral("12.50"));
    box.setSelStart(0);
    QTest::keyClicks(box.textBox(), QStringLiteral("9."));
    EXPECT_EQ(box.Text(), QStringLiteral("12.50"));
    // Over a selection too.
    box.setSelStart(0);
    box.setSelLength(2);
    QTest::keyClicks(box.textBox(), QStringLiteral("3"));
    EXPECT_EQ(box.Text(), QStringLiteral("12.50"));

    box.setSelStart(5);
    QTest::keyClick(box.textBox(), Qt::Key_Backspace);
    QTest::keyClicks(box.textBox(), QStringLiteral("7"));
    EXPECT_EQ(box.Text(), QStringLiteral("12.57"));

    // A text set by the screen with more decimals takes further digits.
    box.setText(QStringLiteral("1.505"));
    box.setSelStart(5);
    QTest::keyClicks(box.textBox(), QStringLiteral("1"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.5051"));
}

// After a preset text the next key is a capital. A blank typed and then removed does not make the
// following letter a capital, and a box emptied by Backspace capitalises again.
TEST(STxt, ProperCaseMemory)
{
    struct Case {
        const char* name;
        const char* preset;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"first key after a filled text is a capital", "smith", "x", "smithX"},
        {"letter after a removed blank is small", "", "ab \bc", "Abc"},
        {"empty text always takes a capital", "", "a\b\bb", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STxt box;
        box.setMasked(STxt::Proper);
        box.setText(QString::fromLatin1(c.preset));
        box.setSelStart(int(box.Text().size()));
        // Each \b in the typed string is sent as the Backspace key; every other character is sent
        // as typed text.
        for (const char k : QByteArray(c.typed)) {
            if (k == '\b') {
                QTest::keyClick(box.textBox(), Qt::Key_Backspace);
            } else {
                QTest::keyClicks(box.textBox(), QString(QChar::fromLatin1(k)));
            }
        }
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.expected));
    }
}

// KeyPress hands the host the key code by reference before the digits filter runs. The host turns
// + into 5 and cancels 7 by setting 0, and the filter then drops the letter a, which leaves 15.
TEST(STxt, HostKeyPressSeesTheKeyBeforeTheModeFilter)
{
    STxt box;
    box.setMasked(STxt::Digits);
    std::vector<int> seen;
    QObject::connect(&box, &STxt::KeyPress, [&](int& key) {
        seen.push_back(key);
        if (key == '+') {
            key = '5'; // the host may replace a key ...
        } else if (key == '7') {
            key = 0; // ... or cancel it
        }
    });
    QTest::keyClicks(box.textBox(), QStringLiteral("1'+7a"));
    EXPECT_EQ(box.Text(), QStringLiteral("15"));
    // The apostrophe reaches the host already refused, as 1.
    EXPECT_EQ(seen, (std::vector<int>{'1', 1, '+', '7', 'a'}));
}

// The keyboard's paste types the clipboard's text as the box's menu Paste
// does: the apostrophe refused in every mode, and a digit or decimal box
// takes the digits, never nothing.
TEST(STxt, TheKeyboardPasteTypesAsTheMenusPaste)
{
    struct Case {
        const char* name;
        int mode;
        const char* expected;
    };
    // A number box refuses a paste its filter refuses a character of, and
    // says so (NumberBoxesTest).
    test::ScriptedDialogs dialogs;
    // Digit and decimal boxes refuse the whole paste because one of its characters is refused,
    // while free and upper-case boxes drop only the apostrophe. The ScriptedDialogs declared above
    // takes the message the refusal raises.
    const Case cases[] = {
        {"free", STxt::Free, "12x"},
        {"digits", STxt::Digits, ""},
        {"decimal", STxt::Decimal, ""},
        {"upper case", STxt::Upper, "12X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        auto* box = s.add<STxt>();
        box->setMasked(c.mode);
        s.show();
        box->setFocus();
        test::pasteWithMenu(box->textBox(), QStringLiteral("12'x"));
        ASSERT_EQ(box->Text(), QString::fromLatin1(c.expected)) << "the menu's Paste";
        box->setText(QString());
        // The keyboard paste reads the clipboard, so the text must be on it before Ctrl+V.
        QApplication::clipboard()->setText(QStringLiteral("12'x"));
        QTest::keyClick(box->textBox(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.expected)) << "the keyboard's paste";
    }
    // Text the program pastes itself is not filtered.
    STxt box;
    box.setMasked(STxt::Digits);
    // paste() called from code skips the filters and takes the clipboard text left by the last
    // pass of the loop, apostrophe and letter included.
    box.textBox()->paste();
    EXPECT_EQ(box.Text(), QStringLiteral("12'x"));
}

// While the box has the focus its Base colour is SelectBackColor, and on losing the focus it goes
// back to WindowBackground. BackColor() reports whichever colour is showing.
TEST(STxt, FocusColoursAndBackColor)
{
    Screen s;
    auto* box = s.add<STxt>();
    auto* other = s.add<QLineEdit>();
    s.show();
    const auto base = [&] { return box->textBox()->palette().color(QPalette::Base); };
    EXPECT_EQ(box->SelectBackColor(), 16707070u);

    box->setFocus();
    EXPECT_EQ(base(), toQColor(16707070u));
    EXPECT_EQ(box->BackColor(), 16707070u); // BackColor reads the colour shown
    other->setFocus();
    EXPECT_EQ(base(), toQColor(color::WindowBackground));
    EXPECT_EQ(box->BackColor(), color::WindowBackground);

    // A colour set while the box has the focus shows at once and stays.
    box->setFocus();
    // A colour set while the box has the focus replaces the one that losing the focus restores, so
    // red stays after the focus moves.
    box->setBackColor(0x000000FF);
    EXPECT_EQ(base(), QColor(Qt::red));
    other->setFocus();
    EXPECT_EQ(base(), QColor(Qt::red));
}

// Change fires once for the typed letter, and the Down key adds no further Change.
TEST(STxt, EventsReachTheHost)
{
    Screen s;
    auto* box = s.add<STxt>();
    auto* other = s.add<QLineEdit>();
    s.show();
    QSignalSpy changes(box, &STxt::Change);
    std::vector<std::pair<int, int>> downs;
    // KeyDown passes the code and the shift state by reference. The letter key reports 65 even
    // when a small a is typed, and Down with Shift reports 40 with shift 1.
    QObject::connect(box, &STxt::KeyDown, [&](int& code, int& shift) { downs.emplace_back(code, shift); });
    int validations = 0;
    bool refuse = true;
    // Validate runs when the focus tries to leave. Setting cancel keeps the focus in the inner
    // box, and once refuse is cleared the next move goes through.
    QObject::connect(box, &STxt::Validate, [&](bool& cancel) {
        ++validations;
        cancel = refuse;
    });

    box->setFocus();
    QTest::keyClicks(box->textBox(), QStringLiteral("a"));
    QTest::keyClick(box->textBox(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(changes.count(), 1);
    // The Shift key goes down first, as a key of its own.
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{65, 0}, {16, 1}, {40, 1}}));

    // A refused validation keeps the focus in the box.
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
    refuse = false;
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), other);
}

// A typing limit stops what is typed, never what a screen loads: the
// ledger opening's ten characters hold 460815971.77 loaded from the books,
// no key lengthens it, and once the box is emptied ten characters again.
TEST(TypingLimit, LimitsTypingButShowsALoadedValueWhole)
{
    // Each kind gives a box with a limit of ten and its own way to load text: showWhole for plain
    // line edits, setText for STxt and Atext.
    struct Kind {
        const char* name;
        std::function<QLineEdit*(Screen&)> make; // with a limit of ten
        std::function<void(QLineEdit*, const QString&)> load;
    };
    const Kind kinds[] = {
        {"line edit",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 10);
             return e;
         },
         [](QLineEdit* e, const QString& text) { showWhole(e, text); }},
        {"line edit given its limit directly",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             e->setMaxLength(10);
             return e;
         },
         [](QLineEdit* e, const QString& text) { showWhole(e, text); }},
        {"STxt",
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMaxLength(10);
             return b->textBox();
         },
         [](QLineEdit* e, const QString& text) { qobject_cast<STxt*>(e->parentWidget())->setText(text); }},
        {"Atext",
         [](Screen& s) {
             auto* b = s.add<Atext>();
             b->setMaxLength(10);
             return b->textBox();
         },
         [](QLineEdit* e, const QString& text) { qobject_cast<Atext*>(e->parentWidget())->setText(text); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Screen screen;
        QLineEdit* box = k.make(screen);
        screen.show();
        box->setFocus();

        QTest::keyClicks(box, QStringLiteral("123456789012"));
        EXPECT_EQ(box->text(), QStringLiteral("1234567890")) << "typing stops at the limit";

        // The loaded 460815971.77 is twelve characters and shows whole against a limit of ten. A
        // key typed at the end is refused, but Backspace is allowed, leaving eleven.
        k.load(box, QStringLiteral("460815971.77"));
        EXPECT_EQ(box->text(), QStringLiteral("460815971.77")) << "a loaded value shows whole";
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), QStringLiteral("460815971.77")) << "no key lengthens it";
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QStringLiteral("460815971.7")) << "it may be shortened";

        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("123456789012"));
        EXPECT_EQ(box->text(), QStringLiteral("1234567890")) << "emptied, the limit holds again";

        // Loading a long value and then an empty text must bring the limit of ten back, as before
        // the first typing.
        k.load(box, QStringLiteral("99999999999.999"));
        k.load(box, QString());
        QTest::keyClicks(box, QStringLiteral("123456789012"));
        EXPECT_EQ(box->text(), QStringLiteral("1234567890")) << "after New, as after start-up";
    }
}

// A box with a typing limit takes pasted text whole, whichever way it is
// pasted, as the save then refuses what its service does not take; a key
// typed after it adds nothing. The box's own filters still judge each
// pasted character.
TEST(TypingLimit, EveryWayOfPastingKeepsThePastedTextWhole)
{
    // 41 characters into 25.
    const QString pasted = QStringLiteral("SHREE GANESH ROADLINES SURAT GUJARAT 3950");
    // Pasting 41 characters into a limit of 25 shows that the paste is not cut.
    ASSERT_EQ(pasted.size(), 41);
    struct Kind {
        const char* name;
        std::function<QLineEdit*(Screen&)> make; // with a limit of 25
    };
    const Kind kinds[] = {
        {"line edit",
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 25);
             return e;
         }},
        {"line edit with a key filter",
         [](Screen& s) {
             // The upper-case filter is installed before the limit, and the pasted text is already
             // in capitals, so only the limit is at stake.
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::UpperCase);
             setTypingLimit(e, 25);
             return e;
         }},
        {"Atext",
         [](Screen& s) {
             auto* b = s.add<Atext>();
             b->setMaxLength(25);
             return b->textBox();
         }},
        {"STxt",
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMaxLength(25);
             return b->textBox();
         }},
    };
    for (const Kind& k : kinds) {
        // Every kind of box is tried with every paste route that everyWayOfPasting lists, each
        // time on a fresh screen.
        for (const test::PasteWay& w : test::everyWayOfPasting()) {
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            Screen screen;
            QLineEdit* box = k.make(screen);
            screen.show();
            box->setFocus();
            w.paste(box, pasted);
            EXPECT_EQ(box->text(), pasted) << "the pasted text is whole";
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("X"));
            EXPECT_EQ(box->text(), pasted) << "no key lengthens it";
            box->clear();
            QTest::keyClicks(box, pasted);
            // Typing the same text into the emptied box stops at 25, the limit the paste went
            // past.
            EXPECT_EQ(box->text(), pasted.left(25)) << "typing stops at the limit";
        }
    }
}

// A middle click in a box pastes the platform's selection (X11's primary
// selection) where it clicks, through the box's filters, past its typing
// limit. Only a platform with a selection can run this.
TEST(TypingLimit, AMiddleClickPastesThePlatformsSelection)
{
    // Only a platform with a selection clipboard can run this test; other platforms skip it and
    // name the test that covers the same path.
    if (!QApplication::clipboard()->supportsSelection()) {
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                     << " has no selection to paste with the middle button; "
                        "MiddlePaste.TypesTheSelectionWhereTheReleaseIs hands it the selection instead";
    }
    Screen s;
    auto* box = s.add<QLineEdit>();
    setTypingLimit(box, 4);
    installKeyFilter(box, KeyFilterKind::Digits);
    s.show();
    box->setText(QStringLiteral("1290"));
    QApplication::clipboard()->setText(QStringLiteral("3a45"), QClipboard::Selection);
    ASSERT_EQ(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("3a45"));
    // The middle click lands after the second character of 1290, and 3a45 passes the digits filter
    // as 345. That gives 12 + 345 + 90 = 1234590, seven characters against a limit of four.
    QTest::mouseClick(box, Qt::MiddleButton, {}, test::pointAfter(box, 2));
    EXPECT_EQ(box->text(), QStringLiteral("1234590"));
}

// A figure shows as its plain number text; one typed with more digits than
// fifteen shows with every digit it needs to read back the same.
TEST(TypingLimit, AFigureShowsEveryDigitItHolds)
{
    // Plain figures show with no trailing zeros and no exponent up to 999999999999.99, while 1e300
    // shows as 1E+300.
    const std::pair<double, const char*> plain[] = {
        {1500, "1500"}, {1500.5, "1500.5"}, {999999999999.99, "999999999999.99"}, {0.5, "0.5"}, {1e300, "1E+300"}};
    for (const auto& [value, text] : plain) {
        EXPECT_EQ(figureText(value), QString::fromLatin1(text));
    }
    // These values need more than fifteen digits to read back exactly, and Val of each text must
    // give the same double; 0.1 + 0.2, for example, differs from 0.3.
    for (const double value : {0.12345678901234567, 123456789012.34567, 1.0 / 3.0, 0.1 + 0.2}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Val(figureText(value)), value) << figureText(value).toStdString();
    }
}

// The defaults are no length limit (0), a single line and a frame. setMaxLength(0) removes the
// limit set just before it. Alignment 1 aligns to the right, any password character switches to
// password echo and an empty one switches back, and Locked refuses typing.
TEST(STxt, PropertiesReachTheInnerBox)
{
    STxt box;
    EXPECT_EQ(box.MaxLength(), 0);
    EXPECT_FALSE(box.MultiLine());
    EXPECT_EQ(box.Appearance(), 1);
    EXPECT_EQ(box.BorderStyle(), 1);
    EXPECT_TRUE(box.textBox()->hasFrame());

    box.setMaxLength(4);
    QTest::keyClicks(box.textBox(), QStringLiteral("123456"));
    EXPECT_EQ(box.Text(), QStringLiteral("1234"));
    box.setMaxLength(0);
    EXPECT_EQ(box.MaxLength(), 0);

    box.setAlignment(1);
    EXPECT_TRUE(box.textBox()->alignment() & Qt::AlignRight);
    box.setPasswordChar(QStringLiteral("*"));
    EXPECT_EQ(box.textBox()->echoMode(), QLineEdit::Password);
    box.setPasswordChar(QString());
    EXPECT_EQ(box.textBox()->echoMode(), QLineEdit::Normal);
    box.setLocked(true);
    QTest::keyClicks(box.textBox(), QStringLiteral("9"));
    EXPECT_EQ(box.Text(), QStringLiteral("1234"));

    // Selecting 2 characters from position 1 of 1234 gives 23, and replacing them with X gives
    // 1X4.
    box.setSelStart(1);
    box.setSelLength(2);
    EXPECT_EQ(box.SelText(), QStringLiteral("23"));
    box.setSelText(QStringLiteral("X"));
    EXPECT_EQ(box.Text(), QStringLiteral("1X4"));

    box.setFontBold(true);
    EXPECT_TRUE(box.textBox()->font().bold());
    box.setAppearance(0);
    EXPECT_FALSE(box.textBox()->hasFrame());
}

// ---------------------------------------------------------------- Atext

// A list table in the application database and a screen with an Atext
// listing it through a provider (as a service function would) and a
// second box to take the focus.
class AtextTest : public ::testing::Test {
protected:
    // Kind G holds 12 names, the numbers 10 to 19 and a Null, which makes 23 rows; abz is of kind
    // X, so the table holds 24. The provider lists kind G only.
    void SetUp() override
    {
        test::TestDataFolder::exec(data.app(), QStringLiteral("CREATE TABLE TGroupList (grpnm TEXT, kind TEXT)"));
        const QStringList values = {QStringLiteral("ABC"), QStringLiteral("abd"), QStringLiteral("abc"),
                                    QStringLiteral("axc"), QStringLiteral("O'NEIL"), QStringLiteral("100"),
                                    QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                                    QStringLiteral("S4"), QStringLiteral("S5"), QStringLiteral("S6")};
        for (const QString& v : values) {
            insert(v, QStringLiteral("G"));
        }
        for (int i = 10; i <= 19; ++i) {
            insert(QString::number(i), QStringLiteral("G"));
        }
        insert(QVariant(), QStringLiteral("G"));
        insert(QStringLiteral("abz"), QStringLiteral("X"));

        box = screen.add<Atext>();
        box->setObjectName(QStringLiteral("AtGroup"));
        other = screen.add<QLineEdit>();
        // The provider captures the fixture, and each call counts in asked.
        box->setListRows([this] { return groupNames(QStringLiteral("G")); });
        screen.show();
    }

    QStringList groupNames(const QString& kind) const
    {
        // asked is mutable so that this const provider can count its calls.
        ++asked;
        return comboItems(data.app(), QStringLiteral("SELECT grpnm FROM TGroupList WHERE kind = ?"), {kind});
    }

    void insert(const QVariant& name, const QString& kind)
    {
        test::TestDataFolder::exec(data.app(), QStringLiteral("INSERT INTO TGroupList (grpnm, kind) VALUES (?, ?)"),
                                   {name, kind});
    }

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < box->list()->count(); ++i) {
            out << box->list()->item(i)->text();
        }
        return out;
    }

    void type(const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box->textBox(), text);
    }

    test::TestDataFolder data;
    Screen screen;
    Atext* box = nullptr;
    QLineEdit* other = nullptr;
    mutable int asked = 0; // times the provider was asked
};

TEST_F(AtextTest, ListsTheValuesThatBeginWithTheTypedText)
{
    struct Case {
        const char* name;
        const char* typed;
        QStringList expected;
    };
    // Matching is case-sensitive on the start of each value: ? stands for any one character and #
    // for any digit. So 1# lists 10 to 19 and 100, sorted as text with 100 after 10. The
    // apostrophe matches as plain text, and abz finds nothing because it is of kind X.
    const Case cases[] = {
        {"case-sensitive prefix", "ab", {"abc", "abd"}},
        {"capitals", "AB", {"ABC"}},
        {"question mark is any one character", "a?c", {"abc", "axc"}},
        {"number sign is any digit", "1#", {"10", "100", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
        {"apostrophe typed as text", "O'", {"O'NEIL"}},
        {"only rows of the bound kind", "abz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText(QString());
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(items(), c.expected);
        // The list is shown only when it has rows.
        EXPECT_EQ(box->list()->isVisible(), !c.expected.isEmpty());
    }
    // The table is untouched by whatever was typed.
    EXPECT_EQ(data::scalar(data.app(), QStringLiteral("SELECT COUNT(*) FROM TGroupList"))->toInt(), 24);
}

// Six matches give a list twipsToPixels(1500) high and eleven give twipsToPixels(1250). The whole
// control's height is the text box's bottom plus 2 plus the list's height.
TEST_F(AtextTest, ListHeightByTheNumberOfMatches)
{
    type(QStringLiteral("S"));
    ASSERT_EQ(box->list()->count(), 6);
    EXPECT_EQ(box->list()->height(), twipsToPixels(1500));
    EXPECT_EQ(box->height(), box->textBox()->geometry().bottom() + 2 + twipsToPixels(1500));

    box->setText(QString());
    type(QStringLiteral("1"));
    ASSERT_EQ(box->list()->count(), 11);
    EXPECT_EQ(box->list()->height(), twipsToPixels(1250));

    // Emptying the text lists every value that is not Null, sorted.
    QTest::keyClick(box->textBox(), Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), QString());
    // 22 is the 23 G rows without the Null. 10 comes first because digits sort before letters.
    EXPECT_EQ(box->list()->count(), 22);
    EXPECT_TRUE(box->list()->isVisible());
    EXPECT_EQ(box->list()->item(0)->text(), QStringLiteral("10"));

    // No value starts with q, so the list is hidden.
    type(QStringLiteral("q"));
    EXPECT_FALSE(box->list()->isVisible());
}

// Down moves the focus into the list at row 0, and Down, Down, Up ends on row 1 (abd) while the
// text stays a. Enter then takes abd, hides the list and puts the focus back in the text box with
// the caret at the end, at 3.
TEST_F(AtextTest, DownEnterTakesTheHighlightedItem)
{
    type(QStringLiteral("a"));
    ASSERT_EQ(items(), (QStringList{"abc", "abd", "axc"}));
    QStringList listTextAtChange;
    // Records ListText each time Change fires, to show when the choice is set relative to Change.
    QObject::connect(box, &Atext::Change, [&] { listTextAtChange << box->ListText(); });

    QTest::keyClick(box->textBox(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box->list());
    EXPECT_EQ(box->list()->currentRow(), 0);
    QTest::keyClick(box->list(), Qt::Key_Down);
    QTest::keyClick(box->list(), Qt::Key_Down);
    QTest::keyClick(box->list(), Qt::Key_Up);
    EXPECT_EQ(box->list()->currentRow(), 1);
    EXPECT_EQ(box->Text(), QStringLiteral("a")); // moving the highlight changes nothing
    EXPECT_TRUE(box->list()->isVisible());

    QTest::keyClick(box->list(), Qt::Key_Return);
    EXPECT_EQ(box->Text(), QStringLiteral("abd"));
    EXPECT_EQ(box->ListText(), QStringLiteral("abd"));
    EXPECT_EQ(listTextAtChange, QStringList{QString()}); // still empty while Change runs
    EXPECT_FALSE(box->list()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
    EXPECT_EQ(box->SelStart(), 3);

    // Any change of the text forgets the choice.
    QTest::keyClicks(box->textBox(), QStringLiteral("X"));
    EXPECT_EQ(box->ListText(), QString());
}

// The keys leave abd highlighted on row 1, but a click on abc takes abc at once and hides the
// list.
TEST_F(AtextTest, MouseClickTakesAnItemAtOnce)
{
    type(QStringLiteral("ab"));
    QTest::keyClick(box->textBox(), Qt::Key_Down);
    QTest::keyClick(box->list(), Qt::Key_Down);
    ASSERT_EQ(box->list()->currentRow(), 1);
    // The item clicked is taken, not the one highlighted by the keys.
    QListWidgetItem* abc = box->list()->item(0);
    ASSERT_EQ(abc->text(), QStringLiteral("abc"));
    QTest::mouseClick(box->list()->viewport(), Qt::LeftButton, {}, box->list()->visualItemRect(abc).center());
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    EXPECT_EQ(box->ListText(), QStringLiteral("abc"));
    EXPECT_FALSE(box->list()->isVisible());
}

// other was added after the box, so Shift+Tab from it reaches the box's inner text box, and Tab
// from there goes back to other.
TEST_F(AtextTest, TabAndShiftTabReachTheBox)
{
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
    QTest::keyClick(box->textBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
}

// The keys a clerk presses in an Atext whose list is shown, on each kind of
// screen an Atext stands on: a plain one, one that turns Enter into Tab, and
// one in a window of the main window's area with another screen open beside
// it. The Atext is made first and ordered between its fields, as screens
// order theirs. Tab (and Enter where it moves on) leaves the box for the
// next field with the typed text kept; only Down enters the list, and only
// Enter or a click there takes an item.
namespace pick {

// Where the focus is: a field before the box, the box, its list, the next field, the field after
// that, or any other widget.
enum class Caret { Before, Box, List, Next, After, Elsewhere };

// Returns a name for EXPECT_STREQ, so that a failure prints readable names rather than enum
// values.
const char* caretName(Caret c)
{
    switch (c) {
    case Caret::Before: return "before";
    case Caret::Box: return "box";
    case Caret::List: return "list";
    case Caret::Next: return "next";
    case Caret::After: return "after";
    case Caret::Elsewhere: break;
    }
    return "elsewhere";
}

// One screen of the kind: the fields before, the Atext, the next field and
// the one after it; `window` owns all of it.
struct Host {
    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    Atext* box = nullptr;
    QLineEdit* next = nullptr;
    QLineEdit* after = nullptr;

    // Maps the application's focus widget to a Caret, counting the inner text box and the list as
    // parts of the Atext.
    Caret caret() const
    {
        QWidget* f = QApplication::focusWidget();
        if (f == box->textBox()) {
            return Caret::Box;
        }
        if (f == box->list()) {
            return Caret::List;
        }
        return f == before ? Caret::Before : f == next ? Caret::Next : f == after ? Caret::After : Caret::Elsewhere;
    }
};

// Fills `screen` with the four fields (the Atext made first) and sets their
// order.
void addFields(QWidget* screen, Host& h)
{
    auto* layout = new QVBoxLayout(screen);
    // The box is made before the other fields, so creation order alone would put it first;
    // setTabOrderOf then places it between before and next.
    h.box = new Atext(screen);
    // The rows are not sorted (ABD before ABC); the cases below show that the list sorts them.
    h.box->setListRows([] { return QStringList{QStringLiteral("ABD"), QStringLiteral("ABC"), QStringLiteral("AXC")}; });
    h.before = new QLineEdit(screen);
    h.next = new QLineEdit(screen);
    h.after = new QLineEdit(screen);
    for (QWidget* w : {static_cast<QWidget*>(h.before), static_cast<QWidget*>(h.box), static_cast<QWidget*>(h.next),
                       static_cast<QWidget*>(h.after)}) {
        layout->addWidget(w);
    }
    setTabOrderOf({h.before, h.box, h.next, h.after});
}

enum class Kind { Plain, EnterToTab, Mdi };

// Builds a shown and active Host of the given kind. The Mdi kind puts the host's screen and a
// second screen into a QMdiArea, both turning Enter into Tab, and activates the host's screen.
Host makeHost(Kind kind)
{
    Host h;
    if (kind != Kind::Mdi) {
        h.window = std::make_unique<QWidget>();
        addFields(h.window.get(), h);
        if (kind == Kind::EnterToTab) {
            EnterToTab::install(h.window.get());
        }
        h.window->resize(400, 300);
    } else {
        // The screen walked, and another opened after it, whose fields stand
        // after it in the main window's focus chain.
        auto* area = new QMdiArea;
        h.window.reset(area);
        area->resize(900, 600);
        auto* screen = new QWidget;
        addFields(screen, h);
        EnterToTab::install(screen);
        // beside only collects the second screen's fields. The widgets stay owned by that screen
        // inside the area when beside goes out of scope.
        Host beside;
        auto* other = new QWidget;
        addFields(other, beside);
        EnterToTab::install(other);
        QMdiSubWindow* walked = area->addSubWindow(screen);
        area->addSubWindow(other)->show();
        // The walked screen is shown and activated after the other one, so its fields hold the
        // focus.
        walked->show();
        area->setActiveSubWindow(walked);
    }
    h.window->show();
    QApplication::setActiveWindow(h.window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(h.window.get()));
    return h;
}

// A key pressed where the caret is, or text typed there; `clickBeside` puts
// the caret in the list as a click beside its items does (nothing
// highlighted).
struct Key {
    // key is sent only when text is empty and clickBeside is false.
    Qt::Key key = Qt::Key_unknown;
    QString text = {};
    bool clickBeside = false;
};
const Key Tab{Qt::Key_Tab};
const Key ShiftTab{Qt::Key_Backtab};
const Key Enter{Qt::Key_Return};
const Key Down{Qt::Key_Down};
Key typed(const char* text)
{
    return {Qt::Key_unknown, QString::fromLatin1(text)};
}

// Sends the key to whichever widget has the focus at that moment, so each key acts where the
// previous one left the caret. Events are processed afterwards so that focus moves complete.
void press(const Host& h, const Key& k)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (k.clickBeside) {
        // Giving the list the focus for a mouse reason puts the caret in it without choosing a
        // row, as a click beside its items does.
        h.box->list()->setFocus(Qt::MouseFocusReason);
    } else if (!k.text.isEmpty()) {
        QTest::keyClicks(focus, k.text);
    } else {
        // Backtab is sent with Shift held, as a keyboard sends it.
        QTest::keyClick(focus, k.key, k.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QApplication::processEvents();
}

} // namespace pick

// Each case starts with AB typed in the box, so the list shows ABC and ABD. Where Enter moves on,
// Enter then 15 puts 15 in next; on a plain screen Enter does nothing and the digits join the box
// as AB15. Down then Enter takes ABC because the list is sorted.
TEST(AtextKeys, TypingAfterLeavingTheBoxLandsInTheNextFieldAndOnlyEnterOrAClickTakesAnItem)
{
    using namespace pick;
    struct Expected {
        const char* box;
        const char* next;
        Caret caret;
        const char* chosen = ""; // ListText
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        Expected moving;  // where Enter moves on as Tab does
        Expected staying; // on a plain screen, where Enter has no meaning
    };
    // Two Tabs leave AB in the box, next empty and the caret two fields further on.
    const Expected twiceTab{"AB", "", Caret::After};
    const std::vector<Case> cases = {
        {"Tab Tab", {Tab, Tab}, twiceTab, twiceTab},
        {"Enter Enter", {Enter, Enter}, twiceTab, {"AB", "", Caret::Box}},
        {"Tab, digits, Tab", {Tab, typed("15"), Tab}, {"AB", "15", Caret::After}, {"AB", "15", Caret::After}},
        {"Tab, a letter of the items, Tab", {Tab, typed("A"), Tab}, {"AB", "A", Caret::After},
         {"AB", "A", Caret::After}},
        {"Tab, letters, Tab", {Tab, typed("XYZ"), Tab}, {"AB", "XYZ", Caret::After}, {"AB", "XYZ", Caret::After}},
        {"Enter, digits", {Enter, typed("15")}, {"AB", "15", Caret::Next}, {"AB15", "", Caret::Box}},
        {"Shift+Tab", {ShiftTab}, {"AB", "", Caret::Before}, {"AB", "", Caret::Before}},
        {"Down, Enter takes the first item", {Down, Enter}, {"ABC", "", Caret::Box, "ABC"},
         {"ABC", "", Caret::Box, "ABC"}},
        {"Down, Down, Enter takes the second", {Down, Down, Enter}, {"ABD", "", Caret::Box, "ABD"},
         {"ABD", "", Caret::Box, "ABD"}},
        {"Down, a letter takes nothing", {Down, typed("A")}, {"AB", "", Caret::List}, {"AB", "", Caret::List}},
        {"Down, a letter, Tab", {Down, typed("A"), Tab}, {"AB", "", Caret::Next}, {"AB", "", Caret::Next}},
        {"Down, Shift+Tab", {Down, ShiftTab}, {"AB", "", Caret::Box}, {"AB", "", Caret::Box}},
        {"Enter in the list with nothing highlighted", {Key{Qt::Key_unknown, {}, true}, Enter},
         {"AB", "", Caret::Box}, {"AB", "", Caret::Box}},
    };
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"plain screen", Kind::Plain},
                 {"screen turning Enter into Tab", Kind::EnterToTab},
                 {"screen in the main window's area beside another", Kind::Mdi}};
    // Every case runs on a fresh host of every kind.
    for (const auto& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            Host h = makeHost(kind.kind);
            // The box gets the focus as if reached by Tab before AB is typed.
            h.box->textBox()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(h.box->textBox(), QStringLiteral("AB"));
            ASSERT_TRUE(h.box->list()->isVisible());
            for (const Key& k : c.keys) {
                press(h, k);
            }
            // The plain screen gives Enter no meaning and takes the staying expectations; both
            // other kinds take moving.
            const Expected& e = kind.kind == Kind::Plain ? c.staying : c.moving;
            EXPECT_EQ(h.box->Text().toStdString(), e.box);
            EXPECT_EQ(h.next->text().toStdString(), e.next);
            EXPECT_EQ(h.before->text().toStdString(), "");
            EXPECT_EQ(h.after->text().toStdString(), "");
            EXPECT_STREQ(caretName(h.caret()), caretName(e.caret)) << test::focusName().toStdString();
            EXPECT_EQ(h.box->ListText().toStdString(), e.chosen);
            // The list is shown only while the caret is in the box or in it.
            if (e.caret != Caret::Box && e.caret != Caret::List) {
                EXPECT_FALSE(h.box->list()->isVisible());
            }
        }
    }
}

// q matches nothing, so the list is hidden and Down keeps the focus in the text box.
TEST_F(AtextTest, DownWithTheListHiddenMovesNothing)
{
    type(QStringLiteral("q"));
    QTest::keyClick(box->textBox(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
}

// Counts the Escape keys that reach a screen.
struct EscapeCounter : QObject {
    // count holds the number of Escape presses the watched object has seen.
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            ++count;
        }
        // Returning false lets every event go on to its target, so counting does not change how
        // the screen behaves.
        return false;
    }
};

// Escape neither hides the list nor moves the focus, whether pressed in the text box or in the
// list, and each press still reaches the screen, taking the count to 1 and then 2. The text, the
// highlighted row and ListText stay as they were.
TEST_F(AtextTest, EscapeHasNoMeaningAndGoesOnToTheScreen)
{
    EscapeCounter screenGot;
    screen.widget.installEventFilter(&screenGot);
    type(QStringLiteral("ab"));
    ASSERT_TRUE(box->list()->isVisible());
    QTest::keyClick(box->textBox(), Qt::Key_Escape);
    EXPECT_TRUE(box->list()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
    EXPECT_EQ(screenGot.count, 1);

    QTest::keyClick(box->textBox(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), box->list());
    QTest::keyClick(box->list(), Qt::Key_Escape);
    EXPECT_EQ(screenGot.count, 2) << "the open list does not swallow it";
    EXPECT_TRUE(box->list()->isVisible());
    EXPECT_EQ(box->list()->currentRow(), 0);
    EXPECT_EQ(box->Text(), QStringLiteral("ab"));
    EXPECT_EQ(box->ListText(), QString());

    // With the list hidden it stays hidden.
    other->setFocus();
    // type() gives the box the focus again; it still holds ab, so q is appended and nothing
    // matches.
    type(QStringLiteral("q"));
    QTest::keyClick(box->textBox(), Qt::Key_Escape);
    EXPECT_FALSE(box->list()->isVisible());
    EXPECT_EQ(box->Text(), QStringLiteral("abq"));
}

TEST_F(AtextTest, KeyCodeClearedInKeyDownStillTypesAndOnlyTheDownHandlingSeesIt)
{
    // A host that clears every key code in KeyDown: the typed keys still
    // reach the box and its list, and Down no longer opens the list.
    QObject::connect(box, &Atext::KeyDown, [](int& keyCode, int&) { keyCode = 0; });
    type(QStringLiteral("ab"));
    EXPECT_EQ(box->Text(), QStringLiteral("ab"));
    EXPECT_EQ(items(), (QStringList{QStringLiteral("abc"), QStringLiteral("abd")}));
    QTest::keyClick(box->textBox(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box->textBox());
}

// After [ the list empties but stays shown, unlike text that simply matches nothing, such as q,
// which hides it.
TEST_F(AtextTest, UnclosedBracketKeepsTheOpenListEmpty)
{
    type(QStringLiteral("a"));
    ASSERT_TRUE(box->list()->isVisible());
    QTest::keyClicks(box->textBox(), QStringLiteral("["));
    EXPECT_EQ(box->Text(), QStringLiteral("a["));
    EXPECT_TRUE(box->list()->isVisible());
    EXPECT_EQ(box->list()->count(), 0);
}

// While the box has the focus its colour is 16705752, the default SelectBackColor of Atext. Losing
// the focus hides the list and brings back WindowBackground.
TEST_F(AtextTest, FocusLeavingHidesTheListAndRestoresTheColour)
{
    type(QStringLiteral("a"));
    EXPECT_EQ(box->textBox()->palette().color(QPalette::Base), toQColor(16705752u));
    EXPECT_EQ(box->BackColor(), 16705752u); // BackColor reads the colour shown
    other->setFocus();
    EXPECT_FALSE(box->list()->isVisible());
    EXPECT_EQ(box->textBox()->palette().color(QPalette::Base), toQColor(color::WindowBackground));
    EXPECT_EQ(box->BackColor(), color::WindowBackground);

    // A colour set without the focus shows at once and is lost at the next
    // focus out.
    box->setBackColor(0x000000FF);
    EXPECT_EQ(box->textBox()->palette().color(QPalette::Base), QColor(Qt::red));
    box->setFocus();
    other->setFocus();
    EXPECT_EQ(box->textBox()->palette().color(QPalette::Base), toQColor(color::WindowBackground));
}

// setText raises Change once; without the focus no rows are listed and the list stays hidden.
TEST_F(AtextTest, TextSetWithoutTheFocusRaisesChangeAndShowsNoList)
{
    other->setFocus();
    QSignalSpy changes(box, &Atext::Change);
    box->setText(QStringLiteral("ab"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box->list()->count(), 0);
    EXPECT_FALSE(box->list()->isVisible());
}

TEST_F(AtextTest, HostKeyPressMayChangeTheKey)
{
    // Screens upper-case codes and names in KeyPress.
    QObject::connect(box, &Atext::KeyPress, [](int& key) {
        // Subtracting 32 maps ASCII a-z to A-Z, so ab types AB, and the case-sensitive list shows
        // only ABC.
        if (key >= 'a' && key <= 'z') {
            key -= 32;
        }
    });
    type(QStringLiteral("ab"));
    EXPECT_EQ(box->Text(), QStringLiteral("AB"));
    EXPECT_EQ(items(), QStringList{QStringLiteral("ABC")});
}

// The provider is asked once when the box gets the focus, and typing only filters those rows. So
// S7, added afterwards, is not listed until the box loses and regains the focus, when asked
// becomes 2.
TEST_F(AtextTest, RowsAreAskedForAtEachFocusOnly)
{
    type(QStringLiteral("S"));
    EXPECT_EQ(asked, 1);
    QTest::keyClicks(box->textBox(), QStringLiteral("7"));
    EXPECT_EQ(asked, 1) << "typing filters the rows read at the focus";
    insert(QStringLiteral("S7"), QStringLiteral("G"));
    EXPECT_EQ(box->list()->count(), 0);
    other->setFocus();
    box->setFocus();
    QTest::keyClick(box->textBox(), Qt::Key_Backspace);
    QTest::keyClicks(box->textBox(), QStringLiteral("7"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(items(), QStringList{QStringLiteral("S7")}) << "a row added since shows at the next focus";
}

// This provider throws because it queries a missing table; typing still works and no list appears.
TEST_F(AtextTest, AFailingProviderLeavesAPlainBox)
{
    other->setFocus();
    box->setListRows([this] {
        return comboItems(data.app(), QStringLiteral("SELECT grpnm FROM NoSuchTable"));
    });
    type(QStringLiteral("a"));
    EXPECT_EQ(box->Text(), QStringLiteral("a"));
    EXPECT_FALSE(box->list()->isVisible());
}

// Without setListRows the box takes any key, the apostrophe included, and raises Change for each
// of the four keys; Mclick shows no list. The defaults of SaveKey, TextboxHight and
// SelectBackColor are checked as well.
TEST(Atext, WithoutAProviderItIsAPlainBox)
{
    Screen s;
    auto* box = s.add<Atext>();
    s.show();
    EXPECT_FALSE(box->hasListRows());
    QSignalSpy changes(box, &Atext::Change);
    box->setFocus();
    QTest::keyClicks(box->textBox(), QStringLiteral("ab'c"));
    EXPECT_EQ(box->Text(), QStringLiteral("ab'c"));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(box->list()->isVisible());
    EXPECT_EQ(box->SaveKey(), QStringLiteral("0"));
    EXPECT_EQ(box->TextboxHight(), 285);
    EXPECT_EQ(box->SelectBackColor(), 16705752u);
    box->Mclick();
    EXPECT_FALSE(box->list()->isVisible());
}

TEST(Atext, LayoutFollowsTextboxHightAndWidth)
{
    // Placed on a shown screen by hand, without a layout to size it.
    QWidget screen;
    screen.resize(400, 300);
    screen.show();
    // Made with a parent and no layout, so the parent deletes it and its size comes only from
    // resize and TextboxHight.
    Atext& box = *new Atext(&screen);
    box.show();
    // The height is held to sizeHint, so asking for 200 gives the height of the text box.
    box.resize(300, 200);
    EXPECT_EQ(box.height(), box.sizeHint().height()); // no taller than its box
    box.setTextboxHight(450); // 30 pixels
    EXPECT_EQ(box.TextboxHight(), 450);
    EXPECT_EQ(box.sizeHint().height(), 30);
    EXPECT_EQ(box.height(), 30);
    box.setFlat3D(1);
    EXPECT_TRUE(box.textBox()->hasFrame());
    EXPECT_EQ(box.textBox()->geometry(), QRect(0, 0, 300, 30));
    EXPECT_EQ(box.list()->geometry().top(), 30);
    // The list sits under the text box at 30 pixels, inset by twipsToPixels(90) on the left and
    // narrower by twipsToPixels(100).
    EXPECT_EQ(box.list()->geometry().left(), twipsToPixels(90));
    EXPECT_EQ(box.list()->geometry().width(), 300 - twipsToPixels(100));
    box.setFlat3D(0);
    EXPECT_FALSE(box.textBox()->hasFrame());
}

// ---------------------------------------------------------------- together

TEST(InputControls, ClearTextControlsEmptiesAtextAndSTxt)
{
    // ClearTextControls empties the Atext and the STxt in the widget, raising STxt's Change once,
    // and leaves the SpLebal caption alone.
    Screen s;
    auto* atext = s.add<Atext>();
    atext->setText(QStringLiteral("PARTY"));
    auto* stxt = s.add<STxt>();
    stxt->setText(QStringLiteral("12.50"));
    auto* label = s.add<SpLebal>();
    label->setCaption(QStringLiteral("Enter Commodity Code"));
    QSignalSpy changes(stxt, &STxt::Change);
    ClearTextControls(&s.widget);
    EXPECT_EQ(atext->Text(), QString());
    EXPECT_EQ(stxt->Text(), QString());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(label->Caption(), QStringLiteral("Enter Commodity Code"));
}

} // namespace
} // namespace mb
