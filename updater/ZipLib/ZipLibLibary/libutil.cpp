/*
 * Reads a file piece by piece into freshly allocated buffers and writes byte blocks back out. Both
 * public readers go through readPiece, one with block size 0 for the bare data, the other with a
 * real block size for a padded buffer. Each call opens and closes the file itself, so the caller
 * carries the offset forward until last comes back true.
 */
#include "updater/ZipLib/ZipLibLibary/libutil.h"
#include "hmi_commonsource/CommonCore/Common/writeall.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool readAll(int fd, unsigned char *buffer, long long length, long long offset)
{
    long long done = 0;
    while (done < length) {
        // pread may deliver less than asked, so the loop goes on from what has arrived; an
        // interrupted call is simply repeated.
        const ssize_t n = ::pread(fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false; // the file became shorter
        done += n;
    }
    return true;
}

} // namespace

// One piece by the common rule. With blockSize > 0 the zeroed buffer is rounded up
// to whole blocks, and a last piece gets one more block for the trailer.
unsigned char *LibUtil::readPiece(const std::string &path, int pieceSize, long long offset, int blockSize,
                                  int *dataLength, int *allocated, bool &last)
{
    if (pieceSize <= 0 || offset < 0 || blockSize < 0)
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st
    {
    };
    // An offset equal to the file size is allowed and yields an empty last piece, which is also
    // how an empty file is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || offset > st.st_size) {
        ::close(fd);
        return nullptr;
    }
    const long long size = st.st_size;
    long long length;
    bool isLast;
    // With 1024000 bytes and pieces of 512000, offset 0 gives a full piece and offset 512000 the
    // last one, so an exact multiple does not end in an extra empty piece.
    if (size > pieceSize && size - offset > pieceSize) {
        length = pieceSize;
        isLast = false;
    } else {
        length = size - offset;
        isLast = true;
    }

    long long allocation = length;
    if (blockSize > 0) {
        // With blocks of 16, 20 bytes round up to 32 and a last piece gets 48; an empty last piece
        // gets 16.
        allocation = blockSize * ((length + blockSize - 1) / blockSize);
        if (isLast)
            allocation += blockSize;
    }
    if (allocation > INT_MAX) {
        ::close(fd);
        return nullptr;
    }
    // At least one byte is requested, so that null can only mean failure; the zeroes from calloc
    // serve as the fill behind the data.
    auto *buffer = static_cast<unsigned char *>(std::calloc(size_t(allocation > 0 ? allocation : 1), 1));
    if (!buffer) {
        ::close(fd);
        return nullptr;
    }
    const bool read = readAll(fd, buffer, length, offset);
    ::close(fd);
    if (!read) {
        std::free(buffer);
        return nullptr;
    }
    // The outputs are set only on success; after a null return they keep their old values.
    last = isLast;
    if (dataLength)
        *dataLength = int(length);
    if (allocated)
        *allocated = int(allocation);
    return buffer;
}

unsigned char *LibUtil::getDataFromFile(const std::string &path, int *length, bool &last, int pieceSize,
                                        long long offset)
{
    return readPiece(path, pieceSize, offset, 0, length, nullptr, last);
}

unsigned char *LibUtil::getDataFromFileWithPadding(const std::string &path, int *bufferSize, int blockSize,
                                                   int *dataLength, bool &last, int pieceSize, long long offset)
{
    if (blockSize <= 0)
        return nullptr;
    return readPiece(path, pieceSize, offset, blockSize, dataLength, bufferSize, last);
}

bool LibUtil::writeDataToFile(const unsigned char *bytes, int length, const std::string &path, bool append)
{
    if (length < 0 || (length > 0 && !bytes))
        return false;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return false;
    bool ok = Platform::writeAll(fd, bytes, std::size_t(length));
    // close stands first in the expression so that it also runs after a failed write, and its own
    // error makes the result false.
    ok = (::close(fd) == 0) && ok;
    return ok;
}
