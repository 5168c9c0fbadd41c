// End to end on a virtual X server: the backend and its main window against the
// standalone PLC simulator ("plcsim --behaviour testrun=FILE"), with a sandbox stick
// (stub "blkid", "mount", "umount", the real "tar"). The operator starts the
// automatic diagnosis with the alarm page's key; the simulator works through a
// three-step script, the test-run page shows the steps, and the run ends in SAVED
// with its file in the test-run folder and the archive on the stick.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/quickitems.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

using TestSupport::findItem;
using State = CServiceMaintainenceScreen::DiagnosisState;

// True only if the file opened and all bytes were accepted. Missing folders are made first and old
// content is replaced. The file closes on return, so the program that reads it next finds the full
// content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Looks the key up in the screen's own translation context, so the expected text follows the
// language that is loaded. Without a translation Qt returns the key itself.
QString diagText(const char *key)
{
    return QCoreApplication::translate("CServiceMaintainenceScreen", key);
}

} // namespace

// The set-up order matters: sandbox, configuration and stubs first, then the simulator, and the
// backend last, because it needs the address that the simulator reports. The simulator is a
// separate process and has to be stopped explicitly.
class TestTestlaufDiagnosisXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QProcess m_plcsim;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_home = nullptr;

    // Clicks the centre of the item in scene coordinates. A failed QVERIFY leaves only this
    // helper; the test is marked as failed, but the caller runs on.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::qWait(200); // positioners place their children at the next polish
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        // The test needs the X server that main() provides, so another Qt platform plugin ends it
        // here.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(
            writeFile(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=en_GB\n"));
        // Step number and text. The numbers 11 to 13 return in the simulator's script, and the
        // texts are expected as the names of the rows and in the run's file.
        QVERIFY(writeFile(Config::Configuration::m_strPROJECT_DIR + "TestlaufDefinition.ini",
                          "11;Open the hood\n12;Insert the test board\n13;Close the hood\n"));
        // A marker file in the data folder; the archive listing is searched for it at the end.
        QVERIFY(writeFile(Config::Constants::strDATA_DIR + "diagnosis-fixture.txt", "data"));
        // Reports one partition, sda1, labelled STICK. The label is expected in the alarm page's
        // end text and the device name in the stick's folder.
        TestSupport::StubTool::install("blkid",
                                       {"/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n", "", 0});
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
        TestSupport::StubTool::install("free");

        // The PLC program's side: three steps, the last one ends the diagnosis.
        const QString script = TestSupport::sandboxPath("/tmp/diagnosis.testrun");
        QVERIFY(writeFile(script,
                          "11;0;101;102;103;104;105;106;107;1;3\n"
                          "12;0;201;202;203;204;205;206;207;2;3\n"
                          "13;0;301;302;303;304;305;306;307;3;3\n"));
        // Keeps error output away from the READY line that is parsed below, and leaves it readable
        // for the failure message.
        m_plcsim.setProcessChannelMode(QProcess::SeparateChannels);
        m_plcsim.start(PLCSIM_PATH,
                       {"--symbols", PLCSIM_FIXTURE, "--address", "auto", "--tick", "400", "--behaviour",
                        "version-request", "--behaviour", "testrun=" + script});
        QVERIFY(m_plcsim.waitForStarted(5000));
        QString address;
        QElapsedTimer wait;
        wait.start();
        // Ends with an address, after about ten seconds, or when the simulator has exited. The
        // short wait inside lets these conditions be checked again when no output comes.
        while (address.isEmpty() && wait.elapsed() < 10000 && m_plcsim.state() == QProcess::Running) {
            m_plcsim.waitForReadyRead(200);
            // Takes complete lines only; half a READY line stays in the buffer until the rest has
            // come.
            while (m_plcsim.canReadLine()) {
                const QString line = QString::fromUtf8(m_plcsim.readLine()).trimmed();
                // The second word up to its colon is the address: "READY host:port" gives "host".
                if (line.startsWith("READY "))
                    address = line.section(' ', 1, 1).section(':', 0, 0);
            }
        }
        QVERIFY2(!address.isEmpty(), m_plcsim.readAllStandardError().constData());

        QVERIFY(m_fixture.start(address));
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_home = qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(m_home);
    }
    void cleanupTestCase()
    {
        // The backend stops before the simulator, so it does not lose its PLC while it is still
        // running.
        m_fixture.stop();
        // processId() names a process only while it runs, so a simulator that has already ended
        // gets no signal.
        if (m_plcsim.state() != QProcess::NotRunning)
            TestSupport::stopProcessById(pid_t(m_plcsim.processId()));
        m_plcsim.waitForFinished(5000);
        // This static member outlives the screen object, so it is emptied by hand.
        CServiceMaintainenceScreen::m_aschrittText.clear();
    }

    void diagnosisFromTheAlarmPage()
    {
        CServiceMaintainenceScreen *testRun = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        // The start-up's version request is answered, so a new program is made at once.
        QTRY_VERIFY_WITH_TIMEOUT(CBackend::getHomeScreenObject()->getVersionInfoModel(false)->componentVersionsLoaded(),
                                 20000);
        // The folder is named after the device that the blkid stub reports.
        const QString stick = Config::Configuration::m_strDISK_USB + "/sda1/";

        VorlaFixture::BackendFixture::evaluate("homeScreen.showAlarmScreen()");
        QQuickItem *alarmPage = qvariant_cast<QQuickItem *>(findItem(m_home, "alarmPageLoader")->property("item"));
        QVERIFY(alarmPage && alarmPage->isVisible());
        click(findItem(alarmPage, "startDiagnosisKey"));
        // SAVED comes after the script, the run's file and the archive, hence the long limit. The
        // checks below rely on this state and read the files without further waiting.
        QTRY_COMPARE_WITH_TIMEOUT(testRun->diagnosisState(), State::SAVED, 60000);

        // The alarm page shows the end; the test-run page shows the three steps.
        QTRY_COMPARE(findItem(alarmPage, "diagnosisText")->property("text").toString(),
                     QString("%1 (%2)").arg(diagText("DiagSaved"), "STICK"));
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceMaintainenceScreen()");
        QQuickItem *page = qvariant_cast<QQuickItem *>(findItem(m_home, "serviceMaintainenceLoader")->property("item"));
        QVERIFY(page && page->isVisible());
        QCOMPARE(findItem(page, "m_lblLogInfo")->property("text").toString(), QString("3 / 3"));
        QStringList steps;
        // Keeps the rows whose colA begins with 1, 2 or 3, as 101, 201 and 301 do, and turns them
        // into "name|colA", for example "Open the hood|101". Other rows in the list are passed
        // over.
        for (QObject *row : testRun->getServiceMaintainenceListViewData())
            if (row->property("colA").toString().startsWith('1') || row->property("colA").toString().startsWith('2')
                || row->property("colA").toString().startsWith('3'))
                steps << row->property("programmBezeichnung1").toString() + "|" + row->property("colA").toString();
        // The third step has to be the last row kept; the two checks after it accept their rows at
        // any position.
        QVERIFY2(steps.endsWith("Close the hood|301"), qPrintable(steps.join('\n')));
        QVERIFY(steps.contains("Open the hood|101"));
        QVERIFY(steps.contains("Insert the test board|201"));
        // Counts all rows, also those the loop passed over, so the table and the backend's list
        // have to agree in full.
        QCOMPARE(findItem(page, "m_listTestlauf")->property("rowCount").toInt(),
                 testRun->getServiceMaintainenceListViewData().size());

        // The run's file in the test-run folder, the archive on the stick.
        const QStringList files = QDir(Config::Constants::strTESTLAUF_DIR).entryList({"Diagnosis_*.log"}, QDir::Files);
        // Exactly one file: first() below needs an entry, and a second file would mean that the
        // run was saved twice.
        QCOMPARE(files.size(), 1);
        QFile run(Config::Constants::strTESTLAUF_DIR + files.first());
        QVERIFY(run.open(QIODevice::ReadOnly));
        const QByteArray content = run.readAll();
        QVERIFY(content.contains("Open the hood") && content.contains("Close the hood"));
        const QStringList archives = QDir(stick).entryList({"*.tar"}, QDir::Files);
        QCOMPARE(archives.size(), 1);
        QProcess tar;
        // Lists the member paths without unpacking. The output is read after tar has finished, so
        // the listing is complete.
        tar.start("tar", {"-tf", stick + archives.first()});
        QVERIFY(tar.waitForFinished(20000));
        const QByteArray listing = tar.readAllStandardOutput();
        // Ties the archive to this run: it must hold the very file found in the test-run folder,
        // under its path there.
        QVERIFY(listing.contains("P_Vorla_17/Log/" + files.first().toUtf8()));
        QVERIFY(listing.contains("diagnosis-fixture.txt"));
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestTestlaufDiagnosisXvfb>(
        argc, argv, QSize(1280, 800), [] { QCoreApplication::setApplicationVersion(VORLA_VERSION); });
}

#include "tst_testlaufdiagnosis_xvfb.moc"
