#include "app/Frm001Menu.h"

#include "challan/entry/screens/PlasticTubes.h"

#include "common/DesktopPrograms.h"
#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Dialogs.h"
#include "signin/Utilities.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

namespace mb::app {

using signin::CheckModuleRight;
using signin::requireAdmin;

namespace {

// What an entry does.
enum class Kind {
    Screen,   // opens a screen (guarded when module >= 0)
    Nothing,  // present, does nothing
    Command,  // handled by the window itself (exit, log off, utilities)
};

struct EntrySpec {
    const char* control;
    const char* caption; // "-" is a separator line
    Kind kind = Kind::Nothing;
    const char* screen = nullptr;
    int module = -1;
    bool toFront = false;
    const char* key = nullptr;
    const char* tag = nullptr; // set on the screen after it is shown
    bool adminOnly = false;    // the administrators' screens: refused to anybody else
};

struct MenuSpec {
    const char* control;
    const char* caption;
    std::vector<EntrySpec> entries;
};

const std::vector<MenuSpec>& menuTable()
{
    static const std::vector<MenuSpec> t = {
        {"masterMENU",
         "&Master",
         {
             {"group", "Group", Kind::Screen, "Frm101GroupMaster"},
             {"-", "-"},
             {"SubGroup", "SubGroup", Kind::Screen, "Frm102SubGroupMaster", -1, true},
             {"-", "-"},
             {"accountmaster", "Account Master", Kind::Screen, "frm103LedMaster", 6, true, "F5"},
             {"-", "-"},
             {"lotmaster", "Lot Master", Kind::Screen, "frm109Lotmaster"},
             {"GrMaster", "Grade Master", Kind::Screen, "Frm108GradeMaster", 18},
             {"CommMst", "Commodity Master", Kind::Screen, "FrmCommMst", 17},
             {"Itemmaster", "Item", Kind::Screen, "Frm104ItemMaster"},
             {"-", "-"},
             {"DeptMaster", "Department", Kind::Screen, "frm106DeptMast"},
             {"-", "-"},
             {"EmpMaster", "Employee"},
             {"-", "-"},
             {"Properties", "Properties"},
             {"User", "User", Kind::Screen, "Frm105Passchange", -1, true, nullptr, "USER", true},
             {"Changepassword", "ChangePassword", Kind::Screen, "Frm105Passchange", -1, false, nullptr, "CHANGE"},
             {"UserRights", "UserRights", Kind::Screen, "frm107UserRight", -1, true, nullptr, nullptr, true},
             {"-", "-"},
             {"Yerend", "YearEnding", Kind::Screen, "Frm002YearEnding", -1, false, nullptr, nullptr, true},
             {"compny", "Company", Kind::Screen, "frm000company", -1, false, nullptr, nullptr, true},
             {"-", "-"},
             {"Exit1", "E&xit", Kind::Command, nullptr, -1, false, "Ctrl+X"},
         }},
        {"transationMENU",
         "&Transation",
         {
             {"Purchaseentry", "Purchase Entry", Kind::Screen, "Frm201PurchaseITEM", -1, true},
             {"-", "-"},
             {"Packing", "Packing", Kind::Screen, "Frm203Packing", 0, true, "F6"},
             {"mnuchal", "Challan (Fact)", Kind::Screen, "Frm204Challan", -1, false, "F7"},
             {"-", "-"},
             {"paymentreceipt", "Payment / Receipt", Kind::Screen, "Frm206PayRec", -1, true},
             {"-", "-"},
             {"jv", "J V Entry", Kind::Screen, "Frm207JVE"},
             {"plastictube", "Plastic Tube", Kind::Screen, "Frm209PT"},
         }},
        {"trnreportMENU",
         "Tr&n. Report",
         {
             {"purchaser", "Purchase", Kind::Screen, "frm408RptPurROW", -1, true},
             {"-", "-"},
             {"Packingreport", "Packing", Kind::Screen, "frm402RptPacking", 3, true},
             {"dispatchchallan", "Dispatch - Chal.Wise", Kind::Screen, "FRm403RptDispatch", 4},
             {"octroireport", "Octroi Report", Kind::Screen, "FrmOctRpt"},
             {"Stock", "Stock", Kind::Screen, "Frm405RptStock", 5, true},
             {"salereposts", "Sale Report", Kind::Screen, "Frm403RepSal"},
             {"mnuSalRptV", "Purchase - Sale  Register  (VAT)", Kind::Screen, "frmSalRptVat"},
             {"-", "-"},
             {"Itemr", "Item"},
             {"-", "-"},
             {"bankcashbook", "Bank / Cash Book", Kind::Screen, "Frm407RptPay", -1, true},
             {"-", "-"},
             {"jvbook", "J V Book"},
             {"-", "-"},
             {"balance", "Balance"},
             {"-", "-"},
             {"aclist", "A/c List", Kind::Screen, "FrmRpt07", -1, true},
         }},
        {"utilityMENU",
         "&Utility",
         {
             {"Backup", "Backup", Kind::Screen, "frmBackUp"},
             {"-", "-"},
             {"refreshpltube", "Refresh PlaticTube", Kind::Command},
             {"sticker", "Sticker Printing", Kind::Screen, "Frm0010Sticker"},
             {"calculator", "Calculator", Kind::Command, nullptr, -1, false, "F3"},
             {"dosprompt", "DOS-Prompt", Kind::Command},
         }},
        {"Userlog", "U&ser", {{"LogOff", "Logoff", Kind::Command}}},
        {"exc",
         "&Excise",
         {
             {"purchaseexcise", "Purchase Exice", Kind::Screen, "Frm201PurchaseExice"},
             {"rg", "RG-1", Kind::Screen, "Frm301ExciseRpt", -1, true, nullptr, "3"},
             {"rg23pI", "RG23A PART I", Kind::Screen, "Frm301ExciseRpt", -1, true, nullptr, "1"},
             {"rg23partII", "RG23A PART II", Kind::Screen, "Frm301ExciseRpt", -1, true, nullptr, "2"},
         }},
    };
    return t;
}

// Starts the desktop program of a setting; a message says when it cannot.
void runDesktopProgram(const ProgramSetting& program)
{
    const QString failure = startDesktopProgram(program);
    if (!failure.isEmpty()) {
        MsgBox(failure, QStringLiteral("Utility"), MsgIcon::Exclamation);
    }
}

// Commands whose procedures are built: the others stay disabled until then.
const QHash<QString, std::function<void(Frm001Menu*)>>& commands()
{
    static const QHash<QString, std::function<void(Frm001Menu*)>> c = {
        {QStringLiteral("Exit1"), [](Frm001Menu* w) { w->close(); }},
        {QStringLiteral("exitMENU"), [](Frm001Menu* w) { w->exitWithCleanUp(); }},
        {QStringLiteral("LogOff"), [](Frm001Menu* w) { emit w->logoffRequested(); }},
        {QStringLiteral("calculator"), [](Frm001Menu*) { runDesktopProgram(setting::CalculatorProgram); }},
        {QStringLiteral("dosprompt"), [](Frm001Menu*) { runDesktopProgram(setting::TerminalProgram); }},
        {QStringLiteral("refreshpltube"), [](Frm001Menu* w) { challan::refreshPlasticTubesCommand(w); }},
    };
    return c;
}

// The entry that opens a screen (the first, as menu order goes).
const EntrySpec* entryOpening(const QString& screen)
{
    for (const auto& m : menuTable()) {
        for (const auto& e : m.entries) {
            if (e.kind == Kind::Screen && screen == QLatin1String(e.screen)) {
                return &e;
            }
        }
    }
    return nullptr;
}

// The tests of a guarded entry, then `open`: the administrators' screens are
// refused to anybody else, and a module's screen to a user without that
// module (`action`, the entry, is then disabled).
bool openAsMenu(const EntrySpec& e, QAction* action, const std::function<bool()>& open)
{
    if (e.adminOnly && !requireAdmin()) {
        return false;
    }
    if (e.module >= 0) {
        return CheckModuleRight(e.module, action, open);
    }
    return open();
}

const EntrySpec* findSpec(const QString& control)
{
    for (const auto& m : menuTable()) {
        for (const auto& e : m.entries) {
            if (control == QLatin1String(e.control)) {
                return &e;
            }
        }
    }
    return nullptr;
}

} // namespace

namespace {

// Whether a control of the screen has `key` (Alt and a letter) as its access
// key, the letter after the "&" of its caption: a button, a check or option
// box, a label that leads to a box, a frame's title or a tab. Only a control
// that is shown and enabled takes its key.
bool screenClaimsAccessKey(const QWidget* screen, const QKeySequence& key)
{
    auto takes = [&key](const QWidget* w, const QString& caption) {
        return w->isVisible() && w->isEnabled() && !caption.isEmpty() && QKeySequence::mnemonic(caption) == key;
    };
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && takes(b, b->text())) {
            return true;
        }
        if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy() && takes(l, l->text())) {
            return true;
        }
        if (const auto* g = qobject_cast<const QGroupBox*>(w); g && takes(g, g->title())) {
            return true;
        }
        if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (t->isTabEnabled(i) && takes(t, t->tabText(i))) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool anyWindowShown()
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop) {
            return true;
        }
    }
    return false;
}

// Watches the program's windows until none is shown.
class LastWindowWatch : public QObject {
public:
    LastWindowWatch(QObject* context, std::function<void()> end)
        : QObject(context)
        , end_(std::move(end))
    {
        qApp->installEventFilter(this);
    }

    void check()
    {
        if (!done_ && !anyWindowShown()) {
            done_ = true;
            qApp->removeEventFilter(this);
            end_();
            deleteLater();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                // Once the window is gone: a hide may be followed at once by
                // another window being shown.
                QTimer::singleShot(0, this, [this] { check(); });
            }
        }
        return false;
    }

private:
    std::function<void()> end_;
    bool done_ = false;
};

// Scrolls the area so that `w`, a control of a screen in it that the focus
// went to, is in view: by the least scroll that shows it whole, or to its
// start when it is larger than the area.
void bringIntoView(QMdiArea* area, QWidget* w)
{
    QWidget* view = area->viewport();
    if (!w || !view->isAncestorOf(w)) {
        return;
    }
    const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
    const auto shift = [](int start, int end, int viewEnd) {
        const int past = std::max(end - viewEnd, 0);
        return start - past < 0 ? start : past;
    };
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    h->setValue(h->value() + shift(r.left(), r.right() + 1, view->width()));
    v->setValue(v->value() + shift(r.top(), r.bottom() + 1, view->height()));
}

} // namespace

void whenNoWindowRemains(QObject* context, std::function<void()> end)
{
    auto* watch = new LastWindowWatch(context, std::move(end));
    watch->check();
}

Frm001Menu::Frm001Menu(QWidget* parent)
    : QMainWindow(parent)
    , mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Frm001Menu"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdi_->setBackground(palette().brush(QPalette::Mid));
    // A screen larger than the window's area (the challan at 1024x768)
    // scrolls to every part: the area shows its scroll bars while a window
    // reaches past it, and a field the keyboard reaches out of view is
    // scrolled into it.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(qApp, &QApplication::focusChanged, mdi_, [area = mdi_](QWidget*, QWidget* now) { bringIntoView(area, now); });
    setCentralWidget(mdi_);
    buildMenus();
    // The report folder TempDir is made by start-up, and again by every
    // report that finds it missing (common/ReportFile.h).
    setWindowTitle(composeCaption());
    qApp->installEventFilter(this);
    keepCaretsWhereLeft(this);
}

QString Frm001Menu::composeCaption()
{
    const Globals& g = globals();
    const QString shortDate = QStringLiteral("dd/mm/yyyy");
    return QStringLiteral(" Zentrik Software - ") + g.CompanyName + QStringLiteral("  ") + QStringLiteral(" [ ") +
           FormatDate(g.PeriodFrom, shortDate) + QStringLiteral(" To ") + FormatDate(g.PeriodTo, shortDate) +
           QStringLiteral(" ] ") + QStringLiteral(" [ ") + g.UserName + QStringLiteral(" ] ") + g.CompanyCode;
}

QStringList Frm001Menu::menuScreenNames()
{
    QStringList names;
    for (const auto& m : menuTable()) {
        for (const auto& e : m.entries) {
            if (e.kind == Kind::Screen && !names.contains(QLatin1String(e.screen))) {
                names.append(QString::fromLatin1(e.screen));
            }
        }
    }
    return names;
}

void Frm001Menu::buildMenus()
{
    for (const auto& m : menuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QString::fromLatin1(m.control));
        entries_.insert(QString::fromLatin1(m.control), menu->menuAction());
        for (const auto& e : m.entries) {
            if (QLatin1String(e.caption) == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            const QString control = QString::fromLatin1(e.control);
            QAction* a = menu->addAction(QString::fromLatin1(e.caption));
            a->setObjectName(control);
            if (e.key) {
                a->setShortcut(QKeySequence(QString::fromLatin1(e.key)));
            }
            if (e.kind == Kind::Screen) {
                a->setEnabled(registeredScreen(QString::fromLatin1(e.screen)) != nullptr);
            } else if (e.kind == Kind::Command) {
                a->setEnabled(commands().contains(control));
            }
            connect(a, &QAction::triggered, this, [this, control] { choose(control); });
            entries_.insert(control, a);
        }
    }
    QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exitMENU"));
    connect(exit, &QAction::triggered, this, [this] { choose(QStringLiteral("exitMENU")); });
    entries_.insert(QStringLiteral("exitMENU"), exit);
}

QAction* Frm001Menu::entry(const QString& control) const
{
    return entries_.value(control);
}

QWidget* Frm001Menu::openedScreen(const QString& name) const
{
    return open_.value(name).data();
}

QWidget* Frm001Menu::openScreen(const QString& name, bool toFront)
{
    if (QWidget* w = openedScreen(name)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->show();
            mdi_->setActiveSubWindow(sub);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    const ScreenSpec* spec = registeredScreen(name);
    if (!spec) {
        return nullptr;
    }
    QWidget* w = spec->create();
    w->setAttribute(Qt::WA_DeleteOnClose);
    open_.insert(name, w);
    if (spec->placement == Placement::Child) {
        Qt::WindowFlags frame;
        if (w->property("FixedBorder").toBool()) {
            frame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint;
        }
        QMdiSubWindow* sub = mdi_->addSubWindow(w, frame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        // A screen that places itself does so before it is first shown, so
        // that it never shows elsewhere first (a message of its opening
        // would show it there).
        if (w->metaObject()->indexOfMethod("placeBeforeShow()") >= 0) {
            QMetaObject::invokeMethod(w, "placeBeforeShow", Qt::DirectConnection);
        }
        sub->show();
        if (toFront) {
            mdi_->setActiveSubWindow(sub);
        }
    } else {
        // The keyboard comes back to the main window when the window closes,
        // also where no window manager hands it over.
        connect(w, &QObject::destroyed, this, [this] {
            if (isVisible()) {
                activateWindow();
            }
        });
        w->show();
        if (toFront) {
            w->raise();
            w->activateWindow();
        }
    }
    return w;
}

void Frm001Menu::choose(const QString& control)
{
    if (const auto cmd = commands().constFind(control); cmd != commands().constEnd()) {
        (*cmd)(this);
        return;
    }
    const EntrySpec* e = findSpec(control);
    if (!e || e->kind != Kind::Screen) {
        return; // entries without action
    }
    const QString screen = QString::fromLatin1(e->screen);
    openAsMenu(*e, entry(control), [&] {
        QWidget* w = openScreen(screen, e->toFront);
        if (w && e->tag) {
            w->setProperty("Tag", QString::fromLatin1(e->tag));
        }
        return w != nullptr;
    });
}

QWidget* Frm001Menu::openScreenAsMenu(const QString& name)
{
    const EntrySpec* e = entryOpening(name);
    if (!e) {
        return openScreen(name);
    }
    QWidget* opened = nullptr;
    // The menu entry stays as it is: the refusal concerns this user, whom
    // the entry refuses on its own when chosen.
    openAsMenu(*e, nullptr, [&] {
        opened = openScreen(name);
        return opened != nullptr;
    });
    return opened;
}

void Frm001Menu::exitWithCleanUp()
{
    const Answer a = MsgBox(QStringLiteral("Backup Data ? "), {}, MsgIcon::Question, MsgButtons::YesNoCancel, Answer::No);
    if (a == Answer::Yes) {
        // The program stays: open viewers keep their work files.
        openScreen(QStringLiteral("frmBackUp"));
        return;
    }
    signin::cleanWorkFiles(globals().TempDir, globals().TempFolder);
    emit exitRequested();
}

bool Frm001Menu::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        // Ctrl+X closes the main window wherever the focus is inside it, also
        // in a text box that would otherwise take the key as "cut".
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier && w && w->window() == this) {
            e->ignore();
            return true;
        }
        // Alt and a letter: the open screen's own access key ("E &X I T",
        // "&S A V E") comes before the menu bar's ("E&xit", "U&ser"), which
        // acts only when the screen has no control of that key.
        if (key->modifiers() == Qt::AltModifier && w && w->window() == this) {
            const QMdiSubWindow* sub = mdi_->activeSubWindow();
            const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
            if (sub && sub->widget() && screenClaimsAccessKey(sub->widget(), pressed)) {
                leaveKeyToScreen();
            }
        }
    } else if (e->type() == QEvent::Shortcut && menuBarHeld_) {
        // The key has found its control.
        releaseMenuBar();
    }
    return QMainWindow::eventFilter(watched, e);
}

void Frm001Menu::leaveKeyToScreen()
{
    // A disabled menu bar's access keys are out of reach of the key about to
    // be matched, so the screen's control takes it as it would in a window
    // of its own.
    if (menuBarHeld_) {
        return;
    }
    menuBarHeld_ = true;
    menuBar()->setEnabled(false);
    QTimer::singleShot(0, this, &Frm001Menu::releaseMenuBar);
}

void Frm001Menu::releaseMenuBar()
{
    if (menuBarHeld_) {
        menuBarHeld_ = false;
        menuBar()->setEnabled(true);
    }
}

} // namespace mb::app
