#include "viewer/screens/ShowReport.h"

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmReport.h"

#include <QFile>
#include <QGuiApplication>

namespace mb::viewer {

namespace {

const QString Title = QStringLiteral("Report View ");

} // namespace

bool exportReportPage(const QString& htmlPath, const QString& reportPath,
                     const std::optional<HtmlColours>& previewColours, int quiet)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = act(Title, [&] {
        // The pointer back to normal before any message.
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        writeReportPage(htmlPath, reportPath, previewColours);
    });
    if (written && quiet != 1) {
        MsgBox(QStringLiteral(" Export Complete "));
    }
    return written;
}

bool ExportReportHtml(const QString& htmlPath, const QString& reportPath, int quiet)
{
    return exportReportPage(htmlPath, reportPath, std::nullopt, quiet);
}

bool showReportPage(const QString& reportPath, const std::optional<HtmlColours>& previewColours,
                    BrowserScreen screen)
{
    // Each page a file of its own, so that an open browser screen keeps the
    // page it loaded; the report folder is emptied when the program is left.
    const auto page = act(Title, [] { return newWorkFile(QStringLiteral("htmlexp"), QStringLiteral(".html")); });
    if (!page) {
        return false;
    }
    if (!exportReportPage(*page, reportPath, previewColours, 1)) {
        // No page to show: none is left in the work folder either.
        QFile::remove(*page);
        return false;
    }
    if (screen == BrowserScreen::New) {
        FrmBrowser::showNew(*page);
    } else {
        FrmBrowser::showShared(*page);
    }
    return true;
}

void ShowReport(int mode)
{
    const QString report = globals().ReportFile;
    if (mode == 1) {
        showReportPage(report, std::nullopt, BrowserScreen::New);
    } else {
        FrmReport::showNew(report);
    }
}

} // namespace mb::viewer
