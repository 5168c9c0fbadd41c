/*
 * Puts a read() of its own in front of the C library's, so that tests can make reads of chosen
 * files fail. The setters store names and byte limit under a mutex and raise an atomic flag.
 * read() looks at that flag, then finds the descriptor's file name, and fails, shortens or passes
 * on the request.
 */
#include "testing/support/readfault.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// Guards g_names and g_afterBytes; g_armed is atomic so that unarmed reads take no lock.
std::mutex g_mutex;
QList<QByteArray> g_names;
qint64 g_afterBytes = 0;
std::atomic<bool> g_armed {false};

using ReadFunction = ssize_t (*)(int, void *, size_t);

ReadFunction nextRead()
{
    // RTLD_NEXT skips this definition; calling read by name would recurse.
    static ReadFunction next = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
    return next;
}

// Whether fd is an open file of the faulted name; its offset before the read.
bool faulted(int fd, off_t *offset)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    // readlink does not terminate the string.
    target[n] = '\0';
    const char *slash = std::strrchr(target, '/');
    const char *name = slash ? slash + 1 : target;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_names.contains(QByteArray(name)))
        return false;
    *offset = ::lseek(fd, 0, SEEK_CUR);
    return true;
}

} // namespace

namespace TestSupport {

void failReadsOf(const QString &fileName, qint64 afterBytes)
{
    failReadsOfEach(fileName.isEmpty() ? QStringList() : QStringList {fileName}, afterBytes);
}

void failReadsOfEach(const QStringList &fileNames, qint64 afterBytes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_names.clear();
    for (const QString &name : fileNames)
        if (!name.isEmpty())
            g_names.append(QFile::encodeName(name));
    g_afterBytes = afterBytes;
    g_armed = !g_names.isEmpty();
}

} // namespace TestSupport

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    off_t offset = 0;
    if (g_armed.load() && faulted(fd, &offset)) {
        qint64 limit = 0;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            limit = g_afterBytes;
        }
        // With a limit of 100, a read of 64 at offset 60 is cut to 40, and the next one, at 100,
        // fails.
        if (offset >= limit) {
            errno = EIO;
            return -1;
        }
        // Deliver up to the limit; the next read fails.
        count = std::min<size_t>(count, size_t(limit - offset));
    }
    return nextRead()(fd, buffer, count);
}
