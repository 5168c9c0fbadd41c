/*
 * Finds out whether a process runs by starting pidof with its name and judging by the output
 * alone: text before the first NUL byte means yes, and the exit code plays no part.
 */
#include "chelper.h"

#include "processrunner.h"

namespace HMI {

namespace {
constexpr int kPidofTimeoutMs = 30000;
}

bool CHelper::checkIfProcessIsRunning_ByName(const QString &name)
{
    const Platform::ProcessResult result =
        Platform::runProcess(QStringLiteral("pidof"), {name}, Platform::ProcessOptions::withTimeout(kPidofTimeoutMs));
    QByteArray output = result.standardOutput;
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    return !QString::fromLatin1(output).isEmpty();
}

} // namespace HMI
