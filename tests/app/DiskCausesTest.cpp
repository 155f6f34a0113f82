// A save the disk refuses (a file-size limit, a full disk, a quota used up,
// a read-only disk) says why, as the system gave it, that nothing was
// saved, and to free room only where the disk is full: the lot, ledger and
// challan saves, the first run, the backup's copy and the settings.

#include "../challan/entry/ChallanData.h"
#include "../masters/accounts/AccountsData.h"

#include "common/Settings.h"
#include "data/Files.h"
#include "signin/Backup.h"
#include "signin/FirstRun.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace mb;

namespace {

// The company of a challan save, whose database can be moved onto a small
// disk of its own.
class DiskCauses : public test::ChallanData {
protected:
    void TearDown() override
    {
        data::setWriteProbeForTests({});
        data::setNamelessFilesRefusedForTests(false);
        data::closeDatabase(firstRunApp);
        data::closeDatabase(data::CompanyDbName);
    }

    // Moves the company, closed, into `folder`.
    void putCompany(const QString& folder)
    {
        const QString from = data::companyDb().databaseName();
        db = QSqlDatabase();
        data::closeDatabase(data::CompanyDbName);
        companyOnDisk = QDir(folder).filePath(QStringLiteral("dataacc.db"));
        ASSERT_TRUE(QFile::copy(from, companyOnDisk));
    }
    void openCompany() { db = data::openDatabase(data::CompanyDbName, companyOnDisk, data::DbKind::Company); }

    const QString firstRunApp = QStringLiteral("first-run-app");
    QString companyOnDisk;
};

// What a use case told: its refusal or failure, or nothing when it saved.
QString told(const std::function<Outcome()>& save)
{
    try {
        const Outcome o = save();
        return o.ok() ? QString() : o.message;
    } catch (const Error& e) {
        return e.message();
    }
}

} // namespace

TEST_F(DiskCauses, EachSaveTellsTheCauseThatNothingWasSavedAndFreeRoomOnlyOnAFullDisk)
{
    struct Save {
        const char* name;
        // Puts what the save writes into the disk's folder, nothing open.
        std::function<void(const QString& folder)> put;
        // Opens what the save writes (the database), where it was put.
        std::function<void()> open;
        std::function<Outcome()> save;
        // Whether a read-only disk can be had under it: the backup's copy is
        // made in a work folder the program itself has just made.
        bool onReadOnlyDisk;
        // Whether the program asks the disk for the cause: the first run's
        // first write that fails on a full disk is one whose error number
        // SQLite keeps, which no stand-in of the disk's answer reaches.
        bool diskAsked = true;
    };
    QString folderOnDisk;
    const auto putCompany = [&](const QString& folder) { DiskCauses::putCompany(folder); };
    const auto openCompany = [&] { DiskCauses::openCompany(); };
    const auto keep = [&](const QString& folder) { folderOnDisk = folder; };
    const auto nothing = [] {};
    const std::vector<Save> saves = {
        {"the lot save", putCompany, openCompany,
         [&] { return production::saveLot(db, {QStringLiteral("M202"), QStringLiteral("70/24"), {}}, std::nullopt); },
         true},
        {"the ledger save", putCompany, openCompany,
         [&] {
             return accounts::addLedger(db, session.app(), test::ledgerEntry(QStringLiteral("PATEL YARNS")),
                                        test::accountRights(false));
         },
         true},
        {"the challan save", putCompany, openCompany,
         [&] { return challan::saveNewChallan(db, entry(), session.userId, test::saveMoment()); }, true},
        {"the first run", keep,
         [&] {
             data::openDatabase(firstRunApp, QDir(folderOnDisk).filePath(QStringLiteral("Company.db")),
                                data::DbKind::Application, data::OpenMode::CreateIfMissing);
         },
         [&] {
             signin::createFirstRun(QSqlDatabase::database(firstRunApp, false), folderOnDisk,
                                    {QStringLiteral("ADMIN"), QStringLiteral("Boss1"), QStringLiteral("Boss1"),
                                     QStringLiteral("001"), QStringLiteral("ABC TEXTILES"), QDate(2026, 4, 1),
                                     QDate(2027, 3, 31)});
             return Outcome::done();
         },
         true, false},
        {"the backup's copy", keep, nothing,
         [&] {
             signin::makeBackup(db, session.path(), QStringLiteral("secret"), folderOnDisk,
                                QDateTime(QDate(2026, 3, 3), QTime(14, 7, 9)));
             return Outcome::done();
         },
         false},
        {"the settings", keep, nothing,
         [&] {
             setSettingsFolder(folderOnDisk);
             SaveSetting(QStringLiteral("millbook test"), QStringLiteral("ReportView"), QStringLiteral("Winp"),
                         QStringLiteral("1"));
             return Outcome::done();
         },
         true},
    };
    struct Cause {
        const char* name;
        // Made just before the save; what it returns lives while the save runs.
        std::function<std::shared_ptr<void>(test::SmallDisk&)> make;
        int error;
        bool freeRoom;
        // Whether it is made before the save opens what it writes: a disk
        // is made read-only only while no file on it is open for writing.
        bool beforeOpening;
        // Whether it stands in for the disk's answer to the program's question.
        bool standIn = false;
    };
    const std::vector<Cause> causes = {
        {"a file-size limit", [](test::SmallDisk&) { return std::make_shared<test::FileSizeLimit>(16); }, EFBIG, false,
         false},
        {"a read-only disk",
         [](test::SmallDisk& d) {
             EXPECT_TRUE(d.makeReadOnly()) << std::strerror(errno);
             return std::shared_ptr<void>();
         },
         EROFS, false, true},
        {"a full disk",
         [](test::SmallDisk& d) {
             d.leaveRoom(0);
             return std::shared_ptr<void>();
         },
         ENOSPC, true, false},
        // No test disk here counts a quota: the disk's answer to the
        // program's own question is put in place, on a disk that is full.
        {"the user's quota used up",
         [](test::SmallDisk& d) {
             d.leaveRoom(0);
             data::setWriteProbeForTests([](const QString&) { return EDQUOT; });
             return std::shared_ptr<void>(nullptr, [](void*) { data::setWriteProbeForTests({}); });
         },
         EDQUOT, true, false, true},
    };
    const QString previousSettings = settingsFolder();
    for (const Cause& c : causes) {
        for (const Save& s : saves) {
            if ((c.beforeOpening && !s.onReadOnlyDisk) || (c.standIn && !s.diskAsked)) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + ", " + s.name);
            test::SmallDisk disk(0);
            if (!disk.available()) {
                GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
            }
            s.put(disk.folder(QStringLiteral("on-disk")));
            if (!c.beforeOpening) {
                s.open();
            }
            QString message;
            {
                const auto cause = c.make(disk);
                message = told([&] {
                    if (c.beforeOpening) {
                        s.open();
                    }
                    return s.save();
                });
            }
            setSettingsFolder(previousSettings);
            db = QSqlDatabase();
            data::closeDatabase(firstRunApp);
            data::closeDatabase(data::CompanyDbName);
            const QString why = QString::fromLocal8Bit(std::strerror(c.error));
            EXPECT_EQ(message.count(why), 1) << message.toStdString();
            EXPECT_EQ(message.count(QStringLiteral("Nothing was saved")), 1) << message.toStdString();
            EXPECT_EQ(message.contains(QStringLiteral("free room on that disk")), c.freeRoom) << message.toStdString();
            session.data.openCompany(QStringLiteral("001"));
            db = session.company();
        }
    }
}

// Where the disk has no files without a name (a network share, FAT), the
// program asks it with a file of its own, removed before the write: the
// cause is told as on any other disk, and the question leaves nothing in
// the folder.
TEST_F(DiskCauses, ADiskWithoutNamelessFilesTellsTheCauseAndTheQuestionLeavesNothing)
{
    const QString previousSettings = settingsFolder();
    const auto saveSetting = [] {
        SaveSetting(QStringLiteral("millbook test"), QStringLiteral("ReportView"), QStringLiteral("Winp"),
                    QStringLiteral("1"));
        return Outcome::done();
    };
    struct Case {
        const char* name;
        // Puts what the save writes into the disk's folder, as saved once.
        std::function<void(const QString& folder)> put;
        std::function<Outcome()> save;
        // Made just before the save; what it returns lives while the save runs.
        std::function<std::shared_ptr<void>(test::SmallDisk&)> make;
        int error;
    };
    const auto full = [](test::SmallDisk& d) {
        d.leaveRoom(0);
        return std::shared_ptr<void>();
    };
    const std::vector<Case> cases = {
        {"the lot save on a full disk",
         [&](const QString& folder) {
             putCompany(folder);
             openCompany();
         },
         [&] { return production::saveLot(db, {QStringLiteral("M202"), QStringLiteral("70/24"), {}}, std::nullopt); },
         full, ENOSPC},
        {"the settings on a full disk",
         [&](const QString& folder) {
             setSettingsFolder(folder);
             saveSetting();
         },
         saveSetting, full, ENOSPC},
        {"the settings past a file-size limit",
         [&](const QString& folder) {
             setSettingsFolder(folder);
             saveSetting();
         },
         saveSetting, [](test::SmallDisk&) { return std::make_shared<test::FileSizeLimit>(16); }, EFBIG},
    };
    data::setNamelessFilesRefusedForTests(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SmallDisk disk(0);
        if (!disk.available()) {
            GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
        }
        const QString folder = disk.folder(QStringLiteral("on-disk"));
        c.put(folder);
        const auto listed = [&] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList before = listed();
        QString message;
        {
            const auto cause = c.make(disk);
            message = told(c.save);
        }
        EXPECT_EQ(listed(), before) << "the folder as it was";
        setSettingsFolder(previousSettings);
        db = QSqlDatabase();
        data::closeDatabase(data::CompanyDbName);
        EXPECT_EQ(message.count(QString::fromLocal8Bit(std::strerror(c.error))), 1) << message.toStdString();
        EXPECT_EQ(message.count(QStringLiteral("Nothing was saved")), 1) << message.toStdString();
        session.data.openCompany(QStringLiteral("001"));
        db = session.company();
    }
}
