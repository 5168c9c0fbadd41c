/*
 * Runs queued job bundles one at a time, and the jobs of a bundle one after another, on the
 * broker's own thread or on a job thread. The iterator marks the bundle in process; while it
 * exists, the others wait. A finished job comes back through onJobFinished, and its result picks
 * the next step: next job, same job again, whole bundle again, or the end. The end is emitted
 * before the next bundle leaves the queue. Main-thread jobs are driven by a loop instead of nested
 * calls, so a long bundle does not deepen the stack.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransferbroker.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QMetaEnum>

namespace FileTransfer {

namespace {

template<typename Enum> const char *keyName(Enum value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? key : "unknown";
}

} // namespace

FileTransferBroker::FileTransferBroker()
    : QObject(nullptr)
{
    registerCommunicationErrorType();
    // The link is direct: the emission in assignJobBundles() starts processing at once, so that
    // call may return only after the bundle has ended.
    connect(this, &FileTransferBroker::jobBundleAssigned, this, &FileTransferBroker::processJobBundles,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

FileTransferBroker::~FileTransferBroker()
{
    // No job of the system runs on the job thread; should one still run, wait for it
    // rather than destroy a running thread.
    if (m_jobThread.isRunning()) {
        m_jobThread.quit();
        m_jobThread.wait();
    }
}

void FileTransferBroker::assignJobBundles(QSharedPointer<JobBundle> jobBundle, const QUuid &uniqueID)
{
    if (!jobBundle || uniqueID.isNull()) {
        qCCritical(lcFileTransfer) << "Invalid job bundle:" << static_cast<void *>(jobBundle.data()) << uniqueID;
        return;
    }
    qCInfo(lcFileTransfer).noquote() << "New job bundle assigned ( ID:" << uniqueID.toString() << ")";
    m_jobQueue.enqueue(qMakePair(jobBundle, uniqueID));
    emit jobBundleAssigned();
}

void FileTransferBroker::processJobBundles()
{
    if (m_jobQueue.isEmpty()) {
        qCWarning(lcFileTransfer) << "No jobs to process.";
        return;
    }
    if (m_jobThread.isRunning()) {
        qCCritical(lcFileTransfer) << "Process still running";
        return;
    }
    // While a bundle is in process the queued ones wait; the end of the current
    // bundle starts the next.
    if (m_jobIterator)
        return;
    qCInfo(lcFileTransfer) << "Starting to process" << m_jobQueue.size() << "job bundles.";
    const QPair<QSharedPointer<JobBundle>, QUuid> next = m_jobQueue.dequeue();
    processBundle(next.first, next.second);
}

void FileTransferBroker::processBundle(const QSharedPointer<JobBundle> &jobBundle, const QUuid &uniqueID)
{
    qCInfo(lcFileTransfer).noquote() << "Processing job bundle with ID:" << uniqueID.toString();
    if (m_jobIterator) {
        qCCritical(lcFileTransfer) << "Resetting jobs not possible";
        return;
    }
    m_jobIterator.reset(new JobBundleIterator(jobBundle, uniqueID));
    processNextJob();
}

void FileTransferBroker::processNextJob()
{
    if (!m_jobIterator) {
        qCCritical(lcFileTransfer) << "Invalid job iterator.";
        return;
    }
    // A new job starts with its full number of retries. retryCurrentJob() does not come through
    // here, so the count lasts across the repeats of one job.
    m_executeJobRetries = 0;
    if (m_jobIterator->hasNext()) {
        processJob(m_jobIterator->next());
        return;
    }
    // Reached when no job is left. A job that failed with the behaviour Continue does not show
    // here: the bundle still ends with NoError.
    onBundleFinished(CommunicationError::NoError, m_jobIterator->getUniqueID());
}

void FileTransferBroker::retryCurrentJob()
{
    if (!m_jobIterator) {
        qCCritical(lcFileTransfer) << "Invalid job iterator.";
        return;
    }
    processJob(m_jobIterator->current());
}

void FileTransferBroker::retryCurrentBundle()
{
    if (!m_jobIterator) {
        qCCritical(lcFileTransfer) << "Iterator is null";
        return;
    }
    const QSharedPointer<JobBundle> bundle = m_jobIterator->getJobBundle();
    const QUuid uniqueID = m_jobIterator->getUniqueID();
    if (!bundle || uniqueID.isNull()) {
        qCCritical(lcFileTransfer) << "No current job bundle found.";
        return;
    }
    // processBundle() refuses while an iterator exists, so the old one goes first; bundle and
    // identifier were copied out of it beforehand. The new iterator begins with the first job
    // again.
    m_jobIterator.reset();
    processBundle(bundle, uniqueID);
}

void FileTransferBroker::processJob(const QSharedPointer<IJob> &job)
{
    if (!job) {
        qCCritical(lcFileTransfer) << "Can't process job: job is null.";
        return;
    }
    m_elapsedTimer.start();
    if (job->getParallelExecution())
        executeOnParallelThread(job);
    else
        executeOnMainThread(job);
}

void FileTransferBroker::executeOnMainThread(const QSharedPointer<IJob> &job)
{
    // Unique, because a repeated job is the same object: a second link would report one end twice.
    connect(job.data(), &IJob::jobFinished, this, &FileTransferBroker::onJobFinished, Qt::UniqueConnection);
    if (m_loopOwnsDispatch) {
        m_dispatchedJob = job;
        return;
    }
    runMainThreadJobs(job);
}

// Runs job after job on this thread. For jobs A and B: A signals its end inside execute(), which
// sets m_finishedInside; the handling then stores B in m_dispatchedJob, and the loop takes B as
// its next round. If a job has not finished when execute() returns, nothing is stored and the loop
// ends; the later signal is handled directly by onJobFinished().
void FileTransferBroker::runMainThreadJobs(QSharedPointer<IJob> job)
{
    m_loopOwnsDispatch = true;
    while (job) {
        m_dispatchedJob.reset();
        m_finishedInside = false;
        m_executingJob = job.data();
        // processJob() set the timer at dispatch, before the handling of the previous job had
        // returned; restarting leaves that time out.
        m_elapsedTimer.restart();
        job->execute();
        m_executingJob = nullptr;
        if (m_finishedInside) {
            m_finishedInside = false;
            if (m_jobIterator)
                handleJobResult(m_jobIterator->current());
        }
        // The job the handling dispatched, if any (it keeps the finished one alive
        // until here, even when its bundle has ended meanwhile).
        job = m_dispatchedJob;
        m_dispatchedJob.reset();
    }
    m_loopOwnsDispatch = false;
}

void FileTransferBroker::executeOnParallelThread(const QSharedPointer<IJob> &job)
{
    if (m_jobThread.isRunning()) {
        qCCritical(lcFileTransfer)
            << "Can't process job: job thread still running due unknown circumstances, aborting.";
        return;
    }
    IJob *raw = job.data();
    QThread *home = thread();
    // Qt moves only objects without a parent, so a job for parallel execution must have none.
    raw->moveToThread(&m_jobThread);
    // The three links of this one run: the thread's start executes the job, the job's
    // end hands it back to the GUI thread and quits the thread, the thread's end
    // reaches onJobFinished through the GUI thread's event loop.
    m_parallelRun << connect(
        &m_jobThread, &QThread::started, raw, [raw]() { raw->execute(); }, Qt::DirectConnection);
    m_parallelRun << connect(
        raw, &IJob::jobFinished, raw,
        [this, raw, home]() {
            // Has to run on the job thread, since an object can be pushed away only by the thread
            // it lives in. Once back home, the job can be moved again for a retry.
            raw->moveToThread(home);
            m_jobThread.quit();
        },
        Qt::DirectConnection);
    m_parallelRun << connect(&m_jobThread, &QThread::finished, this, &FileTransferBroker::onJobFinished,
                             Qt::QueuedConnection);
    m_jobThread.start(QThread::InheritPriority);
}

void FileTransferBroker::endParallelRun()
{
    // finished is emitted before the thread has wholly ended; waiting closes that gap. The links
    // go too, or the next start would execute the old job again.
    m_jobThread.wait();
    for (const QMetaObject::Connection &link : qAsConst(m_parallelRun))
        disconnect(link);
    m_parallelRun.clear();
}

void FileTransferBroker::onJobFinished()
{
    QObject *from = sender();
    // Handling the result here would run the next job inside this one's execute(), one level
    // deeper per job.
    if (from && from == m_executingJob) {
        // Handled by the loop once execute() has returned.
        m_finishedInside = true;
        return;
    }
    if (from == &m_jobThread)
        endParallelRun();
    if (!m_jobIterator)
        return;
    handleJobResult(m_jobIterator->current());
}

void FileTransferBroker::handleJobResult(const QSharedPointer<IJob> &job)
{
    if (!m_jobIterator) {
        qCCritical(lcFileTransfer) << "Error: iterator is nullptr.";
        return;
    }
    if (!job) {
        qCCritical(lcFileTransfer) << "Job finished but null received. Aborting.";
        return;
    }
    const CommunicationError error = job->getError();
    const qint64 elapsed = m_elapsedTimer.elapsed();
    if (error == CommunicationError::NoError) {
        processNextJob();
        return;
    }
    qCCritical(lcFileTransfer).noquote() << "Job failed:" << keyName(job->type()) << "elapsed:" << elapsed
                                         << "ms, error:" << keyName(error) << "message:" << job->getErrorMessage();
    handleJobBehaviour(job->getFailureBehaviour(), error);
}

void FileTransferBroker::handleJobBehaviour(JobFailureBehaviour behaviour, CommunicationError error)
{
    if (!m_jobIterator) {
        qCCritical(lcFileTransfer) << "Error: iterator is nullptr.";
        return;
    }
    switch (behaviour) {
    case JobFailureBehaviour::Abort:
        break;
    case JobFailureBehaviour::Continue:
        qCInfo(lcFileTransfer) << "Continuing with the next job of the same bundle.";
        processNextJob();
        return;
    case JobFailureBehaviour::TryAgain:
        // The first run is not counted: with a maximum of 3, the test passes at 0, 1 and 2, so the
        // job runs at most 4 times.
        if (m_executeJobRetries++ < m_maximumRetries) {
            retryCurrentJob();
            return;
        }
        qCCritical(lcFileTransfer) << "Maximum retries for job reached (" << m_maximumRetries << "), aborting.";
        m_executeJobRetries = 0;
        break;
    case JobFailureBehaviour::RestartProcess:
        // This count outlasts the restart, since processNextJob() resets only the job count;
        // otherwise a bundle that fails each time would restart without end.
        if (m_executeBundleRetries++ < m_maximumRetries) {
            retryCurrentBundle();
            return;
        }
        qCCritical(lcFileTransfer) << "Maximum retries for job bundle reached (" << m_maximumRetries << "), aborting.";
        m_executeBundleRetries = 0;
        break;
    default:
        // No job names a job to jump to, and a failure without a behaviour says
        // nothing: either would leave the bundle current for ever.
        qCCritical(lcFileTransfer) << "Unsupported failure behaviour:" << keyName(behaviour);
        break;
    }
    qCInfo(lcFileTransfer) << "Aborting whole job bundle.";
    onBundleFinished(error, m_jobIterator->getUniqueID());
}

void FileTransferBroker::onBundleFinished(CommunicationError errorCode, const QUuid &uniqueID)
{
    qCInfo(lcFileTransfer).noquote() << "Job bundle finished with ID:" << uniqueID.toString() << keyName(errorCode);
    m_jobIterator.reset();
    // A receiver may assign a new bundle; it runs to its end inside the emission.
    const bool loopOwnsDispatch = m_loopOwnsDispatch;
    // With the flag still set, a main-thread job of the new bundle would only be stored for the
    // outer loop; cleared, it starts a loop of its own.
    m_loopOwnsDispatch = false;
    emit jobBundleFinished(errorCode, uniqueID);
    m_loopOwnsDispatch = loopOwnsDispatch;
    m_executeBundleRetries = 0;
    // The flag is restored by now, so inside a running loop the next bundle's main-thread job is
    // stored for that loop instead of being run from here.
    if (!m_jobQueue.isEmpty())
        processJobBundles();
}

} // namespace FileTransfer
