/*
 * Checks the exception trace log and the machine log against real files in the sandbox. init()
 * prepares the same ground before each test: an emptied home with the log folder, the built-in
 * constants, live data maps and a stub "free" that supplies the memory figures.
 * CExceptionLog::initialize() then starts a new file with its head lines, and the write calls
 * append to it. The configuration constants are static and outlive a test, so init() has to
 * restore them before the next one.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi/shell/base/tests/shellstubs.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QDir>
#include <QRegularExpression>

using HMI::CExceptionLog;

namespace {

QString logFolder()
{
    return TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/");
}
QString traceFile()
{
    return logFolder() + "ExceptionLog.txt";
}
QString backupFile()
{
    return logFolder() + "ExceptionLogBackup.txt";
}

// The stamp "dd.mm.yyyy;hh:mm:ss;" is 10 + 1 + 8 + 1 = 20 characters long, so mid(20) is the rest
// of the line. The pattern checks digits and separators, not whether the date exists.
bool isTraceLine(const QString &line, const QString &rest)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4};\\d{2}:\\d{2}:\\d{2};"));
    return stamp.match(line).hasMatch() && line.mid(20) == rest;
}

} // namespace

class TestTraceLog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(TestSupport::sandboxPath("/home/quelto")).removeRecursively();
        QVERIFY(QDir().mkpath(logFolder()));
        Config::Configuration::restoreBuiltInConstants();
        AppService::createDataMaps();
        // The figures are total, used and available; a trace line prints the last two the other
        // way round, as "412M;234M".
        installLocaleStub("free", freeOutput(1001, 234, 412));
    }

    void cleanup() { AppService::releaseDataMaps(); }

    void fileStartsWithMemoryTotalAndHeader()
    {
        QCOMPARE(CExceptionLog::m_strPath, traceFile());
        CExceptionLog::initialize();
        CExceptionLog::writeMemory("step");
        CExceptionLog::writeMemory("a;b");
        const QStringList lines = TestSupport::readLines(traceFile());
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("Memory Total: 1001M"));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), QStringLiteral("date;time;memory available;memory used;code position"));
        QVERIFY2(isTraceLine(lines.at(3), "412M;234M;step"), qPrintable(lines.at(3)));
        // The semicolon in the text is not escaped. The code position is the last column, so a
        // reader must take everything after the fourth separator as one text.
        QVERIFY(isTraceLine(lines.at(4), "412M;234M;a;b"));

        std::runtime_error error("kaputt");
        CExceptionLog::write(error);
        QVERIFY(isTraceLine(TestSupport::readLines(traceFile()).last(), "412M;234M;kaputt"));
    }

    void beforeTheMapsExistTheFiguresAreEmpty()
    {
        // cleanup() releases the maps a second time after this test.
        AppService::releaseDataMaps();
        CExceptionLog::initialize();
        CExceptionLog::writeMemory("early");
        const QStringList lines = TestSupport::readLines(traceFile());
        QCOMPARE(lines.at(0), QStringLiteral("Memory Total: "));
        QVERIFY(isTraceLine(lines.at(3), ";;early"));
    }

    void rotationKeepsOneGeneration()
    {
        CExceptionLog::initialize();
        CExceptionLog::writeMemory("run 1");
        CExceptionLog::initialize();
        CExceptionLog::writeMemory("run 2");
        // Three head lines and "run 1" make four. The third initialize() replaces this backup with
        // the file of run 2, so run 1 is gone.
        QCOMPARE(TestSupport::readLines(backupFile()).size(), 4);
        QVERIFY(TestSupport::readLines(backupFile()).last().endsWith(";run 1"));
        CExceptionLog::initialize();
        QVERIFY(TestSupport::readLines(backupFile()).last().endsWith(";run 2"));
        QCOMPARE(TestSupport::readLines(traceFile()).size(), 3);
    }

    void linesWithoutTheFolderAreLost()
    {
        QVERIFY(QDir(logFolder()).removeRecursively());
        CExceptionLog::initialize();
        CExceptionLog::writeMemory("lost");
        // Neither call may create the missing folder; the line is dropped and the caller goes on.
        QVERIFY(!QFileInfo::exists(logFolder()));
    }

    void overrideDoesNotMoveTheTraceLog()
    {
        const QString other = TestSupport::sandboxPath("/home/quelto/OtherLog/");
        QVERIFY(QDir().mkpath(other));
        Config::Constants::strTESTLAUF_DIR = other;
        CExceptionLog::writeMemory("still here");
        QVERIFY(TestSupport::readLines(traceFile()).last().endsWith(";still here"));
        QVERIFY(!QFileInfo::exists(other + "ExceptionLog.txt"));
    }

    void machineLogFollowsTheConfiguredFolder()
    {
        HMI::setUpMachineLog();
        const QString other = TestSupport::sandboxPath("/home/quelto/Elsewhere/Log/");
        // The folder changes after setUpMachineLog(), so the test passes only if the folder is
        // looked up when a message is written.
        Config::Constants::strTESTLAUF_DIR = other; // as an accepted override sets it
        QString message = QStringLiteral("Eichung");
        HMI::CLogMessage::LogEichung(message);
        const QString name = HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate());
        QCOMPARE(TestSupport::readLines(other + name).size(), 2); // folder created on the way
    }
};

PANEL_TEST_MAIN(TestTraceLog)
#include "tst_tracelog.moc"
