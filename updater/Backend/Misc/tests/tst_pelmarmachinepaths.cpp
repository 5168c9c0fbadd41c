/*
 * Checks how choosing a machine class moves the static folder constants of Config to that
 * machine's folder and reads or creates its Configuration.ini. The home path is set once inside a
 * sandbox, and before each test the machine folders are rebuilt and the constants and stored
 * values put back. A test then calls initializeMachinePaths and compares constants, value map,
 * file lines and log texts. Constants and map are process-wide state, so the reset is what keeps
 * one test from seeing the results of another.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/MachineType/machineclass.h"

#include <QDir>
#include <QFile>

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

// Copies the current values of the fourteen constants that resetToStart sets, so a list taken
// earlier does not follow later changes. Keep both in step: a constant missing here would escape
// the before and after comparisons.
QStringList constants()
{
    using B = Config::ConfigurationBase;
    using C = Config::Configuration;
    return {B::m_strPROJECT_DIR, B::m_strCONFIG_PATH,  B::strDATA_DIR,          B::strPROG_DIR,         B::strALARM_DIR,
            B::strTESTLAUF_DIR,  B::strPROTOKOLL_PATH, B::strPLC_DIR,           B::strPARAM_CONFIG_DIR, B::strHELP_DIR,
            C::m_strDIR_VISU,    C::m_strDIR_PLC,      C::DirInstallConfigDest, C::DirFactoryDataDest};
}

} // namespace

class TestMachinePaths : public QObject
{
    Q_OBJECT

    QString home;

    // Gives the constants a known start directly under the home folder, with no machine folder in
    // any path. A constant that initializeMachinePaths fails to move is then easy to tell from one
    // it moved.
    void resetToStart()
    {
        using B = Config::ConfigurationBase;
        using C = Config::Configuration;
        B::m_strPROJECT_DIR = home + "/";
        B::m_strCONFIG_PATH = home + "/Configuration.ini";
        B::strDATA_DIR = home + "/Data/";
        B::strPROG_DIR = home + "/Prog/";
        B::strALARM_DIR = home + "/Alarms/";
        B::strTESTLAUF_DIR = home + "/Log/";
        B::strPROTOKOLL_PATH = home + "/Log/Protokoll.log";
        B::strPLC_DIR = home + "/";
        B::strPARAM_CONFIG_DIR = home + "/Config/";
        B::strHELP_DIR = home + "/Help/";
        C::m_strDIR_VISU.clear();
        C::m_strDIR_PLC.clear();
        C::DirInstallConfigDest.clear();
        C::DirFactoryDataDest.clear();
        // The value map is static too and is compared as a whole in some tests, so entries left
        // from an earlier test would break them.
        C::setValues({});
    }

private slots:
    void initTestCase()
    {
        // Keeps settings found through XDG_CONFIG_HOME inside the sandbox, away from those of the
        // user who runs the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
        home = TestSupport::sandboxPath("/home/quelto");
    }

    void init()
    {
        // P_XJP_22 is removed but not created again below, because missingMachineFolder depends on
        // its absence. Removing the others also drops any Configuration.ini written by an earlier
        // test.
        for (const char *name : {"P_Vorla_17", "P_lintuxxx_17", "Z_Oreveredu_18", "P_XJP_22"})
            QDir(home + "/" + name).removeRecursively();
        QVERIFY(QDir().mkpath(home + "/P_Vorla_17"));
        QVERIFY(QDir().mkpath(home + "/P_lintuxxx_17"));
        resetToStart();
    }

    void newFileForClassOne()
    {
        // The folder exists but holds no Configuration.ini, so this call has to write one with
        // default values.
        Config::Configuration::initializeMachinePaths(MachineType::Vorla);
        const QString m = home + "/P_Vorla_17";
        const QStringList created = TestSupport::readLines(m + "/Configuration.ini");
        // The list is compared in order: the new file has 20 lines, folders first, and is not
        // sorted by key.
        QCOMPARE(created,
                 (QStringList {"strPROG_DIR=" + m + "/Prog/",
                               "strTESTLAUF_DIR=" + m + "/Log/",
                               "strPROTOKOLL_PATH=" + m + "/Log/Protokoll.log",
                               "strDATA_DIR=" + m + "/Data/",
                               "strPLC_DIR=" + m + "/PLC/",
                               "strPARAM_CONFIG_DIR=" + m + "/PLC/Config/",
                               "MaschinenNr=202.01.001.15",
                               "LastToolID=1:1:1:1:0",
                               "UseSimulation=false",
                               "UseKeyLock=false",
                               "Umschaltung_mm_inch=false",
                               "Umschaltung_Celsius_Fahrenheit=false",
                               "Ardis.BarCodePath=\\Ardis\\Etiketten",
                               "Ardis.BarCodeDrucker=false",
                               "NetzLaufwerk=BueroPC",
                               "Mapping=\\\\Computername\\Freigabename",
                               "Username=lintu",
                               "Password=wuxel",
                               "MappingActive=false",
                               "NetworkPath=\\Ardis"}));
        // This value exists only in memory so far; the 20 lines above do not contain it.
        QCOMPARE(Config::Configuration::getValues().value("LastKleberlisteID"), QStringLiteral("0"));

        // Write stores the whole map, so the file grows from 20 to 21 lines and is now sorted by
        // key.
        QVERIFY(Config::Configuration::Write());
        const QStringList rewritten = TestSupport::readLines(m + "/Configuration.ini");
        QCOMPARE(rewritten.size(), 21);
        QCOMPARE(rewritten.first(), QStringLiteral("Ardis.BarCodeDrucker=false"));
        QCOMPARE(rewritten.at(1), QStringLiteral("Ardis.BarCodePath=\\Ardis\\Etiketten"));
        QCOMPARE(rewritten.at(2), QStringLiteral("LastKleberlisteID=0"));
        // The order is by character code, with capitals before small letters: UseSimulation comes
        // before Username because S sorts before r, and the str keys follow all capitalised ones.
        // These are entries 13 to 15, counted from zero.
        QCOMPARE(rewritten.mid(13, 3),
                 (QStringList {"UseSimulation=false", "Username=lintu", "strDATA_DIR=" + m + "/Data/"}));
        QCOMPARE(rewritten.last(), "strTESTLAUF_DIR=" + m + "/Log/");

        using B = Config::ConfigurationBase;
        QCOMPARE(B::m_strCONFIG_PATH, m + "/Configuration.ini");
        QCOMPARE(B::strALARM_DIR, m + "/Alarms/");
        QCOMPARE(B::strHELP_DIR, m + "/Help/");
        // These two hold the path relative to the home folder, with a leading slash, while the
        // constants around them are absolute.
        QCOMPARE(Config::Configuration::m_strDIR_VISU, QStringLiteral("/P_Vorla_17"));
        QCOMPARE(Config::Configuration::m_strDIR_PLC, QStringLiteral("/P_Vorla_17/PLC"));
        QCOMPARE(Config::Configuration::DirInstallConfigDest, m + "/PLC/Config");
        QCOMPARE(Config::Configuration::DirFactoryDataDest, home);
    }

    void storedFoldersOverride_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("taken");
        QTest::newRow("absolute folder inside the root") << home + "/elsewhere/Log/" << true;
        // An empty value is accepted without a warning and does not fall back to the default
        // folder.
        QTest::newRow("empty value empties the constant") << QString() << true;
        QTest::newRow("folder outside the root") << QStringLiteral("/var/log/") << false;
        QTest::newRow("relative folder") << QStringLiteral("Log/") << false;
        // As text this path begins with the home folder, so a plain prefix comparison would accept
        // it; only resolving the parent steps shows that it leaves the root.
        QTest::newRow("climbing out of the root") << home + "/../../../../etc/" << false;
    }

    void storedFoldersOverride()
    {
        QFETCH(QString, stored);
        QFETCH(bool, taken);
        const QString m = home + "/P_Vorla_17";
        // The file holds this single entry, so the other folders compared below must come from the
        // machine class alone.
        putFile(m + "/Configuration.ini", ("strTESTLAUF_DIR=" + stored + "\n").toUtf8());
        LogCapture log;
        Config::Configuration::initializeMachinePaths(MachineType::Vorla);
        using B = Config::ConfigurationBase;
        // A refused value leaves the default in place, here the Log folder of the machine.
        QCOMPARE(B::strTESTLAUF_DIR, taken ? stored : m + "/Log/");
        QCOMPARE(B::strALARM_DIR, m + "/Alarms/");
        QCOMPARE(B::strHELP_DIR, m + "/Help/");
        QCOMPARE(B::m_strCONFIG_PATH, m + "/Configuration.ini");
        QCOMPARE(B::strPROG_DIR, m + "/Prog/");
        const QStringList warnings = log.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), taken ? 0 : 1);
        // The size comparison above ends the test on a mismatch, so first() is reached only with
        // one warning in the list.
        if (!taken)
            QVERIFY(warnings.first().contains("strTESTLAUF_DIR"));
    }

    void unknownClassChangesNothing_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("undefined") << 0 << "MachineType::Undefined";
        QTest::newRow("beyond the table") << 5 << "MachineType::MachineClass(5)";
    }

    void unknownClassChangesNothing()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        // A marker entry that no machine file supplies; it shows afterwards whether the map was
        // cleared or reloaded.
        Config::Configuration::setValues({{"k", "v"}});
        const QStringList before = constants();
        LogCapture log;
        Config::Configuration::initializeMachinePaths(MachineType::MachineClass(value));
        // The whole list is compared, so exactly one critical message is expected, with the enum
        // name written out even for the value 5.
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Unknown machine type: " + name});
        QCOMPARE(constants(), before);
        QCOMPARE(Config::Configuration::getValues(), (QMap<QString, QString> {{"k", "v"}}));
    }

    void secondClassMovesEveryConstant()
    {
        Config::Configuration::initializeMachinePaths(MachineType::Vorla);
        // The second call starts from constants already moved to the first machine, so any
        // constant it skipped would still name P_Vorla_17.
        Config::Configuration::initializeMachinePaths(MachineType::Saw);
        const QString saw = home + "/P_lintuxxx_17";
        for (const QString &value : constants()) {
            if (value == home)
                continue; // DirFactoryDataDest is the home folder itself
            // Two prefixes are needed because m_strDIR_VISU and m_strDIR_PLC lack the home folder
            // in front.
            QVERIFY2(value.startsWith(saw) || value.startsWith("/P_lintuxxx_17"), qPrintable(value));
        }
        QVERIFY(QFile::exists(saw + "/Configuration.ini"));
        QCOMPARE(Config::Configuration::getValues().value("strPROG_DIR"), saw + "/Prog/");
    }

    void missingMachineFolder()
    {
        LogCapture log;
        Config::Configuration::initializeMachinePaths(MachineType::XJP);
        const QString path = home + "/P_XJP_22/Configuration.ini";
        const QStringList texts = log.texts();
        // indexOf returns -1 for a text that was not logged. Checking writeError for at least 0
        // and invalidPath for a greater index proves that both were logged, the write error first.
        const int writeError = texts.indexOf("Write_error:  \"" + path + "\"");
        const int invalidPath = texts.indexOf("Invalid file path: \"" + path + "\"");
        QVERIFY2(writeError >= 0 && invalidPath > writeError, qPrintable(texts.join('\n')));
        // With no file to read, the map holds just the one built-in default, yet the constants
        // below have moved to the new machine.
        QCOMPARE(Config::Configuration::getValues(), (QMap<QString, QString> {{"LastKleberlisteID", "0"}}));
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + "/P_XJP_22/Log/");
        // The failed start must not create the machine folder as a side effect.
        QVERIFY(!QFileInfo::exists(home + "/P_XJP_22"));
    }
};

PANEL_TEST_MAIN(TestMachinePaths)
#include "tst_pelmarmachinepaths.moc"
