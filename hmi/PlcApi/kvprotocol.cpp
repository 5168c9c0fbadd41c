/*
 * Turns requests, values and replies into the byte layout of the UDP variable protocol and back,
 * working on memory only. Requests live in one heap block, a small struct followed by the
 * datagram, which is changed in place when it is sent again or gets a new id. The readers keep a
 * pointer into the datagram plus an offset that moves forward entry by entry, so the caller's
 * buffer must outlive them and whatever they return. The builders work the other way: entries are
 * appended first, and the count in the head is filled in by finish(), so finish() comes last.
 */
#include "hmi/PlcApi/kvprotocol.h"

#include <cstddef>
#include <cstring>

// Indexed directly by the type code, so the position of each entry matters. Entry 39 also serves
// the codes outside the table, which typeIndexForCode moves there.
const int KvPlcSymbolTypeConversion[40] = {
    0,  25, 3,  6,  9,  24, 1,  4,  7,  20, // 0..9
    2,  5,  8,  21, 10, 11, 13, 23, 12, 15, // 10..19
    17, 16, 26, 18, 26, 26, 26, 26, 26, 26, // 20..29
    26, 26, 26, 26, 26, 26, 26, 22, 26, 26, // 30..39
};

namespace Kv {

// On false the header is left as the caller had it.
bool readHeader(const unsigned char *data, int length, Header &h)
{
    if (!data || length < HeaderSize)
        return false;
    h.id = get32(data);
    h.type = data[4];
    h.flag = data[5];
    h.index = get16(data + 6);
    h.status = data[8];
    h.connection = data[9];
    return true;
}

// Fills bytes 0 to 9 only; counts from byte 10 on are written separately by the callers. The
// buffer must hold at least 10 bytes.
void writeHeader(unsigned char *data, const Header &h)
{
    put32(data, h.id);
    data[4] = h.type;
    data[5] = h.flag;
    put16(data + 6, h.index);
    data[8] = h.status;
    data[9] = h.connection;
}

// Codes on either side of the table end at entry 39: -1 and 200 both give 26.
int typeIndexForCode(int code)
{
    if (code < 0)
        code = 39;
    if (code > 39)
        code = 39;
    return KvPlcSymbolTypeConversion[code];
}

// The struct and the datagram share one block, because bytes() takes the address right behind the
// struct. A 10-byte datagram thus needs 8 + 10 = 18 bytes. The caller owns the result and must
// give it to releaseRequest.
KvPlcRequest *allocateRequest(int datagramLength)
{
    if (datagramLength < 0)
        datagramLength = 0;
    // The trailing parentheses zero the block, so header fields and indices that are not set later
    // go out as 0.
    auto *block = new unsigned char[sizeof(KvPlcRequest) + std::size_t(datagramLength)]();
    auto *request = reinterpret_cast<KvPlcRequest *>(block);
    request->length = datagramLength;
    request->itemCount = 0;
    return request;
}

// The block was allocated as an unsigned char array and has to be deleted as one, not through the
// struct type. Null is allowed.
void releaseRequest(KvPlcRequest *request)
{
    delete[] reinterpret_cast<unsigned char *>(request);
}

// Id and connection keep the header's default of 0; incrementId can raise the id afterwards.
static KvPlcRequest *createPlainRequest(uint8_t type)
{
    KvPlcRequest *r = allocateRequest(HeaderSize);
    Header h;
    h.type = type;
    h.flag = 1;
    writeHeader(r->bytes(), h);
    return r;
}

KvPlcRequest *createHelloRequest()
{
    return createPlainRequest(KV_MESSAGE_HELLO);
}
KvPlcRequest *createSymbolListRequest()
{
    return createPlainRequest(KV_MESSAGE_SYMBOL_LIST);
}

// For 1300 indices and a counter of 7 this gives requests of 634, 634 and 32 symbols with ids 7, 8
// and 9, and leaves the counter at 10. The caller owns the requests.
QVector<KvPlcRequest *> createReadRequests(const uint16_t *indices, int count, uint32_t &counter, uint8_t connection)
{
    QVector<KvPlcRequest *> requests;
    for (int start = 0; start < count; start += MaxReadIndices) {
        const int k = qMin(MaxReadIndices, count - start);
        KvPlcRequest *r = allocateRequest(ReadRequestHeader + 2 * k);
        r->itemCount = k;
        Header h;
        h.id = counter++;
        h.type = KV_MESSAGE_READ;
        h.flag = 1;
        h.connection = connection;
        unsigned char *d = r->bytes();
        writeHeader(d, h);
        put16(d + 10, uint16_t(k));
        for (int i = 0; i < k; ++i)
            put16(d + ReadRequestHeader + 2 * std::ptrdiff_t(i), indices[start + i]);
        requests.append(r);
    }
    return requests;
}

// Only bytes 5 to 7 change. The id, the count and the full index list stay, so the position counts
// from the start of the same request.
void setResend(KvPlcRequest *request, uint16_t from)
{
    request->bytes()[5] = 0;
    put16(request->bytes() + 6, from);
}

void clearResend(KvPlcRequest *request)
{
    request->bytes()[5] = 1;
    put16(request->bytes() + 6, 0);
}

// The id is unsigned and wraps from its highest value to 0.
void incrementId(KvPlcRequest *request)
{
    put32(request->bytes(), get32(request->bytes()) + 1);
}

// Fills one buffer of maximum size and copies out the used part whenever the next value no longer
// fits. An empty value list still gives one datagram, the bare 12-byte head with flag 1 and index
// 0.
QVector<WriteDatagram> packWrite(uint32_t id, uint8_t connection, const QVector<WriteValue> &values)
{
    QVector<WriteDatagram> out;
    QByteArray current(MaxDatagram, '\0');
    int offset = WriteDatagramHeader;
    int inDatagram = 0;
    bool continuation = false;

    // Closes the current datagram and resets the shared state for the next. The buffer is zeroed
    // again because pad bytes are skipped, not written, and would otherwise carry old data.
    auto finishDatagram = [&](bool lastOne) {
        auto *d = reinterpret_cast<unsigned char *>(current.data());
        Header h;
        h.id = id;
        h.type = KV_MESSAGE_WRITE;
        h.flag = lastOne ? 1 : 0;
        h.index = lastOne ? uint16_t(values.size()) : 0;
        h.connection = connection;
        writeHeader(d, h);
        put16(d + 10, uint16_t(inDatagram));
        WriteDatagram dg;
        dg.bytes = current.left(offset);
        dg.valueCount = inDatagram;
        out.append(dg);
        current.fill('\0');
        offset = WriteDatagramHeader;
        inDatagram = 0;
    };

    for (const WriteValue &v : values) {
        const int entry = ValueEntryHeader + v.length;
        const bool firstOfContinuation = continuation && inDatagram == 0;
        // The pad byte belongs to the value before the gap. From offset 12, a value of 2 bytes
        // ends at 12 + 5 + 2 = 19 and gets one pad byte, so the next starts at 20. As first value
        // of a continuation it gets none, and the next one starts at 19.
        int pad = firstOfContinuation ? 0 : ((offset + entry) % 2);
        // The limit is even, so a pad byte alone never pushes a value over it: an odd end is at
        // most 1279.
        if (offset + entry + pad > MaxDatagram) {
            // An empty datagram has the most room there is, 1280 - 12 - 5 = 1263 bytes, so
            // starting another would not help. The whole write is dropped, not just this value.
            if (inDatagram == 0)
                return {}; // a single value larger than a datagram
            finishDatagram(false);
            continuation = true;
            pad = 0;
            if (offset + entry > MaxDatagram)
                return {};
        }
        auto *d = reinterpret_cast<unsigned char *>(current.data()) + offset;
        put16(d, v.symbolIndex);
        put16(d + 2, v.length);
        d[4] = uint8_t(pad);
        // With a null pointer the stated length stays and the value goes out as zeros from the
        // cleared buffer.
        if (v.length && v.bytes)
            std::memcpy(d + ValueEntryHeader, v.bytes, v.length);
        offset += entry + pad;
        ++inDatagram;
    }
    finishDatagram(true);
    return out;
}

// The id is not compared here, and on false the version bytes are untouched.
bool decodeHelloReply(const unsigned char *data, int length, uint8_t version[3])
{
    if (!data || length != HelloReplySize || data[4] != ReplyHello)
        return false;
    version[0] = data[10];
    version[1] = data[11];
    version[2] = data[12];
    return true;
}

// A datagram that is too short leaves the reader invalid, and next() then returns false at once.
// The message type is not checked.
SymbolListReader::SymbolListReader(const unsigned char *data, int length)
    : m_data(data)
    , m_length(length)
{
    if (data && length >= SymbolListHeader && readHeader(data, length, m_header)) {
        m_total = get16(data + 10);
        m_count = get16(data + 12);
        m_valid = true;
    }
}

bool SymbolListReader::next(SymbolEntry &e)
{
    if (!m_valid || m_overrun || m_read >= m_count)
        return false;
    // The fixed 7 bytes must be present before the two lengths inside them can be read; the second
    // check then covers name and extra bytes. After an overrun the reader stays stopped.
    if (m_offset + SymbolEntryHeader > m_length) {
        m_overrun = true;
        return false;
    }
    const unsigned char *p = m_data + m_offset;
    const int n = get16(p + 4);
    const int m = p[6];
    if (m_offset + SymbolEntryHeader + n + m > m_length) {
        m_overrun = true;
        return false;
    }
    e.symbolIndex = get16(p);
    e.typeCode = p[3];
    e.nameLength = uint16_t(n);
    e.extraLength = uint8_t(m);
    e.name = p + SymbolEntryHeader;
    // The extra bytes are stepped over together with the name: at offset 14, a name of 4 and 2
    // extra bytes lead to 14 + 7 + 6 = 27.
    m_offset += SymbolEntryHeader + n + m;
    ++m_read;
    return true;
}

ReadReplyReader::ReadReplyReader(const unsigned char *data, int length, int requestItems)
    : m_data(data)
    , m_length(length)
{
    if (!data || length < ReadReplyHeader || !readHeader(data, length, m_header))
        return;
    m_count = get16(data + 10);
    // Guarantees that positions never go below 0; the next check keeps them below the item count
    // of the request.
    if (m_count > m_header.index)
        return; // c > e
    if (requestItems >= 0 && m_header.index > requestItems)
        return; // e beyond the request
    m_valid = true;
}

bool ReadReplyReader::next(ReadValue &v)
{
    if (!m_valid || m_overrun || m_read >= m_count)
        return false;
    if (m_offset + ValueEntryHeader > m_length) {
        m_overrun = true;
        return false;
    }
    const unsigned char *p = m_data + m_offset;
    const int len = get16(p + 2);
    const int pad = p[4];
    if (m_offset + ValueEntryHeader + len + pad > m_length) {
        m_overrun = true;
        return false;
    }
    // The index field holds the position after the datagram's last value. With index 10 and count
    // 4 the values get positions 6, 7, 8 and 9.
    v.position = int(m_header.index) - int(m_count) + m_read;
    v.symbolIndex = get16(p);
    v.length = uint16_t(len);
    v.pad = uint8_t(pad);
    v.bytes = p + ValueEntryHeader;
    m_offset += ValueEntryHeader + len + pad;
    ++m_read;
    return true;
}

bool decodeWriteReply(const unsigned char *data, int length, Header &reply)
{
    return readHeader(data, length, reply);
}

// A count of 5 in an 18-byte datagram gives (18 - 12) / 2 = 3 indices and sets the overrun, yet
// returns true, so the caller has to look at both. An odd last byte is ignored.
bool decodeReadRequest(const unsigned char *data, int length, Header &header, QVector<uint16_t> &indices, bool &overrun)
{
    indices.clear();
    overrun = false;
    if (!readHeader(data, length, header) || length < ReadRequestHeader)
        return false;
    const int k = get16(data + 10);
    const int present = (length - ReadRequestHeader) / 2;
    const int n = qMin(k, present);
    overrun = k > present;
    indices.reserve(n);
    for (int i = 0; i < n; ++i)
        indices.append(get16(data + ReadRequestHeader + 2 * std::ptrdiff_t(i)));
    return true;
}

// Also returns true after an overrun, with the values read up to there. Their bytes point into the
// datagram.
bool decodeWriteRequest(const unsigned char *data, int length, Header &header, QVector<WriteRequestValue> &values,
                        bool &overrun)
{
    values.clear();
    overrun = false;
    if (!readHeader(data, length, header) || length < WriteDatagramHeader)
        return false;
    const int count = get16(data + 10);
    int offset = WriteDatagramHeader;
    for (int i = 0; i < count; ++i) {
        if (offset + ValueEntryHeader > length) {
            overrun = true;
            break;
        }
        const unsigned char *p = data + offset;
        WriteRequestValue v;
        v.symbolIndex = get16(p);
        v.length = get16(p + 2);
        v.pad = p[4];
        if (offset + ValueEntryHeader + v.length + v.pad > length) {
            overrun = true;
            break;
        }
        v.bytes = p + ValueEntryHeader;
        values.append(v);
        offset += ValueEntryHeader + v.length + v.pad;
    }
    return true;
}

QByteArray encodeHelloReply(uint32_t id, uint8_t a, uint8_t b, uint8_t c)
{
    QByteArray out(HelloReplySize, '\0');
    auto *d = reinterpret_cast<unsigned char *>(out.data());
    Header h;
    h.id = id;
    h.type = ReplyHello;
    h.flag = 1;
    writeHeader(d, h);
    d[10] = a;
    d[11] = b;
    d[12] = c;
    return out;
}

SymbolListReplyBuilder::SymbolListReplyBuilder(uint32_t id, uint8_t connection, uint16_t total, uint8_t status)
{
    m_bytes = QByteArray(SymbolListHeader, '\0');
    auto *d = reinterpret_cast<unsigned char *>(m_bytes.data());
    Header h;
    h.id = id;
    h.type = ReplySymbolList;
    h.flag = 1;
    h.status = status;
    h.connection = connection;
    writeHeader(d, h);
    put16(d + 10, total);
}

bool SymbolListReplyBuilder::fits(int nameLength, int extraLength, int limit) const
{
    return m_bytes.size() + SymbolEntryHeader + nameLength + extraLength <= limit;
}

// Does not check the size, so ask fits() first. extraLength must be 0 to 255, as the entry has one
// byte for it.
void SymbolListReplyBuilder::add(uint16_t symbolIndex, uint8_t typeCode, const QByteArray &latin1Name, int extraLength)
{
    m_lastEntry = m_bytes.size();
    unsigned char e[SymbolEntryHeader];
    put16(e, symbolIndex);
    e[2] = 0;
    e[3] = typeCode;
    put16(e + 4, uint16_t(latin1Name.size()));
    e[6] = uint8_t(extraLength);
    m_bytes.append(reinterpret_cast<const char *>(e), SymbolEntryHeader);
    m_bytes.append(latin1Name);
    m_bytes.append(QByteArray(extraLength, '\x5A'));
    ++m_count;
}

QByteArray SymbolListReplyBuilder::finish()
{
    // The data pointer is fetched anew because appending may have moved the buffer.
    put16(reinterpret_cast<unsigned char *>(m_bytes.data()) + 12, uint16_t(m_count));
    return m_bytes;
}

ReadReplyBuilder::ReadReplyBuilder(uint32_t id, uint8_t connection, PadPolicy pad)
    : m_pad(pad)
{
    m_bytes = QByteArray(ReadReplyHeader, '\0');
    auto *d = reinterpret_cast<unsigned char *>(m_bytes.data());
    Header h;
    h.id = id;
    h.type = ReplyRead;
    h.connection = connection;
    writeHeader(d, h);
}

// Takes the offset behind the value, before padding. Under Even, 19 gives 1 and 20 gives 0, with
// no exception for the first value as in packWrite.
int ReadReplyBuilder::padFor(int offsetAfterValue) const
{
    switch (m_pad) {
    case PadPolicy::Even:
        return offsetAfterValue % 2;
    case PadPolicy::None:
        return 0;
    case PadPolicy::One:
        return 1;
    }
    return 0;
}

// A first value of 1263 bytes ends exactly at 1280 and fits under Even and None, but not under
// One.
bool ReadReplyBuilder::fits(int valueLength, int limit) const
{
    const int after = m_bytes.size() + ValueEntryHeader + valueLength;
    return after + padFor(after) <= limit;
}

void ReadReplyBuilder::add(uint16_t symbolIndex, const QByteArray &value)
{
    m_lastValue = m_bytes.size();
    const int after = m_bytes.size() + ValueEntryHeader + value.size();
    const int pad = padFor(after);
    unsigned char e[ValueEntryHeader];
    put16(e, symbolIndex);
    put16(e + 2, uint16_t(value.size()));
    e[4] = uint8_t(pad);
    m_bytes.append(reinterpret_cast<const char *>(e), ValueEntryHeader);
    m_bytes.append(value);
    m_bytes.append(QByteArray(pad, '\0'));
    ++m_count;
}

// `end` is the request position after the last value added, from which ReadReplyReader derives the
// positions; it must not be less than the number of values.
QByteArray ReadReplyBuilder::finish(uint8_t flag, uint16_t end, uint8_t status)
{
    auto *d = reinterpret_cast<unsigned char *>(m_bytes.data());
    d[5] = flag;
    put16(d + 6, end);
    d[8] = status;
    put16(d + 10, uint16_t(m_count));
    return m_bytes;
}

QByteArray encodeReadStatusReply(uint32_t id, uint8_t connection, uint8_t status, uint16_t end)
{
    ReadReplyBuilder b(id, connection);
    return b.finish(1, end, status);
}

QByteArray encodeWriteReply(uint32_t id, uint8_t connection, uint8_t status, uint16_t index)
{
    QByteArray out(HeaderSize, '\0');
    Header h;
    h.id = id;
    h.type = ReplyWrite;
    h.flag = 1;
    h.index = index;
    h.status = status;
    h.connection = connection;
    writeHeader(reinterpret_cast<unsigned char *>(out.data()), h);
    return out;
}

} // namespace Kv
