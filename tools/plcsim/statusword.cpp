/*
 * Mirrors one status word of the simulator in m_word and works out which bits each reported write
 * cleared and raised. A write arrives through onWrite, which records it and may queue cleared bits
 * in m_pending; onTick later hands the due bits to raise, which sets them in the simulator.
 * m_mutex guards the mirror, the records and the queue.
 */
#include "tools/plcsim/statusword.h"

namespace PlcSim {

const char *StatusWordBehaviour::statusWord()
{
    return "Application.GV_Visu.V_Maschine.Ma000_Ma.Status.dwStatusVonPLC";
}

void StatusWordBehaviour::attach(Simulator &sim)
{
    const quint32 word = quint32(sim.value(QLatin1String(statusWord())).toULongLong());
    QMutexLocker lock(&m_mutex);
    m_word = word;
}

void StatusWordBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name != QLatin1String(statusWord()))
        return;
    QMutexLocker lock(&m_mutex);
    Write w;
    w.before = m_word;
    w.value = quint32(write.value.toULongLong());
    // With 0x5 before and 0x6 written, cleared is 0x1 and raised is 0x2; bit 2 is set in both
    // words and counts for neither.
    w.cleared = w.before & ~w.value;
    w.raised = ~w.before & w.value;
    m_word = w.value;
    m_writes.append(w);
    const quint32 again = w.cleared & m_repeatBits;
    if (again) {
        Pending pending {again, QElapsedTimer()};
        pending.since.start();
        m_pending.append(pending);
    }
}

void StatusWordBehaviour::onTick(Simulator &sim)
{
    quint32 bits = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Counting down keeps the indexes still to be visited valid after removeAt.
        for (int i = m_pending.size() - 1; i >= 0; --i) {
            if (m_pending.at(i).since.elapsed() >= m_repeatMs) {
                bits |= m_pending.at(i).bits;
                m_pending.removeAt(i);
            }
        }
    }
    // raise() locks m_mutex itself and the mutex is not recursive, so this call must stay outside
    // the block above.
    if (bits)
        raise(sim, bits);
}

void StatusWordBehaviour::store(Simulator &sim, quint32 word)
{
    sim.setValue(QLatin1String(statusWord()), word);
}

void StatusWordBehaviour::raise(Simulator &sim, quint32 bits)
{
    // The simulator's value is read outside this side's lock: the simulator may hold
    // its own lock while it reports a write here.
    const quint32 word = quint32(sim.value(QLatin1String(statusWord())).toULongLong()) | bits;
    {
        QMutexLocker lock(&m_mutex);
        m_word = word;
    }
    store(sim, word);
}

void StatusWordBehaviour::setLevel(Simulator &sim, quint32 bits, bool on)
{
    const quint32 current = quint32(sim.value(QLatin1String(statusWord())).toULongLong());
    const quint32 word = on ? (current | bits) : (current & ~bits);
    {
        QMutexLocker lock(&m_mutex);
        m_word = word;
    }
    store(sim, word);
}

void StatusWordBehaviour::raiseAgainAfterClear(quint32 bits, int ms)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the earlier request. Entries already queued keep their bits but are measured
    // against the new delay.
    m_repeatBits = bits;
    m_repeatMs = qMax(ms, 0);
}

QVector<StatusWordBehaviour::Write> StatusWordBehaviour::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

void StatusWordBehaviour::clearWrites()
{
    QMutexLocker lock(&m_mutex);
    m_writes.clear();
}

quint32 StatusWordBehaviour::word() const
{
    QMutexLocker lock(&m_mutex);
    return m_word;
}

} // namespace PlcSim
