// The hallway and the teleportation centre with some of their files gone: each missing file
// says so once on stderr, and the story goes on without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "scripts/ButtonCodeScript.h"
#include "scripts/DrOzzScript.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/TeleportLists.h"
#include "sequence/SequencePlayer.h"
#include "walkthroughs/ScratchWorld.h"

namespace {

// Starts the game in the teleportation centre with files already deleted or spoiled, and keeps
// what the start wrote to stderr for the tests to count.
class MissingStoryFilesTest : public gametest::GameTest {
protected:
    ScratchWorld world_;
    std::string startErrors_;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        Replace("DR OZZ Character Profile.x", "xof 0303txt 0032\nthis is not a profile {");
        Replace("Teleport.wav", "");
        // Four bytes leave a file that exists but holds no sound, a different failure from the
        // deleted one above.
        Replace("Pad 2.wav", "RIFF");
        Replace("BALL_SELECTED2_B.LOC", "");
        Replace("SoundWaves.tga", "");
        // The capture must begin before the game is made, because some of the files are reported
        // during the start.
        testing::internal::CaptureStderr();
        game_ = std::make_unique<Game>(platform_);
        const bool started = game_->Init("VEX Character Profile.x", "Teleport Centre.x", 1, 500.0f, 650.0f);
        // The outcome is kept and asserted after the capture has been closed; an assertion failing
        // earlier would leave SetUp with stderr still captured.
        const bool idle = started && RunUntilIdle();
        startErrors_ = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(idle);
    }
    // Ends the game before world_ is destroyed, as the inherited game would otherwise outlive the
    // files it uses.
    void TearDown() override { game_.reset(); }

    void Replace(const std::string& file, const std::string& bytes)
    {
        std::filesystem::remove(world_.Path() / file);
        if (!bytes.empty()) std::ofstream(world_.Path() / file, std::ios::binary) << bytes;
    }
    // An empty room name keeps the current room and changes the camera alone.
    void Enter(const char* room, std::uint32_t camera)
    {
        const SequenceCommand change{.type = CommandType::ChangeRoom, .text = room, .p1 = camera, .p2 = 500, .p3 = 600};
        game_->GetSequencePlayer()->PlayCommands(std::span(&change, 1));
        ASSERT_TRUE(RunUntilIdle());
    }
    void PressAt(int x, int y)
    {
        MoveTo(x, y);
        Click();
    }
    void StepOn(int number)
    {
        // Pads are numbered from 1 but the table from 0, so pad 9 is entry 8. The click lands in
        // the middle of the pad's rectangle.
        const teleport::PadEntry& pad = teleport::kPads[number - 1];
        PressAt(pad.left + (pad.right - pad.left) / 2, pad.top + (pad.bottom - pad.top) / 2);
    }
    std::string RoomFile() const { return game_->GetRoom()->Header()->file; }
};

TEST_F(MissingStoryFilesTest, DrOzzIsAbsentAndThePadsStillTakeVexAway)
{
    for (const char* file : {"DR OZZ Character Profile.x", "Teleport.wav", "Pad 2.wav"})
        EXPECT_EQ(testfiles::CountLinesContaining(startErrors_, file), 1) << file << "\n" << startErrors_;
    const ScriptGroup* ozz = game_->GetScriptRegistry()->FindGroup(5, 1);
    ASSERT_NE(ozz, nullptr);
    EXPECT_EQ(dynamic_cast<const DrOzzScript*>(ozz->At(0))->GetCharacter(), nullptr);
    // Asks for the talk with him; since he has no character, no sequence starts and the cursor
    // stays visible.
    game_->GetRoom()->SetFlag(4, 1);
    Frame();
    EXPECT_TRUE(game_->GetCursor()->IsShown()) << "nobody to talk to";

    game_->GetRoom()->SetFlag(7, 1);
    game_->GetRoom()->SetFlag(30, 1);
    Enter("", 2);
    // A new capture, separate from the start's: stepping on pad 2 needs its spoiled sound again
    // and must add no second message.
    testing::internal::CaptureStderr();
    for (int number : {2, 3, 5}) {
        StepOn(number);
        ASSERT_TRUE(RunUntilIdle()) << "pad " << number;
    }
    // The journey waits for its sound before the fade: a sound that cannot play must not hold it.
    StepOn(9);
    // Advances in steps of 50 ms and stops on arrival. The limit of 30 seconds turns a journey
    // that hangs into a failed check instead of an endless test.
    for (int ms = 0; ms < 30000 && RoomFile() != "Conversation.x"; ms += 50)
        Frame(50);
    EXPECT_EQ(RoomFile(), "Conversation.x");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "") << "each file has said so once already";
}

TEST_F(MissingStoryFilesTest, TheButtonsStillCountWithoutTheirPicturesOrTheWaves)
{
    // Opened before the room is entered, so that messages from the entry and from the button press
    // are counted together.
    testing::internal::CaptureStderr();
    Enter("Corridor.x", 2);
    const ScriptGroup* phone = game_->GetScriptRegistry()->FindGroup(3, 2);
    ASSERT_NE(phone, nullptr);
    const auto* buttons = dynamic_cast<const ButtonCodeScript*>(phone->At(0));
    ASSERT_NE(buttons, nullptr);
    PressAt(375, 321); // button 2: the code's first step
    ASSERT_TRUE(RunUntilIdle(60000));
    // Extra frames give a missing picture the chance to be reported again, which would raise the
    // count above 1.
    for (int i = 0; i < 20; ++i)
        Frame();
    const std::string errors = testing::internal::GetCapturedStderr();
    for (const char* file : {"BALL_SELECTED2_B.LOC", "SoundWaves.tga"})
        EXPECT_EQ(testfiles::CountLinesContaining(errors, file), 1) << file << "\n" << errors;
    // One correct press moves the code on by one step, and the button stays selected even though
    // its picture is gone.
    EXPECT_EQ(buttons->Step(), 1);
    EXPECT_EQ(buttons->Selected(), 2);
}

} // namespace
