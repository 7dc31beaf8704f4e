// Marlo and her balloon jar in the running game, on the built world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/GameFixture.h"
#include "input/TextDisplay.h"
#include "menus/SaveGame.h"
#include "model/AnimationClip.h"
#include "model/Character.h"
#include "model/SkinnedMeshContainer.h"
#include "platform/headless/HeadlessFont.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "scripts/BalloonGuessScript.h"
#include "scripts/MarloScript.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"
#include "support/TestGameParts.h"
#include "walkthroughs/ScratchWorld.h"

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

// Runs the whole game on a scratch copy of the built world, starting in Marlo's room, so a case
// may delete or spoil files. Flags, camera, text line and her animation are read back through the
// small helpers below.
class MarloGameTest : public gametest::GameTest {
protected:
    ScratchWorld world_;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        // Must come after the world exists and before the game does, so that the game meets the
        // replaced files from its very first read.
        BreakFiles();
        game_ = std::make_unique<Game>(platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", "Marlo Room.x", 1, 659.0f, 532.0f));
        ASSERT_TRUE(RunUntilIdle());
    }
    // The game is inherited and would outlive world_, as a derived class's members are destroyed
    // first. Resetting it here ends the game while its files still exist.
    void TearDown() override { game_.reset(); }
    // Files of the world a case replaces before the game starts.
    virtual void BreakFiles() {}
    void Replace(const std::string& file, const std::string& bytes)
    {
        // Empty bytes mean the file is just deleted, so an empty file cannot be made this way.
        std::filesystem::remove(world_.Path() / file);
        if (!bytes.empty()) std::ofstream(world_.Path() / file, std::ios::binary) << bytes;
    }

    // Changes the camera within the current room and waits for the change to finish. A failed
    // assertion in here leaves this helper but not the calling test.
    void Enter(std::uint32_t camera)
    {
        const SequenceCommand change{.type = CommandType::ChangeRoom, .text = "", .p1 = camera, .p2 = 500, .p3 = 600};
        game_->GetSequencePlayer()->PlayCommands(std::span(&change, 1));
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(Camera(), camera);
    }
    std::uint32_t Camera() const { return game_->GetRoom()->CurrentCameraRecord()->cameraId; }
    const MarloScript* Marlo() const
    {
        return dynamic_cast<const MarloScript*>(game_->GetScriptRegistry()->FindGroup(1, 1)->At(0));
    }
    BalloonGuessScript* Guess() const
    {
        return dynamic_cast<BalloonGuessScript*>(game_->GetScriptRegistry()->FindGroup(1, 3)->At(0));
    }
    // Gives -1 for a flag that is not set, which keeps it apart from a flag set to 0; the tables
    // below rely on that.
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag ? flag->GetValue() : -1;
    }
    // Goes through the room, not straight to the flags, so that the scripts react at once: a talk
    // asked for here has begun before the next frame.
    void SetFlag(std::int32_t key, std::int32_t value) { game_->GetRoom()->SetFlag(key, value); }
    std::int32_t MarloAnimation() const
    {
        const Character* marlo = Marlo()->GetCharacter();
        return marlo && marlo->CurrentClip() ? marlo->CurrentClip()->GetIndex() : -1;
    }
    // The talks are long: the waits of the first meeting alone add up to 91 seconds.
    bool Finish() { return RunUntilIdle(300000, 100); }
    std::string Line() const { return game_->GetTextDisplay()->GetText(); }
};

TEST_F(MarloGameTest, TheStageOfTheirTalksChoosesWhatSheSays)
{
    // In the row for stage 1, the talk moves the stage to 2, takes back the request in flag 2 and
    // stays on camera 1. Stage 3 ends on camera 3 with the stage unchanged. The device is -1 after
    // the first row because the flags are cleared for each case.
    const struct {
        std::int32_t stage; // -1: not set
        std::int32_t stageAfter, talkAfter;
        std::uint32_t cameraAfter;
        std::int32_t deviceAfter;
    } cases[] = {
        {-1, 1, 0, 1, 1}, // the first meeting gives the device
        {1, 2, 0, 1, -1}, {2, 3, 0, 1, -1},
        {3, 3, 0, 3, -1}, // asking to guess shows the jar; the stage waits for the prize
        {4, 4, 1, 1, -1}, // after the prize: nothing is said and the request stays
    };
    for (const auto& c : cases) {
        // Needed in each round, since the case for stage 3 leaves the game at the jar's camera.
        Enter(1);
        game_->GetFlags()->Clear();
        // The stage has to be in place before flag 2 asks for the talk, because that request
        // starts the talk belonging to the stage of that moment.
        if (c.stage >= 0) SetFlag(3, c.stage);
        ASSERT_NE(Marlo()->GetCharacter(), nullptr);
        SetFlag(2, 1);
        Frame();
        // The cursor is hidden while a sequence plays, so a visible one after a single frame means
        // that no talk began.
        EXPECT_EQ(game_->GetCursor()->IsShown(), c.stage == 4) << "a talk runs, stage " << c.stage;
        ASSERT_TRUE(Finish()) << "stage " << c.stage;
        EXPECT_EQ(Flag(3), c.stageAfter) << "stage " << c.stage;
        EXPECT_EQ(Flag(2), c.talkAfter) << "stage " << c.stage;
        EXPECT_EQ(Camera(), c.cameraAfter) << "stage " << c.stage;
        EXPECT_EQ(Flag(14), c.deviceAfter) << "stage " << c.stage;
        EXPECT_EQ(Line(), "") << "stage " << c.stage;
    }
}

TEST_F(MarloGameTest, ReenteringHerCameraMidTalkMakesHerAfreshWhileTheTalkGoesOn)
{
    Enter(1);
    EXPECT_EQ(MarloAnimation(), MarloScript::kStanding);
    SetFlag(2, 1);
    EXPECT_EQ(MarloAnimation(), MarloScript::kTalking) << "the first meeting opens with her line";
    // A hundred frames of 100 ms are ten seconds, well inside the first meeting.
    for (int i = 0; i < 100; ++i)
        Frame(100);
    const Character* before = Marlo()->GetCharacter();
    ASSERT_NE(before, nullptr);
    game_->GetRoom()->SetCamera(2);
    EXPECT_EQ(Marlo()->GetCharacter(), nullptr) << "she exists only while her camera is current";
    game_->GetRoom()->SetCamera(1);
    // The second call sets a camera that is already current; she must be there after that too.
    game_->GetRoom()->SetCamera(1);
    ASSERT_NE(Marlo()->GetCharacter(), nullptr);
    // The new character starts from her standing clip although the talk is still running, as the
    // switch to talking was given to the one before.
    EXPECT_EQ(MarloAnimation(), MarloScript::kStanding);
    EXPECT_FALSE(game_->GetCursor()->IsShown()) << "the talk goes on";
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Flag(3), 1);
    EXPECT_EQ(Flag(14), 1);
    EXPECT_EQ(MarloAnimation(), MarloScript::kStanding) << "the talk ends with her standing";
}

TEST_F(MarloGameTest, AGameSavedBesideHerAfterThePrizeLoadsWithoutATalk)
{
    // After the prize her talk stays asked for, and that flag is older than her stage: set one
    // by one, the restore would ask her to talk before she knew the stage, she would start the
    // first meeting over, and her list would cut the restore short.
    Enter(1);
    GameFlags& flags = *game_->GetFlags();
    flags.Clear();
    // Add writes to the flags directly and so starts no talk. Flag 2 goes in before flag 3 to make
    // the request the older of the two, the order this case is about.
    for (const auto& [key, value] : {std::pair{2, 1}, {3, 4}, {14, 1}, {15, 1}})
        flags.Add(key, value);
    game_->SetReturnPoint("Marlo Room.x", 1, 500, 600);
    ASSERT_TRUE(SaveGame(*game_, flags, *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    // Moves away from her, so that camera 1 at the end can only come from loading the saved place.
    Enter(2);
    SaveGame(*game_, flags, *game_->GetSequencePlayer()).Read("SAVEGAME01.X");
    EXPECT_TRUE(game_->GetCursor()->IsShown()) << "a talk runs";
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Camera(), 1u);
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Flag(3), 4);
    EXPECT_EQ(Flag(14), 1);
    EXPECT_EQ(Flag(15), 1);
}

TEST_F(MarloGameTest, HerFilesAreReadOnceAGame)
{
    Enter(1);
    ASSERT_NE(Marlo()->GetCharacter(), nullptr);
    // With the files deleted after the first visit, a second reading would fail and leave her
    // without a character, clip or skin.
    for (const char* file :
         {"Marlo Character Profile.x", "Marlo Model.x", "Marlo Stand.x", "Marlo Talk.x", "Marlo Skin.dds"})
        Replace(file, "");
    Enter(2);
    Enter(1);
    const Character* marlo = Marlo()->GetCharacter();
    ASSERT_NE(marlo, nullptr) << "made again from what the first visit read";
    EXPECT_EQ(MarloAnimation(), MarloScript::kStanding);
    ASSERT_NE(marlo->Model()->MeshContainer(), nullptr);
    EXPECT_NE(marlo->Model()->MeshContainer()->textures.at(0), nullptr);
}

TEST_F(MarloGameTest, TheGuessIsTypedAndSubmittedWithEnterOrTheButton)
{
    Enter(3);
    // The field starts with a 0 that typing does not replace, so 2, 3, 7 makes "0237" and earns
    // the remark about noughts.
    EXPECT_EQ(Guess()->Typed(), "0");
    for (int key : {'2', '3', '7'})
        game_->OnKeyDown(key);
    EXPECT_EQ(Guess()->Typed(), "0237");
    game_->OnKeyDown(kEnter);
    // The answer's list is started by Enter, and one frame brings its first line to the screen.
    Frame();
    EXPECT_EQ(Line(), "Leading noughts don't fool me. Write it clean.");
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Camera(), 1u);
    EXPECT_EQ(Flag(15), -1);

    Enter(3);
    EXPECT_EQ(Guess()->Typed(), "0237") << "the number stays between visits";
    // Four removals empty "0237" before the clean number is typed. The list's type is written out
    // because it mixes int and char, from which the loop could not deduce one.
    for (int key : std::initializer_list<int>{kBackspace, kBackspace, kBackspace, kBackspace, '2', '3', '7'})
        game_->OnKeyDown(key);
    MoveTo(800, 570);
    Click();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Camera(), 1u);
    EXPECT_EQ(Flag(3), 4);
    EXPECT_EQ(Flag(15), 1);
}

// The number fills the field's line, as tall as the box it is written in allows; the text
// line's size left it small in there. The caret stands as tall as the digits.
TEST_F(MarloGameTest, TheTypedNumberFillsTheHeightOfItsField)
{
    // The field is 40 high, so the font's line must be at least 40 * 4 / 5 = 32, and the drawn
    // digits must stay between 395 and 435.
    constexpr platform::Rect kField{200, 395, 850, 435};
    Enter(3);
    for (int key : {'2', '3', '7'})
        game_->OnKeyDown(key);
    bool sawCaret = false;
    // The caret need not show in every frame; being seen once in the thirty is enough, while the
    // digits must be there each time.
    for (int frame = 0; frame < 30; ++frame) {
        // Without this, the draws of earlier frames would be searched as well.
        device_.MutableDraws().Clear();
        Frame();
        const auto& texts = device_.Draws().texts;
        const auto digits = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "0237"; });
        ASSERT_NE(digits, texts.end()) << "frame " << frame;
        const auto* font = dynamic_cast<const platform::HeadlessFont*>(digits->font);
        ASSERT_NE(font, nullptr);
        EXPECT_GE(font->LineHeight(), (kField.bottom - kField.top) * 4 / 5);
        EXPECT_GE(digits->drawn.top, kField.top);
        EXPECT_LE(digits->drawn.bottom, kField.bottom);
        for (const platform::SpriteDrawRecord& sprite : device_.Draws().sprites) {
            // A sprite at most 4 wide in its source is taken to be the caret; wider ones are other
            // pictures.
            if (sprite.source.right - sprite.source.left > 4) continue;
            sawCaret = true;
            // m[1][1] is the vertical scale, so this product is the height on screen, compared
            // with the line height to half a pixel.
            EXPECT_NEAR(sprite.transform.m[1][1] * static_cast<float>(sprite.source.bottom - sprite.source.top),
                        static_cast<float>(font->LineHeight()), 0.5f);
        }
    }
    EXPECT_TRUE(sawCaret);
}

TEST(BalloonGuessKeysTest, DigitsAreTypedUpToFiftyAndBackspaceOrDeleteTakeTheLastOne)
{
    // Keys are codes: 8 is Backspace and 46 is Delete. In the fourth case the 8 takes away the
    // starting 0, so what remains is "29". In the last, the starting 0 counts towards the fifty,
    // and 49 of the sixty fives fit.
    const struct {
        std::vector<int> keys;
        std::string typed;
    } cases[] = {
        {{}, "0"},
        {{'2', '3', '7'}, "0237"},
        {{8, 46, 8}, ""},                   // a third removal on an empty field does nothing
        {{8, '2', 'A', 96, 32, '9'}, "29"}, // letters, keypad and space type nothing
        {std::vector<int>(60, '5'), "0" + std::string(49, '5')},
    };
    for (const auto& c : cases) {
        // A fresh script for each case, so that all begin with "0"; no running game is needed for
        // the keys.
        testhost::TestGameParts parts;
        BalloonGuessScript script(parts.Context());
        for (int key : c.keys)
            script.OnKeyDown(key);
        EXPECT_EQ(script.Typed(), c.typed);
    }
}

// Spoils her profile and deletes the caret through the hook that the inherited SetUp calls, so the
// game starts with both already broken.
class BrokenMarloFilesTest : public MarloGameTest {
protected:
    void BreakFiles() override
    {
        Replace("Marlo Character Profile.x", "xof 0303txt 0032\nthis is not a profile {");
        Replace("Caret.LOC", "");
    }
};

TEST_F(BrokenMarloFilesTest, WithoutHerProfileOrTheCaretTheGameGoesOnWithoutThem)
{
    // Starts after SetUp, so the count covers what this one entry writes.
    testing::internal::CaptureStderr();
    Enter(1);
    const std::string profileErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(profileErrors, "Marlo Character Profile.x"), 1) << profileErrors;
    EXPECT_EQ(Marlo()->GetCharacter(), nullptr);
    // The request stays without effect: the cursor remains visible and the stage in flag 3 is
    // never set.
    SetFlag(2, 1);
    Frame();
    EXPECT_TRUE(game_->GetCursor()->IsShown()) << "nobody to talk to";
    EXPECT_EQ(Flag(3), -1);

    testing::internal::CaptureStderr();
    Enter(3);
    // Several frames at the field show that the missing caret is reported once and not again with
    // each drawing.
    for (int i = 0; i < 5; ++i)
        Frame(100);
    const std::string caretErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(caretErrors, "Caret.LOC"), 1) << caretErrors;
    game_->OnKeyDown('4');
    EXPECT_EQ(Guess()->Typed(), "04");
    game_->OnKeyDown(kEnter);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Camera(), 1u) << "the answer still plays";
}

} // namespace
