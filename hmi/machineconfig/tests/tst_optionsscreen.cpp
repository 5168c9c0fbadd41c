// The options page backend in the running program against the PLC simulator: the
// clock over stub "date" and "hwclock", the log export and the backup onto a sandbox
// stick (stub "blkid", "mount", "umount", the real "tar"), the close operations with
// their level check, and the version log.

#include "hmi/MData/multidata.h"
#include "hmi/home/homescreen.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/machineconfig/optionsscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using TestSupport::StubTool;

namespace {

// The label and the device name both come back in expectations: STICK ends the status text of a
// successful export, and sda1 is the folder that mountFolder() names. Change them together.
const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";
// One and the same command word under two names: the simulator's symbol here, the client's tag
// below. setCommandWord() writes through the first and waits on the second.
const char *const kCommandSymbol = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const char *const kCommandTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";

// The trailing slash matters: callers append names directly, and exportSucceeds() expects the
// umount call to end with exactly this string.
QString mountFolder()
{
    return Config::Configuration::m_strDISK_USB + "/sda1/";
}
// Looks the key up in the screen's own translation context, so the expectations follow the loaded
// language. A key without a translation comes back unchanged.
QString text(const char *key)
{
    return QCoreApplication::translate("COptionsScreen", key);
}

// A failed QVERIFY2 returns from this helper alone. The test is marked as failed, but the calling
// function runs on.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// A file that is missing or can't be opened reads as empty, so counting the blocks of a log that
// does not exist yet gives 0.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The word boundary keeps similar tool names apart: "mount" does not match inside "umount ",
// because no boundary lies between the u and the m. The tests take the size before an action and
// judge what was added after it.
QStringList recorded(const char *tool)
{
    return TestSupport::systemActions().filter(QRegularExpression(QString("\\b%1 ").arg(tool)));
}

// Looks at the top folder of the stick alone. A mount folder that does not exist gives an empty
// list, not an error.
QStringList archives()
{
    return QDir(mountFolder()).entryList({"*.tar"}, QDir::Files);
}

} // namespace

// All tests share one running program, and Qt Test runs the slots in the order of their
// declaration, which matters here. startState() needs a status nobody has touched,
// backupWaitsForVersions() needs versions that are not loaded yet, and backupAfterDelay() needs
// them loaded by the test before it. Put new tests where they don't disturb this chain.
class TestOptionsScreen : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both pointers are fetched from the backend once the fixture has started; the test does not
    // delete them.
    CHomeScreen *m_home = nullptr;
    COptionsScreen *m_screen = nullptr;
    // Counts the calls of the replaced quit function; init() sets it back to 0.
    int m_quits = 0;

    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    QString status() { return map()->value("m_lbStatus.Text").toString(); }
    // Handed out as a QVariant so that startState() can tell a colour that was not set from one
    // that was.
    QVariant colour() { return map()->value("m_lbStatus.BackColor"); }
    void setLevel(CUserGroupLevel::Level level) { m_home->getUserManagement()->setCurrentUserGroupLevel(level); }
    static QStringList errorDialogs()
    {
        return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
    }
    // The stub is replaced before the device list is updated, so that the update meets the new
    // answer. Empty output with exit code 0 plays the missing stick.
    void setStick(bool present)
    {
        StubTool::install("blkid", {present ? kStick : QByteArray(), "", 0});
        m_home->getUsbManagementBackend()->updateDeviceList(QString());
    }
    // Waits until the client has read the value back, so that a test does not act while the client
    // still holds the old word.
    void setCommandWord(quint32 value)
    {
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, value));
        QTRY_COMPARE(AppService::getValue(kCommandTag).toUInt(), value);
    }
    // Emits the dialog's closing signal directly, without touching the box on the screen. In these
    // tests 5 is OK and 1 is Cancel.
    void answerMessageBox(int answer) { emit m_home->getMessageBoxDialogBackend()->dialogClosed(answer); }
    static QStringList refusals()
    {
        return VorlaFixture::BackendFixture::traceTexts().filter(QRegularExpression("^COptionsScreen::.* refused"));
    }
    // Returns at once when no backup is running, so a test that means to watch one checks
    // backupInProgress() first.
    void waitForBackupEnd() { QTRY_VERIFY_WITH_TIMEOUT(!m_screen->backupInProgress(), 20000); }
    // The main window's busy indicator.
    static bool busy() { return VorlaFixture::BackendFixture::evaluate("indicator.running").toBool(); }
    QString logFolder() { return Config::Constants::strTESTLAUF_DIR; }

private slots:
    // Files and the "free" stub are laid down between prepare() and start(), so the program finds
    // them when it comes up. If a check in here fails, Qt Test skips the test functions, and the
    // null pointers are not used.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        writeFile(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=en_GB\n");
        writeFile(Config::Constants::strDATA_DIR + "backup-fixture.txt", "data");
        StubTool::install("free");
        QVERIFY(m_fixture.start());
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
        m_home = CBackend::getHomeScreenObject();
        m_screen = m_home->getOptionsBackend();
        // Quitting is counted instead of carried out; otherwise the first accepted exit would end
        // the test program.
        COptionsScreen::setQuitFunction([this] { ++m_quits; });
    }
    void cleanupTestCase()
    {
        // The installed function captures this object, so it is taken out before the program is
        // stopped and the object goes away.
        COptionsScreen::setQuitFunction({});
        m_fixture.stop();
    }
    // Runs before each test function and each data row. It undoes what a test may leave behind:
    // failing stubs, a missing stick, the lower user level. Recorded calls are not cleared here,
    // which is why the tests compare with a count they took themselves.
    void init()
    {
        VorlaFixture::BackendFixture::clearHomePageCalls();
        StubTool::install("mount");
        StubTool::install("umount");
        StubTool::install("date");
        StubTool::install("hwclock");
        StubTool::install("sudo");
        setStick(true);
        setLevel(CUserGroupLevel::AdvancedUser);
        m_quits = 0;
    }

    // The status starts as "Status" without a colour.
    void startState()
    {
        QCOMPARE(status(), text("Status"));
        QVERIFY(!colour().isValid());
    }

    // ---- date and time ---------------------------------------------------------

    void dateTime_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("dateExit");
        // The argument is month, day, hour, minute, year, a dot and the seconds: 05.03.2024
        // 07:04:09 becomes 03 05 07 04 2024 .09. Swapping day and month would show in the first
        // row.
        QTest::addColumn<QString>("dateArgument"); // empty: "date" does not run
        QTest::addColumn<bool>("hwclock");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("morning") << "05.03.2024 07:04:09" << 0 << "030507042024.09" << true << true;
        // Hour 23 must stay 23, so a conversion to twelve hours would fail here.
        QTest::newRow("afternoon") << "31.12.2025 23:59:58" << 0 << "123123592025.58" << true << true;
        QTest::newRow("midnight") << "01.01.2024 00:00:00" << 0 << "010100002024.00" << true << true;
        // Fits the pattern, but February has no 31st day, so no command may run.
        QTest::newRow("invalid value") << "31.02.2024 10:00:00" << 0 << "" << false << false;
        QTest::newRow("not matching the format") << "2024-03-05 07:04" << 0 << "" << false << false;
        // The command runs and fails. The hardware clock must then be left alone, or it would take
        // over a time that was not set.
        QTest::newRow("date fails") << "05.03.2024 07:04:09" << 1 << "030507042024.09" << false << false;
    }
    void dateTime()
    {
        QFETCH(QString, value);
        QFETCH(int, dateExit);
        QFETCH(QString, dateArgument);
        QFETCH(bool, hwclock);
        QFETCH(bool, succeeded);
        StubTool::install("date", {"", dateExit ? "date: cannot set date\n" : "", dateExit});
        const int dates = recorded("date").size();
        const int clocks = recorded("hwclock").size();

        m_screen->dateTimeIn1_ChangedByEditing(value, "dd.MM.yyyy hh:mm:ss");

        // Drops the calls of earlier rows, leaving those of this one edit.
        const QStringList dateCalls = recorded("date").mid(dates);
        const QStringList clockCalls = recorded("hwclock").mid(clocks);
        if (dateArgument.isEmpty()) {
            QCOMPARE(dateCalls, QStringList());
        } else {
            QCOMPARE(dateCalls.size(), 1);
            // The recorded action is a whole command line, hence endsWith(); StubTool::calls()
            // gives the arguments alone and can be compared exactly.
            QVERIFY2(dateCalls.first().endsWith("tool date " + dateArgument), qPrintable(dateCalls.first()));
            QCOMPARE(StubTool::calls("date").last(), dateArgument);
        }
        QCOMPARE(clockCalls.size(), hwclock ? 1 : 0);
        if (hwclock) {
            QCOMPARE(StubTool::calls("hwclock").last(), QString("-w -u"));
            // The clock is set first, then the hardware clock takes it.
            const QStringList actions = TestSupport::systemActions();
            // A regular expression given to lastIndexOf() must match the entire entry, hence the
            // ".*" on both sides. The counts checked above make sure that both entries exist, so
            // neither index is -1.
            QVERIFY(actions.lastIndexOf(QRegularExpression(".*tool date .*"))
                    < actions.lastIndexOf(QRegularExpression(".*tool hwclock .*")));
        }
        QCOMPARE(status(), succeeded ? text("RestartSytemAfterUpdate") : text("Setting the date and time failed"));
        // Red in both cases: success also leaves the operator something to do, the restart.
        QCOMPARE(colour().toString(), QString("red"));
    }

    // ---- log export ------------------------------------------------------------

    void exportWithoutStick()
    {
        setStick(false);
        // A marker text: if it is still there afterwards, the export reported the missing stick
        // through the dialog and left the status line alone.
        map()->insert("m_lbStatus.Text", "before");
        const int mounts = recorded("mount").size();
        m_screen->m_icExportLog_Click();
        QCOMPARE(errorDialogs(), QStringList {text("ErrorNoRemoveableDevice")});
        QCOMPARE(recorded("mount").size(), mounts);
        QCOMPARE(status(), QString("before"));
    }
    void exportMountRefused()
    {
        StubTool::install("mount", {"", "mount: wrong fs type\n", 32});
        // A failing mount command is not enough for this case: an entry left in the sandbox's
        // mount table could still present the stick as mounted.
        QFile::remove(TestSupport::sandboxPath("/proc/self/mounts"));
        m_screen->m_icExportLog_Click();
        QCOMPARE(errorDialogs(), QStringList {text("ProblemWithThisUSB")});
    }
    void exportSucceeds()
    {
        writeFile(logFolder() + "export-fixture.log", "log line\n");
        // Clears earlier exports, so the file found below can only come from this click.
        QDir(mountFolder() + "Vorla").removeRecursively();
        const int unmounts = recorded("umount").size();
        m_screen->m_icExportLog_Click();
        QCOMPARE(status(), text("Log files exported successfully") + " --> STICK");
        QCOMPARE(colour().toString(), QString("green"));
        // Searches the subfolders too, so the test does not depend on how the export names the
        // folders below LogExport.
        QDirIterator it(mountFolder() + "Vorla/Velmora/LogExport/", {"export-fixture.log"}, QDir::Files,
                        QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        QCOMPARE(recorded("umount").size(), unmounts + 1);
        QVERIFY(recorded("umount").last().endsWith("umount " + mountFolder()));
    }
    // A plain file where the export folder is to be made: the copy fails.
    void exportFails()
    {
        QDir(mountFolder() + "Vorla").removeRecursively();
        writeFile(mountFolder() + "Vorla/Velmora/LogExport", "in the way");
        const int unmounts = recorded("umount").size();
        m_screen->m_icExportLog_Click();
        QCOMPARE(status(), text("Export of log files failed"));
        QCOMPARE(colour().toString(), QString("red"));
        // A failed copy must release the stick just as a successful one does.
        QCOMPARE(recorded("umount").size(), unmounts + 1);
        // The blocking file goes again, so that a later export can make its folder under this
        // name.
        QFile::remove(mountFolder() + "Vorla/Velmora/LogExport");
    }

    // ---- closing ---------------------------------------------------------------

    void exitAsksAndActsOnce()
    {
        // The steps cover the life of one question: Cancel uses it up, so the OK that follows
        // finds nothing to confirm. A new click asks again, and the first OK uses that question up
        // in turn.
        const int stops = recorded("sudo").size();
        m_screen->m_ibExit_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), text("Achtung") + "!");
        QCOMPARE(HMI::CMessageBoxDialog::getText(),
                 text("PLCWillBeSwitchedOff") + ". " + text("ThisCanLeadToDangerousMovements") + "!");
        // Cancel: nothing.
        answerMessageBox(1);
        QCOMPARE(recorded("sudo").size(), stops);
        QCOMPARE(m_quits, 0);
        // An answer without a question does nothing either.
        answerMessageBox(5);
        QCOMPARE(m_quits, 0);

        // The next click asks again; OK stops the soft-PLC and quits.
        m_screen->m_ibExit_Click();
        m_screen->m_ibExit_Click(); // asked twice, answered once: still one action
        answerMessageBox(5);
        // Equal only if exactly one call was added: with none the left side is empty, with two it
        // is longer than the list on the right.
        QCOMPARE(recorded("sudo").mid(stops), QStringList {recorded("sudo").last()});
        QVERIFY(recorded("sudo").last().endsWith("tool sudo /etc/init.d/S90codesys stop"));
        QCOMPARE(StubTool::calls("sudo").last(), QString("/etc/init.d/S90codesys stop"));
        QCOMPARE(m_quits, 1);
        answerMessageBox(5);
        QCOMPARE(m_quits, 1);
    }
    // A failing stop still quits.
    void exitQuitsWhenStopFails()
    {
        StubTool::install("sudo", {"", "failed\n", 1});
        m_screen->m_ibExit_Click();
        answerMessageBox(5);
        QCOMPARE(m_quits, 1);
    }
    void updateAllTestsTheStick_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<bool>("mountable");
        // The key of the expected error message; empty marks the row in which the stick passes.
        QTest::addColumn<QString>("error");
        QTest::newRow("no stick") << false << true << "ErrorNoRemoveableDevice";
        QTest::newRow("not mountable") << true << false << "ProblemWithThisUSB";
        QTest::newRow("mountable") << true << true << "";
    }
    void updateAllTestsTheStick()
    {
        QFETCH(bool, stick);
        QFETCH(bool, mountable);
        QFETCH(QString, error);
        setStick(stick);
        if (!mountable) {
            StubTool::install("mount", {"", "mount: wrong fs type\n", 32});
            QFile::remove(TestSupport::sandboxPath("/proc/self/mounts"));
        }
        const int unmounts = recorded("umount").size();
        // The caption is static and would still hold the text of an earlier question, so it is
        // emptied to show whether this click asks.
        HMI::CMessageBoxDialog::setCaption(QString());
        m_screen->m_ibUpdateAll_Click();
        QCOMPARE(errorDialogs(), error.isEmpty() ? QStringList() : QStringList {text(qPrintable(error))});
        // The question comes only for a mountable stick, which is unmounted at once.
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), error.isEmpty() ? text("Achtung") + "!" : QString());
        QCOMPARE(recorded("umount").size(), unmounts + (error.isEmpty() ? 1 : 0));
        // OK is answered in every row. Where the stick was turned down no question is open, so the
        // answer must not quit.
        answerMessageBox(5);
        QCOMPARE(m_quits, error.isEmpty() ? 1 : 0);
    }
    // Holding the key skips both the question and the stop of the soft-PLC: the quit is counted at
    // once and no sudo call is added.
    void pressAndHoldQuitsWithoutStop()
    {
        const int stops = recorded("sudo").size();
        m_screen->exitButton_PressandHold();
        QCOMPARE(m_quits, 1);
        QCOMPARE(recorded("sudo").size(), stops);
    }
    void closingNeedsAdvancedUser()
    {
        setLevel(CUserGroupLevel::User);
        const int stops = recorded("sudo").size();
        const int mounts = recorded("mount").size();
        const int before = refusals().size();
        HMI::CMessageBoxDialog::setCaption(QString());
        m_screen->m_ibExit_Click();
        m_screen->m_ibUpdateAll_Click();
        m_screen->exitButton_PressandHold();
        // Shows that the refused clicks left no question waiting inside, which an OK would
        // otherwise carry out.
        answerMessageBox(5);
        QCOMPARE(m_quits, 0);
        QCOMPARE(recorded("sudo").size(), stops);
        QCOMPARE(recorded("mount").size(), mounts);
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString());
        // Each of the three operations must leave one refusal of its own. The level number is part
        // of the trace text, so a change of the required level has to be made here too.
        const QStringList lines = refusals().mid(before);
        QCOMPARE(lines.size(), 3);
        for (const char *function : {"m_ibExit_Click", "m_ibUpdateAll_Click", "exitButton_PressandHold"})
            QVERIFY2(lines.filter(QString("COptionsScreen::%1 refused: needs user level 300").arg(function)).size()
                         == 1,
                     qPrintable(lines.join('\n')));
    }

    // ---- backup ----------------------------------------------------------------

    // Without loaded versions the version request comes first; the archive follows.
    void backupWaitsForVersions()
    {
        auto owned = std::make_unique<PlcSim::VersionRequestBehaviour>();
        owned->setHardwareWords({0x01020304});
        owned->setSoftwareWords({0x0A0B0C0D});
        m_fixture.simulator().addBehaviour(std::move(owned));
        // A slower simulator stretches the time between the click and the arrival of the versions,
        // so the state in between can be checked. The last line of the test sets 100 again for
        // those that follow.
        m_fixture.simulator().setTickInterval(400);
        VersionInfoModel *versions = m_home->getVersionInfoModel(false);
        // Holds only until some backup has loaded the versions, so this test has to stay ahead of
        // the other backup tests.
        QVERIFY(!versions->componentVersionsLoaded());
        // Starts from an empty word, so bit 0x400 seen later was set by this backup.
        setCommandWord(0);
        m_screen->setBackupDelay(600);
        const QString yearly = logFolder() + QString("%1_Log.log").arg(QDate::currentDate().year());
        // The log of the running year may already hold blocks, so the test counts them and expects
        // one more.
        const int blocks = QString::fromUtf8(readAll(yearly)).count(";Version Info\n");

        m_screen->m_icBackup_Click();
        QVERIFY(m_screen->backupInProgress());
        // Nothing written before the versions are there.
        QCOMPARE(QString::fromUtf8(readAll(yearly)).count(";Version Info\n"), blocks);
        // Loaded versions count as well, since the request bit may be gone again before the poll
        // sees it.
        QTRY_VERIFY((m_fixture.simulator().value(kCommandSymbol).toUInt() & 0x400) != 0
                    || versions->componentVersionsLoaded());
        waitForBackupEnd();
        QVERIFY(versions->componentVersionsLoaded());
        QCOMPARE(QString::fromUtf8(readAll(yearly)).count(";Version Info\n"), blocks + 1);
        QCOMPARE(status(), text("Backup is done successfully"));
        QCOMPARE(archives().size(), 1);
        m_fixture.simulator().setTickInterval(100);
    }
    void backupAfterDelay()
    {
        QVERIFY(m_home->getVersionInfoModel(false)->componentVersionsLoaded());
        // Bit 0 stands for a bit that belongs to somebody else. With the two requests added the
        // word must read 0x1 + 0x80 + 0x40000 = 0x40081; a plain overwrite would lose the 1.
        setCommandWord(0x1);
        // Removes the archive of the test before, so that the single one counted at the end is
        // new.
        QDir(mountFolder()).removeRecursively();
        m_screen->setBackupDelay(1000);
        const int unmounts = recorded("umount").size();
        QElapsedTimer clock;
        clock.start();
        m_screen->m_icBackup_Click();
        // The stick is mounted and the two requests go to the PLC, other bits kept.
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x1u | 0x80u | 0x40000u);
        QVERIFY(m_screen->backupInProgress());
        QCOMPARE(archives(), QStringList());
        QCOMPARE(busy(), true);
        waitForBackupEnd();
        const qint64 elapsed = clock.elapsed();
        // The lower limit proves that the archive waited for the delay. The upper one grows with
        // slow builds: at scale 1 the run must end between 1000 and 3000 ms.
        QVERIFY2(elapsed >= 1000 && elapsed < 1000 + 2000 * TestSupport::slowBuildScale(),
                 qPrintable(QString::number(elapsed)));
        QCOMPARE(status(), text("Backup is done successfully"));
        QCOMPARE(colour().toString(), QString("green"));
        QCOMPARE(archives().size(), 1);
        QCOMPARE(recorded("umount").size(), unmounts + 1);
        QCOMPARE(busy(), false);
    }
    // The PLC's next telegram starts the archive at once; the later timer end does
    // nothing.
    void backupOnTelegram()
    {
        QDir(mountFolder()).removeRecursively();
        // Scaled so that on a slow build, too, the telegram below comes well before the timer.
        const int delay = 2000 * TestSupport::slowBuildScale();
        m_screen->setBackupDelay(delay);
        QElapsedTimer clock;
        clock.start();
        m_screen->m_icBackup_Click();
        // Lets the event loop run, so that a backup which did not wait would be finished by now.
        QTest::qWait(300);
        QVERIFY(m_screen->backupInProgress());
        const int unmounts = recorded("umount").size();
        // Checked right after the emit without waiting: the archive must be made within the signal
        // call itself.
        emit m_home->getMultiDataBackend()->EventNewData(true);
        QVERIFY(!m_screen->backupInProgress());
        // Still below the delay, so it was the telegram and not the timer that started the
        // archive.
        QVERIFY(clock.elapsed() < delay);
        QCOMPARE(archives().size(), 1);
        QCOMPARE(recorded("umount").size(), unmounts + 1);
        map()->insert("m_lbStatus.Text", "after");
        // Waits out the rest of the delay and 200 ms more: at a delay of 2000 with 500 gone, that
        // is 1700 ms. The marker text and the umount count then show whether the timer or the
        // second telegram did anything.
        QTest::qWait(delay - int(clock.elapsed()) + 200);
        emit m_home->getMultiDataBackend()->EventNewData(true);
        QCOMPARE(status(), QString("after"));
        QCOMPARE(recorded("umount").size(), unmounts + 1);
    }
    void backupClickedTwice()
    {
        m_screen->setBackupDelay(500);
        const int mounts = recorded("mount").size();
        m_screen->m_icBackup_Click();
        m_screen->m_icBackup_Click();
        // The second click falls into a running backup and must not mount again.
        QCOMPARE(recorded("mount").size(), mounts + 1);
        waitForBackupEnd();
        // The archive mounts once more; nothing after it.
        QCOMPARE(recorded("mount").size(), mounts + 2);
        // Longer than the delay of 500 ms, so a timer started by the second click would have ended
        // within this wait.
        QTest::qWait(700);
        QCOMPARE(recorded("mount").size(), mounts + 2);
    }
    void backupWithoutStick()
    {
        setStick(false);
        setCommandWord(0);
        const int mounts = recorded("mount").size();
        m_screen->m_icBackup_Click();
        QVERIFY(!m_screen->backupInProgress());
        // Unlike the log export, the backup empties the status line even when there is no stick.
        QCOMPARE(status(), QString());
        QCOMPARE(errorDialogs(), QStringList {text("ErrorNoRemoveableDevice")});
        QCOMPARE(busy(), false);
        QCOMPARE(recorded("mount").size(), mounts);
        // Gives a wrongly sent request time to reach the simulator before the word is checked to
        // be still 0.
        QTest::qWait(300);
        QCOMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0u);
    }
    // The daily file keeps the day's last block, the yearly log gathers them all;
    // no temporary file stays.
    void versionLogs()
    {
        // A fixed local time makes the file names and headings predictable: 7 April 2031 gives
        // 2031_Log.log and 2031_04_07_Versions.csv.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2031, 4, 7), QTime(10, 0, 0)));
        const QString yearly = logFolder() + "2031_Log.log";
        const QString daily = logFolder() + "2031_04_07_Versions.csv";
        QFile::remove(yearly);
        QFile::remove(daily);
        const QString table = m_home->getVersionInfoModel(false)->exportAsCSV(false);
        m_screen->logVersions();
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2031, 4, 7), QTime(11, 30, 0)));
        m_screen->logVersions();
        // The fixed time is dropped before the first comparison, because a failing check leaves
        // the function and later tests would otherwise keep running in 2031.
        Platform::setLocalDateTimeForTest(QDateTime());

        // Two calls on the same day, yet one heading and one table: the second call replaced the
        // file instead of appending to it.
        QCOMPARE(QString::fromUtf8(readAll(daily)), "2031_04_07;Version Info\n" + table);
        const QString expected = QDateTime(QDate(2031, 4, 7), QTime(10, 0, 0)).toString(Qt::TextDate)
            + ";Version Info\n" + table + QDateTime(QDate(2031, 4, 7), QTime(11, 30, 0)).toString(Qt::TextDate)
            + ";Version Info\n" + table;
        QCOMPARE(QString::fromUtf8(readAll(yearly)), expected);
        // Hidden files are listed as well, and the pattern catches any name that starts with a
        // dot, besides names with 2031 followed by tmp, ~ or .new.
        const QStringList leftovers = QDir(logFolder())
                                          .entryList(QDir::Files | QDir::Hidden)
                                          .filter(QRegularExpression("2031.*(tmp|~|\\.new)|^\\."));
        QCOMPARE(leftovers, QStringList());
    }
};

PANEL_GUI_TEST_MAIN(TestOptionsScreen)
#include "tst_optionsscreen.moc"
