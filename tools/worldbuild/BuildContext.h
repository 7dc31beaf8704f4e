#pragma once

#include <filesystem>
#include <string>

class Progress;

enum class Quality { Draft, Final };

// What every part of the world build is handed: where the sources are, where its files go
// (a staging directory, published only when the whole build succeeded) and how good they
// must look.
struct BuildContext {
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    Quality quality = Quality::Draft;
    Progress* progress = nullptr;
    // When set, a PNG copy of every background lands here, for looking at the rooms.
    std::filesystem::path previewDir;
    // Renders come from and go to the user's cache of pictures (off with --no-cache).
    bool useRenderCache = true;
};
