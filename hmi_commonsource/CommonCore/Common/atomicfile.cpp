#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/writeall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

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
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

namespace {

// The file a chain of links ends at (the path itself when it is no link); empty
// when the chain is too long.
QString resolveLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < 40; ++depth) {
        const QByteArray name = QFile::encodeName(current);
        struct stat lst
        {
        };
        if (::lstat(name.constData(), &lst) != 0 || !S_ISLNK(lst.st_mode))
            return current;
        QByteArray buffer(4096, '\0');
        const ssize_t n = ::readlink(name.constData(), buffer.data(), size_t(buffer.size()));
        if (n <= 0 || n >= buffer.size())
            return {};
        buffer.truncate(int(n));
        const QString link = QFile::decodeName(buffer);
        current = QDir::cleanPath(
            QDir::isAbsolutePath(link) ? link : QFileInfo(current).absolutePath() + QLatin1Char('/') + link);
    }
    errno = ELOOP;
    return {};
}

// Whether the mode bits of an existing file allow this process to write it.
bool modeAllowsWriting(const struct stat &st)
{
    const uid_t uid = ::geteuid();
    if (uid == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (st.st_uid == uid)
        return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == ::getegid())
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// mode < 0: an existing file keeps its mode, a new one gets 0644.
bool writeFileAtomicImpl(const QString &path, const QByteArray &contents, int mode,
                         ExistingFile rule = ExistingFile::Replace)
{
    QString resolved = path;
    if (rule == ExistingFile::KeepReadOnlyAndLinks) {
        resolved = resolveLinks(path);
        if (resolved.isEmpty())
            return false;
    }
    const QFileInfo target(resolved);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat st
    {
    };
    const bool exists = ::stat(targetName.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return false; // never replace a folder or a device
    if (exists && rule == ExistingFile::KeepReadOnlyAndLinks && !modeAllowsWriting(st)) {
        errno = EACCES;
        return false;
    }

    QByteArray tmpl = folder + "/." + QFile::encodeName(target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the file is renamed: marks the temporary file as in use.
    ::flock(fd, LOCK_EX);
    bool ok = writeAll(fd, contents.constData(), std::size_t(contents.size())) && ::fsync(fd) == 0;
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

bool writeFileAtomic(const QString &path, const QByteArray &contents, ExistingFile rule)
{
    return writeFileAtomicImpl(path, contents, -1, rule);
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

bool fileHolds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A folder opens for reading too; its size says nothing of the bytes.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    // One byte more than expected shows a file that grew since its size was read.
    const QByteArray onCard = file.read(bytes.size() + 1);
    return file.error() == QFileDevice::NoError && onCard == bytes;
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
    struct stat st
    {
    };
    char last = '\n';
    if (readable && !bytes.startsWith('\n') && ::fstat(fd, &st) == 0 && st.st_size > 0
        && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        out.prepend('\n');
    bool ok = writeAll(fd, out.constData(), std::size_t(out.size())) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool writeExistingFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes.constData(), std::size_t(bytes.size())) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

} // namespace Platform
