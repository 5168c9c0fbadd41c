/*
 * Builds the two alarm tables during static initialisation from one list of words, kWords.
 * buildAlarmMap leads from the name of a word to its bits and alarm keys, buildAlarmInfo from such
 * a key to group, text, ID, class and parameter. Both walk the same rows and take the bits from
 * bitsOf and the keys from keyOf, so a key found in the first table has its definition in the
 * second. kMessageKeys and kParameterWords mark the exceptions within that list.
 */
#include "hmi/alarms/alarmdefinitions.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include <QList>
#include <QPair>
#include <QSet>

namespace {

// Has to stay above the two tables at the end of the file: dynamic initialisation within one
// source file runs from top to bottom, and both builders read this prefix.
const QString kPlcPrefix = HMI::PlcTag::below(QString());
const char kInternalWord[] = "Alarm.M_Intern_W0B00";

// One row stands for one 16-bit word, and adding a row adds its alarms to both tables. The prefix
// has to differ from those of the other rows, because a repeated key would overwrite the earlier
// definition in alarmInfo.
struct Word
{
    const char *path; // after the PLC prefix, or the full name of the internal word
    const char *prefix; // key prefix, ending in "W" and the word number
    const char *group;
    // First three digits of the ID. Words of one block may share it because the word number moves
    // their bit numbers apart.
    int block;
};

// In the order of insertion. The internal word is the sixth.
const Word kWords[] = {
    {HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w0, "Alarm_Machine_VorlaW00", "Maschine", 0},
    {HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w1, "Alarm_Machine_VorlaW01", "Maschine", 0},
    {HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w2, "Alarm_Machine_VorlaW02", "Maschine", 0},
    {HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w3, "Alarm_Machine_VorlaW03", "Maschine", 0},
    {HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w4, "Alarm_Machine_VorlaW04", "Maschine", 0},
    {kInternalWord, "Alarm_Maschine_HMI_W0", "Maschine", 0},
    {HMI::PlcPath::V_Maschine_IO_Error_w0, "Alarm_Maschine_IO_W00", "IO", 2},
    {HMI::PlcPath::V_Maschine_IO_Error_w1, "Alarm_Pneumatik_F1_W01", "Pneumatik", 2},
    {HMI::PlcPath::V_AxisContr_K1_Error_w0, "Alarm_R1_4AxisController_W00", "Regler K1", 3},
    {HMI::PlcPath::V_AxisContr_K1_Error_w1, "Alarm_R1_4AxisController_W01", "Regler K1", 3},
    {HMI::PlcPath::V_AxisHoeh_Error_w0, "Alarm_Axis_Hoehe_W00", "AxisHoehe", 4},
    {HMI::PlcPath::V_AxisAnpr_Error_w0, "Alarm_Axis_Anpress_W00", "AxisAnpress", 5},
    {HMI::PlcPath::V_AxisKOOH_Error_w0, "Alarm_Axis_KombiObHor_W00", "AxisKombiObHor", 6},
    {HMI::PlcPath::V_AxisKOOV_Error_w0, "Alarm_Axis_KombiObVer_W00", "AxisKombiObVer", 7},
    {HMI::PlcPath::V_AxisKOUH_Error_w0, "Alarm_Axis_KombiUnHor_W00", "AxisKombiUnHor", 8},
    {HMI::PlcPath::V_AxisKOUV_Error_w0, "Alarm_Axis_KombiUnVer_W00", "AxisKombiUnVer", 9},
    {HMI::PlcPath::V_AxisContr_K2_Error_w0, "Alarm_R2_4AxisController_W00", "Regler K2", 11},
    {HMI::PlcPath::V_AxisContr_K2_Error_w1, "Alarm_R2_4AxisController_W01", "Regler K2", 11},
    {HMI::PlcPath::V_AxisRZOH_Error_w0, "Alarm_Axis_RaZiehObHor_W00", "AxisRaZiehObHor", 12},
    {HMI::PlcPath::V_AxisRZOV_Error_w0, "Alarm_Axis_RaZiehObVer_W00", "AxisRaZiehObVer", 13},
    {HMI::PlcPath::V_AxisRZUH_Error_w0, "Alarm_Axis_RaZiehUnHor_W00", "AxisRaZiehUnHor", 14},
    {HMI::PlcPath::V_AxisRZUV_Error_w0, "Alarm_Axis_RaZiehUnVer_W00", "AxisRaZiehUnVer", 15},
    {HMI::PlcPath::V_AxisLine_Error_w0, "Alarm_Axis_Lineal_W00", "AxisLineal", 16},
    {HMI::PlcPath::V_Axis3_Error_w0, "Alarm_Axis_ER1M_W00", "AxisCornerRounding", 17},
    {HMI::PlcPath::V_AxisContr_K3_Error_w0, "Alarm_R3_4AxisController_W00", "Regler K3", 19},
    {HMI::PlcPath::V_AxisContr_K3_Error_w1, "Alarm_R3_4AxisController_W01", "Regler K3", 19},
    {HMI::PlcPath::V_R3Axis1_Error_w0, "Alarm_Axis_NutHor_W00", "AxisNutHor", 20},
    {HMI::PlcPath::V_R3Axis2_Error_w0, "Alarm_Axis_NutVer_W00", "AxisNutVer", 21},
    {HMI::PlcPath::V_R3Axis4_Error_w0, "Alarm_Axis_ER2MUnt_W00", "AxisCornerRoundingBottom", 22},
    {HMI::PlcPath::V_R3Axis3_Error_w0, "Alarm_Axis_ER2MObe_W00", "AxisCornerRoundingTop", 23},
    {HMI::PlcPath::V_AxisContr_K4_Error_w0, "Alarm_R4_4AxisController_W00", "Regler K4", 34},
    {HMI::PlcPath::V_AxisContr_K4_Error_w1, "Alarm_R4_4AxisController_W01", "Regler K4", 34},
};

// Notices: listed, never logged.
const char *const kMessageKeys[] = {
    "Alarm_Machine_VorlaW00B06", "Alarm_Machine_VorlaW00B08", "Alarm_Machine_VorlaW00B13", "Alarm_Machine_VorlaW01B03",
    "Alarm_Machine_VorlaW01B04", "Alarm_Machine_VorlaW01B05", "Alarm_Machine_VorlaW01B06", "Alarm_Machine_VorlaW01B07",
    "Alarm_Machine_VorlaW01B12", "Alarm_Machine_VorlaW02B00", "Alarm_Machine_VorlaW02B03", "Alarm_Machine_VorlaW02B07",
};

// The words whose bits 8 and 9 carry the block's code words dwCode0 and dwCode1.
const char *const kParameterWords[] = {
    HMI::PlcPath::V_Maschine_Ma000_Ma_Error_w1, HMI::PlcPath::V_Maschine_IO_Error_w1,
    HMI::PlcPath::V_AxisContr_K1_Error_w1,      HMI::PlcPath::V_AxisContr_K2_Error_w1,
    HMI::PlcPath::V_AxisContr_K3_Error_w1,      HMI::PlcPath::V_AxisContr_K4_Error_w1,
};

bool isInternal(const Word &word)
{
    return QLatin1String(word.path) == QLatin1String(kInternalWord);
}

QList<int> bitsOf(const Word &word)
{
    // Bits 2, 3 and 5 of the internal word have no alarm, so it gives 13 rows and a change of
    // those bits alone raises nothing.
    if (isInternal(word))
        return {0, 1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QList<int> bits;
    for (int bit = 0; bit < 16; ++bit)
        bits << bit;
    return bits;
}

QString wordName(const Word &word)
{
    return isInternal(word) ? QString::fromLatin1(word.path) : kPlcPrefix + QLatin1String(word.path);
}

QString keyOf(const Word &word, int bit)
{
    // Prefix "Alarm_Axis_Hoehe_W00" and bit 7 give "Alarm_Axis_Hoehe_W00B07". kMessageKeys and
    // CAlarms::isHistoryOnly hold keys written out in this form and would no longer match if the
    // padding changed.
    return QLatin1String(word.prefix) + QStringLiteral("B%1").arg(bit, 2, 10, QLatin1Char('0'));
}

int wordNumber(const Word &word)
{
    if (isInternal(word))
        return 0;
    const QString path = QLatin1String(word.path);
    // Reads just the last character, so the word number has to be a single digit: "w3" gives 3, a
    // non-digit gives 0.
    return path.right(1).toInt();
}

QMultiMap<QString, QVariant> buildAlarmMap()
{
    QList<QPair<QString, QVariant>> rows;
    for (const Word &word : kWords)
        for (int bit : bitsOf(word))
            rows.append({wordName(word),
                         QVariantMap {{QStringLiteral("bitNr"), QString::number(bit)},
                                      {QStringLiteral("alarmKey"), keyOf(word, bit)}}});
    // QMultiMap puts a new value in front of the older ones with the same key. Bits inserted from
    // 0 upwards are therefore found from 15 downwards.
    QMultiMap<QString, QVariant> map;
    for (const auto &row : rows)
        map.insert(row.first, row.second);
    return map;
}

QMap<QString, QVariant> buildAlarmInfo()
{
    QSet<QString> messages;
    for (const char *key : kMessageKeys)
        messages.insert(QLatin1String(key));

    QList<QPair<QString, QVariant>> rows;
    for (const Word &word : kWords) {
        bool withParameter = false;
        for (const char *path : kParameterWords)
            withParameter = withParameter || QLatin1String(path) == QLatin1String(word.path);
        for (int bit : bitsOf(word)) {
            const QString key = keyOf(word, bit);
            // Number within the block. Word 4, bit 15 gives 4 * 16 + 15 = 79, the highest ordinary
            // number in block 0; starting at 200 keeps the internal word, which is in block 0 too,
            // clear of that range. Regler K1, word 1, bit 8 gives 16 + 8 = 24 and so "ID003024".
            const int number = isInternal(word) ? 200 + bit : wordNumber(word) * 16 + bit;
            QString textVal = key;
            QString param;
            if (withParameter && (bit == 8 || bit == 9)) {
                QString block = kPlcPrefix + QLatin1String(word.path);
                // Takes the three characters of ".w1" off the path, so that bit 8 leads to
                // ".dwCode0" and bit 9 to ".dwCode1" beside the word. A path added to
                // kParameterWords needs an ending of the same length.
                block.chop(int(qstrlen(".w1")));
                param = block + (bit == 8 ? QStringLiteral(".dwCode0") : QStringLiteral(".dwCode1"));
                // The marker becomes part of the source text under which a translation is looked
                // up; logHistoricalAlarm replaces it with the parameter's value.
                textVal += QStringLiteral(" %1");
            }
            const QVariantMap definition {
                {QStringLiteral("group"), QString::fromLatin1(word.group)},
                {QStringLiteral("textVal"), textVal},
                {QStringLiteral("ID"),
                 QStringLiteral("ID%1%2")
                     .arg(word.block, 3, 10, QLatin1Char('0'))
                     .arg(number, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("class"), messages.contains(key) ? QStringLiteral("Message") : QStringLiteral("Alarm")},
                {QStringLiteral("param"), param},
            };
            rows.append({key, definition});
        }
    }
    QMap<QString, QVariant> map;
    for (const auto &row : rows)
        map.insert(row.first, row.second);
    return map;
}

} // namespace

namespace Alarms {

// Defined in this order: the info table is destroyed first at exit.
QMultiMap<QString, QVariant> alarmMap = buildAlarmMap();
QMap<QString, QVariant> alarmInfo = buildAlarmInfo();

} // namespace Alarms
