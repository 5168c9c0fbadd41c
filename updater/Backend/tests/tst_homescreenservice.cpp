/*
 * Runs CHomeScreen inside a sandbox and checks the log, the backup, the address display and the
 * mounting by their effects: files, status keys, messages and recorded tool calls. init() installs
 * a factory that gives a new home screen a fake USB management and keeps a pointer to the newest
 * one in usb. A test therefore sets withStick before it creates the home screen, but changes the
 * free space through usb only afterwards. The message hook and the fixed clock reach beyond a
 * single test, so cleanup() takes both back.
 */
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QRegularExpression>

using namespace HomeFixture;
using TestSupport::StubTool;

// The update process log, the backup of the old installation, the network address
// and the stick mounting of the home screen.
class TestHomeScreenService : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    // Read by the factory while a home screen is being created; a later change does not reach a
    // screen that already exists.
    bool withStick = true;
    QStringList messages;

    // Ends in a slash, as logDir() must too, because the tests append file names directly.
    static QString stickRoot() { return TestSupport::sandboxPath(QStringLiteral("/stick/sda1/")); }
    static QString logDir() { return Config::ConfigurationBase::strTESTLAUF_DIR; }

    // The buttons that stay locked until a backup was tried with a stick present. They change
    // together, so the tests compare them all with one expected value.
    static const QStringList &backupKeys()
    {
        static const QStringList keys {"m_ibUpdate.enabled",       "m_ibProgFactory.enabled",
                                       "m_ibDeleteAlarm.enabled",  "m_ibDeleteOldAppl.enabled",
                                       "m_ibDeleteConfig.enabled", "m_ibFactoryR1.enabled",
                                       "m_ibFactoryR3.enabled"};
        return keys;
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }
    void init()
    {
        resetPanel();
        withStick = true;
        messages.clear();
        // Copies and backups of an earlier row would otherwise remain: backup() expects exactly
        // one archive on the stick, and the log copy fails if its file already exists.
        QDir(TestSupport::sandboxPath("/stick")).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        // The factory captures this test object and overwrites usb at each call, so with two home
        // screens alive the pointer refers to the second one's management.
        CHomeScreen::setUsbManagementFactory([this](QObject *parent) -> ExternalStorage::IUsbManagement * {
            usb = new FakeUsbManagement(parent);
            // Ample by default, so that only a row that lowers the value runs out of space.
            usb->freeSpaceMB = 100000.0;
            if (withStick)
                usb->addStick("STICK", "/dev/sda1", stickRoot());
            return usb;
        });
        HMI::FrontendHooks::setShowMessage([this](const QString &text) { messages << text; });
        // The fixed time makes names and rows predictable: 14:30:05.123 appears as 1430 in the
        // file name and as 30:05:123, minutes to milliseconds, in a log row.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 1), QTime(14, 30, 5, 123)));
        StubTool::install("fsck.vfat");
        StubTool::install("sync");
    }
    void cleanup()
    {
        // The hook holds a pointer to this object and writes to its message list, so it must not
        // outlive the test.
        HMI::FrontendHooks::setShowMessage({});
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    void updateLog()
    {
        // Set before the log is created, because the number becomes the first part of the file
        // name.
        Config::Configuration::setValues({{"MaschinenNr", "12345"}});
        CHomeScreen home;
        // No log: requests leave the log folder unchanged.
        const QStringList before = QDir(logDir()).entryList(QDir::Files);
        home.logUpdateProcess("/a", true, QString());
        QCOMPARE(QDir(logDir()).entryList(QDir::Files), before);

        home.createUpdateLogFile();
        const QString path = logDir() + "12345_2024_03_01_1430_Update_Process.log";
        QCOMPARE(home.updateLogFile(), path);
        QCOMPARE(readFile(path), QByteArray("Timestamp;State;File;Cause of Failure\n"));
        // For a successful entry the cause is dropped and a single blank is written in its column;
        // for a failed one the cause follows the last semicolon unchanged.
        home.logUpdateProcess("/home/quelto/Vorla/Vorla", true, "ignored");
        home.logUpdateProcess("/home/quelto/x.par", false, "Copy failed");
        QCOMPARE(readFile(path),
                 QByteArray("Timestamp;State;File;Cause of Failure\n"
                            "30:05:123;OK;/home/quelto/Vorla/Vorla; \n"
                            "30:05:123;Failed;/home/quelto/x.par;Copy failed\n"));

        // Onto the stick; a second copy onto the same stick fails and changes nothing.
        home.copyUpdateLogFile();
        const QString copy = stickRoot() + "12345_2024_03_01_1430_Update_Process.log";
        QCOMPARE(readFile(copy), readFile(path));
        // One more local row makes the log differ from its copy. Without it, a second copy that
        // did overwrite the first would go unnoticed.
        home.logUpdateProcess("/later", true, QString());
        const QByteArray local = readFile(path);
        home.copyUpdateLogFile();
        QVERIFY(readFile(copy) != local);
        QCOMPARE(readFile(path), local);

        // A second creation in the same minute replaces the file.
        home.createUpdateLogFile();
        QCOMPARE(readFile(path), QByteArray("Timestamp;State;File;Cause of Failure\n"));
    }

    void updateLogName_data()
    {
        QTest::addColumn<QVariant>("number"); // invalid: no key
        QTest::addColumn<QString>("fileName"); // empty: no log
        // A missing number does not prevent the log; the name then simply begins with the
        // underscore.
        QTest::newRow("no number") << QVariant() << "_2024_03_01_1430_Update_Process.log";
        // Used in a file name, this number would lead out of the log folder, so no log at all is
        // expected.
        QTest::newRow("path in number") << QVariant("../../x") << QString();
    }

    void updateLogName()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, fileName);
        // An invalid value leaves the key unset, which is a different case from an empty number.
        if (number.isValid())
            Config::Configuration::setValues({{"MaschinenNr", number.toString()}});
        CHomeScreen home;
        home.createUpdateLogFile();
        if (fileName.isEmpty()) {
            QVERIFY(home.updateLogFile().isEmpty());
            QVERIFY(QDir(logDir()).entryList({"*Update_Process.log"}).isEmpty());
            // Going up from the log folder could end in the home folder, so a stray log is looked
            // for there as well.
            QVERIFY(QDir(homeDir()).entryList({"*Update_Process.log"}).isEmpty());
        } else {
            QCOMPARE(home.updateLogFile(), logDir() + fileName);
            QVERIFY(QFileInfo::exists(logDir() + fileName));
        }
    }

    void backup_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<double>("freeSpace");
        QTest::addColumn<bool>("corrupt");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("status"); // a regular expression
        // Kept apart from backupOk: a stick that was found unlocks the buttons even when the
        // backup then fails, and only a missing stick leaves them locked.
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("backupOk");
        QTest::newRow("no stick") << false << 100000.0 << false << "red"
                                  << "USBNotFound" << false << false;
        QTest::newRow("stick") << true << 100000.0 << false << "green"
                               << "Backup is done successfully!" << true << true;
        // 0.0001 MB is roughly 100 bytes, too little for the archive. The final full stop is
        // escaped because the status is matched as a pattern.
        QTest::newRow("too little space")
            << true << 0.0001 << false << "red"
            << "NotEnoughSpace.* Please perform an update only if the software can be restored to the current "
               "condition\\."
            << true << false;
        QTest::newRow("corrupt card") << true << 100000.0 << true << "red"
                                      << "FileSystemIsCorrupt.*" << true << false;
    }

    void backup()
    {
        QFETCH(bool, stick);
        QFETCH(double, freeSpace);
        QFETCH(bool, corrupt);
        QFETCH(QString, color);
        QFETCH(QString, status);
        QFETCH(bool, unlocked);
        QFETCH(bool, backupOk);
        withStick = stick;
        putFile(homeDir() + "/Vorla/Vorla", "program\n");
        // A folder occupies the name, so a file called testfile cannot be opened for writing
        // there. The row expects this to be reported as a corrupt file system.
        if (corrupt)
            QVERIFY(QDir().mkpath(homeDir() + "/testfile"));
        CHomeScreen home;
        // Possible only now: usb was set by the factory when the home screen above was created.
        usb->freeSpaceMB = freeSpace;
        QVERIFY(home.requestLogin("service", "6172"));
        // Shows that the login alone unlocks nothing, so a true value further down comes from the
        // backup.
        for (const QString &k : backupKeys())
            QVERIFY(!key(home, qPrintable(k)).toBool());

        home.m_ibBackupOld_Click();

        const QString text = key(home, "strStatustext.Text").toString();
        // The anchors make the pattern cover the whole text. The dot does not match a line break,
        // so the status must stay on one line, while the message checked below has its advice on a
        // new line.
        QVERIFY2(QRegularExpression("^" + status + "$").match(text).hasMatch(), qPrintable(text));
        QCOMPARE(key(home, "strStatustext.Color").toString(), color);
        for (const QString &k : backupKeys())
            QCOMPARE(key(home, qPrintable(k)).toBool(), unlocked);
        QCOMPARE(CL_Home::Util::m_bBackupOK, backupOk);
        // Success is shown only in the status text; a failure also raises exactly one message.
        QCOMPARE(messages.size(), backupOk ? 0 : 1);
        if (!stick)
            QCOMPARE(messages, QStringList {"USBNotFound"});
        else if (!backupOk)
            QVERIFY2(messages.first().endsWith(
                         "\nPlease perform an update only if the machine can be restored to the current condition."),
                     qPrintable(messages.first()));
        const QStringList onStick = QDir(stickRoot()).entryList({"MachineBackup_*"}, QDir::Files);
        QCOMPARE(onStick.size(), backupOk ? 1 : 0);
        if (corrupt)
            QVERIFY(!StubTool::calls("fsck.vfat").isEmpty());
    }

    // Both calls are refused without a login, and each adds its own error instead of merging with
    // the first.
    void backupNeedsLogin()
    {
        CHomeScreen home;
        home.m_ibBackupOld_Click();
        home.getIPAdresse();
        QCOMPARE(strings(home.getFehlerList()), (QStringList {"Error: AccessDenied", "Error: AccessDenied"}));
        QVERIFY(!key(home, "m_ibUpdate.enabled").toBool());
    }

    void address_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("two addresses") << QByteArray(
            "eth0      Link encap:Ethernet  HWaddr 00:11:22:33:44:55\n"
            "          inet addr:192.168.1.10  Bcast:192.168.1.255  Mask:255.255.255.0\n"
            "          inet6 addr: fe80::211:22ff:fe33:4455/64 Scope:Link\n"
            "        inet 10.0.0.5  netmask 255.0.0.0  broadcast 10.255.255.255\n")
                                       << "192.168.1.10\n10.0.0.5\n"
                                       << "green";
        QTest::newRow("no address") << QByteArray("eth0      Link encap:Ethernet\n") << "No IP Address available! "
                                    << "red";
    }

    void address()
    {
        QFETCH(QByteArray, output);
        QFETCH(QString, text);
        QFETCH(QString, color);
        StubTool::install("ifconfig", {output, QByteArray()});
        StubTool::install("kv-vncserver");
        CHomeScreen home;
        QVERIFY(home.requestLogin("service", "6172"));

        home.getIPAdresse();
        QCOMPARE(key(home, "strStatustext.Text").toString(), text);
        QCOMPARE(key(home, "strStatustext.Color").toString(), color);
        QCOMPARE(StubTool::calls("ifconfig"), QStringList {"eth0"});
        // The start may be recorded only after getIPAdresse() has returned, so the check waits for
        // it.
        QTRY_COMPARE(StubTool::calls("kv-vncserver").size(), 1);
        // Each press starts one more server.
        home.getIPAdresse();
        QTRY_COMPARE(StubTool::calls("kv-vncserver").size(), 2);
    }

    void mountLastStick()
    {
        CHomeScreen home;
        QVERIFY(home.MountUSB());
        QVERIFY(home.UnmountUSB());
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        // Affects only the next home screen; the first keeps the stick it was created with.
        withStick = false;
        CHomeScreen none;
        QVERIFY(!none.MountUSB());
        QVERIFY(!none.UnmountUSB());
    }
};

QTEST_GUILESS_MAIN(TestHomeScreenService)
#include "tst_homescreenservice.moc"
