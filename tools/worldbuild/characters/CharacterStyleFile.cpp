/*
 * Turns JSON text into CharacterStyle values by way of a table of fields: an entry pairs a key
 * with whether it must be present and a function that checks the value and stores it.
 * ReadContentStyles picks the file in a directory, ReadCharacterStyles loads its bytes,
 * ParseCharacterStyles checks the outer object and ReadStyle runs the table over one character.
 * The first fault ends the reading, and each level puts its own place before the reason, so a
 * message runs from file to character to key. After a fault the caller gets the reason alone, not
 * the characters read so far.
 */
#include "characters/CharacterStyleFile.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/CharacterAnimations.h"

using nlohmann::json;

namespace {

// Pairs a spelling in the JSON with its enum value. The match is exact, so "LabCoat" is not
// "labCoat".
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

constexpr EnumName<Outfit> kOutfits[] = {
    {"prisonOveralls", Outfit::PrisonOveralls}, {"cardigan", Outfit::Cardigan}, {"labCoat", Outfit::LabCoat}};
constexpr EnumName<HairStyle> kHairStyles[] = {
    {"cropped", HairStyle::Cropped}, {"greyBun", HairStyle::GreyBun}, {"baldFringe", HairStyle::BaldFringe}};
// A kind without a row here cannot be asked for in the JSON. Faults list the names in this order.
constexpr EnumName<ClipKind> kClipKinds[] = {
    {"walk", ClipKind::Walk},
    {"talk", ClipKind::Talk},
    {"reachAndPress", ClipKind::ReachAndPress},
    {"stand", ClipKind::Stand},
    {"reachWaist", ClipKind::ReachWaist},
    {"reachLow", ClipKind::ReachLow},
    {"phone", ClipKind::Phone},
    {"handOver", ClipKind::HandOver},
    {"receive", ClipKind::Receive},
    {"idle", ClipKind::Idle},
    {"flinch", ClipKind::Flinch},
    {"sit", ClipKind::Sit},
    {"explain", ClipKind::Explain},
};

// Reads one key's value into the style; a fault says what is wrong with the value.
using Reader = std::function<core::Status(const json&, CharacterStyle&)>;

// The key is a view that owns nothing, so it must point at text that outlives the table, as string
// literals do.
struct Field {
    std::string_view key;
    bool required;
    Reader read;
};

constexpr bool kRequired = true, kOptional = false;

// A value that is not a string ends in the same fault as an unknown name. The reason lists what is
// allowed, as in "not one of cropped, greyBun, baldFringe", and is worded to follow a key or a
// clip's name.
template <class E, std::size_t N>
core::Outcome<E> EnumValue(const json& j, const EnumName<E> (&names)[N])
{
    if (j.is_string())
        for (const EnumName<E>& entry : names)
            if (entry.name == j.get<std::string>()) return entry.value;
    std::string known;
    for (const EnumName<E>& entry : names)
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    return core::Fail("not one of " + known);
}

template <class E, std::size_t N>
Field Enum(std::string_view key, E CharacterStyle::*member, const EnumName<E> (&names)[N], bool required)
{
    // The reader keeps a reference to the names, not a copy, so the array has to live as long as
    // the field; the tables above are at namespace scope for the whole run.
    return {key, required,
            [member, &names](const json& j, CharacterStyle& s) -> core::Status {
                core::Outcome<E> value = EnumValue(j, names);
                if (!value) return core::Fail(value.Reason());
                s.*member = value.Value();
                return {};
            }};
}

Field Text(std::string_view key, std::string CharacterStyle::*member, bool required)
{
    return {key, required,
            [member](const json& j, CharacterStyle& s) -> core::Status {
                // The type is tested first because get<std::string>() throws on any other type,
                // and faults here are returned, not thrown.
                if (!j.is_string() || j.get<std::string>().empty()) return core::Fail("not a name");
                s.*member = j.get<std::string>();
                return {};
            }};
}

Field Number(std::string_view key, float CharacterStyle::*member, bool required)
{
    return {key, required,
            [member](const json& j, CharacterStyle& s) -> core::Status {
                // Whole numbers pass as well as fractions, so 2 and 2.0 read alike; a number in
                // quotes does not.
                if (!j.is_number()) return core::Fail("not a number");
                s.*member = j.get<float>();
                return {};
            }};
}

Field Flag(std::string_view key, bool CharacterStyle::*member, bool required)
{
    return {key, required,
            [member](const json& j, CharacterStyle& s) -> core::Status {
                // 0 and 1 are refused: JSON's own true and false are the only values taken.
                if (!j.is_boolean()) return core::Fail("not true or false");
                s.*member = j.get<bool>();
                return {};
            }};
}

// "#RRGGBB".
Field Colour(std::string_view key, std::uint32_t CharacterStyle::*member, bool required)
{
    return {key, required,
            [member](const json& j, CharacterStyle& s) -> core::Status {
                // A value that is not a string becomes an empty one, which the length test below
                // then refuses.
                const std::string text = j.is_string() ? j.get<std::string>() : "";
                // With exactly six hex digits after the '#', stoul can neither throw nor stop
                // early.
                if (text.size() != 7 || text[0] != '#' ||
                    text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                    return core::Fail("not a colour written #RRGGBB");
                // "#FF8000" gives 0xFF8000: red in bits 16 to 23, green in 8 to 15, blue in 0 to
                // 7, and the top byte zero.
                s.*member = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
                return {};
            }};
}

// [{"animation": "walk", "clip": "walk"}, ...], the animation by its name in the game's table.
core::Status ReadClips(const json& j, CharacterStyle& s)
{
    // Unlike the sounds, an empty list of clips is a fault.
    if (!j.is_array() || j.empty()) return core::Fail("not a list of clips");
    for (const json& clip : j) {
        // Two members, both of them known, leave no room for a misspelt extra. This must come
        // before the lookups below, since operator[] on a const object needs the key to exist.
        if (!clip.is_object() || clip.size() != 2 || !clip.contains("animation") || !clip.contains("clip"))
            return core::Fail("a clip is not {\"animation\": name, \"clip\": name}");
        const json& animationName = clip["animation"];
        const animation::Name* number =
            animationName.is_string() ? animation::FindName(animationName.get<std::string>()) : nullptr;
        // dump() writes any JSON value as text, so the message can show the culprit even when it
        // is a number or an object.
        if (!number) return core::Fail("animation " + animationName.dump() + " is not an animation's name");
        core::Outcome<ClipKind> kind = EnumValue(clip["clip"], kClipKinds);
        if (!kind) return core::Fail("clip " + clip["clip"].dump() + " is " + kind.Reason());
        // Clips keep the order of the file, and a repeated animation is added again, not merged.
        s.clips.push_back({number->number, kind.Value()});
    }
    return {};
}

// [[number, file], ...].
core::Status ReadSounds(const json& j, CharacterStyle& s)
{
    if (!j.is_array()) return core::Fail("not a list of sounds");
    for (const json& sound : j) {
        // The parser marks 3 as unsigned but -3 as signed and 3.0 as a float, so only the first
        // passes.
        if (!sound.is_array() || sound.size() != 2 || !sound[0].is_number_unsigned() || !sound[1].is_string())
            return core::Fail("a sound is not [number, file]");
        s.sounds.emplace_back(sound[0].get<std::uint32_t>(), sound[1].get<std::string>());
    }
    return {};
}

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// The order decides which fault is told first: without both height and hair, a character is
// reported for height.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        Text("profileFile", &CharacterStyle::profileFile, kRequired),
        Text("fileStem", &CharacterStyle::fileStem, kRequired),
        Number("height", &CharacterStyle::height, kRequired),
        Number("shoulderWidth", &CharacterStyle::shoulderWidth, kOptional),
        Number("hipWidth", &CharacterStyle::hipWidth, kOptional),
        Number("girth", &CharacterStyle::girth, kOptional),
        Number("headSize", &CharacterStyle::headSize, kOptional),
        Number("faceWidth", &CharacterStyle::faceWidth, kOptional),
        Number("jawWidth", &CharacterStyle::jawWidth, kOptional),
        Number("stoop", &CharacterStyle::stoop, kOptional),
        Flag("female", &CharacterStyle::female, kOptional),
        Enum("outfit", &CharacterStyle::outfit, kOutfits, kRequired),
        Enum("hair", &CharacterStyle::hair, kHairStyles, kRequired),
        Colour("skinColour", &CharacterStyle::skinColour, kRequired),
        Colour("hairColour", &CharacterStyle::hairColour, kRequired),
        Colour("clothColour", &CharacterStyle::clothColour, kRequired),
        Colour("trimColour", &CharacterStyle::trimColour, kRequired),
        Colour("shoeColour", &CharacterStyle::shoeColour, kRequired),
        Colour("legColour", &CharacterStyle::legColour, kRequired),
        Colour("skirtColour", &CharacterStyle::skirtColour, kRequired),
        {"clips", kRequired, ReadClips},
        {"sounds", kOptional, ReadSounds},
    };
    return fields;
}

// Null when the table has no such key.
const Field* FindField(const std::string& key)
{
    for (const Field& field : Fields())
        if (field.key == key) return &field;
    return nullptr;
}

// A fault in one character, the key first.
core::Outcome<CharacterStyle> ReadStyle(const json& j)
{
    if (!j.is_object()) return core::Fail("not an object");
    // Unknown keys are looked for before any value is read. A misspelt optional key would
    // otherwise be passed over and its default used without a word.
    for (const auto& [key, value] : j.items())
        if (!FindField(key)) return core::Fail(key + ": not a key of a character");
    CharacterStyle style;
    for (const Field& field : Fields()) {
        const auto value = j.find(field.key);
        if (value == j.end()) {
            if (field.required) return core::Fail(std::string(field.key) + ": missing");
            // An optional key left out keeps the value the style was constructed with.
            continue;
        }
        if (core::Status read = field.read(*value, style); !read)
            return core::Fail(std::string(field.key) + ": " + read.Reason());
    }
    return style;
}

} // namespace

core::Outcome<std::vector<CharacterStyle>> ParseCharacterStyles(std::string_view text, const std::string& fileName)
{
    const json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) return core::Fail(fileName + ": not JSON");
    // Size 1 means nothing may stand beside "characters".
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("characters") || !doc["characters"].is_array())
        return core::Fail(fileName + ": not {\"characters\": [...]}");
    std::vector<CharacterStyle> styles;
    for (const json& entry : doc["characters"]) {
        core::Outcome<CharacterStyle> style = ReadStyle(entry);
        // Only characters already read are in the list, so its size plus one is the current one's
        // place counted from 1: with two read, the fault is in character 3.
        if (!style)
            return core::Fail(fileName + ": character " + std::to_string(styles.size() + 1) + ": " + style.Reason());
        styles.push_back(style.TakeValue());
    }
    if (styles.empty()) return core::Fail(fileName + ": no characters");
    return styles;
}

core::Outcome<std::vector<CharacterStyle>> ReadCharacterStyles(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return core::Fail(file.string() + ": cannot read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseCharacterStyles(text, file.string());
}

core::Outcome<std::vector<CharacterStyle>> ReadContentStyles(const std::filesystem::path& contentDir)
{
    return ReadCharacterStyles(contentDir / "characters.json");
}

// The pointer is into the caller's vector and dies with it or when it reallocates. If two styles
// share a stem, the first is returned.
const CharacterStyle* FindStyle(const std::vector<CharacterStyle>& styles, std::string_view fileStem)
{
    for (const CharacterStyle& style : styles)
        if (style.fileStem == fileStem) return &style;
    return nullptr;
}
