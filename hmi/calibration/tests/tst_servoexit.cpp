// The end of the program while an axis jogs or its stop is unconfirmed: the stop
// reaches the PLC before the link closes, and the trace log says so.

#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The jog word with its full prefix, as the simulator names it. It holds the mode in the high byte
// and the axis number in the low byte.
const QString kTipp = QStringLiteral("Application.GV_Visu.V_Maschine.Cmd.wCmdTipp");

using TestSupport::findItem;
using TestSupport::settle;

} // namespace

// Every row runs a whole program life: start, jog, end of the event loop, shutdown. For that
// reason initTestCase() only prepares the files, and the start lies in the test function.
class TestServoExit : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Goes through the global home screen, so it may be called only while the backend is running.
    static CServoMotorsScreen *servo() { return CBackend::getHomeScreenObject()->getServoMotorsBackend(); }

    // Presses or releases at the middle of the item, as two separate steps, so that a test can end
    // the program with the button still held down.
    static void press(QQuickWindow *window, QQuickItem *item, bool down)
    {
        QVERIFY(item);
        settle(50);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (down)
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        else
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle(50);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x8049}, {75, 500}}));
    }
    // Runs after each row, also when a check has ended it early, so no backend stays up for the
    // next row. After a complete row it is the second stop().
    void cleanup() { m_fixture.stop(); }

    void stopReachesThePlcAtExit_data()
    {
        QTest::addColumn<bool>("released"); // the stop was sent and lost before the end
        QTest::addColumn<bool>("signal"); // SIGTERM with PANEL_QUIT_ON_SIGNAL=1, else the event loop quits
        QTest::newRow("held, quit") << false << false;
        QTest::newRow("stop unconfirmed, quit") << true << false;
        QTest::newRow("held, SIGTERM") << false << true;
    }
    void stopReachesThePlcAtExit()
    {
        QFETCH(bool, released);
        QFETCH(bool, signal);
        QVERIFY(m_fixture.start());
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showServoMotorsScreen()"));
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QQuickItem *loader = findItem(home, QStringLiteral("servoMotorsLoader"));
        QVERIFY(loader);
        auto *page = qvariant_cast<QQuickItem *>(loader->property("item"));
        QVERIFY(page);
        // Raises the page above its siblings, so that the clicks land on it.
        page->setZ(50);
        settle(150);
        QQuickItem *fence = findItem(page, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll"));
        QQuickItem *right = findItem(page, QStringLiteral("m_pbRight"));
        QVERIFY(fence && right);
        // Clicking the fence selects its axis, number 2, and this brings up the arrows.
        QVERIFY(TestSupport::clickCentre(fence));
        QTRY_VERIFY(right->isVisible());
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(2));

        press(window, right, true);
        // Mode 8 for the right arrow and axis 2: 8 * 256 + 2 = 2050.
        QCOMPARE(sim().value(kTipp).toUInt(), 2050u);
        if (released) {
            // The loss is armed before the button is let go, so the stop goes out without being
            // confirmed and is still pending when the program ends.
            sim().dropRequests(3, 3);
            press(window, right, false);
            QVERIFY(servo()->jogStopPending());
        }

        if (signal) {
            qputenv("PANEL_QUIT_ON_SIGNAL", "1");
            Platform::installDeskQuitSignals(QCoreApplication::instance());
            // The program's own loop, as main runs it; the signal must end it.
            QElapsedTimer clock;
            clock.start();
            // Sent from a timer, so that the signal arrives while the loop is running. The second
            // timer is a fallback that keeps the test from hanging if the signal has no effect.
            QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
            QTimer::singleShot(15000, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
            // Tells the two ends apart: had the fallback ended the loop, at least 15000 ms would
            // have gone by.
            QVERIFY(clock.elapsed() < 15000);
        } else {
            // quit() has no effect before exec() has started the loop, so it is queued instead of
            // called directly.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
        }
        // The application's shutdown, as after main's event loop.
        m_fixture.stop();

        // Compared without waiting. Once stop() has returned the link is closed and nothing more
        // can arrive, so the zero must be there already.
        QCOMPARE(sim().value(kTipp).toUInt(), 0u);
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        QVERIFY2(trace.contains(QStringLiteral("Jog stop of axis 2 at exit: confirmed by the PLC")),
                 qPrintable(trace.join('\n')));
        // The stop is the last jog word written.
        const QVector<PlcSim::WriteRecord> writes = sim().writes();
        QVERIFY(!writes.isEmpty());
        // Searches backwards and stops at the newest write of the jog word; later writes to other
        // symbols are passed over.
        for (int i = writes.size() - 1; i >= 0; --i) {
            if (writes[i].name == kTipp) {
                QCOMPARE(writes[i].value.toUInt(), 0u);
                break;
            }
        }
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestServoExit)
#include "tst_servoexit.moc"
