#pragma once

#include <functional>

#include <epoxy/gl.h>

namespace platform {

// What the objects made on a GL context share with it: whether the context is still there
// (objects may outlive it), and what must happen before a texture lets go of its GL name
// (draws recorded but not run yet may still read it).
struct GlContextLink {
    bool alive = true;
    std::function<void(GLuint texture)> beforeTextureDeleted;
};

} // namespace platform
