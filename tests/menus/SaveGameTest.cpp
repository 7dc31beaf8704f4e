/*
 * Writes saves, reads them back and checks that the place, the flags and the held item return, and
 * that unusable files change nothing. Most tests go through SaveInLab, BackToMenu and Load: the
 * save takes the return point and flags, the menu moves the game elsewhere, and the load queues a
 * sequence that has to run to its end before anything is checked. Others put bytes, a FIFO, a
 * directory or a link in a slot's place. The last group looks at the writing itself, with a write
 * cut short and a child process killed during its saves.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "inventory/Inventory.h"
#include "menus/Autosave.h"
#include "menus/Button.h"
#include "menus/PlayFixture.h"
#include "menus/SaveGame.h"
#include "model/Character.h"
#include "platform/Math.h"

namespace {

using playtest::FlagList;

using testfiles::ReadAll;

// A save of the place alone, as the game writes it.
std::string PlaceSaved(const std::string& room, std::uint32_t camera, std::uint32_t x = 300, std::uint32_t y = 500)
{
    // Puts the template in front of a single object without a name. For Lab.x and camera 2 the
    // object reads D3DX_GAMEINFO { "Lab.x"; 2; 300; 500; }. The numbers are unsigned and not
    // checked, so a test can pass a place that no game would save.
    return "xof 0303txt 0032\ntemplate D3DX_GAMEINFO {\n <3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>\n"
           " STRING File;\n DWORD CameraID;\n DWORD XPOS;\n DWORD YPOS;\n [...]\n}\n"
           "D3DX_GAMEINFO { \"" +
           room + "\"; " + std::to_string(camera) + "; " + std::to_string(x) + "; " + std::to_string(y) + "; }\n";
}

// Every SaveGame here is a temporary built from the running game, its flags and its sequence
// player, so no state is carried from one save or load to the next except through those three and
// the file.
class SaveGameTest : public playtest::PlayTest {
protected:
    // In the lab with these flags, the return point set there, saved into the slot.
    void SaveInLab(const FlagList& flags, const char* slot = "SAVEGAME01.X")
    {
        // The flags are set through the room, so it has to be entered first. They are added to
        // what is already there; a test that needs exact contents clears them beforehand. The
        // return point is set by hand because no menu screen does it here.
        Enter("Lab.x", 2, 300, 500);
        SetFlags(flags);
        game_->SetReturnPoint("Lab.x", 2, 300, 500);
        ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write(slot));
    }
    // Leaves the lab, so that a load has to change the room to pass.
    void BackToMenu() { Enter("GUI.X", 1); }
    void Load(const char* slot = "SAVEGAME01.X")
    {
        // Read only queues the restore. The SaveGame object is gone after this statement, while
        // the sequence still has to run for the room and flags to change.
        SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read(slot);
        ASSERT_TRUE(RunUntilIdle());
    }
};

TEST_F(SaveGameTest, RestoresRoomCameraPositionAndEveryFlagInOrder)
{
    // The keys are out of order on purpose, because the order has to survive too. The last value
    // is the smallest 32-bit integer, written as a difference since 2147483648 does not fit an
    // int.
    const FlagList saved = {{5, 1}, {11, 1}, {3, -7}, {20, 1}, {27, -2147483647 - 1}};
    SaveInLab(saved);
    const std::string text = ReadAll("SAVEGAME01.X");
    for (const char* part : {"template D3DX_GAMEINFO", "<3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>", "STRING File;",
                             "DWORD VALUE;", "D3DX_GAMEINFO SaveGameData", "\"Lab.x\""})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

    BackToMenu();
    // Gives flag 5 another value and adds flag 40, and the lines below turn off the inventory and
    // its save button. Each of these has to be undone by the load.
    SetFlags({{5, 9}, {40, 1}});
    game_->GetInventory()->SetEnabled(false);
    game_->GetInventory()->GetSaveButton()->SetEnabled(false);
    Load();

    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(CameraId(), 2u);
    EXPECT_EQ(Flags(), saved);
    Point2 at;
    ASSERT_TRUE(game_->GetPlayer()->GetScreenPosition(&at));
    EXPECT_NEAR(at.x, 300.0f, 1.5f);
    EXPECT_NEAR(at.y, 500.0f, 1.5f);
    EXPECT_TRUE(game_->GetInventory()->IsEnabled());
    EXPECT_TRUE(game_->GetInventory()->GetSaveButton()->IsEnabled());

    // This time the game is already in the saved state, which would show flags being added twice.
    Load();
    EXPECT_EQ(Flags(), saved) << "restoring twice gives the same flags";
}

TEST_F(SaveGameTest, AGameWithoutFlagsRestoresOnlyThePlace)
{
    // Removes whatever flags the start of the game has set, so the save really has none.
    game_->GetFlags()->Clear();
    SaveInLab({});
    EXPECT_EQ(ReadAll("SAVEGAME01.X").find("SaveGameFlag"), std::string::npos);
    BackToMenu();
    // The file holds no flag to overwrite this one, so it goes away only if the restore clears the
    // flags first.
    SetFlags({{11, 1}});
    Load();
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(Flags(), FlagList{});
}

TEST_F(SaveGameTest, SavingIntoAUsedSlotReplacesItWhole)
{
    // Five flags make a longer file than the single one saved next. If the old contents were not
    // replaced whole, their tail would remain.
    SaveInLab({{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}});
    game_->GetFlags()->Clear();
    SetFlags({{17, 1}});
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    // Slot 2 gets the same state in a fresh file, which makes it the measure for what slot 1
    // should hold.
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME02.X"));
    EXPECT_EQ(ReadAll("SAVEGAME01.X"), ReadAll("SAVEGAME02.X"));
}

TEST_F(SaveGameTest, TheHeldItemComesBackOnTheCursorAndInFlagOne)
{
    Enter("Lab.x", 2);
    // The item is held on the cursor, and the save takes it from there.
    game_->SetCursorKind(13);
    SetFlags({{13, 1}});
    game_->SetReturnPoint("Lab.x", 2, 300, 500);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    // Empties the cursor after the save, so kind 13 can come only from the file.
    game_->SetCursorKind(0);
    BackToMenu();
    Load();
    EXPECT_EQ(game_->GetCursor()->GetKind(), 13);
    // Flag 1 was not set before the save. It carries the kind of the held item and comes after the
    // flags that were there.
    EXPECT_EQ(Flags(), (FlagList{{13, 1}, {1, 13}}));
}

TEST_F(SaveGameTest, UnusableFilesRestoreNothing)
{
    SaveInLab({{11, 1}});
    const std::string good = ReadAll("SAVEGAME01.X");
    // Replaces the room's name in an otherwise good save, so that the name is the only thing
    // wrong. The 7 is the length of "Lab.x" with its quotes.
    const auto withRoom = [&](const std::string& room) {
        std::string text = good;
        text.replace(text.find("\"Lab.x\""), 7, "\"" + room + "\"");
        return text;
    };
    // All that comes before the saved place, used to build a file that has flags but no place.
    const std::string templates = good.substr(0, good.find("D3DX_GAMEINFO SaveGameData"));
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"no game info", templates + "D3DX_SAVEFLAG SaveGameFlag { 11; 1; }\n"},
        {"absolute path", withRoom("/etc/passwd")},
        {"parent directory", withRoom("../x")},
        {"directory part", withRoom("rooms/Lab.x")},
        {"empty room", withRoom("")},
        {"not an X file", "SAVEGAME"},
        {"a room the data does not have", PlaceSaved("Nowhere.x", 1)},
        {"a camera its room does not have", PlaceSaved("Lab.x", 99)},
    };
    BackToMenu();
    // A flag of the current game that each failed load has to leave alone.
    SetFlags({{5, 1}});
    const FlagList before = Flags();
    for (const auto& c : cases) {
        roomfiles::WriteFile("SAVEGAME03.X", c.content);
        testing::internal::CaptureStderr();
        SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME03.X");
        const std::string errors = testing::internal::GetCapturedStderr();
        Frame();
        // A queued restore would hide the cursor, so a visible one after a frame shows that the
        // file was refused before anything started.
        EXPECT_TRUE(game_->GetCursor()->IsShown()) << c.name << ": no sequence queued";
        EXPECT_EQ(RoomFile(), "GUI.X") << c.name;
        EXPECT_EQ(Flags(), before) << c.name;
        // One line for each failure: the player's log names the slot, and does not repeat it.
        EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME03.X"), 1) << c.name << ": " << errors;
    }
    testing::internal::CaptureStderr();
    // This slot has no file, which is the normal state of an unused slot and so is passed over
    // without a message, unlike the damaged ones above.
    SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME04.X");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an empty slot is no error";
}

// A save is outside input: every number in it may be at the edge of its type. Whatever it
// holds, the restore runs to its end without overflow and the game goes on drawing frames.
TEST_F(SaveGameTest, NumbersAtTheEdgesOfTheirTypesRestoreWithoutHarm)
{
    // The values pass through the game's own save, so writing them is tested as well as reading
    // them.
    const struct {
        const char* name;
        std::int32_t camera, x, y;
        FlagList flags;
    } cases[] = {
        {"largest position", 2, INT_MAX, INT_MAX, {{11, 1}}},
        {"smallest position", 2, INT_MIN, INT_MIN, {{11, 1}}},
        {"position -1", 2, -1, -1, {{11, 1}}},
        {"no such camera", INT_MAX, 300, 500, {{11, 1}}},
        {"flag values at both ends", 2, 300, 500, {{5, INT_MIN}, {6, INT_MAX}, {INT_MIN, 1}, {INT_MAX, -1}}},
        {"countdown start far in the future", 2, 300, 500, {{27, INT_MAX}, {40, 1}}},
        {"held item beyond every item", 2, 300, 500, {{1, INT_MAX}}},
        {"held item below every item", 2, 300, 500, {{1, INT_MIN}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("Lab.x", 2, 300, 500);
        // Clears what the previous case restored, since SetFlags alone would leave those flags in
        // place.
        game_->GetFlags()->Clear();
        SetFlags(c.flags);
        game_->SetReturnPoint("Lab.x", c.camera, c.x, c.y);
        // A case with flag 1 also puts its value on the cursor, because the save takes the held
        // item from there.
        if (const auto held = std::find_if(c.flags.begin(), c.flags.end(), [](auto f) { return f.first == 1; });
            held != c.flags.end())
            game_->SetCursorKind(held->second);
        ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
        game_->SetCursorKind(0);
        BackToMenu();
        testing::internal::CaptureStderr();
        Load();
        // Messages are allowed here and thrown away. What counts is that the load comes to an end.
        testing::internal::GetCapturedStderr();
        // One second of play in steps of 50 ms, so a bad position or a far countdown has time to
        // have its effect.
        for (int frame = 0; frame < 20; ++frame)
            Frame(50);
        EXPECT_TRUE(game_->GetCursor()->IsShown());
        // Sends the player towards a point from wherever the restore has put him, then runs two
        // more seconds. There is no further check: getting through the frames is the result.
        MoveTo(500, 400);
        Click();
        for (int frame = 0; frame < 40; ++frame)
            Frame(50);
    }
}

// A save may put Vex anywhere; he is put at the floor point nearest the saved one, where a
// click on the floor reaches him again.
TEST_F(SaveGameTest, ASaveThatPlacesVexOffTheFloorPutsHimAtTheNearestFloorPoint)
{
    // One wall in the middle of the screen, x 200 to 700 and y 400 to 600. The rest of the floor
    // is free, so there is a way round it.
    constexpr std::uint32_t kTop = 400, kLeft = 200, kBottom = 600, kRight = 700;
    platform::XOutputObject camera = roomfiles::Camera(1, "Lab.dds");
    camera.AddChild(roomfiles::List("D3DX_OBSTACLELIST", {roomfiles::Obstacle(kTop, kLeft, kBottom, kRight)}));
    platform::XOutputObject info = roomfiles::RoomInfo("Walled.x", "", 0, 2);
    info.AddChild(roomfiles::List("D3DX_CAMERALIST", {std::move(camera)}));
    roomfiles::WriteFile("Walled.x", roomfiles::TextForm({std::move(info)}));
    // The game's own projection, under which the camera sees its horizon.
    device_.SetTransform(platform::TransformKind::Projection,
                         platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
    struct Case {
        const char* name;
        std::uint32_t x, y;
        float farthest; // from the saved point, once on the screen
    };
    // The limits follow from the wall: (450, 500) is 100 pixels from its top and bottom edges and
    // 250 from its sides, so the nearest floor is 100 away and 1.5 is left for rounding. At the
    // top edge only the rounding remains. The far corners get the height of the screen.
    const Case cases[] = {
        {"the top left corner, above the horizon", 0, 0, 768.0f}, {"in a wall", 450, 500, 101.5f},
        {"far beyond the screen", INT_MAX, INT_MAX, 768.0f},      {"beyond the screen by one", 1024, 700, 1.5f},
        {"at the wall's edge, inside", 450, kTop, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackToMenu();
        roomfiles::WriteFile("SAVEGAME02.X", PlaceSaved("Walled.x", 1, c.x, c.y));
        testing::internal::CaptureStderr();
        Load("SAVEGAME02.X");
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(RoomFile(), "Walled.x");
        // The move is reported once and names the room, so that a wrong place in a save can be
        // traced.
        EXPECT_EQ(testfiles::CountLinesContaining(errors, "off the floor"), 1) << errors;
        EXPECT_EQ(testfiles::CountLinesContaining(errors, "Walled.x"), 1) << errors;
        Point2 at;
        ASSERT_TRUE(game_->GetPlayer()->GetScreenPosition(&at));
        EXPECT_TRUE(at.x >= 0 && at.x < 1024 && at.y >= 0 && at.y < 768) << at.x << ", " << at.y;
        // The wall's edges count as wall, so a player standing exactly on one fails too.
        EXPECT_FALSE(at.x >= kLeft && at.x <= kRight && at.y >= kTop && at.y <= kBottom) << at.x << ", " << at.y;
        // Brings the saved point onto the screen before measuring: INT_MAX in both becomes (1023,
        // 767), and (1024, 700) becomes (1023, 700).
        const Point2 onScreen{std::min(static_cast<float>(c.x), 1023.0f), std::min(static_cast<float>(c.y), 767.0f)};
        EXPECT_LE((at - onScreen).Length(), c.farthest) << at.x << ", " << at.y;

        // A free point to the right of the wall. Reaching it shows that he was put on floor that
        // is joined to the rest, not into a closed pocket.
        MoveTo(850, 300);
        Click();
        // The count ends the loop should he walk on without arriving, and the check below then
        // fails instead of the test hanging.
        for (int frame = 0; frame < 5000 && game_->GetPlayer()->IsWalking(); ++frame)
            Frame(100);
        EXPECT_FALSE(game_->GetPlayer()->IsWalking());
        ASSERT_TRUE(game_->GetPlayer()->GetScreenPosition(&at));
        EXPECT_NEAR(at.x, 850.0f, 2.0f) << "a click on the floor brings him there";
        EXPECT_NEAR(at.y, 300.0f, 2.0f);
    }
    BackToMenu();
    // Left of the wall and below it, so the place is good as it stands and nothing may be
    // reported.
    roomfiles::WriteFile("SAVEGAME02.X", PlaceSaved("Walled.x", 1, 150, 650));
    testing::internal::CaptureStderr();
    Load("SAVEGAME02.X");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a place on the floor stands";
}

// A click on a slot that is no file shows it damaged and returns at once, whatever stands there.
TEST_F(SaveGameTest, ASlotThatIsNoFileIsDamagedAndReadWithoutWaiting)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Opening a FIFO to read normally blocks until someone opens it for writing, which would
    // freeze the game on a click. A directory can be opened on some systems but not read as a
    // file.
    const Case cases[] = {
        {"a FIFO", [] { ASSERT_EQ(mkfifo("SAVEGAME03.X", 0600), 0); }, "is a FIFO"},
        {"a directory", [] { std::filesystem::create_directory("SAVEGAME03.X"); }, "is a directory"},
    };
    BackToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // The summary has to return as well, since the slot screens ask for it without any click.
        EXPECT_EQ(SaveGame::Summarize("SAVEGAME03.X", *game_).state, SlotSummary::State::Damaged);
        testing::internal::CaptureStderr();
        // The file name goes along with the action, so the helper knows which path the read is
        // waiting on.
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting(
            [this] { SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME03.X"); },
            "SAVEGAME03.X"));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME03.X"), 1) << errors;
        EXPECT_EQ(testfiles::CountLinesContaining(errors, c.reason), 1) << errors;
        Frame();
        EXPECT_EQ(RoomFile(), "GUI.X");
        // Frees the name for the next case. This removes an empty directory as well as a FIFO.
        std::filesystem::remove("SAVEGAME03.X");
    }
}

// A slot linked elsewhere (a dotfile manager's) stays a link, and the file it names is the save.
TEST_F(SaveGameTest, ALinkedSlotStaysALinkToTheSave)
{
    std::filesystem::create_directory("kept");
    // The link points to a file that does not exist yet, so the first save has to create it
    // through the link.
    std::filesystem::create_symlink("kept/first.X", "SAVEGAME01.X");
    SaveInLab({{11, 1}});
    EXPECT_TRUE(std::filesystem::is_symlink("SAVEGAME01.X"));
    EXPECT_NE(ReadAll("kept/first.X").find("\"Lab.x\""), std::string::npos);
    // symlink_status does not follow links, so a leftover link would be found even if its target
    // were missing. The temporary file may remain neither beside the link nor beside the file it
    // names.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("SAVEGAME01.X.tmp")));
    EXPECT_FALSE(std::filesystem::exists("kept/first.X.tmp"));
}

// A full disk while saving: the file size limit cuts the write short, as a full disk would.
TEST_F(SaveGameTest, ASaveThatFailsBeforeItsRenameLeavesTheOldSlotByteForByte)
{
    SaveInLab({{11, 1}});
    const std::string old = ReadAll("SAVEGAME01.X");
    // Makes the new state differ from the old one, so an overwritten slot could not pass for the
    // old file.
    SetFlags({{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}});

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered, and to less than a save needs. The hard limit stays, so the
    // old value can be set again afterwards.
    tight.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    testing::internal::CaptureStderr();
    const bool written = SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X");
    const std::string errors = testing::internal::GetCapturedStderr();
    // The limit covers the whole process, so it is lifted before the checks read files or print
    // anything.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll("SAVEGAME01.X"), old);
    EXPECT_FALSE(std::filesystem::exists("SAVEGAME01.X.tmp"));
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME01.X"), 1) << errors;
}

// A child saves into one file over and over, two states in turn, and is killed at random
// moments. Whatever the moment, the file holds one of the two saves whole, and the next save
// goes through as if nothing had happened. The slots and the autosave are written alike.
TEST_F(SaveGameTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewSaveWhole)
{
    constexpr int kKills = 200;
    using Writer = std::function<bool()>;
    // Shared by all autosaves of the test, while the slot writer builds a new SaveGame each time.
    Autosave autosave(*game_, *game_->GetFlags(), *game_->GetSequencePlayer());
    const auto slot = [&]() {
        return SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X");
    };
    const auto automatic = [&]() {
        return autosave.Write(game_->ReturnPoint());
    };
    const struct {
        const char* file;
        Writer write;
    } cases[] = {{"SAVEGAME01.X", slot}, {Autosave::kFile, automatic}};
    // Also sets the return point, which both writers need, and creates the first slot file.
    SaveInLab({{11, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Only flag 12 changes between saves, so value 1 and value 2 stand for two known files.
        const auto saveWithFlag = [&](std::int32_t value) {
            SetFlags({{12, value}});
            return c.write();
        };
        ASSERT_TRUE(saveWithFlag(1));
        const std::string first = ReadAll(c.file);
        ASSERT_TRUE(saveWithFlag(2));
        const std::string second = ReadAll(c.file);
        // If the two saves were alike, the comparison after each kill could not tell a good file
        // from a stale one.
        ASSERT_NE(first, second);
        const std::string temporary = std::string(c.file) + ".tmp";

        // The fixed seed repeats the same delays in each run. Where a kill falls within a save
        // still depends on the machine.
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> delayUs(0, 4000);
        int midWrite = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            // The child uses this pipe to tell that its first save is done, so the delay is
            // counted from a point where it is already saving.
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                // Turn 0 writes value 1, turn 1 value 2, turn 2 value 1 again, until the kill. A
                // failed save ends the child with _exit, which skips the parent's exit handlers
                // and buffered output that it inherited.
                for (std::int32_t turn = 0;; ++turn) {
                    if (!saveWithFlag(1 + turn % 2)) _exit(1);
                    if (turn == 0 && write(ready[1], "!", 1) != 1) _exit(1);
                }
            }
            // With its own copy of the writing end closed, the parent's read returns 0 if the
            // child dies early, instead of waiting without end.
            close(ready[1]);
            char signal = 0;
            ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child saved once";
            close(ready[0]);
            usleep(static_cast<useconds_t>(delayUs(random)));
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // A child that left through _exit has not ended by a signal, so a save that failed in
            // it is noticed here.
            ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child stopped by itself";

            const std::string saved = ReadAll(c.file);
            ASSERT_TRUE(saved == first || saved == second) << "kill " << kill << " tore the file:\n" << saved;
            // A temporary file left behind means that the kill came before the save was finished.
            midWrite += std::filesystem::exists(temporary) ? 1 : 0;
            // What the killed save left behind does not stand in the way of the next one.
            ASSERT_TRUE(saveWithFlag(2)) << "kill " << kill;
            // The child worked on its own copy of the game, so the parent still saves its own
            // state, and value 2 has to give the second file exactly.
            ASSERT_EQ(ReadAll(c.file), second) << "kill " << kill;
            ASSERT_FALSE(std::filesystem::exists(temporary)) << "kill " << kill;
        }
        // Recorded and not checked, since the number depends on timing. It tells whether the kills
        // really hit saves in progress.
        RecordProperty(std::string("killsMidWrite ") + c.file, midWrite);
        std::printf("%s: %d kills, %d of them while a save was being written\n", c.file, kKills, midWrite);
    }
}

} // namespace

namespace {

TEST_F(SaveGameTest, ASlotIsEmptyUsedOrDamaged)
{
    SaveInLab({{11, 1}});
    const SlotSummary used = SaveGame::Summarize("SAVEGAME01.X", *game_);
    EXPECT_EQ(used.state, SlotSummary::State::Used);
    EXPECT_EQ(used.roomFile, "Lab.x");
    // The time is when the slot was written, compared with the clock to within five seconds.
    EXPECT_NEAR(static_cast<double>(used.savedAt), static_cast<double>(std::time(nullptr)), 5.0);
    EXPECT_EQ(SaveGame::Summarize("SAVEGAME02.X", *game_).state, SlotSummary::State::Empty);

    const std::string valid = ReadAll("SAVEGAME01.X");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // From no bytes at all to a file that parses well but names a place the game cannot enter. All
    // of them count as damaged, and not as empty, because a file is there.
    const Case damaged[] = {
        {"empty", ""},
        {"not an X file", "PK\x03\x04 a zip, perhaps"},
        {"cut in half", valid.substr(0, valid.size() / 2)},
        {"no saved place", "xof 0303txt 0032\n"},
        {"a room outside the data",
         "xof 0303txt 0032\ntemplate D3DX_GAMEINFO {\n <3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>\n"
         " STRING File;\n DWORD CameraID;\n DWORD XPOS;\n DWORD YPOS;\n [...]\n}\n"
         "D3DX_GAMEINFO { \"../../etc/passwd\"; 1; 2; 3; }\n"},
        {"a room the data does not have", PlaceSaved("Nowhere.x", 1)},
        {"a camera its room does not have", PlaceSaved("Lab.x", 99)},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        // The stream closes at the end of the statement, so all bytes are on file before the
        // summary, and truncating removes the previous case.
        std::ofstream("SAVEGAME03.X", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(SaveGame::Summarize("SAVEGAME03.X", *game_).state, SlotSummary::State::Damaged);
    }
    // The directory can take the slot's name only once the last case's file is gone.
    std::filesystem::remove("SAVEGAME03.X");
    std::filesystem::create_directory("SAVEGAME03.X");
    EXPECT_EQ(SaveGame::Summarize("SAVEGAME03.X", *game_).state, SlotSummary::State::Damaged)
        << "a directory in its place";
}

} // namespace
