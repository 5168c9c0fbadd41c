// The stick manager's reading of "blkid" lines: which "/dev/sd" devices are known,
// their labels and their mount folders, which must lie below the USB root. The
// manager is made once (its first scan runs a "blkid" stub that lists nothing);
// every input is then a scan's output handed to the three steps of a scan.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"

#include <QCoreApplication>
#include <QDirIterator>

namespace {

ExternalStorage::UsbManagement *manager = nullptr;

bool inside(const QString &path, const QString &root)
{
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(root + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::quietStart();
    if (qEnvironmentVariableIsEmpty("PANEL_ROOT"))
        Fuzz::fail("PANEL_ROOT must be set (fuzz/run sets it)");
    new QCoreApplication(*argc, *argv);
    const QString bin = Fuzz::scratchFolder() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    Fuzz::writeFile(bin + QStringLiteral("/blkid"), QByteArrayLiteral("#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(bin + QStringLiteral("/blkid"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    manager = new ExternalStorage::UsbManagement;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString root = QDir::cleanPath(Config::ConfigurationBase::m_strDISK_USB);
    const QString around = QFileInfo(root).path();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).split(QLatin1Char('\n'));
    manager->addNewUsbDeviceToDeviceList(lines);
    manager->removeUsbDeviceFromDeviceList(lines);
    manager->extractNeededInformationFromLinuxDeviceList();
    manager->getUsbLabelList();
    for (int i = 0; i < manager->availableUSBs(); ++i) {
        const QString folder = manager->getUsbStorageDeviceFromList(i).getMountPath();
        if (!inside(folder, root))
            Fuzz::fail("a mount folder lies outside the USB root");
    }
    // Nothing but the USB root is made beside it.
    const QStringList beside = QDir(around).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : beside) {
        if (around + QLatin1Char('/') + name != root)
            Fuzz::fail("a folder was made beside the USB root");
    }
    // The next input starts without devices.
    manager->removeUsbDeviceFromDeviceList({});
    manager->extractNeededInformationFromLinuxDeviceList();
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    return 0;
}
