/*
 * Holds the fixed table of the adjusting axes and builds the PLC variable names that belong to its
 * rows. A caller picks a row by its AxisIndex value and hands it to axisTag, which joins the row's
 * block and a variable name, while plcTag puts the common prefix in front. The table is constant
 * and the two functions keep no state, so they can be called in any order.
 */
#include "hmi/calibration/calibrationaxes.h"
#include "hmi/plcdata/plctags.h"

namespace Calibration {

// The position of a row is its AxisIndex value, so a row added or moved here needs the same change
// in the enum. The current ids do not follow the row order: height has 11, KOOH 0, and NUT_H has
// 15 before NUT_V with 14. Height is the one row with divisor 10 and one decimal, so raw 1234
// stands for 123.4 there and for 12.34 in the other rows.
const std::array<AxisRow, 16> kAxes = {{
    {"V_AxisHoeh", "Height", 10, 1, "myVarIn012_DB_Höhe", "varOut_R1A1_Ist", "m_bar_012_DB_Höhe", "m_pb012_DB_Höhe", 11,
     4, PresetRule::WhenShown, 1},
    {"V_AxisLine", "Lineal", 100, 2, "myVarIn040_FA_LinealSoll", "varOut_R1A2_Ist", "m_bar040_FA_Lineal",
     "m_pb040_FA_LinealSoll", 12, 16, PresetRule::WhenShown, 2},
    {"V_AxisAnpr", "Anpress", 100, 2, "myVarIn022_AP_Anpress", "varOut2", "m_bar022_AP_Anpress", "m_pb022_AP_Anpress",
     13, 5, PresetRule::WhenShown, 3},
    {"V_AxisKOOH", "KOOH", 100, 2, "myVarIn043_KF_KoFrObenHoriz", "varOut3", "m_bar043_KF_KoFrObenHoriz", nullptr, 0, 6,
     PresetRule::Always, 4},
    {"V_AxisKOOV", "KOOV", 100, 2, "myVarIn043_KF_KoFrObenVert", "varOut4", "m_bar043_KF_KoFrObenVert", nullptr, 1, 7,
     PresetRule::Always, 5},
    {"V_AxisKOUH", "KOUH", 100, 2, "myVarIn043_KF_KoFrUntenHoriz", "varOut5", "m_bar043_KF_KoFrUntenHoriz", nullptr, 2,
     8, PresetRule::Always, 6},
    {"V_AxisKOUV", "KOUV", 100, 2, "myVarIn043_KF_KoFrUntenVert", "varOut6", "m_bar043_KF_KoFrUntenVert", nullptr, 3, 9,
     PresetRule::Always, 7},
    {"V_AxisRZOH", "RZOH", 100, 2, "myVarIn050_RZ_RaZiehObenHoriz", "varOut9", "m_bar050_RZ_RaZiehObenHoriz",
     "m_pb050_RZ_RaZiehObenHoriz", 4, 12, PresetRule::WhenShown, 8},
    {"V_AxisRZOV", "RZOV", 100, 2, "myVarIn050_RZ_RaZiehObenVert", "varOut10", "m_bar050_RZ_RaZiehObenVert",
     "m_pb050_RZ_RaZiehObenVert", 5, 13, PresetRule::WhenShown, 9},
    {"V_AxisRZUH", "RZUH", 100, 2, "myVarIn050_RZ_RaZiehUntenHoriz", "varOut7", "m_bar050_RZ_RaZiehUntenHoriz",
     "m_pb050_RZ_RaZiehUntenHoriz", 6, 14, PresetRule::WhenShown, 10},
    {"V_AxisRZUV", "RZUV", 100, 2, "myVarIn050_RZ_RaZiehUntenVert", "varOut8", "m_bar050_RZ_RaZiehUntenVert",
     "m_pb050_RZ_RaZiehUntenVert", 7, 15, PresetRule::WhenShown, 11},
    {"V_Axis3", "ER_H", 100, 2, "myVarIn044_ER1M", "varOut044_ER1M", "m_bar044_ER1M", "m_pb044_ER1M", 8, 17,
     PresetRule::OneMotor, 12},
    {"V_R3Axis3", "ER_HO", 100, 2, "myVarIn044_ER2M_Oben", "varOut044_ER2M_Oben", "m_bar044_ER2M_Oben",
     "m_pb044_ER2M_Oben", 9, 22, PresetRule::TwoMotor, 13},
    {"V_R3Axis4", "ER_HU", 100, 2, "myVarIn044_ER2M_Unten", "varOut044_ER2M_Unten", "m_bar044_ER2M_Unten",
     "m_pb044_ER2M_Unten", 10, 23, PresetRule::TwoMotor, 14},
    {"V_R3Axis1", "NUT_H", 100, 2, "myVarIn045_NU_NutenHorizSollPos", "varOut_R3A1_Ist", "m_bar045_NU_Nuten_H",
     "m_pb045_NU_Nuten_H", 15, 20, PresetRule::Never, 15},
    {"V_R3Axis2", "NUT_V", 100, 2, "myVarIn045_NU_NutenVertSollPos", "varOut_R3A2_Ist", "m_bar045_NU_Nuten_V",
     "m_pb045_NU_Nuten_V", 14, 21, PresetRule::Never, 16},
}};

// The path is appended as it stands, without a separator or a check. An empty path gives the bare
// prefix, to which the shared calibration steps add their own QString path.
QString plcTag(const char *path)
{
    return HMI::PlcTag::below(QString()) + QString::fromUtf8(path);
}

// The variable may itself contain dots to reach a nested member: V_AxisHoeh with
// "cmd.di0x4B_WriteReferenzWithValue" gives the prefix followed by
// "V_AxisHoeh.cmd.di0x4B_WriteReferenzWithValue".
QString axisTag(const AxisRow &axis, const char *variable)
{
    return plcTag(axis.block) + QLatin1Char('.') + QString::fromUtf8(variable);
}

} // namespace Calibration
