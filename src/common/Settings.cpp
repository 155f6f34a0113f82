#include "common/Settings.h"

#include "data/Files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace mb {

namespace {

QString& folderOverride()
{
    static QString f;
    return f;
}

// Longest name of a settings file, in bytes: the 255 bytes that Linux file
// systems take (NAME_MAX), less room for the lock file and the temporary
// file that a write makes beside it (the name with ".lock" or a dot and six
// characters after it).
constexpr int MaxFileNameBytes = 255 - 16;

// Application names are company names: keep them usable as file names.
// A name too long for a file name keeps its start, then "~", eight hex
// digits of a hash of the whole name and "~" with its last three
// characters: a company's application name ends with its code, so a cut
// name stays that company's own.
QString fileNameFor(const QString& appName)
{
    QString safe = appName;
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    safe.replace(bad, QStringLiteral("_"));
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..")) {
        safe = QStringLiteral("_") + safe;
    }
    const QString extension = QStringLiteral(".ini");
    if (QFile::encodeName(safe + extension).size() > MaxFileNameBytes) {
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(appName.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
        const QString tail = QStringLiteral("~") + hash + QStringLiteral("~") + safe.right(3) + extension;
        const int room = MaxFileNameBytes - QFile::encodeName(tail).size();
        QString head = safe.left(safe.size() - 3);
        while (QFile::encodeName(head).size() > room) {
            head.chop(head.size() > 1 && head.at(head.size() - 1).isLowSurrogate() ? 2 : 1);
        }
        return QDir(settingsFolder()).filePath(head + tail);
    }
    return QDir(settingsFolder()).filePath(safe + extension);
}

// The settings can hold the default sign-in, backup and mail passwords:
// their folder is the user's alone (0700) and so is each file (0600),
// made so before anything is written into it.
void makePrivateFile(const QString& file)
{
    makeSettingsFolder();
    data::createFileExclusively(file, data::FileAccess::Private);
}

void keepPrivate(const QString& file)
{
    ::chmod(QFile::encodeName(file).constData(), 0600);
}

// The settings file `file` that could not be written, for the cause
// `systemError` (an errno; 0: none known).
Error notSaved(const QString& file, int systemError)
{
    return Error(data::notSavedText(QStringLiteral("The settings cannot be saved in %1.").arg(file), systemError),
                 systemError);
}

// Why QSettings could not write the file `file`. It tells no cause, so the
// disk is asked as its write would meet it: QSettings first opens the file
// itself for writing, so a file that refuses that (made read-only) is the
// cause; else the new file it writes beside it, in the folder.
int causeOfUnwritten(const QString& file)
{
    const QFileInfo info(file);
    if (const int cause = info.exists() ? data::causeOfNoWritingTo(file) : 0; cause != 0) {
        return cause;
    }
    return data::causeOfFailedWriteIn(info.absolutePath(), info.size());
}

// Writes what `s` holds to its file, which stays the user's alone. A write
// that did not reach the file is reported, never lost in silence, with its
// cause, asked before the file is given its mode again.
void writeOut(QSettings& s)
{
    s.sync();
    const bool written = s.status() == QSettings::NoError;
    const int cause = written ? 0 : causeOfUnwritten(s.fileName());
    keepPrivate(s.fileName());
    if (!written) {
        throw notSaved(s.fileName(), cause);
    }
}

QString keyFor(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString settingsFolder()
{
    if (!folderOverride().isEmpty()) {
        return folderOverride();
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("millbook"));
}

void makeSettingsFolder()
{
    const QString folder = settingsFolder();
    const QByteArray f = QFile::encodeName(folder);
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(QFileInfo(folder).absolutePath())) {
            throw Error(QStringLiteral("The settings folder %1 cannot be made.").arg(folder));
        }
        data::makeFolderExclusively(folder);
    }
    struct stat st {};
    if (::stat(f.constData(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) != 0) {
        ::chmod(f.constData(), st.st_mode & 0700);
    }
}

void setSettingsFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings s(fileNameFor(appName), QSettings::IniFormat);
    return s.value(keyFor(section, key), defaultValue).toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    const QString file = fileNameFor(appName);
    try {
        makePrivateFile(file);
    } catch (const Error& e) {
        // The file or its folder could not be made (a read-only or full
        // disk): told as a write of the settings that failed.
        if (e.systemError() == 0) {
            throw;
        }
        throw notSaved(file, e.systemError());
    }
    const data::NewFileUmask mask(settingsFolder(), data::FileAccess::Private); // QSettings' own lock
    QSettings s(file, QSettings::IniFormat);
    s.setValue(keyFor(section, key), value);
    writeOut(s);
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    const QString file = fileNameFor(appName);
    if (!QFileInfo::exists(file)) {
        return;
    }
    const data::NewFileUmask mask(settingsFolder(), data::FileAccess::Private);
    QSettings s(file, QSettings::IniFormat);
    s.remove(key.isEmpty() ? section : keyFor(section, key));
    writeOut(s);
}

QString programSetting(const ProgramSetting& s)
{
    return GetSetting(QStringLiteral("millbook"), QStringLiteral("Program"), QString::fromLatin1(s.key),
                      QString::fromLatin1(s.defaultValue));
}

void setProgramSetting(const ProgramSetting& s, const QString& value)
{
    SaveSetting(QStringLiteral("millbook"), QStringLiteral("Program"), QString::fromLatin1(s.key), value);
}

} // namespace mb
