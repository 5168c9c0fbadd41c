#pragma once

#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace ExternalStorage {
class IUsbManagement;
}

// A backup of the machine's application disk onto the stick inserted last. Created
// for one backup and destroyed afterwards; the caller shows getErrorMessage(), or
// after success the name from getMachineBackupFileName().
//
// A backup runs in this order: file-system check, size of the source, choice of the
// temp folder, stick-space check, version log, core dumps, machine archive, final
// archive with the copy to the stick, removal of the temp folder. The machine archive
// packs the home folder: an enciphered ZIP (".bin") by default, a TAR when a file is
// too large for the zip library. Collected core files travel beside it in a wrapper
// ("_FullBackup.zip" or a TAR); their folder is removed only once that wrapper is on
// the stick.
//
// Everything runs synchronously in the caller's thread; tar and the copies have no
// time limit.
class Backup : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Backup)

public:
    enum PackingMethod { ZIP = 0, TAR = 1 };
    enum ErrorCode {
        NoError = 0,
        DirectoryNotFound = 1,
        USBNotFound = 2,
        NotEnoughSpace = 3,
        CreatingTmpBackupFailed = 4,
        CopyDataToUsbFailed = 5,
        FileSystemIsCorrupt = 6,
    };

    Backup(ExternalStorage::IUsbManagement *usbManagement, QObject *parent = nullptr);
    ~Backup() override;

    // The whole backup; returns the code and keeps it for getErrorMessage().
    ErrorCode creatBackup(const QString &sourceDir, const QString &coreDumpDir);
    // The text of the last code (translated in the context "Backup").
    QString getErrorMessage() const;
    // Size of the final archive in MB (negative until known).
    double getBackupSize() const;
    // After success: the file name of the backup on the stick.
    QString getMachineBackupFileName() const { return m_machineBackupFileName; }

    void setMachineBackupMethode(PackingMethod method) { m_machineBackupMethode = method; }
    void setFinalBackupMethode(PackingMethod method) { m_finalBackupMethode = method; }
    void setEncrypted(bool encrypted) { m_encrypted = encrypted; }
    // Takes only factors above 1.
    void setSizingFactor(double factor);

    // "MachineBackup_<number>_<yyyy_MM_dd_hhmmss>_<class>": the machine number of the
    // configuration with "." as "_", reduced to one file-name component, and the name
    // of the installed machine class.
    static QString machineArchiveBaseName(const QDateTime &when);

    // The steps.
    bool checkFileSystem();
    // Adds the bytes of the visible files below dir; folder links are followed, but
    // never back into a folder being counted.
    void getDirectorySize(const QString &dir, qint64 &size);
    QString getTmpDirectory(qint64 requiredBytes);
    ErrorCode usbHasEnoughSpace(qint64 sourceBytes);
    bool mountLatestUSB(QString &mountPath, ExternalStorage::usbStorageDevice &device);
    ErrorCode moveCoreDumpBackup(const QString &coreDumpDir, const QString &sourceDir);
    ErrorCode makeMachineBackup(const QString &sourceDir, bool encrypt, QString &archivePath);
    ErrorCode compressContent(const QString &sourceDir, QString &archivePath, PackingMethod method, bool encrypt);
    bool creatBackupZIP(const QString &sourceDir, const QString &targetDir, QString &name, bool encrypt);
    bool creatBackupTAR(const QString &sourceDir, const QString &targetDir, QString &name);
    bool directoryMatchesZipLimitations(const QString &dir);
    ErrorCode createFinalZip(const QString &tmpDir, qint64 &size, QString &name);
    ErrorCode createFinalTar(const QString &tmpDir, qint64 &size, QString &name);

    // The temp folder when /tmp lacks room: "/home/quelto/Backup".
    static const QString m_alternativeBackupPath;

    // Free space of the file system of "/tmp", and the size of the one that holds
    // "/tmp/Backup" (-1 while that folder does not exist).
    struct TmpSpace
    {
        qint64 availableBytes = 0;
        qint64 totalBytes = -1;
    };
    using TmpSpaceReader = std::function<TmpSpace()>;
    static TmpSpace readTmpSpace();
    // Replaces the reading (tests script the free space); empty restores it.
    static void setTmpSpaceReader(TmpSpaceReader reader);
    // The copy step of the final archive onto the stick (tests make it fail); empty
    // restores the backup's own copy, which copies the bytes as they are.
    static void setStickCopyStep(HMI::CHelper::CopyStep step);

private:
    // The final archive onto the stick: mount, replace a same-named file only once the
    // copy is complete, unmount. In the TAR form the temp folder goes before the
    // unmount.
    ErrorCode copyFinalArchive(const QString &finalPath, QString &name, qint64 &size, bool tarForm,
                               const QString &tmpDir);
    void removeTmpDirectory();
    QStringList zipExclusions() const;
    QString pathBelowRoot(const QString &path, QString &root) const;
    void addDirectorySize(const QString &dir, qint64 &size, QSet<QString> &walking);

    ExternalStorage::IUsbManagement *m_usbManager = nullptr;
    double m_tmpUsableShare = 0.8;
    qint64 m_backupSize = -1;
    qint64 m_requiredSpaceMB = -1;
    QString m_machineBackupFileName;
    QString m_tmpDirectory;
    double m_sizingFactor = 1.5;
    PackingMethod m_machineBackupMethode = ZIP;
    PackingMethod m_finalBackupMethode = ZIP;
    bool m_encrypted = true;
    ErrorCode m_errorCode = NoError;
    // The core-dump folder whose files were copied into the temp folder: left out of
    // the machine archive, removed once the backup is on the stick, kept on failure.
    QString m_collectedCoreDumpDir;
};
