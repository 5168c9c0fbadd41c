// The handlers of the chain conveyor, glue pot, height/fence/pressure unit, edge
// excess and combination trimmer tabs against the running backend and the PLC
// simulator: parameter files on disk, PLC writes in their order, log lines.
#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/calibrationaxes.h"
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

#include <limits>
#include <memory>

namespace {

using Calib = CCalibrationAggregate;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;
using Parameters::ParameterAccess;

using VorlaFixture::kHmi;
// The simulator records a write under the variable's full symbol name, so writesOf() and
// firstWrite() put this prefix before a path. Reads and presets through AppService take the same
// path behind kHmi instead.
const QString kSym = QStringLiteral("Application.GV_Visu.");
// Control word shared by the tabs. The tests below expect bit 0x2 for the running glue pot
// diagnosis, 0x800000 and 0x4000000 for the zero-point preselection of the trimmer and the height
// tabs, and 0x200000 after a successful save. A handler may change its own bit only, so several
// tests preset a foreign bit and check that it survives.
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kEdgeType = QStringLiteral("V_Maschine.Prog.byKantentyp");
const QString kCutter = QStringLiteral("V_Maschine.Prog.byFraesertyp");
const QString kThickness = QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll");
const QString kFenceTarget = QStringLiteral("V_AxisLine.diVisuPositionSoll");
// Referencing request. The zero-point saves must write it last, after the reference values and
// after the preselection bit has been cleared.
const QString kRequest = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz");
const QString kLoaded = QStringLiteral("V_Maschine.Prog.bProgLoaded");

// Path of an axis' pending reference value. init() puts -1 there, which the save handlers treat as
// nothing pending.
QString ref(const char *block)
{
    return QString::fromLatin1(block) + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue");
}

// Path of the actual position that appears as "_Ist" in the log lines. The raw number carries one
// decimal for the height axis and two for the others: 1234 is 123.4 for V_AxisHoeh but 12.34 for
// V_AxisLine.
QString actual(const char *block)
{
    return QString::fromLatin1(block) + QStringLiteral(".diIstPosOhneKorrektur");
}

using VorlaFixture::setPlc;

QVariant plc(const QString &path)
{
    return AppService::getValue(kHmi + path);
}

// Calibration lines of the current year's log, cut so that they start at "Calibration;" and can be
// compared as whole strings without what the logger puts in front. Lines without that word, such
// as a plain "Abbruch", are dropped; lastLogLine() finds those. A log that cannot be opened counts
// as empty.
QStringList logLines()
{
    QFile file(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
               + QStringLiteral("_Log.log"));
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Calibration;")))
                lines << line.mid(line.indexOf(QLatin1String("Calibration;")));
    return lines;
}

// A parameter as stored on disk.
qint32 stored(quint8 module, quint8 position)
{
    // Without this call Get() could answer from the cache, and a value that was never written to
    // the file would pass as saved.
    ParameterAccess::finalize();
    return ParameterAccess::Get(module, position);
}

// What a test wants to differ from the default machine, applied by useMachine(). Entries of
// module0 and module1 are laid over the defaults one by one, while a non-empty module2, module31
// or module35 replaces the default module as a whole: giving only positions 12 and 13 of module 2
// leaves out its limits at 3 and 4.
struct Machine
{
    // Option word, stored at position 0 of module 1. On the height tab the bits 0x20000, 0x40000
    // and 0x80000 take away the controls of height, pressure unit and fence, in that order; 0x8
    // stands for a machine with a fence.
    quint32 options = 0;
    Module module0;
    Module module1;
    Module module2;
    Module module31;
    Module module35;
};

} // namespace

// One backend and one simulator serve all the tests, so PLC values, parameter files and the log
// carry over from row to row; init() and useMachine() bring them back to a known state. A test
// usually writes the files with useMachine(), presets PLC values, opens a tab with open(), calls
// the click handlers in the operator's order and then checks status, files, writes and log.
class TestCalibrationTabs : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Declared after the fixture and reset in cleanupTestCase() before the backend stops, so the
    // screen never outlives the backend it works on.
    std::unique_ptr<Calib> m_calib;
    // Number of calibration lines in the log when the screen was opened. The log grows over the
    // whole run, so newLogLines() skips this many; a test with several stages sets it again in
    // between.
    int m_logBefore = 0;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Controls have no widgets here. Their state lives in the property map under
    // "control.property", which the handlers read and write, so the tests look at the same entries
    // a page would bind to.
    QVariant key(const QString &name) { return m_calib->controlPropertyData()->value(name); }
    void setKey(const QString &name, const QVariant &value) { m_calib->controlPropertyData()->insert(name, value); }
    QStringList newLogLines() { return logLines().mid(m_logBefore); }
    // Last line of the whole log, whatever its kind, for entries that logLines() filters out. The
    // outer trim removes the final line break, without which the last element of the split would
    // be an empty string.
    static QString lastLogLine()
    {
        QFile file(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
                   + QStringLiteral("_Log.log"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('\n')).last().trimmed();
    }
    // The aggregate status of the PLC, which the handlers cache, and of the program.
    static void setAggregates(quint32 status)
    {
        // Both copies have to agree before a click: a handler starting from a stale status would
        // keep or drop the wrong bits, and the masks checked afterwards would mean nothing.
        setPlc(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv"), status);
        V::setProgramm_Aggregate_Status(status);
    }

    // Module 1 holds 1000 + position at every position 1 to 99 unless given.
    void useMachine(const Machine &machine)
    {
        // Each value names its own position, so a wrong index shows up at once: an old offset
        // logged as 10.37 is the raw 1037 and can only come from position 37.
        Module m1;
        for (int position = 1; position < 100; ++position)
            m1[position] = 1000 + position;
        m1[45] = 0;
        m1[98] = 0;
        for (auto it = machine.module1.begin(); it != machine.module1.end(); ++it)
            m1[it.key()] = it.value();
        // Written after the test's own entries, so position 0 always comes from the options field,
        // even if module1 holds a 0 key.
        m1[0] = qint32(machine.options);
        // Edge thickness limits of the four edge types, which the constraint pass applies.
        Module m0 {{0, 0}, {14, 5000}, {15, 5000}, {16, 5000}, {17, 5000}};
        // Laid over the defaults in the same way as module 1: a test that sets only position 47
        // keeps the thickness limits at 14 to 17.
        for (auto it = machine.module0.begin(); it != machine.module0.end(); ++it)
            m0[it.key()] = it.value();
        QVERIFY(VorlaFixture::writeParameterModule(0, m0));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        QVERIFY(VorlaFixture::writeParameterModule(
            2, machine.module2.isEmpty() ? Module {{3, -5000}, {4, 5000}, {7, 77}, {8, 88}} : machine.module2));
        QVERIFY(
            VorlaFixture::writeParameterModule(31, machine.module31.isEmpty() ? Module {{59, 59}} : machine.module31));
        QVERIFY(
            VorlaFixture::writeParameterModule(35, machine.module35.isEmpty() ? Module {{55, 0}} : machine.module35));
        // The files were replaced behind the cache's back. Dropping it makes the next Get() read
        // the new machine.
        ParameterAccess::finalize();
    }
    // A new screen on the page type, with a page double that answers the radio choice.
    void open(int pageType)
    {
        // A fresh aggregate for each call, so no selection, colour or remembered value of the
        // previous row reaches this one. The old one is destroyed by the reset.
        m_calib.reset(new Calib(nullptr));
        QQmlPropertyMap *map = m_calib->controlPropertyData();
        // Stands in for the page's radio buttons: the aggregate only signals which one is to be
        // checked, and the handlers later read the CheckedState entries back. It is connected
        // before the tab is selected, so a choice made while opening is not lost. With the
        // aggregate as context object the connection ends with it.
        connect(m_calib.get(), &Calib::resetRadioButton, m_calib.get(), [map](int first, int second, int third) {
            map->insert(QStringLiteral("m_rb_grb03_01.CheckedState"), first != 0);
            map->insert(QStringLiteral("m_rb_grb03_02.CheckedState"), second != 0);
            map->insert(QStringLiteral("m_rb_grb03_03.CheckedState"), third != 0);
        });
        m_calib->tabControl_Eichen_SelectedIndexFkt(pageType);
        // Clearing the writes and counting the log lines come after the tab change, so whatever
        // the opening wrote or logged is not taken for the work of a later click.
        sim().clear();
        m_logBefore = logLines().size();
    }
    // The PLC writes of a variable, in order.
    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        // The values stay in the order of writing, so the size tells how often a handler wrote the
        // variable.
        return result;
    }
    // Index of the first write of the variable (matching the test) in all writes; -1 without.
    int firstWrite(const QString &path, const std::function<bool(const QVariant &)> &match = nullptr)
    {
        // The index runs over the writes of all variables, which is what makes two results
        // comparable: a smaller index means an earlier write. A missing write gives -1, which is
        // smaller than any real index, so an order check also needs a ">= 0" on its first link.
        const QVector<PlcSim::WriteRecord> writes = sim().writes();
        for (int i = 0; i < writes.size(); ++i)
            if (writes.at(i).name == kSym + path && (!match || match(writes.at(i).value)))
                return i;
        return -1;
    }
    QString status() { return key(QStringLiteral("lbStatus.Text")).toString(); }
    QString statusColour() { return key(QStringLiteral("lbStatus.BackColor")).toString(); }
    // The radio number, 1 to 3, is part of the control's name. On the height tab they stand for
    // height, fence and pressure unit, on the trimmer tabs 1 is the step and 2 the radius.
    bool checked(int radio) { return key(QStringLiteral("m_rb_grb03_0%1.CheckedState").arg(radio)).toBool(); }
    quint32 vonVisu() { return plc(kVonVisu).toUInt(); }

private slots:
    void initTestCase()
    {
        // prepare() returns an error text and an empty string on success. The parameter files are
        // written between prepare() and start(), so the backend finds a complete machine when it
        // comes up.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        useMachine({});
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase()
    {
        m_calib.reset();
        m_fixture.stop();
    }
    void init()
    {
        // Qt Test calls this before every data row, not just once per test function. Values needed
        // by a single test are therefore set in the test itself, after this has run.
        setPlc(kVonVisu, 0u);
        setPlc(QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke"), 0);
        // Edge type 1 is the one with which the height tab's zero point can be selected; a row
        // that wants the refusal overrides it.
        setPlc(kEdgeType, 1);
        setPlc(kCutter, 0);
        // -1 marks "no value entered". A number left here by an earlier row would be logged as
        // pending by the next manual save. In the cancel lines it shows up scaled, as -0.01.
        for (const Calibration::AxisRow &axis : Calibration::kAxes)
            AppService::setValue(Calibration::axisTag(axis, "cmd.di0x4B_WriteReferenzWithValue"), -1);
        setAggregates(0);
        V::setProgramm_Aggregate_Status2(0);
        // An old message text would otherwise satisfy a check for a refusal that raised no message
        // at all.
        HMI::CMessageBoxDialog::setText(QString());
    }

    // ---- chain conveyor -------------------------------------------------------------

    void chainConveyorSave_data()
    {
        // Lengths and circumferences are in tenths of a millimetre: 20012 is shown as 2001.2. The
        // save computes the new circumference as old circumference x measured length / machine
        // length, and accepts it only within minimum and maximum.
        QTest::addColumn<qint32>("circumference");
        QTest::addColumn<qint32>("minimum");
        QTest::addColumn<qint32>("maximum");
        QTest::addColumn<qint32>("length");
        QTest::addColumn<qint32>("measured");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<qint32>("result"); // the stored circumference

        // Label that starts the messages about the measured length; those about the length from
        // the PLC start with another one, so a row also proves which of the two values was blamed.
        const QString measuredKey = QStringLiteral("GemesseneWerkstücklänge");
        QTest::newRow("machine length 0")
            << 4000 << 3000 << 5000 << 0 << 20012 << QStringLiteral("LängeWerkstück: = 0 ") << 4000;
        QTest::newRow("measured length 0")
            << 4000 << 3000 << 5000 << 20000 << 0 << measuredKey + QStringLiteral(": = 0 ") << 4000;
        // The limit itself is refused: 15000 is exactly 1500 mm. The rows further down use 15001,
        // the smallest machine length that passes.
        QTest::newRow("machine length 1500 mm")
            << 4000 << 3000 << 5000 << 15000 << 20000 << QStringLiteral("LängeWerkstück: > 1500 mm") << 4000;
        QTest::newRow("measured length 1500 mm")
            << 4000 << 3000 << 5000 << 20000 << 15000 << measuredKey + QStringLiteral(": > 1500 mm") << 4000;
        // The limit is reported as the measured length that would just reach it, not as a
        // circumference: 20000 x 3500 / 4000 = 17500, shown as 1750 mm, and 16000 lies below it.
        QTest::newRow("below the minimum")
            << 4000 << 3500 << 5000 << 20000 << 16000 << measuredKey + QStringLiteral(": 1600 mm < min: 1750") << 4000;
        // The same conversion for the upper limit: 20000 x 5000 / 4000 = 25000, shown as 2500 mm,
        // and 30000 lies above it.
        QTest::newRow("above the maximum")
            << 4000 << 3000 << 5000 << 20000 << 30000 << measuredKey + QStringLiteral(": 3000 mm > max: 2500") << 4000;
        // 4000 x 20012 / 20000 = 4002.4, stored as 4002 because parameters are whole numbers; the
        // log shows it as 400.2.
        QTest::newRow("accepted") << 4000 << 3000 << 5000 << 20000 << 20012 << QString() << 4002;
        // U x M does not fit into 32 bits: 2400000000 / 15001.
        QTest::newRow("long product") << 40000 << 0 << 200000 << 15001 << 60000 << QString() << 159989;
        // C itself does not fit into the 32-bit parameter.
        QTest::newRow("beyond 32 bits") << 2000000000 << 0 << std::numeric_limits<qint32>::max() << 15001 << 60000
                                        << measuredKey + QStringLiteral(": 6000 mm > max: 1610.7") << 2000000000;
    }
    // Select followed by Save for one row. A refused save must leave file, control word and log as
    // they were, and an accepted one must change all three. In the row beyond 32 bits the limit in
    // the message is 15001 x 2147483647 / 2000000000 = 16107.2, shown as 1610.7.
    void chainConveyorSave()
    {
        QFETCH(qint32, circumference);
        QFETCH(qint32, minimum);
        QFETCH(qint32, maximum);
        QFETCH(qint32, length);
        QFETCH(qint32, measured);
        QFETCH(QString, message);
        QFETCH(qint32, result);
        Machine machine;
        machine.module1 = {{43, circumference}};
        machine.module2 = {{12, minimum}, {13, maximum}};
        useMachine(machine);
        // Two bits that do not belong to this tab. They have to be there again afterwards, which
        // shows that the save adds its bit to the word instead of overwriting it.
        setPlc(kVonVisu, 0x101u);
        open(0);
        setPlc(QStringLiteral("V_Maschine.Ag013_KF.diWerkstuecklaenge"), length);
        AppService::setValue(QStringLiteral("Eich.013_KF_WerkstueckGemessen"), measured);

        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(status(), QStringLiteral("KettenfördererManuellEichenVorwahl"));
        m_calib->m_ib_grb04_Save_Click();
        // Checked on both paths: for a refused row the expected result is the old circumference,
        // so this also proves that nothing was stored.
        QCOMPARE(stored(1, 43), result);
        if (!message.isEmpty()) {
            QCOMPARE(status(), message);
            QCOMPARE(HMI::CMessageBoxDialog::getText(), message);
            QCOMPARE(statusColour(), QStringLiteral("red"));
            QCOMPARE(vonVisu(), 0x101u);
            QVERIFY(newLogLines().isEmpty());
            // The group stays enabled after a refusal, so the operator can correct the entry and
            // save again.
            QVERIFY(key(QStringLiteral("m_grb_04.Enabled")).toBool());
            return;
        }
        QCOMPARE(statusColour(), QStringLiteral("green"));
        // 0x101 from the preset plus 0x200000 from the save.
        QCOMPARE(vonVisu(), 0x200101u);
        const QStringList lines = newLogLines();
        QCOMPARE(lines.size(), 1);
        // The operator sees the very line that was logged, so the status text needs no expected
        // string of its own.
        QCOMPARE(status(), lines.first());
        if (result == 4002)
            QCOMPARE(lines.first(),
                     QStringLiteral("Calibration;Chain Conveyors;Distance Measurement;Save;"
                                    "Circulation_K-Wheel=400.2;Calibration value=2000;Measured value=2001.2"));
    }

    // The cancel logs the two lengths without a circumference, since none was computed, and gives
    // the neighbouring groups the colour they had after opening.
    void chainConveyorCancel()
    {
        useMachine({});
        open(0);
        QCOMPARE(key(QStringLiteral("m_grb_02.BackColor")).toString(), QStringLiteral("#808080"));
        setPlc(QStringLiteral("V_Maschine.Ag013_KF.diWerkstuecklaenge"), 20000);
        AppService::setValue(QStringLiteral("Eich.013_KF_WerkstueckGemessen"), 20012);
        m_calib->m_ib_Select_grb04_Click();
        m_calib->m_ib_grb04_Res_Click();
        QCOMPARE(newLogLines(),
                 QStringList {
                     QStringLiteral("Calibration;Chain Conveyors;Distance Measurement;Canceled;Calibration value=2000;"
                                    "Measured value=2001.2")});
        QCOMPARE(status(), QStringLiteral("Abbruch"));
        QCOMPARE(key(QStringLiteral("m_grb_02.BackColor")).toString(), QStringLiteral("#808080"));
        QCOMPARE(key(QStringLiteral("m_grb_03.BackColor")).toString(), QStringLiteral("#808080"));

        // After a save the general reset gives the boxes the idle colour.
        Machine machine;
        machine.module1 = {{43, 4000}};
        machine.module2 = {{12, 3000}, {13, 5000}};
        // The files change under the open screen; no new open() follows, so the second Select and
        // Save have to work with the new limits. The lengths set above still apply: 4002 lies
        // between 3000 and 5000.
        useMachine(machine);
        m_calib->m_ib_Select_grb04_Click();
        m_calib->m_ib_grb04_Save_Click();
        QCOMPARE(statusColour(), QStringLiteral("green"));
        QCOMPARE(key(QStringLiteral("m_grb_02.BackColor")).toString(), QStringLiteral("#9c9c9c"));
        QCOMPARE(key(QStringLiteral("m_grb_03.BackColor")).toString(), QStringLiteral("#9c9c9c"));
    }

    // ---- glue pot -------------------------------------------------------------------

    void gluePot_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<bool>("fenceTarget");
        // Both machines have a fence (0x8), but 0x80000 in the second says that it has no axis.
        // Only with an axis may the handler write a fence target.
        QTest::newRow("fence with its axis") << 0x8u << true;
        QTest::newRow("fence without axis") << 0x80008u << false;
    }
    // Follows the diagnosis from opening the tab through Select to the cancel, with the order of
    // the writes in between.
    void gluePot()
    {
        QFETCH(quint32, options);
        QFETCH(bool, fenceTarget);
        Machine machine;
        machine.options = options;
        // 321 matches no default, so finding it as edge thickness proves that the handler took it
        // from module 0, position 15.
        machine.module0 = {{15, 321}};
        useMachine(machine);
        const QString word = kHmi + kVonVisu;
        open(1);
        // The visible box shows the diagnosis bit; the hidden one carries the word as well.
        QCOMPARE(key(QStringLiteral("m_cb_grb03_03.Visible")).toBool(), true);
        QCOMPARE(key(QStringLiteral("m_cb_grb03_03.VWItem.BitNumber")).toInt(), 1);
        QCOMPARE(key(QStringLiteral("m_cb_grb03_03.VWItem.Name")).toString(), word);
        QCOMPARE(key(QStringLiteral("m_cb_grb01_03.VWItem.Name")).toString(), word);
        QCOMPARE(key(QStringLiteral("m_grb_01.Visible")).toBool(), false);
        QCOMPARE(key(QStringLiteral("m_ib_grb03_Save.Visible")).toBool(), false);

        // Sets trimmer mode bits and two further ones, so that their disappearance after Select is
        // the work of the handler and not simply the state left by init().
        setAggregates(0x800 | 0x1000 | 0x2000 | 0x4000 | 0x40000 | 0x80000);
        setPlc(kVonVisu, 0x100u);
        // A marker that no handler computes. If it is still there after the click, the fence
        // target was not written, which is what the row without an axis expects.
        setPlc(kFenceTarget, 999);
        setPlc(kLoaded, false);
        // The presets above are not part of the sequence. The order checks below need a list that
        // starts with the click.
        sim().clear();
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(V::getProgramm_Aggregate_Status() & 0xCF800u, 0u);
        QCOMPARE(plc(kThickness).toInt(), 321);
        QCOMPARE(plc(kFenceTarget).toInt(), fenceTarget ? 0 : 999);
        QCOMPARE(plc(kLoaded).toBool(), true);
        // The preset 0x100 plus the diagnosis bit 0x2.
        QCOMPARE(vonVisu(), 0x102u);
        QCOMPARE(status(), QStringLiteral("LeimbeckenDiagnose"));
        QCOMPARE(statusColour(), QStringLiteral("yellow"));
        // The diagnosis starts last, with the aggregates set and the program loaded.
        const int loaded = firstWrite(kLoaded);
        // Looks for the first write that has the bit set, as the control word can also be written
        // without it, and such a write would say nothing about the start of the diagnosis.
        const int diagnosis = firstWrite(kVonVisu, [](const QVariant &v) { return (v.toUInt() & 0x2u) != 0; });
        QVERIFY(firstWrite(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv")) < loaded);
        QVERIFY(loaded >= 0 && loaded < diagnosis);

        // Leaving the tab keeps the diagnosis running; the cancel stops it.
        m_calib->tabControl_Eichen_SelectedIndexFkt(0);
        QCOMPARE(vonVisu() & 0x2u, 0x2u);
        m_calib->tabControl_Eichen_SelectedIndexFkt(1);
        // Select a second time, so that the cancel starts from a running diagnosis that was chosen
        // again after the tab change.
        m_calib->m_ib_Select_grb03_Click();
        m_calib->m_ib_grb03_Res_Click();
        QCOMPARE(vonVisu() & 0x2u, 0u);
        // Only the diagnosis bit goes; the foreign bit from the preset stays through tab change,
        // Select and cancel.
        QCOMPARE(vonVisu() & 0x100u, 0x100u);
        QCOMPARE(status(), QStringLiteral("Abbruch"));
    }

    // ---- edge excess ----------------------------------------------------------------

    void edgeExcess_data()
    {
        QTest::addColumn<Module>("module35");
        QTest::addColumn<int>("front");
        QTest::addColumn<int>("back");
        // Position 55 holds the total, 68 the front and 69 the back. If both sides are 0, the
        // total is split by whole-number division: 7 gives 3 and 3, and the odd tenth is lost.
        QTest::newRow("only the total") << Module {{55, 7}, {68, 0}, {69, 0}} << 3 << 3;
        QTest::newRow("nothing") << Module {{55, 0}, {68, 0}, {69, 0}} << 0 << 0;
        // One side other than 0 is enough to use the stored sides as they are. The total of 7 is
        // then ignored, and the back stays 0 instead of becoming 2.
        QTest::newRow("front and back") << Module {{55, 7}, {68, 5}, {69, 0}} << 5 << 0;
    }
    // Checks the split when the tab opens and that the save makes the three stored positions agree
    // again.
    void edgeExcess()
    {
        QFETCH(Module, module35);
        QFETCH(int, front);
        QFETCH(int, back);
        Machine machine;
        machine.module35 = module35;
        useMachine(machine);
        open(3);
        // The two entry fields are bound to internal variables and not to PLC ones, so the start
        // values are read back through AppService without the kHmi prefix.
        QCOMPARE(key(QStringLiteral("m_VarIn_grb04_01.VWItem.Name")).toString(),
                 QStringLiteral("EdgeExcessFront_NoPLCData"));
        QCOMPARE(key(QStringLiteral("m_VarIn_grb04_02.VWItem.DecPoint")).toInt(), 1);
        QCOMPARE(key(QStringLiteral("m_grb_03.Visible")).toBool(), false);
        QCOMPARE(AppService::getValue(QStringLiteral("EdgeExcessFront_NoPLCData")).toInt(), front);
        QCOMPARE(AppService::getValue(QStringLiteral("EdgeExcessBack_NoPLCData")).toInt(), back);

        // A pending reference value is logged by the save as well.
        setPlc(ref("V_AxisLine"), 250);
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(status(), QStringLiteral("EnterMeasuredExcessEdgeLengthMM"));
        m_calib->m_ib_grb04_Save_Click();
        QCOMPARE(statusColour(), QStringLiteral("green"));
        QCOMPARE(stored(35, 68), front);
        QCOMPARE(stored(35, 69), back);
        // The total is rebuilt from the two sides: a stored 7 becomes 6 after the split into 3 and
        // 3, and 5 in the row with 5 and 0.
        QCOMPARE(stored(35, 55), front + back);
        QCOMPARE(vonVisu(), 0x200000u);
        const QStringList lines = newLogLines();
        // Only the fence axis got a pending value; the others still hold the -1 from init() and
        // add no line.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("Calibration;Lineal;Manual;Save;")));
    }

    // ---- height, fence and pressure unit -------------------------------------------

    void heightControls_data()
    {
        QTest::addColumn<quint32>("options");
        // Maps a property key to the value it must have. A row lists only the controls that matter
        // for its options; the others are not checked.
        QTest::addColumn<QVariantMap>("expected");
        const QString hoehe = kHmi + QStringLiteral("V_AxisHoeh.");
        const QString line = kHmi + QStringLiteral("V_AxisLine.");
        const QString anpr = kHmi + QStringLiteral("V_AxisAnpr.");
        QTest::newRow("all three V_MZ clear")
            << 0u
            << QVariantMap {{"m_VarIn_grb01_01.VWItemStateName", hoehe + "wVisuPositionStatus"},
                            {"m_VarIn_grb01_01.VWItem.Name", hoehe + "diVisuPositionAnzeige"},
                            {"m_VarIn_grb01_01.VWItem.DecPoint", 1},
                            {"m_VarOut_grb04_01.VWItem.DecPoint", 1},
                            {"m_VarIn_grb04_01.VWItem.Name", hoehe + "cmd.di0x4B_WriteReferenzWithValue"},
                            {"m_VarOut_grb04_01.VWItem.Name", hoehe + "diIstPosOhneKorrektur"},
                            {"m_pb_grb02_01.Visible", false},
                            {"m_VarIn_grb03_01.Visible", false},
                            {"m_rb_grb03_01.Visible", true},
                            {"m_pb_grb03_11.Images", "Image_015_KZ_PattenstaerkeRef_0"},
                            {"m_pb_grb04_01.Images", "Image_015_KZ_PattenstaerkeRef_0"},
                            {"m_VarIn_grb01_02.VWItemTargetName", line + "diVisuPositionSoll"},
                            {"m_VarIn_grb04_02.VWItem.Name", line + "cmd.di0x4B_WriteReferenzWithValue"},
                            {"m_VarIn_grb04_02.VWItem.DecPoint", 2},
                            {"m_pb_grb03_02.Images", "Image_040_FA_LinealRefHelp_0"},
                            {"m_pb_grb03_12.Images", "Image_040_FA_LinealRef_0"},
                            {"m_VarIn_grb01_03.VWItem.Name", anpr + "diVisuPositionAnzeige"},
                            {"m_VarIn_grb02_03.VWItem.Name", "Eich.022_AP_AnpressOffWerk"},
                            {"m_VarIn_grb02_03.Visible", true},
                            {"m_rb_grb03_03.Visible", true},
                            {"m_VarOut_grb04_03.Visible", true},
                            {"m_pb_grb01_03.Images", "Image_022_AP_AnpressSetX_0"},
                            {"m_pb_grb02_03.Images", "Image_022_AP_AnpressSetX_0"},
                            {"m_pb_grb04_03.Images", "Image_022_AP_AnpressRefX_0"}};
        // 0xA0000 is 0x20000 for the height and 0x80000 for the fence. Their controls lose name,
        // image or visibility, while the pressure unit keeps its binding.
        QTest::newRow("only the pressure unit's clear")
            << 0xA0000u << QVariantMap {{"m_VarIn_grb01_01.VWItem.Name", ""},
                                        {"m_VarIn_grb02_01.Visible", false},
                                        {"m_rb_grb03_01.Visible", false},
                                        {"m_VarIn_grb04_01.Visible", false},
                                        {"m_VarOut_grb04_01.Visible", false},
                                        {"m_pb_grb01_01.Visible", true},
                                        {"m_pb_grb01_01.Images", ""},
                                        {"m_rb_grb03_02.Visible", false},
                                        {"m_VarOut_grb04_02.Visible", false},
                                        {"m_VarIn_grb04_02.VWItem.Name", ""},
                                        {"m_rb_grb03_03.Visible", true},
                                        {"m_VarIn_grb04_03.VWItem.Name", anpr + "cmd.di0x4B_WriteReferenzWithValue"}};
        QTest::newRow("all set") << 0xE0000u
                                 << QVariantMap {
                                        {"m_rb_grb03_01.Visible", false},     {"m_rb_grb03_02.Visible", false},
                                        {"m_rb_grb03_03.Visible", false},     {"m_VarIn_grb02_03.Visible", false},
                                        {"m_VarIn_grb01_03.VWItem.Name", ""}, {"m_VarIn_grb02_03.VWItem.Name", ""}};
    }
    void heightControls()
    {
        QFETCH(quint32, options);
        QFETCH(QVariantMap, expected);
        Machine machine;
        machine.options = options;
        useMachine(machine);
        open(2);
        // The message names the control and its actual value, as a row holds many keys and the
        // line number alone would not tell which one failed.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(key(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(" = ") + key(it.key()).toString()));
    }

    void heightSelectZeroPoint_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("edgeType");
        QTest::addColumn<QString>("statusText");
        // The zero point named in the status and the radio button checked follow different rules:
        // the text depends on the fence and on which axes exist, the button is the first one
        // available. A machine with all three axes and no fence therefore shows the pressure
        // unit's text with the height button checked.
        QTest::addColumn<int>("checkedAfter");
        QTest::newRow("fence") << 0x8u << 1 << "Lineal0Punkt" << 1;
        QTest::newRow("pressure unit, no fence") << 0x0u << 1 << "Anpress0Punkt" << 1;
        // 0xA0008 removes height and fence axis, so the third button is the first one left.
        // 0xC0008 in the next row removes fence axis and pressure unit instead, and the height
        // remains for both text and button.
        QTest::newRow("pressure unit, fence without axis, no height") << 0xA0008u << 1 << "Anpress0Punkt" << 3;
        QTest::newRow("height") << 0xC0008u << 1 << "Druckbalken0Punkt" << 1;
        // With any edge type other than 1 the test expects a refusal: a message, and not a single
        // PLC write.
        QTest::newRow("edge type 2") << 0x8u << 2 << "EichungNurMitKantentypRolle3mm" << 1;
    }
    // Checks what Select prepares for the axis it picked and the order in which it does so.
    void heightSelectZeroPoint()
    {
        QFETCH(quint32, options);
        QFETCH(int, edgeType);
        QFETCH(QString, statusText);
        QFETCH(int, checkedAfter);
        Machine machine;
        machine.options = options;
        machine.module0 = {{47, 150}};
        // 0 at position 73 means that no height reference is set; the handler then uses its
        // default of 230, which the last branch expects.
        machine.module1 = {{73, 0}};
        useMachine(machine);
        setPlc(kEdgeType, edgeType);
        setPlc(kFenceTarget, 999);
        open(2);
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(status(), statusText);
        for (int radio = 1; radio <= 3; ++radio)
            QCOMPARE(checked(radio), radio == checkedAfter);
        if (edgeType != 1) {
            // open() cleared the list, so an empty one shows that the refusal comes before the
            // first write, the preselection included.
            QCOMPARE(sim().writes().size(), 0);
            QCOMPARE(HMI::CMessageBoxDialog::getText(), statusText);
            return;
        }
        QCOMPARE(statusColour(), QStringLiteral("yellow"));
        QCOMPARE(vonVisu(), 0x4000000u);
        QCOMPARE(plc(kLoaded).toBool(), true);
        // Preselection, then the axis' preparation, then the aggregates, then loaded.
        const int preselected = firstWrite(kVonVisu);
        const int aggregates = firstWrite(QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv"));
        const int loaded = firstWrite(kLoaded);
        // The program counts as loaded only when preselection and aggregates are in place. An
        // earlier loaded flag would let the PLC see a half-prepared program.
        QVERIFY(preselected >= 0 && preselected < aggregates && aggregates < loaded);
        const quint32 aggregate = V::getProgramm_Aggregate_Status();
        QCOMPARE(aggregate & 0xCF800u, 0u);
        // Each axis has its own preparation: the fence gets target 0, the pressure unit an edge
        // thickness of 150 from module 0, position 47, and the height its reference value.
        if (statusText == QLatin1String("Lineal0Punkt")) {
            QCOMPARE(plc(kFenceTarget).toInt(), 0);
            QVERIFY(aggregate & 0x400u);
            QVERIFY(preselected < firstWrite(kFenceTarget) && firstWrite(kFenceTarget) < aggregates);
        } else if (statusText == QLatin1String("Anpress0Punkt")) {
            QCOMPARE(plc(kThickness).toInt(), 150);
        } else {
            QCOMPARE(plc(ref("V_AxisHoeh")).toInt(), 230);
        }
    }

    void heightSaveZeroPoint_data()
    {
        // One digit for each radio button, in the order height, fence, pressure unit; "010" checks
        // the fence alone.
        QTest::addColumn<QString>("checkedStates");
        QTest::addColumn<qint32>("heightParameter");
        QTest::addColumn<QString>("block"); // empty: nothing written
        QTest::addColumn<qint32>("reference");
        QTest::addColumn<QString>("line");
        // The reference for the height is 230 if the parameter is 0, otherwise the parameter
        // itself. It is in tenths, so 230 is logged as 23.00, while the 150 of the pressure unit
        // is in hundredths and appears as 1.50.
        QTest::newRow("height, default") << "100" << 0 << "V_AxisHoeh" << 230
                                         << "Calibration;Height;0-Point;Save;Height_Ist=123.40;Height_Eich=23.00";
        QTest::newRow("height, parameter") << "100" << 215 << "V_AxisHoeh" << 215
                                           << "Calibration;Height;0-Point;Save;Height_Ist=123.40;Height_Eich=21.50";
        QTest::newRow("fence") << "010" << 215 << "V_AxisLine" << 0
                               << "Calibration;Lineal;0-Point;Save;Lineal_Ist=12.34;Lineal_Eich=0.00";
        QTest::newRow("pressure unit") << "001" << 215 << "V_AxisAnpr" << 150
                                       << "Calibration;Anpress;0-Point;Save;Anpress_Ist=12.34;Anpress_Eich=1.50";
        // More than one button can be checked here, which a real radio group would prevent. The
        // rows fix the order in which the handler asks for them: height, fence, pressure unit.
        QTest::newRow("height wins over fence")
            << "110" << 215 << "V_AxisHoeh" << 215
            << "Calibration;Height;0-Point;Save;Height_Ist=123.40;Height_Eich=21.50";
        QTest::newRow("fence wins over pressure unit")
            << "011" << 215 << "V_AxisLine" << 0 << "Calibration;Lineal;0-Point;Save;Lineal_Ist=12.34;Lineal_Eich=0.00";
        // For this row the last column holds the message of the refusal, as nothing is logged.
        QTest::newRow("none") << "000" << 215 << "" << 0 << "KeineVorwahl";
    }
    // Sets the preselection with a radio click, forces the button states of the row and then
    // saves.
    void heightSaveZeroPoint()
    {
        QFETCH(QString, checkedStates);
        QFETCH(qint32, heightParameter);
        QFETCH(QString, block);
        QFETCH(qint32, reference);
        QFETCH(QString, line);
        Machine machine;
        machine.module0 = {{47, 150}};
        machine.module1 = {{73, heightParameter}};
        useMachine(machine);
        setPlc(actual("V_AxisHoeh"), 1234);
        setPlc(actual("V_AxisLine"), 1234);
        setPlc(actual("V_AxisAnpr"), 1234);
        open(2);
        m_calib->m_rb_grb03_03_Click();
        QCOMPARE(vonVisu(), 0x4000000u);
        // Overwrites what the click has chosen directly in the map, without calling another
        // handler, so the preselection bit stays set whatever combination the row asks for.
        for (int radio = 1; radio <= 3; ++radio)
            setKey(QStringLiteral("m_rb_grb03_0%1.CheckedState").arg(radio),
                   checkedStates.at(radio - 1) == QLatin1Char('1'));
        sim().clear();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(status(), line);
        if (block.isEmpty()) {
            QCOMPARE(HMI::CMessageBoxDialog::getText(), line);
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Error"));
            QCOMPARE(statusColour(), QStringLiteral("red"));
            // A refused save writes nothing, and the preselection stays, so the operator can still
            // choose an axis and save or cancel.
            QCOMPARE(sim().writes().size(), 0);
            QCOMPARE(vonVisu(), 0x4000000u);
            QVERIFY(newLogLines().isEmpty());
            return;
        }
        QCOMPARE(statusColour(), QStringLiteral("green"));
        QCOMPARE(plc(ref(block.toLatin1().constData())).toInt(), reference);
        QCOMPARE(newLogLines(), QStringList {line});
        QCOMPARE(vonVisu(), 0u);
        // The reference value has to be in the PLC before the request that uses it, and the
        // preselection has to be gone by then. Swapping these writes could start the referencing
        // with an old value.
        const int written = firstWrite(ref(block.toLatin1().constData()));
        const int cleared = firstWrite(kVonVisu, [](const QVariant &v) { return !(v.toUInt() & 0x4000000u); });
        // Only a write of true is the request; a write that resets the flag must not count.
        const int requested = firstWrite(kRequest, [](const QVariant &v) { return v.toBool(); });
        QVERIFY(written >= 0 && written < cleared && cleared < requested);
        for (int radio = 1; radio <= 3; ++radio)
            QVERIFY(!checked(radio));
    }

    // A cancel with a chosen axis logs that axis, and one without logs just the cancel text.
    void heightCancelZeroPoint()
    {
        useMachine({});
        setPlc(actual("V_AxisLine"), 500);
        open(2);
        m_calib->m_rb_grb03_02_Click();
        QCOMPARE(vonVisu(), 0x4000000u);
        m_calib->m_ib_grb03_Res_Click();
        // 500 is 5.00, and the -0.01 is the -1 from init(): a cancelled zero point shows that no
        // reference value was pending.
        QCOMPARE(newLogLines(),
                 QStringList {QStringLiteral("Calibration;Lineal;0-Point;Canceled;Lineal_Ist=5.00;Lineal_Eich=-0.01")});
        QCOMPARE(vonVisu(), 0u);
        QVERIFY(!checked(2));
        // No radio button: the cancel text is the line.
        m_calib->m_ib_Select_grb03_Click();
        for (int radio = 1; radio <= 3; ++radio)
            setKey(QStringLiteral("m_rb_grb03_0%1.CheckedState").arg(radio), false);
        // This line carries no "Calibration;", so newLogLines() would not show it and
        // lastLogLine() is used instead.
        m_calib->m_ib_grb03_Res_Click();
        QVERIFY2(lastLogLine().endsWith(QStringLiteral("Abbruch")), qPrintable(lastLogLine()));
    }

    void heightOffset_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        // An entry outside the limits is not refused as on the chain conveyor tab but moved to the
        // nearest limit and saved: with -200 to 300, -500 becomes -200 and 900 becomes 300.
        QTest::newRow("below the minimum") << -500 << -200;
        QTest::newRow("within") << 50 << 50;
        QTest::newRow("above the maximum") << 900 << 300;
    }
    void heightOffset()
    {
        QFETCH(int, entry);
        QFETCH(int, result);
        Machine machine;
        // Positions 3 and 4 of module 2 are the lower and the upper limit of the offset.
        machine.module2 = {{3, -200}, {4, 300}};
        useMachine(machine);
        setPlc(kVonVisu, 0x1u);
        open(2);
        m_calib->m_ib_Select_grb02_Click();
        QCOMPARE(status(), QStringLiteral("OffsetOptKante"));
        // Both trimmers in radius mode (the scrapers and the corner rounding this machine lacks).
        QCOMPARE(V::getProgramm_Aggregate_Status() & 0x7800u, 0x2800u);
        AppService::setValue(QStringLiteral("Eich.022_AP_AnpressOffWerk"), entry);
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(stored(1, 42), result);
        QCOMPARE(vonVisu(), 0x200001u);
        // The log shows the limited value and not the entry: 900 is stored as 300 and logged as
        // 3.00.
        const QString line =
            QStringLiteral("Calibration;Anpress;Offset;Save;Anpress_Off=%1").arg(result / 100.0, 0, 'f', 2);
        QCOMPARE(newLogLines(), QStringList {line});
        QCOMPARE(status(), line);
        QCOMPARE(statusColour(), QStringLiteral("green"));

        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(QStringLiteral("Eich.022_AP_AnpressOffWerk"), 77);
        m_calib->m_ib_grb02_Res_Click();
        // The cancel logs the entry that is thrown away, then puts the stored offset back into the
        // variable, so the field does not go on showing a value that is in no file.
        QCOMPARE(newLogLines().last(), QStringLiteral("Calibration;Anpress;Offset;Canceled;Anpress_Off=0.77"));
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.022_AP_AnpressOffWerk")).toInt(), result);
    }

    void heightManual()
    {
        Machine machine;
        // All three axes lose their controls on this tab, yet the manual handlers still read and
        // log them.
        machine.options = 0xE0000;
        useMachine(machine);
        setPlc(actual("V_AxisHoeh"), 1234);
        setPlc(actual("V_AxisLine"), 1500);
        setPlc(actual("V_AxisAnpr"), -20);
        setPlc(ref("V_AxisHoeh"), 55);
        open(2);
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(status(), QStringLiteral("AchsposManuEichen"));
        QCOMPARE(plc(kLoaded).toBool(), true);
        m_calib->m_ib_grb04_Res_Click();
        // A cancel logs all three axes, whether a value is pending or not. Only the height has
        // one, 55 or 5.5; the other two show the -1 from init(). The height has one decimal, the
        // others two.
        QCOMPARE(
            newLogLines(),
            (QStringList {QStringLiteral("Calibration;Height;Manual;Canceled;Height_Ist=123.4;Height_Eich=5.5"),
                          QStringLiteral("Calibration;Lineal;Manual;Canceled;Lineal_Ist=15.00;Lineal_Eich=-0.01"),
                          QStringLiteral("Calibration;Anpress;Manual;Canceled;Anpress_Ist=-0.20;Anpress_Eich=-0.01")}));
        // On this tab the cancel leaves the pending value in the PLC, so the save below still
        // finds it. The trimmer tabs reset theirs to -1.
        QCOMPARE(plc(ref("V_AxisHoeh")).toInt(), 55);
        QCOMPARE(status(), QStringLiteral("Abbruch"));

        // Save: the pending values are logged and referencing is requested.
        m_logBefore = logLines().size();
        m_calib->m_ib_Select_grb04_Click();
        sim().clear();
        m_calib->m_ib_grb04_Save_Click();
        // Unlike the cancel, the save logs only axes with a pending value, so fence and pressure
        // unit are missing.
        QCOMPARE(newLogLines(),
                 QStringList {QStringLiteral("Calibration;Height;Manual;Save;Height_Ist=123.4;Height_Eich=5.5")});
        QCOMPARE(writesOf(kRequest).size(), 1);
        QCOMPARE(statusColour(), QStringLiteral("green"));
    }

    // ---- combination trimmers -------------------------------------------------------

    void trimmerSelectOffset_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<quint32>("before");
        // Mode bits as the rows show them: 0x800 top radius, 0x1000 top flush, 0x2000 bottom
        // radius, 0x4000 bottom flush.
        QTest::addColumn<quint32>("modeBits");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("image2");
        QTest::newRow("top, no mode") << 4 << 0u << 0x1000u << "Eich.043_KF_BuendigObenHorizOffWerk"
                                      << "Image_043_KF_BuendigObenSetY_0";
        QTest::newRow("top, radius") << 4 << 0x800u << 0x800u << "Eich.043_KF_RadiusObenHorizOffWerk"
                                     << "Image_043_KF_RadiusObenSetY_0";
        // Each tab looks at its own trimmer only. The bottom one has no mode and gets flush,
        // 0x4000, while the 0x800 of the top one is kept, which makes 0x4800.
        QTest::newRow("bottom, no mode") << 5 << 0x800u << 0x4800u << "Eich.043_KF_BuendigUntenHorizOffWerk"
                                         << "Image_043_KF_BuendigUntenSetY_0";
        QTest::newRow("bottom, radius") << 5 << 0x2000u << 0x2000u << "Eich.043_KF_RadiusUntenHorizOffWerk"
                                        << "Image_043_KF_RadiusUntenSetY_0";
    }
    void trimmerSelectOffset()
    {
        QFETCH(int, pageType);
        QFETCH(quint32, before);
        QFETCH(quint32, modeBits);
        QFETCH(QString, row1);
        QFETCH(QString, image2);
        Machine machine;
        machine.options = 0x1;
        useMachine(machine);
        open(pageType);
        // Set after opening, so the click meets exactly this status. The two added bits appear in
        // the mask below but not in the expected value: Select has to clear them.
        setAggregates(before | 0x40000 | 0x80000);
        m_calib->m_ib_Select_grb02_Click();
        QCOMPARE(V::getProgramm_Aggregate_Status() & 0xC7800u, modeBits);
        // The entry fields follow the mode, so the operator edits the offset of the edge that is
        // about to be made.
        QCOMPARE(key(QStringLiteral("m_VarIn_grb02_01.VWItem.Name")).toString(), row1);
        QCOMPARE(key(QStringLiteral("m_pb_grb02_02.Images")).toString(), image2);
        QCOMPARE(status(), QStringLiteral("OffsetOptKante"));
        QCOMPARE(statusColour(), QStringLiteral("yellow"));
        QCOMPARE(plc(kLoaded).toBool(), true);
    }

    void trimmerSaveOffsets_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<QString>("entry");
        // Each trimmer and cutter set has four consecutive positions: flush horizontal, radius
        // horizontal, flush vertical, radius vertical. The sets start at 26 (top, 2 mm), 30
        // (bottom, 2 mm), 34 (top) and 38 (bottom). The top radius vertical offset for 3 mm is
        // thus 34 + 3 = 37.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("line");
        QTest::newRow("top, 3 mm")
            << 4 << 1 << "Eich.043_KF_RadiusObenVertOffWerk" << 37
            << "Calibration;KF_O;Offset;Save;ROV_Off_Old=10.37;ROV_Off_New=1.00;Fräsertyp=Fraesertyp1";
        // Cutter types 1 and 2 share the second set: the 1 mm cutter stores at 34 just as the 3 mm
        // cutter would. Only type 0 uses the first set.
        QTest::newRow("top, 1 mm")
            << 4 << 2 << "Eich.043_KF_BuendigObenHorizOffWerk" << 34
            << "Calibration;KF_O;Offset;Save;BOH_Off_Old=10.34;BOH_Off_New=1.00;Fräsertyp=Fraesertyp2";
        QTest::newRow("top, 2 mm")
            << 4 << 0 << "Eich.043_KF_BuendigObenVertOffWerk" << 28
            << "Calibration;KF_O;Offset;Save;BOV_Off_Old=10.28;BOV_Off_New=1.00;Fräsertyp=Fraesertyp0";
        QTest::newRow("bottom, 3 mm")
            << 5 << 1 << "Eich.043_KF_RadiusUntenHorizOffWerk" << 39
            << "Calibration;KF_U;Offset;Save;RUH_Off_Old=10.39;RUH_Off_New=1.00;Fräsertyp=Fraesertyp1";
        // Without a changed offset the save still succeeds and sets its bit, but it logs nothing
        // and the status keeps the text of Select.
        QTest::newRow("unchanged") << 4 << 1 << "" << 0 << "";
    }
    // Changes at most one of the four offsets and checks that this one alone is logged and altered
    // in the file.
    void trimmerSaveOffsets()
    {
        QFETCH(int, pageType);
        QFETCH(int, cutter);
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(QString, line);
        Machine machine;
        machine.options = 0x1;
        useMachine(machine);
        setPlc(kCutter, cutter);
        open(pageType);
        m_calib->m_ib_Select_grb02_Click();
        if (!entry.isEmpty())
            AppService::setValue(entry, 100);
        m_calib->m_ib_grb02_Save_Click();
        QCOMPARE(statusColour(), QStringLiteral("green"));
        // A report the PLC link read before the write may still be handed over while the
        // write waits for its answer; the next cycle brings the written word.
        QTRY_COMPARE(vonVisu(), 0x200000u);
        if (entry.isEmpty()) {
            QVERIFY(newLogLines().isEmpty());
            QCOMPARE(status(), QStringLiteral("OffsetOptKante"));
            return;
        }
        // The whole list is compared, so a line for one of the three unchanged offsets would fail
        // as well.
        QCOMPARE(newLogLines(), QStringList {line});
        QCOMPARE(status(), line);
        QCOMPARE(stored(1, quint8(position)), 100);
        // The other offsets of the set are written unchanged, the other set not at all.
        const int first = pageType == 4 ? (cutter == 0 ? 26 : 34) : (cutter == 0 ? 30 : 38);
        // The defaults are 1000 + position, so an offset written to a neighbouring position, or a
        // set saved in the wrong order, shows up here.
        for (int p = first; p < first + 4; ++p)
            if (p != position)
                QCOMPARE(stored(1, quint8(p)), 1000 + p);
    }

    // An offset save that fails after the cache was changed (the parameter file is a
    // folder): red, no re-init, and the cache keeps the file's values, so that a later
    // save of the module writes nothing the operator was told is not stored.
    void failedOffsetSaveRollsBackTheCache_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("entry");
        // All positions the save touches, not just the changed one, as the trimmer handler writes
        // its four offsets together.
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("pressure unit") << 2 << "Eich.022_AP_AnpressOffWerk" << QList<int> {42};
        QTest::newRow("top trimmer, 3 mm") << 4 << "Eich.043_KF_RadiusObenVertOffWerk" << QList<int> {34, 35, 36, 37};
    }
    void failedOffsetSaveRollsBackTheCache()
    {
        QFETCH(int, pageType);
        QFETCH(QString, entry);
        QFETCH(QList<int>, positions);
        Machine machine;
        machine.options = 0x1;
        machine.module2 = {{3, -200}, {4, 300}};
        useMachine(machine);
        setPlc(kCutter, 1);
        open(pageType);
        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(entry, 100);
        // Read with Get() and not with stored(): the cache is what this test is about, and
        // stored() would drop it first.
        QList<int> cached;
        for (int position : positions)
            cached << ParameterAccess::Get(1, quint8(position));
        const QString path = ParameterAccess::ParameterFilePath(1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are kept so that the file can be put back exactly as it was.
        const QByteArray original = file.readAll();
        file.close();
        QVERIFY(QFile::remove(path));
        // Creates a folder with the file's name and a subfolder in it. A folder cannot be opened
        // for writing, and one that is not empty cannot simply be removed and replaced either.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/in-the-way")));
        // Whatever the control word held so far is wiped, so the missing 0x200000 below can only
        // be due to the failed save.
        setPlc(kVonVisu, 0u);
        m_calib->m_ib_grb02_Save_Click();
        // The file is restored before anything is checked. A failing check leaves the function at
        // once, and the folder would then stay in the way of all later tests.
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(original), qint64(original.size()));
        file.close();

        QCOMPARE(statusColour(), QStringLiteral("red"));
        QCOMPARE(vonVisu() & 0x200000u, 0u);
        QVERIFY(newLogLines().isEmpty());
        QList<int> after;
        for (int position : positions)
            after << ParameterAccess::Get(1, quint8(position));
        QCOMPARE(after, cached);
        // Writes the whole module from the cache. Had the 100 of the failed save stayed there, it
        // would reach the file now, and the read-back below would find it.
        QVERIFY(ParameterAccess::Save(1));
        QList<int> onFile;
        for (int position : positions)
            onFile << stored(1, quint8(position));
        QCOMPARE(onFile, cached);
    }

    // The entry of -5 is logged as -0.05 and then replaced by the stored 1040, the default at
    // position 40, the flush vertical offset in the set that starts at 38.
    void trimmerCancelOffsets()
    {
        useMachine({});
        setPlc(kCutter, 1);
        open(5);
        m_calib->m_ib_Select_grb02_Click();
        AppService::setValue(QStringLiteral("Eich.043_KF_BuendigUntenVertOffWerk"), -5);
        m_calib->m_ib_grb02_Res_Click();
        QCOMPARE(newLogLines(),
                 QStringList {QStringLiteral(
                     "Calibration;KF_U;Offset;Canceled;BUH_Off=10.38;BUV_Off= -0.05;Fräsertyp=Fraesertyp1")});
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.043_KF_BuendigUntenVertOffWerk")).toInt(), 1040);
    }

    void trimmerZeroPoint_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("cutter");
        // Two digits: the first for the step button, the second for the radius button.
        QTest::addColumn<QString>("checkedStates");
        QTest::addColumn<qint32>("horizontal");
        QTest::addColumn<qint32>("vertical");
        QTest::addColumn<QString>("line");
        // The reference is an edge size plus a correction for each axis. Here it is 200 with the
        // corrections 15 and -10 from module 1, positions 6 and 7, which gives 215 and 190, logged
        // as 2.15 and 1.90.
        QTest::newRow("radius, 2 mm")
            << 4 << 0 << "01" << 215 << 190
            << "Calibration;KF_O;0-Point;Save;KOOH_Ist=1.00;KOOV_Ist=2.00;KOOH_Eich=2.15;KOOV_Eich=1.90";
        // The 1 mm cutter starts from the 59 in module 31 and takes its corrections from positions
        // 66 and 67, which hold their defaults 1066 and 1067.
        QTest::newRow("radius, 1 mm") << 4 << 2 << "01" << 59 + 1066 << 59 + 1067 << "";
        // The 3 mm cutter starts from the 300 at position 8 of module 2, with the corrections at 8
        // and 9 of module 1.
        QTest::newRow("radius, 3 mm") << 4 << 1 << "01" << 300 + 1008 << 300 + 1009 << "";
        // The step uses fixed references, 500 and 50, and none of the parameters. If both buttons
        // are checked, as in the next row, the step wins.
        QTest::newRow("step, 2 mm") << 4 << 0 << "10" << 500 << 50 << "";
        QTest::newRow("both checked") << 4 << 0 << "11" << 500 << 50 << "";
        QTest::newRow("bottom radius, 2 mm")
            << 5 << 0 << "01" << 200 + 1010 << 200 + 1011
            << "Calibration;KF_U;0-Point;Save;KOUH_Ist=1.00;KOUV_Ist= 2.00;KOUH_Eich=12.10;KOUV_Eich=12.11";
    }
    void trimmerZeroPoint()
    {
        QFETCH(int, pageType);
        QFETCH(int, cutter);
        QFETCH(QString, checkedStates);
        QFETCH(qint32, horizontal);
        QFETCH(qint32, vertical);
        QFETCH(QString, line);
        Machine machine;
        machine.options = 0x1;
        machine.module1 = {{6, 15}, {7, -10}};
        machine.module2 = {{3, -5000}, {4, 5000}, {7, 200}, {8, 300}};
        useMachine(machine);
        setPlc(kCutter, cutter);
        // The trimmers share the handlers, and the page type decides which pair of axes they work
        // on.
        const char *h = pageType == 4 ? "V_AxisKOOH" : "V_AxisKOUH";
        const char *v = pageType == 4 ? "V_AxisKOOV" : "V_AxisKOUV";
        setPlc(actual(h), 100);
        setPlc(actual(v), 200);
        open(pageType);
        m_calib->m_ib_Select_grb03_Click();
        QCOMPARE(status(), QStringLiteral("RadiusLautSymbolAnfahren"));
        QCOMPARE(vonVisu(), 0x800000u);
        // Select proposes the radius. The row's own choice is put into the map afterwards.
        QVERIFY(checked(2));
        // Set after Select, so that nothing the selection writes to the thickness can replace it
        // before the save.
        setPlc(kThickness, 200);
        setKey(QStringLiteral("m_rb_grb03_01.CheckedState"), checkedStates.at(0) == QLatin1Char('1'));
        setKey(QStringLiteral("m_rb_grb03_02.CheckedState"), checkedStates.at(1) == QLatin1Char('1'));
        sim().clear();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(plc(ref(h)).toInt(), horizontal);
        QCOMPARE(plc(ref(v)).toInt(), vertical);
        const int first = firstWrite(ref(h));
        const int second = firstWrite(ref(v));
        const int cleared = firstWrite(kVonVisu, [](const QVariant &value) { return !(value.toUInt() & 0x800000u); });
        const int requested = firstWrite(kRequest, [](const QVariant &value) { return value.toBool(); });
        // Both axes need their reference value before the preselection is cleared and the
        // referencing is requested, the horizontal one first.
        QVERIFY(first >= 0 && first < second && second < cleared && cleared < requested);
        QCOMPARE(statusColour(), QStringLiteral("green"));
        const QStringList lines = newLogLines();
        QCOMPARE(lines.size(), 1);
        if (!line.isEmpty())
            QCOMPARE(lines.first(), line);
        QVERIFY(!checked(1) && !checked(2));
    }

    // Without a button there is no reference to compute, so the save must refuse before it writes.
    // The preselection stays, and only the cancel takes it back.
    void trimmerZeroPointRefused()
    {
        useMachine({});
        open(4);
        m_calib->m_ib_Select_grb03_Click();
        setKey(QStringLiteral("m_rb_grb03_02.CheckedState"), false);
        sim().clear();
        m_calib->m_ib_grb03_Save_Click();
        QCOMPARE(status(), QStringLiteral("KeineVorwahl"));
        QCOMPARE(statusColour(), QStringLiteral("red"));
        QCOMPARE(sim().writes().size(), 0);
        QCOMPARE(vonVisu(), 0x800000u);

        // Cancel: logged, preselection cleared.
        m_calib->m_ib_grb03_Res_Click();
        QVERIFY(newLogLines().last().startsWith(QStringLiteral("Calibration;KF_O;0-Point;Canceled;KOOH_Ist=")));
        QCOMPARE(vonVisu(), 0u);
    }

    void trimmerRadios()
    {
        Machine machine;
        // 0x8 gives the machine a fence, so the target written to the fence can be checked too.
        machine.options = 0x9;
        machine.module2 = {{3, -5000}, {4, 5000}, {7, 200}, {8, 300}};
        useMachine(machine);
        setPlc(kCutter, 1);
        open(5);
        // Starts in radius mode for both trimmers, so the click on the step has to switch both and
        // not just the bottom one whose tab is open.
        setAggregates(0x800 | 0x2000);
        m_calib->m_rb_grb03_01_Click();
        // Both trimmers in flush mode, both corrections 50, the 2-mm radius as target.
        QCOMPARE(V::getProgramm_Aggregate_Status() & 0x7800u, 0x5000u);
        QCOMPARE(plc(QStringLiteral("V_Maschine.Ag043_KF.diKorrVMotorBuendigObenVert")).toInt(), 50);
        QCOMPARE(plc(QStringLiteral("V_Maschine.Ag043_KF.diKorrVMotorBuendigUntenVert")).toInt(), 50);
        // The target comes from module 2: position 7 (200) for the step, position 8 (300) for the
        // radius. Thickness and fence get the same value for the step.
        QCOMPARE(plc(kThickness).toInt(), 200);
        QCOMPARE(plc(kFenceTarget).toInt(), 200);
        QCOMPARE(status(), QStringLiteral("StufeLautSymbolAnfahren"));
        QVERIFY(checked(1));
        QCOMPARE(key(QStringLiteral("m_VarIn_grb02_01.VWItem.Name")).toString(),
                 QStringLiteral("Eich.043_KF_BuendigUntenHorizOffWerk"));

        m_calib->m_rb_grb03_02_Click();
        QCOMPARE(V::getProgramm_Aggregate_Status() & 0x7800u, 0x2800u);
        // The correction belongs to the step only; left at 50, it would shift the radius as well.
        QCOMPARE(plc(QStringLiteral("V_Maschine.Ag043_KF.diKorrVMotorBuendigObenVert")).toInt(), 0);
        QCOMPARE(plc(kThickness).toInt(), 300);
        QCOMPARE(status(), QStringLiteral("RadiusLautSymbolAnfahren"));
        QVERIFY(checked(2));
    }

    void trimmerManual()
    {
        useMachine({});
        open(4);
        // All four axes get a pending value, although the open tab covers two, so the test can see
        // that the other pair is left alone.
        for (const char *block : {"V_AxisKOOH", "V_AxisKOOV", "V_AxisKOUH", "V_AxisKOUV"})
            setPlc(ref(block), 77);
        setPlc(actual("V_AxisKOOH"), 1234);
        setPlc(actual("V_AxisKOOV"), 0);
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(status(), QStringLiteral("AchsposManuEichen"));
        m_calib->m_ib_grb04_Res_Click();
        QCOMPARE(newLogLines(),
                 (QStringList {QStringLiteral("Calibration;KOOH;Manual;Canceled;KOOH_Ist=12.34;KOOH_Eich=0.77"),
                               QStringLiteral("Calibration;KOOV;Manual;Canceled;KOOV_Ist=0.00;KOOV_Eich=0.77")}));
        // The cancel withdraws the pending values of its own tab by writing -1. The bottom pair
        // keeps its 77, which the save further down relies on.
        QCOMPARE(plc(ref("V_AxisKOOH")).toInt(), -1);
        QCOMPARE(plc(ref("V_AxisKOOV")).toInt(), -1);
        QCOMPARE(plc(ref("V_AxisKOUH")).toInt(), 77);
        QCOMPARE(plc(ref("V_AxisKOUV")).toInt(), 77);

        // The bottom tab's Select also shows the colours.
        m_calib->tabControl_Eichen_SelectedIndexFkt(5);
        m_calib->m_ib_Select_grb04_Click();
        QCOMPARE(statusColour(), QStringLiteral("yellow"));
        // Starts counting again after the two cancel lines, so the next check sees only what the
        // save adds.
        m_logBefore = logLines().size();
        m_calib->m_ib_grb04_Save_Click();
        // One line for each axis of the bottom pair, both of which still had 77 pending.
        QCOMPARE(newLogLines().size(), 2);
        QCOMPARE(statusColour(), QStringLiteral("green"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition; without the include at the end the program does not link.
PANEL_GUI_TEST_MAIN(TestCalibrationTabs)

#include "tst_calibrationtabs.moc"
