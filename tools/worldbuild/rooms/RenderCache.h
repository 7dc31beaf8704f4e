#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "interface/Canvas.h"

// Keeps every picture POV-Ray made, named by a digest of what made it (the scene, the command
// line, POV-Ray's version and the font the scene's letters use), in the user's cache directory.
// A world rebuilt after a change elsewhere (a sound, one room's camera, the tool's code) renders
// only the scenes that changed. Without a cache directory nothing is kept.
class RenderCache {
public:
    // `root` empty: the cache keeps nothing. `rendererVersion` tells POV-Ray builds apart.
    RenderCache(std::filesystem::path root, std::string rendererVersion);

    std::string Key(const std::vector<std::string>& args, const std::string& scene) const;
    // The kept picture of `key` into *image; false when there is none (or it cannot be read).
    bool Fetch(const std::string& key, Canvas* image) const;
    // Keeps a copy of the picture file made for `key`; a failure only costs a later render.
    void Store(const std::string& key, const std::filesystem::path& picture) const;

    // Most pictures kept; the least recently used go first.
    static constexpr std::size_t kKeptPictures = 1500;

private:
    std::filesystem::path PathOf(const std::string& key) const;
    void Trim() const;

    std::filesystem::path root_;
    std::string rendererVersion_;
};
