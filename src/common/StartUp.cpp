#include "common/StartUp.h"

#include "common/Globals.h"
#include "common/WholeFile.h"
#include "data/Db.h"
#include "data/Files.h"
#include "data/Schema.h"

#include <QDir>
#include <QFileInfo>

#include <QHash>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mb {

QString resolveDataFolder(const QStringList& arguments, const QProcessEnvironment& env)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--data") && i + 1 < arguments.size()) {
            return QDir(arguments.at(i + 1)).absolutePath();
        }
        if (a.startsWith(QLatin1String("--data="))) {
            return QDir(a.mid(7)).absolutePath();
        }
    }
    const QString fromEnv = env.value(QStringLiteral("MILLBOOK_DATA"));
    if (!fromEnv.isEmpty()) {
        return QDir(fromEnv).absolutePath();
    }
    return QDir::home().filePath(QStringLiteral(".local/share/millbook"));
}

QString applicationDbPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Company.db"));
}

QString companyDbPath(const QString& dataFolder, const QString& companyCode)
{
    return QDir(QDir(dataFolder).filePath(companyCode)).filePath(QStringLiteral("dataacc.db"));
}

void ensurePrivateFolder(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        const int cause = errno;
        throw Error(QStringLiteral("Cannot create the work folder %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(cause))),
                    cause);
    }
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        throw Error(QStringLiteral("The work folder %1 is not a folder of this user.").arg(path));
    }
    if ((st.st_mode & 07777) != 0700 && ::chmod(p.constData(), 0700) != 0) {
        const int cause = errno; // before the message is made
        throw Error(QStringLiteral("Cannot make the work folder %1 private: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(cause))),
                    cause);
    }
}

namespace {

// The lock file of a work folder: held (flock) by the run that made the
// folder for as long as it runs; the kernel lets go of it when the run ends
// however it ends.
const QString WorkFolderLock = QStringLiteral(".run.lock");

QString workFolderPrefix()
{
    return QStringLiteral("millbook-%1-").arg(::getuid());
}

// Lock descriptors of the work folders this process holds, by folder.
QHash<QString, int>& heldWorkFolders()
{
    static QHash<QString, int> held;
    return held;
}

bool isPrivateFolderOfThisUser(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && QDir::isAbsolutePath(path) &&
           ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The system temporary folder: TMPDIR when it names a folder, else /tmp.
// (Qt's own answer for a TMPDIR that names nothing is an empty path, which
// would put the work folder in the current folder, where no later start
// looks for it to remove it.)
QString systemTempFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    const QFileInfo tmpdir(named);
    if (!named.isEmpty() && tmpdir.isAbsolute() && tmpdir.isDir()) {
        return tmpdir.canonicalFilePath();
    }
    const QFileInfo tmp(QStringLiteral("/tmp"));
    if (!tmp.isDir()) {
        throw Error(QStringLiteral("There is no temporary folder for the work files: TMPDIR names \"%1\", "
                                   "which is no folder, and /tmp is missing.")
                        .arg(named));
    }
    return tmp.canonicalFilePath();
}

// The folder for work folders: the runtime folder when it is this user's
// own and closed to others, else the system temporary folder.
QString workFolderParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return isPrivateFolderOfThisUser(runtime) ? QDir::cleanPath(runtime) : systemTempFolder();
}

// Removes the work folders in `parent` of this user's runs that have ended:
// a folder of ours whose lock nobody holds.
void removeEndedWorkFolders(const QString& parent)
{
    const QDir dir(parent);
    const QStringList names = dir.entryList({workFolderPrefix() + QStringLiteral("*")},
                                            QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folder = dir.filePath(name);
        if (heldWorkFolders().contains(folder) || !isPrivateFolderOfThisUser(folder)) {
            continue;
        }
        const QByteArray lock = QFile::encodeName(QDir(folder).filePath(WorkFolderLock));
        const int fd = ::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue; // a run that is only now making its folder
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QDir(folder).removeRecursively();
        }
        ::close(fd);
    }
}

} // namespace

QString makeWorkFolder(const QString& parent)
{
    if (!QDir::isAbsolutePath(parent)) {
        // A relative place is wherever the program was started from.
        throw Error(QStringLiteral("Cannot create a work folder in \"%1\": it is no absolute path.").arg(parent));
    }
    removeEndedWorkFolders(parent);
    // What ended runs left beside kept files (a killed backup's unfinished
    // archive), noted outside the work folders, which a reboot empties.
    removeLeftoversOfEndedRuns();
    // Another start may sweep between our making the folder and taking its
    // lock; then the folder is gone and a new one is made.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QByteArray pattern = QFile::encodeName(QDir(parent).filePath(workFolderPrefix() + QStringLiteral("XXXXXX")));
        if (!::mkdtemp(pattern.data())) {
            throw Error(QStringLiteral("Cannot create a work folder in %1: %2")
                            .arg(parent, QString::fromLocal8Bit(std::strerror(errno))));
        }
        const QString folder = QFile::decodeName(pattern);
        const QByteArray lock = QFile::encodeName(QDir(folder).filePath(WorkFolderLock));
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::stat(lock.constData(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            heldWorkFolders().insert(folder, fd);
            return folder;
        }
        ::close(fd);
    }
    throw Error(QStringLiteral("Cannot create a work folder in %1.").arg(parent));
}

void releaseWorkFolderForTests(const QString& folder)
{
    const int fd = heldWorkFolders().take(folder);
    if (fd > 0) {
        ::close(fd);
    }
}

QString perUserWorkFolder()
{
    // One folder per place for the whole run: start-up runs again at every
    // sign-out and finds the folder it made.
    static QHash<QString, QString> made;
    const QString parent = workFolderParent();
    QString& folder = made[parent];
    if (folder.isEmpty() || !isPrivateFolderOfThisUser(folder)) {
        folder = makeWorkFolder(parent);
    }
    return folder;
}

void Main(const QString& dataFolder)
{
    // A file that reaches the size limit of the session (ulimit -f) would
    // end the program by its signal; ignored, the write fails with EFBIG
    // ("File too large"), which the print or save tells as any other cause.
    std::signal(SIGXFSZ, SIG_IGN);

    Globals& g = globals();
    g.PaperHeightInches = 12;
    g.WorkMode = QStringLiteral("REG");
    g.DataFolder = dataFolder;

    const QString work = perUserWorkFolder();
    g.TempFolder = QDir(work).filePath(QStringLiteral("Temp1"));
    g.TempDir = QDir(work).filePath(QStringLiteral("TempDir"));
    ensurePrivateFolder(g.TempFolder);
    ensurePrivateFolder(g.TempDir);

    if (!QFileInfo(dataFolder).isDir()) {
        // A data folder the program makes is private to the user (or shared
        // as the folder it is made in is); one the office made stays as it is.
        const QString parent = QFileInfo(dataFolder).absolutePath();
        if (!QDir().mkpath(parent)) {
            throw Error(QStringLiteral("Cannot create the data folder %1.").arg(dataFolder));
        }
        data::makeFolderExclusively(dataFolder);
    }
    const QString appPath = applicationDbPath(dataFolder);
    try {
        data::openDatabase(data::AppDbName, appPath, data::DbKind::Application, data::OpenMode::CreateIfMissing);
        // Until a company is chosen, the company connection points at the
        // application database too.
        data::openDatabase(data::CompanyDbName, appPath, data::DbKind::Application, data::OpenMode::MustExist);
    } catch (const data::DbError& e) {
        data::closeDatabase(data::CompanyDbName);
        data::closeDatabase(data::AppDbName);
        throw Error(QStringLiteral("The application database cannot be opened.\n%1").arg(e.message()));
    }
    // The account books' scratch table, when a database lost it. A database
    // that refuses is no reason not to start: the books report it when used.
    try {
        data::createOneAccIfMissing(data::appDb());
    } catch (const data::DbError&) {
    }
}

} // namespace mb
