/*
 * Drives the home page in a real window on a started backend: a test evaluates a QML expression or
 * changes backend data, then finds items by object name and checks their visibility or text. One
 * backend and one window serve every test, so state carries over from one to the next. init()
 * closes the pages and empties the list of recorded calls before each row; message boxes, display
 * sizes and field texts are put back by the tests that change them. Buttons are mostly triggered
 * through their clicked signal, while the keyboard test sends touch events through the window.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/users/tests/userfixture.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// The home page of the running backend: the page host behind the window's
// functions, the modal layer, the screen keyboard, the key lock, the page's
// properties, and its review screenshots.
class TestHomePage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Borrowed from the backend and set in initTestCase() once the backend has started; it is null
    // before that.
    CHomeScreen *m_home = nullptr;

    // The cast gives null when the main window is missing or is no QQuickWindow; initTestCase()
    // checks this once, and the other helpers rely on it.
    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &e) { return VorlaFixture::BackendFixture::evaluate(e); }
    // Items by object name, through the visual tree (Repeater delegates included).
    static QQuickItem *find(QQuickItem *from, const QString &name)
    {
        if (!from)
            return nullptr;
        // The search goes depth first and tests an item before its children, so with two items of
        // one name the first in child order is returned. Object names used here should therefore
        // be unique in the window.
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }
    // Gives null for an item that does not exist (yet); shown() counts that as not visible, so it
    // can be polled while a page is still loading.
    static QQuickItem *item(const QString &name) { return find(window()->contentItem(), name); }
    static bool shown(const QString &name)
    {
        QQuickItem *i = item(name);
        // isVisible() includes the parents: an item inside a hidden page counts as not shown even
        // if its own visible property was never changed.
        return i && i->isVisible();
    }
    // Triggers the button by calling its clicked signal by name, without a pointer event, so
    // position and covering items play no part. A failed QVERIFY here leaves only this helper; the
    // calling test runs on.
    static void click(const QString &name)
    {
        QQuickItem *i = item(name);
        QVERIFY2(i, qPrintable(name));
        TestSupport::waitUntilAnswerable(i);
        QVERIFY(QMetaObject::invokeMethod(i, "clicked"));
    }
    static void tap(const QString &name)
    {
        QQuickItem *i = item(name);
        QVERIFY2(i, qPrintable(name));
        // The touch needs window coordinates, so the item's centre is mapped to the scene: an
        // unscaled item of 80 x 60 with its corner at (100, 200) is touched at (140, 230).
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        touch(centre.toPoint());
    }
    // A touch as the panel's screen gives it: one release, delivered to the item.
    static void touch(const QPoint &at)
    {
        // Static, so that one touch device is registered at the first touch and used again by all
        // later ones.
        static QTouchDevice *device = QTest::createTouchDevice();
        // The temporary event sequence is sent when it is destroyed at the end of the statement.
        // Two statements therefore deliver the press first and the release after it, both for
        // touch point 0.
        QTest::touchEvent(window(), device).press(0, at, window());
        QTest::touchEvent(window(), device).release(0, at, window());
        // An operator's next touch comes after the backend's check of this one.
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        // Settings, parameter module and user folder are all put in place before start(), so that
        // the backend already finds them when it comes up.
        UserFixture::useSandboxSettings();
        // Module 1 holds the key lock flag.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{94, 0}}));
        QVERIFY(UserFixture::create());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(window());
        window()->show();
        window()->requestActivate();
        // Focus, touches and screenshots need a window that is really on screen, so no test begins
        // before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        // Qt Test runs init() before every data row. The calls are cleared after the screens are
        // hidden, so that the first recorded entry afterwards belongs to the test itself.
        evaluate("homeScreen.hideAllScreens()");
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    void loadCheckAtEachSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10") << 10;
        QTest::newRow("15") << 15;
        QTest::newRow("21") << 21;
    }
    void loadCheckAtEachSize()
    {
        QFETCH(int, size);
        // Set before the load, so that the second copy of main.qml comes up with the row's size
        // already in the control data.
        m_home->controlPropertyData()->insert("byPLC1_Displaysize", size);
        // The check loads into the running window's engine, which gives the second copy the same
        // context properties as the first.
        QQmlEngine *engine = qmlEngine(window());
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl("qrc:/main.qml"), options, engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The second window of the check goes again.
        for (QObject *root : engine->findChildren<QQuickWindow *>())
            if (root != window())
                root->deleteLater();
        // The control data is shared with the tests that follow, which expect size 10.
        m_home->controlPropertyData()->insert("byPLC1_Displaysize", 10);
    }

    // Every function of the window and the pages opens what it names and records the
    // call; hiding all screens closes pages and panels but leaves the message box.
    void hostFunctions_data()
    {
        // A row holds the expression that is put behind "homeScreen.", the text the call must
        // leave in the record, and the object name of the item that must appear. Arguments are
        // recorded without their quotes: showErrorMessageDialog('e1') becomes
        // showErrorMessageDialog(e1).
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("shownItem");
        QTest::newRow("error") << "showErrorMessageDialog('e1')"
                               << "showErrorMessageDialog(e1)"
                               << "errorMessageBox";
        QTest::newRow("message") << "showMessageBoxScreen('m1')"
                                 << "showMessageBoxScreen(m1)"
                                 << "plainMessageScreen";
        QTest::newRow("box") << "showMessageDialogBoxScreen()"
                             << "showMessageDialogBoxScreen()"
                             << "messageBox";
        QTest::newRow("delete") << "showAskDeleteProgramScreen()"
                                << "showAskDeleteProgramScreen()"
                                << "askDeleteProgram";
        QTest::newRow("save") << "showsaveProgramScreen()"
                              << "showsaveProgramScreen()"
                              << "askSaveProgramScreen";
        QTest::newRow("directory") << "showOpenDirectoryScreen()"
                                   << "showOpenDirectoryScreen()"
                                   << "openDirectoryDialog";
        QTest::newRow("test run save") << "showSaveTestRunScreen()"
                                       << "showSaveTestRunScreen()"
                                       << "saveTestRun";
        QTest::newRow("test run open") << "showOpenTestRunScreen()"
                                       << "showOpenTestRunScreen()"
                                       << "openTestRun";
        QTest::newRow("test run page") << "showServiceMaintainenceScreen()"
                                       << "showServiceMaintainenceScreen()"
                                       << "serviceMaintainenceScreen";
        QTest::newRow("alarms") << "showAlarmScreen()"
                                << "showAlarmScreen()"
                                << "alarmPage";
        QTest::newRow("logon") << "showLogonScreen()"
                               << "showLogonScreen()"
                               << "logOnDialog";
        QTest::newRow("ask all") << "showAskAllDialogScreen('t', 'x', 'm')"
                                 << "showAskAllDialogScreen(t, x, m)"
                                 << "askAllDialog";
        QTest::newRow("usb") << "showUsbTelegramMonitoringScreen()"
                             << "showUsbTelegramMonitoringScreen()"
                             << "usbTelegramMonitoringScreen";
        QTest::newRow("task") << "showTaskStatusScreen('s1')"
                              << "showTaskStatusScreen(s1)"
                              << "taskStatusScreen";
        // Nobody is logged on: the Technician's pages ask for a log-on instead.
        QTest::newRow("network") << "showNetworkOptionsScreen()"
                                 << "showNetworkOptionsScreen()"
                                 << "logOnDialog";
        QTest::newRow("file transfer") << "showFileTransferScreen()"
                                       << "showFileTransferScreen()"
                                       << "logOnDialog";
        // Unlike the two rows before, this one expects the page itself although nobody is logged
        // on.
        QTest::newRow("service parameters") << "showServiceParamScreen()"
                                            << "showServiceParamScreen()"
                                            << "serviceParamScreen";
        QTest::newRow("info") << "showInfoScreen()"
                              << "showInfoScreen()"
                              << "infoDialog";
        QTest::newRow("help") << "showHelpViewerScreen()"
                              << "showHelpViewerScreen()"
                              << "helpViewer";
        QTest::newRow("program info") << "showProgramInfoScreen()"
                                      << "showProgramInfoScreen()"
                                      << "programInfoScreen";
        QTest::newRow("machine configuration") << "showMachineConfigScreen()"
                                               << "showMachineConfigScreen()"
                                               << "machineConfigScreen";
        QTest::newRow("protocol") << "showProtocolScreen()"
                                  << "showProtocolScreen()"
                                  << "protocolScreen";
        QTest::newRow("maintenance") << "showMaintenanceScreen()"
                                     << "showMaintenanceScreen()"
                                     << "maintenanceScreen";
        QTest::newRow("i/o monitor") << "showInputOutputScreen()"
                                     << "showInputOutputScreen()"
                                     << "inputOutputScreen";
        QTest::newRow("variables") << "showPlcVariableEditorScreen()"
                                   << "showPlcVariableEditorScreen()"
                                   << "plcVariableEditorScreen";
        QTest::newRow("signal chart") << "showSignalChartScreen()"
                                      << "showSignalChartScreen()"
                                      << "signalChartPage";
    }
    void hostFunctions()
    {
        QFETCH(QString, call);
        QFETCH(QString, recorded);
        QFETCH(QString, shownItem);
        evaluate("homeScreen." + call);
        // value(0) gives an empty string when nothing was recorded, so a missing call fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().value(0), recorded);
        QTRY_VERIFY2(shown(shownItem), qPrintable(shownItem));

        // These five items must survive hideAllScreens(), all others must be gone after it. A new
        // row whose item stays open has to be added here and also closed at the end of the test.
        const bool modal =
            QStringList {"errorMessageBox", "plainMessageScreen", "messageBox", "askAllDialog", "taskStatusScreen"}
                .contains(shownItem);
        // An extra message box is opened in every row, to show that hiding the screens leaves it
        // alone whatever else is open.
        HMI::CMessageBoxDialog::Show("kept", false);
        QVERIFY(shown("messageBox"));
        evaluate("homeScreen.hideAllScreens()");
        QVERIFY(shown("messageBox"));
        // For "alarmPage" modal is false, so the page must be hidden by now; for "askAllDialog" it
        // is true, so the dialog must still be visible.
        QCOMPARE(shown(shownItem), modal);
        // Close what stays.
        click("messageBox_cmd1");
        evaluate("homeScreen.hideTaskStatusScreen()");
        // Hidden directly, because hideAllScreens() in init() leaves these items open and they
        // would still be visible in the next row.
        item("errorMessageBox")->setVisible(false);
        item("plainMessageScreen")->setVisible(false);
        item("askAllDialog")->setVisible(false);
    }

    void resetClosesThePageOpenedLast()
    {
        evaluate("homeScreen.showServiceParamScreen()");
        evaluate("homeScreen.showSignalChartScreen()");
        QVERIFY(shown("signalChartPage"));
        // Opening the second page must already have closed the first, so resetActiveScreen() has
        // just the signal chart left to close.
        QVERIFY(!shown("serviceParamScreen"));
        evaluate("homeScreen.resetActiveScreen()");
        QVERIFY(!shown("signalChartPage"));
        evaluate("homeScreen.showHomeScreen()");
        QCOMPARE(evaluate("homeScreen.visible").toBool(), true);
    }

    void messageBoxAnswers_data()
    {
        // A row gives the button set, the item to click and the number that dialogClosed must
        // carry: cmd1 of an OK box gives 5, the close button of a yes/no box 3, and cmd2 of an
        // OK/Cancel box 1.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(HMI::OK) << "messageBox_cmd1" << 5;
        QTest::newRow("yes/no closed") << int(HMI::YesNo) << "messageBoxClose" << 3;
        QTest::newRow("OK/Cancel cancel") << int(HMI::OKCancel) << "messageBox_cmd2" << 1;
    }
    void messageBoxAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(QString, button);
        QFETCH(int, answer);
        // Created before the box opens and anew for each row, so the count starts at 0 and exactly
        // one signal is expected per answer.
        QSignalSpy closed(m_home->getMessageBoxDialogBackend(), &HMI::CMessageBoxDialog::dialogClosed);
        // With false as the last argument, the call returns while the box is still open; the test
        // can then click a button itself.
        HMI::CMessageBoxDialog::Show("question", "caption", HMI::MessageBoxButtons(buttons), false);
        QVERIFY(shown("messageBox"));
        QCOMPARE(item("messageBoxCaption")->property("text").toString(), QString("caption"));
        click(button);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), answer);
        QVERIFY(!shown("messageBox"));
    }

    void askAllDialogAnswers()
    {
        QList<int> codes;
        connect(m_home->getAskAllDialog(), &CAskAllDialog::closed, this,
                [&codes](QDialog::DialogCode code) { codes << int(code); });
        // The dialog is opened once per answer. Yes comes first, so the collected codes must be
        // Accepted and then Rejected, which also shows that each click reports just once.
        evaluate("homeScreen.showAskAllDialogScreen('t', 'x', 'm')");
        click("askAllDialogYes");
        evaluate("homeScreen.showAskAllDialogScreen('t', 'x', 'm')");
        click("askAllDialogNo");
        QCOMPARE(codes, (QList<int> {int(QDialog::Accepted), int(QDialog::Rejected)}));
        QVERIFY(!shown("askAllDialog"));
    }

    // A key of the screen keyboard reaches the focused field; a touch outside closes
    // the keyboard through the backend's check.
    void screenKeyboard()
    {
        evaluate("homeScreen.showScreenLockLogonScreen()");
        QTRY_VERIFY(shown("keyLock"));
        QQuickItem *field = item("lockUserName");
        QVERIFY(field);
        // Giving the field the focus is what brings up the keyboard; nothing else in this test
        // asks for it.
        field->forceActiveFocus();
        QTRY_VERIFY(shown("screenKeyboard"));
        // A real touch instead of click(), so that the event takes the way through the window and
        // the field must keep its focus while keys are pressed.
        tap("key_u");
        tap("key_1");
        QTRY_COMPARE(field->property("text").toString(), QString("u1"));
        tap("key_backspace");
        QTRY_COMPARE(field->property("text").toString(), QString("u"));
        // Touches on the keys must not count as touches outside, or the keyboard would have closed
        // after the first one.
        QVERIFY(shown("screenKeyboard"));
        // A touch on the lock's empty part.
        touch(QPoint(5, 5));
        QTRY_VERIFY(!shown("screenKeyboard"));
        // Removes the "u" that is left over, so the lock's user field is empty again.
        field->setProperty("text", QString());
    }

    // The lock stays with a wrong password and goes with a right one.
    void keyLockPanel()
    {
        evaluate("homeScreen.showScreenLockLogonScreen()");
        QVERIFY(shown("keyLock"));
        // The backend's lock status has to change together with the panel, so it is checked here
        // and again after unlocking.
        QVERIFY(m_home->getTastensperreStatus());
        item("lockUserName")->setProperty("text", "user1");
        item("lockPassword")->setProperty("text", "wrong");
        click("lockOk");
        QVERIFY(shown("keyLock"));
        // A refused log-on empties the password field, which is why the password has to be entered
        // again for the second attempt.
        QCOMPARE(item("lockPassword")->property("text").toString(), QString());
        item("lockUserName")->setProperty("text", "user1");
        item("lockPassword")->setProperty("text", "Us3r-pass");
        click("lockOk");
        QTRY_VERIFY(!shown("keyLock"));
        QVERIFY(!m_home->getTastensperreStatus());
        // The panel, the backend's status and this control data entry must all agree that the lock
        // is gone.
        QCOMPARE(m_home->controlPropertyData()->value("lockScreen.visible").toBool(), false);
    }

    void propertiesFollowTheirSources()
    {
        m_home->controlPropertyData()->insert("byPLC1_Displaysize", 21);
        QCOMPARE(evaluate("homeScreen.currentDisplaySize").toInt(), 21);
        // The size is cleared and then set to an invalid value, to show that the property falls
        // back to 10 when no size is known.
        m_home->controlPropertyData()->clear("byPLC1_Displaysize");
        m_home->controlPropertyData()->insert("byPLC1_Displaysize", QVariant());
        QCOMPARE(evaluate("homeScreen.currentDisplaySize").toInt(), 10);
        m_home->controlPropertyData()->insert("byPLC1_Displaysize", 10);

        m_fixture.backend()->controlPropertyData()->insert("languageCode", "de_DE");
        QCOMPARE(evaluate("homeScreen.languageCode").toString(), QString("de_DE"));
        m_fixture.backend()->controlPropertyData()->insert("languageCode", QString());
        QCOMPARE(evaluate("homeScreen.languageCode").toString(), QString("en_GB"));

        // Switched on and off again, so the property is seen to follow in both directions and
        // millimetres stay set for later tests.
        AppService::getData()->insert("Umschaltung_mm_inch", true);
        QCOMPARE(evaluate("homeScreen.mmToInch").toBool(), true);
        AppService::getData()->insert("Umschaltung_mm_inch", false);
        QCOMPARE(evaluate("homeScreen.mmToInch").toBool(), false);
        // The property must give no value at all; a plain false would arrive as a valid variant
        // and fail here.
        QVERIFY(!evaluate("homeScreen.tempInC").isValid());

        // The display size signal sets the style's size.
        emit m_home->displaySizeChanged(15);
        QCOMPARE(evaluate("Style.screenSize").toInt(), 15);
        emit m_home->displaySizeChanged(10);
    }

    // A manual link of the alarm page opens the manual viewer at the alarm's code.
    void alarmLinkOpensTheManual()
    {
        evaluate("homeScreen.showAlarmScreen()");
        QQuickItem *alarms = item("alarmPage");
        QVERIFY(alarms);
        // Calls the page's signal by name, as if a link with the text "x" had been chosen, so no
        // alarm with a link has to exist.
        QVERIFY(QMetaObject::invokeMethod(alarms, "manualLinkRequested", Q_ARG(QString, "x")));
        QTRY_VERIFY(shown("helpViewer"));
        QVERIFY(!shown("alarmPage"));
        const QStringList calls = VorlaFixture::BackendFixture::homePageCalls();
        // The list is searched as a whole, because the call that opened the alarm page is recorded
        // ahead of these two.
        QVERIFY(calls.contains("manualLinkRequested(x)"));
        QVERIFY(calls.contains("gotoAlarmCodeInPdf(x)"));
    }

    void header()
    {
        // Polled, since the date may be filled in only after the page has loaded.
        QTRY_VERIFY(!item("headerDate")->property("text").toString().isEmpty());
        AppService::getData()->insert("__CURRENT_USER.NAME", "Ulla");
        QCOMPARE(item("headerUser")->property("text").toString(), QString("Ulla"));
        // The text comes from the control data and the visibility from its own setter, so the test
        // sets both.
        m_home->controlPropertyData()->insert("lastAlarm.text", "E 42");
        m_home->setAlarmHeaderVisible(true);
        QVERIFY(shown("alarmHeader"));
        QCOMPARE(item("alarmHeaderText")->property("text").toString(), QString("E 42"));
        m_home->setAlarmHeaderVisible(false);
        QVERIFY(!shown("alarmHeader"));
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10") << 10;
        QTest::newRow("15") << 15;
        QTest::newRow("21") << 21;
    }
    void screenshots()
    {
        QFETCH(int, size);
        // The size is set in the style directly, without the control data or the display size
        // signal.
        evaluate(QString("Style.screenSize = %1").arg(size));
        // The window's width shows that the new size has taken effect: 1280 for 10, 1366 for 15
        // and 1920 for 21. The short wait after it lets the layout settle before the picture is
        // taken.
        QTRY_COMPARE(window()->width(), size == 21 ? 1920 : size == 15 ? 1366 : 1280);
        QTest::qWait(200);
        PANEL_REVIEW_SCREENSHOT(item("homeRoot"), QString("home_%1inch").arg(size));
        // Back to 10, as the style outlives this row.
        evaluate("Style.screenSize = 10");
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestHomePage)
#include "tst_homepage.moc"
