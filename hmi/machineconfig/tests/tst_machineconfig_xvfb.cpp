// End to end on a virtual X server: the backend and its main window against the PLC
// simulator with the PLC program's "reinit-ack" reaction. A Technician opens the
// machine configuration page, touches one option and saves, twice.

#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The command word under the name the simulator uses for setValue, value and its write records.
// kCommandTag names the same variable for AppService, with a channel and device prefix, so a check
// picks the PLC side or the HMI side by its name.
const QString kCommandSymbol = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kCommandTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
// Bit 21 of the command word. Set on top of the 0xF0 used below it gives 0x2000F0, the value the
// test expects on the wire.
constexpr quint32 kReinit = 0x200000;

using TestSupport::findItem;

// Reads the file on disk and not the HMI's memory, so it shows what a save really stored. The
// value is the second semicolon-separated field of the first line: a line "0;3;x" gives 3. A file
// that cannot be opened gives -1, while a missing or non-numeric field gives 0.
qint32 savedWord1()
{
    QFile file(Config::Constants::strPARAM_CONFIG_DIR + QStringLiteral("Par01.par"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(';').value(1).toInt();
}

} // namespace

// Runs the whole save chain once through real mouse clicks: an option is switched on, the save key
// is pressed, the HMI writes the command word with the re-initialisation bit, and the simulator's
// reaction counts the request and clears the bit. The simulator must have its reaction and the
// parameter modules must be written before the fixture starts. The checks look at both ends, the
// simulator's write records and values as well as the HMI's own view and the parameter file.
class TestMachineConfigXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned: the behaviour belongs to the simulator after initTestCase, so the pointer is good
    // only as long as the fixture keeps it.
    PlcSim::ReinitAckBehaviour *m_reinit = nullptr;
    QQuickWindow *m_window = nullptr;

    // A failed QVERIFY leaves this helper only; the calling test goes on to its next line, though
    // it is already marked as failed.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::qWait(200); // positioners place their delegates at the next polish
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(50);
    }
    // The writes of the command word that carried the re-initialisation bit.
    QList<quint32> reinitWrites()
    {
        QList<quint32> values;
        // Both conditions matter: a write of 0xF0 to the same symbol has no bit 0x200000 and is
        // left out, so the list holds save requests alone.
        for (const PlcSim::WriteRecord &write : m_fixture.simulator().writes())
            if (write.name == kCommandSymbol && (write.value.toUInt() & kReinit))
                values << write.value.toUInt();
        return values;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 450311}}));
        // Option word 1 starts as 0x1. Switching on the bit 0x2 then gives the 0x3 expected in
        // memory and in the file.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x1}, {72, 10}, {98, 0}}));
        std::unique_ptr<PlcSim::Behaviour> reinit = PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack"));
        // The typed pointer is taken before the unique_ptr is moved into the simulator; afterwards
        // "reinit" is empty.
        m_reinit = dynamic_cast<PlcSim::ReinitAckBehaviour *>(reinit.get());
        QVERIFY(m_reinit);
        m_fixture.simulator().addBehaviour(std::move(reinit));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void touchAndSave()
    {
        CHomeScreen *home = m_fixture.backend()->getHomeScreenObject();
        home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        // Bits outside the re-initialisation bit are set beforehand, so the expected 0x2000F0 also
        // shows that a save keeps them.
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, 0xF0u));
        // The value has to reach the HMI first; otherwise the save could start from an older
        // command word.
        QTRY_COMPARE(AppService::getValue(kCommandTag).toUInt(), 0xF0u);

        VorlaFixture::BackendFixture::evaluate("homeScreen.showMachineConfigScreen()");
        auto *homePage =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QQuickItem *page = qvariant_cast<QQuickItem *>(findItem(homePage, "machineConfigLoader")->property("item"));
        QVERIFY(page && page->isVisible());

        click(findItem(page, "switch053_PO_TM_Option"));
        QCOMPARE(HMI::VWVariables::getParameter_Optionen(), 0x3u);
        click(findItem(page, "softKey1"));

        // Compares the complete list, so a second write with the bit set would fail here too.
        QTRY_COMPARE(reinitWrites(), QList<quint32> {0x2000F0u});
        QTRY_COMPARE(m_reinit->requestCount(), 1);
        // The PLC takes over its parameters and clears the bit at its next tick.
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0xF0u);
        QCOMPARE(savedWord1(), 0x3);
        QCOMPARE(findItem(page, "m_lbStatus")->property("statusText").toString(), QString("RestartSytemAfterUpdate"));

        // A second save sets the bit again.
        QTRY_COMPARE(AppService::getValue(kCommandTag).toUInt(), 0xF0u);
        // The option is not touched again: the save alone has to send the request. The first write
        // stays in the records, hence the size of 2.
        click(findItem(page, "softKey1"));
        QTRY_COMPARE(reinitWrites().size(), 2);
        QCOMPARE(reinitWrites().last(), 0x2000F0u);
        QTRY_COMPARE(m_reinit->requestCount(), 2);
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestMachineConfigXvfb>(
        argc, argv, QSize(1280, 800), [] { QCoreApplication::setApplicationVersion(VORLA_VERSION); });
}

#include "tst_machineconfig_xvfb.moc"
