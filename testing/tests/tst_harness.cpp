/*
 * Checks the test support code itself: the sandbox that test processes run in, the guard that
 * stops a process outside one, the QML load check and the dummy process. The guard can only be
 * seen from outside, because it aborts its process, so a separate probe program is started with a
 * changed environment and its end is judged. The QML checks feed one good and two bad inputs, so
 * that a check which reports nothing would be noticed.
 */
#include "testing/support/qmlloadcheck.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using namespace TestSupport;

class TestHarness : public QObject
{
    Q_OBJECT

private slots:
    void sandboxHasThePanelSkeleton()
    {
        for (const char *folder : {"/home/quelto", "/tmp/quelto/USB", "/dev/disk/by-label", "/etc/init.d", "/proc"})
            QVERIFY2(QFileInfo(sandboxPath(folder)).isDir(), folder);
        // The colon makes the whole first entry match, so a folder whose name merely begins like
        // the stub folder does not pass.
        QVERIFY(qgetenv("PATH").startsWith(stubFolder().toLocal8Bit() + ':'));
        QVERIFY(QDir::tempPath().startsWith(sandboxRoot()));
        QCOMPARE(qgetenv("QT_QUICK_BACKEND"), QByteArray("software"));
    }

    void guardAbortsOutsideASandbox_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("empty") << QString("") << false;
        QTest::newRow("slash") << QString("/") << false;
        QTest::newRow("home") << QString("/home") << false;
        QTest::newRow("sandbox") << sandboxRoot() << true;
    }
    void guardAbortsOutsideASandbox()
    {
        QFETCH(QString, root);
        QFETCH(bool, accepted);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A null root takes the variable out of the environment; other values are set as they
        // stand.
        if (root.isNull())
            env.remove("PANEL_ROOT");
        else
            env.insert("PANEL_ROOT", root);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(GUARD_PROBE, QStringList {});
        QVERIFY(probe.waitForFinished(20000));
        if (accepted) {
            QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
            QCOMPARE(probe.exitCode(), 0);
        } else {
            QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
            // The message is checked too, since a crash for another reason would also give
            // CrashExit.
            QVERIFY(probe.readAllStandardError().contains("refused to run outside a sandbox"));
        }
    }

    void qmlCheckPassesCleanFile()
    {
        const QByteArray qml = "import QtQuick 2.15\nItem { width: 10; height: width * 2 }\n";
        QCOMPARE(qmlLoadProblemsFromText(qml, QUrl::fromLocalFile(sandboxRoot() + "/ok.qml")), QStringList {});
    }

    void qmlCheckFailsOnBindingError()
    {
        // The text parses; the unknown name fails only when the binding is evaluated, so the check
        // has to catch run-time errors as well.
        const QByteArray qml = "import QtQuick 2.15\nItem { width: undefinedThing.size }\n";
        const QStringList problems = qmlLoadProblemsFromText(qml, QUrl::fromLocalFile(sandboxRoot() + "/bad.qml"));
        QVERIFY(!problems.isEmpty());
        QVERIFY(problems.join('\n').contains("undefinedThing"));
    }

    void qmlCheckFailsOnMissingFile()
    {
        QVERIFY(!qmlLoadProblems(QUrl::fromLocalFile(sandboxRoot() + "/missing.qml")).isEmpty());
    }

    void dummyProcessStartsAndStopsById()
    {
        DummyProcess plc("codesyscontrol");
        QVERIFY(plc.pid() > 0);
        const auto commandLine = [&plc]() {
            QFile cmd(QString("/proc/%1/cmdline").arg(plc.pid()));
            return cmd.open(QIODevice::ReadOnly) ? cmd.readAll() : QByteArray();
        };
        // Retried, because until the child has executed its program, /proc may still show the
        // command line of the process it was forked from.
        QTRY_VERIFY(commandLine().startsWith("codesyscontrol"));
        QVERIFY(plc.isRunning());
        const pid_t pid = plc.pid();
        plc.stop();
        // Signal 0 only asks whether the process exists. An ended child that nobody has waited for
        // still counts, so stop() must also reap it.
        QVERIFY(::kill(pid, 0) != 0);
    }
};

PANEL_GUI_TEST_MAIN(TestHarness)
#include "tst_harness.moc"
