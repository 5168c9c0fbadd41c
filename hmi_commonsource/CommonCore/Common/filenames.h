#pragma once

#include <QString>

namespace Platform {

// One file-name component of a value that is used in a path (a machine or serial
// number from a setting): characters other than ASCII letters, digits, ".", "_" and
// "-" become "_", and "." or ".." as a whole becomes "_". An empty value stays
// empty; a plain number comes back unchanged.
QString fileNameComponent(const QString &value);

} // namespace Platform

namespace Common {

// The rule for a name that an operator types or a file supplies and that becomes
// one file name: not empty, no leading ".", no "/" or "\", no control characters,
// at most 255 bytes in UTF-8.
bool isPlainFileName(const QString &name);

} // namespace Common
