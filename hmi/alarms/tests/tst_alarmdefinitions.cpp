/*
 * Derives the rows of Alarms::alarmMap and Alarms::alarmInfo a second time, from a separately
 * typed word table, and compares them with the built-in ones. words() supplies the error words,
 * bits() the bits that a word uses, and the two exception maps the keys that deviate from the
 * plain pattern. From these the main loop forms key, ID, text, class and parameter, while a row
 * count and a set of keys expose surplus or repeated entries. A second case checks selected
 * lookups against literal values, independently of that derivation. Both cases only read the
 * tables, so neither depends on the other having run.
 */
#include "hmi/alarms/alarmdefinitions.h"

#include <QSet>
#include <QtTest>

namespace {

// Put in front of each path of the word table except the internal word, whose path is already the
// full name.
const QString kPlc = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kInternal = QStringLiteral("Alarm.M_Intern_W0B00");

// The word table as the machine's alarm list gives it, typed anew for this test:
// path (or full name), key prefix, group, block, word number.
struct Word
{
    // Relative to kPlc, or the full name for the internal word; internal() tells the two apart by
    // comparing with kInternal.
    QString path;
    QString prefix;
    QString group;
    // The first three digits of the ID. Words may share a block: IO and Pneumatik both have 2 and
    // differ in the word number.
    int block;
    // Multiplied by 16 it gives the ID number of the word's bit 0. The internal word does not use
    // it, as its IDs start at 200.
    int number;
};

// The list is built on the first call and handed out by reference, so later calls share the same
// table.
const QList<Word> &words()
{
    static const QList<Word> table = {
        {"V_Maschine.Ma000_Ma.Error.w0", "Alarm_Machine_VorlaW00", "Maschine", 0, 0},
        {"V_Maschine.Ma000_Ma.Error.w1", "Alarm_Machine_VorlaW01", "Maschine", 0, 1},
        {"V_Maschine.Ma000_Ma.Error.w2", "Alarm_Machine_VorlaW02", "Maschine", 0, 2},
        {"V_Maschine.Ma000_Ma.Error.w3", "Alarm_Machine_VorlaW03", "Maschine", 0, 3},
        {"V_Maschine.Ma000_Ma.Error.w4", "Alarm_Machine_VorlaW04", "Maschine", 0, 4},
        {"Alarm.M_Intern_W0B00", "Alarm_Maschine_HMI_W0", "Maschine", 0, 0},
        {"V_Maschine.IO.Error.w0", "Alarm_Maschine_IO_W00", "IO", 2, 0},
        {"V_Maschine.IO.Error.w1", "Alarm_Pneumatik_F1_W01", "Pneumatik", 2, 1},
        {"V_AxisContr_K1.Error.w0", "Alarm_R1_4AxisController_W00", "Regler K1", 3, 0},
        {"V_AxisContr_K1.Error.w1", "Alarm_R1_4AxisController_W01", "Regler K1", 3, 1},
        {"V_AxisHoeh.Error.w0", "Alarm_Axis_Hoehe_W00", "AxisHoehe", 4, 0},
        {"V_AxisAnpr.Error.w0", "Alarm_Axis_Anpress_W00", "AxisAnpress", 5, 0},
        {"V_AxisKOOH.Error.w0", "Alarm_Axis_KombiObHor_W00", "AxisKombiObHor", 6, 0},
        {"V_AxisKOOV.Error.w0", "Alarm_Axis_KombiObVer_W00", "AxisKombiObVer", 7, 0},
        {"V_AxisKOUH.Error.w0", "Alarm_Axis_KombiUnHor_W00", "AxisKombiUnHor", 8, 0},
        {"V_AxisKOUV.Error.w0", "Alarm_Axis_KombiUnVer_W00", "AxisKombiUnVer", 9, 0},
        {"V_AxisContr_K2.Error.w0", "Alarm_R2_4AxisController_W00", "Regler K2", 11, 0},
        {"V_AxisContr_K2.Error.w1", "Alarm_R2_4AxisController_W01", "Regler K2", 11, 1},
        {"V_AxisRZOH.Error.w0", "Alarm_Axis_RaZiehObHor_W00", "AxisRaZiehObHor", 12, 0},
        {"V_AxisRZOV.Error.w0", "Alarm_Axis_RaZiehObVer_W00", "AxisRaZiehObVer", 13, 0},
        {"V_AxisRZUH.Error.w0", "Alarm_Axis_RaZiehUnHor_W00", "AxisRaZiehUnHor", 14, 0},
        {"V_AxisRZUV.Error.w0", "Alarm_Axis_RaZiehUnVer_W00", "AxisRaZiehUnVer", 15, 0},
        {"V_AxisLine.Error.w0", "Alarm_Axis_Lineal_W00", "AxisLineal", 16, 0},
        {"V_Axis3.Error.w0", "Alarm_Axis_ER1M_W00", "AxisCornerRounding", 17, 0},
        {"V_AxisContr_K3.Error.w0", "Alarm_R3_4AxisController_W00", "Regler K3", 19, 0},
        {"V_AxisContr_K3.Error.w1", "Alarm_R3_4AxisController_W01", "Regler K3", 19, 1},
        {"V_R3Axis1.Error.w0", "Alarm_Axis_NutHor_W00", "AxisNutHor", 20, 0},
        {"V_R3Axis2.Error.w0", "Alarm_Axis_NutVer_W00", "AxisNutVer", 21, 0},
        {"V_R3Axis4.Error.w0", "Alarm_Axis_ER2MUnt_W00", "AxisCornerRoundingBottom", 22, 0},
        {"V_R3Axis3.Error.w0", "Alarm_Axis_ER2MObe_W00", "AxisCornerRoundingTop", 23, 0},
        {"V_AxisContr_K4.Error.w0", "Alarm_R4_4AxisController_W00", "Regler K4", 34, 0},
        {"V_AxisContr_K4.Error.w1", "Alarm_R4_4AxisController_W01", "Regler K4", 34, 1},
    };
    return table;
}

// The notices and their IDs.
const QMap<QString, QString> kMessages = {
    {"Alarm_Machine_VorlaW00B06", "ID000006"}, {"Alarm_Machine_VorlaW00B08", "ID000008"},
    {"Alarm_Machine_VorlaW00B13", "ID000013"}, {"Alarm_Machine_VorlaW01B03", "ID000019"},
    {"Alarm_Machine_VorlaW01B04", "ID000020"}, {"Alarm_Machine_VorlaW01B05", "ID000021"},
    {"Alarm_Machine_VorlaW01B06", "ID000022"}, {"Alarm_Machine_VorlaW01B07", "ID000023"},
    {"Alarm_Machine_VorlaW01B12", "ID000028"}, {"Alarm_Machine_VorlaW02B00", "ID000032"},
    {"Alarm_Machine_VorlaW02B03", "ID000035"}, {"Alarm_Machine_VorlaW02B07", "ID000039"},
};

// The rows with a parameter: key to (parameter path, ID).
const QMap<QString, QPair<QString, QString>> kParameters = {
    {"Alarm_Machine_VorlaW01B08", {"V_Maschine.Ma000_Ma.Error.dwCode0", "ID000024"}},
    {"Alarm_Machine_VorlaW01B09", {"V_Maschine.Ma000_Ma.Error.dwCode1", "ID000025"}},
    {"Alarm_Pneumatik_F1_W01B08", {"V_Maschine.IO.Error.dwCode0", "ID002024"}},
    {"Alarm_Pneumatik_F1_W01B09", {"V_Maschine.IO.Error.dwCode1", "ID002025"}},
    {"Alarm_R1_4AxisController_W01B08", {"V_AxisContr_K1.Error.dwCode0", "ID003024"}},
    {"Alarm_R1_4AxisController_W01B09", {"V_AxisContr_K1.Error.dwCode1", "ID003025"}},
    {"Alarm_R2_4AxisController_W01B08", {"V_AxisContr_K2.Error.dwCode0", "ID011024"}},
    {"Alarm_R2_4AxisController_W01B09", {"V_AxisContr_K2.Error.dwCode1", "ID011025"}},
    {"Alarm_R3_4AxisController_W01B08", {"V_AxisContr_K3.Error.dwCode0", "ID019024"}},
    {"Alarm_R3_4AxisController_W01B09", {"V_AxisContr_K3.Error.dwCode1", "ID019025"}},
    {"Alarm_R4_4AxisController_W01B08", {"V_AxisContr_K4.Error.dwCode0", "ID034024"}},
    {"Alarm_R4_4AxisController_W01B09", {"V_AxisContr_K4.Error.dwCode1", "ID034025"}},
};

bool internal(const Word &w)
{
    return w.path == kInternal;
}

// The bits must stay in ascending order, because everyRowRecomputed() turns a bit's position in
// this list into its position in the descending lookup result. The internal word has no rows for
// bits 2, 3 and 5, which leaves 13 bits instead of 16.
QList<int> bits(const Word &w)
{
    if (internal(w))
        return {0, 1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QList<int> all;
    for (int b = 0; b < 16; ++b)
        all << b;
    return all;
}

// Keeps the order in which the multi-map returns the rows, so a comparison with the result checks
// the order as well as the set of bits.
QStringList bitOrder(const QString &word)
{
    QStringList order;
    for (const QVariant &row : Alarms::alarmMap.values(word))
        order << row.toMap().value("bitNr").toString();
    return order;
}

} // namespace

// The built-in alarm table against a transcription of the machine's alarm list.
class TestAlarmDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void everyRowRecomputed()
    {
        int rows = 0;
        // Collects the keys across all words, because alarmInfo holds one entry per key and a key
        // used by two words would make them share it.
        QSet<QString> keys;
        for (const Word &w : words()) {
            const QString name = internal(w) ? w.path : kPlc + w.path;
            const QList<QVariant> found = Alarms::alarmMap.values(name);
            // Besides checking the count, this guards the index below: a failed QCOMPARE leaves
            // the test before found.at() could reach past the end.
            QCOMPARE(found.size(), bits(w).size());
            for (int bit : bits(w)) {
                // The bit is padded to two digits, so bit 8 of prefix Alarm_Machine_VorlaW01 gives
                // Alarm_Machine_VorlaW01B08.
                const QString key = w.prefix + QStringLiteral("B") + QString::number(bit).rightJustified(2, '0');
                QVERIFY2(!keys.contains(key), qPrintable(key));
                keys.insert(key);
                ++rows;
                // The multi-map gives the last inserted first: bits descending.
                const QVariantMap row = found.at(bits(w).size() - 1 - bits(w).indexOf(bit)).toMap();
                // The whole map is compared, so an additional field fails too. The bit number is
                // expected as text without padding, unlike in the key.
                QCOMPARE(row, (QVariantMap {{"bitNr", QString::number(bit)}, {"alarmKey", key}}));

                // Word 1, bit 8 gives 1 * 16 + 8 = 24 and with block 0 the ID ID000024. The
                // internal word also lies in block 0; its offset of 200 keeps it clear of the
                // machine words, whose highest number is 4 * 16 + 15 = 79.
                const int number = internal(w) ? 200 + bit : w.number * 16 + bit;
                QString id = QStringLiteral("ID") + QString::number(w.block).rightJustified(3, '0')
                    + QString::number(number).rightJustified(3, '0');
                QString textVal = key;
                QString param;
                QString cls = "Alarm";
                // A listed key changes the class only. Its ID is typed in the list as well and
                // must agree with the computed one: W01B03 gives 16 + 3 = 19, hence ID000019.
                if (kMessages.contains(key)) {
                    cls = "Message";
                    QCOMPARE(kMessages.value(key), id);
                }
                // A row with a parameter carries the full name of the value to show and the
                // placeholder %1 in its text; for other rows the parameter stays empty and the
                // text equals the key.
                if (kParameters.contains(key)) {
                    param = kPlc + kParameters.value(key).first;
                    textVal = key + " %1";
                    QCOMPARE(kParameters.value(key).second, id);
                }
                const QVariantMap expected {
                    {"group", w.group}, {"textVal", textVal}, {"ID", id}, {"class", cls}, {"param", param}};
                QCOMPARE(Alarms::alarmInfo.value(key).toMap(), expected);
            }
        }
        // 31 PLC words with 16 bits each make 496 rows, and the 13 bits of the internal word bring
        // them to 509. A word added to the table changes this number.
        QCOMPARE(rows, 509);
        // The loop looks up expected rows only, so it would not see a word that the built-in table
        // has in addition. The total sizes and the key set close that gap.
        QCOMPARE(Alarms::alarmMap.size(), 509);
        QCOMPARE(Alarms::alarmInfo.size(), 509);
        QCOMPARE(QSet<QString>(Alarms::alarmInfo.keyBegin(), Alarms::alarmInfo.keyEnd()), keys);
        // Both exception lists are used up.
        for (const QString &key : kMessages.keys() + kParameters.keys())
            QVERIFY(keys.contains(key));
    }

    void lookups()
    {
        // The literal list shows both the descending order and the gaps at 5, 3 and 2.
        QCOMPARE(bitOrder(kInternal),
                 QStringList({"15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "4", "1", "0"}));
        const QList<QVariant> w0 = Alarms::alarmMap.values(kPlc + "V_Maschine.Ma000_Ma.Error.w0");
        QCOMPARE(w0.size(), 16);
        QCOMPARE(w0.first().toMap(), (QVariantMap {{"bitNr", "15"}, {"alarmKey", "Alarm_Machine_VorlaW00B15"}}));
        QCOMPARE(w0.last().toMap(), (QVariantMap {{"bitNr", "0"}, {"alarmKey", "Alarm_Machine_VorlaW00B00"}}));
        // Descending from 15, index 5 holds bit 15 - 5 = 10.
        QCOMPARE(w0.at(5).toMap().value("bitNr").toString(), QString("10"));
        // A parameter's own name, a word number past the last one and an empty name must each give
        // no rows, so a change of such a value raises no alarm through this table.
        for (const QString &none :
             {kPlc + "V_Maschine.Ma000_Ma.Error.dwCode0", kPlc + "V_Maschine.Ma000_Ma.Error.w5", QString()})
            QVERIFY(Alarms::alarmMap.values(none).isEmpty());

        QCOMPARE(Alarms::alarmInfo.value("Alarm_Machine_VorlaW01B08").toMap(),
                 (QVariantMap {{"group", "Maschine"},
                               {"textVal", "Alarm_Machine_VorlaW01B08 %1"},
                               {"ID", "ID000024"},
                               {"class", "Alarm"},
                               {"param", kPlc + "V_Maschine.Ma000_Ma.Error.dwCode0"}}));
        QCOMPARE(Alarms::alarmInfo.value("Alarm_Maschine_HMI_W0B04").toMap().value("ID").toString(),
                 QString("ID000204"));
        // The second IO word continues the numbering of its block, 1 * 16 + 0 = 16, although its
        // group is Pneumatik and not IO.
        QCOMPARE(Alarms::alarmInfo.value("Alarm_Pneumatik_F1_W01B00").toMap().value("ID").toString(),
                 QString("ID002016"));
        QCOMPARE(Alarms::alarmInfo.value("Alarm_Pneumatik_F1_W01B00").toMap().value("group").toString(),
                 QString("Pneumatik"));
        QCOMPARE(Alarms::alarmInfo.value("Alarm_R4_4AxisController_W01B15").toMap().value("ID").toString(),
                 QString("ID034031"));
        // Bit 5 of the internal word has no row. The lookup then returns an invalid QVariant,
        // which converts to an empty map.
        QVERIFY(Alarms::alarmInfo.value("Alarm_Maschine_HMI_W0B05").toMap().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAlarmDefinitions)
#include "tst_alarmdefinitions.moc"
