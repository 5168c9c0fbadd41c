/*
 * Runs the home screen's maintenance jobs inside the sandbox: the panel image update and the
 * reminder after it, the hand-over to the updater, the touch calibration and the touch
 * controller's firmware update. Real "tar", "zip" and "md5sum" make the stick's content, while
 * shell stubs take the place of programs that would change the system and record their arguments.
 * A test prepares files, stubs and stick, triggers one action on the HomeFixture's screen and
 * compares status line, messages, stick calls, stub records and the machine's yearly log. The
 * sandbox outlives a test, so init() clears the stick folder and the log beforehand, and tests put
 * back the static hooks they set.
 */
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/Backend/Utilities/startappinfo.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

using TestFiles::fileBytes;
using TestFiles::putFile;
using TestSupport::StubAnswer;
using TestSupport::StubTool;

namespace {

// The slashes at both ends matter. The constant is appended to the sandbox and image folders, file
// names are appended to it, and with a dot in front it is the member name inside the root file
// system archive.
const QString kDtbs = "/boot/dtbs/3.14.52-brisel-velmora/";

// The trailing slash is part of the contract: callers append file names directly.
QString stickFolder()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}

// The machine's yearly log, which holds the calibration and traceability lines.
QString calibrationLog()
{
    return TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/") + QDate::currentDate().toString("yyyy")
        + "_Log.log";
}

// Gives the whole log as one text. The checks with contains() are meaningful because init() has
// removed the file, so the lines come from the current row.
QString calibrationText()
{
    return QString::fromUtf8(fileBytes(calibrationLog()));
}

// setPermissions replaces the whole set of bits, so group and others have no rights afterwards.
// The stubs are started by the user who owns them.
void makeExecutable(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs a real tool in a folder and fails the test when it fails.
void run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
         QByteArray *output = nullptr)
{
    QProcess process;
    // An empty folder name leaves the tool in the test program's own working folder.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A failing check returns from this helper and not from the test that called it: the test is
    // marked as failed but goes on with whatever the tool left behind.
    QVERIFY2(process.waitForFinished(30000), qPrintable(program));
    // The exit code has a meaning just after a normal exit, so both are asked for. The error
    // output is kept apart from the normal output, which goes to the caller unmixed.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(program + ": " + process.readAllStandardError()));
    if (output)
        *output = process.readAllStandardOutput();
}

// "sudo" that records its arguments, runs "tar" for real and answers the image
// update's enabling tool with the given code.
void installSudo(int enableCode)
{
    const QString path = TestSupport::stubFolder() + "/sudo";
    // imageUpdate compares the complete list of calls, so a row must not start with the lines of
    // the one before.
    StubTool::remove("sudo");
    // "tar" is run for real, as the test looks at the files it unpacks: "shift" drops the word
    // "tar", and "$@" hands the other arguments on one by one, so a path with blanks stays whole.
    // Other commands, among them the remount and the reboot, are just recorded and end with 0.
    // arg() replaces markers with digits, so the "%s" of printf stays.
    putFile(path,
            QStringLiteral("#!/bin/sh\n"
                           "printf '%s\\n' \"$*\" >> \"%1.calls\"\n"
                           "case \"$1\" in\n"
                           "  tar) shift; exec tar \"$@\" ;;\n"
                           "  kv-update-enable) exit %2 ;;\n"
                           "esac\n"
                           "exit 0\n")
                .arg(path)
                .arg(enableCode)
                .toUtf8());
    // putFile writes plain text; without this step the script could not be started.
    makeExecutable(path);
}

// A machine parameter file whose display size (module 1, position 72) is set, and
// the frame buffer's mode line.
void setDisplay(int parameter, const QByteArray &mode)
{
    // Needs the parameter file, so tests call writeParameterFile() and build() first. It can be
    // called again within a test to turn the panel into another size, as calibrationErrorStays
    // does.
    Parameters::ParameterAccess::ReLoad(1);
    Parameters::ParameterAccess::Set(1, 72, parameter);
    putFile(TestSupport::sandboxPath("/sys/class/graphics/fb0/mode"), mode);
}

// Writes 73 lines, from "0;0;0" to "72;0;0", so that the display size's position 72 is in the
// file.
void writeParameterFile(const QString &home)
{
    QByteArray par;
    for (int i = 0; i <= 72; ++i)
        par += QByteArray::number(i) + ";0;0\n";
    putFile(home + "/P_Vorla_17/PLC/Config/Par01.par", par);
}

// The touch package's programs: one script that records its arguments beside the
// control files and answers as they say.
QByteArray touchStub(const QString &control)
{
    // The same text is stored under three names, and the name it is started by picks the branch.
    // The control files are read at run time, so a test sets the answers without touching the
    // package and its hashes. The call is recorded before the sleep, so a query that is cut off by
    // the timeout still counts as started.
    return QStringLiteral("#!/bin/sh\n"
                          "n=$(basename \"$0\")\n"
                          "c='%1'\n"
                          "printf '%s\\n' \"$*\" >> \"$c/$n.calls\"\n"
                          "case \"$n\" in\n"
                          "  eGalaxInfo_ARMhf)\n"
                          "    sleep \"$(cat \"$c/info.sleep\")\"\n"
                          "    echo 'Driver: 5.14'\n"
                          "    echo \"FW Type: $(cat \"$c/type\")\"\n"
                          "    exit 0 ;;\n"
                          "  eUpdate2_ARMhf) exit \"$(cat \"$c/update.code\")\" ;;\n"
                          "  eSensorTester_ARMhf) exit \"$(cat \"$c/test.code\")\" ;;\n"
                          "esac\n"
                          "exit 0\n")
        .arg(control)
        .toUtf8();
}

} // namespace

// Qt Test calls init() before each test and, where there is a table, before each of its rows. Stub
// programs, timeouts and the test clock are not part of init(), so a new test has to undo its own
// changes to them.
class TestDorvinMaintenance : public QObject
{
    Q_OBJECT

    QString touchControl() const { return TestSupport::sandboxPath("/touch-stub"); }

    // Writes "touch_update_<version>.tar.xz" onto the stick: the size folder with the
    // maker's programs, the firmware, the test settings and "hashes" by md5sum; then
    // spoils it as asked.
    void buildTouchPackage(const QString &version, const QString &spoil)
    {
        // The package is put together beside the stick and removed at the end, so the tested code
        // can work with nothing but the archive.
        const QString work = TestSupport::sandboxPath("/package-" + version);
        QDir(work).removeRecursively();
        const QString size = work + "/15inch/";
        QDir().mkpath(size);
        for (const char *program : {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf", "eSensorTester_ARMhf"}) {
            putFile(size + program, touchStub(touchControl()));
            makeExecutable(size + program);
        }
        putFile(size + "fw.32I", "firmware " + version.toUtf8());
        putFile(size + "SensorTestDefault.ini", "[Test]\nLevel=3\n");
        QByteArray hashes;
        // Run inside the size folder, "md5sum" writes bare file names, and its lines follow the
        // order of the arguments. The first line therefore belongs to eGalaxInfo_ARMhf, which the
        // "upper case" case below relies on.
        run("md5sum", {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf", "eSensorTester_ARMhf", "fw.32I", "SensorTestDefault.ini"},
            size, &hashes);
        // The hashes exist already at this point, so a changed firmware file no longer fits its
        // line. "upper case" alters the 32 hex digits at the start of the first line, "one blank"
        // shortens the two-character gap that "md5sum" puts before a name, and "missing file" adds
        // a well-formed line for a file that is not there. An empty text changes nothing.
        if (spoil == "changed byte")
            putFile(size + "fw.32I", "firmwarE " + version.toUtf8());
        else if (spoil == "upper case")
            hashes = hashes.left(32).toUpper() + hashes.mid(32);
        else if (spoil == "one blank")
            hashes.replace("  fw.32I", " fw.32I");
        else if (spoil == "missing file")
            hashes += "0123456789abcdef0123456789abcdef  gone.bin\n";
        else if (spoil == "cut-off byte")
            hashes += "\xd0"; // the start of a two-byte character, and nothing after it
        // Written last, since it can have been changed just above; it does not list itself.
        putFile(size + "hashes", hashes);
        QDir().mkpath(stickFolder());
        // With "-C" the names in the archive start at "15inch/", which is where touchFirmware
        // expects the files after unpacking.
        run("tar", {"-cJf", stickFolder() + "touch_update_" + version + ".tar.xz", "-C", work, "15inch"});
        QDir(work).removeRecursively();
    }

private slots:
    void initTestCase() { HMI::CHelper::setProcessCheckWaits(5000, 5000); }

    void init()
    {
        // Without this, a package or backup of an earlier row would be found on the stick again.
        QDir(stickFolder()).removeRecursively();
        QFile::remove(calibrationLog());
        // An empty version takes the override away, so the panel's real version is used, as the
        // second row of imageVersionText shows.
        CBackendBase::setImageVersionForTest({});
    }

    // ---- panel image update -------------------------------------------------------------

    void imageUpdate_data()
    {
        // "running" is the image version the panel claims to have, and "usbAfterBackup" lists the
        // stick calls that follow those of the backup, which comes first in this job.
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("mountWorks");
        QTest::addColumn<bool>("imageFolder");
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<int>("enableCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("sudoCalls");
        QTest::addColumn<QStringList>("usbAfterBackup");

        const QString done = "Backup is done successfully. Machine will now restart automatically. The USB must "
                             "remain plugged in during the restart! ";
        // The archive's member is "./boot/dtbs/3.14.52-brisel-velmora/board.dtb". Stripping four
        // components takes off ".", "boot", "dtbs" and the version folder, so "board.dtb" lands
        // directly in the target folder. The member name after "--" limits the unpacking to this
        // one folder.
        const QString tarCall = "tar -xvf " + stickFolder() + "kv-update/rootfs.tar -C "
            + TestSupport::sandboxPath(kDtbs) + " --strip-components 4 -- ." + kDtbs;
        // A successful update unmounts the stick before the reboot; an update that ends with an
        // error leaves it mounted.
        const QStringList restarted {"mount /dev/sda1", "unmount /dev/sda1"};
        const QStringList keptMounted {"mount /dev/sda1"};

        // The order of the calls is part of the check: the root is made writable before the files
        // are replaced, the update is enabled after that, and the reboot comes last.
        QTest::newRow("01.03.00: device-tree repair, enable, restart")
            << "01.03.00" << true << true << QByteArray() << 0 << done << "green"
            << QStringList {"mount -o remount,rw /", tarCall, "kv-update-enable", "reboot"} << restarted;
        // 01.04.03 is the last version that counts as old and needs the "kv-update" folder on the
        // stick. Without it the job ends before any "sudo" call. With it, as in the next row, the
        // update is enabled, but the device tree is not repaired.
        QTest::newRow("01.04.03 is old: no image folder, no enable")
            << "01.04.03" << true << false << QByteArray() << 0
            << "No Update Image software found on USB. Insert USB with software "
            << "red" << QStringList() << keptMounted;
        QTest::newRow("01.04.03 with the image folder: enable, restart")
            << "01.04.03" << true << true << QByteArray() << 0 << done << "green"
            << QStringList {"kv-update-enable", "reboot"} << restarted;
        // From 01.04.04 on the folder is not asked for. The first line of the VERSION file in the
        // zip, "01.04.05", is logged as 1.4.5, and the line after it is ignored.
        QTest::newRow("01.04.04 is new: target version logged")
            << "01.04.04" << true << false << QByteArray("01.04.05\nbuild 7\n") << 0 << done << "green"
            << QStringList {"kv-update-enable", "reboot"} << restarted;
        // A version that cannot be parsed does not stop the update: it takes the way of the new
        // versions and is not asked for the image folder.
        QTest::newRow("unparsable running version: enabled directly")
            << "garbage" << true << false << QByteArray() << 0 << done << "green"
            << QStringList {"kv-update-enable", "reboot"} << restarted;
        // The exit codes 1 to 5 have texts of their own; 9 is an example of a code without one.
        // After an error there is no reboot, so "kv-update-enable" is the one recorded call.
        const QList<QPair<int, QString>> codes {{1, "FileCouldNotBeUnpacked"},
                                                {2, "FileIsCorrupt"},
                                                {3, "FileNotFound"},
                                                {4, "ChecksumIsWrong"},
                                                {5, "ImageNoLongerSupported. UpdateToVersion1.4.3First."},
                                                {9, "UnknownError"}};
        for (const auto &code : codes) {
            QTest::addRow("enable ends with %d", code.first)
                << "01.04.04" << true << false << QByteArray() << code.first << code.second << "red"
                << QStringList {"kv-update-enable"} << keptMounted;
        }
        // The refusal hits the backup as well. The update still tries to mount once itself, and it
        // is its text that stays in the status line.
        QTest::newRow("mount refused: red text, no restart")
            << "01.04.04" << false << true << QByteArray() << 0
            << "No removable USB device found. Insert USB with software "
            << "red" << QStringList() << QStringList {"mount /dev/sda1"};
    }
    void imageUpdate()
    {
        QFETCH(QString, running);
        QFETCH(bool, mountWorks);
        QFETCH(bool, imageFolder);
        QFETCH(QByteArray, versionFile);
        QFETCH(int, enableCode);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QStringList, sudoCalls);
        QFETCH(QStringList, usbAfterBackup);

        HomeFixture f;
        f.build();
        QDir().mkpath(f.home + "/Vorla");
        installSudo(enableCode);
        CBackendBase::setImageVersionForTest(running);
        const QString dtbs = TestSupport::sandboxPath(kDtbs);
        // The row with 01.03.00 replaces the file, so each row starts again with the content
        // "old".
        QDir(dtbs).removeRecursively();
        QDir().mkpath(dtbs);
        putFile(dtbs + "board.dtb", "old");
        QDir().mkpath(stickFolder());
        if (imageFolder) {
            // The new image's device-tree files, inside its root file system archive.
            const QString image = TestSupport::sandboxPath("/image");
            QDir(image).removeRecursively();
            putFile(image + kDtbs + "board.dtb", "new");
            // A file outside the device-tree folder, to show that the repair does not unpack the
            // whole image.
            putFile(image + "/etc/hostname", "panel");
            QDir().mkpath(stickFolder() + "kv-update");
            // Packing "." makes the member names begin with "./". The repair names its member with
            // the same beginning, and "tar" would not find it otherwise.
            run("tar", {"-cf", stickFolder() + "kv-update/rootfs.tar", "-C", image, "."});
        }
        if (!versionFile.isEmpty()) {
            putFile(TestSupport::sandboxPath("/zip/kv-update/VERSION"), versionFile);
            // Run in the parent folder, so the entry is called "kv-update/VERSION" inside the zip.
            run("zip", {"-qr", stickFolder() + "kv-update.zip", "kv-update"}, TestSupport::sandboxPath("/zip"));
        }
        f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        f.usb->freeSpaceMB = 64;
        f.usb->mountResult = mountWorks;

        LogCapture log;
        // System actions pile up over the whole run; the reboot is counted from this position on.
        const int actionsBefore = TestSupport::systemActions().size();
        f.screen->m_ibUpdateImage_Click();

        QCOMPARE(f.status(), text);
        QCOMPARE(f.colour(), colour);
        QCOMPARE(StubTool::calls("sudo"), sudoCalls);
        // A successful backup mounts and unmounts the stick twice first.
        const QStringList usbCalls = f.usb->calls.mid(mountWorks ? 4 : 1);
        QCOMPARE(usbCalls, usbAfterBackup);
        // The repair belongs to 01.03.00 alone. The other old version in the table, 01.04.03, must
        // keep its file.
        QCOMPARE(QString::fromUtf8(fileBytes(dtbs + "board.dtb")), running == "01.03.00" ? "new" : "old");
        QVERIFY(!QFileInfo::exists(dtbs + "etc"));

        const bool parsed = running != "garbage";
        if (mountWorks) {
            // The log shows the parsed form, which drops leading zeros as in the target line,
            // where 01.04.05 becomes 1.4.5. For an unparsable version the text after the colon is
            // empty, and the check then covers just the label.
            const QString shown = parsed ? Version::VersionInfo(running, nullptr).toString() : QString();
            QVERIFY(log.contains("Current Image Version: " + shown));
            QVERIFY(calibrationText().contains("Current Image Version: "));
        }
        if (running == "01.03.00")
            QVERIFY(log.contains("Replacing dtbs - files because old version was 01.03.00"));
        const bool target = !versionFile.isEmpty();
        // Compared with a bool and not merely verified, so that a target line in a row without a
        // VERSION file fails the test as well.
        QCOMPARE(log.contains("Target Image Version: 1.4.5"), target);
        QCOMPARE(calibrationText().contains("Target Image Version: 1.4.5"), target);
        if (enableCode != 0 && !sudoCalls.isEmpty()) {
            QVERIFY(log.contains(
                QString("kv-update-enable error-value = %1 ; Error String =  %2").arg(enableCode).arg(text)));
            QVERIFY(calibrationText().contains(text));
        }
        // The request is noted exactly once, and just in the rows whose list of "sudo" calls has
        // the reboot.
        QCOMPARE(TestSupport::systemActions().mid(actionsBefore).filter("sudo reboot").size(),
                 sudoCalls.contains("reboot") ? 1 : 0);
        StubTool::remove("sudo");
    }

    void imageUpdateWithoutStick()
    {
        HomeFixture f;
        f.build();
        installSudo(0);
        // Without a stick the job stops at its first step: one message, no mount, no "sudo" call,
        // and the status line keeps its start text.
        f.screen->m_ibUpdateImage_Click();
        QCOMPARE(f.messages, QStringList {"USB not found"});
        QCOMPARE(f.usb->calls, QStringList());
        QCOMPARE(StubTool::calls("sudo"), QStringList());
        QCOMPARE(f.status(), QStringLiteral("Status"));
        StubTool::remove("sudo");
    }

    void deviceTreeRepairShowsItself()
    {
        HomeFixture f;
        f.build();
        installSudo(0);
        CBackendBase::setImageVersionForTest("01.03.00");
        f.usb->addStick("STICK", "/dev/sda1", "/no/such/stick; touch /tmp/x/");
        // Called on its own because the yellow text is just a stage of the update: in imageUpdate
        // the final text has replaced it by the time the test looks.
        f.screen->resolveErrorImageVersion();
        QCOMPARE(f.status(), QStringLiteral("Replacing dtbs - files"));
        QCOMPARE(f.colour(), QStringLiteral("yellow"));
        // The stick's path is one argument: no shell ever parses it.
        const QStringList actions = TestSupport::systemActions();
        QVERIFY(actions.contains("tool sudo mount -o remount,rw /"));
        QVERIFY(actions.contains("tool sudo tar -xvf /no/such/stick; touch /tmp/x/kv-update/rootfs.tar -C "
                                 + TestSupport::sandboxPath(kDtbs) + " --strip-components 4 -- ." + kDtbs));
        StubTool::remove("sudo");
    }

    void versionFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: a zip without the file
        QTest::addColumn<bool>("zipFile");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("logLine");
        // A zip without the file and a missing zip give the same log line, while an unreadable
        // version has a line of its own. In all three cases the result is an empty string.
        QTest::newRow("version file") << QByteArray("01.04.05\nrest\n") << true << "1.4.5"
                                      << "Found Image Version Infofile with Version: 1.4.5";
        QTest::newRow("zip without the file") << QByteArray() << true << ""
                                              << "No Image Version File was found";
        QTest::newRow("garbage") << QByteArray("nonsense\n") << true << ""
                                 << "Couldn't parse version";
        QTest::newRow("no zip") << QByteArray() << false << ""
                                << "No Image Version File was found";
    }
    void versionFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, zipFile);
        QFETCH(QString, version);
        QFETCH(QString, logLine);
        HomeFixture f;
        f.build();
        const QString source = TestSupport::sandboxPath("/zip");
        QDir(source).removeRecursively();
        // Gives the zip an entry in the row without a VERSION file, so that row tests a proper
        // archive that lacks the file.
        putFile(source + "/kv-update/other.txt", "x");
        if (!content.isEmpty())
            putFile(source + "/kv-update/VERSION", content);
        QDir().mkpath(stickFolder());
        if (zipFile)
            run("zip", {"-qr", stickFolder() + "kv-update.zip", "kv-update"}, source);
        f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        LogCapture log;
        QCOMPARE(f.screen->readImageversionFromUSB(), version);
        QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
        QVERIFY(
            log.contains("Check Update file : " + stickFolder() + "kv-update.zip for Image Version Information File "));
    }

    void versionFileWithoutStick()
    {
        HomeFixture f;
        f.build();
        // The method itself tells the user that the stick is missing and then returns an empty
        // string, the same as for an unreadable version, so a caller cannot tell the two apart by
        // the result.
        QCOMPARE(f.screen->readImageversionFromUSB(), QString());
        QCOMPARE(f.messages, QStringList {"USB not found"});
    }

    void imageVersionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("version") << "01.04.04"
                                 << "01.04.04"
                                 << "green";
        // An empty override lets the real system answer, so the expected text is worked out on the
        // machine that runs the test.
        QTest::newRow("real product version") << "" << QSysInfo::productVersion() << "green";
    }
    void imageVersionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        HomeFixture f;
        f.build();
        CBackendBase::setImageVersionForTest(version);
        f.screen->showImageVersionText();
        // A system can report no product version at all; the row then expects the red error text
        // instead of the green version.
        QCOMPARE(f.status(), text.isEmpty() ? QStringLiteral("No Imageversion available! ") : text);
        QCOMPARE(f.colour(), text.isEmpty() ? QStringLiteral("red") : colour);
    }

    // ---- reminder after an image update --------------------------------------------------

    void reminder_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("machineFolder");
        QTest::addColumn<bool>("pulse");
        // The button pulses just when both conditions hold: the stick has a backup from today or
        // yesterday, and the panel has no machine folder. The last two rows break one condition
        // each.
        QTest::newRow("today, no machine folder") << 0 << false << true;
        QTest::newRow("yesterday, no machine folder") << 1 << false << true;
        QTest::newRow("day before yesterday") << 2 << false << false;
        QTest::newRow("today with a machine folder") << 0 << true << false;
    }
    void reminder()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, machineFolder);
        QFETCH(bool, pulse);
        // Just after midnight: "yesterday" is the calendar day before.
        const QDateTime now(QDate(2026, 3, 1), QTime(0, 5));
        // With the clock at five past midnight on the first of March, one day back gives a file
        // name with the last day of February. All names carry the time 1200, so "today" is even
        // later than the clock: the day counts, not the hours that have passed.
        Platform::setLocalDateTimeForTest(now);
        HomeFixture f;
        // Earlier tests leave the machine folder behind. It has to go before build(), which makes
        // it again just in the row that asks for it.
        QDir(f.home + "/P_Vorla_17").removeRecursively();
        f.build("MaschinenNr=1\n", machineFolder);
        putFile(stickFolder() + "backup-" + now.date().addDays(-daysAgo).toString("yyyy.MM.dd") + "-1200.tar", "t");
        // A name that fits the pattern but holds no date must not upset the search.
        putFile(stickFolder() + "backup-other.tar", "t");
        f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        // Switched on by hand, so the rows without a reminder show that the check turns the
        // animation off and does not merely leave it alone.
        f.screen->controlPropertyData()->insert("buttonUpdateImage_Animation.running", true);
        f.screen->checkIfstartedAfterFAT32Update();
        QCOMPARE(f.screen->controlPropertyData()->value("buttonUpdateImage_Animation.running").toBool(), pulse);
        if (pulse) {
            QCOMPARE(f.status(),
                     QStringLiteral("In order to finalize the image update, press \"Update Image\" again."));
            QCOMPARE(f.colour(), QStringLiteral("red"));
        } else {
            QCOMPARE(f.status(), QStringLiteral("Status"));
        }
        // The stick is mounted for the search and given back in every row, whether the reminder
        // appears or not.
        QCOMPARE(f.usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        // The clock goes back to the real time, and the log folder removed above is made again for
        // the tests that follow.
        Platform::setLocalDateTimeForTest({});
        QDir().mkpath(f.home + "/P_Vorla_17/Log");
    }

    // ---- hand-over to the updater ----------------------------------------------------------

    void startAppInfo_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no script
        QTest::addColumn<bool>("allApps");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("missing") << QByteArray() << false << ""
                                 << "Start app file not found ";
        // The first marker counts: 2.1.0 is taken and the later 9.9 is ignored.
        QTest::newRow("marker in a later line")
            << QByteArray("#!/bin/sh\n# start the panel\nStartAppVersion=2.1.0\nStartAppVersion=9.9\n") << true
            << "2.1.0"
            << "Version string in start app is 2.1.0";
        // The marker's presence is enough for "starts all apps", whatever follows it. The log text
        // is the line with "StartAppVersion=" taken out, so "# StartAppVersion=next" becomes "#
        // next", and the version reads "Unknown".
        QTest::newRow("marker with any text") << QByteArray("# StartAppVersion=next\n") << true << "Unknown"
                                              << "Version string in start app is # next";
        QTest::newRow("without marker") << QByteArray("#!/bin/sh\nexec Vorla\n") << false << ""
                                        << "Version not found in start_app.";
        // Bytes that look like a UTF-16 byte-order mark: the script is still read as UTF-8.
        QTest::newRow("UTF-16 mark bytes")
            << QByteArray("\xff\xfe#!/bin/sh\nStartAppVersion=1.0.2\n") << true << "1.0.2"
            << "Version string in start app is 1.0.2";
    }
    void startAppInfo()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, allApps);
        QFETCH(QString, version);
        QFETCH(QString, logLine);
        const QString path = TestSupport::sandboxPath("/home/quelto/start-app.sh");
        QFile::remove(path);
        if (!script.isEmpty())
            putFile(path, script);
        // The script is read in the constructor of StartAppInfo, so the capture has to exist
        // before that object.
        LogCapture log;
        const Utilities::StartAppInfo info;
        QCOMPARE(info.startAppStartsAllApps(), allApps);
        // getVersion() can be null, as it is for a missing script or one without the marker, so it
        // is checked before use.
        QCOMPARE(info.getVersion() ? info.getVersion()->toString() : QString(), version);
        QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
        if (script.isEmpty())
            QVERIFY(log.contains("Start app file not found " + path));
        QFile::remove(path);
    }

    void handOver_data()
    {
        QTest::addColumn<QByteArray>("blkid");
        QTest::addColumn<bool>("pelmarOnStick");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("exitCode"); // -1: the tool stays open
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("startArgs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logLine");

        // The real stick manager gets these lines as output of "blkid". The "/dev/sda1" device
        // counts as a stick, the "/dev/mmcblk1p1" one does not.
        const QByteArray stick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";
        const QByteArray other = "/dev/mmcblk1p1: LABEL=\"boot\" UUID=\"0000-0001\" TYPE=\"vfat\"\n";
        const QByteArray withMarker = "#!/bin/sh\nStartAppVersion=1.0.2\n";
        const QByteArray withoutMarker = "#!/bin/sh\nexec Vorla\n";
        // The exit code tells the start script what to do next. If the script has the marker, it
        // can start the updater itself: the tool ends with 100 and starts nothing. Without the
        // marker the tool starts the updater and ends with 0.
        QTest::newRow("start script starts it: exit 100")
            << stick << true << withMarker << "offscreen" << 100 << false << ""
            << ""
            << "start-app.sh can start Pelmar";
        QTest::newRow("started by the tool: exit 0") << stick << true << withoutMarker << "offscreen" << 0 << true << ""
                                                     << ""
                                                     << "Closing app after starting Pelmar from this app.";
        // Under the remote view the updater gets a platform argument, so that it comes up there
        // too; on another platform it is started without arguments.
        QTest::newRow("started under the remote view")
            << stick << true << withoutMarker << "vnc" << 0 << true << "-platform vnc:size=1275x805"
            << ""
            << "Closing app after starting Pelmar from this app.";
        // If the copy fails, with no updater on the stick or no stick at all, the tool stays open
        // and shows the reason in red. The -1 is the value with which the test ends the loop
        // itself.
        QTest::newRow("no updater on the stick") << stick << false << withMarker << "offscreen" << -1 << false << ""
                                                 << "Die Datei <" + stickFolder() + "Pelmar> ist nicht vorhanden"
                                                 << "Could not copy Pelmar, aborting.";
        QTest::newRow("no stick") << other << true << withMarker << "offscreen" << -1 << false << ""
                                  << "ErrorNoRemoveableDevice"
                                  << "Could not copy Pelmar, aborting.";
    }
    void handOver()
    {
        QFETCH(QByteArray, blkid);
        QFETCH(bool, pelmarOnStick);
        QFETCH(QByteArray, script);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(bool, starts);
        QFETCH(QString, startArgs);
        QFETCH(QString, text);
        QFETCH(QString, logLine);

        // The program's own stick manager runs in this test, so its calls of "mount" and "umount"
        // are caught here and counted at the end.
        StubTool::install("mount");
        StubTool::install("umount");
        // An empty list of mounts means that nothing is mounted when the test begins.
        putFile(TestSupport::sandboxPath("/proc/self/mounts"), "");
        QDir().mkpath(Config::ConfigurationBase::DISK_LABEL_PATH);
        const QString marker = TestSupport::sandboxPath("/pelmar-started");
        QFile::remove(marker);
        const QString panelCopy = TestSupport::sandboxPath("/home/quelto/Update/Pelmar");
        // The old and the new updater differ in their text, so the content of the panel's copy
        // shows later which of them is there.
        const QByteArray oldCopy = "#!/bin/sh\n# the panel's working updater\n";
        putFile(panelCopy, oldCopy);
        // The new updater writes its arguments to a ".part" file and renames it afterwards. The
        // marker thus appears with its full content, and the test can read it as soon as it
        // exists. printf adds no line end, so a start without arguments leaves an empty marker.
        const QByteArray newCopy =
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1.part'\nmv '%1.part' '%1'\n").arg(marker).toUtf8();
        QDir(stickFolder()).removeRecursively();
        if (pelmarOnStick)
            putFile(stickFolder() + "Pelmar", newCopy);
        putFile(TestSupport::sandboxPath("/home/quelto/start-app.sh"), script);
        CHomeScreen::setPlatformNameForTest(platform);

        HomeFixture f;
        // Has to be set before build(), which takes the "blkid" answer from it and picks the real
        // stick manager because it is not empty.
        f.realSticks = blkid;
        f.build();
        QCOMPARE(f.screen->getUsbManagementBackend()->availableUSBs(), blkid.startsWith("/dev/sd") ? 1 : 0);

        LogCapture log;
        // QCoreApplication::exit() has no effect before the event loop runs, so the hand-over is
        // queued and starts from inside exec(). The captured locals outlive the call because
        // exec() is run in this same function.
        QTimer::singleShot(0, [&] {
            f.screen->startPelmar();
            // A tool that stays open: end the loop here.
            if (!log.contains("Quitting application Dorvin with exit code"))
                QCoreApplication::exit(-1);
        });
        const int loopResult = QCoreApplication::exec();
        // The platform name is static and goes back to the real one before the first check can
        // return from the test.
        CHomeScreen::setPlatformNameForTest({});

        QCOMPARE(loopResult, exitCode);
        QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
        if (!text.isEmpty()) {
            QCOMPARE(f.status(), text);
            QCOMPARE(f.colour(), QStringLiteral("red"));
        }
        if (exitCode >= 0) {
            QCOMPARE(fileBytes(panelCopy), newCopy);
            // The mask keeps the four groups of three bits for owner, current user, group and
            // others. The expected value is rwxr-xr-x; the user bits equal the owner bits because
            // the test owns the file.
            QCOMPARE(QFileInfo(panelCopy).permissions() & 0x7777,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                         | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            QVERIFY(log.contains("Pelmar successfully copied to: " + panelCopy));
        } else {
            // The working updater of the panel stays as it was.
            QCOMPARE(fileBytes(panelCopy), oldCopy);
        }
        QCOMPARE(f.screen->updaterStarted(), starts);
        if (starts) {
            QVERIFY(TestSupport::systemActions().join('\n').contains("detached " + panelCopy));
            // The updater runs detached, so its marker can appear some time after the loop has
            // ended.
            QTRY_VERIFY(QFileInfo::exists(marker));
            QCOMPARE(QString::fromUtf8(fileBytes(marker)), startArgs);
        } else {
            // A process started against expectation gets 200 ms to write its marker; an immediate
            // look could miss it.
            QTest::qWait(200);
            QVERIFY(!QFileInfo::exists(marker));
        }
        // The stick is unmounted whenever it was mounted.
        QCOMPARE(StubTool::calls("umount").size(), StubTool::calls("mount").size());
        // The stick is mounted in all rows that have one, also where the updater then turns out to
        // be missing from it.
        QCOMPARE(StubTool::calls("mount").size(), blkid.startsWith("/dev/sd") ? 1 : 0);
        QFile::remove(TestSupport::sandboxPath("/home/quelto/start-app.sh"));
    }

    // ---- touch calibration ------------------------------------------------------------------

    void calibration_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("stubCode"); // -1: no "kv-calibrate"
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("starts");

        const QString only = "CalibrationOnlyFor 10\" Display";
        // The test runs the calibration twice, once through calibrate() and once through
        // calibrateDisplay(), so a row that reaches the program expects two starts, and a row that
        // is turned down expects its messages twice.
        QTest::newRow("10 inch, ends with 0")
            << 10 << QByteArray("U:1280x800p-60\n") << 0 << true << QStringList() << "Status" << 2;
        QTest::newRow("10 inch, ends with 1")
            << 10 << QByteArray("U:1280x800p-60\n") << 1 << false << QStringList() << "no touch device\n"
            << 2;
        // The status line shows why the program could not be started, and the number of recorded
        // starts stays 0.
        QTest::newRow("10 inch, program missing")
            << 10 << QByteArray("U:1280x800p-60\n") << -1 << false << QStringList()
            << "no stub for kv-calibrate inside the panel root" << 0;
        // No run, so no error text: the red status line stays hidden.
        QTest::newRow("15 inch") << 15 << QByteArray("U:1360x768p-60\n") << 0 << false << QStringList {only, only} << ""
                                 << 0;
        // Parameter and mode disagree, so the size is unknown. Both runs then give two messages
        // each: the one about the unknown size and the one about the 10-inch display.
        QTest::newRow("10 inch parameter, 21 inch mode")
            << 10 << QByteArray("U:1920x1080p-60\n") << 0 << false
            << QStringList {"UnknownDisplaySize. PleaseConfigureDisplaySizeFirst.", only,
                            "UnknownDisplaySize. PleaseConfigureDisplaySizeFirst.", only}
            << "" << 0;
    }
    void calibration()
    {
        QFETCH(int, parameter);
        QFETCH(QByteArray, mode);
        QFETCH(int, stubCode);
        QFETCH(bool, result);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        QFETCH(int, starts);

        HomeFixture f;
        writeParameterFile(f.home);
        f.build();
        setDisplay(parameter, mode);
        StubTool::remove("kv-calibrate");
        // The answer consists of normal output, error output and exit code. The text goes to the
        // error output, and from there into the status line with its line end.
        if (stubCode >= 0)
            StubTool::install("kv-calibrate", {"", stubCode ? "no touch device\n" : "", stubCode});

        HMI::CalibrateDisplay *calibration = f.screen->getCalibrateDisplayBackend();
        QCOMPARE(calibration->calibrate(), result);
        f.screen->calibrateDisplay();
        QCOMPARE(f.status(), status);
        // The colour turns red without a text, too, as in the 15-inch row, where the status is
        // empty.
        QCOMPARE(f.colour(), result ? QStringLiteral("transparent") : QStringLiteral("red"));
        QCOMPARE(f.messages, messages);
        QCOMPARE(StubTool::calls("kv-calibrate").size(), starts);
        const QString log = calibrationText();
        QVERIFY(log.contains("bool HMI::CalibrateDisplay::calibrate()"));
        // The status text is empty just in the rows turned down because of the display size, so it
        // also tells whether the 10-inch step was reached.
        QCOMPARE(log.contains("bool HMI::CalibrateDisplay::calibrate10InchDisplay()"), !status.isEmpty());
        // The log is searched without the line end that the status text carries.
        if (!result && !status.isEmpty())
            QVERIFY(log.contains(status.trimmed()));
        for (const QString &message : messages)
            QVERIFY(log.contains(message));
        StubTool::remove("kv-calibrate");
    }

    // A failed run is shown again when the button is pressed on a panel where no
    // calibration applies.
    void calibrationErrorStays()
    {
        HomeFixture f;
        writeParameterFile(f.home);
        f.build();
        setDisplay(10, "U:1280x800p-60\n");
        StubTool::install("kv-calibrate", {"", "no touch device", 1});
        f.screen->calibrateDisplay();
        setDisplay(15, "U:1360x768p-60\n");
        // The text is wiped by hand, so its return can come just from the second call. That call
        // starts no program on the 15-inch panel and shows the error kept from the first.
        f.screen->controlPropertyData()->insert("strStatustext.Text", "");
        f.screen->calibrateDisplay();
        QCOMPARE(f.status(), QStringLiteral("no touch device"));
        QCOMPARE(f.colour(), QStringLiteral("red"));
        StubTool::remove("kv-calibrate");
    }

    // ---- touch-controller firmware -----------------------------------------------------------

    void touchFirmware_data()
    {
        QTest::addColumn<QStringList>("packages");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("infoSleep");
        QTest::addColumn<int>("updateCode");
        QTest::addColumn<int>("testCode");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("logLines");
        QTest::addColumn<QStringList>("ran"); // programs started, in order

        const QStringList success {"FirmwareUpdateSensorTestSuccess"};
        const QStringList incompatible {"FirmwareIncompatible."};
        const QStringList all {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf", "eSensorTester_ARMhf"};
        const QStringList info {"eGalaxInfo_ARMhf"};

        // First-generation controllers take versions below 4.1.0, and 4.0.9 lies just under that
        // limit. The next row has 4.1.0 itself, which is refused after the controller query, so
        // neither the update nor the sensor test runs.
        QTest::newRow("PCAP3062 takes V4.0.9")
            << QStringList {"V4.0.9"} << ""
            << "PCAP3062" << 0 << 0 << 0 << success
            << QStringList {"Update version found: 4.0.9", "The touch controller is known",
                            "Touch controller is 1st generation", "Max valid version must be < 4.1.0",
                            "Found version is valid"}
            << all;
        QTest::newRow("PCAP3062 refuses V4.1.0")
            << QStringList {"V4.1.0"} << ""
            << "PCAP3062" << 0 << 0 << 0 << incompatible
            << QStringList {"Update version found: 4.1.0",
                            "Found version is invalid -> firmware for new controller version found"}
            << info;
        // For the second generation 4.1.0 is the lowest version allowed and is itself accepted;
        // 4.0.9 in the row below is too old.
        QTest::newRow("PCAP80H60 takes V4.1.0")
            << QStringList {"V4.1.0"} << ""
            << "PCAP80H60" << 0 << 0 << 0 << success
            << QStringList {"Touch controller PCAP80H60 is 2nd generation",
                            "Minimal required version for new touch = 4.1.0", "Found version is valid"}
            << all;
        QTest::newRow("PCAP80H60 refuses V4.0.9")
            << QStringList {"V4.0.9"} << ""
            << "PCAP80H60" << 0 << 0 << 0 << incompatible
            << QStringList {"Found version is invalid -> firmware for old controller version found"} << info;
        QTest::newRow("unknown chip") << QStringList {"V4.0.9"} << ""
                                      << "PCAP7777" << 0 << 0 << 0 << incompatible
                                      << QStringList {"The touch controller is unknown"} << info;
        const QStringList corrupt {"FilesAreCorruptOrMissing. PleaseTryAgain."};
        // In the rows with a damaged package no program has run, not even the query. The programs
        // come from the same package, so the hashes are checked before any of them is started.
        QTest::newRow("changed byte") << QStringList {"V4.0.9"} << "changed byte"
                                      << "PCAP3062" << 0 << 0 << 0 << corrupt
                                      << QStringList {"key does not match for file: fw.32I"} << QStringList();
        // Digests are compared with regard to case. The altered line is that of eGalaxInfo_ARMhf,
        // and the expected log text stops before the file name.
        QTest::newRow("upper-case digests")
            << QStringList {"V4.0.9"} << "upper case"
            << "PCAP3062" << 0 << 0 << 0 << corrupt << QStringList {"key does not match for file: "} << QStringList();
        QTest::newRow("one blank") << QStringList {"V4.0.9"} << "one blank"
                                   << "PCAP3062" << 0 << 0 << 0 << corrupt << QStringList {"Entries of hashfile wrong"}
                                   << QStringList();
        QTest::newRow("byte that is no text at the end")
            << QStringList {"V4.0.9"} << "cut-off byte"
            << "PCAP3062" << 0 << 0 << 0 << corrupt << QStringList {"Entries of hashfile wrong"} << QStringList();
        QTest::newRow("listed file missing")
            << QStringList {"V4.0.9"} << "missing file"
            << "PCAP3062" << 0 << 0 << 0 << corrupt
            << QStringList {"File gone.bin is missing (found in hashfile but not on SD-Card)"} << QStringList();
        // After a failed update the sensor test is left out; in the next row the update works and
        // the test itself fails, so all three programs have run.
        QTest::newRow("update fails") << QStringList {"V4.0.9"} << ""
                                      << "PCAP3062" << 0 << 1 << 0 << QStringList {"FirmwareUpdateFailed"}
                                      << QStringList() << QStringList {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf"};
        QTest::newRow("sensor test fails")
            << QStringList {"V4.0.9"} << ""
            << "PCAP3062" << 0 << 0 << 1 << QStringList {"SensorTestFailed"} << QStringList() << all;
        // The version is taken from the file name, and a name with V5 yields none. The job ends
        // with the same message as for a controller that does not fit, but before any program
        // runs.
        QTest::newRow("V5 is refused") << QStringList {"V5.0.0"} << ""
                                       << "PCAP80H60" << 0 << 0 << 0 << incompatible
                                       << QStringList {"Could not find the version of the update file"}
                                       << QStringList();
        // The packages are written in the order V4.1.2, V4.0.9, and the first by name is used.
        // This controller would refuse 4.1.2, so the success shows the choice as well.
        QTest::newRow("first package by name")
            << QStringList {"V4.1.2", "V4.0.9"} << ""
            << "PCAP3062" << 0 << 0 << 0 << success
            << QStringList {"Used Update-File = " + stickFolder() + "touch_update_V4.0.9.tar.xz",
                            "Update version found: 4.0.9"}
            << all;
        // The query sleeps 3 seconds against a limit of 1000 ms. It gives two messages: the
        // timeout and then, as the controller type stays unknown, the refusal of the firmware.
        QTest::newRow("controller query times out")
            << QStringList {"V4.0.9"} << ""
            << "PCAP3062" << 3 << 0 << 0 << QStringList {"TimeoutWhileTouchControllerQuerry", "FirmwareIncompatible."}
            << QStringList {"TimeoutWhileTouchControllerQuerry.", "Could not find the touch controller type"} << info;
        QTest::newRow("no package") << QStringList() << ""
                                    << "PCAP3062" << 0 << 0 << 0 << QStringList {"NoValidVersionOnUsb."}
                                    << QStringList() << QStringList();
    }
    void touchFirmware()
    {
        QFETCH(QStringList, packages);
        QFETCH(QString, spoil);
        QFETCH(QString, chip);
        QFETCH(int, infoSleep);
        QFETCH(int, updateCode);
        QFETCH(int, testCode);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, logLines);
        QFETCH(QStringList, ran);

        HomeFixture f;
        writeParameterFile(f.home);
        f.build();
        // A 15-inch panel, because the packages hold a "15inch" folder and a 10-inch panel gets no
        // firmware update, as touchFirmwareSpecialCases shows.
        setDisplay(15, "U:1360x768p-60\n");
        // The folder also holds the call records by which the test tells what has run, so those of
        // the row before must go.
        QDir(touchControl()).removeRecursively();
        putFile(touchControl() + "/type", chip.toUtf8());
        putFile(touchControl() + "/info.sleep", QByteArray::number(infoSleep));
        putFile(touchControl() + "/update.code", QByteArray::number(updateCode));
        putFile(touchControl() + "/test.code", QByteArray::number(testCode));
        QDir().mkpath(stickFolder());
        for (const QString &version : packages)
            buildTouchPackage(version, spoil);
        f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        // A message box shown by the controller query is recorded like the others.
        HMI::CMessageBoxDialog::setShowPage(
            [&f] { f.messages << HMI::CMessageBoxDialog::controlPropertyData()->value("lblMessage.Text").toString(); });
        // Shortened just for the row that is meant to time out; the other rows get ample time on a
        // slow machine.
        Firmware::CUpdateTouchSensor::setControllerQueryTimeoutMs(infoSleep ? 1000 : 10000);

        f.screen->getUpdateTouchSensorBackend()->updateTouchSensorFirmware_click();

        HMI::CMessageBoxDialog::setShowPage({});
        Firmware::CUpdateTouchSensor::setControllerQueryTimeoutMs(10000);
        QCOMPARE(f.messages, messages);
        const QString log = calibrationText();
        QVERIFY(log.contains("void Firmware::CUpdateTouchSensor::updateTouchSensorFirmware_click()"));
        for (const QString &line : logLines)
            QVERIFY2(log.contains(line), qPrintable(line + "\n" + log));
        // The list is built in the fixed order of the loop, not by the time of the starts: it
        // shows which programs ran, and the table's lists have to keep the same order.
        QStringList started;
        for (const char *program : {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf", "eSensorTester_ARMhf"})
            if (QFileInfo::exists(touchControl() + "/" + program + ".calls"))
                started << program;
        QCOMPARE(started, ran);
        // The stick is unmounted right after the copy.
        QCOMPARE(f.usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        const QString unpacked = TestSupport::sandboxPath("/tmp/quelto/touch_update/");
        // The folder for unpacking is there in each row with a package, including those that end
        // in a refusal, and just its owner can enter it: the expected bits are rwx for owner and
        // user, none for group and others.
        if (!packages.isEmpty())
            QCOMPARE(QFileInfo(unpacked).permissions() & 0x7777,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                         | QFile::ExeUser);
        if (ran == QStringList {"eGalaxInfo_ARMhf", "eUpdate2_ARMhf", "eSensorTester_ARMhf"}) {
            const QString folder = unpacked + "15inch";
            const QString logFolder = f.home + "/P_Vorla_17/Log/touch_update/";
            QVERIFY(QFileInfo(logFolder).isDir());
            // The firmware follows "-f", the log folder "-P" and the test settings "-i". The
            // sensor tester gets the last two again, so both programs write below the machine's
            // log folder, which has to exist by then.
            QCOMPARE(
                TestSupport::readLines(touchControl() + "/eUpdate2_ARMhf.calls"),
                QStringList {"-f " + folder + "/fw.32I -P " + logFolder + " -i " + folder + "/SensorTestDefault.ini"});
            QCOMPARE(TestSupport::readLines(touchControl() + "/eSensorTester_ARMhf.calls"),
                     QStringList {"-P " + logFolder + " -i " + folder + "/SensorTestDefault.ini"});
        }
        QVERIFY(!TestSupport::systemActions().filter("eUpdate2_ARMhf").isEmpty() || !ran.contains("eUpdate2_ARMhf"));
    }

    void touchFirmwareSpecialCases_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("stick");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("usbCalls");
        // The 10-inch panel is turned down before the stick is looked at: there is one with a
        // package, yet no mount is recorded.
        QTest::newRow("10 inch") << 10 << QByteArray("U:1280x800p-60\n") << true
                                 << QStringList {"NoUpdateAvailableFor10\". Display"} << QStringList();
        QTest::newRow("no stick") << 15 << QByteArray("U:1360x768p-60\n") << false << QStringList {"USB not found."}
                                  << QStringList();
    }
    void touchFirmwareSpecialCases()
    {
        QFETCH(int, parameter);
        QFETCH(QByteArray, mode);
        QFETCH(bool, stick);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, usbCalls);
        HomeFixture f;
        writeParameterFile(f.home);
        f.build();
        setDisplay(parameter, mode);
        const QString unpacked = TestSupport::sandboxPath("/tmp/quelto/touch_update/");
        // touchFirmware leaves this folder behind. It has to be gone beforehand for the check at
        // the end to mean that nothing was unpacked.
        QDir(unpacked).removeRecursively();
        QDir(touchControl()).removeRecursively();
        putFile(touchControl() + "/type", "PCAP3062");
        // The package lies in the stick folder in both rows, so a refusal cannot come from a
        // missing package. In the second row the folder is there, but the stick manager reports no
        // stick.
        buildTouchPackage("V4.0.9", "");
        if (stick)
            f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        f.screen->getUpdateTouchSensorBackend()->updateTouchSensorFirmware_click();
        QCOMPARE(f.messages, messages);
        QCOMPARE(f.usb->calls, usbCalls);
        QVERIFY(!QFileInfo::exists(unpacked));
        // A stub writes its record as soon as it is started, so the absence of call files shows
        // that none of the package's programs ran.
        QCOMPARE(QDir(touchControl()).entryList({"*.calls"}, QDir::Files), QStringList());
    }
};

PANEL_GUI_TEST_MAIN(TestDorvinMaintenance)
#include "tst_dorvinmaintenance.moc"
