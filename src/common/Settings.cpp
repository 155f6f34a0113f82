#include "common/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace mb {

namespace {

QString& folderOverride()
{
    static QString f;
    return f;
}

// Application names are company names: keep them usable as file names.
QString fileNameFor(const QString& appName)
{
    QString safe = appName;
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    safe.replace(bad, QStringLiteral("_"));
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..")) {
        safe = QStringLiteral("_") + safe;
    }
    return QDir(settingsFolder()).filePath(safe + QStringLiteral(".ini"));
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
    QDir().mkpath(settingsFolder());
    QSettings s(fileNameFor(appName), QSettings::IniFormat);
    s.setValue(keyFor(section, key), value);
    s.sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QSettings s(fileNameFor(appName), QSettings::IniFormat);
    s.remove(key.isEmpty() ? section : keyFor(section, key));
    s.sync();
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
