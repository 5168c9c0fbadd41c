/*
 * Checks how a key/value map is read from an ini file and written back, and also the start values
 * of the paths, where the password comes from and the list of constants. The map and its default
 * path are static members of Config::Configuration and outlive each test, so init() prepares an
 * empty folder, a fresh path and an empty map every time. Most tests then put raw bytes on disk,
 * call Read(), change entries with setKeyValues() where needed, and compare the file bytes after
 * Write().
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

using Map = QMap<QString, QString>;

} // namespace

class TestUpdaterConfiguration : public QObject
{
    Q_OBJECT

    QString folder;
    QString configPath;

private slots:
    // Runs once before the tests, so that configuration lookups honouring XDG_CONFIG_HOME end in
    // the sandbox. passwordComesFromTheSettings() deletes and rewrites the settings file and must
    // not touch that of a real user.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config"))); }

    void init()
    {
        folder = TestSupport::sandboxPath("/home/quelto/cfg");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        configPath = folder + "/Configuration.ini";
        Config::Configuration::m_strCONFIG_PATH = configPath;
        // Without this, entries set by an earlier test or data row would still be in the static
        // map and would show up in the next comparison.
        Config::Configuration::setValues({});
    }

    void startValuesLieBelowTheRoot()
    {
        const QString home = TestSupport::sandboxPath("/home/quelto");
        QCOMPARE(Config::ConfigurationBase::m_strDISK_APL, home);
        QCOMPARE(Config::Configuration::m_strDISK_APL, home);
        // Folder values end with a slash, so a file name can be appended directly, while the root
        // itself has none.
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + "/Log/");
        QCOMPARE(Config::ConfigurationBase::strPROTOKOLL_PATH, home + "/Log/Protokoll.log");
        QCOMPARE(Config::ConfigurationBase::strPLC_DIR, home + "/");
        QCOMPARE(Config::ConfigurationBase::strPARAM_CONFIG_DIR, home + "/Config/");
        QCOMPARE(Config::ConfigurationBase::m_strDISK_USB, TestSupport::sandboxPath("/tmp/quelto/USB"));
        QCOMPARE(Config::ConfigurationBase::DISK_LABEL_PATH, TestSupport::sandboxPath("/dev/disk/by-label"));
        QCOMPARE(Config::ConfigurationBase::qmlIconUrl, QStringLiteral("qrc:/icons/"));
        QVERIFY(Config::Configuration::m_strDIR_VISU.isEmpty());
        QVERIFY(Config::Configuration::DirInstallConfigDest.isEmpty());
    }

    void passwordComesFromTheSettings()
    {
        const QString settingsFile = Config::UpdaterSettings::filePath();
        QVERIFY(settingsFile.startsWith(TestSupport::sandboxRoot()));
        QFile::remove(settingsFile);

        // With the settings file removed, the getter has to fall back to its built-in value.
        QCOMPARE(Config::UpdaterSettings::networkDrivePassword(), QStringLiteral("wuxel"));
        QVERIFY2(!QFile::exists(settingsFile), "reading must not create the settings file");

        // The folder may not exist yet, because reading the password creates nothing on disk.
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
        putFile(settingsFile, "[NetworkDrive]\nDefaultPassword=qopra\n");
        LogCapture log;
        Config::Configuration::CreateConfigurationFile(configPath);
        // The leading newline in the search text makes sure that Password is the whole key, not
        // the tail of a longer one.
        QVERIFY(fileBytes(configPath).contains("\nPassword=qopra\n"));
        // The password goes into the configuration file but must not reach the log. The capture
        // starts before the call, so it covers everything logged while the file is created.
        QVERIFY(!log.contains("qopra"));
        QVERIFY(log.contains("Configuration::CreateConfigurationFile := "));
        QFile::remove(settingsFile);
    }

    // Each row gives the raw file bytes, the map expected after Read() and the bytes expected when
    // that map is written back unchanged.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<Map>("map");
        QTest::addColumn<QByteArray>("written");
        // The line is split at the equals sign without trimming, so the key keeps its trailing
        // blank and the value its leading one. LastKleberlisteID is added as "0" when the file
        // lacks it, and is written first because L sorts before M.
        QTest::newRow("blanks belong to key and value")
            << QByteArray("MaschinenNr = 1.2\n") << Map {{"MaschinenNr ", " 1.2"}, {"LastKleberlisteID", "0"}}
            << QByteArray("LastKleberlisteID=0\nMaschinenNr = 1.2\n");
        // Neither a=b=c nor abc has exactly one equals sign. Both become an empty key with an
        // empty value, and since a map holds a key once, a single "=" line is written.
        QTest::newRow("two equals and none give one empty entry")
            << QByteArray("a=b=c\nabc\n") << Map {{"", ""}, {"LastKleberlisteID", "0"}}
            << QByteArray("=\nLastKleberlisteID=0\n");
        // LastKleberlisteID keeps its 7 here: the default only fills a gap and does not replace a
        // value that was read.
        QTest::newRow("later duplicate wins")
            << QByteArray("k=1\nk=2\nLastKleberlisteID=7\n") << Map {{"k", "2"}, {"LastKleberlisteID", "7"}}
            << QByteArray("LastKleberlisteID=7\nk=2\n");
        // A line of blanks is skipped instead of giving an empty entry, the \r before \n counts as
        // part of the line end, and # or ; at the start is an ordinary key character.
        QTest::newRow("blank lines skipped, no comments")
            << QByteArray("\n  \n#x=1\r\n;y=\n") << Map {{"#x", "1"}, {";y", ""}, {"LastKleberlisteID", "0"}}
            << QByteArray("#x=1\n;y=\nLastKleberlisteID=0\n");
        // A lone carriage return stays inside its line; the entry that holds it is read
        // but never written back, since it would break the line format. The byte that
        // is not UTF-8 is kept as read (U+DC00 + byte).
        QTest::newRow("carriage return inside a line")
            << QByteArray("k=1\n\xff\r\x1aPassword=q\n")
            << Map {{"k", "1"}, {QChar(0xDCFF) + QStringLiteral("\r\x1aPassword"), "q"}, {"LastKleberlisteID", "0"}}
            << QByteArray("LastKleberlisteID=0\nk=1\n");
        QTest::newRow("empty file") << QByteArray() << Map {{"LastKleberlisteID", "0"}}
                                    << QByteArray("LastKleberlisteID=0\n");
        // Order follows character codes, so the capitals L, M and U come before s and z.
        // Backslashes are neither unescaped on reading nor doubled on writing.
        QTest::newRow("unknown keys pass through, sorted by code")
            << QByteArray("zeta=\\\\a b\nUseSimulation=true\nstrPROG_DIR=/x/\nMachine.Option=1\n")
            << Map {{"zeta", "\\\\a b"},
                    {"UseSimulation", "true"},
                    {"strPROG_DIR", "/x/"},
                    {"Machine.Option", "1"},
                    {"LastKleberlisteID", "0"}}
            << QByteArray("LastKleberlisteID=0\nMachine.Option=1\nUseSimulation=true\nstrPROG_DIR=/x/\nzeta=\\\\a b\n");
    }

    void readRules()
    {
        QFETCH(QByteArray, contents);
        QFETCH(Map, map);
        QFETCH(QByteArray, written);
        putFile(configPath, contents);
        Config::Configuration::Read();
        QCOMPARE(Config::Configuration::getValues(), map);
        // Write() needs an existing file, which putFile() created above.
        QVERIFY(Config::Configuration::Write());
        QCOMPARE(fileBytes(configPath), written);
    }

    void missingFileLeavesOnlyTheDefaultKey()
    {
        // The old entry must vanish: Read() replaces the map even when there is no file to read.
        Config::Configuration::setValues({{"old", "1"}});
        LogCapture log;
        Config::Configuration::Read(folder + "/none.ini");
        QCOMPARE(Config::Configuration::getValues(), (Map {{"LastKleberlisteID", "0"}}));
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList {QStringLiteral("Invalid file path: \"%1\"").arg(folder + "/none.ini")});
    }

    void writeWithoutFileWritesNothing()
    {
        Config::Configuration::setKeyValues("MaschinenNr", 5);
        // init() left the folder empty, so there is no file to update. Write() reports failure and
        // creates none, but the changed entry stays in the map.
        QVERIFY(!Config::Configuration::Write());
        QVERIFY(!QFile::exists(configPath));
        QCOMPARE(Config::Configuration::getValues().value("MaschinenNr"), QStringLiteral("5"));
    }

    void entriesThatWouldAddLinesAreNotWritten()
    {
        putFile(configPath, "MaschinenNr=1\n");
        Config::Configuration::Read();
        // Four entries that would not survive a round trip: a newline in the value, a newline in
        // the key, an equals sign in the key, and a trailing carriage return. Written out, a=b=1
        // would be read as an empty entry, and the \r of the last one would be taken as part of
        // the line end.
        Config::Configuration::setKeyValues("x", "1\nRUN_UPDATE_SCRIPT=1");
        Config::Configuration::setKeyValues("RUN_UPDATE_SCRIPT=1\ny", "1");
        Config::Configuration::setKeyValues("a=b", "1");
        Config::Configuration::setKeyValues("c", "2\r");
        LogCapture log;
        QVERIFY(Config::Configuration::Write());
        QCOMPARE(fileBytes(configPath), QByteArray("LastKleberlisteID=0\nMaschinenNr=1\n"));
        QCOMPARE(log.texts(QtCriticalMsg).size(), 4);
        // Messages come in key order, and the key starting with R sorts before a, c and x. Its
        // newline is shown escaped, which keeps the message on one line.
        QVERIFY(log.texts(QtCriticalMsg).at(0).contains("\"RUN_UPDATE_SCRIPT=1\\ny\""));
    }

    void failedWriteKeepsTheOldFile()
    {
        putFile(configPath, "MaschinenNr=1\n");
        Config::Configuration::Read();
        Config::Configuration::setKeyValues("MaschinenNr", "2");
        // A folder where the file's folder should be: the write cannot succeed.
        const QString blocked = folder + "/blocked";
        // The path is taken by a plain file, so nothing can be created below it.
        putFile(blocked, "keep");
        LogCapture log;
        QVERIFY(!Config::Configuration::Write(blocked + "/Configuration.ini"));
        QCOMPARE(log.texts(QtCriticalMsg),
                 QStringList {QStringLiteral("Write_error:  \"%1\"").arg(blocked + "/Configuration.ini")});
        QCOMPARE(fileBytes(blocked), QByteArray("keep"));
        // The map already holds 2, yet the file at the default path keeps 1, as only the given
        // path was tried.
        QCOMPARE(fileBytes(configPath), QByteArray("MaschinenNr=1\n"));
    }

    void constantsAsRecords()
    {
        const QList<Config::ConfigurationValue *> records = Config::Configuration::GetConstants();
        QStringList keys;
        for (auto *record : records)
            keys << record->getKey();
        QCOMPARE(keys,
                 (QStringList {"strPROG_DIR", "strTESTLAUF_DIR", "strPROTOKOLL_PATH", "strDATA_DIR", "strPLC_DIR",
                               "strPARAM_CONFIG_DIR"}));
        QCOMPARE(records.at(1)->getValue(), Config::ConfigurationBase::strTESTLAUF_DIR);
        // The list holds raw pointers, so the records have to be deleted here.
        qDeleteAll(records);
    }
};

PANEL_TEST_MAIN(TestUpdaterConfiguration)
#include "tst_updaterconfiguration.moc"
