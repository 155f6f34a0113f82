/*
 * Builds raw printer jobs from report files, picks the queue they go to, sends them and words the
 * ways they fail. printRawFile checks the file, then the queue through chooseQueue, then builds
 * the job and submits it through printQueues(); sendRawBytes does the same for bytes already made.
 * A problem found before submitting goes out through notPrinted, and a refused submit first passes
 * through jobNotTaken, which asks about the queue again. The work-file writers remove a file that
 * could not be written whole before they report the failure.
 */
#include "viewer/RawPrintJob.h"

#include "common/Globals.h"
#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "viewer/ReportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mb::viewer {

namespace {

// The error window of the raw print names its procedure.
const QString PrintFileContext = QStringLiteral("Procedure Name : PrintFile");

// Run-time error number of an argument out of range (a page length that does
// not fit in one byte).
constexpr int InvalidArgumentError = 5;
// IPP's client-error-not-accepting-jobs, the number the print system gives a
// job sent to a queue that refuses jobs.
constexpr int NotAcceptingJobsError = 0x0506;

// Blanks only, as the heading test of the job wants; tabs and other white
// space count as text.
QString trimBlanks(const QString& s)
{
    // Trims only spaces at both ends: "  A  " gives "A", while " \t " keeps the tab, so such a
    // heading counts as not blank and its block is sent.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) {
        ++b;
    }
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) {
        --e;
    }
    return s.mid(b, e - b);
}

// Printers installed, none the default, and the print names none.
QString noDefaultPrinterText(const QStringList& installed)
{
    // Reached only with a non-empty list, so first() has a name for the example.
    return QStringLiteral("No printer is chosen and none of the printers installed on this computer (%1) is the "
                          "default printer. Make one the default printer with lpoptions -d NAME (for example "
                          "lpoptions -d %2), or print a report in Windows mode on the printer chosen in its list: "
                          "the program then prints on that printer.")
        .arg(installed.join(QStringLiteral(", ")), installed.first());
}

void repeat(QByteArray& out, const QByteArray& piece, int times)
{
    for (int i = 0; i < times; ++i) {
        out.append(piece);
    }
}

} // namespace

QByteArray buildRawPrintJob(const QByteArray& fileBytes, const RawJobOptions& o)
{
    // Checked before any byte is built; 0 is let through, and a height above 255 would not fit in
    // the single byte that carries it.
    if (o.paperHeight < 0 || o.paperHeight > 255) {
        throw RawPrintError(InvalidArgumentError, QStringLiteral("millbook"),
                            QStringLiteral("The paper height %1 is not a page length from 0 to 255 inches.")
                                .arg(o.paperHeight));
    }
    const bool viewer = o.kind == RawJobKind::Viewer;
    QByteArray out;
    out.append(PrtPica); // ESC P: every job starts at 10 characters per inch
    if (o.draft) {
        out.append(QByteArrayLiteral("\x1bx\x00"));
    }
    // Elite, condensed and copies shape only viewer jobs; a PrintFile job ignores them.
    if (viewer && o.elite) {
        out.append(PrtElite);
    }
    if (viewer && o.condensed) {
        out.append(PrtCondensedOn);
    }
    // The literal is split after \x1b so that C is not read as a further hex digit; the height is
    // appended as one char, so 12 becomes a single final byte of 12.
    QByteArray last = QByteArrayLiteral("\x1b" "C") + '\0' + static_cast<char>(o.paperHeight);
    out.append(last);
    if (!trimBlanks(o.header).isEmpty()) {
        // Reassigning last makes the viewer's repeat below send this heading block again instead
        // of the page-length command.
        last = QByteArrayLiteral("\x1b" "E\r\n\r\n") + reportBytes(o.header) + QByteArrayLiteral("\x1b" "F");
        out.append(last);
    }
    repeat(out, QByteArrayLiteral("\x1bjH"), o.tearIn); // 72/216 inch back, to tear at the perforation
    // The viewer repeats the last set-up command where the module feeds one
    // line.
    out.append(viewer ? last : QByteArrayLiteral("\r\n"));

    QByteArray text;
    // A line that holds a form feed gets no CR LF, so the page break is not followed by an extra
    // line end.
    for (const QByteArray& line : reportLines(fileBytes)) {
        text.append(line);
        if (!line.contains(FormFeed)) {
            text.append("\r\n");
        }
    }
    // The text is built once and repeated whole, so viewer copies come out one complete text after
    // another; PrintFile sends the text once whatever copies says.
    repeat(out, text, viewer ? o.copies : 1);
    repeat(out, viewer ? QByteArrayLiteral(".\r\n") : QByteArrayLiteral(" \r\n"), o.tearOut);
    return out;
}

QString ParseFileName(const QString& path)
{
    // Whichever separator comes last wins: C:\a/b.txt gives b.txt. With no separator the result is
    // the path itself, and a path ending in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? path : path.mid(cut + 1);
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString errorWindowText(const QString& context, int number, const QString& source, const QString& description)
{
    return context + QStringLiteral("\r\nError number: ") + QString::number(number) +
           QStringLiteral("\r\nError context: ") + source + QStringLiteral("\r\nDescription:  ") + description;
}

QueueState PrintQueues::state(const QString& name)
{
    QueueState s;
    // An empty name means the default queue; when there is none the name stays empty and the state
    // is Missing.
    s.name = name.isEmpty() ? defaultName() : name;
    s.kind = !s.name.isEmpty() && exists(s.name) ? QueueState::Kind::Ready : QueueState::Kind::Missing;
    return s;
}

QString serviceDownText(const QString& reason)
{
    return QStringLiteral("The print service (CUPS) is not running or cannot be reached.") +
           (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason);
}

RawPrintProblem jobNotTaken(const QString& queue, const RawPrintError& error, const QString& context)
{
    using Kind = RawPrintProblem::Kind;
    // The queue is checked again with no setting and no context. Only a stopped service or a
    // vanished queue replaces the refusal; a queue that now refuses jobs falls through to the
    // job's own error.
    const QueueChoice now = chooseQueue(queue, {}, QString());
    if (now.problem && (now.problem->kind == Kind::ServiceDown || now.problem->kind == Kind::UnknownPrinter)) {
        return *now.problem;
    }
    return RawPrintProblem{
        Kind::JobError,
        context.isEmpty() ? error.description()
                          : errorWindowText(context, error.number(), error.source(), error.description()),
        PrinterErrorTitle};
}

namespace {

// The words, written here only, that a print came to nothing.
const QString NothingWasPrinted = QStringLiteral("nothing was printed");
// What to do when the disk of a work file is full.
const QString FreeRoomRemedy = QStringLiteral("free room on that disk and print again");

} // namespace

QString nothingPrintedSentence(const QString& remedy)
{
    QString s = NothingWasPrinted;
    s[0] = s[0].toUpper();
    return remedy.isEmpty() ? s + QLatin1Char('.') : s + QStringLiteral("; ") + remedy + QLatin1Char('.');
}

QString nothingPrintedText(QString told, const QString& remedy)
{
    // Closing full stops are dropped so that none is doubled: "Disk full." becomes "Disk full;
    // nothing was printed.", or, with the disk remedy, "Disk full. Nothing was printed; free room
    // on that disk and print again."
    while (told.endsWith(QLatin1Char('.'))) {
        told.chop(1);
    }
    return remedy.isEmpty() ? told + QStringLiteral("; ") + NothingWasPrinted + QLatin1Char('.')
                            : told + QStringLiteral(". ") + nothingPrintedSentence(remedy);
}

QString nothingToPrintText(const QString& why)
{
    return why + QStringLiteral(": ") + NothingWasPrinted + QLatin1Char('.');
}

QString workFileFailureText(const QString& told, bool diskFull)
{
    return nothingPrintedText(told, diskFull ? FreeRoomRemedy : QString());
}

QString workFileFailureText(const Error& failure)
{
    // The failure's system error decides whether the free-room remedy is offered.
    return workFileFailureText(failure.message(), isFullDisk(failure.systemError()));
}

int causeOfFailedWrite(const QString& file)
{
    if (data::writeProbeForTests()) {
        return data::writeProbeForTests()(file);
    }
    // One block more at the file's end, through a descriptor of its own and
    // flushed to the disk: it meets what the engine's last write met (no
    // room, the quota, the file-size limit, a disk gone read-only).
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW refuses a symbolic link; a failed open returns its errno, such as ENOENT when the
    // file is already gone.
    if (fd < 0) {
        return errno;
    }
    struct stat before {};
    ::fstat(fd, &before);
    // The block is placed at the size fstat found, which is the file's end.
    int cause = data::writeBlockAt(fd, before.st_size);
    // The file as it was found: its caller still tells and removes it.
    if (::ftruncate(fd, before.st_size) != 0 && cause == 0) {
        // A truncate failure is reported only when the write itself went through, so the write's
        // cause takes precedence.
        cause = errno;
    }
    ::close(fd);
    return cause;
}

RawPrintProblem notPrinted(RawPrintProblem problem)
{
    using Kind = RawPrintProblem::Kind;
    // Only these two kinds get the sentence. Text of several lines gets it on a line of its own,
    // and other text gets it after a space: "The Printer Name (lp) wasn't recognized. Nothing was
    // printed."
    if (problem.kind == Kind::ServiceDown || problem.kind == Kind::UnknownPrinter) {
        problem.text += (problem.text.contains(QLatin1Char('\n')) ? QStringLiteral("\r\n") : QStringLiteral(" ")) +
                        nothingPrintedSentence();
    }
    return problem;
}

void writePrintFile(const QString& path, const QByteArray& bytes)
{
    try {
        writeReportBytes(path, bytes);
    } catch (const Error& e) {
        // Removed before the throw, so no partly written file remains at path.
        QFile::remove(path);
        throw Error(workFileFailureText(e));
    }
}

QString writeNewPrintFile(const QString& prefix, const QByteArray& bytes)
{
    QString path;
    try {
        // No file exists yet when naming fails, so there is nothing to remove here.
        path = newWorkFile(prefix, QStringLiteral(".txt"), WorkArea::Print);
    } catch (const Error& e) {
        throw Error(workFileFailureText(e));
    }
    writePrintFile(path, bytes);
    return path;
}

QueueChoice chooseQueue(const QString& printerName, const PrinterSetting& unset, const QString& context)
{
    using Kind = RawPrintProblem::Kind;
    // A print that names no printer goes to the program's printer: the one
    // last chosen in a report's Windows-mode print, else the default queue.
    const QString name = printerName.isEmpty() ? globals().CurrentPrinter : printerName;
    const QueueState s = printQueues().state(name);
    QueueChoice c{s.name, std::nullopt};
    switch (s.kind) {
    case QueueState::Kind::Ready:
        break;
    case QueueState::Kind::Unreachable:
        c.problem = RawPrintProblem{Kind::ServiceDown, serviceDownText(s.reason), PrinterErrorTitle};
        break;
    case QueueState::Kind::NotAccepting:
        c.problem = RawPrintProblem{
            Kind::JobError,
            context.isEmpty() ? s.reason : errorWindowText(context, NotAcceptingJobsError, QStringLiteral("CUPS"), s.reason),
            PrinterErrorTitle};
        break;
    case QueueState::Kind::Missing:
        // A name that was given or resolved means an unknown printer. With no name at all, the
        // message falls back in this order: the caller's setting to fill, then the installed
        // printers and how to make one the default, then plain advice when none are installed.
        if (!name.isEmpty() || !s.name.isEmpty()) {
            c.problem = RawPrintProblem{Kind::UnknownPrinter,
                                        QStringLiteral("The Printer Name (") + s.name +
                                            QStringLiteral(") wasn't recognized."),
                                        PrinterErrorTitle};
        } else if (unset.setting != nullptr) {
            c.problem = RawPrintProblem{
                Kind::NoPrinter,
                QStringLiteral("No printer is set for the %1 and this computer has no default printer. Name the %2 "
                               "printer in the setting %3 (section Program of %4), or make it the default printer.")
                    .arg(unset.printed, unset.printer, QString::fromLatin1(unset.setting->key),
                         QDir(settingsFolder()).filePath(QStringLiteral("millbook.ini"))),
                PrinterErrorTitle};
        } else if (const QStringList installed = printQueues().names(); !installed.isEmpty()) {
            c.problem = RawPrintProblem{Kind::NoPrinter, noDefaultPrinterText(installed), PrinterErrorTitle};
        } else {
            c.problem = RawPrintProblem{Kind::NoPrinter,
                                        QStringLiteral("No printer is chosen and this computer has no default "
                                                       "printer: choose a printer in the list, or make one the "
                                                       "default printer."),
                                        PrinterErrorTitle};
        }
        break;
    }
    return c;
}

std::optional<RawPrintProblem> sendRawBytes(const QString& path, const QString& printerName, const QByteArray& bytes,
                                            const PrinterSetting& unset)
{
    const QueueChoice queue = chooseQueue(printerName, unset, QString());
    if (queue.problem) {
        return notPrinted(*queue.problem);
    }
    try {
        printQueues().submitRaw(queue.name, ParseFileName(path), bytes);
    } catch (const RawPrintError& e) {
        return notPrinted(jobNotTaken(queue.name, e, QString()));
    }
    return std::nullopt;
}

std::optional<RawPrintProblem> printRawFile(const QString& path, const QString& printerName,
                                            const RawJobOptions& options, const PrinterSetting& unset)
{
    using Kind = RawPrintProblem::Kind;
    // The file is checked before the queue, so a missing file is reported even when no printer is
    // known.
    if (!FileExists(path)) {
        return RawPrintProblem{Kind::MissingFile, QStringLiteral("File ") + path + QStringLiteral(" does not exists"),
                               PrinterErrorTitle};
    }
    const QueueChoice queue = chooseQueue(printerName, unset, PrintFileContext);
    if (queue.problem) {
        return notPrinted(*queue.problem);
    }
    QByteArray job;
    try {
        // Both the file read and the height check fail here, before anything reaches the queue.
        job = buildRawPrintJob(readReportBytes(path), options);
    } catch (const RawPrintError& e) {
        // The RawPrintError handler comes before the one for Error, from which RawPrintError
        // derives; in the other order the height error would lose its number and source. Build
        // failures are returned without notPrinted's closing sentence.
        return RawPrintProblem{Kind::JobError, errorWindowText(PrintFileContext, e.number(), e.source(), e.description()),
                               PrinterErrorTitle};
    } catch (const Error& e) {
        // 75: the runtime's "Path/File access error".
        return RawPrintProblem{Kind::JobError,
                               errorWindowText(PrintFileContext, 75, QStringLiteral("millbook"), e.message()),
                               PrinterErrorTitle};
    }
    try {
        printQueues().submitRaw(queue.name, ParseFileName(path), job);
    } catch (const RawPrintError& e) {
        // The refusal is told in PrintFile's error window after the queue is looked at again.
        return notPrinted(jobNotTaken(queue.name, e, PrintFileContext));
    }
    return std::nullopt;
}

} // namespace mb::viewer
