#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

// The UDP variable protocol of the PLC: datagram layout, encoders and decoders for
// both sides (the HMI's client and the PLC simulator). Plain functions over bytes;
// nothing here touches a socket. Every multi-byte field is little-endian.
//
// Every decoder is bounded: it checks each count and length against the bytes it
// was given, stops at the first entry that runs past the end, keeps the good
// entries before it and reports the overrun. No decoder reads past the datagram.

enum KV_MESSAGE {
    KV_MESSAGE_HELLO = 0,
    KV_MESSAGE_SYMBOL_LIST = 1,
    KV_MESSAGE_READ = 2,
    KV_MESSAGE_WRITE = 3,
};

namespace Kv {

constexpr uint16_t DefaultPort = 14589;
constexpr uint16_t ScanPort = 14590;
constexpr int MaxDatagram = 1280;
constexpr int HeaderSize = 10;
constexpr int HelloReplySize = 13;
constexpr int MaxReadIndices = 634; // 12 + 2 * 634 = 1280
constexpr int ReadRequestHeader = 12;
constexpr int WriteDatagramHeader = 12;
constexpr int ReadReplyHeader = 12;
constexpr int SymbolListHeader = 14;
constexpr int SymbolEntryHeader = 7;
constexpr int ValueEntryHeader = 5;

// Reply types.
constexpr uint8_t ReplyHello = 0;
constexpr uint8_t ReplySymbolList = 1;
constexpr uint8_t ReplyRead = 3;
constexpr uint8_t ReplyWrite = 4;

// Reply status values.
constexpr uint8_t StatusOk = 0;
constexpr uint8_t StatusUnknownSymbol = 1;
constexpr uint8_t StatusStale = 3; // no symbols (list) / application changed (read, write)
constexpr uint8_t StatusRefused = 5;

inline uint16_t get16(const unsigned char *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t get32(const unsigned char *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void put16(unsigned char *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void put32(unsigned char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// The 10-byte header of every request and reply.
struct Header
{
    uint32_t id = 0;
    uint8_t type = 0;
    uint8_t flag = 0;
    uint16_t index = 0;
    uint8_t status = 0;
    uint8_t connection = 0;
};

// False when fewer than 10 bytes are given.
bool readHeader(const unsigned char *data, int length, Header &header);
void writeHeader(unsigned char *data, const Header &header);

// PLC type code (0..39, above 39 read as 39) to the client's type index.
int typeIndexForCode(int code);

} // namespace Kv

// PLC type code -> client type index.
extern const int KvPlcSymbolTypeConversion[40];

// A prepared request: its datagram length, the number of symbols of a read request,
// then the datagram bytes (header first).
struct KvPlcRequest
{
    int32_t length;
    int32_t itemCount;
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(this + 1); }
    const unsigned char *bytes() const { return reinterpret_cast<const unsigned char *>(this + 1); }
};

namespace Kv {

// Zero-filled request with room for `datagramLength` bytes.
KvPlcRequest *allocateRequest(int datagramLength);
void releaseRequest(KvPlcRequest *request);

// ---- client side: requests ------------------------------------------------

KvPlcRequest *createHelloRequest();
KvPlcRequest *createSymbolListRequest();

// Read requests for `count` symbol indices: ceil(count / 634) requests in order,
// each taking its id from `counter` (incremented per request). Empty for count 0.
QVector<KvPlcRequest *> createReadRequests(const uint16_t *indices, int count, uint32_t &counter, uint8_t connection);

// Resend from position j (read or symbol list): flag 0, bytes 6-7 = j.
void setResend(KvPlcRequest *request, uint16_t from);
// Back to a complete request: flag 1, bytes 6-7 = 0.
void clearResend(KvPlcRequest *request);
// Increments the request id in place (the cyclic lists send one id per cycle).
void incrementId(KvPlcRequest *request);

// One value of a write.
struct WriteValue
{
    uint16_t symbolIndex = 0;
    const unsigned char *bytes = nullptr;
    uint16_t length = 0;
};

// One datagram of a packed write and the number of values it carries.
struct WriteDatagram
{
    QByteArray bytes;
    int valueCount = 0;
};

// Packs the values of one write into datagrams of at most 1280 bytes. A value gets
// a pad byte when the next value would otherwise start at an odd offset; the first
// value of a continuation datagram starts at byte 12 and gets no pad byte. Every
// datagram but the last has flag 0 and index 0; the last has flag 1 and the number
// of values of the whole write. Values too long for any datagram are not packed
// (an empty result).
QVector<WriteDatagram> packWrite(uint32_t id, uint8_t connection, const QVector<WriteValue> &values);

// ---- client side: replies ---------------------------------------------------

// A hello reply of exactly 13 bytes and type 0 gives the three version bytes; any
// other datagram counts as no answer.
bool decodeHelloReply(const unsigned char *data, int length, uint8_t version[3]);

// Whether the PLC's version is accepted: first byte not 0, third byte above 2.
inline bool versionAccepted(const uint8_t version[3])
{
    return version[0] != 0 && version[2] > 2;
}

struct SymbolEntry
{
    uint16_t symbolIndex = 0;
    uint8_t typeCode = 0;
    const unsigned char *name = nullptr; // Latin-1, not terminated, inside the datagram
    uint16_t nameLength = 0;
    uint8_t extraLength = 0;
};

// Reads one symbol-list reply datagram entry by entry.
class SymbolListReader
{
public:
    SymbolListReader(const unsigned char *data, int length);
    // False for a datagram too short for its 14-byte head.
    bool valid() const { return m_valid; }
    const Header &header() const { return m_header; }
    uint16_t total() const { return m_total; }
    uint16_t count() const { return m_count; }
    // Next entry; false at the end or at an entry that runs past the datagram.
    bool next(SymbolEntry &entry);
    // True when an entry (or the stated count) ran past the datagram.
    bool overrun() const { return m_overrun; }

private:
    const unsigned char *m_data;
    int m_length;
    int m_offset = SymbolListHeader;
    int m_read = 0;
    Header m_header;
    uint16_t m_total = 0;
    uint16_t m_count = 0;
    bool m_valid = false;
    bool m_overrun = false;
};

struct ReadValue
{
    int position = 0; // position within the request
    uint16_t symbolIndex = 0;
    uint16_t length = 0;
    uint8_t pad = 0;
    const unsigned char *bytes = nullptr; // inside the datagram
};

// Reads one read-reply datagram value by value. Positions run from e - c to e - 1.
class ReadReplyReader
{
public:
    // `requestItems`: the item count of the request, or -1 when not known. A
    // datagram whose c > e, or whose e lies beyond the request, is malformed.
    ReadReplyReader(const unsigned char *data, int length, int requestItems = -1);
    bool valid() const { return m_valid; } // header readable and e, c consistent
    const Header &header() const { return m_header; }
    bool last() const { return m_header.flag == 1; }
    uint16_t end() const { return m_header.index; }
    uint16_t count() const { return m_count; }
    bool next(ReadValue &value);
    bool overrun() const { return m_overrun; }

private:
    const unsigned char *m_data;
    int m_length;
    int m_offset = ReadReplyHeader;
    int m_read = 0;
    Header m_header;
    uint16_t m_count = 0;
    bool m_valid = false;
    bool m_overrun = false;
};

// A write reply: its first 10 bytes. False when fewer arrived.
bool decodeWriteReply(const unsigned char *data, int length, Header &reply);

// ---- simulator side: requests -------------------------------------------------

// Reads the symbol indices of a read request. False for a short datagram; when
// the stated count runs past the datagram, only the indices present are given and
// `overrun` is set.
bool decodeReadRequest(const unsigned char *data, int length, Header &header, QVector<uint16_t> &indices,
                       bool &overrun);

struct WriteRequestValue
{
    uint16_t symbolIndex = 0;
    uint16_t length = 0;
    uint8_t pad = 0;
    const unsigned char *bytes = nullptr;
};

// Reads the values of one write datagram, bounded as the reply decoders.
bool decodeWriteRequest(const unsigned char *data, int length, Header &header, QVector<WriteRequestValue> &values,
                        bool &overrun);

// ---- simulator side: replies --------------------------------------------------

QByteArray encodeHelloReply(uint32_t id, uint8_t a, uint8_t b, uint8_t c);

// Builds one symbol-list reply datagram.
class SymbolListReplyBuilder
{
public:
    SymbolListReplyBuilder(uint32_t id, uint8_t connection, uint16_t total, uint8_t status = 0);
    // Whether an entry with this name and extra length still fits in `limit` bytes.
    bool fits(int nameLength, int extraLength, int limit = MaxDatagram) const;
    void add(uint16_t symbolIndex, uint8_t typeCode, const QByteArray &latin1Name, int extraLength);
    int count() const { return m_count; }
    int lastEntryOffset() const { return m_lastEntry; }
    QByteArray finish();

private:
    QByteArray m_bytes;
    int m_count = 0;
    int m_lastEntry = -1;
};

enum class PadPolicy { Even, None, One };

// Builds one read-reply datagram.
class ReadReplyBuilder
{
public:
    ReadReplyBuilder(uint32_t id, uint8_t connection, PadPolicy pad = PadPolicy::Even);
    int padFor(int offsetAfterValue) const;
    bool fits(int valueLength, int limit = MaxDatagram) const;
    void add(uint16_t symbolIndex, const QByteArray &value);
    int count() const { return m_count; }
    int lastValueOffset() const { return m_lastValue; }
    QByteArray finish(uint8_t flag, uint16_t end, uint8_t status = 0);

private:
    QByteArray m_bytes;
    PadPolicy m_pad;
    int m_count = 0;
    int m_lastValue = -1;
};

// A reply without values (an error status): 12 bytes, c = 0.
QByteArray encodeReadStatusReply(uint32_t id, uint8_t connection, uint8_t status, uint16_t end);
QByteArray encodeWriteReply(uint32_t id, uint8_t connection, uint8_t status, uint16_t index);

} // namespace Kv
