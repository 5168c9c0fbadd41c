/*
 * Builds the path of an INI file and looks up one key per call, keeping no settings object between
 * calls.
 */
#include "hmi_commonsource/CommonCore/Common/inisettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Platform {

QString IniSettings::filePath(const QString &fileName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + fileName;
}

QVariant IniSettings::value(const QString &path, const QString &key, const QVariant &defaultValue)
{
    // isFile() is false for a folder too, so such a path also gives the default.
    if (!QFileInfo(path).isFile())
        return defaultValue;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

} // namespace Platform
