// The signal-chart screen in the running backend against the PLC simulator: control
// data, the channel table, recordings fed from simulator values, the answers of the
// shared message box, the files on the SD card and on a (stub) USB stick, loading and
// the proposed file names.
#include "hmi/PlcApi/plcclient.h"
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/filemanager.h"
#include "hmi/diagnosis/screenshotsequencehandler.h"
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/opendirectoryscreen.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/recordingroles.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Diagnosis;
using Items = Diagnosis::CSignalChartEnumStates;
using TestSupport::StubTool;
// In Qt 5 the chart classes live in the namespace QtCharts; this lets QAbstractAxis and QXYSeries
// be written without it below.
QT_CHARTS_USE_NAMESPACE

namespace {

// The same variables under two names: kTag is the prefix of the keys in the backend's data map,
// kSym the one the simulator knows. A value is set through kSym and read back through kTag, and
// the two differ in case too (GV_VISU, GV_Visu).
const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Diag.");
const QString kSym = QStringLiteral("Application.GV_Visu.V_Diag.");
// Symbols added to the simulator, as name, type and start value. The start values count:
// recordsFromTheSimulator changes diChartA to 7 but expects the untouched diChartB to be recorded
// as 8.
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_Diag.diChartA;DINT;2\n"
                                             "Application.GV_Visu.V_Diag.diChartB;DINT;8\n");

// Stands in for the real page. save() writes no picture; it notes the file name in "saved" for the
// tests to read. Its result, "grabs", tells the backend whether a picture is still being written,
// in which case the backend waits for screenshotSaved(). A fresh list is assigned because
// appending in place would not announce a change of the property.
const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    width: 400; height: 300\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    property var saved: []\n"
                         "    property bool grabs: false\n"
                         "    function save(fileName) { saved = saved.concat([fileName]); return grabs }\n"
                         "    ChartView { objectName: \"chart\"; anchors.fill: parent }\n"
                         "}\n";

// What the stubbed blkid prints for one inserted stick each. The device name at the start, sda1 or
// sdb1, is also the name of the mount folder that stickFolder() builds.
const QByteArray kStickA = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";
const QByteArray kStickB = "/dev/sdb1: LABEL=\"DATA\" UUID=\"2222-0000\" TYPE=\"vfat\"\n";

// Creates missing parent folders, replaces an existing file and reports a short write as false.
// The file is closed on return, so the backend can read it at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives "<missing>" instead of an empty array, so a comparison can
// tell it from an empty file.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The text belongs to the box that all screens share and stays after an answer. A test that
// expects no new message therefore puts in a marker such as "none" first, or checks that the old
// text is still there.
QString message()
{
    return HMI::CMessageBoxDialog::getText();
}

unsigned long cycleRate()
{
    return AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList());
}

// The calls of a tool the seam recorded after the first `from` lines.
QStringList toolCalls(const QString &tool, int from)
{
    // Callers take the size of systemActions() as a mark and pass it here, so calls made earlier
    // do not count. A kept line is cut to start with the tool's name, followed by its arguments,
    // which lets a test look for the device in it.
    QStringList calls;
    const QStringList actions = TestSupport::systemActions().mid(from);
    // The text "tool " before the name and the blank after it make the match exact: a search for
    // "mount" does not also count "tool umount ...".
    for (const QString &line : actions)
        if (line.contains(QStringLiteral("tool ") + tool + QLatin1Char(' ')))
            calls << line.mid(line.indexOf(QStringLiteral("tool ")) + 5);
    return calls;
}

} // namespace

// Drives one screen of one started backend through all tests. The slots run in the order they are
// declared and share the screen, the message box and the sandbox's SD folder, so a test starts
// with freshPage() to drop the page state, and files written by one test are still there for the
// next. The answers that the page's buttons would give are sent straight from the message box's
// signal.
class TestSignalChartScreen : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both pointers are borrowed from the home screen in initTestCase(). They must not be used
    // once the fixture has stopped the backend.
    CSignalChartScreen *m_screen = nullptr;
    HMI::CMessageBoxDialog *m_box = nullptr;
    // The engine must outlive the objects made with it. Members are destroyed in reverse order, so
    // declaring it before m_root ensures that, and the explicit resets keep the same order.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    // The folder behind the workspace "SD". It is read from the configuration after the fixture
    // has started.
    QString m_sd;
    // The link from the screen's picture request to the current page. It is kept so that
    // freshPage() can cut it; otherwise requests would also go to a page that has been destroyed.
    QMetaObject::Connection m_shot;

    // Reads one of the screen's control values by its number in CSignalChartEnumStates. The text
    // values come back formatted, for example "10.00".
    QVariant item(int i) const { return m_screen->getPorpertyMapItem(i); }
    // Null while the screen has no page set up, such as after terminate() with background mode
    // off.
    ChartDataModel *table() const { return qobject_cast<ChartDataModel *>(m_screen->getChartDataModel()); }
    // Finds the row by the full tag, held in the first role after Qt::UserRole. It gives -1 for an
    // unknown tag, and adding row -1 puts nothing in the table, so a missing variable shows up as
    // a wrong row count.
    int variableRow(const QString &tag) const
    {
        QAbstractItemModel *list = m_screen->getPLCVariableModel();
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->data(list->index(i, 0), Qt::UserRole + 1).toString() == tag)
                return i;
        return -1;
    }
    // The names in legend order. Without a legend model the loop does not run and the list is
    // empty.
    QStringList legendNames() const
    {
        QStringList names;
        QAbstractItemModel *legend = m_screen->getLegendModel();
        for (int i = 0; legend && i < legend->rowCount(); ++i)
            names << legend->data(legend->index(i, 0), ChartDataModel::NameRole).toString();
        return names;
    }
    // The answer of the shared message box, as the page's button gives it.
    void answer(int state) { emit m_box->dialogClosed(state); }
    void answerOk() { answer(HMI::AnswerOK); }

    // A fresh page: the screen torn down and set up with a new chart, the table with
    // the two simulator variables.
    void freshPage(bool withChannels = true)
    {
        // Clears the shared text so that a message left by an earlier test cannot satisfy a check
        // in this one.
        HMI::CMessageBoxDialog::setText(QString());
        // The order matters: with background mode on, terminate() would keep the chart manager and
        // its recording alive, and the next test would start on old data. So the recording is
        // stopped and the mode switched off first.
        m_screen->stopMeasurement();
        m_screen->onBackgroundModeCheckedChanged(false);
        m_screen->terminate();
        // The old page goes before its engine, which the next line replaces.
        m_root.reset();
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        // The URL only gives the inline text a base address in the sandbox; the QML itself comes
        // from kChartQml.
        component.setData(kChartQml, QUrl::fromLocalFile(TestSupport::sandboxPath("/home/quelto/Chart.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        m_root.reset(component.create());
        QVERIFY(m_root);
        auto *x = qobject_cast<QAbstractAxis *>(m_root->property("axisX").value<QObject *>());
        auto *y = qobject_cast<QAbstractAxis *>(m_root->property("axisY").value<QObject *>());
        // The size passed here is that of the root item in kChartQml. A failed QVERIFY in this
        // helper leaves the helper only: the calling test is marked as failed but still runs on.
        m_screen->initialize(m_root->findChild<QObject *>("chart"), x, y, 400, 300);
        QVERIFY(table());
        m_screen->setOpenDirectoryInstance(CBackend::getHomeScreenObject()->getOpenDirectoryBackend());
        QObject::disconnect(m_shot);
        QObject *shader = m_root.get();
        // The page's part in taking a picture: on makeScreenshot it hands its root object back,
        // and the backend then calls save() on it. The lambda holds a plain pointer, hence the
        // disconnect before each new connection.
        m_shot = connect(m_screen, &CSignalChartScreen::makeScreenshot, this,
                         [this, shader] { m_screen->saveScreenShot(shader); });
        if (withChannels) {
            // The order fixes the names used throughout: diChartA becomes row 0 with the name CH0,
            // diChartB row 1 with CH1. Adding them also marks the table as changed, so leaving the
            // page or loading a table now asks first.
            m_screen->onAddPlcVariableClicked(variableRow(kTag + "diChartA"));
            m_screen->onAddPlcVariableClicked(variableRow(kTag + "diChartB"));
            QCOMPARE(table()->rowCount(), 2);
        }
    }
    // A stopped recording of about half a second.
    void record()
    {
        // This works only when no unsaved recording is present. With one, startMeasurement() would
        // ask instead of starting, and the check in the next line would fail.
        m_screen->startMeasurement();
        QVERIFY(item(Items::MeasuringState).toBool());
        // qWait() keeps the event loop running, so the simulator's values and the sampling go on
        // during the wait; a plain sleep would record nothing. At the default sample time of 100
        // ms this leaves room for several rows.
        QTest::qWait(700);
        m_screen->stopMeasurement();
    }
    void setSticks(const QByteArray &lines)
    {
        // Changes the set of inserted sticks. The spy and the new blkid answer must be in place
        // before the file below is created, because that file is what makes the backend read the
        // list again.
        ExternalStorage::usbManagement *usb = CBackend::getHomeScreenObject()->getUsbManagementBackend();
        QSignalSpy changed(usb, &ExternalStorage::usbManagement::usbLabelListChanged);
        StubTool::install("blkid", {lines, "", 0});
        // The counter gives a new file name on each call, also across tests. Writing an existing
        // entry again would not add one to the folder.
        static int n = 0;
        QVERIFY(writeFile(Config::Configuration::DISK_LABEL_PATH + QString("/entry%1").arg(++n), "x"));
        // Waits in steps of 100 ms, about 5 s at the longest, and ends as soon as the changed list
        // has been announced.
        for (int i = 0; i < 50 && changed.isEmpty(); ++i)
            changed.wait(100);
        QVERIFY(!changed.isEmpty());
    }
    QString stickFolder(const char *device) const { return Config::Configuration::m_strDISK_USB + "/" + device; }
    // Chooses the folder "data" of the stick in the directory dialog.
    void chooseStickFolder()
    {
        // Needs a stick whose folder already holds "data"; the caller creates it. The page calls
        // are cleared first so that the count of 1 below belongs to this opening of the dialog.
        COpenDirectoryScreen *dialog = CBackend::getHomeScreenObject()->getOpenDirectoryBackend();
        VorlaFixture::BackendFixture::clearHomePageCalls();
        m_screen->openDirectoryDialog();
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().count("showOpenDirectoryScreen()"), 1);
        const QList<QObject *> rows = dialog->getProgramDirectoriesList();
        // Stays at -1 when the folder is not listed. The check after the loop demands a row above
        // 0, so a match in the first row fails as well.
        int data = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i)->property("directoryName").toString() == "/data")
                data = i;
        QVERIFY(data > 0);
        // Does both halves of a click on a row: the index is stored in the dialog's map, then the
        // handler is called with it. m_ibOk_Click() accepts the choice before close(); a close()
        // alone counts as cancel, as the stick test shows.
        dialog->controlPropertyData()->insert("m_listDirectories.SelectedIndex", data);
        dialog->m_listDirectories_SelectedIndexChanged(data);
        dialog->m_ibOk_Click();
        dialog->close();
    }

private slots:
    void initTestCase()
    {
        // The extra symbols must be handed over before start(), as the simulator and the backend
        // are set up from them. An empty text means success.
        const QString error = m_fixture.prepare(kExtraSymbols);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // From here on mount and umount are stubs: nothing is really mounted, but each call is
        // recorded and toolCalls() can count it.
        StubTool::install("mount");
        StubTool::install("umount");
        QVERIFY(m_fixture.start());
        CHomeScreen *home = CBackend::getHomeScreenObject();
        QVERIFY(home);
        m_screen = home->getSignalChartScreenBackend();
        m_box = home->getMessageBoxDialogBackend();
        // The variables arrive some time after the start. Without this wait the variable list
        // could still lack the two channels that freshPage() looks up.
        QTRY_VERIFY(AppService::getPlcData()->contains(kTag + "diChartB"));
        m_sd = Config::Configuration::m_strPROJECT_DIR + "plcmonitoring";
    }
    void cleanupTestCase()
    {
        // Everything that touches the screen comes before m_fixture.stop(), because the screen
        // belongs to the backend being stopped.
        QObject::disconnect(m_shot);
        m_screen->onBackgroundModeCheckedChanged(false);
        m_screen->terminate();
        m_root.reset();
        m_engine.reset();
        m_fixture.stop();
    }
    void cleanup()
    {
        // An invalid time ends the fixed clock that proposedNames() sets. The workspace goes back
        // to the SD card so that a stick test that broke off early does not send the files of
        // later tests to the stick.
        Platform::setLocalDateTimeForTest(QDateTime());
        if (m_screen && item(Items::Workspace).toString() != "SD")
            m_screen->changeToSD();
    }

    void startState()
    {
        // Uses a screen of its own instead of the shared one, since other tests have changed that.
        // The values checked are those a screen has before initialize(), which is also why both
        // models are still null.
        RecordingRoles roles;
        CSignalChartScreen fresh(roles.window, roles.home);
        auto value = [&](int i) { return fresh.getPorpertyMapItem(i); };
        QCOMPARE(value(Items::X_MaxValue).toString(), QString("10.00"));
        QCOMPARE(value(Items::X_MinValue).toString(), QString("0.00"));
        QCOMPARE(value(Items::Y_MaxValue).toString(), QString("10.00"));
        QCOMPARE(value(Items::Y_MinValue).toString(), QString("0.00"));
        QCOMPARE(value(Items::Workspace).toString(), QString("SD"));
        QCOMPARE(value(Items::ActiveTabelItem).toString(), QString("NEW TABLE"));
        for (int flag : {Items::BackgroundMode, Items::LegendOn, Items::AutoIncreaseYMode, Items::GridOn})
            QVERIFY2(value(flag).toBool(), qPrintable(QString::number(flag)));
        for (int flag : {Items::MeasuringState, Items::UnsavedTableChanges, Items::UnsavedMeasurement})
            QVERIFY(!value(flag).toBool());
        QCOMPARE(value(Items::CursorAxisValue).toString(), QString("???"));
        QVERIFY(!fresh.getChartDataModel());
        QVERIFY(!fresh.getLegendModel());

        // The map announces every write, also those made by the backend.
        QSignalSpy changed(fresh.controlPropertyData(), &QQmlPropertyMap::valueChanged);
        fresh.onExpandBtnClicked();
        QCOMPARE(changed.count(), 1);
        // The keys of the map are "Item" plus the number of the entry, and the signal carries the
        // key and then the new value. So here entry 9 was set to ExpandedState, and one click
        // writes one entry.
        QCOMPARE(changed.at(0).at(0).toString(), QString("Item9"));
        QCOMPARE(changed.at(0).at(1).toInt(), int(Items::ExpandedState));
    }

    // The PLC update cycle follows the sample time, at most 300 ms: at the default
    // sample time too.
    void updateCycle()
    {
        // Starts from 1000 ms, a value that none of the checks expects, so the 100 ms after
        // freshPage() must have been set by the page itself.
        AppService::setCycleTime(1000);
        freshPage();
        QCOMPARE(cycleRate(), 100ul);
        // The rate is the smaller of the sample time and 300 ms: 500 gives 300, 100 gives 100 and
        // 50 gives 50.
        m_screen->onSampleTimeChanged(500);
        QCOMPARE(cycleRate(), 300ul);
        m_screen->onSampleTimeChanged(100);
        QCOMPARE(cycleRate(), 100ul);
        m_screen->onSampleTimeChanged(500);
        QCOMPARE(cycleRate(), 300ul);
        m_screen->onSampleTimeChanged(50);
        QCOMPARE(cycleRate(), 50ul);
        m_screen->startMeasurement();
        QVERIFY(item(Items::MeasuringState).toBool());
        m_screen->onSampleTimeChanged(200); // refused while recording
        QCOMPARE(cycleRate(), 50ul);
        m_screen->stopMeasurement();
        m_screen->onSampleTimeChanged(100);
        QCOMPARE(cycleRate(), 100ul);
        m_screen->onBackgroundModeCheckedChanged(false);
        // Leaving the page puts the rate back to 300 ms, whatever sample time was set last.
        m_screen->terminate();
        QCOMPARE(cycleRate(), 300ul);
        QVERIFY(!m_screen->getChartDataModel());
    }

    void channelTable()
    {
        freshPage(false);
        const int a = variableRow(kTag + "diChartA");
        QVERIFY(a >= 0);
        // The list holds every PLC variable, in the map's key order.
        QCOMPARE(m_screen->getPLCVariableModel()->rowCount(), AppService::getPlcData()->keys().size());
        // The same variable may be added more than once. Each row gets its own channel name, CH0
        // to CH2, with multiplier 1 and offset 0, so values pass unchanged.
        for (int i = 0; i < 3; ++i)
            m_screen->onAddPlcVariableClicked(a);
        m_screen->onAddPlcVariableClicked(-1); // no row, still back to the table
        QCOMPARE(table()->rowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QSharedPointer<ChartData> c = table()->at(i);
            QCOMPARE(c->getName(), QString("CH%1").arg(i));
            QCOMPARE(c->getplcVariableName(), kTag + "diChartA");
            QVERIFY(c->getPlot());
            QCOMPARE(c->getMultiplier(), 1.0);
            QCOMPARE(c->getOffset(), 0.0);
        }
        QVERIFY(item(Items::UnsavedTableChanges).toBool());
        // A new row takes the free number and not the next higher one. The rows CH0, CH1, CH2
        // become CH0, CH2, and the added channel is CH1 again, at the end: CH0, CH2, CH1.
        m_screen->onRemoveClicked(1);
        m_screen->onAddPlcVariableClicked(a);
        QCOMPARE(table()->at(2)->getName(), QString("CH1"));

        // Edits, the current row's fields.
        m_screen->onMulitplierChanged(0.125, 0);
        m_screen->onOffsetChanged(-2.5, 0);
        m_screen->onCurrentRowChanged(0);
        QCOMPARE(item(Items::NameInputForm).toString(), QString("CH0"));
        QCOMPARE(item(Items::MaskInputForm).toString(), QString("0"));
        QCOMPARE(item(Items::MultiplierInputForm).toString(), QString("0.125"));
        QCOMPARE(item(Items::OffsetInputForm).toString(), QString("-2.5"));
        // A row beyond the end of the table empties the input fields instead of keeping those of
        // the last valid row.
        m_screen->onCurrentRowChanged(7);
        QCOMPARE(item(Items::NameInputForm).toString(), QString());

        // Masks and names that do not read change nothing.
        m_screen->onSaveBtnClicked("tableclean", true, true, false);
        // The save has reset the flag for unsaved changes, which gives the refused edits below a
        // clean start: had one of them changed the table, the flag would be set again.
        answerOk();
        QVERIFY(!item(Items::UnsavedTableChanges).toBool());
        m_screen->onMaskChanged("1G", 0);
        QCOMPARE(table()->at(0)->getMask(), 0);
        QVERIFY(!item(Items::UnsavedTableChanges).toBool());
        // These characters separate the fields and lines of the saved table, so a name containing
        // one could not be read back.
        for (const QString &bad : {QString("a;b"), QString("a\nb"), QString("a\rb")})
            m_screen->onNameChanged(bad, 0);
        QCOMPARE(table()->at(0)->getName(), QString("CH0"));
        QVERIFY(!item(Items::UnsavedTableChanges).toBool());
        // Moving and the plot flag leave the table unchanged.
        m_screen->onSortDownClicked(0);
        // From CH0, CH2, CH1, moving row 0 down gives CH2, CH0, CH1, and moving row 2 up gives
        // CH2, CH1, CH0. The first argument of onDisplayInChartChanged() is the state, the second
        // the row.
        m_screen->onSortUpClicked(2);
        m_screen->onDisplayInChartChanged(0, 0);
        QCOMPARE(table()->at(0)->getName(), QString("CH2"));
        QCOMPARE(table()->at(1)->getName(), QString("CH1"));
        QVERIFY(!table()->at(0)->getPlot());
        QVERIFY(!item(Items::UnsavedTableChanges).toBool());
        // Masks are typed as hexadecimal: 1f is 31. Unlike the moves above, this edit counts as an
        // unsaved change.
        m_screen->onMaskChanged("1f", 0);
        QCOMPARE(table()->at(0)->getMask(), 31);
        QVERIFY(item(Items::UnsavedTableChanges).toBool());
    }

    void recordsFromTheSimulator()
    {
        freshPage();
        // Makes both channels share the name CH0. The recording needs distinct names, so the
        // second series becomes CH0_0, in the legend and for getSeries().
        m_screen->onNameChanged("CH0", 1);
        QVERIFY(m_fixture.simulator().setValue(kSym + "diChartA", 7));
        // The value travels from the simulator to the backend with the update cycle. Recording
        // before it has arrived would put the old value in the first row.
        QTRY_COMPARE(AppService::getPlcData()->value(kTag + "diChartA").toInt(), 7);
        record();
        QCOMPARE(legendNames(), QStringList({"CH0", "CH0_0"}));
        QCOMPARE(table()->at(1)->getName(), QString("CH0")); // the table keeps its names
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        QVERIFY(manager);
        QXYSeries *a = manager->getSeries("CH0");
        QXYSeries *b = manager->getSeries("CH0_0");
        QVERIFY(a && b && a->count() > 0);
        QCOMPARE(a->at(0).y(), 7.0);
        QCOMPARE(b->at(0).y(), 8.0);
        QVERIFY(item(Items::UnsavedMeasurement).toBool());
        QVERIFY(!item(Items::MeasuringState).toBool());

        // A start after the stopped recording asks; Cancel keeps it, OK starts anew.
        m_screen->startMeasurement();
        QCOMPARE(message(), QString("ÄnderungsAbfrageTitel\nÄnderungenVerwerfen?"));
        // After Cancel the old series is still there, so the pointer "a" may be used once more. It
        // is not used after the OK below, which begins a new recording.
        answer(HMI::AnswerCancel);
        QVERIFY(!item(Items::MeasuringState).toBool());
        QVERIFY(a->count() > 0);
        m_screen->startMeasurement();
        answerOk();
        QVERIFY(item(Items::MeasuringState).toBool());
        m_screen->stopMeasurement();

        // No shown row: nothing records.
        m_screen->onDisplayInChartChanged(0, 0);
        m_screen->onDisplayInChartChanged(0, 1);
        m_screen->startMeasurement();
        // The earlier recording is still unsaved, so its question comes first. Only after this OK
        // does the start check the rows and refuse because none is shown.
        answerOk();
        QCOMPARE(message(), QString("SelectAtLeastOneSignal"));
        QVERIFY(!item(Items::MeasuringState).toBool());
    }

    // Start, reset and table load while a recording runs stop it first; the next
    // recording runs.
    void actionsDuringARecording_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("start") << "start";
        QTest::newRow("reset") << "reset";
        QTest::newRow("load") << "load";
    }
    void actionsDuringARecording()
    {
        QFETCH(QString, action);
        freshPage();
        // A table with one row, L on diChartB. Its single row and its name let the load case be
        // told from the two channels of freshPage().
        QVERIFY(writeFile(m_sd + "/during.plcVarSet",
                          "Name;PLC-VariableName;Mask[Hex];Mulitplier;Offset;ShowInChart\n"
                          "L;" + kTag.toUtf8()
                              + "diChartB;0;1;0;true\n"));
        // The override is needed because this test runs once per data row with the same file name.
        // As the table is saved, onLoadTable() below loads without a question.
        m_screen->onSaveBtnClicked("duringtable", true, true, false); // no unsaved table
        answerOk();
        m_screen->startMeasurement();
        QVERIFY(item(Items::MeasuringState).toBool());
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        if (action == "start") {
            // A start during a recording asks as well; after the OK a new recording runs at once,
            // while the other two actions leave the recording stopped.
            m_screen->startMeasurement();
            answerOk();
            QVERIFY(item(Items::MeasuringState).toBool());
            QVERIFY(manager->isRecording());
        } else if (action == "reset") {
            m_screen->onResetChartClicked();
            answerOk();
            QVERIFY(!item(Items::MeasuringState).toBool());
            QVERIFY(!manager->isRecording());
            QCOMPARE(manager->getSeriesCount(), 0);
        } else {
            m_screen->onLoadTable("during.plcVarSet");
            QVERIFY(!item(Items::MeasuringState).toBool());
            QVERIFY(!manager->isRecording());
            QCOMPARE(table()->rowCount(), 1);
        }
        m_screen->stopMeasurement();
        // The three actions do not leave the same state behind, so the question is answered only
        // when an unsaved recording would bring it up.
        if (item(Items::UnsavedMeasurement).toBool()) {
            m_screen->startMeasurement();
            answerOk();
        } else {
            m_screen->startMeasurement();
        }
        QVERIFY(item(Items::MeasuringState).toBool());
        QTest::qWait(700);
        m_screen->stopMeasurement();
        QVERIFY(manager->getSeries(0)->count() > 0);
        const QStringList names = legendNames();
        // The load case records the channel of the loaded table. The other two still have the
        // channels that freshPage() added.
        QCOMPARE(names, action == "load" ? QStringList({"L"}) : QStringList({"CH0", "CH1"}));
    }

    void sampleTimeWatch()
    {
        freshPage();
        // Feeds the sample times directly instead of waiting for a slow recording: eleven reports
        // of 250 ms against the set 100 ms bring the warning.
        for (int i = 0; i < 11; ++i)
            m_screen->onlastestSampleTime(250);
        QCOMPARE(message(), QString("InaccurateSampleTime"));
        answerOk();
        // With the marker in place, 22 further reports of the same size must leave the text alone:
        // the warning comes once, until a new recording starts.
        HMI::CMessageBoxDialog::setText("none");
        for (int i = 0; i < 22; ++i)
            m_screen->onlastestSampleTime(250);
        QCOMPARE(message(), QString("none"));

        m_screen->startMeasurement(); // a new recording watches again
        QVERIFY(item(Items::MeasuringState).toBool());
        // A far larger deviation, 2500 ms, does more than warn: it stops the recording. The rows
        // taken so far stay and count as unsaved.
        for (int i = 0; i < 11; ++i)
            m_screen->onlastestSampleTime(2500);
        QCOMPARE(message(), QString("MeasurementStopped\nInaccurateSampleTime"));
        QVERIFY(!item(Items::MeasuringState).toBool());
        QVERIFY(item(Items::UnsavedMeasurement).toBool());
        answerOk();
    }

    void axisBounds()
    {
        freshPage();
        // The handlers return the text that the input field should show. A refused bound gives
        // back the old one, "10.00", and leaves the axis as it was.
        QCOMPARE(m_screen->onXMaxChanged(0.1), QString("10.00"));
        QCOMPARE(item(Items::X_MaxValue).toString(), QString("10.00"));
        QCOMPARE(m_screen->onXMaxChanged(60), QString("60.00"));
        // Possible only after the maximum has gone to 60: a minimum of 50 would lie above the
        // former maximum of 10.
        QCOMPARE(m_screen->onXMinChanged(50), QString("50.00"));
        // The text is rounded to two decimals, but the axis keeps the full value; the cursor below
        // still reads 20.126.
        QCOMPARE(m_screen->onYMaxChanged(20.126), QString("20.13"));
        QCOMPARE(item(Items::Y_MaxValue).toString(), QString("20.13"));
        // The cursor at the top of the plot area shows the Y maximum.
        m_screen->onCursorMoved(-5);
        // A cursor position above the plot area is limited to its upper edge, so -5 becomes 0.
        QCOMPARE(item(Items::CursorPosition).toDouble(), 0.0);
        QCOMPARE(item(Items::CursorAxisValue).toString(), QString("20.126"));
        // The reset puts X at 0 to 60, keeping the changed maximum, and Y back to 10. The cursor
        // stays at the top and its text follows the new axis. Nothing has been recorded, so no
        // question comes first.
        m_screen->onResetChartClicked();
        QCOMPARE(item(Items::X_MaxValue).toString(), QString("60.00"));
        QCOMPARE(item(Items::X_MinValue).toString(), QString("0.00"));
        QCOMPARE(item(Items::Y_MaxValue).toString(), QString("10.00"));
        QCOMPARE(item(Items::CursorAxisValue).toString(), QString("10.000"));
    }

    void leaving()
    {
        freshPage();
        QSignalSpy closed(m_screen, &CSignalChartScreen::close);
        QSignalSpy back(m_screen, &CSignalChartScreen::back);
        m_screen->onBackgroundModeCheckedChanged(false);
        // False tells the page to stay open for now. The channels added by freshPage() are
        // unsaved, so the screen asks, and the OK then sends close(); after a Cancel to onBack()
        // no back() follows.
        QVERIFY(!m_screen->onClosing());
        QCOMPARE(message(), QString("ÄnderungsAbfrageTitel\nÄnderungenVerwerfen?"));
        answerOk();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!m_screen->onBack());
        answer(HMI::AnswerCancel);
        QCOMPARE(back.count(), 0);

        // Answers to other screens' messages change nothing, also after an answered
        // question of this screen.
        answerOk();
        HMI::CMessageBoxDialog::Show("other screen", "Message", HMI::OKCancel, false);
        answerOk();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!m_screen->onClosing());
        // The screen's own question was still open when another message took the box. The OK that
        // follows belongs to that message, so close() must not be sent a second time.
        HMI::CMessageBoxDialog::Show("replaced", "Message", HMI::OKCancel, false);
        answerOk();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(back.count(), 0);

        // Background mode: the page goes and the recording with it stays.
        m_screen->onBackgroundModeCheckedChanged(true);
        m_screen->startMeasurement();
        answerOk();
        QVERIFY(item(Items::MeasuringState).toBool());
        // With background mode on, leaving needs no question, although the table has unsaved
        // changes and a recording is running.
        QVERIFY(m_screen->onClosing());
        QVERIFY(m_screen->onBack());
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        m_screen->terminate();
        // The same manager must survive terminate(), not a new one, or the running recording would
        // be lost. The growing row count shows that it still takes values without a page.
        QVERIFY(m_screen->findChild<ChartManager *>() == manager);
        QVERIFY(manager->isRecording());
        const int before = manager->getSeries(0)->count();
        QTest::qWait(700);
        QVERIFY(manager->getSeries(0)->count() > before);
        m_screen->stopMeasurement();
    }

    // Both boxes ticked: the table, its answer the measurement, that answer the picture.
    void savesOnTheSdCard()
    {
        freshPage();
        record();
        // Removes leftovers of an earlier run, since the first save is made without override and
        // would refuse existing files.
        for (const char *name : {"t.plcVarSet", "t.chartMeasureSet", "t.jpg"})
            QFile::remove(m_sd + "/" + name);
        // The arguments are the name, override, save table and save measurement. The result is the
        // name of the table file, and stays empty when no table was written or none was asked for.
        QCOMPARE(m_screen->onSaveBtnClicked("t", false, true, true), QString("t.plcVarSet"));
        QCOMPARE(message(), QString("<t.plcVarSet>Saved"));
        QCOMPARE(item(Items::ActiveTabelItem).toString(), QString("t"));
        QVERIFY(!item(Items::UnsavedTableChanges).toBool());
        QVERIFY(readBytes(m_sd + "/t.plcVarSet").startsWith("Name;"));
        answerOk();
        QCOMPARE(message(), QString("<t.chartMeasureSet>Saved"));
        QVERIFY(readBytes(m_sd + "/t.chartMeasureSet").contains("x Axis[ms];CH0;CH1"));
        QVERIFY(!item(Items::UnsavedMeasurement).toBool());
        answer(HMI::AnswerCancel); // any answer takes the picture
        // The picture is taken by a sequence that runs on after the answer, so the test waits,
        // first for the request to reach the page and then for the sequence to end. Afterwards the
        // screen is back in its default state.
        QTRY_COMPARE(m_root->property("saved").toStringList(), QStringList({m_sd + "/t.jpg"}));
        QTRY_VERIFY(!m_screen->findChild<ScreenShotSequenceHandler *>()->isRunning());
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::DefaultState));

        // An existing table without override: refused, the measurement still saved.
        QVERIFY(QFile::remove(m_sd + "/t.chartMeasureSet"));
        // The measurement file was removed so that just the table is in the way. The refused table
        // does not end the chain: its answer still leads to the measurement and then to the
        // picture.
        QCOMPARE(m_screen->onSaveBtnClicked("t", false, true, true), QString("t.plcVarSet"));
        QCOMPARE(message(), QString("Erstellen der Datei <t.plcVarSet> fehlgeschlagen\nFileAlreadyExits"));
        answerOk();
        QCOMPARE(message(), QString("<t.chartMeasureSet>Saved"));
        answerOk();
        QTRY_COMPARE(m_root->property("saved").toStringList().size(), 2);
        QTRY_VERIFY(!m_screen->findChild<ScreenShotSequenceHandler *>()->isRunning());
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::DefaultState));
        // An existing measurement without override: refused, no picture.
        m_screen->onSaveBtnClicked("t", false, false, true);
        QCOMPARE(message(), QString("Erstellen der Datei <t.chartMeasureSet> fehlgeschlagen\nFileAlreadyExits"));
        answerOk();
        // With override the table is replaced.
        m_screen->onRemoveClicked(0);
        // One row was removed first, so the old file and the current table differ. The comparison
        // with the model's own text shows that the content was replaced.
        QCOMPARE(m_screen->onSaveBtnClicked("t", true, true, false), QString("t.plcVarSet"));
        QCOMPARE(message(), QString("<t.plcVarSet>Saved"));
        QCOMPARE(readBytes(m_sd + "/t.plcVarSet"), table()->saveModelAsCSVString().toUtf8());
        QCOMPARE(table()->rowCount(), 1);
        answerOk();
        // Gives a picture that should not come time to appear; the count must still be 2 from the
        // two full saves above.
        QTest::qWait(400);
        QCOMPARE(m_root->property("saved").toStringList().size(), 2);

        // Names that are not plain file names are refused; nothing is written.
        const QStringList before = QDir(m_sd + "/..").entryList(QDir::Files);
        // Each of these could leave the folder, create a hidden file or name none at all. The
        // folder above is compared before and after, because that is where "../x" would have
        // landed.
        for (const QString &name : {QString("../x"), QString("a/b"), QString(), QString(".hidden")}) {
            QCOMPARE(m_screen->onSaveBtnClicked(name, true, true, true), QString());
            QCOMPARE(message(), QString("Erstellen der Datei <%1> fehlgeschlagen").arg(name));
            answerOk();
            QCOMPARE(message(), QString("Erstellen der Datei <%1> fehlgeschlagen").arg(name)); // nothing follows
        }
        QCOMPARE(QDir(m_sd + "/..").entryList(QDir::Files), before);
        QVERIFY(!QFile::exists(m_sd + "/a"));

        // A missing folder: no measurement follows.
        QVERIFY(QDir(m_sd).rename(m_sd, m_sd + ".away"));
        // The result is only stored and the folder put back before anything is checked. A failing
        // check leaves the function, and the later tests would then have no SD folder.
        const QString saved = m_screen->onSaveBtnClicked("u", true, true, true);
        QVERIFY(QDir().rename(m_sd + ".away", m_sd));
        Q_UNUSED(saved)
        QCOMPARE(message(), QString("DirNotFound"));
        answerOk();
        QCOMPARE(message(), QString("DirNotFound"));
        QVERIFY(!QFile::exists(m_sd + "/u.chartMeasureSet"));
    }

    void loading()
    {
        freshPage();
        QVERIFY(writeFile(m_sd + "/press.old.plcVarSet",
                          "Name;PLC-VariableName;Mask[Hex];Mulitplier;Offset;ShowInChart\nP;" + kTag.toUtf8()
                              + "diChartA;ff;2;1;true\n"));
        // Unsaved changes: asked first.
        m_screen->onLoadTable("press.old.plcVarSet");
        QCOMPARE(message(), QString("ÄnderungsAbfrageTitel\nÄnderungenVerwerfen?"));
        answerOk();
        // The title is the file name up to its first dot, so press.old.plcVarSet gives "press".
        // The mask ff is read as hexadecimal, 255.
        QCOMPARE(item(Items::ActiveTabelItem).toString(), QString("press"));
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(table()->at(0)->getMask(), 255);
        // No question comes this time, as the loaded table has no unsaved changes. A failed load
        // keeps the table that was there, hence still one row at the end.
        m_screen->onLoadTable("missing.plcVarSet");
        QCOMPARE(message(), QString("Loading <missing.plcVarSet> failed"));
        m_screen->onLoadTable("../press.old.plcVarSet");
        QCOMPARE(message(), QString("Loading <../press.old.plcVarSet> failed"));
        QCOMPARE(table()->rowCount(), 1);

        QVERIFY(m_screen->getVarFileList().contains("press.old.plcVarSet"));
        m_screen->onLoadMeasurementClicked("nothere.chartMeasureSet");
        QCOMPARE(message(), QString("FileNotFound"));
        m_screen->onLoadMeasurementClicked("../x.chartMeasureSet");
        QCOMPARE(message(), QString("FileNotFound"));
        QVERIFY(writeFile(m_sd + "/bad.chartMeasureSet", "garbage\nmore\n"));
        m_screen->onLoadMeasurementClicked("bad.chartMeasureSet");
        // The content is read after the call has returned, so the message needs a wait; a missing
        // file is reported within the call. A progress of -1 means that no load is running.
        QTRY_COMPARE(message(), QString("Error reading program file!"));
        QCOMPARE(item(Items::LoadProgress).toInt(), -1);
        QVERIFY(m_screen->getMeasureFileList().contains("bad.chartMeasureSet"));
    }

    // A measurement file loads in steps with its progress shown; one above the
    // scratch limit is refused.
    void loadingLongFiles()
    {
        freshPage();
        QByteArray file = "2026-01-02T03:04:05\nName;Multiplier;Offset;Mask[HEX];plcName\nS;1;0;0;" + kTag.toUtf8()
            + "diChartA\n\nx Axis[ms];S\n";
        // Builds 200000 rows, 0.1 ms apart, with values from 0 to 49 and a single peak of 9999 at
        // row 123456. The file comes to about 3 MB, which matters for the limit of 1 MB further
        // down.
        for (int i = 0; i < 200000; ++i)
            file +=
                QByteArray::number(i * 0.1, 'f', 3) + ';' + QByteArray::number(i == 123456 ? 9999 : i % 50) + ".000\n";
        QVERIFY(writeFile(m_sd + "/long.chartMeasureSet", file));
        // Collects each progress value written to the control data. A complete load begins with 0,
        // passes at least one value between 0 and 100 and ends with -1.
        QVector<int> shown;
        QMetaObject::Connection watch = connect(m_screen->controlPropertyData(), &QQmlPropertyMap::valueChanged, this,
                                                [&](const QString &key, const QVariant &value) {
                                                    if (key == QString("Item%1").arg(Items::LoadProgress))
                                                        shown << value.toInt();
                                                });
        HMI::CMessageBoxDialog::setText("none");
        m_screen->onLoadMeasurementClicked("long.chartMeasureSet");
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ChartManager *>()->isLoading(), 60000);
        // The lambda refers to the local list, so the connection is cut as soon as the load is
        // over.
        disconnect(watch);
        QCOMPARE(message(), QString("none"));
        QVERIFY2(shown.size() >= 3 && shown.first() == 0 && shown.last() == -1,
                 qPrintable(QString::number(shown.size())));
        QVERIFY(std::any_of(shown.begin(), shown.end(), [](int p) { return p > 0 && p < 100; }));
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        // Series read from a file carry the suffix _LOG after their saved name, so S becomes
        // S_LOG.
        QXYSeries *series = manager->getSeries("S_LOG");
        QVERIFY(series);
        double peak = 0;
        for (const QPointF &p : series->pointsVector())
            peak = qMax(peak, p.y());
        QCOMPARE(peak, 9999.0);
        // The chart holds fewer than 20000 points for 200000 rows. The peak check above makes sure
        // that this thinning does not drop a single high value.
        QVERIFY(series->count() < 20000);

        // Above the limit of the scratch file: refused.
        QVERIFY(writeFile(Config::VorlaSettings::filePath(), "[SignalChart]\nScratchLimitMB=1\n"));
        // The size is checked before the load starts, so the message is there right after the call
        // and nothing is loading.
        m_screen->onLoadMeasurementClicked("long.chartMeasureSet");
        QCOMPARE(message(), QString("MeasurementFileTooLarge"));
        QVERIFY(!manager->isLoading());
        QFile::remove(Config::VorlaSettings::filePath());
    }

    // A recording ends when its scratch file reaches the limit; its rows can be saved.
    void scratchLimit()
    {
        freshPage();
        // The limit must be set before the recording starts. The settings file is deleted again
        // after the loop so that later tests run with the usual limit.
        QVERIFY(writeFile(Config::VorlaSettings::filePath(), "[SignalChart]\nScratchLimitMB=1\n"));
        m_screen->startMeasurement();
        QVERIFY(item(Items::MeasuringState).toBool());
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        // Refreshes of 50 rows each, up to about 1.6 MB of text.
        for (int tick = 0; tick < 1600 && item(Items::MeasuringState).toBool(); ++tick) {
            // logData() takes the rows as one flat list: the time, then a value for each of the
            // two channels. Tick 2 covers the rows 100 to 149, with times from 10.0 to 14.9 and
            // the values 2 and 8.
            QVector<double> rows;
            for (int i = 0; i < 50; ++i)
                rows << (tick * 50 + i) * 0.1 << 2 << 8;
            manager->logData(rows);
        }
        QFile::remove(Config::VorlaSettings::filePath());
        QCOMPARE(message(), QString("ScratchFileLimitReached"));
        QVERIFY(!item(Items::MeasuringState).toBool());
        QVERIFY(item(Items::UnsavedMeasurement).toBool());
        const qint64 size = QFileInfo(ChartManager::tmpFilePath()).size();
        // The file may pass the limit of 1 MB a little, since rows arrive in blocks, but by less
        // than 20000 bytes.
        QVERIFY2(size >= 1024 * 1024 && size < 1024 * 1024 + 20000, qPrintable(QString::number(size)));
        answerOk();
        m_screen->onSaveBtnClicked("limited", true, false, true);
        QCOMPARE(message(), QString("<limited.chartMeasureSet>Saved"));
        // The saved file must be at least as large as the scratch file, so the rows kept there
        // have not been lost on the way.
        QVERIFY(QFileInfo(m_sd + "/limited.chartMeasureSet").size() >= size);
        answer(HMI::AnswerOK);
        // Waits for the picture sequence that the answer has started, so that it does not run on
        // into the next test.
        QTRY_VERIFY(!m_screen->findChild<ScreenShotSequenceHandler *>()->isRunning());
    }

    void proposedNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("new") << "NEW TABLE"
                             << "NEW TABLE_2026_03_04_0507";
        QTest::newRow("stamped") << "a_2024_05_06_0905"
                                 << "a_2026_03_04_0507";
        // The title itself contains an underscore. Just the last four parts are the stamp and are
        // replaced; x_y stays.
        QTest::newRow("stamped twice") << "x_y_2024_05_06_0905"
                                       << "x_y_2026_03_04_0507";
        // Has enough parts for a title and a stamp, but they are not numbers, so the new stamp is
        // added behind them.
        QTest::newRow("not a stamp") << "a_b_c_d_e"
                                     << "a_b_c_d_e_2026_03_04_0507";
        QTest::newRow("year too small") << "a_1999_05_06_0905"
                                        << "a_1999_05_06_0905_2026_03_04_0507";
        // The star is dropped from the title, and the rest gets the stamp as usual.
        QTest::newRow("star") << "t*"
                              << "t_2026_03_04_0507";
        // Four parts that read as a stamp but have no title in front. They are taken as the title,
        // and a stamp is added.
        QTest::newRow("four parts") << "2024_05_06_0905"
                                    << "2024_05_06_0905_2026_03_04_0507";
    }
    void proposedNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        // Fixes the clock so that the expected names are constant; the seconds do not appear in
        // them. cleanup() releases it again.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2026, 3, 4), QTime(5, 7, 9)));
        QCOMPARE(m_screen->generateFilename(title), name);
    }

    // The workspace on a stick: the directory dialog, saving with the picture, a pulled
    // stick and a refused mount.
    void stick()
    {
        freshPage();
        QVERIFY(!m_screen->enableStateUSBWorkspaceOption());
        setSticks(kStickA);
        QVERIFY(m_screen->enableStateUSBWorkspaceOption());
        // The mount stub mounts nothing, so the test creates the mount folder itself and what lies
        // in it plays the stick's content.
        QVERIFY(QDir().mkpath(stickFolder("sda1") + "/data"));
        int mark = TestSupport::systemActions().size();

        // Cancel: the stick is given back, the workspace stays.
        m_screen->openDirectoryDialog();
        // Opening the dialog has mounted the stick; closing it without the OK button unmounts it
        // and leaves the workspace alone. Hence one call of each tool.
        CBackend::getHomeScreenObject()->getOpenDirectoryBackend()->close();
        QCOMPARE(item(Items::Workspace).toString(), QString("SD"));
        QCOMPARE(toolCalls("mount", mark).size(), 1);
        QCOMPARE(toolCalls("umount", mark).size(), 1);

        chooseStickFolder();
        QCOMPARE(item(Items::Workspace).toString(), QString("USB/data"));
        QCOMPARE(toolCalls("umount", mark).size(), 2);

        // An accept that this page did not ask for leaves the workspace.
        COpenDirectoryScreen *dialog = CBackend::getHomeScreenObject()->getOpenDirectoryBackend();
        // Opens the shared dialog as another screen would, without openDirectoryDialog(), so the
        // accepted folder must not reach this page.
        dialog->Intialize(m_sd, "plcmonitoring", "plcmonitoring", false);
        dialog->m_ibOk_Click();
        dialog->close();
        QCOMPARE(item(Items::Workspace).toString(), QString("USB/data"));

        // A measurement saved there: the picture on the stick, the stick unmounted
        // when it is complete, also with a second stick inserted meanwhile.
        record();
        mark = TestSupport::systemActions().size();
        // Empty because no table was asked for; the message tells that the measurement was
        // written. The stick stays mounted until the picture is done, so there is one mount and no
        // umount up to here.
        QCOMPARE(m_screen->onSaveBtnClicked("s", true, false, true), QString());
        QCOMPARE(message(), QString("<s.chartMeasureSet>Saved"));
        QVERIFY(QFile::exists(stickFolder("sda1") + "/data/s.chartMeasureSet"));
        QCOMPARE(toolCalls("mount", mark).size(), 1);
        setSticks(kStickA + kStickB);
        answerOk();
        QTRY_COMPARE(m_root->property("saved").toStringList().value(0), stickFolder("sda1") + "/data/s.jpg");
        QTRY_COMPARE(toolCalls("umount", mark).size(), 1);
        // Two sticks are listed by now. The one given back must be the one that was mounted for
        // this save, not the one inserted later.
        QVERIFY2(toolCalls("umount", mark).at(0).contains("sda1"), qPrintable(toolCalls("umount", mark).at(0)));
        QCOMPARE(toolCalls("mount", mark).size(), 1);

        // A page whose grab is still running when the sequence ends: the picture is
        // synced and the stick given back only once the page has written it; a grab
        // that never reports ends the wait after its time-out.
        setSticks(kStickA);
        // From now on the page's save() returns true, meaning that the picture is still being
        // written. The loop runs both endings: the page reports the picture, or it does not.
        m_root->setProperty("grabs", true);
        for (const bool reported : {true, false}) {
            const QString name = reported ? "late" : "never";
            mark = TestSupport::systemActions().size();
            QCOMPARE(m_screen->onSaveBtnClicked(name, true, false, true), QString());
            QCOMPARE(message(), QString("<%1.chartMeasureSet>Saved").arg(name));
            answerOk();
            const QString picture = stickFolder("sda1") + "/data/" + name + ".jpg";
            QTRY_VERIFY(m_root->property("saved").toStringList().contains(picture));
            QTRY_VERIFY(!m_screen->findChild<ScreenShotSequenceHandler *>()->isRunning());
            // Gives an early umount time to show up. The sequence has ended, but the stick must
            // stay mounted while the picture is outstanding.
            QTest::qWait(300);
            QCOMPARE(toolCalls("umount", mark).size(), 0);
            if (reported) {
                m_screen->screenshotSaved();
                QCOMPARE(toolCalls("umount", mark).size(), 1);
            } else {
                // Without a report the stick is given back when the time-out passes, for which the
                // test allows up to 10 s. A report that comes after that must not unmount a second
                // time, as the last count checks.
                QTRY_COMPARE_WITH_TIMEOUT(toolCalls("umount", mark).size(), 1, 10000);
                m_screen->screenshotSaved(); // late: nothing more
            }
            QVERIFY2(toolCalls("umount", mark).at(0).contains("sda1"), qPrintable(toolCalls("umount", mark).at(0)));
            QCOMPARE(toolCalls("umount", mark).size(), 1);
        }
        m_root->setProperty("grabs", false);
        setSticks(kStickA + kStickB);
        mark = TestSupport::systemActions().size();

        // Loading from the stick unmounts after each load.
        QVERIFY(m_screen->getMeasureFileList().contains("s.chartMeasureSet"));
        // The load runs on after the call, and the umount follows when it is finished. The counts
        // below stay at one mount and one umount although a second load was tried: the missing
        // file adds neither.
        m_screen->onLoadMeasurementClicked("s.chartMeasureSet");
        QTRY_COMPARE(toolCalls("umount", mark).size(), 1);
        m_screen->onLoadMeasurementClicked("gone.chartMeasureSet");
        QCOMPARE(message(), QString("FileNotFound"));
        QCOMPARE(toolCalls("mount", mark).size(), 1);
        QCOMPARE(toolCalls("umount", mark).size(), 1);

        // The stick pulled: "USB not found".
        setSticks(kStickB);
        // Only the other stick is left, and it must not be used in place of the chosen one. After
        // the answer the text stays the same, so neither the measurement nor a picture follows.
        QCOMPARE(m_screen->onSaveBtnClicked("p", true, true, true), QString());
        QCOMPARE(message(), QString("USB not found"));
        answerOk();
        QCOMPARE(message(), QString("USB not found"));

        // A mount the seam refuses counts as no stick.
        setSticks(kStickA + kStickB);
        StubTool::remove("mount");
        QCOMPARE(m_screen->onSaveBtnClicked("q", true, true, false), QString());
        // The stub is put back before the checks, so that a failing one does not leave later tests
        // without it.
        StubTool::install("mount");
        QCOMPARE(message(), QString("USB not found"));
        // The mount folder is an ordinary folder here, so a save that ignored the failed mount
        // would leave its file in it.
        QVERIFY(!QFile::exists(stickFolder("sda1") + "/data/q.plcVarSet"));
        m_screen->changeToSD();
        QCOMPARE(item(Items::Workspace).toString(), QString("SD"));
        // Takes the sticks out again, so that a later test does not start with one inserted.
        setSticks(QByteArray());
    }
};

// Qt Charts is built on the graphics view classes, so a full QApplication is needed; a
// QGuiApplication would not do for the ChartView.
PANEL_TEST_MAIN_IMPL(QApplication, TestSignalChartScreen)
#include "tst_signalchartscreen.moc"
