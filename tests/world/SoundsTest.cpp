// Every sound the built world names (room music and sounds, character profiles) decodes and
// sits in the range chosen for its kind: music loops of at least 90 s at a steady level that
// join without a jump, effects of at most 5 s levelled against each other that start and end
// on silence.
#include <gtest/gtest.h>

#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/xfile/XFile.h"

namespace fs = std::filesystem;

namespace {

fs::path DataDir()
{
    const char* binary = std::getenv("KORVATH_BINARY_DIR");
    return fs::path(binary ? binary : "build") / "data";
}

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<float> samples; // interleaved
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// 16-bit PCM WAV or Ogg Vorbis; false for anything else.
bool Decode(const fs::path& path, Decoded* out)
{
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        short* pcm = nullptr;
        int frames =
            stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &out->channels, &out->rate, &pcm);
        if (frames <= 0) return false;
        out->samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(out->channels));
        for (std::size_t i = 0; i < out->samples.size(); ++i)
            out->samples[i] = pcm[i] / 32768.0f;
        std::free(pcm);
        return true;
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = Le(&bytes[at + 4], 4);
        const std::uint8_t* body = &bytes[at + 8];
        if (size > bytes.size() - at - 8) return false;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (Le(body, 2) != 1 || Le(body + 14, 2) != 16) return false;
            out->channels = static_cast<int>(Le(body + 2, 2));
            out->rate = static_cast<int>(Le(body + 4, 4));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && out->channels > 0) {
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                out->samples.push_back(static_cast<std::int16_t>(Le(body + i, 2)) / 32768.0f);
            return !out->samples.empty();
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

float Db(double amplitude)
{
    return static_cast<float>(20 * std::log10(std::max(amplitude, 1e-9)));
}

// RMS of the loudest 0.4 s (all of it when shorter): how loud an effect sounds.
float LoudnessDb(const Decoded& d)
{
    const std::size_t window = std::min(d.samples.size(), static_cast<std::size_t>(0.4 * d.rate * d.channels));
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < d.samples.size(); ++i) {
        sum += d.samples[i] * d.samples[i];
        if (i >= window) sum -= d.samples[i - window] * d.samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return Db(std::sqrt(loudest / static_cast<double>(window)));
}

float RmsDb(const Decoded& d)
{
    double sum = 0;
    for (float v : d.samples)
        sum += v * v;
    return Db(std::sqrt(sum / static_cast<double>(d.samples.size())));
}

float PeakDb(const Decoded& d)
{
    float peak = 0;
    for (float v : d.samples)
        peak = std::max(peak, std::fabs(v));
    return Db(peak);
}

// Largest step between the last frame and the first, over the channels.
float SeamJump(const Decoded& d)
{
    float jump = 0;
    const std::size_t last = d.samples.size() - static_cast<std::size_t>(d.channels);
    for (int c = 0; c < d.channels; ++c)
        jump = std::max(
            jump, std::fabs(d.samples[last + static_cast<std::size_t>(c)] - d.samples[static_cast<std::size_t>(c)]));
    return jump;
}

// The step between neighbouring frames that 95 in 100 stay under: a bright piece moves
// further from one sample to the next than a slow pad, and a seam may move as much.
float TypicalStep(const Decoded& d)
{
    std::vector<float> steps;
    const auto ch = static_cast<std::size_t>(d.channels);
    for (std::size_t i = ch; i < d.samples.size(); i += 7)
        steps.push_back(std::fabs(d.samples[i] - d.samples[i - ch]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 95 / 100), steps.end());
    return steps[steps.size() * 95 / 100];
}

enum class Kind { Music, Effect };

const platform::XGuid kRoomInfo = platform::XGuid::FromString("AA1308FD-FF98-4F6E-9A55-CD083178672F");
const platform::XGuid kRoomSound = platform::XGuid::FromString("CDC3ED41-B991-4EEF-848E-0398444F6D9B");
const platform::XGuid kProfileSound = platform::XGuid::FromString("03908E36-8DA2-48F1-BF94-C20ECAD788AD");

// Every sound file the world's X files name, with the kind its owner plays it as.
std::map<std::string, Kind> NamedSounds()
{
    std::map<std::string, Kind> named;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
        std::string ext = entry.path().extension().string();
        if (ext != ".x" && ext != ".X") continue;
        platform::XReader reader;
        platform::XReadOutcome read = reader.ReadFile(entry.path().string());
        if (!read.Ok()) continue; // the world data test reports unreadable files
        for (const platform::XDataObject* o : read.Value()->AllObjects()) {
            if (o->TemplateGuid() == kRoomInfo && !o->Member("Music").String().empty())
                named[std::string(o->Member("Music").String())] = Kind::Music;
            if (o->TemplateGuid() == kRoomSound && !o->Member("File").String().empty())
                named.emplace(std::string(o->Member("File").String()), Kind::Effect);
            if (o->TemplateGuid() == kProfileSound && !o->Member(0).String().empty())
                named.emplace(std::string(o->Member(0).String()), Kind::Effect);
        }
    }
    return named;
}

TEST(Sounds, EveryNamedSoundDecodesWithinTheRangeOfItsKind)
{
    ASSERT_TRUE(fs::is_directory(DataDir())) << DataDir() << " is missing: run worldbuild first";
    const std::map<std::string, Kind> named = NamedSounds();
    int music = 0;
    float quietest = 0, loudest = -100;
    for (const auto& [file, kind] : named) {
        SCOPED_TRACE(file);
        Decoded d;
        ASSERT_TRUE(Decode(DataDir() / file, &d)) << "does not decode";
        EXPECT_LE(PeakDb(d), -0.5f) << "clips";
        if (kind == Kind::Music) {
            ++music;
            EXPECT_GE(d.Seconds(), 90.0);
            EXPECT_LE(d.Seconds(), 300.0);
            EXPECT_GE(RmsDb(d), -26.0f);
            EXPECT_LE(RmsDb(d), -15.0f);
            EXPECT_LE(SeamJump(d), 0.02f + 2 * TypicalStep(d)) << "the loop clicks where it joins";
        } else {
            EXPECT_GE(d.Seconds(), 0.1);
            EXPECT_LE(d.Seconds(), 5.0);
            float loudness = LoudnessDb(d);
            quietest = std::min(quietest, loudness);
            loudest = std::max(loudest, loudness);
            EXPECT_GE(loudness, -20.0f);
            EXPECT_LE(loudness, -10.0f);
            EXPECT_LE(std::fabs(d.samples.front()), 0.05f) << "starts with a click";
            EXPECT_LE(std::fabs(d.samples.back()), 0.01f) << "ends with a click";
        }
    }
    EXPECT_GE(music, 9) << "a theme for every room and the menu";
    EXPECT_LE(loudest - quietest, 6.0f) << "some effects are much louder than others";
}

// RMS of each `seconds` long stretch of a loop, the stretches stepping by half their length and
// running on over the loop point into its start, as a player hears the piece go round.
std::vector<float> StretchesDb(const Decoded& d, double seconds)
{
    const auto ch = static_cast<std::size_t>(d.channels);
    const std::size_t frames = d.samples.size() / ch;
    const auto window = static_cast<std::size_t>(seconds * d.rate);
    std::vector<float> out;
    for (std::size_t start = 0; start < frames; start += window / 2) {
        double sum = 0;
        for (std::size_t f = start; f < start + window; ++f)
            for (std::size_t c = 0; c < ch; ++c) {
                float v = d.samples[(f % frames) * ch + c];
                sum += v * v;
            }
        out.push_back(Db(std::sqrt(sum / static_cast<double>(window * ch))));
    }
    return out;
}

struct RoomSounds {
    std::string music;
    std::vector<std::string> effects;
};

// Each room's music with the effects it plays over it.
std::vector<RoomSounds> SoundsByRoom()
{
    std::vector<RoomSounds> rooms;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
        std::string ext = entry.path().extension().string();
        if (ext != ".x" && ext != ".X") continue;
        platform::XReader reader;
        platform::XReadOutcome read = reader.ReadFile(entry.path().string());
        if (!read.Ok()) continue;
        RoomSounds room;
        for (const platform::XDataObject* o : read.Value()->AllObjects()) {
            if (o->TemplateGuid() == kRoomInfo) room.music = std::string(o->Member("Music").String());
            if (o->TemplateGuid() == kRoomSound && !o->Member("File").String().empty())
                room.effects.emplace_back(o->Member("File").String());
        }
        if (!room.music.empty()) rooms.push_back(room);
    }
    return rooms;
}

TEST(Sounds, MusicKeepsItsLevelAllTheWayRoundItsLoop)
{
    ASSERT_TRUE(fs::is_directory(DataDir())) << DataDir() << " is missing: run worldbuild first";
    for (const auto& [file, kind] : NamedSounds()) {
        if (kind != Kind::Music) continue;
        SCOPED_TRACE(file);
        Decoded d;
        ASSERT_TRUE(Decode(DataDir() / file, &d));
        const float whole = RmsDb(d);
        // Four seconds: a bar or two, long enough that a rest between phrases is not a drop.
        std::vector<float> stretches = StretchesDb(d, 4.0);
        auto [quiet, loud] = std::minmax_element(stretches.begin(), stretches.end());
        EXPECT_GE(*quiet, whole - 4.0f) << "drops out at " << 2 * (quiet - stretches.begin()) << " s";
        EXPECT_LE(*loud, whole + 4.0f) << "swells at " << 2 * (loud - stretches.begin()) << " s";
    }
}

TEST(Sounds, EveryRoomsEffectsAreHeardOverItsMusic)
{
    ASSERT_TRUE(fs::is_directory(DataDir())) << DataDir() << " is missing: run worldbuild first";
    for (const RoomSounds& room : SoundsByRoom()) {
        Decoded music;
        ASSERT_TRUE(Decode(DataDir() / room.music, &music)) << room.music;
        std::vector<float> moments = StretchesDb(music, 0.4);
        const float loud = *std::max_element(moments.begin(), moments.end());
        for (const std::string& effect : room.effects) {
            SCOPED_TRACE(room.music + " with " + effect);
            Decoded d;
            ASSERT_TRUE(Decode(DataDir() / effect, &d));
            // A drip or a click the music covers at its loudest is a clue the player never hears.
            EXPECT_GE(LoudnessDb(d), loud + 1.0f);
        }
    }
}

// The checks above must catch what they are for: a cut loop and a loud effect.
TEST(Sounds, MeasuresCatchAJumpAndALoudEffect)
{
    Decoded loop{1, 100, {}};
    for (int i = 0; i < 100; ++i)
        loop.samples.push_back(0.5f * static_cast<float>(std::sin(6.2831853 * 2.25 * i / 100.0)));
    EXPECT_GT(SeamJump(loop), 0.02f + 2 * TypicalStep(loop));
    Decoded soft{1, 100, std::vector<float>(100, 0.1f)}, loud{1, 100, std::vector<float>(100, 0.1f)};
    std::fill(loud.samples.begin() + 50, loud.samples.begin() + 90, 0.8f);
    EXPECT_NEAR(LoudnessDb(soft), -20.0f, 0.1f);
    EXPECT_GT(LoudnessDb(loud) - LoudnessDb(soft), 15.0f);
}

} // namespace
