/*
 * Tests how a message body is cut into MSG chunks and how received chunks are put together again.
 * buildChunks makes the chunks for both directions; parseMsg reads them back without the
 * assembler, while ChunkAssembler gets them one at a time through add. The sequence number passed
 * by pointer runs on across buildChunks calls, and the request id tells the assembler which
 * message a chunk belongs to. Limits are tried on both sides, along with the state that has to
 * survive a refusal.
 */
#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuachunks.h"

#include "testing/support/testsupport.h"

using namespace OpcUa;

namespace {

struct ParsedChunk
{
    char chunkType;
    quint32 size;
    quint32 sequenceNumber;
    quint32 requestId;
    QByteArray payload;
};

// The body starts after 24 bytes: 3 of message type, 1 of chunk type, then size, channel, token,
// sequence number and request id with 4 each. This fits only the symmetric security header.
// Decoder errors are not looked at, so the chunk has to be complete.
ParsedChunk parseMsg(const QByteArray &chunk)
{
    Decoder d(chunk);
    ParsedChunk p {};
    d.skip(3);
    p.chunkType = char(d.byte());
    p.size = d.uint32();
    d.uint32(); // channel
    d.uint32(); // token
    p.sequenceNumber = d.uint32();
    p.requestId = d.uint32();
    p.payload = chunk.mid(d.position());
    return p;
}

// Bytes that depend on their position. i * 7 alone would repeat every 256 bytes; i / 251 shifts
// the later stretches, so index 0 gives 0 but index 256 gives 1793, which is 1 as a byte. A
// swapped or doubled chunk thus changes the joined body.
QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

} // namespace

class TestOpcUaChunks : public QObject
{
    Q_OBJECT

private slots:
    void largeRequestGoesOutInChunks()
    {
        const QByteArray body = pattern(50000);
        ChunkLimits limits;
        limits.maxChunkSize = 8192;
        quint32 seq = 41;
        QList<QByteArray> chunks;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(5, 9), &seq, 77, body, limits, &chunks), Status::Good);
        QCOMPARE(chunks.size(), 7); // 8192 - 24 = 8168 body bytes per chunk
        QByteArray joined;
        // Six chunks carry 8168 bytes each, 49008 together, and the last one the remaining 992.
        // Only the last is marked F (final), the others C (intermediate).
        for (int i = 0; i < chunks.size(); ++i) {
            const ParsedChunk p = parseMsg(chunks.at(i));
            QVERIFY(chunks.at(i).size() <= 8192);
            QCOMPARE(p.size, quint32(chunks.at(i).size()));
            QCOMPARE(p.chunkType, i + 1 == chunks.size() ? 'F' : 'C');
            QCOMPARE(p.sequenceNumber, quint32(41 + i));
            QCOMPARE(p.requestId, quint32(77));
            joined.append(p.payload);
        }
        QCOMPARE(joined, body);
        QCOMPARE(seq, quint32(48));
    }

    // Each row trips one limit: 50000 bytes are more than 40000, and at 8168 body bytes per chunk
    // they need seven chunks where three are allowed.
    void limitsRefuseAndLeaveStateUnchanged_data()
    {
        QTest::addColumn<quint32>("maxMessage");
        QTest::addColumn<quint32>("maxChunks");
        QTest::newRow("message size") << quint32(40000) << quint32(0);
        QTest::newRow("chunk count") << quint32(0) << quint32(3);
    }
    void limitsRefuseAndLeaveStateUnchanged()
    {
        QFETCH(quint32, maxMessage);
        QFETCH(quint32, maxChunks);
        ChunkLimits limits;
        limits.maxChunkSize = 8192;
        limits.maxMessageSize = maxMessage;
        limits.maxChunkCount = maxChunks;
        quint32 seq = 3;
        QList<QByteArray> chunks;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(1, 1), &seq, 1, pattern(50000), limits, &chunks),
                 Status::BadRequestTooLarge);
        // A refused request must not use up sequence numbers, or the next request would leave a
        // gap on the channel.
        QCOMPARE(seq, quint32(3));
        QVERIFY(chunks.isEmpty());
    }

    void responseOfThirteenChunksIsReassembled()
    {
        const QByteArray body = pattern(13 * 8000 - 100);
        ChunkLimits limits;
        limits.maxChunkSize = 8024;
        quint32 seq = 1;
        QList<QByteArray> chunks;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(5, 9), &seq, 12, body, limits, &chunks), Status::Good);
        QCOMPARE(chunks.size(), 13);

        // A late response to another request is interleaved and completes on its own.
        QList<QByteArray> other;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(5, 9), &seq, 11, pattern(10), limits, &other),
                 Status::Good);

        ChunkAssembler assembler(16 * 1024 * 1024, 0);
        for (int i = 0; i < chunks.size(); ++i) {
            // The late response was built last and has sequence number 14, yet it arrives between
            // numbers 5 and 6. It has to complete without disturbing the five chunks held for
            // request 12.
            if (i == 5) {
                const auto late = assembler.add(other.first());
                QCOMPARE(late.result, ChunkAssembler::Result::Complete);
                QCOMPARE(late.requestId, quint32(11));
            }
            const auto o = assembler.add(chunks.at(i));
            if (i + 1 < chunks.size()) {
                QCOMPARE(o.result, ChunkAssembler::Result::Incomplete);
            } else {
                QCOMPARE(o.result, ChunkAssembler::Result::Complete);
                QCOMPARE(o.requestId, quint32(12));
                QCOMPARE(o.channelId, quint32(5));
                QCOMPARE(o.body, body);
            }
        }
    }

    void abortChunkFailsWithStatusAndReason()
    {
        QByteArray payload;
        Encoder e(&payload);
        e.statusCode(Status::BadResponseTooLarge);
        e.string("too big");
        ChunkLimits limits;
        quint32 seq = 1;
        QList<QByteArray> chunks;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(1, 1), &seq, 4, pattern(100), limits, &chunks),
                 Status::Good);
        // Reuses a real header, so channel, token and request id fit. The size in bytes 4 to 7 can
        // only be set once the payload is attached: 24 + 4 + 4 + 7 = 39.
        QByteArray abort = chunks.first().left(24) + payload;
        abort[3] = 'A';
        QByteArray size;
        Encoder(&size).uint32(quint32(abort.size()));
        abort.replace(4, 4, size);

        ChunkAssembler assembler;
        QCOMPARE(assembler.add(chunks.first()).result, ChunkAssembler::Result::Complete);
        const auto o = assembler.add(abort);
        QCOMPARE(o.result, ChunkAssembler::Result::Aborted);
        QCOMPARE(o.status, Status::BadResponseTooLarge);
        QCOMPARE(o.reason, QByteArray("too big"));
    }

    void responseOverTheLimitsIsRefused()
    {
        ChunkLimits limits;
        limits.maxChunkSize = 8192;
        quint32 seq = 1;
        QList<QByteArray> chunks;
        QCOMPARE(buildChunks("MSG", symmetricSecurityHeader(1, 1), &seq, 2, pattern(30000), limits, &chunks),
                 Status::Good);

        // The chunks carry 8168, 8168, 8168 and 5496 body bytes. The third brings the sum to
        // 24504, past the limit of bySize, and is also one more than byCount admits.
        ChunkAssembler bySize(20000, 0);
        ChunkAssembler byCount(0, 2);
        ChunkAssembler::Result sizeResult = ChunkAssembler::Result::Incomplete;
        ChunkAssembler::Result countResult = ChunkAssembler::Result::Incomplete;
        for (const QByteArray &c : chunks) {
            if (sizeResult == ChunkAssembler::Result::Incomplete)
                sizeResult = bySize.add(c).result;
            if (countResult == ChunkAssembler::Result::Incomplete)
                countResult = byCount.add(c).result;
        }
        QCOMPARE(sizeResult, ChunkAssembler::Result::Error);
        QCOMPARE(countResult, ChunkAssembler::Result::Error);
    }

    void unfinishedMessagesShareTheLimit()
    {
        // Intermediate chunks of many requests: each message stays within the
        // limit, all of them together may not.
        ChunkLimits limits;
        limits.maxChunkSize = 8192;
        ChunkAssembler assembler(20000, 0);
        // A 9000-byte body needs two chunks (8168 + 832); handing over only the first keeps the
        // message open. An empty array means that building failed or that a single, final chunk
        // was enough.
        auto firstChunk = [&](quint32 requestId, int size) {
            quint32 seq = 1;
            QList<QByteArray> chunks;
            const StatusCode s =
                buildChunks("MSG", symmetricSecurityHeader(1, 1), &seq, requestId, pattern(size), limits, &chunks);
            return s == Status::Good && chunks.size() > 1 ? chunks.first() : QByteArray();
        };
        const QByteArray a = firstChunk(1, 9000), b = firstChunk(2, 9000), c = firstChunk(3, 9000);
        QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty());
        // heldBytes counts body bytes without headers. Two parts make 16336; the third would make
        // 24504 and is refused without being counted.
        const quint64 part = quint64(a.size() - 24);
        QCOMPARE(assembler.add(a).result, ChunkAssembler::Result::Incomplete);
        QCOMPARE(assembler.add(b).result, ChunkAssembler::Result::Incomplete);
        QCOMPARE(assembler.heldBytes(), 2 * part);
        const auto over = assembler.add(c);
        QCOMPARE(over.result, ChunkAssembler::Result::Error);
        QCOMPARE(over.status, Status::BadResponseTooLarge);
        QCOMPARE(assembler.heldBytes(), 2 * part);

        // A finished or aborted message gives its bytes back.
        QByteArray abort = a.left(24);
        QByteArray reason;
        Encoder r(&reason);
        r.statusCode(Status::BadResponseTooLarge);
        r.string("cancelled");
        abort.append(reason);
        abort[3] = 'A';
        QByteArray size;
        Encoder(&size).uint32(quint32(abort.size()));
        abort.replace(4, 4, size);
        QCOMPARE(assembler.add(abort).result, ChunkAssembler::Result::Aborted);
        QCOMPARE(assembler.heldBytes(), part);
        QCOMPARE(assembler.add(c).result, ChunkAssembler::Result::Incomplete);
        QCOMPARE(assembler.heldBytes(), 2 * part);
        assembler.clear();
        QCOMPARE(assembler.heldBytes(), quint64(0));
    }

    // The unknown type row declares its true 16 bytes, so its size is not what gets it refused.
    // The last two rows are 12 bytes long: one declares 20, the other declares 12 but ends after
    // the channel id.
    void malformedChunksAreErrors_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::newRow("short") << QByteArray("MSGF");
        QTest::newRow("unknown type") << QByteArray::fromHex("58595a46100000000000000000000000");
        QTest::newRow("size mismatch") << QByteArray::fromHex("4d5347461400000001000000");
        QTest::newRow("no sequence header") << QByteArray::fromHex("4d5347460c00000001000000");
    }
    void malformedChunksAreErrors()
    {
        QFETCH(QByteArray, chunk);
        ChunkAssembler assembler;
        QCOMPARE(assembler.add(chunk).result, ChunkAssembler::Result::Error);
    }
};

PANEL_TEST_MAIN(TestOpcUaChunks)
#include "tst_opcua_chunks.moc"
