#pragma once

#include "hmi/PlcApi/plcclient.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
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
    // Closes and deletes the thread's socket.
    void CleanSocket();

    // For the handler; valid while the list lock is held.
    PlcVarValue **values() { return m_values; }
    PlcVarValue **changedValues() { return m_changedValues; }
    unsigned long *changedPositions() { return m_changedPositions; }
    unsigned long changedCount() const { return m_changedCount; }
    unsigned long count() const { return m_count; }
    const int *bufferSizes() const { return m_sizes; }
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
    // Allocates or grows the buffer of a position for a value of `length` bytes;
    // true when a new buffer was made.
    bool ensureBuffer(unsigned long position, int length);
    void sleepCycle();
    // Points the changed list at the current buffers of its positions.
    void takeChangedValues();

    KvPlcHandler *m_handler;
    CPLCHandlerCallback *m_allValues;
    CPLCHandlerCallback *m_changedCallback;
    KvPlcRequest **m_requests;
    PlcVarValue **m_values;
    KvUdpClient *m_transport;
    QUdpSocket *m_socket = nullptr;
    int *m_sizes;
    PlcVarValue **m_changedValues;
    unsigned long *m_changedPositions;
    unsigned long m_changedCount;
    unsigned long m_count;
    // The cycle in which a position was last put into the changed list.
    std::vector<unsigned> m_listedInCycle;
    unsigned m_cycle = 0;
    std::atomic<bool> m_firstCycleDone {false};
    QMutex m_lock;
    std::atomic<unsigned long> m_sleepUs {300000};
    std::atomic<bool> m_running {true};
    KvLogger *m_log;
    bool m_firstReportPending = true;

    // Symbol index -> first list position that carries it.
    QHash<unsigned short, unsigned long> m_positionBySymbol;
    QMutex m_sleepMutex;
    QWaitCondition m_wake;
    char m_rx[1280];
};
