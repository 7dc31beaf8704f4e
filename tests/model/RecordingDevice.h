/*
 * Stands in for a render device without any graphics hardware, so model code can run inside a
 * test. Setters for transforms, viewport, texture and material store their value, and
 * DrawIndexedTriangles copies the current material and texture into a new entry of draws. The
 * remaining calls are stubs that return a fixed answer, with null for the objects they would
 * create.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

// A render device that keeps transforms, viewport and states, and records the mesh draws made
// through it (with the material and texture in effect), so tests can see what a model drew.
class RecordingDevice final : public platform::RenderDevice {
public:
    // Vertices and material are copied, so later changes by the model don't alter a recorded draw.
    // The texture is kept by address and can be compared with the entries of texturesMade.
    struct Draw {
        std::vector<platform::MeshVertex> vertices; // the vertices each index names, in index order
        platform::Material material;
        const platform::DeviceTexture* texture = nullptr;
    };

    // Looks straight down on the floor with one world unit per pixel: pixel (512 + x, 384 - z)
    // shows the floor point (x, 0, z).
    void UseTopView();
    // The game's kind of camera: a perspective view from above and behind the floor's origin.
    void UseGameView();

    // Entries are in call order and the device never clears them, so a test that wants only the
    // later draws has to empty the list itself.
    std::vector<Draw> draws;
    // Not owned. Entry i here and entry i of textureCentres belong to the same texture.
    std::vector<const platform::DeviceTexture*> texturesMade;
    std::vector<std::uint32_t> textureCentres; // the middle pixel (0xAARRGGBB) of each texture made

    // The frame calls leave no mark, so draws from several frames follow each other in one list.
    platform::Result Clear(std::uint32_t, float) override { return platform::kOk; }
    platform::Result BeginScene() override { return platform::kOk; }
    platform::Result EndScene() override { return platform::kOk; }
    platform::Result Present() override { return platform::kOk; }
    platform::Result SetTransform(platform::TransformKind kind, const platform::Matrix& matrix) override
    {
        // The numeric value of the kind is the array index and must lie between 0 and 2.
        transforms_[static_cast<int>(kind)] = matrix;
        return platform::kOk;
    }
    platform::Matrix GetTransform(platform::TransformKind kind) const override
    {
        return transforms_[static_cast<int>(kind)];
    }
    platform::Result SetViewport(const platform::Viewport& viewport) override
    {
        viewport_ = viewport;
        return platform::kOk;
    }
    platform::Viewport GetViewport() const override { return viewport_; }
    // The value is not stored: GetRenderState answers 0 whatever was set.
    platform::Result SetRenderState(platform::RenderState, std::uint32_t) override { return platform::kOk; }
    std::uint32_t GetRenderState(platform::RenderState) const override { return 0; }
    platform::DisplayMode GetDisplayMode() const override { return {}; }
    platform::Surface* GetBackBuffer() override { return nullptr; }
    std::unique_ptr<platform::Surface> CreateOffscreenPlainSurface(std::uint32_t, std::uint32_t, platform::PixelFormat,
                                                                   platform::MemoryPool) override
    {
        return nullptr;
    }
    // The one call here that reports failure; CreateOffscreenPlainSurface and GetBackBuffer give
    // out no surfaces to copy between.
    platform::Result UpdateSurface(const platform::Surface&, const platform::Rect*, platform::Surface&, std::int32_t,
                                   std::int32_t) override
    {
        return platform::kFail;
    }
    std::vector<std::uint32_t> ReadBackBuffer() override { return {}; }
    std::unique_ptr<platform::DeviceTexture> CreateTexture(const platform::DecodedImage& image, std::string*) override;
    // The stage number is ignored, so setting a texture on stage 1 replaces the one recorded for
    // stage 0.
    platform::Result SetTexture(std::uint32_t, const platform::DeviceTexture* texture) override
    {
        texture_ = texture;
        return platform::kOk;
    }
    platform::Result SetMaterial(const platform::Material& material) override
    {
        material_ = material;
        return platform::kOk;
    }
    std::unique_ptr<platform::VertexBuffer> CreateVertexBuffer(std::uint32_t, std::uint32_t) override
    {
        return nullptr;
    }
    platform::Result SetStreamSource(std::uint32_t, const platform::VertexBuffer*, std::uint32_t,
                                     std::uint32_t) override
    {
        return platform::kOk;
    }
    platform::Result SetFvf(std::uint32_t) override { return platform::kOk; }
    // Succeeds without a trace: only DrawIndexedTriangles adds to draws.
    platform::Result DrawPrimitive(platform::PrimitiveType, std::uint32_t, std::uint32_t) override
    {
        return platform::kOk;
    }
    platform::Result DrawIndexedTriangles(const platform::MeshVertex* vertices, std::uint32_t vertexCount,
                                          const std::uint32_t* indices, std::uint32_t indexCount) override;
    std::unique_ptr<platform::SpriteRenderer> CreateSprite() override { return nullptr; }
    std::unique_ptr<platform::Font> CreateFont(const platform::FontDescription&) override { return nullptr; }
    platform::Result SetCursorProperties(std::uint32_t, std::uint32_t, const platform::Surface*) override
    {
        return platform::kOk;
    }
    void SetCursorPosition(std::int32_t, std::int32_t) override {}
    bool ShowCursor(bool) override { return false; }

private:
    // Identity matrices, so reading a transform before setting one gives a neutral result.
    platform::Matrix transforms_[3] = {platform::Matrix::Identity(), platform::Matrix::Identity(),
                                       platform::Matrix::Identity()};
    platform::Viewport viewport_;
    // Not owned. It stays in effect for every following draw until the next SetTexture.
    const platform::DeviceTexture* texture_ = nullptr;
    platform::Material material_;
};
