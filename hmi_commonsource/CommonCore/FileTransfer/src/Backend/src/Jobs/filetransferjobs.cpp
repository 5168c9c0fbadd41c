#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobs.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>

namespace FileTransfer {

namespace {

// SHA-1 of all bytes of the file, read from its start; empty when it cannot be read.
QByteArray sha1Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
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
    if (!source.open(QIODevice::ReadOnly)) {
        m_tmpFile->close();
        return fail(CommunicationError::LocalReadError, QStringLiteral("Couldn't open file: ") + m_fromPath);
    }
    const QString copyFailed =
        QStringLiteral("Error while copying file from ") + m_fromPath + QStringLiteral(" to ") + m_tmpFile->fileName();

    // The bytes as they are: a log cut off by a power cut or written with "\r\n"
    // goes up exactly as it lies on the panel.
    bool written = m_tmpFile->resize(0) && m_tmpFile->seek(0);
    QByteArray chunk;
    while (written && !source.atEnd()) {
        chunk = source.read(qint64(64) * 1024);
        if (chunk.isEmpty() && !source.atEnd()) {
            written = false;
            break;
        }
        written = m_tmpFile->write(chunk) == chunk.size();
    }
    written = m_tmpFile->flush() && written;
    source.close();
    m_tmpFile->close();
    if (!written) {
        m_tmpFile->remove();
        return fail(CommunicationError::LocalWriteError, copyFailed);
    }

    const QByteArray sourceDigest = sha1Of(m_fromPath);
    if (sourceDigest.isEmpty() || sourceDigest != sha1Of(m_tmpFile->fileName())) {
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
