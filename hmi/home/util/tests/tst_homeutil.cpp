/*
 * Drives the static functions of the home utility with a started backend and a simulated PLC, then
 * compares the status words, locks, dialogs and image numbers they leave behind. Much of this
 * state is static or held by the PLC, so init() runs resetState() before each data row. A test
 * then writes its parameter modules, sets the current program and the PLC values, calls the
 * function and reads the result. The two status words are kept on the HMI side and reach the PLC
 * through ApplyAggregatStatus(); CheckAggregatConstraints() ends with the words sent as well.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

// Presets the language code, as a language change would.
class CBackendTestAccess
{
public:
    // The code is a static member shared with the running backend, so a caller has to read the old
    // value first and set it again afterwards.
    static void setLanguageCode(const QString &code) { CBackend::m_LanguageCode = code; }
};

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using V = HMI::VWVariables;
using Modules = QMap<int, QMap<int, qint32>>;

using VorlaFixture::kHmi;
// Prefix of the names in the simulator. The same path behind kHmi names the value on the HMI side,
// so one path constant serves both.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kAggregateAktiv = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv");
const QString kAggregateAktiv2 = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv2");
const QString kLeimTemp = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kVonVisu2 = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kThickness = QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll");
const QString kHeight = QStringLiteral("V_AxisHoeh.diVisuPositionSoll");
const QString kFence = QStringLiteral("V_AxisLine.diVisuPositionSoll");
const QString kGrooveH = QStringLiteral("V_Maschine.Ag045_NU.diHorizVisuNuttiefeSoll");
const QString kGrooveV = QStringLiteral("V_Maschine.Ag045_NU.diVertVisuNuttiefeSoll");
const QString kSetup = QStringLiteral("V_Maschine.Prog.bSetup");

using VorlaFixture::setPlc;

// This is the HMI's own word. The PLC's word, simWord(kAggregateAktiv), can differ from it until
// the status is applied.
quint32 status()
{
    return V::getProgramm_Aggregate_Status();
}
quint32 status2()
{
    return V::getProgramm_Aggregate_Status2();
}
void setStatus(quint32 value)
{
    V::setProgramm_Aggregate_Status(value);
}
void setStatus2(quint32 value)
{
    V::setProgramm_Aggregate_Status2(value);
}
int imageIndex(const QString &station)
{
    // UpdateImages() publishes one number per station under this prefix. A value that cannot be
    // converted also reads as 0, so 0 is both an index and the result for a missing value.
    return AppService::getValue(QStringLiteral("Programm.Aggregate.") + station).toInt();
}

QStringList errorDialogs()
{
    // Gives the argument of each recorded error dialog since the calls were last cleared.
    // Comparing the whole list checks the texts, their number and their order in one go.
    return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
}

int messageBoxesShown()
{
    int count = 0;
    // The opening bracket is part of the search text, so a call whose name merely begins the same
    // way is not counted.
    for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
        count += call.startsWith("showMessageDialogBoxScreen(") ? 1 : 0;
    return count;
}

bool writeText(const QString &path, const QByteArray &text)
{
    // The folder may not exist yet in a new test environment, and QFile does not create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The text is written only if the file could be opened, and a short write counts as failure.
    // The file is closed when the function returns, so a reader finds the full text.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Makes a single program despite the name. Callers pass it straight to Util::AddItemKleberliste()
// and keep no pointer. In the tests type 0 is a standard program, 1 a premelter program and 3 an
// s-drive program.
Program::Kleberliste *gluePrograms(int number, quint32 type)
{
    auto *program = new Program::Kleberliste();
    program->setNummer(number);
    program->setTyp(type);
    return program;
}

} // namespace

// The home utility against the real backend and the PLC simulator: machine type and
// options from module files, the aggregate words, the constraint pass, the key
// handlers, the glue program lists and the image indices.
class TestHomeUtil : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Util::m_progCurrent points to this member in many tests. Being a member it stays valid
    // between test functions, while a local program would leave the pointer dangling.
    Program::Programm_kDrive m_program;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Reads the value at the PLC, not the HMI's copy, so it shows what was really sent.
    quint32 simWord(const QString &path) { return sim().value(kSym + path).toUInt(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Util *homeUtil() { return home()->getHomeUtilObject(); }

    // The parameter modules of a case: every module given is written, the others of
    // 0, 1, 2 and 36 are written empty, and the cache is dropped.
    static void useModules(const Modules &modules)
    {
        for (int module : {0, 1, 2, 36})
            QVERIFY(VorlaFixture::writeParameterModule(quint8(module), modules.value(module)));
        Parameters::ParameterAccess::finalize();
    }

    // The base set of the constraint cases: edge thickness limits 100, 200, 300 and
    // 1000 for the four edge types, speeds 10 and 20, hot-air height limits 500 and
    // 400, no corner rounding height limit, V2 limits 5000.
    static Modules baseModules(qint32 type, quint32 options, quint32 options98)
    {
        Modules modules;
        modules[0] = {{0, type}, {14, 100}, {15, 200}, {16, 300}, {17, 1000}, {22, 10}, {23, 20}};
        // Entry 72 is the display size, which keyPresses() replaces by that of its row. Entries 0
        // and 98 are the two option words.
        modules[1] = {{0, qint32(options)}, {72, 15}, {82, 500}, {83, 400}, {98, qint32(options98)}};
        // Entries 38 and 39 are the park depths 30 and 40 of the grooving unit that parkGrooving()
        // and groovingKey() expect.
        modules[2] = {{17, 0}, {18, 9999}, {38, 30}, {39, 40}, {46, 5000}, {52, 5000}};
        return modules;
    }

    void resetState()
    {
        Parameters::ParameterAccess::finalize();
        // Clears the static state of the utility. passWithoutProgramWritesNothing() and others
        // count on there being no current program after this.
        Util::resetClassState();
        setStatus(0);
        setStatus2(0);
        for (const QString &path :
             {kAggregateAktiv, kAggregateAktiv2, kLeimTemp, kVonVisu2, kThickness, kHeight, kFence, kGrooveH, kGrooveV})
            setPlc(path, 0);
        setPlc(kSetup, false);
        setPlc("V_Maschine.IO.I_dwStatus_LB", 0);
        setPlc("V_Maschine.IO.I_dwBy4_By7", 0);
        // Both releases are granted by default, so a test about a missing release has to withdraw
        // it itself.
        V::setFreigabeHoehe(true);
        V::setFreigabeKantenstaerke(true);
        home()->getSetupBackend()->setActiveGlueAggregat(HMI::CSetupPopupScreen::SelectedGlueAggregat(0));
        // Replaces the content of the same object, so values such as the glue box powers set by
        // one test do not reach the next. Number 7 and the name "Seven" are what the save values
        // are compared with later.
        m_program = Program::Programm_kDrive();
        m_program.setNummer(7);
        m_program.setBezeichnung1("Seven");
        m_program.setKantenTyp(1);
        // Placed near the end, so calls that the reset itself brings about are not counted as the
        // work of a test.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        useModules({});
    }

    // The writes of one PLC variable since the record was cleared.
    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        // Returns whole records and not just values, because applySendsEachWordOnce() also looks
        // at how much was received in a write.
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        return result;
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QDir().mkpath(QFileInfo(Config::Configuration::m_strCONFIG_PATH).absolutePath()));
        // Written after prepare() and before start(), so the backend starts with this machine
        // number and an empty last language.
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        QVERIFY(m_fixture.start());
        QVERIFY(home());
    }
    void cleanupTestCase()
    {
        // The pointer may still refer to m_program. It is cleared before the backend stops, so
        // nothing there can follow it once this object is gone.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }
    void init() { resetState(); }

    // ---- machine type and option queries ---------------------------------------

    void machineTypes_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QStringList>("groups");
        // The flag automatic is bit 0 of the option word. It changes texts: a manual 812 or 60121
        // is marked as not defined, a manual 710 is not.
        QTest::newRow("710 manual") << 710 << false << "galvory 710 q-drive" << QStringList();
        QTest::newRow("812 manual") << 812 << false << "galvory 812 q-drive  => NICHT DEFINIERT" << QStringList();
        QTest::newRow("601242 automatic") << 601242 << true << "ossirak 60.12 T27" << QStringList {"T27"};
        // An unknown type number is no error. It gives a fixed text and belongs to no group.
        QTest::newRow("5") << 5 << true << "Maschinentyp nicht gefunden" << QStringList();
        // Groups follow the type number and not the text: 601262 is named T29 and still counts in
        // the T27 group. A type in the T27 group is not in the 2017 group, so each row names at
        // most one.
        QTest::newRow("601262") << 601262 << true << "ossirak 60.12 T29 TR" << QStringList {"T27"};
        QTest::newRow("450312") << 450312 << false << "ossirak 45.03 lang => NICHT DEFINIERT" << QStringList {"4503x"};
        QTest::newRow("600622") << 600622 << true << "ossirak 60.06 GB" << QStringList {"6006x"};
        QTest::newRow("60121 manual") << 60121 << false << "ossirak 60.12 q-drive Plus  manuell => NICHT DEFINIERT"
                                      << QStringList {"2016"};
        QTest::newRow("601234") << 601234 << true << "ossirak 60.12 k-drive complete TR" << QStringList {"2017"};
        QTest::newRow("708") << 708 << true << "galvory 710 q-drive Plus" << QStringList();
    }
    void machineTypes()
    {
        QFETCH(qint32, type);
        QFETCH(bool, automatic);
        QFETCH(QString, designation);
        QFETCH(QStringList, groups);
        useModules({{0, {{0, type}}}, {1, {{0, automatic ? 1 : 0}}}});
        // This call also stores its results in the two static members checked next, so it has to
        // come first.
        QCOMPARE(Util::GetInstalledMachineTyp(), designation);
        QCOMPARE(Util::iMaschinentypNrInstalliert, type);
        QCOMPARE(Util::strMaschinentypBezInstalliert, designation);
        // The groups are collected in a fixed order, so one comparison finds a missing group as
        // well as an extra one.
        QStringList found;
        if (Util::getMA_TYP_ossirak4503x_2017())
            found << "4503x";
        if (Util::getMA_TYP_ossirak6006x_2017())
            found << "6006x";
        if (Util::getMA_TYP_ossirak60xx_2016())
            found << "2016";
        if (Util::getMA_TYP_ossirak60xx_2017())
            found << "2017";
        if (Util::getMA_TYP_ossirakT27_2017())
            found << "T27";
        QCOMPARE(found, groups);
    }

    void premelterInputOnlyOn2017Types_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<quint32>("input");
        QTest::addColumn<bool>("premelter");
        // 8 is bit 3 of the input word. On type 60081 the answer is no with the bit set and with
        // it clear, so the machine type decides before the input does.
        QTest::newRow("60081 bit set") << 60081 << 8u << false;
        QTest::newRow("60081 bit clear") << 60081 << 0u << false;
        QTest::newRow("601211 bit set") << 601211 << 0xFFu << true;
        // 0xF7 is 0xFF without bit 3, so none of the other bits may count as the premelter.
        QTest::newRow("601211 bit clear") << 601211 << 0xF7u << false;
    }
    void premelterInputOnlyOn2017Types()
    {
        QFETCH(qint32, type);
        QFETCH(quint32, input);
        useModules({{0, {{0, type}}}});
        setPlc("V_Maschine.IO.I_dwBy4_By7", input);
        QTEST(Util::getI_1_VS_LeimbeckenIstVorschmelzer(), "premelter");
    }

    void edgeThicknessQueries_data()
    {
        QTest::addColumn<qint32>("kt4max");
        QTest::addColumn<QString>("expected");
        // Entry 17 of module 0 is in hundredths of a millimetre: 300 is 3 mm. The queries look for
        // exact values and not for ranges, so 500 matches none of them.
        QTest::newRow("300") << 300 << "3";
        QTest::newRow("600") << 600 << "6";
        QTest::newRow("800") << 800 << "8";
        QTest::newRow("1200") << 1200 << "12";
        QTest::newRow("500") << 500 << "";
        QTest::newRow("missing") << 0 << "";
    }
    void edgeThicknessQueries()
    {
        QFETCH(qint32, kt4max);
        useModules({{0, {{17, kt4max}}}});
        // Asks the four queries and joins the answers, which also shows that no two of them say
        // yes for one value.
        QStringList found;
        if (Util::getMA_TYP_Kantenstaerke_3mm())
            found << "3";
        if (Util::getMA_TYP_Kantenstaerke_6mm())
            found << "6";
        if (Util::getMA_TYP_Kantenstaerke_8mm())
            found << "8";
        if (Util::getMA_TYP_Kantenstaerke_12mm())
            found << "12";
        QTEST(found.join(","), "expected");
    }

    void optionQueries()
    {
        useModules(
            {{1, {{0, qint32(C::uiMask053_PO_RM_Option | C::uiMask044_ER_Option)}, {45, 6}, {97, 1}, {98, 0x10000}}}});
        // An option check wants every bit of its mask. Mask 0 therefore passes, while the corner
        // rounding mask with bit 0 added fails because bit 0 is not in the word.
        QVERIFY(Util::CheckAggregatOption(0));
        QVERIFY(Util::CheckAggregatOption(C::uiMask044_ER_Option));
        QVERIFY(!Util::CheckAggregatOption(C::uiMask044_ER_Option | 1));
        // 6 is 4 + 2, so 4 is found and 1 is not.
        QVERIFY(Util::CheckAggregatOptionKunde(4) && !Util::CheckAggregatOptionKunde(1));
        QVERIFY(Util::CheckAggregatOption97(1));
        QVERIFY(Util::checkIfAnySpayUnitIsUsed());
        // The third-generation two-motor unit is not the one-motor unit.
        QVERIFY(!Util::onlyER_044_Option());
        // Writing this module again also empties the entries 45, 97 and 98. Without the bit in
        // word 98 the corner rounding option alone now means the one-motor unit.
        useModules({{1, {{0, qint32(C::uiMask044_ER_Option)}}}});
        QVERIFY(Util::onlyER_044_Option());
        QVERIFY(!Util::checkIfAnySpayUnitIsUsed());
        useModules({{1, {{0, qint32(C::uiMask044_ER_Option | C::uiMask044_ER_2M_HWV1_Option)}}}});
        QVERIFY(!Util::onlyER_044_Option());
        QVERIFY(Util::ER_Typ_2M());
        // Without module files every option is absent.
        useModules({});
        QVERIFY(!Util::CheckAggregatOption(1));
        // Mask 0 holds for the PLC status too, with no module values at all.
        QVERIFY(Util::CheckStatus_PLC(0));
    }

    // ---- bits and words ------------------------------------------------------------

    void bitOperations()
    {
        // An empty mask counts as set whatever the word is, as no bit of it can be missing.
        for (quint32 value : {0u, 1u, 0x80000000u, 0xFFFFFFFFu})
            QVERIFY(Util::CheckIfBitIsSet(value, 0));
        setStatus(0x800);
        // 0x1800 covers two bits and just 0x800 is set. GetAggregatStatus() is content with one of
        // them, CheckIfBitIsSet() wants both.
        QVERIFY(Util::GetAggregatStatus(Util::AggregatBit(0x1800)));
        QVERIFY(!Util::CheckIfBitIsSet(status(), 0x1800));
        // Because one bit of the pair counts as on, the toggle switches the pair off: 0x800
        // becomes 0 and not 0x1000.
        Util::ToggleAggregatStatus(Util::AggregatBit(0x1800));
        QCOMPARE(status(), 0u);
        QCOMPARE(Util::SetBit(0x10, 0x3), 0x13u);
        QCOMPARE(Util::ClearBit(0x13, 0x11), 0x2u);
    }

    void aggregatesOffForFlushing_data()
    {
        QTest::addColumn<int>("keepTrimmers");
        QTest::addColumn<quint32>("expected");
        // Has all bits set except bit 0, so the test sees both what is switched off and that bit 0
        // is switched on.
        const quint32 start = 0xFFFFFFFEu;
        // Bits outside this mask and the trimmer mask keep their value, for instance 0x200.
        const quint32 off = 0x400 | 0x4 | 0x8 | 0x40 | 0x20 | 0x10 | 0x80 | 0x100 | 0x8000 | 0x100000 | 0x200000
            | 0x1000000 | 0x400000 | 0x800000 | 0x2000000;
        // The group kept on request holds the four trimmer bits 0x800 to 0x4000 and also the two
        // radius scraper bits 0x40000 and 0x80000.
        const quint32 trimmers = 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x40000 | 0x80000;
        QTest::newRow("keep trimmers") << 1 << ((start | 1) & ~off);
        QTest::newRow("all off") << 0 << ((start | 1) & ~off & ~trimmers);
    }
    void aggregatesOffForFlushing()
    {
        QFETCH(int, keepTrimmers);
        setStatus(0xFFFFFFFEu);
        // The second word gets a pattern to show that this function leaves it alone.
        setStatus2(0x1234);
        Util::SetAggregateOff(keepTrimmers);
        QTEST(status(), "expected");
        QCOMPARE(status2(), 0x1234u);
    }

    void manualModeToggledTwice()
    {
        setPlc(kLeimTemp, 0x55);
        setPlc("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel", false);
        // The function returns the new mode. The preselected glue temperature goes to 0 in both
        // directions.
        QVERIFY(Util::ToggleManualMode());
        QCOMPARE(sim().value(kSym + "V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel").toBool(), true);
        QCOMPARE(simWord(kLeimTemp), 0u);
        // Filled again, since the first toggle has already set it to 0 and the second one could
        // not be checked otherwise.
        setPlc(kLeimTemp, 0x55);
        QVERIFY(!Util::ToggleManualMode());
        QCOMPARE(sim().value(kSym + "V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel").toBool(), false);
        QCOMPARE(simWord(kLeimTemp), 0u);
    }

    // ---- cache and apply ----------------------------------------------------------

    void cacheTakesThePlcWords()
    {
        QVERIFY(sim().setValue(kSym + kAggregateAktiv, 0x408u));
        QVERIFY(sim().setValue(kSym + kAggregateAktiv2, 0x80u));
        // The status is cached from the HMI's copies of the PLC words, so the test waits until the
        // new values have arrived there.
        QTRY_COMPARE(AppService::getValue(kHmi + kAggregateAktiv).toUInt(), 0x408u);
        QTRY_COMPARE(AppService::getValue(kHmi + kAggregateAktiv2).toUInt(), 0x80u);
        Util::CacheAggregatStatus();
        QCOMPARE(status(), 0x408u);
        QCOMPARE(status2(), 0x80u);
        // The first word is also kept in this member, next to the status word itself.
        QCOMPARE(Util::m_wCacheAggrStatus, 0x408u);
    }

    void applySendsEachWordOnce()
    {
        m_program.setStatus(0x408);
        m_program.setStatus2(0x80);
        Util::m_progCurrent = &m_program;
        // Status and program start equal, so the change of one bit below is the one difference
        // that can set the unsaved mark.
        setStatus(0x408);
        setStatus2(0x80);
        V::setProgramm_Save_Nr(0);
        // Takes bit 0x8 out of 0x408, which leaves 0x400. The record is cleared after this, so the
        // writes counted are those of ApplyAggregatStatus().
        Util::SetAggregatStatus(Util::Agg015_KZ_Zufuehrung, false);
        sim().clear();
        Util::ApplyAggregatStatus();
        const auto first = writesOf(kAggregateAktiv);
        const auto second = writesOf(kAggregateAktiv2);
        // Both words are sent, the unchanged second one too, each in a single write of the four
        // bytes of a 32-bit word.
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QCOMPARE(first.at(0).received.size(), 4);
        QCOMPARE(second.at(0).received.size(), 4);
        QCOMPARE(simWord(kAggregateAktiv), 0x400u);
        QCOMPARE(simWord(kAggregateAktiv2), 0x80u);
        // Applying a changed status also fills the save values with the number and name of the
        // current program, here 7 instead of the 0 set before.
        QCOMPARE(V::getProgramm_Save_Nr(), short(7));
        QCOMPARE(V::getProgramm_Save_Bezeichung1(), QString("Seven"));
        QVERIFY(Util::m_bProgHasUnsavedAggregatState);
        QVERIFY(Util::getProgHasUnsavedChanges());

        // Equal words clear the mark again.
        setStatus(0x408);
        // The mark follows the comparison on each call, so going back to the program's own word
        // 0x408 removes it without saving.
        Util::ApplyAggregatStatus();
        QVERIFY(!Util::m_bProgHasUnsavedAggregatState);
    }

    void applyWithoutMarkLeavesSaveValues()
    {
        m_program.setStatus(0x1);
        Util::m_progCurrent = &m_program;
        V::setProgramm_Save_Nr(77);
        setStatus(0x2800);
        // With false the word still goes to the PLC, but neither the mark nor the save values are
        // touched, although 0x2800 differs from the program's 0x1.
        Util::ApplyAggregatStatus(false);
        QCOMPARE(simWord(kAggregateAktiv), 0x2800u);
        QCOMPARE(V::getProgramm_Save_Nr(), short(77));
        QVERIFY(!Util::m_bProgHasUnsavedAggregatState);
    }

    void unsavedSignalOnlyOnceInitialised()
    {
        QSignalSpy spy(homeUtil(), &Util::progHasUnsavedChanges);
        // This flag belongs to the running home screen, so its value is noted and restored.
        const bool wasInitialised = CHomeScreen::m_homeScreenInitialized;
        m_program.setStatus(0);
        Util::m_progCurrent = &m_program;
        setStatus(0x8);

        // While the home screen is not initialised the mark is set without a signal. The test
        // needs both states of the flag, as listeners hear of the mark only in the second.
        CHomeScreen::m_homeScreenInitialized = false;
        Util::ApplyAggregatStatus();
        QCOMPARE(spy.count(), 0);
        QVERIFY(Util::m_bProgHasUnsavedAggregatState);

        CHomeScreen::m_homeScreenInitialized = true;
        Util::ApplyAggregatStatus();
        // Restored ahead of the checks, because a failing QCOMPARE leaves the function at once.
        CHomeScreen::m_homeScreenInitialized = wasInitialised;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    }

    void unsavedFlags()
    {
        // The answer of getProgHasUnsavedChanges() comes from the separate marks for positions and
        // aggregates, so this call alone does not turn it to true.
        homeUtil()->setProgHasUnsavedChanges(true);
        QVERIFY(!Util::getProgHasUnsavedChanges());
        Util::m_bProgHasUnsavedPositions = true;
        QVERIFY(Util::getProgHasUnsavedChanges());
        // Setting the mark of the list leaves the marks of the program alone. Clearing it below
        // removes those of the program as well, as the last check shows.
        Util::SetProgListHasUnsavedChanges(true);
        QVERIFY(Util::getProgListHasUnsavedChanges());
        QVERIFY(Util::m_bProgHasUnsavedPositions);
        Util::SetProgListHasUnsavedChanges(false);
        QVERIFY(!Util::getProgListHasUnsavedChanges());
        QVERIFY(!Util::getProgHasUnsavedChanges());
    }

    void glueBoxPowers()
    {
        // Without a current program there is nothing to compare with, and the answer is no.
        QVERIFY(!Util::checkGlueBoxHasUnsavedChanges());
        m_program.setGlueBoxPowerPreHeatingZone(40);
        m_program.setGlueBoxPowerFinalHeatingZone(60);
        Util::m_progCurrent = &m_program;
        setPlc("V_Maschine.Ag021_GB.diTargetPowerPreHeatingZone", 40);
        setPlc("V_Maschine.Ag021_GB.diTargetPowerFinalHeatingZone", 60);
        QVERIFY(!Util::checkGlueBoxHasUnsavedChanges());
        // One unit of difference in one zone, 61 against 60, is enough.
        setPlc("V_Maschine.Ag021_GB.diTargetPowerFinalHeatingZone", 61);
        QVERIFY(Util::checkGlueBoxHasUnsavedChanges());
    }

    // ---- constraint pass -------------------------------------------------------------

    void constraintPass_data()
    {
        // In the rows d is the edge thickness at the PLC before the pass and target the one after
        // it, lt is the glue word, and start and start2 are the status words. The lock words tell
        // which keys are barred after the pass, which is not the same as being switched off.
        QTest::addColumn<qint32>("machine");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("edgeType");
        QTest::addColumn<qint32>("d");
        QTest::addColumn<quint32>("lt");
        QTest::addColumn<bool>("heightReleased");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("start2");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<quint32>("expected2");
        QTest::addColumn<quint32>("lock");
        QTest::addColumn<quint32>("lock2");
        QTest::addColumn<qint32>("target");

        // The upper and the lower trimmer. They are on in many rows because corner rounding and
        // the scrapers depend on them.
        const quint32 trimmers = 0x800 | 0x2000;
        const quint32 all = C::uiMask000_MA_AUTO_Option | C::uiMask040_FA_Option | C::uiMask050_RZ_Option
            | C::uiMask044_ER_Option | C::uiMask051_FZ_Option;
        // 0x40000 and 0x100000 are the radius and the surface scraper at the top, 0x80000 and
        // 0x200000 those at the bottom.
        const quint32 scraperLocks = 0x40000 | 0x80000 | 0x100000 | 0x200000;
        QTest::newRow("negative thickness")
            << 601211 << all << 1 << -5 << 0u << true << trimmers << 0u << trimmers << 0u << 0u << 0u << 0;
        // Edge type 0 has the limit 100, so 150 is cut to 100. The shear 0x40 is switched on
        // because the feed 0x8 is on; in the next row it goes off because the feed is off.
        QTest::newRow("type 0 clamped, shear follows feed")
            << 601211 << all << 0 << 150 << 0u << true << (0x8 | trimmers) << 0u << (0x48 | trimmers) << 0u << 0u << 0u
            << 100;
        QTest::newRow("type 0, shear off with feed off")
            << 601211 << all << 0 << 50 << 0u << true << (0x40 | trimmers) << 0u << trimmers << 0u << 0u << 0u << 50;
        // Types 2 and 3 have no use for the shear: 0x40 is cleared and also locked, while the feed
        // stays on.
        QTest::newRow("type 2 locks shear") << 601211 << all << 2 << 50 << 0u << true << (0x48 | trimmers) << 0u
                                            << (0x8 | trimmers) << 0u << 0x40u << 0u << 50;
        QTest::newRow("type 3 locks shear") << 601211 << all << 3 << 50 << 0u << true << (0x48 | trimmers) << 0u
                                            << (0x8 | trimmers) << 0u << 0x40u << 0u << 50;
        // The limit of type 2 is 300, so 350 becomes 300. At this thickness just the bits 0x1000
        // and 0x4000 of the trimmers remain, and scrapers and corner rounding go. The two surface
        // scrapers are locked, the two radius scrapers are switched off without a lock.
        QTest::newRow("thick edge clamped")
            << 601211 << all << 2 << 350 << 0u << true << (trimmers | 0x1000 | 0x4000 | scraperLocks) << 0u << 0x5000u
            << 0u << (0x30040u | 0x100000 | 0x200000) << 0u << 300;
        // Type 3 allows up to 1000, so 250 stays. The result is otherwise that of the row above,
        // so it depends on the thickness and not on whether it was cut.
        QTest::newRow("thick edge unclamped")
            << 601211 << all << 3 << 250 << 0u << true << (trimmers | 0x1000 | 0x4000 | scraperLocks) << 0u << 0x5000u
            << 0u << (0x30040u | 0x100000 | 0x200000) << 0u << 250;
        // With the upper trimmer alone the corner rounding bits 0x38000 go and 0x30000 is locked.
        // The scraper locks hit the bottom side only, the side without a trimmer.
        QTest::newRow("corner rounding needs both trimmers")
            << 601211 << all << 1 << 0 << 0u << true << (0x800u | 0x38000) << 0u << 0x800u << 0u
            << (0x30000u | 0x80000 | 0x200000) << 0u << 0;
        QTest::newRow("corner rounding with both trimmers")
            << 601211 << all << 1 << 0 << 0u << true << (trimmers | 0x38000) << 0u << (trimmers | 0x38000) << 0u << 0u
            << 0u << 0;
        // Here the missing release switches the corner rounding off without locking it, and so
        // does the missing option in the next row.
        QTest::newRow("60081 height not released")
            << 60081 << all << 1 << 0 << 0u << false << (trimmers | 0x38000) << 0u << trimmers << 0u << 0u << 0u << 0;
        QTest::newRow("no corner rounding option") << 601211 << (all & ~C::uiMask044_ER_Option) << 1 << 0 << 0u << true
                                                   << (trimmers | 0x38000) << 0u << trimmers << 0u << 0u << 0u << 0;
        // In the second word 0x80 is the two-motor unit and 0x200 its upper middle position. That
        // position serves the upper scraper in place of a trimmer, so 0x40000 stays and 0x80000 is
        // removed and locked.
        QTest::newRow("scrapers through two-motor middle bits")
            << 601211 << all << 1 << 0 << 0u << true << (0x40000u | 0x80000) << (0x80u | 0x200) << 0x40000u
            << (0x80u | 0x200) << (0x30000u | 0x80000 | 0x200000) << 0u << 0;
        // The mirror case: 0x1000 is the lower middle position, so 0x80000 stays and the upper
        // side is locked.
        QTest::newRow("scrapers through bottom middle bit")
            << 601211 << all << 1 << 0 << 0u << true << (0x40000u | 0x80000) << (0x80u | 0x1000) << 0x80000u
            << (0x80u | 0x1000) << (0x30000u | 0x40000 | 0x100000) << 0u << 0;
        QTest::newRow("scrapers without trimmers") << 601211 << all << 1 << 0 << 0u << true << scraperLocks << 0u << 0u
                                                   << 0u << (0x30000u | scraperLocks) << 0u << 0;
        // Bit 0x400 of the glue word forbids the second speed: bit 1 of the second word is removed
        // and locked.
        QTest::newRow("V2 forbidden by the glue word")
            << 601211 << all << 1 << 0 << 0x400u << true << trimmers << 0x1u << trimmers << 0u << 0u << 0x1u << 0;
        QTest::newRow("V2 allowed") << 601211 << all << 1 << 0 << 0u << true << trimmers << 0x1u << trimmers << 0x1u
                                    << 0u << 0u << 0;
        // On a manual machine the missing height release removes the second speed as well, but
        // sets no lock.
        QTest::newRow("V2 on a manual machine without release")
            << 601211 << (all & ~C::uiMask000_MA_AUTO_Option) << 1 << 0 << 0u << false << trimmers << 0x1u << trimmers
            << 0u << 0u << 0u << 0;
        // Bits of stations whose option is missing are cleared without a lock. The trimmers need
        // no option here and stay.
        QTest::newRow("stations without options")
            << 601211 << 0u << 1 << 0 << 0u << true << (trimmers | 0x4 | 0x400 | 0x1000000 | 0x400000 | 0x800000) << 0u
            << trimmers << 0u << 0u << 0u << 0;
    }
    void constraintPass()
    {
        QFETCH(qint32, machine);
        QFETCH(quint32, options);
        QFETCH(int, edgeType);
        QFETCH(qint32, d);
        QFETCH(quint32, lt);
        QFETCH(bool, heightReleased);
        QFETCH(quint32, start);
        QFETCH(quint32, start2);
        useModules(baseModules(machine, options, 0));
        m_program.setKantenTyp(edgeType);
        Util::m_progCurrent = &m_program;
        setPlc(kThickness, d);
        setPlc(kLeimTemp, lt);
        V::setFreigabeHoehe(heightReleased);
        setStatus(start);
        setStatus2(start2);
        // Setting up the case may itself write to the PLC, so the record is cleared last, just
        // before the pass.
        sim().clear();

        Util::CheckAggregatConstraints();

        QTEST(status(), "expected");
        QTEST(status2(), "expected2");
        QTEST(Util::m_Cmd_dwAggregateGesperrt, "lock");
        QTEST(Util::m_Cmd_dwAggregateGesperrt2, "lock2");
        // Read from the simulator, since the limited thickness has to arrive at the PLC and not
        // merely in the HMI.
        QTEST(qint32(sim().value(kSym + kThickness).toInt()), "target");
        // The pass ends with the words at the PLC.
        QCOMPARE(simWord(kAggregateAktiv), status());
        QCOMPARE(simWord(kAggregateAktiv2), status2());
        // For a negative thickness the first write must already be 0, so no other value reaches
        // the PLC before it.
        if (d < 0) {
            const auto writes = writesOf(kThickness);
            QVERIFY(!writes.isEmpty());
            QCOMPARE(writes.first().value.toInt(), 0);
        }
        // The speed follows the second speed bit as it stands after the pass: 20 with the bit, 10
        // without it. These are entries 22 and 23 of module 0.
        QCOMPARE(V::getProgramm_Aggregate_013_KF_SollSpeed(), (status2() & 1) ? 20 : 10);
    }

    void passWithoutProgramWritesNothing()
    {
        useModules(baseModules(601211, 0, 0));
        setStatus(0x4 | 0x400);
        setPlc(kThickness, -5);
        sim().clear();
        // With no current program the pass returns before it corrects anything: the thickness -5
        // is not raised to 0, and bits 0x4 and 0x400 stay although their options are missing.
        Util::CheckAggregatConstraints();
        QVERIFY(sim().writes().isEmpty());
        QCOMPARE(status(), 0x404u);
    }

    void v2LockStaysAfterTheBitGoes()
    {
        useModules(baseModules(601211, C::uiMask000_MA_AUTO_Option, 0));
        Util::m_progCurrent = &m_program;
        setStatus2(0x1);
        setPlc(kLeimTemp, 0x400);
        Util::CheckAggregatConstraints();
        QCOMPARE(status2(), 0u);
        // The lock outlives its cause. After the glue word is back to 0 the next pass accepts the
        // bit again, yet the lock bit still reads as set.
        QVERIFY(Util::CheckAggregat2Gesperrt(Util::Agg2_013_KF_V2));
        setPlc(kLeimTemp, 0);
        setStatus2(0x1);
        Util::CheckAggregatConstraints();
        QCOMPARE(status2(), 0x1u);
        QVERIFY(Util::CheckAggregat2Gesperrt(Util::Agg2_013_KF_V2));
    }

    void hotAirTooHighAtV1()
    {
        Modules modules = baseModules(601211, 0, C::uiMask020_LW_Tavrin_Option);
        useModules(modules);
        Util::m_progCurrent = &m_program;
        // 128 is the hot-air unit. At 600 the workpiece is above the limit of 500, so this bit is
        // cleared and bit 1 of the same word stays.
        setPlc(kLeimTemp, 128 | 1);
        setPlc(kHeight, 600);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        Util::CheckAggregatConstraints();
        QCOMPARE(simWord(kLeimTemp), 1u);
        // The message box takes its text from a static property map, so the text can be read
        // without the dialog being open.
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("lblMessage.Text").toString(),
                 QString("ProcessingTavrinNotPossible.\nChangeHightOrGlueAggregat"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Tavrin"));
        QCOMPARE(messageBoxesShown(), 1);

        // Below the limit, or on a 60.06 machine, the unit stays on without a message.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        setPlc(kLeimTemp, 128);
        // 500 is exactly the limit and still permitted. The unit goes off above it, not at it.
        setPlc(kHeight, 500);
        Util::CheckAggregatConstraints();
        QCOMPARE(simWord(kLeimTemp), 128u);
        // Just the machine type changes, to a 60.06. The height of 600 that switched the unit off
        // before is then accepted.
        modules[0][0] = 600611;
        useModules(modules);
        setPlc(kHeight, 600);
        Util::CheckAggregatConstraints();
        QCOMPARE(simWord(kLeimTemp), 128u);
        QCOMPARE(messageBoxesShown(), 0);
    }

    void infraredLampAndGlueBox()
    {
        useModules(baseModules(601211, C::uiMask015_KZ_IR_Option, 0));
        Util::m_progCurrent = &m_program;
        ControlDataMap *controls = home()->controlPropertyData();
        setStatus(0x4);
        home()->getSetupBackend()->setActiveGlueAggregat(HMI::CSetupPopupScreen::GlueBoxIsActiveGlueAggregat);
        // With the glue box in use the infrared lamp is cleared in the status and hidden, and the
        // cover for the front edge is shown in its place. With the glue pot, further down, it is
        // the other way round.
        Util::CheckAggregatConstraints();
        QCOMPARE(status() & 0x4, 0u);
        QCOMPARE(controls->value("m_pb015_InfrarotLampe.Visible").toBool(), false);
        QCOMPARE(controls->value("glueBoxFrontEdgeCover.Visible").toBool(), true);
        QCOMPARE(V::getProgramm_Aggregate_015_KZ_Lampe(), quint8(1));
        setStatus(0x4);
        home()->getSetupBackend()->setActiveGlueAggregat(HMI::CSetupPopupScreen::GluePotIsActiveGlueAggregat);
        Util::CheckAggregatConstraints();
        QCOMPARE(status() & 0x4, 0x4u);
        QCOMPARE(controls->value("m_pb015_InfrarotLampe.Visible").toBool(), true);
        QCOMPARE(controls->value("glueBoxFrontEdgeCover.Visible").toBool(), false);
        QCOMPARE(V::getProgramm_Aggregate_015_KZ_Lampe(), quint8(0));
    }

    void edgeCoverFollowsCornerRounding_data()
    {
        QTest::addColumn<qint32>("rule");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("start2");
        QTest::addColumn<quint32>("expected2");
        // In the second word 0x1000000 is the front cover and 0x2000000 the rear one. With the
        // rule off both stay as they were, even with no corner rounding on.
        QTest::newRow("rule off") << 0 << 0u << 0x3000000u << 0x3000000u;
        QTest::newRow("nothing on") << 1 << 0u << 0x3000000u << 0u;
        // 0x18000 is corner rounding with the front corner bit 0x10000. The cover is replaced and
        // not added: the rear cover goes and the front one comes.
        QTest::newRow("front corner") << 1 << 0x18000u << 0x2000000u << 0x1000000u;
        QTest::newRow("rear corner") << 1 << 0x28000u << 0x1000000u << 0x2000000u;
        // On the two-motor unit, marked by 0x80, the upper front bit 0x100 asks for the front
        // cover and the lower rear bit 0x2000 for the rear one, so both are switched on.
        QTest::newRow("two-motor top front, bottom rear")
            << 1 << 0u << (0x80u | 0x100 | 0x2000) << (0x80u | 0x100 | 0x2000 | 0x3000000);
        QTest::newRow("two-motor bottom front")
            << 1 << 0u << (0x80u | 0x800 | 0x2000000) << (0x80u | 0x800 | 0x1000000);
    }
    void edgeCoverFollowsCornerRounding()
    {
        QFETCH(qint32, rule);
        QFETCH(quint32, start);
        QFETCH(quint32, start2);
        // Entry 22 of module 36 switches the rule. The function reads the first word but changes
        // just the second.
        useModules({{36, {{22, rule}}}});
        setStatus(start);
        setStatus2(start2);
        Util::cornerRoundingCoverActivation();
        QTEST(status2(), "expected2");
        QCOMPARE(status(), start);
    }

    void parkGrooving_data()
    {
        QTest::addColumn<bool>("axis");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<qint32>("horizontal");
        QTest::addColumn<qint32>("vertical");
        // -1 marks a depth that was not written. Without the axis the status bit is still cleared,
        // but no position is sent.
        QTest::newRow("no axis") << false << 0x4000000u << -1 << -1;
        QTest::newRow("horizontal") << true << 0x4000000u << 30 << -1;
        // The horizontal park depth adds the edge thickness while the feed 0x8 is on: 30 + 7 = 37.
        // The vertical one, chosen by 0x40000000, stays at 40 even with the feed on.
        QTest::newRow("horizontal with edge") << true << 0x4000008u << 37 << -1;
        QTest::newRow("vertical") << true << 0x44000008u << -1 << 40;
    }
    void parkGrooving()
    {
        QFETCH(bool, axis);
        QFETCH(quint32, start);
        useModules(baseModules(601211, axis ? C::uiMask045_NUT_Option : 0, 0));
        setPlc(kThickness, 7);
        // Both depths start at a value that parking does not produce, so a write can be told from
        // no write.
        setPlc(kGrooveH, -1);
        setPlc(kGrooveV, -1);
        setStatus(start);
        Util::Park_045_NU_Nuten();
        QCOMPARE(status(), start & ~0x4000000u);
        QTEST(qint32(sim().value(kSym + kGrooveH).toInt()), "horizontal");
        QTEST(qint32(sim().value(kSym + kGrooveV).toInt()), "vertical");
    }

    void unsavedPositions()
    {
        useModules(baseModules(601211, C::uiMask040_FA_Option | C::uiMask045_NUT_Option, 0));
        // The live home screen may have chosen a program of its list while the modules
        // were loaded (a slow build sees it): start again from none.
        Util::m_progCurrent = nullptr;
        // Without a program the check has nothing to compare and must leave this mark at false.
        Util::m_bProgHasUnsavedPositions = false;
        Util::CheckProgHasUnsavedPositions();
        QVERIFY(!Util::m_bProgHasUnsavedPositions);
        // Program and PLC get the same thickness, fence and vertical groove depth. Changing one of
        // them by 1 is then enough to set the mark.
        m_program.setKantenstaerke(5);
        m_program.setLinealVerstellmotor(30);
        m_program.setNutenVertikalNuttiefe(4);
        Util::m_progCurrent = &m_program;
        setPlc(kThickness, 5);
        setPlc(kFence, 30);
        setPlc(kGrooveV, 4);
        Util::CheckProgHasUnsavedPositions();
        QVERIFY(!Util::m_bProgHasUnsavedPositions);
        setPlc(kFence, 31);
        Util::CheckProgHasUnsavedPositions();
        QVERIFY(Util::m_bProgHasUnsavedPositions);
        setPlc(kFence, 30);
        setPlc(kGrooveV, 5);
        Util::CheckProgHasUnsavedPositions();
        QVERIFY(Util::m_bProgHasUnsavedPositions);
    }

    // ---- key handlers ------------------------------------------------------------------

    void keyPresses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint32>("machine");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<qint32>("displaySize");
        QTest::addColumn<bool>("setup");
        QTest::addColumn<quint32>("lt");
        QTest::addColumn<qint32>("d");
        QTest::addColumn<QString>("word");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<QList<quint32>>("after");

        using L = QList<quint32>;
        // Each row gives the start of one word and, in after, its value following each key press,
        // with bits outside mask removed. A row thus describes the cycle of one key.
        const quint32 trimmers = 0x800 | 0x2000;
        const quint32 rz = C::uiMask050_RZ_Option;
        const quint32 fz = C::uiMask051_FZ_Option;
        const quint32 er = C::uiMask044_ER_Option;
        // Both sides, then 0x80 alone, then 0x100 alone, then off.
        QTest::newRow("end trimming") << "031" << 601211 << 0u << 0u << 15 << false << 0u << 0 << "S" << 0x180u << 0u
                                      << L {0x180, 0x80, 0x100, 0};
        QTest::newRow("pressure unit") << "022" << 601211 << 0u << 0u << 15 << false << 0u << 0 << "S" << 0x30u << 0u
                                       << L {0x10, 0x20, 0};
        // A 45.03 does not have the step 0x20: from there the key leads to 0x10, and afterwards it
        // goes between off and 0x10.
        QTest::newRow("pressure unit on 45.03")
            << "022" << 450311 << 0u << 0u << 15 << false << 0u << 0 << "S" << 0x30u << 0x20u << L {0x10, 0, 0x10};
        // With bit 0x1000 in the glue word the step 0x10 is left out, so the key goes between 0x20
        // and off. The row also shows that the key still acts here in setup mode.
        QTest::newRow("pressure unit in setup with bit 0x1000")
            << "022" << 601211 << 0u << 0u << 15 << true << 0x1000u << 0 << "S" << 0x30u << 0x10u << L {0x20, 0, 0x20};
        QTest::newRow("radius scraper") << "050" << 601211 << rz << 0u << 15 << false << 0u << 0 << "S" << 0xC0000u
                                        << trimmers << L {0xC0000, 0x40000, 0x80000, 0};
        // With one motor for both scrapers there is no single side: the key goes between both and
        // none.
        QTest::newRow("radius scraper, one motor")
            << "050" << 601211 << (rz | C::uiMask050_RZ_MZ_Option) << 0u << 15 << false << 0u << 0 << "S" << 0xC0000u
            << trimmers << L {0xC0000, 0, 0xC0000};
        QTest::newRow("surface scraper") << "051" << 601211 << fz << 0u << 15 << false << 0u << 0 << "S" << 0x300000u
                                         << trimmers << L {0x300000, 0x100000, 0x200000, 0};
        // Starts with 0x800000 alone. The key completes the pair, switches it off and then brings
        // just 0x400000.
        QTest::newRow("buffing 21 inch") << "053" << 601211 << 0u << 0u << 21 << false << 0u << 0 << "S" << 0xC00000u
                                         << 0x800000u << L {0xC00000, 0, 0x400000};
        QTest::newRow("buffing 15 inch, cleaning agent")
            << "053" << 601211 << C::uiMask053_PO_RM_Option << 0u << 15 << false << 0u << 0 << "S" << 0xC00000u << 0u
            << L {0xC00000, 0x400000, 0, 0xC00000};
        // The bit 0x800000 without 0x400000 is not a step of the cycle. The key leads from it to
        // the pair, while the same start without the cleaning option, next row, leads to 0x400000
        // alone.
        QTest::newRow("buffing 15 inch, cleaning agent only")
            << "053" << 601211 << C::uiMask053_PO_RM_Option << 0u << 15 << false << 0u << 0 << "S" << 0xC00000u
            << 0x800000u << L {0xC00000};
        QTest::newRow("buffing 15 inch") << "053" << 601211 << 0u << 0u << 15 << false << 0u << 0 << "S" << 0xC00000u
                                         << 0x800000u << L {0x400000, 0, 0x400000};
        QTest::newRow("glue box edge cover") << "cover" << 601211 << 0u << 0u << 15 << false << 0u << 0 << "S2"
                                             << 0x3000000u << 0u << L {0x3000000, 0x1000000, 0x2000000, 0};
        // The start value 0x300 holds both bits, but the key does not return to it: it goes
        // between 0x100 and off.
        QTest::newRow("glue box heating") << "gluebox" << 601211 << 0u << 0u << 15 << false << 0x300u << 0 << "LT"
                                          << 0x300u << 0x300u << L {0x100, 0, 0x100};
        // The trimmer brings its scrapers along: 0x140800 is 0x800 with the upper radius and
        // surface scraper. The second step exchanges 0x800 for 0x1000 and keeps the scrapers, the
        // third clears them too.
        QTest::newRow("top trimmer") << "043o" << 601211 << (rz | fz) << 0u << 15 << false << 0u << 0 << "S"
                                     << 0x141800u << 0x2000u << L {0x140800, 0x141000, 0};
        // At a thickness of 250 the step 0x800 is not offered, and the scrapers stay off although
        // their options are present.
        QTest::newRow("top trimmer, thick edge") << "043o" << 601211 << (rz | fz) << 0u << 15 << false << 0u << 250
                                                 << "S" << 0x1800u << 0u << L {0x1000, 0, 0x1000};
        QTest::newRow("bottom trimmer") << "043u" << 601211 << (rz | fz) << 0u << 15 << false << 0u << 0 << "S"
                                        << 0x286000u << 0x800u << L {0x282000, 0x284000, 0};
        // The first press sets the unit bit 0x8000 and both corners. Later presses change just
        // 0x8000, so the choice of corners is remembered. In the next row one chosen corner is
        // kept in the same way.
        QTest::newRow("corner rounding") << "044" << 601211 << er << 0u << 15 << false << 0u << 0 << "S" << 0x38000u
                                         << trimmers << L {0x38000, 0x30000, 0x38000};
        QTest::newRow("corner rounding, one corner set") << "044" << 601211 << er << 0u << 15 << false << 0u << 0 << "S"
                                                         << 0x38000u << (trimmers | 0x10000) << L {0x18000, 0x10000};
        // Bit 1, the second speed, is on at the start. Switching the two-motor unit on removes it,
        // and it does not come back when the unit goes off.
        QTest::newRow("two-motor corner rounding")
            << "044" << 601211 << (er | C::uiMask044_ER_2M_HWV1_Option) << 0u << 15 << false << 0u << 0 << "S2" << 0x81u
            << 0x1u << L {0x80, 0, 0x80};
        QTest::newRow("jointing page key")
            << "pb10" << 601211 << 0u << 0u << 15 << false << 0u << 0 << "S2" << 0x6u << 0u << L {0x2, 0x4, 0, 0x2};
        // On a 60.06 the two jointing bits are not exclusive: from 0x4 the key leads to both, then
        // to none, then to 0x2.
        QTest::newRow("jointing page key on 60.06")
            << "pb10" << 600612 << 0u << 0u << 15 << false << 0u << 0 << "S2" << 0x6u << 0x4u << L {0x6, 0, 0x2};
        // Setup mode is on in this row and the key works all the same, so it is not one of the
        // guarded keys tested further down.
        QTest::newRow("workpiece return")
            << "055" << 601211 << 0u << 0u << 15 << true << 0u << 0 << "V2" << 32u << 0u << L {32, 0, 32};
    }
    void keyPresses()
    {
        QFETCH(QString, key);
        QFETCH(qint32, machine);
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(qint32, displaySize);
        QFETCH(bool, setup);
        QFETCH(quint32, lt);
        QFETCH(qint32, d);
        QFETCH(QString, word);
        QFETCH(quint32, mask);
        QFETCH(quint32, start);
        QFETCH(QList<quint32>, after);

        Modules modules = baseModules(machine, options, options98);
        modules[1][72] = displaySize;
        useModules(modules);
        // Type 3 has the highest limit, 1000, so a thickness of 250 is not cut by the constraint
        // pass.
        m_program.setKantenTyp(3);
        Util::m_progCurrent = &m_program;
        setPlc(kThickness, d);
        setPlc(kLeimTemp, lt);
        setPlc(kSetup, setup);
        // The row names the word that is read: the two status words from the HMI, the glue word
        // and the second command word from the simulator.
        const auto read = [&]() -> quint32 {
            if (word == "S")
                return status();
            if (word == "S2")
                return status2();
            if (word == "V2")
                return simWord(kVonVisu2);
            return simWord(kLeimTemp);
        };
        // Comes after the glue word was set from lt. For rows on the glue word start replaces lt,
        // which is why the heating row gives 0x300 for both.
        if (word == "S")
            setStatus(start);
        else if (word == "S2")
            setStatus2(start);
        else if (word == "V2")
            setPlc(kVonVisu2, start);
        else
            setPlc(kLeimTemp, start);

        const QMap<QString, void (*)()> keys {
            {"031", &Util::Click031_KA_Kappen},
            {"022", &Util::Click022_AP_Anpress},
            {"050", &Util::Click050_RZ_RadZiehklinge},
            {"051", &Util::Click051_FZ_FlZiehklinge},
            {"053", &Util::Click053_PO_Polier},
            {"cover", &Util::Click_GlueBox_FrontEdgeCover},
            {"gluebox", &Util::Click021_LW_GlueBox_Heizung},
            {"043o", &Util::Click043_KF_KombiFraes_Oben},
            {"043u", &Util::Click043_KF_KombiFraes_Unten},
            {"044", &Util::Click044_ER_Eckenrunden},
            {"pb10", &Util::Clickm_pb10_A040_FA},
            {"055", &Util::Click055_WS_Retour},
        };
        // value() on a missing key would return a null function pointer, and calling it would
        // crash the test program.
        QVERIFY(keys.contains(key));
        QList<quint32> seen;
        for (int i = 0; i < after.size(); ++i) {
            // The presses build on each other without a reset in between, so an early wrong step
            // also shows in the later ones.
            keys.value(key)();
            seen << (read() & mask);
        }
        QCOMPARE(seen, after);
    }

    void gluePotHeating()
    {
        useModules(baseModules(601211, 0, 0));
        // One standard program at index 0 is enough for the key to act. The heating goes down in
        // steps: 2, 1 and then off.
        Util::AddItemKleberliste(gluePrograms(1, 0));
        Util::m_iKleberlisteIndexAktuell = 0;
        QList<quint32> seen;
        for (int i = 0; i < 3; ++i) {
            Util::Click020_LW_Heizung();
            seen << simWord(kLeimTemp);
        }
        QCOMPARE(seen, (QList<quint32> {2, 1, 0}));
        QVERIFY(errorDialogs().isEmpty());

        // A premelter program on a standard pot with the premelter preselected stays
        // at BA, with message D.
        Util::finalize();
        Util::AddItemKleberliste(gluePrograms(2, 1));
        // 0x4 is the preselected premelter. The step from 2 to 1 is refused, so the word stays at
        // 0x6.
        setPlc(kLeimTemp, 0x2 | 0x4);
        Util::Click020_LW_Heizung();
        QCOMPARE(simWord(kLeimTemp), 0x6u);
        QCOMPARE(errorDialogs(),
                 QStringList {"BefehlNichtErlaubt:\n Leimbecken = LeimbeckenStandard   //\n   "
                              "ProgrammName = LeimbeckenVorschmelzer"});

        // Without a current glue program the word is left alone.
        Util::m_iKleberlisteIndexAktuell = 5;
        setPlc(kLeimTemp, 0x40);
        sim().clear();
        Util::Click020_LW_Heizung();
        QVERIFY(writesOf(kLeimTemp).isEmpty());

        // With the hot-air option a type-3 program switches the s-drive activation.
        useModules(baseModules(601211, C::uiMask020_LW_H_AIR_Option, 0));
        Util::finalize();
        Util::AddItemKleberliste(gluePrograms(3, 3));
        Util::m_iKleberlisteIndexAktuell = 0;
        // The two heating bits are on. For the s-drive program the key clears them and sets 0x40
        // instead, so the pot and the s-drive are not on together.
        setPlc(kLeimTemp, 0x3);
        Util::Click020_LW_Heizung();
        QCOMPARE(simWord(kLeimTemp), 0x40u);
    }

    void jointingFence_data()
    {
        QTest::addColumn<bool>("manualFence");
        QTest::addColumn<bool>("program");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<qint32>("fence");
        // Switching on moves the fence to the 123 of the program. -1 in a row means that the fence
        // was not written.
        QTest::newRow("on") << false << true << 0u << 0x400u << 123;
        // Switching off also takes bit 0x1000000 with it, and the fence goes to 0.
        QTest::newRow("off") << false << true << 0x1000400u << 0u << 0;
        QTest::newRow("on, manual fence") << true << true << 0u << 0x400u << -1;
        QTest::newRow("on without program") << false << false << 0u << 0x400u << -1;
        // The way back to 0 needs no program, while switching on without one leaves the fence
        // where it is.
        QTest::newRow("off without program") << false << false << 0x400u << 0u << 0;
    }
    void jointingFence()
    {
        QFETCH(bool, manualFence);
        QFETCH(bool, program);
        QFETCH(quint32, start);
        useModules(baseModules(601211, C::uiMask040_FA_Option | (manualFence ? C::uiMask040_FA_V_MZ_Option : 0), 0));
        m_program.setLinealVerstellmotor(123);
        Util::m_progCurrent = program ? &m_program : nullptr;
        setPlc(kFence, -1);
        setStatus(start);
        Util::Click040_FA();
        QTEST(status(), "expected");
        QTEST(qint32(sim().value(kSym + kFence).toInt()), "fence");
    }

    void guardedKeysIgnoredInSetupMode()
    {
        const QList<void (*)()> guarded {
            &Util::Click015_KZ_Kantenzufuehrung,
            &Util::Click020_LW_Heizung,
            &Util::Click021_LW_GlueBox_Heizung,
            &Util::Click022_AP_Anpress,
            &Util::Click031_KA_Kappen,
            &Util::Click040_FA,
            &Util::Click043_KF_KombiFraes_Oben,
            &Util::Click043_KF_KombiFraes_Unten,
            &Util::Click044_ER_Eckenrunden,
            &Util::Click044_ER_Eckenrunden2M,
            &Util::Click045_NU_Nuten,
            &Util::Click050_RZ_RadZiehklinge,
            &Util::Click051_FZ_FlZiehklinge,
            &Util::Click053_PO_Polier,
            &Util::Click053_PO_Reinigungsmittel,
            &Util::Click053_PO_Trennmittel,
            &Util::Click053_PO_Antistatik,
            &Util::Click053_PO_GleitAntistatik,
            &Util::Click_GlueBox_FrontEdgeCover,
            &Util::Click020_LW_NF_Heizung,
        };
        // All option bits are set, so a key that does nothing has been stopped by setup mode and
        // not by a missing option.
        useModules(baseModules(601211, 0xFFFFFFFFu, 0xFFFFFFFFu));
        Util::AddItemKleberliste(gluePrograms(1, 0));
        Util::m_progCurrent = &m_program;
        setPlc(kSetup, true);
        // The words begin with mixed patterns instead of 0, so a cleared bit is noticed as well as
        // a set one.
        setPlc(kLeimTemp, 0x3C7);
        setPlc(kVonVisu2, 0xFF);
        setPlc(kFence, 5);
        for (int i = 0; i < guarded.size(); ++i) {
            // The status is set again for each key, so a fault is reported at the key that caused
            // it and not carried on.
            setStatus(0x12345678);
            setStatus2(0x01020304);
            guarded.at(i)();
            QCOMPARE(status(), 0x12345678u);
            QCOMPARE(status2(), 0x01020304u);
            QCOMPARE(simWord(kLeimTemp), 0x3C7u);
            QCOMPARE(simWord(kFence), 5u);
        }
        // The hot-air key, last in the list, still clears bit 64 of the second word.
        QCOMPARE(simWord(kVonVisu2), 0xBFu);
    }

    void groovingKey()
    {
        useModules(baseModules(601211, C::uiMask045_NUT_Option, 0));
        Util::m_progCurrent = &m_program;
        // The key takes the horizontal depth from the first edit option and the vertical one from
        // the third.
        V::setProgramm_Edit_Option1(11);
        V::setProgramm_Edit_Option3(22);
        Util::Click045_NU_Nuten();
        QCOMPARE(status() & 0x4000000u, 0x4000000u);
        QCOMPARE(sim().value(kSym + kGrooveH).toInt(), 11);
        QCOMPARE(sim().value(kSym + kGrooveV).toInt(), 22);
        Util::Click045_NU_Nuten();
        QCOMPARE(status() & 0x4000000u, 0u);
        // Switching off parks the unit. No feed is on here, so the depth is the plain 30 without
        // the edge thickness.
        QCOMPARE(sim().value(kSym + kGrooveH).toInt(), 30);
    }

    // ---- glue program lists --------------------------------------------------------------

    void glueListSortedByNumber()
    {
        const QString path = C::strDATA_DIR + "Kleberliste.csv";
        // The file has the numbers 5, 2 and 9 with an empty line between them. The list comes out
        // as 2, 5, 9, and the empty line makes no entry.
        QVERIFY(writeText(path, "KLBNR=5|TYP=1\nKLBNR=2|TYP=0\n\nKLBNR=9|TYP=3\n"));
        Util::ReadKleberliste();
        QCOMPARE(Util::m_kleberliste.size(), 3);
        QCOMPARE(Util::m_kleberliste.at(0)->getNummer(), 2);
        QCOMPARE(Util::m_kleberliste.at(1)->getNummer(), 5);
        QCOMPARE(Util::m_kleberliste.at(2)->getNummer(), 9);
        QCOMPARE(Util::m_kleberliste.at(2)->getTyp(), 3u);
        QVERIFY(errorDialogs().isEmpty());

        QVERIFY(QFile::remove(path));
        // A missing file empties the list instead of leaving the earlier one, and reports the
        // path. The definition list behaves differently, see definitionPointers().
        Util::ReadKleberliste();
        QVERIFY(Util::m_kleberliste.isEmpty());
        QCOMPARE(errorDialogs(), QStringList {"Die Datei <" + path + "> ist nicht vorhanden"});
    }

    void glueListSaveFailureIsReported()
    {
        const QString path = C::strDATA_DIR + "Kleberliste.csv";
        QFile::remove(path);
        // A folder in the place of the file makes opening it for writing fail without changing
        // access rights.
        QVERIFY(QDir().mkpath(path));
        Util::AddItemKleberliste(gluePrograms(4, 0));
        QVERIFY(!Util::SaveKleberliste());
        QCOMPARE(errorDialogs(), QStringList {"Zugriff auf die Datei <" + path + "> fehlgeschlagen"});
        // The failed save must not cost the programs in memory, so the user can try again.
        QCOMPARE(Util::m_kleberliste.size(), 1);
        QVERIFY(QDir(path).removeRecursively());

        // The error of the first attempt is dropped here, so an empty list below means that the
        // second attempt reported nothing.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QVERIFY(Util::SaveKleberliste());
        QVERIFY(errorDialogs().isEmpty());
        QCOMPARE(TestSupport::readLines(path).size(), 1);
        QVERIFY(TestSupport::readLines(path).at(0).startsWith("KLBNR=4|"));
        // Removed so that no later test reads this list by accident.
        QFile::remove(path);
    }

    void definitionPointers()
    {
        const QString path = C::strHELP_DIR + "KleberlisteDEF.txt";
        QVERIFY(writeText(path, "A;1;0;0;0;10\nB;1;0;0;0;10\n\nC;1;0;0;0;10\nD;1;0;0;0;10\n"));
        Util::ReadKleberlisteDEF();
        // The two pointers are taken from the list just read, so this call has to follow the
        // reading.
        Util::SetKleberlisteDEF();
        QCOMPARE(Util::m_kleberlisteDEF.size(), 4);
        QVERIFY(Util::proglinedataDEF_SOLLTE);
        // The third and fourth entries are used, whatever their ids. The empty line in the file is
        // not counted.
        QCOMPARE(Util::proglinedataDEF_SOLLTE->getID(), QString("C"));
        QCOMPARE(Util::proglinedataDEF_SOLLTEVS->getID(), QString("D"));

        QVERIFY(writeText(path, "A;1;0;0;0;10\nB;1;0;0;0;10\nC;1;0;0;0;10\n"));
        Util::ReadKleberlisteDEF();
        Util::SetKleberlisteDEF();
        QCOMPARE(Util::m_kleberlisteDEF.size(), 3);
        // With three entries both pointers are null, although a third entry does exist. Code that
        // uses them has to check for null.
        QVERIFY(!Util::proglinedataDEF_SOLLTE);
        QVERIFY(!Util::proglinedataDEF_SOLLTEVS);

        // A missing file keeps the list, with a message.
        QVERIFY(QFile::remove(path));
        Util::ReadKleberlisteDEF();
        // Unlike the glue list, this list survives a missing file with its three entries.
        QCOMPARE(Util::m_kleberlisteDEF.size(), 3);
        QCOMPARE(errorDialogs(), QStringList {"Die Datei <" + path + "> ist nicht vorhanden"});
    }

    void captionFileFallbacks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // The order of the search is the file of the current language, then 1033, then 1031. A
        // file further down the order is not read once an earlier one exists.
        QTest::newRow("own language") << "de_DE" << QStringList {"de_DE", "1033"} << "de_DE";
        QTest::newRow("English fallback") << "de_DE" << QStringList {"1033", "1031"} << "1033";
        QTest::newRow("German fallback") << "de_DE" << QStringList {"1031"} << "1031";
        QTest::newRow("none") << "de_DE" << QStringList() << "";
        // A code that is not a language code must not become part of a path. Here the search ends
        // at 1031 because no 1033 file is written.
        QTest::newRow("not a language code") << "../x" << QStringList {"1031"} << "1031";
    }
    void captionFileFallbacks()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, files);
        // Files of the previous row would still be there and could be found first, so the three
        // possible ones are removed.
        for (const char *suffix : {"de_DE", "1033", "1031"})
            QFile::remove(C::strHELP_DIR + "KleberlisteBEZ_" + suffix + ".txt");
        // The caption of the first entry is the name of the file's own language, which tells below
        // which file was read.
        for (const QString &suffix : files)
            QVERIFY(writeText(C::strHELP_DIR + "KleberlisteBEZ_" + suffix + ".txt",
                              ("ID1;" + suffix + "\n\n\nID2;second\n").toUtf8()));
        const QString previous = CBackend::getCurrentLCID();
        CBackendTestAccess::setLanguageCode(code);
        Util::ReadKleberlisteBEZ();
        // Set back before the first check, as a failing check would leave the backend with the
        // test's language.
        CBackendTestAccess::setLanguageCode(previous);
        // Holds the code that was asked for, even when a fallback file or no file was read.
        QCOMPARE(Util::iLastLCID, code);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            QVERIFY(Util::m_kleberlisteBEZ.isEmpty());
        } else {
            // The empty lines between the two entries are skipped.
            QCOMPARE(Util::m_kleberlisteBEZ.size(), 2);
            QCOMPARE(Util::m_kleberlisteBEZ.at(0)->getBezeichnung1(), expected);
        }
        // The captions are optional: no dialog appears even when none of the files exists.
        QVERIFY(errorDialogs().isEmpty());
    }

    void lastUsedGlueProgram_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("message");
        // The list has three programs, so 2 is the last valid index. 3 and 4 fall back to 0
        // without a message, 5 and -1 fall back to 0 with one.
        QTest::newRow("2") << 2 << 2 << false;
        QTest::newRow("3") << 3 << 0 << false;
        QTest::newRow("4") << 4 << 0 << false;
        QTest::newRow("5") << 5 << 0 << true;
        QTest::newRow("-1") << -1 << 0 << true;
    }
    void lastUsedGlueProgram()
    {
        QFETCH(int, stored);
        QFETCH(bool, message);
        for (int i = 0; i < 3; ++i)
            Util::AddItemKleberliste(gluePrograms(i + 1, 0));
        Util::SetLastUsedKleberlisteNr(stored);
        // The number goes into the configuration file as it is. It is checked when it is read
        // back, not when it is stored.
        QVERIFY(TestSupport::readLines(Config::Configuration::m_strCONFIG_PATH)
                    .contains("LastKleberlisteID=" + QString::number(stored)));
        QTEST(Util::GetLastUsedKleberlisteNr(), "expected");
        QCOMPARE(errorDialogs(),
                 message ? QStringList {QString::fromUtf8("ungültige Kleberprogramm Nr.: ") + QString::number(stored)}
                         : QStringList());
    }

    void gluePotCompatibility_data()
    {
        QTest::addColumn<qint32>("machine");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<quint32>("input");
        QTest::addColumn<quint32>("lt");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages");
        const QString a = "BefehlNichtErlaubt:\n s-drive =>\n Leimbecken => cmdRemove";
        const QString b = "BefehlNichtErlaubt:\n s-drive =>\n Deactivated";
        const QString c =
            "BefehlNichtErlaubt:\nLeimbecken = LeimbeckenVorschmelzer // \nProgrammName = LeimbeckenStandard";
        const QString d =
            "BefehlNichtErlaubt:\n Leimbecken = LeimbeckenStandard   //\n   ProgrammName = LeimbeckenVorschmelzer";
        const quint32 vs = C::uiMask020_LW_VS_Option;
        // Both conditions of the s-drive fail in this row, the pot being in place and the hot-air
        // option missing, and each gives its own message in this order.
        QTest::newRow("s-drive with pot, no hot-air") << 601211 << 0u << 3u << 0u << 0u << false << QStringList {a, b};
        QTest::newRow("s-drive without pot, hot-air")
            << 601211 << C::uiMask020_LW_H_AIR_Option << 3u << 0u << 0u << true << QStringList();
        QTest::newRow("standard program on premelter") << 601211 << vs << 0u << 8u << 0u << false << QStringList {c};
        QTest::newRow("premelter program on premelter") << 601211 << vs << 1u << 8u << 4u << true << QStringList();
        // The premelter program is refused on a standard pot only if the premelter is preselected
        // by bit 4 of the glue word. The next row has the bit clear and is accepted.
        QTest::newRow("premelter program, preselected") << 601211 << 0u << 1u << 0u << 4u << false << QStringList {d};
        QTest::newRow("premelter program, not preselected") << 601211 << 0u << 1u << 0u << 0u << true << QStringList();
        // The same option, program and input as in the refused row above, but on type 60081 the
        // input is not taken for a premelter, so the pot counts as a standard one.
        QTest::newRow("standard program on 2016 type") << 60081 << vs << 0u << 8u << 0u << true << QStringList();
    }
    void gluePotCompatibility()
    {
        QFETCH(qint32, machine);
        QFETCH(quint32, options);
        QFETCH(quint32, type);
        QFETCH(quint32, input);
        QFETCH(quint32, lt);
        useModules(baseModules(machine, options, 0));
        // The s-drive case without a pot: the PT100 reports an error.
        setPlc("V_Maschine.IO.I_dwStatus_LB", options & C::uiMask020_LW_H_AIR_Option ? 256 : 0);
        setPlc("V_Maschine.IO.I_dwBy4_By7", input);
        setPlc(kLeimTemp, lt);
        Util::AddItemKleberliste(gluePrograms(1, type));
        QTEST(Util::CheckKleberprogKompMitBecken(0), "result");
        QTEST(errorDialogs(), "messages");
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // Index 1 is just past the single program. Indices outside the list are refused without a
        // message.
        QVERIFY(!Util::CheckKleberprogKompMitBecken(1));
        QVERIFY(!Util::CheckKleberprogKompMitBecken(-1));
        QVERIFY(errorDialogs().isEmpty());
    }

    // ---- images -------------------------------------------------------------------------

    void imageLists_data()
    {
        QTest::addColumn<qint32>("machine");
        QTest::addColumn<qint32>("kt4max");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<QString>("firstProgramImage");
        QTest::addColumn<QStringList>("jointing");
        QTest::addColumn<bool>("fillLevelKeys");
        const QStringList plain {"Image_040_FA_Fuegen_0", "Image_040_FA_Fuegen_1", "Image_040_FA_FuegenGegenlauf_0",
                                 "Image_040_FA_FuegenGleichlauf_0"};
        // On a 60.06 the list has three images, as the one for jointing in the feed direction is
        // missing. Code that picks an index has to respect the shorter list.
        const QStringList hwv2Short {"Image_040_FA_Fuegen_0", "Image_040_FA_Fuegen_1",
                                     "Image_040_FA_FuegenGegenlauf_HWV2_0"};
        const QStringList hwv2 {"Image_040_FA_Fuegen_0", "Image_040_FA_Fuegen_1", "Image_040_FA_FuegenGegenlauf_HWV2_0",
                                "Image_040_FA_FuegenGleichlauf_HWV2_0"};
        // The first image follows the largest thickness: 600 gives 606, 300 gives 603, 800 gives
        // 608 and 1200 gives 812.
        QTest::newRow("6 mm") << 601211 << 600 << 0u << "Image_015_KZ_Rolle1mm_606_0" << plain << false;
        // 500 has no image set of its own. Bit 1024 of option word 98 gives a 60.06 the 606 image,
        // and without that bit the plain name is used.
        QTest::newRow("60.06 with strip magazine")
            << 600611 << 500 << 1024u << "Image_015_KZ_Rolle1mm_606_0" << plain << false;
        QTest::newRow("60.06 without strip magazine")
            << 600611 << 500 << 0u << "Image_015_KZ_Rolle1mm_0" << plain << false;
        QTest::newRow("12 mm, fence HWV2 on 60.06")
            << 600611 << 1200 << 1u << "Image_015_KZ_Rolle1mm_812_0" << hwv2Short << false;
        QTest::newRow("3 mm, fence HWV3") << 601211 << 300 << 16u << "Image_015_KZ_Rolle1mm_603_0" << hwv2 << false;
        QTest::newRow("8 mm, 2016 type") << 60121 << 800 << 0u << "Image_015_KZ_Rolle1mm_608_0" << plain << true;
    }
    void imageLists()
    {
        QFETCH(qint32, machine);
        QFETCH(qint32, kt4max);
        QFETCH(quint32, options98);
        QFETCH(bool, fillLevelKeys);
        useModules({{0, {{0, machine}, {17, kt4max}}}, {1, {{98, qint32(options98)}}}});
        ControlDataMap *controls = home()->controlPropertyData();
        // The property map belongs to the running home screen. Both keys are emptied first, so a
        // value left by another row cannot look like one set by LoadImages().
        controls->insert("shLeimbeckenFuellstand.VWItem.BitNumber", QVariant());
        controls->insert("shLeimbeckenFuellstand.VWItem.Name", QVariant());
        home()->LoadImages();
        const QStringList programs = home()->getImageList("m_pb_Programme");
        // The number of images is the same for each machine. The first one changes with the
        // thickness, the second one does not.
        QCOMPARE(programs.size(), 4);
        QTEST(programs.at(0), "firstProgramImage");
        QCOMPARE(programs.at(1), QString("Image_015_KZ_Rolle3mm_0"));
        QTEST(home()->getImageList("m_pb040_FA"), "jointing");
        QCOMPARE(controls->value("shLeimbeckenFuellstand.VWItem.Name").isValid(), fillLevelKeys);
        if (fillLevelKeys) {
            QCOMPARE(controls->value("shLeimbeckenFuellstand.VWItem.BitNumber").toInt(), 2);
            QCOMPARE(controls->value("shLeimbeckenFuellstand.VWItem.Name").toString(),
                     QString("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.IO.I_dwEAM88"));
        }
        QCOMPARE(home()->getImageList("m_pb_ERG_SA").size(), 14);
        QCOMPARE(home()->getImageList("m_pb_ERG_WS").size(), 12);
        // The name of this control contains an umlaut, so it is built from UTF-8 to match the key.
        QCOMPARE(home()->getImageList(QString::fromUtf8("m_pb043_KF_KombiFräs_Oben")).size(), 2);
        // An unknown control gives an empty list.
        QVERIFY(home()->getImageList("x").isEmpty());
    }

    void resultViews_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<quint32>("s");
        QTest::addColumn<quint32>("s2");
        QTest::addColumn<int>("index");
        // With the feed bit 0x8 off the index is 0 even though all four trimmer bits 0x7800 are
        // on.
        QTest::newRow("side: feed off, both trimmers") << "ERG_SA" << 0x7800u << 0u << 0;
        QTest::newRow("side: feed on, both trimmers") << "ERG_SA" << (0x8u | 0x2800) << 0u << 4;
        // 0x5000 are the bits 0x1000 and 0x4000, which give index 5 instead of the 4 for 0x2800.
        // With the two-motor unit in its upper middle position added, the next row, it is 6.
        QTest::newRow("side: feed on, flush only") << "ERG_SA" << (0x8u | 0x5000) << 0u << 5;
        QTest::newRow("side: plus two-motor") << "ERG_SA" << (0x8u | 0x5000) << (0x80u | 0x200) << 6;
        // The feed alone has a picture of its own at the end of the range, unlike the empty word
        // of the top view, which gives 0.
        QTest::newRow("side: nothing") << "ERG_SA" << 0x8u << 0u << 12;
        QTest::newRow("top: jointing, feed off") << "ERG_WA" << 0x400u << 0u << 1;
        // 0x8000 is the corner rounding unit, 0x10000 its front corner and 0x100 one side of the
        // end trimming.
        QTest::newRow("top: feed, R, Rv, Kh") << "ERG_WA" << (0x8u | 0x8000 | 0x10000 | 0x100) << 0u << 3;
        QTest::newRow("top: feed, two-motor") << "ERG_WA" << (0x8u | 0x180 | 0x8000 | 0x10000) << 0x80u << 2;
        QTest::newRow("top: nothing") << "ERG_WA" << 0u << 0u << 0;
        QTest::newRow("top: feed only") << "ERG_WA" << 0x8u << 0u << 10;
    }
    void resultViews()
    {
        QFETCH(QString, view);
        QFETCH(quint32, s);
        QFETCH(quint32, s2);
        setStatus(s);
        setStatus2(s2);
        QSignalSpy spy(homeUtil(), &Util::updateControls);
        homeUtil()->UpdateImages();
        // One call of UpdateImages() sends one signal, however many indices it has changed.
        QCOMPARE(spy.count(), 1);
        QTEST(imageIndex(view), "index");
    }

    void stationIndices_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<qint32>("displaySize");
        QTest::addColumn<quint32>("s");
        QTest::addColumn<quint32>("lock");
        QTest::addColumn<QString>("station");
        QTest::addColumn<int>("index");
        const quint32 po = C::uiMask053_PO_Option;
        const quint32 rm = C::uiMask053_PO_RM_Option;
        // Bit 0x200 wins over the two sides: index 3 comes with no side set and, in the next row,
        // with both.
        QTest::newRow("swivel, no trimming side") << 0u << 15 << 0x200u << 0u << "031_KA" << 3;
        QTest::newRow("swivel, both sides") << 0u << 15 << 0x380u << 0u << "031_KA" << 3;
        QTest::newRow("rear only") << 0u << 15 << 0x100u << 0u << "031_KA" << 1;
        // Index 3 stands for both scrapers locked, although one of them is still on in the status.
        // With one of the two locked, next row, the status decides again.
        QTest::newRow("radius scrapers locked")
            << C::uiMask050_RZ_Option << 15 << 0x40000u << 0xC0000u << "050_RZ" << 3;
        QTest::newRow("radius scraper, one locked")
            << C::uiMask050_RZ_Option << 15 << 0x40000u << 0x40000u << "050_RZ" << 1;
        // At 21 inches the index is 0 with both bits and with none, so the state is not shown
        // through this index. At 15 inches it depends on the bits.
        QTest::newRow("buffing 21 inch") << po << 21 << 0xC00000u << 0u << "053_PO" << 0;
        QTest::newRow("buffing 21 inch, no bits") << po << 21 << 0u << 0u << "053_PO" << 0;
        QTest::newRow("buffing 15 inch, buffing only") << (po | rm) << 15 << 0x400000u << 0u << "053_PO" << 2;
        QTest::newRow("buffing 15 inch, both") << (po | rm) << 15 << 0xC00000u << 0u << "053_PO" << 1;
        QTest::newRow("buffing 15 inch, no cleaning option") << po << 15 << 0u << 0u << "053_PO" << 2;
        QTest::newRow("shear locked") << 0u << 15 << 0u << 0x40u << "030_SS" << 1;
        // The missing option counts before the status, so the index is 2 although the vertical
        // grooving bit is set.
        QTest::newRow("no grooving axis") << 0u << 15 << 0x40000000u << 0u << "045_NUT" << 2;
        QTest::newRow("vertical grooving") << C::uiMask045_NUT_Option << 15 << 0x40000000u << 0u << "045_NUT" << 1;
        QTest::newRow("corner rounding front") << C::uiMask044_ER_Option << 15 << 0x18000u << 0u << "044_ER" << 2;
        QTest::newRow("jointing option") << C::uiMask040_FA_Option << 15 << 0u << 0u << "040_FA" << 0;
    }
    void stationIndices()
    {
        QFETCH(quint32, options);
        QFETCH(qint32, displaySize);
        QFETCH(quint32, s);
        QFETCH(quint32, lock);
        useModules({{1, {{0, qint32(options)}, {72, displaySize}}}});
        setStatus(s);
        // The lock word is set by hand, as no constraint pass runs in this test. UpdateImages()
        // takes it as it finds it.
        Util::m_Cmd_dwAggregateGesperrt = lock;
        homeUtil()->UpdateImages();
        QFETCH(QString, station);
        QTEST(imageIndex(station), "index");
    }

    // ---- end to end ----------------------------------------------------------------------

    void keyPressReachesThePlc()
    {
        useModules(baseModules(601211, C::uiMask000_MA_AUTO_Option, 0));
        m_program.setKantenTyp(1);
        Util::m_progCurrent = &m_program;
        // Starts at the PLC and goes the whole way round: the word arrives in the HMI, is cached
        // as the status, changed by the key, and sent back.
        QVERIFY(sim().setValue(kSym + kAggregateAktiv, 0x2808u));
        QTRY_COMPARE(AppService::getValue(kHmi + kAggregateAktiv).toUInt(), 0x2808u);
        Util::CacheAggregatStatus();
        Util::Click031_KA_Kappen();
        Util::ApplyAggregatStatus();
        // 0x2808 with both end trimming bits 0x180 added is 0x2988.
        QCOMPARE(simWord(kAggregateAktiv), 0x2988u);
        QCOMPARE(imageIndex("031_KA"), 0);
        Util::Click031_KA_Kappen();
        // No ApplyAggregatStatus() is called after this second press, so the key handler sends the
        // word and updates the image itself. Bit 0x100 has gone: 0x2988 becomes 0x2888.
        QCOMPARE(simWord(kAggregateAktiv), 0x2888u);
        QCOMPARE(imageIndex("031_KA"), 2);
    }
};

PANEL_GUI_TEST_MAIN(TestHomeUtil)
#include "tst_homeutil.moc"
