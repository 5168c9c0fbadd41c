/*
 * Drives the whole USB bus capture through a started backend: the simulator raises the PLC flag, a
 * stub tcpdump records its arguments and a stub blkid decides whether a stick is present. The
 * checks compare recorded tool calls, the message box text, the home page calls and the archive on
 * the stick. Recorded calls pile up over the run, so the tests take a count first and compare
 * against it later. The stub answers stay in force until replaced, which makes the order of
 * installs and calls part of each test.
 */
#include "hmi/diagnosis/usbtelegrammonitoring.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using TestSupport::StubTool;

namespace {

const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";
// Shared tail of the variable's path. The simulator and the panel's PLC data put different
// prefixes in front of it.
const QString kFlag = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bNotfall_Log_Aktiviert");

QString mountFolder()
{
    return Config::Configuration::m_strDISK_USB + "/sda1/";
}
QString tcpdumpRecord()
{
    return TestSupport::sandboxRoot() + "/tcpdump-calls";
}

// The word boundaries keep similar tools apart: "mount" does not match a recorded "umount",
// because no boundary lies between "u" and "m".
QStringList recorded(const QString &what)
{
    return TestSupport::systemActions().filter(QRegularExpression(QString("\\b%1\\b").arg(what)));
}

// A tcpdump that records its arguments, creates the capture file and ends.
void installTcpdump()
{
    const QString path = TestSupport::stubFolder() + "/tcpdump";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each launch appends one line, so the number of lines in the record is the number of
    // launches. The loop looks for -w and creates the file named after it, as a real capture
    // would.
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nwhile [ $# -gt 0 ]; do\n"
                              "  if [ \"$1\" = -w ]; then echo capture > \"$2\"; fi\n  shift\ndone\n")
                   .arg(tcpdumpRecord())
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

} // namespace

// The USB bus capture against the running backend, stub tools and the simulator.
class TestUsbTelegramMonitoring : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    Logging::CUsbTelegramMonitoring *m_capture = nullptr;
    ExternalStorage::usbManagement *m_usb = nullptr;

    // Swaps the blkid answer before the device list is refreshed, so that the refresh finds the
    // new state. A backup waiting for a stick runs inside this call.
    void setStick(bool present)
    {
        StubTool::install("blkid", {present ? kStick : QByteArray(), "", 0});
        m_usb->updateDeviceList(QString());
    }
    bool plcFlag() { return m_fixture.simulator().value("Application.GV_Visu." + kFlag).toBool(); }
    void setPlcFlag(bool on)
    {
        QVERIFY(m_fixture.simulator().setValue("Application.GV_Visu." + kFlag, on));
        // The value travels from the simulator to the panel with a delay, so the helper waits
        // until the panel's copy agrees.
        QTRY_COMPARE(AppService::getPlcData()->value("Ch1.ELxx_PLC.Application.GV_VISU." + kFlag).toBool(), on);
    }
    // Lists the first archive on the stick, or nothing when there is none.
    QStringList tarListing()
    {
        const QStringList tars = QDir(mountFolder()).entryList({"*.tar"}, QDir::Files);
        if (tars.isEmpty())
            return {};
        QProcess tar;
        tar.start("tar", {"-tf", mountFolder() + tars.first()});
        tar.waitForFinished(20000);
        return QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    // The PLC raises its flag: the home page starts a capture; waits for its process.
    void startCapture()
    {
        // Without this removal, the record of an earlier capture would satisfy the wait for the
        // new process.
        QFile::remove(tcpdumpRecord());
        QVERIFY(!m_capture->monitoringActive());
        setPlcFlag(true);
        QTRY_VERIFY(m_capture->monitoringActive());
        // The active state is set before the queued launch, so it does not prove that tcpdump ran;
        // the record file does. The message needs no wait of its own, because the slot that
        // launches the tool also shows it.
        QTRY_VERIFY(QFile::exists(tcpdumpRecord()));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("PleasePressTheTouchScreen"));
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        installTcpdump();
        // Exit status 1 stands for no running tcpdump, so a start does not call killall.
        StubTool::install("pidof", {"", "", 1});
        StubTool::install("mount");
        StubTool::install("umount");
        StubTool::install("free");
        StubTool::install("blkid", {"", "", 0});
        QVERIFY(m_fixture.start());
        CHomeScreen *home = CBackend::getHomeScreenObject();
        m_capture = home->getUsbTelegramMonitoringBackend();
        m_usb = home->getUsbManagementBackend();
        // The stub creates its capture file by shell redirection, which fails if the folder does
        // not exist.
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        // The home screen's capture loaded the USB monitor at construction.
        QCOMPARE(recorded("modprobe usbmon").size(), 1);
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // Runs before each test, so the counts of home page calls start at zero.
    void init() { VorlaFixture::BackendFixture::clearHomePageCalls(); }

    void fileName()
    {
        QCOMPARE(Logging::CUsbTelegramMonitoring::captureFileName(QDateTime(QDate(2024, 5, 6), QTime(9, 5, 30))),
                 QString("UsbTelegramMonitoring_2024_05_0609_05.pcap"));
    }

    void startAndStopWithoutStick()
    {
        setStick(false);
        // A start with false must leave both the state and the page alone.
        m_capture->startUsbTelegramMonitoring(false);
        QVERIFY(!m_capture->monitoringActive());
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().isEmpty());

        const int kills = recorded("killall tcpdump").size();
        startCapture();
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().count("showUsbTelegramMonitoringScreen()"), 1);
        QCOMPARE(recorded("killall tcpdump").size(), kills); // pidof exits 1
        const QStringList args = TestSupport::readLines(tcpdumpRecord());
        QCOMPARE(args.size(), 1);
        // The capture path is joined without a separator, so the folder has to bring its own
        // slash.
        QVERIFY(Config::Constants::strTESTLAUF_DIR.endsWith('/'));
        const QRegularExpression expected("^-i usbmon1 -w "
                                          + QRegularExpression::escape(Config::Constants::strTESTLAUF_DIR)
                                          + "UsbTelegramMonitoring_\\d{4}_\\d\\d_\\d{4}_\\d\\d\\.pcap$");
        QVERIFY2(expected.match(args.first()).hasMatch(), qPrintable(args.first()));
        // Fields count from 0: "-i", "usbmon1", "-w", then the path. Taking everything from field
        // 3 on keeps a path with spaces whole.
        const QString capture = args.first().section(' ', 3);
        QVERIFY(QFile::exists(capture));

        // A second start does nothing.
        m_capture->startUsbTelegramMonitoring(true);
        // Gives a wrongly queued launch time to run before the count is checked.
        QTest::qWait(50);
        QCOMPARE(TestSupport::readLines(tcpdumpRecord()).size(), 1);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().count("showUsbTelegramMonitoringScreen()"), 1);

        // Stop without a stick: asks for one; the stick then starts the backup once.
        m_capture->stopUsbTelegramMonitoring();
        QCOMPARE(recorded("killall tcpdump").size(), kills + 1);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("InsertUSBToCreateBackup"));
        const int mounts = recorded("mount").size();
        const int umounts = recorded("umount").size();
        // The capture counts as active until its backup has run, even though the process has
        // already been killed.
        QVERIFY(m_capture->monitoringActive());
        setStick(true);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Backup is done successfully.\nRestart Machine"));
        QVERIFY(recorded("mount").size() > mounts);
        QVERIFY(recorded("umount").size() > umounts);
        const QString relative = QFileInfo(capture).fileName();
        QVERIFY2(tarListing().filter(relative).size() == 1, qPrintable(tarListing().join(',')));
        // The reset reaches the simulator with a delay, unlike the local state checked next.
        QTRY_VERIFY(!plcFlag());
        QVERIFY(!m_capture->monitoringActive());
        // The backup dropped its connection to the stick list, so pulling and inserting the stick
        // again must not mount anything.
        const int mountsAfter = recorded("mount").size();
        setStick(false);
        setStick(true);
        QCOMPARE(recorded("mount").size(), mountsAfter);
    }

    void stopWithStickAndRefusedMount()
    {
        setStick(true);
        StubTool::install("pidof", {"123\n", "", 0});
        const int kills = recorded("killall tcpdump").size();
        startCapture();
        QCOMPARE(recorded("killall tcpdump").size(), kills + 1); // pidof exits 0
        StubTool::install("mount", {"", "refused", 32});
        const int mounts = recorded("mount").size();
        QElapsedTimer timer;
        timer.start();
        m_capture->stopUsbTelegramMonitoring();
        // The backup is delayed by a timer, so no mount may be recorded when the stop returns.
        QCOMPARE(recorded("mount").size(), mounts);
        QTRY_VERIFY_WITH_TIMEOUT(recorded("mount").size() > mounts, 200);
        QVERIFY(timer.elapsed() >= 100);
        QTRY_VERIFY(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog")
                        .contains("ProblemWithThisUSB"));
        // The backup had begun: its waiting message with the progress bar stays behind
        // the error.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Waiting until Backup is created"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("AboutDlgHeader"));
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("progressBar.Visible"), QVariant(true));
        // A refused mount leaves the state and the PLC flag set. The following start is therefore
        // ignored, and the record file just removed must not reappear.
        QVERIFY(m_capture->monitoringActive());
        QVERIFY(plcFlag());
        QFile::remove(tcpdumpRecord());
        m_capture->startUsbTelegramMonitoring(true);
        QTest::qWait(50);
        QVERIFY(!QFile::exists(tcpdumpRecord()));

        // A second stop with a stick that mounts completes the backup.
        StubTool::install("mount");
        m_capture->stopUsbTelegramMonitoring();
        QTRY_COMPARE(HMI::CMessageBoxDialog::getText(), QString("Backup is done successfully.\nRestart Machine"));
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("progressBar.Visible"), QVariant(false));
        QVERIFY(!m_capture->monitoringActive());
        QTRY_VERIFY(!plcFlag());
        // Puts back the answer that initTestCase installed.
        StubTool::install("pidof", {"", "", 1});
    }
};

PANEL_GUI_TEST_MAIN(TestUsbTelegramMonitoring)
#include "tst_usbtelegrammonitoring.moc"
