#pragma once
// The raw print job: the bytes of a report file framed by the ESC/P set-up
// of a dot-matrix printer, handed unchanged to a printer queue as one job.
//
// The byte stream, in order (ESC = 1B, NUL = 00):
//   ESC P                      10 characters per inch, always
//   ESC x NUL                  draft quality, when asked
//   12 1B 57 20 1B 4D          12 characters per inch (viewer only, box "12 cpi")
//   0F                         condensed (viewer only, box "17 cpi")
//   ESC C NUL n                page length of n inches
//   ESC E CR LF CR LF h ESC F  the heading h, emphasized, when it is not blank
//   ESC j H                    a reverse feed of 72/216 inch, tear-in times
//   CR LF                      (PrintFile) or the page-length command, or the
//                              heading block when there is one, once more (viewer)
//   the file's lines           each followed by CR LF unless it holds a form
//                              feed; once (PrintFile) or once per copy (viewer)
//   " " CR LF / "." CR LF      tear-out times (PrintFile / viewer)

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "common/Settings.h"
#include "data/Error.h"
#include "data/Files.h"

namespace mb::viewer {

// Which of the two procedures builds the job: the module's PrintFile (text
// labels and other direct prints) or the viewer's PrintFile.
enum class RawJobKind { PrintFile, Viewer };

struct RawJobOptions {
    RawJobKind kind = RawJobKind::PrintFile;
    QString header;       // printed emphasized before the text; blank = none
    int paperHeight = 12; // page length in inches, sent as one byte
    bool draft = false;
    bool elite = false;     // viewer: 12 characters per inch
    bool condensed = false; // viewer: condensed
    int tearIn = 0;         // reverse feeds before the text
    int tearOut = 0;        // trailing lines after the text
    int copies = 1;         // viewer: times the text is sent
};

// A failure while a raw job is made or sent, with the parts of the error
// window that reports it.
class RawPrintError : public Error {
public:
    RawPrintError(int number, const QString& source, const QString& description)
        : Error(description), number_(number), source_(source), description_(description)
    {
    }
    int number() const { return number_; }
    QString source() const { return source_; }
    QString description() const { return description_; }

private:
    int number_;
    QString source_;
    QString description_;
};

// The whole job for the bytes of a report file. Throws RawPrintError when the
// paper height is outside 0 to 255 (it is sent as one byte). Counts of 0 or
// less send nothing.
QByteArray buildRawPrintJob(const QByteArray& fileBytes, const RawJobOptions& options);

// The document name of a job: the file-name part of the path (after the last
// slash or backslash), the whole text when there is none.
QString ParseFileName(const QString& path);

// Whether something (a file or a folder) exists at the path.
bool FileExists(const QString& path);

// How a queue stands before a job is sent to it.
struct QueueState {
    enum class Kind {
        Ready,        // it takes jobs (a stopped queue too: it keeps them)
        Missing,      // no such queue, or no default queue when none was named
        NotAccepting, // it refuses new jobs
        Unreachable,  // the print service cannot be reached
    };
    Kind kind = Kind::Missing;
    QString name;   // the queue; the default queue's name when none was named
    QString reason; // the print system's own words, for the refusals
};

// The printers that take raw jobs. The program uses the CUPS queues; tests
// may install their own.
class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // Queue names, in the order the print system lists them.
    virtual QStringList names() = 0;
    // The default queue; empty when there is none.
    virtual QString defaultName() = 0;
    virtual bool exists(const QString& name) = 0;
    // Sends the bytes unchanged to the queue as one raw job of one document.
    // Throws RawPrintError when the job cannot be handed over.
    virtual void submitRaw(const QString& name, const QString& documentName, const QByteArray& bytes) = 0;
    // The state of the named queue (empty: the default queue). By default
    // from the list of queues; the print system tells more.
    virtual QueueState state(const QString& name);
};

// The queues in use: CUPS unless a test installed others.
PrintQueues& printQueues();
// Installs `q` (not owned); nullptr goes back to CUPS.
void setPrintQueues(PrintQueues* q);

// What stopped a raw print, and the message box that tells the user.
struct RawPrintProblem {
    enum class Kind { MissingFile, UnknownPrinter, NoPrinter, ServiceDown, JobError };
    Kind kind;
    QString text;
    QString title;
};

// The title of every raw print message.
inline const QString PrinterErrorTitle = QStringLiteral("Printer Error Information");

// What a print asks of a queue when it names none and the program has no
// printer (none chosen in a Windows-mode print, no default queue): the
// setting that names its printer (none: the viewer's list) and what it
// prints ("labels", "challans").
struct PrinterSetting {
    const ProgramSetting* setting = nullptr;
    QString printed;
    QString printer; // "label", "challan"
};

// The queue a job goes to and whether it can take one: the named queue, or,
// when the name is empty, the program's printer (globals().CurrentPrinter,
// the printer last chosen in a report's Windows-mode print), else the
// default queue. A problem (nothing is to be sent) for a queue that is not
// there, no name and no such printer (naming the setting to fill, or else
// the printers installed and how to make one the default), a print service
// that cannot be reached, and a queue that refuses jobs (told in the error
// window of `context`).
struct QueueChoice {
    QString name;
    std::optional<RawPrintProblem> problem;
};
QueueChoice chooseQueue(const QString& printerName, const PrinterSetting& unset = {},
                        const QString& context = QStringLiteral("Procedure Name : PrintFile"));

// The message of a print service that cannot be reached.
QString serviceDownText(const QString& reason);

// What a job that the queue `queue` did not take (raw or page, failing
// with `error`) comes to. The queue is looked at again, because the print
// service answers a job sent where it no longer listens with no more than
// a system error: a print service stopped or a queue deleted since the
// check before the print is told as that check tells it (ServiceDown,
// UnknownPrinter); any other refusal is a JobError with the service's own
// words, in the error window of `context` (none: the words alone).
RawPrintProblem jobNotTaken(const QString& queue, const RawPrintError& error, const QString& context);

// The words that nothing was printed are written only by these: as a
// sentence of their own ("Nothing was printed.", with what to do when
// `remedy` says it: "Nothing was printed; the print may be tried again.");
QString nothingPrintedSentence(const QString& remedy = {});
// after `told` (what failed; its closing full stops dropped): "The PDF file
// ... cannot be written: ...; nothing was printed.", "... Nothing was
// printed; free room on that disk and print again.";
QString nothingPrintedText(QString told, const QString& remedy = {});
// after `why`, a reason that leaves nothing to print: "The pages and copies
// chosen hold no page to print: nothing was printed.".
QString nothingToPrintText(const QString& why);

// Whether a system error number (errno) is a full disk (ENOSPC, EDQUOT).
using data::isFullDisk;

// How a print whose work file, work folder or PDF file could not be made
// or written is told: what failed (naming the folder) and that nothing was
// printed; to free room on that disk and print again only when the disk is
// full (`diskFull`, or the failure's system error is one, isFullDisk). Any
// other cause (a read-only disk, a folder not of this user, a name too
// long) is told as it is: freeing room would not mend it.
QString workFileFailureText(const QString& told, bool diskFull);
QString workFileFailureText(const Error& failure);

// Why a write to `file` (a work file a library wrote by its name and whose
// writes it does not tell, such as a page print's engine) failed, as the
// disk answers it now: the error number (errno) of a small write of the
// program's own at the file's end, flushed to the disk, the file then put
// back as it was; 0 when that write goes through. Run before the file is
// removed, so that it meets what the library's write met.
int causeOfFailedWrite(const QString& file);
// The tests put a probe in place of the disk's answer (data/Files.h).
using data::setWriteProbeForTests;

// A raw print that its queue did not take: a print service that cannot be
// reached and a printer that is not there say, after what stopped them,
// that nothing was printed (once; a refusal's error window is left as the
// service's words).
RawPrintProblem notPrinted(RawPrintProblem problem);

// Writes the bytes of a raw print into the work file at `path` (made or
// replaced). A file that cannot be written whole is removed at once, and
// Error is thrown with workFileFailureText's message: nothing has been
// printed.
void writePrintFile(const QString& path, const QByteArray& bytes);
// The same into a new work file of the print folder named after `prefix`;
// returns its path.
QString writeNewPrintFile(const QString& prefix, const QByteArray& bytes);

// Sends bytes unchanged as one raw job named after the file at `path` on
// the queue chooseQueue() gives. Nothing is sent when a problem is returned.
std::optional<RawPrintProblem> sendRawBytes(const QString& path, const QString& printerName,
                                            const QByteArray& bytes, const PrinterSetting& unset = {});

// Prints a file raw: checks that it exists and that the printer is known (an
// empty name means the program's printer, as chooseQueue() takes it), builds
// the job and hands it over,
// named after the file. Nothing is sent when a problem is returned.
std::optional<RawPrintProblem> printRawFile(const QString& path, const QString& printerName,
                                            const RawJobOptions& options, const PrinterSetting& unset = {});

// The message of the error window: the context, then the error's number,
// source and description on lines of their own.
QString errorWindowText(const QString& context, int number, const QString& source, const QString& description);

} // namespace mb::viewer
