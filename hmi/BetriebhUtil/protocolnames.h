#pragma once

#include <QString>

// The names of the operating-hours protocol files and of their pseudo users. Other
// programs rely on them (the updater renames the total protocol, the file transfer
// uploads "BS_Protokoll_*.log").
namespace BetriebhUtil {
namespace ProtocolNames {

inline QString filePrefix()
{
    return QStringLiteral("BS_Protokoll_");
}
inline QString totalFileSuffix()
{
    return QStringLiteral("Gesamt.log");
}
inline QString fileSuffix()
{
    return QStringLiteral(".log");
}
// The user name of the total protocol.
inline QString totalUser()
{
    return QStringLiteral("Gesamt");
}
// The user name while nobody is logged on.
inline QString noUser()
{
    return QStringLiteral("NoUser");
}

} // namespace ProtocolNames
} // namespace BetriebhUtil
