// The library's parts: each is drawn, stays inside the box that hot spots, obstacles and
// cut-outs take from it, and a room's typo in a parameter is caught when the room is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rooms/PovRenderer.h"
#include "rooms/PovScene.h"
#include "rooms/PropBounds.h"
#include "rooms/RoomLoader.h"
#include "rooms/props/PartTable.h"

namespace {

using platform::Vec3;

// Checks the part library in two ways. Each name from PartNames becomes a room with one prop,
// built by OnePart, which is rendered as a mask and compared with the screen rectangle of its
// PropBounds box. Separately, small room files with right and wrong locker parameters go through
// LoadRoomSource, which must accept the first and name the fault in the others.
RoomSource OnePart(const std::string& name)
{
    RoomSource room;
    RoomProp prop;
    prop.name = "part";
    prop.shape = name;
    std::string error;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a room.
    EXPECT_TRUE(MakePart(name, PartParams(), &prop.part, &error)) << error;
    // Turned and moved, as a room places it: the box must follow.
    prop.rotate = {0, 30, 0};
    prop.translate = {10, 5, 20};
    room.props.push_back(prop);
    return room;
}

class PartTableTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PartTableTest, ThePartIsDrawnInsideItsBox)
{
    std::string error;
    if (!PovRenderer::Available(&error)) GTEST_FAIL() << error;
    const RoomSource room = OnePart(GetParam());
    const Bounds box = PropBounds(room.props[0]);
    ASSERT_FALSE(box.Empty());
    const Vec3 centre = (box.lo + box.hi) * 0.5f;
    const float size = Length(box.hi - box.lo);
    CameraSource camera;
    // The offset scales with the box's diagonal, so small and large parts fill a similar share of
    // the picture. The eye stands about 1.4 diagonals from the centre, while the corners are only
    // half a diagonal away, so it is always outside the box.
    camera.eye = centre + Vec3{-0.7f, 0.5f, -1.1f} * size;
    camera.at = centre;
    const CameraProjection projection(camera.eye, camera.at, camera.up);
    float extent[4];
    ASSERT_TRUE(ScreenExtent(box, projection, extent));

    auto work = std::filesystem::temp_directory_path() / ("parts-" + std::to_string(::getpid()));
    PovRenderer renderer(work, Quality::Draft);
    Canvas image(1, 1);
    // The name in the list must match the one OnePart gives its prop, since it picks what the mask
    // shows.
    ASSERT_TRUE(renderer.Render(PovScene(room, Quality::Draft).Mask(camera, {"part"}), GetParam(),
                                PovRenderer::Kind::Mask, &image, &error))
        << error;
    int shown = 0, outside = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            if ((image.At(x, y) & 0xff) < 128) continue;
            ++shown;
            // The extent holds left, top, right and bottom in that order; two pixels of slack
            // allow for rounding and soft edges.
            if (x < extent[0] - 2 || x > extent[2] + 2 || y < extent[1] - 2 || y > extent[3] + 2) ++outside;
        }
    // Without this check an empty picture would pass, having no pixels outside the box either.
    EXPECT_GT(shown, 2000) << "the part is hardly seen";
    EXPECT_EQ(outside, 0) << "pixels of the part outside its box";
    // After a failed check the rendered files stay in the temporary directory for a look.
    if (!HasFailure()) std::filesystem::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Library, PartTableTest, ::testing::ValuesIn(PartNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(PartParams, ARoomsUnknownParameterOrSurfaceIsAnError)
{
    struct Case {
        const char* prop;
        const char* fault; // empty: reads
    };
    // Each faulty room differs from a valid one in a single thing: "glass" is given the known
    // material "paint", so only the surface is wrong, and "gold" goes to the valid surface "trim".
    const Case cases[] = {
        {R"({"name": "l", "shape": "locker", "doors": 3, "number": 4, "materials": {"trim": "paint"}})", ""},
        {R"({"name": "l", "shape": "locker", "dors": 3})", "no parameter \"dors\""},
        {R"({"name": "l", "shape": "locker", "materials": {"glass": "paint"}})", "no surface \"glass\""},
        {R"({"name": "l", "shape": "locker", "materials": {"trim": "gold"}})", "unknown material \"gold\""},
    };
    for (const Case& c : cases) {
        auto file = std::filesystem::temp_directory_path() / ("part-room-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the loader opens the file.
        std::ofstream(file) << R"({"file": "T.x", "room": 1, "materials": {"paint": {}}, "props": [)" << c.prop
                            << R"(], "cameras": []})";
        RoomSource room;
        std::string error;
        const bool read = LoadRoomSource(file, &room, &error);
        std::filesystem::remove(file);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(read) << c.prop << ": " << error;
        } else {
            EXPECT_FALSE(read) << c.prop;
            // Only a fragment of the message must match, so the loader may add other words around
            // it.
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.prop << ": " << error;
        }
    }
}

} // namespace
