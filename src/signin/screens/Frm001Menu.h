#pragma once
// The main window: the MDI parent with the whole menu. Entries open their
// screens through a registry that the program fills at start (each area
// registers the screens it builds); an entry whose screen is not registered
// is shown disabled.

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QMdiArea;

namespace mb::signin {

enum class Placement { Child, Separate };

struct ScreenSpec {
    std::function<QWidget*()> create;
    Placement placement = Placement::Child;
};

// Screens by their name (`Frm101GroupMaster`, `frm103LedMaster`, ...).
QHash<QString, ScreenSpec>& screenRegistry();
void registerScreen(const QString& name, std::function<QWidget*()> create, Placement placement = Placement::Child);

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
    // The open instance of a screen, if any.
    QWidget* openedScreen(const QString& name) const;

    static QString composeCaption();

signals:
    void logoffRequested();
    void exitRequested();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void choose(const QString& control);

    QMdiArea* mdi_;
    QHash<QString, QAction*> entries_;
    QHash<QString, QPointer<QWidget>> open_;
};

} // namespace mb::signin
