// The machine configuration page in the running main window (real backend, real
// shared controls, the stub home page) against the PLC simulator.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

using TestSupport::settle;

using TestSupport::findItem;

} // namespace

// Drives one running program through all tests, so state carries over from test to test in the
// order of the private slots. showPage navigates through the home page and stores the page in
// m_page, where element looks up the switches. Clicks go in through the page, and results are read
// from three places: the QML item properties, the screen's property map and the option words.
// Tests that change the display size or an option put it back where later tests depend on it.
class TestMachineConfigPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    // Set by showPage and owned by its loader. element and the lookups below m_page need a
    // showPage call first.
    QQuickItem *m_page = nullptr;
    CMachineConfigScreen *m_screen = nullptr;
    CHomeScreen *m_home = nullptr;

    // The engine of the running main window, not a new one, so a component loaded in it meets what
    // the program has set up there.
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    // Gives null for a switch the page has not created, which differs from one that exists but is
    // invisible; showsFilteredItems relies on this.
    QQuickItem *element(const char *name) { return findItem(m_page, QLatin1String(name)); }
    void click(QQuickItem *item) { QVERIFY(TestSupport::clickCentre(item)); }
    // Safe to call repeatedly; it takes the loader's item anew each time. A failed check returns
    // from this helper only, so the calling test continues with the earlier m_page.
    void showPage()
    {
        evaluate("homeScreen.showMachineConfigScreen()");
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(home);
        QQuickItem *loader = findItem(home, "machineConfigLoader");
        QVERIFY(loader);
        m_page = qvariant_cast<QQuickItem *>(loader->property("item"));
        QVERIFY(m_page);
        QVERIFY(m_page->isVisible());
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 450311}}));
        // 0x49 sets the bits 0x1, 0x8 and 0x40 of the first option word. Bit 0x2 stays clear, so
        // switch053_PO_TM_Option is off when elementStates first looks at it.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x49}, {72, 10}, {98, 0x40}}));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_home = m_fixture.backend()->getHomeScreenObject();
        m_screen = m_home->getMachineConfigBackend();
        // Set before any page is shown, so every test works at the Technician level.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 10);
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        // The names are put into the resource path, so "VarIn" becomes
        // qrc:/import/VorlaControls/VarIn.qml and each control gets a test row of its own.
        for (const char *control : {"UnitsElement", "StatusLabel", "VarIn", "VarOut", "BaseScreen", "Central"})
            QTest::newRow(control) << QStringLiteral("qrc:/import/VorlaControls/%1.qml").arg(control);
        QTest::newRow("page") << QStringLiteral("qrc:/Forms/Pages/Service/MachineConfig.qml");
    }
    // Each control alone and the page, in a fresh engine and in the program's engine.
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        // The two loads are separate checks: the first shows that the component brings along all
        // it needs, the second that it also loads beside everything already present in the
        // program's engine.
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Shown through the home page: the chooser is connected and the visibility keys
    // evaluated; 52 elements with the program version 4.5.9.1.
    void showsFilteredItems()
    {
        // Plants the opposite of the expected value. The true read after showPage can then only
        // come from a new evaluation, not from an earlier one.
        map()->insert("switch045_NUT_Option.Visible", false);
        // Empties the recorded calls, so the later search for showOpenDirectoryScreen() cannot
        // find one made earlier.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        showPage();
        QCOMPARE(map()->value("switch045_NUT_Option.Visible").toBool(), true);
        // Counts the created delegates. The two switches checked next are filtered out of the
        // model, so they do not exist at all and the lookup gives null.
        QCOMPARE(findItem(m_page, "machineConfigRepeater")->property("count").toInt(), 52);
        QVERIFY(!element("switch_043_VF_Option"));
        QVERIFY(!element("switch_054_SR_Option"));
        QVERIFY(element("switch_000_ExternesAnalogModulDormag"));
        // The restore key reaches the connected chooser.
        click(findItem(m_page, "softKey0"));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showOpenDirectoryScreen()"));
        // 1 while the request for a directory is pending. Closing the chooser without a choice
        // must bring it back to 0, as checked at the end of this block.
        QCOMPARE(m_screen->openDirectoryState(), 1);
        // Closed on the chooser's page: the request ends.
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QObject *chooserPage = qvariant_cast<QObject *>(findItem(home, "openDirectoryLoader")->property("item"));
        QVERIFY(chooserPage);
        QVERIFY(chooserPage->property("visible").toBool());
        QVERIFY(QMetaObject::invokeMethod(chooserPage, "closeDialog"));
        QCOMPARE(m_screen->openDirectoryState(), 0);
        // The type 450311 takes the 10-inch infeed pictures.
        QCOMPARE(element("switch031_KA_15_MZ_TB_Option")->property("imageList").toStringList(),
                 (QStringList {"Image_031_KA_10_ZustellManu_Option_0", "Image_031_KA_10_ZustellManu_Option_1"}));
    }

    // Image indexes: on, off, hidden (-1, no clicks) and an absent state (the on-image).
    void elementStates()
    {
        showPage();
        // Looked up while visible. Hiding only changes the image index and the enabled flag; the
        // item itself stays, so the pointer remains usable.
        QQuickItem *hidden = element("switch050_RZ_MZ_Option");
        map()->insert("switch050_RZ_MZ_Option.Visible", false);
        QTRY_COMPARE(hidden->property("imageIndex").toInt(), -1);
        QCOMPARE(hidden->isEnabled(), false);
        // The option word and the switch state are both noted before the click, since a click on a
        // hidden switch must change neither.
        const unsigned word1 = HMI::VWVariables::getParameter_Optionen();
        const bool state = map()->value("switch050_RZ_MZ_Option.CurrentState").toBool();
        click(hidden);
        QCOMPARE(HMI::VWVariables::getParameter_Optionen(), word1);
        QCOMPARE(map()->value("switch050_RZ_MZ_Option.CurrentState").toBool(), state);

        QQuickItem *tm = element("switch053_PO_TM_Option");
        // The image index runs against the state: 1 is the off-image and 0 the on-image. The click
        // below sets bit 0x2 and takes the index from 1 to 0, while frameState goes from 0 to 1.
        QCOMPARE(tm->property("imageIndex").toInt(), 1);
        click(tm);
        QCOMPARE(map()->value("switch053_PO_TM_Option.CurrentState").toBool(), true);
        QVERIFY(HMI::VWVariables::getParameter_Optionen() & 0x2u);
        QTRY_COMPARE(tm->property("imageIndex").toInt(), 0);
        QTRY_COMPARE(tm->property("frameState").toInt(), 1);
        QCOMPARE(findItem(m_page, "lbStatus")->property("statusText").toString(),
                 QCoreApplication::translate("CMachineConfigScreen", "O_V201_12_Trennmittel")
                     + QStringLiteral(" / Active"));
        // The second click clears the option again, which also leaves the option word as the test
        // found it.
        click(tm);
        QTRY_COMPARE(tm->property("imageIndex").toInt(), 1);
        QTRY_COMPARE(tm->property("frameState").toInt(), 0);

        // Clearing the key makes its value undefined, which is not the same as false: the on-image
        // 0 appears instead of the off-image 1. The insert afterwards restores a real false for
        // the tests that follow.
        map()->clear("switch053_PO_TM_Option.CurrentState");
        QTRY_COMPARE(tm->property("imageIndex").toInt(), 0);
        map()->insert("switch053_PO_TM_Option.CurrentState", false);

        // The frames of the manual adjustments show no value and stay grey.
        QCOMPARE(element("switch012_DB_V_MZ_Option")->property("frameState").toInt(), 0);
    }

    // The three trimming-unit hardware items call the methods of their switches.
    void trimmingUnitClicks_data()
    {
        // Each row pairs a switch with the single bit of the second option word that its click has
        // to toggle.
        QTest::addColumn<QString>("name");
        QTest::addColumn<unsigned>("mask");
        QTest::newRow("HWV3") << "switch031_KA_HWV3_2M_Option" << 0x2u;
        QTest::newRow("HWV4") << "switch031_KA_HWV4_1M_Option" << 0x4u;
        QTest::newRow("HWV5") << "switch031_KA_HWV5_1M_Option" << 0x800u;
    }
    void trimmingUnitClicks()
    {
        QFETCH(QString, name);
        QFETCH(unsigned, mask);
        showPage();
        // Read before the click, so the expectation holds whichever state the bit starts in.
        const unsigned before = HMI::VWVariables::getParameter_Optionen2();
        click(element(qPrintable(name)));
        // The exclusive or expects this one bit to flip and all others to stay. With 0x4 before
        // and the mask 0x800 the word becomes 0x804 and CurrentState true; with 0x804 before it
        // falls back to 0x4 and false.
        QCOMPARE(HMI::VWVariables::getParameter_Optionen2(), before ^ mask);
        QCOMPARE(map()->value(name + ".CurrentState").toBool(), bool((before ^ mask) & mask));
    }

    // The 15- and 21-inch items by the panel's hardware size; six or nine soft keys.
    void displaySizes()
    {
        showPage();
        // hardwareDisplaySize decides which size items are visible. It is separate from
        // byPLC1_Displaysize, which sets the number of soft keys further down. QTRY_VERIFY gives
        // the bindings time to follow the new value.
        evaluate("backendControlData.hardwareDisplaySize = 10");
        QTRY_VERIFY(!element("switch_000_MA_Display_Size_Option2")->isVisible());
        QVERIFY(!element("switch_000_MA_Display_Size_Option3")->isVisible());
        QVERIFY(element("switch_000_MA_Display_Size_Option1")->isVisible());
        evaluate("backendControlData.hardwareDisplaySize = 15");
        QTRY_VERIFY(element("switch_000_MA_Display_Size_Option2")->isVisible());
        QVERIFY(!element("switch_000_MA_Display_Size_Option3")->isVisible());
        evaluate("backendControlData.hardwareDisplaySize = 21");
        QTRY_VERIFY(element("switch_000_MA_Display_Size_Option3")->isVisible());
        QCOMPARE(
            findItem(element("switch_000_MA_Display_Size_Option3"), "detailTextInIcon")->property("text").toString(),
            QString("21\""));

        QQuickItem *menu = findItem(m_page, "menuBar");
        QCOMPARE(menu->property("iconSources").toList().size(), 6);
        // Only the PLC's display size changes here, and the menu grows from 6 to 9 entries. It
        // goes back to 10 because the following tests click soft keys in the same window.
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 21);
        QTRY_COMPARE(menu->property("iconSources").toList().size(), 9);
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 10);
        QTRY_COMPARE(menu->property("iconSources").toList().size(), 6);
    }

    // Save, Reload and Parameters on the soft keys; the home key.
    void softKeys()
    {
        showPage();
        click(findItem(m_page, "softKey1"));
        QTRY_COMPARE(findItem(m_page, "m_lbStatus")->property("statusText").toString(),
                     QCoreApplication::translate("CMachineConfigScreen", "RestartSytemAfterUpdate"));
        // Changes the word in memory only, after the save. Reload has to replace 0x7 with the
        // stored parameter, module 1 index 0, which the next comparison reads.
        HMI::VWVariables::setParameter_Optionen(0x7);
        click(findItem(m_page, "softKey3"));
        QCOMPARE(HMI::VWVariables::getParameter_Optionen(), unsigned(Parameters::ParameterAccess::Get(1, 0)));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(findItem(m_page, "softKey5"));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showServiceParamScreen()"));
        QVERIFY(!m_page->isVisible());
        // The Parameters key has left the page hidden, so it must be shown again before the home
        // key can be clicked.
        showPage();
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click(findItem(m_page, "homeKey"));
        QVERIFY(!m_page->isVisible());
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showHomeScreen()"));
    }

    // Window size and display size belong together in a row, so each picture shows the layout
    // meant for that panel.
    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("displaySize");
        QTest::newRow("10 inch") << 1280 << 800 << 10;
        QTest::newRow("21 inch") << 1920 << 1080 << 21;
    }
    void screenshots()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, displaySize);
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", displaySize);
        // Both display sizes are set, the PLC's and the panel's; with one alone the soft keys and
        // the size items would belong to different panels.
        evaluate(QString("backendControlData.hardwareDisplaySize = %1").arg(displaySize));
        m_window->resize(width, height);
        showPage();
        // The resize reaches the page through its bindings only later, so the picture has to wait
        // for the new width.
        QTRY_COMPARE(int(m_page->width()), width);
        // Raises the page above sibling items with a lower z value, so they do not cover it in the
        // picture.
        m_page->setZ(50);
        settle();
        PANEL_REVIEW_SCREENSHOT(m_page, QStringLiteral("machine_config_%1inch").arg(displaySize));
        // Undoes the PLC display size alone; the next row sets both sizes itself.
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 10);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc is included below; Qt
// Test finds the private slots and their "_data" partners through that meta-object.
PANEL_TEST_MAIN_IMPL(QApplication, TestMachineConfigPage)
#include "tst_machineconfigpage.moc"
