#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Smoothed edges of the characters: "auto" leaves them rough where the GL renders in software,
// which pays more for them than for the rest of the frame.
enum class Antialias { Auto, On, Off };

// What the player chose and the game keeps between runs.
struct Settings {
    static constexpr int kVersion = 1;
    static constexpr int kVolumeSteps = 10;

    bool fullscreen = true;
    int musicVolume = kVolumeSteps; // 0 to kVolumeSteps
    int effectsVolume = kVolumeSteps;
    bool musicMuted = false;
    Antialias antialias = Antialias::Auto;
    // The execution zone's red swells slowly; false holds it steady.
    bool tintPulse = true;
    // A newer game's file, as read (a JSON object): its own members go back into the file with
    // the player's changes, so that the newer game finds them again. Empty for this version's.
    std::string newerFile = {};

    bool operator==(const Settings&) const = default;
    float MusicGain() const { return musicMuted ? 0.0f : static_cast<float>(musicVolume) / kVolumeSteps; }
    float EffectsGain() const { return static_cast<float>(effectsVolume) / kVolumeSteps; }
};

// The settings in a file's text; nothing, with `error` saying why, for text that is not a
// settings object. Numbers out of range are brought into it, each with a line in `notes`; a
// newer version's file gives the values this game knows, and a line. `newer` tells the caller
// whether the file is a newer game's, even when it cannot be used.
std::optional<Settings> ParseSettings(std::string_view text, std::string* error,
                                      std::vector<std::string>* notes = nullptr, bool* newer = nullptr);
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
