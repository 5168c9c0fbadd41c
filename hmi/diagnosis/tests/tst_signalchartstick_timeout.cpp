// The signal-chart screen with a stick whose mount does not finish: the save waits for
// the mount's time-out on the GUI thread and then reports the stick as not found.
// Its own test, so that the wait runs beside the others.
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/opendirectoryscreen.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace Diagnosis;
using Items = Diagnosis::CSignalChartEnumStates;
using TestSupport::StubTool;

class TestSignalChartStickTimeout : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        StubTool::install("blkid", {"/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n", "", 0});
        StubTool::install("mount");
        StubTool::install("umount");
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void mountTimesOut()
    {
        CHomeScreen *home = CBackend::getHomeScreenObject();
        CSignalChartScreen *screen = home->getSignalChartScreenBackend();
        COpenDirectoryScreen *dialog = home->getOpenDirectoryBackend();
        QCOMPARE(home->getUsbManagementBackend()->getUsbLabelList(), QStringList({"STICK"}));
        screen->initialize(nullptr, nullptr, nullptr, 400, 300);
        screen->setOpenDirectoryInstance(dialog);
        const QString stick = Config::Configuration::m_strDISK_USB + "/sda1";
        QVERIFY(QDir().mkpath(stick));

        // The stick's top folder as the workspace.
        screen->openDirectoryDialog();
        dialog->m_ibOk_Click();
        dialog->close();
        QCOMPARE(screen->getPorpertyMapItem(Items::Workspace).toString(), QString("USB"));

        StubTool::install("mount", {"", "", 0, 30});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(screen->onSaveBtnClicked("late", true, true, false), QString());
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 9900 && waited < 20000, qPrintable(QString::number(waited)));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("USB not found"));
        QVERIFY(!QFile::exists(stick + "/late.plcVarSet"));

        // The next mount that works finds the stick again.
        StubTool::install("mount");
        QCOMPARE(screen->onSaveBtnClicked("soon", true, true, false), QString("soon.plcVarSet"));
        QVERIFY(QFile::exists(stick + "/soon.plcVarSet"));
        screen->onBackgroundModeCheckedChanged(false);
        screen->terminate();
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestSignalChartStickTimeout)
#include "tst_signalchartstick_timeout.moc"
