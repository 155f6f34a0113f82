#pragma once
// Per-user settings in INI files under the user's configuration folder
// (~/.config/millbook/<application name>.ini), by application name, section
// and key, as the screens' GetSetting/SaveSetting calls name them.
//
// Values that the original built into the program (keys, passwords, server
// addresses, programs to start) are program settings: the application name
// "millbook", section "Program", with the original value as default.

#include <QString>
#include <QVariant>

#include "data/Error.h"

namespace mb {

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// Both throw Error when the settings file cannot be written.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key = {});

// A program setting with its built-in default.
struct ProgramSetting {
    const char* key;
    const char* defaultValue;
};

namespace setting {
// Key of the password scrambler of the original, kept to read its stored
// values.
inline constexpr ProgramSetting ScramblerKey{"ScramblerKey", "QwLmTs"};
} // namespace setting

QString programSetting(const ProgramSetting& s);
void setProgramSetting(const ProgramSetting& s, const QString& value);

// Where the INI files are kept (tests point it at a temporary folder).
QString settingsFolder();
void setSettingsFolder(const QString& folder);
// Makes the settings folder when it is missing, and keeps it the user's
// alone (0700): the settings can hold passwords. Throws Error.
void makeSettingsFolder();

} // namespace mb
