/*
 * Carries out actions on the machine, with one gate in front of each: redirected below a panel
 * root, a call is written to the record file and at most a stub from that root runs; in a test
 * process without a root it is refused; otherwise it is real. The redirection is tested first, so
 * a test process with a root still gets its stubs and records. Tools share one lookup that decides
 * whether an executable lies inside the root, while erasing a device checks the resolved path
 * itself before it opens and overwrites it.
 */
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::System {

namespace {

// Atomic because actions may be asked for from several threads; once set, it stays set until the
// process ends.
std::atomic_bool g_testProcess {false};

QMutex &recordMutex()
{
    static QMutex mutex;
    return mutex;
}

void record(const QString &line)
{
    if (!isSandboxed())
        return;
    // The lock keeps a line and its line end together when several threads record. The sync puts
    // each entry on the disk before the action it describes goes on.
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
    QStringList parts {program};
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
    // A name with a slash is tested as given, a bare name is looked up in PATH.
    QString found = program.contains(QLatin1Char('/'))
        ? (QFileInfo(program).isExecutable() ? QFileInfo(program).absoluteFilePath() : QString())
        : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return {};
    // Links are resolved on both sides, so a link inside the root that points to a host tool is
    // turned down. The added slash keeps a root "/tmp/a" from accepting "/tmp/ab/mount".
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

ProcessResult runTool(const QString &program, const QStringList &arguments, const ProcessOptions &options)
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
    // Recorded before the run, so the entry exists even if the tool hangs or fails.
    record(QStringLiteral("tool %1").arg(joined(program, arguments)));
    return runProcess(executable, arguments, options);
}

// The executable a start of program runs: the stub inside the root while redirected
// (recorded as verb), the bare name on the panel. Empty when the start is refused.
static QString startableExecutable(const QString &program, const QStringList &arguments, const QString &verb)
{
    if (isSandboxed()) {
        QString executable = sandboxedExecutable(program);
        record(QStringLiteral("%1 %2").arg(executable.isEmpty() ? QStringLiteral("refused") : verb,
                                           joined(program, arguments)));
        return executable;
    }
    return isTestProcess() ? QString() : program;
}

QProcess *startTool(const QString &program, const QStringList &arguments, QObject *parent)
{
    const QString executable = startableExecutable(program, arguments, QStringLiteral("start"));
    if (executable.isEmpty())
        return nullptr;
    auto *process = new QProcess(parent);
    process->start(executable, arguments);
    // Blocks only until the tool has started, not until it ends. On failure the object is deleted
    // here, so parent keeps no dead child.
    if (!process->waitForStarted()) {
        delete process;
        return nullptr;
    }
    return process;
}

void disposeWhenFinished(QProcess *process)
{
    if (!process)
        return;
    // The process is also the context object, so the connection goes away with it. Deletion is
    // deferred because this runs inside the object's own signal.
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, [process] {
        process->terminate();
        process->deleteLater();
    });
}

bool startToolDetached(const QString &program, const QStringList &arguments)
{
    const QString executable = startableExecutable(program, arguments, QStringLiteral("detached"));
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments);
}

ProcessResult runShellCommand(const QString &commandLine, const ProcessOptions &options)
{
    if (!isSandboxed()) {
        if (isTestProcess())
            return refused(QStringLiteral("refused in a test process: %1").arg(commandLine));
        return runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine}, options);
    }
    // Quotes are honoured, but shell operators become plain arguments: "ls | wc" runs the stub for
    // ls with "|" and "wc".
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
    // The sync above is needed because this call does not flush file systems itself. On success it
    // does not return, so a caller that gets an answer here gets false.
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

namespace {

// A retain memory is a few hundred KiB at most; a device that takes more than this
// is not one (a misconfigured path such as a null device would never fill up).
constexpr qint64 kEraseLimit = qint64(256) * 1024 * 1024;

// A regular file ends at its known size: 100000 bytes take one block of 65536 and one of 34464. A
// device ends where it stops taking data, and after 4096 full blocks of 64 KiB, which is the
// limit, the erase fails.
EraseResult zeroOpenFile(int fd, bool regularFile, qint64 regularSize)
{
    static const QByteArray zeros(64 * 1024, '\0');
    qint64 written = 0;
    for (;;) {
        qint64 chunk = zeros.size();
        if (regularFile) {
            if (written >= regularSize)
                break;
            chunk = qMin(chunk, regularSize - written);
        } else if (written >= kEraseLimit) {
            return EraseResult::Failed;
        }
        const ssize_t n = ::write(fd, zeros.constData(), size_t(chunk));
        if (n < 0) {
            // Interrupted before anything was written, so the same block is tried again.
            if (errno == EINTR)
                continue;
            if (errno == ENOSPC && !regularFile)
                break; // end of the device
            return EraseResult::Failed;
        }
        written += n;
        // For a device a short write marks its end; for a regular file it means that bytes within
        // the known size were not overwritten.
        if (n < chunk) {
            if (regularFile)
                return EraseResult::Failed;
            break; // end of the device
        }
    }
    // EINVAL means that the device does not support syncing, which is no failure of the erase.
    return ::fsync(fd) == 0 || errno == EINVAL ? EraseResult::Erased : EraseResult::Failed;
}

} // namespace

EraseResult eraseDevice(const QString &panelDevicePath, bool allowRegularFile)
{
    const QString devicePath = QDir::cleanPath(panelPath(panelDevicePath));
    if (isSandboxed()) {
        record(QStringLiteral("erase-device %1").arg(panelDevicePath));
        // Links are followed: the device itself must lie inside the root.
        const QFileInfo info(devicePath);
        // A missing path has no canonical form, so the cleaned one is tested, from which cleanPath
        // has already removed any "..".
        const QString real = info.exists() ? info.canonicalFilePath() : devicePath;
        const QString root = QFileInfo(panelRoot()).canonicalFilePath();
        if (root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
            return EraseResult::Failed;
    } else if (isTestProcess()) {
        return EraseResult::Failed;
    }

    const QByteArray path = QFile::encodeName(devicePath);
    struct stat before
    {
    };
    if (::stat(path.constData(), &before) != 0)
        return errno == ENOENT ? EraseResult::Missing : EraseResult::Failed;
    const bool device = S_ISCHR(before.st_mode) || S_ISBLK(before.st_mode);
    const bool regularFile = S_ISREG(before.st_mode) && allowRegularFile;
    // Decided before opening, since merely opening some other kinds of file has effects: a FIFO
    // without a reader would block here.
    if (!device && !regularFile)
        return EraseResult::NotADevice;

    // No O_CREAT and no O_TRUNC: the device or file must exist and keep its size.
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? EraseResult::Missing : EraseResult::Failed;
    struct stat opened
    {
    };
    EraseResult result = EraseResult::Failed;
    // The path may have come to name something else between stat and open. Only if device and
    // inode still match is the descriptor the object whose type was checked; otherwise nothing is
    // written and the result stays Failed.
    if (::fstat(fd, &opened) == 0 && opened.st_dev == before.st_dev && opened.st_ino == before.st_ino)
        result = zeroOpenFile(fd, regularFile, qint64(opened.st_size));
    ::close(fd);
    return result;
}

} // namespace Platform::System
