#include "opcuabinary.h"
#include "opcuachunks.h"
#include "uaclient.h"

#include "testsupport.h"

#include <QElapsedTimer>

#include <atomic>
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
    enum Script { Silent, ErrAfterHello, AbortOpen, GarbageAfterHello };

    explicit ScriptedPeer(Script script) : m_script(script)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(m_listener, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    ~ScriptedPeer()
    {
        m_stop = true;
        m_thread.join();
        if (m_connection >= 0)
            ::close(m_connection);
        ::close(m_listener);
    }

    QString url() const { return QStringLiteral("opc.tcp://127.0.0.1:%1").arg(m_port); }

private:
    bool waitReadable(int fd)
    {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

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
                Decoder d(data.constData() + 4, 4);
                if (quint32(data.size()) >= d.uint32())
                    return data;
            }
        }
        return QByteArray();
    }

    void send(const QByteArray &b) { ::send(m_connection, b.constData(), size_t(b.size()), MSG_NOSIGNAL); }

    static QByteArray frame(const char *typeAndChunk, const QByteArray &body)
    {
        QByteArray m(typeAndChunk, 4);
        Encoder(&m).uint32(quint32(8 + body.size()));
        return m + body;
    }

    void run()
    {
        if (!waitReadable(m_listener))
            return;
        m_connection = ::accept(m_listener, nullptr, nullptr);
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
            send(QByteArray("XYZF\x10\x00\x00\x00garbage!", 16));
        } else {
            for (int i = 0; i < 5; ++i)
                e.uint32(i == 0 ? 0 : 65535);
            send(frame("ACKF", body));
            const QByteArray open = readChunk();
            if (open.isEmpty())
                return;
            const ChunkAssembler::Outcome o = ChunkAssembler().add(open);
            QByteArray abort = asymmetricSecurityHeader(0);
            Encoder a(&abort);
            a.uint32(1);
            a.uint32(o.requestId);
            a.statusCode(Status::BadEncodingLimitsExceeded);
            a.string("scripted abort");
            send(frame("OPNA", abort));
        }
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    Script m_script;
    int m_listener = -1;
    int m_connection = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

ClientConfig shortTimeouts()
{
    ClientConfig c;
    c.requestTimeoutMs = 500;
    return c;
}

} // namespace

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
        QTest::newRow("silent listener") << int(ScriptedPeer::Silent) << Status::BadTimeout
                                         << int(ClientState::Disconnected) << 450;
    }
    void scriptedPeers()
    {
        QFETCH(int, script);
        QFETCH(quint32, status);
        QFETCH(int, state);
        QFETCH(int, minMs);
        ScriptedPeer peer{ScriptedPeer::Script(script)};
        Client client(shortTimeouts());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(client.connect(peer.url()), status);
        QVERIFY(timer.elapsed() >= minMs);
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(int(client.state()), state);

        // Every call fails at once afterwards; disconnect resets the state.
        ReadRequest request;
        request.nodesToRead << ReadValueId{NodeId::numericId(0, 2258), AttributeValue};
        ReadResponse response;
        QCOMPARE(client.read(request, &response), Status::BadNotConnected);
        QCOMPARE(client.disconnect(), Status::Good);
        QCOMPARE(client.state(), ClientState::Disconnected);
    }

    void closedPortFailsAtOnce()
    {
        quint16 port = 0;
        {
            ScriptedPeer peer(ScriptedPeer::Silent);
            port = quint16(peer.url().section(QLatin1Char(':'), -1).toUInt());
        }
        Client client;
        QElapsedTimer timer;
        timer.start();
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

PANEL_TEST_MAIN(TestOpcUaFaults)
#include "tst_opcua_faults.moc"
