#pragma once

#include "hmi/PlcApi/kvlogger.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvudpclient.h"
#include "hmi/PlcApi/plcclient.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <set>
#include <vector>

class KvUpdateThread;
class KvWriterThread;
class QUdpSocket;
struct KvPlcRequest;

// What ScanNetwork hands to its callback: the responder's address as Latin-1 text
// (zero-padded, not terminated when 30 characters long) and its UDP port.
struct KvScanResult
{
    char address[30];
    unsigned short port;
};

// The PLC client over the UDP variable protocol.
class KvPlcHandler : public PlcClient, public PlcWriteQueue
{
public:
    // The broadcast targets of ScanNetwork.
    using ScanTargetProvider = std::function<QList<QHostAddress>()>;

    KvPlcHandler();
    ~KvPlcHandler() override;
    KvPlcHandler(const KvPlcHandler &) = delete;
    KvPlcHandler &operator=(const KvPlcHandler &) = delete;

    int Disconnect() override;
    int GetAllItems(PlcSymbolDesc **descs, unsigned long *count) override;
    HVARLIST SyncReadVarsFromPlc(char **names, unsigned long count, PlcVarValue ***values,
                                 unsigned long *valueCount) override;
    int SyncWriteVarsToPlc(char **names, unsigned long count, unsigned char **values) override;
    int SyncReadVarsFromPlcReleaseValues(VARLIST *list) override;
    int SyncReadVarsFromPlc(VARLIST *list, PlcVarValue ***values, unsigned long *valueCount) override;
    void *CycDefineVarList(char **names, unsigned long count, unsigned long updateRate, CPLCHandlerCallback *allValues,
                           CPLCHandlerCallback *changedValues) override;
    int CycDeleteVarList(void *handle) override;
    int CycReadVars(void *handle, PlcVarValue ***values, unsigned long *count) override;
    int CycEnterVarAccess(void *handle) override;
    void CycLeaveVarAccess(void *handle) override;
    int CycReadChangedVars(void *handle, PlcVarValue ***values, unsigned long **indices, unsigned long *count) override;
    int EnterItemAccess() override;
    void LeaveItemAccess() override;
    int GetItem(char *name, PlcSymbolDesc *desc) override;
    int SetLogging(int enable, unsigned long levelMask) override;
    int GetLogging() override;
    int SetLogFileCapacity(int bytes, int files) override;
    int SetLogFile(char *path) override;
    int GetVersion(char *buffer, long size) override;
    int GetLastError() override;
    int GetState() override;
    int Connect(char *host, char *device) override;
    int Connect(char *host, char *device, unsigned short port) override;
    int SetSymbolPrefix(char *prefix, int value) override;
    int SetStateChangedCallback(CPLCHandlerCallback *callback) override;
    CPLCHandlerCallback *GetStateChangedCallback() override;
    int CycSetUpdateRate(void *handle, unsigned long updateRate) override;
    unsigned long CycGetUpdateRate(void *handle) override;
    int SetTimeout(unsigned long timeout) override;
    unsigned long GetTimeout() override;
    int ScanNetwork(void *reserved, CPLCHandlerCallback *callback) override;
    int SetConfig(char *path) override;
    bool PostWrite(const char *name, const unsigned char *value, bool readBack, Done done) override;

    // Stores the state and reports a real change to the state-changed callback, in
    // the calling thread.
    void SetCurrentState(int state);
    // Ends every cyclic list, then frees the symbol table and clears the index.
    void DisposeSymbols();
    // The descriptor of a name, or null. No lock: the table changes only in Connect
    // and DisposeSymbols.
    PlcSymbolDesc *GetPlcSymDesc(const char *name);
    // A request of `length` datagram bytes with the next id, the type, flag 1 and
    // the connection byte.
    KvPlcRequest *CreateRequest(int type, int length);
    // Null-terminated read requests for the names (634 per request), or null for an
    // unknown name.
    KvPlcRequest **CreateReadRequest(char **names, unsigned long count);

    // Every write takes the next ticket before its positions are refreshed or anything
    // of it is sent; its ticket is finished once the writer is through with it
    // (answered, refused, failed or never sent). The highest ticket up to which every
    // write is finished: a read request sent after this was asked for sees those
    // writes in the PLC.
    quint64 writesFinishedThrough();

    bool writeThrough() const { return m_writeThrough; }
    unsigned char connectionByte() const { return m_connection; }
    KvUdpClient &transport() { return m_udp; }
    KvLogger &logger() { return m_log; }
    void setScanTargetProvider(ScanTargetProvider provider);
    // Every broadcast address of every interface of the machine.
    static QList<QHostAddress> interfaceBroadcastAddresses();

    static void releaseRequests(KvPlcRequest **requests);

private:
    // Stores the entries of one symbol-list datagram in the table; the item lock is held.
    void ParseSymbolList(const unsigned char *data, int length);
    // Stores the values of one read-reply datagram at list positions base + e - c ..;
    // returns the number of values stored.
    int ParseSymbolReadMsg(VARLIST *list, int base, int requestItems, const unsigned char *data, int length);
    int readList(VARLIST *list);
    // The checks of CycReadVars and CycReadChangedVars, in their order.
    int cyclicValuesReady(void *handle, bool outputsGiven) const;
    int failSymbolList(int code, const QString &text, bool dispose);
    void trace(const char *text);
    // On the writer thread: one datagram of a write, waiting for the reply with the
    // write's id.
    int sendWriteDatagram(const QByteArray &datagram, uint32_t id, bool &refused, QUdpSocket *socket);
    // On the writer thread: all datagrams of one write.
    int runWrite(uint32_t id, const QVector<Kv::WriteDatagram> &datagrams, QUdpSocket *socket);
    // On the writer thread: one read request of one symbol; true when the PLC
    // answered it (its id) with the value, which goes into `value`.
    bool runReadBack(KvPlcRequest *request, QUdpSocket *socket, std::vector<unsigned char> &value);
    // Checks, descriptors, write-through and packing shared by both ways of writing.
    // A prepared write holds the ticket in `ticket`, which must be finished.
    int prepareWrite(char **names, unsigned long count, unsigned char **values, uint32_t &id, quint64 &ticket,
                     QVector<Kv::WriteDatagram> &datagrams);
    void finishWrite(quint64 ticket);
    void startWriter();
    void stopWriter();
    // The descriptor of a name through the index; null for an unknown name.
    PlcSymbolDesc *findSymbol(const char *name) const;
    // Builds m_fastIndex from the name index; the item lock is held.
    void buildFastIndex();

    KvUdpClient m_udp;
    PlcSymbolDesc *m_table = nullptr;
    unsigned int m_tableLength = 0;
    QHash<QString, PlcSymbolDesc *> m_index;
    // The name index once more, for the lookups of every cycle (a changed value's
    // descriptor): open addressing in one array of (hash of the name's bytes, table
    // position + 1; 0 for a free slot), so that a lookup builds no key and touches
    // the array, the name and the descriptor only. Made from m_index when Connect has
    // loaded the list, so both always agree; empty while no list is loaded.
    struct FastSlot
    {
        uint32_t hash;
        uint32_t position;
    };
    std::vector<FastSlot> m_fastIndex;
    // Per table position: 1 when the name index leads to this position for its name.
    std::vector<unsigned char> m_indexed;
    // The position after the last one found: the cycle's lookups mostly go through
    // the table in order, so the next name is tried there first. Only a guess,
    // checked against the name.
    mutable std::atomic<uint32_t> m_nextGuess {0};
    QMutex m_itemLock;
    KvLogger m_log;
    int m_lastError = 0;
    std::atomic<int> m_state {PLCHANDLER_STATE_IDLE};
    // The one request counter: read requests of this thread and writes of any thread.
    std::atomic<unsigned int> m_counter {0};
    // Runs every write; exists while the link is connected.
    KvWriterThread *m_writer = nullptr;
    QMutex m_writerLock;
    // The write tickets: the next one, and those not finished yet.
    QMutex m_ticketLock;
    quint64 m_nextTicket = 1;
    std::set<quint64> m_openTickets;
    QList<KvUpdateThread *> m_lists;
    unsigned char m_connection = 0;
    // Set by the owner's thread, called from the update thread's state changes.
    std::atomic<CPLCHandlerCallback *> m_stateCallback {nullptr};
    bool m_writeThrough = false;

    ScanTargetProvider m_scanTargets;
    char m_rx[1280];
};
