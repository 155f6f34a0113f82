#pragma once
// The rights test of a report screen each time it becomes active: without
// a right for its module the user is told " You Are Not Authorised To
// Access This Modul " ("Access Denied") and the screen closes.

#include <QObject>

class QWidget;

namespace mb::dispatch {

class ModuleGuard : public QObject {
    Q_OBJECT
public:
    // Watches `screen` (inside the main window or as a window of its own).
    ModuleGuard(QWidget* screen, int module);
    // Runs the test now; false when the screen is being closed.
    bool check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* screen_;
    int module_;
    bool watching_ = false;
    bool closing_ = false;
};

} // namespace mb::dispatch
