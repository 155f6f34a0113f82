/*
 * Implements the helpers shared by the report screens. boldWhenTicked ties a caption's bold font
 * to its box's toggled state. ClickReactions stores each box's click reaction, so code that
 * unticks a box can run that reaction too. runReports runs a list of report writers in order and
 * opens the viewer on each file written.
 */
#include "reports/stock/screens/ReportScreens.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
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

} // namespace

void boldWhenTicked(QAbstractButton* box)
{
    // The box is the connection's context, so the connection ends with the box; toggled also fires
    // on changes made from code, not only on clicks.
    QObject::connect(box, &QAbstractButton::toggled, box, [box](bool on) {
        QFont f = box->font();
        f.setBold(on);
        box->setFont(f);
    });
}

void ClickReactions::on(QCheckBox* box, std::function<void()> reaction)
{
    // A second on() for the same box replaces the stored reaction that untick runs, while each
    // call adds its own click connection.
    reactions_.insert(box, reaction);
    QObject::connect(box, &QCheckBox::clicked, box, [reaction] { reaction(); });
}

void ClickReactions::untick(QCheckBox* box) const
{
    // A box that is already clear is left alone and its reaction does not run; setChecked emits no
    // clicked, so the reaction is called explicitly below.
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
    ScreenBusy busy(screen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (progress) {
        // A range of 0 to 0 shows the bar as a busy indicator with no percentage.
        progress->setRange(0, 0); // busy while the reports are written
        progress->show();
    }
    for (const auto& report : reports) {
        QString path;
        // The report writes its file path into path; only when the outcome is ok does that path go
        // into ReportFile, from which the viewer opened next reads.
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
    busy.end();
}

} // namespace mb::stock
