/*
 * Makes writes to files in one folder fail as if the disk were full. It defines write() itself,
 * which the dynamic linker finds ahead of the C library's when linked into the executable, and
 * passes other calls on to the next definition. failWritesIn() sets the folder and arms the check;
 * an empty name disarms it.
 */
#include "testing/support/writefault.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex g_mutex;
QByteArray g_folder;
std::atomic<bool> g_armed {false};

using WriteFunction = ssize_t (*)(int, const void *, size_t);

WriteFunction nextWrite()
{
    // RTLD_NEXT finds the definition after this one; calling write() by name would recurse.
    static WriteFunction next = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
    return next;
}

// Whether fd is an open file directly in the faulted folder.
bool faulted(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    const char *slash = std::strrchr(target, '/');
    if (!slash)
        return false;
    // For /a/b/file this is /a/b, so files in subfolders are not hit.
    const QByteArray folder(target, int(slash - target));
    std::lock_guard<std::mutex> lock(g_mutex);
    return !g_folder.isEmpty() && folder == g_folder;
}

} // namespace

namespace TestSupport {

void failWritesIn(const QString &folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Links are resolved because /proc/self/fd shows real paths.
    QString clean = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    if (clean.isEmpty() && !folder.isEmpty())
        clean = QDir::cleanPath(folder);
    g_folder = QFile::encodeName(clean);
    g_armed = !g_folder.isEmpty();
}

} // namespace TestSupport

extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    // The flag is tested first, so unarmed writes take no lock; descriptors 0 to 2 are passed on
    // even when armed.
    if (g_armed.load() && fd > 2 && faulted(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return nextWrite()(fd, buffer, count);
}
