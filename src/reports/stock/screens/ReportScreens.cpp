#include "reports/stock/screens/ReportScreens.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace mb::stock {

namespace {

class RightOnActivation : public QObject {
public:
    RightOnActivation(QWidget* screen, int module) : QObject(screen), screen_(screen), module_(module)
    {
        screen->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == screen_) {
            if (event->type() == QEvent::Show && !watching_) {
                watching_ = true;
                if (auto* sub = qobject_cast<QMdiSubWindow*>(screen_->parentWidget())) {
                    connect(sub, &QMdiSubWindow::windowStateChanged, this,
                            [this](Qt::WindowStates before, Qt::WindowStates now) {
                                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) {
                                    activated();
                                }
                            });
                    if (sub->windowState().testFlag(Qt::WindowActive)) {
                        activated();
                    }
                }
            } else if (event->type() == QEvent::WindowActivate &&
                       !qobject_cast<QMdiSubWindow*>(screen_->parentWidget())) {
                activated();
            }
        }
        return false;
    }

private:
    void activated()
    {
        if (closing_) {
            return;
        }
        if (const auto right = signin::findModuleRight(globals().RightsArray, module_)) {
            globals().EditRight = *right;
            return;
        }
        closing_ = true;
        MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
               MsgIcon::Critical);
        QPointer<QWidget> screen = screen_;
        QTimer::singleShot(0, screen_, [screen] {
            if (screen) {
                signin::closeScreen(screen);
            }
        });
    }

    QWidget* screen_;
    int module_;
    bool watching_ = false;
    bool closing_ = false;
};

} // namespace

void checkRightOnActivation(QWidget* screen, int module)
{
    new RightOnActivation(screen, module);
}

void boldWhenTicked(QAbstractButton* box)
{
    QObject::connect(box, &QAbstractButton::toggled, box, [box](bool on) {
        QFont f = box->font();
        f.setBold(on);
        box->setFont(f);
    });
}

void ClickReactions::on(QCheckBox* box, std::function<void()> reaction)
{
    reactions_.insert(box, reaction);
    QObject::connect(box, &QCheckBox::clicked, box, [reaction] { reaction(); });
}

void ClickReactions::untick(QCheckBox* box) const
{
    if (!box->isChecked()) {
        return;
    }
    box->setChecked(false);
    const auto r = reactions_.constFind(box);
    if (r != reactions_.constEnd()) {
        (*r)();
    }
}

void runReports(QWidget* screen, QProgressBar* progress, const QList<std::function<Outcome(QString*)>>& reports)
{
    if (reports.isEmpty()) {
        return;
    }
    screen->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (progress) {
        progress->setRange(0, 0); // busy while the reports are written
        progress->show();
    }
    for (const auto& report : reports) {
        QString path;
        const Outcome o = act(QString(), [&] { return report(&path); });
        if (o.ok()) {
            globals().ReportFile = path;
            viewer::ShowReport(0);
        }
    }
    if (progress) {
        progress->hide();
    }
    QApplication::restoreOverrideCursor();
    screen->setEnabled(true);
}

} // namespace mb::stock
