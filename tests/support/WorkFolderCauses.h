#pragma once
// Report work folders in which nothing new can be made, each for a cause
// other than a full disk, for the tests of how a print tells its cause
// (a full disk: WorkDisk.h).

#include "common/Globals.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>

namespace mb::test {

// While it lives, the report work folder (TempDir) is a folder of this
// user's own in which nothing new can be made because the name is too
// long: its path is so long that a file or folder named in it passes the
// longest path the system takes (PATH_MAX), so making one fails
// (ENAMETOOLONG), while the folder itself stands and reads.
class WorkFolderNameTooLong {
public:
    WorkFolderNameTooLong() : previous_(globals().TempDir)
    {
        // Shorter than PATH_MAX with its closing NUL by less than the
        // shortest name a work file or folder takes ("/viewer-XXXXXX").
        constexpr qsizetype length = PATH_MAX - 8;
        QString path = QDir(base_.path()).absolutePath();
        while (length - path.size() > 1) {
            const qsizetype part = std::min<qsizetype>(200, length - path.size() - 1);
            path += QLatin1Char('/') + QString(part, QLatin1Char('d'));
            QDir().mkdir(path);
        }
        folder_ = path;
        globals().TempDir = path;
    }
    ~WorkFolderNameTooLong() { globals().TempDir = previous_; }
    WorkFolderNameTooLong(const WorkFolderNameTooLong&) = delete;
    WorkFolderNameTooLong& operator=(const WorkFolderNameTooLong&) = delete;

    // The work folder as the program names it.
    QString folder() const { return folder_; }

private:
    QTemporaryDir base_;
    QString previous_;
    QString folder_;
};

// While it lives, the report work folder (TempDir) is no folder of this
// user's own: a link to a folder, which the program refuses to work in.
class WorkFolderNotOwn {
public:
    WorkFolderNotOwn() : previous_(globals().TempDir)
    {
        const QDir base(base_.path());
        base.mkdir(QStringLiteral("elsewhere"));
        folder_ = base.absoluteFilePath(QStringLiteral("TempDir"));
        QFile::link(base.absoluteFilePath(QStringLiteral("elsewhere")), folder_);
        globals().TempDir = folder_;
    }
    ~WorkFolderNotOwn() { globals().TempDir = previous_; }
    WorkFolderNotOwn(const WorkFolderNotOwn&) = delete;
    WorkFolderNotOwn& operator=(const WorkFolderNotOwn&) = delete;

    QString folder() const { return folder_; }

private:
    QTemporaryDir base_;
    QString previous_;
    QString folder_;
};

} // namespace mb::test
