/*
 * Turns the list of sounds into files in the output directory. Build reads and checks the whole
 * list first, making each entry a job with a file name, a cache key and a function that renders
 * it, so a bad entry stops the build before anything is rendered. Worker threads then draw jobs
 * from one shared index, ask the cache for the bytes and write them out. The cache is trimmed once
 * the threads have joined, and only if no job failed.
 */
#include "sounds/SoundBank.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "Progress.h"
#include "SoundStamp.h"
#include "SourceDigest.h"
#include "sounds/MusicLoop.h"
#include "sounds/SoundCache.h"
#include "sounds/SoundEffect.h"
#include "sounds/SoundFont.h"

namespace {

using nlohmann::json;

// Enough for every sound of two worlds in the making.
constexpr std::size_t kCachedSounds = 120;

// One file to produce. `make` holds its own copy of the recipe, so it can run on another thread
// after the loop that built it has moved on.
struct Job {
    std::string file;
    std::string key;
    SoundCache::Make make;
};

MusicTheme Theme(const json& j)
{
    // Each field is passed as its own fallback, so what the entry leaves out keeps the default
    // MusicTheme declares.
    MusicTheme t;
    t.mode = j.value("mode", t.mode);
    t.key = j.value("key", t.key);
    t.tempo = j.value("tempo", t.tempo);
    t.seconds = j.value("seconds", t.seconds);
    t.seed = j.value("seed", t.seed);
    t.lead = j.value("lead", t.lead);
    t.pad = j.value("pad", t.pad);
    t.bass = j.value("bass", t.bass);
    t.pulse = j.value("pulse", t.pulse);
    t.tick = j.value("tick", t.tick);
    t.leadLevel = j.value("leadLevel", t.leadLevel);
    t.padLevel = j.value("padLevel", t.padLevel);
    t.bassLevel = j.value("bassLevel", t.bassLevel);
    return t;
}

EffectRecipe Recipe(const json& j)
{
    // The fallbacks are spelled out here, so changing a default in EffectRecipe alone does not
    // change what a sparse entry gives.
    EffectRecipe r;
    r.synth.kind = j.value("kind", "");
    r.synth.seconds = j.value("seconds", 1.0f);
    r.synth.pitch = j.value("pitch", 440.0f);
    for (const json& l : j.value("layers", json::array())) {
        EffectRecipe::Layer layer;
        layer.program = l.value("program", 0);
        layer.drums = l.value("drums", false);
        layer.keys = l.value("keys", std::vector<int>{});
        layer.step = l.value("step", 0.0);
        layer.delay = l.value("delay", 0.0);
        layer.length = l.value("length", 0.5);
        layer.velocity = l.value("velocity", 100);
        layer.gain = l.value("gain", 1.0f);
        r.layers.push_back(layer);
    }
    return r;
}

// Names the rendering in the cache: whatever made it, and the file type it is.
std::string Key(const json& entry, const std::string& extension)
{
    // The entry's whole JSON goes in, so even a new output name gives a new key. dump() writes
    // object keys sorted, so reordering an entry's fields does not.
    SourceDigest digest;
    digest.Add(kSoundStamp);
    digest.Add(SoundFont::Identity());
    digest.Add(entry.dump());
    return digest.Hex() + extension;
}

// Wants a bare file name with something before the extension: "door.wav" passes, ".wav" and
// "a/door.wav" do not, so outputs land directly in the output directory.
bool Valid(const std::string& name, const std::string& extension)
{
    return name.size() > extension.size() && name.find('/') == std::string::npos &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

} // namespace

SoundBank::SoundBank(const BuildContext& context)
    : context_(context)
{}

bool SoundBank::Build()
{
    auto file = context_.contentDir / "sounds.json";
    std::ifstream in(file);
    // Parsed without exceptions and with comments allowed: broken JSON comes back as a discarded
    // value, which the next test catches.
    json doc = json::parse(in, nullptr, false, true);
    if (!in || doc.is_discarded() || !doc.contains("sounds")) {
        context_.progress->Error(file.string() + ": cannot read the list of sounds");
        return false;
    }
    std::vector<Job> jobs;
    for (const json& s : doc["sounds"]) {
        EffectRecipe recipe = Recipe(s);
        std::string name = s.value("file", "");
        // An entry without `file` has an empty name and is refused here too. Exactly 5 seconds
        // still passes.
        if (!Valid(name, ".wav") || recipe.synth.seconds <= 0 || recipe.synth.seconds > 5) {
            context_.progress->Error(file.string() + ": bad sound \"" + name + "\"");
            return false;
        }
        jobs.push_back({name, Key(s, ".wav"), [recipe](auto* bytes, auto* error) {
                            return SoundEffect::Make(recipe, bytes, error);
                        }});
    }
    // A world may have no music at all.
    const json music = doc.value("music", json::array());
    for (const json& m : music) {
        MusicTheme theme = Theme(m);
        std::string name = m.value("file", ""), ambience = m.value("ambience", "");
        if (!Valid(name, ".ogg") || theme.tempo < 20 || theme.tempo > 240 || theme.seconds > 600) {
            context_.progress->Error(file.string() + ": bad music \"" + name + "\"");
            return false;
        }
        jobs.push_back({name, Key(m, ".ogg"), [theme, ambience](auto* bytes, auto* error) {
                            return MusicLoop::Make(theme, ambience, bytes, error);
                        }});
    }

    context_.progress->Expect(1, 1);
    context_.progress->Step("making " + std::to_string(music.size()) + " pieces of music and " +
                                std::to_string(doc["sounds"].size()) + " effects (unchanged ones from the cache)",
                            1);
    const SoundCache cache(SoundCache::UserDefault());
    std::atomic<std::size_t> next{0};
    std::mutex failures;
    std::string failed;
    auto work = [&] {
        // The atomic increment hands out each index once, so no two threads take the same job, and
        // a thread held by a long piece leaves the rest to the others.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::vector<std::uint8_t> bytes;
            std::string error;
            bool ok = cache.Fetch(jobs[i].key, jobs[i].make, &bytes, &error);
            std::ofstream out(context_.outDir / jobs[i].file, std::ios::binary | std::ios::trunc);
            if (ok) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!ok || !out) {
                // The other jobs carry on after a failure; if several fail, the message stored
                // last is the one reported.
                std::lock_guard lock(failures);
                failed = jobs[i].file + ": " + (ok ? "cannot write" : error);
            }
        }
    };
    // Music is most of the work and each piece renders alone: one thread per core.
    std::vector<std::thread> threads;
    // hardware_concurrency() may return 0, so at least one extra thread is started. With 8 cores t
    // runs from 1 to 7 and the calling thread is the eighth.
    for (unsigned t = 1; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so they must end before `failed` is
    // read or the function returns.
    for (std::thread& t : threads)
        t.join();
    if (!failed.empty()) {
        context_.progress->Error(failed);
        return false;
    }
    cache.Trim(kCachedSounds);
    return true;
}
