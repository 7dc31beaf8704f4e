#pragma once

#include "platform/RenderDeviceState.h"

namespace platform {

// Sets GL blending to the device's blend state (factors in the device's numbering).
void ApplyBlendState(const BlendState& blend);

} // namespace platform
