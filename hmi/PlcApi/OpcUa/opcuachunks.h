#pragma once

#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// Framing of the UA TCP transport and secure conversation (security policy None):
// chunk headers, splitting of a message into chunks and gathering of the chunks of a
// response. Pure functions over byte buffers.
namespace OpcUa {

constexpr int kChunkHeaderSize = 8;
constexpr int kSequenceHeaderSize = 8;

struct ChunkHeader
{
    QByteArray messageType; // "HEL", "ACK", "ERR", "OPN", "MSG", "CLO"
    char chunkType = 'F'; // 'F' final, 'C' intermediate, 'A' abort
    quint32 size = 0; // including the header
};

// Reads the 8-byte header; false when the type is unknown or the size is below 8.
bool parseChunkHeader(const char *data, ChunkHeader *header);

// The security header of OPN chunks: channel id and the asymmetric header of policy None.
QByteArray asymmetricSecurityHeader(quint32 channelId);
// The security header of MSG and CLO chunks: channel id and token id.
QByteArray symmetricSecurityHeader(quint32 channelId, quint32 tokenId);

struct ChunkLimits
{
    quint32 maxChunkSize = 8192; // the peer's receive buffer
    quint32 maxMessageSize = 0; // body bytes, 0 = no limit
    quint32 maxChunkCount = 0; // 0 = no limit
};

// Splits a message body into chunks of at most maxChunkSize bytes: 'C' chunks and a
// final 'F', each with the security header, the next sequence number and the request
// id. On success *sequenceNumber is advanced by the number of chunks. A body over the
// limits gives BadRequestTooLarge and leaves *sequenceNumber and *chunks unchanged.
[[nodiscard]] StatusCode buildChunks(const char *messageType, const QByteArray &securityHeader, quint32 *sequenceNumber,
                                     quint32 requestId, const QByteArray &body, const ChunkLimits &limits,
                                     QList<QByteArray> *chunks);

// Gathers the chunks of secure-channel messages (OPN, MSG, CLO) until their final chunk.
class ChunkAssembler
{
public:
    enum class Result { Incomplete, Complete, Aborted, Error };

    struct Outcome
    {
        Result result = Result::Incomplete;
        QByteArray messageType;
        quint32 channelId = 0;
        quint32 tokenId = 0;
        quint32 requestId = 0;
        QByteArray body; // Complete: the whole message body
        StatusCode status = Status::Good; // Aborted: the abort's status; Error: why
        QByteArray reason; // Aborted: the abort's reason
    };

    explicit ChunkAssembler(quint32 maxMessageSize = 0, quint32 maxChunkCount = 0)
        : m_maxMessageSize(maxMessageSize)
        , m_maxChunkCount(maxChunkCount)
    { }

    // One whole chunk, header included. The bodies of all unfinished messages
    // together stay within maxMessageSize: a chunk beyond it is an error.
    Outcome add(const QByteArray &chunk);
    void clear()
    {
        m_partial.clear();
        m_held = 0;
    }
    // Body bytes held for unfinished messages.
    quint64 heldBytes() const { return m_held; }

private:
    struct Partial
    {
        QByteArray body;
        quint32 chunks = 0;
    };
    quint32 m_maxMessageSize;
    quint32 m_maxChunkCount;
    void drop(quint32 requestId);

    QHash<quint32, Partial> m_partial;
    quint64 m_held = 0;
};

} // namespace OpcUa
