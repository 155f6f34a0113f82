// The files the program keeps beyond a run, each written into a new file
// beside it and renamed into place: a cheque layout, the box CSV of a
// challan, an excise workbook and a backup archive. That new file swapped
// for a link by someone else who may write in the folder never leads a
// write elsewhere, nor leaves a link under the kept name; a folder that
// takes no file and a disk that fills up are told with the name of the file
// the user asked for and why.

#include "challan/entry/BoxCsv.h"
#include "common/Checks.h"
#include "data/Db.h"
#include "reports/registers/ExciseRegisters.h"
#include "signin/Backup.h"
#include "support/KeptFiles.h"
#include "support/TestSession.h"
#include "vouchers/Cheques.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mb;

namespace {

const QDateTime BackupMoment(QDate(2026, 3, 4), QTime(10, 30, 0));

struct Writer {
    const char* name;
    // The kept file a save in `folder` writes (for a backup: the name it
    // tries first).
    std::function<QString(const QString& folder)> kept;
    // Saves it there as the program does; throws the Error its screen shows.
    std::function<void(const QString& folder)> save;
};

class KeptFiles : public ::testing::Test {
protected:
    test::TestSession session;
    QTemporaryDir work;
    QTemporaryDir outsideFolder;
    int saves = 0;

    void SetUp() override
    {
        // One box on challan O 7, for the box CSV of a ZQP company.
        data::exec(session.company(), QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, lot, den, grade) "
                                                     "VALUES (7, 'O', 1, 'M101', '80/34', '1 St')"));
        data::exec(session.company(),
                   QStringLiteral("INSERT INTO TPacL (boxno, lot, cops, grwt, trwt, ntwt, grade, sz, chano, chasr, "
                                  "chkbx) VALUES ('A00000001', 'M101', 24, 30, 1.5, 28.5, '1 St', 'S', 7, 'O', 1)"));
    }

    std::vector<Writer> writers()
    {
        return {
            {"cheque layout", [](const QString& folder) { return vouchers::chequeLayoutPath(folder, 7); },
             [this](const QString& folder) {
                 vouchers::ChequeLayout l = vouchers::loadChequeLayout(folder, folder, 7, QStringLiteral("ABC"));
                 l.signature2 = QStringLiteral("Partner %1").arg(++saves);
                 const Outcome o = vouchers::saveChequeLayout(folder, 7, l);
                 if (!o) {
                     throw Error(o.message);
                 }
             }},
            {"box CSV", [](const QString& folder) { return QDir(folder).filePath(QStringLiteral("ABC00007.csv")); },
             [this](const QString& folder) {
                 challan::exportChallanCsv(session.company(), QStringLiteral("ABCZQP"), QStringLiteral("O"), 7,
                                           QDate(2026, 3, 4), folder);
             }},
            {"excise workbook",
             [](const QString& folder) { return QDir(folder).filePath(QStringLiteral("RG_1_DSA.xlsx")); },
             [](const QString& folder) {
                 const reports::registers::Workbook book{QStringLiteral("RG_1_DSA.xlsx"),
                                                         {{1, 1, QStringLiteral("RG-1")}}};
                 reports::registers::saveWorkbook(book, QDir(folder).filePath(book.fileName));
             }},
            {"backup archive", [](const QString& folder) { return QDir(folder).filePath(BackupFileName(BackupMoment)); },
             [this](const QString& folder) {
                 signin::makeBackup(session.company(), folder, QStringLiteral("pw"), work.path(), BackupMoment);
             }},
        };
    }
};

QString saveMessage(const Writer& w, const QString& folder)
{
    try {
        w.save(folder);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

std::string readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The message names the file asked for, not the new file beside it, and
// says why it failed.
void expectNamesTheFileAndWhy(const QString& message, const QString& kept, const QString& why)
{
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(kept))) << message.toStdString();
    EXPECT_TRUE(message.contains(why)) << message.toStdString() << " / " << why.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral(".millbook-"))) << message.toStdString();
}

} // namespace

TEST_F(KeptFiles, ANewFileSwappedForALinkLeadsNoWriteElsewhereAndLeavesNoLinkUnderTheKeptName)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        // A company folder the office shares with its group.
        QTemporaryDir folder;
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 02770), 0);
        const QString outside = outsideFolder.filePath(QString::fromLatin1(w.name));
        {
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's own file\n");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0600), 0);
        w.save(folder.path()); // an earlier file of that name
        const std::string earlier = readAll(w.kept(folder.path()));
        ASSERT_FALSE(earlier.empty());

        QString message;
        {
            test::LinkSwap swap(outside);
            message = saveMessage(w, folder.path());
            EXPECT_GE(swap.swapped, 1);
        }
        EXPECT_EQ(readAll(outside), "the user's own file\n");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(outside).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        for (const QFileInfo& f : QDir(folder.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                    QDir::NoDotAndDotDot)) {
            if (!f.fileName().startsWith(QStringLiteral(".millbook-"))) {
                EXPECT_FALSE(f.isSymLink()) << f.fileName().toStdString();
            }
        }
        EXPECT_EQ(readAll(w.kept(folder.path())), earlier) << "the earlier file stays";
        // The save that lost its new file says so, naming the file it was
        // saving (a backup's the next free name, the first one being taken).
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder.path()))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral(".millbook-"))) << message.toStdString();
    }
}

TEST_F(KeptFiles, AFolderThatTakesNoFileIsToldWithTheFileAndWhy)
{
    QTemporaryDir readOnly;
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly.path()).constData(), 0500), 0);
    struct Folder {
        const char* what;
        QString path;
    };
    // The system's own folder of devices takes no new file, even from the
    // administrator, who ignores a folder's mode.
    const std::vector<Folder> folders = {{"a folder the user may not write in", readOnly.path()},
                                         {"a system folder", QStringLiteral("/sys")}};
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.what);
        const QByteArray probe = QFile::encodeName(QDir(f.path).filePath(QStringLiteral("probe")));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            std::printf("skipped: %s takes new files here (run as root?)\n", f.what);
            continue;
        }
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        for (const Writer& w : writers()) {
            SCOPED_TRACE(w.name);
            expectNamesTheFileAndWhy(saveMessage(w, f.path), w.kept(f.path), why);
        }
    }
}

TEST_F(KeptFiles, AFullDiskIsToldWithTheFileAndWhy)
{
    const QString why = QString::fromLocal8Bit(std::strerror(EFBIG)); // what a write past the limit fails with
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir folder;
        const QString message = test::messageOnAFullDisk([&] { w.save(folder.path()); });
        expectNamesTheFileAndWhy(message, w.kept(folder.path()), why);
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(u' ')
                   .toStdString();
    }
}
