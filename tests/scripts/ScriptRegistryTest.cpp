/*
 * Checks how a ScriptRegistry makes at most one group of scripts current, passes the room's calls
 * to it and routes signals by room and camera. Recording scripts append to one shared log, so its
 * order shows which script was called first as well as what was called. The registry tests add
 * groups, activate a camera and compare the log, emptying it between steps. The game tests attach
 * a recorder to the live registry before entering its camera, then drive the real room, mouse and
 * sequence player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptTable.h"
#include "menus/PlayFixture.h"
#include "scripts/BalloonGuessScript.h"
#include "scripts/MarloScript.h"
#include "scripts/ScriptRegistry.h"
#include "support/TestGameParts.h"

namespace {

using Log = std::vector<std::string>;

// Writes every call it gets into a shared log as "<name>.<operation>"; a failing script
// returns a negative result from the operations that have one.
class RecordingScript final : public EventScript {
public:
    // The log is borrowed, not owned, and has to outlive each call made to the script.
    RecordingScript(const ScriptContext& context, std::string name, Log* log, bool failing = false)
        : EventScript(context),
          name_(std::move(name)),
          log_(log),
          failing_(failing)
    {}
    int HandleMouse() override { return Record("HandleMouse"); }
    void OnKeyDown(int key) override { Record("Key" + std::to_string(key)); }
    int OnFlagsChanged() override { return Record("Flags"); }
    int Render() override { return Record("Render"); }
    int Activate() override { return Record("Activate"); }
    int Deactivate() override { return Record("Deactivate"); }
    void OnCommand(const SequenceCommand& command) override { Record("Command" + std::to_string(command.p3)); }

private:
    // The call is logged before the failure is returned, so a failing script still shows that it
    // was reached.
    int Record(const std::string& operation)
    {
        log_->push_back(name_ + "." + operation);
        return failing_ ? -1 : 0;
    }
    std::string name_;
    Log* log_;
    bool failing_;
};

class ScriptRegistryTest : public ::testing::Test {
protected:
    // Declared before registry_, whose initializer takes its context from these parts; members are
    // built in declaration order.
    testhost::TestGameParts parts_;
    ScriptRegistry registry_{parts_.Context()};
    Log log_;

    // Creates the group on first use and appends to it afterwards, so the order of the Add calls
    // is the order in which the scripts are called.
    void Add(std::int32_t room, std::int32_t camera, const std::string& name, bool failing = false)
    {
        ScriptGroup* group = registry_.FindGroup(room, camera);
        if (group == nullptr) group = registry_.AddGroup(room, camera);
        group->Append(std::make_unique<RecordingScript>(registry_.Context(), name, &log_, failing));
    }
    // Hands over the log and leaves an empty one behind, so each comparison sees only the calls
    // since the last Take.
    Log Take() { return std::exchange(log_, {}); }
};

TEST_F(ScriptRegistryTest, SwitchingCamerasDeactivatesTheOldGroupAndActivatesTheNew)
{
    Add(1, 1, "A");
    Add(1, 1, "B");
    Add(1, 2, "C");
    // The steps build on each other. Camera 2,1 has no group, so the fourth step only deactivates
    // C, and the fifth then has nothing left to deactivate.
    const struct {
        std::int32_t room, camera;
        Log calls;
    } steps[] = {
        {1, 1, {"A.Activate", "B.Activate"}},
        {1, 2, {"A.Deactivate", "B.Deactivate", "C.Activate"}},
        {1, 2, {"C.Deactivate", "C.Activate"}}, // the same camera again restarts its scripts
        {2, 1, {"C.Deactivate"}},
        {1, 1, {"A.Activate", "B.Activate"}},
    };
    for (const auto& step : steps) {
        registry_.Activate(step.room, step.camera);
        EXPECT_EQ(Take(), step.calls) << step.room << "," << step.camera;
    }
}

TEST_F(ScriptRegistryTest, ACameraWithoutScriptsLeavesNoCurrentGroup)
{
    Add(1, 1, "A");
    registry_.Activate(1, 1);
    EXPECT_EQ(registry_.Activate(3, 3), nullptr);
    // Drops the activation and deactivation of A, so the empty log below speaks only for the four
    // calls that follow.
    Take();
    registry_.HandleMouse();
    registry_.OnKeyDown(65);
    registry_.OnFlagsChanged();
    registry_.Render();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(ScriptRegistryTest, AFailingScriptStopsTheGroupExceptForKeysAndCommands)
{
    // The failing script comes first, so B missing from the log means that the group stopped at A.
    Add(1, 1, "A", true);
    Add(1, 1, "B");
    ScriptGroup* group = registry_.FindGroup(1, 1);
    EXPECT_LT(group->HandleMouse(), 0);
    EXPECT_LT(group->Render(), 0);
    EXPECT_LT(group->OnFlagsChanged(), 0);
    EXPECT_EQ(Take(), (Log{"A.HandleMouse", "A.Render", "A.Flags"}));
    // Key and command handlers return nothing, so the group has no failure to stop on and B gets
    // its turn.
    group->OnKeyDown(13);
    group->OnCommand(SequenceCommand{.p3 = 4});
    EXPECT_EQ(Take(), (Log{"A.Key13", "B.Key13", "A.Command4", "B.Command4"}));
}

TEST_F(ScriptRegistryTest, SignalsReachTheirGroupWhetherOrNotItIsCurrent)
{
    Add(1, 1, "A");
    Add(5, 6, "D");
    registry_.Activate(1, 1);
    Take();
    // p1 and p2 name the room and camera, p3 the value passed on. 5,6 is reached although 1,1 is
    // current; 5,7 has no group and its signal is dropped.
    registry_.OnCommand(SequenceCommand{.type = CommandType::SignalScripts, .p1 = 5, .p2 = 6, .p3 = 2});
    registry_.OnCommand(SequenceCommand{.type = CommandType::SignalScripts, .p1 = 5, .p2 = 7, .p3 = 2});
    EXPECT_EQ(Take(), Log{"D.Command2"});
}

TEST_F(ScriptRegistryTest, BuildMakesTheMenuScreens)
{
    registry_.Build(ScriptTable());
    for (std::int32_t camera : {4, 5, 6, 7}) {
        const ScriptGroup* group = registry_.FindGroup(9, camera);
        ASSERT_NE(group, nullptr) << camera;
        EXPECT_EQ(group->Count(), 1);
    }
}

TEST_F(ScriptRegistryTest, BuildGivesMarlosRoomHerScriptAndTheJarsGuess)
{
    registry_.Build(ScriptTable());
    const ScriptGroup* marlo = registry_.FindGroup(1, 1);
    const ScriptGroup* jar = registry_.FindGroup(1, 3);
    ASSERT_NE(marlo, nullptr);
    ASSERT_NE(jar, nullptr);
    EXPECT_NE(dynamic_cast<MarloScript*>(marlo->At(0)), nullptr);
    EXPECT_NE(dynamic_cast<BalloonGuessScript*>(jar->At(0)), nullptr);
    // At gives null past the last script, so this shows that the group holds exactly one.
    EXPECT_EQ(marlo->At(1), nullptr);
    EXPECT_EQ(jar->At(1), nullptr);
    EXPECT_EQ(registry_.FindGroup(1, 2), nullptr);
}

// The room and the sequence player reach the scripts in the running game.
class ScriptGameTest : public playtest::PlayTest {
protected:
    Log log_;
};

TEST_F(ScriptGameTest, TheRoomAndSequencesReachTheScriptsOfTheirCamera)
{
    // Attached before Enter, or the activation of the camera would be missed.
    game_->GetScriptRegistry()->AddGroup(2, 1)->Append(
        std::make_unique<RecordingScript>(game_->GetScriptRegistry()->Context(), "Lab1", &log_));
    Enter("Lab.x", 1);
    MoveTo(500, 300);
    game_->OnKeyDown(65);
    game_->GetRoom()->SetFlag(40, 1);
    const Log seen = log_;
    // Only the presence of each call is checked, since frames may repeat the mouse and render
    // calls.
    for (const char* call : {"Lab1.Activate", "Lab1.HandleMouse", "Lab1.Render", "Lab1.Key65", "Lab1.Flags"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), call), seen.end()) << call;

    Enter("Lab.x", 2);
    // Being last in the log, the deactivation also shows that no call reached the script after it.
    EXPECT_EQ(log_.back(), "Lab1.Deactivate");
    log_.clear();
    PlayAndFinish({{.type = CommandType::SignalScripts, .p1 = 2, .p2 = 1, .p3 = 9}});
    EXPECT_EQ(log_, Log{"Lab1.Command9"});
}

// The main menu's region changes the room as its list's first command, inside the room's own
// mouse handling; the scripts' turn must not come for the destroyed room.
TEST_F(ScriptGameTest, AHotSpotThatLeavesTheRoomAtOnceEndsTheOldRoomsMouseHandling)
{
    game_->GetScriptRegistry()->AddGroup(9, 1)->Append(
        std::make_unique<RecordingScript>(game_->GetScriptRegistry()->Context(), "Menu", &log_));
    Enter("GUI.X", 1);
    MoveTo(200, 200);
    // Cleared after the move, which may itself reach the script's mouse handling, so the count
    // covers the click alone.
    log_.clear();
    Click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "Menu.HandleMouse"), 0) << "after the room was left";
}

} // namespace
