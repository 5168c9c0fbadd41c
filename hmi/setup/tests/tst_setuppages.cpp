/*
 * Drives the station setup pages against a started backend and a PLC simulator, and checks what
 * the pages show as well as what they write. Tests work in one of two ways: on the live pages of
 * the main window, found through windowItem(), or on a separate page from createPage(), whose
 * context replaces the published backend objects with recorders and property maps. Live tests
 * first write the machine's parameter modules with useMachine(), then choose a station through a
 * key or setAggregat(). Backend, simulator, popup and live pages are started once and shared, so
 * each test begins with whatever state the earlier ones left, apart from what cleanup() resets.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

using Popup = HMI::CSetupPopupScreen;

// The same PLC variable has two names: kP + word is the tag on the HMI side, kSym + word the
// symbol in the simulator. For example "Prog.bProgLoaded" is read through AppService with kP and
// set in the simulator with kSym. The prefixes also differ in case (GV_VISU and GV_Visu), so one
// cannot be cut out of the other.
const QString kP = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.");
const QString kSym = QStringLiteral("Application.GV_Visu.V_Maschine.");
// Serves as the base address for the QML text given to createPage(): types such as SetUpUnitsRow1
// are then found in this directory without an import.
const QString kPages = QStringLiteral("qrc:/Forms/Pages/Home/Setup/");

} // namespace

// Stands in for the popup, the home screen and the home page where a test looks at
// the calls a page makes: each call is recorded as "name(arg,arg)".
class CallRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in call order. Tests that care only about one action clear it after the page is
    // created, which drops the calls made while loading.
    QStringList calls;
    // Without arguments the entry ends in empty brackets, as in "m_pb1_Click()", so expected
    // strings need the brackets too.
    void add(const QString &name, const QStringList &args = {})
    {
        calls << name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // QML finds these methods by name at run time, so a renamed or missing one shows up as a
    // script error in the page and not when compiling. The double is recorded through
    // QString::number(), so 25.0 appears as "25".
    Q_INVOKABLE void m_varin_VerifyEditValue(const QString &form, const QString &name, double value)
    {
        add(QStringLiteral("m_varin_VerifyEditValue"), {form, name, QString::number(value)});
    }
    Q_INVOKABLE void m_varin_Change(const QString &sender, const QString &source)
    {
        add(QStringLiteral("m_varin_Change"), {sender, source});
    }
    Q_INVOKABLE void m_pb1_Click() { add(QStringLiteral("m_pb1_Click")); }
    // The int parameters keep fractions out of the record: a press at 12.4 is expected as 12 in
    // pressButtons().
    Q_INVOKABLE void m_pb13_MouseDown(int x, int width)
    {
        add(QStringLiteral("m_pb13_MouseDown"), {QString::number(x), QString::number(width)});
    }
    Q_INVOKABLE void m_pb15_MouseDown(int x, int width)
    {
        add(QStringLiteral("m_pb15_MouseDown"), {QString::number(x), QString::number(width)});
    }
    Q_INVOKABLE void m_varinBezeichnung2_ChangedByEditing()
    {
        add(QStringLiteral("m_varinBezeichnung2_ChangedByEditing"));
    }
    Q_INVOKABLE void showProgramSaveDialog() { add(QStringLiteral("showProgramSaveDialog")); }
    Q_INVOKABLE void setProgramBezListe() { add(QStringLiteral("setProgramBezListe")); }
    // The fifth argument is accepted but not recorded, so expected strings list four parts: value,
    // minimum, maximum and decimals. All are recorded as text, so "1.5" the string and 1.5 the
    // number look the same.
    Q_INVOKABLE void showNumericKeyPadWithLimits(const QVariant &value, const QVariant &min, const QVariant &max,
                                                 const QVariant &decimals, const QVariant &)
    {
        add(QStringLiteral("showNumericKeyPadWithLimits"),
            {value.toString(), min.toString(), max.toString(), decimals.toString()});
    }
    // Takes the place of the backend's write call. The value is recorded as text, so a comparison
    // checks its digits but not its type.
    Q_INVOKABLE void setData(const QString &name, const QVariant &value)
    {
        add(QStringLiteral("setData"), {name, value.toString()});
    }
};

// The station pages: the picture element, the row pages, the program page and the
// chain feeder's element, against the running backend and the PLC simulator, and
// with recorders where a test looks at the calls a page makes.
class TestSetupPages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *setupMap() { return popup()->controlPropertyData(); }
    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    // Looks through the QObject tree first, which is quick but misses items that have only a
    // visual parent. The second pass starts from the window's direct child items and walks the
    // visual tree with child(). Returns null when there is no window or no such item, so callers
    // check the result.
    static QQuickItem *windowItem(const QString &name)
    {
        QObject *root = VorlaFixture::BackendFixture::mainWindow();
        QQuickItem *item = root ? root->findChild<QQuickItem *>(name) : nullptr;
        // Covers both ends of the search: a hit is returned, and without a window item is null and
        // is returned as such.
        if (item || !root)
            return item;
        // Direct children are enough as starting points because child() descends by itself. It
        // does not compare the starting item's own name, but findChild() has already covered
        // those.
        for (QQuickItem *top : root->findChildren<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly))
            if ((item = child(top, name)))
                return item;
        return nullptr;
    }
    // An item below the given one by its object name, through the item tree (the
    // elements a Repeater makes are not QObject children of the page).
    static QQuickItem *child(QObject *parent, const QString &name)
    {
        // Takes any QObject and turns null or a non-item into a null result, so that calls can be
        // nested, as in inputOf(child(page, name)), with a single check at the end.
        QQuickItem *item = qobject_cast<QQuickItem *>(parent);
        if (!item)
            return nullptr;
        // Depth first: a child is compared, then its whole subtree is searched before the next
        // sibling. If a name occurs twice, the first one in this order wins, so search from the
        // element and not from the page for names such as "varIn" that repeat in each element.
        for (QQuickItem *c : item->childItems()) {
            if (c->objectName() == name)
                return c;
            if (QQuickItem *found = child(c, name))
                return found;
        }
        return nullptr;
    }
    // Dereferences the main window, so it may be called only while the fixture has one. The result
    // itself can be null, which cleanup() checks.
    static QObject *homeRoot() { return VorlaFixture::BackendFixture::mainWindow()->findChild<QObject *>("homeRoot"); }

    // Writes the machine that the next station setup reads. The options word goes to index 0 of
    // module 1 and options98 to index 98; both are inserted after the copy of module1, so they
    // replace entries a caller passes under those indices. A failed QVERIFY in here leaves only
    // this helper: the test is marked as failed, but the caller runs on.
    static void useMachine(qint32 type, quint32 options, quint32 options98 = 0, const QMap<int, qint32> &module1 = {})
    {
        QMap<int, qint32> m1 = module1;
        // The cast keeps the bit pattern, so an options word with its top bit set is stored as a
        // negative number with the same 32 bits.
        m1.insert(0, qint32(options));
        m1.insert(98, qint32(options98));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, m1));
        QVERIFY(VorlaFixture::writeParameterModule(2,
                                                   {{1, -50},
                                                    {2, 50},
                                                    {3, -300},
                                                    {4, 300},
                                                    {30, 5000},
                                                    {31, 1000},
                                                    {32, 900},
                                                    {33, 100},
                                                    {34, 800},
                                                    {35, 50},
                                                    {23, 700},
                                                    {24, -700}}));
        QVERIFY(VorlaFixture::writeParameterModule(35, {{3, -60}, {4, 60}, {87, 1}}));
        // Called once after the last module, so that the four modules take effect as one complete
        // machine.
        Parameters::ParameterAccess::finalize();
    }
    // Takes a plain number so that data rows can hold it. The tests use 200 for a user, 400 for a
    // technician and 1000 where the level must not be the reason for hiding something; cleanup()
    // goes back to 0.
    static void setLevel(int level)
    {
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    // Switches setup mode from the HMI side and returns only when the change has made the full
    // round trip.
    void setSetup(bool on)
    {
        HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(on);
        // First the simulator must have received the flag, then the QML side must see it in
        // plcData. Without the second wait a test could touch a station key while the page's
        // bindings still hold the old mode.
        QTRY_COMPARE(sim().value(kSym + QStringLiteral("Prog.bSetup")).toBool(), on);
        QTRY_COMPARE(VorlaFixture::BackendFixture::evaluate(
                         QStringLiteral("plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup']"))
                         .toBool(),
                     on);
    }
    // Tells whether the variable was written since the last sim().clear(), whatever the value.
    // Tests use it to show that a refused entry wrote nothing, so the clear has to come before the
    // entry.
    bool simWritten(const QString &name)
    {
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + name)
                return true;
        return false;
    }
    // Returns the values in the order they were written, repeats included. Comparing with a list
    // of one value therefore also shows that it was written just once up to that moment.
    QVariantList simWrites(const QString &name)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + name)
                values << write.value;
        return values;
    }
    // A page of its own in a context whose named objects stand in for the published ones.
    static std::unique_ptr<QObject> createPage(const QString &qml, QQmlContext &context)
    {
        QQmlComponent component(engine());
        // The text comes from the string, and the address serves only to resolve names and to
        // label messages, so no TestPage.qml has to exist.
        component.setData(qml.toUtf8(), QUrl(kPages + QStringLiteral("TestPage.qml")));
        std::unique_ptr<QObject> page(component.create(&context));
        // A QML error gives a null page. The component's messages are logged here because they are
        // lost with the component when the function returns; the test itself then fails on its own
        // QVERIFY.
        if (!page)
            qWarning("%s", qPrintable(component.errorString()));
        return page;
    }
    // Accepts an entry in an input field through the home page's number pad.
    static bool enterThroughPad(QQuickItem *input, const QString &text)
    {
        if (!input || !QMetaObject::invokeMethod(input, "openEntry"))
            return false;
        QQuickItem *pad = windowItem(QStringLiteral("numberPad"));
        if (!pad || !pad->isVisible())
            return false;
        pad->setProperty("text", text);
        // A QML function without declared types returns a QVariant, so the receiving argument must
        // have that type or the call is not matched.
        QVariant accepted;
        QMetaObject::invokeMethod(pad, "accept", Q_RETURN_ARG(QVariant, accepted));
        return accepted.toBool();
    }
    // A null element gives a null input, so the check can wait until after the call.
    static QQuickItem *inputOf(QQuickItem *element) { return child(element, QStringLiteral("varIn")); }

private slots:
    // The parameter modules are written before prepare() and start(), so that the backend comes up
    // with a configured machine. The simulator's tick is also set before the start. If any step
    // fails here, Qt Test skips the test functions.
    void initTestCase()
    {
        useMachine(601242, 0);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        sim().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // Runs after every test function and every data row, also after a failure, and removes what
    // would cover the window for the next one: open setup pages and the number pad. Setup mode and
    // the flag for unsaved setup changes are not reset here, so a test that depends on them has to
    // set them itself.
    void cleanup()
    {
        if (QObject *root = homeRoot())
            QMetaObject::invokeMethod(root, "hideSetupScreens");
        if (QQuickItem *pad = windowItem(QStringLiteral("numberPad")))
            pad->setVisible(false);
        setLevel(0);
    }

    // ---- the picture element ------------------------------------------------------------

    void elementFrame_data()
    {
        // A bitNumber of 0 or more picks one bit of the word, while -1 takes the whole value as
        // the state.
        QTest::addColumn<QString>("word");
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("bitNumber");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("frame");
        const QString colours = QStringLiteral("Ma000_Ma.Status.dwFarbeStatusBalken");
        const QString state = QStringLiteral("Ag014_WZ.byStateLuecke");
        // The state of a set bit depends on which bit it is: bit 28 gives state 1 and green, bit
        // 25 gives state 2 and orange.
        QTest::newRow("status bit 28 set") << colours << (1u << 28) << 28 << 1 << "Green";
        QTest::newRow("status bit 25 set") << colours << (1u << 25) << 25 << 2 << "Orange";
        // Bit 25 is set but the element watches bit 28, so it has to stay grey: other bits of the
        // same word must not colour it.
        QTest::newRow("status bit clear") << colours << (1u << 25) << 28 << 0 << "Grey";
        QTest::newRow("state 0") << state << 0u << -1 << 0 << "Grey";
        QTest::newRow("state 1") << state << 1u << -1 << 1 << "Green";
        QTest::newRow("state 2") << state << 2u << -1 << 2 << "Orange";
        QTest::newRow("state 3") << state << 3u << -1 << 3 << "Red";
        // The same value 3 that is red on a PLC word is expected as state 0 on a value that lives
        // only in the HMI.
        QTest::newRow("HMI value") << QStringLiteral("__UNLINKED_I4") << 3u << -1 << 0 << "Grey";
    }
    void elementFrame()
    {
        QFETCH(QString, word);
        QFETCH(uint, value);
        QFETCH(int, bitNumber);
        QFETCH(int, state);
        QFETCH(QString, frame);
        // Names that begin with two underscores have no counterpart in the simulator. They get no
        // prefix and are set directly through AppService.
        const bool plc = !word.startsWith(QLatin1String("__"));
        const QString tag = plc ? kP + word : word;
        if (plc) {
            // Another value first, so that the element sees a change.
            sim().setValue(kSym + word, value + 1);
            // The first value must have arrived on the HMI side before the element is made. In the
            // row for state 3 the element starts from 4, and only the later write brings it to 3.
            QTRY_COMPARE(AppService::getValue(tag).toUInt(), value + 1);
        } else {
            AppService::setValue(tag, int(value));
        }
        // A child context of the engine's root: the names set here hide the published ones of the
        // same name, and all others are still found in the root.
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("testHome"), homeRoot());
        std::unique_ptr<QObject> element = createPage(
            QStringLiteral(
                "import QtQuick 2.4\nSetUnitsRowElement { homePage: testHome; imageList: [\"Image_040_FA_HISet_0\"];"
                " imageIndex: 0; vwShapeItem: \"%1\"; vwShapeItemBitNumber: %2 }")
                .arg(tag)
                .arg(bitNumber),
            context);
        QVERIFY(element);
        // Written after the element exists, so the test covers its reaction to a change and not
        // just its first reading.
        if (plc)
            sim().setValue(kSym + word, value);
        QTRY_COMPARE(element->property("vwShapeData").toInt(), state);
        QQuickItem *frameImage = child(element.get(), QStringLiteral("frame"));
        QVERIFY(frameImage);
        QCOMPARE(frameImage->property("source").toUrl().toString(),
                 QStringLiteral("qrc:/icons/ImageButtonBorder%1.png").arg(frame));
    }

    // Without pictures the element ignores touches; with one a touch is a click.
    void elementTouch()
    {
        QQmlContext context(engine()->rootContext());
        std::unique_ptr<QObject> element = createPage(
            QStringLiteral("import QtQuick 2.4\nSetUnitsRowElement { property int clicks: 0; onClicked: clicks++ }"),
            context);
        QVERIFY(element);
        QQuickItem *touch = child(element.get(), QStringLiteral("touchArea"));
        QVERIFY(touch);
        // The two checks are made at once, with no waiting, since a QML binding is evaluated again
        // as soon as a property it depends on is set.
        QVERIFY(!touch->property("enabled").toBool());
        element->setProperty("imageList", QStringList {QStringLiteral("Image_040_FA_HISet_0")});
        QVERIFY(touch->property("enabled").toBool());
    }

    // ---- the row pages against the popup and the simulator ---------------------------------

    // Joint trimming from the home page in setup mode: an entry reaches the PLC and
    // marks the program, an entry beyond the limit writes nothing.
    void jointTrimmingEntry()
    {
        useMachine(601242, 0);
        setSetup(true);
        QQuickItem *key = windowItem(QStringLiteral("m_pb040_FA"));
        QVERIFY(key);
        QVERIFY(QMetaObject::invokeMethod(key, "touch"));
        // The station must be chosen by the touch itself: the page takes its limits and decimals
        // from the control data that this station fills.
        QCOMPARE(popup()->getAggregat(), Popup::Fuegefraesen);
        QQuickItem *page = windowItem(QStringLiteral("SetUpUnitsRow1"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QQuickItem *element = child(page, QStringLiteral("m_pb1"));
        QVERIFY(element && element->isVisible());
        // Limits are in stored units and the precision is 1, so a maximum of 50 means 5.0 on the
        // pad.
        QCOMPARE(element->property("maxValue").toInt(), 50);
        QCOMPARE(element->property("precisionValue").toInt(), 1);

        // The flag is forced to false in the simulator, and seen as false on the HMI side, so that
        // its later true can only come from the entry.
        sim().setValue(kSym + QStringLiteral("Prog.bProgLoaded"), false);
        QTRY_COMPARE(AppService::getValue(kP + QStringLiteral("Prog.bProgLoaded")).toBool(), false);
        // Cleared as the last step before the entry, so that the write list holds only what the
        // entry causes.
        sim().clear();
        CL_Home::Util::m_bProgHasUnsavedSetupChanges = false;
        QVERIFY(enterThroughPad(inputOf(element), QStringLiteral("1.5")));
        // 1.5 with one decimal is stored as 15 tenths, and the list with one element shows a
        // single write.
        QTRY_COMPARE(simWrites(QStringLiteral("Ag040_FA.diKorrekturStrPktHinten")), QVariantList {15});
        QTRY_COMPARE(sim().value(kSym + QStringLiteral("Prog.bProgLoaded")).toBool(), true);
        QVERIFY(CL_Home::Util::m_bProgHasUnsavedSetupChanges);
        // The value first, then the flag.
        int valueAt = -1;
        int flagAt = -1;
        const auto writes = sim().writes();
        for (int i = 0; i < writes.size(); ++i) {
            if (writes[i].name == kSym + QStringLiteral("Ag040_FA.diKorrekturStrPktHinten"))
                valueAt = i;
            if (writes[i].name == kSym + QStringLiteral("Prog.bProgLoaded") && flagAt < 0)
                flagAt = i;
        }
        QVERIFY(valueAt >= 0 && valueAt < flagAt);

        // 5.1 is 51 tenths, above LimitMax 50: the pad stays open, nothing is written.
        sim().clear();
        QVERIFY(!enterThroughPad(inputOf(element), QStringLiteral("5.1")));
        QVERIFY(windowItem(QStringLiteral("numberPad"))->isVisible());
        // There is no event to wait for when nothing should happen, so the test allows time for a
        // stray write to reach the simulator before it looks.
        QTest::qWait(200);
        QVERIFY(!simWritten(QStringLiteral("Ag040_FA.diKorrekturStrPktHinten")));
        setSetup(false);
    }

    // Keys that a page's read added to the popup's control data stay undefined through
    // the reset of the next station, so that the page's fall-back holds: the program
    // page shows the fence and the workpiece height on a machine without their
    // options, and the pressure unit's motor correction (input 3) keeps no decimals
    // after another station's page: "50" on the number pad writes 50.
    void absentKeysKeepTheirFallBack()
    {
        useMachine(601242, 0);
        // No setup changes left over: the program key would ask to save them first.
        CL_Home::Util::m_bProgHasUnsavedSetupChanges = false;
        setSetup(true);
        // Uses real mouse clicks at the centre of the key, so the key must not be covered. That is
        // why any open station page is closed first, unlike in tests that invoke "touch" directly
        // and do not care what lies on top.
        const auto touchStation = [this](const QString &key) {
            // A station page covers the station keys: it is closed with its own key first,
            // with no program change that it would ask to save.
            home()->controlPropertyData()->insert(QStringLiteral("m_saveIcon_Aktive"), false);
            for (const char *open : {"SetupWorkPiece", "SetUpUnitsRow1", "SetUpUnitsRow2"}) {
                QQuickItem *shownPage = windowItem(QLatin1String(open));
                if (shownPage && shownPage->isVisible()) {
                    QVERIFY(TestSupport::clickCentre(child(shownPage, QStringLiteral("m_ibExit"))));
                    QTRY_VERIFY(!shownPage->isVisible());
                }
            }
            // The key is forced visible and enabled in the home screen's control data, so the test
            // does not depend on how this machine would show it.
            home()->controlPropertyData()->insert(key + QStringLiteral(".Visible"), true);
            home()->controlPropertyData()->insert(key + QStringLiteral(".Enabled"), true);
            QQuickItem *item = windowItem(key);
            QVERIFY2(item && item->isVisible(), qPrintable(key));
            QVERIFY(TestSupport::clickCentre(item));
        };
        touchStation(QStringLiteral("m_pb_Programme"));
        QCOMPARE(popup()->getAggregat(), Popup::Programm);
        QQuickItem *fence = windowItem(QStringLiteral("m_varIn040_FA_Lineal"));
        QQuickItem *height = windowItem(QString::fromUtf8("m_varinWerkst\u00fcckh\u00f6he"));
        QVERIFY(fence && height);
        QTRY_VERIFY(fence->isVisible() && height->isVisible());
        // Another station's page first (the row page reads every input's decimals).
        touchStation(QStringLiteral("m_pb031_KA_Kappen"));
        QCOMPARE(popup()->getAggregat(), Popup::Kappen);
        QQuickItem *page = windowItem(QStringLiteral("SetUpUnitsRow1"));
        QTRY_VERIFY(page && page->isVisible());
        // This is the condition the later checks rest on: reading the decimals has put the key
        // into the map. If it were not there, the check for an invalid value further down would
        // hold without testing the reset.
        QVERIFY(setupMap()->contains(QStringLiteral("Row1_m_varin3.VWItem.DecPoint")));

        // Back on the program page: both fields show.
        touchStation(QStringLiteral("m_pb_Programme"));
        QCOMPARE(popup()->getAggregat(), Popup::Programm);
        QTRY_VERIFY(!page->isVisible());
        // An invalid QVariant reaches QML as undefined, which lets the page's fall-back apply. A
        // stored false would hide the field instead.
        QVERIFY(!setupMap()->value(QStringLiteral("m_varIn040_FA_Lineal.Visible")).isValid());
        QVERIFY(fence->isVisible());
        QVERIFY(height->isVisible());

        // The pressure unit's page.
        touchStation(QStringLiteral("m_pb022_AP_Anpress"));
        QCOMPARE(popup()->getAggregat(), Popup::Anpresseinheit);
        QTRY_VERIFY(page->isVisible());
        QQuickItem *element = child(page, QStringLiteral("m_pb3"));
        QVERIFY(element && element->isVisible());
        // With the key present but undefined the element must still come to 0 decimals.
        QCOMPARE(element->property("precisionValue").toInt(), 0);
        QVERIFY(!setupMap()->value(QStringLiteral("Row1_m_varin3.VWItem.DecPoint")).isValid());
        QQuickItem *input = inputOf(element);
        QVERIFY(input && input->isVisible());
        // Starts from 0, so the pad opens with a short text that the four Backspace keys below can
        // remove.
        AppService::setValue(kP + QStringLiteral("Ag022_AP.diKorrVMotor"), 0);
        sim().clear();
        QVERIFY(TestSupport::clickCentre(input));
        QQuickItem *pad = windowItem(QStringLiteral("numberPad"));
        QTRY_VERIFY(pad && pad->isVisible());
        // Typed on a keyboard into the pad's entry, which has the focus.
        QQuickItem *entry = child(pad, QStringLiteral("numberPadTextInput"));
        QVERIFY(entry && entry->hasActiveFocus());
        QWindow *window = pad->window();
        // The cursor goes to the end first, as Backspace removes only what stands before it.
        QTest::keyClick(window, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, '5');
        QTest::keyClick(window, '0');
        // Checked before Return, so that leftover digits from the old value are told apart from a
        // wrong scaling.
        QCOMPARE(pad->property("text").toString(), QStringLiteral("50"));
        QTest::keyClick(window, Qt::Key_Return);
        // With no decimals "50" is written as 50; a single decimal left over from the other
        // station would make it 500.
        QTRY_COMPARE(simWrites(QStringLiteral("Ag022_AP.diKorrVMotor")), QVariantList {50});
        QVERIFY(!pad->isVisible());
        // The accepted entry counts as a program change. The flag is taken back so that later
        // tests are not asked to save.
        CL_Home::Util::m_bProgHasUnsavedSetupChanges = false;
        setSetup(false);
    }

    // In setup mode a station key of the home page opens its station's page, alone.
    void stationKeyOpensPage_data()
    {
        // The options column is the word for index 0 of module 1. Rows with 0 reach their station
        // without any option bit; the others set the bits under which the key leads to the
        // expected station.
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("station");
        QTest::addColumn<QString>("page");
        QTest::newRow("pressure unit") << "m_pb022_AP_Anpress" << 0u << int(Popup::Anpresseinheit) << "SetUpUnitsRow1";
        QTest::newRow("end trimming") << "m_pb031_KA_Kappen" << 0u << int(Popup::Kappen) << "SetUpUnitsRow1";
        QTest::newRow("top trimmer") << QString::fromUtf8("m_pb043_KF_KombiFr\u00e4s_Oben") << 16u
                                     << int(Popup::KombifraesenOben) << "SetUpUnitsRow2";
        QTest::newRow("grooving") << "m_pb045_NU_Nuten_H" << 32768u << int(Popup::Nuten) << "SetUpUnitsRow2";
        QTest::newRow("radius scraper") << "m_pb050_RZ_RaZiehklinge" << 0u << int(Popup::Radienziehklinge)
                                        << "SetUpUnitsRow2";
        QTest::newRow("height: chain feeder")
            << "m_pb012_DB_Hohe" << 0u << int(Popup::Kettenfoerderer) << "SetupWorkPiece";
        // The two bits together make 0x4080. The station then opens a page of its own and not the
        // second row page that the other corner rounding station uses.
        QTest::newRow("two-motor corner rounding")
            << "m_pb044_ER_Eckenrunden" << (0x80u | 16384u) << int(Popup::Eckenrunden2M) << "setUpUnitsRow2ER2M";
    }
    void stationKeyOpensPage()
    {
        QFETCH(QString, key);
        QFETCH(quint32, options);
        QFETCH(int, station);
        QFETCH(QString, page);
        useMachine(601242, options);
        setSetup(true);
        // Another setup page is opened first, so for most rows the key also has to close a page
        // and not merely open one.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showSetupWorkPieceScreen"));
        // The key as the machine panel shows it: visible and enabled.
        home()->controlPropertyData()->insert(key + QStringLiteral(".Visible"), true);
        home()->controlPropertyData()->insert(key + QStringLiteral(".Enabled"), true);
        QQuickItem *keyItem = windowItem(key);
        QVERIFY2(keyItem, qPrintable(key));
        // Invoked on the key itself, so the page that now covers it does not get in the way.
        QVERIFY(QMetaObject::invokeMethod(keyItem, "touch"));
        QCOMPARE(int(popup()->getAggregat()), station);
        // All four pages are looked at in each row. A page that has not been made gives a null
        // item and counts as hidden, so the comparison is true for exactly the expected name.
        for (const QString &name : {QStringLiteral("SetUpUnitsRow1"), QStringLiteral("SetUpUnitsRow2"),
                                    QStringLiteral("SetupWorkPiece"), QStringLiteral("setUpUnitsRow2ER2M")})
            QCOMPARE(windowItem(name) && windowItem(name)->isVisible(), name == page); // pages are made on first show

        // Leaving setup mode through the soft key closes the page.
        QQuickItem *softKey = windowItem(QStringLiteral("softKeySetup"));
        QVERIFY(softKey);
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "softKeyClicked", Q_ARG(QVariant, "softKeySetup")));
        // The soft key only starts the change. The pages follow the flag as seen in plcData, so
        // this wait has to come before the check that they are closed.
        QTRY_VERIFY(!VorlaFixture::BackendFixture::evaluate(
                         QStringLiteral("plcData['Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup']"))
                         .toBool());
        for (const QString &name : {QStringLiteral("SetUpUnitsRow1"), QStringLiteral("SetUpUnitsRow2"),
                                    QStringLiteral("SetupWorkPiece"), QStringLiteral("setUpUnitsRow2ER2M")})
            QVERIFY(!windowItem(name) || !windowItem(name)->isVisible());
        // The mode is already off on the QML side; this call also waits until the simulator
        // agrees, so the next row starts from a settled state.
        setSetup(false);
    }

    // The number pad's rule: both limits set, the scaled entry between them; a limit
    // of -1 checks the 32-bit range only.
    void numberPadRule_data()
    {
        // Limits are in stored units and the entry is in shown units: with one decimal "5" becomes
        // 50 and is on the limit, while "5.1" becomes 51 and is above it.
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("within") << -50.0 << 50.0 << 1 << "1.5" << true;
        QTest::newRow("on the upper limit") << -50.0 << 50.0 << 1 << "5" << true;
        QTest::newRow("above") << -50.0 << 50.0 << 1 << "5.1" << false;
        QTest::newRow("below") << -50.0 << 50.0 << 1 << "-5.1" << false;
        // 0.29 * 100 is not exactly 29 in binary floating point, so this row checks a limit where
        // the scaling is not exact.
        QTest::newRow("hundredths on the limit") << 0.0 << 29.0 << 2 << "0.29" << true;
        QTest::newRow("no limits") << -1.0 << -1.0 << 2 << "123456.78" << true;
        // One limit of -1 switches off both: 500 is accepted although the maximum says 10.
        QTest::newRow("one limit only") << -1.0 << 10.0 << 0 << "500" << true;
        // 2147483648 is one more than the largest signed 32-bit value.
        QTest::newRow("beyond 32 bits") << -1.0 << -1.0 << 0 << "2147483648" << false;
        // The range is checked after scaling: 30000000 would fit by itself, but with two decimals
        // it becomes 3000000000.
        QTest::newRow("beyond 32 bits scaled") << -1.0 << -1.0 << 2 << "30000000" << false;
        QTest::newRow("not a number") << -1.0 << -1.0 << 0 << "1-2" << false;
        QTest::newRow("empty") << -1.0 << -1.0 << 0 << "" << false;
    }
    void numberPadRule()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, decimals);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QQuickItem *pad = windowItem(QStringLiteral("numberPad"));
        QVERIFY(pad);
        // Opens the pad through the home page with an empty start value. The limits and decimals
        // of this call apply to the accept() below.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showNumericKeyPadWithLimits", Q_ARG(QVariant, QString()),
                                          Q_ARG(QVariant, min), Q_ARG(QVariant, max), Q_ARG(QVariant, decimals),
                                          Q_ARG(QVariant, QVariant())));
        QVERIFY(pad->isVisible());
        QQuickItem *input = child(pad, QStringLiteral("numberPadTextInput"));
        QVERIFY(input && input->hasActiveFocus());
        pad->setProperty("text", entry);
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(pad, "accept", Q_RETURN_ARG(QVariant, result)));
        QCOMPARE(result.toBool(), accepted);
        // An accepted entry closes the pad and a refused one leaves it open for correction, so
        // visibility must be the opposite of the result.
        QCOMPARE(pad->isVisible(), !accepted);
    }

    // An input shows the stored integer with its decimals, a temperature in
    // Fahrenheit while the switch is on, and writes an accepted entry back in its own
    // units; an entry outside the limits is not written.
    void inputField_data()
    {
        // An invalid QVariant in the written column stands for an entry that must be refused.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("temperature");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("pad");
        // 2.25 with one decimal is 22.5 tenths and is rounded to 23. The pad gets the value as
        // shown, 1.5, but the limits in stored units, -100 and 100.
        QTest::newRow("tenths") << 15 << 1 << false << "1.5"
                                << "1.5 mm"
                                << "2.25" << QVariant(23) << "showNumericKeyPadWithLimits(1.5,-100,100,1)";
        // 10.1 becomes 101 tenths, one above the limit of 100, so no write is expected.
        QTest::newRow("above the limit") << 15 << 1 << false << "1.5"
                                         << "1.5 mm"
                                         << "10.1" << QVariant() << "showNumericKeyPadWithLimits(1.5,-100,100,1)";
        // Limits -10.0 and 10000.0 degrees Celsius go to the pad in Fahrenheit.
        QTest::newRow("Celsius tenths in Fahrenheit")
            << 1800 << 1 << true << "356.0"
            << "356.0 \u00b0F mm"
            << "212" << QVariant(1000) << "showNumericKeyPadWithLimits(356.0,140,180320,1)";
    }
    void inputField()
    {
        QFETCH(int, stored);
        QFETCH(int, decimals);
        QFETCH(bool, temperature);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(QVariant, written);
        QFETCH(QString, pad);
        CallRecorder backendRecorder;
        CallRecorder padRecorder;
        QQmlPropertyMap values;
        values.insert(QStringLiteral("Test.Value"), stored);
        // The switch is on in every row, so the plain rows also show that a value not marked as a
        // temperature is left unconverted.
        values.insert(QStringLiteral("Umschaltung_Celsius_Fahrenheit"), true);
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("backend"), &backendRecorder);
        context.setContextProperty(QStringLiteral("backendData"), &values);
        std::unique_ptr<QObject> field = createPage(
            QStringLiteral(
                "import QtQuick 2.4\nimport VorlaControls 1.0\nVarIn { vwItem: \"Test.Value\"; minValue: -100;"
                " maxValue: 100000; appendText: \" mm\" }"),
            context);
        QVERIFY(field);
        // Set after the field was made, so the shown text has to follow through its bindings.
        field->setProperty("precisionValue", decimals);
        field->setProperty("isTemperatureValue", temperature);
        QCOMPARE(field->property("shownValue").toString(), shown);
        QCOMPARE(field->property("shownText").toString(), text);
        QCOMPARE(child(field.get(), QStringLiteral("VarInNewValueText"))->property("text").toString(), text);
        // The plain rows get the narrow limit of 10.0 that the "above the limit" row needs. The
        // temperature row keeps 100000, since its written value of 1000 would lie above 100.
        field->setProperty("maxValue", temperature ? 100000 : 100);
        // The recorder takes the place of the page that owns the pad, so openEntry() is seen as a
        // call and no pad opens.
        field->setProperty("keypadHost", QVariant::fromValue<QObject *>(&padRecorder));
        QVERIFY(QMetaObject::invokeMethod(field.get(), "openEntry"));
        QCOMPARE(padRecorder.calls, QStringList {pad});
        QVariant accepted;
        // The entry goes straight to the field without the pad, so a refusal here comes from the
        // field's own check of its limits.
        QVERIFY(
            QMetaObject::invokeMethod(field.get(), "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, entry)));
        QCOMPARE(accepted.toBool(), written.isValid());
        QCOMPARE(backendRecorder.calls,
                 written.isValid() ? QStringList {QStringLiteral("setData(Test.Value,%1)").arg(written.toInt())}
                                   : QStringList {});
    }

    // The grooving page fills its inputs from module 1 through "Configuration".
    void groovingToolValues()
    {
        // The four stored numbers appear with two decimals: 1234 as 12.34, 567 as 5.67, 89 as 0.89
        // and 42 as 0.42.
        useMachine(601242, 32768, 0, {{46, 1234}, {47, 567}, {48, 89}, {57, 42}});
        // The popup is shared with the other tests and may already be on grooving. Going through
        // another station makes the second call a real change that reads the values just written.
        popup()->setAggregat(Popup::Programm);
        popup()->setAggregat(Popup::Nuten);
        // This test does not show the page itself. As pages are made on first show, it needs one
        // that an earlier test has opened, so keep it after those or show the page first.
        QQuickItem *page = windowItem(QStringLiteral("SetUpUnitsRow2"));
        QVERIFY(page);
        const QStringList shown {QStringLiteral("12.34"), QStringLiteral("5.67"), QStringLiteral("0.89"),
                                 QStringLiteral("0.42")};
        for (int n = 1; n <= 4; ++n) {
            QQuickItem *input = inputOf(child(page, QStringLiteral("m_pb%1").arg(n)));
            QVERIFY(input);
            QTRY_COMPARE(input->property("shownValue").toString(), shown.at(n - 1));
        }
        // The tool changer's frame is on an HMI value: grey.
        QCOMPARE(child(page, QStringLiteral("m_pb11"))->property("vwShapeData").toInt(), 0);
    }

    // The fourth input of the first row page and the fifth of the second only end the
    // edit; the others check the value first.
    void correctionCalls_data()
    {
        // The check gets the value in stored units, so 2.5 with one decimal arrives as 25. It
        // comes before the call that ends the edit, and the list comparison fixes that order.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("row 1, input 1") << "SetUpUnitsRow1" << 1
                                        << QStringList {"m_varin_VerifyEditValue(SetUpUnitsRow1,m_varin1,25)",
                                                        "m_varin_Change(m_varin1,StopEdit)"};
        QTest::newRow("row 1, input 4") << "SetUpUnitsRow1" << 4 << QStringList {"m_varin_Change(m_varin4,StopEdit)"};
        QTest::newRow("row 2, input 4") << "SetUpUnitsRow2" << 4
                                        << QStringList {"m_varin_VerifyEditValue(SetUpUnitsRow2,m_varin4,25)",
                                                        "m_varin_Change(m_varin4,StopEdit)"};
        QTest::newRow("row 2, input 5") << "SetUpUnitsRow2" << 5 << QStringList {"m_varin_Change(m_varin5,StopEdit)"};
        // The sixth input also ends the edit without a check, like the fourth on this page.
        QTest::newRow("row 1, input 6") << "SetUpUnitsRow1" << 6 << QStringList {"m_varin_Change(m_varin6,StopEdit)"};
    }
    void correctionCalls()
    {
        QFETCH(QString, page);
        QFETCH(int, number);
        QFETCH(QStringList, calls);
        // Only the input's keys carry the row prefix; the element's own key "m_pb1.Visible" does
        // not. The names passed back to the popup have no prefix either.
        const QString row = page.endsWith('1') ? QStringLiteral("Row1_") : QStringLiteral("Row2_");
        CallRecorder popupRecorder;
        CallRecorder backendRecorder;
        QQmlPropertyMap map;
        QQmlPropertyMap values;
        values.insert(QStringLiteral("Test.Value"), 0);
        // Both flags are needed: the input lies inside the element, so a hidden element would hide
        // it as well.
        map.insert(QStringLiteral("m_pb%1.Visible").arg(number), true);
        map.insert(row + QStringLiteral("m_varin%1.Visible").arg(number), true);
        map.insert(row + QStringLiteral("m_varin%1.VWItem.Name").arg(number), QStringLiteral("Test.Value"));
        map.insert(row + QStringLiteral("m_varin%1.VWItem.DecPoint").arg(number), 1);
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenBackend"), &popupRecorder);
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        context.setContextProperty(QStringLiteral("backend"), &backendRecorder);
        context.setContextProperty(QStringLiteral("backendData"), &values);
        std::unique_ptr<QObject> item = createPage(QStringLiteral("import QtQuick 2.4\n%1 {}").arg(page), context);
        QVERIFY(item);
        QQuickItem *input = inputOf(child(item.get(), QStringLiteral("m_pb%1").arg(number)));
        QVERIFY(input && input->isVisible());
        // Drops what the page called while it was loading, so that only the calls of the commit
        // are compared.
        popupRecorder.calls.clear();
        QVariant accepted;
        QVERIFY(QMetaObject::invokeMethod(input, "commit", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "2.5")));
        // The write goes to the backend and the check and end of edit go to the popup. Two
        // recorders are used, so the order between the write and the popup calls is not tested
        // here.
        QCOMPARE(backendRecorder.calls, QStringList {"setData(Test.Value,25)"});
        QCOMPARE(popupRecorder.calls, calls);
    }

    // With a control map that no station has written, every element is hidden, the
    // limits are -1 and the decimals 0.
    void emptyControlMap_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("elements");
        // Elements found on both row pages; each row of data adds those that only its own page
        // has.
        const QStringList common {"m_pb1",
                                  "m_pb2",
                                  "m_pb3",
                                  "m_pb4",
                                  "m_pb6",
                                  "m_pb10",
                                  "m_pb12",
                                  "m_pb13",
                                  "m_cbVorwahlVonVisu",
                                  "m_ibHelp",
                                  "m_listviewHelpRec"};
        QTest::newRow("row 1") << "SetUpUnitsRow1"
                               << common
                + QStringList {"m_pb_Kantenzufuhr_Druck_EIN", "m_cbObliqueWorkpiece", "lbStatus4", "lbStatus6",
                               "m_chainFeederCompensationTable"};
        QTest::newRow("row 2") << "SetUpUnitsRow2"
                               << common
                + QStringList {"m_pb5", "m_pb11", "m_pb14", "m_pb15", "m_cbFraeserTyp", "m_pbFraeserTyp", "lbStatus3"};
        QTest::newRow("program page") << "SetupWorkPiece" << QStringList {"programEditScreen", "SetupChainFeeder"};
    }
    void emptyControlMap()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, elements);
        // A high user level, so that an element found hidden is hidden by the empty map and not by
        // the level.
        setLevel(1000);
        QQmlPropertyMap map;
        // Only the control data is replaced. The popup and the other published objects are still
        // the real ones from the root context.
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        std::unique_ptr<QObject> item = createPage(QStringLiteral("import QtQuick 2.4\n%1 {}").arg(page), context);
        QVERIFY(item);
        for (const QString &name : elements) {
            QQuickItem *element = child(item.get(), name);
            // The element must exist first: a misspelt or removed name would otherwise pass for a
            // hidden one.
            QVERIFY2(element, qPrintable(name));
            QVERIFY2(!element->isVisible(), qPrintable(name));
        }
        for (int n = 1; n <= 6; ++n) {
            QQuickItem *element = child(item.get(), QStringLiteral("m_pb%1").arg(n));
            // Not every page has all six elements or limits on them: the first row page's own list
            // has no m_pb5, and the program page has a different layout. Those are passed over.
            if (!element || !element->property("minValue").isValid())
                continue;
            // -1 is the value that the number pad takes as "no limit", so an input without control
            // data is held to the 32-bit range only (see numberPadRule()).
            QCOMPARE(element->property("minValue").toInt(), -1);
            QCOMPARE(element->property("maxValue").toInt(), -1);
            QCOMPARE(element->property("precisionValue").toInt(), 0);
            QCOMPARE(element->property("vwItem").toString(), QString());
            // An index of -1 selects no picture. It is checked for the first five elements only.
            if (n <= 5)
                QCOMPARE(element->property("imageIndex").toInt(), -1);
        }
    }

    // The help button and the status labels wait for a technician.
    void technicianOnly_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::newRow("user") << 200 << false;
        QTest::newRow("technician") << 400 << true;
    }
    void technicianOnly()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        setLevel(level);
        // The map asks for everything to be shown, so the user level alone decides what stays
        // hidden.
        QQmlPropertyMap map;
        for (const char *key : {"m_ibHelp.Visible", "lbStatus4.Visible", "lbStatus6.Visible"})
            map.insert(QLatin1String(key), true);
        // The second page's label gets a text and no Visible key, so it is expected to show by its
        // text and the level.
        map.insert(QStringLiteral("lbStatus3.Text"), QStringLiteral("Status"));
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        for (const QString &page : {QStringLiteral("SetUpUnitsRow1"), QStringLiteral("SetUpUnitsRow2")}) {
            std::unique_ptr<QObject> item = createPage(QStringLiteral("import QtQuick 2.4\n%1 {}").arg(page), context);
            QVERIFY(item);
            QCOMPARE(child(item.get(), QStringLiteral("m_ibHelp"))->isVisible(), shown);
            const QStringList labels =
                page.endsWith('1') ? QStringList {"lbStatus4", "lbStatus6"} : QStringList {"lbStatus3"};
            for (const QString &label : labels)
                QCOMPARE(child(item.get(), label)->isVisible(), shown);
        }
    }

    // The end trimming's diagnosis box sets bit 5 of the preselection word for a
    // technician.
    void endTrimmingDiagnosis()
    {
        // The level is set before the station is chosen and the page is shown, as the box is there
        // only for a technician.
        useMachine(601242, 0);
        setLevel(400);
        const QString word = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu");
        // Starts from an empty word, so the comparisons below with 32 and 0 cover all its bits.
        sim().setValue(kSym + word, 0u);
        QTRY_COMPARE(AppService::getValue(kP + word).toUInt(), 0u);
        popup()->setAggregat(Popup::Kappen);
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showSetupUnitsRow1"));
        QQuickItem *page = windowItem(QStringLiteral("SetUpUnitsRow1"));
        QQuickItem *box = child(page, QStringLiteral("m_cbVorwahlVonVisu"));
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->property("checked").toBool());
        // What the box's touch does: toggle, then clicked.
        const auto touch = [box] {
            box->setProperty("checked", !box->property("checked").toBool());
            return QMetaObject::invokeMethod(box, "clicked");
        };
        QVERIFY(touch());
        QTRY_COMPARE(sim().value(kSym + word).toUInt(), 1u << 5);
        // The box must still be checked once the PLC's value has come back, so that its own state
        // and the word agree before the second touch.
        QTRY_VERIFY(box->property("checked").toBool());
        QVERIFY(touch());
        QTRY_COMPARE(sim().value(kSym + word).toUInt(), 0u);
        QVERIFY(!box->property("checked").toBool());
    }

    // The cutter type: a choice reaches the PLC; each show of the page takes the
    // PLC's type and writes it back.
    void cutterType()
    {
        // The start value 0 is awaited on the HMI side before the station is chosen, so that the
        // choice of 1 below is a change. As in groovingToolValues(), the live page must already
        // have been made by an earlier show.
        useMachine(601242, 16);
        const QString tag = QStringLiteral("Prog.byFraesertyp");
        sim().setValue(kSym + tag, 0);
        QTRY_COMPARE(AppService::getValue(kP + tag).toInt(), 0);
        popup()->setAggregat(Popup::KombifraesenOben);
        QQuickItem *page = windowItem(QStringLiteral("SetUpUnitsRow2"));
        QQuickItem *box = child(page, QStringLiteral("m_cbFraeserTyp"));
        QVERIFY(box);
        QCOMPARE(box->property("dataList").toStringList().value(1), QStringLiteral("3mm"));
        sim().clear();
        // Setting the index from outside has the same effect as a choice in the list: the new type
        // is written to the PLC.
        box->setProperty("currentIndex", 1);
        QTRY_VERIFY(!simWrites(tag).isEmpty());
        QTRY_COMPARE(AppService::getValue(kP + tag).toInt(), 1);
        // The PLC's echo of the choice selects it again and writes it once more.
        QTest::qWait(200);
        const QVariantList written = simWrites(tag);
        // One write from the choice and at most one more from the echo. A larger number would mean
        // that the box and the PLC keep answering each other.
        QVERIFY(written.size() <= 2);
        for (const QVariant &value : written)
            QCOMPARE(value.toInt(), 1);

        // Whether the box follows the PLC in between depends on earlier shows of the
        // page; the next show takes the PLC's type in any case.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "hideSetupScreens"));
        // The PLC changes the type while the page is hidden, and the records are cleared after
        // that, so a write of 2 found below comes from showing the page.
        sim().setValue(kSym + tag, 2);
        QTRY_COMPARE(AppService::getValue(kP + tag).toInt(), 2);
        sim().clear();
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showSetupUnitsRow2"));
        QVERIFY(page->isVisible());
        // The index must be right as soon as the page is shown, while the write back takes the way
        // to the simulator and is waited for.
        QCOMPARE(box->property("currentIndex").toInt(), 2);
        QTRY_VERIFY(simWrites(tag).contains(2));
    }

    // A press on the corner rounding's mode button (and on the fifteenth button) is one
    // step with the press position and the button's width; a release sends nothing.
    void pressButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("mode pair") << "m_pb13";
        QTest::newRow("button 15") << "m_pb15";
    }
    void pressButtons()
    {
        QFETCH(QString, button);
        CallRecorder popupRecorder;
        QQmlPropertyMap map;
        // The element is given both a Visible flag and a picture, since without pictures it does
        // not react to touches.
        map.insert(button + QStringLiteral(".Visible"), true);
        map.insert(button + QStringLiteral(".imageList"), QStringList {QStringLiteral("Image_044_brett_0")});
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenBackend"), &popupRecorder);
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        std::unique_ptr<QObject> item = createPage(QStringLiteral("import QtQuick 2.4\nSetUpUnitsRow2 {}"), context);
        QVERIFY(item);
        QQuickItem *element = child(item.get(), button);
        QVERIFY(element && element->property("visible").toBool());
        // The expected width is the element's own buttonSize. The 30 passed to mouseDown below
        // must not turn up in the recorded call.
        const int width = element->property("buttonSize").toInt();
        popupRecorder.calls.clear();
        // 12.4 is recorded as 12. Comparing the whole list also shows that a press makes exactly
        // one call.
        QVERIFY(QMetaObject::invokeMethod(element, "mouseDown", Q_ARG(qreal, 12.4), Q_ARG(qreal, 30)));
        QCOMPARE(popupRecorder.calls, QStringList {button + QStringLiteral("_MouseDown(12,%1)").arg(width)});
    }

    // The corner rounding's button draws the board of its first list only under the
    // pictures of the corner-rounding states.
    void cornerRoundingPictures_data()
    {
        // The board list is filled in both rows and only the list of state pictures differs.
        // Without state pictures the board's index has to be -1, which draws nothing.
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("boardIndex");
        QTest::newRow("with the states") << QStringList {QStringLiteral("Image_044_ER_Eckenrunden_0")} << 0;
        QTest::newRow("without them") << QStringList {} << -1;
    }
    void cornerRoundingPictures()
    {
        QFETCH(QStringList, states);
        QFETCH(int, boardIndex);
        CallRecorder popupRecorder;
        QQmlPropertyMap map;
        map.insert(QStringLiteral("m_pb13.Visible"), true);
        map.insert(QStringLiteral("m_pb13.imageList"), QStringList {QStringLiteral("Image_044_brett_0")});
        map.insert(QStringLiteral("m_pb13.imageList2"), states);
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenBackend"), &popupRecorder);
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        std::unique_ptr<QObject> item = createPage(QStringLiteral("import QtQuick 2.4\nSetUpUnitsRow2 {}"), context);
        QVERIFY(item);
        QQuickItem *element = child(item.get(), QStringLiteral("m_pb13"));
        QVERIFY(element);
        QCOMPARE(element->property("imageIndex").toInt(), boardIndex);
    }

    // Against the popup: each press on the one-motor corner rounding's button steps
    // its pair of front and rear bits (both, rear only, front only, both).
    void cornerRoundingSteps()
    {
        // The page is shown after the station is chosen, so that the button already has its
        // control data when the test looks for it.
        useMachine(601242, 0x80 | 16);
        popup()->setAggregat(Popup::Eckenrunden);
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), "showSetupUnitsRow2"));
        QQuickItem *button = child(windowItem(QStringLiteral("SetUpUnitsRow2")), QStringLiteral("m_pb13"));
        QVERIFY(button && button->isVisible());
        // Each press starts from the units the PLC has on: both trimmers in their first
        // state (which the corner rounding needs) and the corner rounding, front and rear.
        const QString word = QStringLiteral("Ma000_Ma.Cmd.dwAggregateAktiv");
        // The pair is 0x30000: 0x20000 is the rear bit and 0x10000 the front bit. The other three
        // bits, together 0xA800, stay on throughout.
        quint32 units = 0x800u | 0x2000u | 0x8000u | 0x30000u;
        for (quint32 expected : {0x20000u, 0x10000u, 0x30000u}) {
            sim().setValue(kSym + word, units);
            // The press works from the units reported by the PLC, so the new word must have
            // reached the HMI side first.
            QTRY_COMPARE(AppService::getValue(kP + word).toUInt(), units);
            QVERIFY(QMetaObject::invokeMethod(button, "mouseDown", Q_ARG(qreal, 10), Q_ARG(qreal, 10)));
            // The result is read from the HMI's own status word right after the press. The mask
            // leaves out the other units.
            const quint32 status = HMI::VWVariables::getProgramm_Aggregate_Status();
            QCOMPARE(status & 0x30000u, expected);
            // Feeds the result back as the PLC's next state and changes only the pair: after the
            // first press the word is 0x2A800. Without this each press would start from "both"
            // again.
            units = (units & ~0x30000u) | expected;
        }
    }

    // ---- the program page ------------------------------------------------------------------

    void programPage_data()
    {
        // An edited designation makes the page refresh the home screen's list of names, but not
        // while the glue page is open.
        QTest::addColumn<bool>("glueOpen");
        QTest::addColumn<QStringList>("homeCalls");
        QTest::newRow("glue page closed") << false << QStringList {"setProgramBezListe()"};
        QTest::newRow("glue page open") << true << QStringList {};
    }
    void programPage()
    {
        QFETCH(bool, glueOpen);
        QFETCH(QStringList, homeCalls);
        CallRecorder popupRecorder;
        CallRecorder homeRecorder;
        CallRecorder backendRecorder;
        QQmlPropertyMap map;
        map.insert(QStringLiteral("programEditScreen.Visible"), true);
        map.insert(QStringLiteral("m_varinBezeichnung1.VWItem.Name"), QStringLiteral("Programm.Edit.Bezeichnung1"));
        QQmlPropertyMap homeMap;
        homeMap.insert(QStringLiteral("m_saveIcon_Aktive"), false);
        QQmlContext context(engine()->rootContext());
        context.setContextProperty(QStringLiteral("setupScreenBackend"), &popupRecorder);
        context.setContextProperty(QStringLiteral("setupScreenControlData"), &map);
        context.setContextProperty(QStringLiteral("homeScreenBackend"), &homeRecorder);
        context.setContextProperty(QStringLiteral("homeScreenControlData"), &homeMap);
        context.setContextProperty(QStringLiteral("backend"), &backendRecorder);
        std::unique_ptr<QObject> page = createPage(
            QStringLiteral(
                "import QtQuick 2.4\nSetupWorkPiece { homePage: QtObject { property QtObject m_pb020_LW_Heizung:"
                " QtObject { property bool open: %1 } } }")
                .arg(glueOpen ? "true" : "false"),
            context);
        QVERIFY(page);
        QQuickItem *designation = child(page.get(), QStringLiteral("m_varinBezeichnung1"));
        QVERIFY(designation && designation->isVisible());
        QVERIFY(child(page.get(), QStringLiteral("m_varinWerkst\u00fcckh\u00f6he")));
        // In text mode the entry is taken as it is, so "Door 7" is written without a check for a
        // number or limits.
        QCOMPARE(designation->property("textMode").toBool(), true);
        QVariant accepted;
        QVERIFY(QMetaObject::invokeMethod(designation, "commit", Q_RETURN_ARG(QVariant, accepted),
                                          Q_ARG(QVariant, "Door 7")));
        QCOMPARE(backendRecorder.calls, QStringList {"setData(Programm.Edit.Bezeichnung1,Door 7)"});
        QCOMPARE(popupRecorder.calls, QStringList {"m_varin_Change(m_varinBezeichnung1,Application)"});
        QCOMPARE(homeRecorder.calls, homeCalls);

        // Hidden with unsaved changes: the save dialog; without: nothing.
        homeRecorder.calls.clear();
        // Hiding and showing with nothing to save must make no call to the home screen. The page
        // is shown again so that the next hide is a real change of visibility.
        page->setProperty("visible", false);
        page->setProperty("visible", true);
        QCOMPARE(homeRecorder.calls, QStringList {});
        homeMap.insert(QStringLiteral("m_saveIcon_Aktive"), true);
        page->setProperty("visible", false);
        QCOMPARE(homeRecorder.calls, QStringList {"showProgramSaveDialog()"});
    }

    // The chain feeder's button from the home page: two touches leave the word as it
    // was; the frame follows the PLC's bit.
    void chainFeeder()
    {
        useMachine(601242, 0);
        setSetup(true);
        const QString word = QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2");
        // Two other bits are set beforehand to show that the button changes its own bit and leaves
        // the rest of the word alone.
        sim().setValue(kSym + word, 0x41u);
        QTRY_COMPARE(AppService::getValue(kP + word).toUInt(), 0x41u);
        QQuickItem *key = windowItem(QStringLiteral("m_pb012_DB_Hohe"));
        QVERIFY(key);
        QVERIFY(QMetaObject::invokeMethod(key, "touch"));
        QCOMPARE(popup()->getAggregat(), Popup::Kettenfoerderer);
        QQuickItem *page = windowItem(QStringLiteral("SetupWorkPiece"));
        QTRY_VERIFY(page && page->isVisible());
        // The program page and the chain feeder share one page; the station decides which of the
        // two parts is shown.
        QVERIFY(!child(page, QStringLiteral("programEditScreen"))->isVisible());
        QQuickItem *feeder = child(page, QStringLiteral("SetupChainFeeder"));
        QVERIFY(feeder && feeder->isVisible());
        QQuickItem *button = child(feeder, QStringLiteral("m_pbBeltPretensioner"));
        QVERIFY(button);
        QCOMPARE(button->property("vwShapeData").toInt(), 0);

        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        // 131072 is bit 17, or 0x20000, so the word goes from 0x41 to 0x20041 and back.
        QTRY_COMPARE(sim().value(kSym + word).toUInt(), 0x41u | 131072u);
        // The frame follows the PLC's word and not the touch. Waiting for it makes sure that the
        // value has come back before the second touch toggles it.
        QTRY_COMPARE(button->property("vwShapeData").toInt(), 1);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QTRY_COMPARE(sim().value(kSym + word).toUInt(), 0x41u);
        QTRY_COMPARE(button->property("vwShapeData").toInt(), 0);

        // Set by the PLC itself: green, and the next touch clears it.
        sim().setValue(kSym + word, 131072u);
        QTRY_COMPARE(button->property("vwShapeData").toInt(), 1);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QTRY_COMPARE(sim().value(kSym + word).toUInt(), 0u);
        setSetup(false);
    }

    // ---- load check and review screenshots -------------------------------------------------

    void loadCheck_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("station");
        // These elements do not depend on a station, so they are all loaded with the program
        // station chosen. The pages below are loaded once for each station that fills them
        // differently.
        for (const char *file : {"SetUnitsRowElement", "SetupChainFeeder", "SetupCompensationChainFeeder",
                                 "DiagnosisCheckBox", "SetupHelpList", "SetupIconButton"})
            QTest::newRow(file) << QString::fromLatin1(file) << int(Popup::Programm);
        QTest::newRow("SetUpUnitsRow1, edge feed") << "SetUpUnitsRow1" << int(Popup::Kantenzufuehrung);
        QTest::newRow("SetUpUnitsRow1, end trimming") << "SetUpUnitsRow1" << int(Popup::Kappen);
        QTest::newRow("SetUpUnitsRow2, top trimmer") << "SetUpUnitsRow2" << int(Popup::KombifraesenOben);
        QTest::newRow("SetUpUnitsRow2, corner rounding") << "SetUpUnitsRow2" << int(Popup::Eckenrunden);
        QTest::newRow("SetupWorkPiece, program") << "SetupWorkPiece" << int(Popup::Programm);
        QTest::newRow("SetupWorkPiece, chain feeder") << "SetupWorkPiece" << int(Popup::Kettenfoerderer);
    }
    void loadCheck()
    {
        QFETCH(QString, file);
        QFETCH(int, station);
        useMachine(601242, 16 | 65536);
        setLevel(400);
        // The station fills the control data before the page is loaded, so the page is checked
        // with real values and not with an empty map.
        popup()->setAggregat(Popup::SetupAggregat(station));
        TestSupport::QmlLoadOptions options;
        // Gives bindings and delayed handlers time to run, so that warnings that come after
        // loading are collected too.
        options.settleMs = 200;
        // Loaded in the running application's engine, so the published backend objects are
        // available to the file.
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl(kPages + file + QStringLiteral(".qml")), options, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        const QStringList padProblems =
            TestSupport::qmlLoadProblems(QUrl(QStringLiteral("qrc:/NumberPad/NumberPad.qml")), options, engine());
        QVERIFY2(padProblems.isEmpty(), qPrintable(padProblems.join('\n')));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("station");
        QTest::addColumn<QString>("show");
        QTest::addColumn<int>("size");
        // Each page is taken in three display sizes, and the size becomes part of the picture's
        // name.
        for (int size : {10, 15, 21}) {
            QTest::addRow("row 1, %d", size)
                << "SetUpUnitsRow1" << int(Popup::Kantenzufuehrung) << "showSetupUnitsRow1" << size;
            QTest::addRow("row 2, %d", size)
                << "SetUpUnitsRow2" << int(Popup::Eckenrunden) << "showSetupUnitsRow2" << size;
            QTest::addRow("program, %d", size)
                << "SetupWorkPiece" << int(Popup::Programm) << "showSetupWorkPieceScreen" << size;
        }
    }
    void screenshots()
    {
        QFETCH(QString, page);
        QFETCH(int, station);
        QFETCH(QString, show);
        QFETCH(int, size);
        useMachine(600611, 16 | 65536);
        setLevel(400);
        // The map holds the new size before the signal goes out, so a handler that reads the map
        // finds the new value.
        home()->controlPropertyData()->insert(QStringLiteral("byPLC1_Displaysize"), size);
        emit home()->displaySizeChanged(uint(size));
        popup()->setAggregat(Popup::SetupAggregat(station));
        // The method name comes from the data row. The temporary byte array lives until the end of
        // the full expression, so its pointer is valid during the call.
        QVERIFY(QMetaObject::invokeMethod(homeRoot(), show.toLatin1().constData()));
        QQuickItem *item = windowItem(page);
        QVERIFY(item && item->isVisible());
        // Lets the layout settle and the window draw once more at the new size before the picture
        // is taken.
        QTest::qWait(50);
        PANEL_REVIEW_SCREENSHOT(item, QStringLiteral("setup_%1_%2").arg(page.toLower()).arg(size));
        // The size is shared by the whole application and cleanup() does not reset it, so it is
        // put back to 10 here in the same order, value first and then signal.
        home()->controlPropertyData()->insert(QStringLiteral("byPLC1_Displaysize"), 10);
        emit home()->displaySizeChanged(10u);
    }
};

// Runs the class with a QApplication. The moc file is included below because the classes with
// Q_OBJECT are defined in this source file and not in a header.
PANEL_TEST_MAIN_IMPL(QApplication, TestSetupPages)
#include "tst_setuppages.moc"
