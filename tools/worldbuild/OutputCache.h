#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Keeps a built world keyed by its source digest, in the output directory and in the user's
// cache directory ($XDG_CACHE_HOME/korvath/<key>, or ~/.cache/korvath/<key>), so an unchanged
// world, even in a fresh clone, is never built twice. The output directory is also the
// game's working directory: files the build did not make there (saved games) are left alone.
class OutputCache {
public:
    OutputCache(std::filesystem::path outDir, std::string key);

    // The output directory already holds this key's files.
    bool IsCurrent() const;
    // Copies this key's files from the user cache into the output directory, if cached there.
    bool RestoreFromUserCache(std::string* error);
    // Moves the files of a finished build from `staging` into the output directory, replacing
    // the files of the previous build, then keeps a copy in the user cache.
    bool Publish(const std::filesystem::path& staging, std::string* error);

    // Empty when neither XDG_CACHE_HOME nor HOME is set.
    static std::filesystem::path UserCacheRoot();
    std::filesystem::path UserCacheEntry() const;

private:
    std::vector<std::string> ReadManifest(const std::filesystem::path& dir) const;
    bool ReplaceOutput(const std::filesystem::path& from, bool move, std::string* error);
    void StoreInUserCache();
    void TrimUserCache(const std::filesystem::path& root) const;

    std::filesystem::path outDir_;
    std::string key_;
};
