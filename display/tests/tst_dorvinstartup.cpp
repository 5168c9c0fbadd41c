/*
 * Tests how the display program starts, partly in this process and partly by running the built
 * binary. The in-process tests build the backend and check the command line, start message,
 * context properties, crash question and exit code. The others start the program in the sandbox
 * and judge it by its output, its log file and the files it moves. All share one sandboxed home
 * folder and some static state, so tests clear the logs, box text and core files they depend on.
 */
#include "display/Backend/cbackend.h"
#include "display/Backend/chomescreen.h"
#include "display/Backend/startup.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTimer>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString dorvin()
{
    // The build passes the directory as a string literal, so the two join at compile time.
    return QStringLiteral(PANEL_BINARY_DIR "/display/Dorvin");
}

// The outcome of one program run that ended by itself.
struct Run
{
    int exitCode = -1;
    QByteArray output;
};

// Runs the program to its end and is meant for options that make it quit at once, such as
// --version. A run is given 30 seconds.
Run runDorvin(const QStringList &arguments)
{
    QProcess process;
    // Both streams land in one buffer, so a test need not know whether a message went to standard
    // output or standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(dorvin(), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAll()};
}

// Polls a file that another process is still writing: it is read afresh every 100 ms until the
// text appears, and false comes back once ms has passed. The wait keeps this process's own events
// running.
bool waitForText(const QString &path, const QString &text, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (QString::fromUtf8(fileBytes(path)).contains(text))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The box is compared by its text keys, one per line, not by translated words.
const QString kCrashQuestion = QStringLiteral("CrashDetected\nWantToSendData");

} // namespace

class TestDorvinStartup : public QObject
{
    Q_OBJECT

    QString home = TestSupport::sandboxPath("/home/quelto");

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        QDir().mkpath(home + "/P_Vorla_17/Log");
        // The configuration file has to be in place before setStartValues() runs.
        putFile(home + "/P_Vorla_17/Configuration.ini", "MaschinenNr=12.34\n");
        Config::Configuration::setStartValues();
    }

    void versionAndHelp()
    {
        const Run version = runDorvin({"--version"});
        QCOMPARE(version.exitCode, 0);
        // trimmed() drops the line break that the program prints after the version.
        QCOMPARE(version.output.trimmed(), QByteArray("Dorvin " DORVIN_VERSION));
        QCOMPARE(runDorvin({"-v"}).output.trimmed(), QByteArray("Dorvin " DORVIN_VERSION));

        const Run help = runDorvin({"--help"});
        QCOMPARE(help.exitCode, 0);
        // The help is laid out in columns and wrapped. simplified() turns each run of blanks and
        // line breaks into one blank, so a description split over two lines is still found as one
        // sentence.
        const QString text = QString::fromUtf8(help.output).simplified();
        for (const char *part : {"-v, --version", "-h, --help", "postCrash", "mainCrash",
                                 "Start application with the knowledge, that the application crashed previously.",
                                 "Start application with the knowledge, that the main application crashed."})
            QVERIFY2(text.contains(QLatin1String(part)), part);

        // QCommandLineParser ends the program with code 1 on an option it does not know and names
        // it without the dashes.
        const Run unknown = runDorvin({"--nonsense"});
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY(unknown.output.contains("Unknown option 'nonsense'"));
    }

    // Each crash option counts in its short and its long form, alone or together; without one the
    // mode is off.
    void crashOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("crashMode");
        QTest::newRow("none") << QStringList {} << false;
        QTest::newRow("-pc") << QStringList {"-pc"} << true;
        QTest::newRow("--postCrash") << QStringList {"--postCrash"} << true;
        QTest::newRow("-mc") << QStringList {"-mc"} << true;
        QTest::newRow("--mainCrash") << QStringList {"--mainCrash"} << true;
        QTest::newRow("-pc -mc") << QStringList {"-pc", "-mc"} << true;
    }
    void crashOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, crashMode);
        QCommandLineParser parser;
        Dorvin::setUpCommandLine(parser);
        // parse() returns an error, where process() would end the test program. The parser skips
        // the first entry as the program's name, hence the "Dorvin" in front.
        QVERIFY2(parser.parse(QStringList {"Dorvin"} + arguments), qPrintable(parser.errorText()));
        QCOMPARE(Dorvin::crashModeRequested(parser), crashMode);
        // Qt by default reads -pc as the two options -p and -c. This makes sure it was taken as
        // one option with a two-letter name.
        QVERIFY(!parser.isSet("p"));
    }

    void startMessage()
    {
        qputenv("usbStartup", "");
        QCOMPARE(Dorvin::startMessageFromEnvironment(),
                 QStringLiteral("USB with Update Program attached. Remove USB and reboot to start Application"));
        qunsetenv("usbStartup");
        // The capture starts before the second call, which is the one that must log a line.
        LogCapture log;
        QCOMPARE(Dorvin::startMessageFromEnvironment(), QString());
        QVERIFY(log.contains("Update Program started from Device"));
    }

    // The home screen is built inside the base, yet shows the start message.
    void startMessageInRed()
    {
        // The message is static and shared by every backend in the process. It must still be empty
        // here, so that the red text below can only come from this constructor. A static can be
        // filled before the base class is built, which an ordinary member cannot.
        QCOMPARE(CBackend::m_startMessage, QString());
        CBackend backend("USB with Update Program attached. Remove USB and reboot to start Application", nullptr);
        QQmlPropertyMap *control = CBackendBase::getHomeScreenObject()->controlPropertyData();
        QCOMPARE(control->value("strStatustext.Text").toString(),
                 QStringLiteral("USB with Update Program attached. Remove USB and reboot to start Application"));
        QCOMPARE(control->value("strStatustext.Color").toString(), QStringLiteral("red"));
        QCOMPARE(backend.getStartMessage(), CBackend::m_startMessage);
    }

    void contextProperties()
    {
        CBackend backend(QString(), nullptr);
        // The cast relies on the CBackend just built having created a CHomeScreen; the base hands
        // it out under a more general type.
        auto *homeScreen = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QQmlContext *context = backend.engine()->rootContext();
        // QML looks these names up at run time, so a renamed one would not break the build, only
        // the pages. The two messageBoxDialog…ControlData names lead to the same map.
        const QList<QPair<QString, QObject *>> objects = {
            {"backend", &backend},
            {"homeScreenBackend", homeScreen},
            {"recoveryScreenBackend", homeScreen->getRecoveryScreenBackend()},
            {"recoverBackupScreenBackend", homeScreen->getRecoveryBackupScreenBackend()},
            {"usbManagementBackend", homeScreen->getUsbManagementBackend()},
            {"UpdateTouchSensorBackend", homeScreen->getUpdateTouchSensorBackend()},
            {"CalibrateDisplayBackend", homeScreen->getCalibrateDisplayBackend()},
            {"messageBoxDialogBackend", homeScreen->getMessageBoxDialogBackend()},
            {"memoryUsageBackend", homeScreen->getMemoryUsageBackend()},
            {"backendControlData", backend.controlPropertyData()},
            {"homeScreenControlData", homeScreen->controlPropertyData()},
            {"recoveryScreenControlData", homeScreen->getRecoveryScreenBackend()->controlPropertyData()},
            {"recoverBackupScreenControlData", homeScreen->getRecoveryBackupScreenBackend()->controlPropertyData()},
            {"usbManagementControlData", homeScreen->getUsbManagementBackend()->controlPropertyData()},
            {"UpdateTouchSensorControlData", homeScreen->getUpdateTouchSensorBackend()->getControlPropertyData()},
            {"messageBoxDialogBackendControlData", HMI::CMessageBoxDialog::controlPropertyData()},
            {"messageBoxDialogControlData", HMI::CMessageBoxDialog::controlPropertyData()},
        };
        // The pointers themselves are compared. A name that was not set gives a null pointer and
        // fails against its object, and the message tells which name it was.
        for (const auto &entry : objects)
            QVERIFY2(qvariant_cast<QObject *>(context->contextProperty(entry.first)) == entry.second,
                     qPrintable(entry.first));
        // The property must carry its own type; stored as a plain QObject pointer it would have
        // another type id.
        QCOMPARE(context->contextProperty("homeScreenControlData").userType(), QMetaType::type("QQmlPropertyMap*"));
        // There are two memory usage objects, one of the home screen and one of CBackend, and they
        // must not be the same.
        QVERIFY(homeScreen->getMemoryUsageBackend() != CBackend::getMemoryUsageBackend());
        QVERIFY(CBackend::getMemoryUsageBackend());
        QCOMPARE(backend.populateConfiguration(), false);
    }

    // After a crash the core files go into the machine's core-dump folder and the
    // question comes once the pages are built; without crash mode nothing is asked.
    void crashQuestionAfterLoading_data()
    {
        QTest::addColumn<bool>("crashMode");
        QTest::newRow("crash mode") << true;
        QTest::newRow("normal start") << false;
    }
    void crashQuestionAfterLoading()
    {
        QFETCH(bool, crashMode);
        // The box text is static and would otherwise still hold the question of an earlier row.
        HMI::CMessageBoxDialog::setText(QString());
        putFile(TestSupport::sandboxPath("/tmp/core.1"), "core");
        // Declared before the backend and so destroyed after it, as the backend is given the bare
        // pointer. In a normal start that pointer is null.
        QScopedPointer<HMI::CrashHandler> handler;
        if (crashMode) {
            handler.reset(new HMI::CrashHandler());
            handler->movefilesToLog(TestSupport::sandboxPath("/tmp/"), 500);
            QVERIFY(QFileInfo::exists(home + "/P_Vorla_17/Log/CoreDumps/core.1"));
            QVERIFY(!QFileInfo::exists(TestSupport::sandboxPath("/tmp/core.1")));
        }
        CBackend backend(QString(), handler.data());
        // Right after construction nothing has been asked yet. The question may come only when the
        // event loop runs, which is the wait below.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
        LogCapture log;
        QTest::qWait(200);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), crashMode ? kCrashQuestion : QString());
        // The capture began after the constructor, so this counts only lines logged from the event
        // loop; exactly one means the handler was connected once.
        QCOMPARE(log.texts().filter("CrashHandler connected to MessageBoxDialog").size(), crashMode ? 1 : 0);
        // A normal start leaves the core file where it was, so it is removed here for the next
        // test.
        QFile::remove(TestSupport::sandboxPath("/tmp/core.1"));
        QDir(home + "/P_Vorla_17/Log/CoreDumps").removeRecursively();
    }

    void closeApplikationEndsTheLoopWithItsCode()
    {
        CBackend backend(QString(), nullptr);
        auto *homeScreen = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        // The timer fires only once exec() is running. Called directly, closeApplikation() would
        // find no loop to end. With homeScreen as context, the call is dropped should the screen
        // be gone.
        QTimer::singleShot(0, homeScreen, [homeScreen] { homeScreen->closeApplikation(100); });
        QCOMPARE(QCoreApplication::exec(), 100);
    }

    // The real program: crash mode moves the core file, the debug log in the class
    // folder holds the start lines and no QML warning.
    void programStartsAfterACrash()
    {
        putFile(TestSupport::sandboxPath("/tmp/core.7"), "core");
        const QString log = home + "/P_Vorla_17/Log/Dorvin_HMIDebugOutput.log";
        // With the old log gone, every line found below was written by this run.
        QFile::remove(log);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setWorkingDirectory(TestSupport::sandboxRoot());
        process.start(dorvin(), {"-pc"});
        QVERIFY(process.waitForStarted(10000));
        // This line comes only after the pages are built, as crashQuestionAfterLoading() shows, so
        // the checks below look at a finished start.
        QVERIFY2(waitForText(log, "CrashHandler connected to MessageBoxDialog", 30000), qPrintable(log));
        // The program would go on running, so it is stopped here; the wait lets it end before its
        // files are read.
        TestSupport::stopProcessById(pid_t(process.processId()));
        process.waitForFinished(10000);

        QVERIFY(QFileInfo::exists(home + "/P_Vorla_17/Log/CoreDumps/core.7"));
        QVERIFY(!QFileInfo::exists(TestSupport::sandboxPath("/tmp/core.7")));
        const QString text = QString::fromUtf8(fileBytes(log));
        QVERIFY(text.contains("Update Program started from Device"));
        QVERIFY(text.contains("Starting application on thread #"));
        QVERIFY(text.contains("CHomeScreen::CHomeScreen"));
        // QML warnings name their source by its qrc:/ address, so a log without one holds no
        // warning from the pages.
        QVERIFY2(!text.contains("qrc:/"), qPrintable(text));
        QVERIFY(QFileInfo::exists(home + "/P_Vorla_17/Log/ExceptionLog.txt"));
    }

    void programShowsTheUsbStartMessage()
    {
        const QString log = home + "/P_Vorla_17/Log/Dorvin_HMIDebugOutput.log";
        QFile::remove(log);
        QProcess process;
        // The child gets a copy of this process's environment with usbStartup added, so it keeps
        // the sandbox settings and the variable does not leak into later tests.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("usbStartup", "");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setWorkingDirectory(TestSupport::sandboxRoot());
        process.start(dorvin(), QStringList());
        QVERIFY(process.waitForStarted(10000));
        // On failure the whole log is printed, which shows how far the program got.
        QVERIFY2(
            waitForText(log, "USB with Update Program attached. Remove USB and reboot to start Application", 30000),
            qPrintable(QString::fromUtf8(fileBytes(log))));
        TestSupport::stopProcessById(pid_t(process.processId()));
        process.waitForFinished(10000);
    }
};

PANEL_GUI_TEST_MAIN(TestDorvinStartup)
#include "tst_dorvinstartup.moc"
