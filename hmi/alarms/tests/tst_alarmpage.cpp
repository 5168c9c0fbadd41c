/*
 * Runs the HMI against the PLC simulator and follows an alarm from an error bit through the
 * record, the log and the page to the acknowledgement written back. Values set in the simulator
 * reach the HMI with a delay, so the cases poll with the QTRY macros before they read the result.
 * The cases build on each other in the order of their declaration: the history grows from one to
 * the next, and the alarms raised for the list test are still needed by the manual link test. A
 * new case that raises alarms or leaves the page hidden therefore affects those after it.
 */
#include "hmi/alarms/alarms.h"
#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QQmlProperty>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

// The alarm page in the running HMI, against the PLC simulator: from an error bit of
// the PLC to the page, the log and the acknowledgement back to the PLC.
class TestAlarmPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CBackend *m_backend = nullptr;

    // The simulator and the HMI name the same variables differently: kSym goes with sim(), kTag
    // with AppService. Mixing them up addresses a name the other side does not use.
    const QString kSym = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.");
    const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.");
    const QString kLink = QStringLiteral("https://manual.example/troubleshooting.pdf#ID000024");

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    CAlarms *alarms() { return CBackend::getAlarmsBackend(); }
    QQmlPropertyMap *homeData() { return CBackend::getHomeScreenObject()->controlPropertyData(); }
    // Gives null when the main window is missing or is no QQuickWindow; find() passes that on as
    // null instead of dereferencing it.
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }

    QQuickItem *find(const QString &name) { return window() ? window()->findChild<QQuickItem *>(name) : nullptr; }

    QQuickItem *page() { return find(QStringLiteral("alarmPage")); }

    // The delegate rows of the list, top first.
    QList<QQuickItem *> rows()
    {
        // An empty result can also mean that the list does not exist yet, which is why callers
        // poll the size with QTRY_COMPARE.
        QList<QQuickItem *> found;
        QQuickItem *list = find(QStringLiteral("alarmList"));
        auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return found;
        // The content item may hold children other than rows, so they are picked by the prefix of
        // their object name, and hidden ones are left out.
        for (QQuickItem *child : content->childItems())
            if (child->objectName().startsWith(QLatin1String("alarmRow")) && child->isVisible())
                found << child;
        // The order of the child items need not follow their place on the screen, so the rows are
        // sorted by their y position.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return found;
    }

    // A failed QVERIFY in here leaves this helper only; the calling test is marked as failed but
    // goes on with its next line.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        // A press and a release delivered to the window, as a touch on the panel
        // arrives (QTest's mouse helpers assume a widget application here).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent press(QEvent::MouseButtonPress, centre, centre, window()->mapToGlobal(centre.toPoint()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers the event before it returns, so what a handler does directly can be
        // checked right after click() without polling.
        QCoreApplication::sendEvent(window(), &press);
        // The list of held buttons is empty here, because at the release the left button is no
        // longer down.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, window()->mapToGlobal(centre.toPoint()),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &release);
    }

    static QStringList keysOf(const QList<QVariant> &list)
    {
        QStringList keys;
        for (const QVariant &entry : list)
            keys << entry.toMap().value(QStringLiteral("key")).toString();
        return keys;
    }

    // The month comes from the clock set in initTestCase(); another test date needs another file
    // name here.
    QString logPath() const { return Config::Constants::strALARM_DIR + QStringLiteral("2025-03.log"); }

private slots:
    // The clock and the mapping file are put in place before the backend starts, so it finds them
    // whenever it first reads them. The fixed time also makes the log line in endToEnd()
    // comparable character by character.
    void initTestCase()
    {
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 3, 14), QTime(8, 15, 2)));
        // prepare() reports a problem as text, so an empty string means success and a failure
        // shows its reason in the test output.
        QCOMPARE(m_fixture.prepare(), QString());
        const QString mapping = Config::Constants::strHELP_MANUAL_DIR + QStringLiteral("AlarmMapping.csv");
        QVERIFY(QDir().mkpath(Config::Constants::strHELP_MANUAL_DIR));
        QFile file(mapping);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One line of the mapping: alarm code, link, group. No other code gets a link, which
        // manualLinkGoesToTheHomePage() relies on.
        file.write(QStringLiteral("ID000024;%1;Maschine\n").arg(kLink).toUtf8());
        file.close();
        m_backend = m_fixture.start();
        QVERIFY(m_backend);
        QVERIFY(alarms());
        QVERIFY(window());
        // This behaviour plays the PLC's part in the acknowledgement; without it the error word
        // and the request bit would stay set and the waits in endToEnd() would time out.
        sim().addBehaviour(PlcSim::BehaviourRegistry::create(QStringLiteral("alarm-ack")));
        sim().setTickInterval(50);
    }

    void cleanupTestCase()
    {
        m_fixture.stop();
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    void endToEnd()
    {
        QVERIFY(alarms()->currentAlarms().isEmpty());
        // The parameter is set and awaited in the HMI before the error bit rises, because the
        // record takes the parameter's value when it is made. 26 is 0x1A and appears as 0000001A.
        QVERIFY(sim().setValue(kSym + "Error.dwCode0", 26u));
        QTRY_COMPARE_WITH_TIMEOUT(AppService::getValue(kTag + "Error.dwCode0").toUInt(), 26u, 5000);
        // 256 is bit 8 of word 1, so the number is 16 + 8 = 24 and the ID ID000024.
        QVERIFY(sim().setValue(kSym + "Error.w1", 256));
        QTRY_COMPARE_WITH_TIMEOUT(alarms()->currentAlarms().size(), 1, 5000);
        QCOMPARE(alarms()->historicalAlarms().size(), 1);
        const QVariantMap made = alarms()->currentAlarms().first().toMap();
        QCOMPARE(made.value("key").toString(), QString("Alarm_Machine_VorlaW01B08"));
        QCOMPARE(made.value("ID").toString(), QString("ID000024"));
        QCOMPARE(made.value("group").toString(), QString("Maschine"));
        QCOMPARE(made.value("class").toString(), QString("Alarm"));
        QCOMPARE(made.value("paramValue").toString(), QString("0000001A"));
        // The history must hold the same record as the current list, including its time, and not a
        // second one made separately.
        QCOMPARE(alarms()->historicalAlarms().first().toMap(), made);
        QCOMPARE(homeData()->value("alarme.Visible").toBool(), true);

        const QStringList lines = TestSupport::readLines(logPath());
        // The heading and one line: the single rise of the bit must be logged once. In the text
        // column the %1 of the alarm text is already replaced by the parameter.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QString("Time;group;key;ID;value;text;class"));
        QCOMPARE(lines.at(1),
                 QString("14.03.2025 08:15:02;Maschine;Alarm_Machine_VorlaW01B08;ID000024;0000001A;"
                         "Alarm_Machine_VorlaW01B08 0000001A;Alarm"));

        // An internal alarm beside it, and preselections that the acknowledgement keeps.
        AppService::setValue("Alarm.M_Intern_W0B00", 1u);
        // No polling is needed here: the internal word does not travel through the PLC, and
        // setting bit 0 is evaluated before setValue() returns.
        QCOMPARE(alarms()->currentAlarms().size(), 2);
        QVERIFY(sim().setValue(kSym + "Cmd.dwVorwahlVonVisu", 0x00200005u));
        // The HMI must know the preselections before the click, since the acknowledgement adds its
        // bit to the value it holds.
        QTRY_COMPARE_WITH_TIMEOUT(AppService::getValue(kTag + "Cmd.dwVorwahlVonVisu").toUInt(), 0x00200005u, 5000);

        CBackend::showAlarmScreen();
        QVERIFY(page());
        QTRY_VERIFY(page()->isVisible());
        // Drops the writes recorded so far, so that the first one found after the click belongs to
        // the acknowledgement.
        sim().clear();
        click(find("acknowledgeAll"));
        QTRY_VERIFY(!sim().writes().isEmpty());
        const PlcSim::WriteRecord write = sim().writes().first();
        QCOMPARE(write.name, kSym + "Cmd.dwVorwahlVonVisu");
        // The request is bit 16: 0x00200005 with 0x00010000 added gives 0x00210005, and the bits
        // set before are still there.
        QCOMPARE(write.value.toUInt(), 0x00210005u);
        QCOMPARE(AppService::getValue("Alarm.M_Intern_W0B00").toUInt(), 0u);
        // The internal alarm goes at once because its word was reset. The PLC alarm stays, as its
        // error bit has not yet fallen in the HMI.
        QCOMPARE(keysOf(alarms()->currentAlarms()), QStringList {"Alarm_Machine_VorlaW01B08"});
        // The header is hidden by the acknowledgement although one alarm is still in the list, so
        // its visibility does not simply follow the list being empty.
        QCOMPARE(homeData()->value("alarme.Visible").toBool(), false);

        // The PLC clears its errors and the bit; the next acknowledgement empties the list.
        QTRY_COMPARE_WITH_TIMEOUT(sim().value(kSym + "Cmd.dwVorwahlVonVisu").toUInt(), 0x00200005u, 5000);
        QCOMPARE(sim().value(kSym + "Error.w1").toInt(), 0);
        // The second click must wait until the fallen bit has arrived in the HMI. A click before
        // that would leave the alarm in the list.
        QTRY_COMPARE_WITH_TIMEOUT(AppService::getValue(kTag + "Error.w1").toInt(), 0, 5000);
        click(find("acknowledgeAll"));
        QTRY_VERIFY(alarms()->currentAlarms().isEmpty());
        // Acknowledging empties the current list only; the history keeps the PLC alarm and the
        // internal one.
        QCOMPARE(alarms()->historicalAlarms().size(), 2);
        // The PLC's answer to the second acknowledgement, before the next case.
        QTRY_COMPARE_WITH_TIMEOUT(sim().value(kSym + "Cmd.dwVorwahlVonVisu").toUInt(), 0x00200005u, 5000);
    }

    void pageShowsBothListsAndColours()
    {
        CBackend::showAlarmScreen();
        QTRY_VERIFY(page() && page()->isVisible());
        // 64 is bit 6 of word 0, which has the class Message and the ID ID000006. The alarm beside
        // it gives the page one row of each class.
        QVERIFY(sim().setValue(kSym + "Error.w0", 64)); // a notice
        QVERIFY(sim().setValue(kSym + "Error.w1", 256));
        QTRY_COMPARE_WITH_TIMEOUT(alarms()->currentAlarms().size(), 2, 5000);
        QTRY_COMPARE(rows().size(), 2);
        QList<QQuickItem *> shown = rows();
        // The colours are read from the page itself, so the test checks which class gets which
        // colour and survives a change of the shades.
        const QColor alarmColour = page()->property("alarmColor").value<QColor>();
        const QColor messageColour = page()->property("messageColor").value<QColor>();
        QVERIFY(alarmColour != messageColour);
        // Keyed by ID, because the test does not want to depend on which of the two rows stands on
        // top.
        QMap<QString, QColor> colourById;
        for (QQuickItem *row : shown)
            colourById.insert(row->property("record").toMap().value("ID").toString(),
                              row->property("color").value<QColor>());
        QCOMPARE(colourById.value("ID000024"), alarmColour);
        QCOMPARE(colourById.value("ID000006"), messageColour);

        QQuickItem *history = find("historySwitch");
        QVERIFY(history);
        QQmlProperty::write(history, "checked", true);
        const int historical = alarms()->historicalAlarms().size();
        // Two records come from endToEnd() and two from this case. The alarm ID000024 rose in both
        // and is counted twice, as each rise makes its own record.
        QCOMPARE(historical, 4);
        QTRY_COMPARE(page()->property("rows").toList().size(), historical);
        // The list's count property is used instead of rows(), because a list view creates items
        // only for the part in view and around it.
        QCOMPARE(find("alarmList")->property("count").toInt(), historical);
        // The page is put back to the current alarms, whose two rows the next case expects.
        QQmlProperty::write(history, "checked", false);
        QTRY_COMPARE(find("alarmList")->property("count").toInt(), 2);
    }

    void manualLinkGoesToTheHomePage()
    {
        QTRY_COMPARE(rows().size(), 2);
        // Forgets earlier calls to the home page, so the arguments read at the end stem from this
        // click.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QQuickItem *withLink = nullptr;
        for (QQuickItem *row : rows()) {
            QQuickItem *button = row->findChild<QQuickItem *>("manualLink");
            QVERIFY(button);
            const QString id = row->property("record").toMap().value("ID").toString();
            // The button exists in both rows but is shown only where the mapping has a link;
            // ID000006 has none.
            QCOMPARE(button->isVisible(), id == "ID000024");
            if (id == "ID000024")
                withLink = button;
        }
        click(withLink);
        QTRY_COMPARE(VorlaFixture::BackendFixture::homePageCallArguments("manualLinkRequested"), QStringList {kLink});
    }

    void diagnosisLine()
    {
        homeData()->insert("AlarmServcieDiagnose.Text", QStringLiteral("Diagnosis of the corner rounding runs"));
        QQuickItem *text = find("diagnosisText");
        QVERIFY(text);
        // The page is hidden first so that the following call really has to show it, with the text
        // already set beforehand.
        page()->setVisible(false);
        CBackend::showAlarmScreen();
        QTRY_COMPARE(text->property("text").toString(), QString("Diagnosis of the corner rounding runs"));
        QVERIFY(text->isVisible());
    }

    void reviewScreenshot()
    {
        QTRY_VERIFY(page() && page()->isVisible());
        // The size is checked before the picture is taken, so that a screenshot in another format
        // fails instead of being stored unnoticed.
        QCOMPARE(int(page()->width()), 1280);
        QCOMPARE(int(page()->height()), 800);
        PANEL_REVIEW_SCREENSHOT(page(), "alarms");
    }

    void exitKeyHidesThePage()
    {
        click(find("exitKey"));
        QTRY_VERIFY(!page()->isVisible());
        // The page is shown again because the cases that follow work on the visible page.
        CBackend::showAlarmScreen();
        QTRY_VERIFY(page()->isVisible());
    }

    // The diagnosis keys: the start runs the home page's three start calls (a new
    // program, the read-log request, the run), the cancel ends it in CANCELED.
    void diagnosisKeys()
    {
        CServiceMaintainenceScreen *testRun = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        // The word starts from zero on both sides, so the bit found after the start was set by the
        // start and is no remnant of an earlier case.
        QVERIFY(sim().setValue(kSym + "Cmd.dwVorwahlVonVisu", 0u));
        QTRY_COMPARE(AppService::getValue(kTag + "Cmd.dwVorwahlVonVisu").toUInt(), 0u);
        CBackend::showAlarmScreen();
        QTRY_VERIFY(page()->isVisible());
        QQuickItem *start = find("startDiagnosisKey");
        QQuickItem *cancel = find("cancelDiagnosisKey");
        QVERIFY(start && cancel);
        // The two keys are enabled in turn: start while no diagnosis runs, cancel while one does.
        // The same pair is checked again after the start and after the cancel.
        QVERIFY(start->isEnabled());
        QVERIFY(!cancel->isEnabled());
        VorlaFixture::BackendFixture::clearHomePageCalls();

        click(start);
        QTRY_COMPARE(testRun->diagnosisState(), CServiceMaintainenceScreen::DiagnosisState::RUNNING);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("startServiceDiagnose").size(), 1);
        QCOMPARE(testRun->controlPropertyData()->value("autoDiagnose").toBool(), true);
        QTRY_COMPARE(sim().value("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf").toBool(), true);
        // Only bit 25 (0x2000000) is compared; other bits of the word may change meanwhile. It is
        // not bit 21 (0x00200000), which endToEnd() uses as a preselection.
        QTRY_COMPARE(sim().value(kSym + "Cmd.dwVorwahlVonVisu").toUInt() & 0x2000000u, 0x2000000u);
        // The test-run page takes part in the handshake: made, hidden, its box ticked.
        QQuickItem *testRunPage = find("serviceMaintainenceScreen");
        QVERIFY(testRunPage);
        QVERIFY(!testRunPage->isVisible());
        QVERIFY(testRunPage->findChild<QQuickItem *>("readLogCheckBox")->property("checked").toBool());
        QTRY_VERIFY(!start->isEnabled());
        QVERIFY(cancel->isEnabled());
        // The expected line is put together from the same translation keys, so the comparison
        // holds in whichever language is loaded.
        QTRY_COMPARE(find("diagnosisText")->property("text").toString(),
                     QCoreApplication::translate("CServiceMaintainenceScreen", "DiagRunning") + ". "
                         + QCoreApplication::translate("CServiceMaintainenceScreen", "DontUseMachine") + ". "
                         + QCoreApplication::translate("CServiceMaintainenceScreen", "WaitingForPLC") + ".");

        click(cancel);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("cancelServiceDiagnose").size(), 1);
        // Checked without polling: the click runs the cancel call directly, and the state must
        // have changed by the time it returns. The PLC's variable below needs the polling, as it
        // follows later.
        QCOMPARE(testRun->diagnosisState(), CServiceMaintainenceScreen::DiagnosisState::CANCELED);
        QTRY_COMPARE(sim().value("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf").toBool(), false);
        QTRY_VERIFY(start->isEnabled());
        QVERIFY(!cancel->isEnabled());
        QTRY_COMPARE(find("diagnosisText")->property("text").toString(),
                     QCoreApplication::translate("CServiceMaintainenceScreen", "DiagCanceled") + ".");
        // The new program waits for the PLC's versions, which this simulator does not send.
        VorlaFixture::BackendFixture::evaluate("homeScreen.stopBusyIndicator()");
    }

    void loadsWithoutWarnings()
    {
        TestSupport::QmlLoadOptions options;
        // The page is loaded here on its own, so the two context properties it uses must be
        // supplied by hand. Another one used by the page has to be added here too.
        options.contextProperties = {{"alarms", QVariant::fromValue<QObject *>(alarms())},
                                     {"homeScreenControlData", QVariant::fromValue<QObject *>(homeData())}};
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl(QStringLiteral("qrc:/Forms/Pages/Alarms/Alarms.qml")), options);
        // The problems are joined into the failure message, so one run shows them all.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

PANEL_GUI_TEST_MAIN(TestAlarmPage)
#include "tst_alarmpage.moc"
