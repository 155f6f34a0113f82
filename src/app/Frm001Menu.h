#pragma once
// The main window: the MDI parent with the whole menu. Entries open their
// screens through the screen registry (app/ScreenRegistry.h) that the
// program fills at start; an entry whose screen is not registered is shown
// disabled.

#include "app/ScreenRegistry.h"

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QMdiArea;

namespace mb::app {

// Runs `end` once no window of the program is shown any more: at once when
// none is, else when the last shown one closes. So closing the main window
// ends the program unless a separate window (a backup under way) is still
// open, and then it ends with that window.
void whenNoWindowRemains(QObject* context, std::function<void()> end);

class Frm001Menu : public QMainWindow {
    Q_OBJECT
public:
    explicit Frm001Menu(QWidget* parent = nullptr);

    // The entry (or menu) of a control name, as the menu table names it
    // ("accountmaster", "Packing", "exitMENU", "masterMENU", ...).
    QAction* entry(const QString& control) const;
    QMdiArea* mdiArea() const { return mdi_; }

    // Shows the screen's one instance, creating it when it is not open; a
    // child screen opens inside the window, its frame sized to the screen. A
    // screen whose property "FixedBorder" is true gets a frame with a title
    // and a close button only (no minimise or maximise). Returns the screen, or nullptr
    // when no screen of that name is registered.
    QWidget* openScreen(const QString& name, bool toFront = true);
    // A screen that another screen opens (the purchase screens' "New Party"
    // and item master): shown after the tests its menu entry makes, the
    // module right and the administrators' screens, so that no screen is a
    // way round them. nullptr when refused or not registered.
    QWidget* openScreenAsMenu(const QString& name);
    // The open instance of a screen, if any.
    QWidget* openedScreen(const QString& name) const;

    // The menu bar's "E&xit": asks "Backup Data ? ". Yes opens the backup
    // screen and the program stays, its work files untouched (open viewers
    // still print and mail from them); No or Cancel empties this user's
    // report and work folders and ends the program (exitRequested).
    void exitWithCleanUp();

    static QString composeCaption();
    // The screen names that the menu's entries open, in menu order.
    static QStringList menuScreenNames();

signals:
    void logoffRequested();
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void choose(const QString& control);
    // Keeps the menu bar's access keys out of the way of the key being
    // pressed, which the active screen claims; released once the key is
    // dealt with.
    void leaveKeyToScreen();
    void releaseMenuBar();

    QMdiArea* mdi_;
    QHash<QString, QAction*> entries_;
    QHash<QString, QPointer<QWidget>> open_;
    bool menuBarHeld_ = false;
};

} // namespace mb::app
