#pragma once

#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QObject>

#include <functional>

namespace HMI {

// Memory and disk figures for the memory page and the trace log. The figures go as
// texts into "backendData" under "Ram.", "sdCardPart_OS.", "sdCardPart_Data." and
// "Usb.".
class CMemoryUsage : public QObject
{
    Q_OBJECT
public:
    // How the last inserted stick is reached; without it there is no stick.
    struct UsbStickAccess
    {
        std::function<ExternalStorage::usbStorageDevice()> lastInserted;
        std::function<bool(const ExternalStorage::usbStorageDevice &)> mount;
        std::function<bool(const ExternalStorage::usbStorageDevice &)> unmountUSB;
    };

    explicit CMemoryUsage(QObject *parent = nullptr);

    // Refreshes the "Ram." figures from "free -m". Needs no object.
    static void checkRAM();
    // Refreshes the partitions and the stick from "df -h", then the RAM.
    Q_INVOKABLE void updateMemoryUsage();
    // The free space of the last inserted stick in megabytes; 0 without a stick.
    double getUSBFreeSpaceInMB();

    void setUsbStickAccess(UsbStickAccess access);

    // How long "free" and "df" may take (30000 ms unless changed).
    static void setToolTimeout(int ms);

private:
    UsbStickAccess m_usb;
};

} // namespace HMI
