/*
 * Checks that a test process runs in a sandbox and gives tests their helpers for files, signals
 * and process state. initTestProcess() has to run first: it checks PANEL_ROOT and only then marks
 * the process for the system seam. The path helpers build on the panel root that the platform code
 * took up, while the waiting helpers poll /proc or a file until a time limit.
 */
#include "testing/support/testsupport.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

namespace {

[[noreturn]] void refuse(const char *why)
{
    std::fprintf(stderr, "test refused to run outside a sandbox: %s\n", why);
    std::fflush(stderr);
    std::abort();
}

} // namespace

void initTestProcess()
{
    const QByteArray rootEnv = qgetenv("PANEL_ROOT");
    if (rootEnv.isEmpty())
        refuse("PANEL_ROOT is not set");
    // The canonical path has links and ".." resolved, so /tmp/x/../../home is judged as /home; it
    // is empty for a path that does not exist.
    const QString root = QFileInfo(QString::fromLocal8Bit(rootEnv)).canonicalFilePath();
    if (root.isEmpty() || root == QLatin1String("/"))
        refuse("PANEL_ROOT is \"/\" or does not exist");

    // The folder the launcher made the sandbox in (not the TMPDIR it exports, which
    // lies inside the sandbox).
    QString base = QString::fromLocal8Bit(qgetenv("PANEL_SANDBOX_BASE"));
    if (base.isEmpty())
        base = QStringLiteral("/tmp");
    base = QFileInfo(base).canonicalFilePath();
    if (base.isEmpty() || base == QLatin1String("/"))
        refuse("the sandbox base folder is \"/\" or missing");
    // The added slash keeps siblings out: with base /tmp, /tmp/run1 passes, while /tmpfoo/run1 and
    // /tmp itself do not.
    if (!root.startsWith(base + QLatin1Char('/')))
        refuse("PANEL_ROOT is not below the system temp folder");
    if (Platform::panelRoot().isEmpty())
        refuse("the panel root was not taken up");

    // Reached only when the checks above have passed, since refuse() does not return.
    Platform::System::markTestProcess();
}

QString sandboxRoot()
{
    return Platform::panelRoot();
}

QString stubFolder()
{
    return sandboxRoot() + QStringLiteral("/stubs");
}

QString sandboxPath(const QString &panelAbsolutePath)
{
    return Platform::panelPath(panelAbsolutePath);
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A file with "a" and "b" on two ended lines splits into "a", "b" and an empty string, which
    // is dropped. An empty file gives an empty list, just like a missing one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList systemActions()
{
    return readLines(Platform::System::recordFilePath());
}

bool setImmutable(const QString &path, bool on)
{
    // Read access is enough for the flag calls, and an immutable file could not be opened for
    // writing to clear its flag.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The current flags are the starting point, so the file's other attributes are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool waitForSignalHandler(qint64 pid, int signal, int timeoutMs)
{
    if (pid <= 0 || signal < 1 || signal > 64)
        return false;
    // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM, 15, gives 0x4000.
    const quint64 bit = quint64(1) << (signal - 1);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("SigCgt:"))
                continue;
            bool ok = false;
            const quint64 caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            if (ok && (caught & bit))
                return true;
        }
        // Tested after a look at the mask, so even a limit of 0 checks once.
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
}

bool waitForFileText(const QString &path, const QString &text, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return true;
        // Sleeps without processing Qt events, so the text cannot come from this thread's own
        // event loop.
        QThread::msleep(100);
    }
    return false;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint64 inodeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

QStringList libraryMappings(const QString &fileNamePrefix)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The list is not empty here, so a test that expects no mapping fails instead of passing
    // unchecked.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps not readable)")};
    QStringList found;
    // Each line ends with the mapped file's path, if any.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.lastIndexOf('/');
        if (slash >= 0 && QString::fromLocal8Bit(line.mid(slash + 1)).startsWith(fileNamePrefix))
            found << QString::fromLocal8Bit(line);
    }
    return found;
}

} // namespace TestSupport
