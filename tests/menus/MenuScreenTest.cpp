/*
 * Plays the menu room's save, load and exit screens as a player would, with pointer moves and
 * clicks, and checks the room, camera, flags, slot files and pixels that result. The fixture
 * leaves the game in Lab.x on camera 2 with two flags set. ClickPanelButton leads from there to a
 * GUI.X camera (6 save, 7 load, 5 exit), and ClickAt then picks a slot or the way back. Slots are
 * files with relative names, so they land in the working directory unless a test sets a saves
 * directory. A test that needs a filled slot sets the return point first and writes through
 * SaveGame, because the return point is the place that gets saved.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include <filesystem>
#include <fstream>

#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "menus/Button.h"
#include "menus/PlayFixture.h"
#include "menus/SaveGame.h"
#include "menus/SavePicture.h"
#include "menus/SaveScreen.h"
#include "menus/SlotScreen.h"
#include "model/Character.h"
#include "platform/Image.h"
#include "platform/headless/DrawLog.h"

namespace {

using gametest::PanelData;
using playtest::FlagList;

// Points well inside slots 1 and 2. The edge test below shows how far slot 1 reaches: (469, 368)
// still hits it, while (470, 250) and (300, 374) hit nothing.
constexpr std::int32_t kSlot1X = 300, kSlot1Y = 250;
constexpr std::int32_t kSlot2X = 700, kSlot2Y = 250;
// Leaves the save screen the panel opens. On the main menu's load screen, camera 4, a click here
// has no effect.
constexpr std::int32_t kBackX = 270, kBackY = 640;

// The panel's buttons take the player to the menu room's screens, which save, load and return.
class MenuScreenTest : public playtest::PlayTest {
protected:
    // The base has to run first, since it starts the game that Enter plays its commands on. The
    // flags come after the room change because SetFlags goes through the current room. They are
    // given out of key order, and later comparisons expect that same order.
    void SetUp() override
    {
        PlayTest::SetUp();
        Enter("Lab.x", 2, 300, 500);
        SetFlags({{11, 1}, {3, -4}});
    }
    // Slides the panel up and clicks one of its buttons (0 Save, 1 Load, 2 Exit).
    void ClickPanelButton(int button)
    {
        // The pointer near the bottom edge calls the panel, and one 300 ms frame gives it the time
        // to slide all the way up.
        MoveTo(400, 760);
        Frame(300);
        const std::int32_t top = static_cast<std::int32_t>(game_->GetInventory()->Y());
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        ASSERT_EQ(top, 512) << "the panel is up";
        // Aims inside the button's 60 pixel row: with the panel's top at 512, Save is clicked at y
        // 567, Load at 627 and Exit at 687.
        MoveTo(800, top + 35 + 60 * button + 20);
        Click();
        // The click starts a room change that takes several frames. Checks made before it has
        // ended would still see the old room.
        ASSERT_TRUE(RunUntilIdle());
    }
    void ClickAt(std::int32_t x, std::int32_t y)
    {
        MoveTo(x, y);
        Click();
        ASSERT_TRUE(RunUntilIdle());
    }
    // Draws a frame first, so the colour reflects the current state. The buffer holds rows of 1024
    // pixels, so (205, 200) is element 200 * 1024 + 205 = 205005. Alpha is forced to full so that
    // the result can be compared with opaque colours.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y)
    {
        Frame();
        return device_.ReadBackBuffer()[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)] | 0xFF000000u;
    }
};

// Covers the whole way of a save: the panel button stores the place in the return point and turns
// the inventory off, the slot click writes the file, and the player comes back to the same spot
// with the inventory on.
TEST_F(MenuScreenTest, SaveButtonRemembersThePlaceAndTheSlotWritesItThenReturns)
{
    ClickPanelButton(0);
    EXPECT_EQ(RoomFile(), "GUI.X");
    EXPECT_EQ(CameraId(), 6u);
    EXPECT_FALSE(game_->GetInventory()->IsEnabled());
    EXPECT_EQ(game_->ReturnRoomFile(), "Lab.x");
    EXPECT_EQ(game_->ReturnPoint().camera, 2);
    EXPECT_NEAR(game_->ReturnPoint().x, 300, 1);
    EXPECT_NEAR(game_->ReturnPoint().y, 500, 1);
    // The two pixels lie in the corners of slot 1 and slot 4, so the room's own colour there means
    // that neither slot is drawn.
    EXPECT_EQ(Pixel(205, 200), roomfiles::PlayRooms::kMenuColour) << "an empty slot shows no saved game";
    EXPECT_EQ(Pixel(844, 548), roomfiles::PlayRooms::kMenuColour);

    ClickAt(kSlot1X, kSlot1Y);
    EXPECT_TRUE(std::filesystem::exists("SAVEGAME01.X"));
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(CameraId(), 2u);
    EXPECT_TRUE(game_->GetInventory()->IsEnabled());
    Point2 at;
    // The position is read back through the player's place in the room, hence the two pixels of
    // tolerance.
    ASSERT_TRUE(game_->GetPlayer()->GetScreenPosition(&at));
    EXPECT_NEAR(at.x, 300.0f, 2.0f);
    EXPECT_NEAR(at.y, 500.0f, 2.0f);
}

TEST_F(MenuScreenTest, LoadScreenOffersOnlyExistingSlotsAndRestoresTheClickedOne)
{
    // Camera 1 differs from camera 2, where the fixture put the player, so ending on camera 1
    // proves that the place came from the file.
    game_->SetReturnPoint("Lab.x", 1, 200, 600);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    const FlagList saved = Flags();
    // Changes flag 11 and adds flag 12 after the save. The comparison at the end holds only if the
    // load puts 11 back to 1 and drops 12.
    SetFlags({{11, 2}, {12, 1}});

    ClickPanelButton(1);
    EXPECT_EQ(CameraId(), 7u);
    EXPECT_EQ(Pixel(205, 200), PanelData::kSlotColour);
    EXPECT_EQ(Pixel(580, 200), roomfiles::PlayRooms::kMenuColour) << "slot 2 is empty and not shown";

    // The click runs until idle, so a load wrongly started here would have changed the room by the
    // time of the check.
    ClickAt(kSlot2X, kSlot2Y);
    EXPECT_EQ(RoomFile(), "GUI.X") << "an empty slot does nothing";
    EXPECT_EQ(CameraId(), 7u);

    ClickAt(kSlot1X, kSlot1Y);
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(CameraId(), 1u);
    EXPECT_EQ(Flags(), saved);
    EXPECT_TRUE(game_->GetInventory()->IsEnabled());
}

// The picture is the room's (the lab's one colour), taken before the save screen covered it; the
// slot screens show it inside the slot's screen, where a slot saved without one shows the slot.
TEST_F(MenuScreenTest, ASaveKeepsAPictureOfTheGameThatTheSlotScreensShow)
{
    ClickPanelButton(0);
    ClickAt(kSlot1X, kSlot1Y);
    // The picture is a PNG beside the slot, with the slot's name and another extension.
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile("SAVEGAME01.png");
    ASSERT_TRUE(decoded.Ok()) << decoded.Reason();
    const platform::DecodedImage& picture = decoded.Value();
    EXPECT_EQ(picture.info.width, SavePicture::kWidth);
    EXPECT_EQ(picture.info.height, SavePicture::kHeight);
    const std::vector<std::uint32_t> pixels = platform::ToArgb(picture);
    // Each pixel has to match, so a single one from the panel or the menu would make the count
    // fall short.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), roomfiles::PlayRooms::kLabColour),
              static_cast<std::ptrdiff_t>(pixels.size()))
        << "the lab alone: no panel, no menu";

    // Written through SaveGame directly and not by a click on the save screen, so this slot gets
    // no picture.
    game_->SetReturnPoint("Lab.x", 1, 200, 600);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME02.X"));
    ClickPanelButton(1);
    // Empties the log so that it holds the sprites of the next frame alone. Earlier frames would
    // add the same picture again.
    device_.MutableDraws().Clear();
    Frame();
    std::vector<std::pair<float, float>> pictures;
    for (const platform::SpriteDrawRecord& sprite : device_.Draws().sprites) {
        // The log does not name a sprite's texture, so the pictures are told apart by the size of
        // their source rectangle.
        if (sprite.source.right - sprite.source.left != static_cast<std::int32_t>(SavePicture::kWidth) ||
            sprite.source.bottom - sprite.source.top != static_cast<std::int32_t>(SavePicture::kHeight))
            continue;
        pictures.emplace_back(sprite.ScreenTopLeft().x, sprite.ScreenTopLeft().y);
    }
    // One entry is expected: slot 1's corner at (205, 200), moved in by the picture's offset
    // within the slot.
    const std::vector<std::pair<float, float>> slotOneOnly = {
        {205.0f + SavePicture::kLeft, 200.0f + SavePicture::kTop}};
    EXPECT_EQ(pictures, slotOneOnly) << "slot 2 was saved without a picture";
    ClickAt(kSlot2X, kSlot2Y);
    EXPECT_EQ(RoomFile(), "Lab.x") << "a slot without a picture still loads";
    EXPECT_EQ(CameraId(), 1u);
}

// A save file may hold several saved places, restored in turn. The first one changes the room,
// which ends the load screen and the reader it owns while that reader is still at work.
TEST_F(MenuScreenTest, ASaveOfTwoPlacesLoadedFromTheLoadScreenRestoresTheSecond)
{
    // Writes one state to a slot and returns the file's text. Clearing the flags first keeps one
    // state's flags out of the next. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const auto saved = [&](std::int32_t camera, const FlagList& flags, const char* slot) {
        game_->GetFlags()->Clear();
        SetFlags(flags);
        game_->SetReturnPoint("Lab.x", camera, 200, 600);
        EXPECT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write(slot));
        std::ifstream in(slot, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = saved(1, {{11, 1}}, "SAVEGAME01.X");
    std::string second = saved(2, {{12, 1}}, "SAVEGAME02.X");
    // Drops the file header and templates, so that the joined file has them once, from the first
    // save. If the marker were absent, substr would throw and the test would fail here.
    second = second.substr(second.find("D3DX_GAMEINFO SaveGameData"));
    // Gives the second place a name of its own, so the joined file does not hold two objects
    // called SaveGameData.
    second.replace(0, std::string("D3DX_GAMEINFO SaveGameData").size(), "D3DX_GAMEINFO SecondPlace");
    roomfiles::WriteFile("SAVEGAME01.X", first + second);
    std::filesystem::remove("SAVEGAME02.X");
    // A flag that is in neither save. It has to be gone after the load.
    SetFlags({{13, 1}});

    ClickPanelButton(1);
    ASSERT_EQ(CameraId(), 7u);
    ClickAt(kSlot1X, kSlot1Y);
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(CameraId(), 2u);
    // Flag 11 of the first place is missing too: the second restore replaces the flags and does
    // not add to them.
    EXPECT_EQ(Flags(), (FlagList{{12, 1}}));
    EXPECT_TRUE(game_->GetInventory()->IsEnabled());
}

TEST_F(MenuScreenTest, SlotEdgesAreInsideAndTheGapBetweenSlotsIsNot)
{
    // Each point sits at an edge or just past it. Column 469 is still slot 1 and 470 is in the
    // gap, row 368 is inside and 374 is between the rows, (580, 200) is slot 2's first corner and
    // (844, 548) slot 4's last.
    const struct {
        std::int32_t x, y;
        const char* file; // written by the click, or null
    } cases[] = {
        {470, 250, nullptr},        {469, 368, "SAVEGAME01.X"}, {580, 200, "SAVEGAME02.X"},
        {844, 548, "SAVEGAME04.X"}, {300, 374, nullptr},
    };
    for (const auto& c : cases) {
        ClickPanelButton(0);
        ASSERT_EQ(CameraId(), 6u);
        ClickAt(c.x, c.y);
        // All four files are looked at, so a click that wrote the wrong slot is caught as well.
        // Removing them gives the next case empty slots again.
        for (const char* file : {"SAVEGAME01.X", "SAVEGAME02.X", "SAVEGAME03.X", "SAVEGAME04.X"}) {
            const bool expected = c.file != nullptr && std::string(file) == c.file;
            EXPECT_EQ(std::filesystem::exists(file), expected) << file << " after a click at " << c.x << "," << c.y;
            std::filesystem::remove(file);
        }
        if (c.file == nullptr) {
            EXPECT_EQ(CameraId(), 6u) << "still on the save screen";
            // A click in the gap leaves the player on the save screen, and the next case needs the
            // panel, which is reached from the lab.
            ClickAt(kBackX, kBackY);
        }
        ASSERT_EQ(RoomFile(), "Lab.x");
    }
}

TEST_F(MenuScreenTest, BackAreasReturnToTheGame)
{
    // Takes points from the back areas of all three screens. On the exit screen they span x 644 to
    // 749 and y 389 to 453.
    const struct {
        int button;
        std::int32_t x, y;
    } cases[] = {{0, 225, 629}, {1, 325, 656}, {2, 644, 389}, {2, 749, 453}};
    for (const auto& c : cases) {
        ClickPanelButton(c.button);
        ASSERT_EQ(RoomFile(), "GUI.X");
        ClickAt(c.x, c.y);
        EXPECT_EQ(RoomFile(), "Lab.x") << "button " << c.button << " at " << c.x << "," << c.y;
        EXPECT_TRUE(game_->GetInventory()->IsEnabled());
    }
}

TEST_F(MenuScreenTest, ExitScreenShowsTheHotPointerOverItsBackArea)
{
    ClickPanelButton(2);
    EXPECT_EQ(CameraId(), 5u);
    // Lies between the two points of the exit screen's back area used in the test above, so the
    // pointer has to change without a click.
    MoveTo(700, 420);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 10);
    ClickAt(kSlot1X, kSlot1Y);
    EXPECT_EQ(RoomFile(), "GUI.X") << "only the back area leaves";
}

TEST_F(MenuScreenTest, MainMenuLoadScreenRestoresAClickedSlotAndIgnoresOtherClicks)
{
    game_->SetReturnPoint("Lab.x", 2, 300, 500);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME03.X"));
    // Camera 4 is the load screen reached from the main menu, not the one the panel opens on
    // camera 7.
    Enter("GUI.X", 4);
    // Neither the other screens' back area nor the empty slot 1 may do anything here, and one
    // check after both clicks covers them.
    ClickAt(kBackX, kBackY);
    ClickAt(kSlot1X, kSlot1Y);
    EXPECT_EQ(RoomFile(), "GUI.X");
    // Below the gap at y 374 and in the left column, so this is slot 3, the one written above.
    ClickAt(300, 450);
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(Flags(), (FlagList{{11, 1}, {3, -4}}));
}

// The player's saves live apart from the game's data: the directory is made on the first save,
// private to the player, and the load screen reads the slots from there.
TEST_F(MenuScreenTest, SlotsLiveInTheSavesDirectoryMadePrivateOnTheFirstSave)
{
    const std::filesystem::path saves = std::filesystem::current_path() / "xdg" / "korvath" / "saves";
    game_->SetSavesDirectory(saves);
    ClickPanelButton(0);
    ClickAt(kSlot2X, kSlot2Y);
    EXPECT_TRUE(std::filesystem::exists(saves / "SAVEGAME02.X"));
    EXPECT_FALSE(std::filesystem::exists("SAVEGAME02.X")) << "nothing is written beside the data";
    // None of the three directories exists beforehand, so each one made on the way has to be
    // private, not just the last.
    for (const std::filesystem::path& made : {saves, saves.parent_path(), saves.parent_path().parent_path()}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        // The mask drops the file type bits and leaves the permissions, where 0700 gives access to
        // the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(RoomFile(), "Lab.x");

    // Moves flag 11 away from its saved value 1, so the final comparison shows that the slot was
    // really read.
    SetFlags({{11, 5}});
    ClickPanelButton(1);
    EXPECT_EQ(Pixel(580, 200), PanelData::kSlotColour) << "the load screen finds the slot there";
    ClickAt(kSlot2X, kSlot2Y);
    EXPECT_EQ(Flags(), (FlagList{{11, 1}, {3, -4}}));
}

// A saves directory that cannot be made (here a file stands in its way, which even root cannot
// write through): the player stays on the save screen and is told, the old slot is untouched.
TEST_F(MenuScreenTest, ASaveThatCannotBeWrittenKeepsThePlayerOnTheScreenAndSaysSo)
{
    // The temporary stream closes at the end of this statement, so the file is in place before any
    // directory is made.
    std::ofstream("korvath") << "not a directory";
    game_->SetSavesDirectory(std::filesystem::current_path() / "korvath" / "saves");
    ClickPanelButton(0);
    // Capturing starts after the screen has opened, so only what the click reports is counted.
    testing::internal::CaptureStderr();
    ClickAt(kSlot1X, kSlot1Y);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME01.X"), 1) << errors;
    EXPECT_EQ(RoomFile(), "GUI.X");
    EXPECT_EQ(CameraId(), 6u);
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), SaveScreen::kNotSavedLine);

    ClickAt(kBackX, kBackY);
    EXPECT_EQ(RoomFile(), "Lab.x") << "the back area still leaves";
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), "") << "the line goes with the screen";
    EXPECT_TRUE(game_->GetInventory()->IsEnabled()) << "the way back runs to its end";
}

} // namespace

namespace {

// The lines the slots' font drew this frame, with their colours.
std::vector<std::pair<std::string, std::uint32_t>> SlotLinesDrawn(const platform::DrawLog& draws)
{
    // Takes each text in the log in the order it was drawn, so an expected list has to name the
    // lines in that order.
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    for (const auto& text : draws.texts)
        lines.emplace_back(text.text, text.colour);
    return lines;
}

// Local time is what a slot shows; a fixed zone makes the expected text fixed.
class UtcZone {
public:
    // Remembers the zone, switches to UTC and calls tzset, without which the C library may go on
    // using the old zone.
    UtcZone()
    {
        if (const char* zone = std::getenv("TZ")) previous_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Puts the zone back for the tests that follow. With nothing remembered the variable is
    // removed, not set to an empty string.
    ~UtcZone()
    {
        if (previous_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous_.c_str(), 1);
        tzset();
    }

private:
    // A copy, because the text getenv points to may change once setenv replaces the variable.
    std::string previous_;
};

TEST_F(MenuScreenTest, SlotsSayWhereAndWhenADamagedOneSaysSoAndTheSlotUnderTheCursorLights)
{
    // Has to live until the test ends, since the slots' times are turned into text while frames
    // are drawn. An early return by ASSERT restores the zone too.
    const UtcZone utc;
    // A slot names a place of the game's data.
    StandInRoom("Mine.x", 2, {1});
    // Mine.x has cameras 1 and 2, so camera 1 is valid. A camera its room lacks would make the
    // slot damaged.
    game_->SetReturnPoint("Mine.x", 1, 320, 540);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    // 4 March 2026, 05:06:07 UTC.
    std::filesystem::last_write_time(
        "SAVEGAME01.X", std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1772600767))));
    // The object is cut off before its closing brace, so the file exists but cannot be parsed.
    std::ofstream("SAVEGAME03.X", std::ios::binary) << "xof 0303txt 0032\nD3DX_GAMEINFO { \"Mine.x\"; 1;";

    ClickPanelButton(1);
    // Away from all slots, so that no line is drawn in the hover colour.
    MoveTo(900, 700);
    const auto lines = SlotLinesDrawn(device_.Draws());
    // Slot 1's two lines come before slot 3's. The empty slots 2 and 4 add none on the load
    // screen, and the seconds of the file's time are not shown.
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"The old mine", SlotScreen::kLineColour},
        {"04 Mar 2026, 05:06", SlotScreen::kLineColour},
        {"Damaged", SlotScreen::kDamagedColour},
        {"cannot be read", SlotScreen::kDamagedColour},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Pixel(205, 200), PanelData::kSlotColour);
    EXPECT_EQ(Pixel(205, 380), PanelData::kSlotColour) << "a damaged slot is not an empty one";
    EXPECT_EQ(Pixel(580, 200), roomfiles::PlayRooms::kMenuColour);

    MoveTo(kSlot1X, kSlot1Y);
    const auto hovered = SlotLinesDrawn(device_.Draws());
    ASSERT_EQ(hovered.size(), 4u);
    // The cursor is over slot 1, so its two lines light up while slot 3's keep the damaged colour.
    EXPECT_EQ(hovered[0].second, SlotScreen::kHoverColour);
    EXPECT_EQ(hovered[1].second, SlotScreen::kHoverColour);
    EXPECT_EQ(hovered[2].second, SlotScreen::kDamagedColour);

    // The damaged slot loads nothing and keeps the player on the screen.
    testing::internal::CaptureStderr();
    ClickAt(300, 450);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SAVEGAME03.X"), std::string::npos);
    EXPECT_EQ(RoomFile(), "GUI.X");
}

// With all slots empty nothing is written on the save screen until the cursor is over one, and
// then only that slot has a line.
TEST_F(MenuScreenTest, AnEmptySlotOnTheSaveScreenSaysWhatAClickDoesThereOnlyUnderTheCursor)
{
    ClickPanelButton(0);
    MoveTo(900, 700);
    EXPECT_TRUE(SlotLinesDrawn(device_.Draws()).empty());
    MoveTo(kSlot2X, kSlot2Y);
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"save here", SlotScreen::kHoverColour}};
    EXPECT_EQ(SlotLinesDrawn(device_.Draws()), expected);
}

} // namespace
