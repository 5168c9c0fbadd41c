/*
 * Runs the glue-pot tab of the setup popup from the outside: programs are written to a real file,
 * read into the shared list in memory, and then edited, saved, deleted or activated through the
 * handlers the page would call. The outcome is read back from the popup's property map, the
 * recorded home page calls, the writes the simulator received and the file on disk. Much of the
 * state involved is static and outlives a test, so init() puts it back before each one. Tests
 * usually start with openGluePot(), which selects a row and then drops the recordings, so that
 * later checks see just what the test itself caused.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/programs/programscreens.h"
#include "hmi/setup/setupgluelist.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>

#include <functional>

namespace {

using Popup = HMI::CSetupPopupScreen;
using Util = CL_Home::Util;
using V = HMI::VWVariables;
using C = Config::Constants;
using Module = QMap<int, qint32>;

using VorlaFixture::kHmi;
// The simulator's names carry this prefix, while the backend reaches the same paths through kHmi.
// writesOf() adds the prefix and writtenNames() cuts it off, so the constants below can serve both
// sides.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kLeimTemp = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kTempLeimSoll = QStringLiteral("V_Maschine.Ag020_LW.diTempLeimSoll");
const QString kTempVSLeimSoll = QStringLiteral("V_Maschine.Ag020_LW.diTempVSLeimSoll");
const QString kTempVSLeimAnzeige = QStringLiteral("V_Maschine.Ag020_LW.diTempVSLeimAnzeige");
const QString kDuese = QStringLiteral("V_Maschine.Ag020_LW.diTavrinTempDuese");
const QString kLufterhitzer = QStringLiteral("V_Maschine.Ag020_LW.diTavrinTempLufterhitzer");
const QString kAirFlow = QStringLiteral("V_Maschine.Ag020_LW.wLufterhitzerDurchflussSoll");
const QString kKantenstaerke = QStringLiteral("V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll");
const QString kStatusLB = QStringLiteral("V_Maschine.IO.I_dwStatus_LB");
const QString kSetup = QStringLiteral("V_Maschine.Prog.bSetup");
const QString kGlueFile = QStringLiteral("Kleberliste.csv");

using VorlaFixture::popupText;

using VorlaFixture::setPlc;

bool writeText(const QString &path, const QByteArray &text)
{
    // Opening a file does not create its directory, so the path is made first. Comparing the byte
    // count makes a short write return false instead of leaving half a fixture unnoticed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QString readText(const QString &path)
{
    // A missing file gives the same empty string as an empty one. A check that a text is not
    // contained therefore also holds when there is no file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One line of the glue list in short form. The base is the target temperature in tenths of a
// degree Celsius, so 1800 means 180.0 °C. The number is the program number, not the row, and an
// empty name becomes "Glue" plus the number.
struct GlueProgram
{
    int number;
    quint32 type;
    int base;
    QString name;
};

// The caller owns the returned object. The pre-melter target is the base plus 100 tenths, so 1800
// gives 1900, and the time and offset fields run from 30 to 35. With a different number in each
// field, a test that reads the wrong one fails.
Program::Kleberliste *makeProgram(const GlueProgram &g)
{
    auto *p = new Program::Kleberliste();
    p->setNummer(g.number);
    p->setTyp(g.type);
    p->setSolltemperatur(g.base);
    p->setSolltemperaturVS(g.base + 100);
    p->setZeitTempausgleichStandardbecken(30);
    p->setZeitTempausgleichVSLeer(31);
    p->setZeitTempausgleichVSVoll(32);
    p->setTempOffsetStandBy(33);
    p->setZeitStandBy(34);
    p->setZeitAUS(35);
    p->setBezeichnung1(g.name.isEmpty() ? QStringLiteral("Glue %1").arg(g.number) : g.name);
    return p;
}

// Writes one line per program in the order given. Several tests count the line breaks in the file
// to learn how many programs were saved.
QByteArray glueFile(const QList<GlueProgram> &programs)
{
    QByteArray text;
    for (const GlueProgram &g : programs) {
        std::unique_ptr<Program::Kleberliste> p(makeProgram(g));
        text += p->ToString().toUtf8() + "\n";
    }
    return text;
}

// Field definitions: "ID;Control;Default;Komma;ValueMIN;ValueMAX". Flags: 1 number,
// 2 number as text, 4 standard pot, 8 pre-melter, 16 cleaning, 32 hot air.
const QByteArray kDefinitions = "KLBNR;0;0;0;0;999\n"
                                "TYP;30;0;0;0;3\n"
                                "SOLLTE;13;1800;1;1000;2200\n"
                                "SOLLTEVS;9;1800;1;1000;2200\n"
                                "TITASB;5;30;0;0;600\n"
                                "TITAVSL;9;30;0;0;600\n"
                                "TITAVSV;9;30;0;0;600\n"
                                "TEOFFSB;13;30;0;0;600\n"
                                "TISB;29;30;0;0;600\n"
                                "TIAUS;13;30;0;0;600\n"
                                "NFSO;32;0;0;0;0\n"
                                "NFOSBY;32;0;0;0;0\n"
                                "NFHY;32;0;0;0;0\n"
                                "NFOK;32;0;0;0;0\n"
                                "NFSTNF;32;0;0;0;0\n"
                                "BEZ1;28;;0;0;0\n"
                                "BEZ2;28;;0;0;0\n";
// The pre-melter caption spells its unit [C°] while the other temperatures use [°C].
// detailRowsInFahrenheit() expects both spellings to turn into [°F], so keep the difference.
const QByteArray kCaptions = "KLBNR;Nr\n"
                             "TYP;Type\n"
                             "SOLLTE;Glue temperature [°C]\n"
                             "SOLLTEVS;Pre-melter temperature [C°]\n"
                             "TITASB;Settling time [min]\n"
                             "TITAVSL;Settling empty [min]\n"
                             "TITAVSV;Settling full [min]\n"
                             "TEOFFSB;Stand-by offset [°C]\n"
                             "TISB;Stand-by time [min]\n"
                             "TIAUS;Switch-off time [min]\n"
                             "NFSO;a\nNFOSBY;b\nNFHY;c\nNFOK;d\nNFSTNF;e\n"
                             "BEZ1;Description 1\n"
                             "BEZ2;Description 2\n";

// Row n holds program n + 1 with a target of 1800 + 10 * n, so row 4 is program 5 with 1840. Row 1
// is the pre-melter type, row 2 the cleaning type, and the others are standard pots. Row 5 matters
// for the delete tests, because the delete key refuses rows 0 to 4.
QList<GlueProgram> sixPrograms()
{
    return {{1, 0, 1800, {}}, {2, 1, 1810, {}}, {3, 2, 1820, {}}, {4, 0, 1830, {}}, {5, 0, 1840, {}}, {6, 0, 1850, {}}};
}

// Calls the handler each time the named value of the map is signalled.
class ValueWatcher : public QObject
{
    Q_OBJECT
public:
    // The key is a property known only at run time, so its notify signal is looked up through the
    // meta object. Such a connection needs the slot as a meta method too, hence the lookup of
    // "fire()". If the map has no such property, the index is -1 and nothing is connected.
    ValueWatcher(QObject *map, const QString &key, std::function<void()> handler)
        : m_handler(std::move(handler))
    {
        const QMetaObject *mo = map->metaObject();
        const int index = mo->indexOfProperty(key.toUtf8().constData());
        if (index >= 0)
            m_connected = bool(QObject::connect(map, mo->property(index).notifySignal(), this,
                                                metaObject()->method(metaObject()->indexOfSlot("fire()"))));
    }
    // A test has to check this. Without a connection the handler would not run, and a test
    // expecting no effect would pass without having tried anything.
    bool connected() const { return m_connected; }
public slots:
    // Takes no arguments, so it fits a notify signal with whatever parameters. Sender and watcher
    // live in the same thread, so the handler runs inside the signal, in the middle of whatever
    // set the value.
    void fire() { m_handler(); }

private:
    std::function<void()> m_handler;
    bool m_connected = false;
};

} // namespace

// The glue-pot tab of the setup popup against the real backend and the PLC
// simulator: the glue program lists, the value edit, the save and delete flows,
// the Activate key and the heating page.
class TestSetupGlueList : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static QString dataFile() { return C::strDATA_DIR + kGlueFile; }

    // Writes the parameter modules 0, 1, 35 and 36 and then ends the current parameter access.
    // Tests call it while the backend is running and expect the new options to count. A failed
    // QVERIFY marks the test as failed but leaves just this helper, so the calling test goes on.
    static void useModules(quint32 options, quint32 options98, const Module &extra1 = {}, const Module &extra0 = {},
                           quint32 customer = 0)
    {
        // The named arguments go in after the copy, so keys 0, 45 and 98 win over the same keys in
        // extra1.
        Module m1 = extra1;
        m1[0] = qint32(options);
        m1[45] = qint32(customer);
        m1[98] = qint32(options98);
        QVERIFY(VorlaFixture::writeParameterModule(0, extra0.isEmpty() ? Module {{0, 0}} : extra0));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        // heatingPage() expects these numbers back as PLC writes: 50 for an air flow that is too
        // low, and 4200 from the next module for a heater value that is too low. Change them here
        // and there together.
        QVERIFY(VorlaFixture::writeParameterModule(35, {{7, 50}, {8, 900}}));
        QVERIFY(VorlaFixture::writeParameterModule(36, {{13, 4200}}));
        // Comes after the last module is written, so that values read from here on belong to the
        // new set and not to a half-written one.
        Parameters::ParameterAccess::finalize();
    }
    static void setConfigurationKey(const QString &key, const QString &value)
    {
        // Starts from the full set of values, because setValues() gets the whole map; with the one
        // key alone, the other settings would be missing from it. Write() then brings the change
        // to disk as well.
        QMap<QString, QString> values = Config::Configuration::getValues();
        values.insert(key, value);
        Config::Configuration::setValues(values);
        Config::Configuration::Write();
    }
    static void useProgramFile(const QList<GlueProgram> &programs)
    {
        // The file has to be in place before the list is read. Afterwards memory and file agree,
        // which is the starting point for the tests about unsaved changes.
        QVERIFY(writeText(dataFile(), glueFile(programs)));
        Util::ReadKleberliste();
    }
    static int messageBoxesShown()
    {
        int count = 0;
        // The opening bracket is part of the prefix, so a call whose name merely starts the same
        // way is not counted.
        for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
            count += call.startsWith("showMessageDialogBoxScreen(") ? 1 : 0;
        return count;
    }
    // Gives one entry per recorded call, so the size is the number of calls and the entry holds
    // the arguments.
    static QStringList calls(const QString &name) { return VorlaFixture::BackendFixture::homePageCallArguments(name); }

    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        // The matches keep the order in which they were written, counted from the last
        // sim().clear(). With no match the list is empty, and value(0) on it then yields a default
        // record instead of failing on access.
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        return result;
    }
    QStringList writtenNames()
    {
        // Keeps order and repeats. activateStandardProgram() relies on both, as it expects the
        // same variable twice at the end.
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name.mid(kSym.size());
        return names;
    }

    // The glue-pot tab on program row r with its detail rows.
    void openGluePot(int row)
    {
        popup()->setAggregat(Popup::Heizung);
        popup()->initGluepotProgramList();
        // The save, delete and activate keys take no row argument, so the selection made by these
        // two lines decides which program they act on.
        map()->insert("m_listStatus.currentIndex", row);
        popup()->m_listStatus_SelectedIndexChangedHeizung(row);
        // Showing the heating page can write to the PLC by itself, as heatingPage() checks.
        // Clearing comes last so that these writes and calls are not mistaken for the effect of
        // the key under test.
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }
    // The detail row of the field; -1 when not shown.
    static int detailRowOf(int subIndex)
    {
        // The position in the list and the field's sub-index differ, because fields that do not
        // suit the program type are left out. A standard pot shows 1, 2, 4, 7 and so on, so
        // sub-index 4 is found at position 2.
        const QList<QObject *> rows = popup()->getListViewDetailData();
        for (int k = 0; k < rows.size(); ++k)
            if (auto *row = qobject_cast<HMI::CListViewDetailsData *>(rows.at(k)); row && row->subIndex() == subIndex)
                return k;
        return -1;
    }
    static HMI::CListViewDetailsData *detailRow(int k)
    {
        // QList::value() returns a null pointer for a position outside the list, including the -1
        // from detailRowOf(). Callers therefore ask for fields that the program type in the row
        // does show.
        return qobject_cast<HMI::CListViewDetailsData *>(popup()->getListViewDetailData().value(k));
    }
    // Selects the field's detail row, enters the value and ends the edit as the
    // page does.
    static void enterValue(int subIndex, int value)
    {
        // The value is passed as it is stored, without a decimal point: 1905 stands for 190.5 °C
        // and 45 for 45 minutes.
        const int k = detailRowOf(subIndex);
        QVERIFY(k >= 0);
        map()->insert("m_listViewDetail.SelectedIndex", k);
        popup()->m_listViewDetail_SelectedIndexChangedHeizung(k);
        // Has to follow the selection handler, which prefills this variable with the stored value.
        // Set earlier, the new number would be overwritten, and the StopEdit below would take over
        // the old one.
        AppService::setValue("Setup.InitHeizung", value);
        popup()->m_varin_Change("m_varin1", "StopEdit");
    }

private slots:
    void initTestCase()
    {
        // The files are written between prepare() and start(), so the backend finds definitions,
        // captions, programs and parameters when it comes up.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        QVERIFY(writeText(C::strHELP_DIR + "KleberlisteDEF.txt", kDefinitions));
        QVERIFY(writeText(C::strHELP_DIR + "KleberlisteBEZ_1033.txt", kCaptions));
        QVERIFY(writeText(dataFile(), glueFile(sixPrograms())));
        useModules(0, 0);
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack")));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
    }
    void cleanupTestCase()
    {
        // exitKeyEndsTheRouting() leaves this static pointer set. It is cleared before the fixture
        // stops, so nothing can follow it during the shutdown.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }
    void init()
    {
        // Qt Test calls init() before each test function and again for each data row. What one row
        // leaves in modules, files or static flags therefore does not reach the next.
        useModules(0, 0);
        useProgramFile(sixPrograms());
        setConfigurationKey("LastKleberlisteID", "0");
        V::setUmschaltung_Celsius_Fahrenheit(false);
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
        for (const QString &path : {kLeimTemp, kVonVisu, kDuese, kLufterhitzer, kAirFlow, kStatusLB})
            setPlc(path, 0);
        // Setup mode is the normal state here, because a confirmed delete has no effect without
        // it. deleteOutsideSetupModeDoesNothing() switches it off itself.
        setPlc(kSetup, true);
        Util::setLB_IstTypVorschmelzer(false);
        Util::m_bKleberlisteHasUnsavedValues = false;
        CHomeScreen::m_bSetupSaveFlag = false;
        Popup::clearGlueDeleteRequested();
        // A marker for the name of the machining program. The save flows borrow the same save
        // dialog, and several tests check at the end that this text is unchanged.
        AppService::setValue("Programm.Edit.Bezeichnung1", QStringLiteral("Machining program"));
        Popup::setActiveGlueAggregat(Popup::GluePotIsActiveGlueAggregat);
        // The PLC value reaches the backend with a delay. Without this wait a test could start
        // while the backend still holds the setup flag of the previous test.
        QTRY_COMPARE(AppService::getValue(kHmi + kSetup).toBool(), true);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    // ---- rows -----------------------------------------------------------------------

    void rowsSignalOnlyChanges()
    {
        HMI::CListViewData row;
        QSignalSpy number(&row, &HMI::CListViewData::nummerChanged);
        QSignalSpy name(&row, &HMI::CListViewData::bezeichnung1Changed);
        // A new row already has the number 0, so this call must stay silent. Of the two calls with
        // 3, the first alone changes something, which gives the count of 1 below.
        row.setNummer(0);
        row.setNummer(3);
        row.setNummer(3);
        row.setBezeichnung1("a");
        row.setBezeichnung1("a");
        QCOMPARE(number.count(), 1);
        QCOMPARE(name.count(), 1);
        HMI::CListViewDetailsData detail;
        QSignalSpy value(&detail, &HMI::CListViewDetailsData::kleberlisteValueChanged);
        detail.setKleberlisteValue("1");
        detail.setKleberlisteValue("1");
        QCOMPARE(value.count(), 1);
    }

    void programListAndOwnership()
    {
        // The stored ID is a row counted from 0 and not a program number: "4" belongs to the row
        // of program 5.
        setConfigurationKey("LastKleberlisteID", "4");
        openGluePot(4);
        const QList<QObject *> rows = popup()->getListStatusData();
        QCOMPARE(rows.size(), 6);
        auto *row = qobject_cast<HMI::CListViewData *>(rows.at(4));
        QVERIFY(row);
        QCOMPARE(row->nummer(), 5);
        QCOMPARE(row->bezeichnung1(), QStringLiteral("Glue 5"));
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 4);
        QCOMPARE(map()->value("m_listStatus.Visible").toBool(), true);
        // An object without a parent that is handed to QML may otherwise be taken over and deleted
        // by the engine's garbage collector, while the popup still uses the row.
        QCOMPARE(QQmlEngine::objectOwnership(row), QQmlEngine::CppOwnership);
        // A rebuild publishes new rows; the old ones go once the page has fetched
        // enough newer ones, not at once.
        QPointer<QObject> old(row);
        popup()->ReloadViewKleberliste();
        QCoreApplication::processEvents();
        QVERIFY(old);
        // Each round fetches the current rows and then publishes new ones. After the kept number
        // of rounds, one more fetch is needed before the first rows may go.
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            popup()->getListStatusData();
            popup()->ReloadViewKleberliste();
        }
        popup()->getListStatusData();
        // Keeps the event loop turning while it waits, so a deletion that is put off to the event
        // loop is noticed too.
        QTRY_VERIFY(!old);
    }

    // ---- detail rows ------------------------------------------------------------------

    void detailRows_data()
    {
        // The sub-index is the field's position in kDefinitions, counted from 0. A row is expected
        // when the field carries the flag of the type: SOLLTEVS is field 3 with 9 = 8 + 1, so it
        // appears for the pre-melter but not for the standard pot. TISB has 29 = 16 + 8 + 4 + 1
        // and appears for three types. The fields with 32 are not expected as rows, so type 3
        // stays empty.
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("subIndices");
        QTest::addColumn<QString>("typeText");
        QTest::newRow("type 0, standard pot")
            << 0 << QList<int> {1, 2, 4, 7, 8, 9, 15, 16} << popupText("LeimbeckenStandard");
        QTest::newRow("type 1, pre-melter")
            << 1 << QList<int> {1, 2, 3, 5, 6, 7, 8, 9, 15, 16} << popupText("LeimbeckenVorschmelzer");
        QTest::newRow("type 2, cleaning") << 2 << QList<int> {1, 8, 15, 16} << popupText("Reinigungsprogramm");
        QTest::newRow("type 3, none") << 3 << QList<int> {} << QString();
    }
    void detailRows()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, subIndices);
        QFETCH(QString, typeText);
        // One program for each type, in order, so the row number is also the type.
        useProgramFile({{1, 0, 1800, {}}, {2, 1, 1800, {}}, {3, 2, 1800, {}}, {4, 3, 1800, {}}});
        openGluePot(row);
        QList<int> shown;
        for (QObject *object : popup()->getListViewDetailData())
            shown << qobject_cast<HMI::CListViewDetailsData *>(object)->subIndex();
        QCOMPARE(shown, subIndices);
        // The selection goes to the first position even for type 3, where there is no row to
        // select.
        QCOMPARE(map()->value("m_listViewDetail.SelectedIndex").toInt(), 0);
        if (!shown.isEmpty())
            QCOMPARE(detailRow(0)->kleberlisteValue(), typeText);
        // The stored 1800 has one decimal place by its definition and is shown as "180", so a zero
        // after the point is dropped. Type 2 has no such field and skips this check.
        if (const int k = detailRowOf(2); k >= 0) {
            QCOMPARE(detailRow(k)->kleberlisteValue(), QStringLiteral("180"));
            QCOMPARE(detailRow(k)->bezeichnung1(), QStringLiteral("Glue temperature [°C]"));
        }
        if (const int k = detailRowOf(15); k >= 0)
            QCOMPARE(detailRow(k)->kleberlisteValue(), QString());
    }

    void detailRowsInFahrenheit()
    {
        // Type 1 shows both temperature fields, so the two spellings of the unit can be checked on
        // a single program.
        useProgramFile({{1, 1, 1800, {}}});
        V::setUmschaltung_Celsius_Fahrenheit(true);
        openGluePot(0);
        // 1800 tenths are 180.0 °C, and 180 * 9 / 5 + 32 gives 356.
        QCOMPARE(detailRow(detailRowOf(2))->kleberlisteValue(), QStringLiteral("356"));
        QCOMPARE(detailRow(detailRowOf(2))->bezeichnung1(), QStringLiteral("Glue temperature [°F]"));
        // 1900 tenths: 190.0 °C is 374 °F; "[C°]" is also replaced.
        QCOMPARE(detailRow(detailRowOf(3))->kleberlisteValue(), QStringLiteral("374"));
        QCOMPARE(detailRow(detailRowOf(3))->bezeichnung1(), QStringLiteral("Pre-melter temperature [°F]"));
        // A time field is not converted, a temperature without decimals neither.
        QCOMPARE(detailRow(detailRowOf(5))->kleberlisteValue(), QStringLiteral("31"));
        QCOMPARE(detailRow(detailRowOf(5))->bezeichnung1(), QStringLiteral("Settling empty [min]"));
        QCOMPARE(detailRow(detailRowOf(7))->kleberlisteValue(), QStringLiteral("33"));
    }

    // ---- the value edit ---------------------------------------------------------------------

    void selectingAValuePrefillsTheStoredValue()
    {
        useProgramFile({{1, 0, 1855, {}}});
        V::setUmschaltung_Celsius_Fahrenheit(true);
        openGluePot(0);
        const int k = detailRowOf(2);
        popup()->m_listViewDetail_SelectedIndexChangedHeizung(k);
        QCOMPARE(map()->value("Program_m_varin1.VWItem.Name").toString(), QStringLiteral("Setup.InitHeizung"));
        // The input gets the stored number, 1855 tenths of a degree Celsius, even though
        // Fahrenheit is switched on. It is only marked as a temperature with one decimal place;
        // the conversion shows up in the detail rows. The limits below likewise stay in stored
        // units.
        QCOMPARE(map()->value("Program_m_varin1.VWItem.Value").toInt(), 1855);
        QCOMPARE(map()->value("Program_m_varin1.VWItem.DecPoint").toInt(), 1);
        QCOMPARE(map()->value("Program_m_varin1.isTemperatureValue").toBool(), true);
        QCOMPARE(map()->value("Program_m_varin1.LimitMin.Value").toInt(), 1000);
        QCOMPARE(map()->value("Program_m_varin1.LimitMax.Value").toInt(), 2200);
        QCOMPARE(map()->value("Program_m_varin1.Visible").toBool(), true);
        // The same number also goes into the variable that a later StopEdit takes over. Ending the
        // edit without typing therefore keeps the stored value.
        QCOMPARE(AppService::getValue("Setup.InitHeizung").toInt(), 1855);

        popup()->m_listViewDetail_SelectedIndexChangedHeizung(detailRowOf(4));
        // Field 4 is a time with no decimal places, so 30 means 30 minutes and the temperature
        // mark has to be taken back.
        QCOMPARE(map()->value("Program_m_varin1.VWItem.Value").toInt(), 30);
        QCOMPARE(map()->value("Program_m_varin1.VWItem.DecPoint").toInt(), 0);
        QCOMPARE(map()->value("Program_m_varin1.isTemperatureValue").toBool(), false);

        // A text field prepares the text input only.
        popup()->m_listViewDetail_SelectedIndexChangedHeizung(detailRowOf(15));
        QCOMPARE(map()->value("Program_m_varin1.Visible").toBool(), false);
        QCOMPARE(map()->value("m_varinBezeichnung2.VWItem.Name").toString(), QStringLiteral("Setup.strDummy"));
    }

    void enteredValueIsStoredAndShownAtOnce_data()
    {
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("shown");
        // Both rows enter 1905. That is 190.5 °C, or 190.5 * 1.8 + 32 = 374.9 °F.
        QTest::newRow("Celsius") << false << QStringLiteral("190.5");
        QTest::newRow("Fahrenheit") << true << QStringLiteral("374.9");
    }
    void enteredValueIsStoredAndShownAtOnce()
    {
        QFETCH(bool, fahrenheit);
        QFETCH(QString, shown);
        V::setUmschaltung_Celsius_Fahrenheit(fahrenheit);
        openGluePot(0);
        enterValue(2, 1905);
        // The stored number is the same in both units; Fahrenheit changes the text in the row and
        // nothing else.
        QCOMPARE(Util::m_kleberliste.at(0)->getSolltemperatur(), 1905);
        QCOMPARE(detailRow(detailRowOf(2))->kleberlisteValue(), shown);
        QCOMPARE(Util::m_bKleberlisteHasUnsavedValues, true);
        // Memory only: nothing reaches the file or the PLC.
        QVERIFY(!readText(dataFile()).contains("SOLLTE=1905"));
        QVERIFY(writesOf(kTempLeimSoll).isEmpty());
        // A whole number field shows the integer.
        enterValue(4, 45);
        QCOMPARE(Util::m_kleberliste.at(0)->getZeitTempausgleichStandardbecken(), 45);
        QCOMPARE(detailRow(detailRowOf(4))->kleberlisteValue(), QStringLiteral("45"));
    }

    void valueOutsideTheLimitsIsRefused()
    {
        openGluePot(0);
        // The definition allows 1000 to 2200 for this field. 2500 brings up one message box and
        // leaves the list, the shown row and the unsaved flag as they were.
        enterValue(2, 2500);
        QCOMPARE(messageBoxesShown(), 1);
        QCOMPARE(Util::m_kleberliste.at(0)->getSolltemperatur(), 1800);
        QCOMPARE(detailRow(detailRowOf(2))->kleberlisteValue(), QStringLiteral("180"));
        QCOMPARE(Util::m_bKleberlisteHasUnsavedValues, false);
    }

    void nothingIsTakenOverWhileTheEditIsPrepared()
    {
        openGluePot(0);
        const int k = detailRowOf(2);
        map()->insert("m_listViewDetail.SelectedIndex", k);
        // The input field answers the prefill with its change event, as on the page.
        ValueWatcher watcher(AppService::getData(), "Setup.InitHeizung",
                             [] { popup()->m_varin_Change("m_varin1", "StopEdit"); });
        // A number other than the 1900 prefilled below, so that the prefill changes the variable
        // and sets off the watcher.
        AppService::setValue("Setup.InitHeizung", 1);
        QVERIFY(watcher.connected());
        // Changed directly in the list, which does not refresh the row. If the StopEdit that
        // arrives during the prefill were taken over, the row would show 190 and the unsaved flag
        // would be set, as after a normal entry. "180" and false show that it was ignored.
        Util::m_kleberliste.at(0)->setSolltemperatur(1900);
        popup()->m_listViewDetail_SelectedIndexChangedHeizung(k);
        QCOMPARE(Util::m_kleberliste.at(0)->getSolltemperatur(), 1900);
        QCOMPARE(detailRow(k)->kleberlisteValue(), QStringLiteral("180"));
        QCOMPARE(Util::m_bKleberlisteHasUnsavedValues, false);
    }

    void editNeedsALogOnWhenTheCustomerOptionAsks_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nobody") << int(CUserGroupLevel::NotSet) << true;
        QTest::newRow("renter") << int(CUserGroupLevel::Renter) << true;
        QTest::newRow("user") << int(CUserGroupLevel::User) << false;
    }
    void editNeedsALogOnWhenTheCustomerOptionAsks()
    {
        QFETCH(int, level);
        QFETCH(bool, refused);
        // The last argument lands in key 45 of module 1, where the option asking for a log-on is
        // set.
        useModules(0, 0, {}, {}, C::uiMask000_PR_PW_Option);
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
        openGluePot(0);
        // openGluePot() has just cleared the recorded calls, so a log-on screen counted below
        // comes from selecting the value. When it is asked for, the input must stay hidden.
        popup()->m_listViewDetail_SelectedIndexChangedHeizung(detailRowOf(2));
        QCOMPARE(calls("showLogonScreen").size(), refused ? 1 : 0);
        QCOMPARE(map()->value("Program_m_varin1.Visible").toBool(), !refused);
    }

    void descriptionEdit()
    {
        openGluePot(1);
        const int k = detailRowOf(15);
        map()->insert("m_listViewDetail.SelectedIndex", k);
        // Text takes another way than numbers: it is read from the map entry of the text input,
        // and the selected detail row tells which description is meant.
        map()->insert("m_varinBezeichnung2.VWItem.Value", QStringLiteral("Hotmelt"));
        popup()->m_varinBezeichnung2_ChangedByEditing();
        QCOMPARE(Util::m_kleberliste.at(1)->getBezeichnung1(), QStringLiteral("Hotmelt"));
        // The name appears in the program list as well as in the detail row, so both have to be
        // updated by one edit.
        QCOMPARE(qobject_cast<HMI::CListViewData *>(popup()->getListStatusData().at(1))->bezeichnung1(),
                 QStringLiteral("Hotmelt"));
        QCOMPARE(detailRow(k)->kleberlisteValue(), QStringLiteral("Hotmelt"));
        QVERIFY(Util::getProgHasUnsavedChanges());
    }

    // ---- unsaved changes ----------------------------------------------------------------------

    void programChangedAgainstTheFile()
    {
        openGluePot(0);
        QCOMPARE(popup()->currentGlueProgrammWasChanged(1), false);
        // Row 6 lies behind the last of the six programs. A row that does not exist in memory
        // counts as unchanged, unlike one that is missing in the file.
        QCOMPARE(popup()->currentGlueProgrammWasChanged(6), false);
        Util::m_kleberliste.at(1)->setBezeichnung2("other");
        QCOMPARE(popup()->currentGlueProgrammWasChanged(1), true);
        // A row the file does not have, and a missing file, count as changed.
        QVERIFY(writeText(dataFile(), glueFile({{1, 0, 1800, {}}})));
        // The shortened file still holds the same first program, so row 0 agrees with it, while
        // row 2 has no line to compare with.
        QCOMPARE(popup()->currentGlueProgrammWasChanged(0), false);
        QCOMPARE(popup()->currentGlueProgrammWasChanged(2), true);
        QVERIFY(QFile::remove(dataFile()));
        QCOMPARE(popup()->currentGlueProgrammWasChanged(0), true);
    }

    // ---- save dialog ----------------------------------------------------------------------------

    void overwriteSavesEveryEdit()
    {
        openGluePot(2);
        // Row 2 is selected, but row 4 is edited too. Overwriting writes the whole list, so both
        // edits must reach the file and not just the selected one.
        Util::m_kleberliste.at(4)->setZeitAUS(77);
        Util::m_kleberliste.at(2)->setZeitStandBy(66);
        popup()->m_ibSave_Click();
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, true);
        // Either spelling of the call is accepted, but together there must be exactly one.
        QCOMPARE(calls("showsaveProgramScreen").size() + calls("showSaveProgramScreen").size(), 1);
        // The dialog is given the program number, which is 3 for row 2.
        QCOMPARE(V::getProgramm_Save_Nr(), short(3));
        QCOMPARE(V::getProgramm_Save_Bezeichung1(), QStringLiteral("Glue 3"));

        // The answer arrives through the home screen.
        V::setProgramm_Save_Bezeichung1("Renamed");
        home()->getSaveScreenBackend()->m_ibOverwrite_Click();
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, false);
        const QString file = readText(dataFile());
        QVERIFY(file.contains("TIAUS=77"));
        QVERIFY(file.contains("TISB=66"));
        QVERIFY(file.contains("BEZ1=Renamed"));
        QCOMPARE(V::getSetup_Bezeichnung1(), QStringLiteral("Renamed"));
        QCOMPARE(AppService::getValue("Programm.Edit.Bezeichnung1").toString(), QStringLiteral("Machining program"));
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 2);
        QCOMPARE(map()->value("m_listStatus.Visible").toBool(), true);
    }

    void selectionIsSignalledAgain()
    {
        openGluePot(2);
        // The selection is already 2 before the spy is set up. Saving must signal it again even
        // though the number stays the same, which is why the count below has to be at least 1.
        map()->insert("m_listStatus.SelectedIndex", 2);
        const QMetaObject *mo = map()->metaObject();
        const int index = mo->indexOfProperty("m_listStatus.SelectedIndex");
        QVERIFY(index >= 0);
        QSignalSpy selection(map(), mo->property(index).notifySignal());
        popup()->ShowProgramSaveDialog();
        popup()->onSaveScreenDialogResultOkFunktion(true);
        QVERIFY(selection.count() >= 1);
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 2);
    }

    void saveAsNewTakesTheNextFreeNumber()
    {
        // The numbers 1, 2, 3 and 5 leave 4 as the first gap. The copy is sorted in by number, so
        // it becomes row 3 and moves program 5 to row 4.
        useProgramFile({{1, 0, 1800, {}}, {2, 0, 1800, {}}, {3, 0, 1800, {}}, {5, 0, 1800, {}}});
        openGluePot(1);
        Util::m_kleberliste.at(1)->setSolltemperatur(1950);
        Util::m_kleberliste.at(3)->setZeitAUS(99);
        popup()->ShowProgramSaveDialog();
        V::setProgramm_Save_Bezeichung1("Copy");
        // Setting the overwrite choice to false and then passing on the OK stands for the answer
        // "save as new program".
        home()->getSaveScreenBackend()->setOverWrite(false);
        home()->onSaveScreenDialogResultOk();
        QCOMPARE(Util::m_kleberliste.size(), 5);
        const Program::Kleberliste *copy = Util::m_kleberliste.at(3);
        QCOMPARE(copy->getNummer(), 4);
        QCOMPARE(copy->getSolltemperatur(), 1950);
        QCOMPARE(copy->getBezeichnung1(), QStringLiteral("Copy"));
        // The source has its saved values back; the edits of the others are gone.
        QCOMPARE(Util::m_kleberliste.at(1)->getSolltemperatur(), 1800);
        // Program 5 now sits at row 4. Its edit to 99 was not part of this save, so the 35 from
        // the file is back.
        QCOMPARE(Util::m_kleberliste.at(4)->getZeitAUS(), 35);
        QCOMPARE(readText(dataFile()).count('\n'), 5);
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 3);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 3);
        QCOMPARE(AppService::getValue("Programm.Edit.Bezeichnung1").toString(), QStringLiteral("Machining program"));
    }

    void saveAsNewWithoutAFreeNumberIsRefused()
    {
        QList<GlueProgram> all;
        // The numbers 1 to 199 are all taken, so GetNextProgNummer() returns -1, as the last check
        // of this test confirms.
        for (int n = 1; n <= 199; ++n)
            all.append({n, 0, 1800, {}});
        useProgramFile(all);
        const QString before = readText(dataFile());
        openGluePot(1);
        Util::m_kleberliste.at(1)->setSolltemperatur(1950);
        // Pretends that the dialog came up because the user moved to row 7. The refusal must still
        // finish that move: the flag goes back to false, the target to -1 and the selection to 7.
        map()->insert("glueListcalledByRowChange", true);
        map()->insert("glueListsetRowTo", 7);
        popup()->ShowProgramSaveDialog();
        popup()->onSaveScreenDialogResultOkFunktion(false);
        QCOMPARE(calls("showErrorMessageDialog"),
                 QStringList {popupText("BefehlNichtErlaubt") + ": " + popupText("KeineFreieProgrammNummer")});
        QCOMPARE(readText(dataFile()), before);
        QCOMPARE(Util::m_kleberliste.size(), 199);
        // A refused save loses nothing: the edit is still in memory, although the file is
        // unchanged.
        QCOMPARE(Util::m_kleberliste.at(1)->getSolltemperatur(), 1950);
        QCOMPARE(map()->value("glueListcalledByRowChange").toBool(), false);
        QCOMPARE(map()->value("glueListsetRowTo").toInt(), -1);
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 7);
        QCOMPARE(popup()->GetNextProgNummer(), -1);
    }

    void answersAfterARowChange_data()
    {
        QTest::addColumn<int>("answer"); // 0 discard, 1 overwrite, 2 new
        QTest::newRow("discard") << 0;
        QTest::newRow("overwrite") << 1;
        QTest::newRow("new") << 2;
    }
    void answersAfterARowChange()
    {
        QFETCH(int, answer);
        openGluePot(1);
        Util::m_kleberliste.at(1)->setZeitAUS(88);
        // These two entries tell the answer handler that another row is waiting and which one.
        // Each of the three answers has to use them up and then go to row 4.
        map()->insert("glueListcalledByRowChange", true);
        map()->insert("glueListsetRowTo", 4);
        popup()->m_ibSave_Click();
        V::setProgramm_Save_Bezeichung1("Name");
        if (answer == 0)
            home()->getSaveScreenBackend()->m_ibReset_Click();
        else if (answer == 1)
            home()->getSaveScreenBackend()->m_ibOverwrite_Click();
        else
            home()->getSaveScreenBackend()->m_ibSaveAsNewProgram_Click();
        QCOMPARE(map()->value("glueListcalledByRowChange").toBool(), false);
        QCOMPARE(map()->value("glueListsetRowTo").toInt(), -1);
        // Holds for "new" as well. Without a row change the copy would be selected, as in
        // saveAsNewTakesTheNextFreeNumber(); here the row the user asked for comes first.
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 4);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 4);
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, false);
        // Discarding keeps the edit in memory and writes nothing.
        if (answer == 0)
            QCOMPARE(Util::m_kleberliste.at(1)->getZeitAUS(), 88);
        // Overwrite saves the edit, a new program is saved with it.
        QCOMPARE(readText(dataFile()).contains("TIAUS=88"), answer != 0);
        QCOMPARE(AppService::getValue("Programm.Edit.Bezeichnung1").toString(), QStringLiteral("Machining program"));
    }

    void exitKeyEndsTheRouting_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("then discard") << false;
        QTest::newRow("then save") << true;
    }
    void exitKeyEndsTheRouting()
    {
        QFETCH(bool, save);
        // A machining program in force, which the home screen's own save answer saves.
        Program::Programm_kDrive machining;
        machining.setNummer(1);
        machining.setBezeichnung1(QStringLiteral("Machining program"));
        QVERIFY(writeText(C::strPROG_PATH1, machining.ToString().toUtf8() + "\n"));
        // The last used number is set before the program list is loaded, so that loading has a
        // program to make current. The test cannot go on without one.
        home()->SetLastUsedProgNr(Program::ProgTyp_Rolle_1, 1);
        home()->LoadProgramList(Program::ProgTyp_Rolle_1);
        QVERIFY(Util::m_progCurrent);

        openGluePot(1);
        Util::m_kleberliste.at(1)->setZeitAUS(88);
        popup()->m_ibSave_Click();
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, true);
        home()->getSaveScreenBackend()->m_ibExit_Click_1();
        // The exit key gives no answer to the save question, but it must still end the popup's
        // claim on the shared dialog. Otherwise the next answer meant for the home screen would be
        // taken as one for the glue list.
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, false);
        QCOMPARE(Util::m_kleberliste.at(1)->getZeitAUS(), 88);
        // The home screen's next answer stays with the home screen: the glue list
        // file is not written, and a save answer saves the machining program.
        const QString before = readText(dataFile());
        if (save) {
            home()->showProgramSaveDialog();
            V::setProgramm_Save_Bezeichung1(QStringLiteral("Renamed program"));
            home()->getSaveScreenBackend()->m_ibOverwrite_Click();
            const QStringList lines = TestSupport::readLines(C::strPROG_PATH1);
            QCOMPARE(lines.size(), 1);
            // Parse() returns a new object, which the scoped pointer frees at the end of the
            // block.
            QScopedPointer<Program::Programm_kDrive> saved(machining.Parse(lines.first()));
            QVERIFY(saved);
            QCOMPARE(saved->getNummer(), 1);
            QCOMPARE(saved->getBezeichnung1(), QStringLiteral("Renamed program"));
        } else {
            home()->getSaveScreenBackend()->m_ibReset_Click();
        }
        // Holds for both answers: neither writes the glue file, and the open glue edit stays in
        // memory.
        QCOMPARE(readText(dataFile()), before);
        QCOMPARE(Util::m_kleberliste.at(1)->getZeitAUS(), 88);
    }

    // ---- delete ----------------------------------------------------------------------------------

    void deleteKeyRefusesTheFirstFive()
    {
        // -1 stands for no selection, 0 and 4 for the two ends of the protected range.
        // openGluePot() clears the recorded calls each time round, so exactly one message is
        // expected per row.
        for (int row : {-1, 0, 4}) {
            openGluePot(row);
            popup()->iconButton3_Click();
            QCOMPARE(calls("showErrorMessageDialog"), QStringList {popupText("BefehlNichtErlaubt")});
            QCOMPARE(calls("showAskDeleteProgramScreen").size(), 0);
            QVERIFY(!Popup::isGlueDeleteRequested());
        }
    }

    void deleteKeyLogOn_data()
    {
        QTest::addColumn<quint32>("customer");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("logOn");
        QTest::newRow("no option, nobody") << 0u << 0 << false;
        QTest::newRow("option, nobody") << C::uiMask000_PR_PW_Option << 0 << true;
        QTest::newRow("option, renter") << C::uiMask000_PR_PW_Option << 100 << true;
        QTest::newRow("option, user") << C::uiMask000_PR_PW_Option << 200 << false;
    }
    void deleteKeyLogOn()
    {
        QFETCH(quint32, customer);
        QFETCH(int, level);
        QFETCH(bool, logOn);
        useModules(0, 0, {}, {}, customer);
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
        openGluePot(5);
        popup()->iconButton3_Click();
        QCOMPARE(calls("showLogonScreen").size(), logOn ? 1 : 0);
        QCOMPARE(calls("showAskDeleteProgramScreen").size(), logOn ? 0 : 1);
        // The request is noted only when the question is really put. While a log-on is demanded, a
        // stray confirmation must find nothing to delete.
        QCOMPARE(Popup::isGlueDeleteRequested(), !logOn);
        if (!logOn) {
            QCOMPARE(V::getProgramm_iAktuelleProgNr(), quint16(6));
            QCOMPARE(V::getProgramm_Save_Bezeichung1(), QStringLiteral("Glue 6"));
        }
    }

    void deletingRowFiveLoadsRowFour()
    {
        openGluePot(5);
        popup()->iconButton3_Click();
        popup()->onDeleteConfirmed();
        QCOMPARE(Util::m_kleberliste.size(), 5);
        QCOMPARE(readText(dataFile()).count('\n'), 5);
        QVERIFY(!readText(dataFile()).contains("BEZ1=Glue 6"));
        QCOMPARE(popup()->getListStatusData().size(), 5);
        // The deleted row was the last one, so the selection moves up to row 4, and its program is
        // also loaded: the PLC receives the 1840 of program 5.
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 4);
        QCOMPARE(writesOf(kTempLeimSoll).value(0).value.toInt(), 1840);
        // Reads the configuration from disk again, so the next check proves that the new row was
        // saved and not merely kept in memory.
        Config::Configuration::Read();
        QCOMPARE(Config::Configuration::getValues().value("LastKleberlisteID"), QStringLiteral("4"));
        QVERIFY(!Popup::isGlueDeleteRequested());
    }

    void deleteOutsideSetupModeDoesNothing()
    {
        openGluePot(5);
        popup()->iconButton3_Click();
        // Setup mode ends between the question and its confirmation. The wait below lets the
        // backend notice this first, as the confirmation is judged by the state at that moment.
        setPlc(kSetup, false);
        QTRY_COMPARE(AppService::getValue(kHmi + kSetup).toBool(), false);
        popup()->onDeleteConfirmed();
        QCOMPARE(Util::m_kleberliste.size(), 6);
        QCOMPARE(readText(dataFile()).count('\n'), 6);
        QCOMPARE(map()->value("m_listStatus.Visible").toBool(), true);
    }

    void oneConfirmationDeletesOneProgram()
    {
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::SuperUser);
        // A dialog opened by the popup deletes no machining program ...
        openGluePot(5);
        popup()->iconButton3_Click();
        // Both the home screen and the popup can receive a confirmation. With the popup's question
        // open, the home screen must leave the request alone, and the popup's own handler then
        // deletes one program.
        home()->onDeleteConfirmed();
        QVERIFY(Popup::isGlueDeleteRequested());
        popup()->onDeleteConfirmed();
        QCOMPARE(Util::m_kleberliste.size(), 5);
        // ... and one opened by the home screen, confirmed while the PLC reports
        // setup mode, no glue program.
        useProgramFile(sixPrograms());
        openGluePot(5);
        popup()->iconButton3_Click();
        // Opening the home screen's question withdraws the popup's request, so the two
        // confirmations that follow must leave all six glue programs in place.
        home()->showDeleteProgramDialog();
        QVERIFY(!Popup::isGlueDeleteRequested());
        home()->onDeleteConfirmed();
        popup()->onDeleteConfirmed();
        QCOMPARE(Util::m_kleberliste.size(), 6);
        QCOMPARE(readText(dataFile()).count('\n'), 6);
    }

    // ---- Activate ----------------------------------------------------------------------------------

    void activateRefusals_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("pre-melter without the option")
            << 1u
            << popupText("BefehlNichtErlaubt") + ": " + popupText("Vorschmelzer") + " => " + popupText("Deactivated");
        QTest::newRow("hot air without the sensor check") << 3u
                                                          << popupText("BefehlNichtErlaubt") + ": s-drive => "
                + popupText("Leimbecken") + " => " + popupText("cmdRemove");
    }
    void activateRefusals()
    {
        QFETCH(quint32, type);
        QFETCH(QString, message);
        useProgramFile({{1, type, 1800, {}}});
        openGluePot(0);
        popup()->iconButton2_Click();
        QCOMPARE(calls("showErrorMessageDialog"), QStringList {message});
        // The refusal has to come before the first PLC write. Otherwise a rejected program would
        // leave its temperature behind in the machine.
        QVERIFY(writtenNames().isEmpty());
    }

    void activateStandardProgram()
    {
        setPlc(kVonVisu, 0x5u);
        // The bits add up to 0x867. Some of them must be cleared by the activation and some must
        // survive, which the checks below tell apart.
        setPlc(kLeimTemp, 0x800u | 0x20u | 0x40u | 0x2u | 0x1u | 0x4u);
        QTRY_COMPARE(sim().value(kSym + kLeimTemp).toUInt(), 0x867u);
        openGluePot(4);
        popup()->iconButton2_Click();
        // Fixes the order too: both target temperatures are written before the command words that
        // follow them.
        QCOMPARE(writtenNames(), (QStringList {kTempLeimSoll, kTempVSLeimSoll, kVonVisu, kLeimTemp, kLeimTemp}));
        QCOMPARE(writesOf(kTempLeimSoll).first().value.toInt(), 1840);
        // 0x5 was there before and stays; the activation only adds the bit 0x200000.
        QCOMPARE(writesOf(kVonVisu).first().value.toUInt(), 0x200005u);
        // The first write clears 0x20, so 0x867 becomes 0x847. The second clears 0x40, 0x2 and 0x1
        // together, leaving 0x804; 0x800 and 0x4 are not touched.
        QCOMPARE(writesOf(kLeimTemp).at(0).value.toUInt(), 0x847u);
        QCOMPARE(writesOf(kLeimTemp).at(1).value.toUInt(), 0x804u);
        QCOMPARE(V::getSetup_Bezeichnung1(), QStringLiteral("Glue 5"));
        QCOMPARE(map()->value("m_listStatus.currentIndexOLD").toInt(), 4);
        QCOMPARE(Util::m_bFlagKleberprogrammNeu, true);
        // The heating page was built again.
        QCOMPARE(map()->value("m_varinBezeichnung1.VWItem.Value").toString(), QStringLiteral("Nr.: 5 | Glue 5"));
    }

    void activateCleaningProgram()
    {
        // The 120 in key 15 of module 0 is the number that activating a cleaning program must
        // write as the edge thickness, and exactly once.
        useModules(0, 0, {}, {{15, 120}});
        openGluePot(2);
        popup()->iconButton2_Click();
        QCOMPARE(writesOf(kKantenstaerke).size(), 1);
        QCOMPARE(writesOf(kKantenstaerke).first().value.toInt(), 120);
        QTRY_VERIFY(sim().value(kSym + kLeimTemp).toUInt() & 0x20u);
        QCOMPARE(Util::m_iKleberlisteIndexAktuell, 3);
    }

    void activateHotAirProgram()
    {
        // Two things are needed for type 3: the option set here and the sensor state set in the
        // next line. activateRefusals() has neither and is turned down.
        useModules(C::uiMask020_LW_H_AIR_Option, 0);
        setPlc(kStatusLB, C::uiMask_I_1_LB_PT100_SensorError);
        setPlc(kLeimTemp, 0x3u);
        useProgramFile({{1, 3, 1800, {}}});
        QTRY_COMPARE(sim().value(kSym + kLeimTemp).toUInt(), 0x3u);
        openGluePot(0);
        popup()->iconButton2_Click();
        QVERIFY(calls("showErrorMessageDialog").isEmpty());
        // The mask 0x63 picks the bits 0x40, 0x20, 0x2 and 0x1. Starting from 0x3, the two low
        // bits must go and 0x40 must come, while 0x20 stays clear.
        QTRY_COMPARE(sim().value(kSym + kLeimTemp).toUInt() & 0x63u, 0x40u);
    }

    // ---- the heating page ----------------------------------------------------------------------------

    void heatingPage_data()
    {
        QTest::addColumn<bool>("preMelter");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<int>("energy");
        QTest::addColumn<int>("nozzle");
        QTest::addColumn<int>("heater");
        QTest::addColumn<int>("airFlow");
        const quint32 hotAir = C::uiMask020_LW_Tavrin_Option;
        const quint32 prof = C::uiMask020_LW_Tavrin_Prof_Option;
        // The rows lie on both sides of each threshold: a nozzle value of 0 or below against 2000,
        // a heater value of 100 against 3000 with the limit at 1600, and an air flow of 10 against
        // 200 with the limit at 50.
        QTest::newRow("standard pot") << false << 0u << 0u << 0 << 0 << 0 << 0;
        QTest::newRow("pre-melter, roller") << true << C::uiMask020_LW_GL_Option << 0u << 0 << 0 << 0 << 0;
        QTest::newRow("hot air, nozzle 0") << false << 0u << hotAir << 0 << 0 << 3000 << 0;
        QTest::newRow("hot air, nozzle -5, heater low") << false << 0u << hotAir << 0 << -5 << 100 << 0;
        QTest::newRow("hot air set") << false << 0u << hotAir << 0 << 2000 << 3000 << 0;
        QTest::newRow("air flow low, energy") << false << 0u << (hotAir | prof) << 1 << 2000 << 3000 << 10;
        QTest::newRow("air flow set") << false << 0u << (hotAir | prof) << 0 << 2000 << 3000 << 200;
    }
    void heatingPage()
    {
        QFETCH(bool, preMelter);
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(int, energy);
        QFETCH(int, nozzle);
        QFETCH(int, heater);
        QFETCH(int, airFlow);
        // Key 74 holds the 1500 that replaces a missing nozzle temperature, key 76 the 1600 below
        // which the heater value is replaced, and key 88 switches the energy display.
        useModules(options, options98, {{74, 1500}, {76, 1600}, {77, 2600}, {88, energy}});
        Util::setLB_IstTypVorschmelzer(preMelter);
        setPlc(kDuese, nozzle);
        setPlc(kLufterhitzer, heater);
        setPlc(kAirFlow, airFlow);
        // The page decides on replacements while it is being built, so the values must have
        // arrived before setAggregat() runs.
        QTRY_COMPARE(sim().value(kSym + kLufterhitzer).toInt(), heater);
        QTRY_COMPARE(sim().value(kSym + kAirFlow).toInt(), airFlow);
        // Each entry starts out opposite to what at least one row expects, so a page that does not
        // set it is found out.
        map()->insert("m_myvarin21.Visible", true);
        map()->insert("m_pb21.Visible", true);
        map()->insert("tavrinEnergyControlRect.Visible", false);
        sim().clear();

        popup()->setAggregat(Popup::Heizung);

        QCOMPARE(map()->value("m_myvarin21.Visible").toBool(), preMelter);
        QCOMPARE(map()->value("m_pb21.Visible").toBool(), false);
        QCOMPARE(map()->value("m_pb10.Visible").toBool(), preMelter);
        QCOMPARE(map()->value("m_pb14.Visible").toBool(), options != 0);
        QCOMPARE(map()->value("m_pb15.imageList").toStringList(), QStringList {"Image_020_LW_Spuelen_0"});
        if (preMelter)
            QCOMPARE(map()->value("m_myvarin21.VWItemTargetName").toString(), kHmi + kTempVSLeimSoll);
        const bool hotAir = options98 != 0;
        QCOMPARE(map()->value("tavrinAggregatScreen.Visible").toBool(), hotAir);
        // 0 and -5 both count as not set and are replaced by 1500. A value of 2000 must not be
        // written again, and without the hot air option nothing is written.
        QCOMPARE(writesOf(kDuese).size(), hotAir && nozzle <= 0 ? 1 : 0);
        if (hotAir && nozzle <= 0)
            QCOMPARE(writesOf(kDuese).first().value.toInt(), 1500);
        // A heater value of 100 lies below 1600 and becomes 4200, while 3000 is left as it is.
        QCOMPARE(writesOf(kLufterhitzer).size(), hotAir && heater < 1600 ? 1 : 0);
        if (hotAir && heater < 1600)
            QCOMPARE(writesOf(kLufterhitzer).first().value.toInt(), 4200);
        const bool prof = options98 & C::uiMask020_LW_Tavrin_Prof_Option;
        QCOMPARE(map()->value("Temp_m_varin18.Visible").toBool(), prof);
        // Needs both the option and a nonzero key 88, which just one of the rows has.
        QCOMPARE(map()->value("tavrinEnergyControlRect.Visible").toBool(), prof && energy != 0);
        const QVector<PlcSim::WriteRecord> flow = writesOf(kAirFlow);
        QCOMPARE(flow.size(), prof && airFlow < 50 ? 1 : 0);
        if (!flow.isEmpty()) {
            QCOMPARE(flow.first().value.toInt(), 50);
            // Checks the width of the write along with its number: the stored form must have a
            // length of 2.
            QCOMPARE(flow.first().stored.size(), 2);
        }
    }

    void programInForce()
    {
        // The numbers have gaps, so row and program number differ: row 3 holds program 7. A mix-up
        // of the two would show in the title text.
        useProgramFile(
            {{1, 0, 1800, {}}, {2, 0, 1800, {}}, {3, 0, 1800, {}}, {7, 2, 1800, "Hotmelt"}, {9, 0, 1800, {}}});
        setConfigurationKey("LastKleberlisteID", "1");
        popup()->setAggregat(Popup::Heizung);
        QCOMPARE(Util::m_iKleberlisteIndexAktuell, 1);
        QCOMPARE(map()->value("m_varinBezeichnung1.VWItem.Value").toString(), QStringLiteral("Nr.: 2 | Glue 2"));
        // With bit 0x20 set, the cleaning program counts as the one in force, whatever the
        // configuration says. The page therefore moves from row 1 to row 3, the only one of type
        // 2.
        setPlc(kLeimTemp, 0x20u);
        popup()->setAggregat(Popup::Heizung);
        QCOMPARE(Util::m_iKleberlisteIndexAktuell, 3);
        QCOMPARE(map()->value("m_varinBezeichnung1.VWItem.Value").toString(), QStringLiteral("Nr.: 7 | Hotmelt"));
        QCOMPARE(map()->value("m_varinBezeichnung1.VWItem.Name").toString(), QStringLiteral("Setup.Bezeichnung1"));
    }
};

// The .moc file is included below because the classes with Q_OBJECT are declared in this source
// file and not in a header; without it their meta object code would be missing at link time.
PANEL_GUI_TEST_MAIN(TestSetupGlueList)
#include "tst_setupgluelist.moc"
