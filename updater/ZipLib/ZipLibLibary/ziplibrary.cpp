/*
 * Packs a folder's files into a ZIP archive through libzip and gets them out again, tests an
 * archive and adds up its sizes. When packing, the folder walk yields relative paths, each path
 * becomes one or more archive entries, and libzip reads the files only when the archive is closed.
 * A new archive reaches the disk through a callback object that libzip owns and drives with
 * commands; an existing one is changed by libzip itself. When extracting, an entry's name is
 * checked first, then its parent folders are resolved one by one, then its data goes to a
 * temporary file that is renamed at the end. The open archive is the state shared by the steps of
 * an operation, and each way out of an operation has to close or discard it.
 */
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "updater/ZipLib/ZipLibLibary/libutil.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

// One value for all instances, read through getMaxSize. Files of exactly this size still become a
// single entry; only larger ones are split.
int ZipLibrary::m_MaxSize = 200000000;

namespace {

// Bytes asked of libzip per read in writeEntry and testArchive, so memory use does not grow with
// the size of an entry.
constexpr int kChunkSize = 64 * 1024;

// The std::string paths of the public methods hold UTF-8. They become QString for path work, and
// QFile::encodeName makes the form the system calls take.
QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string toStd(const QString &text)
{
    return text.toStdString();
}

void logDebug(const QString &text)
{
    qCDebug(lcZip).noquote() << text;
}

// Uses lstat, so a link counts as existing even when its target is gone. A plain existence test
// would follow the link and report such a name as free.
bool pathExists(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A folder ending in "/", such as the root folder itself, gets no second slash.
QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Compares text only, so both paths must already be canonical. The slash is appended so that whole
// parts match: with root "/a/b", the path "/a/b/c" is inside but "/a/bc" is not.
bool isInside(const QString &root, const QString &path)
{
    // The general test below would look for a path starting with "//" here and refuse everything
    // but the root itself.
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// The file of a new archive as libzip writes it: under a temporary name in its folder,
// through a large buffer whose bytes are handed to writeback as the archive grows, and
// renamed to the archive's name when libzip commits (libzip's own file target writes
// through a small stdio buffer). The bytes are libzip's, unchanged.
class ArchiveSink
{
public:
    explicit ArchiveSink(const QByteArray &path)
        : m_path(path)
    {
        zip_error_init(&m_error);
        m_buffer.reserve(kBuffer);
    }
    ~ArchiveSink()
    {
        // Covers an archive that was begun but never committed: its temporary file is closed and
        // deleted. After a commit there is no descriptor or temporary name left, so nothing
        // happens.
        rollback();
        zip_error_fini(&m_error);
    }
    ArchiveSink(const ArchiveSink &) = delete;
    ArchiveSink &operator=(const ArchiveSink &) = delete;

    static zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto *sink = static_cast<ArchiveSink *>(state);
        // libzip sends this when it drops its last reference to the source, which ends the life of
        // the sink. It is handled outside handle() because the object is gone afterwards.
        if (command == ZIP_SOURCE_FREE) {
            delete sink;
            return 0;
        }
        return sink->handle(data, length, command);
    }

private:
    static constexpr std::size_t kBuffer = std::size_t(1024) * 1024;
    // Once this many new bytes have been written since the last hand-over, flush() starts their
    // writeback.
    static constexpr off_t kWriteBehind = off_t(4) * 1024 * 1024;

    // Keeps the error in m_error, where libzip fetches it with ZIP_SOURCE_ERROR after seeing the
    // -1.
    zip_int64_t fail(int zipError, int systemError)
    {
        zip_error_set(&m_error, zipError, systemError);
        return -1;
    }

    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_STAT: {
            // Only made for an archive that does not exist yet: nothing to read.
            struct stat st
            {
            };
            // libzip takes ZIP_ER_READ together with ENOENT to mean that the archive does not
            // exist, and with ZIP_CREATE then starts an empty one. Another error code here would
            // make zip_open_from_source fail.
            if (::lstat(m_path.constData(), &st) != 0)
                return fail(ZIP_ER_READ, ENOENT);
            // Something appeared under the name since zipFiles looked, so the open is refused.
            return fail(ZIP_ER_EXISTS, 0);
        }
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL:
            return fail(ZIP_ER_READ, ENOENT);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            return begin() ? 0 : fail(ZIP_ER_TMPOPEN, errno);
        case ZIP_SOURCE_WRITE: {
            const auto *bytes = static_cast<const char *>(data);
            // The whole piece is taken before the size is tested, so the buffer can pass kBuffer
            // by up to one write. With 1048566 bytes held and 100 arriving, all 1048666 are
            // flushed together. A disk error can therefore surface at a later write, a seek or the
            // commit.
            m_buffer.insert(m_buffer.end(), bytes, bytes + length);
            if (m_buffer.size() >= kBuffer && !flush())
                return fail(ZIP_ER_WRITE, errno);
            return zip_int64_t(length);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &m_error);
            if (!args)
                return -1;
            // The buffered bytes belong at the old m_offset, so they must be written before it
            // moves. The flush also makes m_offset the true position for SEEK_CUR and brings the
            // file to its full size for the fstat of SEEK_END.
            if (!flush())
                return fail(ZIP_ER_WRITE, errno);
            off_t base = 0;
            if (args->whence == SEEK_CUR) {
                base = m_offset;
            } else if (args->whence == SEEK_END) {
                struct stat st
                {
                };
                if (::fstat(m_fd, &st) != 0)
                    return fail(ZIP_ER_SEEK, errno);
                base = st.st_size;
            } else if (args->whence != SEEK_SET) {
                return fail(ZIP_ER_INVAL, 0);
            }
            if (base + args->offset < 0)
                return fail(ZIP_ER_INVAL, 0);
            m_offset = base + args->offset;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            // The logical position counts bytes not yet written: with m_offset at 1048576 and 30
            // bytes buffered it is 1048606.
            return zip_int64_t(m_offset + off_t(m_buffer.size()));
        case ZIP_SOURCE_COMMIT_WRITE: {
            if (!flush())
                return fail(ZIP_ER_WRITE, errno);
            // The member is cleared before the close, whatever its result, so that a later
            // rollback cannot close the same descriptor number twice.
            const int fd = m_fd;
            m_fd = -1;
            if (::close(fd) != 0)
                return fail(ZIP_ER_WRITE, errno);
            if (::rename(m_temp.constData(), m_path.constData()) != 0)
                return fail(ZIP_ER_RENAME, errno);
            // Cleared only once the rename has succeeded. If the close or the rename fails, the
            // name is still set and rollback() deletes the temporary file.
            m_temp.clear();
            return 0;
        }
        case ZIP_SOURCE_ROLLBACK_WRITE:
            rollback();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // A file that is already missing counts as removed.
            if (::unlink(m_path.constData()) != 0 && errno != ENOENT)
                return fail(ZIP_ER_REMOVE, errno);
            return 0;
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    bool begin()
    {
        // Drops whatever an earlier unfinished write left, so each begin starts with no open
        // descriptor and no stray temporary file.
        rollback();
        for (int attempt = 0; attempt < 100; ++attempt) {
            // The temporary name is the archive's path plus a random suffix, which keeps it in the
            // same folder and so on the same file system, as rename requires. O_EXCL makes a taken
            // name fail with EEXIST, and another is tried.
            const QByteArray name = m_path + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_temp = name;
                m_offset = 0;
                m_end = 0;
                m_handedOver = 0;
                m_buffer.clear();
                return true;
            }
            // Other errors, such as a missing folder or no permission, would not change with a new
            // name. errno stays set for the caller's fail().
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Writes the buffer at m_offset and moves m_offset past it. pwrite may take only part of the
    // bytes, hence the loop; an empty buffer succeeds at once. On failure errno tells the caller
    // why.
    bool flush()
    {
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::pwrite(m_fd, m_buffer.data() + done, m_buffer.size() - done, m_offset);
            if (n < 0 && errno == EINTR)
                continue;
            // A write of nothing sets no errno, so EIO is supplied for the callers that report
            // errno.
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                return false;
            }
            done += std::size_t(n);
            m_offset += n;
        }
        m_buffer.clear();
        // m_end only grows. After a seek back to rewrite earlier bytes m_offset lies below it, and
        // the end of the file must not appear to shrink.
        if (m_offset > m_end)
            m_end = m_offset;
        // With 1 MiB flushes the fourth brings m_end to 4 MiB, and the range from 0 to 4 MiB is
        // handed over. The call starts writeback without waiting for it to finish, and its result
        // is ignored because the data is already with the system.
        if (m_end - m_handedOver >= kWriteBehind) {
            ::sync_file_range(m_fd, m_handedOver, m_end - m_handedOver, SYNC_FILE_RANGE_WRITE);
            m_handedOver = m_end;
        }
        return true;
    }

    // Can be called repeatedly: the members are reset as their resources go, so a second call
    // finds nothing to do.
    void rollback()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
        m_temp.clear();
        m_buffer.clear();
    }

    QByteArray m_path;
    QByteArray m_temp;
    int m_fd = -1;
    std::vector<char> m_buffer;
    off_t m_offset = 0; // where the buffer's bytes go
    off_t m_end = 0; // the end of what is written
    off_t m_handedOver = 0; // writeback was started up to here
    zip_error_t m_error;
};

// A new archive written through ArchiveSink; null when libzip refuses.
zip_t *createArchive(const QString &zipFile)
{
    // The path is made absolute so that a later change of the working directory cannot move the
    // temporary file or the rename target.
    auto *sink = new ArchiveSink(QFile::encodeName(QFileInfo(zipFile).absoluteFilePath()));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(&ArchiveSink::callback, sink, &error);
    if (!source) {
        // Without a source, libzip never took the sink, so it is deleted here. Once the source
        // exists it owns the sink, and once the archive is open it owns the source; deleting the
        // sink by hand then would free it twice.
        delete sink;
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_CREATE, &error);
    if (!archive)
        zip_source_free(source); // frees the sink
    zip_error_fini(&error);
    return archive;
}

// Returns null after logging the reason. The caller owns the archive and ends with zip_discard,
// since a read-only archive has nothing to write back.
zip_t *openForReading(const QString &zipFile, int flags = 0)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | flags, &error);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        logDebug(QStringLiteral("Could not open the archive ") + zipFile + QStringLiteral(": ")
                 + QString::fromUtf8(zip_error_strerror(&zipError)));
        zip_error_fini(&zipError);
    }
    return archive;
}

// An entry name that may become a path below the target folder.
bool isSafeEntryName(const QString &name)
{
    // A leading slash would make the name absolute, and a backslash is a separator on some
    // systems, so both are refused rather than rewritten.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b/c" passes.
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Walks (and creates where missing) the folders below root, one part at a time,
// refusing any part that resolves outside root. folder receives the resolved
// innermost folder.
bool makeFoldersInside(const QString &root, const QStringList &parts, QString &folder)
{
    // root must be canonical, as isInside compares text. Folders created before a later part is
    // refused are left in place.
    QString current = root;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        const QString next = joinPath(current, part);
        const QByteArray encoded = QFile::encodeName(next);
        struct stat st
        {
        };
        // lstat sees a link itself, so no mkdir is tried over it; where it leads is judged below.
        if (::lstat(encoded.constData(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            // EEXIST means that something else created the name in the meantime. It is accepted
            // here and still has to pass the checks below.
            if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST)
                return false;
        }
        const QFileInfo info(next);
        const QString resolved = info.canonicalFilePath();
        // The resolved path is empty for a link without a target. A link to a folder elsewhere
        // fails isInside, and a plain file in place of a folder fails isDir.
        if (resolved.isEmpty() || !isInside(root, resolved) || !QFileInfo(resolved).isDir())
            return false;
        // The walk goes on from the resolved folder. With root "/t" and "/t/a" linking to "/t/x",
        // the part "b" is looked up as "/t/x/b".
        current = resolved;
    }
    folder = current;
    return true;
}

// A hidden temporary file in the folder, created with the usual permissions.
int openTemporary(const QString &folder, QByteArray &name)
{
    const QByteArray base = QFile::encodeName(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = base + "/.unzip-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Returns the descriptor, or -1 with errno set by open for the caller's message. Only a
        // name already taken leads to another attempt.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char *bytes, qint64 length)
{
    // write may accept fewer bytes than offered, so the rest is offered again; an interrupted call
    // is simply repeated.
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, bytes + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Streams one entry into folder/fileName through a temporary file.
bool writeEntry(zip_t *archive, zip_int64_t index, const QString &folder, const QString &fileName, QString &reason)
{
    // On failure, reason holds the first error met, and an existing file of the final name stays
    // as it was, because only the rename touches it.
    zip_file_t *entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!entry) {
        reason = QString::fromUtf8(zip_strerror(archive));
        return false;
    }
    QByteArray temp;
    const int fd = openTemporary(folder, temp);
    if (fd < 0) {
        reason = qt_error_string(errno);
        zip_fclose(entry);
        return false;
    }

    bool ok = true;
    std::vector<char> chunk(kChunkSize);
    for (;;) {
        const zip_int64_t n = zip_fread(entry, chunk.data(), chunk.size());
        // Damaged data, including a CRC mismatch found when the entry's end is reached, shows up
        // as a negative count. The entry therefore has to be read to its end before the rename.
        if (n < 0) {
            reason = QString::fromUtf8(zip_file_strerror(entry));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(fd, chunk.data(), n)) {
            reason = qt_error_string(errno);
            ok = false;
            break;
        }
    }
    const int closed = zip_fclose(entry);
    if (ok && closed != 0) {
        reason = QStringLiteral("read error");
        ok = false;
    }
    // Closing can report a write error that was held back until now, so it is checked before the
    // rename. The close happens in any case, but an earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        reason = qt_error_string(errno);
        ok = false;
    }
    // The system's rename replaces a file or link of the final name, never writing
    // through a link.
    if (ok && ::rename(temp.constData(), QFile::encodeName(joinPath(folder, fileName)).constData()) != 0) {
        reason = qt_error_string(errno);
        ok = false;
    }
    // After a failure only the temporary file is removed.
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

// Extracts one entry under the given name below the target folder.
bool extractEntry(zip_t *archive, zip_int64_t index, const QString &targetDirectory, const QString &name)
{
    if (!isSafeEntryName(name)) {
        qCWarning(lcZip).noquote() << QStringLiteral("Entry not extracted, its name leads outside the target folder: ")
                + name;
        return false;
    }
    // The target is resolved first, so that a target folder which is itself a link still works
    // with isInside.
    const QString root = QFileInfo(targetDirectory).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // "a/b/" gives the parts a and b and no file; "a/b.txt" gives the part a and the file name
    // "b.txt". A name that passed the check and does not end in a slash has at least one part, so
    // takeLast never meets an empty list.
    const bool folderEntry = name.endsWith(QLatin1Char('/'));
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString fileName;
    if (!folderEntry)
        fileName = parts.takeLast();
    QString folder;
    if (!makeFoldersInside(root, parts, folder)) {
        qCWarning(lcZip).noquote() << QStringLiteral("Entry not extracted, its folder lies outside the target folder: ")
                + name;
        return false;
    }
    // For a folder entry, creating the folders was the whole job.
    if (folderEntry)
        return true;
    QString reason;
    if (!writeEntry(archive, index, folder, fileName, reason)) {
        qCWarning(lcZip).noquote() << QStringLiteral("Entry not extracted: ") + name + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

} // namespace

long long ZipLibrary::getMaxSize()
{
    return m_MaxSize;
}

void ZipLibrary::setMaxSizeForTest(int size)
{
    // Applies to every instance. The value must be positive: zipFiles advances through a large
    // file by this amount, and with 0 it would never reach the end.
    m_MaxSize = size;
}

bool ZipLibrary::zipDirectory(const QString &directory, const QString &zipFile, const QStringList &excluded,
                              bool overwrite, bool append, bool recursive)
{
    const QFileInfo folderInfo(directory);
    if (!folderInfo.isDir()) {
        logDebug(QStringLiteral("directory doesn't exist"));
        return false;
    }
    if (overwrite && append) {
        logDebug(QStringLiteral("overriding and appending cannot be used simulatinously"));
        return false;
    }
    // With append set, a missing archive is no error; zipFiles then creates it.
    if (!pathExists(zipFile)) {
        logDebug(QStringLiteral("Succesfull: zipFile does not exist"));
    } else if (overwrite) {
        // Removed before the folder is listed, so an old archive lying inside that folder is not
        // packed into the new one, and zipFiles finds the name free.
        if (!QFile::remove(zipFile)) {
            logDebug(QStringLiteral("zipFile could not be removed"));
            return false;
        }
    } else if (!append) {
        logDebug(QStringLiteral("zipFile already exists"));
        return false;
    }

    // cleanPath drops a trailing slash, so that recorded paths keep their leading one: from
    // "/d/src/" the base becomes "/d/src", and "/d/src/x/y.txt" is recorded as "/x/y.txt".
    const QString folder = QDir::cleanPath(folderInfo.absoluteFilePath());
    std::vector<std::string> paths;
    getDirectoryContent(folder, &paths, folder, recursive, excluded);
    if (paths.empty()) {
        logDebug(QStringLiteral("no files found to zip"));
        return false;
    }
    const bool ok = zipFiles(paths, toStd(zipFile), toStd(folder));
    logDebug(ok ? QStringLiteral("zipDirectory finished") : QStringLiteral("zipping failed"));
    return ok;
}

void ZipLibrary::getDirectoryContent(const QString &directory, std::vector<std::string> *paths, const QString &base,
                                     bool recursive, const QStringList &excluded)
{
    if (!paths)
        return;
    // Holds the canonical paths of the folders open on the current walk. Base and start folder are
    // put in first, so a link back to either is caught.
    QSet<QString> walking;
    for (const QString &folder : {base, directory}) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            walking.insert(canonical);
    }
    gather(directory, paths, base, recursive, excluded, walking);
}

void ZipLibrary::gather(const QString &directory, std::vector<std::string> *paths, const QString &base, bool recursive,
                        const QStringList &excluded, QSet<QString> &walking)
{
    const QDir dir(directory);
    // Links are not resolved here, so files below a linked folder are recorded under the link's
    // name and still start with base.
    const QString absolute = dir.absolutePath();
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        const QString path = joinPath(absolute, file.fileName());
        bool skip = false;
        for (const QString &text : excluded) {
            // The text is looked for in the full absolute path, so it can also match a folder
            // above the zipped one. Folders are not tested themselves; they are walked, and their
            // files drop out one by one.
            if (path.contains(text, Qt::CaseSensitive)) {
                skip = true;
                break;
            }
        }
        if (skip)
            continue;
        const QString relative = path.startsWith(base) ? path.mid(base.size()) : path;
        paths->push_back(toStd(relative));
    }
    if (!recursive)
        return;

    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &sub : folders) {
        const QString path = joinPath(absolute, sub.fileName());
        const QString canonical = sub.canonicalFilePath();
        if (canonical.isEmpty())
            continue;
        if (walking.contains(canonical)) {
            qCWarning(lcZip).noquote() << QStringLiteral(
                                              "Folder link not followed, it leads back into the folder being "
                                              "zipped: ")
                    + path;
            continue;
        }
        // Removed again after the subfolder is done, so the set describes a branch and not
        // everything visited. Two sibling links to one folder are both packed, while a link inside
        // that folder back to itself is skipped.
        walking.insert(canonical);
        gather(path, paths, base, recursive, excluded, walking);
        walking.remove(canonical);
    }
}

bool ZipLibrary::zipFiles(std::vector<std::string> &paths, const std::string &zipFile, const std::string &base)
{
    // Nothing to add counts as success, and no archive is created or touched.
    if (paths.empty())
        return true;

    int error = 0;
    // A new archive goes through the large-buffer writer; entries added to an existing
    // one go through libzip's own file target.
    zip_t *archive = pathExists(fromStd(zipFile))
        ? zip_open(QFile::encodeName(fromStd(zipFile)).constData(), ZIP_CREATE, &error)
        : createArchive(fromStd(zipFile));
    if (!archive) {
        logDebug(QStringLiteral("mz_zip_add_mem_to_archive_file_in_place failed!"));
        return false;
    }
    const QString baseFolder = fromStd(base);
    const long long maxSize = getMaxSize();
    for (const std::string &recorded : paths) {
        const QString relative = fromStd(recorded);
        // The two are joined without a separator, which is why recorded paths have to begin with
        // "/".
        const QString file = baseFolder + relative;
        const QByteArray encoded = QFile::encodeName(file);

        // A file that is gone or cannot be read ends the run.
        struct stat st
        {
        };
        // The descriptor serves only to test that the file can be read and to take its size;
        // libzip opens the file by name later. Opening a folder for reading succeeds too, so the
        // regular-file test is needed.
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
        const bool readable = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (fd >= 0)
            ::close(fd);
        if (!readable) {
            logDebug(QStringLiteral("ZipLibrary::zipFilesfile : This File has a Problem an will not be in the ZIP: ")
                     + file);
            // Discarding drops all entries added so far; an existing archive keeps its old
            // content, as nothing is written before zip_close.
            zip_discard(archive);
            return false;
        }

        // Entry names are relative, and extractEntry would refuse a name with a leading slash.
        QString name = relative;
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        const long long size = st.st_size;
        const bool split = size > maxSize;
        long long offset = 0;
        for (int piece = 0;; ++piece) {
            // With the limit at 200000000, a file of 450000000 bytes gives pieces of 200000000,
            // 200000000 and 50000000. One of 400000000 gives exactly two, with no empty third. An
            // empty file is a single entry of length 0.
            const bool last = !(size > maxSize && size - offset > maxSize);
            const long long length = last ? size - offset : maxSize;
            const QString entryName = split ? name + QStringLiteral("_#%1").arg(piece) : name;
            // The piece is read from the file when the archive is written, not held here.
            zip_source_t *source = zip_source_file(archive, encoded.constData(), zip_uint64_t(offset),
                                                   length > 0 ? zip_int64_t(length) : 0);
            zip_int64_t index = -1;
            if (source) {
                // Without the overwrite flag libzip refuses a name the archive already holds, so
                // appending such a file ends the run. After a successful add the archive owns the
                // source; after a failed one it is still ours to free.
                index = zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
                if (index < 0)
                    zip_source_free(source);
            }
            if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0) {
                logDebug(QStringLiteral("mz_zip_add_mem_to_archive_file_in_place failed!"));
                zip_discard(archive);
                return false;
            }
            if (last)
                break;
            offset += length;
        }
    }
    // Here the files are read and the archive is written, so this is the slow step and the one
    // where most disk errors appear. A failed close leaves the archive open: its message is read
    // first, then it is discarded.
    if (zip_close(archive) != 0) {
        logDebug(QStringLiteral("mz_zip_add_mem_to_archive_file_in_place failed!"));
        logDebug(QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    return true;
}

bool ZipLibrary::unzipDirectory(const QString &zipFile, const QString &targetDirectory, bool overwrite)
{
    return unzipFiles(toStd(zipFile), toStd(targetDirectory), overwrite);
}

bool ZipLibrary::unzipFiles(const std::string &zipFile, const std::string &targetDirectory, bool overwrite)
{
    const QString archivePath = fromStd(zipFile);
    const QString target = fromStd(targetDirectory);
    if (!QFileInfo(archivePath).isFile()) {
        logDebug(QStringLiteral("zipFile doesn't exist"));
        return false;
    }
    if (!QFileInfo(target).isDir()) {
        logDebug(QStringLiteral("target dir doesn't exist"));
        return false;
    }
    zip_t *archive = openForReading(archivePath);
    if (!archive)
        return false;

    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!raw) {
            zip_discard(archive);
            return false;
        }
        const QString name = QString::fromUtf8(raw);
        // Tested at the first entry alone, so a refusal comes before anything has been extracted.
        if (i == 0 && !overwrite && pathExists(joinPath(target, name))) {
            zip_discard(archive);
            return false;
        }
        // One failed entry does not stop the rest; the result reports that something is missing.
        if (!extractEntry(archive, i, target, name))
            ok = false;
    }
    zip_discard(archive);
    return ok;
}

QStringList ZipLibrary::getZippedFiles(const QString &zipFile)
{
    // Answers for a missing archive without the log message that openForReading would write.
    if (!QFileInfo::exists(zipFile))
        return {};
    return getFilesInArchive(zipFile);
}

QStringList ZipLibrary::getFilesInArchive(const QString &zipFile)
{
    zip_t *archive = openForReading(zipFile);
    if (!archive)
        return {};
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!raw) {
            // A name that cannot be read makes the whole list empty, so a caller never gets a
            // partial one.
            zip_discard(archive);
            return {};
        }
        const QString name = QString::fromUtf8(raw);
        if (!name.endsWith(QLatin1Char('/')))
            names << name;
    }
    zip_discard(archive);
    return names;
}

bool ZipLibrary::extractFiles(const QStringList &entries, const QString &zipFile, const QString &targetDirectory)
{
    if (!QFileInfo(zipFile).isFile() || !QFileInfo(targetDirectory).isDir())
        return false;
    return extractFilesFromArchive(entries, zipFile, targetDirectory);
}

bool ZipLibrary::extractFilesFromArchive(const QStringList &entries, const QString &zipFile,
                                         const QString &targetDirectory)
{
    zip_t *archive = openForReading(zipFile);
    if (!archive)
        return false;
    bool ok = true;
    for (const QString &name : entries) {
        // First match in archive order, letters compared without case.
        const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0)
            continue; // not in the archive: no file, no error
        // The requested spelling is used for the file: asking for "A.TXT" where the archive holds
        // "a.txt" writes "A.TXT".
        if (!extractEntry(archive, index, targetDirectory, name))
            ok = false;
    }
    zip_discard(archive);
    return ok;
}

bool ZipLibrary::testArchive(const QString &zipFile)
{
    const QFileInfo info(zipFile);
    if (!info.isFile() || info.size() == 0)
        return false;
    // ZIP_CHECKCONS adds libzip's checks of the archive's structure at opening; the loop below
    // then covers the data. An archive that opens without entries passes.
    zip_t *archive = openForReading(zipFile, ZIP_CHECKCONS);
    if (!archive)
        return false;
    bool ok = true;
    std::vector<char> chunk(kChunkSize);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_file_t *entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!entry) {
            ok = false;
            break;
        }
        // The data is read only to make libzip unpack it and compare the CRC; the chunk is
        // overwritten each time.
        for (;;) {
            const zip_int64_t n = zip_fread(entry, chunk.data(), chunk.size());
            if (n < 0) {
                logDebug(QStringLiteral("Archive test failed at ")
                         + QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)) + QStringLiteral(": ")
                         + QString::fromUtf8(zip_file_strerror(entry)));
                ok = false;
                break;
            }
            if (n == 0)
                break;
        }
        if (zip_fclose(entry) != 0)
            ok = false;
    }
    zip_discard(archive);
    return ok;
}

long long ZipLibrary::getUnpackedSize(const QString &zipFile)
{
    if (!QFileInfo(zipFile).isFile())
        return -1;
    zip_t *archive = openForReading(zipFile);
    if (!archive)
        return -1;
    long long total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The size comes from the archive's directory, so nothing is unpacked. The valid bit must
        // be tested, since libzip may leave the field unset. Pieces of a split file add up to its
        // full size.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            // Replaces the partial sum, which would otherwise look like a real total.
            total = -1;
            break;
        }
        total += (long long)stat.size;
    }
    zip_discard(archive);
    return total;
}

bool ZipLibrary::createFile(const std::string &path, const void *data, int size)
{
    if (!data)
        return false;
    const QString file = fromStd(path);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    // For "/a/b/c.bin" the last slash is at 4 and the folder is "/a/b". At 0 the folder is the
    // root, and at -1 the path has none, so neither needs creating.
    if (slash > 0) {
        const QString folder = file.left(slash);
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
            return false;
    }
    return LibUtil::writeDataToFile(static_cast<const unsigned char *>(data), size,
                                    QFile::encodeName(file).toStdString(), false);
}
