#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Why the path is not a regular file the game may read ("is a FIFO, not a file"...), or empty
// when it is one. Asks only the file's status, so a FIFO or a device is never waited on; for
// libraries that open files by name themselves.
std::string NotARegularFile(const std::string& path);
// Opens a file for reading only when it is a regular file: a FIFO, a device or a directory is
// refused at once, never opened for a read that would block. A descriptor, or -1 with `error`.
int OpenRegularFile(const std::string& path, std::string* error);
// Reads a whole regular file into `bytes`. kNotFound with a reason when it cannot be opened or
// is not a regular file; kFail when it cannot be read or holds more than `maxBytes`: a bound on
// what a damaged directory can make us hold.
Result ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes,
                     std::string* error = nullptr);
// The same into text.
Result ReadFileText(const std::string& path, std::size_t maxBytes, std::string* text, std::string* error = nullptr);

} // namespace platform
