// Leaving a field, on a screen of its own: what runs the field's action
// (the clerk moving to another field of the screen: Tab, Shift+Tab, a click
// on a field) and what runs nothing (its own list, a button, the screen
// moving the caret itself, another screen, the screen closing), where the
// caret goes after a pass and after a refusal, for every kind of field the
// screens register: a pick-list box, a one-line box and a combo box.

#include "common/screens/Atext.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "support/EnterWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace mb;

enum class Kind { PickList, Line, Combo };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::PickList:
        return "a pick-list box";
    case Kind::Line:
        return "a one-line box";
    case Kind::Combo:
        return "a combo box";
    }
    return "";
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Two screens in a main window's area. The first has, in its tab order, a
// box before the field, the field, a box after it, a save button that
// commits what waits and an exit button. The field's action counts its runs
// and refuses a value beginning with Z.
struct Screens {
    std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();
    QPointer<QWidget> screen = new QWidget;
    QPointer<QWidget> other = new QWidget;
    QLineEdit* before = new QLineEdit(screen);
    QWidget* field = nullptr;
    QWidget* box = nullptr; // what takes the caret in the field
    QListWidget* list = nullptr;
    QLineEdit* after = new QLineEdit(screen);
    QPushButton* save = new QPushButton(QStringLiteral("&SAVE"), screen);
    QPushButton* exit = new QPushButton(QStringLiteral("E &X I T"), screen);
    QLineEdit* otherBox = new QLineEdit(other);
    LeaveActions* leaves = new LeaveActions(screen);
    int runs = 0;
    bool backwards = false;
    std::function<QString()> value;
    std::function<void(const QString&)> put;

    explicit Screens(Kind kind)
    {
        const auto action = [this] {
            ++runs;
            backwards = leaves->leftBackwards();
            return !value().startsWith(u'Z');
        };
        switch (kind) {
        case Kind::PickList: {
            auto* a = new Atext(screen);
            a->setListRows([] { return QStringList{QStringLiteral("ASHA SYNTHETICS"), QStringLiteral("ASHA TEXTILES")}; });
            leaves->add(a, action);
            field = a;
            box = a->textBox();
            list = a->list();
            value = [a] { return a->Text(); };
            put = [a](const QString& t) { a->setText(t); };
            break;
        }
        case Kind::Line: {
            auto* e = new QLineEdit(screen);
            leaves->add(e, action);
            field = box = e;
            value = [e] { return e->text(); };
            put = [e](const QString& t) { e->setText(t); };
            break;
        }
        case Kind::Combo: {
            auto* c = new QComboBox(screen);
            c->setEditable(true);
            c->addItems({QStringLiteral("1 St"), QStringLiteral("2 Nd")});
            c->setCurrentIndex(-1);
            leaves->add(c, action);
            field = box = c;
            value = [c] { return c->currentText(); };
            put = [c](const QString& t) { c->setEditText(t); };
            break;
        }
        }
        auto* layout = new QVBoxLayout(screen);
        for (QWidget* w : {static_cast<QWidget*>(before), field, static_cast<QWidget*>(after),
                           static_cast<QWidget*>(save), static_cast<QWidget*>(exit)}) {
            layout->addWidget(w);
        }
        setTabOrderOf({before, field, after, save, exit});
        QObject::connect(save, &QPushButton::clicked, leaves, [this] { leaves->commitPending(); });
        QObject::connect(exit, &QPushButton::clicked, screen, [this] { screen->parentWidget()->close(); });
        new QVBoxLayout(other);
        other->layout()->addWidget(otherBox);
        area->resize(900, 700);
        area->addSubWindow(other)->show();
        QMdiSubWindow* sub = area->addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        area->show();
        QApplication::setActiveWindow(area.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }

    // The field typed as the clerk types it, the caret left in it.
    void type(const QString& text)
    {
        box->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(box, text);
        settle();
        ASSERT_EQ(value(), text);
    }
};

enum class Way {
    Tab,
    ShiftTab,
    ClickOnAField,
    AltKeyToAField, // a label's buddy reached by its access key
    ClickOnAButton,
    Save,
    ScreenMovesTheCaret,
    AnotherScreen,
    Closed,
    DownIntoItsList,
};

const char* wayName(Way w)
{
    switch (w) {
    case Way::Tab:
        return "Tab";
    case Way::ShiftTab:
        return "Shift+Tab";
    case Way::ClickOnAField:
        return "a click on another field";
    case Way::AltKeyToAField:
        return "an access key taking the caret to another field";
    case Way::ClickOnAButton:
        return "a click on E X I T";
    case Way::Save:
        return "the save";
    case Way::ScreenMovesTheCaret:
        return "the screen putting the caret elsewhere";
    case Way::AnotherScreen:
        return "another screen coming to the front";
    case Way::Closed:
        return "the screen closed";
    case Way::DownIntoItsList:
        return "Down into its own list";
    }
    return "";
}

enum class Caret { Before, Field, List, After, Other, Gone };

Caret caretOf(const Screens& s)
{
    QWidget* f = QApplication::focusWidget();
    if (!s.screen) {
        return Caret::Gone;
    }
    if (s.list && f == s.list) {
        return Caret::List;
    }
    if (isPartOf(f, s.field)) {
        return Caret::Field;
    }
    return f == s.before ? Caret::Before : f == s.after ? Caret::After : Caret::Other;
}

void leave(Screens& s, Way way)
{
    switch (way) {
    case Way::Tab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Way::ShiftTab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Way::ClickOnAField:
        QTest::mouseClick(s.after, Qt::LeftButton);
        break;
    case Way::AltKeyToAField:
        s.after->setFocus(Qt::ShortcutFocusReason);
        break;
    case Way::ClickOnAButton:
        QTest::mouseClick(s.exit, Qt::LeftButton);
        break;
    case Way::Save:
        s.save->click();
        break;
    case Way::ScreenMovesTheCaret:
        s.after->setFocus(Qt::OtherFocusReason);
        break;
    case Way::AnotherScreen:
        s.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(s.other->parentWidget()));
        break;
    case Way::Closed:
        s.screen->parentWidget()->close();
        break;
    case Way::DownIntoItsList:
        QTest::keyClick(s.box, Qt::Key_Down);
        break;
    }
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

TEST(LeaveActions, RunsOnlyWhenTheClerkMovesToAnotherFieldAndTheCaretGoesWhereTheRuleSays)
{
    struct Case {
        Way way;
        const char* typed;
        int runs;
        Caret caret;
        bool pickListOnly = false;
    };
    const Case cases[] = {
        {Way::Tab, "ASHA", 1, Caret::After},
        {Way::Tab, "ZQ", 1, Caret::Field}, // refused: the Tab is spent
        {Way::ShiftTab, "ASHA", 1, Caret::Before},
        {Way::ShiftTab, "ZQ", 1, Caret::Field},
        {Way::ClickOnAField, "ASHA", 1, Caret::After},
        {Way::ClickOnAField, "ZQ", 1, Caret::Field}, // refused: back in the field once
        {Way::AltKeyToAField, "ASHA", 1, Caret::After},
        {Way::AltKeyToAField, "ZQ", 1, Caret::Field},
        {Way::Save, "ASHA", 1, Caret::Field},
        {Way::Save, "ZQ", 1, Caret::Field},
        {Way::ClickOnAButton, "ZQ", 0, Caret::Gone},
        {Way::ScreenMovesTheCaret, "ZQ", 0, Caret::After},
        {Way::AnotherScreen, "ZQ", 0, Caret::Other},
        {Way::Closed, "ZQ", 0, Caret::Gone},
        {Way::DownIntoItsList, "ASHA", 0, Caret::List, true},
    };
    for (const Kind kind : {Kind::PickList, Kind::Line, Kind::Combo}) {
        for (const Case& c : cases) {
            if (c.pickListOnly && kind != Kind::PickList) {
                continue;
            }
            SCOPED_TRACE(std::string(kindName(kind)) + " holding " + c.typed + ", then " + wayName(c.way));
            Screens s(kind);
            s.type(QString::fromLatin1(c.typed));
            leave(s, c.way);
            EXPECT_EQ(s.runs, c.runs);
            EXPECT_EQ(caretOf(s), c.caret) << test::focusName().toStdString();
            if (c.way == Way::ShiftTab) {
                EXPECT_TRUE(s.backwards) << "the action knows it was left backwards";
            }
        }
    }
}

// From its own list the field is left by Tab as from its box; Enter in the
// list takes an item and leaves nothing.
TEST(LeaveActions, APickListsOwnListIsPartOfItsField)
{
    Screens s(Kind::PickList);
    s.type(QStringLiteral("ASHA"));
    QTest::keyClick(s.box, Qt::Key_Down);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), s.list);
    QTest::keyClick(s.list, Qt::Key_Return);
    settle();
    EXPECT_EQ(s.runs, 0);
    EXPECT_EQ(QApplication::focusWidget(), s.box) << "the item taken, the caret back in the box";
    EXPECT_EQ(s.value(), QStringLiteral("ASHA SYNTHETICS"));
    QTest::keyClick(s.box, Qt::Key_Backspace); // the list shows again
    settle();
    QTest::keyClick(s.box, Qt::Key_Down);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), s.list);
    QTest::keyClick(s.list, Qt::Key_Tab);
    settle();
    EXPECT_EQ(s.runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.after) << test::focusName().toStdString();
}

// A value the action passed, or one the screen put in, waits for nothing;
// an emptied field runs nothing; one changed again waits once more.
TEST(LeaveActions, OnlyAValueNotYetPassedWaits)
{
    for (const Kind kind : {Kind::PickList, Kind::Line, Kind::Combo}) {
        SCOPED_TRACE(kindName(kind));
        Screens s(kind);
        s.type(QStringLiteral("ASHA"));
        ASSERT_TRUE(s.leaves->enter(s.field));
        EXPECT_EQ(s.runs, 1);
        leave(s, Way::Tab);
        EXPECT_EQ(s.runs, 1) << "passed by its Enter";
        s.put(QStringLiteral("BHARAT"));
        s.leaves->filledByScreen(s.field);
        s.box->setFocus(Qt::TabFocusReason);
        leave(s, Way::Tab);
        EXPECT_EQ(s.runs, 1) << "put in by the screen";
        s.put(QString());
        s.box->setFocus(Qt::TabFocusReason);
        leave(s, Way::Tab);
        EXPECT_EQ(s.runs, 1) << "emptied";
        s.type(QStringLiteral("CHETAN"));
        leave(s, Way::ClickOnAField);
        EXPECT_EQ(s.runs, 2) << "changed again";
    }
}

} // namespace

#ifndef QT_NO_DEBUG
using mb::LeaveActions;

// An Enter handled for a field never added would run nothing at all: a
// debug build stops there, naming the fault.
TEST(LeaveActionsDeathTest, AnEnterForAFieldNeverAddedStopsADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget screen;
    auto* leaves = new LeaveActions(&screen);
    QLineEdit stray(&screen);
    EXPECT_DEATH(leaves->enter(&stray), "the field was never added");
}
#endif
