#pragma once

#include "usbstoragedevice.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QStringList>

namespace ExternalStorage {

// The USB sticks present, the one inserted last, mount and unmount.
class usbManagement : public QObject
{
    Q_OBJECT
public:
    explicit usbManagement(QObject *parent = nullptr);
    ~usbManagement() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // The labels of the sticks present.
    Q_INVOKABLE QStringList getUsbLabelList() const;
    // The index of the stick inserted last; -1 without a stick.
    Q_INVOKABLE int getIndexOfLastInsertUSB() const;
    // The stick at the index; the empty record for an index without a stick.
    usbStorageDevice getUsbStorageDeviceFromList(int index) const;
    bool mount(const usbStorageDevice &device);
    bool unmountUSB(const usbStorageDevice &device);

signals:
    void usbLabelListChanged();

private:
    QQmlPropertyMap m_controlPropertyMap;
    QStringList m_usbLabelList;
    QList<usbStorageDevice> m_devices;
    int m_indexOfLastInsertedUSB = -1;
};

} // namespace ExternalStorage
