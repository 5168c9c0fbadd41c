#include "hmi_commonsource/Backend/Utilities/startappinfo.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace Utilities {

const QString StartAppInfo::m_startAppFile = QStringLiteral("/home/quelto/start-app.sh");
const QString StartAppInfo::m_startAppVersionIndicator = QStringLiteral("StartAppVersion=");

StartAppInfo::StartAppInfo()
{
    const QString path = Platform::panelPath(m_startAppFile);
    QFile file(path);
    if (!file.exists()) {
        qCCritical(lcUpdater).noquote() << "Start app file not found " + path;
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcUpdater).noquote() << "Could not read from " + path;
        return;
    }
    QTextStream stream(&file);
    // The script is UTF-8 text for the shell: bytes that look like a UTF-16 byte-order
    // mark must not turn the whole file into UTF-16 (the marker would go unseen).
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(false);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!line.contains(m_startAppVersionIndicator))
            continue;
        const QString versionText = QString(line).remove(m_startAppVersionIndicator);
        qCInfo(lcUpdater).noquote() << "Version string in start app is " + versionText;
        // Kept whether or not the text is a valid version: the marker alone counts.
        m_version = std::make_unique<Version::VersionInfo>(versionText, nullptr);
        processStartAppVersion();
        return;
    }
    qCCritical(lcUpdater) << "Version not found in start_app.";
}

StartAppInfo::~StartAppInfo() = default;

void StartAppInfo::processStartAppVersion()
{
    if (m_version)
        m_startsAllApps = true;
}

} // namespace Utilities
