/*
 * Turns the player's settings into JSON text and back, and keeps that text in a file. LoadSettings
 * reads the file, has ParseSettings check it member by member over a default Settings, and logs
 * whatever was adjusted or refused. SettingsText does the reverse for SaveSettings, which replaces
 * the file. The text of a newer version's file travels inside the Settings object from parsing to
 * writing, so a caller that changes a loaded object and saves it keeps the members unknown here.
 */
#include "menus/Settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/StoryConstants.h"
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
core::Status ReadSwitch(const Json& object, const char* name, bool* value)
{
    const auto it = object.find(name);
    // A missing member is no error: the default already in *value stays, so a file may leave out
    // settings.
    if (it == object.end()) return {};
    if (!it->is_boolean()) return core::Fail(std::string("\"") + name + "\" has the wrong type");
    *value = it->get<bool>();
    return {};
}

// A whole number held at the nearest end of 64 bits, whatever its size in the file.
std::int64_t Saturated(const Json& number)
{
    // The JSON library stores non-negative whole numbers as unsigned. Reading 2^63 straight into a
    // signed 64-bit value would make it negative, and the clamp in ReadNumber would then pick the
    // low end instead of the high one.
    if (number.is_number_unsigned() && number.get<std::uint64_t>() > std::uint64_t{INT64_MAX}) return INT64_MAX;
    return number.get<std::int64_t>();
}

// A number beyond the range is named and held at its nearest end; a file from a hand or
// another tool may say anything, and wrapping it round turned a huge volume into silence.
core::Status ReadNumber(const Json& object, const char* name, int low, int high, int* value,
                        std::vector<std::string>* notes)
{
    const auto it = object.find(name);
    if (it == object.end()) return {};
    // True for signed and unsigned whole numbers alike; 5.0 is a floating-point value to the
    // parser and fails the file.
    if (!it->is_number_integer()) return core::Fail(std::string("\"") + name + "\" has the wrong type");
    const std::int64_t read = Saturated(*it);
    *value = static_cast<int>(std::clamp<std::int64_t>(read, low, high));
    // For musicVolume 99 with the range 0..10, 10 is stored and the note quotes 99. The clamp
    // works on 64 bits before the cast to int, so a large number cannot be cut down to a
    // harmless-looking small one. Without a notes list the value is still clamped, just not
    // reported.
    if (read != *value && notes)
        notes->push_back(std::string("\"") + name + "\" " + it->dump() + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high) + "; " + std::to_string(*value) + " is used");
    return {};
}

// Pairs a value with its spelling in the file. Reading and writing use the same table, so a name
// written by SettingsText is one that ReadChoice accepts. A new enumerator needs a row here, or
// ChoiceName falls back to the table's first name.
template <typename T>
struct Choice {
    T value;
    const char* name;
};

constexpr Choice<Antialias> kAntialiasNames[] = {
    {Antialias::Auto, "auto"}, {Antialias::On, "on"}, {Antialias::Off, "off"}};
constexpr Choice<TextSpeed> kTextSpeedNames[] = {
    {TextSpeed::Slow, "slow"}, {TextSpeed::Normal, "normal"}, {TextSpeed::Fast, "fast"}};
constexpr Choice<TextSize> kTextSizeNames[] = {{TextSize::Normal, "normal"}, {TextSize::Large, "large"}};
constexpr Choice<Countdown> kCountdownNames[] = {{Countdown::Story, "story"}, {Countdown::Relaxed, "relaxed"}};

template <typename T, std::size_t N>
core::Status ReadChoice(const Json& object, const char* member, const Choice<T> (&choices)[N], T* value)
{
    const auto it = object.find(member);
    if (it == object.end()) return {};
    if (it->is_string())
        for (const auto& choice : choices)
            if (*it == choice.name) {
                *value = choice.value;
                return {};
            }
    // Reached for an unknown name and for a member that is not a string. The antialias table
    // gives: "antialias" is not "auto", "on" or "off"; a table of two rows gets only the "or".
    std::string error = std::string("\"") + member + "\" is not";
    for (std::size_t i = 0; i < N; ++i)
        error += std::string(i == 0 ? " \"" : i + 1 == N ? " or \"" : ", \"") + choices[i].name + "\"";
    return core::Fail(error);
}

template <typename T, std::size_t N>
const char* ChoiceName(T value, const Choice<T> (&choices)[N])
{
    for (const auto& choice : choices)
        if (choice.value == value) return choice.name;
    return choices[0].name;
}

} // namespace

core::Outcome<Settings> ParseSettings(std::string_view text, std::vector<std::string>* notes, bool* newer)
{
    if (newer) *newer = false;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return core::Fail(text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "the file is empty"
                                                                                      : "not valid JSON");
    if (!json.is_object()) return core::Fail("not a settings object");
    const auto version = json.find("version");
    if (version != json.end() && !version->is_number_integer()) return core::Fail("\"version\" has the wrong type");
    // A missing version counts as 0 and is refused like any number below 1. Version 1 is accepted
    // without a note, and whatever it lacks keeps its default.
    const std::int64_t number = version == json.end() ? 0 : Saturated(*version);
    if (number < 1)
        return core::Fail("version " + std::to_string(number) + " is not one this game knows (it writes " +
                          std::to_string(Settings::kVersion) + ")");
    Settings settings;
    if (number > Settings::kVersion) {
        // Set before the members are read, because one of them may still fail the parse;
        // LoadSettings relies on the flag then to leave the file alone.
        if (newer) *newer = true;
        settings.newerFile = json.dump();
        if (notes)
            notes->push_back("version " + version->dump() + " is a newer game's (this one writes " +
                             std::to_string(Settings::kVersion) +
                             "): the settings it knows are used, and the file is kept as it is");
    }
    constexpr int kSteps = Settings::kVolumeSteps;
    // In file order, stopping at the first member that cannot be used: its reason is the file's.
    core::Status read = ReadSwitch(json, "fullscreen", &settings.fullscreen);
    if (read) read = ReadNumber(json, "musicVolume", 0, kSteps, &settings.musicVolume, notes);
    if (read) read = ReadNumber(json, "effectsVolume", 0, kSteps, &settings.effectsVolume, notes);
    if (read) read = ReadSwitch(json, "musicMuted", &settings.musicMuted);
    if (read) read = ReadSwitch(json, "tintPulse", &settings.tintPulse);
    if (read) read = ReadSwitch(json, "clickSkipsLines", &settings.clickSkipsLines);
    if (read) read = ReadChoice(json, "antialias", kAntialiasNames, &settings.antialias);
    if (read) read = ReadChoice(json, "textSpeed", kTextSpeedNames, &settings.textSpeed);
    if (read) read = ReadChoice(json, "textSize", kTextSizeNames, &settings.textSize);
    if (read) read = ReadChoice(json, "countdown", kCountdownNames, &settings.countdown);
    // Members read so far are dropped with the failure: the caller gets complete settings or a
    // reason, never a mixture.
    if (!read) return core::Fail(read.Reason());
    return settings;
}

std::string SettingsText(const Settings& settings)
{
    Json json = {{"version", Settings::kVersion},
                 {"fullscreen", settings.fullscreen},
                 {"musicVolume", settings.musicVolume},
                 {"effectsVolume", settings.effectsVolume},
                 {"musicMuted", settings.musicMuted},
                 {"antialias", ChoiceName(settings.antialias, kAntialiasNames)},
                 {"tintPulse", settings.tintPulse},
                 {"textSpeed", ChoiceName(settings.textSpeed, kTextSpeedNames)},
                 {"clickSkipsLines", settings.clickSkipsLines},
                 {"textSize", ChoiceName(settings.textSize, kTextSizeNames)},
                 {"countdown", ChoiceName(settings.countdown, kCountdownNames)}};
    // This version's values are laid over the newer file's members, all but the version. With
    // {"version": 3, "musicVolume": 4, "extra": 1} and a volume now at 7, the result keeps version
    // 3 and extra 1 and has musicVolume 7. If the kept text is not an object, only this version's
    // members are written.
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

LinePace Settings::Pace() const
{
    // Indexed by the enumerator's number, so the order must stay that of TextSpeed: Slow 0, Normal
    // 1, Fast 2.
    constexpr std::uint32_t kRates[] = {LinePace::kSlowCps, LinePace::kNormalCps, LinePace::kFastCps};
    return LinePace{.charactersPerSecond = kRates[static_cast<std::size_t>(textSpeed)],
                    .clickSkipsLines = clickSkipsLines};
}

std::uint32_t Settings::CountdownMs() const
{
    return countdown == Countdown::Relaxed ? 2 * story::kCountdownMs : story::kCountdownMs;
}

bool AntialiasWanted(Antialias setting, bool softwareRenderer)
{
    return setting == Antialias::On || (setting == Antialias::Auto && !softwareRenderer);
}

Settings LoadSettings(const std::filesystem::path& file)
{
    std::error_code missing;
    // With the error_code form, a path that cannot be examined counts as missing instead of
    // throwing, and gives the defaults without a log line.
    if (file.empty() || !std::filesystem::exists(file, missing)) return {};
    const core::Outcome<std::string> text = platform::ReadFileText(file.string(), kMostSettingsBytes);
    if (!text) {
        // Not a file the game can replace either (a FIFO, a directory): it is left alone.
        platform::LogFileError(file.string(), text.Reason() + "; the default settings are used");
        return {};
    }
    std::vector<std::string> notes;
    bool newer = false;
    core::Outcome<Settings> settings = ParseSettings(text.Value(), &notes, &newer);
    // Logged before the result is looked at, so a clamped number is reported even when a later
    // member makes the file unusable.
    for (const std::string& note : notes)
        platform::LogFileError(file.string(), note);
    if (settings) return settings.TakeValue();
    const std::string& error = settings.Reason();
    if (newer) {
        platform::LogFileError(file.string(), error + "; the default settings are used, and the newer file is kept");
        return {};
    }
    platform::LogFileError(file.string(), error + "; the default settings replace it");
    // The result needs no check: SaveSettings logs its own failure, and the defaults are returned
    // either way.
    SaveSettings(file, Settings{});
    return {};
}

bool SaveSettings(const std::filesystem::path& file, const Settings& settings)
{
    // Starts as a failure that stands only when the path is empty. Otherwise the directory's
    // status replaces it, and the file is written only if the directory could be made.
    core::Status kept = core::Fail("neither XDG_CONFIG_HOME nor HOME is set");
    if (!file.empty()) kept = platform::MakePrivateDirectories(file.parent_path());
    if (kept) kept = platform::WriteFileAtomically(file.string(), SettingsText(settings));
    if (!kept) {
        platform::LogFileError(file.empty() ? "settings.json" : file.string(),
                               "settings not kept (" + kept.Reason() + ")");
        return false;
    }
    return true;
}
