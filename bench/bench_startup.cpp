// Start-up: the time from process start to the first frame of Vorla's main window,
// against the PLC simulator (offscreen, software backend), and the peak resident
// memory after 10 s of cyclic updates. The child builds the backend as Vorla's main
// does and reports the main window's first frameSwapped. Floor: a minimal Qt Quick
// program (bench_floorwindow) that opens one 1280x800 window and quits at its first
// frame, measured the same way.
//
//   bench_startup [--quick]
//   bench_startup --vorla ADDRESS HOLD_MS     (the measured child)

#include "bench/benchsupport.h"
#include "hmi/shell/cbackend.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "testing/support/testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kHoldMs = 10000;

int vorlaChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("4.5.9.1"));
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
    std::atomic<bool> first{true};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&first, &app, holdMs] {
            if (!first.exchange(false))
                return;
            std::printf("FRAME %.3f\nCPU %.1f\n", Bench::monotonicMs(), Bench::processCpuMs());
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                &app,
                [&app, holdMs] {
                    QTimer::singleShot(holdMs, &app, [&app] {
                        std::printf("RSS %lld\n", Bench::peakRssKiB());
                        std::fflush(stdout);
                        app.quit();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}

struct Start {
    double startMs = 0;
    double cpuMs = 0;  // CPU time of the process up to its first frame
    double rssKiB = 0;
};

// Runs a program that prints "FRAME <monotonic ms>" and "RSS <KiB>"; false when
// either is missing.
bool measureStart(const QString &program, const QStringList &arguments, int timeoutMs, Start *start)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double t0 = Bench::monotonicMs();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();  // by its own process id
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

    QVector<double> vorlaTimes, vorlaCpu, vorlaRss, floorTimes, floorCpu, floorRss;
    for (int run = 0; run < options.runs; ++run) {
        Start s;
        if (!measureStart(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--vorla"), sim.address(), QString::number(kHoldMs)}, kHoldMs + 60000, &s))
            return Bench::cannotMeasure(name, QStringLiteral("Vorla's main window reported no first frame"));
        vorlaTimes << s.startMs;
        vorlaCpu << s.cpuMs;
        vorlaRss << s.rssKiB;
        if (!measureStart(QStringLiteral(FLOOR_WINDOW_PATH), {}, 60000, &s))
            return Bench::cannotMeasure(name, QStringLiteral("the minimal Qt Quick window reported no first frame"));
        floorTimes << s.startMs;
        floorCpu << s.cpuMs;
        floorRss << s.rssKiB;
    }
    sim.stop();

    const double time = Bench::median(vorlaTimes), timeFloor = Bench::median(floorTimes);
    const double rss = Bench::median(vorlaRss), rssFloor = Bench::median(floorRss);
    // How much of the start-up is the process's own work and how much is waiting.
    std::fprintf(stderr, "start-up to the first frame, median: Vorla %.0f ms with %.0f ms CPU; minimal window %.0f ms with %.0f ms CPU\n",
                 time, Bench::median(vorlaCpu), timeFloor, Bench::median(floorCpu));
    Bench::printResult(name, QStringLiteral("%1 ms").arg(time, 0, 'f', 0),
                       QStringLiteral("%1 ms (minimal window)").arg(timeFloor, 0, 'f', 0), time / timeFloor, 3.0);
    Bench::printResult(QStringLiteral("Vorla peak RSS after 10 s of cyclic updates"),
                       QStringLiteral("%1 MiB").arg(rss / 1024, 0, 'f', 1),
                       QStringLiteral("%1 MiB (minimal window)").arg(rssFloor / 1024, 0, 'f', 1), rss / rssFloor, 3.0);
    return 0;
}
