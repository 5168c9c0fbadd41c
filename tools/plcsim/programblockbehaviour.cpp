/*
 * Copies a program block into the variables of the machine's stations. The block lies in the
 * elements of arDataVisu, and writing 1 to its last element triggers onWrite, which walks one
 * fixed table, reads each listed element from the simulator and hands all values over together.
 * stationVariable searches the same table, so lookup and transfer cannot disagree. The other
 * elements must be filled before the last one is written, since their values are read at that
 * moment.
 */
#include "tools/plcsim/programblockbehaviour.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace PlcSim {

namespace {

// Index of the program block and the station variable it sets (below
// "Application.GV_Visu.").
const struct
{
    // Stored explicitly because the numbering has gaps: 1, 2 and 37 to 39 have no entry, so the
    // position in the table is not the block index.
    int index;
    const char *variable;
} kStationVariables[] = {
    {0, "V_Maschine.Prog.byKantentyp"},
    {3, "V_AxisHoeh.diVisuPositionSoll"},
    {4, "V_Maschine.Ag015_KZ.diVisuKantenstaerkeSoll"},
    {5, "V_AxisLine.diVisuPositionSoll"},
    {6, "V_Maschine.Ag040_FA.diKorrekturStrPktHinten"},
    {7, "V_Maschine.Ag015_KZ.diKorrekturStrPktNachlauf"},
    {8, "V_Maschine.Ag030_SS.diKorrekturStrPktEIN"},
    {9, "V_Maschine.Ag022_AP.diKorrekturStrPktVorne"},
    {10, "V_Maschine.Ag022_AP.diKorrekturStrPktHinten"},
    {11, "V_Maschine.Ag022_AP.diKorrVMotor"},
    {12, "V_Maschine.Ag031_KA.diKorrekturStrPktHinten"},
    {13, "V_Maschine.Prog.byFraesertyp"},
    {14, "V_Maschine.Ag043_KF.diKorrVMotorBuendigObenHor"},
    {15, "V_Maschine.Ag043_KF.diKorrVMotorBuendigObenVert"},
    {16, "V_Maschine.Ag043_KF.diKorrVMotorRadiusObenHor"},
    {17, "V_Maschine.Ag043_KF.diKorrVMotorRadiusObenVert"},
    {18, "V_Maschine.Ag043_KF.diKorrVMotorBuendigUntenHor"},
    {19, "V_Maschine.Ag043_KF.diKorrVMotorBuendigUntenVert"},
    {20, "V_Maschine.Ag043_KF.diKorrVMotorRadiusUntenHor"},
    {21, "V_Maschine.Ag043_KF.diKorrVMotorRadiusUntenVert"},
    {22, "V_Maschine.Ag050_RZ.diKorrVMotorObenHor"},
    {23, "V_Maschine.Ag050_RZ.diKorrVMotorObenVert"},
    {24, "V_Maschine.Ag050_RZ.diKorrVMotorUntenHor"},
    {25, "V_Maschine.Ag050_RZ.diKorrVMotorUntenVert"},
    {26, "V_Maschine.Ag044_ER.diKorrekturStrPktVorne"},
    {27, "V_Maschine.Ag044_ER.diKorrVorneObenRetour"},
    {28, "V_Maschine.Ag044_ER.diKorrekturStrPktHinten"},
    {29, "V_Maschine.Ag044_ER.diKorrHintenUntenRetour"},
    {30, "V_Maschine.Ag051_FZ.diKorrekturStrPktObenVorne"},
    {31, "V_Maschine.Ag051_FZ.diKorrekturStrPktObenHinten"},
    {32, "V_Maschine.Ag051_FZ.diKorrekturStrPktUntenVorne"},
    {33, "V_Maschine.Ag051_FZ.diKorrekturStrPktUntenHinten"},
    {34, "V_Maschine.Ag045_NU.diHorizVisuNuttiefeSoll"},
    {35, "V_Maschine.Ag044_ER.diKorrVMotorHor"},
    {36, "V_Maschine.Ag045_NU.diVertVisuNuttiefeSoll"},
    {40, "V_Maschine.Ag020_LB.diKorrekturVorne"},
    {41, "V_Maschine.Ag020_LB.diKorrekturHinten"},
    {42, "V_Maschine.Ag044_ER.diKorrVMotorHorUnten"},
    {43, "V_Maschine.Ag020_LW.diTavrinTempDuese"},
    {44, "V_Maschine.Ag020_LW.diTavrinTempLufterhitzer"},
    {45, "V_Maschine.Ag020_LW.wLufterhitzerDurchflussSoll"},
    {46, "V_Maschine.Ag021_GB.diTargetPowerPreHeatingZone"},
    {47, "V_Maschine.Ag021_GB.diTargetPowerFinalHeatingZone"},
};

} // namespace

QString ProgramBlockBehaviour::element(int index)
{
    return QStringLiteral("Application.GV_Visu.arDataVisu[%1]").arg(index);
}

// Gives the full symbol name, or a null string for an index without an entry: 3 leads to
// V_AxisHoeh.diVisuPositionSoll, 37 to nothing.
QString ProgramBlockBehaviour::stationVariable(int index)
{
    for (const auto &entry : kStationVariables)
        if (entry.index == index)
            return QStringLiteral("Application.GV_Visu.") + QLatin1String(entry.variable);
    return QString();
}

void ProgramBlockBehaviour::onWrite(Simulator &sim, const WriteRecord &write)
{
    // Elements count from 0, so the last is BlockSize - 1. Writes to the other elements, or of a
    // value other than 1, only change the block itself.
    if (write.name != element(BlockSize - 1) || write.value.toInt() != 1)
        return;
    QList<QPair<QString, QVariant>> values;
    for (const auto &entry : kStationVariables)
        values.append(qMakePair(QStringLiteral("Application.GV_Visu.") + QLatin1String(entry.variable),
                                sim.value(element(entry.index))));
    sim.setValues(values);
    // Counts transfers, not values: one triggering write adds 1.
    ++m_loads;
}

} // namespace PlcSim
