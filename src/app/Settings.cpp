#include "app/Settings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/UserDirectories.h"

namespace {

using Json = nlohmann::json;

// A member of the wrong type makes the whole file unusable: guessing what was meant could turn
// the sound full up.
template <typename T>
bool ReadMember(const Json& object, const char* name, T* value, std::string* error)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number_integer();
    if (!fits) {
        *error = std::string("\"") + name + "\" has the wrong type";
        return false;
    }
    *value = it->get<T>();
    return true;
}

constexpr std::pair<Antialias, const char*> kAntialiasNames[] = {
    {Antialias::Auto, "auto"}, {Antialias::On, "on"}, {Antialias::Off, "off"}};

bool ReadAntialias(const Json& object, Antialias* value, std::string* error)
{
    const auto it = object.find("antialias");
    if (it == object.end()) return true;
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

std::optional<Settings> ParseSettings(std::string_view text, std::string* error)
{
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        *error = text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "the file is empty" : "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        *error = "not a settings object";
        return std::nullopt;
    }
    int version = 0;
    if (!ReadMember(json, "version", &version, error)) return std::nullopt;
    if (version < 1 || version > Settings::kVersion) {
        *error = "version " + std::to_string(version) + " is not one this game knows (it writes " +
                 std::to_string(Settings::kVersion) + ")";
        return std::nullopt;
    }
    Settings settings;
    if (!ReadMember(json, "fullscreen", &settings.fullscreen, error) ||
        !ReadMember(json, "musicVolume", &settings.musicVolume, error) ||
        !ReadMember(json, "effectsVolume", &settings.effectsVolume, error) ||
        !ReadMember(json, "musicMuted", &settings.musicMuted, error) ||
        !ReadMember(json, "tintPulse", &settings.tintPulse, error) ||
        !ReadAntialias(json, &settings.antialias, error)) {
        return std::nullopt;
    }
    settings.musicVolume = std::clamp(settings.musicVolume, 0, Settings::kVolumeSteps);
    settings.effectsVolume = std::clamp(settings.effectsVolume, 0, Settings::kVolumeSteps);
    return settings;
}

std::string SettingsText(const Settings& settings)
{
    const Json json = {{"version", Settings::kVersion},       {"fullscreen", settings.fullscreen},
                       {"musicVolume", settings.musicVolume}, {"effectsVolume", settings.effectsVolume},
                       {"musicMuted", settings.musicMuted},   {"antialias", AntialiasName(settings.antialias)},
                       {"tintPulse", settings.tintPulse}};
    return json.dump(2) + "\n";
}

bool AntialiasWanted(Antialias setting, bool softwareRenderer)
{
    return setting == Antialias::On || (setting == Antialias::Auto && !softwareRenderer);
}

Settings LoadSettings(const std::filesystem::path& file)
{
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (std::optional<Settings> settings = ParseSettings(text.str(), &error)) return *settings;
    platform::LogFileError(file.string(), error + "; the default settings replace it");
    SaveSettings(file, Settings{});
    return {};
}

bool SaveSettings(const std::filesystem::path& file, const Settings& settings)
{
    std::string error = "neither XDG_CONFIG_HOME nor HOME is set";
    if (file.empty() || !platform::MakePrivateDirectories(file.parent_path(), &error) ||
        !platform::WriteFileAtomically(file.string(), SettingsText(settings), &error)) {
        platform::LogFileError(file.empty() ? "settings.json" : file.string(), "settings not kept (" + error + ")");
        return false;
    }
    return true;
}
