#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "platform/DeviceTexture.h"
#include "platform/sdl/GlContextLink.h"

namespace platform {

// An RGBA texture at the image's exact size. It may outlive the GL context (the game frees
// its textures after the window on some paths); it then lets the context's end free it.
class GlTexture final : public DeviceTexture {
public:
    // `bgra`: width * height pixels, top row first, bytes blue, green, red, alpha (0xAARRGGBB
    // words on this little-endian machine).
    GlTexture(std::shared_ptr<GlContextLink> context, std::uint32_t width, std::uint32_t height, PixelFormat format,
              const void* bgra);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    PixelFormat Format() const override { return format_; }
    GLuint Id() const { return id_; }
    // Names this texture's pixels among every texture's (a new texture at a freed one's GL
    // name gets a new version).
    std::uint64_t Version() const { return version_; }

private:
    std::shared_ptr<GlContextLink> context_;
    std::uint32_t width_, height_;
    PixelFormat format_;
    GLuint id_ = 0;
    std::uint64_t version_;
};

} // namespace platform
