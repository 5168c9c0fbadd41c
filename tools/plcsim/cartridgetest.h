#pragma once

#include "tools/plcsim/simulator.h"

#include <atomic>

namespace PlcSim {

// "cartridge-test": the PLC program's extensive cartridge test of the hot-air unit.
// A write that sets bit 512 of the command word dwVorwahlVonVisu2 starts the test;
// after the configured number of ticks the test ends and the bit is cleared, the
// other bits of the word kept. A write while a test runs does not restart it.
class CartridgeTestBehaviour : public Behaviour
{
public:
    static constexpr quint32 TestMask = 512;
    static constexpr int DefaultTicks = 5;
    static const char *commandWord();

    explicit CartridgeTestBehaviour(int ticks = DefaultTicks);

    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    // Ticks from the start of a test to its end (at least 1).
    void setTicks(int ticks);
    int ticks() const { return m_ticks.load(); }
    // Tests started so far.
    int testCount() const { return m_tests.load(); }
    bool running() const { return m_remaining.load() > 0; }

private:
    std::atomic<int> m_ticks;
    std::atomic<int> m_remaining {0};
    std::atomic<int> m_tests {0};
};

} // namespace PlcSim
