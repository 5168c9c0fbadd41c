#pragma once

#include <QByteArray>
#include <QString>

namespace HMI {

// A tool's output as Latin-1 up to the first NUL byte.
inline QString decodeToolOutput(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

} // namespace HMI
