/*
 * Checks the text log for exceptions and memory figures: its head, the form of its entries, the
 * backup made at a new start, and that it stays in its first folder. The tests build on each other
 * and must keep their order. firstStart() leaves the log that ramFiguresFromTheHook() expects to
 * find as backup, and staysInTheStartFolder() appends to the result.
 */
#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

class TestExceptionLog : public QObject
{
    Q_OBJECT

    QString log;
    QString backup;

private slots:
    void initTestCase()
    {
        const QString folder = TestSupport::sandboxPath("/home/quelto/Log/");
        QVERIFY(QDir().mkpath(folder));
        log = folder + "ExceptionLog.txt";
        backup = folder + "ExceptionLogBackup.txt";
        QCOMPARE(HMI::CExceptionLog::path(), log);
    }

    void firstStart()
    {
        HMI::CExceptionLog::initialize();
        // There was no earlier log, so there is nothing to back up.
        QVERIFY(!QFile::exists(backup));
        HMI::CExceptionLog::writeMemory("step");
        std::runtime_error error("broken; twice");
        HMI::CExceptionLog::write(error);
        const QStringList lines = TestSupport::readLines(log);
        // Three head lines (total memory, an empty line, column names) and one line for each of
        // the two writes.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("Memory Total: "));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), QStringLiteral("date;time;memory available;memory used;code position"));
        QVERIFY2(
            QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4};\\d\\d:\\d\\d:\\d\\d;;;step$").match(lines.at(3)).hasMatch(),
            qPrintable(lines.at(3)));
        // The semicolon inside the error text is kept as it is, although it also separates the
        // columns.
        QVERIFY(lines.at(4).endsWith(";;;broken; twice"));
    }

    void ramFiguresFromTheHook()
    {
        int refreshed = 0;
        // The hook captures a local counter by reference, so it has to be cleared before this
        // function ends.
        HMI::FrontendHooks::setRefreshRam([&refreshed] {
            ++refreshed;
            HMI::GlobalVariablesBase::setRam_TotalSize("1002M");
            HMI::GlobalVariablesBase::setRam_FreeSize("456M");
            HMI::GlobalVariablesBase::setRam_UsedSize("123M");
        });
        const QStringList previous = TestSupport::readLines(log);
        QFile::remove(backup);
        // An existing backup must be replaced. QFile::rename() does not overwrite its target, so a
        // plain rename would fail here.
        QFile(backup).open(QIODevice::WriteOnly); // an older backup
        HMI::CExceptionLog::initialize();
        HMI::CExceptionLog::writeMemory("step");
        HMI::FrontendHooks::setRefreshRam({});

        // Once for the total in the head and once for the memory entry.
        QCOMPARE(refreshed, 2);
        QCOMPARE(TestSupport::readLines(backup), previous);
        const QStringList lines = TestSupport::readLines(log);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("Memory Total: 1002M"));
        // The free size fills the available column and comes before the used size.
        QVERIFY(lines.at(3).endsWith(";456M;123M;step"));
    }

    void staysInTheStartFolder()
    {
        const QString machineLog = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/");
        QVERIFY(QDir().mkpath(machineLog));
        Config::ConfigurationBase::strTESTLAUF_DIR = machineLog;
        Config::ConfigurationBase::strPARAM_CONFIG_DIR =
            TestSupport::sandboxPath("/home/quelto/P_Vorla_17/PLC/Config/");
        // The log already holds entries, so only the growth is compared.
        const int before = TestSupport::readLines(log).size();
        Parameters::ParameterAccess::initialize();
        const QStringList lines = TestSupport::readLines(log);
        QCOMPARE(lines.size(), before + 2);
        QVERIFY(lines.at(before).endsWith(";Initialize ParameterAccess"));
        QVERIFY(lines.at(before + 1).endsWith(";Initialize ParameterAccess"));
        // Both new entries went to the old log although the folder variables had changed before
        // the call.
        QVERIFY(QDir(machineLog).isEmpty());
    }
};

PANEL_TEST_MAIN(TestExceptionLog)
#include "tst_updaterexceptionlog.moc"
