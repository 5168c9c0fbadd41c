/*
 * Stores the three texts exactly as passed, so the caller must supply the mount folder's closing
 * "/".
 */
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

namespace ExternalStorage {

usbStorageDevice::usbStorageDevice(const QString &label, const QString &devPath, const QString &mountPath)
    : m_label(label)
    , m_devPath(devPath)
    , m_mountPath(mountPath)
{ }

usbStorageDevice::~usbStorageDevice() = default;

} // namespace ExternalStorage
