#pragma once

// The paths of PLC variables below the root (HMI::PlcTag::Root), made from
// plcpaths_table.h, for the screens that name a variable by its path: the path
// V_Maschine.Prog.bProgLoaded is HMI::PlcPath::V_Maschine_Prog_bProgLoaded, the
// structure V_Maschine.Ag045_NU. (with its trailing dot) HMI::PlcPath::V_Maschine_Ag045_NU.
// Pages read the same constants from the singleton PlcPath of the module "PlcPaths" 1.0.
namespace HMI::PlcPath {

#define PLC_PATH(ID, PATH) inline constexpr char ID[] = PATH;
#define PLC_GROUP(ID, PATH) inline constexpr char ID[] = PATH;
#include "hmi/plcdata/plcpaths_table.h"
#undef PLC_GROUP
#undef PLC_PATH

// Registers the QML singleton (done once per process when the program or a test starts).
void registerQmlSingleton();

} // namespace HMI::PlcPath
