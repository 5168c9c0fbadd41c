#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>

namespace FileTransfer {

// The channel over which transfer jobs reach the server.
class IFileTransferCommunication : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IFileTransferCommunication)
public:
    explicit IFileTransferCommunication(QObject *parent = nullptr);
    ~IFileTransferCommunication() override;

public slots:
    virtual bool connect(QString &hostName, int port, QString &userName, QString &hostPassword) = 0;
    virtual void disconnect() = 0;
    virtual bool downloadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) = 0;
    virtual bool uploadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) = 0;
    virtual bool isConnected() = 0;
    virtual const QPair<FileTransfer::CommunicationError, QString> &getLastError() = 0;

signals:
    void isConnectedChanged(bool isConnected);
    void progressChanged(Units::Percentage progress, qulonglong kbPerSecond, Units::Time passedTime);
    void downloadFinished(QString localPath, QString remotePath, qulonglong fileSize);
    void uploadFinished(QString localPath, QString remotePath, qulonglong fileSize);
};

// One entry of a remote directory listing.
struct SshFileInfo
{
    QString fileName;
    uint32_t fileFlags = 0;
    uint64_t fileSize = 0;
    uint32_t filePermissions = 0;
    QDateTime timeStamp;
    bool isDirectory = false;
};

typedef struct ssh_internal_s *ssh_internal;

// The SSH/SFTP channel: one SSH session with password log-in and a pinned host key
// (trust on first use, stored in the configured known-hosts file), and SFTP transfers
// in chunks of 100000 bytes. Every SFTP call is bounded by the stall limit: a watchdog
// thread shuts the session's socket down when one call has not returned in time.
// Calls come from one thread, one at a time. The SSH library is opened and initialised
// at the first connect (sshlibrary.h), not when the channel is made.
class SshTransferCommunication : public IFileTransferCommunication
{
    Q_OBJECT
    Q_DISABLE_COPY(SshTransferCommunication)
public:
    SshTransferCommunication();
    ~SshTransferCommunication() override;

    bool connect(QString &hostName, int port, QString &userName, QString &hostPassword) override;
    void disconnect() override;
    bool downloadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) override;
    bool uploadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) override;
    bool isConnected() override;
    const QPair<FileTransfer::CommunicationError, QString> &getLastError() override;

    QList<SshFileInfo> remoteDirectories(QString &remoteDirPath, bool printOutput);

    // Settings of the program, taken at the next connect (known hosts, time-out) or
    // the next SFTP call (stall limit).
    void setKnownHostsFile(const QString &path);
    QString knownHostsFile() const;
    void setConnectTimeoutSeconds(int seconds);
    int connectTimeoutSeconds() const;
    void setStallTimeoutSeconds(int seconds);
    int stallTimeoutSeconds() const;

    // The size of the one transfer buffer.
    static constexpr int bufferSize = 100000;

private:
    CommunicationError applySshOptions(const QString &userName, const QString &hostName, int port);
    CommunicationError connectToHost();
    CommunicationError verifyKnownHost();
    CommunicationError authenticateUser(QString &userName, QString &hostPassword);
    bool initializeSshSession();
    bool initializeSftpSession();
    void freeSshSession();
    void freeSftpSession();
    // Whether the remote folder exists on the open SFTP session; on failure the error is
    // set and the SFTP session freed.
    bool remoteFolderExists(const QString &remotePath);
    void setIsAuthenticated(bool isAuthenticated);
    void setError(CommunicationError error, const QString &errorMsg);

    // The library's last error text of the session.
    QString sessionError() const;
    // Sets the error of a failed SFTP call: ConnectionTimeout when the watchdog cut it
    // off, otherwise the given error with the library's text.
    void setSftpError(CommunicationError error, bool stalled);
    void reportProgress(qulonglong transferred, qulonglong total, bool upload);

    ssh_internal m_internal;
    // Whether the last check of the known hosts found another key for the host.
    bool m_knownHostChanged = false;
    QPair<CommunicationError, QString> m_lastError;
};

} // namespace FileTransfer
