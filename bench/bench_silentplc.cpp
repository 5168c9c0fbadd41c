// The GUI thread while the PLC answers no write: the servo page's jog stop goes
// unconfirmed and is sent again at the cycle period. Figure: the longest gap between
// two ticks of a 20 ms timer on the GUI thread over the silent time, in the running
// backend against the simulator. Floor: one cycle period of the PLC link (the time
// the page waits between two sends of the stop). A ratio below 1 means no send ever
// held the GUI thread for a cycle.
//
//   bench_silentplc [--quick]     (--quick: 2 s silent instead of 10 s)

#include "bench/benchsupport.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

const QString kName = QStringLiteral("GUI stall, PLC answers no write");
const QString kTipp = QStringLiteral("Application.GV_Visu.V_Maschine.Cmd.wCmdTipp");

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

int run(const Bench::Options &options)
{
    const int silentMs = options.quick ? 2000 : 10000;
    VorlaFixture::BackendFixture fixture;
    const QString error = fixture.prepare();
    if (!error.isEmpty())
        return Bench::cannotMeasure(kName, error);
    if (!fixture.start())
        return Bench::cannotMeasure(kName, QStringLiteral("the backend did not start"));
    PlcSim::Simulator &sim = fixture.simulator();
    CServoMotorsScreen *servo = CBackend::getHomeScreenObject()->getServoMotorsBackend();
    PlcClient *client = AppService::getPlcClient();
    void *list = AppService::getCycList();
    if (!servo || !client || !list)
        return Bench::cannotMeasure(kName, QStringLiteral("no servo page or no PLC link"));
    const double cycle = double(client->CycGetUpdateRate(list));

    QVector<double> longest;
    for (int r = 0; r < (options.quick ? 1 : options.runs); ++r) {
        HMI::VWVariables::setInkrementAndTipp_AxisNr(2);
        servo->resetButtons(false);
        servo->m_pbRight_MouseDown();
        if (sim.value(kTipp).toUInt() != 2050u)
            return Bench::cannotMeasure(kName, QStringLiteral("the jog did not reach the simulator"));
        sim.dropRequests(3, 1000000);
        servo->m_pbRight_MouseUp();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 gap = 0;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            gap = qMax(gap, now - last);
            last = now;
        });
        tick.start();
        waitFor([&] { return clock.elapsed() >= silentMs; }, silentMs + 60000);
        tick.stop();
        if (!servo->jogStopPending())
            return Bench::cannotMeasure(kName, QStringLiteral("the stop counted as confirmed while writes were lost"));
        longest << double(gap);

        sim.dropRequests(3, 0);
        if (!waitFor([&] { return !servo->jogStopPending(); }, 10000) || sim.value(kTipp).toUInt() != 0u)
            return Bench::cannotMeasure(kName, QStringLiteral("the stop did not arrive once writes came back"));
    }
    fixture.stop();

    const double figure = Bench::median(longest);
    std::fprintf(stderr, "longest GUI gap over %d ms of lost writes, median (max) of %d runs: %.0f ms (%.0f ms)\n",
                 silentMs, int(longest.size()), figure, Bench::maximum(longest));
    Bench::printResult(kName, QStringLiteral("%1 ms").arg(figure, 0, 'f', 0),
                       QStringLiteral("%1 ms (one cycle)").arg(cycle, 0, 'f', 0), figure / qMax(cycle, 1.0), 1.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TestSupport::initTestProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORLA_VERSION));
    return run(Bench::parseOptions(app.arguments()));
}
