/*
 * Hands lists of QObject rows to QML and delays deleting replaced ones until the views have let go
 * of them. replace() and fetch() only change the bookkeeping and may queue a deferred sweep, which
 * decides what to free. releaseAll() skips that decision and frees everything at once.
 */
#include "qmlrowlist.h"

#include <QQmlEngine>
#include <QSet>
#include <QTimer>

namespace Common {

namespace {

void takeOwnership(const QList<QObject *> &rows)
{
    for (QObject *row : rows)
        if (row)
            QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
}

} // namespace

QmlRowList::QmlRowList(int keptFetched)
    : m_keptFetched(qMax(1, keptFetched))
{ }

QmlRowList::~QmlRowList()
{
    releaseAll();
}

QList<QObject *> QmlRowList::fetch() const
{
    if (!m_currentFetched) {
        m_currentFetched = true;
        // A newer generation is held now: older fetched ones may be due.
        if (!m_retired.isEmpty())
            scheduleSweep();
    }
    return m_current;
}

void QmlRowList::replace(const QList<QObject *> &fresh)
{
    takeOwnership(fresh);
    Retired old;
    old.generation = m_generation;
    old.fetched = m_currentFetched;
    old.rows = m_current;
    // Added at the end even when it holds no rows: sweep() relies on the order from oldest to
    // newest.
    m_retired.append(old);
    m_current = fresh;
    ++m_generation;
    m_currentFetched = false;
    scheduleSweep();
}

void QmlRowList::append(QObject *row)
{
    if (!row)
        return;
    QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
    m_current.append(row);
}

void QmlRowList::releaseAll()
{
    QSet<QObject *> doomed;
    for (const Retired &r : qAsConst(m_retired))
        for (QObject *row : r.rows)
            doomed.insert(row);
    for (QObject *row : qAsConst(m_current))
        doomed.insert(row);
    // Emptied before the rows die, so a row's destructor that reads this object finds no dead
    // pointers.
    m_retired.clear();
    m_current.clear();
    m_currentFetched = false;
    ++m_generation;
    doomed.remove(nullptr);
    qDeleteAll(doomed);
}

void QmlRowList::scheduleSweep() const
{
    if (m_sweepPending)
        return;
    m_sweepPending = true;
    auto *self = const_cast<QmlRowList *>(this);
    QTimer::singleShot(0, &m_context, [self] {
        // Cleared first, so a replace() made while rows are being deleted queues a further pass.
        self->m_sweepPending = false;
        self->sweep();
    });
}

void QmlRowList::sweep()
{
    // Fetched generations newer than each retired one, counted from the newest.
    int newerFetched = m_currentFetched ? 1 : 0;
    QVector<Retired> kept;
    QList<QObject *> dropped;
    // From newest to oldest. With m_keptFetched 2, a fetched current list and fetched A and B (B
    // newer): B has 1 newer, 1 < 2, and stays; A has 2 and is dropped.
    for (int i = m_retired.size() - 1; i >= 0; --i) {
        const Retired &r = m_retired.at(i);
        if (r.fetched && newerFetched < m_keptFetched)
            kept.prepend(r);
        else
            dropped.append(r.rows);
        if (r.fetched)
            ++newerFetched;
    }
    m_retired = kept;
    if (dropped.isEmpty())
        return;

    QSet<QObject *> living(m_current.cbegin(), m_current.cend());
    for (const Retired &r : qAsConst(m_retired))
        for (QObject *row : r.rows)
            living.insert(row);
    // A set, so a row found in two dropped generations is deleted once.
    QSet<QObject *> doomed;
    for (QObject *row : qAsConst(dropped))
        if (row && !living.contains(row))
            doomed.insert(row);
    qDeleteAll(doomed);
}

} // namespace Common
