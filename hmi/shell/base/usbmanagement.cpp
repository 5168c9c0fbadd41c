#include "hmi/shell/base/usbmanagement.h"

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

} // namespace

usbManagement::usbManagement(QObject *parent)
    : QObject(parent)
    , m_watcher(new LabelFolderWatcher(Config::Configuration::DISK_LABEL_PATH, this))
{
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), m_indexOfLastInsertedUSB);
    connect(m_watcher, &LabelFolderWatcher::labelFolderChanged, this, &usbManagement::updateDeviceList);
    updateDeviceList(QString());
}

usbManagement::~usbManagement() = default;

void usbManagement::updateDeviceList(QString dirChanged)
{
    Q_UNUSED(dirChanged)
    const Platform::ProcessResult blkid = Platform::runProcess(
        QStringLiteral("blkid"), {}, Platform::ProcessOptions::withTimeout(kBlkidTimeoutMs));
    if (blkid.timedOut) {
        qDebug() << "blkidProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return;
    }
    const QStringList lines = HMI::decodeToolOutput(blkid.standardOutput).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    addNewUsbDeviceToDeviceList(lines);
    removeUsbDeviceFromDeviceList(lines);
    extractNeededInformationFromLinuxDeviceList();
    emit usbLabelListChanged();
}

void usbManagement::addNewUsbDeviceToDeviceList(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("/dev/sd")))
            continue;
        if (!m_knownLines.contains(line)) {
            m_knownLines.append(line);
            setIndexOfLastInsertedUSB(m_knownLines.indexOf(line));
        }
        qDebug().noquote() << "USB angeschlossen = " + line;
    }
}

void usbManagement::removeUsbDeviceFromDeviceList(const QStringList &lines)
{
    const QStringList known = m_knownLines;
    for (const QString &line : known) {
        if (lines.contains(line))
            continue;
        m_knownLines.removeAll(line);
        setIndexOfLastInsertedUSB(m_knownLines.size() - 1);
    }
}

void usbManagement::extractNeededInformationFromLinuxDeviceList()
{
    m_devices.clear();
    for (const QString &line : qAsConst(m_knownLines)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        QString devicePath = fields.value(0);
        devicePath.remove(QLatin1Char(':'));
        bool known = false;
        for (const usbStorageDevice &device : qAsConst(m_devices))
            known = known || device.getDevPath() == devicePath;
        if (known)
            continue;
        QString label = fields.value(1);
        label.remove(QStringLiteral("LABEL="), Qt::CaseInsensitive);
        label.remove(QLatin1Char('"'));
        m_devices.append(usbStorageDevice(label, devicePath, formatAndCreateMountDirectory(devicePath)));
    }
    for (const usbStorageDevice &device : qAsConst(m_devices)) {
        qDebug() << "device.getDevPath()" << device.getDevPath();
        qDebug() << "device.getLabel()" << device.getLabel();
        qDebug() << "device.getMountPath()" << device.getMountPath();
    }
}

QString usbManagement::formatAndCreateMountDirectory(QString devicePath)
{
    devicePath.remove(QStringLiteral("/dev/"));
    const QString folder = Config::Configuration::m_strDISK_USB + QLatin1Char('/') + devicePath + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

void usbManagement::setIndexOfLastInsertedUSB(const int &index)
{
    m_indexOfLastInsertedUSB = index;
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), index);
    qDebug() << "currentUsbIndex" << index;
}

int usbManagement::getIndexOfLastInsertUSB() const
{
    return m_indexOfLastInsertedUSB;
}

usbStorageDevice usbManagement::getUsbStorageDeviceFromList(const int &index) const
{
    if (index < 0 || index >= m_devices.size())
        return usbStorageDevice();
    return m_devices.at(index);
}

QStringList usbManagement::getUsbLabelList()
{
    m_usbLabelList.clear();
    for (const usbStorageDevice &device : qAsConst(m_devices))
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
        qDebug() << "mountProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return false;
    }
    qDebug() << "mount output" << HMI::decodeToolOutput(result.standardOutput);
    switch (Platform::mountVerdict(result, device.getDevPath(), device.getMountPath())) {
    case Platform::MountVerdict::Mounted:
        return true;
    case Platform::MountVerdict::OutputPrinted:
        qDebug() << "Mount-Error";
        return false;
    case Platform::MountVerdict::Failed:
        break;
    }
    qDebug().noquote() << "Mount-Error" << HMI::decodeToolOutput(result.standardError).trimmed();
    return false;
}

bool usbManagement::unmountUSB(const usbStorageDevice &device)
{
    ::sync();
    if (!QFileInfo(device.getMountPath()).isDir())
        return true;
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("umount"), {device.getMountPath()},
                                  Platform::ProcessOptions::withTimeout(kUmountTimeoutMs));
    if (result.timedOut) {
        qDebug() << "unmountProcess --> timeOut";
        HMI::CMessageBoxDialog::Show(kProblemWithThisUsb, false);
        return false;
    }
    qDebug() << "unmount output" << HMI::decodeToolOutput(result.standardOutput);
    return Platform::unmountSucceeded(result, device.getMountPath());
}

} // namespace ExternalStorage
