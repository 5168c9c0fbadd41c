/*
 * Checks the machine-type table, its lookups and the list model against fixed expected values.
 * Data-driven tests take their rows from the matching _data slots; the others build a model,
 * change its class or choice and look at the signals and values that follow. Warnings are part of
 * the expected behaviour and are compared text by text through a log capture. The installed-type
 * test writes a parameter file into the sandbox, points the configuration at it and loads the
 * parameters before it asks for the type.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/MachineType/machinetypes.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace MachineType;
using N = MachineTypeNumber;

class TestMachineTypes : public QObject
{
    Q_OBJECT

    static QList<int> listed(const MachineTypes &model)
    {
        // Reads the numbers back through data() with the type role, so that role and conversion
        // are tested along with the content.
        QList<int> numbers;
        for (int row = 0; row < model.rowCount(); ++row)
            numbers << static_cast<int>(model.data(model.index(row), MachineTypes::type).value<N>());
        return numbers;
    }

private slots:
    // Runs once before the other slots, so the enumerations are registered when the model wraps
    // type numbers in variants.
    void initTestCase() { MachineTypes::registerTypes(); }

    void listsPerClass_data()
    {
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<bool>("installList");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Of the 26 rows of this class 11 have the install flag off, the six galvory rows without
        // a group and the five of group 9, which leaves 15.
        QTest::newRow("Vorla install") << int(Vorla) << true << 15 << 450311 << 601242;
        QTest::newRow("Vorla full") << int(Vorla) << false << 26 << 608 << 601242;
        QTest::newRow("Saw install") << int(Saw) << true << 5 << 45012 << 59012;
        QTest::newRow("Saw full") << int(Saw) << false << 5 << 45012 << 59012;
        QTest::newRow("Milling install") << int(Milling) << true << 2 << 4512 << 9212;
        QTest::newRow("Milling full") << int(Milling) << false << 2 << 4512 << 9212;
        QTest::newRow("XJP install") << int(XJP) << true << 1 << 700012 << 700012;
        QTest::newRow("XJP full") << int(XJP) << false << 1 << 700012 << 700012;
        // Undefined and a class number that no row uses both have to give an empty list.
        QTest::newRow("Undefined") << int(Undefined) << false << 0 << 0 << 0;
        QTest::newRow("beyond the table") << 9 << true << 0 << 0 << 0;
    }

    void listsPerClass()
    {
        QFETCH(int, machineClass);
        QFETCH(bool, installList);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        // Starts with an empty list and no choice. The spies are created after this, so they count
        // only what the swap emits.
        MachineTypes model(Undefined, true);
        model.setCurrentMachine(N::Unknown_Type);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &MachineTypes::selectedMachineChanged);
        model.swapMachineTypes(MachineClass(machineClass), installList);
        QCOMPARE(reset.count(), 1);
        // Expected once for an empty new list too, although no type was chosen before.
        QCOMPARE(changed.count(), 1);
        const QList<int> numbers = listed(model);
        QCOMPARE(numbers.size(), count);
        // first() and last() need a list that is not empty.
        if (count > 0) {
            QCOMPARE(numbers.first(), first);
            QCOMPARE(numbers.last(), last);
        }
        for (int n : numbers) {
            QCOMPARE(int(MachineTypes::getMachineClassForType(N(n))), machineClass);
            QVERIFY(MachineTypes::isValidMachineType(N(n)));
        }
        // Filling the list does not choose a type by itself, so the name stays empty.
        QCOMPARE(model.getCurrentName(), QString());
    }

    void lookups_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        // A valid type can have the group Undefined, as this one does; validity therefore hangs on
        // the class and not on the group.
        QTest::newRow("galvory") << 608 << int(Vorla) << int(MachineGroup::Undefined) << "galvory 608 q-drive Plus";
        QTest::newRow("2016 k-drive") << 60122 << int(Vorla) << int(MachineGroup::T25_2016) << "ossirak 60.12 k-drive";
        QTest::newRow("2017 k-drive") << 601212 << int(Vorla) << int(MachineGroup::T25) << "Ossirak 60.12 k-drive";
        QTest::newRow("T27") << 601242 << int(Vorla) << int(MachineGroup::T27) << "Ossirak 60.12 T27";
        QTest::newRow("saw") << 45022 << int(Saw) << int(MachineGroup::Lintu450) << "Lintu 450 QBW";
        QTest::newRow("milling") << 9212 << int(Milling) << int(MachineGroup::Bremsa92) << "Bremsa 92";
        QTest::newRow("xjp") << 700012 << int(XJP) << int(MachineGroup::XJP_Lintu) << "XJP Lintu Automatic";
        QTest::newRow("unknown") << 0 << int(Undefined) << int(MachineGroup::Undefined) << "Invalid machine type";
        QTest::newRow("minus one") << -1 << int(Undefined) << int(MachineGroup::Undefined) << "Invalid machine type";
        // 450311 and 450312 exist, 450313 does not: only the exact number counts.
        QTest::newRow("near miss") << 450313 << int(Undefined) << int(MachineGroup::Undefined)
                                   << "Invalid machine type";
    }

    void lookups()
    {
        QFETCH(int, number);
        QFETCH(int, machineClass);
        QFETCH(int, group);
        QFETCH(QString, name);
        QCOMPARE(int(MachineTypes::getMachineClassForType(N(number))), machineClass);
        QCOMPARE(int(MachineTypes::getMachineGroupForType(N(number))), group);
        QCOMPARE(MachineTypes::findNameForType(number), name);
        QCOMPARE(MachineTypes::isValidMachineType(N(number)), machineClass != int(Undefined));
    }

    void tableHas34Types()
    {
        int valid = 0;
        const QMetaEnum numbers = QMetaEnum::fromType<N>();
        for (int i = 0; i < numbers.keyCount(); ++i)
            valid += MachineTypes::isValidMachineType(N(numbers.value(i))) ? 1 : 0;
        // 35 keys and 34 valid types leave one key that is no machine type. A new type needs an
        // enumerator and a table row, and both counts here go up by one.
        QCOMPARE(numbers.keyCount(), 35);
        QCOMPARE(valid, 34);
    }

    void selection()
    {
        MachineTypes model(Vorla, true);
        QSignalSpy changed(&model, &MachineTypes::selectedMachineChanged);
        model.setCurrentMachine(N::Ossirak_4503_T21_Kurz_2017);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.getCurrentType(), N::Ossirak_4503_T21_Kurz_2017);
        QCOMPARE(model.property("selectedMachine").toString(), QString("Ossirak 45.03 short"));

        // Opened only now, so the capture holds just the warnings that follow the refused choice
        // below.
        LogCapture log;
        // Only in the full list.
        model.setCurrentMachine(N::Ossirak_6008_T25_qDrivePlus_2016);
        // A refused choice still raises the signal and drops the former one: the type falls back
        // to Unknown_Type instead of staying at 450311.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.getCurrentName(), QString());
        QCOMPARE(model.getCurrentType(), N::Unknown_Type);
        QCOMPARE(log.texts(QtWarningMsg),
                 (QStringList {"Invalid machine type: MachineType::MachineTypeNumber::Ossirak_6008_T25_qDrivePlus_2016",
                               "No machine type specified."}));

        model.setCurrentMachine(N::Unknown_Type);
        // The type was Unknown_Type already, yet the signal comes again: it follows the call, not
        // a change of value.
        QCOMPARE(changed.count(), 3);
        model.swapMachineTypes(Vorla, false);
        // 60081 has its install flag off, so it can be chosen only after the swap to the full
        // list.
        model.setCurrentMachine(N::Ossirak_6008_T25_qDrivePlus_2016);
        QCOMPARE(model.getCurrentType(), N::Ossirak_6008_T25_qDrivePlus_2016);
    }

    void dataRoles()
    {
        MachineTypes model(Milling, true);
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray> {{257, "modelData"}, {258, "modelType"}}));
        QCOMPARE(model.data(model.index(1), 257).toString(), QString("Bremsa 92"));
        const QVariant type = model.data(model.index(1), 258);
        QCOMPARE(type.userType(), qMetaTypeId<N>());
        // The qualified name is expected, although registerTypes() also registers the short one.
        QCOMPARE(QMetaType::typeName(type.userType()), "MachineType::MachineTypeNumber");
        QCOMPARE(type.value<N>(), N::Milling_92_12);

        LogCapture log;
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
        // The list has rows 0 and 1 only, so index(2) is invalid.
        QVERIFY(!model.data(model.index(2), 257).isValid());
        QCOMPARE(log.texts(QtWarningMsg), (QStringList {"Invalid machine type role", "No machine type data"}));
    }

    void installedType_data()
    {
        QTest::addColumn<QByteArray>("par00");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("group");
        // The type number is the second field of the line, here 450311 between two zeros.
        QTest::newRow("T21") << QByteArray("0;450311;0\n") << 450311 << int(MachineGroup::T21);
        QTest::newRow("no parameters") << QByteArray() << 0 << int(MachineGroup::Undefined);
    }

    void installedType()
    {
        QFETCH(QByteArray, par00);
        QFETCH(int, number);
        QFETCH(int, group);
        // Counts on over the data rows, giving types1, then types2, so that no row meets the file
        // of another.
        static int folder = 0;
        const QString dir = TestSupport::sandboxPath(QStringLiteral("/home/quelto/types%1").arg(++folder));
        QVERIFY(QDir().mkpath(dir));
        QFile f(dir + "/Par00.par");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(par00);
        f.close();
        // Has to be set before initialize(), so that the parameters come from this row's folder.
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = dir + "/";
        Parameters::ParameterAccess::initialize();
        QCOMPARE(int(MachineTypes::getInstalledMachineType()), number);
        QCOMPARE(int(MachineTypes::getInstalledMachineGroup()), group);
        // Holds for the empty file too: without a type the installed machine counts as one of
        // group Undefined.
        QVERIFY(MachineTypes::installedMachineIsOfType(MachineGroup(group)));
    }
};

PANEL_TEST_MAIN(TestMachineTypes)
#include "tst_machinetypes.moc"
