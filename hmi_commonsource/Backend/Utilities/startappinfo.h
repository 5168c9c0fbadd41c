#pragma once

#include <QString>

#include <memory>

namespace Version {
class VersionInfo;
}

namespace Utilities {

// What the panel's start script "/home/quelto/start-app.sh" says about itself: a
// script that can start every application (the updater among them, on the exit code
// 100 of the display tool) carries a line with "StartAppVersion=" and its version.
// The script is read once, at construction.
class StartAppInfo
{
public:
    StartAppInfo();
    virtual ~StartAppInfo();

    StartAppInfo(const StartAppInfo &) = delete;
    StartAppInfo &operator=(const StartAppInfo &) = delete;

    bool startAppStartsAllApps() const { return m_startsAllApps; }
    // The version of the first marker line, null when the script has none.
    Version::VersionInfo *getVersion() const { return m_version.get(); }
    // Sets the all-apps flag when a version was found.
    void processStartAppVersion();

    // The script's panel path ("/home/quelto/start-app.sh") and its marker.
    static const QString m_startAppFile;
    static const QString m_startAppVersionIndicator;

private:
    bool m_startsAllApps = false;
    std::unique_ptr<Version::VersionInfo> m_version;
};

} // namespace Utilities
