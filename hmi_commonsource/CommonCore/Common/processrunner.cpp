#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QElapsedTimer>
#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// The tools are started with posix_spawn, which does not copy this process's memory
// map the way fork does: the panel programs are large and their start-up runs tools
// dozens of times, so a fork per run cost more than the tool itself.
namespace Platform {

namespace {

// A descriptor closed when it goes out of scope.
struct Fd
{
    int fd = -1;
    Fd() = default;
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }
    void reset(int to = -1)
    {
        if (fd >= 0)
            ::close(fd);
        fd = to;
    }
};

bool makePipe(Fd *readEnd, Fd *writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd->reset(fds[0]);
    writeEnd->reset(fds[1]);
    return true;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Reads what the descriptor has now; false at its end or on an error.
bool readAvailable(int fd, QByteArray *into)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into->append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Writing to a tool that has ended must not end this program. Other parts of the
// programs still start tools through QProcess, which ignores the signal for the whole
// process on its first start; this helper does the same, so that nothing depends on
// which of the two ran first.
void ignoreBrokenPipes()
{
    static const bool done = [] {
        struct sigaction current
        {
        };
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore
            {
            };
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGPIPE, &ignore, nullptr);
        }
        return true;
    }();
    (void)done;
}

int openProcessFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// The environment of the tool: this program's, with LC_ALL=C on request.
QVector<QByteArray> toolEnvironment(bool cLocale)
{
    QVector<QByteArray> env;
    for (char **e = environ; e && *e; ++e) {
        if (cLocale && std::strncmp(*e, "LC_ALL=", 7) == 0)
            continue;
        env.append(QByteArray(*e));
    }
    if (cLocale)
        env.append(QByteArrayLiteral("LC_ALL=C"));
    return env;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ProcessResult runProcess(const QString &program, const QStringList &arguments, const ProcessOptions &options)
{
    ProcessResult result;
    ignoreBrokenPipes();

    const QByteArray file = program.toLocal8Bit();
    QVector<QByteArray> argStore;
    argStore.reserve(arguments.size() + 1);
    argStore.append(file);
    for (const QString &argument : arguments)
        argStore.append(argument.toLocal8Bit());
    QVector<char *> argv;
    argv.reserve(argStore.size() + 1);
    for (QByteArray &a : argStore)
        argv.append(a.data());
    argv.append(nullptr);

    QVector<QByteArray> envStore = toolEnvironment(options.cLocale);
    QVector<char *> envp;
    envp.reserve(envStore.size() + 1);
    for (QByteArray &e : envStore)
        envp.append(e.data());
    envp.append(nullptr);

    Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
    const bool pipeOut = !options.discardStandardOutput && !options.forwardStandardOutput;
    if (!makePipe(&inRead, &inWrite) || (pipeOut && !makePipe(&outRead, &outWrite)) || !makePipe(&errRead, &errWrite)) {
        result.errorText = program + QStringLiteral(": no pipe for its input and output: ") + systemError(errno);
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, inRead.fd, STDIN_FILENO);
    if (pipeOut)
        posix_spawn_file_actions_adddup2(&actions, outWrite.fd, STDOUT_FILENO);
    else if (options.discardStandardOutput)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errWrite.fd, STDERR_FILENO);
    const QByteArray workingDirectory = options.workingDirectory.toLocal8Bit();
    if (!workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.constData());
    // The tool starts with the broken-pipe signal at its default, as a shell's would.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int spawnError = posix_spawnp(&pid, file.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    inRead.reset();
    outWrite.reset();
    errWrite.reset();
    if (spawnError != 0) {
        result.errorText = program + QStringLiteral(": ") + systemError(spawnError);
        return result;
    }
    result.started = true;

    // The tool's end is seen through its process descriptor; where the kernel has
    // none, the loop looks for it every few milliseconds.
    Fd processFd;
    processFd.reset(openProcessFd(pid));
    if (options.standardInput.isEmpty())
        inWrite.reset();
    else
        setNonBlocking(inWrite.fd);
    if (outRead.fd >= 0)
        setNonBlocking(outRead.fd);
    setNonBlocking(errRead.fd);

    QElapsedTimer timer;
    timer.start();
    int written = 0;
    int status = 0;
    bool ended = false;
    while (!ended) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        int wait = processFd.fd >= 0 ? -1 : 5;
        if (options.timeoutMs >= 0) {
            const qint64 left = options.timeoutMs - timer.elapsed();
            if (left <= 0) {
                result.timedOut = true;
                break;
            }
            wait = wait < 0 ? int(left) : qMin(wait, int(left));
        }
        pollfd fds[4];
        int count = 0;
        if (processFd.fd >= 0)
            fds[count++] = {processFd.fd, POLLIN, 0};
        const int outAt = outRead.fd >= 0 ? count : -1;
        if (outAt >= 0)
            fds[count++] = {outRead.fd, POLLIN, 0};
        const int errAt = errRead.fd >= 0 ? count : -1;
        if (errAt >= 0)
            fds[count++] = {errRead.fd, POLLIN, 0};
        const int inAt = inWrite.fd >= 0 ? count : -1;
        if (inAt >= 0)
            fds[count++] = {inWrite.fd, POLLOUT, 0};
        const int ready = ::poll(fds, nfds_t(count), wait);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        if (outAt >= 0 && fds[outAt].revents && !readAvailable(outRead.fd, &result.standardOutput))
            outRead.reset();
        if (errAt >= 0 && fds[errAt].revents && !readAvailable(errRead.fd, &result.standardError))
            errRead.reset();
        if (inAt >= 0 && fds[inAt].revents) {
            if (!(fds[inAt].revents & POLLOUT)) {
                inWrite.reset(); // the tool no longer reads its input
            } else {
                const ssize_t n = ::write(inWrite.fd, options.standardInput.constData() + written,
                                          size_t(options.standardInput.size() - written));
                if (n > 0)
                    written += int(n);
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || written >= options.standardInput.size())
                    inWrite.reset(); // all written, or the tool no longer reads
            }
        }
    }

    if (!ended) {
        if (result.timedOut)
            result.errorText = QStringLiteral("%1 timed out after %2 ms").arg(program).arg(options.timeoutMs);
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }
    // What the tool wrote before it ended; a process it left behind may hold the
    // pipes open, so nothing waits for their end.
    if (outRead.fd >= 0)
        (void)readAvailable(outRead.fd, &result.standardOutput);
    if (errRead.fd >= 0)
        (void)readAvailable(errRead.fd, &result.standardError);

    if (!result.timedOut) {
        if (WIFSIGNALED(status) || !ended) {
            result.crashed = true;
            result.errorText = QStringLiteral("%1 crashed").arg(program);
        } else if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        }
    }
    return result;
}

} // namespace Platform
