/*
 * Translates the device's blend factor numbers to GL and sets them on the current context, or
 * turns blending off when the state is disabled.
 */
#include "platform/sdl/GlBlend.h"

#include <epoxy/gl.h>

namespace platform {
namespace {

GLenum BlendFactor(std::uint32_t factor)
{
    switch (factor) {
        case 1: return GL_ZERO;
        case 2: return GL_ONE;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_SRC_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_ALPHA;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_DST_COLOR;
        case 10: return GL_ONE_MINUS_DST_COLOR;
        // A number outside 1 to 10 acts as GL_ONE instead of failing.
        default: return GL_ONE;
    }
}

} // namespace

void ApplyBlendState(const BlendState& blend)
{
    if (!blend.enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(BlendFactor(blend.source), BlendFactor(blend.destination));
}

void ApplyLayerBlendState(const BlendState& blend)
{
    if (!blend.enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha ignores the state's factors: a source alpha of 0.5 over a layer at 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75.
    glBlendFuncSeparate(BlendFactor(blend.source), BlendFactor(blend.destination), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace platform
