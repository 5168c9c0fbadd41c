#pragma once

#include <cstddef>

namespace Platform {

// Writes every byte to the descriptor, writing again after an interrupted or short
// write. False on any other error, or when the descriptor takes no more bytes.
bool writeAll(int fd, const void *bytes, std::size_t length);

} // namespace Platform
