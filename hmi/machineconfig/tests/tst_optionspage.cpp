// The options page first against recording stand-ins of its backend and home page
// (every key's calls with their arguments, which the real backend would carry out:
// export, backup, close, update), then in the running main window (real backend,
// real shared controls, the real home page) against the PLC simulator: load checks,
// the level-bound close group, the file-sharing entry, the "LogPLC" box on bit 18 of
// the command word, the memory panel and the review screenshot.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/optionsscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// One PLC word under two addresses: the simulator takes this symbol, AppService the tag below with
// its channel prefix. Both must name the same variable, because setCommandWord() writes through
// the first and waits for the value at the second.
const char *const kCommandSymbol = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const char *const kCommandTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";

using TestSupport::settle;

using TestSupport::findItem;

// The page in a window of its own, below a home page that records its calls.
const char *const kStubWindow = R"qml(
import QtQuick 2.4
import QtQuick.Window 2.2
import "qrc:/Forms/Pages/Service"
Window {
    width: 1280
    height: 800
    visible: true
    Item {
        id: homeRoot
        anchors.fill: parent
        property int currentDisplaySize: 10
        function startBusyIndicator() { recorder.record("startBusyIndicator()") }
        function stopBusyIndicator() { recorder.record("stopBusyIndicator()") }
        function showHomeScreen() { recorder.record("showHomeScreen()") }
        function showScreenLockLogonScreen() { recorder.record("showScreenLockLogonScreen()") }
        function resetActiveScreen() { recorder.record("resetActiveScreen()") }
        function showFileTransferScreen() { recorder.record("showFileTransferScreen()") }
        function showNetworkOptionsScreen() { recorder.record("showNetworkOptionsScreen()") }
        function openPage(page) { recorder.record("openPage()"); page.visible = true }
        Options { objectName: "stubOptionsPage"; anchors.fill: parent; visible: true }
    }
}
)qml";

} // namespace

// Stands in for optionsScreenBackend (and, through record, for the home page): each
// call as "name(arguments)", in order.
class OptionsRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    // The stub home page and the stub backend both end up here, so one list holds the order across
    // the two. The test compares the whole list, so an additional call fails it just as a missing
    // one does.
    Q_INVOKABLE void record(const QString &call) { calls << call; }
    Q_INVOKABLE void dateTimeIn1_ChangedByEditing(QString dateTime, QString format)
    {
        // The two-argument arg() fills both places in one pass, so a percent sign in the date text
        // is not taken for a placeholder.
        record(QStringLiteral("dateTimeIn1_ChangedByEditing(%1, %2)").arg(dateTime, format));
    }
    Q_INVOKABLE void m_icExportLog_Click() { record("m_icExportLog_Click()"); }
    Q_INVOKABLE void m_icBackup_Click() { record("m_icBackup_Click()"); }
    Q_INVOKABLE void m_ibExit_Click() { record("m_ibExit_Click()"); }
    Q_INVOKABLE void m_ibUpdateAll_Click() { record("m_ibUpdateAll_Click()"); }
    Q_INVOKABLE void exitButton_PressandHold() { record("exitButton_PressandHold()"); }
};

// The user management as the page sees it: an advanced user.
class AdvancedUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentUserGroupLevel READ level CONSTANT)
public:
    // The property is CONSTANT and has no notify signal, so bindings never see another level.
    // Tests that change the level need the real user management in the main window.
    int level() const { return CUserGroupLevel::AdvancedUser; }
};

// The file-transfer manager as the page sees it: only its sharing flag.
class SharingFlag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool networkFileSharing READ networkFileSharing NOTIFY networkFileSharingChanged)
public:
    // Change it through set(): a direct write emits no signal and leaves the bindings on the old
    // value.
    bool sharing = false;
    bool networkFileSharing() const { return sharing; }
    void set(bool on)
    {
        sharing = on;
        emit networkFileSharingChanged();
    }
signals:
    void networkFileSharingChanged();
};

// The slots run in the order of their declaration and share one running fixture, so what one
// leaves behind is the start of the next. A test that changes the user level or a context property
// puts it back at its end.
class TestOptionsPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    // Null until showPage() has run; element() searches below it, so a test calls showPage()
    // first.
    QQuickItem *m_page = nullptr;
    CHomeScreen *m_home = nullptr;
    // A member, not a local, because the main window's engine keeps a plain pointer to it as a
    // context property. It stays valid even when a failed check leaves the test before the
    // original is put back.
    SharingFlag m_sharing;

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    QQuickItem *element(const char *name) { return findItem(m_page, QLatin1String(name)); }
    void setLevel(CUserGroupLevel::Level level) { m_home->getUserManagement()->setCurrentUserGroupLevel(level); }
    // A failed QVERIFY records the failure but returns only from this helper; the calling test
    // runs on.
    void click(QQuickItem *item) { QVERIFY(TestSupport::clickCentre(item)); }
    void showPage()
    {
        evaluate("homeScreen.showOptionsScreen()");
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(home);
        QQuickItem *loader = findItem(home, "optionsLoader");
        QVERIFY(loader);
        // The item is read from the loader on each call, so m_page is the instance the loader
        // holds now. It is null while nothing is loaded, hence the check before isVisible().
        m_page = qvariant_cast<QQuickItem *>(loader->property("item"));
        QVERIFY(m_page);
        QVERIFY(m_page->isVisible());
    }
    void setCommandWord(quint32 value)
    {
        QVERIFY(m_fixture.simulator().setValue(kCommandSymbol, value));
        // Waits until the value has travelled from the simulator to AppService. Without this, a
        // check right after the call could pass or fail on the previous word.
        QTRY_COMPARE(AppService::getValue(kCommandTag).toUInt(), value);
    }
    // The index in this list is the number of the soft key: entry 1 belongs to softKey1, entry 2
    // to softKey2. Callers use value(), which gives an empty string for an index past the end.
    QStringList menuTexts() { return element("menuBar")->property("iconTexts").toStringList(); }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Installed before start(), so the stub is in place by the time the backend runs.
        TestSupport::StubTool::install("free");
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_home = m_fixture.backend()->getHomeScreenObject();
        setLevel(CUserGroupLevel::AdvancedUser);
        // The setting is static and holds for the whole process, so cleanupTestCase() has to take
        // it back.
        COptionsScreen::setQuitFunction([] {});
    }
    void cleanupTestCase()
    {
        COptionsScreen::setQuitFunction({});
        m_fixture.stop();
    }

    // In a bare engine (no context properties at all, so no file-transfer manager)
    // and in the main window's engine.
    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        for (const char *control : {"DateTimeControl", "MemoryUsage", "CustomGroupHeaderRectangle", "CustomButton",
                                    "CustomCheckBox", "StatusLabel", "Central"})
            QTest::newRow(control) << QStringLiteral("qrc:/import/VorlaControls/%1.qml").arg(control);
        QTest::newRow("page") << QStringLiteral("qrc:/Forms/Pages/Service/Options.qml");
    }
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        // Without an engine argument the file loads in the bare engine; the second call uses the
        // main window's. The second load runs only if the first gave no problems.
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Each key calls its functions, in order and with their arguments; a held close
    // key calls only its press-and-hold function.
    void keysWithStubBackends_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("date") << "dateTimeOk" << false
                              << QStringList {"dateTimeIn1_ChangedByEditing(05.03.2024 07:04:09, dd.MM.yyyy hh:mm:ss)"};
        // Both busy-indicator calls are expected before the export call; the comparison of the
        // lists pins that order.
        QTest::newRow("export") << "m_icExportLog" << false
                                << QStringList {"startBusyIndicator()", "stopBusyIndicator()", "m_icExportLog_Click()"};
        QTest::newRow("backup") << "m_icBackup" << false << QStringList {"m_icBackup_Click()"};
        QTest::newRow("close") << "m_ibExit" << false << QStringList {"m_ibExit_Click()"};
        QTest::newRow("close held") << "m_ibExit" << true << QStringList {"exitButton_PressandHold()"};
        QTest::newRow("update all") << "m_ibUpdateAll" << false << QStringList {"m_ibUpdateAll_Click()"};
        QTest::newRow("key lock") << "m_bttnKeyLock" << false
                                  << QStringList {"showHomeScreen()", "showScreenLockLogonScreen()"};
        QTest::newRow("TCP/IP") << "softKey2" << false
                                << QStringList {"resetActiveScreen()", "showNetworkOptionsScreen()"};
        QTest::newRow("home") << "homeKey" << false << QStringList {"showHomeScreen()"};
    }
    void keysWithStubBackends()
    {
        QFETCH(QString, key);
        QFETCH(bool, hold);
        QFETCH(QStringList, calls);
        // The order of these locals matters: they are destroyed in reverse, so the window goes
        // first, then the component and the engine, and last the two objects the engine's context
        // points to.
        OptionsRecorder recorder;
        AdvancedUser user;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(":/import"));
        HMI::PlcTag::registerQmlSingleton();
        // The context properties are set before create(), because the bindings look these names up
        // while the page is built.
        engine.rootContext()->setContextProperty("recorder", &recorder);
        engine.rootContext()->setContextProperty("optionsScreenBackend", &recorder);
        engine.rootContext()->setContextProperty("userManagementBackend", &user);
        QQmlComponent component(&engine);
        // The text comes from kStubWindow; the URL serves only as base address and as the name in
        // error messages.
        component.setData(kStubWindow, QUrl("qrc:/tst_optionspage_stubwindow.qml"));
        // create() hands the object to the caller. The cast gives null on a QML error or a root
        // that is no window, and the next line then prints the component's errors.
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *page = findItem(window->contentItem(), "stubOptionsPage");
        QVERIFY(page);
        // The order is day, month, year, hour, minute, second. The "date" row therefore expects
        // 05.03.2024 07:04:09, with single digits padded, whatever the clock says.
        findItem(page, "dateTimeIn1")->setProperty("parts", QVariantList {5, 3, 2024, 7, 4, 9});
        QQuickItem *target = findItem(page, key);
        QVERIFY(target);
        if (hold) {
            // mapToScene() reads the position of this moment, so the layout must be finished
            // before the press point is computed.
            settle(50);
            const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
            QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
            // The button stays down until the page reports the hold, so the test needs no fixed
            // hold time.
            QTRY_VERIFY(!recorder.calls.isEmpty());
            QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
        } else {
            click(target);
        }
        // Leaves time for a late call, such as a click after the release of a held key, to show up
        // in the list.
        settle(50);
        QCOMPARE(recorder.calls, calls);
        // The stub's showHomeScreen() only records, so here the page must have hidden itself.
        if (key == "homeKey")
            QVERIFY(!page->isVisible());
    }

    void closeGroupFollowsLevel()
    {
        showPage();
        QQuickItem *group = element("m_grBox_Close_Update_Application");
        QVERIFY(group);
        setLevel(CUserGroupLevel::User);
        // isVisible() also depends on the parents, so the checks for a visible group need the page
        // itself on screen.
        QTRY_VERIFY(!group->isVisible());
        setLevel(CUserGroupLevel::AdvancedUser);
        QTRY_VERIFY(group->isVisible());
        setLevel(CUserGroupLevel::Technician);
        QTRY_VERIFY(group->isVisible());
        // The next test, fileSharingEntry(), relies on a level below Technician.
        setLevel(CUserGroupLevel::AdvancedUser);
    }

    void fileSharingEntry()
    {
        showPage();
        // Kept so that the real manager can be put back at the end. Setting a context property
        // makes the bindings that use it evaluate again.
        QVariant original = engine()->rootContext()->contextProperty("fileTransferEditorManager");
        engine()->rootContext()->setContextProperty("fileTransferEditorManager", &m_sharing);
        m_sharing.set(false);
        QTRY_COMPARE(menuTexts().value(1), QString());
        QCOMPARE(element("menuBar")->property("iconSources").toStringList().value(1), QString());
        m_sharing.set(true);
        QTRY_COMPARE(menuTexts().value(1), QCoreApplication::translate("Options", "FileSharing"));
        // Empties the record, so the check below can only find a call made by this click.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(element("softKey1"));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showFileTransferScreen()"));
        // Below a Technician the file-transfer page asks for a log-on instead of opening.
        QQuickItem *logOn = findItem(m_window->contentItem(), QStringLiteral("logOnDialog"));
        QTRY_VERIFY(logOn && logOn->isVisible());
        QQuickItem *transfer = findItem(m_window->contentItem(), QStringLiteral("fileTransferPage"));
        // The page may not have been created yet, so a missing item counts as not shown.
        QVERIFY(!transfer || !transfer->isVisible());
        // Closes the dialog so that it does not lie over the page in the tests that follow.
        click(findItem(logOn, QStringLiteral("logOnCancel")));
        QTRY_VERIFY(!logOn->isVisible());
        // Here the name exists but holds null, unlike in the bare engine of
        // loadsWithoutWarnings(), where it is undefined. The entry has to disappear in this case
        // too.
        engine()->rootContext()->setContextProperty("fileTransferEditorManager",
                                                    QVariant::fromValue<QObject *>(nullptr));
        QTRY_COMPARE(menuTexts().value(1), QString());
        engine()->rootContext()->setContextProperty("fileTransferEditorManager", original);
        // A hidden entry keeps its place as an empty text, so the list still has six entries and
        // TCP/IP stays at index 2.
        QCOMPARE(menuTexts().size(), 6);
        QCOMPARE(menuTexts().value(2), QString("TCP/IP"));
    }

    void logPLCFollowsBit18()
    {
        // 0x5 sets bits 0 and 2 as neighbours that must survive. Bit 18 is 0x40000, so the word
        // with the box checked is 0x40005.
        setCommandWord(0x5);
        showPage();
        QQuickItem *box = element("checkBoxLogPLC");
        QVERIFY(box);
        QTRY_COMPARE(box->property("checked").toBool(), false);
        setCommandWord(0x5 | 0x40000);
        QTRY_COMPARE(box->property("checked").toBool(), true);
        setCommandWord(0x5);
        QTRY_COMPARE(box->property("checked").toBool(), false);
        // A click on the box writes the bit, keeping the others.
        click(box);
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x5u | 0x40000u);
        // A click on the surrounding button toggles it back.
        QQuickItem *button = element("checkBoxRec");
        // Ten pixels from the right edge, to hit the button and not the box. mouseClick() wants
        // window coordinates, hence the mapping.
        const QPointF right = button->mapToScene(QPointF(button->width() - 10, button->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, right.toPoint());
        QTRY_COMPARE(m_fixture.simulator().value(kCommandSymbol).toUInt(), 0x5u);
    }

    void memoryPanel()
    {
        showPage();
        QQuickItem *panel = element("memoryUsageScreen");
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(element("softKey0"));
        // The key resets the home page's active screen, yet the options page must stay visible,
        // because the panel lies within it.
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("resetActiveScreen()"));
        QVERIFY(m_page->isVisible());
        QVERIFY(panel->isVisible());
        click(findItem(panel, "memoryUsageBack"));
        QVERIFY(!panel->isVisible());
        // Opened again so that there is an open panel when the page is hidden.
        click(element("softKey0"));
        QVERIFY(panel->isVisible());
        // Hiding the page hides the panel.
        evaluate("homeScreen.showHomeScreen()");
        QVERIFY(!m_page->isVisible());
        QVERIFY(!panel->isVisible());
    }

    // The date entry sends its value to the backend, which shows the result.
    void dateEntryReachesBackend()
    {
        // With stubs for both tools, the click below does not set the clock of the machine that
        // runs the test.
        TestSupport::StubTool::install("date");
        TestSupport::StubTool::install("hwclock");
        showPage();
        QQuickItem *entry = element("dateTimeIn1");
        QVERIFY(entry);
        entry->setProperty("parts", QVariantList {5, 3, 2024, 7, 4, 9});
        click(findItem(entry, "dateTimeOk"));
        // The date tool takes month, day, hour, minute, year, then a dot and the seconds: 03 05 07
        // 04 2024 .09. QCOMPARE does not wait, so the call must have been made by the time the
        // click returns.
        QCOMPARE(TestSupport::StubTool::calls("date").value(0), QString("030507042024.09"));
        // The expected text is looked up in the backend's translation context, so the check holds
        // in any language. The key must match the source text letter for letter.
        QTRY_COMPARE(element("lblStatus")->property("statusText").toString(),
                     QCoreApplication::translate("COptionsScreen", "RestartSytemAfterUpdate"));
        QCOMPARE(element("lblStatus")->property("color").value<QColor>(), QColor("red"));
    }

    void reviewScreenshot()
    {
        // At this level the close group is visible and so part of the picture and of the caption
        // check.
        setLevel(CUserGroupLevel::AdvancedUser);
        showPage();
        settle(200);
        PANEL_REVIEW_SCREENSHOT(m_page, "options_page");
        // Every key's caption is readable: no picture covers it.
        const QStringList covered = TestSupport::picturesOverCaptions(m_page);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
    }
};

// The Q_OBJECT classes are defined in this .cpp, so the moc output has to be included after them;
// without it their meta-objects would be missing at link time.
PANEL_TEST_MAIN_IMPL(QApplication, TestOptionsPage)
#include "tst_optionspage.moc"
