/*
 * Replaces the jobs and the channel of the transfer core, so that it can be tested without a
 * server. A scripted job steps through its outcomes, one per execute call, and publishes the
 * current one through its getters and jobFinished. The scripted channel writes connects,
 * disconnects and transfers down as text and keeps the uploaded bytes. A test sets the outcomes or
 * failures first, runs the code under test and then compares the trace, the calls and the uploads.
 */
#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/ijob.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"

#include <QAtomicInt>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QThread>

// Test doubles of the transfer core: a job whose outcome each execution follows a
// script, and a channel that records what it is asked to do.
namespace Doubles {

using FileTransfer::CommunicationError;
using FileTransfer::JobFailureBehaviour;

// One execution of a scripted job.
struct Outcome
{
    CommunicationError error = CommunicationError::NoError;
    JobFailureBehaviour behaviour = JobFailureBehaviour::NoFailure;
    // Independent of error: a script may return false with NoError, or true with an error set.
    bool result = true;
};

class ScriptedJob : public FileTransfer::IJob
{
    Q_OBJECT
public:
    // The outcomes of the executions in turn; the last one repeats. Every execution
    // appends the job's name to *trace (when given).
    explicit ScriptedJob(const QString &name, QList<Outcome> script = {Outcome()}, QStringList *trace = nullptr,
                         bool parallel = false)
        : m_name(name)
        , m_script(std::move(script))
        , m_trace(trace)
    {
        // Set in the body because the field is inherited, and an initializer list can name only
        // the class's own members.
        m_parallelExecution = parallel;
    }

    bool execute() override
    {
        // Yields the count before this run, so the first execution gets index 0. The counter is
        // atomic because execute may run on another thread than the reader of executions().
        const int run = m_executions.fetchAndAddOrdered(1);
        m_thread = QThread::currentThread();
        // Noted before the delay, so the trace shows the order in which jobs start, not the order
        // in which they end.
        if (m_trace)
            m_trace->append(m_name);
        // With two outcomes, the runs 0, 1, 2 and 3 take the entries 0, 1, 1 and 1. An empty
        // script gives the default outcome, a success.
        const Outcome outcome = m_script.isEmpty() ? Outcome() : m_script.at(qMin(run, m_script.size() - 1));
        if (m_delayMs > 0)
            QThread::msleep(m_delayMs);
        // The results are stored before the signal goes out, so a directly connected slot already
        // reads this run's error from the getters.
        m_lastError = outcome.error;
        m_lastErrorMsg = outcome.error == CommunicationError::NoError ? QString() : m_name + QStringLiteral(" failed");
        m_lastFailure = outcome.behaviour;
        emit jobFinished(outcome.result);
        return outcome.result;
    }
    FileTransfer::JobType type() override { return FileTransfer::JobType::Undefined; }
    bool getParallelExecution() override { return m_parallelExecution; }
    CommunicationError getError() override { return m_lastError; }
    QString getErrorMessage() override { return m_lastErrorMsg; }
    JobFailureBehaviour getFailureBehaviour() override { return m_lastFailure; }

    int executions() const { return m_executions.loadAcquire(); }
    // The thread of the latest execution, null before the first one.
    QThread *executedOn() const { return m_thread; }
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }

private:
    QString m_name;
    QList<Outcome> m_script;
    // Not owned; the list has to outlive the job.
    QStringList *m_trace;
    QAtomicInt m_executions;
    QThread *m_thread = nullptr;
    int m_delayMs = 0;
};

// Hands the job out as an IJob, so executions(), executedOn() and setDelay() are out of reach
// without a cast.
inline QSharedPointer<FileTransfer::IJob> job(const QString &name, QList<Outcome> script, QStringList *trace,
                                              bool parallel = false)
{
    return QSharedPointer<FileTransfer::IJob>(new ScriptedJob(name, std::move(script), trace, parallel));
}

// A channel that succeeds unless told otherwise and records every call; an upload
// keeps the bytes the local file had.
class ScriptedChannel : public FileTransfer::IFileTransferCommunication
{
    Q_OBJECT
public:
    struct Upload
    {
        QString localPath;
        QString remotePath;
        QString remoteFile;
        QByteArray bytes;
    };

    bool connect(QString &hostName, int port, QString &userName, QString &) override
    {
        // Recorded before the failure check, so a refused connect shows up too. The last argument
        // is neither used nor recorded.
        calls << QStringLiteral("connect %1:%2 %3").arg(hostName).arg(port).arg(userName);
        if (failConnect.first != CommunicationError::NoError) {
            m_lastError = failConnect;
            return false;
        }
        m_connected = true;
        return true;
    }
    void disconnect() override
    {
        calls << QStringLiteral("disconnect");
        m_connected = false;
    }
    bool downloadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) override
    {
        // A download leaves only this line; no local file is created.
        calls << QStringLiteral("download %1 %2%3").arg(localFilePath, remotePath, remoteFile);
        return true;
    }
    bool uploadFile(const QString &localFilePath, const QString &remotePath, const QString &remoteFile) override
    {
        // Path and name are joined without a separator, so a missing slash becomes visible: "/up"
        // and "a.txt" give "upload /upa.txt".
        calls << QStringLiteral("upload %1%2").arg(remotePath, remoteFile);
        if (failUpload.first != CommunicationError::NoError) {
            m_lastError = failUpload;
            return false;
        }
        QFile file(localFilePath);
        // The bytes are read during the call because the local file may be a temporary copy that
        // is gone afterwards. A file that cannot be opened counts as uploaded, with empty bytes.
        uploads.append(
            {localFilePath, remotePath, remoteFile, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
        return true;
    }
    bool isConnected() override { return m_connected; }
    // Refers to the member itself, so a later failure changes what the caller sees; a later
    // success does not reset it.
    const QPair<CommunicationError, QString> &getLastError() override { return m_lastError; }

    QStringList calls;
    QList<Upload> uploads;
    // Any code other than NoError switches the failure on, and the whole pair then becomes the
    // last error.
    QPair<CommunicationError, QString> failConnect {CommunicationError::NoError, QString()};
    QPair<CommunicationError, QString> failUpload {CommunicationError::NoError, QString()};

private:
    bool m_connected = false;
    QPair<CommunicationError, QString> m_lastError {CommunicationError::NoError, QString()};
};

} // namespace Doubles
