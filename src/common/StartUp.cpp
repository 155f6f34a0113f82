#include "common/StartUp.h"

#include "common/Globals.h"
#include "data/Db.h"
#include "data/Schema.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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
        throw Error(QStringLiteral("Cannot create the work folder %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        throw Error(QStringLiteral("The work folder %1 is not a folder of this user.").arg(path));
    }
    if ((st.st_mode & 07777) != 0700 && ::chmod(p.constData(), 0700) != 0) {
        throw Error(QStringLiteral("Cannot make the work folder %1 private.").arg(path));
    }
}

QString perUserWorkFolder()
{
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("millbook-%1").arg(::getuid()));
    ensurePrivateFolder(folder);
    return folder;
}

void Main(const QString& dataFolder)
{
    Globals& g = globals();
    g.PaperHeightInches = 12;
    g.WorkMode = QStringLiteral("REG");
    g.DataFolder = dataFolder;

    const QString work = perUserWorkFolder();
    g.TempFolder = QDir(work).filePath(QStringLiteral("Temp1"));
    g.TempDir = QDir(work).filePath(QStringLiteral("TempDir"));
    ensurePrivateFolder(g.TempFolder);
    ensurePrivateFolder(g.TempDir);

    if (!QDir().mkpath(dataFolder)) {
        throw Error(QStringLiteral("Cannot create the data folder %1.").arg(dataFolder));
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
