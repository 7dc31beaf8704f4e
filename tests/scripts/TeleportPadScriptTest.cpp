// The teleporter pads in the running game: the mouse on a pad, power, the combination.
#include <gtest/gtest.h>

#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "menus/PlayFixture.h"
#include "model/Character.h"
#include "nav/Point2.h"
#include "room/Room.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/TeleportPadScript.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

class TeleportPadTest : public playtest::PlayTest {
protected:
    TeleportPadScript* pads_ = nullptr;

    void SetUp() override
    {
        playtest::PlayTest::SetUp();
        if (HasFatalFailure()) return;
        // The test world has no teleportation centre; its lab's first camera stands in.
        auto script = std::make_unique<TeleportPadScript>(game_->GetScriptRegistry()->Context());
        pads_ = script.get();
        game_->GetScriptRegistry()->AddGroup(2, 1)->Append(std::move(script));
        Enter("Lab.x", 1);
    }

    // Presses on the pad's centre and lets the list run out.
    void StepOn(int number)
    {
        const teleport::PadEntry& pad = teleport::kPads[number - 1];
        PressAt(pad.left + (pad.right - pad.left) / 2, pad.top + (pad.bottom - pad.top) / 2);
        ASSERT_TRUE(RunUntilIdle());
    }
    void PressAt(int x, int y)
    {
        MoveTo(x, y);
        Frame();
        Click();
    }
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag != nullptr ? flag->GetValue() : -1;
    }
    const std::string& Line() const { return game_->GetTextDisplay()->GetText(); }
    Point2 PlayerAt() const
    {
        Point2 at;
        game_->GetPlayer()->GetScreenPosition(&at);
        return at;
    }
};

TEST_F(TeleportPadTest, WithoutPowerAPadOnlySaysItIsDead)
{
    const Point2 before = PlayerAt();
    const teleport::PadEntry& pad = teleport::kPads[1];
    PressAt(pad.left + 5, pad.top + 5);
    EXPECT_EQ(Line(), teleport::NotWorkingList().front().text);
    ASSERT_TRUE(RunUntilIdle());
    // Stopped before the floor click could take him anywhere.
    EXPECT_NEAR(PlayerAt().x, before.x, 2);
    EXPECT_NEAR(PlayerAt().y, before.y, 2);
    EXPECT_EQ(pads_->Progress(), 0);
}

TEST_F(TeleportPadTest, APadSendsVexToItsDestination)
{
    SetFlags({{7, 1}});
    StepOn(1);
    EXPECT_NEAR(PlayerAt().x, 767, 1);
    EXPECT_NEAR(PlayerAt().y, 343, 1);
}

// The pads' rectangles include all four edges, and the first pad in number order wins.
TEST_F(TeleportPadTest, APressCountsOnThePadsEdgesAndNotOneOutside)
{
    SetFlags({{7, 1}});
    const teleport::PadEntry& pad = teleport::kPads[1]; // pad 2, the combination's first
    const struct {
        int x, y;
        int progress;
    } cases[] = {
        {pad.left, pad.top, 1},         {pad.right, pad.bottom, 1}, {pad.left - 1, pad.top, 0},
        {pad.right + 1, pad.bottom, 0}, {pad.left, pad.top - 1, 0}, {pad.right, pad.bottom + 1, 0},
    };
    for (const auto& c : cases) {
        SetFlags({{38, 0}}); // back to no progress
        PressAt(c.x, c.y);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(pads_->Progress(), c.progress) << c.x << "," << c.y;
    }
}

// Every pad's rectangle as the story gives it (left, top, right, bottom, all inside): the
// cursor turns hot on its four corners and on no pixel just past an edge.
TEST_F(TeleportPadTest, EveryPadIsHotToItsCornersAndNotAPixelPast)
{
    const int rects[9][4] = {{297, 167, 363, 215}, {491, 167, 559, 215}, {685, 167, 753, 215},
                             {239, 315, 305, 369}, {487, 315, 553, 369}, {737, 315, 803, 369},
                             {145, 547, 225, 611}, {475, 547, 555, 611}, {805, 547, 891, 611}};
    for (int i = 0; i < 9; ++i) {
        const auto [left, top, right, bottom] = rects[i];
        const struct {
            int x, y;
            bool hot;
        } points[] = {
            {left, top, true},      {right, top, true},         {right, bottom, true},  {left, bottom, true},
            {left - 1, top, false}, {right + 1, bottom, false}, {left, top - 1, false}, {right, bottom + 1, false},
        };
        for (const auto& p : points) {
            MoveTo(p.x, p.y);
            EXPECT_EQ(game_->GetCursor()->GetKind() == 10, p.hot) << "pad " << i + 1 << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(TeleportPadTest, TheCombinationCountsOnlyInOrder)
{
    SetFlags({{7, 1}});
    const struct {
        const char* name;
        std::vector<int> pads;
        int progress;
    } cases[] = {
        {"two, three, five", {2, 3, 5}, 3},
        {"a wrong pad resets", {2, 3, 4}, 0},
        {"a wrong pad resets even when it is pad two", {2, 3, 2}, 0},
        {"without the journey allowed, nine starts a new attempt", {2, 3, 5, 9}, 1},
        {"so three, five, nine follow on", {2, 3, 5, 9, 3, 5}, 3},
    };
    for (const auto& c : cases) {
        SetFlags({{38, 0}});
        for (int number : c.pads)
            StepOn(number);
        EXPECT_EQ(pads_->Progress(), c.progress) << c.name;
    }
}

// The save screen, and a game saved there, come back to the pads stepped on so far; the
// centre's ways out forget them (their lists clear flag 38).
TEST_F(TeleportPadTest, TheProgressLivesInTheStoryFlags)
{
    SetFlags({{7, 1}});
    StepOn(2);
    StepOn(3);
    EXPECT_EQ(Flag(38), 2);
    Enter("Lab.x", 2);
    Enter("Lab.x", 1);
    EXPECT_EQ(pads_->Progress(), 2);
}

TEST_F(TeleportPadTest, TryingThePadsMovesTheStoryOnOnlyBeforeTheCombinationTalk)
{
    for (const auto& [stage, after] : {std::pair{1, 3}, {2, 3}, {3, 3}, {4, 4}}) {
        SetFlags({{7, 1}, {5, stage}});
        StepOn(1);
        EXPECT_EQ(Flag(5), after) << "stage " << stage;
    }
}

TEST_F(TeleportPadTest, WithTheJourneyAllowedTheFourthPadSendsVexAway)
{
    SetFlags({{7, 1}, {30, 1}});
    for (int number : {2, 3, 5})
        StepOn(number);
    const teleport::PadEntry& pad = teleport::kPads[8];
    PressAt(pad.left + 1, pad.top + 1);
    EXPECT_EQ(Line(), teleport::JourneyList().front().text);
    EXPECT_EQ(pads_->Progress(), 0);
}

// Before the locker is read the fourth pad only starts a new attempt; once it is read, 3, 5, 9
// finish that attempt.
TEST_F(TeleportPadTest, AfterTheCombinationIsReadThreeFiveNineFinishTheAttemptTheNineBegan)
{
    SetFlags({{7, 1}});
    for (int number : {2, 3, 5, 9})
        StepOn(number);
    SetFlags({{30, 1}});
    for (int number : {3, 5})
        StepOn(number);
    const teleport::PadEntry& pad = teleport::kPads[8];
    PressAt(pad.right, pad.bottom);
    EXPECT_EQ(Line(), teleport::JourneyList().front().text);
}

} // namespace
