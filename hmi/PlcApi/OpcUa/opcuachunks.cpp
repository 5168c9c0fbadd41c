/*
 * Cuts message bodies into chunks and joins them again, working on byte buffers alone. buildChunks
 * writes chunk header, security header, sequence number, request id and a piece of the body;
 * ChunkAssembler::add reads the same layout back and gathers the pieces per request id until the
 * final chunk. m_held must equal the body bytes stored in m_partial, which is why single entries
 * are removed through drop().
 */
#include "hmi/PlcApi/OpcUa/opcuachunks.h"

#include "hmi/PlcApi/OpcUa/opcuabinary.h"

#include <cstring>

namespace OpcUa {

// The caller must supply at least 8 readable bytes. *header is filled even when the result is
// false.
bool parseChunkHeader(const char *data, ChunkHeader *header)
{
    header->messageType = QByteArray(data, 3);
    header->chunkType = data[3];
    Decoder d(data + 4, 4);
    header->size = d.uint32();
    static const char *const types[] = {"HEL", "ACK", "ERR", "OPN", "MSG", "CLO", "RHE"};
    bool known = false;
    for (const char *t : types)
        known = known || header->messageType == t;
    const char c = header->chunkType;
    // The lower bound on the size lets callers subtract the header length without going below
    // zero.
    return known && (c == 'F' || c == 'C' || c == 'A') && header->size >= kChunkHeaderSize;
}

QByteArray asymmetricSecurityHeader(quint32 channelId)
{
    QByteArray b;
    Encoder e(&b);
    e.uint32(channelId);
    e.string(QByteArray(kSecurityPolicyNone));
    e.nullString(); // sender certificate
    e.nullString(); // receiver certificate thumbprint
    return b;
}

QByteArray symmetricSecurityHeader(quint32 channelId, quint32 tokenId)
{
    QByteArray b;
    Encoder e(&b);
    e.uint32(channelId);
    e.uint32(tokenId);
    return b;
}

// With a chunk size of 8192 and the 8-byte symmetric header, the overhead is 24 and the room 8168.
// A body of 20000 bytes then gives three chunks with 8168, 8168 and 3664 body bytes.
StatusCode buildChunks(const char *messageType, const QByteArray &securityHeader, quint32 *sequenceNumber,
                       quint32 requestId, const QByteArray &body, const ChunkLimits &limits, QList<QByteArray> *chunks)
{
    const qint64 overhead = kChunkHeaderSize + securityHeader.size() + kSequenceHeaderSize;
    const qint64 room = qint64(limits.maxChunkSize) - overhead;
    if (room <= 0)
        return Status::BadInternalError;
    if (limits.maxMessageSize != 0 && quint64(body.size()) > limits.maxMessageSize)
        return Status::BadRequestTooLarge;
    // Rounds up. An empty body still needs one chunk, or the message would not be sent at all.
    const qint64 count = body.isEmpty() ? 1 : (body.size() + room - 1) / room;
    if (limits.maxChunkCount != 0 && quint64(count) > limits.maxChunkCount)
        return Status::BadRequestTooLarge;

    QList<QByteArray> out;
    quint32 seq = *sequenceNumber;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 offset = i * room;
        const qint64 part = qMin<qint64>(room, body.size() - offset);
        QByteArray chunk;
        chunk.reserve(int(overhead + part));
        // The encoder appends to the same buffer, so its writes and the direct appends must stay
        // in wire order.
        Encoder e(&chunk);
        chunk.append(messageType, 3);
        chunk.append(i + 1 == count ? 'F' : 'C');
        e.uint32(quint32(overhead + part));
        chunk.append(securityHeader);
        e.uint32(seq++);
        e.uint32(requestId);
        chunk.append(body.constData() + offset, int(part));
        out.append(chunk);
    }
    *sequenceNumber = seq;
    chunks->append(out);
    return Status::Good;
}

// An error or an abort also discards what was gathered for the request id, except when the chunk
// fails before its payload is reached.
ChunkAssembler::Outcome ChunkAssembler::add(const QByteArray &chunk)
{
    Outcome o;
    auto error = [&o](StatusCode s) {
        o.result = Result::Error;
        o.status = s;
        return o;
    };
    if (chunk.size() < kChunkHeaderSize)
        return error(Status::BadDecodingError);
    ChunkHeader h;
    if (!parseChunkHeader(chunk.constData(), &h) || h.size != quint32(chunk.size()))
        return error(Status::BadTcpMessageTypeInvalid);
    if (h.messageType != "OPN" && h.messageType != "MSG" && h.messageType != "CLO")
        return error(Status::BadTcpMessageTypeInvalid);
    o.messageType = h.messageType;

    Decoder d(chunk.constData() + kChunkHeaderSize, chunk.size() - kChunkHeaderSize);
    o.channelId = d.uint32();
    if (h.messageType == "OPN") {
        d.string(); // security policy uri
        d.byteString(); // sender certificate
        d.byteString(); // receiver thumbprint
    } else {
        o.tokenId = d.uint32();
    }
    d.uint32(); // sequence number
    o.requestId = d.uint32();
    if (!d.ok())
        return error(Status::BadDecodingError);
    // The decoder began after the chunk header, so its position is offset by that length.
    const QByteArray payload = chunk.mid(kChunkHeaderSize + d.position());

    // An abort's payload is a status and a reason, not more body, so the pieces gathered so far
    // are dropped.
    if (h.chunkType == 'A') {
        drop(o.requestId);
        Decoder a(payload);
        o.status = a.statusCode();
        o.reason = a.string();
        if (!a.ok())
            return error(Status::BadDecodingError);
        o.result = Result::Aborted;
        return o;
    }

    // Creates the entry for a message's first chunk. The reference is invalid once drop() has
    // erased the entry.
    Partial &p = m_partial[o.requestId];
    ++p.chunks;
    if (m_maxChunkCount != 0 && p.chunks > m_maxChunkCount) {
        drop(o.requestId);
        return error(Status::BadResponseTooLarge);
    }
    // One message within the limit, and all unfinished ones together as well: many
    // request ids must not each hold a message's worth.
    if (m_maxMessageSize != 0
        && (quint64(p.body.size()) + quint64(payload.size()) > m_maxMessageSize
            || m_held + quint64(payload.size()) > m_maxMessageSize)) {
        drop(o.requestId);
        return error(Status::BadResponseTooLarge);
    }
    p.body.append(payload);
    m_held += quint64(payload.size());
    if (h.chunkType == 'C')
        return o; // Incomplete
    // The body must be taken before drop() erases the entry that p refers to.
    o.body = p.body;
    drop(o.requestId);
    o.result = Result::Complete;
    return o;
}

// An unknown id is ignored, since an abort may come for a message with no earlier chunk.
void ChunkAssembler::drop(quint32 requestId)
{
    const auto it = m_partial.find(requestId);
    if (it == m_partial.end())
        return;
    m_held -= quint64(it->body.size());
    m_partial.erase(it);
}

} // namespace OpcUa
