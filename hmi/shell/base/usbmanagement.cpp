#include "usbmanagement.h"

#include "cmessageboxdialog.h"
#include "configuration.h"
#include "panelpaths.h"
#include "processrunner.h"
#include "systemseam.h"
#include "tooloutput.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <unistd.h>

namespace ExternalStorage {

namespace {

constexpr int kBlkidTimeoutMs = 10000;
constexpr int kMountTimeoutMs = 10000;
constexpr int kUmountTimeoutMs = 5000;
const QString kProblemWithThisUsb = QStringLiteral("ProblemWithThisUSB");

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A field of the mount table, with its octal escapes ("\040" for a blank) decoded.
QString unescapeMountField(const QString &field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

// The (device, mount folder) pairs of the system's mount table.
QList<QPair<QString, QString>> mountTable()
{
    QList<QPair<QString, QString>> entries;
    QFile file(Platform::panelPath(QStringLiteral("/proc/self/mounts")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        entries.append({unescapeMountField(QString::fromUtf8(fields.at(0))),
                        withoutTrailingSlash(unescapeMountField(QString::fromUtf8(fields.at(1))))});
    }
    return entries;
}

bool isMountedOn(const QString &device, const QString &folder)
{
    const QString target = withoutTrailingSlash(folder);
    for (const auto &entry : mountTable())
        if (entry.first == device && entry.second == target)
            return true;
    return false;
}

bool isMountPoint(const QString &folder)
{
    const QString target = withoutTrailingSlash(folder);
    for (const auto &entry : mountTable())
        if (entry.second == target)
            return true;
    return false;
}

} // namespace

usbManagement::usbManagement(QObject *parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    m_controlPropertyMap.insert(QStringLiteral("currentUsbIndex"), m_indexOfLastInsertedUSB);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &folder) {
        if (folder == Config::Configuration::DISK_LABEL_PATH)
            updateDeviceList(folder);
        else
            onParentFolderChanged(folder);
    });
    // The label folder exists only while some labelled device exists; its parent is
    // watched too, so that the folder's return is noticed.
    const QString parentFolder = QFileInfo(Config::Configuration::DISK_LABEL_PATH).absolutePath();
    if (QFileInfo(parentFolder).isDir())
        m_watcher->addPath(parentFolder);
    watchLabelFolder();
    updateDeviceList(QString());
}

usbManagement::~usbManagement() = default;

void usbManagement::watchLabelFolder()
{
    const QString folder = Config::Configuration::DISK_LABEL_PATH;
    if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
}

void usbManagement::onParentFolderChanged(const QString &folder)
{
    Q_UNUSED(folder)
    const QString labels = Config::Configuration::DISK_LABEL_PATH;
    if (QFileInfo(labels).isDir() && !m_watcher->directories().contains(labels)) {
        m_watcher->addPath(labels);
        updateDeviceList(labels);
    }
}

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
    const QString output = HMI::decodeToolOutput(result.standardOutput);
    qDebug() << "mount output" << output;
    if (!output.isEmpty()) {
        qDebug() << "Mount-Error";
        return false;
    }
    if (result.succeeded())
        return true;
    // A stick that is mounted there already counts as mounted.
    if (isMountedOn(device.getDevPath(), device.getMountPath()))
        return true;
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
    if (result.succeeded())
        return true;
    return !isMountPoint(device.getMountPath());
}

} // namespace ExternalStorage
