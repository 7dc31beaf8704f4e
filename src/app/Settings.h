#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    bool operator==(const Settings&) const = default;
    float MusicGain() const { return musicMuted ? 0.0f : static_cast<float>(musicVolume) / kVolumeSteps; }
    float EffectsGain() const { return static_cast<float>(effectsVolume) / kVolumeSteps; }
};

// The settings in a file's text; nothing, with `error` saying why, for text that is not a
// settings object of this game's version or older. Volumes out of range are brought into it.
std::optional<Settings> ParseSettings(std::string_view text, std::string* error);
std::string SettingsText(const Settings& settings);
// Whether the characters are drawn antialiased, for the setting on a renderer of that kind.
bool AntialiasWanted(Antialias setting, bool softwareRenderer);

// The defaults when the file is missing (a first start). An empty, broken or newer file is
// reported on stderr and replaced by the defaults, which are returned.
Settings LoadSettings(const std::filesystem::path& file);
// Whole or not at all (the old file stays on failure); a line on stderr when it fails. The
// directory is made first, private to the player.
bool SaveSettings(const std::filesystem::path& file, const Settings& settings);
