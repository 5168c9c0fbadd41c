/*
 * Plays the longer sequences of CHomeScreen from start to end: choosing an installer, stopping the
 * PLC, restarting the machine and answering questions. Fake installers, small shell scripts and
 * stub tools supply the outcomes, while restarts, kills and erasures are read back from a list of
 * recorded system actions. A test drives a sequence by calling the home screen and then emitting
 * closeRequested on its message box, as the page would. The box text is static and thus shared by
 * all screens, and the guarded calls need a login first.
 */
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "testing/support/sandboxprocess.h"
#include "updater/Backend/tests/fakeinstaller.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTimer>

using namespace HomeFixture;
using TestSupport::StubTool;

class TestHomeScreenWorkflows : public QObject
{
    Q_OBJECT

    // Makes the home screen's installer factory answer with the form and, for the
    // forms 0 to 2, a fake installer with the given result of initalize.
    static void useInstaller(int form,
                             Installation::IInstallUSB::ErrorCode initResult = Installation::IInstallUSB::Successful)
    {
        // Both values are captured by copy, because the factory is called long after this function
        // has returned.
        CHomeScreen::setInstallerFactory([form, initResult](ExternalStorage::IUsbManagement *, QObject *parent) {
            CHomeScreen::InstallerChoice choice;
            choice.form = form;
            // Form 3 means that nothing usable is on the stick, so the choice carries no new
            // installer.
            if (form < 3)
                choice.installer = new FakeInstaller(initResult, QStringLiteral("4.6.2.1"), parent);
            return choice;
        });
    }

    // The prefix is escaped and anchored, so dots and slashes in it count literally and only the
    // start of an action is compared. Callers subtract an earlier count, which keeps actions
    // recorded before out of the result.
    static int countActions(const QString &prefix)
    {
        return TestSupport::systemActions().filter(QRegularExpression("^" + QRegularExpression::escape(prefix))).size();
    }

    // Creates the data folder P_Vorla_17, from which the number 4711 and the configuration and log
    // folders are taken, and the program folder Vorla, whose removal twoQuestionsPending()
    // watches.
    static void makeVorlaFolders()
    {
        putFile(homeDir() + "/P_Vorla_17/PLC/Config/Par00.par", "0;450311;0\n");
        putFile(homeDir() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=4711\n");
        QVERIFY(QDir().mkpath(homeDir() + "/Vorla"));
    }

    static void shortWaits(CHomeScreen &home)
    {
        // Must stay well below the 5 seconds that the hanging stop script of stopPlc() sleeps;
        // otherwise the script would end by itself and the time-out would never be reached.
        home.m_iStopScriptTimeoutMs = 1000;
        home.m_iPlcWaitMs = 20;
        home.m_iPlcKillWaitMs = 20;
        home.m_iAfterEraseWaitMs = 10;
        // In the sandbox the retain memory is a plain file and not a device, which has to be
        // permitted for the erasure to take place.
        home.m_bRetainMayBeRegularFile = true;
        // Not bound to the given home screen, so the waits also hold for screens created later.
        HMI::CHelper::setProcessCheckWaits(2000, 1000);
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }
    void init()
    {
        resetPanel();
        useInstaller(0);
    }

    void initMachineForms_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("debugLine");
        QTest::newRow("raw") << 0 << "Raw files version of installUSB class used";
        QTest::newRow("zipped") << 1 << "Encrypted files version of installUSB class used (zipped)";
        QTest::newRow("extracted") << 2 << "Encrypted files version of installUSB class used (extracted)";
        QTest::newRow("nothing") << 3 << "No Software or invalid version on USB";
    }

    void initMachineForms()
    {
        QFETCH(int, form);
        QFETCH(QString, debugLine);
        makeVorlaFolders();
        useInstaller(form);
        CHomeScreen home;
        QVERIFY(home.requestLogin("kl", "6172"));
        // Preset to true so that the check below can prove that a new machine class withdraws an
        // earlier backup.
        CL_Home::Util::m_bBackupOK = true;
        QSignalSpy init(&home, &CHomeScreen::machineInitialize);
        // Has to be registered before the call. It also acts as a check, since the test fails if
        // the expected line is never printed.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
        home.initMachine(MachineType::Vorla);
        QCOMPARE(init.count(), 1);
        // Even with nothing to install the signal is emitted once, with both values false, so its
        // receiver gets an answer and the reason appears in the message box.
        if (form == 3) {
            QCOMPARE(init.first(), (QVariantList {false, false}));
            QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("No Software or invalid version on USB"));
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Information"));
            QVERIFY(!home.installer());
            return;
        }
        QCOMPARE(init.first(), (QVariantList {true, false}));
        QVERIFY(home.installer());
        QVERIFY(!CL_Home::Util::m_bBackupOK);
        QCOMPARE(key(home, "Maschinentyp").toString(), QString("Vorla"));
        QVERIFY(key(home, "m_ibFactoryR1.visible").toBool());
        QVERIFY(key(home, "m_ibFactoryR3.visible").toBool());
        QCOMPARE(key(home, "softwaretextVersion.text").toString(), QString("4.6.2.1"));
        // Comes from Configuration.ini in P_Vorla_17, while the version above is the one handed to
        // the fake installer.
        QCOMPARE(key(home, "machinetextNr.text").toString(), QString("4711"));
        QCOMPARE(home.machineTypes()->rowCount(), 15);
        // Both folders now point into P_Vorla_17. They are static, so the change is visible
        // outside this home screen too.
        QCOMPARE(Config::ConfigurationBase::strPARAM_CONFIG_DIR, homeDir() + "/P_Vorla_17/PLC/Config/");
        QCOMPARE(Config::ConfigurationBase::strTESTLAUF_DIR, homeDir() + "/P_Vorla_17/Log/");

        // A second class keeps the factory buttons of the first.
        home.initMachine(MachineType::Saw);
        QCOMPARE(key(home, "Maschinentyp").toString(), QString("Lintu"));
        QVERIFY(key(home, "m_ibFactoryR1.visible").toBool());
        QVERIFY(key(home, "m_ibFactoryR3.visible").toBool());
        // The list is replaced and not extended: 15 entries for the first class, then 5, not 20.
        QCOMPARE(home.machineTypes()->rowCount(), 5);
    }

    void initMachineFailures()
    {
        useInstaller(0, Installation::IInstallUSB::MachineTypeNotFound);
        CHomeScreen home;
        QVERIFY(home.requestLogin("service", "6172"));
        QSignalSpy init(&home, &CHomeScreen::machineInitialize);
        home.initMachine(MachineType::Vorla);
        QCOMPARE(init.first(), (QVariantList {false, false}));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Machine type not found"));
        QVERIFY(!home.installer());
        // Not only is the pointer cleared: the fake counts its living objects, so 0 proves that
        // the refused installer was deleted.
        QCOMPARE(FakeInstaller::alive, 0);

        // Image too old: refused after the installer was asked.
        useInstaller(0);
        CBackendBase::setImageVersionForTest("1.3.6");
        CHomeScreen old;
        QVERIFY(old.requestLogin("service", "6172"));
        QSignalSpy oldInit(&old, &CHomeScreen::machineInitialize);
        old.initMachine(MachineType::Vorla);
        QCOMPARE(oldInit.first(), (QVariantList {false, false}));
        QVERIFY(!old.installer());

        // Nobody logged in.
        CHomeScreen nobody;
        QSignalSpy refused(&nobody, &CHomeScreen::machineInitialize);
        nobody.initMachine(MachineType::Vorla);
        // The signal also comes when access is denied; a receiver is not left waiting on this path
        // either.
        QCOMPARE(refused.first(), (QVariantList {false, false}));
        QCOMPARE(strings(nobody.getFehlerList()), QStringList {"Error: AccessDenied"});
    }

    void stopPlc_data()
    {
        QTest::addColumn<int>("scenario"); // 0 not running, 1 script hangs then kill works, 2 survives
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("kills");
        QTest::addColumn<int>("erases");
        // The retain memory is erased although nothing had to be killed: what counts is that the
        // PLC is stopped, not how it came to stop.
        QTest::newRow("not running") << 0 << true
                                     << QStringList {"UpdatingCodesys", "StoppingThePlc...", "WaitingForPLC...",
                                                     "PlcStopped"}
                                     << 0 << 1;
        // CouldNotStopPlc appears early here because the script timed out. That is no final
        // verdict: the sequence goes on to check the process, kills it and ends with PlcStopped.
        QTest::newRow("script hangs, kill works")
            << 1 << true
            << QStringList {"UpdatingCodesys",      "StoppingThePlc...", "CouldNotStopPlc", "WaitingForPLC...",
                            "TerminatingPlcClient", "WaitingForPLC...",  "PlcStopped"}
            << 1 << 1;
        // Here the same text comes last and is the result. The memory of a PLC that still runs
        // must stay untouched, hence no erasure.
        QTest::newRow("survives") << 2 << false
                                  << QStringList {"UpdatingCodesys",      "StoppingThePlc...", "WaitingForPLC...",
                                                  "TerminatingPlcClient", "WaitingForPLC...",  "CouldNotStopPlc"}
                                  << 1 << 0;
    }

    void stopPlc()
    {
        QFETCH(int, scenario);
        QFETCH(bool, result);
        QFETCH(QStringList, reports);
        QFETCH(int, kills);
        QFETCH(int, erases);
        // The stop script: ends at once, or hangs beyond the time-out.
        putFile(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                scenario == 1 ? "#!/bin/sh\nsleep 5\n" : "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // "pidof": running at the first check unless not running; still running at
        // the second check only when it survives.
        const QString counter = TestSupport::sandboxRoot() + "/pidof-count";
        QFile::remove(counter);
        // Call number n prints the n-th word and ends with 0, or ends with 1 if there is no such
        // word. With "1234" the first call finds the process and the second does not, as after a
        // kill that worked; with "1234 1234" the second still finds it.
        const QString answers = scenario == 0 ? "" : scenario == 1 ? "1234" : "1234 1234";
        putFile(TestSupport::stubFolder() + "/pidof",
                QStringLiteral("#!/bin/sh\nn=$(cat '%1' 2>/dev/null || echo 0)\nn=$((n+1))\necho $n > '%1'\n"
                               "set -- %2\neval v=\\${$n}\n[ -n \"$v\" ] && echo $v && exit 0\nexit 1\n")
                    .arg(counter, answers)
                    .toUtf8());
        QFile::setPermissions(TestSupport::stubFolder() + "/pidof",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The stub takes the place of sudo, so killall reaches no real process and the attempt can
        // be counted.
        StubTool::install("sudo");
        // A fill that is not zero makes the erasure visible: all 4096 bytes must be zero
        // afterwards, or all still 'x' if the PLC survived.
        putFile(TestSupport::sandboxPath("/dev/kv-fram0"), QByteArray(4096, 'x'));

        CHomeScreen home;
        shortWaits(home);
        const int killsBefore = countActions("tool sudo killall -9 codesyscontrol");
        const int erasesBefore = countActions("erase-device /dev/kv-fram0");
        QCOMPARE(home.StopPLCProcess(), result);
        QCOMPARE(strings(home.getInfoList()), reports);
        // Also holds for the row that fails: StopPLCProcess() reports its failure as information,
        // not as an error.
        QVERIFY(home.getFehlerList().isEmpty());
        QCOMPARE(countActions("tool sudo killall -9 codesyscontrol") - killsBefore, kills);
        QCOMPARE(countActions("erase-device /dev/kv-fram0") - erasesBefore, erases);
        QCOMPARE(readFile(TestSupport::sandboxPath("/dev/kv-fram0")), QByteArray(4096, erases ? '\0' : 'x'));

        if (!result) {
            // StopPLCProcess() above ran without a login, but the button needs one. Removing the
            // counter lets pidof begin again with its first answer, so the PLC survives once more
            // and the button must remain visible for another try.
            QVERIFY(home.requestLogin("kl", "6172"));
            QFile::remove(counter);
            home.m_ibPLCStop_Click();
            QVERIFY(key(home, "m_ibPLCStop.visible").toBool());
        }
    }

    void stopPlcWithRealPidof()
    {
        // A stub left by an earlier test would answer in place of the system's own pidof, which is
        // to find the dummy by its name here.
        StubTool::remove("pidof");
        putFile(TestSupport::sandboxPath("/etc/init.d/S90codesys"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TestSupport::DummyProcess plc("codesyscontrol");
        QVERIFY(plc.isRunning());
        CHomeScreen home;
        shortWaits(home);
        // The seam only records the kill, so the dummy survives.
        QVERIFY(!home.StopPLCProcess());
        // Rules out that the dummy ended by itself, so the failed stop really rests on a process
        // that was found alive.
        QVERIFY(plc.isRunning());
        QCOMPARE(strings(home.getInfoList()).last(), QString("CouldNotStopPlc"));
        plc.stop();
    }

    void missingRetainDeviceStillStops()
    {
        putFile(TestSupport::sandboxPath("/etc/init.d/S90codesys"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No output and the code 1 tell that no such process runs, as the script in stopPlc() does
        // once its answers are used up.
        StubTool::install("pidof", {QByteArray(), QByteArray(), 1});
        const QString device = TestSupport::sandboxPath("/dev/kv-fram0");
        QFile::remove(device);
        CHomeScreen home;
        shortWaits(home);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("PLC retain memory not found, nothing erased: \"" + device + "\""));
        QVERIFY(home.StopPLCProcess());
        // Opening the missing path for writing could create an ordinary file in its place; the
        // stop has to succeed without leaving one.
        QVERIFY(!QFileInfo::exists(device));
    }

    void restart()
    {
        CHomeScreen home;
        QVERIFY(home.requestLogin("m", "brox1958"));
        HMI::CMessageBoxDialog *box = home.getMessageBoxDialogBackend();
        const int rebootsBefore = countActions("reboot");

        // Cancel: nothing, and a later OK elsewhere does not restart.
        home.rebootMachineSequence();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProcessCompletedRestartNow"));
        // Cancel uses up the question, so the OK that follows finds nothing to answer. The box is
        // shared, and such an OK could belong to an entirely different message.
        box->closeRequested(HMI::AnswerCancel);
        box->closeRequested(HMI::AnswerOK);
        // Longer than the one second between the answer and the restart, so a restart started by
        // mistake would already be recorded.
        QTest::qWait(1300);
        QCOMPARE(countActions("reboot") - rebootsBefore, 0);

        // An answer without a question does nothing.
        HMI::CMessageBoxDialog::setText(QString());
        home.onAccepted_RebootMachine(HMI::AnswerOK);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());

        // OK, then the exit button of "UnplugUsb": one restart one second later.
        useInstaller(0);
        makeVorlaFolders();
        home.initMachine(MachineType::Vorla);
        QVERIFY(home.installer());
        home.rebootMachineSequence();
        // The first OK only confirms the restart and brings up "UnplugUsb". The second one starts
        // the delay, which is why the timer is started between the two.
        box->closeRequested(HMI::AnswerOK);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("UnplugUsb"));
        QElapsedTimer timer;
        timer.start();
        box->closeRequested(HMI::AnswerOK); // the exit button of an OK box answers OK
        // Gone as soon as the second OK is given, before the restart itself, and deleted as the
        // count of living fakes shows.
        QVERIFY(!home.installer());
        QCOMPARE(FakeInstaller::alive, 0);
        QTRY_COMPARE_WITH_TIMEOUT(countActions("reboot") - rebootsBefore, 1, 3000);
        QVERIFY(timer.elapsed() >= 950); // a coarse timer may fire up to 5 % early
        // The restart is used up as well; a further OK must not lead to a second one.
        box->closeRequested(HMI::AnswerOK);
        QTest::qWait(1300);
        QCOMPARE(countActions("reboot") - rebootsBefore, 1);
    }

    // Removal and restart both asked: each answer reaches only the box it was given
    // to, and the question a newer box replaced counts as unanswered.
    void twoQuestionsPending_data()
    {
        QTest::addColumn<bool>("restartAskedLast");
        QTest::newRow("removal, then restart") << true;
        QTest::newRow("restart, then removal") << false;
    }

    void twoQuestionsPending()
    {
        QFETCH(bool, restartAskedLast);
        makeVorlaFolders();
        CHomeScreen home;
        QVERIFY(home.requestLogin("kl", "6172"));
        HMI::CMessageBoxDialog *box = home.getMessageBoxDialogBackend();
        const int rebootsBefore = countActions("reboot");
        if (restartAskedLast) {
            home.deleteOldAppl_Click();
            home.rebootMachineSequence();
        } else {
            home.rebootMachineSequence();
            home.deleteOldAppl_Click();
        }
        // A single answer while two questions were asked: it must count only for the one shown
        // last.
        box->closeRequested(HMI::AnswerOK); // as the page answers
        if (restartAskedLast) {
            // The OK went to the restart, so the older question has not removed the program
            // folder.
            QVERIFY(QFileInfo(homeDir() + "/Vorla").isDir());
            QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("UnplugUsb"));
            box->closeRequested(HMI::AnswerOK);
            QTRY_COMPARE_WITH_TIMEOUT(countActions("reboot") - rebootsBefore, 1, 3000);
        } else {
            QVERIFY(!QFileInfo::exists(homeDir() + "/Vorla"));
            QTest::qWait(1300);
            QCOMPARE(countActions("reboot") - rebootsBefore, 0);
        }
        // The replaced question takes no later answer either.
        box->closeRequested(HMI::AnswerOK);
        // Calls the handlers directly, without the box. They too must find no open question,
        // otherwise a late answer could still remove the folder or restart the machine.
        home.onAccepted_RebootMachine(HMI::AnswerOK);
        home.onAccepted_DeleteOldAppl(HMI::AnswerOK);
        QTest::qWait(1300);
        QCOMPARE(countActions("reboot") - rebootsBefore, restartAskedLast ? 1 : 0);
        QCOMPARE(QFileInfo(homeDir() + "/Vorla").isDir(), restartAskedLast);
    }

    // QML reaches the restart only through the guarded calls.
    void qmlCannotRestartWithoutLogin()
    {
        CHomeScreen home;
        QQmlEngine engine;
        // The home screen lives on the stack. Without this call the engine would take ownership of
        // an object without a parent and could delete it during garbage collection.
        QQmlEngine::setObjectOwnership(&home, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty("home", engine.newQObject(&home));
        const int rebootsBefore = countActions("reboot");
        QCOMPARE(engine.evaluate("typeof home.restartTheMachine").toString(), QString("undefined"));
        QVERIFY(engine.evaluate("home.restartTheMachine()").isError());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method CHomeScreen::restartTheMachine"));
        // QML finds methods through the meta object, so the name must be unknown there too and not
        // just in the script.
        QVERIFY(!QMetaObject::invokeMethod(&home, "restartTheMachine"));
        // These two are reachable and raise no script error; the login check inside them stops the
        // restart, and each leaves one AccessDenied.
        QVERIFY(!engine.evaluate("home.restartTheMachineWithTimer(0); home.rebootMachineSequence()").isError());
        // With a delay of 0 a restart would come on the next pass of the event loop, so a short
        // wait is enough to see it.
        QTest::qWait(50);
        QCOMPARE(countActions("reboot") - rebootsBefore, 0);
        QCOMPARE(strings(home.getFehlerList()), (QStringList {"Error: AccessDenied", "Error: AccessDenied"}));
    }

    void guardedWithoutLogin()
    {
        CHomeScreen home;
        const int rebootsBefore = countActions("reboot");
        home.rebootMachineSequence();
        home.restartTheMachineWithTimer(0);
        home.m_ibPLCStop_Click();
        QTest::qWait(50);
        QCOMPARE(countActions("reboot") - rebootsBefore, 0);
        QCOMPARE(strings(home.getFehlerList()),
                 (QStringList {"Error: AccessDenied", "Error: AccessDenied", "Error: AccessDenied"}));
        // Stopping the PLC would begin by reporting "UpdatingCodesys". An empty list shows that
        // the click was refused before the sequence began.
        QVERIFY(home.getInfoList().isEmpty());
    }

    void closeApplikation()
    {
        CHomeScreen home;
        // Queued with a delay of 0, so it runs inside the loop below. Called directly it would
        // come before any loop that it could end, and exec() would not return.
        QTimer::singleShot(0, &home, &CHomeScreen::closeApplikation);
        // Runs last: once the application was told to exit, no further loop starts.
        QEventLoop loop;
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(strings(home.getInfoList()), QStringList {"Close Application"});
    }
};

PANEL_TEST_MAIN(TestHomeScreenWorkflows)
#include "tst_homescreenworkflows.moc"
