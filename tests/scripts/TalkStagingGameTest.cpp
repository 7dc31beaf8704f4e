// Every talk stages its two speakers for the camera it starts in: Vex walks to his place and
// both stand half turned to the camera, so both faces show and neither covers the other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/Character.h"
#include "platform/Math.h"
#include "room/Room.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/TalkingCharacterScript.h"
#include "scripts/WorldGameTest.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

struct TalkCamera {
    const char* roomFile;
    std::uint32_t room, camera;
    std::int32_t talkFlag;
    float startX, startY; // where Vex stands when the player clicks her
};

const TalkCamera kTalks[] = {
    {"Marlo Room.x", 1, 1, 2, 659.0f, 532.0f},
    {"Teleport Centre.x", 5, 1, 4, 500.0f, 650.0f},
    {"Teleport Centre.x", 5, 6, 4, 500.0f, 650.0f},
};

class TalkStagingGameTest : public WorldGameTest, public testing::WithParamInterface<TalkCamera> {
protected:
    void SetUp() override
    {
        // The shell's projection, which every background was rendered with.
        device_.SetTransform(platform::TransformKind::Projection,
                             platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
        const TalkCamera& t = GetParam();
        StartIn(t.roomFile, t.camera, t.startX, t.startY);
    }

    const Character* Other() const
    {
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(GetParam().room, GetParam().camera);
        if (group == nullptr) return nullptr;
        const auto* script = dynamic_cast<const TalkingCharacterScript*>(group->At(0));
        return script != nullptr ? script->GetCharacter() : nullptr;
    }
    // How far towards the camera a point ahead of the character's face lies, from -1 (his back
    // to the camera) to 1 (facing it).
    float TowardsCamera(const Character& c) const
    {
        const platform::Matrix view = device_.GetTransform(platform::TransformKind::View);
        const platform::Vec3 ahead = platform::TransformNormal({0, 0, -1}, c.Rotation());
        const platform::Vec3 seen = platform::TransformNormal(ahead, view);
        return -seen.z / platform::Length(seen);
    }
};

TEST_P(TalkStagingGameTest, BothFacesShowAndNeitherCoversTheOther)
{
    const Character* other = Other();
    ASSERT_NE(other, nullptr);
    Point2 her;
    other->GetScreenPosition(&her);
    // A click on her body, a little above her feet.
    MoveTo(static_cast<std::int32_t>(her.x), static_cast<std::int32_t>(her.y) - 60);
    Click();
    bool talking = false;
    for (int frame = 0; frame < 2000 && !talking; ++frame) {
        Frame(20);
        const GameFlag* flag = game_->GetFlags()->Find(GetParam().talkFlag);
        talking = flag != nullptr && flag->GetValue() == 1;
    }
    ASSERT_TRUE(talking) << "the click asked her to talk";
    const Character& vex = *game_->GetPlayer();
    EXPECT_GT(TowardsCamera(vex), 0.25f) << "Vex's face";
    EXPECT_GT(TowardsCamera(*other), 0.25f) << "her face";
    Point2 him;
    vex.GetScreenPosition(&him);
    other->GetScreenPosition(&her);
    EXPECT_GT(std::fabs(him.x - her.x), 60.0f) << "side by side on the screen, not one behind the other";
}

INSTANTIATE_TEST_SUITE_P(EveryTalkCamera, TalkStagingGameTest, testing::ValuesIn(kTalks), [](const auto& info) {
    return std::string(info.param.room == 1 ? "Marlo" : "DrOzz") + "Camera" + std::to_string(info.param.camera);
});

} // namespace
