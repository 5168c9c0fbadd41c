// The test-run page's step with "Auto Update": the PLC reports a step, the backend
// appends its line, and the page reads the rows again and selects the last one.
// Measured on a private X server in the running program (backend, main window and
// the PLC simulator), from the page's step reaction to the next frame it shows, on a
// program of 10000 lines (the list limit; the run ends with 10000 lines). Floor: the
// same step on a program of 10 lines, measured the same way in the same run, so the
// ratio is what the length of the list costs.
//
//   bench_testlaufstep [--quick]     (--quick: 1000 lines, a few steps)

#include "bench/benchsupport.h"
#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <functional>

namespace {

const QString kName = QStringLiteral("test-run step with Auto Update");
const QString kPreselectionTag =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf");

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

// A program file of `lines` lines as the test run writes them.
QString writeProgram(int lines)
{
    const QString path = QDir::temp().filePath(QStringLiteral("bench_%1.log").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray text;
    for (int i = 1; i <= lines; ++i)
        text += QByteArray::number(i) + ";12:00:00;Feed speed;" + QByteArray::number(i % 977)
            + ";  12.50;   3.25;4;5;6;0,125\n";
    return file.write(text) == text.size() ? path : QString();
}

struct Steps
{
    QVector<double> toFrame; // from the step reaction to the next frame swapped, ms
    QVector<double> reaction; // the page's step reaction alone (GUI thread), ms
};

class StepBench
{
public:
    StepBench(QQuickWindow *window, QQuickItem *page, CServiceMaintainenceScreen *screen)
        : m_window(window)
        , m_page(page)
        , m_screen(screen)
    {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { m_frameAt.store(Bench::monotonicMs()); },
            Qt::DirectConnection);
    }

    // Loads the program of `lines` lines and measures `steps` steps after `warmUp`
    // unmeasured ones; false when a step shows no frame or the row list did not grow.
    bool measure(const QString &program, int warmUp, int steps, Steps *out)
    {
        m_screen->ReadProgramFile(program);
        QMetaObject::invokeMethod(m_page, "reload");
        QCoreApplication::processEvents();
        const int before = m_screen->getServiceMaintainenceListViewData().size();
        for (int i = 0; i < warmUp + steps; ++i) {
            m_frameAt.store(-1);
            const double t0 = Bench::monotonicMs();
            QMetaObject::invokeMethod(m_page, "stepReported", Q_ARG(QVariant, QVariant(100 + i)));
            const double t1 = Bench::monotonicMs();
            m_window->update();
            if (!waitFor([this] { return m_frameAt.load() >= 0; }, 10000))
                return false;
            if (i >= warmUp) {
                out->reaction << t1 - t0;
                out->toFrame << m_frameAt.load() - t0;
            }
        }
        const int rows = TestSupport::findItem(m_page, "m_listTestlauf")->property("rowCount").toInt();
        return m_screen->getServiceMaintainenceListViewData().size() == before + warmUp + steps
            && rows == before + warmUp + steps;
    }

private:
    QQuickWindow *m_window;
    QQuickItem *m_page;
    CServiceMaintainenceScreen *m_screen;
    std::atomic<double> m_frameAt {-1};
};

int run(const Bench::Options &options)
{
    // The list limit: the step that selects line 10001 saves the run and begins a new
    // program, so the longest list a step shows is 10000 lines.
    const int lines = options.quick ? 1000 : 10000;
    const int steps = options.quick ? 3 : 10;
    const int warmUp = options.quick ? 1 : 2;
    const int floorLines = 10;

    VorlaFixture::BackendFixture fixture;
    const QString error = fixture.prepare();
    if (!error.isEmpty())
        return Bench::cannotMeasure(kName, error);
    if (!fixture.start())
        return Bench::cannotMeasure(kName, QStringLiteral("the backend did not start"));
    auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
    if (!window || !waitFor([window] { return window->isExposed(); }, 20000))
        return Bench::cannotMeasure(kName, QStringLiteral("no main window on the X server"));

    CServiceMaintainenceScreen *screen = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
    VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showServiceMaintainenceScreen()"));
    auto *home = qobject_cast<QQuickItem *>(
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen")).value<QObject *>());
    QQuickItem *loader = home ? TestSupport::findItem(home, "serviceMaintainenceLoader") : nullptr;
    auto *page = loader ? qvariant_cast<QQuickItem *>(loader->property("item")) : nullptr;
    QQuickItem *autoUpdate = page ? TestSupport::findItem(page, "autoUpdateCheckBox") : nullptr;
    if (!page || !autoUpdate)
        return Bench::cannotMeasure(kName, QStringLiteral("no test-run page"));
    autoUpdate->setProperty("checked", true);
    screen->onAutoUpdateChange(true);

    // The page and the step handler act only while the run is preselected.
    AppService::setValue(kPreselectionTag, true);
    if (!waitFor([] { return AppService::getValue(kPreselectionTag).toBool(); }, 10000))
        return Bench::cannotMeasure(kName, QStringLiteral("the preselection does not reach the PLC"));

    const QString big = writeProgram(lines - warmUp - steps);
    const QString small = writeProgram(floorLines);
    if (big.isEmpty() || small.isEmpty())
        return Bench::cannotMeasure(kName, QStringLiteral("cannot write the program files"));

    Steps bigSteps, floorSteps;
    StepBench bench(window, page, screen);
    for (int r = 0; r < options.runs; ++r) {
        if (!bench.measure(small, warmUp, steps, &floorSteps) || !bench.measure(big, warmUp, steps, &bigSteps))
            return Bench::cannotMeasure(kName, QStringLiteral("a step showed no frame or no new line"));
    }
    AppService::setValue(kPreselectionTag, false);
    fixture.stop();

    const double figure = Bench::median(bigSteps.toFrame), floor = Bench::median(floorSteps.toFrame);
    std::fprintf(stderr,
                 "step to frame, median (max): %d lines %.1f ms (%.1f ms), of which the page's reaction %.1f ms; "
                 "%d lines %.1f ms (%.1f ms)\n",
                 lines, figure, Bench::maximum(bigSteps.toFrame), Bench::median(bigSteps.reaction), floorLines, floor,
                 Bench::maximum(floorSteps.toFrame));
    Bench::printResult(
        QStringLiteral("%1, %2 lines").arg(kName).arg(lines), QStringLiteral("%1 ms").arg(figure, 0, 'f', 1),
        QStringLiteral("%1 ms (%2 lines)").arg(floor, 0, 'f', 1).arg(floorLines), figure / qMax(floor, 0.01), 3.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TestSupport::initTestProcess();
    TestSupport::VirtualDisplay display(QSize(1280, 800));
    if (!display.isRunning())
        return Bench::cannotMeasure(kName, QStringLiteral("no virtual X server: ") + display.errorText());
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORLA_VERSION));
    return run(Bench::parseOptions(app.arguments()));
}
