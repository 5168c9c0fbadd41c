/*
 * Serves the PLC client interface over an OPC UA session: names become string node ids, and values
 * travel as Read and Write requests through one stack client. Connect opens the session and, if no
 * symbol table exists yet, browses the application's node tree and resolves each symbol's type;
 * the later name lookups depend on that table. One-off reads hand the caller a list that keeps its
 * request for reuse, while cyclic lists are polling threads known by their address in a locked
 * set. Those threads borrow the stack client, so Disconnect and the destructor end them before
 * touching it.
 */
#include "hmi/PlcApi/opcuaclient.h"

#include "hmi/PlcApi/OpcUa/uaclient.h"
#include "hmi/PlcApi/opcupdatethread.h"

#include <QMutexLocker>

#include <cstring>

using namespace OpcUa;

namespace {

const char kApplicationNode[] = "|var|Raspberry Pi.Application";
// Put in front of a name that is not found as given, so callers may leave this part out.
const char kLookupPrefix[] = "|var|Raspberry Pi.";
constexpr int kVersionNumber = 0x01000001;
const char kVersionText[] = "V1.0.0.1";
constexpr int kMaxTextBytes = 255; // a STRING buffer of the interface
// Upper limit of nodes in one Read request while types are resolved.
constexpr int kDataTypeBatch = 1000;

// Returns a zero-terminated copy that the caller frees with delete[]. The one extra byte holds the
// terminator, so an empty array gives a valid empty text.
char *copyText(const QByteArray &bytes)
{
    char *text = new char[std::size_t(bytes.size()) + 1];
    std::memcpy(text, bytes.constData(), std::size_t(bytes.size()));
    text[bytes.size()] = '\0';
    return text;
}

// A class mask of 0 means no filter, so nodes of every class come back. Result mask 63 sets the
// six lowest bits, which asks for all reference fields; the walk needs the node class and the type
// definition among them.
BrowseDescription browseOf(const NodeId &node, quint32 nodeClassMask)
{
    BrowseDescription d;
    d.nodeId = node;
    d.direction = BrowseDirection::Forward;
    d.referenceTypeId = NodeId(); // all reference types
    d.includeSubtypes = true;
    d.nodeClassMask = nodeClassMask;
    d.resultMask = 63;
    return d;
}

// Ids of the standard's own types are numeric and in namespace 0. The same number in another
// namespace means something else, so callers treat such an id as 0, unknown.
bool isNamespaceZeroNumeric(const NodeId &id)
{
    return id.namespaceIndex == 0 && id.kind == NodeId::Kind::Numeric;
}

} // namespace

// Picks the id that decides the type, then looks it up. Example: type definition 63 with data type
// 6 is outside 1-15, so id becomes 6 and the type index PLC_TYPE_DINT.
OpcUaTypeMapping opcUaTypeMapping(quint32 typeDefinitionId, quint32 dataTypeId)
{
    // Type index by data type id 1-15.
    static const int typeIndexById[16] = {
        PLC_TYPE_MAX,    PLC_TYPE_BOOL,  PLC_TYPE_SINT, PLC_TYPE_USINT,  PLC_TYPE_INT,  PLC_TYPE_UINT,
        PLC_TYPE_DINT,   PLC_TYPE_UDINT, PLC_TYPE_LINT, PLC_TYPE_ULINT,  PLC_TYPE_REAL, PLC_TYPE_LREAL,
        PLC_TYPE_STRING, PLC_TYPE_DT,    PLC_TYPE_BOOL, PLC_TYPE_STRING,
    };
    OpcUaTypeMapping m;
    if (typeDefinitionId == 68) {
        // A property of UInt32, written as UInt32.
        m.typeIndex = PLC_TYPE_DWORD;
        m.size = 4;
        // One less than the built-in type id: the write path adds 1 and gets 7, UInt32.
        m.symbolIndex = 6;
        m.writable = true;
        return m;
    }
    const quint32 id = (typeDefinitionId >= 1 && typeDefinitionId <= 15) ? typeDefinitionId : dataTypeId;
    const TypeInfo info = builtInTypeInfo(id);
    // This is the one check on id before it indexes the 16-entry table, so builtInTypeInfo must
    // report a negative type number for every id outside 1-15.
    if (info.typeNumber < 0) {
        // The type index stays MAX here, and that alone makes SyncWriteVarsToPlc refuse the
        // symbol, whatever number is stored.
        m.symbolIndex = typeDefinitionId > 0 ? typeDefinitionId - 1 : 0;
        return m; // MAX, size 0: no usable type
    }
    m.typeIndex = typeIndexById[id];
    m.size = info.size;
    m.symbolIndex = unsigned(info.typeNumber);
    m.writable = true;
    return m;
}

OpcUaClient::OpcUaClient()
    : m_uaClient(std::make_unique<Client>(ClientConfig()))
    , m_symbolPrefix(copyText(kLookupPrefix))
{ }

OpcUaClient::~OpcUaClient()
{
    // The polling threads use the stack client, so they must be gone before it is disconnected and
    // destroyed.
    endAllLists();
    m_uaClient->disconnect();
    m_uaClient.reset();
    delete[] m_symbolPrefix;
    {
        QMutexLocker lock(&m_logLock);
        // The stream lets go of the file before the file is closed, so it never points at a closed
        // device.
        m_logStream.setDevice(nullptr);
        m_logFile.close();
    }
    freeSymbols();
}

bool OpcUaClient::connected() const
{
    return m_uaClient->state() == ClientState::Connected;
}

// Frees the names, then the array, and empties the index, whose entries point into that array.
// Every descriptor pointer handed out earlier by GetAllItems or GetPlcSymDesc is invalid
// afterwards.
void OpcUaClient::freeSymbols()
{
    for (quint32 i = 0; i < m_symbolCount; ++i)
        delete[] m_symbols[i].name;
    delete[] m_symbols;
    m_symbols = nullptr;
    m_symbolCount = 0;
    m_symbolsByName.clear();
}

// Looks the handle up by address only, so a stale or foreign pointer yields null without being
// read. The set's lock is released on return, so the caller must not let the list be deleted while
// it still uses the result.
OpcUpdateThread *OpcUaClient::liveList(void *handle)
{
    QMutexLocker lock(&m_listsLock);
    auto *list = static_cast<OpcUpdateThread *>(handle);
    return handle && m_lists.contains(list) ? list : nullptr;
}

void OpcUaClient::endAllLists()
{
    // The set is emptied under the lock but the lists are deleted outside it: deleting waits for a
    // polling thread to end, and other users of the lock should not wait along. From the swap on,
    // the old handles count as unknown.
    QSet<OpcUpdateThread *> lists;
    {
        QMutexLocker lock(&m_listsLock);
        lists.swap(m_lists);
    }
    for (OpcUpdateThread *list : lists)
        delete list; // ends its polling first
}

// Writes nothing unless logging is on and a file is open. It takes m_logLock, which is not
// recursive, so it must not be called with that lock held.
void OpcUaClient::Log(const QString &text)
{
    QMutexLocker lock(&m_logLock);
    if (!m_logging || !m_logFile.isOpen())
        return;
    m_logStream << text << '\n';
    // Flushing after each line gets it into the file at once rather than leaving it in the
    // stream's buffer.
    m_logStream.flush();
}

// Returns 0 or -1. The symbol table survives, so names still resolve and a later Connect need not
// browse again.
int OpcUaClient::Disconnect()
{
    Log(QStringLiteral("Disconnect: please try to not use this function"));
    // The lists borrow the stack client: they end before it is touched.
    endAllLists();
    return m_uaClient->disconnect() == Status::Good ? 0 : -1;
}

// Hands out the client's own table, which the caller must not free. A table that is already filled
// is returned even without a connection; otherwise the tree is walked, the types are resolved, and
// only a complete result replaces the table.
int OpcUaClient::GetAllItems(PlcSymbolDesc **descs, unsigned long *count)
{
    Log(QStringLiteral("GetAllItems"));
    if (!descs || !count)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (m_symbolCount > 0) {
        *descs = m_symbols;
        *count = m_symbolCount;
        return PlcResult::RESULT_OK;
    }
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;

    const NodeId root = NodeId::stringId(m_namespaceIndex, QByteArray(kApplicationNode));
    BrowseRequest request;
    // Only objects are asked for below the root; the deeper steps browse without a class filter
    // and so reach the variables.
    request.nodesToBrowse.append(browseOf(root, NodeClassObject));
    QList<PlcSymbolDesc *> list;
    m_visited.clear();
    m_typeDefinitions.clear();
    // The root counts as visited from the start, so a reference leading back to it does not start
    // the walk again.
    m_visited.insert(root);
    int result = GetAllItems(request, list, nullptr);
    QList<quint32> typeDefinitions;
    // Puts the type definitions in the same order as the list, because resolveDataTypes matches
    // the two by position. This has to happen before the map is cleared.
    for (PlcSymbolDesc *d : list)
        typeDefinitions.append(m_typeDefinitions.value(d));
    m_visited.clear();
    m_typeDefinitions.clear();
    if (result == 0)
        result = resolveDataTypes(list, typeDefinitions);
    if (result != 0) {
        // After a failure the descriptors collected so far still belong to this function, names
        // included; nothing has reached m_symbols yet.
        for (PlcSymbolDesc *d : list) {
            delete[] d->name;
            delete d;
        }
        return result;
    }

    // Needed even though the count is 0 here: an earlier browse that found no symbols leaves an
    // allocated array of length zero.
    freeSymbols();
    m_symbols = new PlcSymbolDesc[std::size_t(list.size())];
    m_symbolCount = quint32(list.size());
    for (int i = 0; i < list.size(); ++i) {
        // The struct copy passes the name pointer on to the table, so only the descriptor shell is
        // deleted, not the name.
        m_symbols[i] = *list.at(i);
        delete list.at(i);
        // The index stores addresses of array elements, which is sound because the array is never
        // resized, only replaced as a whole by freeSymbols.
        m_symbolsByName.insert(QString::fromUtf8(m_symbols[i].name), &m_symbols[i]);
    }
    *descs = m_symbols;
    *count = m_symbolCount;
    return PlcResult::RESULT_OK;
}

// Walks depth first: browse one node, record it if it is a leaf variable, then recurse into its
// unvisited targets. The first failure is passed up through all levels and ends the walk.
int OpcUaClient::GetAllItems(BrowseRequest &request, QList<PlcSymbolDesc *> &list,
                             const ReferenceDescription *reference)
{
    BrowseResponse response;
    if (m_uaClient->browse(request, &response) != Status::Good)
        return PlcResult::RESULT_FAILED;
    if (response.results.isEmpty())
        return PlcResult::RESULT_OK;
    const BrowseResult result = response.results.first();

    // A variable counts as a symbol only if its own browse returned exactly one reference. One
    // with, say, three references is not recorded, but its targets are still followed. The count
    // is taken before the namespace filter below.
    if (reference && reference->nodeClass == NodeClassVariable && reference->nodeId.nodeId.kind == NodeId::Kind::String
        && result.references.size() == 1) {
        auto *desc = new PlcSymbolDesc;
        desc->name = copyText(reference->nodeId.nodeId.bytes);
        const NodeId &typeDefinition = reference->typeDefinition.nodeId;
        // Storing 0 for any other kind of type id makes resolveDataTypes read the DataType
        // attribute instead.
        m_typeDefinitions.insert(desc, isNamespaceZeroNumeric(typeDefinition) ? typeDefinition.numeric : 0);
        list.append(desc);
    }

    for (const ReferenceDescription &ref : result.references) {
        const NodeId &target = ref.nodeId.nodeId;
        // Keeps the walk inside the PLC's namespace on this server; without it, references to
        // standard type nodes would lead into the server's own tree.
        if (target.namespaceIndex != m_namespaceIndex || ref.nodeId.hasServerIndex)
            continue;
        if (m_visited.contains(target))
            continue;
        // Marked before descending, so a cycle such as A to B to A ends at the second sight of A.
        m_visited.insert(target);
        BrowseRequest next;
        next.nodesToBrowse.append(browseOf(target, 0));
        // Passing the address of ref is fine because result is a local copy that outlives the
        // nested call.
        const int r = GetAllItems(next, list, &ref);
        if (r != 0)
            return r;
    }
    return PlcResult::RESULT_OK;
}

// Fills type index, name, built-in type and size of the collected descriptors; the
// DataType attribute is read, in batches, for those whose type definition is not a
// built-in type.
int OpcUaClient::resolveDataTypes(QList<PlcSymbolDesc *> &list, const QList<quint32> &typeDefinitions)
{
    QList<quint32> dataTypes;
    for (int i = 0; i < list.size(); ++i)
        dataTypes.append(0);
    // Holds list positions, not descriptors, so an answer can be stored under the right index in
    // dataTypes.
    QList<int> pending;
    for (int i = 0; i < list.size(); ++i) {
        const quint32 t = typeDefinitions.at(i);
        if (!((t >= 1 && t <= 15) || t == 68))
            pending.append(i);
    }
    // With 2500 pending symbols this sends three requests, covering 0-999, 1000-1999 and
    // 2000-2499.
    for (int start = 0; start < pending.size(); start += kDataTypeBatch) {
        ReadRequest request;
        const int end = qMin(pending.size(), start + kDataTypeBatch);
        for (int k = start; k < end; ++k) {
            const NodeId node = NodeId::stringId(m_namespaceIndex, QByteArray(list.at(pending.at(k))->name));
            request.nodesToRead.append(ReadValueId {node, AttributeDataType});
        }
        ReadResponse response;
        if (m_uaClient->read(request, &response) != Status::Good)
            return PlcResult::RESULT_FAILED;
        // The second bound covers a reply with fewer results than nodes asked for. Those symbols,
        // like ones with a bad status or a type outside namespace 0, keep data type 0.
        for (int k = start; k < end && k - start < response.results.size(); ++k) {
            const DataValue &dv = response.results.at(k - start);
            if (dv.hasValue && !isBad(dv.status) && dv.value.type == BuiltInType::NodeId
                && isNamespaceZeroNumeric(dv.value.nodeId))
                dataTypes[pending.at(k)] = dv.value.nodeId.numeric;
        }
    }
    // Runs for every symbol. One without a usable type stays in the table with type MAX and size 0
    // instead of failing the whole browse.
    for (int i = 0; i < list.size(); ++i) {
        const OpcUaTypeMapping m = opcUaTypeMapping(typeDefinitions.at(i), dataTypes.at(i));
        PlcSymbolDesc *d = list.at(i);
        d->typeIndex = m.typeIndex;
        d->typeName = plcTypeName(m.typeIndex);
        d->symbolIndex = m.symbolIndex;
        d->size = m.size;
        d->reserved1 = 0;
        d->reserved2 = 0;
    }
    return PlcResult::RESULT_OK;
}

// Tries the name as given, then with the prefix: "Application.Speed" is also looked up as
// "|var|Raspberry Pi.Application.Speed". The result points into the symbol table and lives only as
// long as that table.
PlcSymbolDesc *OpcUaClient::GetPlcSymDesc(char *name)
{
    Log(QStringLiteral("GetPlcSymDesc"));
    if (!name)
        return nullptr;
    const QString key = QString::fromUtf8(name);
    PlcSymbolDesc *desc = m_symbolsByName.value(key, nullptr);
    if (!desc)
        desc = m_symbolsByName.value(QLatin1String(kLookupPrefix) + key, nullptr);
    return desc;
}

// All or nothing: one unknown or null name discards the request. Entries keep the order of names,
// which is how results are matched to them later.
std::unique_ptr<ReadRequest> OpcUaClient::CreateReadRequest(char **names, unsigned long count)
{
    auto request = std::make_unique<ReadRequest>();
    for (unsigned long i = 0; i < count; ++i) {
        const PlcSymbolDesc *desc = GetPlcSymDesc(names[i]);
        if (!desc)
            return nullptr;
        // Uses the name from the table, so the full node id is sent even when the caller gave the
        // short form.
        request->nodesToRead.append(
            ReadValueId {NodeId::stringId(m_namespaceIndex, QByteArray(desc->name)), AttributeValue});
    }
    return request;
}

// Builds a list and does its first read. The caller may use the values only if a handle is
// returned, and gives that handle to SyncReadVarsFromPlcReleaseValues when done.
HVARLIST OpcUaClient::SyncReadVarsFromPlc(char **names, unsigned long count, PlcVarValue ***values,
                                          unsigned long *valueCount)
{
    Log(QStringLiteral("SyncReadVarsFromPlc"));
    if (!names || count == 0 || !values || !valueCount || !connected())
        return nullptr;
    std::unique_ptr<ReadRequest> request = CreateReadRequest(names, count);
    if (!request)
        return nullptr;
    auto *list = new VARLIST;
    // The count tells how many slots are filled, not how many exist; it starts at 0 so that the
    // list can be released at any point.
    list->count = 0;
    list->values = new PlcVarValue *[count]();
    list->valueSizes = nullptr;
    list->firstRead = 0;
    // The list handle of the C interface owns the request from here on.
    list->requests = request.release();
    if (SyncReadVarsFromPlc(list, values, valueCount) != 0) {
        SyncReadVarsFromPlcReleaseValues(list);
        return nullptr;
    }
    return list;
}

// Frees the filled buffers, the slot array, the request and the list itself, so the handle and all
// value pointers taken from it end here.
int OpcUaClient::SyncReadVarsFromPlcReleaseValues(VARLIST *list)
{
    Log(QStringLiteral("SyncReadVarsFromPlcReleaseValues"));
    if (!list)
        return PlcResult::RESULT_INVALID_PARAMETER;
    for (unsigned int i = 0; i < list->count; ++i)
        PlcValue::release(list->values[i]);
    delete[] list->values;
    // The cast restores the real type, without which the request's destructor would not run.
    delete static_cast<ReadRequest *>(list->requests);
    delete list;
    return PlcResult::RESULT_OK;
}

// Repeats the stored request into the same slot array. Value pointers from the previous read are
// invalid once this gets past its checks, even if the read then fails.
int OpcUaClient::SyncReadVarsFromPlc(VARLIST *list, PlcVarValue ***values, unsigned long *valueCount)
{
    if (!list || !values || !valueCount || !list->requests || !list->values)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;
    const auto *request = static_cast<const ReadRequest *>(list->requests);
    // A list read again drops its old buffers first.
    for (unsigned int i = 0; i < list->count; ++i) {
        PlcValue::release(list->values[i]);
        list->values[i] = nullptr;
    }
    // Reset before the read, so a failure leaves an empty list that can be read again or released.
    list->count = 0;

    ReadResponse response;
    if (m_uaClient->read(*request, &response) != Status::Good) {
        *values = list->values;
        *valueCount = 0;
        return PlcResult::RESULT_FAILED;
    }
    // The slot array was sized by the number of requested nodes, so a longer reply must not be
    // followed past that.
    const int n = qMin(response.results.size(), request->nodesToRead.size());
    for (int j = 0; j < n; ++j) {
        list->values[j] = opcUaNewValueBuffer(response.results.at(j));
        ++list->count;
    }
    *values = list->values;
    *valueCount = list->count;
    return PlcResult::RESULT_OK;
}

// Checks and encodes every value before sending one request, so an unknown name or unusable type
// leaves the PLC untouched.
int OpcUaClient::SyncWriteVarsToPlc(char **names, unsigned long count, unsigned char **values)
{
    Log(QStringLiteral("SyncWriteVarsToPlc"));
    if (!names || !values || count == 0)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;
    WriteRequest request;
    for (unsigned long i = 0; i < count; ++i) {
        if (!names[i] || !values[i])
            return PlcResult::RESULT_INVALID_PARAMETER;
        const PlcSymbolDesc *desc = GetPlcSymDesc(names[i]);
        // Adding 1 to a symbol index above 14 would give an id beyond the built-in range 1-15.
        if (!desc || desc->typeIndex == PLC_TYPE_MAX || desc->symbolIndex > 14)
            return PlcResult::RESULT_WRITE_REFUSED; // nothing is sent
        const auto type = BuiltInType(desc->symbolIndex + 1);
        QByteArray image;
        // Text runs to its first zero byte or to 255 bytes, whichever comes first. For other types
        // exactly desc->size bytes are read, so the caller's buffer must hold at least that many.
        if (type == BuiltInType::String || type == BuiltInType::ByteString) {
            const char *text = reinterpret_cast<const char *>(values[i]);
            image = QByteArray(text, int(strnlen(text, kMaxTextBytes)));
        } else {
            image = QByteArray(reinterpret_cast<const char *>(values[i]), int(desc->size));
        }
        request.nodesToWrite.append(WriteValue {NodeId::stringId(m_namespaceIndex, QByteArray(desc->name)),
                                                AttributeValue, Variant::scalar(type, image)});
    }
    WriteResponse response;
    if (m_uaClient->write(request, &response) != Status::Good || response.results.size() != request.nodesToWrite.size())
        return PlcResult::RESULT_FAILED;
    // One bad status makes the whole call report a refusal, though other values of the same
    // request may have been written.
    for (StatusCode s : response.results) {
        if (isBad(s))
            return PlcResult::RESULT_WRITE_REFUSED;
    }
    return PlcResult::RESULT_OK;
}

// Creates a polling thread for the names and returns its address as the handle. The list takes
// over the request but only borrows the stack client.
void *OpcUaClient::CycDefineVarList(char **names, unsigned long count, unsigned long updateRate,
                                    CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues)
{
    Log(QStringLiteral("CycDefineVarList"));
    if (!names || count == 0 || !connected())
        return nullptr;
    std::unique_ptr<ReadRequest> request = CreateReadRequest(names, count);
    if (!request)
        return nullptr;
    auto *list = new OpcUpdateThread(this, allValues, changedValues, std::move(request), count, m_uaClient.get());
    // Rates under 200 are raised to 200, then turned into microseconds: 50 gives 200000, 500 gives
    // 500000.
    list->setSleepMicroseconds(unsigned(qMax<unsigned long>(updateRate, 200) * 1000));
    {
        // Registered before the thread starts, so the handle is already known when the first cycle
        // runs.
        QMutexLocker lock(&m_listsLock);
        m_lists.insert(list);
    }
    list->start(QThread::InheritPriority);
    return list;
}

// Taking the handle out of the set under the lock decides who deletes: of two calls with the same
// handle, the second gets RESULT_INVALID_HANDLE. A null handle counts as success.
int OpcUaClient::CycDeleteVarList(void *handle)
{
    Log(QStringLiteral("CycDeleteVarList"));
    if (!handle)
        return PlcResult::RESULT_OK;
    OpcUpdateThread *list = nullptr;
    {
        QMutexLocker lock(&m_listsLock);
        list = static_cast<OpcUpdateThread *>(handle);
        if (!m_lists.remove(list))
            return PlcResult::RESULT_INVALID_HANDLE;
    }
    delete list;
    return PlcResult::RESULT_OK;
}

// Hands out the list's own arrays, not copies. It does not take the list's lock; a caller that
// needs it brackets the access with CycEnterVarAccess and CycLeaveVarAccess.
int OpcUaClient::CycReadVars(void *handle, PlcVarValue ***values, unsigned long *count)
{
    Log(QStringLiteral("CycReadVars"));
    OpcUpdateThread *list = liveList(handle);
    if (!list)
        return PlcResult::RESULT_INVALID_HANDLE;
    if (!values || !count)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;
    if (!list->firstCycleDone())
        return PlcResult::RESULT_NO_VALUES_YET;
    *values = list->values();
    *count = list->count();
    return PlcResult::RESULT_OK;
}

// Returns 1 with the list's lock held, or 0 after waiting up to 50 ms or for an unknown handle.
// Only a 1 may be followed by CycLeaveVarAccess, from the same thread.
int OpcUaClient::CycEnterVarAccess(void *handle)
{
    Log(QStringLiteral("CycEnterVarAccess"));
    OpcUpdateThread *list = liveList(handle);
    return list && list->lock().tryLock(50) ? 1 : 0;
}

void OpcUaClient::CycLeaveVarAccess(void *handle)
{
    Log(QStringLiteral("CycLeaveVarAccess"));
    if (OpcUpdateThread *list = liveList(handle))
        list->lock().unlock();
}

// Works like CycReadVars, except that count is the number of changed entries, not the size of the
// list.
int OpcUaClient::CycReadChangedVars(void *handle, PlcVarValue ***values, unsigned long **indices, unsigned long *count)
{
    Log(QStringLiteral("CycReadChangedVars"));
    OpcUpdateThread *list = liveList(handle);
    if (!list)
        return PlcResult::RESULT_INVALID_HANDLE;
    if (!values || !indices || !count)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;
    if (!list->firstCycleDone())
        return PlcResult::RESULT_NO_VALUES_YET;
    *values = list->values();
    *indices = list->changedPositions();
    *count = list->changedCount();
    return PlcResult::RESULT_OK;
}

// The lock is not recursive, and Connect takes it while building the symbol table, so a thread
// holding it must not call Connect.
int OpcUaClient::EnterItemAccess()
{
    Log(QStringLiteral("EnterItemAccess"));
    m_itemLock.lock();
    return PlcResult::RESULT_OK;
}

void OpcUaClient::LeaveItemAccess()
{
    Log(QStringLiteral("LeaveItemAccess"));
    m_itemLock.unlock();
}

// Copies the descriptor, but its name pointer still refers to the client's table and must not be
// freed by the caller.
int OpcUaClient::GetItem(char *name, PlcSymbolDesc *desc)
{
    Log(QStringLiteral("GetItem"));
    if (!name || !desc)
        return PlcResult::RESULT_INVALID_PARAMETER;
    if (!connected())
        return PlcResult::RESULT_NOT_CONNECTED;
    const PlcSymbolDesc *found = GetPlcSymDesc(name);
    if (!found)
        return PlcResult::RESULT_UNKNOWN_SYMBOL;
    *desc = *found;
    return PlcResult::RESULT_OK;
}

// Returns the value passed in, not a result code. Switching on opens no file: SetLogFile has to
// follow, and it is refused while logging is off.
int OpcUaClient::SetLogging(int enable, unsigned long levelMask)
{
    Q_UNUSED(levelMask)
    QMutexLocker lock(&m_logLock);
    m_logging = enable != 0;
    return enable;
}

int OpcUaClient::GetLogging()
{
    QMutexLocker lock(&m_logLock);
    return m_logging ? PLC_LOGGING_ON : PLC_LOGGING_OFF;
}

int OpcUaClient::SetLogFileCapacity(int bytes, int files)
{
    Q_UNUSED(bytes)
    Q_UNUSED(files)
    return PlcResult::RESULT_OK;
}

int OpcUaClient::SetLogFile(char *path)
{
    QMutexLocker lock(&m_logLock);
    if (!m_logging)
        return PlcResult::RESULT_LOGGING_DISABLED;
    if (!path)
        return PlcResult::RESULT_FAILED;
    // The old file is given up before the new one is opened, so if opening fails, Log writes
    // nothing until a later call succeeds.
    m_logStream.setDevice(nullptr);
    m_logFile.close();
    m_logFileName = QString::fromLatin1(path);
    m_logFile.setFileName(m_logFileName);
    if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return PlcResult::RESULT_FAILED;
    m_logStream.setDevice(&m_logFile);
    return PlcResult::RESULT_OK;
}

// The version number is returned even without a buffer. The text has 8 characters, so it takes a
// size of 9 or more to include the terminator.
int OpcUaClient::GetVersion(char *buffer, long size)
{
    if (buffer && size > 0)
        std::strncpy(buffer, kVersionText, std::size_t(size));
    return kVersionNumber;
}

int OpcUaClient::GetLastError()
{
    return -1;
}

// Faulted is reported as terminated, and a plain disconnect as idle.
int OpcUaClient::GetState()
{
    switch (m_uaClient->state()) {
    case ClientState::Connected:
        return PLCHANDLER_STATE_CONNECTED;
    case ClientState::Faulted:
        return PLCHANDLER_STATE_TERMINATED;
    case ClientState::Disconnected:
        break;
    }
    return PLCHANDLER_STATE_IDLE;
}

// Succeeds only with both an open session and a symbol table.
int OpcUaClient::Connect(char *host, char *device)
{
    Q_UNUSED(device)
    Log(QStringLiteral("Connect"));
    if (!host)
        return PlcResult::RESULT_FAILED;
    const QString url = QStringLiteral("opc.tcp://%1:4840").arg(QString::fromUtf8(host));
    // Also covers the faulted state, so every attempt starts from a disconnected client.
    if (m_uaClient->state() != ClientState::Disconnected)
        m_uaClient->disconnect();
    QList<EndpointDescription> endpoints;
    // Only the success of this query matters here; the endpoint list itself is not looked at.
    if (m_uaClient->getEndpoints(url, &endpoints) != Status::Good)
        return PlcResult::RESULT_FAILED;
    if (m_uaClient->connect(url) != Status::Good)
        return PlcResult::RESULT_FAILED;
    // A table from an earlier connection is kept, which saves the browse on reconnecting.
    if (m_symbolCount > 0)
        return PlcResult::RESULT_OK;
    EnterItemAccess();
    PlcSymbolDesc *descs = nullptr;
    unsigned long count = 0;
    const int result = GetAllItems(&descs, &count);
    LeaveItemAccess();
    if (result != PlcResult::RESULT_OK) {
        // Without symbols no name could be resolved, so the session is closed rather than left
        // half usable.
        m_uaClient->disconnect();
        return result;
    }
    return PlcResult::RESULT_OK;
}

// The port is ignored; the URL is always built with 4840.
int OpcUaClient::Connect(char *host, char *device, unsigned short port)
{
    Q_UNUSED(port)
    return Connect(host, device);
}

int OpcUaClient::SetSymbolPrefix(char *prefix, int value)
{
    delete[] m_symbolPrefix;
    m_symbolPrefix = copyText(prefix ? QByteArray(prefix) : QByteArray(""));
    // The namespace index goes into the browse root and every node id built later. Set it before
    // the first Connect, since an existing table is not rebuilt.
    m_namespaceIndex = quint16(value);
    return PlcResult::RESULT_OK;
}

int OpcUaClient::SetStateChangedCallback(CPLCHandlerCallback *callback)
{
    m_stateChangedCallback = callback;
    return PlcResult::RESULT_OK;
}

CPLCHandlerCallback *OpcUaClient::GetStateChangedCallback()
{
    return m_stateChangedCallback;
}

// A rate of 0 is refused, and the minimum of 200 from CycDefineVarList is not applied: 50 gives
// 50000 microseconds.
int OpcUaClient::CycSetUpdateRate(void *handle, unsigned long updateRate)
{
    OpcUpdateThread *list = liveList(handle);
    if (!list)
        return PlcResult::RESULT_INVALID_HANDLE;
    if (updateRate == 0)
        return PlcResult::RESULT_INVALID_PARAMETER;
    list->setSleepMicroseconds(unsigned(updateRate * 1000));
    return PlcResult::RESULT_OK;
}

// An unknown handle gives 0xFFFFFFFF, as there is no separate error code.
unsigned long OpcUaClient::CycGetUpdateRate(void *handle)
{
    OpcUpdateThread *list = liveList(handle);
    if (!list)
        return 0xFFFFFFFFul;
    return list->sleepMicroseconds() / 1000;
}

int OpcUaClient::SetTimeout(unsigned long timeout)
{
    Q_UNUSED(timeout)
    return PlcResult::RESULT_FAILED;
}

unsigned long OpcUaClient::GetTimeout()
{
    return 1000;
}

int OpcUaClient::ScanNetwork(void *reserved, CPLCHandlerCallback *callback)
{
    Q_UNUSED(reserved)
    Q_UNUSED(callback)
    return PlcResult::RESULT_NOT_SUPPORTED;
}

int OpcUaClient::SetConfig(char *path)
{
    Q_UNUSED(path)
    return PlcResult::RESULT_FAILED;
}
