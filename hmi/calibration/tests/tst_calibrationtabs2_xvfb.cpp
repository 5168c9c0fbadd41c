// End to end on a virtual X server: the calibration page of the running backend against
// the PLC simulator with the PLC program's "axes" model. The operator resets the offsets
// of the top radius scraper to zero, once on a working link and once with a reference
// write lost on the way to the PLC.

#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/plcsim/behaviours.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/plcvalues.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Full prefix of the simulator's symbol names. Calls on sim() take kSym plus the path, while
// AppService::getValue() takes kHmi plus the same path, so a path is kept without either prefix
// until it is used.
const QString kSym = QStringLiteral("Application.GV_Visu.");
using VorlaFixture::kHmi;

using TestSupport::findItem;

// Returns the lines of the current year's log file, or an empty list when the file cannot be
// opened. Empty parts are skipped so that last() is the last line written and not the empty text
// behind a closing newline. Callers must test for an empty list before they use last().
QStringList logLines()
{
    QFile file(Config::Constants::strTESTLAUF_DIR + QString::number(QDate::currentDate().year())
               + QStringLiteral("_Log.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// One backend and one simulator serve all rows: initTestCase() starts them and cleanupTestCase()
// stops them. What a row leaves behind in the parameter file, the PLC values or the trace is
// therefore still there for the next one, and scraperReset0() sets up again what it depends on.
class TestCalibrationTabs2Xvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Asks the running QML engine for the aggregate at each call instead of keeping a pointer. The
    // result is null when the name does not resolve to such an object, so the call is of use only
    // after start().
    static CCalibrationAggregate *calibration()
    {
        return qobject_cast<CCalibrationAggregate *>(
            VorlaFixture::BackendFixture::evaluate("calibrationAggregateBackend").value<QObject *>());
    }
    // Clicks the middle of an item as an operator would, through the window and not by calling a
    // handler. The item must exist and be visible. A failed check here leaves this helper only;
    // the calling test function runs on with the failure recorded.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        QTest::qWait(200); // positioners place their delegates at the next polish
        // mouseClick() on a window wants window coordinates, while the item knows only its own: an
        // item 40 wide and 20 high is hit at its local point (20, 10), mapped to the scene.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(50);
    }
    // The PLC's value as the backend has received it.
    void setAtPlc(const QString &path, const QVariant &value)
    {
        // The write goes to the simulator and reaches the backend some time later, hence the
        // waiting comparison. Both sides are compared as text, so a difference in integer type
        // between the PLC value and the literal does not matter.
        QVERIFY(sim().setValue(kSym + path, value));
        QTRY_COMPARE(AppService::getValue(kHmi + path).toString(), value.toString());
    }

private slots:
    void initTestCase()
    {
        // The clicks are meant to pass through a real X connection. A run on another platform
        // plugin, such as offscreen, stops here.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An automatic machine of the 2016 series with radius scrapers: controller R2.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 60081}}));
        // Positions 20 and 21 get the starting values 300 and 200, from which the reset later
        // subtracts the typed offsets. Positions 18 and 19 start at other values than zero, so
        // that their reset to 0 can be seen.
        QVERIFY(VorlaFixture::writeParameterModule(
            1, {{0, 0x49}, {18, 100}, {19, 50}, {20, 300}, {21, 200}, {72, 10}, {98, 0}, {99, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(2, {{3, -1000}, {4, 1000}, {7, 77}, {8, 88}}));
        std::unique_ptr<PlcSim::Behaviour> axes = PlcSim::BehaviourRegistry::create(QStringLiteral("axes"));
        QVERIFY(axes);
        // Ownership of the behaviour passes to the simulator; axes is empty afterwards. It is
        // attached before start(), so the backend meets a PLC whose axes already react.
        sim().addBehaviour(std::move(axes));
        sim().setTickInterval(50);
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // The reference writes lost (all sends of the write) are named by their axis
    // blocks; the page turns green only when the PLC holds both references.
    void scraperReset0_data()
    {
        // Each row lists axis blocks, not full symbols. The test appends the name of the reference
        // command, both to arm the loss and to build what it expects.
        QTest::addColumn<QStringList>("lost");
        QTest::newRow("working link") << QStringList();
        QTest::newRow("horizontal reference lost") << QStringList {"V_AxisRZOH"};
        QTest::newRow("both references lost") << QStringList {"V_AxisRZOH", "V_AxisRZOV"};
    }
    void scraperReset0()
    {
        QFETCH(QStringList, lost);
        // The preceding row has left 0, 0, 288 and 205 in positions 18 to 21. The module is
        // written afresh and reloaded, so that every row starts from 100, 50, 300 and 200.
        QVERIFY(VorlaFixture::writeParameterModule(
            1, {{0, 0x49}, {18, 100}, {19, 50}, {20, 300}, {21, 200}, {72, 10}, {98, 0}, {99, 0}}));
        Parameters::ParameterAccess::ReLoad(1);
        setAtPlc(QStringLiteral("V_Maschine.Ag015_KZ.byStateKantenstaerke"), 0);
        setAtPlc(QStringLiteral("V_Maschine.Prog.byKantentyp"), 1);
        setAtPlc(QStringLiteral("V_Maschine.Prog.byFraesertyp"), 0);

        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showCalibrationScreen()"));
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QQuickItem *page =
            qvariant_cast<QQuickItem *>(findItem(home, QStringLiteral("calibrationLoader"))->property("item"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());

        // The top radius scraper's tab.
        click(findItem(page, QStringLiteral("tabPage7")));
        // Page types count from 0, the tab names from 1: tabPage7 gives type 6.
        QCOMPARE(calibration()->pageType(), 6);
        // The item is looked up again at each poll, because it may not exist yet when the tab has
        // just been clicked.
        QTRY_VERIFY(findItem(page, QStringLiteral("m_ib_grb02_Reset0"))
                    && findItem(page, QStringLiteral("m_ib_grb02_Reset0"))->isVisible());

        // The check box of group box 1 switches the scraper's preselection bit, with the tab's label.
        QQuickItem *box = findItem(page, QStringLiteral("m_cb_grb01_03"));
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->property("text").toString(),
                 calibration()->controlPropertyData()->value("m_cb_grb01_03.LocalizedText").toString());
        // Two empty texts would also have passed the comparison above.
        QVERIFY(!box->property("text").toString().isEmpty());

        // Group box 2 entered, the two offsets typed.
        click(findItem(page, QStringLiteral("m_ib_Select_grb02")));
        QCOMPARE(calibration()->controlPropertyData()->value("lbStatus.Text").toString(),
                 QStringLiteral("RadienziehPerfekterSpan"));
        const QList<QPair<const char *, const char *>> entries = {{"m_VarIn_grb02_01", "0.12"},
                                                                  {"m_VarIn_grb02_02", "-0.05"}};
        // commit() is called through the meta-object, as the field is a QML item without a C++
        // type here. Its return value tells whether the field took the entry.
        for (const auto &entry : entries) {
            QQuickItem *field = findItem(page, QLatin1String(entry.first));
            QVERIFY(field);
            QVariant accepted;
            QVERIFY(QMetaObject::invokeMethod(field, "commit", Q_RETURN_ARG(QVariant, accepted),
                                              Q_ARG(QVariant, QString::fromLatin1(entry.second))));
            QVERIFY(accepted.toBool());
        }
        // The offsets are held as whole hundredths: "0.12" becomes 12 and "-0.05" becomes -5.
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.050_RZ_OffWerkObenHoriz")).toInt(), 12);
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.050_RZ_OffWerkObenVert")).toInt(), -5);

        // Empties the record of writes, so that sim().writes() below holds only what the reset
        // causes. The losses are armed after that and before the click.
        sim().clear();
        for (const QString &block : lost)
            sim().dropWritesOf(kSym + block + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue"), 0, 1);
        // The trace keeps growing over the rows. Its present length marks where this row's
        // messages begin.
        const int traceFrom = VorlaFixture::BackendFixture::traceTexts().size();
        click(findItem(page, QStringLiteral("m_ib_grb02_Reset0")));

        // The parameter file.
        Parameters::ParameterAccess::ReLoad(1);
        // The offsets in 18 and 19 become 0 and their amounts move into 20 and 21: 300 - 12 = 288
        // and 200 - (-5) = 205. The file must hold this in every row, even when the references
        // were lost.
        QCOMPARE((QList<qint32> {Parameters::ParameterAccess::Get(1, 18), Parameters::ParameterAccess::Get(1, 19),
                                 Parameters::ParameterAccess::Get(1, 20), Parameters::ParameterAccess::Get(1, 21)}),
                 (QList<qint32> {0, 0, 288, 205}));
        // At the simulator: the references that got through, then the request, and the
        // re-initialisation.
        QStringList expectedOrder;
        // A lost write does not show up in the simulator's record, so it is left out of the
        // expected order. With V_AxisRZOH lost, V_AxisRZOV's reference and then the request
        // remain; with both lost, the request stands alone.
        for (const QString &block : {QStringLiteral("V_AxisRZOH"), QStringLiteral("V_AxisRZOV")})
            if (!lost.contains(block))
                expectedOrder << block + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue");
        expectedOrder << QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz");
        QStringList order;
        for (const PlcSim::WriteRecord &write : sim().writes()) {
            const QString name = write.name.mid(kSym.size());
            if (name.endsWith(QLatin1String(".cmd.di0x4B_WriteReferenzWithValue"))
                || name == QLatin1String("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz"))
                order << name;
        }
        // The sequence counts, not just the set: the axes take over their pending references when
        // the request arrives, so a request sent ahead of them would find nothing to take.
        QCOMPARE(order, expectedOrder);
        // Only this one bit is tested; the word carries other preselections as well.
        QTRY_VERIFY(sim().value(kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu")).toUInt()
                    & 0x200000u);
        // The entries are zero either way: the offsets are stored.
        QCOMPARE(AppService::getValue(QStringLiteral("Eich.050_RZ_OffWerkObenHoriz")).toInt(), 0);
        const QStringList lines = logLines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().contains(QStringLiteral("Calibration;RZ_O;Offset;Reset0;RZOH_Ist=")),
                 qPrintable(lines.last()));
        const QStringList traces = VorlaFixture::BackendFixture::traceTexts().mid(traceFrom);
        const QStringList refusals = traces.filter(QStringLiteral("did not confirm the reference"));
        if (lost.isEmpty()) {
            // After a tick the axes have taken the references as positions.
            QTRY_COMPARE(sim().value(kSym + QStringLiteral("V_AxisRZOH.diIstPosOhneKorrektur")).toInt(), 77);
            QTRY_COMPARE(sim().value(kSym + QStringLiteral("V_AxisRZOV.diIstPosOhneKorrektur")).toInt(), 77);
            // The simulator sets the command back to -1 once an axis has taken its reference, and
            // drops the request flag.
            QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisRZOH.cmd.di0x4B_WriteReferenzWithValue")).toInt(), -1);
            QCOMPARE(sim().value(kSym + QStringLiteral("V_AxisRZOV.cmd.di0x4B_WriteReferenzWithValue")).toInt(), -1);
            QCOMPARE(sim().value(kSym + QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlReferenz")).toBool(), false);
            QCOMPARE(calibration()->controlPropertyData()->value("lbStatus.BackColor").toString(),
                     QStringLiteral("green"));
            QVERIFY2(lines.last().contains(QStringLiteral(";RZOH_Eich=0.77;RZOV_Eich=0.77;")),
                     qPrintable(lines.last()));
            QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join('\n')));
        } else {
            // The file, the zeroed entries and the log line are the same as on a working link.
            // Only the colour and the trace tell the operator that the PLC lacks a reference.
            QCOMPARE(calibration()->controlPropertyData()->value("lbStatus.BackColor").toString(),
                     QStringLiteral("red"));
            // One trace line that names every reference the PLC does not hold.
            QCOMPARE(refusals.size(), 1);
            // Compared in both directions: a lost reference must be named, and one that arrived
            // must not be.
            for (const QString &block : {QStringLiteral("V_AxisRZOH"), QStringLiteral("V_AxisRZOV")})
                QCOMPARE(refusals.first().contains(block + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue")),
                         lost.contains(block));
        }
        sim().dropWritesOf(QString(), 0, 0);
    }
};

int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestCalibrationTabs2Xvfb>(argc, argv, QSize(1280, 800));
}

#include "tst_calibrationtabs2_xvfb.moc"
