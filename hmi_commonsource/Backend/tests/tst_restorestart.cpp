#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/restorebackup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/failedrestorepage.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <csignal>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString root()
{
    return TestSupport::sandboxRoot();
}
QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString outside()
{
    return TestSupport::sandboxPath("/tmp/outside");
}
QString eichungFolder()
{
    return TestSupport::sandboxPath("/tmp/eichung/");
}

const char kChildBackup[] = "PANEL_TEST_RESTORE_UNTIL_KILLED";

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Every entry below a folder: files with their bytes, folders, links with their
// targets (never followed).
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray value;
        if (info.isSymLink())
            value = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            value = "folder";
        else
            value = "file " + fileBytes(path);
        entries.insert(QDir(folder).relativeFilePath(path), value);
    }
    return entries;
}

// The programs' own logs, which a start may write: the trace log and the debug
// output, wherever the home folder holds a log folder.
bool isProgramLog(const QString &relative)
{
    const QString name = relative.section('/', -1);
    return relative.contains("/Log/")
        && (name.startsWith("ExceptionLog") || name.endsWith("_HMIDebugOutput.log") || name.endsWith(".log.1"));
}

// Without the programs' logs and the working folder of the killed restore (which a
// later restore object clears; it is neither restored nor set aside).
QMap<QString, QByteArray> withoutLogs(QMap<QString, QByteArray> entries)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (isProgramLog(it.key()) || it.key() == "RecoverBackup" || it.key().startsWith("RecoverBackup/"))
            it = entries.erase(it);
        else
            ++it;
    }
    return entries;
}

// Names the entries in which two trees differ.
QStringList differences(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key(), "<missing>") != it.value())
            names << it.key();
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            names << it.key() + " (new)";
    }
    return names;
}

// A TAR machine backup of the given files below home/quelto/, made by tar itself.
QString tarBackup(const QString &name, const QMap<QString, QByteArray> &files)
{
    const QString source = outside() + "/" + name + ".source";
    QDir(source).removeRecursively();
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        putFile(source + "/home/quelto/" + it.key(), it.value());
    QString file = outside() + "/" + name + ".tar";
    if (run("tar", {"-C", source, "-cf", file, "home/quelto"}) != 0)
        return QString();
    return file;
}

QMap<QString, QByteArray> backupFiles(const QByteArray &tag)
{
    return {{"start-app.sh", "#!/bin/sh\n" + tag + "\n"},
            {"codesys/data/PlcLogic/Application/Application.app", "application " + tag},
            {"Vorla/Vorla", "program " + tag},
            {"P_Vorla_17/Configuration.ini", "MaschinenNr=" + tag + "\n"},
            {"P_Vorla_17/Log/Alarms.log", "alarm log " + tag + "\n"},
            {"P_Vorla_17/Data/table.csv", "table " + tag}};
}

// The files of a tree, with their bytes, without the restore's and the programs'
// own entries.
QMap<QString, QByteArray> homeFiles()
{
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = withoutLogs(tree(home()));
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.value().startsWith("file ") && !it.key().startsWith('.') && !it.key().startsWith("RecoverBackup/"))
            files.insert(it.key(), it.value().mid(5));
    }
    return files;
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 limit = qint64(ms) * qint64(TestSupport::slowBuildScale());
    while (timer.elapsed() < limit) {
        if (condition())
            return true;
        QTest::qWait(100);
    }
    return condition();
}

} // namespace

// What the programs do at start when a restore was left half done, and the one lock
// that lets only one restore run at a time.
class TestRestoreStart : public QObject
{
    Q_OBJECT

    bool isChild() const { return qEnvironmentVariableIsSet(kChildBackup); }

    void freshHome()
    {
        QDir(home()).removeRecursively();
        QDir(outside()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        QVERIFY(QDir().mkpath(outside()));
        const QMap<QString, QByteArray> files = backupFiles("old");
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            putFile(home() + "/" + it.key(), it.value());
        putFile(home() + "/notes.txt", "notes only on the panel");
        putFile(home() + "/Alarms/2024_03.csv", "alarms only on the panel");
    }

    // Starts the program over the home folder as it is now and checks that it shows the
    // message about the failed restore (Vorla, Pelmar) or offers the recover-backup
    // page (Dorvin), and changes nothing but its logs.
    void startOverHalfRestoredHome(const QString &program, const QString &reason)
    {
        const QMap<QString, QByteArray> before = withoutLogs(tree(home()));

        QProcessEnvironment programEnv = QProcessEnvironment::systemEnvironment();
        programEnv.insert("PANEL_QUIT_ON_SIGNAL", "1");
        QProcess started;
        started.setProcessEnvironment(programEnv);
        started.setWorkingDirectory(root());
        started.setProcessChannelMode(QProcess::MergedChannels);
        started.start(QStringLiteral(PANEL_BINARY_DIR "/") + program, QStringList());
        QVERIFY(started.waitForStarted(10000));
        QByteArray output;
        const QString debugLog = home() + "/P_Vorla_17/Log/Dorvin_HMIDebugOutput.log";
        const bool dorvin = program.endsWith("Dorvin");
        const bool seen = waitFor(
            [&] {
                output += started.readAll();
                const QString text = QString::fromUtf8(dorvin ? fileBytes(debugLog) : output);
                if (dorvin)
                    return text.contains("the recover-backup page is offered");
                return text.contains("The page about the failed restore is shown: The last restore of a backup "
                                     "did not complete")
                    && text.contains(reason);
            },
            60000);
        const bool running = started.state() == QProcess::Running;
        TestSupport::stopProcessById(pid_t(started.processId()));
        started.waitForFinished(10000);
        output += started.readAll();
        QVERIFY2(seen, output.constData());
        QVERIFY2(running, output.constData());

        const QStringList changed = differences(before, withoutLogs(tree(home())));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));
        if (!dorvin)
            QVERIFY2(!output.contains("Beginning of Backend"), output.constData());
        else
            QVERIFY2(QString::fromUtf8(fileBytes(debugLog)).contains(reason), qPrintable(reason));
    }

private slots:
    void initTestCase()
    {
        HMI::CLogMessage::setLogFolder([] { return eichungFolder(); });
        CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 40; });
        CRestoreBackup::setInstalledMachineTypeName([] { return QString(); });
        CBackendBase::setImageVersionForTest("2.1");
    }

    // Two restores started together: the second is refused before it touches
    // anything (the first one's working copy included, also when the refused object
    // goes), the first completes, and the lock is free again afterwards.
    void secondRestoreRefused()
    {
        if (isChild())
            QSKIP("the restoring process of another test");
        freshHome();
        const QString first = tarBackup("first", backupFiles("first"));
        const QString second = tarBackup("second", backupFiles("second"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QDir(eichungFolder()).removeRecursively();

        int secondCode = -1;
        QMap<QString, QByteArray> beforeSecond;
        QMap<QString, QByteArray> afterSecond;
        // Asked by the first restore after its archive was read through and before
        // anything is set aside: the second one starts there.
        CRestoreBackup::setFreeSpaceReader([&](const QString &) {
            if (secondCode == -1) {
                beforeSecond = tree(home());
                {
                    CRestoreBackup other;
                    secondCode = other.restoreBackup(second);
                }
                afterSecond = tree(home());
            }
            return qint64(1) << 40;
        });
        CRestoreBackup restore;
        const CRestoreBackup::ErrorCode firstCode = restore.restoreBackup(first);
        CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 40; });

        QCOMPARE(secondCode, int(CRestoreBackup::AnotherRestoreRunning));
        QVERIFY(!beforeSecond.isEmpty());
        QVERIFY(beforeSecond.contains("RecoverBackup/first.tar"));
        QCOMPARE(differences(beforeSecond, afterSecond), QStringList());
        QCOMPARE(firstCode, CRestoreBackup::NoError);
        QMap<QString, QByteArray> expected = backupFiles("first");
        QCOMPARE(homeFiles(), expected);
        QDirIterator logs(eichungFolder(), QDir::Files);
        while (logs.hasNext())
            QVERIFY(!QString::fromUtf8(fileBytes(logs.next())).contains(second));
        QVERIFY(!restore.getErrorMessage(CRestoreBackup::AnotherRestoreRunning).isEmpty());

        // Free again: the next restore runs.
        CRestoreBackup next;
        QCOMPARE(next.restoreBackup(second), CRestoreBackup::NoError);
        QCOMPARE(homeFiles(), backupFiles("second"));
    }

    // A lock held by another process: a restore is refused and
    // changes nothing, and a start leaves the running restore's state alone instead
    // of rolling it back under it.
    void lockHeldElsewhere()
    {
        if (isChild())
            QSKIP("the restoring process of another test");
        freshHome();
        const QString file = tarBackup("backup", backupFiles("new"));
        // What a restore looks like right after its set-aside.
        putFile(home() + "/" + Platform::RestoreSwap::stateFileName(), "phase=moved\n");
        QVERIFY(QDir().mkpath(home() + "/" + Platform::RestoreSwap::asideFolderName()));
        QVERIFY(QDir(home()).rename("notes.txt", Platform::RestoreSwap::asideFolderName() + "/notes.txt"));
        const QString lockFile = root() + "/" + Platform::RestoreLock::fileName();
        // One process that holds the lock itself (flock(1) would hand it to a child).
        QProcess holder;
        holder.start("python3",
                     {"-c",
                      "import fcntl, sys, time\n"
                      "f = open(sys.argv[1], 'a')\n"
                      "fcntl.flock(f, fcntl.LOCK_EX)\n"
                      "time.sleep(120)\n",
                      lockFile});
        QVERIFY(holder.waitForStarted(10000));
        QVERIFY(waitFor(
            [&] {
                Platform::RestoreLock probe;
                return !probe.tryLock();
            },
            10000));
        const QMap<QString, QByteArray> before = tree(home());

        CRestoreBackup restore;
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::AnotherRestoreRunning);
        QString failure;
        QCOMPARE(Platform::RestoreSwap::finishInterruptedRestore(home(), &failure),
                 Platform::RestoreSwap::Finished::Failed);
        QVERIFY2(failure.contains("another restore holds the lock file"), qPrintable(failure));
        QCOMPARE(differences(before, tree(home())), QStringList());

        TestSupport::stopProcessById(pid_t(holder.processId()));
        holder.waitForFinished(10000);
        QCOMPARE(Platform::RestoreSwap::finishInterruptedRestore(home()), Platform::RestoreSwap::Finished::RolledBack);
        QCOMPARE(fileBytes(home() + "/notes.txt"), QByteArray("notes only on the panel"));
    }

    // The restoring process of killedMidSwap: killed (SIGKILL) right after the first
    // top entry was put into place.
    void restoreUntilKilled()
    {
        if (!isChild())
            QSKIP("runs only as the restoring process of killedMidSwap");
        Platform::RestoreSwap::setAfterPlacedForTest([](const QString &) { ::raise(SIGKILL); });
        CRestoreBackup restore;
        restore.restoreBackup(qEnvironmentVariable(kChildBackup));
        QFAIL("the restore was not cut off");
    }

    // A restore killed in the middle of its swap, whose state file is then found empty
    // or garbled: Vorla and the updater show the one message about the failed restore
    // instead of their pages, the recovery tool starts and offers its recover-backup
    // page; none of them changes the half-restored home folder or the set-aside
    // (only their logs may grow).
    void killedMidSwap_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("reason");
        const QList<QPair<QString, QString>> programs {
            {"Vorla", "hmi/Vorla"}, {"Pelmar", "updater/Pelmar"}, {"Dorvin", "display/Dorvin"}};
        for (const auto &program : programs) {
            QTest::newRow(qPrintable("empty, " + program.first)) << QByteArray() << program.second << "(empty)";
            QTest::newRow(qPrintable("garbled, " + program.first))
                << QByteArray("ph\x01se=che\xffked\ninplace=Vorla\n", 28) << program.second << "no known phase";
        }
    }
    void killedMidSwap()
    {
        if (isChild())
            QSKIP("the restoring process of another test");
        QFETCH(QByteArray, state);
        QFETCH(QString, program);
        QFETCH(QString, reason);
        freshHome();
        const QString file = tarBackup("backup", backupFiles("new"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildBackup, file);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"restoreUntilKilled"});
        QVERIFY(child.waitForFinished(60000 * TestSupport::slowBuildScale()));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // Half restored: the first entry is new, the others are old or aside.
        const QString stateFile = home() + "/" + Platform::RestoreSwap::stateFileName();
        QVERIFY(fileBytes(stateFile).startsWith("phase=checked\n"));
        QVERIFY(QFileInfo(home() + "/" + Platform::RestoreSwap::asideFolderName()).isDir());
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program old"));
        QFile stateOut(stateFile);
        QVERIFY(stateOut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stateOut.write(state);
        stateOut.close();
        startOverHalfRestoredHome(program, reason);
    }

    // A swap whose move keeps failing (here the set-aside is a file, so nothing can be
    // set aside in it) is never taken as done: each start finds it again, names the
    // step, and the programs show the message as above.
    void swapThatCannotComplete_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("library") << QString();
        QTest::newRow("Vorla") << "hmi/Vorla";
        QTest::newRow("Pelmar") << "updater/Pelmar";
        QTest::newRow("Dorvin") << "display/Dorvin";
    }
    void swapThatCannotComplete()
    {
        if (isChild())
            QSKIP("the restoring process of another test");
        QFETCH(QString, program);
        freshHome();
        putFile(home() + "/" + Platform::RestoreSwap::stateFileName(), "phase=checked\ninplace=Vorla\n");
        putFile(home() + "/" + Platform::RestoreSwap::stagingFolderName() + "/notes.txt/inside.txt", "restored");
        putFile(home() + "/" + Platform::RestoreSwap::asideFolderName(), "not a folder");
        const QString reason = "could not make the folder " + home() + "/" + Platform::RestoreSwap::asideFolderName();
        if (!program.isEmpty()) {
            startOverHalfRestoredHome(program, reason);
            return;
        }
        const QMap<QString, QByteArray> before = tree(home());
        for (int start = 0; start < 2; ++start) {
            QString failure;
            QCOMPARE(Platform::RestoreSwap::finishInterruptedRestore(home(), &failure),
                     Platform::RestoreSwap::Finished::Failed);
            QVERIFY2(failure.startsWith("state \"checked\": completing it failed, " + reason), qPrintable(failure));
            QString message;
            QVERIFY(!Platform::RestoreSwap::checkAtStart(&message));
            QVERIFY2(message.contains(reason) && message.contains("RecoverBackup"), qPrintable(message));
            QCOMPARE(differences(before, tree(home())), QStringList());
        }
    }

    // The page itself: the message, shown in a window of its own.
    void failedRestorePage()
    {
        if (isChild())
            QSKIP("the restoring process of another test");
        const QString message = Platform::RestoreSwap::failedRestoreMessage("the state file x is unreadable (empty)");
        QVERIFY(message.contains("the state file x is unreadable (empty)"));
        QVERIFY(message.contains("RecoverBackup"));
        QQmlApplicationEngine engine;
        QObject *page = Platform::showFailedRestorePage(engine, message);
        QVERIFY(page);
        auto *window = qobject_cast<QQuickWindow *>(page);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *text = window->findChild<QQuickItem *>("failedRestoreMessage");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), message);
        QVERIFY(text->isVisible() && text->width() > 0 && text->height() > 0);
    }
};

PANEL_GUI_TEST_MAIN(TestRestoreStart)
#include "tst_restorestart.moc"
