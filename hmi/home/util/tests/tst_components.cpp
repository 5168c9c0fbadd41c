/*
 * Checks the components of a machine, the version table built from them and the version request to
 * the PLC, using a started backend and a simulated PLC. Before a test, init() destroys the
 * component container, writes parameter modules for machine 601242 and clears the simulator's
 * write record, so the next Container::Get() builds its components from those modules. Table tests
 * build their own model over this shared container. Home screen tests set the home screen's model
 * pointer to null, have the table made again and then put the old pointer back. Requests are
 * judged by the recorded writes of one command word.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/versioninfo.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>

// Takes the home screen's version table out and puts it back, so the test can run
// the once-per-run construction again.
class CHomeScreenTestAccess
{
public:
    // Returns a reference to the member pointer itself, so assigning through it changes the home
    // screen. A test that sets it to null has to keep the old pointer and store it again at the
    // end, because the dialog tests expect a model there.
    static VersionInfoModel *&model(CHomeScreen *home) { return home->m_versionInfoModel; }
};

namespace {

using Container = Hardware::ElectronicComponentContainer;
using E = Hardware::ElectronicComponent;
using V = HMI::VWVariables;

// The simulator and its write records name a variable by this prefix plus its path, so a
// comparison with write.name needs both parts.
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kVonVisu = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
const QString kVersionNr = QStringLiteral("V_Maschine.Version.diNr");

// Translations of a few texts, as an installed language would give them.
class TestTranslator : public QTranslator
{
public:
    // Returning a null string means "not found": Qt then tries the next translator and at last
    // falls back to the source text. Just the two texts below change, so the other names in the
    // table stay as they are.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "Hardware::AxisControler") == 0 && qstrcmp(source, "AxisController") == 0)
            return QStringLiteral("Achsregler");
        // The colon at the end is there for translatedMachineNumber(), which expects the name in
        // the table to come out without it.
        if (qstrcmp(context, "VersionInfoModel") == 0 && qstrcmp(source, "MaschinenNr") == 0)
            return QStringLiteral("Maschinen-Nr.:");
        return QString();
    }
    // No translation file is loaded here, so the base class would report itself empty and
    // installTranslator() would return false, failing the QVERIFY around it.
    bool isEmpty() const override { return false; }
};

// Goes through the container on each call. After Container::destroy() the first lookup therefore
// builds the container, and it does so from the parameter modules present at that moment, so write
// the modules first.
E *component(int id)
{
    return Container::Get(false)->getComponent(E::AvialableComponents(id));
}

QList<int> builtInIds()
{
    // The ids are collected in ascending order, which lets catalogue() compare them as one joined
    // text such as 0,6,11.
    QList<int> ids;
    for (int id = 0; id < 24; ++id)
        if (component(id)->isBuiltInMachine())
            ids << id;
    return ids;
}

QStringList rowTexts(const QAbstractItemModel &model, int role)
{
    // One text is added per row, and an invalid value becomes an empty text, so the position in
    // the list equals the row number.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, 0), role).toString();
    return texts;
}

} // namespace

// The electronic component model, its catalogue of rules, the version table and the
// version request, against the running backend and the PLC simulator.
class TestComponents : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }

    // Module 0 holds the machine type, module 1 the option words 0, 97 and 98 and
    // the special order number at 99; a negative type removes all module files.
    static void useMachine(qint32 type, quint32 w0, quint32 w97, quint32 w98, qint32 order = 0)
    {
        // With the Par*.par files gone no parameter can be read from a module. The rows with type
        // -1 test which components and designations are left then.
        if (type < 0) {
            for (const QString &name : QDir(Config::Constants::strPARAM_CONFIG_DIR).entryList({"Par*.par"}))
                QVERIFY(QFile::remove(QDir(Config::Constants::strPARAM_CONFIG_DIR).filePath(name)));
        } else {
            // The option words are unsigned masks but a module stores qint32, hence the casts. A
            // failing QVERIFY leaves this function alone: the calling test is marked as failed but
            // runs on.
            QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
            QVERIFY(VorlaFixture::writeParameterModule(
                1, {{0, qint32(w0)}, {97, qint32(w97)}, {98, qint32(w98)}, {99, order}}));
        }
        // Drops the cached parameters. Without this the next read could still give the values of
        // the previous machine.
        Parameters::ParameterAccess::finalize();
    }

    // The writes of the command word since the records were cleared.
    QVector<quint32> vonVisuWrites()
    {
        // Repeated equal values are kept, so the size of the list is the number of requests, which
        // is what the dialog tests count.
        QVector<quint32> values;
        for (const PlcSim::WriteRecord &write : sim().writes())
            if (write.name == kSym + kVonVisu)
                values << write.value.toUInt();
        return values;
    }

    // A fresh model of the current machine, with the hardware rows.
    static std::unique_ptr<VersionInfoModel> makeModel()
    {
        // The pair holds two forms of the program text: exportAsCSV(false) gives "Standard", the
        // table itself and exportAsCSV(true) give "Std". The last argument asks for a software and
        // a hardware row for a built-in component instead of one row.
        return std::make_unique<VersionInfoModel>("ossirak 60.12 T27", qMakePair(QString("Standard"), QString("Std")),
                                                  "202.01.001.15", "1.2.3", nullptr, true);
    }

private slots:
    void initTestCase()
    {
        // Set before the backend starts, because the home screen already has a version table right
        // after start(), as the last check here requires.
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        QVERIFY(home()->getVersionInfoModel(false));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        // The container outlives a test, so it is dropped here. The write record is cleared last,
        // which makes vonVisuWrites() begin at zero for the test.
        Container::destroy();
        useMachine(601242, 0, 0, 0);
        sim().clear();
    }

    // ---- catalogue -----------------------------------------------------------

    void catalogue_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<quint32>("w0");
        QTest::addColumn<quint32>("w97");
        QTest::addColumn<quint32>("w98");
        QTest::addColumn<QVariantMap>("built"); // id -> built in
        QTest::addColumn<QString>("exactlyBuilt"); // all built-in ids, when given
        QTest::addColumn<QVariantMap>("designations"); // id -> designation
        QTest::addColumn<bool>("othersEmpty"); // every other designation empty

        // A designation does not depend on the component being built in: component 0 is 80A1 both
        // here with bit 0 of option word 0 clear and in the next row with the bit set.
        QTest::newRow("450311 W0=0") << 450311 << 0u << 0u << 0u << QVariantMap {{"0", false}} << QString()
                                     << QVariantMap {{"0", "80A1"}, {"16", ""}} << false;
        QTest::newRow("450311 W0=1") << 450311 << 1u << 0u << 0u << QVariantMap {{"0", true}} << QString()
                                     << QVariantMap {{"0", "80A1"}} << false;
        // Components 1, 3, 4 and 5 have designations in this row although they are missing from
        // the list of built-in ids.
        QTest::newRow("601242 all 0") << 601242 << 0u << 0u << 0u << QVariantMap() << "0,2,6,7,11,12,19"
                                      << QVariantMap {{"0", "71A1"}, {"1", "72A1"}, {"2", "73A1"}, {"3", "74A1"},
                                                      {"4", "75A1"}, {"5", "76A1"}, {"16", ""}}
                                      << false;
        QTest::newRow("601242 pre-milling")
            << 601242 << 0u << 0u << 131072u << QVariantMap {{"4", true}} << QString() << QVariantMap() << false;
        // 393216 is 131072 + 262144: bit 18 of option word 98 joins bit 17 of the row above, and
        // component 4 is no longer built in.
        QTest::newRow("601242 pre-milling manual")
            << 601242 << 0u << 0u << 393216u << QVariantMap {{"4", false}} << QString() << QVariantMap() << false;
        // 32768 is bit 15 of option word 98. This one bit brings in components 8, 9, 12, 20 and
        // 21, while 13 and 22 must stay out.
        QTest::newRow("600611 glue box") << 600611 << 0u << 0u << 32768u
                                         << QVariantMap {{"8", true},  {"9", true},   {"12", true}, {"20", true},
                                                         {"21", true}, {"13", false}, {"22", false}}
                                         << QString() << QVariantMap {{"8", "87U1"}, {"12", "87A1"}, {"16", ""}}
                                         << false;
        // 16384 is bit 14 of option word 0 and changes the designation of component 16 from 44U1,
        // the next row, to 79U1. On type 60081 the same bit leaves that designation empty.
        QTest::newRow("600811 corner rounding 2M")
            << 600811 << 16384u << 0u << 0u << QVariantMap() << QString() << QVariantMap {{"16", "79U1"}} << false;
        QTest::newRow("600811") << 600811 << 0u << 0u << 0u << QVariantMap() << QString()
                                << QVariantMap {{"16", "44U1"}} << false;
        QTest::newRow("60081 (2016)") << 60081 << 16384u << 0u << 0u << QVariantMap() << QString()
                                      << QVariantMap {{"16", ""}, {"0", "39A1"}} << false;
        // 127 sets the seven low bits of option word 97. With those bits clear the same machine
        // has just two built-in components, as modelRows() counts.
        QTest::newRow("W97 on 450311") << 450311 << 0u << 127u << 0u
                                       << QVariantMap {{"13", true}, {"14", true}, {"15", true}, {"16", true},
                                                       {"17", true}, {"18", true}, {"22", true}, {"23", true}}
                                       << QString() << QVariantMap() << false;
        // Bit 0 alone brings in component 14 and must not pull in 13 or 22, which the mask 127
        // above switches on together with it.
        QTest::newRow("W97 chain feeder on 601242")
            << 601242 << 0u << 1u << 0u << QVariantMap {{"14", true}, {"13", false}, {"22", false}} << QString()
            << QVariantMap() << false;
        // Type -1 makes useMachine() delete the module files. Components 0, 6 and 11 are built in
        // even then, and othersEmpty demands that the designations not listed here are empty.
        QTest::newRow("modules missing") << -1 << 0u << 0u << 0u << QVariantMap() << "0,6,11"
                                         << QVariantMap {{"9", "88U3"},   {"13", "49XS1"}, {"14", "190U1"},
                                                         {"15", "175U1"}, {"19", "V100"},  {"20", "91U1"},
                                                         {"21", "91U2"},  {"22", "211U1"}, {"23", "212U1"}}
                                         << true;
    }
    void catalogue()
    {
        QFETCH(qint32, type);
        QFETCH(quint32, w0);
        QFETCH(quint32, w97);
        QFETCH(quint32, w98);
        QFETCH(QVariantMap, built);
        QFETCH(QString, exactlyBuilt);
        QFETCH(QVariantMap, designations);
        QFETCH(bool, othersEmpty);

        useMachine(type, w0, w97, w98);
        // Built-in flags are settled when the container is built, so one made before the modules
        // were written would show the wrong machine.
        Container::destroy();
        Container *container = Container::Get(false);
        QCOMPARE(container->count(), 24);
        // QVariantMap has text keys, so the ids are written as text in the data rows and turned
        // back into numbers here.
        for (auto it = built.cbegin(); it != built.cend(); ++it)
            QVERIFY2(component(it.key().toInt())->isBuiltInMachine() == it.value().toBool(), qPrintable(it.key()));
        if (!exactlyBuilt.isEmpty()) {
            QStringList ids;
            for (int id : builtInIds())
                ids << QString::number(id);
            QCOMPARE(ids.join(','), exactlyBuilt);
        }
        // Runs over the full id range and not just over the listed ids, so a designation that
        // turns up where none is expected fails the row with othersEmpty.
        for (int id = 0; id < 24; ++id) {
            const QString key = QString::number(id);
            if (designations.contains(key))
                QCOMPARE(component(id)->getElectricalDesignation(), designations.value(key).toString());
            else if (othersEmpty)
                QVERIFY2(component(id)->getElectricalDesignation().isEmpty(), qPrintable(key));
            QVERIFY(component(id)->getNotTranslatedName() != "NOT SET");
        }
        // The two queries must agree in both directions. The rows cover machines without an axis,
        // such as 450311 with option word 0 at 0, and machines with one.
        QCOMPARE(container->axisCount() == 0, !container->hasAnyAxisInstalled());
    }

    void namesAndTranslation()
    {
        QCOMPARE(component(23)->getNotTranslatedName(), QString("ServoMotorCornerRoundingUnter"));
        // The spelling is compared as it stands. A translator finds a text by its exact source
        // text, so correcting a letter would also detach its translations.
        QCOMPARE(component(18)->getNotTranslatedName(), QString("InverterMulitfunctionaggregate"));
        QCOMPARE(component(22)->getName(), QString("Servo Motors:Corner rounding-Oben"));
        QCOMPARE(component(13)->getName(), QString("Inverter Fuegeaggregat"));
        // The number joins these names in two ways: for component 6 the shown name is "IOModul1"
        // and the untranslated one "IOModul 1". The axis controllers below have the blank in both.
        for (auto pair : {qMakePair(6, QString("IOModul%1")), qMakePair(8, QString("AnalogOutput%1"))}) {
            QCOMPARE(component(pair.first)->getName(), pair.second.arg(1));
            QCOMPARE(component(pair.first)->getNotTranslatedName(), pair.second.arg(" 1"));
        }
        QCOMPARE(component(0)->getName(), QString("AxisController 1"));

        TestTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Get(true) makes the existing components take their names again, now through the
        // installed translator. The untranslated name has to stay the same, since the export is
        // built from names that do not depend on the language.
        Container::Get(true);
        QCOMPARE(component(0)->getName(), QString("Achsregler 1"));
        QCOMPARE(component(0)->getNotTranslatedName(), QString("AxisController 1"));
        // The translator is a local object, so it is taken out before the function ends. A second
        // refresh then brings the source text back.
        QCoreApplication::removeTranslator(&translator);
        Container::Get(true);
        QCOMPARE(component(0)->getName(), QString("AxisController 1"));
    }

    // ---- container -----------------------------------------------------------

    void containerOnceAndIds()
    {
        const QString ctor = "Hardware::ElectronicComponentContainer::ElectronicComponentContainer()";
        // Counts whole trace texts. Containers built by earlier tests have left the same texts, so
        // the checks below compare with the counts taken before the first Get() instead of with 1.
        auto traced = [](const QString &text) { return VorlaFixture::BackendFixture::traceTexts().count(text); };
        Container::destroy();
        const int begins = traced("Beginning of " + ctor);
        const int ends = traced("End of " + ctor);
        Container *first = Container::Get(false);
        Container *second = Container::Get(false);
        QCOMPARE(first, second);
        QCOMPARE(traced("Beginning of " + ctor), begins + 1);
        QCOMPARE(traced("End of " + ctor), ends + 1);

        // Valid ids are 0 to 23. The neighbours 24 and -1 give a null pointer, and setting a
        // version for id 24 is ignored without adding a component.
        QVERIFY(!first->getComponent(E::AvialableComponents(24)));
        QVERIFY(!first->getComponent(E::AvialableComponents(-1)));
        first->setVersionInfo(E::AvialableComponents(24), "1.2.3.4", E::SoftwareVersion);
        QCOMPARE(first->count(), 24);
        // Get(true) refreshes the container in place: the pointer stays the same and no further
        // constructor trace appears.
        QCOMPARE(Container::Get(true), first);
        QCOMPARE(traced("Beginning of " + ctor), begins + 1);

        // -1 stands for a component without a status bit. The single entry left, 3:4, says that
        // component 3 has bit 4.
        QStringList can;
        for (int id = 0; id < 24; ++id)
            if (component(id)->getBCANStatusBit() != -1)
                can << QString("%1:%2").arg(id).arg(component(id)->getBCANStatusBit());
        QCOMPARE(can, QStringList {"3:4"});
        // getAllAxis() returns the six axis controllers whether or not the machine has them, while
        // axisCount() counts the built-in ones, here two.
        QCOMPARE(first->getAllAxis().size(), 6);
        for (E *axis : first->getAllAxis())
            QVERIFY(qobject_cast<Hardware::AxisControler *>(axis));
        QCOMPARE(first->axisCount(), 2); // 601242: axis controllers 1 and 3
        QVERIFY(first->hasAnyAxisInstalled());
    }

    void versionObjects()
    {
        E *axis = component(0);
        QVERIFY(!axis->getVersionInfo(E::HardwareVersion));
        QVERIFY(!axis->getVersionInfo(E::VersionType(7)));
        axis->setVersionInfo("V1.2.3.4", E::HardwareVersion);
        // A QPointer turns null when its object is deleted. That is how the test sees, after the
        // second setVersionInfo(), that the earlier version object is gone, so callers must not
        // hold on to the pointer.
        QPointer<Version::VersionInfo> firstHardware = axis->getVersionInfo(E::HardwareVersion);
        QVERIFY(firstHardware);
        // Reading with an unknown type such as 7 gives the hardware version, which is also why the
        // same call returned null before one was set.
        QCOMPARE(axis->getVersionInfo(E::VersionType(7)), firstHardware.data());
        QCOMPARE(firstHardware->toString(), QString("1.2.3.4")); // the fourth number is no build number
        QCOMPARE(firstHardware->parent(), axis);
        axis->setVersionInfo("2.0.0.1", E::HardwareVersion);
        QVERIFY(!firstHardware);
        QCOMPARE(axis->getVersionInfo(E::HardwareVersion)->toString(), QString("2.0.0.1"));
        QVERIFY(!axis->getVersionInfo(E::SoftwareVersion));
        // Writing with an unknown type must not end up in the software version.
        axis->setVersionInfo("3.0", E::VersionType(5));
        QVERIFY(!axis->getVersionInfo(E::SoftwareVersion));
    }

    void builtInFlagStaysAfterOptionChange()
    {
        // 131072 is bit 17 of option word 98, the bit that puts component 4 into this machine.
        useMachine(601242, 0, 0, 131072);
        Container::destroy();
        QVERIFY(component(4)->isBuiltInMachine());
        useMachine(601242, 0, 0, 0);
        Parameters::ParameterAccess::ReloadAll();
        // Get(true) takes new names but does not work out the built-in flags again, not even after
        // the parameters were reloaded. A changed option needs Container::destroy() first.
        Container::Get(true);
        QVERIFY(component(4)->isBuiltInMachine());
    }

    // ---- version table -------------------------------------------------------

    void modelRows()
    {
        auto model = makeModel();
        // 601242: components 0, 2, 6, 7, 11, 12 and 19 with software and hardware rows.
        QCOMPARE(model->rowCount(), 7 + 2 * 7);
        // Rows 0 to 6 are fixed. Component rows follow in the order of the ids, software before
        // hardware: rows 7 and 8 belong to component 0, rows 9 and 10 to component 2.
        const QStringList names = rowTexts(*model, VersionInfoModel::ComponentNameRole);
        QCOMPARE(names.mid(0, 7),
                 (QStringList {"MachineType", "ProgrammInfo", "MaschinenNr", "HMI", "QueltoLib", "PLC", "Image"}));
        QCOMPARE(names.mid(7, 4),
                 (QStringList {"AxisController 1 Software", "AxisController 1 Hardware", "AxisController 3 Software",
                               "AxisController 3 Hardware"}));
        const QStringList values = rowTexts(*model, VersionInfoModel::ContentRole);
        QCOMPARE(values.at(1), QString("Std"));
        QCOMPARE(values.at(3), QString("4.5.9  Build: 1"));
        QCOMPARE(values.at(4), QString("4.0.1.7"));
        QCOMPARE(values.at(6), QSysInfo::productVersion());

        const QHash<int, QByteArray> roles = model->roleNames();
        QCOMPARE(roles.size(), 2);
        // 257 is Qt::UserRole + 1. The numbers are spelled out here, so a reordered role enum
        // fails the test.
        QCOMPARE(roles.value(257), QByteArray("componentName"));
        QCOMPARE(roles.value(258), QByteArray("content"));
        // index(99, 0) lies beyond the last row and is an invalid index, for which data() has to
        // return an invalid value. Role 0, the display role, has no data either.
        QVERIFY(!model->data(model->index(99, 0), 257).isValid());
        QVERIFY(!model->data(model->index(0, 0), 0).isValid());

        // Without hardware rows: one row per built-in component (450311 with W0 = 0:
        // I/O module 1 and stepper controller 1).
        useMachine(450311, 0, 0, 0);
        Container::destroy();
        VersionInfoModel fixedOnly("ossirak 45.03", {"Standard", "Std"}, "1", "1.2.3", nullptr, false);
        QCOMPARE(fixedOnly.rowCount(), 7 + 2);
        const QStringList lines = fixedOnly.exportAsCSV(false).split('\n');
        QCOMPARE(lines.first(), QString("MachineType;ossirak 45.03"));
        QCOMPARE(lines.at(1), QString("ProgrammInfo;Standard"));
        // The argument of exportAsCSV() picks the form of the program text: true gives the shown
        // one, "Std", false the first of the pair.
        QCOMPARE(fixedOnly.exportAsCSV(true).split('\n').at(1), QString("ProgrammInfo;Std"));
    }

    void exportOfFixedRows()
    {
        useMachine(-1, 0, 0, 0);
        Container::destroy();
        Container::Get(false);
        // No module files: components 0, 6 and 11 are built in; a model without
        // hardware rows whose component rows carry no version loses nothing, so give
        // them the empty version, which removes them.
        for (int id : {0, 6, 11})
            Container::Get(false)->setVersionInfo(E::AvialableComponents(id), "0.0.0.0", E::SoftwareVersion);
        VersionInfoModel model("T", {"Standard", "Std"}, "N", "P", nullptr, false);
        const QString text = model.exportAsCSV(false);
        // There is one line for each of the seven fixed rows, and the last line is ended by a line
        // break too.
        QCOMPARE(text.count('\n'), 7);
        QVERIFY(text.endsWith('\n'));
        QCOMPARE(text.split('\n').first(), QString("MachineType;T"));
    }

    void emptyVersionsAndMend()
    {
        auto model = makeModel();
        Container *container = Container::Get(false);
        container->setVersionInfo(E::AchsRegler_1, "V0.0.0.0", E::SoftwareVersion);
        container->setVersionInfo(E::AchsRegler_3, "V10.0.0.0", E::SoftwareVersion);
        container->setVersionInfo(E::IOModul_1, "V100.0.0.0", E::HardwareVersion);
        // Carries the versions now held by the container into the table. It is the table's turn to
        // act here, since the model was made before the versions were set.
        model->onOverideVersionInfo();
        const QString text = model->exportAsCSV(false);
        QVERIFY(!text.contains("AxisController 1 Software"));
        // Removal works row by row: the hardware row of the same component stays, with nothing
        // after the semicolon because no hardware version was reported.
        QVERIFY(text.contains("AxisController 1 Hardware;\n"));
        QVERIFY(text.contains("AxisController 3 Software;10.0.0.0\n"));
        QVERIFY(text.contains("IOModul 1 Hardware;100.0.0.0\n"));
        QVERIFY(text.contains("IOModul 1 Software;\n"));
        // The row of a component once reported as 0.0.0.0 does not come back.
        container->setVersionInfo(E::AchsRegler_1, "V1.0.0.0", E::SoftwareVersion);
        model->onOverideVersionInfo();
        QVERIFY(!model->exportAsCSV(false).contains("AxisController 1 Software"));
    }

    void translatedMachineNumber()
    {
        TestTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        auto model = makeModel();
        // The translator is gone before anything is read, so the translated name must have been
        // stored when the model was built. The export still uses the untranslated name.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(model->data(model->index(2, 0), 257).toString(), QString("Maschinen-Nr."));
        QCOMPARE(model->exportAsCSV(false).split('\n').at(2), QString("MaschinenNr;202.01.001.15"));
    }

    // ---- home screen ---------------------------------------------------------

    void plcVersion_data()
    {
        QTest::addColumn<QList<int>>("array");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("special");
        // The first element is read byte by byte: 0x01020304 gives 1.2.3 and, from the lowest
        // byte, SV: 4. The build number 7 is the last of the nine elements. A lowest byte other
        // than 0 makes it a special version.
        QTest::newRow("9 elements") << QList<int> {0x01020304, 0, 0, 0, 0, 0, 0, 0, 7} << "1.2.3  Build: 7  SV: 4"
                                    << true;
        // The bytes are signed, so 0x81, which is 129, appears as -127. The lowest byte is 0, so
        // the SV part is left out.
        QTest::newRow("top byte 129") << QList<int> {int(0x81020300u), 0, 0, 0, 0, 0, 0, 0, 7} << "-127.2.3  Build: 7"
                                      << false;
        QTest::newRow("no SV") << QList<int> {0x04050600, 0, 0, 0, 0, 0, 0, 0, 0} << "4.5.6  Build: 0" << false;
    }
    void plcVersion()
    {
        QFETCH(QList<int>, array);
        QFETCH(QString, text);
        QFETCH(bool, special);
        for (int i = 0; i < array.size(); ++i)
            QVERIFY(sim().setValue(kSym + kVersionNr + QString("[%1]").arg(i), array.at(i)));
        // Values travel from the simulator to the HMI with a delay. Without waiting,
        // makeInfoScreenData() could still read the array of the previous row.
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Version_diNr().toList(), array);

        VersionInfoModel *&model = CHomeScreenTestAccess::model(home());
        VersionInfoModel *kept = model;
        // makeInfoScreenData() builds a table just when there is none, so the existing one is set
        // aside and kept for the end of the test.
        model = nullptr;
        home()->makeInfoScreenData();
        VersionInfoModel *made = model;
        QVERIFY(made && made != kept);
        QCOMPARE(made->parent(), home());
        QCOMPARE(home()->getPLCVersion()->toString(), text);
        QCOMPARE(home()->controlPropertyData()->value("m_bSpecialVersion").toBool(), special);
        QCOMPARE(made->data(made->index(5, 0), 258).toString(), text);
        QCOMPARE(made->data(made->index(3, 0), 258).toString(), QString("4.5.9  Build: 1"));

        // A second call changes nothing.
        const QString before = made->exportAsCSV(true);
        // 0x09090909 would read as 9.9.9 with SV: 9 if the second call built the table again.
        QVERIFY(sim().setValue(kSym + kVersionNr + "[0]", 0x09090909));
        home()->makeInfoScreenData();
        QCOMPARE(model, made);
        QCOMPARE(made->exportAsCSV(true), before);
        QCOMPARE(home()->getPLCVersion()->toString(), text);
        // The model made here goes before the old pointer returns, because nothing else would
        // point to it afterwards except its parent, the home screen.
        delete made;
        model = kept;
    }

    void programRow_data()
    {
        QTest::addColumn<qint32>("order");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // Without a special order the exported text and the shown text differ. With order number
        // 1234 both are "Sonderauftrag 1234".
        QTest::newRow("standard") << 0 << "Standard"
                                  << "tpgStandard";
        QTest::newRow("special order") << 1234 << "Sonderauftrag 1234"
                                       << "Sonderauftrag 1234";
    }
    void programRow()
    {
        QFETCH(qint32, order);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        useMachine(601242, 0, 0, 0, order);
        VersionInfoModel *&model = CHomeScreenTestAccess::model(home());
        VersionInfoModel *kept = model;
        model = nullptr;
        home()->makeInfoScreenData();
        QCOMPARE(model->exportAsCSV(false).split('\n').at(1), "ProgrammInfo;" + value);
        QCOMPARE(model->data(model->index(1, 0), 258).toString(), shown);
        delete model;
        model = kept;
    }

    void noModelNoRequest()
    {
        VersionInfoModel *&model = CHomeScreenTestAccess::model(home());
        VersionInfoModel *kept = model;
        model = nullptr;
        // The argument true also asks for a request to the PLC. Without a model the call returns
        // null and must not write the command word.
        QVERIFY(!home()->getVersionInfoModel(true));
        model = kept;
        // Gives a wrongly sent request time to reach the simulator before the record is checked.
        QTest::qWait(100);
        QVERIFY(vonVisuWrites().isEmpty());
    }

    // ---- request handshake ---------------------------------------------------

    void requestSetsBit1024()
    {
        QVERIFY(sim().setValue(kSym + kVonVisu, 0x200005u));
        // The request adds its bit to the word the HMI knows, so the HMI must have 0x200005 first.
        // With bit 1024, 0x400, added the result is 0x200405, and the other bits survive.
        QTRY_COMPARE(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(), 0x200005u);
        sim().clear();
        auto model = makeModel();
        model->requestVersionInfoFromPLC();
        QTRY_COMPARE(vonVisuWrites(), QVector<quint32> {0x200405u});
        QCOMPARE(sim().value(kSym + kVonVisu).toUInt(), 0x200405u);
    }

    void handshake_data()
    {
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<bool>("secondRequest");
        QTest::addColumn<bool>("loaded");
        // In this row the test returns early, after checking componentVersionsLoaded() itself, so
        // the column loaded is compared in the other two rows only.
        QTest::newRow("both kinds") << true << false << true;
        QTest::newRow("software only") << false << false << false;
        QTest::newRow("second request while waiting") << false << true << false;
    }
    void handshake()
    {
        QFETCH(bool, hardware);
        QFETCH(bool, secondRequest);
        QFETCH(bool, loaded);
        auto model = makeModel();
        // A short time-out keeps the test quick. The waits further down are chosen to fit these
        // 400 ms.
        model->setRequestTimeout(400);
        QSignalSpy received(model.get(), &VersionInfoModel::versionsFromPLCReceived);
        model->requestVersionInfoFromPLC();
        // The timer is a child of the model while a request is open. The QPointer shows later
        // whether it was deleted.
        QPointer<QTimer> timer = model->findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());

        if (secondRequest) {
            // 250 ms plus the 250 ms below is 500 ms after the first request but 250 ms after the
            // second. No signal by then proves that the second request started the 400 ms again,
            // with a single timer.
            QTest::qWait(250);
            model->requestVersionInfoFromPLC();
            QCOMPARE(model->findChildren<QTimer *>().size(), 1);
            QTest::qWait(250); // past the first time-out, before the second
            QCOMPARE(received.count(), 0);
        }

        Container *container = Container::Get(false);
        container->setVersionInfo(E::AchsRegler_1, "V1.2.3.4", E::SoftwareVersion);
        model->onOverideVersionInfo();
        QCOMPARE(received.count(), 0);
        if (hardware) {
            // The software version alone did not complete the request. With the hardware version
            // as well, the signal comes at once and the timer is gone without waiting.
            container->setVersionInfo(E::AchsRegler_1, "V2.0.0.1", E::HardwareVersion);
            model->onOverideVersionInfo();
            QCOMPARE(received.count(), 1);
            QVERIFY(!timer);
            QVERIFY(model->componentVersionsLoaded());
            // Longer than the time-out, so a timer left running would have produced a second
            // signal.
            QTest::qWait(600);
            QCOMPARE(received.count(), 1);
            return;
        }

        // Has to be announced before the time-out strikes. The test also fails if the warning does
        // not appear, so the text and the 400 ms are both checked.
        QTest::ignoreMessage(QtWarningMsg, "No version data from plc recieved. Timeout set to 400 ms");
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 1200);
        // Carries out pending deleteLater() calls now, so the check of the timer does not depend
        // on when the event loop gets to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!timer);
        QCOMPARE(model->componentVersionsLoaded(), loaded);
        QTest::qWait(500);
        QCOMPARE(received.count(), 1);
    }

    // ---- info dialog ---------------------------------------------------------

    void infoDialogLoads()
    {
        TestSupport::QmlLoadOptions options;
        options.contextProperties.insert("homeScreenBackend", QVariant::fromValue<QObject *>(home()));
        options.contextProperties.insert("homeScreenControlData",
                                         QVariant::fromValue<QObject *>(home()->controlPropertyData()));
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl("qrc:/Forms/Dialogs/Info/InfoDialog.qml"), options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void infoDialogRequestsOnEveryOpening()
    {
        QQuickView view;
        view.rootContext()->setContextProperty("homeScreenBackend", home());
        view.rootContext()->setContextProperty("homeScreenControlData", home()->controlPropertyData());
        // Set before the source is loaded, so the marker for special versions is expected to be
        // visible from the start.
        home()->controlPropertyData()->insert("m_bSpecialVersion", true);
        view.setSource(QUrl("qrc:/Forms/Dialogs/Info/InfoDialog.qml"));
        QCOMPARE(view.status(), QQuickView::Ready);
        QQuickItem *dialog = view.rootObject();
        QTRY_COMPARE(vonVisuWrites().size(), 1); // on creation
        QCOMPARE(dialog->property("versionModel").value<QObject *>(), home()->getVersionInfoModel(false));
        QVERIFY(dialog->findChild<QQuickItem *>("specialVersionMarker")->isVisible());

        // Creation has made one request. Showing the dialog twice more makes three, and hiding it
        // must add none.
        dialog->setVisible(false);
        dialog->setVisible(true);
        dialog->setVisible(false);
        dialog->setVisible(true);
        QTRY_COMPARE(vonVisuWrites().size(), 3);
        QTest::qWait(100);
        QCOMPARE(vonVisuWrites().size(), 3);
        // The model stays the home screen's.
        QCOMPARE(home()->getVersionInfoModel(false)->parent(), home());

        view.resize(700, 520);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PANEL_REVIEW_SCREENSHOT(dialog, "InfoDialog");
        // The home screen and its property map are shared by the tests, so the flag set at the
        // start is taken back.
        home()->controlPropertyData()->insert("m_bSpecialVersion", false);
    }

    void homePageShowsInfoDialog()
    {
        VorlaFixture::BackendFixture::clearHomePageCalls();
        sim().clear();
        // Runs the call as QML would. The recorded page call and the one write to the command word
        // show the whole way from the page to the PLC.
        VorlaFixture::BackendFixture::evaluate("homeScreen.showInfoScreen()");
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList {"showInfoScreen()"});
        QTRY_COMPARE(vonVisuWrites().size(), 1);
    }
};

PANEL_GUI_TEST_MAIN(TestComponents)
#include "tst_components.moc"
