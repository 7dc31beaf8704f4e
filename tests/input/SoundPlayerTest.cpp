/*
 * Plays short generated WAV files on a headless sound device and follows them by moving a
 * simulated clock. When a sound reaches its end, the device raises an event; the player handles it
 * by starting the next repeat or by leaving the sound stopped. Tests count those events and the
 * plays to tell a repeat, a restart and a silent stop apart. Nothing finishes unless Run advances
 * the clock and passes the events on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/TestFiles.h"
#include "input/SoundPlayer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessSoundDevice.h"

namespace {

constexpr platform::Milliseconds kLength = 100;

// The directory member is built before SetUp runs, so the sound file lands in the scratch
// directory.
class SoundPlayerTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    SoundPlayer player_{&platform_.Sound()};
    int soundEvents_ = 0;

    void SetUp() override { testfiles::WriteBytes("beep.wav", testfiles::MakeWav(kLength)); }

    // Advances the clock in small steps, handing sound events to the player as the frame
    // loop does.
    void Run(platform::Milliseconds ms)
    {
        // Steps of 1 ms let an ended sound be handled before more time passes, which keeps repeats
        // close to exact multiples of kLength. The inner loop empties the queue at each step.
        for (platform::Milliseconds t = 0; t < ms; ++t) {
            platform_.AdvanceClock(1);
            platform::Event event;
            while (platform_.PollEvent(&event)) {
                if (event.type == platform::EventType::SoundEvent) {
                    ++soundEvents_;
                    player_.ProcessEvents();
                }
            }
        }
    }
    // What a sequence's PlaySound does.
    static void Start(Sound* sound)
    {
        // Play adds to the count, so without the reset a second start would carry on from the old
        // number.
        sound->ResetPlayCount();
        sound->Play();
    }
};

TEST_F(SoundPlayerTest, RepeatCountZeroPlaysOnce)
{
    Sound* sound = player_.AddSound("beep.wav", 1, 0);
    Start(sound);
    EXPECT_TRUE(sound->IsPlaying());
    // Checks at 80 and 120 ms, on either side of the 100 ms end.
    Run(kLength - 20);
    EXPECT_TRUE(sound->IsPlaying());
    Run(40);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->PlayCount(), 1);
    EXPECT_EQ(soundEvents_, 1);
    Run(kLength * 3);
    EXPECT_EQ(soundEvents_, 1) << "the rebuilt stream waits for the next Play";
}

TEST_F(SoundPlayerTest, RepeatCountTwoPlaysThreeTimesEachStart)
{
    Sound* sound = player_.AddSound("beep.wav", 7, 2);
    for (int start = 0; start < 2; ++start) {
        Start(sound);
        // The repeat count is the number of extra plays. At 280 ms the third play is running; at
        // 320 ms it has ended.
        Run(kLength * 3 - 20);
        EXPECT_TRUE(sound->IsPlaying()) << "start " << start;
        EXPECT_EQ(sound->PlayCount(), 3);
        Run(40);
        EXPECT_FALSE(sound->IsPlaying()) << "start " << start;
        EXPECT_EQ(sound->PlayCount(), 3);
        Run(kLength * 2);
    }
    // Two starts of three plays each, with one end event per play.
    EXPECT_EQ(soundEvents_, 6);
}

TEST_F(SoundPlayerTest, RepeatCountMinusOneLoopsUntilRemoved)
{
    Sound* music = player_.AddSound("beep.wav", 100, -1);
    music->Play();
    // At 1050 ms ten plays have finished and the eleventh is under way.
    Run(kLength * 10 + 50);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->PlayCount(), 11);

    // The return value is the number of sounds left.
    EXPECT_EQ(player_.RemoveSound(music), 0);
    const int events = soundEvents_;
    Run(kLength * 5);
    EXPECT_EQ(soundEvents_, events) << "a removed sound is silent for good";
    EXPECT_EQ(player_.FindSound(100), nullptr);
}

TEST_F(SoundPlayerTest, ARemovedSoundsFileIsNotReadAgain)
{
    Sound* music = player_.AddSound("beep.wav", 100, -1);
    music->Play();
    // With the file gone, any attempt to reopen it during removal would leave a message on stderr.
    std::filesystem::remove("beep.wav");
    testing::internal::CaptureStderr();
    EXPECT_EQ(player_.RemoveSound(music), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(platform_.HeadlessSound().PlayingPaths().empty());
}

TEST_F(SoundPlayerTest, PlayingAgainWhilePlayingDoesNotRestartButCounts)
{
    Sound* sound = player_.AddSound("beep.wav", 1, 0);
    Start(sound);
    Run(60);
    // If this restarted the sound, it would end at 160 ms and no event would have arrived by 120
    // ms.
    sound->Play();
    EXPECT_EQ(sound->PlayCount(), 2);
    Run(60);
    EXPECT_EQ(soundEvents_, 1) << "ended at its first end, not restarted";
}

TEST_F(SoundPlayerTest, EndPlayStopsAndRewinds)
{
    Sound* sound = player_.AddSound("beep.wav", 1, 0);
    Start(sound);
    Run(60);
    // Stopping at 60 ms raises no end event. Had the position been kept, only 40 ms would remain
    // and the later check at 80 ms would fail.
    sound->EndPlay();
    sound->ResetPlayCount();
    EXPECT_FALSE(sound->IsPlaying());
    Run(kLength * 2);
    EXPECT_EQ(soundEvents_, 0);
    Start(sound);
    Run(kLength - 20);
    EXPECT_TRUE(sound->IsPlaying()) << "plays from the start again";
}

TEST_F(SoundPlayerTest, TwoSoundsWithOneIdFindTheFirst)
{
    Sound* first = player_.AddSound("beep.wav", 3, 0);
    Sound* second = player_.AddSound("beep.wav", 3, 0);
    EXPECT_EQ(player_.Count(), 2);
    EXPECT_EQ(player_.FindSound(3), first);
    // Removal goes by object and not by id, so the second sound with id 3 stays and is found from
    // then on.
    EXPECT_EQ(player_.RemoveSound(first), 1);
    EXPECT_EQ(player_.FindSound(3), second);
    EXPECT_EQ(player_.FindSound(4), nullptr);
    // Removing null takes nothing away and still reports the one remaining sound.
    EXPECT_EQ(player_.RemoveSound(nullptr), 1);
}

TEST_F(SoundPlayerTest, OnlyTheFinishedSoundEnds)
{
    testfiles::WriteBytes("long.wav", testfiles::MakeWav(kLength * 4));
    Sound* shortOne = player_.AddSound("beep.wav", 1, 0);
    Sound* longOne = player_.AddSound("long.wav", 2, 0);
    Start(longOne);
    Start(shortOne);
    // At 120 ms the 100 ms sound is over while the 400 ms one is still running.
    Run(kLength + 20);
    EXPECT_FALSE(shortOne->IsPlaying());
    EXPECT_TRUE(longOne->IsPlaying());
}

TEST_F(SoundPlayerTest, AMissingFileIsRegisteredButNeverPlays)
{
    // Capture spans the whole life of the sound, so the single expected line also covers starting,
    // stopping and removing it.
    testing::internal::CaptureStderr();
    Sound* sound = player_.AddSound("nowhere.wav", 9, 2);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(player_.FindSound(9), sound);
    Start(sound);
    EXPECT_FALSE(sound->IsPlaying());
    // The attempt is counted although nothing can be heard.
    EXPECT_EQ(sound->PlayCount(), 1);
    Run(kLength * 4);
    sound->EndPlay();
    player_.RemoveSound(sound);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "nowhere.wav"), 1) << errors;
    EXPECT_EQ(soundEvents_, 0);
}

TEST_F(SoundPlayerTest, AGarbageFileNeverPlays)
{
    // The file exists but lacks the RIFF tag that MakeWav begins with, so it can be opened yet not
    // played.
    testfiles::WriteBytes("noise.wav", testfiles::Bytes(64, 0x5A));
    testing::internal::CaptureStderr();
    Sound* sound = player_.AddSound("noise.wav", 9, 0);
    Start(sound);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "noise.wav"), 1) << errors;
}

} // namespace
