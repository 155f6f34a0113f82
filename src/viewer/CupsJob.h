#pragma once
// One job to a CUPS queue, whatever it carries: the one sender of the raw
// jobs and the page jobs.

#include "viewer/PageJob.h"
#include "viewer/RawPrintJob.h"

#include <QIODevice>

namespace mb::viewer {

// Hands `document` to the queue `name` as one job titled `title` of one
// document of `format` (a CUPS_FORMAT_ type), with `options`. The document
// is read to its end; a job whose data did not all arrive is cancelled
// rather than printed in part. Throws RawPrintError when the job was not
// taken.
void sendJob(const QString& name, const QString& title, const char* format, const JobOptions& options,
             QIODevice& document);

// A document that could not be read to be sent.
RawPrintError unreadable(const QIODevice& document);

} // namespace mb::viewer
