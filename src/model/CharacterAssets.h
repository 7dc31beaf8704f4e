#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/RenderDevice.h"

class Texture;

namespace platform {
class XDocument;
}

// The files characters are made from (profiles, models, clips and the models' textures), each
// read once and shared by every character made from it: a character met again in a later room
// is built from what is held here, not from the disk. Owned by the game, alongside the device
// its textures belong to.
class CharacterAssets {
public:
    explicit CharacterAssets(platform::RenderDevice* device);
    ~CharacterAssets();
    CharacterAssets(const CharacterAssets&) = delete;
    CharacterAssets& operator=(const CharacterAssets&) = delete;

    // The parsed file, or null when it cannot be read (said on stderr). Only what loaded is
    // kept: a file that failed is read again, and complained of again, when asked again.
    std::shared_ptr<const platform::XDocument> Document(const std::string& fileName);
    // The image as a device texture, or null when it cannot be made (said on stderr).
    std::shared_ptr<const Texture> TextureFile(const std::string& fileName);

    // The same through a cache that may be null: without one the file is read afresh.
    static std::shared_ptr<const platform::XDocument> DocumentFrom(CharacterAssets* assets,
                                                                   const std::string& fileName);
    static std::shared_ptr<const Texture> TextureFrom(CharacterAssets* assets, platform::RenderDevice* device,
                                                      const std::string& fileName);

private:
    static std::shared_ptr<const platform::XDocument> ReadDocument(const std::string& fileName);
    static std::shared_ptr<const Texture> ReadTexture(platform::RenderDevice* device, const std::string& fileName);

    platform::RenderDevice* device_;
    std::map<std::string, std::shared_ptr<const platform::XDocument>> documents_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};
