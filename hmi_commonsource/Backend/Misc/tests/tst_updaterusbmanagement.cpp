/*
 * Checks the stick manager from device scan to mounting, without real devices. Stub programs
 * answer for blkid, mount and umount, and a sandbox file replaces the mount table. The manager
 * runs blkid when it is constructed and again when the label folder changes, and turns the answer
 * into an ordered list whose last entry is the stick inserted last. Hence a case sets the blkid
 * stub first, builds the manager next, and changes the label folder for further scans. Mounting
 * and unmounting then work on records from that list and judge the result by exit code, output and
 * mount table.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>

using ExternalStorage::UsbManagement;
using ExternalStorage::usbStorageDevice;
using TestSupport::StubTool;

namespace {

const QByteArray kStickA = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"";
const QByteArray kStickB = "/dev/sdb1: LABEL=\"DATA\" UUID=\"2222-0000\" TYPE=\"vfat\"";
// An SD card partition. The scan has to leave it out, so output with just this line means that no
// stick is present.
const QByteArray kCard = "/dev/mmcblk1p1: LABEL=\"boot\" UUID=\"0000-0001\" TYPE=\"vfat\"";

// The shortened wait of the time-out cases, and how long a stub that does not
// answer sleeps; the other cases keep the real waits.
constexpr int kShortWaitMs = 2000;
// Has to stay longer than kShortWaitMs, 5000 against 2000 ms, so that the wait runs out while the
// stub still sleeps.
constexpr int kSleepSeconds = 5;

QString labelFolder()
{
    return Config::ConfigurationBase::DISK_LABEL_PATH;
}
QString usbRoot()
{
    return Config::ConfigurationBase::m_strDISK_USB;
}

void setBlkid(const QByteArray &output, int sleepSeconds = 0)
{
    TestSupport::StubAnswer answer {output, "", 0};
    answer.sleepSeconds = sleepSeconds;
    StubTool::install("blkid", answer);
}

// A change of the label folder, as when a stick comes or goes.
void touchLabelFolder()
{
    // Counts on over the whole run, so each call creates a new entry. Opening a file that is
    // already there would not change the folder's entries.
    static int n = 0;
    QFile entry(labelFolder() + QString("/entry%1").arg(++n));
    QVERIFY(entry.open(QIODevice::WriteOnly));
}

bool waitForCount(QSignalSpy &spy, int count)
{
    // QSignalSpy::wait looks out for the next signal and would miss one that came earlier. Testing
    // the count ahead of each wait covers both cases, and the loop gives up after about 5 seconds,
    // 50 times 100 ms.
    for (int i = 0; i < 50 && spy.count() < count; ++i)
        spy.wait(100);
    return spy.count() >= count;
}

QStringList records(UsbManagement &usb, QString (usbStorageDevice::*field)() const)
{
    QStringList values;
    for (int i = 0; i < usb.availableUSBs(); ++i)
        values << (usb.getUsbStorageDeviceFromList(i).*field)();
    return values;
}

void writeMountTable(const QByteArray &text)
{
    TestFiles::putFile(TestSupport::sandboxPath("/proc/self/mounts"), text);
}

QStringList recorded(const QString &tool)
{
    // The word boundary keeps "umount " out of a search for mount, since there is no boundary
    // between u and m.
    return TestSupport::systemActions().filter(QRegularExpression(QString("\\b%1 ").arg(tool)));
}

// Counts the message boxes brought up while alive.
struct BoxCounter
{
    int shown = 0;
    BoxCounter()
    {
        // The callback holds this, so the counter must not be copied or moved, and the destructor
        // has to take the callback out again.
        HMI::CMessageBoxDialog::setShowPage([this] { ++shown; });
    }
    ~BoxCounter() { HMI::CMessageBoxDialog::setShowPage({}); }
};

} // namespace

// The updater's stick manager over a stub "blkid", stub "mount" and "umount"
// behind the system seam, and a sandbox mount table.
class TestUpdaterUsbManagement : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }
    void init()
    {
        // lostWatch() removes the label folder, and rows of mount() and unmount() fill the table;
        // neither may reach the next case.
        QDir().mkpath(labelFolder());
        writeMountTable("");
    }

    // Each row: the "blkid" output at construction, then after each change of the
    // label folder; the index after each scan; the records at the end.
    void scan_data()
    {
        QTest::addColumn<QList<QByteArray>>("steps");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<int>("nameChanges");

        const QString root = usbRoot();
        // The name change count is 0 because the spies are attached after the constructor has done
        // this first scan. The later line of the output counts as inserted last, which gives index
        // 1.
        QTest::newRow("two sticks at start")
            << QList<QByteArray> {kStickA + "\n" + kStickB + "\n"} << QList<int> {1} << QStringList {"STICK", "DATA"}
            << QStringList {"/dev/sda1", "/dev/sdb1"} << QStringList {root + "/sda1/", root + "/sdb1/"} << "DATA" << 0;
        // A alone has index 0, B joins as 1, B moves up to 0 when A goes, and without sticks the
        // index is -1. The name changes once, from STICK to DATA, and stays DATA after the last
        // stick is gone.
        QTest::newRow("B inserted, A removed, all removed")
            << QList<QByteArray> {kStickA, kStickA + "\n" + kStickB, kStickB, kCard} << QList<int> {0, 1, 0, -1}
            << QStringList {} << QStringList {} << QStringList {} << "DATA" << 1;
        // A new label counts as one stick removed and another inserted: sda1 loses its first place
        // and comes back at the end as NEW, behind DATA.
        QTest::newRow("relabelled stick is the last inserted")
            << QList<QByteArray> {kStickA + "\n" + kStickB,
                                  QByteArray(kStickA).replace("STICK", "NEW") + "\n" + kStickB}
            << QList<int> {1, 1} << QStringList {"DATA", "NEW"} << QStringList {"/dev/sdb1", "/dev/sda1"}
            << QStringList {root + "/sdb1/", root + "/sda1/"} << "NEW" << 1;
        QTest::newRow("same output again changes nothing")
            << QList<QByteArray> {kStickA, kStickA} << QList<int> {0, 0} << QStringList {"STICK"}
            << QStringList {"/dev/sda1"} << QStringList {root + "/sda1/"} << "STICK" << 0;
        // Without a LABEL tag the first tag serves as the label, with its quotes dropped:
        // PTUUID="0a" is listed as PTUUID=0a.
        QTest::newRow("disk and partition")
            << QList<QByteArray> {"/dev/sda: PTUUID=\"0a\" PTTYPE=\"dos\"\n/dev/sda1: LABEL=\"P\" TYPE=\"vfat\"\n"}
            << QList<int> {1} << QStringList {"PTUUID=0a", "P"} << QStringList {"/dev/sda", "/dev/sda1"}
            << QStringList {root + "/sda/", root + "/sda1/"} << "P" << 0;
        QTest::newRow("card ignored") << QList<QByteArray> {kCard + "\n" + kStickB} << QList<int> {0}
                                      << QStringList {"DATA"} << QStringList {"/dev/sdb1"}
                                      << QStringList {root + "/sdb1/"} << "DATA" << 0;
        // A field ends at a blank even inside quotes, so MY STICK is listed as MY.
        QTest::newRow("label with a blank")
            << QList<QByteArray> {"/dev/sda1: LABEL=\"MY STICK\" TYPE=\"vfat\""} << QList<int> {0} << QStringList {"MY"}
            << QStringList {"/dev/sda1"} << QStringList {root + "/sda1/"} << "MY" << 0;
        QTest::newRow("no label tag") << QList<QByteArray> {"/dev/sda1: UUID=\"1234-ABCD\" TYPE=\"vfat\""}
                                      << QList<int> {0} << QStringList {"UUID=1234-ABCD"} << QStringList {"/dev/sda1"}
                                      << QStringList {root + "/sda1/"} << "UUID=1234-ABCD" << 0;
        QTest::newRow("device alone") << QList<QByteArray> {"/dev/sdc1:"} << QList<int> {0} << QStringList {""}
                                      << QStringList {"/dev/sdc1"} << QStringList {root + "/sdc1/"} << "" << 0;
        QTest::newRow("UTF-8 label") << QList<QByteArray> {"/dev/sda1: LABEL=\"M\xc3\xbcller\" TYPE=\"vfat\""}
                                     << QList<int> {0} << QStringList {QString::fromUtf8("M\xc3\xbcller")}
                                     << QStringList {"/dev/sda1"} << QStringList {root + "/sda1/"}
                                     << QString::fromUtf8("M\xc3\xbcller") << 0;
        // Found by the stick_devices fuzz target: the device named a folder outside the USB root.
        QTest::newRow("device name climbing out of the USB root")
            << QList<QByteArray> {"/dev/sda/../../../../x: LABEL=\"X\"\n/dev/sd\x01: LABEL=\"Y\"\n" + kStickB}
            << QList<int> {0} << QStringList {"DATA"} << QStringList {"/dev/sdb1"} << QStringList {root + "/sdb1/"}
            << "DATA" << 0;
        // The explicit length of 40 keeps the NUL and bytes after it. Built from the literal
        // alone, the array would end before the NUL, after 21 bytes, and the second device would
        // not reach the scan at all.
        QTest::newRow("output ends at NUL")
            << QList<QByteArray> {QByteArray("/dev/sda1: LABEL=\"A\"\n\0/dev/sdb1: LABEL=\"B\"\n", 40)}
            << QList<int> {0} << QStringList {"A"} << QStringList {"/dev/sda1"} << QStringList {root + "/sda1/"} << "A"
            << 0;
    }
    void scan()
    {
        QFETCH(QList<QByteArray>, steps);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, devices);
        QFETCH(QStringList, folders);
        QFETCH(QString, lastName);
        QFETCH(int, nameChanges);

        setBlkid(steps.first());
        UsbManagement usb;
        QSignalSpy listChanged(&usb, &UsbManagement::usbLabelListChanged);
        QSignalSpy nameChanged(&usb, &UsbManagement::lastUsbNameChanged);
        QCOMPARE(usb.getIndexOfLastInsertUSB(), indexes.first());
        for (int step = 1; step < steps.size(); ++step) {
            // The new answer has to be in place before the folder changes, because the change
            // starts the scan.
            setBlkid(steps.at(step));
            touchLabelFolder();
            QVERIFY(waitForCount(listChanged, step));
            QCOMPARE(usb.getIndexOfLastInsertUSB(), indexes.at(step));
            QCOMPARE(usb.controlPropertyData()->value("currentUsbIndex").toInt(), indexes.at(step));
        }
        // Gives a surplus signal time to arrive, so that the exact count below can catch it.
        QTest::qWait(150);
        QCOMPARE(listChanged.count(), steps.size() - 1); // one signal per scan
        QCOMPARE(nameChanged.count(), nameChanges);
        QCOMPARE(usb.property("lastUsbName").toString(), lastName);

        QCOMPARE(usb.getUsbLabelList(), labels);
        QCOMPARE(records(usb, &usbStorageDevice::getDevPath), devices);
        QCOMPARE(records(usb, &usbStorageDevice::getMountPath), folders);
        // The folders are there after the scan alone, before anything is mounted.
        for (const QString &folder : folders)
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        QCOMPARE(usb.controlPropertyData()->value("currentUsbIndex").toInt(), indexes.last());
        QVERIFY(usb.getUsbStorageDeviceFromList(-1).isEmpty());
        QVERIFY(usb.getUsbStorageDeviceFromList(usb.availableUSBs()).isEmpty());
    }

    // "blkid" does not answer within the wait: nothing changes, one message box.
    void blkidTimeout()
    {
        setBlkid(kStickA + "\n" + kStickB);
        UsbManagement usb;
        // The three waits are for blkid, mount and umount, in that order. They are set after
        // construction, so the first scan still has its full time to fill the list.
        usb.setToolWaits(kShortWaitMs, 10000, 5000);
        QSignalSpy listChanged(&usb, &UsbManagement::usbLabelListChanged);
        BoxCounter boxes;
        // This answer would take STICK off the list if it were used, so the unchanged list below
        // shows that an answer after the wait has no effect.
        setBlkid(kStickB, kSleepSeconds);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        usb.updateDeviceList(QString());
        // The lower limit is the wait less 100 ms of timer tolerance. The upper one is the 5 s the
        // stub sleeps: staying below it shows that the call gave up and did not sit the program
        // out.
        QVERIFY(timer.elapsed() >= kShortWaitMs - 100 && timer.elapsed() < kSleepSeconds * 1000);
        QVERIFY(log.texts(QtWarningMsg).contains("Timeout while updating usb devices"));
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProblemWithThisUSB"));
        QCOMPARE(listChanged.count(), 0);
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 1);
        QCOMPARE(usb.getUsbLabelList(), (QStringList {"STICK", "DATA"}));
        QCOMPARE(usb.getUsbStorageDeviceFromList(0).getDevPath(), QString("/dev/sda1"));
    }

    void mount_data()
    {
        QTest::addColumn<bool>("emptyRecord");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("sleepSeconds");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("critical");
        QTest::addColumn<int>("boxes");
        QTest::newRow("empty record") << true << QByteArray() << QByteArray() << 0 << 0 << false << false << "" << 0;
        // Success needs exit code 0 and no output. Text on standard output fails the mount even
        // with exit code 0, but a refused mount counts as done when the mount table already lists
        // the device at its folder.
        QTest::newRow("exit 0, no output")
            << false << QByteArray() << QByteArray() << 0 << 0 << false << true << "" << 0;
        QTest::newRow("exit 32, error output")
            << false << QByteArray() << QByteArray("mount: /dev/sda1: can't read superblock\n") << 32 << 0 << false
            << false << "Mount-Error" << 0;
        QTest::newRow("standard output") << false << QByteArray("something\n") << QByteArray() << 0 << 0 << false
                                         << false << "Mount-Error" << 0;
        QTest::newRow("refused, already mounted there")
            << false << QByteArray() << QByteArray("mount: already mounted\n") << 32 << 0 << true << true << "" << 0;
        QTest::newRow("no answer") << false << QByteArray() << QByteArray() << 0 << kSleepSeconds << false << false
                                   << "" << 1;
    }
    void mount()
    {
        QFETCH(bool, emptyRecord);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, exitCode);
        QFETCH(int, sleepSeconds);
        QFETCH(bool, listed);
        QFETCH(bool, result);
        QFETCH(QString, critical);
        QFETCH(int, boxes);

        setBlkid(kStickA);
        UsbManagement usb;
        if (sleepSeconds)
            usb.setToolWaits(10000, kShortWaitMs, 5000);
        const usbStorageDevice stick = emptyRecord ? usbStorageDevice() : usb.getUsbStorageDeviceFromList(0);
        TestSupport::StubAnswer answer {out, err, exitCode};
        answer.sleepSeconds = sleepSeconds;
        StubTool::install("mount", answer);
        // The table names the folder without a closing slash while the record's path ends in one,
        // so the lookup has to take both as the same folder.
        writeMountTable(listed ? "/dev/sda1 " + usbRoot().toUtf8() + "/sda1 vfat rw 0 0\n" : "");
        // The constructor's scan has created this folder. It is removed so that the later check
        // proves that mount() creates it again.
        QDir(usbRoot() + "/sda1").removeRecursively();
        BoxCounter counter;
        LogCapture log;
        // The recorded actions may still hold those of earlier rows, so the calls of this row are
        // counted from here.
        const int before = recorded("mount").size();

        QCOMPARE(usb.mount(stick), result);

        const QStringList calls = recorded("mount").mid(before);
        if (emptyRecord) {
            QCOMPARE(calls, QStringList {});
            QCOMPARE(StubTool::calls("mount"), QStringList {});
        } else {
            QCOMPARE(calls.size(), 1);
            QVERIFY2(calls.first().endsWith("mount /dev/sda1 " + TestSupport::sandboxRoot() + "/tmp/quelto/USB/sda1/"),
                     qPrintable(calls.first()));
            QVERIFY(QFileInfo(usbRoot() + "/sda1").isDir()); // created again before the run
        }
        QCOMPARE(log.texts(QtCriticalMsg).filter("Mount-Error").isEmpty(), critical.isEmpty());
        QCOMPARE(counter.shown, boxes);
        if (boxes)
            QVERIFY(log.contains("Timeout while mounting usb device: /dev/sda1 mountpath: " + usbRoot() + "/sda1/"));
    }

    void unmount_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("sleepSeconds");
        QTest::addColumn<bool>("stillListed");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("boxes");
        // A missing mount folder is a success at once: umount is not run, although the table still
        // lists the device.
        QTest::newRow("missing folder") << false << 0 << 0 << true << true << 0;
        QTest::newRow("exit 0") << true << 0 << 0 << true << true << 0;
        // After a failed umount the mount table decides: still listed is a failure, no longer
        // listed is a success.
        QTest::newRow("failed, still mounted") << true << 32 << 0 << true << false << 0;
        QTest::newRow("failed, no longer mounted") << true << 32 << 0 << false << true << 0;
        QTest::newRow("no answer") << true << 0 << kSleepSeconds << true << false << 1;
    }
    void unmount()
    {
        QFETCH(bool, folderExists);
        QFETCH(int, exitCode);
        QFETCH(int, sleepSeconds);
        QFETCH(bool, stillListed);
        QFETCH(bool, result);
        QFETCH(int, boxes);

        setBlkid(kStickA);
        UsbManagement usb;
        if (sleepSeconds)
            usb.setToolWaits(10000, 10000, kShortWaitMs);
        const usbStorageDevice stick = usb.getUsbStorageDeviceFromList(0);
        if (!folderExists)
            QVERIFY(QDir(stick.getMountPath()).removeRecursively());
        TestSupport::StubAnswer answer {"", exitCode ? "umount: target is busy\n" : "", exitCode};
        answer.sleepSeconds = sleepSeconds;
        StubTool::install("umount", answer);
        writeMountTable(stillListed ? "/dev/sda1 " + usbRoot().toUtf8() + "/sda1 vfat rw 0 0\n" : "");
        BoxCounter counter;
        LogCapture log;

        QCOMPARE(usb.unmountUSB(stick), result);

        QCOMPARE(StubTool::calls("umount"), folderExists ? QStringList {usbRoot() + "/sda1/"} : QStringList {});
        QCOMPARE(counter.shown, boxes);
        if (!result && !boxes)
            QVERIFY(log.contains("umount: target is busy"));
    }

    // The last-stick helpers work on the stick inserted last; free space is that
    // of the file system holding the mount folder.
    void lastStick()
    {
        setBlkid(kCard);
        UsbManagement empty;
        StubTool::install("mount");
        StubTool::install("umount");
        // With just the card present the list is empty, so both helpers return their failure value
        // without running a program.
        QVERIFY(empty.mountLastUSB().isEmpty());
        QVERIFY(!empty.unmountLastUSB());
        QCOMPARE(StubTool::calls("mount"), QStringList {});
        QCOMPARE(StubTool::calls("umount"), QStringList {});

        setBlkid(kStickA + "\n" + kStickB);
        UsbManagement usb;
        const usbStorageDevice last = usb.mountLastUSB();
        QCOMPARE(last.getDevPath(), QString("/dev/sdb1"));
        QCOMPARE(StubTool::calls("mount"), QStringList {"/dev/sdb1 " + usbRoot() + "/sdb1/"});
        QVERIFY(usb.unmountLastUSB());
        QCOMPARE(StubTool::calls("umount"), QStringList {usbRoot() + "/sdb1/"});

        // init() left the mount table empty, so this refusal cannot pass as already mounted, and
        // the helper returns an empty record.
        StubTool::install("mount", {"", "refused\n", 32});
        QVERIFY(usb.mountLastUSB().isEmpty());

        LogCapture log;
        const double space = usb.avialableSpaceMB(last);
        const QStorageInfo storage(last.getMountPath());
        QVERIFY(space > 0);
        // Both sides count in megabytes of 1048576 bytes. The margin of 64 allows for other writes
        // to the file system between the two readings.
        QVERIFY(qAbs(space - storage.bytesAvailable() / 1048576.0) < 64);
        QVERIFY(log.contains("Available space on USB: "));
        QCOMPARE(usb.avialableSpaceMB(usbStorageDevice()), 0.0);
    }

    // The label folder is missing at start, comes, goes and comes again.
    void lostWatch()
    {
        // With no folder to watch at the start, the manager has to notice by itself when the
        // folder appears.
        QVERIFY(QDir(labelFolder()).removeRecursively());
        setBlkid("");
        UsbManagement usb;
        QCOMPARE(usb.getIndexOfLastInsertUSB(), -1);

        // Set before the folder appears, since its creation may already start a scan. QTRY_COMPARE
        // then polls until the list matches or its time runs out.
        setBlkid(kStickA);
        QVERIFY(QDir().mkpath(labelFolder()));
        touchLabelFolder();
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {"STICK"});

        setBlkid("");
        // Removing the watched folder still has to cause a scan, which empties the list. The round
        // after it shows that the watch is taken up again a second time.
        QVERIFY(QDir(labelFolder()).removeRecursively());
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {});

        setBlkid(kStickB);
        QVERIFY(QDir().mkpath(labelFolder()));
        touchLabelFolder();
        QTRY_COMPARE(usb.getUsbLabelList(), QStringList {"DATA"});
        QCOMPARE(usb.getIndexOfLastInsertUSB(), 0);
    }
};

PANEL_TEST_MAIN(TestUpdaterUsbManagement)
#include "tst_updaterusbmanagement.moc"
