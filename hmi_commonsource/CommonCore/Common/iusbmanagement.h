#pragma once

#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QStringList>

namespace ExternalStorage {

// The USB stick manager as the installers, the backup and the screens see it.
// Indexes are positions in the manager's device list.
class IUsbManagement : public QObject
{
    Q_OBJECT

public:
    explicit IUsbManagement(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~IUsbManagement() override = default;

    Q_INVOKABLE virtual QStringList getUsbLabelList() = 0;
    virtual QQmlPropertyMap *controlPropertyData() = 0;
    virtual void setIndexOfLastInsertedUSB(const int &index) = 0;
    virtual int getIndexOfLastInsertUSB() const = 0;
    // The empty record when the index is outside the list.
    virtual usbStorageDevice getUsbStorageDeviceFromList(const int &index) = 0;
    virtual bool mount(const usbStorageDevice &device) = 0;
    virtual bool unmountUSB(const usbStorageDevice &device) = 0;
    virtual usbStorageDevice mountLastUSB() = 0;
    virtual bool unmountLastUSB() = 0;
    virtual double avialableSpaceMB(const usbStorageDevice &device) const = 0;
    virtual int availableUSBs() const = 0;

signals:
    void usbLabelListChanged();

public slots:
    virtual void updateDeviceList(const QString &dirChanged) = 0;
};

} // namespace ExternalStorage
