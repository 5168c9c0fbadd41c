#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/tests/userfixture.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QQmlPropertyMap>
#include <QtTest>

// The main menu in the running backend: its keys against the operator's level, the
// log-on a locked entry asks for, the entries a machine may lack, and the menu keys
// of the home page and of a page. Keys are pressed through the window; the log-on
// dialog is typed on a desk keyboard (key events through the window).
class TestMainMenu : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CHomeScreen *m_home = nullptr;

    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &e) { return VorlaFixture::BackendFixture::evaluate(e); }
    static OperatorWalk walk() { return OperatorWalk(window()); }
    static QQuickItem *home() { return walk().item("homeRoot"); }
    static bool shown(const QString &name) { return OperatorWalk::shown(walk().item(name, home())); }

    static void typeKeys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    // The shown text item under from that reads text.
    static QQuickItem *textItem(QQuickItem *from, const QString &text)
    {
        for (QQuickItem *child : from->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->inherits("QQuickText") && child->property("text").toString() == text)
                return child;
            if (QQuickItem *found = textItem(child, text))
                return found;
        }
        return nullptr;
    }
    static bool openMenu(OperatorWalk &w) { return w.pressMenuKeyOfHomePage() && w.waitShown("mainMenu"); }
    // Types the account into the open log-on dialog and presses OK.
    static bool logOnByKeyboard(OperatorWalk &w, const QString &name, const QString &password)
    {
        QQuickItem *dialog = w.shownItem("logOnDialog");
        if (!dialog || !w.press("logOnUserName", dialog))
            return w.fail("no log-on dialog");
        typeKeys(name);
        if (!w.press("logOnPassword", dialog))
            return false;
        typeKeys(password);
        // The screen keyboard may cover the dialog's keys: Enter confirms as well.
        QTest::keyClick(window(), Qt::Key_Return);
        QTest::qWait(100);
        return true;
    }

private slots:
    void initTestCase()
    {
        UserFixture::useSandboxSettings();
        QVERIFY(UserFixture::create());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        m_home->getUserManagement()->requestLogout();
        evaluate("homeScreen.hideVirtualKeyboard()");
        evaluate("homeScreen.showHomeScreen()");
    }

    void loadsWithoutWarnings()
    {
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl("qrc:/Forms/Pages/Menu/MainMenu.qml"), options, qmlEngine(window()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The protocol page and its table are made when an operator first opens the page
    // (the home page books the hours on every user change), and kept.
    // Opened by touch from the main menu, the table shows the backend's rows; a touched
    // row stays the current one when the page is left by its menu key and opened again.
    void protocolTableMadeWhenFirstOpened()
    {
        OperatorWalk w = walk();
        QVERIFY(!w.item("protocolScreen"));
        QVERIFY(!w.item("m_listViewProtocol"));
        const QStringList designations =
            evaluate("protocolScreenBackend.getListViewProtocolData().map(function(r) { return r.bezeichnung })")
                .toStringList();
        QVERIFY(designations.size() > 2);

        QPointer<QQuickItem> table;
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY2(w.press("mainMenu_protocol"), qPrintable(w.error()));
            QVERIFY2(w.waitShown("m_listViewProtocol", home()), qPrintable(w.error()));
            QQuickItem *shownTable = w.shownItem("m_listViewProtocol");
            if (opening == 0)
                table = shownTable;
            QCOMPARE(shownTable, table.data());
            QTRY_COMPARE(table->property("rowCount").toInt(), designations.size());
            QQuickItem *third = textItem(table, designations.at(2));
            QVERIFY2(third, qPrintable(designations.at(2)));
            if (opening == 0) {
                QCOMPARE(table->property("currentRow").toInt(), -1);
                QVERIFY2(w.press(third, "third row"), qPrintable(w.error()));
            }
            QTRY_COMPARE(table->property("currentRow").toInt(), 2);
            QVERIFY2(w.press(w.shownItem("menuKey", w.shownItem("protocolScreen")), "protocol menu key"),
                     qPrintable(w.error()));
            QVERIFY2(w.waitShown("mainMenu"), qPrintable(w.error()));
            QVERIFY(!shown("protocolScreen"));
        }
    }

    // An entry above the operator's level opens the log-on dialog instead of its page;
    // a log-on with too low a level leaves the page closed, one with enough level opens
    // it; a cancelled log-on forgets the entry.
    void lockedEntryAsksForALogOn_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("technician") << "tech"
                                    << "geheim" << true;
        QTest::newRow("super user") << "su"
                                    << "Su-5pass" << true;
        QTest::newRow("advanced user") << "adv"
                                       << "Adv-9pass" << false;
        QTest::newRow("wrong password") << "tech"
                                        << "falsch" << false;
    }
    void lockedEntryAsksForALogOn()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        OperatorWalk w = walk();
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        QVERIFY2(w.press("mainMenu_inputOutput"), qPrintable(w.error()));
        QVERIFY2(w.waitShown("logOnDialog"), qPrintable(w.error()));
        QVERIFY(!shown("inputOutputScreen"));
        QVERIFY2(logOnByKeyboard(w, account, password), qPrintable(w.error()));
        if (opens) {
            QTRY_VERIFY(shown("inputOutputScreen"));
            QVERIFY(!shown("mainMenu"));
            QVERIFY(!shown("logOnDialog"));
            // The page's tabs, its navigation keys and its soft keys show their captions.
            QTest::qWait(200);
            const QStringList covered = TestSupport::picturesOverCaptions(walk().item("inputOutputScreen", home()));
            QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
            return;
        }
        QTest::qWait(300);
        QVERIFY(!shown("inputOutputScreen"));
        // Closed without the level: the entry is forgotten, a later log-on opens nothing.
        // A refused log-on says so in the message box above the dialog.
        // The keyboard lies over the box's keys and takes every touch in its frame:
        // it is closed first.
        if (account == "tech")
            QVERIFY2(w.waitShown("messageBox"), qPrintable(w.error()));
        if (OperatorWalk::shown(w.item("screenKeyboard")))
            QVERIFY2(w.press("key_close"), qPrintable(w.error()));
        if (account == "tech")
            QVERIFY2(w.press("messageBox_cmd1"), qPrintable(w.error()));
        if (shown("logOnDialog"))
            QVERIFY2(w.press("logOnCancel"), qPrintable(w.error()));
        QTRY_VERIFY(!shown("logOnDialog"));
        QVERIFY(m_home->getUserManagement()->requestLogin("tech", "geheim"));
        QTest::qWait(200);
        QVERIFY(!shown("inputOutputScreen"));
        QVERIFY(shown("mainMenu"));
    }

    // Open entries open their page at once; the log-on key opens the dialog and then
    // shows the operator with the level.
    void openEntriesAndTheLogOnKey()
    {
        OperatorWalk w = walk();
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        QCOMPARE(w.item("mainMenuUser")->property("text").toString(), QString("Not logged on"));
        QVERIFY2(w.press("mainMenu_protocol"), qPrintable(w.error()));
        QTRY_VERIFY(shown("protocolScreen"));
        QVERIFY(!shown("logOnDialog"));
        // The page's menu key leads back to the menu.
        QVERIFY2(w.press(w.shownItem("menuKey", w.shownItem("protocolScreen")), "protocol menu key"),
                 qPrintable(w.error()));
        QVERIFY2(w.waitShown("mainMenu"), qPrintable(w.error()));
        QVERIFY(!shown("protocolScreen"));
        QVERIFY2(w.press("mainMenuLogOn"), qPrintable(w.error()));
        QVERIFY2(w.waitShown("logOnDialog"), qPrintable(w.error()));
        QVERIFY2(logOnByKeyboard(w, "adv", "Adv-9pass"), qPrintable(w.error()));
        QTRY_VERIFY(!shown("logOnDialog"));
        QVERIFY(shown("mainMenu"));
        const QString user = w.item("mainMenuUser")->property("text").toString();
        QVERIFY2(user.contains("adv") && user.contains("300"), qPrintable(user));
        QCOMPARE(w.item("mainMenuLogOnText")->property("text").toString(), QString("Log off"));
    }

    // The adjusting axes' entry is there only while the machine configuration shows
    // it, and usable only on a machine that has them.
    void servoEntryFollowsTheMachine_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enable");
        QTest::newRow("shown and usable") << true << true;
        QTest::newRow("shown, not usable") << true << false;
        QTest::newRow("hidden") << false << true;
    }
    void servoEntryFollowsTheMachine()
    {
        QFETCH(bool, visible);
        QFETCH(bool, enable);
        QVERIFY(m_home->getUserManagement()->requestLogin("tech", "geheim"));
        ControlDataMap *config = m_home->getMachineConfigBackend()->controlPropertyData();
        const QVariant oldVisible = config->value("MainManuMotor.visible");
        const QVariant oldEnable = m_home->controlPropertyData()->value("MainManuServoMotor.enable");
        config->insert("MainManuMotor.visible", visible);
        m_home->controlPropertyData()->insert("MainManuServoMotor.enable", enable);
        OperatorWalk w = walk();
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        QQuickItem *key = w.item("mainMenu_servoMotors");
        QVERIFY(key);
        QCOMPARE(key->isVisible(), visible);
        if (visible) {
            // A touch on an unusable key opens nothing, no log-on either.
            w.press(key, "servo entry");
            QTest::qWait(200);
            QCOMPARE(shown("servoMotorsScreen"), enable);
            QVERIFY(!shown("logOnDialog"));
        }
        config->insert("MainManuMotor.visible", oldVisible);
        m_home->controlPropertyData()->insert("MainManuServoMotor.enable", oldEnable);
    }

    // The key lock, as an operator takes and leaves it: home, the menu, the options
    // page's key-lock key; its log-on panel (made at this first lock) typed on the
    // screen keyboard. A wrong password keeps the lock and empties both fields; the
    // right one lifts it.
    void keyLockFromTheOptionsPage()
    {
        OperatorWalk w = walk();
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        QVERIFY2(w.press("mainMenuLogOn"), qPrintable(w.error()));
        QVERIFY2(w.logOn("tech", "geheim"), qPrintable(w.error()));
        QVERIFY2(w.press("mainMenu_options"), qPrintable(w.error()));
        QVERIFY2(w.waitShown("optionsScreen", home()), qPrintable(w.error()));
        QVERIFY2(w.press("m_bttnKeyLock"), qPrintable(w.error()));
        QVERIFY2(w.waitShown("keyLockPanel"), qPrintable(w.error()));
        QVERIFY(!shown("optionsScreen"));

        QQuickItem *panel = w.shownItem("keyLockPanel");
        struct Try
        {
            const char *password;
            bool lifts;
        };
        for (const Try &attempt : {Try {"falsch", false}, Try {"geheim", true}}) {
            QVERIFY2(w.press("lockUserName", panel) && w.type("tech"), qPrintable(w.error()));
            QVERIFY2(w.press("lockPassword", panel) && w.type(QLatin1String(attempt.password)), qPrintable(w.error()));
            QCOMPARE(w.item("lockUserName", panel)->property("text").toString(), QString("tech"));
            QVERIFY2(w.press("key_close"), qPrintable(w.error()));
            QVERIFY2(w.press("lockOk", panel), qPrintable(w.error()));
            if (attempt.lifts) {
                QTRY_VERIFY(!shown("keyLock"));
                break;
            }
            // A refused log-on says so above the lock, which holds with empty fields.
            if (OperatorWalk::waitFor([&] { return shown("messageBox"); }, 2000))
                QVERIFY2(w.press("messageBox_cmd1"), qPrintable(w.error()));
            QVERIFY(shown("keyLockPanel"));
            QCOMPARE(w.item("lockUserName", panel)->property("text").toString(), QString());
            QCOMPARE(w.item("lockPassword", panel)->property("text").toString(), QString());
        }
    }

    void screenshot()
    {
        OperatorWalk w = walk();
        QVERIFY2(openMenu(w), qPrintable(w.error()));
        QTest::qWait(200);
        PANEL_REVIEW_SCREENSHOT(w.shownItem("mainMenu"), "mainmenu");
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestMainMenu)
#include "tst_mainmenu.moc"
