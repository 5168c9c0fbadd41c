// The test-run page and its open and save dialogs against recording stand-ins of
// their backends, with the real shared controls and real property maps: load
// checks, the page's reactions, the dialogs' calls and the review screenshots.

#include "hmi/plcdata/plctags.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

// The tag names have to match those the page binds to; with a different name an insert into the
// map would reach no handler.
const QString kStepTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Testlauf.wSchritt";
const QString kPreselectionTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf";
// One 32-bit word for both log check boxes: bit 9 belongs to "SDO Log" and bit 25 to "Read Log".
const QString kCommandWordTag = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const QString kSelection = "m_listTestlauf.SelectedIndex";

// A line as the page reads it.
class FakeLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int zeilenNr MEMBER zeilenNr CONSTANT)
    Q_PROPERTY(QString timeLog MEMBER timeLog CONSTANT)
    Q_PROPERTY(QString programmBezeichnung1 MEMBER name CONSTANT)
    Q_PROPERTY(QString colA MEMBER a CONSTANT)
    Q_PROPERTY(QString colB MEMBER b CONSTANT)
    Q_PROPERTY(QString colC MEMBER empty CONSTANT)
    Q_PROPERTY(QString colD MEMBER empty CONSTANT)
    Q_PROPERTY(QString colE MEMBER empty CONSTANT)
    Q_PROPERTY(QString colF MEMBER empty CONSTANT)
    Q_PROPERTY(QString colG MEMBER empty CONSTANT)
public:
    using QObject::QObject;
    // The properties are CONSTANT and have no change signal, so a line is filled before the page
    // reads it.
    int zeilenNr = 0;
    QString timeLog;
    QString name;
    QString a;
    QString b;
    // Backs colC to colG together; a value written here would show in all five columns.
    QString empty;
};

// An entry of the open dialog's list. Picking its row copies fileName to the dialog's label.
class FakeFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
public:
    using QObject::QObject;
    QString fileName;
};

// Every call of a page is recorded as "name(args)".
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Kept in call order. The tests compare the whole list where no further call is allowed, and
    // only its start, its end or a filtered part where other calls may come between.
    QStringList calls;
    void record(const QString &call) { calls << call; }
};

// Stands in for serviceMaintainenceScreenBackend: remove takes the selected line out
// and selects the one before, a step appends a line.
class FakeServiceBackend : public Recorder
{
    Q_OBJECT
public:
    // The map is borrowed. It is the same one the page gets as control data, so a selection
    // written here reaches the page through its bindings.
    explicit FakeServiceBackend(QQmlPropertyMap *map)
        : m_map(map)
    { }
    // Replaces all lines by new ones. No signal is sent, so the page keeps its old rows until a
    // test reloads it or emits updateMaintainenceData.
    void setLines(int count)
    {
        qDeleteAll(m_lines);
        m_lines.clear();
        for (int i = 0; i < count; ++i)
            appendLine();
    }
    // All values derive from the size before the append: the first line gets number 1, time
    // 10:00:00, "Step 1" and colA 100; the fourth gets 4, 10:00:03, "Step 4" and 103. The backend
    // is the parent and so owns the line.
    void appendLine()
    {
        auto *line = new FakeLine(this);
        line->zeilenNr = m_lines.size() + 1;
        line->timeLog = QString("10:00:%1").arg(m_lines.size(), 2, 10, QChar('0'));
        line->name = QString("Step %1").arg(m_lines.size() + 1);
        line->a = QString::number(100 + m_lines.size());
        line->b = "7";
        m_lines << line;
    }
    int lineCount() const { return m_lines.size(); }

    // Recording the read lets the tests tell whether the page reloaded its rows. The list holds
    // plain pointers; the lines keep their parent, so the QML engine does not take them over.
    Q_INVOKABLE QList<QObject *> getServiceMaintainenceListViewData()
    {
        record("getServiceMaintainenceListViewData");
        QList<QObject *> list;
        for (FakeLine *line : m_lines)
            list << line;
        return list;
    }
    Q_INVOKABLE void listViewOnSelectedIndexChanged(int index)
    {
        record(QString("listViewOnSelectedIndexChanged(%1)").arg(index));
    }
    // With four lines and index 1, the second line goes and the index becomes 0; removing the
    // first line leaves -1. The range check keeps a selection of -1 away from takeAt. The page is
    // expected to move the selection back itself.
    Q_INVOKABLE void buttonRemoveOnClick()
    {
        record("buttonRemoveOnClick");
        const int index = m_map->value(kSelection).toInt();
        if (index >= 0 && index < m_lines.size()) {
            delete m_lines.takeAt(index);
            m_map->insert(kSelection, index - 1);
        }
    }
    Q_INVOKABLE void buttonAddOnClick() { record("buttonAddOnClick"); }
    Q_INVOKABLE void buttonUpOnClick() { record("buttonUpOnClick"); }
    Q_INVOKABLE void buttonDownOnClick() { record("buttonDownOnClick"); }
    // Appends a line whatever the step value is and selects it, without telling the page to read
    // again. With three lines the selection becomes 3, a row that the table does not have yet.
    Q_INVOKABLE void m_stateitemserverAddLine_Change(QVariant value)
    {
        record(QString("m_stateitemserverAddLine_Change(%1)").arg(value.toString()));
        appendLine();
        m_map->insert(kSelection, m_lines.size() - 1);
    }
    // The tag's number arrives as text: 12 is recorded as "12".
    Q_INVOKABLE void m_labelAnweisungBediener_Change(QString key)
    {
        record(QString("m_labelAnweisungBediener_Change(%1)").arg(key));
    }
    Q_INVOKABLE void m_varinProgNr_Change() { record("m_varinProgNr_Change"); }
    Q_INVOKABLE void m_varinBezeichnung_Change() { record("m_varinBezeichnung_Change"); }
    Q_INVOKABLE void m_mvA_Change() { record("m_mvA_Change"); }
    Q_INVOKABLE void m_mvNoticeB_Change() { record("m_mvNoticeB_Change"); }
    Q_INVOKABLE void m_mvNoticeC_Change() { record("m_mvNoticeC_Change"); }
    Q_INVOKABLE void onAutoUpdateChange(bool value)
    {
        record(QString("onAutoUpdateChange(%1)").arg(value ? "true" : "false"));
    }
    // The soft keys are only recorded here. The dialogs are opened by the page through the home
    // page's functions, which keep a record of their own.
    Q_INVOKABLE void softKey0OnClick() { record("softKey0OnClick"); }
    Q_INVOKABLE void softKey1OnClick() { record("softKey1OnClick"); }
    Q_INVOKABLE void softKey2OnClick() { record("softKey2OnClick"); }
    Q_INVOKABLE void softKey3OnClick() { record("softKey3OnClick"); }
    Q_INVOKABLE void softKey4OnClick() { record("softKey4OnClick"); }
    Q_INVOKABLE void softKey5OnClick() { record("softKey5OnClick"); }

signals:
    // Emitted by the tests to make the page read the lines again.
    void updateMaintainenceData();

private:
    QQmlPropertyMap *m_map;
    // In row order, so the selected index is also the index in this list.
    QList<FakeLine *> m_lines;
};

class FakeOpenBackend : public Recorder
{
    Q_OBJECT
public:
    // Borrowed entries: the tests fill the list from m_files, and init() empties it without
    // deleting them.
    QList<QObject *> files;
    Q_INVOKABLE void onActivated() { record("onActivated"); }
    Q_INVOKABLE QList<QObject *> getProgramFilesList()
    {
        record("getProgramFilesList");
        return files;
    }
    // Only recorded; the list stays as it is, so after a delete the tests check for a new read and
    // not for a shorter table.
    Q_INVOKABLE void m_ibDelete_Click() { record("m_ibDelete_Click"); }
    Q_INVOKABLE void m_ibOk_Click() { record("m_ibOk_Click"); }
    Q_INVOKABLE void closeScreen() { record("closeScreen"); }
};

// OK and closing are recorded apart, which lets the tests tell a confirmed dialog from one that
// was only closed.
class FakeSaveBackend : public Recorder
{
    Q_OBJECT
public:
    Q_INVOKABLE void m_ibOk_Click() { record("m_ibOk_Click"); }
    Q_INVOKABLE void closeScreen() { record("closeScreen"); }
};

// Stands in for the context property "backend".
class FakeBackend : public Recorder
{
    Q_OBJECT
    Q_PROPERTY(QString languageChangeTrigger READ languageChangeTrigger CONSTANT)
public:
    explicit FakeBackend(QQmlPropertyMap *plcData, QQmlPropertyMap *backendData)
        : m_plcData(plcData)
        , m_backendData(backendData)
    { }
    QString languageChangeTrigger() const { return QString(); }
    // Changes one bit and writes the word back, as the PLC would report it, so bound check boxes
    // follow. With bit 9 set the word is 512; setting bit 25 gives 33554944 and bit 9 survives. A
    // missing tag counts as 0. The bit has to lie between 0 and 31.
    Q_INVOKABLE void setBitData(QString name, int bit, bool value)
    {
        record(QString("setBitData(%1,%2,%3)").arg(name).arg(bit).arg(value ? "true" : "false"));
        quint32 word = m_plcData->value(name).toUInt();
        word = value ? word | (1u << bit) : word & ~(1u << bit);
        m_plcData->insert(name, word);
    }
    // The prefix decides the map: names beginning with "Ch1." are PLC tags, the others go to the
    // backend data.
    Q_INVOKABLE void setData(QString name, QVariant value)
    {
        record(QString("setData(%1,%2)").arg(name, value.toString()));
        (name.startsWith("Ch1.") ? m_plcData : m_backendData)->insert(name, value);
    }

private:
    QQmlPropertyMap *m_plcData;
    QQmlPropertyMap *m_backendData;
};

// The home page as far as the test-run page and dialogs need it.
const char *const kWindow = R"(
import QtQuick 2.4
import QtQuick.Window 2.2
import "qrc:/Forms/Pages/Service"
import "qrc:/Forms/Dialogs/File"
Window {
    width: 1280
    height: 800
    visible: true
    Item {
        id: homeRoot
        objectName: "homeRoot"
        anchors.fill: parent
        property var calls: []
        property int currentDisplaySize: 10
        property Item openTestLaufScreen: openTestRun
        function record(name) { calls = calls.concat([name]) }
        function showSaveTestRunScreen() { record("showSaveTestRunScreen"); saveTestRun.visible = true }
        function hideSaveTestRunScreen() { record("hideSaveTestRunScreen"); saveTestRun.visible = false }
        function showOpenTestRunScreen() { record("showOpenTestRunScreen"); openTestRun.visible = true }
        function hideOpenTestRunScreen() { record("hideOpenTestRunScreen"); openTestRun.visible = false }
        function showHomeScreen() { record("showHomeScreen") }
        ServiceMaintainence { id: page; objectName: "page" }
        OpenTestLauf { id: openTestRun; objectName: "openTestRun"; z: 9; onExitClicked: homeRoot.hideOpenTestRunScreen() }
        SaveTestLauf { id: saveTestRun; objectName: "saveTestRun"; z: 9; onExitClicked: homeRoot.hideSaveTestRunScreen() }
    }
}
)";

// Searches the visual tree depth first, the root included, and returns the first match, so a name
// used twice needs a narrower root. A null root gives null, which lets calls be nested without a
// check between them.
QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = find(child, name))
            return found;
    return nullptr;
}

} // namespace

class TestTestlaufPages : public QObject
{
    Q_OBJECT

    QQmlPropertyMap m_control;
    QQmlPropertyMap m_openControl;
    QQmlPropertyMap m_plcData;
    QQmlPropertyMap m_backendData;
    FakeServiceBackend m_service {&m_control};
    FakeOpenBackend m_open;
    FakeSaveBackend m_save;
    FakeBackend m_backend {&m_plcData, &m_backendData};
    // Made once in initTestCase with the test object as parent, and shared by the tests that open
    // the file dialog.
    QList<FakeFile *> m_files;
    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine, so it is destroyed before it; the window's bindings still need
    // the engine.
    std::unique_ptr<QQuickWindow> m_window;

    // The names are those the QML files look up. Used for the window in init() and for the load
    // checks. The pointers go in as QObject *, the type QML can work with, and ownership stays
    // with the test object.
    QVariantMap contextProperties()
    {
        return {{"serviceMaintainenceScreenBackend", QVariant::fromValue<QObject *>(&m_service)},
                {"serviceMaintainenceScreenControlData", QVariant::fromValue<QObject *>(&m_control)},
                {"openTestlaufScreenBackend", QVariant::fromValue<QObject *>(&m_open)},
                {"openTestlaufScreenControlData", QVariant::fromValue<QObject *>(&m_openControl)},
                {"saveTestlaufScreenBackend", QVariant::fromValue<QObject *>(&m_save)},
                {"plcData", QVariant::fromValue<QObject *>(&m_plcData)},
                {"backendData", QVariant::fromValue<QObject *>(&m_backendData)},
                {"backend", QVariant::fromValue<QObject *>(&m_backend)}};
    }
    // Null if the name is not found. The pointer is good only until cleanup() destroys the window.
    QQuickItem *item(const QString &name) { return find(m_window->contentItem(), name); }
    QQuickItem *page() { return item("page"); }
    QStringList homeCalls() { return item("homeRoot")->property("calls").toStringList(); }
    // Empties the C++ records and the home page's QML array, so that the next comparison sees only
    // what follows. Needs the window, since homeRoot lives in it.
    void clearCalls()
    {
        for (Recorder *r : std::initializer_list<Recorder *> {&m_service, &m_open, &m_save, &m_backend})
            r->calls.clear();
        item("homeRoot")->setProperty("calls", QStringList());
    }
    // A mouse event at the place of a hidden or disabled item would go to something else, so both
    // states are checked first. A failed check ends only this helper, not the test that called it.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible() && target->isEnabled(), qPrintable(target->objectName()));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // Searches only below "central", the item that holds the page's soft keys.
    void clickSoftKey(int index) { click(find(item("central"), QString("softKey%1").arg(index))); }
    // Functions written in QML return their result as a QVariant, so the return argument must have
    // that type.
    QVariant call(QQuickItem *target, const char *function)
    {
        QVariant result;
        QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
        return result;
    }
    int tableRows() { return item("m_listTestlauf")->property("rowCount").toInt(); }
    int currentRow() { return item("m_listTestlauf")->property("currentRow").toInt(); }

private slots:
    void initTestCase()
    {
        TestSupport::initTestProcess();
        for (int i = 0; i < 3; ++i) {
            auto *file = new FakeFile(this);
            file->fileName = QString("Run%1.log").arg(i + 1);
            m_files << file;
        }
    }

    void init()
    {
        // clear() drops the value but keeps the key, so bindings read it as undefined and nothing
        // from the test before is left. keys() returns a copy, which may be walked while the map
        // changes.
        for (QQmlPropertyMap *map : {&m_control, &m_openControl, &m_plcData, &m_backendData})
            for (const QString &key : map->keys())
                map->clear(key);
        m_service.setLines(0);
        m_open.files.clear();
        m_engine.reset(new QQmlEngine);
        m_engine->addImportPath(QStringLiteral(":/import"));
        // Registered before the QML is compiled, so that the imports which use the singleton can
        // be resolved.
        HMI::PlcTag::registerQmlSingleton();
        // Set before the component is created; the bindings then find the backends at their first
        // evaluation.
        const QVariantMap properties = contextProperties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            m_engine->rootContext()->setContextProperty(it.key(), it.value());
        QQmlComponent component(m_engine.get());
        // The text has no file of its own, so this URL is its base address and the name in error
        // messages.
        component.setData(kWindow, QUrl("qrc:/tst_testlaufpages_window.qml"));
        // create() passes the object to the caller, hence the unique_ptr that takes it over.
        QObject *created = component.create();
        QVERIFY2(created, qPrintable(component.errorString()));
        m_window.reset(qobject_cast<QQuickWindow *>(created));
        QVERIFY(m_window);
        // Mouse clicks need a window that is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        page()->setVisible(true);
        // Drops the calls the page made while loading, so a test may compare complete call lists
        // from its first line on.
        clearCalls();
    }

    void cleanup()
    {
        // The window goes first, because its items and bindings still use the engine.
        m_window.reset();
        m_engine.reset();
    }

    // The three files load without a QML warning.
    void loadChecks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("page") << "qrc:/Forms/Pages/Service/ServiceMaintainence.qml";
        QTest::newRow("open") << "qrc:/Forms/Dialogs/File/OpenTestLauf.qml";
        QTest::newRow("save") << "qrc:/Forms/Dialogs/File/SaveTestLauf.qml";
    }
    void loadChecks()
    {
        QFETCH(QString, url);
        TestSupport::QmlLoadOptions options;
        options.contextProperties = contextProperties();
        QCOMPARE(TestSupport::qmlLoadProblems(QUrl(url), options), QStringList());
        // Without any backend as well (absent keys read as defaults).
        QCOMPARE(TestSupport::qmlLoadProblems(QUrl(url)), QStringList());
    }

    // The step handler runs once per change, only while the run is preselected.
    void stepReachesTheBackend()
    {
        // Without the preselection step 4 must cause no call. The steps in this test are 4, 5, 7
        // and 6, so each insert is a real change of the tag.
        m_plcData.insert(kPreselectionTag, false);
        m_plcData.insert(kStepTag, 4);
        TestSupport::settle(20); // the page calls on the next turn of the event loop
        QCOMPARE(m_service.calls.filter("m_stateitemserverAddLine_Change").size(), 0);
        m_plcData.insert(kPreselectionTag, true);
        m_plcData.insert(kStepTag, 5);
        TestSupport::settle(20); // the page calls on the next turn of the event loop
        // The complete filtered list is compared: one call for step 5, and none made up later for
        // step 4.
        QCOMPARE(m_service.calls.filter("m_stateitemserverAddLine_Change"),
                 QStringList {"m_stateitemserverAddLine_Change(5)"});
        // Without "Auto Update" the rows are not read again.
        QCOMPARE(m_service.calls.filter("getServiceMaintainenceListViewData").size(), 0);
        // The backend selects the new line, which the table does not show yet: the
        // page keeps the backend's index and does not write -1 back.
        m_service.setLines(3);
        // setLines() sends no signal, so the page is told to read the three lines before a row is
        // selected.
        call(page(), "reload");
        m_control.insert(kSelection, 1);
        QCOMPARE(currentRow(), 1);
        m_service.calls.clear();
        m_plcData.insert(kStepTag, 7);
        TestSupport::settle(20); // the page calls on the next turn of the event loop
        QCOMPARE(m_control.value(kSelection).toInt(), 3);
        QCOMPARE(currentRow(), -1);
        QCOMPARE(m_service.calls.filter("listViewOnSelectedIndexChanged"),
                 QStringList {"listViewOnSelectedIndexChanged(3)"});

        // "Auto Update": reloaded, the last row selected.
        click(item("autoUpdateCheckBox"));
        QCOMPARE(m_service.calls.last(), QString("onAutoUpdateChange(true)"));
        // Back to three lines, so that step 6 adds the fourth one and index 3 is again the last
        // row.
        m_service.setLines(3);
        m_plcData.insert(kStepTag, 6);
        TestSupport::settle(20); // the page calls on the next turn of the event loop
        QCOMPARE(tableRows(), 4);
        QCOMPARE(currentRow(), 3);
        QCOMPARE(m_control.value(kSelection).toInt(), 3);
        QVERIFY(m_service.calls.contains("listViewOnSelectedIndexChanged(3)"));
        // Covers everything since the record was cleared before step 7: at no time may the page
        // have reported the table's passing -1 to the backend.
        QVERIFY(!m_service.calls.contains("listViewOnSelectedIndexChanged(-1)"));
    }

    void operatorInstructionAndLineNumber()
    {
        // The complete list is compared, so the instruction alone must cause just this one call.
        m_plcData.insert("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Testlauf.wBedienerAnweisung", 12);
        QCOMPARE(m_service.calls, QStringList {"m_labelAnweisungBediener_Change(12)"});
        // The way back: the backend puts the text into the control map and the label shows it.
        m_control.insert("m_labelAnweisungBediener.Text", "Insert the board");
        QCOMPARE(item("m_labelAnweisungBediener")->property("text").toString(), QString("Insert the board"));
        m_backendData.insert("Wartung.iAktuelleTestlaufNr", 3);
        QCOMPARE(m_service.calls.last(), QString("m_varinProgNr_Change"));
    }

    // Start and Stop by "startProgMode"; the keys call their backend functions.
    void softKeys()
    {
        QObject *bar = item("central");
        // Reads the property again at each call, as the list changes with the mode. The index is
        // the soft key's number, and value() gives false for an entry that is missing.
        auto disabled = [bar] { return bar->property("disabledState").toList(); };
        // Before a run, Start (3) can be pressed and Stop (4) cannot; the click on Start swaps the
        // two.
        QCOMPARE(disabled().value(3).toBool(), false);
        QCOMPARE(disabled().value(4).toBool(), true);

        clickSoftKey(3);
        QCOMPARE(page()->property("startProgMode").toBool(), false);
        QCOMPARE(disabled().value(3).toBool(), true);
        QCOMPARE(disabled().value(4).toBool(), false);
        // Only the first two calls are fixed: the backend starts the run before the page reads the
        // rows.
        QCOMPARE(m_service.calls.mid(0, 2), (QStringList {"softKey3OnClick", "getServiceMaintainenceListViewData"}));

        m_service.calls.clear();
        clickSoftKey(4);
        // Stop is the single call here; the page does not read the rows again.
        QCOMPARE(m_service.calls, QStringList {"softKey4OnClick"});
        QCOMPARE(page()->property("startProgMode").toBool(), true);

        // The backend's "enableButtons" decides as well.
        m_control.insert("enableButtons", false);
        // startProgMode follows the map in both directions without a click, so the backend can
        // also switch the page back to Start.
        QCOMPARE(page()->property("startProgMode").toBool(), false);
        m_control.insert("enableButtons", true);
        QCOMPARE(page()->property("startProgMode").toBool(), true);

        m_service.calls.clear();
        clickSoftKey(0);
        QCOMPARE(m_service.calls, QStringList {"softKey0OnClick"});
        // The page asks the home page for the dialog; the backend call alone would not open it.
        QCOMPARE(homeCalls(), QStringList {"showSaveTestRunScreen"});
        QVERIFY(item("saveTestRun")->isVisible());
        // Hidden directly, because an open dialog could cover the soft keys that are clicked next.
        item("saveTestRun")->setVisible(false);

        clearCalls();
        clickSoftKey(1);
        QCOMPARE(homeCalls(), QStringList {"showOpenTestRunScreen"});
        QCOMPARE(m_service.calls, QStringList {"softKey1OnClick"});
        QVERIFY(item("openTestRun")->isVisible());
        // Closing the open dialog reloads the page's rows.
        clearCalls();
        // The search starts at the open dialog, since the save dialog has an m_ibCancel as well.
        // The click raises exitClicked, the home page hides the dialog, and the page reads its
        // rows again.
        click(find(item("openTestRun"), "m_ibCancel"));
        QVERIFY(!item("openTestRun")->isVisible());
        QVERIFY(m_service.calls.contains("getServiceMaintainenceListViewData"));

        clearCalls();
        clickSoftKey(2);
        QCOMPARE(m_service.calls.mid(0, 2), (QStringList {"softKey2OnClick", "getServiceMaintainenceListViewData"}));
        m_service.calls.clear();
        clickSoftKey(5);
        QCOMPARE(m_service.calls, QStringList {"softKey5OnClick"});
    }

    // Remove re-selects the same position; the move keys stay hidden.
    void removeKeepsThePosition()
    {
        m_service.setLines(4);
        emit m_service.updateMaintainenceData();
        QCOMPARE(tableRows(), 4);
        m_control.insert(kSelection, 1);
        QCOMPARE(currentRow(), 1);
        QCOMPARE(m_service.calls.last(), QString("listViewOnSelectedIndexChanged(1)"));
        m_service.calls.clear();
        click(item("m_ibRemove"));
        QCOMPARE(m_service.calls.first(), QString("buttonRemoveOnClick"));
        QCOMPARE(tableRows(), 3);
        QCOMPARE(currentRow(), 1);
        QCOMPARE(m_control.value(kSelection).toInt(), 1);
        QCOMPARE(m_service.calls.last(), QString("listViewOnSelectedIndexChanged(1)"));

        // The last line removed: the line before stays selected.
        m_control.insert(kSelection, 2);
        click(item("m_ibRemove"));
        QCOMPARE(currentRow(), 1);
        QCOMPARE(m_control.value(kSelection).toInt(), 1);

        QVERIFY(!item("moveButtons")->isVisible());
        // The key is the item's name with ".Enabled"; the backend can lock the button through it.
        m_control.insert("m_ibRemove.Enabled", false);
        QVERIFY(!item("m_ibRemove")->isEnabled());
    }

    // "Read Log" and "SDO Log" follow their live bits and write them on a click.
    void logCheckBoxes()
    {
        QQuickItem *readLog = item("readLogCheckBox");
        QQuickItem *sdoLog = item("m_cbSetSDOLOG");
        QCOMPARE(readLog->property("checked").toBool(), false);
        // Only bit 9 is set, so only "SDO Log" may be ticked; a check on the whole word being
        // non-zero would tick both boxes.
        m_plcData.insert(kCommandWordTag, 1u << 9);
        QCOMPARE(sdoLog->property("checked").toBool(), true);
        QCOMPARE(readLog->property("checked").toBool(), false);
        // The click has to go through setBitData and leave bit 9 alone: 512 becomes 33554944.
        click(readLog);
        QCOMPARE(m_backend.calls, QStringList {QString("setBitData(%1,25,true)").arg(kCommandWordTag)});
        QCOMPARE(m_plcData.value(kCommandWordTag).toUInt(), (1u << 9) | (1u << 25));
        // Resets the word from the PLC side after the click. "Read Log" must follow, which shows
        // that the click did not replace its binding with a fixed value.
        m_plcData.insert(kCommandWordTag, 0u);
        QCOMPARE(readLog->property("checked").toBool(), false);
        QCOMPARE(sdoLog->property("checked").toBool(), false);
        // "Auto Update" is the page's own switch and does not depend on the command word.
        QCOMPARE(item("autoUpdateCheckBox")->property("checked").toBool(), false);
    }

    void openDialog()
    {
        QQuickItem *dialog = item("openTestRun");
        for (FakeFile *file : m_files)
            m_open.files << file;
        // No file is picked yet. Set before the dialog opens, so that Delete is locked from the
        // start.
        m_openControl.insert("m_listProgFiles.SelectedIndex", -1);
        QMetaObject::invokeMethod(item("homeRoot"), "showOpenTestRunScreen");
        // The backend is activated before its list is read; the other order could show an outdated
        // list.
        QCOMPARE(m_open.calls.mid(0, 2), (QStringList {"onActivated", "getProgramFilesList"}));
        QQuickItem *remove = find(dialog, "m_ibDelete");
        QVERIFY(!remove->isEnabled());

        // A pick writes the row and its name; delete then calls the backend.
        QQuickItem *table = find(dialog, "m_listProgFiles");
        QCOMPARE(table->property("rowCount").toInt(), 3);
        // Sets the table's row directly in place of a mouse pick. The dialog then has to write the
        // index 2 and the name of the third file.
        table->setProperty("currentRow", 2);
        QCOMPARE(m_openControl.value("m_listProgFiles.SelectedIndex").toInt(), 2);
        QCOMPARE(m_openControl.value("m_labelCurrFile.Text").toString(), QString("Run3.log"));
        QVERIFY(remove->isEnabled());
        m_open.calls.clear();
        click(remove);
        // After the delete call the dialog has to read the list again, otherwise the deleted file
        // would stay on show.
        QCOMPARE(m_open.calls.mid(0, 2), (QStringList {"m_ibDelete_Click", "getProgramFilesList"}));

        // OK: the backend's OK, then exitClicked (the home page hides it: closeScreen).
        m_open.calls.clear();
        item("homeRoot")->setProperty("calls", QStringList());
        click(find(dialog, "m_ibOk"));
        // OK must reach the backend before the dialog closes. The click raises exitClicked, the
        // home page hides the dialog, and hiding it calls closeScreen once.
        QCOMPARE(m_open.calls, (QStringList {"m_ibOk_Click", "closeScreen"}));
        QCOMPARE(homeCalls(), QStringList {"hideOpenTestRunScreen"});
        QVERIFY(!dialog->isVisible());
    }

    void saveDialog()
    {
        QQuickItem *dialog = item("saveTestRun");
        // The proposed name is in the map before the dialog opens, and the input field has to take
        // it over.
        m_backendData.insert("Programm.DateiSpeichernUnter", "Diagnosis_2024_03_03_1405");
        QMetaObject::invokeMethod(item("homeRoot"), "showSaveTestRunScreen");
        QCOMPARE(find(dialog, "m_varinProgName")->property("value").toString(), QString("Diagnosis_2024_03_03_1405"));
        click(find(dialog, "m_ibOk"));
        QCOMPARE(m_save.calls, (QStringList {"m_ibOk_Click", "closeScreen"}));
        QVERIFY(!dialog->isVisible());

        // Cancel and the close icon only close.
        for (const char *name : {"m_ibCancel", "modalClose"}) {
            m_save.calls.clear();
            QMetaObject::invokeMethod(item("homeRoot"), "showSaveTestRunScreen");
            click(find(dialog, name));
            // The list holds closeScreen alone, so neither way out may call m_ibOk_Click and save
            // the run.
            QCOMPARE(m_save.calls, QStringList {"closeScreen"});
        }
    }

    void reviewScreenshots()
    {
        // Twelve rows fill the table for the picture; selection 11 below is the last of them.
        m_service.setLines(12);
        m_control.insert("m_labelHeader.Text", "/home/quelto/P_Vorla_17/Log/Diagnosis_2024_03_03_1405");
        m_control.insert("m_lblLogInfo.Text", "12 / 40");
        m_control.insert("m_labelAnweisungBediener.Text", "Insert the test board");
        m_control.insert("m_lbStatus.Text", "Restart Machine");
        m_control.insert("m_lbStatus.BackColor", QColor("red"));
        m_control.insert(kSelection, 11);
        // The table still shows no rows at this point; the signal makes the page read the twelve
        // lines before the picture is taken.
        emit m_service.updateMaintainenceData();
        PANEL_REVIEW_SCREENSHOT(page(), "testrun_page");

        for (FakeFile *file : m_files)
            m_open.files << file;
        // Index and name are set together by hand, as no row is picked here: index 1 is the second
        // file, Run2.log.
        m_openControl.insert("m_listProgFiles.SelectedIndex", 1);
        m_openControl.insert("m_labelCurrFile.Text", "Run2.log");
        QMetaObject::invokeMethod(item("homeRoot"), "showOpenTestRunScreen");
        PANEL_REVIEW_SCREENSHOT(item("openTestRun"), "testrun_open_dialog");
        // Both dialogs have the same z, so the first is hidden before the second is shown and
        // photographed.
        QMetaObject::invokeMethod(item("homeRoot"), "hideOpenTestRunScreen");

        m_backendData.insert("Programm.DateiSpeichernUnter", "Diagnosis_2024_03_03_1405");
        QMetaObject::invokeMethod(item("homeRoot"), "showSaveTestRunScreen");
        PANEL_REVIEW_SCREENSHOT(item("saveTestRun"), "testrun_save_dialog");
    }
};

QTEST_MAIN(TestTestlaufPages)
#include "tst_testlaufpages.moc"
