#pragma once
// A file kept beyond the run (a cheque layout, an export, a backup) is
// written whole: into a new file beside it, made with its final access
// before any byte is in it, which is then renamed into place. A reader, or
// whoever comes after a crash, finds the old file or the new one, never
// part of one. While the new file is written, a note in the run's work
// folder names it (UnfinishedFile), so that the next start removes what a
// killed run left beside the target.

#include "data/Error.h"
#include "data/Files.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace mb {

class UnfinishedFile;

class FileBeside {
public:
    // Makes the new file beside `target` (in its folder, under a fresh
    // hidden name), with the access `access` gives a file of that folder.
    // Throws Error when it cannot be made.
    explicit FileBeside(const QString& target, data::FileAccess access = data::FileAccess::AsFolder);
    ~FileBeside(); // removes the new file unless it was put in place
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // The new file, for a writer that writes a file by its name; it opens
    // the file as it stands (a library that recreates it with its own mode
    // would lose the access given here).
    const QString& path() const { return path_; }
    // Writes all the bytes into the new file; throws Error.
    void write(const QByteArray& bytes);

    // Makes the new file durable and renames it over the target. Throws
    // Error, leaving the target as it was.
    void replaceTarget();
    // The same, but only while nothing is at `target` (a name in the same
    // folder): false, the new file kept for another name, when something
    // is. Throws Error when it cannot be put in place.
    bool placeAsNew(const QString& target);

private:
    void makeDurable();

    QString target_;
    QString path_;
    std::unique_ptr<UnfinishedFile> note_;
};

} // namespace mb
