#pragma once
// Modes of the files and folders the program makes. The databases, the
// settings and the backups hold the users' password hashes, the firm's books
// and default passwords, so what the program makes is private to the user
// (folders 0700, files 0600) whatever the umask, unless the office made the
// folder it goes into group-writable to share the data among its users:
// then what is made there keeps that group's access (folders 0770, files
// 0660, the folder's group, and its set-group-id bit on new folders).

#include "data/Error.h"

#include <QString>
#include <functional>
#include <sys/types.h>

namespace mb::data {

// Whether the office shares this folder with its group (group-writable).
bool isGroupShared(const QString& folder);

// The mode for a new folder or file in `parent`.
mode_t newFolderMode(const QString& parent);
mode_t newFileMode(const QString& parent);

// Makes the folder `path` (its parent must exist) with the mode for its
// parent. Returns false, changing nothing, when something exists at that
// path already; throws Error when it cannot be made.
bool makeFolderExclusively(const QString& path);

// Who may read a new file: as its folder says (above), or its user alone
// wherever it lies (settings files and backups, which hold passwords and a
// whole company's books).
enum class FileAccess { AsFolder, Private };

// Creates the empty file `path` with the mode for `access`. Returns false,
// changing nothing, when something exists at that path already (a link
// included, which is never followed); throws Error when it cannot be made.
bool createFileExclusively(const QString& path, FileAccess access = FileAccess::AsFolder);

// The same for the file `name` in the open folder `folderFd` (at path
// `folder`), keeping it open: returns its descriptor, open to read and
// write, or -1 with errno set (EEXIST when something is at that name). What
// the file holds and where it goes are then decided through that
// descriptor alone; the caller closes it.
int createFileIn(int folderFd, const QString& folder, const QString& name, FileAccess access = FileAccess::AsFolder);

// Gives an existing file or folder the mode (and group) for its parent, on
// the file or folder opened without following a link: a link at `path` is
// refused, never given the mode of what it points to. Throws Error when it
// cannot.
void setModeForParent(const QString& path, bool folder);
// The same for the file the program has open as `fd` (made at `path`).
void setModeForParent(int fd, const QString& path);

// For code that makes its files with the mode the umask leaves (QLockFile,
// the settings' lock): while this lives, the process's umask is the one
// that gives a new file in `folder` exactly the access `access` gives. The
// umask is the whole process's, so this is held around that code alone.
class NewFileUmask {
public:
    explicit NewFileUmask(const QString& folder, FileAccess access = FileAccess::AsFolder);
    ~NewFileUmask();
    NewFileUmask(const NewFileUmask&) = delete;
    NewFileUmask& operator=(const NewFileUmask&) = delete;

private:
    mode_t previous_;
};

// Whether a system error number (errno) is a full disk: no room or no inode
// left (ENOSPC), or the user's quota used up (EDQUOT). Only these are told
// to free room: any other cause (a read-only disk or folder, a file-size
// limit) is told as it is, since freeing room would not mend it.
bool isFullDisk(int systemError);

// How a write the disk refused is told: `told` (what failed, its closing
// full stops dropped), the system's words for `systemError`, that nothing
// was saved, and to free room on that disk only when it is full: "The
// settings cannot be saved in ...: File too large. Nothing was saved.",
// "...: No space left on device. Nothing was saved; free room on that disk
// and try again." Without a cause (0), `told` and that nothing was saved.
QString notSavedText(QString told, int systemError);
// The same for a `toldWithCause` that names its cause already (a failure
// of the program's own file functions, worded with the system's words for
// `systemError`): that nothing was saved and the remedy of a full disk.
QString nothingSavedAfter(QString toldWithCause, int systemError);

// Why the existing file `path` does not open for writing (a file made
// read-only, a read-only disk, a folder at its name); 0 when it opens. A
// link at `path` is not followed, nothing is written, and the file is
// closed at once.
int causeOfNoWritingTo(const QString& path);

// Writes one block of 4 KB at `offset` of the file open as `fd` and
// flushes it to the disk: the error number (errno) of the first step that
// fails, 0 when it goes through. A block past the file-size limit, on a
// full disk or beyond the user's quota, or on a disk gone read-only, fails
// as any write there would.
int writeBlockAt(int fd, qint64 offset);

// Why a write in `folder` fails, as the disk answers it now, for a library
// that tells no error number of its own (SQLite on a full disk, QSettings):
// a new file of the program's own made there (without a name where the
// disk allows, else exclusive and removed at once; mode 0600), one block
// written into it at `offset` (where the failed write went, since a
// file-size limit counts the offset) and flushed.
// The error number of the first step that fails; 0 when all go through.
int causeOfFailedWriteIn(const QString& folder, qint64 offset = 0);

// Puts `probe` in place of the disk's answer to causeOfFailedWriteIn (and
// to the print's own question of a work file), given the folder or file
// asked about, for the tests of a cause no test disk can make (a quota
// used up); an empty one goes back to the disk.
void setWriteProbeForTests(std::function<int(const QString&)> probe);
// The probe the tests put in place, or an empty one.
const std::function<int(const QString&)>& writeProbeForTests();

// While `refused`, causeOfFailedWriteIn asks the disk as on one without
// files that have no name (a network share, FAT): its nameless file is
// refused (EOPNOTSUPP), as such a disk refuses it, and the rest of the
// question goes to the disk itself. For the tests of that way, which no
// disk of the test machines takes; false goes back to the disk as it is.
void setNamelessFilesRefusedForTests(bool refused);

} // namespace mb::data
