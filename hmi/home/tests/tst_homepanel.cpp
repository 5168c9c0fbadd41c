/*
 * Qt Test cases that drive the home page's backend and its QML panel inside a running HMI, with a
 * simulator in the PLC's place. One fixture is started for the whole class, and the tests share
 * its simulator, the home page object and its map of control keys. A typical case writes parameter
 * files, calls the start-up routine or a slot, and checks the map, the simulated PLC or the QML
 * items. Values reach the other side with a delay, so presets are awaited before a slot runs.
 * State survives between cases, so a case sets up the keys it depends on.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/programdata.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Presets the panel's display size as the start-up would measure it.
class CBackendTestAccess
{
public:
    // Writes the static member of CBackend directly, so a test can pretend to run on a 15-inch or
    // 21-inch panel. The value stays until it is overwritten; cleanup() puts it back to 10 after
    // each test.
    static void setHardwareDisplaySize(quint16 size) { CBackend::m_hardwareDisplaySize = size; }
};

namespace {

// The simulator's symbol names start with this prefix. The QML side and the control map address
// the same variables with a longer "Ch1.ELxx_PLC." form and with GV_VISU in capitals, so the two
// spellings can't be exchanged.
const QString kPrefix = QStringLiteral("Application.GV_Visu.V_Maschine.");
// First of two separate command words. Bit 0x200000 occurs in both: here the tests expect it after
// a parameter change, in the second word after a cancelled warm-up, so a check has to name the
// right word.
const QString kCmd = kPrefix + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kCmd2 = kPrefix + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kStatusWord = kPrefix + QStringLiteral("Ma000_Ma.Status.dwStatusVonPLC");
const QString kSetup = kPrefix + QStringLiteral("Prog.bSetup");
const QString kProgNr = kPrefix + QStringLiteral("Prog.iProgNr");

using KeyValues = QList<QPair<QString, QVariant>>;

} // namespace

// Makes the list usable as a QTest data column and with QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace, and the alias is needed because the comma inside
// QPair<QString, QVariant> would split the macro's argument.
Q_DECLARE_METATYPE(KeyValues)

// Stands in for the backend's write of a field's entry.
class RecordingBackend : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival and never merged, so a test can tell one write from two writes of
    // the same value.
    QList<QPair<QString, QVariant>> writes;
    // Q_INVOKABLE lets the QML field call this on the context object named "backend". The name and
    // signature have to match that call, or the write would not be recorded.
    Q_INVOKABLE void setData(const QString &name, const QVariant &value) { writes.append({name, value}); }
};

// The home page's machine panel backend: the initial control state for several
// machines, the slots of the keys and fields, against the running backend and the
// simulated PLC.
class TestHomePanel : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Null until initTestCase has started the fixture. The object comes from CBackend and is not
    // deleted here.
    CHomeScreen *m_home = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Dereferences m_home without a check, so it may be used only after initTestCase has set the
    // pointer.
    ControlDataMap &map() { return *m_home->controlPropertyData(); }
    // Reads through 64 bits and then keeps the low 32, so a command word with its top bit set
    // arrives as a plain unsigned value. It shows what the simulator holds, which can be ahead of
    // or behind the HMI's own copy.
    quint32 simWord(const QString &name) { return quint32(sim().value(name).toULongLong()); }

    // Writes the machine's parameter modules and reloads them.
    static void machine(qint32 type, qint32 options, qint32 options98, qint32 displaySize,
                        const QMap<int, qint32> &module0Extra = {})
    {
        // The type is inserted last, so it wins even if the extra values carry an entry under the
        // same key. simulationKeys() uses the extra values to set word 97 of module 0.
        QMap<int, qint32> module0 = module0Extra;
        module0.insert(Config::Constants::byPLC0_000_MA_Typ, type);
        QVERIFY(VorlaFixture::writeParameterModule(0, module0));
        // Module 1 carries the option words 0 and 98, the stored display size in 72 and
        // temperature limits in 74 to 77. The tests find these again: 40 as the nozzle field's
        // lower limit, 90 as the cap of its upper limit and 95 as the upper limit of
        // myVarIn020_LW_ZL_TempLH.
        QVERIFY(VorlaFixture::writeParameterModule(
            1, {{0, options}, {72, displaySize}, {74, 40}, {75, 90}, {76, 50}, {77, 95}, {98, options98}}));
        // These two become KantenHoehe.LimitMin and KantenHoehe.LimitMax, which the first row of
        // initialState checks as 80 and 650.
        QVERIFY(VorlaFixture::writeParameterModule(4, {{3, 80}, {4, 650}}));
        // The modules were written as files, while the HMI reads its parameters through
        // ParameterAccess. The reload has to come after the last write, so that the code under
        // test sees this machine and not the previous one.
        Parameters::ParameterAccess::ReloadAll();
    }
    // The control map outlives a test, and some keys are set for certain machines only. Without
    // the clearing, MA_TYP from the 600611 row would still be there in the manual 60081 row, which
    // expects it to be absent.
    void runInit()
    {
        // A cleared key reads as an invalid value.
        for (const char *key : {"MA_TYP", "myVarIn020_LW_Temp.LimitMin", "myVarIn020_LW_Temp.LimitMax"})
            map().clear(QLatin1String(key));
        m_home->initHomeControlData();
    }
    // Looks the item up by its object name in the running main window on each call. The result is
    // null when the window or the item does not exist, for instance for a page that is made only
    // when first shown, so callers check it.
    static QQuickItem *panelItem(const QString &name)
    {
        QObject *root = VorlaFixture::BackendFixture::mainWindow();
        return root ? root->findChild<QQuickItem *>(name) : nullptr;
    }
    // A press and release at a point of an item (its centre by default), through the
    // window as a finger would give it.
    static void clickItem(QQuickItem *item, QPointF at = QPointF(-1, -1))
    {
        // Only a negative x selects the centre. A caller that passes its own point has to give
        // item coordinates with x at 0 or more; programKeyHalves() uses this to hit one half of a
        // key.
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        QQuickWindow *window = item->window();
        // The events go to the window and not to the item, so the point has to be in scene
        // coordinates. The window then picks the receiver itself, which means that anything lying
        // over the item takes the touch instead; call uncoverPanel() first.
        const QPointF point = item->mapToScene(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, point, window->mapToGlobal(point.toPoint()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        // The release names the left button as the one that changed, but reports no button as
        // still held. Both events are sent synchronously, so the handlers that run directly on
        // them are done when this helper returns.
        QMouseEvent release(QEvent::MouseButtonRelease, point, point, window->mapToGlobal(point.toPoint()),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
    // The arguments of the home page's last call of that name; empty for none.
    static QVariantList lastHomeCall(const QString &name)
    {
        // The page's call record is fetched once and searched from the end, so the newest call of
        // that name wins. A call recorded without arguments looks the same as no call at all; use
        // homeCallCount() where the difference matters.
        const QVariantList calls = VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.calls")).toList();
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->toMap().value(QStringLiteral("name")).toString() == name)
                return it->toMap().value(QStringLiteral("args")).toList();
        return {};
    }
    // Counts the recorded calls of one name. Clear the record with clearHomePageCalls() before the
    // action, or calls of earlier cases are counted too.
    static int homeCallCount(const QString &name)
    {
        return VorlaFixture::BackendFixture::homePageCallArguments(name).size();
    }
    // Nothing lies over the panel: no message box, no station page (the earlier
    // cases leave some open), no number pad.
    static void uncoverPanel()
    {
        // Station pages are hidden before the home screen is shown. The message boxes are then
        // hidden one by one as items, and a box that is not found is skipped.
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.hideSetupScreens()"));
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showHomeScreen()"));
        for (const char *name : {"messageBox", "errorMessageBox", "plainMessageBox"})
            if (QQuickItem *box = panelItem(QLatin1String(name)))
                box->setVisible(false);
        closeNumberPad();
        // Gives the page time to react to the hiding, so that a touch sent right afterwards meets
        // the panel.
        TestSupport::settle(50);
    }
    static void closeNumberPad()
    {
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.hideNumericKeyPad()"));
    }
    // Sets the setup flag at the PLC and waits until the HMI has it.
    void setSetup(bool on)
    {
        // The write goes out through the HMI's variable, and the wait polls the simulator's value.
        // QML reads its own copy through plcData, so a test that touches items has to wait for
        // that copy as well, as touchEndTrimming() does.
        HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(on);
        QTRY_COMPARE(sim().value(kSetup).toBool(), on);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<KeyValues>();
        // The parameter files are written before the fixture starts, so the backend already finds
        // a valid machine during its own start-up.
        machine(601242, 32768 | 256 | 1024, 0, 10);
        // The hot-air unit's cartridge diagnosis flag, which the machine's symbol list
        // of the simulator lacks.
        const QString error =
            m_fixture.prepare(QStringLiteral("Application.GV_Visu.V_Maschine.Ag020_LW.bDiagnoseAktiv_TR;BOOL\n"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A short cycle of 20 ms keeps the many waits for values small. Fixed waits in the tests,
        // such as 200 ms, cover several of these cycles.
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        // The home page object is fetched only after a successful start, and from here on map() is
        // usable.
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(m_home);
        // The pages are laid out (and take touches) once the window is shown.
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // QTest runs this after each test function and each data row, also after a failed one. Only
    // the hardware size and the setup flag are restored here; other keys, such as
    // byPLC1_Displaysize in the map, have to be put back by the test that changed them.
    void cleanup()
    {
        CBackendTestAccess::setHardwareDisplaySize(10);
        setSetup(false);
    }

    // ---- initial state -------------------------------------------------------------

    void initialState_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<qint32>("options");
        QTest::addColumn<qint32>("options98");
        QTest::addColumn<KeyValues>("keys");
        // Keys that must have no value at all after the initialisation, which differs from a key
        // that is present and false.
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("cornerImages");
        QTest::addColumn<QStringList>("pressureImages");
        const QString hand = QStringLiteral("qrc:/icons/IconHandWhite.png");
        const QString handOff = QStringLiteral("qrc:/icons/IconHandWhiteDisabled.png");
        const QStringList erPlain {"Image_044_ER_Eckenrunden_0", "Image_044_ER_VO_Aus_0", "Image_044_ER_HI_Aus_0",
                                   "Image_044_ER_Eckenrunden_1"};
        const QStringList apPlain {"Image_022_AP_Anpress_0", "Image_022_AP_AnpressHoch_0"};
        const QString vertTarget =
            QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag045_NU.diVertVisuNuttiefeSoll");

        // The options word has no bit 1, and the row expects the edge thickness and height fields
        // hidden and Programm.Aggregate.012_DB at 1. The next row sets bit 1 and expects both
        // fields visible and the same value at 0. The limits 80, 650, 40 and 95 are those written
        // by machine().
        QTest::newRow("601242 grooving, 256, 1024")
            << 601242 << (32768 | 256 | 1024) << 0
            << KeyValues {{"m_pb045_NU_Nuten_H.Visible", true},
                          {"m_pb045_NU_Nuten_V.Visible", true},
                          {"myVarIn045_NU_NutenVertSoll.VWItemTargetName", vertTarget},
                          {"myVarIn045_NU_NutenVertSoll.VWItem.DecPoint", 2},
                          {"m_pb053_PO_Polier.Visible", true},
                          {"m_pb051_FZ_FlZiehklinge.Visible", true},
                          {"m_pb051_FZ_FlZiehklinge.Enabled", true},
                          {"m_pb051_FZ_FlZiehklinge.iconHandSource", hand},
                          {"m_pb000_MA_Beleucht.Visible", false},
                          {"myVarIn012_DB_H\u00f6he.Visible", false},
                          {"myVarIn040_FA_Kantenstaerke.Visible", false},
                          {"m_pb040_FA.Enabled", false},
                          {"m_pb050_RZ_RaZiehklinge.Enabled", false},
                          {"m_pb050_RZ_RaZiehklinge.iconHandSource", handOff},
                          {"m_pb044_ER_Eckenrunden.Enabled", false},
                          {"m_pb022_AP_Anpress.iconHandVisible", true},
                          {"m_pb040_FA_Lineal.iconHandVisible", true},
                          {"m_pb043_KF_KombiFras_Oben.iconHandVisible", false},
                          {"m_pb031_KA_KappenSchwenk_Hand.Visible", false},
                          {"Programm.Aggregate.012_DB", 1},
                          {"Programm.Aggregate.040_FA", 1},
                          {"Programm.Aggregate.050_RZ", 3},
                          {"Programm.Aggregate.044_ER", 3},
                          {"Kantenstaerke.LimitMax", 0},
                          {"KantenHoehe.LimitMin", 80},
                          {"KantenHoehe.LimitMax", 650},
                          {"myVarIn020_LW_ZL_TempD.LimitMin", 40},
                          {"myVarIn020_LW_ZL_TempLH.LimitMax", 95}}
            << QStringList {"MA_TYP"} << erPlain << apPlain;
        // The type is expected as a number under MA_TYP, and the corner rounding and pressure
        // pictures come from the T21 lists here, unlike in the other rows. Options 1 | 64 give 65;
        // the radius scraper is enabled, while in the first row, without 64, it is disabled with
        // the greyed hand.
        QTest::newRow("450311 automatic with radius scraper")
            << 450311 << (1 | 64) << 0
            << KeyValues {{"MA_TYP", 450311u},
                          {"myVarIn040_FA_Kantenstaerke.Visible", true},
                          {"MainManuServoMotor.enable", true},
                          {"m_pb012_DB_Hohe.Visible", true},
                          {"myVarIn012_DB_H\u00f6he.Visible", true},
                          {"Programm.Aggregate.012_DB", 0},
                          {"m_pb045_NU_Nuten_H.Visible", false},
                          {"m_pb045_NU_Nuten_H.Enabled", false},
                          {"m_pb051_FZ_FlZiehklinge.Visible", true},
                          {"m_pb050_RZ_RaZiehklinge.Enabled", true},
                          {"m_pb050_RZ_RaZiehklinge.iconHandSource", hand},
                          {"m_pb050_RZ_RaZiehklinge.iconHandVisible", false},
                          {"m_pb051_FZ_FlZiehklinge.iconHandVisible", true},
                          {"m_pb043_KF_KombiFras_Unten.iconHandVisible", true},
                          {"m_pb031_KA_KappenSchwenk_Hand.Visible", true},
                          {"m_pb055_WS_Retour.Visible", false}}
            << QStringList {}
            << QStringList {"Image_044_T21_ER_Eckenrunden_0", "Image_044_T21_ER_VO_Aus_0", "Image_044_T21_ER_HI_Aus_0",
                            "Image_044_T21_ER_Eckenrunden_1"}
            << QStringList {"Image_022_AP_Anpress_T21_0", "Image_022_AP_AnpressHoch_T21_0"};
        // Word 98 carries 512, which switches on the workpiece return key and its indicator. The
        // 450311 row leaves that word at 0 and expects the key hidden.
        QTest::newRow("600611 automatic, workpiece return")
            << 600611 << 1 << 512
            << KeyValues {{"MA_TYP", 600611u},
                          {"m_pb055_WS_Retour.Enabled", true},
                          {"m_pb055_WS_Retour.Visible", true},
                          {"m_sh055_WS_Retour.Enabled", true},
                          {"m_pb022_AP_Anpress.iconHandVisible", true},
                          {"m_pb051_FZ_FlZiehklinge.iconHandVisible", false},
                          {"m_pb043_KF_KombiFras_Oben.iconHandVisible", true},
                          {"m_pb050_RZ_RaZiehklinge.iconHandVisible", false},
                          {"m_pb031_KA_KappenSchwenk_Hand.Visible", false},
                          {"m_pb045_NU_Nuten_V.Visible", false}}
            << QStringList {} << erPlain << apPlain;
        // Option 16384 brings the two-motor corner rounding key, which is expected visible but
        // disabled. The picture list for the plain corner rounding key has five entries here
        // instead of four.
        QTest::newRow("manual 60081, two-motor corner rounding, swivel motor")
            << 60081 << (8192 | 16384) << 4 << KeyValues {{"myVarIn040_FA_Kantenstaerke.Visible", false},
                                                          {"MainManuServoMotor.enable", false},
                                                          {"m_pb031_KA_KappenSchwenk.Enabled", false},
                                                          {"Programm.Aggregate.031_KA_Schwenk", 3},
                                                          {"m_pb031_KA_KappenSchwenk_Hand.Visible", true},
                                                          {"m_pb031_KA_KappenSchwenk_Hand.Source", handOff},
                                                          {"m_pb022_AP_Anpress.iconHandVisible", true},
                                                          {"m_pb043_KF_KombiFras_Oben.iconHandVisible", false},
                                                          {"m_pb044_ER_Eckenrunden2M.Visible", true},
                                                          {"m_pb044_ER_Eckenrunden2M.Enabled", false},
                                                          {"m_pb_ERG_WS_043_KF_TBO.imageIndex2", 0},
                                                          {"m_pb045_NU_Nuten_H.Visible", false},
                                                          {"m_pb015_InfrarotLampe.Enabled", false},
                                                          {"Programm.Aggregate.015_KZ_Lampe", 1}}
            << QStringList {"MA_TYP"}
            << QStringList {"Image_044_brett_0", "Image_044_brett_SMK_vo", "Image_044_brett_SMK_hi",
                            "Image_044_brett_SMK_hivo", "Image_044_brett_1"}
            << apPlain;
    }
    void initialState()
    {
        QFETCH(qint32, type);
        QFETCH(qint32, options);
        QFETCH(qint32, options98);
        QFETCH(KeyValues, keys);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, cornerImages);
        QFETCH(QStringList, pressureImages);
        machine(type, options, options98, 10);
        runInit();
        for (const auto &key : keys) {
            // Keys that start with Programm.Aggregate. belong to the program data and are read
            // from AppService; the others are read from the home page's control map.
            const QVariant actual = key.first.startsWith(QLatin1String("Programm.Aggregate."))
                ? AppService::getValue(key.first)
                : map().value(key.first);
            // Checked first, because a missing key converts to an empty string or to 0 and false,
            // and could then be taken for an expected value.
            QVERIFY2(actual.isValid(), qPrintable(key.first));
            // The text comparison is the second chance for values that are equal but stored with
            // different types, such as a number kept as text. The failure message names the key
            // and its actual value, since one row checks many keys.
            QVERIFY2(actual == key.second || actual.toString() == key.second.toString(),
                     qPrintable(key.first + QStringLiteral(": ") + actual.toString()));
        }
        for (const QString &key : absent)
            QVERIFY2(!map().value(key).isValid(), qPrintable(key));
        QCOMPARE(m_home->getImageList(QStringLiteral("m_pb044_ER_Eckenrunden")), cornerImages);
        QCOMPARE(m_home->getImageList(QStringLiteral("m_pb022_AP_Anpress")), pressureImages);
        // The glue pot temperature limits come only with their glue list definition.
        const bool definition = CL_Home::Util::proglinedataDEF_SOLLTE != nullptr;
        QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_Temp.LimitMin")).isValid(), definition);
        QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_Temp.LimitMax")).isValid(), definition);
        if (definition)
            QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_Temp.LimitMax")).toInt(),
                     int(CL_Home::Util::proglinedataDEF_SOLLTE->getValueMAX()));
    }

    // With option 16384 the upper and the lower key have their own picture lists. Their order is
    // part of the contract, since the pictures are chosen by index: the first, the fifth and the
    // last of nine are pinned down here.
    void twoMotorLists()
    {
        machine(60081, 16384, 0, 10);
        runInit();
        const QStringList upper = m_home->getImageList(QStringLiteral("m_pb044_ER_Eckenrunden2M_Oben"));
        const QStringList lower = m_home->getImageList(QStringLiteral("m_pb044_ER_Eckenrunden2M_Unten"));
        QCOMPARE(upper.size(), 9);
        QCOMPARE(upper.first(), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_OF0"));
        QCOMPARE(upper.last(), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_Inaktiv"));
        QCOMPARE(lower.at(4), QStringLiteral("Image_044_ER2M_Unten_VO1_HI1_UF1"));
    }

    // The first initialState row without option 1024: 32768 | 256 gives 33024. There the polishing
    // key is visible; here both the key and its indicator have to be off and the unit's state has
    // to be 3.
    void groovingWithoutPolishing()
    {
        machine(601242, 32768 | 256, 0, 10);
        runInit();
        for (const char *key : {"m_pb053_PO_Polier.Enabled", "m_pb053_PO_Polier.Visible", "m_sh053_PO_Polier.Enabled",
                                "m_sh053_PO_Polier.Visible"})
            QCOMPARE(map().value(QLatin1String(key)).toBool(), false);
        QCOMPARE(AppService::getValue(QStringLiteral("Programm.Aggregate.053_PO")).toInt(), 3);
    }

    // The column "saved" tells whether the stored size gets replaced on disk. On a 15-inch panel a
    // stored 21 is too large and becomes 15, and 12 also becomes 15 although it is smaller, while
    // 10 stays 10. A stored 0 is replaced by the measured size.
    void displaySize_data()
    {
        QTest::addColumn<int>("hardware");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("saved");
        QTest::newRow("21 on a 15-inch panel") << 15 << 21 << 15 << true;
        QTest::newRow("12 on a 15-inch panel") << 15 << 12 << 15 << true;
        QTest::newRow("10 on a 15-inch panel") << 15 << 10 << 10 << false;
        QTest::newRow("21 on a 21-inch panel") << 21 << 21 << 21 << false;
        QTest::newRow("0 on the offscreen panel") << 10 << 0 << 10 << true;
    }
    void displaySize()
    {
        QFETCH(int, hardware);
        QFETCH(int, stored);
        QFETCH(int, expected);
        QFETCH(bool, saved);
        // The hardware size has to be set before runInit(), because the initialisation compares it
        // with the stored size. cleanup() returns it to 10.
        CBackendTestAccess::setHardwareDisplaySize(quint16(hardware));
        machine(600611, 1, 512, stored);
        runInit();
        QCOMPARE(map().value(QStringLiteral("byPLC1_Displaysize")).toInt(), expected);
        // What is on disk: the replacement when one was needed, else the stored size.
        Parameters::ParameterAccess::ReLoad(Config::Constants::Par01);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 72), saved ? expected : stored);
        // The workpiece return keys are enabled on every size with mask 512 of word 98.
        QCOMPARE(map().value(QStringLiteral("m_pb055_WS_Retour.Enabled")).toBool(), true);
        QCOMPARE(map().value(QStringLiteral("m_sh055_WS_Retour.Visible")).toBool(), true);
        // Cleaning agent and polishing pictures follow the 21-inch size.
        QCOMPARE(m_home->getImageList(QStringLiteral("m_pb053_PO_Polier")).size(), expected == 21 ? 2 : 4);
    }

    // With the parameter file gone, the stored 21 is lost and the panel's own size of 15 has to be
    // used. The initialisation would normally save such a replacement, as displaySize() shows, but
    // here it must not create the file anew.
    void missingModuleIsNotCreated()
    {
        CBackendTestAccess::setHardwareDisplaySize(15);
        machine(600611, 1, 0, 21);
        const QString path = Parameters::ParameterAccess::ParameterFilePath(1);
        QVERIFY(QFile::remove(path));
        // Makes ParameterAccess notice that the file is gone. Without it the values loaded by
        // machine() would still be in use.
        Parameters::ParameterAccess::ReloadAll();
        runInit();
        QCOMPARE(map().value(QStringLiteral("byPLC1_Displaysize")).toInt(), 15);
        QVERIFY(!QFile::exists(path));
    }

    // The lowest temperature is parameter 74 of module 1, which machine() sets to 40. Only 0 and
    // negative values are raised to it: 35 lies below 40 as well, but has to stay as it is.
    void nozzleTemperature_data()
    {
        QTest::addColumn<int>("atPlc");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 becomes the lowest") << 0 << 40;
        QTest::newRow("negative becomes the lowest") << -5 << 40;
        QTest::newRow("35 stays") << 35 << 35;
    }
    void nozzleTemperature()
    {
        QFETCH(int, atPlc);
        QFETCH(int, expected);
        machine(600611, 1, 0, 10);
        const QString name = kPrefix + QStringLiteral("Ag020_LW.diTavrinTempDuese");
        sim().setValue(name, atPlc);
        // The initialisation judges the temperature by the HMI's copy, so the simulator's value
        // has to arrive there first. Otherwise runInit() could act on the value of the previous
        // row.
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese(),
                     atPlc);
        runInit();
        QTRY_COMPARE(sim().value(name).toInt(), expected);
    }

    // Bit 2 of word 97 in module 0 decides. 5 is binary 101 and lacks that bit, 7 is binary 111
    // and has it, so the word has to be tested as a mask and not compared as a whole.
    void simulationKeys_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("active");
        QTest::newRow("mask 2") << 2 << true;
        QTest::newRow("other bits") << 5 << false;
        QTest::newRow("with others") << 7 << true;
    }
    void simulationKeys()
    {
        QFETCH(int, word);
        QFETCH(bool, active);
        machine(600611, 1, 0, 10, {{97, word}});
        m_home->initSimulationKeys();
        QCOMPARE(map().value(QStringLiteral("simulationActive")).toBool(), active);
        QCOMPARE(map().value(QStringLiteral("m_bTestButton.Visible")).toBool(), active);
    }

    // ---- slots ---------------------------------------------------------------------

    void inputLock_data()
    {
        QTest::addColumn<qint32>("options");
        QTest::addColumn<bool>("fenceEnabledAfterUnlock");
        QTest::addColumn<bool>("groovingEnabledAfterUnlock");
        QTest::newRow("neither") << 0 << false << false;
        QTest::newRow("fence") << 8 << true << false;
        QTest::newRow("grooving axis") << 32768 << false << true;
        QTest::newRow("both") << (8 | 32768) << true << true;
    }
    void inputLock()
    {
        QFETCH(qint32, options);
        QFETCH(bool, fenceEnabledAfterUnlock);
        QFETCH(bool, groovingEnabledAfterUnlock);
        machine(601242, options, 0, 10);
        const QString fence = QStringLiteral("myVarIn040_FA_LinealSoll.Enabled");
        // These keys depend on no option in this test: locking turns them off and unlocking turns
        // them on in each row. Two of them contain an umlaut and have to match the map's spelling
        // exactly.
        const QStringList always {"m_pb_Programme.Enabled",
                                  "m_listPrograms.Enabled",
                                  QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke.Enabled"),
                                  QStringLiteral("myVarIn012_DB_H\u00f6he.Enabled"),
                                  "m_ProgramsdownRec.Enabled",
                                  "m_ProgramsupRec.Enabled"};
        const QStringList grooving {"myVarIn045_NU_NutenHorizSoll.Enabled", "myVarIn045_NU_NutenVertSoll.Enabled",
                                    "m_pb045_NU_Nuten_H.Enabled", "m_pb045_NU_Nuten_V.Enabled"};
        // Locking leaves the fence field as it is, in either state.
        for (const bool before : {true, false}) {
            map().insert(fence, before);
            m_home->m_sisEingabeSperren_Change(true);
            for (const QString &key : always + grooving)
                QVERIFY2(!map().value(key).toBool(), qPrintable(key));
            QCOMPARE(map().value(fence).toBool(), before);
        }
        // Unlocking enables it only with the fence option.
        m_home->m_sisEingabeSperren_Change(false);
        for (const QString &key : always)
            QVERIFY2(map().value(key).toBool(), qPrintable(key));
        for (const QString &key : grooving)
            QCOMPARE(map().value(key).toBool(), groovingEnabledAfterUnlock);
        QCOMPARE(map().value(fence).toBool(), fenceEnabledAfterUnlock);
    }

    // "keys" are put into the control map and "missing" are cleared from it before the click.
    // "station" is the page number expected afterwards, with 0 for no station page, and "flush" is
    // the state expected from the status word.
    void setupClick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<KeyValues>("keys");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<qint32>("options");
        QTest::addColumn<int>("station");
        QTest::addColumn<bool>("flush");
        const QStringList none;
        QTest::newRow("jointing") << "m_pb040_FA" << KeyValues {} << none << 0u << 0 << 1 << false;
        QTest::newRow("edge feed") << "m_pb015_KZ_Kantenzufuhrung" << KeyValues {} << none << 0u << 0 << 2 << false;
        QTest::newRow("pressure") << "m_pb022_AP_Anpress" << KeyValues {} << none << 0u << 0 << 4 << false;
        QTest::newRow("end trimming") << "m_pb031_KA_Kappen" << KeyValues {} << none << 0u << 0 << 5 << false;
        // A missing Enabled key does not block the radius scraper: page 8 opens. With the key
        // present and false, as in the next row, the result is 0. The surface scraper further down
        // treats its two missing keys in the same way.
        QTest::newRow("radius scraper, key missing")
            << "m_pb050_RZ_RaZiehklinge" << KeyValues {} << QStringList {"m_pb050_RZ_RaZiehklinge.Enabled"} << 0u << 0
            << 8 << false;
        QTest::newRow("radius scraper disabled")
            << "m_pb050_RZ_RaZiehklinge" << KeyValues {{"m_pb050_RZ_RaZiehklinge.Enabled", false}} << none << 0u << 0
            << 0 << false;
        QTest::newRow("corner rounding") << "m_pb044_ER_Eckenrunden"
                                         << KeyValues {{"m_pb044_ER_Eckenrunden.Enabled", true}} << none << 0u << 0 << 9
                                         << false;
        // Option 16384 leads the same key name to page 10 instead of 9. The row after it reaches
        // page 10 without that option, because the single-motor key is disabled and the two-motor
        // key is visible.
        QTest::newRow("corner rounding two motors")
            << "m_pb044_ER_Eckenrunden" << KeyValues {} << QStringList {"m_pb044_ER_Eckenrunden.Enabled"} << 0u << 16384
            << 10 << false;
        QTest::newRow("corner rounding disabled, 2M visible")
            << "m_pb044_ER_Eckenrunden"
            << KeyValues {{"m_pb044_ER_Eckenrunden.Enabled", false}, {"m_pb044_ER_Eckenrunden2M.Visible", true}} << none
            << 0u << 0 << 10 << false;
        QTest::newRow("corner rounding disabled, 2M missing")
            << "m_pb044_ER_Eckenrunden" << KeyValues {{"m_pb044_ER_Eckenrunden.Enabled", false}}
            << QStringList {"m_pb044_ER_Eckenrunden2M.Visible"} << 0u << 0 << 0 << false;
        QTest::newRow("surface scraper, keys missing")
            << "m_pb051_FZ_FlZiehklinge" << KeyValues {}
            << QStringList {"m_pb051_FZ_FlZiehklinge.Visible", "m_pb051_FZ_FlZiehklinge.Enabled"} << 0u << 0 << 11
            << false;
        QTest::newRow("surface scraper hidden")
            << "m_pb051_FZ_FlZiehklinge"
            << KeyValues {{"m_pb051_FZ_FlZiehklinge.Visible", false}, {"m_pb051_FZ_FlZiehklinge.Enabled", true}} << none
            << 0u << 0 << 0 << false;
        QTest::newRow("glue pot") << "m_pb020_LW_Heizung" << KeyValues {} << none << 0u << 0 << 13 << false;
        QTest::newRow("program") << "m_pb_Programme" << KeyValues {} << none << 0u << 0 << 0 << false;
        // The upper trimmer's flush state is bit 0x1000 of the status word, the lower trimmer's is
        // 0x4000. The third trimmer row gives the lower one 0x1000 and expects no flush state,
        // which catches a mix-up of the two masks.
        QTest::newRow("upper trimmer flush")
            << QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Oben") << KeyValues {} << none << 0x1000u << 0 << 6 << true;
        QTest::newRow("lower trimmer flag of 0x4000")
            << QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten") << KeyValues {} << none << 0x4000u << 0 << 7 << true;
        QTest::newRow("lower trimmer, 0x1000 is not its flag")
            << QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten") << KeyValues {} << none << 0x1000u << 0 << 7 << false;
        // The two grooving keys differ when their map entries are missing: H still opens page 12,
        // V gives 0. Once V is marked visible it opens page 12 even when it is disabled.
        QTest::newRow("groove H without keys")
            << "m_pb045_NU_Nuten_H" << KeyValues {}
            << QStringList {"m_pb045_NU_Nuten_H.Visible", "m_pb045_NU_Nuten_H.Enabled"} << 0u << 0 << 12 << false;
        QTest::newRow("groove V without keys") << "m_pb045_NU_Nuten_V" << KeyValues {}
                                               << QStringList {"m_pb045_NU_Nuten_V.Visible"} << 0u << 0 << 0 << false;
        QTest::newRow("groove V visible, disabled")
            << "m_pb045_NU_Nuten_V"
            << KeyValues {{"m_pb045_NU_Nuten_V.Visible", true}, {"m_pb045_NU_Nuten_V.Enabled", false}} << none << 0u
            << 0 << 12 << false;
        QTest::newRow("height") << "m_pb012_DB_Hohe" << KeyValues {} << none << 0u << 0 << 15 << false;
        QTest::newRow("unknown") << "m_pb030_SS_Schlagschere" << KeyValues {} << none << 0u << 0 << 0 << false;
        QTest::newRow("ae spelling is another key")
            << "m_pb043_KF_KombiFraes_Oben" << KeyValues {} << none << 0x1000u << 0 << 0 << false;
    }
    void setupClick()
    {
        QFETCH(QString, name);
        QFETCH(KeyValues, keys);
        QFETCH(QStringList, missing);
        QFETCH(quint32, status);
        QFETCH(qint32, options);
        QFETCH(int, station);
        QFETCH(bool, flush);
        // Only the parameters are written here, without runInit(), so the control map still holds
        // what earlier cases left. That is why a row lists the keys it needs and the keys that
        // have to be gone.
        machine(601242, options, 0, 10);
        for (const auto &key : keys)
            map().insert(key.first, key.second);
        for (const QString &key : missing)
            map().clear(key);
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), status);
        HMI::CSetupPopupScreen *popup = m_home->getSetupBackend();
        popup->setAggregat(HMI::CSetupPopupScreen::Schlagschere);
        // Preset to the opposite of the expected value, so the test passes only if setupClick()
        // writes the flag in both directions. The page number is preset for the same reason.
        popup->setKombifraeserBuendig(!flush);
        popup->setMachineParameterChanged(false);
        setSetup(true);
        m_home->setupClick(name);
        QCOMPARE(int(popup->getAggregat()), station);
        QCOMPARE(popup->getKombifraeserBuendig(), flush);
    }

    // The page number is preset and has to be unchanged after the click. In setup mode the same
    // key would lead to page 5, as the end trimming row of setupClick shows.
    void setupClickOutsideSetupMode()
    {
        HMI::CSetupPopupScreen *popup = m_home->getSetupBackend();
        popup->setAggregat(HMI::CSetupPopupScreen::Schlagschere);
        setSetup(false);
        m_home->setupClick(QStringLiteral("m_pb031_KA_Kappen"));
        QCOMPARE(int(popup->getAggregat()), int(HMI::CSetupPopupScreen::Schlagschere));
    }

    void setupClickParameterChanged()
    {
        machine(601242, 0, 0, 10);
        HMI::CSetupPopupScreen *popup = m_home->getSetupBackend();
        const QString path = Parameters::ParameterAccess::ParameterFilePath(1);
        // Changes the value in memory only. The click has to notice the changed flag, save module
        // 1 and set bit 0x200000 in the first command word; the file is then read directly and
        // must contain the entry as "50;4711".
        Parameters::ParameterAccess::Set(1, 50, 4711);
        popup->setMachineParameterChanged(true);
        sim().setValue(kCmd, 0);
        // Waits until the HMI has seen the cleared word too, so that the bit found later comes
        // from this click and not from an older copy.
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(),
                     0u);
        setSetup(true);
        m_home->setupClick(QStringLiteral("m_pb040_FA"));
        QTRY_VERIFY(simWord(kCmd) & 0x200000u);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("50;4711"));
        popup->setMachineParameterChanged(false);
    }

    void setupClickProgramPage()
    {
        machine(601242, 0, 0, 10);
        CL_Home::Util::m_progCurrent = nullptr;
        m_home->LoadProgramList(Program::ProgrammTyp(0));
        const QList<QObject *> entries = m_home->getProgramList();
        QVERIFY(!entries.isEmpty());
        const int index = entries.size() - 1;
        // Cleared again after loading, so that the pointer checked below can come only from the
        // selection of the list entry.
        CL_Home::Util::m_progCurrent = nullptr;
        m_home->m_listPrograms_SelectedIndexChanged(index);
        Program::Programm_kDrive *program = CL_Home::Util::m_progCurrent;
        QVERIFY(program);
        // The new names are set on the program object only. The click on the program key then has
        // to carry them on to the edit variables and to the entry in the page's list, and to send
        // the program's number to the PLC.
        program->setBezeichnung1(QStringLiteral("Fresh one"));
        program->setBezeichnung2(QStringLiteral("Fresh two"));
        sim().setValue(kProgNr, 0);
        QTRY_COMPARE(int(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_iProgNr()), 0);
        setSetup(true);
        m_home->setupClick(QStringLiteral("m_pb_Programme"));
        QCOMPARE(int(m_home->getSetupBackend()->getAggregat()), 0);
        QTRY_COMPARE(sim().value(kProgNr).toInt(), int(program->getNummer()));
        QCOMPARE(HMI::VWVariables::getProgramm_Edit_Bezeichnung1(), QStringLiteral("Fresh one"));
        QCOMPARE(HMI::VWVariables::getProgramm_Edit_Bezeichnung2(), QStringLiteral("Fresh two"));
        // The list is fetched again because the entry has to be looked at as it is after the
        // click. The index of the last program is still used for it.
        auto *entry = qobject_cast<ProgramData *>(m_home->getProgramList().at(index));
        QVERIFY(entry);
        QCOMPARE(entry->description(), QStringLiteral("Fresh one"));
        QCOMPARE(entry->description2(), QStringLiteral("Fresh two"));
    }

    // Status bit 0x4000000 switches grooving on, and 0x40000000 changes the picture from 1 to 0. A
    // target of -1 on either axis hides the result picture but leaves its index at 1, whereas a
    // target of 0 counts as valid.
    void visuUpdateControls_data()
    {
        QTest::addColumn<quint32>("status");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("imageIndex");
        QTest::newRow("grooving, targets 0") << 0x4000000u << 0 << 0 << true << 1;
        QTest::newRow("vertical bit") << (0x4000000u | 0x40000000u) << 0 << 0 << true << 0;
        QTest::newRow("horizontal -1") << 0x4000000u << -1 << 0 << false << 1;
        QTest::newRow("vertical -1") << 0x4000000u << 0 << -1 << false << 1;
        QTest::newRow("grooving off") << 0u << 0 << 0 << false << -1;
    }
    void visuUpdateControls()
    {
        QFETCH(quint32, status);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        QFETCH(bool, visible);
        QFETCH(int, imageIndex);
        machine(601242, 32768, 0, 10);
        sim().setValue(kPrefix + QStringLiteral("Ag045_NU.diHorizVisuNuttiefeSoll"), horizontal);
        sim().setValue(kPrefix + QStringLiteral("Ag045_NU.diVertVisuNuttiefeSoll"), vertical);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll(),
                     vertical);
        QTRY_COMPARE(
            HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll(),
            horizontal);
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), status);
        // Preset to -1, so the "grooving off" row can tell that Visu_UpdateControls() left the
        // index alone.
        map().insert(QStringLiteral("m_pb_ERG_SA_045_NU.ImageIndex"), -1);
        m_home->Visu_UpdateControls();
        QCOMPARE(map().value(QStringLiteral("m_pb_ERG_SA_045_NU.Visible")).toBool(), visible);
        QCOMPARE(map().value(QStringLiteral("m_pb_ERG_SA_045_NU.ImageIndex")).toInt(), imageIndex);
    }

    void glueBoxHidesTemperatures()
    {
        // While the glue box element is shown, the temperature fields have to give way. The second
        // call with the element hidden has to bring the nozzle temperature back, so the method
        // works in both directions and not just once.
        map().insert(QStringLiteral("workPiece_GlueBoxElement.Visible"), true);
        m_home->ViewStandOdVS_Becken();
        for (const char *key :
             {"myVarIn020_LW_Temp.Visible", "varOut020_LW_Temp_Soll.Visible", "myVarIn020_LW_ZL_TempD.Visible"})
            QCOMPARE(map().value(QLatin1String(key)).toBool(), false);
        map().insert(QStringLiteral("workPiece_GlueBoxElement.Visible"), false);
        m_home->ViewStandOdVS_Becken();
        QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_ZL_TempD.Visible")).toBool(), true);
    }

    // The answer code 5 starts the process through 0x100000; the codes 1 and 3 both cancel it
    // through 0x200000.
    void warmUpAnswer_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("bit");
        QTest::newRow("OK starts") << 5 << 0x100000u;
        QTest::newRow("Cancel cancels") << 1 << 0x200000u;
        QTest::newRow("exit key cancels") << 3 << 0x200000u;
    }
    void warmUpAnswer()
    {
        QFETCH(int, result);
        QFETCH(quint32, bit);
        sim().setValue(kCmd2, 0);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(),
                     0u);
        m_home->onAccepted_aggregatWarmUpProcess(result);
        // The mask 0x300000 covers both bits, so the comparison also fails if the opposite bit is
        // set along with the expected one.
        QTRY_COMPARE(simWord(kCmd2) & 0x300000u, bit);
    }

    // Answering with 5 has three effects that are checked apart: the PLC's flag goes off, bit 128
    // of the status word is cleared, and the length's text turns from red to white. The PLC values
    // are awaited, while the colour has to be right at once.
    void glueStripAnswer()
    {
        sim().setValue(kPrefix + QStringLiteral("Ag021_GB.bLeimstreifenlaengeZuKurz"), true);
        sim().setValue(kStatusWord, 128);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC(),
                     128u);
        map().insert(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"), QStringLiteral("red"));
        m_home->onAccepted_Leimstreifenlaenge(5);
        QTRY_COMPARE(sim().value(kPrefix + QStringLiteral("Ag021_GB.bLeimstreifenlaengeZuKurz")).toBool(), false);
        QTRY_COMPARE(simWord(kStatusWord) & 128u, 0u);
        QCOMPARE(map().value(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color")).toString(),
                 QStringLiteral("white"));
        sim().setValue(kStatusWord, 0);
    }

    void checkMinMax_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("komma");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("result");
        // With one decimal place the raw limits are shown divided by ten: the lower limit 10
        // appears as 1.00 and the standard value 15 as 1.50, padded to eight characters within
        // braces. With none, as in the next row, the plain numbers 20 and 15 are shown.
        QTest::newRow("below, tenths") << 5 << 1
                                       << QStringLiteral("X WzDBAnzeigeLimit >{    1.00} (tpgStandard: {    1.50})")
                                       << false;
        QTest::newRow("above") << 25 << 0 << QStringLiteral("X WzDBAnzeigeLimit <20 (tpgStandard: 15)") << false;
        // Both limits belong to the allowed range, so 20 and 10 are accepted and no message text
        // is set.
        QTest::newRow("at the upper limit") << 20 << 0 << QString() << true;
        QTest::newRow("at the lower limit") << 10 << 1 << QString() << true;
    }
    void checkMinMax()
    {
        QFETCH(int, value);
        QFETCH(int, komma);
        QFETCH(QString, message);
        QFETCH(bool, result);
        // The dialog's texts are static and would still hold the message of an earlier row, so
        // they are emptied before the call.
        HMI::CMessageBoxDialog::setText(QString());
        HMI::CMessageBoxDialog::setCaption(QString());
        QCOMPARE(CL_Home::Util::CheckMinMax(value, 10, 20, 15, komma, QStringLiteral("X")), result);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), message);
        if (!message.isEmpty())
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Error"));
    }

    // Two calls are made so that both directions are checked whatever state the earlier cases
    // left. The map ends up as it was found.
    void numpadColumnToggles()
    {
        const bool before = map().value(QStringLiteral("numpadcolumn1.Visible")).toBool();
        m_home->shownumpadCalculation();
        QCOMPARE(map().value(QStringLiteral("numpadcolumn1.Visible")).toBool(), !before);
        m_home->shownumpadCalculation();
        QCOMPARE(map().value(QStringLiteral("numpadcolumn1.Visible")).toBool(), before);
    }

    void glueTemperatureRelease()
    {
        machine(601242, 0, 0, 10);
        sim().setValue(kCmd, 0);
        sim().setValue(kPrefix + QStringLiteral("Ag020_LW.diTempLeimSoll"), 185);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempLeimSoll(), 185);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(),
                     0u);
        // Releasing the field has to save the glue temperature as parameter 1 of module 1 and tell
        // the PLC through bit 0x200000. The reload afterwards makes sure that 185 is read from the
        // file and not from memory.
        m_home->myVarIn020_LW_Temp_MouseUp();
        QTRY_VERIFY(simWord(kCmd) & 0x200000u);
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 1), 185);
    }

    void keyOutsideAndInSetupMode()
    {
        const QString word = kPrefix + QStringLiteral("Ma000_Ma.Cmd.dwAggregateAktiv");
        machine(601242, 4, 0, 10);
        sim().setValue(word, 0);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv(),
                     0u);
        setSetup(true);
        // A key press on the panel consists of the press, the click and the release, and the same
        // sequence is used in both halves of the test. In setup mode it must not switch the lamp;
        // outside it, bit 0x4 has to reach the PLC.
        m_home->aggregat_MouseDown();
        m_home->m_pb015_InfrarotLampe_Click();
        m_home->aggregat_MouseUp();
        // A bit that must stay clear gives nothing to poll for, so a fixed time of about ten
        // simulator cycles is waited before looking.
        QTest::qWait(200);
        QCOMPARE(simWord(word) & 0x4u, 0u);
        setSetup(false);
        m_home->aggregat_MouseDown();
        m_home->m_pb015_InfrarotLampe_Click();
        m_home->aggregat_MouseUp();
        QTRY_COMPARE(simWord(word) & 0x4u, 0x4u);
    }

    // The setup-changed flag is cleared after the page is chosen and only then read,
    // so a flag set before the touch never marks the program.
    void setupChangedFlagClearedBeforeItIsRead()
    {
        HMI::CSetupPopupScreen *popup = m_home->getSetupBackend();
        CL_Home::Util::m_bProgHasUnsavedSetupChanges = false;
        map().insert(QStringLiteral("m_saveIcon_Aktive"), false);
        popup->setMachineSetupChanged(true);
        setSetup(true);
        m_home->setupClick(QStringLiteral("m_pb040_FA"));
        QCOMPARE(int(popup->getAggregat()), 1);
        QCOMPARE(popup->getMachineSetupChanged(), false);
        QCOMPARE(CL_Home::Util::m_bProgHasUnsavedSetupChanges, false);
    }

    void premelterWithoutAutomatic_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("shown stay shown") << true;
        QTest::newRow("hidden stay hidden") << false;
    }
    void premelterWithoutAutomatic()
    {
        QFETCH(bool, before);
        // A 2017 machine whose glue pot is a premelter (input 8), with the premelter
        // option and without the automatic option.
        machine(600811, 0x800000, 0, 10);
        sim().setValue(kPrefix + QStringLiteral("IO.I_dwBy4_By7"), 8);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_IO_I_dwBy4_By7(), 8u);
        AppService::setValue(QStringLiteral("Programm.Aggregate.020_LW"), 0);
        map().insert(QStringLiteral("workPiece_GlueBoxElement.Visible"), false);
        // All four keys start from the same state. The first two must keep it, as the automatic
        // option is missing, while the last two have to end up visible in both rows.
        for (const char *key : {"bar_LeimbeckenFuellstand.Visible", "varOut020_LW_Reichweite.Visible",
                                "shLeimbeckenFuellstand.Visible", "graphItemVS.Visible"})
            map().insert(QLatin1String(key), before);
        m_home->ViewStandOdVS_Becken();
        QCOMPARE(map().value(QStringLiteral("bar_LeimbeckenFuellstand.Visible")).toBool(), before);
        QCOMPARE(map().value(QStringLiteral("varOut020_LW_Reichweite.Visible")).toBool(), before);
        for (const char *key : {"myVarIn020_LW_Temp.Visible", "varOut020_LW_Temp_Soll.Visible",
                                "shLeimbeckenFuellstand.Visible", "graphItemVS.Visible"})
            QVERIFY2(map().value(QLatin1String(key)).toBool(), key);
        QVERIFY(CL_Home::Util::LB_IstTypVorschmelzer());
        // The input is put back to 0, because the simulator keeps it and later cases would
        // otherwise still run with a premelter.
        sim().setValue(kPrefix + QStringLiteral("IO.I_dwBy4_By7"), 0);
    }

    // The PLC's state number decides whether the glue temperature may be edited: 0 and 5 lock the
    // field, 1 and 6 release it.
    void glueStateLocksTemperature_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("0 locks") << 0 << false;
        QTest::newRow("5 locks") << 5 << false;
        QTest::newRow("1 releases") << 1 << true;
        QTest::newRow("6 releases") << 6 << true;
    }
    void glueStateLocksTemperature()
    {
        QFETCH(int, state);
        QFETCH(bool, enabled);
        // Through the panel's watcher of the PLC's glue unit state.
        const QString name = kPrefix + QStringLiteral("Ag020_LW.byState");
        // The watcher reacts to a change of the state, so the test first goes to a different,
        // releasing state. For row 1 that is 2, for the others 1; in this way the value under test
        // is a real change even when the last row left the same number.
        sim().setValue(name, state == 1 ? 2 : 1);
        QTRY_COMPARE(map().value(QStringLiteral("myVarIn020_LW_Temp.Enabled")).toBool(), true);
        sim().setValue(name, state);
        QTRY_COMPARE(map().value(QStringLiteral("myVarIn020_LW_Temp.Enabled")).toBool(), enabled);
    }

    void cartridgeDiagnosisLeavesSetup()
    {
        machine(601242, 0, 0, 10);
        sim().setValue(kStatusWord, 0);
        // Not running: nothing.
        HMI::CMessageBoxDialog::setText(QString());
        // Called with the diagnosis inactive, the slot has to leave the message text empty. Below,
        // the message comes by the whole path instead, from the simulator's flag through the HMI's
        // watcher.
        m_home->tavrin_CartridgeDiagnostic_ActiveStateChange(false);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
        // Running while the setup window is open: setup mode ends, then the message.
        setSetup(false);
        m_home->softKeySetupOnClick();
        QTRY_COMPARE(sim().value(kSetup).toBool(), true);
        QVERIFY(m_home->getSetupWindowOpen());
        const QString diagnosis = kPrefix + QStringLiteral("Ag020_LW.bDiagnoseAktiv_TR");
        sim().setValue(diagnosis, true);
        QTRY_COMPARE(sim().value(kSetup).toBool(), false);
        QVERIFY(!m_home->getSetupWindowOpen());
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("Achtung!\nCartridgeTest_IsActive"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("AboutDlgHeader"));
        // Its cancel answer tells the PLC.
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC(),
                     0u);
        // Emitting the dialog's signal with code 3 stands for the user's answer. The status word
        // was confirmed as 0 just before, so bit 4096 can only stem from this answer.
        emit m_home->getMessageBoxDialogBackend()->dialogClosed(3);
        QTRY_COMPARE(simWord(kStatusWord) & 4096u, 4096u);
        sim().setValue(diagnosis, false);
        sim().setValue(kStatusWord, 0);
    }

    void hotAirSlots()
    {
        machine(601242, 0, 0, 10);
        // The cool-down preselection toggles bit 64 of the second command word.
        sim().setValue(kCmd2, 0x1);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(),
                     0x1u);
        m_home->m_Tavrin_Abkuehlen_Vorwahl();
        QTRY_COMPARE(simWord(kCmd2), 0x41u);
        // Both sides must hold 0x41 before the second call, which has to toggle from there. 0x1
        // plus 64 gives 0x41 and the next call leads back to 0x1; the lowest bit is not touched.
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(),
                     0x41u);
        m_home->m_Tavrin_Abkuehlen_Vorwahl();
        QTRY_COMPARE(simWord(kCmd2), 0x1u);
        // The nozzle temperature's release gives the popup its air heater's lower limit.
        const QString nozzle = kPrefix + QStringLiteral("Ag020_LW.diTavrinTempDuese");
        sim().setValue(nozzle, 55);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese(), 55);
        m_home->myVarIn020_LW_ZL_TempD_MouseUp();
        QCOMPARE(m_home->getSetupBackend()
                     ->controlPropertyData()
                     ->value(QStringLiteral("Temp_m_varin16.LimitMin.Value"))
                     .toInt(),
                 55);
        // The nozzle's upper limit never exceeds machine parameter (1, 75), 90 here.
        m_home->setTavrinDueseMaxTemp(60);
        QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMax")).toInt(), 60);
        m_home->setTavrinDueseMaxTemp(120);
        QCOMPARE(map().value(QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMax")).toInt(), 90);
    }

    // Entering a depth with no grooving active has to switch grooving on. The program counts as
    // loaded, bit 0x4000000 appears in the program's status, and the same bit reaches the PLC's
    // word. Status, word and loaded flag are therefore all cleared beforehand.
    void grooveDepthEntry()
    {
        machine(601242, 32768, 0, 10);
        const QString loaded = kPrefix + QStringLiteral("Prog.bProgLoaded");
        const QString word = kPrefix + QStringLiteral("Ma000_Ma.Cmd.dwAggregateAktiv");
        sim().setValue(loaded, false);
        sim().setValue(word, 0);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv(),
                     0u);
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), 0u);
        m_home->myVarIn045_NU_NutenSoll_VerifyEditValue(1.5);
        QTRY_COMPARE(sim().value(loaded).toBool(), true);
        QVERIFY(HMI::VWVariables::getProgramm_Aggregate_Status() & 0x4000000u);
        QTRY_VERIFY(simWord(word) & 0x4000000u);
    }

    void swivelKey()
    {
        machine(601242, 0, 0, 10);
        using Util = CL_Home::Util;
        // In setup mode nothing changes.
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), 0x8000u);
        setSetup(true);
        m_home->m_pb031_KA_KappenSchwenk_Click();
        QCOMPARE(HMI::VWVariables::getProgramm_Aggregate_Status(), 0x8000u);
        // Swivelling clears the corner rounding; swivelling back leaves it.
        setSetup(false);
        m_home->m_pb031_KA_KappenSchwenk_Click();
        QVERIFY(Util::GetAggregatStatus(Util::Agg031_KA_Schwenk));
        QVERIFY(!Util::GetAggregatStatus(Util::Agg044_ER));
        // Set by hand between the two clicks. The first click must have cleared it, and the second
        // one, which only swivels back, has nothing to clear.
        Util::SetAggregatStatus(Util::Agg044_ER, true);
        m_home->m_pb031_KA_KappenSchwenk_Click();
        QVERIFY(!Util::GetAggregatStatus(Util::Agg031_KA_Schwenk));
    }

    // ---- the machine panel in the main window ------------------------------------------

    // ---- the files the home page is made of ---------------------------------------------

    // The home page loads from its files without a warning, and every part of it is
    // made from its own file in the running window; the parts on screen are
    // photographed for review.
    void homeFilesLoadClean()
    {
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        // The page is loaded a second time, next to the running one, with the engine of the main
        // window. It therefore finds the same import paths and context objects as in normal
        // operation. The settling time also catches warnings that come shortly after loading.
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        const QStringList problems = TestSupport::qmlLoadProblems(
            QUrl(QStringLiteral("qrc:/Forms/Pages/Home/Home.qml")), options, qmlEngine(window));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
    void homeFileParts_data()
    {
        QTest::addColumn<QString>("file");
        // The station setup loader shows nothing until a station's setup is opened.
        for (const char *file : {"HomeDialogs", "HomeHeader", "HomeMessageBox", "HomeSoftKeys", "MachineArea",
                                 "PageHost", "PageTouchGuard", "PlcEventRelay", "SideKey", "SimulationLayer",
                                 "StationSetupLoader", "KeyLock", "ScreenKeyboard"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void homeFileParts()
    {
        QFETCH(QString, file);
        const bool drawsAtStart = file != QLatin1String("StationSetupLoader");
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        // An object made from a QML file has a class named after it ("HomeHeader_QMLTYPE_12").
        const QByteArray prefix = file.toLatin1() + "_QMLTYPE";
        QObject *part = nullptr;
        const QList<QObject *> all = window->findChildren<QObject *>();
        for (QObject *o : all) {
            if (QByteArray(o->metaObject()->className()).startsWith(prefix)) {
                part = o;
                break;
            }
        }
        QVERIFY2(part, qPrintable(file + QStringLiteral(" is not part of the running home page")));
        auto *item = qobject_cast<QQuickItem *>(part);
        // Parts that are hidden, have no size or are not items have passed once they are found.
        // Only the others can be photographed; the helper returns an empty text on success and the
        // problem otherwise.
        if (drawsAtStart && item && item->isVisible() && item->width() > 0 && item->height() > 0) {
            const QString shot = TestSupport::grabReviewScreenshot(item, QStringLiteral("home-part-") + file);
            QVERIFY2(shot.isEmpty(), qPrintable(shot));
        }
    }

    void panelLoadCheck_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10") << 10;
        QTest::newRow("15") << 15;
        QTest::newRow("21") << 21;
    }
    void panelLoadCheck()
    {
        QFETCH(int, size);
        // The QML reads the display size from the control map, so the key is set before the two
        // files are loaded. It is put back to 10 at the end because cleanup() does not touch the
        // map.
        map().insert(QStringLiteral("byPLC1_Displaysize"), size);
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QVERIFY(window);
        TestSupport::QmlLoadOptions options;
        options.settleMs = 200;
        for (const QString &file : {QStringLiteral("MachinePanel"), QStringLiteral("StationKey")}) {
            const QStringList problems = TestSupport::qmlLoadProblems(
                QUrl(QStringLiteral("qrc:/Forms/Pages/Home/%1.qml").arg(file)), options, qmlEngine(window));
            QVERIFY2(problems.isEmpty(), qPrintable(file + QStringLiteral(": ") + problems.join('\n')));
        }
        map().insert(QStringLiteral("byPLC1_Displaysize"), 10);
    }

    void touchEndTrimming()
    {
        const QString word = kPrefix + QStringLiteral("Ma000_Ma.Cmd.dwAggregateAktiv");
        machine(601242, 0, 0, 10);
        QQuickItem *key = panelItem(QStringLiteral("m_pb031_KA_Kappen"));
        QVERIFY(key);
        uncoverPanel();
        // A real press and release at the key's centre, through the window.
        const QPointF centre(key->width() / 2, key->height() / 2);
        HMI::CSetupPopupScreen *popup = m_home->getSetupBackend();
        popup->setAggregat(HMI::CSetupPopupScreen::Schlagschere);

        // In setup mode: the station page, no change of the word.
        sim().setValue(word, 0);
        QTRY_COMPARE(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv(),
                     0u);
        setSetup(true);
        // setSetup() has waited for the simulator only. The key decides by QML's copy of the flag,
        // so the touch is held back until that copy has changed.
        QTRY_VERIFY(VorlaFixture::BackendFixture::evaluate(
                        QStringLiteral("plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup']"))
                        .toBool());
        clickItem(key, centre);
        QTRY_COMPARE(int(popup->getAggregat()), int(HMI::CSetupPopupScreen::Kappen));
        // The station's setup page (made when it is first shown) is shown over the panel.
        QQuickItem *setupPage = nullptr;
        // The lookup is repeated on each try, since the page does not exist before it is first
        // shown. A pointer fetched once beforehand would stay null.
        QTRY_VERIFY((setupPage = panelItem(QStringLiteral("SetUpUnitsRow1"))) && setupPage->isVisible());
        QTest::qWait(200);
        QCOMPARE(simWord(word), 0u);

        // Outside setup mode: the end trimming's next state reaches the PLC.
        setSetup(false);
        uncoverPanel();
        QTRY_VERIFY(!VorlaFixture::BackendFixture::evaluate(
                         QStringLiteral("plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup']"))
                         .toBool());
        clickItem(key, centre);
        QTRY_VERIFY(simWord(word) != 0u);
        // The PLC's word has to equal the program's own status word, so the touch passes on the
        // complete state and not just one bit.
        QCOMPARE(simWord(word), HMI::VWVariables::getProgramm_Aggregate_Status());
        sim().setValue(word, 0);
    }

    // The left half of the program-type key steps the type back, the right half forward.
    void programKeyHalves()
    {
        machine(601242, 0, 0, 10);
        CL_Home::Util::m_progCurrent = nullptr;
        QQuickItem *key = panelItem(QStringLiteral("m_pb_Programme"));
        QVERIFY(key);
        QVERIFY(key->isVisible() && key->isEnabled());
        // The two touch points lie 20 from the left and right edges. The key has to be wide enough
        // for two halves of 155, so that each point falls clearly into its own half.
        QVERIFY(key->width() > 2 * 155 - 1);
        uncoverPanel();
        // The type steps from the last stepped one: a first touch puts the two in step.
        const QPointF left(20, key->height() / 2);
        const QPointF right(key->width() - 20, key->height() / 2);
        clickItem(key, right);
        const int start = m_home->currentProgramType();
        // The second number is the expected distance from the start type, counted in a ring of
        // four. From start 2 the steps lead to 3, 0, 3, 2, 1 and back to 2. The step back from the
        // start is written as 3 instead of -1, so the remainder never becomes negative.
        for (const auto &step : {qMakePair(right, 1), qMakePair(right, 2), qMakePair(left, 1), qMakePair(left, 0),
                                 qMakePair(left, 3), qMakePair(right, 0)}) {
            clickItem(key, step.first);
            QTRY_COMPARE(m_home->currentProgramType(), (start + step.second) % 4);
            QCOMPARE(AppService::getValue(QStringLiteral("Programm.Aggregate.015_Programm")).toInt(),
                     (start + step.second) % 4);
        }
    }

    // More keys than the panel shows scroll into view and take a touch there.
    void stationKeysScroll()
    {
        machine(601242, 0, 0, 21);
        // Written to the map by hand because machine() changes only the parameter file. With the
        // size 21 the keys need more height than the area offers, which the wait for contentHeight
        // confirms.
        map().insert(QStringLiteral("byPLC1_Displaysize"), 21);
        uncoverPanel();
        auto *area = qobject_cast<QQuickItem *>(panelItem(QStringLiteral("stationKeyArea")));
        QQuickItem *key = panelItem(QStringLiteral("m_pb_Programme"));
        QVERIFY(area && key && key->isVisible());
        QTRY_VERIFY(area->property("contentHeight").toReal() > area->height());
        // Compares the key's box with the visible area in the area's own coordinates, so the
        // current scroll position is already included. The key counts as visible only if it lies
        // completely inside from top to bottom.
        const auto inView = [&] {
            const QRectF box = key->mapRectToItem(area, QRectF(0, 0, key->width(), key->height()));
            return box.top() >= 0 && box.bottom() <= area->height();
        };
        QVERIFY(!inView());
        // Content height minus visible height is the furthest scroll position, which brings the
        // end of the key list to the lower edge.
        area->setProperty("contentY", area->property("contentHeight").toReal() - area->height());
        QTRY_VERIFY(inView());
        CL_Home::Util::m_progCurrent = nullptr;
        const QPointF right(key->width() - 20, key->height() / 2);
        // The first touch only brings the stored and the shown type into step; the start value is
        // read after it, and the second touch has to move on by exactly one.
        clickItem(key, right);
        const int start = m_home->currentProgramType();
        clickItem(key, right);
        QTRY_COMPARE(m_home->currentProgramType(), (start + 1) % 4);
        area->setProperty("contentY", 0);
        map().insert(QStringLiteral("byPLC1_Displaysize"), 10);
    }

    void fieldOpensPadWithLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<KeyValues>("keys");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("decimals");
        QTest::newRow("height") << QStringLiteral("myVarIn012_DB_H\u00f6he")
                                << KeyValues {{"KantenHoehe.LimitMin", 80}, {"KantenHoehe.LimitMax", 650}} << 80.0
                                << 650.0 << 1;
        QTest::newRow("thickness") << QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke")
                                   << KeyValues {{"Kantenstaerke.LimitMax", 300}} << 0.0 << 300.0 << 2;
        // With a maximum of 0 the thickness has no usable limit, and the pad is expected to get -1
        // for both ends instead of the range 0 to 0.
        QTest::newRow("thickness without its parameter")
            << QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke") << KeyValues {{"Kantenstaerke.LimitMax", 0}} << -1.0
            << -1.0 << 2;
        QTest::newRow("groove depth") << QStringLiteral("myVarIn045_NU_NutenHorizSoll")
                                      << KeyValues {{"myVarIn045_NU_NutenHorizSoll.LimitMin", 5},
                                                    {"myVarIn045_NU_NutenHorizSoll.LimitMax", 900},
                                                    {"myVarIn045_NU_NutenHorizSoll.VWItem.DecPoint", 2}}
                                      << 5.0 << 900.0 << 2;
        QTest::newRow("glue temperature")
            << QStringLiteral("myVarIn020_LW_Temp")
            << KeyValues {{"myVarIn020_LW_Temp.LimitMin", 100}, {"myVarIn020_LW_Temp.LimitMax", 200}} << 100.0 << 200.0
            << 0;
        QTest::newRow("nozzle temperature")
            << QStringLiteral("myVarIn020_LW_ZL_TempD")
            << KeyValues {{"myVarIn020_LW_ZL_TempD.LimitMin", 40}, {"myVarIn020_LW_ZL_TempD.LimitMax", 60}} << 40.0
            << 60.0 << 0;
    }
    void fieldOpensPadWithLimits()
    {
        QFETCH(QString, field);
        QFETCH(KeyValues, keys);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, decimals);
        machine(601242, 32768, 0, 10);
        // Unlocking comes before the row's keys are inserted, because it writes Enabled states
        // itself. In the opposite order it could overwrite what the row has just set up.
        m_home->m_sisEingabeSperren_Change(false);
        map().insert(QStringLiteral("workPiece_GlueBoxElement.Visible"), false);
        map().insert(QStringLiteral("optionenProgramm.Visible"), false);
        for (const QString &name : {field, QStringLiteral("myVarIn040_FA_Kantenstaerke")})
            map().insert(name + QStringLiteral(".Visible"), true);
        map().insert(field + QStringLiteral(".Enabled"), true);
        for (const auto &key : keys)
            map().insert(key.first, key.second);
        QQuickItem *item = panelItem(field);
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled());
        uncoverPanel();
        // From here on the record holds only calls made by this field, so the last one found is
        // the one under test.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // What a touch on the field runs (the field's own touch area is tested with the
        // station pages).
        QVERIFY(QMetaObject::invokeMethod(item, "openKeypad"));
        QTRY_VERIFY(!lastHomeCall(QStringLiteral("showNumericKeyPadWithLimits")).isEmpty());
        const QVariantList args = lastHomeCall(QStringLiteral("showNumericKeyPadWithLimits"));
        // The checked arguments are the lower limit, the upper limit and the number of decimals.
        // The limits are passed on in raw units: 80 to 650 for the height with one decimal.
        QCOMPARE(args.value(1).toDouble(), min);
        QCOMPARE(args.value(2).toDouble(), max);
        QCOMPARE(args.value(3).toInt(), decimals);
        closeNumberPad();
    }

    // Each press of the groove depth display opens the pad again, and a locked field
    // opens none.
    void groovePadRequestRepeats()
    {
        machine(601242, 32768, 0, 10);
        m_home->m_sisEingabeSperren_Change(false);
        map().insert(QStringLiteral("myVarIn045_NU_NutenHorizSoll.Visible"), true);
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), 0x4000000u);
        const QString request = QStringLiteral("myVarIn045_NU_NutenHorizSoll.showNumPad");
        uncoverPanel();
        VorlaFixture::BackendFixture::clearHomePageCalls();
        for (int press = 1; press <= 2; ++press) {
            m_home->myVarOut045_NU_NutenHorizSoll_Click();
            QTRY_COMPARE(homeCallCount(QStringLiteral("showNumericKeyPadWithLimits")), press);
            // The request key has to fall back to false once the pad is open. Only then is the
            // next press a change from false to true again that the field can react to.
            QTRY_COMPARE(map().value(request).toBool(), false);
            closeNumberPad();
        }
        m_home->m_sisEingabeSperren_Change(true);
        m_home->myVarOut045_NU_NutenHorizSoll_Click();
        QTest::qWait(100);
        // The count is still that of the two presses before the lock. Since a missing call can't
        // be polled for, a short fixed wait comes first.
        QCOMPARE(homeCallCount(QStringLiteral("showNumericKeyPadWithLimits")), 2);
        m_home->m_sisEingabeSperren_Change(false);
        AppService::setValue(QStringLiteral("Programm.Aggregate.Status"), 0u);
    }

    // Hands, indicators and the edge cover's picture follow the keys the backend writes.
    void keyDecorations_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("controlKey");
        // The trimmer keys are found as items under a name with an umlaut, while their hands
        // follow control keys spelled with a plain a. The row therefore gives both names
        // separately.
        QTest::newRow("upper trimmer's hand") << QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Oben") << "iconHand"
                                              << "m_pb043_KF_KombiFras_Oben.iconHandVisible";
        QTest::newRow("lower trimmer's hand") << QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten") << "iconHand"
                                              << "m_pb043_KF_KombiFras_Unten.iconHandVisible";
        QTest::newRow("pressure unit's hand") << "m_pb022_AP_Anpress"
                                              << "iconHand"
                                              << "m_pb022_AP_Anpress.iconHandVisible";
        for (const char *name :
             {"m_sh040_FA_Kantenstaerke", "m_sh000_MA_Beleucht", "m_sh055_WS_Retour", "m_sh045_NU_Nuten_H",
              "m_sh045_NU_Nuten_V", "m_sh051_FZ_FlZiehklinge", "m_sh053_PO_Polier"}) {
            QString key = QString::fromLatin1(name);
            // An indicator sits inside the key that differs only in its prefix: m_sh053_PO_Polier
            // is looked for in m_pb053_PO_Polier.
            key.replace(QStringLiteral("m_sh"), QStringLiteral("m_pb"));
            QTest::newRow(name) << key << name << QString::fromLatin1(name) + QStringLiteral(".Visible");
        }
    }
    void keyDecorations()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(QString, controlKey);
        map().insert(key + QStringLiteral(".Visible"), true);
        QQuickItem *keyItem = panelItem(key);
        QVERIFY(keyItem);
        QQuickItem *decoration = keyItem->findChild<QQuickItem *>(item);
        QVERIFY(decoration);
        // Shown, hidden and shown again, so both changes are seen whatever state the key had
        // before. The key itself is made visible first, since a child of a hidden item always
        // counts as invisible.
        for (const bool shown : {true, false, true}) {
            map().insert(controlKey, shown);
            QTRY_COMPARE(decoration->isVisible(), shown);
        }
    }

    void edgeCoverPicture()
    {
        QQuickItem *key = panelItem(QStringLiteral("glueBox_FrontEdgeCover"));
        QVERIFY(key);
        const QStringList pictures {"Image_021_GlueBox_Stirnkantenabdeckung_0",
                                    "Image_021_GlueBox_Stirnkantenabdeckung_Hinten_0",
                                    "Image_021_GlueBox_Stirnkantenabdeckung_Vorne_0"};
        // The unit's state is the index into the picture list: 1 selects the rear picture, 2 the
        // front one and 0 the basic one. Ending with 0 leaves the basic state behind.
        for (int index : {1, 2, 0}) {
            AppService::setValue(QStringLiteral("Programm.Aggregate.021_GlueBox"), index);
            QTRY_COMPARE(key->property("imageName").toString(), pictures.at(index));
        }
    }

    // Here the lock comes from the PLC and has to pass through the link to the QML field, whereas
    // inputLock() calls the slot directly. The field is first brought to the enabled state, so
    // that the later change is a real one.
    void plcLockDisablesHeight()
    {
        machine(601242, 1, 0, 10);
        const QString lock = kPrefix + QStringLiteral("Ma000_Ma.Status.bEingabeSperren");
        QQuickItem *field = panelItem(QStringLiteral("myVarIn012_DB_H\u00f6he"));
        QVERIFY(field);
        sim().setValue(lock, false);
        QTRY_VERIFY(field->isEnabled());
        sim().setValue(lock, true);
        // Two cycles of the simulator's 20 ms tick and the link's polling.
        QTRY_VERIFY_WITH_TIMEOUT(!field->isEnabled(), 1000);
        sim().setValue(lock, false);
        QTRY_VERIFY(field->isEnabled());
    }

    void panelScreenshots_data() { panelLoadCheck_data(); }
    void panelScreenshots()
    {
        QFETCH(int, size);
        // Switches the layout to the row's size for the picture. The size is put back to 10
        // afterwards, as the other panel cases expect.
        map().insert(QStringLiteral("byPLC1_Displaysize"), size);
        QQuickItem *panel = panelItem(QStringLiteral("machinePanelView"));
        QVERIFY(panel);
        PANEL_REVIEW_SCREENSHOT(panel, QStringLiteral("home_machinepanel_%1").arg(size));
        map().insert(QStringLiteral("byPLC1_Displaysize"), 10);
    }

    // ---- the shared entry field ---------------------------------------------------------

    void varInField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QVariant>("writtenValue");
        QTest::addColumn<bool>("fahrenheit");
        // Values are stored as whole numbers and the decimals only shift the point: 123 with one
        // decimal is shown as 12.3, and an entry of 4.56 with two decimals is written as 456.
        QTest::newRow("one decimal shown") << "123" << 1 << ""
                                           << ""
                                           << "12.3"
                                           << "" << QVariant() << false;
        QTest::newRow("entry with two decimals") << "0" << 2 << ""
                                                 << "4.56"
                                                 << "0.00"
                                                 << "field.value" << QVariant(456) << false;
        QTest::newRow("entry goes to the target") << "5" << 0 << "field.target"
                                                  << "7"
                                                  << "5"
                                                  << "field.target" << QVariant(7) << false;
        // The stored value is in Celsius: 100 * 9 / 5 + 32 gives the 212 on display. The entry
        // goes the other way, (212 - 32) * 5 / 9, and 100 is written.
        QTest::newRow("temperature in Fahrenheit") << "100" << 0 << ""
                                                   << "212"
                                                   << "212"
                                                   << "field.value" << QVariant(100) << true;
    }
    void varInField()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, target);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        QFETCH(QVariant, writtenValue);
        QFETCH(bool, fahrenheit);
        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        QQmlEngine *engine = qmlEngine(window);
        // The recorder, the values and the context are declared before the field, so they are
        // destroyed after it. The field's bindings refer to them and would otherwise lose them
        // while it still exists.
        RecordingBackend recorder;
        QQmlPropertyMap values;
        values.insert(QStringLiteral("field.value"), value.toInt());
        QQmlContext context(engine->rootContext());
        // Set on a child context, these names hide the real backend and its data for this one
        // field. The running pages in the same engine keep theirs.
        context.setContextProperty(QStringLiteral("backend"), &recorder);
        context.setContextProperty(QStringLiteral("backendData"), &values);
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.4\nimport VorlaControls 1.0\nVarIn { vwItem: \"field.value\" }",
                          QUrl(QStringLiteral("qrc:/Forms/Pages/Home/VarInTest.qml")));
        std::unique_ptr<QObject> field(component.create(&context));
        QVERIFY2(field, qPrintable(component.errorString()));
        field->setProperty("precisionValue", decimals);
        field->setProperty("vwItemTarget", target);
        field->setProperty("isTemperature", fahrenheit);
        field->setProperty("fahrenheit", fahrenheit);
        QCOMPARE(field->property("shownValue").toString(), shown);
        if (entry.isEmpty())
            return;
        QSignalSpy changed(field.get(), SIGNAL(userChangedData(QVariant)));
        QVariant accepted;
        QVERIFY(
            QMetaObject::invokeMethod(field.get(), "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, entry)));
        QCOMPARE(recorder.writes.size(), 1);
        QCOMPARE(recorder.writes.first().first, written);
        QCOMPARE(recorder.writes.first().second.toInt(), writtenValue.toInt());
        // The signal has to come exactly once and carry the value as written, not the text as
        // entered.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), writtenValue.toInt());
    }

    // At 0 decimals an entry is written rounded too, and the field takes what the
    // number pad takes (the pad compares the rounded entry).
    void varInRoundsAtZeroDecimals_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("written");
        // The limits are 1 and 10, and they apply to the rounded number. 10.4 becomes 10 and is
        // accepted, 10.6 becomes 11 and is refused, 0.6 becomes 1 and just fits. An empty
        // "written" stands for a refused entry.
        QTest::newRow("fraction") << "1.5"
                                  << "2";
        QTest::newRow("just over the limit") << "10.4"
                                             << "10";
        QTest::newRow("over the limit") << "10.6"
                                        << "";
        QTest::newRow("just under the lower limit") << "0.6"
                                                    << "1";
    }
    void varInRoundsAtZeroDecimals()
    {
        QFETCH(QString, entry);
        QFETCH(QString, written);
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        RecordingBackend recorder;
        QQmlPropertyMap values;
        values.insert(QStringLiteral("field.value"), 0);
        QQmlContext context(engine->rootContext());
        context.setContextProperty(QStringLiteral("backend"), &recorder);
        context.setContextProperty(QStringLiteral("backendData"), &values);
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.4\nimport VorlaControls 1.0\n"
                          "VarIn { vwItem: \"field.value\"; minValue: 1; maxValue: 10 }",
                          QUrl(QStringLiteral("qrc:/Forms/Pages/Home/VarInTest.qml")));
        std::unique_ptr<QObject> field(component.create(&context));
        QVERIFY2(field, qPrintable(component.errorString()));
        QSignalSpy changed(field.get(), SIGNAL(userChangedData(QVariant)));
        QVariant accepted;
        QVERIFY(
            QMetaObject::invokeMethod(field.get(), "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, entry)));
        QCOMPARE(accepted.toBool(), !written.isEmpty());
        if (written.isEmpty()) {
            // A refused entry must leave no trace: nothing is written and no change is signalled.
            QVERIFY(recorder.writes.isEmpty());
            QCOMPARE(changed.size(), 0);
            return;
        }
        QCOMPARE(recorder.writes.size(), 1);
        QCOMPARE(recorder.writes.first().second.toString(), written);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), written);
    }

    // The frame rule of the home page's pages, from its one script file.
    void bitRangeRule_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<double>("result");
        QTest::newRow("configuration, set") << 8.0 << 3 << 1 << "MachineConfig.qml" << 1.0;
        // Shifting 8 right by 2 and masking with 7 would give 2, but for this caller 0 is
        // expected: only the single bit counts there, whatever the range. The home page's rows
        // with the ranges 3 and 7 do read a group of bits.
        QTest::newRow("configuration, clear") << 8.0 << 2 << 7 << "MachineConfig.qml" << 0.0;
        QTest::newRow("bit -1 gives the value") << 37.0 << -1 << 1 << "Home.qml" << 37.0;
        QTest::newRow("one bit set") << 4.0 << 2 << 1 << "Home.qml" << 1.0;
        QTest::newRow("one bit clear") << 4.0 << 1 << 2 << "Home.qml" << 0.0;
        // Bit 25 is a special case: when it is set the answer is 2, where another single bit gives
        // 1.
        QTest::newRow("bit 25 set") << double(1u << 25) << 25 << 1 << "Home.qml" << 2.0;
        QTest::newRow("two bits") << double(0b1100) << 2 << 3 << "Home.qml" << 3.0;
        // The value is binary 1010 plus 0x10000. Shifted right by 1 and masked with 7 it gives
        // binary 101, which is 5; the high bit lies outside the range and must not show up.
        QTest::newRow("three bits") << double(0b101u << 1 | 0x10000) << 1 << 7 << "Home.qml" << 5.0;
        // Script shifts work on signed 32-bit numbers, so the top bit is where a sign could slip
        // into the answer. The expected result is plain 1.
        QTest::newRow("top bit") << double(0x80000000u) << 31 << 1 << "Home.qml" << 1.0;
    }
    void bitRangeRule()
    {
        QFETCH(double, value);
        QFETCH(int, bit);
        QFETCH(int, range);
        QFETCH(QString, caller);
        QFETCH(double, result);
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.4\nimport \"qrc:/Forms/Pages/Home/BitRange.js\" as BitRange\n"
                          "QtObject { function rule(v, b, r, c) { return BitRange.getBitRangeData(v, b, r, c) } }",
                          QUrl(QStringLiteral("qrc:/Forms/Pages/Home/BitRangeTest.qml")));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        QVariant answer;
        QVERIFY(QMetaObject::invokeMethod(probe.get(), "rule", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, value),
                                          Q_ARG(QVariant, bit), Q_ARG(QVariant, range), Q_ARG(QVariant, caller)));
        QCOMPARE(answer.toDouble(), result);
        // The home page answers by the same rule.
        QCOMPARE(VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.getBitRangeData(%1, %2, %3, \"%4\")")
                                                            .arg(value, 0, 'f', 0)
                                                            .arg(bit)
                                                            .arg(range)
                                                            .arg(caller))
                     .toDouble(),
                 result);
    }
};

// Supplies the program's entry point for this test class. The moc include after it is needed
// because the classes with Q_OBJECT are declared in this source file and not in a header.
PANEL_GUI_TEST_MAIN(TestHomePanel)
#include "tst_homepanel.moc"
