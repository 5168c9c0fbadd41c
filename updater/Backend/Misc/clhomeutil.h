#pragma once

#include "hmi_commonsource/CommonCore/Common/filesystemrestore.h"

namespace CL_Home {

// State of the updater's repair and backup of the old installation.
class Util
{
public:
    Util() = delete;

    // True after a successful backup of the old data in this run of the updater.
    static bool m_bBackupOK;

    // True when every bit of mask is set in the machine's option word (machine
    // parameter module 1, position 0); a mask of 0, and any mask while the word
    // reads -1, give true.
    static bool CheckAggregatOption(unsigned int mask);
};

// The updater's check and repair of the SD card, run before a backup. The write
// test and the repair steps are the common ones; this repair does not test again
// and reports success whatever the checker found (the backup's own check tests
// again).
class FileSystemRestore : public HMI::FileSystemRestore
{
    Q_OBJECT

public:
    explicit FileSystemRestore(QObject *parent = nullptr);

    // The checker, the cluster files at the top of the home folder, a sync; true.
    bool repair();
};

} // namespace CL_Home
