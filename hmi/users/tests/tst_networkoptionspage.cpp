/*
 * Runs the network options page and the home page's side button in the real main window, with
 * stubbed system tools in place of ping, ifconfig, sudo and the like. One fixture is started for
 * the whole class, and Qt Test calls the slots in the order they are declared. Clicks go in
 * through the window; results are read back from QML properties, the backend's values, the files
 * on disk and the recorded tool calls. openEditAndSave stores the opened page in a member that the
 * ping and IP information cases rely on, and the logged-on level also carries over from slot to
 * slot.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/tests/operatorwalk.h"
#include "hmi/users/servicenetworksoptionsscreen.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <unistd.h>

// The network page and the home page's pieces for it against the running backend:
// the home page opens the page, the DHCP/static pair edits "backendData", Save shows
// its status, the Ping button shows the waiting panel and then the message panel, the
// IP information fills the box and the side button runs remote control.
namespace {

using TestSupport::StubTool;

// A reply that reports success, yet the case that installs it expects "Ping failed": the delayed
// stub is what decides the outcome there.
const QByteArray kTwoReceived = "2 packets transmitted, 2 packets received, 0% packet loss\n";

// An object comes back wrapped in the QVariant, so the caller unwraps it with value<QObject *>(),
// as initTestCase does for the home page.
QVariant evaluate(const QString &expression)
{
    return VorlaFixture::BackendFixture::evaluate(expression);
}

// Looks the key up in the context of the screen class, so the expected texts follow whatever
// translation is installed. Without an entry Qt returns the key itself.
QString translated(const char *key)
{
    return QCoreApplication::translate("CServiceNetworksOptionsScreen", key);
}

} // namespace

class TestNetworkOptionsPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Target of the mouse events; set once the fixture has started.
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_home = nullptr;
    // Null until openEditAndSave has opened the page, so the cases that need it check it first.
    // The side button case accepts null.
    QQuickItem *m_page = nullptr;
    CServiceNetworksOptionsScreen *m_screen = nullptr;

    // The engine of the running window, so the load check sees the same backend objects as the
    // real pages. It needs a started fixture.
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }

    // Searches by objectName through the whole object tree below the home page and returns null
    // when nothing has that name.
    QQuickItem *inHome(const char *name) { return m_home->findChild<QQuickItem *>(QLatin1String(name)); }
    // Needs m_page to be set, since the search starts there.
    QQuickItem *inPage(const char *name) { return m_page->findChild<QQuickItem *>(QLatin1String(name)); }

    // Mouse events take window positions while an item knows its own coordinates, hence the
    // mapping. An unscaled item of 100 x 40 at scene position (200, 300) gives (250, 320).
    QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A failed QVERIFY leaves this helper but not the calling slot, which runs on although the
    // case already counts as failed. The wait before the click holds it back until the item can
    // take it.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        TestSupport::waitUntilAnswerable(item);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
    }
    QVariant control(const char *key) { return m_screen->controlPropertyData()->value(QLatin1String(key)); }

private slots:
    void initTestCase()
    {
        // The loopback interface gives the later cases a known address to expect, both in the IP
        // label and beside the side button. It is chosen before the backend starts.
        CServiceNetworksOptionsScreen::setInterfaceNameForTest("lo");
        // Ten seconds; the ping case waits up to fifteen for its message, so its limit has to stay
        // above this one.
        CServiceNetworksOptionsScreen::setCommandTimeoutMs(10000);
        QVERIFY(QDir().mkpath(QDir::homePath()));
        // Returns an error text, empty on success. Starting comes after this check, so a failed
        // preparation ends here with its reason.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_fixture.start();
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        // The clicks of the later cases need a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(m_home);
        m_screen = CBackend::getHomeScreenObject()->getServiceNetworkOptionsBackend();
    }

    void cleanupTestCase() { m_fixture.stop(); }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("page") << "qrc:/Forms/Pages/Service/ServiceNetworkOptions.qml";
        QTest::newRow("waiting panel") << "qrc:/import/VorlaControls/TaskStatusScreen.qml";
        QTest::newRow("home page") << "qrc:/Forms/Pages/Home/Home.qml";
    }
    // Each row loads one QML file in the running engine; an empty list of problems is a pass,
    // otherwise the list becomes the failure text.
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The home page opens the page; the pair of boxes edits "StaticIPAddressActive"
    // and shows or hides the static fields; Save in DHCP mode reports green.
    void openEditAndSave()
    {
        // Nobody logged on: the page asks for a log-on instead of opening.
        CUserManagement *users = CBackend::getHomeScreenObject()->getUserManagement();
        users->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
        evaluate("homeScreen.showNetworkOptionsScreen()");
        QQuickItem *logOn = inHome("logOnDialog");
        QVERIFY(logOn && logOn->isVisible());
        // A visible log-on dialog alone would not prove the refusal; the loader must also have
        // created no page.
        QVERIFY(!inHome("networkOptionsLoader")->property("item").value<QQuickItem *>());
        // Put away by hand, so that it does not cover the menu used next.
        logOn->setVisible(false);
        // A Technician opens it through the main menu.
        users->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        OperatorWalk walk(qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()));
        QVERIFY(walk.window());
        // The chain stops at the first step that fails, so no key is pressed on a menu that never
        // appeared.
        QVERIFY2(walk.waitShown(QStringLiteral("homeMenuBar")) && walk.pressMenuKeyOfHomePage()
                     && walk.waitShown(QStringLiteral("mainMenu")) && walk.press(QStringLiteral("mainMenu_network")),
                 qPrintable(walk.error()));
        QQuickItem *loader = inHome("networkOptionsLoader");
        QVERIFY(loader);
        // The page may arrive after the key press, so the loader is polled and its item fetched
        // again once it is there.
        QTRY_VERIFY(loader->property("item").value<QQuickItem *>());
        m_page = loader->property("item").value<QQuickItem *>();
        QVERIFY(m_page);
        QTRY_VERIFY(m_page->isVisible());

        // Configuration.ini's default is DHCP.
        QCOMPARE(AppService::getValue("StaticIPAddressActive").toString(), QString("false"));
        QCOMPARE(inPage("checkDHCP")->property("ticked").toBool(), true);
        QCOMPARE(inPage("checkStaticIPAddress")->property("ticked").toBool(), false);
        QVERIFY(!inPage("staticFields")->isVisible());
        QVERIFY(inPage("field_IpAddressToPingTo")->isVisible());
        QCOMPARE(inPage("field_IpAddressToPingTo")->property("text").toString(), QString("192.168.220.220"));

        // Leaves an empty static address file behind, so that Save has something to remove.
        // Without it the check further down that the file is gone would pass even if Save removed
        // nothing.
        QFile::remove(Config::Constants::strStaticIPAddress_File);
        QFile interfaces(Config::Constants::strStaticIPAddress_File);
        QVERIFY(interfaces.open(QIODevice::WriteOnly));
        interfaces.close();
        click(inPage("menuSave"));
        // Read straight after the click without polling: Save has to finish its work while the
        // click is handled.
        QCOMPARE(control("m_lbStatus.BackColor").toString(), QString("green"));
        // The key is spelt "DCHP" and must stay the same as in the backend.
        QCOMPARE(inPage("statusText")->property("text").toString(),
                 translated("IPConfigurationSetToDCHP") + translated("Restart Machine"));
        QVERIFY(!QFile::exists(Config::Constants::strStaticIPAddress_File));
        // Reads the configuration from disk, which shows that Save stored the mode and did not
        // just keep it in memory.
        const QStringList config = TestSupport::readLines(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(config.contains("StaticIPAddressActive=false"));

        // The value in "backendData" follows the box at once, without Save.
        click(inPage("checkStaticIPAddress"));
        QCOMPARE(AppService::getValue("StaticIPAddressActive").toBool(), true);
        QCOMPARE(inPage("checkStaticIPAddress")->property("ticked").toBool(), true);
        QCOMPARE(inPage("checkDHCP")->property("ticked").toBool(), false);
        QVERIFY(inPage("staticFields")->isVisible());
        for (const char *field :
             {"field_StaticIPAddress", "field_SubnetMask", "field_Gateway", "field_NameServer", "field_NameServer2"})
            QVERIFY2(inPage(field)->isVisible(), field);

        // A field writes its value into "backendData" when editing ends.
        QQuickItem *gateway = inPage("field_Gateway");
        // Setting the text from code does not end an edit, so the signal is sent by hand; the
        // write to "backendData" hangs on it.
        QVERIFY(gateway->setProperty("text", "192.168.220.1"));
        QVERIFY(QMetaObject::invokeMethod(gateway, "editingFinished"));
        QCOMPARE(AppService::getValue("Gateway").toString(), QString("192.168.220.1"));

        // Lets the event loop run briefly, so the picture shows the static fields and the new
        // gateway.
        QTest::qWait(50);
        PANEL_REVIEW_SCREENSHOT(m_page, "network_options_page");

        // Back to DHCP, so the static mode does not leak into the later cases.
        click(inPage("checkDHCP"));
        QCOMPARE(AppService::getValue("StaticIPAddressActive").toBool(), false);
        QVERIFY(!inPage("staticFields")->isVisible());
    }

    // The Ping button: the waiting panel above the page, then the message panel.
    void pingShowsTheWaitingPanelThenTheMessage()
    {
        QVERIFY(m_page);
        StubTool::install("ping", {kTwoReceived, "", 0, 1});
        // Differs from the default address seen when the page opened, so the recorded call proves
        // that the tool got the current value.
        AppService::setValue("IpAddressToPingTo", "10.0.0.9");
        // Drops earlier recorded calls; the comparisons below expect exactly one entry for each
        // function.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(inPage("Ping"));
        const QString waiting = translated("PingingInProgress") + "\n" + translated("BitteWarten");
        QQuickItem *panel = inHome("taskStatusScreen");
        QVERIFY(panel);
        // Checked without polling, because the panel has to be up before the ping has finished.
        QVERIFY(panel->isVisible());
        QCOMPARE(inHome("taskStatusText")->property("text").toString(), waiting);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showTaskStatusScreen"), QStringList {waiting});

        QQuickItem *message = inHome("plainMessageScreen");
        QVERIFY(message);
        QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 15000);
        QVERIFY(!panel->isVisible());
        // The sleeping stub answers nothing: the ping failed.
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showMessageBoxScreen"),
                 QStringList {translated("Ping failed")});
        QCOMPARE(message->property("messageDescription").toString(), translated("Ping failed"));
        click(message->findChild<QQuickItem *>("plainMessageOk"));
        QVERIFY(!message->isVisible());
        // Exactly one run, with the address first and a count of two packets.
        QCOMPARE(StubTool::calls("ping"), QStringList {"10.0.0.9 -c 2"});
        // Waits for the background task to go away, so it cannot run into the next case.
        QTRY_COMPARE(CLongTask::liveCount(), 0);
    }

    // From level 400 on the IP information opens the box with the tools' outputs.
    void ipInformation()
    {
        QVERIFY(m_page);
        StubTool::install("ifconfig", {"inet addr:127.0.0.1  Mask:255.0.0.0\n", "", 0, 0});
        StubTool::install("ip", {"default via 127.0.0.254 dev lo\n", "", 0, 0});
        // The strict form ties each reply to an argument list, here the one file the page should
        // read.
        StubTool::installStrict("cat", {{{"/etc/resolv.conf"}, {"nameserver 127.0.0.53\n", "", 0, 0}}});
        StubTool::installStrict("nslookup", {{{"127.0.0.1"}, {"name = localhost\n", "", 0, 0}}});
        CUserManagement *users = CBackend::getHomeScreenObject()->getUserManagement();
        // Level 400 is that of a Technician.
        users->setCurrentUserGroupLevel(CUserGroupLevel::Level(400));

        QQuickItem *box = inPage("networInformationRectangle");
        QVERIFY(!box->isVisible());
        // The same button opens the box and, pressed again below, closes it.
        click(inPage("IpInformation"));
        QCOMPARE(inPage("ipInfoLabel")->property("text").toString(), QString("127.0.0.1"));
        QVERIFY(box->isVisible());
        const QString text = inPage("networInformationText")->property("text").toString();
        // All four tool outputs must be in the text, with the name lookup last.
        QVERIFY2(text.contains("inet addr:127.0.0.1") && text.contains("default via 127.0.0.254")
                     && text.contains("nameserver 127.0.0.53") && text.endsWith("name = localhost\n"),
                 qPrintable(text));
        click(inPage("IpInformation"));
        QVERIFY(!box->isVisible());
        // Gives the right back, so the next case does not inherit level 400.
        users->setCurrentUserGroupLevel(CUserGroupLevel::Level(0));
    }

    // The side button: a tap starts remote control and shows the address, press and
    // hold stops it.
    void sideButtonRunsRemoteControl()
    {
        StubTool::install("kv-vncserver");
        // The one command expected through sudo is the one that ends the server; its reply is
        // empty.
        StubTool::installStrict("sudo", {{{"killall", "-9", "kv-vncserver"}, {}}});
        // The network page would otherwise lie over the home page and its side button.
        if (m_page)
            m_page->setVisible(false);
        QQuickItem *side = inHome("side1");
        QQuickItem *text = inHome("side1Text");
        QQuickItem *image = inHome("side1Image");
        QVERIFY(side && text && image);
        QVERIFY(!text->isVisible());
        QCOMPARE(image->property("source").toUrl(), QUrl("qrc:/icons/Image_000_SB1-1_Service.png"));

        // Nobody logged on: the tap asks for a log-on and starts nothing.
        CUserManagement *users = CBackend::getHomeScreenObject()->getUserManagement();
        users->setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
        click(side);
        QQuickItem *logOn = inHome("logOnDialog");
        QTRY_VERIFY(logOn && logOn->isVisible());
        // Gives a server started by mistake time to show up in the records before the count is
        // compared with zero.
        QTest::qWait(200);
        QCOMPARE(StubTool::calls("kv-vncserver").size(), 0);
        QVERIFY(!text->isVisible());
        logOn->setVisible(false);

        users->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        click(side);
        QTRY_VERIFY(text->isVisible());
        QCOMPARE(text->property("text").toString(), QString("IP:127.0.0.1"));
        QCOMPARE(text->property("color").value<QColor>(), QColor("#64B928"));
        QCOMPARE(image->property("source").toUrl(), QUrl("qrc:/icons/Image_000_SB1-1_ServiceGreen.png"));
        // The address can be shown before the started stub has recorded its call, so the count is
        // polled.
        QTRY_COMPARE(StubTool::calls("kv-vncserver").size(), 1);

        // Press and release are sent apart, with the event loop running between them. The 1200 ms
        // exceed Qt's default press-and-hold interval of 800 ms, so the hold is recognised before
        // the button comes up.
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(side));
        QTest::qWait(1200);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(side));
        QCOMPARE(StubTool::calls("sudo"), QStringList {"killall -9 kv-vncserver"});
        QVERIFY(!text->isVisible());
        QCOMPARE(image->property("source").toUrl(), QUrl("qrc:/icons/Image_000_SB1-1_Service.png"));
        // Press and hold is no tap: the server was not started again.
        QCOMPARE(StubTool::calls("kv-vncserver").size(), 1);
    }

    // Save in DHCP mode while the static address file cannot be removed: the page
    // says so in red and claims no DHCP; the file stays.
    void dhcpSaveWithAStaticFileThatStays_data()
    {
        // Two ways to make the removal fail: a folder at the file's path, which a file removal
        // does not delete, and a file whose parent folder refuses changes.
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("folder in place of the file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void dhcpSaveWithAStaticFileThatStays()
    {
        QFETCH(bool, readOnlyFolder);
        // Root ignores the missing write permission, so the removal would succeed and the row
        // would prove nothing.
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("a read-only folder stops no removal by root");
        evaluate("homeScreen.showNetworkOptionsScreen()");
        QQuickItem *loader = inHome("networkOptionsLoader");
        QVERIFY(loader);
        m_page = loader->property("item").value<QQuickItem *>();
        QVERIFY(m_page);
        // The side button case hid the page, and the loader may still hold that same item.
        m_page->setVisible(true);
        QTRY_VERIFY(m_page->isVisible());
        // Clicked just when needed, so the case starts in DHCP mode whatever state the page was
        // left in.
        if (!inPage("checkDHCP")->property("ticked").toBool())
            click(inPage("checkDHCP"));
        QCOMPARE(AppService::getValue("StaticIPAddressActive").toBool(), false);

        const QString path = Config::Constants::strStaticIPAddress_File;
        const QString folder = QFileInfo(path).absolutePath();
        // Whatever lies at the path is cleared, file or folder: the first call deals with a file,
        // the second with a folder. Their results are ignored because one of them has nothing to
        // do.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (readOnlyFolder) {
            QVERIFY(TestSupport::writeFile(path, "iface eth0 inet static\n"));
            // Deleting a file needs write permission on its folder, not on the file. The execute
            // right stays, so the path can still be looked up. The file has to be written before
            // this step.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir().mkpath(path));
            // Content in the folder means that even a plain removal of a directory would fail.
            QVERIFY(TestSupport::writeFile(path + "/keep", "x"));
        }
        click(inPage("menuSave"));
        // Restored right after the click and before the checks: a failed check leaves the slot at
        // once and would keep the folder read-only for whatever runs next.
        if (readOnlyFolder)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(control("m_lbStatus.BackColor").toString(), QString("red"));
        QCOMPARE(inPage("statusText")->property("text").toString(), QStringLiteral("Write_error: ") + path);
        QVERIFY(QFileInfo::exists(path));
        // Clears both kinds again, so the next row or run finds the path free.
        QFile::remove(path);
        QDir(path).removeRecursively();
    }
};

// The mouse helpers of Qt Test expect a widget application where Qt Widgets is linked.
PANEL_TEST_MAIN_IMPL(QApplication, TestNetworkOptionsPage)
#include "tst_networkoptionspage.moc"
