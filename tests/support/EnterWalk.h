#pragma once
// Walks a screen's Enter order as a clerk types it: each step names the
// field the caret must be in, the keys typed there (so that the field's
// check passes), and then Enter. A field skipped, an Enter eaten by a list
// or a wrap into a field already typed fails the step that expected
// otherwise, naming it; an Enter that lands on a button dropping what was
// typed (New, Exit, a Delete), which the next Enter would press, fails at
// once.
//
//   walkEnterOrder({{"name", s->AtxtIteNM, "cone"}, {"group", s->ComIteGp}, ...},
//                  {"save", s->CmdSave});

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mb::test {

struct WalkStep {
    const char* name;
    QWidget* field;
    QString typed = {};
    // The key that leaves the field: Enter, or Tab for a walk of the Tab order.
    Qt::Key key = Qt::Key_Return;
    // Where in the field the caret must be besides (a grid's cell), if
    // anywhere.
    std::function<bool()> at = {};
};

// The control the keyboard is in, named by the step it belongs to: the
// field itself, or the inner box of a compound field.
inline bool focusIsIn(const QWidget* field)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

// Lets the screen finish what a key set going (a focus moved once the key
// is over).
inline void settleKeys()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

inline QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return QStringLiteral("(none)");
    }
    QString name = QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(focus)) {
        name += QStringLiteral(" \"%1\"").arg(button->text());
    }
    for (QWidget* w = focus->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            return name + QStringLiteral(" in ") + w->objectName();
        }
    }
    return name;
}

// A button that drops what the clerk typed, by its caption: New, Exit, a
// Delete, Close, Cancel.
inline bool dropsEntry(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button) {
        return false;
    }
    const QString caption = button->text().remove(QLatin1Char('&')).remove(QLatin1Char(' ')).toUpper();
    return caption == QLatin1String("NEW") || caption == QLatin1String("EXIT") ||
           caption.startsWith(QLatin1String("DELETE")) || caption == QLatin1String("CLOSE") ||
           caption == QLatin1String("CANCEL");
}

// Where the clerk's keys go: Qt sends them to an open list that has taken
// the keyboard (a popup) before the focused field; null stands for that.
inline QWidget* keyboard()
{
    return nullptr;
}

// Walks `steps` from where the caret is now and expects it in `last` at the
// end. Stops at the first step the caret is not in.
inline void walkEnterOrder(const std::vector<WalkStep>& steps, const WalkStep& last)
{
    for (const WalkStep& step : steps) {
        SCOPED_TRACE(step.name);
        settleKeys();
        ASSERT_TRUE(focusIsIn(step.field)) << "the caret is in " << focusName().toStdString();
        if (step.at) {
            ASSERT_TRUE(step.at()) << "the caret is in the field, but not where the step expects it";
        }
        if (!step.typed.isEmpty()) {
            QTest::keyClicks(keyboard(), step.typed);
            settleKeys();
        }
        QTest::keyClick(keyboard(), step.key);
        if (step.key == Qt::Key_Return) {
            settleKeys();
            ASSERT_FALSE(dropsEntry(QApplication::focusWidget()))
                << "Enter lands on " << focusName().toStdString() << ", which the next Enter presses";
        }
    }
    settleKeys();
    SCOPED_TRACE(last.name);
    ASSERT_TRUE(focusIsIn(last.field)) << "the caret is in " << focusName().toStdString();
    if (last.at) {
        ASSERT_TRUE(last.at()) << "the caret is in the field, but not where the step expects it";
    }
}

} // namespace mb::test
