// The variable sampler against "plcData" filled by the PLC link from the simulator,
// and the screenshot sequence.
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/diagnosis/screenshotsequencehandler.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/configuration.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Diagnosis;

namespace {

// The same simulator variables under two names: kTag is the key form used in "plcData", kSym the
// symbol form that the simulator's setValue takes. The sampler is given both, see the "symbol
// form" rows of conversion_data.
const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kSym = QStringLiteral("Application.GV_Visu.");

// The leading line break keeps the first symbol off the last line of machine.sym, to which this
// text is appended. The values are picked for the conversion cases: 2.6 and 2.4 lie on either side
// of a rounding step, and 2147483648 is a DWORD with only bit 31 set.
const char kOwnSymbols[] = "\nApplication.GV_Visu.ChartTest.bOn;BOOL;true\n"
                           "Application.GV_Visu.ChartTest.diSix;DINT;6\n"
                           "Application.GV_Visu.ChartTest.rHigh;REAL;2.6\n"
                           "Application.GV_Visu.ChartTest.rLow;REAL;2.4\n"
                           "Application.GV_Visu.ChartTest.dwTop;DWORD;2147483648\n"
                           "Application.GV_Visu.ChartTest.diVar;DINT;0\n"
                           "Application.GV_Visu.ChartTest.diVar2;DINT;3\n";

// The rows of a queue, each the time followed by the channel values.
QVector<QVector<double>> rowsOf(const QQueue<double> &queue, int channels)
{
    QVector<QVector<double>> rows;
    // A row takes channels + 1 values and an incomplete one at the end is dropped. With 2 channels
    // and 7 values, rows start at 0 and 3; at 6 the test 6 + 2 < 7 fails.
    for (int i = 0; i + channels < queue.size(); i += channels + 1) {
        QVector<double> row;
        for (int k = 0; k <= channels; ++k)
            row << queue.at(i + k);
        rows << row;
    }
    return rows;
}

} // namespace

// One simulator and one PLC link serve all test functions: initTestCase builds them and each
// function makes its own sampler on top. A function that changes a simulator value or the PLC
// cycle therefore sets it back before it ends. The sampler delivers a flat queue of doubles, the
// time followed by one value per channel, and most checks read that queue by position. The
// screenshot sequence needs neither the simulator nor the sampler.
class TestPlcVariableSampler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlcSim::Simulator> m_sim;
    // Held as a member so that the bytes handed to AppService::initialize as a raw pointer live as
    // long as the test object.
    QByteArray m_address;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(Config::Configuration::m_strPROJECT_DIR + "/Log"));
        QFile config(Config::Configuration::m_strDISK_APL + "/plcapi.ini");
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("WriteThroughReadCache=0\n");
        // Closing flushes the setting to disk before the link is initialised below.
        config.close();
        QFile machine(PANEL_SOURCE_DIR "/tools/plcsim/fixtures/machine.sym");
        QVERIFY(machine.open(QIODevice::ReadOnly));
        m_sim.reset(new PlcSim::Simulator);
        // loadFixtureText answers with an error text, empty on success, so a failed comparison
        // prints the reason.
        QCOMPARE(m_sim->loadFixtureText(QString::fromUtf8(machine.readAll() + kOwnSymbols)), QString());
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
        m_address = m_sim->address().toLatin1();
        QCOMPARE(AppService::initialize(m_address.constData(), ""), QString("RESULT_OK"));
        // The link fills "plcData" while the event loop runs. The tests take their first sample at
        // once, so the variables must be there before any of them starts; the last of the own
        // symbols is the one waited for.
        QTRY_VERIFY(AppService::getPlcData()->contains(kTag + "ChartTest.diVar2"));
    }
    void cleanupTestCase()
    {
        // The link is shut down while its peer still exists; only then does the simulator go.
        AppService::finalize();
        m_sim.reset();
    }

    void conversion_data()
    {
        // The expected sample is value * multiplier + offset. A mask other than 0 first turns the
        // value into 1 or 0, depending on whether a masked bit is set: 6 with mask 4 gives 1, and
        // scaled 1 * 2.5 - 1 = 1.5.
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("mask");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("sample");
        QTest::newRow("BOOL true") << kTag + "ChartTest.bOn" << 0 << 1.0 << 0.0 << 1.0;
        QTest::newRow("BOOL true scaled") << kTag + "ChartTest.bOn" << 0 << 10.0 << 5.0 << 15.0;
        QTest::newRow("DINT 6 mask 4") << kTag + "ChartTest.diSix" << 4 << 1.0 << 0.0 << 1.0;
        QTest::newRow("DINT 6 mask 8") << kTag + "ChartTest.diSix" << 8 << 1.0 << 0.0 << 0.0;
        QTest::newRow("DINT 6 no mask") << kTag + "ChartTest.diSix" << 0 << 1.0 << 0.0 << 6.0;
        QTest::newRow("DINT 6 mask 4 scaled") << kTag + "ChartTest.diSix" << 4 << 2.5 << -1.0 << 1.5;
        QTest::newRow("REAL 2.6") << kTag + "ChartTest.rHigh" << 0 << 1.0 << 0.0 << 3.0;
        QTest::newRow("REAL 2.4") << kTag + "ChartTest.rLow" << 0 << 1.0 << 0.0 << 2.0;
        // Rounding comes before scaling: 2.6 becomes 3 and 3 * 0.5 = 1.5, where scaling the
        // unrounded value would give 1.3.
        QTest::newRow("REAL 2.6 scaled") << kTag + "ChartTest.rHigh" << 0 << 0.5 << 0.0 << 1.5;
        // As an int this mask is negative. The sample must still be 1, so the bit test may not
        // depend on the sign.
        QTest::newRow("DWORD bit 31 masked") << kTag + "ChartTest.dwTop" << int(0x80000000u) << 1.0 << 0.0 << 1.0;
        // A variable that is not in "plcData" counts as 0, so 0 * 3 + 7 leaves the offset.
        QTest::newRow("missing variable") << kTag + "ChartTest.nothing" << 0 << 3.0 << 7.0 << 7.0;
        QTest::newRow("symbol form") << kSym + "ChartTest.diSix" << 0 << 1.0 << 0.0 << 6.0;
        QTest::newRow("symbol form masked") << kSym + "ChartTest.diSix" << 2 << 1.0 << 0.0 << 1.0;
    }
    void conversion()
    {
        QFETCH(QString, variable);
        QFETCH(int, mask);
        QFETCH(double, multiplier);
        QFETCH(double, offset);
        QFETCH(double, sample);
        PLCVariableSampler sampler(nullptr, 100);
        QVERIFY(sampler.addChannel("c", multiplier, offset, mask, variable));
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        QVERIFY(sampler.start(channels, queue));
        // No event loop runs between start and stop, so the timer cannot add a second row and the
        // queue holds exactly one time and one value.
        sampler.stop();
        QVERIFY(queue);
        QCOMPARE(queue->size(), 2); // the first row is taken at once
        QCOMPARE(queue->at(1), sample);

        QCOMPARE(channels.size(), 1);
        const ChartData &c = *channels.first();
        QCOMPARE(c.getName(), QString("c"));
        QCOMPARE(c.getplcVariableName(), variable);
        QCOMPARE(c.getMask(), mask);
        QCOMPARE(c.getMultiplier(), multiplier);
        QCOMPARE(c.getOffset(), offset);
        QCOMPARE(c.getPlot(), false);
        QCOMPARE(c.getDate(), QString("live"));
        // The shared pointer owns the channel data; a QObject parent would delete it a second
        // time.
        QVERIFY(!c.parent());
    }

    void rawValues()
    {
        // Text counts only if it is a whole number, so "1.5" gives 0 and not 1 or 2. A double is
        // rounded, -2.5 to -3, and held at the limits of 32 bits. An unsigned 64-bit value instead
        // keeps its low 32 bits: 0x1FFFFFFFF becomes 0xFFFFFFFF, which is -1. An invalid variant
        // or a list gives 0.
        const QList<QPair<QVariant, qint32>> cases = {
            {QVariant(QString("12")), 12},
            {QVariant(QString("-7")), -7},
            {QVariant(QString("1.5")), 0},
            {QVariant(QString("x")), 0},
            {QVariant(-2.5), -3},
            {QVariant(1e12), 2147483647},
            {QVariant(-1e12), -2147483647 - 1},
            {QVariant(qulonglong(0x1FFFFFFFFULL)), -1},
            {QVariant(false), 0},
            {QVariant(), 0},
            {QVariant(QStringList {"1"}), 0},
        };
        for (const auto &c : cases)
            QCOMPARE(PLCVariableSampler::rawValue(c.first), c.second);
    }

    void rowsOfTwoChannels()
    {
        PLCVariableSampler sampler(nullptr, 100);
        QVERIFY(sampler.addChannel("six", 1, 0, 0, kTag + "ChartTest.diSix"));
        QVERIFY(sampler.addChannel("three", 2, 1, 0, kTag + "ChartTest.diVar2"));
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        QVERIFY(sampler.start(channels, queue));
        QVERIFY(sampler.isRunning());
        // Four rows of three values, the first from start and the others from the timer, which
        // runs while this waits.
        QTRY_VERIFY(queue->size() >= 4 * 3);
        sampler.stop();
        // Rows are appended whole, so stopping never leaves a time without its two values.
        QCOMPARE(queue->size() % 3, 0);
        const auto rows = rowsOf(*queue, 2);
        // Less than half a sample period: the first row belongs to the start, not to the first
        // timer tick.
        QVERIFY(rows.first().at(0) < 50);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).at(1), 6.0);
            // diVar2 is 3, scaled to 3 * 2 + 1.
            QCOMPARE(rows.at(i).at(2), 7.0);
            if (i > 0)
                QVERIFY2(rows.at(i).at(0) > rows.at(i - 1).at(0), qPrintable(QString::number(i)));
        }
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels.at(1)->getName(), QString("three"));
    }

    void changedValueShowsWithinTwoCycles()
    {
        // A shorter PLC cycle keeps the wait below short: two cycles of 100 ms and a sample period
        // of 100 ms make 300 ms, doubled to 600.
        QVERIFY(AppService::setCycleTime(100));
        PLCVariableSampler sampler(nullptr, 100);
        QVERIFY(sampler.addChannel("var", 1, 0, 0, kTag + "ChartTest.diVar"));
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        QVERIFY(sampler.start(channels, queue));
        QTRY_VERIFY(queue->size() >= 4);
        // With a single channel the last entry of the queue is the newest value, not a time.
        QCOMPARE(queue->last(), 0.0);
        QElapsedTimer since;
        since.start();
        QVERIFY(m_sim->setValue(kSym + "ChartTest.diVar", 42));
        // Two PLC cycles and one sample period, with as much again to spare.
        QTRY_VERIFY_WITH_TIMEOUT(queue->last() == 42.0, 600 * TestSupport::peerWaitScale());
        sampler.stop();
        // The simulator is shared, and this test itself expects to find 0 at its start.
        QVERIFY(m_sim->setValue(kSym + "ChartTest.diVar", 0));
        AppService::setCycleTime(300);
    }

    void sampleTimeOnlyWhileStopped()
    {
        PLCVariableSampler sampler(nullptr, 100);
        QCOMPARE(sampler.getSampeltime_ms(), 100);
        QVERIFY(sampler.addChannel("six", 1, 0, 0, kTag + "ChartTest.diSix"));
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        QVERIFY(sampler.start(channels, queue));
        auto *timer = sampler.findChild<QTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 100);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        // While running, the new time is refused and the old one stays in force; the same call
        // succeeds after stop.
        QVERIFY(!sampler.setSampeltime_ms(50));
        QCOMPARE(sampler.getSampeltime_ms(), 100);
        sampler.stop();
        QVERIFY(sampler.setSampeltime_ms(50));
        QCOMPARE(sampler.getSampeltime_ms(), 50);
        QVERIFY(sampler.start(channels, queue));
        const auto timers = sampler.findChildren<QTimer *>();
        // No event loop has run since the first start, so a timer merely marked with deleteLater
        // would still be counted here.
        QCOMPARE(timers.size(), 1); // the old timer is replaced
        QCOMPARE(timers.first()->interval(), 50);
        QVERIFY(timers.first()->isActive());
        QCOMPARE(queue->size(), 2); // the queue is emptied at start
        sampler.stop();
    }

    void channelsAndQueue()
    {
        PLCVariableSampler sampler(nullptr, 100);
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        // Without a channel start fails and leaves the caller's queue pointer untouched.
        QVERIFY(!sampler.start(channels, queue));
        QVERIFY(!queue);
        QVERIFY(sampler.addChannel("a", 1, 0, 0, kTag + "ChartTest.diSix"));
        // A name can be used once; the second channel is refused and the first stays, as the
        // single channel below shows.
        QVERIFY(!sampler.addChannel("a", 2, 0, 0, kTag + "ChartTest.bOn"));
        QVERIFY(sampler.start(channels, queue));
        sampler.stop();
        QCOMPARE(channels.size(), 1);
        QCOMPARE(queue->size(), 2);

        sampler.setMultiplier("a", 3);
        sampler.setOffset("a", 1);
        // An unknown name is ignored and creates no channel.
        sampler.setMultiplier("unknown", 9);
        QVERIFY(sampler.start(channels, queue));
        sampler.stop();
        // 6 * 3 + 1: the new factors apply to the existing channel from the next start on.
        QCOMPARE(queue->at(1), 19.0);

        // Without channels, clear keeps the queue; with channels it empties it.
        sampler.removeChannel("a");
        sampler.clear();
        QCOMPARE(queue->size(), 2);
        QVERIFY(!sampler.start(channels, queue));
        QVERIFY(sampler.addChannel("a", 1, 0, 0, kTag + "ChartTest.diSix"));
        // Clearing also drops the channels, so the start below fails again.
        sampler.clear();
        QCOMPARE(queue->size(), 0);
        QVERIFY(!sampler.start(channels, queue));
    }

    void screenshotSequence()
    {
        ScreenShotSequenceHandler handler;
        QStringList events;
        QElapsedTimer clock;
        QVector<qint64> times;
        // Records each signal with its time, so that both order and pace can be checked; the index
        // in times matches the one in events.
        auto note = [&](const QString &e) {
            events << e;
            times << clock.elapsed();
        };
        connect(&handler, &ScreenShotSequenceHandler::propertySetRequest, this,
                [&](int item, const QVariant &v) { note(QString("set %1 %2").arg(item).arg(v.toString())); });
        connect(&handler, &ScreenShotSequenceHandler::makeScreenshot, this, [&] { note("shot"); });
        connect(&handler, &ScreenShotSequenceHandler::screenShotcompleted, this, [&] { note("done"); });

        clock.start();
        handler.start("pic", CSignalChartEnumStates::AddVariableState, false);
        // Both requests come from within start itself, before any event loop runs. The state and
        // the flag passed to start return only after the shot, as "set 9 2" and "set 19 false".
        QCOMPARE(events, QStringList({"set 25 pic", "set 9 1"}));
        // Puts the second start between the first step and the shot; the one further down falls
        // between the shot and the end.
        QTest::qWait(50);
        handler.start("other", CSignalChartEnumStates::DefaultState, true); // ignored
        QTRY_VERIFY(events.contains("shot"));
        handler.start("other", CSignalChartEnumStates::DefaultState, true); // ignored
        QTRY_VERIFY(events.contains("done"));
        // Leaves time for stray events, should an ignored start have queued a sequence of its own.
        QTest::qWait(250);
        QCOMPARE(events, QStringList({"set 25 pic", "set 9 1", "shot", "set 19 false", "set 9 2", "done"}));
        // One step per timer period: never sooner than one and three periods.
        QVERIFY(times.at(2) >= 90);
        QVERIFY(times.at(5) >= 270);

        // Idle again: a new sequence runs.
        events.clear();
        handler.start("next", CSignalChartEnumStates::ExpandedState, true);
        QTRY_VERIFY(events.contains("done"));
        QCOMPARE(events, QStringList({"set 25 next", "set 9 1", "shot", "set 19 true", "set 9 1", "done"}));
    }
};

PANEL_TEST_MAIN(TestPlcVariableSampler)
#include "tst_plcvariablesampler.moc"
