#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

namespace FileTransfer {

class IFileTransferCommunication;

// One step of a transfer (connect, copy a file, upload it, ...). execute() emits
// jobFinished exactly once, as its last act, with the value it returns. After a
// failure the error fields say what went wrong and how the broker is to react; they
// are never reset.
class IJob : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IJob)
public:
    ~IJob() override;

public slots:
    virtual bool execute() = 0;
    virtual FileTransfer::JobType type() = 0;
    virtual bool getParallelExecution() = 0;
    virtual FileTransfer::CommunicationError getError() = 0;
    virtual QString getErrorMessage() = 0;
    virtual FileTransfer::JobFailureBehaviour getFailureBehaviour() = 0;

signals:
    void jobFinished(bool success);

protected:
    IJob();

    // Records the failure (every failure of the system's jobs asks the broker to
    // abort), emits jobFinished(false) and returns false.
    bool fail(CommunicationError error, const QString &message,
              JobFailureBehaviour behaviour = JobFailureBehaviour::Abort);
    // The channel's last error: code and message.
    QPair<CommunicationError, QString> channelError() const;

    QSharedPointer<IFileTransferCommunication> m_communicationInstance;
    QString m_lastErrorMsg;
    CommunicationError m_lastError = CommunicationError::NoError;
    JobFailureBehaviour m_lastFailure = JobFailureBehaviour::NoFailure;
    bool m_parallelExecution = false;

    friend class FileTransferJobFactory;
};

// The fields of a job as they stand; shared by the jobs of the system.
class BasicJob : public IJob
{
    Q_OBJECT
public:
    bool getParallelExecution() override { return m_parallelExecution; }
    FileTransfer::CommunicationError getError() override { return m_lastError; }
    QString getErrorMessage() override { return m_lastErrorMsg; }
    FileTransfer::JobFailureBehaviour getFailureBehaviour() override { return m_lastFailure; }

protected:
    BasicJob() = default;
    // Fails with "Invalid dependency." when the job has no channel; true when it has one.
    bool checkChannel();
};

} // namespace FileTransfer
