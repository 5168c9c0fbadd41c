/*
 * Drives the home screen's workflows without a window and judges them by what they leave behind:
 * the info and error lists, the message box text, the machine log, the sandbox files and the
 * recorded system actions. init() prepares an empty panel, a fake stick manager and stub tools. A
 * test then writes the stick and, where needed, an installed machine, and calls initialised()
 * afterwards, so that the screen finds these files when it starts. The message box text is static
 * and shared by the screens, so initialised() clears it last. Stops and erases are compared as
 * differences from a count taken just before the workflow.
 */
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "tools/rawstick/rawstickbuilder.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace HomeFixture;
using TestPeers::RawStickBuilder;
using TestSupport::StubTool;

// The installation, update, silent update and factory-data workflows of the home
// screen with the real raw-folder installer on a generated stick.
class TestHomeScreenInstall : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;

    static QString stickRoot() { return TestSupport::sandboxPath(QStringLiteral("/stick/sda1/")); }

    // The pattern may match anywhere in an action unless it starts with ^. The stop is therefore
    // found behind any path, while the erase has to begin the entry.
    static int countActions(const QString &pattern)
    {
        return TestSupport::systemActions().filter(QRegularExpression(pattern)).size();
    }
    static int stopRequests() { return countActions(QStringLiteral("S90codesys stop")); }
    static int retainErases() { return countActions(QStringLiteral("^erase-device /dev/kv-fram0")); }

    // A stick for class 1, version V4.6.1, type 600611, whose configuration sets
    // the installed type.
    static RawStickBuilder buildStick(RawStickBuilder::Parts parts = {})
    {
        // The builder writes straight to disk, so a test may ignore the returned object; it is
        // needed just to ask for folders and files to change afterwards.
        RawStickBuilder stick(stickRoot(), 1, QStringLiteral("V4.6.1"));
        stick.build({600611}, parts);
        RawStickBuilder::writeFile(stick.configFolder(600611) + "/Par00.par", "0;600611;0\n");
        QByteArray module1;
        // Writes 73 lines, positions 0 to 72, with a value other than 0 in the last one alone:
        // "71;0;0" is followed by "72;10;0". installation() reads position 72 again.
        for (int position = 0; position <= 72; ++position)
            module1 += QByteArray::number(position) + (position == 72 ? ";10;0\n" : ";0;0\n");
        RawStickBuilder::writeFile(stick.configFolder(600611) + "/Par01.par", module1);
        return stick;
    }

    // An installed edge bander of type 600611 (29/99 as given).
    static void installedVorla(int converterFlag = 1)
    {
        putFile(homeDir() + "/P_Vorla_17/PLC/Config/Par00.par", "0;600611;0\n");
        // The flag becomes the value at position 99: the default gives "99;1;0", and radiusGate()
        // passes 0 for "99;0;0", the unconverted machine.
        putFile(homeDir() + "/P_Vorla_17/PLC/Config/Par29.par",
                QStringLiteral("99;%1;0\n").arg(converterFlag).toUtf8());
        putFile(homeDir() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=4711\n");
        // The old text lets a test tell whether the program was replaced; after a successful
        // update it reads "program V4.6.1".
        putFile(homeDir() + "/Vorla/Vorla", "program old\n");
    }

    // Has to run before a workflow starts, otherwise the screen's normal waits apply. The process
    // check waits are set through a static call and so are not tied to this one screen.
    static void shortWaits(CHomeScreen &home)
    {
        home.m_iStopScriptTimeoutMs = 1000;
        home.m_iPlcWaitMs = 20;
        home.m_iPlcKillWaitMs = 20;
        home.m_iAfterEraseWaitMs = 10;
        // In the sandbox /dev/kv-fram0 is an ordinary file written by init(), not a device.
        home.m_bRetainMayBeRegularFile = true;
        HMI::CHelper::setProcessCheckWaits(2000, 1000);
    }

    // A home screen logged in as "kl" and initialised for the edge bander.
    std::unique_ptr<CHomeScreen> initialised(bool login = true)
    {
        // Makes a screen that is ready for a workflow. Silent mode is tested with login false, the
        // other workflows with "kl" logged in.
        auto home = std::make_unique<CHomeScreen>();
        shortWaits(*home);
        // QVERIFY and QCOMPARE leave with a bare return, which a function returning a pointer
        // cannot contain, so they sit in lambdas. A failure ends just the lambda: the test is
        // marked as failed, but the screen is still returned.
        if (login)
            [&] { QVERIFY(home->requestLogin("kl", "6172")); }();
        // The spy must exist before initMachine(), since the signal is expected during that call
        // and is counted without waiting.
        QSignalSpy init(home.get(), &CHomeScreen::machineInitialize);
        home->initMachine(MachineType::Vorla);
        [&] {
            QCOMPARE(init.count(), 1);
            QVERIFY(init.first().at(0).toBool());
            QVERIFY(home->installer());
        }();
        // Clears a text left by an earlier test or by the start, so that an empty text later means
        // that the workflow opened no box.
        HMI::CMessageBoxDialog::setText(QString());
        return home;
    }

    // A status report sent by the installer after a workflow must reach no list.
    static void verifyDisconnected(CHomeScreen &home)
    {
        // Needs a living installer, so it cannot follow a silent update, which deletes it. The
        // signal is emitted by hand, and unchanged list sizes show that the screen no longer
        // listens.
        QVERIFY(home.installer());
        const int infos = home.getInfoList().size();
        const int errors = home.getFehlerList().size();
        emit home.installer()->instalUSBStatusChanged(TranslationObject("late", "late"), true, true, true);
        QCOMPARE(home.getInfoList().size(), infos);
        QCOMPARE(home.getFehlerList().size(), errors);
    }

private slots:
    void initTestCase()
    {
        MachineType::MachineTypes::registerTypes();
        TranslationObject::registerMetaType();
    }
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    // Runs before each data row as well, so no row sees the files or the stick of the row before
    // it.
    void init()
    {
        resetPanel();
        QDir(TestSupport::sandboxPath("/stick")).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        // The screen calls the factory for its stick manager, so usb points to the fake of the
        // screen made last. radiusGate() makes two screens and thus two fakes.
        CHomeScreen::setUsbManagementFactory([this](QObject *parent) -> ExternalStorage::IUsbManagement * {
            usb = new FakeUsbManagement(parent);
            usb->addStick("STICK", "/dev/sda1", stickRoot());
            return usb;
        });
        putFile(TestSupport::sandboxPath("/etc/init.d/S90codesys"), "#!/bin/sh\nexit 0\n");
        // The stop script is run as a program, so it needs the execute right besides its content.
        QFile::setPermissions(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No output and exit code 1 is how the real pidof reports that no such process runs, so
        // the wait for the PLC to end can finish.
        StubTool::install("pidof", {QByteArray(), QByteArray(), 1});
        StubTool::install("sudo");
        // The known content lets the refusal tests prove from the bytes, and not just from the
        // recorded actions, that nothing was erased.
        putFile(TestSupport::sandboxPath("/dev/kv-fram0"), QByteArray(64, 'x'));
        // The class folder with its log folder, as on every panel.
        QVERIFY(QDir().mkpath(homeDir() + "/P_Vorla_17/Log"));
    }

    void installation()
    {
        buildStick();
        // Put there so that its removal by the installation can be checked at the end.
        putFile(homeDir() + "/P_Vorla_17/Log/BS_Protokoll_Gesamt.log", "totals\n");
        auto home = initialised();
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(600611));
        home->controlPropertyData()->insert("displaySizeCurrentIndex", 1); // as the page's box does
        home->setDisplaySize(1);
        // The click handler is called directly below and would run whatever the key shows, so the
        // key's state is checked separately.
        QVERIFY(key(*home, "installation.enabled").toBool());
        const int stops = stopRequests();

        // Nothing installed yet: no overwrite question, the installation runs.
        home->m_ibInstallationNeu_Click();

        const QStringList infos = strings(home->getInfoList());
        QVERIFY2(home->getFehlerList().isEmpty(), qPrintable(strings(home->getFehlerList()).join('|')));
        QCOMPARE(
            infos.mid(0, 2),
            (QStringList {"Username: kl", "ExecuteSoftwareInstall: MachineType: 600611 Name: Ossirak 60.06 short"}));
        QCOMPARE(infos.at(2), QString("UpdatingCodesys"));
        // Fixes the order of the steps by list position: the PLC stops after "UpdatingCodesys",
        // and files are copied after the stop. A missing entry gives -1 and fails the comparison
        // too, and [1-9] rejects a copy count of 0.
        const int stopped = infos.indexOf("PlcStopped");
        QVERIFY(stopped > 2);
        QVERIFY2(infos.indexOf(QRegularExpression("Successfully copied file count: [1-9][0-9]*")) > stopped,
                 qPrintable(infos.join('|')));
        QCOMPARE(infos.last(), QString("InstallationSuccessfullyCompleted"));
        QCOMPARE(stopRequests() - stops, 1);
        QVERIFY(machineLog().contains("ExecuteSoftwareInstall: MachineType: 600611 Name: Ossirak 60.06 short"));

        // Values read earlier would hide what the installation wrote, so the parameters are read
        // from disk again. The stick's file has 10 at position 72, while 15 is expected here, so
        // the value must change on the way.
        Parameters::ParameterAccess::ReloadAll();
        QCOMPARE(Parameters::ParameterAccess::Get(1, 72), 15);
        QVERIFY(!QFileInfo::exists(homeDir() + "/P_Vorla_17/Log/BS_Protokoll_Gesamt.log"));
        QCOMPARE(int(home->installedMachineType()), 600611);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProcessCompletedRestartNow"));
        verifyDisconnected(*home);
        // No workflow starts an update log.
        QVERIFY(QDir(Config::ConfigurationBase::strTESTLAUF_DIR).entryList({"*_Update_Process.log"}).isEmpty());
        QVERIFY(home->updateLogFile().isEmpty());
    }

    // The package is checked before the PLC is stopped.
    void installationRefused_data()
    {
        QTest::addColumn<bool>("dependencyFile");
        QTest::addColumn<QString>("error");
        // The dependency file written for this row allows type 600611 up to 4.5.0; the stick
        // carries 4.6.1, which is higher and therefore refused.
        QTest::newRow("type too new") << true
                                      << "InstallationNotPossible. VersionV4.6.1IncompatibleWithMachineType. "
                                         "LastValidVersion V4.5.0";
        QTest::newRow("no dependency file") << false << "Error: DependencyFileNotFound";
    }

    void installationRefused()
    {
        QFETCH(bool, dependencyFile);
        QFETCH(QString, error);
        RawStickBuilder::Parts parts;
        parts.dependencyFile = dependencyFile;
        const RawStickBuilder stick = buildStick(parts);
        // Replaces the builder's file with one that rules the version out. In the other row the
        // file has to stay absent, so nothing is written.
        if (dependencyFile)
            QVERIFY(RawStickBuilder::writeFile(stick.applicationFolder() + "/Update/software_dependencies.csv",
                                               "MachineType;Version\n600611;4.5.0\n\nImageversion;Software\n"));
        auto home = initialised();
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(600611));
        home->controlPropertyData()->insert("displaySizeCurrentIndex", 1); // as the page's box does
        home->setDisplaySize(1);
        const int stops = stopRequests();
        const int erases = retainErases();

        home->m_ibInstallationNeu_Click();

        QCOMPARE(strings(home->getFehlerList()), QStringList {error});
        QVERIFY2(machineLog().contains(error), qPrintable(machineLog().join('|')));
        QCOMPARE(stopRequests() - stops, 0);
        QCOMPARE(retainErases() - erases, 0);
        QCOMPARE(readFile(TestSupport::sandboxPath("/dev/kv-fram0")), QByteArray(64, 'x'));
        QVERIFY(!strings(home->getInfoList()).contains("UpdatingCodesys"));
        // An empty text means that neither the overwrite question nor the restart question
        // appeared.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
        QVERIFY(!QFileInfo::exists(homeDir() + "/Vorla/Vorla"));
        verifyDisconnected(*home);
    }

    // A type the chosen class cannot install (none chosen, with Install's key left
    // enabled; one only of the class's full list) is refused before the PLC is
    // stopped: nothing is erased or installed.
    void installationRefusesTypeOutsideTheInstallList_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fullList");
        // Type 0 stands for no choice. 608 can be chosen from the full list but not installed, so
        // the workflow itself has to refuse it.
        QTest::newRow("none chosen") << 0 << false;
        QTest::newRow("not installable") << 608 << true;
    }

    void installationRefusesTypeOutsideTheInstallList()
    {
        QFETCH(int, type);
        QFETCH(bool, fullList);
        buildStick();
        auto home = initialised();
        // Switches to the full list, without which 608 could not be selected. The comparison below
        // confirms the selection; if it had silently failed, the test would repeat the first row.
        if (fullList)
            home->machineTypes()->swapMachineTypes(MachineType::Vorla, false);
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(type));
        QCOMPARE(int(home->machineTypes()->getCurrentType()), type);
        home->controlPropertyData()->insert("displaySizeCurrentIndex", 1); // as the page's box does
        home->setDisplaySize(1);
        // Forced on so that a disabled key cannot be the reason for the refusal.
        home->controlPropertyData()->insert("installation.enabled", true);
        const int stops = stopRequests();
        const int erases = retainErases();

        home->m_ibInstallationNeu_Click();

        QCOMPARE(strings(home->getFehlerList()), QStringList {"Error:UnknownMachineNumber"});
        QCOMPARE(stopRequests() - stops, 0);
        QCOMPARE(retainErases() - erases, 0);
        QCOMPARE(readFile(TestSupport::sandboxPath("/dev/kv-fram0")), QByteArray(64, 'x'));
        QVERIFY(!QFileInfo::exists(homeDir() + "/Vorla/Vorla"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
    }

    // With a machine already installed, the key leads to a question first. Cancel must leave both
    // lists empty, the PLC running and the old program in place.
    void installationOverwriteQuestion()
    {
        buildStick();
        installedVorla();
        auto home = initialised();
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(600611));
        home->controlPropertyData()->insert("displaySizeCurrentIndex", 1); // as the page's box does
        home->setDisplaySize(1);
        const int stops = stopRequests();

        home->m_ibInstallationNeu_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Achtung! Maschinendaten werden überschrieben!"));
        home->getMessageBoxDialogBackend()->closeRequested(HMI::AnswerCancel);
        QVERIFY(home->getInfoList().isEmpty());
        QVERIFY(home->getFehlerList().isEmpty());
        QCOMPARE(stopRequests() - stops, 0);
        QCOMPARE(readFile(homeDir() + "/Vorla/Vorla"), QByteArray("program old\n"));
        // The answer slot does not act on a later call.
        home->onInstallationNeu_accepted(HMI::AnswerOK);
        QCOMPARE(stopRequests() - stops, 0);
    }

    // The column "stopped" separates a refusal before the PLC stop from a failure after it: the
    // first two rows end early, while "update fails" has stopped the PLC and therefore also gets
    // the restart question.
    void update_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("parameterUpdate");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("lastInfo");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("no installed type")
            << false << "1.4" << true << false << QStringList {"Error:UnknownMachineNumber"} << QString() << false;
        // The stick's table asks for image 1.4.0 with software 4.6.1. 1.3.9 is lower and refused,
        // while "1.4" in the next row is enough, so a missing last part counts as 0.
        QTest::newRow("image too old") << true << "1.3.9" << true << false
                                       << QStringList {"NoValidImageAvailable. RequiredVersionV1.4.0OrHigher"}
                                       << QString() << false;
        QTest::newRow("success") << true << "1.4" << true << true << QStringList {} << "UpdateSuccessfullyCompleted"
                                 << true;
        QTest::newRow("update fails") << true << "1.4" << false << false << QStringList {"Error: UpdateFailed"}
                                      << QString() << true;
    }

    void update()
    {
        QFETCH(bool, installed);
        QFETCH(QString, image);
        QFETCH(bool, parameterUpdate);
        QFETCH(bool, result);
        QFETCH(QStringList, errors);
        QFETCH(QString, lastInfo);
        QFETCH(bool, stopped);
        RawStickBuilder::Parts parts;
        // Without the parameter update on the stick the checks still pass, and the update fails
        // later, after the stop.
        parts.parameterUpdate = parameterUpdate;
        const RawStickBuilder stick = buildStick(parts);
        QVERIFY(
            RawStickBuilder::writeFile(stick.applicationFolder() + "/Update/software_dependencies.csv",
                                       "MachineType;Version\n600611;4.6.1\n\nImageversion;Software\n4.6.1;1.4.0\n"));
        if (installed)
            installedVorla();
        // Set before the screen is made, so that the row's image version is in place for its start
        // and its checks.
        CBackendBase::setImageVersionForTest(image);
        auto home = initialised();
        const int stops = stopRequests();

        QCOMPARE(home->performUpdate(), result);

        const QStringList fehler = strings(home->getFehlerList());
        // Just the last error is compared, because the installer may have reported others before
        // it. If the list is empty, the comparison fails as it should.
        if (errors.isEmpty())
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('|')));
        else
            QCOMPARE(fehler.mid(fehler.size() - 1), errors);
        if (!lastInfo.isEmpty())
            QCOMPARE(strings(home->getInfoList()).last(), lastInfo);
        QCOMPARE(stopRequests() - stops, stopped ? 1 : 0);
        // The restart question follows every update that ran, failed or not.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), stopped ? QString("ProcessCompletedRestartNow") : QString());
        // Without an installed type the error is expected in the list but not in the machine log.
        if (!installed)
            QVERIFY(!machineLog().contains("Error:UnknownMachineNumber"));
        else
            verifyDisconnected(*home);
        if (result)
            QCOMPARE(readFile(homeDir() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
    }

    void updateRefusedWithoutRight()
    {
        buildStick();
        installedVorla();
        auto home = initialised();
        // The login made by initialised() has to be undone first, otherwise the update would be
        // allowed.
        home->requestLogin("tamp7", "nothing"); // a failed log-in logs out
        const int stops = stopRequests();
        QVERIFY(!home->performUpdate());
        home->updateClicked();
        home->startUpdateSilently();
        // One entry for each of the three ways to start an update, so none of them gets past the
        // check, the silent one included.
        QCOMPARE(strings(home->getFehlerList()),
                 (QStringList {"Error: AccessDenied", "Error: AccessDenied", "Error: AccessDenied"}));
        QCOMPARE(stopRequests() - stops, 0);
    }

    // Mixed cutter types on an unconverted 4.6 machine: the radius is asked first.
    void radiusGate()
    {
        // Needs three things together: a 4.6 stick, the converter flag 0 and programs with
        // different FRTYP values, here 0 and 1. The pop-up then comes before the PLC stop and
        // before any info entry.
        const RawStickBuilder stick = buildStick();
        installedVorla(0);
        putFile(homeDir() + "/P_Vorla_17/Data/Prog1.csv", "PRGNR=1|FRTYP=0\n");
        putFile(homeDir() + "/P_Vorla_17/Data/Prog2.csv", "PRGNR=2|FRTYP=1\n");
        auto home = initialised();
        QSignalSpy popUp(home->getParConverter(), &ParConverter::requestPopUp);
        const int stops = stopRequests();

        home->updateClicked();
        QVERIFY(popUp.count() >= 1);
        QCOMPARE(stopRequests() - stops, 0);
        QVERIFY(home->getInfoList().isEmpty());

        // One cutter type, yet the update fails: nothing is converted.
        QFile::remove(homeDir() + "/P_Vorla_17/Data/Prog2.csv");
        // Takes the parameter update off the finished stick, which makes the update fail as in the
        // data-driven tests. With Prog2.csv gone one FRTYP value is left, so no question holds the
        // update back.
        QVERIFY(QFile::remove(stick.parameterUpdateFile(600611)));
        // A new screen starts without the unanswered question of the first one. Its spies are
        // attached after the start, so they count what updateClicked() causes.
        auto other = initialised();
        QSignalSpy converted(other->getParConverter(), &ParConverter::copyParStarted);
        QSignalSpy otherPopUp(other->getParConverter(), &ParConverter::requestPopUp);
        other->updateClicked();
        QCOMPARE(strings(other->getFehlerList()).last(), QString("Error: UpdateFailed"));
        QCOMPARE(converted.count(), 0);
        QCOMPARE(otherPopUp.count(), 0);
    }

    void silentUpdate_data()
    {
        QTest::addColumn<bool>("parameterUpdate");
        QTest::addColumn<QString>("result");
        // The expected values are those written to the class folder's Configuration.ini: 2 after a
        // success, 3 after a failure.
        QTest::newRow("success") << true << "2";
        QTest::newRow("failure") << false << "3";
    }

    void silentUpdate()
    {
        QFETCH(bool, parameterUpdate);
        QFETCH(QString, result);
        RawStickBuilder::Parts parts;
        parts.parameterUpdate = parameterUpdate;
        buildStick(parts);
        installedVorla();
        putFile(homeDir() + "/Configuration.ini", "RUN_UPDATE_SCRIPT=1\n");
        // The file is written after the panel was reset, so the configuration is read again before
        // the screen is made; the screen then comes up in silent mode.
        Config::Configuration::Read();
        // Nobody is logged in, and yet the silent update has to run. No type is chosen either: the
        // current type is already the installed 600611.
        auto home = initialised(false);
        QVERIFY(home->silentMode());
        QCOMPARE(int(home->machineTypes()->getCurrentType()), 600611);
        const int reboots = countActions("^reboot");
        QElapsedTimer timer;
        timer.start();

        home->startUpdateSilently();

        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Update completed. System will reboot in a short while."));
        QVERIFY(HMI::CMessageBoxDialog::controlPropertyData()->value("progressBar.Visible").toBool());
        QVERIFY(readFile(homeDir() + "/P_Vorla_17/Configuration.ini").contains("RUN_UPDATE_SCRIPT=" + result.toUtf8()));
        // The panel's own file ends at 3 in both rows; the outcome can be told from the class
        // folder's file alone.
        QVERIFY(readFile(homeDir() + "/Configuration.ini").contains("RUN_UPDATE_SCRIPT=3"));
        QCOMPARE(strings(home->getInfoList()).contains("UpdateSuccessfullyCompleted"), result == "2");
        QVERIFY(!home->installer()); // deleted before the timed restart
        // The restart comes from a timer, so the event loop has to run until it is recorded. The
        // lower limit of 1900 ms lets a 2000 ms timer through that fires 5 % early, since 5 % of
        // 2000 is 100.
        QTRY_COMPARE_WITH_TIMEOUT(countActions("^reboot") - reboots, 1, 6000);
        QVERIFY(timer.elapsed() >= 1900); // a coarse timer may fire up to 5 % early
        // Waits a little longer to show that no second reboot follows the first.
        QTest::qWait(300);
        QCOMPARE(countActions("^reboot") - reboots, 1);
    }

    // One screen and one box serve the whole sequence, so each question is closed before the next
    // button is pressed; otherwise an answer could reach the wrong question.
    void factoryData()
    {
        RawStickBuilder::Parts parts;
        parts.factoryR1 = true;
        buildStick(parts);
        installedVorla();
        auto home = initialised();
        HMI::CMessageBoxDialog *box = home->getMessageBoxDialogBackend();
        const int stops = stopRequests();

        // R1 with a selected type: restored, then the restart question.
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(600611));
        home->m_ibFactoryR1_Click();
        // R1's question names Fräsertyp2 and R3's names Fräsertyp1, so the number in the text is
        // not the one of the button.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("RestoreFactorySettingsFor: Fräsertyp2"));
        box->closeRequested(HMI::AnswerOK);
        QVERIFY(strings(home->getInfoList()).contains("Replace FactoryData successfully completed"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProcessCompletedRestartNow"));
        box->closeRequested(HMI::AnswerCancel);
        verifyDisconnected(*home);

        // R3 without its data on the stick: the installer's error text in an OK box.
        home->m_ibFactoryR3_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("RestoreFactorySettingsFor: Fräsertyp1"));
        box->closeRequested(HMI::AnswerOK);
        // The exact error text is left open; what matters is that no restart is offered after a
        // failed restore.
        QVERIFY(HMI::CMessageBoxDialog::getText() != QString("ProcessCompletedRestartNow"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Information"));
        box->closeRequested(HMI::AnswerOK);

        // An unknown type: "Machine type not found".
        home->setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber(600612));
        home->m_ibFactoryR1_Click();
        box->closeRequested(HMI::AnswerOK);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Machine type not found"));
        box->closeRequested(HMI::AnswerOK);

        // XJP: no question.
        HMI::CMessageBoxDialog::setText(QString());
        home->controlPropertyData()->insert("Maschinentyp", "XJP");
        home->m_ibProgFactory_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
        home->controlPropertyData()->insert("Maschinentyp", "Vorla");
        home->m_ibProgFactory_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProgramFactoryWarningVorla"));
        box->closeRequested(HMI::AnswerCancel);

        // Covers the whole sequence: neither the restore that succeeded nor the failed ones
        // stopped the PLC.
        QCOMPARE(stopRequests() - stops, 0);
    }
};

// A core application without a GUI is enough here, and its event loop still serves the timed
// restart.
QTEST_GUILESS_MAIN(TestHomeScreenInstall)
#include "tst_homescreeninstall.moc"
