#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"

#include "sequence/LinePace.h"

// Smoothed edges of the characters: "auto" leaves them rough where the GL renders in software,
// which pays more for them than for the rest of the frame.
enum class Antialias { Auto, On, Off };
enum class TextSpeed { Slow, Normal, Fast };
enum class TextSize { Normal, Large };
// The execution zone's time: as the story has it, or twice that for who wants it calmer. Never
// off: running out is the only way on once the escape is lost.
enum class Countdown { Story, Relaxed };

// What the player chose and the game keeps between runs.
struct Settings {
    static constexpr int kVersion = 2;
    static constexpr int kVolumeSteps = 10;

    bool fullscreen = true;
    int musicVolume = kVolumeSteps; // 0 to kVolumeSteps
    int effectsVolume = kVolumeSteps;
    bool musicMuted = false;
    Antialias antialias = Antialias::Auto;
    // The execution zone's red swells slowly; false holds it steady.
    bool tintPulse = true;
    TextSpeed textSpeed = TextSpeed::Normal;
    bool clickSkipsLines = true;
    TextSize textSize = TextSize::Normal;
    Countdown countdown = Countdown::Story;
    // A newer game's file, as read (a JSON object): its own members go back into the file with
    // the player's changes, so that the newer game finds them again. Empty for this version's.
    std::string newerFile = {};

    bool operator==(const Settings&) const = default;
    float MusicGain() const { return musicMuted ? 0.0f : static_cast<float>(musicVolume) / kVolumeSteps; }
    float EffectsGain() const { return static_cast<float>(effectsVolume) / kVolumeSteps; }
    LinePace Pace() const;
    std::uint32_t CountdownMs() const;
};

// The settings in a file's text, or the reason for text that is not a settings object. Numbers out of range are brought
// into it, each with a line in `notes`; a newer version's file gives the values this game knows, and a line. `newer`
// tells the caller whether the file is a newer game's, even when it cannot be used.
core::Outcome<Settings> ParseSettings(std::string_view text, std::vector<std::string>* notes = nullptr,
                                      bool* newer = nullptr);
// A newer game's members are kept, under its version.
std::string SettingsText(const Settings& settings);
// Whether the characters are drawn antialiased, for the setting on a renderer of that kind.
bool AntialiasWanted(Antialias setting, bool softwareRenderer);

// The defaults when the file is missing (a first start). An empty or broken file is reported on
// stderr and replaced by the defaults, which are returned. A newer game's file is read where
// this game knows its members, and never written here: only a change of the player's is.
Settings LoadSettings(const std::filesystem::path& file);
// Whole or not at all (the old file stays on failure); a line on stderr when it fails. The
// directory is made first, private to the player.
bool SaveSettings(const std::filesystem::path& file, const Settings& settings);
