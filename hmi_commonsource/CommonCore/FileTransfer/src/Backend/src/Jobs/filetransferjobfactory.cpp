/*
 * Builds the jobs of a transfer: makeJob() sets what they share, and each create method adds the
 * values its job needs. Nothing is checked or opened here; that happens when a job's execute()
 * runs, and problems show up there as failed jobs.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

#include <QDebug>

namespace FileTransfer {

// The channel must have no other owner, since the shared pointer deletes it. Null is only logged,
// and the factory stays usable.
FileTransferJobFactory::FileTransferJobFactory(IFileTransferCommunication *fileTransferInstance)
    : QObject(nullptr)
    , m_fileTransferCommunication(fileTransferInstance)
{
    if (!fileTransferInstance)
        qCCritical(lcFileTransfer) << "Invalid arguments";
}

FileTransferJobFactory::~FileTransferJobFactory() = default;

// Can be defined in the source file because it is private and instantiated only by the methods
// below.
template<typename Job> QSharedPointer<Job> FileTransferJobFactory::makeJob()
{
    QSharedPointer<Job> job(new Job());
    job->m_communicationInstance = m_fileTransferCommunication;
    // The broker therefore runs the job on the GUI thread, inside the call that assigned its
    // bundle.
    job->m_parallelExecution = false;
    return job;
}

// To send a copied file, pass the same temporary file as to createCopyJob() and run the copy
// first. A successful upload removes that file and lets go of it.
QSharedPointer<UploadFileJob>
FileTransferJobFactory::createUploadJob(const QString &remotePath, const QString &remoteFile,
                                        const QSharedPointer<QTemporaryFile> temporaryFile)
{
    QSharedPointer<UploadFileJob> job = makeJob<UploadFileJob>();
    job->m_remotePath = remotePath;
    job->m_remoteFile = remoteFile;
    job->m_tmpFile = temporaryFile;
    return job;
}

QSharedPointer<DownloadFileJob> FileTransferJobFactory::createDownloadJob(const QString &localFilePath,
                                                                          const QString &remotePath,
                                                                          const QString &remoteFile)
{
    QSharedPointer<DownloadFileJob> job = makeJob<DownloadFileJob>();
    job->m_localFilePath = localFilePath;
    job->m_remotePath = remotePath;
    job->m_remoteFile = remoteFile;
    return job;
}

// Bound to the channel like the others, because execute() checks it before reporting the message.
QSharedPointer<UnsendableFileJob> FileTransferJobFactory::createUnsendableFileJob(const QString &message)
{
    QSharedPointer<UnsendableFileJob> job = makeJob<UnsendableFileJob>();
    job->m_message = message;
    return job;
}

// The job opens and fills the temporary file itself; it must not be null, or the copy fails with
// LocalWriteError.
QSharedPointer<CopyFileJob> FileTransferJobFactory::createCopyJob(const QString &fromPath,
                                                                  const QSharedPointer<QTemporaryFile> temporaryFile)
{
    QSharedPointer<CopyFileJob> job = makeJob<CopyFileJob>();
    job->m_fromPath = fromPath;
    job->m_tmpFile = temporaryFile;
    return job;
}

// The port is stored as given, so its range has to be checked before this call.
QSharedPointer<ConnectJob> FileTransferJobFactory::createConnectJob(const QString &hostName, const int port,
                                                                    const QString &userName,
                                                                    const QString &hostPassword)
{
    QSharedPointer<ConnectJob> job = makeJob<ConnectJob>();
    job->m_hostName = hostName;
    job->m_port = port;
    job->m_userName = userName;
    job->m_hostPassword = hostPassword;
    return job;
}

QSharedPointer<DisconnectJob> FileTransferJobFactory::createDisconnectJob()
{
    return makeJob<DisconnectJob>();
}

} // namespace FileTransfer
