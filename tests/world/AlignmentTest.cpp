// Pictures rendered by POV-Ray must line up with the engine's projection: a marker (a small
// disc lying on the floor) at a floor point shows at the pixel platform::Project gives, and the floor point under that
// pixel is the marker's point again.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "rooms/CameraProjection.h"
#include "rooms/PovRenderer.h"
#include "rooms/PovScene.h"

namespace {

// Draws red discs on a chequered floor from three camera views and compares where they show in the
// picture with where CameraProjection puts them. MarkerScene writes the POV-Ray text, the renderer
// fills a Canvas from it, and FindMarker measures each disc near its expected pixel. One
// CameraProjection supplies both the camera text and the expected pixels, so a shift between the
// two points to the projection or its translation into POV-Ray's camera.
struct Marker {
    float x, z;
};

struct View {
    const char* name;
    platform::Vec3 eye, at;
    std::vector<Marker> markers;
};

// The red marker pixels' centre within a window around a pixel; false when none are there.
bool FindMarker(const Canvas& image, float cx, float cy, float* mx, float* my)
{
    // The window is 51 pixels square: a cx of 320.7 searches columns 295 to 345. A second disc
    // inside it would pull the average aside, so a view's markers must lie well apart on screen.
    double sx = 0, sy = 0, n = 0;
    for (int y = static_cast<int>(cy) - 25; y <= static_cast<int>(cy) + 25; ++y)
        for (int x = static_cast<int>(cx) - 25; x <= static_cast<int>(cx) + 25; ++x) {
            if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
            std::uint32_t p = image.At(x, y);
            int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            // The floor's greys have equal channels, so none can be above 128 in red and below 64
            // in green at once.
            if (r > 128 && g < 64 && b < 64) {
                // Half a pixel is added to measure at pixel centres: red columns 100 and 101
                // average to 101.0.
                sx += x + 0.5;
                sy += y + 0.5;
                n += 1;
            }
        }
    if (n == 0) return false;
    *mx = static_cast<float>(sx / n);
    *my = static_cast<float>(sy / n);
    return true;
}

std::string MarkerScene(const CameraProjection& projection, const std::vector<Marker>& markers)
{
    std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n";
    scene += PovScene::CameraText(projection);
    // The scene has no light source; emission 1 makes the floor and discs show their own colour.
    scene +=
        "plane { y, 0 pigment { checker rgb 0.15 rgb 0.3 scale 100 } finish { ambient 0 diffuse 0 emission 1 } }\n";
    // Lifting the discs by 0.05 keeps them from coinciding with the floor plane, where either
    // surface could win.
    for (const Marker& m : markers)
        scene += "disc { " + PovScene::Vector({m.x, 0.05f, m.z}) +
                 ", y, 5 pigment { rgb <1, 0, 0> } finish { ambient 0 diffuse 0 emission 1 } }\n";
    return scene;
}

class AlignmentTest : public ::testing::TestWithParam<View> {};

TEST_P(AlignmentTest, MarkersAppearWhereTheEngineProjectsThem)
{
    std::string error;
    if (!PovRenderer::Available(&error)) GTEST_FAIL() << error;
    const View& view = GetParam();
    CameraProjection projection(view.eye, view.at, {0, 1, 0});
    auto work = std::filesystem::temp_directory_path() / ("alignment-" + std::to_string(::getpid()));
    PovRenderer renderer(work, Quality::Draft);
    Canvas image(1, 1);
    ASSERT_TRUE(
        renderer.Render(MarkerScene(projection, view.markers), view.name, PovRenderer::Kind::Mask, &image, &error))
        << error;
    // The picture is already in memory, so the checks below can fail without leaving the directory
    // behind.
    std::filesystem::remove_all(work);
    for (const Marker& m : view.markers) {
        platform::Vec3 expected = projection.ToScreen({m.x, 0, m.z});
        float fx = 0, fy = 0;
        ASSERT_TRUE(FindMarker(image, expected.x, expected.y, &fx, &fy))
            << "no marker near (" << expected.x << ", " << expected.y << ") for floor (" << m.x << ", " << m.z << ")";
        EXPECT_NEAR(fx, expected.x, 2.0f) << "floor (" << m.x << ", " << m.z << ")";
        EXPECT_NEAR(fy, expected.y, 2.0f) << "floor (" << m.x << ", " << m.z << ")";

        platform::Vec3 ground;
        // Starts from the computed pixel, not the measured one, so the rendering's 2 pixel
        // tolerance does not enter the way back.
        ASSERT_TRUE(projection.ScreenToGround(expected.x, expected.y, &ground));
        EXPECT_NEAR(ground.x, m.x, 0.5f);
        EXPECT_NEAR(ground.y, 0.0f, 0.01f);
        EXPECT_NEAR(ground.z, m.z, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, AlignmentTest,
    ::testing::Values(
        View{"front", {0, 300, -400}, {0, 0, 0}, {{0, 0}, {-150, 50}, {150, -100}, {60, 250}, {-200, 300}}},
        View{"oblique", {420, 260, -520}, {-40, 40, 80}, {{0, 0}, {-100, 200}, {150, 120}, {200, -150}, {-250, 30}}},
        View{"high", {-300, 900, -200}, {50, 0, 150}, {{0, 0}, {100, 100}, {-200, 300}, {300, 400}, {-50, -150}}}),
    [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

} // namespace
