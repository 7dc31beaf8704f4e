// Runs the real game binary under X (Xvfb in CI) with a small textured skinned player model in
// a menu room, and finds the model in screenshots where the engine's projection puts it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include "app/Game.h"
#include "app/Shell.h"
#include "model/Character.h"
#include "model/TestModelFiles.h"
#include "platform/headless/HeadlessPlatform.h"
#include "room/RoomFiles.h"
#include "sequence/CommandList.h"
#include "sequence/CommandType.h"
#include "sequence/SequenceCommand.h"
#include "sequence/SequencePlayer.h"
#include "support/GameWindowTest.h"

namespace {

using namespace std::chrono_literals;
using windowtest::PixelBox;
using windowtest::Screenshot;

constexpr float kScale = 6.0f;
constexpr std::uint32_t kLowerColour = 0xFFFF00FFu;
constexpr std::uint32_t kUpperColour = 0xFF00FFFFu;
constexpr std::uint32_t kBackground = 0xFF404040u;
constexpr std::uint32_t kCursorColour = 0xFFFFFF00u;
constexpr int kCursorSize = 16;
// Edges are antialiased: the exact colour may stop a pixel or two inside the projected edge.
constexpr int kTolerance = 3;
constexpr std::uint32_t kSwayAnimation = 1;
constexpr std::uint32_t kPlaceX = 640, kPlaceY = 620;
constexpr std::uint32_t kRegionTop = 60, kRegionLeft = 780, kRegionBottom = 220, kRegionRight = 980;

std::uint32_t Number(CommandType type)
{
    return static_cast<std::uint32_t>(type);
}

// The clip turns the upper bone about its joint from upright to one radian in a second, then
// starts over, so two moments of it never show the same pose.
void WriteData()
{
    WriteSolidTga("Lower.tga", 8, 8, kLowerColour);
    WriteSolidTga("Upper.tga", 8, 8, kUpperColour);
    WriteStripModel("Strip.x", {.scale = kScale, .texture0 = "Lower.tga", .texture1 = "Upper.tga"});
    const platform::Matrix joint = platform::MatrixTranslation(0.0f, 10.0f * kScale, 0.0f);
    WriteAnimation("Sway.x", {{"Upper", {{0, joint}, {1000, RotationZ(1.0f) * joint}}}});
    ProfileRecipe profile;
    profile.model = "Strip.x";
    profile.animations = {{kSwayAnimation, "Sway.x"}};
    WriteProfile("VEX Character Profile.x", profile);

    testfiles::WriteBytes(
        "KV_Cursor_Neutral.dds",
        testfiles::MakeDds(kCursorSize, kCursorSize, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(kCursorColour)));
    testfiles::WriteBytes("Plain.dds",
                          testfiles::MakeDds(1024, 768, testfiles::DdsKind::X8R8G8B8, testfiles::Solid(kBackground)));
    using roomfiles::Command;
    using roomfiles::List;
    platform::XOutputObject region = roomfiles::Region(kRegionTop, kRegionLeft, kRegionBottom, kRegionRight, 10);
    region.AddChild(List("D3DX_ACTIONLIST", {Command(Number(CommandType::PlacePlayer), "", kPlaceX, kPlaceY),
                                             Command(Number(CommandType::PlayAnimation), "", kSwayAnimation)}));
    platform::XOutputObject camera = roomfiles::Camera(1, "Plain.dds");
    camera.AddChild(List("D3DX_REGIONLIST", {std::move(region)}));
    platform::XOutputObject room = roomfiles::RoomInfo("GUI.X", "", 0, 9);
    room.AddChild(List("D3DX_CAMERALIST", {std::move(camera)}));
    roomfiles::WriteFile("GUI.X", roomfiles::TextForm({std::move(room)}));
}

// The pixels of the given vertices of the model in its file's pose, as the player's own
// projection gives them; right and bottom exclusive.
PixelBox Projected(const Character& player, std::initializer_list<std::uint32_t> vertices)
{
    PixelBox box;
    for (std::uint32_t v : vertices) {
        const platform::Vec3 corner =
            platform::TransformCoord(StripModel::BindPosition(v, kScale), player.Rotation()) + player.Position();
        Point2 pixel;
        player.WorldToScreen(&pixel, corner.x, corner.y, corner.z);
        box.Include(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    return box;
}

// The lower quad (vertices 0-3) is magenta, the upper one (2-5) cyan. The feet (0-1) belong to
// the lower bone alone; the joint (2-3) is weighted half to each bone.
struct ModelPlace {
    PixelBox lower, upper, feet;
};

ModelPlace Place(const Character& player)
{
    return {Projected(player, {0, 1, 2, 3}), Projected(player, {2, 3, 4, 5}), Projected(player, {0, 1})};
}

bool Near(const PixelBox& found, const PixelBox& expected)
{
    return !found.Empty() && std::abs(found.left - expected.left) <= kTolerance &&
           std::abs(found.top - expected.top) <= kTolerance && std::abs(found.right - expected.right) <= kTolerance &&
           std::abs(found.bottom - expected.bottom) <= kTolerance;
}

// The magenta in the rows just above the feet: where the bottom edge of the model is.
PixelBox FoundFeet(const Screenshot& shot, const PixelBox& feet)
{
    constexpr int kRows = 8;
    return shot.BoxOf(kLowerColour, {feet.left - 4 * kTolerance, feet.top - kRows, feet.right + 4 * kTolerance,
                                     feet.bottom + kTolerance});
}

// The top of the band found is where the search started, not a place of the model.
bool NearFeet(PixelBox found, const PixelBox& feet)
{
    found.top = feet.top;
    return Near(found, feet);
}

class ModelWindowTest : public windowtest::GameWindowTest {
protected:
    // The same data run by the engine on the headless platform: where the opening puts the
    // model, and where the region's list puts it.
    void ExpectedPlaces(ModelPlace* atStart, ModelPlace* placed)
    {
        platform::HeadlessPlatform headless;
        Shell shell(&headless);
        shell.Start();
        Character* player = shell.GetGame()->GetPlayer();
        ASSERT_NE(player, nullptr);
        *atStart = Place(*player);

        const SequenceCommand command{.type = CommandType::PlacePlayer, .p1 = kPlaceX, .p2 = kPlaceY, .ordinal = 1};
        CommandList list;
        list.Append(&command);
        shell.GetGame()->GetSequencePlayer()->Play(&list);
        *placed = Place(*player);
        Point2 feet;
        player->GetScreenPosition(&feet);
        EXPECT_NEAR(feet.x, static_cast<float>(kPlaceX), 1.0f);
        EXPECT_NEAR(feet.y, static_cast<float>(kPlaceY), 1.0f);
        shell.Shutdown();
    }

    static void ExpectModelAt(const Screenshot& shot, const ModelPlace& expected, const char* when)
    {
        const PixelBox lower = shot.BoxOf(kLowerColour);
        EXPECT_TRUE(Near(lower, expected.lower))
            << when << ": lower part at " << lower << ", projected " << expected.lower;
        const PixelBox upper = shot.BoxOf(kUpperColour);
        EXPECT_TRUE(Near(upper, expected.upper))
            << when << ": upper part at " << upper << ", projected " << expected.upper;
    }
};

TEST_F(ModelWindowTest, PlayerModelStandsWhereTheProjectionPutsItAndItsClipMovesIt)
{
    WriteData();
    ModelPlace atStart, placed;
    ASSERT_NO_FATAL_FAILURE(ExpectedPlaces(&atStart, &placed));
    ASSERT_TRUE(Launch());

    // The opening fade from black lasts two seconds once the game runs; a busy machine may take
    // longer to get there.
    ASSERT_TRUE(window_->WaitFor([](const Screenshot& shot) { return shot.At(1000, 740) == kBackground; }, 60s))
        << "the fade never ended; stderr:\n"
        << Errors();
    std::this_thread::sleep_for(300ms);
    const std::optional<Screenshot> start = window_->Shoot("start.png");
    ASSERT_TRUE(start.has_value());
    ExpectModelAt(*start, atStart, "at the start");

    const int x = (kRegionLeft + kRegionRight) / 2, y = (kRegionTop + kRegionBottom) / 2;
    ASSERT_TRUE(window_->MoveMouseTo(x, y, [&](const Screenshot& shot) { return shot.At(x, y) == kCursorColour; }))
        << "the cursor did not reach the region";
    window_->Click();
    std::this_thread::sleep_for(1s);

    const std::optional<Screenshot> first = window_->Shoot("sway1.png");
    std::this_thread::sleep_for(300ms);
    const std::optional<Screenshot> second = window_->Shoot("sway2.png");
    ASSERT_TRUE(first && second);
    // The clip turns only the upper bone: the feet stand still where the list placed them.
    for (const Screenshot* shot : {&*first, &*second}) {
        const PixelBox feet = FoundFeet(*shot, placed.feet);
        EXPECT_TRUE(NearFeet(feet, placed.feet)) << "placed: feet at " << feet << ", projected " << placed.feet;
    }
    PixelBox model;
    for (const Screenshot* shot : {&*first, &*second}) {
        model.Include(shot->BoxOf(kLowerColour));
        model.Include(shot->BoxOf(kUpperColour));
    }
    model = model.Grown(kTolerance);
    EXPECT_FALSE(Near(first->BoxOf(kUpperColour), placed.upper) && Near(second->BoxOf(kUpperColour), placed.upper))
        << "the upper part stood upright in both screenshots";
    EXPECT_GT(first->CountDifferences(*second, model), 50) << "the model did not move between " << model;
    EXPECT_EQ(first->CountDifferences(*second), first->CountDifferences(*second, model))
        << "something outside the model changed";

    const std::optional<int> code = QuitWithEscape();
    EXPECT_EQ(code, std::optional<int>(0));
}

} // namespace
