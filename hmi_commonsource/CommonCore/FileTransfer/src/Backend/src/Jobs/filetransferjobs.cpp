#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobs.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

#include <QDebug>
#include <QFile>

#include <sys/stat.h>

#include <cstring>

namespace FileTransfer {

namespace {

// What identifies the state of a file: a write, a truncation or a replacement changes it.
struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    bool operator==(const FileState &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileState stateOf(const struct stat &info)
{
    return FileState {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool stateOfOpen(int fd, FileState *state)
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return false;
    *state = stateOf(info);
    return true;
}

bool stateOfPath(const QString &path, FileState *state)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *state = stateOf(info);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------

JobFailureBehaviour UploadFileJob::errorToFailure(CommunicationError) const
{
    return JobFailureBehaviour::Abort;
}

bool UploadFileJob::execute()
{
    if (!checkChannel())
        return false;
    if (!m_tmpFile || m_tmpFile->fileName().isEmpty())
        return fail(CommunicationError::LocalReadError, QStringLiteral("Temporary file not found."));
    if (!m_tmpFile->isOpen())
        m_tmpFile->open();
    const QString localPath = m_tmpFile->fileName();
    if (!QFile::exists(localPath)) {
        m_tmpFile->close();
        return fail(CommunicationError::LocalReadError, QStringLiteral("File to upload not found: ") + localPath);
    }
    if (!m_communicationInstance->uploadFile(localPath, m_remotePath, m_remoteFile)) {
        const QPair<CommunicationError, QString> error = channelError();
        m_tmpFile->close();
        return fail(error.first, error.second, errorToFailure(error.first));
    }
    // The copy has served: it goes now, not with the bundle, so that the temporary
    // folder (RAM on the panel) holds one copy at a time. The job lets go of it, so
    // that a second run cannot send a fresh, empty temporary file.
    m_tmpFile->close();
    m_tmpFile->remove();
    m_tmpFile.reset();
    emit jobFinished(true);
    return true;
}

// ---------------------------------------------------------------------------------------

JobFailureBehaviour DownloadFileJob::errorToFailure(CommunicationError) const
{
    return JobFailureBehaviour::Abort;
}

bool DownloadFileJob::execute()
{
    if (!checkChannel())
        return false;
    if (!m_communicationInstance->downloadFile(m_localFilePath, m_remotePath, m_remoteFile)) {
        const QPair<CommunicationError, QString> error = channelError();
        return fail(error.first, error.second, errorToFailure(error.first));
    }
    emit jobFinished(true);
    return true;
}

// ---------------------------------------------------------------------------------------

bool CopyFileJob::execute()
{
    if (!checkChannel())
        return false;
    if (!QFile::exists(m_fromPath))
        return fail(CommunicationError::LocalReadError, QStringLiteral("File to copy not found: ") + m_fromPath);
    if (!m_tmpFile || !m_tmpFile->open())
        return fail(CommunicationError::LocalWriteError, QStringLiteral("Couldn't create an temporary file."));
    m_tmpFile->setPermissions(m_tmpFilePermissions);

    QFile source(m_fromPath);
    FileState before;
    if (!source.open(QIODevice::ReadOnly) || !stateOfOpen(source.handle(), &before)) {
        m_tmpFile->close();
        return fail(CommunicationError::LocalReadError, QStringLiteral("Couldn't open file: ") + m_fromPath);
    }
    const QString copyFailed =
        QStringLiteral("Error while copying file from ") + m_fromPath + QStringLiteral(" to ") + m_tmpFile->fileName();

    // The bytes as they are: a log cut off by a power cut or written with "\r\n"
    // goes up exactly as it lies on the panel. Every chunk is read back from the copy
    // as soon as it is written and compared with what was read from the source.
    constexpr qint64 chunkSize = qint64(64) * 1024;
    QFile readBack(m_tmpFile->fileName());
    bool written =
        m_tmpFile->resize(0) && m_tmpFile->seek(0) && readBack.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QByteArray chunk;
    QByteArray back(int(chunkSize), Qt::Uninitialized);
    qint64 copied = 0;
    while (written && !source.atEnd()) {
        chunk = source.read(chunkSize);
        if (chunk.isEmpty() && !source.atEnd()) {
            written = false;
            break;
        }
        written = m_tmpFile->write(chunk) == chunk.size() && m_tmpFile->flush()
            && readBack.read(back.data(), chunk.size()) == chunk.size()
            && std::memcmp(back.constData(), chunk.constData(), size_t(chunk.size())) == 0;
        copied += chunk.size();
    }
    written = m_tmpFile->flush() && written;
    readBack.close();
    source.close();
    m_tmpFile->close();
    // The source as it was when the copy began: not written to, cut or replaced
    // while it was copied.
    FileState after;
    if (!written || !stateOfPath(m_fromPath, &after) || !(after == before) || copied != after.size) {
        m_tmpFile->remove();
        return fail(CommunicationError::LocalWriteError, copyFailed);
    }

    emit jobFinished(true);
    return true;
}

// ---------------------------------------------------------------------------------------

JobFailureBehaviour ConnectJob::errorToFailure(CommunicationError) const
{
    return JobFailureBehaviour::Abort;
}

bool ConnectJob::execute()
{
    if (!checkChannel())
        return false;
    if (!m_communicationInstance->connect(m_hostName, m_port, m_userName, m_hostPassword)) {
        const QPair<CommunicationError, QString> error = channelError();
        return fail(error.first, error.second, errorToFailure(error.first));
    }
    const bool connected = m_communicationInstance->isConnected();
    emit jobFinished(connected);
    return connected;
}

// ---------------------------------------------------------------------------------------

bool DisconnectJob::execute()
{
    if (!checkChannel())
        return false;
    m_communicationInstance->disconnect();
    qCInfo(lcFileTransfer) << "SSH disconnected.";
    const bool disconnected = !m_communicationInstance->isConnected();
    emit jobFinished(disconnected);
    return disconnected;
}

bool UnsendableFileJob::execute()
{
    if (!checkChannel())
        return false;
    return fail(CommunicationError::LocalReadError, m_message);
}

} // namespace FileTransfer
