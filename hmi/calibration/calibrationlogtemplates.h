#pragma once

#include <QString>

namespace Calibration {

// The calibration log lines of every tab (chain conveyor, height, fence and pressure unit,
// combination trimmers, grooving unit, radius scrapers and corner rounding), filled with
// QString::arg in one pass.
enum class LogTemplate : int {
    ChainSave,
    ChainCanceled,
    AnpressOffsetSave,
    AnpressOffsetCanceled,
    HeightZeroSave,
    FenceZeroSave,
    AnpressZeroSave,
    HeightZeroCanceled,
    FenceZeroCanceled,
    AnpressZeroCanceled,
    HeightManualCanceled,
    FenceManualCanceled,
    AnpressManualCanceled,
    // Top combination trimmer.
    KFO_BOH_Save,
    KFO_BOV_Save,
    KFO_ROH_Save,
    KFO_ROV_Save,
    KFO_OffsetCanceled,
    KFO_ZeroSave,
    KFO_ZeroCanceled,
    KOOH_ManualCanceled,
    KOOV_ManualCanceled,
    // Bottom combination trimmer.
    KFU_BUH_Save,
    KFU_BUV_Save,
    KFU_RUH_Save,
    KFU_RUV_Save,
    KFU_OffsetCanceled,
    KFU_ZeroSave,
    KFU_ZeroCanceled,
    KOUH_ManualCanceled,
    KOUV_ManualCanceled,
    // Grooving unit.
    NUT_Horiz_OffsetSave,
    NUT_Horiz_OffsetCanceled,
    NUT_Vertik_OffsetSave,
    NUT_Vertik_OffsetCanceled,
    NUT_Horiz_ZeroSave,
    NUT_Horiz_ZeroCanceled,
    NUT_Vertik_ZeroSave,
    NUT_Vertik_ZeroCanceled,
    NUT_H_ManualCanceled,
    NUT_V_ManualCanceled,
    // Radius scrapers, top and bottom.
    RZ_O_OffsetSave,
    RZ_O_OffsetCanceled,
    RZ_O_Reset0,
    RZ_O_ZeroSave,
    RZ_O_ZeroCanceled,
    RZ_O_TrimmerSave,
    RZ_O_TrimmerCanceled,
    RZOH_ManualCanceled,
    RZOV_ManualCanceled,
    RZ_U_OffsetSave,
    RZ_U_OffsetCanceled,
    RZ_U_Reset0,
    RZ_U_ZeroSave,
    RZ_U_ZeroCanceled,
    RZ_U_TrimmerSave,
    RZ_U_TrimmerCanceled,
    RZUH_ManualCanceled,
    RZUV_ManualCanceled,
    // Corner rounding.
    ER_ZeroSave,
    ER_ZeroCanceled,
    ER_H_ManualCanceled,
    ER_HO_ZeroSave,
    ER_HO_ZeroCanceled,
    ER_HO_ManualCanceled,
    ER_HU_ZeroSave,
    ER_HU_ZeroCanceled,
    ER_HU_ManualCanceled,
    ER_OffsetSave,
    ER_OffsetCanceled,
    ER_TwoMotorsOffsetSave,
    ER_TwoMotorsOffsetCanceled,
    Count
};

QString logTemplate(LogTemplate which);

} // namespace Calibration
