/*
 * Drives a crash handler through its two jobs in a sandboxed file tree: moving core files into a
 * log folder under a size limit, and the operator dialogue that ends in a machine backup on a USB
 * stick. Each test starts from emptied folders, a fake USB manager and a new message box. The
 * dialogue tests press buttons through closeRequested, plug in a stick through addStick, then
 * compare the box text, the button labels, the busy callbacks and the files on the stick. The
 * backup runs from the event loop, so checks made directly after addStick see the state before it.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString crashes()
{
    return TestSupport::sandboxPath("/tmp/crashes");
}
// Unlike home() and crashes(), this path ends with a separator; it is handed to addStick as it
// stands.
QString mountPath()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}

// Call order of the busy callbacks. It lives at file level because the handler gets busyOn and
// busyOff as plain functions, which cannot capture a test object; init() empties it.
QStringList events;
void busyOn()
{
    events << "start";
}
void busyOff()
{
    events << "stop";
}

// Folders and hidden entries are listed too, so a leftover of either kind fails a comparison.
// Sorting makes the result independent of the file system's order; expected lists must therefore
// be in name order.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QString boxValue(const char *key)
{
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key).toString();
}

// A button that is not offered counts as an empty text, so comparing three labels also proves that
// no extra button is shown.
QStringList labels()
{
    return {boxValue("cmd1.Text"), boxValue("cmd2.Text"), boxValue("cmd3.Text")};
}

// Files "name:units" with units of 1 KiB, written in list order, each a little later
// than the one before (birth and modification time).
void writeFiles(const QString &folder, const QStringList &specs)
{
    // Starting an hour back keeps the stamps in the past: four files get minus 60, 59, 58 and 57
    // minutes. An empty list writes nothing here, so the folder is not created either.
    QDateTime when = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &spec : specs) {
        const QString name = spec.section(':', 0, 0);
        const int units = spec.section(':', 1, 1).toInt();
        putFile(folder + "/" + name, QByteArray(units * 1024, 'c'));
        QFile file(folder + "/" + name);
        // A failed check in a helper leaves only the helper; the calling test carries on, already
        // marked as failed.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        when = when.addSecs(60);
        // The birth time cannot be set through setFileTime, so a short real pause keeps the files
        // apart by that time as well.
        QThread::msleep(15);
    }
}

} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    HMI::CMessageBoxDialog *box = nullptr;

    void clearFolder(const QString &folder)
    {
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    // A home folder that a backup can pack.
    void backupHome()
    {
        // The machine number reappears in the expected backup name. The file must be written
        // before Configuration::Read below loads it.
        putFile(home() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=7\n");
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17/Log"));
        putFile(home() + "/Vorla/Vorla", "program");
        // The marker for the outcome: a successful backup removes the CoreDumps folder, a failed
        // one leaves this file.
        putFile(home() + "/P_Vorla_17/Log/CoreDumps/core.9", "a core");
        Config::Configuration::Read(home() + "/P_Vorla_17/Configuration.ini");
    }

    // Asks, answers Yes: the handler waits for a stick.
    void toWaiting(HMI::CrashHandler &handler)
    {
        // The text check at the end confirms the waiting state, on which the callers build before
        // they plug in a stick.
        handler.promptMessage(box, usb, &busyOn, &busyOff);
        box->closeRequested(HMI::AnswerYes);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("InsertUSBToCreateBackup"));
    }

private slots:
    void initTestCase() { ZipTest::setTestKeys(); }

    void init()
    {
        clearFolder(home());
        clearFolder(crashes());
        clearFolder(mountPath());
        // The path is set although the folder is not created here; a test that needs the folder
        // makes it itself, and the first data row relies on its absence.
        Config::ConfigurationBase::strTESTLAUF_DIR = home() + "/P_Vorla_17/Log/";
        Config::Configuration::setValues({});
        // Fixes the time stamp in the backup name: 2024_03_07_142530.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 7), QTime(14, 25, 30)));
        events.clear();
        usb = new FakeUsbManagement(this);
        usb->freeSpaceMB = 1024;
        box = new HMI::CMessageBoxDialog();
    }

    void cleanup()
    {
        // Runs after a failed test too, so the next init() never overwrites a live box or USB
        // fake.
        delete box;
        box = nullptr;
        delete usb;
        usb = nullptr;
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    void movefilesToLog_data()
    {
        QTest::addColumn<bool>("logFolder");
        QTest::addColumn<QStringList>("fallback"); // in <home>/CoreDumps before
        QTest::addColumn<QStringList>("existing"); // in the target before, oldest first
        QTest::addColumn<QStringList>("incoming");
        // In KiB like the file sizes. In the row with limit 500, 300 existing and 250 new make
        // 550, so one old file of 100 goes and 450 remain.
        QTest::addColumn<double>("limitUnits");
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<QStringList>("sourceLeft");
        QTest::addColumn<bool>("fallbackLeft");

        QTest::newRow("no machine log folder")
            << false << QStringList() << QStringList() << QStringList {"core.1:1", "core.2:1"} << 500.0
            << QStringList {"core.1", "core.2"} << QStringList {"core_dir"} << true;
        // The file waiting in the fallback folder joins the new one in the log folder, and the
        // emptied fallback folder disappears.
        QTest::newRow("log folder without CoreDumps")
            << true << QStringList {"core.old:1"} << QStringList() << QStringList {"core.1:1"} << 500.0
            << QStringList {"core.1", "core.old"} << QStringList {"core_dir"} << false;
        QTest::newRow("limit 0 deletes nothing")
            << true << QStringList() << QStringList {"core.e1:300", "core.e2:300"} << QStringList {"core.n:300"} << 0.0
            << QStringList {"core.e1", "core.e2", "core.n"} << QStringList {"core_dir"} << false;
        // The oldest (core.e3) goes, which is neither the newest nor the first by name.
        QTest::newRow("300 existing, 250 new, limit 500")
            << true << QStringList() << QStringList {"core.e3:100", "core.e1:100", "core.e2:100"}
            << QStringList {"core.n1:150", "core.n2:100"} << 500.0
            << QStringList {"core.e1", "core.e2", "core.n1", "core.n2"} << QStringList {"core_dir"} << false;
        // The limit costs old files, not new ones: 600 alone exceeds 500, so both old files go and
        // the new one is still moved.
        QTest::newRow("new files above the limit")
            << true << QStringList() << QStringList {"core.e1:100", "core.e2:100"} << QStringList {"core.big:600"}
            << 500.0 << QStringList {"core.big"} << QStringList {"core_dir"} << false;
        // A same-named file in the target makes the second copy fail.
        QTest::newRow("copy failure stops the move")
            << true << QStringList() << QStringList {"core.b:2"} << QStringList {"core.a:1", "core.b:1", "core.c:1"}
            << 0.0 << QStringList {"core.a", "core.b"} << QStringList {"core.b", "core.c", "core_dir"} << false;
    }
    void movefilesToLog()
    {
        QFETCH(bool, logFolder);
        QFETCH(QStringList, fallback);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, incoming);
        QFETCH(double, limitUnits);
        QFETCH(QStringList, target);
        QFETCH(QStringList, sourceLeft);
        QFETCH(bool, fallbackLeft);

        const QString fallbackDir = home() + "/CoreDumps";
        const QString targetDir = logFolder ? home() + "/P_Vorla_17/Log/CoreDumps" : fallbackDir;
        if (logFolder)
            QVERIFY(QDir().mkpath(home() + "/P_Vorla_17/Log"));
        writeFiles(fallbackDir, fallback);
        writeFiles(targetDir, existing);
        writeFiles(crashes(), incoming);
        // The name starts like a core file's, so each row also shows that folders are left behind;
        // hence core_dir in every sourceLeft list.
        putFile(crashes() + "/core_dir/inside", "a folder is no core file");

        HMI::CrashHandler handler;
        // The handler counts the limit in MiB: 500 units become about 0.488, which lets the rows
        // work with small files.
        handler.movefilesToLog(crashes(), limitUnits / 1024);
        QCOMPARE(entries(targetDir), target);
        QCOMPARE(entries(crashes()), sourceLeft);
        QCOMPARE(QFileInfo::exists(fallbackDir), fallbackLeft);
        // The file in the target had 2 KiB and the incoming one 1 KiB, so the size proves that the
        // old file was not overwritten.
        if (QTest::currentDataTag() == QLatin1String("copy failure stops the move"))
            QCOMPARE(fileBytes(targetDir + "/core.b").size(), 2 * 1024);
    }

    void answerNoEndsTheDialogue()
    {
        HMI::CrashHandler handler;
        handler.promptMessage(box, usb, &busyOn, &busyOff);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("CrashDetected\nWantToSendData"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Info"));
        QCOMPARE(labels(), (QStringList {"cmdYes", "cmdNo", ""}));
        box->closeRequested(HMI::AnswerNo);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("CrashDetected\nWantToSendData"));
        usb->addStick("STICK", "/dev/sda1", mountPath());
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // wrongly started backup the chance to show itself.
        QTest::qWait(50);
        QVERIFY(events.isEmpty());
        QVERIFY(usb->calls.isEmpty());
    }

    void cancelStopsWaiting()
    {
        HMI::CrashHandler handler;
        toWaiting(handler);
        QCOMPARE(labels(), (QStringList {"cmdCancel", "", ""}));
        box->closeRequested(HMI::AnswerCancel);
        usb->addStick("STICK", "/dev/sda1", mountPath());
        QTest::qWait(50);
        QVERIFY(events.isEmpty());
        QVERIFY(usb->calls.isEmpty());
    }

    void stickStartsTheBackup()
    {
        backupHome();
        HMI::CrashHandler handler;
        toWaiting(handler);

        // A change without sticks: still waiting.
        {
            // The capture ends with this block, before the stick arrives.
            LogCapture log;
            emit usb->usbLabelListChanged();
            QVERIFY(log.contains("m_usbManagment->getUsbLabelList().count() = "));
            QVERIFY(events.isEmpty());
        }

        // Attached only now, so that the count covers just the closing caused by the stick.
        QSignalSpy hidden(box, &HMI::CMessageBoxDialog::closePopup);
        usb->addStick("STICK", "/dev/sda1", mountPath());
        // These checks must stay ahead of anything that runs the event loop: the box is closed and
        // the busy display started inside addStick, while the stick is still empty.
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(events, QStringList {"start"});
        QVERIFY(entries(mountPath()).isEmpty()); // the backup follows from the event loop
        QTRY_COMPARE(events, (QStringList {"start", "stop"}));

        // Built from the machine number 7 in backupHome() and the clock fixed in init().
        const QString name = "MachineBackup_7_2024_03_07_142530_Vorla_FullBackup.zip";
        QCOMPARE(entries(mountPath()), QStringList {name});
        QCOMPARE(HMI::CMessageBoxDialog::getText(),
                 QStringLiteral("ThanksForCoop\nSendBackupToServicePartner%1").arg(name));
        QCOMPARE(labels(), (QStringList {"cmdOK", "", ""}));
        QVERIFY(!QFileInfo::exists(home() + "/P_Vorla_17/Log/CoreDumps"));

        // A later stick does not start another backup.
        usb->addStick("OTHER", "/dev/sdb1", TestSupport::sandboxPath("/tmp/quelto/USB/sdb1/"));
        QTest::qWait(50);
        QCOMPARE(events.size(), 2);
    }

    void failedBackupThanksAlone()
    {
        backupHome();
        // No room on the stick makes the backup fail. The busy display must still be stopped, and
        // the closing text then names no file.
        usb->freeSpaceMB = 0;
        HMI::CrashHandler handler;
        toWaiting(handler);
        LogCapture log;
        usb->addStick("STICK", "/dev/sda1", mountPath());
        QTRY_COMPARE(events, (QStringList {"start", "stop"}));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("ThanksForCoop"));
        QCOMPARE(labels(), (QStringList {"cmdOK", "", ""}));
        QVERIFY2(log.texts(QtCriticalMsg).filter("NotEnoughSpace (USB).Required: ").size() == 1,
                 qPrintable(log.texts(QtCriticalMsg).join('\n')));
        // The core files stay on the machine, since no backup holds them.
        QVERIFY(QFileInfo::exists(home() + "/P_Vorla_17/Log/CoreDumps/core.9"));
    }

    // The page closes a hidden box as its exit button does, which answers Cancel in
    // this set; the handler is no longer waiting then.
    void hidingNeverCancels()
    {
        backupHome();
        // The slot runs inside the closePopup signal, so the Cancel answer reaches the handler
        // while it is still dealing with the new stick. It must have left the waiting state before
        // it closes the box.
        connect(box, &HMI::CMessageBoxDialog::closePopup, box, [this] {
            box->closeRequested(HMI::CMessageBoxDialog::controlPropertyData()->value("m_ibExit.DialogResult").toInt());
        });
        HMI::CrashHandler handler;
        toWaiting(handler);
        // Confirms the premise: if the exit button answered something else, the test would prove
        // nothing.
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("m_ibExit.DialogResult").toInt(),
                 int(HMI::AnswerCancel));
        LogCapture log;
        usb->addStick("STICK", "/dev/sda1", mountPath());
        // The warning shows that the Cancel answer did arrive and found no open question; the
        // backup then goes on to its end.
        QCOMPARE(log.texts(QtWarningMsg).filter("Unhandled MessageBoxPurpose, got: 0").size(), 1);
        QVERIFY(!log.contains("Waiting for a stick cancelled"));
        QTRY_COMPARE(events, (QStringList {"start", "stop"}));
        QCOMPARE(entries(mountPath()).size(), 1);
    }
};

// The moc include after it is needed because a class with Q_OBJECT is defined in this source file.
PANEL_GUI_TEST_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
