#include "backup.h"

#include "commonconstants.h"
#include "configuration.h"
#include "filesystemrestore.h"
#include "hmiutil.h"
#include "iusbmanagement.h"
#include "processrunner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

Backup::Backup(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)
    : QObject(parent)
    , m_usbManager(usbManagement)
{
}

Backup::~Backup() = default;

QString Backup::machineArchiveBaseName(const QDateTime &when)
{
    QString number = Config::Configuration::getValues().value(QStringLiteral("MaschinenNr"));
    number.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString machineClass =
        HMI::HmiUtil::machineTypeToString(MachineType::MachineClass(HMI::HmiUtil::getInstalledMachineClass()));
    return QStringLiteral("MachineBackup_") + number + QLatin1Char('_')
           + when.toString(QStringLiteral("yyyy_MM_dd_HHmmss")) + QLatin1Char('_') + machineClass;
}

QString Backup::suffixFor(PackingMethod method, bool encrypted)
{
    if (method == TAR)
        return QStringLiteral(".tar");
    return encrypted ? QStringLiteral(".bin") : QStringLiteral(".zip");
}

bool Backup::checkFileSystem()
{
    HMI::FileSystemRestore restore;
    if (restore.isCorrupted())
        return restore.repair();
    return true;
}

bool Backup::mountLatestUSB(QString &mountPath, ExternalStorage::usbStorageDevice &device)
{
    mountPath.clear();
    if (!m_usbManager)
        return false;
    const int index = m_usbManager->getIndexOfLastInsertUSB();
    if (index < 0)
        return false;
    const ExternalStorage::usbStorageDevice record = m_usbManager->getUsbStorageDeviceFromList(index);
    const bool mounted = m_usbManager->mount(record);
    mountPath = record.getMountPath();
    device.setLabel(record.getLabel());
    device.setDevPath(record.getDevPath());
    device.setMountPath(record.getMountPath());
    return mounted;
}

Backup::ErrorCode Backup::creatBackup(const QString &sourceDir, const QString &coreDumpDir)
{
    Q_UNUSED(coreDumpDir) // lies below the source folder and goes into the archive with it
    m_requiredSpaceMB = -1;
    m_machineBackupFileName.clear();

    auto finish = [this](ErrorCode code) {
        m_errorCode = code;
        return code;
    };

    if (!QFileInfo(sourceDir).isDir())
        return finish(DirectoryNotFound);
    if (!checkFileSystem())
        return finish(FileSystemIsCorrupt);

    QString mountPath;
    ExternalStorage::usbStorageDevice device;
    if (!mountLatestUSB(mountPath, device) || mountPath.isEmpty()) {
        qCritical() << "Backup failed: USB not found before temporary backup was created";
        return finish(USBNotFound);
    }

    const QString name = machineArchiveBaseName(QDateTime::currentDateTime()) + suffixFor(TAR, false);
    QString target = mountPath;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    target += name;

    // tar stores the entries below the root without its leading "/".
    const QString source = QDir::cleanPath(sourceDir);
    const Platform::ProcessResult tar = Platform::runProcess(
        QStringLiteral("tar"),
        {QStringLiteral("--exclude=*.REC"), QStringLiteral("-cf"), target, QStringLiteral("-C"), QStringLiteral("/"),
         source.mid(1)});
    ::sync();
    m_usbManager->unmountUSB(device);
    if (!tar.succeeded()) {
        qCritical() << "Backup failed: archive not written:" << tar.errorText << tar.standardError;
        QFile::remove(target);
        return finish(CopyDataToUsbFailed);
    }
    m_machineBackupFileName = name;
    qDebug() << "Backup succeeded: Backup was created -- " << name;
    return finish(NoError);
}

QString Backup::getErrorMessage() const
{
    switch (m_errorCode) {
    case NoError:
        return tr("Backup is done successfully") + Language::dot;
    case DirectoryNotFound:
        return tr("DirectoryNotFound") + Language::dot;
    case USBNotFound:
        return tr("USBNotFound") + Language::dot;
    case NotEnoughSpace:
        return tr("NotEnoughSpace") + QStringLiteral(" (") + tr("USB") + QStringLiteral(")") + Language::dot
               + tr("Required") + Language::colonSpace + tr("%1 MB").arg(m_requiredSpaceMB) + Language::dot;
    case CreatingTmpBackupFailed:
        return tr("CreatingTmpBackupFailed") + Language::dot;
    case CopyDataToUsbFailed:
        return tr("CopyDataToUsbFailed") + Language::dot;
    case FileSystemIsCorrupt:
        return tr("FileSystemIsCorrupt") + Language::dotSpace + tr("BackupFailed") + Language::dot;
    }
    return tr("UnknownError") + Language::dotSpace + tr("BackupFailed") + Language::dot;
}
