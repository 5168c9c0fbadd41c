/*
 * Checks the glue setup page by acting as the operator and then reading the effects back from the
 * simulator's write log, the property maps that feed the QML, the recorded calls on the home page
 * and the stored configuration. One backend and one simulator serve the whole run, so init()
 * restores parameters, glue programs, user level and PLC values before a case starts. openPage()
 * is the usual way in and clears both logs at its end, so a case counts what happens after it.
 * Values travel to and from the simulator with a delay: expected ones are polled for, while
 * missing writes are checked after a fixed wait.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setupgluebox.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Popup = HMI::CSetupPopupScreen;
using GlueBox = setup::setupGlueBoxScreen;
using Util = CL_Home::Util;
using V = HMI::VWVariables;
using C = Config::Constants;
using Module = QMap<int, qint32>;

// The members of V_Maschine.
const QString kMachine = VorlaFixture::kHmi + QStringLiteral("V_Maschine.");
// The same variables as under kMachine, but by the name the simulator knows. The paths below carry
// no prefix: kMachine goes in front for AppService, kSym for the simulator.
const QString kSym = QStringLiteral("Application.GV_Visu.V_Maschine.");
const QString kSetup = QStringLiteral("Prog.bSetup");
const QString kPreTarget = QStringLiteral("Ag021_GB.diTargetPowerPreHeatingZone");
const QString kFinalTarget = QStringLiteral("Ag021_GB.diTargetPowerFinalHeatingZone");
const QString kTempLeimSoll = QStringLiteral("Ag020_LW.diTempLeimSoll");
const QString kLeimTemp = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kVonVisu2 = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2");
// Serves twice: as the object name of the key in the window, and as the prefix of its ".Visible"
// and ".Enabled" entries in the home map.
const QString kGlueKey = QStringLiteral("m_pb020_LW_Heizung");
const QString kPage = QStringLiteral("SetupGlueAggregats");
const QString kPages = QStringLiteral("qrc:/Forms/Pages/Home/Setup/");
const QString kPageUrl = kPages + QStringLiteral("SetupGlueAggregats.qml");
// Stored as number 98 of module 1 by useModules(), which casts it because module values are
// signed.
const quint32 kOptions98 = C::uiMask021_GB_Option | 64u | 4096u;

// Plain int copies of the enum values, because test columns, configuration values and QCOMPARE
// operands here are all int.
constexpr int kGluePot = Popup::GluePotIsActiveGlueAggregat;
constexpr int kGlueBox = Popup::GlueBoxIsActiveGlueAggregat;
constexpr int kTavrin = Popup::TavrinIsActiveGlueAggregat;

// Looks the text up just as the screen's own context does, so a comparison holds in whatever
// language is loaded. Without a translation, Qt returns the key itself.
QString trGlueBox(const char *key)
{
    return QCoreApplication::translate("setup::setupGlueBoxScreen", key);
}

// The context matters: "ApplyTemperatureSettings" exists here and in the glue box context, and
// leaving() tells by it which of the two asked the question.
QString trPopup(const char *key)
{
    return QCoreApplication::translate("HMI::CSetupPopupScreen", key);
}

// Creates missing folders and replaces any old content. True needs both a successful open and a
// write of the full length; the file is closed on return, so a reader called next finds the whole
// text.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Six glue programs of a standard pot, numbers 1 to 6.
QByteArray glueFile()
{
    QByteArray text;
    for (int number = 1; number <= 6; ++number) {
        Program::Kleberliste program;
        program.setNummer(number);
        program.setTyp(0);
        // Gives each program its own temperature, from 1710 for number 1 to 1760 for number 6.
        // List rows count from 0, so row 2 shows number 3.
        program.setSolltemperatur(1700 + number * 10);
        program.setSolltemperaturVS(1800);
        program.setZeitTempausgleichStandardbecken(30);
        program.setZeitTempausgleichVSLeer(31);
        program.setZeitTempausgleichVSVoll(32);
        program.setTempOffsetStandBy(33);
        program.setZeitStandBy(34);
        program.setZeitAUS(35);
        program.setBezeichnung1(QStringLiteral("Glue %1").arg(number));
        text += program.ToString().toUtf8() + "\n";
    }
    return text;
}

// The adjacent literals join into one text of twelve lines, one for each field key. initTestCase()
// must write it before the backend starts.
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
                                "BEZ1;28;;0;0;0\n"
                                "BEZ2;28;;0;0;0\n";

} // namespace

// The glue aggregate page in the running backend's main window against the PLC
// simulator: opened by the glue station's key in setup mode, its tabs, its soft-key
// bar by glue aggregate and display size, and the ways of leaving it.
class TestSetupGlueAggregats : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // The accessors fetch their object anew at each call instead of keeping pointers. Most of them
    // go through home() without a null check, so they may be used only after the fixture has
    // started.
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static GlueBox *glueBox() { return popup()->getSetupGlueBoxScreenObject(); }
    // The glue box keeps its slider values in a map of its own, while the tab, status line and
    // soft-key entries are in the popup's map().
    static QQmlPropertyMap *boxMap() { return glueBox()->controlPropertyData(); }
    static QQmlPropertyMap *homeMap() { return home()->controlPropertyData(); }
    static HMI::CMessageBoxDialog *messageBox() { return home()->getMessageBoxDialogBackend(); }
    // A page created in this engine runs beside the backend's own QML. loadCheck() leaves the
    // engine out when it wants a page with nothing published.
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }

    // Null when the main window is not a QQuickWindow or holds no item of that name.
    static QQuickItem *windowItem(const QString &name)
    {
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        return window ? TestSupport::findItem(window->contentItem(), name) : nullptr;
    }
    // Null until the page has been shown for the first time, which is why init() and cleanup()
    // test the pointer before asking for visibility.
    static QQuickItem *page() { return windowItem(kPage); }
    static QObject *homeRoot() { return windowItem(QStringLiteral("homeRoot")); }
    // Entries are written as calls, such as "hideSetupScreens()", whereas callCount() takes the
    // bare name without brackets.
    static QStringList calls() { return VorlaFixture::BackendFixture::homePageCalls(); }
    static int callCount(const QString &name)
    {
        return VorlaFixture::BackendFixture::homePageCallArguments(name).size();
    }
    static int messageBoxesShown() { return callCount(QStringLiteral("showMessageDialogBoxScreen")); }

    // Changes the value on the PLC side and waits until the backend has received it; without the
    // wait a page opened next could still read the old value. Both sides are compared as text,
    // since the two may hold the number in different types.
    void setBySimulator(const QString &path, const QVariant &value)
    {
        sim().setValue(kSym + path, value);
        QTRY_COMPARE(AppService::getValue(kMachine + path).toString(), value.toString());
    }
    // Collects the values written to one variable, in order and with repeats, so comparing the
    // whole list also catches a second write of the same value. Clearing the simulator empties
    // this log but keeps the variables' values.
    QVariantList writesOf(const QString &path)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                values << write.value;
        return values;
    }

    // Must run before the fixture is prepared, so that the backend starts with these parameters.
    // init() repeats it to give every case the same ones.
    static void useModules()
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(
            1, {{0, 0}, {98, qint32(kOptions98)}, {74, 1000}, {75, 2400}, {76, 1200}, {77, 2500}, {88, 1}, {94, 0}}));
        QVERIFY(
            VorlaFixture::writeParameterModule(35, {{7, 100}, {8, 2000}, {50, 20}, {51, 10}, {52, 100}, {53, 400}}));
        QVERIFY(VorlaFixture::writeParameterModule(36,
                                                   {{13, 1500},
                                                    {58, 1000},
                                                    {59, 9000},
                                                    {60, 2000},
                                                    {61, 8000},
                                                    {62, 1234},
                                                    {63, 5},
                                                    {64, 12},
                                                    {65, -7},
                                                    {66, -50},
                                                    {67, 50},
                                                    {68, -60},
                                                    {69, 60}}));
        // Comes last, once all four modules have been written.
        Parameters::ParameterAccess::finalize();
    }
    // Takes the level as a number and casts it. init() sets 400, at which the fifth status line
    // shows; 200 is too low for it.
    static void setLevel(int level)
    {
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    // An invalid QVariant stands for a machine that reports no display size: the entry's value is
    // cleared, so QML reads undefined instead of a number.
    static void setDisplaySize(const QVariant &size)
    {
        if (size.isValid())
            homeMap()->insert(QStringLiteral("byPLC1_Displaysize"), size);
        else
            homeMap()->clear(QStringLiteral("byPLC1_Displaysize"));
    }
    // Needs an existing page. A misspelt property name gives an invalid QVariant, which toInt()
    // turns into 0, the same number as the first tab.
    static QVariant pageValue(const char *property) { return page()->property(property); }

    // Opens the page with the glue station's key in setup mode, with the glue
    // aggregate that the configuration names (the popup restores it on opening).
    void openPage(int aggregat)
    {
        // Has to be stored before the key is touched, because opening the popup takes the active
        // aggregate from here.
        Config::Configuration::setKeyValues(QStringLiteral("LastSelectedGlueAggregat"), aggregat);
        AppService::setValue(kMachine + kSetup, true);
        // The key opens the setup page only in setup mode, so the change must have arrived at the
        // PLC before the touch.
        QTRY_COMPARE(sim().value(kSym + kSetup).toBool(), true);
        // Both entries are set by hand, so that the touch does not depend on whether the simulated
        // machine state offers the key.
        homeMap()->insert(kGlueKey + QStringLiteral(".Visible"), true);
        homeMap()->insert(kGlueKey + QStringLiteral(".Enabled"), true);
        QQuickItem *key = windowItem(kGlueKey);
        QVERIFY(key);
        QVERIFY(QMetaObject::invokeMethod(key, "touch"));
        // Checked without waiting: the touch sets the station and shows the page before it
        // returns. The casts give QCOMPARE two operands of the same type.
        QCOMPARE(int(popup()->getAggregat()), int(Popup::Heizung));
        QVERIFY(page());
        QVERIFY(page()->isVisible());
        QCOMPARE(int(Popup::getActiveGlueAggregat()), aggregat);
        // Settling comes before clearing, so that late writes and calls caused by opening do not
        // count as effects of the case.
        TestSupport::settle(100);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }
    // Leaves the page without its leave logic mattering: an open question is
    // answered with No.
    void closePage()
    {
        // Hiding may raise the close question on the glue box or glue pot. The No below goes
        // straight to the popup, not through the dialog, and does no harm when nothing was asked.
        // Callers make sure that the page exists.
        if (page() && page()->isVisible())
            QVERIFY(QMetaObject::invokeMethod(homeRoot(), "hideSetupScreens"));
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        QVERIFY(!page()->isVisible());
    }
    // The glue-pot tab on program row r, the program at r in force.
    void gluePotInForce(int row)
    {
        // Selected row, highlighted row and loaded program all end up at the same row, so the page
        // sees no change yet. A later highlightRow() with another row creates the difference that
        // leads to a question or an activation.
        map()->insert("m_listStatus.SelectedIndex", row);
        highlightRow(row);
        popup()->LoadKleberlisteToPLC(row, 0);
        // Loading writes to the PLC as well. Those writes must be in the log before it is cleared,
        // or they would look like an applied program later.
        TestSupport::settle(50);
        sim().clear();
    }
    // The glue list of the glue-pot tab; null while the tab is not shown.
    static QObject *glueList()
    {
        // A tab's content exists only while its loader is active, so each step may yield null. An
        // invalid property also converts to a null pointer here.
        QQuickItem *loader = TestSupport::findItem(page(), QStringLiteral("gluePotTabLoader"));
        QObject *gluePot = loader ? loader->property("item").value<QObject *>() : nullptr;
        return gluePot ? gluePot->property("glueList").value<QObject *>() : nullptr;
    }
    // The operator touches a row of the glue program list.
    static void highlightRow(int row)
    {
        QObject *list = glueList();
        QVERIFY(list);
        QObject *view = list->property("statusList").value<QObject *>();
        QVERIFY(view);
        // Changes the index on the QML view, not in the map, and then checks that the view has
        // passed it on to the map, where the backend reads the highlighted row.
        view->setProperty("currentIndex", row);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), row);
    }
    // The pre-heating slider moved by the operator.
    static bool movePreHeatingSlider(int value)
    {
        QQuickItem *slider = TestSupport::findItem(page(), QStringLiteral("preHeatingSlider"));
        if (!slider)
            return false;
        // Setting the value alone does not count as an operator's move, so the signal is raised as
        // well. The value goes first, so a handler finds the new one in the slider and in the
        // argument alike. False means that no slider is loaded, as on the other tabs.
        slider->setProperty("value", value);
        return QMetaObject::invokeMethod(slider, "moved", Q_ARG(qreal, value));
    }
    static bool pressSoftKey(int key)
    {
        // Calls the page directly and so bypasses the key item, which also reaches a key that
        // shows no icon. Untyped QML parameters are QVariants, hence the argument type.
        return QMetaObject::invokeMethod(page(), "softKeyClicked", Q_ARG(QVariant, key));
    }
    static bool clickHomeKey()
    {
        // A real click at the middle of the key, so it fails if the key cannot be found, unlike a
        // direct call of the page's handler.
        return TestSupport::clickCentre(TestSupport::findItem(page(), QStringLiteral("homeKey")));
    }

private slots:
    void initTestCase()
    {
        useModules();
        // An empty text means success; otherwise it is the reason and is shown with the failure.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // These three files lie between prepare() and start() so that they are in place when the
        // backend comes up.
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\n"));
        QVERIFY(writeText(C::strHELP_DIR + "KleberlisteDEF.txt", kDefinitions));
        QVERIFY(writeText(C::strDATA_DIR + "Kleberliste.csv", glueFile()));
        // Behaviours are added before the start, so the simulator already answers the backend's
        // first requests.
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack")));
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("cartridge-test")));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        QVERIFY(glueBox());
        QVERIFY(!page()); // made when it is first shown
    }
    void cleanupTestCase()
    {
        // This static pointer outlives the fixture, so it is cleared before the backend goes away.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }
    void init()
    {
        useModules();
        setLevel(400);
        setDisplaySize(10);
        // deleteKey() takes a program out, so the file is written afresh and then read again; both
        // steps are needed to get back to six programs in memory.
        QVERIFY(writeText(C::strDATA_DIR + "Kleberliste.csv", glueFile()));
        Util::ReadKleberliste();
        if (page() && page()->isVisible())
            closePage();
        // No close question stays pending from an earlier case.
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        // The starting value of both heating zones. The cases move the slider to 6000, 7000 or
        // 8000, so an applied value differs from it.
        setBySimulator(kPreTarget, 5000);
        setBySimulator(kFinalTarget, 5000);
        setBySimulator(kLeimTemp, 0);
        setBySimulator(kVonVisu2, 0);
        // Done last, because the steps above may leave entries in either log.
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }
    void cleanup()
    {
        // Runs after a failed case too, when the page may still be open with its question
        // unanswered.
        if (page() && page()->isVisible())
            closePage();
        // Dialogs that a case opened do not cover the next one's keys.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "hideAllScreens"));
        setDisplaySize(10);
    }

    // ---- the page and its tabs -----------------------------------------------------------

    // The glue station's key opens the page on the tab of the active glue aggregate;
    // a tab chosen announces its glue aggregate.
    void opensOnActiveTab_data()
    {
        // The tab is a position from left to right and not the enum value of the aggregate, so the
        // two are given separately.
        QTest::addColumn<int>("aggregat");
        QTest::addColumn<int>("tab");
        QTest::newRow("glue pot") << kGluePot << 0;
        QTest::newRow("glue box") << kGlueBox << 1;
        QTest::newRow("hot-air unit") << kTavrin << 2;
    }
    void opensOnActiveTab()
    {
        QFETCH(int, aggregat);
        QFETCH(int, tab);
        openPage(aggregat);
        QCOMPARE(pageValue("currentTab").toInt(), tab);
        const QStringList loaders {"gluePotTabLoader", "glueBoxTabLoader", "tavrinTabLoader"};
        // Exactly one loader may hold an item: the one of the current tab. The other two must
        // exist but be empty.
        for (int k = 0; k < loaders.size(); ++k) {
            QQuickItem *loader = TestSupport::findItem(page(), loaders.at(k));
            QVERIFY(loader);
            QCOMPARE(loader->property("item").value<QObject *>() != nullptr, k == tab);
        }
        for (const char *name : {"gluePotTab", "glueBoxTab", "tavrinTab"})
            QVERIFY2(TestSupport::findItem(page(), QLatin1String(name))->isVisible(), name);

        // Another tab makes its aggregate the active one, with its soft keys.
        const int other = (tab + 1) % 3;
        // Adding 1 modulo 3 wraps round: tab 0 leads to 1, 1 to 2 and 2 to 0, so over the three
        // rows every tab is entered once by a click.
        QVERIFY(TestSupport::clickCentre(
            TestSupport::findItem(page(), QStringList {"gluePotTab", "glueBoxTab", "tavrinTab"}.at(other))));
        QCOMPARE(pageValue("currentTab").toInt(), other);
        QCOMPARE(int(Popup::getActiveGlueAggregat()), QList<int>({kGluePot, kGlueBox, kTavrin}).at(other));
        // The bar's entries carry the glue pot's prefix for all three aggregates. The hot-air unit
        // has nothing to save, so its icon is empty.
        QCOMPARE(map()->value("gluePotSetup.Softkey1.iconSources").toString(),
                 other == 2 ? QString() : QStringLiteral("SaveSD"));
    }

    // Without the options the two tabs are not offered; the page opens on the glue pot.
    void tabsFollowTheOptions()
    {
        // Opens on tab 1 while all tabs are still offered, and takes the two options away
        // afterwards. The page must therefore follow the map while it is shown.
        openPage(kGlueBox);
        map()->insert("glueBoxAggregatScreen.Visible", false);
        map()->insert("tavrinAggregatScreen.Visible", false);
        QVERIFY(!TestSupport::findItem(page(), QStringLiteral("glueBoxTab"))->isVisible());
        QVERIFY(!TestSupport::findItem(page(), QStringLiteral("tavrinTab"))->isVisible());
        // Choosing a tab that is not offered must change nothing, so the current tab stays 1 and
        // does not become 2.
        QVERIFY(QMetaObject::invokeMethod(page(), "chooseTab", Q_ARG(QVariant, 2)));
        QCOMPARE(pageValue("currentTab").toInt(), 1);
        QVariant tab;
        // An aggregate whose tab is not offered maps to tab 0, the glue pot.
        QVERIFY(QMetaObject::invokeMethod(page(), "tabOf", Q_RETURN_ARG(QVariant, tab), Q_ARG(QVariant, kTavrin)));
        QCOMPARE(tab.toInt(), 0);
    }

    // The status lines below the tabs; the fifth only from Technician up.
    void statusLines()
    {
        openPage(kGluePot);
        for (const char *key : {"lbStatus", "lbStatus2", "lbStatus5"}) {
            map()->insert(QLatin1String(key) + QStringLiteral(".Visible"), true);
            map()->insert(QLatin1String(key) + QStringLiteral(".Text"), QLatin1String(key) + QStringLiteral(" text"));
        }
        // The item is fetched once and asked again after the level changes, so this checks that a
        // shown line disappears and not just that it is missing when the page opens.
        QQuickItem *status5 = TestSupport::findItem(page(), QStringLiteral("lbStatus5"));
        QVERIFY(status5);
        QVERIFY(status5->isVisible());
        QCOMPARE(status5->property("statusText").toString(), QStringLiteral("lbStatus5 text"));
        setLevel(200);
        QVERIFY(!status5->isVisible());
        // The second line must stay, which shows that the lower level hides the fifth line and not
        // the whole block. It goes only when its own entry says so.
        QVERIFY(TestSupport::findItem(page(), QStringLiteral("lbStatus2"))->isVisible());
        map()->insert("lbStatus2.Visible", false);
        QVERIFY(!TestSupport::findItem(page(), QStringLiteral("lbStatus2"))->isVisible());
    }

    // ---- end to end, glue box --------------------------------------------------------------

    // The station key opens the glue-box tab; the slider is moved to 6000 and the
    // home key asks whether to apply.
    void endToEndGlueBox_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("answer"); // -1: no question expected
        // Full lists of expected writes, so an empty list means that nothing at all may be
        // written.
        QTest::addColumn<QVariantList>("preWrites");
        QTest::addColumn<QVariantList>("finalWrites");
        // Yes writes both zones even though just one slider was moved: 6000 for pre-heating and
        // the unchanged 5000 for the final zone.
        QTest::newRow("yes") << true << int(HMI::AnswerYes) << QVariantList {6000} << QVariantList {5000};
        QTest::newRow("no") << true << int(HMI::AnswerNo) << QVariantList {} << QVariantList {};
        QTest::newRow("untouched") << false << -1 << QVariantList {} << QVariantList {};
    }
    void endToEndGlueBox()
    {
        QFETCH(bool, moved);
        QFETCH(int, answer);
        QFETCH(QVariantList, preWrites);
        QFETCH(QVariantList, finalWrites);
        openPage(kGlueBox);
        QCOMPARE(pageValue("currentTab").toInt(), 1);
        // The slider has to start at the PLC's value from init(), or the move to 6000 would not be
        // a known change.
        QCOMPARE(boxMap()->value("preHeatingSlider.sliderValue").toInt(), 5000);
        if (moved)
            QVERIFY(movePreHeatingSlider(6000));

        QVERIFY(clickHomeKey());
        if (answer >= 0) {
            QCOMPARE(messageBoxesShown(), 1);
            QCOMPARE(HMI::CMessageBoxDialog::getText(), trGlueBox("ApplyTemperatureSettings") + "?");
            QVERIFY(page()->isVisible());
            // Answers through the dialog, as its keys do, so the whole way from dialog to glue box
            // is covered. The page must still be open until then.
            messageBox()->closeRequested(answer);
        } else {
            QCOMPARE(messageBoxesShown(), 0);
        }
        QVERIFY(!page()->isVisible());
        QCOMPARE(callCount(QStringLiteral("showHomeScreen")), 1);
        // A write that must not happen cannot be polled for, so a fixed time passes before the log
        // is read.
        QTest::qWait(100);
        QCOMPARE(writesOf(kPreTarget), preWrites);
        QCOMPARE(writesOf(kFinalTarget), finalWrites);
        // After No or without a move, the PLC still holds 5000.
        QCOMPARE(sim().value(kSym + kPreTarget).toInt(), preWrites.isEmpty() ? 5000 : 6000);
    }

    // ---- the soft-key bar --------------------------------------------------------------------

    void softKeyBar_data()
    {
        QTest::addColumn<int>("aggregat");
        QTest::addColumn<QVariant>("size");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QStringList>("labels");
        const QStringList pot {"Settings", "SaveSD", "Ok", "Bin", "", ""};
        const QStringList box {"Settings", "SaveSD", "Ok", "", "", ""};
        const QStringList air {"Settings", "", "", "", "", ""};
        // Added to the six entries for a wide bar. A 21 inch display, or none reported, gives 6 +
        // 3 = 9 icons, while 10 and 15 inch give 6. The labels are nine at any size.
        const QStringList three {"", "", ""};
        const QStringList potLabels =
            QStringList {trPopup("Setup"), trPopup("Save"), trPopup("Activate"), trPopup("Delete"), "", ""} + three;
        // The third key reads "Apply" on the glue box and "Activate" on the glue pot, though both
        // show the "Ok" icon.
        const QStringList boxLabels =
            QStringList {trPopup("Setup"), trPopup("Save"), trPopup("Apply"), "", "", ""} + three;
        const QStringList airLabels = QStringList {trPopup("Setup"), "", "", "", "", ""} + three;
        QTest::newRow("glue pot, 10 inch") << kGluePot << QVariant(10) << pot << potLabels;
        QTest::newRow("glue pot, 21 inch") << kGluePot << QVariant(21) << pot + three << potLabels;
        QTest::newRow("glue pot, no size") << kGluePot << QVariant() << pot + three << potLabels;
        QTest::newRow("glue box, 15 inch") << kGlueBox << QVariant(15) << box << boxLabels;
        QTest::newRow("glue box, 21 inch") << kGlueBox << QVariant(21) << box + three << boxLabels;
        QTest::newRow("hot-air unit, 10 inch") << kTavrin << QVariant(10) << air << airLabels;
        QTest::newRow("hot-air unit, no size") << kTavrin << QVariant() << air + three << airLabels;
    }
    void softKeyBar()
    {
        QFETCH(int, aggregat);
        QFETCH(QVariant, size);
        QFETCH(QStringList, icons);
        QFETCH(QStringList, labels);
        openPage(aggregat);
        // Set after opening, so the bar must rebuild itself while the page is shown; init() had
        // set 10.
        setDisplaySize(size);
        QQuickItem *bar = TestSupport::findItem(page(), QStringLiteral("gluePotSetupSoftKeys"));
        QVERIFY(bar);
        QCOMPARE(bar->property("iconSources").toStringList(), icons);
        QCOMPARE(bar->property("iconTexts").toStringList(), labels);
        // One place per icon entry; the "Delete" key of the glue pot is key 3.
        for (int k = 0; k < 9; ++k)
            QCOMPARE(TestSupport::findItem(bar, QStringLiteral("softKey%1").arg(k)) != nullptr, k < icons.size());
        if (aggregat == kGluePot)
            QCOMPARE(TestSupport::findItem(bar, QStringLiteral("softKey3"))->property("icon").toString(),
                     QStringLiteral("Bin"));

        // Key 0 is lit in setup mode, key 1 while there are unsaved changes.
        QVariantList active = bar->property("activeState").toList();
        // value() returns an invalid QVariant, read as false, if the list is too short, so a
        // missing entry fails here instead of crashing.
        QCOMPARE(active.value(0).toBool(), true);
        homeMap()->insert(QStringLiteral("m_saveIcon_Aktive"), true);
        // The list is a copy taken at the time of reading, so it has to be fetched again after the
        // map changes.
        active = bar->property("activeState").toList();
        QCOMPARE(active.value(1).toBool(), true);
        homeMap()->insert(QStringLiteral("m_saveIcon_Aktive"), false);
        QCOMPARE(bar->property("activeState").toList().value(1).toBool(), false);
    }

    // The hot-air unit's key 1 does nothing, touched or called.
    void hotAirSaveKeyDoesNothing()
    {
        openPage(kTavrin);
        // A marker: on the glue box the same key sets this entry to false, so it staying true
        // shows that no save logic ran.
        homeMap()->insert(QStringLiteral("optionenProgramm.Visible"), true);
        QQuickItem *key = TestSupport::findItem(page(), QStringLiteral("softKey1"));
        QVERIFY(key);
        // The key has neither icon nor label but still exists and takes the click. The direct call
        // after it covers the way round the key item, and one check of the log serves both.
        QVERIFY(TestSupport::clickCentre(key));
        QVERIFY(pressSoftKey(1));
        QCOMPARE(calls(), QStringList());
        QCOMPARE(homeMap()->value(QStringLiteral("optionenProgramm.Visible")).toBool(), true);
        QVERIFY(page()->isVisible());
        QTest::qWait(100);
        QVERIFY(sim().writes().isEmpty());
    }

    // Key 0 hides the setup pages, switches setup mode and opens the station of the
    // empty name (the program) when setup mode came on.
    void setupKey_data()
    {
        QTest::addColumn<bool>("setupBefore");
        QTest::newRow("setup mode ends") << true;
        QTest::newRow("setup mode begins") << false;
    }
    void setupKey()
    {
        QFETCH(bool, setupBefore);
        openPage(kGlueBox);
        // openPage() always turns setup mode on, so the other row turns it off again while the
        // page is open and waits until the PLC has it.
        if (!setupBefore) {
            AppService::setValue(kMachine + kSetup, false);
            QTRY_COMPARE(sim().value(kSym + kSetup).toBool(), false);
        }
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(page(), QStringLiteral("softKey0"))));
        // Only the first call is compared, because starting setup mode may lead to more. With an
        // empty log, value(0) gives an empty string and the check fails.
        QCOMPARE(calls().value(0), QStringLiteral("hideSetupScreens()"));
        QVERIFY(!page()->isVisible());
        QTRY_COMPARE(sim().value(kSym + kSetup).toBool(), !setupBefore);
        // When setup mode ends, the glue station stays selected; when it begins, the program
        // station replaces it.
        QCOMPARE(int(popup()->getAggregat()), int(setupBefore ? Popup::Heizung : Popup::Programm));
        AppService::setValue(kMachine + kSetup, true);
    }

    // Key 1 on the glue box applies the sliders, hides the program options, runs the
    // popup's save key and opens the save question.
    void saveKeyGlueBox()
    {
        openPage(kGlueBox);
        QVERIFY(movePreHeatingSlider(7000));
        homeMap()->insert(QStringLiteral("optionenProgramm.Visible"), true);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(page(), QStringLiteral("softKey1"))));
        // Read without a wait, so both writes must be in the log by the time the click returns.
        // The untouched final zone is written too, with its old 5000.
        QCOMPARE(writesOf(kPreTarget), QVariantList {7000});
        QCOMPARE(writesOf(kFinalTarget), QVariantList {5000});
        QCOMPARE(homeMap()->value(QStringLiteral("optionenProgramm.Visible")).toBool(), false);
        // Comparing the whole list also rules out the close question and any hiding of the page.
        QCOMPARE(calls(), QStringList {"showsaveProgramScreen()"});
        QVERIFY(page()->isVisible());
    }

    // Key 2: the glue box activates and applies, the glue pot activates and leaves
    // without a question.
    void activateKey()
    {
        openPage(kGlueBox);
        QVERIFY(movePreHeatingSlider(8000));
        QVERIFY(pressSoftKey(2));
        QCOMPARE(writesOf(kPreTarget), QVariantList {8000});
        QVERIFY(page()->isVisible());
        // The glue box stays open after applying, so it has to be closed before the page is opened
        // again on the glue pot.
        closePage();

        openPage(kGluePot);
        // Row 1 is in force and row 2 highlighted, so a result of 2 can come only from the key
        // taking over the highlighted row.
        gluePotInForce(1);
        highlightRow(2);
        QVERIFY(pressSoftKey(2));
        QCOMPARE(Util::GetLastUsedKleberlisteNr(), 2);
        QVERIFY(!writesOf(kTempLeimSoll).isEmpty());
        QVERIFY(!page()->isVisible());
        // Counts from the second openPage(), which cleared the log, so nothing from the glue box
        // part is included.
        QCOMPARE(messageBoxesShown(), 0);
    }

    // Key 3 asks to delete the highlighted glue program and takes both lists again.
    void deleteKey()
    {
        openPage(kGluePot);
        QQuickItem *loader = TestSupport::findItem(page(), QStringLiteral("gluePotTabLoader"));
        QVERIFY(loader);
        highlightRow(5);
        QObject *list = glueList();
        // The spies start after the row is highlighted, so earlier changes do not count. The
        // string form of SIGNAL is needed because these signals are looked up by name on an object
        // known only as QObject.
        QSignalSpy statusRows(list, SIGNAL(statusRowsChanged()));
        QSignalSpy detailRows(list, SIGNAL(detailRowsChanged()));
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(page(), QStringLiteral("softKey3"))));
        QCOMPARE(calls(), QStringList {"showAskDeleteProgramScreen()"});
        // Tells the popup that the coming confirmation is meant for a glue program.
        QVERIFY(Popup::isGlueDeleteRequested());
        // Each list is refreshed once although nothing has been deleted yet, so six rows remain
        // until the confirmation.
        QCOMPARE(statusRows.count(), 1);
        QCOMPARE(detailRows.count(), 1);
        QCOMPARE(list->property("statusRows").toList().size(), 6);
        // The delete key of the dialog takes the program out of both.
        home()->onDeleteConfirmed();
        popup()->onDeleteConfirmed();
        // The list shrinks with a delay, so 5 is polled for.
        QTRY_COMPARE(list->property("statusRows").toList().size(), 5);
    }

    // ---- leaving -----------------------------------------------------------------------------

    void leaving_data()
    {
        QTest::addColumn<int>("aggregat");
        QTest::addColumn<QString>("way"); // "home" key or "hide" by other means
        QTest::addColumn<bool>("changed"); // another program highlighted, or a slider moved
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("switchFirst"); // the active aggregate changes before the answer
        QTest::addColumn<bool>("applied");
        // True for every row that leaves by the home key, even when the answer is No; the answer
        // decides about the values, not about where the operator ends up.
        QTest::addColumn<bool>("home");
        QTest::newRow("glue pot, home, unchanged") << kGluePot << "home" << false << -1 << false << false << true;
        QTest::newRow("glue pot, home, changed, yes")
            << kGluePot << "home" << true << int(HMI::AnswerYes) << false << true << true;
        QTest::newRow("glue pot, home, changed, no")
            << kGluePot << "home" << true << int(HMI::AnswerNo) << false << false << true;
        // The glue list selects the program in force again when it is hidden, before
        // the page asks to close: nothing to ask.
        QTest::newRow("glue pot, hidden, another row highlighted")
            << kGluePot << "hide" << true << -1 << false << false << false;
        QTest::newRow("glue pot, hidden, unchanged") << kGluePot << "hide" << false << -1 << false << false << false;
        QTest::newRow("glue box, home, yes")
            << kGlueBox << "home" << true << int(HMI::AnswerYes) << false << true << true;
        QTest::newRow("glue box, home, yes after the aggregate changed")
            << kGlueBox << "home" << true << int(HMI::AnswerYes) << true << true << true;
        // Hiding the page by other means asks the same question, and Yes applies the values, but
        // the home screen is not called up.
        QTest::newRow("glue box, hidden, yes")
            << kGlueBox << "hide" << true << int(HMI::AnswerYes) << false << true << false;
        QTest::newRow("glue box, hidden, no")
            << kGlueBox << "hide" << true << int(HMI::AnswerNo) << false << false << false;
        QTest::newRow("hot-air unit, home") << kTavrin << "home" << false << -1 << false << false << true;
        QTest::newRow("hot-air unit, hidden") << kTavrin << "hide" << false << -1 << false << false << false;
    }
    void leaving()
    {
        QFETCH(int, aggregat);
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, switchFirst);
        QFETCH(bool, applied);
        // This local variable hides the accessor home() for the rest of the function, so the home
        // screen is reached through homeMap() here.
        QFETCH(bool, home);
        openPage(aggregat);
        if (aggregat == kGluePot) {
            gluePotInForce(1);
            if (changed)
                highlightRow(2);
        } else if (aggregat == kGlueBox && changed) {
            QVERIFY(movePreHeatingSlider(6000));
        }
        // A marker again: going home must set it to false, while hiding the page must leave it
        // alone.
        homeMap()->insert(QStringLiteral("optionenProgramm.Visible"), true);
        // What the page stores on leaving is the aggregate the PLC word reports.
        Config::Configuration::setKeyValues(QStringLiteral("LastSelectedGlueAggregat"), 0);
        sim().clear();
        VorlaFixture::BackendFixture::clearHomePageCalls();

        if (way == QLatin1String("home"))
            QVERIFY(clickHomeKey());
        else
            QVERIFY(QMetaObject::invokeMethod(homeRoot(), "hideSetupScreens"));
        if (answer >= 0) {
            QCOMPARE(messageBoxesShown(), 1);
            // Both questions use the same key, so the translation context decides which text is
            // expected.
            QCOMPARE(
                HMI::CMessageBoxDialog::getText(),
                (aggregat == kGlueBox ? trGlueBox("ApplyTemperatureSettings") : trPopup("ApplyTemperatureSettings"))
                    + "?");
            if (switchFirst)
                popup()->selectedGlueAggregatChanged(Popup::GluePotIsActiveGlueAggregat);
            // With switchFirst the glue pot is already active at this point, yet the answer must
            // still reach the glue box that asked.
            messageBox()->closeRequested(answer);
        } else {
            QCOMPARE(messageBoxesShown(), 0);
        }
        QVERIFY(!page()->isVisible());
        QCOMPARE(callCount(QStringLiteral("showHomeScreen")), home ? 1 : 0);
        QCOMPARE(homeMap()->value(QStringLiteral("optionenProgramm.Visible")).toBool(), !home);
        // The flag must be down again after leaving, or the next hiding could be taken for the
        // home key.
        QCOMPARE(pageValue("homeClicked").toBool(), false);
        // Left out after a switch, because the active aggregate is then no longer the one the page
        // was opened with. The configuration holds text, so the number is converted.
        if (!switchFirst)
            QCOMPARE(Config::Configuration::getValues().value(QStringLiteral("LastSelectedGlueAggregat")),
                     QString::number(aggregat));
        QTest::qWait(100);
        if (aggregat == kGluePot) {
            // Row 1 was put in force before, so 2 means that the highlighted program was activated
            // and 1 that the old one was kept.
            QCOMPARE(!writesOf(kTempLeimSoll).isEmpty(), applied);
            QCOMPARE(Util::GetLastUsedKleberlisteNr(), applied ? 2 : 1);
        } else if (aggregat == kGlueBox) {
            QCOMPARE(writesOf(kPreTarget), applied ? QVariantList {6000} : QVariantList {});
        }

        // An answer to any other box reaches neither page.
        sim().clear();
        // The dialog is shared by other screens, so a later Yes must not apply the values a second
        // time.
        messageBox()->closeRequested(HMI::AnswerYes);
        QTest::qWait(100);
        QVERIFY(writesOf(kPreTarget).isEmpty());
        QVERIFY(writesOf(kTempLeimSoll).isEmpty());
        // This log was not cleared with the simulator's, so the count must still be what it was
        // after leaving.
        QCOMPARE(callCount(QStringLiteral("showHomeScreen")), home ? 1 : 0);
    }

    // ---- load check and review screenshots ------------------------------------------------------

    // The page is shown when it is made (the home page makes it hidden).
    void loadCheck_data()
    {
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("shown");
        QTest::newRow("running backend, shown") << true << true;
        QTest::newRow("nothing published, shown") << false << true;
        QTest::newRow("nothing published, hidden") << false << false;
    }
    void loadCheck()
    {
        QFETCH(bool, published);
        QFETCH(bool, shown);
        TestSupport::QmlLoadOptions options;
        // Leaves the page time to run, so that problems arising after creation are reported as
        // well.
        options.settleMs = 200;
        if (published)
            Config::Configuration::setKeyValues(QStringLiteral("LastSelectedGlueAggregat"), kGlueBox);
        // The hidden page is made from a small text. Its URL names a file that need not exist, but
        // it places the text in the page's folder, where the type SetupGlueAggregats is found.
        const QStringList problems = !shown
            ? TestSupport::qmlLoadProblemsFromText("import QtQuick 2.4\nSetupGlueAggregats { visible: false }\n",
                                                   QUrl(kPages + "HiddenGlueAggregats.qml"), options)
            : published ? TestSupport::qmlLoadProblems(QUrl(kPageUrl), options, engine())
                        : TestSupport::qmlLoadProblems(QUrl(kPageUrl), options);
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("aggregat");
        QTest::addColumn<int>("size");
        for (int size : {10, 15, 21}) {
            // addRow() formats the name like printf, so the nine rows get distinct names.
            QTest::addRow("glue pot, %d", size) << kGluePot << size;
            QTest::addRow("glue box, %d", size) << kGlueBox << size;
            QTest::addRow("hot-air unit, %d", size) << kTavrin << size;
        }
    }
    void screenshots()
    {
        QFETCH(int, aggregat);
        QFETCH(int, size);
        setDisplaySize(size);
        // The map entry and this signal are two separate ways of announcing the size, so both are
        // served. The end of the case signals 10 again.
        emit home()->displaySizeChanged(uint(size));
        Config::Configuration::setKeyValues(QStringLiteral("LastSelectedGlueAggregat"), aggregat);
        AppService::setValue(kMachine + kSetup, true);
        // Sets the station directly and does not touch the key, because the picture is taken of a
        // separate page instance and not of the window's own.
        popup()->setAggregat(Popup::Heizung);
        for (const char *key : {"lbStatus.Visible", "lbStatus2.Visible"})
            map()->insert(QLatin1String(key), true);
        map()->insert("lbStatus.Text", QStringLiteral("Glue program 2 in force"));
        map()->insert("lbStatus2.Text", QStringLiteral("Temperature reached"));
        QQmlComponent component(engine(), QUrl(kPageUrl));
        // create() returns null on an error, and errorString() then tells why. The pointer owns
        // the page, since create() leaves that to the caller.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(object.get());
        QVERIFY(item);
        if (auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow())) {
            // Sets the visual parent only, so the window draws the page but does not own it. The
            // high z value keeps it above the other screens.
            item->setParentItem(window->contentItem());
            item->setZ(1000);
        }
        item->setVisible(true);
        // indexOf() turns the aggregate into its tab position, with the list in tab order; the
        // file name below uses the same trick.
        QCOMPARE(item->property("currentTab").toInt(), QList<int>({kGluePot, kGlueBox, kTavrin}).indexOf(aggregat));
        TestSupport::settle(100);
        PANEL_REVIEW_SCREENSHOT(item,
                                QStringLiteral("setup_glueaggregats_%1_%2")
                                    .arg(QStringList {"gluepot", "gluebox", "tavrin"}.at(
                                        QList<int>({kGluePot, kGlueBox, kTavrin}).indexOf(aggregat)))
                                    .arg(size));
        // Hidden while it still exists, so its leave logic runs on a complete page. A question
        // from that is then answered with No, and only after this is the page destroyed.
        item->setVisible(false);
        popup()->onMessageBoxClosed(HMI::AnswerNo);
        object.reset();
        // Sent after the page is gone, so it reaches only the backend and the window's own
        // screens.
        emit home()->displaySizeChanged(10u);
    }
};

// Provides main(). The class has Q_OBJECT in a .cpp file, so moc's output must be included after
// its definition.
PANEL_TEST_MAIN_IMPL(QApplication, TestSetupGlueAggregats)
#include "tst_setupglueaggregats.moc"
