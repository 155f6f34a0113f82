/*
 * Calls a screen's activation callback from an event filter parented to the screen, so it is
 * deleted with the screen. On the screen's first Show, a screen framed in a QMdiSubWindow is
 * connected to the frame's state changes and fires whenever the frame turns active, and fires at
 * once if the frame is already active. A screen with no such frame fires on each WindowActivate
 * instead.
 */
#include "common/screens/Activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace mb {

namespace {

class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* screen, std::function<void()> activated)
        : QObject(screen), screen_(screen), activated_(std::move(activated))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != screen_) {
            return false;
        }
        auto* frame = qobject_cast<QMdiSubWindow*>(screen_->parentWidget());
        // watching_ makes the connection once; without it every later Show would add another
        // connection and fire the callback once more per activation.
        if (event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            if (frame) {
                connect(frame, &QMdiSubWindow::windowStateChanged, this,
                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                            // Only the change from inactive to active counts; other state changes
                            // of an already active frame, such as a maximize, do not fire.
                            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) {
                                activated_();
                            }
                        });
                if (frame->windowState().testFlag(Qt::WindowActive)) {
                    activated_();
                }
            }
        } else if (event->type() == QEvent::WindowActivate && !frame) {
            // Inside the main window every child hears the main window's
            // activation; only a screen of its own is activated by it.
            activated_();
        }
        // Nothing is consumed: the screen still gets every event.
        return false;
    }

private:
    QWidget* screen_;
    std::function<void()> activated_;
    bool watching_ = false;
};

} // namespace

void onActivation(QWidget* screen, std::function<void()> activated)
{
    // Not leaked: the screen owns the watch as its QObject parent.
    new ActivationWatch(screen, std::move(activated));
}

} // namespace mb
