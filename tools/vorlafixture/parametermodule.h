#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

namespace VorlaFixture {

// Writes the machine parameter module "Par<module>.par" (at least two digits) into
// the sandbox's parameter folder: one line "position;value;0" for every position up
// to the highest given, 0 for each position not given. Returns whether it was
// written.
bool writeParameterModule(quint8 module, const QMap<int, qint32> &values);

} // namespace VorlaFixture
