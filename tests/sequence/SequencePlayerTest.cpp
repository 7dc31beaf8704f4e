#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "sequence/ScriptedSoundDevice.h"
#include "sequence/SequencePlayer.h"
#include "support/TestServices.h"

namespace {

// The player with no game: a host that logs, sounds the test finishes by hand, the text line,
// the flags and the manual clock.
class SequencePlayerTest : public testing::Test {
protected:
    static constexpr std::uint32_t kSoundA = 5;
    static constexpr std::uint32_t kSoundB = 6;

    void SetUp() override
    {
        // The clock source is global and points into this fixture, so TearDown has to unhook it
        // before clock_ is destroyed.
        platform::SetClockSource(&clock_);
        host_.sequencePlayer = &player_;
        soundPlayer_.AddSound("a.wav", kSoundA, 0);
        soundPlayer_.AddSound("b.wav", kSoundB, 0);
    }
    void TearDown() override { platform::SetClockSource(nullptr); }

    // The list and its records are gone when this returns: the player must run its own copy.
    void Play(std::initializer_list<SequenceCommand> commands)
    {
        auto records = std::make_unique<std::vector<SequenceCommand>>(commands);
        auto list = std::make_unique<CommandList>();
        for (const SequenceCommand& record : *records)
            list->Append(&record);
        player_.Play(list.get());
    }

    void SoundEvent()
    {
        // OnSoundFinished does not say which sound ended, so the sounds must take in their events
        // first; asked the other way round, the player would still find its sound playing.
        soundPlayer_.ProcessEvents();
        player_.OnSoundFinished();
    }

    static SequenceCommand Text(const std::string& text)
    {
        // The three numbers are the line's red, green and blue: 10, 20, 30 become 0x0A, 0x14,
        // 0x1E, read back as 0xFF0A141E with full alpha.
        return {.type = CommandType::ShowText, .text = text, .p1 = 10, .p2 = 20, .p3 = 30};
    }
    static SequenceCommand WaitFor(std::uint32_t ms, std::uint32_t skippable = 0)
    {
        return {.type = CommandType::Wait, .p1 = ms, .p5 = skippable};
    }
    static SequenceCommand Sound(std::uint32_t number, std::uint32_t waitForEnd)
    {
        // Only a p2 of 1 makes the list wait for the end; a 2 plays the sound and goes on.
        return {.type = CommandType::PlaySound, .p1 = number, .p2 = waitForEnd};
    }

    // Declaration order matters here: the services take the address of the sounds, the references
    // bind into the services, and the player is built from them last.
    platform::ManualClock clock_{1000};
    ScriptedSoundDevice sounds_;
    testhost::TestServices services_{nullptr, &sounds_};
    SoundPlayer& soundPlayer_ = services_.sounds;
    TextDisplay& text_ = services_.text;
    GameFlags& flags_ = services_.flags;
    testhost::FakeGameHost& host_ = services_.host;
    SequencePlayer player_{services_.services};
};

TEST_F(SequencePlayerTest, NonBlockingListRunsCompletelyInsidePlay)
{
    // Gives ClearFlags something to remove, so the count of 0 below means something.
    flags_.Add(3, 1);
    Play({Text("first"),
          {.type = CommandType::ClearFlags},
          {.type = CommandType::SetFlag, .p1 = 9, .p2 = 1}, // the host's, not the flags'
          {.type = CommandType::SetCursor, .p1 = 4},
          {.type = CommandType::Quit},
          {.type = CommandType::SignalScripts, .p1 = 1, .p2 = 1},
          {.type = CommandType::DisableInventory},
          {.type = CommandType::FacePoint, .p2 = 10, .p3 = 10},
          Text("last")});
    EXPECT_FALSE(player_.IsRunning());
    EXPECT_FALSE(player_.IsBlocked());
    EXPECT_EQ(text_.GetText(), "last");
    EXPECT_EQ(text_.GetColour(), 0xFF0A141Eu);
    EXPECT_EQ(flags_.Count(), 0);
    // The calls appear in the order of the commands. No command asked for the final cursor kind 0:
    // it is the end of the list undoing the kind 4 set on the way.
    EXPECT_EQ(host_.Take(), (std::vector<std::string>{"ResetStory", "RefreshConditions", "SetFlag 9 1",
                                                      "SetCursorKind 4", "RequestQuit", "SignalScripts 1 1 0",
                                                      "SetInventoryEnabled off", "SetCursorKind 0"}));
}

TEST_F(SequencePlayerTest, NullAndEmptyListsRunNothing)
{
    player_.Play(nullptr);
    EXPECT_FALSE(player_.IsRunning());
    CommandList empty;
    player_.Play(&empty);
    EXPECT_FALSE(player_.IsRunning());
    EXPECT_EQ(player_.CurrentCommand(), nullptr);
}

TEST_F(SequencePlayerTest, UnknownTypesAndMissingObjectsDoNothingAndDoNotBlock)
{
    // Two of these commands ask the list to wait for something that cannot happen, such as the end
    // of sound 99, which was never added. Blocking on either would keep the last text from
    // showing.
    Play({{.type = static_cast<CommandType>(20)},
          {.type = static_cast<CommandType>(0xFFFFFFFFu)},
          {.type = CommandType::WalkTo, .p2 = 5, .p3 = 5, .p4 = 1}, // no walk map
          Sound(99, 1),                                             // no such sound
          {.type = CommandType::ChangeRoom, .text = "", .p1 = 2},   // no room
          Text("reached")});
    EXPECT_FALSE(player_.IsRunning());
    EXPECT_EQ(text_.GetText(), "reached");
}

// Inside a call of the game a room change is only recorded: the list waits for the game to make
// it, then goes on; refused, the list ends there.
TEST_F(SequencePlayerTest, AHeldRoomChangeBlocksTheListUntilTheGameHasMadeIt)
{
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "made" : "refused");
        player_.HoldRoomChanges(true);
        Play({Text("before"),
              {.type = CommandType::ChangeRoom, .text = "Mine.x", .p1 = 2, .p2 = 300, .p3 = 500},
              Text("after")});
        EXPECT_TRUE(player_.IsBlocked());
        EXPECT_EQ(text_.GetText(), "before");
        EXPECT_TRUE(host_.Take().empty()) << "nothing asked of the game while its call runs";
        // Taking the change also clears it, so it can be carried out once only; the list itself
        // stays blocked until RoomChanged.
        const std::optional<SequenceCommand> change = player_.TakeRoomChange();
        ASSERT_TRUE(change.has_value());
        EXPECT_EQ(change->text, "Mine.x");
        EXPECT_FALSE(player_.RoomChangePending());
        // The hold is lifted first because RoomChanged runs the rest of the list before it
        // returns.
        player_.HoldRoomChanges(false);
        player_.RoomChanged(made);
        EXPECT_FALSE(player_.IsRunning());
        EXPECT_EQ(text_.GetText(), made ? "after" : "before");
        // Refused or made, the list is over and gives the cursor back.
        EXPECT_TRUE(services_.cursor.IsShown());
        // Drops what the end of the list logged, since the next round expects an empty log.
        host_.Take();
    }
}

TEST_F(SequencePlayerTest, WaitEndsAtTheFirstCheckAfterItsDuration)
{
    for (std::uint32_t duration : {0u, 1u, 250u}) {
        SCOPED_TRACE(duration);
        text_.SetText("");
        Play({WaitFor(duration), Text("after")});
        // Even a zero wait blocks until the frame's check.
        ASSERT_TRUE(player_.IsBlocked());
        EXPECT_EQ(player_.CurrentCommand()->type, CommandType::Wait);
        EXPECT_EQ(text_.GetText(), "");
        // For a duration of 0 the subtraction below would wrap to the largest unsigned value. The
        // others stop one short first: 250 is checked at 249 and then at 250.
        if (duration > 0) {
            clock_.Advance(duration - 1);
            player_.CheckBlocking();
            EXPECT_TRUE(player_.IsBlocked());
            clock_.Advance(1);
        }
        player_.CheckBlocking();
        EXPECT_FALSE(player_.IsRunning());
        EXPECT_EQ(text_.GetText(), "after");
    }
}

TEST_F(SequencePlayerTest, WaitSurvivesTheClockWrapping)
{
    // The clock has 16 ms left before zero, so after 99 it reads 83. A comparison with an end time
    // of 84 would already be true at the start; the unsigned difference from the start gives the
    // correct 99.
    clock_.Set(0xFFFFFFF0u);
    Play({WaitFor(100), Text("after")});
    clock_.Advance(99); // the reading has wrapped past zero
    player_.CheckBlocking();
    EXPECT_TRUE(player_.IsBlocked());
    clock_.Advance(1);
    player_.CheckBlocking();
    EXPECT_EQ(text_.GetText(), "after");
}

TEST_F(SequencePlayerTest, BlockingSoundEndsOnlyWithItsOwnSound)
{
    // The sound that does not block is started first, so both are playing when the list stops at
    // the second.
    Play({Sound(kSoundB, 0), Sound(kSoundA, 1), Text("after")});
    EXPECT_TRUE(sounds_.TrackOf("b.wav").playing);
    EXPECT_TRUE(sounds_.TrackOf("a.wav").playing);
    ASSERT_TRUE(player_.IsBlocked());

    sounds_.Finish("b.wav");
    SoundEvent();
    EXPECT_TRUE(player_.IsBlocked());
    EXPECT_EQ(text_.GetText(), "");

    sounds_.Finish("a.wav");
    SoundEvent();
    EXPECT_FALSE(player_.IsRunning());
    EXPECT_EQ(text_.GetText(), "after");
}

TEST_F(SequencePlayerTest, NonBlockingSoundPlaysAndTheListGoesOn)
{
    // Neither 0 nor 2 blocks, so both sounds have started and the text is shown before Play
    // returns.
    Play({Sound(kSoundA, 0), Sound(kSoundB, 2), Text("after")});
    EXPECT_FALSE(player_.IsRunning());
    EXPECT_EQ(sounds_.TrackOf("a.wav").runs, 1);
    EXPECT_EQ(sounds_.TrackOf("b.wav").runs, 1);
    EXPECT_EQ(text_.GetText(), "after");
}

TEST_F(SequencePlayerTest, SoundEventsWhileWaitingForSomethingElseAreIgnored)
{
    Play({Sound(kSoundA, 0), WaitFor(100), Text("after")});
    sounds_.Finish("a.wav");
    // The clock has not moved, so only a player that took the sound's end for the end of its wait
    // would go on.
    SoundEvent();
    EXPECT_TRUE(player_.IsBlocked());
    EXPECT_EQ(text_.GetText(), "");
}

TEST_F(SequencePlayerTest, PlayAbandonsTheWaitingList)
{
    Play({WaitFor(100), Text("old")});
    Play({WaitFor(500), Text("new")});
    // Enough for the old list's 100 ms but not for the new one's 500, which needs the 400 added
    // below.
    clock_.Advance(100);
    player_.CheckBlocking();
    EXPECT_TRUE(player_.IsBlocked());
    EXPECT_EQ(text_.GetText(), "");
    clock_.Advance(400);
    player_.CheckBlocking();
    EXPECT_EQ(text_.GetText(), "new");
    EXPECT_FALSE(player_.IsRunning());
}

TEST_F(SequencePlayerTest, PlayFromInsideACommandEndsTheOlderRun)
{
    struct Case {
        const char* name;
        std::vector<SequenceCommand> newer;
        bool newerStillRuns;
        std::string text;
    };
    // The rule is the same whether the newer list ends at once, blocks or holds nothing. Even the
    // empty one stops the older run, which is why its text stays at "older before".
    const Case cases[] = {
        {"newer list finishes", {Text("newer")}, false, "newer"},
        {"newer list blocks", {Text("newer"), WaitFor(50), Text("newer done")}, true, "newer"},
        {"newer list is empty", {}, false, "older before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_.SetText("");
        int nestedPlays = 0;
        // Called while the older list is inside its sound command, so this Play nests in the one
        // that started the sound. When it returns, the older loop must notice that its run has
        // been replaced.
        sounds_.TrackOf("a.wav").onRun = [&] {
            ++nestedPlays;
            CommandList newer;
            for (const SequenceCommand& record : c.newer)
                newer.Append(&record);
            player_.Play(&newer);
        };
        Play({Text("older before"), Sound(kSoundA, 1), Text("older after"), WaitFor(10), Text("older end")});
        // The callback holds references to this round's locals, so it must not outlive the round.
        sounds_.TrackOf("a.wav").onRun = nullptr;

        EXPECT_EQ(nestedPlays, 1);
        EXPECT_EQ(player_.IsRunning(), c.newerStillRuns);
        EXPECT_EQ(text_.GetText(), c.text);
        // Longer than the newer wait of 50 and the older one of 10. With the sound finished as
        // well, everything that could bring the older list back has now happened.
        clock_.Advance(100);
        player_.CheckBlocking();
        sounds_.Finish("a.wav");
        SoundEvent();
        EXPECT_FALSE(player_.IsRunning());
        EXPECT_NE(text_.GetText(), "older after");
        EXPECT_NE(text_.GetText(), "older end");
    }
}

TEST_F(SequencePlayerTest, ARunningListCanPlayItsOwnCopyAgain)
{
    // A caller handing back the list the player runs must not see it freed under the copy.
    bool replayed = false;
    sounds_.TrackOf("a.wav").onRun = [&] {
        // The replayed command starts the same sound and so calls this again; without the flag the
        // plays would nest without end.
        if (!replayed) {
            replayed = true;
            // This record belongs to the player's running copy. Play has to copy the list it is
            // given before it lets go of that run, or it would read a freed record.
            const SequenceCommand* current = player_.CurrentCommand();
            ASSERT_NE(current, nullptr);
            CommandList again;
            again.Append(current);
            player_.Play(&again);
        }
    };
    Play({Sound(kSoundA, 1), Text("older after")});
    EXPECT_TRUE(replayed);
    EXPECT_TRUE(player_.IsBlocked());
    EXPECT_EQ(player_.CurrentCommand()->type, CommandType::PlaySound);
    sounds_.Finish("a.wav");
    SoundEvent();
    EXPECT_FALSE(player_.IsRunning());
    // The replay holds the sound command alone, so the text stays empty; anything else would mean
    // that the first run had gone on.
    EXPECT_EQ(text_.GetText(), "");
}

} // namespace
