/*
 * Opens the PDF work file for reading and passes the open file, marked with CUPS's PDF format, to
 * sendJob.
 */
#include "viewer/PageJob.h"

#include "viewer/CupsJob.h"

#include <QFile>

#include <cups/cups.h>

namespace mb::viewer {

void submitPdfJob(const QString& name, const QString& title, const QString& path, const JobOptions& options)
{
    QFile document(path);
    if (!document.open(QIODevice::ReadOnly)) {
        throw unreadable(document);
    }
    sendJob(name, title, CUPS_FORMAT_PDF, options, document);
}

} // namespace mb::viewer
