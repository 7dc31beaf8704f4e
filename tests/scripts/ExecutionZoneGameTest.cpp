// The execution zone in the running game on the built world: the power grid, the three
// minutes, and the ways the story ends there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/GameFixture.h"
#include "app/Settings.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "menus/SaveGame.h"
#include "model/AnimationClip.h"
#include "model/Character.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "scripts/CountdownScript.h"
#include "scripts/ExecutionLightScript.h"
#include "scripts/PowerGridScript.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/TintPulse.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"
#include "walkthroughs/ScratchWorld.h"

namespace {

constexpr platform::Milliseconds kThreeMinutes = CountdownScript::kDuration;
// 2^32 ms lie this far ahead of the clock's start in the wrap tests.
constexpr platform::Milliseconds kBeforeWrap = 100000;

class ExecutionZoneGameTest : public gametest::GameTest {
protected:
    ScratchWorld world_;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
    }
    void TearDown() override { game_.reset(); }

    // A frame as the shell runs it, sounds that ended included: lists wait for them.
    void Frame(platform::Milliseconds ms = 16)
    {
        GameTest::Frame(ms);
        platform::Event event;
        while (platform_.PollEvent(&event))
            if (event.type == platform::EventType::SoundEvent) game_->OnSoundEvent();
    }
    bool RunUntilIdle(platform::Milliseconds limitMs = 20000)
    {
        for (platform::Milliseconds ms = 0; ms < limitMs && !game_->GetCursor()->IsShown(); ms += 50)
            Frame(50);
        return game_->GetCursor()->IsShown();
    }

    // A game that opens in the zone's arrival with the flags given, the clock started at `clock`.
    void StartInZone(platform::Milliseconds clock = 1000, std::initializer_list<std::pair<int, int>> flags = {})
    {
        platform_.Clock().Set(clock);
        game_ = std::make_unique<Game>(&platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", "Korvath.x", 1, 503.0f, 545.0f));
        ASSERT_TRUE(RunUntilIdle());
        for (const auto& [key, value] : flags)
            game_->SetFlag(key, value);
    }
    void Play(std::initializer_list<SequenceCommand> commands)
    {
        game_->GetSequencePlayer()->PlayCommands(std::span(commands.begin(), commands.size()));
    }
    void SwitchTo(std::uint32_t camera)
    {
        Play({{.type = CommandType::ChangeRoom, .p1 = camera, .p2 = 503, .p3 = 545}});
        ASSERT_TRUE(RunUntilIdle());
    }
    // The grid's close-up, its rules told (the first visit of a game tells them).
    void OpenGrid()
    {
        SwitchTo(3);
        Frame();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(Flag(34), 1);
    }
    std::string Line() const { return game_->GetTextDisplay()->GetText(); }
    const CountdownScript* Countdown(std::uint32_t camera) const
    {
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(7, static_cast<std::int32_t>(camera));
        return group ? dynamic_cast<const CountdownScript*>(group->At(group->Count() - 1)) : nullptr;
    }
    PowerGridScript* Grid() const
    {
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(7, 3);
        return group ? dynamic_cast<PowerGridScript*>(group->At(0)) : nullptr;
    }
    std::string Place() const
    {
        const std::optional<GamePlace> place = game_->CurrentPlace();
        return place ? place->roomFile + " " + std::to_string(place->camera) : "nowhere";
    }
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag != nullptr ? flag->GetValue() : -1;
    }
    // The seconds written over the heading in the last frame, or nothing.
    std::optional<std::string> SecondsShown()
    {
        device_.MutableDraws().Clear();
        Frame(0);
        std::optional<std::string> shown;
        for (const platform::TextDrawRecord& text : device_.Draws().texts)
            if (text.rect == platform::Rect{791, 17, 993, 47} && text.colour == 0xFF000000u) shown = text.text;
        return shown;
    }
    // Advances the clock in frames of the given length.
    void Run(platform::Milliseconds ms, platform::Milliseconds step = 100)
    {
        for (platform::Milliseconds done = 0; done < ms; done += step)
            Frame(std::min(step, ms - done));
    }
    // Runs frames until the countdown that began at flag 27 has `left` milliseconds to go.
    void RunUntilLeft(platform::Milliseconds left)
    {
        const auto started = static_cast<platform::Milliseconds>(Flag(27));
        Run(started + kThreeMinutes - left - platform_.Clock().Now());
    }
    void ClickAt(std::int32_t x, std::int32_t y)
    {
        MoveTo(x, y);
        Click();
    }
    // Opens the panel and clicks the item, with `held` in hand.
    void ClickItem(std::int32_t id, std::int32_t held)
    {
        MoveTo(300, 760);
        Frame(300);
        game_->SetCursorKind(held);
        for (const auto& item : game_->GetInventory()->Items()) {
            if (item->Id() == id && item->IsShown()) {
                ClickAt(item->X() + 64, 620);
                return;
            }
        }
        FAIL() << "item " << id << " is not in the panel";
    }
    // A click on the middle of the button as drawn.
    void PressButton(int row, int column) { ClickAt(348 + 87 * column, 193 + 92 * row); }
};

TEST_F(ExecutionZoneGameTest, TheSecondsLeftAreShownWhole)
{
    StartInZone();
    const struct {
        platform::Milliseconds left;
        const char* shown;
    } cases[] = {{170001, "170"}, {170000, "170"}, {169999, "169"}, {1000, "1"}, {999, "0"}, {1, "0"}};
    for (const auto& c : cases) {
        RunUntilLeft(c.left);
        EXPECT_EQ(Countdown(1)->Remaining(), c.left);
        EXPECT_EQ(SecondsShown(), c.shown) << c.left << " ms left";
    }
}

TEST_F(ExecutionZoneGameTest, OneMillisecondAfterTheStart179SecondsAreShown)
{
    StartInZone();
    // Re-enter with a countdown that begins now.
    game_->GetFlags()->Clear();
    SwitchTo(2);
    Frame(1);
    EXPECT_EQ(Countdown(2)->Remaining(), kThreeMinutes - 1);
    EXPECT_EQ(SecondsShown(), "179");
}

TEST_F(ExecutionZoneGameTest, EveryCameraOfTheZoneRunsTheSameCountdown)
{
    StartInZone();
    Run(30000);
    const platform::Milliseconds left = Countdown(1)->Remaining();
    for (std::uint32_t camera : {2u, 3u, 1u}) {
        SwitchTo(camera);
        Frame(0);
        EXPECT_TRUE(Countdown(camera)->IsRunning()) << camera;
        EXPECT_LE(Countdown(camera)->Remaining(), left) << camera;
        EXPECT_GT(Countdown(camera)->Remaining() + 2000, left) << "camera " << camera << " started again";
    }
    SwitchTo(4);
    EXPECT_EQ(game_->GetTintOverlay(), nullptr) << "the ring's camera has no countdown and no tint";
}

// The red swells and ebbs within its light range, a little each frame; a steady tint holds.
TEST_F(ExecutionZoneGameTest, TheTintSwellsGentlyOrHoldsStillAsTheSettingsSay)
{
    for (bool pulse : {true, false}) {
        StartInZone();
        Settings settings;
        settings.tintPulse = pulse;
        game_->UseSettings(settings, {});
        ASSERT_NE(game_->GetTintOverlay(), nullptr);
        Frame();
        int last = Countdown(1)->TintAlpha(), faintest = last, strongest = last;
        for (platform::Milliseconds ms = 0; ms < 2 * tint::kPulsePeriod; ms += 16) {
            Frame();
            const int alpha = Countdown(1)->TintAlpha();
            EXPECT_EQ(game_->GetTintColour(), static_cast<std::uint32_t>(alpha) << 24 | 0xFF0000u);
            EXPECT_LE(std::abs(alpha - last), 2) << "a jump of the red at " << ms << " ms";
            faintest = std::min(faintest, alpha);
            strongest = std::max(strongest, alpha);
            last = alpha;
        }
        EXPECT_EQ(faintest, pulse ? tint::kFaintest : tint::kSteady) << pulse;
        EXPECT_EQ(strongest, pulse ? tint::kStrongest : tint::kSteady) << pulse;
        game_.reset();
    }
}

// A pointer moving over the open panel keeps the panel busy, never the clock: the seconds go
// on and the time runs out where it should.
TEST_F(ExecutionZoneGameTest, TheCountdownRunsWhileThePointerMovesOverThePanel)
{
    StartInZone();
    game_->SetInventoryEnabled(true);
    RunUntilLeft(10000);
    MoveTo(300, 760);
    Frame(300);
    const auto wiggle = [&](platform::Milliseconds ms) {
        for (platform::Milliseconds done = 0; done < ms; done += 16)
            MoveTo(done / 16 % 2 == 0 ? 300 : 304, 700);
    };
    wiggle(5000);
    EXPECT_LT(Countdown(1)->Remaining(), 5000u);
    EXPECT_GT(Countdown(1)->Remaining(), 4000u);
    wiggle(6000);
    EXPECT_EQ(Place(), "Korvath.x 4") << "the time ran out under the panel";
}

// Flags 29 (power unit open) and 31 (mine bookmarked) and whether the device came along
// (14, or 26 with it inside the toy) choose the closing card.
TEST_F(ExecutionZoneGameTest, TheTimeRunsOutOnceIntoTheCardTheFlagsChoose)
{
    const struct {
        std::initializer_list<std::pair<int, int>> flags;
        std::uint32_t card;
    } cases[] = {
        {{}, 8},
        {{{29, 1}, {26, 1}}, 9},
        {{{29, 1}, {14, 1}}, 9},
        {{{29, 1}, {14, 1}, {31, 1}}, 8},
        {{{29, 1}, {26, 1}, {31, 1}}, 8},
        {{{31, 1}, {26, 1}}, 8},
        {{{29, 0}, {26, 1}}, 8},
        // The device left at the desk: nothing of it is stranded there.
        {{{29, 1}}, 8},
        {{{29, 1}, {14, 2}, {26, 2}, {19, 1}}, 8},
    };
    for (const auto& c : cases) {
        StartInZone(1000, c.flags);
        RunUntilLeft(1000);
        EXPECT_EQ(Place(), "Korvath.x 1");
        Run(1100);
        EXPECT_FALSE(Countdown(1)->IsRunning());
        EXPECT_EQ(Place(), "Korvath.x 4") << "Vex is taken to the ring";
        ASSERT_TRUE(RunUntilIdle(60000));
        EXPECT_EQ(Place(), "GUI.X " + std::to_string(c.card));
        EXPECT_EQ(game_->GetTintOverlay(), nullptr);
        game_.reset();
    }
}

TEST_F(ExecutionZoneGameTest, TheExecutionIsSeenTheEmitterChargingThenFiringDownOnVexAsHeFlinches)
{
    using Show = ExecutionLightScript::Show;
    // The shell's projection, so the emitter is where the picture shows it.
    device_.SetTransform(platform::TransformKind::Projection,
                         platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
    StartInZone();
    RunUntilLeft(1000);
    Run(1100);
    ASSERT_EQ(Place(), "Korvath.x 4");
    const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(7, 4);
    ASSERT_NE(group, nullptr);
    const auto* light = dynamic_cast<const ExecutionLightScript*>(group->At(0));
    ASSERT_NE(light, nullptr);
    auto runUntil = [&](Show show) {
        for (int frame = 0; frame < 1000 && light->Showing() != show; ++frame)
            Frame(20);
        return light->Showing() == show;
    };
    ASSERT_TRUE(runUntil(Show::Charging)) << "the emitter charges while he stands on the ring";
    EXPECT_EQ(Line().empty(), false) << "over his last line";
    ASSERT_TRUE(runUntil(Show::Firing));
    ASSERT_NE(game_->GetPlayer()->CurrentClip(), nullptr);
    EXPECT_EQ(game_->GetPlayer()->CurrentClip()->GetIndex(), 10) << "he throws up his arms";
    // A shaft from the emitter, high over the ring, down to the spot he stands on.
    bool shaft = false;
    for (const LightGlow::Spot& spot : light->Spots(platform_.Clock().Now()))
        shaft =
            shaft || (spot.halfSize.y > 100.0f && std::abs(spot.centre.x - 515.0f) < 80.0f && spot.centre.y < 587.0f);
    EXPECT_TRUE(shaft);
    ASSERT_TRUE(RunUntilIdle(60000));
    EXPECT_EQ(Place(), "GUI.X 8");
}

TEST_F(ExecutionZoneGameTest, TheTimeOutWaitsUntilVexHasControl)
{
    StartInZone();
    RunUntilLeft(2000);
    // A long remark is still running when the time is up.
    Play({{.type = CommandType::Wait, .p1 = 10000}});
    Run(8000);
    EXPECT_FALSE(game_->GetCursor()->IsShown());
    EXPECT_EQ(Place(), "Korvath.x 1");
    EXPECT_TRUE(Countdown(1)->IsRunning());
    Run(2100);
    EXPECT_EQ(Place(), "Korvath.x 4");
    ASSERT_TRUE(RunUntilIdle(60000));
    EXPECT_EQ(Place(), "GUI.X 8");
}

TEST_F(ExecutionZoneGameTest, TheGameOverCardLeadsBackToTheMainMenuWithNoStory)
{
    StartInZone(1000, {{29, 1}, {26, 1}});
    game_->SetCursorKind(26);
    Run(kThreeMinutes + 100);
    ASSERT_TRUE(RunUntilIdle(60000));
    ASSERT_EQ(Place(), "GUI.X 9");
    ClickAt(512, 400);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Place(), "GUI.X 1");
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0) << "the toy held when the time ran out is gone";
    for (const std::int32_t key : {1, 26, 27, 28, 29})
        EXPECT_EQ(Flag(key), -1) << key;
}

// The escape: the device comes out of the toy and, with the unit open and the mine marked,
// takes Vex through the mine to the end; the closing card leads back to the main menu.
TEST_F(ExecutionZoneGameTest, TheEscapeEndsOnItsCardAndTheCardLeadsToTheMainMenu)
{
    StartInZone(1000, {{26, 1}, {29, 1}, {31, 1}});
    game_->SetInventoryEnabled(true);
    ClickItem(26, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(14), 1);
    ClickItem(14, 0);
    EXPECT_FALSE(game_->GetCursor()->IsShown());
    bool sawMine = false, sawEnd = false;
    for (int ms = 0; ms < 200000 && !game_->GetCursor()->IsShown(); ms += 100) {
        Frame(100);
        sawMine = sawMine || Place() == "Mine.x 5";
        sawEnd = sawEnd || Place() == "End Sequence.x 5";
    }
    EXPECT_TRUE(sawMine);
    EXPECT_TRUE(sawEnd);
    ASSERT_EQ(Place(), "GUI.X 10");
    EXPECT_EQ(Flag(14), 2);
    ClickAt(512, 400);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Place(), "GUI.X 1");
    for (const std::int32_t key : {14, 26, 27, 28, 29, 31})
        EXPECT_EQ(Flag(key), -1) << key;
}

TEST_F(ExecutionZoneGameTest, ASavedGameLoadedInALaterRunResumesWithTheSecondsItHadLeft)
{
    StartInZone(5000000);
    Run(70000);
    const platform::Milliseconds left = Countdown(1)->Remaining();
    game_->SetReturnPoint("Korvath.x", 1, 503, 545);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    game_.reset();

    // Another run: its clock has nothing to do with the first one's, and is about to wrap.
    for (const platform::Milliseconds clock : {1000u, 0u - 20000u}) {
        platform_.Clock().Set(clock);
        game_ = std::make_unique<Game>(&platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", "GUI.X", 1, 0.0f, 0.0f));
        ASSERT_TRUE(RunUntilIdle());
        SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME01.X");
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(Place(), "Korvath.x 1");
        Frame(0);
        EXPECT_LE(Countdown(1)->Remaining(), left) << clock;
        EXPECT_GT(Countdown(1)->Remaining() + 1000, left) << clock;
        // The seconds run on from there, through the other cameras as well.
        Run(10000);
        SwitchTo(2);
        Frame(0);
        EXPECT_LE(Countdown(2)->Remaining(), left - 10000) << clock;
        EXPECT_GT(Countdown(2)->Remaining() + 2000, left - 10000) << clock;
        game_.reset();
    }
}

TEST_F(ExecutionZoneGameTest, TheCountdownRunsItsThreeMinutesAcrossTheClocksWrap)
{
    StartInZone(0u - kBeforeWrap);
    RunUntilLeft(60000);
    EXPECT_LT(platform_.Clock().Now(), kBeforeWrap) << "the clock has wrapped";
    EXPECT_EQ(Countdown(1)->Remaining(), 60000u);
    EXPECT_EQ(SecondsShown(), "60");
    // Leaving a camera and coming back after the wrap continues too.
    SwitchTo(2);
    Frame(0);
    EXPECT_GT(Countdown(2)->Remaining(), 59000u);
    EXPECT_LE(Countdown(2)->Remaining(), 60000u);
    RunUntilLeft(50);
    EXPECT_EQ(Place(), "Korvath.x 2");
    Run(100);
    EXPECT_EQ(Place(), "Korvath.x 4");
}

// A wait and a fade that begin just before the clock wraps end on time after it (walks: the
// character's own tests).
TEST_F(ExecutionZoneGameTest, WaitsAndFadesEndOnTimeAcrossTheWrap)
{
    StartInZone(0u - kBeforeWrap);
    for (const CommandType type : {CommandType::Wait, CommandType::FadeOut}) {
        const platform::Milliseconds ms = 2000;
        platform_.Clock().Set(0u - 500u);
        SequenceCommand command{.type = type};
        (type == CommandType::Wait ? command.p1 : command.p4) = ms;
        Play({command});
        Run(1900);
        EXPECT_FALSE(game_->GetCursor()->IsShown()) << static_cast<int>(type);
        Run(200);
        EXPECT_TRUE(game_->GetCursor()->IsShown()) << static_cast<int>(type);
        Play({{.type = CommandType::FadeIn, .p4 = 0}});
        ASSERT_TRUE(RunUntilIdle());
    }
}

TEST_F(ExecutionZoneGameTest, APressOnTheRightEdgeOfTheFirstColumnFlipsTheFirstColumn)
{
    StartInZone();
    OpenGrid();
    PowerGridScript* grid = Grid();
    ASSERT_NE(grid, nullptr);
    ClickAt(395, 160);
    EXPECT_FALSE(grid->IsLit(0, 0));
    EXPECT_FALSE(grid->IsLit(0, 1));
    EXPECT_FALSE(grid->IsLit(1, 0));
    EXPECT_TRUE(grid->IsLit(0, 2)) << "column 1 was not pressed";
    EXPECT_TRUE(grid->IsLit(1, 1));
    // The next pixel belongs to column 1; outside the grid nothing happens.
    ClickAt(396, 160);
    EXPECT_TRUE(grid->IsLit(0, 0));
    EXPECT_TRUE(grid->IsLit(0, 1));
    EXPECT_FALSE(grid->IsLit(0, 2));
    ClickAt(744, 160);
    ClickAt(400, 586);
    EXPECT_TRUE(grid->IsLit(0, 3));
    EXPECT_TRUE(grid->IsLit(4, 0));
}

TEST_F(ExecutionZoneGameTest, TheHotSpotMarksSitOnTheButtonsTheyPress)
{
    StartInZone();
    OpenGrid();
    PowerGridScript* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const HotAreas areas = grid->GetHotAreas();
    ASSERT_EQ(areas.size(), static_cast<std::size_t>(PowerGridScript::kSize * PowerGridScript::kSize));
    for (int k = 0; k < static_cast<int>(areas.size()); ++k) {
        const platform::Rect& r = areas[static_cast<std::size_t>(k)].rect;
        const int row = k / PowerGridScript::kSize, column = k % PowerGridScript::kSize;
        grid->Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_FALSE(grid->IsLit(row, column)) << "area " << k;
        grid->Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(grid->IsLit(row, column)) << "area " << k;
    }
}

TEST_F(ExecutionZoneGameTest, APressWithAnItemInHandFlipsNothing)
{
    StartInZone();
    OpenGrid();
    game_->SetCursorKind(26);
    ClickAt(351, 193);
    EXPECT_TRUE(Grid()->IsLit(0, 0));
}

TEST_F(ExecutionZoneGameTest, TheGridSolvedByClicksOpensTheUnitAndEveryVisitLightsItAgain)
{
    StartInZone();
    const int solution[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 2}, {2, 3},
                               {2, 4}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 4}};
    for (int visit = 0; visit < 2; ++visit) {
        game_->GetFlags()->Clear();
        OpenGrid();
        for (int row = 0; row < PowerGridScript::kSize; ++row)
            for (int column = 0; column < PowerGridScript::kSize; ++column)
                ASSERT_TRUE(Grid()->IsLit(row, column)) << "visit " << visit;
        for (const auto& cell : solution)
            PressButton(cell[0], cell[1]);
        EXPECT_EQ(Flag(29), 1);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Place(), "Korvath.x 1");
        EXPECT_NEAR(game_->CurrentPlace()->x, 503, 2);
        EXPECT_NEAR(game_->CurrentPlace()->y, 545, 2);
    }
}

// The rules come once a game, when Vex first stands at the unit; the opened unit says what
// its power did for the device, or that the device is not here.
TEST_F(ExecutionZoneGameTest, TheGridTellsItsRulesOnceAndTheOpenUnitWhatItDid)
{
    const int solution[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 2}, {2, 3},
                               {2, 4}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 4}};
    const struct {
        std::int32_t carried;
        const char* line;
    } cases[] = {
        {26, "The unit clunks open and the toy hums in my hands. The device inside is charged."},
        {14, "The unit clunks open. The device drinks from its socket: charged."},
        {19, "The unit clunks open. Power for a teleporter, and mine is with the guard."},
    };
    for (const auto& c : cases) {
        StartInZone(1000, {{c.carried, 1}});
        SwitchTo(3);
        Frame();
        EXPECT_EQ(Line(), "A press flips a button and the ones beside it. Put every light out.");
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Line(), "");
        SwitchTo(1);
        SwitchTo(3);
        Frame();
        EXPECT_TRUE(game_->GetCursor()->IsShown()) << "the rules again";
        for (const auto& cell : solution)
            PressButton(cell[0], cell[1]);
        Run(1500);
        EXPECT_EQ(Line(), c.line) << c.carried;
        game_.reset();
    }
}

TEST_F(ExecutionZoneGameTest, TheLitButtonsAreDrawnOnTheTallerPitch)
{
    StartInZone();
    OpenGrid();
    ClickAt(351, 193);
    Frame();
    const std::vector<std::uint32_t> screen = device_.ReadBackBuffer();
    ASSERT_EQ(screen.size(), 1024u * 768u);
    const auto red = [&](int x, int y) {
        return screen[static_cast<std::size_t>(y * 1024 + x)] >> 16 & 0xFF;
    };
    // Row 4 is drawn from y 518: 590 lies inside its lit picture, below its hit area.
    EXPECT_GT(red(696, 590), 150u);
    // The pressed button is out and shows the unit's dark button.
    EXPECT_LT(red(348, 193), 80u);
    EXPECT_GT(red(348 + 2 * 87, 193), 150u);
}

} // namespace
