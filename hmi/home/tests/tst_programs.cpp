/*
 * Drives one running backend and one simulated PLC through the whole test class and looks at the
 * effect of each step where it arrives: in the lists held in memory, in the list files on disk, in
 * the writes the simulator recorded and in the calls made to the home page. A test usually writes
 * a list file, lets the home screen load it, calls a slot or emits a dialog signal, and then
 * compares these places. The backend, the static edit flags and the files outlive a single test,
 * so init() puts flags, options and user level back before each one, while the lists stay as the
 * last test left them. The PLC side answers with a delay, so values on their way back to the HMI
 * are waited for before they are used.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/programdata.h"
#include "hmi/home/selectedprogramindices.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/programblockbehaviour.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>

// Reaches the home screen's program state that the pages do not show.
class CHomeScreenTestAccess
{
public:
    // Returned by reference, so a test assigns the member itself and the next call into the home
    // screen sees the new state.
    static bool &setupWindowOpen(CHomeScreen *home) { return home->m_setupWindowOpen; }
    static bool &saveDialogFromList(CHomeScreen *home) { return home->m_bSaveDialogFromList; }
    // Drops the cached selection so that the next question for the last program reads the
    // configuration again. The pointer is set to null because the home screen goes on using this
    // member after the call.
    static void forgetSelectedPrograms(CHomeScreen *home)
    {
        delete home->m_selectedProgramIndices;
        home->m_selectedProgramIndices = nullptr;
    }
    // Gives the live list, not a copy: clearing or assigning it changes what the home screen works
    // on. Names that match none of the four comparisons end at the glue strip lengths, so
    // "GlueBoxGlueStripLengths" and the short "Glue" reach the same list.
    static QStringList &list(CHomeScreen *home, const QString &name)
    {
        if (name == "Thickness")
            return home->m_thicknessList;
        if (name == "Height")
            return home->m_heightList;
        if (name == "MeassuredValues")
            return home->m_measuredValuesList;
        if (name == "SavedBluetoothDevices")
            return home->m_savedBluetoothDevicesList;
        return home->m_glueStripLengthList;
    }
};

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using V = HMI::VWVariables;
using Access = CHomeScreenTestAccess;
using Program::Programm_kDrive;
using Modules = QMap<int, QMap<int, qint32>>;

// Prefix under which the simulator knows a variable; kHmi is the prefix for the same variable when
// it is set through AppService. colorSaveAndTavrin() writes with one and reads the result back
// with the other.
const QString kSym = QStringLiteral("Application.GV_Visu.");
using VorlaFixture::kHmi;

// Makes missing folders first and replaces any earlier content. The result is false when the file
// cannot be opened or takes fewer bytes than given; the file is closed when the function returns,
// so a load started afterwards finds the whole text.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The type is used directly as an index into the four paths, so it has to be 0 to 3.
QString listFile(int type)
{
    const QString paths[] = {C::strPROG_PATH1, C::strPROG_PATH2, C::strPROG_PATH3, C::strPROG_PATH4};
    return paths[type];
}

// Builds the line with the program's own ToString(), so that test files follow the format the
// loader parses, also when fields are added to it.
QString programLine(int number, const QString &designation, qint32 thickness = 0)
{
    Programm_kDrive program;
    program.setNummer(number);
    program.setBezeichnung1(designation);
    program.setKantenstaerke(thickness);
    return program.ToString();
}

// A program with a distinct value in every field, each within its PLC variable's width.
Programm_kDrive fullProgram(qint32 base)
{
    Programm_kDrive p;
    // Keeps the number within 1 to 199, the range of a program list: base 300 gives 300 % 199 + 1
    // = 102.
    p.setNummer(base % 199 + 1);
    p.setKantenTyp(2);
    p.setStatus(0x00400401u);
    p.setStatus2(0x00000102u);
    p.setBezeichnung1(QStringLiteral("Name %1").arg(base));
    p.setBezeichnung2(QStringLiteral("Second %1").arg(base));
    p.setHersteller(QStringLiteral("Maker"));
    p.setArtikelNr(QStringLiteral("A-%1").arg(base));
    qint32 v = base;
    // Counts v up by reference, so each call gives a new value: with base 300 the target
    // temperature is 301 and the next field 302. Inserting a field in the middle shifts the values
    // after it, which does no harm as the tests compare against the getters.
    const auto next = [&v]() { return ++v; };
    p.setTavrinSollTemp(next());
    p.setTavrinAggTemp(next());
    p.setTavrinSollVentil(next());
    p.setGlueBoxPowerPreHeatingZone(next());
    p.setGlueBoxPowerFinalHeatingZone(next());
    p.setWerkstueckhoehe(next());
    p.setKantenstaerke(next());
    // Limited to 0 to 199; with base 300 this is the eighth value, 308, and becomes 108.
    p.setFraeserTyp(next() % 200);
    p.setLinealVerstellmotor(next());
    // A fixed value instead of a counted one: roundTrip() looks for exactly 456 here and for 123
    // in the trailing cap correction below.
    p.setFuegefraesenKorrekturNachlauf(456);
    p.setLeimbeckenKorrekturVorne(next());
    // Negative on purpose of coverage: with base 300 it is -311, and roundTrip() shows that the
    // sign survives the way to the PLC and back.
    p.setLeimbeckenKorrekturHinten(-next());
    p.setKantenzufuehrungKorrekturNachlauf(next());
    p.setSchlagschereKorrektur(next());
    p.setAnpresseinheitKorrekturVorne(next());
    p.setAnpresseinheitKorrekturHinten(next());
    p.setAnpresseinheitKorrektur(next());
    p.setKappenKorrekturNachlauf(123);
    p.setKombiRadiusObenHorz(next());
    p.setKombiRadiusObenVert(next());
    p.setKombiBuendigObenHorz(next());
    p.setKombiBuendigObenVert(next());
    p.setKombiRadiusUntenHorz(next());
    p.setKombiRadiusUntenVert(next());
    p.setKombiBuendigUntenHorz(next());
    p.setKombiBuendigUntenVert(next());
    p.setRadienziehObenVert(next());
    p.setRadienziehObenHorz(next());
    p.setRadienziehUntenHorz(next());
    p.setRadienziehUntenVert(next());
    p.setEckenrundenKorrekturVorne(next());
    p.setEckenrundenKorrVorneObenRetour(next());
    p.setEckenrundenKorrekturHinten(next());
    p.setEckenrundenKorrHintenUntenRetour(next());
    p.setFlaechenziehObenVorne(next());
    p.setFlaechenziehObenHinten(next());
    p.setFlaechenziehUntenVorne(next());
    p.setFlaechenziehUntenHinten(next());
    p.setNutenHorizontalNuttiefe(next());
    p.setEckenrundenHoriz(next());
    p.setEckenrundenHorizUnten(next());
    p.setNutenVertikalNuttiefe(next());
    p.setOption4(next());
    p.setOption5(next());
    return p;
}

// Every element condition of the program block true: a 2017 machine with the
// automatic, jointing, grooving and horizontal corner-rounding options, the hot-air
// unit and the glue box, without the two motor options.
const quint32 kAllOptions =
    C::uiMask000_MA_AUTO_Option | C::uiMask040_FA_Option | C::uiMask045_NUT_Option | C::uiMask044_ER_H_AUTO_Option;
// The second option word; options() stores it as parameter 98 of module 1, beside the first word
// at parameter 0.
const quint32 kAllOptions98 = C::uiMask020_LW_Tavrin_Option | C::uiMask021_GB_Option;
// Goes into parameter 0 of module 0. The fence rows of conditionalElements_data() depend on it:
// option 8 with this type sends element 5, the same option with type 0 does not.
const qint32 kType2017 = 601234;

} // namespace

// Program lists, transfer to and from the PLC, save and delete flows and last-value
// lists of the home screen, against the running backend and the PLC simulator with
// the "program-block" behaviour.
class TestPrograms : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned: the simulator takes the behaviour over in initTestCase(), and this pointer is
    // kept to read and reset its load counter.
    PlcSim::ProgramBlockBehaviour *m_block = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static QVariant control(const QString &key) { return home()->controlPropertyData()->value(key); }
    // Row in the sorted list, not a program number; -1 stands for no row. A missing key would read
    // as 0, which is the first row.
    static int selectedRow() { return control("m_listPrograms.SelectedIndex").toInt(); }

    // Fetches the list anew at each call, so numbers() and designations() show it as it stands
    // after the last load, save or delete.
    static QList<ProgramData *> entries()
    {
        QList<ProgramData *> result;
        for (QObject *object : home()->getProgramList())
            result << qobject_cast<ProgramData *>(object);
        return result;
    }
    static QList<int> numbers()
    {
        QList<int> result;
        for (ProgramData *entry : entries())
            result << entry->number();
        return result;
    }
    static QStringList designations()
    {
        QStringList result;
        for (ProgramData *entry : entries())
            result << entry->program()->getBezeichnung1();
        return result;
    }

    // Writes all three modules each time; one missing from the map is written empty, which takes
    // away the options of an earlier call. finalize() follows the writes so that the new options
    // count from here on. A failed QVERIFY leaves this helper but not the calling test, which goes
    // on and is reported as failed.
    static void useModules(const Modules &modules)
    {
        for (int module : {0, 1, 2})
            QVERIFY(VorlaFixture::writeParameterModule(quint8(module), modules.value(module)));
        Parameters::ParameterAccess::finalize();
    }
    // Machine type to module 0, parameter 0; the two option words to module 1, parameters 0 and
    // 98. The modules hold signed values, and the casts keep the bits of the words as they are.
    static Modules options(qint32 type, quint32 word, quint32 word98)
    {
        return {{0, {{0, type}}}, {1, {{0, qint32(word)}, {98, qint32(word98)}}}};
    }

    // Writes the list file of the type and loads it with the remembered number.
    static void loadList(int type, const QStringList &lines, int remembered = 1)
    {
        // File and remembered number have to be in place before the load, because the load selects
        // the row whose program has that number: with programs 0, 1 and 3 and 3 remembered, it is
        // row 2. An empty list of lines still writes one line break, which the loader skips as a
        // blank line.
        QVERIFY(writeText(listFile(type), (lines.join('\n') + '\n').toUtf8()));
        home()->SetLastUsedProgNr(Program::ProgrammTyp(type), remembered);
        home()->LoadProgramList(Program::ProgrammTyp(type));
    }
    // Gives each number n the designation "Pn" and the thickness n * 10, so a test can tell
    // programs apart after their numbers have changed. Program 2 has the thickness 20, which
    // discard() relies on.
    static void loadNumbers(int type, const QList<int> &numbers, int remembered)
    {
        QStringList lines;
        for (int number : numbers)
            lines << programLine(number, QStringLiteral("P%1").arg(number), number * 10);
        loadList(type, lines, remembered);
    }

    // Reads the file itself, independent of the list in memory, and gives "number:designation" in
    // the order of the lines. Parse() is called on a prototype and hands back a new record, which
    // the scoped pointer deletes after each line.
    static QStringList fileDesignations(int type)
    {
        QStringList result;
        for (const QString &line : TestSupport::readLines(listFile(type))) {
            Programm_kDrive prototype;
            QScopedPointer<Programm_kDrive> record(prototype.Parse(line));
            result << QStringLiteral("%1:%2").arg(record->getNummer()).arg(record->getBezeichnung1());
        }
        return result;
    }

    // Takes a plain number so that levels between the named ones can be set, such as 199 just
    // below the limit of 200.
    static void setLevel(int level)
    {
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    // Sets one of the edit flags directly, without changing a program. The save icon does not
    // follow until CheckColorSave() is called.
    static void markEdited() { Util::m_bProgHasUnsavedPositions = true; }

    QStringList errorDialogs() { return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"); }
    // The bracket is part of the comparison, so a call whose name merely begins with the given one
    // is not counted.
    int callsOf(const QString &name)
    {
        int count = 0;
        for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
            count += call.startsWith(name + '(') ? 1 : 0;
        return count;
    }
    // Keeps the order in which the writes arrived, which loadOrder() compares as a whole.
    QStringList writtenNames()
    {
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name;
        return names;
    }
    // What the simulated PLC holds for the element, as opposed to CHomeScreen::arrdiDataVisu, the
    // buffer on the HMI side.
    qint32 block(int index) { return sim().value(PlcSim::ProgramBlockBehaviour::element(index)).toInt(); }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto behaviour = std::make_unique<PlcSim::ProgramBlockBehaviour>();
        // The pointer is taken before the move, after which the unique_ptr is empty. Behaviour and
        // configuration file are both in place before start(), so the backend meets them as it
        // comes up.
        m_block = behaviour.get();
        sim().addBehaviour(std::move(behaviour));
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        // The home page shows the panel and the dialog over fixture lists.
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // Runs before each test function and each data row. The records are emptied last, because
    // setting bSetup goes to the PLC as well and would otherwise count among the test's own
    // writes. Overwriting is the default answer of the save dialog here; tests that save as a new
    // program switch it off themselves.
    void init()
    {
        useModules({});
        Util::m_bProgHasUnsavedAggregatState = false;
        Util::m_bProgHasUnsavedSetupChanges = false;
        Util::m_bProgHasUnsavedPositions = false;
        Util::m_bProgramListHasUnsavedChanges = false;
        CHomeScreen::m_bSetupSaveFlag = false;
        HMI::CSetupPopupScreen::m_bGlueDeleteRequested = false;
        Access::setupWindowOpen(home()) = false;
        Access::saveDialogFromList(home()) = false;
        AppService::setValue(kHmi + "V_Maschine.Prog.bSetup", false);
        setLevel(CUserGroupLevel::SuperUser);
        home()->getSaveScreenBackend()->setOverWrite(true);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        sim().clear();
        m_block->resetLoadCount();
    }

    // ---- program lists --------------------------------------------------------------

    void listOrder()
    {
        loadList(0,
                 {programLine(5, "five"), programLine(4, "four a"), programLine(2, "two"), programLine(9, "nine"),
                  programLine(4, "four b")});
        QCOMPARE(numbers(), (QList<int> {2, 4, 4, 5, 9}));
        // Programs with the same number keep the order of the file: "four a" stands in the second
        // line and "four b" in the last, and they follow each other in this order after sorting.
        QCOMPARE(designations(), (QStringList {"two", "four a", "four b", "five", "nine"}));
    }

    void listLines()
    {
        // A blank line is skipped, free text gives number 0.
        loadList(1, {programLine(3, "three"), "   ", "", "just some text", programLine(1, "one")}, 3);
        // Five lines give three programs. The free text sorts to the front with its number 0, so
        // the remembered program 3 is found at row 2.
        QCOMPARE(numbers(), (QList<int> {0, 1, 3}));
        QCOMPARE(selectedRow(), 2);

        // A missing file gives an empty list and no row.
        QFile::remove(listFile(2));
        home()->SetLastUsedProgNr(Program::ProgTyp_Stab_1, 1);
        home()->LoadProgramList(Program::ProgTyp_Stab_1);
        QVERIFY(entries().isEmpty());
        QCOMPARE(selectedRow(), -1);
    }

    // The next number is the lowest free one from 1 to 199. For 1 and 3 it is the gap 2; the
    // number 0 and a number used twice do not move it, so 0 1 2 and 1 1 2 both give 3. With all
    // 199 taken it is -1, which saveAsNewIntoFullList() meets as a refusal.
    void nextNumber_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("next");
        QList<int> all;
        for (int n = 1; n <= 199; ++n)
            all << n;
        QTest::newRow("1 2 3") << QList<int> {1, 2, 3} << 4;
        QTest::newRow("1 3") << QList<int> {1, 3} << 2;
        QTest::newRow("none") << QList<int> {} << 1;
        QTest::newRow("1 to 199") << all << -1;
        QTest::newRow("0 1 2") << QList<int> {0, 1, 2} << 3;
        QTest::newRow("1 1 2") << QList<int> {1, 1, 2} << 3;
    }
    void nextNumber()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, next);
        loadNumbers(0, used, 1);
        QCOMPARE(home()->GetNextProgNummer(), next);
    }

    void typeButton()
    {
        // Each type gets a file with its own designation, T0 to T3, so the loaded list shows which
        // file it came from.
        for (int type = 0; type < 4; ++type)
            QVERIFY(writeText(listFile(type), (programLine(1, QStringLiteral("T%1").arg(type)) + '\n').toUtf8()));
        home()->LoadProgramList(Program::ProgTyp_Stab_10);
        home()->m_pb_Programme_MouseDown(155, 0);
        QCOMPARE(home()->currentProgramType(), 0);
        QCOMPARE(int(V::getProgramm_Aggregate_015_Programm()), 0);
        QCOMPARE(designations(), QStringList {"T0"});
        home()->m_pb_Programme_MouseDown(154, 0);
        QCOMPARE(home()->currentProgramType(), 3);
        QCOMPARE(designations(), QStringList {"T3"});

        // Set after the last switch, because sending a program to the PLC writes bSetup back to
        // false. While it is true the key for type 0 is ignored and type 3 stays.
        AppService::setValue(kHmi + "V_Maschine.Prog.bSetup", true);
        home()->m_pb_Programme_MouseDown(155, 0);
        QCOMPARE(home()->currentProgramType(), 3);
    }

    // The text holds one remembered number for each of the four types and then the last type used.
    // With too few fields, as in "3:1:1", all of it is replaced by 1:1:1:1:0, the leading 3
    // included. In a complete text a field that is no number becomes 0 and its neighbours keep
    // their values. A type outside the four, here 7, answers 1.
    void lastProgramId()
    {
        SelectedProgramIndices prototype;
        QScopedPointer<SelectedProgramIndices> three(prototype.Parse("3:1:1"));
        QCOMPARE(three->ToString(), QStringLiteral("1:1:1:1:0"));
        QScopedPointer<SelectedProgramIndices> five(prototype.Parse("4:x:1:1:2"));
        QCOMPARE(five->GetIndex(Program::ProgTyp_Rolle_1), 4);
        QCOMPARE(five->GetIndex(Program::ProgTyp_Rolle_3), 0);
        QCOMPARE(five->lastProgramType(), 2);
        QCOMPARE(five->GetIndex(Program::ProgrammTyp(7)), 1);

        // The home screen reads the key once; a selection writes the file.
        QMap<QString, QString> values = Config::Configuration::getValues();
        values.insert("LastProgramID", "4:x:1:1:2");
        Config::Configuration::setValues(values);
        // Without this the home screen would go on with the indices it read earlier and not see
        // the value set above.
        Access::forgetSelectedPrograms(home());
        QCOMPARE(home()->GetLastUsedProgType(), 2);
        QVERIFY(writeText(listFile(1), (programLine(1, "a") + '\n' + programLine(6, "b") + '\n').toUtf8()));
        home()->LoadProgramList(Program::ProgTyp_Rolle_3);
        // The remembered number for this type is the 0 that came from "x"; the file has programs 1
        // and 6, so no row fits.
        QCOMPARE(selectedRow(), -1);
        home()->controlPropertyData()->insert("m_listPrograms.SelectedIndex", -1);
        home()->m_listPrograms_SelectedIndexChanged(1);
        // Row 1 holds program 6, and its number, not its row, replaces the second field: 4:0:1:1:2
        // becomes 4:6:1:1:2.
        QVERIFY(TestSupport::readLines(Config::Configuration::m_strCONFIG_PATH).contains("LastProgramID=4:6:1:1:2"));
    }

    void move()
    {
        loadNumbers(0, {1, 4, 7}, 7);
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(Util::m_progCurrent->getBezeichnung1(), QStringLiteral("P7"));
        // A move exchanges the programs and leaves the numbers in their places. P7 goes from row 2
        // to row 1 and takes the number 4, P4 takes 7, and the sorted numbers stay 1, 4, 7. The
        // file is written in the same step.
        QVERIFY(home()->moveProgramList("up", 2));
        QCOMPARE(numbers(), (QList<int> {1, 4, 7}));
        QCOMPARE(designations(), (QStringList {"P1", "P7", "P4"}));
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "4:P7", "7:P4"}));
        // The moved program is still the one remembered (Mend 5).
        QCOMPARE(Util::m_progCurrent->getNummer(), 4);
        // Reads the file again and selects by the remembered number. That is now 4, so row 1 with
        // P7; had 7 stayed remembered, P4 would be selected.
        home()->reloadCurrentProgramList();
        QCOMPARE(selectedRow(), 1);
        QCOMPARE(Util::m_progCurrent->getBezeichnung1(), QStringLiteral("P7"));

        // "up" at row 0 moves nothing but saves.
        QFile::remove(listFile(0));
        QVERIFY(home()->moveProgramList("up", 0));
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "4:P7", "7:P4"}));
    }

    void levelBelow200()
    {
        loadNumbers(0, {1, 2, 3}, 3);
        setLevel(199);
        // The trace runs on through all tests, so the texts already there are counted and skipped
        // below.
        const int traceBefore = VorlaFixture::BackendFixture::traceTexts().size();
        QVERIFY(!home()->moveProgramList("up", 2));
        home()->showDeleteProgramDialog();
        // Called although the question above was refused: the confirmation checks the level for
        // itself, and so leaves a refusal of its own.
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {1, 2, 3}));
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "2:P2", "3:P3"}));
        QCOMPARE(callsOf("showAskDeleteProgramScreen"), 0);
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts().mid(traceBefore);
        QStringList refusals;
        for (const QString &line : trace)
            if (line.contains("refused"))
                refusals << line;
        // One refusal for each of the three calls, in the order of the calls, each with the
        // method's name and the level it needs.
        QCOMPARE(refusals.size(), 3);
        QVERIFY(refusals.at(0).contains("moveProgramList") && refusals.at(0).contains("200"));
        QVERIFY(refusals.at(1).contains("showDeleteProgramDialog") && refusals.at(1).contains("200"));
        QVERIFY(refusals.at(2).contains("onDeleteConfirmed") && refusals.at(2).contains("200"));
    }

    void reselectLoadsAgain()
    {
        loadNumbers(0, {1, 2}, 1);
        // Loading the list has already sent program 1; the counter starts again so that the next
        // load is number 1.
        m_block->resetLoadCount();
        // The page reports the new row.
        home()->controlPropertyData()->insert("m_listPrograms.SelectedIndex", 1);
        QCOMPARE(m_block->loadCount(), 1);
        home()->SetLastUsedProgNr(Program::ProgTyp_Rolle_1, 2);
        // The row is the same as before, so no change of selection is reported, and yet the
        // program has to be sent again: the file may hold other values than the PLC.
        home()->reloadCurrentProgramList();
        QCOMPARE(m_block->loadCount(), 2);
        QCOMPARE(Util::m_progCurrent->getNummer(), 2);
    }

    // ---- transfer ---------------------------------------------------------------------

    void loadOrder()
    {
        Programm_kDrive program = fullProgram(10);
        // Empties the write record, as the comparison below covers the complete sequence from the
        // first write on.
        sim().clear();
        CHomeScreen::LoadProgramToPLC(&program);
        // The aggregate words, the thickness and bSetup go ahead of the block, then elements 0 to
        // 50 in rising order. Element 50 is written last with the value 1, when the other fifty
        // are already in place, and the simulator counts this as one load. Changing the order in
        // LoadProgramToPLC() fails here.
        QStringList expected {kSym + "V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv",
                              kSym + "V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv2",
                              kSym + "V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll", kSym + "V_Maschine.Prog.bSetup"};
        for (int i = 0; i < 51; ++i)
            expected << PlcSim::ProgramBlockBehaviour::element(i);
        QCOMPARE(writtenNames(), expected);
        QCOMPARE(sim().writes().at(3).value.toBool(), false);
        QCOMPARE(sim().writes().last().value.toInt(), 1);
        QCOMPARE(m_block->loadCount(), 1);
        // Loading also fills the edit fields of the HMI; Option1 there carries the horizontal
        // groove depth.
        QCOMPARE(AppService::getValue("Programm.Edit.Bezeichnung1").toString(), QStringLiteral("Name 10"));
        QCOMPARE(AppService::getValue("Programm.Edit.Option1").toInt(), program.getNutenHorizontalNuttiefe());
    }

    // The last column names the conditional elements that take program B's value under the row's
    // options; conditional elements not named keep the value of program A.
    void conditionalElements_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<quint32>("word");
        QTest::addColumn<quint32>("word98");
        QTest::addColumn<QList<int>>("fromB");
        QTest::newRow("no options") << 0 << 0u << 0u << QList<int> {};
        QTest::newRow("automatic") << 0 << 1u << 0u << QList<int> {3};
        // The motor option cancels the element that the automatic option alone would send. The
        // fence rows show the same for element 5, which besides needs the 2017 type.
        QTest::newRow("automatic with beam motor") << 0 << (1u | 131072u) << 0u << QList<int> {};
        QTest::newRow("fence on 2017 machine") << kType2017 << 8u << 0u << QList<int> {5};
        QTest::newRow("fence without axis") << 0 << 8u << 0u << QList<int> {};
        QTest::newRow("fence with motor") << kType2017 << (8u | 524288u) << 0u << QList<int> {};
        QTest::newRow("grooving") << 0 << quint32(C::uiMask045_NUT_Option) << 0u << QList<int> {34, 36};
        QTest::newRow("corner rounding axis") << 0 << 65536u << 0u << QList<int> {35, 42};
        QTest::newRow("hot-air unit") << 0 << 0u << 64u << QList<int> {43, 44, 45};
        QTest::newRow("glue box") << 0 << 0u << 32768u << QList<int> {46, 47};
    }
    // Program A with every condition true, then B with the row's options: the
    // conditional elements hold A's values unless their condition holds.
    void conditionalElements()
    {
        QFETCH(qint32, type);
        QFETCH(quint32, word);
        QFETCH(quint32, word98);
        QFETCH(QList<int>, fromB);
        const Programm_kDrive a = fullProgram(1000);
        const Programm_kDrive b = fullProgram(5000);
        // The eleven elements that depend on an option, which is the union of the lists in the
        // data rows. A new condition in the program block needs its element here and a row above.
        const QList<int> conditional {3, 5, 34, 35, 36, 42, 43, 44, 45, 46, 47};
        // The buffer as each program fills it with every condition true.
        qint32 aValues[51];
        qint32 bValues[51];
        // B is sent first and A second, so that A's values are what the PLC and the buffer hold
        // when the row's options take over.
        useModules(options(kType2017, kAllOptions, kAllOptions98));
        // LoadProgramToPLC() takes a pointer to a changeable program, so a copy is handed over and
        // a and b stay as they are.
        Programm_kDrive copy = b;
        CHomeScreen::LoadProgramToPLC(&copy);
        // The buffer is static and the next load overwrites it, so its content is copied out at
        // once.
        std::copy(std::begin(CHomeScreen::arrdiDataVisu), std::end(CHomeScreen::arrdiDataVisu), bValues);
        copy = a;
        CHomeScreen::LoadProgramToPLC(&copy);
        std::copy(std::begin(CHomeScreen::arrdiDataVisu), std::end(CHomeScreen::arrdiDataVisu), aValues);

        // A was sent last with every condition true; now B with the row's options.
        useModules(options(type, word, word98));
        copy = b;
        CHomeScreen::LoadProgramToPLC(&copy);
        // In the "grooving" row element 34 is expected from B, element 35 from A because its own
        // condition does not hold, and element 4, the thickness, from B as 5007 since it depends
        // on no option. The fixed elements come after this choice and replace it.
        for (int i = 0; i < 51; ++i) {
            qint32 expected = bValues[i];
            if (conditional.contains(i) && !fromB.contains(i))
                expected = aValues[i];
            if (i == 2 || i == 39 || i == 48 || i == 49)
                expected = 0;
            if (i == 50)
                expected = 1;
            QVERIFY2(block(i) == expected,
                     qPrintable(QStringLiteral("element %1: %2, expected %3").arg(i).arg(block(i)).arg(expected)));
        }
        // Makes sure the comparison can tell the programs apart: with equal values in A and B an
        // element sent by mistake would pass unnoticed.
        QVERIFY(aValues[43] != bValues[43]);
    }

    // Load P with every condition true, read it back into a fresh record.
    void roundTrip()
    {
        useModules(options(kType2017, kAllOptions, kAllOptions98));
        Programm_kDrive p = fullProgram(300);
        CHomeScreen::LoadProgramToPLC(&p);
        // SaveProgramFromPLC() works on the values the HMI has read back, and these arrive some
        // time after the load. Waiting for three of them, among them the fixed 123 and the
        // negative glue basin correction, keeps the test from reading too early.
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag031_KA_diKorrekturStrPktHinten(), 123);
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag051_FZ_diKorrekturStrPktUntenHinten(),
                     p.getFlaechenziehUntenHinten());
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LB_diKorrekturHinten(),
                     p.getLeimbeckenKorrekturHinten());

        Programm_kDrive read;
        // These three values differ from those in p, so the comparison shows which fields the call
        // leaves alone: the number and options 4 and 5 are not taken from the PLC.
        read.setNummer(77);
        read.setOption4(-4);
        read.setOption5(-5);
        QCOMPARE(CHomeScreen::SaveProgramFromPLC(&read), &read);
        Programm_kDrive expected = p;
        expected.setNummer(77);
        // The texts are equal although option 4 is -4 in one record and positive in the other, so
        // ToString() does not contain the two options; they are compared one by one below.
        QCOMPARE(read.ToString(), expected.ToString());
        QCOMPARE(read.getKantenTyp(), p.getKantenTyp());
        QCOMPARE(read.getKappenKorrekturNachlauf(), 123);
        QCOMPARE(read.getFuegefraesenKorrekturNachlauf(), 456);
        QCOMPARE(read.getOption4(), -4);
        QCOMPARE(read.getOption5(), -5);
        QCOMPARE(CHomeScreen::SaveProgramFromPLC(nullptr), static_cast<Programm_kDrive *>(nullptr));

        // Without the grooving axis the depths are not part of a program.
        useModules(options(kType2017, kAllOptions & ~quint32(C::uiMask045_NUT_Option), kAllOptions98));
        CHomeScreen::SaveProgramFromPLC(&read);
        // The record still held p's depths from the first call, so the zeros show that the fields
        // are cleared and not merely skipped.
        QCOMPARE(read.getNutenHorizontalNuttiefe(), 0);
        QCOMPARE(read.getNutenVertikalNuttiefe(), 0);
    }

    // ---- save and delete flows ---------------------------------------------------------------

    void saveAsNew()
    {
        loadNumbers(0, {1, 2, 4}, 1);
        AppService::setValue("Programm.Save.Bezeichung1", "new one");
        // Without overwriting, an accepted dialog adds a program. The signal is emitted directly
        // and stands for the operator's OK.
        home()->getSaveScreenBackend()->setOverWrite(false);
        emit home()->getSaveScreenBackend()->dialogAccepted();
        QCOMPARE(numbers(), (QList<int> {1, 2, 3, 4}));
        // The new program takes the free number 3 and is sorted in between 2 and 4, which is row
        // 2.
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "2:P2", "3:new one", "4:P4"}));
        // The home screen sets this while it rebuilds the list, so that row changes are not taken
        // for a choice of the operator. Left at true, later selections would be ignored.
        QCOMPARE(control("IgnoreModelIndexChange").toBool(), false);

        // The same designation again: the newest is selected.
        AppService::setValue("Programm.Save.Bezeichung1", "new one");
        home()->getSaveScreenBackend()->setOverWrite(false);
        emit home()->getSaveScreenBackend()->dialogAccepted();
        // The gap is used up, so the second save gets 5; the same designation does not replace
        // program 3.
        QCOMPARE(numbers(), (QList<int> {1, 2, 3, 4, 5}));
        QCOMPARE(selectedRow(), 4);
    }

    void saveAsNewIntoFullList()
    {
        QList<int> all;
        for (int n = 1; n <= 199; ++n)
            all << n;
        loadNumbers(0, all, 1);
        // The edits have to be pending beforehand, as the test ends by checking that a refused
        // save does not drop them.
        markEdited();
        home()->getSaveScreenBackend()->setOverWrite(false);
        emit home()->getSaveScreenBackend()->dialogAccepted();
        QCOMPARE(numbers().size(), 199);
        QCOMPARE(TestSupport::readLines(listFile(0)).size(), 199);
        QCOMPARE(errorDialogs().size(), 1);
        QCOMPARE(errorDialogs().first(),
                 home()->tr("BefehlNichtErlaubt") + ": " + home()->tr("KeineFreieProgrammNummer"));
        QVERIFY(Util::getProgHasUnsavedChanges());
        QCOMPARE(Util::m_progCurrent->getNummer(), 1);
    }

    void discard()
    {
        loadNumbers(0, {1, 2}, 2);
        // Changes the program in memory alone; the file still has 2 * 10 = 20, which is the value
        // a discard has to bring back, both here and in element 4 of the PLC.
        Util::m_progCurrent->setKantenstaerke(999);
        markEdited();
        m_block->resetLoadCount();
        emit home()->getSaveScreenBackend()->dialogRejected();
        QCOMPARE(Util::m_progCurrent->getKantenstaerke(), 20);
        QVERIFY(m_block->loadCount() >= 1);
        QCOMPARE(block(4), 20);
        QVERIFY(!Util::getProgHasUnsavedChanges());
    }

    void deleteRows()
    {
        loadNumbers(0, {1, 2, 3}, 3);
        home()->showDeleteProgramDialog();
        QCOMPARE(callsOf("showAskDeleteProgramScreen"), 1);
        QCOMPARE(int(V::getProgramm_iAktuelleProgNr()), 3);
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {1, 2}));
        // The deleted program was in the last row, so the selection moves to the row that is now
        // last.
        QCOMPARE(selectedRow(), 1);
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "2:P2"}));

        // The only program stays and is saved.
        loadNumbers(0, {5}, 5);
        QFile::remove(listFile(0));
        home()->showDeleteProgramDialog();
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), QList<int> {5});
        QCOMPARE(fileDesignations(0), QStringList {"5:P5"});

        // Not while the setup window is open, nor for a glue program's delete.
        loadNumbers(0, {1, 2}, 2);
        home()->showDeleteProgramDialog();
        // Opened after the question was asked, so it is the confirmation that has to notice the
        // window, not the dialog.
        Access::setupWindowOpen(home()) = true;
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {1, 2}));
        Access::setupWindowOpen(home()) = false;
        HMI::CSetupPopupScreen::m_bGlueDeleteRequested = true;
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {1, 2}));
        // Asking for a program delete drops the glue delete request.
        home()->showDeleteProgramDialog();
        QVERIFY(!HMI::CSetupPopupScreen::isGlueDeleteRequested());
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), QList<int> {1});
    }

    // Edit a program, tap another row, leave the save question unanswered, press
    // Delete: the question names the edited (current) program, and that one goes.
    void deleteRemovesTheProgramTheQuestionNamed()
    {
        // The lowest level that may delete; levelBelow200() covers 199.
        setLevel(200);
        loadNumbers(0, {1, 2, 3}, 1);
        QCOMPARE(Util::m_progCurrent->getNummer(), 1);
        markEdited();
        // The list selects the tapped row; the backend asks to save first.
        home()->controlPropertyData()->insert("m_listPrograms.SelectedIndex", 2);
        home()->m_listPrograms_SelectedIndexChanged(2);
        // From here on the selected row and the current program differ: the list shows row 2,
        // which is program 3, while program 1 with its edits stays current. The delete has to
        // follow the program and not the row.
        QCOMPARE(Util::m_progCurrent->getNummer(), 1);
        QCOMPARE(selectedRow(), 2);
        home()->showDeleteProgramDialog();
        QCOMPARE(int(V::getProgramm_iAktuelleProgNr()), 1);
        QCOMPARE(V::getProgramm_Save_Bezeichung1(), QStringLiteral("P1"));
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {2, 3}));
        QCOMPARE(fileDesignations(0), (QStringList {"2:P2", "3:P3"}));
        // A confirmation without a question deletes nothing.
        home()->onDeleteConfirmed();
        QCOMPARE(numbers(), (QList<int> {2, 3}));
        setLevel(CUserGroupLevel::SuperUser);
    }

    void setupSaveFlag()
    {
        loadNumbers(0, {1, 2}, 1);
        const QStringList file = fileDesignations(0);
        for (bool accept : {true, false}) {
            CHomeScreen::m_bSetupSaveFlag = true;
            // In saveAsNew() this answer adds a program. With the setup flag set, accepting and
            // rejecting alike just clear the flag, and list and file stay as they were.
            home()->getSaveScreenBackend()->setOverWrite(false);
            if (accept)
                emit home()->getSaveScreenBackend()->dialogAccepted();
            else
                emit home()->getSaveScreenBackend()->dialogRejected();
            QVERIFY(!CHomeScreen::m_bSetupSaveFlag);
            QCOMPARE(numbers(), (QList<int> {1, 2}));
            QCOMPARE(fileDesignations(0), file);
        }
    }

    // Opening the dialog and closing it without an answer keeps the edits pending.
    void closedWithoutAnswer()
    {
        loadNumbers(0, {1, 2}, 1);
        markEdited();
        home()->CheckColorSave();
        home()->showProgramSaveDialog();
        QCOMPARE(callsOf("showsaveProgramScreen"), 1);
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), true);
        // Choosing another row with edits pending asks a second time instead of switching, so
        // program 1 stays current.
        home()->m_listPrograms_SelectedIndexChanged(1);
        QCOMPARE(callsOf("showsaveProgramScreen"), 2);
        QCOMPARE(Util::m_progCurrent->getNummer(), 1);
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), true);
    }

    void listFileNotWritable()
    {
        loadNumbers(0, {1, 2}, 2);
        markEdited();
        home()->CheckColorSave();
        QVERIFY(QFile::remove(listFile(0)));
        // A folder in the place of the list file makes opening it for writing fail without any
        // change of access rights.
        QVERIFY(QDir().mkpath(listFile(0)));
        m_block->resetLoadCount();
        emit home()->getSaveScreenBackend()->dialogAccepted();
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), true);
        QVERIFY(Util::getProgHasUnsavedChanges());
        QCOMPARE(errorDialogs().size(), 1);
        QVERIFY2(errorDialogs().first().contains(listFile(0)), qPrintable(errorDialogs().first()));
        // No reload: the program stays current and nothing is sent again.
        QCOMPARE(m_block->loadCount(), 0);
        QCOMPARE(Util::m_progCurrent->getNummer(), 2);
        // The failed save has to release this as well, otherwise the list would stop reacting to
        // the operator.
        QCOMPARE(control("IgnoreModelIndexChange").toBool(), false);
        // The folder has to go again, as later tests write a list file at the same path.
        QVERIFY(QDir(listFile(0)).removeRecursively());
    }

    // ---- the two home page operations ---------------------------------------------------------

    void colorSaveAndTavrin()
    {
        home()->CheckColorSave();
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), false);
        // Each of the two flags is set alone, to show that either is enough for the save icon.
        Util::m_bProgramListHasUnsavedChanges = true;
        home()->CheckColorSave();
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), true);
        Util::m_bProgramListHasUnsavedChanges = false;
        markEdited();
        home()->CheckColorSave();
        QCOMPARE(control("m_saveIcon_Aktive").toBool(), true);

        loadNumbers(3, {1}, 1);
        // The value is 130. With a program of type 3 and the setup window closed, enableTavrin()
        // takes out bit 128 and leaves the 2 untouched; with the window open, further down, bit
        // 128 stays set and the control is enabled.
        AppService::setValue(kHmi + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp", 128 | 2);
        home()->enableTavrin();
        QCOMPARE(control("TavrinRect.Enabled").toBool(), false);
        QCOMPARE(sim().value(kSym + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp").toUInt(), 2u);
        AppService::setValue(kHmi + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp", 128);
        Access::setupWindowOpen(home()) = true;
        home()->enableTavrin();
        QCOMPARE(control("TavrinRect.Enabled").toBool(), true);
        QCOMPARE(sim().value(kSym + "V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp").toUInt(), 128u);
    }

    // ---- last-value lists -------------------------------------------------------------------

    void commonUpdateRule()
    {
        QStringList &list = Access::list(home(), "Thickness");
        list = QStringList {"100", "200", "300"};
        QFile::remove(C::strDATA_DIR + "Thickness.csv");
        QSignalSpy undo(home(), &CHomeScreen::updateUndoList);
        // The value is stored in hundredths, so 1.0 is "100". It already stands first, and then
        // neither the signal nor a write follows.
        home()->updateThicknessList(1.0);
        QCOMPARE(undo.count(), 0);
        QVERIFY(!QFile::exists(C::strDATA_DIR + "Thickness.csv"));
        home()->updateThicknessList(3.0);
        // A value already in the list moves to the front and is not entered twice.
        QCOMPARE(list, (QStringList {"300", "100", "200"}));
        QCOMPARE(undo.count(), 1);
        QCOMPARE(TestSupport::readLines(C::strDATA_DIR + "Thickness.csv"), list);
        for (double v : {4.0, 5.0, 6.0, 7.0})
            home()->updateThicknessList(v);
        // At most five values are kept. 4.0 and 5.0 fill the list up to five, 6.0 and 7.0 push out
        // "200" and then "100".
        QCOMPARE(list, (QStringList {"700", "600", "500", "400", "300"}));

        home()->updateHeightList(12.25);
        // Heights are stored in tenths and halves are rounded upwards: 12.25 gives 122.5 and
        // becomes 123, while -0.25 gives -2.5 and becomes -2.
        QCOMPARE(home()->getHeightDataList().first(), QStringLiteral("123"));
        home()->updateHeightList(-0.25);
        QCOMPARE(home()->getHeightDataList().first(), QStringLiteral("-2"));
    }

    void glueStripList()
    {
        QVERIFY(writeText(C::strDATA_DIR + "GlueBoxGlueStripLengths.csv", ""));
        QStringList &list = Access::list(home(), "GlueBoxGlueStripLengths");
        list.clear();
        home()->readAllLastLists();
        // The two fixed lengths are added after those from the file, so they are there even when
        // the file is empty.
        QCOMPARE(home()->getGlueBoxGlueStripLength(), (QStringList {"250000", "1000000"}));
        QSignalSpy undo(home(), &CHomeScreen::updateUndoList);
        home()->updateGlueBoxGlueStripLengthList(12.5);
        QCOMPARE(home()->getGlueBoxGlueStripLength(), (QStringList {"125000", "250000", "1000000"}));
        // The new value, 12.5 * 10000, is saved; the fixed lengths are left out of the file, since
        // reading adds them anyway.
        QCOMPARE(TestSupport::readLines(C::strDATA_DIR + "GlueBoxGlueStripLengths.csv"), QStringList {"125000"});
        QCOMPARE(undo.count(), 1);
        home()->updateGlueBoxGlueStripLengthList(12.5);
        QCOMPARE(undo.count(), 1);
        QCOMPARE(home()->getGlueBoxGlueStripLength().size(), 3);
    }

    void bluetoothDevices()
    {
        QStringList &list = Access::list(home(), "SavedBluetoothDevices");
        list.clear();
        // Six devices for five places: each new one goes to the front, so AA:01 is pushed out and
        // the order is 06, 05, 04, 03, 02.
        for (int i = 1; i <= 6; ++i)
            home()->updateBluetoothList(QStringLiteral("AA:0%1").arg(i), QStringLiteral("dev%1").arg(i), true);
        QCOMPARE(list.size(), 5);
        QCOMPARE(list.first(), QStringLiteral("AA:06;dev6"));
        QVERIFY(!list.join('|').contains("AA:01"));
        home()->updateBluetoothList("AA:04", "renamed", false);
        // Without the flag for the front, a known address takes the new name and stays where it
        // is, at index 2.
        QCOMPARE(list.at(2), QStringLiteral("AA:04;renamed"));
        home()->updateSavedBluetoothDevicesList("AA:04");
        QCOMPARE(list.first(), QStringLiteral("AA:04;renamed"));
        const QStringList before = list;
        // An address of nothing but blanks is ignored, even with the flag for the front.
        home()->updateBluetoothList("   ", "x", true);
        QCOMPARE(list, before);
        QCOMPARE(home()->getBluetoothDeviceAddress(0), QStringLiteral("AA:04"));
        // An index behind the last device gives an empty text.
        QCOMPARE(home()->getBluetoothDeviceAddress(9), QString());
        QCOMPARE(TestSupport::readLines(C::strDATA_DIR + "SavedBluetoothDevices.csv"), list);
    }

    void glueStripLength()
    {
        const QString path = C::strDATA_DIR + "LeimstreifenlaengeGlueBox.csv";
        QFile::remove(path);
        // A length of 0 is not stored, so no file appears, and a missing file reads as 0.
        home()->saveLeimstreifenlaenge_GlueBox(0);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(home()->loadLastLeimstreifenlaenge_GlueBox(), 0);
        home()->m_LeimstreifenlaengeSoll_Changed(4321);
        QCOMPARE(TestSupport::readLines(path), QStringList {"4321"});
        // When the field appears, the stored length is sent to the PLC. When it disappears,
        // further down, the length measured by the PLC is stored in its place.
        home()->myVarIn021_GlueBox_GlueStrip_Length_onVisibleChanged(true);
        QCOMPARE(sim().value(kSym + "V_Maschine.Ag021_GB.diLeimstreifenlaenge").toInt(), 4321);
        sim().setValue(kSym + "V_Maschine.Ag021_GB.diLeimstreifenlaengeIST", 777);
        // Hiding the field stores the HMI's copy of the measured length, so the 777 has to have
        // arrived there first.
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diLeimstreifenlaengeIST(), 777);
        home()->myVarIn021_GlueBox_GlueStrip_Length_onVisibleChanged(false);
        QCOMPARE(home()->loadLastLeimstreifenlaenge_GlueBox(), 777);
    }

    // A "Height.csv" that cannot be opened loses only its own list.
    void unreadableListFile()
    {
        QVERIFY(writeText(C::strDATA_DIR + "Thickness.csv", "150\n"));
        // The blank line is skipped, and the space before 99 is part of the value that comes back.
        QVERIFY(writeText(C::strDATA_DIR + "MeassuredValues.csv", "\n 99\n"));
        QVERIFY(writeText(C::strDATA_DIR + "GlueBoxGlueStripLengths.csv", "5\n"));
        QFile::remove(C::strDATA_DIR + "Height.csv");
        QVERIFY(QDir().mkpath(C::strDATA_DIR + "Height.csv"));
        for (const char *name : {"Thickness", "Height", "MeassuredValues", "SavedBluetoothDevices", "Glue"})
            Access::list(home(), name).clear();
        home()->readAllLastLists();
        QCOMPARE(home()->getThicknessDataList(), QStringList {"150"});
        QVERIFY(home()->getHeightDataList().isEmpty());
        QCOMPARE(home()->getMeassuredValuesList(), QStringList {" 99"});
        QCOMPARE(home()->getGlueBoxGlueStripLength(), (QStringList {"5", "250000", "1000000"}));
        QVERIFY(QDir(C::strDATA_DIR + "Height.csv").removeRecursively());
    }

    void lastAlarms()
    {
        home()->clearLastAlarm();
        QSignalSpy changed(home(), &CHomeScreen::alarmListChanged);
        home()->appendLastAlarm("E1");
        home()->appendLastAlarm("E2");
        // An alarm already in the list is not added again, does not move and raises no signal,
        // hence two signals for three calls.
        home()->appendLastAlarm("E1");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(home()->getLastAlarmList(), (QStringList {"E1", "E2"}));
    }

    // The caliper's reader thread hands its values over by queued calls.
    void queuedFromWorker()
    {
        QStringList &list = Access::list(home(), "Thickness");
        list.clear();
        QThread *worker = QThread::create([] {
            for (double v : {1.0, 2.0, 3.0})
                QMetaObject::invokeMethod(home(), "updateThicknessList", Qt::QueuedConnection, Q_ARG(double, v));
        });
        worker->start();
        // The thread has to have ended before it is deleted. The three calls are then still
        // waiting in this thread's event queue; the comparison below lets events run, and they are
        // handled in the order they were posted, so 3.0 ends up in front.
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_COMPARE(list, (QStringList {"300", "200", "100"}));
    }

    // ---- pages -------------------------------------------------------------------------------

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("programs") << "qrc:/Forms/Pages/Home/Programs.qml";
        QTest::newRow("delete dialog") << "qrc:/Forms/Dialogs/Program/AskDeleteProgram.qml";
    }
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        loadNumbers(0, {1, 2, 3}, 2);
        // The engine of the running window is used, so the pages load among the objects the
        // backend has given it.
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(engine);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The programs panel's keys, touched through the window, open the dialogs that the
    // home page makes on their first opening; each closes by its own key, and a second
    // touch shows the same dialog again.
    void panelKeysOpenTheirDialogs()
    {
        loadNumbers(0, {1, 2, 3}, 2);
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // No dialog or message an earlier step left open covers the home page.
        VorlaFixture::BackendFixture::evaluate("homeScreen.hideAllScreens()");
        for (const char *name : {"messageBox", "errorMessageBox", "plainMessageScreen"})
            if (QQuickItem *box = VorlaFixture::BackendFixture::mainWindow()->findChild<QQuickItem *>(name))
                box->setVisible(false);
        // Closes the panel, so that its appearance below can be put down to the key.
        home()->controlPropertyData()->insert("optionenProgramm.Visible", false);
        auto *homePage =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(homePage);
        QQuickItem *panel = homePage->findChild<QQuickItem *>("programsPanel");
        QVERIFY(panel);
        QTRY_VERIFY(!panel->isVisible());
        // The home page's programs key opens the panel; a level of 200 and above may
        // delete.
        V::__setCURRENT_USER_LEVEL(CUserGroupLevel::SuperUser);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(homePage, QStringLiteral("softKey2"))));
        QTRY_VERIFY(panel->isVisible());
        struct Case
        {
            const char *key, *dialog, *close;
        };
        for (const Case &c : {Case {"programInfoKey", "programInfoScreen", "programInfoClose"},
                              Case {"m_saveIcon", "askSaveProgramScreen", "m_ibExit"}}) {
            // Remembers the dialog of the first touch; the second touch has to bring up the same
            // object and not another one.
            QQuickItem *made = nullptr;
            for (int touch = 0; touch < 2; ++touch) {
                QQuickItem *key = TestSupport::findItem(panel, QLatin1String(c.key));
                QVERIFY2(key && key->isVisible() && key->isEnabled(), c.key);
                QVERIFY2(TestSupport::clickCentre(key), c.key);
                QQuickItem *dialog = nullptr;
                // The search is part of the condition because the dialog may not exist right after
                // the first touch, and it is repeated until it is found and visible.
                QTRY_VERIFY2((dialog = homePage->findChild<QQuickItem *>(QLatin1String(c.dialog)))
                                 && dialog->isVisible(),
                             c.dialog);
                if (made)
                    QCOMPARE(dialog, made);
                made = dialog;
                QVERIFY2(TestSupport::clickCentre(TestSupport::findItem(dialog, QLatin1String(c.close))), c.close);
                QTRY_VERIFY2(!dialog->isVisible(), c.close);
            }
        }

        // The delete key asks about the current program: the exit key keeps it, the
        // confirmation deletes it from the list and from its file.
        QQuickItem *question = nullptr;
        // The order matters: the exit key has to leave program 2 in place, so that the second
        // round can ask about it again and delete it.
        for (const char *answer : {"askDeleteExit", "askDeleteConfirm"}) {
            QVERIFY(TestSupport::clickCentre(TestSupport::findItem(panel, QStringLiteral("deleterec"))));
            QQuickItem *shown = nullptr;
            QTRY_VERIFY((shown = homePage->property("askDeleteProgram").value<QQuickItem *>()) && shown->isVisible());
            if (question)
                QCOMPARE(shown, question);
            question = shown;
            // Compares just the end, as the words in front of the number are a caption that may be
            // translated.
            QVERIFY(TestSupport::findItem(question, QStringLiteral("askDeleteNumber"))
                        ->property("text")
                        .toString()
                        .endsWith(QLatin1String(": 2")));
            QCOMPARE(
                TestSupport::findItem(question, QStringLiteral("askDeleteDesignation"))->property("text").toString(),
                QString("P2"));
            QVERIFY(TestSupport::clickCentre(TestSupport::findItem(question, QLatin1String(answer))));
            QTRY_VERIFY(!question->isVisible());
            if (qstrcmp(answer, "askDeleteExit") == 0) {
                QCOMPARE(numbers(), (QList<int> {1, 2, 3}));
                QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "2:P2", "3:P3"}));
            }
        }
        QCOMPARE(numbers(), (QList<int> {1, 3}));
        QCOMPARE(fileDesignations(0), (QStringList {"1:P1", "3:P3"}));
        home()->controlPropertyData()->insert("optionenProgramm.Visible", false);
    }

    void screenshots()
    {
        loadNumbers(0, {1, 2, 3}, 2);
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        home()->controlPropertyData()->insert("optionenProgramm.Visible", true);
        V::__setCURRENT_USER_LEVEL(CUserGroupLevel::SuperUser);
        auto *homePage =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(homePage);
        QQuickItem *panel = homePage->findChild<QQuickItem *>("programsPanel");
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QTRY_COMPARE(panel->property("programs").toList().size(), 3);
        // Raised above its neighbours so that nothing covers the picture; the dialog gets a still
        // higher value below to lie above the panel.
        panel->setZ(50);
        PANEL_REVIEW_SCREENSHOT(panel, QStringLiteral("home_programs"));

        home()->showDeleteProgramDialog();
        QQuickItem *dialog = homePage->findChild<QQuickItem *>("askDeleteProgram");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->setZ(60);
        PANEL_REVIEW_SCREENSHOT(dialog, QStringLiteral("home_ask_delete_program"));
        // Closes dialog and panel again, so that the shared home page is left without them.
        QMetaObject::invokeMethod(dialog, "close");
        home()->controlPropertyData()->insert("optionenProgramm.Visible", false);
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so its moc code is included
// here, after the class is complete.
PANEL_TEST_MAIN_IMPL(QApplication, TestPrograms)
#include "tst_programs.moc"
