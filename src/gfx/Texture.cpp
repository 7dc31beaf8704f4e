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
    fileName_ = file;
    if (!device_) return platform::kFail;

    platform::DecodedImage image;
    std::string error;
    if (platform::Failed(platform::DecodeImageFile(file, &image, &error))) {
        platform::LogFileError(file, error.empty() ? "cannot be read as an image" : error);
        return platform::kFail;
    }
    texture_ = device_->CreateTexture(image, &error);
    if (!texture_) {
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
