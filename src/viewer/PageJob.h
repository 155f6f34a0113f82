#pragma once
// The page job: a page print, drawn whole into a PDF work file, handed to
// a CUPS queue as one job of one PDF document with the options of the
// printer's settings.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace mb::viewer {

// Job options as CUPS takes them: name and value ("copies", "2").
using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// Hands the whole PDF file at `path` to the CUPS queue `name` as one job
// titled `title`, with the job options `options`. A job whose document did
// not all arrive is cancelled rather than printed in part. Throws
// RawPrintError, with CUPS's words, when the job was not taken.
void submitPdfJob(const QString& name, const QString& title, const QString& path, const JobOptions& options);

} // namespace mb::viewer
