#pragma once

#include "usbstoragedevice.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace ExternalStorage {
class IUsbManagement;
}

// A backup of the machine's application disk onto the stick inserted last. Created
// for one backup and destroyed afterwards; the caller shows getErrorMessage().
//
// This form writes the archive as TAR directly onto the stick (the home folder with
// the core-dump folder in it); the enciphered ZIP form and the separate core-dump
// wrapper come with the zip and cipher library.
class Backup : public QObject
{
    Q_OBJECT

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

    ErrorCode creatBackup(const QString &sourceDir, const QString &coreDumpDir);
    QString getErrorMessage() const;
    QString getMachineBackupFileName() const { return m_machineBackupFileName; }

    // "MachineBackup_<number>_<yyyy_MM_dd_hhmmss>_<class>": the machine number of the
    // configuration with "." as "_", and the name of the installed machine class.
    static QString machineArchiveBaseName(const QDateTime &when);
    // ".bin" for an enciphered ZIP, ".zip", ".tar".
    static QString suffixFor(PackingMethod method, bool encrypted);

    bool mountLatestUSB(QString &mountPath, ExternalStorage::usbStorageDevice &device);
    bool checkFileSystem();

private:
    ExternalStorage::IUsbManagement *m_usbManager = nullptr;
    qint64 m_requiredSpaceMB = -1;
    QString m_machineBackupFileName;
    ErrorCode m_errorCode = NoError;
};
