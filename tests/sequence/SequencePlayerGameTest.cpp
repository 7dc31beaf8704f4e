/*
 * Plays command lists in a complete game on the headless backend and checks what they do to the
 * cursor, the text line, the fade, the sounds and the flags. A list runs inside Play up to its
 * first blocking command; from there Frame moves time on, and the end of a sound counts only once
 * PumpEvents has passed the event to the game. The tests start after the opening list has ended,
 * since a list still running would hide the cursor and mix with the one under test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/GameFixture.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "input/Sound.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "menus/Settings.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

// The real game on the headless backend, past its opening fade, with the player in control.
class SequencePlayerGameTest : public gametest::GameTest {
protected:
    static constexpr std::uint32_t kShortSound = 1;
    static constexpr std::uint32_t kLongSound = 2;

    void SetUp() override
    {
        StartGameWithData();
        // The argument is the length in milliseconds: the 400 one still blocks after 399 and has
        // ended after 401.
        testfiles::WriteBytes("short.wav", testfiles::MakeWav(50));
        testfiles::WriteBytes("long.wav", testfiles::MakeWav(400));
        game_->GetSoundPlayer()->AddSound("short.wav", kShortSound, 0);
        game_->GetSoundPlayer()->AddSound("long.wav", kLongSound, 0);
        // The cursor stays hidden while a list blocks, so its return marks the end of the opening
        // list. At most three one-second frames are tried, so a list that hangs fails the
        // assertion below instead of looping.
        for (int frame = 0; frame < 3 && !Cursor().IsShown(); ++frame)
            Frame(1000);
        ASSERT_TRUE(Cursor().IsShown()) << "the opening list should have ended";
        player_ = game_->GetSequencePlayer();
    }

    ::Cursor& Cursor() { return *game_->GetCursor(); }
    const std::string& Text() { return game_->GetTextDisplay()->GetText(); }

    void Play(std::initializer_list<SequenceCommand> commands)
    {
        // All records are in the vector before the first address is taken, so none of them moves
        // afterwards. Vector and list both die when this method returns, so a list that blocks has
        // to go on from the player's own copy.
        std::vector<SequenceCommand> records(commands);
        CommandList list;
        for (const SequenceCommand& record : records)
            list.Append(&record);
        player_->Play(&list);
    }

    // A left press in the next frame (released in the frame after).
    void Click(platform::Milliseconds ms = 16)
    {
        platform_.SetButton(0, true);
        Frame(ms);
        // The release is only set here; the game reads it in the next Frame, so a test that needs
        // the button up must run one more.
        platform_.SetButton(0, false);
    }

    // Hands the frame's sound events to the game, as the shell's loop does.
    void PumpEvents()
    {
        platform::Event event;
        // Takes every waiting event off the queue; those of other types are dropped.
        while (platform_.PollEvent(&event))
            if (event.type == platform::EventType::SoundEvent) game_->OnSoundEvent();
    }

    static SequenceCommand ShowText(const char* text) { return {.type = CommandType::ShowText, .text = text}; }

    SequencePlayer* player_ = nullptr;
};

TEST_F(SequencePlayerGameTest, ListsHideTheCursorUntilTheyEnd)
{
    // Nothing in this list blocks, so it is over before Play returns and no frame is needed to get
    // the cursor back.
    Play({ShowText("at once")});
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_FALSE(player_->IsRunning());

    Play({{.type = CommandType::Wait, .p1 = 100}, ShowText("later")});
    EXPECT_FALSE(Cursor().IsShown());
    EXPECT_FALSE(device_.Cursor().shown);
    // The frame that reaches the 100 ms ends the wait and also runs the command after it.
    Frame(100);
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_TRUE(device_.Cursor().shown);
    EXPECT_EQ(Text(), "later");
}

TEST_F(SequencePlayerGameTest, TheEndOfAListKeepsAnItemOnTheCursorAndResetsEverythingElse)
{
    struct Case {
        std::int32_t before;
        std::uint32_t setInList; // 0: the list does not change the kind
        std::int32_t after;
    };
    // Kinds 11, 12 and 19 outlive the list, while 5, 9 and 10 fall back to 0. The last two rows
    // show that the kind held at the end decides, not the one at the start: 12 set by the list
    // stays, and 9 set over a held 12 ends as 0.
    const Case cases[] = {
        {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {11, 0, 11}, {19, 0, 19}, {0, 12, 12}, {12, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.setInList);
        game_->SetCursorKind(c.before);
        CommandList empty;
        if (c.setInList)
            Play({{.type = CommandType::SetCursor, .p1 = c.setInList}});
        else
            player_->Play(&empty);
        EXPECT_EQ(Cursor().GetKind(), c.after);
        EXPECT_TRUE(Cursor().IsShown());
    }
}

TEST_F(SequencePlayerGameTest, AClickEndsOnlyASkippableWait)
{
    for (std::uint32_t skippable : {0u, 1u}) {
        SCOPED_TRACE(skippable);
        game_->GetTextDisplay()->SetText("");
        Play({{.type = CommandType::Wait, .p1 = 5000, .p5 = skippable}, ShowText("after")});
        Click();
        EXPECT_EQ(player_->IsRunning(), skippable == 0);
        EXPECT_EQ(Text(), skippable ? "after" : "");
        // Runs out the wait that the click left alone, so the next round starts with nothing
        // running.
        Frame(5000);
        EXPECT_FALSE(player_->IsRunning());
    }
}

// A line is held for its own time and at least the time to read it at the chosen rate: a long
// line grows with a slower pace, a short one keeps the time it was written with at any pace.
TEST_F(SequencePlayerGameTest, TextSpeedHoldsALineAtLeastItsOwnTimeAndItsReadingTime)
{
    const std::string longLine(100, 'x');
    struct Case {
        TextSpeed speed;
        std::string line;
        platform::Milliseconds ends;
    };
    // The long line's 100 characters take 10000, 7142 and 5882 ms, which fits 10, 14 and 17
    // characters a second with the fraction dropped (100000 / 14 = 7142.8). All three exceed the
    // written 4000. The three characters of "Hm." need only 300 ms even at the slow pace, so the
    // 4000 stands.
    const Case cases[] = {
        {TextSpeed::Slow, longLine, 10000}, {TextSpeed::Normal, longLine, 7142}, {TextSpeed::Fast, longLine, 5882},
        {TextSpeed::Slow, "Hm.", 4000},     {TextSpeed::Fast, "Hm.", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        SCOPED_TRACE(static_cast<int>(c.speed));
        player_->SetLinePace(Settings{.textSpeed = c.speed}.Pace());
        Play({{.type = CommandType::ShowText, .text = c.line}, {.type = CommandType::Wait, .p1 = 4000}, ShowText("")});
        // Stops one millisecond short, so that the single one added below separates a correct end
        // from one that comes early or late.
        Frame(c.ends - 1);
        EXPECT_TRUE(player_->IsRunning()) << "a millisecond early";
        EXPECT_EQ(Text(), c.line);
        Frame(1);
        EXPECT_FALSE(player_->IsRunning());
    }
}

// With the setting on, a click ends any wait under a line, skippable or not, and the press is
// spent: held on, it reads as up, so nothing after the line takes it as a click of its own. The
// wait with no line up still waits its time.
TEST_F(SequencePlayerGameTest, AClickSkipsAnyLineWhenChosenAndIsSpentOnIt)
{
    for (bool clickSkips : {false, true}) {
        SCOPED_TRACE(clickSkips);
        player_->SetLinePace({.charactersPerSecond = LinePace::kNormalCps, .clickSkipsLines = clickSkips});
        Play({ShowText("Nobody leaves."), {.type = CommandType::Wait, .p1 = 5000}, ShowText("")});
        // Pressed directly and not through Click, because the button has to stay down over two
        // frames to show how a held press reads after the skip.
        platform_.SetButton(0, true);
        Frame();
        EXPECT_EQ(player_->IsRunning(), !clickSkips);
        Frame();
        EXPECT_EQ(Cursor().IsButtonDown(0), !clickSkips) << "the press is spent on the skip";
        // Unchanged in both rounds: the press is either still held or already read as up, and
        // neither may look like a fresh edge.
        EXPECT_FALSE(Cursor().ButtonsChanged());
        platform_.SetButton(0, false);
        Frame(5000);
        EXPECT_FALSE(player_->IsRunning());
        Click();
        EXPECT_TRUE(Cursor().IsButtonDown(0)) << "the next press counts again";
        // Lets the game see the release, or the next round's press would be no change of the
        // button.
        Frame();
    }
    player_->SetLinePace({.clickSkipsLines = true});
    // The empty text takes any line down first, so this wait stands under no line and the click
    // has nothing to skip.
    Play({ShowText(""), {.type = CommandType::Wait, .p1 = 5000}, ShowText("after")});
    Click();
    EXPECT_TRUE(player_->IsRunning()) << "no line is up: nothing to skip";
}

TEST_F(SequencePlayerGameTest, AClickDuringAFadeDoesNothing)
{
    for (CommandType fade : {CommandType::FadeOut, CommandType::FadeIn}) {
        // The fade carries the same p5 = 1 that makes a wait or a sound skippable, and still
        // ignores the click.
        Play({{.type = fade, .p4 = 300, .p5 = 1}, ShowText("after")});
        Click();
        EXPECT_TRUE(player_->IsBlocked());
        Frame(300);
        EXPECT_FALSE(player_->IsRunning());
        game_->GetTextDisplay()->SetText("");
    }
}

TEST_F(SequencePlayerGameTest, ASoundBlocksUntilItEndsOrASkippableOneIsClicked)
{
    struct Case {
        std::uint32_t skippable;
        bool click;
        platform::Milliseconds frame;
        bool running;
    };
    // The sound lasts 400 ms. Unclicked it blocks at 399 and is over at 401; a click 20 ms in ends
    // it only when p5 is 1.
    const Case cases[] = {
        {0, false, 399, true},
        {0, false, 401, false},
        {0, true, 20, true},
        {1, true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skippable " << c.skippable << " click " << c.click << " " << c.frame);
        Play({{.type = CommandType::PlaySound, .p1 = kLongSound, .p2 = 1, .p5 = c.skippable}, ShowText("after")});
        ASSERT_TRUE(player_->IsBlocked());
        if (c.click)
            Click(c.frame);
        else
            Frame(c.frame);
        // The sound's end comes as a platform event, so without this the list would stay blocked
        // after 401 ms.
        PumpEvents();
        EXPECT_EQ(player_->IsRunning(), c.running);
        // Longer than whatever is left of the 400 ms, so each case leaves the player idle for the
        // next.
        Frame(500);
        PumpEvents();
        EXPECT_FALSE(player_->IsRunning());
        game_->GetTextDisplay()->SetText("");
    }
}

TEST_F(SequencePlayerGameTest, TheEndOfAnotherSoundDoesNotEndABlockingSound)
{
    // Without p2 the short sound starts and the list goes straight on to the long one, which
    // blocks; both play at once.
    Play({{.type = CommandType::PlaySound, .p1 = kShortSound},
          {.type = CommandType::PlaySound, .p1 = kLongSound, .p2 = 1},
          ShowText("after")});
    Frame(100); // the short one has ended
    PumpEvents();
    EXPECT_FALSE(game_->GetSoundPlayer()->FindSound(kShortSound)->IsPlaying());
    EXPECT_TRUE(player_->IsBlocked());
    // With the 100 ms above this makes 400, the long sound's full length.
    Frame(300);
    PumpEvents();
    EXPECT_EQ(Text(), "after");
}

TEST_F(SequencePlayerGameTest, AWaitedSoundThatCannotPlayDoesNotHoldTheList)
{
    constexpr std::uint32_t kGoneSound = 3;
    // The file was never written; capturing stderr keeps a message about it out of the test's
    // output.
    testing::internal::CaptureStderr();
    game_->GetSoundPlayer()->AddSound("gone.wav", kGoneSound, 0);
    testing::internal::GetCapturedStderr();
    // The command asks to wait, but a sound that did not start never reports an end, so blocking
    // on it would hang the list.
    Play({{.type = CommandType::PlaySound, .p1 = kGoneSound, .p2 = 1}, ShowText("after")});
    EXPECT_FALSE(player_->IsRunning());
    EXPECT_EQ(Text(), "after");
}

TEST_F(SequencePlayerGameTest, PlayDuringAFadeAbandonsIt)
{
    Play({{.type = CommandType::FadeOut, .p4 = 1000}, ShowText("never")});
    // Emptied just before the frame, so the count below covers that one frame.
    device_.ClearDrawLog();
    Frame(100);
    ASSERT_EQ(device_.Draws().primitives.size(), 1u) << "the fade quad is drawn while the fade is pending";

    Play({{.type = CommandType::Wait, .p1 = 2000}});
    device_.ClearDrawLog();
    Frame(100);
    // By now 1200 ms have passed since the fade began, more than its 1000, so a fade still pending
    // would have ended and shown "never". The new wait has used only 1100 of its 2000 ms and is
    // still blocking.
    Frame(1000);
    EXPECT_TRUE(device_.Draws().primitives.empty());
    EXPECT_EQ(Text(), "");
}

TEST_F(SequencePlayerGameTest, AFadeBlocksUntilItHasRunItsCourse)
{
    Play({{.type = CommandType::FadeOut, .p1 = 255, .p4 = 500}, ShowText("after")});
    Frame(250);
    EXPECT_TRUE(player_->IsBlocked());
    // Half of the 500 ms gives half of 255, 127.5, cut to 127.
    EXPECT_EQ(game_->GetFader()->Quad()->Alpha(), 127);
    Frame(250);
    EXPECT_FALSE(player_->IsRunning());
    EXPECT_EQ(Text(), "after");
}

TEST_F(SequencePlayerGameTest, QuitAsksTheGameToStop)
{
    Play({{.type = CommandType::Quit}});
    EXPECT_TRUE(game_->IsQuitRequested());
}

TEST_F(SequencePlayerGameTest, ClearFlagsEmptiesTheFlags)
{
    game_->GetFlags()->Add(7, 1);
    game_->GetFlags()->Add(8, 2);
    Play({{.type = CommandType::ClearFlags}});
    EXPECT_EQ(game_->GetFlags()->Count(), 0);
}

} // namespace
