/*
 * Reads updater settings by fixed keys from one INI file. The named getters hand their key and
 * default to value(), which adds the path from filePath() and returns the result as text.
 */
#include "hmi_commonsource/Backend/Misc/updatersettings.h"

#include "hmi_commonsource/CommonCore/Common/inisettings.h"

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
    return Platform::IniSettings::filePath(QLatin1String(kFileName));
}

QString UpdaterSettings::value(const QString &key, const QString &defaultValue)
{
    // The path is worked out anew on every call; nothing is cached in this class.
    return Platform::IniSettings::value(filePath(), key, defaultValue).toString();
}

QString UpdaterSettings::networkDrivePassword()
{
    return value(QLatin1String(kNetworkDrivePasswordKey), QLatin1String(kNetworkDrivePasswordDefault));
}

QString UpdaterSettings::cipherAesKey()
{
    // With an empty default, a caller can notice a missing key only by testing for empty text.
    return value(QLatin1String(kCipherAesKeyKey), QString());
}

QString UpdaterSettings::cipherInitVector()
{
    return value(QLatin1String(kCipherInitVectorKey), QString());
}

} // namespace Config
