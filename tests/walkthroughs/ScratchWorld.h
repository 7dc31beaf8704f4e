#pragma once

#include <filesystem>
#include <string>

// A fresh working directory that shows the built world's files through symbolic links, so the
// game finds its data there and what it writes (saved games) stays out of the built world.
// Saved games already in the world are left out: every run starts with empty slots. It is the
// working directory while the object lives.
class ScratchWorld {
public:
    ScratchWorld() = default;
    ~ScratchWorld();
    ScratchWorld(const ScratchWorld&) = delete;
    ScratchWorld& operator=(const ScratchWorld&) = delete;

    // False, with the reason in *error, when the world is missing or the directory cannot be made.
    bool Create(const std::filesystem::path& world, std::string* error);
    const std::filesystem::path& Path() const { return path_; }

    // The built world of this build tree: $KORVATH_BINARY_DIR/data, else build/data.
    static std::filesystem::path BuiltWorld();

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
