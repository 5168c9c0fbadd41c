#pragma once

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QString>

namespace Platform {

// The machine HMI's folder below the home folder "/home/quelto": its configuration,
// data, logs, alarms and PLC files. The updater names it as the folder of machine class 1.
inline constexpr char kVorlaFolder[] = "P_Vorla_17";

// The panel path of a file or folder in it: "/home/quelto/P_Vorla_17" followed by
// below ("/Data/sftp_known_hosts"), resolved as every panel path.
inline QString vorlaFolderPath(const char *below)
{
    QString path = QStringLiteral("/home/quelto/");
    path += QLatin1String(kVorlaFolder);
    path += QLatin1String(below);
    return panelPath(path);
}

} // namespace Platform
