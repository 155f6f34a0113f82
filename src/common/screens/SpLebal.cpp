/*
 * Paints a label: a background fill, then the caption and a second text drawn in an area inset by
 * the margin and clipped to it, then a one-pixel border in two colours. Each setter stores its
 * value and calls update(), so the next paint picks it up. setView3D also recomputes the border
 * colours, and the constructor does the same, so the default Sunken view replaces the raised
 * colours the fields start with. A mouse release inside the label, with any button, emits Click.
 * Font and palette changes trigger a repaint.
 */
#include "common/screens/SpLebal.h"

#include <QMouseEvent>
#include <QPainter>

namespace mb {

namespace {

// The text stays 8 pixels clear of the left and right edges, and of the top
// and bottom edges on single lines.
constexpr int TextMargin = 8;

} // namespace

SpLebal::SpLebal(QWidget* parent)
    : QWidget(parent)
{
    // With view3D_ starting as Sunken, this swaps the raised starting colours before the first
    // paint.
    applyBorderColours();
}

QString SpLebal::Caption() const
{
    // Setting any caption, even an empty one, ends the fallback to objectName().
    return captionSet_ ? caption_ : objectName();
}

void SpLebal::setCaption(const QString& caption)
{
    caption_ = caption;
    captionSet_ = true;
    update();
}

void SpLebal::setHotKeyCaption(const QString& text)
{
    hotKeyCaption_ = text;
    update();
}

void SpLebal::setCaptionStyle(int style)
{
    captionStyle_ = style;
    update();
}

void SpLebal::setView3D(int view)
{
    view3D_ = view;
    applyBorderColours();
    update();
}

void SpLebal::setBackColor(ColorValue colour)
{
    backColor_ = colour;
    update();
}

void SpLebal::setForeColor(ColorValue colour)
{
    foreColor_ = colour;
    update();
}

QSize SpLebal::sizeHint() const
{
    const QFontMetrics fm(font());
    // Example: caption plus hot key 100 pixels wide, font 16 high: 100 + 16 + 8 = 124 by 16 + 16 =
    // 32.
    return {fm.horizontalAdvance(Caption() + hotKeyCaption_) + 2 * TextMargin + 8, fm.height() + 2 * TextMargin};
}

void SpLebal::applyBorderColours()
{
    switch (view3D_) {
    case Raised:
        topLeft_ = color::Highlight3D;
        bottomRight_ = color::ButtonShadow;
        break;
    case Sunken:
        topLeft_ = color::ButtonShadow;
        bottomRight_ = color::Highlight3D;
        break;
    case Flat:
        topLeft_ = color::ButtonFace;
        bottomRight_ = color::ButtonFace;
        break;
    default:
        break; // the colours stay as they are
    }
}

void SpLebal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), toQColor(backColor_, palette()));

    // Left, top, right (exclusive) and bottom (exclusive) of the text area.
    const int left = TextMargin;
    const int right = w - TextMargin;
    int top = TextMargin;
    int bottom = h - TextMargin;
    const QString caption = Caption();
    if (captionStyle_ == CenteredWrapped) {
        const QRect measured = painter.fontMetrics().boundingRect(
            QRect(0, 0, std::max(right - left, 0), 0), Qt::TextWordWrap | Qt::AlignHCenter, caption);
        // Example: h = 40 and a 20-pixel block give d = 10, so top = 10 and bottom = 30. A
        // 60-pixel block gives d = -10, so top = -10 and bottom = 50.
        const int d = (h - measured.height()) / 2; // may be negative: the block is cut at both edges
        top = d;
        bottom = h - d;
    }
    const QRect area(left, top, right - left, bottom - top);

    int captionFlags = 0;
    int hotKeyFlags = 0;
    switch (captionStyle_) {
    case LeftSingleLine:
        captionFlags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter;
        hotKeyFlags = Qt::TextSingleLine | Qt::AlignRight | Qt::AlignVCenter;
        break;
    case CenteredSingleLine:
        captionFlags = Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignVCenter;
        hotKeyFlags = Qt::TextSingleLine | Qt::AlignRight | Qt::AlignVCenter;
        break;
    case CenteredWrapped:
        captionFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;
        hotKeyFlags = Qt::TextSingleLine | Qt::AlignRight | Qt::AlignBottom;
        break;
    default:
        break; // background and border only
    }
    // A label no wider than twice the margin, 16 pixels, has an empty area and shows no text.
    if (captionFlags != 0 && !area.isEmpty()) {
        painter.save();
        painter.setClipRect(area);
        painter.setPen(toQColor(foreColor_, palette()));
        painter.drawText(area, captionFlags, caption);
        // The hot key shares the caption's area and can overlap it; only its alignment differs.
        painter.drawText(area, hotKeyFlags, hotKeyCaption_);
        painter.restore();
    }

    // The one-pixel border over the surface; the right and bottom lines
    // reach one pixel further than the top and left ones.
    painter.setPen(QPen(toQColor(topLeft_, palette()), 0));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(QPen(toQColor(bottomRight_, palette()), 0));
    painter.drawLine(w - 1, 0, w - 1, h);
    painter.drawLine(0, h - 1, w, h - 1);
}

void SpLebal::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the label does not click, even if the press began inside it.
    if (rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

void SpLebal::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
    // The base class still handles every event, including these two.
    QWidget::changeEvent(event);
}

} // namespace mb
