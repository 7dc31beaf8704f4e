/*
 * Runs the whole build behind a cache key. Run first looks for output that already carries the
 * key, then for a copy in the user cache, and only then has BuildAll fill a staging directory,
 * which is published if every step succeeded.
 */
#include "WorldBuilder.h"

#include <unistd.h>
#include <chrono>

#include "OutputCache.h"
#include "SourceDigest.h"
#include "ToolStamp.h"
#include "characters/Characters.h"
#include "interface/GameFont.h"
#include "interface/InterfaceArt.h"
#include "interface/TextFace.h"
#include "rooms/RoomBuilder.h"
#include "sounds/SoundBank.h"

namespace fs = std::filesystem;

WorldBuilder::WorldBuilder(Options options)
    : options_(std::move(options))
{
    // "build/data/" and "build/data" must name the same output (its staging sits beside it).
    options_.outDir = fs::absolute(options_.outDir).lexically_normal();
    // A path ending in a slash has an empty filename: "/w/build/data/" becomes "/w/build/data"
    // here, without which the staging directory would land inside the output.
    if (!options_.outDir.has_filename()) options_.outDir = options_.outDir.parent_path();
}

std::string WorldBuilder::Key(std::string* error) const
{
    SourceDigest digest;
    digest.Add(kToolStamp);
    digest.Add(options_.quality == Quality::Final ? "final" : "draft");
    // An empty key means failure to Run, which then reports `error`.
    if (!digest.AddTree(options_.contentDir, error)) return {};
    return digest.Hex();
}

bool WorldBuilder::Run()
{
    auto start = std::chrono::steady_clock::now();
    std::string error;
    std::string key = Key(&error);
    if (key.empty()) {
        progress_.Error(error);
        return false;
    }
    OutputCache cache(options_.outDir, key);
    if (options_.useCache && cache.IsCurrent()) {
        progress_.Note("worldbuild: " + options_.outDir.string() + " is up to date");
        return true;
    }
    if (options_.useCache && cache.RestoreFromUserCache(&error)) {
        progress_.Note("worldbuild: restored the world from " + cache.UserCacheEntry().string());
        return true;
    }
    // A restore that fails without a message just means building; one that left a message ends the
    // run.
    if (!error.empty()) {
        progress_.Error(error);
        return false;
    }

    // The process id keeps two runs at once out of each other's staging. Creating the directories
    // sets `ec` anew, so a failed removal alone does not stop the build.
    std::error_code ec;
    fs::path staging = options_.outDir.parent_path() /
                       (options_.outDir.filename().string() + ".staging-" + std::to_string(::getpid()));
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    if (ec) {
        progress_.Error(staging.string() + ": " + ec.message());
        return false;
    }
    BuildContext context{options_.contentDir, staging,          options_.quality, &progress_,
                         options_.previewDir, options_.useCache};
    // BuildAll reports its own failures, so `error` can only be filled by Publish, which is
    // skipped after a failed build.
    bool built = BuildAll(context) && cache.Publish(staging, &error);
    if (!error.empty()) progress_.Error(error);
    // Both directories go whether or not the build succeeded; a failure to remove them does not
    // change the result.
    fs::remove_all(staging, ec);
    fs::remove_all(staging.string() + "-pov", ec);
    if (!built) return false;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress_.Note("worldbuild: built " + options_.outDir.string() + " in " +
                   std::to_string(static_cast<int>(seconds + 0.5)) + " s");
    return true;
}

bool WorldBuilder::BuildAll(const BuildContext& context)
{
    RoomBuilder rooms(context);
    if (!rooms.Load()) return false;
    // The rooms' steps are announced before the other work starts, though the rooms are built
    // last.
    rooms.Announce(progress_);
    TextFace face;
    std::string error;
    if (!face.Load(kTextFacePath, &error) || !GameFont::Copy(context.outDir, &error)) {
        progress_.Error(error);
        return false;
    }
    // Announces the characters' step; the weight 4 matches the Step call below.
    progress_.Expect(1, 4);
    InterfaceArt art(context);
    SoundBank sounds(context);
    if (!art.Build() || !sounds.Build()) return false;
    progress_.Step("making the characters", 4);
    if (!BuildCharacters(context.contentDir, context.outDir.string(), context.quality == Quality::Final)) {
        progress_.Error("the characters could not be made");
        return false;
    }
    return rooms.Build(face);
}
