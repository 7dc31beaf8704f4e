#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Reads a whole file into `bytes`. Fails with a reason when it cannot be opened or read, or
// when it holds more than `maxBytes`: a bound on what a damaged directory can make us hold.
Result ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes,
                     std::string* error = nullptr);

} // namespace platform
