/*
 * Wraps one line edit as a text box whose properties set its alignment, frame, font, echo mode and
 * colours. Key presses watched on the box pass through raiseKeyDown, the apostrophe refusal, the
 * KeyPress signal and the mode filter, in that order, before replaceTypedKey types the key that
 * results. Non-key events of the box are handed on, and a focus-out raises Validate, which may
 * pull the focus back.
 */
#include "common/screens/STxt.h"

#include "common/KeyFilters.h"
#include "common/screens/ScreenProcedures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <map>

namespace mb {

STxt::STxt(QWidget* parent)
    : TextBoxControl(QStringLiteral("T"), 16707070, parent), t_(textBox())
{
    // textChanged also fires for text set by code, so Change follows both typing and assignment.
    connect(t_, &QLineEdit::textChanged, this, [this] { emit Change(); });
    applyLook();
}

QSize STxt::sizeHint() const
{
    return t_->sizeHint();
}

void STxt::setAlignment(int alignment)
{
    alignment_ = alignment;
    // 1 is right, 2 is centre, and every other value is left; vertical centring always applies.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    t_->setAlignment(h | Qt::AlignVCenter);
}

void STxt::setAppearance(int appearance)
{
    appearance_ = appearance;
    applyLook();
}

void STxt::setBorderStyle(int style)
{
    borderStyle_ = style;
    applyLook();
}

void STxt::applyLook()
{
    // A single border is the line edit's own frame when three-dimensional,
    // else a one-pixel line around it.
    const Border border = borderStyle_ != 1 ? Border::None : appearance_ == 1 ? Border::ThreeD : Border::FlatLine;
    // The box is placed from the current height, so resizes and style changes both place it again.
    placeBox(height(), border);
}

void STxt::resizeEvent(QResizeEvent*)
{
    applyLook();
}

void STxt::setBackColor(ColorValue colour)
{
    setNormalBack(colour);
    showBackColor(colour);
}

bool STxt::Enabled() const
{
    return t_->isEnabled();
}

void STxt::setEnabledBox(bool enabled)
{
    t_->setEnabled(enabled);
}

bool STxt::FontBold() const
{
    return font().bold();
}

void STxt::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void STxt::setPasswordChar(const QString& c)
{
    passwordChar_ = c.left(1);
    t_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

double STxt::FontSize() const
{
    return font().pointSizeF();
}

void STxt::setFontSize(double points)
{
    // A size of zero or below is ignored and the font is kept.
    if (points > 0) {
        QFont f = font();
        f.setPointSizeF(points);
        setFont(f);
    }
}

bool STxt::keyPress(QKeyEvent* event)
{
    int keyCode = 0;
    if (!raiseKeyDown(event, keyCode)) {
        // Returning true swallows the event, so the line edit never sees it.
        return true; // the host took the key
    }

    int key = keyAsciiOf(event);
    if (key < 0) {
        return false; // a key that types nothing: arrows, Delete, ...
    }
    // The apostrophe would end a quoted value in statement text; no box of
    // this kind ever takes it.
    if (key == keys::Apostrophe) {
        key = keys::Refused;
    }
    // Emitted after the apostrophe is refused, so the host sees the refused code; a direct
    // connection may change `key`.
    emit KeyPress(key);

    // Free, or any mode other than 1 to 5, has no entry, so the key goes on unchanged; mode 3, for
    // example, finds UpperCase.
    static const std::map<int, KeyFilterKind> filters = {
        {Digits, KeyFilterKind::Digits},       {Decimal, KeyFilterKind::Decimal},
        {Upper, KeyFilterKind::UpperCase},     {Lower, KeyFilterKind::LowerCase},
        {Proper, KeyFilterKind::ProperCase},
    };
    if (const auto filter = filters.find(masked_); filter != filters.end()) {
        // caseTag_ carries the proper-case state from one key to the next.
        key = applyKeyFilter(filter->second, key, t_->text(), desimalPoint_, caseTag_);
    }
    return replaceTypedKey(t_, event, key);
}

bool STxt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != t_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // A key event marked as replaced reaches the line edit unfiltered.
        return !isReplacedKeyEvent(event) && keyPress(static_cast<QKeyEvent*>(event));
    }
    passOnBoxEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false; // the focus stays in the box, its window only lost the front
        }
        bool cancel = false;
        emit Validate(cancel);
        if (cancel) {
            // Deferred until the focus change has finished; queued on t_, so the call is dropped
            // if the box is destroyed first.
            QTimer::singleShot(0, t_, [this] { t_->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace mb
