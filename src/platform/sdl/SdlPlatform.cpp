/*
 * Builds the SDL window and hands it over as the Platform interface, passing on the reason if that
 * fails.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlWindow.h"

namespace platform {

core::Outcome<std::unique_ptr<Platform>> CreateSdlPlatform(const SdlOptions& options)
{
    core::Outcome<std::unique_ptr<SdlWindow>> window = SdlWindow::Create(options);
    if (!window) return core::Fail(window.Reason());
    return std::unique_ptr<Platform>(window.TakeValue());
}

} // namespace platform
