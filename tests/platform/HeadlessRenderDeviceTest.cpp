/*
 * Exercises the headless render device, which keeps state and records draws instead of showing
 * them. Tests set state, open a scene, draw, and compare the log entries with the state that held
 * at the moment of the draw. Calls made out of order or with bad arguments must return an error
 * and leave both state and log as they were. The log stays readable after EndScene and is emptied
 * by the next BeginScene.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/headless/HeadlessTexture.h"

using namespace platform;

namespace {

// Fills the description and the pixel data consistently, four bytes a pixel with no row padding. A
// test that wants a refused image starts from this one and breaks a single field.
DecodedImage SolidImage(std::uint32_t width, std::uint32_t height, std::uint32_t argb)
{
    DecodedImage image;
    image.info = {width, height, PixelFormat::A8R8G8B8, ImageFileFormat::Png};
    image.pixelFormat = PixelFormat::A8R8G8B8;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        std::memcpy(&image.pixels[i], &argb, 4);
    return image;
}

// The fade quad's layout: position then diffuse colour, 16 bytes a vertex.
struct ColouredVertex {
    float x, y, z;
    std::uint32_t colour;
};

class HeadlessDevice : public ::testing::Test {
protected:
    HeadlessRenderDevice device;
};

} // namespace

TEST_F(HeadlessDevice, StartsWithTheUsualDefaults)
{
    struct Case {
        RenderState state;
        std::uint32_t value;
    };
    const Case cases[] = {
        {RenderState::Lighting, 1},         {RenderState::AlphaBlendEnable, 0},
        {RenderState::SrcBlend, kBlendOne}, {RenderState::DestBlend, kBlendZero},
        {RenderState::ZEnable, 1},          {RenderState::MultisampleAntialias, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device.GetRenderState(c.state), c.value);
    EXPECT_EQ(device.GetTransform(TransformKind::Projection), Matrix::Identity());
    EXPECT_EQ(device.GetViewport(), Viewport{});
    DisplayMode mode = device.GetDisplayMode();
    EXPECT_EQ(mode.width, 1024u);
    EXPECT_EQ(mode.height, 768u);
    Surface* back = device.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Format(), PixelFormat::X8R8G8B8);
    EXPECT_EQ(back->Pool(), MemoryPool::Default);
    EXPECT_EQ(back->Width(), 1024u);
    EXPECT_EQ(back->Height(), 768u);
    EXPECT_FALSE(device.Cursor().shown);
}

TEST_F(HeadlessDevice, KeepsTransformsViewportAndStates)
{
    Matrix world = MatrixTranslation(1, 2, 3), view = MatrixRotationY(0.5f), projection = MatrixScaling(2, 2, 2);
    device.SetTransform(TransformKind::World, world);
    device.SetTransform(TransformKind::View, view);
    device.SetTransform(TransformKind::Projection, projection);
    EXPECT_EQ(device.GetTransform(TransformKind::World), world);
    EXPECT_EQ(device.GetTransform(TransformKind::View), view);
    EXPECT_EQ(device.GetTransform(TransformKind::Projection), projection);

    Viewport viewport{10, 20, 300, 200, 0.0f, 1.0f};
    EXPECT_EQ(device.SetViewport(viewport), kOk);
    EXPECT_EQ(device.GetViewport(), viewport);
    // 900 + 300 reaches 1200, past the 1024-pixel back buffer, so the viewport is refused and the
    // earlier one stays in force.
    EXPECT_NE(device.SetViewport({900, 0, 300, 200, 0.0f, 1.0f}), kOk);
    EXPECT_EQ(device.GetViewport(), viewport);

    device.SetRenderState(RenderState::Lighting, 0);
    EXPECT_EQ(device.GetRenderState(RenderState::Lighting), 0u);

    Material material;
    material.diffuse = {0.5f, 0.25f, 1, 1};
    device.SetMaterial(material);
    EXPECT_EQ(device.GetMaterial().diffuse.g, 0.25f);

    auto texture = device.CreateTexture(SolidImage(2, 2, 0xFFFFFFFF), nullptr);
    device.SetTexture(0, texture.get());
    EXPECT_EQ(device.GetTexture(), texture.get());
    // Stage 1 is separate from the stage GetTexture reports: clearing it must not unbind the
    // texture set on stage 0.
    device.SetTexture(1, nullptr);
    EXPECT_EQ(device.GetTexture(), texture.get());
}

TEST_F(HeadlessDevice, SceneBracketsAndPresents)
{
    EXPECT_NE(device.EndScene(), kOk);
    EXPECT_EQ(device.BeginScene(), kOk);
    EXPECT_NE(device.BeginScene(), kOk);
    // Presenting inside a scene is refused and not counted, which is why the count below is 1
    // after two calls to Present.
    EXPECT_NE(device.Present(), kOk); // not inside a scene
    EXPECT_EQ(device.EndScene(), kOk);
    EXPECT_EQ(device.Present(), kOk);
    EXPECT_EQ(device.PresentCount(), 1u);

    // Simulates a device that cannot start a frame. The failed call must not leave the scene open,
    // or a later BeginScene would be refused as nested.
    device.SetBeginSceneFails(true);
    EXPECT_NE(device.BeginScene(), kOk);
    EXPECT_FALSE(device.InScene());
}

TEST_F(HeadlessDevice, ClearFillsTheBackBuffer)
{
    device.Clear(0xFF0000FF, 1.0f);
    std::vector<std::uint32_t> pixels = device.ReadBackBuffer();
    // The first and last pixels are the opposite corners, so together with the size they show that
    // the default viewport covers the whole buffer.
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    EXPECT_EQ(pixels.front(), 0xFF0000FFu);
    EXPECT_EQ(pixels.back(), 0xFF0000FFu);
    EXPECT_EQ(device.LastClearColour(), 0xFF0000FFu);
}

TEST_F(HeadlessDevice, TexturesKeepSizeFormatAndAlpha)
{
    auto texture = device.CreateTexture(SolidImage(3, 5, 0x80112233), nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3u);
    EXPECT_EQ(texture->Height(), 5u);
    EXPECT_EQ(texture->Format(), PixelFormat::A8R8G8B8);
    EXPECT_EQ(static_cast<HeadlessTexture&>(*texture).Argb().front(), 0x80112233u);

    // The pixel bytes are still those of a 2x2 32-bit image; just the declared format changes.
    // CreateTexture takes uncompressed data, so a block format is refused with a reason, as is an
    // image with no size or pixels.
    DecodedImage broken = SolidImage(2, 2, 0);
    broken.pixelFormat = PixelFormat::Dxt1;
    std::string error;
    EXPECT_EQ(device.CreateTexture(broken, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(device.CreateTexture(DecodedImage{}, &error), nullptr);
}

// A log entry must hold the blend state of its own draw, not the state at the end of the scene.
// The first sprite is drawn before blending is switched on and the second after, so one shared
// state would fail one of the two checks.
TEST_F(HeadlessDevice, LogsSpritesWithTheBlendStateAtTheirDraw)
{
    auto texture = device.CreateTexture(SolidImage(16, 8, 0xFFFFFFFF), nullptr);
    auto sprite = device.CreateSprite();
    device.BeginScene();
    sprite->Begin(0);
    sprite->SetTransform(MatrixTranslation(100, 50, 0));
    EXPECT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF), kOk);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    Rect part{2, 2, 6, 6};
    Vec3 position{5, 5, 0};
    EXPECT_EQ(sprite->Draw(texture.get(), &part, nullptr, &position, 0x80FFFFFF), kOk);
    // Neither a null texture nor a draw after End may leave an entry, so four draws give a log of
    // two.
    EXPECT_NE(sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF), kOk);
    sprite->End();
    EXPECT_NE(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF), kOk); // after End
    device.EndScene();

    const auto& sprites = device.Draws().sprites;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].texture, texture.get());
    // A null source rectangle stands for the whole texture, here 16 by 8.
    EXPECT_EQ(sprites[0].source, (Rect{0, 0, 16, 8}));
    EXPECT_FALSE(sprites[0].blend.enabled);
    EXPECT_EQ(sprites[0].ScreenTopLeft().x, 100.0f);
    EXPECT_EQ(sprites[0].ScreenTopLeft().y, 50.0f);
    EXPECT_EQ(sprites[1].source, part);
    EXPECT_EQ(sprites[1].colour, 0x80FFFFFFu);
    EXPECT_EQ(sprites[1].blend, (BlendState{true, kBlendSrcAlpha, kBlendInvSrcAlpha}));
    // The sprite transform and the position add up: 100 + 5 = 105. The order numbers then tell
    // which sprite was drawn first.
    EXPECT_EQ(sprites[1].ScreenTopLeft().x, 105.0f);
    EXPECT_LT(sprites[0].order, sprites[1].order);
}

TEST_F(HeadlessDevice, DrawsOutsideASceneFailAndBeginSceneClearsTheLog)
{
    auto texture = device.CreateTexture(SolidImage(1, 1, 0xFFFFFFFF), nullptr);
    auto sprite = device.CreateSprite();
    sprite->Begin(0);
    // The sprite has begun but the device has no open scene, and the scene is what decides: the
    // draw fails and is not logged.
    EXPECT_NE(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF), kOk);
    sprite->End();
    EXPECT_EQ(device.Draws().Size(), 0u);

    device.BeginScene();
    sprite->Begin(0);
    sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
    sprite->End();
    device.EndScene();
    // EndScene keeps the log so that a finished frame can be inspected. Anything needed from it
    // must be read before the next BeginScene.
    EXPECT_EQ(device.Draws().Size(), 1u);
    device.BeginScene();
    EXPECT_EQ(device.Draws().Size(), 0u);
}

TEST_F(HeadlessDevice, LogsTheFadeQuadWithItsColoursAndTransforms)
{
    // Room for exactly four vertices of 16 bytes, 64 in all. The refusals below depend on this
    // size.
    auto buffer = device.CreateVertexBuffer(4 * sizeof(ColouredVertex), kFvfXyz | kFvfDiffuse);
    ASSERT_NE(buffer, nullptr);
    const ColouredVertex quad[4] = {
        {-30, 50, 0, 0x7F112233}, {30, 50, 0, 0x7F112233}, {-30, -50, 0, 0x7F112233}, {30, -50, 0, 0x7F112233}};
    std::memcpy(buffer->Lock(), quad, sizeof quad);
    buffer->Unlock();

    // Set before the scene opens: BeginScene clears the draw log but keeps the transforms, so the
    // entry below still carries this view.
    device.SetTransform(TransformKind::View, MatrixTranslation(0, 0, 5));
    device.BeginScene();
    EXPECT_NE(device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk); // no stream yet
    device.SetStreamSource(0, buffer.get(), 0, sizeof(ColouredVertex));
    device.SetFvf(kFvfXyz | kFvfDiffuse);
    // A strip needs two vertices more than it has triangles, so two triangles read 2 + 2 = 4 and
    // just fit. Three would read 5.
    EXPECT_EQ(device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk);
    EXPECT_NE(device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 3), kOk); // reads past the buffer
    // A list takes three vertices a triangle, so the same count of two reads 6 of the 4 vertices
    // available.
    EXPECT_NE(device.DrawPrimitive(PrimitiveType::TriangleList, 0, 2), kOk);
    device.EndScene();

    const auto& primitives = device.Draws().primitives;
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].type, PrimitiveType::TriangleStrip);
    EXPECT_EQ(primitives[0].primitiveCount, 2u);
    // Colours and positions are logged per vertex, in buffer order. Entry 3 is therefore the last
    // corner written, at (30, -50).
    EXPECT_EQ(primitives[0].colours, std::vector<std::uint32_t>(4, 0x7F112233u));
    EXPECT_EQ(primitives[0].positions[3].x, 30.0f);
    EXPECT_EQ(primitives[0].positions[3].y, -50.0f);
    EXPECT_EQ(primitives[0].view, MatrixTranslation(0, 0, 5));
    EXPECT_EQ(device.State().streamStride, sizeof(ColouredVertex));
    EXPECT_EQ(device.State().fvf, kFvfXyz | kFvfDiffuse);
}

TEST_F(HeadlessDevice, LogsMeshesAndRefusesBadIndices)
{
    MeshVertex vertices[3];
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    const std::uint32_t good[3] = {0, 1, 2};
    // With three vertices the highest valid index is 2, so a 3 points one past the end.
    const std::uint32_t outOfRange[3] = {0, 1, 3};
    auto texture = device.CreateTexture(SolidImage(1, 1, 0xFFFFFFFF), nullptr);
    device.SetTexture(0, texture.get());
    device.SetTransform(TransformKind::World, MatrixTranslation(7, 0, 0));
    device.BeginScene();
    EXPECT_EQ(device.DrawIndexedTriangles(vertices, 3, good, 3), kOk);
    EXPECT_NE(device.DrawIndexedTriangles(vertices, 3, outOfRange, 3), kOk);
    // Two indices do not make a whole triangle, so the count is refused although both indices are
    // valid.
    EXPECT_NE(device.DrawIndexedTriangles(vertices, 3, good, 2), kOk);
    EXPECT_NE(device.DrawIndexedTriangles(nullptr, 0, good, 3), kOk);
    device.EndScene();

    const auto& meshes = device.Draws().meshes;
    // One entry from four calls: the whole mesh is checked before anything is logged, so a refused
    // one leaves no partial record.
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertexCount, 3u);
    EXPECT_EQ(meshes[0].indexCount, 3u);
    EXPECT_EQ(meshes[0].texture, texture.get());
    EXPECT_EQ(meshes[0].world, MatrixTranslation(7, 0, 0));
    EXPECT_EQ(meshes[0].positions[2].y, 1.0f);
}

TEST_F(HeadlessDevice, KeepsTheHardwareCursor)
{
    auto image = device.CreateOffscreenPlainSurface(2, 2, PixelFormat::A8R8G8B8, MemoryPool::SystemMemory);
    const std::uint32_t pixels[4] = {0xFF00FF00, 0x00000000, 0x80FF0000, 0xFFFFFFFF};
    // Copies all four pixels in one go, which relies on the surface having no padding between its
    // two rows.
    std::memcpy(image->Pixels(), pixels, sizeof pixels);

    EXPECT_EQ(device.SetCursorProperties(1, 0, image.get()), kOk);
    // A refused cursor must not disturb the current one. This call passes hot spot (0, 0), and the
    // hot spot is still (1, 0) below.
    EXPECT_NE(device.SetCursorProperties(0, 0, nullptr), kOk);
    device.SetCursorPosition(640, 480);
    // ShowCursor returns the previous visibility, not the new one: false on the first call because
    // the cursor starts hidden, true on the second.
    EXPECT_FALSE(device.ShowCursor(true));
    EXPECT_TRUE(device.ShowCursor(true));

    const CursorState& cursor = device.Cursor();
    EXPECT_EQ(cursor.hotSpotX, 1u);
    EXPECT_EQ(cursor.hotSpotY, 0u);
    EXPECT_EQ(cursor.width, 2u);
    EXPECT_EQ(cursor.argb, std::vector<std::uint32_t>(pixels, pixels + 4));
    EXPECT_EQ(cursor.x, 640);
    EXPECT_EQ(cursor.y, 480);
    EXPECT_TRUE(cursor.shown);

    // The device keeps its own copy: later writes to the surface do not change the cursor.
    std::memset(image->Pixels(), 0, image->ByteSize());
    EXPECT_EQ(device.Cursor().argb[0], 0xFF00FF00u);
}

// A 24-bit format is accepted as well as the 32-bit ones, while block-compressed formats and a
// zero side give null.
TEST_F(HeadlessDevice, OffscreenSurfacesNeedAPlainFormatAndASize)
{
    EXPECT_NE(device.CreateOffscreenPlainSurface(4, 4, PixelFormat::R8G8B8, MemoryPool::SystemMemory), nullptr);
    EXPECT_EQ(device.CreateOffscreenPlainSurface(4, 4, PixelFormat::Dxt1, MemoryPool::SystemMemory), nullptr);
    EXPECT_EQ(device.CreateOffscreenPlainSurface(0, 4, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory), nullptr);
}

TEST_F(HeadlessDevice, ClearFillsOnlyTheViewport)
{
    device.Clear(0xFF000000, 1.0f);
    device.SetViewport({10, 20, 30, 40, 0.0f, 1.0f});
    device.Clear(0xFFFFFFFF, 1.0f);
    std::vector<std::uint32_t> pixels = device.ReadBackBuffer();
    // The viewport covers x 10 to 39 and y 20 to 59, with its far edges excluded since 10 + 30 =
    // 40 and 20 + 40 = 60. A pixel sits at y * 1024 + x. The first two checks are opposite corners
    // inside; the others lie one pixel above, right and below.
    EXPECT_EQ(pixels[20 * 1024 + 10], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[59 * 1024 + 39], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[19 * 1024 + 10], 0xFF000000u);
    EXPECT_EQ(pixels[20 * 1024 + 40], 0xFF000000u);
    EXPECT_EQ(pixels[60 * 1024 + 10], 0xFF000000u);
}
