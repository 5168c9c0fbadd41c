/*
 * Repeats write() until the buffer is out; a length of 0 succeeds without any call.
 */
#include "hmi_commonsource/CommonCore/Common/writeall.h"

#include <cerrno>
#include <unistd.h>

namespace Platform {

bool writeAll(int fd, const void *bytes, std::size_t length)
{
    const auto *data = static_cast<const char *>(bytes);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        // After 4 of 10 bytes, the next call starts at data + 4 with 6 left.
        done += std::size_t(n);
    }
    return true;
}

} // namespace Platform
