#include "reports/books/screens/ProgressStrip.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace mb::books {

namespace {

// The strip is laid out in twips, as its positions are counted: 7155 by
// 60, 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int WidthTwips = 7155;
constexpr int HeightTwips = 60;
constexpr int TickMs = 10;

// A 256-colour palette (16 standard colours, a 6x6x6 colour cube, 24
// greys); the colour counter picks its entries in turn.
QRgb paletteColour(long index)
{
    static const std::array<QRgb, 256> palette = [] {
        std::array<QRgb, 256> p{};
        const QRgb standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
                                   0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
        for (int i = 0; i < 16; ++i) {
            p[i] = standard[i] | 0xff000000u;
        }
        const int level[6] = {0, 95, 135, 175, 215, 255};
        for (int i = 0; i < 216; ++i) {
            p[16 + i] = qRgb(level[i / 36], level[(i / 6) % 6], level[i % 6]);
        }
        for (int i = 0; i < 24; ++i) {
            const int g = 8 + 10 * i;
            p[232 + i] = qRgb(g, g, g);
        }
        return p;
    }();
    return palette[static_cast<std::size_t>(index % 256)];
}

} // namespace

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedHeight(HeightTwips / TwipsPerPixel);
    setMinimumWidth(WidthTwips / TwipsPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    canvas_ = QImage(WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel, QImage::Format_RGB32);
    canvas_.fill(Qt::white);
    timer_.setInterval(TickMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressStrip::tick);
}

QSize ProgressStrip::sizeHint() const
{
    return {WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel};
}

void ProgressStrip::start()
{
    position_ = 0;
    colour_ = 0;
    timer_.start();
}

void ProgressStrip::stop()
{
    timer_.stop();
}

void ProgressStrip::tick()
{
    // Lines two twips apart, so several fall on one pixel: the last one
    // drawn there shows. The colour's entry is the counter rounded, halves
    // to even.
    for (int i = 1; i <= 10; ++i) {
        const long x = 2 * (position_ + i) / TwipsPerPixel;
        if (x < canvas_.width()) {
            const QRgb c = paletteColour(static_cast<long>(std::nearbyint(colour_)));
            for (int y = 0; y < canvas_.height(); ++y) {
                canvas_.setPixel(static_cast<int>(x), y, c);
            }
        }
        colour_ += 0.2;
    }
    position_ += 5;
    // Drawn now: the build lets events run only now and then.
    repaint();
}

void ProgressStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void ProgressStrip::resizeEvent(QResizeEvent*)
{
    if (width() > canvas_.width() || height() > canvas_.height()) {
        QImage larger(std::max(width(), canvas_.width()), std::max(height(), canvas_.height()), QImage::Format_RGB32);
        larger.fill(Qt::white);
        QPainter p(&larger);
        p.drawImage(0, 0, canvas_);
        p.end();
        canvas_ = larger;
    }
}

} // namespace mb::books
