/*
 * Checks the reading of sound durations from file bytes, and a sound device that plays nothing
 * audible but ends its streams by the platform's simulated clock. The SoundFile tests hand good
 * and damaged headers to ReadSoundDurationMemory. The HeadlessSound tests open a stream, run it
 * and move the clock by hand, then look for the end in two places: the platform's event queue and
 * the stream's own GetEvent. No real time has to pass, so the tests can check the exact
 * millisecond at which a sound ends.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Fixtures.h"
#include "gfx/TestFiles.h"
#include "platform/SoundFile.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessSoundDevice.h"

using namespace platform;

namespace {

class HeadlessSound : public ::testing::Test {
protected:
    // 1000 frames at 8000 Hz: 125 ms.
    std::string ShortSound() { return dir.Write("short.wav", fixtures::Wav(8000, 1, 16, 1000)); }

    // Empties the platform's event queue and counts the sound events in it. Events of other types
    // are dropped, and a second call sees only what was posted since the first, so the tests can
    // check one stretch of time after another.
    int CountSoundEvents()
    {
        int count = 0;
        Event event;
        while (platform.PollEvent(&event))
            count += event.type == EventType::SoundEvent;
        return count;
    }

    // Declared before the platform, so it is destroyed after it.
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
    // The last argument of Wav counts frames, not samples: 88200 stereo frames at 44100 Hz are
    // 2000 ms, and 2205 frames at 22050 Hz are 100 ms.
    const Case cases[] = {
        {"mono 16-bit", fixtures::Wav(8000, 1, 16, 1000), 125},
        {"stereo 16-bit", fixtures::Wav(44100, 2, 16, 44100 * 2), 2000},
        {"mono 8-bit", fixtures::Wav(22050, 1, 8, 2205), 100},
        {"empty", fixtures::Wav(22050, 1, 8, 0), 0},
    };
    for (const Case& c : cases) {
        // A starting value that no case expects, so the empty sound passes only if 0 is really
        // written.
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
    // Byte 20 holds the low byte of the WAV format tag, where 1 is plain PCM and 2 is Microsoft
    // ADPCM.
    adpcm[20] = 2;
    // Chunk sizes that claim more than the file holds: a decoder would allocate what they say.
    fixtures::Bytes hugeData = wav;
    // In the plain 44-byte WAV header the data chunk's size is at byte 40 and the format chunk's
    // size at byte 16.
    fixtures::Put32(hugeData, 40, 0xFFFFFFFFu);
    fixtures::Bytes hugeFormat = wav;
    fixtures::Put32(hugeFormat, 16, 0xFFFFFFFFu);
    // The cut at 30 falls inside the format chunk, which runs from byte 20 to 35, while the cut of
    // one byte leaves a whole header and short data.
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

// Header numbers no sound has: each is named, never wrapped round into a length.
TEST(SoundFile, NamesRatesAndLengthsNoSoundHas)
{
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t blockAlign;
        std::uint32_t frames;
        const char* reason;
    };
    // The second rate doubles to 0x100000002, which is 2 in 32 bits, so a reader going by bytes a
    // second would see a believable number. In the last case 5000000 frames at 1 Hz last
    // 5000000000 ms, beyond the 4294967295 that 32 bits can count.
    const Case cases[] = {
        {"the largest rate", 0xFFFFFFFFu, 2, 1000, "sample rate 4294967295 Hz"},
        {"a rate whose bytes a second wrap to 2", 0x80000001u, 2, 1000, "sample rate 2147483649 Hz"},
        {"no rate", 0, 2, 1000, "sample rate 0 Hz"},
        {"longer than the clock", 1, 1, 5000000, "longer than the game can time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Bytes file = fixtures::Wav(8000, 1, 8, c.frames);
        // Rate, bytes a second and block size are patched together, at bytes 24, 28 and 32, so the
        // header agrees with itself apart from the wrapped product.
        fixtures::Put32(file, 24, c.rate);
        fixtures::Put32(file, 28, c.rate * c.blockAlign);
        fixtures::Put16(file, 32, c.blockAlign);
        Milliseconds duration = 12345;
        std::string error;
        EXPECT_NE(ReadSoundDurationMemory(file.data(), file.size(), &duration, &error), kOk) << duration;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file leaves the caller's duration as it was.
        EXPECT_EQ(duration, 12345u);
    }
}

TEST_F(HeadlessSound, AFifoIsNamedWithoutWaitingOnIt)
{
    const std::string fifo = dir.Path("pipe.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    std::unique_ptr<SoundStream> stream;
    // Opening a FIFO for reading normally blocks until something opens it for writing, so Open has
    // to notice the file's kind first. The helper keeps a blocked Open from passing as success.
    EXPECT_TRUE(testfiles::ReturnsWithoutWaiting([&] { stream = platform.Sound().Open(fifo); }, fifo));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(said, "pipe.wav: is a FIFO"), 1) << said;
}

TEST_F(HeadlessSound, PlaysForItsLengthThenPostsTheEvent)
{
    auto stream = platform.Sound().Open(ShortSound());
    ASSERT_EQ(stream->Run(), kOk);
    // One millisecond short of the 125 ms length: neither the queue nor the stream may report the
    // end yet.
    platform.AdvanceClock(124);
    EXPECT_EQ(CountSoundEvents(), 0);
    long code = 0;
    EXPECT_FALSE(stream->GetEvent(&code));

    platform.AdvanceClock(1);
    EXPECT_EQ(CountSoundEvents(), 1);
    ASSERT_TRUE(stream->GetEvent(&code));
    EXPECT_EQ(code, kSoundEventComplete);
    // The completion is handed out once; asking again finds nothing, and later clock steps post no
    // second event.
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
    // The clock is now at 125 ms from the first Run. A restart at 100 would have moved the end to
    // 225 and left the count at 0.
    platform.AdvanceClock(25);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, RunAfterTheEndPlaysAgainFromTheStart)
{
    auto stream = platform.Sound().Open(ShortSound());
    stream->Run();
    platform.AdvanceClock(200);
    EXPECT_EQ(CountSoundEvents(), 1);
    stream->Run();
    // The second run counts from the Run call at 200 ms, so it ends at 325, not 125 ms after the
    // first end.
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
    // The cast reaches PlayingPaths, which the general sound interface does not offer here; it is
    // valid only while the platform's device is a HeadlessSoundDevice.
    EXPECT_EQ(static_cast<HeadlessSoundDevice&>(platform.Sound()).PlayingPaths().size(), 2u);
    // Passes both ends in one step, 125 ms and 1000 ms, and neither event may swallow the other.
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
    // Goes round AdvanceClock, so the end has to be noticed while polling for events.
    platform.Clock().Advance(125);
    EXPECT_EQ(CountSoundEvents(), 1);
}

TEST_F(HeadlessSound, PlaysAcrossTheClockWrap)
{
    // Sixteen milliseconds before the 32-bit clock returns to 0. The sound ends at reading 109, a
    // smaller number than its start, so comparing plain times would end it at once.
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
        // Open still returns a stream for a file it cannot play; the failure shows in the log and
        // in Run, so callers need no null check for these two cases.
        ASSERT_NE(stream, nullptr);
        EXPECT_NE(log.find(path), std::string::npos);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
        EXPECT_NE(stream->Run(), kOk);
        platform.AdvanceClock(10000);
        EXPECT_EQ(CountSoundEvents(), 0);
    }
}
