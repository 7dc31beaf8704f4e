#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A 128-bit digest (two independent 64-bit FNV-1a lanes) of the world's sources: every file
// under the content directory (relative name and bytes, in name order) plus extra texts such
// as the tool's code digest and the quality. It names the cached output.
class SourceDigest {
public:
    void Add(std::string_view bytes);
    // False with a message when a file cannot be read.
    bool AddTree(const std::filesystem::path& root, std::string* error);
    std::string Hex() const;

private:
    std::uint64_t a_ = 0xcbf29ce484222325ull;
    std::uint64_t b_ = 0x84222325cbf29ce4ull;
};
