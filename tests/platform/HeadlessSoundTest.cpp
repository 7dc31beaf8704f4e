/*
 * Tests sound by the clock rather than by ear: a headless stream plays for the duration read from
 * its file, then posts a completion event. Tests write a small WAV, run it, advance the platform's
 * clock by hand and count the events that come out of the queue. The event also waits on the
 * stream itself, where GetEvent takes it once.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/SoundFile.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessSoundDevice.h"

using namespace platform;

namespace {

class HeadlessSound : public ::testing::Test {
protected:
    // 1000 frames at 8000 Hz: 125 ms.
    std::string ShortSound() { return dir.Write("short.wav", fixtures::Wav(8000, 1, 16, 1000)); }

    // Drains the whole queue and discards other kinds of event, so each call reports just what was
    // posted since the last. Polling also lets the platform notice sounds that have ended.
    int CountSoundEvents()
    {
        int count = 0;
        Event event;
        while (platform.PollEvent(&event))
            count += event.type == EventType::SoundEvent;
        return count;
    }

    // Declared before the platform so that it is destroyed after it, and the sound files outlast
    // the device that opened them.
    fixtures::TempDir dir;
    HeadlessPlatform platform;
};

} // namespace

TEST(SoundFile, ReadsDurations)
{
    struct Case {
        const char* name;
        fixtures::Bytes file;
        Milliseconds duration;
    };
    // Duration is frames over rate, whatever the channel count or sample size: 88200 stereo frames
    // at 44100 Hz last 2000 ms. A file with no frames is valid and lasts 0.
    const Case cases[] = {
        {"mono 16-bit", fixtures::Wav(8000, 1, 16, 1000), 125},
        {"stereo 16-bit", fixtures::Wav(44100, 2, 16, 44100 * 2), 2000},
        {"mono 8-bit", fixtures::Wav(22050, 1, 8, 2205), 100},
        {"empty", fixtures::Wav(22050, 1, 8, 0), 0},
    };
    for (const Case& c : cases) {
        // A start value that no case expects shows that the reader really writes the result, even
        // when it is 0.
        Milliseconds duration = 12345;
        std::string error;
        ASSERT_EQ(ReadSoundDurationMemory(c.file.data(), c.file.size(), &duration, &error), kOk) << c.name << error;
        EXPECT_EQ(duration, c.duration) << c.name;
    }
}

TEST(SoundFile, RefusesBadFiles)
{
    fixtures::Bytes wav = fixtures::Wav(8000, 1, 16, 1000);
    fixtures::Bytes adpcm = wav;
    // Byte 20 is the WAV format tag, where 1 means PCM and 2 means ADPCM. The rest of the file
    // stays intact, so the codec alone causes the refusal.
    adpcm[20] = 2;
    // Chunk sizes that claim more than the file holds: a decoder would allocate what they say.
    fixtures::Bytes hugeData = wav;
    fixtures::Put32(hugeData, 40, 0xFFFFFFFFu);
    fixtures::Bytes hugeFormat = wav;
    fixtures::Put32(hugeFormat, 16, 0xFFFFFFFFu);
    const fixtures::Bytes cases[] = {
        {},
        {'n', 'o', 'p', 'e'},
        fixtures::Truncated(wav, wav.size() - 1),
        fixtures::Truncated(wav, 30),
        adpcm,
        hugeData,
        hugeFormat,
        {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& file : cases) {
        Milliseconds duration = 0;
        std::string error;
        EXPECT_NE(ReadSoundDurationMemory(file.data(), file.size(), &duration, &error), kOk);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(HeadlessSound, PlaysForItsLengthThenPostsTheEvent)
{
    auto stream = platform.Sound().Open(ShortSound());
    ASSERT_EQ(stream->Run(), kOk);
    // The sound lasts 125 ms, so one millisecond before the end there is neither a queued event
    // nor one on the stream.
    platform.AdvanceClock(124);
    EXPECT_EQ(CountSoundEvents(), 0);
    long code = 0;
    EXPECT_FALSE(stream->GetEvent(&code));

    platform.AdvanceClock(1);
    EXPECT_EQ(CountSoundEvents(), 1);
    ASSERT_TRUE(stream->GetEvent(&code));
    EXPECT_EQ(code, kSoundEventComplete);
    EXPECT_FALSE(stream->GetEvent(&code));
    platform.AdvanceClock(1000);
    EXPECT_EQ(CountSoundEvents(), 0);
}

TEST_F(HeadlessSound, RunWhilePlayingDoesNotRestart)
{
    auto stream = platform.Sound().Open(ShortSound());
    stream->Run();
    platform.AdvanceClock(100);
    EXPECT_EQ(stream->Run(), kOk);
    // 100 + 25 reaches the original end. Had the second Run restarted the sound, it would end at
    // 225 and no event would be due yet.
    platform.AdvanceClock(25);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, RunAfterTheEndPlaysAgainFromTheStart)
{
    auto stream = platform.Sound().Open(ShortSound());
    stream->Run();
    platform.AdvanceClock(200);
    EXPECT_EQ(CountSoundEvents(), 1);
    // The replay starts at 200, where the clock stands, and not at 125, where the first play
    // ended. It is due at 325, so 324 must still be silent.
    stream->Run();
    platform.AdvanceClock(124);
    EXPECT_EQ(CountSoundEvents(), 0);
    platform.AdvanceClock(1);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, StoppedOrDestroyedStreamsPostNothing)
{
    auto stopped = platform.Sound().Open(ShortSound());
    auto destroyed = platform.Sound().Open(ShortSound());
    stopped->Run();
    destroyed->Run();
    // Stopping a stream and destroying it both cancel the pending completion, so nothing later
    // refers to a stream that is gone.
    stopped->Stop();
    destroyed.reset();
    platform.AdvanceClock(500);
    EXPECT_EQ(CountSoundEvents(), 0);
    long code;
    EXPECT_FALSE(stopped->GetEvent(&code));
}

TEST_F(HeadlessSound, EachEndingStreamPostsOneEvent)
{
    auto a = platform.Sound().Open(ShortSound());
    auto b = platform.Sound().Open(dir.Write("long.wav", fixtures::Wav(8000, 1, 16, 8000)));
    a->Run();
    b->Run();
    EXPECT_EQ(static_cast<HeadlessSoundDevice&>(platform.Sound()).PlayingPaths().size(), 2u);
    // Passes both ends, at 125 and 1000 ms, in one step. The two completions must not be merged
    // into one event.
    platform.AdvanceClock(2000);
    EXPECT_EQ(CountSoundEvents(), 2);
    long code;
    EXPECT_TRUE(a->GetEvent(&code));
    EXPECT_TRUE(b->GetEvent(&code));
}

TEST_F(HeadlessSound, ClockMovedDirectlyIsSeenAtTheNextPoll)
{
    auto stream = platform.Sound().Open(ShortSound());
    stream->Run();
    // Moves the clock without going through the platform's AdvanceClock, so the ended sound has to
    // be found by PollEvent itself.
    platform.Clock().Advance(125);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, PlaysAcrossTheClockWrap)
{
    // 16 ms before the 32-bit clock wraps. The end falls at 109 after the wrap, a smaller number
    // than the start, so elapsed time must come from an unsigned difference: a plain comparison
    // with the end would finish the sound at once.
    platform.Clock().Set(0xFFFFFFF0u);
    auto stream = platform.Sound().Open(ShortSound());
    stream->Run();
    platform.AdvanceClock(100);
    EXPECT_EQ(CountSoundEvents(), 0);
    platform.AdvanceClock(25);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, UndecodableFilesLogOneLineAndNeverPlay)
{
    const std::string garbage = dir.Write("garbage.wav", {'j', 'u', 'n', 'k', 0, 1, 2, 3});
    const std::string missing = dir.Path("missing.ogg");
    for (const std::string& path : {garbage, missing}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        auto stream = platform.Sound().Open(path);
        std::string log = testing::internal::GetCapturedStderr();
        // Open gives a stream even for a file it cannot use, so callers need no null check; the
        // failure shows when Run is called.
        ASSERT_NE(stream, nullptr);
        EXPECT_NE(log.find(path), std::string::npos);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
        EXPECT_NE(stream->Run(), kOk);
        platform.AdvanceClock(10000);
        EXPECT_EQ(CountSoundEvents(), 0);
    }
}
