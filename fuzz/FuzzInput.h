#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the file-reading fuzz targets share: the game reads files by name, so each input is
// written to one scratch file of this process first.
namespace platform {
class HeadlessPlatform;
}

namespace fuzzinput {

// The one headless platform of this process, whose device and sound device the loaders use.
platform::HeadlessPlatform& Platform();

// Sends the game's own stderr lines to /dev/null (the fuzzer's and the sanitizers' reports
// still show), unless KORVATH_FUZZ_VERBOSE is set. Every rejected input would print one.
void QuietGameLog();

// Writes the input to this process's scratch file of that name and returns its path.
const std::string& WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name);

} // namespace fuzzinput
