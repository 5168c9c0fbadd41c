/*
 * Polls the PLC in a thread of its own, one cycle after another, and keeps the answers in a cache
 * indexed by list position. In a cycle, run() sends the requests in turn, parse() copies each
 * datagram's values into the cache and lists what changed, and requestComplete() decides whether
 * the reply was whole. A whole cycle goes to the callbacks; an incomplete one is undone and not
 * reported. Cycle numbers stored per position replace flags that would need clearing each time.
 * run() holds m_lock from the first request to the last callback and frees it for the sleep, so
 * RefreshCache() from a writing thread falls between cycles.
 */
#include "hmi/PlcApi/kvupdatethread.h"

#include "hmi/PlcApi/kvlogger.h"
#include "hmi/PlcApi/kvplchandler.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvudpclient.h"

#include <QMutexLocker>
#include <QUdpSocket>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// Incomplete cycles in a row after which the link counts as lost.
constexpr int kIncompleteCyclesForFault = 3;
} // namespace

KvUpdateThread::KvUpdateThread(KvPlcHandler *handler, CPLCHandlerCallback *allValues,
                               CPLCHandlerCallback *changedValues, KvPlcRequest **requests, unsigned long count,
                               KvUdpClient *transport, KvLogger *log)
    : m_handler(handler)
    , m_allValues(allValues)
    , m_changedCallback(changedValues)
    , m_requests(requests)
    , m_values(std::make_unique<PlcVarValue *[]>(count))
    , m_transport(transport)
    , m_sizes(std::make_unique<int[]>(count))
    , m_changedValues(std::make_unique<PlcVarValue *[]>(count))
    , m_changedPositions(std::make_unique<unsigned long[]>(count))
    , m_changedCount(count)
    , m_count(count)
    , m_listedInCycle(count, 0u)
    , m_seenInCycle(count, 0u)
    , m_delivered(count, false)
    , m_keptInCycle(count, 0u)
    , m_log(log)
    , m_heldForWrite(std::make_unique<std::atomic<quint64>[]>(count))
    , m_reportAgain(count, 0)
{
    // Size -1 means that the position has no buffer yet, which differs from 0, a buffer made for
    // an empty value.
    for (unsigned long i = 0; i < count; ++i) {
        m_sizes[i] = -1;
        m_changedPositions[i] = i;
    }
    // List positions run on across the requests: with requests of 3 and 2 items, item 1 of the
    // second has position 3 + 1 = 4. A symbol listed twice keeps its first position, so a write
    // refreshes and holds only that one.
    unsigned long base = 0;
    for (KvPlcRequest **r = m_requests; r && *r; ++r) {
        for (int i = 0; i < (*r)->itemCount; ++i) {
            const unsigned short symbol = Kv::get16((*r)->bytes() + Kv::ReadRequestHeader + 2 * std::ptrdiff_t(i));
            if (!m_positionBySymbol.contains(symbol) && base + unsigned(i) < count)
                m_positionBySymbol.insert(symbol, base + unsigned(i));
        }
        base += unsigned((*r)->itemCount);
    }
}

KvUpdateThread::~KvUpdateThread()
{
    // The flag is cleared before the mutex is taken, and sleepCycle() tests it under that mutex.
    // The thread therefore either sees the stop or is already waiting when wakeAll() comes; the
    // wake cannot fall in between.
    m_running.store(false);
    {
        QMutexLocker lock(&m_sleepMutex);
        m_wake.wakeAll();
    }
    // run() uses the requests and the cached values until it returns, so they may be released only
    // after this.
    wait();
    KvPlcHandler::releaseRequests(m_requests);
    for (unsigned long i = 0; i < m_count; ++i)
        PlcValue::release(m_values[i]);
}

void KvUpdateThread::DisconnectClient()
{
    m_handler->Disconnect();
}

void KvUpdateThread::CleanSocket()
{
    // run() calls this on its way out, in the thread that created the socket. The null test makes
    // a repeated call harmless.
    if (!m_socket)
        return;
    m_socket->close();
    delete m_socket;
    m_socket = nullptr;
}

bool KvUpdateThread::ensureBuffer(unsigned long p, int length)
{
    // Buffers only grow: after a value of 8 bytes, one of 4 reuses the buffer and the size stays
    // 8. Growing does not carry the old bytes over, so a caller that needs them must save them
    // first.
    if (m_sizes[p] == -1 || length > m_sizes[p]) {
        PlcValue::release(m_values[p]);
        m_values[p] = PlcValue::allocate(std::size_t(length));
        m_sizes[p] = length;
        return true;
    }
    return false;
}

void KvUpdateThread::takeChangedValues()
{
    // These are pointers into the cache, not copies. They go stale as soon as ensureBuffer()
    // replaces a buffer.
    for (unsigned long i = 0; i < m_changedCount; ++i)
        m_changedValues[i] = m_values[m_changedPositions[i]];
}

void KvUpdateThread::holdForWrite(unsigned short symbolIndex, quint64 ticket)
{
    // The map is filled in the constructor and only read afterwards, and the ticket is atomic.
    // Taking m_lock instead would make the writer wait for a whole polling cycle.
    const auto it = m_positionBySymbol.constFind(symbolIndex);
    if (it != m_positionBySymbol.constEnd())
        m_heldForWrite[it.value()].store(ticket);
}

void KvUpdateThread::holdBackWrittenPositions()
{
    unsigned long kept = 0;
    // Compacts the list in place; kept never passes i, so no unread entry is overwritten.
    // Positions 2, 5, 7 with 5 held become 2, 7 and the count 2.
    for (unsigned long i = 0; i < m_changedCount; ++i) {
        const unsigned long p = m_changedPositions[i];
        // Tickets only grow: one finished before the cycle began holds nothing back.
        if (m_heldForWrite[p].load() > m_writesFinishedAtStart) {
            // With writes finished through 7 at the cycle's start, ticket 8 holds the position
            // back. The mark makes parse() list it in a later cycle even if its bytes no longer
            // differ from the cache.
            m_reportAgain[p] = 1;
            continue;
        }
        m_reportAgain[p] = 0;
        m_changedPositions[kept++] = p;
    }
    m_changedCount = kept;
}

void KvUpdateThread::ParseReadMessage(char *datagram, int length)
{
    // parse() itself takes no lock, because run() calls it with m_lock already held. Without a
    // request the item count is 0 and no value is accepted.
    QMutexLocker lock(&m_lock);
    parse(datagram, length, 0, m_requests && m_requests[0] ? m_requests[0]->itemCount : 0);
    takeChangedValues();
}

void KvUpdateThread::parse(const char *datagram, int length, int base, int requestItems)
{
    const auto *d = reinterpret_cast<const unsigned char *>(datagram);
    Kv::Header h;
    if (!Kv::readHeader(d, length, h) || h.status != Kv::StatusOk || h.type != Kv::ReplyRead) {
        // Tells requestComplete() not to look for gaps: the cached values stay as they are and the
        // cycle can still be reported.
        m_errorReply = true;
        m_log->Write(KvLogger::Error, QStringLiteral("[Thread] can not read values, Error code = "));
        m_log->Write(KvLogger::Error, QString::number(h.status));
        return;
    }
    Kv::ReadReplyReader reader(d, length, requestItems);
    if (!reader.valid()) {
        m_log->Write(KvLogger::Error,
                     QStringLiteral("[Thread] read reply with inconsistent end position and count skipped"));
        return;
    }
    // In the first cycle there is nothing to compare with; values are just copied, and run() then
    // reports every position.
    const bool compare = m_changedCallback && m_firstCycleDone.load();
    Kv::ReadValue v;
    while (reader.next(v)) {
        // The datagram counts positions within its request. With base 10, position 2 goes to list
        // position 12; anything outside the request or the list is skipped.
        const long pos = long(base) + v.position;
        if (v.position < 0 || v.position >= requestItems || pos < 0 || pos >= long(m_count))
            continue;
        const unsigned long p = unsigned(pos);
        // Marked before the length is looked at, so an empty value also counts as delivered and
        // leaves no gap.
        m_seenInCycle[p] = m_cycle;
        m_delivered[p] = true;
        // What the cycle overwrites comes back when the cycle turns out incomplete;
        // kept before a longer value frees the old buffer.
        if (compare && v.length > 0 && m_sizes[p] != -1
            && (v.length > m_sizes[p] || std::memcmp(PlcValue::data(m_values[p]), v.bytes, v.length) != 0))
            keepForUndo(p);
        // A new buffer no longer holds the previous value, so fresh replaces the byte comparison
        // below.
        const bool fresh = ensureBuffer(p, v.length);
        if (v.length == 0)
            continue;
        // After the first cycle, run() marks the values Invalid before polling. Only those that
        // arrive with data become Valid again.
        PlcValue::setQuality(m_values[p], PlcValue::Valid);
        unsigned char *cached = PlcValue::data(m_values[p]);
        if (compare) {
            if (fresh || m_reportAgain[p] || std::memcmp(cached, v.bytes, v.length) != 0) {
                // A position the same cycle repeats is listed once; its buffer may
                // still be regrown by a later datagram, so the value pointers are
                // taken when the cycle ends (takeChangedValues).
                if (m_changedCount < m_count && m_listedInCycle[p] != m_cycle) {
                    m_listedInCycle[p] = m_cycle;
                    m_changedPositions[m_changedCount] = p;
                    ++m_changedCount;
                }
                std::memcpy(cached, v.bytes, v.length);
            }
        } else {
            std::memcpy(cached, v.bytes, v.length);
        }
    }
    if (reader.overrun())
        m_log->Write(
            KvLogger::Error,
            QStringLiteral("[Thread] read reply datagram runs past its end; values after the fault are skipped"));
}

void KvUpdateThread::beginCycle()
{
    // Mark 0 stands for "in no cycle yet". When the counter wraps to 0, old marks could match a
    // new cycle number, so they are cleared and numbering restarts at 1.
    if (++m_cycle == 0) {
        std::fill(m_listedInCycle.begin(), m_listedInCycle.end(), 0u);
        std::fill(m_seenInCycle.begin(), m_seenInCycle.end(), 0u);
        std::fill(m_keptInCycle.begin(), m_keptInCycle.end(), 0u);
        m_cycle = 1;
    }
    m_undo.clear();
    m_undoBytes.clear();
}

void KvUpdateThread::keepForUndo(unsigned long p)
{
    // Only the first change in a cycle is kept. If a datagram repeats the position, the cache
    // already holds this cycle's bytes, and saving those would defeat the undo.
    if (m_keptInCycle[p] == m_cycle || m_sizes[p] <= 0)
        return;
    m_keptInCycle[p] = m_cycle;
    const unsigned char *bytes = PlcValue::data(m_values[p]);
    // An offset is stored because m_undoBytes may move when it grows. Saved values of 4 and 2
    // bytes get the offsets 0 and 4.
    m_undo.push_back({p, m_sizes[p], m_undoBytes.size()});
    m_undoBytes.insert(m_undoBytes.end(), bytes, bytes + m_sizes[p]);
}

void KvUpdateThread::undoCycle()
{
    for (const UndoEntry &entry : m_undo) {
        const int length = std::min(entry.length, m_sizes[entry.position]);
        std::memcpy(PlcValue::data(m_values[entry.position]), m_undoBytes.data() + entry.offset, size_t(length));
    }
    m_undo.clear();
    m_undoBytes.clear();
    m_changedCount = 0;
}

bool KvUpdateThread::requestComplete(int base, int items, bool lastSeen) const
{
    if (m_errorReply)
        return true;
    if (!lastSeen)
        return false;
    // The end is clamped to the list, since the requests' item counts may add up to more than
    // m_count.
    const unsigned long end = std::min<unsigned long>(m_count, unsigned(base) + unsigned(std::max(items, 0)));
    for (unsigned long p = unsigned(base); p < end; ++p) {
        // If position 2 came in an earlier cycle and is missing now, the reply has a gap. A
        // position that has never come is no evidence of loss.
        if (m_delivered[p] && m_seenInCycle[p] != m_cycle)
            return false;
    }
    return true;
}

void KvUpdateThread::RefreshCache(unsigned short symbolIndex, unsigned char *bytes, int length)
{
    const auto it = m_positionBySymbol.constFind(symbolIndex);
    if (it == m_positionBySymbol.constEnd() || !bytes)
        return;
    const unsigned long p = it.value();
    // Waits here while a polling cycle is running, because run() keeps this lock until its
    // callbacks have returned.
    QMutexLocker lock(&m_lock);
    ensureBuffer(p, length);
    if (length <= 0)
        return;
    PlcValue::setQuality(m_values[p], PlcValue::Invalid);
    std::memcpy(PlcValue::data(m_values[p]), bytes, size_t(length));
    // Replaces the changed list with this single entry. run() empties the list at the start of
    // each cycle, so nothing pending is lost.
    m_changedValues[0] = m_values[p];
    m_changedPositions[0] = p;
    m_changedCount = 1;
    if (m_changedCallback) {
        CallbackAddInfoTag info;
        info.data = this;
        // The callback runs with m_lock held. The mutex is not recursive, so calling
        // RefreshCache() or ParseReadMessage() on this list from inside it would deadlock.
        m_changedCallback->Notify(m_handler, info);
    }
}

void KvUpdateThread::sleepCycle()
{
    QMutexLocker lock(&m_sleepMutex);
    if (!m_running.load())
        return;
    // Microseconds become milliseconds: the default 300000 waits 300 ms. Waking early does no
    // harm; the next cycle just starts sooner.
    m_wake.wait(&m_sleepMutex, QDeadlineTimer(qint64(m_sleepUs.load() / 1000ul)));
}

void KvUpdateThread::run()
{
    // Created here so that the socket belongs to this thread. It has no parent because a QObject
    // and its parent must live in the same thread.
    m_socket = m_transport->GetNewSocket(nullptr);
    m_socket->bind();
    while (m_running.load()) {
        // Late datagrams of an earlier cycle would otherwise be taken for replies, as
        // SyncReqSocket() does not compare ids.
        m_transport->DiscardAllPackets(m_socket);
        m_lock.lock();
        m_changedCount = 0;
        beginCycle();
        // Before the cycle's first request is sent.
        m_writesFinishedAtStart = m_handler->writesFinishedThrough();
        if (m_firstCycleDone.load()) {
            for (unsigned long i = 0; i < m_count; ++i) {
                if (m_values[i])
                    PlcValue::setQuality(m_values[i], PlcValue::Invalid);
            }
        }
        int base = 0;
        bool complete = true;
        for (KvPlcRequest **r = m_requests; r && *r; ++r) {
            KvPlcRequest *req = *r;
            // Counted up once per cycle; the repeated sends inside SyncReqSocket() carry the same
            // id.
            Kv::incrementId(req);
            m_errorReply = false;
            const int n = m_transport->SyncReqSocket(req, m_rx, sizeof m_rx, m_socket);
            Kv::Header h;
            if (n <= 0 || !Kv::readHeader(reinterpret_cast<unsigned char *>(m_rx), n, h)) {
                m_log->Write(KvLogger::UpdateThread,
                             QStringLiteral("[Thread] No connection with the CoDeSys application. Thread is finished"));
                m_handler->SetCurrentState(PLCHANDLER_STATE_DISCONNECTED);
                CleanSocket();
                m_lock.unlock();
                return;
            }
            if (h.status == Kv::StatusStale) {
                m_log->Write(
                    KvLogger::UpdateThread,
                    QStringLiteral("[Thread] CoDeSys application has been changed. Please reconnect the client again"));
                m_running.store(false);
                m_handler->SetCurrentState(PLCHANDLER_STATE_DISCONNECTED);
                CleanSocket();
                m_lock.unlock();
                return;
            }
            parse(m_rx, n, base, req->itemCount);
            bool last = h.flag == 1;
            // A reply that fits in one datagram skips this loop. A lost follow-up costs one full
            // reply wait before the loop gives up.
            while (!last) {
                const int m = m_transport->SyncReadSocket(m_rx, sizeof m_rx, m_socket);
                if (m <= 0) {
                    m_log->Write(KvLogger::UpdateThread,
                                 QStringLiteral("[Thread] can not receive remaining read packets"));
                    break;
                }
                Kv::Header fh;
                Kv::readHeader(reinterpret_cast<unsigned char *>(m_rx), m, fh);
                parse(m_rx, m, base, req->itemCount);
                last = fh.flag == 1;
            }
            // UDP may deliver datagrams out of order, so one from the middle can be queued behind
            // the last.
            if (last) {
                // Datagrams already waiting are still taken; none is awaited.
                int m;
                while ((m = m_transport->ReadPendingSocket(m_rx, sizeof m_rx, m_socket)) > 0)
                    parse(m_rx, m, base, req->itemCount);
            }
            // The remaining requests are still sent and read; one gap is enough to hold back the
            // whole cycle.
            if (!requestComplete(base, req->itemCount, last))
                complete = false;
            base += req->itemCount;
        }
        // A cycle whose reply missed datagrams is not handed over: its cached bytes go
        // back to those of the cycle before, so that what it parsed counts as changed
        // in the next whole cycle and a value never arrives without the values of its
        // cycle (an alarm word without its code). This departs from going on with the
        // next request and reporting the rest; the log line of the lost datagram stays.
        // After three such cycles in a row the link counts as lost, as without reply.
        if (!complete) {
            // parse() saves nothing for undo in the first cycle, so only the list is emptied.
            if (m_firstCycleDone.load())
                undoCycle();
            else
                m_changedCount = 0;
            if (++m_incompleteCycles >= kIncompleteCyclesForFault) {
                m_log->Write(KvLogger::UpdateThread,
                             QStringLiteral("[Thread] No connection with the CoDeSys application. Thread is finished"));
                m_handler->SetCurrentState(PLCHANDLER_STATE_DISCONNECTED);
                CleanSocket();
                m_lock.unlock();
                return;
            }
            m_log->Write(KvLogger::UpdateThread,
                         QStringLiteral("[Thread] read reply incomplete; the values of this cycle are held back"));
            m_lock.unlock();
            sleepCycle();
            // Repeats the check at the loop's end, which continue skips.
            if (m_handler->GetState() != PLCHANDLER_STATE_CONNECTED)
                m_running.store(false);
            continue;
        }
        // Only an unbroken run counts: two incomplete cycles, a whole one and another incomplete
        // one leave the counter at 1.
        m_incompleteCycles = 0;
        if (!m_firstCycleDone.load()) {
            // Positions the PLC has not delivered get a small buffer, so callbacks find no null
            // pointer in the list. A longer value replaces it later.
            for (unsigned long i = 0; i < m_count; ++i) {
                if (m_sizes[i] == -1) {
                    m_values[i] = PlcValue::allocate(4);
                    m_sizes[i] = 4;
                }
            }
            m_firstCycleDone.store(true);
        }
        CallbackAddInfoTag info;
        info.data = this;
        if (m_allValues)
            m_allValues->Notify(m_handler, info);
        if (m_changedCallback) {
            // The first report lists every position, whatever parse() found, so the receiver
            // starts with a full set.
            if (m_firstReportPending) {
                m_firstReportPending = false;
                for (unsigned long i = 0; i < m_count; ++i)
                    m_changedPositions[i] = i;
                m_changedCount = m_count;
            }
            // Runs after the full list is built, so the first report leaves out values with an
            // unfinished write too. If nothing remains, the callback is not called.
            holdBackWrittenPositions();
            if (m_changedCount != 0) {
                // Pointers are taken only now, when no further datagram of this cycle can replace
                // a buffer.
                takeChangedValues();
                m_changedCallback->Notify(m_handler, info);
            }
        }
        m_lock.unlock();
        sleepCycle();
        // Only ever cleared here: a stop asked for meanwhile (the destructor) must not
        // be overwritten, or wait() never returns.
        if (m_handler->GetState() != PLCHANDLER_STATE_CONNECTED)
            m_running.store(false);
    }
    CleanSocket();
}
