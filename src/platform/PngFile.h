#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace platform {

// Encodes 0xAARRGGBB words (top row first) as PNG bytes; with keepAlpha false the alpha is
// dropped (screenshots of the back buffer). Empty when the size and the pixel count disagree.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb,
                                    bool keepAlpha);

// Done, or why the file was not written.
core::Status WritePngFile(const std::string& path, std::uint32_t width, std::uint32_t height,
                          const std::vector<std::uint32_t>& argb, bool keepAlpha);

} // namespace platform
