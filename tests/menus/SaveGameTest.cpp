#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "inventory/Inventory.h"
#include "menus/Button.h"
#include "menus/PlayFixture.h"
#include "menus/SaveGame.h"
#include "model/Character.h"

namespace {

using playtest::FlagList;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveGameTest : public playtest::PlayTest {
protected:
    // In the lab with these flags, the return point set there, saved into the slot.
    void SaveInLab(const FlagList& flags, const char* slot = "SAVEGAME01.X")
    {
        Enter("Lab.x", 2, 300, 500);
        SetFlags(flags);
        game_->SetReturnPoint("Lab.x", 2, 300, 500);
        ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write(slot));
    }
    void BackToMenu() { Enter("GUI.X", 1); }
    void Load(const char* slot = "SAVEGAME01.X")
    {
        SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read(slot);
        ASSERT_TRUE(RunUntilIdle());
    }
};

TEST_F(SaveGameTest, RestoresRoomCameraPositionAndEveryFlagInOrder)
{
    const FlagList saved = {{5, 1}, {11, 1}, {3, -7}, {20, 1}, {27, -2147483647 - 1}};
    SaveInLab(saved);
    const std::string text = ReadAll("SAVEGAME01.X");
    for (const char* part : {"template D3DX_GAMEINFO", "<3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>", "STRING File;",
                             "DWORD VALUE;", "D3DX_GAMEINFO SaveGameData", "\"Lab.x\""}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }

    BackToMenu();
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

    Load();
    EXPECT_EQ(Flags(), saved) << "restoring twice gives the same flags";
}

TEST_F(SaveGameTest, AGameWithoutFlagsRestoresOnlyThePlace)
{
    game_->GetFlags()->Clear();
    SaveInLab({});
    EXPECT_EQ(ReadAll("SAVEGAME01.X").find("SaveGameFlag"), std::string::npos);
    BackToMenu();
    SetFlags({{11, 1}});
    Load();
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(Flags(), FlagList{});
}

TEST_F(SaveGameTest, SavingIntoAUsedSlotReplacesItWhole)
{
    SaveInLab({{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}});
    game_->GetFlags()->Clear();
    SetFlags({{17, 1}});
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME02.X"));
    EXPECT_EQ(ReadAll("SAVEGAME01.X"), ReadAll("SAVEGAME02.X"));
}

TEST_F(SaveGameTest, TheHeldItemComesBackOnTheCursorWhileFlagOneStaysAbsent)
{
    Enter("Lab.x", 2);
    game_->SetCursorKind(13);
    SetFlags({{13, 1}});
    game_->SetReturnPoint("Lab.x", 2, 300, 500);
    ASSERT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X"));
    game_->SetCursorKind(0);
    BackToMenu();
    Load();
    EXPECT_EQ(game_->GetCursor()->GetKind(), 13);
    EXPECT_EQ(Flags(), (FlagList{{13, 1}}));
}

TEST_F(SaveGameTest, UnusableFilesRestoreNothing)
{
    SaveInLab({{11, 1}});
    const std::string good = ReadAll("SAVEGAME01.X");
    const auto withRoom = [&](const std::string& room) {
        std::string text = good;
        text.replace(text.find("\"Lab.x\""), 7, "\"" + room + "\"");
        return text;
    };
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
    };
    BackToMenu();
    SetFlags({{5, 1}});
    const FlagList before = Flags();
    for (const auto& c : cases) {
        roomfiles::WriteFile("SAVEGAME03.X", c.content);
        testing::internal::CaptureStderr();
        SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME03.X");
        const std::string errors = testing::internal::GetCapturedStderr();
        Frame();
        EXPECT_TRUE(game_->GetCursor()->IsShown()) << c.name << ": no sequence queued";
        EXPECT_EQ(RoomFile(), "GUI.X") << c.name;
        EXPECT_EQ(Flags(), before) << c.name;
        EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME03.X"), 1) << c.name << ": " << errors;
    }
    testing::internal::CaptureStderr();
    SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Read("SAVEGAME04.X");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an empty slot is no error";
}

// A full disk while saving: the file size limit cuts the write short, as a full disk would.
TEST_F(SaveGameTest, ASaveThatFailsBeforeItsRenameLeavesTheOldSlotByteForByte)
{
    SaveInLab({{11, 1}});
    const std::string old = ReadAll("SAVEGAME01.X");
    SetFlags({{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}});

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    testing::internal::CaptureStderr();
    const bool written = SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer()).Write("SAVEGAME01.X");
    const std::string errors = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll("SAVEGAME01.X"), old);
    EXPECT_FALSE(std::filesystem::exists("SAVEGAME01.X.tmp"));
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "SAVEGAME01.X"), 1) << errors;
}

} // namespace
