#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {
class RestoreLock;
}

// Puts a machine backup back onto the panel: the content of the home folder is
// replaced by that of the backup's machine archive. Accepted are the files the
// machine backup writes: an enciphered ZIP (".bin"), a plain ZIP, a "_FullBackup.zip"
// wrapper, a TAR machine archive and a TAR wrapper.
//
// A restore copies the file into the working folder, deciphers and unwraps it there,
// checks the archive's entries, machine class, image version and machine type, and
// only then replaces the content of the home folder. Before anything moves the whole
// archive is read through (a TAR by its headers: complete, no links), its names are
// checked and the free space is compared with what it unpacks to; any failure there
// leaves the home folder as it was. A TAR holds only files and folders, below
// "home/quelto/" when it names that folder at all; after its extraction the
// extracted tree must be exactly what the headers listed. The replacement never deletes the old content
// before the new one is complete (Platform::RestoreSwap): the old entries are set
// aside, the archive is extracted beside them and checked, and only then renamed
// into place; a failure moves the old entries back. When the machine type differs
// the operator is asked; restoreBackup then answers RestoreInProgress and the
// outcome follows through restoreCompleted.
//
// Everything runs on the GUI thread; tar has no time limit for extraction.
class CRestoreBackup : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CRestoreBackup)

public:
    enum MachineTypeComparison { NoCheck = 0, Refuse = 1, Ask = 2 };
    Q_ENUM(MachineTypeComparison)

    enum ErrorCode {
        NoError = 0,
        BackupFileDoesNotExist = 1,
        DirectoryNotFound = 2,
        InvalidBackupFile = 3,
        CopyToTempError = 4,
        DecryptionFailed = 5,
        UncompressFailed = 6,
        ApplicationIncompatible = 7,
        InCompatibleImageVersion = 8,
        InCompatibleMachineType = 9,
        RestoreInProgress = 10,
        RestoreCancelled = 11,
        // Another restore runs (it holds the restore lock); nothing was touched.
        AnotherRestoreRunning = 12,
    };
    Q_ENUM(ErrorCode)

    explicit CRestoreBackup(QObject *parent = nullptr);
    ~CRestoreBackup() override;

    // The working folder keeps its trailing separator.
    void setTempRecoveryPath(QString path);
    void setTargetDir(const QString &dir);
    void setMachineTypeComparison(MachineTypeComparison comparison);

    QString getErrorMessage(ErrorCode code) const;

    // The whole restore; RestoreInProgress means the result follows through
    // restoreCompleted. Refused with RestoreInProgress, touching nothing, while an
    // earlier restore waits for the operator; with AnotherRestoreRunning while any
    // other restore holds the panel's restore lock (Platform::RestoreLock), which a
    // restore takes before it touches anything and keeps until its end.
    ErrorCode restoreBackup(const QString &file);

    // The display name of the installed machine type, from the program's own
    // machine-type table; each program sets it at start. Unset: empty, and the
    // machine type is not compared.
    using InstalledMachineTypeName = std::function<QString()>;
    static void setInstalledMachineTypeName(InstalledMachineTypeName function);

    // Free bytes of the file system that holds a path (tests lower it); empty
    // restores the reading of the file system.
    using FreeSpaceReader = std::function<qint64(const QString &path)>;
    static void setFreeSpaceReader(FreeSpaceReader reader);

    // Tests stop a restore after a phase, as a power cut would: asked after the old
    // entries were set aside (Moved) and after the checked extraction (Checked); true
    // leaves everything as it is at that point. Empty: no stop.
    enum class StopPoint { Moved, Checked };
    using StopForTest = std::function<bool(StopPoint point)>;
    static void setStopForTest(StopForTest stop);

    // The checks.
    ErrorCode isValidFile(QStringList listing);
    bool isApplicationCompatible(QStringList listing);
    ErrorCode checkVersionCompatibility(QString &archive);
    QString getVersionsFile(QString &archive, QString &folder);
    QString getComponentVersionFromFile(QString prefix, QString file);
    QStringList getTarContentList(QString &archive);
    ErrorCode decompressTarFile(QString &archive, QString &member, QString &folder);

    // The steps of a restore.
    ErrorCode restoreBackupZipFile(const QString &archive);
    ErrorCode restoreBackupTarFile(const QString &archive);
    ErrorCode decryptFile(QString &archive);
    QString moveBackupFileToTempPath(const QString &file);
    ErrorCode decompressZipFile(QString &archive);
    ErrorCode decompressTarFile(QString &archive);
    void restoreCleanup();

    QString tempRecoveryPath() const { return m_tempRecoveryPath; }
    QString targetDir() const { return m_targetDir; }
    QString waitingBackupFile() const { return m_backupFile; }

signals:
    void restoreCompleted(CRestoreBackup::ErrorCode errorCode);

public slots:
    void onRestoreConfirmation(int dialogResult);

private:
    void continueAfterConfirmation();
    // The listing holds an absolute name, a ".." part or a name the swap uses itself.
    static bool hasUnsafeNames(const QStringList &listing);
    // The top entries of the home folder that a restore replaces (all but "Update",
    // "RecoverBackup", "*.REC" files and hidden ones), and of them the start script and the program
    // folders, which stay in place until the checked extraction (the script last).
    QStringList replacedEntries() const;
    QStringList inPlaceEntries() const;
    // Sets the old entries aside, extracts through extract into the staging folder,
    // checks it through check, and swaps; any failure moves the old entries back.
    ErrorCode replaceHome(const std::function<bool(const QString &staging)> &extract,
                          const std::function<bool(const QString &staging)> &check);
    // Enough room in the home folder for the unpacked bytes; logs and warns when not.
    bool hasRoomFor(qint64 neededBytes);
    // Lists a tar archive; ok only when tar ended with 0 (timeoutMs -1: no limit).
    QStringList listTar(const QString &archive, int timeoutMs, bool &ok);

    QString m_tempRecoveryPath;
    QStringList m_requiredFiles;
    QString m_targetDir;
    QString m_backupFile;
    MachineTypeComparison m_machineTypeComparison = Ask;
    std::unique_ptr<Platform::RestoreLock> m_lock;
};
