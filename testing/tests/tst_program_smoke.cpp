#include "tools/plcsim/simulator.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

// Each program starts under the offscreen platform, shows its window and ends with
// exit code 0 when asked to quit.
class TestProgramSmoke : public QObject
{
    Q_OBJECT

private slots:
    void startsAndQuits_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Vorla") << VORLA_PATH << QStringList{"PLC=<simulator>"};
        QTest::newRow("Pelmar") << PELMAR_PATH << QStringList{};
        QTest::newRow("Dorvin") << DORVIN_PATH << QStringList{};
    }
    void startsAndQuits()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // The machine HMI runs against the PLC simulator on a loopback address.
        PlcSim::Simulator simulator;
        if (arguments.contains("PLC=<simulator>")) {
            const QString home = TestSupport::sandboxPath("/home/quelto");
            QVERIFY(QDir().mkpath(home + "/P_Vorla_17/Log"));
            QFile ini(home + "/plcapi.ini");
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("WriteThroughReadCache=1\n");
            ini.close();
            QCOMPARE(simulator.loadFixture(PLCSIM_FIXTURE), QString());
            QVERIFY2(simulator.start(), qPrintable(simulator.errorString()));
            arguments = QStringList{"PLC=" + simulator.address()};
            TestSupport::StubTool::install("blkid");
            TestSupport::StubTool::install("free");
            TestSupport::StubTool::install("pidof");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PANEL_QUIT_ON_SIGNAL", "1");
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        QVERIFY(process.waitForStarted(10000));
        // The quit signal is sent once the program handles it: before that, on a busy
        // machine, it would only kill a program that is still loading.
        QVERIFY2(TestSupport::waitForSignalHandler(process.processId(), SIGTERM, 60000 * TestSupport::slowBuildScale()),
                 "the program never handled the quit signal");
        QVERIFY2(!process.waitForFinished(3000), "the program ended on its own");
        process.terminate();
        // A quit asked for during a slow start (sanitizers, a busy machine) is handled
        // once the start-up is through.
        QVERIFY(process.waitForFinished(60000 * TestSupport::slowBuildScale()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

PANEL_TEST_MAIN(TestProgramSmoke)
#include "tst_program_smoke.moc"
