#include "usbmanagement.h"

namespace ExternalStorage {

UsbManagement::UsbManagement(QObject *parent)
    : IUsbManagement(parent)
{
}

UsbManagement::~UsbManagement() = default;

QStringList UsbManagement::getUsbLabelList()
{
    QStringList labels;
    for (const usbStorageDevice &device : qAsConst(m_devices))
        labels << device.getLabel();
    return labels;
}

QQmlPropertyMap *UsbManagement::controlPropertyData()
{
    return &m_controlPropertyData;
}

void UsbManagement::setIndexOfLastInsertedUSB(const int &index)
{
    m_lastInserted = index;
    m_controlPropertyData.insert(QStringLiteral("currentUsbIndex"), index);
}

int UsbManagement::getIndexOfLastInsertUSB() const
{
    return m_lastInserted;
}

usbStorageDevice UsbManagement::getUsbStorageDeviceFromList(const int &index)
{
    if (index < 0 || index >= m_devices.size())
        return {};
    return m_devices.at(index);
}

bool UsbManagement::mount(const usbStorageDevice &device)
{
    Q_UNUSED(device)
    return false;
}

bool UsbManagement::unmountUSB(const usbStorageDevice &device)
{
    Q_UNUSED(device)
    return false;
}

usbStorageDevice UsbManagement::mountLastUSB()
{
    return {};
}

bool UsbManagement::unmountLastUSB()
{
    return false;
}

double UsbManagement::avialableSpaceMB(const usbStorageDevice &device) const
{
    Q_UNUSED(device)
    return 0.0;
}

int UsbManagement::availableUSBs() const
{
    return m_devices.size();
}

void UsbManagement::updateDeviceList(const QString &dirChanged)
{
    Q_UNUSED(dirChanged)
}

} // namespace ExternalStorage
