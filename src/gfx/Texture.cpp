/*
 * Loads an image file into a device texture and keeps the placement that a sprite draw reads back
 * through the getters.
 */
#include "gfx/Texture.h"

#include "platform/Image.h"
#include "platform/Log.h"

Texture::Texture(platform::RenderDevice* device)
    : device_(device)
{}

Texture::~Texture() = default;

platform::Result Texture::Load(const std::string& file)
{
    texture_.reset();
    // Stored before anything can fail, so FileName() gives the last file asked for, even when no
    // texture came of it.
    fileName_ = file;
    if (!device_) return platform::kFail;

    core::Outcome<platform::DecodedImage> image = platform::DecodeImageFile(file);
    if (!image) {
        platform::LogFileError(file, image.Reason());
        return platform::kFail;
    }
    std::string error;
    texture_ = device_->CreateTexture(image.Value(), &error);
    if (!texture_) {
        // The device may fail without giving a reason; the log line then gets a general one.
        platform::LogFileError(file, error.empty() ? "cannot be made into a texture" : error);
        return platform::kFail;
    }
    return platform::kOk;
}

void Texture::SetPosition(const platform::Vec2& position)
{
    position_ = position;
}

void Texture::SetScaling(const platform::Vec2& scaling)
{
    scaling_ = scaling;
}
