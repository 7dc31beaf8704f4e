/*
 * Checks how settings are written to and read from one JSON file, using real files in a scratch
 * directory. Most tests put text at the settings path, capture stderr around LoadSettings, then
 * compare the settings returned, what was reported and the bytes left on disk. The disk matters
 * because loading can itself write: unusable text of the current version is replaced by the
 * defaults, while out-of-range numbers and files of a newer version stay as they were. Each stderr
 * capture has to be ended before the next begins, as gtest allows one at a time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/Settings.h"
#include "gfx/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so comparisons are byte for byte. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // caller loads it. Opening truncates, which lets a loop reuse the same path for case after
    // case.
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    // Built from directory_, which therefore has to be declared first.
    fs::path file_ = directory_.Path() / "config" / "korvath" / "settings.json";
};

TEST_F(SettingsFileTest, WhatIsSavedIsReadBackAndTheDirectoryIsThePlayersOnly)
{
    // Each member differs from its default, so one that was not saved or not read would come back
    // as the default and fail the comparison.
    const Settings chosen{.fullscreen = false,
                          .musicVolume = 3,
                          .effectsVolume = 0,
                          .musicMuted = true,
                          .antialias = Antialias::Off,
                          .tintPulse = false};
    ASSERT_TRUE(SaveSettings(file_, chosen));
    EXPECT_EQ(LoadSettings(file_), chosen);
    // Saving goes through a neighbouring file with this suffix; none may be left after a
    // successful save.
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    struct stat info {};
    ASSERT_EQ(stat(file_.parent_path().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: all for the owner, none for
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndIsNotWritten)
{
    // A missing file is an ordinary first start, so not even a notice is expected.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(file_), Settings{});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SettingsFileTest, AnUnusableFileIsReportedAndReplacedByTheDefaults)
{
    struct Case {
        const char* name;
        // A std::string because the binary case contains a zero byte: its length is given as 6,
        // where a plain C string would stop at the fourth byte.
        std::string text;
        const char* reason;
    };
    // The cases run from text that is no JSON, through JSON that is no object, to objects with a
    // single bad member. A missing version counts as version 0 and is refused, and 0 does not pass
    // for false.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only spaces", "  \n", "empty"},
        {"cut short", "{\"version\": 1, \"fullscreen\": fal", "not valid JSON"},
        {"binary", std::string("\x89PNG\0\x01", 6), "not valid JSON"},
        {"an array", "[1, 2]", "not a settings object"},
        {"no version", "{\"fullscreen\": false}", "version 0"},
        {"a version as text", "{\"version\": \"1\"}", "\"version\" has the wrong type"},
        {"volume as text", "{\"version\": 1, \"musicVolume\": \"loud\"}", "\"musicVolume\" has the wrong type"},
        {"full screen as a number", "{\"version\": 1, \"fullscreen\": 0}", "\"fullscreen\" has the wrong type"},
        {"antialias unknown", "{\"version\": 1, \"antialias\": \"high\"}", "\"antialias\" is not"},
        {"antialias as a switch", "{\"version\": 1, \"antialias\": true}", "\"antialias\" is not"},
        {"tint pulse as text", "{\"version\": 1, \"tintPulse\": \"no\"}", "\"tintPulse\" has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(file_, c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadSettings(file_), Settings{});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(file_.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        // One newline means one report, however the file is broken.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Here loading has rewritten the file. The next case overwrites it again, so the cases do
        // not depend on each other.
        EXPECT_EQ(ReadText(file_), SettingsText(Settings{}));
    }
}

TEST_F(SettingsFileTest, VolumesOutOfRangeAreBroughtIntoItAndMissingMembersKeepTheirDefaults)
{
    // Both volumes miss the range, one on each side, and every other member is absent.
    WriteText(file_, "{\"version\": 1, \"musicVolume\": 40, \"effectsVolume\": -3}");
    const Settings read = LoadSettings(file_);
    EXPECT_EQ(read.musicVolume, Settings::kVolumeSteps);
    EXPECT_EQ(read.effectsVolume, 0);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_FALSE(read.musicMuted);
    EXPECT_EQ(read.antialias, Antialias::Auto) << "files from before the setting";
    EXPECT_TRUE(read.tintPulse) << "files from before the setting";
}

TEST_F(SettingsFileTest, NumbersBeyondTheirRangeAreNamedAndHeldAtTheNearestEnd)
{
    struct Case {
        // Kept as text so the digits go into the JSON unchanged and can be looked for in the
        // report, even where they fit no signed 64-bit integer.
        const char* number;
        int volume;
    };
    // Several numbers would land at the wrong place if cut to 32 bits before being limited:
    // 4294967301 is 2^32 + 5 and would pass as volume 5, and 2147483648 would turn negative and
    // end at 0 instead of the top.
    const Case cases[] = {
        {"9223372036854775807", Settings::kVolumeSteps},
        {"-9223372036854775808", 0},
        {"18446744073709551615", Settings::kVolumeSteps},
        {"4294967301", Settings::kVolumeSteps},
        {"2147483648", Settings::kVolumeSteps},
        {"-2147483649", 0},
        {"40", Settings::kVolumeSteps},
        {"-3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text = std::string("{\"version\": 1, \"effectsVolume\": ") + c.number + "}";
        WriteText(file_, text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadSettings(file_).effectsVolume, c.volume);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testfiles::CountLinesContaining(said, std::string("\"effectsVolume\" ") + c.number), 1) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(ReadText(file_), text) << "only a change of the player's writes the file";
    }
}

TEST_F(SettingsFileTest, ANewerGamesFileIsReadWhereKnownAndKeptUntilThePlayerChangesASetting)
{
    // Has a higher version, two members this game knows and one, hdr, that it does not.
    const std::string newer = "{\"version\": 3, \"musicVolume\": 3, \"fullscreen\": false, \"hdr\": {\"peak\": 1000}}";
    WriteText(file_, newer);
    testing::internal::CaptureStderr();
    Settings read = LoadSettings(file_);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.musicVolume, 3);
    EXPECT_FALSE(read.fullscreen);
    EXPECT_EQ(testfiles::CountLinesContaining(said, "version 3"), 1) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadText(file_), newer);

    read.musicVolume = 7;
    ASSERT_TRUE(SaveSettings(file_, read));
    const std::string written = ReadText(file_);
    // Saving merges into the file that is there: the higher version and the unknown member
    // survive, and only the known settings are renewed.
    EXPECT_NE(written.find("\"version\": 3"), std::string::npos) << written;
    EXPECT_NE(written.find("\"peak\": 1000"), std::string::npos) << written;
    EXPECT_NE(written.find("\"musicVolume\": 7"), std::string::npos) << written;
    EXPECT_EQ(LoadSettings(file_).musicVolume, 7);

    // One it cannot use is not this game's to replace either.
    const std::string unusable = "{\"version\": 2, \"musicVolume\": \"loud\"}";
    WriteText(file_, unusable);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(file_), Settings{});
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(said, "wrong type"), 1) << said;
    // The same bad musicVolume in a version 1 file is replaced by the defaults; the higher version
    // number is what protects this one.
    EXPECT_EQ(ReadText(file_), unusable);
}

TEST_F(SettingsFileTest, WhatIsNotAFileIsNeitherWaitedOnNorReplaced)
{
    struct Case {
        const char* name;
        // Returns void because gtest's ASSERT macros need that; a failed ASSERT leaves only the
        // lambda, not the test.
        std::function<void()> make;
        const char* reason;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that simply
    // opened the path would hang.
    const Case cases[] = {
        {"a FIFO", [this] { ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0); }, "is a FIFO"},
        {"a directory", [this] { fs::create_directory(file_); }, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(file_.parent_path());
        c.make();
        const auto kind = fs::status(file_).type();
        testing::internal::CaptureStderr();
        // Starts away from the defaults, so the comparison below fails if the load never assigned
        // its result.
        Settings read{.musicVolume = 1};
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting([&] { read = LoadSettings(file_); }, file_));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, Settings{});
        EXPECT_EQ(testfiles::CountLinesContaining(said, c.reason), 1) << said;
        EXPECT_EQ(fs::status(file_).type(), kind);
        // Removes the FIFO or the empty directory, so that the next case can make its own at the
        // same path.
        fs::remove(file_);
    }
}

TEST_F(SettingsFileTest, ALinkedFileStaysALinkToTheFileThatIsChanged)
{
    const fs::path kept = directory_.Path() / "dotfiles" / "korvath.json";
    WriteText(kept, SettingsText(Settings{}));
    fs::create_directories(file_.parent_path());
    fs::create_symlink(kept, file_);
    // Renaming a new file over the link's own path would turn the link into a plain file and leave
    // the target with the old settings; the two checks below cover both.
    ASSERT_TRUE(SaveSettings(file_, Settings{.musicVolume = 2}));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(LoadSettings(kept).musicVolume, 2);
}

TEST(AntialiasTest, AutoSmoothsTheCharactersOnlyWhereAGraphicsCardDraws)
{
    // The second argument says whether drawing is done in software. It decides for Auto alone; On
    // and Off hold either way.
    EXPECT_TRUE(AntialiasWanted(Antialias::Auto, false));
    EXPECT_FALSE(AntialiasWanted(Antialias::Auto, true));
    for (bool software : {false, true}) {
        EXPECT_TRUE(AntialiasWanted(Antialias::On, software));
        EXPECT_FALSE(AntialiasWanted(Antialias::Off, software));
    }
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    // Besides giving an old file to keep, this save creates the parent directory, which
    // create_directory below does not do.
    ASSERT_TRUE(SaveSettings(file_, Settings{.musicVolume = 4}));
    const std::string before = ReadText(file_);
    // A directory where the temporary file would go: the write cannot start.
    fs::create_directory(file_.string() + ".tmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettings(file_, Settings{.musicVolume = 9}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings not kept"), std::string::npos);
    // Still the text with volume 4: the failed save of volume 9 must not have touched it.
    EXPECT_EQ(ReadText(file_), before);
}

} // namespace
