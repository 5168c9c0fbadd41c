#pragma once

#include "hmi_commonsource/CommonCore/Common/tooloutput.h"
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace ExternalStorage {

// The sticks that "blkid" lists: its "/dev/sd" lines in the order of their first
// appearance, and one record (device path, label, mount folder) per distinct device
// path made of them. A scan runs the three steps in order: add the new lines, drop
// the vanished ones, rebuild the records. The programs' stick managers differ only
// in the options.
class BlkidDeviceList
{
public:
    struct Options
    {
        // How the tool's output bytes are read.
        HMI::ToolOutputEncoding encoding = HMI::ToolOutputEncoding::Latin1;
        // A line whose device name is not a bare name (it could place its mount folder
        // outside the USB root) is left out with a warning.
        bool plainDeviceNamesOnly = false;
        // The machine HMI's trace: each stick line of a scan and the records rebuilt.
        bool traceLines = false;
        // The updater's log: the device count after each arrival and departure.
        bool logDeviceCounts = false;
    };

    // What the list tells its manager.
    struct Hooks
    {
        // The index of the line appended last, or after a removal the last index
        // (-1 when none is left).
        std::function<void(int)> indexChanged;
        // The mount folder of a device path (created when missing).
        std::function<QString(const QString &)> mountFolder;
        // Each record's label as it is rebuilt; may be empty.
        std::function<void(const QString &)> recordAdded;
    };

    BlkidDeviceList(const Options &options, Hooks hooks);

    // The three steps over the tool's output: read up to the first NUL byte and
    // split at "\n" keeping empty parts.
    void scan(const QByteArray &output);
    // Runs "blkid" without arguments (no shell), waits up to timeoutMs and scans its
    // output. False when it did not finish in time: nothing changes then.
    [[nodiscard]] bool runAndScan(int timeoutMs);

    // The mount folder of a device below the USB root: "/dev/" removed, the root and
    // "/" in front, "/" behind; created with its parents when missing.
    static QString mountFolder(QString devicePath, const QString &usbRoot);

    void addNewLines(const QStringList &lines);
    void removeVanishedLines(const QStringList &lines);
    // The records of the known lines, one per distinct device path.
    void rebuild();

    const QStringList &knownLines() const { return m_knownLines; }
    const QList<usbStorageDevice> &devices() const { return m_devices; }

private:
    Options m_options;
    Hooks m_hooks;
    QStringList m_knownLines;
    QList<usbStorageDevice> m_devices;
};

} // namespace ExternalStorage
