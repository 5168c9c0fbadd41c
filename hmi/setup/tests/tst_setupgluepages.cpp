/*
 * Exercises two QML pages, the glue list and the glue-pot tab, against a started backend and a
 * simulated PLC, and checks what row changes, typed numbers and key presses do there. One fixture
 * is prepared, fed with small glue and parameter files and started once; after that each test
 * creates its own page in the main window's engine. Pages and popup talk through a shared property
 * map, so tests set a key, bring the page to read it again and then look at the input, the glue
 * program in memory or the PLC writes. The glue file and the static flags outlive a test, which is
 * why they are put back before the next one.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/qmlloadcheck.h"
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
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {

using Popup = HMI::CSetupPopupScreen;
using Util = CL_Home::Util;
using C = Config::Constants;

using VorlaFixture::kHmi;
// Prefix of the names under which the simulator records writes. The page's own items carry kHmi in
// front of the same path instead, so the two must not be swapped in a comparison.
const QString kSym = QStringLiteral("Application.GV_Visu.");
// The pre-melter input shows the second item but must write to the first; the tests check both, to
// catch an entry sent to the displayed item.
const QString kTempVSLeimSoll = QStringLiteral("V_Maschine.Ag020_LW.diTempVSLeimSoll");
const QString kTempVSLeimAnzeige = QStringLiteral("V_Maschine.Ag020_LW.diTempVSLeimAnzeige");

bool writeText(const QString &path, const QByteArray &text)
{
    // QFile does not create directories, so the parent path is made first. If that fails, the open
    // below fails too and the caller gets false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating keeps the tail of a longer earlier file from surviving. A partial write counts as
    // a failure as well.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Builds one line per glue, numbered from 1, with a temperature in tenths of a degree that gives
// the number away: glue 2 gets 1802. List rows count from 0, so row 1 holds glue 2 and shows
// 180.2.
QByteArray glueFile(int count)
{
    QByteArray text;
    for (int n = 1; n <= count; ++n) {
        Program::Kleberliste p;
        p.setNummer(n);
        p.setTyp(0);
        p.setSolltemperatur(1800 + n);
        p.setZeitTempausgleichStandardbecken(30);
        p.setBezeichnung1(QStringLiteral("Glue %1").arg(n));
        text += p.ToString().toUtf8() + "\n";
    }
    return text;
}

const QByteArray kDefinitions = "KLBNR;0;0;0;0;999\nTYP;30;0;0;0;3\nSOLLTE;13;1800;1;1000;2200\n"
                                "SOLLTEVS;9;1800;1;1000;2200\nTITASB;5;30;0;0;600\n";
// The first field repeats the keys of the definitions above, which ties a caption to its
// definition.
const QByteArray kCaptions = "KLBNR;Nr\nTYP;Type\nSOLLTE;Glue temperature [°C]\nSOLLTEVS;Pre-melter [°C]\n"
                             "TITASB;Settling time [min]\n";

// A stand-in backend that records the presses of the tab's keys.
class RecordingPopup : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    // QML finds this method by name at run time, so name and parameters must stay as the page
    // calls them. The arguments are kept as text, so that one comparison covers the method, its
    // values and the number of calls.
    Q_INVOKABLE void m_pb15_MouseDown(int mouseX, int controlWidth)
    {
        calls << QStringLiteral("m_pb15_MouseDown(%1, %2)").arg(mouseX).arg(controlWidth);
    }
    Q_INVOKABLE void m_pb13_MouseDown(int mouseX, int controlWidth)
    {
        calls << QStringLiteral("m_pb13_MouseDown(%1, %2)").arg(mouseX).arg(controlWidth);
    }
};

// A stand-in home page that records a request for its number pad and keeps the
// function that takes the accepted number.
class PadHost : public QObject
{
    Q_OBJECT
public:
    // Holds value, minimum, maximum and decimals in that order. It is empty until the page asks,
    // so a size of 4 tells that the request has come.
    QVariantList request;
    // Stays undefined, and so not callable, until a request arrives. Calling it plays the user
    // confirming a number on the pad.
    QJSValue accept;
    Q_INVOKABLE void showNumericKeyPadWithLimits(const QVariant &value, const QVariant &min, const QVariant &max,
                                                 const QVariant &decimals, const QJSValue &onAccepted)
    {
        request = {value, min, max, decimals};
        accept = onAccepted;
    }
};

} // namespace

// The pages of the glue-pot tab in the main window of the running backend, with the
// real setup popup and the PLC simulator.
class TestSetupGluePages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    // The property map shared by popup and pages. Inserting a key here stands for the popup
    // setting it; reading one shows what the page left there.
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    // The cast gives null if the main window is no QQuickWindow. The other helpers use the result
    // unchecked, so initTestCase verifies it once.
    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }

    // Picks the recorded writes to one PLC variable, in the order they were recorded. Clear the
    // simulator before the action under test, or earlier writes are counted too.
    QVector<PlcSim::WriteRecord> writesOf(const QString &path)
    {
        QVector<PlcSim::WriteRecord> result;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                result << write;
        return result;
    }

    // The page, created in the main window's engine and shown in its content.
    std::unique_ptr<QQuickItem> createPage(const QString &name, QQmlContext *context = nullptr)
    {
        // The page needs the engine of the running window, so that it sees the same context
        // properties as the pages there.
        QQmlEngine *engine = qmlEngine(window());
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/Pages/Home/Setup/%1.qml").arg(name)));
        // The component is completed inside create(), before the page has a parent item or a size.
        // A caller's context must live longer than the page.
        QObject *object = component.create(context ? context : engine->rootContext());
        if (!object) {
            qWarning() << component.errorString();
            return nullptr;
        }
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(object));
        if (item) {
            // This sets only the visual parent. The returned pointer stays the owner, and the page
            // leaves the window when the test drops it.
            item->setParentItem(window()->contentItem());
            item->setSize(QSizeF(1280, 700));
            // Lifts the page above its siblings with a lower z, so that a mouse press sent to the
            // window reaches it.
            item->setZ(1000);
        }
        return item;
    }
    // Searches the whole object tree below the page by objectName and gives null if nothing
    // matches.
    static QQuickItem *child(QQuickItem *page, const QString &name) { return page->findChild<QQuickItem *>(name); }
    static int listCurrent(QQuickItem *page) { return child(page, "m_listStatus")->property("currentIndex").toInt(); }

    // Selects the heating unit with the glue pot as its active part. Tests that switch the
    // pre-melter on call this again afterwards, because init() ran it with the pre-melter off.
    static void openGluePot()
    {
        popup()->setAggregat(Popup::Heizung);
        Popup::setActiveGlueAggregat(Popup::GluePotIsActiveGlueAggregat);
    }

private slots:
    // The order matters: the fixture is prepared first, then the configuration, glue and parameter
    // files are written, and only then does the backend start, so it finds them in place.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // LastKleberlisteID works as a row counted from 0, not as a glue number: with 1 the list
        // opens on row 1, which is glue 2.
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastKleberlisteID=1\n"));
        QVERIFY(writeText(C::strHELP_DIR + "KleberlisteDEF.txt", kDefinitions));
        QVERIFY(writeText(C::strHELP_DIR + "KleberlisteBEZ_1033.txt", kCaptions));
        QVERIFY(writeText(C::strDATA_DIR + "Kleberliste.csv", glueFile(6)));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0}, {98, 0}}));
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack")));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        // The static helpers dereference these objects without a check, so a missing one has to
        // stop the run here.
        QVERIFY(home());
        QVERIFY(window());
    }
    void cleanupTestCase()
    {
        // The pointer is static and would outlast the backend, so it is cleared before the stop.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }
    // Qt Test runs this before each test function and each data row. Tests change the glue
    // programs in memory and may save them, so the file is written anew and read again.
    void init()
    {
        QVERIFY(writeText(C::strDATA_DIR + "Kleberliste.csv", glueFile(6)));
        Util::ReadKleberliste();
        Util::setLB_IstTypVorschmelzer(false);
        HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(false);
        CHomeScreen::m_bSetupSaveFlag = false;
        map()->insert("glueListcalledByRowChange", false);
        // -1 means that no row is waiting for the answer to a save question.
        map()->insert("glueListsetRowTo", -1);
        openGluePot();
        // Forgets earlier calls to the home page, so that a count of zero in a test speaks for
        // that test alone.
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    void loadCheck_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("glue list") << "SetupGlueList";
        QTest::newRow("glue-pot tab") << "SetupGluePotScreen";
    }
    void loadCheck()
    {
        QFETCH(QString, page);
        // With the pre-melter on, the tab also shows its pre-melter input, so the check covers
        // that part too.
        Util::setLB_IstTypVorschmelzer(true);
        openGluePot();
        TestSupport::QmlLoadOptions options;
        // Keeps the page alive for a moment, so that problems which turn up only after loading are
        // collected as well.
        options.settleMs = 200;
        const QStringList problems = TestSupport::qmlLoadProblems(
            QUrl(QStringLiteral("qrc:/Forms/Pages/Home/Setup/%1.qml").arg(page)), options, qmlEngine(window()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void listShowsTheProgramsAndTheRowUsedLast()
    {
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList");
        QVERIFY(page);
        QQuickItem *list = child(page.get(), "m_listStatus");
        QTRY_COMPARE(list->property("count").toInt(), 6);
        QTRY_COMPARE(listCurrent(page.get()), 1);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 1);
        QTRY_VERIFY(child(page.get(), "m_listViewDetail")->property("count").toInt() > 0);
        // A freshly created page suppresses the save question; hiding and showing it once lifts
        // that. Tests that expect the question therefore toggle the visibility first.
        QCOMPARE(map()->value("m_listStatus.ignoreSavePopup").toBool(), true);
        page->setVisible(false);
        page->setVisible(true);
        QCOMPARE(map()->value("m_listStatus.ignoreSavePopup").toBool(), false);
    }

    // The row change is held back while the question is open: the list returns to the changed row,
    // and the wanted row waits in the map until the answer.
    void leavingAChangedRowAsksToSave()
    {
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList");
        QVERIFY(page);
        page->setVisible(false);
        page->setVisible(true);
        QTRY_COMPARE(listCurrent(page.get()), 1);
        // Changes the program behind the page's back, which is enough to make row 1 differ from
        // its saved state.
        Util::m_kleberliste.at(1)->setZeitAUS(99);
        QQuickItem *list = child(page.get(), "m_listStatus");
        // The checks below do not wait, so the question and the return to row 1 must both happen
        // within this assignment.
        list->setProperty("currentIndex", 3);
        QCOMPARE(map()->value("glueListcalledByRowChange").toBool(), true);
        QCOMPARE(map()->value("glueListsetRowTo").toInt(), 3);
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, true);
        QCOMPARE(listCurrent(page.get()), 1);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 1);
        // The discard answer continues to the row wanted.
        home()->getSaveScreenBackend()->m_ibReset_Click();
        QTRY_COMPARE(listCurrent(page.get()), 3);
        QCOMPARE(map()->value("glueListsetRowTo").toInt(), -1);
        // The mark of the page's own return is gone: the next change asks again.
        Util::m_kleberliste.at(3)->setZeitAUS(98);
        list->setProperty("currentIndex", 4);
        QCOMPARE(map()->value("glueListsetRowTo").toInt(), 4);
    }

    void answerReturnsTheListToTheRowWanted()
    {
        // The row wanted is the row the backend already wants selected: only the
        // signal of the selection brings the list back to it.
        QMap<QString, QString> values = Config::Configuration::getValues();
        // Makes the list open on row 3, the same row that is asked for later in the test.
        values.insert(QStringLiteral("LastKleberlisteID"), QStringLiteral("3"));
        Config::Configuration::setValues(values);
        Config::Configuration::Write();
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList");
        QVERIFY(page);
        page->setVisible(false);
        page->setVisible(true);
        QTRY_COMPARE(listCurrent(page.get()), 3);
        QQuickItem *list = child(page.get(), "m_listStatus");
        // Row 3 is unchanged, so this move goes through without a question. It makes row 1 the
        // current one before that row is edited.
        list->setProperty("currentIndex", 1);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 1);
        Util::m_kleberliste.at(1)->setZeitAUS(99);
        list->setProperty("currentIndex", 3);
        QCOMPARE(listCurrent(page.get()), 1);
        // The backend's selection is already 3 while the list still stands on 1. Setting 3 once
        // more would change nothing, so a binding to the value alone could not move the list.
        QCOMPARE(map()->value("m_listStatus.SelectedIndex").toInt(), 3);
        home()->getSaveScreenBackend()->m_ibOverwrite_Click();
        QTRY_COMPARE(listCurrent(page.get()), 3);
        QCOMPARE(map()->value("m_listStatus.currentIndex").toInt(), 3);
        // init() does not restore the configuration, and the other tests expect the list to open
        // on row 1.
        values.insert(QStringLiteral("LastKleberlisteID"), QStringLiteral("1"));
        Config::Configuration::setValues(values);
        Config::Configuration::Write();
    }

    // A row change on a hidden page must neither raise the save flag nor call the home page, even
    // if the row left behind was changed.
    void noDialogWhileHidden()
    {
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList");
        QVERIFY(page);
        QTRY_COMPARE(listCurrent(page.get()), 1);
        page->setVisible(false);
        Util::m_kleberliste.at(1)->setZeitAUS(99);
        child(page.get(), "m_listStatus")->setProperty("currentIndex", 2);
        QCOMPARE(CHomeScreen::m_bSetupSaveFlag, false);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showsaveProgramScreen").size(), 0);
    }

    void valueInputFollowsItsKey()
    {
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList");
        QVERIFY(page);
        QQuickItem *input = child(page.get(), "m_varin1");
        QVERIFY(input);
        // The key starts as false, so the input showing up later can only come from the selected
        // detail row.
        map()->insert("Program_m_varin1.Visible", false);
        page->setVisible(false);
        page->setVisible(true);
        QVERIFY(!input->isVisible());
        QTRY_VERIFY(child(page.get(), "m_listViewDetail")->property("count").toInt() > 2);
        // QML functions take and return QVariant, so the arguments must be passed as that type for
        // the call to be found. Detail row 1 is the glue temperature.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "selectDetailRow", Q_ARG(QVariant, 1)));
        QTRY_VERIFY(input->isVisible());
        QCOMPARE(input->property("precisionValue").toInt(), 1);
        QCOMPARE(input->property("shownValue").toString(), QStringLiteral("180.2"));
        // An entry reaches the program through the popup.
        QVariant accepted;
        QVERIFY(QMetaObject::invokeMethod(input, "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "190.5")));
        QCOMPARE(Util::m_kleberliste.at(1)->getSolltemperatur(), 1905);
        // The input itself keeps to the definition's limits (1000 to 2200 tenths).
        QCOMPARE(input->property("minValue").toInt(), 1000);
        QCOMPARE(input->property("maxValue").toInt(), 2200);
        // Taken after the accepted entry, so the comparison below sees only what the refused
        // entries do.
        const QVariant edited = AppService::getValue(QStringLiteral("Setup.InitHeizung"));
        // These lie one tenth outside the limits: 220.1 is 2201 against 2200, and 99.9 is 999
        // against 1000.
        for (const char *entry : {"220.1", "99.9"}) {
            QVERIFY(
                QMetaObject::invokeMethod(input, "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, entry)));
            QCOMPARE(accepted.toBool(), false);
        }
        QCOMPARE(AppService::getValue(QStringLiteral("Setup.InitHeizung")), edited);
        QCOMPARE(Util::m_kleberliste.at(1)->getSolltemperatur(), 1905);
    }

    // The popup's request for the number pad: the pad gets the value and the limits as
    // the input shows them, and the accepted number is taken as a typed one (in
    // Fahrenheit here: 374.9 °F is 190.5 °C).
    void valueInputThroughTheNumberPad()
    {
        HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(true);
        PadHost host;
        QQmlContext context(qmlEngine(window())->rootContext());
        context.setContextProperty(QStringLiteral("homeRoot"), &host);
        std::unique_ptr<QQuickItem> page = createPage("SetupGlueList", &context);
        QVERIFY(page);
        page->setVisible(false);
        page->setVisible(true);
        QTRY_VERIFY(child(page.get(), "m_listViewDetail")->property("count").toInt() > 2);
        QVERIFY(QMetaObject::invokeMethod(page.get(), "selectDetailRow", Q_ARG(QVariant, 1)));
        QQuickItem *input = child(page.get(), "m_varin1");
        QTRY_VERIFY(input->isVisible());
        map()->insert("m_varin1.showNumPad", true);
        // A changed map entry alone does not make the page look; raising the revision has it read
        // the keys again.
        page->setProperty("revision", page->property("revision").toInt() + 1);
        QTRY_COMPARE(host.request.size(), 4);
        // 180.2 °C; the limits 100.0 and 220.0 °C in tenths of a degree Fahrenheit.
        QCOMPARE(host.request.at(0).toString(), QStringLiteral("356.4"));
        // The value goes to the pad as shown text, 180.2 × 1.8 + 32 = 356.36, rounded to 356.4.
        // The limits go as whole tenths: 100 °C is 212 °F, hence 2120, and 220 °C is 428 °F, hence
        // 4280.
        QCOMPARE(host.request.at(1).toInt(), 2120);
        QCOMPARE(host.request.at(2).toInt(), 4280);
        QCOMPARE(host.request.at(3).toInt(), 1);
        QVERIFY(host.accept.isCallable());
        // (374.9 - 32) / 1.8 = 190.5, which is stored as 1905. The program keeps tenths of a
        // degree Celsius whatever unit is displayed.
        host.accept.call({QJSValue(374.9)});
        QCOMPARE(Util::m_kleberliste.at(1)->getSolltemperatur(), 1905);
        // The request is taken back, so a later refresh does not find it still set.
        QCOMPARE(map()->value("m_varin1.showNumPad").toBool(), false);
    }

    // The entry must reach the target item both when the map names it and when that key is empty.
    void preMelterEntryGoesToTheTarget_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::newRow("target key") << true;
        QTest::newRow("no key") << false;
    }
    void preMelterEntryGoesToTheTarget()
    {
        QFETCH(bool, withKey);
        Util::setLB_IstTypVorschmelzer(true);
        openGluePot();
        std::unique_ptr<QQuickItem> page = createPage("SetupGluePotScreen");
        QVERIFY(page);
        if (!withKey) {
            // An invalid QVariant stands for the missing key; the raised revision makes the page
            // notice it.
            map()->insert("m_myvarin21.VWItemTargetName", QVariant());
            page->setProperty("revision", page->property("revision").toInt() + 1);
        }
        QQuickItem *input = child(page.get(), "m_myvarin21");
        QVERIFY(input);
        QTRY_VERIFY(input->isVisible());
        QCOMPARE(input->property("vwItem").toString(), kHmi + kTempVSLeimAnzeige);
        sim().clear();
        QVariant accepted;
        QVERIFY(QMetaObject::invokeMethod(input, "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "185.5")));
        // The write reaches the simulator with a delay, so this waits for it. 185.5 becomes 1855
        // on the way.
        QTRY_COMPARE(writesOf(kTempVSLeimSoll).size(), 1);
        QCOMPARE(writesOf(kTempVSLeimSoll).first().value.toInt(), 1855);
        QVERIFY(writesOf(kTempVSLeimAnzeige).isEmpty());
        // The popup kept the entry in module 1.
        QCOMPARE(Parameters::ParameterAccess::Get(1, 53), 1855);
    }

    // An entry outside the pre-melter definition's limits (1000 to 2200 tenths of a
    // degree Celsius) reaches neither the PLC nor module 1.
    void preMelterEntryWithinItsLimits_data()
    {
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("entry");
        // The tenths of a degree Celsius expected in the PLC and in module 1; -1 marks an entry
        // that must be refused.
        QTest::addColumn<int>("stored");
        QTest::newRow("upper limit") << false << "220" << 2200;
        QTest::newRow("above") << false << "220.1" << -1;
        QTest::newRow("lower limit") << false << "100" << 1000;
        QTest::newRow("below") << false << "99.9" << -1;
        QTest::newRow("far above") << false << "2500" << -1;
        QTest::newRow("Fahrenheit, upper limit") << true << "428" << 2200;
        // 428 °F is exactly 220.0 °C and passes, while 428.2 °F is about 220.1 °C and is already
        // too high.
        QTest::newRow("Fahrenheit, above") << true << "428.2" << -1;
    }
    void preMelterEntryWithinItsLimits()
    {
        QFETCH(bool, fahrenheit);
        QFETCH(QString, entry);
        QFETCH(int, stored);
        HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(fahrenheit);
        Util::setLB_IstTypVorschmelzer(true);
        openGluePot();
        std::unique_ptr<QQuickItem> page = createPage("SetupGluePotScreen");
        QVERIFY(page);
        QQuickItem *input = child(page.get(), "m_myvarin21");
        QVERIFY(input);
        QTRY_VERIFY(input->isVisible());
        // The input keeps its limits in tenths of a degree Celsius even in the Fahrenheit rows,
        // unlike the number pad, which gets them converted.
        QCOMPARE(input->property("minValue").toInt(), 1000);
        QCOMPARE(input->property("maxValue").toInt(), 2200);
        // A valid value that no row expects as a result, so a refused entry is recognised by 1500
        // still being there.
        Parameters::ParameterAccess::Set(1, 53, 1500);
        sim().clear();
        QVariant accepted;
        QVERIFY(QMetaObject::invokeMethod(input, "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, entry)));
        QCOMPARE(accepted.toBool(), stored >= 0);
        if (stored >= 0) {
            QTRY_COMPARE(writesOf(kTempVSLeimSoll).size(), 1);
            QCOMPARE(writesOf(kTempVSLeimSoll).first().value.toInt(), stored);
            QCOMPARE(Parameters::ParameterAccess::Get(1, 53), stored);
        } else {
            // The absence of a write cannot be polled for, because the list is empty at the start.
            // The test gives a wrong write time to arrive and then looks.
            QTest::qWait(200);
            QVERIFY(writesOf(kTempVSLeimSoll).isEmpty());
            QCOMPARE(Parameters::ParameterAccess::Get(1, 53), 1500);
        }
    }

    void rinsingKeyPassesPositionAndWidth()
    {
        RecordingPopup recorder;
        std::unique_ptr<QQuickItem> page = createPage("SetupGluePotScreen");
        QVERIFY(page);
        // Swaps the real popup for the recorder on this page only, so the press starts nothing in
        // the backend. The recorder is declared first and so outlives the page.
        page->setProperty("setupBackend", QVariant::fromValue<QObject *>(&recorder));
        QQuickItem *key = child(page.get(), "m_pb15");
        QVERIFY(key);
        QTRY_VERIFY(key->isVisible());
        // The point is 23 pixels from the key's left edge, and that same 23 must come back as the
        // first argument, not the position in the window.
        const QPointF at = key->mapToScene(QPointF(23, 10));
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // Comparing the whole list also proves that the release adds no second call.
        QCOMPARE(recorder.calls, QStringList {QStringLiteral("m_pb15_MouseDown(23, %1)").arg(int(key->width()))});
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("10") << 10 << QSize(1280, 700);
        QTest::newRow("15") << 15 << QSize(1366, 668);
        QTest::newRow("21") << 21 << QSize(1920, 980);
    }
    void screenshots()
    {
        QFETCH(int, size);
        QFETCH(QSize, pixels);
        Util::setLB_IstTypVorschmelzer(true);
        openGluePot();
        std::unique_ptr<QQuickItem> page = createPage("SetupGluePotScreen");
        QVERIFY(page);
        // Replaces the size that createPage() gave, so the layout is drawn for the panel of this
        // row.
        page->setSize(pixels);
        // Waits until the list has rows, so that the picture does not show an empty tab.
        QTRY_VERIFY(child(page.get(), "m_listStatus")->property("count").toInt() > 0);
        PANEL_REVIEW_SCREENSHOT(page.get(), QStringLiteral("setup_gluepot_%1").arg(size));
    }
};

// The pages need a GUI application, hence QApplication. The moc include has to follow because the
// Q_OBJECT classes are defined in this source file and not in a header.
PANEL_TEST_MAIN_IMPL(QApplication, TestSetupGluePages)
#include "tst_setupgluepages.moc"
