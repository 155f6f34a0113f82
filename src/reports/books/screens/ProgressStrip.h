#pragma once
// The thin strip of the account book screen that moves while SHOW builds a
// report. While it runs, each tick of its timer (every 10 ms, served
// whenever the build lets pending events run) draws ten one-pixel lines of
// changing colour a little further to the right. What is drawn stays: a new
// run starts again from the left over the old lines.

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace mb::books {

class ProgressStrip : public QWidget {
public:
    explicit ProgressStrip(QWidget* parent = nullptr);

    // From the left edge and the first colour, ticking every 10 ms.
    void start();
    void stop();
    bool running() const { return timer_.isActive(); }

    // One step: the ten lines, then five steps to the right.
    void tick();
    // The position and colour counter the next tick starts from.
    long position() const { return position_; }
    double colourCounter() const { return colour_; }
    // What the strip shows (white where nothing was drawn).
    const QImage& image() const { return canvas_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTimer timer_;
    QImage canvas_;
    long position_ = 0;
    double colour_ = 0;
};

} // namespace mb::books
