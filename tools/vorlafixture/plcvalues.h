#pragma once

#include "hmi/plcdata/plctags.h"

#include <QString>
#include <QVariant>

// The PLC values of a backend test, named as the HMI names them.
namespace VorlaFixture {

// The start of every PLC variable's name: kHmi + "V_Maschine.Prog.bSetup".
inline const QString kHmi = HMI::PlcTag::below(QString());

// Stores the value of the PLC variable at that path below the root (as kHmi + path) in
// the data service, as an update from the PLC does.
void setPlc(const QString &path, const QVariant &value);

// A text of the set-up pop-up screen in the installed language.
QString popupText(const char *key);

} // namespace VorlaFixture
