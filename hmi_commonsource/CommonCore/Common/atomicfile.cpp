#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += n;
    }
    return true;
}

void syncFolder(const QByteArray &folder)
{
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Removes the temporary files of earlier writes of the target that were cut off
// (a kill or a power cut between creating and renaming them). A writer holds a lock
// on its temporary file until it is renamed, so a file whose lock can be taken has
// no writer any more.
void removeStaleTemporaries(const QByteArray &folder, const QByteArray &targetName)
{
    const QByteArray prefix = "." + targetName + ".";
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

namespace {

// mode < 0: an existing file keeps its mode, a new one gets 0644.
bool writeFileAtomicImpl(const QString &path, const QByteArray &contents, int mode)
{
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat st {};
    const bool exists = ::stat(targetName.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return false; // never replace a folder or a device

    QByteArray tmpl = folder + "/." + QFile::encodeName(target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the file is renamed: marks the temporary file as in use.
    ::flock(fd, LOCK_EX);
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (ok && mode >= 0)
        ok = ::fchmod(fd, mode_t(mode) & 07777) == 0;
    else if (ok && exists)
        ::fchmod(fd, st.st_mode & 07777);
    else if (ok)
        ::fchmod(fd, 0644);
    if (ok)
        ok = ::rename(tmpl.constData(), targetName.constData()) == 0;
    if (!ok) {
        ::unlink(tmpl.constData());
        ::close(fd);
        return false;
    }
    ::close(fd); // the data is synced already; the name is the target's now
    syncFolder(folder);
    removeStaleTemporaries(folder, QFile::encodeName(target.fileName()));
    return true;
}

} // namespace

bool writeFileAtomic(const QString &path, const QByteArray &contents)
{
    return writeFileAtomicImpl(path, contents, -1);
}

bool writeFileAtomic(const QString &path, const QByteArray &contents, unsigned mode)
{
    return writeFileAtomicImpl(path, contents, int(mode & 07777));
}

void syncFolder(const QString &folder)
{
    syncFolder(QFile::encodeName(folder));
}

bool writeTextFileAtomic(const QString &path, const QString &text)
{
    return writeFileAtomic(path, text.toUtf8());
}

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool readable = fd >= 0;
    if (fd < 0)
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A file cut off inside a line (a power cut during an earlier append) gets the
    // line ended first, so that the new bytes start a line of their own.
    QByteArray out = bytes;
    struct stat st {};
    char last = '\n';
    if (readable && !bytes.startsWith('\n') && ::fstat(fd, &st) == 0 && st.st_size > 0
        && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        out.prepend('\n');
    bool ok = writeAll(fd, out) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool writeExistingFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

} // namespace Platform
