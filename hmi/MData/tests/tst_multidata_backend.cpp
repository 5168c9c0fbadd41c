/*
 * Runs the evaluator inside a started backend: the simulator's values cross the PLC link into the
 * data map, the home page sees the status byte change and calls the evaluator, and the tests read
 * its static results, the log files and the alarms. The slots share one fixture, one log directory
 * and the evaluator's statics, and QtTest runs them in the order they are declared. What one slot
 * leaves behind, such as log lines, a simulator behaviour or a longer tick, is therefore still
 * there for the next. One slot differs: it loads its own copy of the page with a recorder in the
 * evaluator's place, to see exactly which values are handed on.
 */
#include "hmi/MData/multidata.h"
#include "hmi/MData/tests/multidatatestsupport.h"
#include "hmi/alarms/alarms.h"
#include "hmi/home/homescreen.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/versioninfo.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QSignalSpy>

using MData::MultiData;
using Log = HMI::CLogMessage::LogFile;
using namespace MultiDataTest;

namespace {

// The symbol is the name used towards the simulator, and kStatusTag below is the same byte as it
// arrives in the panel's data map. The two differ in prefix and in case (GV_Visu, GV_VISU), so
// they cannot be swapped.
const QString kStatusSymbol = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Status.byNewMultiData");
const QString kArraySymbol = QStringLiteral("Application.GV_Visu.arMultiData");
const QString kStatusTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewMultiData");
const QString kHomePage = QStringLiteral("qrc:/Forms/Pages/Home/Home.qml");

} // namespace

// Stands in for the evaluator on the home page: records every call.
class RecordingMultiData : public QObject
{
    Q_OBJECT
public:
    // Kept in call order with duplicates, so a lost, repeated or reordered change shows up in a
    // plain list comparison.
    QVariantList values;
    // QML finds this method by name at run time, so the name must stay the one the page calls.
    Q_INVOKABLE void m_sisMultiData_Change(QVariant value) { values << value; }
};

// The evaluator in the running backend, fed by the PLC simulator through the home
// page, and the home page's watch of the status byte on its own.
class TestMultiDataBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    // initTestCase() checks once that this is not null after the start; the slots then use it
    // without a check.
    CHomeScreen *home() { return CBackend::getHomeScreenObject(); }

    // One hand-over: the telegram and the status byte, the byte first in the
    // PLC's list.
    bool sendTelegram(const QVector<int> &t, int status)
    {
        // A list of pairs keeps the order given here: the elements by rising index, then the
        // status byte as the last pair.
        QList<QPair<QString, QVariant>> values;
        for (int i = 0; i < t.size(); ++i)
            values << qMakePair(kArraySymbol + QStringLiteral("[%1]").arg(i), QVariant(t.at(i)));
        // The status has to differ from the one before, because the page hands on changes only.
        // The slot below uses 1, 0, 2 and 3 for this reason.
        values << qMakePair(kStatusSymbol, QVariant(status));
        return m_fixture.simulator().setValues(values);
    }

private slots:
    void initTestCase()
    {
        // prepare() has to run before start(). It reports failure as a text, so an empty string
        // means success and anything else becomes the test's failure message.
        const QString error = m_fixture.prepare(QString(), {kStatusSymbol});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        QVERIFY(home());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // Steps the status through 1, 0, 2 and 3 and counts evaluations after each step: 1, still 1,
    // 2, 3. The results are compared straight after the signal was seen, so the evaluator must
    // have finished them by then.
    void telegramThroughTheHomePage()
    {
        MultiData *evaluator = home()->getMultiDataBackend();
        QSignalSpy spy(evaluator, &MultiData::EventNewData);
        // Pins the starting value, so that the 1 found further down can only have come from the
        // telegram.
        QCOMPARE(AppService::getValue("Vorschmelzer.Benutzer").toInt(), 0);

        // The status byte stands before the array: a call made at once would read
        // the previous telegram.
        QVERIFY(sendTelegram(telegram(1, {{1, 210}}), 1));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
        QCOMPARE(MultiData::strStatus_VS_Info,
                 QString("210: Vorschmelzer -> Spuelen -> Spuelposition -> BestaetigungDurchBediener"));
        QCOMPARE(AppService::getValue("Vorschmelzer.Benutzer").toInt(), 1);
        QCOMPARE(MultiData::ariMultiData, telegram(1, {{1, 210}}));

        // Back to 0: nothing is evaluated.
        QVERIFY(m_fixture.simulator().setValues({qMakePair(kStatusSymbol, QVariant(0))}));
        QTRY_COMPARE_WITH_TIMEOUT(AppService::getValue(kStatusTag).toInt(), 0, 10000);
        // The 0 has already arrived here; the extra time lets an unwanted evaluation show itself
        // before the count is compared.
        QTest::qWait(200);
        QCOMPARE(spy.count(), 1);

        // A trimming telegram with a technician logged on is logged.
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        // Element 12 with 235 becomes H=23.0 and element 1 with -1500 becomes 1=-1, so the
        // fraction is cut towards zero in both. The elements not listed read as 0.
        QVERIFY(sendTelegram(telegram(8, {{12, 235}, {1, -1500}}), 2));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 10000);
        QCOMPARE(MultiData::strStatus_DG_Kappen, QString("H=23.0 1=-1 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=0 11=0"));
        // The log carries the same numbers as the status text, but separated by semicolons and
        // with a decimal comma: 23.0 is written as 23,0.
        QCOMPARE(logEntries(Log::KappenDiagnose), QStringList {"23,0;-1;0;0;0;0;0;0;0;0;0;0"});

        // Below the technician the text changes, the log does not.
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::AdvancedUser);
        QVERIFY(sendTelegram(telegram(8, {{12, 100}}), 3));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 10000);
        QVERIFY(MultiData::strStatus_DG_Kappen.startsWith("H=10.0 1=0"));
        // Still the single entry of the technician's telegram, although the text above has changed
        // to H=10.0.
        QCOMPARE(logEntries(Log::KappenDiagnose).size(), 1);
        // The level belongs to the running backend and would otherwise stay at AdvancedUser for
        // the slots that follow.
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);

        // The home page keeps its record of the main window's calls.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // The record was emptied just before, so the argument list must hold this one call and
        // nothing from the start-up.
        CBackend::ShowErrorMessageDialog(QStringLiteral("probe"));
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"), QStringList {"probe"});
        // The page remembers the last status it saw, which is the 3 sent with the third telegram.
        QCOMPARE(VorlaFixture::BackendFixture::evaluate("homeScreen.m_sisMultiDataValue").toInt(), 3);
    }

    // Loads the page twice, first in the program's own engine and then in a bare one that lacks
    // two of its context properties. Any warning in either pass fails the test and is printed.
    void homePageLoadsWithoutWarnings()
    {
        // In the running program, with every context property.
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(kHomePage), {}, qmlEngine(window));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        // Without the PLC data and the evaluator (the page's other context
        // properties taken from the program).
        QQmlEngine engine;
        // A new engine knows nothing of the program's import paths; without them the page's
        // modules might not be found and the load would fail for the wrong reason.
        engine.setImportPathList(qmlEngine(window)->importPathList());
        // plcData and multiDataBackend are left out of this list on purpose: the page has to load
        // without a warning when both names are undefined.
        for (const char *name : {"messageBoxDialogControlData", "messageBoxDialogBackend", "userManagementBackend",
                                 "backendData", "backendControlData", "homeScreenControlData", "backend"})
            engine.rootContext()->setContextProperty(name, qmlContext(window)->contextProperty(name));
        TestSupport::QmlLoadOptions options;
        problems = TestSupport::qmlLoadProblems(QUrl(kHomePage), options, &engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Checks that the page queues each change and does not merely pass on the latest value, which
    // would lose telegrams that follow each other quickly.
    void homePageHandsOnEveryChange()
    {
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        QQmlPropertyMap plcData;
        RecordingMultiData recorder;
        // A child context: the two names set below hide those of the running program, while all
        // other names are still found in the parent. The page is declared after the map, the
        // recorder and the context, so it is destroyed before them.
        QQmlContext context(qmlContext(window));
        context.setContextProperty("plcData", &plcData);
        context.setContextProperty("multiDataBackend", &recorder);
        QQmlComponent component(qmlEngine(window), QUrl(kHomePage));
        // create() hands ownership to the caller and returns null on failure, in which case
        // errorString() holds the reason.
        std::unique_ptr<QObject> page(component.create(&context));
        QVERIFY2(page, qPrintable(component.errorString()));
        QCoreApplication::processEvents();
        // The map is still empty, so loading alone must not produce a call, not even a delayed
        // one.
        QCOMPARE(recorder.values, QVariantList());

        plcData.insert(kStatusTag, 1);
        QCOMPARE(recorder.values, QVariantList()); // on the next turn of the event loop
        QTRY_COMPARE(recorder.values, QVariantList({1}));
        plcData.insert(kStatusTag, 1); // no change
        // These three changes come within one turn of the event loop. All must arrive in order,
        // including the 0: the page does not filter it, it is the evaluator that ignores it.
        plcData.insert(kStatusTag, 2);
        plcData.insert(kStatusTag, 0);
        plcData.insert(kStatusTag, 5);
        QCOMPARE(recorder.values, QVariantList({1}));
        QTRY_COMPARE(recorder.values, QVariantList({1, 2, 0, 5}));
        // Leaves time for surplus calls, which the comparison above could not yet have seen.
        QTest::qWait(50);
        QCOMPARE(recorder.values, QVariantList({1, 2, 0, 5}));
        // The page writes nothing back.
        QCOMPARE(plcData.value(kStatusTag).toInt(), 5);
    }

    // ---- versions, adjusting-motor error, snapshot ----------------------------

    // The version table's request as the PLC answers it: the hardware telegram at
    // the next cycle, the software telegram two cycles later.
    void versionRequestEndToEnd()
    {
        // The simulator takes over ownership below; the raw pointer is kept so the test can change
        // the answers and read the request count afterwards.
        auto owned = std::make_unique<PlcSim::VersionRequestBehaviour>();
        PlcSim::VersionRequestBehaviour *versions = owned.get();
        versions->setHardwareWords({0x01020304});
        versions->setSoftwareWords({0x0A0B0C0D});
        m_fixture.simulator().addBehaviour(std::move(owned));
        // Cycles long enough for the link to hand over each telegram on its own.
        m_fixture.simulator().setTickInterval(400);

        using V = HMI::VWVariables;
        using Component = Hardware::ElectronicComponent;
        const QString command = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
        Component *controller =
            Hardware::ElectronicComponentContainer::Get(false)->getComponent(Component::AchsRegler_1);
        // Gives an empty text while no version is stored, so the polling below can go on comparing
        // until the telegram has been applied.
        auto text = [controller](Component::VersionType type) {
            const Version::VersionInfo *info = controller->getVersionInfo(type);
            return info ? info->toString() : QString();
        };
        const QString hardware = Version::VersionInfo("V1.2.3.4", nullptr, false).toString();
        const QString software = Version::VersionInfo("V10.11.12.13", nullptr, false).toString();

        // Sets bit 1024 as the request and keeps the other bits of the command word as they are.
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
            V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu() | 1024u);
        // The software telegram is the later one, so once it is in, the hardware version can be
        // compared without waiting. The request bit must be cleared again by then.
        QTRY_COMPARE_WITH_TIMEOUT(text(Component::SoftwareVersion), software, 10000);
        QCOMPARE(text(Component::HardwareVersion), hardware);
        QCOMPARE(m_fixture.simulator().value(command).toUInt() & 1024u, 0u);
        QCOMPARE(versions->requestCount(), 1);

        // Through the version table: the request ends with both telegrams applied.
        VersionInfoModel *model = home()->getVersionInfoModel(false);
        QVERIFY(model);
        // Only the last byte changes, from 13 to 14, so the new answer can be told apart from the
        // version already stored.
        versions->setSoftwareWords({0x0A0B0C0E});
        // Created before the request, so the signal cannot be missed.
        QSignalSpy received(model, &VersionInfoModel::versionsFromPLCReceived);
        model->requestVersionInfoFromPLC();
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text(Component::SoftwareVersion),
                                  Version::VersionInfo("V10.11.12.14", nullptr, false).toString(), 10000);
        QCOMPARE(versions->requestCount(), 2);
    }

    void adjustingMotorErrorRaisesItsAlarm()
    {
        const QString word = QStringLiteral("Alarm.M_Intern_W0B00");
        // Starts from 0, so bit 2 in the alarm word can only come from this telegram.
        AppService::setValue(word, 0u);
        // The two values land in elements 1 and 2, which the log shows as 1O=5 and 1N=6; 2O=0
        // shows that the rest stayed at zero.
        QVERIFY(PlcSim::VersionRequestBehaviour::postTelegram(m_fixture.simulator(), 1024, {5, 6}));
        QTRY_COMPARE_WITH_TIMEOUT(AppService::getValue(word).toUInt() & 2u, 2u, 10000);
        QTRY_VERIFY(!logEntries(Log::MaschineDiagnose).isEmpty());
        QVERIFY(logEntries(Log::MaschineDiagnose).last().startsWith(" 1O=5 1N=6 2O=0"));

        CAlarms *alarms = CBackend::getAlarmsBackend();
        QVERIFY(alarms);
        // Looks through all values of a record instead of one named field, so the test does not
        // depend on the alarm list's keys.
        auto raised = [alarms] {
            for (const QVariant &record : alarms->currentAlarms())
                if (record.toMap().values().contains(QStringLiteral("Alarm_Maschine_HMI_W0B01")))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(raised(), 10000);
    }

    void snapshotWithTheActualPositions()
    {
        // Type 601242 together with bit 1 of option word 0 selects the position line of the four
        // V_AxisKO axes. finalize() has to follow the two writes.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 601242}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 1}}));
        Parameters::ParameterAccess::finalize();
        // Four different numbers, one of them negative, so a swapped axis or a lost sign is
        // noticed.
        const QList<QPair<QString, int>> positions = {
            {"V_AxisKOOH", 1101}, {"V_AxisKOOV", -1102}, {"V_AxisKOUH", 1103}, {"V_AxisKOUV", 1104}};
        QList<QPair<QString, QVariant>> values;
        for (const auto &p : positions)
            values << qMakePair("Application.GV_Visu." + p.first + ".diIstPosOhneKorrektur", QVariant(p.second));
        QVERIFY(m_fixture.simulator().setValues(values));
        // Waits for the last position of the list before asking for the snapshot, which would
        // otherwise log older positions.
        QTRY_COMPARE_WITH_TIMEOUT(
            AppService::getValue("Ch1.ELxx_PLC.Application.GV_VISU.V_AxisKOUV.diIstPosOhneKorrektur").toInt(), 1104,
            10000);

        QVERIFY(PlcSim::VersionRequestBehaviour::postTelegram(m_fixture.simulator(), 64, {}));
        // A snapshot writes several lines and the positions come last. Until the last line is such
        // a line this returns an empty text, so lines left by earlier slots do not end the wait.
        auto positionLine = [] {
            const QStringList lines = logEntries(Log::MaschineDiagnose);
            return lines.isEmpty() || !lines.last().startsWith("Ist_Position: ") ? QString() : lines.last();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!positionLine().isEmpty(), 10000);
        QVERIFY2(positionLine().contains(": A1=1101; A2=-1102; A3=1103; A4=1104"), qPrintable(positionLine()));
    }
};

PANEL_GUI_TEST_MAIN(TestMultiDataBackend)
#include "tst_multidata_backend.moc"
