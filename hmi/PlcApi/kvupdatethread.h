#pragma once

#include "hmi/PlcApi/plcclient.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class KvLogger;
class KvPlcHandler;
class KvUdpClient;
class QUdpSocket;
struct KvPlcRequest;

// One cyclic variable list of the UDP client: a thread that polls the PLC with the
// list's read requests once per cycle, keeps the latest value of every position in a
// cache and reports the changed values. The object is the list's handle.
class KvUpdateThread : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY(KvUpdateThread)
public:
    // Takes over the null-terminated request array.
    KvUpdateThread(KvPlcHandler *handler, CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues,
                   KvPlcRequest **requests, unsigned long count, KvUdpClient *transport, KvLogger *log);
    // Stops the loop (an ongoing sleep ends at once) and waits until run() returned.
    ~KvUpdateThread() override;

    // Stores the values of one read-reply datagram of the first request.
    void ParseReadMessage(char *datagram, int length);
    // The write-through refresh: stores a written value in the cache (not valid until
    // read back) and reports it as the one changed value, in the calling thread.
    void RefreshCache(unsigned short symbolIndex, unsigned char *bytes, int length);
    // A write of the symbol (its ticket, KvPlcHandler::writesFinishedThrough) is about
    // to be sent: a cycle that began before the write was finished reports none of the
    // symbol's values, since the PLC may have answered its read before it took the
    // write. The value held back is reported by the first cycle that began later,
    // changed or not. Called by the writing thread; takes no lock.
    void holdForWrite(unsigned short symbolIndex, quint64 ticket);
    // Closes and deletes the thread's socket.
    void CleanSocket();

    // For the handler; valid while the list lock is held.
    PlcVarValue **values() { return m_values.get(); }
    PlcVarValue **changedValues() { return m_changedValues.get(); }
    unsigned long *changedPositions() { return m_changedPositions.get(); }
    unsigned long changedCount() const { return m_changedCount; }
    unsigned long count() const { return m_count; }
    const int *bufferSizes() const { return m_sizes.get(); }
    bool firstCycleDone() const { return m_firstCycleDone.load(); }
    QMutex &listLock() { return m_lock; }

    void setUpdateRate(unsigned long ms) { m_sleepUs.store(ms * 1000ul); }
    unsigned long updateRate() const { return m_sleepUs.load() / 1000ul; }

public slots:
    void DisconnectClient();

protected:
    void run() override;

private:
    // Drives the reply parsing cycle by cycle without a socket (the fuzz target).
    friend class KvUpdateCycleDriver;
    // Stores the values of one datagram at positions base + e - c .. base + e - 1.
    void parse(const char *datagram, int length, int base, int requestItems);
    // Numbers a new cycle and forgets what the cycle before kept for its undo.
    void beginCycle();
    // Whether the reply to the request at list positions base .. base + items - 1
    // came whole: its last datagram seen, and every position that the PLC delivered
    // in an earlier cycle delivered again (a dropped datagram in the middle).
    bool requestComplete(int base, int items, bool lastSeen) const;
    // Keeps the cached bytes of a position before the cycle first changes them.
    void keepForUndo(unsigned long position);
    // Puts back the cached bytes the cycle changed and empties its changed list.
    void undoCycle();
    // Allocates or grows the buffer of a position for a value of `length` bytes;
    // true when a new buffer was made.
    bool ensureBuffer(unsigned long position, int length);
    void sleepCycle();
    // Points the changed list at the current buffers of its positions.
    void takeChangedValues();
    // Takes the positions of writes not finished when the cycle began out of the
    // changed list (holdForWrite).
    void holdBackWrittenPositions();

    KvPlcHandler *m_handler;
    CPLCHandlerCallback *m_allValues;
    CPLCHandlerCallback *m_changedCallback;
    KvPlcRequest **m_requests;
    std::unique_ptr<PlcVarValue *[]> m_values;
    KvUdpClient *m_transport;
    QUdpSocket *m_socket = nullptr;
    std::unique_ptr<int[]> m_sizes;
    std::unique_ptr<PlcVarValue *[]> m_changedValues;
    std::unique_ptr<unsigned long[]> m_changedPositions;
    unsigned long m_changedCount;
    unsigned long m_count;
    // The cycle in which a position was last put into the changed list.
    std::vector<unsigned> m_listedInCycle;
    unsigned m_cycle = 0;
    // The cycle in which a position was last delivered, and whether the PLC has ever
    // delivered it (a position it never delivers leaves no gap).
    std::vector<unsigned> m_seenInCycle;
    std::vector<bool> m_delivered;
    // The bytes a cycle overwrote, for an incomplete cycle: per entry the position,
    // its length before and the offset of its bytes in m_undoBytes. The vectors keep
    // their capacity from cycle to cycle.
    struct UndoEntry
    {
        unsigned long position;
        int length;
        std::size_t offset;
    };
    std::vector<UndoEntry> m_undo;
    std::vector<unsigned char> m_undoBytes;
    std::vector<unsigned> m_keptInCycle;
    // Cycles in a row whose reply missed datagrams; an error reply of a request (the
    // PLC answered, with a status) counts as a whole reply.
    int m_incompleteCycles = 0;
    bool m_errorReply = false;
    std::atomic<bool> m_firstCycleDone {false};
    QMutex m_lock;
    std::atomic<unsigned long> m_sleepUs {300000};
    std::atomic<bool> m_running {true};
    KvLogger *m_log;
    bool m_firstReportPending = true;

    // Per position: the ticket of the last write held for it (0: none, or finished
    // long ago: the same to a cycle), and whether a value of it was held back from a
    // report.
    std::unique_ptr<std::atomic<quint64>[]> m_heldForWrite;
    std::vector<unsigned char> m_reportAgain;
    // What KvPlcHandler::writesFinishedThrough said when the cycle began.
    quint64 m_writesFinishedAtStart = 0;

    // Symbol index -> first list position that carries it.
    QHash<unsigned short, unsigned long> m_positionBySymbol;
    QMutex m_sleepMutex;
    QWaitCondition m_wake;
    char m_rx[1280];
};
