#pragma once

#include <QString>

namespace ExternalStorage {

// One USB stick: volume label, device path (such as /dev/sda1) and mount folder
// (ending with "/"). The record with three empty texts stands for "no stick".
class usbStorageDevice
{
public:
    usbStorageDevice() = default;
    usbStorageDevice(const QString &label, const QString &devPath, const QString &mountPath);
    usbStorageDevice(const usbStorageDevice &) = default;
    usbStorageDevice &operator=(const usbStorageDevice &) = default;
    usbStorageDevice(usbStorageDevice &&) = default;
    usbStorageDevice &operator=(usbStorageDevice &&) = default;
    virtual ~usbStorageDevice();

    QString getLabel() const { return m_label; }
    QString getDevPath() const { return m_devPath; }
    QString getMountPath() const { return m_mountPath; }
    void setLabel(const QString &label) { m_label = label; }
    void setDevPath(const QString &devPath) { m_devPath = devPath; }
    void setMountPath(const QString &mountPath) { m_mountPath = mountPath; }

    bool isEmpty() const { return m_label.isEmpty() && m_devPath.isEmpty() && m_mountPath.isEmpty(); }

private:
    QString m_label;
    QString m_devPath;
    QString m_mountPath;
};

} // namespace ExternalStorage
