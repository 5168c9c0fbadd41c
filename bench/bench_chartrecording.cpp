// Signal-chart recording: the chart manager with a QML ChartView is fed rows of 8
// channels at 10 Hz in fast time, as the sampler would queue them, up to 24 hours of
// recording (--quick: 1 hour). Figures:
//  - the cost of one refresh (5 rows, as a 500 ms refresh takes them) after the long
//    recording against the same cost after the short one, the chart's window full
//    in both (floor: the short one);
//  - the resident memory after the long recording against that after the short one;
//  - the longest step the GUI thread spends in while a generated measurement file of
//    8 hours (--quick: 1 hour) loads (a zero-time timer measures the gaps);
//  - the share of sampled rows that repeat a value the simulated PLC had already
//    changed, with the PLC cycle the page sets at its default sample time (100 ms),
//    against the same share with the cycle at 300 ms (floor).
//
//   bench_chartrecording [--quick]

#include "bench/benchsupport.h"
#include "hmi/PlcApi/plcclient.h"
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/filemanager.h"
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/plcdata/appservice.h"
#include "testing/support/testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace Diagnosis;

namespace {

const QString kName = QStringLiteral("Signal chart");
const QString kProbe = QStringLiteral("Application.GV_Visu.Bench.probe");
constexpr int kChannels = 8;
constexpr int kRowsPerSecond = 10;
constexpr int kRowsPerRefresh = 5;

const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    width: 1280; height: 600\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    ChartView { objectName: \"chart\"; anchors.fill: parent }\n"
                         "}\n";

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident set of this process now (VmRSS), in KiB.
qint64 rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A value of channel c in row i: slow waves of different periods with a peak now
// and then, as machine signals look.
double value(qint64 i, int c)
{
    const qint64 period = 50 + 37 * c;
    double v = double((i + 13 * c) % period) - period / 2.0;
    if ((i + c) % 9973 == 0)
        v += 1000;
    return v;
}

class Recording
{
public:
    QString prepare()
    {
        QQmlComponent component(&m_engine);
        component.setData(kChartQml, QUrl::fromLocalFile(TestSupport::sandboxPath("/home/quelto/BenchChart.qml")));
        m_root.reset(component.create());
        if (!m_root)
            return QStringLiteral("the chart does not load: ") + component.errorString();
        m_chart = m_root->findChild<QObject *>(QStringLiteral("chart"));
        auto *x = qobject_cast<QtCharts::QAbstractAxis *>(m_root->property("axisX").value<QObject *>());
        auto *y = qobject_cast<QtCharts::QAbstractAxis *>(m_root->property("axisY").value<QObject *>());
        m_manager =
            std::make_unique<ChartManager>(nullptr, ChartManager::AutoScroll, 500, false, 1200, 500, m_chart, x, y);
        QList<QSharedPointer<ChartData>> channels;
        for (int c = 0; c < kChannels; ++c)
            channels << QSharedPointer<ChartData>::create(
                nullptr, QStringLiteral("CH%1").arg(c), QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.B.v%1").arg(c),
                0, 1.0, 0.0, false, QStringLiteral("live"));
        const int started = m_manager->start(&m_queue, channels);
        if (started != 0)
            return QStringLiteral("the recording does not start (%1)").arg(started);
        // The refreshes are driven here, in fast time.
        m_manager->findChild<QTimer *>()->stop();
        return QString();
    }

    // Feeds rows up to `seconds` of recording in large batches.
    void feedUntil(double seconds)
    {
        const qint64 last = qint64(seconds * kRowsPerSecond);
        while (m_row < last) {
            const qint64 end = std::min(last, m_row + 600 * kRowsPerSecond);
            enqueue(end - m_row);
            m_manager->onTimeout();
        }
        QCoreApplication::processEvents();
    }

    // The median cost in ms of `count` refreshes of one refresh's rows each, with the
    // events they cause.
    double refreshCost(int count)
    {
        QVector<double> costs;
        for (int k = 0; k < count; ++k) {
            enqueue(kRowsPerRefresh);
            const double start = Bench::monotonicMs();
            m_manager->onTimeout();
            QCoreApplication::processEvents();
            costs << Bench::monotonicMs() - start;
        }
        return Bench::median(costs);
    }

    double seconds() const { return double(m_row) / kRowsPerSecond; }
    ChartManager &manager() { return *m_manager; }

private:
    void enqueue(qint64 rows)
    {
        for (qint64 r = 0; r < rows; ++r, ++m_row) {
            m_queue.enqueue(double(m_row) * 1000.0 / kRowsPerSecond);
            for (int c = 0; c < kChannels; ++c)
                m_queue.enqueue(value(m_row, c));
        }
    }

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QObject *m_chart = nullptr;
    std::unique_ptr<ChartManager> m_manager;
    QQueue<double> m_queue;
    qint64 m_row = 0;
};

// A measurement file of `hours` hours of 8 channels at 10 Hz, in the saved format.
QString writeMeasurementFile(double hours, QString *error)
{
    const QString path = TestSupport::sandboxPath("/home/quelto/bench.chartMeasureSet");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write the measurement file");
        return QString();
    }
    QByteArray text = "2026-01-02T03:04:05\nName;Multiplier;Offset;Mask[HEX];plcName\n";
    QByteArray columns = "x Axis[ms]";
    for (int c = 0; c < kChannels; ++c) {
        text +=
            "CH" + QByteArray::number(c) + ";1;0;0;Ch1.ELxx_PLC.Application.GV_VISU.B.v" + QByteArray::number(c) + '\n';
        columns += ";CH" + QByteArray::number(c);
    }
    text += '\n' + columns + '\n';
    const qint64 rows = qint64(hours * 3600 * kRowsPerSecond);
    for (qint64 i = 0; i < rows; ++i) {
        text += QByteArray::number(double(i) / kRowsPerSecond, 'f', 3);
        for (int c = 0; c < kChannels; ++c)
            text += ';' + QByteArray::number(value(i, c), 'f', 3);
        text += '\n';
        if (text.size() > (1 << 20)) {
            f.write(text);
            text.clear();
        }
    }
    f.write(text);
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot write the measurement file");
        return QString();
    }
    return path;
}

// The longest gap in ms between firings of a zero-time timer while the file loads;
// negative when the load fails.
double longestLoadStep(const QString &path, double *loadMs)
{
    Recording view;
    if (!view.prepare().isEmpty())
        return -1;
    ChartManager &m = view.manager();
    m.stop();
    bool finished = false;
    bool ok = false;
    QObject::connect(&m, &ChartManager::loadFinished, [&](bool result) {
        finished = true;
        ok = result;
    });
    double last = Bench::monotonicMs();
    double longest = 0;
    QTimer gaps;
    gaps.setInterval(0);
    QObject::connect(&gaps, &QTimer::timeout, [&] {
        const double now = Bench::monotonicMs();
        longest = std::max(longest, now - last);
        last = now;
    });
    gaps.start();
    const double start = Bench::monotonicMs();
    if (!m.loadMeasurementFile(path))
        return -1;
    last = Bench::monotonicMs();
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    *loadMs = Bench::monotonicMs() - start;
    longest = std::max(longest, Bench::monotonicMs() - last);
    return ok ? longest : -1;
}

// The share of sampled rows that repeat the previous row's value although the
// simulated PLC had changed it before the row was sampled. The PLC changes the
// probe every sample time; the cycle is set as the page sets it.
double staleShare(PlcSim::Simulator &sim, int sampleMs, int cycleMs, int seconds, QString *error)
{
    AppService::setCycleTime(std::min(cycleMs, 300));
    runEventLoopFor(3 * cycleMs);
    const int changes = seconds * 1000 / sampleMs + 50;
    std::vector<std::atomic<double>> changedAt(size_t(changes + 2));
    for (auto &t : changedAt)
        t.store(1e300);
    std::atomic<bool> run {true};
    sim.setValue(kProbe, 0);
    changedAt[0].store(0);
    std::thread changer([&] {
        auto next = std::chrono::steady_clock::now();
        for (int k = 1; k <= changes && run.load(); ++k) {
            next += std::chrono::milliseconds(sampleMs);
            std::this_thread::sleep_until(next);
            sim.setValue(kProbe, k);
            changedAt[size_t(k)].store(Bench::monotonicMs());
        }
    });
    runEventLoopFor(2 * cycleMs + 100);

    PLCVariableSampler sampler(nullptr, sampleMs);
    sampler.addChannel(QStringLiteral("probe"), 1, 0, 0, AppService::convertToOldTag(kProbe));
    QList<QSharedPointer<ChartData>> records;
    QQueue<double> *queue = nullptr;
    const double t0 = Bench::monotonicMs();
    sampler.start(records, queue);
    runEventLoopFor(seconds * 1000);
    sampler.stop();
    run.store(false);
    changer.join();

    int rows = 0;
    int stale = 0;
    double previous = -1;
    while (queue && queue->size() >= 2) {
        const double at = t0 + queue->dequeue();
        const double v = queue->dequeue();
        if (rows > 0 && v == previous) {
            const qint64 k = qint64(v) + 1;
            if (k >= 0 && k < qint64(changedAt.size()) && changedAt[size_t(k)].load() < at)
                ++stale;
        }
        previous = v;
        ++rows;
    }
    if (rows < 10) {
        *error = QStringLiteral("the sampler took too few rows");
        return -1;
    }
    return double(stale) / double(rows - 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(app.arguments());
    const double shortHours = options.quick ? 10.0 / 60 : 1;
    const double longHours = options.quick ? 1 : 24;
    const double fileHours = options.quick ? 1 : 8;
    const int staleSeconds = options.quick ? 3 : 30;

    const QString prepared = Bench::preparePanelFolders();
    if (!prepared.isEmpty())
        return Bench::cannotMeasure(kName, prepared);

    // ---- a long recording: refresh cost and memory ----------------------------------
    double shortCost = 0;
    double longCost = 0;
    qint64 shortRss = 0;
    qint64 longRss = 0;
    qint64 scratchBytes = 0;
    int shownPoints = 0;
    {
        Recording rec;
        const QString error = rec.prepare();
        if (!error.isEmpty())
            return Bench::cannotMeasure(kName, error);
        QElapsedTimer clock;
        clock.start();
        rec.feedUntil(shortHours * 3600);
        rec.refreshCost(20); // warm
        shortCost = rec.refreshCost(40);
        shortRss = rssKiB();
        rec.feedUntil(longHours * 3600);
        longCost = rec.refreshCost(40);
        longRss = rssKiB();
        scratchBytes = QFileInfo(ChartManager::tmpFilePath()).size();
        shownPoints = rec.manager().getSeries(0) ? rec.manager().getSeries(0)->count() : 0;
        std::fprintf(stderr, "recorded %.1f h in %.1f s; series 0 shows %d points\n", rec.seconds() / 3600,
                     clock.elapsed() / 1000.0, shownPoints);
        rec.manager().stop();
    }
    const QString shortLabel = options.quick ? QStringLiteral("10 min") : QStringLiteral("1 h");
    const QString longLabel = options.quick ? QStringLiteral("1 h") : QStringLiteral("24 h");
    Bench::printResult(kName + QStringLiteral(", refresh after %1").arg(longLabel),
                       QStringLiteral("%1 ms").arg(longCost, 0, 'f', 2),
                       QStringLiteral("%1 ms after %2").arg(shortCost, 0, 'f', 2).arg(shortLabel),
                       shortCost > 0 ? longCost / shortCost : 0, 1.5);
    Bench::printResult(kName + QStringLiteral(", memory after %1").arg(longLabel),
                       QStringLiteral("%1 MB").arg(longRss / 1024.0, 0, 'f', 1),
                       QStringLiteral("%1 MB after %2").arg(shortRss / 1024.0, 0, 'f', 1).arg(shortLabel),
                       shortRss > 0 ? double(longRss) / double(shortRss) : 0, 1.2);
    Bench::printResult(kName + QStringLiteral(", scratch file after %1").arg(longLabel),
                       QStringLiteral("%1 MB").arg(scratchBytes / 1048576.0, 0, 'f', 1),
                       QStringLiteral("%1 MB limit").arg(ChartManager::scratchLimitBytes() / 1048576),
                       double(scratchBytes) / double(ChartManager::scratchLimitBytes()), 1.0);

    // ---- a long measurement file ----------------------------------------------------
    {
        QString error;
        const QString path = writeMeasurementFile(fileHours, &error);
        if (path.isEmpty())
            return Bench::cannotMeasure(kName, error);
        double loadMs = 0;
        const double step = longestLoadStep(path, &loadMs);
        if (step < 0)
            return Bench::cannotMeasure(kName, QStringLiteral("the measurement file does not load"));
        const qint64 size = QFileInfo(path).size();
        QFile::remove(path);
        Bench::printResult(
            kName + QStringLiteral(", longest GUI step loading %1 h").arg(fileHours),
            QStringLiteral("%1 ms").arg(step, 0, 'f', 1),
            QStringLiteral("%1 MB in %2 s").arg(size / 1048576.0, 0, 'f', 1).arg(loadMs / 1000, 0, 'f', 1), step, 100);
    }

    // ---- the sample rate against the simulator --------------------------------------
    {
        QString error;
        const QString fixture = Bench::generatedFixture(200, &error);
        if (fixture.isEmpty())
            return Bench::cannotMeasure(kName, error);
        PlcSim::Simulator sim;
        error = sim.loadFixtureText(fixture + kProbe + QStringLiteral(";DINT\n"), QStringLiteral("generated.sym"));
        if (!error.isEmpty() || !sim.start())
            return Bench::cannotMeasure(kName, error.isEmpty() ? sim.errorString() : error);
        const QByteArray address = sim.address().toLatin1();
        const QString started = AppService::initialize(address.constData(), "");
        if (started != QLatin1String("RESULT_OK")) {
            AppService::finalize();
            return Bench::cannotMeasure(kName, QStringLiteral("the link does not start: ") + started);
        }
        // The page's default sample time is 100 ms; it sets the cycle to that (at most 300).
        const double atDefault = staleShare(sim, 100, 100, staleSeconds, &error);
        const double at300 = error.isEmpty() ? staleShare(sim, 100, 300, staleSeconds, &error) : -1;
        AppService::finalize();
        sim.stop();
        if (!error.isEmpty())
            return Bench::cannotMeasure(kName, error);
        Bench::printResult(kName + QStringLiteral(", stale rows at 100 ms sampling"),
                           QStringLiteral("%1 % (cycle 100 ms)").arg(atDefault * 100, 0, 'f', 1),
                           QStringLiteral("%1 % with cycle 300 ms").arg(at300 * 100, 0, 'f', 1), atDefault, -1);
    }
    return 0;
}

// Under the address sanitizer, freed memory waits in a quarantine and would show as
// growth of the resident set; this benchmark measures the program's own memory.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
