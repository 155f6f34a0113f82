// Report and work files: their code page (cp1252, the Windows ANSI code
// page the printers and spreadsheet programs read), the access of the
// files written through writeReportBytes whatever the umask, and work files
// written whatever the home disk holds.

#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/WholeFile.h"
#include "support/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace mb;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// The umask of a test, put back afterwards.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(ReportFileCodePage, KeepsWhatCp1252HoldsAndWritesTheRestAsQuestionMarks)
{
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("ABC 12.50\r\n"), QByteArray("ABC 12.50\r\n")},
        {"Latin-1 letters", QStringLiteral("CAF\u00c9 \u00a9 \u00ff"), QByteArray("CAF\xc9 \xa9 \xff")},
        {"curly apostrophe and euro", QStringLiteral("D\u2019SOUZA \u20ac"), QByteArray("D\x92SOUZA \x80")},
        {"quotes, dashes, bullet, trade mark",
         QStringLiteral("\u201cA\u201d \u2018B\u2019 \u2013 \u2014 \u2022 \u2122 \u2026"),
         QByteArray("\x93" "A\x94 \x91" "B\x92 \x96 \x97 \x95 \x99 \x85")},
        {"letters of the high half", QStringLiteral("\u0160\u0161\u017d\u017e\u0152\u0153\u0178\u0192"),
         QByteArray("\x8a\x9a\x8e\x9e\x8c\x9c\x9f\x83")},
        {"other scripts and the rupee sign", QStringLiteral("\u0930\u093e\u092e \u0ab0\u0abe\u0aae \u20b9"),
         QByteArray("??? ??? ?")},
        {"a C1 control the code page gives a letter to", QStringLiteral("\u0080\u0092"), QByteArray("??")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportBytes(c.text), c.bytes);
        for (qsizetype i = 0; i < c.text.size(); ++i) {
            EXPECT_EQ(reportByte(c.text.at(i)), c.bytes.at(i));
        }
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(reportText(c.bytes), c.text) << "read back as written";
        }
    }
}

// Every byte reads as one character and is written back as that byte, the
// five the code page leaves unassigned included: the viewer's page display
// and an imported file of any bytes lose nothing.
TEST(ReportFileCodePage, EveryByteSurvivesAReadingAndAWriting)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = reportText(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20ac));
    EXPECT_EQ(text.at(0x92), QChar(0x2019));
    EXPECT_EQ(text.at(0x81), QChar(0x81));
    EXPECT_EQ(text.at(0xe9), QChar(0xe9));
    EXPECT_EQ(reportBytes(text), all);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    writeReportBytes(path, reportBytes(QStringLiteral("D\u2019SOUZA \u20ac\f\r\n")));
    EXPECT_EQ(readReportText(path), QStringLiteral("D\u2019SOUZA \u20ac\f\r\n"));

    PageWriter w(0);
    w.line(QStringLiteral("D\u2019SOUZA \u20ac 100.00"));
    w.finish();
    EXPECT_EQ(w.bytes(), QByteArray("D\x92SOUZA \x80 100.00\f\r\n"));
}

// At the usual umask (022) a file made through writeReportBytes (a cheque
// layout, the viewer's fixed-name work files, the seed's layout templates)
// is private to the user, or open to the group of a folder the office
// shares with its group, as the databases are.
TEST(ReportFileAccess, FilesWrittenAreNotReadableByOthersWhateverTheUmask)
{
    const Umask mask(022);
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
    const QString privateFile = dir.filePath(QStringLiteral("Currnt.prn"));
    writeReportBytes(privateFile, QByteArray("page\f\r\n"));
    EXPECT_EQ(modeOf(privateFile), 0600u);
    writeReportBytes(privateFile, QByteArray("again\f\r\n"));
    EXPECT_EQ(modeOf(privateFile), 0600u) << "replaced, still private";

    const QString shared = dir.filePath(QStringLiteral("001"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
    const QString layout = QDir(shared).filePath(QStringLiteral("1.tx1"));
    writeReportBytes(layout, QByteArray("layout\r\n"));
    EXPECT_EQ(modeOf(layout), 0660u);

    // A file of ours left open to others (by an older build, or copied from
    // a template with its mode) is closed when it is written again.
    const QString old = dir.filePath(QStringLiteral("RANGE.prn"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0644), 0);
    writeReportBytes(old, QByteArray("range\f\r\n"));
    EXPECT_EQ(modeOf(old), 0600u);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("range\f\r\n"));

    EXPECT_THROW(writeReportBytes(dir.filePath(QStringLiteral("missing/x.txt")), QByteArray("x")), Error);
}

// A work file (in a work area of the run: the report files, a viewer's
// page file, a label's print file) is private to the run and emptied by
// the next start: it is written in place, without a new file beside it or
// a note of it, so that it is written also when no note can be kept (a
// full home disk, the notes folder's name taken). What goes wrong is told
// by the folder, whose disk may be full, never by the file's own name.
TEST(WorkFiles, AreWrittenWithoutANoteAndNoMessageNamesThem)
{
    QTemporaryDir run;
    struct Restore {
        QString reports = globals().TempDir;
        QString print = globals().TempFolder;
        ~Restore()
        {
            globals().TempDir = reports;
            globals().TempFolder = print;
        }
    } restore;
    globals().TempDir = QDir(run.path()).filePath(QStringLiteral("TempDir"));
    globals().TempFolder = QDir(run.path()).filePath(QStringLiteral("Temp1"));
    makeSettingsFolder();
    {
        QFile notes(QDir(settingsFolder()).filePath(QStringLiteral("unfinished")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    }
    int besides = 0;
    onFileBesideMadeForTests([&besides](const QString&) { ++besides; });

    const QString label = newWorkFile(QStringLiteral("abc"), QStringLiteral(".txt"), WorkArea::Print);
    writeReportBytes(label, QByteArray("label\r\n"));
    const QString page = QDir(newWorkFolder(QStringLiteral("viewer"))).filePath(QStringLiteral("Currnt.prn"));
    writeReportBytes(page, QByteArray("page\f\r\n"));
    const QString report = writeNewReportFile(QByteArray("report\f\r\n"));
    onFileBesideMadeForTests({});
    EXPECT_EQ(besides, 0) << "no new file beside a work file";
    for (const auto& [path, bytes] : {std::pair{label, QByteArray("label\r\n")}, std::pair{page, QByteArray("page\f\r\n")},
                                      std::pair{report, QByteArray("report\f\r\n")}}) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        EXPECT_EQ(modeOf(path), 0600u);
    }

    // Nothing can be written in the work folder (its disk full).
    struct Case {
        const char* name;
        std::function<void()> write;
        QString file;
    };
    const std::vector<Case> cases = {
        {"a label's print file", [&] { writeReportBytes(label, QByteArray("label\r\n")); }, label},
        {"a viewer's page file", [&] { writeReportBytes(page, QByteArray("page\f\r\n")); }, page},
        {"a new report file", [] { writeNewReportFile(QByteArray("report\f\r\n")); },
         QDir(globals().TempDir).filePath(QStringLiteral("rpt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = test::runInChild([&] {
                                    std::signal(SIGXFSZ, SIG_IGN);
                                    const rlimit none{0, RLIM_INFINITY};
                                    ::setrlimit(RLIMIT_FSIZE, &none);
                                    try {
                                        c.write();
                                    } catch (const Error& e) {
                                        return e.message();
                                    }
                                    return QString();
                                }).text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write a work file in "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(c.file).absolutePath())) << message.toStdString();
        EXPECT_FALSE(message.contains(QFileInfo(c.file).fileName())) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    }
}
