#pragma once
// A file kept beyond the run (a cheque layout, an export, a backup) is
// written whole: into a new file beside it, made with its final access
// before any byte is in it, which is then renamed into place. A reader, or
// whoever comes after a crash, finds the old file or the new one, never
// part of one.
//
// The new file is written only through the descriptor that made it
// (exclusively, never through a link), and renamed only while its name
// still is that very file: another user who may write in the folder can
// swap the name for a link, but no byte then goes where the link leads,
// and no link is put in place of the kept file.
//
// What a killed run leaves beside a kept file, a later save or a later
// start removes: before the new file is made, its name is written into a
// note kept with the settings (which a reboot does not empty), and the new
// file is held locked (flock) by the run that writes it; a file that a
// note names and nobody holds is a leftover. Nothing else is removed, not
// even a file of the program's name pattern that no note names. A note
// that cannot be kept (a full home disk) never stops the write.

#include "data/Error.h"
#include "data/Files.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace mb {

class LeftoverNote;

class FileBeside {
public:
    // Makes the new file beside `target` (in its folder, under a fresh
    // hidden name), with the access `access` gives a file of that folder,
    // after removing what killed runs left (removeLeftoversOfEndedRuns). Messages name
    // `target` as "The <what> ..." ("The file ...", "The archive ..."),
    // never the new file. Throws Error when it cannot be made.
    explicit FileBeside(const QString& target, data::FileAccess access = data::FileAccess::AsFolder,
                        const QString& what = QStringLiteral("file"));
    ~FileBeside(); // removes the new file unless it was put in place
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Writes the bytes after those written before; throws Error.
    void write(const char* bytes, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Copies the file `from` (one a library wrote by its name in the run's
    // private work folder) into the new file, telling `copied` after each
    // piece how many of its bytes are in. Throws Error.
    void copyFrom(const QString& from, const std::function<void(qint64 copied, qint64 size)>& copied = {});
    // The new file's descriptor, to read back what was written.
    int descriptor() const { return fd_; }

    // Makes the new file durable and renames it over the target. Throws
    // Error, leaving the target as it was.
    void replaceTarget();
    // The same, but only while nothing (a link included) is at `target`, a
    // name in the same folder: false, the new file kept for another name,
    // when something is. Throws Error when it cannot be put in place.
    bool placeAsNew(const QString& target);

private:
    // Throws the message naming the target; `error`, the system's error
    // number of the cause, when there is one (a full disk is told so).
    [[noreturn]] void fail(const QString& why, int error = 0) const;
    [[noreturn]] void failWithErrno() const;
    void makeDurable();
    bool nameIsStillTheNewFile() const;
    void checkPlaced(const QByteArray& name);

    QString target_;
    QString what_;
    std::unique_ptr<LeftoverNote> note_;
    int folderFd_ = -1;
    int fd_ = -1;
    QByteArray name_; // of the new file in the folder; empty once it is in place
};

// Holds `<target>.lock` beside a kept file while a save reads, compares and
// writes the file again, so that two saves never both pass the comparison:
// made with the access of the folder's files (its mode set on its
// descriptor), locked with flock and removed when the save ends. A link at
// its name is refused, never followed.
class KeptFileLock {
public:
    explicit KeptFileLock(const QString& target);
    ~KeptFileLock();
    KeptFileLock(const KeptFileLock&) = delete;
    KeptFileLock& operator=(const KeptFileLock&) = delete;

    // Waits at most `waitMs` for another save to end: false when it has not.
    // Throws Error, naming the target and why, when the lock cannot be made.
    bool tryLock(int waitMs);

private:
    QString target_;
    QString path_;
    int fd_ = -1;
};

// Removes what runs that have ended left beside kept files: the new file
// each of their notes names (of the program's name pattern, the user's
// own, a regular file that no running copy holds). A note goes once its
// file is removed, or is known gone from the very folder the run made it
// in (the note holds that folder's device and inode); a note whose folder
// cannot be opened, whose file cannot be removed (a read-only drive), or
// whose path now leads to another folder (the empty mount point of a drive
// not mounted) is kept for a later start. Run at every start and before
// every save of a kept file.
void removeLeftoversOfEndedRuns();

// Calls `probe` with the path of every new file beside a target as soon as
// it is made, before anything is written into it (empty: none). Tests swap
// the file there, or stop the program. The program never calls it.
void onFileBesideMadeForTests(std::function<void(const QString&)> probe);

} // namespace mb
