/*
 * Configures the common StickManager for the updater programs; all behaviour set here travels
 * through one Options value.
 */
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"

namespace ExternalStorage {

namespace {

StickManager::Options updaterOptions()
{
    StickManager::Options options;
    options.blkid.encoding = HMI::ToolOutputEncoding::Utf8;
    options.blkid.plainDeviceNamesOnly = true;
    options.blkid.logDeviceCounts = true;
    options.labelFolder = Config::ConfigurationBase::DISK_LABEL_PATH;
    // A function and not a copy, so the USB root is read when asked for and later changes to it
    // count.
    options.usbRoot = [] { return Config::ConfigurationBase::m_strDISK_USB; };
    options.showProblem = [] { HMI::CMessageBoxDialog::Show(UsbManagement::tr("ProblemWithThisUSB"), false); };
    options.followLabels = true;
    options.warnOnFailure = true;
    return options;
}

} // namespace

// The options are built before the base class exists, hence a free function that needs no object.
UsbManagement::UsbManagement(QObject *parent)
    : StickManager(updaterOptions(), parent)
{ }

} // namespace ExternalStorage
