/*
 * Checks the service's two value maps while no PLC client exists: the defaults, the conversion
 * between the two spellings of a name, which map a read or write reaches, and when a change is
 * signalled. Each test function and each data row runs between init() and cleanup(), which create
 * and release the maps. Most tests put values straight into a map, call the service, and then
 * compare the map and the recorded signals. A write that does reach the PLC path shows itself by a
 * log message and by the old value being signalled again.
 */
#include "hmi/plcdata/appservice.h"
#include "testing/support/testsupport.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QSignalSpy>

#include <memory>

namespace {

const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup");
const QString kWord = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");

// Global because a Qt message handler is a plain function pointer and can carry no state of its
// own. A test clears it before installing collect().
QStringList messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages << text;
}

} // namespace

class TestAppService : public QObject
{
    Q_OBJECT

    PlcDataMap *plc() { return AppService::getPlcData(); }
    // Asks the service at each call instead of keeping the pointer, because a release leaves the
    // service without maps.
    QQmlPropertyMap *data() { return AppService::getData(); }

private slots:
    void init() { AppService::createDataMaps(); }
    void cleanup() { AppService::releaseDataMaps(); }

    void mapsStartWithTheDefaults()
    {
        QVERIFY(plc()->isEmpty());
        const QStringList keys = data()->keys();
        // Pins the number of defaults: a default added or removed has to change this number too.
        QCOMPARE(keys.size(), 40);
        QCOMPARE(data()->value("Programm.Aggregate.ERG_WA"), QVariant(2));
        // Comparing two variants can succeed across types, as 0 equals false, so the stored type
        // is checked separately.
        QCOMPARE(data()->value("Programm.Aggregate.ERG_WA").userType(), int(QMetaType::Int));
        QCOMPARE(data()->value("Programm.Aggregate.020_LW"), QVariant(1));
        QCOMPARE(data()->value("Umschaltung_mm_inch").userType(), int(QMetaType::Bool));
        for (const char *text : {"Programm.iAktuelleProgNr", "Programm.Save.Bezeichung1", "User.OptionIntern"}) {
            const QVariant v = data()->value(text);
            // An invalid variant also gives an empty text; only the type shows that a real empty
            // string is stored.
            QCOMPARE(v.userType(), int(QMetaType::QString));
            QVERIFY(v.toString().isEmpty());
        }
        QCOMPARE(data()->value("__UNLINKED_I4"), QVariant(0));

        // A second start replaces changed defaults but keeps other values.
        AppService::setValue("Programm.Aggregate.ERG_WA", 7);
        AppService::setValue("Maschine.SerienNr", "1");
        AppService::createDataMaps();
        QCOMPARE(data()->value("Programm.Aggregate.ERG_WA"), QVariant(2));
        QCOMPARE(data()->value("Maschine.SerienNr"), QVariant("1"));

        // cleanup() releases the maps again after this, so a release without maps has to be
        // harmless. A read without maps gives an invalid value.
        AppService::releaseDataMaps();
        QVERIFY(!AppService::getData() && !AppService::getPlcData());
        QVERIFY(!AppService::getValue("Programm.Aggregate.ERG_WA").isValid());
    }

    void nameConversion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldTag");
        QTest::addColumn<QString>("newTag");
        QTest::newRow("symbol") << "Application.GV_Visu.V_Maschine.Prog.bSetup" << kTag
                                << "Application.GV_Visu.V_Maschine.Prog.bSetup";
        // A name already in the wanted form comes back unchanged, so a caller may convert without
        // knowing which form it holds.
        QTest::newRow("tag") << kTag << kTag << "Application.GV_Visu.V_Maschine.Prog.bSetup";
        // The prefix is matched with its exact case: in lower case the name counts as neither form
        // and passes through both conversions unchanged.
        QTest::newRow("other case") << "application.gv_visu.x"
                                    << "application.gv_visu.x"
                                    << "application.gv_visu.x";
        QTest::newRow("hmi value") << "Umschaltung_mm_inch"
                                   << "Umschaltung_mm_inch"
                                   << "Umschaltung_mm_inch";
    }

    void nameConversion()
    {
        QFETCH(QString, name);
        QFETCH(QString, oldTag);
        QFETCH(QString, newTag);
        QCOMPARE(AppService::convertToOldTag(name), oldTag);
        QCOMPARE(AppService::convertToNewTag(name), newTag);
    }

    void readRules()
    {
        // Both names stand in both maps with different values, so the result tells which map was
        // read. The option word comes from the HMI map (22), the other name from the PLC map (1).
        plc()->insert("Parameter.Optionen", 11);
        data()->insert("Parameter.Optionen", 22);
        plc()->insert("Shared", 1);
        data()->insert("Shared", 2);
        QCOMPARE(AppService::getValue("Parameter.Optionen"), QVariant(22));
        QCOMPARE(AppService::getValue("Shared"), QVariant(1));
        QVERIFY(!AppService::getValue("Unknown.Name").isValid());
        // A missing name reads as bit 0, the same as a cleared bit; only getValue() can tell the
        // two apart.
        QCOMPARE(AppService::getValueBit("Unknown.Name", 3), 0);
    }

    // A page that reads an HMI-side name through "plcData" (a lookup that finds
    // nothing there) leaves the name to "backendData": reads and writes of the
    // backend still reach the HMI value, and no PLC write is tried.
    void pageReadsThroughPlcDataHideNoHmiValue()
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("plcData"), plc());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject { property var v: plcData[\"Programm.Aggregate.ERG_WA\"] }",
                          QUrl(QStringLiteral("qrc:/reader.qml")));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY(page);
        QVERIFY(!page->property("v").isValid());
        // An entry left behind by the lookup would win over the HMI value, as the PLC map does for
        // "Shared" in readRules().
        QVERIFY(!plc()->contains("Programm.Aggregate.ERG_WA"));
        QCOMPARE(AppService::getValue("Programm.Aggregate.ERG_WA"), QVariant(2));
        AppService::setValue("Programm.Aggregate.ERG_WA", 5);
        QCOMPARE(data()->value("Programm.Aggregate.ERG_WA"), QVariant(5));
        QCOMPARE(AppService::getValue("Programm.Aggregate.ERG_WA"), QVariant(5));
    }

    void hmiWriteSignalsOnlyChanges()
    {
        // QQmlPropertyMap emits no valueChanged for its own insert(), so this spy counts what the
        // service signals for a write.
        QSignalSpy dataSpy(data(), &QQmlPropertyMap::valueChanged);
        QSignalSpy plcSpy(plc(), &PlcDataMap::valueChanged);

        AppService::setValue("Programm.Aggregate.ERG_WA", 2); // equal
        AppService::setValue("Umschaltung_mm_inch", 0); // 0 equals false
        QCOMPARE(dataSpy.count(), 0);

        AppService::setValue("Programm.Aggregate.ERG_WA", 3);
        QCOMPARE(dataSpy.count(), 1);
        QCOMPARE(dataSpy.at(0).at(0).toString(), QStringLiteral("Programm.Aggregate.ERG_WA"));
        QCOMPARE(dataSpy.at(0).at(1).value<QVariant>(), QVariant(3));

        AppService::setValue("New.Value", QVariant()); // an empty value is never stored
        QVERIFY(!data()->contains("New.Value"));
        QCOMPARE(dataSpy.count(), 1);
        QCOMPARE(plcSpy.count(), 0);
    }

    void optionWordsNeverGoToThePlc()
    {
        // The PLC map knows the name, which would normally send the write to the PLC. Without a
        // client that path logs a message, so an empty log shows it was not taken.
        plc()->insert("Parameter.Optionen2", 1);
        messages.clear();
        const QtMessageHandler old = qInstallMessageHandler(collect);
        AppService::setValue("Parameter.Optionen2", 5);
        // The old handler goes back before the comparisons, because a failing QCOMPARE leaves the
        // function at once.
        qInstallMessageHandler(old);
        QCOMPARE(messages, QStringList()); // setPlcValue was not reached
        QCOMPARE(plc()->value("Parameter.Optionen2"), QVariant(1));
        QCOMPARE(data()->value("Parameter.Optionen2"), QVariant(5));
    }

    void refusedPlcWriteRestoresThePreviousValue()
    {
        plc()->insert(kTag, false);
        QSignalSpy dataSpy(data(), &QQmlPropertyMap::valueChanged);
        QSignalSpy plcSpy(plc(), &PlcDataMap::valueChanged);
        // The key list is compared afterwards to show that a refused PLC write does not end up as
        // a new HMI value.
        const QStringList before = data()->keys();

        // The test fails if this message does not come. It carries the name in its PLC spelling
        // although the write used the tag.
        QTest::ignoreMessage(QtDebugMsg, "SetPlcValue: no PLC client for Application.GV_Visu.V_Maschine.Prog.bSetup");
        AppService::setValue(kTag, true);
        QCOMPARE(plc()->value(kTag), QVariant(false));
        // The stored value is false before and after, yet one signal carries it, so a view that
        // already shows the refused true is told to go back.
        QCOMPARE(plcSpy.count(), 1);
        QCOMPARE(plcSpy.at(0).at(0).toString(), kTag);
        QCOMPARE(plcSpy.at(0).at(1).value<QVariant>(), QVariant(false));
        QCOMPARE(data()->keys(), before);
        QCOMPARE(dataSpy.count(), 0);

        // An invalid value changes neither map.
        AppService::setValue(kTag, QVariant());
        QCOMPARE(plc()->value(kTag), QVariant(false));
        QCOMPARE(data()->keys(), before);
        QCOMPARE(plcSpy.count(), 1);
    }

    void valueLists()
    {
        // A list is read from index 0 upwards until the PLC map lacks the next one. Here [5]
        // exists only in the HMI map, so the list ends with 40.
        for (int i = 0; i < 5; ++i)
            plc()->insert(QStringLiteral("arMultiData[%1]").arg(i), i * 10);
        data()->insert("arMultiData[5]", 50); // never consulted
        QCOMPARE(AppService::getValueList("arMultiData"), (QList<QVariant> {0, 10, 20, 30, 40}));
        // Index 2 is missing, so the list stops after {0, 1} and the entries 3 and 4 are not
        // reached. Without an index 0 the list is empty.
        for (int i : {0, 1, 3, 4})
            plc()->insert(QStringLiteral("gap[%1]").arg(i), i);
        QCOMPARE(AppService::getValueList("gap"), (QList<QVariant> {0, 1}));
        plc()->insert("noStart[1]", 1);
        QVERIFY(AppService::getValueList("noStart").isEmpty());

        // The PLC map knows no "List[...]", so the elements are stored one by one in the HMI map.
        AppService::setValueList("List", {1, 2});
        QCOMPARE(data()->value("List[0]"), QVariant(1));
        QCOMPARE(data()->value("List[1]"), QVariant(2));
    }

    void bitOperations_data()
    {
        // For a bit, a is its number and b its new state. For a range, a is the first bit, b the
        // number of choices and c the chosen one.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("op"); // 0 bit, 1 range
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QVariant>("result"); // invalid: nothing written
        QTest::newRow("set bit 31") << 0 << 0 << 31 << 1 << 0 << QVariant(int(0x80000000u));
        QTest::newRow("clear bit 31") << -1 << 0 << 31 << 0 << 0 << QVariant(0x7FFFFFFF);
        QTest::newRow("set bit 0") << 4 << 0 << 0 << 1 << 0 << QVariant(5);
        QTest::newRow("bit 40 writes back") << 9 << 0 << 40 << 1 << 0 << QVariant(9);
        QTest::newRow("bit -1 writes back") << 9 << 0 << -1 << 1 << 0 << QVariant(9);
        // Three choices need two bits, here 4 and 5. Clearing them makes 0xFF into 0xCF, and
        // choice 2 shifted by 4 adds 0x20, which gives 0xEF.
        QTest::newRow("2-bit field") << 0xFF << 1 << 4 << 3 << 2 << QVariant(0xEF);
        QTest::newRow("field reaching bit 31") << 0 << 1 << 30 << 4 << 3 << QVariant(int(0xC0000000u));
        QTest::newRow("first above 31") << 0x12 << 1 << 32 << 4 << 3 << QVariant(0x12);
        // A single choice still takes one bit: choice 0 clears bit 0.
        QTest::newRow("one choice") << 0xFF << 1 << 0 << 1 << 0 << QVariant(0xFE);
        QTest::newRow("choices 0") << 0xFF << 1 << 4 << 0 << 2 << QVariant();
        QTest::newRow("first -1") << 0xFF << 1 << -1 << 3 << 2 << QVariant();
    }

    void bitOperations()
    {
        QFETCH(int, start);
        QFETCH(int, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QVariant, result);
        const QString name = QStringLiteral("Alarm.M_Intern_W0B00");
        // Inserted before the spy exists, so the start value is not part of the count.
        data()->insert(name, start);
        QSignalSpy spy(data(), &QQmlPropertyMap::valueChanged);
        if (op == 0)
            AppService::setValueBit(name, a, b != 0);
        else
            AppService::setValueBitRange(name, a, b, c);
        const QVariant stored = data()->value(name);
        if (!result.isValid()) {
            QCOMPARE(stored, QVariant(start));
            QCOMPARE(spy.count(), 0);
            return;
        }
        // The result stays a signed int even with bit 31 set; 0x80000000 is stored as a negative
        // number.
        QCOMPARE(stored.userType(), int(QMetaType::Int));
        QCOMPARE(stored, result);
        // Writing back an equal value gives no signal on the HMI side, so rows such as "bit 40"
        // expect none.
        QCOMPARE(spy.count(), result == QVariant(start) ? 0 : 1);
    }

    void readingBits()
    {
        // Only bits 0 and 31 are set. Numbers outside 0 to 31 read as 0; shifting a 32-bit value
        // by them would be undefined.
        data()->insert("Word", int(0x80000001u));
        QCOMPARE(AppService::getValueBit("Word", 0), 1);
        QCOMPARE(AppService::getValueBit("Word", 1), 0);
        QCOMPARE(AppService::getValueBit("Word", 31), 1);
        QCOMPARE(AppService::getValueBit("Word", 32), 0);
        QCOMPARE(AppService::getValueBit("Word", -1), 0);
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so its moc code must be included after it.
PANEL_TEST_MAIN(TestAppService)
#include "tst_appservice.moc"
