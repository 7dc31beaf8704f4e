#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BuildContext.h"
#include "interface/Canvas.h"
#include "rooms/RenderCache.h"

// Runs POV-Ray without a display on one scene and reads the picture back. A missing POV-Ray,
// a failed render or a picture of the wrong size is an error with POV-Ray's own last words.
// A scene rendered before, with the same settings, comes from the user's cache of pictures.
class PovRenderer {
public:
    enum class Kind { Picture, Mask };

    PovRenderer(std::filesystem::path workDir, Quality quality, bool useCache = false);

    // Whether the povray program can be started at all; the message says how to get it.
    static bool Available(std::string* error);

    bool Render(const std::string& scene, const std::string& name, Kind kind, Canvas* image, std::string* error) const;

private:
    std::vector<std::string> Arguments(const std::string& pov, const std::string& png, Kind kind) const;
    // What `povray --version` says, asked once per run.
    static const std::string& Version();

    std::filesystem::path workDir_;
    Quality quality_;
    RenderCache cache_;
};
