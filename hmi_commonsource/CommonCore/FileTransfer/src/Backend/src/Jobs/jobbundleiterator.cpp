/*
 * Steps both ways through a bundle's jobs and remembers the job last stepped over as the current
 * one.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundleiterator.h"

namespace FileTransfer {

namespace {
const QList<QSharedPointer<IJob>> &jobsOf(const QSharedPointer<JobBundle> &bundle)
{
    // Static, because a reference is returned and a null bundle has no list to refer to.
    static const QList<QSharedPointer<IJob>> none;
    return bundle ? bundle->jobs() : none;
}
} // namespace

JobBundleIterator::JobBundleIterator(QSharedPointer<JobBundle> jobBundle, QUuid uniqueID)
    : m_jobBundle(std::move(jobBundle))
    , m_iterator(jobsOf(m_jobBundle))
    , m_uniqueID(uniqueID)
{ }

QSharedPointer<IJob> JobBundleIterator::next()
{
    // At the end the current job stays the last one returned; it is not reset to null.
    if (!m_iterator.hasNext())
        return QSharedPointer<IJob>();
    m_currentJob = m_iterator.next();
    return m_currentJob;
}

QSharedPointer<IJob> JobBundleIterator::previous()
{
    if (!m_iterator.hasPrevious())
        return QSharedPointer<IJob>();
    // Steps back over the job just passed: after next() gave job 0, previous() gives job 0 again.
    m_currentJob = m_iterator.previous();
    return m_currentJob;
}

QSharedPointer<IJob> JobBundleIterator::peekNext() const
{
    return m_iterator.hasNext() ? m_iterator.peekNext() : QSharedPointer<IJob>();
}

QSharedPointer<IJob> JobBundleIterator::peekPrevious() const
{
    return m_iterator.hasPrevious() ? m_iterator.peekPrevious() : QSharedPointer<IJob>();
}

} // namespace FileTransfer
