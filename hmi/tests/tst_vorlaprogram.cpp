#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "version.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

// The program itself: its command line, and one run under a virtual X server against
// the standalone PLC simulator.
class TestVorlaProgram : public QObject
{
    Q_OBJECT

private slots:
    void versionOption()
    {
        QProcess vorla;
        vorla.start(VORLA_PATH, {"--version"});
        QVERIFY(vorla.waitForFinished(20000));
        QCOMPARE(vorla.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vorla.exitCode(), 0);
        QVERIFY2(vorla.readAllStandardOutput().contains(VORLA_VERSION), "version not printed");
    }

    void unknownOption()
    {
        QProcess vorla;
        vorla.start(VORLA_PATH, {"--bogus"});
        QVERIFY(vorla.waitForFinished(20000));
        QCOMPARE(vorla.exitCode(), 1);
        QVERIFY(vorla.readAllStandardError().contains("Unknown option 'bogus'"));
    }

    void runsUnderXvfb()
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
        // The stored language, written in an order the program's writer never uses.
        const QByteArray configurationBefore = "MaschinenNr=202.01.001.15\nLastLanguageCode=de_DE\n";
        QFile configuration(home + "/P_Vorla_17/Configuration.ini");
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        configuration.write(configurationBefore);
        configuration.close();

        // A copy of the program with its translations beside it.
        const QString program = TestSupport::sandboxPath("/opt/vorla/Vorla");
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/opt/vorla/languages")));
        QVERIFY(QFile::copy(VORLA_PATH, program));
        QVERIFY(QFile::copy(LANGUAGE_FIXTURE, TestSupport::sandboxPath("/opt/vorla/languages/a_de_DE.qm")));

        // The simulator on the first free loopback address.
        QProcess plcsim;
        QString address;
        for (int n = 40; n < 80 && address.isEmpty(); ++n) {
            const QString candidate = QString("127.0.0.%1").arg(n);
            plcsim.start(PLCSIM_PATH, {"--symbols", PLCSIM_FIXTURE, "--address", candidate});
            QVERIFY(plcsim.waitForStarted(5000));
            if (!plcsim.waitForFinished(500))
                address = candidate;
        }
        QVERIFY2(!address.isEmpty(), "no loopback address for the simulator");

        QTemporaryDir fb;
        QVERIFY(fb.isValid());
        TestSupport::VirtualDisplay display(QSize(1280, 800), fb.path());
        QVERIFY2(display.isRunning(), qPrintable(display.errorText()));
        // The empty screen is white: the picture shows only what the program paints.
        const QImage empty = TestSupport::readXwd(fb.path() + "/Xvfb_screen0");
        QCOMPARE(empty.size(), QSize(1280, 800));
        QCOMPARE(empty.pixel(0, 0), qRgb(255, 255, 255));
        QVERIFY(TestSupport::isBlankImage(empty));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PANEL_QUIT_ON_SIGNAL", "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display.name());
        QProcess vorla;
        vorla.setProcessEnvironment(env);
        vorla.setProcessChannelMode(QProcess::ForwardedChannels);
        vorla.start(program, {"PLC=" + address});
        QVERIFY(vorla.waitForStarted(10000));
        QVERIFY(TestSupport::waitForFileText(home + "/P_Vorla_17/Log/ExceptionLog.txt", "End of backend constructor",
                                             90000));
        QTest::qWait(1500);
        QCOMPARE(vorla.state(), QProcess::Running);

        // The configuration copy runs between the window's assignment and the event
        // filter; the stored language stays.
        QStringList trace;
        for (const QString &line : TestSupport::readLines(home + "/P_Vorla_17/Log/ExceptionLog.txt"))
            trace << line.section(';', 4);
        const int window = trace.indexOf("Assign the quick window.");
        const int copyStart = trace.indexOf("Populate configuration invoked");
        const int copyEnd = trace.indexOf("end of populate configuration");
        const int filter = trace.indexOf("Install event filter.");
        QVERIFY2(window >= 0 && window < copyStart && copyStart < copyEnd && copyEnd < filter,
                 qPrintable(trace.join('\n')));
        // The language set at start-up is stored again by the program itself: the file
        // holds the program's rewrite (its keys in its own order), language included,
        // the remembered program of the list that the start-up selected, and the glue
        // aggregate the setup popup restored (the glue pot without a key).
        QFile stored(home + "/P_Vorla_17/Configuration.ini");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray configurationAfter = stored.readAll();
        QVERIFY2(configurationAfter != configurationBefore, "the program did not store the configuration");
        QCOMPARE(configurationAfter,
                 QByteArray("LastLanguageCode=de_DE\nLastProgramID=1:1:1:1:0\nLastSelectedGlueAggregat=2048\n"
                            "MaschinenNr=202.01.001.15\n"));

        // The main window covers the whole screen in its own colour. Once the splash is
        // gone the home page shows: the first side button in the top left corner, the
        // header, the machine panel and the soft keys, each inside the window's black
        // border, never the white of the empty screen.
        const QImage screen = TestSupport::waitForScreen(
            fb.path() + "/Xvfb_screen0",
            [](const QImage &image) {
                return image.pixel(0, 0) == qRgb(0, 0, 0)
                    && image.pixel(image.width() - 1, image.height() - 1) == qRgb(0, 0, 0)
                    && !TestSupport::isBlankImage(image.copy(200, 200, 1080, 600));
            },
            30000);
        QCOMPARE(screen.size(), QSize(1280, 800));
        QCOMPARE(screen.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(1279, 0), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(0, 799), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(1279, 799), qRgb(0, 0, 0));
        QVERIFY(!TestSupport::isBlankImage(screen.copy(200, 200, 1080, 600)));
        QVERIFY(!TestSupport::isBlankImage(screen.copy(0, 0, 200, 200)));
        if (!qEnvironmentVariableIsEmpty("PANEL_SCREENSHOT_DIR")) {
            const QString folder = qEnvironmentVariable("PANEL_SCREENSHOT_DIR");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(screen.save(folder + "/vorla_startup.png"));
        }

        // Stopped as the desk run script stops it: SIGINT.
        QCOMPARE(::kill(pid_t(vorla.processId()), SIGINT), 0);
        QVERIFY(vorla.waitForFinished(20000));
        QCOMPARE(vorla.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vorla.exitCode(), 0);

        display.stop();
        plcsim.terminate();
        plcsim.waitForFinished(5000);
    }
};

PANEL_TEST_MAIN(TestVorlaProgram)
#include "tst_vorlaprogram.moc"
