#pragma once

#include "simulator.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <map>

namespace PlcSim {

// The behaviours of the machine's PLC program that the project's tests and desks
// attach by name; the registry starts with them.
std::map<QString, BehaviourRegistry::Factory> projectBehaviours();

// "alarm-ack": the PLC's answer to the HMI's error acknowledgement. When a write sets
// bit 16 of the command word dwVorwahlVonVisu, the next tick clears the configured
// error words and then that bit, keeping the other bits of the command word.
class AlarmAckBehaviour : public Behaviour
{
public:
    static constexpr quint32 ClearErrorMask = 65536;
    static const char *commandWord();

    // The error words (symbol names) to clear; empty: every symbol of the table whose
    // name holds ".Error.w" followed by the word number.
    explicit AlarmAckBehaviour(const QStringList &errorWords = QStringList());

    void attach(Simulator &sim) override;
    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    QStringList errorWords() const { return m_errorWords; }

private:
    QStringList m_errorWords;
    std::atomic<bool> m_pending{false};
};

} // namespace PlcSim
