#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DeviceTexture.h"
#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"
#include "platform/RenderDeviceState.h"

namespace platform {

class Font;

// What the headless device was asked to draw, in order. `order` numbers every draw of any
// kind since the log was last cleared, so tests can check which came first.
struct SpriteDrawRecord {
    std::uint64_t order = 0;
    const DeviceTexture* texture = nullptr;
    Rect source; // resolved: the whole texture when none was given
    Vec3 centre;
    Vec3 position;
    Matrix transform;
    std::uint32_t colour = 0;
    BlendState blend;
    // Where the source's top-left pixel lands on screen.
    Vec2 ScreenTopLeft() const;
};

struct TextDrawRecord {
    std::uint64_t order = 0;
    const Font* font = nullptr;
    std::string text;
    Rect rect;
    std::uint32_t format = 0;
    std::uint32_t colour = 0;
    Rect drawn; // the line's extent after alignment and clipping
};

struct PrimitiveDrawRecord {
    std::uint64_t order = 0;
    PrimitiveType type = PrimitiveType::TriangleStrip;
    std::uint32_t startVertex = 0;
    std::uint32_t primitiveCount = 0;
    std::vector<Vec3> positions;        // of the vertices used, when the format has them
    std::vector<std::uint32_t> colours; // diffuse colours of the vertices used
    Matrix world, view, projection;
    BlendState blend;
    const DeviceTexture* texture = nullptr;
};

struct MeshDrawRecord {
    std::uint64_t order = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    const DeviceTexture* texture = nullptr;
    Matrix world, view, projection;
    BlendState blend;
    std::vector<Vec3> positions; // object space, as passed
};

struct DrawLog {
    std::vector<SpriteDrawRecord> sprites;
    std::vector<TextDrawRecord> texts;
    std::vector<PrimitiveDrawRecord> primitives;
    std::vector<MeshDrawRecord> meshes;
    std::uint64_t nextOrder = 0;

    std::uint64_t TakeOrder() { return nextOrder++; }
    std::size_t Size() const { return sprites.size() + texts.size() + primitives.size() + meshes.size(); }
    void Clear() { *this = DrawLog{}; }
};

} // namespace platform
