/*
 * Stands in for the USB manager in tests, with a plain list of devices and no real hardware. A
 * test adds or removes sticks, which moves the last-inserted index and then emits the list signal;
 * the code under test looks devices up by index and mounts or unmounts them. The calls list and
 * the two public result fields let the test check and steer what happens.
 */
#pragma once

#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"

#include <QDir>

// A scripted stick manager for tests: sticks with a label, a device path and a
// folder of the test as mount path; mount and unmount calls are recorded.
class FakeUsbManagement : public ExternalStorage::IUsbManagement
{
    Q_OBJECT

public:
    using IUsbManagement::IUsbManagement;

    void addStick(const QString &label, const QString &devPath, const QString &mountPath)
    {
        m_devices.append(ExternalStorage::usbStorageDevice(label, devPath, mountPath));
        // The index is set before the signal goes out, so a slot reacting to it already finds the
        // new stick as the last inserted.
        setIndexOfLastInsertedUSB(m_devices.size() - 1);
        emit usbLabelListChanged();
    }

    // The stick pulled out: it leaves the list, the last inserted is the one before.
    void removeStick(const QString &label)
    {
        // Runs backwards because removeAt shifts the later entries down; all sticks with this
        // label go, not just the first found.
        for (int i = m_devices.size() - 1; i >= 0; --i) {
            if (m_devices.at(i).getLabel() == label)
                m_devices.removeAt(i);
        }
        // With the list empty this gives -1, which the look-up answers with a default-constructed
        // device.
        setIndexOfLastInsertedUSB(m_devices.size() - 1);
        emit usbLabelListChanged();
    }

    // Holds entries such as "mount /dev/sda1", in call order, until the test clears them.
    QStringList calls;
    bool mountResult = true;
    // The free space every stick reports.
    double freeSpaceMB = 0.0;

    QStringList getUsbLabelList() override
    {
        QStringList labels;
        for (const auto &device : qAsConst(m_devices))
            labels << device.getLabel();
        return labels;
    }
    QQmlPropertyMap *controlPropertyData() override { return &m_map; }
    // Keeps the member and the "currentUsbIndex" property in step; before the first call the
    // property map has no such entry.
    void setIndexOfLastInsertedUSB(const int &index) override
    {
        m_last = index;
        m_map.insert(QStringLiteral("currentUsbIndex"), index);
    }
    int getIndexOfLastInsertUSB() const override { return m_last; }
    ExternalStorage::usbStorageDevice getUsbStorageDeviceFromList(const int &index) override
    {
        return index >= 0 && index < m_devices.size() ? m_devices.at(index) : ExternalStorage::usbStorageDevice();
    }
    bool mount(const ExternalStorage::usbStorageDevice &device) override
    {
        // The call is recorded and the folder created even when mountResult is false, so a test of
        // a failing mount still sees the attempt.
        calls << QStringLiteral("mount %1").arg(device.getDevPath());
        QDir().mkpath(device.getMountPath());
        return mountResult;
    }
    bool unmountUSB(const ExternalStorage::usbStorageDevice &device) override
    {
        calls << QStringLiteral("unmount %1").arg(device.getDevPath());
        return true;
    }
    ExternalStorage::usbStorageDevice mountLastUSB() override
    {
        const auto device = getUsbStorageDeviceFromList(m_last);
        // The isEmpty test comes first, so with no stick present no mount is recorded.
        return !device.isEmpty() && mount(device) ? device : ExternalStorage::usbStorageDevice();
    }
    bool unmountLastUSB() override
    {
        const auto device = getUsbStorageDeviceFromList(m_last);
        return !device.isEmpty() && unmountUSB(device);
    }
    double avialableSpaceMB(const ExternalStorage::usbStorageDevice &) const override { return freeSpaceMB; }
    int availableUSBs() const override { return m_devices.size(); }

public slots:
    void updateDeviceList(const QString &) override { }

private:
    QList<ExternalStorage::usbStorageDevice> m_devices;
    QQmlPropertyMap m_map;
    int m_last = -1;
};
