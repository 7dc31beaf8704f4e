/*
 * Reads the list of sounds, has SoundSynth make the samples of each entry and writes them as WAV
 * files into the output directory. The first bad entry or failed write ends the build, leaving the
 * files before it in place.
 */
#include "SoundBank.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Progress.h"
#include "SoundSynth.h"

SoundBank::SoundBank(const BuildContext& context)
    : context_(context)
{}

bool SoundBank::Build()
{
    auto file = context_.contentDir / "sounds.json";
    std::ifstream in(file);
    // No callback, no exceptions, comments allowed: bad JSON comes back as a discarded value,
    // which the next test catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (!in || doc.is_discarded() || !doc.contains("sounds")) {
        context_.progress->Error(file.string() + ": cannot read the list of sounds");
        return false;
    }
    context_.progress->Expect(1, 1);
    context_.progress->Step("synthesising " + std::to_string(doc["sounds"].size()) + " sounds and music loops", 1);
    for (const auto& s : doc["sounds"]) {
        SoundSynth::Params p;
        std::string name = s.value("file", "");
        p.kind = s.value("kind", "");
        p.seconds = s.value("seconds", 1.0f);
        p.pitch = s.value("pitch", 440.0f);
        p.mood = s.value("mood", "");
        p.volume = s.value("volume", 0.8f);
        std::vector<float> samples;
        // A name must be given and hold no '/', and the length must be above 0 and at most 60
        // seconds. Make stands last, so it runs just for entries that pass.
        if (name.empty() || name.find('/') != std::string::npos || p.seconds <= 0 || p.seconds > 60 ||
            !SoundSynth::Make(p, &samples)) {
            context_.progress->Error(file.string() + ": bad sound \"" + name + "\" (kind \"" + p.kind + "\")");
            return false;
        }
        std::vector<std::uint8_t> wav = SoundSynth::Wav(samples);
        std::ofstream out(context_.outDir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) {
            context_.progress->Error((context_.outDir / name).string() + ": cannot write");
            return false;
        }
    }
    return true;
}
