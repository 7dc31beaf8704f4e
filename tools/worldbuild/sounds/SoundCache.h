#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Rendered sounds kept by the digest of what made them ($XDG_CACHE_HOME/korvath/sounds), so
// a world whose rooms changed does not play its music through the synthesiser again, and
// both qualities share one rendering. Entries are written whole or not at all.
class SoundCache {
public:
    // `root` empty: nothing is kept.
    explicit SoundCache(std::filesystem::path root);
    static std::filesystem::path UserDefault();

    using Make = std::function<bool(std::vector<std::uint8_t>*, std::string*)>;
    // The bytes kept under `key`, or those `make` produces (then kept). False with make's error.
    bool Fetch(const std::string& key, const Make& make, std::vector<std::uint8_t>* bytes, std::string* error,
               bool* cached = nullptr) const;
    // Drops all but the `keep` most recently used entries.
    void Trim(std::size_t keep) const;

private:
    std::filesystem::path root_;
};
