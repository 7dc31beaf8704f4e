/*
 * Generates effects from sine waves and noise, and packs samples as WAV. Make starts from a silent
 * buffer of the asked length, fills it according to `kind`, then scales it so that its highest
 * peak equals `volume`; amplitudes within a kind therefore count only against each other. Tone and
 * Drip add to the buffer, so notes can overlap, and stop at its end. The noise seed comes from the
 * pitch and the length of the kind's name, so equal parameters repeat the same samples.
 */
#include "sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTau = 6.28318530718f;

// A fixed-seed generator: noise is part of the output and must repeat exactly.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : state_(seed)
    {}
    float Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the lowest bits of such a generator repeat after short
        // periods. They fit a float exactly, and dividing by 2^23 and taking off 1 gives -1 up to
        // just under 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundSynth::kRate), 0.0f);
}

// Rises in a straight line to 1 over `attack`, then falls by a factor of e every `decay` seconds.
// With 0.005 and 0.25 it is 1 at 5 ms and about 0.37 at 255 ms.
float Env(float t, float attack, float decay)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

void Tone(std::vector<float>& out, float start, float length, float freq, float amp, float decay,
          float harmonics = 0.3f)
{
    int first = static_cast<int>(start * SoundSynth::kRate);
    int count = static_cast<int>(length * SoundSynth::kRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        // The top partial sits at 3.01 times the pitch, not 3, so it drifts slowly against the
        // other two.
        float v = std::sin(kTau * freq * t) + harmonics * std::sin(kTau * 2 * freq * t) +
                  harmonics * 0.5f * std::sin(kTau * 3.01f * freq * t);
        // The three sines together cannot exceed 1 + 1.5 * harmonics, so dividing by it keeps the
        // note within `amp`; for 0.3 the divisor is 1.45.
        out[first + i] += amp * Env(t, 0.005f, decay) * v / (1 + 1.5f * harmonics);
    }
}

void Echo(std::vector<float>& out, float delay, float feedback)
{
    int d = static_cast<int>(delay * SoundSynth::kRate);
    // Reads samples that already hold earlier echoes, so the repeats chain: with feedback 0.35 a
    // pulse returns at 0.35, then 0.1225, and so on.
    for (std::size_t i = d; i < out.size(); ++i)
        out[i] += feedback * out[i - d];
}

void Drip(std::vector<float>& out, float start, float pitch)
{
    int first = static_cast<int>(start * SoundSynth::kRate);
    for (int i = 0; i < SoundSynth::kRate / 6 && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        // The factor on the pitch drops from 3.5 at the start towards 1, and is about 1.12 after
        // 50 ms.
        float f = pitch * (1 + 2.5f * std::exp(-t * 60));
        out[first + i] += 0.7f * std::exp(-t * 28) * std::sin(kTau * f * t);
    }
}

} // namespace

bool SoundSynth::Make(const Params& p, std::vector<float>* samples)
{
    std::vector<float> out = Silence(p.seconds);
    Noise noise(static_cast<std::uint32_t>(p.pitch * 131) + static_cast<std::uint32_t>(p.kind.size()));
    if (p.kind == "chime") {
        // Three overlapping notes, 0.12 s apart: a pitch of 440 gives 440, 660 and 880 Hz. The
        // later two would run past the buffer and are cut at its end.
        Tone(out, 0.0f, p.seconds, p.pitch, 0.6f, 0.25f);
        Tone(out, 0.12f, p.seconds, p.pitch * 1.5f, 0.6f, 0.3f);
        Tone(out, 0.24f, p.seconds, p.pitch * 2, 0.5f, 0.4f);
    } else if (p.kind == "drip") {
        Drip(out, 0.02f, p.pitch);
        Echo(out, 0.11f, 0.35f);
    } else if (p.kind == "beep") {
        // A pitch of 440 gives 440, 550 and 660 Hz, each 0.14 s long with 0.04 s between them.
        for (int i = 0; i < 3; ++i)
            Tone(out, 0.18f * i, 0.14f, p.pitch * (1 + 0.25f * i), 0.5f, 0.08f, 0.6f);
    } else if (p.kind == "zap") {
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate, u = t / p.seconds;
            // `u` goes from 0 to 1 over the effect, so this factor climbs from 0.5 to 3.5, slowly
            // at first. The half sine below swells the sound from nothing and back.
            float f = p.pitch * (0.5f + 3 * u * u);
            out[i] = (0.5f * std::sin(kTau * f * t * (1 + 0.3f * std::sin(kTau * 7 * t))) + 0.25f * noise.Next()) *
                     std::sin(3.14159f * u);
        }
    } else if (p.kind == "click") {
        for (int i = 0; i < kRate / 40; ++i)
            out[i] = noise.Next() * std::exp(-static_cast<float>(i) / (kRate / 400.0f));
        Tone(out, 0, 0.08f, p.pitch, 0.4f, 0.02f);
    } else if (p.kind == "buzz") {
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // A square wave, 1 for the first half of each cycle and -1 for the second.
            out[i] = 0.4f * (std::fmod(t * p.pitch, 1.0f) < 0.5f ? 1.0f : -1.0f) * Env(t, 0.01f, p.seconds / 2);
        }
    } else if (p.kind == "ding") {
        Tone(out, 0, p.seconds, p.pitch, 0.6f, 0.5f, 0.15f);
        Tone(out, 0.15f, p.seconds, p.pitch * 1.26f, 0.5f, 0.5f, 0.15f);
    } else if (p.kind == "alarm") {
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // Alternates twice a second: a quarter second at 1.3 times the pitch, then a quarter
            // second at the pitch itself.
            float f = p.pitch * (1 + 0.3f * (std::fmod(t * 2, 1.0f) < 0.5f ? 1 : 0));
            out[i] = 0.35f * std::sin(kTau * f * t);
        }
    } else if (p.kind == "rumble" || p.kind == "power") {
        float low = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate, u = t / p.seconds;
            // A simple low-pass: `low` moves 2% of the way to each new noise value, so only slow
            // swings remain. They are small, hence the factor 6 below.
            low += 0.02f * (noise.Next() - low);
            // For "power" the factor grows from 1 to 2. As it multiplies the running time too, the
            // pitch heard climbs further, towards three times the start.
            float rise = p.kind == "power" ? u : 1;
            out[i] = (6 * low + 0.3f * std::sin(kTau * p.pitch * (1 + rise) * t)) * std::sin(3.14159f * u);
        }
    } else {
        return false;
    }
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero.
    float gain = peak > 0 ? p.volume / peak : 0;
    for (float& v : out)
        v *= gain;
    *samples = std::move(out);
    return true;
}

std::vector<std::uint8_t> SoundSynth::Wav(const std::vector<float>& samples)
{
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian, so the low byte goes first: 44100, or 0xAC44, is written as
    // 44 AC 00 00.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 36 bytes of remaining header plus two
    // bytes a sample.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    // Bytes a second, followed by bytes a frame and bits a sample; all three must agree with
    // 16-bit mono.
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    // Clamped before scaling, so a value beyond 1 stays at full scale instead of wrapping to the
    // opposite sign.
    for (float v : samples)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
    return out;
}
