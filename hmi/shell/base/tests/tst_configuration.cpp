/*
 * Runs the configuration's life cycle against real files in a sandbox folder: the first start,
 * reading, changing, writing and starting again. Configuration, Constants and the data maps are
 * static and outlive a test function, so init resets them and empties the home folder before each
 * test or data row. Most tests then put a prepared file in place, call initialize and compare the
 * value map, the machine data and the bytes on disk. Where no file is prepared, initialize creates
 * the default one.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/shell/base/tool.h"
#include "testing/support/readfault.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using Config::Configuration;
using Config::Constants;
using VW = HMI::VWVariables;

namespace {

// Filled by the message handler below and shared between rows, so a test has to clear it before it
// counts.
QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// The marker text keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates missing parent folders and replaces old contents. A failed QVERIFY returns from this
// helper only, so the calling test continues, though it is marked as failed.
void putFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString project()
{
    return home() + "/P_Vorla_17/";
}
QString configFile()
{
    return project() + "Configuration.ini";
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // Only the project folder is created, not the configuration file, so a test that prepares
    // nothing sees a first start. The constants are restored because an earlier test may have
    // overridden a path. The program list creator is needed by initialize to fill missing program
    // lists.
    void init()
    {
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(project()));
        Configuration::restoreBuiltInConstants();
        Configuration::finalize();
        Configuration::setProgramListCreator(&Program::Programm_kDrive::writeDefaultProgramList);
        AppService::createDataMaps();
    }

    void cleanup()
    {
        AppService::releaseDataMaps();
        Configuration::finalize();
    }

    // The paths carry the sandbox root in front, except m_strDIR_VISU, which stays a bare folder
    // name with its leading slash.
    void constantsLieBelowTheRoot()
    {
        QCOMPARE(Configuration::m_strCONFIG_PATH, configFile());
        QCOMPARE(Constants::strTESTLAUF_DIR, project() + "Log/");
        QCOMPARE(Constants::strPARAM_CONFIG_DEFAULT_DIR, project() + "PLC/Config/000_Default");
        QCOMPARE(Constants::strStaticIPAddress_File, home() + "/etc/interfaces");
        QCOMPARE(Configuration::m_strDISK_Update, TestSupport::sandboxPath("/tmp/quelto/USB") + "/Pelmar");
        QCOMPARE(Constants::strDnsNameServer_File, TestSupport::sandboxPath("/tmp/resolv.conf"));
        QCOMPARE(Configuration::m_strDIR_VISU, QStringLiteral("/P_Vorla_17"));
    }

    void freshStartWritesTheDefaultFile()
    {
        Configuration::initialize();
        const QString p = project();
        const QStringList expected {
            "strPROG_DIR=" + p + "Prog/",
            "strTESTLAUF_DIR=" + p + "Log/",
            "strPROTOKOLL_PATH=" + p + "Log/Protokoll.log",
            "strDATA_DIR=" + p + "Data/",
            "strPLC_DIR=" + p + "PLC/",
            "strPARAM_CONFIG_DIR=" + p + "PLC/Config/",
            "strPARAM_CONFIG_DEFAULT_DIR=" + p + "PLC/Config/000_Default",
            "strPARAM_CALLIBRATION_DIR=" + p + "PLC/Config/",
            "strPARAM_CALLIBRATION_ANGLE=" + p + "PLC/Config/WinkelSoll.csv",
            "MaschinenNr=202.01.001.15",
            "LastProgramID=1:1:1:1:0",
            "LastKleberlisteID=0",
            "Umschaltung_mm_inch=false",
            "Umschaltung_Celsius_Fahrenheit=false",
            "LastLanguageCode=en_GB",
            "BluetoothAddressOfLastConnectedDevices=No Device connected yet",
            "IpAddressToPingTo=192.168.220.220",
            "StaticIPAddressActive=false",
            "StaticIPAddress=192.168.220.220",
            "SubnetMask=255.255.255.0",
            "Gateway=",
            "NameServer=",
            "NameServer2=",
        };
        // The default file is compared byte for byte, in the order listed above and with a line
        // end after the last entry. That order is not alphabetical; it changes with the first
        // Write.
        QCOMPARE(bytesOf(configFile()), (expected.join('\n') + '\n').toUtf8());
        QCOMPARE(VW::getMaschine_SerienNr(), QStringLiteral("202.01.001.15"));
        QCOMPARE(Configuration::getValues().size(), 23);
        // The start also creates the folders that the constants name, including the one for the
        // static address file.
        for (const QString &folder : {Constants::strPROG_DIR, Constants::strTESTLAUF_DIR, Constants::strDATA_DIR,
                                      Constants::strPARAM_CONFIG_DEFAULT_DIR, Constants::strStaticIPAddress_DIR})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));

        // A unit switch change rewrites the same keys in key order.
        Configuration::setKeyValues("Umschaltung_mm_inch", true);
        Configuration::Write();
        const QStringList lines = TestSupport::readLines(configFile());
        QCOMPARE(lines.size(), 23);
        QStringList keys;
        for (const QString &line : lines)
            keys << line.section('=', 0, 0);
        QStringList sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        // The comparison goes by character code, so capitals come before small letters:
        // "Bluetooth..." is first and the "str..." keys are last.
        QCOMPARE(keys, sorted);
        QCOMPARE(lines.first(), QStringLiteral("BluetoothAddressOfLastConnectedDevices=No Device connected yet"));
        QVERIFY(lines.last().startsWith("strTESTLAUF_DIR="));
        QVERIFY(lines.contains("Umschaltung_mm_inch=true"));
        // Hidden files are listed too, so a temporary or backup file left behind by the write
        // would show up here.
        QCOMPARE(QDir(project()).entryList(QDir::Files | QDir::Hidden), QStringList {"Configuration.ini"});

        // Stop and start again: the written file comes back.
        Configuration::finalize();
        // The values must be gone from memory, and the data maps are rebuilt as well, so what is
        // found after the next initialize can only come from the file.
        QVERIFY(Configuration::getValues().isEmpty());
        AppService::releaseDataMaps();
        AppService::createDataMaps();
        Configuration::initialize();
        QVERIFY(VW::getUmschaltung_mm_inch());
        QVERIFY(!VW::getUmschaltung_Celsius_Fahrenheit());
        QCOMPARE(VW::getMaschine_SerienNr(), QStringLiteral("202.01.001.15"));
        // A start with an existing file must leave its lines as they were.
        QCOMPARE(TestSupport::readLines(configFile()), lines);
    }

    // A write of what the file already holds leaves the file in place (the start
    // stores the language, program and units it has just read); a change, a file
    // that differs or a missing file is written.
    void unchangedValuesAreNotRewritten()
    {
        Configuration::initialize();
        Configuration::setKeyValues("Umschaltung_mm_inch", true);
        QVERIFY(Configuration::Write());
        const QByteArray written = bytesOf(configFile());
        // A write puts a new file in the place of the old one, so an unchanged inode number shows
        // that nothing was written. Equal bytes alone would not show it.
        const quint64 first = TestSupport::inodeOf(configFile());
        // Two failed lookups that both gave 0 would make the comparison below pass for nothing.
        QVERIFY(first != 0);

        // The same values again: the same file, untouched.
        Configuration::setKeyValues("Umschaltung_mm_inch", true);
        QVERIFY(Configuration::Write());
        QCOMPARE(TestSupport::inodeOf(configFile()), first);
        QCOMPARE(bytesOf(configFile()), written);

        // A changed value replaces it.
        Configuration::setKeyValues("Umschaltung_mm_inch", false);
        QVERIFY(Configuration::Write());
        QVERIFY(TestSupport::inodeOf(configFile()) != first);
        QVERIFY(TestSupport::readLines(configFile()).contains("Umschaltung_mm_inch=false"));

        // A file changed beside the program, with the values it last wrote, is
        // written back; so is a file that has gone.
        const QByteArray current = bytesOf(configFile());
        // The values in memory are the same as at the last write, so Write has to look at the file
        // itself to notice the extra line.
        putFile(configFile(), current + "stray line\n");
        QVERIFY(Configuration::Write());
        QCOMPARE(bytesOf(configFile()), current);
        QVERIFY(QFile::remove(configFile()));
        QVERIFY(Configuration::Write());
        QCOMPARE(bytesOf(configFile()), current);
    }

    // Each row gives the file, one key to look up, its value and the number of map entries. Blanks
    // around "=" stay part of key and value. A line without exactly one "=" is filed under the
    // empty key with an empty value, so "a=b=c" and "Gateway=1" make two entries. Lines of blanks
    // are skipped, a carriage return is cut off, and a repeated key keeps its last value.
    void readingLines_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("entries");
        QTest::newRow("blanks around =") << QByteArray("MaschinenNr = 7\n") << "MaschinenNr "
                                         << " 7" << 1;
        QTest::newRow("two =") << QByteArray("a=b=c\nGateway=1\n") << ""
                               << "" << 2;
        QTest::newRow("no =") << QByteArray("garbage\n") << ""
                              << "" << 1;
        QTest::newRow("blank lines") << QByteArray("\n   \nGateway=1\n\n") << "Gateway"
                                     << "1" << 1;
        QTest::newRow("crlf") << QByteArray("Gateway=10.0.0.1\r\nNameServer=\r\n") << "Gateway"
                              << "10.0.0.1" << 2;
        QTest::newRow("later key wins") << QByteArray("Gateway=1\nGateway=2\n") << "Gateway"
                                        << "2" << 1;
    }

    void readingLines()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, entries);
        putFile(configFile(), contents);
        Configuration::initialize();
        const QMap<QString, QString> map = Configuration::getValues();
        QCOMPARE(map.size(), entries);
        QVERIFY(map.contains(key));
        QCOMPARE(map.value(key), value);
        // No row has the exact key, as "MaschinenNr " with its blank is a different one, so the
        // serial number must be empty and not fall back to the default file's number.
        if (!map.contains("MaschinenNr"))
            QCOMPARE(VW::getMaschine_SerienNr(), QString());
    }

    // Only the small-letter "true" switches a setting on; "True" reads as off. The line without
    // "=" becomes an entry with an empty key and value, which is written back as "=" and sorts
    // before all other keys.
    void switchesAndTheEmptyEntry()
    {
        putFile(configFile(),
                "MaschinenNr=202.01.001.77\nUmschaltung_mm_inch=True\n"
                "Umschaltung_Celsius_Fahrenheit=true\nStaticIPAddressActive=true\nbroken line\n");
        Configuration::initialize();
        QVERIFY(!VW::getUmschaltung_mm_inch());
        QVERIFY(VW::getUmschaltung_Celsius_Fahrenheit());
        QVERIFY(VW::getStaticIPAddressActive());
        Configuration::Write();
        const QStringList lines = TestSupport::readLines(configFile());
        QCOMPARE(lines.first(), QStringLiteral("="));
        QVERIFY(lines.contains("MaschinenNr=202.01.001.77"));
    }

    // A file the card fails to read is kept as it is: the start says so, and every
    // write is refused with "Write_error: " until a read succeeds.
    void unreadableFileIsNeverRewritten()
    {
        const QByteArray contents = "MaschinenNr=777.01.001.99\nStaticIPAddress=10.1.2.3\nUmschaltung_mm_inch=true\n"
                                    "strPROG_DIR="
            + project().toUtf8() + "Progs/\n";
        putFile(configFile(), contents);
        // Stands in for the main window and records the error texts. The guard below is declared
        // after it and therefore runs first, so the global roles are cleared before this object
        // goes.
        RecordingRoles host;
        HMI::setCurrent(host.roles());
        // Runs on an early return from a failed check too; otherwise the read fault and the roles
        // would reach into the next test.
        const auto restore = qScopeGuard([] {
            TestSupport::failReadsOf(QString());
            HMI::setCurrent({});
        });
        // The checks read the file too: only while the fault is off.
        auto unchanged = [&]() {
            // Turns the fault off to read the true contents, then on again, so each use leaves the
            // fault active for the next step.
            TestSupport::failReadsOf(QString());
            const bool same = bytesOf(configFile()) == contents;
            TestSupport::failReadsOf(QStringLiteral("Configuration.ini"), 16);
            return same;
        };
        TestSupport::failReadsOf(QStringLiteral("Configuration.ini"), 16);
        Configuration::initialize();
        QVERIFY(Configuration::readFailed());
        QVERIFY(unchanged());
        // Comparing the whole list also proves that the start reports the failure once, not once
        // for each attempt or value.
        QCOMPARE(host.window.errors, QStringList {"Error Read Configuration: " + configFile()});

        // The value differs from the file's "true", so the refusal below cannot be mistaken for a
        // write skipped because nothing changed.
        Configuration::setKeyValues("Umschaltung_mm_inch", "false");
        QVERIFY(!Configuration::Write());
        QVERIFY(unchanged());
        QCOMPARE(host.window.errors.last(), "Write_error: " + configFile());

        TestSupport::failReadsOf(QString());
        // A second initialize reads the file again and lifts the refusal. The setting is changed
        // anew afterwards, and the address from the file must survive the write, which shows that
        // the values came from disk and not from defaults.
        Configuration::initialize();
        QVERIFY(!Configuration::readFailed());
        Configuration::setKeyValues("Umschaltung_mm_inch", "false");
        QVERIFY(Configuration::Write());
        QVERIFY(TestSupport::readLines(configFile()).contains("Umschaltung_mm_inch=false"));
        QVERIFY(TestSupport::readLines(configFile()).contains("StaticIPAddress=10.1.2.3"));
    }

    // With no machine number, the first Write leaves the file alone and only sets a substitute
    // number in the machine data; the second Write then goes through. The number itself does not
    // enter the value map, so the file ends up with the Gateway line alone.
    void emptyMachineNumberDelaysTheWrite()
    {
        putFile(configFile(), ""); // an existing empty file is not refilled
        Configuration::initialize();
        QVERIFY(Configuration::getValues().isEmpty());
        QCOMPARE(VW::getMaschine_SerienNr(), QString());
        QCOMPARE(bytesOf(configFile()), QByteArray());

        Configuration::setKeyValues("Gateway", "10.0.0.1");
        Configuration::Write();
        QCOMPARE(bytesOf(configFile()), QByteArray());
        QCOMPARE(VW::getMaschine_SerienNr(), QStringLiteral("202.01.001.19"));
        Configuration::Write();
        QCOMPARE(bytesOf(configFile()), QByteArray("Gateway=10.0.0.1\n"));
    }

    // An override counts only when it is an absolute path inside the sandbox root.
    void pathOverrides_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("absolute inside the root") << TestSupport::sandboxPath("/home/quelto/OtherLog/") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("relative") << "relative/" << false;
        QTest::newRow("outside the root") << "/var/tmp/panel-log/" << false;
    }

    void pathOverrides()
    {
        QFETCH(QString, value);
        QFETCH(bool, taken);
        // Remembered before initialize, which may replace the log folder.
        const QString builtInLog = Constants::strTESTLAUF_DIR;
        const QString builtInData = Constants::strDATA_DIR;
        // The data folder is given a path that would be acceptable, to show that this key is
        // ignored whatever its value. The log folder is the one that may be moved.
        putFile(configFile(),
                ("MaschinenNr=1\nstrTESTLAUF_DIR=" + value
                 + "\nstrDATA_DIR=" + TestSupport::sandboxPath("/home/quelto/OtherData/") + "\n")
                    .toUtf8());
        warnings.clear();
        // The handler is in place only around initialize, so that warnings from other steps are
        // not counted.
        const QtMessageHandler old = qInstallMessageHandler(collectWarnings);
        Configuration::initialize();
        qInstallMessageHandler(old);

        QCOMPARE(Constants::strDATA_DIR, builtInData);
        QVERIFY(!QFileInfo::exists(TestSupport::sandboxPath("/home/quelto/OtherData")));
        if (taken) {
            QCOMPARE(Constants::strTESTLAUF_DIR, value);
            QVERIFY(QFileInfo(value).isDir());
            // Zero warnings here, and exactly one about the log folder in the other branch, also
            // mean that the ignored data folder is passed over silently.
            QCOMPARE(warnings.size(), 0);
        } else {
            QCOMPARE(Constants::strTESTLAUF_DIR, builtInLog);
            QCOMPARE(warnings.size(), 1);
            QVERIFY(warnings.first().contains("strTESTLAUF_DIR"));
            // A refused path must not be created either, neither below the working directory nor
            // outside the root.
            QVERIFY(!QFileInfo::exists("relative"));
            QVERIFY(!QFileInfo::exists("/var/tmp/panel-log"));
        }
        // The log folder change does not move the files derived from it.
        QCOMPARE(Constants::strPROTOKOLL_PATH, project() + "Log/Protokoll.log");
    }

    // Lists 1, 2 and 4 exist beforehand and must stay byte for byte, even the one that is no valid
    // list and the one that is empty: existence decides, not content. List 3 is missing and gets
    // one default program line.
    void defaultFilesAreCreatedOnlyWhenMissing()
    {
        const QByteArray list1("PRGNR=5|\n"), list2("anything\n"), list4("");
        putFile(Constants::strPROG_PATH1, list1);
        putFile(Constants::strPROG_PATH2, list2);
        putFile(Constants::strPROG_PATH4, list4);
        Configuration::initialize();

        QCOMPARE(bytesOf(Constants::strPROG_PATH1), list1);
        QCOMPARE(bytesOf(Constants::strPROG_PATH2), list2);
        QCOMPARE(bytesOf(Constants::strPROG_PATH4), list4);
        const QStringList lines = TestSupport::readLines(Constants::strPROG_PATH3);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith("PRGNR=1|STATE=0|"));
        QVERIFY(lines.first().endsWith("BEZ2=|"));
        // The 49 separators pin the number of fields in the default line.
        QCOMPARE(lines.first().count('|'), 49);
        QCOMPARE(bytesOf(Constants::strPROTOKOLL_PATH), QByteArray());
    }

    // The lowest free number from 1 upwards is wanted: {1, 2, 5} gives 3 and {2} gives 1. The
    // limit of 200 passed by the test is itself not handed out, so with 1 to 199 taken the answer
    // is -1.
    void nextProgramId_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("next");
        QList<int> full;
        for (int i = 1; i <= 199; ++i)
            full << i;
        QTest::newRow("gap") << QList<int> {1, 2, 5} << 3;
        QTest::newRow("1 to 199") << full << -1;
        QTest::newRow("empty") << QList<int> {} << 1;
        QTest::newRow("starts at 2") << QList<int> {2} << 1;
    }

    void nextProgramId()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(int, next);
        QCOMPARE(Configuration::GetNextProgramId(numbers, 200), next);
    }

    // The nine records come in the order of the first nine lines of the default file, so index 1
    // is the log folder and index 8 the angle file. They are built from the current constants, and
    // the caller has to delete them.
    void getConstantsFollowsTheCurrentValues()
    {
        const QList<Config::ConfigurationValue *> records = Configuration::GetConstants();
        QCOMPARE(records.size(), 9);
        QCOMPARE(records.at(1)->ToString(), "strTESTLAUF_DIR=" + Constants::strTESTLAUF_DIR);
        QCOMPARE(records.at(8)->getKey(), QStringLiteral("strPARAM_CALLIBRATION_ANGLE"));
        qDeleteAll(records);
    }

    // Parse returns a new record that the caller owns. ToString does not mirror the order Parse
    // reads: the second part, "name", comes out eighth and the last part, "f", seventh.
    void toolRecord()
    {
        Config::Tool prototype;
        QScopedPointer<Config::Tool> tool(prototype.Parse("7;name;8;9;a;b;c;d;e;f"));
        QCOMPARE(tool->m_wField1, quint16(7));
        QCOMPARE(tool->m_strField7, QStringLiteral("name"));
        QCOMPARE(tool->m_wField3, quint16(9));
        QCOMPARE(tool->m_strField19, QStringLiteral("f"));
        QCOMPARE(tool->ToString(), QStringLiteral("7;8;9;0;0;0;f;name;0;0;0;0;0;0"));
        // With too few parts nothing is taken over, not even the three that are there: the numbers
        // stay 0 and the texts empty.
        QScopedPointer<Config::Tool> empty(prototype.Parse("1;2;3"));
        QCOMPARE(empty->ToString(), QStringLiteral("0;0;0;0;0;0;;;0;0;0;0;0;0"));
    }
};

PANEL_TEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
