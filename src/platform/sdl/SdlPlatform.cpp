/*
 * Hands the options to SdlWindow, whose object serves as the returned Platform.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlWindow.h"

namespace platform {

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options, std::string* error)
{
    return SdlWindow::Create(options, error);
}

} // namespace platform
