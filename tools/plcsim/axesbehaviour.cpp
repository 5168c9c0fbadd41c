/*
 * Plays the axes' side of the machine in one tick handler that runs jog, positioning and
 * referencing in this order. Commands, positions and flags live in the simulator's variables,
 * where a client writes them and reads the outcome. The only memory between ticks is
 * m_positioning, which marks a positioning run that has to finish on the next tick.
 */
#include "tools/plcsim/axesbehaviour.h"

namespace PlcSim {

namespace {

const QString kVisu = QStringLiteral("Application.GV_Visu.");

QString machine(const char *path)
{
    return kVisu + QStringLiteral("V_Maschine.") + QLatin1String(path);
}

QString axisVariable(const QString &block, const char *variable)
{
    return kVisu + block + QLatin1Char('.') + QLatin1String(variable);
}

} // namespace

// The order is part of the command format: the jog takes axis n from position n - 1, so moving an
// entry changes which axis a command drives.
QStringList AxesBehaviour::axisBlocks()
{
    return {QStringLiteral("V_AxisHoeh"), QStringLiteral("V_AxisLine"), QStringLiteral("V_AxisAnpr"),
            QStringLiteral("V_AxisKOOH"), QStringLiteral("V_AxisKOOV"), QStringLiteral("V_AxisKOUH"),
            QStringLiteral("V_AxisKOUV"), QStringLiteral("V_AxisRZOH"), QStringLiteral("V_AxisRZOV"),
            QStringLiteral("V_AxisRZUH"), QStringLiteral("V_AxisRZUV"), QStringLiteral("V_Axis3"),
            QStringLiteral("V_R3Axis3"),  QStringLiteral("V_R3Axis4"),  QStringLiteral("V_R3Axis1"),
            QStringLiteral("V_R3Axis2")};
}

void AxesBehaviour::onTick(Simulator &sim)
{
    const QStringList blocks = axisBlocks();

    // Jog.
    const quint32 command = quint32(sim.value(machine("Cmd.wCmdTipp")).toULongLong()) & 0xFFFF;
    // A command of 0x0403 gives axis 3 and mode 4, so V_AxisAnpr moves by -10. The word is not
    // cleared here, so the movement goes on each tick until the word changes.
    const int axis = int(command & 0xFF);
    const int mode = int(command >> 8);
    if (axis >= 1 && axis <= blocks.size() && (mode == 4 || mode == 8)) {
        const QString block = blocks.at(axis - 1);
        const int step = mode == 4 ? -JogStep : JogStep;
        const QString shown = axisVariable(block, "diVisuPositionAnzeige");
        const QString actual = axisVariable(block, "diIstPosOhneKorrektur");
        sim.setValues({{shown, sim.value(shown).toInt() + step}, {actual, sim.value(actual).toInt() + step}});
    }

    // Positioning: one tick in motion, then at the targets.
    const QString start = machine("Ma000_Ma.Cmd.bStartAchsenPositionieren");
    const QString state = machine("Ag015_KZ.byStateKantenstaerke");
    // Tested before the start flag, which is still true on this tick: tick 1 sets the state to 1,
    // tick 2 lands here and clears both. The other order would start the run again and never reach
    // the targets.
    if (m_positioning.exchange(false)) {
        QList<QPair<QString, QVariant>> values;
        for (const QString &block : blocks)
            values << qMakePair(axisVariable(block, "diVisuPositionAnzeige"),
                                sim.value(axisVariable(block, "diVisuPositionSoll")));
        values << qMakePair(state, QVariant(0)) << qMakePair(start, QVariant(false));
        sim.setValues(values);
    } else if (sim.value(start).toBool()) {
        sim.setValue(state, 1);
        m_positioning = true;
    }

    // Referencing.
    const QString reference = machine("Ma000_Ma.Cmd.bVorwahlReferenz");
    if (sim.value(reference).toBool()) {
        QList<QPair<QString, QVariant>> values;
        for (const QString &block : blocks) {
            const QString pending = axisVariable(block, "cmd.di0x4B_WriteReferenzWithValue");
            const qint32 value = sim.value(pending).toInt();
            // -1 stands for "nothing pending", so it cannot itself be set as a reference position.
            if (value == -1)
                continue;
            values << qMakePair(axisVariable(block, "diIstPosOhneKorrektur"), QVariant(value))
                   << qMakePair(pending, QVariant(-1));
        }
        // Cleared even when no axis had a value pending.
        values << qMakePair(reference, QVariant(false));
        sim.setValues(values);
    }
}

} // namespace PlcSim
