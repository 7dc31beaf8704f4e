/*
 * Looks each request up in a map keyed by file name and reads the file only on a miss, storing
 * what loaded before returning it. The static entry points choose between that path and a direct
 * read, so a caller without a cache gets a new object for every call. The maps hold shared
 * pointers and no method here removes an entry, so a loaded file stays in memory at least as long
 * as the cache does.
 */
#include "model/CharacterAssets.h"

#include "gfx/Texture.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"

CharacterAssets::CharacterAssets(platform::RenderDevice* device)
    : device_(device)
{}

CharacterAssets::~CharacterAssets() = default;

std::shared_ptr<const platform::XDocument> CharacterAssets::ReadDocument(const std::string& fileName)
{
    platform::XReadOutcome result = platform::XReader().ReadFile(fileName);
    if (result.Ok()) return result.TakeValue();
    platform::LogError(result.Reason());
    return nullptr;
}

std::shared_ptr<const Texture> CharacterAssets::ReadTexture(platform::RenderDevice* device, const std::string& fileName)
{
    auto texture = std::make_shared<Texture>(device);
    // The texture logs its own failure.
    if (platform::Failed(texture->Load(fileName)) || !texture->DeviceTexture()) return nullptr;
    return texture;
}

std::shared_ptr<const platform::XDocument> CharacterAssets::Document(const std::string& fileName)
{
    // Names are compared as spelled, so two spellings of one path make two entries.
    auto found = documents_.find(fileName);
    if (found != documents_.end()) return found->second;
    std::shared_ptr<const platform::XDocument> document = ReadDocument(fileName);
    if (document) documents_.emplace(fileName, document);
    return document;
}

std::shared_ptr<const Texture> CharacterAssets::TextureFile(const std::string& fileName)
{
    auto found = textures_.find(fileName);
    if (found != textures_.end()) return found->second;
    std::shared_ptr<const Texture> texture = ReadTexture(device_, fileName);
    if (texture) textures_.emplace(fileName, texture);
    return texture;
}

std::shared_ptr<const platform::XDocument> CharacterAssets::DocumentFrom(CharacterAssets* assets,
                                                                         const std::string& fileName)
{
    return assets ? assets->Document(fileName) : ReadDocument(fileName);
}

std::shared_ptr<const Texture> CharacterAssets::TextureFrom(CharacterAssets* assets, platform::RenderDevice* device,
                                                            const std::string& fileName)
{
    // `device` matters only without a cache; otherwise the texture is made on the cache's own
    // device_.
    return assets ? assets->TextureFile(fileName) : ReadTexture(device, fileName);
}
