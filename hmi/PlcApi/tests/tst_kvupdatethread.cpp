#include "hmi/PlcApi/kvplchandler.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvupdatethread.h"
#include "tools/plcsim/simulator.h"

#include "hmi/PlcApi/tests/plctestsupport.h"
#include "testing/support/testsupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

struct Report
{
    QThread *thread = nullptr;
    int result = 0;
    QVector<unsigned long> positions;
    QVector<int> qualities;
    QVector<int> sizes;
    QVector<QByteArray> bytes; // first 4 value bytes
};

// Records every changed-values notification (runs in the update thread).
class Recorder : public CPLCHandlerCallback
{
public:
    int Notify(CPLCHandler *client, CallbackAddInfoTag info) override
    {
        Report r;
        r.thread = QThread::currentThread();
        PlcVarValue **values = nullptr;
        unsigned long *indices = nullptr;
        unsigned long count = 0;
        r.result = client->CycReadChangedVars(info.data, &values, &indices, &count);
        auto *list = static_cast<KvUpdateThread *>(info.data);
        for (unsigned long i = 0; r.result == 0 && i < count; ++i) {
            r.positions << indices[i];
            r.qualities << PlcValue::quality(values[i]);
            r.sizes << list->bufferSizes()[indices[i]];
            r.bytes << QByteArray(reinterpret_cast<const char *>(PlcValue::data(values[i])), 4);
        }
        QMutexLocker lock(&mutex);
        reports << r;
        return 0;
    }
    QVector<Report> take()
    {
        QMutexLocker lock(&mutex);
        // Moved out, not shared: the update thread's next append must not find
        // the caller's copy on the same buffer.
        QVector<Report> out;
        out.swap(reports);
        return out;
    }
    int size()
    {
        QMutexLocker lock(&mutex);
        return reports.size();
    }
    QMutex mutex;
    QVector<Report> reports;
};

class StateRecorder : public CPLCHandlerCallback
{
public:
    int Notify(CPLCHandler *client, CallbackAddInfoTag) override
    {
        QMutexLocker lock(&mutex);
        states << client->GetState();
        threads << QThread::currentThread();
        return 0;
    }
    QMutex mutex;
    QVector<int> states;
    QVector<QThread *> threads;
};

// A handler whose state answers slowly in the update thread once armed; counts the
// state questions the thread asks after the list's deletion began.
class SlowStateHandler : public KvPlcHandler
{
public:
    int GetState() override
    {
        const int state = KvPlcHandler::GetState();
        if (!slow.load() || QThread::currentThread() == m_owner)
            return state;
        if (deleting.load()) {
            ++askedWhileDeleting;
            return PLCHANDLER_STATE_DISCONNECTED; // lets a loop that missed the stop end
        }
        entered.release();
        QThread::msleep(500); // the list is deleted meanwhile
        return state;
    }
    std::atomic<bool> slow {false};
    std::atomic<bool> deleting {false};
    std::atomic<int> askedWhileDeleting {0};
    QSemaphore entered;

private:
    QThread *m_owner = QThread::currentThread();
};

// The bytes of one read-reply datagram: values at positions end - n .. end - 1.
QByteArray readReply(const QByteArray &original, uint8_t flag, uint16_t end,
                     const QVector<QPair<uint16_t, QByteArray>> &values)
{
    const auto *o = reinterpret_cast<const unsigned char *>(original.constData());
    Kv::ReadReplyBuilder b(Kv::get32(o), o[9]);
    for (const auto &v : values)
        b.add(v.first, v.second);
    return b.finish(flag, end);
}

const char kFixture[] = "Application.GV_Visu.diA;DINT;1\n"
                        "Application.GV_Visu.diB;DINT;2\n"
                        "Application.GV_Visu.diGone;DINT;3;absent\n"
                        "Application.GV_Visu.diC;DINT;4\n";

} // namespace

class TestKvUpdateThread : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlcSim::Simulator> m_sim;
    std::unique_ptr<KvPlcHandler> m_plc;
    std::unique_ptr<CNames> m_names;
    Recorder m_rec;

    void start(const QString &fixture)
    {
        m_sim.reset(new PlcSim::Simulator);
        QCOMPARE(m_sim->loadFixtureText(fixture), QString());
        QVERIFY(m_sim->start());
        QByteArray host = m_sim->address().toLatin1();
        QCOMPARE(m_plc->Connect(host.data(), const_cast<char *>("dev")), 0);
        m_names.reset(new CNames(m_sim->symbolNames()));
    }
    void *define(unsigned long rate = 200)
    {
        if (!m_names) // start() failed
            return nullptr;
        return m_plc->CycDefineVarList(m_names->data(), m_names->size(), rate, nullptr, &m_rec);
    }
    void switchWriteThroughOn(const QTemporaryDir &dir)
    {
        QFile ini(dir.filePath("plcapi.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("WriteThroughReadCache=1\n");
        ini.close();
        QByteArray path = ini.fileName().toLocal8Bit();
        QCOMPARE(m_plc->SetConfig(path.data()), 0);
    }
    QString flushedLog()
    {
        m_plc->logger().Write(KvLogger::Error, "-");
        return readTextFile(m_plc->logger().fileName());
    }

private slots:
    void init()
    {
        m_plc.reset(new KvPlcHandler);
        m_plc->SetTimeout(200 * TestSupport::peerWaitScale());
        m_plc->SetLogging(255, 15);
        m_rec.take();
    }
    void cleanup()
    {
        m_plc.reset();
        m_sim.reset();
    }

    void firstReportAndChanges()
    {
        start(kFixture);
        void *h = define();
        QVERIFY(h);
        QTRY_VERIFY(m_rec.size() >= 1);
        Report first = m_rec.take().first();
        QCOMPARE(first.result, 0);
        QVERIFY(first.thread != QThread::currentThread());
        QCOMPARE(first.positions, QVector<unsigned long>({0, 1, 2, 3}));
        QCOMPARE(first.qualities, QVector<int>({0xFF, 0xFF, 0, 0xFF}));
        QCOMPARE(first.sizes[2], 4);
        QCOMPARE(first.bytes[2], QByteArray(4, '\0'));

        // Only changed bytes are reported.
        m_sim->setValue("Application.GV_Visu.diB", 22);
        QTRY_VERIFY(m_rec.size() >= 1);
        const auto reports = m_rec.take();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].positions, QVector<unsigned long>({1}));
        QCOMPARE(Kv::get32(reinterpret_cast<const unsigned char *>(reports[0].bytes[0].constData())), 22u);

        // Valid -> not valid (an error reply) -> valid with the same bytes: no change.
        QVERIFY(!flushedLog().contains("[Thread] can not read values, Error code = "));
        m_sim->overrideStatus(KV_MESSAGE_READ, 9, 1);
        QTRY_VERIFY(flushedLog().contains("[Thread] can not read values, Error code = "));
        // The error cycle is over; two more requests: the cycle after it has ended.
        const int reads = m_sim->requestCount(KV_MESSAGE_READ);
        QTRY_VERIFY(m_sim->requestCount(KV_MESSAGE_READ) >= reads + 2);
        QCOMPARE(m_rec.size(), 0);

        // Rate: floor at definition only.
        QCOMPARE(m_plc->CycGetUpdateRate(h), 200ul);
        QCOMPARE(m_plc->CycSetUpdateRate(h, 50), 0);
        QCOMPARE(m_plc->CycGetUpdateRate(h), 50ul);
        QCOMPARE(m_plc->CycSetUpdateRate(h, 0), 9);
        QCOMPARE(m_plc->CycDeleteVarList(h), 0);
        QCOMPARE(m_plc->CycGetUpdateRate(h), 0xFFFFFFFFul);
        QCOMPARE(m_plc->CycDeleteVarList(h), 3);
    }

    void definitionFloorAndAccess()
    {
        start(kFixture);
        if (QTest::currentTestFailed())
            return;
        m_sim->delayReplies(KV_MESSAGE_READ, 150);
        void *h = m_plc->CycDefineVarList(m_names->data(), m_names->size(), 50, nullptr, &m_rec);
        QCOMPARE(m_plc->CycGetUpdateRate(h), 200ul);
        PlcVarValue **values = nullptr;
        unsigned long *indices = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->CycReadVars(h, &values, &count), 17);
        QCOMPARE(m_plc->CycReadChangedVars(h, &values, &indices, &count), 17);
        QTRY_VERIFY(m_rec.size() >= 1);
        QCOMPARE(m_plc->CycReadVars(nullptr, &values, &count), 3);
        QCOMPARE(m_plc->CycReadChangedVars(nullptr, &values, &indices, &count), 3);
        QCOMPARE(m_plc->CycEnterVarAccess(nullptr), 0);
        QVERIFY(QTest::qWaitFor([&] { return m_plc->CycEnterVarAccess(h) == 1; }));
        QCOMPARE(m_plc->CycReadVars(h, &values, &count), 0);
        QCOMPARE(count, 4ul);
        QCOMPARE(Kv::get32(PlcValue::data(values[3])), 4u);
        m_plc->CycLeaveVarAccess(h);

        // Link loss: the thread logs, reports state 5 from itself and ends.
        StateRecorder states;
        m_plc->SetStateChangedCallback(&states);
        m_sim->setSilent(true);
        auto *thread = static_cast<KvUpdateThread *>(h);
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 5000);
        QCOMPARE(m_plc->GetState(), 5);
        {
            QMutexLocker lock(&states.mutex);
            QCOMPARE(states.states, QVector<int>({5}));
            QVERIFY(states.threads[0] != QThread::currentThread());
        }
        m_plc->SetStateChangedCallback(nullptr);
        QCOMPARE(m_plc->CycReadVars(h, &values, &count), 1);
        QCOMPARE(m_plc->CycReadChangedVars(h, &values, &indices, &count), 1);
        QVERIFY(flushedLog().contains("[Thread] No connection with the CoDeSys application. Thread is finished"));
    }

    void applicationChangeEndsTheThread()
    {
        start(kFixture);
        void *h = define();
        QTRY_VERIFY(m_rec.size() >= 1);
        m_sim->applicationChange();
        QTRY_VERIFY(static_cast<KvUpdateThread *>(h)->isFinished());
        QCOMPARE(m_plc->GetState(), 5);
        QVERIFY(
            flushedLog().contains("[Thread] CoDeSys application has been changed. Please reconnect the client again"));
    }

    void twoRequestsAndLostLastDatagram()
    {
        start("Application.GV_Visu.ar[0..699];DINT;7\n");
        m_sim->setValue("Application.GV_Visu.ar[650]", 650);
        void *h = define();
        QTRY_VERIFY(m_rec.size() >= 1);
        QVERIFY(QTest::qWaitFor([&] { return m_plc->CycEnterVarAccess(h) == 1; }));
        PlcVarValue **values = nullptr;
        unsigned long count = 0;
        QCOMPARE(m_plc->CycReadVars(h, &values, &count), 0);
        QCOMPARE(count, 700ul);
        QCOMPARE(Kv::get32(PlcValue::data(values[650])), 650u);
        QCOMPARE(Kv::get32(PlcValue::data(values[699])), 7u);
        m_plc->CycLeaveVarAccess(h);
        m_rec.take();

        // The flag-1 datagram of the second request's reply gets lost, while its
        // last value changes: that change is not reported in that cycle.
        m_sim->setSplit(KV_MESSAGE_READ, 20);
        QTest::qWait(450);
        m_rec.take();
        m_sim->mutateReplies([](int type, QByteArray &d) {
            if (type == KV_MESSAGE_READ && d.size() > 7 && d.at(5) == '\x01'
                && Kv::get16(reinterpret_cast<const unsigned char *>(d.constData()) + 6) == 66)
                d.clear();
        });
        m_sim->setValue("Application.GV_Visu.ar[699]", 99);
        QTRY_VERIFY(flushedLog().contains("[Thread] can not receive remaining read packets"));
        for (const Report &r : m_rec.take())
            QVERIFY(!r.positions.contains(699));
        m_sim->mutateReplies(nullptr);
        QTRY_VERIFY(m_rec.size() >= 1);
        QVERIFY(m_rec.take().first().positions.contains(699));
    }

    // A reply that misses a datagram (one in the middle, or the last one) hands
    // nothing of its cycle over: diA and diB change together, diB's datagram is lost,
    // and no report carries diA's new value without diB's. The next whole cycle
    // reports both. Three such cycles in a row count as a lost link.
    void incompleteCycleIsHeldBack_data()
    {
        QTest::addColumn<int>("lostPosition"); // the position whose datagram is dropped
        QTest::addColumn<int>("cycles"); // cycles in a row that lose it
        QTest::newRow("middle datagram, once") << 1 << 1;
        QTest::newRow("middle datagram, twice") << 1 << 2;
        QTest::newRow("last datagram, twice") << 3 << 2;
        QTest::newRow("middle datagram, three times") << 1 << 3;
        QTest::newRow("last datagram, three times") << 3 << 3;
    }
    void incompleteCycleIsHeldBack()
    {
        QFETCH(int, lostPosition);
        QFETCH(int, cycles);
        start(kFixture);
        m_sim->setSplit(KV_MESSAGE_READ, 1);
        void *h = define();
        QVERIFY(h);
        QTRY_VERIFY(m_rec.size() >= 1);
        m_rec.take();
        // Shared with the simulator thread, which may outlive a failed check here.
        auto dropped = std::make_shared<std::atomic<int>>(0);
        m_sim->mutateReplies([dropped, cycles, lostPosition](int type, QByteArray &d) {
            if (type != KV_MESSAGE_READ || d.size() < Kv::ReadReplyHeader || dropped->load() >= cycles)
                return;
            const auto *p = reinterpret_cast<const unsigned char *>(d.constData());
            Kv::ReadReplyReader reader(p, d.size());
            Kv::ReadValue v;
            if (reader.valid() && reader.next(v) && v.position == lostPosition) {
                d.clear();
                ++*dropped;
            }
        });
        QVERIFY(m_sim->setValues(
            {{"Application.GV_Visu.diA", 11}, {"Application.GV_Visu.diB", 22}, {"Application.GV_Visu.diC", 44}}));
        QTRY_COMPARE(dropped->load(), cycles);
        auto *list = static_cast<KvUpdateThread *>(h);
        if (cycles >= 3) {
            QTRY_VERIFY(list->isFinished());
            QCOMPARE(m_plc->GetState(), PLCHANDLER_STATE_DISCONNECTED);
            QVERIFY(flushedLog().contains("[Thread] No connection with the CoDeSys application. Thread is finished"));
            QCOMPARE(m_rec.take().size(), 0);
            return;
        }
        QTRY_VERIFY(m_rec.size() >= 1);
        const QVector<Report> reports = m_rec.take();
        QVector<unsigned long> positions = reports.first().positions;
        std::sort(positions.begin(), positions.end());
        QCOMPARE(positions, (QVector<unsigned long> {0, 1, 3}));
        QVector<uint32_t> values;
        for (const QByteArray &bytes : reports.first().bytes)
            values << Kv::get32(reinterpret_cast<const unsigned char *>(bytes.constData()));
        std::sort(values.begin(), values.end());
        QCOMPARE(values, (QVector<uint32_t> {11, 22, 44}));
        QVERIFY(flushedLog().contains("[Thread] read reply incomplete; the values of this cycle are held back"));
        QVERIFY(!list->isFinished());
        QCOMPARE(m_plc->GetState(), PLCHANDLER_STATE_CONNECTED);
        m_sim->mutateReplies(nullptr);
    }

    void writeThroughReportsInTheWritingThread()
    {
        QTemporaryDir dir;
        switchWriteThroughOn(dir);
        start(kFixture);
        void *h = define(1000);
        QTRY_VERIFY(m_rec.size() >= 1);
        m_rec.take();

        // A slow cycle: the write waits until it ends.
        m_sim->delayReplies(KV_MESSAGE_READ, 300);
        m_plc->CycSetUpdateRate(h, 10);
        const int reads = m_sim->requestCount(KV_MESSAGE_READ);
        QTRY_VERIFY(m_sim->requestCount(KV_MESSAGE_READ) > reads);
        CNames one({"Application.GV_Visu.diC"});
        QByteArray v(4, '\0');
        Kv::put32(reinterpret_cast<unsigned char *>(v.data()), 1234);
        unsigned char *buffers[] = {reinterpret_cast<unsigned char *>(v.data())};
        QElapsedTimer t;
        t.start();
        QCOMPARE(m_plc->SyncWriteVarsToPlc(one.data(), 1, buffers), 0);
        QVERIFY(t.elapsed() >= 100);
        auto reports = m_rec.take();
        QVERIFY(!reports.isEmpty());
        const Report &r = reports.last();
        QCOMPARE(r.thread, QThread::currentThread());
        QCOMPARE(r.positions, QVector<unsigned long>({3}));
        QCOMPARE(r.qualities, QVector<int>({0}));
        QCOMPARE(Kv::get32(reinterpret_cast<const unsigned char *>(r.bytes[0].constData())), 1234u);
    }

    // With write-through, the cache holds the written value before the PLC has it.
    // Cycles that run while the write waits (behind a write the PLC does not answer,
    // or for its own answer) read the old value from the PLC; reported, it would
    // follow the written one as a change and undo it on the page until the next
    // cycle. Such cycles report nothing of the written variable; the first cycle that
    // began after the write was through reports the PLC's own value.
    void aWaitingWriteIsNotUndoneByACycle_data()
    {
        QTest::addColumn<bool>("queuedBehindLostWrite");
        QTest::addColumn<quint32>("plcValueAfter");
        QTest::newRow("answered after a lost write") << true << 1234u;
        QTest::newRow("never answered") << false << 7u;
    }
    void aWaitingWriteIsNotUndoneByACycle()
    {
        QFETCH(bool, queuedBehindLostWrite);
        QFETCH(quint32, plcValueAfter);
        QTemporaryDir dir;
        switchWriteThroughOn(dir);
        start(kFixture);
        QVERIFY(m_sim->setValue(QStringLiteral("Application.GV_Visu.diC"), 7));
        define(200);
        QTRY_VERIFY(m_rec.size() >= 1);
        m_rec.take();

        const QByteArray b("Application.GV_Visu.diB"), c("Application.GV_Visu.diC");
        m_sim->dropWritesOf(QString::fromLatin1(queuedBehindLostWrite ? b : c), 0, 1);
        std::atomic<int> done {0};
        const auto count = [&done](const PlcWriteQueue::Outcome &) { ++done; };
        QByteArray value(4, '\0');
        if (queuedBehindLostWrite) {
            Kv::put32(reinterpret_cast<unsigned char *>(value.data()), 55);
            QVERIFY(m_plc->PostWrite(b.constData(), reinterpret_cast<const unsigned char *>(value.constData()), false,
                                     count));
        }
        Kv::put32(reinterpret_cast<unsigned char *>(value.data()), 1234);
        QVERIFY(
            m_plc->PostWrite(c.constData(), reinterpret_cast<const unsigned char *>(value.constData()), false, count));
        const int writes = queuedBehindLostWrite ? 2 : 1;
        // Three sends of a lost write: cycles run meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(done.load(), writes, 10000);
        const int reads = m_sim->requestCount(KV_MESSAGE_READ);
        QTRY_VERIFY(m_sim->requestCount(KV_MESSAGE_READ) >= reads + 3);
        QCOMPARE(quint32(m_sim->value(QString::fromLatin1(c)).toUInt()), plcValueAfter);

        QVector<quint32> reported;
        for (const Report &r : m_rec.take())
            for (int i = 0; i < r.positions.size(); ++i)
                if (r.positions[i] == 3)
                    reported << Kv::get32(reinterpret_cast<const unsigned char *>(r.bytes[i].constData()));
        // The written value first (in the writing thread), the PLC's own value last,
        // and nothing older in between.
        QVERIFY(reported.size() >= 2);
        QCOMPARE(reported.first(), 1234u);
        QCOMPARE(reported.last(), plcValueAfter);
        QStringList shown;
        for (quint32 v : reported)
            shown << QString::number(v);
        if (plcValueAfter == 1234u)
            QVERIFY2(!reported.contains(7u), qPrintable(shown.join(QLatin1Char(' '))));
    }

    void repeatedLongerPositionInOneCycle()
    {
        // One cyclic reply carries position 0 twice, the second time longer: a
        // faulty or spoofed PLC. The changed list must not keep the buffer that the
        // second value replaced (under ASan the recorder's read would be a
        // use after free).
        start(kFixture);
        void *h = define();
        QVERIFY(h);
        QTRY_VERIFY(m_rec.size() >= 1);
        m_rec.take();
        m_sim->setSplit(KV_MESSAGE_READ, 1);
        std::atomic<int> stage {0}; // 0 armed, 1 first datagram replaced, 2 done
        std::atomic<uint32_t> replyId {0};
        const QByteArray first = QByteArray::fromHex("11111111");
        const QByteArray longer = QByteArray::fromHex("2222222233333333");
        m_sim->mutateReplies([&](int type, QByteArray &d) {
            if (type != KV_MESSAGE_READ || d.size() < Kv::ReadReplyHeader)
                return;
            const auto *p = reinterpret_cast<const unsigned char *>(d.constData());
            if (stage.load() == 0 && p[5] == 0 && Kv::get16(p + 6) == 1) {
                replyId = Kv::get32(p);
                d = readReply(d, 0, 1, {{0, first}}); // position 0 changes ...
                stage = 1;
            } else if (stage.load() == 1 && Kv::get32(p) == replyId.load()) {
                // ... and comes again, longer, with the value of position 1 that this
                // datagram carried: the cycle stays whole.
                d = readReply(d, 0, 2, {{0, longer}, {1, QByteArray::fromHex("02000000")}});
                stage = 2;
            }
        });
        QTRY_COMPARE(stage.load(), 2);
        // That cycle's report, then the next one's with the real value back.
        QTRY_VERIFY(m_rec.size() >= 2);
        m_sim->mutateReplies(nullptr);
        const auto reports = m_rec.take();
        const Report &r = reports[0];
        QCOMPARE(r.result, 0);
        QCOMPARE(r.positions, QVector<unsigned long>({0})); // listed once
        QCOMPARE(r.sizes, QVector<int>({8}));
        QCOMPARE(r.bytes[0], longer.left(4));
        QCOMPARE(r.qualities, QVector<int>({0xFF}));
        const Report &next = reports[1];
        QCOMPARE(next.positions, QVector<unsigned long>({0}));
        QCOMPARE(Kv::get32(reinterpret_cast<const unsigned char *>(next.bytes[0].constData())), 1u);
    }

    void malformedRepliesAreSkipped_data()
    {
        QTest::addColumn<int>("kind");
        using K = PlcSim::MalformKind;
        QTest::newRow("value past end") << int(K::ValueLengthPastEnd);
        QTest::newRow("pad past end") << int(K::PadPastEnd);
        QTest::newRow("c > e") << int(K::CountAboveEnd);
        QTest::newRow("e beyond the request") << int(K::EndBeyondRequest);
        QTest::newRow("truncated") << int(K::Truncated);
        QTest::newRow("count above the values present") << int(K::CountLargerThanPresent);
    }
    void malformedRepliesAreSkipped()
    {
        // A malformed cyclic reply is logged and stores nothing from outside its
        // bytes: every reported value is one the simulator holds; the list keeps
        // running and reports the next real change.
        QFETCH(int, kind);
        start(kFixture);
        void *h = define();
        QVERIFY(h);
        QTRY_VERIFY(m_rec.size() >= 1);
        m_rec.take();
        m_sim->malform(KV_MESSAGE_READ, PlcSim::MalformKind(kind), 2);
        QVERIFY(m_sim->setValue("Application.GV_Visu.diB", 22));
        QTRY_VERIFY(flushedLog().contains("[Thread] read reply"));
        const QHash<unsigned long, uint32_t> expected {{0, 1}, {1, 22}, {3, 4}};
        bool changeSeen = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const Report &r : m_rec.take()) {
                    if (r.result != 0)
                        return true;
                    for (int i = 0; i < r.positions.size(); ++i) {
                        const uint32_t got = Kv::get32(reinterpret_cast<const unsigned char *>(r.bytes[i].constData()));
                        if (!expected.contains(r.positions[i]) || got != expected.value(r.positions[i])) {
                            qWarning("position %lu reported as %u", r.positions[i], got);
                            return true;
                        }
                        changeSeen = changeSeen || r.positions[i] == 1;
                    }
                }
                return changeSeen;
            },
            5000));
        QVERIFY(changeSeen);
        QVERIFY(!static_cast<KvUpdateThread *>(h)->isFinished());
        QCOMPARE(m_plc->GetState(), PLCHANDLER_STATE_CONNECTED);
    }

    void deletionWhileTheStateAnswersSlowly()
    {
        // The thread asks for the link state after each sleep. A deletion during a
        // slow answer must end the loop: the stop is never overwritten.
        auto *slow = new SlowStateHandler;
        m_plc.reset(slow);
        m_plc->SetTimeout(200 * TestSupport::peerWaitScale());
        start(kFixture);
        void *h = define();
        QVERIFY(h);
        QTRY_VERIFY(m_rec.size() >= 1);
        slow->slow = true;
        QVERIFY(slow->entered.tryAcquire(1, 10000));
        slow->deleting = true;
        const int reads = m_sim->requestCount(KV_MESSAGE_READ);
        QCOMPARE(m_plc->CycDeleteVarList(h), 0);
        QCOMPARE(slow->askedWhileDeleting.load(), 0);
        QCOMPARE(m_sim->requestCount(KV_MESSAGE_READ), reads); // no cycle after the deletion
        slow->slow = false;
    }

    void connectDisconnectAndDestructionJoinTheThread()
    {
        start(kFixture);
        QPointer<KvUpdateThread> a = static_cast<KvUpdateThread *>(define());
        QVERIFY(a);
        QByteArray host = m_sim->address().toLatin1();
        QCOMPARE(m_plc->Connect(host.data(), const_cast<char *>("dev")), 0);
        QVERIFY(!a);
        QPointer<KvUpdateThread> b = static_cast<KvUpdateThread *>(define());
        QCOMPARE(m_plc->Disconnect(), 0);
        QVERIFY(!b);
        QCOMPARE(m_plc->Connect(host.data(), const_cast<char *>("dev")), 0);
        QPointer<KvUpdateThread> c = static_cast<KvUpdateThread *>(define(100000));
        QTRY_VERIFY(m_rec.size() >= 1);
        QElapsedTimer t;
        t.start();
        m_plc.reset(); // the long sleep is interrupted
        QVERIFY(!c);
        QVERIFY(t.elapsed() < 2000 * TestSupport::peerWaitScale());
    }
};

PANEL_TEST_MAIN(TestKvUpdateThread)
#include "tst_kvupdatethread.moc"
