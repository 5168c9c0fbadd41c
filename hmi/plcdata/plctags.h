#pragma once

#include <QString>

class QJSEngine;

// The names of the PLC variables, made from vwvariables_table.h: one constant per PLC
// row, named by its path steps joined by "_" (the accessor
// getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup reads
// HMI::PlcTag::V_Maschine_Prog_bSetup), and Root, the name the others start with.
// The same names reach QML as the singleton PlcTag of the module "PlcTags" 1.0
// (PlcTag.V_Maschine_Prog_bSetup, PlcTag.Root).
namespace HMI::PlcTag {

#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE)
#define VWV_PLC_TAG(ID, NAME) inline constexpr char ID[] = NAME;
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_PLC_TAG
#undef VWV_ACCESSOR

// The name of a PLC variable from its path below the root (HMI::PlcPath::...);
// an empty path gives the root with its trailing dot, the start of every member's name.
QString below(const QString &path);

// Registers the QML singleton (done once per process when the program or a test starts).
void registerQmlSingleton();

} // namespace HMI::PlcTag
