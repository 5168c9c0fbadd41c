/*
 * Runs the UDP client KvPlcHandler against a simulated PLC and checks result codes, datagrams and
 * the values on both sides. init() makes a fresh client with logging on; most tests then load
 * symbols with startSim() and call connect() before they read or write. Faults such as lost, late
 * or malformed replies are set on the simulator: those set before connect() can hit the connection
 * itself, those set later hit the requests that follow. The simulator's journal is cleared before
 * a step whose datagrams are counted. One test talks to the simulator as a separate process
 * instead.
 */
#include "hmi/PlcApi/kvplchandler.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "tools/plcsim/simulator.h"

#include "hmi/PlcApi/tests/plctestsupport.h"
#include "testing/support/testsupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace {

// One symbol per line: name, type, start value and an optional property. The line order gives the
// symbol index, so sA has index 2. The property "ro" makes the simulator refuse writes, "novalue"
// makes a read come back without a value, and "size=3" sets the value length in bytes.
const char kFixture[] = "Application.GV_Visu.bA;BOOL;true\n"
                        "Application.GV_Visu.diA;DINT;-7\n"
                        "Application.GV_Visu.sA;STRING;abc\n"
                        "Application.GV_Visu.xRaw;#45;9\n"
                        "Application.GV_Visu.diRo;DINT;3;ro\n"
                        "Application.GV_Visu.byA;BYTE;5\n"
                        "Application.GV_Visu.rawOdd;#2;0x030201;size=3\n"
                        "Application.GV_Visu.diNone;DINT;1;novalue\n";

// Notes the client's state at the moment of the call, so a notification sent before the state has
// changed would show the old one. The vectors have no lock, which means that notifications must
// not overlap.
class StateRecorder : public CPLCHandlerCallback
{
public:
    int Notify(CPLCHandler *client, CallbackAddInfoTag info) override
    {
        states << client->GetState();
        threads << QThread::currentThread();
        infos << info.data;
        return 0;
    }
    QVector<int> states;
    QVector<QThread *> threads;
    QVector<void *> infos;
};

class ScanRecorder : public CPLCHandlerCallback
{
public:
    int Notify(CPLCHandler *, CallbackAddInfoTag info) override
    {
        const auto *r = static_cast<const KvScanResult *>(info.data);
        // The address is read up to its zero byte or 30 characters, whichever comes first, and is
        // copied into the string, so nothing points into the result afterwards.
        results << QString("%1:%2").arg(QString::fromLatin1(r->address, int(qstrnlen(r->address, 30)))).arg(r->port);
        return 0;
    }
    QStringList results;
};

QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    // The cast to unsigned keeps the bit pattern: -7 is stored as 0xFFFFFFF9.
    Kv::put32(reinterpret_cast<unsigned char *>(b.data()), uint32_t(v));
    return b;
}

QString dinits(int n)
{
    // dinits(300) gives a single line with the range 0..299, which the simulator expands to 300
    // symbols, ar[0] to ar[299].
    return QString("Application.GV_Visu.ar[0..%1];DINT\n").arg(n - 1);
}

} // namespace

class TestKvPlcHandler : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the client goes before the simulator it talks to,
    // as in cleanup().
    std::unique_ptr<PlcSim::Simulator> m_sim;
    std::unique_ptr<KvPlcHandler> m_plc;
    // Connect() takes a writable char pointer, so the address needs storage of its own.
    QByteArray m_host;

    void startSim(const QString &fixture)
    {
        // A running simulator is replaced, and m_host follows the new one. A test can therefore
        // call this again to connect the same client to another symbol list.
        m_sim.reset(new PlcSim::Simulator);
        QCOMPARE(m_sim->loadFixtureText(fixture), QString());
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
        m_host = m_sim->address().toLatin1();
    }
    int connect() { return m_plc->Connect(m_host.data(), const_cast<char *>("dev")); }
    QString logText() { return readTextFile(m_plc->logger().fileName()); }

private slots:
    void init()
    {
        m_plc.reset(new KvPlcHandler);
        // The reply wait in milliseconds. Tests that lose all sends of a request wait it out once
        // per send, so it decides how long they take.
        m_plc->SetTimeout(200 * TestSupport::peerWaitScale());
        m_plc->SetLogging(255, 15);
    }
    void cleanup()
    {
        // A test that failed early leaves its local state recorder registered.
        if (m_plc)
            m_plc->SetStateChangedCallback(nullptr);
        m_plc.reset();
        m_sim.reset();
    }

    void factoryAndUnconnectedAnswers()
    {
        // Kind 0 is the UDP client; 1 and 7 are not named kinds and fall through CreateClient to
        // the same class.
        for (int kind : {0, 1, 7}) {
            std::unique_ptr<PlcClient> c(PlcClient::CreateClient(KV_CLIENT(kind)));
            QVERIFY(dynamic_cast<KvPlcHandler *>(c.get()));
        }
        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        PlcSymbolDesc desc;
        // The missing output pointer is reported as 9 although there is no link either, so
        // parameters are checked before the link; the next call, with both pointers given, gets 1.
        QCOMPARE(m_plc->GetAllItems(nullptr, &count), 9);
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 1);
        QCOMPARE(m_plc->GetItem(const_cast<char *>("x"), &desc), 1);
        CNames names({"x"});
        unsigned char v[4] = {};
        unsigned char *values[] = {v};
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, values), 1);
        PlcVarValue **out = nullptr;
        // This call answers a handle and not a code, so the reason for the null has to be fetched
        // with GetLastError().
        QVERIFY(!m_plc->SyncReadVarsFromPlc(names.data(), 1, &out, &count));
        QCOMPARE(m_plc->GetLastError(), 1);
        char buffer[4];
        // The number is returned whatever the size of the buffer. Four bytes take just "V1.0",
        // with no zero after it, hence the explicit length in the comparison below.
        QCOMPARE(m_plc->GetVersion(buffer, 4), 0x01000800);
        QCOMPARE(QByteArray(buffer, 4), QByteArray("V1.0"));
        QCOMPARE(m_plc->GetState(), 0);
        QCOMPARE(m_plc->CycGetUpdateRate(nullptr), 0xFFFFFFFFul);
        // Rate 0 is refused with 9 even though the handle is null as well; with an acceptable rate
        // of 10 the null handle is what is reported, as 3.
        QCOMPARE(m_plc->CycSetUpdateRate(nullptr, 0), 9);
        QCOMPARE(m_plc->CycSetUpdateRate(nullptr, 10), 3);
    }

    void connectLoadsTheSymbolTable()
    {
        startSim(kFixture);
        StateRecorder states;
        m_plc->SetStateChangedCallback(&states);
        QCOMPARE(connect(), 0);
        QCOMPARE(m_plc->GetState(), 4);
        QCOMPARE(states.states, QVector<int>({4}));
        // The state change is reported from within Connect(), on the caller's thread.
        QCOMPARE(states.threads.first(), QThread::currentThread());
        QCOMPARE(states.infos.first(), nullptr);

        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 0);
        QCOMPARE(count, 8ul);
        const QStringList names = m_sim->symbolNames();
        // Descriptors come in the order of the PLC's list, so position and symbolIndex agree here.
        for (unsigned long i = 0; i < count; ++i) {
            QCOMPARE(QString::fromLatin1(descs[i].name), names[int(i)]);
            QCOMPARE(descs[i].symbolIndex, unsigned(i));
        }
        QCOMPARE(descs[2].typeIndex, 13);
        QCOMPARE(QString(descs[2].typeName), QString("STRING"));
        // The size comes from the type table and not from the value, which is just "abc".
        QCOMPARE(descs[2].size, 255u);
        // The raw type #45 has no index of its own in the client and ends up as MAX.
        QCOMPARE(descs[3].typeIndex, 26);
        QCOMPARE(QString(descs[3].typeName), QString("MAX"));
        PlcSymbolDesc one;
        QCOMPARE(m_plc->GetItem(const_cast<char *>("Application.GV_Visu.diA"), &one), 0);
        QCOMPARE(one.typeIndex, 7);
        QCOMPARE(m_plc->GetItem(const_cast<char *>("nope"), &one), 20);

        // A second Connect reports 5, then 4.
        QCOMPARE(connect(), 0);
        QCOMPARE(states.states, QVector<int>({4, 5, 4}));
        QCOMPARE(m_plc->Disconnect(), 0);
        // The symbol list goes with the link, so the call answers as it did before the first
        // Connect().
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 1);
        // The name must be fetched now, because the logger is destroyed together with the client.
        const QString logFile = m_plc->logger().fileName();
        m_plc.reset();
        // Disconnect() and the destructor together add 5 and then -1 to the list.
        QCOMPARE(states.states, QVector<int>({4, 5, 4, 5, -1}));
        // A continued line reaches the file with the next flush (here: closing the log).
        QVERIFY(readTextFile(logFile).contains(": Connected to Server: " + m_sim->address()));
        QVERIFY(readTextFile(logFile).contains("Server Version: : 1.0.3"));
    }

    void getItemFindsEveryNameInAnyOrder()
    {
        // The lookups of a cycle mostly go through the table in order; whatever the
        // order, each name leads to its own descriptor and a near miss to none.
        startSim(dinits(300) + kFixture);
        QCOMPARE(connect(), 0);
        const QStringList names = m_sim->symbolNames();
        QVector<int> order;
        for (int i = 0; i < names.size(); ++i)
            order << i;
        QVector<int> reversed(order.crbegin(), order.crend());
        // 300 + 8 = 308 symbols, and 37 shares no factor with 308, so each symbol is visited once:
        // 0, 37, 74 and so on to 296, then 333 - 308 = 25.
        QVector<int> strided;
        for (int i = 0; i < names.size(); ++i)
            strided << (i * 37) % names.size();
        // The in-order pass comes again at the end, so it starts from wherever the strided pass
        // has left the lookup.
        for (const QVector<int> &sequence : {order, reversed, strided, order}) {
            for (int i : sequence) {
                QByteArray name = names.at(i).toLatin1();
                PlcSymbolDesc d;
                QCOMPARE(m_plc->GetItem(name.data(), &d), 0);
                QCOMPARE(int(d.symbolIndex), m_sim->symbolIndex(names.at(i)));
                QCOMPARE(QByteArray(d.name), name);
                QCOMPARE(m_plc->GetPlcSymDesc(name.constData())->symbolIndex, d.symbolIndex);
                // Near misses are one character off at the end, where a comparison that stops too
                // early would accept them. The shorter text is tested only if it is no symbol
                // itself.
                QByteArray shorter = name.left(name.size() - 1);
                QByteArray longer = name + "0";
                if (!names.contains(QString::fromLatin1(shorter)))
                    QCOMPARE(m_plc->GetItem(shorter.data(), &d), 20);
                QCOMPARE(m_plc->GetItem(longer.data(), &d), 20);
            }
        }
        // After a new Connect the index is that of the new list.
        QCOMPARE(m_plc->Disconnect(), 0);
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        PlcSymbolDesc d;
        QCOMPARE(m_plc->GetItem(const_cast<char *>("Application.GV_Visu.ar[5]"), &d), 20);
        QCOMPARE(m_plc->GetItem(const_cast<char *>("Application.GV_Visu.diA"), &d), 0);
        // diA had index 301 behind the 300 array elements and has index 1 now, so an entry left
        // from the old list would show.
        QCOMPARE(int(d.symbolIndex), m_sim->symbolIndex("Application.GV_Visu.diA"));
    }

    void helloVersions_data()
    {
        QTest::addColumn<QByteArray>("hello"); // empty: the simulator's own reply
        QTest::addColumn<QVector<int>>("version");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("answer");
        // The answers are 0 for the supported version, 19 for a well-formed reply with another
        // version, and -1 when no acceptable reply arrives.
        QTest::newRow("1.0.3") << QByteArray() << QVector<int>({1, 0, 3}) << false << 0;
        QTest::newRow("1.0.2") << QByteArray() << QVector<int>({1, 0, 2}) << false << 19;
        QTest::newRow("2.5.0") << QByteArray() << QVector<int>({2, 5, 0}) << false << 19;
        QTest::newRow("0.9.9") << QByteArray() << QVector<int>({0, 9, 9}) << false << 19;
        // This row and the next lie one byte below and one above the 13 bytes of a well-formed
        // reply, so the length must match exactly.
        QTest::newRow("12 bytes") << QByteArray(12, '\x01') << QVector<int>({1, 0, 3}) << false << -1;
        QTest::newRow("14 bytes") << QByteArray::fromHex("0000000000010000000001000300") << QVector<int>({1, 0, 3})
                                  << false << -1;
        // Length and version are right here, but byte 4, the message type, is 1 instead of 0.
        QTest::newRow("type 1") << QByteArray::fromHex("00000000010100000000010003") << QVector<int>({1, 0, 3}) << false
                                << -1;
        QTest::newRow("no reply") << QByteArray() << QVector<int>({1, 0, 3}) << true << -1;
    }
    void helloVersions()
    {
        QFETCH(QByteArray, hello);
        QFETCH(QVector<int>, version);
        QFETCH(bool, silent);
        QFETCH(int, answer);
        startSim(kFixture);
        m_sim->setVersion(version[0], version[1], version[2]);
        m_sim->setHelloReply(hello);
        m_sim->setSilent(silent);
        QCOMPARE(connect(), answer);
        QCOMPARE(m_plc->GetLastError(), answer);
        // A failed hello leaves the state at 0, unlike a failed symbol list, which sets it to 2.
        QCOMPARE(m_plc->GetState(), answer == 0 ? 4 : 0);
        // The hello is sent three times before the client gives up.
        if (silent)
            QCOMPARE(m_sim->requestCount(KV_MESSAGE_HELLO), 3);
        if (answer == 19)
            QVERIFY(logText().contains("Connection failed, the CoDeSys is not supported"));
    }

    void symbolListResendAndFailures()
    {
        startSim(kFixture);
        // Three symbols per datagram split the eight into 3 + 3 + 2. The second datagram is lost,
        // so position 3 is the first one missing.
        m_sim->setSplit(KV_MESSAGE_SYMBOL_LIST, 3);
        m_sim->dropReplyDatagrams(KV_MESSAGE_SYMBOL_LIST, 1, 1);
        QCOMPARE(connect(), 0);
        QByteArray resend;
        for (const auto &d : m_sim->datagrams()) {
            // Byte 4 is the message type, 1 for the symbol list, and a 0 in byte 5 sets the resend
            // apart from the first request. The last match is kept.
            if (d.bytes[4] == 1 && d.bytes[5] == 0)
                resend = d.bytes;
        }
        QCOMPARE(resend.size(), 10);
        // The 16-bit number at byte 6 is the position from which the list is asked for again.
        QCOMPARE(int(Kv::get16(reinterpret_cast<const unsigned char *>(resend.constData()) + 6)), 3);
        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 0);
        // A symbol that was not fetched again would have left a descriptor with a null name.
        for (unsigned long i = 0; i < count; ++i)
            QVERIFY(descs[i].name);

        // One datagram per reply from here on, so no late datagram of a failed load is
        // still on its way when the next Connect starts.
        m_sim->setSplit(KV_MESSAGE_SYMBOL_LIST, 0);
        m_sim->overrideStatus(KV_MESSAGE_SYMBOL_LIST, 3, 1);
        // A status of 3 in the reply ends the load with 8, while three lost requests below end it
        // with 5. Both leave the state at 2.
        QCOMPARE(connect(), 8);
        QCOMPARE(m_plc->GetState(), 2);
        m_sim->dropRequests(KV_MESSAGE_SYMBOL_LIST, 3);
        QCOMPARE(connect(), 5);
        QCOMPARE(m_plc->GetState(), 2);
        QVERIFY(logText().contains("can not receive the symbol list from server"));

        startSim("# no symbols\n");
        // An empty list gives the same code and state as a list that did not arrive; the log line
        // tells the two apart.
        QCOMPARE(connect(), 5);
        QCOMPARE(m_plc->GetState(), 2);
        QVERIFY(logText().contains("Server has no symbols! check if the symbols are Exported in CoDeSys"));
    }

    void readsAcrossRequestsAndDatagrams()
    {
        // 635 names do not fit into one request. The last element gets a value of its own, so the
        // check on it shows that the second request's values land at the right positions.
        startSim(dinits(635));
        QCOMPARE(m_sim->setValue("Application.GV_Visu.ar[634]", 634634), true);
        QCOMPARE(connect(), 0);
        QStringList all = m_sim->symbolNames();
        CNames names(all);
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        // Clearing the journal leaves out the requests made by connect(), so the count below is
        // that of the read alone.
        m_sim->clear();
        HVARLIST list = m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count);
        QVERIFY(list);
        QCOMPARE(count, 635ul);
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_READ), 2);
        QCOMPARE(list->firstRead, 0);
        QCOMPARE(Kv::get32(PlcValue::data(values[634])), 634634u);
        QCOMPARE(int(PlcValue::quality(values[634])), 0xFF);
        QCOMPARE(m_plc->SyncReadVarsFromPlcReleaseValues(list), 0);

        // One unknown name: nothing is sent, the last error stays.
        CNames unknown({"Application.GV_Visu.ar[0]", "Application.GV_Visu.nope"});
        m_sim->clear();
        QVERIFY(!m_plc->SyncReadVarsFromPlc(unknown.data(), 2, &values, &count));
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_READ), 0);
        // The last error does not reveal the unknown name here; the null handle is the one sign of
        // it.
        QCOMPARE(m_plc->GetLastError(), 0);
    }

    void readOddLengthsPlaceholdersAndResend()
    {
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        // The names are not in table order, so values have to be matched by their position in the
        // request. byA and rawOdd have odd lengths, 1 and 3.
        CNames names({"Application.GV_Visu.byA", "Application.GV_Visu.rawOdd", "Application.GV_Visu.diNone",
                      "Application.GV_Visu.diA"});
        // With one value per datagram the four values arrive in four datagrams.
        m_sim->setSplit(KV_MESSAGE_READ, 1);
        m_sim->setPadPolicy(PlcSim::PadPolicy::One);
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        HVARLIST list = m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count);
        QVERIFY(list);
        QCOMPARE(int(PlcValue::data(values[0])[0]), 5);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(PlcValue::data(values[1])), 3), QByteArray("\x01\x02\x03"));
        // The stored size is the length the PLC sent, 3, and not a size taken from the type table.
        QCOMPARE(list->valueSizes[1], short(3));
        // A symbol without a value still gets a buffer, zeroed and with quality 0, so reading four
        // bytes from it stays within the block. Its size of -1 says that no value has been stored.
        QCOMPARE(int(PlcValue::quality(values[2])), 0);
        QCOMPARE(list->valueSizes[2], short(-1));
        QCOMPARE(Kv::get32(PlcValue::data(values[2])), 0u);
        QCOMPARE(Kv::get32(PlcValue::data(values[3])), uint32_t(-7));

        // A lost follow-up datagram is fetched by a resend from the first missing position.
        m_sim->clear();
        m_sim->dropReplyDatagrams(KV_MESSAGE_READ, 1, 1);
        QCOMPARE(m_plc->SyncReadVarsFromPlc(list, &values, &count), 0);
        QCOMPARE(int(PlcValue::quality(values[1])), 0xFF);
        QByteArray resend;
        for (const auto &d : m_sim->datagrams()) {
            // Type 2 is a read. The first datagram with 0 in byte 5 is kept, which is the resend,
            // since the first request does not have 0 there.
            if (d.bytes[4] == 2 && d.bytes[5] == 0 && resend.isEmpty())
                resend = d.bytes;
        }
        QVERIFY(!resend.isEmpty());
        QCOMPARE(int(Kv::get16(reinterpret_cast<const unsigned char *>(resend.constData()) + 6)), 1);
        QCOMPARE(m_plc->SyncReadVarsFromPlcReleaseValues(list), 0);

        // Status 1 on that resend: null, last error 20.
        m_sim->dropReplyDatagrams(KV_MESSAGE_READ, 1, 1);
        m_sim->overrideStatus(KV_MESSAGE_READ, 1, 1, 1);
        // The whole read fails, although the first value had already arrived in its own datagram.
        QVERIFY(!m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count));
        QCOMPARE(m_plc->GetLastError(), 20);

        // Application changed: state 5 and the log line.
        m_sim->applicationChange();
        QVERIFY(!m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count));
        QCOMPARE(m_plc->GetState(), 5);
        QVERIFY(logText().contains("CoDeSys application has been changed. Please reconnect the client again"));
    }

    void writePacking_data()
    {
        QTest::addColumn<int>("values");
        QTest::addColumn<QVector<int>>("perDatagram");
        // The first datagram of a write holds up to 126 DINTs and a later one up to 127, so 127
        // values need 126 + 1 and 300 need 126 + 127 + 47.
        QTest::newRow("126") << 126 << QVector<int>({126});
        QTest::newRow("127") << 127 << QVector<int>({126, 1});
        QTest::newRow("300") << 300 << QVector<int>({126, 127, 47});
    }
    void writePacking()
    {
        QFETCH(int, values);
        QFETCH(QVector<int>, perDatagram);
        startSim(dinits(values));
        QCOMPARE(connect(), 0);
        CNames names(m_sim->symbolNames());
        std::vector<QByteArray> storage;
        std::vector<unsigned char *> buffers;
        for (int i = 0; i < values; ++i)
            storage.push_back(le32(1000 + i));
        // The pointers are collected after storage has reached its full size, because a further
        // push_back could move the byte arrays.
        for (QByteArray &b : storage)
            buffers.push_back(reinterpret_cast<unsigned char *>(b.data()));
        m_sim->clear();
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), names.size(), buffers.data()), 0);
        QVector<int> seen;
        // The 16-bit number at byte 10 is the count of values in that datagram.
        for (const auto &d : m_sim->datagrams())
            seen << Kv::get16(reinterpret_cast<const unsigned char *>(d.bytes.constData()) + 10);
        QCOMPARE(seen, perDatagram);
        const auto last = m_sim->datagrams().last().bytes;
        // The last datagram is marked with 1 in byte 5, and the number at byte 6 is the end
        // position over all datagrams, for example 300.
        QCOMPARE(int(last[5]), 1);
        QCOMPARE(int(Kv::get16(reinterpret_cast<const unsigned char *>(last.constData()) + 6)), values);
        // Each symbol was given a different number, so a value written to the wrong symbol would
        // show.
        for (int i = 0; i < values; ++i)
            QCOMPARE(m_sim->value(names.storage[size_t(i)]).toInt(), 1000 + i);
    }

    void writeFailures()
    {
        startSim("Application.GV_Visu.diRo;DINT;3;ro\n" + dinits(140) + "Application.GV_Visu.s;STRING;;size=255\n");
        QCOMPARE(connect(), 0);
        QStringList list = m_sim->symbolNames();
        // The STRING at the end of the list is left out because the buffers below hold four bytes
        // each.
        list.removeLast();
        CNames names(list); // the ro symbol first, then 140 DINTs: two datagrams
        std::vector<QByteArray> storage(names.size(), le32(77));
        std::vector<unsigned char *> buffers;
        for (QByteArray &b : storage)
            buffers.push_back(reinterpret_cast<unsigned char *>(b.data()));
        m_sim->clear();
        // A refused symbol does not stop the write: the second datagram still goes out and ar[139]
        // takes 77, while the result as a whole is 12.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), names.size(), buffers.data()), 12);
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_WRITE), 2);
        QCOMPARE(m_sim->value("Application.GV_Visu.ar[139]").toInt(), 77);
        QCOMPARE(m_sim->value("Application.GV_Visu.diRo").toInt(), 3);

        m_sim->clear();
        m_sim->overrideStatus(KV_MESSAGE_WRITE, 7, 1);
        // Any other status, here 7, does stop it: one request is sent, the second datagram is not,
        // and the answer is -1.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), names.size(), buffers.data()), -1);
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_WRITE), 1);

        m_sim->clear();
        CNames unknown({"Application.GV_Visu.ar[1]", "nope"});
        // Names are looked up before anything is sent, so the known ar[1] is not written either.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(unknown.data(), 2, buffers.data()), 20);
        QCOMPARE(m_sim->datagrams().size(), 0);

        // A STRING write sends all 255 bytes of the symbol whatever the length of the text, so the
        // caller's buffer must be that long.
        QByteArray text(255, '\0');
        text.replace(0, 5, "hello");
        unsigned char *textBuffer[] = {reinterpret_cast<unsigned char *>(text.data())};
        CNames s({"Application.GV_Visu.s"});
        QCOMPARE(m_plc->SyncWriteVarsToPlc(s.data(), 1, textBuffer), 0);
        QCOMPARE(m_sim->writes().last().received.size(), 255);
        QCOMPARE(m_sim->value("Application.GV_Visu.s").toString(), QString("hello"));

        // The client is destroyed before the log is read, because a continued line such as "Write
        // Error: " reaches the file with the next flush.
        const QString logFile = m_plc->logger().fileName();
        m_plc.reset();
        QVERIFY(readTextFile(logFile).contains("Write Error: : Application.GV_Visu.diRo"));
        QVERIFY(readTextFile(logFile).contains("SyncWriteVarsToPlc failed, error Code =: 7"));
    }

    void staleReplyIsDrainedBeforeTheNextRequest()
    {
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        CNames names({"Application.GV_Visu.diA"});
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        // The reply to the read arrives twice; the read takes the first copy and the second stays
        // in the socket.
        m_sim->duplicateReplies(KV_MESSAGE_READ, 1);
        HVARLIST list = m_plc->SyncReadVarsFromPlc(names.data(), 1, &values, &count);
        QVERIFY(list);
        m_plc->SyncReadVarsFromPlcReleaseValues(list);
        // The copy must have arrived before the write starts, otherwise the write would find an
        // empty socket and the test would show nothing.
        QTRY_VERIFY(m_plc->transport().mainSocket()->hasPendingDatagrams());
        QByteArray v = le32(4242);
        unsigned char *buffers[] = {reinterpret_cast<unsigned char *>(v.data())};
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, buffers), 0);
        QCOMPARE(m_sim->value("Application.GV_Visu.diA").toInt(), 4242);
    }

    // A write counts as answered only by a reply with its own id: the late reply of
    // the write before it (its first send's reply delayed past the second send, so
    // the second send's reply comes later still) never answers the next write, whose
    // three sends are all lost.
    void lateReplyNeverAnswersALaterWrite()
    {
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        CNames names({"Application.GV_Visu.diA"});
        QByteArray jog = le32(2050);
        QByteArray stop = le32(0);
        unsigned char *jogValue[] = {reinterpret_cast<unsigned char *>(jog.data())};
        unsigned char *stopValue[] = {reinterpret_cast<unsigned char *>(stop.data())};
        const int wait = int(m_plc->GetTimeout());
        // With a wait of 200 ms the replies take 300 ms. The first send is answered at 300, after
        // the second send at 200, whose own reply follows at 500, when the next write is already
        // waiting.
        m_sim->delayReplies(KV_MESSAGE_WRITE, wait * 3 / 2);
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, jogValue), 0);
        m_sim->delayReplies(KV_MESSAGE_WRITE, 0);
        m_sim->dropRequests(KV_MESSAGE_WRITE, 3);
        // All three sends are lost while the old reply comes in. If that reply counted, this would
        // report a stop the PLC has not seen; the value is still 2050.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, stopValue), -1);
        QCOMPARE(m_sim->value("Application.GV_Visu.diA").toInt(), 2050);
        // The next write goes through and is answered.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, stopValue), 0);
        QCOMPARE(m_sim->value("Application.GV_Visu.diA").toInt(), 0);
    }

    // Writes handed to the writer return at once, go out in the order they were made
    // (a waiting write made after them too), each with its own id, and report their
    // outcome: a write whose three sends are lost fails, and the read-back gives the
    // PLC's own value after the answer, not the value written.
    void postedWritesKeepTheirOrderAndIds()
    {
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        // The PLC program takes 5 back to 7 as it applies it.
        m_sim->onWrite([this](const QVector<PlcSim::WriteRecord> &writes) {
            for (const PlcSim::WriteRecord &w : writes)
                if (w.value.toInt() == 5)
                    m_sim->setValue("Application.GV_Visu.diA", 7);
        });
        struct Recorder
        {
            QMutex mutex;
            QVector<PlcWriteQueue::Outcome> outcomes;
            QVector<QThread *> threads;
        };
        // The recorder is shared with the callbacks, because they run on the writer thread and may
        // still run when a failed check leaves this function early.
        auto recorder = std::make_shared<Recorder>();
        auto record = [recorder](const PlcWriteQueue::Outcome &o) {
            QMutexLocker lock(&recorder->mutex);
            recorder->outcomes << o;
            recorder->threads << QThread::currentThread();
        };
        m_sim->clear();
        // The three lost requests are the three sends of the first posted write.
        m_sim->dropRequests(KV_MESSAGE_WRITE, 3);
        const QByteArray name("Application.GV_Visu.diA");
        QElapsedTimer clock;
        clock.start();
        // Value 1 loses its sends, 2 is posted without a read-back, 5 is read back as 7, and 3 as
        // itself.
        for (qint32 v : {1, 2, 5, 3}) {
            // These bytes last for one pass of the loop, while the write may go out later, so the
            // test relies on PostWrite not keeping the pointer.
            const QByteArray bytes = le32(v);
            QVERIFY(m_plc->PostWrite(name.constData(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                     v != 2, record));
        }
        // Not one reply wait went by: nothing waited for the lost sends.
        QVERIFY(clock.elapsed() < qint64(m_plc->GetTimeout()));
        CNames names({"Application.GV_Visu.diA"});
        QByteArray last = le32(9);
        unsigned char *lastValue[] = {reinterpret_cast<unsigned char *>(last.data())};
        // The waiting write queues behind the four posted ones, so all of them have reported by
        // the time it returns.
        QCOMPARE(m_plc->SyncWriteVarsToPlc(names.data(), 1, lastValue), 0);
        {
            QMutexLocker lock(&recorder->mutex);
            QCOMPARE(recorder->outcomes.size(), 4);
        }
        // No write is left that could report, so the recorder can be read without its mutex from
        // here on.
        const QVector<PlcWriteQueue::Outcome> o = recorder->outcomes;
        QCOMPARE(o[0].result, -1);
        QVERIFY(!o[0].readBack);
        QCOMPARE(o[1].result, 0);
        QVERIFY(!o[1].readBack);
        QCOMPARE(o[2].result, 0);
        QVERIFY(o[2].readBack);
        QCOMPARE(int(o[2].value.size()), 4);
        QCOMPARE(qint32(Kv::get32(o[2].value.data())), 7);
        QVERIFY(o[3].readBack);
        QCOMPARE(qint32(Kv::get32(o[3].value.data())), 3);
        for (QThread *t : recorder->threads)
            QVERIFY(t != QThread::currentThread());

        // The journal: the writes that arrived, in the order made, each id its own.
        QVector<qint32> values;
        QVector<quint32> ids;
        for (const PlcSim::WriteRecord &w : m_sim->writes()) {
            values << w.value.toInt();
            ids << w.requestId;
        }
        // The value 1 is missing because its requests were dropped, and the waiting write's 9
        // comes last.
        QCOMPARE(values, (QVector<qint32> {2, 5, 3, 9}));
        QCOMPARE(ids[0], o[1].writeId);
        QCOMPARE(ids[1], o[2].writeId);
        QCOMPARE(ids[2], o[3].writeId);
        // The lost write used up an id too, a lower one than that of the first write that arrived.
        QVERIFY(o[0].writeId < ids[0]);
        // Read-backs take ids from the same counter, so the ids rise but need not follow one
        // another directly.
        for (int i = 1; i < ids.size(); ++i)
            QVERIFY(ids[i] > ids[i - 1]);
        QCOMPARE(m_sim->value("Application.GV_Visu.diA").toInt(), 9);
    }

    // The link's end fails the writes not begun: each still reports, once.
    void stoppingTheLinkFailsQueuedWrites()
    {
        startSim(kFixture);
        QCOMPARE(connect(), 0);
        auto results = std::make_shared<QVector<int>>();
        auto mutex = std::make_shared<QMutex>();
        // The simulator falls silent after the connection is made, so no write can be answered and
        // those behind the first have to wait in the queue.
        m_sim->setSilent(true);
        const QByteArray name("Application.GV_Visu.diA");
        const QByteArray bytes = le32(1);
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_plc->PostWrite(name.constData(), reinterpret_cast<const unsigned char *>(bytes.constData()), true,
                                     [results, mutex](const PlcWriteQueue::Outcome &o) {
                                         QMutexLocker lock(mutex.get());
                                         *results << o.result;
                                     }));
        QCOMPARE(m_plc->Disconnect(), 0);
        // The list is read without the mutex, which relies on Disconnect() returning after the
        // last callback has run.
        QCOMPARE(results->size(), 3);
        QVERIFY(!results->contains(0));
        // With the link ended nothing can be queued, and the answer is false.
        QVERIFY(!m_plc->PostWrite(name.constData(), reinterpret_cast<const unsigned char *>(bytes.constData()), true,
                                  [](const PlcWriteQueue::Outcome &) {}));
    }

    void malformedRepliesFailCleanly_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        using K = PlcSim::MalformKind;
        // Type 1 damages a symbol-list reply and type 2 a read reply, as in byte 4 of a request.
        QTest::newRow("list index >= total") << 1 << int(K::IndexNotBelowTotal);
        QTest::newRow("list name past end") << 1 << int(K::NameLengthPastEnd);
        QTest::newRow("list extra past end") << 1 << int(K::ExtraLengthPastEnd);
        QTest::newRow("list truncated") << 1 << int(K::Truncated);
        QTest::newRow("list count") << 1 << int(K::CountLargerThanPresent);
        QTest::newRow("read value past end") << 2 << int(K::ValueLengthPastEnd);
        QTest::newRow("read pad past end") << 2 << int(K::PadPastEnd);
        QTest::newRow("read c > e") << 2 << int(K::CountAboveEnd);
        QTest::newRow("read e beyond") << 2 << int(K::EndBeyondRequest);
        QTest::newRow("read truncated") << 2 << int(K::Truncated);
        QTest::newRow("read count") << 2 << int(K::CountLargerThanPresent);
    }
    void malformedRepliesFailCleanly()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        startSim(kFixture);
        // One reply is damaged. For type 1 that happens during connect(); for type 2 the fault
        // waits for the first read.
        m_sim->malform(type, PlcSim::MalformKind(kind), 1);
        // A bad symbol-list datagram is asked for again; a bad read reply keeps only
        // the values before the fault. Either way the link connects.
        QCOMPARE(connect(), 0);
        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 0);
        QCOMPARE(count, 8ul);
        CNames names({"Application.GV_Visu.bA", "Application.GV_Visu.diA", "Application.GV_Visu.sA"});
        PlcVarValue **values = nullptr;
        HVARLIST list = m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count);
        QVERIFY(list);
        QCOMPARE(count, 3ul);
        // Whatever was stored came from inside the datagrams: a valid value is the
        // PLC's; after a faulty symbol list the read itself is whole.
        const QVector<QByteArray> expected {QByteArray("\x01", 1), le32(-7), QByteArray("abc")};
        for (int i = 0; i < 3; ++i) {
            // After a damaged symbol list the read must be complete. After a damaged read a value
            // may be missing, but one that is marked valid has to be right.
            if (type == 1)
                QCOMPARE(PlcValue::quality(values[i]), PlcValue::Valid);
            if (PlcValue::quality(values[i]) == PlcValue::Valid)
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(PlcValue::data(values[i])), expected[i].size()),
                         expected[i]);
        }
        m_plc->SyncReadVarsFromPlcReleaseValues(list);
        // The link still works afterwards.
        list = m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count);
        QVERIFY(list);
        QCOMPARE(Kv::get32(PlcValue::data(values[1])), uint32_t(-7));
        m_plc->SyncReadVarsFromPlcReleaseValues(list);
    }

    void setConfig_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("writeThrough"); // -1: unchanged
        // The blank line at the start and the blanks around the key and the number are skipped.
        QTest::newRow("blanks, 1") << QByteArray("\n  WriteThroughReadCache =  1\n") << 0 << 1;
        QTest::newRow("0") << QByteArray("WriteThroughReadCache=0\n") << 0 << 0;
        // A key without "=" or without a value makes the call fail and leaves the setting alone,
        // whereas a file that lacks the key succeeds and changes nothing either.
        QTest::newRow("no =") << QByteArray("WriteThroughReadCache 1\n") << -1 << -1;
        QTest::newRow("nothing after =") << QByteArray("WriteThroughReadCache=  \n") << -1 << -1;
        QTest::newRow("missing file") << QByteArray() << -1 << -1;
        QTest::newRow("no key") << QByteArray("Other=1\n") << 0 << -1;
    }
    void setConfig()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, answer);
        QFETCH(int, writeThrough);
        // Both starting values are tried, because a setting that was reset to a default could pass
        // for an unchanged one with just one of them.
        for (bool before : {false, true}) {
            KvPlcHandler plc;
            QTemporaryDir dir;
            QByteArray on = dir.filePath("on.ini").toLocal8Bit();
            QFile f(on);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before ? "WriteThroughReadCache=1\n" : "WriteThroughReadCache=0\n");
            f.close();
            QCOMPARE(plc.SetConfig(on.data()), 0);
            QByteArray path = dir.filePath("plcapi.ini").toLocal8Bit();
            if (!content.isNull()) {
                // The file is closed at the end of this block, so its content is on disk before
                // SetConfig() reads it.
                QFile g(path);
                QVERIFY(g.open(QIODevice::WriteOnly));
                g.write(content);
            }
            QCOMPARE(plc.SetConfig(path.data()), answer);
            QCOMPARE(plc.writeThrough(), writeThrough < 0 ? before : writeThrough == 1);
        }
    }

    void loggingSwitches()
    {
        KvPlcHandler plc;
        QTemporaryDir dir;
        QByteArray file = dir.filePath("plc.log").toLatin1();
        // Logging is off in a new client, and a log file cannot be set until it is on.
        QCOMPARE(plc.SetLogFile(file.data()), 23);
        QCOMPARE(plc.SetLogging(255, 15), 255);
        QCOMPARE(plc.GetLogging(), 255);
        QCOMPARE(plc.SetLogFile(file.data()), 0);
        PlcSymbolDesc d;
        plc.GetItem(const_cast<char *>("x"), &d);
        QVERIFY(!readTextFile(file).contains("called"));
        // Mask 31 adds bit 16 to the 15 used before, and with it the "called" lines that were
        // missing above.
        QCOMPARE(plc.SetLogging(255, 31), 255);
        plc.GetItem(const_cast<char *>("x"), &d);
        QVERIFY(readTextFile(file).contains("GetItem called"));
        QByteArray bad = dir.filePath("missing/plc.log").toLatin1();
        QCOMPARE(plc.SetLogFile(bad.data()), -1);
        // A log file that cannot be opened switches logging off.
        QCOMPARE(plc.GetLogging(), 0);
        QCOMPARE(plc.SetLogging(0, 15), 0);
    }

    void scanNetwork()
    {
        PlcSim::Simulator a, b;
        QVERIFY(a.start());
        // The second on the same address, port 14590: the one target reaches exactly
        // these two, whatever other tests run beside this one.
        QVERIFY(b.start(a.address(), Kv::ScanPort));
        const QList<QHostAddress> targets = {QHostAddress(a.address())};
        // The list is captured by copy, because the provider is kept in m_plc, which outlives this
        // function's variables.
        m_plc->setScanTargetProvider([targets] { return targets; });
        ScanRecorder rec;
        QCOMPARE(m_plc->ScanNetwork(nullptr, nullptr), 9);
        QCOMPARE(m_plc->ScanNetwork(nullptr, &rec), 0);
        // The order in which the two simulators answer is not fixed, so both lists are sorted
        // before they are compared.
        rec.results.sort();
        QStringList expected = {a.address() + ":14589", b.address() + ":14590"};
        expected.sort();
        QCOMPARE(rec.results, expected);
        // Scanning needs no link and leaves the state as it was.
        QCOMPARE(m_plc->GetState(), 0);
    }

    void endToEndWithTheSimulatorProgram()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("e2e.sym"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kFixture);
        f.close();
        QProcess p;
        p.start(PLCSIM_PATH, {"--symbols", f.fileName(), "--address", "auto"});
        QVERIFY(p.waitForStarted());
        // The program prints a line once it is ready, and connecting earlier could fail. That line
        // also carries the address it chose.
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 30000);
        const QByteArray ready = p.readLine();
        QVERIFY(ready.startsWith("READY "));
        // The address starts after the 6 characters of "READY " and ends before the first colon.
        const QString address = QString::fromLatin1(ready.mid(6, ready.indexOf(':') - 6));

        QByteArray host = address.toLatin1();
        QCOMPARE(m_plc->Connect(host.data(), const_cast<char *>("dev")), 0);
        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->GetAllItems(&descs, &count), 0);
        QStringList all;
        for (unsigned long i = 0; i < count; ++i)
            all << QString::fromLatin1(descs[i].name);
        CNames names(all);
        PlcVarValue **values = nullptr;
        HVARLIST list = m_plc->SyncReadVarsFromPlc(names.data(), names.size(), &values, &count);
        QVERIFY(list);
        m_plc->SyncReadVarsFromPlcReleaseValues(list);

        CNames w({"Application.GV_Visu.diA", "Application.GV_Visu.sA"});
        QByteArray d = le32(-123456);
        QByteArray s(255, '\0');
        s.replace(0, 4, "test");
        unsigned char *buffers[] = {reinterpret_cast<unsigned char *>(d.data()),
                                    reinterpret_cast<unsigned char *>(s.data())};
        QCOMPARE(m_plc->SyncWriteVarsToPlc(w.data(), 2, buffers), 0);
        // The new list covers just the two written symbols, so diA is at position 0 and sA at 1.
        list = m_plc->SyncReadVarsFromPlc(w.data(), 2, &values, &count);
        QVERIFY(list);
        QCOMPARE(Kv::get32(PlcValue::data(values[0])), uint32_t(-123456));
        // Built from a plain char pointer, the array ends at the first zero byte, so the rest of
        // the 255 bytes does not count.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(PlcValue::data(values[1]))), QByteArray("test"));
        m_plc->SyncReadVarsFromPlcReleaseValues(list);
        QCOMPARE(m_plc->Disconnect(), 0);

        p.write("get Application.GV_Visu.diA\nget Application.GV_Visu.sA\n");
        // peek() leaves the output in place, so both lines can still be read below once they are
        // complete.
        QTRY_VERIFY(QByteArray(p.peek(200)).count('\n') >= 2);
        QCOMPARE(p.readLine().trimmed(), QByteArray("-123456"));
        QCOMPARE(p.readLine().trimmed(), QByteArray("test"));
        ::kill(pid_t(p.processId()), SIGTERM);
        // Exit code 0 after SIGTERM means that the program handles the signal and ends by itself
        // instead of being killed by it.
        QVERIFY(p.waitForFinished(3000));
        QCOMPARE(p.exitCode(), 0);
    }
};

PANEL_TEST_MAIN(TestKvPlcHandler)
#include "tst_kvplchandler.moc"
