#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundle.h"

#include <QListIterator>
#include <QSharedPointer>
#include <QUuid>

namespace FileTransfer {

// The broker's cursor over one bundle: keeps the bundle alive, walks a copy of its job
// list taken at construction (QListIterator rules: the position lies between two jobs)
// and carries the bundle's identifier. Past the ends next() and the others give null.
class JobBundleIterator
{
public:
    JobBundleIterator(QSharedPointer<JobBundle> jobBundle, QUuid uniqueID);

    bool hasNext() const { return m_iterator.hasNext(); }
    bool hasPrevious() const { return m_iterator.hasPrevious(); }
    bool hasCurrent() const { return !m_currentJob.isNull(); }
    QSharedPointer<FileTransfer::IJob> next();
    QSharedPointer<FileTransfer::IJob> previous();
    QSharedPointer<FileTransfer::IJob> current() const { return m_currentJob; }
    QSharedPointer<FileTransfer::IJob> peekNext() const;
    QSharedPointer<FileTransfer::IJob> peekPrevious() const;
    const QSharedPointer<FileTransfer::JobBundle> getJobBundle() const { return m_jobBundle; }
    QUuid getUniqueID() const { return m_uniqueID; }

private:
    QSharedPointer<FileTransfer::IJob> m_currentJob;
    QSharedPointer<FileTransfer::JobBundle> m_jobBundle;
    QListIterator<QSharedPointer<FileTransfer::IJob>> m_iterator;
    QUuid m_uniqueID;
};

} // namespace FileTransfer
