// Start-up: the time from process start to the first frame of Vorla's main window,
// against the PLC simulator (offscreen, software backend), and the peak resident
// memory after 10 s of cyclic updates. The child builds the backend as Vorla's main
// does and reports the main window's first frameSwapped. Floor: a minimal Qt Quick
// program (bench_floorwindow) that opens one 1280x800 window and quits at its first
// frame, measured the same way.
//
// The start-up waits for the tools it must run and for the PLC: "free -m" for the
// memory figures of every trace line, "blkid" for the first stick scan and the start
// of the PLC link against the simulator (the child counts its trace lines at the
// first frame). A second child runs these alone, as many as the start-up ran; the
// table shows the start-up and the start-up without that time against the floor.
//
// A third line shows the least that the start-up without its tool runs can take:
// the minimal window's own time plus what Vorla's start must do beyond it whatever
// its code, each measured alone. These are the control-data maps with the keys and
// values they hold at the first frame, built once each (every key made known in one
// step, so that the map's meta-object is built once, as "plcData" does it, then the
// values inserted), the trace lines' appends with their sync to the card, and the
// main window's busy indicator of QtQuick.Controls 1.4 with that module's import. A
// property map that adds its keys one at a time rebuilds its meta-object for every
// key; that rebuild is not forced, and its time is only printed beside the figures.
//
//   bench_startup [--quick]
//   bench_startup --vorla ADDRESS HOLD_MS     (the measured child)
//   bench_startup --tools ADDRESS FREE_RUNS   (the start-up's tool runs alone)
//   bench_startup --fixed LINES               (the synced appends and the busy indicator alone)

#include "bench/benchsupport.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcdatamap.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "testing/support/testsupport.h"
#include "version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kHoldMs = 10000;

// The lines of the trace log below its heading: each ran "free -m" when written.
int traceLines()
{
    QFile log(HMI::CExceptionLog::m_strPath);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    bool body = false;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (body && !line.isEmpty())
            ++lines;
        else if (line.startsWith("date;time;"))
            body = true;
    }
    return lines;
}

// The tool runs and the PLC start of Vorla's start-up, without the rest of it: "free
// -m" as often as the start-up ran it, the stick scan's "blkid" and one start of the
// PLC link (the start-up's one attempt against a running simulator).
int toolsChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QByteArray address = args.value(2).toLatin1();
    const int freeRuns = args.value(3).toInt();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < freeRuns; ++i)
        (void)Platform::runProcess(QStringLiteral("free"), {QStringLiteral("-m")},
                                   Platform::ProcessOptions::withTimeout(30000, true));
    (void)Platform::runProcess(QStringLiteral("blkid"), {}, Platform::ProcessOptions::withTimeout(10000));
    const QByteArray imageVersion = CBackend::ReadImageVersion().toLocal8Bit();
    const QString plc = AppService::initialize(address.constData(), imageVersion.constData());
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    AppService::finalize();
    if (plc != QLatin1String("RESULT_OK")) {
        std::fprintf(stderr, "the PLC link did not start: %s\n", qPrintable(plc));
        return 1;
    }
    std::printf("TOOLS %.3f\n", ms);
    std::fflush(stdout);
    return 0;
}

// The synced appends of the start-up's trace log (its heading and every line) and
// the main window's busy indicator, each alone: the appends go to a file beside the
// trace log (the same file system), which is removed after them; the indicator is
// made in an engine that has already imported QtQuick, as the minimal window's has.
int fixedChild(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int lines = app.arguments().value(2).toInt();
    const QString path = QFileInfo(HMI::CExceptionLog::m_strPath).absolutePath() + QStringLiteral("/bench-sync.txt");
    const QByteArray line =
        QByteArrayLiteral("19.12.2026;23:59:59;1234M;567M;End of service parameter screen constructor\n");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lines; ++i) {
        if (!Platform::appendToFile(path, line)) {
            std::fprintf(stderr, "cannot append to %s\n", qPrintable(path));
            return 1;
        }
    }
    const double syncMs = double(timer.nsecsElapsed()) / 1e6;
    QFile::remove(path);

    QQmlEngine engine;
    QQmlComponent plain(&engine);
    plain.setData("import QtQuick 2.4\nItem {}\n", QUrl());
    QObject *item = plain.create();
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(plain.errorString()));
        return 1;
    }
    delete item;
    timer.restart();
    QQmlComponent busy(&engine);
    busy.setData("import QtQuick 2.4\nimport QtQuick.Controls 1.4\n"
                 "Item { BusyIndicator { width: 100; height: 100; running: true } }\n",
                 QUrl());
    item = busy.create();
    const double controlsMs = double(timer.nsecsElapsed()) / 1e6;
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(busy.errorString()));
        return 1;
    }
    delete item;
    std::printf("SYNCS %.3f\nCONTROLS %.3f\n", syncMs, controlsMs);
    std::fflush(stdout);
    return 0;
}

// The keys and values of one control-data map, in the order of its keys.
using MapContents = QVector<QPair<QString, QVariant>>;

// The keys and values of the control-data maps that Vorla publishes to its pages,
// as they stand: the keys the backend inserted and those that the pages read first.
// A map is a property map or a map of one property per key with an invokable keys().
QVector<MapContents> controlDataMaps(QQmlContext *context)
{
    static const char *const names[] = {"backendControlData",
                                        "homeScreenControlData",
                                        "messageBoxDialogControlData",
                                        "setupScreenControlData",
                                        "optionsScreenControlData",
                                        "multiUserPermissionsScreenControlData",
                                        "serviceMaintainenceScreenControlData",
                                        "protocolScreenControlData",
                                        "maintainenceScreenControlData",
                                        "servoMotorsScreenControlData",
                                        "openTestlaufScreenControlData",
                                        "saveScreenBackendControlData",
                                        "machineConfigScreenBackendControlData",
                                        "openDirectoryScreenControlData",
                                        "serviceNetworkOptionsBackendControlData",
                                        "bluetoothOptionsBackendControlData",
                                        "serviceParameterScreenBackendControlData",
                                        "fileOpenScreenControlData",
                                        "usbManagementControlData",
                                        "inputOutputReaderData",
                                        "signalChartControlData",
                                        "setupGlueBoxScreenControlData",
                                        "calibrationControlData",
                                        "backendData"};
    QVector<MapContents> maps;
    QSet<QObject *> seen;
    for (const char *name : names) {
        QObject *map = context->contextProperty(QLatin1String(name)).value<QObject *>();
        if (!map || seen.contains(map))
            continue;
        seen.insert(map);
        QStringList keys;
        if (auto *propertyMap = qobject_cast<QQmlPropertyMap *>(map))
            keys = propertyMap->keys();
        else if (!QMetaObject::invokeMethod(map, "keys", Qt::DirectConnection, Q_RETURN_ARG(QStringList, keys)))
            continue;
        MapContents contents;
        contents.reserve(keys.size());
        for (const QString &key : qAsConst(keys))
            contents.append(qMakePair(key, map->property(key.toUtf8().constData())));
        maps << contents;
    }
    return maps;
}

// The time to build the maps once each: all keys made known in one step, then the
// values inserted.
double buildOnceMs(const QVector<MapContents> &maps)
{
    QElapsedTimer timer;
    timer.start();
    for (const MapContents &contents : maps) {
        PlcDataMap map;
        QVector<QString> keys;
        keys.reserve(contents.size());
        for (const auto &entry : contents)
            keys.append(entry.first);
        map.define(keys);
        for (const auto &entry : contents)
            map.insert(entry.first, entry.second);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The time to build them as property maps, key by key (for comparison only).
double rebuildKeyByKeyMs(const QVector<MapContents> &maps)
{
    QElapsedTimer timer;
    timer.start();
    for (const MapContents &contents : maps) {
        QQmlPropertyMap map;
        for (const auto &entry : contents)
            map.insert(entry.first, entry.second);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

int vorlaChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORLA_VERSION));
    Platform::installDeskQuitSignals(&app);
    const QStringList args = app.arguments();
    const QByteArray address = args.value(2).toLatin1();
    const int holdMs = args.value(3).toInt();

    CBackend backend(address.constData(), nullptr);
    QQuickWindow *window = nullptr;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (qobject_cast<QQuickWindow *>(w) && qmlContext(w))
            window = qobject_cast<QQuickWindow *>(w);
    }
    if (!window) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    std::atomic<bool> first {true};
    QVector<MapContents> maps;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&first, &app, &maps, window, holdMs] {
            if (!first.exchange(false))
                return;
            std::printf("FRAME %.3f\nCPU %.1f\n", Bench::monotonicMs(), Bench::processCpuMs());
            // The trace log's heading ran "free -m" once more.
            std::printf("FREERUNS %d\n", traceLines() + 1);
            std::fflush(stdout);
            maps = controlDataMaps(qmlContext(window));
            QMetaObject::invokeMethod(
                &app,
                [&app, &maps, holdMs] {
                    QTimer::singleShot(holdMs, &app, [&app, &maps] {
                        std::printf("RSS %lld\n", Bench::peakRssKiB());
                        // After the memory figure: the copies would count in it.
                        std::printf("MAPS %.3f\nKEYBYKEY %.3f\n", buildOnceMs(maps), rebuildKeyByKeyMs(maps));
                        std::fflush(stdout);
                        app.quit();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}

struct Start
{
    double startMs = 0;
    double cpuMs = 0; // CPU time of the process up to its first frame
    double rssKiB = 0;
    int freeRuns = 0; // "free -m" runs up to the first frame
    double mapsMs = 0; // the control-data maps built again, once each
    double keyByKeyMs = 0; // the same as property maps, key by key
};

// Runs a program that prints "FRAME <monotonic ms>" and "RSS <KiB>"; false when
// either is missing.
bool measureStart(const QString &program, const QStringList &arguments, int timeoutMs, Start *start)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double t0 = Bench::monotonicMs();
    // PROFILE_WRAP: a profiler to start the measured child under (desk use only).
    const QStringList wrap = qEnvironmentVariable("PROFILE_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!wrap.isEmpty() && arguments.value(0) == QLatin1String("--vorla"))
        process.start(wrap.first(), wrap.mid(1) + QStringList {program} + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill(); // by its own process id
        process.waitForFinished(5000);
    }
    double frame = -1, rss = -1;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("FRAME "))
            frame = line.mid(6).toDouble();
        else if (line.startsWith("RSS "))
            rss = line.mid(4).toDouble();
        else if (line.startsWith("CPU "))
            start->cpuMs = line.mid(4).toDouble();
        else if (line.startsWith("FREERUNS "))
            start->freeRuns = line.mid(9).toInt();
        else if (line.startsWith("MAPS "))
            start->mapsMs = line.mid(5).toDouble();
        else if (line.startsWith("KEYBYKEY "))
            start->keyByKeyMs = line.mid(9).toDouble();
    }
    if (frame < 0 || rss <= 0)
        return false;
    start->startMs = frame - t0;
    start->rssKiB = rss;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--vorla") == 0)
        return vorlaChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--tools") == 0)
        return toolsChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--fixed") == 0)
        return fixedChild(argc, argv);

    QCoreApplication app(argc, argv);
    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(app.arguments());
    const QString name = QStringLiteral("Vorla start-up to first frame");
    const QString prepared = Bench::preparePanelFolders();
    if (!prepared.isEmpty())
        return Bench::cannotMeasure(name, prepared);

    QFile machine(QStringLiteral(PLCSIM_FIXTURE_DIR "/machine.sym"));
    PlcSim::Simulator sim;
    QString error = machine.open(QIODevice::ReadOnly)
        ? sim.loadFixtureText(QString::fromUtf8(machine.readAll()), QStringLiteral("machine.sym"))
        : QStringLiteral("cannot read the machine's symbols");
    if (!error.isEmpty() || !sim.start())
        return Bench::cannotMeasure(name, error.isEmpty() ? sim.errorString() : error);

    QVector<double> vorlaTimes, vorlaCpu, vorlaRss, floorTimes, floorCpu, floorRss, toolTimes;
    QVector<double> freeRuns, mapTimes, keyByKeyTimes, syncTimes, controlsTimes;
    for (int run = 0; run < options.runs; ++run) {
        Start s;
        if (!measureStart(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--vorla"), sim.address(), QString::number(kHoldMs)}, kHoldMs + 60000, &s))
            return Bench::cannotMeasure(name, QStringLiteral("Vorla's main window reported no first frame"));
        vorlaTimes << s.startMs;
        vorlaCpu << s.cpuMs;
        vorlaRss << s.rssKiB;
        freeRuns << s.freeRuns;
        mapTimes << s.mapsMs;
        keyByKeyTimes << s.keyByKeyMs;
        if (!measureStart(QStringLiteral(FLOOR_WINDOW_PATH), {}, 60000, &s))
            return Bench::cannotMeasure(name, QStringLiteral("the minimal Qt Quick window reported no first frame"));
        floorTimes << s.startMs;
        floorCpu << s.cpuMs;
        floorRss << s.rssKiB;
    }
    const int tools = int(Bench::median(freeRuns));
    for (int run = 0; run < options.runs; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--tools"), sim.address(), QString::number(tools)});
        double ms = -1;
        if (process.waitForFinished(120000) && process.exitCode() == 0) {
            const QByteArray out = process.readAllStandardOutput();
            const int at = out.indexOf("TOOLS ");
            if (at >= 0)
                ms = out.mid(at + 6, out.indexOf('\n', at) - at - 6).toDouble();
        } else {
            process.kill(); // by its own process id
            process.waitForFinished(5000);
        }
        if (ms < 0)
            return Bench::cannotMeasure(name, QStringLiteral("the start-up's tool runs could not be measured alone"));
        toolTimes << ms;

        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fixed"), QString::number(tools)});
        double syncs = -1, controls = -1;
        if (process.waitForFinished(120000) && process.exitCode() == 0) {
            for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
                if (line.startsWith("SYNCS "))
                    syncs = line.mid(6).toDouble();
                else if (line.startsWith("CONTROLS "))
                    controls = line.mid(9).toDouble();
            }
        } else {
            process.kill(); // by its own process id
            process.waitForFinished(5000);
        }
        if (syncs < 0 || controls < 0)
            return Bench::cannotMeasure(name,
                                        QStringLiteral("the synced appends and the busy indicator could not be "
                                                       "measured alone"));
        syncTimes << syncs;
        controlsTimes << controls;
    }
    sim.stop();

    const double time = Bench::median(vorlaTimes), timeFloor = Bench::median(floorTimes);
    const double rss = Bench::median(vorlaRss), rssFloor = Bench::median(floorRss);
    const double toolTime = Bench::median(toolTimes);
    // How much of the start-up is the process's own work and how much is waiting.
    std::fprintf(stderr,
                 "start-up to the first frame, median: Vorla %.0f ms with %.0f ms CPU; minimal window %.0f ms with "
                 "%.0f ms CPU\n",
                 time, Bench::median(vorlaCpu), timeFloor, Bench::median(floorCpu));
    std::fprintf(stderr, "the start-up's tool runs alone (%d x free -m, blkid, PLC start), median: %.0f ms\n", tools,
                 toolTime);
    Bench::printResult(name, QStringLiteral("%1 ms").arg(time, 0, 'f', 0),
                       QStringLiteral("%1 ms (minimal window)").arg(timeFloor, 0, 'f', 0), time / timeFloor, -1);
    Bench::printResult(
        QStringLiteral("Vorla start-up without its tool runs"),
        QStringLiteral("%1 ms (%2 ms of tool runs)").arg(time - toolTime, 0, 'f', 0).arg(toolTime, 0, 'f', 0),
        QStringLiteral("%1 ms (minimal window)").arg(timeFloor, 0, 'f', 0), (time - toolTime) / timeFloor, 3.0);
    // The least the line above can show: the minimal window's own start and what
    // Vorla must add to it whatever its code.
    const double maps = Bench::median(mapTimes), syncs = Bench::median(syncTimes);
    const double controls = Bench::median(controlsTimes);
    const double least = timeFloor + maps + syncs + controls;
    std::fprintf(stderr,
                 "the control-data maps at the first frame, median: built once %.1f ms; as property maps key by key "
                 "%.1f ms (not counted)\n",
                 maps, Bench::median(keyByKeyTimes));
    Bench::printResult(
        QStringLiteral("least possible start-up without its tool runs"),
        QStringLiteral("%1 ms (control-data maps built once %2 ms, %3 synced appends of the trace log %4 ms, "
                       "QtQuick.Controls 1.4 busy indicator %5 ms)")
            .arg(least, 0, 'f', 0)
            .arg(maps, 0, 'f', 0)
            .arg(tools)
            .arg(syncs, 0, 'f', 0)
            .arg(controls, 0, 'f', 0),
        QStringLiteral("%1 ms (minimal window)").arg(timeFloor, 0, 'f', 0), least / timeFloor, -1);
    Bench::printResult(QStringLiteral("Vorla peak RSS after 10 s of cyclic updates"),
                       QStringLiteral("%1 MiB").arg(rss / 1024, 0, 'f', 1),
                       QStringLiteral("%1 MiB (minimal window)").arg(rssFloor / 1024, 0, 'f', 1), rss / rssFloor, 2.0);
    return 0;
}
