#include "viewer/screens/ShowReport.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"
#include "viewer/ReportHtml.h"
#include "viewer/ReportText.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmReport.h"

#include <QDir>
#include <QTemporaryFile>

namespace mb::viewer {

bool ExportReportHtml(const QString& htmlPath, const QString& reportPath, int quiet)
{
    try {
        ExportReportHtml(htmlPath, reportPath);
    } catch (const Error& e) {
        MsgBox(e.message(), QStringLiteral("Report View "), MsgIcon::Critical);
        return false;
    }
    if (quiet != 1) {
        MsgBox(QStringLiteral(" Export Complete "));
    }
    return true;
}

void ShowReport(int mode)
{
    if (mode != 1) {
        FrmReport::showNew();
        return;
    }
    const QString folder = globals().TempDir.isEmpty() ? QDir::tempPath() : globals().TempDir;
    QTemporaryFile page(QDir(folder).filePath(QStringLiteral("htmlexp1-XXXXXX.htm")));
    page.setAutoRemove(false);
    if (!page.open()) {
        MsgBox(QStringLiteral("The web page of the report cannot be written in %1.").arg(folder),
               QStringLiteral("Report View "), MsgIcon::Critical);
        return;
    }
    const QString path = page.fileName();
    page.close();
    if (!ExportReportHtml(path, globals().ReportFile, 1)) {
        return;
    }
    globals().BrowserUrl = path;
    FrmBrowser::showNew();
}

} // namespace mb::viewer
