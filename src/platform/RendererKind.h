#pragma once

#include <string_view>

namespace platform {

// Whether the GL renderer's name (GL_RENDERER) is one of Mesa's processor-only rasterisers or
// says outright that it draws in software.
bool IsSoftwareRendererName(std::string_view renderer);

} // namespace platform
