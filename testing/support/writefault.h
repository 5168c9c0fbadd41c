#pragma once

#include <QString>

namespace TestSupport {

// Makes writes to files in this folder (the folder itself, not below it) fail with
// ENOSPC, as on a full card: the test executable's write() sits in front of the C
// library's. A new file can still be created and renamed; nothing reaches it. An
// empty folder ends the fault. Writes to other files pass unchanged.
void failWritesIn(const QString &folder);

} // namespace TestSupport
