/*
 * Checks when eraseDevice overwrites its target with zeros and when it refuses. Each test puts a
 * file, a folder or a link at the sandbox place of a panel path, passes the panel path itself to
 * the call and then looks at the result and at what lies on disk. The tests use different device
 * names, so nothing left by one affects another.
 */
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

using Platform::System::EraseResult;

class TestEraseDevice : public QObject
{
    Q_OBJECT

    static void putFile(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void allowedRegularFileIsZeroedInPlace()
    {
        const QString device = TestSupport::sandboxPath("/dev/kv-fram0");
        putFile(device, QByteArray(4096, 'x'));
        // The second argument permits a regular file; without it the same kind of target gives
        // NotADevice, as refusedOrMissing() shows.
        QCOMPARE(Platform::System::eraseDevice("/dev/kv-fram0", true), EraseResult::Erased);
        QFile f(device);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The length must still be 4096: the content is overwritten, not cut off.
        QCOMPARE(f.readAll(), QByteArray(4096, '\0'));
        // The recorded action names the panel path, not the sandbox path behind it.
        QVERIFY(TestSupport::systemActions().contains("erase-device /dev/kv-fram0"));
    }

    void refusedOrMissing_data()
    {
        QTest::addColumn<QString>("panelPath");
        QTest::addColumn<int>("kind"); // 0 missing, 1 regular file, 2 folder
        QTest::addColumn<int>("result");
        QTest::newRow("missing") << "/dev/kv-fram1" << 0 << int(EraseResult::Missing);
        QTest::newRow("regular file not allowed") << "/dev/kv-fram2" << 1 << int(EraseResult::NotADevice);
        QTest::newRow("folder") << "/dev/kv-fram3" << 2 << int(EraseResult::NotADevice);
    }

    void refusedOrMissing()
    {
        QFETCH(QString, panelPath);
        QFETCH(int, kind);
        QFETCH(int, result);
        const QString real = TestSupport::sandboxPath(panelPath);
        if (kind == 1)
            putFile(real, "keep");
        if (kind == 2)
            QVERIFY(QDir().mkpath(real));
        QCOMPARE(int(Platform::System::eraseDevice(panelPath)), result);
        QCOMPARE(QFileInfo::exists(real), kind != 0); // a missing device is never created
        if (kind == 1) {
            QFile f(real);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("keep"));
        }
    }

    void outsideTheRootIsNeverWritten()
    {
        // A link inside the root to a device of the host is refused.
        const QString link = TestSupport::sandboxPath("/dev/kv-fram9");
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        // The link leads to a real character device, so the kind of target alone would not rule it
        // out. The result is Failed, not NotADevice.
        QVERIFY(QFile::link("/dev/null", link));
        QCOMPARE(Platform::System::eraseDevice("/dev/kv-fram9"), EraseResult::Failed);
    }
};

PANEL_TEST_MAIN(TestEraseDevice)
#include "tst_erasedevice.moc"
