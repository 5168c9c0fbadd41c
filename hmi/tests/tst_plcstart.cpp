/*
 * Drives the backend against a simulated PLC that is made to misbehave, and checks how start-up
 * recovers. Each case hands startWith a fault, which is set on the simulator before the backend
 * starts. The outcome is then read from the trace texts, the recorded system actions, the message
 * box data and the calls made to the home page.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QRegularExpression>

namespace {

QStringList restartRequests()
{
    // Matches on part of the entry, so the script counts whatever arguments go with it.
    return TestSupport::systemActions().filter("/etc/init.d/S90codesys");
}

} // namespace

// The PLC start failing at start-up: one soft-PLC restart and one more start. Each
// case runs in a process of its own (one backend per process).
class TestPlcStart : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    void startWith(const std::function<void(PlcSim::Simulator &)> &fault)
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        TestSupport::StubTool::install("pidof", {"1234\n", "", 0});
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The fault has to be in place between prepare and start, because the first PLC start
        // already runs into it.
        fault(m_fixture.simulator());
        m_fixture.start();
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test runs this after each case, also after a failed one, so the backend is always
    // stopped.
    void cleanup() { m_fixture.stop(); }

    // An unsupported protocol version: both starts fail, and the operator sees the
    // second result.
    void failsTwice()
    {
        startWith([](PlcSim::Simulator &sim) { sim.setVersion(1, 0, 2); });
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        const QStringList first =
            trace.filter(QRegularExpression("^Initialize PLC failed, returned: .+\\. Try to Re-Init$"));
        const QStringList second = trace.filter(QRegularExpression("^Re-Init PLC returned: .+$"));
        // The size checks come before first(), which must not be called on an empty list.
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QVERIFY(trace.indexOf(first.first()) < trace.indexOf(second.first()));
        QVERIFY(!trace.contains("Initialized PLC successfully"));
        QCOMPARE(restartRequests().size(), 1);
        // A lower bound, since one start may send its hello more than once.
        QCOMPARE(m_fixture.simulator().requestCount(0) >= 2, true);

        // Cuts the 22-character prefix: "Re-Init PLC returned: RESULT_OK" would leave "RESULT_OK".
        // The box must show this second result behind the wording of the first failure.
        const QString result = second.first().mid(QString("Re-Init PLC returned: ").size());
        QQmlPropertyMap *box = HMI::CMessageBoxDialog::controlPropertyData();
        QCOMPARE(box->value("lblMessage.Text").toString(), "Initialize PLC failed, returned: " + result);
        QCOMPARE(box->value("cmd1.Text").toString(), QString("cmdOK"));
        QCOMPARE(box->value("cmd2.Text").toString(), QString(""));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showMessageDialogBoxScreen()"));
        QVERIFY(CBackend::getHomeScreenObject());
    }

    // The first hello's three copies are lost: the second start succeeds and no
    // message about the PLC appears.
    void secondStartSucceeds()
    {
        // Three drops use up the first start's copies, so the second start's hello gets through.
        startWith([](PlcSim::Simulator &sim) { sim.dropRequests(0, 3); });
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        QCOMPARE(trace.filter("Try to Re-Init").size(), 1);
        // Compares whole entries, unlike the substring filter above.
        QVERIFY(trace.contains("Re-Init PLC returned: RESULT_OK"));
        QCOMPARE(restartRequests().size(), 1);
        QVERIFY(AppService::getPlcData());
        // Only the PLC message is ruled out; the box may hold another text.
        QVERIFY(!HMI::CMessageBoxDialog::getText().startsWith("Initialize PLC failed"));
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().contains("showMessageDialogBoxScreen()"));
    }
};

PANEL_GUI_TEST_MAIN(TestPlcStart)
#include "tst_plcstart.moc"
