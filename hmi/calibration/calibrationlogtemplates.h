#pragma once

#include <QString>

namespace Calibration {

// The calibration log lines of the chain conveyor, the height, fence and pressure unit
// and the combination trimmers, filled with QString::arg in one pass.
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
    Count
};

QString logTemplate(LogTemplate which);

} // namespace Calibration
