#include "updatersettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Config {

namespace {
const char *const kFileName = "quelto-updater.ini";
const char *const kNetworkDrivePasswordKey = "NetworkDrive/DefaultPassword";
const char *const kNetworkDrivePasswordDefault = "wuxel";
} // namespace

QString UpdaterSettings::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + QLatin1String(kFileName);
}

QString UpdaterSettings::value(const QString &key, const QString &defaultValue)
{
    const QString path = filePath();
    if (!QFileInfo(path).isFile())
        return defaultValue;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(key, defaultValue).toString();
}

QString UpdaterSettings::networkDrivePassword()
{
    return value(QLatin1String(kNetworkDrivePasswordKey),
                 QLatin1String(kNetworkDrivePasswordDefault));
}

} // namespace Config
