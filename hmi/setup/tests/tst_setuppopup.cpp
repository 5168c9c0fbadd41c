/*
 * Drives one shared setup popup through its public handlers and checks the effect in several
 * places: the words held by the simulator, the HMI's own view of them, the popup's property map,
 * the parameter modules and the configuration file. Each case puts the PLC words and options into
 * a known state, clears the recorded writes, calls a handler and compares what was written
 * afterwards. Popup, home screen, simulator and glue program list live for the whole run, so
 * init() brings them back to a neutral state before each data row. Changes cross between HMI and
 * simulator with a delay in places, which is why some checks wait with QTRY_COMPARE while others
 * compare at once.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

using Popup = HMI::CSetupPopupScreen;
using Util = CL_Home::Util;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;

using VorlaFixture::kHmi;
// Simulator names carry this prefix and AppService names carry kHmi. The paths below hold neither,
// so that one constant serves both sides.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kAggregateAktiv = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv");
const QString kAggregateAktiv2 = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwAggregateAktiv2");
const QString kLeimTemp = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kVonVisu2 = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kStatusVonPLC = QStringLiteral("V_Maschine.Ma000_Ma.Status.dwStatusVonPLC");
const QString kTempLeimSoll = QStringLiteral("V_Maschine.Ag020_LW.diTempLeimSoll");
const QString kTempVSLeimSoll = QStringLiteral("V_Maschine.Ag020_LW.diTempVSLeimSoll");
const QString kLufterhitzer = QStringLiteral("V_Maschine.Ag020_LW.diTavrinTempLufterhitzer");
const QString kStateLWGL = QStringLiteral("V_Maschine.Ag020_LW.byStateLWGL");

using VorlaFixture::popupText;

using VorlaFixture::setPlc;

// Reads the word as the HMI holds it, whereas simWord() reads the simulator's copy. After a change
// made on the simulator side the two may differ for a while, so wait on this one before pressing a
// button that builds on the old value.
quint32 hmiWord(const QString &path)
{
    return AppService::getValue(kHmi + path).toUInt();
}

// Returns false if the file cannot be opened or fewer bytes are written than given, so call it
// inside QVERIFY.
bool writeText(const QString &path, const QByteArray &text)
{
    // QFile::open() does not create missing directories, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A file that cannot be opened yields a null string, so a following contains() check simply fails.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A glue program with every number derived from base.
Program::Kleberliste *glueProgram(int number, quint32 type, int base)
{
    // The caller owns the new object. Handing it to useGluePrograms() passes that ownership to the
    // static list; the constructor case deletes its program itself. With base 200 the eight
    // numbers are 201 to 208, all different, so a value stored in the wrong place shows up.
    auto *program = new Program::Kleberliste();
    program->setNummer(number);
    program->setTyp(type);
    program->setSolltemperatur(base + 1);
    program->setSolltemperaturVS(base + 2);
    program->setZeitTempausgleichStandardbecken(base + 3);
    program->setZeitTempausgleichVSLeer(base + 4);
    program->setZeitTempausgleichVSVoll(base + 5);
    program->setTempOffsetStandBy(base + 6);
    program->setZeitStandBy(base + 7);
    program->setZeitAUS(base + 8);
    program->setBezeichnung1(QStringLiteral("Glue %1").arg(number));
    return program;
}

} // namespace

// The setup popup against the real backend and the PLC simulator: reset, start-up,
// glue program load, glue aggregate choice, close question, station buttons and
// input fields.
class TestSetupPopup : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned here. The simulator takes over the behaviour in initTestCase(); this pointer only
    // serves to read its request count.
    PlcSim::ReinitAckBehaviour *m_reinit = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // The simulator's copy of a word, read directly and without waiting. Wrap it in QTRY_COMPARE
    // when the simulator itself still has to react, for instance to clear a request bit.
    quint32 simWord(const QString &path) { return sim().value(kSym + path).toUInt(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static HMI::CMessageBoxDialog *messageBox() { return home()->getMessageBoxDialogBackend(); }

    // Module 1: the option words and the values given; module 2: DMAX 10.
    static void useModules(quint32 options, quint32 options98, qint32 machineType = 0, const Module &extra1 = {})
    {
        // Works on a copy so that the caller's extra values stay unchanged. Positions 0 and 98 are
        // set after the copy, so the two option arguments win over entries of the same position in
        // extra1.
        Module m1 = extra1;
        // The module stores signed numbers; the cast keeps the bit pattern of the option word.
        m1[0] = qint32(options);
        m1[98] = qint32(options98);
        // Position 75 becomes 500 unless the caller gave its own value. heatingPageInputs() relies
        // on this number as an upper limit.
        m1.insert(75, m1.value(75, 500));
        // A failing QVERIFY leaves only this helper, not the test function that called it. The
        // caller then goes on with modules that are only partly written.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, machineType}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        QVERIFY(VorlaFixture::writeParameterModule(2, {{45, 10}}));
        Parameters::ParameterAccess::finalize();
    }
    static qint32 storedParameter(quint8 module, quint8 position)
    {
        // Called before the read, as useModules() calls it after its writes, so that Get() is not
        // asked between a file change and finalize().
        Parameters::ParameterAccess::finalize();
        return Parameters::ParameterAccess::Get(module, position);
    }

    static int messageBoxesShown()
    {
        // Counts since the last clearHomePageCalls(). The match includes the opening bracket, so a
        // longer function name with the same beginning is not counted.
        int count = 0;
        for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
            count += call.startsWith("showMessageDialogBoxScreen(") ? 1 : 0;
        return count;
    }

    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        // The records keep the order in which the writes arrived, so first() and last() can be
        // used to check a sequence. The name must match completely; a word whose path merely
        // begins the same way is left out.
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        return result;
    }
    QStringList writtenNames()
    {
        // Cuts the prefix off by its length without comparing it, so the result is meaningful only
        // for writes to names that begin with kSym.
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name.mid(kSym.size());
        return names;
    }

    static void setConfigurationKey(const QString &key, const QString &value)
    {
        // A null value removes the key, while an empty but non-null string would be stored as an
        // entry. The whole map is read, changed and set again so that the other keys survive, and
        // Write() then brings the file in line with it.
        QMap<QString, QString> values = Config::Configuration::getValues();
        if (value.isNull())
            values.remove(key);
        else
            values.insert(key, value);
        Config::Configuration::setValues(values);
        Config::Configuration::Write();
    }

    static void useGluePrograms(const QList<Program::Kleberliste *> &programs)
    {
        // The old programs are deleted before the list is replaced, so pointers to them are
        // invalid after this call and must not be part of the new list. An empty list serves to
        // clean up.
        qDeleteAll(Util::m_kleberliste);
        Util::m_kleberliste = programs;
    }

    void resetState()
    {
        // Options come first because the popup calls further down depend on which units the
        // modules enable. Zero in both option words means neither glue box nor hot-air unit.
        useModules(0, 0);
        // The current program and the four unsaved flags are static, so a value left by one case
        // would otherwise decide whether the next one finds unsaved changes.
        Util::m_progCurrent = nullptr;
        Util::m_bProgHasUnsavedAggregatState = false;
        Util::m_bProgHasUnsavedSetupChanges = false;
        Util::m_bProgHasUnsavedPositions = false;
        Util::m_bProgramListHasUnsavedChanges = false;
        useGluePrograms({});
        setConfigurationKey(QStringLiteral("LastSelectedGlueAggregat"), QString());
        for (const QString &path : {kAggregateAktiv, kAggregateAktiv2, kLeimTemp, kVonVisu, kVonVisu2, kStatusVonPLC,
                                    kTempLeimSoll, kTempVSLeimSoll, kLufterhitzer, kStateLWGL})
            setPlc(path, 0);
        // The HMI keeps its own copy of the two aggregate words beside the PLC words cleared
        // above. Both have to be zero, or a handler working on the copy would bring old bits back.
        V::setProgramm_Aggregate_Status(0);
        V::setProgramm_Aggregate_Status2(0);
        Popup::setActiveGlueAggregat(Popup::GluePotIsActiveGlueAggregat);
        // No close question stays pending from an earlier case.
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        // An earlier case may have left a request bit in this word that the simulator still has to
        // clear. Waiting for zero before clearing the records keeps that late traffic out of the
        // next case.
        QTRY_COMPARE(hmiWord(kVonVisu), 0u);
        // Forgets the recorded writes but not the values. Cases rely on this when they set their
        // start words first and call clear() afterwards.
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    void openStation(Popup::SetupAggregat station)
    {
        // Changing the station writes words and may call the page, so the records are cleared
        // after it. What a case then counts comes from its own actions alone, which also means
        // start words belong after this call.
        popup()->setAggregat(station);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

private slots:
    void initTestCase()
    {
        // The order matters: prepare() first, then the configuration file, the modules and the
        // simulator behaviour, and only then start(), so that the backend comes up with these in
        // place.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        useModules(0, 0);
        std::unique_ptr<PlcSim::Behaviour> reinit = PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack"));
        // The raw pointer must be taken while the unique_ptr still holds the object, because the
        // move below leaves it empty. The cast also proves that the registered name delivers the
        // expected class.
        m_reinit = dynamic_cast<PlcSim::ReinitAckBehaviour *>(reinit.get());
        QVERIFY(m_reinit);
        sim().addBehaviour(std::move(reinit));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        // The static helpers popup(), map() and messageBox() all go through the home screen
        // without a null check, so the run has to stop here if it does not exist.
        QVERIFY(home());
    }
    void cleanupTestCase()
    {
        // The static pointer is cleared before the backend is stopped, so that it does not outlive
        // what it refers to.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }
    // Qt Test calls this before every test function and again before each of its data rows, so
    // rows do not build on one another.
    void init() { resetState(); }

    // ---- lifecycle -------------------------------------------------------------

    void resetKeepsWhatIsNotAControlBinding()
    {
        // The hot-air unit is restored, so that the glue-pot keys stay as they are.
        useModules(0, Config::Constants::uiMask020_LW_Tavrin_Option);
        setConfigurationKey(QStringLiteral("LastSelectedGlueAggregat"), QStringLiteral("4096"));
        struct Case
        {
            const char *key;
            QVariant before;
            QVariant after;
        };
        // A pair with different values names a key that a station change must reset, for example
        // DecPoint from 0 to 2. A pair with equal values names one that must survive it, such as
        // LimitMax staying 300.
        const QList<Case> cases = {
            {"Row1_m_varin1.Visible", true, false},
            {"m_pb1.VWItem.UnitConversion", true, false},
            {"Row1_m_varin1.VWItem.Name", QStringLiteral("Ch1.x"), QString()},
            {"Temp_m_varin16.VWItemStateName", QStringLiteral("a"), QString()},
            {"Temp_m_varin16.VWItemTargetName", QStringLiteral("b"), QString()},
            {"Row1_m_varin1.VWItem.DecPoint", 0, 2},
            {"m_pb12.imageList", QStringList {"Image_1"}, QStringList()},
            {"Row1_m_varin1.LimitMin.Value", 3, 3},
            {"Row1_m_varin1.LimitMax.Value", 300, 300},
            {"m_sh12.VWItem.BitNumber", 4, 4},
            {"lbStatus4.Text", QStringLiteral("text"), QStringLiteral("text")},
            {"lbStatus.BackColor", QStringLiteral("red"), QStringLiteral("red")},
            {"SetupGlueListScreen.visible", false, false},
            {"m_listViewDetail.SelectedIndex", 3, 3},
        };
        // The table is filled in again for each station, because the change before has already
        // reset part of the keys.
        for (int station : {int(Popup::Kettenfoerderer), 14, 16}) {
            for (const Case &c : cases)
                map()->insert(QLatin1String(c.key), c.before);
            map()->insert("SetupGlueListScreen.visible", false);
            // Starts at 4 so that the -1 found afterwards proves that the selection was really
            // reset.
            map()->insert("m_listStatus.SelectedIndex", 4);
            // Both spies are created inside the loop and before the change, so a count of 1 means
            // exactly one update of each list per station.
            QSignalSpy status(popup(), &Popup::listStatusDataUpdated);
            QSignalSpy detail(popup(), &Popup::listViewDetailDataUpdated);
            popup()->setAggregat(Popup::SetupAggregat(station));
            QCOMPARE(int(popup()->getAggregat()), station);
            // The message adds key and station, since the line number alone would not tell which
            // of the combinations failed.
            for (const Case &c : cases)
                QVERIFY2(map()->value(QLatin1String(c.key)) == c.after,
                         qPrintable(QStringLiteral("%1 at station %2").arg(c.key).arg(station)));
            QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), -1);
            QCOMPARE(map()->value("lbStatus3.BackColor").toString(), QStringLiteral("#404040"));
            QCOMPARE(map()->value("lbStatus3.ForeColor").toString(), QStringLiteral("white"));
            QCOMPARE(map()->value("tavrinHomescreenElement.Visible").toBool(), true);
            QCOMPARE(status.count(), 1);
            QCOMPARE(detail.count(), 1);
        }
        // The mask 0x1C00 covers the three choice bits 0x400 (glue box), 0x800 (glue pot) and
        // 0x1000 (hot-air unit). The result 0x1000 shows that the stored 4096 was restored and
        // that the other two bits are clear.
        QCOMPARE(simWord(kLeimTemp) & 0x1C00u, 0x1000u);
    }

    void constructor_data()
    {
        QTest::addColumn<bool>("canReady");
        QTest::addColumn<quint32>("options98");
        QTest::newRow("CAN ready, glue box") << true << quint32(Config::Constants::uiMask021_GB_Option);
        QTest::newRow("CAN not ready, no glue box") << false << 0u;
    }
    void constructor()
    {
        QFETCH(bool, canReady);
        QFETCH(quint32, options98);
        useModules(0, options98);
        // A pre-melter program while the standard glue pot is preselected does not fit.
        Program::Kleberliste *program = glueProgram(1, 1, 1000);
        // The file holds a single line, so the stored row number 0 set below refers to exactly
        // this program. It must exist before the second popup is constructed, as the constructor
        // is what loads it.
        QVERIFY(writeText(Config::Constants::strDATA_DIR + "Kleberliste.csv", program->ToString().toUtf8() + "\n"));
        delete program;
        setConfigurationKey(QStringLiteral("LastKleberlisteID"), QStringLiteral("0"));
        // The sum is 0x89C7. Clearing 451, which is 0x1C3, leaves 0x8804, so the case shows that
        // the bits 0x8000, 0x800 and 0x4 outside the mask are kept.
        const quint32 start = 0x8000u | 0x1C7u | 0x4u | 0x800u;
        setPlc(kLeimTemp, start);
        // The two values differ only in bit 0, so that bit alone decides whether the constructor
        // clears the start word.
        setPlc(kStatusVonPLC, canReady ? 0x11u : 0x10u);
        sim().clear();

        // A second popup beside the shared one, built on the same window, home and session, so
        // that construction itself can be observed. It ends with this function; the map checked
        // below is its own and not map().
        Popup other(*HMI::current().window, *HMI::current().home, *HMI::current().session);
        const QVector<PlcSim::WriteRecord> leimTemp = writesOf(kLeimTemp);
        if (canReady) {
            QCOMPARE(leimTemp.size(), 1);
            QCOMPARE(leimTemp.first().value.toUInt(), start & ~451u);
        } else {
            QVERIFY(leimTemp.isEmpty());
        }
        // The glue program used last goes to the PLC all the same.
        QCOMPARE(writesOf(kTempLeimSoll).size(), 1);
        // The glue box page exists only with its option, so code using this getter has to expect a
        // null pointer.
        QCOMPARE(other.getSetupGlueBoxScreenObject() != nullptr, options98 != 0);
        QCOMPARE(other.controlPropertyData()->value("glueBoxAggregatScreen.Visible").toBool(), options98 != 0);
        QCOMPARE(other.controlPropertyData()->value("tavrinAggregatScreen.Visible").toBool(), false);
        QCOMPARE(other.controlPropertyData()->value("anitStaticStateColorMask").toInt(), 67108864);
        QCOMPARE(other.controlPropertyData()->value("m_listStatus.ignoreSavePopup").toBool(), true);
        QCOMPARE(other.controlPropertyData()->value("gluePotSetup.Softkey3.iconSources").toString(),
                 QStringLiteral("Bin"));
        // No station has been chosen yet, which getAggregat() reports as -1.
        QCOMPARE(int(other.getAggregat()), -1);
        // Removed so that later cases do not find a stored program.
        QFile::remove(Config::Constants::strDATA_DIR + "Kleberliste.csv");
    }

    void declaredForQml()
    {
        // Compiles a small QML object against the registered enum module. If the module name,
        // version or a key changes, create() returns null and the error string says which import
        // or name is missing.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.0\nimport GlueAggregatEnums 4.0\n"
                          "QtObject { property int pot: SelectedGlueAggregat.GluePotIsActiveGlueAggregat;"
                          " property int box: SelectedGlueAggregat.GlueBoxIsActiveGlueAggregat;"
                          " property int tavrin: SelectedGlueAggregat.TavrinIsActiveGlueAggregat }",
                          QUrl());
        // create() hands the object to the caller, so the unique_ptr deletes it.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // These numbers double as the choice bits in the PLC word (2048 is 0x800, 1024 is 0x400,
        // 4096 is 0x1000) and are stored in the configuration file. Renumbering the enum would
        // therefore break both.
        QCOMPARE(object->property("pot").toInt(), 2048);
        QCOMPARE(object->property("box").toInt(), 1024);
        QCOMPARE(object->property("tavrin").toInt(), 4096);
    }

    void softKeys_data()
    {
        QTest::addColumn<int>("aggregat");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("glue pot")
            << 2048 << QStringList {"Settings", "SaveSD", "Ok", "Bin", "", ""}
            << QStringList {popupText("Setup"), popupText("Save"), popupText("Activate"), popupText("Delete"), "", ""};
        QTest::newRow("glue box") << 1024 << QStringList {"Settings", "SaveSD", "Ok", "", "", ""}
                                  << QStringList {
                                         popupText("Setup"), popupText("Save"), popupText("Apply"), "", "", ""};
        QTest::newRow("hot air") << 4096 << QStringList {"Settings", "", "", "", "", ""}
                                 << QStringList {popupText("Setup"), "", "", "", "", ""};
        // 5 is none of the enum values. Such a value gets the settings key alone, just as the
        // hot-air unit does.
        QTest::newRow("other") << 5 << QStringList {"Settings", "", "", "", "", ""}
                               << QStringList {popupText("Setup"), "", "", "", "", ""};
    }
    void softKeys()
    {
        QFETCH(int, aggregat);
        QFETCH(QStringList, icons);
        QFETCH(QStringList, labels);
        Popup::SelectedGlueAggregat value = Popup::SelectedGlueAggregat(aggregat);
        popup()->initFrontendOfSoftkeyButtons(value);
        // All six keys are compared in each row, empty ones included. Since the map is shared, an
        // icon left over from the previous aggregate would be noticed here.
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(map()->value(QStringLiteral("gluePotSetup.Softkey%1.iconSources").arg(k)).toString(), icons.at(k));
            QCOMPARE(map()->value(QStringLiteral("gluePotSetup.Softkey%1.iconTexts").arg(k)).toString(), labels.at(k));
        }
        // Only keys 0 to 5 may be created. A property map keeps a key once it has been inserted,
        // so this also fails if an earlier call added one.
        for (int k = 6; k < 9; ++k)
            QVERIFY(!map()->contains(QStringLiteral("gluePotSetup.Softkey%1.iconSources").arg(k)));
    }

    // ---- glue programs -----------------------------------------------------------

    void loadGlueProgram_data()
    {
        // The list holds two programs, so the valid rows are 0 and 1. Row -1 stands for no program
        // and row 2 lies just past the end; the two are treated differently.
        QTest::addColumn<int>("row");
        QTest::newRow("row 1") << 1;
        QTest::newRow("row -1") << -1;
        QTest::newRow("past the list") << 2;
    }
    void loadGlueProgram()
    {
        QFETCH(int, row);
        useGluePrograms({glueProgram(1, 0, 100), glueProgram(2, 0, 200)});
        // 7 is none of the rows under test, so finding the row number later proves that the key
        // was written.
        setConfigurationKey(QStringLiteral("LastKleberlisteID"), QStringLiteral("7"));
        setPlc(kVonVisu, 0x5u);
        sim().clear();

        popup()->LoadKleberlisteToPLC(row, 0);

        const QStringList names = writtenNames();
        // A row past the end has no effect on the PLC or on the stored target temperature: no
        // write is recorded and the parameter stays 0.
        if (row == 2) {
            QVERIFY(names.isEmpty());
            QCOMPARE(storedParameter(1, 1), 0);
            return;
        }
        // Reads the configuration again, so that the comparison does not rest on the map the popup
        // has just changed in memory.
        Config::Configuration::Read();
        QCOMPARE(Config::Configuration::getValues().value("LastKleberlisteID"), QString::number(row));
        const QVector<PlcSim::WriteRecord> visu = writesOf(kVonVisu);
        QCOMPARE(visu.size(), 1);
        // The request bit 0x200000 is added to the 0x5 already in the word. The simulator then
        // clears just that bit, which leaves 0x5 again.
        QCOMPARE(visu.first().value.toUInt(), 0x200005u);
        QTRY_COMPARE(simWord(kVonVisu), 0x5u);
        // With row -1 the request is still sent and -1 is remembered, but neither temperatures nor
        // parameters are written.
        if (row == -1) {
            QCOMPARE(names, QStringList {kVonVisu});
            QCOMPARE(storedParameter(1, 1), 0);
            return;
        }
        // The order is part of the check: both target temperatures are written before the request
        // word, so they are in place when the request arrives.
        QCOMPARE(names, (QStringList {kTempLeimSoll, kTempVSLeimSoll, kVonVisu}));
        QCOMPARE(writesOf(kTempLeimSoll).first().value.toInt(), 201);
        QCOMPARE(writesOf(kTempVSLeimSoll).first().value.toInt(), 202);
        // Parameter positions in the order in which glueProgram() numbers its values. With base
        // 200, position 1 holds 201, position 53 holds 202, position 5 holds 203, and so on up to
        // position 4 with 208.
        const int positions[] = {1, 53, 5, 54, 55, 2, 3, 4};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(storedParameter(1, quint8(positions[i])), 201 + i);
        QCOMPARE(V::getSetup_Bezeichnung1(), QStringLiteral("Glue 2"));
    }

    // ---- glue aggregate choice ----------------------------------------------------

    void glueAggregatChoice_data()
    {
        // The active column is the result, which may differ from the request: a unit without its
        // option, or an unknown value, falls back to the glue pot (2048). The warning is expected
        // when the hot-air bit 0x1000 was set and another unit becomes active, except on the three
        // machine types listed.
        QTest::addColumn<int>("request");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<qint32>("machineType");
        QTest::addColumn<quint32>("startWord");
        QTest::addColumn<quint32>("active");
        QTest::addColumn<bool>("warning");
        const quint32 box = Config::Constants::uiMask021_GB_Option;
        const quint32 tavrin = Config::Constants::uiMask020_LW_Tavrin_Option;
        QTest::newRow("glue box without option") << 1024 << 0u << 0 << 0x5u << 2048u << false;
        QTest::newRow("glue box with option") << 1024 << box << 0 << 0x805u << 1024u << false;
        QTest::newRow("leaving the hot-air unit") << 2048 << tavrin << 0 << 0x1005u << 2048u << true;
        QTest::newRow("leaving it on 600611") << 2048 << tavrin << 600611 << 0x1005u << 2048u << false;
        QTest::newRow("leaving it on 600612") << 1024 << (tavrin | box) << 600612 << 0x1005u << 1024u << false;
        QTest::newRow("leaving it on 600622") << 2048 << tavrin << 600622 << 0x1005u << 2048u << false;
        QTest::newRow("hot-air unit again") << 4096 << tavrin << 0 << 0x1005u << 4096u << false;
        // Asking for the hot-air unit itself also warns here. Its option is missing, so the glue
        // pot takes over and the hot-air unit is left all the same.
        QTest::newRow("hot-air unit without option") << 4096 << 0u << 0 << 0x1005u << 2048u << true;
        QTest::newRow("unknown value") << 7 << (tavrin | box) << 0 << 0x405u << 2048u << false;
    }
    void glueAggregatChoice()
    {
        QFETCH(int, request);
        QFETCH(quint32, options98);
        QFETCH(qint32, machineType);
        QFETCH(quint32, startWord);
        QFETCH(quint32, active);
        QFETCH(bool, warning);
        useModules(0, options98, machineType);
        setPlc(kLeimTemp, startWord);
        // The opposite of what the glue-pot branch writes (the map keeps a key's type).
        map()->insert("SetupGlueListScreen.visible", false);
        map()->insert("m_listviewHelpRec.Visible", true);
        sim().clear();

        popup()->selectedGlueAggregatChanged(Popup::SelectedGlueAggregat(request));

        // Exactly one write is allowed. Old choice bits are cleared and the new one is set in the
        // same step, so the PLC does not see a moment with no unit or with two.
        const QVector<PlcSim::WriteRecord> words = writesOf(kLeimTemp);
        QCOMPARE(words.size(), 1);
        // For leaving the hot-air unit: 0x1005 without 0x1C00 is 0x5, and adding 0x800 gives
        // 0x805. The low bits 0x5 belong to other functions and must survive.
        QCOMPARE(words.first().value.toUInt(), (startWord & ~0x1C00u) | active);
        QCOMPARE(int(Popup::getActiveGlueAggregat()), int(active));
        QCOMPARE(map()->value("gluePotHomescreenElement.Visible").toBool(), active == 2048);
        QCOMPARE(map()->value("glueBoxHomescreenElement.Visible").toBool(), active == 1024);
        QCOMPARE(map()->value("tavrinHomescreenElement.Visible").toBool(), active == 4096);
        if (active == 2048) {
            QCOMPARE(map()->value("SetupGlueListScreen.visible"), QVariant(true));
            QCOMPARE(map()->value("m_listviewHelpRec.Visible"), QVariant(false));
        } else {
            QCOMPARE(map()->value("SetupGlueListScreen.visible"), QVariant(false));
            QCOMPARE(map()->value("m_listviewHelpRec.Visible"), QVariant(true));
        }
        QCOMPARE(messageBoxesShown(), warning ? 1 : 0);
        if (warning) {
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), popupText("AboutDlgHeader"));
            QCOMPARE(HMI::CMessageBoxDialog::getText(),
                     popupText("Achtung") + "!\n" + popupText("Tavrin") + ": "
                         + popupText("ForMassiveEdgesRemoveExhaustHood") + ". "
                         + popupText("CollisionPressureRollerPossible"));
            QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("cmd1.DialogResult").toInt(),
                     int(HMI::AnswerOK));
        }
        Config::Configuration::Read();
        QCOMPARE(Config::Configuration::getValues().value("LastSelectedGlueAggregat"), QString::number(active));
        // The choice also sets the soft keys anew. The save key is there for glue pot and glue box
        // and empty for the hot-air unit.
        QCOMPARE(map()->value("gluePotSetup.Softkey1.iconSources").toString(),
                 active == 4096 ? QString() : QStringLiteral("SaveSD"));
    }

    void savedGlueAggregat_data()
    {
        // The stored number comes from the choice bits in the PLC word. With 0x1400 two bits are
        // set and the hot-air unit wins; with no bit set the glue pot is stored.
        QTest::addColumn<quint32>("word");
        QTest::addColumn<int>("stored");
        QTest::newRow("hot air and glue box") << 0x1400u << 4096;
        QTest::newRow("glue box") << 0x0400u << 1024;
        QTest::newRow("glue pot") << 0x0800u << 2048;
        QTest::newRow("none") << 0x0u << 2048;
    }
    void savedGlueAggregat()
    {
        QFETCH(quint32, word);
        QFETCH(int, stored);
        setPlc(kLeimTemp, word);
        popup()->saveLastUsedGlueAggregatType();
        Config::Configuration::Read();
        QCOMPARE(Config::Configuration::getValues().value("LastSelectedGlueAggregat"), QString::number(stored));

        // The same value again: the file is not written.
        QVERIFY(QFile::remove(Config::Configuration::m_strCONFIG_PATH));
        popup()->saveLastUsedGlueAggregatType();
        QVERIFY(!QFile::exists(Config::Configuration::m_strCONFIG_PATH));
        // Puts the file back, as the cases that follow read it.
        Config::Configuration::Write();
        QVERIFY(QFile::exists(Config::Configuration::m_strCONFIG_PATH));
    }

    void initializeRestoresTheGlueAggregat()
    {
        // No key: the glue pot.
        setPlc(kLeimTemp, 0x1000u);
        popup()->initialize();
        QCOMPARE(int(Popup::getActiveGlueAggregat()), 2048);
        QCOMPARE(simWord(kLeimTemp) & 0x1C00u, 0x800u);
        // The hot-air unit without its option: the glue pot, and the key follows.
        setConfigurationKey(QStringLiteral("LastSelectedGlueAggregat"), QStringLiteral("4096"));
        popup()->initialize();
        QCOMPARE(int(Popup::getActiveGlueAggregat()), 2048);
        // Looks into the file itself, because the fallback must also replace the stored 4096.
        // Otherwise the next start would ask for the missing unit again.
        QVERIFY(readText(Config::Configuration::m_strCONFIG_PATH).contains("LastSelectedGlueAggregat=2048"));
    }

    // ---- close question --------------------------------------------------------------

    void closeQuestion_data()
    {
        // The emitted column separates no signal at all (-1) from closeWindow(false) and
        // closeWindow(true). Cancel, the cross of the message box, counts as no.
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("question"); // own, hotAir, other, none
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("emitted"); // -1 none, 0 false, 1 true
        QTest::newRow("own yes") << 2048 << "own" << int(HMI::AnswerYes) << 1;
        QTest::newRow("own no") << 2048 << "own" << int(HMI::AnswerNo) << 0;
        QTest::newRow("own cross") << 2048 << "own" << int(HMI::AnswerCancel) << 0;
        QTest::newRow("hot-air warning ok") << 2048 << "hotAir" << int(HMI::AnswerOK) << -1;
        // The warning takes the place of the pending close question. Its OK must not be taken as
        // an answer to that question, so the window stays open.
        QTest::newRow("own, then hot-air warning") << 2048 << "ownThenHotAir" << int(HMI::AnswerOK) << -1;
        QTest::newRow("another screen's yes") << 2048 << "other" << int(HMI::AnswerYes) << -1;
        QTest::newRow("glue box page absent") << 1024 << "own" << int(HMI::AnswerYes) << -1;
        QTest::newRow("hot-air unit") << 4096 << "own" << int(HMI::AnswerYes) << -1;
    }
    void closeQuestion()
    {
        QFETCH(int, active);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(int, emitted);
        useModules(0, Config::Constants::uiMask020_LW_Tavrin_Option);
        useGluePrograms({glueProgram(1, 0, 100), glueProgram(2, 0, 200)});
        Popup::setActiveGlueAggregat(Popup::SelectedGlueAggregat(active));
        // Different current and highlighted rows are what makes onClosing() ask; with equal rows
        // and matching values it would close without a question.
        map()->insert("m_listStatus.currentIndex", 0);
        map()->insert("m_listStatus.SelectedIndex", 1);
        // Set to false so that the true expected after the answer can only come from the popup.
        map()->insert("m_listStatus.ignoreSavePopup", false);
        QSignalSpy closed(popup(), &Popup::closeWindow);

        if (question == QLatin1String("own") || question == QLatin1String("ownThenHotAir"))
            popup()->onClosing();
        // Only the glue pot rows check for the question. The other two rows expect only that a yes
        // does not emit closeWindow.
        if (question == QLatin1String("own") && active == 2048) {
            QCOMPARE(messageBoxesShown(), 1);
            QCOMPARE(HMI::CMessageBoxDialog::getText(), popupText("ApplyTemperatureSettings") + "?");
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), popupText("Message"));
            QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("cmd1.DialogResult").toInt(),
                     int(HMI::AnswerYes));
        }
        if (question == QLatin1String("hotAir") || question == QLatin1String("ownThenHotAir")) {
            // The hot-air bit has to be set first, because choosing the glue pot raises the
            // warning only when the hot-air unit is being left.
            setPlc(kLeimTemp, 0x1000u);
            popup()->selectedGlueAggregatChanged(Popup::GluePotIsActiveGlueAggregat);
        }
        // Stands in for the user's answer. In the row named other the popup has asked nothing, so
        // a yes meant for another screen must leave it unmoved.
        messageBox()->closeRequested(answer);

        if (emitted < 0) {
            QCOMPARE(closed.count(), 0);
            return;
        }
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toBool(), emitted == 1);
        QCOMPARE(map()->value("m_listStatus.ignoreSavePopup").toBool(), true);
        // The answer is used once.
        messageBox()->closeRequested(answer);
        QCOMPARE(closed.count(), 1);
    }

    void closingCompares_data()
    {
        // Two things lead to a question: a highlighted row that differs from the current one, and
        // a PLC value that differs from the loaded program. If neither applies, onClosing() emits
        // closeWindow(false) at once.
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("plcTarget"); // diTempLeimSoll after the program was loaded; 0 keeps it
        QTest::addColumn<bool>("asks");
        QTest::newRow("program in force") << 1 << 1 << 0 << false;
        QTest::newRow("one value differs") << 1 << 1 << 999 << true;
        QTest::newRow("other row highlighted") << 0 << 1 << 0 << true;
        QTest::newRow("no program after a reset") << -1 << -1 << 0 << false;
    }
    void closingCompares()
    {
        QFETCH(int, current);
        QFETCH(int, selected);
        QFETCH(int, plcTarget);
        QFETCH(bool, asks);
        useGluePrograms({glueProgram(1, 0, 100), glueProgram(2, 0, 200)});
        // Loads the second program, whose target temperature is 201. Writing 999 over it is the
        // single difference in the second row.
        popup()->LoadKleberlisteToPLC(1, 0);
        if (plcTarget)
            setPlc(kTempLeimSoll, plcTarget);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        map()->insert("m_listStatus.currentIndex", current);
        map()->insert("m_listStatus.SelectedIndex", selected);
        QSignalSpy closed(popup(), &Popup::closeWindow);

        popup()->onClosing();

        QCOMPARE(messageBoxesShown(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(closed.count(), 0);
            // Answering no leads to the same closeWindow(false) as the rows without a question, so
            // the two checks below hold for both paths.
            messageBox()->closeRequested(HMI::AnswerNo);
        }
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toBool(), false);
    }

    // ---- station buttons -------------------------------------------------------------

    void buttons_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("mouseX");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<quint32>("status2");
        QTest::addColumn<quint32>("leimTemp");
        QTest::addColumn<quint32>("expectStatus");
        QTest::addColumn<quint32>("expectStatus2");
        QTest::addColumn<quint32>("expectLeimTemp");

        const int er2m = Popup::Eckenrunden2M;
        // The button is 90 wide and split into thirds, tested on both sides of each limit. 29 is
        // still left (0x400), 30 and 60 are both middle (0x200), and 61 is right (0x100). The bit
        // 0x4 in the start word must be kept.
        for (int x : {0, 29, 30, 60, 61, 89}) {
            const quint32 bit = x < 30 ? 0x400u : (x <= 60 ? 0x200u : 0x100u);
            QTest::addRow("two-motor top at %d", x)
                << er2m << 0u << "pb13down" << x << 0u << 0x4u << 0u << 0u << (0x4u | bit) << 0u;
        }
        QTest::newRow("two-motor bottom left")
            << er2m << 0u << "pb15down" << 10 << 0u << 0x2000u << 0u << 0u << 0u << 0u;
        QTest::newRow("two-motor bottom right")
            << er2m << 0u << "pb15down" << 80 << 0u << 0u << 0u << 0u << 0x800u << 0u;
        // The two bits 0x30000 run through a cycle: both, back only (0x20000), front only
        // (0x10000), then both again. Neither also leads to both, and the foreign bit 0x8 in that
        // row stays.
        const int er = Popup::Eckenrunden;
        QTest::newRow("cycle from both") << er << 0u << "pb13down" << 0 << 0x30000u << 0u << 0u << 0x20000u << 0u << 0u;
        QTest::newRow("cycle from back") << er << 0u << "pb13down" << 0 << 0x20000u << 0u << 0u << 0x10000u << 0u << 0u;
        QTest::newRow("cycle from front")
            << er << 0u << "pb13down" << 0 << 0x10000u << 0u << 0u << 0x30000u << 0u << 0u;
        QTest::newRow("cycle from neither") << er << 0u << "pb13down" << 0 << 0x8u << 0u << 0u << 0x30008u << 0u << 0u;
        // With this option the same press leaves the word as it was, so both bits remain set.
        QTest::newRow("first two-motor hardware") << er << quint32(Config::Constants::uiMask044_ER_2M_HWV1_Option)
                                                  << "pb13down" << 0 << 0x30000u << 0u << 0u << 0x30000u << 0u << 0u;
        QTest::newRow("corner rounding middle off")
            << er << 0u << "pb10" << 0 << 0u << 0x200u << 0u << 0u << 0x500u << 0u;
        // Rinsing is bit 0x40 of the second aggregate word, counter-rotation is bit 0x20 of the
        // glue temperature word, and they exclude each other. Rinsing is refused while
        // counter-rotation runs, whereas switching counter-rotation on ends the rinsing.
        const int heat = Popup::Heizung;
        QTest::newRow("rinsing locked by counter-rotation")
            << heat << 0u << "pb14" << 0 << 0u << 0u << 0x20u << 0u << 0u << 0x20u;
        QTest::newRow("rinsing on") << heat << 0u << "pb14" << 0 << 0u << 0u << 0x4u << 0u << 0x40u << 0x4u;
        QTest::newRow("rinsing off") << heat << 0u << "pb14" << 0 << 0u << 0x40u << 0u << 0u << 0u << 0u;
        // Switching off clears more than its own bit: the mask 451 goes as well. The start word
        // 0x9E7 therefore ends as 0x804 and not as 0x9C7.
        QTest::newRow("counter-rotation off")
            << heat << 0u << "pb15down" << 0 << 0u << 0u << (0x20u | 451u | 0x804u) << 0u << 0u << 0x804u;
        QTest::newRow("counter-rotation on")
            << heat << 0u << "pb15down" << 0 << 0u << 0x40u << 0x1u << 0u << 0u << 0x21u;
        // The press name pb15lwgl runs the same handler as pb15down but with kStateLWGL set to 1.
        // In that state the press changes nothing, and rinsing stays on too.
        QTest::newRow("counter-rotation blocked")
            << heat << 0u << "pb15lwgl" << 0 << 0u << 0x40u << 0x1u << 0u << 0x40u << 0x1u;
        QTest::newRow("pre-melter button") << heat << 0u << "pb13down" << 0 << 0u << 0u << 0x1u << 0u << 0u << 0x11u;
        QTest::newRow("grooving off") << int(Popup::Nuten) << 0u << "pb11" << 0 << 0x4000001u << 0u << 0u << 0x1u << 0u
                                      << 0u;
    }
    void buttons()
    {
        QFETCH(int, station);
        QFETCH(quint32, options);
        QFETCH(QString, press);
        QFETCH(int, mouseX);
        QFETCH(quint32, status);
        QFETCH(quint32, status2);
        QFETCH(quint32, leimTemp);
        QFETCH(quint32, expectStatus);
        QFETCH(quint32, expectStatus2);
        QFETCH(quint32, expectLeimTemp);
        useModules(options, 0);
        // The station is opened before the words are set, since opening it may write them itself.
        openStation(Popup::SetupAggregat(station));
        // The handlers that cache start from the PLC words.
        setPlc(kAggregateAktiv, status);
        setPlc(kAggregateAktiv2, status2);
        V::setProgramm_Aggregate_Status(status);
        V::setProgramm_Aggregate_Status2(status2);
        setPlc(kLeimTemp, leimTemp);
        setPlc(kStateLWGL, press == QLatin1String("pb15lwgl") ? 1 : 0);
        // A marker picture under both keys tells a handler that repaints a button from one that
        // leaves it alone.
        map()->insert("m_pb14.imageList", QStringList {"before"});
        map()->insert("m_pb15.imageList", QStringList {"before"});

        if (press == QLatin1String("pb13down"))
            popup()->m_pb13_MouseDown(mouseX, 90);
        else if (press.startsWith(QLatin1String("pb15")))
            popup()->m_pb15_MouseDown(mouseX, 90);
        else if (press == QLatin1String("pb10"))
            popup()->m_pb10_Click();
        else if (press == QLatin1String("pb11"))
            popup()->m_pb11_Click();
        else if (press == QLatin1String("pb14"))
            popup()->m_pb14_Click();

        // The two aggregate words are read from the HMI's own copy, the glue temperature word from
        // both sides, with a wait for the simulator.
        QCOMPARE(V::getProgramm_Aggregate_Status(), expectStatus);
        QCOMPARE(V::getProgramm_Aggregate_Status2(), expectStatus2);
        QCOMPARE(hmiWord(kLeimTemp), expectLeimTemp);
        QTRY_COMPARE(simWord(kLeimTemp), expectLeimTemp);
        // The pictures are crossed: a press handled by m_pb14_Click() changes the image list of
        // m_pb15, and m_pb15_MouseDown() changes that of m_pb14.
        if (station == Popup::Heizung && press == QLatin1String("pb14") && expectStatus2 != status2)
            QCOMPARE(map()->value("m_pb15.imageList").toStringList(),
                     QStringList {expectStatus2 ? "Image_020_LW_Spuelen_1" : "Image_020_LW_Spuelen_0"});
        if (station == Popup::Heizung && press == QLatin1String("pb15down"))
            QCOMPARE(map()->value("m_pb14.imageList").toStringList(),
                     QStringList {(expectLeimTemp & 0x20u) ? "Image_020_LW_LeimwalzeGegenlauf_1"
                                                           : "Image_020_LW_LeimwalzeGegenlauf_0"});
        // A refused press must leave no trace: no further write of the word and no new picture, so
        // the marker is still there.
        if (expectLeimTemp == leimTemp && expectStatus2 == status2 && station == Popup::Heizung) {
            QVERIFY(writesOf(kLeimTemp).size() <= 1); // only the start value of this case
            QCOMPARE(map()->value("m_pb14.imageList").toStringList(), QStringList {"before"});
        }
        if (press == QLatin1String("pb11"))
            QTRY_COMPARE(simWord(kVonVisu), 0x1u);
        if (press == QLatin1String("pb13down") && station == Popup::Heizung)
            QCOMPARE(AppService::getValue("Vorschmelzer.Benutzer").toInt(), 0);
    }

    void pressureToggles_data()
    {
        // The mask is the bit the station's button toggles; 0 means that neither button may do
        // anything at this station.
        QTest::addColumn<int>("station");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("pressure unit") << int(Popup::Anpresseinheit) << 256u;
        QTest::newRow("edge feed") << int(Popup::Kantenzufuehrung) << 2048u;
        QTest::newRow("other station") << int(Popup::Kappen) << 0u;
    }
    void pressureToggles()
    {
        QFETCH(int, station);
        QFETCH(quint32, mask);
        openStation(Popup::SetupAggregat(station));
        // Set on the simulator side, then awaited on the HMI side. The toggle builds on the HMI's
        // value, so pressing earlier could start from an old word and lose 0x80005.
        sim().setValue(kSym + kVonVisu2, 0x80005u);
        QTRY_COMPARE(hmiWord(kVonVisu2), 0x80005u);
        // The first press sets the bit and the second takes it back. For the mask 256 the word
        // goes from 0x80005 to 0x80105 and returns to 0x80005.
        for (int pressed = 1; pressed <= 2; ++pressed) {
            if (station == Popup::Anpresseinheit)
                popup()->m_pb13_Click();
            else
                popup()->m_pb_Kantenzufuhr_Druck_EIN_Click();
            // The other station presses both buttons in each round, so the absence of writes
            // covers both handlers.
            if (station == Popup::Kappen)
                popup()->m_pb13_Click();
            QCOMPARE(simWord(kVonVisu2), pressed == 1 ? (0x80005u ^ mask) : 0x80005u);
        }
        QCOMPARE(writesOf(kVonVisu2).size(), mask ? 2 : 0);
    }

    void obliqueWorkpiece()
    {
        openStation(Popup::Programm);
        setPlc(kVonVisu2, 0x3u);
        // The log file name contains the current year, so the path is built at run time.
        const QString log = Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
            + QStringLiteral("_Log.log");
        // The handler sets or clears bit 0x80000 according to its argument and does not toggle it.
        // The start bits 0x3 stay, and each click leaves a line with its state in the log.
        popup()->m_cbObliqueWorkpiece_Click(true);
        QCOMPARE(simWord(kVonVisu2), 0x80003u);
        QVERIFY(readText(log).contains("Schiefes Werkstueck-CheckBox state= true"));
        popup()->m_cbObliqueWorkpiece_Click(false);
        QCOMPARE(simWord(kVonVisu2), 0x3u);
        QVERIFY(readText(log).contains("Schiefes Werkstueck-CheckBox state= false"));
    }

    void otherButtonsAndFlags()
    {
        openStation(Popup::Programm);
        // The order is part of the check: the list is not sorted by size, and a position in it
        // would mean another tool if it were.
        QCOMPARE(popup()->getFraeserTypeList(), (QStringList {"2mm", "3mm", "1mm"}));
        QVERIFY(!popup()->getMachineSetupChanged());
        popup()->m_cbFraeserTyp_MouseUp();
        QVERIFY(popup()->getMachineSetupChanged());
        popup()->setMachineSetupChanged(false);
        setPlc(kAggregateAktiv, 0x10u);
        // Pressing fetches the PLC word into the HMI's copy, and releasing writes the copy back
        // and marks the setup as changed. The change to 0x30 in between stands for what the button
        // does, and it reaches the PLC only on release.
        popup()->Aggregat_MouseDown();
        QCOMPARE(V::getProgramm_Aggregate_Status(), 0x10u);
        V::setProgramm_Aggregate_Status(0x30u);
        popup()->Aggregat_MouseUp();
        QCOMPARE(simWord(kAggregateAktiv), 0x30u);
        QVERIFY(popup()->getMachineSetupChanged());
        // The three flags are properties of the object.
        QVERIFY(popup()->setProperty("m_bKombifraeserBuendig", true));
        QVERIFY(popup()->getKombifraeserBuendig());
        popup()->setKombifraeserBuendig(false);
        // Colours are collected in a list and do not replace one another. A null string empties
        // the list: the key stays in the map with an invalid value, and the next colour starts a
        // new list.
        popup()->setlistStatusColor("red");
        popup()->setlistStatusColor("green");
        QCOMPARE(map()->value("m_listStatus.Color").toStringList(), (QStringList {"red", "green"}));
        popup()->setlistStatusColor(QString());
        QVERIFY(map()->contains("m_listStatus.Color"));
        QVERIFY(!map()->value("m_listStatus.Color").isValid());
        popup()->setlistStatusColor("blue");
        QCOMPARE(map()->value("m_listStatus.Color").toStringList(), QStringList {"blue"});
    }

    // ---- input fields ----------------------------------------------------------------

    void groovingToolValues_data()
    {
        // The rule is SK <= ZB <= SK + DMAX, with DMAX 10 from useModules(). Checking an input
        // moves only the partner value: ZB 40 with SK 12 raises SK to 30, and SK 5 with ZB 45
        // lowers ZB to 15. The entered value itself is not stored by this call.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("zb");
        QTest::addColumn<int>("sk");
        QTest::addColumn<int>("expectZb");
        QTest::addColumn<int>("expectSk");
        const QString row2 = QStringLiteral("SetUpUnitsRow2");
        QTest::newRow("ZB below SK") << row2 << "m_varin2" << 12.0 << 20 << 15 << 20 << 12;
        QTest::newRow("ZB too far above SK") << row2 << "m_varin2" << 40.0 << 12 << 12 << 12 << 30;
        QTest::newRow("SK above ZB") << row2 << "m_varin3" << 45.0 << 40 << 30 << 45 << 30;
        QTest::newRow("SK too far below ZB") << row2 << "m_varin3" << 5.0 << 45 << 45 << 15 << 45;
        // The fraction is cut off and not rounded: 5.9 counts as 5, so ZB becomes 15 and not 16.
        QTest::newRow("fraction truncated") << row2 << "m_varin3" << 5.9 << 45 << 45 << 15 << 45;
        // Zero and negative inputs leave both values alone, as do the diameter field and the same
        // field name on another page.
        QTest::newRow("zero") << row2 << "m_varin2" << 0.0 << 20 << 15 << 20 << 15;
        QTest::newRow("negative") << row2 << "m_varin3" << -5.0 << 20 << 15 << 20 << 15;
        QTest::newRow("diameter") << row2 << "m_varin1" << 99.0 << 20 << 15 << 20 << 15;
        QTest::newRow("other page") << "SetUpUnitsRow1"
                                    << "m_varin2" << 99.0 << 20 << 15 << 20 << 15;
    }
    void groovingToolValues()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(int, zb);
        QFETCH(int, sk);
        QFETCH(int, expectZb);
        QFETCH(int, expectSk);
        openStation(Popup::Nuten);
        V::setProgramm_Maschine_Nuten_WZ_ZB(zb);
        V::setProgramm_Maschine_Nuten_WZ_SK(sk);
        popup()->m_varin_VerifyEditValue(form, field, value);
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_ZB(), expectZb);
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_SK(), expectSk);
    }

    void groovingStopEditSavesAndRequestsReinit()
    {
        // Four different numbers at the four positions, so that a field filled from the wrong
        // parameter is noticed.
        useModules(0, 0, 0, {{46, 11}, {47, 12}, {48, 13}, {57, 14}});
        openStation(Popup::Nuten);
        sim().setValue(kSym + kVonVisu, 0x5u);
        QTRY_COMPARE(hmiWord(kVonVisu), 0x5u);
        // The behaviour lives for the whole run and keeps counting, so the case compares against
        // the number found at its start.
        const int requests = m_reinit->requestCount();

        // The source Configuration only loads the fields from the stored parameters. It must
        // neither mark the program as unsaved nor send a request.
        popup()->m_varin_Change("m_varin1", "Configuration");
        popup()->m_varin_Change("m_varin2", "Configuration");
        popup()->m_varin_Change("m_varin3", "Configuration");
        popup()->m_varin_Change("m_varin4", "Configuration");
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_Durchmesser(), 11);
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_ZB(), 12);
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_SK(), 13);
        QCOMPARE(V::getProgramm_Maschine_Nuten_WZ_Off_Spindelring(), 14);
        QVERIFY(!Util::getProgHasUnsavedChanges());
        QVERIFY(writesOf(kVonVisu).isEmpty());

        V::setProgramm_Maschine_Nuten_WZ_Durchmesser(77);
        // The end of an edit stores the value, sends the request bit 0x200000 and marks the setup
        // as unsaved. The parameter flag checked below is already back to false by then.
        popup()->m_varin_Change("m_varin1", "StopEdit");
        QCOMPARE(storedParameter(1, 46), 77);
        QTRY_COMPARE(m_reinit->requestCount(), requests + 1);
        QVERIFY(Util::m_bProgHasUnsavedSetupChanges);
        QVERIFY(Util::getProgHasUnsavedChanges());
        QVERIFY(!popup()->getMachineParameterChanged());
        QCOMPARE(writesOf(kVonVisu).first().value.toUInt(), 0x200005u);

        // The PLC takes the parameters over and clears its bit; a second edit asks again.
        QTRY_COMPARE(hmiWord(kVonVisu), 0x5u);
        V::setProgramm_Maschine_Nuten_WZ_ZB(30);
        V::setProgramm_Maschine_Nuten_WZ_SK(25);
        // Only m_varin3 is reported, yet ZB and SK are both stored. This matters because checking
        // one of them may have moved the other.
        popup()->m_varin_Change("m_varin3", "StopEdit");
        QTRY_COMPARE(m_reinit->requestCount(), requests + 2);
        QCOMPARE(writesOf(kVonVisu).size(), 2);
        QCOMPARE(writesOf(kVonVisu).last().value.toUInt(), 0x200005u);
        QCOMPARE(storedParameter(1, 47), 30);
        QCOMPARE(storedParameter(1, 48), 25);
        QTRY_COMPARE(simWord(kVonVisu), 0x5u);
    }

    void otherStationsMarkTheSetup_data()
    {
        // Only StopEdit counts as a change by the user and makes the program unsaved. Application
        // marks the machine setup alone, and Configuration marks nothing.
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("setupChanged");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("StopEdit") << "StopEdit" << true << true << true;
        QTest::newRow("Application") << "Application" << true << false << false;
        QTest::newRow("Configuration") << "Configuration" << false << false << false;
    }
    void otherStationsMarkTheSetup()
    {
        QFETCH(QString, source);
        QFETCH(bool, setupChanged);
        QFETCH(bool, loaded);
        QFETCH(bool, unsaved);
        openStation(Popup::Kappen);
        // resetState() does not touch this flag, so it is cleared here; otherwise a true left by
        // an earlier case would carry over.
        popup()->setMachineSetupChanged(false);
        popup()->m_varin_Change("m_varin1", source);
        QCOMPARE(popup()->getMachineSetupChanged(), setupChanged);
        QCOMPARE(writesOf("V_Maschine.Prog.bProgLoaded").size(), loaded ? 1 : 0);
        QCOMPARE(Util::getProgHasUnsavedChanges(), unsaved);
        QVERIFY(writesOf(kVonVisu).isEmpty());
    }

    void heatingPageInputs()
    {
        useModules(0, 0, 0, {{75, 500}});
        openStation(Popup::Heizung);
        const int requests = m_reinit->requestCount();
        // The stored parameter is taken from this PLC word and not from the 0.0 passed to the
        // check below. Position 53 is the one that also receives the second target temperature
        // when a glue program is loaded.
        setPlc(kTempVSLeimSoll, 1234);
        popup()->m_varin_VerifyEditValue("SetUpTempertaure", "m_myvarin21", 0.0);
        QCOMPARE(storedParameter(1, 53), 1234);
        QTRY_COMPARE(m_reinit->requestCount(), requests + 1);

        // The air-heater temperature caps the nozzle temperature input of the home page.
        QQmlPropertyMap *homeMap = home()->controlPropertyData();
        // The limit is the smaller of the air-heater temperature and parameter 75. With 300 it
        // follows the heater, and with 650 it stops at 500. It is renewed both after an edit and
        // on loading.
        setPlc(kLufterhitzer, 300);
        popup()->m_varin_Change("m_varin15", "StopEdit");
        QCOMPARE(homeMap->value("myVarIn020_LW_ZL_TempD.LimitMax").toInt(), 300);
        setPlc(kLufterhitzer, 650);
        popup()->m_varin_Change("m_varin15", "Configuration");
        QCOMPARE(homeMap->value("myVarIn020_LW_ZL_TempD.LimitMax").toInt(), 500);

        // Without a value in the glue program input, a setup edit marks nothing.
        popup()->setMachineSetupChanged(false);
        // The same edit is made twice and differs only in this value: 0 suppresses the change
        // mark, 5 lets it through.
        AppService::setValue("Setup.InitHeizung", 0);
        popup()->m_varin_Change("m_varin6", "StopEdit");
        QVERIFY(!popup()->getMachineSetupChanged());
        AppService::setValue("Setup.InitHeizung", 5);
        popup()->m_varin_Change("m_varin6", "StopEdit");
        QVERIFY(popup()->getMachineSetupChanged());
    }

    void programDescriptionMarksUnsaved()
    {
        openStation(Popup::Programm);
        // The mark is announced by the home screen's helper object and not by the popup, so the
        // spy has to listen there.
        QSignalSpy unsaved(home()->getHomeUtilObject(), &Util::progHasUnsavedChanges);
        popup()->m_varinBezeichnung2_ChangedByEditing();
        QCOMPARE(unsaved.count(), 1);
        QCOMPARE(unsaved.first().first().toBool(), true);
    }
};

// Supplies the program's entry point for this class. The include after it is needed because a
// class with Q_OBJECT that is defined in a source file must have its moc output compiled into the
// same file.
PANEL_GUI_TEST_MAIN(TestSetupPopup)
#include "tst_setuppopup.moc"
