/*
 * Checks the keys the game handles itself: screenshots, volumes, muting and full screen. Keys go
 * to a running game on the headless platform, and their effect is looked for in the device or
 * platform, in the text drawn and in the settings file as read back from disk. The data directory
 * is redirected through the environment before the game starts and restored after each test, so
 * screenshots land in the scratch directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/GameFixture.h"
#include "app/Settings.h"
#include "app/SystemKeys.h"
#include "input/SoundPlayer.h"
#include "platform/Image.h"
#include "platform/headless/HeadlessSoundDevice.h"

namespace {

namespace fs = std::filesystem;

// The game's own keys, on a game whose player directories are in the scratch directory.
class SystemKeysTest : public gametest::GameTest {
protected:
    // The environment and the data files have to be in place before StartGame. The closing frame
    // gives the back buffer a picture before the first key.
    void SetUp() override
    {
        // Copied into a string, since the pointer from getenv may not outlive the setenv that
        // follows.
        if (const char* value = std::getenv("XDG_DATA_HOME")) previousDataHome_ = value;
        setenv("XDG_DATA_HOME", (directory_.Path() / "xdg").c_str(), 1);
        gametest::WriteGameData();
        testfiles::WriteBytes("effect.wav", testfiles::MakeWav(5000));
        testfiles::WriteBytes("music.wav", testfiles::MakeWav(5000));
        StartGame();
        game_->UseSettings(Settings{}, settingsFile_);
        Frame();
    }
    void TearDown() override
    {
        // An empty optional means the variable was not set at all, which is restored by unsetting
        // it, not by setting an empty value.
        if (previousDataHome_)
            setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // Runs a frame after the key, so that a note it brings up is among the texts drawn.
    void Press(int key, bool alt = false)
    {
        game_->OnKeyDown(key, alt);
        Frame();
    }
    // Matches a whole drawn text, not a part of one.
    bool Drew(const std::string& text) const
    {
        const auto& texts = device_.Draws().texts;
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.text == text; });
    }
    // Reads the file anew each time, so a change that stayed in memory does not pass.
    Settings Kept() const { return LoadSettings(settingsFile_); }

    fs::path settingsFile_ = directory_.Path() / "config" / "settings.json";
    std::optional<std::string> previousDataHome_;
};

TEST_F(SystemKeysTest, F12WritesTheScreenAsAPngIntoTheScreenshotsDirectoryAndSaysWhere)
{
    // Taken before the key, and the key is sent without Press: no frame comes between, so the PNG
    // must match these pixels exactly.
    const std::vector<std::uint32_t> screen = device_.ReadBackBuffer();
    testing::internal::CaptureStderr();
    game_->OnKeyDown(platform::kKeyF12);
    const std::string said = testing::internal::GetCapturedStderr();

    const fs::path shots = directory_.Path() / "xdg" / "korvath" / "screenshots";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    // Compares all of stderr, so any further output fails the test too.
    EXPECT_EQ(said, "korvath: screenshot saved to " + files[0].string() + "\n");
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(files[0].string());
    ASSERT_TRUE(decoded) << decoded.Reason();
    const platform::DecodedImage& image = decoded.Value();
    EXPECT_EQ(image.info.width, 1024u);
    EXPECT_EQ(image.info.height, 768u);
    EXPECT_EQ(platform::ToArgb(image), screen);

    // A second shot in the same second gets a name of its own.
    testing::internal::CaptureStderr();
    game_->OnKeyDown(platform::kKeyF12);
    testing::internal::GetCapturedStderr();
    // Counts the directory's entries; 1 would mean the second shot had overwritten the first.
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 2);
}

TEST_F(SystemKeysTest, VolumeKeysChangeTheSoundsAreKeptAndShowBriefly)
{
    SoundPlayer& sounds = *game_->GetSoundPlayer();
    sounds.AddSound("effect.wav", 1, 0);
    sounds.AddSound("music.wav", 2, -1, SoundKind::Music);
    const platform::HeadlessSoundDevice& device = platform_.HeadlessSound();

    Press(platform::kKeyPageDown);
    Press(platform::kKeyPageDown);
    // Two steps down from 10 leave 8 of 10, hence 0.8. The music has its own volume and stays at
    // full.
    EXPECT_FLOAT_EQ(device.VolumeOf("effect.wav"), 0.8f);
    EXPECT_FLOAT_EQ(device.VolumeOf("music.wav"), 1.0f);
    EXPECT_TRUE(Drew("Effects volume 8 of 10"));
    EXPECT_EQ(Kept().effectsVolume, 8);

    Press(platform::kKeyEnd);
    EXPECT_FLOAT_EQ(device.VolumeOf("music.wav"), 0.0f);
    EXPECT_TRUE(Drew("Music off"));
    EXPECT_TRUE(Kept().musicMuted);
    // A sound registered later (the next room's) takes the volumes too.
    testfiles::WriteBytes("music2.wav", testfiles::MakeWav(5000));
    sounds.AddSound("music2.wav", 3, -1, SoundKind::Music);
    EXPECT_FLOAT_EQ(device.VolumeOf("music2.wav"), 0.0f);

    // Lets the note's full time pass in one frame, after which it must no longer be drawn.
    Frame(SystemKeys::kNoteMs);
    EXPECT_FALSE(Drew("Music off"));
    Press(platform::kKeyEnd);
    EXPECT_FALSE(Kept().musicMuted);
    // Muting is kept as a flag beside the volume, so lifting it brings back the full volume, also
    // for the sound added while muted.
    EXPECT_FLOAT_EQ(device.VolumeOf("music2.wav"), 1.0f);
}

TEST_F(SystemKeysTest, VolumeStaysWithinItsRange)
{
    // The volume starts at the top, so these presses change nothing, yet the note is still shown.
    for (int i = 0; i < 3; ++i)
        Press(platform::kKeyPageUp);
    EXPECT_EQ(Kept().effectsVolume, Settings::kVolumeSteps);
    EXPECT_TRUE(Drew("Effects volume 10 of 10"));
    // Three presses more than there are steps, to push against the lower end.
    for (int i = 0; i < Settings::kVolumeSteps + 3; ++i)
        Press(platform::kKeyPageDown);
    EXPECT_EQ(Kept().effectsVolume, 0);
}

TEST_F(SystemKeysTest, AltEnterSwitchesFullScreenAndKeepsTheChoice)
{
    // The checks are relative to this, so the test does not depend on the mode the game starts in.
    const bool before = platform_.IsFullscreen();
    Press(platform::kKeyEnter, true);
    EXPECT_NE(platform_.IsFullscreen(), before);
    EXPECT_EQ(Kept().fullscreen, platform_.IsFullscreen());
    Press(platform::kKeyEnter, true);
    EXPECT_EQ(platform_.IsFullscreen(), before);
    EXPECT_EQ(Kept().fullscreen, before);
    // Enter alone is the story's.
    Press(platform::kKeyEnter);
    EXPECT_EQ(platform_.IsFullscreen(), before);
}

} // namespace
