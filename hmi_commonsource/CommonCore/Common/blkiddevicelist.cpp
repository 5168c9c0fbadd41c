/*
 * Keeps a list of USB sticks up to date from successive outputs of "blkid". The known lines are
 * the only state carried from one scan to the next; the device records are derived from them and
 * built anew each time. A line is compared as a whole, so a stick whose label changes counts as
 * one new line and one vanished line. The hooks are called directly from within the steps, and all
 * but recordAdded must be set.
 */
#include "hmi_commonsource/CommonCore/Common/blkiddevicelist.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ExternalStorage {

namespace {

// The device of a "blkid" line names its mount folder below the USB root: only a
// bare device name ("sda1") may do that, never one that climbs out of it.
bool hasPlainDeviceName(const QString &line)
{
    QString name = line.section(QLatin1Char(' '), 0, 0);
    name.remove(QLatin1Char(':'));
    // Cutting a fixed five characters relies on the caller passing only lines that start with
    // "/dev/sd": "/dev/sda1:" leaves "sda1".
    name.remove(0, 5); // "/dev/"
    for (const QChar c : qAsConst(name)) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.'));
}

} // namespace

BlkidDeviceList::BlkidDeviceList(const Options &options, Hooks hooks)
    : m_options(options)
    , m_hooks(std::move(hooks))
{ }

void BlkidDeviceList::scan(const QByteArray &output)
{
    const QStringList lines =
        HMI::decodeToolOutput(output, m_options.encoding).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    // Adding comes before removing, so a relabelled single stick reports index 1 for its new line,
    // then 0 once the old one is gone.
    addNewLines(lines);
    removeVanishedLines(lines);
    rebuild();
}

bool BlkidDeviceList::runAndScan(int timeoutMs)
{
    const Platform::ProcessResult blkid =
        Platform::runProcess(QStringLiteral("blkid"), {}, Platform::ProcessOptions::withTimeout(timeoutMs));
    // Checked before scanning, since lines missing from an unfinished output would count as
    // removed sticks.
    if (blkid.timedOut)
        return false;
    scan(blkid.standardOutput);
    return true;
}

QString BlkidDeviceList::mountFolder(QString devicePath, const QString &usbRoot)
{
    // With the root "/media/usb", "/dev/sda1" gives "/media/usb/sda1/".
    devicePath.remove(QStringLiteral("/dev/"));
    QString folder = usbRoot + QLatin1Char('/') + devicePath + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

void BlkidDeviceList::addNewLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("/dev/sd")))
            continue;
        if (!m_knownLines.contains(line)) {
            if (m_options.plainDeviceNamesOnly && !hasPlainDeviceName(line)) {
                qCWarning(lcCommon).noquote() << "USB device with an unusable name ignored:" << line;
                // The line never becomes known, so the warning returns with each scan that lists
                // it.
                continue;
            }
            m_knownLines.append(line);
            // Called after the append, so the index is valid in the known lines, but the records
            // are still those of the previous scan.
            m_hooks.indexChanged(m_knownLines.size() - 1);
            if (m_options.logDeviceCounts)
                qCInfo(lcCommon) << "USB device connected. Total device count:" << m_knownLines.size();
        }
        if (m_options.traceLines)
            qCDebug(lcCommon).noquote() << "USB angeschlossen = " + line;
    }
}

void BlkidDeviceList::removeVanishedLines(const QStringList &lines)
{
    // The loop walks a copy because the member list shrinks inside it.
    const QStringList known = m_knownLines;
    for (const QString &line : known) {
        if (lines.contains(line))
            continue;
        m_knownLines.removeAll(line);
        const int last = m_knownLines.size() - 1;
        m_hooks.indexChanged(last);
        if (m_options.logDeviceCounts)
            qCInfo(lcCommon) << "USB device disconnected. Total device count:" << last;
    }
}

void BlkidDeviceList::rebuild()
{
    m_devices.clear();
    for (const QString &line : qAsConst(m_knownLines)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        QString devicePath = fields.value(0);
        devicePath.remove(QLatin1Char(':'));
        bool known = false;
        for (const usbStorageDevice &device : qAsConst(m_devices))
            known = known || device.getDevPath() == devicePath;
        // The first known line of a device path wins; later ones add no record.
        if (known)
            continue;
        // A line with the device alone has no second field: the label stays empty.
        QString label = fields.value(1);
        // A second field of LABEL="STICK" ends up as STICK.
        label.remove(QStringLiteral("LABEL="), Qt::CaseInsensitive);
        label.remove(QLatin1Char('"'));
        // The hook runs for every record on every scan, so it must cope with a folder that already
        // exists.
        m_devices.append(usbStorageDevice(label, devicePath, m_hooks.mountFolder(devicePath)));
        if (m_hooks.recordAdded)
            m_hooks.recordAdded(label);
    }
    if (!m_options.traceLines)
        return;
    for (const usbStorageDevice &device : qAsConst(m_devices)) {
        qCDebug(lcCommon) << "device.getDevPath()" << device.getDevPath();
        qCDebug(lcCommon) << "device.getLabel()" << device.getLabel();
        qCDebug(lcCommon) << "device.getMountPath()" << device.getMountPath();
    }
}

} // namespace ExternalStorage
