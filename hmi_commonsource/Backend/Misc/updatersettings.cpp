#include "updatersettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Config {

namespace {
const char *const kFileName = "quelto-updater.ini";
const char *const kNetworkDrivePasswordKey = "NetworkDrive/DefaultPassword";
const char *const kNetworkDrivePasswordDefault = "wuxel";
const char *const kCipherAesKeyKey = "ZipLib/AesKey";
const char *const kCipherInitVectorKey = "ZipLib/AesInitVector";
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

QString UpdaterSettings::cipherAesKey()
{
    return value(QLatin1String(kCipherAesKeyKey), QString());
}

QString UpdaterSettings::cipherInitVector()
{
    return value(QLatin1String(kCipherInitVectorKey), QString());
}

} // namespace Config
