/*
 * Runs the setup popup, its glue box and two of its pages in a started backend and compares what
 * they leave behind with expected numbers. Data goes in through parameter modules, simulated PLC
 * values and property maps; a case then calls a slot or loads a page and reads the simulator's
 * write record, the stored parameters, signals and home page calls. The backend, the simulator and
 * the property maps are shared by the cases, so init() puts the common state back and empties the
 * records before each one. initTestCase() must have the modules, the simulator behaviours and the
 * strip length file in place before it starts the fixture, because start-up already reads stored
 * data.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/energycontroldata.h"
#include "hmi/setup/setupgluebox.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/recordingroles.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/cartridgetest.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Popup = HMI::CSetupPopupScreen;
using GlueBox = setup::setupGlueBoxScreen;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;

// The members of V_Maschine.
const QString kMachine = VorlaFixture::kHmi + QStringLiteral("V_Maschine.");
// The same structure under the simulator's symbol name. Calls on sim() take kSym + path, calls on
// AppService take kMachine + path, so the relative paths below serve both sides.
const QString kSym = QStringLiteral("Application.GV_Visu.V_Maschine.");
const QString kVonVisu = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kVonVisu2 = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kPreTarget = QStringLiteral("Ag021_GB.diTargetPowerPreHeatingZone");
const QString kFinalTarget = QStringLiteral("Ag021_GB.diTargetPowerFinalHeatingZone");
const QString kAirHeater = QStringLiteral("Ag020_LW.diTavrinTempLufterhitzer");
const QString kNozzle = QStringLiteral("Ag020_LW.diTavrinTempDuese");
const QString kAirFlow = QStringLiteral("Ag020_LW.wLufterhitzerDurchflussSoll");
const QString kPages = QStringLiteral("qrc:/Forms/Pages/Home/Setup/");
const quint32 kGlueBoxOption = Config::Constants::uiMask021_GB_Option;
// Two separate bits, 4160 together. useModules() stores them with kGlueBoxOption at position 98 of
// module 1.
const quint32 kTavrinOptions = 64 | 4096;
// The last glue strip length of the glue box the sandbox holds at start-up.
const int kStoredGlueStripLength = 34567;

// Expected texts go through the same translation lookup as the screen, so the comparisons hold
// with or without a loaded translation. The context has to be spelled like the class's full name;
// for an unknown context translate() just gives the key back.
QString trGlueBox(const char *key)
{
    return QCoreApplication::translate("setup::setupGlueBoxScreen", key);
}

// The same lookup for the popup's own texts, used for the names in the energy table.
QString trPopup(const char *key)
{
    return QCoreApplication::translate("HMI::CSetupPopupScreen", key);
}

} // namespace

// The glue-box tab and the hot-air unit of the glue aggregate page against the
// running backend and the PLC simulator (with "reinit-ack" and "cartridge-test"):
// the glue box's controls, overhang, units, sliders and close question; the energy
// table and steps; the cartridge tests; and the two pages.
class TestSetupGlueTavrin : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both pointers only observe: initTestCase() moves the owning unique_ptr into the simulator.
    // They stay usable as long as the simulator keeps the behaviour, and serve to read the request
    // and test counters.
    PlcSim::ReinitAckBehaviour *m_reinit = nullptr;
    PlcSim::CartridgeTestBehaviour *m_cartridge = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // The accessors built on home() follow its result without a null check. They are meant for the
    // time after initTestCase() has started the fixture and verified home().
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static GlueBox *glueBox() { return popup()->getSetupGlueBoxScreenObject(); }
    static QQmlPropertyMap *boxMap() { return glueBox()->controlPropertyData(); }
    static HMI::CMessageBoxDialog *messageBox() { return home()->getMessageBoxDialogBackend(); }
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }

    // Reads the simulator's own copy of a word, while AppService::getValue() gives the HMI's view.
    // The two can differ for a moment, which is why many checks wait with QTRY_COMPARE.
    quint32 simWord(const QString &path) { return sim().value(kSym + path).toUInt(); }
    // Sets a value from the HMI side. It need not have reached the simulator on return, so callers
    // wait for the simulator's value and then clear the write record, or the preparation would
    // count as a write of the code under test.
    static void setPlc(const QString &path, const QVariant &value)
    {
        VorlaFixture::setPlc(QStringLiteral("V_Maschine.") + path, value);
    }
    // A value the simulator changes itself, once the HMI has read it.
    void setBySimulator(const QString &path, const QVariant &value)
    {
        sim().setValue(kSym + path, value);
        // Compared as text, so that an int and a PLC word with the same number match. Without the
        // wait a case could click while the HMI still holds the old word and would see wrong
        // neighbour bits.
        QTRY_COMPARE(AppService::getValue(kMachine + path).toString(), value.toString());
    }
    // Gives the values written to one variable since the last sim().clear(), in the order written.
    // Comparing the complete list also catches a second, unwanted write.
    QVariantList writesOf(const QString &path)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                values << write.value;
        return values;
    }
    // Covers writes to any variable, so an empty result means that nothing at all was written. The
    // prefix is cut off by length, which gives a readable path only for names under kSym.
    QStringList writtenNames()
    {
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name.mid(kSym.size());
        return names;
    }
    static void setLevel(int level)
    {
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    static qint32 storedParameter(quint8 module, quint8 position)
    {
        Parameters::ParameterAccess::finalize();
        return Parameters::ParameterAccess::Get(module, position);
    }
    // Counts questions by the calls made to the home page since clearHomePageCalls(). The opening
    // bracket in the prefix keeps methods with a longer name out of the count.
    static int messageBoxesShown()
    {
        int count = 0;
        for (const QString &call : VorlaFixture::BackendFixture::homePageCalls())
            count += call.startsWith("showMessageDialogBoxScreen(") ? 1 : 0;
        return count;
    }

    // Module 1 with the glue box and both hot-air options and the hot-air limits,
    // module 35 and module 36 with the values given over their defaults.
    static void useModules(const Module &extra1 = {}, const Module &extra35 = {}, const Module &extra36 = {})
    {
        // Temperatures, differences and air flows are in tenths: positions 74 and 75 limit the
        // nozzle to 100.0 to 240.0, 76 and 77 the air heater to 120.0 to 250.0.
        Module m1 {{0, 0},     {98, qint32(kGlueBoxOption | kTavrinOptions)},
                   {74, 1000}, {75, 2400},
                   {76, 1200}, {77, 2500},
                   {88, 1},    {94, 0}};
        // insert() replaces an existing position, so a case names just the values it changes and
        // keeps the defaults for the others.
        for (auto it = extra1.begin(); it != extra1.end(); ++it)
            m1.insert(it.key(), it.value());
        // Positions 7 and 8 limit the air flow (10.0 to 200.0), 52 and 53 the difference between
        // air heater and nozzle (10.0 to 40.0). Positions 50 and 51 are the step widths in tenths
        // of a percent: 20 is 2 % of the highest temperature, 10 is 1 % of the highest air flow.
        Module m35 {{7, 100}, {8, 2000}, {50, 20}, {51, 10}, {52, 100}, {53, 400}};
        for (auto it = extra35.begin(); it != extra35.end(); ++it)
            m35.insert(it.key(), it.value());
        // Positions 58 to 61 are the slider limits, 62 and 63 the offsets in hundredths, 64 and 65
        // the front and back overhang, 66 to 69 the overhang limits. The expected numbers in
        // glueBoxControls() come from here.
        Module m36 {{13, 1500}, {58, 1000}, {59, 9000}, {60, 2000}, {61, 8000}, {62, 1234}, {63, 5},
                    {64, 12},   {65, -7},   {66, -50},  {67, 50},   {68, -60},  {69, 60}};
        for (auto it = extra36.begin(); it != extra36.end(); ++it)
            m36.insert(it.key(), it.value());
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        QVERIFY(VorlaFixture::writeParameterModule(35, m35));
        QVERIFY(VorlaFixture::writeParameterModule(36, m36));
        Parameters::ParameterAccess::finalize();
    }

    // The hot-air unit's PLC values in stored tenths.
    void useHotAir(int airHeater, int nozzle, int airFlow)
    {
        setPlc(kAirHeater, airHeater);
        setPlc(kNozzle, nozzle);
        setPlc(kAirFlow, airFlow);
        // Waits for the value set last before the record is cleared. Clearing earlier could let
        // one of these three writes turn up in the case's own record.
        QTRY_COMPARE(sim().value(kSym + kAirFlow).toInt(), airFlow);
        sim().clear();
    }

    // A page of its own in the main window's engine, shown over the home page.
    static std::unique_ptr<QQuickItem> createPage(const QString &file)
    {
        // The main window's engine gives the page the context properties the running backend has
        // published, so it works with the same popup and glue box objects as the test.
        QQmlComponent component(engine(), QUrl(kPages + file + QStringLiteral(".qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(object.release()));
        // The content item becomes the visual parent only, which puts the page into a scene that
        // can be rendered. Ownership stays with the returned unique_ptr, and destroying the page
        // takes it out of the window again.
        if (auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow())) {
            page->setParentItem(window->contentItem());
            page->setZ(1000);
        }
        return page;
    }
    // Searches the visual tree depth first and returns the first item with the name. It walks
    // childItems() because a visual child need not be a QObject child, which findChild() would
    // depend on. A null item gives null, so a lookup can start from the result of another.
    static QQuickItem *child(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        for (QQuickItem *c : item->childItems()) {
            if (c->objectName() == name)
                return c;
            if (QQuickItem *found = child(c, name))
                return found;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The modules must exist before prepare() and start(): the home screen, the popup and the
        // glue box are built during start-up.
        useModules();
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        std::unique_ptr<PlcSim::Behaviour> reinit = PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack"));
        // The typed pointer has to be taken before the move below, as reinit.get() is null
        // afterwards. The cast also proves that the registry delivered the expected behaviour
        // class.
        m_reinit = dynamic_cast<PlcSim::ReinitAckBehaviour *>(reinit.get());
        QVERIFY(m_reinit);
        sim().addBehaviour(std::move(reinit));
        std::unique_ptr<PlcSim::Behaviour> cartridge =
            PlcSim::BehaviourRegistry::create(QStringLiteral("cartridge-test"));
        m_cartridge = dynamic_cast<PlcSim::CartridgeTestBehaviour *>(cartridge.get());
        QVERIFY(m_cartridge);
        // extensiveCartridgeTest() waits for this behaviour to clear its bit with QTRY_COMPARE,
        // which gives up after five seconds by default. Tick count and tick interval together must
        // stay well under that.
        m_cartridge->setTicks(5);
        sim().addBehaviour(std::move(cartridge));
        sim().setTickInterval(20);
        // Two lines with different lengths show that the last one counts: 34567 is expected in the
        // PLC, not 1200. The file has to be closed before start(), which reads it.
        QFile strip(Config::Constants::strDATA_DIR + QStringLiteral("LeimstreifenlaengeGlueBox.csv"));
        QVERIFY(strip.open(QIODevice::WriteOnly | QIODevice::Text));
        strip.write(QByteArray("1200\n") + QByteArray::number(kStoredGlueStripLength) + "\n");
        strip.close();
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        QVERIFY(glueBox());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // Runs before each test function and again before each of its data rows. Values in the
    // property maps are not reset, so a case that depends on a slider position or a visibility
    // flag inserts it itself. New module values do not rebuild the shared popup and glue box
    // either; cases that check construction create their own object.
    void init()
    {
        useModules();
        setLevel(400);
        V::setUmschaltung_Celsius_Fahrenheit(false);
        setPlc(kVonVisu, 0);
        setPlc(kVonVisu2, 0);
        Popup::setActiveGlueAggregat(Popup::GlueBoxIsActiveGlueAggregat);
        // No close question stays pending from an earlier case.
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        // The record may be emptied only once the zeroed command word has arrived, or the write
        // from above would show up in the next case.
        QTRY_COMPARE(simWord(kVonVisu2), 0u);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    // ---- glue box -------------------------------------------------------------------------

    // The glue box is built with the home screen at start-up and loads the stored glue
    // strip length into the PLC then, not only when the home page's field is shown.
    void glueStripLengthAtStartUp()
    {
        // Asks for the value the simulator holds, because init() has already cleared the record of
        // the write made at start-up.
        QCOMPARE(sim().value(kSym + QStringLiteral("Ag021_GB.diLeimstreifenlaenge")).toInt(), kStoredGlueStripLength);
    }

    void glueBoxControls_data()
    {
        // Offsets are stored in hundredths and shown with two decimals in every case: 1234 gives
        // 12.34, 5 gives 0.05 with its leading zero, and -250 gives -2.50.
        QTest::addColumn<int>("preOffset");
        QTest::addColumn<int>("finalOffset");
        QTest::addColumn<QString>("preText");
        QTest::addColumn<QString>("finalText");
        QTest::newRow("1234 and 5") << 1234 << 5 << "12.34"
                                    << "0.05";
        QTest::newRow("0 and -250") << 0 << -250 << "0.00"
                                    << "-2.50";
    }
    void glueBoxControls()
    {
        QFETCH(int, preOffset);
        QFETCH(int, finalOffset);
        QFETCH(QString, preText);
        QFETCH(QString, finalText);
        useModules({}, {}, {{62, preOffset}, {63, finalOffset}});
        // A fresh glue box, because the shared one was built with the modules of start-up. Nothing
        // else is called on it, so the values checked below are already in place after
        // construction.
        GlueBox box(*HMI::current().home, *HMI::current().session);
        QQmlPropertyMap *data = box.controlPropertyData();
        QCOMPARE(data->value("preHeatingOffset.text").toString(), preText);
        QCOMPARE(data->value("finalHeatingOffset.text").toString(), finalText);
        const QList<QPair<const char *, int>> values = {
            {"preHeatingSlider.minValue", 1000},      {"preHeatingSlider.maxValue", 9000},
            {"preHeatingSlider.sliderStepsize", 100}, {"finalHeatingSlider.minValue", 2000},
            {"finalHeatingSlider.maxValue", 8000},    {"finalHeatingSlider.sliderStepsize", 100},
            {"glueOverhang_Front.minValue", -50},     {"glueOverhang_Front.maxValue", 50},
            {"glueOverhang_Front.precisionValue", 1}, {"glueOverhang_Back.minValue", -60},
            {"glueOverhang_Back.maxValue", 60},       {"glueOverhang_Back.precisionValue", 1},
        };
        // The key is passed as the failure message, since a plain comparison in a loop would not
        // tell which entry was wrong.
        for (const auto &value : values)
            QVERIFY2(data->value(QLatin1String(value.first)).toInt() == value.second, value.first);
        QCOMPARE(data->value("glueOverhang_Front.vwItem").toString(), QStringLiteral("glueBox_glueOverhang_Front"));
        QCOMPARE(data->value("glueOverhang_Back.vwItem").toString(), QStringLiteral("glueBox_glueOverhang_Back"));
        QCOMPARE(V::getGlueBoxglueBox_glueOverhang_Front(), 12);
        QCOMPARE(V::getGlueBoxglueBox_glueOverhang_Back(), -7);
    }

    // Every edit saves module 36 and asks the PLC to take it over, an equal value too.
    void overhangEdit()
    {
        const int before = m_reinit->requestCount();
        V::setGlueBoxglueBox_glueOverhang_Front(25);
        V::setGlueBoxglueBox_glueOverhang_Back(-30);
        // One call covers both overhang values: front and back are stored at positions 64 and 65,
        // yet the request counter rises by one.
        glueBox()->glueOverhangValueChanged();
        QCOMPARE(storedParameter(36, 64), 25);
        QCOMPARE(storedParameter(36, 65), -30);
        QCOMPARE(m_reinit->requestCount(), before + 1);
        // The command word has to be acknowledged back to 0 before the next edit. Otherwise the
        // second request could not be told apart from the first.
        QTRY_COMPARE(AppService::getValue(kMachine + kVonVisu).toUInt(), 0u);
        glueBox()->glueOverhangValueChanged();
        QCOMPARE(m_reinit->requestCount(), before + 2);
        QCOMPARE(storedParameter(36, 64), 25);
    }

    void unitClicks_data()
    {
        // Each row names the slot as text for invokeMethod(), so these slots have to stay callable
        // through the meta-object system. The masks are the single bits 22 to 25 of
        // dwVorwahlVonVisu2.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("key");
        QTest::newRow("pre-heating") << "glueBoxPreHeatUnitClicked" << 4194304u << "glueBoxPreHeatUnit.vwShapeData";
        QTest::newRow("final heating") << "glueBoxFinalHeatUnitClicked" << 8388608u
                                       << "glueBoxFinalHeatUnit.vwShapeData";
        QTest::newRow("glue feeder") << "glueBoxGlueFeederClicked" << 33554432u << "glueBoxGlueFeeder.vwShapeData";
        QTest::newRow("pressing unit") << "glueBoxPressingUnitClicked" << 16777216u
                                       << "glueBoxPressingUnit.vwShapeData";
    }
    void unitClicks()
    {
        QFETCH(QString, operation);
        QFETCH(quint32, mask);
        QFETCH(QString, key);
        // Bits that a click must leave alone. 0x400000 is the pre-heating bit, so the other three
        // rows start with a neighbour set; the pre-heating row loses it through & ~mask. For final
        // heating the word goes from 0x401005 to 0xC01005 and back.
        const quint32 others = 0x1005u | 0x400000u;
        setBySimulator(kVonVisu2, (others & ~mask));
        sim().clear();
        QVERIFY(QMetaObject::invokeMethod(glueBox(), operation.toLatin1().constData()));
        QCOMPARE(writesOf(kVonVisu2), QVariantList {(others & ~mask) | mask});
        // The shape value is the inverse of the command bit: 0 while the bit is set, 1 once it is
        // cleared.
        QCOMPARE(AppService::getValue(key).toInt(), 0);
        QVERIFY(QMetaObject::invokeMethod(glueBox(), operation.toLatin1().constData()));
        QCOMPARE(simWord(kVonVisu2), others & ~mask);
        QCOMPARE(AppService::getValue(key).toInt(), 1);
        // Deriving the states again from the PLC word must give the same result as the click did.
        glueBox()->updateAggregatUnitStates();
        QCOMPARE(AppService::getValue(key).toBool(), true);
    }

    // Below the technician level a unit click changes nothing and leaves one warning.
    void unitClickBelowTechnician()
    {
        setLevel(200);
        // A known shape value to start from, the opposite of what a successful click on the
        // cleared bit would leave.
        AppService::setValue(QStringLiteral("glueBoxPressingUnit.vwShapeData"), true);
        // Gives outstanding updates from init() time to finish, so that they land neither in the
        // write record nor among the counted trace lines.
        QTest::qWait(100);
        sim().clear();
        const int lines = VorlaFixture::BackendFixture::traceTexts().size();
        glueBox()->glueBoxPressingUnitClicked();
        // No signal announces that nothing happened, so a fixed wait gives an unwanted write the
        // chance to appear.
        QTest::qWait(100);
        QVERIFY(writesOf(kVonVisu2).isEmpty());
        QCOMPARE(AppService::getValue(QStringLiteral("glueBoxPressingUnit.vwShapeData")).toBool(), true);
        // Looks only at the lines added since the count above. The single warning has to name the
        // slot and the required level 400.
        const QStringList added = VorlaFixture::BackendFixture::traceTexts().mid(lines);
        QCOMPARE(added.size(), 1);
        QVERIFY2(added.first().contains("glueBoxPressingUnitClicked") && added.first().contains("400"),
                 qPrintable(added.first()));
    }

    // This switch works on Programm_Aggregate_Status2 and not on the command word of the unit
    // clicks. (before & bit) ^ bit is the inverted start state, so the case works from either one,
    // and the second click restores it, which init() does not do.
    void powerReduction()
    {
        const quint32 bit = 67108864u;
        const quint32 before = V::getProgramm_Aggregate_Status2();
        glueBox()->glueBoxPowerReductionClicked();
        QCOMPARE(V::getProgramm_Aggregate_Status2() & bit, (before & bit) ^ bit);
        glueBox()->glueBoxPowerReductionClicked();
        QCOMPARE(V::getProgramm_Aggregate_Status2() & bit, before & bit);
    }

    // Leaving the glue box with the sliders as the page left them; the glue
    // aggregate page applies the sliders on closeWindow(true).
    void closing_data()
    {
        // Both targets are 5000 in the PLC. An invalid QVariant stands for a slider without a
        // position, and the two write lists tell what each zone must receive.
        QTest::addColumn<QVariant>("preSlider");
        QTest::addColumn<QVariant>("finalSlider");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("switchAggregatFirst");
        QTest::addColumn<QVariantList>("preWrites");
        QTest::addColumn<QVariantList>("finalWrites");
        // One moved slider is enough for the question. A yes then writes both zones, also the one
        // whose position equals its target.
        QTest::newRow("moved, yes") << QVariant(6000) << QVariant(5000) << int(HMI::AnswerYes) << false
                                    << QVariantList {6000} << QVariantList {5000};
        QTest::newRow("moved, no") << QVariant(6000) << QVariant(5000) << int(HMI::AnswerNo) << false << QVariantList {}
                                   << QVariantList {};
        // The glue aggregate is switched while the question is open. The answer must still reach
        // the glue box that asked.
        QTest::newRow("moved, yes after the aggregate changed")
            << QVariant(6000) << QVariant(5000) << int(HMI::AnswerYes) << true << QVariantList {6000}
            << QVariantList {5000};
        QTest::newRow("untouched") << QVariant() << QVariant() << -1 << false << QVariantList {} << QVariantList {};
        // A position that is no number counts neither as a change nor as a value to write, and it
        // does not keep the other zone from being applied.
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << QVariant(5000) << -1 << false
                                      << QVariantList {} << QVariantList {5000};
        // A position held as a floating point number equals the whole-number target, so the
        // comparison is by value and asks nothing. Applying still writes both zones.
        QTest::newRow("equal") << QVariant(5000.0) << QVariant(5000) << -1 << false << QVariantList {5000}
                               << QVariantList {5000};
    }
    void closing()
    {
        QFETCH(QVariant, preSlider);
        QFETCH(QVariant, finalSlider);
        QFETCH(int, answer);
        QFETCH(bool, switchAggregatFirst);
        QFETCH(QVariantList, preWrites);
        QFETCH(QVariantList, finalWrites);
        setBySimulator(kPreTarget, 5000);
        setBySimulator(kFinalTarget, 5000);
        boxMap()->insert("preHeatingSlider.sliderValue", preSlider);
        boxMap()->insert("finalHeatingSlider.sliderValue", finalSlider);
        QSignalSpy boxClosed(glueBox(), &GlueBox::closeWindow);
        QSignalSpy popupClosed(popup(), &Popup::closeWindow);
        // What the glue aggregate page does with the glue box's answer.
        QMetaObject::Connection apply = connect(glueBox(), &GlueBox::closeWindow, this, [](bool yes) {
            if (yes)
                glueBox()->applySliderValues();
        });
        // Cleared after the targets are set and before the popup closes, so the record holds just
        // what closing and applying write.
        sim().clear();

        // Closing is requested from the popup, which passes it on to the active glue aggregate.
        // The glue box answers through its own closeWindow signal, with false when there was
        // nothing to ask.
        popup()->onClosing();
        if (answer < 0) {
            QCOMPARE(messageBoxesShown(), 0);
            QCOMPARE(boxClosed.count(), 1);
            QCOMPARE(boxClosed.first().first().toBool(), false);
            // An untouched zone is never written.
            glueBox()->applySliderValues();
        } else {
            QCOMPARE(messageBoxesShown(), 1);
            QCOMPARE(HMI::CMessageBoxDialog::getText(), trGlueBox("ApplyTemperatureSettings") + "?");
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), trGlueBox("Message"));
            QCOMPARE(boxClosed.count(), 0);
            if (switchAggregatFirst)
                popup()->selectedGlueAggregatChanged(Popup::GluePotIsActiveGlueAggregat);
            // Answers in place of the operator. closeWindow must carry true for yes and false for
            // no, and the popup itself stays open in both cases.
            messageBox()->closeRequested(answer);
            QCOMPARE(boxClosed.count(), 1);
            QCOMPARE(boxClosed.first().first().toBool(), answer == int(HMI::AnswerYes));
            QCOMPARE(popupClosed.count(), 0);
            // Another screen's answer later reaches neither page.
            messageBox()->closeRequested(HMI::AnswerYes);
            QCOMPARE(boxClosed.count(), 1);
            QCOMPARE(popupClosed.count(), 0);
        }
        // The connection hangs on the test object, which lives on after this case. Left in place,
        // it would apply the sliders again on a yes in a later row.
        disconnect(apply);
        QCOMPARE(writesOf(kPreTarget), preWrites);
        QCOMPARE(writesOf(kFinalTarget), finalWrites);
        // A refused or unneeded change leaves the simulator at 5000; otherwise it ends at the last
        // value written.
        QTRY_COMPARE(sim().value(kSym + kPreTarget).toInt(), preWrites.isEmpty() ? 5000 : preWrites.last().toInt());
    }

    // ---- hot-air unit: the energy table ------------------------------------------------------

    void energyTable_data()
    {
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QStringList>("air");
        QTest::addColumn<QStringList>("heater");
        QTest::addColumn<QStringList>("nozzle");
        QTest::addColumn<QStringList>("difference");
        QTest::newRow("Celsius") << false << QStringList {"50", "10", "200"} << QStringList {"200", "120", "250"}
                                 << QStringList {"180", "100", "240"} << QStringList {"20", "10", "40"};
        // Temperatures are converted with 1.8 and an offset of 32, so 200 becomes 392. A
        // difference takes the factor alone: 20 becomes 36, not 68. The air flow does not depend
        // on the unit.
        QTest::newRow("Fahrenheit") << true << QStringList {"50", "10", "200"} << QStringList {"392", "248", "482"}
                                    << QStringList {"356", "212", "464"} << QStringList {"36", "18", "72"};
    }
    void energyTable()
    {
        QFETCH(bool, fahrenheit);
        QFETCH(QStringList, air);
        QFETCH(QStringList, heater);
        QFETCH(QStringList, nozzle);
        QFETCH(QStringList, difference);
        useHotAir(2000, 1800, 500);
        V::setUmschaltung_Celsius_Fahrenheit(fahrenheit);
        QSignalSpy refreshed(popup(), &Popup::refreshEnergyTable);
        popup()->reloadLimitsOfEnergyControlTable();
        QCOMPARE(refreshed.count(), 1);
        const QList<QObject *> rows = popup()->getListViewLimitsOfEnergyControlData();
        QCOMPARE(rows.size(), 4);
        // The order of the rows is part of the contract, because other cases fetch the air heater
        // as row 1.
        const QList<QStringList> expected = {air, heater, nozzle, difference};
        const QString unit = fahrenheit ? QStringLiteral("[\u00b0F]") : QStringLiteral("[\u00b0C]");
        const QStringList names = {
            QStringLiteral("%1 %2 [l/min]").arg(trPopup("Menge"), trPopup("Arbeitsluft")),
            QStringLiteral("%1 %2 %3").arg(trPopup("Temperatur"), trPopup("Lufterhitzer"), unit),
            QStringLiteral("%1 %2 %3").arg(trPopup("Temperatur"), trPopup("Duese"), unit),
            QStringLiteral("%1 %2-%3 %4")
                .arg(trPopup("Temperaturdifferenz"), trPopup("Lufterhitzer"), trPopup("Duese"), unit)};
        for (int r = 0; r < 4; ++r) {
            QObject *row = rows.at(r);
            // The popup has to be the parent: the QML engine may take over and delete an object
            // without a parent that an invokable method returns.
            QCOMPARE(row->parent(), popup());
            QCOMPARE(row->property("energyVariable").toString(), names.at(r));
            QCOMPARE(row->property("energyCurrentValue").toString(), expected.at(r).at(0));
            QCOMPARE(row->property("energyLimitMin").toString(), expected.at(r).at(1));
            QCOMPARE(row->property("energyLimitMax").toString(), expected.at(r).at(2));
        }
    }

    // With home services that have no home screen (yet), the table stays empty and no
    // rebuild is signalled; rows built before are released.
    void energyTableWithoutHomeScreen()
    {
        useHotAir(2000, 1800, 500);
        // Two sets of recorded roles: one never gets a home screen, the other has it switched on
        // and off below. They are declared before the popups so that they outlive them, as a popup
        // looks at its home service again on each reload.
        RecordingRoles host;
        RecordingRoles never;
        Popup withoutHome(never.window, never.home, never.session);
        Popup other(host.window, host.home, host.session);
        for (Popup *popup : {&withoutHome, &other}) {
            QVERIFY(popup->getListViewLimitsOfEnergyControlData().isEmpty());
            QSignalSpy refreshed(popup, &Popup::refreshEnergyTable);
            popup->reloadLimitsOfEnergyControlTable();
            QCOMPARE(refreshed.count(), 0);
            QVERIFY(popup->getListViewLimitsOfEnergyControlData().isEmpty());
        }

        host.home.homeScreen = true;
        other.reloadLimitsOfEnergyControlTable();
        // A QPointer becomes null when its object is destroyed, so the rows can be watched past
        // their end without touching freed memory.
        QList<QPointer<QObject>> built;
        for (QObject *row : other.getListViewLimitsOfEnergyControlData())
            built << row;
        QCOMPARE(built.size(), 4);
        // Without the home screen the list is empty at once, yet the rows handed out before stay
        // alive for now. A view may still be bound to them.
        host.home.homeScreen = false;
        QSignalSpy refreshed(&other, &Popup::refreshEnergyTable);
        other.reloadLimitsOfEnergyControlTable();
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(other.getListViewLimitsOfEnergyControlData().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(std::all_of(built.begin(), built.end(), [](const QPointer<QObject> &row) { return !row.isNull(); }));
        // A replaced row is kept until this many further fetches have taken place. Reload and
        // fetch go together here because the fetches are what count, even when they return an
        // empty list.
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            other.reloadLimitsOfEnergyControlTable();
            other.getListViewLimitsOfEnergyControlData();
        }
        // QTRY_VERIFY keeps the event loop running while it waits, so a deletion that is only
        // scheduled also gets done.
        QTRY_VERIFY(std::all_of(built.begin(), built.end(), [](const QPointer<QObject> &row) { return row.isNull(); }));
    }

    // A change of the temperature unit rebuilds the table; the old rows go once the
    // table has fetched enough newer ones.
    void temperatureUnitChange()
    {
        useHotAir(2000, 1800, 500);
        popup()->reloadLimitsOfEnergyControlTable();
        // The rows from before the change are kept as guarded pointers, to check first that they
        // survive and later that they go.
        QList<QPointer<QObject>> old;
        for (QObject *row : popup()->getListViewLimitsOfEnergyControlData())
            old << row;
        QSignalSpy refreshed(popup(), &Popup::refreshEnergyTable);
        V::setUmschaltung_Celsius_Fahrenheit(true);
        // Setting the flag alone rebuilds nothing. The home screen's slot carries the change to
        // the popup, which signals the table once.
        home()->onTemperatureUnitChanged();
        QCOMPARE(refreshed.count(), 1);
        const QList<QObject *> rows = popup()->getListViewLimitsOfEnergyControlData();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(1)->property("energyCurrentValue").toString(), QStringLiteral("392"));
        // One rebuild makes four new objects, and the old ones must still exist at this point: the
        // view lets go of them only after it has handled the refresh.
        for (const QPointer<QObject> &row : old) {
            QVERIFY(row);
            QVERIFY(!rows.contains(row.data()));
        }
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            home()->onTemperatureUnitChanged();
            popup()->getListViewLimitsOfEnergyControlData();
        }
        QTRY_VERIFY(std::all_of(old.begin(), old.end(), [](const QPointer<QObject> &row) { return row.isNull(); }));
    }

    void rowSignalsOnlyChanges()
    {
        HMI::CEnergyControlData row;
        QSignalSpy changed(&row, &HMI::CEnergyControlData::energyCurrentValueChanged);
        // Setting 1, 1 and 2 gives two signals, as the repeated value is no change.
        row.setEnergyCurrentValue("1");
        row.setEnergyCurrentValue("1");
        row.setEnergyCurrentValue("2");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(row.energyVariable(), QString());
    }

    // ---- hot-air unit: the energy step ---------------------------------------------------

    void energyStep_data()
    {
        // A step moves the air heater by a share of its maximum and the air flow by a share of its
        // own: 2 % of 2500 is 50 and 1 % of 2000 is 20. Raising from 2000 and 500 therefore gives
        // 2050 and 520. The nozzle stays as it is but enters the check of the difference. Each new
        // value must lie strictly between its limits, or the whole step is refused.
        QTest::addColumn<int>("direction");
        QTest::addColumn<Module>("m1");
        QTest::addColumn<Module>("m35");
        QTest::addColumn<QVector<int>>("plc"); // air heater, nozzle, air flow
        QTest::addColumn<int>("airHeater"); // -1: refused
        QTest::addColumn<int>("airFlow");
        // T_max 250.0, 2 % steps, difference 10.0 to 40.0, air 10.0 to 200.0 with 1 % steps.
        QTest::newRow("raise") << 0 << Module {} << Module {} << QVector<int> {2000, 1800, 500} << 2050 << 520;
        // The mirrored step, 2000 - 50 and 500 - 20. The new difference of 150 lies inside 100 to
        // 400.
        QTest::newRow("lower") << 1 << Module {} << Module {} << QVector<int> {2000, 1800, 500} << 1950 << 480;
        QTest::newRow("raise past the difference")
            << 0 << Module {} << Module {} << QVector<int> {2150, 1800, 500} << -1 << 0;
        // 2450 + 50 reaches 2500 itself, which is refused. The difference of 300 lies inside the
        // widened range, so the temperature limit alone decides.
        QTest::newRow("raise to T_max exactly")
            << 0 << Module {} << Module {{52, 0}, {53, 1000}} << QVector<int> {2450, 2200, 500} << -1 << 0;
        // 1250 - 50 is the minimum of 1200. The lower limit of the difference is set to 0 because
        // the new difference of 100 would otherwise be refused as well and hide the reason under
        // test.
        QTest::newRow("lower to T_min exactly")
            << 1 << Module {} << Module {{52, 0}, {53, 1000}} << QVector<int> {1250, 1100, 500} << -1 << 0;
        // 1980 + 20 is the maximum of 2000. The temperature step to 2050 would be allowed, but
        // neither value may change alone.
        QTest::newRow("raise to Q_max exactly")
            << 0 << Module {} << Module {} << QVector<int> {2000, 1800, 1980} << -1 << 0;
        // 120 - 20 is the minimum of 100, while the temperature and the difference would pass.
        QTest::newRow("lower to Q_min exactly")
            << 1 << Module {} << Module {} << QVector<int> {2000, 1800, 120} << -1 << 0;
        // 2000 - 50 - 1850 leaves a difference of exactly 100, which is already too small.
        QTest::newRow("lower to the difference minimum exactly")
            << 1 << Module {} << Module {} << QVector<int> {2000, 1850, 500} << -1 << 0;
        // The difference is 50 and would grow to 100. Even a step in the right direction is
        // refused as long as its result is not inside the limits.
        QTest::newRow("raise below the difference minimum")
            << 0 << Module {} << Module {} << QVector<int> {1850, 1800, 500} << -1 << 0;
        // The counterpart from above: the difference would shrink from 450 to 400 and is still
        // refused, since 400 is the limit itself.
        QTest::newRow("lower above the difference maximum")
            << 1 << Module {} << Module {} << QVector<int> {2250, 1800, 500} << -1 << 0;
        // 0.3 % of 2500 is 7.5 tenths. The fraction is dropped and not rounded, so 2000 becomes
        // 2007 and not 2008.
        QTest::newRow("0.75 degrees truncated")
            << 0 << Module {} << Module {{50, 3}} << QVector<int> {2000, 1800, 500} << 2007 << 520;
        // 0.1 % of 2000 is exactly 2 tenths, so 1507 must become 1509. A calculation that loses a
        // tiny fraction before truncating would end at 1508.
        QTest::newRow("0.1 % of 200.0 exactly")
            << 0 << Module {{77, 2000}} << Module {{50, 1}} << QVector<int> {1507, 1400, 500} << 1509 << 520;
    }
    void energyStep()
    {
        QFETCH(int, direction);
        QFETCH(Module, m1);
        QFETCH(Module, m35);
        QFETCH(QVector<int>, plc);
        QFETCH(int, airHeater);
        QFETCH(int, airFlow);
        useModules(m1, m35);
        useHotAir(plc.at(0), plc.at(1), plc.at(2));
        QSignalSpy refreshed(popup(), &Popup::refreshEnergyTable);
        // 0 raises and 1 lowers, the same numbers that are cast to ChangeEnergyOfTavrin further
        // down.
        if (direction == 0)
            popup()->m_ib_IncreaseEnergy_Click();
        else
            popup()->m_ib_DecreaseEnergy_Click();
        // A refused step writes no variable and rebuilds no table. Asking once more through
        // changeEnergyOfTavrin() shows that the refusal is also reported as false.
        if (airHeater < 0) {
            QVERIFY(writtenNames().isEmpty());
            QCOMPARE(refreshed.count(), 0);
            QVERIFY(!popup()->changeEnergyOfTavrin(Popup::ChangeEnergyOfTavrin(direction)));
            return;
        }
        // Exactly two writes, first the air heater and then the air flow. The nozzle must not
        // appear.
        QCOMPARE(writtenNames(), (QStringList {kAirHeater, kAirFlow}));
        QCOMPARE(writesOf(kAirHeater), QVariantList {airHeater});
        QCOMPARE(writesOf(kAirFlow).first().toInt(), airFlow);
        QCOMPARE(refreshed.count(), 1);
        // The rebuilt table already shows the new temperature. Format g drops trailing zeros, so
        // 2050 reads 205 and 2007 reads 200.7.
        QCOMPARE(popup()->getListViewLimitsOfEnergyControlData().at(1)->property("energyCurrentValue").toString(),
                 QString::number(airHeater / 10.0, 'g', 6));
        // The air flow is the PLC's WORD.
        QTRY_COMPARE(sim().value(kSym + kAirFlow).toUInt(), uint(airFlow));
    }

    // ---- hot-air unit: cartridge tests ---------------------------------------------------

    void extensiveCartridgeTest()
    {
        setBySimulator(kVonVisu2, 0x1005u);
        sim().clear();
        const int tests = m_cartridge->testCount();
        popup()->m_ib_Tavrin_ExtensiveCartridgeTest_Click();
        // The click sets bit 0x200 and keeps the rest: 0x1005 becomes 0x1205.
        QCOMPARE(writesOf(kVonVisu2), QVariantList {0x1205u});
        QCOMPARE(m_cartridge->testCount(), tests + 1);
        // The PLC ends its test; the popup never clears the bit.
        QTRY_COMPARE(AppService::getValue(kMachine + kVonVisu2).toUInt(), 0x1005u);
        // Still one write, although the word has changed back. The second change came from the
        // simulator, and its own changes are not part of the record.
        QCOMPARE(writesOf(kVonVisu2).size(), 1);
        // The bit is clear again, so a further click gives the PLC a new edge and starts another
        // test.
        popup()->m_ib_Tavrin_ExtensiveCartridgeTest_Click();
        QCOMPARE(m_cartridge->testCount(), tests + 2);
        QCOMPARE(writesOf(kVonVisu2).last().toUInt(), 0x1205u);
        QTRY_COMPARE(simWord(kVonVisu2), 0x1005u);
    }

    void rapidCartridgeTest_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<quint32>("wordBefore");
        QTest::addColumn<qint32>("system3Before");
        // The choice is bit 0x400 both in the command word and in the parameter at position 94.
        // The other bits, 0x5 and 0x3, differ between the two so that a mix-up would show.
        QTest::newRow("check") << true << 0x5u << 0x3;
        QTest::newRow("uncheck") << false << 0x405u << 0x403;
    }
    void rapidCartridgeTest()
    {
        QFETCH(bool, checked);
        QFETCH(quint32, wordBefore);
        QFETCH(qint32, system3Before);
        useModules({{94, system3Before}});
        setBySimulator(kVonVisu2, wordBefore);
        sim().clear();
        popup()->ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed(checked);
        // One write for the PLC, and below it the same choice in module 1, where it lasts until
        // the next start.
        QCOMPARE(writesOf(kVonVisu2), QVariantList {checked ? 0x405u : 0x5u});
        QCOMPARE(storedParameter(1, 94), checked ? 0x403 : 0x3);
    }

    // At start the stored choice goes to the check box and the PLC.
    void rapidCartridgeTestAtStart_data()
    {
        QTest::addColumn<qint32>("system3");
        QTest::newRow("on") << 0x401;
        QTest::newRow("off") << 0x1;
    }
    void rapidCartridgeTestAtStart()
    {
        QFETCH(qint32, system3);
        useModules({{94, system3}});
        // The PLC starts with the opposite of the stored choice, so a popup that wrote nothing
        // would fail: stored on goes from 0x1 to 0x401, stored off from 0x401 to 0x1.
        setBySimulator(kVonVisu2, 0x1u | (system3 & 0x400 ? 0u : 0x400u));
        // A second popup, because the shared one took over its choice when the backend started.
        // Construction alone has to set the check box and the PLC bit.
        Popup other(*HMI::current().window, *HMI::current().home, *HMI::current().session);
        const bool on = (system3 & 0x400) != 0;
        QCOMPARE(other.controlPropertyData()->value("m_Tavrin_AutomaticRapidCartridgeTest.Checked").toBool(), on);
        QTRY_COMPARE(simWord(kVonVisu2), on ? 0x401u : 0x1u);
        // Taking the choice over must not write it back changed.
        QCOMPARE(storedParameter(1, 94), system3);
    }

    void airHeaterMinimum()
    {
        popup()->setTavrinLufterhitzerMinTemp(1500);
        QCOMPARE(map()->value("Temp_m_varin16.LimitMin.Value").toInt(), 1500);
        // The type is checked as well, since toInt() above would accept a text or a floating point
        // number too.
        QCOMPARE(map()->value("Temp_m_varin16.LimitMin.Value").type(), QVariant::Int);
    }

    // ---- the pages -----------------------------------------------------------------------------

    void loadCheck_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("published");
        // Each page is loaded twice: in the running engine, and without one, where nothing is
        // published and missing objects must not cause load problems.
        for (const char *file : {"SetupGlueBoxScreen", "SetupTavrinScreen", "SetupGlueBoxSlider"}) {
            QTest::addRow("%s, running backend", file) << QString::fromLatin1(file) << true;
            QTest::addRow("%s, nothing published", file) << QString::fromLatin1(file) << false;
        }
    }
    void loadCheck()
    {
        QFETCH(QString, file);
        QFETCH(bool, published);
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        const QUrl url(kPages + file + QStringLiteral(".qml"));
        const QStringList problems = published ? TestSupport::qmlLoadProblems(url, options, engine())
                                               : TestSupport::qmlLoadProblems(url, options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The page starts each slider from the PLC's target and follows dwVorwahlVonVisu2.
    void glueBoxPage()
    {
        setBySimulator(kPreTarget, 5000);
        setBySimulator(kFinalTarget, 4000);
        // Positions as an earlier visit may have left them, one of them not even a number. Loading
        // the page has to replace both with the PLC's targets.
        boxMap()->insert("preHeatingSlider.sliderValue", 7000);
        boxMap()->insert("finalHeatingSlider.sliderValue", QStringLiteral("x"));
        AppService::setValue(QStringLiteral("glueBoxFinalHeatUnit.vwShapeData"), true);
        std::unique_ptr<QQuickItem> page = createPage(QStringLiteral("SetupGlueBoxScreen"));
        QVERIFY(page);
        QCOMPARE(boxMap()->value("preHeatingSlider.sliderValue").toInt(), 5000);
        QCOMPARE(boxMap()->value("finalHeatingSlider.sliderValue").toInt(), 4000);
        QCOMPARE(Popup::getActiveGlueAggregat(), Popup::GlueBoxIsActiveGlueAggregat);
        QQuickItem *slider = child(page.get(), QStringLiteral("preHeatingSlider"));
        QVERIFY(slider);
        QCOMPARE(slider->property("value").toInt(), 5000);
        // Power is held in hundredths of a percent, so 5000 is shown as 50 %.
        QCOMPARE(child(slider, QStringLiteral("valueText"))->property("text").toString(), QStringLiteral("50 %"));
        QVERIFY(child(page.get(), QStringLiteral("glueBoxUnits"))->isVisible());

        // The PLC switches the final heating zone off itself.
        sim().setValue(kSym + kVonVisu2, 8388608u);
        // A set bit means off, so the shape value drops to false. First the published value is
        // awaited, then the item on the page that is bound to it.
        QTRY_VERIFY_WITH_TIMEOUT(!AppService::getValue(QStringLiteral("glueBoxFinalHeatUnit.vwShapeData")).toBool(),
                                 2000);
        QTRY_COMPARE(child(page.get(), QStringLiteral("glueBoxFinalHeatUnit"))->property("vwShapeData").toInt(), 0);

        // The level changes while the page is open. The unit buttons and the offset must disappear
        // without loading the page again.
        setLevel(200);
        QVERIFY(!child(page.get(), QStringLiteral("glueBoxUnits"))->isVisible());
        QVERIFY(!child(page.get(), QStringLiteral("preHeatingSliderOffset"))->isVisible());
    }

    // Shown where the PLC holds no zone target, the page clears the positions left
    // from an earlier visit: leaving asks nothing and writes no target.
    void glueBoxPageWithoutTargets()
    {
        setBySimulator(kPreTarget, 5000);
        setBySimulator(kFinalTarget, 5000);
        boxMap()->insert("preHeatingSlider.sliderValue", 7000);
        boxMap()->insert("finalHeatingSlider.sliderValue", 3000);
        // An empty map under the same name in a child context hides the plcData of the root
        // context for this page only. The map and the context are declared before the page, so
        // they are still there when it is destroyed.
        QQmlPropertyMap noTargets;
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("plcData"), &noTargets);
        QQmlComponent component(engine(), QUrl(kPages + QStringLiteral("SetupGlueBoxScreen.qml")));
        std::unique_ptr<QObject> page(component.create(&context));
        QVERIFY2(page, qPrintable(component.errorString()));
        // Cleared means an invalid value and not 0, because 0 would count as a position and could
        // be written as a target.
        for (const char *key : {"preHeatingSlider.sliderValue", "finalHeatingSlider.sliderValue"})
            QVERIFY2(!boxMap()->value(QLatin1String(key)).isValid(), key);

        QSignalSpy boxClosed(glueBox(), &GlueBox::closeWindow);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
        popup()->onClosing();
        QCOMPARE(messageBoxesShown(), 0);
        QCOMPARE(boxClosed.count(), 1);
        // Even an explicit apply must skip both zones, as their positions are gone.
        glueBox()->applySliderValues();
        QVERIFY(writesOf(kPreTarget).isEmpty());
        QVERIFY(writesOf(kFinalTarget).isEmpty());
    }

    void tavrinPage()
    {
        useHotAir(2000, 1800, 500);
        map()->insert("tavrinAggregatScreen.Visible", true);
        map()->insert("tavrinEnergyControlRect.Visible", true);
        // Checked in the map while the PLC bit is still clear, so the bit can only come from the
        // page once it is loaded.
        map()->insert("m_Tavrin_AutomaticRapidCartridgeTest.Checked", true);
        setBySimulator(kVonVisu2, 0x1u);
        sim().clear();
        std::unique_ptr<QQuickItem> page = createPage(QStringLiteral("SetupTavrinScreen"));
        QVERIFY(page);
        QCOMPARE(Popup::getActiveGlueAggregat(), Popup::TavrinIsActiveGlueAggregat);
        // The check box reports the state it loads with.
        QTRY_COMPARE(simWord(kVonVisu2), 0x401u);
        QQuickItem *table = child(page.get(), QStringLiteral("m_TableLimitsOfEnergyControl"));
        QVERIFY(table);
        // The table fills itself after loading, without a reload from the test. After the energy
        // step it must again show four rows, not eight.
        QTRY_COMPARE(table->property("rowCount").toInt(), 4);
        popup()->m_ib_IncreaseEnergy_Click();
        QTRY_COMPARE(table->property("rowCount").toInt(), 4);
        QCOMPARE(popup()->getListViewLimitsOfEnergyControlData().at(1)->property("energyCurrentValue").toString(),
                 QStringLiteral("205"));
        // The way back through the page: the map changes the check box, and the check box clears
        // bit 0x400 in the PLC.
        map()->insert("m_Tavrin_AutomaticRapidCartridgeTest.Checked", false);
        QTRY_COMPARE(simWord(kVonVisu2), 0x1u);
        Popup::setActiveGlueAggregat(Popup::GlueBoxIsActiveGlueAggregat);
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("size");
        for (int size : {10, 15, 21}) {
            QTest::addRow("glue box, %d", size) << "SetupGlueBoxScreen" << size;
            QTest::addRow("hot-air unit, %d", size) << "SetupTavrinScreen" << size;
        }
    }
    void screenshots()
    {
        QFETCH(QString, page);
        QFETCH(int, size);
        useHotAir(2000, 1800, 500);
        setBySimulator(kPreTarget, 5000);
        setBySimulator(kFinalTarget, 6000);
        map()->insert("tavrinAggregatScreen.Visible", true);
        map()->insert("tavrinEnergyControlRect.Visible", true);
        // Parts that are shown only when the popup's map says so are switched on here, since no
        // case before this one is sure to have done it.
        for (const char *key : {"m_pb16.Visible", "Temp_m_varin16.Visible", "m_pb18.Visible", "Temp_m_varin18.Visible",
                                "m_MyVarIn_CurrentAirflow.Visible"})
            map()->insert(QLatin1String(key), true);
        map()->insert("m_pb16.imageList", QStringList {"Image_020_LW_TavrinTemp_0"});
        map()->insert("m_pb18.imageList", QStringList {"Image_020_LW_TavrinWorkSet_0"});
        // The display fields take the HMI's full variable name, hence kMachine and not kSym. One
        // decimal place fits the stored tenths, so 2000 reads 200.0.
        map()->insert("Temp_m_varin16.VWItem.Name", kMachine + kAirHeater);
        map()->insert("Temp_m_varin16.VWItem.DecPoint", 1);
        map()->insert("Temp_m_varin18.VWItem.Name", kMachine + kAirFlow);
        map()->insert("Temp_m_varin18.VWItem.DecPoint", 1);
        popup()->reloadLimitsOfEnergyControlTable();
        // The size has to be in the map before the signal goes out and before the page is created,
        // so that the page is laid out for it from the start.
        home()->controlPropertyData()->insert(QStringLiteral("byPLC1_Displaysize"), size);
        emit home()->displaySizeChanged(uint(size));
        std::unique_ptr<QQuickItem> item = createPage(page);
        QVERIFY(item);
        QTest::qWait(50);
        PANEL_REVIEW_SCREENSHOT(item.get(), QStringLiteral("setup_%1_%2").arg(page.toLower()).arg(size));
        // The page is destroyed before the size goes back to 10, so it does not lay itself out
        // once more. init() does not reset the size, which makes the restore below necessary for
        // later rows.
        item.reset();
        home()->controlPropertyData()->insert(QStringLiteral("byPLC1_Displaysize"), 10);
        emit home()->displaySizeChanged(10u);
        Popup::setActiveGlueAggregat(Popup::GlueBoxIsActiveGlueAggregat);
    }
};

// The test class with Q_OBJECT is defined in this source file, so its moc output has to be
// included here, after the class.
PANEL_TEST_MAIN_IMPL(QApplication, TestSetupGlueTavrin)
#include "tst_setupgluetavrin.moc"
