/*
 * Runs a real SDL window with its GL render device, sound and input through the `platform`
 * interfaces and checks what comes out: back buffer pixels, screenshots of the X display, queued
 * events and lines on stderr. The SdlBackend fixture opens a new window for each of its tests and
 * skips them where there is no display. Drawing tests go from Clear and BeginScene through the
 * draws to EndScene, then read the back buffer or present and compare the window. Input tests push
 * SDL events and read them back as game events, after emptying the queue of what the window's
 * opening left there. The QuadTexels cases at the end need no window, as they call a static
 * function with plain numbers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "gfx/TestFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include "gfx/TestFiles.h"

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include "gfx/TestFiles.h"

#include "Fixtures.h"
#include "gfx/TestFiles.h"
#include "platform/FramePacer.h"
#include "platform/ScreenshotFile.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "support/Screenshot.h"

using namespace platform;

// Mesa's software GL and D-Bus keep allocations past the driver's unload, where the leak
// checker cannot tell them from ours; memory errors are still checked in sanitizer builds.
extern "C" int __lsan_is_turned_off()
{
    // LeakSanitizer finds this hook by its C name; a non-zero result skips the leak check for the
    // whole process, not just for one test.
    return 1;
}

namespace {

// Row length of the back buffer in pixels. Pixel() depends on it, so it has to match the size of
// the window the fixture opens.
constexpr std::uint32_t kWidth = 1024;

// Colours are 0xAARRGGBB. The cast drops what lies above the channel: 0x80FF0000 >> 16 is 0x80FF,
// and its low byte is 0xFF.
std::uint8_t Red(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb >> 16);
}
std::uint8_t Green(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb >> 8);
}
std::uint8_t Blue(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb);
}

// Gives an image with one colour in each texel, stored as 32-bit words in host byte order. Tests
// that need a pattern overwrite single texels afterwards: texel n starts at byte 4 * n, so in a
// 2x2 image the right column is at bytes 4 and 12.
DecodedImage SolidImage(std::uint32_t width, std::uint32_t height, std::uint32_t argb)
{
    DecodedImage image;
    image.info = {width, height, PixelFormat::A8R8G8B8, ImageFileFormat::Png};
    image.pixelFormat = PixelFormat::A8R8G8B8;
    // The cast comes first so that the product is computed in size_t and not in 32 bits.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // Steps by whole texels; the copy goes through memcpy because the buffer holds bytes, not
    // 32-bit words.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        std::memcpy(&image.pixels[i], &argb, 4);
    return image;
}

// The layout that kFvfXyz | kFvfDiffuse describes: three floats, then the packed colour, 16 bytes
// together. Its size is passed as the stream's stride, and four vertices fill the 64-byte buffers
// made below. A new or reordered field would break both.
struct ColouredVertex {
    float x, y, z;
    std::uint32_t colour;
};

// One window per test process; the tests run under Xvfb with Mesa's software GL.
class SdlBackend : public ::testing::Test {
protected:
    // Declared before `window`, so it is destroyed after it and the font's directory outlives the
    // window.
    testfiles::ScratchDirectory directory_;
    void SetUp() override
    {
        // The macro returns from SetUp, so `window` and `device` stay null; gtest does not run the
        // body of a test skipped here.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        // Must come before the window is created, since SDL chooses its audio driver when audio
        // starts. The dummy driver needs no sound card, yet playback still runs on and reaches its
        // end, which the sound tests wait for.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The game reads its font from its data directory, the working directory.
        testfiles::WriteGameFont(directory_.Path());
        SdlOptions options;
        options.windowed = true;
        options.vsync = vsync;
        core::Outcome<std::unique_ptr<SdlWindow>> opened = SdlWindow::Create(options);
        // A fatal failure here keeps gtest from running the test's body, which would use the null
        // `device`.
        ASSERT_TRUE(opened.Ok()) << opened.Reason();
        window = opened.TakeValue();
        // Borrowed: the device belongs to the window and must not be used after `window` is reset.
        device = &window->Device();
    }

    // Rows run from the top, so (500, 300) is element 300 * 1024 + 500 = 307700. `at` throws past
    // the end of the buffer, but an x of 1024 or more is not caught: it reads from the next row.
    std::uint32_t Pixel(const std::vector<std::uint32_t>& pixels, int x, int y)
    {
        return pixels.at(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x));
    }

    // SDL ends a poll at the point where its last pump stopped, so events pushed after that
    // show up from the next round on; two empty rounds in a row mean the queue is empty.
    // The one end `stream` posts within 5 s, and nothing from `stopped`, stopped before its end.
    void ExpectOneEndPosted(SoundStream& stream, SoundStream& stopped)
    {
        int soundEvents = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits only for the first end. The total is checked after the loop, so running out of
        // time shows up as a count of 0 and not as a hang.
        while (soundEvents == 0 && std::chrono::steady_clock::now() < deadline) {
            Event event;
            // The comparison adds 1 for a sound event and 0 for any other; other events taken here
            // are dropped.
            while (window->PollEvent(&event))
                soundEvents += event.type == EventType::SoundEvent;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Gives a second, unwanted end time to arrive, whether a duplicate from `stream` or one
        // from `stopped`; without the pause the count could be read too early and pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Event event;
        while (window->PollEvent(&event))
            soundEvents += event.type == EventType::SoundEvent;
        EXPECT_EQ(soundEvents, 1);
        long code = 0;
        // The queue only tells that some sound reported; asking the streams themselves shows which
        // one it was.
        ASSERT_TRUE(stream.GetEvent(&code));
        EXPECT_EQ(code, kSoundEventComplete);
        EXPECT_FALSE(stopped.GetEvent(&code));
    }

    std::vector<Event> Drain()
    {
        std::vector<Event> events;
        // With rounds that bring 3, 0, 1, 0 and 0 events the counter goes 0, 1, 0, 1, 2, and the
        // loop ends after the fifth round.
        for (int emptyRounds = 0; emptyRounds < 2;) {
            Event event;
            bool any = false;
            while (window->PollEvent(&event)) {
                events.push_back(event);
                any = true;
            }
            emptyRounds = any ? 0 : emptyRounds + 1;
        }
        return events;
    }

    void DrainEvents() { Drain(); }

    // Empties the queue first, so the result holds what was pushed and not what earlier steps left
    // behind. Focus events that the X server sends in the meantime can still be among them.
    std::vector<Event> GameEventsIncludingFocus(std::initializer_list<SDL_Event> pushed)
    {
        DrainEvents();
        // Loops over copies because SDL_PushEvent takes a non-const pointer while the elements of
        // an initializer list are const. SDL copies the event into its queue, so the local may go
        // away.
        for (SDL_Event e : pushed)
            SDL_PushEvent(&e);
        return Drain();
    }

    // Leaves out focus changes, which the X server can send at any moment. Tests that compare the
    // number or the index of events need this; the focus test uses the unfiltered call.
    std::vector<Event> GameEvents(std::initializer_list<SDL_Event> pushed)
    {
        std::vector<Event> events;
        for (const Event& e : GameEventsIncludingFocus(pushed))
            if (e.type != EventType::FocusGained && e.type != EventType::FocusLost) events.push_back(e);
        return events;
    }

    // Read in SetUp, so a change made in a test's body comes too late.
    bool vsync = false; // frames as fast as they come
    std::unique_ptr<SdlWindow> window;
    // Null until SetUp has opened the window.
    RenderDevice* device = nullptr;
};

// Frames held to the display's rate, as the game asks for them.
class PacedSdlBackend : public SdlBackend {
protected:
    // gtest constructs the fixture before it calls SetUp, so the value is in place when the
    // options are filled in.
    PacedSdlBackend() { vsync = true; }
};

// Makes a key press. A release is made from it by changing both the type and the state, as the
// space key's release is further down.
SDL_Event Key(SDL_Keycode key, Uint16 mods = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    return e;
}

} // namespace

// Copies a part of a noisy surface and compares it pixel for pixel, then checks the pixels just
// outside, the effect of Present, and a second copy after the source has changed.
TEST_F(SdlBackend, BackBufferCopyIsAnExactPixelCopy)
{
    auto source = device->CreateOffscreenPlainSurface(64, 32, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(source->Pixels());
    // Scatters the index over the 24 colour bits so that a copy shifted by a pixel is noticed. The
    // product is taken first and then shifted: i = 0 gives 0xFF000000 and i = 1 gives 0xFF9E3779.
    // The top byte is forced to 0xFF, which is what the back buffer is expected to read back.
    for (std::uint32_t i = 0; i < 64 * 32; ++i)
        words[i] = 0xFF000000u | (i * 2654435761u >> 8);
    device->Clear(0xFF0000FF, 1.0f);
    // Right and bottom are exclusive, so this is 32 by 16 pixels. Copied to (500, 300), it fills x
    // 500 to 531 and y 300 to 315.
    Rect part{8, 4, 40, 20};
    ASSERT_EQ(device->UpdateSurface(*source, &part, *device->GetBackBuffer(), 500, 300), kOk);

    std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    // The source index adds the part's own offset: the first pixel compared is words[4 * 64 + 8],
    // which is words[264].
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            ASSERT_EQ(Pixel(pixels, 500 + x, 300 + y), words[(4 + y) * 64 + 8 + x]) << x << "," << y;
    // One pixel to the left, to the right (500 + 32) and below (300 + 16) must keep the clear
    // colour, so the copy did not run over its edges.
    EXPECT_EQ(Pixel(pixels, 499, 300), 0xFF0000FFu);
    EXPECT_EQ(Pixel(pixels, 532, 300), 0xFF0000FFu);
    EXPECT_EQ(Pixel(pixels, 500, 316), 0xFF0000FFu);

    // Presenting shows the buffer; it does not change it.
    ASSERT_EQ(device->Present(), kOk);
    EXPECT_EQ(device->ReadBackBuffer(), pixels);

    // The device may keep a copy of the surface: a changed surface is copied anew.
    words[(4 * 64) + 8] = 0xFF123456u;
    // Has to follow the write: this call is what tells the device that a copy it keeps is out of
    // date.
    source->MarkChanged();
    ASSERT_EQ(device->UpdateSurface(*source, &part, *device->GetBackBuffer(), 500, 300), kOk);
    EXPECT_EQ(Pixel(device->ReadBackBuffer(), 500, 300), 0xFF123456u);
}

TEST_F(SdlBackend, CopiesOfAnotherFormatDrawNothing)
{
    auto rgb = device->CreateOffscreenPlainSurface(16, 16, PixelFormat::R8G8B8, MemoryPool::SystemMemory);
    // Filled with white, so that a single pixel copied despite the refusal would show against the
    // black clear.
    std::memset(rgb->Pixels(), 0xFF, rgb->ByteSize());
    device->Clear(0xFF000000, 1.0f);
    EXPECT_NE(device->UpdateSurface(*rgb, nullptr, *device->GetBackBuffer(), 0, 0), kOk);
    EXPECT_EQ(device->ReadBackBuffer()[0], 0xFF000000u);
}

// Draws three 4x4 sprites at whole pixel positions, one unblended, one blended and one tinted, and
// checks both their edges and their colours.
TEST_F(SdlBackend, SpritesLandOnExactPixelsAndHonourTheBlendState)
{
    auto halfRed = device->CreateTexture(SolidImage(4, 4, 0x80FF0000), nullptr);
    auto white = device->CreateTexture(SolidImage(4, 4, 0xFFFFFFFF), nullptr);
    auto sprite = device->CreateSprite();
    device->Clear(0xFF0000FF, 1.0f);
    device->BeginScene();
    sprite->Begin(0);
    sprite->SetTransform(MatrixTranslation(10, 20, 0));
    sprite->Draw(halfRed.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF); // blending off: alpha ignored
    // The state changes between draws of one sprite Begin/End pair. Each Draw has to use the state
    // in force when it is called; draws put off until End with the last state would fail here.
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    sprite->SetTransform(MatrixTranslation(100, 20, 0));
    sprite->Draw(halfRed.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    sprite->SetTransform(MatrixTranslation(200, 20, 0));
    sprite->Draw(white.get(), nullptr, nullptr, nullptr, 0xFF00FF00); // colour modulates
    sprite->End();
    device->EndScene();

    std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    // The sprite covers x 10 to 13 and y 20 to 23: two opposite corners are red, and the next
    // pixel on each of the four sides is still the blue background.
    EXPECT_EQ(Pixel(pixels, 10, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(pixels, 13, 23), 0xFFFF0000u);
    EXPECT_EQ(Pixel(pixels, 9, 20), 0xFF0000FFu);
    EXPECT_EQ(Pixel(pixels, 14, 20), 0xFF0000FFu);
    EXPECT_EQ(Pixel(pixels, 10, 19), 0xFF0000FFu);
    EXPECT_EQ(Pixel(pixels, 10, 24), 0xFF0000FFu);

    // Alpha 0x80 is 128/255, so red comes to 255 * 128/255 = 128 and the blue behind it keeps 255
    // * 127/255 = 127. The tolerance of 2 allows for the renderer's rounding.
    std::uint32_t blended = Pixel(pixels, 101, 21);
    EXPECT_NEAR(Red(blended), 128, 2);
    EXPECT_EQ(Green(blended), 0);
    EXPECT_NEAR(Blue(blended), 127, 2);
    // White times the green tint leaves exactly the tint, with blending off again.
    EXPECT_EQ(Pixel(pixels, 201, 21), 0xFF00FF00u);
}

// A sprite laid texel for texel shows each texel as it is; stretched, it is still smoothed.
TEST_F(SdlBackend, SpritesAreSmoothedOnlyWhereTheyAreStretched)
{
    DecodedImage image = SolidImage(2, 1, 0xFF000000);
    const std::uint32_t white = 0xFFFFFFFF;
    // The second texel starts at byte 4, which makes the image black on the left and white on the
    // right.
    std::memcpy(&image.pixels[4], &white, 4);
    auto blackWhite = device->CreateTexture(image, nullptr);
    auto sprite = device->CreateSprite();
    device->Clear(0xFF0000FF, 1.0f);
    device->BeginScene();
    sprite->Begin(0);
    // The first matrix only moves, so the texels fall on pixels 10 and 11. The second widens eight
    // times and then moves, covering x 100 to 115; in the opposite order the offset would be
    // scaled as well and the sprite would start at 800.
    for (const Matrix& at :
         {MatrixTranslation(10, 40, 0), MatrixMultiply(MatrixScaling(8, 1, 1), MatrixTranslation(100, 40, 0))}) {
        sprite->SetTransform(at);
        sprite->Draw(blackWhite.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
    }
    sprite->End();
    device->EndScene();

    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    EXPECT_EQ(Pixel(pixels, 10, 40), 0xFF000000u);
    EXPECT_EQ(Pixel(pixels, 11, 40), 0xFFFFFFFFu);
    // Stretched, the texel centres lie at 104 and 112. The outermost pixels are beyond them and
    // must keep the pure texel colours instead of mixing with the opposite edge.
    EXPECT_EQ(Pixel(pixels, 100, 40), 0xFF000000u);
    EXPECT_EQ(Pixel(pixels, 115, 40), 0xFFFFFFFFu);
    // Halfway between the two texels' centres: a grey, not either texel.
    EXPECT_GT(Red(Pixel(pixels, 107, 40)), 60);
    // Pixel 107 has its centre at 107.5, which is 3.5/8 of the way from black to white, or about
    // 112. The limits are wide, but they exclude both texels' own values.
    EXPECT_LT(Red(Pixel(pixels, 107, 40)), 196);
}

// Sets no transform, so it relies on the device's initial state to make a quad of 60 by 100 units
// reach all four corners of the screen.
TEST_F(SdlBackend, FadeQuadCoversTheScreenWithItsColour)
{
    auto buffer = device->CreateVertexBuffer(64, kFvfXyz | kFvfDiffuse);
    // Strip order: top left, top right, bottom left, bottom right. The two triangles share the
    // edge between the second and the third vertex.
    const ColouredVertex quad[4] = {
        {-30, 50, 0, 0x80000000}, {30, 50, 0, 0x80000000}, {-30, -50, 0, 0x80000000}, {30, -50, 0, 0x80000000}};
    std::memcpy(buffer->Lock(), quad, sizeof quad);
    buffer->Unlock();
    device->Clear(0xFFFFFFFF, 1.0f);
    device->BeginScene();
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    device->SetStreamSource(0, buffer.get(), 0, sizeof(ColouredVertex));
    device->SetFvf(kFvfXyz | kFvfDiffuse);
    ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk);
    device->EndScene();

    std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    // Half-transparent black over white leaves 255 * 127/255 = 127. The centre and two of the
    // corners lie next to the edge the triangles share: a pixel drawn by both would drop to about
    // 63.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}}) {
        std::uint32_t p = Pixel(pixels, x, y);
        EXPECT_NEAR(Red(p), 127, 2) << x << "," << y;
        EXPECT_NEAR(Green(p), 127, 2) << x << "," << y;
        EXPECT_NEAR(Blue(p), 127, 2) << x << "," << y;
    }
}

// Draws textured squares through a camera and finds the pixels to check with Project, using the
// same matrices. It covers texture placement, depth, culling and the clearing between frames, once
// without and once with multisampling.
TEST_F(SdlBackend, TexturedMeshIsDrawnWhereProjectSays)
{
    const Matrix view = MatrixLookAtLH({0, 300, -400}, {0, 0, 0}, {0, 1, 0});
    const Matrix projection = MatrixPerspectiveFovLH(kPi / 4, 1.0f, 1.0f, 9000.0f);
    device->SetTransform(TransformKind::View, view);
    device->SetTransform(TransformKind::Projection, projection);

    // Left column green, right column blue.
    DecodedImage image = SolidImage(2, 2, 0xFF00FF00);
    const std::uint32_t blue = 0xFF0000FF;
    // Bytes 4 and 12 are the second texel of the first and of the second row.
    std::memcpy(&image.pixels[4], &blue, 4);
    std::memcpy(&image.pixels[12], &blue, 4);
    auto texture = device->CreateTexture(image, nullptr);
    auto red = device->CreateTexture(SolidImage(1, 1, 0xFFFF0000), nullptr);

    // A 40-unit square facing the camera around (100, 50, 0), clockwise as the camera sees it.
    auto square = [](float cx, float cy, float cz, float half) {
        // Corners run top left, top right, bottom right, bottom left. `u` is 1 on the right and
        // `v` is 1 at the bottom, so the texture's left column ends up on the left as the camera
        // sees it.
        std::vector<MeshVertex> v(4);
        v[0].position = {cx - half, cy + half, cz};
        v[1].position = {cx + half, cy + half, cz};
        v[2].position = {cx + half, cy - half, cz};
        v[3].position = {cx - half, cy - half, cz};
        v[1].u = v[2].u = 1;
        v[2].v = v[3].v = 1;
        return v;
    };
    // Two clockwise triangles sharing the edge from 0 to 2. `back` names the same triangles in the
    // opposite order, which makes them face away from the camera.
    const std::uint32_t front[6] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t back[6] = {0, 2, 1, 0, 3, 2};
    std::vector<MeshVertex> near = square(100, 50, 0, 20);
    // The line from the camera at (0, 300, -400) through (90, 50, 0) meets z = 200 at (135, -75),
    // inside this square's x range of 40 to 160. Through (110, 50, 0) it arrives at x = 165, just
    // past the edge. That is why the overlap is tested at x = 90.
    std::vector<MeshVertex> far = square(100, -50, 200, 60); // behind the near one's left half
    std::vector<MeshVertex> culled = square(-150, 50, 0, 20);

    // Drawn straight into the back buffer, then through the multisampled mesh layer.
    for (std::uint32_t multisample : {0u, 1u}) {
        SCOPED_TRACE(multisample ? "multisampled" : "plain");
        device->SetRenderState(RenderState::MultisampleAntialias, multisample);
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        device->SetTexture(0, texture.get());
        ASSERT_EQ(device->DrawIndexedTriangles(near.data(), 4, front, 6), kOk);
        // The far square is drawn after the near one, so only the depth test can keep it behind.
        device->SetTexture(0, red.get());
        ASSERT_EQ(device->DrawIndexedTriangles(far.data(), 4, front, 6), kOk); // behind: hidden where they overlap
        ASSERT_EQ(device->DrawIndexedTriangles(culled.data(), 4, back, 6), kOk);
        device->EndScene();

        std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
        const Viewport viewport = device->GetViewport();
        // Captures `pixels` by reference: after the buffer is read again below, the same lambda
        // looks into the new frame.
        auto at = [&](Vec3 world) {
            Vec3 s = Project(world, viewport, projection, view, Matrix::Identity());
            // Truncation picks the pixel that contains the projected point.
            return Pixel(pixels, static_cast<int>(s.x), static_cast<int>(s.y));
        };
        // The near square spans x 80 to 120, so 90 and 110 have u = 0.25 and 0.75, the centres of
        // the two texels. There filtering mixes in little of the other colour, and the limits of
        // 200 and 60 take up the rest.
        std::uint32_t left = at({90, 50, 0}), right = at({110, 50, 0});
        EXPECT_GT(Green(left), 200) << std::hex << left;
        EXPECT_LT(Blue(left), 60) << std::hex << left;
        EXPECT_GT(Blue(right), 200) << std::hex << right;
        EXPECT_LT(Green(right), 60) << std::hex << right;
        EXPECT_EQ(at({100, 0, 200}), 0xFFFF0000u); // the far square outside the near one
        EXPECT_EQ(at({-150, 50, 0}), 0xFF000000u); // wound the other way round: culled
        EXPECT_EQ(at({300, 0, 0}), 0xFF000000u);

        // The next frame starts clean, colour and depth: the far square shows where the near one hid it.
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        // The red texture is still set from the draw above. Depth left over from the near square
        // would hide this one, and the point would not turn red.
        ASSERT_EQ(device->DrawIndexedTriangles(far.data(), 4, front, 6), kOk);
        device->EndScene();
        pixels = device->ReadBackBuffer();
        EXPECT_EQ(at({90, 50, 0}), 0xFFFF0000u);

        // A frame whose mesh covers less than the last one's shows nothing left over from it.
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        device->SetTexture(0, texture.get());
        ASSERT_EQ(device->DrawIndexedTriangles(near.data(), 4, front, 6), kOk);
        device->EndScene();
        pixels = device->ReadBackBuffer();
        // The far square's centre was red in the frame before and is not covered by the near
        // square, so it must be back to the clear colour.
        EXPECT_EQ(at({100, -50, 200}), 0xFF000000u);
        EXPECT_GT(Green(at({90, 50, 0})), 200);
    }
}

TEST_F(SdlBackend, TextAppearsInsideItsRectangleOnly)
{
    auto font = device->CreateFont(FontDescription{});
    Rect measured{100, 100, 400, 150};
    // With kTextCalcRect the rectangle is fitted to the text: the line height of 22 moves the
    // bottom to 100 + 22 = 122 and the right edge moves in from 400, while the left edge stays.
    // The width is only bounded, not fixed.
    EXPECT_EQ(font->DrawText("Hello", &measured, kTextCalcRect, 0xFFFFFFFF), 22);
    EXPECT_EQ(measured.left, 100);
    EXPECT_EQ(measured.bottom, 122);
    EXPECT_GT(measured.right, 130);
    EXPECT_LT(measured.right, 180);

    device->Clear(0xFF000000, 1.0f);
    device->BeginScene();
    Rect line{100, 100, 400, 150};
    EXPECT_EQ(font->DrawText("Hello", &line, kTextLeft, 0xFFFFFFFF), 22);
    // Only 30 pixels wide, far too narrow for the text, so what does not fit has to be cut off.
    Rect narrow{100, 300, 130, 350};
    font->DrawText("A rather long line of text", &narrow, kTextLeft, 0xFFFF0000);
    device->EndScene();

    std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    // Non-black pixels are counted in four groups: inside either rectangle, or outside with y =
    // 200 deciding which text they strayed from.
    int inside = 0, outside = 0, clippedInside = 0, clippedOutside = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            std::uint32_t p = Pixel(pixels, x, y);
            if (p == 0xFF000000u) continue;
            bool inLine = x >= 100 && x < 400 && y >= 100 && y < 150;
            bool inNarrow = x >= 100 && x < 130 && y >= 300 && y < 350;
            (inLine ? inside : inNarrow ? clippedInside : (y < 200 ? outside : clippedOutside))++;
        }
    }
    // The lower limits show that text was drawn at all; without them the two counts of 0 would
    // also pass on an empty screen.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(clippedInside, 20);
    EXPECT_EQ(clippedOutside, 0);
}

// A face file of the world's that gives no letters is named, and the system's copy of the face
// draws the text instead: a damaged file opens, yet draws every letter blank.
TEST_F(SdlBackend, AWorldFontThatGivesNoLettersIsNamedAndTheSystemsCopyDrawsTheText)
{
    const std::filesystem::path face = directory_.Path() / "fonts" / "LiberationSans-Regular.ttf";
    // Read before the first case removes the file, since the shortened copy is made from these
    // bytes.
    const std::string whole = [&] {
        std::ifstream in(face, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* name;
        // Puts something in the place of the removed file. For the missing file it does nothing,
        // as the removal alone makes that case.
        std::function<void()> make;
        const char* reason;
    };
    const auto write = [&](const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the font is opened.
        std::ofstream(face, std::ios::binary) << bytes;
    };
    const Case cases[] = {
        {"missing", [] {}, "cannot open"},
        {"cut short", [&] { write(whole.substr(0, 20000)); }, "draws no letters"},
        {"not a font", [&] { write("PK\x03\x04 a zip, perhaps"); }, "cannot be read as a font"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(face.c_str(), 0600), 0); }, "is a FIFO"},
        {"a directory", [&] { std::filesystem::create_directory(face); }, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the case before left, be it a file, a FIFO or an empty directory;
        // mkfifo fails when the name is already taken.
        std::filesystem::remove(face);
        c.make();
        testing::internal::CaptureStderr();
        std::unique_ptr<Font> font;
        // Opening a FIFO for reading normally blocks until something opens it for writing, so
        // CreateFont is also checked for coming back by itself.
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting([&] { font = device->CreateFont(FontDescription{}); }, face));
        const std::string said = testing::internal::GetCapturedStderr();
        // Exactly one line may name the file, one give the reason and one mention the system's
        // copy; a message printed twice fails as well as a missing one.
        EXPECT_EQ(testfiles::CountLinesContaining(said, "LiberationSans-Regular.ttf: "), 1) << said;
        EXPECT_EQ(testfiles::CountLinesContaining(said, c.reason), 1) << said;
        EXPECT_EQ(testfiles::CountLinesContaining(said, "system's copy"), 1) << said;

        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        Rect line{100, 100, 400, 150};
        font->DrawText("Hello", &line, kTextLeft, 0xFFFFFFFF);
        device->EndScene();
        const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
        // The text must appear although the file gave no letters, so the returned font has to be
        // usable in all of these cases.
        EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != 0xFF000000u; }), 50);
        // The start of the loop removes the file too; this one matters after the last case, so
        // that nothing odd is left in the directory.
        std::filesystem::remove(face);
    }
}

// A frame just like the one in the window is not copied there again; any change is.
TEST_F(SdlBackend, OnlyChangedFramesReachTheWindow)
{
    // A cast to a reference throws if the device is of another type, so the test fails here
    // instead of going on with a null pointer.
    auto& gl = dynamic_cast<GlRenderDevice&>(*device);
    auto red = device->CreateTexture(SolidImage(4, 4, 0xFFFF0000), nullptr);
    auto green = device->CreateTexture(SolidImage(4, 4, 0xFF00FF00), nullptr);
    auto background = device->CreateOffscreenPlainSurface(64, 64, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto sprite = device->CreateSprite();
    auto font = device->CreateFont(FontDescription{});
    // The defaults describe the unchanged frame; a change names just the field it alters.
    struct Scene {
        std::uint32_t clear = 0xFF000000;
        const DeviceTexture* texture = nullptr;
        float x = 10;
        std::uint32_t colour = 0xFFFFFFFF;
        std::string text = "Nobody leaves";
        std::int32_t cursorX = 300;
    };
    // Draws and presents one frame and returns how many frames the device counted as shown for it:
    // 0 when the window already held this picture, 1 when it was brought up to date.
    auto shown = [&](const Scene& scene) {
        const std::uint64_t before = gl.ShownFrames();
        device->SetCursorPosition(scene.cursorX, 200);
        device->Clear(scene.clear, 1.0f);
        device->BeginScene();
        device->UpdateSurface(*background, nullptr, *device->GetBackBuffer(), 0, 0);
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(scene.x, 20, 0));
        sprite->Draw(scene.texture, nullptr, nullptr, nullptr, scene.colour);
        sprite->End();
        Rect line{100, 100, 400, 150};
        font->DrawText(scene.text, &line, kTextLeft, 0xFFFFFFFF);
        device->EndScene();
        device->Present();
        return gl.ShownFrames() - before;
    };
    // The same surface serves as cursor image and as background, so marking it changed affects
    // both; that must still count as one shown frame.
    device->SetCursorProperties(0, 0, background.get());
    device->ShowCursor(true);
    const Scene base{.texture = red.get()};
    // The first call only fills the window and its result is not checked; the second draws the
    // same frame again.
    shown(base);
    EXPECT_EQ(shown(base), 0u) << "the same frame again";

    struct Change {
        const char* what;
        // A function and not a ready Scene, because two of the changes act on the device or the
        // surface. That must happen after the base frame is shown and just before the changed one
        // is drawn.
        std::function<Scene()> scene;
    };
    const Change changes[] = {
        {"another clear colour",
         [&] {
             return Scene{.clear = 0xFF000010, .texture = red.get()};
         }},
        {"another texture",
         [&] {
             return Scene{.texture = green.get()};
         }},
        {"the sprite moved a pixel",
         [&] {
             return Scene{.texture = red.get(), .x = 11};
         }},
        {"another sprite colour",
         [&] {
             return Scene{.texture = red.get(), .colour = 0xFFFFFFFE};
         }},
        {"another line of text",
         [&] {
             return Scene{.texture = red.get(), .text = "Nobody leaves."};
         }},
        {"the cursor moved",
         [&] {
             return Scene{.texture = red.get(), .cursorX = 301};
         }},
        {"the background's pixels changed",
         [&] {
             background->MarkChanged();
             return base;
         }},
        {"the window lost its pixels",
         [&] {
             gl.MarkWindowStale();
             return base;
         }},
    };
    for (const Change& change : changes) {
        // The first call goes back to the base frame after the change before; the second proves
        // that the window has settled, so the 1 expected next can only come from the change.
        shown(base);
        ASSERT_EQ(shown(base), 0u) << change.what;
        EXPECT_EQ(shown(change.scene()), 1u) << change.what;
    }
}

// After a change only the pixels it touches are drawn again; they must come out exactly as a
// whole redraw of the same frame would draw them, whatever changed.
TEST_F(SdlBackend, ARedrawOfWhatChangedMatchesAWholeRedraw)
{
    auto& gl = dynamic_cast<GlRenderDevice&>(*device);
    const Matrix view = MatrixLookAtLH({0, 300, -400}, {0, 0, 0}, {0, 1, 0});
    device->SetTransform(TransformKind::View, view);
    device->SetTransform(TransformKind::Projection, MatrixPerspectiveFovLH(kPi / 4, 1.0f, 1.0f, 9000.0f));
    // Covers the screen with noise, so that a piece of background restored at the wrong place or
    // left out makes a difference.
    auto background = device->CreateOffscreenPlainSurface(1024, 768, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(background->Pixels());
    for (std::uint32_t i = 0; i < 1024 * 768; ++i)
        words[i] = 0xFF000000u | (i * 2654435761u >> 8);
    auto halfRed = device->CreateTexture(SolidImage(40, 40, 0x80FF0000), nullptr);
    auto green = device->CreateTexture(SolidImage(2, 2, 0xFF00FF00), nullptr);
    auto sprite = device->CreateSprite();
    auto font = device->CreateFont(FontDescription{});

    struct Scene {
        // A negative position means that the sprite is not drawn, which lets a sprite come or go
        // between the two frames.
        float spriteX = 300, meshX = 0, secondSpriteX = -1;
        std::string text = "Nobody leaves";
        std::uint32_t multisample = 0;
    };
    auto draw = [&](const Scene& scene) {
        device->SetRenderState(RenderState::MultisampleAntialias, scene.multisample);
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        device->UpdateSurface(*background, nullptr, *device->GetBackBuffer(), 0, 0);
        std::vector<MeshVertex> square(4);
        square[0].position = {scene.meshX - 40, 40, 0};
        square[1].position = {scene.meshX + 40, 40, 0};
        square[2].position = {scene.meshX + 40, -40, 0};
        square[3].position = {scene.meshX - 40, -40, 0};
        const std::uint32_t front[6] = {0, 1, 2, 0, 2, 3};
        device->SetTexture(0, green.get());
        device->DrawIndexedTriangles(square.data(), 4, front, 6);
        // The sprites are half transparent, so drawing them again over their own old pixels would
        // darken or redden the result. A partial redraw has to put back everything beneath them
        // first.
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
        device->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
        sprite->Begin(0);
        for (float x : {scene.spriteX, scene.secondSpriteX}) {
            if (x < 0) continue;
            sprite->SetTransform(MatrixTranslation(x, 330, 0));
            sprite->Draw(halfRed.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        }
        sprite->End();
        // Turned off again so that the text below and the next frame's mesh are drawn without this
        // blending.
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        Rect line{100, 600, 400, 650};
        font->DrawText(scene.text, &line, kTextLeft, 0xFFFFFFFF);
        device->EndScene();
        device->Present();
        return device->ReadBackBuffer();
    };
    struct Change {
        const char* what;
        Scene before, after;
    };
    const Change changes[] = {
        {"a sprite moved", {}, {.spriteX = 320}},
        {"a sprite came", {}, {.secondSpriteX = 600}},
        {"a sprite went", {.secondSpriteX = 600}, {}},
        {"a mesh moved", {}, {.meshX = 30}},
        {"a multisampled mesh moved", {.multisample = 1}, {.meshX = 30, .multisample = 1}},
        {"a line changed", {}, {.text = "Nobody leaves alive"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The order matters: this frame is the one the next draw is compared with to find what
        // changed.
        draw(change.before);
        const std::vector<std::uint32_t> redrawn = draw(change.after);
        const Rect part = gl.LastRedraw();
        EXPECT_GT(part.Width(), 0);
        // A sprite that moves from 300 to 320 touches 60 by 40 pixels, 2400 in all, far below the
        // limit of 196608. The lower bound before it rules out that nothing was drawn.
        EXPECT_LT(part.Width() * part.Height(), 1024 * 768 / 4) << "more than the change was drawn again";
        device->Clear(0xFF000001, 1.0f); // a frame unlike any other: the next one is drawn whole
        device->Present();
        const std::vector<std::uint32_t> whole = draw(change.after);
        // Makes sure that the reference really was drawn whole; a second partial redraw could
        // repeat the same mistake and match.
        EXPECT_EQ(gl.LastRedraw(), (Rect{0, 0, 1024, 768}));
        EXPECT_TRUE(redrawn == whole);
    }
}

// On a software GL a frame where little changed reaches the window as a copy of the part
// that changed. The window must then hold what a whole present of the same frame shows there:
// nothing left of where a sprite or the cursor was, nothing missing where it is now.
TEST_F(SdlBackend, AWindowShownInPartsShowsWhatAWholePresentShows)
{
    auto& gl = dynamic_cast<GlRenderDevice&>(*device);
    if (!device->IsSoftwareRenderer()) GTEST_SKIP() << "a hardware GL always swaps the whole window";
    SDL_Window* sdl = window->Window();
    fixtures::TempDir dir;
    // The seed shifts where the noise starts, which gives the background, the piece and the cursor
    // different patterns, so a leftover of one over another is visible.
    const auto noisy = [&](std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
        auto surface =
            device->CreateOffscreenPlainSurface(width, height, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
        auto* words = reinterpret_cast<std::uint32_t*>(surface->Pixels());
        for (std::uint32_t i = 0; i < width * height; ++i)
            words[i] = 0xFF000000u | ((i + seed) * 2654435761u >> 8);
        return surface;
    };
    auto background = noisy(1024, 768, 0);
    auto piece = noisy(64, 32, 77); // written as it is: its bounds are exact, with no margin
    auto cursor = noisy(24, 24, 991);
    auto red = device->CreateTexture(SolidImage(40, 40, 0xFFFF0000), nullptr);
    auto sprite = device->CreateSprite();
    device->SetCursorProperties(2, 3, cursor.get());
    device->ShowCursor(true);

    struct Scene {
        float spriteX = 300;
        // On multiples of 32 the piece's edges fall where linear filtering spreads them into
        // the next window pixel in both scaled windows below (left and top when smaller,
        // right and bottom when larger).
        std::int32_t pieceX = 608, cursorX = 500, cursorY = 400;
    };
    // The assertions leave only this lambda, not the test that calls it.
    const auto present = [&](const Scene& scene) {
        device->SetCursorPosition(scene.cursorX, scene.cursorY);
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        ASSERT_EQ(device->UpdateSurface(*background, nullptr, *device->GetBackBuffer(), 0, 0), kOk);
        ASSERT_EQ(device->UpdateSurface(*piece, nullptr, *device->GetBackBuffer(), scene.pieceX, 512), kOk);
        sprite->Begin(0);
        // The half pixel puts the sprite's top and bottom edges inside a pixel row, so the part
        // copied to the window has to take in rows that are only partly covered.
        sprite->SetTransform(MatrixTranslation(scene.spriteX, 330.5f, 0));
        sprite->Draw(red.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device->EndScene();
        device->Present();
    };
    // Only resized, never moved, to stay on the screen of 1280x1024 the tests run on: a moved
    // window can leave the pointer and the focus where the next test does not expect them.
    const auto resize = [&](int width, int height) {
        SDL_SetWindowSize(sdl, width, height);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int w = 0, h = 0;
        // A resize under X takes effect some time after the request, and the events have to be
        // handled for the new size to arrive. On a timeout the result is false and the caller
        // fails.
        while ((w != width || h != height) && std::chrono::steady_clock::now() < deadline) {
            DrainEvents();
            SDL_GL_GetDrawableSize(sdl, &w, &h);
        }
        return w == width && h == height;
    };
    // Photographs the window's area of the display and not the back buffer, because this test is
    // about what was copied to the window.
    const auto shoot = [&](const char* name) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        SDL_GL_GetDrawableSize(sdl, &w, &h);
        return windowtest::Screenshot::Take(dir.Path(name), x, y, w, h);
    };

    struct Change {
        const char* what;
        int width, height;
        Scene before, after;
    };
    // The sizes differ from 1024x768 in shape, so the picture leaves bars in them. In the last
    // case a 24-pixel cursor at y = 760 reaches past the picture's 768 rows and onto the lower
    // bar, which the next frame has to clean up.
    const Change changes[] = {
        {"a sprite moved", 1024, 768, {}, {.spriteX = 330}},
        {"a written piece moved", 1024, 768, {}, {.pieceX = 640}},
        {"the cursor moved", 1024, 768, {}, {.cursorX = 530}},
        {"a written piece moved in a larger window", 1120, 880, {}, {.pieceX = 640}},
        {"a written piece moved in a smaller window", 800, 700, {}, {.pieceX = 640}},
        {"everything moved in a larger window", 1120, 880, {}, {.spriteX = 330, .pieceX = 640, .cursorX = 530}},
        {"everything moved in a smaller window", 800, 700, {}, {.spriteX = 330, .pieceX = 640, .cursorX = 530}},
        {"the cursor went onto a bar", 1120, 880, {}, {.cursorY = 760}},
    };
    // There and back, each in part: the way back also meets what the way there left in the
    // window's back buffer, which no swap has replaced.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(resize(change.width, change.height));
        const Rect window{0, 0, change.width, change.height};
        // Forces the first frame to be shown whole, so the parts that follow start from a window
        // with known contents.
        gl.MarkWindowStale();
        present(change.before);
        ASSERT_EQ(gl.LastShown(), window);
        std::vector<std::optional<windowtest::Screenshot>> parts;
        for (const Scene& scene : {change.after, change.before}) {
            present(scene);
            const Rect part = gl.LastShown();
            EXPECT_GT(part.Width() * part.Height(), 0);
            // Guards the test itself: had the frame been shown whole, the comparison below would
            // prove nothing about partial copies.
            EXPECT_LT(part.Width() * part.Height(), window.Width() * window.Height() / 4) << "not just what changed";
            // The argument is evaluated before the element is added, so the first shot is named
            // for the way there and the second for the way back.
            parts.push_back(shoot(parts.empty() ? "there.png" : "back.png"));
        }
        std::size_t shot = 0;
        // Uses the same order of scenes as above, so parts[0] meets the first whole shot. The
        // whole presents wait until both parts are photographed; one in between would wipe out the
        // leftovers that the way back is meant to run into.
        for (const Scene& scene : {change.after, change.before}) {
            gl.MarkWindowStale();
            present(scene);
            ASSERT_EQ(gl.LastShown(), window);
            const std::optional<windowtest::Screenshot> whole = shoot("whole.png");
            const std::optional<windowtest::Screenshot>& part = parts[shot++];
            ASSERT_TRUE(part && whole) << "no screenshot of the X display";
            // `shot` has already been advanced, so 1 stands for the first pair.
            EXPECT_EQ(part->CountDifferences(*whole), 0) << (shot == 1 ? "there" : "back");
        }
    }
    EXPECT_TRUE(resize(1024, 768));
}

// A fade drawn last is laid over the picture on its way to the window: its frames do not draw
// the picture under it again. The window and a read of the back buffer between frames must
// hold what drawing the fade into the picture gives.
TEST_F(SdlBackend, AFadeLaidOverThePictureShowsWhatAFadeDrawnIntoItShows)
{
    auto& gl = dynamic_cast<GlRenderDevice&>(*device);
    if (!device->IsSoftwareRenderer()) GTEST_SKIP() << "a hardware GL always swaps the whole window";
    fixtures::TempDir dir;
    auto red = device->CreateTexture(SolidImage(40, 40, 0xFFFF0000), nullptr);
    auto sprite = device->CreateSprite();
    auto buffer = device->CreateVertexBuffer(64, kFvfXyz | kFvfDiffuse);
    auto stray = device->CreateVertexBuffer(64, kFvfXyz | kFvfDiffuse);
    // The colour is 0, alpha included, so under the blend set below this quad changes no pixel
    // wherever it lies. It matters only as a draw that follows the fade.
    const ColouredVertex offScreen[4] = {{-30, 50, 0, 0}, {-29, 50, 0, 0}, {-30, 49, 0, 0}, {-29, 49, 0, 0}};
    std::memcpy(stray->Lock(), offScreen, sizeof offScreen);
    stray->Unlock();
    // `after`: a draw after the fade, which keeps it in the picture.
    const auto present = [&](std::uint32_t fade, bool after) {
        const ColouredVertex quad[4] = {{-30, 50, 0, fade}, {30, 50, 0, fade}, {-30, -50, 0, fade}, {30, -50, 0, fade}};
        std::memcpy(buffer->Lock(), quad, sizeof quad);
        buffer->Unlock();
        device->Clear(0xFF2040A0, 1.0f);
        device->BeginScene();
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(300, 330, 0));
        sprite->Draw(red.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
        device->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
        device->SetFvf(kFvfXyz | kFvfDiffuse);
        device->SetStreamSource(0, buffer.get(), 0, sizeof(ColouredVertex));
        ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk);
        if (after) {
            device->SetStreamSource(0, stray.get(), 0, sizeof(ColouredVertex));
            ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), kOk);
        }
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->EndScene();
        device->Present();
    };
    const auto shoot = [&](const char* name) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window->Window(), &x, &y);
        SDL_GL_GetDrawableSize(window->Window(), &w, &h);
        return windowtest::Screenshot::Take(dir.Path(name), x, y, w, h);
    };
    // Three frames differ only in the fade's alpha: 64, 96 and 128 of 255. By the third the
    // picture beneath has been unchanged for two presents.
    gl.MarkWindowStale();
    present(0x40000000, false);
    present(0x60000000, false);
    present(0x80000000, false);
    // An empty rectangle means that no part of the picture was drawn again, while the window was
    // still updated in full because the fade covers it.
    EXPECT_EQ(gl.LastRedraw(), Rect{}) << "nothing under the fade changed";
    EXPECT_EQ(gl.LastShown(), (Rect{0, 0, 1024, 768}));
    const std::optional<windowtest::Screenshot> laid = shoot("laid.png");
    // The picture itself does not hold the fade at this point, yet a read must return it with the
    // fade applied.
    const std::vector<std::uint32_t> laidPixels = device->ReadBackBuffer();
    // The reference: the same scene and fade, with a later draw that forces the fade into the
    // picture.
    present(0x80000000, true);
    const std::optional<windowtest::Screenshot> drawn = shoot("drawn.png");
    const std::vector<std::uint32_t> drawnPixels = device->ReadBackBuffer();
    ASSERT_TRUE(laid && drawn) << "no screenshot of the X display";
    EXPECT_EQ(laid->CountDifferences(*drawn), 0);
    // Two points on the background and one inside the sprite. The background 0xFF2040A0 under
    // alpha 128 comes to about 16, 32 and 80. The back buffer may differ by 1 from rounding, while
    // the window shots above must match exactly.
    for (auto [x, y] : {std::pair{0, 0}, {310, 340}, {1023, 767}}) {
        const std::uint32_t a = Pixel(laidPixels, x, y), b = Pixel(drawnPixels, x, y);
        EXPECT_NEAR(Red(a), Red(b), 1) << x << "," << y;
        EXPECT_NEAR(Green(a), Green(b), 1) << x << "," << y;
        EXPECT_NEAR(Blue(a), Blue(b), 1) << x << "," << y;
    }
    // Goes from a laid fade through full black to a clear frame whose fade is drawn into the
    // picture; the whole window has to be refreshed when the fade is no longer laid over it.
    present(0x80000000, false);
    present(0xFF000000, false);
    present(0x00000000, true);
    EXPECT_EQ(gl.LastShown(), (Rect{0, 0, 1024, 768})) << "the fade's end shows the picture whole";
}

// A copy to the window never waits for the display: without pacing, a walking character
// under Xvfb would spin a core. Each such frame is held to the refresh rate from the first.
TEST_F(PacedSdlBackend, FramesShownInPartsAreHeldToTheRefreshRate)
{
    auto& gl = dynamic_cast<GlRenderDevice&>(*device);
    if (!device->IsSoftwareRenderer()) GTEST_SKIP() << "a hardware GL always swaps the whole window";
    auto red = device->CreateTexture(SolidImage(40, 40, 0xFFFF0000), nullptr);
    auto sprite = device->CreateSprite();
    const auto present = [&](float x) {
        device->Clear(0xFF000000, 1.0f);
        device->BeginScene();
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(x, 300, 0));
        sprite->Draw(red.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device->EndScene();
        device->Present();
    };
    // Shown before the clock starts, so the frames that are timed have one to differ from.
    present(100);
    SDL_DisplayMode mode{};
    // Falls back to 60 when SDL gives no display mode or reports a rate of 0 for it.
    const int hz =
        SDL_GetWindowDisplayMode(window->Window(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    constexpr int kFrames = 2 * FramePacer::kProbePresents;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kFrames; ++i) {
        present(100.0f + static_cast<float>(i));
        // The sprite moves one pixel per frame, so the part shown stays narrow. A frame shown
        // whole would take another way to the window and the timing would say nothing about
        // copies.
        ASSERT_LT(gl.LastShown().Width(), 1024) << "frame " << i << " was not shown in part";
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Between kFrames frames there are kFrames - 1 full waits, and a tenth is allowed for timer
    // slack. With 20 frames at 60 Hz the limit would be 0.9 * 19 / 60 = 0.285 s. It is a lower
    // bound only, so a slow machine does not fail it.
    EXPECT_GT(took.count(), 0.9 * (kFrames - 1) / hz);
}

TEST_F(SdlBackend, UnsupportedTexturesAreRefused)
{
    DecodedImage raw = SolidImage(4, 4, 0);
    // Only `pixelFormat` changes while `info` still says A8R8G8B8, so the refusal has to come from
    // the format of the pixels.
    raw.pixelFormat = PixelFormat::Dxt1;
    std::string error;
    EXPECT_EQ(device->CreateTexture(raw, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Starts two short sounds and stops one at once. The stop must not be reported as an end, and the
// other's end must come out of the window's event queue.
TEST_F(SdlBackend, SoundsPostTheirEndThroughTheEventQueue)
{
    fixtures::TempDir dir;
    // 1102 frames at 22050 Hz last about 50 ms, well inside the 5 s the helper waits.
    auto stream = window->Sound().Open(dir.Write("beep.wav", fixtures::Wav(22050, 1, 16, 1102)));
    auto stopped = window->Sound().Open(dir.Write("other.wav", fixtures::Wav(22050, 1, 16, 1102)));
    ASSERT_EQ(stream->Run(), kOk);
    ASSERT_EQ(stopped->Run(), kOk);
    ASSERT_EQ(stopped->Stop(), kOk);
    ExpectOneEndPosted(*stream, *stopped);
}

// A repeating sound is opened again at each end; while a stream holds its samples the file is
// not read or decoded again (a long theme would stall the frame and leave a gap).
TEST_F(SdlBackend, ASoundOpenedAgainWhileHeldIsNotReadAgain)
{
    fixtures::TempDir dir;
    const std::string path = dir.Write("theme.wav", fixtures::Wav(22050, 1, 16, 1102));
    auto first = window->Sound().Open(path);
    ASSERT_EQ(first->Run(), kOk);
    // With the file gone, a second Open can only succeed from the samples that `first` holds.
    // Silence on stderr and a Run that works show that it did.
    std::filesystem::remove(path);
    testing::internal::CaptureStderr();
    auto again = window->Sound().Open(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(first->Stop(), kOk);
    EXPECT_EQ(again->Run(), kOk);
    // The samples are kept only as long as some stream holds them, so both have to go before the
    // file is looked for again.
    first.reset();
    again.reset();
    testing::internal::CaptureStderr();
    auto gone = window->Sound().Open(path);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos)
        << "with no stream left the file is read again";
    // A failed Open still gives a stream; the failure is reported by Run.
    EXPECT_NE(gone->Run(), kOk);
}

// Until `done` holds or five seconds pass, with the window's events handled meanwhile.
void PollUntil(SdlWindow& window, const std::function<bool()>& done)
{
    // Returns in the same way on success and on timeout, so the caller has to check the condition
    // itself afterwards.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Event event;
        while (window.PollEvent(&event)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A room's theme streams as it plays: decoded whole it held 17 MiB. A second theme run while
// the first holds the one music stream is decoded on a worker, not on the frame, and starts
// when the worker's report comes through the event queue; one stopped meanwhile never starts.
TEST_F(SdlBackend, LongSoundsStreamAndOneRunBesideThemStartsOnceDecoded)
{
    fixtures::TempDir dir;
    const auto theme = fixtures::Wav(44100, 2, 16, 44100 * 30);
    auto streamed = window->Sound().Open(dir.Write("theme.wav", theme));
    auto beside = window->Sound().Open(dir.Write("other theme.wav", theme));
    auto stopped = window->Sound().Open(dir.Write("third theme.wav", theme));
    ASSERT_EQ(streamed->Run(), kOk);
    // SDL_mixer counts its one music stream apart from its chunk channels, so these two calls tell
    // a streamed theme from a decoded one.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the theme is not decoded into a chunk";
    // Run before `beside` and then stopped, so its decoding is requested first and any late start
    // would show up in the channel count below.
    ASSERT_EQ(stopped->Run(), kOk);
    ASSERT_EQ(stopped->Stop(), kOk);
    ASSERT_EQ(beside->Run(), kOk);
    ASSERT_EQ(beside->Run(), kOk) << "a second run of a waiting stream is no second play";
    PollUntil(*window, [] { return Mix_Playing(-1) > 0; });
    // Leaves time for further reports and then handles them. If the stopped theme or the repeated
    // Run started a sound of its own, the count would rise above 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Event event;
    while (window->PollEvent(&event)) {
    }
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Destroying a stream silences what it plays and leaves the music alone; the same is then
    // checked for the music stream.
    beside.reset();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    streamed.reset();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The streamed theme's end reaches the game like any sound's, so a looping theme starts again;
// a theme stopped before its end reports nothing.
TEST_F(SdlBackend, AStreamedSoundPostsItsEndOnce)
{
    fixtures::TempDir dir;
    const auto theme = fixtures::Wav(22050, 1, 16, 22050 * 11);
    // Runs and stops before the other is opened, which frees the music stream for it.
    auto stopped = window->Sound().Open(dir.Write("stopped.wav", theme));
    ASSERT_EQ(stopped->Run(), kOk);
    ASSERT_EQ(stopped->Stop(), kOk);
    auto stream = window->Sound().Open(dir.Write("theme.wav", theme));
    ASSERT_EQ(stream->Run(), kOk);
    // Jumps to 0.1 s before the end of the 11 s theme, so the test need not wait it out.
    ASSERT_EQ(Mix_SetMusicPosition(10.9), 0);
    ExpectOneEndPosted(*stream, *stopped);
    EXPECT_EQ(stream->Run(), kOk) << "played again from its start";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlBackend, MissingSoundFileLogsOneLineAndNeverPlays)
{
    testing::internal::CaptureStderr();
    auto stream = window->Sound().Open("/nonexistent/korvath/music.ogg");
    std::string log = testing::internal::GetCapturedStderr();
    // Open gives a stream even for a file that is not there, so the game can hold it like any
    // other; Run then refuses to play.
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(log.find("/nonexistent/korvath/music.ogg"), std::string::npos) << log;
    // One newline means one line of log: a second message from a lower layer would fail this.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(stream->Run(), kOk);
}

// A data chunk that claims 4 GiB would get a 4 GiB buffer from the mixer.
TEST_F(SdlBackend, SoundWhoseChunkOutgrowsItsFileLogsOneLineAndNeverPlays)
{
    fixtures::TempDir dir;
    fixtures::Bytes wav = fixtures::Wav(22050, 1, 16, 1102);
    // Byte 40 of a plain WAV header is the size of the data chunk: 12 bytes of RIFF header, 24 of
    // format chunk and the 4 letters "data" come before it. The file itself stays as short as it
    // was.
    fixtures::Put32(wav, 40, 0xFFFFFFFFu);
    const std::string path = dir.Write("menu.wav", wav);
    testing::internal::CaptureStderr();
    auto stream = window->Sound().Open(path);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(stream->Run(), kOk);
}

TEST_F(SdlBackend, KeysArriveAsVirtualKeyCodes)
{
    std::vector<Event> events =
        GameEvents({Key(SDLK_a, KMOD_LSHIFT), Key(SDLK_q), Key(SDLK_7), Key(SDLK_KP_5), Key(SDLK_KP_0),
                    Key(SDLK_RETURN), Key(SDLK_BACKSPACE), Key(SDLK_DELETE), Key(SDLK_LEFT), Key(SDLK_ESCAPE)});
    // Letters come as upper-case codes with or without Shift, so SDL's 97 for "a" becomes 65.
    // Keypad digits have codes of their own, 101 for 5 and 96 for 0, apart from 55 for the 7 of
    // the main row.
    const int expected[] = {65, 81, 55, 101, 96, 13, 8, 46, 37, 27};
    // The extra event is the Char that follows Escape; the other nine keys give a KeyDown only.
    ASSERT_EQ(events.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(events[i].type, EventType::KeyDown) << i;
        EXPECT_EQ(events[i].key, expected[i]) << i;
    }
    EXPECT_EQ(events.back().type, EventType::Char);
    EXPECT_EQ(events.back().key, kKeyEscape);
}

// The same key is pressed with and without Alt to show that the flag belongs to each event and
// does not stick. Having exactly four events also shows that neither Enter nor Space adds a Char.
TEST_F(SdlBackend, KeysCarryTheirAltStateAndTheirReleases)
{
    SDL_Event release = Key(SDLK_SPACE);
    release.type = SDL_KEYUP;
    release.key.state = SDL_RELEASED;
    std::vector<Event> events = GameEvents({Key(SDLK_RETURN, KMOD_LALT), Key(SDLK_RETURN), Key(SDLK_SPACE), release});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].key, kKeyEnter);
    EXPECT_TRUE(events[0].alt);
    EXPECT_FALSE(events[1].alt);
    EXPECT_EQ(events[2].key, kKeySpace);
    EXPECT_EQ(events[3].type, EventType::KeyUp);
    EXPECT_EQ(events[3].key, kKeySpace);
}

TEST_F(SdlBackend, FullScreenIsSetAndLeft)
{
    // The fixture opens the window with `windowed` set, which is the state the test starts from
    // and returns to.
    EXPECT_FALSE(window->IsFullscreen());
    window->SetFullscreen(true);
    EXPECT_TRUE(window->IsFullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(SdlBackend, WindowCloseQuits)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<Event> events = GameEvents({quit});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::Quit);
}

TEST_F(SdlBackend, MouseMotionAndButtonsAccumulatePerRead)
{
    auto mouse = window->CreateMouse();
    ASSERT_EQ(mouse->Acquire(), kOk);
    MouseState state;
    DrainEvents();
    // Reading the state clears what has gathered so far, such as motion from the window's opening,
    // so the sums below start at zero.
    mouse->GetState(&state);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 5;
    move.motion.yrel = -3;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    // Mouse input does not come out as game events, but polling for them is what passes it on to
    // the mouse object, so this call has to come before GetState.
    EXPECT_TRUE(GameEvents({move, move, press, release}).empty());

    ASSERT_EQ(mouse->GetState(&state), kOk);
    // Two moves of (5, -3) add up to (10, -6).
    EXPECT_EQ(state.dx, 10);
    EXPECT_EQ(state.dy, -6);
    EXPECT_EQ(state.buttons[1], 0x80); // the click between reads is kept
    EXPECT_EQ(state.buttons[0], 0);
    ASSERT_EQ(mouse->GetState(&state), kOk);
    // The read before took the motion and the click with it, so a second read without new input
    // reports nothing.
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.buttons[1], 0);
}

TEST_F(SdlBackend, FocusLossReleasesTheMouse)
{
    auto mouse = window->CreateMouse();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;

    // Start from a focused window whatever the X server reported so far.
    SDL_PushEvent(&gained);
    DrainEvents();
    ASSERT_EQ(mouse->Acquire(), kOk);
    // Uses the unfiltered call, because the filtered one would drop the event under test.
    std::vector<Event> lostEvents = GameEventsIncludingFocus({lost});
    ASSERT_FALSE(lostEvents.empty());
    EXPECT_EQ(lostEvents.front().type, EventType::FocusLost);
    // Relative mode holds the pointer in the window, so it must end with the focus; until the
    // focus is back, GetState has to fail as well.
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    MouseState state;
    EXPECT_NE(mouse->GetState(&state), kOk);

    std::vector<Event> events = GameEventsIncludingFocus({gained});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().type, EventType::FocusGained);
    // The mouse is taken back when the focus returns, before the game asks; a further Acquire is
    // still accepted.
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(mouse->Acquire(), kOk);
    EXPECT_EQ(mouse->GetState(&state), kOk);
}

TEST_F(SdlBackend, ScreenshotWritesTheBackBufferAsPng)
{
    fixtures::TempDir dir;
    // A clear alone fills the back buffer: the screenshot needs neither a scene nor a Present.
    device->Clear(0xFF336699, 1.0f);
    testing::internal::CaptureStderr();
    const std::string path = SaveScreenshot(*device, dir.Path("shots"));
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(path.empty()) << said;
    EXPECT_NE(said.find(path), std::string::npos);
    core::Outcome<DecodedImage> decoded = DecodeImageFile(path);
    ASSERT_TRUE(decoded) << decoded.Reason();
    const DecodedImage& image = decoded.Value();
    EXPECT_EQ(image.info.width, 1024u);
    EXPECT_EQ(image.info.height, 768u);
    // Element 1000 is still in the first row. It must come back exactly, alpha included, since PNG
    // is lossless.
    EXPECT_EQ(ToArgb(image)[1000], 0xFF336699u);
}

namespace {

// One quad with the expected answer: a texel rectangle, the four screen corners it is drawn to,
// and whether each texel falls on exactly one whole pixel.
struct TexelCase {
    const char* name;
    Rect source;
    std::array<Vec2, 4> corners; // top left, top right, bottom left, bottom right
    bool texelPerPixel;
};

// gtest finds this by its name in the type's own namespace and prints the case's name in place of
// the raw bytes of the struct.
void PrintTo(const TexelCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuadTexels : public testing::TestWithParam<TexelCase> {};

// Only a quad that lays every texel on one whole pixel may go unfiltered.
TEST_P(QuadTexels, AreUnfilteredOnlyTexelForPixel)
{
    EXPECT_EQ(GlScreenQuads::TexelPerPixel(GetParam().source, GetParam().corners.data()), GetParam().texelPerPixel);
}

// The two that pass keep the size and start on whole pixels, such as texels 2 to 6 on pixels 10 to
// 14. Each of the others breaks one condition: a start at 10.5, 4 texels over 8 pixels, a right
// edge at 10 left of the left edge at 14, and a bottom row shifted by 1. The names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Quads, QuadTexels,
    testing::Values(TexelCase{"Whole", {0, 0, 4, 4}, {{{10, 20}, {14, 20}, {10, 24}, {14, 24}}}, true},
                    TexelCase{"PartOfTheTexture", {2, 1, 6, 3}, {{{10, 20}, {14, 20}, {10, 22}, {14, 22}}}, true},
                    TexelCase{
                        "HalfAPixelOver", {0, 0, 4, 4}, {{{10.5f, 20}, {14.5f, 20}, {10.5f, 24}, {14.5f, 24}}}, false},
                    TexelCase{"Stretched", {0, 0, 4, 4}, {{{10, 20}, {18, 20}, {10, 28}, {18, 28}}}, false},
                    TexelCase{"Mirrored", {0, 0, 4, 4}, {{{14, 20}, {10, 20}, {14, 24}, {10, 24}}}, false},
                    TexelCase{"Sheared", {0, 0, 4, 4}, {{{10, 20}, {14, 20}, {11, 24}, {15, 24}}}, false}),
    [](const testing::TestParamInfo<TexelCase>& info) { return info.param.name; });

} // namespace
