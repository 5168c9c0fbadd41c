/*
 * Drives the service parameter screen the way its page does: keys are set in the shared control
 * data map, then the matching slot is called. Results are read from several places, namely the row
 * objects, the parameter files, the yearly log, the recorded home page calls and the simulated
 * PLC's requests and writes. init() rewrites the files and resets the screen, its static edit list
 * and the recorders before each test, so a test sees only its own effects. cleanup() waits until
 * no parameter execution is left running.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/machineparameters.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/machineparametercontroller.h"
#include "hmi/programs/serviceparameterscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"
#include "testing/support/readfault.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using V = HMI::VWVariables;

namespace {

// Writes to this variable carry the re-initialisation request. reinitWrites() counts them, and the
// simulated acknowledgement clears the bit again.
const QString kCommandWord = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");

QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Only debug messages are kept for the tests. Messages of every type go on to the handler
// installed before, so the test output stays complete.
void recordDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        g_debugLines << message;
    g_previousHandler(type, context, message);
}

// Callers append the file name directly, so the directory has to end with a separator.
QString parDir()
{
    return Config::Constants::strPARAM_CONFIG_DIR;
}

// The name is worked out from today's date at each call, for example "2031_Log.log" in the year
// 2031.
QString yearlyLog()
{
    return Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
        + QStringLiteral("_Log.log");
}

// A file that is missing or cannot be opened reads as empty. Before the first log entry exists,
// the log mark is therefore simply 0.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders and replaces earlier contents. A short write counts as a failure,
// because the written length is compared with the size.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Par00: ids 0 to 12, row 3 holds 100, row 7 holds 5, row 12 has state 1.
QByteArray par00()
{
    QByteArray text;
    for (int id = 0; id <= 12; ++id) {
        // Apart from ids 3 and 7 the value is ten times the id, so row 4 reads "4;40;0" and row 12
        // reads "12;120;1". Distinct values show when a wrong row has been picked.
        const int value = id == 3 ? 100 : id == 7 ? 5 : id * 10;
        text += QByteArray::number(id) + ';' + QByteArray::number(value) + ';' + (id == 12 ? "1" : "0") + '\n';
    }
    return text;
}

// Par01: ids 0 to 99 at their own positions; 72, the display size, holds 10; 6 is
// written to the PLC (state 2).
QByteArray par01()
{
    // The tests use the id as a row index and as a line index, so id and position must agree
    // without gaps. Row 5 reads "5;50;0", row 6 "6;0;2" and row 72 "72;10;0".
    QByteArray text;
    for (int id = 0; id <= 99; ++id)
        text += QByteArray::number(id) + ';' + (id == 72 ? "10" : id == 5 ? "50" : "0") + (id == 6 ? ";2\n" : ";0\n");
    return text;
}

// Gives the texts of the error dialogs since the last clearHomePageCalls(), oldest first.
QStringList errorDialogs()
{
    return VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showErrorMessageDialog"));
}

} // namespace

// The service parameter editor in the running backend: the file list, the rows and
// the edits, and the save, execution and discard of edits with their log entries.
class TestServiceParameter : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Neither this pointer nor the next owns its object: initTestCase() moves both behaviours into
    // the simulator, which keeps them from then on.
    PlcSim::ParameterRWBehaviour *m_rw = nullptr;
    PlcSim::ReinitAckBehaviour *m_reinit = nullptr;
    CServiceParameterScreen *m_screen = nullptr;
    // A size in bytes, not in characters. logSince() cuts the raw bytes first and decodes UTF-8
    // afterwards, so characters of more than one byte do not shift the mark.
    qint64 m_logMark = 0;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    // A key that does not exist yields an invalid QVariant, which differs from a key holding
    // false.
    QVariant key(const char *name) { return map()->value(QLatin1String(name)); }
    CHomeScreen *home() { return CBackend::getHomeScreenObject(); }

    static void writeParameterFiles()
    {
        // failedWriteKeepsTheEdits() leaves a folder under the name of this file, and a folder
        // cannot be opened for writing. For a normal file the call has no effect.
        QDir(parDir() + "Par00.par").removeRecursively();
        QVERIFY(writeBytes(parDir() + "Par00.par", par00()));
        QVERIFY(writeBytes(parDir() + "Par01.par", par01()));
        QVERIFY(writeBytes(parDir() + "Par02.par", "0;1;0\n1;2;0\n2;3;0\n"));
    }

    // Chooses a file as the page does: index and display name, then the load.
    void chooseFile(int index)
    {
        map()->insert("m_cbParamFile.SelectedIndex", index);
        map()->insert("m_cbParamFile.SelectedText", key("m_cbParamFile.List").toStringList().value(index));
        m_screen->m_cbParamFile_SelectedIndexChanged(index);
    }
    // The index is passed on unchecked, so that tests can also select -1 or a position behind the
    // last row.
    void selectRow(int row)
    {
        map()->insert("m_listMachineParams.SelectedIndex", row);
        m_screen->m_listMachineParams_SelectedIndexChanged(row);
    }
    // Selecting comes first, because the change slot takes no row and works on the selected one.
    // The new value is then put into the PLC variable as well as the control data before the slot
    // is called.
    void editValue(int row, int value)
    {
        selectRow(row);
        V::setParameter_Value(value);
        map()->insert("m_varinValue.newValue", value);
        m_screen->m_varinValue_Change();
    }
    void editState(int row, int state)
    {
        selectRow(row);
        V::setParameter_State(quint8(state));
        map()->insert("m_VarinState.newValue", state);
        m_screen->m_varinState_Change();
    }
    // Rows are replaced when a file is loaded, so tests ask for them again instead of keeping the
    // pointer. An index outside the list gives null. Each call also fetches the list once, as the
    // page would.
    CMachineParamsListViewData *row(int index)
    {
        return qobject_cast<CMachineParamsListViewData *>(m_screen->getServiceParameterListViewData().value(index));
    }

    QString logSince() { return QString::fromUtf8(readAll(yearlyLog()).mid(int(m_logMark))); }
    // The entry texts (after date and time) of the lines written since the mark.
    QStringList logEntries()
    {
        // Cutting at the second semicolon removes date and time and keeps later semicolons in the
        // text. The lines of the edit table are split in the same way and follow as entries of
        // their own, which is why many tests look only at the first entry.
        QStringList entries;
        for (const QString &line : logSince().split('\n', Qt::SkipEmptyParts))
            if (line != QLatin1String("date;time;"))
                entries << line.section(';', 2);
        return entries;
    }
    // The writes of the command word with the re-initialisation bit.
    int reinitWrites()
    {
        // The && turns the masked word into 0 or 1, so a write counts once wherever the bit stands
        // in the word.
        int n = 0;
        for (const PlcSim::WriteRecord &write : sim().writes())
            n += write.name == kCommandWord && (write.value.toUInt() & Config::Constants::uiMaskReInit_PLC_Vorwahl);
        return n;
    }
    void setLevel(CUserGroupLevel::Level level) { home()->getUserManagement()->setCurrentUserGroupLevel(level); }
    // Stands in for the user's key press: the message box backend reports the given code as the
    // answer.
    void answer(int code) { home()->getMessageBoxDialogBackend()->closeRequested(code); }

private slots:
    // The order matters: the files must exist before the simulator loads their folder, and the
    // behaviours must be in place before the backend starts and begins to talk to the PLC.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        writeParameterFiles();
        // The lines have the form id;file;description. They supply the names that loadingAFile()
        // and selectingARow() expect, while ids without a line get an empty description.
        QVERIFY(writeBytes(Config::Configuration::m_strPROJECT_DIR + "ParameterNames_en_GB.ini",
                           "5;Par01;Feed speed\n72;Par01;Display size\n3;Par00;Height\n"));
        std::unique_ptr<PlcSim::Behaviour> rw = PlcSim::BehaviourRegistry::create(QStringLiteral("parameterRW"));
        m_rw = dynamic_cast<PlcSim::ParameterRWBehaviour *>(rw.get());
        std::unique_ptr<PlcSim::Behaviour> reinit = PlcSim::BehaviourRegistry::create(QStringLiteral("reinit-ack"));
        m_reinit = dynamic_cast<PlcSim::ReinitAckBehaviour *>(reinit.get());
        // The casts are checked before the std::move calls below, after which both unique_ptrs are
        // empty and only the raw pointers still lead to the behaviours.
        QVERIFY(m_rw && m_reinit);
        m_rw->loadParameterFolder(parDir());
        sim().addBehaviour(std::move(rw));
        sim().addBehaviour(std::move(reinit));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_screen = home()->getServiceParameterBackend();
        home()->getMachineParameterController()->setExecutionTimeout(500);
        // Installed only after the start, so the recorded lines come from the tests.
        // cleanupTestCase() puts the former handler back.
        g_previousHandler = qInstallMessageHandler(recordDebugLines);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        m_fixture.stop();
    }

    void init()
    {
        writeParameterFiles();
        Parameters::ParameterAccess::ReloadAll();
        // This text and the parameter under execution are static, so they would otherwise carry
        // over from one test to the next.
        CServiceParameterScreen::m_strLogMessage.clear();
        HMI_Controls::CMachineParameterController::clearParameterUnderExecution();
        // Setting the directory lists the files again, and the reload drops edits that an earlier
        // test left pending.
        m_screen->setCurrentDirectory(parDir());
        m_screen->m_ibReload_Click();
        m_screen->setHomeScreenRequested(false);
        map()->insert("m_listMachineParams.SelectedIndex", -1);
        m_screen->SetLineEditingControlsEnabledState(false);
        // The panel's size matches the 10 in row 72 of Par01. Only an edit of that row can then
        // bring the two apart.
        HMI::current().home->setHomeScreenControlData("byPLC1_Displaysize", 10);
        setLevel(CUserGroupLevel::Technician);
        // The recorders are emptied last, because the steps above can leave calls, log lines and
        // PLC writes of their own.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        m_logMark = readAll(yearlyLog()).size();
        g_debugLines.clear();
        m_rw->clearRequests();
        sim().clear();
    }
    void cleanup()
    {
        // An execution that is still waiting for the PLC would end in the middle of the next test,
        // so the list has to run empty first.
        QTRY_COMPARE(home()->getMachineParameterController()->executionListCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page's interface in its order; the start values of the control data; the
    // construction's trace lines.
    void interfaceAndStartValues()
    {
        // Starting at methodOffset() leaves out what QObject brings along. What remains is the
        // list of names that QML can call, so a renamed, added or moved method fails the
        // comparison.
        const QMetaObject &meta = CServiceParameterScreen::staticMetaObject;
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            names << QString::fromLatin1(meta.method(i).name());
        const QStringList expected {"dataChanged",
                                    "warningSaveBevorCloseWindow",
                                    "getServiceParameterListViewData",
                                    "getServiceParameterLogStatusViewData",
                                    "createCompareParameterFile_Click",
                                    "m_cbParamFile_SelectedIndexChanged",
                                    "m_ibReload_Click",
                                    "m_iWerkeinstellungen_click",
                                    "m_listMachineParams_SelectedIndexChanged",
                                    "m_varinDescription_Change",
                                    "m_varinID_Change",
                                    "m_varinState_Change",
                                    "m_varinState_Click",
                                    "m_varinValue_Change",
                                    "setHomeScreenRequested",
                                    "softKey0OnClick",
                                    "softKey1OnClick",
                                    "softKey2OnClick",
                                    "softKey3OnClick",
                                    "softKey4OnClick"};
        QCOMPARE(names, expected);
        QCOMPARE(m_screen->property("CurrentDirectory").toString(), parDir());

        // The shared screen has been changed by init() and by other tests, so the start values are
        // read from a new one.
        CServiceParameterScreen fresh(*HMI::current().window, *HMI::current().home, *HMI::current().session);
        QQmlPropertyMap *data = fresh.controlPropertyData();
        QCOMPARE(data->value("m_labelParamDir.Text").toString(), parDir());
        for (const char *name :
             {"m_varinID.Enabled", "m_varinValue.Enabled", "m_varinState.Enabled", "m_varinDescription.Enabled",
              "m_varoutFile.Enabled", "m_listStatus.Visible", "SoftKey0.Enabled", "SoftKey1.Enabled"})
            QCOMPARE(data->value(name), QVariant(false));
        QCOMPARE(data->value("m_listMachineParams.SelectedIndex"), QVariant(-1));
        // The key must not exist before the first edit. A check for false or 0 would not notice if
        // it did.
        QVERIFY(!data->contains("m_varinValue.newValue"));
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        // The last match belongs to the screen constructed just above, not to the backend's own.
        // The end text has to follow directly, so nothing else may be traced during the
        // construction.
        const int begin = trace.lastIndexOf("Beginning of service parameter screen constructor");
        QVERIFY(begin >= 0);
        QCOMPARE(trace.value(begin + 1), QString("End of service parameter screen constructor"));

        // Both names of the map reach the same object from QML.
        QCOMPARE(VorlaFixture::BackendFixture::evaluate("serviceParameterScreenBackendControlData === "
                                                        "serviceParameterScreenControlData")
                     .toBool(),
                 true);
    }

    // The listing: display names, the first file chosen; an empty folder changes nothing.
    void fileList()
    {
        QCOMPARE(key("m_cbParamFile.List").toStringList(), (QStringList {"Par00", "Par01", "Par02"}));
        QCOMPARE(key("m_cbParamFile.SelectedIndex"), QVariant(0));
        // After a listing the selected text carries the extension, while the entries of the list
        // do not.
        QCOMPARE(key("m_cbParamFile.SelectedText"), QVariant("Par00.par"));
        QCOMPARE(key("m_cbParamFile.Enabled"), QVariant(true));

        QTemporaryDir empty;
        // Index 2 differs from the 0 that a successful listing chooses, so an unwanted reset would
        // show in the last check.
        map()->insert("m_cbParamFile.SelectedIndex", 2);
        m_screen->setCurrentDirectory(empty.path());
        QCOMPARE(key("m_labelParamDir.Text").toString(), empty.path());
        // The label already shows the new folder, yet the listing reports failure and leaves the
        // old entries and the old choice in place.
        QVERIFY(!m_screen->RefreshDirectory());
        QCOMPARE(key("m_cbParamFile.List").toStringList(), (QStringList {"Par00", "Par01", "Par02"}));
        QCOMPARE(key("m_cbParamFile.SelectedIndex"), QVariant(2));
    }

    // Loading: module and file name on every row, the descriptions mapped, the keys
    // off; loading another file frees the old rows with their records.
    void loadingAFile()
    {
        // Both keys are switched on by hand, so that the checks below prove the load itself
        // switches them off.
        map()->insert("SoftKey0.Enabled", true);
        map()->insert("SoftKey1.Enabled", true);
        QVERIFY(m_screen->RefreshFile("Par01.par"));
        const QList<QObject *> rows = m_screen->getServiceParameterListViewData();
        QCOMPARE(rows.size(), 100);
        for (QObject *object : rows) {
            auto *r = qobject_cast<CMachineParamsListViewData *>(object);
            QVERIFY(r && r->getParam());
            QCOMPARE(r->colFile(), QString("Par01"));
            QCOMPARE(int(r->getParam()->getModul()), 1);
            // The screen is the parent of the rows, so rows still alive when it is destroyed go
            // with it.
            QCOMPARE(r->parent(), m_screen);
        }
        QCOMPARE(row(5)->colDescr(), QString("Feed speed"));
        QCOMPARE(row(5)->colValue(), 50);
        QCOMPARE(row(72)->colDescr(), QString("Display size"));
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(false));
        QCOMPARE(key("SoftKey1.Enabled"), QVariant(false));

        QPointer<QObject> old = rows.first();
        QVERIFY(m_screen->RefreshFile("Par02.par"));
        // The page's table may hold the old rows until it has fetched newer lists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Pending deletions have just been delivered, so a row that is still alive here is being
        // kept on purpose.
        QVERIFY(!old.isNull());
        // Fetch and load alternate because a replaced list goes only after enough newer ones were
        // fetched. The fetch behind the loop covers the last load.
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            m_screen->getServiceParameterListViewData();
            QVERIFY(m_screen->RefreshFile("Par02.par"));
        }
        m_screen->getServiceParameterListViewData();
        QTRY_VERIFY(old.isNull());
        QCOMPARE(m_screen->getServiceParameterListViewData().size(), 3);
        QCOMPARE(row(0)->colFile(), QString("Par02"));
        QCOMPARE(int(row(0)->getParam()->getModul()), 2);

        // A row signals only real changes.
        QSignalSpy changed(row(0), &CMachineParamsListViewData::colValueChanged);
        // Setting the present value must stay silent. Row 0 of Par02 holds 1, so 77 is the only
        // real change and the count is 1.
        row(0)->setColValue(row(0)->colValue());
        row(0)->setColValue(77);
        QCOMPARE(changed.count(), 1);
    }

    // Selecting copies the row into the edit fields without recording or enabling;
    // an index outside the rows disables the fields.
    void selectingARow()
    {
        chooseFile(0);
        selectRow(3);
        QCOMPARE(int(V::getParameter_ID()), 3);
        QCOMPARE(V::getParameter_Value(), 100);
        QCOMPARE(int(V::getParameter_State()), 0);
        QCOMPARE(V::getParameter_Description(), QString("Height"));
        QCOMPARE(V::getParameter_File(), QString("Par00"));
        QCOMPARE(key("m_varinValue.Enabled"), QVariant(true));
        // Filling the edit fields also changes the PLC variables. These checks make sure that this
        // is not taken for an edit by the user.
        QVERIFY(CServiceParameterScreen::m_changedParameter_ID_Old_New.isEmpty());
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(false));
        QVERIFY(!m_screen->changesPending());
        // The values lie directly below and above the valid range 0 to 12. Row 3 is selected again
        // each time so that the fields are enabled before the bad index disables them.
        for (int outside : {-1, 13}) {
            selectRow(3);
            selectRow(outside);
            QCOMPARE(key("m_varinValue.Enabled"), QVariant(false));
            QCOMPARE(key("m_varinID.Enabled"), QVariant(false));
        }
    }

    // The typed id selects the row at that position; an id outside the rows falls
    // back to the first row, or to none in an empty table.
    void selectingById_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("heldId");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("idAfter");
        QTest::newRow("outside") << "Par02.par" << 5 << 1 << 0 << 0;
        // No file of this name is written, yet RefreshFile() succeeds with an empty table. The
        // selection becomes -1, and the id, held in eight unsigned bits, turns that into 255.
        QTest::newRow("empty table") << "Par09.par" << 0 << 1 << -1 << 255;
        QTest::newRow("inside") << "Par02.par" << 1 << 2 << 2 << 2;
    }
    void selectingById()
    {
        QFETCH(QString, file);
        QFETCH(int, heldId);
        QFETCH(int, typed);
        QVERIFY(m_screen->RefreshFile(file));
        // The held id is set apart from the typed one, because both matter. With three rows and 5
        // held, typing 1 selects row 0. With 1 held, typing 2 selects row 2.
        V::setParameter_ID(quint8(heldId));
        m_screen->m_varinID_Change(typed);
        QTEST(key("m_listMachineParams.SelectedIndex").toInt(), "selected");
        QTEST(int(V::getParameter_ID()), "idAfter");
    }

    // Value and state edits are recorded and enable the keys; a description edit
    // changes the selected row only; reloading clears the edits but keeps the rows.
    void editsAndReload()
    {
        chooseFile(0);
        // Shown by hand, so that the check after the edit proves that a value edit hides the
        // status list.
        map()->insert("m_listStatus.Visible", true);
        editValue(3, 120);
        QCOMPARE(row(3)->colValue(), 120);
        QCOMPARE(row(3)->getParam()->getValue(), 120);
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(true));
        QCOMPARE(key("SoftKey1.Enabled"), QVariant(true));
        QCOMPARE(key("m_listStatus.Visible"), QVariant(false));
        QVERIFY(m_screen->changesPending());

        editState(12, 3);
        // An edit is recorded as six texts: file number, id, old and new value, old and new state.
        // The pair that did not change holds dashes. mid(6) skips the value edit of row 3 made
        // before.
        QCOMPARE(CServiceParameterScreen::m_changedParameter_ID_Old_New.mid(6),
                 (QStringList {"\n\t\t\t  0", "12", "       -", "       -", "       1", "       3"}));
        QCOMPARE(row(12)->getParam()->getState(), quint8(3));

        // Switched off by hand, because the two earlier edits enabled the keys and would hide
        // whether the description edit does so too.
        map()->insert("SoftKey0.Enabled", false);
        map()->insert("SoftKey1.Enabled", false);
        selectRow(5);
        V::setParameter_Description("Renamed");
        m_screen->m_varinDescription_Change();
        QCOMPARE(row(5)->colDescr(), QString("Renamed"));
        // Row 0 is checked as well, to show that the text went to the selected row and not to the
        // first.
        QCOMPARE(row(0)->colDescr(), QString());
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(false));
        // Still two edits of six texts each, so the description change was not recorded.
        QCOMPARE(CServiceParameterScreen::m_changedParameter_ID_Old_New.size(), 12);

        m_screen->m_ibReload_Click();
        QCOMPARE(m_screen->getServiceParameterListViewData().size(), 13);
        // The file is read again: the unsaved value is gone.
        QCOMPARE(row(3)->colValue(), 100);
        QVERIFY(CServiceParameterScreen::m_changedParameter_ID_Old_New.isEmpty());
        QVERIFY(!m_screen->changesPending());
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(false));
    }

    // Par01, loaded, replaced by a folder: Reload says so, shows no rows of another
    // file as if they were Par01's, and Save writes nothing.
    void reloadWithAFolderInPlaceOfTheFile()
    {
        chooseFile(1);
        QCOMPARE(m_screen->getServiceParameterListViewData().size(), 100);
        // The file has to go before a folder can take its name.
        QVERIFY(QFile::remove(parDir() + "Par01.par"));
        QVERIFY(QDir().mkpath(parDir() + "Par01.par"));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        m_screen->m_ibReload_Click();
        QCOMPARE(errorDialogs(), QStringList {"Error Read Parxx: Par01.par"});
        QVERIFY(m_screen->getServiceParameterListViewData().isEmpty());
        // Saving is refused after the failed read. Otherwise an empty table, or the rows of
        // another file, could be written under the name Par01. The neighbouring files are compared
        // to show that they were not touched either.
        QVERIFY(!m_screen->save());
        QVERIFY(QFileInfo(parDir() + "Par01.par").isDir());
        QCOMPARE(readAll(parDir() + "Par00.par"), par00());
        QCOMPARE(readAll(parDir() + "Par02.par"), QByteArray("0;1;0\n1;2;0\n2;3;0\n"));
        // Must be removed here: writeParameterFiles() clears away a folder only in the place of
        // Par00.par and would fail on this one before every later test.
        QVERIFY(QDir(parDir() + "Par01.par").removeRecursively());
    }

    // Saving writes the file, asks the PLC to re-initialise, logs the line and the
    // table of edits, and the parameter cache holds the saved values.
    void saveWritesFileLogAndReinit()
    {
        chooseFile(0);
        // Reading the old value first makes sure it is known to the cache, so the 120 after saving
        // shows that the cache was really renewed.
        QCOMPARE(Parameters::ParameterAccess::Get(0, 3), 100);
        editValue(3, 120);
        editValue(7, 6);
        // The counter runs on through all tests, so only the difference counts.
        const int reinitBefore = m_reinit->requestCount();
        m_screen->softKey0OnClick();

        const QList<QByteArray> lines = readAll(parDir() + "Par00.par").split('\n');
        QCOMPARE(lines.value(3), QByteArray("3;120;0"));
        QCOMPARE(lines.value(7), QByteArray("7;6;0"));
        QCOMPARE(Parameters::ParameterAccess::Get(0, 3), 120);
        // Two edits in one save lead to a single request.
        QCOMPARE(reinitWrites(), 1);
        QTRY_COMPARE(m_reinit->requestCount(), reinitBefore + 1);
        // The simulated PLC answers in its own ticks, so the test waits until the acknowledgement
        // has cleared the bit again.
        QTRY_COMPARE(sim().value(kCommandWord).toUInt() & Config::Constants::uiMaskReInit_PLC_Vorwahl, 0u);

        const QString path = parDir() + "Par00.par";
        QCOMPARE(logEntries().value(0), "ServiceParameter Save: File= " + path);
        // Ids are padded to two characters and values to eight. Edits are joined with semicolons,
        // which leaves none behind the last one.
        QVERIFY(logSince().endsWith(
            "\tChanged Parameters:\n\t\t\tPar;ID;OldValue;NewValue;OldState;NewState;\n\t\t\t  0; 3;     100;     120;"
            "       -;       -;\n\t\t\t  0; 7;       5;       6;       -;       -\n"));
        QCOMPARE(CServiceParameterScreen::m_strLogMessage, "ServiceParameter Save: File= " + path);
        QVERIFY(!m_screen->changesPending());
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(false));
        QCOMPARE(key("SoftKey1.Enabled"), QVariant(false));
        QVERIFY(CServiceParameterScreen::m_changedParameter_ID_Old_New.isEmpty());
        QVERIFY(errorDialogs().isEmpty());
    }

    // Execution logs its line and the edits; a save right after logs only its line.
    void executeThenSave()
    {
        // Row 6 is edited last and stays selected. The execute key sends only this one to the PLC,
        // so there is one request although two edits are pending, but the log lists both.
        chooseFile(1);
        editValue(5, 51);
        editValue(6, 7);
        QSignalSpy finished(home()->getMachineParameterController(),
                            &HMI_Controls::CMachineParameterController::execution_finished);
        m_screen->softKey1OnClick();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(m_rw->requests().size(), 1);
        QCOMPARE(m_rw->parameter(1, 6), 7);
        QCOMPARE(logEntries().value(0), QString("ServiceParameter Execute: File= Par01 ,ID= 6, Wert= 7 "));
        QVERIFY(logSince().endsWith("\t\t\t  1; 5;      50;      51;       -;       -;\n\t\t\t  1; 6;       0;       7;"
                                    "       -;       -\n"));
        // Executing does not write the file, so the edits still count as unsaved.
        QVERIFY(m_screen->changesPending());

        // The mark is moved behind the lines of the execution. The edits are already in the log,
        // so the save must not list them a second time.
        m_logMark = readAll(yearlyLog()).size();
        m_screen->softKey0OnClick();
        QCOMPARE(logEntries(), QStringList {"ServiceParameter Save: File= " + parDir() + "Par01.par"});
    }

    // No re-reads the file, logs the discarded edits and asks the page to re-read;
    // Yes after the home key saves and then shows the home page.
    void saveQuestionAnswers()
    {
        chooseFile(0);
        // Without pending edits no question is asked, and false tells the caller that it may close
        // the window.
        QVERIFY(!m_screen->warningSaveBevorCloseWindow());
        editValue(3, 120);
        QSignalSpy reread(m_screen, &CServiceParameterScreen::dataChanged);
        QVERIFY(m_screen->warningSaveBevorCloseWindow());
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Do you want to save the changes?"));
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("cmd1.DialogResult"), QVariant(7));
        answer(HMI::AnswerNo);
        QCOMPARE(reread.count(), 1);
        // The file still holds 100. The row showing it again proves that No reads the file anew.
        QCOMPARE(row(3)->colValue(), 100);
        QVERIFY(!m_screen->changesPending());
        QCOMPARE(logEntries().value(0), "ServiceParameter changes discarded: File= " + parDir() + "Par00.par");
        QVERIFY(logSince().endsWith("\t\t\t  0; 3;     100;     120;       -;       -\n"));
        QVERIFY(readAll(parDir() + "Par00.par") == par00());
        // A second answer must not reach the screen, or the file would be read and the discard
        // logged twice.
        answer(HMI::AnswerNo); // the connection is gone
        QCOMPARE(reread.count(), 1);
        // No home key was involved in this question, so the answer leaves the page open.
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().contains("hideAllScreens()"));

        editValue(3, 130);
        m_screen->setHomeScreenRequested(true);
        QVERIFY(m_screen->warningSaveBevorCloseWindow());
        answer(HMI::AnswerYes);
        QCOMPARE(readAll(parDir() + "Par00.par").split('\n').value(3), QByteArray("3;130;0"));
        QTRY_VERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("hideAllScreens()"));
        // The request is used up by the answer. If it stayed set, the next question would lead to
        // the home page unasked.
        QVERIFY(!m_screen->homeScreenRequested());
    }

    // A rejected display size keeps the panel's size in the cache and the file;
    // the row still shows what was typed.
    void rejectedDisplaySize()
    {
        chooseFile(1);
        // The panel reports 10 and stays there, so 13 is refused. The file gets the 10 back
        // instead of the typed number, and the debug line records the reset.
        editValue(72, 13);
        m_screen->softKey0OnClick();
        QCOMPARE(home()->controlPropertyData()->value("byPLC1_Displaysize").toInt(), 10);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 72), 10);
        QCOMPARE(readAll(parDir() + "Par01.par").split('\n').value(72), QByteArray("72;10;0"));
        QCOMPARE(row(72)->colValue(), 13);
        QVERIFY(g_debugLines.contains("ServiceParameterScreen :change display size failed: reset the value to 10"));
    }

    void errorTexts()
    {
        chooseFile(0);
        // init() set the selection to -1, so there is no parameter that could be executed.
        m_screen->softKey1OnClick();
        QCOMPARE(errorDialogs(), QStringList {"Error: No ID Selected"});
        map()->insert("m_cbParamFile.SelectedIndex", -1);
        m_screen->softKey0OnClick();
        // Index 1 is taken because the first dialog is still recorded. The count of 3 stands for
        // the three files in the list.
        QCOMPARE(errorDialogs().value(1),
                 QString("Writing parameter file failed!Wrong index selectedIndex = -1 ; m_comboBoxData.count() = 3"));
    }

    // A file that cannot be written is reported; the edits stay and the PLC is not
    // asked to re-initialise.
    void failedWriteKeepsTheEdits()
    {
        chooseFile(0);
        editValue(3, 120);
        const QString path = parDir() + "Par00.par";
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        // A folder with something in it can be neither opened for writing nor simply replaced by a
        // renamed file, so the save has to fail.
        QVERIFY(writeBytes(path + "/keep", "x"));
        m_screen->softKey0OnClick();
        QCOMPARE(errorDialogs(), QStringList {"Writing parameter file failed! " + path});
        QCOMPARE(reinitWrites(), 0);
        QVERIFY(m_screen->changesPending());
        QCOMPARE(key("SoftKey0.Enabled"), QVariant(true));
        QCOMPARE(key("SoftKey1.Enabled"), QVariant(true));
        // Six texts are exactly one edit. It stays recorded, so a later save can still write and
        // log it.
        QCOMPARE(CServiceParameterScreen::m_changedParameter_ID_Old_New.size(), 6);
        QVERIFY(logEntries().isEmpty());
    }

    // A file that fails to read shows "Error Read Parxx: " with its name, no rows, and
    // a save afterwards writes nothing over it; a file past 1 MiB likewise.
    // A file of no parameter text (UTF-16, random bytes, a block of NUL bytes) is
    // shown as one that could not be read.
    void unreadableFileIsShownAndNeverWritten_data()
    {
        QTest::addColumn<bool>("oversized");
        QTest::addColumn<QByteArray>("contents");
        const QByteArray good = "0;1;0\n1;2;0\n2;3;0\n";
        // The contents are good in this row, and the failure comes only from the read fault that
        // the test switches on by the row's name.
        QTest::newRow("read error") << false << good;
        QTest::newRow("past 1 MiB") << true << good;
        const QString text = QStringLiteral("0;1;0\n1;2;0\n");
        // The two leading bytes are the byte order mark of UTF-16. The size is doubled because
        // QString counts units of two bytes.
        QTest::newRow("UTF-16") << false
                                << QByteArray("\xFF\xFE")
                + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("random bytes") << false << QByteArray("\x8f\x02\xa7 q\x91\n\x13\xee\x7f\n");
        // The NUL bytes are built with a count, since a plain string literal would end at the
        // first of them. Valid lines stand around the block, so one good line is not enough to
        // accept a file.
        QTest::newRow("NUL block") << false << (QByteArray("0;1;0\n") + QByteArray(16, '\0') + "\n2;3;0\n");
    }
    void unreadableFileIsShownAndNeverWritten()
    {
        QFETCH(bool, oversized);
        QFETCH(QByteArray, contents);
        const QString path = parDir() + "Par02.par";
        const bool readError = QByteArray(QTest::currentDataTag()) == "read error";
        // Appends valid lines of six bytes to the first 18 until the size exceeds 1048576, ending
        // at 1048578. Since the text is well formed, only the size can be the reason for the
        // refusal.
        if (oversized)
            while (contents.size() <= 1024 * 1024)
                contents += "3;4;0\n";
        QVERIFY(writeBytes(path, contents));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        if (readError)
            TestSupport::failReadsOf(QStringLiteral("Par02.par"), 0);
        QVERIFY(!m_screen->RefreshFile(QStringLiteral("Par02.par")));
        TestSupport::failReadsOf(QString());
        QCOMPARE(errorDialogs(), QStringList {"Error Read Parxx: Par02.par"});
        QVERIFY(m_screen->getServiceParameterListViewData().isEmpty());
        // save() goes by the selected index, which RefreshFile() was not given. Position 2 is
        // Par02.
        map()->insert("m_cbParamFile.SelectedIndex", 2);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        QVERIFY(!m_screen->save());
        QCOMPARE(errorDialogs(), QStringList {"Error Read Parxx: Par02.par"});
        // The file must be unchanged byte for byte. No request for re-initialisation may follow
        // either, because nothing was saved.
        QCOMPARE(readAll(path), contents);
        QCOMPARE(reinitWrites(), 0);
        QVERIFY(writeBytes(path, "0;1;0\n1;2;0\n2;3;0\n"));
    }

    // The answer of another box that replaced the question decides nothing; the
    // menu key and the home key both asking still give one save.
    void unrelatedAnswers()
    {
        chooseFile(0);
        editValue(3, 120);
        // Neither code is Yes or No. After each one the edits are still pending, so the second
        // round can raise the question again.
        for (int other : {int(HMI::AnswerOK), int(HMI::AnswerCancel)}) {
            m_screen->setHomeScreenRequested(true);
            QVERIFY(m_screen->warningSaveBevorCloseWindow());
            // This box takes the place of the save question, so the answer that follows belongs to
            // it.
            HMI::CMessageBoxDialog::Show("Another screen's note", false);
            answer(other);
            QVERIFY(m_screen->changesPending());
            // The request for the home page has to lapse together with the replaced question, or a
            // later answer would leave the page.
            QVERIFY(!m_screen->homeScreenRequested());
            QCOMPARE(row(3)->colValue(), 120);
        }
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().contains("hideAllScreens()"));
        QVERIFY(readAll(parDir() + "Par00.par") == par00());
        QVERIFY(logEntries().isEmpty());

        QVERIFY(m_screen->warningSaveBevorCloseWindow()); // menu key
        m_screen->setHomeScreenRequested(true); // home key
        // The question is raised twice before it is answered. If each call left its own
        // connection, one Yes would save twice, which the log count and the single
        // re-initialisation rule out.
        QVERIFY(m_screen->warningSaveBevorCloseWindow());
        answer(HMI::AnswerYes);
        QCOMPARE(logEntries().count("ServiceParameter Save: File= " + parDir() + "Par00.par"), 1);
        QCOMPARE(reinitWrites(), 1);
        QTRY_VERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("hideAllScreens()"));
    }

    // Below Technician nothing is written or sent; the trace names the function.
    void levelBelowTechnician()
    {
        setLevel(CUserGroupLevel::User);
        chooseFile(0);
        // Editing is possible at this level, so there is something to save. The refusal comes only
        // when writing or sending.
        editValue(3, 120);
        // Marks the end of the trace, so that only refusals from the steps below are counted.
        const int traced = VorlaFixture::BackendFixture::traceTexts().size();
        m_screen->softKey0OnClick();
        m_screen->softKey1OnClick();
        m_screen->setHomeScreenRequested(true);
        QVERIFY(m_screen->warningSaveBevorCloseWindow());
        answer(HMI::AnswerYes);
        // That nothing happens cannot be awaited with QTRY, so the test gives a wrongly sent
        // request time to arrive before it looks.
        QTest::qWait(100);
        QVERIFY(readAll(parDir() + "Par00.par") == par00());
        QCOMPARE(reinitWrites(), 0);
        QVERIFY(m_rw->requests().isEmpty());
        QVERIFY(errorDialogs().isEmpty());
        QVERIFY(logEntries().isEmpty());
        QVERIFY(m_screen->changesPending());
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().contains("hideAllScreens()"));
        const QStringList refusals = VorlaFixture::BackendFixture::traceTexts().mid(traced);
        // save() refuses twice, once from the save key and once from the answer Yes, and the
        // execute key once. That makes the three lines naming the required level.
        QCOMPARE(refusals.filter("CServiceParameterScreen::save").size(), 2);
        QCOMPARE(refusals.filter("CServiceParameterScreen::softKey1OnClick").size(), 1);
        QCOMPARE(refusals.filter("Technician (400)").size(), 3);
    }
};

PANEL_GUI_TEST_MAIN(TestServiceParameter)
#include "tst_serviceparameter.moc"
