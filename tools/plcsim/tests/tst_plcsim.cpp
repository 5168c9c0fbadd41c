/*
 * Tests the simulated PLC through its C++ interface and over UDP, as a client sees it. A network
 * test typically loads a fixture text into a Simulator, starts it, fetches the symbol list with
 * Client to learn the connection byte, and sends reads and writes that carry this byte. The
 * effects are compared with the values, write records and datagram records of the simulator.
 * Behaviours are added to a running simulator and triggered by client writes; what they do at a
 * tick or after a delay is awaited with the QTRY macros. Two tests run the standalone program as a
 * process.
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvudpclient.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/cartridgetest.h"
#include "tools/plcsim/simulator.h"
#include "tools/plcsim/testrunbehaviour.h"

#include "testing/support/testsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <limits>
#include <sys/types.h>

using namespace PlcSim;

namespace {

const unsigned char *u(const char *p)
{
    return reinterpret_cast<const unsigned char *>(p);
}

// A small client over the transport and the codec.
class Client
{
public:
    explicit Client(const Simulator &sim)
    {
        m_udp.setPlcAddress(QHostAddress(sim.address()));
        m_udp.setPlcPort(sim.port());
        // The wait is scaled so that slow test environments do not turn a late reply into a
        // missing one. It is also the time a test spends when it reads on until nothing more
        // comes.
        m_udp.setReplyWait(200 * TestSupport::peerWaitScale());
    }
    ~Client() { qDeleteAll(m_requests); }

    int request(KvPlcRequest *r)
    {
        // A late reply to an earlier request may still be queued on the socket; without this it
        // would be taken for the answer to the new one.
        m_udp.DiscardAllPackets(m_udp.mainSocket());
        return m_udp.SyncReqSocket(r, m_buffer, sizeof m_buffer, m_udp.mainSocket());
    }
    // Waits for a further datagram of a reply that comes in several parts, without sending
    // anything. It must not go through request(), which would discard the parts that have already
    // arrived.
    int follow() { return m_udp.SyncReadSocket(m_buffer, sizeof m_buffer, m_udp.mainSocket()); }
    const char *buffer() const { return m_buffer; }

    // Full symbol list: name by index, and the connection byte.
    QStringList symbolList(uint8_t &connection)
    {
        // The list may arrive in several datagrams. The first valid one fixes the total and
        // creates that many empty names; the entries then fill their places by index, and the loop
        // ends when no empty name is left. If a datagram is missing or invalid, the names received
        // so far are returned with gaps, and `connection` keeps the caller's value when not even
        // the first was valid.
        KvPlcRequest *r = Kv::createSymbolListRequest();
        int n = request(r);
        Kv::releaseRequest(r);
        QStringList names;
        int total = -1;
        while (n > 0) {
            Kv::SymbolListReader reader(u(m_buffer), n);
            if (!reader.valid())
                break;
            if (total < 0) {
                total = reader.total();
                connection = reader.header().connection;
                for (int i = 0; i < total; ++i)
                    names << QString();
            }
            Kv::SymbolEntry e;
            while (reader.next(e)) {
                // An index beyond the announced total has no place in the list and is dropped.
                if (e.symbolIndex < total)
                    names[e.symbolIndex] = QString::fromLatin1(reinterpret_cast<const char *>(e.name), e.nameLength);
            }
            // With an announced total of 0 the list has no empty name, so the loop ends after the
            // first datagram.
            if (!names.contains(QString()))
                break;
            n = follow();
        }
        return names;
    }

    // The headers and counts have one entry per reply datagram, in order of arrival, which lets a
    // test see how a reply was split. The values are keyed by the position in the request, not by
    // symbol index: for a read of {2, 7}, key 1 is symbol 7. A position the reply left out has no
    // key.
    struct ReadResult
    {
        QVector<Kv::Header> headers;
        QVector<int> counts;
        QMap<int, QByteArray> values; // by position
    };
    ReadResult read(const QVector<uint16_t> &indices, uint8_t connection)
    {
        ReadResult out;
        uint32_t counter = 1;
        auto requests = Kv::createReadRequests(indices.constData(), indices.size(), counter, connection);
        // Just the first request datagram is sent, so the index list has to fit into one; the
        // tests pass five indices at most. The list must not be empty either, as there would be no
        // first request.
        int n = request(requests[0]);
        while (n > 0) {
            Kv::ReadReplyReader r(u(m_buffer), n, indices.size());
            // Header and count are kept before the reader's validity is looked at, so that a test
            // can check the status of a reply that carries no values.
            out.headers << r.header();
            out.counts << r.count();
            Kv::ReadValue v;
            while (r.next(v))
                out.values[v.position] = QByteArray(reinterpret_cast<const char *>(v.bytes), v.length);
            if (r.last() || !r.valid())
                break;
            n = follow();
        }
        for (auto *q : requests)
            Kv::releaseRequest(q);
        return out;
    }

    // Packs the values, sends the resulting datagrams one after the other and returns the header
    // of the last reply. The simulator takes a datagram with the same bytes as a recorded one for
    // a resend, so a test that repeats a write with the same values must pass a new id.
    Kv::Header write(const QVector<QPair<uint16_t, QByteArray>> &values, uint8_t connection, uint32_t id = 77)
    {
        QVector<Kv::WriteValue> in;
        for (const auto &v : values)
            in.append({v.first, u(v.second.constData()), uint16_t(v.second.size())});
        const auto datagrams = Kv::packWrite(id, connection, in);
        Kv::Header h;
        for (const auto &d : datagrams) {
            KvPlcRequest *r = Kv::allocateRequest(d.bytes.size());
            std::copy_n(d.bytes.constData(), d.bytes.size(), reinterpret_cast<char *>(r->bytes()));
            const int n = request(r);
            Kv::releaseRequest(r);
            // The header is reset for each datagram so that a failed exchange does not leave the
            // previous reply's fields in place. A reply that does not decode shows as type 0xFF.
            h = Kv::Header();
            if (!Kv::decodeWriteReply(u(m_buffer), n, h))
                h.type = 0xFF;
        }
        return h;
    }

    KvUdpClient &udp() { return m_udp; }

private:
    KvUdpClient m_udp;
    char m_buffer[Kv::MaxDatagram];
    QVector<KvPlcRequest *> m_requests;
};

// The wire form of a DINT or DWORD, low byte first: -7 becomes F9 FF FF FF.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    Kv::put32(reinterpret_cast<unsigned char *>(b.data()), uint32_t(v));
    return b;
}

// The counters are static because the registry's factory creates the object and the test keeps no
// pointer to it. They are not reset, so the exact counts in hooksAndBehaviours hold for one
// instance in the process.
class CountingBehaviour : public Behaviour
{
public:
    // Counted on the simulator's thread, read on the test's.
    static QAtomicInt attached;
    static QAtomicInt writes;
    void attach(Simulator &) override { ++attached; }
    void onWrite(Simulator &sim, const WriteRecord &w) override
    {
        ++writes;
        // Gives the test an effect to look for: writing 41 to diA sets diB to 42. The test expects
        // `writes` to stay at 1, so this setValue must not come back as a client write.
        if (w.name == "Application.GV_Visu.diA")
            sim.setValue("Application.GV_Visu.diB", w.value.toInt() + 1);
    }
};
QAtomicInt CountingBehaviour::attached = 0;
QAtomicInt CountingBehaviour::writes = 0;

// The tests address these symbols by literal index: bA 0, diA 1, diB 2, sA 3, diRo 4, diGone 5,
// diNone 6, rA 7. A line inserted in the middle shifts the indices after it, and the count of 8 is
// also expected in the READY line of the executable.
const char kFixture[] = "Application.GV_Visu.bA;BOOL;true\n"
                        "Application.GV_Visu.diA;DINT;-7\n"
                        "Application.GV_Visu.diB;DINT\n"
                        "Application.GV_Visu.sA;STRING;héllo;size=10\n"
                        "Application.GV_Visu.diRo;DINT;3;ro\n"
                        "Application.GV_Visu.diGone;DINT;4;absent\n"
                        "Application.GV_Visu.diNone;DINT;5;novalue\n"
                        "Application.GV_Visu.rA;REAL;1.5\n";

} // namespace

// Qt Test runs the private slots as separate tests. They share no member state; a test that needs
// a simulator builds its own, so that symbols, records and connection bytes do not leak from one
// test into the next.
class TestPlcSim : public QObject
{
    Q_OBJECT

private slots:
    // Loads one line of each accepted shape: surrounding blanks, a hex value, a raw type code, an
    // array range, text, flags with arguments, and a line without an initial value.
    void fixtureGoodLines()
    {
        Simulator sim;
        const QString text = "# comment\n\n"
                             "  Application.GV_Visu.a ; DINT ; 0x10 ; \n"
                             "Application.GV_Visu.raw;#45;7\n"
                             "Application.GV_Visu.ar[0..50];DINT;1;ro\n"
                             "Application.GV_Visu.s;STRING;text\n"
                             "Application.GV_Visu.f;BOOL;false;novalue,absent,size=2,extra=3\n"
                             "Application.GV_Visu.l;LREAL;-2.25\n"
                             "Application.GV_Visu.t;TOD\n";
        QCOMPARE(sim.loadFixtureText(text), QString());
        const QStringList names = sim.symbolNames();
        // The two single symbols a and raw take indices 0 and 1, the 51 elements of ar take 2 to
        // 52, and s, f, l and t follow at 53 to 56, which makes 57. Element ar[7] is therefore at
        // 2 + 7 = 9.
        QCOMPARE(names.size(), 57);
        QCOMPARE(names[2], QString("Application.GV_Visu.ar[0]"));
        QCOMPARE(names[52], QString("Application.GV_Visu.ar[50]"));
        QCOMPARE(sim.symbolIndex("Application.GV_Visu.ar[7]"), 9);
        QCOMPARE(sim.value("Application.GV_Visu.a").toInt(), 16);
        const Symbol raw = sim.symbol("Application.GV_Visu.raw");
        QCOMPARE(raw.typeCode, 45);
        // A raw code has no known size, so the default of 4 bytes applies where no size=N is
        // given.
        QCOMPARE(raw.size, 4);
        QVERIFY(sim.symbol("Application.GV_Visu.ar[3]").readOnly);
        const Symbol s = sim.symbol("Application.GV_Visu.s");
        QCOMPARE(s.typeCode, 16);
        QCOMPARE(s.size, 81);
        QCOMPARE(sim.value("Application.GV_Visu.s").toString(), QString("text"));
        const Symbol f = sim.symbol("Application.GV_Visu.f");
        QVERIFY(f.noValue && f.absent);
        // The size flag replaces the type's own size, here 2 bytes for a BOOL.
        QCOMPARE(f.size, 2);
        QCOMPARE(f.extra, 3);
        QCOMPARE(sim.value("Application.GV_Visu.l").toDouble(), -2.25);
        QCOMPARE(sim.symbol("Application.GV_Visu.t").size, 4);
    }

    void shippedFixtureLoads()
    {
        Simulator sim;
        QCOMPARE(sim.loadFixture(QString(PANEL_SOURCE_DIR) + "/tools/plcsim/fixtures/machine.sym"), QString());
        // The exact count is left open so that symbols can be added to the shipped fixture without
        // touching this test.
        QVERIFY(sim.symbolCount() > 0);
    }

    void fixtureBadLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        const QString ok = "Application.GV_Visu.a;DINT\n# c\n\n";
        QTest::newRow("unknown type") << ok + "Application.GV_Visu.b;FOO\n"
                                      << "f:4:"
                                      << "unknown type";
        QTest::newRow("bad number") << ok + "Application.GV_Visu.b;DINT;12x\n"
                                    << "f:4:"
                                    << "bad number";
        QTest::newRow("bad raw code") << ok + "Application.GV_Visu.b;#256\n"
                                      << "f:4:"
                                      << "raw type code";
        QTest::newRow("duplicate") << ok + "Application.GV_Visu.a;INT\n"
                                   << "f:4:"
                                   << "duplicate name";
        QTest::newRow("duplicate element") << "x[0..2];INT\nx[2];INT\n"
                                           << "f:2:"
                                           << "duplicate name";
        // The upper bound lies below the lower one.
        QTest::newRow("bad range") << ok + "x[5..2];INT\n"
                                   << "f:4:"
                                   << "bad range";
        QTest::newRow("not Latin-1") << ok + QString("Application.GV_Visu.\u20AC;INT\n") << "f:4:"
                                     << "not Latin-1";
        // The empty third field is allowed and means no initial value, so the parser gets as far
        // as the flag.
        QTest::newRow("bad flag") << ok + "b;INT;;fast\n"
                                  << "f:4:"
                                  << "unknown flag";
        QTest::newRow("bad size") << "b;INT;;size=x\n"
                                  << "f:1:"
                                  << "bad number";
        QTest::newRow("too many fields") << "b;INT;1;ro;x\n"
                                         << "f:1:"
                                         << "expected";
        // Out of the type's range: never cut to the low bytes.
        QTest::newRow("BYTE 256") << ok + "b;BYTE;300\n"
                                  << "f:4:"
                                  << "out of range for BYTE";
        QTest::newRow("BYTE -1") << ok + "b;BYTE;-1\n"
                                 << "f:4:"
                                 << "out of range";
        QTest::newRow("WORD 70000") << "b;WORD;70000\n"
                                    << "f:1:"
                                    << "out of range for WORD";
        QTest::newRow("INT 32768") << "b;INT;32768\n"
                                   << "f:1:"
                                   << "out of range";
        QTest::newRow("INT -32769") << "b;INT;-32769\n"
                                    << "f:1:"
                                    << "out of range";
        QTest::newRow("DINT 99999999999") << ok + "b;DINT;99999999999\n"
                                          << "f:4:"
                                          << "out of range for DINT";
        // 2^32 needs 33 bits. Hex notation does not lift the limit of a 32-bit type.
        QTest::newRow("DINT 0x100000000") << "b;DINT;0x100000000\n"
                                          << "f:1:"
                                          << "out of range";
        QTest::newRow("UDINT -5") << "b;UDINT;-5\n"
                                  << "f:1:"
                                  << "out of range";
        // 2^63 is one above the largest LINT. It still parses as an unsigned 64-bit number, which
        // is why the reason is the range and not a bad number; compare the ULINT row at the end.
        QTest::newRow("LINT 2^63") << "b;LINT;9223372036854775808\n"
                                   << "f:1:"
                                   << "out of range";
        QTest::newRow("BOOL 2") << "b;BOOL;2\n"
                                << "f:1:"
                                << "out of range";
        // A raw code has no named type to give a range, so its size of 4 bytes sets the limit.
        QTest::newRow("raw code 2^32") << "b;#45;4294967296\n"
                                       << "f:1:"
                                       << "out of range";
        // The range follows the size flag: an INT stored in one byte ends at 127, so 200 is
        // refused although a normal INT holds it.
        QTest::newRow("INT size=1 200") << "b;INT;200;size=1\n"
                                        << "f:1:"
                                        << "out of range";
        // The largest finite 32-bit float is about 3.4e38. The same kind of number loads as LREAL,
        // see 1e300 in fixtureRangeLimits.
        QTest::newRow("REAL 1e39") << "b;REAL;1e39\n"
                                   << "f:1:"
                                   << "out of range for REAL";
        // 2^64 does not fit into any 64-bit integer, so the conversion itself fails and the text
        // counts as no number instead of one out of range.
        QTest::newRow("ULINT beyond 64 bits") << "b;ULINT;18446744073709551616\n"
                                              << "f:1:"
                                              << "bad number";
    }

    // The counterpart of the range rows in fixtureBadLines_data: there the values just outside are
    // refused, here the outermost ones inside must load unchanged. A limit that is off by one
    // fails one of the two tests.
    void fixtureRangeLimits()
    {
        // The ends of every range load as themselves.
        Simulator sim;
        QCOMPARE(sim.loadFixtureText("a;BYTE;255\nb;SINT;-128\nc;INT;32767\nd;DINT;-2147483648\n"
                                     "e;UDINT;0xFFFFFFFF\nf;LINT;-9223372036854775808\ng;ULINT;18446744073709551615\n"
                                     "h;WORD;65535\ni;BOOL;1\nj;LREAL;1e300\n",
                                     "f"),
                 QString());
        QCOMPARE(sim.value("a").toUInt(), 255u);
        QCOMPARE(sim.value("b").toInt(), -128);
        QCOMPARE(sim.value("c").toInt(), 32767);
        // Written as a subtraction because 2147483648 alone does not fit an int, so the negated
        // literal would not have that type.
        QCOMPARE(sim.value("d").toInt(), int(-2147483647 - 1));
        QCOMPARE(sim.value("e").toUInt(), 0xFFFFFFFFu);
        QCOMPARE(sim.value("f").toLongLong(), std::numeric_limits<qint64>::min());
        QCOMPARE(sim.value("g").toULongLong(), std::numeric_limits<quint64>::max());
        QCOMPARE(sim.value("h").toUInt(), 65535u);
        QVERIFY(sim.value("i").toBool());

        // A set beyond the range is refused and keeps the value.
        QVERIFY(!sim.setText("h", "70000"));
        QVERIFY(!sim.setText("a", "-1"));
        QCOMPARE(sim.value("h").toUInt(), 65535u);
        QCOMPARE(sim.value("a").toUInt(), 255u);
        // After the refusals the symbol still takes a good value, and the text form of a set
        // accepts hex as the fixture does.
        QVERIFY(sim.setText("h", "0x10"));
        QCOMPARE(sim.value("h").toUInt(), 16u);
    }

    // Sends eight small datagrams to a record limited to five and checks which ones remain, and
    // that the duplicate mark depends on the datagrams still kept, not on everything received so
    // far.
    void datagramRecordIsABoundedRing()
    {
        Simulator sim;
        QCOMPARE(sim.datagramRecordLimit(), int(Simulator::DefaultDatagramRecordLimit));
        // Guards the default against being lowered to a size at which ordinary tests would lose
        // datagrams they want to inspect.
        QVERIFY(Simulator::DefaultDatagramRecordLimit >= 1000);
        QCOMPARE(sim.loadFixtureText(kFixture), QString());
        sim.setDatagramRecordLimit(5);
        QVERIFY(sim.start());
        QUdpSocket s;
        QVERIFY(s.bind(QHostAddress::LocalHost));
        // Eight datagrams, the first and the seventh alike.
        for (int i = 0; i < 8; ++i) {
            QByteArray d(10, '\0');
            // The first bytes are 0, 1, 2, 3, 4, 5, 0, 7, and the rest is the same throughout, so
            // the datagrams for i = 0 and i = 6 are byte for byte equal.
            d[0] = char(i == 6 ? 0 : i);
            d[4] = char(0x7F); // no request type: recorded, counted as malformed
            s.writeDatagram(d, QHostAddress(sim.address()), sim.port());
        }
        // Sending returns before the simulator has read the datagrams. Waiting for the counter to
        // reach eight makes sure the whole series is recorded before the ring is looked at.
        QTRY_COMPARE(sim.malformedCount(), 8);
        const auto kept = sim.datagrams();
        // The ring now holds the first bytes 3, 4, 5, 0, 7, so the second 0 is at position 3.
        QCOMPARE(kept.size(), 5);
        QCOMPARE(int(kept.first().bytes.at(0)), 3); // the oldest three are gone
        QCOMPARE(int(kept.last().bytes.at(0)), 7);
        // The twin of the seventh left the ring: it is no longer a duplicate.
        QCOMPARE(int(kept[3].bytes.at(0)), 0);
        QVERIFY(!kept[3].duplicate);

        // A twin of a datagram still kept is one.
        QByteArray again(10, '\0');
        again[0] = char(7);
        again[4] = char(0x7F);
        s.writeDatagram(again, QHostAddress(sim.address()), sim.port());
        QTRY_COMPARE(sim.malformedCount(), 9);
        QVERIFY(sim.datagrams().last().duplicate);
        // The ninth datagram pushed out the 3, which leaves 4, 5, 0, 7, 7.
        QCOMPARE(sim.datagrams().size(), 5);

        // Shrinking drops the oldest at once.
        sim.setDatagramRecordLimit(2);
        QCOMPARE(sim.datagrams().size(), 2);
        // The two newest are the equal pair beginning with 7; their order cannot be told apart
        // here, but the 0 before them must be gone.
        QCOMPARE(int(sim.datagrams().first().bytes.at(0)), 7);
        sim.setDatagramRecordLimit(0);
        QVERIFY(sim.datagrams().isEmpty());
    }
    // Runs once for each row of fixtureBadLines_data. The place must stand at the very start of
    // the message, while the reason may be anywhere in it.
    void fixtureBadLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, where);
        QFETCH(QString, reason);
        Simulator sim;
        const QString error = sim.loadFixtureText(text, "f");
        // Shows the actual message on failure, since the condition alone would not tell which half
        // was wrong.
        QVERIFY2(error.startsWith(where) && error.contains(reason), qPrintable(error));
    }

    // Follows values in both directions over UDP: set in the simulator and read by the client,
    // then written by the client and looked up in the simulator, including an over-long text and a
    // repeated datagram.
    void valuesOverUdpAndWrites()
    {
        Simulator sim;
        QCOMPARE(sim.loadFixtureText(kFixture), QString());
        QVERIFY(sim.start());
        Client c(sim);
        uint8_t conn = 0;
        // Besides comparing the names, this call fills `conn`; the reads and writes below depend
        // on it. The absent symbol is expected in the list as well, since its flag affects reads
        // and not the listing.
        QCOMPARE(c.symbolList(conn), sim.symbolNames());

        QVERIFY(sim.setValue("Application.GV_Visu.diB", 123456));
        // Positions 0 and 1 of the result are the symbols 2 (diB) and 7 (rA).
        auto r = c.read({2, 7}, conn);
        QCOMPARE(r.values.value(0), le32(123456));
        // 1.5 as a 32-bit float is 0x3FC00000, sent low byte first.
        QCOMPARE(r.values.value(1), QByteArray::fromHex("0000c03f"));

        // A write with a trailing long text: stored cut to the symbol size, zero kept last.
        const Kv::Header h = c.write({{1, le32(99)}, {3, QByteArray("0123456789ABC")}}, conn);
        QCOMPARE(int(h.type), int(Kv::ReplyWrite));
        QCOMPARE(int(h.status), 0);
        QCOMPARE(sim.value("Application.GV_Visu.diA").toInt(), 99);
        // sA has 10 bytes and the client sent 13. The first nine characters are kept and the tenth
        // byte is the closing zero.
        QCOMPARE(sim.raw("Application.GV_Visu.sA"), QByteArray("012345678\0", 10));
        const auto writes = sim.writes();
        // One datagram with two values gives two records, one per symbol, in the order sent.
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].name, QString("Application.GV_Visu.diA"));
        QCOMPARE(writes[0].requestId, 77u);
        QCOMPARE(writes[0].value.toInt(), 99);
        // A record holds both sides of the cut: the 13 bytes as received and the 10 bytes as
        // stored.
        QCOMPARE(writes[1].received, QByteArray("0123456789ABC"));
        QCOMPARE(writes[1].stored.size(), 10);

        // The same datagram sent again: answered twice, recorded once.
        sim.clear();
        // The datagrams go out from the client's own socket because the replies return to the
        // sender's port, where SyncReadSocket then finds them.
        QUdpSocket *s = c.udp().mainSocket();
        // The temporary from le32 lives until the end of this statement, so the pointer into it is
        // valid while packWrite runs. The payload is built once, because two separately numbered
        // writes would not count as a resend.
        const auto dg = Kv::packWrite(5, conn, {{2, u(le32(1).constData()), 4}});
        QByteArray payload = dg[0].bytes;
        s->writeDatagram(payload, QHostAddress(sim.address()), sim.port());
        s->writeDatagram(payload, QHostAddress(sim.address()), sim.port());
        int replies = 0;
        char buf[64];
        // Counts replies of 10 bytes, the length expected for a write reply, until a read returns
        // something else, normally because nothing more arrives within the reply wait.
        while (c.udp().SyncReadSocket(buf, sizeof buf, s) == 10)
            ++replies;
        QCOMPARE(replies, 2);
        QCOMPARE(sim.writes().size(), 1);
        // The resend does appear in the datagram record, marked as a duplicate, although it adds
        // no write record.
        QCOMPARE(sim.datagrams().size(), 2);
        QVERIFY(sim.datagrams()[1].duplicate);
    }

    // Checks the switches that make the simulator misbehave on purpose, first the symbol flags,
    // then an application change, then the splitting, status and total overrides. The steps build
    // on each other: after the application change the old connection byte is no longer accepted.
    void faultHooks()
    {
        Simulator sim;
        QCOMPARE(sim.loadFixtureText(kFixture), QString());
        QVERIFY(sim.start());
        Client c(sim);
        uint8_t conn = 0;
        QCOMPARE(c.symbolList(conn).size(), 8);

        // ro: status 5 with the index, the value unchanged.
        Kv::Header h = c.write({{4, le32(11)}}, conn);
        QCOMPARE(int(h.status), 5);
        // The reply names the refused symbol by its index, here 4 for diRo.
        QCOMPARE(int(h.index), 4);
        QCOMPARE(sim.value("Application.GV_Visu.diRo").toInt(), 3);

        // absent never appears; e and c stay right; novalue reads L = 0.
        auto r = c.read({0, 5, 6, 1}, conn);
        // Position 1 (symbol 5) is absent, so the reply breaks there into two datagrams: the first
        // carries position 0, the second positions 2 and 3. The header index is the position
        // behind the last value, so index minus count gives the first one: 1 - 1 = 0 and 4 - 2 =
        // 2.
        QCOMPARE(r.headers.size(), 2);
        QCOMPARE(int(r.headers[0].index), 1);
        QCOMPARE(r.counts[0], 1);
        QCOMPARE(int(r.headers[1].index), 4);
        QCOMPARE(r.counts[1], 2);
        // The flag marks the final datagram of the reply, on which Client::read stops.
        QCOMPARE(int(r.headers[1].flag), 1);
        QVERIFY(!r.values.contains(1));
        QCOMPARE(r.values.value(2), QByteArray());
        QCOMPARE(r.values.value(3), le32(-7));

        // Unknown index: status 1.
        r = c.read({0, 200}, conn);
        // The fixture has indices 0 to 7, so 200 does not exist. value(0) yields a default header
        // when no reply came, which turns a lost reply into a failed comparison instead of an
        // access outside the vector.
        QCOMPARE(int(r.headers.value(0).status), 1);

        // Application change: stale connection byte gets status 3, nothing applied.
        QCOMPARE(sim.applicationChange(), QString());
        r = c.read({0}, conn);
        QCOMPARE(int(r.headers.value(0).status), 3);
        h = c.write({{1, le32(1234)}}, conn);
        QCOMPARE(int(h.status), 3);
        // diA still has its value from the fixture, so the refused write left no trace.
        QCOMPARE(sim.value("Application.GV_Visu.diA").toInt(), -7);
        uint8_t newConn = 0;
        c.symbolList(newConn);
        // The new byte must differ from the old one, or a client holding the old list would go
        // unnoticed, and 0 is not accepted as a connection byte.
        QVERIFY(newConn != conn && newConn != 0);
        QCOMPARE(newConn, sim.connectionByte());

        // Split, status override and announced total.
        sim.setSplit(KV_MESSAGE_READ, 2);
        // Five values at two per datagram arrive as 2, 2 and 1. Client::read collects them, so the
        // split must not change the number of values.
        r = c.read({0, 1, 2, 3, 7}, newConn);
        QCOMPARE(r.counts, QVector<int>({2, 2, 1}));
        QCOMPARE(r.values.size(), 5);
        sim.overrideStatus(KV_MESSAGE_READ, 9, 1);
        // The override was set for one reply: the first read gets status 9, the same read right
        // after it status 0 again.
        QCOMPARE(int(c.read({0}, newConn).headers.value(0).status), 9);
        QCOMPARE(int(c.read({0}, newConn).headers.value(0).status), 0);
        sim.setAnnouncedTotal(0);
        // The request is made by hand because Client::symbolList returns the names and not the
        // announced total.
        KvPlcRequest *list = Kv::createSymbolListRequest();
        const int n = c.request(list);
        Kv::releaseRequest(list);
        QCOMPARE(int(Kv::SymbolListReader(u(c.buffer()), n).total()), 0);
    }

    // Covers the ways to attach code to the simulator, a registered behaviour, a write hook and a
    // timer, and then saves the table that resulted from them.
    void hooksAndBehaviours()
    {
        Simulator sim;
        QCOMPARE(sim.loadFixtureText(kFixture), QString());
        QVERIFY(sim.start());
        BehaviourRegistry::add("counting", [] { return std::make_unique<CountingBehaviour>(); });
        QVERIFY(BehaviourRegistry::names().contains("counting"));
        sim.addBehaviour(BehaviourRegistry::create("counting"));
        // The behaviour is attached within addBehaviour, so the count can be compared without
        // waiting.
        QCOMPARE(int(CountingBehaviour::attached), 1);
        QAtomicInt hookCalls;
        sim.onWrite([&](const QVector<WriteRecord> &w) {
            hookCalls += w.size();
            sim.value("Application.GV_Visu.diA"); // the API is usable from a hook
        });
        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        c.write({{1, le32(41)}}, conn);
        // Compared directly after the write: the hook and the behaviour are expected to have run
        // by the time the client has its reply.
        QCOMPARE(int(hookCalls), 1);
        QCOMPARE(int(CountingBehaviour::writes), 1);
        QCOMPARE(sim.value("Application.GV_Visu.diB").toInt(), 42);
        QAtomicInt later;
        sim.after(10, [&] { later = 1; });
        // The timer runs on the simulator's side, so its effect is awaited here rather than
        // compared at once.
        QTRY_COMPARE(int(later), 1);

        // Save writes a fixture that loads back with the current values.
        const QString path = QDir::tempPath() + "/saved.sym";
        QCOMPARE(sim.save(path), QString());
        Simulator again;
        QCOMPARE(again.loadFixture(path), QString());
        // Equal order matters as much as equal names, since a symbol's index is its position in
        // the table.
        QCOMPARE(again.symbolNames(), sim.symbolNames());
        // 42 was set by the behaviour during the run; the original fixture gives diB no value at
        // all.
        QCOMPARE(again.value("Application.GV_Visu.diB").toInt(), 42);
        QCOMPARE(again.value("Application.GV_Visu.sA").toString(), QString("héllo"));
        QVERIFY(again.symbol("Application.GV_Visu.diGone").absent);
    }

    // "alarm-ack": a write that sets bit 16 of the command word clears, at the next
    // tick, the configured error words and then the bit; other writes change nothing.
    void alarmAckBehaviour()
    {
        const char fixture[] = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu;DWORD;5\n"
                               "Application.GV_Visu.V_Maschine.Ma000_Ma.Error.w0;WORD;3\n"
                               "Application.GV_Visu.V_Maschine.Ma000_Ma.Error.w1;WORD;4\n"
                               "Application.GV_Visu.V_Maschine.Ma000_Ma.Error.dwCode0;DWORD;26\n"
                               "Application.GV_Visu.V_AxisHoeh.Error.w0;WORD;8\n";
        const QString command = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
        const QString w0 = "Application.GV_Visu.V_Maschine.Ma000_Ma.Error.w0";
        const QString w1 = "Application.GV_Visu.V_Maschine.Ma000_Ma.Error.w1";
        const QString axis = "Application.GV_Visu.V_AxisHoeh.Error.w0";
        QVERIFY(BehaviourRegistry::names().contains("alarm-ack"));
        {
            // Every error word of the table when none is configured.
            Simulator sim;
            QCOMPARE(sim.loadFixtureText(fixture), QString());
            QVERIFY(sim.start());
            sim.addBehaviour(BehaviourRegistry::create("alarm-ack"));
            // A short tick keeps the test fast; the behaviour does its clearing at a tick and not
            // while the write is handled.
            sim.setTickInterval(20);
            Client c(sim);
            uint8_t conn = 0;
            c.symbolList(conn);
            // Writes 7, which lacks bit 16 (65536). The wait below spans about five ticks, time
            // enough for a wrong clearing to show.
            c.write({{quint16(sim.symbolIndex(command)), le32(5 | 2)}}, conn);
            QTest::qWait(100);
            QCOMPARE(sim.value(w0).toInt(), 3);
            c.write({{quint16(sim.symbolIndex(command)), le32(65536 | 5)}}, conn);
            // The command bit is cleared after the error words. Once the command reads 5 again,
            // the words are already 0 and can be compared without further waiting.
            QTRY_COMPARE(sim.value(command).toUInt(), 5u);
            QCOMPARE(sim.value(w0).toInt(), 0);
            QCOMPARE(sim.value(w1).toInt(), 0);
            QCOMPARE(sim.value(axis).toInt(), 0);
            // A DWORD error code beside the words is not an error word for this behaviour and
            // keeps its value.
            QCOMPARE(sim.value("Application.GV_Visu.V_Maschine.Ma000_Ma.Error.dwCode0").toUInt(), 26u);
        }
        {
            // Only the configured words.
            Simulator sim;
            QCOMPARE(sim.loadFixtureText(fixture), QString());
            QVERIFY(sim.start());
            // Built directly rather than by the registry, to pass a list with w1 as its single
            // entry. The words w0 and axis must then keep 3 and 8.
            sim.addBehaviour(std::make_unique<AlarmAckBehaviour>(QStringList {w1}));
            sim.setTickInterval(20);
            Client c(sim);
            uint8_t conn = 0;
            c.symbolList(conn);
            c.write({{quint16(sim.symbolIndex(command)), le32(65536)}}, conn);
            QTRY_COMPARE(sim.value(command).toUInt(), 0u);
            QCOMPARE(sim.value(w1).toInt(), 0);
            QCOMPARE(sim.value(w0).toInt(), 3);
            QCOMPARE(sim.value(axis).toInt(), 8);
        }
    }

    // "parameterRW": reads answer diDataRead and status 1 at once, writes store the
    // value and answer 2; set answer codes, a missing answer and a delay apply to
    // the requests counted from 1; byControlVisu is never touched.
    void parameterRWBehaviour()
    {
        const char fixture[] = "Application.GV_Visu.V_ModulParameterRW.byModul;BYTE\n"
                               "Application.GV_Visu.V_ModulParameterRW.byParameterNr;BYTE\n"
                               "Application.GV_Visu.V_ModulParameterRW.diDataRead;DINT\n"
                               "Application.GV_Visu.V_ModulParameterRW.diDataWrite;DINT\n"
                               "Application.GV_Visu.V_ModulParameterRW.byControlVisu;BYTE\n"
                               "Application.GV_Visu.V_ModulParameterRW.byStatusPLC;BYTE\n";
        auto var = [](const char *name) { return ParameterRWBehaviour::blockVariable(name); };
        QVERIFY(BehaviourRegistry::names().contains("parameterRW"));
        QTemporaryDir dir;
        QFile par(dir.filePath("Par02.par"));
        QVERIFY(par.open(QIODevice::WriteOnly));
        // Module 2, taken from the file name, gets parameter 0 with value 10 and parameter 5 with
        // value -7. The blank and the bad line are skipped, so the folder load counts 2.
        par.write("0;10;1\n5;-7;0\n\nbad line\n");
        par.close();
        QFile other(dir.filePath("Names.par"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // A file whose name does not have the form of Par02.par is ignored; its parameter 1 must
        // not turn up under module 0.
        other.write("1;99;0\n");
        other.close();

        Simulator sim;
        QCOMPARE(sim.loadFixtureText(fixture), QString());
        QVERIFY(sim.start());
        std::unique_ptr<Behaviour> made = BehaviourRegistry::create("parameterRW");
        // The typed pointer is taken before ownership moves to the simulator. It stays usable
        // because the simulator keeps the behaviour, and it must not be deleted here.
        auto *rw = dynamic_cast<ParameterRWBehaviour *>(made.get());
        QVERIFY(rw);
        sim.addBehaviour(std::move(made));
        QCOMPARE(rw->loadParameterFolder(dir.path()), 2);
        QCOMPARE(rw->parameter(2, 5), -7);
        QVERIFY(!rw->hasParameter(0, 1));
        // The first argument is the number of the request, so the test must issue its requests in
        // exactly the order numbered below.
        rw->setAnswerCode(3, 12);
        rw->setAnswerCode(4, ParameterRWBehaviour::NoAnswer);

        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        auto idx = [&](const char *name) { return quint16(sim.symbolIndex(var(name))); };
        auto byte = [](int v) { return QByteArray(1, char(v)); };
        uint32_t writeId = 100; // distinct, so that no write looks like a resend
        // Plays the HMI's part in three writes. The status is cleared first so that an old answer
        // is not mistaken for the new one, then module, parameter and value are set, and
        // byControlVisu comes last because that write triggers the request and the other fields
        // must be in place by then.
        auto request = [&](int module, int id, int code, qint32 value) {
            c.write({{idx("byStatusPLC"), byte(0)}}, conn, ++writeId);
            c.write(
                {{idx("byModul"), byte(module)}, {idx("byParameterNr"), byte(id)}, {idx("diDataWrite"), le32(value)}},
                conn, ++writeId);
            c.write({{idx("byControlVisu"), byte(code)}}, conn, ++writeId);
        };

        request(2, 5, 1, 0); // 1: read
        QCOMPARE(sim.value(var("diDataRead")).toInt(), -7);
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 1);
        // The code written by the client is still there, since the behaviour answers through the
        // status alone.
        QCOMPARE(sim.value(var("byControlVisu")).toInt(), 1);
        request(2, 0, 3, 44); // 2: write
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 2);
        QCOMPARE(rw->parameter(2, 0), 44);
        request(2, 0, 2, 55); // 3: answered 12, not stored
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 12);
        QCOMPARE(rw->parameter(2, 0), 44);
        request(2, 0, 2, 66); // 4: no answer
        // An answer normally comes with the write, so a short wait is enough to show that none
        // follows.
        QTest::qWait(50);
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 0);
        request(9, 9, 1, 0); // 5: a parameter the table lacks
        // 11 is the behaviour's answer for a module and parameter it has no value for.
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 11);
        // Code 4 must not be counted; otherwise the request after it would be the seventh and the
        // list below would have a row more.
        c.write({{idx("byControlVisu"), byte(4)}}, conn, ++writeId); // no request
        rw->setAnswerDelay(150);
        request(2, 5, 2, 8); // 6: answered late
        // With the delay of 150 ms the status is still the 0 written at the start of the request;
        // the 2 appears later.
        QCOMPARE(sim.value(var("byStatusPLC")).toInt(), 0);
        QTRY_COMPARE(sim.value(var("byStatusPLC")).toInt(), 2);

        QVector<QVector<int>> seen;
        // Flattens the records into plain numbers, in the order module, parameter, value, code,
        // answer, so that the whole history is compared at once.
        for (const ParameterRWBehaviour::Request &r : rw->requests())
            seen.append({r.module, r.id, r.value, r.code, r.answer});
        // For a read, the value column holds what was read (-7, or 0 for the parameter that does
        // not exist). For a write it holds what was sent, even when it was not stored, as with 55
        // and 66.
        const QVector<QVector<int>> expected {{2, 5, -7, 1, 1},  {2, 0, 44, 3, 2},
                                              {2, 0, 55, 2, 12}, {2, 0, 66, 2, ParameterRWBehaviour::NoAnswer},
                                              {9, 9, 0, 1, 11},  {2, 5, 8, 2, 2}};
        QCOMPARE(seen, expected);
    }

    // "reinit-ack": a write with bit 0x200000 of the command word is counted and the
    // bit cleared at the next tick; the other bits stay.
    void reinitAckBehaviour()
    {
        const QString command = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
        Simulator sim;
        QCOMPARE(sim.loadFixtureText(command + ";DWORD;0\n"), QString());
        QVERIFY(sim.start());
        std::unique_ptr<Behaviour> made = BehaviourRegistry::create("reinit-ack");
        auto *ack = dynamic_cast<ReinitAckBehaviour *>(made.get());
        QVERIFY(ack);
        sim.addBehaviour(std::move(made));
        sim.setTickInterval(20);
        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        // 0x5 has other bits set but not 0x200000. Three ticks later the count must still be 0.
        c.write({{quint16(sim.symbolIndex(command)), le32(0x5)}}, conn, 1);
        QTest::qWait(60);
        QCOMPARE(ack->requestCount(), 0);
        c.write({{quint16(sim.symbolIndex(command)), le32(0x200005)}}, conn, 2);
        // The request is counted while the write is handled, so no waiting is needed; the bit
        // itself is cleared at a later tick.
        QCOMPARE(ack->requestCount(), 1);
        QTRY_COMPARE(sim.value(command).toUInt(), 5u);
    }

    // "cartridge-test": a write with bit 512 of dwVorwahlVonVisu2 starts the test, which
    // clears that bit after the configured ticks and keeps the other bits; a write
    // while it runs does not restart it, and the next write after its end does.
    void cartridgeTestBehaviour()
    {
        const QString command = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2";
        Simulator sim;
        QCOMPARE(sim.loadFixtureText(command + ";DWORD;0\n"), QString());
        QVERIFY(sim.start());
        std::unique_ptr<Behaviour> made = BehaviourRegistry::create("cartridge-test");
        auto *test = dynamic_cast<CartridgeTestBehaviour *>(made.get());
        QVERIFY(test);
        QCOMPARE(test->ticks(), int(CartridgeTestBehaviour::DefaultTicks));
        // Ten ticks of 20 ms give the test run about 200 ms, long enough for the second write to
        // arrive while it is still running. A much smaller product would make that step depend on
        // timing.
        test->setTicks(10);
        sim.addBehaviour(std::move(made));
        sim.setTickInterval(20);
        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        const quint16 index = quint16(sim.symbolIndex(command));
        // 0x1004 lacks bit 512 (0x200), while 0x1204 below is the same value with that bit added.
        // The remaining 0x1004 is what must survive the clearing.
        c.write({{index, le32(0x1004)}}, conn, 1);
        QTest::qWait(60);
        QCOMPARE(test->testCount(), 0);
        c.write({{index, le32(0x1204)}}, conn, 2);
        QCOMPARE(test->testCount(), 1);
        QVERIFY(test->running());
        // The new id keeps this from being byte for byte the previous write. As a resend it would
        // be dropped before the behaviour sees it, and the check for no restart would prove
        // nothing.
        c.write({{index, le32(0x1204)}}, conn, 3);
        QCOMPARE(test->testCount(), 1);
        QTRY_COMPARE(sim.value(command).toUInt(), 0x1004u);
        // The end of the test clears the bit and the running state together, so the next write
        // with the bit starts a second test.
        QVERIFY(!test->running());
        c.write({{index, le32(0x1204)}}, conn, 4);
        QCOMPARE(test->testCount(), 2);
        QTRY_COMPARE(sim.value(command).toUInt(), 0x1004u);
    }

    // "version-request": bit 1024 of the command word is cleared at the next tick,
    // which posts the hardware telegram; the software telegram follows two ticks later.
    void versionRequestBehaviour()
    {
        const QString command = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
        const QString array = VersionRequestBehaviour::arraySymbol();
        const QString status = VersionRequestBehaviour::statusSymbol();
        Simulator sim;
        // The status starts at 255, a value neither telegram sets, so that the later 1 and 2 are
        // real changes.
        QCOMPARE(sim.loadFixtureText(command + ";DWORD;0\n" + array + "[0..30];DINT\n" + status + ";BYTE;255\n"),
                 QString());
        QVERIFY(sim.start());
        std::unique_ptr<Behaviour> made = BehaviourRegistry::create("version-request");
        auto *versions = dynamic_cast<VersionRequestBehaviour *>(made.get());
        QVERIFY(versions);
        versions->setHardwareWords({0x0A0B0C0D});
        versions->setSoftwareWords({0x01020304, 7});
        sim.addBehaviour(std::move(made));
        // A longer tick than in the other tests: the hardware telegram stands for two ticks, about
        // 300 ms, and the comparisons after the first QTRY must finish before the software
        // telegram replaces it.
        sim.setTickInterval(150);
        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        // 0x404 is bit 1024 plus bit 4, so 4 must be left after the clearing.
        c.write({{quint16(sim.symbolIndex(command)), le32(0x404)}}, conn, 1);
        QCOMPARE(versions->requestCount(), 1);
        QTRY_COMPARE(sim.value(command).toUInt(), 4u);
        // Element 0 tells the telegrams apart, 0x4000 for hardware and 0x8000 for software; the
        // configured words follow from element 1. With one hardware word, element 2 stays 0.
        QCOMPARE(sim.value(array + "[0]").toInt(), 0x4000);
        QCOMPARE(sim.value(array + "[1]").toInt(), 0x0A0B0C0D);
        QCOMPARE(sim.value(array + "[2]").toInt(), 0);
        QCOMPARE(sim.value(status).toInt(), 1);
        // Waits for element 0 to change; the words and the status of the software telegram must
        // then be there as well.
        QTRY_COMPARE(sim.value(array + "[0]").toInt(), 0x8000);
        QCOMPARE(sim.value(array + "[1]").toInt(), 0x01020304);
        QCOMPARE(sim.value(array + "[2]").toInt(), 7);
        QCOMPARE(sim.value(status).toInt(), 2);
    }

    // Both simulators are alive at once, so the second start must find a loopback address of its
    // own. This is what lets several test programs run side by side.
    void parallelSimulatorsGetTheirOwnAddress()
    {
        Simulator a, b;
        QVERIFY(a.start());
        QVERIFY(b.start());
        QVERIFY(a.address() != b.address());
        QVERIFY(a.address().startsWith("127.0.0."));
    }

    void executable()
    {
        QTemporaryDir dir;
        const QString fixture = dir.filePath("f.sym");
        QFile f(fixture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kFixture);
        f.close();

        QProcess p;
        p.setProgram(PLCSIM_PATH);
        // With "auto" the program chooses the address itself, so the test has to learn it from the
        // READY line before it can send anything.
        p.setArguments(
            {"--symbols", fixture, "--address", "auto", "--port", "14589", "--trace", dir.filePath("trace.txt")});
        p.start();
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 30000); // slow start under ThreadSanitizer
        const QString ready = QString::fromUtf8(p.readLine()).trimmed();
        const QRegularExpression readyLine("^READY (127\\.0\\.0\\.\\d+):14589 8 symbols$");
        QVERIFY2(readyLine.match(ready).hasMatch(), qPrintable(ready));
        const QString address = readyLine.match(ready).captured(1);

        // Client takes its address from a Simulator object, which does not exist in this process,
        // so the transport is used directly.
        KvUdpClient udp;
        udp.setPlcAddress(QHostAddress(address));
        udp.setPlcPort(14589);
        udp.setReplyWait(500 * TestSupport::peerWaitScale());
        char buf[Kv::MaxDatagram];
        KvPlcRequest *hello = Kv::createHelloRequest();
        const int n = udp.SyncReqSocket(hello, buf, sizeof buf, udp.mainSocket());
        Kv::releaseRequest(hello);
        uint8_t v[3];
        QVERIFY(Kv::decodeHelloReply(u(buf), n, v));
        QCOMPARE(QString("%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]), QString("1.0.3"));

        // Five commands give five answer lines. The third value is a number too large for a DINT
        // and the fourth is no number, which must give different errors; the last get shows that
        // neither changed the value.
        p.write("set Application.GV_Visu.diB 31337\nget Application.GV_Visu.diB\n"
                "set Application.GV_Visu.diB 99999999999\nset Application.GV_Visu.diB 12x\n"
                "get Application.GV_Visu.diB\n");
        // Peeking counts the lines without consuming them, so the five reads below still find
        // their complete answers.
        QTRY_VERIFY(p.bytesAvailable() > 0 && QByteArray(p.peek(400)).count('\n') >= 5);
        QCOMPARE(p.readLine().trimmed(), QByteArray("OK"));
        QCOMPARE(p.readLine().trimmed(), QByteArray("31337"));
        QCOMPARE(p.readLine().trimmed(), QByteArray("ERROR value out of range for Application.GV_Visu.diB"));
        QCOMPARE(p.readLine().trimmed(), QByteArray("ERROR bad value for Application.GV_Visu.diB"));
        QCOMPARE(p.readLine().trimmed(), QByteArray("31337"));
        KvPlcRequest *list = Kv::createSymbolListRequest();
        int m = udp.SyncReqSocket(list, buf, sizeof buf, udp.mainSocket());
        Kv::releaseRequest(list);
        const uint8_t conn = Kv::SymbolListReader(u(buf), m).header().connection;
        uint32_t counter = 0;
        // Index 2 is diB, the symbol set by command above, so the change made through stdin is
        // seen over UDP.
        const uint16_t idx[] = {2};
        auto reads = Kv::createReadRequests(idx, 1, counter, conn);
        m = udp.SyncReqSocket(reads[0], buf, sizeof buf, udp.mainSocket());
        // A single index gives a single request datagram, so releasing the first one is enough.
        Kv::releaseRequest(reads[0]);
        Kv::ReadReplyReader rr(u(buf), m, 1);
        Kv::ReadValue val;
        QVERIFY(rr.next(val));
        QCOMPARE(Kv::get32(val.bytes), 31337u);

        p.closeWriteChannel(); // end of stdin is ignored
        // The process must still be running after 200 ms, which is why a timeout is the good
        // result here.
        QVERIFY(!p.waitForFinished(200));
        ::kill(pid_t(p.processId()), SIGTERM);
        // The signal must lead to an orderly end with code 0. Without a handler the process would
        // be reported as crashed.
        QVERIFY(p.waitForFinished(3000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFile(dir.filePath("trace.txt")).size() > 0);

        QProcess q;
        q.start(PLCSIM_PATH, {"--symbols", fixture, "--address", "auto"});
        QVERIFY(q.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(q.canReadLine(), 15000);
        // The second way to stop the program is the quit command; no port is given, so the default
        // is covered too.
        q.write("quit\n");
        QVERIFY(q.waitForFinished(3000));
        QCOMPARE(q.exitCode(), 0);

        QFile bad(dir.filePath("bad.sym"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("a;DINT\nb;NOPE\n");
        bad.close();
        QProcess r;
        r.start(PLCSIM_PATH, {"--symbols", bad.fileName(), "--address", "auto"});
        QVERIFY(r.waitForFinished(3000));
        // A bad fixture ends the program with code 2, and the message carries the file and the
        // line, here the second.
        QCOMPARE(r.exitCode(), 2);
        QVERIFY(r.readAllStandardError().contains("bad.sym:2: unknown type"));
    }

    // "testrun=FILE": the step handshake as the HMI's test run sees it: the array
    // before the step word, the next step on the matching acknowledgement, 0 between
    // equal steps, step numbers above 32767, the stop on the preselection's end.
    void testrunBehaviour()
    {
        const QString preselection = TestrunBehaviour::preselection();
        const QString step = TestrunBehaviour::stepWord();
        const QString ack = TestrunBehaviour::acknowledgeWord();
        QByteArray fixture = "Application.GV_Visu.arDiagnoseData[0..9];DINT\n";
        fixture += preselection.toUtf8() + ";BOOL\n" + step.toUtf8() + ";WORD\n" + ack.toUtf8() + ";WORD\n";
        QTemporaryDir dir;
        QFile script(dir.filePath("run.txt"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Four steps: 601 with ten values, 3001 twice in a row, and 40000, which is above the
        // signed 16-bit range. Missing values must read as 0.
        script.write("# step;d1..d10\n601;1;2;3;4;5;6;7;8;9;10\n\n3001;12345\n3001;5\n40000;-1\n");
        script.close();

        // The registry: the argument goes to the factory; bare names stay bare.
        QVERIFY(BehaviourRegistry::names().contains("testrun"));
        // Without a path there is no script to read, so the factory returns null, as it does for a
        // missing file. A behaviour that takes no argument refuses one in the same way.
        QVERIFY(!BehaviourRegistry::create("testrun"));
        QVERIFY(!BehaviourRegistry::create("testrun=" + dir.filePath("missing.txt")));
        QVERIFY(!BehaviourRegistry::create("reinit-ack=x"));
        QVERIFY(BehaviourRegistry::create("reinit-ack"));
        QVector<TestrunBehaviour::Step> steps;
        QString error;
        // One line for each reason to refuse a step: a value that is no number, a step number
        // above 65535, and eleven values.
        QVERIFY(!TestrunBehaviour::parseScript("601;x\n", &steps, &error));
        QVERIFY(!TestrunBehaviour::parseScript("70000;1\n", &steps, &error));
        QVERIFY(!TestrunBehaviour::parseScript("1;1;2;3;4;5;6;7;8;9;10;11\n", &steps, &error));

        Simulator sim;
        QCOMPARE(sim.loadFixtureText(fixture), QString());
        QVERIFY(sim.start());
        std::unique_ptr<Behaviour> made = BehaviourRegistry::create("testrun=" + script.fileName());
        auto *run = dynamic_cast<TestrunBehaviour *>(made.get());
        QVERIFY(run);
        // Shorter than the default of 400 ms to save time, yet long enough to observe the array
        // before the step word changes.
        run->setPostDelay(150);
        sim.addBehaviour(std::move(made));

        Client c(sim);
        uint8_t conn = 0;
        c.symbolList(conn);
        uint32_t writeId = 500;
        auto index = [&](const QString &name) { return quint16(sim.symbolIndex(name)); };
        // The wire form of a WORD, low byte first: 40000 is 0x9C40 and becomes 40 9C.
        auto word = [](int v) {
            QByteArray b(2, 0);
            b[0] = char(v & 0xFF);
            b[1] = char((v >> 8) & 0xFF);
            return b;
        };
        auto setPreselection = [&](bool on) {
            c.write({{index(preselection), QByteArray(1, char(on ? 1 : 0))}}, conn, ++writeId);
        };
        auto acknowledge = [&](int v) { c.write({{index(ack), word(v)}}, conn, ++writeId); };
        auto element = [&](int i) { return sim.value(TestrunBehaviour::diagnosisElement(i)).toInt(); };
        auto stepValue = [&] { return sim.value(step).toUInt(); };

        // Start: the array at once, the step word after the delay.
        setPreselection(true);
        QCOMPARE(element(0), 1);
        QCOMPARE(element(9), 10);
        // The step word is still 0 although the array is complete; this order is the point of the
        // handshake.
        QCOMPARE(stepValue(), 0u);
        QTRY_COMPARE(stepValue(), 601u);
        // A wrong acknowledgement is recorded and changes nothing.
        acknowledge(5);
        // Twice the post delay, so a step posted by mistake would have arrived by now.
        QTest::qWait(300);
        QCOMPARE(stepValue(), 601u);
        acknowledge(601);
        QCOMPARE(element(0), 12345);
        QCOMPARE(element(1), 0);
        // The array already belongs to step 3001 while the word still shows 601, until the delay
        // has passed.
        QCOMPARE(stepValue(), 601u);
        QTRY_COMPARE(stepValue(), 3001u);
        // The same step number again: 0 in between.
        acknowledge(3001);
        QCOMPARE(stepValue(), 0u);
        // The array of the second 3001 is in place together with the 0, before the number appears
        // again.
        QCOMPARE(element(0), 5);
        QTRY_COMPARE(stepValue(), 3001u);
        acknowledge(3001);
        QTRY_COMPARE(stepValue(), 40000u);
        QCOMPARE(element(0), -1);
        acknowledge(40000);
        QTest::qWait(300);
        // There is no step after 40000, so its acknowledgement leaves the word as it is and the
        // run stays on.
        QCOMPARE(stepValue(), 40000u);
        QCOMPARE(run->postedCount(), 4);
        // The list includes the 5 that matched no step, so a test can also see wrong
        // acknowledgements.
        QCOMPARE(run->acknowledgements(), (QVector<quint16> {5, 601, 3001, 3001, 40000}));

        // The preselection's end stops the run; a new start begins at the first step.
        setPreselection(false);
        QCOMPARE(stepValue(), 0u);
        QVERIFY(!run->running());
        setPreselection(true);
        QTRY_COMPARE(stepValue(), 601u);
        // A stop before the delayed step word: nothing comes afterwards.
        acknowledge(601);
        // Arrives within the 150 ms in which step 3001 is waiting for its step word. The pending
        // callback must find its run ended and leave the 0 alone.
        setPreselection(false);
        QTest::qWait(300);
        QCOMPARE(stepValue(), 0u);
    }

    // The standalone simulator takes "--behaviour testrun=FILE" and refuses a bad one.
    void testrunOption()
    {
        QTemporaryDir dir;
        const QString fixture = dir.filePath("f.sym");
        QFile f(fixture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kFixture);
        f.close();
        QFile script(dir.filePath("run.txt"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("601;1\n");
        script.close();

        QProcess good;
        // The option may be given more than once, and the behaviours are created at the start. The
        // fixture holds none of the test-run symbols, so this checks the loading and not the
        // handshake.
        good.start(PLCSIM_PATH,
                   {"--symbols", fixture, "--address", "auto", "--port", "14589", "--behaviour",
                    "testrun=" + script.fileName(), "--behaviour", "reinit-ack"});
        QVERIFY(good.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(good.canReadLine(), 30000);
        QVERIFY(good.readLine().startsWith("READY "));
        good.write("quit\n");
        QVERIFY(good.waitForFinished(10000));
        QCOMPARE(good.exitCode(), 0);

        QProcess bad;
        bad.start(PLCSIM_PATH,
                  {"--symbols", fixture, "--address", "auto", "--port", "14589", "--behaviour",
                   "testrun=" + dir.filePath("missing.txt")});
        // A behaviour that cannot be created ends the program instead of letting it run without
        // it; the exit code is 2, as for a bad fixture.
        QVERIFY(bad.waitForFinished(30000));
        QCOMPARE(bad.exitCode(), 2);
        QVERIFY(bad.readAllStandardError().contains("testrun"));
    }
};

// Supplies the main function for the test class. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
PANEL_TEST_MAIN(TestPlcSim)
#include "tst_plcsim.moc"
