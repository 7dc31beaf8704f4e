#pragma once

#include <filesystem>
#include <string>

#include "BuildContext.h"
#include "Canvas.h"

// Runs POV-Ray without a display on one scene and reads the picture back. A missing POV-Ray,
// a failed render or a picture of the wrong size is an error with POV-Ray's own last words.
class PovRenderer {
public:
    enum class Kind { Picture, Mask };

    PovRenderer(std::filesystem::path workDir, Quality quality);

    // Whether the povray program can be started at all; the message says how to get it.
    static bool Available(std::string* error);

    bool Render(const std::string& scene, const std::string& name, Kind kind, Canvas* image, std::string* error) const;

private:
    std::filesystem::path workDir_;
    Quality quality_;
};
