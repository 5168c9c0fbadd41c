#pragma once

#include <QString>

namespace Platform {

// The IPv4 address of a network interface ("eth0", "lo") in dotted form; empty when
// the interface does not exist or has no IPv4 address.
QString interfaceIPv4Address(const QString &interfaceName);

} // namespace Platform
