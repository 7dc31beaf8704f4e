/*
 * Tests Room on its own: loading, switching cameras, drawing, sounds, the walk map and regions
 * that depend on flags. The fixture writes images and sounds to a scratch directory, WriteRoom
 * adds a room file naming them by full path, and MakeRoom builds an unloaded Room on the fixture's
 * shared parts. A test then calls Load and looks at the room, and at the sound player, flags and
 * device it worked on. Tests of missing files remove them before the Load or SetCamera that would
 * read them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RoomFiles.h"
#include "gfx/TestFiles.h"
#include "input/Sound.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "room/CameraDisplay.h"
#include "room/CameraView.h"
#include "room/Room.h"
#include "room/RoomData.h"
#include "support/TestGameParts.h"

namespace {

using platform::XOutputObject;
namespace rf = roomfiles;

// Two rows of four. No colour occurs twice or in kBackgroundTwo, so swapped rows or columns, or a
// background left from the other camera, fail the comparison.
const std::vector<std::uint32_t> kBackgroundOne = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0,
                                                   0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC};
const std::vector<std::uint32_t> kBackgroundTwo = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF,
                                                   0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};

// A screen-sized picture with these pixels, 4 to a row, in its top left corner.
testfiles::PixelFunction Pixels(const std::vector<std::uint32_t>& pixels)
{
    // The vector is captured by copy, so the function stays usable after the argument is gone. The
    // test on x is needed besides the one on size: (4, 0) would otherwise give element 4, which
    // belongs to (0, 1). As an example inside, (2, 1) gives element 6.
    return [pixels](std::uint32_t x, std::uint32_t y) {
        return x < 4 && y * 4 + x < pixels.size() ? pixels[y * 4 + x] : 0xFF000000u;
    };
}

class RoomTest : public testing::Test {
protected:
    RoomTest()
        : dir_(directory_.Path().string() + "/")
    {
        using testfiles::DdsKind;
        testfiles::WriteBytes(dir_ + "one.dds",
                              testfiles::MakeDds(1024, 768, DdsKind::X8R8G8B8, Pixels(kBackgroundOne)));
        testfiles::WriteBytes(dir_ + "two.dds",
                              testfiles::MakeDds(1024, 768, DdsKind::X8R8G8B8, Pixels(kBackgroundTwo)));
        testfiles::WriteBytes(dir_ + "cut.dds",
                              testfiles::MakeDds(2, 2, DdsKind::A8R8G8B8, testfiles::Solid(0x80FF0000)));
        testfiles::WriteBytes(dir_ + "theme.wav", testfiles::MakeWav(300));
        testfiles::WriteBytes(dir_ + "step.wav", testfiles::MakeWav(100));
    }

    // Camera 1 with an overlay and a region that needs flag 2 = 1, camera 2 with a region that
    // needs flag 3 = 1, camera 5 without the player.
    std::string WriteRoom(const std::string& music = "theme.wav", std::uint32_t musicId = 50)
    {
        XOutputObject one = rf::Camera(1, dir_ + "one.dds");
        XOutputObject region = rf::Region(10, 10, 100, 100, 10);
        // A child has to be complete before it is moved into its parent. The region gets its
        // conditions here, then goes into the list, and the list into the camera; anything added
        // to the local object after its move would not reach the file.
        region.AddChild(rf::List("D3DX_CONDITIONS", {rf::Condition(2, 1)}));
        one.AddChild(rf::List("D3DX_REGIONLIST", {std::move(region)}));
        one.AddChild(rf::List("D3DX_OVERLAYLIST", {rf::Overlay(400, dir_ + "cut.dds", 1, 1)}));
        XOutputObject two = rf::Camera(2, dir_ + "two.dds");
        XOutputObject guarded = rf::Region(10, 10, 100, 100, 10);
        guarded.AddChild(rf::List("D3DX_CONDITIONS", {rf::Condition(3, 1)}));
        two.AddChild(rf::List("D3DX_REGIONLIST", {std::move(guarded)}));
        XOutputObject five = rf::Camera(5, dir_ + "two.dds", 1);
        five.AddChild(rf::List("D3DX_OVERLAYLIST", {rf::Overlay(400, dir_ + "cut.dds", 1, 1)}));

        // An empty music name must stay empty. With dir_ in front it would become the path of the
        // directory, and the case without music could not be tested.
        XOutputObject room = rf::RoomInfo("Test.x", music.empty() ? "" : dir_ + music, musicId, 4);
        room.AddChild(rf::List("D3DX_CAMERALIST", {std::move(one), std::move(two), std::move(five)}));
        // Sound 4 has no file name, which covers entries that must register nothing.
        room.AddChild(rf::List("D3DX_SOUNDLIST", {rf::Sound(dir_ + "step.wav", 3), rf::Sound("", 4)}));
        const std::string path = dir_ + "Test.x";
        rf::WriteFile(path, rf::TextForm({std::move(room)}));
        return path;
    }

    std::unique_ptr<Room> MakeRoom()
    {
        return std::make_unique<Room>(parts_.services, parts_.sequencePlayer, parts_.inventory, parts_.scripts);
    }

    // The top left 4 by 2 pixels, row by row, in the order of the background constants: element 4
    // of the result is pixel (0, 1), number 1024 in the buffer. Alpha is set to 0xFF to match the
    // constants, which are opaque.
    std::vector<std::uint32_t> TopLeftPixels()
    {
        const std::vector<std::uint32_t> all = platform_.Device().ReadBackBuffer();
        std::vector<std::uint32_t> corner;
        for (std::size_t y = 0; y < 2; ++y)
            for (std::size_t x = 0; x < 4; ++x)
                corner.push_back(all[y * 1024 + x] | 0xFF000000u);
        return corner;
    }

    // The order of these members matters, as they are initialised from top to bottom: dir_ is
    // built from directory_'s path, and the references at the end bind to members of parts_. The
    // rooms are locals of the tests, so they are destroyed before the parts they use.
    testfiles::ScratchDirectory directory_;
    std::string dir_;
    testhost::TestGameParts parts_;
    platform::HeadlessPlatform& platform_ = parts_.platform;
    SoundPlayer& sounds_ = parts_.sounds;
    GameFlags& flags_ = parts_.flags;
    testhost::FakeGameHost& host_ = parts_.host;
};

TEST_F(RoomTest, RenderCopiesTheBackgroundAndSetsTheCamerasView)
{
    std::unique_ptr<Room> room = MakeRoom();
    ASSERT_TRUE(room->Load(WriteRoom(), 1, 297.0f, 596.0f));
    room->Render();
    EXPECT_EQ(TopLeftPixels(), kBackgroundOne);

    const CameraRecord& camera = *room->CurrentCameraRecord();
    EXPECT_EQ(camera.cameraId, 1u);
    // The expected matrix is computed from the loaded record, so the check holds for whatever
    // position the camera template is given.
    EXPECT_EQ(platform_.Device().GetTransform(platform::TransformKind::View),
              platform::MatrixLookAtLH({camera.eyeX, camera.eyeY, camera.eyeZ}, {camera.atX, camera.atY, camera.atZ},
                                       {camera.upX, camera.upY, camera.upZ}));

    ASSERT_NE(room->SetCamera(2), nullptr);
    room->Render();
    EXPECT_EQ(TopLeftPixels(), kBackgroundTwo);
    EXPECT_EQ(room->Header()->file, "Test.x");
    EXPECT_EQ(room->Header()->roomId, 4u);
}

TEST_F(RoomTest, LoadRegistersTheSoundsAndStartsTheMusicUntilDestroyed)
{
    std::unique_ptr<Room> room = MakeRoom();
    ASSERT_TRUE(room->Load(WriteRoom(), 1, 0, 0));
    ASSERT_EQ(sounds_.Count(), 2) << "music and one sound; the empty file name registers nothing";
    Sound* music = sounds_.FindSound(50);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->RepeatCount(), -1);
    EXPECT_TRUE(music->IsPlaying());
    Sound* step = sounds_.FindSound(3);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->RepeatCount(), 0);
    EXPECT_FALSE(step->IsPlaying()) << "room sounds are registered, not started";

    // Destroying the room takes its sounds out of the player, so the pointers found above must not
    // be used after this.
    room.reset();
    EXPECT_EQ(sounds_.Count(), 0);
}

TEST_F(RoomTest, EmptyMusicStillPlaysTheSoundUnderTheMusicNumber)
{
    std::unique_ptr<Room> room = MakeRoom();
    // The music number is 3, the same as that of step.wav in the sound list. One sound is
    // therefore registered, and it plays, although a room sound is otherwise left silent.
    ASSERT_TRUE(room->Load(WriteRoom("", 3), 1, 0, 0));
    EXPECT_EQ(sounds_.Count(), 1);
    EXPECT_TRUE(sounds_.FindSound(3)->IsPlaying());
}

TEST_F(RoomTest, AMissingFileLeavesARoomThatDrawsNothing)
{
    std::unique_ptr<Room> room = MakeRoom();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(room->Load(dir_ + "Nowhere.x", 1, 0, 0));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Nowhere.x"), std::string::npos);
    EXPECT_EQ(room->Header(), nullptr);
    EXPECT_EQ(room->CurrentCameraRecord(), nullptr);
    EXPECT_EQ(room->Display(), nullptr);
    // From here on the calls reach a room with neither data nor display, and each has to cope with
    // that.
    EXPECT_EQ(room->SetCamera(1), nullptr);
    room->SetFlag(2, 1);
    room->Update();
    room->Render();
    room->OnKeyDown(65);
    EXPECT_EQ(platform_.HeadlessDevice().Draws().Size(), 0u);
    EXPECT_EQ(flags_.Find(2)->GetValue(), 1) << "the flag is written even without room data";
}

TEST_F(RoomTest, AMissingCameraFailsAndLeavesOthersSoundsAlone)
{
    // Registered under number 3, which the room's own step.wav also uses, so a room that wrongly
    // cleaned up by number would remove it.
    Sound* someoneElses = sounds_.AddSound(dir_ + "step.wav", 3, 0);
    {
        // The inner block destroys the room before the last check, so the destructor is tested as
        // well as the failed Load. The file has cameras 1, 2 and 5.
        std::unique_ptr<Room> room = MakeRoom();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(room->Load(WriteRoom(), 9, 0, 0));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("camera 9"), std::string::npos) << errors;
        EXPECT_EQ(room->Display(), nullptr);
        EXPECT_EQ(sounds_.Count(), 1) << "nothing registered for a room that did not load";
    }
    EXPECT_EQ(sounds_.FindSound(3), someoneElses);
}

TEST_F(RoomTest, SetCameraWithTheCurrentNumberReloadsTheImages)
{
    std::unique_ptr<Room> room = MakeRoom();
    ASSERT_TRUE(room->Load(WriteRoom(), 1, 0, 0));
    // Without this check the null surface expected at the end would prove nothing, since the image
    // might never have loaded.
    ASSERT_NE(room->Display()->Background()->Surface(), nullptr);
    // With the file gone, a second read shows itself: the surface turns null and the error names
    // the file. A kept image would still have its surface.
    std::remove((dir_ + "one.dds").c_str());
    testing::internal::CaptureStderr();
    CameraView* again = room->SetCamera(1);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(room->Data()->CurrentCamera(), again);
    EXPECT_EQ(room->Display()->Background()->Surface(), nullptr) << "the background was read again";
    EXPECT_NE(errors.find("one.dds"), std::string::npos);
}

TEST_F(RoomTest, SetCameraToAMissingNumberChangesNothing)
{
    std::unique_ptr<Room> room = MakeRoom();
    ASSERT_TRUE(room->Load(WriteRoom(), 2, 0, 0));
    CameraDisplay* display = room->Display();
    EXPECT_EQ(room->SetCamera(7), nullptr);
    // The same pointer means the display was kept, not built again for camera 2.
    EXPECT_EQ(room->Display(), display);
    EXPECT_EQ(room->CurrentCameraRecord()->cameraId, 2u);
}

// Walking needs a camera to walk in.
TEST_F(RoomTest, OnlyAShownCameraHasAWalkMap)
{
    std::unique_ptr<Room> room = MakeRoom();
    EXPECT_FALSE(room->Load(dir_ + "missing.x", 1, 0, 0));
    EXPECT_FALSE(room->HasWalkMap());
    // Both calls come while there is no walk map, so neither may count on one. The same Room is
    // then loaded again, which must work after a failed Load.
    room->RequestWalk(300, 300);
    room->Update();
    ASSERT_TRUE(room->Load(WriteRoom(), 1, 0, 0));
    EXPECT_TRUE(room->HasWalkMap());
}

TEST_F(RoomTest, SetFlagWritesInPlaceAndRefreshesEveryCamera)
{
    std::unique_ptr<Room> room = MakeRoom();
    ASSERT_TRUE(room->Load(WriteRoom(), 1, 0, 0));
    // The references are held across the SetFlag calls, so a refresh has to update the regions
    // where they are and not replace them.
    const Region& inTwo = *room->Data()->FindCamera(2)->Regions()[0];
    const Region& inOne = *room->Data()->FindCamera(1)->Regions()[0];
    EXPECT_FALSE(inOne.IsEnabled());
    EXPECT_FALSE(inTwo.IsEnabled());

    room->SetFlag(3, 1);
    // The region of camera 1 needs flag 2 to be 1. The flag now exists with value 0, which must
    // not be enough.
    room->SetFlag(2, 0);
    EXPECT_TRUE(inTwo.IsEnabled()) << "a camera not shown is refreshed too";
    EXPECT_FALSE(inOne.IsEnabled());
    room->SetFlag(2, 1);
    EXPECT_TRUE(inOne.IsEnabled());

    // Flag 2 was written twice but has one entry, still in second place behind flag 3 and now with
    // value 1.
    ASSERT_EQ(flags_.Count(), 2);
    EXPECT_EQ(flags_.First()->GetKey(), 3);
    EXPECT_EQ(flags_.First()->Next()->GetKey(), 2);
    EXPECT_EQ(flags_.First()->Next()->GetValue(), 1);

    // Clear goes to the flags directly and not through the room, so the conditions are evaluated
    // again by hand. A flag that is absent does not meet a condition asking for 1.
    flags_.Clear();
    room->RefreshConditions();
    EXPECT_FALSE(inOne.IsEnabled());
}

TEST_F(RoomTest, MissingImagesAndSoundsStillLoadTheRoom)
{
    // WriteRoom writes just the room file, so a sound or image removed before or after it stays
    // missing while the room still names it.
    std::remove((dir_ + "theme.wav").c_str());
    const std::string path = WriteRoom();
    std::remove((dir_ + "one.dds").c_str());
    std::remove((dir_ + "cut.dds").c_str());
    std::remove((dir_ + "step.wav").c_str());
    std::unique_ptr<Room> room = MakeRoom();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(room->Load(path, 1, 0, 0));
    platform_.Device().BeginScene();
    // Drawn twice, so that missing images have to stay harmless after the first frame too.
    room->Render();
    room->Render();
    platform_.Device().EndScene();
    const std::string errors = testing::internal::GetCapturedStderr();
    // step.wav is missing as well, but no message about it is asked for.
    for (const char* name : {"one.dds", "cut.dds", "theme.wav"})
        EXPECT_NE(errors.find(name), std::string::npos) << name << " not named in: " << errors;
    EXPECT_EQ(platform_.HeadlessDevice().Draws().sprites.size(), 0u);
}

} // namespace
