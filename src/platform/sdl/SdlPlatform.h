#pragma once

#include <memory>
#include <string>

#include "core/Outcome.h"
#include "platform/Platform.h"

namespace platform {

struct SdlOptions {
    bool windowed = false; // a plain 1024x768 window instead of full-screen desktop
    bool vsync = true;
    std::string title = "Korvath By Merrow";
};

// The real backend: SDL2 window with an OpenGL 3.3 core context, SDL2_mixer, SDL2_ttf.
// The reason when the window or the GL context cannot be made.
core::Outcome<std::unique_ptr<Platform>> CreateSdlPlatform(const SdlOptions& options);

} // namespace platform
