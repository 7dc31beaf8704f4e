// The guard at the lounge's desk, in the running game on the built world.
#include <gtest/gtest.h>

#include "model/AnimationClip.h"
#include "model/Character.h"
#include "scripts/GuardScript.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/WorldGameTest.h"
#include "sequence/SequencePlayer.h"

namespace {

class GuardGameTest : public WorldGameTest {
protected:
    void SetUp() override { StartIn("Korvath Chamber.x", 1, 535.0f, 431.0f); }

    // Looks the guard up afresh on each call, because leaving the view takes his character away
    // and an earlier pointer would say nothing about that. Null stands for a missing group, a
    // script of another type or a script without a character.
    const Character* Guard() const
    {
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(6, 1);
        const auto* guard = group != nullptr ? dynamic_cast<const GuardScript*>(group->At(0)) : nullptr;
        return guard != nullptr ? guard->GetCharacter() : nullptr;
    }
};

TEST_F(GuardGameTest, SitsAtHisDeskFacingTheRoomWhileTheLoungeIsSeen)
{
    const Character* guard = Guard();
    ASSERT_NE(guard, nullptr) << "his profile loads and he is there";
    EXPECT_FLOAT_EQ(guard->Position().z, 360.0f);
    ASSERT_NE(guard->CurrentClip(), nullptr);
    EXPECT_EQ(guard->CurrentClip()->GetIndex(), 1) << "seated";
    // The model looks along minus z, so his rotation is applied to that unit vector. A z below
    // -0.99 keeps him within about eight degrees of straight ahead.
    const platform::Vec3 ahead = platform::TransformNormal({0, 0, -1}, guard->Rotation());
    EXPECT_LT(ahead.z, -0.99f) << "towards the room and its camera";

    // No room is named, so the camera in p1 changes within the same room.
    const SequenceCommand change{.type = CommandType::ChangeRoom, .p1 = 2, .p2 = 563, .p3 = 575};
    game_->GetSequencePlayer()->PlayCommands(std::span(&change, 1));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Guard(), nullptr) << "only the lounge's own view shows him";
}

} // namespace
