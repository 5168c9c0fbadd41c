// The PLC variables the screens name by their path below the root
// (Ch1.ELxx_PLC.Application.GV_VISU), one row each:
//   PLC_PATH2(A, B), PLC_PATH3(A, B, C), PLC_PATH4(A, B, C, D)  the variable "A.B.C.D"
//   PLC_GROUP1(A), PLC_GROUP2(A, B)                             the structure "A.B.", the
//                                                               start of its members' paths
// The includer defines PLC_PATH(ID, PATH) and PLC_GROUP(ID, PATH); the identifier is
// the steps joined by "_". Each row names a symbol of the machine's PLC (an array by
// its name, a structure by at least one member): tst_plcpaths checks them against
// tools/plcsim/fixtures/machine.sym. The rows make no accessor and no PlcTag name;
// a value with an accessor belongs in vwvariables_table.h.

#define PLC_PATH2(A, B) PLC_PATH(A##_##B, #A "." #B)
#define PLC_PATH3(A, B, C) PLC_PATH(A##_##B##_##C, #A "." #B "." #C)
#define PLC_PATH4(A, B, C, D) PLC_PATH(A##_##B##_##C##_##D, #A "." #B "." #C "." #D)
#define PLC_GROUP1(A) PLC_GROUP(A, #A ".")
#define PLC_GROUP2(A, B) PLC_GROUP(A##_##B, #A "." #B ".")

// Structures
PLC_GROUP1(V_Maschine)
PLC_GROUP2(V_Maschine, Ag020_LW)
PLC_GROUP2(V_Maschine, Ag044_ER)
PLC_GROUP2(V_Maschine, Ag045_NU)

// Alarm words
PLC_PATH4(V_Maschine, Ma000_Ma, Error, w0)
PLC_PATH4(V_Maschine, Ma000_Ma, Error, w1)
PLC_PATH4(V_Maschine, Ma000_Ma, Error, w2)
PLC_PATH4(V_Maschine, Ma000_Ma, Error, w3)
PLC_PATH4(V_Maschine, Ma000_Ma, Error, w4)
PLC_PATH4(V_Maschine, IO, Error, w0)
PLC_PATH4(V_Maschine, IO, Error, w1)
PLC_PATH3(V_AxisContr_K1, Error, w0)
PLC_PATH3(V_AxisContr_K1, Error, w1)
PLC_PATH3(V_AxisContr_K2, Error, w0)
PLC_PATH3(V_AxisContr_K2, Error, w1)
PLC_PATH3(V_AxisContr_K3, Error, w0)
PLC_PATH3(V_AxisContr_K3, Error, w1)
PLC_PATH3(V_AxisContr_K4, Error, w0)
PLC_PATH3(V_AxisContr_K4, Error, w1)
PLC_PATH3(V_AxisHoeh, Error, w0)
PLC_PATH3(V_AxisAnpr, Error, w0)
PLC_PATH3(V_AxisKOOH, Error, w0)
PLC_PATH3(V_AxisKOOV, Error, w0)
PLC_PATH3(V_AxisKOUH, Error, w0)
PLC_PATH3(V_AxisKOUV, Error, w0)
PLC_PATH3(V_AxisRZOH, Error, w0)
PLC_PATH3(V_AxisRZOV, Error, w0)
PLC_PATH3(V_AxisRZUH, Error, w0)
PLC_PATH3(V_AxisRZUV, Error, w0)
PLC_PATH3(V_AxisLine, Error, w0)
PLC_PATH3(V_Axis3, Error, w0)
PLC_PATH3(V_R3Axis1, Error, w0)
PLC_PATH3(V_R3Axis2, Error, w0)
PLC_PATH3(V_R3Axis3, Error, w0)
PLC_PATH3(V_R3Axis4, Error, w0)

// Machine commands and the loaded program
PLC_PATH3(V_Maschine, Cmd, wCmdTipp)
PLC_PATH4(V_Maschine, Ma000_Ma, Cmd, bStartAchsenPositionieren)
PLC_PATH4(V_Maschine, Ma000_Ma, Cmd, bVorwahlReferenz)
PLC_PATH4(V_Maschine, Ma000_Ma, Cmd, dwVorwahlVonVisu)
PLC_PATH3(V_Maschine, Prog, bProgLoaded)
PLC_PATH3(V_Maschine, Prog, byFraesertyp)
PLC_PATH3(V_Maschine, Prog, byKantentyp)
PLC_PATH3(V_Maschine, Prog, iProgNr)

// Aggregates
PLC_PATH3(V_Maschine, Ag013_KF, diWerkstuecklaenge)
PLC_PATH3(V_Maschine, Ag013_KF, iKettenradFlankeHigh)
PLC_PATH3(V_Maschine, Ag013_KF, iKettenradFlankeLow)
PLC_PATH3(V_Maschine, Ag013_KF, iKettenradSpeedMax)
PLC_PATH3(V_Maschine, Ag013_KF, iKettenradSpeedMin)
PLC_PATH3(V_Maschine, Ag015_KZ, diVisuKantenstaerkeSoll)
PLC_PATH3(V_Maschine, Ag043_KF, diKorrVMotorBuendigObenVert)
PLC_PATH3(V_Maschine, Ag043_KF, diKorrVMotorBuendigUntenVert)
PLC_PATH3(V_Maschine, Ag045_NU, byHorizStateNuttiefe)
PLC_PATH3(V_Maschine, Ag045_NU, byVertStateNuttiefe)
PLC_PATH3(V_Maschine, Ag045_NU, diHorizEichNuttiefeSoll)
PLC_PATH3(V_Maschine, Ag045_NU, diHorizVisuNuttiefeAnzeige)
PLC_PATH3(V_Maschine, Ag045_NU, diHorizVisuNuttiefeSoll)
PLC_PATH3(V_Maschine, Ag045_NU, diVertEichNuttiefeSoll)
PLC_PATH3(V_Maschine, Ag045_NU, diVertVisuNuttiefeAnzeige)
PLC_PATH3(V_Maschine, Ag045_NU, diVertVisuNuttiefeSoll)

// Axes
PLC_PATH2(V_AxisHoeh, diIstPosOhneKorrektur)
PLC_PATH2(V_AxisHoeh, diVisuPositionSoll)
PLC_PATH2(V_AxisLine, diVisuPositionSoll)
PLC_PATH3(V_R3Axis1, cmd, di0x4B_WriteReferenzWithValue)
PLC_PATH2(V_R3Axis1, diIstPosOhneKorrektur)
PLC_PATH3(V_R3Axis2, cmd, di0x4B_WriteReferenzWithValue)
PLC_PATH2(V_R3Axis2, diIstPosOhneKorrektur)

// Operating hours (an array: its elements are "ardwData[0]", ...)
PLC_PATH2(V_rBetriebsstunden, ardwData)

#undef PLC_GROUP2
#undef PLC_GROUP1
#undef PLC_PATH4
#undef PLC_PATH3
#undef PLC_PATH2
