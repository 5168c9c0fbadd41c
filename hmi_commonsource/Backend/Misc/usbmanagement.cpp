#include "hmi_commonsource/Backend/Misc/usbmanagement.h"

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

// The device of a "blkid" line names its mount folder below the USB root: only a
// bare device name ("sda1") may do that, never one that climbs out of it.
bool hasPlainDeviceName(const QString &line)
{
    QString name = line.section(QLatin1Char(' '), 0, 0);
    name.remove(QLatin1Char(':'));
    name.remove(0, 5); // "/dev/"
    for (const QChar c : qAsConst(name)) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.'));
}

} // namespace

UsbManagement::UsbManagement(QObject *parent)
    : IUsbManagement(parent)
    , m_watcher(new LabelFolderWatcher(Config::ConfigurationBase::DISK_LABEL_PATH, this))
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
    const Platform::ProcessResult blkid =
        Platform::runProcess(QStringLiteral("blkid"), {}, Platform::ProcessOptions::withTimeout(m_blkidWaitMs));
    if (blkid.timedOut) {
        qWarning() << "Timeout while updating usb devices";
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return;
    }
    const QStringList lines = HMI::decodeToolOutput(blkid.standardOutput, HMI::ToolOutputEncoding::Utf8)
                                  .split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    addNewUsbDeviceToDeviceList(lines);
    removeUsbDeviceFromDeviceList(lines);
    extractNeededInformationFromLinuxDeviceList();
    emit usbLabelListChanged();
}

void UsbManagement::addNewUsbDeviceToDeviceList(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("/dev/sd")) || m_rawDeviceLines.contains(line))
            continue;
        if (!hasPlainDeviceName(line)) {
            qWarning().noquote() << "USB device with an unusable name ignored:" << line;
            continue;
        }
        m_rawDeviceLines.append(line);
        setIndexOfLastInsertedUSB(m_rawDeviceLines.size() - 1);
        qInfo() << "USB device connected. Total device count:" << m_rawDeviceLines.size();
    }
}

void UsbManagement::removeUsbDeviceFromDeviceList(const QStringList &lines)
{
    const QStringList known = m_rawDeviceLines;
    for (const QString &line : known) {
        if (lines.contains(line))
            continue;
        m_rawDeviceLines.removeAll(line);
        const int last = m_rawDeviceLines.size() - 1;
        setIndexOfLastInsertedUSB(last);
        qInfo() << "USB device disconnected. Total device count:" << last;
    }
}

void UsbManagement::extractNeededInformationFromLinuxDeviceList()
{
    m_devices.clear();
    for (const QString &line : qAsConst(m_rawDeviceLines)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        QString devPath = fields.value(0);
        devPath.remove(QLatin1Char(':'));
        bool known = false;
        for (const usbStorageDevice &device : qAsConst(m_devices))
            known = known || device.getDevPath() == devPath;
        if (known)
            continue;
        // A line with the device alone has no second field: the label stays empty.
        QString label = fields.value(1);
        label.remove(QStringLiteral("LABEL="), Qt::CaseInsensitive);
        label.remove(QLatin1Char('"'));
        m_devices.append(usbStorageDevice(label, devPath, formatAndCreateMountDirectory(devPath)));
        setLastUsbName(label);
    }
}

QString UsbManagement::formatAndCreateMountDirectory(QString devPath)
{
    devPath.remove(QStringLiteral("/dev/"));
    const QString folder = Config::ConfigurationBase::m_strDISK_USB + QLatin1Char('/') + devPath + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

QStringList UsbManagement::getUsbLabelList()
{
    m_usbLabelList.clear();
    for (const usbStorageDevice &device : qAsConst(m_devices))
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
    if (index < 0 || index >= m_devices.size())
        return {};
    return m_devices.at(index);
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
        qWarning().noquote() << "Timeout while mounting usb device:" << device.getDevPath() << "mountpath:"
                   << device.getMountPath();
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return false;
    }
    switch (Platform::mountVerdict(result, device.getDevPath(), device.getMountPath())) {
    case Platform::MountVerdict::Mounted:
        return true;
    case Platform::MountVerdict::OutputPrinted:
        qCritical() << "Mount-Error";
        return false;
    case Platform::MountVerdict::Failed:
        break;
    }
    qCritical().noquote() << "Mount-Error"
                          << HMI::decodeToolOutput(result.standardError, HMI::ToolOutputEncoding::Utf8).trimmed();
    return false;
}

bool UsbManagement::unmountUSB(const usbStorageDevice &device)
{
    ::sync();
    if (!QFileInfo(device.getMountPath()).isDir())
        return true;
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("umount"), {device.getMountPath()},
                                  Platform::ProcessOptions::withTimeout(m_umountWaitMs));
    if (result.timedOut) {
        qWarning().noquote() << "Timeout while unmounting usb device:" << device.getDevPath() << "mountpath:"
                   << device.getMountPath();
        HMI::CMessageBoxDialog::Show(tr("ProblemWithThisUSB"), false);
        return false;
    }
    if (Platform::unmountSucceeded(result, device.getMountPath()))
        return true;
    qWarning().noquote() << "Unmounting failed:" << device.getMountPath()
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
    qDebug().noquote() << QStringLiteral("Available space on USB: %1 MB").arg(mebibytes);
    return mebibytes;
}

int UsbManagement::availableUSBs() const
{
    return m_devices.size();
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
