#pragma once
// A screen that takes no input while it works: it shows disabled, and when
// the work is over it is enabled again with the focus back in the control
// that had it. Disabling a screen takes the focus from its control, and
// enabling it gives the focus to none, so without this the next key would
// go to another control or to none.
//
//   ScreenBusy busy(this);   // disabled from here
//   ... the work, its messages ...
//   busy.end();              // enabled again, focus back; or at the end of the scope

#include <QPointer>
#include <QWidget>

namespace mb {

class ScreenBusy {
public:
    explicit ScreenBusy(QWidget* screen);
    ~ScreenBusy();
    ScreenBusy(const ScreenBusy&) = delete;
    ScreenBusy& operator=(const ScreenBusy&) = delete;

    // Enables the screen and gives the focus back; the first call only.
    void end();

private:
    QPointer<QWidget> screen_;
    QPointer<QWidget> focus_;
};

} // namespace mb
