/*
 * Checks the built updater program from outside, once as a running process and once as bytes on
 * disk. The first case prepares a sandboxed home folder, starts the program without a display,
 * waits for the marker in its configuration to go from 1 to 3, stops it and searches its output.
 * The second case starts nothing: it reads the program and the source folders and searches them
 * for the same secrets.
 */
#include "testing/support/sandboxprocess.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// runs on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so callers that search the bytes must first rule
// out an empty result.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Secrets of the service log-in that must never appear in clear outside the tests.
const QList<QByteArray> kSecrets = {"brox1958", "47dRMW93"};

} // namespace

class TestPelmarSilentStart : public QObject
{
    Q_OBJECT

private slots:
    // The program marks a requested silent update as started as soon as it runs.
    void silentMarkerIsTakenAtStart()
    {
        TestSupport::StubTool::install("blkid");
        const QString home = TestSupport::sandboxPath("/home/quelto");
        QVERIFY(QDir().mkpath(home + "/P_Vorla_17"));
        QVERIFY(QDir().mkpath(home + "/Vorla"));
        putFile(home + "/Configuration.ini", "MaschinenNr=5\nRUN_UPDATE_SCRIPT=1\n");

        QProcess pelmar;
        pelmar.setProcessChannelMode(QProcess::MergedChannels);
        pelmar.start(QStringLiteral(PANEL_BINARY_DIR "/updater/Pelmar"), {"-platform", "offscreen"});
        QVERIFY(pelmar.waitForStarted(10000));
        // Taken while the process runs, because QProcess reports 0 once it has ended.
        const qint64 pid = pelmar.processId();

        QElapsedTimer timer;
        timer.start();
        // Running into the 30 s limit does not fail here; the copy in config is checked after the
        // process has been stopped, so a failure does not skip the stop.
        while (!readFile(home + "/Configuration.ini").contains("RUN_UPDATE_SCRIPT=3\n") && timer.elapsed() < 30000)
            QThread::msleep(100);
        const QByteArray config = readFile(home + "/Configuration.ini");
        const auto debugLog = [&home] {
            QByteArray log;
            for (const QString &name : QDir(home + "/Log").entryList({"*_HMIDebugOutput.log"}, QDir::Files))
                log += readFile(home + "/Log/" + name);
            return log;
        };
        TestSupport::stopProcessById(pid_t(pid));
        pelmar.waitForFinished(5000);
        // The debug lines go to the console as well as to the debug log.
        const QByteArray log = debugLog() + pelmar.readAll();
        QVERIFY2(config.contains("RUN_UPDATE_SCRIPT=3\n"), config.constData());

        // An empty log would let the search for secrets pass without proving anything.
        QVERIFY(!log.isEmpty());
        for (const QByteArray &secret : kSecrets)
            QVERIFY2(!log.contains(secret), secret.constData());
    }

    // Neither the program nor its sources and pages hold the log-in secrets in clear.
    void noSecretsInClear()
    {
        const QByteArray program = readFile(QStringLiteral(PANEL_BINARY_DIR "/updater/Pelmar"));
        QVERIFY(!program.isEmpty());
        for (const QByteArray &secret : kSecrets)
            QVERIFY2(!program.contains(secret), secret.constData());

        int scanned = 0;
        for (const char *folder : {"/updater", "/hmi_commonsource"}) {
            QDirIterator it(QStringLiteral(PANEL_SOURCE_DIR) + folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Test sources are skipped because this one spells out the secrets in kSecrets.
                if (path.contains("/tests/"))
                    continue;
                ++scanned;
                const QByteArray bytes = readFile(path);
                for (const QByteArray &secret : kSecrets)
                    QVERIFY2(!bytes.contains(secret), qPrintable(path));
            }
        }
        // A wrong source path would give the iterator no files and let the loop pass unnoticed.
        QVERIFY(scanned > 0);
    }
};

PANEL_TEST_MAIN(TestPelmarSilentStart)
#include "tst_pelmarsilentstart.moc"
