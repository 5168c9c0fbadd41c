/*
 * Keeps the list of attached sticks and runs the mount tools on them. A change in the label folder
 * starts a scan: the device list runs blkid, works out what came and went, and calls back into
 * this class with the new index, mount folders and, if wanted, labels. The index of the last
 * inserted stick is the link to the other half: the "last USB" calls look up its record and pass
 * it to the mount or unmount call. Tool runs block the caller until they end or their wait runs
 * out.
 */
#include "hmi_commonsource/CommonCore/Common/stickmanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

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

// The initialisers read m_options, since the parameter has been moved from. The callbacks use the
// property map, index and name, which are declared before m_blkidList and so already exist when it
// is built. An empty function is passed when labels are not followed.
StickManager::StickManager(Options options, QObject *parent)
    : IUsbManagement(parent)
    , m_options(std::move(options))
    , m_watcher(new LabelFolderWatcher(m_options.labelFolder, this))
    , m_blkidList(m_options.blkid,
                  {[this](int index) { setIndexOfLastInsertedUSB(index); },
                   [this](const QString &devPath) { return formatAndCreateMountDirectory(devPath); },
                   m_options.followLabels
                       ? std::function<void(const QString &)>([this](const QString &label) { setLastUsbName(label); })
                       : std::function<void(const QString &)>()})
{
    // Set before the first scan, so that a stick found by that scan replaces the -1 and is not
    // overwritten by it.
    if (m_options.publishIndexAtStart)
        m_controlPropertyData.insert(QStringLiteral("currentUsbIndex"), m_lastInserted);
    connect(m_watcher, &LabelFolderWatcher::labelFolderChanged, this, &StickManager::updateDeviceList);
    // The first scan is this class's own (no program class is built yet).
    StickManager::updateDeviceList(QString());
}

StickManager::~StickManager() = default;

QString StickManager::decoded(const QByteArray &output) const
{
    return HMI::decodeToolOutput(output, m_options.blkid.encoding);
}

void StickManager::timedOut(const char *action, const char *process, const usbStorageDevice &device) const
{
    if (m_options.warnOnFailure)
        qCWarning(lcUsb).noquote() << QStringLiteral("Timeout while %1 usb device:").arg(QLatin1String(action))
                                   << device.getDevPath() << "mountpath:" << device.getMountPath();
    else
        qCDebug(lcUsb).noquote() << QLatin1String(process) + QStringLiteral(" --> timeOut");
    if (m_options.showProblem)
        m_options.showProblem();
}

// The scan in the constructor has already run with the default wait, so new values count from the
// next tool run on.
void StickManager::setToolWaits(int blkidMs, int mountMs, int umountMs)
{
    m_blkidWaitMs = blkidMs;
    m_mountWaitMs = mountMs;
    m_umountWaitMs = umountMs;
}

void StickManager::updateDeviceList(const QString &dirChanged)
{
    // Which folder changed does not matter, because a scan covers the whole list. A scan that
    // fails returns before the signal, while a completed one emits it even if the labels are the
    // same as before.
    Q_UNUSED(dirChanged)
    if (!m_blkidList.runAndScan(m_blkidWaitMs)) {
        if (m_options.warnOnFailure)
            qCWarning(lcUsb) << "Timeout while updating usb devices";
        else
            qCDebug(lcUsb) << "blkidProcess --> timeOut";
        if (m_options.showProblem)
            m_options.showProblem();
        return;
    }
    emit usbLabelListChanged();
}

QString StickManager::formatAndCreateMountDirectory(QString devPath)
{
    return BlkidDeviceList::mountFolder(devPath, m_options.usbRoot ? m_options.usbRoot() : QString());
}

QStringList StickManager::getUsbLabelList()
{
    // Built afresh from the records on each call, so a position in this list is also the index of
    // the device in getUsbStorageDeviceFromList.
    m_usbLabelList.clear();
    for (const usbStorageDevice &device : m_blkidList.devices())
        m_usbLabelList << device.getLabel();
    return m_usbLabelList;
}

QQmlPropertyMap *StickManager::controlPropertyData()
{
    return &m_controlPropertyData;
}

void StickManager::setIndexOfLastInsertedUSB(const int &index)
{
    // The member and the published property are changed together, so C++ callers and QML read the
    // same index.
    m_lastInserted = index;
    m_controlPropertyData.insert(QStringLiteral("currentUsbIndex"), index);
    if (!m_options.warnOnFailure)
        qCDebug(lcUsb) << "currentUsbIndex" << index;
}

int StickManager::getIndexOfLastInsertUSB() const
{
    return m_lastInserted;
}

usbStorageDevice StickManager::getUsbStorageDeviceFromList(const int &index)
{
    // The const view selects the const overload; a plain call would choose this method again and
    // recurse without end.
    return qAsConst(*this).getUsbStorageDeviceFromList(index);
}

usbStorageDevice StickManager::getUsbStorageDeviceFromList(const int &index) const
{
    const QList<usbStorageDevice> &devices = m_blkidList.devices();
    // The index is -1 until a stick has been inserted, and one kept from an earlier scan may be
    // past the end. Both give an empty record, which callers detect with isEmpty().
    if (index < 0 || index >= devices.size())
        return {};
    return devices.at(index);
}

bool StickManager::mount(const usbStorageDevice &device)
{
    if (device.isEmpty())
        return false;
    // mount needs an existing folder as its target; mkpath also creates missing parent folders.
    if (!QFileInfo(device.getMountPath()).isDir())
        QDir().mkpath(device.getMountPath());
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("mount"), {device.getDevPath(), device.getMountPath()},
                                  Platform::ProcessOptions::withTimeout(m_mountWaitMs));
    if (result.timedOut) {
        timedOut("mounting", "mountProcess", device);
        return false;
    }
    if (!m_options.warnOnFailure)
        qCDebug(lcUsb) << "mount output" << decoded(result.standardOutput);
    // The verdict is formed from the tool's result together with the device and folder. Printed
    // output and plain failure both return false; only the latter goes on to log the error text.
    switch (Platform::mountVerdict(result, device.getDevPath(), device.getMountPath())) {
    case Platform::MountVerdict::Mounted:
        return true;
    case Platform::MountVerdict::OutputPrinted:
        if (m_options.warnOnFailure)
            qCCritical(lcUsb) << "Mount-Error";
        else
            qCDebug(lcUsb) << "Mount-Error";
        return false;
    case Platform::MountVerdict::Failed:
        break;
    }
    if (m_options.warnOnFailure)
        qCCritical(lcUsb).noquote() << "Mount-Error" << decoded(result.standardError).trimmed();
    else
        qCDebug(lcUsb).noquote() << "Mount-Error" << decoded(result.standardError).trimmed();
    return false;
}

// The flush comes first, so pending writes go out even when the call ends early. A folder that
// does not exist cannot have anything mounted on it and therefore counts as unmounted.
bool StickManager::unmountUSB(const usbStorageDevice &device)
{
    ::sync();
    if (!QFileInfo(device.getMountPath()).isDir())
        return true;
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("umount"), {device.getMountPath()}, Platform::ProcessOptions::withTimeout(m_umountWaitMs));
    if (result.timedOut) {
        timedOut("unmounting", "unmountProcess", device);
        return false;
    }
    if (!m_options.warnOnFailure)
        qCDebug(lcUsb) << "unmount output" << decoded(result.standardOutput);
    if (Platform::unmountSucceeded(result, device.getMountPath()))
        return true;
    if (m_options.warnOnFailure)
        qCWarning(lcUsb).noquote() << "Unmounting failed:" << device.getMountPath()
                                   << decoded(result.standardError).trimmed();
    return false;
}

usbStorageDevice StickManager::mountLastUSB()
{
    // A copy of the record, returned only after a successful mount, so a non-empty result tells
    // the caller that its mount path can be used.
    usbStorageDevice device = getUsbStorageDeviceFromList(getIndexOfLastInsertUSB());
    if (device.isEmpty() || !mount(device))
        return {};
    return device;
}

bool StickManager::unmountLastUSB()
{
    const usbStorageDevice device = getUsbStorageDeviceFromList(getIndexOfLastInsertUSB());
    if (device.isEmpty())
        return false;
    return unmountUSB(device);
}

// Dividing as double keeps fractions: 1572864 bytes gives 1.5. If the stick is not mounted, the
// figure is that of the file system on which the bare folder lies.
double StickManager::avialableSpaceMB(const usbStorageDevice &device) const
{
    const QStorageInfo storage(device.getMountPath());
    // An unusable path gives -1 bytes: no room.
    const double mebibytes = double(qMax<qint64>(storage.bytesAvailable(), 0)) / 1024 / 1024;
    qCDebug(lcUsb).noquote() << QStringLiteral("Available space on USB: %1 MB").arg(mebibytes);
    return mebibytes;
}

int StickManager::availableUSBs() const
{
    return m_blkidList.devices().size();
}

QString StickManager::lastUsbName() const
{
    return m_lastUsbName;
}

void StickManager::setLastUsbName(const QString &name)
{
    // An unchanged name emits nothing, which also ends any loop between this property and a
    // binding that writes it back.
    if (name == m_lastUsbName)
        return;
    m_lastUsbName = name;
    emit lastUsbNameChanged();
}

} // namespace ExternalStorage
