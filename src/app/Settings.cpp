/*
 * Turns the player's settings into JSON text and back, and keeps them in a file. LoadSettings
 * reads the text and hands it to ParseSettings, which checks the version and then the members it
 * knows; SaveSettings has SettingsText build the text and writes it atomically. A missing setting
 * keeps its default, a known one of the wrong type refuses the whole file, and a number out of
 * range is clamped with a note. The text of a higher version travels in newerFile from parsing to
 * saving, so that members unknown here survive a rewrite.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/UserDirectories.h"

namespace {

using Json = nlohmann::json;

// A settings file is a few lines; more is not one.
constexpr std::size_t kMostSettingsBytes = 1 << 16;

// A member of the wrong type makes the whole file unusable: guessing what was meant could turn
// the sound full up.
bool ReadSwitch(const Json& object, const char* name, bool* value, std::string* error)
{
    const auto it = object.find(name);
    // A missing member is no error: the default already in value stays, so a file may name only
    // some of the settings.
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        *error = std::string("\"") + name + "\" has the wrong type";
        return false;
    }
    *value = it->get<bool>();
    return true;
}

// A whole number held at the nearest end of 64 bits, whatever its size in the file.
std::int64_t Saturated(const Json& number)
{
    // The parser stores non-negative integers as unsigned, so this test comes first: 2^63 read
    // straight as int64_t would come out negative.
    if (number.is_number_unsigned() && number.get<std::uint64_t>() > std::uint64_t{INT64_MAX}) return INT64_MAX;
    return number.get<std::int64_t>();
}

// A number beyond the range is named and held at its nearest end; a file from a hand or
// another tool may say anything, and wrapping it round turned a huge volume into silence.
bool ReadNumber(const Json& object, const char* name, int low, int high, int* value, std::string* error,
                std::vector<std::string>* notes)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) {
        *error = std::string("\"") + name + "\" has the wrong type";
        return false;
    }
    // The clamp is done in 64 bits, before the narrowing to int: with a range of 0 to 10,
    // 4294967296 gives 10, where a cast done first would give 0.
    const std::int64_t read = Saturated(*it);
    *value = static_cast<int>(std::clamp<std::int64_t>(read, low, high));
    if (read != *value && notes)
        notes->push_back(std::string("\"") + name + "\" " + it->dump() + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high) + "; " + std::to_string(*value) + " is used");
    return true;
}

// Reading and writing share this table, so a saved name reads back as the same setting. A new
// Antialias value needs an entry here, or AntialiasName saves it as "auto".
constexpr std::pair<Antialias, const char*> kAntialiasNames[] = {
    {Antialias::Auto, "auto"}, {Antialias::On, "on"}, {Antialias::Off, "off"}};

bool ReadAntialias(const Json& object, Antialias* value, std::string* error)
{
    const auto it = object.find("antialias");
    if (it == object.end()) return true;
    // Names must match exactly: "On" is refused like a name not in the table, and so is a value
    // that is no string, such as true.
    if (it->is_string())
        for (const auto& [setting, name] : kAntialiasNames)
            if (*it == name) {
                *value = setting;
                return true;
            }
    *error = "\"antialias\" is not \"auto\", \"on\" or \"off\"";
    return false;
}

const char* AntialiasName(Antialias value)
{
    for (const auto& [setting, name] : kAntialiasNames)
        if (setting == value) return name;
    return "auto";
}

} // namespace

std::optional<Settings> ParseSettings(std::string_view text, std::string* error, std::vector<std::string>* notes,
                                      bool* newer)
{
    // Cleared before any return: text that fails ahead of the version check counts as not newer,
    // and LoadSettings then replaces it.
    if (newer) *newer = false;
    // The false turns exceptions off; bad text gives a discarded value instead, which is tested
    // next.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        *error = text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "the file is empty" : "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        *error = "not a settings object";
        return std::nullopt;
    }
    const auto version = json.find("version");
    if (version != json.end() && !version->is_number_integer()) {
        *error = "\"version\" has the wrong type";
        return std::nullopt;
    }
    // A file without a version counts as version 0 and is refused with everything below 1.
    const std::int64_t number = version == json.end() ? 0 : Saturated(*version);
    if (number < 1) {
        *error = "version " + std::to_string(number) + " is not one this game knows (it writes " +
                 std::to_string(Settings::kVersion) + ")";
        return std::nullopt;
    }
    Settings settings;
    if (number > Settings::kVersion) {
        // Set before the members are read, so that a newer file with a member of an unexpected
        // type still tells LoadSettings not to write over it.
        if (newer) *newer = true;
        // The whole object is kept, not only its unknown members; SettingsText lays the known
        // values over it.
        settings.newerFile = json.dump();
        if (notes)
            notes->push_back("version " + version->dump() + " is a newer game's (this one writes " +
                             std::to_string(Settings::kVersion) +
                             "): the settings it knows are used, and the file is kept as it is");
    }
    constexpr int kSteps = Settings::kVolumeSteps;
    // The first failure stops the chain, so error names that member, and the half-filled settings
    // are dropped. Notes made before it remain.
    if (!ReadSwitch(json, "fullscreen", &settings.fullscreen, error) ||
        !ReadNumber(json, "musicVolume", 0, kSteps, &settings.musicVolume, error, notes) ||
        !ReadNumber(json, "effectsVolume", 0, kSteps, &settings.effectsVolume, error, notes) ||
        !ReadSwitch(json, "musicMuted", &settings.musicMuted, error) ||
        !ReadSwitch(json, "tintPulse", &settings.tintPulse, error) ||
        !ReadAntialias(json, &settings.antialias, error)) {
        return std::nullopt;
    }
    return settings;
}

std::string SettingsText(const Settings& settings)
{
    Json json = {{"version", Settings::kVersion},       {"fullscreen", settings.fullscreen},
                 {"musicVolume", settings.musicVolume}, {"effectsVolume", settings.effectsVolume},
                 {"musicMuted", settings.musicMuted},   {"antialias", AntialiasName(settings.antialias)},
                 {"tintPulse", settings.tintPulse}};
    // The newer object is the base and its version is left alone: a version 2 file with an extra
    // member is written back as version 2, with that member and the current values of the known
    // ones.
    if (!settings.newerFile.empty()) {
        Json newer = Json::parse(settings.newerFile, nullptr, false);
        if (newer.is_object()) {
            for (auto& [name, value] : json.items())
                if (name != "version") newer[name] = value;
            json = std::move(newer);
        }
    }
    return json.dump(2) + "\n";
}

bool AntialiasWanted(Antialias setting, bool softwareRenderer)
{
    // On wins even over a software renderer; Auto gives true only on a hardware one.
    return setting == Antialias::On || (setting == Antialias::Auto && !softwareRenderer);
}

Settings LoadSettings(const std::filesystem::path& file)
{
    // With an error_code, exists answers false instead of throwing when the path cannot be
    // examined; the defaults are then returned and nothing is written.
    std::error_code missing;
    if (file.empty() || !std::filesystem::exists(file, missing)) return {};
    std::string text, error;
    if (platform::Failed(platform::ReadFileText(file.string(), kMostSettingsBytes, &text, &error))) {
        // Not a file the game can replace either (a FIFO, a directory): it is left alone.
        platform::LogFileError(file.string(), error + "; the default settings are used");
        return {};
    }
    std::vector<std::string> notes;
    bool newer = false;
    std::optional<Settings> settings = ParseSettings(text, &error, &notes, &newer);
    // Logged before the outcome is looked at, so a clamped number is reported even when a later
    // member refuses the file.
    for (const std::string& note : notes)
        platform::LogFileError(file.string(), note);
    if (settings) return *settings;
    if (newer) {
        platform::LogFileError(file.string(), error + "; the default settings are used, and the newer file is kept");
        return {};
    }
    platform::LogFileError(file.string(), error + "; the default settings replace it");
    // The only place where loading writes: the text was read, but is unusable and not known to be
    // newer. A failed save is logged by SaveSettings and does not change the result.
    SaveSettings(file, Settings{});
    return {};
}

bool SaveSettings(const std::filesystem::path& file, const Settings& settings)
{
    // This reason is for the empty path, which ends the test below before either platform call
    // could give its own. The directory comes before the file that goes into it.
    std::string error = "neither XDG_CONFIG_HOME nor HOME is set";
    if (file.empty() || !platform::MakePrivateDirectories(file.parent_path(), &error) ||
        !platform::WriteFileAtomically(file.string(), SettingsText(settings), &error)) {
        platform::LogFileError(file.empty() ? "settings.json" : file.string(), "settings not kept (" + error + ")");
        return false;
    }
    return true;
}
