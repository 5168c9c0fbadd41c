// The grooving, radius-scraper and corner-rounding tabs of the calibration screen
// against the running backend and the PLC simulator: what reaches the parameter files,
// the PLC (in order) and the machine log.

#include "hmi/calibration/calibrationaggregate.h"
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
#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

using Calib = CCalibrationAggregate;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;

using VorlaFixture::kHmi;
// The simulator names its variables with this prefix. setPlc() takes names without it,
// sim().value() needs it added, and writes() cuts it off again, so the paths below stay in the
// short form.
const QString kSym = QStringLiteral("Application.GV_Visu.");
// A word of request bits. The tests look at 0x200000 (re-initialisation after stored offsets),
// 0x1000000 (scraper zero point), 0x4000000 (grooving zero point) and 0x4 (the check box of group
// box 1).
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
// The referencing request. Where a save also writes axis references, this has to follow them,
// which is why writes() keeps the order.
const QString kReferenz = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz");
// init() sets 1, with which the scraper zero point can be preselected. With 0 the select of group
// box 3 shows a refusal instead.
const QString kEdgeType = QStringLiteral("V_Maschine.Prog.byKantentyp");
// Chooses which pair of scraper offsets a tab works on: 0 the 2-mm pair, 1 and 2 the other pair.
// It also decides which reference value goes to the axes.
const QString kCutter = QStringLiteral("V_Maschine.Prog.byFraesertyp");
// 0 lets a scraper Reset0 run, 1 makes it end with VerstellmotorenNichtPos. The grooving zero
// point goes through with either value.
const QString kMotorState = QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke");
// Appended to an axis name. -1 stands for no pending reference: init() sets it and the cancel of
// group box 4 writes it. In the log it appears as -0.01, because values are logged divided by 100.
const QString kRef = QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue");
// Appended to an axis name; the actual position in hundredths, so 1234 is logged as 12.34.
const QString kIst = QStringLiteral(".diIstPosOhneKorrektur");

// Option bits for position 0 of module 1. A tab test combines them with useMachine(); adding
// 0x4000 to the corner option gives the variant with two motors.
const quint32 kGroovingOption = 0x8000;
const quint32 kCornerOption = 0x10081;
const quint32 kScraperOption = 0x40;

using VorlaFixture::setPlc;

// Returns the calibration entries of this year's log, each cut to start at "Calibration;". What
// the logger puts in front of that is dropped, so tests can compare whole lines without knowing
// it.
QStringList calibrationLogLines()
{
    QFile file(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
               + QStringLiteral("_Log.log"));
    QStringList lines;
    // A log that cannot be opened gives an empty list, the same as a log without calibration
    // lines, so a snapshot taken before the first entry has size 0.
    if (file.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Calibration;")))
                lines << line.mid(line.indexOf(QLatin1String("Calibration;")));
    return lines;
}

// Returns the last line whatever its kind. It is needed for the cancel without a radio, whose
// entry has no "Calibration;" and is therefore not found by calibrationLogLines().
QString lastLogLine()
{
    QFile file(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
               + QStringLiteral("_Log.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The text is trimmed before the split, since a closing line break would otherwise make the
    // last element empty. The second trim takes off what is left around the line itself.
    return QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('\n')).last().trimmed();
}

// A stored value of module 1 as the file holds it now.
qint32 onDisk(int position)
{
    // The reload makes Get() answer from the file instead of the cache. A test that wants to see
    // the cache itself has to call Get() directly, before it calls this function.
    Parameters::ParameterAccess::ReLoad(1);
    return Parameters::ParameterAccess::Get(1, quint8(position));
}

// The twin record of a radius-scraper tab as the tests see it.
struct Twin
{
    // The index given to openTab(): 6 for the top tab, 7 for the bottom one. Tests also branch on
    // it where the log texts of the two tabs differ.
    int pageType;
    QString h, v; // axes
    QString offH, offV; // offset entries
    // Positions in module 1. The 2-mm pair is in use with cutter type 0, the other pair with types
    // 1 and 2.
    int twoMmH, twoMmV, otherH, otherV;
    // Entries that group box 3 stores with radio 2, and below them their positions in module 1.
    QString trimH, trimV;
    int trimPosH, trimPosV;
    // The start of the Reset0 log line. It is held per tab because the top text has an "Offset;"
    // part and the bottom text has none.
    QString reset0Start;
};

// Filled by position, in the order in which the struct declares its fields. A new or moved field
// has to be followed here and in kBottom, as neighbouring fields share a type and a swap would
// still compile.
const Twin kTop = {6,
                   QStringLiteral("V_AxisRZOH"),
                   QStringLiteral("V_AxisRZOV"),
                   QStringLiteral("Eich.050_RZ_OffWerkObenHoriz"),
                   QStringLiteral("Eich.050_RZ_OffWerkObenVert"),
                   18,
                   19,
                   20,
                   21,
                   QStringLiteral("Eich.043_KF_OHOffRZ"),
                   QStringLiteral("Eich.043_KF_OVOffRZ"),
                   14,
                   15,
                   QStringLiteral("Calibration;RZ_O;Offset;Reset0;")};
// The bottom counterpart, with its own axes, entries and positions 22 to 25 and 16 to 17. Because
// it overlaps kTop nowhere, a tab that stores into the other tab's values shows up in the checks.
const Twin kBottom = {7,
                      QStringLiteral("V_AxisRZUH"),
                      QStringLiteral("V_AxisRZUV"),
                      QStringLiteral("Eich.050_RZ_OffWerkUntenHoriz"),
                      QStringLiteral("Eich.050_RZ_OffWerkUntenVert"),
                      22,
                      23,
                      24,
                      25,
                      QStringLiteral("Eich.043_KF_UHOffRZ"),
                      QStringLiteral("Eich.043_KF_UVOffRZ"),
                      16,
                      17,
                      QStringLiteral("Calibration;RZ_U;Reset0;")};

} // namespace

// Lets a Twin be a column of the data tables, so one test body can run for both scraper tabs.
Q_DECLARE_METATYPE(Twin)

class TestCalibrationTabs2 : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Replaced by each openTab() and empty before the first. The fixture's backend has to outlive
    // it, so cleanupTestCase() destroys it first.
    std::unique_ptr<Calib> m_calib;
    // The radio states the aggregate has asked for since the tab was opened, oldest first, one
    // list of three per signal. {0, 1, 0} means that the second radio is checked.
    QList<QList<int>> m_radioSignals;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Belongs to the aggregate of the current tab. The pointer must not be kept over an openTab()
    // call, and the function must not be used before the first one.
    QQmlPropertyMap *map() { return m_calib->controlPropertyData(); }
    // A missing property gives an empty string. cornerVariants() uses this to show that the second
    // row is not bound with one motor.
    QString key(const QString &name) { return map()->value(name).toString(); }

    // Module 1: options, the scraper offsets of the example, everything else 0.
    static void useMachine(quint32 options, quint32 options98 = 0, const Module &extra1 = {})
    {
        // The scraper offsets are spread so that each result can be told from its source: 2-mm
        // pair 100 and 50, other pair 300 and 200, the same for top (18 to 21) and bottom (22 to
        // 25).
        Module m1 = {{0, qint32(options)},
                     {98, qint32(options98)},
                     {18, 100},
                     {19, 50},
                     {20, 300},
                     {21, 200},
                     {22, 100},
                     {23, 50},
                     {24, 300},
                     {25, 200},
                     {99, 0}};
        // Entries of the caller are added to the defaults and win over them where the position is
        // the same.
        for (auto it = extra1.constBegin(); it != extra1.constEnd(); ++it)
            m1[it.key()] = it.value();
        // A check that fails in this helper leaves the helper, not the test function that called
        // it, so the test goes on with whatever files exist by then.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        // Position 4 is the maximum to which 1500 and 2000 are corrected in the offset tests.
        // Positions 7 and 8 are the references for cutter types 0 and 1, kept different so that
        // the expected writes tell them apart.
        QVERIFY(VorlaFixture::writeParameterModule(2, {{3, -1000}, {4, 1000}, {7, 77}, {8, 88}}));
        // The reference for cutter type 2 comes from this module; 3159 is logged as 31.59.
        QVERIFY(VorlaFixture::writeParameterModule(31, {{59, 3159}}));
        // Drops what was read before, so that the tab opened next works with the files just
        // written. Hence useMachine() has to run before openTab().
        Parameters::ParameterAccess::finalize();
    }
    // A new screen on the tab of the page type; the page double writes the radio
    // buttons' checked states as the page does.
    void openTab(int pageType)
    {
        // A fresh aggregate has a fresh property map, so nothing shown by an earlier row can
        // satisfy a check. The V:: statuses and the simulator's values are not part of it; init()
        // resets those the tests rely on.
        m_calib.reset(new Calib(nullptr));
        // Connected before the tab is selected, so the states asked for during the selection
        // already reach the map. The aggregate is also the context object, which ends the
        // connection together with it.
        connect(m_calib.get(), &Calib::resetRadioButton, m_calib.get(), [this](int a, int b, int c) {
            map()->insert(QStringLiteral("m_rb_grb03_01.CheckedState"), a == 1);
            map()->insert(QStringLiteral("m_rb_grb03_02.CheckedState"), b == 1);
            map()->insert(QStringLiteral("m_rb_grb03_03.CheckedState"), c == 1);
            m_radioSignals << QList<int> {a, b, c};
        });
        // What the selection itself signals and writes is cleared right after it, so the tests see
        // just the effects of their own clicks.
        m_calib->tabControl_Eichen_SelectedIndexFkt(pageType);
        m_radioSignals.clear();
        sim().clear();
    }
    void checkRadios(bool first, bool second)
    {
        // Sets the states directly, without a click handler and without a recorded signal. That
        // allows combinations the handlers do not ask for, such as both radios checked or none.
        // The third radio keeps its state.
        map()->insert(QStringLiteral("m_rb_grb03_01.CheckedState"), first);
        map()->insert(QStringLiteral("m_rb_grb03_02.CheckedState"), second);
    }
    // The PLC writes of the given variables, in order, as "name=value".
    QStringList writes(const QStringList &paths)
    {
        // Writes to variables that are not asked for are left out, so the result shows the
        // relative order of the given ones. Values are turned to text, which makes a boolean
        // "true" and a cleared reference "-1".
        QStringList result;
        for (const PlcSim::WriteRecord &write : sim().writes()) {
            // Cuts by length without comparing the prefix; a name that lacks it comes out
            // shortened and does not match any path.
            const QString name = write.name.mid(kSym.size());
            if (paths.contains(name))
                result << name + QLatin1Char('=') + write.value.toString();
        }
        return result;
    }
    // Reads the current value, not the recorded writes. sim().clear() leaves the values alone:
    // scraperReset0() sets a position of 1234 before it clears and still finds 12.34 in the log.
    quint32 vonVisu() { return sim().value(kSym + kVonVisu).toUInt(); }
    // The log only grows during a test, so skipping as many lines as the snapshot had leaves the
    // new ones. The snapshot must be taken before the click under test.
    QStringList newLines(const QStringList &before) { return calibrationLogLines().mid(before.size()); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Twin>();
        // Returns an error text, empty on success, which is passed on as the message of the failed
        // check.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The parameter modules have to exist before the backend starts.
        useMachine(0);
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase()
    {
        // The aggregate works with the running backend, so it goes before the fixture is stopped.
        m_calib.reset();
        m_fixture.stop();
    }
    void init()
    {
        // Runs before each row of each test. Simulator values outlast a row, so whatever a test
        // may have changed is put back here; a test that uses a further variable has to add it or
        // set it itself.
        setPlc(kVonVisu, 0u);
        setPlc(kMotorState, 0);
        setPlc(kCutter, 0);
        setPlc(kEdgeType, 1);
        setPlc(kReferenz, false);
        // These statuses are static and outlive the aggregate. Without the reset, a groove type
        // left over from one row would decide which offsets the next one binds.
        V::setProgramm_Aggregate_Status(0);
        V::setProgramm_Aggregate_045_NUT(0);
        for (const char *axis : {"V_AxisRZOH", "V_AxisRZOV", "V_AxisRZUH", "V_AxisRZUV", "V_Axis3", "V_R3Axis1",
                                 "V_R3Axis2", "V_R3Axis3", "V_R3Axis4"}) {
            // No reference pending on the axis. A leftover value would be logged by the manual
            // save and cancel of group box 4.
            setPlc(QLatin1String(axis) + kRef, -1);
            setPlc(QLatin1String(axis) + kIst, 0);
        }
        // Some tests compare the text of the last message box. Clearing it makes sure that the
        // text found was set in this row.
        HMI::CMessageBoxDialog::setText(QString());
    }

    // ---- grooving -------------------------------------------------------------------

    void groovingOffsets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("entryH");
        QTest::addColumn<QString>("entryV");
        // The position of the horizontal offset in module 1; the vertical one is stored at the
        // position after it.
        QTest::addColumn<int>("positionH");
        QTest::addColumn<QString>("line");
        // The test enters 25 and -10, which the log shows in hundredths as 0.25 and -0.10.
        QTest::newRow("horizontal groove")
            << 0 << "Eich.045_NU_NH_OFFH"
            << "Eich.045_NU_NH_OFFV" << 49
            << "Calibration;NUT_Horiz;Offset;Save;Type=Horizontal;NH_OFFH=0.25;NH_OFFV=-0.10";
        QTest::newRow("vertical groove")
            << 1 << "Eich.045_NU_NV_OFFH"
            << "Eich.045_NU_NV_OFFV" << 51
            << "Calibration;NUT_Vertik;Offset;Save;Type=Vertikal;NV_OFFH=0.25;NV_OFFV=-0.10";
        // Any type other than 0 is treated as vertical for the entries, positions and log text.
        // The difference for type 2 is in the images, which are neutral.
        QTest::newRow("other groove type")
            << 2 << "Eich.045_NU_NV_OFFH"
            << "Eich.045_NU_NV_OFFV" << 51
            << "Calibration;NUT_Vertik;Offset;Save;Type=Vertikal;NV_OFFH=0.25;NV_OFFV=-0.10";
    }
    void groovingOffsets()
    {
        QFETCH(int, type);
        QFETCH(QString, entryH);
        QFETCH(QString, entryV);
        QFETCH(int, positionH);
        QFETCH(QString, line);
        // Four different values at the positions of both groove types, so that the loaded value
        // tells which pair the tab has read.
        useMachine(kGroovingOption, 0, {{49, 7}, {50, 8}, {51, 9}, {52, 10}});
        // The type has to be set before the tab is opened, since the binding of the offsets is
        // decided then.
        V::setProgramm_Aggregate_045_NUT(quint8(type));
        openTab(9);

        // The tab binds the offsets of the groove type and loads them.
        QCOMPARE(key("m_VarIn_grb02_01.VWItem.Name"), entryH);
        QCOMPARE(key("m_VarIn_grb02_03.VWItem.Name"), entryV);
        QCOMPARE(AppService::getValue(entryH).toInt(), positionH == 49 ? 7 : 9);
        QCOMPARE(key("m_pb_grb01_02.Images"), QStringLiteral("Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0"));
        const QStringList images = {"m_pb_grb01_01", "m_pb_grb01_03", "m_pb_grb02_01", "m_pb_grb02_03",
                                    "m_pb_grb03_01", "m_pb_grb03_03", "m_pb_grb03_11", "m_pb_grb03_13",
                                    "m_pb_grb04_01", "m_pb_grb04_03"};
        for (const QString &image : images) {
            // Type 2 has one neutral image for all buttons of the list. For types 0 and 1 the
            // start of the name is compared, which carries the orientation; the rest differs from
            // button to button.
            const QString shown = key(image + QStringLiteral(".Images"));
            if (type == 2)
                QCOMPARE(shown, QStringLiteral("Image_045_NU_Nuten_1"));
            else
                QVERIFY2(shown.startsWith(type == 0 ? "Image_045_NU_Nuten_NH_" : "Image_045_NU_Nuten_NV_"),
                         qPrintable(shown));
        }
        QCOMPARE(key("m_VarIn_grb03_03.VWItem.Name"),
                 kHmi + QStringLiteral("V_Maschine.Ag045_NU.diVertEichNuttiefeSoll"));
        QCOMPARE(map()->value("m_rb_grb03_01.Visible").toBool(), false);
        QCOMPARE(map()->value("m_sh045_NU_Nuten_H.Visible").toBool(), true);

        // No limit check: any value is stored.
        const QStringList before = calibrationLogLines();
        // The log snapshot is taken before the select, so the comparison after the save also shows
        // that selecting writes no calibration line.
        m_calib->m_ib_Select_grb02_Click();
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("Yellow"));
        // The aggregate finish derives the groove type from the aggregate status; the
        // save follows the type as it stands then.
        V::setProgramm_Aggregate_045_NUT(quint8(type));
        AppService::setValue(entryH, 25);
        AppService::setValue(entryV, -10);
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(onDisk(positionH), 25);
        QCOMPARE(onDisk(positionH + 1), -10);
        // The offsets of the other groove type must stay as they were: 9 at position 51 after a
        // horizontal save, 7 at position 49 after a vertical one.
        QCOMPARE(onDisk(positionH == 49 ? 51 : 49), positionH == 49 ? 9 : 7);
        // Stored offsets take effect in the PLC through this bit, so it has to be set after each
        // successful save.
        QCOMPARE(vonVisu() & 0x200000u, 0x200000u);
        QCOMPARE(newLines(before), QStringList {line});
        QCOMPARE(key("lbStatus.Text"), line);
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));

        // The cancel logs the entries as they stand and reloads the stored ones.
        AppService::setValue(entryH, 99);
        m_calib->m_ib_grb02_Res_Click();
        const QString canceled = calibrationLogLines().last();
        // The first two parts of the save line, for example "Calibration;NUT_Horiz", also start
        // the cancel line.
        QVERIFY2(canceled.startsWith(line.section(';', 0, 1) + QStringLiteral(";Offset;Canceled;")),
                 qPrintable(canceled));
        QVERIFY2(canceled.contains(QStringLiteral("_OFFH=0.99;")), qPrintable(canceled));
        // The value is 25 from the save above, not the 7 the module started with and not the 99
        // just typed in.
        QCOMPARE(AppService::getValue(entryH).toInt(), 25);
    }

    // A parameter file that cannot be written: the save ends red, without the PLC's
    // re-initialisation and without a log line.
    void parameterFileFailure_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::newRow("grooving") << 9;
        QTest::newRow("top scraper") << 6;
        QTest::newRow("corner rounding") << 8;
    }
    void parameterFileFailure()
    {
        QFETCH(int, pageType);
        // All three options together, so that the same machine has each of the tabs in the table.
        useMachine(kGroovingOption | kCornerOption | kScraperOption);
        openTab(pageType);
        m_calib->m_ib_Select_grb02_Click();
        // The module was never read from a file: it is not written over one.
        QVERIFY(QFile::remove(Parameters::ParameterAccess::ParameterFilePath(1)));
        // With the file gone and the cache dropped, the save finds neither a file nor values read
        // from one.
        Parameters::ParameterAccess::finalize();
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb02_Save_Click();
        QVERIFY2(key("lbStatus.Text").contains(Parameters::ParameterAccess::ParameterFilePath(1)),
                 qPrintable(key("lbStatus.Text")));
        // The operator gets the same text in the message box and in the status line, and it names
        // the file.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), key("lbStatus.Text"));
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));
        // The group box stays enabled after the failure, unlike after a successful Reset0, so the
        // entries are still open for another try.
        QCOMPARE(map()->value("m_grb_02.Enabled").toBool(), true);
        QCOMPARE(vonVisu() & 0x200000u, 0u);
        QCOMPARE(newLines(before), QStringList());
        // The failed save must not leave a new file either; it would hold values that were not
        // read from the machine's own parameters.
        QVERIFY(!QFile::exists(Parameters::ParameterAccess::ParameterFilePath(1)));
    }

    // A save that fails after the cache was changed (the parameter file is a folder, so
    // the new file cannot take its place): no reference reaches the PLC, no re-init is
    // asked for, and the cache keeps what the file holds, so that the next save from
    // anywhere writes nothing the operator was told is not stored.
    void failedSaveLeavesCacheAndAxes_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<bool>("reset0");
        // Cutter type 0 from init() makes the scraper save use the 2-mm pair, while Reset0 sets
        // both pairs. Corner rounding sets 44 and 59 even with one motor.
        QTest::addColumn<QList<int>>("positions"); // of module 1 that the operation sets
        QTest::newRow("top scraper, Reset0") << 6 << true << QList<int> {18, 19, 20, 21};
        QTest::newRow("bottom scraper, Reset0") << 7 << true << QList<int> {22, 23, 24, 25};
        QTest::newRow("top scraper, offsets") << 6 << false << QList<int> {18, 19};
        QTest::newRow("grooving, offsets") << 9 << false << QList<int> {49, 50};
        QTest::newRow("corner rounding, offsets") << 8 << false << QList<int> {44, 59};
    }
    void failedSaveLeavesCacheAndAxes()
    {
        QFETCH(int, pageType);
        QFETCH(bool, reset0);
        QFETCH(QList<int>, positions);
        useMachine(kGroovingOption | kCornerOption | kScraperOption, 0, {{44, 4}, {49, 7}, {50, 8}, {59, 5}});
        openTab(pageType);
        m_calib->m_ib_Select_grb02_Click();
        // The entry names are taken from the bindings of the tab, so one body serves all pages.
        // Corner rounding has no second entry here, which the check for an empty name allows for.
        const QString entryH = key("m_VarIn_grb02_01.VWItem.Name");
        const QString entryV = key("m_VarIn_grb02_03.VWItem.Name");
        QVERIFY(!entryH.isEmpty());
        // 12 and -5 differ from all values stored by useMachine() above. A cache that had taken
        // over the entries would therefore show in the comparison.
        AppService::setValue(entryH, 12);
        if (!entryV.isEmpty())
            AppService::setValue(entryV, -5);
        // The values before the operation; the cache and later the file are compared with them.
        QList<int> cached;
        for (int position : positions)
            cached << Parameters::ParameterAccess::Get(1, quint8(position));

        const QString path = Parameters::ParameterAccess::ParameterFilePath(1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Kept in memory so that the real file can be put back after the failed save.
        const QByteArray original = file.readAll();
        file.close();
        QVERIFY(QFile::remove(path));
        // Creates the folder under the name of the file together with a subfolder. As the folder
        // is not empty, a new file cannot simply replace it.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/in-the-way")));
        sim().clear();
        const QStringList before = calibrationLogLines();
        if (reset0)
            m_calib->m_ib_grb02_Reset0_Click();
        else
            m_calib->m_ib_grb02_Save_Click();
        // The file is restored before the first comparison. A failing QCOMPARE leaves the function
        // at once and would otherwise leave the folder in the way of the following rows.
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(original), qint64(original.size()));
        file.close();

        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));
        QVERIFY2(key("lbStatus.Text").contains(path), qPrintable(key("lbStatus.Text")));
        if (reset0) {
            const Twin &twin = pageType == 6 ? kTop : kBottom;
            // An axis that took its new reference while the offsets were not stored would no
            // longer match the parameter file, so neither axis nor the request may be written.
            QCOMPARE(writes({twin.h + kRef, twin.v + kRef, kReferenz}), QStringList());
            // Reset0 sets the entries to 0 when it succeeds; here the typed value has to stay.
            QCOMPARE(AppService::getValue(entryH).toInt(), 12);
        }
        QCOMPARE(vonVisu() & 0x200000u, 0u);
        QCOMPARE(newLines(before), QStringList());
        // Read with Get() and not with onDisk(), because a reload would replace the cache and hide
        // a value the failed save had left in it.
        QList<int> after;
        for (int position : positions)
            after << Parameters::ParameterAccess::Get(1, quint8(position));
        QCOMPARE(after, cached);
        // A later save of the module (from another page) writes the confirmed values.
        QVERIFY(Parameters::ParameterAccess::Save(1));
        // Only now is the file read back. It shows that the later save did not carry the rejected
        // values to the disk.
        QList<int> stored;
        for (int position : positions)
            stored << onDisk(position);
        QCOMPARE(stored, cached);
    }

    void groovingZeroPoint_data()
    {
        // The preset depth of each side in hundredths, with -1 for a side that is not to be
        // calibrated. Whether a line is written depends on this alone, not on the displayed depth.
        QTest::addColumn<int>("depthH");
        QTest::addColumn<int>("depthV");
        QTest::addColumn<QStringList>("lines");
        // The displayed depths are 120 and -30, so the lines show 1.20 and -0.30. The presets 150
        // and 205 become 1.50 and 2.05.
        const QString h = QStringLiteral("Calibration;NUT_Horiz;0-Point;Save;NUT_Ist=1.20;NUT_Eich=1.50");
        const QString v = QStringLiteral("Calibration;NUT_Vertik;0-Point;Save;NUT_Ist=-0.30;NUT_Eich=2.05");
        QTest::newRow("horizontal only") << 150 << -1 << QStringList {h};
        QTest::newRow("vertical only") << -1 << 205 << QStringList {v};
        // The horizontal line comes first, and the status shows the last line written, which is
        // the vertical one here.
        QTest::newRow("both sides") << 150 << 205 << QStringList {h, v};
        QTest::newRow("none") << -1 << -1 << QStringList {};
    }
    void groovingZeroPoint()
    {
        QFETCH(int, depthH);
        QFETCH(int, depthV);
        QFETCH(QStringList, lines);
        useMachine(kGroovingOption);
        openTab(9);
        m_calib->m_ib_Select_grb03_Click();
        // The select sets the preselection bit in the PLC. It is compared again at the end,
        // because for grooving it outlasts the save; the scraper tabs clear theirs.
        QCOMPARE(vonVisu() & 0x4000000u, 0x4000000u);
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("Nuten0Punkt"));
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizVisuNuttiefeAnzeige"), 120);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertVisuNuttiefeAnzeige"), -30);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizEichNuttiefeSoll"), depthH);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertEichNuttiefeSoll"), depthV);
        // Not guarded by the motor check.
        setPlc(kMotorState, 1);
        sim().clear();
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(newLines(before), lines);
        // With no side preset there is nothing to calibrate: the save ends red with KeineVorwahl,
        // does not request referencing and leaves the group box enabled.
        if (lines.isEmpty()) {
            QCOMPARE(key("lbStatus.Text"), QStringLiteral("KeineVorwahl"));
            QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("KeineVorwahl"));
            QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));
            QCOMPARE(writes({kReferenz}), QStringList());
            QCOMPARE(map()->value("m_grb_03.Enabled").toBool(), true);
        } else {
            // One request covers both sides, so the row with two log lines also expects a single
            // write.
            QCOMPARE(writes({kReferenz}), QStringList {kReferenz + "=true"});
            QCOMPARE(key("lbStatus.Text"), lines.last());
            QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));
        }
        // The preselection stays after the save and the general reset.
        QCOMPARE(vonVisu() & 0x4000000u, 0x4000000u);
    }

    void groovingCancels()
    {
        useMachine(kGroovingOption);
        openTab(9);
        m_calib->m_ib_Select_grb03_Click();
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizVisuNuttiefeAnzeige"), 120);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diHorizEichNuttiefeSoll"), 150);
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertVisuNuttiefeAnzeige"), 0);
        // The vertical side has no preset, but a cancel logs both sides regardless. The -1 is
        // written out as -0.01.
        setPlc(QStringLiteral("V_Maschine.Ag045_NU.diVertEichNuttiefeSoll"), -1);
        QStringList before = calibrationLogLines();
        m_calib->m_ib_grb03_Res_Click();
        QCOMPARE(newLines(before),
                 (QStringList {"Calibration;NUT_Horiz;0-Point;Canceled;NUT_Ist=1.20;NUT_Eich=1.50",
                               "Calibration;NUT_Vertik;0-Point;Canceled;NUT_Ist=0.00;NUT_Eich=-0.01"}));
        QCOMPARE(vonVisu() & 0x4000000u, 0x4000000u);
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("Abbruch"));

        // Group box 4: both lines, then both references -1 even with none pending.
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("AchsposManuEichen"));
        // Gives the horizontal line a position of 43.21; the vertical axis keeps its 0.
        setPlc(QStringLiteral("V_R3Axis1") + kIst, 4321);
        sim().clear();
        before = calibrationLogLines();
        m_calib->m_ib_grb04_Res_Click();
        QCOMPARE(newLines(before),
                 (QStringList {"Calibration;NUT_H;Manual;Canceled;NUT_H_Ist=43.21;NUT_H_Eich=-0.01",
                               "Calibration;NUT_V;Manual;Canceled;NUT_V_Ist=0.00;NUT_V_Eich=-0.01"}));
        // Both references are written, horizontal axis first, although they already stood at -1.
        // The check therefore looks at the recorded writes and not at the values.
        QCOMPARE(writes({"V_R3Axis1" + kRef, "V_R3Axis2" + kRef}),
                 (QStringList {"V_R3Axis1" + kRef + "=-1", "V_R3Axis2" + kRef + "=-1"}));

        // Group box 4's save logs what is pending and requests referencing.
        m_calib->m_ib_Select_grb04_Click();
        // Only the second axis has a pending reference, the first being at -1 after the cancel.
        // The save logs the vertical line alone, unlike the cancel, which logs both.
        setPlc(QStringLiteral("V_R3Axis2") + kRef, 250);
        before = calibrationLogLines();
        m_calib->m_ib_grb04_Save_Click();
        QCOMPARE(newLines(before), QStringList {"Calibration;NUT_V;Manual;Save;NUT_V_Ist=0.00;NUT_V_Eich=2.50"});
        QCOMPARE(sim().value(kSym + kReferenz).toBool(), true);

        // The radios do nothing here.
        m_radioSignals.clear();
        sim().clear();
        m_calib->m_rb_grb03_01_Click();
        m_calib->m_rb_grb03_02_Click();
        // Neither a radio signal nor any write to the PLC, whatever the variable, hence the count
        // of all recorded writes.
        QVERIFY(m_radioSignals.isEmpty());
        QCOMPARE(sim().writes().size(), 0);
    }

    // ---- radius scrapers ------------------------------------------------------------

    void scraperReset0_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<bool>("inPosition");
        // The pair in use becomes 0 and the entries are taken off the other pair. With cutter type
        // 0 and entries 12 and -5, the other pair becomes 300 - 12 = 288 and 200 + 5 = 205. With
        // types 1 and 2 the 2-mm pair becomes 100 - 12 = 88 and 50 + 5 = 55.
        QTest::addColumn<QList<int>>("stored"); // the tab's 2-mm H, V, other H, V
        QTest::addColumn<int>("reference");
        for (const Twin &twin : {kTop, kBottom}) {
            const QByteArray tab = twin.pageType == 6 ? "top, " : "bottom, ";
            // The references per cutter type come from different places: 77 and 88 from positions
            // 7 and 8 of module 2, 3159 from position 59 of module 31.
            QTest::newRow(tab + "2 mm cutter") << twin << 0 << true << QList<int> {0, 0, 288, 205} << 77;
            QTest::newRow(tab + "3 mm cutter") << twin << 1 << true << QList<int> {88, 55, 0, 0} << 88;
            QTest::newRow(tab + "1 mm cutter") << twin << 2 << true << QList<int> {88, 55, 0, 0} << 3159;
            // The refused Reset0 leaves all four stored values. The reference of -1 is a filler,
            // as the test returns before it would be compared.
            QTest::newRow(tab + "motors not in position") << twin << 0 << false << QList<int> {100, 50, 300, 200} << -1;
        }
    }
    void scraperReset0()
    {
        QFETCH(Twin, twin);
        QFETCH(int, cutter);
        QFETCH(bool, inPosition);
        QFETCH(QList<int>, stored);
        QFETCH(int, reference);
        useMachine(0);
        setPlc(kCutter, cutter);
        openTab(twin.pageType);
        QCOMPARE(key("m_ib_grb02_Reset0.Icon"), QStringLiteral("IconMotorRef"));
        QCOMPARE(map()->value("m_ib_grb02_Reset0.Visible").toBool(), true);
        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(twin.offH, 12);
        AppService::setValue(twin.offV, -5);
        setPlc(twin.h + kIst, 1234);
        // A negative value below one unit checks that the sign is kept in the log: -5 has to
        // become -0.05.
        setPlc(twin.v + kIst, -5);
        // Set after the select, so that the refusal comes from Reset0 itself.
        if (!inPosition)
            setPlc(kMotorState, 1);
        sim().clear();
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb02_Reset0_Click();

        const QList<int> onFile = {onDisk(twin.twoMmH), onDisk(twin.twoMmV), onDisk(twin.otherH), onDisk(twin.otherV)};
        QCOMPARE(onFile, stored);
        // Filtered to the two references and the request, in the order in which they were written.
        const QStringList order = writes({twin.h + kRef, twin.v + kRef, kReferenz});
        if (!inPosition) {
            QCOMPARE(key("lbStatus.Text"), QStringLiteral("VerstellmotorenNichtPos"));
            QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));
            QCOMPARE(order, QStringList());
            QCOMPARE(newLines(before), QStringList());
            // After the refusal the typed entry is still there and the group box is still enabled,
            // so Reset0 can be repeated once the motors are in position.
            QCOMPARE(AppService::getValue(twin.offH).toInt(), 12);
            QCOMPARE(vonVisu() & 0x200000u, 0u);
            QCOMPARE(map()->value("m_grb_02.Enabled").toBool(), true);
            return;
        }
        // References first, then the request.
        QCOMPARE(order,
                 (QStringList {twin.h + kRef + '=' + QString::number(reference),
                               twin.v + kRef + '=' + QString::number(reference), kReferenz + "=true"}));
        QCOMPARE(AppService::getValue(twin.offH).toInt(), 0);
        QCOMPARE(AppService::getValue(twin.offV).toInt(), 0);
        QCOMPARE(vonVisu() & 0x200000u, 0x200000u);
        const QStringList lines = newLines(before);
        QCOMPARE(lines.size(), 1);
        // Two decimals as in the log: 77 gives "0.77" and 3159 gives "31.59". Both axes get the
        // same reference, so the text is used twice.
        const QString eich = QString::number(reference / 100.0, 'f', 2);
        const QString side = twin.pageType == 6 ? QStringLiteral("O") : QStringLiteral("U");
        QCOMPARE(lines.first(),
                 twin.reset0Start
                     + QStringLiteral("RZ%1H_Ist=12.34;RZ%1V_Ist=-0.05;RZ%1H_Eich=%2;RZ%1V_Eich=%2;"
                                      "Fräsertyp=Fraesertyp%3")
                           .arg(side, eich)
                           .arg(cutter));
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));
        // Success closes the group box; it has to be selected again for another change.
        QCOMPARE(map()->value("m_grb_02.Enabled").toBool(), false);
    }

    void scraperOffsets_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<int>("entryH");
        // What is expected in the file and in the entry after the limit check. It differs from the
        // typed value in the rows above the maximum.
        QTest::addColumn<int>("storedH");
        QTest::addColumn<QString>("line");
        QTest::newRow("top, 2 mm") << kTop << 0 << 12 << 12
                                   << "Calibration;RZ_O;Offset;Save;RZOH_Off=0.12;RZOV_Off=-0.05;Fräsertyp=Fraesertyp0";
        QTest::newRow("bottom, 3 mm")
            << kBottom << 1 << 12 << 12
            << "Calibration;RZ_U;Offset;Save;RZUH_Off=0.12;RZUV_Off=-0.05;Fräsertyp=Fraesertyp1";
        // 1500 exceeds the maximum of 1000, so 1000 is stored and the log shows 10.00, not 15.00.
        // The vertical -5 is within the limits and stays.
        QTest::newRow("top, above the maximum")
            << kTop << 1 << 1500 << 1000
            << "Calibration;RZ_O;Offset;Save;RZOH_Off=10.00;RZOV_Off=-0.05;Fräsertyp=Fraesertyp1";
        QTest::newRow("bottom, above the maximum")
            << kBottom << 0 << 1500 << 1000
            << "Calibration;RZ_U;Offset;Save;RZUH_Off=10.00;RZUV_Off=-0.05;Fräsertyp=Fraesertyp0";
    }
    void scraperOffsets()
    {
        QFETCH(Twin, twin);
        QFETCH(int, cutter);
        QFETCH(int, entryH);
        QFETCH(int, storedH);
        QFETCH(QString, line);
        useMachine(0);
        setPlc(kCutter, cutter);
        openTab(twin.pageType);
        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(twin.offH, entryH);
        AppService::setValue(twin.offV, -5);
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(onDisk(cutter == 0 ? twin.twoMmH : twin.otherH), storedH);
        QCOMPARE(onDisk(cutter == 0 ? twin.twoMmV : twin.otherV), -5);
        // The pair of the other cutter keeps its value: 300 if the 2-mm pair was saved, 100 if it
        // was the other one.
        QCOMPARE(onDisk(cutter == 0 ? twin.otherH : twin.twoMmH), cutter == 0 ? 300 : 100);
        // The correction also reaches the entry, so the screen shows what was stored.
        QCOMPARE(AppService::getValue(twin.offH).toInt(), storedH);
        QCOMPARE(newLines(before), QStringList {line});
        QCOMPARE(vonVisu() & 0x200000u, 0x200000u);
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));
        if (storedH != entryH)
            QVERIFY2(HMI::CMessageBoxDialog::getText().contains(QStringLiteral("MAX")),
                     qPrintable(HMI::CMessageBoxDialog::getText()));
    }

    void scraperGroupBox3_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::newRow("top") << kTop;
        QTest::newRow("bottom") << kBottom;
    }
    void scraperGroupBox3()
    {
        QFETCH(Twin, twin);
        useMachine(0);
        // Cutter type 1 makes 88 the reference in all steps below. The steps build on each other:
        // positions, references and trimmer offsets set in one are logged by a later one.
        setPlc(kCutter, 1);
        openTab(twin.pageType);
        const bool top = twin.pageType == 6;

        // Select after an edge-type refusal still leaves radio 2 with its text.
        setPlc(kEdgeType, 0);
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("EichungNurMitKantentypRolle3mm"));
        QCOMPARE(m_radioSignals.last(), (QList<int> {0, 1, 0}));
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("RZOffsetFräser"));
        // After the refusal the zero-point bit must not be set, although the group box itself is
        // open.
        QCOMPARE(vonVisu() & 0x1000000u, 0u);

        // Radio 1 preselects the zero point; with both checked, radio 1 wins.
        setPlc(kEdgeType, 1);
        m_calib->m_rb_grb03_01_Click();
        QCOMPARE(vonVisu() & 0x1000000u, 0x1000000u);
        QCOMPARE(m_radioSignals.last(), (QList<int> {1, 0, 0}));
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("RadienziehLautSymbolAnfahren"));
        // Both are checked by hand, which the click handlers do not ask for, to show that the save
        // looks at radio 1 first.
        checkRadios(true, true);
        setPlc(twin.h + kIst, 500);
        sim().clear();
        QStringList before = calibrationLogLines();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(writes({twin.h + kRef, twin.v + kRef, kReferenz}),
                 (QStringList {twin.h + kRef + "=88", twin.v + kRef + "=88", kReferenz + "=true"}));
        // The texts are compared exactly, including the blank after some equal signs, which is not
        // in the same places for the two tabs.
        QCOMPARE(newLines(before),
                 QStringList {
                     top ? "Calibration;RZ_O;0-Point;Save;RZOH_Ist=5.00;RZOV_Ist= 0.00;RZOH_Eich=0.88;RZOV_Eich= 0.88"
                         : "Calibration;RZ_U;0-Point;Save;RZUH_Ist=5.00;RZUV_Ist=0.00;RZUH_Eich=0.88;RZUV_Eich= 0.88"});
        // The save takes back the zero-point preselection and unchecks the radios, so a new select
        // is needed for the next step.
        QCOMPARE(vonVisu() & 0x1000000u, 0u);
        QCOMPARE(m_radioSignals.last(), (QList<int> {0, 0, 0}));

        // Radio 2 stores the trimmer offsets without a referencing request.
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(m_radioSignals.last(), (QList<int> {0, 1, 0}));
        AppService::setValue(twin.trimH, 31);
        AppService::setValue(twin.trimV, -42);
        sim().clear();
        before = calibrationLogLines();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(onDisk(twin.trimPosH), 31);
        QCOMPARE(onDisk(twin.trimPosV), -42);
        // Trimmer offsets are parameters and do not move the axes' zero points, so no reference
        // may be written. The PLC is told through the re-initialisation bit checked below.
        QCOMPARE(writes({twin.h + kRef, twin.v + kRef, kReferenz}), QStringList());
        QCOMPARE(
            newLines(before),
            QStringList {top ? "Calibration;RZ_O;0-Point milling cutter with the use of a radius cutting blade;Save;"
                               "OHOffRZ=0.31;OVOffRZ=-0.42"
                             : "Calibration;RZ_U;0-Point;Save;UHOffRZ=0.31;UVOffRZ = -0.42;Offset milling cutter "
                               "with the use of a radius cutting blade"});
        QCOMPARE(key("m_VarIn_grb03_02.BackColor"), QStringLiteral("#9c9c9c"));
        QCOMPARE(vonVisu() & 0x200000u, 0x200000u);

        // Neither radio: nothing stored.
        m_calib->m_ib_Select_grb03_Click();
        // The select has just checked radio 2, so it has to be unchecked by hand to get to the
        // case without a choice.
        checkRadios(false, false);
        before = calibrationLogLines();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(newLines(before), QStringList());
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("KeineVorwahl"));
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));

        // Cancel with radio 2 logs the trimmer offsets, without a radio the cancel text.
        checkRadios(false, true);
        before = calibrationLogLines();
        m_calib->m_ib_grb03_Res_Click();
        QCOMPARE(newLines(before),
                 QStringList {top ? "Calibration;RZ_O;0-Point milling cutter with the use of a radius "
                                    "cutting blade;Canceled;OHOffRZ=0.31;OVOffRZ=-0.42"
                                  : "Calibration;RZ_U;0-Point;Canceled;UHOffRZ=0.31;UVOffRZ = -0.42"});
        m_calib->m_ib_Select_grb03_Click();
        checkRadios(false, false);
        before = calibrationLogLines();
        m_calib->m_ib_grb03_Res_Click();
        // No calibration line is added here. The entry is a plain one ending in ";Abbruch", which
        // is why the last line of the whole log is read next.
        QCOMPARE(calibrationLogLines(), before);
        QVERIFY2(lastLogLine().endsWith(QStringLiteral(";Abbruch")), qPrintable(lastLogLine()));

        // Group box 4's cancel: both lines, both references -1.
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("AchsposManuEichen"));
        sim().clear();
        before = calibrationLogLines();
        m_calib->m_ib_grb04_Res_Click();
        const QString h = top ? "RZOH" : "RZUH";
        const QString v = top ? "RZOV" : "RZUV";
        // 5.00 is the position set above and 0.88 the reference written by the radio 1 save, which
        // still stands in the simulator at this point. Horizontal and vertical get a line each.
        QCOMPARE(newLines(before),
                 (QStringList {QStringLiteral("Calibration;%1;Manual;Canceled;%1_Ist=5.00;%1_Eich=0.88").arg(h),
                               QStringLiteral("Calibration;%1;Manual;Canceled;%1_Ist=0.00;%1_Eich=0.88").arg(v)}));
        QCOMPARE(writes({twin.h + kRef, twin.v + kRef}), (QStringList {twin.h + kRef + "=-1", twin.v + kRef + "=-1"}));
    }

    void scraperPreselection_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::newRow("top scraper") << 6;
        QTest::newRow("bottom scraper") << 7;
        QTest::newRow("corner rounding") << 8;
    }
    void scraperPreselection()
    {
        QFETCH(int, pageType);
        // Radius scrapers fitted (the constraints switch off what is not).
        useMachine(kScraperOption | (pageType == 8 ? kCornerOption : 0u));
        setPlc(kVonVisu, 0x4u);
        openTab(pageType);
        if (pageType != 8) {
            QCOMPARE(key("m_cb_grb01_03.VWItem.Name"), kHmi + kVonVisu);
            // Bit number 2 is the mask 0x4 set in the PLC before the tab was opened.
            QCOMPARE(map()->value("m_cb_grb01_03.VWItem.BitNumber").toInt(), 2);
            QCOMPARE(key("m_cb_grb01_03.LocalizedText"), QStringLiteral("ServiceWartung"));
        }
        // Both bits have to be off after the select. They are set beforehand so that the check
        // proves they are cleared and not just left at 0.
        V::setProgramm_Aggregate_Status(0x1000 | 0x4000);
        m_calib->m_ib_Select_grb02_Click();
        const quint32 status = V::getProgramm_Aggregate_Status();
        // The mask holds six bits, but the expected value four: 0x1000 and 0x4000 are in the mask
        // to show that they are off.
        QCOMPARE(status & (0x800 | 0x1000 | 0x2000 | 0x4000 | 0x40000 | 0x80000),
                 0x800u | 0x2000u | 0x40000u | 0x80000u);
        if (pageType == 8)
            QCOMPARE(status & 0x38000u, 0x38000u);
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("Yellow"));
        QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Prog.bProgLoaded")).toBool(), true);
        // The value held in the property map, not the one in the PLC. The scraper tabs keep the
        // preselection through the select, the corner tab drops it.
        const quint32 preselection = map()->value("m_cb_grb01_03.VWItem.Value").toUInt();
        QCOMPARE(preselection & 0x4u, pageType == 8 ? 0u : 0x4u);
        m_calib->m_ib_grb02_Res_Click();
        // The cancel clears the bit in the map for all three tabs, while the PLC keeps its own.
        QCOMPARE(map()->value("m_cb_grb01_03.VWItem.Value").toUInt() & 0x4u, 0u);
        // The PLC bit is the check box's alone.
        QCOMPARE(vonVisu() & 0x4u, 0x4u);
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("Abbruch"));
    }

    // ---- corner rounding ------------------------------------------------------------

    void cornerVariants_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<bool>("twoMotors");
        QTest::newRow("one motor") << kCornerOption << 0u << false;
        QTest::newRow("two motors, hardware 1") << (kCornerOption | 0x4000u) << 0u << true;
        // Two motors can come from either option word: 0x4000 at position 0 or 0x8 at position 98.
        // Both have to give the same screen.
        QTest::newRow("two motors, hardware 2") << kCornerOption << 0x8u << true;
    }
    void cornerVariants()
    {
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(bool, twoMotors);
        useMachine(options, options98);
        openTab(8);
        // With two motors the first row belongs to another axis, not to the single motor's axis
        // plus one more.
        const QString row1 = twoMotors ? QStringLiteral("V_R3Axis3") : QStringLiteral("V_Axis3");
        QCOMPARE(key("m_VarIn_grb01_01.VWItem.Name"), kHmi + row1 + QStringLiteral(".diVisuPositionAnzeige"));
        QCOMPARE(key("m_VarIn_grb01_01.VWItemTargetName"), kHmi + row1 + QStringLiteral(".diVisuPositionSoll"));
        QCOMPARE(key("m_VarIn_grb04_01.VWItem.Name"), kHmi + row1 + kRef);
        QCOMPARE(key("m_VarOut_grb04_01.VWItem.Name"), kHmi + row1 + kIst);
        QCOMPARE(key("m_VarIn_grb02_01.VWItem.Name"), QStringLiteral("Eich.044_ER_HorizOffWerk"));
        QCOMPARE(map()->value("m_VarIn_grb03_01.Visible").toBool(), false);
        // The controls of the second row, which must be shown or hidden together. The list has to
        // grow with any further control of that row.
        for (const char *name : {"m_pb_grb01_02", "m_VarIn_grb01_02", "m_VarIn_grb02_02", "m_rb_grb03_02",
                                 "m_VarIn_grb04_02", "m_VarOut_grb04_02"})
            QCOMPARE(map()->value(QLatin1String(name) + QStringLiteral(".Visible")).toBool(), twoMotors);
        if (twoMotors) {
            QCOMPARE(key("m_VarIn_grb01_02.VWItem.Name"), kHmi + QStringLiteral("V_R3Axis4.diVisuPositionAnzeige"));
            QCOMPARE(key("m_VarIn_grb02_02.VWItem.Name"), QStringLiteral("Eich.044_ER_HorizOffWerkUnten"));
            QCOMPARE(key("m_VarOut_grb04_02.VWItem.Name"), kHmi + QStringLiteral("V_R3Axis4") + kIst);
            QCOMPARE(key("m_pb_grb03_12.Images"), QStringLiteral("Image_044_ER2M_UntenHorizRef_0"));
            QCOMPARE(key("m_pb_grb01_01.Images"), QStringLiteral("Image_044_ER2M_ObenHorizSet_0"));
        } else {
            QCOMPARE(key("m_VarIn_grb01_02.VWItem.Name"), QString());
            QCOMPARE(key("m_pb_grb01_01.Images"), QStringLiteral("Image_044_ER_HorizSet_0"));
            QCOMPARE(key("m_pb_grb04_01.Images"), QStringLiteral("Image_044_ER_HorizRef_0"));
        }
        // The help image is the same for one and two motors, so it is compared outside the
        // branches.
        QCOMPARE(key("m_pb_grb03_01.Images"), QStringLiteral("Image_044_ER_HorizHelp_0"));
        QCOMPARE(map()->value("m_ib_grb02_Reset0.Visible").toBool(), false);
        QCOMPARE(map()->value("m_cb_grb01_03.Visible").toBool(), false);
    }

    void cornerOffsets_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("canceled");
        // 150 is logged as 1.50. With one motor the lower offset is checked and stored as well,
        // but does not appear in the line.
        QTest::newRow("one motor") << kCornerOption << "Calibration;ER_Horiz;Offset;Save;ER_HorizOff=1.50"
                                   << "Calibration;ER_Horiz;Offset;Canceled;ER_HorizOff=2.00";
        QTest::newRow("two motors") << (kCornerOption | 0x4000u)
                                    << "Calibration;ER_Horiz;Offset;Save;ER_HorizO_Off=1.50;ER_HorizU_Off=10.00"
                                    << "Calibration;ER_Horiz;Offset;Canceled;ER_HorizO_Off=2.00;ER_HorizU_Off=10.00";
    }
    void cornerOffsets()
    {
        QFETCH(quint32, options);
        QFETCH(QString, line);
        QFETCH(QString, canceled);
        useMachine(options, 0, {{44, 1}, {59, 2}});
        openTab(8);
        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(QStringLiteral("Eich.044_ER_HorizOffWerk"), 150);
        // Checked and stored in both variants: beyond the maximum, corrected.
        AppService::setValue(QStringLiteral("Eich.044_ER_HorizOffWerkUnten"), 2000);
        QStringList before = calibrationLogLines();
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(onDisk(44), 150);
        // 2000 is above the maximum and becomes 1000, also with one motor, where the field for it
        // is hidden.
        QCOMPARE(onDisk(59), 1000);
        QCOMPARE(newLines(before), QStringList {line});
        QCOMPARE(key("lbStatus.Text"), line);
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));
        QCOMPARE(vonVisu() & 0x200000u, 0x200000u);

        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(QStringLiteral("Eich.044_ER_HorizOffWerk"), 200);
        before = calibrationLogLines();
        m_calib->m_ib_grb02_Res_Click();
        // The upper offset is logged as typed, 200 as 2.00, while the lower one still shows 10.00
        // from the corrected save.
        QCOMPARE(newLines(before), QStringList {canceled});
        // Back to the 150 saved above, not the 1 the module started with.
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.044_ER_HorizOffWerk")).toInt(), 150);
    }

    void cornerZeroPoint_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        // The axis expected to receive the reference. An empty name marks the row in which the
        // save is refused.
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("line");
        QTest::newRow("one motor") << kCornerOption << true << false << "V_Axis3"
                                   << "Calibration;ER_Horiz;0-Point;Save;ER_Horiz_Ist=0.00;ER_Horiz_Eich=1.23";
        QTest::newRow("two motors, top") << (kCornerOption | 0x4000u) << true << false << "V_R3Axis3"
                                         << "Calibration;ER_Horiz;0-Point;Save;ER_HorizO_Ist=0.00;ER_HorizO_Eich=1.23";
        // With both radios checked the first one decides, so just the upper axis gets a reference.
        QTest::newRow("two motors, both checked")
            << (kCornerOption | 0x4000u) << true << true << "V_R3Axis3"
            << "Calibration;ER_Horiz;0-Point;Save;ER_HorizO_Ist=0.00;ER_HorizO_Eich=1.23";
        QTest::newRow("two motors, bottom")
            << (kCornerOption | 0x4000u) << false << true << "V_R3Axis4"
            << "Calibration;ER_Horiz;0-Point;Save;ER_HorizU_Ist=0.00;ER_HorizU_Eich=1.23";
        QTest::newRow("no radio") << kCornerOption << false << false << ""
                                  << "";
    }
    void cornerZeroPoint()
    {
        QFETCH(quint32, options);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QString, axis);
        QFETCH(QString, line);
        useMachine(options);
        openTab(8);
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("Eckenrunden0Punkt"));
        QCOMPARE(m_radioSignals.last(), (QList<int> {1, 0, 0}));
        // With two motors the click moves the choice to the second radio. With one motor that
        // radio is hidden and the signal is not compared.
        m_calib->m_rb_grb03_02_Click();
        if (options & 0x4000u)
            QCOMPARE(m_radioSignals.last(), (QList<int> {0, 1, 0}));
        // Overrides what the clicks left, so each row starts its save with exactly its own
        // combination.
        checkRadios(first, second);
        // The corner axes take the edge-thickness setpoint as their reference: 123 is written to
        // the axis and logged as 1.23.
        setPlc(QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll"), 123);
        sim().clear();
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb03_Save_Click();
        // Lists the axes of both variants, so a reference that goes to the wrong axis or to a
        // second one also fails the comparison.
        const QStringList references = {"V_Axis3" + kRef, "V_R3Axis3" + kRef, "V_R3Axis4" + kRef, kReferenz};
        if (axis.isEmpty()) {
            QCOMPARE(writes(references), QStringList());
            QCOMPARE(key("lbStatus.Text"), QStringLiteral("KeineVorwahl"));
            QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("red"));
            QCOMPARE(newLines(before), QStringList());
            return;
        }
        QCOMPARE(writes(references), (QStringList {axis + kRef + "=123", kReferenz + "=true"}));
        QCOMPARE(newLines(before), QStringList {line});
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("green"));
    }

    void cornerManual_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QStringList>("lines");
        // One motor logs V_Axis3 with its position 7 as 0.07 and no pending reference. Two motors
        // log V_R3Axis3 with its pending 300 as 3.00 and then V_R3Axis4; the 7 does not appear
        // there.
        QTest::newRow("one motor") << kCornerOption
                                   << QStringList {"Calibration;ER_H;Manual;Canceled;ER_H_Ist=0.07;ER_H_Eich=-0.01"};
        QTest::newRow("two motors") << (kCornerOption | 0x4000u)
                                    << QStringList {
                                           "Calibration;ER_HO;Manual;Canceled;ER_HO_Ist=0.00;ER_HO_Eich=3.00",
                                           "Calibration;ER_HU;Manual;Canceled;ER_HU_Ist=0.00;ER_HU_Eich=-0.01"};
    }
    void cornerManual()
    {
        QFETCH(quint32, options);
        QFETCH(QStringList, lines);
        useMachine(options);
        openTab(8);
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(key("lbStatus.Text"), QStringLiteral("ER_HorizManuelEichen"));
        // Lower case here, whereas the select of group box 2 gives "Yellow". The comparison is
        // case-sensitive, so the two spellings cannot be exchanged.
        QCOMPARE(key("lbStatus.BackColor"), QStringLiteral("yellow"));
        setPlc(QStringLiteral("V_Axis3") + kIst, 7);
        setPlc(QStringLiteral("V_R3Axis3") + kRef, 300);
        sim().clear();
        const QStringList before = calibrationLogLines();
        m_calib->m_ib_grb04_Res_Click();
        QCOMPARE(newLines(before), lines);
        // The cancel clears the references of all three axes in both variants, including those of
        // the variant that is not fitted.
        QCOMPARE(writes({"V_Axis3" + kRef, "V_R3Axis3" + kRef, "V_R3Axis4" + kRef}),
                 (QStringList {"V_Axis3" + kRef + "=-1", "V_R3Axis3" + kRef + "=-1", "V_R3Axis4" + kRef + "=-1"}));
    }
};

PANEL_GUI_TEST_MAIN(TestCalibrationTabs2)
#include "tst_calibrationtabs2.moc"
