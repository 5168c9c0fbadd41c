#pragma once

#include <QString>

namespace Common {

// The rule for a name that an operator types or a file supplies and that becomes
// one file name: not empty, no leading ".", no "/" or "\", no control characters,
// at most 255 bytes in UTF-8.
bool isPlainFileName(const QString &name);

} // namespace Common
