#pragma once

#include <QCoreApplication>

class QQmlPropertyMap;

namespace ExternalStorage {
class usbStorageDevice;
}

namespace CL_Home {

// The display tool's home helpers: the result of the last backup and mounting the
// stick inserted last with the operator's messages.
class Util
{
    Q_DECLARE_TR_FUNCTIONS(CL_Home::Util)

public:
    Util() = delete;

    // True after a successful backup in this run of the tool.
    static bool m_bBackupOK;

    // Mounts the stick inserted last. Without a stick, or when the mount is refused,
    // the red status goes into the map and the result is false. On success the
    // record is copied into device (when given) and the stick stays mounted: the
    // caller unmounts it.
    static bool mountLatestUSBWithMessageHandling(QQmlPropertyMap &map, ExternalStorage::usbStorageDevice *device);
};

} // namespace CL_Home
