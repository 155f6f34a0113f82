#pragma once
// A disk of its own under the work folders, for the tests of what a full
// or read-only disk does to a print (SmallDisk.h).

#include "common/Globals.h"
#include "support/SmallDisk.h"

#include <QString>

namespace mb::test {

// While it lives, the report (TempDir) and print (TempFolder) work folders
// stand on a small disk of their own (SmallDisk); without one available()
// is false and why() says so, for the test to skip.
class WorkDisk {
public:
    explicit WorkDisk(int inodes = 64)
        : disk_(inodes), previousReports_(globals().TempDir), previousPrints_(globals().TempFolder)
    {
        if (!disk_.available()) {
            return;
        }
        reports_ = disk_.folder(QStringLiteral("TempDir"));
        prints_ = disk_.folder(QStringLiteral("Temp1"));
        globals().TempDir = reports_;
        globals().TempFolder = prints_;
    }
    ~WorkDisk()
    {
        globals().TempDir = previousReports_;
        globals().TempFolder = previousPrints_;
    }
    WorkDisk(const WorkDisk&) = delete;
    WorkDisk& operator=(const WorkDisk&) = delete;

    bool available() const { return disk_.available(); }
    QString why() const { return disk_.why(); }
    // The work folders on it.
    QString reportFolder() const { return reports_; }
    QString printFolder() const { return prints_; }

    void leaveRoom(qint64 room) { disk_.leaveRoom(room); }
    void takeEveryInode() { disk_.takeEveryInode(); }
    void makeReadOnly() { disk_.makeReadOnly(); }

private:
    SmallDisk disk_;
    QString previousReports_;
    QString previousPrints_;
    QString reports_;
    QString prints_;
};

} // namespace mb::test
