// Dr Ozz in his teleportation centre, in the running game on the built world.
#include <gtest/gtest.h>

#include <optional>

#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "scripts/DrOzzConversations.h"
#include "scripts/DrOzzScript.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"
#include "walkthroughs/ScratchWorld.h"

namespace {

// Starts a whole game in the teleport centre for each test. The tests set the stage with story
// flags and the item in hand, let frames run, and read back the text, flags and room.
class DrOzzGameTest : public gametest::GameTest {
protected:
    ScratchWorld world_;

    void SetUp() override
    {
        // The world has to exist before the game is made, since Init opens a room from it.
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        game_ = std::make_unique<Game>(&platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", "Teleport Centre.x", 1, 500.0f, 650.0f));
        ASSERT_TRUE(RunUntilIdle());
    }
    // game_ belongs to the base class and would otherwise outlive world_, because members of a
    // derived class are destroyed first.
    void TearDown() override { game_.reset(); }

    const DrOzzScript* Ozz(std::int32_t camera) const
    {
        // Null when the camera has no script group, or when the group's first script is of another
        // type.
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(5, camera);
        return group != nullptr ? dynamic_cast<const DrOzzScript*>(group->At(0)) : nullptr;
    }
    // Asks to talk with the item in hand and returns the first line said.
    std::string TalkHolding(std::int32_t inHand)
    {
        // The item must be in hand before flag 4 asks for the talk, as the frame that follows acts
        // on both. Only that one frame runs, so the conversation has just begun when this returns.
        game_->SetCursorKind(inHand);
        game_->GetRoom()->SetFlag(4, 1);
        Frame();
        return game_->GetTextDisplay()->GetText();
    }
    // A missing flag reads as -1, which keeps it apart from one set to 0.
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag != nullptr ? flag->GetValue() : -1;
    }
};

TEST_F(DrOzzGameTest, HeStandsAtHisPlaceInBothOfHisCameras)
{
    for (std::int32_t camera : {1, 6}) {
        // No room name is given, so only the camera changes and the room stays.
        const SequenceCommand change{
            .type = CommandType::ChangeRoom, .p1 = static_cast<std::uint32_t>(camera), .p2 = 500, .p3 = 650};
        game_->GetSequencePlayer()->PlayCommands(std::span(&change, 1));
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_NE(Ozz(camera), nullptr);
        const Character* ozz = Ozz(camera)->GetCharacter();
        ASSERT_NE(ozz, nullptr) << "camera " << camera;
        EXPECT_FLOAT_EQ(ozz->Position().x, -55.0f);
        EXPECT_FLOAT_EQ(ozz->Position().z, -615.0f);
    }
}

// The text of the first ShowText in the list, to compare with what TalkHolding returns; a list
// without one gives an empty string.
std::string FirstLine(const std::vector<SequenceCommand>& list)
{
    for (const SequenceCommand& c : list)
        if (c.type == CommandType::ShowText) return c.text;
    return "";
}

// The stage (flag 5, -1 for missing), what Vex holds and one more flag (key 0 for none)
// choose the conversation; between his talks a plain click gets a pointer to the next step.
TEST_F(DrOzzGameTest, TheStageAndTheItemInHandChooseWhatIsSaid)
{
    // Taken from the conversations themselves, so rewording them does not break this test; the
    // pointers further down are spelled out and must match exactly.
    const std::string d1 = FirstLine(drozz::Introduction(1));
    const std::string d2 = FirstLine(drozz::PhoneCall(1));
    const std::string d3 = FirstLine(drozz::Combination(1));
    const std::string no = drozz::Refusal().at(0).text;
    const std::string onTheLine = "I'm still on the line. Go back to the buttons and we go on.";
    const std::string pads = "The pads have power now. Go and stand on one.";
    const std::string locker = "The locker. The wall by the coils, and clean water.";
    const std::string read = "You've read the locker. Four pads, in that order.";
    const struct {
        std::int32_t stage, inHand;
        // Refers to the strings above instead of copying them, so they have to outlive the table.
        const std::string& first;
        std::int32_t key = 0, value = 0;
    } cases[] = {
        {-1, 10, d1},       {-1, 13, no},         {1, 13, d2},        {1, 10, no}, {1, 10, onTheLine, 13, 2},
        {1, 16, no, 13, 2}, {2, 10, pads},        {2, 13, no},        {3, 10, d3}, {3, 16, no},
        {4, 10, locker},    {4, 10, read, 30, 1}, {4, 16, no, 30, 1},
    };
    for (const auto& c : cases) {
        // Conversations are not played to their end here, so each case starts from cleared flags.
        // For example, stage 1 with item 10 is refused, but with flag 13 at 2 the same click gets
        // the line about the buttons.
        game_->GetFlags()->Clear();
        if (c.stage >= 0) game_->GetRoom()->SetFlag(5, c.stage);
        if (c.key != 0) game_->GetRoom()->SetFlag(c.key, c.value);
        EXPECT_EQ(TalkHolding(c.inHand), c.first) << "stage " << c.stage << " holding " << c.inHand;
        game_->GetRoom()->SetFlag(4, 0);
    }
}

TEST_F(DrOzzGameTest, TheIntroductionEndsWithTheStageRaisedAndNobodyAskingToTalk)
{
    TalkHolding(10);
    // The whole conversation has to play out before the flags are checked, hence the long limit.
    ASSERT_TRUE(RunUntilIdle(200000));
    EXPECT_EQ(Flag(4), 0);
    EXPECT_EQ(Flag(5), 1);
}

TEST_F(DrOzzGameTest, ThePhoneCallTakesThePhoneAndVexToTheHallway)
{
    game_->GetRoom()->SetFlag(5, 1);
    game_->GetRoom()->SetFlag(13, 1);
    TalkHolding(13);
    // Checked before the conversation runs on: the phone is gone from the first frame.
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0) << "the phone left his hand";
    ASSERT_TRUE(RunUntilIdle(200000));
    EXPECT_EQ(game_->GetRoom()->Header()->file, "Corridor.x");
    EXPECT_EQ(game_->GetRoom()->CurrentCameraRecord()->cameraId, 2u);
    // The value that, at stage 1, makes a plain click give the "still on the line" pointer.
    EXPECT_EQ(Flag(13), 2);
    EXPECT_EQ(Flag(4), 0);
}

} // namespace
