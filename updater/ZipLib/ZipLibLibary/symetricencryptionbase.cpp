#include "updater/ZipLib/ZipLibLibary/symetricencryptionbase.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "updater/ZipLib/ZipLibLibary/cipherkeys.h"
#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTrailerMarkerFirst = 6;
constexpr int kTrailerMarkerLast = 11;

bool pathExists(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The target of one cipher run: a hidden temporary file in the target's folder,
// open for the whole run, renamed to the target only by commit().
class PendingTarget
{
    PendingTarget(const PendingTarget &) = delete;
    PendingTarget &operator=(const PendingTarget &) = delete;

public:
    explicit PendingTarget(const QString &target)
        : m_target(QFile::encodeName(QFileInfo(target).absoluteFilePath()))
    {
        const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            const QByteArray name =
                folder + "/.cipher-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_temp = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
        m_folder = folder;
    }

    ~PendingTarget()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
    }

    bool isOpen() const { return m_fd >= 0; }

    bool write(const unsigned char *bytes, int length)
    {
        int done = 0;
        while (done < length) {
            const ssize_t n = ::write(m_fd, bytes + done, size_t(length - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += int(n);
        }
        // What is written goes to the disk's writeback while the next pieces are
        // enciphered; the sync of commit() then has little left to wait for.
        m_written += length;
        if (m_written - m_handedOver >= kWriteBehind) {
            ::sync_file_range(m_fd, m_handedOver, m_written - m_handedOver, SYNC_FILE_RANGE_WRITE);
            m_handedOver = m_written;
        }
        return true;
    }

    // Syncs and closes the file and gives it the target name, unless a file of
    // that name appeared meanwhile.
    bool commit()
    {
        if (m_fd < 0)
            return false;
        bool ok = ::fsync(m_fd) == 0;
        ok = (::close(m_fd) == 0) && ok;
        m_fd = -1;
        if (!ok)
            return false;
        if (::renameat2(AT_FDCWD, m_temp.constData(), AT_FDCWD, m_target.constData(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return false;
            // A file system without the no-replace rename.
            struct stat st
            {
            };
            if (::lstat(m_target.constData(), &st) == 0 || ::rename(m_temp.constData(), m_target.constData()) != 0)
                return false;
        }
        m_temp.clear();
        const int dfd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }

private:
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temp;
    int m_fd = -1;
    static constexpr off_t kWriteBehind = off_t(4) * 1024 * 1024;
    off_t m_written = 0;
    off_t m_handedOver = 0;
};

// The source of one cipher run, opened once for the whole run. Its size is taken at
// the start; every piece is read into the one buffer of the run, which holds the
// largest piece (a last piece with its trailer block).
class PieceSource
{
public:
    explicit PieceSource(const QString &source)
        : m_fd(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st
        {
        };
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            m_size = st.st_size;
    }
    ~PieceSource()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PieceSource(const PieceSource &) = delete;
    PieceSource &operator=(const PieceSource &) = delete;

    // A regular file that could be opened.
    bool isOpen() const { return m_size >= 0; }
    long long size() const { return m_size; }

    // Reads length bytes from offset to the start of the buffer; false when the file
    // ends before (it became shorter) or cannot be read.
    bool read(unsigned char *buffer, long long length, long long offset) const
    {
        long long done = 0;
        while (done < length) {
            const ssize_t n = ::pread(m_fd, buffer + done, size_t(length - done), off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

private:
    int m_fd = -1;
    long long m_size = -1;
};

struct FreeDeleter
{
    void operator()(unsigned char *p) const { std::free(p); }
};
using PieceBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

bool keysReady()
{
    if (CipherKeys::isConfigured())
        return true;
    qCCritical(lcZip).noquote() << QStringLiteral("Cipher keys not configured");
    return false;
}

} // namespace

bool SymetricEncryptionBase::versionCheck(const QString &, const QString &)
{
    return true;
}

bool SymetricEncryptionBase::encryptFile(const QString &source, const QString &target)
{
    if (!keysReady())
        return false;
    if (pathExists(target))
        return false;
    if (!QFileInfo::exists(source))
        return false;

    const PieceSource in(source);
    if (!in.isOpen())
        return false;
    PendingTarget out(target);
    if (!out.isOpen())
        return false;
    // The piece rule of LibUtil::getDataFromFileWithPadding: full pieces while more
    // than a piece remains, then the rest in a zeroed buffer of whole blocks with room
    // for the trailer block.
    PieceBuffer buffer(static_cast<unsigned char *>(std::calloc(size_t(m_pieceSize) + 2 * size_t(m_blockSize), 1)));
    if (!buffer)
        return false;
    const long long size = in.size();
    long long offset = 0;
    for (;;) {
        const bool last = !(size > m_pieceSize && size - offset > m_pieceSize);
        const long long length = last ? size - offset : m_pieceSize;
        long long bufferSize = m_blockSize * ((length + m_blockSize - 1) / m_blockSize);
        if (last)
            bufferSize += m_blockSize;
        if (!in.read(buffer.get(), length, offset))
            return false;
        std::memset(buffer.get() + length, 0, size_t(bufferSize - length));
        if (!encryptMsg(buffer.get(), int(bufferSize), int(length)))
            return false;
        if (!out.write(buffer.get(), int(bufferSize)))
            return false;
        if (last)
            break;
        offset += m_pieceSize;
    }
    return out.commit();
}

bool SymetricEncryptionBase::decryptFile(const QString &source, const QString &target)
{
    if (!keysReady())
        return false;
    if (pathExists(target))
        return false;
    if (!QFileInfo::exists(source))
        return false;
    const PieceSource in(source);
    if (!in.isOpen())
        return false;

    // The writer makes containers of whole blocks, the last piece at least one block.
    const long long size = in.size();
    if (size < m_blockSize || size % m_blockSize != 0) {
        qCWarning(lcZip).noquote() << QStringLiteral("Damaged container refused: ") + source;
        return false;
    }

    PendingTarget out(target);
    if (!out.isOpen())
        return false;
    PieceBuffer buffer(static_cast<unsigned char *>(std::malloc(size_t(m_pieceSize) + size_t(m_blockSize))));
    if (!buffer)
        return false;
    long long offset = 0;
    for (;;) {
        const long long remaining = size - offset;
        const bool lastPiece = remaining <= m_pieceSize + m_blockSize;
        int length = lastPiece ? int(remaining) : m_pieceSize;
        if (!in.read(buffer.get(), length, offset))
            return false;
        if (!decryptMsg(buffer.get(), &length, lastPiece)) {
            qCWarning(lcZip).noquote() << QStringLiteral("Damaged container refused: ") + source;
            return false;
        }
        if (!out.write(buffer.get(), length))
            return false;
        if (lastPiece)
            break;
        offset += m_pieceSize;
    }

    const QString libraryVersion = ZipLibVersion::text();
    qCDebug(lcZip).noquote() << QStringLiteral("Decrypting with version: ") + libraryVersion;
    qCDebug(lcZip).noquote() << QStringLiteral("Encrypted with version: ") + encryptionVersion();
    if (!versionCheck(encryptionVersion(), libraryVersion))
        return false;
    return out.commit();
}

QString SymetricEncryptionBase::encryptionVersion() const
{
    return QStringLiteral("V%1.%2.%3.%4").arg(m_version[0]).arg(m_version[1]).arg(m_version[2]).arg(m_version[3]);
}

void SymetricEncryptionBase::addPadding(unsigned char *buffer, int bufferSize, int dataLength)
{
    if (!buffer || bufferSize < m_blockSize)
        return;
    unsigned char *trailer = buffer + bufferSize - m_blockSize;
    trailer[1] = static_cast<unsigned char>(bufferSize - dataLength - m_blockSize);
    for (int i = 0; i < 4; ++i)
        trailer[2 + i] = static_cast<unsigned char>(ZipLibVersion::kNumbers[i]);
    for (int i = kTrailerMarkerFirst; i <= kTrailerMarkerLast; ++i)
        trailer[i] = 0x01;
}

int SymetricEncryptionBase::getPaddingDataLength(unsigned char *buffer, int length)
{
    if (!buffer || length < m_blockSize)
        return -1;
    const unsigned char *trailer = buffer + length - m_blockSize;
    bool marked = false;
    for (int i = kTrailerMarkerFirst; i <= kTrailerMarkerLast; ++i)
        marked = marked || trailer[i] == 0x01;
    if (!marked)
        return length;
    const int fill = trailer[1];
    if (fill >= m_blockSize || length - fill - m_blockSize < 0)
        return -1;
    for (int i = 0; i < 4; ++i)
        m_version[i] = trailer[2 + i];
    return length - fill - m_blockSize;
}
