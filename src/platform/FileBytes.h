#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace platform {

// Why the path is not a regular file the game may read ("is a FIFO, not a file"...), or empty
// when it is one. Asks only the file's status, so a FIFO or a device is never waited on; for
// libraries that open files by name themselves.
std::string NotARegularFile(const std::string& path);
// Opens a file for reading only when it is a regular file: a FIFO, a device or a directory is
// refused at once, never opened for a read that would block. A descriptor, or the reason.
core::Outcome<int> OpenRegularFile(const std::string& path);
// Reads a whole regular file, or says why not: it cannot be opened, is not a regular file,
// cannot be read or holds more than `maxBytes` (a bound on what a damaged directory can make us hold).
core::Outcome<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes);
// The same as text.
core::Outcome<std::string> ReadFileText(const std::string& path, std::size_t maxBytes);

} // namespace platform
