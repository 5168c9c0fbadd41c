/*
 * Holds the USB device records, their labels and the index of the stick inserted last, and offers
 * that index to QML through a property map.
 */
#include "usbmanagement.h"

namespace ExternalStorage {

usbManagement::usbManagement(QObject *parent)
    : QObject(parent)
{
    // The map stores a copy, so a later change of the member must be inserted again.
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), m_indexOfLastInsertedUSB);
}

usbManagement::~usbManagement() = default;

QStringList usbManagement::getUsbLabelList() const
{
    return m_usbLabelList;
}

int usbManagement::getIndexOfLastInsertUSB() const
{
    return m_indexOfLastInsertedUSB;
}

usbStorageDevice usbManagement::getUsbStorageDeviceFromList(int index) const
{
    // at() needs a valid index; -1, the value for no stick, is caught here.
    if (index < 0 || index >= m_devices.size())
        return usbStorageDevice();
    return m_devices.at(index);
}

bool usbManagement::mount(const usbStorageDevice &device)
{
    Q_UNUSED(device)
    return false;
}

bool usbManagement::unmountUSB(const usbStorageDevice &device)
{
    Q_UNUSED(device)
    return false;
}

} // namespace ExternalStorage
