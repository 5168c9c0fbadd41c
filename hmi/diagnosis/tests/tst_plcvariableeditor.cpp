/*
 * Drives the one editor object that the started home screen hands out, with simulated PLC words
 * behind it, through opening, showing, writing, editing and saving variable-set files. A test
 * usually starts with openA(), which ends the last session and opens a.plcVarSet with known
 * values, so edits left by one test do not reach the next. PLC writes are checked in the
 * simulator's write log, and their return in the editor's rows, which follow later and are
 * therefore polled. The logged-on level, the set folder and the editor itself are shared by the
 * tests, so a test that changes the level or adds a file puts it back.
 */
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/plcvariableeditor.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/recordingsession.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

namespace {

// The same variables have two names: kDiag forms the key in the PLC data, kSym the symbol in the
// simulator and in the editor's variable list.
const QString kDiag = VorlaFixture::kHmi + QStringLiteral("V_Diag.");
const QString kSym = QStringLiteral("Application.GV_Visu.V_Diag.");

// Each line gives symbol, type and start value; the closing "ro" makes dwRo refuse writes, which
// valueWrites() relies on.
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_Diag.dwWord1;DWORD;6\n"
                                             "Application.GV_Visu.V_Diag.dwWord2;DWORD;3\n"
                                             "Application.GV_Visu.V_Diag.dwRo;DWORD;5;ro\n");

// A file that cannot be opened gives an empty array, so the mistake shows up only in the later
// comparison of rows or text.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(DIAGNOSIS_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed when f goes out of scope, so the content is
// complete before the editor reads it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An index outside the list gives an empty map, whose values read as 0 or an empty string, so
// tests check the row count as well.
QVariantMap row(CPlcVariableEditor *e, int i)
{
    return e->getCurrentFileData().value(i).toMap();
}

} // namespace

// The PLC variable editor against the running backend and the PLC simulator.
class TestPlcVariableEditor : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Borrowed from the home screen, not owned here; set once in initTestCase().
    CPlcVariableEditor *m_editor = nullptr;
    // Ends with a slash, so file names are appended directly.
    QString m_folder;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Sets the word in the simulator and waits until the value has reached the PLC data, so the
    // next step does not act on the old one. A failed check in here returns from this helper only.
    void setPlc(const QString &name, uint value)
    {
        QVERIFY(sim().setValue(kSym + name, value));
        QTRY_COMPARE(AppService::getPlcData()->value(kDiag + name).toUInt(), value);
    }
    // Picks one variable's values out of the simulator's log in the order they were written; an
    // empty list means no write since the last clear().
    QVariantList writesOf(const QString &name)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &w : sim().writes())
            if (w.name == kSym + name)
                values << w.value;
        return values;
    }
    // Opens a.plcVarSet afresh with the words at 6 and 3.
    void openA()
    {
        // The order matters: terminate() drops the open rows and edits, the words are set before
        // initialize() so that the rows start from 6 and 3, and the log is cleared last so that a
        // test counts only the writes of its own steps.
        m_editor->terminate();
        setPlc("dwWord1", 6);
        setPlc("dwWord2", 3);
        m_editor->initialize();
        QCOMPARE(m_editor->getFileList().value(m_editor->getSelectedFileIndex()), QString("a.plcVarSet"));
        sim().clear();
    }

private slots:
    void initTestCase()
    {
        // The extra symbols are handed over before the start, and the home screen is asked for
        // only after it.
        const QString error = m_fixture.prepare(kExtraSymbols);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        CHomeScreen *home = CBackend::getHomeScreenObject();
        QVERIFY(home);
        m_editor = home->getPlcVariableEditor();
        // The editor writes PLC variables for a Technician.
        home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        m_folder = m_editor->getFileDirectory();
        QCOMPARE(m_folder, Config::Configuration::m_strPROJECT_DIR + "plcmonitoring/");
        QVERIFY(QDir(m_folder).exists());
        // The capital B checks the order of the list: by character code "B" would come before "a",
        // but the editor is expected to list a, B, chart. other.txt must not be listed at all.
        QVERIFY(writeFile(m_folder + "B.plcVarSet", "Name;Variable;Mask\nb;Application.GV_Visu.V_Diag.dwWord2;1\n"));
        QVERIFY(writeFile(m_folder + "a.plcVarSet", fixture("a.plcVarSet")));
        QVERIFY(writeFile(m_folder + "chart.plcVarSet", fixture("chart.plcVarSet")));
        QVERIFY(writeFile(m_folder + "other.txt", "x"));
        // The variables arrive after the start, so the tests begin only once the last extra symbol
        // is known.
        QTRY_VERIFY(AppService::getPlcData()->contains(kDiag + "dwRo"));
    }
    void cleanupTestCase()
    {
        // The editor comes from the backend, so its session ends before the backend stops.
        m_editor->terminate();
        m_fixture.stop();
    }

    // Uses an editor of its own, so the shared one keeps its folder. A project path with or
    // without a closing slash must give the same folder, and setting the path creates that folder.
    void folder()
    {
        RecordingSession session;
        CPlcVariableEditor e(session);
        const QString root = TestSupport::sandboxRoot() + "/P";
        QVERIFY(QDir().mkpath(root));
        e.setProjectDirPath(root);
        QCOMPARE(e.getFileDirectory(), root + "/plcmonitoring/");
        QVERIFY(QDir(root + "/plcmonitoring").exists());
        e.setProjectDirPath(root + "/");
        QCOMPARE(e.getFileDirectory(), root + "/plcmonitoring/");
    }

    void opensFirstFile()
    {
        // Both spies are set up before openA(), since the signals are sent while it runs.
        QSignalSpy files(m_editor, &CPlcVariableEditor::fileListChanged);
        QSignalSpy all(m_editor, &CPlcVariableEditor::allPlcDataChanged);
        openA();
        QCOMPARE(m_editor->getFileList(), (QStringList {"a.plcVarSet", "B.plcVarSet", "chart.plcVarSet"}));
        QCOMPARE(m_editor->getSelectedFileIndex(), 0);
        // At least one signal is asked for, not an exact number, because openA() both ends and
        // starts a session.
        QVERIFY(files.count() >= 1 && all.count() >= 1);
        // The list holds maps with a single key, and it names variables by symbol, not by the key
        // of the PLC data.
        QVERIFY(m_editor->getAllPlcVariableList().contains(QVariantMap {{"PLC-Variable", kSym + "dwWord1"}}));
        QCOMPARE(m_editor->getCurrentFileData().size(), 5);
        const QVariantMap first = row(m_editor, 0);
        QCOMPARE(first.value("Name").toString(), QString("W1"));
        QCOMPARE(first.value("PLC-Variable").toString(), kSym + "dwWord1");
        QCOMPARE(first.value("Value").toInt(), 6);
    }

    void states_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("state");
        // 6 is binary 110 and contains bit 4, giving 1; 3 is binary 011 and does not, giving 0.
        QTest::newRow("4 on 6") << "4" << 6 << 1;
        QTest::newRow("4 on 3") << "4" << 3 << 0;
        // -1 stands for "no state": the text is not a hexadecimal number.
        QTest::newRow("zz") << "zz" << 6 << -1;
        QTest::newRow("empty") << " " << 6 << -1;
        // The value -1 has bit 31 set, yet the result is -1 and not 1, so this mask counts as
        // unusable.
        QTest::newRow("bit31") << "80000000" << -1 << -1;
    }
    void states()
    {
        QFETCH(QString, mask);
        QFETCH(int, value);
        QFETCH(int, state);
        QCOMPARE(CPlcVariableEditor::getStateValue(mask, value), state);
    }

    void fileRows()
    {
        openA();
        // Rows: W1 mask 4 on 6, the tag form with "zz", a file mask "0", "80000000".
        QCOMPARE(row(m_editor, 0).value("State").toInt(), 1);
        QCOMPARE(row(m_editor, 1).value("State").toInt(), -1);
        // Row 1 names the same word as row 0 in its tag form; its value is read although its mask
        // gives no state.
        QCOMPARE(row(m_editor, 1).value("Value").toInt(), 6);
        // A mask of "0" selects no bit and is shown as an empty text.
        QCOMPARE(row(m_editor, 2).value("Mask").toString(), QString());
        QCOMPARE(row(m_editor, 2).value("State").toInt(), -1);
        QCOMPARE(row(m_editor, 3).value("State").toInt(), -1);
    }

    // The first argument is the wanted state, the second the row. The editor works out the new
    // word from the current value and the mask, so the other bits must survive.
    void stateWrites()
    {
        openA();
        // Clears bit 4 first, so that switching the state on has something to change.
        setPlc("dwWord1", 3);
        QTRY_COMPARE(row(m_editor, 0).value("State").toInt(), 0);
        sim().clear();
        m_editor->onStateChanged(1, 0);
        // 3 with bit 4 set is 7; further down, 7 with bit 4 cleared is 3 again.
        QCOMPARE(writesOf("dwWord1"), (QVariantList {7u}));
        // The row is polled because the new value comes back through the PLC.
        QTRY_COMPARE(row(m_editor, 0).value("Value").toInt(), 7);
        sim().clear();
        m_editor->onStateChanged(0, 0);
        QCOMPARE(writesOf("dwWord1"), (QVariantList {3u}));
        QTRY_COMPARE(row(m_editor, 0).value("Value").toInt(), 3);

        // No usable mask or a negative state: nothing is written, the state is -1.
        sim().clear();
        // The refused calls still report a change, one each, because the shown state has to go to
        // -1.
        QSignalSpy changed(m_editor, &CPlcVariableEditor::plcDataChanged);
        m_editor->onStateChanged(1, 1); // "zz"
        m_editor->onStateChanged(1, 3); // "80000000"
        m_editor->onStateChanged(-1, 0); // mask 4, state 0 -> -1
        QCOMPARE(changed.count(), 3);
        // Leaves time for a write to arrive, so that an empty log means something.
        QTest::qWait(50);
        QVERIFY(sim().writes().isEmpty());
        QCOMPARE(row(m_editor, 1).value("State").toInt(), -1);
        QCOMPARE(row(m_editor, 3).value("State").toInt(), -1);
        QCOMPARE(row(m_editor, 0).value("State").toInt(), -1);
        // A state is live data and not part of the file, so it leaves nothing to save.
        QVERIFY(!m_editor->hasUnsavedChanges());

        // A state below -1 on a usable mask: nothing written, shown as -1 too.
        m_editor->onStateChanged(1, 0);
        QCOMPARE(writesOf("dwWord1"), (QVariantList {7u}));
        QTRY_COMPARE(row(m_editor, 0).value("Value").toInt(), 7);
        // A valid write brings row 0 back from -1: 3 becomes 7 and the state 1.
        QCOMPARE(row(m_editor, 0).value("State").toInt(), 1);
        sim().clear();
        m_editor->onStateChanged(-2, 0);
        QTest::qWait(50);
        QVERIFY(sim().writes().isEmpty());
        QCOMPARE(row(m_editor, 0).value("State").toInt(), -1);
    }

    void valueWrites()
    {
        openA();
        // onPlcValueChanged() takes no row and acts on the selected one. Selecting also publishes
        // the row's name, mask and value under the PlcEditor keys.
        m_editor->onSelectedPlcVariableChanged(0);
        QCOMPARE(AppService::getValue("PlcEditor.Name").toString(), QString("W1"));
        QCOMPARE(AppService::getValue("PlcEditor.Mask").toString(), QString("4"));
        QCOMPARE(AppService::getValue("PlcEditor.Value").toInt(), 6);
        m_editor->onPlcValueChanged(42);
        QCOMPARE(writesOf("dwWord1"), (QVariantList {42u}));
        QTRY_COMPARE(row(m_editor, 0).value("Value").toInt(), 42);

        // A write-protected variable: refused, the link restores the value.
        m_editor->onSelectedPlcVariableChanged(4);
        QCOMPARE(row(m_editor, 4).value("Value").toInt(), 5);
        m_editor->onPlcValueChanged(9);
        // The check must hold in three places after the refusal: the simulator, the PLC data and
        // the row all still show 5.
        QTest::qWait(100);
        QCOMPARE(sim().value(kSym + "dwRo").toUInt(), 5u);
        QCOMPARE(AppService::getPlcData()->value(kDiag + "dwRo").toInt(), 5);
        QCOMPARE(row(m_editor, 4).value("Value").toInt(), 5);
    }

    // Below Technician the editor writes nothing: one trace warning per refused call,
    // and the row keeps its value and state.
    void writesNeedTechnician()
    {
        openA();
        CUserManagement *users = CBackend::getHomeScreenObject()->getUserManagement();
        users->setCurrentUserGroupLevel(CUserGroupLevel::User);
        // The trace also holds lines from earlier tests, so only the increase over the count taken
        // beforehand is compared.
        const auto refusals = [] {
            return VorlaFixture::BackendFixture::traceTexts().filter("CPlcVariableEditor::").filter("refused").size();
        };
        const int before = refusals();
        const QVariantMap first = row(m_editor, 0);
        m_editor->onStateChanged(0, 0);
        m_editor->onSelectedPlcVariableChanged(0);
        m_editor->onPlcValueChanged(42);
        QTest::qWait(100);
        // The level goes back before the checks, because a failed check leaves the function and
        // the later tests would then run as User.
        users->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QCOMPARE(writesOf("dwWord1"), QVariantList());
        QCOMPARE(sim().value(kSym + "dwWord1").toUInt(), 6u);
        QCOMPARE(row(m_editor, 0), first);
        // Two refusals for three calls: changing a state and changing a value are refused,
        // selecting a row is not.
        QCOMPARE(refusals(), before + 2);
        // From Technician on the same calls write.
        m_editor->onStateChanged(0, 0);
        // 6 with bit 4 cleared is 2.
        QCOMPARE(writesOf("dwWord1"), (QVariantList {2u}));
    }

    void liveUpdateOfTwoRows()
    {
        openA();
        QSignalSpy changed(m_editor, &CPlcVariableEditor::plcDataChanged);
        // Calls the slot directly, so the rows change while the simulator keeps its value.
        m_editor->onValueChanged(kDiag + "dwWord1", 12);
        // Rows 0 and 1 show the same word, yet one value gives one signal, sent for both together.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(row(m_editor, 0).value("Value").toInt(), 12);
        QCOMPARE(row(m_editor, 1).value("Value").toInt(), 12);
        // 12 is binary 1100 and contains bit 4; the 8 used below is 1000 and does not.
        QCOMPARE(row(m_editor, 0).value("State").toInt(), 1);
        // A variable that no row shows must not cause a signal.
        m_editor->onValueChanged(kDiag + "unknown", 1);
        QCOMPARE(changed.count(), 1);
        // And from the simulator.
        setPlc("dwWord1", 8);
        QTRY_COMPARE(row(m_editor, 1).value("Value").toInt(), 8);
        QCOMPARE(row(m_editor, 0).value("Value").toInt(), 8);
        QCOMPARE(row(m_editor, 0).value("State").toInt(), 0);
    }

    void saving()
    {
        openA();
        QSignalSpy files(m_editor, &CPlcVariableEditor::fileListChanged);
        m_editor->onSelectedPlcVariableChanged(0);
        // A semicolon or a line break would split the row in the saved file, so such names and
        // masks are refused and the row stays as it was.
        m_editor->onNameChanged("W1;x");
        m_editor->onNameChanged("W1\nx");
        m_editor->onMaskChanged("4\r");
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(row(m_editor, 0).value("Name").toString(), QString("W1"));
        m_editor->onMaskChanged("5");
        QVERIFY(m_editor->hasUnsavedChanges());
        // Back to the mask from the file, so that the saved text can match the fixture byte for
        // byte; the edit before it left the file marked as changed.
        m_editor->onMaskChanged("4");
        m_editor->saveData("set1");
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(files.count(), 1);
        QFile saved(m_folder + "set1.plcVarSet");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), fixture("set1.plcVarSet"));
        // A name that already has the extension does not get a second one, and saving over an
        // existing file does not list it twice.
        m_editor->saveData("set1.plcVarSet");
        QCOMPARE(m_editor->getFileList().count("set1.plcVarSet"), 1);
        QCOMPARE(m_editor->getFileList().value(m_editor->getSelectedFileIndex()), QString("set1.plcVarSet"));

        // Names that are no plain file name write nothing.
        const QStringList before = QDir(m_folder).entryList(QDir::Files);
        // In turn: an empty name, a way out of the folder, a subfolder and a hidden file.
        for (const QString &bad : {QString(), QString("../x"), QString("a/b"), QString(".hidden")})
            m_editor->saveData(bad);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), before);
        QVERIFY(!QFile::exists(m_folder + "../x.plcVarSet"));
        // The three files from initTestCase() and set1.
        QCOMPARE(m_editor->getFileList().size(), 4);
        QVERIFY(QFile::remove(m_folder + "set1.plcVarSet"));
    }

    void switchingWithUnsavedChanges()
    {
        openA();
        m_editor->onSelectedPlcVariableChanged(0);
        m_editor->onNameChanged("renamed");
        QSignalSpy ask(m_editor, &CPlcVariableEditor::displaySaveDialog);
        // With unsaved edits the first request only asks: the signal carries the name of the open
        // file, the five rows stay, and the wanted index 1 is remembered.
        m_editor->onSelectedFileChanged("B.plcVarSet");
        QCOMPARE(ask.count(), 1);
        QCOMPARE(ask.first().first().toString(), QString("a.plcVarSet"));
        QCOMPARE(m_editor->getCurrentFileData().size(), 5);
        QCOMPARE(m_editor->getRequestedFileIndex(), 1);
        // The same request again goes through without a second question and drops the edit. The
        // remembered index returns to -1, and the first row of the new file is selected.
        m_editor->onSelectedFileChanged("B.plcVarSet");
        QCOMPARE(ask.count(), 1);
        QCOMPARE(m_editor->getRequestedFileIndex(), -1);
        QCOMPARE(m_editor->getCurrentFileData().size(), 1);
        QCOMPARE(m_editor->getSelectedPlcVariableIndex(), 0);
        QCOMPARE(AppService::getValue("PlcEditor.Name").toString(), QString("b"));
        // A path is not a file name: no rows.
        m_editor->onSelectedFileChanged("../plcmonitoring/a.plcVarSet");
        QVERIFY(m_editor->getCurrentFileData().isEmpty());
    }

    void rowEdits()
    {
        openA();
        // Moves that would leave the list, and an index past its end, change nothing and do not
        // mark the file as changed.
        m_editor->moveUpPlcVariable(0);
        m_editor->moveDownPlcVariable(4);
        m_editor->moveUpPlcVariable(5);
        QVERIFY(!m_editor->hasUnsavedChanges());
        m_editor->moveDownPlcVariable(0);
        QCOMPARE(row(m_editor, 1).value("Name").toString(), QString("W1"));
        // The selection follows the moved row.
        QCOMPARE(m_editor->getSelectedPlcVariableIndex(), 1);
        m_editor->moveUpPlcVariable(1);
        QCOMPARE(row(m_editor, 0).value("Name").toString(), QString("W1"));
        const int all = m_editor->getAllPlcVariableList().size();
        // The size is one past the last valid index, so no row is added.
        m_editor->addPlcVariable(all);
        QCOMPARE(m_editor->getCurrentFileData().size(), 5);
        int word2 = m_editor->getAllPlcVariableList().indexOf(QVariantMap {{"PLC-Variable", kSym + "dwWord2"}});
        QVERIFY(word2 >= 0);
        m_editor->addPlcVariable(word2);
        QCOMPARE(m_editor->getCurrentFileData().size(), 6);
        // An added row shows the current PLC value at once, but has no state because it has no
        // mask yet.
        QCOMPARE(row(m_editor, 5).value("Value").toInt(), 3);
        QCOMPARE(row(m_editor, 5).value("State").toInt(), -1);
        QCOMPARE(m_editor->getSelectedPlcVariableIndex(), 5);
        // Removes from the end until nothing is left; the selection then becomes -1 and the
        // published texts are empty.
        while (!m_editor->getCurrentFileData().isEmpty())
            m_editor->removePlcVariable(m_editor->getCurrentFileData().size() - 1);
        QCOMPARE(m_editor->getSelectedPlcVariableIndex(), -1);
        for (const char *key : {"PlcEditor.Name", "PlcEditor.Mask", "PlcEditor.Value"})
            QCOMPARE(AppService::getValue(key).toString(), QString());
        // With no row selected an edit has no target and must not create one.
        m_editor->onNameChanged("x");
        QVERIFY(m_editor->getCurrentFileData().isEmpty());
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("editor") << "qrc:/Forms/Pages/Service/PlcVariableEditor.qml";
        QTest::newRow("capture") << "qrc:/Forms/Pages/Service/UsbTelegramMonitoring.qml";
    }
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        // Loads the pages in the engine of the running main window instead of a new one, so they
        // are checked with the setup that engine already has.
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The home page opens the editor, which opens its first file; hiding it ends it.
    void homePageOpensTheEditor()
    {
        // Ends the session first, so that the rows seen below can only come from opening the page.
        m_editor->terminate();
        VorlaFixture::BackendFixture::evaluate("homeScreen.showPlcVariableEditorScreen()");
        auto *homePage = VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>();
        QVERIFY(homePage);
        auto *page = homePage->findChild<QQuickItem *>("plcVariableEditorScreen");
        QVERIFY(page && page->isVisible());
        QCOMPARE(m_editor->getFileList().value(m_editor->getSelectedFileIndex()), QString("a.plcVarSet"));
        // The page is polled because its rows need not be there as soon as it is visible.
        QTRY_COMPARE(page->property("rows").toList().size(), 5);
        VorlaFixture::BackendFixture::evaluate("homeScreen.hideAllScreens()");
        QVERIFY(!page->isVisible());
        QVERIFY(m_editor->getCurrentFileData().isEmpty());
    }

    // The two writers and the two readers of the variable-set file.
    void bothForms()
    {
        Diagnosis::ChartDataModel chart;
        // saving() compares the editor's output with this same fixture, so the chart model reads
        // here what the editor writes.
        chart.loadModelAsCSVString(QString::fromUtf8(fixture("set1.plcVarSet")));
        QCOMPARE(chart.rowCount(), 5);
        QCOMPARE(chart.at(0)->getMask(), 4);
        QCOMPARE(chart.at(1)->getMask(), 0);
        // The chart model accepts bit 31, as a negative int, while the editor gives such a mask no
        // state.
        QCOMPARE(chart.at(3)->getMask(), int(0x80000000u));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!chart.at(i)->getPlot());

        openA();
        m_editor->onSelectedFileChanged("chart.plcVarSet");
        QCOMPARE(m_editor->getCurrentFileData().size(), 5);
        QCOMPARE(row(m_editor, 0).value("Mask").toString(), QString());
        QCOMPARE(row(m_editor, 1).value("Mask").toString(), QString("ff"));
        // The tag form is kept as the file had it, and saving writes it back unchanged.
        QCOMPARE(row(m_editor, 0).value("PLC-Variable").toString(), QString("Ch1.ELxx_PLC.Application.GV_VISU.A"));
        m_editor->saveData("fromchart");
        QFile saved(m_folder + "fromchart.plcVarSet");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        // An empty mask keeps its separator, so each row still has three fields.
        QVERIFY(text.startsWith("Name;Variable;Mask\nCH0;Ch1.ELxx_PLC.Application.GV_VISU.A;\nCH1;"));
        // One header and five rows, each ended by a line break.
        QCOMPARE(text.count('\n'), 6);
        QVERIFY(QFile::remove(m_folder + "fromchart.plcVarSet"));
    }
};

PANEL_GUI_TEST_MAIN(TestPlcVariableEditor)
#include "tst_plcvariableeditor.moc"
