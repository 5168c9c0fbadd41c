#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/ijob.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

namespace FileTransfer {

// The ordered jobs of one transfer. The broker walks it through a JobBundleIterator.
class JobBundle : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(JobBundle)
public:
    using iterator = QList<QSharedPointer<IJob>>::iterator;

    explicit JobBundle(QList<QSharedPointer<IJob>> jobs = QList<QSharedPointer<IJob>>());
    ~JobBundle() override;

    int size() const { return m_jobs.size(); }
    bool isEmpty() const { return m_jobs.isEmpty(); }
    // The job at the index; null outside 0 .. size() - 1.
    IJob *getJobAt(int index) const;
    void append(QSharedPointer<IJob> job);
    JobBundle &operator<<(QSharedPointer<IJob> job);

    const QList<QSharedPointer<IJob>> &jobs() const { return m_jobs; }

    iterator begin() { return m_jobs.begin(); }
    iterator end() { return m_jobs.end(); }
    // The position one before the first job; only to be stepped forward, never read.
    iterator before_begin() { return m_jobs.begin() - 1; }

signals:
    // Not emitted: the broker reports the end of a bundle itself.
    void jobsFinished(bool result, QString error);

private:
    QList<QSharedPointer<IJob>> m_jobs;
};

} // namespace FileTransfer
