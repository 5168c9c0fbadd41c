/*
 * Drives the I/O list model and the simulation panel's backend through a started backend whose PLC
 * is a simulator. The set-up writes two small list files, starts the fixture and borrows the
 * reader from the home screen; the tests then switch tabs, toggle manual mode and press panel
 * buttons, and compare the model, the property maps and the simulator's record of writes. One
 * reader serves the whole run, so its current tab, its stored expand flags and the PLC bits carry
 * over from test to test. Qt Test runs the slots in declaration order, and the first check needs a
 * reader that is not yet initialized.
 */
#include "hmi/home/homescreen.h"
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/iomonitor/internalsimulationdrawer.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>

// Reaches the reader's state for the checks.
class IoMonitorTestAccess
{
public:
    // Compared by address: tabSwitch takes an unchanged root as the sign that a refused switch did
    // not rebuild the tree.
    static InputOutputElement *root(const InputOutputReader &r) { return r.m_rootItem; }
    static QString currentFile(const InputOutputReader &r) { return r.m_currentFile; }
    static QHash<QString, QList<bool>> expandStates(const InputOutputReader &r) { return r.m_expandStates; }
    // createIndex is protected in QAbstractItemModel, hence the detour through this class. The
    // result shares the row and internal pointer of the given index and differs in the column
    // alone, so a rowCount of 0 for it can come only from the column.
    static QModelIndex columnOne(const InputOutputReader &r, const QModelIndex &of)
    {
        return r.createIndex(of.row(), 1, of.internalPointer());
    }
};

namespace {

using Access = IoMonitorTestAccess;

using VorlaFixture::kHmi;
// Prefix of the simulator's symbol names. The same path behind kHmi is the key in the HMI's data
// maps, so the paths below are kept without either prefix.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kManual = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel");
const QString kLeimTemp = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kCommand = QStringLiteral("V_Simulation.dwCMD_VonVisu");

// The machine's symbols plus the I/O words of the list fixtures.
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_IO.dwInputs;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwOutputs;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwCan;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwCan_OK;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwCan_Error;DWORD\n");

// Twelve columns, and row() has to fill them in this order.
const QByteArray kHeader = "Designator;Description;DefaultColor;ColorOn;Type;PLC-Variable;PLC-Mask[HEX];"
                           "ChangePermission;PrecisionValue;Dependency1;Dependency2;DependencyOperator";

// Builds one list line. The three semicolons at the end leave both dependencies and the operator
// empty, which brings the line to the header's twelve fields: row("H1", "Header") gives "H1;H1
// text;white;green;Header;;;NotSet;0;;;".
QByteArray row(const QByteArray &designator, const QByteArray &type, const QByteArray &variable = "",
               const QByteArray &mask = "", const QByteArray &level = "NotSet", const QByteArray &precision = "0")
{
    return designator + ";" + designator + " text;white;green;" + type + ";" + variable + ";" + mask + ";" + level + ";"
        + precision + ";;;";
}

// Writes a complete list file: tab name, row height, column header, then the rows. The result is
// false when the file cannot be opened or fewer bytes are taken than the text has; Truncate drops
// the content of an earlier run.
bool writeList(const QString &name, const QByteArray &tab, const QList<QByteArray> &rows)
{
    const QString folder = Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU
        + QStringLiteral("/inputoutputlists/");
    QDir().mkpath(folder);
    QFile file(folder + name);
    QByteArray text = "Tab;" + tab + "\nHeight;40\n" + kHeader + "\n";
    for (const QByteArray &line : rows)
        text += line + "\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The warnings logged while it lives.
class WarningCapture
{
public:
    // The message handler is a plain function pointer without an object, so the texts go to a
    // static list. A second capture would empty the list of the first, therefore only one may live
    // at a time.
    WarningCapture()
    {
        s_warnings.clear();
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    // Puts the former handler back, also when a failed check leaves the test function early.
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QStringList warnings() const { return s_warnings; }

private:
    // Keeps warnings and everything more severe. Nothing is passed on to the former handler, so a
    // captured text shows up only if the test prints it.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_warnings << text;
    }
    static inline QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

// A tree view as far as the reader drives it: records expand and collapse by row.
class RecordingView : public QObject
{
    Q_OBJECT
public:
    // One entry per call, in call order. Only the row number is kept, so a child row and a top row
    // with the same number look alike here.
    QStringList calls;
    Q_INVOKABLE void expand(const QVariant &index) { calls << QStringLiteral("expand %1").arg(rowOf(index)); }
    Q_INVOKABLE void collapse(const QVariant &index) { calls << QStringLiteral("collapse %1").arg(rowOf(index)); }

private:
    // An invalid index would be recorded as row -1.
    static int rowOf(const QVariant &index) { return index.value<QModelIndex>().row(); }
};

// The expand flags as a variant list, one entry per top row of the tab being left, which is the
// form onFileChangeClicked takes.
QVariantList flags(std::initializer_list<bool> values)
{
    QVariantList list;
    for (bool value : values)
        list << value;
    return list;
}

} // namespace

// The I/O monitor's model, tab switch, delegate set-up, manual mode and the
// simulation panel against the running backend and the PLC simulator.
class TestIoMonitorModel : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Belongs to the home screen and is only borrowed; null until initTestCase has started the
    // backend.
    InputOutputReader *m_reader = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static void setLevel(CUserGroupLevel::Level level) { home()->getUserManagement()->setCurrentUserGroupLevel(level); }
    // Gives an invalid variant while the key is missing, which equals neither true nor false in
    // the comparisons.
    QVariant manual() { return m_reader->controlPropertyData()->value(QStringLiteral("manual")); }

    // The values written to one PLC variable since the record was cleared.
    QVariantList writesOf(const QString &path)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + path)
                values << write.value;
        return values;
    }
    // The names of all writes, in order, shortened to their last part.
    QStringList writeOrder()
    {
        // Turns a write of true to kManual into "bVorwahlManuel=true". Since no path is filtered
        // out, an unexpected extra write also fails a comparison with this list.
        QStringList names;
        for (const PlcSim::WriteRecord &write : sim().writes())
            names << write.name.section(QLatin1Char('.'), -1) + QLatin1Char('=') + write.value.toString();
        return names;
    }
    // Sets the value in the simulator and waits until the HMI's map has it; without the wait the
    // code under test could still act on the old value. Both sides are compared as unsigned
    // numbers, so true counts as 1. A failed check leaves only this helper, and the calling test
    // runs on with the failure recorded.
    void setPlcValue(const QString &path, const QVariant &value)
    {
        QVERIFY(sim().setValue(kSym + path, value));
        QTRY_COMPARE(AppService::getPlcData()->value(kHmi + path).toUInt(), value.toUInt());
    }
    // Counts trace texts that contain both words. The trace keeps growing during the run, so
    // callers compare with a count taken beforehand.
    int refusals()
    {
        int count = 0;
        for (const QString &text : VorlaFixture::BackendFixture::traceTexts())
            count += text.contains(QLatin1String("setToManual")) && text.contains(QLatin1String("Technician"));
        return count;
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare(kExtraSymbols);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Tab A: two groups of two rows; tab B: three groups of one row.
        QVERIFY(writeList(
            "A.inOutList", "TabA",
            {row("H1", "Header"), row("I1", "Digital_In", "Ch1.ELxx_PLC.Application.GV_VISU.V_IO.dwInputs", "4"),
             row("O1", "Digital_Out", "Ch1.ELxx_PLC.Application.GV_VISU.V_IO.dwOutputs", "C", "User"),
             row("H2", "Header"),
             row("A1", "Analog_In", "Ch1.ELxx_PLC.Application.GV_VISU.V_IO.dwCan", "1", "Technician", "2"),
             row("C1", "CAN", "Ch1.ELxx_PLC.Application.GV_VISU.V_IO.dwCan", "80000000")}));
        // Three top rows against two in tab A make the trees distinguishable: row 2 exists in B
        // alone, and flags for one tab do not fit the other.
        QVERIFY(writeList("B.inOutList", "TabB",
                          {row("G1", "Header"), row("X1", "Digital_In", "Local", "1"), row("G2", "Header"),
                           row("X2", "Digital_In", "Local", "2"), row("G3", "Header"), row("X3", "Empty")}));
        // Before the link has started, the command word is no key of "plcData": a
        // set keeps it in "backendData" and sends nothing.
        AppService::createDataMaps();
        {
            // A separate panel object for the time before the start; the one used later comes from
            // the home screen.
            Simulation::InternalSimulationDrawer early(nullptr);
            early.setStartButtonState(true);
            QCOMPARE(AppService::getData()->value(kHmi + kCommand).toUInt(), 2u);
            // Gives a wrongly sent request time to reach the simulator before the counts are
            // checked.
            QTest::qWait(50);
            QCOMPARE(sim().requestCount(3), 0);
            QVERIFY(sim().writes().isEmpty());
            // Releases the button again so that the start bit is not left set in the kept command
            // word.
            early.setStartButtonState(false);
        }
        // Has to follow the block above, which depends on the link being down.
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        m_reader = home()->getInputOutputReader();
        // From here on the command word is a key of "plcData", which setPlcValue and the panel
        // test rely on.
        QTRY_VERIFY(AppService::getPlcData()->contains(kHmi + kCommand));
    }
    void cleanupTestCase()
    {
        setLevel(CUserGroupLevel::NotSet);
        m_fixture.stop();
    }

    // Before the first initialize there is no tree: no rows, no "HeaderCount".
    void beforeInitialize()
    {
        // This test has to stay ahead of the others, because structure() initializes the shared
        // reader for the rest of the run.
        QVERIFY(m_reader->getAllHeaders().isEmpty());
        QVERIFY(!m_reader->controlPropertyData()->contains(QStringLiteral("HeaderCount")));
        QCOMPARE(m_reader->rowCount(), 0);
        QVERIFY(!m_reader->index(0, 0).isValid());
        RecordingView view;
        // Even a switch to tab 0 with a usable view must not create a root.
        m_reader->onFileChangeClicked(0, &view, {});
        QVERIFY(!Access::root(*m_reader));
    }

    // The first switch stores its flags under ""; the tree of tab A answers the
    // model's structure: parents, counts and the row number for every role.
    void structure()
    {
        // Loads the lists written in initTestCase; each file gives one tab, named by its "Tab"
        // line.
        m_reader->initialize();
        QCOMPARE(m_reader->tabCount(), 2);
        QCOMPARE(m_reader->getTabs(), (QStringList {"TabA", "TabB"}));
        RecordingView view;
        // The flags describe the tab being left, not the one being opened. No file is current yet,
        // which is why they end up under the empty name.
        m_reader->onFileChangeClicked(0, &view, flags({true, false}));
        QCOMPARE(Access::expandStates(*m_reader).value(QString()), (QList<bool> {true, false}));
        QCOMPARE(Access::currentFile(*m_reader), QString("A.inOutList"));
        QVERIFY(view.calls.isEmpty());
        // Comes from the "Height;40" line of the list file.
        QCOMPARE(m_reader->controlPropertyData()->value("rowHeight").toString(), QString("40"));

        QCOMPARE(m_reader->rowCount(), 2);
        for (int r = 0; r < m_reader->rowCount(); ++r) {
            const QModelIndex top = m_reader->index(r, 0);
            QVERIFY(top.isValid());
            QVERIFY(!m_reader->parent(top).isValid());
            // Children hang on column 0 only, as Qt's tree models do it; the same item seen
            // through column 1 has no rows.
            QCOMPARE(m_reader->rowCount(Access::columnOne(*m_reader, top)), 0);
            QCOMPARE(m_reader->rowCount(top), 2);
            for (int c = 0; c < m_reader->rowCount(top); ++c) {
                const QModelIndex child = m_reader->index(c, 0, top);
                QCOMPARE(m_reader->parent(child), top);
                QCOMPARE(m_reader->rowCount(child), 0);
                QCOMPARE(m_reader->columnCount(child), 1);
                // The last role is a custom one, to show that the answer does not depend on the
                // role.
                for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::SizeHintRole), Qt::UserRole + 3})
                    QCOMPARE(m_reader->data(child, role), QVariant(c));
            }
            QCOMPARE(m_reader->data(top, Qt::DisplayRole), QVariant(r));
        }
        QCOMPARE(m_reader->columnCount(), 1);
        QVERIFY(!m_reader->index(2, 0).isValid());
        QVERIFY(!m_reader->data(QModelIndex(), Qt::DisplayRole).isValid());
        QCOMPARE(m_reader->getAllHeaders().size(), 2);
        QCOMPARE(m_reader->controlPropertyData()->value("HeaderCount"), QVariant(2));
    }

    // A -> B -> A re-expands exactly A's flagged rows and keeps B's; a flag count
    // that differs from the rows expands nothing; a bad index or no view changes
    // nothing.
    void tabSwitch()
    {
        RecordingView view;
        // Makes A current whatever an earlier test left behind. Passing no flags also overwrites
        // the stored entry of the tab that was open.
        m_reader->onFileChangeClicked(0, &view, {});
        view.calls.clear();
        // Stores {false, true} for A, which is the tab being left. The next switch back to A
        // therefore expands row 1 and nothing else.
        m_reader->onFileChangeClicked(1, &view, flags({false, true}));
        QVERIFY(view.calls.isEmpty()); // B has no flags yet
        QCOMPARE(m_reader->rowCount(), 3);
        m_reader->onFileChangeClicked(0, &view, flags({true, false, true}));
        QCOMPARE(view.calls, QStringList {"expand 1"});
        QCOMPARE(Access::expandStates(*m_reader).value("B.inOutList"), (QList<bool> {true, false, true}));
        view.calls.clear();
        // A now holds a single flag, while B gets back the {true, false, true} stored one step
        // earlier and expands rows 0 and 2.
        m_reader->onFileChangeClicked(1, &view, flags({true})); // one flag for two rows
        QCOMPARE(view.calls, (QStringList {"expand 0", "expand 2"}));
        view.calls.clear();
        // A's one flag does not match its two rows, so not even row 0 is expanded although its
        // flag is true.
        m_reader->onFileChangeClicked(0, &view, flags({false, false, false}));
        QVERIFY(view.calls.isEmpty());

        InputOutputElement *tree = Access::root(*m_reader);
        // The indices just below and just above the valid range. A refused switch must return
        // before it stores anything, otherwise A's flags would become {true, true}.
        for (int index : {-1, m_reader->tabCount()}) {
            m_reader->onFileChangeClicked(index, &view, flags({true, true}));
            QCOMPARE(Access::root(*m_reader), tree);
            QCOMPARE(Access::currentFile(*m_reader), QString("A.inOutList"));
        }
        // Index 1 is valid here, so the missing view alone has to stop the switch.
        m_reader->onFileChangeClicked(1, nullptr, flags({true, true}));
        QCOMPARE(Access::root(*m_reader), tree);
        QCOMPARE(Access::currentFile(*m_reader), QString("A.inOutList"));
        // Still the values from before the refused calls.
        QCOMPARE(Access::expandStates(*m_reader).value("A.inOutList"), QList<bool> {true});
        QCOMPARE(Access::expandStates(*m_reader).value("B.inOutList"), (QList<bool> {false, false, false}));
        QVERIFY(view.calls.isEmpty());

        m_reader->expandAllItems(&view);
        m_reader->collapseAllItems(&view);
        // The last argument is the present state of the row: true leads to a collapse, false to an
        // expand. The two calls after this pair, with an invalid index and with no view, add no
        // entry.
        m_reader->toggleExpandCollapse(&view, m_reader->index(1, 0), true);
        m_reader->toggleExpandCollapse(&view, m_reader->index(0, 0), false);
        m_reader->toggleExpandCollapse(&view, QModelIndex(), false);
        m_reader->toggleExpandCollapse(nullptr, m_reader->index(0, 0), false);
        QCOMPARE(view.calls,
                 (QStringList {"expand 0", "expand 1", "collapse 0", "collapse 1", "collapse 1", "expand 0"}));
    }

    // Two arguments go to pageUp and three to pageDown. Up subtracts the second from the first and
    // stops at 0: 500 - 300 = 200, while 100 - 300 gives 0.
    void paging_data()
    {
        QTest::addColumn<QList<int>>("args");
        QTest::addColumn<int>("result");
        QTest::newRow("up 100,300") << QList<int> {100, 300} << 0;
        QTest::newRow("up 500,300") << QList<int> {500, 300} << 200;
        QTest::newRow("down 0,300,1000") << QList<int> {0, 300, 1000} << 300;
        // Down stops at the third argument less the second: 600 + 300 = 900 is cut to 1000 - 300 =
        // 700.
        QTest::newRow("down 600,300,1000") << QList<int> {600, 300, 1000} << 700;
        // 100 + 300 = 400 would still lie below 450, but the limit is 450 - 300 = 150.
        QTest::newRow("down 100,300,450") << QList<int> {100, 300, 450} << 150;
    }
    void paging()
    {
        QFETCH(QList<int>, args);
        QFETCH(int, result);
        QCOMPARE(args.size() == 2 ? m_reader->pageUp(args[0], args[1]) : m_reader->pageDown(args[0], args[1], args[2]),
                 result);
    }

    // The eleven properties with their types; a null object, an invalid index and
    // an index kept from before a reset set nothing.
    void setUpItem()
    {
        RecordingView view;
        m_reader->onFileChangeClicked(1, &view, {});
        // A plain QModelIndex is not updated when the model is reset, so after the switch to A it
        // still carries B's row number and internal pointer.
        const QModelIndex stale = m_reader->index(2, 0); // B's third group: A has no such row
        const QModelIndex staleChild = m_reader->index(0, 0, stale);
        QVERIFY(stale.isValid() && staleChild.isValid());
        m_reader->onFileChangeClicked(0, &view, {});

        QObject delegate;
        // Second row of the first group, the line written for O1.
        const QModelIndex output = m_reader->index(1, 0, m_reader->index(0, 0));
        m_reader->setUpItem(&delegate, output);
        QCOMPARE(delegate.property("designator"), QVariant(QString("O1")));
        QCOMPARE(delegate.property("description"), QVariant(QString("O1 text")));
        QCOMPARE(delegate.property("type"), QVariant(int(InputOutputElement::Type::Digital_Out)));
        QCOMPARE(delegate.property("defaultColor"), QVariant(QColor("white")));
        QCOMPARE(delegate.property("onColor"), QVariant(QColor("green")));
        // The variable is handed on with its full prefix, so it can serve directly as a key of
        // "plcData".
        QCOMPARE(delegate.property("vwItem"), QVariant(QString(kHmi + "V_IO.dwOutputs")));
        // The mask column is hexadecimal: "C" is 12, that is bits 2 and 3.
        QCOMPARE(delegate.property("plcMask"), QVariant(12u));
        QCOMPARE(delegate.property("permission"), QVariant(int(CUserGroupLevel::User)));
        QCOMPARE(delegate.property("isbold"), QVariant(false));
        QCOMPARE(delegate.property("precision"), QVariant(0));
        QCOMPARE(delegate.property("isTemperature"), QVariant(false));
        // A bare QObject declares none of these names, so each one set becomes a dynamic property;
        // a twelfth would be noticed here.
        QCOMPARE(delegate.dynamicPropertyNames().size(), 11);

        QObject header;
        m_reader->setUpItem(&header, m_reader->index(1, 0));
        QCOMPARE(header.property("isbold"), QVariant(true));
        QCOMPARE(header.property("type"), QVariant(int(InputOutputElement::Type::Header)));

        // Has no result to check; the call only has to return.
        m_reader->setUpItem(nullptr, output);
        for (const QModelIndex &index : {QModelIndex(), stale, staleChild}) {
            QObject untouched;
            m_reader->setUpItem(&untouched, index);
            QVERIFY(untouched.dynamicPropertyNames().isEmpty());
            view.calls.clear();
            // With a valid index this call would record an expand, so an empty list shows that the
            // index was refused.
            m_reader->toggleExpandCollapse(&view, index, false);
            QVERIFY(view.calls.isEmpty());
        }
    }

    // As a Technician two calls restore the PLC bit, each clearing the glue word
    // first; "manual" equals the bit.
    void manualModeAsTechnician()
    {
        setLevel(CUserGroupLevel::Technician);
        setPlcValue(kManual, false);
        // Any value other than 0 will do, so that clearing the word is a real change.
        setPlcValue(kLeimTemp, 0x55);
        // Comes after the preparation so that the record holds nothing but the writes of the two
        // calls.
        sim().clear();
        m_reader->setToManual();
        QCOMPARE(manual(), QVariant(true));
        // Checked without waiting: the write has to be in the simulator by the time setToManual
        // returns.
        QCOMPARE(sim().value(kSym + kManual).toBool(), true);
        m_reader->setToManual();
        QCOMPARE(manual(), QVariant(false));
        QCOMPARE(sim().value(kSym + kManual).toBool(), false);
        // The order matters as much as the values: in both directions the glue word is cleared
        // before the bit changes.
        QCOMPARE(writeOrder(),
                 (QStringList {"dwVorwahlLeimTemp=0", "bVorwahlManuel=true", "dwVorwahlLeimTemp=0",
                               "bVorwahlManuel=false"}));
    }

    // Below Technician switching on is refused with one trace line and no write;
    // switching off is allowed.
    void manualModeAsUser()
    {
        setLevel(CUserGroupLevel::User);
        setPlcValue(kManual, false);
        const int before = refusals();
        sim().clear();
        m_reader->setToManual();
        // A write that arrived late would otherwise escape the check below.
        QTest::qWait(50);
        QVERIFY(sim().writes().isEmpty());
        QCOMPARE(manual(), QVariant(false));
        QCOMPARE(refusals(), before + 1);

        // The permission is asked for only on the way to manual, so the same user may now switch
        // off.
        setPlcValue(kManual, true);
        m_reader->setToManual();
        QCOMPARE(sim().value(kSym + kManual).toBool(), false);
        QCOMPARE(manual(), QVariant(false));
        // The single false shows that the record holds only the HMI's writes: the true set through
        // setPlcValue is not in it.
        QCOMPARE(writesOf(kManual), QVariantList {false});
    }

    // A change of the bit made at the PLC reaches "manual".
    void manualFollowsThePlc()
    {
        // A repeated initialize on a reader in use; "manual" has to follow the PLC afterwards as
        // well.
        m_reader->initialize();
        for (bool on : {true, false, true}) {
            QVERIFY(sim().setValue(kSym + kManual, on));
            // The change travels from the simulator through the link, so it is awaited and not
            // compared at once.
            QTRY_COMPARE(manual(), QVariant(on));
        }
        // Leaves the bit off for the tests that follow.
        setPlcValue(kManual, false);
        QTRY_COMPARE(manual(), QVariant(false));
    }

    void simulationPanel_data()
    {
        // The command word before the first press; "writes" are the two values expected for press
        // and release.
        QTest::addColumn<uint>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("writes");
        QTest::newRow("Start") << 0u << "start" << QVariantList {2u, 0u};
        // Reset is bit 0, and the workpiece bit has to survive it: 16 + 1 = 17 on press, 16 on
        // release.
        QTest::newRow("Reset on workpiece") << 16u << "reset" << QVariantList {17u, 16u};
        QTest::newRow("Stop") << 0u << "stop" << QVariantList {4u, 0u};
        QTest::newRow("Notaus twice") << 0u << "notaus" << QVariantList {8u, 0u};
        // This button toggles. The word starts with the bit set, so the first press writes 0 and
        // the second writes 16 again.
        QTest::newRow("workpiece twice") << 16u << "workpiece" << QVariantList {0u, 16u};
    }
    void simulationPanel()
    {
        QFETCH(uint, start);
        QFETCH(QString, action);
        QFETCH(QVariantList, writes);
        Simulation::InternalSimulationDrawer *drawer = home()->getInternalSimulationDrawerBackend();
        // The expected values build on this word, so it has to be in the HMI's map before the
        // first press.
        setPlcValue(kCommand, start);
        sim().clear();
        // The workpiece branch ignores the state and runs twice. It reads the word from the map
        // again without a wait, so its second pass depends on the first write already being there.
        for (bool state : {true, false}) {
            if (action == "start")
                drawer->setStartButtonState(state);
            else if (action == "reset")
                drawer->setResetButtonState(state);
            else if (action == "stop")
                drawer->setStopButtonState(state);
            else if (action == "notaus")
                drawer->setNotHaltButtonState(state);
            else // as the panel does: the negation of the word's workpiece bit
                drawer->setWerkstueckButtonState(
                    !drawer->getWerkstueckButtonState(AppService::getPlcData()->value(kHmi + kCommand).toUInt()));
        }
        QCOMPARE(writesOf(kCommand), writes);
    }

    void lampTests()
    {
        Simulation::InternalSimulationDrawer *drawer = home()->getInternalSimulationDrawerBackend();
        // 3 has bits 0 and 1 set and satisfies both lamps. Bit 0 alone is not enough for red, nor
        // bit 1 alone for blue.
        QVERIFY(drawer->checkIfRedLightReady(3));
        QVERIFY(drawer->checkIfBlueLightReady(3));
        QVERIFY(!drawer->checkIfRedLightReady(1));
        QVERIFY(!drawer->checkIfBlueLightReady(2));
        // 15 sets the four button bits below the workpiece bit, 16 sets that bit alone.
        QVERIFY(!drawer->getWerkstueckButtonState(15));
        QVERIFY(drawer->getWerkstueckButtonState(16));
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("page") << "qrc:/Forms/Pages/Service/InputOutput.qml";
        QTest::newRow("panel") << "qrc:/Forms/Dialogs/InternalSimulationDrawer.qml";
        QTest::newRow("tree view") << "qrc:/import/VorlaControls/CustomTreeView.qml";
        QTest::newRow("entry") << "qrc:/import/VorlaControls/VarIn.qml";
        QTest::newRow("value") << "qrc:/import/VorlaControls/VarOut.qml";
        QTest::newRow("home page") << "qrc:/Forms/Pages/Home/Home.qml";
    }
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        // The pages are loaded in the main window's engine, so they find the context and import
        // paths that engine was given.
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The home page shows the panel only while "simulationActive" is true, and opens
    // the I/O page, which fills its rows without a warning.
    void homePage()
    {
        auto *homePage = VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>();
        // The lookups below go through this object; without it the test would use a null pointer.
        QVERIFY(homePage);
        // The panel and the I/O page are made when they are first shown.
        QVERIFY(!homePage->findChild<QQuickItem *>("internalSimulationDrawer"));
        QVERIFY(!homePage->findChild<QQuickItem *>("inputOutputScreen"));
        QQmlPropertyMap *control = home()->controlPropertyData();
        // Empties the value first, so that inserting false is a change even if it was false
        // before, and that change must not create the panel.
        control->clear(QStringLiteral("simulationActive"));
        control->insert(QStringLiteral("simulationActive"), false);
        QVERIFY(!homePage->findChild<QQuickItem *>("internalSimulationDrawer"));
        control->insert(QStringLiteral("simulationActive"), true);
        // Looked up right after the insert, so the panel has to be created synchronously.
        auto *drawer = homePage->findChild<QQuickItem *>("internalSimulationDrawer");
        QVERIFY(drawer);
        QVERIFY(drawer->isVisible());
        // At the page's right edge, open.
        const auto *homeItem = qobject_cast<QQuickItem *>(homePage);
        QVERIFY(homeItem);
        // Maps the panel's right edge into the page: its x has to equal the page's width, which a
        // closed or shifted panel would not give.
        QCOMPARE(drawer->mapToItem(homeItem, QPointF(drawer->width(), 0)).x(), homeItem->width());
        control->insert(QStringLiteral("simulationActive"), false);
        QVERIFY(!drawer->isVisible());
        // Kept: shown again, the same panel.
        control->insert(QStringLiteral("simulationActive"), true);
        // The same address shows that hiding did not destroy the panel and showing did not build a
        // second one.
        QCOMPARE(homePage->findChild<QQuickItem *>("internalSimulationDrawer"), drawer);
        QVERIFY(drawer->isVisible());
        control->insert(QStringLiteral("simulationActive"), false);

        // Drops the calls recorded so far, so that the list compared below contains just the one
        // made here.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // Starts after the panel checks, so only messages from opening and filling the I/O page
        // count.
        WarningCapture capture;
        VorlaFixture::BackendFixture::evaluate("homeScreen.showInputOutputScreen()");
        auto *page = homePage->findChild<QQuickItem *>("inputOutputScreen");
        QVERIFY(page && page->isVisible());
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList {"showInputOutputScreen()"});
        QCOMPARE(page->property("tabNames").toStringList(), (QStringList {"TabA", "TabB"}));
        // Expands the first group so that its child rows are built too; the direct connection runs
        // the call before the next line.
        QVERIFY(QMetaObject::invokeMethod(page->findChild<QQuickItem *>("ioTree"), "expand", Qt::DirectConnection,
                                          Q_ARG(QVariant, m_reader->getAllHeaders().value(0))));
        // Lets the event loop run, so that delegates and bindings evaluated later can still log
        // their warnings.
        QTest::qWait(100);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
        VorlaFixture::BackendFixture::evaluate("homeScreen.showHomeScreen()");
        QVERIFY(!page->isVisible());
    }
};

// RecordingView and the test class carry Q_OBJECT in a source file, so the moc output has to be
// included after both definitions.
PANEL_GUI_TEST_MAIN(TestIoMonitorModel)
#include "tst_iomonitormodel.moc"
