#pragma once
// Where a styled print goes: the printer of the given name when it can take
// the job, or, when the machine has no such printer (or none at all, or the
// print service cannot be reached), a PDF file the user names. Every way
// the print can fail is told to the user, and nothing is reported printed
// that did not reach the print service or the file.
//
//   QPrinter printer;
//   if (!preparePrinter(printer, name)) return;       // told why
//   QPainter painter;
//   if (!beginPrint(painter, printer)) return;        // told why
//   ... draw, printer.newPage() ...
//   if (!endPrint(painter, printer)) return;          // told why

#include <QString>

class QPainter;
class QPrinter;
class QTextDocument;

namespace mb::viewer {

// Points `printer` at the named printer (empty: the default printer). A
// printer that refuses jobs is told as the raw printing tells it and
// nothing is printed. A printer that is not there, or a print service that
// cannot be reached, is told before a PDF file is asked for; a computer
// without any printer is asked for the PDF file at once. False when nothing
// is to be printed: the user has been told (a PDF file left unchosen is told
// as nothing printed).
bool preparePrinter(QPrinter& printer, const QString& printerName);

// Checks the printer picked in a print dialog as preparePrinter checks a
// named one; a PDF file picked there needs no queue. False when nothing is
// to be printed: the user has been told why.
bool checkChosenPrinter(QPrinter& printer);

// Opens the painter on the prepared printer; false after telling the user
// why it cannot be used (for a PDF file, why the file cannot be written).
bool beginPrint(QPainter& painter, QPrinter& printer);

// Ends the print; false after telling the user that it did not go.
bool endPrint(QPainter& painter, QPrinter& printer);

// Prints a document of no page size of its own on the prepared printer, its
// pages laid out and numbered as the document's own printing does (2 cm
// margins, the page number at the foot on the right, the printer's page
// range kept), opened and ended through beginPrint and endPrint. False when
// nothing was printed: the user has been told why.
bool printDocument(const QTextDocument& document, QPrinter& printer);

// The title of the messages of a styled print.
inline const QString PagePrintTitle = QStringLiteral("Printing.... ");

// The folder the PDF file dialog starts in: the folder of the last PDF the
// user saved, else the user's documents folder (else the home folder).
// Never the work folder, which the next start empties.
QString pdfStartFolder();

} // namespace mb::viewer
