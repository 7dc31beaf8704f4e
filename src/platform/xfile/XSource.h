#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/xfile/XDocument.h"

namespace platform {

// The bytes after an X file's header, decompressed when the file is compressed.
struct XSource {
    XFileFormat format;
    std::string_view body;
    std::string inflated;         // owns body for a compressed file
    std::size_t headerBytes = 16; // where body starts in the file (for byte offsets)
    std::string error;

    // Reads the header; false with error set when the file cannot be read.
    bool Open(std::string_view file, std::size_t maxBytes);
};

} // namespace platform
