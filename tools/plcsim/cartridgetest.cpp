/*
 * Plays a timed test as a countdown shared by two callbacks: onWrite loads it when the test bit
 * arrives, and onTick takes one off per tick and clears the bit once zero is reached.
 */
#include "tools/plcsim/cartridgetest.h"

#include <algorithm>

namespace PlcSim {

const char *CartridgeTestBehaviour::commandWord()
{
    return "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2";
}

CartridgeTestBehaviour::CartridgeTestBehaviour(int ticks)
    : m_ticks(std::max(1, ticks))
{ }

void CartridgeTestBehaviour::setTicks(int ticks)
{
    m_ticks = std::max(1, ticks);
}

void CartridgeTestBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name != QLatin1String(commandWord()))
        return;
    if ((write.value.toULongLong() & TestMask) == 0)
        return;
    int idle = 0;
    // The exchange succeeds only from 0, so the bit written again mid-test neither restarts the
    // countdown nor counts as another test.
    if (m_remaining.compare_exchange_strong(idle, m_ticks.load()))
        ++m_tests;
}

void CartridgeTestBehaviour::onTick(Simulator &sim)
{
    int remaining = m_remaining.load();
    if (remaining <= 0)
        return;
    // Only the simulator's thread counts down.
    m_remaining = --remaining;
    if (remaining > 0)
        return;
    const QString word = QLatin1String(commandWord());
    const quint32 command = quint32(sim.value(word).toULongLong());
    sim.setValue(word, command & ~TestMask);
}

} // namespace PlcSim
