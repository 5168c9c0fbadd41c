/*
 * Checks the home screen actions that delete or compare files: old application, configuration,
 * alarms, operating hours and the parameter check. Each test lays out real files under the home
 * folder, logs in where the action needs it, triggers the click and then compares the disk, the
 * information and error lists and often the machine log. The messages are compared literally and
 * in order, so their wording is part of what is fixed here. Removing the old application takes two
 * steps, a click that asks and an answer that acts, and rights are checked at both.
 */
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QDateTime>
#include <QThread>

#include <unistd.h>

using namespace HomeFixture;

class TestHomeScreenRemoval : public QObject
{
    Q_OBJECT

    // Logged in as "kl", which opens every removal button.
    static void logIn(CHomeScreen &home) { QVERIFY(home.requestLogin("kl", "6172")); }

    // The machine-class folder of the edge-banding class as the machine choice sets it.
    static void chooseVorla(CHomeScreen &home)
    {
        // The order matters: the folder and its configuration exist before the paths are
        // initialized, and the parameters are set up after the paths. A failed QVERIFY returns
        // from this helper alone; the calling test carries on.
        putFile(homeDir() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=7\n");
        QVERIFY(QDir().mkpath(homeDir() + "/P_Vorla_17/Log"));
        Config::Configuration::initializeMachinePaths(MachineType::Vorla);
        Parameters::ParameterAccess::initialize();
        // m_ibCheckParam_Click depends on this class name; parameterCheck() replaces it to get an
        // unknown class.
        home.controlPropertyData()->insert("Maschinentyp", "Vorla");
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }
    void init() { resetPanel(); }

    // -- old application ---------------------------------------------------

    void oldApplicationCancel()
    {
        QVERIFY(QDir().mkpath(homeDir() + "/Vorla"));
        QVERIFY(QDir().mkpath(homeDir() + "/P_Vorla_17"));
        CHomeScreen home;
        logIn(home);
        // The click just opens the question; nothing is deleted until closeRequested delivers the
        // answer.
        home.deleteOldAppl_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("DeleteOldApplication?"));
        home.getMessageBoxDialogBackend()->closeRequested(HMI::AnswerCancel);
        QVERIFY(QFileInfo(homeDir() + "/Vorla").isDir());
        // Also shows that the login itself adds no entry, so the "Username: kl" line in the other
        // tests comes from the removal.
        QVERIFY(home.getInfoList().isEmpty());
        QVERIFY(home.getFehlerList().isEmpty());
        // No question pending: an answer does nothing.
        home.onAccepted_DeleteOldAppl(HMI::AnswerOK);
        QVERIFY(QFileInfo(homeDir() + "/Vorla").isDir());
    }

    void oldApplicationRemovesFirstPair()
    {
        // Folders next to the pair that must survive. "/P_lintuxxx_17" resembles a class folder,
        // so the removal may not take everything that starts with "P_".
        for (const char *folder : {"/Vorla", "/Saw", "/P_lintuxxx_17", "/Update", "/UpdateDATA", "/Backup"})
            QVERIFY(QDir().mkpath(homeDir() + folder));
        putFile(homeDir() + "/Vorla/Vorla", "program");
        // A hidden file would keep the folder from being removed if the listing skipped it.
        putFile(homeDir() + "/Vorla/.hidden", "x");
        putFile(homeDir() + "/P_Vorla_17/Log/old.log", "x");
        // A link inside the program folder to a folder outside the home folder.
        const QString outside = TestSupport::sandboxRoot() + "/outside";
        putFile(outside + "/keep.txt", "keep");
        // The removal has to delete the link itself. Following it would empty the outside folder,
        // which the check on keep.txt would reveal.
        QVERIFY(QFile::link(outside, homeDir() + "/Vorla/link"));

        CHomeScreen home;
        logIn(home);
        chooseVorla(home);
        home.deleteOldAppl_Click();
        home.getMessageBoxDialogBackend()->closeRequested(HMI::AnswerOK);

        QVERIFY(!QFileInfo::exists(homeDir() + "/Vorla"));
        QVERIFY(!QFileInfo::exists(homeDir() + "/P_Vorla_17"));
        for (const char *folder : {"/Saw", "/P_lintuxxx_17", "/Update", "/UpdateDATA", "/Backup"})
            QVERIFY2(QFileInfo(homeDir() + folder).isDir(), folder);
        QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("keep"));

        const QString h = homeDir();
        // The exact sequence: program folder first, then the class folder, three lines each, the
        // first class folder line with a trailing slash. The user name opens the report, so the
        // list tells who removed what.
        QCOMPARE(
            strings(home.getInfoList()),
            (QStringList {"Username: kl", "DeleteOldApplication", "RemovingFilesFromDirectory: " + h + "/Vorla",
                          "RemovingFilesFromDirectory: " + h + "/Vorla", "RemovingFilesFromDirectory: " + h + "/Vorla",
                          "RemovingFilesFromDirectory: " + h + "/P_Vorla_17/",
                          "RemovingFilesFromDirectory: " + h + "/P_Vorla_17",
                          "RemovingFilesFromDirectory: " + h + "/P_Vorla_17", "DeleteOldApplication: Finished"}));
        QVERIFY(home.getFehlerList().isEmpty());
        // No report re-created the removed class folder (its log folder).
        QVERIFY(!QFileInfo::exists(homeDir() + "/P_Vorla_17"));
    }

    void oldApplicationEdgeCases_data()
    {
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("classFolder");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("error");
        // The two folders are not equal: a missing class folder still counts as finished, a
        // missing program folder is an error.
        QTest::newRow("class folder missing") << true << false << "DeleteOldApplication: Finished" << false;
        QTest::newRow("no program folder") << false << true << "DeleteOldApplication: Error" << true;
    }

    void oldApplicationEdgeCases()
    {
        QFETCH(bool, program);
        QFETCH(bool, classFolder);
        QFETCH(QString, last);
        QFETCH(bool, error);
        if (program)
            QVERIFY(QDir().mkpath(homeDir() + "/Vorla"));
        if (classFolder)
            QVERIFY(QDir().mkpath(homeDir() + "/P_Vorla_17"));
        CHomeScreen home;
        logIn(home);
        home.deleteOldAppl_Click();
        home.getMessageBoxDialogBackend()->closeRequested(HMI::AnswerOK);
        QVERIFY(!QFileInfo::exists(homeDir() + "/Vorla"));
        if (error) {
            QCOMPARE(strings(home.getInfoList()), (QStringList {"Username: kl", "DeleteOldApplication"}));
            QCOMPARE(strings(home.getFehlerList()), QStringList {last});
            // Just the last three lines count, as the log may hold earlier ones. The log carries
            // the error as well, while the information list stops before it.
            QCOMPARE(machineLog().mid(machineLog().size() - 3),
                     (QStringList {"Username: kl", "DeleteOldApplication", last}));
            // The failure on the program folder ends the removal before the class folder is
            // touched.
            QVERIFY(QFileInfo(homeDir() + "/P_Vorla_17").isDir());
        } else {
            QCOMPARE(strings(home.getInfoList()).last(), last);
        }
    }

    // -- configuration -----------------------------------------------------

    void deleteConfig()
    {
        CHomeScreen home;
        logIn(home);
        chooseVorla(home);
        // A neighbour in the same folder, to show that one file is deleted and not the folder's
        // content.
        putFile(homeDir() + "/P_Vorla_17/other.txt", "x");
        // Taken after chooseVorla has initialized the machine paths, so that the path compared is
        // the one the click works on.
        const QString config = Config::ConfigurationBase::m_strCONFIG_PATH;
        home.m_ibDeleteConfig_Click();
        QVERIFY(!QFileInfo::exists(config));
        QVERIFY(QFileInfo::exists(homeDir() + "/P_Vorla_17/other.txt"));
        QCOMPARE(strings(home.getInfoList()),
                 (QStringList {"Username: kl", "DeleteConfig", "RemovingFilesFromDirectory: " + config,
                               "RemovedFile: " + config, "DeleteConfig: Success"}));
        // After the deletion a write has to fail; otherwise a later save would bring the deleted
        // file back.
        QVERIFY(!Config::Configuration::Write());
        QVERIFY(!QFileInfo::exists(config));

        // Again: the file is gone.
        home.m_ibDeleteConfig_Click();
        // A second click is an error, not a silent success: the missing path and the overall
        // result both go to the error list. The odd spelling is the program's own text and has to
        // match.
        QCOMPARE(strings(home.getFehlerList()),
                 (QStringList {"DeletetionNotPossible. DirectoryNotFound: " + config, "DeleteConfig: Error"}));
        QCOMPARE(key(home, "strStatustext.Color").toString(), QString("red"));
    }

    // -- alarms --------------------------------------------------------------

    void deleteAlarms_data()
    {
        QTest::addColumn<QString>("failing"); // name whose removal fails
        QTest::newRow("all removed") << "";
        QTest::newRow("one fails") << "a2.log";
    }

    void deleteAlarms()
    {
        QFETCH(QString, failing);
        // This path ends with a slash, so names are appended directly.
        const QString alarms = Config::ConfigurationBase::strALARM_DIR;
        putFile(alarms + "a1.log", "1");
        putFile(alarms + "a2.log", "2");
        putFile(alarms + ".hidden", "h");
        putFile(alarms + "sub/inner.log", "i");
        // Replaces the removal of single entries so that one chosen name fails without touching
        // file permissions. The slash in the comparison makes the whole file name match, and other
        // paths go to the real removal. The name is captured by value because the hook is stored
        // beyond this statement.
        HMI::HmiUtil::setRemoveEntry([failing](const QString &path) {
            if (!failing.isEmpty() && path.endsWith("/" + failing))
                return false;
            return HMI::HmiUtil::removeEntry(path);
        });

        CHomeScreen home;
        logIn(home);
        const QStringList logBefore = machineLog();
        home.m_ibDeleteAlarm_Click();
        // Restored before the first check, because a failed check returns at once and would leave
        // the hook in place for the next test.
        HMI::HmiUtil::setRemoveEntry({});

        // True in both rows: one failing file does not stop the others or the subfolder from being
        // removed.
        QVERIFY(!QFileInfo::exists(alarms + "a1.log"));
        QCOMPARE(QFileInfo::exists(alarms + "a2.log"), !failing.isEmpty());
        QVERIFY(!QFileInfo::exists(alarms + "sub"));
        // Unlike the removal of the old application, this one leaves hidden files and the alarm
        // folder itself in place.
        QVERIFY(QFileInfo::exists(alarms + ".hidden"));
        QVERIFY(QFileInfo(alarms).isDir());
        const QStringList info = strings(home.getInfoList());
        QVERIFY(info.contains("RemoveFile: a1.log"));
        QVERIFY(info.contains("RemoveDirectory: " + alarms + "sub"));
        if (failing.isEmpty()) {
            QCOMPARE(info.last(), QString("DeletedMachineAlarms"));
            QVERIFY(home.getFehlerList().isEmpty());
        } else {
            QCOMPARE(strings(home.getFehlerList()),
                     (QStringList {"FailedToRemoveFile: a2.log", "CouldNotDeleteMachineAlarms"}));
            // The closing failure text goes to the error list alone, while the failure of the
            // single file is also written to the machine log.
            QVERIFY(!info.contains("CouldNotDeleteMachineAlarms"));
            QVERIFY(!machineLog().contains("CouldNotDeleteMachineAlarms"));
            QVERIFY(machineLog().contains("FailedToRemoveFile: a2.log"));
        }
    }

    void deleteAlarmsEmptyOrMissing_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("empty") << true;
        QTest::newRow("missing") << false;
    }

    void deleteAlarmsEmptyOrMissing()
    {
        QFETCH(bool, exists);
        if (exists)
            QVERIFY(QDir().mkpath(Config::ConfigurationBase::strALARM_DIR));
        CHomeScreen home;
        logIn(home);
        home.m_ibDeleteAlarm_Click();
        // Nothing to delete counts as success, whether the folder is empty or missing, and gives
        // this one entry.
        QCOMPARE(strings(home.getInfoList()), QStringList {"DeletedMachineAlarms"});
    }

    // -- operating hours -----------------------------------------------------

    void operatingHours()
    {
        CHomeScreen home;
        const QString log = Config::ConfigurationBase::strTESTLAUF_DIR;
        putFile(log + "BS_Protokoll_anna.log", "user");
        // Without a totals file the call succeeds and reports nothing; the log of a single user
        // does not count as totals.
        QVERIFY(home.BetriebsstundenLoeschen()); // no totals: nothing
        QVERIFY(home.getInfoList().isEmpty());

        // The archive name contains the minute, so the stamp and both calls below must fall into
        // the same one. Waiting while the seconds are above 55 leaves at least about four seconds:
        // at 12:30:57 it waits for 12:31.
        while (QTime::currentTime().second() > 55)
            QThread::msleep(500);
        putFile(log + "BS_Protokoll_Gesamt.log", "totals\n");
        const QString stamp = QDateTime::currentDateTime().toString("yyyy_MM_dd_hhmm");
        // The folder already ends with a slash, so this path holds a double one. It is the same
        // file on disk, but the messages contain the path in this form and are compared literally.
        const QString totals = log + "/BS_Protokoll_Gesamt.log";
        const QString archive = log + "/BS_Protokoll_GesamtBis_" + stamp + ".log";
        QVERIFY(home.BetriebsstundenLoeschen());
        QCOMPARE(readFile(archive), QByteArray("totals\n"));
        QVERIFY(!QFileInfo::exists(totals));
        QCOMPARE(strings(home.getInfoList()),
                 (QStringList {"CopyingFilesFrom" + totals + "To" + archive, "RemovingFile: " + totals}));

        // The archive name is taken: totals and archive stay as they are.
        putFile(log + "BS_Protokoll_Gesamt.log", "new totals\n");
        // Still within the same minute, so the call builds the same archive name and the copy is
        // refused; the totals may not be deleted without a copy.
        QVERIFY(!home.BetriebsstundenLoeschen());
        QCOMPARE(readFile(totals), QByteArray("new totals\n"));
        QCOMPARE(readFile(archive), QByteArray("totals\n"));
        QCOMPARE(strings(home.getFehlerList()), QStringList {"Error: CopyingFilesFrom" + totals + "To" + archive});
        QCOMPARE(readFile(log + "BS_Protokoll_anna.log"), QByteArray("user"));
    }

    // The totals cannot be removed after archiving them: false and the removal's error.
    void operatingHoursRemovalFails()
    {
        CHomeScreen home;
        const QString log = Config::ConfigurationBase::strTESTLAUF_DIR;
        const QString totals = log + "/BS_Protokoll_Gesamt.log";
        putFile(totals, "totals\n");
        // Only an immutable file lets the copy succeed and the removal fail.
        if (::geteuid() != 0)
            QSKIP("needs root for an immutable file");
        if (!TestSupport::setImmutable(totals, true))
            QSKIP("the file system has no immutable flag");
        // As in operatingHours(), keeps the expected archive name and the call within one minute.
        while (QTime::currentTime().second() > 55)
            QThread::msleep(500);
        const QString archive =
            log + "/BS_Protokoll_GesamtBis_" + QDateTime::currentDateTime().toString("yyyy_MM_dd_hhmm") + ".log";
        // The result is kept and the flag cleared before any check. A check that failed earlier
        // would return and leave a file that a later clean-up could not delete.
        const bool result = home.BetriebsstundenLoeschen();
        QVERIFY(TestSupport::setImmutable(totals, false));
        QVERIFY(!result);
        QCOMPARE(readFile(totals), QByteArray("totals\n"));
        // The finished copy is not taken back, so the totals then exist twice.
        QCOMPARE(readFile(archive), QByteArray("totals\n"));
        QCOMPARE(strings(home.getInfoList()), QStringList {"CopyingFilesFrom" + totals + "To" + archive});
        const QStringList errors = strings(home.getFehlerList());
        QCOMPARE(errors.size(), 1);
        // The text after the prefix is the reason for the failure and may differ between systems,
        // so it just has to be non-empty.
        QVERIFY2(errors.first().startsWith("Error: RemovingFile: " + totals + ": ")
                     && errors.first().size() > QString("Error: RemovingFile: " + totals + ": ").size(),
                 qPrintable(errors.first()));
        QCOMPARE(machineLog().last(), errors.first());
    }

    // -- guard -----------------------------------------------------------------

    void guard_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("key"); // set to false
        // An empty key means that all the guarded clicks are tried. The other rows log in with
        // full rights and then close a single key.
        QTest::newRow("nobody") << false << "";
        QTest::newRow("old application key false") << true << "m_ibDeleteOldAppl.enabled";
        QTest::newRow("config key false") << true << "m_ibDeleteConfig.enabled";
        QTest::newRow("alarm key false") << true << "m_ibDeleteAlarm.enabled";
    }

    void guard()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, key);
        QVERIFY(QDir().mkpath(homeDir() + "/Vorla"));
        putFile(Config::ConfigurationBase::m_strCONFIG_PATH, "A=1\n");
        putFile(Config::ConfigurationBase::strALARM_DIR + "a.log", "x");
        CHomeScreen home;
        if (loggedIn)
            logIn(home);
        // Has to follow the login, which would otherwise switch the key on again.
        if (!key.isEmpty())
            home.controlPropertyData()->insert(key, false);
        const bool all = key.isEmpty();
        int refusals = 0;
        if (all || key == "m_ibDeleteOldAppl.enabled") {
            home.deleteOldAppl_Click();
            // The refused click left no question pending, so this answer adds no second refusal,
            // and the click and answer count as one.
            home.getMessageBoxDialogBackend()->closeRequested(HMI::AnswerOK);
            ++refusals;
        }
        if (all || key == "m_ibDeleteConfig.enabled") {
            home.m_ibDeleteConfig_Click();
            ++refusals;
        }
        if (all || key == "m_ibDeleteAlarm.enabled") {
            home.m_ibDeleteAlarm_Click();
            ++refusals;
        }
        // The parameter check has no key of its own in the table, so it is tried without a login
        // only.
        if (all) {
            home.m_ibCheckParam_Click();
            ++refusals;
        }
        QVERIFY(QFileInfo::exists(homeDir() + "/Vorla"));
        QVERIFY(QFileInfo::exists(Config::ConfigurationBase::m_strCONFIG_PATH));
        QVERIFY(QFileInfo::exists(Config::ConfigurationBase::strALARM_DIR + "a.log"));
        // One identical entry per refused click: four when nobody is logged in, one in each of the
        // other rows.
        QCOMPARE(strings(home.getFehlerList()), QVector<QString>(refusals, "Error: AccessDenied").toList());
        QVERIFY(home.getInfoList().isEmpty());
    }

    // The right is checked again when the answer arrives. The question was opened with the right
    // in place, yet the answer may not delete once the key is closed.
    void answerAfterKeyWasClosed()
    {
        QVERIFY(QDir().mkpath(homeDir() + "/Vorla"));
        CHomeScreen home;
        logIn(home);
        home.deleteOldAppl_Click();
        home.controlPropertyData()->insert("m_ibDeleteOldAppl.enabled", false);
        home.getMessageBoxDialogBackend()->closeRequested(HMI::AnswerOK);
        QVERIFY(QFileInfo::exists(homeDir() + "/Vorla"));
        QCOMPARE(strings(home.getFehlerList()), QStringList {"Error: AccessDenied"});
    }

    // -- parameter check ---------------------------------------------------------

    void parameterCheck_data()
    {
        QTest::addColumn<QString>("scenario");
        // The scenario name steers both the files laid out and the results expected in
        // parameterCheck(), so a new row needs a branch in both places.
        QTest::newRow("identical") << "identical";
        QTest::newRow("one value differs") << "differs";
        QTest::newRow("no LogConfig") << "nologconfig";
        QTest::newRow("type 0") << "type0";
        QTest::newRow("unknown class") << "xjp";
        QTest::newRow("changed on disk") << "reload";
    }

    void parameterCheck()
    {
        QFETCH(QString, scenario);
        CHomeScreen home;
        logIn(home);
        chooseVorla(home);
        const QString config = homeDir() + "/P_Vorla_17/PLC/Config/";
        const QString logConfig = homeDir() + "/P_Vorla_17/PLC/LogConfig/";
        // The value with ID 0 in Par00 is the type number and picks the factory folder: 450311
        // leads to "ossirak_450311/", 0 to "ossirak_0/".
        const QByteArray par00 = scenario == "type0" ? "0;0;0\n" : "0;450311;0\n";
        const QString factory = config + (scenario == "type0" ? "ossirak_0/" : "ossirak_450311/");
        putFile(config + "Par00.par", par00);
        // In the row "differs" ID 5 is 3 here and 4 in the factory file, which gives exactly one
        // mismatch.
        putFile(config + "Par01.par", scenario == "differs" ? "0;1;0\n5;3;0\n" : "0;1;0\n5;4;0\n");
        if (scenario != "nologconfig") {
            putFile(logConfig + "Par00.par", par00);
            putFile(logConfig + "Par01.par", "0;1;0\n5;4;0\n");
        }
        putFile(factory + "Par00.par", par00);
        putFile(factory + "Par01.par", "0;1;0\n5;4;0\n");
        if (scenario == "xjp")
            home.controlPropertyData()->insert("Maschinentyp", "XJP");
        // Loads the type 450311 first, then changes Par00 on disk to 0 and supplies a factory
        // folder for that type. The check passes just when it reads the type afresh and does not
        // use the loaded one.
        if (scenario == "reload") {
            Parameters::ParameterAccess::initialize();
            QCOMPARE(Parameters::ParameterAccess::Get(0, 0), 450311);
            putFile(config + "Par00.par", "0;0;0\n");
            putFile(homeDir() + "/P_Vorla_17/PLC/Config/ossirak_0/Par00.par", "0;0;0\n");
            putFile(homeDir() + "/P_Vorla_17/PLC/Config/ossirak_0/Par01.par", "0;1;0\n5;4;0\n");
        }

        // Marks where the log stands, so that lines from the login and the setup stay out of the
        // comparison.
        const int logBefore = machineLog().size();
        home.m_ibCheckParam_Click();
        const QStringList info = strings(home.getInfoList());
        const QStringList errors = strings(home.getFehlerList());
        const QStringList logged = machineLog().mid(logBefore);

        if (scenario == "reload") {
            // The type read after the change on disk chose the factory folder ossirak_0.
            QCOMPARE(logged.mid(3, 2),
                     (QStringList {"Par00 ID0 (Value) | On machine: 450311 | Default on USB: 0",
                                   "ParameterMismatchesFound: 1"}));
            QVERIFY(errors.isEmpty());
        } else if (scenario == "identical" || scenario == "type0") {
            // The second heading has no blank before the closing bracket in the log, but has one
            // in the information list. Both are compared literally.
            QCOMPARE(logged,
                     (QStringList {"CheckParameters ( Config / Factory settings )", "ParameterMismatchesFound: 0",
                                   "CheckParameters ( LogConfig / Factory settings)", "ParameterMismatchesFound: 0",
                                   "CheckParametersFinished. CheckDifferencesManually!"}));
            if (scenario == "identical") {
                QCOMPARE(
                    info,
                    (QStringList {"CheckParameters ( Config / Factory settings )", "ParameterMismatchesFound: 0",
                                  "CheckParameters ( LogConfig / Factory settings )", "ParameterMismatchesFound: 0",
                                  "CheckParametersFinished. CheckDifferencesManually!"}));
            }
            QVERIFY(errors.isEmpty());
        } else if (scenario == "differs") {
            QCOMPARE(
                info.mid(1, 2),
                (QStringList {"Par01 ID5 (Value) | On machine: 3 | Default on USB: 4", "ParameterMismatchesFound: 1"}));
            QVERIFY(errors.isEmpty());
        } else if (scenario == "nologconfig") {
            QCOMPARE(info.mid(0, 2),
                     (QStringList {"CheckParameters ( Config / Factory settings )", "ParameterMismatchesFound: 0"}));
            // Entries 0 and 1 are the heading and count of the first comparison, which still
            // completes; the missing folder is named at position 3.
            QCOMPARE(info.at(3), "DirNotFound: " + logConfig);
            QCOMPARE(errors, QStringList {"CheckParametersFailed(LogConfig)"});
            // The failure goes to the error list and the log, not to the information list.
            QVERIFY(!info.contains("CheckParametersFailed(LogConfig)"));
            QVERIFY(logged.contains("CheckParametersFailed(LogConfig)"));
        } else if (scenario == "xjp") {
            // An unknown class makes both comparisons fail, and the first failure does not keep
            // the second from being tried.
            QCOMPARE(errors, (QStringList {"CheckParametersFailed(Config)", "CheckParametersFailed(LogConfig)"}));
        }
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
PANEL_TEST_MAIN(TestHomeScreenRemoval)
#include "tst_homescreenremoval.moc"
