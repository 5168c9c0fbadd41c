/*
 * Checks how the program reaches the panel's system: mapping absolute paths into a sandbox root,
 * running external programs, and the seam in front of tools, reboot and device writes. A typical
 * test installs a stub tool with a fixed answer, starts it through the seam or the plain process
 * helper, and then checks the result, the arguments the stub recorded and the log of system
 * actions. The seam refuses tools that have no stub inside the sandbox, while the plain helper
 * also runs programs of the host, such as env and /bin/sh.
 */
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

using namespace TestSupport;

// The action log is checked by its last entry or by containment, so entries from earlier tests do
// not matter, but a test has to look at the last entry before it triggers another action.
class TestPanelPlatform : public QObject
{
    Q_OBJECT

private slots:
    void resolvesPanelPaths_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no root") << QString() << "/home/quelto/x"
                                 << "/home/quelto/x";
        // A root of "/" acts like no root, without producing a double slash.
        QTest::newRow("root /") << "/"
                                << "/home/quelto/x"
                                << "/home/quelto/x";
        QTest::newRow("under root") << "/tmp/sb"
                                    << "/home/quelto/x"
                                    << "/tmp/sb/home/quelto/x";
        QTest::newRow("trailing slash") << "/tmp/sb/"
                                        << "/dev/sda1"
                                        << "/tmp/sb/dev/sda1";
        // A path that already lies under the root is left alone, so mapping it a second time does
        // no harm.
        QTest::newRow("already inside") << "/tmp/sb"
                                        << "/tmp/sb/home/quelto"
                                        << "/tmp/sb/home/quelto";
        // Relative paths pass through unchanged; the root applies to absolute ones.
        QTest::newRow("relative") << "/tmp/sb"
                                  << "home/quelto"
                                  << "home/quelto";
        // "/tmp/sbx/a" begins with the letters of "/tmp/sb" but lies in another folder. The
        // comparison has to end at a path separator, or this path would wrongly count as already
        // inside.
        QTest::newRow("prefix lookalike") << "/tmp/sb"
                                          << "/tmp/sbx/a"
                                          << "/tmp/sb/tmp/sbx/a";
    }
    void resolvesPanelPaths()
    {
        QFETCH(QString, root);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Platform::panelPathFor(root, path), expected);
    }

    void resolvesThroughTheSandboxRoot()
    {
        QCOMPARE(Platform::panelPath("/home/quelto/x"), sandboxRoot() + "/home/quelto/x");
        QVERIFY(Platform::isSandboxed());
    }

    // Unlike panelPath, this does not move an outside path into the root: it gives up the
    // configured value and returns the built-in one. Relative and empty values fall back in the
    // same way.
    void refusesConfiguredPathsOutsideTheRoot()
    {
        const QString builtIn = Platform::panelPath("/home/quelto/P_Vorla_17");
        const QString inside = Platform::panelPath("/home/quelto/Other");
        QCOMPARE(Platform::acceptConfiguredPath(inside, builtIn), inside);
        QCOMPARE(Platform::acceptConfiguredPath("/home/quelto/Other", builtIn), builtIn);
        QCOMPARE(Platform::acceptConfiguredPath("relative/folder", builtIn), builtIn);
        // The text starts with the root, but ".." leads out of it again, so comparing prefixes
        // without resolving the path would let it through.
        QCOMPARE(Platform::acceptConfiguredPath(sandboxRoot() + "/../escape", builtIn), builtIn);
        QCOMPARE(Platform::acceptConfiguredPath(QString(), builtIn), builtIn);
    }

    void stubRecordsCallAndAnswers()
    {
        // The four values are standard output, error output, exit code and how long the tool runs.
        StubTool::install("mount", {"mounted\n", "", 0, 0});
        const QString target = Platform::panelPath("/tmp/quelto/USB/sda1/");
        const auto result =
            Platform::System::runTool("mount", {"/dev/sda1", target}, Platform::ProcessOptions::withTimeout(10000));
        QVERIFY(result.succeeded());
        QCOMPARE(result.standardOutput, QByteArray("mounted\n"));
        // A recorded call is its arguments joined by blanks. The trailing slash of the mount
        // folder arrives unchanged.
        QCOMPARE(StubTool::calls("mount"), QStringList {"/dev/sda1 " + sandboxRoot() + "/tmp/quelto/USB/sda1/"});
        QVERIFY(systemActions().last().startsWith("tool mount "));
    }

    void strictStubRejectsUnexpectedArguments()
    {
        // A strict stub pairs expected argument lists with answers; other arguments get exit code
        // 97 and an error text.
        StubTool::installStrict("umount", {{{"/tmp/quelto/USB/sda1"}, {"", "", 0, 0}}});
        QVERIFY(Platform::runProcess("umount", {"/tmp/quelto/USB/sda1"}).succeeded());
        const auto wrong = Platform::runProcess("umount", {"-f", "/"});
        QCOMPARE(wrong.exitCode, 97);
        QVERIFY(wrong.standardError.contains("unexpected arguments"));
        QCOMPARE(StubTool::rejected("umount"), QStringList {"-f /"});
        // The rejected call is listed among all calls too, so the count is two and not one.
        QCOMPARE(StubTool::calls("umount").size(), 2);
    }

    void timeoutKillsTheTool()
    {
        // The stub would run far longer than the 300 ms allowed. The elapsed check leaves a slow
        // machine plenty of room, yet still fails if the helper waits for the tool's own end.
        StubTool::install("slowtool", {"", "", 0, 30});
        QElapsedTimer timer;
        timer.start();
        const auto result = Platform::runProcess("slowtool", {}, Platform::ProcessOptions::withTimeout(300));
        QVERIFY(timer.elapsed() < 10000);
        // A timeout is reported beside a successful start: started stays true and succeeded turns
        // false, so a caller can tell it from a missing tool.
        QVERIFY(result.started);
        QVERIFY(result.timedOut);
        QVERIFY(!result.succeeded());
    }

    void cLocaleAndMissingTool()
    {
        Platform::ProcessOptions options;
        options.cLocale = true;
        const auto env = Platform::runProcess("env", {}, options);
        // The line feed belongs to the check: a value such as C.UTF-8 would not match.
        QVERIFY(env.standardOutput.contains("LC_ALL=C\n"));
        const auto missing = Platform::runProcess("no-such-tool-here", {});
        QVERIFY(!missing.started);
        QVERIFY(!missing.succeeded());
    }

    // A discarded listing reaches neither the result nor this program's output; the
    // errors are still kept.
    void discardedOutput()
    {
        // 256 KiB is more than a Linux pipe holds by default, so the tool would block if its
        // output were neither read nor thrown away.
        StubTool::install("chatty", {QByteArray(256 * 1024, 'v'), "warning\n", 0, 0});
        Platform::ProcessOptions options;
        options.discardStandardOutput = true;
        const auto result = Platform::runProcess("chatty", {"-cvf", "x"}, options);
        QVERIFY(result.succeeded());
        QVERIFY(result.standardOutput.isEmpty());
        QCOMPARE(result.standardError, QByteArray("warning\n"));
        QCOMPARE(StubTool::calls("chatty"), QStringList {"-cvf x"});
    }

    void seamRecordsRebootAndDeviceWrites()
    {
        // Has to come first: a failing check ends the test here, before the calls below could
        // reach a real reboot or a real device.
        QVERIFY(Platform::System::isTestProcess());
        QVERIFY(Platform::System::reboot());
        QVERIFY(Platform::System::writeDevice("/dev/kv-fram0", QByteArray(16, '\0')));
        const QStringList actions = systemActions();
        QVERIFY(actions.contains("reboot"));
        // The log names the device by its panel path, without the sandbox root, and gives the
        // number of bytes instead of their contents.
        QVERIFY(actions.contains("write-device /dev/kv-fram0 16"));
    }

    void seamRefusesToolsWithoutStub()
    {
        // "true" exists on the host, but not inside the sandbox: refused, not run.
        const auto result = Platform::System::runTool("true", {});
        QVERIFY(!result.started);
        QVERIFY(systemActions().last().startsWith("refused true"));
        const auto shell = Platform::System::runShellCommand("sudo /etc/init.d/S90codesys stop");
        QVERIFY(!shell.started);
        QCOMPARE(systemActions().last(), QString("refused shell sudo /etc/init.d/S90codesys stop"));
    }

    void seamRunsShellCommandsOnlyAsStubs()
    {
        StubTool::install("sudo");
        // No shell interprets this line. The stub receives ">" and the device path as ordinary
        // arguments; had the redirection been carried out, the recorded call would end after
        // /dev/zero.
        const auto result = Platform::System::runShellCommand("sudo cat /dev/zero > /dev/kv-fram0");
        QVERIFY(result.succeeded());
        QCOMPARE(StubTool::calls("sudo"), QStringList {"cat /dev/zero > /dev/kv-fram0"});
    }

    // A started tool runs on its own; its process reports the end, and a tool
    // without a stub inside the root is not started at all.
    void startedToolReportsItsEnd()
    {
        StubTool::install("kv-vncserver", {"", "", 3, 0});
        QObject owner;
        QProcess *server = Platform::System::startTool("kv-vncserver", {"-x"}, &owner);
        QVERIFY(server);
        QCOMPARE(server->parent(), &owner);
        QSignalSpy ended(server, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        // wait reports signals that arrive after it is called, so the count is looked at first in
        // case the process has already ended.
        QVERIFY(ended.count() == 1 || ended.wait(5000));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toInt(), 3);
        QCOMPARE(StubTool::calls("kv-vncserver"), QStringList {"-x"});
        QCOMPARE(systemActions().last(), QString("start kv-vncserver -x"));

        // sleep is found on ordinary hosts but has no stub here, so the seam returns null and logs
        // the refusal.
        QVERIFY(!Platform::System::startTool("sleep", {"60"}, &owner));
        QCOMPARE(systemActions().last(), QString("refused sleep 60"));
    }

    // A server handed over for disposal is deleted once it has ended, and not before:
    // the owner keeps no process object of a server that is gone.
    void endedServerIsDisposedOf()
    {
        StubTool::install("kv-vncserver", {"", "", 1, 0});
        QObject owner;
        QProcess *ended = Platform::System::startTool("kv-vncserver", {}, &owner);
        QVERIFY(ended);
        // QPointer turns null when the object is destroyed, so the deletion can be observed
        // without touching freed memory.
        QPointer<QProcess> watched(ended);
        Platform::System::disposeWhenFinished(ended);
        // The macro keeps the event loop running while it waits; without it, neither the end of
        // the process nor a deferred deletion would be handled.
        QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 5000);
        QVERIFY(owner.findChildren<QProcess *>().isEmpty());

        // Installing the stub again replaces its answer. This one stays alive for a while, so the
        // process is still running when it is handed over.
        StubTool::install("kv-vncserver", {"", "", 0, 1});
        QPointer<QProcess> running(Platform::System::startTool("kv-vncserver", {}, &owner));
        QVERIFY(running);
        Platform::System::disposeWhenFinished(running);
        // Events are handled during this wait, so a deletion that came too early would show in the
        // next check.
        QTest::qWait(200);
        QVERIFY(running);
        QCOMPARE(running->state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(running.isNull(), 10000);
        // Null is accepted, which spares callers a check when no server was started.
        Platform::System::disposeWhenFinished(nullptr);
    }

    // A detached start returns at once and leaves the tool running on its own; without
    // a stub inside the root nothing starts.
    void detachedToolStarts()
    {
        // A detached start returns no process object and no result, so the script writes its
        // arguments to a marker file as proof that it ran.
        const QString marker = TestSupport::sandboxRoot() + "/detached-ran";
        const QString script = TestSupport::stubFolder() + "/detachtool";
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        QVERIFY(Platform::System::startToolDetached("detachtool", {"-i", "a b"}));
        QCOMPARE(systemActions().last(), QString("detached detachtool -i a b"));
        // The tool runs independently of the test, so the marker may appear late; the check is
        // repeated until it matches or time runs out.
        QTRY_COMPARE(TestSupport::readLines(marker), QStringList {"-i a b"});
        QVERIFY(!Platform::System::startToolDetached("sleep", {"60"}));
        QCOMPARE(systemActions().last(), QString("refused sleep 60"));
    }

    // The seam and the process helper serve worker threads as they serve the GUI
    // thread.
    void toolsRunFromAWorkerThread()
    {
        StubTool::install("ping", {"2 packets received\n", "", 0, 0});
        Platform::ProcessResult fromWorker;
        Platform::ProcessResult plain;
        QThread *worker = QThread::create([&] {
            fromWorker = Platform::System::runTool("ping", {"127.0.0.1", "-c", "2"},
                                                   Platform::ProcessOptions::withTimeout(10000));
            plain =
                Platform::runProcess("/bin/sh", {"-c", "echo worker"}, Platform::ProcessOptions::withTimeout(10000));
        });
        worker->start();
        // Once wait succeeds the thread has ended, so the results it wrote by reference can be
        // read without a lock and the thread object may be deleted.
        QVERIFY(worker->wait(20000));
        delete worker;
        QVERIFY(fromWorker.succeeded());
        QCOMPARE(fromWorker.standardOutput, QByteArray("2 packets received\n"));
        QCOMPARE(plain.standardOutput, QByteArray("worker\n"));
        QCOMPARE(StubTool::calls("ping"), QStringList {"127.0.0.1 -c 2"});
    }

    // How a tool's end is reported, and what it was given: input larger than a pipe
    // holds comes back whole (a helper writing it all before reading would hang), a
    // process the tool leaves behind with the output still open does not hold the
    // caller, and the tool gets the broken-pipe signal at its default.
    void toolEndsAndChannels_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("inSandbox");
        QTest::addColumn<int>("exitCode"); // -1: ended by a signal
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("errors");

        // 3145745 bytes, far beyond a pipe's capacity, and the extra 17 leave an incomplete last
        // block that must not get lost.
        const QByteArray big(3 * 1024 * 1024 + 17, 'k');
        QTest::newRow("large input echoed") << "cat" << big << false << 0 << big << QByteArray();
        QTest::newRow("exit code and errors") << "echo out; echo err >&2; exit 7" << QByteArray() << false << 7
                                              << QByteArray("out\n") << QByteArray("err\n");
        // The shell kills itself, so there is no exit code to report, but what it printed before
        // must still arrive.
        QTest::newRow("killed by a signal")
            << "echo before; kill -9 $$" << QByteArray() << false << -1 << QByteArray("before\n") << QByteArray();
        // SANDBOX is a placeholder: the root is not known as a fixed text, so the test puts the
        // real folder in its place.
        QTest::newRow("working folder") << "pwd" << QByteArray() << true << 0 << QByteArray("SANDBOX\n")
                                        << QByteArray();
        // The background sleep inherits the output channel. A helper that reads until the channel
        // closes would wait the full 30 seconds although the shell itself ended at once.
        QTest::newRow("process left behind")
            << "sleep 30 & echo started" << QByteArray() << false << 0 << QByteArray("started\n") << QByteArray();
        // SIGPIPE is signal 13: bit 12 of the mask of ignored signals.
        QTest::newRow("broken pipe at its default")
            << "m=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status); [ $(( 0x$m & 0x1000 )) -eq 0 ] && echo default"
            << QByteArray() << false << 0 << QByteArray("default\n") << QByteArray();
    }

    void toolEndsAndChannels()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, input);
        QFETCH(bool, inSandbox);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, errors);
        // Links in the root are resolved first, so that the folder handed over and the one pwd
        // prints are the same text.
        const QString folder = QDir(TestSupport::sandboxRoot()).canonicalPath();
        Platform::ProcessOptions options = Platform::ProcessOptions::withTimeout(20000);
        options.standardInput = input;
        if (inSandbox) {
            options.workingDirectory = folder;
            output.replace("SANDBOX", folder.toLocal8Bit());
        }
        QElapsedTimer timer;
        timer.start();
        const auto result = Platform::runProcess("/bin/sh", {"-c", script}, options);
        // 15 seconds lies below both the 20 second timeout and the 30 second sleep, so waiting for
        // either one fails the test.
        QVERIFY(timer.elapsed() < 15000);
        QVERIFY(result.started);
        QVERIFY(!result.timedOut);
        // A negative expected code stands for death by signal, so crashed must be true for that
        // row and false for the others.
        QCOMPARE(result.crashed, exitCode < 0);
        QCOMPARE(result.exitCode, exitCode);
        // Comparing sizes first makes lost bytes show up as a plain number before the large
        // contents are compared.
        QCOMPARE(result.standardOutput.size(), output.size());
        QCOMPARE(result.standardOutput, output);
        QCOMPARE(result.standardError, errors);
    }
};

PANEL_TEST_MAIN(TestPanelPlatform)
#include "tst_panelplatform.moc"
