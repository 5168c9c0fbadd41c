#pragma once

#include <QString>

namespace HMI {

// The trace log of the start-up and of long operations.
class CExceptionLog
{
public:
    // One trace line with the code position.
    static void writeMemory(const QString &text);
};

} // namespace HMI
