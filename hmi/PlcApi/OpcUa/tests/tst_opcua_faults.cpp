/*
 * Tests how the OPC UA client reacts to a misbehaving server. A small peer on a loopback socket
 * runs in its own thread, speaks just enough of the binary protocol to reach the wanted point, and
 * then delays, corrupts, aborts or drops its answer. The test thread drives a real client against
 * it and checks the returned status, the client state left behind and the time taken. Both sides
 * meet through the socket, apart from a few settings written before the client connects and
 * counters that are atomic or guarded by a mutex. Setup must therefore finish before connect, and
 * the peer must outlive the client's use of it.
 */
#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuachunks.h"
#include "hmi/PlcApi/OpcUa/uaclient.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace OpcUa;

namespace {

// A loopback peer that accepts one connection and answers by a fixed script.
class ScriptedPeer
{
public:
    // Session: a whole handshake, then Read answers chosen by the first node's name:
    // "slow" comes late, "abort" is an abort chunk, "err" an ERR message, "garbage" an
    // undecodable body, "wrongtype" a Write response, "fault" a ServiceFault, "close" closes the connection; any
    // other name is answered with its own name as a String value.
    enum Script { Silent, ErrAfterHello, AbortOpen, GarbageAfterHello, Session };

    // The listener is ready before the constructor returns, so a client may connect at once
    // without waiting for the thread. The connection then sits in the backlog until run() accepts
    // it.
    explicit ScriptedPeer(Script script)
        : m_script(script)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, so parallel test runs don't collide;
        // getsockname() below reads back the chosen one.
        addr.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(m_listener, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, because run() uses the listener and url() uses the port, both of which are
        // set above.
        m_thread = std::thread([this] { run(); });
    }

    // Stop, join, then close: the thread still uses both descriptors until it has ended, and
    // closing them earlier could let their numbers be reused under it.
    ~ScriptedPeer()
    {
        m_stop = true;
        m_thread.join();
        // Still -1 when no client ever connected, since run() then returns before accept().
        if (m_connection >= 0)
            ::close(m_connection);
        ::close(m_listener);
    }

    QString url() const { return QStringLiteral("opc.tcp://127.0.0.1:%1").arg(m_port); }

    // Call this and setTokenLifetime() before the client connects. The fields are plain variables
    // which the peer thread reads while it answers the handshake.
    void setSessionTimeout(double ms) { m_sessionTimeout = ms; }
    void setTokenLifetime(quint32 ms) { m_tokenLifetime = ms; }
    // Counts requests by the numeric id of their type, repeats included. HEL and CLO are handled
    // before the recording and never appear here.
    int requestsOf(quint32 typeId) const
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        return m_requests.count(typeId);
    }
    int renewals() const { return m_renewals; }
    int keepAliveReads() const { return m_keepAliveReads; }

private:
    // Waits in slices of 20 ms so that the destructor's stop flag is noticed soon. A hang-up also
    // counts as readable; the recv() that follows then reports the end.
    bool waitReadable(int fd)
    {
        while (!m_stop) {
            pollfd p {fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

    // Collects bytes until the size announced in the header is reached, as TCP may deliver a chunk
    // in pieces. An empty result means that the client closed, the receive failed or the peer is
    // being stopped; callers treat these alike and give up.
    QByteArray readChunk()
    {
        QByteArray data;
        while (waitReadable(m_connection)) {
            char buffer[4096];
            const ssize_t n = ::recv(m_connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                return QByteArray();
            data.append(buffer, int(n));
            if (data.size() >= 8) {
                // Bytes 4 to 7 hold the total size including the 8 header bytes, so it compares
                // directly with what has arrived. With 28 announced and 20 received, the loop
                // reads on.
                Decoder d(data.constData() + 4, 4);
                if (quint32(data.size()) >= d.uint32())
                    return data;
            }
        }
        return QByteArray();
    }

    // MSG_NOSIGNAL keeps a client that has already hung up from killing the test process with
    // SIGPIPE.
    void send(const QByteArray &b) { ::send(m_connection, b.constData(), size_t(b.size()), MSG_NOSIGNAL); }

    // Builds a message without security or sequence header, as HEL, ACK and ERR use. The first
    // four characters are the message type and the chunk kind, and the size counts the 8 header
    // bytes: a body of 20 bytes is announced as 28.
    static QByteArray frame(const char *typeAndChunk, const QByteArray &body)
    {
        QByteArray m(typeAndChunk, 4);
        Encoder(&m).uint32(quint32(8 + body.size()));
        return m + body;
    }

    // Thread body: serves one connection by the script, then idles until the destructor sets the
    // stop flag. Idling keeps the connection open, so what the client sees comes from the scripted
    // bytes and not from an early close.
    void run()
    {
        if (!waitReadable(m_listener))
            return;
        m_connection = ::accept(m_listener, nullptr, nullptr);
        // After a session ends, shutdown() lets the client see the end of the stream at once,
        // while the descriptor itself stays valid until the destructor closes it.
        if (m_script == Session) {
            serveSession();
            ::shutdown(m_connection, SHUT_RDWR);
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        // The connection is accepted but nothing is read or sent, so the client's connect can end
        // only by its own time-out.
        if (m_script == Silent) {
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        if (readChunk().isEmpty())
            return;
        QByteArray body;
        Encoder e(&body);
        if (m_script == ErrAfterHello) {
            e.statusCode(Status::BadTcpMessageTooLarge);
            e.string("scripted error");
            send(frame("ERRF", body));
        } else if (m_script == GarbageAfterHello) {
            // The header is well formed: size 0x10 is 16, the 8 header bytes plus the 8 of
            // "garbage!". Only the message type is wrong, which is what the test row expects to be
            // reported. The explicit length is needed because the literal contains zero bytes.
            send(QByteArray("XYZF\x10\x00\x00\x00garbage!", 16));
        } else {
            // An acknowledge body is five numbers: protocol version 0, then four limits, here all
            // 65535.
            for (int i = 0; i < 5; ++i)
                e.uint32(i == 0 ? 0 : 65535);
            send(frame("ACKF", body));
            const QByteArray open = readChunk();
            if (open.isEmpty())
                return;
            // The request is parsed only for its request id, which the abort chunk has to repeat
            // to refer to the pending open call.
            const ChunkAssembler::Outcome o = ChunkAssembler().add(open);
            QByteArray abort = asymmetricSecurityHeader(0);
            Encoder a(&abort);
            // Sequence number 1: this is the first chunk the peer sends on the channel. The
            // request id and then the error code and reason follow.
            a.uint32(1);
            a.uint32(o.requestId);
            a.statusCode(Status::BadEncodingLimitsExceeded);
            a.string("scripted abort");
            send(frame("OPNA", abort));
        }
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Writes the type id and the common header that start every service response. The handle must
    // be the one from the request. After the result come an empty diagnostics mask, a null string
    // table (-1) and no additional header; the service's own fields are appended by the caller.
    static void responseHeader(Encoder &e, quint32 typeId, quint32 handle, StatusCode result = Status::Good)
    {
        e.nodeId(NodeId::numericId(0, typeId));
        e.dateTime(dateTimeNow());
        e.uint32(handle);
        e.statusCode(result);
        e.byte(0);
        e.int32(-1);
        e.nullExtensionObject();
    }

    // Adds the sequence header and splits the body if needed. Passing m_sequence by pointer keeps
    // the numbers running on across messages. If the chunks can't be built nothing is sent, and
    // the client would see a time-out.
    void sendMessage(const char *type, const QByteArray &securityHeader, quint32 requestId, const QByteArray &body)
    {
        QList<QByteArray> chunks;
        ChunkLimits limits;
        limits.maxChunkSize = 65535;
        if (buildChunks(type, securityHeader, &m_sequence, requestId, body, limits, &chunks) == Status::Good) {
            for (const QByteArray &c : chunks)
                send(c);
        }
    }

    // Answers a Read; false when the connection is to end.
    bool answerRead(Decoder &d, quint32 requestId, quint32 handle)
    {
        // Maximum age and the timestamp choice come before the node list; both are read only to
        // move the decoder on.
        d.float64();
        d.int32();
        const int count = d.arrayCount(4);
        QList<NodeId> nodes;
        for (int i = 0; i < count && d.ok(); ++i) {
            // Each entry also has an attribute id, an index range and a data encoding, which must
            // be consumed to reach the next node id.
            nodes << d.nodeId();
            d.uint32();
            d.string();
            d.qualifiedName();
        }
        const QByteArray first = nodes.isEmpty() ? QByteArray() : nodes.first().bytes;
        // The housekeeping test never reads this node itself, so the Reads counted there are the
        // client's own keep-alives.
        if (nodes.size() == 1 && nodes.first() == NodeId::numericId(0, 2258))
            ++m_keepAliveReads;
        QByteArray body;
        Encoder e(&body);
        const QByteArray channel = symmetricSecurityHeader(7, m_tokenId);
        // Only delays: control then falls through to the ordinary answer below. The thread serves
        // one request at a time, so a request sent meanwhile waits in the socket and is answered
        // second.
        if (first == "slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_lateByMs));
        } else if (first == "abort") {
            e.statusCode(Status::BadResponseTooLarge);
            e.string("scripted abort");
            QByteArray chunk("MSGA");
            // The abort chunk is put together by hand: 8 header bytes, the channel header, 8 bytes
            // for sequence number and request id, then the error. It takes its number from
            // m_sequence like any other chunk.
            Encoder(&chunk).uint32(quint32(8 + channel.size() + 8 + body.size()));
            chunk.append(channel);
            Encoder(&chunk).uint32(m_sequence++);
            Encoder(&chunk).uint32(requestId);
            send(chunk + body);
            return true;
        } else if (first == "err") {
            e.statusCode(Status::BadTcpMessageTooLarge);
            e.string("scripted error");
            // ERR belongs to the connection and not to a request, so it carries neither channel
            // header nor request id.
            send(frame("ERRF", body));
            return true;
        } else if (first == "flood") {
            // Intermediate chunks under ever new request ids, each message far below
            // the limit, together above it; then the real answer.
            const QByteArray part(60000, 'x');
            // 300 parts of 60000 bytes make 18,000,000 bytes in all. The ids start 1001 above the
            // real request, so none of these chunks belongs to the pending Read and none of the
            // messages is ever finished.
            for (quint32 id = 1; id <= 300; ++id) {
                QByteArray chunk("MSGC");
                Encoder(&chunk).uint32(quint32(8 + channel.size() + 8 + part.size()));
                chunk.append(channel);
                Encoder(&chunk).uint32(m_sequence++);
                Encoder(&chunk).uint32(requestId + 1000 + id);
                // Sent directly, not through send(), to see the result: once the client has given
                // up and closed, sending fails and the flood ends the session early.
                if (::send(m_connection, (chunk + part).constData(), size_t(chunk.size() + part.size()), MSG_NOSIGNAL)
                    < 0)
                    return false;
            }
        } else if (first == "close") {
            return false;
        } else if (first == "fault") {
            // A complete, valid response whose result is bad: it fails this one call, unlike the
            // abort and ERR answers, which the tests expect to fault the connection.
            responseHeader(e, TypeId::ServiceFault, handle, Status::BadInvalidArgument);
            sendMessage("MSG", channel, requestId, body);
            return true;
        }
        // For "wrongtype" only the type id differs; the request handle and id still match, so the
        // client has to notice the type itself.
        responseHeader(e, first == "wrongtype" ? TypeId::WriteResponse : TypeId::ReadResponse, handle);
        if (first == "garbage") {
            e.int32(5); // five results announced, none follows
        } else {
            e.int32(nodes.size());
            for (const NodeId &n : nodes) {
                DataValue dv;
                dv.hasValue = true;
                // Echoing the name lets a test tell which request an answer belongs to. Other
                // kinds of node id, such as the keep-alive's numeric one, get the Int32 value 0.
                dv.value = n.kind == NodeId::Kind::String ? Variant::fromString(n.bytes) : Variant::fromInt32(0);
                e.dataValue(dv);
            }
            e.int32(0);
        }
        sendMessage("MSG", channel, requestId, body);
        return true;
    }

    // Request loop of a well-behaved server, ended by a closed connection, a CLO message, the stop
    // flag or a Read that asks for the end. Each request is recorded, then answered before the
    // next one is read.
    void serveSession()
    {
        ChunkAssembler assembler;
        for (;;) {
            const QByteArray chunk = readChunk();
            if (chunk.isEmpty() || chunk.startsWith("CLO"))
                return;
            // Handled ahead of the assembler, because a HEL message has no security or sequence
            // header.
            if (chunk.startsWith("HEL")) {
                QByteArray ack;
                Encoder a(&ack);
                // Version 0, both buffer sizes 8192, and zero for message size and chunk count,
                // which means no limit.
                a.uint32(0);
                for (int i = 0; i < 2; ++i)
                    a.uint32(8192);
                a.uint32(0);
                a.uint32(0);
                send(frame("ACKF", ack));
                continue;
            }
            const ChunkAssembler::Outcome o = assembler.add(chunk);
            // A request split over several chunks is answered only when its last chunk has
            // arrived; the assembler keeps the parts between rounds.
            if (o.result != ChunkAssembler::Result::Complete)
                continue;
            Decoder d(o.body);
            const NodeId type = d.nodeId();
            // The rest of the request header: session token, timestamp, handle, diagnostics mask,
            // audit id, time-out hint and additional header. Only the handle is kept, but all must
            // be read in this order to reach the service's own fields.
            d.nodeId();
            d.dateTime();
            const quint32 handle = d.uint32();
            d.uint32();
            d.string();
            d.uint32();
            d.skipExtensionObject();
            {
                // Recorded before the answer goes out, so a test whose call has been answered
                // finds the request in the list.
                std::lock_guard<std::mutex> lock(m_recordMutex);
                m_requests.append(type.numeric);
            }
            QByteArray body;
            Encoder e(&body);
            const QByteArray channel = symmetricSecurityHeader(7, m_tokenId);
            switch (type.numeric) {
            case TypeId::OpenSecureChannelRequest: {
                d.uint32();
                const quint32 requestType = d.uint32();
                d.uint32();
                d.byteString();
                const quint32 lifetime = d.uint32();
                // Request type 1 renews an existing channel, 0 opens a new one; only renewals are
                // counted.
                if (requestType == 1)
                    ++m_renewals;
                responseHeader(e, TypeId::OpenSecureChannelResponse, handle);
                e.uint32(0);
                e.uint32(7);
                // The first open gets token 1, each renewal the next number. Later replies take
                // the current value through m_tokenId, while the channel id stays 7 throughout.
                e.uint32(++m_tokenId);
                e.dateTime(dateTimeNow());
                // The client's wish is capped, so a test can force early renewal: 3600000
                // requested against a cap of 1000 yields 1000.
                e.uint32(qMin(lifetime, m_tokenLifetime));
                e.nullString();
                // Sent here with the asymmetric header and left by continue, since the common send
                // below the switch uses MSG and the symmetric header.
                sendMessage("OPN", asymmetricSecurityHeader(7), o.requestId, body);
                continue;
            }
            case TypeId::GetEndpointsRequest:
                responseHeader(e, TypeId::GetEndpointsResponse, handle);
                e.int32(1);
                e.string(url().toUtf8());
                e.applicationDescription(ApplicationDescription());
                e.nullString();
                // Security mode 1 is None, matching the policy that follows. The single user token
                // policy "anon" has type 0, anonymous, so the client can log on without
                // credentials.
                e.int32(1);
                e.string(kSecurityPolicyNone);
                e.int32(1);
                e.string("anon");
                e.int32(0);
                e.nullString();
                e.nullString();
                e.nullString();
                e.nullString();
                e.byte(0);
                break;
            case TypeId::CreateSessionRequest:
                responseHeader(e, TypeId::CreateSessionResponse, handle);
                e.nodeId(NodeId::numericId(1, 99));
                e.nodeId(NodeId::numericId(1, 100));
                // The revised session time-out, from which the client derives its keep-alive
                // interval.
                e.float64(m_sessionTimeout);
                e.nullString();
                e.nullString();
                e.int32(0);
                e.int32(0);
                e.nullString();
                e.nullString();
                e.uint32(0);
                break;
            case TypeId::ActivateSessionRequest:
                responseHeader(e, TypeId::ActivateSessionResponse, handle);
                e.nullString();
                e.int32(0);
                e.int32(0);
                break;
            case TypeId::CloseSessionRequest:
                responseHeader(e, TypeId::CloseSessionResponse, handle);
                break;
            case TypeId::ReadRequest:
                if (!answerRead(d, o.requestId, handle))
                    return;
                continue;
            default:
                // Unknown services still get an answer, so an unexpected request shows up as a
                // status and not as a time-out.
                responseHeader(e, TypeId::ServiceFault, handle, Status::BadServiceUnsupported);
                break;
            }
            sendMessage("MSG", channel, o.requestId, body);
        }
    }

    Script m_script;
    double m_sessionTimeout = 60000;
    quint32 m_tokenLifetime = 600000;
    // Must exceed the 300 ms request time-out of lateResponseIsDropped(), yet stay below twice
    // that, so that the following request can still be answered in time.
    int m_lateByMs = 450;
    // One counter for every chunk sent in a session, whichever function builds it; used by the
    // peer thread alone.
    quint32 m_sequence = 1;
    quint32 m_tokenId = 0;
    std::atomic<int> m_renewals {0};
    std::atomic<int> m_keepAliveReads {0};
    mutable std::mutex m_recordMutex;
    QList<quint32> m_requests;
    int m_listener = -1;
    // Set by the peer thread and read by the destructor only after the join, so it needs no lock.
    int m_connection = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

ClientConfig shortTimeouts()
{
    ClientConfig c;
    c.requestTimeoutMs = 500;
    return c;
}

} // namespace

// Each test builds its own client and, where needed, its own peer. Where both share a scope the
// client is declared second and so destroyed first, while the peer thread is still running.
class TestOpcUaFaults : public QObject
{
    Q_OBJECT

private slots:
    void scriptedPeers_data()
    {
        QTest::addColumn<int>("script");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("minMs");
        QTest::newRow("ERR message") << int(ScriptedPeer::ErrAfterHello) << Status::BadTcpMessageTooLarge
                                     << int(ClientState::Faulted) << 0;
        QTest::newRow("abort chunk") << int(ScriptedPeer::AbortOpen) << Status::BadEncodingLimitsExceeded
                                     << int(ClientState::Faulted) << 0;
        QTest::newRow("undecodable input") << int(ScriptedPeer::GarbageAfterHello) << Status::BadTcpMessageTypeInvalid
                                           << int(ClientState::Faulted) << 0;
        // The lower bound of 450 ms proves that the client really waited for its 500 ms time-out,
        // with some slack for timers. Silence leaves the client Disconnected, whereas the protocol
        // errors above leave it Faulted.
        QTest::newRow("silent listener") << int(ScriptedPeer::Silent) << Status::BadTimeout
                                         << int(ClientState::Disconnected) << 450;
    }
    void scriptedPeers()
    {
        QFETCH(int, script);
        QFETCH(quint32, status);
        QFETCH(int, state);
        QFETCH(int, minMs);
        ScriptedPeer peer {ScriptedPeer::Script(script)};
        Client client(shortTimeouts());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(client.connect(peer.url()), status);
        QVERIFY(timer.elapsed() >= minMs);
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(int(client.state()), state);

        // Every call fails at once afterwards; disconnect resets the state.
        ReadRequest request;
        request.nodesToRead << ReadValueId {NodeId::numericId(0, 2258), AttributeValue};
        ReadResponse response;
        QCOMPARE(client.read(request, &response), Status::BadNotConnected);
        QCOMPARE(client.disconnect(), Status::Good);
        QCOMPARE(client.state(), ClientState::Disconnected);
    }

    void lateResponseIsDropped()
    {
        ScriptedPeer peer(ScriptedPeer::Session);
        ClientConfig config;
        // Shorter than the peer's delay of 450 ms, so the first Read gives up about 150 ms before
        // its answer is sent.
        config.requestTimeoutMs = 300;
        Client client(config);
        QCOMPARE(client.connect(peer.url()), Status::Good);
        ReadRequest slow;
        slow.nodesToRead << ReadValueId {NodeId::stringId(4, "slow"), AttributeValue};
        ReadResponse response;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(client.read(slow, &response), Status::BadTimeout);
        QVERIFY(timer.elapsed() < 1000);
        // A time-out costs only the one call; the connection must stay usable for the next.
        QCOMPARE(client.state(), ClientState::Connected);

        // The late answer to "slow" arrives first and is dropped.
        ReadRequest next;
        next.nodesToRead << ReadValueId {NodeId::stringId(4, "next"), AttributeValue};
        // Sent at about 300 ms and answered just after 450 ms, within its own 300 ms. The name
        // check below proves that the late "slow" value wasn't taken for this answer.
        QCOMPARE(client.read(next, &response), Status::Good);
        QCOMPARE(response.results.size(), 1);
        QCOMPARE(response.results.first().value.data, QByteArray("next"));

        // A ServiceFault fails the call and keeps the connection.
        ReadRequest fault;
        fault.nodesToRead << ReadValueId {NodeId::stringId(4, "fault"), AttributeValue};
        QCOMPARE(client.read(fault, &response), Status::BadInvalidArgument);
        QCOMPARE(client.state(), ClientState::Connected);
        QCOMPARE(client.disconnect(), Status::Good);
    }

    void faultsInAResponse_data()
    {
        QTest::addColumn<QByteArray>("node");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("abort chunk") << QByteArray("abort") << Status::BadResponseTooLarge << int(ClientState::Faulted);
        QTest::newRow("ERR message") << QByteArray("err") << Status::BadTcpMessageTooLarge << int(ClientState::Faulted);
        QTest::newRow("undecodable body")
            << QByteArray("garbage") << Status::BadEncodingLimitsExceeded << int(ClientState::Faulted);
        QTest::newRow("response of another service")
            << QByteArray("wrongtype") << Status::BadDecodingError << int(ClientState::Faulted);
        QTest::newRow("unfinished messages over the limit")
            << QByteArray("flood") << Status::BadResponseTooLarge << int(ClientState::Faulted);
        // The one row that ends Disconnected: the peer closed the stream in an orderly way and
        // sent nothing invalid.
        QTest::newRow("closed by the peer")
            << QByteArray("close") << Status::BadConnectionClosed << int(ClientState::Disconnected);
    }
    void faultsInAResponse()
    {
        QFETCH(QByteArray, node);
        QFETCH(quint32, status);
        QFETCH(int, state);
        ScriptedPeer peer(ScriptedPeer::Session);
        // A long request time-out: the fault must end the call long before it, however slowly
        // a sanitizer build works through a flood of chunks.
        ClientConfig config;
        config.requestTimeoutMs = 60000;
        Client client(config);
        QCOMPARE(client.connect(peer.url()), Status::Good);
        ReadRequest request;
        request.nodesToRead << ReadValueId {NodeId::stringId(4, node), AttributeValue};
        ReadResponse response;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(client.read(request, &response), status);
        QVERIFY(timer.elapsed() < 30000);
        QCOMPARE(int(client.state()), state);
        // A failed call must not leave partly decoded results behind, which matters most for
        // "garbage" and "wrongtype".
        QVERIFY(response.results.isEmpty());
        timer.restart();
        // The limit of 100 ms shows that the second Read is refused locally; with a time-out of 60
        // s, any wait for the peer would break it.
        QCOMPARE(client.read(request, &response), Status::BadNotConnected);
        QVERIFY(timer.elapsed() < 100);
    }

    void housekeepingRenewsAndKeepsAlive()
    {
        ScriptedPeer peer(ScriptedPeer::Session);
        peer.setSessionTimeout(900); // keep-alive after 300 ms without a request
        peer.setTokenLifetime(1000); // renewal after 750 ms
        Client client;
        QCOMPARE(client.connect(peer.url()), Status::Good);
        // In 1700 ms, renewals fall due at about 750 and 1500 ms, and up to five keep-alives fit
        // at 300 ms each. Asking for only three of those leaves room for a slow machine.
        QThread::msleep(1700);
        QVERIFY2(peer.keepAliveReads() >= 3, qPrintable(QString::number(peer.keepAliveReads())));
        QVERIFY2(peer.renewals() >= 2, qPrintable(QString::number(peer.renewals())));
        QCOMPARE(client.state(), ClientState::Connected);
        QCOMPARE(client.disconnect(), Status::Good);
        QCOMPARE(peer.requestsOf(TypeId::CloseSessionRequest), 1);
    }

    void closedPortFailsAtOnce()
    {
        quint16 port = 0;
        {
            // The peer serves only to obtain a port number. Leaving the block closes its listener,
            // so nothing should be listening on that port when the client tries it.
            ScriptedPeer peer(ScriptedPeer::Silent);
            port = quint16(peer.url().section(QLatin1Char(':'), -1).toUInt());
        }
        Client client;
        QElapsedTimer timer;
        timer.start();
        // Only a bad status is required, not a particular one; the point is that a refused
        // connection ends well before the time-out.
        QVERIFY(isBad(client.connect(QStringLiteral("opc.tcp://127.0.0.1:%1").arg(port))));
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(client.state(), ClientState::Disconnected);
        QList<EndpointDescription> endpoints;
        QVERIFY(isBad(client.getEndpoints(QStringLiteral("opc.tcp://127.0.0.1:%1").arg(port), &endpoints)));
        QVERIFY(endpoints.isEmpty());
    }

    void invalidUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:4840");
        QTest::newRow("no host") << QStringLiteral("opc.tcp://:4840");
        // 99999 is above 65535, the highest port number.
        QTest::newRow("bad port") << QStringLiteral("opc.tcp://127.0.0.1:99999");
    }
    void invalidUrls()
    {
        QFETCH(QString, url);
        Client client;
        QCOMPARE(client.connect(url), Status::BadTcpEndpointUrlInvalid);
        QCOMPARE(client.state(), ClientState::Disconnected);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this .cpp;
// without it the meta-object code would be missing at link time.
PANEL_TEST_MAIN(TestOpcUaFaults)
#include "tst_opcua_faults.moc"
