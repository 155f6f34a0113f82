#include "common/screens/ScreenBusy.h"

#include <QApplication>

namespace mb {

ScreenBusy::ScreenBusy(QWidget* screen) : screen_(screen), focus_(screen->focusWidget())
{
    screen->setEnabled(false);
}

ScreenBusy::~ScreenBusy()
{
    end();
}

void ScreenBusy::end()
{
    if (!screen_) {
        return;
    }
    screen_->setEnabled(true);
    // A window the work opened (a viewer) keeps the focus it took.
    QWidget* now = QApplication::focusWidget();
    const bool elsewhere = now && now != screen_ && !screen_->isAncestorOf(now);
    if (focus_ && !elsewhere && focus_->isEnabled() && focus_->isVisible()) {
        focus_->setFocus(Qt::OtherFocusReason);
    }
    screen_.clear();
}

} // namespace mb
