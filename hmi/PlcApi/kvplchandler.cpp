/*
 * Talks to a PLC over UDP: Connect() fetches the symbol list into m_table, and reads, writes and
 * cyclic lists then address variables by their index in it. Synchronous reads run on the calling
 * thread through the main socket and m_rx, writes become tasks of one writer thread, and each
 * cyclic list is a thread of its own. DisposeSymbols() ends these threads before it frees the
 * table, and Connect() goes through it before it contacts the PLC. Reads and writes need the
 * CONNECTED state. Write tickets let the cyclic lists hold back values older than a written one.
 */
#include "hmi/PlcApi/kvplchandler.h"

#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvupdatethread.h"
#include "hmi/PlcApi/kvwriterthread.h"

#include <QFile>
#include <QHostInfo>
#include <QList>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QWaitCondition>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

constexpr int kVersionNumber = 0x01000800;
const char kVersionText[] = "V1.0.8.0";

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// The index key of a name, built in a buffer of the calling thread: the lookups of
// every cycle allocate nothing once the buffer holds the longest name. Valid until
// the thread's next lookup.
const QString &lookupKey(const char *name)
{
    thread_local QString key;
    const int n = int(std::strlen(name));
    key.resize(n);
    QChar *out = key.data();
    // uchar comes first because plain char may be signed: a byte such as 0xE4 has to become the
    // same character that fromLatin1() put into the index.
    for (int i = 0; i < n; ++i)
        out[i] = QChar(uchar(name[i]));
    return key;
}

// FNV-1a over the name's bytes.
uint32_t nameHash(const char *name)
{
    uint32_t h = 2166136261u;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; ++p) {
        h ^= *p;
        h *= 16777619u;
    }
    return h;
}

} // namespace

KvPlcHandler::KvPlcHandler() = default;

KvPlcHandler::~KvPlcHandler()
{
    // This class's own disconnect: a derived class is already gone here.
    KvPlcHandler::Disconnect();
    SetCurrentState(PLCHANDLER_STATE_TERMINATED);
}

void KvPlcHandler::trace(const char *text)
{
    // Called several times per changed value of every cycle: with the trace level
    // masked out (as the HMI runs the link), no text is built.
    if (m_log.wants(KvLogger::Trace))
        m_log.Write(KvLogger::Trace, latin1(text));
}

void KvPlcHandler::SetCurrentState(int state)
{
    // exchange() lets only the call that really changes the state notify, so a repeated state
    // raises no second callback. The callback runs on the thread that set the state, before this
    // returns.
    if (m_state.exchange(state) == state)
        return;
    if (CPLCHandlerCallback *callback = m_stateCallback.load())
        callback->Notify(this, CallbackAddInfoTag());
}

// ---- connection ---------------------------------------------------------------

int KvPlcHandler::Connect(char *host, char *device)
{
    return Connect(host, device, Kv::DefaultPort);
}

// Three stages can fail: resolving the host, the greeting with its version check, and loading the
// symbol list. What an earlier connection left is gone before the first datagram, so after a
// failed attempt old symbol pointers and cyclic handles are no longer valid. The unnamed device
// parameter is ignored. The caller is blocked for the name lookup and the reply waits.
int KvPlcHandler::Connect(char *host, char * /*device*/, unsigned short port)
{
    trace("Connect called");
    if (!host) {
        m_lastError = PlcResult::RESULT_FAILED;
        return PlcResult::RESULT_FAILED;
    }
    DisposeSymbols();
    if (m_state.load() != PLCHANDLER_STATE_IDLE)
        SetCurrentState(PLCHANDLER_STATE_DISCONNECTED);

    QHostAddress address;
    if (!address.setAddress(latin1(host))) {
        const QHostInfo info = QHostInfo::fromName(latin1(host));
        if (info.addresses().isEmpty()) {
            m_lastError = PlcResult::RESULT_FAILED;
            return PlcResult::RESULT_FAILED;
        }
        address = info.addresses().first();
    }
    m_udp.setPlcPort(port);
    m_udp.setPlcAddress(address);
    QUdpSocket *socket = m_udp.mainSocket();

    // Hello. Every new request starts on a drained socket, so that a late reply to
    // an earlier request is never taken for its answer.
    std::unique_ptr<KvPlcRequest, void (*)(KvPlcRequest *)> hello(Kv::createHelloRequest(), Kv::releaseRequest);
    m_udp.DiscardAllPackets(socket);
    int n = m_udp.SyncReqSocket(hello.get(), m_rx, sizeof m_rx, socket);
    uint8_t version[3] = {0, 0, 0};
    if (!Kv::decodeHelloReply(reinterpret_cast<unsigned char *>(m_rx), n, version)) {
        m_log.Write(KvLogger::Connection, QStringLiteral("Connection failed, the server is not reachable"));
        m_lastError = PlcResult::RESULT_FAILED;
        return PlcResult::RESULT_FAILED;
    }
    m_log.Write(KvLogger::Connection, QStringLiteral("Server Version: "));
    m_log.ContinueWrite(KvLogger::Connection,
                        QStringLiteral("%1.%2.%3").arg(version[0]).arg(version[1]).arg(version[2]));
    if (!Kv::versionAccepted(version)) {
        m_log.Write(KvLogger::Error, QStringLiteral("Connection failed, the CoDeSys is not supported"));
        m_lastError = PlcResult::RESULT_VERSION_NOT_SUPPORTED;
        return PlcResult::RESULT_VERSION_NOT_SUPPORTED;
    }
    m_log.Write(KvLogger::Connection, QStringLiteral("Connected to Server"));
    m_log.ContinueWrite(KvLogger::Connection, address.toString());

    // Symbol list.
    std::unique_ptr<KvPlcRequest, void (*)(KvPlcRequest *)> list(Kv::createSymbolListRequest(), Kv::releaseRequest);
    m_udp.DiscardAllPackets(socket);
    n = m_udp.SyncReqSocket(list.get(), m_rx, sizeof m_rx, socket);
    Kv::Header h;
    if (!Kv::readHeader(reinterpret_cast<unsigned char *>(m_rx), n, h) || h.type != Kv::ReplySymbolList)
        return failSymbolList(PlcResult::RESULT_NO_SYMBOL_LIST,
                              QStringLiteral("can not receive the symbol list from server"), false);
    if (h.status == Kv::StatusStale)
        return failSymbolList(PlcResult::RESULT_NO_SYMBOLS, QStringLiteral("Server has no symbols!"), false);
    // The first datagram is read twice: here for the total that sizes the table, below by
    // ParseSymbolList() for its entries. The connection number is kept because later read and
    // write requests carry it.
    Kv::SymbolListReader first(reinterpret_cast<unsigned char *>(m_rx), n);
    m_connection = h.connection;
    const unsigned int total = first.valid() ? first.total() : 0;
    if (total == 0)
        return failSymbolList(PlcResult::RESULT_NO_SYMBOL_LIST,
                              QStringLiteral("Server has no symbols! check if the symbols are Exported in CoDeSys"),
                              false);

    // Locked by hand while the table is filled, which shuts out callers of EnterItemAccess(); a
    // return before the unlock below has to release it itself.
    m_itemLock.lock();
    // The trailing () zeroes the descriptors: a null name marks a position not yet received.
    m_table = new PlcSymbolDesc[total]();
    m_tableLength = total;
    ParseSymbolList(reinterpret_cast<unsigned char *>(m_rx), n);
    // The list may come in several datagrams, in any order, as each entry carries its index.
    // Reading stops at the first wait without one, and the loop below asks for the gaps.
    while (unsigned(m_index.size()) < total) {
        n = m_udp.SyncReadSocket(m_rx, sizeof m_rx, socket);
        if (n <= 0)
            break;
        ParseSymbolList(reinterpret_cast<unsigned char *>(m_rx), n);
    }
    if (unsigned(m_index.size()) < total) {
        // Missing positions are requested singly. With a total of 5 and entries 0, 1 and 3
        // received, 2 and 4 are asked for; clearResend() restores the request before it is marked
        // for the next one.
        for (unsigned int pos = 0; pos < total; ++pos) {
            if (m_table[pos].name)
                continue;
            Kv::setResend(list.get(), uint16_t(pos));
            m_udp.DiscardAllPackets(socket);
            n = m_udp.SyncReqSocket(list.get(), m_rx, sizeof m_rx, socket);
            Kv::clearResend(list.get());
            if (!Kv::readHeader(reinterpret_cast<unsigned char *>(m_rx), n, h) || h.type != Kv::ReplySymbolList) {
                m_itemLock.unlock();
                return failSymbolList(PlcResult::RESULT_NO_SYMBOL_LIST,
                                      QStringLiteral("can not receive the symbol list from server"), false);
            }
            if (h.status == Kv::StatusStale) {
                m_itemLock.unlock();
                return failSymbolList(PlcResult::RESULT_NO_SYMBOLS, QStringLiteral("Server has no symbols!"), true);
            }
            ParseSymbolList(reinterpret_cast<unsigned char *>(m_rx), n);
        }
    }
    buildFastIndex();
    m_itemLock.unlock();
    // Comes after the table is complete, since write tasks look up names in it for their messages,
    // and before the CONNECTED state, which admits writes.
    startWriter();
    SetCurrentState(PLCHANDLER_STATE_CONNECTED);
    m_lastError = PlcResult::RESULT_OK;
    return PlcResult::RESULT_OK;
}

// The last error is set before the state, so a callback told of CONNECT_FAILED finds the reason in
// GetLastError(). With dispose false, a table already made stays until the next DisposeSymbols().
int KvPlcHandler::failSymbolList(int code, const QString &text, bool dispose)
{
    if (dispose)
        DisposeSymbols();
    m_log.Write(KvLogger::Error, text);
    m_lastError = code;
    SetCurrentState(PLCHANDLER_STATE_CONNECT_FAILED);
    return code;
}

// Enters one datagram into m_table and m_index. It can be called again for the same entries, since
// a repeated one replaces its predecessor. m_table must already be allocated, and because m_index
// holds pointers into it, the table must not move while the index is in use.
void KvPlcHandler::ParseSymbolList(const unsigned char *data, int length)
{
    Kv::SymbolListReader reader(data, length);
    if (!reader.valid() || reader.header().type != Kv::ReplySymbolList)
        return;
    Kv::SymbolEntry e;
    while (reader.next(e)) {
        if (e.symbolIndex >= m_tableLength)
            continue; // no place in the table
        PlcSymbolDesc &d = m_table[e.symbolIndex];
        if (d.name) {
            const QString old = latin1(d.name);
            auto it = m_index.find(old);
            // The old name leaves the index only if it still leads to this descriptor; another
            // position with the same name may have taken it over and must stay findable.
            if (it != m_index.end() && it.value() == &d)
                m_index.erase(it);
            delete[] d.name;
            d.name = nullptr;
        }
        d.name = new char[e.nameLength + 1];
        std::memcpy(d.name, e.name, e.nameLength);
        d.name[e.nameLength] = '\0';
        d.typeIndex = Kv::typeIndexForCode(e.typeCode);
        d.typeName = plcTypeName(d.typeIndex);
        d.symbolIndex = e.symbolIndex;
        d.size = plcTypeSize(d.typeIndex);
        m_index.insert(QString::fromLatin1(d.name, e.nameLength), &d);
    }
    if (reader.overrun())
        m_log.Write(KvLogger::Error,
                    QStringLiteral("Symbol list datagram runs past its end; entries after the fault are skipped"));
}

int KvPlcHandler::Disconnect()
{
    trace("Disconnect called");
    DisposeSymbols();
    SetCurrentState(PLCHANDLER_STATE_DISCONNECTED);
    return PlcResult::RESULT_OK;
}

void KvPlcHandler::DisposeSymbols()
{
    // The writer and the cyclic lists end (each thread is stopped and waited for)
    // before the table they refer to is freed.
    stopWriter();
    // m_lists is emptied before the threads are deleted, so a handle is already unknown to
    // CycDeleteVarList() and the rate functions while its thread is ending.
    const QList<KvUpdateThread *> lists = m_lists;
    m_lists.clear();
    qDeleteAll(lists);
    if (!m_table)
        return;
    m_log.Write(KvLogger::Trace, QStringLiteral("Dispose Symbols called"));
    for (unsigned int i = 0; i < m_tableLength; ++i)
        delete[] m_table[i].name;
    delete[] m_table;
    m_table = nullptr;
    m_tableLength = 0;
    m_index.clear();
    m_fastIndex.clear();
    m_indexed.clear();
}

// Builds an open-addressing hash table with linear probing over the finished m_index. The size is
// a power of two, so that a mask can replace the division, and at least twice the entry count, so
// that empty slots remain and the search for an unknown name ends. For 100 symbols 16 doubles up
// to 256 slots, with mask 255.
void KvPlcHandler::buildFastIndex()
{
    std::size_t size = 16;
    while (size < std::size_t(m_index.size()) * 2)
        size *= 2;
    m_fastIndex.assign(size, FastSlot {0, 0});
    m_indexed.assign(m_tableLength, 0);
    const std::size_t mask = size - 1;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
        const PlcSymbolDesc *d = it.value();
        const uint32_t h = nameHash(d->name);
        std::size_t i = h & mask;
        while (m_fastIndex[i].position != 0)
            i = (i + 1) & mask;
        // The position is stored plus one, which leaves 0 free to mean an empty slot. The full
        // hash goes along so that findSymbol() compares strings only where it matches.
        m_fastIndex[i] = FastSlot {h, uint32_t(d - m_table) + 1};
        // Marks the descriptors the index leads to. findSymbol() takes its shortcut only to these,
        // so both ways find the same descriptor for a name.
        m_indexed[std::size_t(d - m_table)] = 1;
    }
}

// First tries the descriptor after the last hit, which serves names asked for in table order with
// one comparison, and otherwise probes the hash slots. Without a fast index it falls back on
// m_index. The result points into m_table and ends with it; an unknown name gives null.
PlcSymbolDesc *KvPlcHandler::findSymbol(const char *name) const
{
    if (m_fastIndex.empty())
        return m_index.value(lookupKey(name), nullptr);
    // Only a hint: bounds, m_indexed and the name are all checked, so a value left by another
    // thread or an earlier table costs no more than a normal search. Relaxed ordering is enough
    // for that.
    const uint32_t guess = m_nextGuess.load(std::memory_order_relaxed);
    if (guess < m_tableLength && m_indexed[guess] && std::strcmp(m_table[guess].name, name) == 0) {
        m_nextGuess.store(guess + 1, std::memory_order_relaxed);
        return &m_table[guess];
    }
    const uint32_t h = nameHash(name);
    const std::size_t mask = m_fastIndex.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const FastSlot &slot = m_fastIndex[i];
        if (slot.position == 0)
            return nullptr;
        if (slot.hash == h) {
            PlcSymbolDesc &d = m_table[slot.position - 1];
            if (std::strcmp(d.name, name) == 0) {
                // The slot's position is the table index plus one and so already the next guess: a
                // hit at index 7 stores 8.
                m_nextGuess.store(slot.position, std::memory_order_relaxed);
                return &d;
            }
        }
    }
}

// ---- symbols ------------------------------------------------------------------

int KvPlcHandler::GetAllItems(PlcSymbolDesc **descs, unsigned long *count)
{
    trace("GetAllItems called");
    if (!descs || !count)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return PlcResult::RESULT_NOT_CONNECTED;
    if (!m_table || m_tableLength == 0)
        return PlcResult::RESULT_NO_SYMBOL_LIST;
    *descs = m_table;
    *count = m_tableLength;
    return PlcResult::RESULT_OK;
}

PlcSymbolDesc *KvPlcHandler::GetPlcSymDesc(const char *name)
{
    trace("GetPlcSymDesc called");
    if (!name)
        return nullptr;
    return findSymbol(name);
}

int KvPlcHandler::GetItem(char *name, PlcSymbolDesc *desc)
{
    trace("GetItem called");
    if (!name || !desc)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return PlcResult::RESULT_NOT_CONNECTED;
    const PlcSymbolDesc *d = findSymbol(name);
    if (!d)
        return PlcResult::RESULT_UNKNOWN_SYMBOL;
    *desc = *d;
    return PlcResult::RESULT_OK;
}

int KvPlcHandler::EnterItemAccess()
{
    trace("EnterItemAccess called");
    m_itemLock.lock();
    return PlcResult::RESULT_OK;
}

void KvPlcHandler::LeaveItemAccess()
{
    trace("LeaveItemAccess called");
    m_itemLock.unlock();
}

// ---- synchronous read -----------------------------------------------------------

KvPlcRequest *KvPlcHandler::CreateRequest(int type, int length)
{
    KvPlcRequest *r = Kv::allocateRequest(length);
    Kv::Header h;
    h.id = m_counter++;
    h.type = uint8_t(type);
    h.flag = 1;
    h.connection = m_connection;
    if (length >= Kv::HeaderSize)
        Kv::writeHeader(r->bytes(), h);
    return r;
}

// Frees an array that ends with a null pointer, which is why CreateReadRequest() allocates one
// zeroed element more than it has requests.
void KvPlcHandler::releaseRequests(KvPlcRequest **requests)
{
    if (!requests)
        return;
    for (KvPlcRequest **r = requests; *r; ++r)
        Kv::releaseRequest(*r);
    delete[] requests;
}

// Splits the names into requests of at most MaxReadIndices each, rounding their number up: with a
// limit of 100, 250 names give (250 + 99) / 100 = 3 requests of 100, 100 and 50. An unknown name
// gives null and frees the array, which works half-filled because the unused elements are still
// null.
KvPlcRequest **KvPlcHandler::CreateReadRequest(char **names, unsigned long count)
{
    if (!names || count == 0)
        return nullptr;
    const unsigned long requestCount = (count + Kv::MaxReadIndices - 1) / Kv::MaxReadIndices;
    auto **requests = new KvPlcRequest *[requestCount + 1]();
    for (unsigned long r = 0; r < requestCount; ++r) {
        const unsigned long first = r * Kv::MaxReadIndices;
        const int k = int(qMin<unsigned long>(Kv::MaxReadIndices, count - first));
        KvPlcRequest *req = CreateRequest(KV_MESSAGE_READ, Kv::ReadRequestHeader + 2 * k);
        requests[r] = req;
        req->itemCount = k;
        // The item count is a 16-bit field at byte 10; the symbol indices follow from
        // ReadRequestHeader on, two bytes each. They keep the order of the names, so a position in
        // the reply leads back to its value.
        Kv::put16(req->bytes() + 10, uint16_t(k));
        for (int i = 0; i < k; ++i) {
            const PlcSymbolDesc *d = GetPlcSymDesc(names[first + i]);
            if (!d) {
                releaseRequests(requests);
                return nullptr;
            }
            Kv::put16(req->bytes() + Kv::ReadRequestHeader + 2 * std::ptrdiff_t(i), uint16_t(d->symbolIndex));
        }
    }
    return requests;
}

HVARLIST KvPlcHandler::SyncReadVarsFromPlc(char **names, unsigned long count, PlcVarValue ***values,
                                           unsigned long *valueCount)
{
    trace("SyncReadVarsFromPlc called");
    if (!names || !values || !valueCount || count == 0) {
        m_lastError = PlcResult::RESULT_INVALID_PARAMETER;
        return nullptr;
    }
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED) {
        m_lastError = PlcResult::RESULT_NOT_CONNECTED;
        return nullptr;
    }
    *values = nullptr;
    *valueCount = 0;
    KvPlcRequest **requests = CreateReadRequest(names, count);
    if (!requests)
        return nullptr;
    // The list keeps the requests next to the values, so the overload that takes a list can repeat
    // the read without looking up names again. A size of -1 marks a value that has no buffer for
    // data yet.
    auto *list = new VARLIST;
    list->count = unsigned(count);
    list->values = new PlcVarValue *[count]();
    list->valueSizes = new short[count];
    for (unsigned long i = 0; i < count; ++i)
        list->valueSizes[i] = -1;
    // Non-zero during the first pass, when there are no old values whose quality readList() would
    // have to reset; 0 from the first success on.
    list->firstRead = 255;
    list->requests = requests;
    if (SyncReadVarsFromPlc(list, values, valueCount) != PlcResult::RESULT_OK) {
        *values = nullptr;
        *valueCount = 0;
        SyncReadVarsFromPlcReleaseValues(list);
        return nullptr;
    }
    list->firstRead = 0;
    return list;
}

// Ends all that the list owns: values, sizes, requests and the list itself. The value array handed
// out by the read functions is the list's own, so it must not be used afterwards.
int KvPlcHandler::SyncReadVarsFromPlcReleaseValues(VARLIST *list)
{
    trace("SyncReadVarsFromPlcReleaseValues called");
    if (!list)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (list->values) {
        for (unsigned int i = 0; i < list->count; ++i)
            PlcValue::release(list->values[i]);
    }
    delete[] list->valueSizes;
    delete[] list->values;
    releaseRequests(static_cast<KvPlcRequest **>(list->requests));
    delete list;
    return PlcResult::RESULT_OK;
}

int KvPlcHandler::SyncReadVarsFromPlc(VARLIST *list, PlcVarValue ***values, unsigned long *valueCount)
{
    if (!list || !values || !valueCount)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return PlcResult::RESULT_NOT_CONNECTED;
    const int result = readList(list);
    if (result != PlcResult::RESULT_OK)
        return result;
    *values = list->values;
    *valueCount = list->count;
    m_lastError = PlcResult::RESULT_OK;
    return PlcResult::RESULT_OK;
}

// Works request by request, with base as the list position of the request's first item. The first
// reply is followed by further datagrams until the items are in, and then by a single request for
// each item still without a valid value. A failure ends the whole read and leaves the later
// requests unsent.
int KvPlcHandler::readList(VARLIST *list)
{
    // Old values turn Invalid first, because the resend step below takes a Valid one as received.
    if (list->firstRead == 0) {
        for (unsigned int i = 0; i < list->count; ++i) {
            if (list->values[i])
                PlcValue::setQuality(list->values[i], PlcValue::Invalid);
        }
    }
    // m_lastError gets the detailed code, while the caller sees RESULT_UNKNOWN_SYMBOL as it is and
    // other codes as RESULT_FAILED.
    auto readError = [this](int status, int code) {
        m_log.Write(KvLogger::Error, QStringLiteral("Error Sync Read: Error Code: "));
        m_log.ContinueWrite(KvLogger::Error, QString::number(status));
        m_lastError = code;
        return code == PlcResult::RESULT_UNKNOWN_SYMBOL ? code : PlcResult::RESULT_FAILED;
    };
    QUdpSocket *socket = m_udp.mainSocket();
    auto *rx = reinterpret_cast<unsigned char *>(m_rx);
    int base = 0;
    for (auto **r = static_cast<KvPlcRequest **>(list->requests); r && *r; ++r) {
        KvPlcRequest *req = *r;
        std::memset(m_rx, 0, sizeof m_rx);
        m_udp.DiscardAllPackets(socket);
        const int n = m_udp.SyncReqSocket(req, m_rx, sizeof m_rx, socket);
        Kv::Header h;
        const bool got = Kv::readHeader(rx, n, h);
        // After a change of the PLC application the known symbol indices no longer hold, so the
        // table, the writer and the cyclic lists go at once. The list passed in survives this and
        // still has to be released.
        if (got && h.status == Kv::StatusStale) {
            Disconnect();
            m_log.Write(KvLogger::Error,
                        QStringLiteral("CoDeSys application has been changed. Please reconnect the client again"));
            return PlcResult::RESULT_NOT_CONNECTED;
        }
        // A missing reply, or a reply of the wrong type with status 0, is a failure
        // too: the last error is then -1, never 0.
        if (!got || h.status != Kv::StatusOk)
            return readError(h.status, got ? h.status : PlcResult::RESULT_FAILED);
        if (h.type != Kv::ReplyRead)
            return readError(h.status, PlcResult::RESULT_FAILED);

        int received = ParseSymbolReadMsg(list, base, req->itemCount, rx, n);
        // Unrelated or failed datagrams are skipped without being counted; a wait that brings
        // nothing ends the collecting.
        while (received < req->itemCount) {
            std::memset(m_rx, 0, sizeof m_rx);
            const int m = m_udp.SyncReadSocket(m_rx, sizeof m_rx, socket);
            if (m <= 0)
                break;
            Kv::Header fh;
            if (!Kv::readHeader(rx, m, fh) || fh.type != Kv::ReplyRead || fh.status != Kv::StatusOk)
                continue;
            received += ParseSymbolReadMsg(list, base, req->itemCount, rx, m);
        }
        if (received < req->itemCount) {
            for (int j = 0; j < req->itemCount; ++j) {
                const int pos = base + j;
                if (pos >= int(list->count))
                    break;
                if (list->values[pos] && PlcValue::isValid(list->values[pos]))
                    continue;
                std::memset(m_rx, 0, sizeof m_rx);
                // The request goes out again for item j alone. clearResend() puts it back, because
                // the list keeps it for the next read.
                Kv::setResend(req, uint16_t(j));
                m_udp.DiscardAllPackets(socket);
                const int m = m_udp.SyncReqSocket(req, m_rx, sizeof m_rx, socket);
                Kv::clearResend(req);
                Kv::Header rh;
                if (!Kv::readHeader(rx, m, rh)) {
                    m_lastError = PlcResult::RESULT_FAILED;
                    return PlcResult::RESULT_FAILED;
                }
                if (rh.status != Kv::StatusOk)
                    return readError(rh.status,
                                     rh.status == Kv::StatusUnknownSymbol ? PlcResult::RESULT_UNKNOWN_SYMBOL
                                                                          : PlcResult::RESULT_FAILED);
                if (rh.type == Kv::ReplyRead)
                    ParseSymbolReadMsg(list, base, req->itemCount, rx, m);
            }
        }
        // After two requests of 100 items, position 3 of the third belongs to value 203.
        base += req->itemCount;
    }
    return PlcResult::RESULT_OK;
}

// Stores the values of one reply datagram and returns how many entries had a place, which
// readList() adds up. Positions count from the start of the request and become list positions
// through base; one outside the request or the list is skipped. An inconsistent reply stores
// nothing and counts as 0.
int KvPlcHandler::ParseSymbolReadMsg(VARLIST *list, int base, int requestItems, const unsigned char *data, int length)
{
    Kv::ReadReplyReader reader(data, length, requestItems);
    if (!reader.valid()) {
        m_log.Write(KvLogger::Error, QStringLiteral("Read reply with inconsistent end position and count skipped"));
        return 0;
    }
    int stored = 0;
    Kv::ReadValue v;
    while (reader.next(v)) {
        const int p = base + v.position;
        if (v.position < 0 || v.position >= requestItems || p >= int(list->count))
            continue;
        ++stored;
        if (v.length > 0) {
            // The buffer only grows: 4 bytes after 8 reuse it, and valueSizes stays 8. Growing
            // replaces the value object, so a pointer taken from list->values[p] before a read may
            // be stale after it.
            if (list->valueSizes[p] < int(v.length)) {
                PlcValue::release(list->values[p]);
                list->values[p] = PlcValue::allocate(v.length);
                list->valueSizes[p] = short(v.length);
            }
            PlcValue::setQuality(list->values[p], PlcValue::Valid);
            std::memcpy(PlcValue::data(list->values[p]), v.bytes, v.length);
        } else if (list->valueSizes[p] == -1) {
            // An entry without bytes still gets a value object, so the position is not null.
            // valueSizes stays -1, and the first real bytes will allocate again.
            PlcValue::release(list->values[p]);
            list->values[p] = PlcValue::allocate(0);
        } else {
            PlcValue::setQuality(list->values[p], PlcValue::Valid);
        }
    }
    if (reader.overrun())
        m_log.Write(KvLogger::Error,
                    QStringLiteral("Read reply datagram runs past its end; values after the fault are skipped"));
    return stored;
}

// ---- writes ---------------------------------------------------------------------
//
// Every write, waiting or not, is a task of the one writer thread, so the writes go
// out in the order they were made and each carries its own id from the one request
// counter. A write made through SyncWriteVarsToPlc waits for its own answer on the
// calling thread, as every synchronous operation does; PostWrite queues the write
// and returns at once (the jog stop's repetitions of the servo page: they must never
// hold up the GUI thread while the PLC stays silent).

void KvPlcHandler::startWriter()
{
    auto *writer = new KvWriterThread(&m_udp);
    writer->start(QThread::InheritPriority);
    KvWriterThread *old;
    {
        QMutexLocker lock(&m_writerLock);
        old = m_writer;
        m_writer = writer;
    }
    // Deleted outside the lock: the deletion waits for the thread, and a task still running there
    // may call PostWrite(), which takes m_writerLock.
    delete old;
}

void KvPlcHandler::stopWriter()
{
    // With m_writer cleared first, new writes find no writer and fail. The deletion then waits
    // without the lock, as in startWriter().
    KvWriterThread *writer;
    {
        QMutexLocker lock(&m_writerLock);
        writer = m_writer;
        m_writer = nullptr;
    }
    // The write under way ends (its three sends at most); the others fail.
    delete writer;
}

// Uses a receive buffer of its own, since it runs on the writer thread while m_rx serves the calls
// on other threads. A refusal by the PLC sets refused but returns RESULT_OK, which lets runWrite()
// send the remaining datagrams; a missing, wrong or failing reply stops them.
int KvPlcHandler::sendWriteDatagram(const QByteArray &datagram, uint32_t id, bool &refused, QUdpSocket *socket)
{
    char rx[Kv::MaxDatagram];
    KvPlcRequest *req = Kv::allocateRequest(datagram.size());
    std::memcpy(req->bytes(), datagram.constData(), size_t(datagram.size()));
    m_udp.DiscardAllPackets(socket);
    const int n = m_udp.SyncReqSocketMatching(req, id, rx, sizeof rx, socket);
    Kv::releaseRequest(req);
    Kv::Header h;
    if (!Kv::decodeWriteReply(reinterpret_cast<unsigned char *>(rx), n, h) || h.type != Kv::ReplyWrite) {
        m_log.Write(KvLogger::Error, QStringLiteral("SyncWriteVarsToPlc failed"));
        return PlcResult::RESULT_FAILED;
    }
    if (h.status == Kv::StatusRefused) {
        // The table stays while the writer runs: it is stopped before the table goes.
        if (h.index < m_tableLength && m_table[h.index].name) {
            m_log.Write(KvLogger::Error, QStringLiteral("Write Error: "));
            m_log.ContinueWrite(KvLogger::Error, latin1(m_table[h.index].name));
        }
        refused = true;
        return PlcResult::RESULT_OK;
    }
    if (h.status != Kv::StatusOk) {
        m_log.Write(KvLogger::Error, QStringLiteral("SyncWriteVarsToPlc failed, error Code ="));
        m_log.ContinueWrite(KvLogger::Error, QString::number(h.status));
        return PlcResult::RESULT_FAILED;
    }
    return PlcResult::RESULT_OK;
}

// Sends the datagrams one after another under the same id, each waiting for its answer. Those
// before a failure have already gone out, so a failed write of several may be partly applied. A
// single refusal makes the whole result RESULT_WRITE_REFUSED. Without a socket nothing is sent.
int KvPlcHandler::runWrite(uint32_t id, const QVector<Kv::WriteDatagram> &datagrams, QUdpSocket *socket)
{
    if (!socket)
        return PlcResult::RESULT_NOT_CONNECTED;
    bool refused = false;
    for (const Kv::WriteDatagram &d : datagrams) {
        if (sendWriteDatagram(d.bytes, id, refused, socket) != PlcResult::RESULT_OK)
            return PlcResult::RESULT_FAILED;
    }
    return refused ? PlcResult::RESULT_WRITE_REFUSED : PlcResult::RESULT_OK;
}

// Fetches one value with a prepared request, whose id stands in its first four bytes. The reply
// must hold position 0, the only one such a request has. On false, value is left as it was.
bool KvPlcHandler::runReadBack(KvPlcRequest *request, QUdpSocket *socket, std::vector<unsigned char> &value)
{
    if (!request || !socket)
        return false;
    char rx[Kv::MaxDatagram];
    const uint32_t id = Kv::get32(request->bytes());
    m_udp.DiscardAllPackets(socket);
    const int n = m_udp.SyncReqSocketMatching(request, id, rx, sizeof rx, socket);
    const auto *data = reinterpret_cast<const unsigned char *>(rx);
    Kv::Header h;
    if (!Kv::readHeader(data, n, h) || h.type != Kv::ReplyRead || h.status != Kv::StatusOk)
        return false;
    Kv::ReadReplyReader reader(data, n, 1);
    Kv::ReadValue v;
    if (!reader.valid() || !reader.next(v) || v.position != 0)
        return false;
    value.assign(v.bytes, v.bytes + v.length);
    return true;
}

// All tickets up to the answer are finished. With 5 and 7 open the answer is 4, even if 6 is done;
// with none open it is the last one given out. This needs m_openTickets to keep ascending order.
quint64 KvPlcHandler::writesFinishedThrough()
{
    QMutexLocker lock(&m_ticketLock);
    return m_openTickets.empty() ? m_nextTicket - 1 : *m_openTickets.begin() - 1;
}

void KvPlcHandler::finishWrite(quint64 ticket)
{
    QMutexLocker lock(&m_ticketLock);
    m_openTickets.erase(ticket);
}

// The front part of both kinds of write, run on the calling thread. All names are looked up before
// the ticket is taken, so an unknown one leaves nothing open. After RESULT_OK the caller has to
// see to it that finishWrite() runs for the ticket; otherwise writesFinishedThrough() can never
// get past it.
int KvPlcHandler::prepareWrite(char **names, unsigned long count, unsigned char **values, uint32_t &id, quint64 &ticket,
                               QVector<Kv::WriteDatagram> &datagrams)
{
    if (!names || !values || count == 0)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return PlcResult::RESULT_NOT_CONNECTED;
    id = m_counter++;
    QVector<Kv::WriteValue> items;
    items.reserve(int(count));
    for (unsigned long i = 0; i < count; ++i) {
        const PlcSymbolDesc *d = GetPlcSymDesc(names[i]);
        if (!d)
            return PlcResult::RESULT_UNKNOWN_SYMBOL;
        // The length comes from the symbol's type, not from the caller, so values[i] must point to
        // at least that many bytes.
        items.append({uint16_t(d->symbolIndex), values[i], uint16_t(d->size)});
    }
    {
        QMutexLocker lock(&m_ticketLock);
        ticket = m_nextTicket++;
        m_openTickets.insert(ticket);
    }
    // A cycle under way may have been answered before the PLC takes this write: the
    // lists report none of its positions from such a cycle, so that an older value
    // never follows the written one. All are held before the first refresh below,
    // which waits for a running cycle to hand its changes over.
    for (const Kv::WriteValue &v : items)
        for (KvUpdateThread *list : qAsConst(m_lists))
            list->holdForWrite(v.symbolIndex, ticket);
    // Write-through: every list's cache takes the values before anything is sent.
    if (m_writeThrough) {
        for (const Kv::WriteValue &v : items) {
            if (v.length == 0)
                continue;
            for (KvUpdateThread *list : qAsConst(m_lists))
                list->RefreshCache(v.symbolIndex, const_cast<unsigned char *>(v.bytes), v.length);
        }
    }
    datagrams = Kv::packWrite(id, m_connection, items);
    if (datagrams.isEmpty()) {
        finishWrite(ticket);
        m_log.Write(KvLogger::Error, QStringLiteral("SyncWriteVarsToPlc failed"));
        return PlcResult::RESULT_FAILED;
    }
    return PlcResult::RESULT_OK;
}

int KvPlcHandler::SyncWriteVarsToPlc(char **names, unsigned long count, unsigned char **values)
{
    trace("SyncWriteVarsToPlc called");
    uint32_t id = 0;
    quint64 ticket = 0;
    QVector<Kv::WriteDatagram> datagrams;
    const int prepared = prepareWrite(names, count, values, id, ticket, datagrams);
    if (prepared != PlcResult::RESULT_OK)
        return prepared;

    struct Wait
    {
        QMutex mutex;
        QWaitCondition done;
        bool finished = false;
        int result = PlcResult::RESULT_FAILED;
    };
    // Shared by caller and task, so that the mutex still exists while the task unlocks it, even if
    // the caller has already returned.
    auto wait = std::make_shared<Wait>();
    auto task = [this, id, ticket, datagrams, wait](QUdpSocket *socket) {
        const int result = runWrite(id, datagrams, socket);
        // Closed before the caller wakes, so that its ticket is no longer open when the call
        // returns.
        finishWrite(ticket);
        QMutexLocker lock(&wait->mutex);
        wait->result = result;
        wait->finished = true;
        wait->done.wakeAll();
    };
    {
        // Held over the test and post(), so stopWriter() cannot take the writer away in between.
        // The scope ends before the wait below, which would otherwise block stopWriter() and other
        // writes.
        QMutexLocker lock(&m_writerLock);
        int failure = PlcResult::RESULT_OK;
        // A task of the writer that writes again would wait for itself.
        if (m_writer && m_writer->isCurrent())
            failure = PlcResult::RESULT_FAILED;
        else if (!m_writer || !m_writer->post(task))
            failure = PlcResult::RESULT_NOT_CONNECTED;
        if (failure != PlcResult::RESULT_OK) {
            finishWrite(ticket);
            return failure;
        }
    }
    QMutexLocker lock(&wait->mutex);
    // The flag covers a task that finished before the wait began, and the loop covers wake-ups
    // without a result.
    while (!wait->finished)
        wait->done.wait(&wait->mutex);
    return wait->result;
}

// True means that the write is queued; the task then calls done on the writer thread, where a slow
// done holds up the writes behind it. done may post further writes, but SyncWriteVarsToPlc() fails
// there because it would wait for its own thread. After a false return done is not called.
bool KvPlcHandler::PostWrite(const char *name, const unsigned char *value, bool readBack, Done done)
{
    trace("PostWrite called");
    if (!name || !value || !done)
        return false;
    char *names[] = {const_cast<char *>(name)};
    unsigned char *values[] = {const_cast<unsigned char *>(value)};
    uint32_t id = 0;
    quint64 ticket = 0;
    QVector<Kv::WriteDatagram> datagrams;
    if (prepareWrite(names, 1, values, id, ticket, datagrams) != PlcResult::RESULT_OK)
        return false;
    // The read-back takes its id after the write's: both from the one counter.
    std::shared_ptr<KvPlcRequest *> read;
    if (readBack) {
        KvPlcRequest **requests = CreateReadRequest(names, 1);
        if (!requests) {
            finishWrite(ticket);
            return false;
        }
        // The deleter frees the whole array when the last copy of the task is gone, whether it has
        // run or not.
        read = std::shared_ptr<KvPlcRequest *>(requests, [](KvPlcRequest **r) { releaseRequests(r); });
    }
    auto task = [this, id, ticket, datagrams, read, done](QUdpSocket *socket) {
        Outcome outcome;
        outcome.writeId = id;
        outcome.result = runWrite(id, datagrams, socket);
        finishWrite(ticket);
        if (outcome.result == PlcResult::RESULT_OK && read)
            outcome.readBack = runReadBack(read.get()[0], socket, outcome.value);
        done(outcome);
    };
    QMutexLocker lock(&m_writerLock);
    if (m_writer && m_writer->post(task))
        return true;
    finishWrite(ticket);
    return false;
}

// ---- cyclic lists -------------------------------------------------------------

void *KvPlcHandler::CycDefineVarList(char **names, unsigned long count, unsigned long updateRate,
                                     CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues)
{
    trace("CycDefineVarList called");
    if (!names || count == 0 || m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return nullptr;
    if (updateRate < 200)
        updateRate = 200;
    KvPlcRequest **requests = CreateReadRequest(names, count);
    if (!requests)
        return nullptr;
    auto *list = new KvUpdateThread(this, allValues, changedValues, requests, count, &m_udp, &m_log);
    list->setUpdateRate(updateRate);
    list->start(QThread::InheritPriority);
    // The thread's pointer doubles as the handle. m_lists is where handles are checked and where
    // DisposeSymbols() and prepareWrite() find the running lists.
    m_lists.append(list);
    return list;
}

int KvPlcHandler::CycDeleteVarList(void *handle)
{
    trace("CycDeleteVarList called");
    auto *list = static_cast<KvUpdateThread *>(handle);
    // The pointer is only compared until m_lists has confirmed it, so a handle already deleted is
    // answered without being followed.
    if (!handle || !m_lists.contains(list))
        return PlcResult::RESULT_INVALID_HANDLE;
    m_lists.removeAll(list);
    delete list;
    return PlcResult::RESULT_OK;
}

// The common checks of both cyclic read functions. The handle is followed without a look into
// m_lists, so it must belong to a list that still exists; the connection is tested before that
// step.
int KvPlcHandler::cyclicValuesReady(void *handle, bool outputsGiven) const
{
    if (!handle)
        return PlcResult::RESULT_INVALID_HANDLE;
    if (!outputsGiven)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_state.load() != PLCHANDLER_STATE_CONNECTED)
        return PlcResult::RESULT_NOT_CONNECTED;
    if (!static_cast<KvUpdateThread *>(handle)->firstCycleDone())
        return PlcResult::RESULT_NO_VALUES_YET;
    return PlcResult::RESULT_OK;
}

// The outputs are the list's own arrays, not copies, so the caller should hold CycEnterVarAccess()
// while it works with them.
int KvPlcHandler::CycReadVars(void *handle, PlcVarValue ***values, unsigned long *count)
{
    trace("CycReadVars called");
    const int ready = cyclicValuesReady(handle, values && count);
    if (ready != PlcResult::RESULT_OK)
        return ready;
    auto *list = static_cast<KvUpdateThread *>(handle);
    *values = list->values();
    *count = list->count();
    return PlcResult::RESULT_OK;
}

// Waits at most 50 ms for the list's lock. CycLeaveVarAccess() belongs only after an answer of 1;
// after 0 the lock is not held.
int KvPlcHandler::CycEnterVarAccess(void *handle)
{
    trace("CycEnterVarAccess called");
    if (!handle)
        return 0;
    return static_cast<KvUpdateThread *>(handle)->listLock().tryLock(50) ? 1 : 0;
}

void KvPlcHandler::CycLeaveVarAccess(void *handle)
{
    trace("CycLeaveVarAccess called");
    if (handle)
        static_cast<KvUpdateThread *>(handle)->listLock().unlock();
}

int KvPlcHandler::CycReadChangedVars(void *handle, PlcVarValue ***values, unsigned long **indices, unsigned long *count)
{
    trace("CycReadChangedVars called");
    const int ready = cyclicValuesReady(handle, values && indices && count);
    if (ready != PlcResult::RESULT_OK)
        return ready;
    auto *list = static_cast<KvUpdateThread *>(handle);
    *values = list->changedValues();
    *indices = list->changedPositions();
    *count = list->changedCount();
    return PlcResult::RESULT_OK;
}

int KvPlcHandler::CycSetUpdateRate(void *handle, unsigned long updateRate)
{
    if (updateRate == 0)
        return PlcResult::RESULT_INVALID_PARAMETER;
    auto *list = static_cast<KvUpdateThread *>(handle);
    if (!handle || !m_lists.contains(list))
        return PlcResult::RESULT_INVALID_HANDLE;
    list->setUpdateRate(updateRate);
    return PlcResult::RESULT_OK;
}

unsigned long KvPlcHandler::CycGetUpdateRate(void *handle)
{
    auto *list = static_cast<KvUpdateThread *>(handle);
    if (!handle || !m_lists.contains(list))
        return 0xFFFFFFFFul;
    return list->updateRate();
}

// ---- configuration, log and the rest ------------------------------------------

int KvPlcHandler::SetConfig(char *path)
{
    if (!path)
        return PlcResult::RESULT_FAILED;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return PlcResult::RESULT_FAILED;
    static const QByteArray key("WriteThroughReadCache");
    // Read whole: a read error is a failed configuration, not an endless loop.
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return PlcResult::RESULT_FAILED;
    // The first line that starts with the key decides. A file without the key succeeds and leaves
    // m_writeThrough as it was, while a key without '=' or value fails. With two leading spaces
    // and "WriteThroughReadCache = 1", i is 2 and v stops at the 1, giving true; another first
    // character gives false.
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        int i = 0;
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            continue;
        if (line.mid(i, key.size()) != key)
            continue;
        const int eq = line.indexOf('=', i + key.size());
        if (eq < 0)
            return PlcResult::RESULT_FAILED;
        int v = eq + 1;
        while (v < line.size() && (line[v] == ' ' || line[v] == '\t'))
            ++v;
        if (v >= line.size())
            return PlcResult::RESULT_FAILED;
        m_writeThrough = line[v] == '1';
        return PlcResult::RESULT_OK;
    }
    return PlcResult::RESULT_OK;
}

// Returns what holds afterwards: a request to switch on still yields PLC_LOGGING_OFF when the file
// does not open.
int KvPlcHandler::SetLogging(int enable, unsigned long levelMask)
{
    m_log.SetIsEnabled(enable != 0, levelMask);
    return GetLogging();
}

int KvPlcHandler::GetLogging()
{
    return m_log.isEnabled() ? PLC_LOGGING_ON : PLC_LOGGING_OFF;
}

// Values out of range are ignored without an error and keep the old setting: bytes must be at
// least 2, files at least 1.
int KvPlcHandler::SetLogFileCapacity(int bytes, int files)
{
    if (bytes > 1)
        m_log.setCapacity(bytes);
    if (files > 0)
        m_log.setOlderFiles(files);
    return PlcResult::RESULT_OK;
}

// Logging has to be on already. A name that does not open also switches it off, as
// KvLogger::SetLogFile() does on failure.
int KvPlcHandler::SetLogFile(char *path)
{
    if (!path)
        return PlcResult::RESULT_FAILED;
    if (!m_log.isEnabled())
        return PlcResult::RESULT_LOGGING_DISABLED;
    return m_log.SetLogFile(latin1(path)) ? PlcResult::RESULT_OK : PlcResult::RESULT_FAILED;
}

int KvPlcHandler::GetVersion(char *buffer, long size)
{
    if (buffer && size > 0)
        std::strncpy(buffer, kVersionText, size_t(size));
    return kVersionNumber;
}

int KvPlcHandler::GetLastError()
{
    return m_lastError;
}
int KvPlcHandler::GetState()
{
    return m_state.load();
}

int KvPlcHandler::SetSymbolPrefix(char *, int)
{
    return PlcResult::RESULT_OK;
}

// Atomic, because SetCurrentState() may read the pointer on another thread. The object is not
// owned and must outlive its registration; null ends the notifications.
int KvPlcHandler::SetStateChangedCallback(CPLCHandlerCallback *callback)
{
    m_stateCallback.store(callback);
    return PlcResult::RESULT_OK;
}

CPLCHandlerCallback *KvPlcHandler::GetStateChangedCallback()
{
    return m_stateCallback.load();
}

// The unit is milliseconds, as ScanNetwork() hands the same value to waitForReadyRead().
int KvPlcHandler::SetTimeout(unsigned long timeout)
{
    m_udp.setReplyWait(uint32_t(timeout));
    return PlcResult::RESULT_OK;
}

unsigned long KvPlcHandler::GetTimeout()
{
    return m_udp.replyWait();
}

// Replaces the interface broadcasts as targets of ScanNetwork(); an empty function brings them
// back.
void KvPlcHandler::setScanTargetProvider(ScanTargetProvider provider)
{
    m_scanTargets = std::move(provider);
}

QList<QHostAddress> KvPlcHandler::interfaceBroadcastAddresses()
{
    QList<QHostAddress> out;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &e : itf.addressEntries()) {
            if (!e.broadcast().isNull())
                out << e.broadcast();
        }
    }
    return out;
}

// Sends one hello to each target on both ports and reports replies until a whole reply wait passes
// in silence or something other than a hello reply comes in. Each reply starts the wait anew, so
// the scan has no fixed length. It uses a socket of its own, apart from the one of the connection.
int KvPlcHandler::ScanNetwork(void *, CPLCHandlerCallback *callback)
{
    if (!callback)
        return PlcResult::RESULT_INVALID_PARAMETER;
    QUdpSocket *socket = m_udp.GetNewSocket(nullptr);
    socket->bind();
    const QList<QHostAddress> targets = m_scanTargets ? m_scanTargets() : interfaceBroadcastAddresses();
    KvPlcRequest *hello = Kv::createHelloRequest();
    for (const QHostAddress &target : targets) {
        for (quint16 port : {Kv::DefaultPort, Kv::ScanPort})
            socket->writeDatagram(reinterpret_cast<const char *>(hello->bytes()), hello->length, target, port);
    }
    Kv::releaseRequest(hello);
    char buffer[Kv::MaxDatagram];
    for (;;) {
        if (!socket->hasPendingDatagrams() && !socket->waitForReadyRead(int(m_udp.replyWait())))
            break;
        QHostAddress from;
        quint16 port = 0;
        const qint64 n = socket->readDatagram(buffer, sizeof buffer, &from, &port);
        if (n != Kv::HelloReplySize || buffer[4] != Kv::ReplyHello)
            break;
        bool isV4 = false;
        // An IPv4 sender may appear mapped into IPv6; it is then reported in its plain dotted
        // form.
        const quint32 v4 = from.toIPv4Address(&isV4);
        const QByteArray text = (isV4 ? QHostAddress(v4).toString() : from.toString()).toLatin1();
        KvScanResult result;
        std::memset(result.address, 0, sizeof result.address);
        std::memcpy(result.address, text.constData(), size_t(qMin(text.size(), int(sizeof result.address))));
        result.port = port;
        // result lives in this loop pass and info only points to it, so the callback has to copy
        // what it wants to keep.
        CallbackAddInfoTag info;
        info.data = &result;
        callback->Notify(this, info);
    }
    socket->close();
    delete socket;
    return PlcResult::RESULT_OK;
}
