/*
 * Drives the stick manager through scans, mounts and unmounts with stub tools in place of blkid,
 * mount and umount. A scan reads the answer that setBlkid() installed last, so a step installs the
 * new answer first and then changes the label folder to start the scan. The outcome shows in the
 * label list, the device list and the index of the last inserted stick. The mount and unmount
 * tests vary the tool's exit code, its output and a mount table in the sandbox, and compare the
 * returned bool.
 */
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using ExternalStorage::usbManagement;
using ExternalStorage::usbStorageDevice;
using TestSupport::StubTool;

namespace {

const QByteArray kStickA = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"";
const QByteArray kStickB = "/dev/sdb1: LABEL=\"DATA\" UUID=\"2222-0000\" TYPE=\"vfat\"";
const QByteArray kStickC = "/dev/sdc1: LABEL=\"THIRD\" UUID=\"3333-0000\" TYPE=\"vfat\"";
const QByteArray kCard = "/dev/mmcblk0p1: LABEL=\"boot\" UUID=\"0000-0001\" TYPE=\"vfat\"";

QString labelFolder()
{
    return Config::Configuration::DISK_LABEL_PATH;
}
QString usbRoot()
{
    return Config::Configuration::m_strDISK_USB;
}

// Installs the answer for later "blkid" runs, each line closed by a newline. This alone starts no
// scan; that takes a new usbManagement or a change of the label folder.
void setBlkid(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + '\n';
    StubTool::install("blkid", {out, "", 0});
}

// A change of the label folder, as when a stick comes or goes.
void touchLabelFolder()
{
    // The counter gives every call a new file name, across tests too. Opening an existing file
    // again would add no entry to the folder, and the watch could miss it.
    static int n = 0;
    QFile entry(labelFolder() + QString("/entry%1").arg(++n));
    // A failed QVERIFY returns only from this helper: the test is marked as failed, but the caller
    // runs on.
    QVERIFY(entry.open(QIODevice::WriteOnly));
}

// The count is the total since the spy was made, not the number of new signals, which is why the
// scenario asks for 1, 2, 3 and 4. The loop gives up after 50 waits of 100 ms, about 5 s.
bool waitForScan(QSignalSpy &spy, int count)
{
    for (int i = 0; i < 50 && spy.count() < count; ++i)
        spy.wait(100);
    return spy.count() >= count;
}

// A count larger than the list is harmless: positions past the end give an empty device.
QStringList devPaths(const usbManagement &usb, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << usb.getUsbStorageDeviceFromList(i).getDevPath();
    return paths;
}

void writeMountTable(const QByteArray &text)
{
    const QString path = TestSupport::sandboxPath("/proc/self/mounts");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating matters because the data rows share this file; a row that writes an empty text
    // must not see the entry of the row before.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The word boundary keeps "umount " out of a search for "mount ", as there is no boundary between
// "u" and "m". The recorded actions add up over the rows, so callers compare with the size taken
// before.
QStringList recorded(const char *tool)
{
    return TestSupport::systemActions().filter(QRegularExpression(QString("\\b%1 ").arg(tool)));
}

} // namespace

// The stick manager on its own: scans over a stub "blkid", mount and unmount
// through the seam over stub tools and a sandbox mount table.
class TestUsbManagement : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    void scanScenario()
    {
        setBlkid({kStickA, kStickB});
        usbManagement usb;
        // The spy is made after the constructor has done its first scan, so it counts only the
        // scans that later folder changes cause.
        QSignalSpy changed(&usb, &usbManagement::usbLabelListChanged);

        // Two sticks at start.
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 1);
        QCOMPARE(usb.controlPropertyData()->value("currentUsbIndex").toInt(), 1);
        QCOMPARE(usb.getUsbLabelList(), (QStringList {"STICK", "DATA"}));
        const usbStorageDevice first = usb.getUsbStorageDeviceFromList(0);
        QCOMPARE(first.getDevPath(), QString("/dev/sda1"));
        QCOMPARE(first.getLabel(), QString("STICK"));
        QCOMPARE(first.getMountPath(), usbRoot() + "/sda1/");
        // The scan itself creates the mount folder, before anything is mounted.
        QVERIFY(QFileInfo(TestSupport::sandboxPath("/tmp/quelto/USB/sdb1/")).isDir());

        // A third stick comes: it is the last inserted.
        setBlkid({kStickA, kStickB, kStickC});
        touchLabelFolder();
        QVERIFY(waitForScan(changed, 1));
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 2);
        QCOMPARE(devPaths(usb, 3), (QStringList {"/dev/sda1", "/dev/sdb1", "/dev/sdc1"}));

        // The first goes: the index is the last position.
        setBlkid({kStickB, kStickC});
        touchLabelFolder();
        QVERIFY(waitForScan(changed, 2));
        // Two sticks remain, so the last position is 2 - 1 = 1, although no stick was inserted.
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 1);
        QCOMPARE(devPaths(usb, 2), (QStringList {"/dev/sdb1", "/dev/sdc1"}));
        QVERIFY(usb.getUsbStorageDeviceFromList(2).isEmpty());

        // A changed label is a new stick.
        setBlkid({QByteArray(kStickB).replace("DATA", "DATA2"), kStickC});
        touchLabelFolder();
        QVERIFY(waitForScan(changed, 3));
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 1);
        // blkid still names sdb1 first, but the relabelled stick counts as removed and inserted
        // again, so it moves behind "THIRD".
        QCOMPARE(usb.getUsbLabelList(), (QStringList {"THIRD", "DATA2"}));

        // All gone.
        setBlkid({kCard});
        touchLabelFolder();
        QVERIFY(waitForScan(changed, 4));
        QCOMPARE(usb.getIndexOfLastInsertUSB(), -1);
        QCOMPARE(usb.controlPropertyData()->value("currentUsbIndex").toInt(), -1);
        QCOMPARE(usb.getUsbLabelList(), QStringList {});
        QVERIFY(usb.getUsbStorageDeviceFromList(-1).isEmpty());
        QVERIFY(usb.getUsbStorageDeviceFromList(5).isEmpty());

        // One signal per scan: each touch above gave exactly one scan.
        QTest::qWait(200);
        QCOMPARE(changed.count(), 4);
        // Mount folders stay.
        QVERIFY(QFileInfo(usbRoot() + "/sda1/").isDir());
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<int>("index");
        // The label ends at the blank: "MY STICK" is listed as "MY".
        QTest::newRow("label with a blank") << QByteArray("/dev/sda1: LABEL=\"MY STICK\" TYPE=\"vfat\"\n")
                                            << QStringList {"MY"} << QStringList {"/dev/sda1"} << 0;
        QTest::newRow("lower-case tag") << QByteArray("/dev/sda1: label=\"low\" TYPE=\"vfat\"\n") << QStringList {"low"}
                                        << QStringList {"/dev/sda1"} << 0;
        // Without a label, the first tag after the device stands in for it, with its quotes
        // removed.
        QTest::newRow("no label") << QByteArray("/dev/sda1: UUID=\"1234-ABCD\" TYPE=\"vfat\"\n")
                                  << QStringList {"UUID=1234-ABCD"} << QStringList {"/dev/sda1"} << 0;
        // The whole disk is listed beside its partition, so there are two entries and the index is
        // 1.
        QTest::newRow("disk and partition")
            << QByteArray("/dev/sda: PTUUID=\"0a\" PTTYPE=\"dos\"\n"
                          "/dev/sda1: LABEL=\"P\" TYPE=\"vfat\"\n")
            << QStringList {"PTUUID=0a", "P"} << QStringList {"/dev/sda", "/dev/sda1"} << 1;
        QTest::newRow("card only") << QByteArray(kCard + "\n") << QStringList {} << QStringList {} << -1;
        // The explicit length keeps the NUL and text behind it in the array; a plain C string
        // would end at the NUL. Only the stick before it may be listed.
        QTest::newRow("text after NUL") << QByteArray("/dev/sda1: LABEL=\"A\"\n\0/dev/sdb1: LABEL=\"B\"\n", 40)
                                        << QStringList {"A"} << QStringList {"/dev/sda1"} << 0;
    }
    void parsing()
    {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, devices);
        QFETCH(int, index);
        // The stub must be in place before the constructor runs, because the constructor scans.
        StubTool::install("blkid", {output, "", 0});
        usbManagement usb;
        QCOMPARE(usb.getUsbLabelList(), labels);
        QCOMPARE(devPaths(usb, devices.size()), devices);
        QCOMPARE(usb.getIndexOfLastInsertUSB(), index);
    }

    void mount_data()
    {
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("mounted");
        QTest::newRow("success") << QByteArray() << 0 << false << true;
        // Exit code 32 alone does not decide: with the stick already in the mount table the call
        // still succeeds, and without it (next row) it fails.
        QTest::newRow("refused, already mounted there") << QByteArray() << 32 << true << true;
        QTest::newRow("refused, not mounted") << QByteArray() << 32 << false << false;
        // Any text on standard output counts as a failure, even with exit code 0.
        QTest::newRow("text on standard output") << QByteArray("something\n") << 0 << false << false;
    }
    void mount()
    {
        QFETCH(QByteArray, out);
        QFETCH(int, exitCode);
        QFETCH(bool, listed);
        QFETCH(bool, mounted);
        setBlkid({kStickA});
        usbManagement usb;
        const usbStorageDevice stick = usb.getUsbStorageDeviceFromList(0);
        StubTool::install("mount", {out, exitCode ? "mount: already mounted or busy\n" : "", exitCode});
        // The table names the mount point without the closing slash that the device's mount path
        // carries.
        writeMountTable(listed ? "/dev/sda1 " + usbRoot().toUtf8() + "/sda1 vfat rw 0 0\n" : "");
        const int before = recorded("mount").size();
        // ignoreMessage() also makes the message mandatory: the row fails if "Mount-Error" is not
        // logged.
        if (!out.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, "Mount-Error");
        QCOMPARE(usb.mount(stick), mounted);
        const QStringList calls = recorded("mount").mid(before);
        QCOMPARE(calls.size(), 1);
        QVERIFY2(calls.first().endsWith("mount /dev/sda1 " + usbRoot() + "/sda1/"), qPrintable(calls.first()));
        // The recorded action shows what the manager asked for; the stub's call list shows the
        // arguments that really reached the tool.
        QCOMPARE(StubTool::calls("mount").last(), "/dev/sda1 " + usbRoot() + "/sda1/");
    }

    void mountWithoutStick()
    {
        setBlkid({});
        usbManagement usb;
        const int before = recorded("mount").size();
        // The index is -1 here, which gives an empty device; mount() must refuse it without
        // starting the tool.
        QCOMPARE(usb.mount(usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB())), false);
        QCOMPARE(recorded("mount").size(), before);
    }

    void unmount_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("stillListed");
        QTest::addColumn<bool>("result");
        // Exit code 0 settles the result, even though the table still lists the stick. Only after
        // a failure does the table decide, as the two rows below show.
        QTest::newRow("success") << 0 << true << true;
        QTest::newRow("failed, still mounted") << 32 << true << false;
        QTest::newRow("failed, not mounted") << 32 << false << true;
    }
    void unmount()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, stillListed);
        QFETCH(bool, result);
        setBlkid({kStickA});
        usbManagement usb;
        const usbStorageDevice stick = usb.getUsbStorageDeviceFromList(0);
        StubTool::install("umount", {"", exitCode ? "umount: target is busy\n" : "", exitCode});
        writeMountTable(stillListed ? "/dev/sda1 " + usbRoot().toUtf8() + "/sda1 vfat rw 0 0\n" : "");
        QCOMPARE(usb.unmountUSB(stick), result);
        QCOMPARE(StubTool::calls("umount").last(), usbRoot() + "/sda1/");
    }

    void unmountMissingFolder()
    {
        setBlkid({});
        usbManagement usb;
        StubTool::install("umount");
        // Built by hand, because a scan would have created the mount folder. A missing folder
        // counts as unmounted, and the tool is not called.
        const usbStorageDevice gone("X", "/dev/sdz9", usbRoot() + "/nothing-here/");
        QVERIFY(usb.unmountUSB(gone));
        QCOMPARE(StubTool::calls("umount"), QStringList {});
    }

    // The label folder is missing at start, comes, goes and comes again.
    void lostWatch()
    {
        QDir(labelFolder()).removeRecursively();
        setBlkid({});
        usbManagement usb;
        QSignalSpy changed(&usb, &usbManagement::usbLabelListChanged);
        QCOMPARE(usb.getIndexOfLastInsertUSB(), -1);

        // The answer is installed before the folder appears, since a scan may start as soon as it
        // does.
        setBlkid({kStickA});
        QVERIFY(QDir().mkpath(labelFolder()));
        touchLabelFolder();
        QVERIFY(waitForScan(changed, 1));
        // Creating the folder and the entry may cause more than one scan, so the list is polled
        // until it fits instead of being read once.
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {"STICK"});

        setBlkid({});
        QVERIFY(QDir(labelFolder()).removeRecursively());
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {});

        setBlkid({kStickB});
        QVERIFY(QDir().mkpath(labelFolder()));
        touchLabelFolder();
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {"DATA"});
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 0);
    }
};

PANEL_TEST_MAIN(TestUsbManagement)
#include "tst_usbmanagement.moc"
