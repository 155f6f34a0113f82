#pragma once
// A screen with controls in a column, shown and active, so that focus and
// keys behave in offscreen tests as they do for a user; and a paste or a
// drop into a box as a user makes them with the mouse.

#include "support/Printers.h"

#include "common/screens/TypedKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mb::test {

struct TestScreen {
    QWidget widget;
    QVBoxLayout* layout = new QVBoxLayout(&widget);

    template <class W> W* add()
    {
        auto* w = new W(&widget);
        layout->addWidget(w);
        return w;
    }

    void show()
    {
        widget.resize(400, 300);
        widget.show();
        QApplication::setActiveWindow(&widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
};

// Pastes `text` into `edit` through the Paste of its context menu, as a
// user with the mouse would.
inline void pasteWithMenu(QLineEdit* edit, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) {
            paste = a;
        }
    }
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
}

// Pastes `text` into `edit` by the keyboard's paste (Ctrl+V), the box
// focused as a clerk's click leaves it.
inline void pasteWithKeyboard(QLineEdit* edit, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Drags `text` onto `edit` and drops it there, as from another program.
inline void dropOn(QLineEdit* edit, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPoint at(edit->width() - 2, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
}

// The first point of `edit` where a click puts the caret after its
// `characters` first characters.
inline QPoint pointAfter(QLineEdit* edit, int characters)
{
    for (int x = 0; x < edit->width(); ++x) {
        const QPoint at(x, edit->height() / 2);
        if (edit->cursorPositionAt(at) == characters) {
            return at;
        }
    }
    ADD_FAILURE() << "no point of the box is after " << characters << " characters";
    return {};
}

// Presses Tab (Shift+Tab with `back`) on the focused control until the
// focus leaves `box`, as a clerk leaves it: a date box takes Tab first to
// move between its day, month and year.
inline void tabOutOf(QWidget* box, bool back = false)
{
    for (int i = 0; i < 10; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || (focused != box && !box->isAncestorOf(focused))) {
            return;
        }
        QTest::keyClick(focused, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    ADD_FAILURE() << "the focus stays in " << box->objectName().toStdString();
}

// Chooses the entry of a master's name list that begins with `name` and
// its blanks (the code follows them), as a click does.
inline void clickListed(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(name + QStringLiteral("  "))) {
            list->setCurrentRow(i);
            emit list->itemClicked(list->item(i));
            return;
        }
    }
    ADD_FAILURE() << "not listed: " << name.toStdString();
}

// The ways a clerk pastes into a box: the keyboard's two pastes, the
// context menu's Paste, a drop and the middle button. Offscreen there is no
// platform selection, so the selection is handed to middlePaste there.
struct PasteWay {
    const char* name;
    std::function<void(QLineEdit*, const QString&)> paste;
};

inline std::vector<PasteWay> everyWayOfPasting()
{
    const auto keys = [](QKeySequence sequence) {
        return [sequence](QLineEdit*, const QString& t) {
            QApplication::clipboard()->setText(t);
            // The key goes where the keyboard sends it: the focused control.
            QTest::keySequence(QApplication::focusWidget(), sequence);
        };
    };
    return {
        {"Ctrl+V", keys(QKeySequence(Qt::CTRL | Qt::Key_V))},
        {"Shift+Insert", keys(QKeySequence(Qt::SHIFT | Qt::Key_Insert))},
        {"the menu's Paste", [](QLineEdit* e, const QString& t) { pasteWithMenu(e, t); }},
        {"a drop", [](QLineEdit* e, const QString& t) { dropOn(e, t); }},
        {"the middle button",
         [](QLineEdit* e, const QString& t) {
             const QPoint at(e->width() - 2, e->height() / 2);
             if (QApplication::clipboard()->supportsSelection()) {
                 QApplication::clipboard()->setText(t, QClipboard::Selection);
                 QTest::mouseClick(e, Qt::MiddleButton, {}, at);
             } else {
                 const QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(e->mapToGlobal(at)),
                                           Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
                 EXPECT_TRUE(mb::middlePaste(e, &release, t));
             }
         }},
    };
}

} // namespace mb::test
