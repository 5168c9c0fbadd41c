/*
 * Gives the jobs their shared way to fail: a problem becomes recorded error fields and one failure
 * signal.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/ijob.h"

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

namespace FileTransfer {

IJob::IJob()
    : QObject(nullptr)
{ }

IJob::~IJob() = default;

bool IJob::fail(CommunicationError error, const QString &message, JobFailureBehaviour behaviour)
{
    // The fields are set before the signal goes out, so that a slot asking for the error or the
    // failure behaviour sees this failure.
    m_lastError = error;
    m_lastErrorMsg = message;
    m_lastFailure = behaviour;
    emit jobFinished(false);
    return false;
}

QPair<CommunicationError, QString> IJob::channelError() const
{
    // Needs a channel: call it only after checkChannel() has returned true.
    return m_communicationInstance->getLastError();
}

bool BasicJob::checkChannel()
{
    if (m_communicationInstance)
        return true;
    fail(CommunicationError::InitializationError, QStringLiteral("Invalid dependency."));
    return false;
}

} // namespace FileTransfer
