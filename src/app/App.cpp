#include "app/App.h"

#include "app/BoxLabelBridge.h"
#include "app/ChallanPrintBridge.h"
#include "app/Frm001Menu.h"
#include "common/Globals.h"
#include "common/StartUp.h"
#include "common/screens/Action.h"
#include "data/Db.h"
#include "signin/Users.h"
#include "signin/screens/Frm001Compney.h"
#include "signin/screens/FrmFirstRun.h"
#include "signin/screens/frm900Login.h"
#include "yearend/screens/Frm002YearEnding.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace mb::app {

namespace {

// The title of the messages of start-up and sign-out.
const QString ProgramTitle = QStringLiteral("millbook");

} // namespace

ProgramFlow::ProgramFlow(QString dataFolder, QObject* parent)
    : QObject(parent)
    , dataFolder_(std::move(dataFolder))
{
    yearend::setAfterYearEnding([self = QPointer<ProgramFlow>(this)] {
        if (self) {
            self->chooseCompanyAgain();
        }
    });
}

Frm001Menu* ProgramFlow::mainWindow() const
{
    return qobject_cast<Frm001Menu*>(current_.data());
}

bool ProgramFlow::start()
{
    if (!act(ProgramTitle, [this] { Main(dataFolder_); })) {
        return false;
    }
    const std::optional<bool> anyUser = act(ProgramTitle, [] { return signin::hasAnyUser(data::appDb()); });
    if (!anyUser) {
        return false;
    }
    if (!*anyUser) {
        signin::FrmFirstRun first(dataFolder_);
        if (first.exec() != QDialog::Accepted) {
            return false;
        }
    }
    showSignIn();
    return true;
}

void ProgramFlow::showSignIn()
{
    auto* login = new signin::frm900Login(dataFolder_);
    login->setAttribute(Qt::WA_DeleteOnClose);
    connect(login, &signin::frm900Login::signedIn, this, &ProgramFlow::showCompanyChoice);
    connect(login, &signin::frm900Login::cancelled, this, [this, login] {
        login->deleteLater();
        emit finished();
    });
    current_ = login;
    login->show();
    login->activateWindow();
}

void ProgramFlow::showCompanyChoice()
{
    auto* choice = new signin::Frm001Compney(dataFolder_);
    choice->setAttribute(Qt::WA_DeleteOnClose);
    if (!choice->accessGranted()) {
        choice->deleteLater();
        emit finished();
        return;
    }
    connect(choice, &signin::Frm001Compney::companyOpened, this, &ProgramFlow::showMainWindow);
    connect(choice, &signin::Frm001Compney::endProgram, this, [this, choice] {
        choice->hide();
        choice->deleteLater();
        emit finished();
    });
    current_ = choice;
    choice->show();
    choice->activateWindow();
}

void ProgramFlow::showMainWindow()
{
    auto* menu = new Frm001Menu;
    connect(menu, &Frm001Menu::logoffRequested, this, &ProgramFlow::logOff);
    connect(menu, &Frm001Menu::exitRequested, this, [this, menu] {
        menu->close();
        emit finished();
    });
    // Closed by the Master menu's Exit, Ctrl+X or its frame: the program
    // ends with its last window. (Log off disconnects this first.) While the
    // window is being destroyed current_ may still point at it.
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (!current_ || current_.data() == menu) {
            current_ = nullptr;
            whenNoWindowRemains(this, [this] { emit finished(); });
        }
    });
    current_ = menu;
    // The whole screen also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        menu->setGeometry(screen->availableGeometry());
    }
    menu->showMaximized();
    // The keyboard goes to the main window at once (Alt+M, F3, Ctrl+X), also
    // where no window manager hands it over: now, and again once the company
    // choice, which is closing, has let it go.
    menu->activateWindow();
    QTimer::singleShot(0, menu, [menu] {
        menu->raise();
        menu->activateWindow();
    });
}

void ProgramFlow::logOff()
{
    closeSession();
    if (!act(ProgramTitle, [this] { Main(dataFolder_); })) {
        emit finished();
        return;
    }
    showSignIn();
}

void ProgramFlow::chooseCompanyAgain()
{
    closeSession();
    showCompanyChoice();
}

void ProgramFlow::closeSession()
{
    QWidget* menu = current_;
    current_ = nullptr;
    if (menu) {
        // Deleted later: this runs inside the window's own menu handler.
        disconnect(menu, nullptr, this, nullptr);
        menu->close();
    }
    // Every window of the session goes with it: a backup or a viewer left
    // open would work on the next session's databases.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != menu && w->isVisible()) {
            w->close();
        }
    }
}

ProgramFlow* startProgram(const QStringList& arguments, QObject* parent)
{
    registerScreens();
    installBoxLabelPrinting();
    installChallanPrinting();
    auto* flow = new ProgramFlow(resolveDataFolder(arguments, QProcessEnvironment::systemEnvironment()), parent);
    if (!flow->start()) {
        delete flow;
        return nullptr;
    }
    return flow;
}

} // namespace mb::app
