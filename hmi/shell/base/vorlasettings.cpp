/*
 * Reads the program's settings one key at a time from an INI file, with the shipped default of
 * each key standing beside its name. The named getters go through value() or intValue(), and both
 * ask filePath() for the location on each call, so this code keeps no state of its own.
 */
#include "hmi/shell/base/vorlasettings.h"

#include "hmi_commonsource/CommonCore/Common/inisettings.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"

namespace Config {

namespace {
const char *const kFileName = "VorlaSettings.ini";
} // namespace

QString VorlaSettings::filePath()
{
    return Platform::IniSettings::filePath(QLatin1String(kFileName));
}

QString VorlaSettings::value(const QString &key, const QString &defaultValue)
{
    return Platform::IniSettings::value(filePath(), key, defaultValue).toString();
}

int VorlaSettings::intValue(const QString &key, int defaultValue)
{
    // toInt() returns 0 for text that is no number; ok tells this apart from a stored 0. With a
    // default of 10, "abc" gives 10 and "0" gives 0.
    bool ok = false;
    const int result = Platform::IniSettings::value(filePath(), key, defaultValue).toInt(&ok);
    return ok ? result : defaultValue;
}

QString VorlaSettings::usersLegacyPrefix()
{
    return value(QStringLiteral("Users/LegacyPrefix"), QStringLiteral("mirox"));
}

QString VorlaSettings::usersLegacySuffix()
{
    return value(QStringLiteral("Users/LegacySuffix"), QStringLiteral("pesgun"));
}

int VorlaSettings::usersPbkdf2Iterations()
{
    return intValue(QStringLiteral("Users/Pbkdf2Iterations"), 10000);
}

QString VorlaSettings::helpViewerPdfPassword()
{
    return value(QStringLiteral("HelpViewer/PdfPassword"), QString());
}

QString VorlaSettings::fileTransferPasswordPrefix()
{
    return value(QStringLiteral("FileTransfer/PasswordPrefix"), QStringLiteral("Oka plesi tromb gavilo"));
}

QString VorlaSettings::fileTransferPasswordSuffix()
{
    return value(QStringLiteral("FileTransfer/PasswordSuffix"), QStringLiteral("bemitol sorke flintaven"));
}

QString VorlaSettings::fileTransferKnownHostsFile()
{
    // The built-in path serves twice: as the default for a missing key and as the second path
    // given to acceptConfiguredPath().
    const QString builtIn = Platform::vorlaFolderPath("/Data/sftp_known_hosts");
    return Platform::acceptConfiguredPath(value(QStringLiteral("FileTransfer/KnownHostsFile"), builtIn), builtIn);
}

int VorlaSettings::fileTransferConnectTimeoutSeconds()
{
    return intValue(QStringLiteral("FileTransfer/ConnectTimeoutSeconds"), 10);
}

int VorlaSettings::fileTransferStallTimeoutSeconds()
{
    return intValue(QStringLiteral("FileTransfer/StallTimeoutSeconds"), 60);
}

} // namespace Config
