#pragma once

#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;
class QProcess;

// Every action that changes the machine or reaches beyond it goes through here:
// reboot, writes to devices, and the tools reboot, mount, umount, killall,
// fsck.vfat, sudo, hwclock, date (setting the clock), ifconfig, ip, ping, nslookup,
// tcpdump, the soft-PLC init script, the panel's own tools and the touch tools.
//
// While the panel paths are redirected (PANEL_ROOT set), nothing here acts on the
// host: in-process actions are only appended to the record file below the root,
// and a tool runs only when the executable found for it lies inside the root (a
// stub); otherwise the call is recorded and fails. A process marked as a test
// refuses every real action even without a root.
namespace Platform::System {

// The record file of the actions taken while redirected: "<root>/system-actions.log".
QString recordFilePath();

// Marks this process as a test: from now on no real action is ever taken.
void markTestProcess();
bool isTestProcess();

// Runs a tool that changes the machine. Returns the tool's result; a refused call
// has started == false and leaves the machine unchanged.
[[nodiscard]] ProcessResult runTool(const QString &program, const QStringList &arguments,
                                    const ProcessOptions &options = {});

// Starts a tool that keeps running on its own (a server of the panel) without
// waiting for it; the process belongs to parent. Null when the start was refused
// (while redirected: no stub inside the root) or the tool could not be started.
[[nodiscard]] QProcess *startTool(const QString &program, const QStringList &arguments, QObject *parent);

// Deletes a process started by startTool (later, from the event loop) once it has
// ended, so that a server that stops or is stopped leaves no object behind.
void disposeWhenFinished(QProcess *process);

// Starts a tool detached from this program and returns at once: the tool keeps
// running after this program ends, and its result is not reported. False when the
// start was refused (while redirected: no stub inside the root; a test process
// without a root) or the tool could not be started.
[[nodiscard]] bool startToolDetached(const QString &program, const QStringList &arguments);

// Runs one command line through the system shell. While redirected the line is
// recorded and only its first word runs, as a stub inside the root, with the rest of
// the line split into arguments (no shell, no redirection).
[[nodiscard]] ProcessResult runShellCommand(const QString &commandLine, const ProcessOptions &options = {});

// Restarts the panel (sync, then the reboot system call). Returns false when the
// request was refused or failed; while redirected it is only recorded (and true).
[[nodiscard]] bool reboot();

// Writes bytes to a device file such as the PLC retain memory. While redirected the
// write is only recorded. Returns false when nothing was written.
[[nodiscard]] bool writeDevice(const QString &devicePath, const QByteArray &data);

// Result of eraseDevice.
enum class EraseResult {
    Erased, // every byte overwritten with zeros and synced
    Missing, // nothing at the path; nothing was created
    NotADevice, // neither a character nor a block device (nor an allowed file)
    Failed, // the device could not be opened, written or synced
};

// Overwrites a memory device such as the PLC retain memory with zeros, from its
// start to its end: blocks of zeros are written until the device reports that it is
// full or a write comes back short, then it is synced. Only character and block
// devices are written, and a regular file only when allowRegularFile is set (it is
// zeroed up to its current size and never grows). A missing path is never created.
// The path is a panel path ("/dev/kv-fram0"), resolved below the root while
// redirected; then the request is recorded, and only a path inside the root is
// written.
[[nodiscard]] EraseResult eraseDevice(const QString &devicePath, bool allowRegularFile = false);

} // namespace Platform::System
