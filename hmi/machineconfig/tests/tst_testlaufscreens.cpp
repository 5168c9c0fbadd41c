// The test-run page's backend on its own: the editor table, the program files, the
// open and save dialogs and the new diagnosis program. Value maps without a PLC,
// files in the sandbox's folders, roles that record the dialogs.

#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/testlauf.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelognames.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/recordingroles.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using V = HMI::VWVariables;
using Screen = CServiceMaintainenceScreen;

// Tests append file names straight to this path, as in folder() + "Run1.log", so the constant has
// to end in a separator.
QString folder()
{
    return Config::Constants::strTESTLAUF_DIR;
}

// A missing file and an empty one both read as empty bytes, so a comparison with expected content
// fails for either.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folder is made first, which lets a test turn a name such as "x.log" into a folder by
// writing "x.log/inner". Old content is truncated, and a short write counts as failure; callers
// wrap the result in QVERIFY.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Gives null for an object of another class. The callers use the result unchecked, so the screen's
// list must hold rows of this type.
CListViewMaintainenceData *rowOf(QObject *row)
{
    return qobject_cast<CListViewMaintainenceData *>(row);
}

} // namespace

// Drives the screen without a page: a test writes a value into the value maps, calls the handler
// the page would call, and then reads the rows, the property maps, the files or the recorded
// errors. init() builds the whole set anew for every test function and data row, so tests share no
// rows or dialogs; process-wide statics have to be reset by hand.
class TestTestlaufScreens : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    // The USB manager, without a stick.
    std::unique_ptr<ExternalStorage::usbManagement> m_usb;
    // Owned here, while m_host.home keeps a plain pointer to it.
    std::unique_ptr<CSaveTestlaufScreen> m_save;
    // Declared last and so destroyed first, before the save dialog, the USB manager and the host
    // it was built with.
    std::unique_ptr<Screen> m_screen;

    // Keys are strings of the form "control.Property". A missing key yields an invalid value that
    // converts to an empty string, 0 or false, so a check for one of those does not prove that the
    // key exists.
    QQmlPropertyMap *map() { return m_screen->controlPropertyData(); }
    QQmlPropertyMap *openMap() { return m_screen->getOpenTestlaufScreenBackend()->controlPropertyData(); }
    // A missing key would read as 0, the first row, while "nothing selected" is -1.
    int selection() { return map()->value("m_listTestlauf.SelectedIndex").toInt(); }
    // Takes the page's route, so the edit values and the Enabled keys follow the index. Inserting
    // the index into the map directly does not run this handler.
    void select(int index) { m_screen->listViewOnSelectedIndexChanged(index); }
    // Read anew from the screen on each call, in display order, so a list kept from before an add,
    // remove or move may be out of date.
    QList<CListViewMaintainenceData *> rows()
    {
        QList<CListViewMaintainenceData *> list;
        for (QObject *row : m_screen->getServiceMaintainenceListViewData())
            list << rowOf(row);
        return list;
    }
    QList<int> lineNumbers()
    {
        QList<int> numbers;
        for (CListViewMaintainenceData *row : rows())
            numbers << row->zeilenNr();
        return numbers;
    }
    // The row as "time|designation|A|...|G".
    static QString rowText(CListViewMaintainenceData *row)
    {
        // Nine fields give eight bars, so an empty row reads "||||||||". The line number is left
        // out and is checked through lineNumbers().
        return QStringList {row->timeLog(), row->programmBezeichnung1(),
                            row->colA(),    row->colB(),
                            row->colC(),    row->colD(),
                            row->colE(),    row->colF(),
                            row->colG()}
            .join('|');
    }
    // Lines designated "L<n>" with A "a<n>" ... G "g<n>" and time "t<n>".
    void addLines(int count)
    {
        // Taken before the loop, because rows() grows with each added record. The texts continue
        // after the present rows and start at L1 again once the list is cleared.
        const int first = rows().size() + 1;
        for (int i = first; i < first + count; ++i) {
            // Created without a parent and not deleted here: AddTestlaufItem takes the record
            // over, and ownership() checks that the screen becomes its parent.
            auto *record = new Program::Testlauf();
            record->setTimeLog(QString("t%1").arg(i));
            record->setBezeichnung(QString("L%1").arg(i));
            record->setA(QString("a%1").arg(i));
            record->setB(QString("b%1").arg(i));
            record->setC(QString("c%1").arg(i));
            record->setD(QString("d%1").arg(i));
            record->setE(QString("e%1").arg(i));
            record->setF(QString("f%1").arg(i));
            record->setG(QString("g%1").arg(i));
            m_screen->AddTestlaufItem(record);
        }
    }
    // onActivated() has to come first, since it fills the file list and OK acts only on a name in
    // that list. The name is given with its suffix but without the folder.
    void openFile(const QString &name)
    {
        COpenTestlaufScreen *open = m_screen->getOpenTestlaufScreenBackend();
        open->onActivated();
        open->setProgramPath(name);
        open->m_ibOk_Click();
    }
    // The save dialog as the page drives it: soft key, name, OK, close.
    void saveAs(const QString &name)
    {
        // The soft key marks the next OK as meant for this screen and puts the opened file's name
        // into the dialog. Without it, OK writes no test-run file, as sharedSaveDialog() shows.
        m_screen->softKey0OnClick();
        // Tests for null rather than empty: a null name keeps what the soft key offered, while an
        // empty one is still passed on as a name.
        if (!name.isNull())
            V::setProgramm_DateiSpeichernUnter(name);
        m_save->m_ibOk_Click();
        // Closing emits rejected even after OK has emitted accepted, so the screen has to cope
        // with both signals after one successful save.
        m_save->closeScreen();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        // Comes first because the lines below read their folders from these constants.
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        QVERIFY(QDir().mkpath(folder()));
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    }
    // The parameter cache and the component table live as long as the process.
    void cleanupTestCase()
    {
        Parameters::ParameterAccess::finalize();
        Hardware::ElectronicComponentContainer::destroy();
    }

    // Runs before each test function and each data row. The order matters: value maps, host and
    // dialog have to exist before the screen that is built on them.
    void init()
    {
        // Removes everything left by the previous test, including folders with names like
        // "Busy.log". It does not reach files written to "../", so those tests delete them
        // themselves.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        AppService::createDataMaps();
        // A fresh object drops the recorded errors and call counts, along with the pointers in
        // home to objects that cleanup() has destroyed.
        m_host = RecordingRoles();
        m_save.reset(new CSaveTestlaufScreen(m_host.window));
        m_host.home.saveTestlauf = m_save.get();
        // The stub has to be in place before the USB manager is built, so that the result does not
        // depend on the drives of the machine running the test.
        TestSupport::StubTool::install("blkid", {"", "", 0});
        m_usb = std::make_unique<ExternalStorage::usbManagement>();
        m_host.home.usb = m_usb.get();
        m_screen.reset(new Screen(m_host.window, m_host.home));
        // The dialog is built without knowing the screen, so its signals are the way back for OK
        // and close.
        connect(m_save.get(), &CSaveTestlaufScreen::accepted, m_screen.get(), &Screen::onSaveLaufAccepted);
        connect(m_save.get(), &CSaveTestlaufScreen::rejected, m_screen.get(), &Screen::onSaveLaufRejected);
        // Static, so a value set by one test would show up in the next. It needs at least ten
        // entries, because remarks() uses index 9.
        Screen::ariDiagnoseData = QVector<qint32>(10, 0);
    }

    // Takes down the screen before the dialog and the USB manager it was given, and releases the
    // value maps once their users are gone.
    void cleanup()
    {
        m_screen.reset();
        m_save.reset();
        m_usb.reset();
        // An invalid time ends the fixed clock set by remarks() or newProgram(), so later tests do
        // not inherit it.
        Platform::setLocalDateTimeForTest(QDateTime());
        AppService::releaseDataMaps();
    }

    // ---- editor table -------------------------------------------------------

    void construction()
    {
        QCOMPARE(selection(), -1);
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString());
        QCOMPARE(map()->value("m_lbStatus.Text").toString(), QString());
        QCOMPARE(map()->value("m_lbStatus.BackColor").value<QColor>(), QColor("#404040"));
        QCOMPARE(m_screen->diagnosisState(), Screen::DiagnosisState::IDLE);
        QCOMPARE(openMap()->value("m_listProgFiles.SelectedIndex").toInt(), -1);

        QSignalSpy changed(m_screen.get(), &Screen::diagnosisStateChanged);
        // Setting the state it already has must not emit, or bindings would be evaluated again for
        // nothing.
        m_screen->setDiagnosisState(Screen::DiagnosisState::IDLE);
        QCOMPARE(changed.count(), 0);
        // Goes through the property system rather than the setter, which proves that the property
        // can be written and that the enum converts from a QVariant.
        QVERIFY(m_screen->setProperty("diagnosisState", QVariant::fromValue(Screen::DiagnosisState::FAILED)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_screen->diagnosisState(), Screen::DiagnosisState::FAILED);

        // Pages compare with the states by name.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.2\nimport DiagnosisStateEnums 4.0\n"
                          "QtObject { property var states: [DiagnosisState.IDLE, DiagnosisState.RUNNING, "
                          "DiagnosisState.CANCELED, DiagnosisState.NOTHINGTODO] }",
                          QUrl());
        // create() returns null when the import or a name does not resolve; errorString() then
        // tells which.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Pins the numbers behind the names: IDLE 0, RUNNING 1, CANCELED 5, NOTHINGTODO 7.
        // Inserting or reordering a state shows up here.
        QCOMPARE(object->property("states").toList(), (QVariantList {0, 1, 5, 7}));
    }

    // Line numbers grow from the highest present; add duplicates the selected line.
    void addAndRemove()
    {
        // With an empty list there is nothing to duplicate, so the new row is blank, gets number 1
        // and becomes the selected one.
        m_screen->buttonAddOnClick();
        QCOMPARE(lineNumbers(), QList<int> {1});
        QCOMPARE(selection(), 0);
        QCOMPARE(rowText(rows().at(0)), QString("||||||||"));

        m_screen->ClearProgramList();
        // ClearProgramList() leaves the old index in place, so it is reset before new lines come
        // in.
        select(-1);
        addLines(5);
        select(2);
        m_screen->buttonRemoveOnClick();
        QCOMPARE(selection(), 1);
        select(-1);
        m_screen->buttonAddOnClick();
        QCOMPARE(lineNumbers(), (QList<int> {1, 2, 4, 5, 6}));

        m_screen->ClearProgramList();
        select(-1);
        addLines(5);
        // Here the highest number itself goes. The highest left is 4, so the next line is 5 again.
        select(4);
        m_screen->buttonRemoveOnClick();
        QCOMPARE(selection(), 3);
        // Without a selection, add appends a blank row instead of a copy.
        select(-1);
        m_screen->buttonAddOnClick();
        QCOMPARE(lineNumbers(), (QList<int> {1, 2, 3, 4, 5}));
        QCOMPARE(selection(), 4);

        // Row 2 selected: the new last row repeats its designation and A to G.
        select(1);
        QCOMPARE(V::getWartung_Bezeichnung(), QString("L2"));
        // The index counts from 0 and the line number from 1, so row 1 shows number 2.
        QCOMPARE(V::getWartung_iAktuelleTestlaufNr(), quint16(2));
        m_screen->buttonAddOnClick();
        // The text begins with a bar because the time is not copied: the new row repeats a step
        // that has not run at that time.
        QCOMPARE(rowText(rows().last()), QString("|L2|a2|b2|c2|d2|e2|f2|g2"));
        QCOMPARE(rows().last()->zeilenNr(), 6);
        QCOMPARE(selection(), 5);

        // Remove of the first line leaves -1; nothing selected removes nothing.
        select(0);
        m_screen->buttonRemoveOnClick();
        QCOMPARE(selection(), -1);
        m_screen->buttonRemoveOnClick();
        QCOMPARE(rows().size(), 5);
    }

    // Border cases, in which a key changes the selection at most and leaves the rows in order.
    // Real exchanges are tested in moveExchangesRecords().
    void moves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty up") << 0 << -1 << true << -1;
        QTest::newRow("empty down") << 0 << -1 << false << -1;
        // With nothing selected the keys enter the list from the far end: up goes to the last row,
        // 3 - 1 = 2, and down to row 0. At either end, one more step leaves the list and gives -1.
        QTest::newRow("none up selects the last") << 3 << -1 << true << 2;
        QTest::newRow("none down selects the first") << 3 << -1 << false << 0;
        QTest::newRow("first up clears") << 3 << 0 << true << -1;
        QTest::newRow("last down clears") << 3 << 2 << false << -1;
    }
    void moves()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(int, expected);
        addLines(count);
        select(selected);
        QStringList before;
        for (CListViewMaintainenceData *row : rows())
            before << rowText(row);
        up ? m_screen->buttonUpOnClick() : m_screen->buttonDownOnClick();
        QCOMPARE(selection(), expected);
        QStringList after;
        for (CListViewMaintainenceData *row : rows())
            after << rowText(row);
        QCOMPARE(after, before);
    }

    // The records change places; number, time and G stay with the position.
    void moveExchangesRecords()
    {
        addLines(3);
        select(2);
        // The pointers are taken before the move, to show that the record objects themselves are
        // exchanged and not just their texts.
        Program::Testlauf *second = rows().at(1)->testLauf();
        Program::Testlauf *third = rows().at(2)->testLauf();
        m_screen->buttonUpOnClick();
        QCOMPARE(selection(), 1);
        QCOMPARE(rows().at(1)->testLauf(), third);
        QCOMPARE(rows().at(2)->testLauf(), second);
        // At index 1, L3 with a3 to f3 comes from the record that moved up, while t2 and g2 belong
        // to the position.
        QCOMPARE(rowText(rows().at(1)), QString("t2|L3|a3|b3|c3|d3|e3|f3|g2"));
        QCOMPARE(rowText(rows().at(2)), QString("t3|L2|a2|b2|c2|d2|e2|f2|g3"));
        QCOMPARE(lineNumbers(), (QList<int> {1, 2, 3}));

        select(0);
        // The order was L1, L3, L2. Moving L1 down gives L3, L1, L2, and the selection follows L1
        // to index 1.
        m_screen->buttonDownOnClick();
        QCOMPARE(selection(), 1);
        QCOMPARE(rows().at(0)->programmBezeichnung1(), QString("L3"));
        QCOMPARE(rows().at(1)->programmBezeichnung1(), QString("L1"));
    }

    void selectionAndEdits()
    {
        addLines(2);
        select(1);
        QCOMPARE(map()->value("m_ibUp.Enabled").toBool(), true);
        QCOMPARE(map()->value("m_ibRemove.Enabled").toBool(), true);
        QCOMPARE(V::getWartung_A(), QString("a2"));

        // The page works in this order too: first the value, then the handler, which takes the
        // value from the map and writes it into the selected record.
        V::setWartung_Bezeichnung("Renamed");
        m_screen->m_varinBezeichnung_Change();
        V::setWartung_A("99");
        m_screen->m_mvA_Change();
        QCOMPARE(rows().at(1)->programmBezeichnung1(), QString("Renamed"));
        QCOMPARE(rows().at(1)->testLauf()->getA(), QString("99"));
        QCOMPARE(rows().at(1)->colA(), QString("99"));

        // Outside the list: remove off, edit values empty, index kept.
        select(7);
        QCOMPARE(selection(), 7);
        QCOMPARE(map()->value("m_ibRemove.Enabled").toBool(), false);
        QCOMPARE(map()->value("m_mvA.Enabled").toBool(), false);
        QCOMPARE(V::getWartung_Bezeichnung(), QString());
        QCOMPARE(V::getWartung_A(), QString());
        // Line numbers start at 1, so 0 means that no line is selected.
        QCOMPARE(V::getWartung_iAktuelleTestlaufNr(), quint16(0));
        V::setWartung_Bezeichnung("Nobody");
        // Index 7 with two rows: the handler has to compare the index with the list size before it
        // touches a record, so both names stay.
        m_screen->m_varinBezeichnung_Change();
        QCOMPARE(rows().at(0)->programmBezeichnung1(), QString("L1"));
        QCOMPARE(rows().at(1)->programmBezeichnung1(), QString("Renamed"));

        // A line number outside the list clears the selection.
        select(0);
        V::setWartung_iAktuelleTestlaufNr(5);
        m_screen->m_varinProgNr_Change();
        QCOMPARE(selection(), -1);

        // An empty list disables both move keys.
        m_screen->ClearProgramList();
        select(-1);
        QCOMPARE(map()->value("m_ibUp.Enabled").toBool(), false);
        QCOMPARE(map()->value("m_ibDown.Enabled").toBool(), false);
    }

    // After ClearProgramList the old index reaches no row.
    void staleSelection()
    {
        addLines(3);
        select(2);
        QSignalSpy updated(m_screen.get(), &Screen::updateMaintainenceData);
        m_screen->ClearProgramList();
        // Clearing tells the view once, although three rows go.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(selection(), 2);
        addLines(1);
        // Puts the index past the single row whatever AddTestlaufItem did with it, so the checks
        // below do not depend on that method.
        m_screen->controlPropertyData()->insert("m_listTestlauf.SelectedIndex", 2);

        // Index 2 with one row is neither -1 nor valid. A handler that checks only for -1 would
        // reach past the end of the list here.
        m_screen->buttonRemoveOnClick();
        QCOMPARE(rows().size(), 1);
        QCOMPARE(selection(), 2);
        m_screen->buttonUpOnClick();
        m_screen->buttonDownOnClick();
        QCOMPARE(selection(), 2);
        QCOMPARE(rowText(rows().at(0)), QString("t1|L1|a1|b1|c1|d1|e1|f1|g1"));
        V::setWartung_Bezeichnung("Stale");
        m_screen->m_varinBezeichnung_Change();
        QCOMPARE(rows().at(0)->programmBezeichnung1(), QString("L1"));

        // The stale index gives no row to copy, so a blank one is added. The new row is then
        // selected, which makes the index valid again.
        m_screen->buttonAddOnClick();
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rowText(rows().at(1)), QString("||||||||"));
        QCOMPARE(selection(), 1);
    }

    // A row owns its record, which the screen parents; deleting either way once. A
    // removed row, which a view may still show, keeps its record until it goes.
    void ownership()
    {
        addLines(2);
        // A QPointer turns null when its object is deleted, so it shows whether the record is
        // alive without touching it.
        QPointer<Program::Testlauf> record = rows().at(0)->testLauf();
        QCOMPARE(record->parent(), m_screen.get());
        select(0);
        m_screen->buttonRemoveOnClick();
        QCOMPARE(rows().size(), 1);
        QVERIFY(record);
        QPointer<Program::Testlauf> last = rows().at(0)->testLauf();
        // Destroying the screen has to release both the listed record and the one whose row was
        // removed earlier.
        m_screen.reset();
        QVERIFY(last.isNull());
        QVERIFY(record.isNull());
    }

    void remarks()
    {
        // The remark's row carries the time to the second, so the clock is fixed to make the text
        // comparable.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)));
        V::setWartung_NoticeB("belt checked");
        m_screen->m_mvNoticeB_Change();
        QCOMPARE(rows().size(), 1);
        // Notice B becomes a row of its own with the text in column B. The 0 in "Log:0Bemerkung"
        // is entry 9 of ariDiagnoseData, which init() has zeroed.
        QCOMPARE(rowText(rows().at(0)), QString("14:05:09|Log:0Bemerkung|9991|belt checked|||||"));
        QCOMPARE(V::getWartung_NoticeB(), QString());
        QCOMPARE(selection(), 0);

        // Changing entry 9 to 12 turns the designation into "Log:12Bemerkung". Notice C goes to
        // column C, so column B stays empty.
        Screen::ariDiagnoseData[9] = 12;
        V::setWartung_NoticeC("oil");
        m_screen->m_mvNoticeC_Change();
        QCOMPARE(rowText(rows().at(1)), QString("14:05:09|Log:12Bemerkung|9991||oil||||"));
        QCOMPARE(V::getWartung_NoticeC(), QString());

        // Both values were emptied when their remarks were taken, and an empty remark adds no row.
        // A repeated change signal therefore does not log the same text twice.
        m_screen->m_mvNoticeB_Change();
        m_screen->m_mvNoticeC_Change();
        QCOMPARE(rows().size(), 2);
    }

    // ---- program files -------------------------------------------------------

    void saveAndOpen()
    {
        addLines(2);
        // Texts that look like QString::arg() placeholders must reach the file unchanged. Building
        // a line with chained arg() calls would replace them with later fields.
        rows().at(0)->testLauf()->setC("%1 and %9");
        rows().at(1)->testLauf()->setG("100%2");
        select(0);
        // The semicolon separates the fields in the file. The name ends up as "a b", because a
        // kept semicolon would shift the columns after it when the file is read back.
        V::setWartung_Bezeichnung("a;b");
        m_screen->m_varinBezeichnung_Change();

        saveAs("Run1");
        QVERIFY(m_host.window.errors.isEmpty());
        QCOMPARE(readAll(folder() + "Run1.log"),
                 QByteArray("t1;a b;a1;b1;%1 and %9;d1;e1;f1;g1\nt2;L2;a2;b2;c2;d2;e2;f2;100%2\n"));
        // The header shows the full path without the ".log" suffix.
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), folder() + "Run1");

        // Emptied first, so that the rows compared below can come only from the file.
        m_screen->ClearProgramList();
        openFile("Run1.log");
        QStringList shown;
        for (CListViewMaintainenceData *row : rows())
            shown << rowText(row);
        QCOMPARE(shown, (QStringList {"t1|a b|a1|b1|%1 and %9|d1|e1|f1|g1", "t2|L2|a2|b2|c2|d2|e2|f2|100%2"}));
        QCOMPARE(lineNumbers(), (QList<int> {1, 2}));
        // Opening leaves the last line selected, index 1 of two rows.
        QCOMPARE(selection(), 1);
    }

    void saveOffersTheOpenedName()
    {
        QVERIFY(writeBytes(folder() + "Test1.log", "10:00:00;Step;1;2;3;4;5;6;7\n"));
        openFile("Test1.log");
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), folder() + "Test1");
        m_screen->softKey0OnClick();
        // The offered name has neither folder nor suffix; getProgramPath() puts both back on.
        // Opening and saving without an edit has to give the same bytes.
        QCOMPARE(V::getProgramm_DateiSpeichernUnter(), QString("Test1"));
        QCOMPARE(m_save->getProgramPath(), folder() + "Test1.log");
        m_save->m_ibOk_Click();
        m_save->closeScreen();
        QCOMPARE(readAll(folder() + "Test1.log"), QByteArray("10:00:00;Step;1;2;3;4;5;6;7\n"));
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), folder() + "Test1");
    }

    void emptyProgramWritesNothing()
    {
        m_screen->setProgramHeaderText("Kept");
        saveAs("Empty");
        QVERIFY(!QFile::exists(folder() + "Empty.log"));
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString("Kept"));
    }

    void openShortAndBlankLines()
    {
        // The empty line and the one with only spaces make no row and use up no number. "a;b;c"
        // has three of the nine fields and gives a blank row rather than one filled in part.
        QVERIFY(writeBytes(folder() + "Short.log", "\n   \na;b;c\n"));
        openFile("Short.log");
        QCOMPARE(rows().size(), 1);
        QCOMPARE(lineNumbers(), QList<int> {1});
        QCOMPARE(rowText(rows().at(0)), QString("||||||||"));
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), folder() + "Short");
    }

    // A target that cannot be written: the dialog names it, the name stays.
    void saveFailure()
    {
        // A folder with the target's name makes opening for writing fail, whatever rights the test
        // runs with.
        QVERIFY(QDir().mkpath(folder() + "Busy.log"));
        addLines(1);
        m_screen->setProgramHeaderText("Before");
        saveAs("Busy");
        QCOMPARE(m_host.window.errors.size(), 1);
        QVERIFY2(
            m_host.window.errors.at(0).startsWith("Zugriff auf die Datei <" + folder() + "Busy.log> fehlgeschlagen"),
            qPrintable(m_host.window.errors.at(0)));
        // Something has to follow the fixed text. Only the length is compared, because the wording
        // of the reason depends on the system.
        QVERIFY(m_host.window.errors.at(0).size()
                > QString("Zugriff auf die Datei <" + folder() + "Busy.log> fehlgeschlagen").size());
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString("Before"));
    }

    // The setup popup asked: OK then close give accepted, rejected; no test-run file.
    void sharedSaveDialog()
    {
        addLines(1);
        // One list for both signals, since two separate spies would show the counts but not the
        // order.
        QList<QString> order;
        connect(m_save.get(), &CSaveTestlaufScreen::accepted, this, [&order] { order << "accepted"; });
        connect(m_save.get(), &CSaveTestlaufScreen::rejected, this, [&order] { order << "rejected"; });
        // The path is set without softKey0OnClick(), as another user of the dialog would do it.
        // The screen gets accepted as well and must ignore it.
        m_save->setProgramPath("Setup");
        m_save->m_ibOk_Click();
        m_save->closeScreen();
        QCOMPARE(order, (QList<QString> {"accepted", "rejected"}));
        QVERIFY(!QFile::exists(folder() + "Setup.log"));

        // Asked here, then closed without OK: the flag is gone, a later OK saves nothing.
        m_screen->softKey0OnClick();
        m_save->closeScreen();
        m_save->setProgramPath("Later");
        m_save->m_ibOk_Click();
        QVERIFY(!QFile::exists(folder() + "Later.log"));
    }

    // These names would leave the folder, are no usable file name, or would collide with a machine
    // log once ".log" is added. "PROTOKOLL" shows that case does not help.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("folder") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        QTest::newRow("hidden") << ".hidden";
        // One byte more than the 255 that common file systems allow for a name.
        QTest::newRow("256 bytes") << QString(256, 'n');
        QTest::newRow("yearly log") << "2024_Log";
        QTest::newRow("service protocol") << "bs_protokoll_gesamt";
        QTest::newRow("protocol") << "PROTOKOLL";
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        addLines(1);
        m_screen->setProgramHeaderText("Before");
        QSignalSpy accepted(m_save.get(), &CSaveTestlaufScreen::accepted);
        m_screen->softKey0OnClick();
        V::setProgramm_DateiSpeichernUnter(name);
        // A refused name already gives an empty path here, so OK has nothing to accept and reports
        // the error instead of emitting the signal.
        QCOMPARE(m_save->getProgramPath(), QString());
        m_save->m_ibOk_Click();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(m_host.window.errors, QStringList {"Invalid file name"});
        m_save->closeScreen();
        // (the trace log of the constructor lies in the same folder)
        QCOMPARE(QDir(folder()).entryList({"*.log", ".*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // "../x" would have ended up here, outside the folder listed above.
        QVERIFY(!QFile::exists(folder() + "../x.log"));
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString("Before"));
    }

    void machineLogNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reserved");
        // Names that belong to the machine's own logs. Upper and lower case count as equal, as
        // "wartungweek.LOG" shows, and the yearly and numbered names are matched by pattern.
        for (const char *name :
             {"Protokoll.log", "wartungweek.LOG", "WartungDay.log", "vorlaPlcLogger.log", "2024_Log.log",
              "2024_Code.log", "7_BS_Status_Protokoll.log", "2024_BS_Wartung.log", "2024_Wartungsbuch.log",
              "2024_AdjustedPathMeasurement.log", "Leim_3.log", "MaschineDiagnose_12.log", "Kappen_Diagnose_1_2_3.log",
              "Bearbeitung_4_5_6.log", "ER_Diagnose_7_8_9.log", "BS_Protokoll_.log", "bs_protokoll_x y.log",
              "Compare_Parameter_Result_2024.log"})
            QTest::newRow(name) << QString(name) << true;
        // Near misses that must stay free: "Leim_.log" lacks its number, "Kappen_Diagnose_1_2.log"
        // has two numbers instead of three, and the last one ends in a newline, which a "$" in a
        // pattern would let through. The Diagnosis name has the form that newProgram() expects, so
        // such a program can be saved.
        for (const char *name :
             {"Test1.log", "Protokoll2.log", "_Log.log", "x_Log.log", "Leim_.log", "Leim_3.txt",
              "Kappen_Diagnose_1_2.log", "Protokoll.log.bak", "Diagnosis_2024_03_03_1405.log", "2024_Log.log\n"})
            QTest::newRow(name) << QString(name) << false;
    }
    void machineLogNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, reserved);
        QCOMPARE(HMI::isMachineLogFileName(name), reserved);
    }

    // ---- open dialog -----------------------------------------------------------

    void openListAndDelete()
    {
        for (const char *name : {"B.log", "a.LOG", "c.log", "Protokoll.log", "2024_Log.log", "notes.txt"})
            QVERIFY(writeBytes(folder() + name, "x;;;;;;;;\n"));
        COpenTestlaufScreen *open = m_screen->getOpenTestlaufScreenBackend();
        // Asks the dialog for its list on each call, so a deletion shows at once.
        auto names = [open] {
            QStringList list;
            for (QObject *row : open->getProgramFilesList())
                list << row->property("fileName").toString();
            return list;
        };
        open->onActivated();
        // The second activation has to rebuild the list; appending would show each file twice.
        open->onActivated();
        // Sorted without regard to case, and "a.LOG" counts as a log file while "notes.txt" does
        // not. Machine logs are listed although they cannot be deleted.
        QCOMPARE(names(), (QStringList {"2024_Log.log", "a.LOG", "B.log", "c.log", "Protokoll.log"}));

        // A machine log is refused and stays.
        openMap()->insert("m_listProgFiles.SelectedIndex", 0);
        openMap()->insert("m_labelCurrFile.Text", "2024_Log.log");
        open->m_ibDelete_Click();
        QVERIFY(QFile::exists(folder() + "2024_Log.log"));
        QCOMPARE(m_host.window.errors,
                 QStringList {"Zugriff auf die Datei <" + folder() + "2024_Log.log> fehlgeschlagen"});
        QCOMPARE(names().size(), 5);

        // The row's file goes, whatever the label says.
        m_host.window.errors.clear();
        QVERIFY(writeBytes(folder() + "../x.log", "keep\n"));
        // Index 2 is B.log, while the label names an existing file outside the folder. If the
        // label decided, that file would be lost.
        openMap()->insert("m_listProgFiles.SelectedIndex", 2);
        openMap()->insert("m_labelCurrFile.Text", "../x.log");
        open->m_ibDelete_Click();
        QVERIFY(!QFile::exists(folder() + "B.log"));
        QVERIFY(QFile::exists(folder() + "../x.log"));
        QCOMPARE(names(), (QStringList {"2024_Log.log", "a.LOG", "c.log", "Protokoll.log"}));
        // After a deletion the old index would point to the next file, so a second press could
        // remove that one too; -1 prevents this.
        QCOMPARE(openMap()->value("m_listProgFiles.SelectedIndex").toInt(), -1);
        QCOMPARE(openMap()->value("m_labelCurrFile.Text").toString(), QString("../x.log"));
        QVERIFY(m_host.window.errors.isEmpty());

        // -1 and beyond the list delete nothing.
        for (int index : {-1, 4, 9}) {
            openMap()->insert("m_listProgFiles.SelectedIndex", index);
            open->m_ibDelete_Click();
            QCOMPARE(names().size(), 4);
        }
        // Lies above the folder that init() empties, so it would stay for later tests.
        QFile::remove(folder() + "../x.log");
    }

    // A folder "x.log" with a file in it cannot be removed: row and dialog stay.
    void failedDeleteKeepsTheRow()
    {
        // Makes "x.log" a folder that is not empty. It appears in the list like a file, but
        // removing it fails.
        QVERIFY(writeBytes(folder() + "x.log/inner", "x"));
        COpenTestlaufScreen *open = m_screen->getOpenTestlaufScreenBackend();
        open->onActivated();
        QCOMPARE(open->getProgramFilesList().size(), 1);
        openMap()->insert("m_listProgFiles.SelectedIndex", 0);
        open->m_ibDelete_Click();
        QCOMPARE(open->getProgramFilesList().size(), 1);
        QCOMPARE(openMap()->value("m_listProgFiles.SelectedIndex").toInt(), 0);
        QCOMPARE(m_host.window.errors, QStringList {"Zugriff auf die Datei <" + folder() + "x.log> fehlgeschlagen"});
    }

    // Open acts only on a listed name.
    void openOnlyListedNames()
    {
        // The file exists and could be read, so a refusal can come only from the missing list
        // entry.
        QVERIFY(writeBytes(folder() + "../x", "t;L;1;2;3;4;5;6;7\n"));
        QVERIFY(writeBytes(folder() + "Real.log", "t;L;1;2;3;4;5;6;7\n"));
        addLines(1);
        m_screen->setProgramHeaderText("Shown");
        for (const char *name : {"../x", "Missing.log", ""})
            openFile(name);
        QCOMPARE(rows().size(), 1);
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString("Shown"));
        openFile("Real.log");
        // Still one row: the opened file replaces the present lines instead of adding to them.
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows().at(0)->programmBezeichnung1(), QString("L"));
        QFile::remove(folder() + "../x");
    }

    // ---- step texts ------------------------------------------------------------

    void stepTexts()
    {
        const QString path = Config::Configuration::m_strPROJECT_DIR + "TestlaufDefinition.ini";
        // Traced: the first line stores "A" under 12, "13" has no text, ";z" has no key, and the
        // last line replaces "A" with "B". One entry is left.
        QVERIFY(writeBytes(path, "12;A;x\n13\n;z\n12;B\n"));
        Screen::m_aschrittText.clear();
        // While the table is empty the label is not set at all, which is why contains() is asked
        // and not the text.
        m_screen->m_labelAnweisungBediener_Change("12");
        QVERIFY(!map()->contains("m_labelAnweisungBediener.Text"));
        Screen::ReadDefSchrittTexte();
        QCOMPARE(Screen::m_aschrittText.size(), 1);
        QCOMPARE(Screen::ReadSchrittText("12"), QString("B"));
        QCOMPARE(Screen::ReadSchrittText("13"), QString("Schritt nicht definiert"));
        QCOMPARE(Screen::ReadSchrittText("14"), QString("Schritt nicht definiert"));
        m_screen->ReadSchrittTexte("12");
        QCOMPARE(Screen::m_KeyText, QString("B"));
        m_screen->m_labelAnweisungBediener_Change("12");
        QCOMPARE(map()->value("m_labelAnweisungBediener.Text").toString(), QString("B"));
        // An unknown step overwrites the previous text, so the operator does not keep reading the
        // instruction for step 12.
        m_screen->m_labelAnweisungBediener_Change("14");
        QCOMPARE(map()->value("m_labelAnweisungBediener.Text").toString(), QString("Schritt nicht definiert"));

        // A missing file keeps the table.
        QVERIFY(QFile::remove(path));
        // Reading again without the file must not empty the table first.
        Screen::ReadDefSchrittTexte();
        QCOMPARE(Screen::ReadSchrittText("12"), QString("B"));
        // The table is static and would otherwise carry over into later tests.
        Screen::m_aschrittText.clear();
    }

    // ---- new program -----------------------------------------------------------

    void newProgram_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("versions loaded") << true;
        QTest::newRow("versions requested") << false;
    }
    void newProgram()
    {
        QFETCH(bool, loaded);
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 601242}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0}, {97, 0}, {98, 0}, {99, 0}}));
        // Drops the cached parameters and the component table, so both are built again from the
        // module files just written.
        Parameters::ParameterAccess::finalize();
        Hardware::ElectronicComponentContainer::destroy();
        VersionInfoModel versions("ossirak 60.12 T27", qMakePair(QString("Standard"), QString("Std")), "202.01.001.15",
                                  "1.2.3", nullptr, true);
        m_host.home.versions = &versions;
        // Plays the PLC's answer: it fills the component table and then lets the model take the
        // versions over.
        auto applyVersions = [&versions] {
            auto *container = Hardware::ElectronicComponentContainer::Get(false);
            container->setVersionInfo(Hardware::ElectronicComponent::AchsRegler_1, "V1.2.3.4",
                                      Hardware::ElectronicComponent::SoftwareVersion);
            container->setVersionInfo(Hardware::ElectronicComponent::AchsRegler_1, "V2.0.0.1",
                                      Hardware::ElectronicComponent::HardwareVersion);
            versions.onOverideVersionInfo();
        };
        // Long enough that the request does not time out during the test, which would end it
        // without the answer.
        versions.setRequestTimeout(60000);
        if (loaded) {
            versions.requestVersionInfoFromPLC();
            applyVersions();
            QVERIFY(versions.componentVersionsLoaded());
        }
        // Of "Speed;12;x" the first two fields count; "alone" has no value and gives no row.
        QVERIFY(
            writeBytes(Config::Constants::strPARAM_CONFIG_DIR + "InfoParameter.inf", "Speed;12;x\nalone\nTemp;180\n"));
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 3), QTime(14, 5)));
        // An old line that the new program has to replace. While the answer is pending it must
        // still be there.
        addLines(1);

        QSignalSpy updated(m_screen.get(), &Screen::updateMaintainenceData);
        // Also a check: the test fails if this message does not come, which proves that the soft
        // key took the path without a new request.
        if (loaded)
            QTest::ignoreMessage(QtDebugMsg, "Component versions are already loaded");
        m_screen->softKey2OnClick();
        if (!loaded) {
            // The key returns while the request is pending: the busy indicator is on, and the rows
            // are untouched until applyVersions() delivers the answer.
            QCOMPARE(m_host.window.count("showBusyIndicator"), 1);
            QCOMPARE(m_host.window.count("hideBusyIndicator"), 0);
            QCOMPARE(rows().size(), 1);
            applyVersions();
            QVERIFY(versions.componentVersionsLoaded());
            // A second answer builds nothing more.
            const int afterFirst = updated.count();
            // The screen has to stop listening after the first answer; otherwise a later version
            // request would replace the operator's lines.
            emit versions.versionsFromPLCReceived();
            QCOMPARE(updated.count(), afterFirst);
        }
        QCOMPARE(m_host.window.count("hideBusyIndicator"), 1);

        // Built from the fixed clock as year, month, day, then hour and minute: 3 March 2024,
        // 14:05 gives 2024_03_03_1405.
        QCOMPARE(V::getWartung_DateiSpeichernUnter(), QString("Diagnosis_2024_03_03_1405"));
        QCOMPARE(map()->value("m_labelHeader.Text").toString(), QString("Diagnosis_2024_03_03_1405"));
        QStringList expected;
        // The expected rows come from the model's own export, so the test does not fix its
        // wording. Field one becomes the designation and field two column A; lines without a
        // second value are left out.
        for (const QString &line : versions.exportAsCSV(true).split('\n')) {
            const QStringList f = line.split(';');
            if (line.size() > 1 && f.size() >= 2 && !f.at(1).isEmpty())
                expected << QString("|%1|%2||||||").arg(f.at(0), f.at(1));
        }
        // Guards the comparison below: if the export were almost empty, two short lists would
        // match without proving much.
        QVERIFY(expected.size() > 3);
        QVERIFY(expected.join('\n').contains("V1.2.3.4") || expected.join('\n').contains("1.2.3.4"));
        // The parameters from InfoParameter.inf follow the versions, in file order.
        expected << "|Speed|12||||||"
                 << "|Temp|180||||||";
        QStringList shown;
        for (CListViewMaintainenceData *row : rows())
            shown << rowText(row);
        QCOMPARE(shown, expected);
        QCOMPARE(selection(), rows().size() - 1);
        QVERIFY(updated.count() >= 1);
        // The model is a local object, while the host lives on after this function, so the pointer
        // is cleared before the model goes.
        m_host.home.versions = nullptr;
        Hardware::ElectronicComponentContainer::destroy();
        QFile::remove(Config::Constants::strPARAM_CONFIG_DIR + "InfoParameter.inf");
    }
};

// Runs with a QCoreApplication, so no display is needed; the screen's backend has to work without
// widgets or windows.
QTEST_GUILESS_MAIN(TestTestlaufScreens)
#include "tst_testlaufscreens.moc"
