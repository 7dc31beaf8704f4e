// Every stage of the story has its three hints, and every state the walkthroughs leave the player
// in, outside the menus, is at a stage: a stuck player always has somewhere to be pointed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "core/GameConstants.h"
#include "scripts/StoryHints.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"
#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace fs = std::filesystem;

namespace {

TEST(HintStages, EachHasThreeDifferentHintsAndAName)
{
    std::set<std::string_view> names;
    for (const HintStage& stage : HintStages()) {
        SCOPED_TRACE(stage.name);
        // insert() gives false in second when the name is already in the set, so the later of two
        // equal names fails.
        EXPECT_TRUE(names.insert(stage.name).second) << "two stages share a name";
        EXPECT_FALSE(stage.title.empty());
        // Equal hints fall together in the set, so a size of 3 needs three different ones. One of
        // them could still be empty, which the last check rules out.
        const std::set<std::string_view> hints(stage.hints.begin(), stage.hints.end());
        EXPECT_EQ(hints.size(), 3u);
        EXPECT_FALSE(hints.contains(""));
    }
}

// The text is also the key of the map of states without a hint, so two stops with the same room
// and the same flags count as one state.
std::string Describe(const Game& game, std::uint32_t room)
{
    std::ostringstream out;
    out << "room " << room << ", flags";
    for (const GameFlag* flag = game.GetFlags()->First(); flag; flag = flag->Next())
        out << " " << flag->GetKey() << "=" << flag->GetValue();
    return out.str();
}

TEST(HintStages, EveryStateTheWalkthroughsReachHasAStage)
{
    // From a state to the walkthrough that reached it first: emplace leaves an entry that is
    // already there alone.
    std::map<std::string, std::string> unhinted;
    std::set<std::string_view> reached;
    for (const fs::directory_entry& entry : fs::directory_iterator(KORVATH_WALKTHROUGH_DIR)) {
        if (entry.path().extension() != ".walk") continue;
        SCOPED_TRACE(entry.path().filename());
        WalkthroughScript script;
        std::string error;
        ASSERT_TRUE(script.Load(entry.path(), &error)) << error;
        // Declared before the runner, so the game is gone before the working directory changes
        // back and the links are removed.
        ScratchWorld world;
        ASSERT_TRUE(world.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        WalkthroughRunner runner;
        // The runner calls this after each wait for idle that succeeds, so states passed through
        // between those stops are not judged.
        runner.OnIdle([&](const Game& game) {
            const std::uint32_t room = game.CurrentRoomId().value_or(0);
            if (room == static_cast<std::uint32_t>(game::kMenuRoom)) return;
            if (const HintStage* stage = StageOf(*game.GetFlags(), room))
                reached.insert(stage->name);
            else
                unhinted.emplace(Describe(game, room), entry.path().filename().string());
        });
        runner.Start();
        std::string failure;
        ASSERT_TRUE(runner.Run(script, &failure)) << failure;
    }
    // The states are gathered over the whole loop and reported together, so one run lists them
    // all.
    for (const auto& [state, walkthrough] : unhinted)
        ADD_FAILURE() << "no hint at " << state << " (" << walkthrough << ")";
    std::string unreached;
    for (const HintStage& stage : HintStages())
        if (!reached.contains(stage.name)) unreached += " " + std::string(stage.name);
    // A stage no walkthrough reaches may be one whose test can never hold.
    EXPECT_EQ(unreached, "") << "stages no walkthrough stops at";
}

} // namespace
