#pragma once

#include <QString>
#include <QVariant>

namespace Platform {

// Read-only access to a program's settings file: one INI file in the user's
// configuration folder. A missing file or key gives the caller's default; reading
// never creates the file, and nothing read here is logged.
class IniSettings
{
public:
    IniSettings() = delete;

    // The full path of the settings file fileName in the configuration folder.
    static QString filePath(const QString &fileName);

    // One key of the file at path, or defaultValue when the file or the key is missing.
    static QVariant value(const QString &path, const QString &key, const QVariant &defaultValue);
};

} // namespace Platform
