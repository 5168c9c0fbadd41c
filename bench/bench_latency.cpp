// Value-change latency: the simulated PLC changes one value at a known instant; the
// figure is the time until AppService emits the change on the GUI thread. The link
// runs as Vorla runs it (the cyclic list of every symbol, N generated symbols of which
// a tenth change every cycle). Floor: the configured cycle time, since a change can
// wait up to one cycle. Five runs (--quick: one), each with the link brought up anew
// and 25 changes spread over the cycle: the median row is the median of the runs'
// medians, the maximum row the largest latency of all runs.
//
// A change waits for the next poll, so its latency falls on a saw tooth over the
// cycle. The 25 points of one run lie 12 ms apart, and where that grid falls against
// the poll would move a run's median by up to half a step either way, the same in
// every run. The runs' grids are therefore shifted against each other by a fifth of a
// step each: together they sample the cycle every 2.4 ms.
//
//   bench_latency [--quick] [--slowdown MS]

#include "bench/benchlink.h"
#include "bench/benchsupport.h"
#include "hmi/plcdata/appservice.h"
#include "testing/support/testsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

namespace {

const QString kProbe = QStringLiteral("Application.GV_Visu.Bench.probe");

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One run: the link brought up as Vorla does it, `samples` changes of the probe, each
// timed until the GUI thread sees it. An error text, empty on success.
QString measureRun(PlcSim::Simulator &sim, int run, int runs, int samples, int *cycleMs, QVector<double> *latencies)
{
    const QByteArray address = sim.address().toLatin1();
    const QString started = AppService::initialize(address.constData(), "");
    if (started != QLatin1String("RESULT_OK")) {
        AppService::finalize();
        return QStringLiteral("the link does not start: ") + started;
    }
    *cycleMs = int(AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()));
    const int cycle = *cycleMs;
    const QString probeKey = AppService::convertToOldTag(kProbe);

    // Seen on the GUI thread, where the pages take the value from.
    QEventLoop *waiting = nullptr;
    int expected = 0;
    double seenAt = -1;
    QObject guard;
    QObject::connect(AppService::getPlcData(), &PlcDataMap::valueChanged, &guard,
                     [&](const QString &key, const QVariant &value) {
                         if (key == probeKey && value.toInt() == expected && seenAt < 0) {
                             seenAt = Bench::monotonicMs();
                             if (waiting)
                                 waiting->quit();
                         }
                     });
    runEventLoopFor(3 * cycle);

    // The changes fall on points spread evenly over one cycle, counted from the
    // moment the previous change arrived, in a shuffled order; this run's points lie
    // run/runs of a step after those of the first run.
    QVector<double> phases;
    for (int s = 0; s < samples; ++s)
        phases << (s + (run + 0.5) / runs) * cycle / samples;
    std::mt19937 random(27 + run);
    std::shuffle(phases.begin(), phases.end(), random);
    QString error;
    for (int s = 0; s < samples && error.isEmpty(); ++s) {
        // A value no earlier run has set: the first report of every run carries the last.
        expected = 1000 + run * samples + s;
        seenAt = -1;
        // The change is made by another thread.
        const double delayMs = 20 + phases.at(s);
        std::atomic<double> changedAt {-1};
        std::thread changer([&sim, &changedAt, delayMs, value = expected] {
            std::this_thread::sleep_for(std::chrono::microseconds(qint64(delayMs * 1000)));
            changedAt.store(Bench::monotonicMs());
            sim.setValue(kProbe, value);
        });
        QEventLoop loop;
        waiting = &loop;
        QTimer::singleShot(int(delayMs) + 4 * cycle + 1000, &loop, &QEventLoop::quit);
        if (seenAt < 0)
            loop.exec();
        waiting = nullptr;
        changer.join();
        if (seenAt < 0)
            error = QStringLiteral("a change did not reach the GUI thread");
        else
            *latencies << seenAt - changedAt.load();
    }
    AppService::finalize();
    return error;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(app.arguments());
    Bench::setLinkSlowdownMs(options.slowdownMs);
    const int n = options.quick ? 500 : 2000;
    const int samples = options.quick ? 5 : 25;
    const QString name = QStringLiteral("Value-change latency, N=%1").arg(n);

    const QString prepared = Bench::preparePanelFolders();
    if (!prepared.isEmpty())
        return Bench::cannotMeasure(name, prepared);
    QString error;
    const QString fixture = Bench::generatedFixture(n, &error);
    if (fixture.isEmpty())
        return Bench::cannotMeasure(name, error);
    PlcSim::Simulator sim;
    error = sim.loadFixtureText(fixture + kProbe + QStringLiteral(";DINT\n"), QStringLiteral("generated.sym"));
    if (!error.isEmpty() || !sim.start())
        return Bench::cannotMeasure(name, error.isEmpty() ? sim.errorString() : error);
    sim.addBehaviour(std::make_unique<Bench::ChangingValues>(Bench::readRequestsPerCycle(n + 1)));
    sim.setTickInterval(2);

    // Each run brings the link up as Vorla does and measures its own samples; the
    // median row is the median of the runs' medians.
    QVector<double> medians, all;
    int cycleMs = 0;
    for (int run = 0; run < options.runs; ++run) {
        QVector<double> latencies;
        error = measureRun(sim, run, options.runs, samples, &cycleMs, &latencies);
        QStringList each;
        for (double l : latencies)
            each << QString::number(l, 'f', 0);
        std::fprintf(stderr, "run %d, latencies (ms): %s\n", run, qPrintable(each.join(QLatin1Char(' '))));
        if (!error.isEmpty())
            return Bench::cannotMeasure(name, error);
        medians << Bench::median(latencies);
        all << latencies;
    }
    sim.stop();
    QStringList each;
    for (double m : medians)
        each << QString::number(m, 'f', 1);
    std::fprintf(stderr, "medians of the runs (ms): %s\n", qPrintable(each.join(QLatin1Char(' '))));

    const double med = Bench::median(medians);
    const double max = Bench::maximum(all);
    const QString floor = QStringLiteral("%1 ms cycle").arg(cycleMs);
    Bench::printResult(name + QStringLiteral(", median"), QStringLiteral("%1 ms").arg(med, 0, 'f', 1), floor,
                       med / cycleMs, 0.5 + 5.0 / cycleMs);
    Bench::printResult(name + QStringLiteral(", maximum"), QStringLiteral("%1 ms").arg(max, 0, 'f', 1), floor,
                       max / cycleMs, 1.0 + 5.0 / cycleMs);
    return 0;
}
