/*
 * Works out how long a WAV or Ogg Vorbis sound plays, from memory or from a file read whole within
 * a size limit. The leading bytes choose the parser: WAV lengths come from walking the chunks,
 * Vorbis ones from stb_vorbis, and both end in one conversion to milliseconds. Nothing is kept
 * between calls; the first step to fail returns straight to the caller with its reason in `error`.
 */
#include "platform/SoundFile.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/FileBytes.h"
#include "platform/LittleEndian.h"

namespace platform {
namespace {

// Far more than any sound of the game; a bound on what a damaged directory can make us hold.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{256} << 20;

// Beyond any rate a recording is made at; a header saying more is damaged, and its length in
// milliseconds would be nonsense.
constexpr std::uint32_t kMostSampleRate = 1000000;

// Whole milliseconds, or a failure when the sound is longer than the game's clock can time.
Result ToMilliseconds(std::uint64_t units, std::uint64_t unitsPerSecond, Milliseconds* duration, std::string* error)
{
    // Whole seconds and the remainder are scaled apart, so a large count is not multiplied by 1000
    // before it is divided. 110250 bytes at 44100 a second give 2 * 1000 + 22050 * 1000 / 44100 =
    // 2500. Fractions of a millisecond are dropped; `unitsPerSecond` must not be zero.
    const std::uint64_t ms = units / unitsPerSecond * 1000 + units % unitsPerSecond * 1000 / unitsPerSecond;
    if (ms > std::numeric_limits<Milliseconds>::max())
        return Fail(error, "a sound of " + std::to_string(ms / 1000) + " s is longer than the game can time");
    *duration = static_cast<Milliseconds>(ms);
    return kOk;
}

// Needs at least the 12 bytes of the RIFF/WAVE header, which ReadSoundDurationMemory has checked;
// with fewer, `size - offset` would wrap round at the first test.
Result WaveDuration(const std::uint8_t* data, std::size_t size, Milliseconds* duration, std::string* error)
{
    std::uint64_t bytesPerSecond = 0;
    std::size_t offset = 12;
    while (size - offset >= 8) {
        const std::uint8_t* chunk = data + offset;
        std::uint32_t length = Read32(chunk + 4);
        std::size_t body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || size - body < 16) return Fail(error, "truncated WAV format chunk");
            std::uint16_t encoding = Read16(data + body);
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE)
                return Fail(error, "unsupported WAV encoding " + std::to_string(encoding));
            std::uint32_t rate = Read32(data + body + 4);
            std::uint16_t blockAlign = Read16(data + body + 12);
            if (rate == 0 || rate > kMostSampleRate)
                return Fail(error, "WAV sample rate " + std::to_string(rate) + " Hz is not a sound's");
            // Widened first: the largest accepted rate times the largest block, 1000000 * 65535,
            // does not fit 32 bits. Zero stands for "no format chunk yet", so a zero block size
            // has to fail here.
            bytesPerSecond = std::uint64_t{rate} * blockAlign;
            if (bytesPerSecond == 0) return Fail(error, "corrupt WAV format chunk");
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) return Fail(error, "WAV data before its format");
            if (size - body < length) return Fail(error, "truncated WAV data");
            return ToMilliseconds(length, bytesPerSecond, duration, error);
        }
        if (size - body < length) break;
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26. The
        // padding can end one past the file, which the next line catches before `size - offset`
        // wraps.
        offset = body + length + (length & 1);
        if (offset > size) break;
    }
    return Fail(error, "WAV file without sound data");
}

Result VorbisDuration(const std::uint8_t* data, std::size_t size, Milliseconds* duration, std::string* error)
{
    // stb_vorbis takes the length as an int, so the cast below would change a larger size.
    if (size > static_cast<std::size_t>(INT32_MAX)) return Fail(error, "file too large");
    int status = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis(
        stb_vorbis_open_memory(data, static_cast<int>(size), &status, nullptr), &stb_vorbis_close);
    if (!vorbis) return Fail(error, "corrupt Ogg Vorbis stream (error " + std::to_string(status) + ")");
    stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    unsigned samples = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (info.sample_rate == 0 || samples == 0) return Fail(error, "corrupt Ogg Vorbis stream");
    return ToMilliseconds(samples, info.sample_rate, duration, error);
}

} // namespace

Result ReadSoundDurationMemory(const std::uint8_t* data, std::size_t size, Milliseconds* duration, std::string* error)
{
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return WaveDuration(data, size, duration, error);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return VorbisDuration(data, size, duration, error);
    return Fail(error, "not a sound file (WAV or Ogg Vorbis)");
}

Result ReadSoundFile(const std::string& path, std::vector<std::uint8_t>* bytes, Milliseconds* duration,
                     std::string* error)
{
    Result read = ReadFileBytes(path, kMaxSoundFileBytes, bytes, error);
    if (Failed(read)) return read;
    return ReadSoundDurationMemory(bytes->data(), bytes->size(), duration, error);
}

Result ReadSoundDuration(const std::string& path, Milliseconds* duration, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    return ReadSoundFile(path, &bytes, duration, error);
}

} // namespace platform
