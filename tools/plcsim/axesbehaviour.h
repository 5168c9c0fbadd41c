#pragma once

#include "tools/plcsim/simulator.h"

#include <QStringList>

#include <atomic>

namespace PlcSim {

// "axes": a model of the PLC's adjusting axes for the servo and calibration pages.
//  - Jog: while "V_Maschine.Cmd.wCmdTipp" names axis n (low byte, 1 to 16 in the
//    order of axisBlocks()) with mode 4 or 8 (high byte), every tick moves that axis'
//    diVisuPositionAnzeige and diIstPosOhneKorrektur by -10 (mode 4) or +10 (mode 8).
//    0 stops.
//  - Positioning: "Ma000_Ma.Cmd.bStartAchsenPositionieren" true makes
//    "Ag015_KZ.byStateKantenstaerke" 1 for one tick; the next tick copies every
//    axis' diVisuPositionSoll to its diVisuPositionAnzeige and clears the byte and
//    the flag.
//  - Referencing: "Ma000_Ma.Cmd.bVorwahlReferenz" true makes every axis whose
//    cmd.di0x4B_WriteReferenzWithValue is not -1 take it as diIstPosOhneKorrektur;
//    the reference value returns to -1 and the flag to false.
// A model for tests, not a statement about the PLC program.
class AxesBehaviour : public Behaviour
{
public:
    static constexpr int JogStep = 10;

    // The axis blocks ("V_AxisHoeh", ...) by axis number 1 to 16.
    static QStringList axisBlocks();

    void onTick(Simulator &sim) override;

private:
    std::atomic<bool> m_positioning {false};
};

} // namespace PlcSim
