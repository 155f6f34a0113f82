// Rules of the source tree that no compiler checks: screens hold no SQL
// text, and code speaks as this system's own, naming no design document.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString sourceRoot()
{
    return QDir(QStringLiteral(MILLBOOK_TEST_DATA)).absoluteFilePath(QStringLiteral(".."));
}

// Lines of the .cpp and .h files below `folder` (relative to the source
// root) that match `pattern`, as "path:line: text".
QStringList matchingLines(const QString& folder, const QRegularExpression& pattern,
                          const std::function<bool(const QString&)>& keep = {})
{
    QStringList out;
    const QDir root(sourceRoot());
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (keep && !keep(relative)) {
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        int number = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            ++number;
            if (pattern.match(line).hasMatch()) {
                out.append(QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line));
            }
        }
    }
    return out;
}

} // namespace

TEST(SourceRules, NoScreenHoldsSqlText)
{
    // Statements belong to services; a screen asks a service for rows.
    const QRegularExpression sql(QStringLiteral(
        R"(\b(SELECT|select)\b.*\b(FROM|from)\b|\b(INSERT INTO|insert into|DELETE FROM|delete from|DROP TABLE|drop table)\b|)"
        R"(\b(UPDATE|update)\b.*\b(SET|set)\b|\b(CREATE|create)( TEMP| temp)? (TABLE|table|VIEW|view)\b)"));
    const auto screens = [](const QString& path) {
        return path.contains(QLatin1String("/screens/")) || path.startsWith(QLatin1String("src/app/"));
    };
    const QStringList found = matchingLines(QStringLiteral("src"), sql, screens);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
