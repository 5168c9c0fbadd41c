/*
 * Drives the service parameter page by simulated clicks and keys in the real main window, and
 * checks the result both in the page's properties and in a simulated PLC. One fixture, started in
 * initTestCase(), serves the whole run, so the window, the page, the parameter files and the
 * simulator's state carry over from one test function to the next. Each function that uses the
 * page therefore shows it first and sets the file contents, user level or command word it depends
 * on. Values go out from the page to the simulator's command word or its list of parameter
 * requests, and come back as bits the page must follow.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

const QString kCommandWord = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
constexpr quint32 kLogPlcBit = 0x40000;

// Creates the parent folder first, because opening a QFile does not create missing directories.
// Existing contents are replaced, and a short write counts as failure. The file is closed on
// return, so the page can read it straight away.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

using TestSupport::settle;

} // namespace

// The service parameter page in the running main window against the simulated PLC:
// load checks of the page and its controls, the "Log PLC" box and the screenshots.
class TestServiceParameterPageBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_page = nullptr;
    // Not owned: the simulator holds the behaviour after initTestCase() hands it over. The tests
    // use this pointer to read and clear the requests.
    PlcSim::ParameterRWBehaviour *m_rw = nullptr;

    // An item below the root by object name, through the item tree.
    static QQuickItem *findItem(QQuickItem *root, const QString &name)
    {
        // Searches depth first, and the root itself can match. A null root gives null, so a lookup
        // such as findItem(inPage("menuBar"), ...) needs only one check at the end. childItems()
        // follows visual parents, which can differ from the QObject parents that findChild()
        // follows.
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }
    static QQuickItem *windowItem(const QString &name)
    {
        // Tries the QObject tree first, then the visual tree below each direct child item, and
        // last the window's content item. Null means that no such item was found, which callers
        // accept for optional parts such as the screen keyboard.
        QObject *root = VorlaFixture::BackendFixture::mainWindow();
        QQuickItem *item = root ? root->findChild<QQuickItem *>(name) : nullptr;
        if (item || !root)
            return item;
        for (QQuickItem *top : root->findChildren<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly))
            if ((item = findItem(top, name)))
                return item;
        auto *window = qobject_cast<QQuickWindow *>(root);
        return window ? findItem(window->contentItem(), name) : nullptr;
    }

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    QQuickItem *inPage(const char *name) { return m_page->findChild<QQuickItem *>(QLatin1String(name)); }
    void click(QQuickItem *item)
    {
        // A null item is recorded as a test failure, but QVERIFY returns only from click(); the
        // calling test function carries on.
        QVERIFY(item);
        // The click needs window coordinates, so the item's centre is mapped to the scene: for an
        // item of 100 by 40, the local point (50, 20).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QString rows;
        // Gives the rows "0;450311;0", "1;10;0" up to "19;190;0". The distinctive value in the
        // first row is what logPlcBox() expects in the edit field.
        for (int id = 0; id < 20; ++id)
            rows += QStringLiteral("%1;%2;0\n").arg(id).arg(id == 0 ? 450311 : id * 10);
        QVERIFY(writeBytes(Config::Constants::strPARAM_CONFIG_DIR + "Par00.par", rows.toUtf8()));
        QVERIFY(writeBytes(Config::Constants::strPARAM_CONFIG_DIR + "Par01.par", rows.toUtf8()));
        std::unique_ptr<PlcSim::Behaviour> rw = PlcSim::BehaviourRegistry::create(QStringLiteral("parameterRW"));
        // The typed pointer is taken before the move below empties rw. Moving the unique_ptr
        // leaves the object where it is, so m_rw stays valid as long as the simulator keeps the
        // behaviour.
        m_rw = dynamic_cast<PlcSim::ParameterRWBehaviour *>(rw.get());
        QVERIFY(m_rw);
        m_fixture.simulator().addBehaviour(std::move(rw));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(home);
        // The home page makes the page when it is first shown.
        QVERIFY(!home->findChild<QQuickItem *>(QStringLiteral("serviceParamScreen")));
        // The page is looked up straight after this call, without waiting, so showing it must
        // create it synchronously. Going back to the home screen afterwards lets the tests start
        // with the page hidden.
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceParamScreen()");
        m_page = home->findChild<QQuickItem *>(QStringLiteral("serviceParamScreen"));
        QVERIFY(m_page);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showHomeScreen()");
        QVERIFY(!m_page->isVisible());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        for (const char *control : {"BaseScreen", "Central", "CustomButton", "CustomCheckBox", "CustomComboBox",
                                    "CustomTableView", "VarIn", "VarOut"})
            QTest::newRow(control) << QStringLiteral("qrc:/import/VorlaControls/%1.qml").arg(control);
        QTest::newRow("page") << QStringLiteral("qrc:/Forms/Pages/Service/ServiceParameter.qml");
    }
    // Each control alone and the page in the program's engine.
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        // The first load names no engine and the second uses the main window's, so a file must
        // load without problems in both settings.
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Shown through the home page, the page lists the files; "Log PLC" sets bit 18 in
    // the PLC and the box follows the PLC's bit.
    void logPlcBox()
    {
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceParamScreen()");
        QVERIFY(m_page->isVisible());
        QTRY_COMPARE(inPage("m_cbParamFile")->property("dataList").toStringList(), (QStringList {"Par00", "Par01"}));
        QCOMPARE(inPage("m_listMachineParams")->property("rowCount").toInt(), 20);
        // The selected row reaches the edit fields (an HMI value, not a PLC variable).
        QTRY_COMPARE(inPage("m_VarinValue")->property("value").toInt(), 450311);
        QVERIFY(!AppService::getPlcData()->contains(QStringLiteral("Parameter.Value")));

        QQuickItem *box = inPage("checkBox2");
        QVERIFY(box);
        m_fixture.simulator().setValue(kCommandWord, 0);
        // Waits until the page has seen the cleared word. A click before that could toggle the box
        // from an old state.
        QTRY_COMPARE(box->property("checked").toBool(), false);
        m_fixture.simulator().clear();
        click(box);
        QTRY_VERIFY(m_fixture.simulator().value(kCommandWord).toUInt() & kLogPlcBit);
        QTRY_COMPARE(box->property("checked").toBool(), true);

        // From here on the word changes only on the PLC side, without a click, to show that the
        // box follows in both directions.
        m_fixture.simulator().setValue(kCommandWord, 0);
        QTRY_COMPARE(box->property("checked").toBool(), false);
        // The word becomes 0x40001. With another bit set as well, the box must test its own bit
        // and not compare the whole word.
        m_fixture.simulator().setValue(kCommandWord, kLogPlcBit | 1u);
        QTRY_COMPARE(box->property("checked").toBool(), true);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("displaySize");
        // The number of icon sources the menu bar must have at this display size.
        QTest::addColumn<int>("places");
        QTest::newRow("1280x800") << 1280 << 800 << 10 << 6;
        QTest::newRow("1920x1080") << 1920 << 1080 << 21 << 9;
    }
    void screenshots()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, displaySize);
        QFETCH(int, places);
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", displaySize);
        m_window->resize(width, height);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceParamScreen()");
        QTRY_COMPARE(int(m_page->width()), width);
        QCOMPARE(inPage("menuBar")->property("iconSources").toList().size(), places);
        // Raises the page above siblings with a lower z, so that they do not cover it in the
        // picture. The value stays set until a later test changes it.
        m_page->setZ(50);
        settle();
        PANEL_REVIEW_SCREENSHOT(m_page, QStringLiteral("service_parameter_%1x%2").arg(width).arg(height));
    }

    // Par01 chosen, Reload pressed, a value typed and Apply pressed: the PLC is asked
    // for module 1, the module of the file the rows come from, and Par01 stays the file.
    void applyAfterReloadAddressesTheLoadedModule()
    {
        // Par01 now has two rows while Par00 keeps its twenty, so the row count and the first
        // value, 77 or 450311, tell which file is loaded.
        QVERIFY(writeBytes(Config::Constants::strPARAM_CONFIG_DIR + "Par01.par", "5;77;2\n6;88;2\n"));
        // The user level is held in two places, which are set together here and put back to level
        // 0 at the end, so that the next test does not inherit Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Technician);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceParamScreen()");
        QVERIFY(m_page->isVisible());
        m_page->setZ(25);
        QQuickItem *combo = inPage("m_cbParamFile");
        QTRY_COMPARE(combo->property("dataList").toStringList(), (QStringList {"Par00", "Par01"}));

        // The operator opens the file list and touches Par01.
        click(combo);
        QTRY_VERIFY(combo->property("expanded").toBool());
        settle(50);
        QQuickItem *dropDown = findItem(combo, QStringLiteral("dropDown"));
        QVERIFY(dropDown);
        const qreal rowHeight = combo->property("headerHeight").toReal();
        // One and a half row heights down is the middle of the second entry: with rows of 40 the
        // click lands at y = 60, between 40 and 80, which is index 1, Par01.
        const QPointF entry = dropDown->mapToScene(QPointF(dropDown->width() / 2, rowHeight * 1.5));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, entry.toPoint());
        QTRY_COMPARE(combo->property("currentIndex").toInt(), 1);
        QTRY_COMPARE(inPage("m_listMachineParams")->property("rowCount").toInt(), 2);
        QTRY_COMPARE(inPage("m_VarinValue")->property("value").toInt(), 77);

        click(inPage("m_ibReload"));
        // The index is already 1 before Reload, so the check below could pass at once. The pause
        // gives an unwanted jump back to Par00 time to show.
        settle(100);
        QTRY_COMPARE(combo->property("currentIndex").toInt(), 1);
        QCOMPARE(inPage("m_listMachineParams")->property("rowCount").toInt(), 2);

        // A new value through the number pad, then Apply.
        QQuickItem *value = inPage("m_VarinValue");
        QTRY_VERIFY(value->isEnabled());
        // With a number pad host the touch opens the pad; without one the field
        // takes the keys typed.
        QQuickItem *touch = findItem(value, QStringLiteral("varInTouch"));
        if (touch && touch->isVisible()) {
            click(touch);
            QQuickItem *pad = windowItem(QStringLiteral("numberPad"));
            QVERIFY(pad);
            QTRY_VERIFY(pad->isVisible());
            settle(50);
            // The keys of the pad, touched one by one; the pad stays open between them.
            for (const char *key : {"numberPadKey_7", "numberPadKey_9", "numberPadOk"}) {
                QQuickItem *padKey = findItem(pad, QLatin1String(key));
                QVERIFY2(padKey, key);
                click(padKey);
                settle(30);
            }
            QTRY_VERIFY(!pad->isVisible());
        } else {
            click(value);
            settle(50);
            // Selects the old value, so that the typed 7 and 9 replace it.
            QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m_window, Qt::Key_7);
            QTest::keyClick(m_window, Qt::Key_9);
            QTest::keyClick(m_window, Qt::Key_Return);
        }
        settle(50);
        // Forgets earlier requests just before Apply, so that the first one found below comes from
        // this click.
        m_rw->clearRequests();
        QQuickItem *apply = findItem(inPage("menuBar"), QStringLiteral("softKey1"));
        QVERIFY(apply);
        QTRY_VERIFY(apply->isEnabled());
        // A visible keyboard could lie over the soft keys and take the click meant for Apply.
        // Having no keyboard item at all is fine too.
        QQuickItem *keyboard = windowItem(QStringLiteral("screenKeyboard"));
        QVERIFY(!keyboard || !keyboard->isVisible());
        click(apply);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rw->requests().isEmpty(), 10000);
        const PlcSim::ParameterRWBehaviour::Request request = m_rw->requests().first();
        // Module 1 and id 5 belong to the first row of Par01. Had the page fallen back to Par00 on
        // reload, the first row would have id 0.
        QCOMPARE(request.module, 1);
        QCOMPARE(request.id, 5);
        QCOMPARE(request.value, 79);
        QCOMPARE(combo->property("currentIndex").toInt(), 1);

        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(0));
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(0));
    }

    // A line of Par01 that could not be read, chosen and reloaded: the row shows the
    // line, its value cannot be edited, Apply sends nothing to the PLC and the file
    // stays as it was.
    void unreadableLineIsNeitherEditedNorSent()
    {
        const QString path = Config::Constants::strPARAM_CONFIG_DIR + "Par01.par";
        // The first line has a fourth field where the other rows have three. It must come first,
        // because the page selects the first row and the checks below look at the selected row's
        // field.
        const QByteArray contents = "5;50;2;comment\n6;88;2\n";
        QVERIFY(writeBytes(path, contents));
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Technician);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceParamScreen()");
        QVERIFY(m_page->isVisible());
        m_page->setZ(25);
        QQuickItem *combo = inPage("m_cbParamFile");
        QTRY_COMPARE(combo->property("dataList").toStringList(), (QStringList {"Par00", "Par01"}));
        // The previous test leaves Par01 chosen, and then the list need not be opened. Run on its
        // own, this test has to choose the file itself.
        if (combo->property("currentIndex").toInt() != 1) {
            click(combo);
            QTRY_VERIFY(combo->property("expanded").toBool());
            settle(50);
            QQuickItem *dropDown = findItem(combo, QStringLiteral("dropDown"));
            QVERIFY(dropDown);
            const qreal rowHeight = combo->property("headerHeight").toReal();
            const QPointF entry = dropDown->mapToScene(QPointF(dropDown->width() / 2, rowHeight * 1.5));
            QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, entry.toPoint());
            QTRY_COMPARE(combo->property("currentIndex").toInt(), 1);
        }
        // With Par01 already chosen, the page may still show the rows read earlier, so the new
        // contents have to be loaded. The old file also had two rows, so the row count alone does
        // not prove the reload; the disabled field below does.
        click(inPage("m_ibReload"));
        settle(100);
        QTRY_COMPARE(inPage("m_listMachineParams")->property("rowCount").toInt(), 2);

        // The first row, selected, is the unreadable line: its field takes no value.
        QQuickItem *value = inPage("m_VarinValue");
        QTRY_VERIFY(!value->isEnabled());
        QQuickItem *touch = findItem(value, QStringLiteral("varInTouch"));
        // Clicks whatever would normally open the pad, the touch area if it is shown and otherwise
        // the field, to prove that a touch has no effect here.
        click(touch && touch->isVisible() ? touch : value);
        settle(50);
        QQuickItem *pad = windowItem(QStringLiteral("numberPad"));
        QVERIFY(!pad || !pad->isVisible());

        m_rw->clearRequests();
        QQuickItem *apply = findItem(inPage("menuBar"), QStringLiteral("softKey1"));
        QVERIFY(apply);
        // A disabled Apply key is accepted as well. If it is enabled, pressing it must still send
        // nothing.
        if (apply->isEnabled())
            click(apply);
        // That nothing arrives cannot be polled for, since the list is empty from the start. A
        // fixed wait gives a wrong request time to reach the simulator.
        QTest::qWait(1500);
        QVERIFY(m_rw->requests().isEmpty());
        QQuickItem *save = findItem(inPage("menuBar"), QStringLiteral("softKey0"));
        QVERIFY(save);
        if (save->isEnabled())
            click(save);
        settle(100);
        // Compared byte for byte, so saving may neither drop the unreadable line nor rewrite it
        // without its fourth field.
        QCOMPARE(TestSupport::readFile(path), contents);

        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(0));
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(0));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestServiceParameterPageBackend)
#include "tst_serviceparameterpagebackend.moc"
