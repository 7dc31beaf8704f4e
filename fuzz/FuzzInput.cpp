/*
 * Holds what the fuzz targets share for the life of the process: a headless platform built on
 * first use, and one scratch path per input name.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/headless/HeadlessPlatform.h"

namespace fuzzinput {

platform::HeadlessPlatform& Platform()
{
    static platform::HeadlessPlatform platform;
    return platform;
}

void QuietGameLog()
{
    if (std::getenv("KORVATH_FUZZ_VERBOSE") != nullptr) return;
    // libFuzzer took its own handle on stderr at start; sanitizers write to the descriptor.
    if (std::FILE* sink = std::fopen("/dev/null", "w")) stderr = sink;
}

const std::string& WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    static std::map<std::string, std::string> paths;
    std::string& path = paths[name];
    // The process id in the path keeps fuzzers running side by side from overwriting each other's
    // input.
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() / ("korvath-fuzz-" + std::to_string(getpid()) + "-" + name))
                   .string();
    }
    // Opening with "wb" empties the file, so a shorter input leaves no tail of the last one.
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

} // namespace fuzzinput
