/*
 * Drives the recover-backup screen's backend against a sandboxed panel home and stick, with
 * backups made by the program's own Backup class or zipped by the test. init() empties the folders
 * and sets the free-space readers and image version, build() then creates the fixture and fetches
 * the screen, and cleanup() takes the fixture and those settings down again. A restoring test
 * needs stick, file list, file and log-in in that order, which prepare() carries out, before it
 * calls recoverData(). Results are read back from the status line, the files on disk and the day's
 * Eichung log.
 */
#include "display/Backend/recoverbackupscreen.h"
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/restorebackup.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString stick()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}
QString local()
{
    return TestSupport::sandboxPath("/RecoverBackup/");
}
QString logFolder()
{
    return home() + "/P_Vorla_17/Log/";
}
QString outside()
{
    return TestSupport::sandboxPath("/tmp/outside/");
}

// The type that the restore takes as installed. machineTypeQuestion() packs another type into its
// backup so that the two disagree.
const QString kInstalledType = QStringLiteral("galvory 608 q-drive Plus");

QString eichung()
{
    return QString::fromUtf8(
        fileBytes(logFolder() + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate())));
}

// A panel home that a restore accepts: the required entries and the edge bander's
// application folder.
void panelHome()
{
    putFile(home() + "/start-app.sh", "#!/bin/sh\n");
    putFile(home() + "/codesys/data/PlcLogic/Application/Application.app", "application");
    putFile(home() + "/Vorla/Vorla", "program");
    putFile(home() + "/P_Vorla_17/Alarms/alarms.csv", "alarms as backed up");
}

} // namespace

class TestDorvinRecoverBackup : public QObject
{
    Q_OBJECT

    QScopedPointer<HomeFixture> fixture;
    // Comes from the fixture's home screen: build() sets it, and cleanup() nulls it once the
    // fixture is gone, so a test must call build() before using it.
    CRecoverBackupScreen *screen = nullptr;

    // A key missing from the map reads as an empty text or as false, so a negated okEnabled()
    // proves little alone; the tests that negate it also see it turn true.
    QString status() const { return screen->controlPropertyData()->value("m_lbStatus.Text").toString(); }
    QString colour() const { return screen->controlPropertyData()->value("m_lbStatus.Color").toString(); }
    bool okEnabled() const { return screen->controlPropertyData()->value("m_ibOk.Enabled").toBool(); }

    void build()
    {
        fixture.reset(new HomeFixture);
        fixture->build();
        // Ties the device to the folder it appears under: checkUSB() then mounts /dev/sda1 and the
        // screen lists stick().
        fixture->usb->addStick("STICK", "/dev/sda1", stick());
        fixture->usb->freeSpaceMB = 1024;
        CRestoreBackup::setInstalledMachineTypeName([] { return kInstalledType; });
        screen = fixture->screen->getRecoveryBackupScreenBackend();
    }

    // The real backup of the sandbox home onto the stick; the name of its file.
    QString makeBackup()
    {
        Backup backup(fixture->usb);
        const Backup::ErrorCode code = backup.creatBackup(home(), logFolder() + "CoreDumps");
        // A failed backup is reported as an empty name, which the callers check before they go on
        // to prepare().
        if (code != Backup::NoError)
            return QString();
        return backup.getMachineBackupFileName();
    }

    // Chooses the stick, its file and logs in as the technician.
    void prepare(const QString &file)
    {
        QVERIFY(screen->checkUSB());
        // Reading the list is a needed step as well as a check: OK stays off until the files have
        // been listed, as loginAndOk() shows.
        QVERIFY(screen->getDirectoryList().contains(file));
        screen->onRecoverBackupDirectoryChanged(file);
        QVERIFY(screen->onLoginChanged("Tom Tech", "morvan7315"));
        QVERIFY(okEnabled());
    }

private slots:
    void initTestCase()
    {
        ZipTest::setTestKeys();
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
    }

    void init()
    {
        // The sandbox outlives a test, and init() also runs before each data row, so both answers
        // of machineTypeQuestion() start with an empty home and stick. The log folder lies inside
        // home and therefore has to be made again afterwards.
        for (const QString &folder : {home(), stick(), local(), outside()})
            QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(stick()));
        QVERIFY(QDir().mkpath(logFolder()));
        // The readers return 2^40 so that the free space of the host does not decide the outcome.
        // The cast comes before the shift because 1 << 40 does not fit into a 32-bit int.
        Backup::setTmpSpaceReader([] { return Backup::TmpSpace {qint64(1) << 40, -1}; });
        CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 40; });
        CBackendBase::setImageVersionForTest("2.1");
    }

    void cleanup()
    {
        fixture.reset();
        screen = nullptr;
        // These settings are static and would carry over into the next test; passing an empty
        // function takes the test's reader out.
        Backup::setTmpSpaceReader({});
        CRestoreBackup::setFreeSpaceReader({});
        CBackendBase::setImageVersionForTest(QString());
    }

    void sources()
    {
        build();
        // Only the three lower-case suffixes tar, bin and zip are to be listed. "e.TAR" shows that
        // case matters, and the folder "f.zip" that a fitting name is not enough.
        for (const char *name : {"a.tar", "b.bin", "c.zip", "d.txt", "e.TAR"})
            putFile(stick() + QLatin1String(name), "x");
        QVERIFY(QDir().mkpath(stick() + "f.zip"));
        QVERIFY(screen->checkUSB());
        QCOMPARE(status(), QStringLiteral("RecoverApplicationByBackup (USB)."));
        QCOMPARE(colour(), QStringLiteral("green"));
        QCOMPARE(screen->getRecoveryBackupPath(), stick());
        QStringList files = screen->getDirectoryList();
        files.sort();
        QCOMPARE(files, (QStringList {"a.tar", "b.bin", "c.zip"}));
        QVERIFY(screen->unmountUSB());
        QCOMPARE(fixture->usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        screen->initRecoverBackup();
        QCOMPARE(status(), QStringLiteral("RecoverApplicationByBackup (LocalDataStorage)."));
        QCOMPARE(screen->getRecoveryBackupPath(), local());
        QCOMPARE(screen->getDirectoryList(), QStringList());
        // The file is added after an empty listing, without another initRecoverBackup(): the
        // folder is read again at each call.
        putFile(local() + "m.bin", "x");
        QCOMPARE(screen->getDirectoryList(), QStringList {"m.bin"});

        // A stick that cannot be mounted.
        fixture->usb->mountResult = false;
        // "m.bin" still lies in the local folder, yet the list is empty: a failed mount does not
        // fall back to the local source.
        QVERIFY(!screen->checkUSB());
        QCOMPARE(screen->getDirectoryList(), QStringList());
    }

    // "m_ibOk.Enabled" is the log-in, the files and no restore running.
    void loginAndOk()
    {
        build();
        putFile(local() + "m.bin", "x");
        screen->initRecoverBackup();
        // The data password, which is enough to recover single items on the recovery screen, is
        // refused here, and so is the full password with an empty user name.
        QVERIFY(!screen->onLoginChanged("Tom", "6172"));
        QVERIFY(!screen->onLoginChanged("", "morvan7315"));
        QVERIFY(!okEnabled());
        QVERIFY(screen->onLoginChanged("Tom", "morvan7315"));
        QVERIFY(!okEnabled());
        QCOMPARE(screen->getDirectoryList(), QStringList {"m.bin"});
        QVERIFY(okEnabled());
        // Drops the log-in but keeps the files: the next log-in enables OK without another
        // listing.
        screen->resetData();
        QVERIFY(!okEnabled());
        QVERIFY(screen->onLoginChanged("Tom", "morvan7315"));
        QVERIFY(okEnabled());
        screen->checkUSB();
        QVERIFY(!okEnabled());
    }

    void refusals()
    {
        build();
        putFile(local() + "m.bin", "x");
        putFile(local() + "other.bin", "x");
        screen->initRecoverBackup();
        screen->getDirectoryList();

        LogCapture log;
        // A name that leads out of the source folder is turned down with exactly one warning.
        screen->onRecoverBackupDirectoryChanged("../home/quelto/x.bin");
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        screen->onRecoverBackupDirectoryChanged("m.bin");
        QCOMPARE(status(), QStringLiteral("m.bin"));

        log.clear();
        // Called directly although nobody is logged in: the backend checks the rights itself and
        // does not rely on the disabled button. The backup file stays, and the Eichung log gets no
        // entry.
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("Error: AccessDenied"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QCOMPARE(log.texts(QtWarningMsg).filter("recoverData refused").size(), 1);
        QVERIFY(QFileInfo::exists(local() + "m.bin"));
        QVERIFY(!eichung().contains("RecoverBackup"));
        QVERIFY(!log.contains("morvan7315"));
    }

    void successfulRestore()
    {
        build();
        panelHome();
        const QString file = makeBackup();
        QVERIFY(file.endsWith(".bin"));
        // One file is changed and one added after the backup. The restore has to bring back the
        // first and remove the second, so it replaces the home's content instead of merging into
        // it.
        putFile(home() + "/P_Vorla_17/Alarms/alarms.csv", "changed since");
        putFile(home() + "/added.txt", "added since");

        prepare(file);
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("RecoverBackupSuccess. RestartSytemAfterUpdate"));
        QCOMPARE(colour(), QStringLiteral("green"));
        QVERIFY(okEnabled());
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Alarms/alarms.csv"), QByteArray("alarms as backed up"));
        QVERIFY(!QFileInfo::exists(home() + "/added.txt"));
        QVERIFY2(eichung().contains("RecoverBackup: Wiederherstellen von: " + file + ". User : Tom Tech"),
                 qPrintable(eichung()));
        QVERIFY(TestSupport::systemActions().filter("sudo mount -o remount,rw /").size() >= 2);
    }

    void machineTypeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(HMI::AnswerNo);
        QTest::newRow("Yes") << int(HMI::AnswerYes);
    }
    void machineTypeQuestion()
    {
        QFETCH(int, answer);
        build();
        panelHome();
        // Tomorrow's date makes the name sort after a versions file of today. The type inside,
        // 610, differs from the 608 of kInstalledType, and this mismatch raises the question.
        putFile(logFolder() + QDate::currentDate().addDays(1).toString("yyyy_MM_dd") + "_Versions.csv",
                "MachineType;galvory 610\n");
        const QString file = makeBackup();
        QVERIFY(!file.isEmpty());
        putFile(home() + "/P_Vorla_17/Alarms/alarms.csv", "changed since");
        prepare(file);

        // Returns with the question still open, so the status says running and OK is off until the
        // answer arrives.
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("Backup recovery running"));
        QCOMPARE(colour(), QStringLiteral("yellow"));
        QVERIFY(!okEnabled());
        // A second start while the question is open is refused.
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("Error: AccessDenied"));

        // A log-out while the question is open keeps the name in the line.
        screen->resetData();
        fixture->screen->getMessageBoxDialogBackend()->closeRequested(answer);
        if (answer == HMI::AnswerNo) {
            QCOMPARE(status(), QStringLiteral("Backup restore canceled"));
            QCOMPARE(colour(), QStringLiteral("red"));
            QCOMPARE(fileBytes(home() + "/P_Vorla_17/Alarms/alarms.csv"), QByteArray("changed since"));
            QVERIFY(eichung().contains("RecoverBackup: cancelled from: " + file + ". User : Tom Tech"));
        } else {
            // After Yes the restore may go on from the event loop, hence the waiting comparison;
            // No has taken effect when closeRequested() returns.
            QTRY_COMPARE(status(), QStringLiteral("RecoverBackupSuccess. RestartSytemAfterUpdate"));
            QCOMPARE(fileBytes(home() + "/P_Vorla_17/Alarms/alarms.csv"), QByteArray("alarms as backed up"));
            QVERIFY(eichung().contains("RecoverBackup: Wiederherstellen von: " + file + ". User : Tom Tech"));
        }
        // Off because of the log-out above, not because of the restore: a new log-in alone enables
        // OK again.
        QVERIFY(!okEnabled());
        QVERIFY(screen->onLoginChanged("Tom Tech", "morvan7315"));
        QVERIFY(okEnabled());
    }

    void failingRestore()
    {
        build();
        panelHome();
        putFile(outside() + "wrap/one.bin", "first");
        putFile(outside() + "wrap/two.bin", "second");
        // A readable archive that holds just these two files and none of the entries that
        // panelHome() creates, so it is the content that gets refused.
        QVERIFY(
            ZipManager::ZipDirectory(outside() + "wrap", stick() + "w_FullBackup.zip", ZipManager::Overwrite, true));
        prepare("w_FullBackup.zip");
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("Backup restore failed"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("InvalidBackupFile."));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("RestoreFailed"));
        // The two dots are right: the error text ends with one, and the log line adds its own.
        QVERIFY(eichung().contains(
            "RecoverBackup: failed with file: w_FullBackup.zip. Error is InvalidBackupFile.. User : Tom Tech"));
        QVERIFY(QFileInfo::exists(home() + "/start-app.sh"));
        QVERIFY(okEnabled());
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
PANEL_GUI_TEST_MAIN(TestDorvinRecoverBackup)
#include "tst_dorvinrecoverbackup.moc"
