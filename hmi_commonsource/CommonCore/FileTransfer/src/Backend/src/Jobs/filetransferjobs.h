#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/ijob.h"

#include <QFileDevice>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryFile>

namespace FileTransfer {

// Sends a temporary file (filled by the copy job before it) to the server.
class UploadFileJob : public BasicJob
{
    Q_OBJECT
public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::UploadFile; }

private:
    UploadFileJob() = default;
    JobFailureBehaviour errorToFailure(CommunicationError error) const;

    QString m_remotePath;
    QString m_remoteFile;
    QSharedPointer<QTemporaryFile> m_tmpFile;

    friend class FileTransferJobFactory;
};

// Fetches a file from the server.
class DownloadFileJob : public BasicJob
{
    Q_OBJECT
public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::DownloadFile; }

    QString getLocalPath() const { return m_localFilePath; }
    QString getRemotePath() const { return m_remotePath; }

private:
    DownloadFileJob() = default;
    JobFailureBehaviour errorToFailure(CommunicationError error) const;

    QString m_localFilePath;
    QString m_remotePath;
    QString m_remoteFile;

    friend class FileTransferJobFactory;
};

// Copies a local file byte for byte into a temporary file (readable by the owner
// only), so that the upload sends a stable snapshot: the copy, read back, must hold
// exactly the bytes read from the source, and the source must be the same file, of
// the same size and modification time, after the copy as before it.
class CopyFileJob : public BasicJob
{
    Q_OBJECT
public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::CopyFile; }

    QString getLocalPath() const { return m_fromPath; }

private:
    CopyFileJob() = default;

    QString m_fromPath;
    QSharedPointer<QTemporaryFile> m_tmpFile;
    QString m_textCodec = QStringLiteral("UTF-8");
    QFileDevice::Permissions m_tmpFilePermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

    friend class FileTransferJobFactory;
};

// Opens the channel's session. Holds the password in clear for the life of its bundle;
// it is never logged.
class ConnectJob : public BasicJob
{
    Q_OBJECT
public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::Connect; }

    QString getHostName() const { return m_hostName; }
    QString getUserName() const { return m_userName; }
    QString getHostPassword() const { return m_hostPassword; }

private:
    ConnectJob() = default;
    JobFailureBehaviour errorToFailure(CommunicationError error) const;

    QString m_hostName;
    int m_port = 0;
    QString m_userName;
    QString m_hostPassword;

    friend class FileTransferJobFactory;
};

// Closes the channel's session; never fails once it has a channel.
class DisconnectJob : public BasicJob
{
    Q_OBJECT
public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::Disconnect; }

private:
    DisconnectJob() = default;

    friend class FileTransferJobFactory;
};

// Stands in a bundle for a local file that cannot be sent: it fails with a local read
// error and its message, so that the bundle does not end as a success.
class UnsendableFileJob : public BasicJob
{
    Q_OBJECT

public:
    bool execute() override;
    FileTransfer::JobType type() override { return JobType::CopyFile; }
    QString message() const { return m_message; }

private:
    UnsendableFileJob() = default;
    QString m_message;

    friend class FileTransferJobFactory;
};

} // namespace FileTransfer
