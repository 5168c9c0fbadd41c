#include "behaviours.h"

#include <QRegularExpression>

#include <memory>

namespace PlcSim {

std::map<QString, BehaviourRegistry::Factory> projectBehaviours()
{
    return {
        {QStringLiteral("alarm-ack"), [] { return std::make_unique<AlarmAckBehaviour>(); }},
    };
}

const char *AlarmAckBehaviour::commandWord()
{
    return "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
}

AlarmAckBehaviour::AlarmAckBehaviour(const QStringList &errorWords)
    : m_errorWords(errorWords)
{
}

void AlarmAckBehaviour::attach(Simulator &sim)
{
    if (!m_errorWords.isEmpty())
        return;
    const QRegularExpression errorWord(QStringLiteral("\\.Error\\.w\\d+$"));
    const QStringList names = sim.symbolNames();
    for (const QString &name : names)
        if (errorWord.match(name).hasMatch())
            m_errorWords << name;
}

void AlarmAckBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name == QLatin1String(commandWord()) && (write.value.toULongLong() & ClearErrorMask))
        m_pending = true;
}

void AlarmAckBehaviour::onTick(Simulator &sim)
{
    if (!m_pending.exchange(false))
        return;
    for (const QString &word : qAsConst(m_errorWords))
        sim.setValue(word, 0);
    const quint32 command = quint32(sim.value(QLatin1String(commandWord())).toULongLong());
    sim.setValue(QLatin1String(commandWord()), command & ~ClearErrorMask);
}

} // namespace PlcSim
