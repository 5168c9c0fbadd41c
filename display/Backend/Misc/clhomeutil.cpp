/*
 * Mounts the USB stick inserted last for the display tool and puts a red status text into the
 * caller's property map when that fails. It reaches the stick through the home screen's USB
 * backend and also holds the flag for the last backup's result.
 */
#include "display/Backend/Misc/clhomeutil.h"

#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"

#include <QQmlPropertyMap>

namespace CL_Home {

bool Util::m_bBackupOK = false;

bool Util::mountLatestUSBWithMessageHandling(QQmlPropertyMap &map, ExternalStorage::usbStorageDevice *device)
{
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    ExternalStorage::IUsbManagement *usb = home ? home->getUsbManagementBackend() : nullptr;
    // Without a home screen or USB backend the record is default-made, and the check below handles
    // that like a missing stick.
    const ExternalStorage::usbStorageDevice record =
        usb ? usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()) : ExternalStorage::usbStorageDevice();
    if (!usb || record.isEmpty()) {
        map.insert(QStringLiteral("strStatustext.Text"), tr("ErrorNoRemoveableDevice"));
        map.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        return false;
    }
    if (!usb->mount(record)) {
        map.insert(QStringLiteral("strStatustext.Text"), tr("ProblemWithThisUSB"));
        map.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        return false;
    }
    // The caller's record is filled only after a successful mount, so a failed call leaves it as
    // it was.
    if (device) {
        device->setLabel(record.getLabel());
        device->setDevPath(record.getDevPath());
        device->setMountPath(record.getMountPath());
    }
    return true;
}

} // namespace CL_Home
