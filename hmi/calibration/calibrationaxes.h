#pragma once

#include <QString>

#include <array>

namespace Calibration {

// How the preset keys of the servo page treat an axis.
enum class PresetRule {
    WhenShown, // written when the input is shown and enabled
    Always, // always written (combination trimmers)
    OneMotor, // one-motor corner rounding: only on machines without two motors
    TwoMotor, // two-motor corner rounding: only on machines with two motors
    Never, // no preset (grooving)
};

// One adjusting axis: its PLC block and everything the calibration log, the servo
// page, its current bars and its presets need of it.
struct AxisRow
{
    const char *block; // below HMI::PlcTag::Root
    const char *logName; // name in the calibration log
    int logDivisor; // scale of the logged values
    int logDecimals;
    const char *input; // servo page: target input object
    const char *actual; // servo page: actual-position object
    const char *bar; // servo page: current bar
    const char *picture; // servo page: picture button; null when it has no keys
    int currentId; // VoltCurrMDataReader::ControllerCurrents
    int module; // machine parameter module of the axis controller
    PresetRule preset;
    int jogNumber; // the axis number of the jog command word
};

// The sixteen axes in the order of the calibration log and the servo page. The jog
// number is the row, counted from 1.
extern const std::array<AxisRow, 16> kAxes;

// Row indices of the table.
enum AxisIndex : int {
    Hoehe = 0,
    Lineal,
    Anpress,
    KOOH,
    KOOV,
    KOUH,
    KOUV,
    RZOH,
    RZOV,
    RZUH,
    RZUV,
    ER1M,
    ER2M_Oben,
    ER2M_Unten,
    NutH,
    NutV,
};

// The HMI tag of a variable of the axis' block ("diVisuPositionSoll" ...).
QString axisTag(const AxisRow &axis, const char *variable);

// The HMI tag prefix of the PLC variables.
QString plcTag(const char *path);

} // namespace Calibration
