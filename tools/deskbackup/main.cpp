#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "tools/rawstick/rawstickbuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool copied = QDir().mkpath(to);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        copied = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target) && copied;
    }
    return copied;
}

bool writeExecutable(const QString &path, const QByteArray &script)
{
    QFile::remove(path);
    return TestPeers::RawStickBuilder::writeFile(path, script)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int fail(const char *what)
{
    std::fprintf(stderr, "deskbackup: %s\n", what);
    return 1;
}

} // namespace

// PANEL_ROOT=MACHINE deskbackup STICK: makes a machine backup onto the desk stick STICK
// with the updater's own backup (the code behind "Create backup"), as a panel does.
// MACHINE is a desk panel root of its own: its home folder is filled with the edge
// bander that the stick installs (the application and machine-type trees, a PLC
// application and a machine number); blkid there reports one stick at /dev/sda1 whose
// mount folder is STICK. A stick that holds a machine backup already is left as it is.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: PANEL_ROOT=MACHINE deskbackup STICK\n");
        return 2;
    }
    // Only below a desk panel root: nothing of this may touch a panel's own folders.
    if (!Platform::isSandboxed())
        return fail("PANEL_ROOT must name the desk machine's folder");
    const QString stick = QDir(arguments.at(1)).absolutePath();
    const QStringList backups = QDir(stick).entryList({QStringLiteral("MachineBackup_*")}, QDir::Files);
    if (!backups.isEmpty()) {
        std::printf("desk backup kept: %s/%s\n", qPrintable(stick), qPrintable(backups.first()));
        return 0;
    }
    const int type = 600611;
    const TestPeers::RawStickBuilder raw(stick + QLatin1Char('/'), 1, QStringLiteral("V4.6.1"));
    if (!QFileInfo(raw.applicationFolder()).isDir())
        return fail("the stick holds no installation of the edge bander");

    // The machine: what an install of the stick leaves in the home folder.
    const QString root = Platform::panelRoot();
    const QString home = Config::ConfigurationBase::homeFolder();
    QDir(home).removeRecursively();
    bool made = copyTree(raw.applicationFolder(), home) && copyTree(raw.machineTypeFolder(type), home);
    made = TestPeers::RawStickBuilder::writeFile(
               home + QStringLiteral("/codesys/data/PlcLogic/Application/Application.app"), "desk PLC application\n")
        && made;
    made =
        TestPeers::RawStickBuilder::writeFile(home + QStringLiteral("/P_Vorla_17/PLC/Config/Par00.par"), "0;600611;0\n")
        && made;
    const QString configuration = home + QStringLiteral("/P_Vorla_17/Configuration.ini");
    made = TestPeers::RawStickBuilder::writeFile(configuration, "MaschinenNr=100.01.001.01\n") && made;
    made = QDir().mkpath(Config::ConfigurationBase::strTESTLAUF_DIR) && made;

    // The stick as the program's stick manager finds it: blkid names it, mount and
    // umount have nothing to do, its mount folder is the desk stick.
    const QString bin = root + QStringLiteral("/bin");
    made = writeExecutable(bin + QStringLiteral("/blkid"),
                           "#!/bin/sh\necho '/dev/sda1: LABEL=\"DESKSTICK\" TYPE=\"vfat\"'\n")
        && made;
    for (const char *tool : {"mount", "umount", "sync", "sudo"})
        made = writeExecutable(bin + QLatin1Char('/') + QLatin1String(tool), "#!/bin/sh\nexit 0\n") && made;
    made = QDir().mkpath(root + QStringLiteral("/dev/disk/by-label")) && made;
    const QString mountFolder = Config::ConfigurationBase::m_strDISK_USB + QStringLiteral("/sda1");
    QDir().mkpath(Config::ConfigurationBase::m_strDISK_USB);
    QFile::remove(mountFolder);
    QDir(mountFolder).removeRecursively();
    made = QFile::link(stick, mountFolder) && made;
    if (!made)
        return fail("could not make the desk machine");
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

    Config::Configuration::Read(configuration);
    CBackendBase::loadCipherKeys();
    ExternalStorage::UsbManagement usb;
    if (usb.availableUSBs() == 0)
        return fail("the stick manager finds no stick");
    Backup backup(&usb);
    const Backup::ErrorCode code = backup.creatBackup(
        Config::Configuration::m_strDISK_APL, Config::ConfigurationBase::strTESTLAUF_DIR + QStringLiteral("CoreDumps"));
    if (code != Backup::NoError) {
        std::fprintf(stderr, "deskbackup: the backup failed: %s\n", qPrintable(backup.getErrorMessage()));
        return 1;
    }
    std::printf("desk backup made: %s/%s\n", qPrintable(stick), qPrintable(backup.getMachineBackupFileName()));
    return 0;
}
