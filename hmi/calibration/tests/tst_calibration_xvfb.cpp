// End to end on a virtual X server: the backend and its main window against the PLC
// simulator with the PLC program's "axes" model. The operator jogs an axis on the
// servo page, starts the positioning on the calibration page and calibrates the
// fence's zero point.

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Prefix under which the simulator keeps its variables. The backend reaches the same ones through
// AppService as "Ch1.ELxx_PLC.Application.GV_VISU.", so the prefix used shows which side a line
// reads or writes.
const QString kSym = QStringLiteral("Application.GV_Visu.");

using TestSupport::findItem;

} // namespace

// Qt Test runs the slots in the order of declaration against one backend and one simulator. Values
// left by one test are still there in the next, so each test first sets the PLC values it depends
// on.
class TestCalibrationXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Null until initTestCase() has started the backend; click() sends its mouse events to this
    // window, and nothing here deletes it.
    QQuickWindow *m_window = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // QTest's mouse functions expect window coordinates. An item's own x and y are relative to its
    // parent, hence the mapping of its middle to the scene.
    QPoint centre(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A null item fails here, but QVERIFY only leaves this helper: the calling test runs on, with
    // the failure recorded.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::qWait(200); // positioners place their delegates at the next polish
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre(item));
        QTest::qWait(50);
    }
    // Calls the named function on the QML object homeScreen, then looks up the loader and takes
    // its loaded item. page("showServoMotorsScreen", "servoMotorsLoader") evaluates
    // homeScreen.showServoMotorsScreen(). The result is null when nothing is loaded or the page
    // stays hidden, so callers check it.
    QQuickItem *page(const char *show, const char *loader)
    {
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.%1()").arg(QLatin1String(show)));
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QQuickItem *item = qvariant_cast<QQuickItem *>(findItem(home, QLatin1String(loader))->property("item"));
        return item && item->isVisible() ? item : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Mouse input and window exposure are to go through a real X server, so another Qt
        // platform plugin ends the run here.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An automatic machine with the fence.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        // 0x9 is 0x1 for the automatic machine plus 0x8 for the fence. The modules are written
        // before start(), so the backend comes up with this machine.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x9}, {72, 10}, {98, 0}}));
        std::unique_ptr<PlcSim::Behaviour> axes = PlcSim::BehaviourRegistry::create(QStringLiteral("axes"));
        QVERIFY(axes);
        // The simulator takes over the model. It is in place before start(), with a tick of 50 ms
        // that the waits in the jog test are measured against.
        sim().addBehaviour(std::move(axes));
        sim().setTickInterval(50);
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // Follows a jog from the mouse to the axis: selecting the fence element sets the axis number,
    // the pressed arrow writes the jog command to the PLC, and the axes model moves the position
    // while the command stands.
    void jogOnTheServoPage()
    {
        const QString position = kSym + QStringLiteral("V_AxisLine.diVisuPositionAnzeige");
        const QString tipp = kSym + QStringLiteral("V_Maschine.Cmd.wCmdTipp");
        QVERIFY(sim().setValue(position, 5000));
        QQuickItem *servo = page("showServoMotorsScreen", "servoMotorsLoader");
        QVERIFY(servo);
        click(findItem(servo, QStringLiteral("servoElement_myVarIn040_FA_LinealSoll")));
        QCOMPARE(HMI::VWVariables::getInkrementAndTipp_AxisNr(), short(2));
        QQuickItem *left = findItem(servo, QStringLiteral("m_pbLeft"));
        QVERIFY(left);
        // The arrow exists before it is shown; pressing it earlier would miss it.
        QTRY_VERIFY(left->isVisible());

        // Held: the fence moves down.
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre(left));
        QTRY_COMPARE(sim().value(tipp).toUInt(), 1026u);
        // The position keeps falling while the button is held, so a bound is checked and not an
        // exact value: at least 50 below the 5000 set above.
        QTRY_VERIFY(sim().value(position).toInt() <= 4950);

        // Released: the jog is withdrawn and the position stands still.
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre(left));
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTest::qWait(60); // a tick that had already read the jog
        const qint32 stopped = sim().value(position).toInt();
        // 300 ms are six ticks of 50 ms. A jog still in force would move the position in that
        // time.
        QTest::qWait(300);
        QCOMPARE(sim().value(position).toInt(), stopped);
        QVERIFY(stopped < 5000);
    }

    void startOnTheCalibrationPage()
    {
        // The targets are written on the backend's side and checked on the simulator's side below.
        // Two different numbers show a mix-up of the height and fence axes.
        AppService::setValue(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_AxisHoeh.diVisuPositionSoll"), 777);
        AppService::setValue(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_AxisLine.diVisuPositionSoll"), 12345);
        QQuickItem *calibration = page("showCalibrationScreen", "calibrationLoader");
        QVERIFY(calibration);
        // The tab of the height, fence and pressure unit (the chain conveyor's hides Start).
        click(findItem(calibration, QStringLiteral("tabPage3")));
        click(findItem(calibration, QStringLiteral("m_ib_grb01_Start")));
        const QString start = kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren");
        // Start sets this flag and the PLC program takes it back; the positions are compared once
        // it is false.
        QTRY_COMPARE(sim().value(start).toBool(), false);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisHoeh.diVisuPositionAnzeige")).toInt(), 777);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisLine.diVisuPositionAnzeige")).toInt(), 12345);
        // The property name contains a dot, so QML has to reach it by index and not as a member.
        QCOMPARE(VorlaFixture::BackendFixture::evaluate("calibrationControlData['lbStatus.Text']").toString(),
                 QStringLiteral("SollpositionAnfahren"));
    }

    // The operator preselects the fence's zero point, checks its radio button and saves:
    // the reference value goes out before the preselection bit is cleared and before
    // referencing is requested, and the PLC then takes it.
    void zeroPointOfTheFence()
    {
        const QString hmi = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
        QVERIFY(sim().setValue(kSym + QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke"), 0));
        QVERIFY(sim().setValue(kSym + QStringLiteral("V_Maschine.Prog.byKantentyp"), 1));
        // Any value but 0 would do: the wait for 0 after Save then proves that the PLC took the
        // reference.
        QVERIFY(sim().setValue(kSym + QStringLiteral("V_AxisLine.diIstPosOhneKorrektur"), 4321));
        // The simulator was changed directly, so the test waits until the backend has read the new
        // values before it opens the page.
        QTRY_COMPARE(AppService::getValue(hmi + QStringLiteral("V_Maschine.Prog.byKantentyp")).toInt(), 1);
        QTRY_COMPARE(AppService::getValue(hmi + QStringLiteral("V_AxisLine.diIstPosOhneKorrektur")).toInt(), 4321);

        QQuickItem *calibration = page("showCalibrationScreen", "calibrationLoader");
        QVERIFY(calibration);
        click(findItem(calibration, QStringLiteral("tabPage3")));
        // The field pointing to the fence's reference variable shows that the tab has been set up;
        // only then is it used.
        QTRY_COMPARE(
            VorlaFixture::BackendFixture::evaluate("calibrationControlData['m_VarIn_grb04_02.VWItem.Name']").toString(),
            hmi + QStringLiteral("V_AxisLine.cmd.di0x4B_WriteReferenzWithValue"));
        // A missing radio button counts as not checked.
        const auto radio = [calibration](int row) {
            QQuickItem *item = findItem(calibration, QStringLiteral("m_rb_grb03_0%1").arg(row));
            return item && item->property("checked").toBool();
        };

        click(findItem(calibration, QStringLiteral("m_ib_Select_grb03")));
        QTRY_VERIFY(radio(1));
        QVERIFY(!radio(2));
        click(findItem(calibration, QStringLiteral("m_rb_grb03_02")));
        QTRY_VERIFY(radio(2));
        QVERIFY(!radio(1));

        // Empties the list of writes, so that the indices below cover Save alone.
        sim().clear();
        click(findItem(calibration, QStringLiteral("m_ib_grb03_Save")));
        QTRY_COMPARE(sim().value(kSym + QStringLiteral("V_AxisLine.diIstPosOhneKorrektur")).toInt(), 0);

        // Index of the first matching write of each kind; -1 means none was found.
        int reference = -1;
        int cleared = -1;
        int request = -1;
        const QVector<PlcSim::WriteRecord> writes = sim().writes();
        for (int i = 0; i < writes.size(); ++i) {
            const PlcSim::WriteRecord &write = writes.at(i);
            if (write.name == kSym + QStringLiteral("V_AxisLine.cmd.di0x4B_WriteReferenzWithValue")
                && write.value.toInt() == 0 && reference < 0)
                reference = i;
            else if (write.name == kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu")
                     && !(write.value.toUInt() & 0x4000000u) && cleared < 0)
                cleared = i;
            else if (write.name == kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz")
                     && write.value.toBool() && request < 0)
                request = i;
        }
        // The chain also catches a missing write: 3, 5, 8 passes, while 3, -1, 8 fails because 3 <
        // -1 is false.
        QVERIFY2(reference >= 0 && reference < cleared && cleared < request,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(reference).arg(cleared).arg(request)));

        QFile log(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
                  + QStringLiteral("_Log.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Calibration;Lineal;0-Point;Save;")));
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestCalibrationXvfb>(argc, argv, QSize(1280, 800));
}

#include "tst_calibration_xvfb.moc"
