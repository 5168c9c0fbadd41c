/*
 * Keeps the jobs of a transfer in the order they were added and shares their ownership.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundle.h"

namespace FileTransfer {

JobBundle::JobBundle(QList<QSharedPointer<IJob>> jobs)
    : QObject(nullptr)
    , m_jobs(std::move(jobs))
{ }

JobBundle::~JobBundle() = default;

IJob *JobBundle::getJobAt(int index) const
{
    if (index < 0 || index >= m_jobs.size())
        return nullptr;
    // The raw pointer keeps nothing alive; it is valid only while a shared pointer holds the job.
    return m_jobs.at(index).data();
}

void JobBundle::append(QSharedPointer<IJob> job)
{
    m_jobs.append(job);
}

JobBundle &JobBundle::operator<<(QSharedPointer<IJob> job)
{
    append(std::move(job));
    return *this;
}

} // namespace FileTransfer
