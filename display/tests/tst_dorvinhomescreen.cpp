/*
 * Drives a home screen through its click methods and judges it by what it leaves behind: the
 * status text and colour in its property map, the recorded messages, the stick calls, the stubs'
 * call records and the files in the sandbox. A test builds a HomeFixture, which writes the
 * configuration and makes the screen, then scripts the stick through the fixture's manager, acts
 * and compares. Tests with a "_data" partner run once for each row of that table. Stub programs,
 * the message box texts and the display timeout belong to the whole process and not to a fixture,
 * so tests that change them put them back at their end.
 */
#include "display/Backend/Misc/clhomeutil.h"
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/sandboxprocess.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QQmlPropertyMap>

using TestFiles::fileBytes;
using TestFiles::putFile;
using TestSupport::StubAnswer;
using TestSupport::StubTool;

namespace {

// "sudo" that records its calls like the other stubs and, for the soft-PLC's stop
// script, ends the given process.
void installStopStub(qint64 pidToEnd)
{
    // The calls file is named after the stub itself, so StubTool::calls("sudo") in plcStop finds
    // the lines that this script writes.
    const QString path = TestSupport::stubFolder() + "/sudo";
    QFile::remove(path);
    // %1 becomes the stub's path and %2 the process number. With 0 the "-gt 0" test fails and
    // nothing is ended; without that test, "kill -9 0" would hit the whole process group the
    // script runs in. The stop script is matched by its plain path, without the sandbox prefix.
    putFile(path,
            QStringLiteral("#!/bin/sh\n"
                           "echo \"$*\" >> \"%1.calls\"\n"
                           "if [ \"$1\" = /etc/init.d/S90codesys ] && [ %2 -gt 0 ]; then kill -9 %2; fi\n"
                           "exit 0\n")
                .arg(path)
                .arg(pidToEnd)
                .toUtf8());
    // The execute bit is what lets the text file be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // plcStop compares the full list of stop requests, so lines left by the row before would be
    // counted along with its own.
    QFile::remove(path + ".calls");
}

// Reads a button label from the message box's static property map. A key that is not there gives
// an empty string, which plcStop uses to state that a box has no second button.
QString boxLabel(const char *key)
{
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key).toString();
}

} // namespace

// The fixture is a local variable in each test, so its destructor takes the screen and the hooks
// back even when a failing check returns from the middle of a test. Qt Test runs the slots in the
// order of their declaration.
class TestDorvinHomeScreen : public QObject
{
    Q_OBJECT

private slots:
    // The waits are static in CHelper, so setting them once covers the process checks that plcStop
    // makes later.
    void initTestCase() { HMI::CHelper::setProcessCheckWaits(5000, 5000); }

    // Pins the state right after construction. The machine number comes from the fixture's default
    // configuration line "MaschinenNr=12.34"; the status text "Status" on "transparent" is the
    // start value that shows elsewhere that an action left the status line alone.
    void construction()
    {
        HomeFixture f;
        f.build();
        QQmlPropertyMap *map = f.screen->controlPropertyData();
        QCOMPARE(map->value("MaschinenNr.text").toString(), QStringLiteral("12.34"));
        QCOMPARE(f.screen->getMaschineSerialNumber(), QStringLiteral("12.34"));
        QCOMPARE(map->value("indicator.running"), QVariant(false));
        QCOMPARE(map->value("m_ibUpdate.enabled"), QVariant(true));
        QCOMPARE(map->value("userNameInput.text").toString(), QStringLiteral("TechnicianName"));
        // Holds for a missing key as well as for an empty text, because an invalid QVariant turns
        // into an empty string.
        QCOMPARE(map->value("pwdInput.text").toString(), QString());
        QCOMPARE(f.status(), QStringLiteral("Status"));
        QCOMPARE(f.colour(), QStringLiteral("transparent"));
        QVERIFY(!CL_Home::Util::m_bBackupOK);
        // The fixture's pointer was set by the factory when the screen asked for its stick
        // manager. Equality shows that the calls recorded in f.usb are those of this screen.
        QCOMPARE(f.screen->getUsbManagementBackend(), f.usb);
    }

    // Without a MaschinenNr line the key is left out of the map and not set to an empty text. The
    // check uses contains() because value() would read as empty in both cases.
    void configurationWithoutMachineNumber()
    {
        HomeFixture f;
        f.build("LastLanguageCode=en_GB\n");
        QVERIFY(!f.screen->controlPropertyData()->contains("MaschinenNr.text"));
    }

    void networkReset_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("goneAfter");
        // The three kinds cover nothing at the path, a plain file, and a folder with something in
        // it. The last one makes the removal fail whatever rights the user has, since neither
        // unlink nor rmdir takes a non-empty folder.
        QTest::newRow("no file") << "none"
                                 << "Nothing to remove: No Networksettingsfile exist"
                                 << "green" << true;
        QTest::newRow("file") << "file"
                              << "Remove Networksettings successful!"
                              << "green" << true;
        QTest::newRow("non-empty folder") << "folder"
                                          << "Remove Networksettings failed!"
                                          << "red" << false;
    }
    void networkReset()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(bool, goneAfter);
        HomeFixture f;
        f.build();
        const QString file = f.home + "/etc/interfaces";
        // Makes sure that the path prepared below is the one the screen works on. The
        // configuration holds it after build(), which sets the start values.
        QCOMPARE(Config::ConfigurationBase::strStaticIPAddress_File, file);
        // A former row can have left a folder or a file at this path, and each of the two calls
        // handles one of these cases.
        QDir(file).removeRecursively();
        QFile::remove(file);
        // The kind "none" matches neither branch and leaves the path empty.
        if (kind == "file")
            putFile(file, "auto eth0\n");
        else if (kind == "folder")
            putFile(file + "/inside", "x");
        f.screen->removeNetworkconfiguration_click();
        QCOMPARE(f.status(), text);
        QCOMPARE(f.colour(), colour);
        QCOMPARE(!QFileInfo::exists(file), goneAfter);
        // The folder row ends with its folder still there, so it is cleared here for whatever runs
        // next.
        QDir(file).removeRecursively();
    }

    void displaySize_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("catTimesOut");
        QTest::addColumn<int>("fromLinux");
        QTest::addColumn<int>("size");
        // "fromLinux" is the size read from the frame buffer's mode alone, "size" the result once
        // the parameter is taken into account; 0 means unknown. A size comes out just when both
        // agree: parameter 15 with the 1280x800 mode reads 10 from Linux and ends as 0.
        QTest::newRow("10 inch") << 10 << "U:1280x800p-60\n" << false << 10 << 10;
        QTest::newRow("15 inch") << 15 << "U:1360x768p-60\n" << false << 15 << 15;
        QTest::newRow("21 inch") << 21 << "U:1920x1080p-60\n" << false << 21 << 21;
        QTest::newRow("12 and unknown mode") << 12 << "U:800x600p-60\n" << false << 0 << 0;
        QTest::newRow("parameter 15, 10-inch mode") << 15 << "U:1280x800p-60\n" << false << 10 << 0;
        QTest::newRow("12, 10-inch mode") << 12 << "U:1280x800p-60\n" << false << 10 << 0;
        QTest::newRow("cat times out") << 15 << "" << true << 0 << 0;
    }
    void displaySize()
    {
        QFETCH(int, parameter);
        QFETCH(QString, mode);
        QFETCH(bool, catTimesOut);
        QFETCH(int, fromLinux);
        QFETCH(int, size);
        HomeFixture f;
        QByteArray par;
        // The loop includes 72, so the position that is set below has its line in the file.
        for (int i = 0; i <= 72; ++i)
            par += QByteArray::number(i) + ";0;0\n";
        putFile(f.home + "/P_Vorla_17/PLC/Config/Par01.par", par);
        f.build();
        // Module 1 is loaded before position 72 is set, because a later load would bring back the
        // 0 from the file.
        Parameters::ParameterAccess::ReLoad(1);
        Parameters::ParameterAccess::Set(1, 72, parameter);
        // The real "cat" reads the sandbox's mode file; a stub that hangs stands for a
        // frame buffer that does not answer.
        putFile(TestSupport::sandboxPath("/sys/class/graphics/fb0/mode"), mode.toUtf8());
        const QString hangingCat = TestSupport::stubFolder() + "/cat";
        QFile::remove(hangingCat);
        if (catTimesOut) {
            // "exec" puts the sleep in the script's place, so ending the started process ends the
            // sleep as well. Five seconds are well beyond the 500 ms limit set below.
            putFile(hangingCat, "#!/bin/sh\nexec sleep 5\n");
            QFile::setPermissions(hangingCat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        CHomeScreen::setDisplayModeTimeoutMs(catTimesOut ? 500 : 10000);

        QCOMPARE(int(CHomeScreen::getDisplaySizeFromLinux()), fromLinux);
        QCOMPARE(int(CHomeScreen::getDisplaySize()), size);
        // A parameter other than 10, 15 or 21 counts as 0. So 12 with the 1280x800 mode is a
        // mismatch (0 against 10) and gives a message, while 12 with an unknown mode is none (0
        // against 0) and stays silent, although the size is 0 in both.
        const bool mismatch = (parameter == 10 || parameter == 15 || parameter == 21 ? parameter : 0) != fromLinux;
        QCOMPARE(f.messages,
                 mismatch ? QStringList {"UnknownDisplaySize. PleaseConfigureDisplaySizeFirst."} : QStringList());
        // The calibration log names both readings.
        const QString log = f.home + "/P_Vorla_17/Log/" + QDate::currentDate().toString("yyyy") + "_Log.log";
        const QString text = QString::fromUtf8(fileBytes(log));
        QVERIFY(text.contains("static displaySizes CHomeScreen::getDisplaySizeFromParameter()"));
        QVERIFY(text.contains("static displaySizes CHomeScreen::getDisplaySizeFromLinux()"));
        // The stub and the short limit hold for the whole process; left in place, a later reading
        // of the display mode would hang and time out.
        QFile::remove(hangingCat);
        CHomeScreen::setDisplayModeTimeoutMs(10000);
    }

    void ipAddress_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("loopback") << "lo"
                                  << "127.0.0.1"
                                  << "green";
        QTest::newRow("missing interface") << "nosuch9"
                                           << "No IP Address available! "
                                           << "red";
    }
    void ipAddress()
    {
        QFETCH(QString, interface);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        HomeFixture f;
        f.build();
        StubTool::install("kv-vncserver");
        f.screen->setInterfaceName(interface);
        f.screen->showCurrentIPAddress();
        QCOMPARE(f.status(), text);
        QCOMPARE(f.colour(), colour);
        f.screen->showCurrentIPAddress();
        // Two calls of showCurrentIPAddress() start the program twice. Its record is written by a
        // separate process that can still be running when the method returns, hence the waiting
        // comparison.
        QTRY_COMPARE(StubTool::calls("kv-vncserver").size(), 2);
        StubTool::remove("kv-vncserver");
    }

    void rebootIsOneRequest()
    {
        HomeFixture f;
        f.build();
        // Without a stub the request cannot go through, but it is still noted among the system
        // actions, marked as refused. That makes it countable.
        StubTool::remove("sudo");
        // The list of system actions grows over the whole run, so the test looks just at the
        // entries behind this position.
        const int before = TestSupport::systemActions().size();
        f.screen->rebootApplication();
        const QStringList actions = TestSupport::systemActions().mid(before);
        QCOMPARE(actions.size(), 1);
        QVERIFY2(actions.first().endsWith("sudo reboot"), qPrintable(actions.first()));
        QVERIFY(actions.first().contains("refused"));
    }

    void backup_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("onto a stick") << true << "Backup is done successfully!"
                                      << "green";
        QTest::newRow("no stick") << false << "USBNotFound."
                                  << "red";
    }
    void backup()
    {
        QFETCH(bool, stick);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        HomeFixture f;
        f.build();
        QDir().mkpath(f.home + "/Vorla");
        putFile(f.home + "/P_Vorla_17/Data/machine.dat", "data");
        const QString mount = TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
        // Archives from an earlier run would upset the count of one that is expected below.
        QDir(mount).removeRecursively();
        if (stick) {
            f.usb->addStick("STICK", "/dev/sda1", mount);
            f.usb->freeSpaceMB = 64;
        }
        f.screen->m_ibBackupOld_Click();
        QCOMPARE(f.status(), text);
        QCOMPARE(f.colour(), colour);
        // The flag is static. The "no stick" row runs after the successful one, so it also shows
        // that the true of that row does not survive into a failed backup.
        QCOMPARE(CL_Home::Util::m_bBackupOK, stick);
        if (stick) {
            QVERIFY(f.messages.isEmpty());
            // No cipher keys are set here, so the machine archive stays a plain zip.
            const QStringList files = QDir(mount).entryList({"MachineBackup_12_34_*_Vorla.zip"}, QDir::Files);
            // The dot of machine number 12.34 becomes an underscore in the file name; the part
            // matched by the star is left open.
            QCOMPARE(files.size(), 1);
            // The backup takes the stick twice and gives it back both times.
            // TestDorvinMaintenance::imageUpdate skips these four entries, so a change here must
            // be followed there.
            QCOMPARE(f.usb->calls,
                     (QStringList {"mount /dev/sda1", "unmount /dev/sda1", "mount /dev/sda1", "unmount /dev/sda1"}));
            // Names inside the archive are relative to the home folder.
            QVERIFY(ZipManager::getZippedFiles(mount + files.first()).contains("P_Vorla_17/Data/machine.dat"));
        } else {
            QCOMPARE(f.messages, QStringList {"USBNotFound."});
        }
    }

    void recoverBackupPreparation()
    {
        HomeFixture f;
        f.build();
        StubTool::install("sudo");
        // "sudo" ends with 0 and "chmod" with 1, so the log shows whether a failure is put down to
        // the right step: the last step has its error line and the first has none.
        StubAnswer failing;
        failing.exitCode = 1;
        StubTool::install("chmod", failing);
        LogCapture log;
        f.screen->restoreBackup_click();
        // Absolute paths in the start script's folder below the panel root, whatever
        // this program's working folder.
        const QString folder = TestSupport::sandboxPath("/home/quelto/tmp/RecoverBackup");
        // The order counts: the root file system is made writable before the folder is created on
        // it. The change of rights is recorded by the "chmod" stub, so it does not go through
        // "sudo".
        QCOMPARE(StubTool::calls("sudo"), (QStringList {"mount -o remount,rw /", "mkdir -p " + folder + "/Recover/"}));
        QCOMPARE(StubTool::calls("chmod"), QStringList {"-cR 777 " + folder});
        const QStringList texts = log.texts(QtDebugMsg);
        QVERIFY(texts.contains("Give rights to write  0"));
        QVERIFY(texts.contains("create Recover Folder status  0"));
        QVERIFY(texts.contains("Give rights to Recover Folder  1"));
        QVERIFY(texts.contains("Error in Give rights to to Recover Folder"));
        QVERIFY(!texts.contains("Error in Give rights to write"));
        StubTool::remove("sudo");
        StubTool::remove("chmod");
    }

    void numberPadToggle()
    {
        HomeFixture f;
        f.build();
        QQmlPropertyMap *map = f.screen->controlPropertyData();
        // The key does not exist until the first toggle, and a missing key counts as hidden, so
        // the first call shows the pad.
        QVERIFY(!map->contains("numpadcolumn1.Visible"));
        f.screen->shownumpadCalculation();
        QCOMPARE(map->value("numpadcolumn1.Visible"), QVariant(true));
        f.screen->shownumpadCalculation();
        QCOMPARE(map->value("numpadcolumn1.Visible"), QVariant(false));
    }

    void mountLatestStick_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<bool>("mountWorks");
        QTest::addColumn<QString>("text");
        QTest::newRow("no stick") << false << true << "ErrorNoRemoveableDevice";
        QTest::newRow("mount refused") << true << false << "ProblemWithThisUSB";
        QTest::newRow("mounted") << true << true << "";
    }
    void mountLatestStick()
    {
        QFETCH(bool, stick);
        QFETCH(bool, mountWorks);
        QFETCH(QString, text);
        HomeFixture f;
        f.build();
        const QString mount = TestSupport::sandboxPath("/tmp/quelto/USB/sdb1/");
        if (stick)
            f.usb->addStick("LABEL", "/dev/sdb1", mount);
        // f.usb is null until build() has made the screen, so the stick can be scripted no earlier
        // than here.
        f.usb->mountResult = mountWorks;
        // A map of its own, empty at the start, lets the test show that a successful mount writes
        // no status at all.
        QQmlPropertyMap status;
        ExternalStorage::usbStorageDevice device;
        const bool mounted = CL_Home::Util::mountLatestUSBWithMessageHandling(status, &device);
        // An empty text in the row stands for success.
        QCOMPARE(mounted, text.isEmpty());
        QCOMPARE(status.value("strStatustext.Text").toString(), text);
        if (mounted) {
            QVERIFY(status.isEmpty());
            QCOMPARE(device.getLabel(), QStringLiteral("LABEL"));
            QCOMPARE(device.getDevPath(), QStringLiteral("/dev/sdb1"));
            QCOMPARE(device.getMountPath(), mount);
            // There is no unmount entry: the helper leaves the stick mounted, and giving it back
            // is up to the caller.
            QCOMPARE(f.usb->calls, QStringList {"mount /dev/sdb1"});
        } else {
            QCOMPARE(status.value("strStatustext.Color").toString(), QStringLiteral("red"));
            QVERIFY(device.isEmpty());
        }
    }

    void plcStop_data()
    {
        QTest::addColumn<bool>("plcRunning");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stubEndsPlc");
        QTest::addColumn<bool>("deviceExists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stopRequested");
        QTest::addColumn<bool>("erased");
        // The answer -2 stands in rows where no PLC runs and thus no question is asked; the test
        // does not use it there. In the "still running" row the stop is requested but the process
        // survives, and the device must then keep its content.
        QTest::newRow("running, Cancel") << true << int(HMI::AnswerCancel) << true << true << "ProcessCanceledByUser."
                                         << false << false;
        QTest::newRow("running, OK") << true << int(HMI::AnswerOK) << true << true
                                     << "ProcessFinished. TurnOffMachineAndInsertNewSd." << true << true;
        QTest::newRow("running, OK, still running")
            << true << int(HMI::AnswerOK) << false << true << "CouldNotStopPlc" << true << false;
        QTest::newRow("not running") << false << -2 << false << true << "ProcessFinished. TurnOffMachineAndInsertNewSd."
                                     << false << true;
        QTest::newRow("missing device") << false << -2 << false << false << "RetainDeviceNotFound: /dev/kv-fram0"
                                        << false << false;
    }
    void plcStop()
    {
        QFETCH(bool, plcRunning);
        QFETCH(int, answer);
        QFETCH(bool, stubEndsPlc);
        QFETCH(bool, deviceExists);
        QFETCH(QString, text);
        QFETCH(bool, stopRequested);
        QFETCH(bool, erased);
        HomeFixture f;
        f.build();
        const QString device = TestSupport::sandboxPath("/dev/kv-fram0");
        QFile::remove(device);
        // A filling other than zero makes an erased device differ from an untouched one.
        const QByteArray filled(4096, char(0xA5));
        if (deviceExists)
            putFile(device, filled);
        // The screen gets the path as it is on the panel, while the file lies below the sandbox
        // root. The error text of the "missing device" row shows the panel's form.
        f.screen->setRetainDevice("/dev/kv-fram0", true);

        QScopedPointer<TestSupport::DummyProcess> plc;
        if (plcRunning) {
            plc.reset(new TestSupport::DummyProcess("codesyscontrol"));
            QTRY_VERIFY(HMI::CHelper::checkIfProcessIsRunning_ByName("codesyscontrol"));
        }
        // Comes after the start of the dummy process, because its number is written into the
        // script. A 0 gives a stub that leaves the process running.
        installStopStub(plc && stubEndsPlc ? plc->pid() : 0);

        f.screen->prepareForOtherSDCard_click();
        if (plcRunning) {
            QCOMPARE(HMI::CMessageBoxDialog::getText(),
                     QStringLiteral("PLCWillBeSwitchedOff. ThisCanLeadToDangerousMovements!"));
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Achtung!"));
            QCOMPARE(boxLabel("cmd1.Text"), QStringLiteral("cmdOK"));
            QCOMPARE(boxLabel("cmd2.Text"), QStringLiteral("cmdCancel"));
            // As long as the question is open, nothing may have been erased.
            QCOMPARE(fileBytes(device), filled);
            // In the Cancel row the second answer, an OK, would stop the PLC and erase the device
            // if the question were still pending; the checks below show that neither happens.
            f.screen->getMessageBoxDialogBackend()->closeRequested(answer);
            // A second answer finds no question any more.
            f.screen->getMessageBoxDialogBackend()->closeRequested(HMI::AnswerOK);
        }
        QCOMPARE(HMI::CMessageBoxDialog::getText(), text);
        QCOMPARE(boxLabel("cmd1.Text"), QStringLiteral("cmdOK"));
        QCOMPARE(boxLabel("cmd2.Text"), QString());
        const QStringList stops = StubTool::calls("sudo").filter("S90codesys");
        QCOMPARE(stops, stopRequested ? QStringList {"/etc/init.d/S90codesys stop"} : QStringList());
        // A missing device must stay missing: opening the path for writing could create a plain
        // file there.
        if (!deviceExists)
            QVERIFY(!QFileInfo::exists(device));
        else
            QCOMPARE(fileBytes(device), erased ? QByteArray(4096, '\0') : filled);
        if (plc && !stubEndsPlc)
            QVERIFY(plc->isRunning());
        StubTool::remove("sudo");
    }
};

// The moc output is included below because a class with Q_OBJECT that stands in a .cpp file needs
// its meta-object code in the same translation unit.
PANEL_GUI_TEST_MAIN(TestDorvinHomeScreen)
#include "tst_dorvinhomescreen.moc"
