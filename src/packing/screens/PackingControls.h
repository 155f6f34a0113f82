#pragma once
// Small makers of the packing screen's controls, shared by its files.

#include "common/KeyFilters.h"
#include "common/screens/Atext.h"
#include "common/screens/ScreenProcedures.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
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
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    return box;
}

inline QLineEdit* lineField(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    return box;
}

// Limits what is typed into a box to `limit` characters, without the cut
// that QLineEdit's own limit makes to every text put in by the program: a
// value loaded or set (a stored payment period, a rate of the commodity, a
// weight formatted when its cell is left) is shown and kept whole, and the
// service refuses what is longer than it takes.
class TypedLengthLimit : public QObject {
public:
    TypedLengthLimit(QLineEdit* edit, int limit) : QObject(edit), edit_(edit), limit_(limit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        if (keyAsciiOf(static_cast<QKeyEvent*>(event)) < keys::Blank) {
            return false; // Enter, Backspace, the arrows and shortcuts add no character
        }
        const qsizetype kept = edit_->text().size() - edit_->selectedText().size();
        return kept + 1 > limit_;
    }

private:
    QLineEdit* edit_;
    int limit_;
};

// Installs the limit; installed last, it sees a key before the box's other
// filters.
inline void limitTyping(QLineEdit* edit, int limit)
{
    edit->installEventFilter(new TypedLengthLimit(edit, limit));
}

// The width a line edit needs to show `text` whole: the text in its font,
// the box's own margin of two pixels each side and the caret, as QLineEdit
// lays its text out, with its text margins and its frame.
inline int widthToShow(const QLineEdit* box, const QString& text)
{
    const QMargins tm = box->textMargins();
    const QMargins cm = box->contentsMargins();
    const QFontMetrics fm(box->font());
    const int inner = fm.horizontalAdvance(text) + 2 * 2 + 1 + tm.left() + tm.right() + cm.left() + cm.right();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    opt.features = QStyleOptionFrame::None;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, fm.height()), box).width();
}

// A box the program fills with figures: never narrower than its widest
// figure needs (a laid-out box keeps its other limits).
inline void holdWhole(QLineEdit* box, const QString& widest)
{
    const int needed = widthToShow(box, widest);
    box->setMinimumWidth(needed);
    if (box->maximumWidth() < needed) {
        box->setMaximumWidth(needed);
    }
}

// The width a grid's column needs to show `text` whole in `font`: the
// text margin the item delegate leaves each side, and the grid line.
inline int columnWidthFor(const QAbstractItemView* grid, const QFont& font, const QString& text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 1;
}

// Hands an Enter that a control keeps for itself (an editable combo box's
// completion takes it) to the screen's Enter walk (EnterToTab, installed on
// `screen`), as a control that leaves the key unused does: the walk moves
// on from the focused control and never onto a button that drops the entry.
inline void passEnterOn(QWidget* screen)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &enter);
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
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("QGroupBox#%1 { background-color: palette(window); border: 2px outset palette(mid); "
                                    "margin-top: 0; padding-top: 1.6em; font-weight: bold; }"
                                    "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left; "
                                    "left: 8px; top: 4px; }")
                         .arg(f->objectName()));
    f->hide();
    return f;
}

// A focus change that a message box, a list or another window causes is
// not the user leaving or entering a field.
inline bool isFieldFocusChange(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

inline bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace mb::packing::controls
