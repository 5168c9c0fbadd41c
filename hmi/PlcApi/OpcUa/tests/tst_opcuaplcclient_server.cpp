/*
 * Drives the PLC client against a live OPC UA test server: symbol table, single reads and writes,
 * cyclic lists, disconnecting and the loss of the server. One client is connected in initTestCase
 * and kept for the later functions, which run in the order of their declaration. Cyclic lists call
 * Recorder objects from their own update threads; the tests wait for a number of calls and then
 * compare what was recorded. Tests that change a value put the old one back. The log check needs
 * the calls made before it, and the last function kills the server.
 */
#include "hmi/PlcApi/opcuaclient.h"
#include "hmi/PlcApi/opcupdatethread.h"
#include "hmi/PlcApi/plcclient.h"
#include "tools/opcua-test-server/opcuatestserver.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The same variable has two spellings: the server's full id and the short name. The client accepts
// both; the symbol table lists the full one.
const QByteArray kFull = "|var|Raspberry Pi.Application.GV_Visu.";
const QByteArray kShort = "Application.GV_Visu.";

// Records the notifications of one callback.
class Recorder : public CPLCHandlerCallback
{
public:
    explicit Recorder(bool readChanges = false)
        : m_readChanges(readChanges)
    { }

    // Runs on the update thread of a list while the test thread polls the getters, so the recorded
    // state is behind the mutex. info.data carries the handle of the list, which lets the callback
    // read the changes itself.
    int Notify(CPLCHandler *client, CallbackAddInfoTag info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_calls;
        m_inOtherThread = m_inOtherThread && QThread::currentThread() != QCoreApplication::instance()->thread();
        m_lastHandle = info.data;
        if (m_readChanges) {
            PlcVarValue **values = nullptr;
            unsigned long *indices = nullptr;
            unsigned long count = 0;
            // A cycle without changes is recorded too, so the size of m_changes counts the cycles
            // read without error and not the changes.
            if (client->CycReadChangedVars(info.data, &values, &indices, &count) == 0) {
                QList<unsigned long> cycle;
                for (unsigned long i = 0; i < count; ++i)
                    cycle.append(indices[i]);
                m_changes.append(cycle);
            }
        }
        return 0;
    }

    int calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    bool inOtherThread() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_inOtherThread;
    }
    QList<QList<unsigned long>> changes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A list of its own: a shared copy would let the update thread's next
        // append regrow the buffer the caller still reads.
        return QList<QList<unsigned long>>(m_changes.cbegin(), m_changes.cend());
    }

private:
    mutable std::mutex m_mutex;
    bool m_readChanges;
    int m_calls = 0;
    // Starts true and therefore means nothing until calls() is above 0. A single call on the main
    // thread turns it false for good.
    bool m_inOtherThread = true;
    void *m_lastHandle = nullptr;
    QList<QList<unsigned long>> m_changes;
};

// Owns the text of a list of names for the char** arguments.
struct Names
{
    // Takes each data() from its own copy of the list, so the pointers stay valid as long as this
    // object keeps its texts unchanged.
    explicit Names(const QList<QByteArray> &list)
        : texts(list)
    {
        for (QByteArray &t : texts)
            pointers.push_back(t.data());
    }
    char **data() { return pointers.data(); }
    unsigned long count() const { return unsigned(pointers.size()); }
    QList<QByteArray> texts;
    std::vector<char *> pointers;
};

// Polls every 5 ms and blocks the calling thread without running its event loop, which is enough
// because the callbacks arrive on other threads. The condition is tested before the time, so one
// that already holds succeeds at once.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Copied with memcpy because the bytes need not be aligned for a qint32. The caller must provide
// at least four.
qint32 int32At(const QByteArray &bytes)
{
    qint32 x;
    std::memcpy(&x, bytes.constData(), 4);
    return x;
}

qint32 int32At(PlcVarValue *v)
{
    return int32At(QByteArray(reinterpret_cast<const char *>(PlcValue::data(v)), 4));
}

} // namespace

class TestOpcUaPlcClientServer : public QObject
{
    Q_OBJECT

    OpcUaTestServer m_server;
    std::unique_ptr<PlcClient> m_client;
    OpcUaClient *m_ua = nullptr;
    QByteArray m_logPath;

    // The value bytes of one synchronous read: a text with its zero byte, at least the
    // four bytes every buffer holds; empty on failure.
    QByteArray readValue(const QByteArray &name)
    {
        Names names({name});
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        HVARLIST list = m_client->SyncReadVarsFromPlc(names.data(), 1, &values, &count);
        if (!list)
            return QByteArray();
        const char *data = reinterpret_cast<const char *>(PlcValue::data(values[0]));
        // For 42, stored as 2a 00 00 00, strlen gives 1 and qMax raises the length to 4; "hello"
        // gives 6. The bytes are copied because the list is released on the next line.
        const QByteArray v(data, qMax(4, int(std::strlen(data)) + 1));
        m_client->SyncReadVarsFromPlcReleaseValues(list);
        return v;
    }

    // A failed read gives -1, the same as a stored -1.
    qint32 readInt32(const QByteArray &name)
    {
        const QByteArray v = readValue(name);
        return v.size() >= 4 ? int32At(v) : -1;
    }

    // Cuts the bytes at the first zero; a failed read gives an empty text.
    QByteArray readText(const QByteArray &name) { return QByteArray(readValue(name).constData()); }

    int writeInt32(const QByteArray &name, qint32 value)
    {
        Names names({name});
        unsigned char *values[] = {reinterpret_cast<unsigned char *>(&value)};
        return m_client->SyncWriteVarsToPlc(names.data(), 1, values);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_client.reset(PlcClient::CreateClient(KV_CLIENT_OPCUA));
        m_ua = dynamic_cast<OpcUaClient *>(m_client.get());
        QVERIFY(m_ua);
        m_logPath = TestSupport::sandboxPath(QStringLiteral("/home/quelto/opcua.log")).toLocal8Bit();
        // Logging has to be on before SetLogFile accepts a path, and both come before Connect so
        // that its name reaches the log as well.
        QCOMPARE(m_client->SetLogging(255, 15), 255);
        QCOMPARE(m_client->SetLogFile(m_logPath.data()), 0);
        char host[] = "127.0.0.1";
        char device[] = "dev";
        // The test server answers on port 4840 in the tests of the plain client, so the 9999 given
        // here must not matter.
        QCOMPARE(m_client->Connect(host, device, 9999), 0);
        QCOMPARE(m_client->GetState(), 4);
    }

    void cleanup() { m_server.printOutputIfFailed(); }

    void cleanupTestCase()
    {
        m_client.reset();
        m_server.stop();
    }

    void symbolTable()
    {
        PlcSymbolDesc *descs = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_client->GetAllItems(&descs, &count), 0);
        QStringList names;
        QHash<QString, PlcSymbolDesc *> byName;
        for (unsigned long i = 0; i < count; ++i) {
            names << QString::fromUtf8(descs[i].name);
            byName.insert(QString::fromUtf8(descs[i].name).mid(kFull.size()), &descs[i]);
        }
        // removeDuplicates returns how many it removed, so 0 means that each name occurs once.
        QCOMPARE(names.removeDuplicates(), 0);
        const QStringList plain = {"Boolean",     "SByte",      "Byte",     "Int16",    "UInt16",
                                   "Int32",       "UInt32",     "Int64",    "UInt64",   "Float",
                                   "Double",      "String",     "DateTime", "ReadOnly", "BadValue",
                                   "Unsupported", "ArrayValue", "Struct.a", "Struct.b", "Prop"};
        for (const QString &n : plain)
            QVERIFY2(byName.contains(n), qPrintable(n));
        for (int i = 0; i < 700; ++i)
            QVERIFY(byName.contains(QStringLiteral("arData[%1]").arg(i)));
        // 20 plain names and 700 array elements make 720. The exact count rules out entries that
        // the checks above do not ask for.
        QCOMPARE(int(count), plain.size() + 700);
        // Struct stands in the table through its members only, and Loop has no entry at all.
        QVERIFY(!byName.contains(QStringLiteral("Struct")));
        QVERIFY(!byName.contains(QStringLiteral("Loop")));

        // Depth first: the members stand where their structure stands.
        const int a = names.indexOf(QString::fromUtf8(kFull + "Struct.a"));
        QCOMPARE(names.indexOf(QString::fromUtf8(kFull + "Struct.b")), a + 1);
        QVERIFY(names.indexOf(QString::fromUtf8(kFull + "ArrayValue")) < a);
        QVERIFY(names.indexOf(QString::fromUtf8(kFull + "arData[0]")) > a);

        const PlcSymbolDesc *i32 = byName.value("Int32");
        QCOMPARE(i32->typeIndex, int(PLC_TYPE_DINT));
        QCOMPARE(i32->size, 4u);
        QCOMPARE(i32->symbolIndex, 5u);
        QCOMPARE(QByteArray(i32->typeName), QByteArray("DINT"));
        QCOMPARE(byName.value("String")->typeIndex, int(PLC_TYPE_STRING));
        QCOMPARE(byName.value("Double")->typeIndex, int(PLC_TYPE_LREAL));
        // A type without a mapping keeps its entry and is marked PLC_TYPE_MAX.
        QCOMPARE(byName.value("Unsupported")->typeIndex, int(PLC_TYPE_MAX));
        QCOMPARE(byName.value("Prop")->typeIndex, int(PLC_TYPE_DWORD));
        QCOMPARE(byName.value("Prop")->size, 4u);

        QByteArray full = kFull + "Int32";
        QByteArray shortName = kShort + "Int32";
        // Both spellings must lead to the very entry in the table, not to a copy.
        QCOMPARE(m_ua->GetPlcSymDesc(full.data()), i32);
        QCOMPARE(m_ua->GetPlcSymDesc(shortName.data()), i32);
        PlcSymbolDesc copy;
        QCOMPARE(m_client->GetItem(shortName.data(), &copy), 0);
        QCOMPARE(copy.name, i32->name);
        QByteArray unknown = kShort + "Nope";
        QCOMPARE(m_client->GetItem(unknown.data(), &copy), 20);
    }

    void syncRead()
    {
        Names names({kShort + "Int32", kShort + "String", kShort + "BadValue", kShort + "ArrayValue"});
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        // A value that cannot be used does not fail the call: BadValue and ArrayValue come back
        // with Invalid quality beside two valid ones.
        HVARLIST list = m_client->SyncReadVarsFromPlc(names.data(), names.count(), &values, &count);
        QVERIFY(list);
        QCOMPARE(count, 4ul);
        QCOMPARE(PlcValue::quality(values[0]), PlcValue::Valid);
        // The data starts 12 bytes into the buffer, and 42 is stored low byte first as 2a 00 00
        // 00.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(PlcValue::bytes(values[0])) + 12, 4).toHex(' '),
                 QByteArray("2a 00 00 00"));
        QCOMPARE(PlcValue::quality(values[1]), PlcValue::Valid);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(PlcValue::data(values[1])), 6), QByteArray("hello\0", 6));
        QCOMPARE(PlcValue::quality(values[2]), PlcValue::Invalid);
        QCOMPARE(PlcValue::quality(values[3]), PlcValue::Invalid);

        // Reading the list again replaces its buffers.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(m_client->SyncReadVarsFromPlc(list, &values, &count), 0);
            QCOMPARE(count, 4ul);
            QCOMPARE(list->count, 4u);
        }
        QCOMPARE(m_client->SyncReadVarsFromPlcReleaseValues(list), 0);

        Names unknown({kShort + "Int32", kShort + "Nope"});
        // One unknown name fails the whole read, even though Int32 is known.
        QCOMPARE(m_client->SyncReadVarsFromPlc(unknown.data(), 2, &values, &count), nullptr);
    }

    void writes()
    {
        QCOMPARE(writeInt32(kShort + "Int32", 1234), 0);
        QCOMPARE(readInt32(kFull + "Int32"), 1234);

        // A refused entry gives 12, the others are still written.
        qint32 a = 555;
        qint32 b = 9;
        Names both({kShort + "Int32", kShort + "ReadOnly"});
        // Holds addresses and not values: setting a to 777 further down changes what the next call
        // would send.
        unsigned char *values[] = {reinterpret_cast<unsigned char *>(&a), reinterpret_cast<unsigned char *>(&b)};
        QCOMPARE(m_client->SyncWriteVarsToPlc(both.data(), 2, values), 12);
        QCOMPARE(readInt32(kShort + "Int32"), 555);

        // An unknown name sends nothing at all.
        Names withUnknown({kShort + "Int32", kShort + "Nope"});
        a = 777;
        QCOMPARE(m_client->SyncWriteVarsToPlc(withUnknown.data(), 2, values), 12);
        QCOMPARE(readInt32(kShort + "Int32"), 555);

        // A symbol without a built-in type is not written.
        Names unsupported({kShort + "Unsupported"});
        QCOMPARE(m_client->SyncWriteVarsToPlc(unsupported.data(), 1, values), 12);

        Names text({kShort + "String"});
        char abc[] = "abc";
        unsigned char *textValue[] = {reinterpret_cast<unsigned char *>(abc)};
        QCOMPARE(m_client->SyncWriteVarsToPlc(text.data(), 1, textValue), 0);
        QCOMPARE(readText(kShort + "String"), QByteArray("abc"));

        // A text is cut at 255 characters: of the 300 written, 255 come back.
        QByteArray unterminated(300, 'z');
        unsigned char *longValue[] = {reinterpret_cast<unsigned char *>(unterminated.data())};
        QCOMPARE(m_client->SyncWriteVarsToPlc(text.data(), 1, longValue), 0);
        QCOMPARE(readText(kShort + "String"), QByteArray(255, 'z'));

        // cyclicList writes "hello" again and expects no change, so String must hold it already.
        char hello[] = "hello";
        textValue[0] = reinterpret_cast<unsigned char *>(hello);
        QCOMPARE(m_client->SyncWriteVarsToPlc(text.data(), 1, textValue), 0);
        QCOMPARE(writeInt32(kShort + "Int32", 42), 0);
    }

    void cyclicList()
    {
        Names names({kShort + "Int32", kShort + "String", kShort + "Double", kShort + "Boolean", kShort + "UInt16",
                     kShort + "BadValue", kShort + "ArrayValue", kShort + "arData[1]", kShort + "Struct.a",
                     kShort + "Prop"});
        Recorder all;
        Recorder changed(true);
        // Asked for 50 ms, the new list runs at 200. CycSetUpdateRate below does take 50.
        void *h = m_client->CycDefineVarList(names.data(), names.count(), 50, &all, &changed);
        QVERIFY(h);
        QCOMPARE(m_client->CycGetUpdateRate(h), 200ul);
        PlcVarValue **values = nullptr;
        unsigned long *indices = nullptr;
        unsigned long count = 0;
        // This call races with the first cycle. Either no values exist yet, which gives 17, or the
        // cycle is over, which gives 0 and no changes. Both outcomes are accepted below.
        const int early = m_client->CycReadChangedVars(h, &values, &indices, &count);
        const unsigned long earlyCount = count;
        QVERIFY(waitFor([&] { return changed.calls() >= 1; }, 5000));
        if (early == 0)
            QCOMPARE(earlyCount, 0ul); // the first cycle was over: it reports nothing
        else
            QCOMPARE(early, 17); // no values yet
        QCOMPARE(m_client->CycSetUpdateRate(h, 50), 0);
        QCOMPARE(m_client->CycGetUpdateRate(h), 50ul);
        QCOMPARE(m_client->CycSetUpdateRate(h, 0), 9);
        QVERIFY(waitFor([&] { return changed.calls() >= 4; }, 5000));
        // Both callbacks belong to the same cycle but are not called at the same instant, so the
        // counts may differ by one while a cycle is in progress.
        QVERIFY(all.calls() >= changed.calls() - 1 && all.calls() <= changed.calls() + 1);
        QVERIFY(all.inOtherThread() && changed.inOtherThread());
        QCOMPARE(changed.changes().first().size(), 0); // the first cycle reports nothing
        for (const auto &cycle : changed.changes())
            QCOMPARE(cycle.size(), 0);

        QCOMPARE(m_client->CycReadVars(h, &values, &count), 0);
        QCOMPARE(count, 10ul);

        // A new value shows up once; rewriting a text with the same characters does not.
        const int before = changed.changes().size();
        QCOMPARE(writeInt32(kShort + "Int32", 4711), 0);
        Names text({kShort + "String"});
        char hello[] = "hello";
        unsigned char *textValue[] = {reinterpret_cast<unsigned char *>(hello)};
        QCOMPARE(m_client->SyncWriteVarsToPlc(text.data(), 1, textValue), 0);
        // Six more cycles take about 300 ms at this rate, time enough for the change to show up
        // and for a second report of it to be caught.
        QVERIFY(waitFor([&] { return changed.changes().size() >= before + 6; }, 5000));
        int reported = 0;
        for (const auto &cycle : changed.changes().mid(before)) {
            for (unsigned long position : cycle) {
                // Position 0 is Int32 in the list of names; the rewritten String would be reported
                // as 1.
                QCOMPARE(position, 0ul);
                ++reported;
            }
        }
        QCOMPARE(reported, 1);

        QElapsedTimer timer;
        timer.start();
        // 1 means access granted. It must come within 60 ms, while the list goes on with its 50 ms
        // cycle.
        QCOMPARE(m_client->CycEnterVarAccess(h), 1);
        QVERIFY(timer.elapsed() <= 60);
        QCOMPARE(m_client->CycReadVars(h, &values, &count), 0);
        QCOMPARE(int32At(values[0]), 4711);
        // 5 and 6 are BadValue and ArrayValue, invalid here as in a single read; 9 is Prop.
        QCOMPARE(PlcValue::quality(values[5]), PlcValue::Invalid);
        QCOMPARE(PlcValue::quality(values[6]), PlcValue::Invalid);
        QCOMPARE(PlcValue::quality(values[9]), PlcValue::Valid);
        int other = -1;
        // The attempt comes from another thread and has to fail while this one holds the access.
        // Joining first makes it correct to read the plain int afterwards.
        std::thread second([&] { other = m_client->CycEnterVarAccess(h); });
        second.join();
        QCOMPARE(other, 0);
        m_client->CycLeaveVarAccess(h);

        QCOMPARE(m_client->CycDeleteVarList(h), 0);
        QCOMPARE(m_client->CycDeleteVarList(h), 3);
        QCOMPARE(writeInt32(kShort + "Int32", 42), 0);
    }

    void disconnectEndsListsAndKeepsTheTable()
    {
        PlcSymbolDesc *before = nullptr;
        unsigned long countBefore = 0;
        QCOMPARE(m_client->GetAllItems(&before, &countBefore), 0);

        Names names({kShort + "Int32", kShort + "Double"});
        Recorder r1;
        Recorder r2;
        void *h1 = m_client->CycDefineVarList(names.data(), 2, 200, &r1, nullptr);
        void *h2 = m_client->CycDefineVarList(names.data(), 2, 200, nullptr, &r2);
        QVERIFY(h1 && h2);
        QVERIFY(waitFor([&] { return r1.calls() >= 1 && r2.calls() >= 1; }, 5000));
        QCOMPARE(m_client->Disconnect(), 0);
        QCOMPARE(m_client->GetState(), 0);
        // Disconnect must have ended the callbacks when it returns: the counts taken right after
        // it may not move in 400 ms, the time of two cycles.
        const int calls1 = r1.calls();
        const int calls2 = r2.calls();
        QThread::msleep(400);
        QCOMPARE(r1.calls(), calls1);
        QCOMPARE(r2.calls(), calls2);
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        // The handles went with the connection, so both are unknown now and no delete is due for
        // them.
        QCOMPARE(m_client->CycReadVars(h1, &values, &count), 3);
        QCOMPARE(m_client->CycDeleteVarList(h2), 3);

        char host[] = "127.0.0.1";
        char device[] = "dev";
        QCOMPARE(m_client->Connect(host, device), 0);
        PlcSymbolDesc *after = nullptr;
        unsigned long countAfter = 0;
        QCOMPARE(m_client->GetAllItems(&after, &countAfter), 0);
        // The same pointer, so descriptions taken before the disconnect still belong to the
        // current table after the reconnect.
        QCOMPARE(after, before);
        QCOMPARE(countAfter, countBefore);
    }

    void deletingAClientEndsItsLists()
    {
        std::unique_ptr<PlcClient> client(PlcClient::CreateClient(KV_CLIENT_OPCUA));
        char host[] = "127.0.0.1";
        char device[] = "dev";
        QCOMPARE(client->Connect(host, device), 0);
        Names names({kShort + "Int32"});
        Recorder r;
        QVERIFY(client->CycDefineVarList(names.data(), 1, 200, &r, nullptr));
        QVERIFY(client->CycDefineVarList(names.data(), 1, 200, nullptr, &r));
        QVERIFY(waitFor([&] { return r.calls() >= 2; }, 5000));
        // Destroying the client must end both lists before it returns: a later callback would
        // still reach r, and its count would move within the 300 ms.
        client.reset();
        const int calls = r.calls();
        QThread::msleep(300);
        QCOMPARE(r.calls(), calls);
    }

    void logFileHoldsTheOperationNames()
    {
        // Works on the log of the tests above. contains compares whole lines, so each name has to
        // stand alone on its line. EnterItemAccess and LeaveItemAccess are not called by any test
        // here, so the client logs them from within other calls.
        const QStringList lines = TestSupport::readLines(QString::fromLocal8Bit(m_logPath));
        for (const char *name :
             {"Connect", "GetAllItems", "GetPlcSymDesc", "GetItem", "SyncReadVarsFromPlc",
              "SyncReadVarsFromPlcReleaseValues", "SyncWriteVarsToPlc", "CycDefineVarList", "CycDeleteVarList",
              "CycReadVars", "CycReadChangedVars", "CycEnterVarAccess", "CycLeaveVarAccess", "EnterItemAccess",
              "LeaveItemAccess", "Disconnect: please try to not use this function"})
            QVERIFY2(lines.contains(QLatin1String(name)), name);
    }

    // Runs last: it stops the server.
    void zzServerLostWhileAListPolls()
    {
        Names names({kShort + "Int32"});
        Recorder r;
        // With r in both places one cycle may give two calls.
        void *h = m_client->CycDefineVarList(names.data(), 1, 200, &r, &r);
        QVERIFY(waitFor([&] { return r.calls() >= 2; }, 5000));
        m_server.kill();
        // Nobody calls Disconnect here: the client has to notice the loss by itself and bring the
        // state to 0.
        QVERIFY(waitFor([&] { return m_client->GetState() == 0; }, 6000));
        const int calls = r.calls();
        QThread::msleep(600);
        QCOMPARE(r.calls(), calls);
        // The handle is the update thread itself. Losing the server silences the callbacks but
        // leaves the thread running, unlike Disconnect, so the list is still known and deleting it
        // gives 0.
        QVERIFY(static_cast<OpcUpdateThread *>(h)->isRunning());
        QCOMPARE(m_client->CycDeleteVarList(h), 0);

        char host[] = "127.0.0.1";
        char device[] = "dev";
        QElapsedTimer timer;
        timer.start();
        // Connecting to a server that is gone must fail within 6 s and leave the state at 0.
        QCOMPARE(m_client->Connect(host, device), -1);
        QVERIFY(timer.elapsed() < 6000);
        QCOMPARE(m_client->GetState(), 0);
    }
};

PANEL_TEST_MAIN(TestOpcUaPlcClientServer)
#include "tst_opcuaplcclient_server.moc"
