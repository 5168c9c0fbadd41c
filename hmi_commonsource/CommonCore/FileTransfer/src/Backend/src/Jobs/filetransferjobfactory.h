#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobs.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryFile>

namespace FileTransfer {

class IFileTransferCommunication;

// Makes the transfer jobs, each bound to the one channel the factory holds and with
// parallel execution off. The channel lives on while the factory or a job holds it.
class FileTransferJobFactory : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FileTransferJobFactory)
public:
    // Takes ownership of the channel (null: the jobs made fail when executed).
    explicit FileTransferJobFactory(IFileTransferCommunication *fileTransferInstance);
    ~FileTransferJobFactory() override;

    QSharedPointer<UploadFileJob> createUploadJob(const QString &remotePath, const QString &remoteFile,
                                                  const QSharedPointer<QTemporaryFile> temporaryFile);
    QSharedPointer<DownloadFileJob> createDownloadJob(const QString &localFilePath, const QString &remotePath,
                                                      const QString &remoteFile);
    QSharedPointer<CopyFileJob> createCopyJob(const QString &fromPath,
                                              const QSharedPointer<QTemporaryFile> temporaryFile);
    QSharedPointer<ConnectJob> createConnectJob(const QString &hostName, const int port, const QString &userName,
                                                const QString &hostPassword);
    QSharedPointer<DisconnectJob> createDisconnectJob();
    // A job that fails with LocalReadError and the message (a file that cannot be sent).
    QSharedPointer<UnsendableFileJob> createUnsendableFileJob(const QString &message);

    IFileTransferCommunication *communication() const { return m_fileTransferCommunication.data(); }

private:
    // Steps 1, 2 and 4 of every job: made without parent, bound to the channel,
    // parallel execution off.
    template<typename Job> QSharedPointer<Job> makeJob();

    QSharedPointer<FileTransfer::IFileTransferCommunication> m_fileTransferCommunication;
};

} // namespace FileTransfer
