// The chunk framing of the secure channel: a byte stream from the server, cut at
// random into the pieces that recv() hands over, is split into chunks as the channel
// does (header, size within the receive buffer) and gathered per request. Two kinds
// of stream: the fuzzer's bytes as they come, and a message split by buildChunks,
// which must come back whole and unchanged.
#include "fuzz/fuzzsupport.h"
#include "hmi/PlcApi/OpcUa/opcuachunks.h"

using namespace OpcUa;

namespace {

constexpr quint32 kReceiveBuffer = 65536;

// Feeds the stream piece by piece; returns the bodies of the messages completed.
QList<QByteArray> reassemble(const QByteArray &stream, Fuzz::Input &cuts, ChunkAssembler &assembler,
                             quint32 maxMessageSize, bool *failed)
{
    QList<QByteArray> bodies;
    QByteArray rx;
    int at = 0;
    *failed = false;
    while (at < stream.size()) {
        const int piece = 1 + int(cuts.u16() % 9000);
        rx.append(stream.mid(at, piece));
        at += piece;
        while (rx.size() >= kChunkHeaderSize) {
            ChunkHeader h;
            if (!parseChunkHeader(rx.constData(), &h) || h.size > kReceiveBuffer) {
                *failed = true;
                return bodies;
            }
            if (quint32(rx.size()) < h.size)
                break;
            const QByteArray chunk = rx.left(int(h.size));
            rx.remove(0, int(h.size));
            const ChunkAssembler::Outcome o = assembler.add(chunk);
            if (o.result == ChunkAssembler::Result::Error) {
                *failed = true;
                return bodies;
            }
            if (o.result == ChunkAssembler::Result::Complete) {
                if (maxMessageSize != 0 && quint32(o.body.size()) > maxMessageSize)
                    Fuzz::fail("message over the size limit completed");
                bodies.append(o.body);
            }
        }
    }
    return bodies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const int mode = in.byte() & 1;
    const quint32 maxMessage = in.byte() % 4 == 0 ? 0 : 256u * (1 + in.byte());
    const quint32 maxChunks = in.byte() % 8;
    ChunkAssembler assembler(maxMessage, maxChunks);
    bool failed = false;

    if (mode == 0) {
        // Stream: a length-prefixed part of the input; cut points from the rest.
        const QByteArray stream = in.take(in.u16());
        reassemble(stream, in, assembler, maxMessage, &failed);
        return 0;
    }

    // A message of the client's own framing must survive any cutting.
    ChunkLimits limits;
    limits.maxChunkSize = 64 + 8u * in.byte();
    limits.maxMessageSize = maxMessage;
    limits.maxChunkCount = maxChunks;
    const quint32 requestId = 1 + in.byte();
    const QByteArray body = in.take(in.u16() % 20000);
    quint32 sequence = 1;
    QList<QByteArray> chunks;
    const char *type = (requestId & 1) ? "MSG" : "OPN";
    const QByteArray security = (requestId & 1) ? symmetricSecurityHeader(7, 3) : asymmetricSecurityHeader(7);
    if (buildChunks(type, security, &sequence, requestId, body, limits, &chunks) != Status::Good)
        return 0;
    QByteArray stream;
    for (const QByteArray &c : qAsConst(chunks)) {
        if (quint32(c.size()) > limits.maxChunkSize)
            Fuzz::fail("chunk over the peer's buffer");
        stream.append(c);
    }
    const QList<QByteArray> bodies = reassemble(stream, in, assembler, maxMessage, &failed);
    if (failed || bodies.size() != 1 || bodies.first() != body)
        Fuzz::fail("a split message did not come back whole");
    return 0;
}
