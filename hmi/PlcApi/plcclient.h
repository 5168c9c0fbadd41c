#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The PLC client interface shared by every PLC client of the HMI (the UDP client and
// the OPC UA client). Operations answer integer result codes, records are plain
// structures, value buffers are byte blocks that the client allocates and frees.

// Kind of client made by PlcClient::CreateClient. Any value other than
// KV_CLIENT_OPCUA selects the UDP client.
enum KV_CLIENT {
    KV_CLIENT_UDP = 0,
    KV_CLIENT_OPCUA = 2,
};

// Link state returned by GetState. Only PLCHANDLER_STATE_CONNECTED is a usable link.
enum PLCHANDLER_STATE {
    PLCHANDLER_STATE_IDLE = 0,
    PLCHANDLER_STATE_CONNECT_FAILED = 2,
    PLCHANDLER_STATE_CONNECTED = 4,
    PLCHANDLER_STATE_DISCONNECTED = 5,
    PLCHANDLER_STATE_TERMINATED = -1,
};

// Result codes of the client operations.
namespace PlcResult {
constexpr int RESULT_OK = 0;
constexpr int RESULT_FAILED = -1;
constexpr int RESULT_NOT_CONNECTED = 1;
constexpr int RESULT_INVALID_HANDLE = 3;
constexpr int RESULT_NO_SYMBOL_LIST = 5;
constexpr int RESULT_NO_SYMBOLS = 8;
constexpr int RESULT_INVALID_PARAMETER = 9;
constexpr int RESULT_NOT_SUPPORTED = 11;
constexpr int RESULT_WRITE_REFUSED = 12;
constexpr int RESULT_NO_VALUES_YET = 17;
constexpr int RESULT_VERSION_NOT_SUPPORTED = 19;
constexpr int RESULT_UNKNOWN_SYMBOL = 20;
constexpr int RESULT_LOGGING_DISABLED = 23;
} // namespace PlcResult

// Answers of SetLogging and GetLogging.
constexpr int PLC_LOGGING_ON = 255;
constexpr int PLC_LOGGING_OFF = 0;

// The client's type indices. Index 26 (MAX) stands for every PLC type that the
// client does not support.
enum PlcTypeIndex {
    PLC_TYPE_BOOL = 0,
    PLC_TYPE_SINT,
    PLC_TYPE_USINT,
    PLC_TYPE_BYTE,
    PLC_TYPE_INT,
    PLC_TYPE_UINT,
    PLC_TYPE_WORD,
    PLC_TYPE_DINT,
    PLC_TYPE_UDINT,
    PLC_TYPE_DWORD,
    PLC_TYPE_REAL,
    PLC_TYPE_LREAL,
    PLC_TYPE_TIME,
    PLC_TYPE_STRING,
    PLC_TYPE_BITORBYTE,
    PLC_TYPE_DATE,
    PLC_TYPE_TOD,
    PLC_TYPE_DT,
    PLC_TYPE_REF,
    PLC_TYPE_VOID,
    PLC_TYPE_LINT,
    PLC_TYPE_ULINT,
    PLC_TYPE_LTIME,
    PLC_TYPE_WSTRING,
    PLC_TYPE_LWORD,
    PLC_TYPE_BIT,
    PLC_TYPE_MAX,
    PLC_TYPE_UNSUPPORTED,
};

constexpr int PlcHandlerTypeNameCount = 28;
constexpr int KvPlcSymbolTypeSizeCount = 27;

// Type names by type index; the last entry, "Unsupported", has no size.
extern const char *const PlcHandlerTypeName[PlcHandlerTypeNameCount];
// Value sizes in bytes by type index (a STRING holds 255 bytes, a WSTRING 512).
extern const unsigned int KvPlcSymbolTypeSize[KvPlcSymbolTypeSizeCount];

// Name and size of a type index, safe for any index (out of range: "Unsupported", 0).
const char *plcTypeName(int typeIndex);
unsigned int plcTypeSize(int typeIndex);

// Descriptor of one PLC symbol, filled by the client.
struct PlcSymbolDesc
{
    char *name = nullptr; // full name as the PLC lists it, Latin-1, owned by the client
    int typeIndex = PLC_TYPE_MAX;
    const char *typeName = nullptr; // points into PlcHandlerTypeName
    unsigned int symbolIndex = 0; // the PLC's 16-bit index, zero-extended
    int reserved1 = 0;
    unsigned int size = 0; // value size in bytes, from KvPlcSymbolTypeSize
    int reserved2 = 0;
};

// One value buffer: a byte block of the client. Byte 4 (bQuality) is 0xFF when the
// value was read in the current read or cycle and 0 when it is not valid; the value
// bytes start at byte 12. Only the helpers below touch its layout.
struct PlcVarValue;

namespace PlcValue {

constexpr std::size_t HeaderSize = 12;
constexpr std::size_t QualityOffset = 4;
constexpr std::size_t SpareBytes = 3;
// Every buffer has room for at least this many value bytes, whatever length the PLC
// sent, so a reader of a scalar never touches bytes outside the buffer.
constexpr std::size_t MinValueBytes = 8;
constexpr unsigned char Valid = 0xFF;
constexpr unsigned char Invalid = 0;

inline unsigned char *bytes(PlcVarValue *v)
{
    return reinterpret_cast<unsigned char *>(v);
}
inline const unsigned char *bytes(const PlcVarValue *v)
{
    return reinterpret_cast<const unsigned char *>(v);
}
inline unsigned char quality(const PlcVarValue *v)
{
    return bytes(v)[QualityOffset];
}
inline bool isValid(const PlcVarValue *v)
{
    return v && quality(v) != 0;
}
inline void setQuality(PlcVarValue *v, unsigned char q)
{
    bytes(v)[QualityOffset] = q;
}
inline unsigned char *data(PlcVarValue *v)
{
    return bytes(v) + HeaderSize;
}
inline const unsigned char *data(const PlcVarValue *v)
{
    return bytes(v) + HeaderSize;
}

// Number of value bytes a buffer allocated for `valueLength` can hold.
inline std::size_t capacityFor(std::size_t valueLength)
{
    return (valueLength < MinValueBytes ? MinValueBytes : valueLength) + SpareBytes;
}

// The one allocator of value buffers: header, room for the value (at least
// MinValueBytes) and the spare bytes, all zero. bQuality is therefore 0.
PlcVarValue *allocate(std::size_t valueLength);
// Frees a buffer made by allocate; null is ignored.
void release(PlcVarValue *v);

} // namespace PlcValue

// The list of a synchronous read; its pointer is the handle HVARLIST.
struct VARLIST
{
    unsigned int count = 0;
    PlcVarValue **values = nullptr; // count entries, null until a value arrives
    short *valueSizes = nullptr; // sizes of the allocated buffers, -1 where none
    int firstRead = 255; // 255 until the first successful read, then 0
    void *requests = nullptr; // the client's prepared read requests
};
using HVARLIST = VARLIST *;

class PlcClient;
// Declared type of the client passed to callbacks.
using CPLCHandler = PlcClient;

// Additional information of a notification, passed by value.
struct CallbackAddInfoTag
{
    unsigned long reserved = 0; // neither filled nor read
    void *data = nullptr; // list handle, scan result, or null for a state change
};

// Callback interface implemented by consumers of the client.
class CPLCHandlerCallback
{
public:
    CPLCHandlerCallback() = default;
    CPLCHandlerCallback(const CPLCHandlerCallback &) = default;
    CPLCHandlerCallback &operator=(const CPLCHandlerCallback &) = default;
    CPLCHandlerCallback(CPLCHandlerCallback &&) = default;
    CPLCHandlerCallback &operator=(CPLCHandlerCallback &&) = default;
    virtual int Notify(CPLCHandler *client, CallbackAddInfoTag info) = 0;
    virtual ~CPLCHandlerCallback();
};

// The abstract PLC client. Every operation is pure; the order is fixed.
class PlcClient
{
public:
    PlcClient() = default;
    PlcClient(const PlcClient &) = default;
    PlcClient &operator=(const PlcClient &) = default;
    PlcClient(PlcClient &&) = default;
    PlcClient &operator=(PlcClient &&) = default;
    virtual ~PlcClient();

    virtual int Disconnect() = 0;
    virtual int GetAllItems(PlcSymbolDesc **descs, unsigned long *count) = 0;
    virtual HVARLIST SyncReadVarsFromPlc(char **names, unsigned long count, PlcVarValue ***values,
                                         unsigned long *valueCount) = 0;
    virtual int SyncWriteVarsToPlc(char **names, unsigned long count, unsigned char **values) = 0;
    virtual int SyncReadVarsFromPlcReleaseValues(VARLIST *list) = 0;
    virtual int SyncReadVarsFromPlc(VARLIST *list, PlcVarValue ***values, unsigned long *valueCount) = 0;
    virtual void *CycDefineVarList(char **names, unsigned long count, unsigned long updateRate,
                                   CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues) = 0;
    virtual int CycDeleteVarList(void *handle) = 0;
    virtual int CycReadVars(void *handle, PlcVarValue ***values, unsigned long *count) = 0;
    virtual int CycEnterVarAccess(void *handle) = 0;
    virtual void CycLeaveVarAccess(void *handle) = 0;
    virtual int CycReadChangedVars(void *handle, PlcVarValue ***values, unsigned long **indices,
                                   unsigned long *count) = 0;
    virtual int EnterItemAccess() = 0;
    virtual void LeaveItemAccess() = 0;
    virtual int GetItem(char *name, PlcSymbolDesc *desc) = 0;
    virtual int SetLogging(int enable, unsigned long levelMask) = 0;
    virtual int GetLogging() = 0;
    virtual int SetLogFileCapacity(int bytes, int files) = 0;
    virtual int SetLogFile(char *path) = 0;
    virtual int GetVersion(char *buffer, long size) = 0;
    virtual int GetLastError() = 0;
    virtual int GetState() = 0;
    virtual int Connect(char *host, char *device) = 0;
    virtual int Connect(char *host, char *device, unsigned short port) = 0;
    virtual int SetSymbolPrefix(char *prefix, int value) = 0;
    virtual int SetStateChangedCallback(CPLCHandlerCallback *callback) = 0;
    virtual CPLCHandlerCallback *GetStateChangedCallback() = 0;
    virtual int CycSetUpdateRate(void *handle, unsigned long updateRate) = 0;
    virtual unsigned long CycGetUpdateRate(void *handle) = 0;
    virtual int SetTimeout(unsigned long timeout) = 0;
    virtual unsigned long GetTimeout() = 0;
    virtual int ScanNetwork(void *reserved, CPLCHandlerCallback *callback) = 0;
    virtual int SetConfig(char *path) = 0;

    // Makes a new client of the given kind; the caller owns it. Null when the kind
    // cannot be made (the caller reports the failed creation).
    static PlcClient *CreateClient(KV_CLIENT kind);
};

// Writes handed to the client's writer without waiting for them (the UDP client).
// Every write the client makes, waiting or not, goes through one queue served by
// one writer thread, in the order the writes were made, each datagram with its own
// id from the client's one request counter; a reply counts only when it carries
// that id, so a late reply to an earlier request never answers a later one.
class PlcWriteQueue
{
public:
    struct Outcome
    {
        // The write's result: RESULT_OK when the PLC answered the write itself.
        int result = PlcResult::RESULT_FAILED;
        // The id of the write's request.
        unsigned int writeId = 0;
        // True when the symbol was read after the write was answered and the PLC
        // answered that read (its own id); `value` then holds the PLC's bytes.
        bool readBack = false;
        std::vector<unsigned char> value;
    };
    using Done = std::function<void(const Outcome &)>;

    // Queues a write of one symbol (its value bytes, as for SyncWriteVarsToPlc)
    // behind every write made before, and returns at once. With `readBack`, the
    // writer reads the symbol once the write was answered. `done` runs once, on the
    // writer thread (or on the thread that stops the link, for a write that never
    // began). False, with `done` not run, when nothing could be queued.
    virtual bool PostWrite(const char *name, const unsigned char *value, bool readBack, Done done) = 0;

protected:
    virtual ~PlcWriteQueue() = default;
};
