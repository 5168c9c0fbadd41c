#pragma once

#include <QByteArray>
#include <QString>

namespace HMI {

// How a tool's output bytes are read.
enum class ToolOutputEncoding { Latin1, Utf8 };

// A tool's output up to the first NUL byte, as Latin-1 (the machine HMI's reading)
// or as UTF-8 (the updater's).
inline QString decodeToolOutput(QByteArray bytes, ToolOutputEncoding encoding = ToolOutputEncoding::Latin1)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return encoding == ToolOutputEncoding::Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

} // namespace HMI
