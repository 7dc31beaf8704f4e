/*
 * Uploads an image as a single-level GL texture and deletes it again if the context is still
 * alive.
 */
#include "platform/sdl/GlTexture.h"

#include <atomic>

namespace platform {

namespace {

// Each texture starts at its own multiple of 2^32: the first gets 4294967296, the second
// 8589934592.
std::uint64_t FirstVersion()
{
    static std::atomic<std::uint64_t> textures{0};
    return ++textures << 32;
}

} // namespace

GlTexture::GlTexture(std::shared_ptr<GlContextLink> context, std::uint32_t width, std::uint32_t height,
                     PixelFormat format, const void* bgra)
    : context_(std::move(context)),
      width_(width),
      height_(height),
      format_(format),
      version_(FirstVersion())
{
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // No mipmaps are uploaded; without this limit the default minifying filter would find the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of the GL texture is the image's top row; texture coordinates follow (v = 0 on top).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, bgra);
}

GlTexture::~GlTexture()
{
    if (!context_->alive) return;
    // Runs before the delete, while the name still refers to this texture.
    if (context_->beforeTextureDeleted) context_->beforeTextureDeleted(id_);
    glDeleteTextures(1, &id_);
}

} // namespace platform
