#pragma once

#include "tools/plcsim/simulator.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QVector>

namespace PlcSim {

// "status-word": the PLC program's side of the status word dwStatusVonPLC. The PLC
// holds level bits while their condition lasts and raises request bits once per
// event; the HMI clears a served request bit by writing the whole word back.
//
// Tests raise request bits (OR), set or clear level bits, and may ask that a bit be
// raised again a given time after the HMI cleared it. Every write of the word by the
// HMI is recorded with the word before it and the bits it cleared.
//
// Like the real PLC program, this side has no acknowledgement: the HMI writes the
// whole word from its copy of the last update cycle, so a bit raised between that
// cycle and the HMI's write is lost.
class StatusWordBehaviour : public Behaviour
{
public:
    struct Write
    {
        quint32 before = 0; // the word before the write
        quint32 value = 0; // the word the HMI wrote
        quint32 cleared = 0; // bits set before and clear in the write
        quint32 raised = 0; // bits clear before and set in the write
    };

    static const char *statusWord();

    void attach(Simulator &sim) override;
    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    // Sets the bits in the word (OR), as the PLC program raises a request.
    void raise(Simulator &sim, quint32 bits);
    // Sets or clears level bits.
    void setLevel(Simulator &sim, quint32 bits, bool on);
    // From now on, each time the HMI clears one of the bits, the bit is raised again
    // after ms milliseconds (on the simulator's tick).
    void raiseAgainAfterClear(quint32 bits, int ms);

    // The HMI's writes of the word, in order.
    QVector<Write> writes() const;
    void clearWrites();
    // The word as this side knows it.
    quint32 word() const;

private:
    void store(Simulator &sim, quint32 word);

    mutable QMutex m_mutex;
    quint32 m_word = 0;
    QVector<Write> m_writes;
    quint32 m_repeatBits = 0;
    int m_repeatMs = 0;
    struct Pending
    {
        quint32 bits;
        QElapsedTimer since;
    };
    QVector<Pending> m_pending;
};

} // namespace PlcSim
