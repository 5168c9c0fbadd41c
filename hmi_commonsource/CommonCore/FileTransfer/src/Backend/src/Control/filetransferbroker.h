#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundle.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundleiterator.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QThread>
#include <QUuid>

namespace FileTransfer {

// Runs job bundles one after another, job by job, and reacts to failed jobs by their
// failure behaviour (abort, continue, retry the job, restart the bundle; two retries
// each). Jobs run on the calling (GUI) thread: a bundle of such jobs, and the bundles
// queued behind it, run to their end inside the call that assigned the bundle. A job
// that asks for parallel execution runs alone on the broker's job thread; its result
// is handled on the GUI thread once that thread has ended.
class FileTransferBroker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FileTransferBroker)
public:
    FileTransferBroker();
    ~FileTransferBroker() override;

    void assignJobBundles(QSharedPointer<JobBundle> jobBundle, const QUuid &uniqueID);

signals:
    void jobBundleAssigned();
    void jobBundleFinished(FileTransfer::CommunicationError errorCode, const QUuid &uniqueID);

private slots:
    void processJobBundles();
    void onJobFinished();
    void onBundleFinished(FileTransfer::CommunicationError errorCode, const QUuid &uniqueID);

private:
    void processJob(const QSharedPointer<IJob> &job);
    void processNextJob();
    void retryCurrentJob();
    void processBundle(const QSharedPointer<JobBundle> &jobBundle, const QUuid &uniqueID);
    void retryCurrentBundle();
    void executeOnMainThread(const QSharedPointer<IJob> &job);
    void executeOnParallelThread(const QSharedPointer<IJob> &job);
    void handleJobResult(const QSharedPointer<IJob> &job);
    void handleJobBehaviour(JobFailureBehaviour behaviour, CommunicationError error);

    // Executes GUI-thread jobs one after another: a job that finished inside execute()
    // is handled once execute() has returned, and the job that handling dispatches is
    // the loop's next one, so the stack does not grow with the number of jobs.
    void runMainThreadJobs(QSharedPointer<IJob> job);
    void endParallelRun();

    QQueue<QPair<QSharedPointer<FileTransfer::JobBundle>, QUuid>> m_jobQueue;
    QScopedPointer<FileTransfer::JobBundleIterator> m_jobIterator;
    QThread m_jobThread;
    uint m_executeJobRetries = 0;
    uint m_executeBundleRetries = 0;
    const uint m_maximumRetries = 2;
    QElapsedTimer m_elapsedTimer;

    // State of the GUI-thread loop.
    bool m_loopOwnsDispatch = false; // a job dispatched now is left to the running loop
    QSharedPointer<IJob> m_dispatchedJob; // the job the running loop executes next
    IJob *m_executingJob = nullptr; // the job inside execute() on the GUI thread
    bool m_finishedInside = false; // that job has emitted jobFinished

    // The links of the one run of a parallel job.
    QList<QMetaObject::Connection> m_parallelRun;
};

} // namespace FileTransfer
