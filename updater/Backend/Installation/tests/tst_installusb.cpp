/*
 * Checks with Qt Test how the USB installer recognises an update package, mounts the stick,
 * reports copy totals, compares files and looks up machine records. The stick tests replace the
 * system tools with stubs, fill a folder that stands for the mounted stick, and then compare
 * return values, captured log lines and recorded tool calls. Stubs are installed before the stick
 * manager is built, and folders on disk are shared between data rows, so each run clears them
 * first. The remaining tests need no stick and pass a null manager.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Installation/tests/testinstaller.h"

#include <QDir>
#include <QSignalSpy>

using Installation::IInstallUSB;
using TestSupport::StubTool;

namespace {

// The partition name must stay in step with stickRoot(): sda1 here becomes the last folder there.
const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";

QString stickRoot()
{
    // The closing slash is needed: entry names are appended directly, and the tests compare this
    // exact text with the mounting path and the recorded tool arguments.
    return Config::ConfigurationBase::m_strDISK_USB + "/sda1/";
}

// Fills the stick's folder: a name ending in "/" is a folder, any other a file.
void fillStick(const QStringList &entries)
{
    // Rows share this folder, so an archive left by one row would change the form detected in the
    // next.
    QDir(stickRoot()).removeRecursively();
    QVERIFY(QDir().mkpath(stickRoot()));
    for (const QString &entry : entries) {
        // "Milling.zip/" therefore becomes a folder with an archive's name, while "Dorvin" becomes
        // a one-byte file.
        if (entry.endsWith('/'))
            QVERIFY(QDir().mkpath(stickRoot() + entry));
        else
            TestFiles::putFile(stickRoot() + entry, "x");
    }
}

// The complete raw set, four folders and two files; the rows below show that dropping just one
// entry makes detection fail.
const QStringList kRaw {"InstallNeu/", "UpdateMTyp/", "UpdateFD/", "ReleaseNotes/", "Dorvin", "Pelmar"};

} // namespace

// Package detection on the real stick manager (stub "blkid", "mount" and
// "umount"), the installer's own mount, its footer and the file comparison.
class TestInstallUsb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TranslationObject::registerMetaType(); }
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    // An empty debugLine means that neither of the two known debug lines may appear. The expected
    // form travels as an int, so the enum needs no meta type of its own.
    void detection_data()
    {
        QTest::addColumn<QByteArray>("blkid");
        QTest::addColumn<int>("mountExit");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("debugLine");

        // fiveRaw lacks one folder. lowerRaw has six entries again (5 - 1 + 2), so it can only
        // fail because of the spelling "installneu", not because of the count.
        QStringList fiveRaw = kRaw;
        fiveRaw.removeAll("ReleaseNotes/");
        QStringList lowerRaw = fiveRaw;
        lowerRaw.removeAll("InstallNeu/");
        lowerRaw << "ReleaseNotes/"
                 << "installneu/";

        // The archive alone would give EncryptedZipped, so this row fixes the precedence: a
        // complete raw set wins.
        QTest::newRow("raw entries and an archive")
            << kStick << 0 << (QStringList(kRaw) << "Saw_x.zip") << int(IInstallUSB::RawFiles) << "";
        QTest::newRow("five raw entries") << kStick << 0 << fiveRaw << int(IInstallUSB::NoImplementation) << "Blah";
        QTest::newRow("InstallNeu in lower case")
            << kStick << 0 << lowerRaw << int(IInstallUSB::NoImplementation) << "Blah";
        QTest::newRow("class archive") << kStick << 0 << QStringList {"Saw_x.zip"} << int(IInstallUSB::EncryptedZipped)
                                       << "";
        QTest::newRow("archive ending in capitals")
            << kStick << 0 << QStringList {"Saw_x.ZIP"} << int(IInstallUSB::NoImplementation) << "Blah";
        QTest::newRow("archive name on a folder")
            << kStick << 0 << QStringList {"Milling.zip/"} << int(IInstallUSB::NoImplementation) << "Blah";
        QTest::newRow("XJP archive") << kStick << 0 << QStringList {"XJP_x.zip"} << int(IInstallUSB::NoImplementation)
                                     << "Blah";
        QTest::newRow("one .bin") << kStick << 0 << QStringList {"a.bin"} << int(IInstallUSB::NoImplementation)
                                  << "Blah";
        // One .bin is too few, two are enough. "a.bin.old" counts as one of them, so the name need
        // not end in ".bin".
        QTest::newRow("two .bin") << kStick << 0 << QStringList {"a.bin.old", "b.bin"}
                                  << int(IInstallUSB::EncryptedExtracted) << "";
        // The .bin files alone would be enough for EncryptedExtracted; the archive takes
        // precedence over them.
        QTest::newRow("archive and three .bin")
            << kStick << 0 << QStringList {"a.bin", "b.bin", "c.bin", "Vorla_4.6.1.zip"}
            << int(IInstallUSB::EncryptedZipped) << "";
        QTest::newRow("no stick") << QByteArray("/dev/mmcblk1p1: LABEL=\"boot\"\n") << 0 << QStringList {}
                                  << int(IInstallUSB::NoImplementation) << "No USB found";
        // The folder holds a full raw set, yet a failed mount must give the same answer as no
        // stick at all.
        QTest::newRow("mount refused") << kStick << 32 << (QStringList(kRaw)) << int(IInstallUSB::NoImplementation)
                                       << "No USB found";
    }
    void detection()
    {
        QFETCH(QByteArray, blkid);
        QFETCH(int, mountExit);
        QFETCH(QStringList, entries);
        QFETCH(int, form);
        QFETCH(QString, debugLine);

        StubTool::install("blkid", {blkid, "", 0});
        StubTool::install("mount", {"", mountExit ? "mount: refused\n" : "", mountExit});
        StubTool::install("umount");
        ExternalStorage::UsbManagement usb;
        fillStick(entries);
        LogCapture log;

        QCOMPARE(int(IInstallUSB::findImplementationOnUSB(&usb)), form);

        const QStringList debug = log.texts(QtDebugMsg);
        // Checks both directions: for "Blah" that line must be present and "No USB found" absent.
        // contains() compares whole messages, not parts of them.
        for (const char *line : {"No USB found", "Blah"})
            QCOMPARE(debug.contains(line), debugLine == line);
        QCOMPARE(StubTool::calls("umount"), QStringList {}); // the stick stays mounted
    }

    void detectionWithoutManager()
    {
        QCOMPARE(IInstallUSB::findImplementationOnUSB(nullptr), IInstallUSB::NoImplementation);
    }

    // The installer mounts once, keeps its copy of the record through a rescan and
    // unmounts that copy once.
    void mountAndUnmount()
    {
        StubTool::install("blkid", {kStick, "", 0});
        StubTool::install("mount");
        StubTool::install("umount");
        ExternalStorage::UsbManagement usb;
        TestInstaller installer(&usb, nullptr);

        // Without a mounted record, unmounting must not reach the tool.
        installer.unmountUSB();
        QCOMPARE(StubTool::calls("umount"), QStringList {});
        QCOMPARE(installer.getMountingPath(), QString());

        QVERIFY(installer.mountUSB());
        // The second call succeeds on the record already held; the single recorded "mount" call
        // below proves it.
        QVERIFY(installer.mountUSB());
        QCOMPARE(StubTool::calls("mount"), QStringList {"/dev/sda1 " + stickRoot()});
        QCOMPARE(installer.getMountingPath(), stickRoot());

        // The stick vanishes from the list meanwhile; the installer's copy stays.
        StubTool::install("blkid", {"/dev/sdb1: LABEL=\"OTHER\"\n", "", 0});
        // The rescan now finds only sdb1, so a path read from the manager's list would no longer
        // be sda1.
        usb.updateDeviceList(QString());
        QCOMPARE(installer.getMountingPath(), stickRoot());

        // The first call drops the record, which turns the second into a no-op. umount receives
        // the folder, not the device.
        installer.unmountUSB();
        installer.unmountUSB();
        QCOMPARE(StubTool::calls("umount"), QStringList {stickRoot()});
        QCOMPARE(installer.getMountingPath(), QString());

        // A refused mount keeps no record; without a manager nothing is mounted.
        StubTool::install("mount", {"", "refused\n", 32});
        // This relies on the unmount above: with a record still held, mountUSB() would return true
        // without running the tool.
        QVERIFY(!installer.mountUSB());
        QCOMPARE(installer.getMountingPath(), QString());
        TestInstaller withoutManager(nullptr, nullptr);
        QVERIFY(!withoutManager.mountUSB());
    }

    void footer()
    {
        TestInstaller installer(nullptr, nullptr);
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);
        // The signal is overloaded, so QOverload has to pick the version with three arguments.
        QSignalSpy updateLog(
            &installer, QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess));
        installer.logFooter();

        const QList<StatusLine> lines = statusLines(status);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).source, QString("Successfully copied file count: 0"));
        QCOMPARE(lines.at(0).translated, QString("Successfully copied file count: 0"));
        QCOMPARE(lines.at(1).source, QString("Unsuccessfully copied file count: 0"));
        for (const StatusLine &line : lines)
            QVERIFY(line.logToFile && line.showInList && !line.showInAlarmLine);
        QCOMPARE(updateLog.count(), 2);
        QCOMPARE(updateLog.at(0), (QList<QVariant> {"Successfully copied file count: 0", true, QString()}));
        QCOMPARE(updateLog.at(1), (QList<QVariant> {"Unsuccessfully copied file count: 0", true, QString()}));

        installer.m_copiedFileCount = 12;
        installer.m_failedFileCount = 3;
        // Drops the two lines of the first footer, so that only the second call is compared.
        status.clear();
        installer.logFooter();
        QCOMPARE(statusTexts(status),
                 (QStringList {"Successfully copied file count: 12", "Unsuccessfully copied file count: 3"}));
    }

    void areEqual_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second"); // "<missing>": no second file
        QTest::addColumn<bool>("equal");
        QTest::newRow("same contents") << QByteArray("abc\n") << QByteArray("abc\n") << true;
        // Both files have four bytes, so the size cannot decide and the contents must be read.
        QTest::newRow("equal size, other contents") << QByteArray("abc\n") << QByteArray("abd\n") << false;
        QTest::newRow("other size") << QByteArray("abc\n") << QByteArray("abc\n\n") << false;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("missing file") << QByteArray("abc\n") << QByteArray("<missing>") << false;
    }
    void areEqual()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, equal);
        const QString folder = TestSupport::sandboxPath("/tmp/compare/");
        // Removes a "b" left by an earlier row; the missing-file row depends on its absence.
        QDir(folder).removeRecursively();
        TestFiles::putFile(folder + "a", first);
        if (second != "<missing>")
            TestFiles::putFile(folder + "b", second);
        QCOMPARE(IInstallUSB::areEqual(folder + "a", folder + "b"), equal);
        // Swapping the arguments also tries the missing file as the first one.
        QCOMPARE(IInstallUSB::areEqual(folder + "b", folder + "a"), equal);
        QVERIFY(IInstallUSB::areEqual(folder + "a", folder + "a"));
    }

    void machineRecords()
    {
        TestInstaller installer(nullptr, nullptr);
        QCOMPARE(installer.activeMachine(), MachineType::Undefined);
        QCOMPARE(installer.getVersion(), QString());
        // The active record starts as Undefined, but it is not part of the machine list, so the
        // lookup finds nothing.
        QVERIFY(!installer.hasMachineClass(MachineType::Undefined));

        installer.m_machines = {Installation::MachineWrapper(MachineType::Saw, "4.6.1", "/stick/Saw_4.6.1.zip"),
                                Installation::MachineWrapper(MachineType::Milling, "4.5.0", "/stick/Milling.zip")};
        installer.m_activeMachine = installer.m_machines.first();
        QCOMPARE(installer.activeMachine(), MachineType::Saw);
        QCOMPARE(installer.getVersion(), QString("4.6.1"));
        // The lookup goes through the whole list, not just the active Saw, whereas getVersion()
        // follows the active record: "4.6.1", not "4.5.0".
        QVERIFY(installer.hasMachineClass(MachineType::Milling));
        QVERIFY(!installer.hasMachineClass(MachineType::Vorla));
        QVERIFY(installer.m_activeMachine == MachineType::Saw);
        QVERIFY(installer.m_activeMachine != MachineType::XJP);

        QCOMPARE(IInstallUSB::m_MClassFolderHash.value(MachineType::Milling), QString("Z_Oreveredu_18"));
        // The table holds only the prefix "ossirak_"; the number is appended to form the folder
        // name.
        QCOMPARE(IInstallUSB::m_MTypeFolderHash.value(MachineType::Vorla) + QString::number(12), QString("ossirak_12"));
        // A code without a message gives an empty string.
        QCOMPARE(IInstallUSB::getErrorMessage(IInstallUSB::ErrorCode(11)), QString());
        QCOMPARE(IInstallUSB::getErrorMessage(IInstallUSB::NotInitialized), QString("Installation was not initalized"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
PANEL_TEST_MAIN(TestInstallUsb)
#include "tst_installusb.moc"
