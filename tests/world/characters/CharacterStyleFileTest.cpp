/*
 * Tests the parser of the character style file on JSON text held in the code. The helper builds a
 * complete file around one character, and a case swaps in a single value or adds a key. Good input
 * is checked field by field; bad input must come back as a failed outcome whose reason names the
 * file and the trouble.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterStyleFile.h"

namespace {

// One character with every required key; a case changes one line of it.
std::string File(const std::string& extra, const std::string& outfit = "\"labCoat\"",
                 const std::string& skin = "\"#D2AA8E\"",
                 const std::string& clips = R"([{"animation": "standing", "clip": "stand"}])")
{
    // The arguments are pasted in as raw JSON. A string therefore brings its own quotes, and
    // passing 2 for the outfit makes it a number. The extra text lands after the clips value, so
    // it has to begin with a comma.
    return R"({"characters": [{"profileFile": "A Character Profile.x", "fileStem": "A", "height": 180,
        "outfit": )" +
           outfit + R"(, "hair": "baldFringe", "skinColour": )" + skin + R"(, "hairColour": "#8C7F74",
        "clothColour": "#E8ECEA", "trimColour": "#8FA6B8", "shoeColour": "#1E1C1C", "legColour": "#33394A",
        "skirtColour": "#3F3532", "clips": )" +
           clips + extra + "}]}";
}

TEST(CharacterStyleFile, ReadsEveryKindOfField)
{
    const auto styles =
        ParseCharacterStyles(File(R"(, "female": true, "stoop": 0.25, "sounds": [[6, "Item.wav"]])", "\"cardigan\"",
                                  "\"#c9997a\"", R"([{"animation": "talk", "clip": "explain"}])"),
                             "characters.json");
    ASSERT_TRUE(styles) << styles.Reason();
    ASSERT_EQ(styles.Value().size(), 1u);
    const CharacterStyle& s = styles.Value()[0];
    EXPECT_EQ(s.fileStem, "A");
    // Exact comparison works here because 180 and 0.25 have exact float values.
    EXPECT_EQ(s.height, 180.0f);
    EXPECT_EQ(s.stoop, 0.25f);
    EXPECT_TRUE(s.female);
    EXPECT_EQ(s.outfit, Outfit::Cardigan);
    EXPECT_EQ(s.hair, HairStyle::BaldFringe);
    // The input was written in lower case, so this also shows that hex digits are taken in either
    // case.
    EXPECT_EQ(s.skinColour, 0xC9997Au);
    ASSERT_EQ(s.clips.size(), 1u);
    // The two words of a clip entry go to different fields: the animation "talk" gives index 2,
    // while the clip "explain" gives the kind.
    EXPECT_EQ(s.clips[0].index, 2u);
    EXPECT_EQ(s.clips[0].kind, ClipKind::Explain);
    ASSERT_EQ(s.sounds.size(), 1u);
    EXPECT_EQ(s.sounds[0].first, 6u);
    EXPECT_EQ(s.sounds[0].second, "Item.wav");
}

// One faulty input: what labels the case in failure messages and text is the whole file handed to
// the parser.
struct BadFile {
    const char* what;
    std::string text;
    const char* said; // the words the fault must carry, besides the file's name
};

TEST(CharacterStyleFile, BadFilesSayTheFileAndTheKey)
{
    // Several cases sit close to valid input. "labcoat" differs from an accepted name only in one
    // capital, "#D2AA8" is one digit short, and 13806222 is the same value as #D2AA8E, yet a plain
    // number is refused as a colour.
    const BadFile cases[] = {
        {"unknown key", File(R"(, "hieght": 170)"), "character 1: hieght: not a key"},
        {"bad outfit", File("", "\"labcoat\""), "outfit: not one of prisonOveralls, cardigan, labCoat"},
        {"outfit not a name", File("", "2"), "outfit: not one of"},
        {"colour without #", File("", "\"labCoat\"", "\"D2AA8E\""), "skinColour: not a colour"},
        {"colour too short", File("", "\"labCoat\"", "\"#D2AA8\""), "skinColour: not a colour"},
        {"colour not hex", File("", "\"labCoat\"", "\"#D2AG8E\""), "skinColour: not a colour"},
        {"colour a number", File("", "\"labCoat\"", "13806222"), "skinColour: not a colour"},
        {"missing key", R"({"characters": [{"fileStem": "A"}]})", "profileFile: missing"},
        {"bad animation", File("", "\"labCoat\"", "\"#D2AA8E\"", R"([{"animation": "strut", "clip": "walk"}])"),
         "clips: animation \"strut\" is not"},
        {"bad clip", File("", "\"labCoat\"", "\"#D2AA8E\"", R"([{"animation": "walk", "clip": "strut"}])"),
         "clips: clip \"strut\" is not one of"},
        {"clip with extra key",
         File("", "\"labCoat\"", "\"#D2AA8E\"", R"([{"animation": "walk", "clip": "walk", "x": 1}])"),
         "clips: a clip is not"},
        {"no clips", File("", "\"labCoat\"", "\"#D2AA8E\"", "[]"), "clips: not a list"},
        {"number a string", File(R"(, "stoop": "low")"), "stoop: not a number"},
        {"sound not a pair", File(R"(, "sounds": [[6]])"), "sounds: a sound is not [number, file]"},
        {"negative sound", File(R"(, "sounds": [[-6, "Item.wav"]])"), "sounds: a sound is not"},
        {"not JSON", "{\"characters\": [", "not JSON"},
        {"no list", R"({"styles": []})", "not {\"characters\": [...]}"},
        {"empty list", R"({"characters": []})", "no characters"},
    };
    for (const BadFile& c : cases) {
        const auto styles = ParseCharacterStyles(c.text, "content/characters.json");
        // ASSERT stops the test if a bad file is accepted, since the lines below need a reason to
        // read.
        ASSERT_FALSE(styles) << c.what;
        // Calling rfind with position 0 can match only at the very start, so this requires the
        // message to begin with the file name. The next check accepts its words anywhere in the
        // message.
        EXPECT_EQ(styles.Reason().rfind("content/characters.json: ", 0), 0u) << c.what << ": " << styles.Reason();
        EXPECT_NE(styles.Reason().find(c.said), std::string::npos) << c.what << ": " << styles.Reason();
    }
}

// Goes through the function that takes a path, so the failure comes from opening the file and not
// from parsing it.
TEST(CharacterStyleFile, AMissingFileIsNamed)
{
    const auto styles = ReadCharacterStyles("/nonexistent-directory/characters.json");
    ASSERT_FALSE(styles);
    EXPECT_NE(styles.Reason().find("/nonexistent-directory/characters.json"), std::string::npos) << styles.Reason();
}

} // namespace
