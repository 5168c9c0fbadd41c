#pragma once

#include <QObject>
#include <QString>

namespace ExternalStorage {
class IUsbManagement;
}

namespace HMI {

// Fills the RAM, SD-card and USB-stick figures of the global value map from the
// output of "free -m" and "df -h".
class CMemoryUsage : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMemoryUsage)

public:
    explicit CMemoryUsage(QObject *parent = nullptr);
    ~CMemoryUsage() override;

    // The stick manager whose most recently inserted stick is measured.
    void setUsbManagement(ExternalStorage::IUsbManagement *usbManagement);

    void checkRAM();
    Q_INVOKABLE void updateMemoryUsage();
    // Free space of the most recently inserted stick in MiB, 0 without a stick.
    double getUSBFreeSpaceInMB();

    struct Figures
    {
        QString total;
        QString used;
        QString free;
        QString percentage;
    };
    // The "Mem:" line of "free -m"; false when there is none.
    static bool parseFree(const QString &output, Figures *figures);
    struct DiskUsage
    {
        bool hasOs = false;
        bool hasData = false;
        bool hasUsb = false;
        Figures os;
        Figures data;
        Figures usb;
    };
    // The lines of "df -h" for "/", "/home/quelto" and the stick's device.
    static DiskUsage parseDf(const QString &output, const QString &usbDevicePath);
    // "14.2G" in MiB; "M" as is, "T" × 1048576, anything else 0.
    static double toMegabytes(const QString &size);

    // How long each tool may run (30000 ms unless changed).
    static void setToolTimeout(int ms);

private:
    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;
};

} // namespace HMI
