#pragma once

#include "iusbmanagement.h"

namespace ExternalStorage {

// The program's stick manager. It knows no stick yet: the list is empty, the last
// index is -1 and the empty record can be neither mounted nor unmounted.
class UsbManagement : public IUsbManagement
{
    Q_OBJECT

public:
    explicit UsbManagement(QObject *parent = nullptr);
    ~UsbManagement() override;

    QStringList getUsbLabelList() override;
    QQmlPropertyMap *controlPropertyData() override;
    void setIndexOfLastInsertedUSB(const int &index) override;
    int getIndexOfLastInsertUSB() const override;
    usbStorageDevice getUsbStorageDeviceFromList(const int &index) override;
    bool mount(const usbStorageDevice &device) override;
    bool unmountUSB(const usbStorageDevice &device) override;
    usbStorageDevice mountLastUSB() override;
    bool unmountLastUSB() override;
    double avialableSpaceMB(const usbStorageDevice &device) const override;
    int availableUSBs() const override;

public slots:
    void updateDeviceList(const QString &dirChanged) override;

private:
    QQmlPropertyMap m_controlPropertyData;
    int m_lastInserted = -1;
    QList<usbStorageDevice> m_devices;
};

} // namespace ExternalStorage
