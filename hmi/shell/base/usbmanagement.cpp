#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi_commonsource/CommonCore/Common/labelfolderwatcher.h"
#include "hmi_commonsource/CommonCore/Common/mounttable.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Common/tooloutput.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ExternalStorage {

namespace {

constexpr int kBlkidTimeoutMs = 10000;
constexpr int kMountTimeoutMs = 10000;
constexpr int kUmountTimeoutMs = 5000;
const QString kProblemWithThisUsb = QStringLiteral("ProblemWithThisUSB");

// The machine HMI reads the tool's output as Latin-1 and traces every stick line.
BlkidDeviceList::Options blkidOptions()
{
    BlkidDeviceList::Options options;
    options.encoding = HMI::ToolOutputEncoding::Latin1;
    options.traceLines = true;
    return options;
}

} // namespace

usbManagement::usbManagement(QObject *parent)
    : QObject(parent)
    , m_watcher(new LabelFolderWatcher(Config::Configuration::DISK_LABEL_PATH, this))
    , m_blkidList(blkidOptions(),
                  {[this](int index) { setIndexOfLastInsertedUSB(index); },
                   [this](const QString &devicePath) { return formatAndCreateMountDirectory(devicePath); },
                   {}})
{
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), m_indexOfLastInsertedUSB);
    connect(m_watcher, &LabelFolderWatcher::labelFolderChanged, this, &usbManagement::updateDeviceList);
    updateDeviceList(QString());
}

usbManagement::~usbManagement() = default;

void usbManagement::updateDeviceList(QString dirChanged)
{
    Q_UNUSED(dirChanged)
    if (!m_blkidList.runAndScan(kBlkidTimeoutMs)) {
        qCDebug(lcUsb) << "blkidProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return;
    }
    emit usbLabelListChanged();
}

QString usbManagement::formatAndCreateMountDirectory(QString devicePath)
{
    return BlkidDeviceList::mountFolder(devicePath, Config::Configuration::m_strDISK_USB);
}

void usbManagement::setIndexOfLastInsertedUSB(const int &index)
{
    m_indexOfLastInsertedUSB = index;
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), index);
    qCDebug(lcUsb) << "currentUsbIndex" << index;
}

int usbManagement::getIndexOfLastInsertUSB() const
{
    return m_indexOfLastInsertedUSB;
}

usbStorageDevice usbManagement::getUsbStorageDeviceFromList(const int &index) const
{
    const QList<usbStorageDevice> &devices = m_blkidList.devices();
    if (index < 0 || index >= devices.size())
        return usbStorageDevice();
    return devices.at(index);
}

QStringList usbManagement::getUsbLabelList()
{
    m_usbLabelList.clear();
    for (const usbStorageDevice &device : m_blkidList.devices())
        m_usbLabelList.append(device.getLabel());
    return m_usbLabelList;
}

bool usbManagement::mount(const usbStorageDevice &device)
{
    if (device.isEmpty())
        return false;
    if (!QFileInfo(device.getMountPath()).isDir())
        QDir().mkpath(device.getMountPath());
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("mount"), {device.getDevPath(), device.getMountPath()},
                                  Platform::ProcessOptions::withTimeout(kMountTimeoutMs));
    if (result.timedOut) {
        qCDebug(lcUsb) << "mountProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return false;
    }
    qCDebug(lcUsb) << "mount output" << HMI::decodeToolOutput(result.standardOutput);
    switch (Platform::mountVerdict(result, device.getDevPath(), device.getMountPath())) {
    case Platform::MountVerdict::Mounted:
        return true;
    case Platform::MountVerdict::OutputPrinted:
        qCDebug(lcUsb) << "Mount-Error";
        return false;
    case Platform::MountVerdict::Failed:
        break;
    }
    qCDebug(lcUsb).noquote() << "Mount-Error" << HMI::decodeToolOutput(result.standardError).trimmed();
    return false;
}

bool usbManagement::unmountUSB(const usbStorageDevice &device)
{
    ::sync();
    if (!QFileInfo(device.getMountPath()).isDir())
        return true;
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("umount"), {device.getMountPath()}, Platform::ProcessOptions::withTimeout(kUmountTimeoutMs));
    if (result.timedOut) {
        qCDebug(lcUsb) << "unmountProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return false;
    }
    qCDebug(lcUsb) << "unmount output" << HMI::decodeToolOutput(result.standardOutput);
    return Platform::unmountSucceeded(result, device.getMountPath());
}

} // namespace ExternalStorage
