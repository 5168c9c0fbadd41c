#include "systemseam.h"

#include "atomicfile.h"
#include "panelpaths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <sys/reboot.h>
#include <unistd.h>

namespace Platform::System {

namespace {

std::atomic_bool g_testProcess{false};

QMutex &recordMutex()
{
    static QMutex mutex;
    return mutex;
}

void record(const QString &line)
{
    if (!isSandboxed())
        return;
    QMutexLocker lock(&recordMutex());
    QFile file(recordFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line.toUtf8());
    file.write("\n");
    file.flush();
    ::fsync(file.handle());
}

QString joined(const QString &program, const QStringList &arguments)
{
    QStringList parts{program};
    parts += arguments;
    return parts.join(QLatin1Char(' '));
}

ProcessResult refused(const QString &why)
{
    ProcessResult result;
    result.errorText = why;
    return result;
}

// While redirected: the executable found for program, only when it lies in the root.
QString sandboxedExecutable(const QString &program)
{
    const QString found = program.contains(QLatin1Char('/'))
        ? (QFileInfo(program).isExecutable() ? QFileInfo(program).absoluteFilePath() : QString())
        : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return {};
    const QString real = QFileInfo(found).canonicalFilePath();
    const QString root = QFileInfo(panelRoot()).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return {};
    return found;
}

} // namespace

QString recordFilePath()
{
    return panelRoot() + QStringLiteral("/system-actions.log");
}

void markTestProcess()
{
    g_testProcess = true;
}

bool isTestProcess()
{
    return g_testProcess;
}

ProcessResult runTool(const QString &program, const QStringList &arguments,
                      const ProcessOptions &options)
{
    if (!isSandboxed()) {
        if (isTestProcess())
            return refused(QStringLiteral("refused in a test process: %1").arg(program));
        return runProcess(program, arguments, options);
    }
    const QString executable = sandboxedExecutable(program);
    if (executable.isEmpty()) {
        record(QStringLiteral("refused %1").arg(joined(program, arguments)));
        return refused(QStringLiteral("no stub for %1 inside the panel root").arg(program));
    }
    record(QStringLiteral("tool %1").arg(joined(program, arguments)));
    return runProcess(executable, arguments, options);
}

ProcessResult runShellCommand(const QString &commandLine, const ProcessOptions &options)
{
    if (!isSandboxed()) {
        if (isTestProcess())
            return refused(QStringLiteral("refused in a test process: %1").arg(commandLine));
        return runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine}, options);
    }
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) {
        record(QStringLiteral("refused shell"));
        return refused(QStringLiteral("empty command line"));
    }
    const QString program = words.takeFirst();
    const QString executable = sandboxedExecutable(program);
    if (executable.isEmpty()) {
        record(QStringLiteral("refused shell %1").arg(commandLine));
        return refused(QStringLiteral("no stub for %1 inside the panel root").arg(program));
    }
    record(QStringLiteral("shell %1").arg(commandLine));
    return runProcess(executable, words, options);
}

bool reboot()
{
    if (isSandboxed()) {
        record(QStringLiteral("reboot"));
        return true;
    }
    if (isTestProcess())
        return false;
    ::sync();
    return ::reboot(RB_AUTOBOOT) == 0;
}

bool writeDevice(const QString &devicePath, const QByteArray &data)
{
    if (isSandboxed()) {
        record(QStringLiteral("write-device %1 %2").arg(devicePath).arg(data.size()));
        return true;
    }
    if (isTestProcess())
        return false;
    return writeExistingFile(devicePath, data);
}

} // namespace Platform::System
