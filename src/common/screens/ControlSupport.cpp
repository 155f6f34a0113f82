#include "common/screens/ControlSupport.h"

#include "common/Runtime.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace mb {

namespace {

// The platform's system colour numbers mapped to the palette roles that
// play the same part here.
QColor systemColor(int number, const QPalette& p)
{
    switch (number) {
    case 0: return p.color(QPalette::Button);                        // scroll bar
    case 1: return p.color(QPalette::Dark);                          // desktop
    case 2: return p.color(QPalette::Highlight);                     // active caption
    case 3: return p.color(QPalette::Mid);                           // inactive caption
    case 4: return p.color(QPalette::Window);                        // menu
    case 5: return p.color(QPalette::Base);                          // window background
    case 6: return p.color(QPalette::Shadow);                        // window frame
    case 7: return p.color(QPalette::WindowText);                    // menu text
    case 8: return p.color(QPalette::Text);                          // window text
    case 9: return p.color(QPalette::HighlightedText);               // caption text
    case 10: return p.color(QPalette::Window);                       // active border
    case 11: return p.color(QPalette::Window);                       // inactive border
    case 12: return p.color(QPalette::Dark);                         // MDI background
    case 13: return p.color(QPalette::Highlight);                    // selection
    case 14: return p.color(QPalette::HighlightedText);              // selected text
    case 15: return p.color(QPalette::Button);                       // button face
    case 16: return p.color(QPalette::Dark);                         // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);     // grey text
    case 18: return p.color(QPalette::ButtonText);                   // button text
    case 19: return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return p.color(QPalette::Light);                        // 3-D highlight
    case 21: return p.color(QPalette::Shadow);                       // 3-D dark shadow
    case 22: return p.color(QPalette::Midlight);                     // 3-D light
    case 23: return p.color(QPalette::ToolTipText);                  // tooltip text
    case 24: return p.color(QPalette::ToolTipBase);                  // tooltip background
    default: return p.color(QPalette::Window);
    }
}

} // namespace

bool isSystemColor(ColorValue value)
{
    return (value & 0xFF000000u) == 0x80000000u;
}

QColor toQColor(ColorValue value, const QPalette& palette)
{
    if (isSystemColor(value)) {
        return systemColor(int(value & 0xFFu), palette);
    }
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QColor toQColor(ColorValue value)
{
    return toQColor(value, QApplication::palette());
}

ColorValue colorValue(const QColor& colour)
{
    return ColorValue(colour.red()) | (ColorValue(colour.green()) << 8) | (ColorValue(colour.blue()) << 16);
}

int twipsToPixels(double twips)
{
    return qRound(twips / 15.0);
}

double pixelsToTwips(int pixels)
{
    return pixels * 15.0;
}

int selStart(const QLineEdit* edit)
{
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int selLength(const QLineEdit* edit)
{
    return int(edit->selectedText().size());
}

QString selText(const QLineEdit* edit)
{
    return edit->selectedText();
}

void setSelStart(QLineEdit* edit, int start)
{
    edit->setCursorPosition(std::clamp(start, 0, int(edit->text().size())));
}

void setSelLength(QLineEdit* edit, int length)
{
    const int start = selStart(edit);
    const int count = std::clamp(length, 0, int(edit->text().size()) - start);
    if (count == 0) {
        edit->setCursorPosition(start);
    } else {
        edit->setSelection(start, count);
    }
}

void setSelText(QLineEdit* edit, const QString& text)
{
    edit->insert(text);
}

QString figureText(double value)
{
    const QString plain = CStr(value);
    if (!std::isfinite(value) || Val(plain) == value) {
        return plain;
    }
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

int widthToShow(const QLineEdit* box, const QString& text)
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

void holdWhole(QLineEdit* box, const QString& widest)
{
    const int needed = widthToShow(box, widest);
    box->setMinimumWidth(needed);
    if (box->maximumWidth() < needed) {
        box->setMaximumWidth(needed);
    }
}

int columnWidthFor(const QAbstractItemView* grid, const QFont& font, const QString& text)
{
    // The item's text is laid out at its exact (fractional) width and
    // elided when that is wider than its room.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2 * margin + 1;
}

QString widestTyped(const QFont& font, int length)
{
    const QFontMetricsF fm(font);
    QChar widest(QLatin1Char(' '));
    for (char16_t c = u' ' + 1; c <= u'~'; ++c) {
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(widest)) {
            widest = QChar(c);
        }
    }
    return QString(std::max(length, 0), widest);
}

void setBaseColor(QWidget* box, ColorValue value)
{
    QPalette p = box->palette();
    const QColor c = toQColor(value, QApplication::palette());
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    box->setPalette(p);
}

void setTextColor(QWidget* box, ColorValue value)
{
    QPalette p = box->palette();
    const QColor c = toQColor(value, QApplication::palette());
    p.setColor(QPalette::Active, QPalette::Text, c);
    p.setColor(QPalette::Inactive, QPalette::Text, c);
    box->setPalette(p);
}

TextBoxControl::TextBoxControl(const QString& boxName, ColorValue selectBackColor, QWidget* parent)
    : QWidget(parent), box_(new QLineEdit(this)), selectBackColor_(selectBackColor)
{
    box_->setObjectName(boxName);
    setFocusProxy(box_);
    box_->installEventFilter(this);
    // A screen's KeyPress handler is the box's key filter: pasted and
    // dropped text passes it too.
    typePastedText(box_);
    setBaseColor(box_, backColor_);
    setTextColor(box_, foreColor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TextBoxControl::Text() const
{
    return box_->text();
}

void TextBoxControl::setText(const QString& text)
{
    showWhole(box_, text);
}

void TextBoxControl::setForeColor(ColorValue colour)
{
    foreColor_ = colour;
    setTextColor(box_, colour);
}

bool TextBoxControl::Locked() const
{
    return box_->isReadOnly();
}

void TextBoxControl::setLocked(bool locked)
{
    box_->setReadOnly(locked);
}

int TextBoxControl::MaxLength() const
{
    return typingLimit(box_);
}

void TextBoxControl::setMaxLength(int length)
{
    setTypingLimit(box_, length);
}

int TextBoxControl::SelLength() const
{
    return selLength(box_);
}

void TextBoxControl::setSelLength(int length)
{
    mb::setSelLength(box_, length);
}

int TextBoxControl::SelStart() const
{
    return selStart(box_);
}

void TextBoxControl::setSelStart(int start)
{
    mb::setSelStart(box_, start);
}

QString TextBoxControl::SelText() const
{
    return selText(box_);
}

void TextBoxControl::setSelText(const QString& text)
{
    mb::setSelText(box_, text);
}

void TextBoxControl::showBackColor(ColorValue colour)
{
    backColor_ = colour;
    setBaseColor(box_, colour);
}

bool TextBoxControl::raiseKeyDown(const QKeyEvent* event, int& keyCode)
{
    keyCode = keyCodeOf(event);
    int shift = shiftStateOf(event->modifiers());
    emit KeyDown(keyCode, shift);
    return keyCode != 0 || keyCodeOf(event) == 0;
}

void TextBoxControl::mouseArguments(const QMouseEvent* event, int& button, int& shift, float& x, float& y)
{
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    button = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
             (buttons & Qt::MiddleButton ? 4 : 0);
    shift = shiftStateOf(event->modifiers());
    x = float(pixelsToTwips(int(event->position().x())));
    y = float(pixelsToTwips(int(event->position().y())));
}

void TextBoxControl::passOnBoxEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = keyCodeOf(key);
        int shift = shiftStateOf(key->modifiers());
        emit KeyUp(keyCode, shift);
        break;
    }
    case QEvent::MouseButtonPress: {
        int button = 0;
        int shift = 0;
        float x = 0;
        float y = 0;
        mouseArguments(static_cast<QMouseEvent*>(event), button, shift, x, y);
        emit MouseDown(button, shift, x, y);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (box_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            emit Click();
        }
        break;
    case QEvent::FocusIn:
        showBackColor(selectBackColor_);
        break;
    case QEvent::FocusOut:
        showBackColor(normalBackColor_);
        break;
    default:
        break;
    }
}

void TextBoxControl::placeBox(int height, Border border)
{
    border_ = border;
    boxHeight_ = height;
    box_->setFrame(border == Border::ThreeD);
    const QRect area(0, 0, width(), height);
    box_->setGeometry(border == Border::FlatLine ? area.adjusted(1, 1, -1, -1) : area);
    update();
}

void TextBoxControl::paintEvent(QPaintEvent*)
{
    if (border_ == Border::FlatLine) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Dark), 0));
        painter.drawRect(QRect(0, 0, width() - 1, boxHeight_ - 1));
    }
}

namespace {

// The widgets of the focus chain that `control` stands for, in the order
// the chain must hold them. A control that hands its focus to `control`
// (an Atext, a date box with its calendar button) is a stop of Tab
// wherever it stands in the chain: left where it was made, Tab would stop
// there again and land in the box out of turn. It stands just before the
// box, where Tab arriving in it lands in the box in turn and Shift+Tab from
// the box passes it by. The other parts of the control that take the focus
// (the list an Atext shows, the editor a grid lays over its cells) follow
// it, so that a grid stands in the order where its editor does, and Tab in
// an Atext's list (entered by Down; the list itself is no stop of Tab) goes
// on past the control as Tab in its box does, Shift+Tab back to the box.
QList<QWidget*> stopsOfControl(QWidget* control)
{
    QList<QWidget*> stops{control};
    for (QWidget* outer = control->parentWidget(); outer && !outer->isWindow() && outer->focusProxy() == control;
         outer = outer->parentWidget()) {
        stops.prepend(outer);
    }
    QWidget* whole = stops.first();
    for (QWidget* part = whole->nextInFocusChain(); part && part != whole; part = part->nextInFocusChain()) {
        if (!whole->isAncestorOf(part) || stops.contains(part) || part->focusPolicy() == Qt::NoFocus ||
            part->focusProxy()) {
            continue;
        }
        // A part inside a control of its own (an Atext laid over a grid's
        // cells) comes with that control, in that control's order.
        QWidget* box = part;
        for (QWidget* p = part->parentWidget(); p != whole; p = p->parentWidget()) {
            if (p->focusProxy() && p->isAncestorOf(p->focusProxy())) {
                box = p->focusProxy();
            }
        }
        for (QWidget* w : stopsOfControl(box)) {
            if (!stops.contains(w)) {
                stops << w;
            }
        }
    }
    return stops;
}

} // namespace

void setTabOrderOf(const QList<QWidget*>& controls)
{
    QList<QWidget*> chain;
    for (QWidget* control : controls) {
        while (control->focusProxy() && control->isAncestorOf(control->focusProxy())) {
            control = control->focusProxy();
        }
        // A control listed again (an editor a grid brought with it) stands
        // where it is listed last.
        for (QWidget* w : stopsOfControl(control)) {
            chain.removeOne(w);
            chain << w;
        }
    }
    // Qt moves a widget that hands its focus on, or takes none itself (an
    // Atext, a grid whose editor takes the keys), with a block of its parts
    // or not at all: while the chain is set each stands alone and takes Tab,
    // and gets its own ways back afterwards.
    struct Ways {
        QWidget* widget;
        QWidget* proxy;
        Qt::FocusPolicy policy;
    };
    QList<Ways> ways;
    for (QWidget* w : chain) {
        if (w->focusProxy() || w->focusPolicy() == Qt::NoFocus) {
            ways.append({w, w->focusProxy(), w->focusPolicy()});
            w->setFocusProxy(nullptr);
            w->setFocusPolicy(Qt::TabFocus);
        }
    }
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    for (const Ways& w : ways) {
        w.widget->setFocusPolicy(w.policy);
        w.widget->setFocusProxy(w.proxy);
    }
}

} // namespace mb
