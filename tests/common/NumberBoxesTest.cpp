// A number given whole to a number box (pasted by any way, committed by an
// input method, or typed as several characters in one key) ends in the box
// as the number given, or is refused with a message and the box left as
// it was: no filter makes another number of it.

#include "common/screens/Atext.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"

#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"

#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mb {
namespace {

using Screen = test::TestScreen;

// What a kind of number box takes: the column of the table of texts below.
enum class Takes { Whole, TwoPlaces, ThreePlaces, AnyPlaces, Signed };

// A number box built as a screen builds it.
struct NumberBox {
    const char* name;
    Takes takes;
    std::function<QLineEdit*(Screen&)> make;
};

// A grid's cell editor whose column decides its filter, as the packing and
// purchase grids filter theirs in their own key handlers.
QLineEdit* gridEditor(Screen& s, bool whole)
{
    auto* editor = s.add<QLineEdit>();
    typePastedText(editor);
    struct Filter : QObject {
        QLineEdit* editor;
        bool whole;
        Filter(QLineEdit* e, bool w) : QObject(e), editor(e), whole(w) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress || isReplacedKeyEvent(event)) {
                return false;
            }
            auto* key = static_cast<QKeyEvent*>(event);
            int code = keyAsciiOf(key);
            if (code < 0) {
                return false;
            }
            code = whole ? DigitKeyFilter(code) : DecimalKeyFilter(code, editor->text(), 0);
            return replaceTypedKey(editor, key, code);
        }
    };
    editor->installEventFilter(new Filter(editor, whole));
    return editor;
}

std::vector<NumberBox> everyKindOfNumberBox()
{
    return {
        {"whole number (a voucher's number)", Takes::Whole,
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::Digits);
             return e;
         }},
        {"whole number in an Atext (the company's Order by)", Takes::Whole,
         [](Screen& s) {
             auto* b = s.add<Atext>();
             b->setMaxLength(9);
             installKeyFilter(b->textBox(), KeyFilterKind::Digits);
             return b->textBox();
         }},
        {"whole number by an Atext's KeyPress (the ledger's due days)", Takes::Whole,
         [](Screen& s) {
             auto* b = s.add<Atext>();
             QObject::connect(b, &Atext::KeyPress, b, [](int& key) { key = DigitKeyFilter(key); });
             return b->textBox();
         }},
        {"whole number in an STxt (a department's code)", Takes::Whole,
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMasked(STxt::Digits);
             return b->textBox();
         }},
        {"whole number in a grid's editor (a box number)", Takes::Whole, [](Screen& s) { return gridEditor(s, true); }},
        {"amount of two places", Takes::TwoPlaces,
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             setTypingLimit(e, 12);
             installKeyFilter(e, KeyFilterKind::Decimal, 2);
             return e;
         }},
        {"percentage of two places (the company's GST)", Takes::TwoPlaces,
         [](Screen& s) {
             auto* b = s.add<Atext>();
             b->setMaxLength(50);
             installKeyFilter(b->textBox(), KeyFilterKind::Decimal, 2);
             return b->textBox();
         }},
        {"three places in an STxt (a commodity's basic)", Takes::ThreePlaces,
         [](Screen& s) {
             auto* b = s.add<STxt>();
             b->setMasked(STxt::Decimal);
             b->setDesimalPoint(3);
             return b->textBox();
         }},
        {"any places (an item's rate)", Takes::AnyPlaces,
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             installKeyFilter(e, KeyFilterKind::Decimal, 0);
             return e;
         }},
        {"any places in a grid's editor (a weight)", Takes::AnyPlaces,
         [](Screen& s) { return gridEditor(s, false); }},
        {"signed whole number (a cheque layout's position)", Takes::Signed,
         [](Screen& s) {
             auto* e = s.add<QLineEdit>();
             e->setValidator(new QIntValidator(-32768, 32767, e));
             return e;
         }},
    };
}

// The ways a text is given whole to a box: each way of pasting, an input
// method's commit, and one key that types the whole text.
std::vector<test::PasteWay> everyWayOfGiving()
{
    std::vector<test::PasteWay> ways = test::everyWayOfPasting();
    ways.push_back({"an input method's commit", [](QLineEdit* e, const QString& t) {
                        QInputMethodEvent commit;
                        commit.setCommitString(t);
                        QApplication::sendEvent(e, &commit);
                    }});
    ways.push_back({"one key typing it all", [](QLineEdit* e, const QString& t) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
                        QApplication::sendEvent(e, &press);
                    }});
    return ways;
}

// A text given and what each kind of box ends with: the number given, or
// null for a refusal.
struct Given {
    const char* name;
    QString text;
    const char* whole;
    const char* twoPlaces;
    const char* threePlaces;
    const char* anyPlaces;
    const char* isSigned;

    const char* expected(Takes t) const
    {
        switch (t) {
        case Takes::Whole: return whole;
        case Takes::TwoPlaces: return twoPlaces;
        case Takes::ThreePlaces: return threePlaces;
        case Takes::AnyPlaces: return anyPlaces;
        case Takes::Signed: return isSigned;
        }
        return nullptr;
    }
};

const Given Texts[] = {
    {"a whole number", QStringLiteral("12"), "12", "12", "12", "12", "12"},
    {"a number with blanks and a line end around it", QStringLiteral(" 12 \r\n"), "12", "12", "12", "12", "12"},
    {"a cell of a spreadsheet after a tab", QStringLiteral("\t18.5\n"), nullptr, "18.5", "18.5", "18.5", nullptr},
    {"a point", QStringLiteral("18.5"), nullptr, "18.5", "18.5", "18.5", nullptr},
    {"two places", QStringLiteral("100.01"), nullptr, "100.01", "100.01", "100.01", nullptr},
    {"three places", QStringLiteral("18.555"), nullptr, nullptr, "18.555", "18.555", nullptr},
    {"a minus sign", QStringLiteral("-1"), nullptr, nullptr, nullptr, nullptr, "-1"},
    {"an exponent", QStringLiteral("1e2"), nullptr, nullptr, nullptr, nullptr, nullptr},
    {"an exponent in capitals", QStringLiteral("1E2"), nullptr, nullptr, nullptr, nullptr, nullptr},
    {"a blank inside", QStringLiteral("1 000"), nullptr, nullptr, nullptr, nullptr, nullptr},
    {"a thousands comma", QStringLiteral("1,000"), nullptr, nullptr, nullptr, nullptr, nullptr},
    {"two points", QStringLiteral("1.2.3"), nullptr, nullptr, nullptr, nullptr, nullptr},
    {"a letter after it", QStringLiteral("12a"), nullptr, nullptr, nullptr, nullptr, nullptr},
    // Kept whole: the save refuses it where its range ends.
    {"past the range of a position", QStringLiteral("99999"), "99999", "99999", "99999", "99999", "99999"},
};

// Each kind of number box, given each text by each way: it holds the
// number given, or it is as it was and a message named the text.
TEST(NumberGiven, IsTheNumberSavedOrRefusedWithAWord)
{
    test::ScriptedDialogs dialogs;
    for (const NumberBox& k : everyKindOfNumberBox()) {
        for (const Given& g : Texts) {
            for (const test::PasteWay& w : everyWayOfGiving()) {
                SCOPED_TRACE(std::string(k.name) + ", " + g.name + ", " + w.name);
                Screen s;
                QLineEdit* box = k.make(s);
                s.show();
                box->setFocus();
                dialogs.asked.clear();
                w.paste(box, g.text);
                if (const char* expected = g.expected(k.takes)) {
                    EXPECT_EQ(box->text(), QString::fromLatin1(expected));
                    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('/')).toStdString();
                } else {
                    EXPECT_EQ(box->text(), QString()) << "the box as it was";
                    ASSERT_EQ(dialogs.asked.size(), 1u);
                    EXPECT_TRUE(dialogs.asked[0].text.contains(QLatin1Char('"') + g.text.trimmed() + QLatin1Char('"')))
                        << dialogs.asked[0].text.toStdString();
                }
            }
        }
    }
}

// A number given beside the text a box holds (dropped on its end, pasted at
// its caret) is judged joined to that text, and a refusal names the text so
// joined, the blanks around the number given left out.
TEST(NumberGiven, ARefusalBesideTheBoxsTextNamesTheTextJudged)
{
    test::ScriptedDialogs dialogs;
    for (const NumberBox& k : everyKindOfNumberBox()) {
        for (const test::PasteWay& w : everyWayOfGiving()) {
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            Screen s;
            QLineEdit* box = k.make(s);
            s.show();
            box->setFocus();
            box->setText(QStringLiteral("12"));
            box->setCursorPosition(2);
            dialogs.asked.clear();
            w.paste(box, QStringLiteral(" 3a \r\n"));
            EXPECT_EQ(box->text(), QStringLiteral("12")) << "the box as it was";
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("\"123a\" is not a number")))
                << dialogs.asked[0].text.toStdString();
        }
    }
}

// A number given over the whole text of a box whose decimals are full
// replaces it, as typing it over the text would: the filter judges the
// text as the paste makes it, not the text it goes over.
TEST(NumberGiven, OverAWholeTextOfFullDecimalsReplacesIt)
{
    test::ScriptedDialogs dialogs;
    for (const NumberBox& k : everyKindOfNumberBox()) {
        if (k.takes != Takes::TwoPlaces) {
            continue;
        }
        for (const test::PasteWay& w : everyWayOfGiving()) {
            if (QString::fromLatin1(w.name).contains(QLatin1String("drop")) ||
                QString::fromLatin1(w.name).contains(QLatin1String("middle"))) {
                continue; // these put the caret where the mouse is, with no selection
            }
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            Screen s;
            QLineEdit* box = k.make(s);
            s.show();
            box->setFocus();
            box->setText(QStringLiteral("12.50"));
            box->selectAll();
            w.paste(box, QStringLiteral("18.75"));
            EXPECT_EQ(box->text(), QStringLiteral("18.75"));
            EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('/')).toStdString();
        }
    }
}

// Typing keeps the filter key by key: each refused key is refused as the
// clerk types it, the others go in, and nothing is said.
TEST(NumberGiven, TypedKeysStillMeetTheFilterOneByOne)
{
    test::ScriptedDialogs dialogs;
    const struct {
        Takes takes;
        const char* typed;
        const char* expected;
    } typings[] = {
        {Takes::Whole, "18.5", "185"},
        {Takes::Whole, "-1", "1"},
        {Takes::TwoPlaces, "1e2", "12"},
        {Takes::TwoPlaces, "18.555", "18.55"},
    };
    for (const NumberBox& k : everyKindOfNumberBox()) {
        for (const auto& t : typings) {
            if (k.takes != t.takes) {
                continue;
            }
            SCOPED_TRACE(std::string(k.name) + ", " + t.typed);
            Screen s;
            QLineEdit* box = k.make(s);
            s.show();
            box->setFocus();
            QTest::keyClicks(box, QString::fromLatin1(t.typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(t.expected));
            EXPECT_TRUE(dialogs.asked.empty());
        }
    }
}

} // namespace
} // namespace mb
