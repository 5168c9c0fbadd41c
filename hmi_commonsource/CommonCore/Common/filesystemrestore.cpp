/*
 * Judges a partition by writing to it and repairs it with an external checker. isCorrupted() and
 * repair() both rest on the same write test, so the state before and after a repair is measured
 * alike.
 */
#include "hmi_commonsource/CommonCore/Common/filesystemrestore.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace HMI {

namespace {

const char kRepairProgram[] = "fsck.vfat";
const char kRepairDevice[] = "/dev/mmcblk1p1";

QString homeFolder()
{
    return Platform::panelPath(QStringLiteral("/home/quelto"));
}

} // namespace

FileSystemRestore::FileSystemRestore(QObject *parent)
    : QObject(parent)
{ }

// Each step must succeed, the removal included, since deleting also changes the file system. A
// test file left by an earlier failed run does no harm, because opening truncates it.
bool FileSystemRestore::testFileReadWriteCheck()
{
    const QString path = Platform::panelPath(QStringLiteral("/home/quelto/testfile"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    if (file.write("TestTxt", 7) != 7)
        return false;
    file.close();
    if (!QFileInfo::exists(path))
        return false;
    return QFile::remove(path);
}

// Any failure of the test counts, also a missing home folder or missing rights, and each call
// writes to the partition.
bool FileSystemRestore::isCorrupted()
{
    return !testFileReadWriteCheck();
}

void FileSystemRestore::executeRepairCmd()
{
    const QString program = QString::fromLatin1(kRepairProgram);
    // "-y" answers the checker's questions with yes, so it does not wait for input.
    const QStringList arguments {QStringLiteral("-y"), QString::fromLatin1(kRepairDevice)};
    qCDebug(lcRestore).noquote() << QStringLiteral("Repairing filesystem with: ") + program + QLatin1Char(' ')
            + arguments.join(QLatin1Char(' '));
    // The exit code tells nothing reliable; the write test afterwards decides.
    (void)Platform::System::runTool(program, arguments);
}

void FileSystemRestore::removeRecFiles()
{
    const QDir home(homeFolder());
    // QDir compares name filters without regard to case unless told otherwise. The list is
    // complete before the first removal.
    const QFileInfoList files = home.entryInfoList({QStringLiteral("*.REC")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        QFile::remove(info.absoluteFilePath());
        qCDebug(lcRestore).noquote() << QStringLiteral("Removing .REC file ") + info.absoluteFilePath();
    }
}

// The order matters: the test must see the state after the checker and the removals, and the
// folder sync follows the last change. Only the test decides the result.
bool FileSystemRestore::repair()
{
    executeRepairCmd();
    removeRecFiles();
    const bool writable = testFileReadWriteCheck();
    Platform::syncFolder(homeFolder());
    return writable;
}

} // namespace HMI
