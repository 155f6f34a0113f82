// The report viewer's display against the size of a report, beside the
// plain display (styles off, "Vsual" unticked) of the same text:
//
//   viewer_bench [--lines N] [--megabytes M] [--styled-only | --large-only]
//
// 1. A page of N lines (100,000 by default) that each hold the bold, the
//    condensed, the underline and the double-width pairs: the time to show
//    it styled and plain.
// 2. A report of M megabytes (200 by default) without form feeds, so one
//    page: the time to open the viewer on it, to press each page button,
//    and the memory the process holds beyond what it held before, as a
//    multiple of the file's size.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Report files are made in the user's work folder and removed afterwards.

#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "viewer/screens/FrmReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <functional>

using namespace mb;

namespace {

// Resident and peak resident memory of this process, in bytes (Linux).
qint64 statusBytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

// Starts a new peak of the resident memory from the present size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write("5");
    }
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double mb(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

QByteArray styledLine(int n)
{
    return PrtBoldOn + "BILL " + QByteArray::number(n).rightJustified(6, '0') + PrtBoldOff + "  " + PrtCondensedOn +
           "SMALL PRINT" + PrtCondensedOff + "  " + PrtUnderlineOn + "UNDER" + PrtUnderlineOff + "  " + PrtDoubleOn +
           "BIG" + PrtDoubleOff + "  plain text to the end of the line\r\n";
}

void styledPage(int lines)
{
    QByteArray page;
    for (int i = 1; i <= lines; ++i) {
        page += styledLine(i);
    }
    page += "\f";
    const QString path = writeNewReportFile(page);
    viewer::FrmReport v(path);
    v.show();
    QApplication::processEvents();
    // Shown: what the page display holds at first; whole: the rest put in,
    // as when the user goes to its end.
    double shown[2];
    double whole[2];
    for (const bool styled : {false, true}) {
        v.Check1->setChecked(styled);
        shown[styled] = millisecondsOf([&] { v.CmdFst->click(); });
    }
    for (const bool styled : {false, true}) {
        v.Check1->setChecked(styled);
        v.CmdFst->click();
        QApplication::processEvents();
        whole[styled] = millisecondsOf([&] { v.completeDisplay(); });
    }
    std::printf("Page of %d lines with control strings (%.1f MB, %d pairs): shown styled in %.0f ms, plain in "
                "%.0f ms; the whole page in the display styled in %.0f ms more, plain in %.0f ms more\n",
                lines, mb(page.size()), lines * 4, shown[1], shown[0], whole[1], whole[0]);
    QFile::remove(path);
}

void largeReport(int megabytes)
{
    const QString path = newWorkFile(QStringLiteral("bench"), QStringLiteral(".txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return;
        }
        const qint64 target = qint64(megabytes) * 1024 * 1024;
        qint64 written = 0;
        int n = 0;
        while (written < target) {
            QByteArray chunk;
            for (int i = 0; i < 10000; ++i) {
                chunk += "LINE " + QByteArray::number(++n).rightJustified(8, '0') +
                         "  ABC TEXTILES  SURAT  LOT 1234  GRADE A  24.500  25.100  0.600  12\r\n";
            }
            written += f.write(chunk);
        }
    }
    const qint64 size = QFile(path).size();
    QApplication::processEvents();
    const qint64 before = statusBytes("VmRSS:");
    resetPeak();

    for (const bool styled : {true, false}) {
        std::unique_ptr<viewer::FrmReport> v;
        const double open = millisecondsOf([&] {
            v = std::make_unique<viewer::FrmReport>(path);
            v->Check1->setChecked(styled);
            v->show();
        });
        const double next = millisecondsOf([&] { v->CmdNxt->click(); });
        const double back = millisecondsOf([&] { v->CmdBck->click(); });
        const double last = millisecondsOf([&] { v->CmdLast->click(); });
        const double first = millisecondsOf([&] { v->CmdFst->click(); });
        const qint64 peak = statusBytes("VmHWM:");
        std::printf("%s display, report of %.0f MB without form feeds (%s): opened in %.0f ms; "
                    "Next %.0f ms, Back %.0f ms, Last %.0f ms, First %.0f ms; "
                    "peak memory %.0f MB above the %.0f MB before (%.1f x the file)\n",
                    styled ? "Styled" : "Plain", mb(size), qPrintable(v->LbPageNo->text()), open, next, back, last,
                    first, mb(peak - before), mb(before), double(peak - before) / double(size));
        v.reset();
        QApplication::processEvents();
        resetPeak();
    }
    QFile::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int lines = 100000;
    int megabytes = 200;
    bool styled = true;
    bool large = true;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lines") && i + 1 < args.size()) {
            lines = args[++i].toInt();
        } else if (args[i] == QLatin1String("--megabytes") && i + 1 < args.size()) {
            megabytes = args[++i].toInt();
        } else if (args[i] == QLatin1String("--styled-only")) {
            large = false;
        } else if (args[i] == QLatin1String("--large-only")) {
            styled = false;
        } else {
            std::fprintf(stderr, "usage: viewer_bench [--lines N] [--megabytes M] [--styled-only | --large-only]\n");
            return 2;
        }
    }
    try {
        // The large report first, so that its memory figure starts from a
        // process that has shown nothing yet.
        if (large) {
            largeReport(megabytes);
        }
        if (styled) {
            styledPage(lines);
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
