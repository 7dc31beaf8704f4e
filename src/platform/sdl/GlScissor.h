#pragma once

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/Rect.h"

namespace platform {

// Limits drawing to `r`, in screen pixels: the back buffer's rows are stored top first, so
// screen y is GL y. An empty `r` lets nothing through.
inline void ScissorTo(const Rect& r)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

} // namespace platform
