/*
 * Drives a Cursor against the headless platform, with mouse movement, buttons and focus set by the
 * test and the results read back from the cursor and the headless device. The fixture writes small
 * DDS images into a scratch directory, registers them under kind ids and then steps the cursor by
 * hand. Input set on the platform is expected to reach the cursor at its next Update, so a test
 * changes the platform first, updates, and then checks position, buttons and the change flags. The
 * last test builds its cursor on a platform without a mouse instead.
 */
#include <gtest/gtest.h>

#include "gfx/TestFiles.h"
#include "input/Cursor.h"
#include "input/InputDevices.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/NoMousePlatform.h"

namespace {

using testfiles::DdsKind;

class CursorTest : public ::testing::Test {
protected:
    // Declared first so that the scratch directory is already the working directory when the
    // members below are built, and is removed after they are destroyed.
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    InputDevices input_{platform_};
    // Built from device_ and input_, so it must stay below them; it is also destroyed before them.
    std::unique_ptr<Cursor> cursor_ = input_.CreateMouseCursor(device_, true);

    // Registers a square image under `id`, with `hotSpot` used for both x and y. The id is mixed
    // into the fill colour, so kind 0 is pure 0xFF000000 and kind 9 is 0xFF000009. A failing
    // ASSERT here leaves this helper but not the calling test, which goes on without the kind.
    void AddKind(std::int32_t id, std::uint32_t size = 4, std::int32_t hotSpot = 0)
    {
        const std::string file = "kind" + std::to_string(id) + ".dds";
        testfiles::WriteBytes(file, testfiles::MakeDds(size, size, DdsKind::A8R8G8B8,
                                                       testfiles::Solid(0xFF000000u | static_cast<std::uint32_t>(id))));
        ASSERT_EQ(cursor_->AddKind(file, hotSpot, hotSpot, id), platform::kOk);
    }
    // Feeds a relative movement and reads it at once. Move(0, 0) still runs an Update, which is
    // how a test asks for a frame without movement.
    void Move(std::int32_t dx, std::int32_t dy)
    {
        platform_.MoveMouse(dx, dy);
        cursor_->Update();
    }
};

TEST_F(CursorTest, StartsAtTheOriginHiddenWithKindZero)
{
    ASSERT_NE(cursor_, nullptr);
    EXPECT_TRUE(cursor_->HasMouseDevice());
    EXPECT_EQ(cursor_->GetX(), 0);
    EXPECT_EQ(cursor_->GetY(), 0);
    EXPECT_EQ(cursor_->GetKind(), 0);
    EXPECT_FALSE(cursor_->IsShown());
}

// One movement from the origin: `dx`, `dy` is what the mouse reports, `x`, `y` where the cursor
// must end up with `kind` selected.
struct ClampCase {
    const char* name;
    std::int32_t kind;
    std::int32_t dx, dy;
    std::int32_t x, y;
};

class CursorClampTest : public CursorTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CursorClampTest, StopsAtTheScreensEdges)
{
    const ClampCase& c = GetParam();
    AddKind(0);
    // The cases for kind 0 register it a second time from the same file, which does no harm
    // because both entries are alike.
    AddKind(c.kind);
    ASSERT_TRUE(cursor_->SetKind(c.kind));
    Move(c.dx, c.dy);
    EXPECT_EQ(cursor_->GetX(), c.x);
    EXPECT_EQ(cursor_->GetY(), c.y);
}

// The limit depends on the kind. Most stop at 1024 by 768, a value the cursor may reach, while
// kinds 1 and 2 stop 128 short on both axes: 1024 - 128 = 896 and 768 - 128 = 640. The lower limit
// is 0 for the kinds tried.
INSTANTIATE_TEST_SUITE_P(Kinds, CursorClampTest,
                         ::testing::Values(ClampCase{"InsideMovesFreely", 0, 500, 300, 500, 300},
                                           ClampCase{"RightAndDownStopAtTheSizeInclusive", 0, 5000, 5000, 1024, 768},
                                           ClampCase{"ExactlyAtTheSize", 0, 1024, 768, 1024, 768},
                                           ClampCase{"LeftAndUpStopAtZero", 0, -50, -70, 0, 0},
                                           ClampCase{"TopRightArrow", 1, 5000, 5000, 896, 640},
                                           ClampCase{"TopLeftArrow", 2, 5000, 5000, 896, 640},
                                           ClampCase{"CornerArrowJustInside", 1, 895, 639, 895, 639},
                                           ClampCase{"CornerArrowAtZero", 2, -5, -5, 0, 0},
                                           ClampCase{"OtherArrowsUseTheFullScreen", 3, 5000, 5000, 1024, 768},
                                           ClampCase{"HotPointer", 10, 2000, 100, 1024, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorTest, SwitchingToACornerArrowClampsOnlyAtTheNextUpdate)
{
    AddKind(0);
    AddKind(1);
    ASSERT_TRUE(cursor_->SetKind(0));
    Move(1000, 700);
    ASSERT_TRUE(cursor_->SetKind(1));
    // SetKind alone leaves the position beyond the new kind's limit of 896.
    EXPECT_EQ(cursor_->GetX(), 1000);
    Move(0, 0);
    EXPECT_EQ(cursor_->GetX(), 896);
    EXPECT_EQ(cursor_->GetY(), 640);
    // The mouse reported no movement, yet the clamp took x from 1000 to 896 and y from 700 to 640,
    // and that counts as having moved.
    EXPECT_TRUE(cursor_->HasMoved());
}

// ButtonsChanged compares one read with the one before, so it is true for the single Update that
// sees a press or a release, and false while the button is merely held.
TEST_F(CursorTest, PressAndReleaseGiveTwoChangedFrames)
{
    platform_.SetButton(0, true);
    cursor_->Update();
    EXPECT_TRUE(cursor_->ButtonsChanged());
    EXPECT_TRUE(cursor_->IsButtonDown(0));

    cursor_->Update();
    EXPECT_FALSE(cursor_->ButtonsChanged()) << "held, not changed";
    EXPECT_TRUE(cursor_->IsButtonDown(0));

    platform_.SetButton(0, false);
    cursor_->Update();
    EXPECT_TRUE(cursor_->ButtonsChanged());
    EXPECT_FALSE(cursor_->IsButtonDown(0));

    platform_.SetButton(3, true);
    cursor_->Update();
    EXPECT_TRUE(cursor_->ButtonsChanged());
    EXPECT_TRUE(cursor_->IsButtonDown(3));
    // Valid button indices are 0 to 3; asking for one past the end answers false.
    EXPECT_FALSE(cursor_->IsButtonDown(4)) << "only four buttons";
}

// HasMoved describes the latest Update alone, so a read that brings no movement clears it and
// still reports success.
TEST_F(CursorTest, StillFramesReadTheDeviceWithoutMoving)
{
    Move(10, 10);
    EXPECT_TRUE(cursor_->HasMoved());
    cursor_->Update();
    EXPECT_FALSE(cursor_->HasMoved());
    EXPECT_EQ(cursor_->Update(), platform::kOk);
}

TEST_F(CursorTest, AFailedReadKeepsPositionAndButtons)
{
    platform_.SetButton(0, true);
    Move(40, 30);
    // Makes sure there is a change flag to keep; without it the check after the failed read would
    // prove nothing.
    ASSERT_TRUE(cursor_->ButtonsChanged());
    // Losing focus is what makes the next read fail. The movement of 100 made meanwhile must not
    // show up in the position.
    platform_.SetFocused(false);
    platform_.MoveMouse(100, 100);
    EXPECT_TRUE(platform::Failed(cursor_->Update()));
    // The two flags differ on a failed read: HasMoved is cleared, while ButtonsChanged keeps its
    // value.
    EXPECT_FALSE(cursor_->HasMoved());
    EXPECT_EQ(cursor_->GetX(), 40);
    EXPECT_TRUE(cursor_->IsButtonDown(0));
    EXPECT_TRUE(cursor_->ButtonsChanged()) << "kept from the last successful read";

    platform_.SetFocused(true);
    EXPECT_EQ(cursor_->Update(), platform::kOk) << "taken back without an explicit step";
}

// Registering an image also makes it the current one on the device, but GetKind still names the
// kind last selected. The different sizes, 4 and 8, tell which image the device holds.
TEST_F(CursorTest, AddKindShowsTheNewImageButKeepsTheKindId)
{
    AddKind(0, 4, 0);
    AddKind(9, 8, 3);
    EXPECT_EQ(cursor_->GetKind(), 0);
    EXPECT_EQ(cursor_->CurrentImage()->Id(), 9);
    EXPECT_EQ(device_.Cursor().width, 8u);
    EXPECT_EQ(device_.Cursor().hotSpotX, 3u);

    // Selecting the kind that GetKind already reports must still put its image back, so SetKind
    // may not return early when the id is unchanged.
    ASSERT_TRUE(cursor_->SetKind(0));
    EXPECT_EQ(device_.Cursor().width, 4u);
    ASSERT_FALSE(device_.Cursor().argb.empty());
    EXPECT_EQ(device_.Cursor().argb[0], 0xFF000000u);
}

TEST_F(CursorTest, UnknownKindsChangeNothing)
{
    AddKind(0);
    AddKind(5);
    ASSERT_TRUE(cursor_->SetKind(5));
    EXPECT_FALSE(cursor_->SetKind(22));
    EXPECT_EQ(cursor_->GetKind(), 5);
    EXPECT_EQ(cursor_->CurrentImage()->Id(), 5);
}

// An image file may serve several kinds, and an id may be registered twice. Each call adds an
// entry, and the differing hot spots show which one a lookup finds: for 26 it is the entry with 1,
// not the later one with 2.
TEST_F(CursorTest, KindsSharingAnImageStaySeparateAndTheFirstMatchWins)
{
    testfiles::WriteBytes("toy.dds", testfiles::MakeDds(4, 4, DdsKind::A8R8G8B8, testfiles::Solid(0xFF123456)));
    ASSERT_EQ(cursor_->AddKind("toy.dds", 3, 3, 17), platform::kOk);
    ASSERT_EQ(cursor_->AddKind("toy.dds", 1, 1, 26), platform::kOk);
    ASSERT_EQ(cursor_->AddKind("toy.dds", 2, 2, 26), platform::kOk);
    EXPECT_EQ(cursor_->KindCount(), 3u);
    ASSERT_TRUE(cursor_->SetKind(26));
    EXPECT_EQ(cursor_->CurrentImage()->HotSpotX(), 1);
}

TEST_F(CursorTest, AnImageThatDoesNotLoadIsNotRegistered)
{
    AddKind(0);
    // Capture has to begin before the failing load, since the count below expects exactly one line
    // naming the file.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::Failed(cursor_->AddKind("absent.dds", 0, 0, 4)));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "absent.dds"), 1) << errors;
    EXPECT_EQ(cursor_->KindCount(), 1u);
    EXPECT_FALSE(cursor_->SetKind(4));
}

// The position is set while the cursor is hidden and must be on the device once it is shown.
TEST_F(CursorTest, ShowAndPositionDriveTheHardwareCursor)
{
    cursor_->SetPosition(12, 34);
    cursor_->Show(true);
    EXPECT_TRUE(cursor_->IsShown());
    EXPECT_TRUE(device_.Cursor().shown);
    EXPECT_EQ(device_.Cursor().x, 12);
    EXPECT_EQ(device_.Cursor().y, 34);
    cursor_->Show(false);
    EXPECT_FALSE(device_.Cursor().shown);
}

// Here the cursor is made directly, without InputDevices. Update must report failure, and Show and
// SetPosition must be harmless, with x still 0 after a request for 1.
TEST(CursorWithoutAMouse, ReadsNothingButNothingBreaks)
{
    testhost::NoMousePlatform platform;
    Cursor cursor(platform.Device(), platform, true);
    EXPECT_FALSE(cursor.HasMouseDevice());
    EXPECT_EQ(cursor.Update(), platform::kFail);
    EXPECT_FALSE(cursor.ButtonsChanged());
    cursor.Show(true);
    cursor.SetPosition(1, 1);
    EXPECT_EQ(cursor.GetX(), 0);
}

} // namespace
