#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/CommonCore/Common/labelfolderwatcher.h"
#include "hmi_commonsource/CommonCore/Common/mounttable.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Common/tooloutput.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

namespace ExternalStorage {

namespace {

// The updater reads the tool's output as UTF-8, takes bare device names only and
// logs the device count.
BlkidDeviceList::Options blkidOptions()
{
    BlkidDeviceList::Options options;
    options.encoding = HMI::ToolOutputEncoding::Utf8;
    options.plainDeviceNamesOnly = true;
    options.logDeviceCounts = true;
    return options;
}

} // namespace

UsbManagement::UsbManagement(QObject *parent)
    : IUsbManagement(parent)
    , m_watcher(new LabelFolderWatcher(Config::ConfigurationBase::DISK_LABEL_PATH, this))
    , m_blkidList(blkidOptions(),
                  {[this](int index) { setIndexOfLastInsertedUSB(index); },
                   [this](const QString &devPath) { return formatAndCreateMountDirectory(devPath); },
                   [this](const QString &label) { setLastUsbName(label); }})
{
    connect(m_watcher, &LabelFolderWatcher::labelFolderChanged, this, &UsbManagement::updateDeviceList);
    updateDeviceList(QString());
}

UsbManagement::~UsbManagement() = default;

void UsbManagement::setToolWaits(int blkidMs, int mountMs, int umountMs)
{
    m_blkidWaitMs = blkidMs;
    m_mountWaitMs = mountMs;
    m_umountWaitMs = umountMs;
}

void UsbManagement::updateDeviceList(const QString &dirChanged)
{
    Q_UNUSED(dirChanged)
    if (!m_blkidList.runAndScan(m_blkidWaitMs)) {
        qCWarning(lcUsb) << "Timeout while updating usb devices";
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return;
    }
    emit usbLabelListChanged();
}

QString UsbManagement::formatAndCreateMountDirectory(QString devPath)
{
    return BlkidDeviceList::mountFolder(devPath, Config::ConfigurationBase::m_strDISK_USB);
}

QStringList UsbManagement::getUsbLabelList()
{
    m_usbLabelList.clear();
    for (const usbStorageDevice &device : m_blkidList.devices())
        m_usbLabelList << device.getLabel();
    return m_usbLabelList;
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
    const QList<usbStorageDevice> &devices = m_blkidList.devices();
    if (index < 0 || index >= devices.size())
        return {};
    return devices.at(index);
}

bool UsbManagement::mount(const usbStorageDevice &device)
{
    if (device.isEmpty())
        return false;
    if (!QFileInfo(device.getMountPath()).isDir())
        QDir().mkpath(device.getMountPath());
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("mount"), {device.getDevPath(), device.getMountPath()},
                                  Platform::ProcessOptions::withTimeout(m_mountWaitMs));
    if (result.timedOut) {
        qCWarning(lcUsb).noquote() << "Timeout while mounting usb device:" << device.getDevPath()
                                   << "mountpath:" << device.getMountPath();
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return false;
    }
    switch (Platform::mountVerdict(result, device.getDevPath(), device.getMountPath())) {
    case Platform::MountVerdict::Mounted:
        return true;
    case Platform::MountVerdict::OutputPrinted:
        qCCritical(lcUsb) << "Mount-Error";
        return false;
    case Platform::MountVerdict::Failed:
        break;
    }
    qCCritical(lcUsb).noquote() << "Mount-Error"
                                << HMI::decodeToolOutput(result.standardError, HMI::ToolOutputEncoding::Utf8).trimmed();
    return false;
}

bool UsbManagement::unmountUSB(const usbStorageDevice &device)
{
    ::sync();
    if (!QFileInfo(device.getMountPath()).isDir())
        return true;
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("umount"), {device.getMountPath()}, Platform::ProcessOptions::withTimeout(m_umountWaitMs));
    if (result.timedOut) {
        qCWarning(lcUsb).noquote() << "Timeout while unmounting usb device:" << device.getDevPath()
                                   << "mountpath:" << device.getMountPath();
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return false;
    }
    if (Platform::unmountSucceeded(result, device.getMountPath()))
        return true;
    qCWarning(lcUsb).noquote() << "Unmounting failed:" << device.getMountPath()
                               << HMI::decodeToolOutput(result.standardError, HMI::ToolOutputEncoding::Utf8).trimmed();
    return false;
}

usbStorageDevice UsbManagement::mountLastUSB()
{
    const usbStorageDevice device = getUsbStorageDeviceFromList(getIndexOfLastInsertUSB());
    if (device.isEmpty() || !mount(device))
        return {};
    return device;
}

bool UsbManagement::unmountLastUSB()
{
    const usbStorageDevice device = getUsbStorageDeviceFromList(getIndexOfLastInsertUSB());
    if (device.isEmpty())
        return false;
    return unmountUSB(device);
}

double UsbManagement::avialableSpaceMB(const usbStorageDevice &device) const
{
    const QStorageInfo storage(device.getMountPath());
    // An unusable path gives -1 bytes: no room.
    const double mebibytes = double(qMax<qint64>(storage.bytesAvailable(), 0)) / 1024 / 1024;
    qCDebug(lcUsb).noquote() << QStringLiteral("Available space on USB: %1 MB").arg(mebibytes);
    return mebibytes;
}

int UsbManagement::availableUSBs() const
{
    return m_blkidList.devices().size();
}

QString UsbManagement::lastUsbName() const
{
    return m_lastUsbName;
}

void UsbManagement::setLastUsbName(const QString &name)
{
    if (name == m_lastUsbName)
        return;
    m_lastUsbName = name;
    emit lastUsbNameChanged();
}

} // namespace ExternalStorage
