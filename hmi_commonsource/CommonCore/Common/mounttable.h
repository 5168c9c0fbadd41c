#pragma once

#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QList>
#include <QString>

// The system's mount table and the rules that tell whether a "mount" or "umount"
// run of a USB stick did its job. Shared by the stick managers of all programs.
namespace Platform {

struct MountEntry
{
    QString device; // as listed, octal escapes decoded
    QString folder; // without a trailing "/"
};

// The entries of "/proc/self/mounts" (a panel path); empty when it cannot be read.
QList<MountEntry> mountTable();

// True when the table lists the device on the folder (compared without the
// trailing "/").
bool isMountedOn(const QString &device, const QString &folder);
// True when the table lists anything on the folder.
bool isMountPoint(const QString &folder);

// The outcome of a "mount <device> <folder>" run that ended within its wait (the
// caller handles a time-out itself).
enum class MountVerdict {
    Mounted, // exit code 0 and nothing on the standard output, or the
             // device is on the folder already
    OutputPrinted, // text on the standard output: an error
    Failed, // any other failure; the error output says why
};
MountVerdict mountVerdict(const ProcessResult &result, const QString &device, const QString &folder);

// True when an "umount <folder>" run that ended within its wait left the folder
// unmounted: exit code 0, or the folder is no longer a mount point.
bool unmountSucceeded(const ProcessResult &result, const QString &folder);

} // namespace Platform
