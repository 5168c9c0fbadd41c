#pragma once

#include <QObject>

namespace HMI {

// Checks that the data partition holding the home folder still accepts writes, and
// repairs it with the FAT checker when it does not.
class FileSystemRestore : public QObject
{
    Q_OBJECT
public:
    explicit FileSystemRestore(QObject *parent = nullptr);

    // Creates, writes, closes and removes "/home/quelto/testfile".
    bool testFileReadWriteCheck();
    bool isCorrupted();
    // Runs "fsck.vfat -y /dev/mmcblk1p1" and waits for it.
    void executeRepairCmd();
    // Removes the checker's "*.REC" files (any letter case) at the top of the home folder.
    void removeRecFiles();
    // Checker, cluster files, then the write test, whose result is returned.
    bool repair();
};

} // namespace HMI
