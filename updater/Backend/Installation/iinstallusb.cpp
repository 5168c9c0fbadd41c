#include "iinstallusb.h"

#include "iusbmanagement.h"

#include <QCoreApplication>

namespace Installation {

IInstallUSB::IInstallUSB(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)
    : QObject(parent)
    , m_usbManagement(usbManagement)
{
}

IInstallUSB::~IInstallUSB() = default;

IInstallUSB::Implementations IInstallUSB::findImplementationOnUSB(ExternalStorage::IUsbManagement *)
{
    return NoImplementation;
}

QString IInstallUSB::getVersion() const
{
    return m_version;
}

QString IInstallUSB::getErrorMessage(ErrorCode errorCode)
{
    switch (errorCode) {
    case Successful:
        return tr("Process completed successfully");
    case UsbNotFound:
        return tr("USB stick not found");
    case MachineNotFound:
        return tr("Machine not found");
    case MachineTypeNotFound:
        return tr("Machine type not found");
    case InvalidMachineFiles:
        return tr("Machine files on Usb are invalid");
    case UpdateFailed:
        return tr("Update failed");
    case InstallationFailed:
        return tr("Installation failed");
    case FactoryRestoreFailed:
        return tr("Restoring the factory settings failed");
    case TargetDirNotFound:
        return tr("Target directory of installation does not exist");
    case NotInitialized:
        return tr("Installation was not initalized");
    case GeneralError:
        return tr("An error occured");
    }
    return {};
}

} // namespace Installation
