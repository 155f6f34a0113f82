#include "common/screens/STxt.h"

#include "common/KeyFilters.h"
#include "common/screens/ScreenProcedures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace mb {

namespace {

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

STxt::STxt(QWidget* parent)
    : QWidget(parent), t_(new QLineEdit(this))
{
    t_->setObjectName(QStringLiteral("T"));
    setFocusProxy(t_);
    t_->installEventFilter(this);
    connect(t_, &QLineEdit::textChanged, this, [this] { emit Change(); });
    setBaseColor(t_, backColor_);
    setTextColor(t_, foreColor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyLook();
}

QSize STxt::sizeHint() const
{
    return t_->sizeHint();
}

void STxt::setAlignment(int alignment)
{
    alignment_ = alignment;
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
    // A three-dimensional single border is the line edit's own frame; a flat
    // one is a one-pixel line drawn around it; none is no frame at all.
    t_->setFrame(borderStyle_ == 1 && appearance_ == 1);
    t_->setGeometry(borderStyle_ == 1 && appearance_ != 1 ? rect().adjusted(1, 1, -1, -1) : rect());
    update();
}

void STxt::resizeEvent(QResizeEvent*)
{
    applyLook();
}

void STxt::paintEvent(QPaintEvent*)
{
    if (borderStyle_ == 1 && appearance_ != 1) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Dark), 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void STxt::setBackColor(ColorValue colour)
{
    backColor_ = colour;
    normalBackColor_ = colour;
    setBaseColor(t_, colour);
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

void STxt::setForeColor(ColorValue colour)
{
    foreColor_ = colour;
    setTextColor(t_, colour);
}

bool STxt::Locked() const
{
    return t_->isReadOnly();
}

void STxt::setLocked(bool locked)
{
    t_->setReadOnly(locked);
}

int STxt::MaxLength() const
{
    return maxLengthOf(t_);
}

void STxt::setMaxLength(int length)
{
    setMaxLengthOf(t_, length);
}

void STxt::setPasswordChar(const QString& c)
{
    passwordChar_ = c.left(1);
    t_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

int STxt::SelLength() const
{
    return selLength(t_);
}

void STxt::setSelLength(int length)
{
    mb::setSelLength(t_, length);
}

int STxt::SelStart() const
{
    return selStart(t_);
}

void STxt::setSelStart(int start)
{
    mb::setSelStart(t_, start);
}

QString STxt::SelText() const
{
    return selText(t_);
}

void STxt::setSelText(const QString& text)
{
    mb::setSelText(t_, text);
}

QString STxt::Text() const
{
    return t_->text();
}

void STxt::setText(const QString& text)
{
    t_->setText(text);
}

double STxt::FontSize() const
{
    return font().pointSizeF();
}

void STxt::setFontSize(double points)
{
    if (points > 0) {
        QFont f = font();
        f.setPointSizeF(points);
        setFont(f);
    }
}

bool STxt::keyPress(QKeyEvent* event)
{
    int keyCode = keyCodeOf(event);
    int shift = shiftStateOf(event->modifiers());
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 && keyCodeOf(event) != 0) {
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
    emit KeyPress(key);

    switch (masked_) {
    case Digits:
        key = DigitKeyFilter(key);
        break;
    case Decimal:
        key = DecimalKeyFilter(key, t_->text(), desimalPoint_);
        break;
    case Upper:
        ConvertKeyCase(t_->text(), key, UpperCase, caseTag_);
        break;
    case Lower:
        ConvertKeyCase(t_->text(), key, LowerCase, caseTag_);
        break;
    case Proper:
        ConvertKeyCase(t_->text(), key, ProperCase, caseTag_);
        break;
    default:
        break;
    }
    return replaceTypedKey(t_, event, key);
}

bool STxt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != t_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isReplacedKeyEvent(event)) {
            return false;
        }
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = keyCodeOf(key);
        int shift = shiftStateOf(key->modifiers());
        emit KeyUp(keyCode, shift);
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int button = vbButton(mouse->button());
        int shift = shiftStateOf(mouse->modifiers());
        float x = float(pixelsToTwips(int(mouse->position().x())));
        float y = float(pixelsToTwips(int(mouse->position().y())));
        emit MouseDown(button, shift, x, y);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (t_->rect().contains(mouse->position().toPoint())) {
            emit Click();
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return false;
    case QEvent::FocusIn:
        backColor_ = selectBackColor_;
        setBaseColor(t_, backColor_);
        return false;
    case QEvent::FocusOut: {
        backColor_ = normalBackColor_;
        setBaseColor(t_, backColor_);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return false; // the focus stays in the box, its window only lost the front
        }
        bool cancel = false;
        emit Validate(cancel);
        if (cancel) {
            QTimer::singleShot(0, t_, [this] { t_->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace mb
