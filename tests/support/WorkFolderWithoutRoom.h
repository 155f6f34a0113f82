#pragma once
// A work folder that takes no new file or folder, for the tests of what a
// disk without a free inode does to a print.

#include "common/Globals.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>

namespace mb::test {

// While it lives, the report work folder (TempDir) is a folder of this
// user's own in which nothing new can be made, as on a disk without a free
// inode: its path is so long that a file or folder named in it passes the
// longest path the system takes (PATH_MAX), so making one fails, while the
// folder itself stands and reads.
class WorkFolderWithoutRoom {
public:
    WorkFolderWithoutRoom() : previous_(globals().TempDir)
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
    ~WorkFolderWithoutRoom() { globals().TempDir = previous_; }
    WorkFolderWithoutRoom(const WorkFolderWithoutRoom&) = delete;
    WorkFolderWithoutRoom& operator=(const WorkFolderWithoutRoom&) = delete;

    // The work folder as the program names it.
    QString folder() const { return folder_; }

private:
    QTemporaryDir base_;
    QString previous_;
    QString folder_;
};

} // namespace mb::test
