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
//   PrintUnderWay print = beginPrint(painter, printer);
//   if (!print) return;                               // told why
//   ... draw, printer.newPage() ...
//   if (!endPrint(print)) return;                     // told why

#include "viewer/RawPrintJob.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace mb::viewer {

// Points `printer` at the named printer (empty: the program's printer, as
// chooseQueue() takes it). A
// printer that refuses jobs is told as the raw printing tells it and
// nothing is printed. A printer that is not there, a print service that
// cannot be reached, and printers installed without a default when none is
// named are told before a PDF file is asked for (the last naming the
// setting of `unset`, as the raw printing does, or how to make a printer
// the default); a computer without any printer is asked for the PDF file
// at once. A PDF file is made private as every file the program makes.
// False when nothing is to be printed: the user has been told (a PDF file
// left unchosen is told as nothing printed).
bool preparePrinter(QPrinter& printer, const QString& printerName, const PrinterSetting& unset = {});

// Checks the printer picked in a print dialog as preparePrinter checks a
// named one; a PDF file picked there needs no queue. False when nothing is
// to be printed: the user has been told why.
bool checkChosenPrinter(QPrinter& printer);

// Points `printer` at the printer a print that names none goes to (the
// program's printer, as chooseQueue() takes it), so that a print dialog
// opens on the printer its print would use; left as it is when there is
// none.
void startOnProgramPrinter(QPrinter& printer);

// A page print under way, from beginPrint to endPrint: the work file its
// pages are drawn into, and for a PDF file the new file beside the user's.
// Dropped without endPrint (a print that throws), it ends its painter and
// removes its files: nothing is handed to a printer and no PDF is kept.
class PrintUnderWay {
public:
    PrintUnderWay();
    PrintUnderWay(PrintUnderWay&& other) noexcept;
    PrintUnderWay& operator=(PrintUnderWay&& other) noexcept;
    ~PrintUnderWay();
    // Whether the painter is open on the printer.
    explicit operator bool() const { return work_ != nullptr; }

    struct Work;

private:
    friend PrintUnderWay beginPrint(QPainter& painter, QPrinter& printer);
    friend bool endPrint(PrintUnderWay& print);
    std::unique_ptr<Work> work_;
};

// Opens the painter on the prepared printer; an empty print (false) after
// telling the user why it cannot be used (for a PDF file, why the file
// cannot be written). Every page print is drawn into a work file of the
// program's work folder and checked whole before it goes anywhere: the
// page printing of the platform writes a printer's job in the system's
// temporary folder without looking at its writes, and would hand the
// printer a job cut short by a full disk. A PDF file is kept as every kept
// file is: renamed into place through a new file beside it, made here
// (FileBeside), so that its folder finds the old PDF or the whole new one,
// and a link at its name is never followed.
[[nodiscard]] PrintUnderWay beginPrint(QPainter& painter, QPrinter& printer);

// Ends the print; false after telling the user that it did not go: a print
// that could not be written whole in the work folder, a PDF that could not
// be kept, a printer gone since it was checked, or a job the print service
// refused (with its cause, as the raw printing tells it). A printer's job
// goes to CUPS only once it is whole, with the options of the printer's
// settings (paper, copies, sides, orientation, those of its dialog).
bool endPrint(PrintUnderWay& print);

// The pages of a page print, each laid out whole on the printer (its lines
// never broken), in printer dots.
class FittedPages {
public:
    virtual ~FittedPages() = default;
    virtual int count() const = 0;
    virtual QSizeF size(int page) = 0;
    // Draws the page with its top-left corner at the painter's origin.
    virtual void draw(QPainter& painter, int page) = 0;
    // The number printed at the foot of the page's sheet; none when empty.
    virtual QString number(int /*page*/) const { return {}; }
    virtual QFont numberFont() const { return {}; }
};

// How every page print puts pages on paper: each page on one sheet and each
// of its lines on one line. The widest line and the longest page decide the
// orientation and how small the text is drawn (fitOnSheet); a page number
// stands at the foot on the right, below the text. The pages go in the
// printer's page order (a print dialog's Reverse: the last page first).
// Opened and ended through beginPrint and endPrint. False when nothing was
// printed: the user has been told why.
bool printFitted(QPrinter& printer, FittedPages& pages);

// Prints a document of no page size of its own on the prepared printer:
// its pages (ended by its page breaks and form feeds) fitted as printFitted
// does, numbered at the foot, the printer's page range kept, and for a PDF
// file the copies of the printer (which a PDF engine does not make). False
// when nothing was printed: the user has been told why.
bool printDocument(const QTextDocument& document, QPrinter& printer);

// The title of the messages of a styled print.
inline const QString PagePrintTitle = QStringLiteral("Printing.... ");

// The folder the PDF file dialog starts in: the folder of the last PDF the
// user saved, else the user's documents folder (else the home folder).
// Never the work folder, which the next start empties.
QString pdfStartFolder();

} // namespace mb::viewer
