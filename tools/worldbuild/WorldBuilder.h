#pragma once

#include <filesystem>
#include <string>

#include "BuildContext.h"
#include "Progress.h"

// The whole build: decides from the source digest whether anything must be made, makes every
// file of the world into a staging directory and publishes it into the output directory and
// the user cache. A failed step stops the build and leaves the previous output in place.
class WorldBuilder {
public:
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path outDir;
        Quality quality = Quality::Draft;
        bool useCache = true;
        std::filesystem::path previewDir;
    };

    explicit WorldBuilder(Options options);
    bool Run();

    // The digest naming this build's output (content, the tool's code, the quality).
    std::string Key(std::string* error) const;

private:
    bool BuildAll(const BuildContext& context);

    Options options_;
    Progress progress_;
};
