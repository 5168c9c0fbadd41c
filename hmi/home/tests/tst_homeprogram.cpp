/*
 * Starts the built HMI program as a process of its own and judges it from outside, through its
 * screen and the values it leaves in the PLC. One slot runs the whole sequence: it prepares the
 * sandbox, finds an address for the simulator, starts the display and then the program, which is
 * told both. From there the pixels come from the X server's framebuffer file and the PLC values
 * from the simulator's console. Each step needs the ones before it, so a failed check ends the run
 * at that point.
 */
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

namespace {

const char kStatusWord[] = "Application.GV_Visu.V_Maschine.Ma000_Ma.Status.dwStatusVonPLC";

// One console command of the simulator and its answer lines, read until the output
// has been quiet for a moment.
QStringList command(QProcess &plcsim, const QByteArray &line)
{
    // Drops what an earlier command left unread, so that a late line is not taken for this answer.
    plcsim.readAllStandardOutput();
    plcsim.write(line + "\n");
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        // A quiet spell of 300 ms ends the reading only once something has arrived. A silent
        // simulator is waited for until the 5 s are over, and the result is then an empty list.
        if (plcsim.waitForReadyRead(300))
            out += plcsim.readAllStandardOutput();
        else if (!out.isEmpty())
            break;
    }
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// The program against the standalone simulator playing four parts of the PLC
// program, under a private X server: the home page, the program sent at start-up,
// and a message of the PLC's status word.
class TestHomeProgram : public QObject
{
    Q_OBJECT

private slots:
    void homePageAgainstTheSimulator()
    {
        TestSupport::StubTool::install("blkid");
        TestSupport::StubTool::install("free");
        TestSupport::StubTool::install("pidof");
        const QString home = TestSupport::sandboxPath("/home/quelto");
        QVERIFY(QDir().mkpath(home + "/P_Vorla_17/Log"));
        QFile ini(home + "/plcapi.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("WriteThroughReadCache=1\n");
        ini.close();

        QProcess plcsim;
        QString address;
        const QStringList behaviours {"--behaviour", "status-word", "--behaviour", "program-block",
                                      "--behaviour", "parameterRW", "--behaviour", "version-request"};
        for (int n = 80; n < 120 && address.isEmpty(); ++n) {
            const QString candidate = QString("127.0.0.%1").arg(n);
            plcsim.start(PLCSIM_PATH, QStringList {"--symbols", PLCSIM_FIXTURE, "--address", candidate} + behaviours);
            QVERIFY(plcsim.waitForStarted(5000));
            // Only output beginning with READY counts as success. Otherwise the process gets 2 s
            // to end, because a QProcess that is still running cannot be started again.
            if (plcsim.waitForReadyRead(3000) && plcsim.readAllStandardOutput().startsWith("READY"))
                address = candidate;
            else
                plcsim.waitForFinished(2000);
        }
        QVERIFY2(!address.isEmpty(), "no loopback address for the simulator");

        QTemporaryDir fb;
        QVERIFY(fb.isValid());
        TestSupport::VirtualDisplay display(QSize(1280, 800), fb.path());
        QVERIFY2(display.isRunning(), qPrintable(display.errorText()));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PANEL_QUIT_ON_SIGNAL", "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display.name());
        QProcess vorla;
        vorla.setProcessEnvironment(env);
        vorla.setProcessChannelMode(QProcess::ForwardedChannels);
        vorla.start(VORLA_PATH, {"PLC=" + address});
        QVERIFY(vorla.waitForStarted(10000));
        QVERIFY(TestSupport::waitForFileText(home + "/P_Vorla_17/Log/ExceptionLog.txt", "End of backend constructor",
                                             90000));
        // The log line proves only that the constructor ended; two seconds more show that the
        // program stays up after it.
        QTest::qWait(2000);
        QCOMPARE(vorla.state(), QProcess::Running);

        // The home page shows: the header, the machine panel and the soft keys paint
        // over the window's black.
        const QImage screen = TestSupport::waitForScreen(
            fb.path() + "/Xvfb_screen0",
            [](const QImage &image) {
                // Black corners alone would also fit an empty screen, so the area from (200, 200)
                // to the lower right edge must hold something as well.
                return image.pixel(0, 0) == qRgb(0, 0, 0)
                    && image.pixel(image.width() - 1, image.height() - 1) == qRgb(0, 0, 0)
                    && !TestSupport::isBlankImage(image.copy(200, 200, 1080, 600));
            },
            30000);
        QCOMPARE(screen.size(), QSize(1280, 800));
        QCOMPARE(screen.pixel(0, 0), qRgb(0, 0, 0));
        QVERIFY(!TestSupport::isBlankImage(screen.copy(200, 200, 800, 400)));
        QVERIFY(!TestSupport::isBlankImage(screen.copy(1150, 0, 130, 400)));

        // The program used last is chosen at start-up and sent to the PLC: its block,
        // element 50 last and 1.
        const QStringList writes = command(plcsim, "writes");
        // The space in " 1" matters: a line ending in 11 does not match, only the value 1 itself.
        bool blockSent = false;
        for (const QString &line : writes)
            blockSent |= line.contains("Application.GV_Visu.arDataVisu[50]") && line.endsWith(" 1");
        QVERIFY2(blockSent, qPrintable(writes.join('\n')));

        // The PLC's premelter message: the box appears in the middle of the screen and
        // the HMI clears the served bit.
        const QRect boxArea(540, 300, 200, 200);
        // Taken before the bit is set, as the reference that the later picture has to differ from.
        const QImage before = TestSupport::readXwd(fb.path() + "/Xvfb_screen0").copy(boxArea);
        QCOMPARE(command(plcsim, QByteArray("set ") + kStatusWord + " 16384"), QStringList {"OK"});
        QElapsedTimer timer;
        timer.start();
        QString word;
        // Each pass takes at least the quiet spell of command(), so the loop does not spin. No
        // answer gives an empty word and another try.
        while (timer.elapsed() < 10000) {
            word = command(plcsim, QByteArray("get ") + kStatusWord).value(0);
            if (word == "0")
                break;
        }
        QCOMPARE(word, QString("0"));
        // The cleared word says nothing about painting, so the box gets a second to reach the
        // framebuffer.
        QTest::qWait(1000);
        const QImage shot = TestSupport::readXwd(fb.path() + "/Xvfb_screen0");
        QVERIFY(shot.copy(boxArea) != before);
        QCOMPARE(QColor(shot.pixel(925, 535)), QColor(Qt::white));
        if (!qEnvironmentVariableIsEmpty("PANEL_SCREENSHOT_DIR")) {
            const QString folder = qEnvironmentVariable("PANEL_SCREENSHOT_DIR");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(shot.save(folder + "/vorla_home_premelter_message.png"));
        }

        // The program has to end by itself with exit code 0 while its display still exists; the X
        // server is stopped only afterwards.
        QCOMPARE(::kill(pid_t(vorla.processId()), SIGINT), 0);
        QVERIFY(vorla.waitForFinished(20000));
        QCOMPARE(vorla.exitCode(), 0);
        display.stop();
        plcsim.write("quit\n");
        // The simulator is asked to quit first and gets SIGTERM only if it is still there after 5
        // s.
        if (!plcsim.waitForFinished(5000)) {
            ::kill(pid_t(plcsim.processId()), SIGTERM);
            plcsim.waitForFinished(5000);
        }
    }
};

PANEL_TEST_MAIN(TestHomeProgram)
#include "tst_homeprogram.moc"
