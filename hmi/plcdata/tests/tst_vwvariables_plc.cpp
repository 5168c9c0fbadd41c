/*
 * Checks the table-generated accessors of HMI::VWVariables against their tags, their types and a
 * simulated PLC. The accessor table is expanded here into a list of records with callable get and
 * set, so the tests can loop over the accessors instead of naming each one. Signatures that differ
 * from the usual pattern are pinned at compile time. Three of the tests work on AppService's data
 * maps alone, which init() sets up again before each run. The last test connects AppService to the
 * simulator and follows values from setter to PLC symbol and back through the getter.
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/configuration.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <type_traits>

using VW = HMI::VWVariables;

namespace {

const QString kTagPrefix = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kFixture = QStringLiteral(PANEL_SOURCE_DIR "/tools/plcsim/fixtures/machine.sym");

enum class Kind { Bool, UChar, UShort, Short, Int, UInt, List, Other };

// Maps an accessor's result type to a Kind at compile time, so the loops can pick probe values at
// run time. Both vector types become List; a type not named here, such as a string, becomes Other.
template<typename R> constexpr Kind kindOf()
{
    if constexpr (std::is_same_v<R, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<R, unsigned char>)
        return Kind::UChar;
    else if constexpr (std::is_same_v<R, unsigned short>)
        return Kind::UShort;
    else if constexpr (std::is_same_v<R, short>)
        return Kind::Short;
    else if constexpr (std::is_same_v<R, int>)
        return Kind::Int;
    else if constexpr (std::is_same_v<R, unsigned int>)
        return Kind::UInt;
    else if constexpr (std::is_same_v<R, QVector<int>> || std::is_same_v<R, QVector<unsigned long long>>)
        return Kind::List;
    else
        return Kind::Other;
}

// An enum parameter is rebuilt from its int form, matching toVariant below, which stores enums as
// int.
template<typename P> P fromVariant(const QVariant &v)
{
    if constexpr (std::is_enum_v<P>)
        return static_cast<P>(v.toInt());
    else
        return v.value<P>();
}

template<typename R> QVariant toVariant(const R &r)
{
    if constexpr (std::is_enum_v<R>)
        return QVariant(int(r));
    else
        return QVariant::fromValue(r);
}

// The accessor table as a registry: names, value name, and type-erased get and set.
struct Accessor
{
    QString getter;
    QString setter;
    QString tag;
    // Derived from the getter's result type, not the setter's parameter. The two can differ, as
    // with byVertStateNuttiefe, which returns unsigned char but takes int.
    Kind kind;
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
};

// Turns one table row into one Accessor initializer; the trailing comma lets the rows follow each
// other inside the braces. READ and WRITE are pasted into macro names that yield the result and
// parameter types. decay_t strips const and reference, because fromVariant has to return a plain
// value even where the setter takes const int &.
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE) \
    Accessor {QStringLiteral(#GETTER), \
              QStringLiteral(#SETTER), \
              QStringLiteral(NAME), \
              kindOf<VWV_RESULT_##READ(T)>(), \
              [] { return toVariant(VW::GETTER()); }, \
              [](const QVariant &v) { VW::SETTER(fromVariant<std::decay_t<VWV_PARAM_##WRITE(T)>>(v)); }},
const QVector<Accessor> &allAccessors()
{
    // Built on the first call and shared afterwards, so callers get a reference to one list in
    // table order.
    static const QVector<Accessor> all = {
#include "hmi/plcdata/vwvariables_table.h"
    };
    return all;
}
#undef VWV_ACCESSOR

// Returns a filtered copy, so a caller that keeps iterators must also keep the vector alive.
QVector<Accessor> plcAccessors()
{
    QVector<Accessor> out;
    for (const Accessor &a : allAccessors())
        if (a.tag.startsWith(QStringLiteral("Ch1.ELxx_PLC.")))
            out << a;
    return out;
}

// Signature departures, checked at compile time.
#define VWV_T(NAME) decltype(VW::get##NAME())
// The getter must be signed: as short a stored -1 reads as -1, while unsigned short would give
// 65535. The call inside decltype is never executed.
static_assert(
    std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_wLufterhitzerDurchflussSoll), short>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Testlauf_wSchritt), short>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Testlauf_wSchritt_Rx), short>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Testlauf_wBedienerAnweisung), short>);
static_assert(
    std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_wLufterhitzerDurchflussSoll),
                   void (*)(short)>);
// The setter takes a full int although the getter returns unsigned char. That is why 300 can be
// stored whole and still read back as 44.
static_assert(std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_byVertStateNuttiefe),
                             void (*)(int)>);
static_assert(
    std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_byVertStateNuttiefe), unsigned char>);
// Comparing function pointer types tells const int & from int, which a plain call would accept
// alike. These two setters take a reference, and the Axis3 one below takes a value.
static_assert(std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_AxisVFOH_diIstPosOhneKorrektur),
                             void (*)(const int &)>);
static_assert(std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_AxisKNH_diIstPosOhneKorrektur),
                             void (*)(const int &)>);
static_assert(
    std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Axis3_diIstPosOhneKorrektur), void (*)(int)>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_IO_I_dwBy0_By3), unsigned int>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_IO_O_dwEAM201_1), unsigned int>);
// A single int despite its neighbours: the two names after it return vectors.
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_arDataVisu), int>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_arMultiData), QVector<int>>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_arDiagnoseData), QVector<int>>);
static_assert(std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_Maschine_Version_diNr), QVector<int>>);
// Elements are 64-bit unsigned, so a counter of 3000000000, beyond the int maximum of 2147483647,
// stays positive.
static_assert(
    std::is_same_v<VWV_T(Ch1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData), QVector<unsigned long long>>);
static_assert(std::is_same_v<decltype(&VW::setCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData),
                             void (*)(QVector<unsigned long long>)>);
#undef VWV_T

// Picks a value to write that fits the accessor's type, so reading it back loses nothing. The
// running number i makes neighbouring probes of one kind differ, which exposes a write that lands
// on the wrong tag. List and Other give an invalid QVariant.
QVariant probeFor(const Accessor &a, int i)
{
    switch (a.kind) {
    case Kind::Bool:
        // With two possible values, the opposite of the current one is the sole probe that shows a
        // change.
        return QVariant(!a.get().toBool());
    case Kind::UChar:
        // Stays within 1 to 254, so 0 and 255 are not used: i = 253 gives 254 and i = 254 starts
        // again at 1.
        return QVariant(1 + i % 254);
    case Kind::UShort:
        return QVariant(1000 + i);
    case Kind::Short:
        return QVariant(100 + i);
    case Kind::Int:
        return QVariant(100000 + i);
    case Kind::UInt:
        // Above the int maximum, so a path that squeezes the value through a signed 32-bit type
        // would show.
        return QVariant(3000000000u + uint(i));
    default:
        return QVariant();
    }
}

} // namespace

class TestVWVariablesPlc : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so values stored by one do
    // not carry over to the next.
    void init()
    {
        AppService::finalize();
        AppService::createDataMaps();
    }
    void cleanupTestCase() { AppService::finalize(); }

    void namesFollowTheTags()
    {
        QCOMPARE(allAccessors().size(), 490); // 980 accessors
        const QVector<Accessor> plc = plcAccessors();
        QCOMPARE(plc.size(), 336);
        PlcSim::Simulator fixture;
        QCOMPARE(fixture.loadFixture(kFixture), QString());
        QSet<QString> tags;
        int lists = 0;
        for (const Accessor &a : plc) {
            QVERIFY2(a.tag.startsWith(kTagPrefix), qPrintable(a.tag));
            // The function name is the tag with dots turned into underscores: a tag ending in
            // V_Axis3.Error.w0 needs a getter ending in V_Axis3_Error_w0.
            QString flat = a.tag;
            flat.replace('.', '_');
            QCOMPARE(a.getter, "get" + flat);
            QCOMPARE(a.setter, "set" + flat);
            tags.insert(a.tag);
            lists += a.kind == Kind::List;
            const QString symbol = AppService::convertToNewTag(a.tag);
            // An array tag may have no symbol of its own in the fixture, so its first element
            // counts as a match too.
            QVERIFY2(fixture.symbolIndex(symbol) >= 0 || fixture.symbolIndex(symbol + "[0]") >= 0, qPrintable(symbol));
        }
        // As many distinct tags as rows, so no tag appears twice in the PLC part of the table.
        QCOMPARE(tags.size(), 336);
        QCOMPARE(lists, 4);
    }

    void gettersConvert_data()
    {
        // Each row stores a value and names what the getter must return; qlonglong holds signed
        // and unsigned results alike. Two behaviours are told apart. Keeping the low 16 bits turns
        // 70000 into 4464 (70000 - 65536) and, when signed, 40000 into -25536. Parsing as a 16-bit
        // number turns an out-of-range value into 0.
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qlonglong>("reads");
        QTest::newRow("axis error word 1234") << "V_Axis3.Error.w0" << QVariant(1234) << 1234LL;
        QTest::newRow("axis error word 70000") << "V_Axis3.Error.w0" << QVariant(70000) << 0LL;
        QTest::newRow("SDO index") << "V_SDO_RW.wIndex" << QVariant(70000) << 4464LL;
        QTest::newRow("jog command") << "V_Maschine.Cmd.wCmdTipp" << QVariant(70000) << 4464LL;
        QTest::newRow("blue button") << "V_Maschine.Ma000_Ma.Status.iAnzeigeBlauenTasterBetaetigen" << QVariant(40000)
                                     << -25536LL;
        QTest::newRow("machine error w0 70000") << "V_Maschine.Ma000_Ma.Error.w0" << QVariant(70000) << 4464LL;
        // Together with the w1 row for -1 this separates the two ways of reading: masking gives
        // 65535, parsing gives 0.
        QTest::newRow("machine error w0 -1") << "V_Maschine.Ma000_Ma.Error.w0" << QVariant(-1) << 65535LL;
        QTest::newRow("machine error w1 70000") << "V_Maschine.Ma000_Ma.Error.w1" << QVariant(70000) << 0LL;
        QTest::newRow("machine error w1 -1") << "V_Maschine.Ma000_Ma.Error.w1" << QVariant(-1) << 0LL;
        QTest::newRow("chain speed max") << "V_Maschine.Ag013_KF.iKettenradSpeedMax" << QVariant(40000) << 0LL;
        QTest::newRow("premelter range") << "V_Maschine.Ag020_LW.iVS_LVB_Reichweite" << QVariant(40000) << -25536LL;
        QTest::newRow("test run step") << "V_Maschine.Testlauf.wSchritt" << QVariant(-1) << -1LL;
    }
    void gettersConvert()
    {
        QFETCH(QString, member);
        QFETCH(QVariant, stored);
        QFETCH(qlonglong, reads);
        const QString tag = kTagPrefix + member;
        const QVector<Accessor> plc = plcAccessors();
        const auto it = std::find_if(plc.cbegin(), plc.cend(), [&](const Accessor &a) { return a.tag == tag; });
        QVERIFY(it != plc.cend());
        AppService::setValue(tag, stored);
        // The map must still hold the value as stored; the narrowing belongs to the getter, not to
        // the write.
        QCOMPARE(AppService::getData()->value(tag), stored);
        QCOMPARE(it->get().toLongLong(), reads);
    }

    void departuresAndLists()
    {
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_byVertStateNuttiefe(300);
        const QVariant stored = AppService::getValue(kTagPrefix + "V_Maschine.Ag045_NU.byVertStateNuttiefe");
        // Stored as int and not cut to a byte. The getter then keeps the low 8 bits: 300 is 0x12C,
        // and 0x2C is 44.
        QCOMPARE(stored.userType(), int(QMetaType::Int));
        QCOMPARE(stored.toInt(), 300);
        QCOMPARE(int(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_byVertStateNuttiefe()), 44);

        // Operating-hours counters are PLC double words.
        PlcDataMap *plc = AppService::getPlcData();
        const QString hours = kTagPrefix + "V_rBetriebsstunden.ardwData";
        // The four elements cover a plain number, a negative one, one above the int range and an
        // invalid one. The negative and the invalid element read as 0 but keep their place, so
        // later indexes do not shift.
        plc->insert(hours + "[0]", 7);
        plc->insert(hours + "[1]", -5);
        plc->insert(hours + "[2]", QVariant(3000000000u));
        plc->insert(hours + "[3]", QVariant());
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData(),
                 QVector<unsigned long long>({7, 0, 3000000000ULL, 0}));

        const QString multi = kTagPrefix + "arMultiData";
        QVERIFY(VW::getCh1_ELxx_PLC_Application_GV_VISU_arMultiData().isEmpty());
        plc->insert(multi + "[0]", 10);
        plc->insert(multi + "[1]", 11);
        // Index 2 is left out on purpose: the list ends at the first missing element, so 13 is not
        // returned. A gap therefore differs from an element that is present but invalid, as in the
        // counters above.
        plc->insert(multi + "[3]", 13);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_arMultiData(), QVector<int>({10, 11}));

        // arDataVisu is one value under the plain name.
        plc->insert(kTagPrefix + "arDataVisu[0]", 99);
        VW::setCh1_ELxx_PLC_Application_GV_VISU_arDataVisu(5);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_arDataVisu(), 5);

        // Without a PLC: one signal per stored value, elements in order, nothing for
        // an empty vector; a value never stored reads 0 or false.
        QSignalSpy spy(AppService::getData(), &QQmlPropertyMap::valueChanged);
        VW::setCh1_ELxx_PLC_Application_GV_VISU_arDiagnoseData({1, 2, 3});
        QCOMPARE(spy.count(), 3);
        // The first signal argument is the key, which carries the element index in brackets.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(spy[i][0].toString(), QString("%1arDiagnoseData[%2]").arg(kTagPrefix).arg(i));
        spy.clear();
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Version_diNr({});
        QCOMPARE(spy.count(), 0);
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag022_AP_diKorrVMotor(12);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag031_KA_diKorrekturStrPktHinten(), 0);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(), false);
    }

    void endToEndAgainstTheSimulator()
    {
        PlcSim::Simulator sim;
        QCOMPARE(sim.loadFixture(kFixture), QString());
        QVERIFY(sim.start());
        // The simulator knows the symbol by its own spelling, without the Ch1.ELxx_PLC. prefix and
        // with GV_Visu; convertToNewTag makes that translation for the loop below.
        QVERIFY(sim.setValue("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu", 0x00F0));
        QVERIFY(QDir().mkpath(Config::Configuration::m_strDISK_APL));
        QFile ini(Config::Configuration::m_strDISK_APL + "/plcapi.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Written before initialize() so the setting is in place when the connection is set up.
        // The waits below depend on write-through being off.
        ini.write("WriteThroughReadCache=0\n");
        ini.close();
        // Ends the offline state that init() prepared, so that initialize() starts anew with the
        // simulator's address.
        AppService::finalize();
        // A named variable keeps the bytes alive while constData() points into them.
        const QByteArray address = sim.address().toLatin1();
        QCOMPARE(AppService::initialize(address.constData(), ""), QString("RESULT_OK"));
        AppService::getPlcClient()->SetTimeout(200 * TestSupport::peerWaitScale());
        // The first report (every position) is applied before the probes: without
        // write-through, a report read before a write shows the old value once.
        QTest::qWait(800);

        // One bit by getter and setter: one 4-byte write, the other bits kept.
        sim.clear();
        const unsigned int word = VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
        QCOMPARE(word, 0x00F0u);
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(word | 1u);
        QCOMPARE(sim.writes().size(), 1);
        QCOMPARE(sim.writes()[0].received.size(), 4);
        QCOMPARE(sim.value("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu").toUInt(), 0x00F1u);
        // The probes below write this word again. Without write-through, a report read
        // between the two writes would show 0x00F1 once over the probe; two cycles
        // let the link report the new word first.
        QTest::qWait(700);

        PlcDataMap *plc = AppService::getPlcData();
        // The probes are kept because they cannot be worked out again later: for a bool, probeFor
        // would return the opposite of the value just written.
        QVector<QPair<Accessor, QVariant>> probed;
        int i = 0;
        for (const Accessor &a : plcAccessors()) {
            // Lists have no single probe value, and a tag absent from the data map has no reported
            // value to compare with. Skipped rows do not advance i.
            if (a.kind == Kind::List || !plc->contains(a.tag))
                continue;
            const QString symbol = AppService::convertToNewTag(a.tag);
            const QVariant probe = probeFor(a, i++);
            // A probe equal to the current value would pass even if the write did nothing. Bools
            // are exempt since their probe is already the negated value.
            QVERIFY2(probe != AppService::getValue(a.tag) || a.kind == Kind::Bool, qPrintable(a.tag));
            sim.clear();
            a.set(probe);
            const auto writes = sim.writes();
            QVERIFY2(writes.size() == 1, qPrintable(a.tag));
            QCOMPARE(writes[0].name, symbol);
            // The byte count must match the symbol's size in the PLC, although narrow values
            // travel as int on this side.
            QCOMPARE(writes[0].received.size(), sim.symbol(symbol).size);
            // Read back at once, before a new report is waited for. Comparing as long long lets
            // bool, signed and unsigned results share one check.
            QVERIFY2(a.get().toLongLong() == probe.toLongLong(), qPrintable(a.tag));
            probed << qMakePair(a, probe);
        }
        // Guards against a loop that skips nearly everything and passes unnoticed. Of the 336 tags
        // 4 are lists, so at most 332 can be probed.
        QVERIFY(probed.size() > 300);
        QTest::qWait(700); // two more cycles
        // The second pass shows that later reports from the PLC confirm the probes and do not
        // bring back old values.
        for (const auto &p : probed)
            QVERIFY2(p.first.get().toLongLong() == p.second.toLongLong(), qPrintable(p.first.tag));
        // Two tags with the same last part but different groups; writing 5 and 7 shows that
        // neither overwrites the other.
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag031_KA_diKorrekturStrPktHinten(5);
        VW::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag040_FA_diKorrekturStrPktHinten(7);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag031_KA_diKorrekturStrPktHinten(), 5);
        QCOMPARE(VW::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag040_FA_diKorrekturStrPktHinten(), 7);
        // Disconnects while sim still exists, since sim is destroyed at the end of this function.
        AppService::finalize();
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included here, after the class.
PANEL_TEST_MAIN(TestVWVariablesPlc)
#include "tst_vwvariables_plc.moc"
