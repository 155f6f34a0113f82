/*
 * Inline makers for the packing screen's controls. Each one creates a Qt widget under the given
 * parent and sets its object name from a Latin-1 name. Some also apply a typing limit or a
 * caption. isEnter lets an event filter tell either Enter key from other events.
 */
#pragma once
// Small makers of the packing screen's controls, shared by its files.

#include "common/KeyFilters.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mb::packing::controls {

inline Atext* textField(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new Atext(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Enter moves on by a Tab: the box must take the focus by Tab.
    box->textBox()->setFocusPolicy(Qt::StrongFocus);
    // A maxLength of 0 or less sets no limit and leaves the box as Atext made it.
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    return box;
}

inline QLineEdit* lineField(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // As in textField, a maxLength of 0 or less types without a limit.
    if (maxLength > 0) {
        setTypingLimit(box, maxLength);
    }
    return box;
}

inline QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

inline QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent)
{
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

inline void setBold(QWidget* w, bool bold)
{
    // font() hands back a copy, so the copy is changed and set back whole; its family and size
    // stay as they were.
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

inline QLabel* label(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

// A frame that lies over the screen, raised from it, hidden until its
// button shows it.
inline QGroupBox* overlay(const char* name, const char* caption, QWidget* parent)
{
    auto* f = new QGroupBox(QString::fromLatin1(caption), parent);
    f->setObjectName(QString::fromLatin1(name));
    // With the palette(window) fill in the style sheet, this makes the frame opaque, so the screen
    // under it does not show through.
    f->setAutoFillBackground(true);
    // The rules use the #name selector, so they reach only this frame and not any group box placed
    // inside it.
    f->setStyleSheet(QStringLiteral("QGroupBox#%1 { background-color: palette(window); border: 2px outset palette(mid); "
                                    "margin-top: 0; padding-top: 1.6em; font-weight: bold; }"
                                    "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left; "
                                    "left: 8px; top: 4px; }")
                         .arg(f->objectName()));
    // The frame starts hidden; nothing here shows it again.
    f->hide();
    return f;
}

inline bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // The cast is valid only because the KeyPress check above has passed.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Key_Return comes from the main keyboard and Key_Enter from the keypad; both count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace mb::packing::controls
