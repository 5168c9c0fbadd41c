/*
 * Checks the servo axes page without its QML: the tests call the slots of a CServoMotorsScreen and
 * look at its property map on one side and at the simulator's values and recorded writes on the
 * other. One backend runs for the whole class, while init() gives each test row a fresh screen on
 * a plain machine. The screen takes its options from the parameter modules and its controllers
 * from the built-in flags, so a test sets these first and then calls newScreen(). The case with
 * simulated axes must stay last, as its behaviour remains attached and would move values under the
 * other tests.
 */
#include "hmi/MData/multidata.h"
#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/screenroles.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/axesbehaviour.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QtTest>

#include <memory>

// Sets the built-in flag of a component directly.
class ElectronicComponentTestAccess
{
public:
    // The ids 0 to 5 stand for the controllers r1 to r6, as useControllers() counts them.
    static void setBuiltIn(int id, bool builtIn)
    {
        Hardware::ElectronicComponentContainer::Get(false)
            ->getComponent(Hardware::ElectronicComponent::AvialableComponents(id))
            ->m_isBuiltInMachine = builtIn;
    }
};

namespace {

using V = HMI::VWVariables;
using Module = QMap<int, qint32>;
using Currents = QHash<MData::VoltCurrMDataReader::ControllerCurrents, double>;

using VorlaFixture::kHmi;
const QString kSym = QStringLiteral("Application.GV_Visu.");
// This path and the next carry no prefix, because setPlc() takes them bare. Reading them at the
// simulator needs kSym in front.
const QString kTipp = QStringLiteral("V_Maschine.Cmd.wCmdTipp");
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
// The parameter modules of the sixteen axes, one for each. The numbers have gaps, so the list is
// written out.
const int kControllerModules[] = {4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23};

using VorlaFixture::setPlc;

// "r1,r2,r4": the built-in axis controllers.
void useControllers(const QString &list)
{
    // Writes all six flags on every call, which also clears those left set by an earlier test.
    // "r1,r3" sets the ids 0 and 2; an empty list matches no name and clears them all.
    for (int controller = 0; controller < 6; ++controller)
        ElectronicComponentTestAccess::setBuiltIn(
            controller, list.split(QLatin1Char(',')).contains(QStringLiteral("r%1").arg(controller + 1)));
}

} // namespace

// The servo axes page against the running backend and the PLC simulator:
// visibility by machine, voltages and current bars, jogging, soft keys and presets.
class TestServoMotors : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Built on the running home screen by reference, so it must be gone before the fixture stops.
    std::unique_ptr<CServoMotorsScreen> m_screen;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Gives an invalid variant for a key that was never set. Converted, that reads as false, 0 or
    // an empty text, so a test for a missing key must ask isValid().
    QVariant key(const QString &name) { return m_screen->controlPropertyData()->value(name); }

    // Writes the machine's options to positions 0 and 98 of module 1 and its type to module 0.
    // Each axis module gets its presets in positions 3 and 4, made of its own number: module 16
    // holds 1603 and 1604. A target written later thus tells which module and which position it
    // came from. A screen that already exists is not rebuilt; newScreen() has to follow.
    static void useMachine(quint32 options, quint32 options98 = 0, qint32 type = 0)
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, qint32(options)}, {98, qint32(options98)}, {75, 500}}));
        for (int module : kControllerModules)
            QVERIFY(VorlaFixture::writeParameterModule(quint8(module), {{3, module * 100 + 3}, {4, module * 100 + 4}}));
        Parameters::ParameterAccess::finalize();
    }
    void newScreen()
    {
        // The old screen goes first. With the second reset() alone, the new screen would be built
        // while the old one still lives, and both would react to the same home screen and axis
        // number.
        m_screen.reset();
        m_screen.reset(new CServoMotorsScreen(*HMI::current().home));
        m_screen->initialize();
    }
    // Lists every recorded write in order, as in "V_AxisHoeh.diVisuPositionSoll=404". Nothing is
    // filtered, so a write too many fails the comparison just as a missing one does.
    QStringList writtenTargets()
    {
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name.mid(kSym.size()) + QLatin1Char('=') + write.value.toString();
        return names;
    }
    // The counterpart of writtenTargets(): builds the expected lines from the axis table, in the
    // order of the given rows. Row Hoehe with module 4 and position 4 gives the value 4 * 100 + 4
    // = 404.
    static QStringList targets(const QList<int> &rows, int position)
    {
        QStringList result;
        for (int row : rows) {
            const Calibration::AxisRow &axis = Calibration::kAxes[size_t(row)];
            result << QString::fromLatin1(axis.block) + QStringLiteral(".diVisuPositionSoll=")
                    + QString::number(axis.module * 100 + position);
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The parameter modules must be in place before the backend starts.
        useMachine(0);
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase()
    {
        m_screen.reset();
        m_fixture.stop();
    }
    // Brings the shared state back before every row: the machine, the controller flags, the static
    // currents, the chosen axis and the jog word outlive a screen. The new screen comes after
    // these, and the record of writes is emptied last so that the preparation does not show up in
    // it.
    void init()
    {
        useMachine(0);
        useControllers(QString());
        MData::MultiData::axisControllerCurrents.clear();
        V::setInkrementAndTipp_AxisNr(0);
        setPlc(kTipp, 0u);
        newScreen();
        sim().clear();
    }

    // The keys are the names of the page's objects with a suffix. The suffix decides which
    // variable of the axis block is bound: the displayed position, its status, the target, or for
    // the varOut objects the actual position.
    void bindingKeys()
    {
        QCOMPARE(key(QStringLiteral("myVarIn012_DB_Höhe.VWItem.Name")).toString(),
                 kHmi + QStringLiteral("V_AxisHoeh.diVisuPositionAnzeige"));
        QCOMPARE(key(QStringLiteral("myVarIn012_DB_Höhe.VWItemStateName")).toString(),
                 kHmi + QStringLiteral("V_AxisHoeh.wVisuPositionStatus"));
        QCOMPARE(key(QStringLiteral("myVarIn045_NU_NutenVertSollPos.VWItemTargetName")).toString(),
                 kHmi + QStringLiteral("V_R3Axis2.diVisuPositionSoll"));
        QCOMPARE(key(QStringLiteral("varOut7.VWItem.Name")).toString(),
                 kHmi + QStringLiteral("V_AxisRZUH.diIstPosOhneKorrektur"));
        // Starts folded, and two clicks lead back to the start.
        QCOMPARE(key(QStringLiteral("ExpandVoltageView")).toBool(), false);
        m_screen->onExpandVoltageViewButtonClicked();
        QCOMPARE(key(QStringLiteral("ExpandVoltageView")).toBool(), true);
        m_screen->onExpandVoltageViewButtonClicked();
        QCOMPARE(key(QStringLiteral("ExpandVoltageView")).toBool(), false);
    }

    // ---- visibility -----------------------------------------------------------------

    void visibility_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("controllers");
        // "object.Property=true/false"; "object.Property=absent" for a key never set.
        QTest::addColumn<QStringList>("expected");
        const QStringList fence = {"myVarIn040_FA_LinealSoll", "m_pb040_FA_LinealSoll", "varOut_R1A2_Ist",
                                   "m_bar040_FA_Lineal"};
        // Spells out one expectation per object: the list {a, b} with "Visible" and "false" gives
        // "a.Visible=false" and "b.Visible=false".
        const auto all = [](const QStringList &objects, const QString &property, const QString &value) {
            QStringList lines;
            for (const QString &object : objects)
                lines << object + QLatin1Char('.') + property + QLatin1Char('=') + value;
            return lines;
        };
        const QStringList rz = {"myVarIn050_RZ_RaZiehObenHoriz", "myVarIn050_RZ_RaZiehObenVert",
                                "myVarIn050_RZ_RaZiehUntenHoriz", "myVarIn050_RZ_RaZiehUntenVert"};
        const QStringList rzAll = rz + QStringList {"varOut9",
                                                    "varOut10",
                                                    "varOut7",
                                                    "varOut8",
                                                    "m_bar050_RZ_RaZiehObenHoriz",
                                                    "m_pb050_RZ_RaZiehUntenVert",
                                                    "lbStatusR2Spannung"};
        const QStringList er1 = {"myVarIn044_ER1M", "varOut044_ER1M", "m_bar044_ER1M"};
        const QStringList er2 = {"myVarIn044_ER2M_Oben", "varOut044_ER2M_Oben",   "m_bar044_ER2M_Oben",
                                 "m_pb044_ER2M_Oben",    "myVarIn044_ER2M_Unten", "varOut044_ER2M_Unten",
                                 "m_bar044_ER2M_Unten",  "m_pb044_ER2M_Unten"};
        const QStringList groove = {"varOut_R3A1_Ist", "m_bar045_NU_Nuten_H", "m_pb045_NU_Nuten_H", "varOut_R3A2_Ist"};

        QTest::newRow("no fence option") << 0u << 0u << 0 << ""
                                         << all(fence, "Visible", "false")
                + QStringList {"myVarIn040_FA_LinealSoll.Enabled=false"};
        // Picture, actual position and bar of a shown axis keep no key (the page shows them).
        QTest::newRow("fence option") << 0x8u << 0u << 0 << ""
                                      << QStringList {"myVarIn040_FA_LinealSoll.Visible=true",
                                                      "myVarIn040_FA_LinealSoll.Enabled=true",
                                                      "m_bar040_FA_Lineal.Visible=absent",
                                                      "varOut_R1A2_Ist.Visible=absent"};
        // The option word has one bit that offers an axis and another that takes it away. 0x80008
        // is the fence option 0x8 together with 0x80000, and the second one wins.
        QTest::newRow("fence without axis") << 0x80008u << 0u << 0 << "" << all(fence, "Visible", "false");
        // 0x20000 removes the height axis and 0x40000 the pressure axis; 0x8 is again the fence.
        QTest::newRow("height and pressure without axis") << 0x60008u << 0u << 0 << ""
                                                          << QStringList {"myVarIn012_DB_Höhe.Visible=false",
                                                                          "myVarIn012_DB_Höhe.Enabled=false",
                                                                          "m_pb012_DB_Höhe.Visible=false",
                                                                          "varOut_R1A1_Ist.Visible=false",
                                                                          "m_bar_012_DB_Höhe.Visible=false",
                                                                          "myVarIn022_AP_Anpress.Enabled=false",
                                                                          "varOut2.Visible=false",
                                                                          "m_bar022_AP_Anpress.Visible=false",
                                                                          "m_pb022_AP_Anpress.Visible=false"};
        // Two separate conditions: the controller R2 makes the scraper fields visible, the option
        // 0x40 makes them usable. Here the first holds without the second.
        QTest::newRow("R2 without scraper option")
            << 0u << 0u << 0 << "r2" << all(rzAll, "Visible", "true") + all(rz, "Enabled", "false");
        QTest::newRow("R2 with scraper option") << 0x40u << 0u << 0 << "r2" << all(rz, "Enabled", "true");
        // 0x100000 takes the scraper axes away again, in spite of option and controller.
        QTest::newRow("R2 with scraper option without axis")
            << 0x100040u << 0u << 0 << "r1,r2" << all(rz, "Enabled", "false");
        QTest::newRow("no R2") << 0x40u << 0u << 0 << "r1,r3" << all(rzAll, "Visible", "false");
        // 0x4000 asks for two motors, but without the automatic corner axis, 0x10000, neither set
        // of fields appears.
        QTest::newRow("two motors without automatic corner axis")
            << 0x4000u << 0u << 0 << "" << all(er1, "Visible", "false") + all(er2, "Visible", "false");
        QTest::newRow("two motors") << 0x14000u << 0u << 0 << ""
                                    << all(er1, "Visible", "false") + all(er2, "Visible", "true")
                + QStringList {"m_pb044_ER2M_Oben.Images=qrc:/icons/Image_044_ER2M_ObenHorizSet_0.png"};
        // 0x80 alone would choose one motor; together with 0x4000 the two motors take precedence.
        QTest::newRow("two motors, one-motor option too")
            << 0x14080u << 0u << 0 << "" << all(er1, "Visible", "false") + all(er2, "Visible", "true");
        // Here the second motor is asked for by 0x8 in the other option word, and it too prevails
        // over 0x80.
        QTest::newRow("two motors of HWV2")
            << 0x10080u << 0x8u << 0 << "" << all(er1, "Visible", "false") + all(er2, "Visible", "true");
        QTest::newRow("one motor") << 0x10080u << 0u << 0 << ""
                                   << all(er1, "Visible", "true") + all(er2, "Visible", "false")
                + QStringList {"m_pb044_ER1M.Images=qrc:/icons/Image_044_ER_HorizSet_0.png"};
        QTest::newRow("one motor of HWV2") << 0x10000u << 0x100u << 0 << "" << all(er1, "Visible", "true");
        // The two cases use different keys: an offered groove axis gets Enabled and no Visible,
        // one that is not offered gets Visible=false and no Enabled.
        QTest::newRow("grooving") << 0x8000u << 0u << 0 << ""
                                  << all({"myVarIn045_NU_NutenHorizSollPos", "myVarIn045_NU_NutenVertSollPos"},
                                         "Enabled", "true")
                + all({"myVarIn045_NU_NutenHorizSollPos"}, "Visible", "absent");
        QTest::newRow("no grooving") << 0u << 0u << 0 << ""
                                     << all(groove + QStringList {"myVarIn045_NU_NutenHorizSollPos"}, "Visible",
                                            "false")
                + all({"myVarIn045_NU_NutenHorizSollPos"}, "Enabled", "absent");
        // The machine type decides only on the picture here; the next row shows the usual one.
        QTest::newRow("type 450311") << 0u << 0u << 450311 << ""
                                     << QStringList {
                                            "m_pb022_AP_Anpress.Image=qrc:/icons/Image_022_AP_AnpressSetX_T21_0.png"};
        QTest::newRow("other type") << 0u << 0u << 600611 << ""
                                    << QStringList {
                                           "m_pb022_AP_Anpress.Image=qrc:/icons/Image_022_AP_AnpressSetX_0.png",
                                           "myVarIn043_KF_KoFrObenHoriz.Visible=absent",
                                           "myVarIn043_KF_KoFrObenHoriz.Enabled=absent"};
    }
    void visibility()
    {
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(int, type);
        QFETCH(QString, controllers);
        QFETCH(QStringList, expected);
        useMachine(options, options98, type);
        useControllers(controllers);
        newScreen();
        // Deviations are collected and reported together, so that one run shows all wrong keys of
        // a machine.
        QStringList problems;
        for (const QString &line : expected) {
            const QString name = line.section(QLatin1Char('='), 0, 0);
            const QString value = line.section(QLatin1Char('='), 1);
            const QVariant actual = key(name);
            if (value == QLatin1String("absent")) {
                if (actual.isValid())
                    problems << name + QStringLiteral(" is set");
            } else if (value == QLatin1String("true") || value == QLatin1String("false")) {
                // The type is checked too. A key that is missing converts to false and would
                // otherwise pass for "false".
                if (actual.userType() != QMetaType::Bool || actual.toBool() != (value == QLatin1String("true")))
                    problems << name + QStringLiteral(" = ") + actual.toString();
            } else if (actual.toString() != value) {
                problems << name + QStringLiteral(" = ") + actual.toString();
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // ---- voltages and bars ----------------------------------------------------------

    void voltages()
    {
        // R3 is left out on purpose: the rows follow the built-in controllers without a gap, so
        // row 2 must show R4, although a text for R3 is there.
        useControllers(QStringLiteral("r1,r2,r4"));
        newScreen();
        MData::MultiData::strReglerR1Spannung = QStringLiteral("R1 24.1 V");
        MData::MultiData::strReglerR2Spannung = QStringLiteral("R2 24.2 V");
        MData::MultiData::strReglerR3Spannung = QStringLiteral("R3 24.3 V");
        MData::MultiData::strReglerR4Spannung = QStringLiteral("R4 24.4 V");
        QAbstractItemModel *model = m_screen->getVoltageModel();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("R1 24.1 V"));
        QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("R2 24.2 V"));
        QCOMPARE(model->data(model->index(2, 0)).toString(), QStringLiteral("R4 24.4 V"));
        // The text is offered for the display role only, and a row past the end gives an invalid
        // variant.
        QVERIFY(!model->data(model->index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!model->data(model->index(3, 0)).isValid());
        // The model reads the texts as they are when it is asked, after a reset.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        MData::MultiData::strReglerR4Spannung = QStringLiteral("R4 23.0 V");
        // The texts are plain static strings that announce no change. The reset on new data is
        // what makes a view read them again; a call with false must not cause one.
        m_screen->MultiData_EventNewData(true);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model->data(model->index(2, 0)).toString(), QStringLiteral("R4 23.0 V"));
        m_screen->MultiData_EventNewData(false);
        QCOMPARE(resets.size(), 1);
    }

    void currentBars()
    {
        // Position 7 holds the limit in tenths of an ampere and turns the bar into a percentage. A
        // limit of 0 leaves the current as it is.
        QVERIFY(VorlaFixture::writeParameterModule(4, {{3, 403}, {7, 50}})); // height: 5.0 A
        QVERIFY(VorlaFixture::writeParameterModule(16, {{7, 0}})); // fence: no limit
        Parameters::ParameterAccess::finalize();
        MData::MultiData::axisControllerCurrents = Currents {{MData::VoltCurrMDataReader::DB_Hoehe, 2.5},
                                                             {MData::VoltCurrMDataReader::FA_Lineal, 1.5},
                                                             {MData::VoltCurrMDataReader::KF_KoFrObenHoriz, 0.7}};
        // A telegram with false changes nothing.
        m_screen->MultiData_EventNewData(false);
        QCOMPARE(key(QStringLiteral("m_bar_012_DB_Höhe.VWItem.Value")).toDouble(), 0.0);
        m_screen->MultiData_EventNewData(true);
        // 2.5 A of 5.0 A gives 50 percent.
        QCOMPARE(key(QStringLiteral("m_bar_012_DB_Höhe.VWItem.Value")).toDouble(), 50.0);
        // With a limit of 0 there is nothing to divide by, so the bar shows the 1.5 A themselves.
        QCOMPARE(key(QStringLiteral("m_bar040_FA_Lineal.VWItem.Value")).toDouble(), 1.5);
        // Module 6 holds no position 7: the raw current.
        QCOMPARE(key(QStringLiteral("m_bar043_KF_KoFrObenHoriz.VWItem.Value")).toDouble(), 0.7);
        // No current is reported for these two axes, so their bars stand at 0.
        QCOMPARE(key(QStringLiteral("m_bar022_AP_Anpress.VWItem.Value")).toDouble(), 0.0);
        QCOMPARE(key(QStringLiteral("m_bar045_NU_Nuten_V.VWItem.Value")).toDouble(), 0.0);

        // The machine-data evaluator of the home screen refreshes the bars.
        MData::MultiData::axisControllerCurrents[MData::VoltCurrMDataReader::DB_Hoehe] = 1.0;
        // Sent as the signal of the home screen's evaluator and not as a direct call, so the
        // connection made by the screen is tested as well. 1.0 A of 5.0 A gives 20 percent.
        emit HMI::current().home->multiDataBackend()->EventNewData(true);
        QCOMPARE(key(QStringLiteral("m_bar_012_DB_Höhe.VWItem.Value")).toDouble(), 20.0);
        MData::MultiData::axisControllerCurrents.clear();
    }

    // ---- jogging --------------------------------------------------------------------

    void jogging()
    {
        const QString tipp = kSym + kTipp;
        // The jog word is mode * 256 + axis. For axis 3 the left arrow with mode 4 gives 1027 and
        // the right arrow with mode 8 gives 2051.
        V::setInkrementAndTipp_AxisNr(3);
        m_screen->resetButtons(false);
        QCOMPARE(key(QStringLiteral("m_pbLeft.Visible")).toBool(), true);
        m_screen->m_pbLeft_MouseDown();
        QCOMPARE(sim().value(tipp).toUInt(), 1027u);
        QCOMPARE(key(QStringLiteral("m_pbLeft.VWItem.Value")).toInt(), 1);
        QCOMPARE(key(QStringLiteral("m_pbRight.VWItem.Value")).toInt(), 0);
        QCOMPARE(V::getInkrementAndTipp_AxisCmd(), short(4));
        // Pressed without letting go of the left arrow: the new direction replaces the old one at
        // once, and only one arrow stays lit.
        m_screen->m_pbRight_MouseDown();
        QCOMPARE(sim().value(tipp).toUInt(), 2051u);
        QCOMPARE(key(QStringLiteral("m_pbLeft.VWItem.Value")).toInt(), 0);
        QCOMPARE(key(QStringLiteral("m_pbRight.VWItem.Value")).toInt(), 1);

        // Release withdraws the jog; the arrow goes off once the PLC confirmed the stop.
        m_screen->m_pbRight_MouseUp();
        // Checked before the event loop gets a turn, so the confirmation cannot have come in yet.
        // The waiting checks that follow let it arrive.
        QVERIFY(m_screen->jogStopPending());
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTRY_VERIFY(!m_screen->jogStopPending());
        QCOMPARE(key(QStringLiteral("m_pbLeft.VWItem.Value")).toInt(), 0);
        QCOMPARE(key(QStringLiteral("m_pbRight.VWItem.Value")).toInt(), 0);

        // Modes other than 1, 2, 4 and 8 write nothing.
        sim().clear();
        m_screen->SetAxesModeForTippAndInkr(5);
        m_screen->SetAxesModeForTippAndInkr(0);
        QCOMPARE(sim().writes().size(), 0);
        // Mode 2 is a valid one: 2 * 256 + 3 = 515. It was not started by an arrow, so the word is
        // set back by hand.
        m_screen->SetAxesModeForTippAndInkr(2);
        QCOMPARE(sim().value(tipp).toUInt(), 515u);
        setPlc(kTipp, 0u);

        // Another axis chosen during a jog withdraws it; without a jog nothing is written.
        m_screen->m_pbLeft_MouseDown();
        QCOMPARE(sim().value(tipp).toUInt(), 1027u);
        V::setInkrementAndTipp_AxisNr(5);
        QCOMPARE(key(QStringLiteral("m_pbLeft.VWItem.Value")).toInt(), 0);
        // The stop belongs to axis 3, which was moving, although axis 5 is already the chosen one.
        QCOMPARE(m_screen->pendingStopAxis(), 3);
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QTRY_VERIFY(!m_screen->jogStopPending());
        sim().clear();
        V::setInkrementAndTipp_AxisNr(6);
        QCOMPARE(sim().writes().size(), 0);

        // Offering the arrows leaves a jog running; withdrawing them stops it.
        m_screen->m_pbRight_MouseDown();
        // The chosen axis is now 6: 8 * 256 + 6 = 2054.
        QCOMPARE(sim().value(tipp).toUInt(), 2054u);
        m_screen->resetButtons(false);
        QCOMPARE(sim().value(tipp).toUInt(), 2054u);
        m_screen->resetButtons(true);
        QTRY_COMPARE(sim().value(tipp).toUInt(), 0u);
        QCOMPARE(key(QStringLiteral("m_pbLeft.Visible")).toBool(), false);
        QCOMPARE(key(QStringLiteral("m_pbRight.Visible")).toBool(), false);
        // The arrow's light waits for the PLC's confirmation, while its visibility changes at
        // once.
        QTRY_COMPARE(key(QStringLiteral("m_pbRight.VWItem.Value")).toInt(), 0);
    }

    // ---- soft keys and presets ------------------------------------------------------

    void softKeys()
    {
        // Starts with bits already set, to show that the keys add their own and keep the rest.
        // Saving adds 0x40000 and reloading 0x80. The second click on save changes nothing, as the
        // bit is set and not toggled.
        setPlc(kVonVisu, 0x1000005u);
        m_screen->softKeySaveOnClick();
        m_screen->softKeySaveOnClick();
        QCOMPARE(sim().value(kSym + kVonVisu).toUInt(), 0x1040005u);
        m_screen->softKeyReloadOnClick();
        QCOMPARE(sim().value(kSym + kVonVisu).toUInt(), 0x1040085u);
        sim().clear();
        // This key has no function on the page, so it must not write.
        m_screen->softKey2OnClick();
        QCOMPARE(sim().writes().size(), 0);
        setPlc(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren"), false);
        m_screen->softKey0OnClick();
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren")).toBool(),
                 true);
        // init() does not reset this word, so the test does it itself.
        setPlc(kVonVisu, 0u);
    }

    void presets_data()
    {
        using namespace Calibration;
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QString>("controllers");
        // Number of the module that is cut short after position 3, or 0 when all modules are
        // complete.
        QTest::addColumn<int>("shortModule");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("fence hidden, no scrapers")
            << 0u << "" << 0 << QList<int> {Hoehe, Anpress, KOOH, KOOV, KOUH, KOUV};
        // 0x14048 joins 0x10000 and 0x4000 for the two corner motors, 0x40 for the scrapers and
        // 0x8 for the fence. The rows stand in the order in which the targets are to be written.
        QTest::newRow("everything, two motors")
            << 0x14048u << "r2" << 0 << QList<int> {Hoehe, Anpress, KOOH, KOOV,   KOUH,      KOUV,      RZOH,
                                                    RZOV,  RZUH,    RZUV, Lineal, ER2M_Oben, ER2M_Unten};
        QTest::newRow("one motor, no height axis")
            << 0x30088u << "" << 0 << QList<int> {Anpress, KOOH, KOOV, KOUH, KOUV, Lineal, ER1M};
        QTest::newRow("two motors without automatic corner axis")
            << 0x4008u << "" << 0 << QList<int> {Hoehe, Anpress, KOOH, KOOV, KOUH, KOUV, Lineal};
        // Module 7 belongs to KOOV. Only this axis drops out; the ones after it must still be
        // written.
        QTest::newRow("trimmer module missing") << 0u << "" << 7 << QList<int> {Hoehe, Anpress, KOOH, KOUH, KOUV};
        QTest::newRow("height module missing")
            << 0x8u << "" << 4 << QList<int> {Anpress, KOOH, KOOV, KOUH, KOUV, Lineal};
    }
    void presets()
    {
        QFETCH(quint32, options);
        QFETCH(QString, controllers);
        QFETCH(int, shortModule);
        QFETCH(QList<int>, rows);
        useMachine(options);
        useControllers(controllers);
        // Has to come after useMachine(), which writes every axis module in full.
        if (shortModule) {
            // Position 3 is the last one: the preset from position 3 still reads it.
            QVERIFY(VorlaFixture::writeParameterModule(quint8(shortModule), {{3, shortModule * 100 + 3}}));
            Parameters::ParameterAccess::finalize();
        }
        newScreen();
        // The trimmers are written whatever their keys say.
        m_screen->controlPropertyData()->insert(QStringLiteral("myVarIn043_KF_KoFrObenHoriz.Visible"), false);
        sim().clear();
        // Soft key 5 takes the presets from position 4, soft key 4 those from position 3. An axis
        // whose module lacks the position gets no write at all, rather than a zero it would then
        // move to.
        m_screen->softKey5OnClick();
        QCOMPARE(writtenTargets(), targets(rows, 4));
        if (shortModule) {
            sim().clear();
            m_screen->softKey4OnClick();
            QList<int> all = rows;
            // Puts the axis left out above back in its place, since the order is compared: Hoehe,
            // module 4, belongs at the front, and KOOV, module 7, at index 3 between KOOH and
            // KOUH.
            for (int row = 0; row < 16; ++row)
                if (Calibration::kAxes[size_t(row)].module == shortModule)
                    all.insert(shortModule == 4 ? 0 : 3, row);
            QCOMPARE(writtenTargets(), targets(all, 3));
        }
    }

    // ---- the simulator's axes (last: the behaviour stays attached) -----------------

    void axesAtTheSimulator()
    {
        // The simulator numbers the axes as the servo page does.
        const QStringList blocks = PlcSim::AxesBehaviour::axisBlocks();
        QCOMPARE(blocks.size(), int(Calibration::kAxes.size()));
        // Jog numbers count from 1, the list of blocks from 0. If the two orders drifted apart, a
        // jog would move a different axis in the simulator than the page shows.
        for (const Calibration::AxisRow &axis : Calibration::kAxes)
            QCOMPARE(blocks.at(axis.jogNumber - 1), QString::fromLatin1(axis.block));

        // No positioning left over from the soft-key cases.
        setPlc(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren"), false);
        auto behaviour = PlcSim::BehaviourRegistry::create(QStringLiteral("axes"));
        QVERIFY(behaviour);
        sim().addBehaviour(std::move(behaviour));
        sim().setTickInterval(50);

        // Jog the fence (axis 2) to the left, then release.
        const QString shown = kSym + QStringLiteral("V_AxisLine.diVisuPositionAnzeige");
        const QString actual = kSym + QStringLiteral("V_AxisLine.diIstPosOhneKorrektur");
        // The displayed position starts 100 above the actual one. Jogging must move both alike, so
        // this distance is checked again after the stop.
        QVERIFY(sim().setValues({{shown, 1000}, {actual, 900}}));
        V::setInkrementAndTipp_AxisNr(2);
        m_screen->resetButtons(false);
        m_screen->m_pbLeft_MouseDown();
        // Jogging left lowers the position; a way of at least 30 shows that the axis keeps moving
        // while the button is held.
        QTRY_VERIFY(sim().value(shown).toInt() <= 970);
        m_screen->m_pbLeft_MouseUp();
        QTRY_COMPARE(sim().value(kSym + kTipp).toUInt(), 0u);
        QTRY_VERIFY(!m_screen->jogStopPending());
        // Read only after the stop is confirmed. The same value after a further wait shows that
        // the axis really stands still.
        const qint32 stopped = sim().value(shown).toInt();
        QCOMPARE(sim().value(actual).toInt(), stopped - 100);
        QTest::qWait(200);
        QCOMPARE(sim().value(shown).toInt(), stopped);

        // Positioning moves every axis to its target.
        setPlc(QStringLiteral("V_AxisHoeh.diVisuPositionSoll"), 1234);
        setPlc(QStringLiteral("V_R3Axis4.diVisuPositionSoll"), -77);
        m_screen->softKey0OnClick();
        const QString start = kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren");
        // The simulator takes the start flag back when the axes have arrived, so the positions can
        // be compared without waiting once it is false.
        QTRY_COMPARE(sim().value(start).toBool(), false);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisHoeh.diVisuPositionAnzeige")).toInt(), 1234);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_R3Axis4.diVisuPositionAnzeige")).toInt(), -77);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke")).toInt(), 0);

        // Referencing takes the pending values.
        setPlc(QStringLiteral("V_AxisKOOH.cmd.di0x4B_WriteReferenzWithValue"), 4321);
        setPlc(QStringLiteral("V_AxisKOOV.diIstPosOhneKorrektur"), 55);
        setPlc(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz"), true);
        QTRY_COMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz")).toBool(), false);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisKOOH.diIstPosOhneKorrektur")).toInt(), 4321);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisKOOH.cmd.di0x4B_WriteReferenzWithValue")).toInt(), -1);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisKOOV.diIstPosOhneKorrektur")).toInt(), 55);
    }
};

PANEL_GUI_TEST_MAIN(TestServoMotors)
#include "tst_servomotors.moc"
