/*
 * Checks how CMemoryUsage turns the output of `free` and `df` into values of the shared data maps,
 * and how it handles a USB stick on the way. Stub programs supply the tool output, and a
 * UsbStickAccess made of counting lambdas replaces the real mounting. A test sets up its stubs,
 * runs checkRAM() or updateMemoryUsage() and reads the figures back through AppService. The maps
 * are made anew for each test and each data row, so no figure carries over.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/cmemoryusage.h"
#include "hmi/shell/base/tests/shellstubs.h"

#include <QQmlPropertyMap>

using ExternalStorage::usbStorageDevice;
using HMI::CMemoryUsage;

namespace {

QVariant value(const char *key)
{
    return AppService::getValue(QString::fromLatin1(key));
}

const QByteArray dfHeader = "Filesystem      Size  Used Avail Use% Mounted on";
// There is no newline at the end, so a test that adds a row has to start it with one.
const QByteArray dfPanel = dfHeader
    + "\n/dev/root       3.5G  1.6G  1.8G  47% /\n"
      "/dev/mmcblk1p1  3.7G  1.2G  2.5G  32% /home/quelto\n"
      "tmpfs           500M     0  500M   0% /tmp";

// Counts what the lambdas of stickAccess() were asked to do. They hold a reference to it, so it
// has to outlive the CMemoryUsage that uses them; the tests declare it first for that reason.
struct StickCalls
{
    int mounts = 0;
    int unmounts = 0;
};

CMemoryUsage::UsbStickAccess stickAccess(StickCalls &calls, const QString &device, bool mountWorks)
{
    CMemoryUsage::UsbStickAccess access;
    access.lastInserted = [device] {
        // An empty device name gives a default-constructed usbStorageDevice, which is how "no
        // stick" is expressed.
        return device.isEmpty() ? usbStorageDevice() : usbStorageDevice("STICK", device, "/tmp/quelto/USB/sdb1/");
    };
    access.mount = [&calls, mountWorks](const usbStorageDevice &) {
        // Counted before the result is returned, so a mount that fails is counted too.
        ++calls.mounts;
        return mountWorks;
    };
    access.unmountUSB = [&calls](const usbStorageDevice &) {
        ++calls.unmounts;
        return true;
    };
    return access;
}

} // namespace

class TestMemoryUsage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. It also puts back what single tests
    // change: the short time limit of slowFreeChangesNothing() and the stub that
    // realFreeGivesMegabytes() deletes.
    void init()
    {
        AppService::createDataMaps();
        CMemoryUsage::setToolTimeout(30000);
        installLocaleStub("free", freeOutput(1001, 234, 412));
        installLocaleStub("df", dfPanel);
    }

    void cleanup() { AppService::releaseDataMaps(); }

    void ramFigures_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("figures");
        // The percentage is used by total with one decimal: 234 / 1001 = 0.2338, shown as 23.4%.
        QTest::newRow("normal") << freeOutput(1001, 234, 412) << QStringList {"1001M", "234M", "412M", "23.4%"};
        // A total of 0 must not be divided by; the share is then given as 0.0%.
        QTest::newRow("total 0") << freeOutput(0, 234, 412) << QStringList {"0M", "234M", "412M", "0.0%"};
        QTest::newRow("no Mem: line") << QByteArray("Swap: 0 0 0 0 0") << QStringList {"9M", "9M", "9M", "9%"};
        // The label counts as a field, so "Mem: 1 2 3" has four, which is too few to be used. As
        // with a missing line, the old figures stay.
        QTest::newRow("Mem: with four fields") << QByteArray("Mem: 1 2 3") << QStringList {"9M", "9M", "9M", "9%"};
        QTest::newRow("empty") << QByteArray() << QStringList {"9M", "9M", "9M", "9%"};
    }

    void ramFigures()
    {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, figures);
        // Seeds values that no stub produces, so that "left alone" can be told from "written".
        for (const char *key : {"Ram.TotalSize", "Ram.UsedSize", "Ram.FreeSize"})
            AppService::setValue(key, QStringLiteral("9M"));
        AppService::setValue("Ram.UsedPercentage", QStringLiteral("9%"));
        installLocaleStub("free", output);
        CMemoryUsage::checkRAM();
        QCOMPARE((QStringList {value("Ram.TotalSize").toString(), value("Ram.UsedSize").toString(),
                               value("Ram.FreeSize").toString(), value("Ram.UsedPercentage").toString()}),
                 figures);
    }

    void slowFreeChangesNothing()
    {
        AppService::setValue("Ram.TotalSize", QStringLiteral("9M"));
        installLocaleStub("free", freeOutput(1001, 234, 412), 5);
        // Far below the 4 s checked further down, so the call has to give up on the tool rather
        // than wait for it, and it may not touch the old figure.
        CMemoryUsage::setToolTimeout(300);
        QElapsedTimer timer;
        timer.start();
        CMemoryUsage::checkRAM();
        QVERIFY(timer.elapsed() < 4000);
        QCOMPARE(value("Ram.TotalSize").toString(), QStringLiteral("9M"));
    }

    void partitions()
    {
        CMemoryUsage usage;
        usage.updateMemoryUsage();
        QCOMPARE(value("sdCardPart_OS.TotalSize").toString(), QStringLiteral("3.5G"));
        QCOMPARE(value("sdCardPart_OS.UsedSize").toString(), QStringLiteral("1.6G"));
        QCOMPARE(value("sdCardPart_OS.FreeSize").toString(), QStringLiteral("1.8G"));
        QCOMPARE(value("sdCardPart_OS.UsedPercentage").toString(), QStringLiteral("47%"));
        QCOMPARE(value("sdCardPart_Data.TotalSize").toString(), QStringLiteral("3.7G"));
        QCOMPARE(value("sdCardPart_Data.UsedPercentage").toString(), QStringLiteral("32%"));
        // updateMemoryUsage() refreshes the RAM figures as well; this one comes from the `free`
        // stub of init().
        QCOMPARE(value("Ram.TotalSize").toString(), QStringLiteral("1001M"));
        QVERIFY(!AppService::getData()->contains("Filesystem"));

        // Only the header: nothing matches. Empty output: the figures stay.
        for (const QByteArray &output : {dfHeader, QByteArray()}) {
            installLocaleStub("df", output);
            // The same object and maps are used on, so the figures expected here are those of the
            // first update.
            usage.updateMemoryUsage();
            QCOMPARE(value("sdCardPart_OS.TotalSize").toString(), QStringLiteral("3.5G"));
            QCOMPARE(value("sdCardPart_Data.FreeSize").toString(), QStringLiteral("2.5G"));
        }
    }

    void stick_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("mountWorks");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("mounts");
        QTest::addColumn<int>("unmounts");
        // The columns show that Usb.Connected depends on the df row of the device, not on the
        // mount. A failed mount still gives true if df lists the stick, but then nothing is
        // unmounted; /dev/sdc1 is mounted and unmounted, yet has no row and gives false.
        QTest::newRow("no stick") << "" << true << false << 0 << 0;
        QTest::newRow("stick") << "/dev/sdb1" << true << true << 1 << 1;
        QTest::newRow("mount fails") << "/dev/sdb1" << false << true << 1 << 0;
        QTest::newRow("stick not in df") << "/dev/sdc1" << true << false << 1 << 1;
    }

    void stick()
    {
        QFETCH(QString, device);
        QFETCH(bool, mountWorks);
        QFETCH(bool, connected);
        QFETCH(int, mounts);
        QFETCH(int, unmounts);
        installLocaleStub("df", dfPanel + "\n/dev/sdb1        7.5G  2.0G  5.5G  27% /tmp/quelto/USB/sdb1");
        // Without a stick this old figure has to be cleared to an empty text, unlike the RAM and
        // partition figures, which stay when there is nothing to read.
        AppService::setValue("Usb.TotalSize", QStringLiteral("old"));
        StickCalls calls;
        CMemoryUsage usage;
        usage.setUsbStickAccess(stickAccess(calls, device, mountWorks));
        usage.updateMemoryUsage();
        QCOMPARE(value("Usb.Connected"), QVariant(connected));
        // The type is checked separately because comparing QVariants may convert, and a text could
        // then pass as a bool.
        QCOMPARE(value("Usb.Connected").userType(), int(QMetaType::Bool));
        QCOMPARE(value("Usb.TotalSize").toString(), connected ? QStringLiteral("7.5G") : QString());
        QCOMPARE(value("Usb.FreeSize").toString(), connected ? QStringLiteral("5.5G") : QString());
        QCOMPARE(value("Usb.UsedPercentage").toString(), connected ? QStringLiteral("27%") : QString());
        QCOMPARE(calls.mounts, mounts);
        QCOMPARE(calls.unmounts, unmounts);
    }

    // Without setUsbStickAccess() the object must still work and behave as if no stick were
    // plugged in.
    void noSeamMeansNoStick()
    {
        CMemoryUsage usage;
        usage.updateMemoryUsage();
        QCOMPARE(value("Usb.Connected"), QVariant(false));
        QCOMPARE(value("Usb.FreeSize").toString(), QString());
        QCOMPARE(usage.getUSBFreeSpaceInMB(), 0.0);
    }

    void freeSpaceInMegabytes_data()
    {
        QTest::addColumn<QString>("free");
        QTest::addColumn<double>("megabytes");
        // The units step by 1024: 3.5G is 3.5 * 1024 = 3584 and 1.9T is 1.9 * 1024 * 1024 =
        // 1992294.4. Kilobytes count as 0 and not as a fraction of a megabyte.
        QTest::newRow("G") << "3.5G" << 3584.0;
        QTest::newRow("G fraction") << "1.9G" << 1945.6;
        QTest::newRow("M") << "512M" << 512.0;
        QTest::newRow("K") << "900K" << 0.0;
        QTest::newRow("T") << "1.9T" << 1992294.4;
    }

    void freeSpaceInMegabytes()
    {
        QFETCH(QString, free);
        QFETCH(double, megabytes);
        // A single row without a header is enough; the free space is its fourth field.
        installLocaleStub("df", ("/dev/sdb1 8G 1G " + free + " 5% /tmp/quelto/USB/sdb1").toUtf8());
        StickCalls calls;
        CMemoryUsage usage;
        usage.setUsbStickAccess(stickAccess(calls, "/dev/sdb1", true));
        // Compared with a tolerance, since values such as 1.9 have no exact binary form.
        QVERIFY(qAbs(usage.getUSBFreeSpaceInMB() - megabytes) < 1e-6);
    }

    void realFreeGivesMegabytes()
    {
        // With the stub gone, the system's own `free` is run. Its amount depends on the machine,
        // so only the form, digits followed by M, is checked.
        QFile::remove(TestSupport::stubFolder() + "/free");
        CMemoryUsage::checkRAM();
        QVERIFY2(QRegularExpression("^\\d+M$").match(value("Ram.TotalSize").toString()).hasMatch(),
                 qPrintable(value("Ram.TotalSize").toString()));
    }
};

PANEL_TEST_MAIN(TestMemoryUsage)
#include "tst_memoryusage.moc"
