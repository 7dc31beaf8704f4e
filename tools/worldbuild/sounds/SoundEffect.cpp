/*
 * Builds one effect in a mono buffer whose length the recipe's seconds fix: the synthesised part
 * first, then each soundfont layer added on top. Both are brought to the same loudness before
 * mixing, so a layer's gain is a ratio to the synthesised part. The mix is then levelled, its
 * peaks rounded off and its ends faded, in that order, before it becomes WAV.
 */
#include "sounds/SoundEffect.h"

#include <algorithm>
#include <cmath>

#include "sounds/SoundFont.h"
#include "sounds/SoundLevels.h"

namespace {

bool AddLayer(const EffectRecipe::Layer& layer, std::vector<float>& out, std::string* error)
{
    MusicScore score;
    const int channel = layer.drums ? 9 : 0;
    score.Program(0, channel, layer.program);
    // Controller 91 is MIDI's reverb send.
    score.Control(0, channel, 91, 50);
    double at = layer.delay;
    for (int key : layer.keys) {
        score.Note(at, channel, key, layer.velocity, layer.length);
        at += layer.step;
    }
    // The score is as long as the buffer and is rendered without a tail, so whatever still rings
    // at the effect's end is cut there.
    score.length = static_cast<double>(out.size()) / SoundFont::kRate;
    score.Sort();
    std::vector<float> stereo;
    if (!SoundFont::Render(score, 0, &stereo, error)) return false;
    std::vector<float> mono(out.size());
    for (std::size_t i = 0; i < out.size() && 2 * i + 1 < stereo.size(); ++i)
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    // Levelled alone first, so `gain` weighs the layers the same whatever the instrument.
    float loud = SoundLevels::LoudestRms(mono, SoundFont::kRate / 10);
    if (loud <= 0) {
        *error = "soundfont layer (program " + std::to_string(layer.program) + ") is silent";
        return false;
    }
    // 0.2 is also the level Make gives the synthesised part. A layer whose loudest tenth of a
    // second measures 0.05 is multiplied by 4 at gain 1.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += layer.gain * 0.2f * mono[i] / loud;
    return true;
}

} // namespace

bool SoundEffect::Make(const EffectRecipe& recipe, std::vector<std::uint8_t>* wav, std::string* error)
{
    const SoundSynth::Params& p = recipe.synth;
    std::vector<float> samples(static_cast<std::size_t>(p.seconds * SoundSynth::kRate));
    if (!p.kind.empty()) {
        if (!SoundSynth::Make(p, &samples)) {
            *error = "unknown kind \"" + p.kind + "\"";
            return false;
        }
        float loud = SoundLevels::LoudestRms(samples, SoundFont::kRate / 10);
        // A silent synthesised part is left alone, as the layers may still supply the sound;
        // silence of the whole mix is refused below.
        if (loud > 0) SoundLevels::Scale(samples, 0.2f / loud);
    }
    for (const EffectRecipe::Layer& layer : recipe.layers)
        if (!AddLayer(layer, samples, error)) return false;
    // The window is 0.4 s, or 17640 samples; a shorter effect is measured over its whole length.
    float loud = SoundLevels::LoudestRms(samples, SoundFont::kRate * 2 / 5);
    if (loud <= 0) {
        *error = "silent";
        return false;
    }
    SoundLevels::Scale(samples, kLoudness / loud);
    // A click's peaks stand far above its body: rounded off, so it is not made quieter than
    // the rest to keep them under the ceiling.
    constexpr float kKnee = 0.7f;
    // Only the part above the knee is bent towards the ceiling: a peak of 1.0 is 0.3 over, with
    // 0.19 of room, and becomes 0.7 + 0.19 * tanh(1.58), about 0.87.
    for (float& v : samples)
        if (std::fabs(v) > kKnee)
            v = std::copysign(
                kKnee + (kPeakCeiling - kKnee) * std::tanh((std::fabs(v) - kKnee) / (kPeakCeiling - kKnee)), v);
    // Starts and ends on silence: a sound that jumps in or is cut off clicks.
    const std::size_t fadeIn = std::min<std::size_t>(samples.size(), SoundFont::kRate / 500);
    const std::size_t fadeOut = std::min<std::size_t>(samples.size(), SoundFont::kRate / 50);
    // The fades take 88 samples in and 882 out, about 2 ms and 20 ms; the first and last samples
    // become exactly 0.
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    *wav = SoundSynth::Wav(samples);
    return true;
}
