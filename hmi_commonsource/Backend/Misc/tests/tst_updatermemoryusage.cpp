/*
 * Tests how HMI::CMemoryUsage turns the output of free and df into the RAM, card and USB texts of
 * the global variables. Most tests install shell stubs that print a prepared text, run a check,
 * and read the results through the static getters. A fake USB management supplies the stick and
 * records mount calls. The global values and the stub call logs carry over between tests, so some
 * tests reset them or look only at the last entry; the final test removes the stubs and uses the
 * host's own tools.
 */
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "testing/support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

using G = HMI::GlobalVariablesBase;

namespace {

// A stub tool that records the locale it saw and prints the fixture text.
void installStub(const QString &name, const QByteArray &output)
{
    const QString folder = TestSupport::stubFolder();
    QFile fixture(folder + "/" + name + ".out");
    // QVERIFY returns from the function when it fails, so a helper that uses it has to return
    // void.
    QVERIFY(fixture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fixture.write(output);
    fixture.close();
    QFile stub(folder + "/" + name);
    QVERIFY(stub.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The script finds its files through its own path, $0. It appends to the call log but only
    // reads the output file, so installing a stub again changes its answer and keeps the earlier
    // calls.
    stub.write("#!/bin/sh\necho \"LC_ALL=$LC_ALL $*\" >> \"$0.calls\"\ncat \"$0.out\"\n");
    stub.close();
    QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList stubCalls(const QString &name)
{
    return TestSupport::readLines(TestSupport::stubFolder() + "/" + name + ".calls");
}

// One line each for the system partition, the data partition, an unrelated tmpfs and the stick.
// Only the stick's free size varies; the other percent signs are not followed by a digit, so arg()
// leaves them alone.
QByteArray dfOutput(const QString &usbFree)
{
    return QStringLiteral("Filesystem      Size  Used Avail Use% Mounted on\n"
                          "/dev/root       3.5G  800M  2.5G  23% /\n"
                          "/dev/mmcblk1p3  12G   1.1G   10G  10% /home/quelto\n"
                          "tmpfs           100M     0  100M   0% /tmp\n"
                          "/dev/sda1        15G  0.8G  %1   6% /tmp/quelto/USB/sda1\n")
        .arg(usbFree)
        .toUtf8();
}

} // namespace

class TestUpdaterMemoryUsage : public QObject
{
    Q_OBJECT

    FakeUsbManagement usb;

private slots:
    void initTestCase()
    {
        // The fake stick's mount path lies in the sandbox, while the df text names the plain path,
        // so the stick's line has to be recognised without the sandbox prefix.
        usb.addStick("STICK", "/dev/sda1", TestSupport::sandboxPath("/tmp/quelto/USB/sda1/"));
        // The sandbox root must not take part in recognising the mount points.
        QVERIFY(!dfOutput("1G").contains(TestSupport::sandboxRoot().toUtf8()));
    }

    void ramFigures_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("figures");
        // The share is used by total: 123 / 1002 is 12.28 %, shown as 12.3%. The free figure is
        // the third column, 456, not the 800 listed as available.
        QTest::newRow("usual") << QByteArray(
            "              total        used        free      shared  buff/cache   available\n"
            "Mem:           1002         123         456          10         400         800\n"
            "Swap:             0           0           0\n")
                               << QStringList {"1002M", "123M", "456M", "12.3%"};
        // A total of 0 must not lead to a division by zero; the share is then 0.0%.
        QTest::newRow("total 0") << QByteArray("Mem: 0 0 0 0\n") << QStringList {"0M", "0M", "0M", "0.0%"};
    }

    void ramFigures()
    {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, figures);
        installStub("free", output);
        HMI::CMemoryUsage memory;
        memory.checkRAM();
        QCOMPARE((QStringList {G::getRam_TotalSize(), G::getRam_UsedSize(), G::getRam_FreeSize(),
                               G::getRam_UsedPercentage()}),
                 figures);
        // LC_ALL=C keeps the label "Mem:" in English on any system language, and -m gives the
        // megabytes behind the M suffix. The log grows with each call, hence last().
        QVERIFY(stubCalls("free").last().startsWith("LC_ALL=C -m"));
    }

    // Without a line labelled "Mem:" nothing can be parsed, and the figures from before stay
    // instead of being emptied.
    void noMemoryLineKeepsTheFigures()
    {
        G::setRam_TotalSize("7M");
        installStub("free", "Speicher: 1 2 3 4 5\n");
        HMI::CMemoryUsage memory;
        memory.checkRAM();
        QCOMPARE(G::getRam_TotalSize(), QStringLiteral("7M"));
    }

    void diskFigures()
    {
        // updateMemoryUsage() covers RAM as well as the partitions, so both tools need a stub.
        installStub("free", "Mem: 1002 123 456 1 1 1\n");
        installStub("df", dfOutput("14.2G"));
        // The fake is shared by the whole class, so calls recorded by other tests have to go
        // first.
        usb.calls.clear();
        HMI::CMemoryUsage memory;
        memory.setUsbManagement(&usb);
        memory.updateMemoryUsage();
        QCOMPARE((QStringList {G::getsdCardPart_OS_TotalSize(), G::getsdCardPart_OS_UsedSize(),
                               G::getsdCardPart_OS_FreeSize(), G::getsdCardPart_OS_UsedPercentage()}),
                 (QStringList {"3.5G", "800M", "2.5G", "23%"}));
        QCOMPARE(G::getsdCardPart_Data_FreeSize(), QStringLiteral("10G"));
        QCOMPARE(G::getUsb_TotalSize(), QStringLiteral("15G"));
        QCOMPARE(G::getUsb_FreeSize(), QStringLiteral("14.2G"));
        QVERIFY(G::getUsb_Connected());
        // The stick is mounted for the reading and released again afterwards, exactly once each.
        QCOMPARE(usb.calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        QVERIFY(stubCalls("df").last().startsWith("LC_ALL=C -h"));
        QCOMPARE(G::getRam_FreeSize(), QStringLiteral("456M"));
    }

    void freeSpaceOfTheStick_data()
    {
        QTest::addColumn<QString>("free");
        QTest::addColumn<double>("megabytes");
        // Units go by 1024: 14.2G is 14.2 * 1024 = 14540.8, and 1.2T is 1.2 * 1024 * 1024 =
        // 1258291.2. Sizes in kilobytes count as 0 rather than as a fraction of a megabyte.
        QTest::newRow("gigabytes") << "14.2G" << 14540.8;
        QTest::newRow("megabytes") << "512M" << 512.0;
        QTest::newRow("terabytes") << "1.2T" << 1258291.2;
        QTest::newRow("kilobytes") << "900K" << 0.0;
    }

    void freeSpaceOfTheStick()
    {
        QFETCH(QString, free);
        QFETCH(double, megabytes);
        installStub("free", "Mem: 1 1 1 1 1\n");
        installStub("df", dfOutput(free));
        HMI::CMemoryUsage memory;
        memory.setUsbManagement(&usb);
        // No update is called first: the method fetches fresh figures itself. The small tolerance
        // absorbs floating-point error.
        QVERIFY(qAbs(memory.getUSBFreeSpaceInMB() - megabytes) < 1e-6);
    }

    // The df text still lists a stick, but the USB management knows of none, and that decides. The
    // USB values left by earlier tests must be emptied, and nothing may be mounted.
    void withoutStick()
    {
        installStub("df", dfOutput("14.2G"));
        FakeUsbManagement none;
        HMI::CMemoryUsage memory;
        memory.setUsbManagement(&none);
        QCOMPARE(memory.getUSBFreeSpaceInMB(), 0.0);
        QCOMPARE(G::getUsb_FreeSize(), QString());
        QVERIFY(!G::getUsb_Connected());
        QVERIFY(none.calls.isEmpty());
    }

    // The host's own tools: only what every Linux machine gives is asserted. The
    // partition mounted on "/" is missing from df in a chroot or a container, so that
    // check skips there with its reason; the parsing is covered by the table cases.
    void realTools()
    {
        // With the stubs gone, the names resolve to the host's tools.
        QFile::remove(TestSupport::stubFolder() + "/free");
        QFile::remove(TestSupport::stubFolder() + "/df");
        // Clears the figures parsed from the stubs, so that the checks below can't pass on old
        // values.
        G::clearMap();
        HMI::CMemoryUsage memory;
        memory.updateMemoryUsage();
        QVERIFY(G::getMap()->contains("Usb.Connected"));
        QCOMPARE(G::getMap()->value("Usb.Connected").toBool(), false);
        if (QStandardPaths::findExecutable("free").isEmpty())
            QSKIP("no \"free\" on this machine");
        QVERIFY(G::getRam_TotalSize().endsWith('M'));
        QVERIFY(G::getRam_UsedPercentage().endsWith('%'));

        QProcess df;
        df.start("df", {"-h"});
        QVERIFY(df.waitForFinished(30000));
        const QStringList lines = QString::fromLocal8Bit(df.readAllStandardOutput()).split('\n');
        // Only the field count and the last field, the mount point, are looked at, so a translated
        // header line doesn't matter. simplified() reduces the column padding to single blanks
        // before the split.
        const bool rootListed = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            const QStringList fields = line.simplified().split(' ');
            return fields.size() > 4 && fields.last() == "/";
        });
        if (!rootListed)
            QSKIP("df reports no partition mounted on \"/\" here (a chroot or a container)");
        QVERIFY(!G::getsdCardPart_OS_TotalSize().isEmpty());
    }
};

PANEL_TEST_MAIN(TestUpdaterMemoryUsage)
#include "tst_updatermemoryusage.moc"
