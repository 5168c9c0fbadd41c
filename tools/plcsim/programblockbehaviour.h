#pragma once

#include "tools/plcsim/simulator.h"

#include <QString>

#include <atomic>

namespace PlcSim {

// "program-block": the PLC program's side of the program block arDataVisu. When a
// write sets element 50 to 1, the block is taken as the program to run: in one
// atomic change its elements are copied into the station variables from which the
// HMI reads a program back (element 0 the edge type, element 12 the end trimming's
// trailing correction, ...). Elements without a station variable (the program
// number, the option values and the unused ones) are only taken. The loads are
// counted.
class ProgramBlockBehaviour : public Behaviour
{
public:
    static constexpr int BlockSize = 51;

    // "Application.GV_Visu.arDataVisu[n]".
    static QString element(int index);
    // The station variable an element is copied into; empty for none.
    static QString stationVariable(int index);

    void onWrite(Simulator &sim, const WriteRecord &write) override;

    int loadCount() const { return m_loads.load(); }
    void resetLoadCount() { m_loads = 0; }

private:
    std::atomic<int> m_loads {0};
};

} // namespace PlcSim
