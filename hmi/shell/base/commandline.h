#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace HMI {

// The arguments of the form key=value after the program name. An argument counts
// only when it splits at "=" into exactly two non-empty parts; a later argument
// replaces an earlier one of the same key (keys are case-sensitive).
QHash<QString, QString> keyValueArguments(const QStringList &arguments);

// The PLC address of the arguments (key "PLC"), or "127.0.0.1".
QString plcAddressFromArguments(const QStringList &arguments);

} // namespace HMI
