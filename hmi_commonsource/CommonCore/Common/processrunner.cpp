#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace Platform {

ProcessResult runProcess(const QString &program, const QStringList &arguments, const ProcessOptions &options)
{
    ProcessResult result;
    QProcess process;
    if (options.cLocale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(env);
    }
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (options.discardStandardOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    else if (options.forwardStandardOutput)
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);

    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    if (!options.standardInput.isEmpty())
        process.write(options.standardInput);
    process.closeWriteChannel();

    if (!process.waitForFinished(options.timeoutMs < 0 ? -1 : options.timeoutMs)) {
        if (process.state() != QProcess::NotRunning) {
            result.timedOut = true;
            result.errorText = QStringLiteral("%1 timed out after %2 ms").arg(program).arg(options.timeoutMs);
            process.kill();
            process.waitForFinished(-1);
        }
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (!result.timedOut) {
        if (process.exitStatus() == QProcess::CrashExit) {
            result.crashed = true;
            result.errorText = QStringLiteral("%1 crashed").arg(program);
        } else {
            result.exitCode = process.exitCode();
        }
    }
    return result;
}

} // namespace Platform
