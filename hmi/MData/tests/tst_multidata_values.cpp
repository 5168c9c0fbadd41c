/*
 * Feeds hand-made telegrams directly to the decoders and to the evaluator, with no PLC link and no
 * page, and compares the stored versions, hashes, texts and log lines. Much of the state is static
 * or global, so init() rebuilds the log directory, data maps, evaluator results, roles and
 * component container before each slot, and cleanup() takes them down. A slot picks its machine
 * with useMachine() before decoding, because machine type, option words and built-in flags decide
 * which elements are used. evaluate() then places a telegram in the evaluator's static array and
 * runs it. Many telegrams hold a multiple of the element number, so a result tells which element
 * it was read from.
 */
#include "hmi/MData/multidata.h"
#include "hmi/MData/tests/multidatatestsupport.h"
#include "hmi/MData/versionnumbermdatainterpreter.h"
#include "hmi/MData/voltcurrmdatareader.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi/shell/base/versioninfo.h"
#include "testing/support/recordingroles.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using MData::MultiData;
using MData::VersionNumberMDataInterpreter;
using MData::VoltCurrMDataReader;
using Log = HMI::CLogMessage::LogFile;
using Container = Hardware::ElectronicComponentContainer;
using Component = Hardware::ElectronicComponent;
using namespace MultiDataTest;

// Sets what the catalogue would decide from the machine's parameters.
class ElectronicComponentTestAccess
{
public:
    // Writes the two members directly, so a slot can combine controllers freely without finding
    // parameters that would lead to them. The setting is lost when the container is destroyed.
    static void set(Component *component, bool builtIn, const QString &designation)
    {
        component->m_isBuiltInMachine = builtIn;
        component->m_electricalDesignation = designation;
    }
};

namespace {

using Wiring = QMap<int, int>;
using Currents = QHash<VoltCurrMDataReader::ControllerCurrents, double>;
using Voltages = QHash<VoltCurrMDataReader::ControllerVoltages, double>;

// Common start of the axis tags; setPosition() adds the axis name and the position field.
const QString kPlc = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kAlarmWord = QStringLiteral("Alarm.M_Intern_W0B00");

// Exposes the number of receivers of the version signal.
class InterpreterProbe : public VersionNumberMDataInterpreter
{
public:
    // receivers() is protected in QObject, which is why a derived class is needed. It takes the
    // signal in its string form, so a renamed signal is not caught by the compiler here.
    int receiverCount() { return receivers(SIGNAL(overideVersionInfo())); }
};

// Looks the component up on each call. A pointer from here must not be kept across
// Container::destroy(), which init() and one of the slots call.
Component *component(int id)
{
    return Container::Get(false)->getComponent(Component::AvialableComponents(id));
}

// The machine type (module 0) and the option words 0 and 98 (module 1); every axis
// controller is then built in when listed, with the designation "D<id>".
void useMachine(qint32 type, quint32 w0, quint32 w98, const QList<int> &builtIn)
{
    // The option words are handed over as signed numbers with their bits unchanged. A failing
    // QVERIFY leaves only this helper, not the slot that called it, so the flags below would then
    // stay unset.
    QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
    QVERIFY(VorlaFixture::writeParameterModule(1, {{0, qint32(w0)}, {98, qint32(w98)}}));
    Parameters::ParameterAccess::finalize();
    // Writes all six controllers, the absent ones as well, so a second call in the same slot
    // leaves no flag of the first. With {0, 2}, D0 and D2 are built in and the other four are not.
    for (int id = 0; id < 6; ++id)
        ElectronicComponentTestAccess::set(component(id), builtIn.contains(id), QStringLiteral("D%1").arg(id));
}

// An empty text stands for a version that has not been stored, which lets a test check that one
// kind arrived without the other.
QString version(int id, Component::VersionType type)
{
    const Version::VersionInfo *info = component(id)->getVersionInfo(type);
    return info ? info->toString() : QString();
}

// Runs the expected text through the same class as the stored version, so the comparisons do not
// depend on how toString() lays it out.
QString versionOf(const QString &text)
{
    return Version::VersionInfo(text, nullptr, false).toString();
}

void evaluate(const QVector<int> &t)
{
    // One evaluator serves the whole run and belongs to the application object. The results are
    // static members, so init() can reset them without creating a new evaluator.
    static MultiData *evaluator = new MultiData(QCoreApplication::instance());
    // The evaluator reads its input from this static array, so it has to be filled before the
    // call.
    MultiData::ariMultiData = t;
    evaluator->MultiDataAuswerten();
}

// A telegram of the given length whose element n holds n times the step.
QVector<int> counting(int kind, int length, int step)
{
    // The length must be at least 1, since element 0 takes the kind and is left out of the
    // counting. With step 10 and the factor 0.1 used by the readers, element n reads as the value
    // n.
    QVector<int> t(length, 0);
    t[0] = kind;
    for (int n = 1; n < length; ++n)
        t[n] = n * step;
    return t;
}

// Writes straight into the data map, which exists only between init() and cleanup().
void setPosition(const char *axis, int value)
{
    AppService::getPlcData()->insert(kPlc + QLatin1String(axis) + QStringLiteral(".diIstPosOhneKorrektur"), value);
}

} // namespace

// The decoders of currents, voltages and versions, and the evaluator's glue,
// snapshot and adjusting-motor error branches, on parameter fixtures.
class TestMultiDataValues : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;

private slots:
    void initTestCase()
    {
        // The constants come first, because the parameter root path set below is taken from them.
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    }

    void init()
    {
        // logEntries() would otherwise also return lines written by earlier slots; several slots
        // compare the complete list.
        QDir(Config::Constants::strTESTLAUF_DIR).removeRecursively();
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        AppService::createDataMaps();
        MultiData::resetClassDataForTest();
        // connectionToTheVersionTable() points this at a model that lives only as long as that
        // slot, so it is cleared before the roles are put in place again.
        m_host.home.versions = nullptr;
        HMI::setCurrent(m_host.roles());
        // Old components go first, so that the flags useMachine() writes land on the new ones. The
        // default machine has type 0, no options and no controller.
        Container::destroy();
        useMachine(0, 0, 0, {});
    }

    void cleanup()
    {
        // The roles are withdrawn before the data they work with is released.
        HMI::setCurrent({});
        MultiData::resetClassDataForTest();
        AppService::releaseDataMaps();
        Parameters::ParameterAccess::finalize();
        Container::destroy();
    }

    // ---- versions ------------------------------------------------------------

    void readVersion_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "V0.0.0.0";
        // Negative words are split into unsigned bytes: -1 has all bits set and gives 255 four
        // times, and -2 differs only in the last byte, 254.
        QTest::newRow("-1") << -1 << "V255.255.255.255";
        QTest::newRow("-2") << -2 << "V255.255.255.254";
        QTest::newRow("1.2.3.4") << 0x01020304 << "V1.2.3.4";
        QTest::newRow("10.11.12.13") << 0x0A0B0C0D << "V10.11.12.13";
    }
    void readVersion()
    {
        QFETCH(int, word);
        QFETCH(QString, text);
        QCOMPARE(VersionNumberMDataInterpreter::readVersion(word), text);
    }

    // Element 1 belongs to component 0 in both telegrams. The second hardware telegram must
    // replace the hardware version and leave the software version alone.
    void softwareAndHardwareApart()
    {
        VersionNumberMDataInterpreter interpreter;
        interpreter.setHardwareInfoVersions(telegram(0x4000, {{1, 0x01020304}}));
        interpreter.setSoftwareInfoVerions(telegram(0x8000, {{1, 0x0A0B0C0D}}));
        QCOMPARE(version(0, Component::SoftwareVersion), versionOf("V10.11.12.13"));
        QCOMPARE(version(0, Component::HardwareVersion), versionOf("V1.2.3.4"));
        // Makes sure the expected text really contains the number; if toString() gave the same
        // text for all versions, the other comparisons would prove nothing.
        QVERIFY(versionOf("V1.2.3.4").contains("1.2.3"));
        interpreter.setHardwareInfoVersions(telegram(0x4000, {{1, 0x05050505}}));
        QCOMPARE(version(0, Component::SoftwareVersion), versionOf("V10.11.12.13"));
        QCOMPARE(version(0, Component::HardwareVersion), versionOf("V5.5.5.5"));
    }

    // Element n carries the version n.n.n.n; a 12-element telegram reaches elements
    // 1 to 8 and 11 only.
    void shortTelegramStoresWhatItHolds()
    {
        VersionNumberMDataInterpreter interpreter;
        QVector<int> old(31, 0x09090909);
        interpreter.setVersions(old, false);
        interpreter.setVersions(counting(0x4000, 12, 0x01010101), false);
        for (auto it = interpreter.table().cbegin(); it != interpreter.table().cend(); ++it) {
            const int n = it.key();
            const QString expected = n < 12 ? QStringLiteral("V%1.%1.%1.%1").arg(n) : QStringLiteral("V9.9.9.9");
            QCOMPARE(version(it.value(), Component::HardwareVersion), versionOf(expected));
        }
        QCOMPARE(interpreter.table().size(), 25);
    }

    // Elements 20 and 21 both lead to the same component. If the telegram holds both, the higher
    // element decides; cut to 21 elements it ends at number 20, which then counts.
    void elementTwentyOneWins()
    {
        VersionNumberMDataInterpreter interpreter;
        interpreter.setSoftwareInfoVerions(telegram(0x8000, {{20, 0x01000000}, {21, 0x02000000}}));
        QCOMPARE(version(Component::FU_Sammel, Component::SoftwareVersion), versionOf("V2.0.0.0"));
        interpreter.setSoftwareInfoVerions(telegram(0x8000, {{20, 0x03000000}}).mid(0, 21));
        QCOMPARE(version(Component::FU_Sammel, Component::SoftwareVersion), versionOf("V3.0.0.0"));
    }

    void signalOncePerSetter()
    {
        VersionNumberMDataInterpreter interpreter;
        QSignalSpy spy(&interpreter, &VersionNumberMDataInterpreter::overideVersionInfo);
        interpreter.setHardwareInfoVersions(telegram(0x4000));
        QCOMPARE(spy.count(), 1);
        // A telegram with nothing but its kind still raises the signal, although it holds no
        // version to store.
        interpreter.setSoftwareInfoVerions(QVector<int> {0x8000});
        QCOMPARE(spy.count(), 2);
        // setVersions() only stores; the signal comes from the two setters, so a direct caller has
        // to notify others itself.
        interpreter.setVersions(telegram(0x8000), true);
        QCOMPARE(spy.count(), 2);
    }

    // Connected to the home screen's version table only when there is one; the table
    // has refreshed its rows when the setter returns.
    void connectionToTheVersionTable()
    {
        HMI::setCurrent({});
        QCOMPARE(InterpreterProbe().receiverCount(), 0);
        HMI::setCurrent(m_host.roles());
        QCOMPARE(InterpreterProbe().receiverCount(), 0);

        useMachine(0, 0, 0, {0});
        VersionInfoModel model("T", {"Standard", "Std"}, "N", "P", nullptr, true);
        m_host.home.versions = &model;
        InterpreterProbe probe;
        QCOMPARE(probe.receiverCount(), 1);
        // The count is compared without returning to the event loop, so the table's reset must
        // happen inside the setter, and only once.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        probe.setSoftwareInfoVerions(telegram(0x8000, {{1, 0x0A0B0C0D}}));
        QCOMPARE(reset.count(), 1);
        // Searches all rows for the first three parts of the version, so neither the row order nor
        // the form of the fourth part matters.
        bool found = false;
        for (int row = 0; row < model.rowCount(); ++row)
            found =
                found || model.data(model.index(row), VersionInfoModel::ContentRole).toString().contains("10.11.12");
        QVERIFY(found);
    }

    void versionTelegramThroughTheEvaluator()
    {
        useMachine(450311, 0, 0, {0});
        // Kind 128 fills the currents and kind 256 the voltages, so there is something that a
        // version telegram could wrongly clear or overwrite.
        evaluate(counting(128, 31, 10));
        evaluate(counting(256, 31, 10));
        const Currents currents = MultiData::axisControllerCurrents;
        const Voltages voltages = MultiData::axisControllerVoltages;
        const QString imax = MultiData::strVerstellmotoren_Imax;
        const QString r1 = MultiData::strReglerR1Spannung;
        // Empty results would equal each other at the end and hide a loss, so they must hold
        // something here.
        QVERIFY(!currents.isEmpty() && !voltages.isEmpty() && !imax.isEmpty() && !r1.isEmpty());

        evaluate(telegram(0x4000, {{1, 0x0A0B0C0D}}));
        QCOMPARE(version(0, Component::HardwareVersion), versionOf("V10.11.12.13"));
        // The hardware telegram must not set the software version as well; that one arrives with
        // the next telegram.
        QVERIFY(version(0, Component::SoftwareVersion).isEmpty());
        evaluate(telegram(0x8000, {{1, 0x01020304}}));
        QCOMPARE(version(0, Component::SoftwareVersion), versionOf("V1.2.3.4"));
        QCOMPARE(MultiData::axisControllerCurrents, currents);
        QCOMPARE(MultiData::axisControllerVoltages, voltages);
        QCOMPARE(MultiData::strVerstellmotoren_Imax, imax);
        QCOMPARE(MultiData::strReglerR1Spannung, r1);
    }

    // ---- currents and voltages -------------------------------------------------

    // Element n holds 10 * n, so the value of a key is the number of its element.
    void wiringTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Wiring>("expected");
        QTest::newRow("T21") << 450311 << Wiring {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
        // Two keys may share one element: here 8 and 9 both read element 9. In the T25 row, keys 0
        // and 12 both read element 1.
        QTest::newRow("T23") << 600611 << Wiring {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},   {5, 6},
                                                  {6, 7}, {7, 8}, {8, 9}, {9, 9}, {10, 10}, {11, 12}};
        QTest::newRow("T25") << 601211
                             << Wiring {{0, 1}, {1, 2},  {2, 3},   {3, 4},   {4, 5},  {5, 6},   {6, 7},   {7, 8},
                                        {8, 9}, {9, 15}, {10, 16}, {11, 10}, {12, 1}, {13, 12}, {14, 13}, {15, 14}};
        // No key is expected for this type, yet the text of getIMaxAxisCurrents() is still
        // produced, as the last check of the slot shows for each row.
        QTest::newRow("T27") << 601242 << Wiring {};
    }
    void wiringTable()
    {
        QFETCH(int, type);
        QFETCH(Wiring, expected);
        useMachine(type, 0, 0, {0});
        const VoltCurrMDataReader reader;
        const QVector<int> t = counting(128, 31, 10);
        const Currents hash = reader.axisCurrentsToHash(t, 0.1);
        Wiring actual;
        // Multiplying by 0.1 need not give an exact whole number in a double, so the value is
        // rounded before it is compared as an element number.
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            actual.insert(it.key(), qRound(it.value()));
        QCOMPARE(actual, expected);
        QVERIFY(reader.getIMaxAxisCurrents(t, 0.1).startsWith("AxisController 1\nAxis 1: 1\n"));
    }

    // A telegram below the minimum length is refused as a whole. Currents need 25 elements: 24
    // give nothing, 25 give four values. Voltages need 19, the kind plus three values for each of
    // six controllers.
    void telegramLengths()
    {
        useMachine(450311, 0, 0, {0});
        const VoltCurrMDataReader reader;
        QVERIFY(reader.axisCurrentsToHash(counting(128, 24, 10), 0.1).isEmpty());
        QCOMPARE(reader.axisCurrentsToHash(counting(128, 25, 10), 0.1).size(), 4);

        // The entry shows what happens to the caller's list: a refused telegram leaves it alone,
        // an accepted one replaces it. Six texts remain afterwards, not seven.
        QStringList texts {"kept"};
        QVERIFY(reader.axisVoltagesToHash(counting(256, 18, 10), texts, 0.1).isEmpty());
        QCOMPARE(texts, QStringList {"kept"});
        QCOMPARE(reader.axisVoltagesToHash(counting(256, 19, 10), texts, 0.1).size(), 3);
        QCOMPARE(texts.size(), 6);
        QCOMPARE(texts.first(), QString("D0 CON6-2=   1.0; CON7-2=   2.0; CON8-2=   3.0"));
    }

    // Each controller has three voltages and four currents in a row. For the controller with id 2
    // these are elements 7 to 9 and 9 to 12, regardless of id 1 being absent.
    void controllersOneAndThree()
    {
        useMachine(601211, 0, 0, {0, 2});
        const VoltCurrMDataReader reader;
        QStringList texts;
        const Voltages voltages = reader.axisVoltagesToHash(counting(256, 31, 10), texts, 0.1);
        QList<int> keys;
        for (auto key : voltages.keys())
            keys << key;
        // A QHash returns its keys in no fixed order, so they are sorted before the comparison.
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, (QList<int> {1, 2, 3, 7, 8, 9}));
        QCOMPARE(voltages.value(VoltCurrMDataReader::ControllerVoltages(8)), 8.0);
        // An absent controller keeps its place as an empty text, so the position in the list
        // remains the controller's id.
        QCOMPARE(texts,
                 (QStringList {"D0 CON6-2=   1.0; CON7-2=   2.0; CON8-2=   3.0", "",
                               "D2 CON6-2=   7.0; CON7-2=   8.0; CON8-2=   9.0", "", "", ""}));

        // The 99 in element 5 belongs to the controller that is not built in and must not turn up
        // in the text.
        QVector<int> t =
            telegram(128, {{1, 12}, {2, 0}, {3, -5}, {4, 7}, {5, 99}, {9, 10}, {10, 11}, {11, 12}, {12, 13}});
        QCOMPARE(reader.getIMaxAxisCurrents(t, 0.1),
                 QString("AxisController 1\nAxis 1: 1.2\nAxis 2: 0\nAxis 3: -0.5\nAxis 4: 0.7\n"
                         "AxisController 3\nAxis 1: 1\nAxis 2: 1.1\nAxis 3: 1.2\nAxis 4: 1.3\n"));
        // A controller whose four elements are not all there is left out.
        QCOMPARE(reader.getIMaxAxisCurrents(t.mid(0, 12), 0.1),
                 QString("AxisController 1\nAxis 1: 1.2\nAxis 2: 0\nAxis 3: -0.5\nAxis 4: 0.7\n"));
        // This method has no overall minimum length as axisCurrentsToHash() has: it checks
        // controller by controller, so the 12 elements above still gave the first one, while the
        // kind alone gives none.
        QVERIFY(reader.getIMaxAxisCurrents(QVector<int> {128}, 0.1).isEmpty());
    }

    // The built-in flags and designations as the catalogue decides them from the
    // parameter files: a T21 machine with the automatic adjustment has controller 1.
    void flagsFromTheParameterFiles()
    {
        // useMachine() is avoided here because it would overwrite the very flags under test. The
        // container is destroyed after the files are written, so that new components take their
        // flags from them.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 450311}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 1}}));
        Parameters::ParameterAccess::finalize();
        Container::destroy();
        QVERIFY(component(0)->isBuiltInMachine());
        const VoltCurrMDataReader reader;
        QStringList texts;
        const Voltages voltages = reader.axisVoltagesToHash(counting(256, 31, 10), texts, 0.1);
        QCOMPARE(texts.size(), 6);
        QCOMPARE(texts.first(), QString("80A1 CON6-2=   1.0; CON7-2=   2.0; CON8-2=   3.0"));
        // Compares text and values with the flag of each controller instead of a fixed list. 3 * n
        // is the last voltage of controller n, for example 9 for the third.
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(texts.at(n - 1).isEmpty(), !component(n - 1)->isBuiltInMachine());
            QCOMPARE(voltages.contains(VoltCurrMDataReader::ControllerVoltages(3 * n)),
                     component(n - 1)->isBuiltInMachine());
        }
        QVERIFY(reader.getIMaxAxisCurrents(counting(128, 31, 10), 0.1).startsWith("AxisController 1\nAxis 1: 1\n"));
    }

    void voltageText_data()
    {
        QTest::addColumn<double>("con6");
        QTest::addColumn<QString>("text");
        // Each number has one decimal and is padded to six characters. A longer one such as
        // 12345.6 is not cut and pushes the rest of the line to the right, and a minus sign uses
        // up one of the six places.
        QTest::newRow("field") << 24.0 << "80A1 CON6-2=  24.0; CON7-2=  23.9; CON8-2=   0.0";
        QTest::newRow("longer") << 12345.6 << "80A1 CON6-2=12345.6; CON7-2=  23.9; CON8-2=   0.0";
        QTest::newRow("negative") << -3.5 << "80A1 CON6-2=  -3.5; CON7-2=  23.9; CON8-2=   0.0";
    }
    void voltageText()
    {
        QFETCH(double, con6);
        QFETCH(QString, text);
        ElectronicComponentTestAccess::set(component(0), true, "80A1");
        QCOMPARE(VoltCurrMDataReader().createDesignatorForVoltages(component(0), con6, 23.9, 0.0), text);
    }

    // Moves from a machine with more values to one with fewer, where leftovers from the first
    // would show up as extra keys or texts.
    void evaluatorReplacesResultsWhole()
    {
        useMachine(601211, 0, 0, {0, 1});
        evaluate(counting(128, 31, 10));
        QCOMPARE(MultiData::axisControllerCurrents.size(), 16);
        useMachine(450311, 0, 0, {0, 1});
        // Sixteen keys shrink to four, which merging the new values into the old hash would not
        // do. Element 1 with -25 gives -2.5.
        evaluate(telegram(128, {{1, -25}, {2, 3}, {3, 4}, {4, 5}}));
        QCOMPARE(MultiData::axisControllerCurrents.size(), 4);
        QCOMPARE(MultiData::axisControllerCurrents.value(VoltCurrMDataReader::KF_KoFrObenHoriz), -2.5);
        QVERIFY(MultiData::strVerstellmotoren_Imax.contains("Axis 1: -2.5\n"));

        // The second controller starts at element 4: 4 times -10 is -40, shown as -4.0.
        evaluate(counting(256, 31, -10));
        QCOMPARE(MultiData::strReglerR2Spannung, QString("D1 CON6-2=  -4.0; CON7-2=  -5.0; CON8-2=  -6.0"));
        // With the second controller gone, its text has to become empty instead of keeping the one
        // from the last telegram.
        useMachine(450311, 0, 0, {0});
        evaluate(counting(256, 31, 10));
        QVERIFY(MultiData::strReglerR2Spannung.isEmpty());
        QVERIFY(!MultiData::strReglerR1Spannung.isEmpty());
        QCOMPARE(MultiData::axisControllerVoltages.size(), 3);

        // A list with fewer than six texts is allowed. The members it does not reach are emptied,
        // as R3 and R6 show.
        MultiData::assignAxisControllerVoltageStringToMembers({"a", "b"});
        QCOMPARE(MultiData::strReglerR2Spannung, QString("b"));
        QVERIFY(MultiData::strReglerR1Spannung == "a" && MultiData::strReglerR3Spannung.isEmpty()
                && MultiData::strReglerR6Spannung.isEmpty());
    }

    // ---- glue ----------------------------------------------------------------

    void glue_data()
    {
        QTest::addColumn<int>("e1");
        QTest::addColumn<int>("e3");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logged");
        // Element 1 counts tenths, so 235 is 23,5; element 3 is divided by a million, so 540000000
        // is 540. The last two numbers come from fixed elements: 1805 gives 180,50 padded to eight
        // characters, and 61000000 gives 61.
        QTest::newRow("example") << 235 << 540000000
                                 << "Umgebungstemperatur=23,5 Aufheitzzeit=540 Vorschmelzer Umgebung=  180,50 "
                                    "Vorschmelzer Aufheitzzeit=61"
                                 << true;
        // The highest value of element 1 that is still logged. 1999999 gives 1 and not 2, because
        // the remainder is dropped.
        QTest::newRow("499") << 499 << 1999999
                             << "Umgebungstemperatur=49,9 Aufheitzzeit=1 Vorschmelzer Umgebung=  180,50 "
                                "Vorschmelzer Aufheitzzeit=61"
                             << true;
        // From 500 on the text is still built for display, but no log line is written.
        QTest::newRow("500") << 500 << 0
                             << "Umgebungstemperatur=50,0 Aufheitzzeit=0 Vorschmelzer Umgebung=  180,50 "
                                "Vorschmelzer Aufheitzzeit=61"
                             << false;
        // The logging limit applies upwards only, so a negative value is logged like any other.
        QTest::newRow("negative") << -15 << 0
                                  << "Umgebungstemperatur=-1,5 Aufheitzzeit=0 Vorschmelzer Umgebung=  180,50 "
                                     "Vorschmelzer Aufheitzzeit=61"
                                  << true;
    }
    void glue()
    {
        QFETCH(int, e1);
        QFETCH(int, e3);
        QFETCH(QString, text);
        QFETCH(bool, logged);
        evaluate(telegram(4, {{1, e1}, {3, e3}, {4, 1805}, {6, 61000000}}));
        QCOMPARE(MultiData::strStatus_Leim_DG, text);
        QCOMPARE(logEntries(Log::Leim), logged ? QStringList {text} : QStringList {});
        if (logged) {
            // The first line of a newly created log file is a heading, not an entry; it is read
            // here directly from the file of the current day.
            QFile file(Config::Constants::strTESTLAUF_DIR
                       + HMI::CLogMessage::fileName(Log::Leim, QDate::currentDate()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The literal is split after \xB0 because a hex escape takes in all hex digits that
            // follow, and the C would be read as one of them.
            QVERIFY(QString::fromUtf8(file.readLine())
                        .contains(QString::fromUtf8("Temp Becken [\xC2\xB0"
                                                    "C]")));
        }
    }

    // ---- machine snapshot ----------------------------------------------------

    void snapshot_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("w0");
        QTest::addColumn<uint>("w98");
        QTest::addColumn<QList<int>>("builtIn");
        QTest::addColumn<QString>("text");
        // Bit 1 of option word 0. It alone brings in the part starting with D0, even when no
        // controller is marked as built in, as the first two rows show.
        const uint A = 1;
        const QString kombi = "A1=21; A2=22; A3=23; A4=24";
        QTest::newRow("1 2016 auto") << 60121 << A << 0u << QList<int> {}
                                     << "D0: A1=11; A2=12; A3=21; A4=22; A5=23; A6=24";
        QTest::newRow("2 auto") << 601242 << A << 0u << QList<int> {} << "D0: " + kombi;
        QTest::newRow("3 2016 C1") << 60121 << 0u << 0u << QList<int> {1}
                                   << ";D1; A1=31; A2=32; A3=33; A4=34; A5=13; A6=14";
        QTest::newRow("4 C1") << 450311 << 0u << 0u << QList<int> {1} << ";D1; A1=31; A2=32; A3=33; A4=34";
        QTest::newRow("5 2016 C2") << 60121 << 0u << 0u << QList<int> {2} << ";D2; A1=61; A2=62";
        // The same line can be reached through either option word: bit 128 in word 0 or, in the
        // next row, bit 256 in word 98.
        QTest::newRow("6 option 128") << 600611 << 128u << 0u << QList<int> {2} << ";D2; A1=14";
        QTest::newRow("6 option 256") << 600611 << 0u << 256u << QList<int> {2} << ";D2; A1=14";
        // Both options are set here. The line of option 128 wins and that of 16384 is left out, so
        // the order of the checks matters.
        QTest::newRow("6 before 7") << 600611 << 128u + 16384u << 0u << QList<int> {2} << ";D2; A1=14";
        QTest::newRow("7 option 16384") << 600611 << 16384u << 0u << QList<int> {2} << ";  D2; A1=63; A2=64";
        QTest::newRow("7 option 8") << 600611 << 0u << 8u << QList<int> {2} << ";  D2; A1=63; A2=64";
        // The built-in flag alone is not enough on this type: without one of the options the
        // controller adds nothing.
        QTest::newRow("6006x no option") << 600611 << 0u << 0u << QList<int> {2} << "";
        // The numbers follow the controller's outputs, not the order of the axes: A1 is V_Axis3
        // with 14, then come 11, 13 and 12.
        QTest::newRow("8 60xx C2") << 601211 << 0u << 0u << QList<int> {2} << ";  D2; A1=14; A2=11; A3=13; A4=12";
        QTest::newRow("9 T27 C2") << 601242 << 0u << 0u << QList<int> {2} << ";  D2; A1=15; A2=11; A3=13; A4=12";
        QTest::newRow("10 60xx C3") << 601211 << 0u << 0u << QList<int> {3} << ";D3; A1=61; A2=62; A3=63; A4=64";
        QTest::newRow("11 T27 C3") << 601242 << 0u << 0u << QList<int> {3} << ";D3; A1=61; A2=62";
        QTest::newRow("12, 13 T27 C4 C5") << 601242 << 0u << 0u << QList<int> {4, 5}
                                          << ";D4; A1=41; A2=42; A3=43; A4=44;D5; A1=51; A2=52; A3=53; A4=54";
        // Controllers 3 to 5 have a line only on certain machine types; elsewhere the built-in
        // flag has no effect.
        QTest::newRow("C3 to C5 elsewhere") << 450311 << 0u << 0u << QList<int> {3, 4, 5} << "";
        // Three parts joined in the order of the controllers. Apart from the first, each part
        // brings its own leading semicolon, so no separator is added between them.
        QTest::newRow("T27 example") << 601242 << A << 0u << QList<int> {0, 1, 2}
                                     << "D0: " + kombi
                + ";D1; A1=31; A2=32; A3=33; A4=34;  D2; A1=15; A2=11; A3=13; A4=12";
    }
    void snapshot()
    {
        QFETCH(int, type);
        QFETCH(uint, w0);
        QFETCH(uint, w98);
        QFETCH(QList<int>, builtIn);
        QFETCH(QString, text);
        // All positions differ, so the expected texts show which axis was read. 23, for example,
        // can only be V_AxisKOUH.
        const std::pair<const char *, int> positions[] = {
            {"V_AxisHoeh", 11}, {"V_AxisAnpr", 12}, {"V_AxisLine", 13}, {"V_Axis3", 14},    {"V_AxisKNH", 15},
            {"V_AxisKOOH", 21}, {"V_AxisKOOV", 22}, {"V_AxisKOUH", 23}, {"V_AxisKOUV", 24}, {"V_AxisRZOH", 31},
            {"V_AxisRZOV", 32}, {"V_AxisRZUH", 33}, {"V_AxisRZUV", 34}, {"V_AxisVFOH", 41}, {"V_AxisVFOV", 42},
            {"V_AxisVFUH", 43}, {"V_AxisVFUV", 44}, {"V_AxisEROH", 51}, {"V_AxisEROV", 52}, {"V_AxisERUH", 53},
            {"V_AxisERUV", 54}, {"V_R3Axis1", 61},  {"V_R3Axis2", 62},  {"V_R3Axis3", 63},  {"V_R3Axis4", 64},
        };
        for (const auto &p : positions)
            setPosition(p.first, p.second);
        useMachine(type, w0, w98, builtIn);
        evaluate(telegram(64));
        QCOMPARE(MultiData::strVerstellmotoren_IstPos, text);
        const QStringList lines = logEntries(Log::MaschineDiagnose);
        // The text is built for all machines, but its log line is written only when bit 1 of
        // option word 0 is set. Otherwise the last line is a different one.
        if (w0 & 1)
            QCOMPARE(lines.last(), "Ist_Position: " + text);
        else
            QVERIFY(!lines.last().startsWith("Ist_Position"));
    }

    void snapshotLines()
    {
        // Only two texts are filled. The others were reset by init() and still get their line with
        // nothing behind the label, so the base part has seven lines whatever has been received.
        MultiData::strStatus_Leim_DG = "glue";
        MultiData::strStatus_DG_ER = "er";
        evaluate(telegram(64));
        QCOMPARE(logEntries(Log::MaschineDiagnose),
                 (QStringList {" ", "Leim: glue", "Kantenzufuhr: ", "Bearbeitung Kappen: ", "Bearbeitung ER: ",
                               "DG Kappen: ", "DG ER:er"}));

        // Empties the log again, so that the line numbers below count from the second snapshot.
        QDir(Config::Constants::strTESTLAUF_DIR).removeRecursively();
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        // With all controllers and the option set, the seven base lines are followed by six
        // voltages, the currents and the positions: 15 lines, numbered 0 to 14.
        useMachine(601242, 1, 0, {0, 1, 2, 3, 4, 5});
        for (QString *text :
             {&MultiData::strReglerR1Spannung, &MultiData::strReglerR2Spannung, &MultiData::strReglerR3Spannung,
              &MultiData::strReglerR4Spannung, &MultiData::strReglerR5Spannung, &MultiData::strReglerR6Spannung})
            *text = QStringLiteral("R%1").arg(text == &MultiData::strReglerR1Spannung ? 1 : 0);
        MultiData::strReglerR6Spannung = "R6";
        MultiData::strVerstellmotoren_Imax = "imax";
        evaluate(telegram(64));
        const QStringList lines = logEntries(Log::MaschineDiagnose);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(7), QString("Spannung: R1"));
        QCOMPARE(lines.at(12), QString("Spannung: R6"));
        QCOMPARE(lines.at(13), QString("IMax: imax"));
        QVERIFY(lines.at(14).startsWith("Ist_Position: D0: A1="));
    }

    // ---- adjusting-motor error -------------------------------------------------

    void adjustingMotorError()
    {
        // One bit is set beforehand. The result 3, which is 1 combined with 2, shows that the
        // error adds its bit and keeps those already there.
        AppService::setValue(kAlarmWord, 1u);
        QSignalSpy changes(AppService::getData(), &QQmlPropertyMap::valueChanged);
        // Element n holds n, so the log shows the pairing: 1O and 1N are elements 1 and 2, and 13N
        // is element 26.
        evaluate(counting(1024, 31, 1));
        const QStringList lines = logEntries(Log::MaschineDiagnose);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(" 1O=1 1N=2 2O=3 2N=4 "));
        QVERIFY(lines.first().endsWith(" 13N=26 14O=27 14N=28 15N=29"));
        QCOMPARE(MultiData::m_strLogMessage, lines.first());
        QCOMPARE(AppService::getValue(kAlarmWord).toUInt(), 3u);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toString(), kAlarmWord);

        // The bit is already set, so the same error again must leave the word alone and cause no
        // second change signal.
        evaluate(counting(1024, 31, 1));
        QCOMPARE(AppService::getValue(kAlarmWord).toUInt(), 3u);
        QCOMPARE(changes.count(), 1);
    }
};

// A QCoreApplication is enough because no page is loaded here; evaluate() needs it as the
// evaluator's parent.
QTEST_GUILESS_MAIN(TestMultiDataValues)
#include "tst_multidata_values.moc"
