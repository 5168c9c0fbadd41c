#pragma once

#include "hmi/PlcApi/plcclient.h"

#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QTextStream>

#include <memory>

namespace OpcUa {
class Client;
}
class OpcUpdateThread;

// Type index, size and built-in type number of a symbol from its OPC UA data type.
struct OpcUaTypeMapping
{
    int typeIndex = PLC_TYPE_MAX;
    unsigned int size = 0;
    unsigned int symbolIndex = 0; // built-in type number used to encode written values
    bool writable = false; // false: no built-in type to encode a write with
};

// The mapping of a variable's type: its type definition id when that is one of the
// built-in ids 1-15 or 68 (a property of UInt32), otherwise its DataType attribute
// (dataTypeId, 0 when unknown or not a namespace-0 id) by the same table.
OpcUaTypeMapping opcUaTypeMapping(quint32 typeDefinitionId, quint32 dataTypeId);

// The PLC client over OPC UA: anonymous session on port 4840, symbol table built by
// browsing the PLC application's node tree, reads and writes through string node ids,
// cyclic lists served by polling threads.
class OpcUaClient : public PlcClient
{
public:
    OpcUaClient();
    ~OpcUaClient() override;
    OpcUaClient(const OpcUaClient &) = delete;
    OpcUaClient &operator=(const OpcUaClient &) = delete;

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

    // One step of the browse walk: browses the request's node, which was reached
    // through reference (null for the root). 0, or -1 when a Browse call failed.
    int GetAllItems(OpcUa::BrowseRequest &request, QList<PlcSymbolDesc *> &list,
                    const OpcUa::ReferenceDescription *reference);
    // The descriptor of a full name or of a name without "|var|Raspberry Pi.", or null.
    PlcSymbolDesc *GetPlcSymDesc(char *name);
    // A read request of the names' values (the caller owns it), or null for an unknown name.
    std::unique_ptr<OpcUa::ReadRequest> CreateReadRequest(char **names, unsigned long count);
    void Log(const QString &text);

private:
    bool connected() const;
    OpcUpdateThread *liveList(void *handle);
    void endAllLists();
    void freeSymbols();
    int resolveDataTypes(QList<PlcSymbolDesc *> &list, const QList<quint32> &typeDefinitions);

    std::unique_ptr<OpcUa::Client> m_uaClient;
    PlcSymbolDesc *m_symbols = nullptr;
    quint32 m_symbolCount = 0;
    QHash<QString, PlcSymbolDesc *> m_symbolsByName;
    QMutex m_itemLock;
    QMutex m_logLock;
    char *m_symbolPrefix = nullptr;
    bool m_logging = false;
    QString m_logFileName;
    QFile m_logFile;
    QTextStream m_logStream;
    quint16 m_namespaceIndex = 4;
    CPLCHandlerCallback *m_stateChangedCallback = nullptr;

    // The live cyclic lists; a handle not in this set is never dereferenced.
    QMutex m_listsLock;
    QSet<OpcUpdateThread *> m_lists;
    // Nodes met by the browse walk: each node is browsed at most once.
    QSet<OpcUa::NodeId> m_visited;
    // Type definition id of each collected descriptor, during the walk.
    QHash<PlcSymbolDesc *, quint32> m_typeDefinitions;
};
