#pragma once

#include "platform/RenderDeviceState.h"

namespace platform {

// Sets GL blending to the device's blend state (factors in the device's numbering).
void ApplyBlendState(const BlendState& blend);
// The same colour blend into a layer that starts transparent and is laid over the picture
// later: its alpha adds up as "over" does, so the layer stays premultiplied.
void ApplyLayerBlendState(const BlendState& blend);

} // namespace platform
