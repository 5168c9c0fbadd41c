/*
 * Checks how the configuration's static paths are derived from the machine class folder in a
 * sandboxed home, in two stages. Each test first lays out the home with freshHome and then calls
 * setStartValues, which detects the folder and fills the paths. Building the home screen, or
 * calling initSaw, then completes the set-up with the application path and the configuration file.
 * The paths are static and carry over from test to test, so the order of folders first, start
 * values second, set-up last has to be kept.
 */
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"

#include <QFileInfo>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

// The records from GetConstants belong to the caller, so the loop runs to the end and deletes each
// one instead of stopping at the match. With a repeated key the last value wins; an unknown key
// gives an empty string.
QString constantValue(const QString &key)
{
    QString value;
    for (Config::ConfigurationValue *record : Config::Configuration::GetConstants()) {
        if (record->getKey() == key)
            value = record->getValue();
        delete record;
    }
    return value;
}

} // namespace

// The tool finds the machine class by its folder below the home folder and points
// the shared path constants at it.
class TestDorvinPaths : public QObject
{
    Q_OBJECT

    QString home = TestSupport::sandboxPath("/home/quelto");

    // Wipes the whole home so that nothing from an earlier row can be detected. Folder names must
    // begin with "/", because home has no slash at its end.
    void freshHome(const QStringList &folders)
    {
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        for (const QString &folder : folders)
            QDir().mkpath(home + folder);
    }

private slots:
    void classFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("visu"); // detection
        QTest::addColumn<QString>("afterHome"); // m_strDIR_VISU once the home screen is built
        QTest::addColumn<QString>("application"); // main program after the set-up
        QTest::addColumn<QString>("number"); // the start page's machine number
        // With several folders present the expected one shows the precedence: /P_Vorla_17 wins
        // over /P_lintuxxx_17 here, and /Z_Oreveredu_18 over /P_XJP_22 in the milling row.
        QTest::newRow("edge bander and saw") << QStringList {"/P_Vorla_17", "/P_lintuxxx_17"} << "/P_Vorla_17"
                                             << "/P_Vorla_17"
                                             << "/Vorla/Vorla"
                                             << "202.01.001.15";
        QTest::newRow("saw") << QStringList {"/P_lintuxxx_17"} << "/P_lintuxxx_17"
                             << "/P_lintuxxx_17"
                             << "/Saw/Saw"
                             << "202.01.001.15";
        QTest::newRow("milling") << QStringList {"/Z_Oreveredu_18", "/P_XJP_22"} << "/Z_Oreveredu_18"
                                 << "/Z_Oreveredu_18"
                                 << "/Milling/Milling"
                                 << "202.01.001.15";
        // This folder is detected, but building the home screen leaves the class folder and the
        // application path empty.
        QTest::newRow("panel saw only") << QStringList {"/P_XJP_22"} << "/P_XJP_22"
                                        << ""
                                        << ""
                                        << "UnknownMachineNumber";
        QTest::newRow("no class folder") << QStringList {} << ""
                                         << ""
                                         << ""
                                         << "UnknownMachineNumber";
    }
    void classFolders()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, visu);
        QFETCH(QString, afterHome);
        QFETCH(QString, application);
        QFETCH(QString, number);
        freshHome(folders);
        if (folders.contains("/P_XJP_22"))
            putFile(home + "/P_XJP_22/Configuration.ini", "MaschinenNr=7\n");

        // Capturing starts before the detection, so its message is caught. The message must appear
        // exactly when no folder is found; a message logged despite a found folder fails as well.
        LogCapture log;
        Config::Configuration::setStartValues();
        QCOMPARE(Config::Configuration::getStrDirVisu(), visu);
        QCOMPARE(Config::ConfigurationBase::getStrDirVisu(), visu);
        QCOMPARE(log.contains("No Machine Class Folder Found!"), visu.isEmpty());

        // Start values from the folder found.
        QCOMPARE(Config::Configuration::m_strDIR_VISU, visu);
        // With an empty visu the paths fall back to the home folder itself, so the log folder
        // becomes home + "/Log/".
        QCOMPARE(Config::ConfigurationBase::m_strPROJECT_DIR, home + visu + "/");
        QCOMPARE(Config::ConfigurationBase::m_strCONFIG_PATH, home + visu + "/Configuration.ini");
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + visu + "/Log/");
        QCOMPARE(Config::ConfigurationBase::strFREISCHALT_PATH, home + visu + "/Log/LogVWN.log");
        QCOMPARE(Config::ConfigurationBase::strINOUT_DIR, home + visu + "/inputoutputlists/");
        // At this stage the PLC paths hang directly below home. Once the home screen is built they
        // move into the class folder, for instance from home + "/Config/" to home +
        // "/P_Vorla_17/PLC/Config/".
        QCOMPARE(Config::ConfigurationBase::strPLC_DIR, home + "/");
        QCOMPARE(Config::ConfigurationBase::strPARAM_CONFIG_DIR, home + "/Config/");
        QCOMPARE(Config::ConfigurationBase::strTOOL_KF_V5_DIR, home + "/Config/Tool_043_KF/V5/");
        QCOMPARE(Config::ConfigurationBase::strTOOL_RZ_V7_DIR, home + "/Config/Tool_050_RZ/V7/");
        QCOMPARE(Config::Configuration::strTempPath, home + "/temp/");
        QCOMPARE(Config::ConfigurationBase::strStaticIPAddress_File, home + "/etc/interfaces");
        QCOMPARE(Config::Configuration::TOUCH_UPDATE_TMP_PATH, TestSupport::sandboxPath("/tmp/quelto/touch_update/"));
        // Also shows that setStartValues clears the application path which the row before may have
        // left behind.
        QCOMPARE(Config::Configuration::m_strApplicationPath, QString());
        QCOMPARE(HMI::CExceptionLog::path(), home + visu + "/Log/ExceptionLog.txt");

        // Built after the start values are checked, because building changes the same static
        // values.
        HomeFixture f;
        f.build(QByteArray(), false);
        QCOMPARE(Config::Configuration::m_strDIR_VISU, afterHome);
        QCOMPARE(Config::Configuration::m_strApplicationPath, application.isEmpty() ? QString() : home + application);
        QCOMPARE(f.screen->controlPropertyData()->value("MaschinenNr.text").toString(), number);
        // Rows that end without a class folder have no completed paths to compare.
        if (!afterHome.isEmpty()) {
            QCOMPARE(Config::ConfigurationBase::m_strCONFIG_PATH, home + afterHome + "/Configuration.ini");
            QVERIFY(QFileInfo::exists(home + afterHome + "/Configuration.ini"));
            QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + afterHome + "/Log/");
            QCOMPARE(Config::ConfigurationBase::strPARAM_CONFIG_DIR, home + afterHome + "/PLC/Config/");
            QCOMPARE(Config::Configuration::m_strDIR_PLC, afterHome + "/PLC");
        }
    }

    void initSawCreatesTheConfiguration()
    {
        freshHome({"/P_lintuxxx_17"});
        Config::Configuration::setStartValues();
        Config::Configuration::initSaw();
        QCOMPARE(Config::Configuration::m_strCONFIG_PATH, home + "/P_lintuxxx_17/Configuration.ini");
        QCOMPARE(Config::Configuration::m_strApplicationPath, home + "/Saw/Saw");
        // freshHome made the folder empty, so the file and its machine number can come from
        // initSaw alone.
        QVERIFY(fileBytes(home + "/P_lintuxxx_17/Configuration.ini").contains("MaschinenNr=202.01.001.15"));
        QCOMPARE(Config::Configuration::getValues().value("MaschinenNr"), QStringLiteral("202.01.001.15"));
    }

    // The start values keep the folder found at start; the list of constants and
    // later detections see a folder created afterwards.
    void classFolderCreatedLater()
    {
        freshHome({});
        Config::Configuration::setStartValues();
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + "/Log/");
        QDir().mkpath(home + "/P_Vorla_17");
        QCOMPARE(Config::Configuration::getStrDirVisu(), QStringLiteral("/P_Vorla_17"));
        // Detecting the new folder returns its name but leaves the stored path as it was; the list
        // fetched below already has the new one.
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, home + "/Log/");
        QCOMPARE(constantValue("strTESTLAUF_DIR"), home + "/P_Vorla_17/Log/");
    }
};

PANEL_GUI_TEST_MAIN(TestDorvinPaths)
#include "tst_dorvinpaths.moc"
