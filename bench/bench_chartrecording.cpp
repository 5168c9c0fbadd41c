// Signal-chart recording: the chart manager with a QML ChartView shown in a window
// (offscreen, software) is fed rows of 8 channels at 10 Hz in fast time, as the
// sampler would queue them, up to 24 hours of recording (--quick: 1 hour). Figures:
//  - the views an operator uses, after the long recording against the same view
//    after the short one (floor), each with one drawn frame of the chart: the page's
//    default (AutoScroll, 10 s window), AutoScroll with a 1 h and a 10 h window (one
//    refresh of 5 rows, as a 500 ms refresh takes them); a zoom into a 10 h old span
//    (AutoScale; after the short recording the old span there is) and one drag step
//    of it; the slowest refresh of them against 50 ms; the longest the GUI thread
//    spent in one refresh or view change while recording, against 100 ms;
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
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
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
    // A recording whose X axis shows `window` seconds (AutoScroll keeps the width).
    QString prepare(double window = 10, ChartManager::XAxisMode mode = ChartManager::AutoScroll)
    {
        QQmlComponent component(&m_engine);
        component.setData(kChartQml, QUrl::fromLocalFile(TestSupport::sandboxPath("/home/quelto/BenchChart.qml")));
        m_root.reset(component.create());
        if (!m_root)
            return QStringLiteral("the chart does not load: ") + component.errorString();
        m_chart = m_root->findChild<QObject *>(QStringLiteral("chart"));
        // Shown in a window, so that a frame draws the chart as the page does.
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1280, 600);
        if (auto *item = qobject_cast<QQuickItem *>(m_root.get()))
            item->setParentItem(m_window->contentItem());
        m_window->show();
        auto *x = qobject_cast<QtCharts::QAbstractAxis *>(m_root->property("axisX").value<QObject *>());
        auto *y = qobject_cast<QtCharts::QAbstractAxis *>(m_root->property("axisY").value<QObject *>());
        m_manager = std::make_unique<ChartManager>(nullptr, mode, 500, true, 1200, 500, m_chart, x, y);
        QList<QSharedPointer<ChartData>> channels;
        for (int c = 0; c < kChannels; ++c)
            channels << QSharedPointer<ChartData>::create(
                nullptr, QStringLiteral("CH%1").arg(c), QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.B.v%1").arg(c),
                0, 1.0, 0.0, false, QStringLiteral("live"));
        m_manager->setXMax(window, false);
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
    // events they cause and, when frames, a drawn frame each.
    double refreshCost(int count, bool frames = false)
    {
        QVector<double> costs;
        for (int k = 0; k < count; ++k) {
            enqueue(kRowsPerRefresh);
            const double start = Bench::monotonicMs();
            m_manager->onTimeout();
            QCoreApplication::processEvents();
            if (frames)
                frame();
            costs << Bench::monotonicMs() - start;
        }
        m_longest = std::max(m_longest, Bench::maximum(costs));
        return Bench::median(costs);
    }

    // The events a change posts, and those they post in turn (the chart updates its
    // geometry and scene in queued steps), then a drawn frame of the window.
    void frame()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        m_window->grabWindow();
    }

    // The cost in ms of the operator's view change to [from, to] (the X mode held),
    // with the update it causes and a drawn frame.
    double holdView(double from, double to)
    {
        const double start = Bench::monotonicMs();
        m_manager->initializeDrag(0, 0);
        m_manager->setXRange(from, to, true);
        QCoreApplication::processEvents();
        frame();
        const double cost = Bench::monotonicMs() - start;
        m_longest = std::max(m_longest, cost);
        return cost;
    }

    // The median cost in ms of `count` drag steps of 2 % to the right, each with its
    // update and a drawn frame.
    double dragCost(int count)
    {
        QVector<double> costs;
        for (int k = 0; k < count; ++k) {
            const double start = Bench::monotonicMs();
            m_manager->initializeDrag(100, 100);
            m_manager->drag(97, 100);
            QCoreApplication::processEvents();
            frame();
            costs << Bench::monotonicMs() - start;
        }
        m_longest = std::max(m_longest, Bench::maximum(costs));
        return Bench::median(costs);
    }

    // The longest refresh or view change measured since the last call.
    double takeLongest() { return std::exchange(m_longest, 0.0); }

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
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_root;
    QObject *m_chart = nullptr;
    std::unique_ptr<ChartManager> m_manager;
    QQueue<double> m_queue;
    qint64 m_row = 0;
    double m_longest = 0;
};

// The figures of the views an operator uses, after one length of recording.
struct ViewCosts
{
    double pageDefault = 0;
    double zoomOld = 0;
    double dragStep = 0;
    double longest = 0;
};

// On the page's default recording (AutoScroll, 10 s window): its refresh, then a
// zoom into the 10 h old span that ends two hours ago (after a short recording the
// old span there is, the latest 10 minutes left out) and drag steps of it, then
// back to following the recording.
ViewCosts measureViews(Recording &rec, int refreshes)
{
    ViewCosts c;
    rec.takeLongest();
    rec.refreshCost(refreshes / 4, true); // warm
    c.pageDefault = rec.refreshCost(refreshes, true);
    const double t = rec.seconds();
    const double to = t > 12 * 3600 ? t - 2 * 3600 : t - 600;
    const double from = t > 12 * 3600 ? to - 10 * 3600 : 0;
    c.zoomOld = rec.holdView(from, to);
    c.dragStep = rec.dragCost(refreshes);
    c.longest = rec.takeLongest();
    rec.manager().resumeXMode();
    rec.refreshCost(1, true);
    return c;
}

// The refresh of a recording in the X mode with its window after the floor's length
// of recording and after the long one; longest the longest refresh.
QString windowCosts(ChartManager::XAxisMode mode, double window, double floorHours, double longHours, int refreshes,
                    double &floorMs, double &longMs, double &longest)
{
    Recording rec;
    const QString error = rec.prepare(window, mode);
    if (!error.isEmpty())
        return error;
    rec.feedUntil(floorHours * 3600);
    rec.refreshCost(refreshes / 4, true); // warm
    floorMs = rec.refreshCost(refreshes, true);
    rec.feedUntil(longHours * 3600);
    rec.takeLongest();
    longMs = rec.refreshCost(refreshes, true);
    longest = rec.takeLongest();
    rec.manager().stop();
    return QString();
}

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
    // The series drawn by the software renderer, so that a frame draws every point
    // (OpenGL series draw nothing without a GL scene graph).
    qputenv("PANEL_CHART_NO_OPENGL", "1");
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
    ViewCosts shortViews;
    ViewCosts longViews;
    const int refreshes = options.quick ? 8 : 20;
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
        shortViews = measureViews(rec, refreshes);
        shortRss = rssKiB();
        rec.feedUntil(longHours * 3600);
        longCost = rec.refreshCost(40);
        longViews = measureViews(rec, refreshes);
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
    // The views an operator uses, each with a drawn frame. The page's own default is
    // AutoScale (the whole recording in view, Y fitted to the values); the 10 h
    // window's floor is taken when it is full (after 12 hours), as is the 1 h one's.
    struct WindowView
    {
        QString label;
        ChartManager::XAxisMode mode;
        double window;
        double floorHours;
        double floorMs = 0;
        double longMs = 0;
        double longest = 0;
    };
    QVector<WindowView> windows {
        {QStringLiteral("page default (AutoScale, whole recording)"), ChartManager::AutoScale, 10, shortHours},
        {QStringLiteral("AutoScroll 1 h window"), ChartManager::AutoScroll, 3600, shortHours},
        {QStringLiteral("AutoScroll 10 h window"), ChartManager::AutoScroll, 36000, options.quick ? shortHours : 12},
    };
    double longestStall = longViews.longest;
    for (WindowView &w : windows) {
        const QString error =
            windowCosts(w.mode, w.window, w.floorHours, longHours, refreshes, w.floorMs, w.longMs, w.longest);
        if (!error.isEmpty())
            return Bench::cannotMeasure(kName, error);
        longestStall = std::max(longestStall, w.longest);
    }
    const auto hoursLabel = [](double hours) {
        return hours < 1 ? QStringLiteral("%1 min").arg(qRound(hours * 60)) : QStringLiteral("%1 h").arg(hours);
    };
    const auto viewLine = [&](const QString &view, double longMs, double floorMs, double floorHours) {
        Bench::printResult(kName + QStringLiteral(", %1, refresh + frame after %2").arg(view, longLabel),
                           QStringLiteral("%1 ms").arg(longMs, 0, 'f', 2),
                           QStringLiteral("%1 ms after %2").arg(floorMs, 0, 'f', 2).arg(hoursLabel(floorHours)),
                           floorMs > 0 ? longMs / floorMs : 0, 1.5);
    };
    double slowest = longViews.pageDefault;
    viewLine(QStringLiteral("AutoScroll 10 s window"), longViews.pageDefault, shortViews.pageDefault, shortHours);
    for (const WindowView &w : windows) {
        viewLine(w.label, w.longMs, w.floorMs, w.floorHours);
        slowest = std::max(slowest, w.longMs);
    }
    Bench::printResult(kName + QStringLiteral(", slowest view refresh + frame after %1").arg(longLabel),
                       QStringLiteral("%1 ms").arg(slowest, 0, 'f', 2), QStringLiteral("50 ms"), slowest, 50);
    Bench::printResult(kName + QStringLiteral(", zoom into a 10 h old span + frame after %1").arg(longLabel),
                       QStringLiteral("%1 ms").arg(longViews.zoomOld, 0, 'f', 2),
                       QStringLiteral("%1 ms after %2").arg(shortViews.zoomOld, 0, 'f', 2).arg(shortLabel),
                       longViews.zoomOld, 100);
    Bench::printResult(kName + QStringLiteral(", drag step + frame after %1").arg(longLabel),
                       QStringLiteral("%1 ms").arg(longViews.dragStep, 0, 'f', 2),
                       QStringLiteral("%1 ms after %2").arg(shortViews.dragStep, 0, 'f', 2).arg(shortLabel),
                       longViews.dragStep, 100);
    Bench::printResult(kName + QStringLiteral(", longest GUI stall recording after %1").arg(longLabel),
                       QStringLiteral("%1 ms").arg(longestStall, 0, 'f', 2),
                       QStringLiteral("%1 ms after %2").arg(shortViews.longest, 0, 'f', 2).arg(shortLabel),
                       longestStall, 100);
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
