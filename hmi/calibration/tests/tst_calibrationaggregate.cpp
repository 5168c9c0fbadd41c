/*
 * Calls the click handlers of a CCalibrationAggregate directly, without its QML page, while the
 * backend runs against the PLC simulator. What a handler did is read from the screen's property
 * map, from AppService and simulator values, from the simulator's list of writes and from the log
 * file. Parameter modules describe the machine and have to be written before the screen is built;
 * a tab change, Select and Save or Res then follow in that order. Where only the common dispatch
 * is of interest, the handlers of a page type are replaced by recording lambdas or removed. Before
 * every test and data row init() restores a plain machine and a new screen.
 */
#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/calibrationaxes.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

// Sets the built-in flag of a component directly.
class ElectronicComponentTestAccess
{
public:
    // Changes the component held by the container itself, so the flag outlasts the test that set
    // it; init() switches AchsRegler_2 off again.
    static void setBuiltIn(Hardware::ElectronicComponent::AvialableComponents id, bool builtIn)
    {
        Hardware::ElectronicComponentContainer::Get(false)->getComponent(id)->m_isBuiltInMachine = builtIn;
    }
};

namespace {

using Calib = CCalibrationAggregate;
using Util = CL_Home::Util;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;
using IntList = QList<int>;

using VorlaFixture::kHmi;
// The simulator's prefix. kHmi is the backend's for the same variables, and the paths below carry
// neither, because setPlc() and writesOf() take them without it.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
// 0 lets a Save through to its handler; motorCheck() sets 3 to have it refused.
const QString kMotorState = QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke");
// The cutter is coded 0 for 2 mm, 1 for 3 mm and 2 for 1 mm, so the numbers do not follow the
// size.
const QString kCutter = QStringLiteral("V_Maschine.Prog.byFraesertyp");

using VorlaFixture::setPlc;

// One log file per year, named like 2031_Log.log. The name is worked out at each call.
QString logPath()
{
    return Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
        + QStringLiteral("_Log.log");
}

// Picks out the calibration lines, since the log can hold others. A file that cannot be opened
// gives an empty list, so a test can compare counts even before the first entry exists.
QStringList calibrationLogLines()
{
    QFile file(logPath());
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Calibration;")))
                lines << line;
    return lines;
}

// Module 1 with every position 0 to 99 holding 1000 + position, options at 0 and 98.
Module module1(quint32 options, quint32 options98 = 0)
{
    Module m;
    // The value names its own position: a 1042 found in a variable came from position 42. The
    // positions assigned below are the exceptions to this.
    for (int position = 1; position < 100; ++position)
        m[position] = 1000 + position;
    m[0] = qint32(options);
    m[98] = qint32(options98);
    m[45] = 0;
    m[75] = 500;
    return m;
}

} // namespace

// The calibration screen against the running backend and the PLC simulator: tabs,
// construction, tab change, dispatch, radio choice, the shared checks, the log and
// the aggregate settings.
class TestCalibrationAggregate : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Has to be gone before the backend stops, which cleanupTestCase() sees to; newScreen()
    // replaces it in between.
    std::unique_ptr<Calib> m_calib;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // The properties the calibration page is bound to. The map belongs to the current screen, so a
    // pointer to it must not be kept across newScreen().
    QQmlPropertyMap *map() { return m_calib->controlPropertyData(); }
    // A name that is not in the map gives an invalid QVariant, which reads as false, 0 or an empty
    // string.
    QVariant key(const QString &name) { return map()->value(name); }

    // Writes the machine type to module 0, the options to module 1 and the cutter values to
    // modules 2 and 31. The defaults come back in later checks: 77 and 88 from positions 7 and 8
    // of module 2, 3159 from position 59 of module 31. Tests of tabs or construction call
    // newScreen() afterwards, because an existing screen was built for the former machine.
    static void useMachine(quint32 options, qint32 type = 0, const Module &module2 = {}, const Module &module31 = {})
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, module1(options)));
        QVERIFY(VorlaFixture::writeParameterModule(2, module2.isEmpty() ? Module {{7, 77}, {8, 88}} : module2));
        QVERIFY(VorlaFixture::writeParameterModule(31, module31.isEmpty() ? Module {{59, 3159}} : module31));
        Parameters::ParameterAccess::finalize();
    }
    // The old screen is destroyed first. A single reset(new Calib(nullptr)) would construct the
    // new one while the old one still exists, and two screens would share the same PLC variables
    // for a moment.
    void newScreen()
    {
        m_calib.reset();
        m_calib.reset(new Calib(nullptr));
    }
    // Keeps the order in which the simulator received the writes, so a test can check a sequence
    // and not just the final value.
    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        return result;
    }
    // Group box n is active (entered and not ended).
    bool active(int box) { return key(QStringLiteral("m_grb_0%1.Enabled").arg(box)).toBool(); }
    // The state outside any calibration: none of the group boxes 2 to 4 is entered, all their
    // Select buttons can be pressed and their borders are white.
    bool allIdle()
    {
        for (int box = 2; box <= 4; ++box)
            if (active(box) || !key(QStringLiteral("m_ib_Select_grb0%1.Enabled").arg(box)).toBool()
                || key(QStringLiteral("groupBox%1.BorderColor").arg(box)).toString() != QLatin1String("white"))
                return false;
        return true;
    }
    // With -1 in each axis's reference variable EichLog() finds nothing to log; calibrationLog()
    // starts from this state and returns to it.
    void setAllReferences(qint32 value)
    {
        for (const Calibration::AxisRow &axis : Calibration::kAxes)
            AppService::setValue(Calibration::axisTag(axis, "cmd.di0x4B_WriteReferenzWithValue"), value);
    }

private slots:
    // prepare() comes first, then the parameter modules, and only then the backend, which thus
    // starts with a known machine.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        useMachine(0);
        QVERIFY(m_fixture.start());
    }
    // The screen works on the backend's data and so has to be destroyed before the backend stops.
    void cleanupTestCase()
    {
        m_calib.reset();
        m_fixture.stop();
    }
    // Runs before every test function and every data row. The PLC values are set before the screen
    // is built, and the list of writes is emptied last, so that neither this preparation nor the
    // constructor shows up in a test's writes.
    void init()
    {
        useMachine(0);
        ElectronicComponentTestAccess::setBuiltIn(Hardware::ElectronicComponent::AchsRegler_2, false);
        setPlc(kVonVisu, 0u);
        setPlc(kMotorState, 0);
        setPlc(kCutter, 0);
        V::setProgramm_Aggregate_Status(0);
        V::setProgramm_Aggregate_Status2(0);
        newScreen();
        sim().clear();
    }

    // ---- tabs and construction ------------------------------------------------------

    void tabList_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<bool>("r2");
        QTest::addColumn<IntList>("pageTypes");
        QTest::newRow("none") << 0u << false << IntList {0, 1, 2, 3};
        // 0x20000 stands for the height, 0x40000 for the pressure and 0x80000 for the fence
        // without an axis. Only all three together (0xE0000) remove page type 2; with any two of
        // them the tab still has an axis to serve and stays.
        QTest::newRow("all three V_MZ") << 0xE0000u << false << IntList {0, 1, 3};
        QTest::newRow("height and pressure V_MZ") << 0x60000u << false << IntList {0, 1, 2, 3};
        QTest::newRow("height and fence V_MZ") << 0xA0000u << false << IntList {0, 1, 2, 3};
        QTest::newRow("pressure and fence V_MZ") << 0xC0000u << false << IntList {0, 1, 2, 3};
        QTest::newRow("automatic") << 0x1u << false << IntList {0, 1, 2, 3, 4, 5};
        QTest::newRow("controller R2") << 0u << true << IntList {0, 1, 2, 3, 6, 7};
        // 0x10081 is 0x10000 + 0x80 + 0x1. The next row leaves out the 0x1, and page type 8 goes
        // away together with the automatic machine's types 4 and 5.
        QTest::newRow("corner rounding axis") << 0x10081u << false << IntList {0, 1, 2, 3, 4, 5, 8};
        QTest::newRow("corner rounding without automatic") << 0x10080u << false << IntList {0, 1, 2, 3};
        QTest::newRow("grooving") << 0x8000u << false << IntList {0, 1, 2, 3, 9};
        // 0xF8081 combines the options of the rows above, so page type 2 is still missing although
        // all the other tabs are there.
        QTest::newRow("everything") << 0xF8081u << true << IntList {0, 1, 3, 4, 5, 6, 7, 8, 9};
    }
    void tabList()
    {
        QFETCH(quint32, options);
        QFETCH(bool, r2);
        QFETCH(IntList, pageTypes);
        useMachine(options);
        // The tabs are worked out when the screen is built, so both the options and this flag have
        // to be set before newScreen().
        ElectronicComponentTestAccess::setBuiltIn(Hardware::ElectronicComponent::AchsRegler_2, r2);
        newScreen();
        IntList shown;
        for (const QVariant &type : key(QStringLiteral("tabPage.Visible")).toList())
            shown << type.toInt();
        QCOMPARE(shown, pageTypes);
        QCOMPARE(key(QStringLiteral("tabPage.Length")).toInt(), pageTypes.size());
        // Page types count from 0, the property names from 1: type 2 is tabPage3. A visible tab
        // also needs a picture.
        for (int type = 0; type < 10; ++type) {
            const QString page = QStringLiteral("tabPage%1").arg(type + 1);
            QCOMPARE(key(page + QStringLiteral(".Visible")).toBool(), pageTypes.contains(type));
            if (pageTypes.contains(type))
                QVERIFY(!key(page + QStringLiteral(".Tab.Image")).toString().isEmpty());
        }
        // There are ten page types, so the eleventh tab stays hidden and without a picture on
        // every machine in the table.
        QCOMPARE(key(QStringLiteral("tabPage11.Visible")).toBool(), false);
        QCOMPARE(key(QStringLiteral("tabPage11.Tab.Image")).toString(), QString());
        QCOMPARE(key(QStringLiteral("tabPage1.Tab.Image")).toString(), QStringLiteral("Image_013_KF_Tab_0"));
    }

    // heightFixed and fenceFixed are the values expected in the two Programm.Aggregate variables:
    // 1 where the axis is missing, 0 where it can be positioned. Without the automatic option both
    // are 1.
    void construction_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("heightFixed");
        QTest::addColumn<int>("fenceFixed");
        QTest::addColumn<bool>("heightPicture");
        QTest::addColumn<bool>("v1v2");
        QTest::newRow("manual machine") << 0u << 1 << 1 << true << false;
        QTest::newRow("automatic") << 0x1u << 0 << 0 << true << false;
        QTest::newRow("height without axis") << 0x20001u << 1 << 0 << false << false;
        // 0x200000 on top of the previous row changes two things: the height picture is shown
        // although the axis is missing, and the V1/V2 output is enabled.
        QTest::newRow("height without axis, V2") << 0x220001u << 1 << 0 << true << true;
        QTest::newRow("fence without axis") << 0x80001u << 0 << 1 << true << false;
    }
    void construction()
    {
        QFETCH(quint32, options);
        QFETCH(int, heightFixed);
        QFETCH(int, fenceFixed);
        QFETCH(bool, heightPicture);
        QFETCH(bool, v1v2);
        // Values other than 0, so that the zeros read after newScreen() can only come from the
        // constructor.
        AppService::setValue(QStringLiteral("Eich.040_FA_Eichkante"), 55);
        AppService::setValue(QStringLiteral("Eich.013_KF_WerkstueckGemessen"), 66);
        useMachine(options);
        newScreen();
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.040_FA_Eichkante")).toInt(), 0);
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.013_KF_WerkstueckGemessen")).toInt(), 0);
        QCOMPARE(AppService::getValue(QStringLiteral("Programm.Aggregate.012_DB")).toInt(), heightFixed);
        QCOMPARE(AppService::getValue(QStringLiteral("Programm.Aggregate.040_FA_Lineal")).toInt(), fenceFixed);
        // The input field for a target is offered only where the axis can move, so its visibility
        // is the opposite of the value checked above.
        QCOMPARE(key(QStringLiteral("myVarIn012_DB_Höhe.Visible")).toBool(), heightFixed == 0);
        QCOMPARE(key(QStringLiteral("myVarIn040_FA_LinealSoll.Visible")).toBool(), fenceFixed == 0);
        QCOMPARE(key(QStringLiteral("m_pb012_DB_Hohe.Visible")).toBool(), heightPicture);
        QCOMPARE(key(QStringLiteral("myVarOut013_KF_V1_V2.Enable")).toBool(), v1v2);
        QCOMPARE(key(QStringLiteral("SoftKey2.Visible")).toBool(), bool(options & 0x1));
        QCOMPARE(m_calib->pageType(), 0);
        QCOMPARE(key(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool(), false);
    }

    // ---- tab change -----------------------------------------------------------------

    void tabChange()
    {
        // 0x1800005 is 0x1000000 + 0x800000 + 0x5. The first two bits are preselections that a tab
        // change has to withdraw; the 0x5 stands for bits it must leave alone.
        setPlc(kVonVisu, 0x1800005u);
        sim().clear();
        // Marks a few properties of the former tab. If the tab change did not empty them, the new
        // tab would show or write variables of the old one.
        for (const QString &name :
             {QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QStringLiteral("m_cb_grb03_03.VWItem.Name"),
              QStringLiteral("m_pb_grb03_13.Images"), QStringLiteral("m_pb_grb04_03.Images")})
            map()->insert(name, QStringLiteral("left over"));
        // These three are set to something other than their defaults, since a property already at
        // its default would prove nothing.
        map()->insert(QStringLiteral("m_grb_01.Visible"), false);
        map()->insert(QStringLiteral("txtInfo02.Visible"), true);
        map()->insert(QStringLiteral("m_VarIn_grb04_03.VWItem.DecPoint"), 5);
        m_calib->m_ib_Select_grb03_Click();
        // Created after Select, so it counts only the signals of the tab change itself.
        QSignalSpy radios(m_calib.get(), &Calib::resetRadioButton);
        // The general reset and the defaults only, without the glue-pot tab's own set-up.
        m_calib->pageHandlers(1).init = nullptr;

        m_calib->tabControl_Eichen_SelectedIndexFkt(1);

        const auto written = writesOf(kVonVisu);
        // Each preselection bit is cleared with a write of its own: 0x1800005 becomes 0x800005 and
        // then 0x5. One write clearing both would leave the same final value but fail here.
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.at(0).value.toUInt(), 0x800005u);
        QCOMPARE(written.at(1).value.toUInt(), 0x5u);
        // Two names that were not marked above are checked as well, because the general reset
        // covers more than the properties just used.
        for (const QString &name :
             {QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QStringLiteral("m_cb_grb03_03.VWItem.Name"),
              QStringLiteral("m_pb_grb03_13.Images"), QStringLiteral("m_pb_grb04_03.Images"),
              QStringLiteral("m_VarOut_grb04_03.VWItem.Name"), QStringLiteral("m_pb_grb01_01.Images")})
            QCOMPARE(key(name).toString(), QString());
        QCOMPARE(key(QStringLiteral("m_grb_01.Visible")).toBool(), true);
        QCOMPARE(key(QStringLiteral("txtInfo02.Visible")).toBool(), false);
        QCOMPARE(key(QStringLiteral("m_ib_grb02_Reset0.Visible")).toBool(), false);
        QCOMPARE(key(QStringLiteral("m_VarIn_grb04_03.VWItem.DecPoint")).toInt(), 2);
        QCOMPARE(key(QStringLiteral("m_VarIn_grb03_01.VWItem.divideValueBy")).toInt(), 0);
        QCOMPARE(key(QStringLiteral("m_grb_03.LocalizedText")).toString(), QStringLiteral("Zero point"));
        QCOMPARE(key(QStringLiteral("m_grb_02.LocalizedText")).toString(), QStringLiteral("OffsetOptimaleKante"));
        // Group box 3 was entered before the change, so this shows that a tab change also ends a
        // calibration under way.
        QVERIFY(allIdle());
        QCOMPARE(m_calib->pageType(), 1);
        QCOMPARE(radios.size(), 1);
        // Three zeros take the choice away from all the radio buttons.
        QCOMPARE(radios.at(0), (QVariantList {0, 0, 0}));
    }

    // An index beyond the page types is still stored as the current page type and still resets the
    // radio buttons, but it reaches no handler and applies no defaults.
    void tabOutsideRange()
    {
        bool called = false;
        m_calib->pageHandlers(2).init = [&called] { called = true; };
        map()->insert(QStringLiteral("m_grb_01.Visible"), false);
        QSignalSpy radios(m_calib.get(), &Calib::resetRadioButton);
        m_calib->tabControl_Eichen_SelectedIndexFkt(12);
        QCOMPARE(m_calib->pageType(), 12);
        QVERIFY(!called);
        // No tab was built: the defaults were not applied.
        QCOMPARE(key(QStringLiteral("m_grb_01.Visible")).toBool(), false);
        QCOMPARE(radios.size(), 1);
        QCOMPARE(radios.at(0), (QVariantList {0, 0, 0}));

        // A Save without a handler counts as refused: the status turns red and the group box stays
        // entered, exactly as when a handler returns false.
        m_calib->m_ib_Select_grb03_Click();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("red"));
        QVERIFY(active(3));
    }

    // ---- dispatch -------------------------------------------------------------------

    // Every button on a page type with a recording handler record: the handler sees
    // whether the cancel ran before it (status "Abbruch", stored offsets back) and
    // whether its group box was entered.
    void dispatchOrder()
    {
        // Tells whether the cancel has run. prepare() writes 7 before each step, and the cancel
        // reads the stored offsets again, which puts 1000 + 42 = 1042 here.
        const QString offsetKey = QStringLiteral("Eich.022_AP_AnpressOffWerk");
        QStringList calls;
        // Records the screen's state at the moment a handler is called. A check after the click
        // could not tell whether the cancel ran before or after the handler. The three flags
        // appear as 0 or 1.
        const auto note = [this, &calls, offsetKey](const QString &name) {
            calls << QStringLiteral("%1 status=%2 offset=%3 grb02=%4 grb03=%5 grb04=%6")
                         .arg(name, key(QStringLiteral("lbStatus.Text")).toString(),
                              AppService::getValue(offsetKey).toString())
                         .arg(active(2))
                         .arg(active(3))
                         .arg(active(4));
        };
        Calib::PageHandlers &h = m_calib->pageHandlers(4);
        h.init = [&] { note(QStringLiteral("init")); };
        h.selectGrb02 = [&] { note(QStringLiteral("select2")); };
        h.selectGrb03 = [&] { note(QStringLiteral("select3")); };
        h.selectGrb04 = [&] { note(QStringLiteral("select4")); };
        h.resGrb02 = [&] { note(QStringLiteral("res2")); };
        h.resGrb03 = [&] { note(QStringLiteral("res3")); };
        h.resGrb04 = [&] { note(QStringLiteral("res4")); };
        // The save handlers return false on purpose: after a success the group box would be left,
        // and the Reset0, radio or Res step that follows would find it idle.
        h.saveGrb02 = [&] {
            note(QStringLiteral("save2"));
            return false;
        };
        h.saveGrb03 = [&] {
            note(QStringLiteral("save3"));
            return false;
        };
        h.saveGrb04 = [&] {
            note(QStringLiteral("save4"));
            return false;
        };
        h.reset0Grb02 = [&] {
            note(QStringLiteral("reset0"));
            return false;
        };
        h.radio1 = [&] { note(QStringLiteral("radio1")); };
        h.radio2 = [&] { note(QStringLiteral("radio2")); };
        h.radio3 = [&] { note(QStringLiteral("radio3")); };

        // Runs before each step, so that the status and the offset left by the previous click
        // cannot be taken for the effect of the next one.
        const auto prepare = [this, offsetKey] {
            map()->insert(QStringLiteral("lbStatus.Text"), QStringLiteral("before"));
            AppService::setValue(offsetKey, 7);
        };
        // Calls the init handler, which makes the first entry in calls. prepare() has not run at
        // that point, so this entry is compared separately from the others.
        m_calib->tabControl_Eichen_SelectedIndexFkt(4);
        using Op = void (Calib::*)();
        // For each group box the Select comes first and the Res last, so the next Select starts
        // from an idle screen.
        const QList<QPair<Op, Op>> steps = {
            {&Calib::m_ib_Select_grb02_Click, nullptr}, {&Calib::m_ib_grb02_Save_Click, nullptr},
            {&Calib::m_ib_grb02_Reset0_Click, nullptr}, {&Calib::m_ib_grb02_Res_Click, nullptr},
            {&Calib::m_ib_Select_grb03_Click, nullptr}, {&Calib::m_rb_grb03_01_Click, nullptr},
            {&Calib::m_rb_grb03_02_Click, nullptr},     {&Calib::m_rb_grb03_03_Click, nullptr},
            {&Calib::m_ib_grb03_Save_Click, nullptr},   {&Calib::m_ib_grb03_Res_Click, nullptr},
            {&Calib::m_ib_Select_grb04_Click, nullptr}, {&Calib::m_ib_grb04_Save_Click, nullptr},
            {&Calib::m_ib_grb04_Res_Click, nullptr},
        };
        for (const auto &step : steps) {
            prepare();
            (m_calib.get()->*step.first)();
        }
        // One entry per click, in the order of the steps. The two kinds of Res differ: group box
        // 2's handler still sees its box entered and the offset 7, those of boxes 3 and 4 see the
        // box left and the offset 1042.
        const QStringList expected = {
            QStringLiteral("select2 status=before offset=7 grb02=1 grb03=0 grb04=0"),
            QStringLiteral("save2 status=before offset=7 grb02=1 grb03=0 grb04=0"),
            QStringLiteral("reset0 status=before offset=7 grb02=1 grb03=0 grb04=0"),
            // Res of group box 2: the handler before the cancel.
            QStringLiteral("res2 status=before offset=7 grb02=1 grb03=0 grb04=0"),
            QStringLiteral("select3 status=before offset=7 grb02=0 grb03=1 grb04=0"),
            QStringLiteral("radio1 status=before offset=7 grb02=0 grb03=1 grb04=0"),
            QStringLiteral("radio2 status=before offset=7 grb02=0 grb03=1 grb04=0"),
            QStringLiteral("radio3 status=before offset=7 grb02=0 grb03=1 grb04=0"),
            QStringLiteral("save3 status=before offset=7 grb02=0 grb03=1 grb04=0"),
            // Res of group boxes 3 and 4: the cancel first.
            QStringLiteral("res3 status=Abbruch offset=1042 grb02=0 grb03=0 grb04=0"),
            QStringLiteral("select4 status=before offset=7 grb02=0 grb03=0 grb04=1"),
            QStringLiteral("save4 status=before offset=7 grb02=0 grb03=0 grb04=1"),
            QStringLiteral("res4 status=Abbruch offset=1042 grb02=0 grb03=0 grb04=0"),
        };
        // Leaves out the init entry, of which only the name is checked below.
        QCOMPARE(calls.mid(1), expected);
        QVERIFY(calls.first().startsWith(QStringLiteral("init ")));
        // After a Res the status is the cancel's, in red.
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("Abbruch"));
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("red"));
        QCOMPARE(AppService::getValue(offsetKey).toInt(), 1042);
        QVERIFY(allIdle());
    }

    // Six rows: each of the group boxes 2 to 4, once with a handler that accepts the save and once
    // with one that refuses it.
    void saveEpilogue_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("result");
        for (int box = 2; box <= 4; ++box) {
            QTest::addRow("group box %d saved", box) << box << true;
            QTest::addRow("group box %d refused", box) << box << false;
        }
    }
    // What happens after a save handler depends only on its return value. True ends the
    // calibration and shows green; false shows red and keeps the group box entered, so the
    // operator can correct the value and save again.
    void saveEpilogue()
    {
        QFETCH(int, box);
        QFETCH(bool, result);
        Calib::PageHandlers &h = m_calib->pageHandlers(2);
        int saves = 0;
        // One handler serves all three buttons, and the counter shows that a click reaches it
        // exactly once.
        h.saveGrb02 = h.saveGrb03 = h.saveGrb04 = [&saves, result] {
            ++saves;
            return result;
        };
        // The epilogue alone: no tab's own Select.
        h.selectGrb02 = h.selectGrb03 = h.selectGrb04 = nullptr;
        m_calib->tabControl_Eichen_SelectedIndexFkt(2);
        // Callables rather than bare member pointers: GCC's sanitizer build takes an indexed
        // member pointer for uninitialised.
        using Op = std::function<void(Calib *)>;
        // The arrays start with group box 2, hence the index box - 2.
        const Op select[] = {&Calib::m_ib_Select_grb02_Click, &Calib::m_ib_Select_grb03_Click,
                             &Calib::m_ib_Select_grb04_Click};
        const Op save[] = {&Calib::m_ib_grb02_Save_Click, &Calib::m_ib_grb03_Save_Click, &Calib::m_ib_grb04_Save_Click};
        select[box - 2](m_calib.get());
        QVERIFY(active(box));
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("yellow"));
        // While a group box is entered only its own Select stays enabled, which keeps the operator
        // from starting a second calibration beside it.
        for (int other = 2; other <= 4; ++other)
            QCOMPARE(key(QStringLiteral("m_ib_Select_grb0%1.Enabled").arg(other)).toBool(), other == box);
        save[box - 2](m_calib.get());
        QCOMPARE(saves, 1);
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(),
                 result ? QStringLiteral("green") : QStringLiteral("red"));
        QCOMPARE(key(QStringLiteral("lbStatus.ForeColor")).toString(), QStringLiteral("white"));
        if (result) {
            QVERIFY(allIdle());
        } else {
            QVERIFY(active(box));
            QCOMPARE(key(QStringLiteral("groupBox%1.BorderColor").arg(box)).toString(), QStringLiteral("orange"));
        }
    }

    // With the adjusting motors not in position a Save must stop before its handler. The counters
    // show whether a handler was reached, and the status label, the status text and the message
    // box all have to give the reason.
    void motorCheck()
    {
        int saves2 = 0;
        int saves3 = 0;
        // Both page types count into the same two counters, so a number below is the total of all
        // saves so far.
        for (int type : {2, 9}) {
            // The comma expression counts the call and returns true, so a handler that is reached
            // would also end the calibration.
            m_calib->pageHandlers(type).saveGrb02 = [&saves2] { return ++saves2, true; };
            m_calib->pageHandlers(type).saveGrb03 = [&saves3] { return ++saves3, true; };
        }
        setPlc(kMotorState, 3);
        m_calib->tabControl_Eichen_SelectedIndexFkt(2);
        m_calib->m_ib_Select_grb02_Click();
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(saves2, 0);
        QVERIFY(active(2));
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("VerstellmotorenNichtPos"));
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("red"));
        QCOMPARE(m_calib->statusText(), QStringLiteral("VerstellmotorenNichtPos"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("VerstellmotorenNichtPos"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Error"));

        // The same check guards group box 3 on this page type: its counter stays 0 and the box
        // stays entered.
        m_calib->m_ib_Select_grb03_Click();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(saves3, 0);
        QVERIFY(active(3));

        // Grooving saves its zero points without the check.
        m_calib->tabControl_Eichen_SelectedIndexFkt(9);
        m_calib->m_ib_Select_grb03_Click();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(saves3, 1);
        QVERIFY(allIdle());
        // ... but not its offsets.
        m_calib->m_ib_Select_grb02_Click();
        m_calib->m_ib_grb02_Save_Click();
        // Still 0 after two attempts, one on page type 2 and one on page type 9.
        QCOMPARE(saves2, 0);
    }

    // Which radio button Select of group box 3 chooses depends on the page type: 0, 1 and 3 choose
    // none, 4 and 7 the second, 8 and 9 the first. An empty list means that no signal is sent at
    // all, which differs from the signal 0, 0, 0.
    void radioChoiceAfterSelect_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<bool>("radio1Visible");
        QTest::addColumn<QVariantList>("emitted");
        QTest::newRow("chain conveyor: none") << 0 << true << QVariantList();
        QTest::newRow("glue pot: none") << 1 << true << QVariantList();
        QTest::newRow("edge excess: none") << 3 << true << QVariantList();
        QTest::newRow("height tab, radio 1 shown") << 2 << true << QVariantList {1, 0, 0};
        // The height tab wants the first button; when that one is hidden the choice moves on to
        // the second.
        QTest::newRow("height tab, radio 1 hidden") << 2 << false << QVariantList {0, 1, 0};
        QTest::newRow("trimmer top") << 4 << true << QVariantList {0, 1, 0};
        QTest::newRow("radius scraper bottom") << 7 << true << QVariantList {0, 1, 0};
        QTest::newRow("corner rounding") << 8 << true << QVariantList {1, 0, 0};
        QTest::newRow("grooving") << 9 << true << QVariantList {1, 0, 0};
    }
    void radioChoiceAfterSelect()
    {
        QFETCH(int, pageType);
        QFETCH(bool, radio1Visible);
        QFETCH(QVariantList, emitted);
        // The dispatcher's choice alone, without the tab's own Select.
        m_calib->pageHandlers(pageType).selectGrb03 = nullptr;
        m_calib->tabControl_Eichen_SelectedIndexFkt(pageType);
        // Set after the tab change, which applies defaults of its own and would overwrite it. The
        // spy is also created late, because a tab change sends a signal too.
        map()->insert(QStringLiteral("m_rb_grb03_01.Visible"), radio1Visible);
        // With the third button hidden, the second is the only one left when the first is hidden
        // as well.
        map()->insert(QStringLiteral("m_rb_grb03_03.Visible"), false);
        QSignalSpy radios(m_calib.get(), &Calib::resetRadioButton);
        m_calib->m_ib_Select_grb03_Click();
        if (emitted.isEmpty()) {
            QCOMPARE(radios.size(), 0);
        } else {
            QCOMPARE(radios.size(), 1);
            QCOMPARE(radios.at(0), emitted);
        }
    }

    // Each string has one digit per radio button, from the first to the third: "010" wants or
    // shows the second alone.
    void radioChoice_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QVariantList>("emitted");
        QTest::newRow("first, shown") << "100"
                                      << "111" << QVariantList {1, 0, 0};
        QTest::newRow("second, shown") << "010"
                                       << "111" << QVariantList {0, 1, 0};
        QTest::newRow("third, shown") << "001"
                                      << "111" << QVariantList {0, 0, 1};
        // Nothing wanted stays nothing, even with all three shown. The search for a visible button
        // starts only when a wanted one is hidden.
        QTest::newRow("none wanted") << "000"
                                     << "111" << QVariantList {0, 0, 0};
        // The wanted second button is hidden, so the first visible one from the left is taken:
        // "101" gives the first.
        QTest::newRow("second hidden, first shown") << "010"
                                                    << "101" << QVariantList {1, 0, 0};
        QTest::newRow("third hidden, only second shown") << "001"
                                                         << "010" << QVariantList {0, 1, 0};
        // Two are wanted but only one is ever chosen. The first is hidden, and the second is both
        // wanted and visible.
        QTest::newRow("first and second wanted, first hidden") << "110"
                                                               << "011" << QVariantList {0, 1, 0};
        // With no button visible the signal is still sent, with three zeros.
        QTest::newRow("nothing shown") << "100"
                                       << "000" << QVariantList {0, 0, 0};
    }
    void radioChoice()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, visible);
        QFETCH(QVariantList, emitted);
        for (int i = 0; i < 3; ++i)
            map()->insert(QStringLiteral("m_rb_grb03_0%1.Visible").arg(i + 1), visible.at(i) == QLatin1Char('1'));
        QSignalSpy radios(m_calib.get(), &Calib::resetRadioButton);
        m_calib->resettingRadioButtons(wanted.at(0) == QLatin1Char('1'), wanted.at(1) == QLatin1Char('1'),
                                       wanted.at(2) == QLatin1Char('1'));
        // Exactly one signal per call in every row, including those that end without a choice.
        QCOMPARE(radios.size(), 1);
        QCOMPARE(radios.at(0), emitted);
    }

    // Select of group box 4 on the excess tab puts its prompt into the status label only.
    // statusText() still returns the last message, here the cancel's, so the two must not be taken
    // for the same thing.
    void selectGrb04ExcessStatus()
    {
        m_calib->tabControl_Eichen_SelectedIndexFkt(3);
        m_calib->MessageAbbruch();
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("EnterMeasuredExcessEdgeLengthMM"));
        QCOMPARE(m_calib->statusText(), QStringLiteral("Abbruch"));
    }

    // ---- shared checks --------------------------------------------------------------

    void limitCheck_data()
    {
        // Values and limits are whole hundredths: -100 appears in the message as -1.00. Only the
        // range from half the minimum to half the maximum, both included, is accepted. Beyond a
        // full limit the value is also set to that limit, while between half and full it is
        // refused but left as it is.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("corrected");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("below min") << -150 << -100 << 100 << 0 << -100 << "red"
                                   << "Value < MIN (WzDBAnzeigeLimit -1.00)> Zero point => cmdRetry";
        // The lower half range is reported in orange, the upper one further down in red.
        QTest::newRow("below half min") << -60 << -100 << 100 << 0 << -60 << "orange"
                                        << "Value < MIN/2 (WzDBAnzeigeLimit -1.00) => Zero point => cmdRetry";
        QTest::newRow("at half min") << -50 << -100 << 100 << 1 << -50 << ""
                                     << "";
        QTest::newRow("at half max") << 50 << -100 << 100 << 1 << 50 << ""
                                     << "";
        QTest::newRow("above half max") << 51 << -100 << 100 << 0 << 51 << "red"
                                        << "Value > MAX/2 (WzDBAnzeigeLimit 1.00) => Zero point => cmdRetry";
        QTest::newRow("above max") << 150 << -100 << 100 << 0 << 100 << "red"
                                   << "Value > MAX (WzDBAnzeigeLimit 1.00) => Zero point => cmdRetry";
        // Integer division truncates towards zero, so half of -5 is -2 and -3 lies below it. If
        // the half were rounded to -3 instead, the value would pass.
        QTest::newRow("half of -5 truncates to -2")
            << -3 << -5 << 100 << 0 << -3 << "orange"
            << "Value < MIN/2 (WzDBAnzeigeLimit -0.05) => Zero point => cmdRetry";
        QTest::newRow("two decimals") << -300 << -250 << 100 << 0 << -250 << "red"
                                      << "Value < MIN (WzDBAnzeigeLimit -2.50)> Zero point => cmdRetry";
    }
    void limitCheck()
    {
        QFETCH(int, value);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, result);
        QFETCH(int, corrected);
        QFETCH(QString, color);
        QFETCH(QString, text);
        // Known contents in the label and the message box, so that an accepted value can be shown
        // to have changed neither.
        map()->insert(QStringLiteral("lbStatus.Text"), QStringLiteral("unchanged"));
        HMI::CMessageBoxDialog::setText(QString());
        // value is also an output: the call puts it back into the range, for instance -150 with a
        // minimum of -100 becomes -100. The return value is 1 only when it was accepted.
        QCOMPARE(m_calib->PruefGrenzenOffset(value, min, max), result);
        QCOMPARE(value, corrected);
        if (result == 1) {
            QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("unchanged"));
            QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
            return;
        }
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), text);
        QCOMPARE(m_calib->statusText(), text);
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), color);
        QCOMPARE(key(QStringLiteral("lbStatus.ForeColor")).toString(), QStringLiteral("white"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), text);
    }

    // An error message goes to the label, to the message box and to statusText(). A green status
    // reaches the label alone, so statusText() still holds the error afterwards.
    void statusMessages()
    {
        m_calib->ShowMessageNurRolle3mm();
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("EichungNurMitKantentypRolle3mm"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("EichungNurMitKantentypRolle3mm"));
        m_calib->ShowStatusGreen(QStringLiteral("done"));
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("done"));
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("green"));
        QCOMPARE(m_calib->statusText(), QStringLiteral("EichungNurMitKantentypRolle3mm"));
    }

    // ---- calibration log ------------------------------------------------------------

    void calibrationLog()
    {
        // With no reference value pending EichLog() must neither write a line nor touch the
        // status, which the marked label shows.
        setAllReferences(-1);
        // The log can already hold calibration lines from other calls, so the test counts from
        // here.
        const QStringList before = calibrationLogLines();
        map()->insert(QStringLiteral("lbStatus.Text"), QStringLiteral("unchanged"));
        m_calib->EichLog();
        QCOMPARE(calibrationLogLines(), before);
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("unchanged"));

        // The height is logged in tenths: 12345 becomes 1234.5 and 12300 becomes 1230.0. The
        // groove axis further down is logged in hundredths, so 1001 becomes 10.01.
        setPlc(QStringLiteral("V_AxisHoeh.cmd.di0x4B_WriteReferenzWithValue"), 12345);
        setPlc(QStringLiteral("V_AxisHoeh.diIstPosOhneKorrektur"), 12300);
        m_calib->EichLog();
        QStringList lines = calibrationLogLines();
        QCOMPARE(lines.size(), before.size() + 1);
        const QString height = QStringLiteral("Calibration;Height;Manual;Save;Height_Ist=1230.0;Height_Eich=1234.5");
        // Only the end of the line is compared; what stands before the last part is not fixed by
        // this test.
        QVERIFY2(lines.last().endsWith(QLatin1Char(';') + height), qPrintable(lines.last()));
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), height);
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("green"));

        setPlc(QStringLiteral("V_R3Axis2.cmd.di0x4B_WriteReferenzWithValue"), -250);
        setPlc(QStringLiteral("V_R3Axis2.diIstPosOhneKorrektur"), 1001);
        m_calib->EichLog();
        lines = calibrationLogLines();
        // One line from the first call and two from the second, because the height's reference
        // value is still pending and is logged again, ahead of the groove's. The status then shows
        // the last line.
        QCOMPARE(lines.size(), before.size() + 3);
        QVERIFY(lines.at(lines.size() - 2).endsWith(QLatin1Char(';') + height));
        const QString groove = QStringLiteral("Calibration;NUT_V;Manual;Save;NUT_V_Ist=10.01;NUT_V_Eich=-2.50");
        QVERIFY2(lines.last().endsWith(QLatin1Char(';') + groove), qPrintable(lines.last()));
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), groove);
        // The reference values are left as they were.
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisHoeh.cmd.di0x4B_WriteReferenzWithValue")).toInt(), 12345);
        // init() does not reset the reference variables, so without this the values would still be
        // pending in the tests that follow.
        setAllReferences(-1);
    }

    // ---- offsets and aggregate settings ---------------------------------------------

    void readOffsets_data()
    {
        // Only cutter 0 selects the 2 mm set of offsets; 3 mm and 1 mm share the other one. The
        // groove number chooses between horizontal (0) and vertical (1) and matters only with the
        // grooving option 0x8000.
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<int>("groove");
        QTest::addColumn<bool>("twoMmSet");
        QTest::newRow("2 mm cutter") << 0u << 0 << 0 << true;
        QTest::newRow("3 mm cutter") << 0u << 1 << 0 << false;
        QTest::newRow("1 mm cutter") << 0u << 2 << 0 << false;
        QTest::newRow("grooving, horizontal groove") << 0x8000u << 0 << 0 << true;
        QTest::newRow("grooving, vertical groove") << 0x8000u << 1 << 1 << false;
    }
    void readOffsets()
    {
        QFETCH(quint32, options);
        QFETCH(int, cutter);
        QFETCH(int, groove);
        QFETCH(bool, twoMmSet);
        useMachine(options);
        setPlc(kCutter, cutter);
        V::setProgramm_Aggregate_045_NUT(quint8(groove));
        const QStringList groovingKeys = {QStringLiteral("Eich.045_NU_NH_OFFH"), QStringLiteral("Eich.045_NU_NH_OFFV"),
                                          QStringLiteral("Eich.045_NU_NV_OFFH"), QStringLiteral("Eich.045_NU_NV_OFFV")};
        // No stored offset is -1, so a variable that still holds it afterwards was not written.
        for (const QString &name : groovingKeys)
            AppService::setValue(name, -1);
        m_calib->ReadOffsetOptKante();

        // These come from the same position whatever the cutter, for instance 1000 + 59 = 1059 for
        // the lower horizontal offset of Eich.044_ER.
        const QList<QPair<const char *, int>> fixed = {
            {"Eich.022_AP_AnpressOffWerk", 42},   {"Eich.043_KF_OHOffRZ", 14}, {"Eich.043_KF_OVOffRZ", 15},
            {"Eich.043_KF_UHOffRZ", 16},          {"Eich.043_KF_UVOffRZ", 17}, {"Eich.044_ER_HorizOffWerk", 44},
            {"Eich.044_ER_HorizOffWerkUnten", 59}};
        for (const auto &row : fixed)
            QCOMPARE(AppService::getValue(QString::fromLatin1(row.first)).toInt(), 1000 + row.second);
        // twoMm and other are positions in module 1, not offsets; the expected offset is 1000 plus
        // the position that applies.
        struct Row
        {
            const char *name;
            int twoMm;
            int other;
        };
        // With the 2 mm cutter the first variable gets 1026 from position 26, with any other
        // cutter 1034 from position 34. A wrong pairing of variable and position shows at once,
        // because no position occurs twice.
        const Row sets[] = {
            {"Eich.043_KF_BuendigObenHorizOffWerk", 26, 34},  {"Eich.043_KF_BuendigObenVertOffWerk", 28, 36},
            {"Eich.043_KF_RadiusObenHorizOffWerk", 27, 35},   {"Eich.043_KF_RadiusObenVertOffWerk", 29, 37},
            {"Eich.043_KF_BuendigUntenHorizOffWerk", 30, 38}, {"Eich.043_KF_BuendigUntenVertOffWerk", 32, 40},
            {"Eich.043_KF_RadiusUntenHorizOffWerk", 31, 39},  {"Eich.043_KF_RadiusUntenVertOffWerk", 33, 41},
            {"Eich.050_RZ_OffWerkObenHoriz", 18, 20},         {"Eich.050_RZ_OffWerkObenVert", 19, 21},
            {"Eich.050_RZ_OffWerkUntenHoriz", 22, 24},        {"Eich.050_RZ_OffWerkUntenVert", 23, 25}};
        for (const Row &row : sets)
            QCOMPARE(AppService::getValue(QString::fromLatin1(row.name)).toInt(),
                     1000 + (twoMmSet ? row.twoMm : row.other));

        // Without the grooving option all four stay at -1. With it only the pair of the selected
        // groove is read, from positions 49 and 50 or 51 and 52, and the other pair stays
        // untouched.
        QList<int> grooving;
        for (const QString &name : groovingKeys)
            grooving << AppService::getValue(name).toInt();
        if (!options)
            QCOMPARE(grooving, (QList<int> {-1, -1, -1, -1}));
        else if (groove == 0)
            QCOMPARE(grooving, (QList<int> {1049, 1050, -1, -1}));
        else
            QCOMPARE(grooving, (QList<int> {-1, -1, 1051, 1052}));
    }

    // 88 comes from position 8 of module 2 and serves both the 2 mm and the 3 mm cutter; 3159
    // comes from position 59 of module 31. This differs from offsetSettingTargets(), where the 2
    // mm cutter leads to the 77 of position 7.
    void cutterValue_data()
    {
        QTest::addColumn<int>("cutter");
        QTest::addColumn<int>("r");
        QTest::newRow("2 mm") << 0 << 88;
        QTest::newRow("3 mm") << 1 << 88;
        QTest::newRow("1 mm") << 2 << 3159;
    }
    // The call returns the value and also keeps it, so cutterValueR() has to give the same number
    // afterwards.
    void cutterValue()
    {
        QFETCH(int, cutter);
        QFETCH(int, r);
        setPlc(kCutter, cutter);
        QCOMPARE(m_calib->GetFraesertyp(), r);
        QCOMPARE(m_calib->cutterValueR(), r);
    }

    // Each function is run from two starting points. From 0 the bits it sets become visible, from
    // a nearly or completely full word the bits it clears, and in both cases the bits it should
    // not touch.
    void aggregateBits()
    {
        const quint32 zeroPointOff = 0x400 | 0x4 | 0x8 | 0x40 | 0x20 | 0x10 | 0x80 | 0x100 | 0x8000 | 0x100000
            | 0x200000 | 0x1000000 | 0x400000 | 0x800000;
        // Everything but bit 0x1. The expected result has that bit set, so the call has to switch
        // it on as well as clear the listed ones.
        V::setProgramm_Aggregate_Status(0xFFFFFFFEu);
        m_calib->SetAggregate0Punkt();
        QCOMPARE(V::getProgramm_Aggregate_Status(), 0xFFFFFFFFu & ~zeroPointOff);
        V::setProgramm_Aggregate_Status(0);
        m_calib->SetAggregate0Punkt();
        QCOMPARE(V::getProgramm_Aggregate_Status(), 0x1u);

        // optOn and optOff have no bit in common. Starting from 0 the result is therefore exactly
        // optOn, and starting from all ones exactly everything except optOff.
        const quint32 optOn = 0x1 | 0x400 | 0x8 | 0x40 | 0x20 | 0x10 | 0x80 | 0x100;
        const quint32 optOff = 0x4 | 0x8000 | 0x100000 | 0x200000 | 0x1000000 | 0x400000 | 0x800000;
        V::setProgramm_Aggregate_Status(0);
        m_calib->SetAggregateOptKante();
        QCOMPARE(V::getProgramm_Aggregate_Status(), optOn);
        V::setProgramm_Aggregate_Status(0xFFFFFFFFu);
        m_calib->SetAggregateOptKante();
        QCOMPARE(V::getProgramm_Aggregate_Status(), 0xFFFFFFFFu & ~optOff);
    }

    // Setting the motor corrections to zero has to reach each listed variable once and in this
    // order, and write nothing else.
    void motorCorrections()
    {
        const QStringList names = {"Ag022_AP.diKorrVMotor",
                                   "Ag043_KF.diKorrVMotorRadiusObenHor",
                                   "Ag043_KF.diKorrVMotorRadiusObenVert",
                                   "Ag043_KF.diKorrVMotorRadiusUntenHor",
                                   "Ag043_KF.diKorrVMotorRadiusUntenVert",
                                   "Ag043_KF.diKorrVMotorBuendigObenHor",
                                   "Ag043_KF.diKorrVMotorBuendigObenVert",
                                   "Ag043_KF.diKorrVMotorBuendigUntenHor",
                                   "Ag043_KF.diKorrVMotorBuendigUntenVert",
                                   "Ag044_ER.diKorrVMotorHor",
                                   "Ag044_ER.diKorrVMotorHorUnten",
                                   "Ag050_RZ.diKorrVMotorObenHor",
                                   "Ag050_RZ.diKorrVMotorObenVert",
                                   "Ag050_RZ.diKorrVMotorUntenHor",
                                   "Ag050_RZ.diKorrVMotorUntenVert"};
        // A value other than 0, so that the zeros written below are real changes.
        for (const QString &name : names)
            setPlc(QStringLiteral("V_Maschine.") + name, 7);
        sim().clear();
        m_calib->KorrVMotorSetNull();
        QStringList written;
        for (const PlcSim::WriteRecord &write : sim().writes()) {
            // Cuts off kSym and the 11 characters of "V_Maschine.", which leaves the form used in
            // names.
            written << write.name.mid(kSym.size() + 11);
            QCOMPARE(write.value.toInt(), 0);
        }
        // Comparing the whole lists catches a missing, an additional and a misplaced write alike.
        QCOMPARE(written, names);
    }

    // A calibration edge other than 0 takes precedence: the first row expects 55 although its 3 mm
    // cutter alone would give 88. With the edge at 0 the thickness follows the cutter: 77, 88 or
    // 3159.
    void offsetSettingTargets_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<bool>("fence");
        QTest::newRow("calibration edge") << 0u << 55 << 1 << 55 << false;
        QTest::newRow("2 mm cutter") << 0u << 0 << 0 << 77 << false;
        QTest::newRow("3 mm cutter") << 0u << 0 << 1 << 88 << false;
        QTest::newRow("1 mm cutter") << 0u << 0 << 2 << 3159 << false;
        // 0x8 is the fence option. In the next row 0x80000 marks the fence as having no axis, and
        // its target must then stay as it was.
        QTest::newRow("fence option") << 0x8u << 0 << 0 << 77 << true;
        QTest::newRow("fence without axis") << 0x80008u << 0 << 0 << 77 << false;
    }
    // Besides the aggregate bits, SetAggregateOptKante() also sets targets: the edge thickness in
    // every row and the fence position only where the fence has an axis.
    void offsetSettingTargets()
    {
        QFETCH(quint32, options);
        QFETCH(int, edge);
        QFETCH(int, cutter);
        QFETCH(int, thickness);
        QFETCH(bool, fence);
        useMachine(options);
        setPlc(kCutter, cutter);
        // 5 differs from the 200 the call would write, so an untouched target can be recognised.
        setPlc(QStringLiteral("V_AxisLine.diVisuPositionSoll"), 5);
        AppService::setValue(QStringLiteral("Eich.040_FA_Eichkante"), edge);
        m_calib->SetAggregateOptKante();
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll")).toInt(), thickness);
        QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisLine.diVisuPositionSoll")).toInt(), fence ? 200 : 5);
        AppService::setValue(QStringLiteral("Eich.040_FA_Eichkante"), 0);
    }

    // ---- group box 1 ----------------------------------------------------------------

    void groupBox1()
    {
        // Starts from false, so the true read back comes from the click.
        setPlc(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren"), false);
        m_calib->m_ib_grb01_Start_Click();
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bStartAchsenPositionieren")).toBool(),
                 true);
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("SollpositionAnfahren"));
        QCOMPARE(key(QStringLiteral("lbStatus.BackColor")).toString(), QStringLiteral("Grey"));
        QCOMPARE(key(QStringLiteral("lbStatus.ForeColor")).toString(), QStringLiteral("white"));

        // Groove depths in hundredths. The status text below shows them with two decimals: 120 as
        // 1.20 and -5 as -0.05.
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizVisuNuttiefeSoll"), 123);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizNuttiefeAnzeigeIst"), 120);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertVisuNuttiefeSoll"), 250);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertNuttiefeAnzeigeIst"), -5);

        // Not the grooving tab: nothing.
        sim().clear();
        // The new screen stands on page type 0. These three handlers act for the grooving tab
        // only, so neither a write to the PLC nor a new status may follow.
        m_calib->m_pb_grb01_01_Click();
        m_calib->m_pb_grb01_02_Click();
        m_calib->myVarIn_grb01_01_VerifyEditValue();
        QCOMPARE(sim().writes().size(), 0);
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(), QStringLiteral("SollpositionAnfahren"));

        m_calib->tabControl_Eichen_SelectedIndexFkt(9);
        m_calib->m_pb_grb01_01_Click();
        // Switching the grooving unit may set new targets; the text shows them as they are then.
        const auto target = [](const char *name) {
            // Dividing by 100.0 and not by 100 keeps the two decimals; an integer division would
            // turn 123 into 1.
            return QString::number(
                AppService::getValue(kHmi + QStringLiteral("V_Maschine.Ag045_NU.") + QString::fromLatin1(name)).toInt()
                    / 100.0,
                'f', 2);
        };
        QCOMPARE(key(QStringLiteral("lbStatus.Text")).toString(),
                 QStringLiteral("NutHoriz: Soll= %1|Ist= 1.20 NutVert: Soll= %2|Ist= -0.05")
                     .arg(target("diHorizVisuNuttiefeSoll"), target("diVertVisuNuttiefeSoll")));
        QCOMPARE(m_calib->statusText(), key(QStringLiteral("lbStatus.Text")).toString());

        // The grooving bit is set by hand first, so that the second button has something to switch
        // off. The preselection word starts at 0 for the same reason: the bit 0x1 checked below
        // can then only come from this click.
        V::setProgramm_Aggregate_Status(Util::Agg045_NU_Nuten);
        setPlc(kVonVisu, 0u);
        m_calib->m_pb_grb01_02_Click();
        QCOMPARE(V::getProgramm_Aggregate_Status() & Util::Agg045_NU_Nuten, 0u);
        QCOMPARE(sim().value(kSym + kVonVisu).toUInt() & 0x1u, 0x1u);

        // Starts from false, so the true read back shows that leaving the third input field marks
        // the program as loaded.
        setPlc(QStringLiteral("V_Maschine.Prog.bProgLoaded"), false);
        m_calib->myVarIn_grb01_03_VerifyEditValue();
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Prog.bProgLoaded")).toBool(), true);
    }
};

PANEL_GUI_TEST_MAIN(TestCalibrationAggregate)
#include "tst_calibrationaggregate.moc"
