#pragma once

#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QVariant>

// The machine's built-in alarm table, complete before main() runs and never changed
// afterwards.
namespace Alarms {

// Name of an alarm word (the HMI tag of a 16-bit PLC error word, or
// "Alarm.M_Intern_W0B00") to one row per defined bit: {"bitNr": "0".."15",
// "alarmKey": key}. A lookup returns the rows of a word from bit 15 down to bit 0.
extern QMultiMap<QString, QVariant> alarmMap;

// Alarm key to its definition {"group", "textVal", "ID", "class", "param"}.
extern QMap<QString, QVariant> alarmInfo;

} // namespace Alarms
