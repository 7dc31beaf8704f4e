#pragma once

#include <filesystem>
#include <string>

#include "platform/RenderDevice.h"

namespace platform {

// Writes the device's back buffer as a PNG named by the local date and time into `directory`
// (made private to the player when missing) and says where on stderr. The path written, or
// empty (after a line saying why) when it could not be.
std::string SaveScreenshot(RenderDevice& device, const std::filesystem::path& directory);

} // namespace platform
