/*
 * Exercises the UDP request and reply transport of the PLC client against a simulator that can
 * drop, delay, split or silence replies. A test builds a request, passes it to SyncReqSocket with
 * a shared buffer, then checks the returned byte count, the decoded content and what the simulator
 * saw arrive. Further datagrams of a split reply are fetched with SyncReadSocket from the socket
 * that sent the request. The timing checks all derive from the reply wait set in init().
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvudpclient.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>

namespace {

// One symbol per line as name;type;value; the line starting with # does not count as a symbol. The
// order gives the indices 0, 1 and 2 that the tests expect, and the three types give values of
// different lengths.
const char kFixture[] = "# three symbols of different types\n"
                        "Application.GV_Visu.bFlag;BOOL;true\n"
                        "Application.GV_Visu.diCount;DINT;-5\n"
                        "Application.GV_Visu.sText;STRING;abc\n";

// Ties the request to the scope: a failed QCOMPARE or QVERIFY returns from the test at once, and
// the destructor still releases the request.
struct Request
{
    KvPlcRequest *r;
    explicit Request(KvPlcRequest *request)
        : r(request)
    { }
    ~Request() { Kv::releaseRequest(r); }
};

} // namespace

// Qt Test runs init() before and cleanup() after every test slot, so dropped, delayed or split
// replies set up in one test do not reach the next.
class TestKvUdpClient : public QObject
{
    Q_OBJECT

private:
    PlcSim::Simulator *m_sim = nullptr;
    KvUdpClient *m_client = nullptr;
    // Reused by every exchange of a test, so what is needed from one reply must be taken out
    // before the next call overwrites it.
    char m_buffer[Kv::MaxDatagram];

private slots:
    void init()
    {
        m_sim = new PlcSim::Simulator;
        QCOMPARE(m_sim->loadFixtureText(kFixture), QString());
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
        m_client = new KvUdpClient;
        m_client->setPlcAddress(QHostAddress(m_sim->address()));
        m_client->setPlcPort(m_sim->port());
        // The limits in the timing tests are multiples of these 200 ms; changing the wait means
        // changing them too.
        m_client->setReplyWait(200 * TestSupport::peerWaitScale());
    }
    void cleanup()
    {
        delete m_client;
        delete m_sim;
    }

    void answersOnlyTheSecondSend()
    {
        m_sim->dropRequests(KV_MESSAGE_HELLO, 1);
        Request hello(Kv::createHelloRequest());
        QElapsedTimer t;
        t.start();
        const int n = m_client->SyncReqSocket(hello.r, m_buffer, sizeof m_buffer, m_client->mainSocket());
        const qint64 ms = t.elapsed();
        const int scale = TestSupport::peerWaitScale();
        QCOMPARE(n, Kv::HelloReplySize);
        // The first send goes unanswered for 200 ms, then the second is answered at once. Below
        // 190 there was no full wait; from 400 on, a second wait would have run out as well. Both
        // limits grow with the scale.
        QVERIFY2(ms >= 190 * scale && ms < 400 * scale, qPrintable(QString::number(ms)));
        const auto seen = m_sim->datagrams();
        QCOMPARE(seen.size(), 2);
        // The repeat must be byte for byte the same request, which the simulator then marks as a
        // duplicate.
        QCOMPARE(seen[0].bytes, seen[1].bytes);
        QVERIFY(!seen[0].duplicate);
        QVERIFY(seen[1].duplicate);
    }

    void silentPlcGivesNoAnswerAfterThreeSends()
    {
        m_sim->setSilent(true);
        Request hello(Kv::createHelloRequest());
        QElapsedTimer t;
        t.start();
        QCOMPARE(m_client->SyncReqSocket(hello.r, m_buffer, sizeof m_buffer, m_client->mainSocket()), 0);
        // Three sends with 200 ms of waiting after each make 600 ms; 10 ms are left for timer
        // inaccuracy.
        QVERIFY(t.elapsed() >= 590 * TestSupport::peerWaitScale());
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_HELLO), 3);
    }

    void foreignDatagramDoesNotExtendTheWait()
    {
        // The reply to the first send comes after 250 ms; a foreign datagram arrives at
        // 150 ms. Kept deadlines make the transport send twice before the reply comes;
        // a wait restarted by the foreign datagram would take the reply after one send.
        const int scale = TestSupport::peerWaitScale();
        m_sim->delayReplies(KV_MESSAGE_HELLO, 250 * scale);
        m_sim->after(150 * scale, [this] { m_sim->sendJunk(QByteArray(13, '\0')); });
        Request hello(Kv::createHelloRequest());
        const int n = m_client->SyncReqSocket(hello.r, m_buffer, sizeof m_buffer, m_client->mainSocket());
        QCOMPARE(n, Kv::HelloReplySize);
        uint8_t version[3];
        QVERIFY(Kv::decodeHelloReply(reinterpret_cast<unsigned char *>(m_buffer), n, version));
        QCOMPARE(int(version[2]), 3);
        // Sends go out at 0 and 200 ms, and the reply arrives at 250. Restarted at 150, the wait
        // would last until 350 and the count would be 1.
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_HELLO), 2);
    }

    void senderMustMatchAddressAndPort()
    {
        QVERIFY(m_client->isFromPlc(QHostAddress(m_sim->address()), m_sim->port()));
        // The same IPv4 address in its IPv6-mapped form, as a dual-stack socket reports senders,
        // must match too.
        QVERIFY(m_client->isFromPlc(QHostAddress("::ffff:" + m_sim->address()), m_sim->port()));
        QVERIFY(!m_client->isFromPlc(QHostAddress(m_sim->address()), quint16(m_sim->port() + 1)));
        QVERIFY(!m_client->isFromPlc(QHostAddress("127.0.0.1"), m_sim->port()) || m_sim->address() == "127.0.0.1");
    }

    void discardAndFollowUpDatagrams()
    {
        // Three replies queued on a socket are all discarded.
        QUdpSocket *socket = m_client->GetNewSocket(nullptr);
        QVERIFY(socket->bind(QHostAddress(QHostAddress::LocalHost), 0));
        Request hello(Kv::createHelloRequest());
        // Written directly to the socket, because SyncReqSocket would consume the replies that
        // have to stay queued here.
        for (int i = 0; i < 3; ++i)
            socket->writeDatagram(reinterpret_cast<const char *>(hello.r->bytes()), hello.r->length,
                                  QHostAddress(m_sim->address()), m_sim->port());
        QTRY_COMPARE(m_sim->requestCount(KV_MESSAGE_HELLO), 3);
        QTRY_VERIFY(socket->hasPendingDatagrams());
        // A pending datagram proves only that one reply is there; the pause lets the others
        // arrive, or a late one could show up after the discard.
        QTest::qWait(50);
        m_client->DiscardAllPackets(socket);
        QVERIFY(!socket->hasPendingDatagrams());
        QCOMPARE(m_client->SyncReadSocket(m_buffer, sizeof m_buffer, socket), 0);
        delete socket;

        // A symbol list split into one entry per datagram: the first datagram is the
        // reply, the next two follow, then nothing.
        m_sim->setSplit(KV_MESSAGE_SYMBOL_LIST, 1);
        Request list(Kv::createSymbolListRequest());
        QVERIFY(m_client->SyncReqSocket(list.r, m_buffer, sizeof m_buffer, m_client->mainSocket()) > 0);
        for (int expected = 1; expected <= 2; ++expected) {
            const int n = m_client->SyncReadSocket(m_buffer, sizeof m_buffer, m_client->mainSocket());
            Kv::SymbolListReader r(reinterpret_cast<unsigned char *>(m_buffer), n);
            Kv::SymbolEntry e;
            QVERIFY(r.next(e));
            QCOMPARE(int(e.symbolIndex), expected);
        }
        QCOMPARE(m_client->SyncReadSocket(m_buffer, sizeof m_buffer, m_client->mainSocket()), 0);
    }

    void symbolListAndRead()
    {
        Request list(Kv::createSymbolListRequest());
        int n = m_client->SyncReqSocket(list.r, m_buffer, sizeof m_buffer, m_client->mainSocket());
        Kv::SymbolListReader r(reinterpret_cast<unsigned char *>(m_buffer), n);
        QVERIFY(r.valid());
        QCOMPARE(int(r.total()), 3);
        QStringList names;
        QVector<int> codes, indices;
        Kv::SymbolEntry e;
        while (r.next(e)) {
            names << QString::fromLatin1(reinterpret_cast<const char *>(e.name), e.nameLength);
            codes << e.typeCode;
            indices << e.symbolIndex;
        }
        QCOMPARE(names, m_sim->symbolNames());
        QCOMPARE(codes, QVector<int>({0, 8, 16}));
        QCOMPARE(indices, QVector<int>({0, 1, 2}));
        // Copied out here because the read requests need it and the next exchange overwrites the
        // buffer.
        const uint8_t connection = r.header().connection;
        QVERIFY(connection != 0);

        uint32_t counter = 0;
        const uint16_t wanted[] = {0, 1, 2};
        auto reads = Kv::createReadRequests(wanted, 3, counter, connection);
        n = m_client->SyncReqSocket(reads[0], m_buffer, sizeof m_buffer, m_client->mainSocket());
        Kv::ReadReplyReader rr(reinterpret_cast<unsigned char *>(m_buffer), n, 3);
        QVERIFY(rr.valid());
        // All three values fit into one datagram, so no follow-up read is needed.
        QVERIFY(rr.last());
        QVector<QByteArray> values;
        Kv::ReadValue v;
        while (rr.next(v))
            values << QByteArray(reinterpret_cast<const char *>(v.bytes), v.length);
        QCOMPARE(values.size(), 3);
        QCOMPARE(values[0], QByteArray("\x01", 1));
        // -5 as a 32-bit two's complement number is 0xFFFFFFFB, sent low byte first.
        QCOMPARE(values[1], QByteArray::fromHex("fbffffff"));
        // The string arrives with its full storage, 80 characters and the terminator, although the
        // text has only three.
        QCOMPARE(values[2].size(), 81);
        // The explicit length 4 makes the terminating zero part of the comparison.
        QVERIFY(values[2].startsWith(QByteArray("abc\0", 4)));
        for (auto *req : reads)
            Kv::releaseRequest(req);
    }
};

PANEL_TEST_MAIN(TestKvUdpClient)
#include "tst_kvudpclient.moc"
