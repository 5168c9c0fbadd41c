#pragma once

#include <QList>
#include <QObject>
#include <QVector>

namespace Common {

// The owner of a screen's list of row objects that QML shows (a view's model of
// QObject rows whose delegates read `modelData.…`, or a table's `styleData`).
//
// Why it exists: a view does not hold its rows through our list. The model keeps a
// copy of the pointers it was given (as a QVariant), and its delegates and bindings
// read the rows through those raw pointers until the view reads the getter again:
// at once when it is bound to the change signal, later when its page re-reads only
// on being shown, or when a queued handler or a Loader takes the list. Deleting the
// old rows when a new list is made (at once or with deleteLater(), whose deferred
// delete can run before the view has taken the new list) lets the next binding
// refresh read freed memory.
//
// How it keeps rows alive: every list the screen puts in place is one generation.
//  - replace() retires the current generation and puts the fresh one in place; it
//    never deletes anything itself.
//  - fetch() is what a getter called by QML returns; it marks the current
//    generation as fetched. rows() is the screen's own read and marks nothing.
//  - A retired generation that was never fetched was never seen by any view; it is
//    freed in the next deferred pass (the next turn of the event loop, so a caller
//    that still walks the old rows in the same call chain is done with them).
//  - A retired generation that was fetched is still held by every view that read it
//    and has not read the getter since. It stays alive until `keptFetched` newer
//    generations have been fetched as well: the view that shows the list reads each
//    of them, so by then it has let go of the old one. A page hidden meanwhile
//    keeps its list through any number of rebuilds that nobody fetches, and through
//    `keptFetched` rebuilds that another view fetches.
//    Several pages may show one list (the setup popup's lists serve several pages),
//    so the default keeps eight: a page hidden while another one fetches eight
//    rebuilds is the limit of this scheme. Row lists are small (tens to a few
//    hundred rows), so the cost is small too.
//  - The deferred pass runs after every replace() and fetch(); retired lists are
//    thus bounded: at most `keptFetched` fetched ones, plus the unfetched ones of
//    the current turn.
//  - A row that is also in a living generation (the current list or a kept one) is
//    never freed with a retired one, so a rebuild may carry rows over and a row may
//    be removed by putting the list without it in place.
// Rows are given C++ ownership for the QML engine when they come in. The owner
// frees every list when it is destroyed, or at releaseAll() (a screen's
// destructor, which runs after the QML engine is gone).
// Not thread-safe: one owner lives in the thread of its screen.
class QmlRowList
{
public:
    static constexpr int kDefaultKeptFetched = 8;

    explicit QmlRowList(int keptFetched = kDefaultKeptFetched);
    ~QmlRowList();
    QmlRowList(const QmlRowList &) = delete;
    QmlRowList &operator=(const QmlRowList &) = delete;

    // The current rows, for the screen's own use.
    const QList<QObject *> &rows() const { return m_current; }
    int size() const { return m_current.size(); }
    bool isEmpty() const { return m_current.isEmpty(); }
    QObject *at(int i) const { return m_current.at(i); }
    template<typename Row> Row *rowAt(int i) const
    {
        return i >= 0 && i < m_current.size() ? qobject_cast<Row *>(m_current.at(i)) : nullptr;
    }
    // The current rows as the one type the screen puts in.
    template<typename Row> QList<Row *> rowsAs() const
    {
        QList<Row *> typed;
        typed.reserve(m_current.size());
        for (QObject *row : m_current)
            typed.append(static_cast<Row *>(row));
        return typed;
    }

    // The current rows for a getter that QML calls: the generation counts as held.
    // Const, as it changes only the bookkeeping of who may hold which rows.
    QList<QObject *> fetch() const;

    // Puts the fresh rows in place of the current ones, which are retired; the list
    // now owns the fresh rows.
    void replace(const QList<QObject *> &fresh);
    void clear() { replace({}); }
    // Adds a row to the current generation; the list owns it from now on.
    void append(QObject *row);

    // Frees every generation at once, the current one included.
    void releaseAll();

    // Retired generations still alive (for tests and diagnostics).
    int retiredCount() const { return m_retired.size(); }

private:
    struct Retired
    {
        quint64 generation = 0;
        bool fetched = false;
        QList<QObject *> rows;
    };

    void scheduleSweep() const;
    void sweep();

    const int m_keptFetched;
    QList<QObject *> m_current;
    quint64 m_generation = 0;
    mutable bool m_currentFetched = false;
    QVector<Retired> m_retired;
    // The context of the deferred pass: its queued call dies with the owner.
    mutable QObject m_context;
    mutable bool m_sweepPending = false;
};

} // namespace Common
