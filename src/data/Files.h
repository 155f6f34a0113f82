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

} // namespace mb::data
