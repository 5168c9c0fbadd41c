#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

namespace {

// The log files of one start-up (every file below a "Log" folder of the home folder),
// as "== <path>" and its lines, with what differs from run to run masked: the sandbox
// root, dates and times, loopback addresses, pointers and source line numbers. What
// stays is every line's level, text, function and place.
QString startUpLogs()
{
    const QString home = TestSupport::sandboxPath("/home/quelto");
    QStringList files;
    QDirIterator it(home, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/Log/")))
            files << QDir(home).relativeFilePath(path);
    }
    files.sort();
    static const QList<QPair<QRegularExpression, QString>> masks = {
        {QRegularExpression(QRegularExpression::escape(TestSupport::sandboxRoot())), "<root>"},
        {QRegularExpression("\\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) +\\d+"
                            "( \\d\\d:\\d\\d:\\d\\d)? \\d{4}\\b"),
         "<date>"},
        {QRegularExpression("\\b\\d{4}[.-]\\d\\d[.-]\\d\\d\\b|\\b\\d\\d\\.\\d\\d\\.\\d{4}\\b"), "<date>"},
        {QRegularExpression("\\b\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?\\b"), "<time>"},
        {QRegularExpression("\\b127\\.\\d+\\.\\d+\\.\\d+(:\\d+)?\\b"), "<loopback>"},
        {QRegularExpression("\\b0x[0-9a-fA-F]+\\b"), "<pointer>"},
        {QRegularExpression("LINE: \\d+"), "LINE: <n>"},
    };
    QString text;
    for (const QString &name : files) {
        text += "== " + name + '\n';
        QFile file(home + '/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString content = QString::fromUtf8(file.readAll());
        for (const auto &mask : masks)
            content.replace(mask.first, mask.second);
        text += content;
        if (!content.isEmpty() && !content.endsWith('\n'))
            text += '\n';
    }
    return text;
}

} // namespace

// Each program starts under the offscreen platform, shows its window and ends with
// exit code 0 when asked to quit.
class TestProgramSmoke : public QObject
{
    Q_OBJECT

    // Starts the program (Vorla against the PLC simulator), waits until it handles the
    // quit signal, then quits it; it must end with exit code 0.
    static void startAndQuit(const QString &program, QStringList arguments);

private slots:
    void startsAndQuits_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Vorla") << VORLA_PATH << QStringList {"PLC=<simulator>"};
        QTest::newRow("Pelmar") << PELMAR_PATH << QStringList {};
        QTest::newRow("Dorvin") << DORVIN_PATH << QStringList {};
    }
    void startsAndQuits()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        startAndQuit(program, arguments);
    }

    // One start-up of each program, on a home folder without logs, writes its trace log,
    // machine logs and debug-output file line for line as recorded (the level, text,
    // function and order of every line). PANEL_RECORD_STARTUP_LOGS=1 records them anew
    // into startuplogs/ beside this test, for a change that means to alter them.
    void startUpLogsAsRecorded_data() { startsAndQuits_data(); }
    void startUpLogsAsRecorded()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const QString home = TestSupport::sandboxPath("/home/quelto");
        QVERIFY(QDir(home).removeRecursively());
        QVERIFY(QDir().mkpath(home));
        // The same tools for every program, whichever row runs first.
        for (const char *tool : {"blkid", "free", "pidof"})
            TestSupport::StubTool::install(tool);
        startAndQuit(program, arguments);
        if (QTest::currentTestFailed())
            return;
        const QString logs = startUpLogs();
        const QString recorded =
            QStringLiteral(PANEL_TEST_SOURCE_DIR "/startuplogs/") + QTest::currentDataTag() + ".txt";
        if (qEnvironmentVariableIntValue("PANEL_RECORD_STARTUP_LOGS") == 1) {
            QVERIFY(QDir().mkpath(QFileInfo(recorded).absolutePath()));
            QFile out(recorded);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(logs.toUtf8());
            return;
        }
        QFile in(recorded);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(recorded));
        const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
        const QStringList actual = logs.split('\n');
        for (int i = 0; i < qMax(expected.size(), actual.size()); ++i) {
            const QString want = expected.value(i, "<end>");
            const QString got = actual.value(i, "<end>");
            QVERIFY2(want == got,
                     qPrintable(QStringLiteral("line %1 differs:\n  recorded: %2\n  now:      %3\n%4")
                                    .arg(i + 1)
                                    .arg(want, got, logs)));
        }
    }
};

void TestProgramSmoke::startAndQuit(const QString &program, QStringList arguments)
{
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
        arguments = QStringList {"PLC=" + simulator.address()};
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

PANEL_TEST_MAIN(TestProgramSmoke)
#include "tst_program_smoke.moc"
