#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/GameFixture.h"
#include "room/Room.h"
#include "room/RoomFiles.h"
#include "room/RoomRecords.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace playtest {

using FlagList = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A running game with the panel, the menu room and the rooms of roomfiles::PlayRooms, past its
// opening fade.
class PlayTest : public gametest::GameTest {
protected:
    void SetUp() override
    {
        gametest::WriteGameData();
        gametest::PanelData::Write();
        roomfiles::PlayRooms::Write();
        StartGame();
        ASSERT_TRUE(RunUntilIdle()) << "the opening fade is over";
    }

    // Plays the commands as one list and runs frames until it has ended.
    void PlayAndFinish(std::initializer_list<SequenceCommand> commands)
    {
        game_->GetSequencePlayer()->PlayCommands(std::span(commands.begin(), commands.size()));
        ASSERT_TRUE(RunUntilIdle());
    }
    void Enter(const char* room, std::uint32_t camera, std::uint32_t x = 300, std::uint32_t y = 500)
    {
        PlayAndFinish({{.type = CommandType::ChangeRoom, .text = room, .p1 = camera, .p2 = x, .p3 = y},
                       {.type = CommandType::EnableInventory}});
    }
    void SetFlags(const FlagList& flags)
    {
        for (const auto& [key, value] : flags)
            game_->GetRoom()->SetFlag(key, value);
    }
    FlagList Flags() const
    {
        FlagList flags;
        for (const GameFlag* flag = game_->GetFlags()->First(); flag; flag = flag->Next())
            flags.emplace_back(flag->GetKey(), flag->GetValue());
        return flags;
    }
    // A room of the story with only its cameras, each showing the lab's picture: the scripts
    // the game attaches to those cameras run in it.
    static void StandInRoom(const std::string& file, std::uint32_t roomId, const std::vector<std::uint32_t>& cameras)
    {
        std::vector<platform::XOutputObject> views;
        for (std::uint32_t camera : cameras)
            views.push_back(roomfiles::Camera(camera, "Lab.dds"));
        platform::XOutputObject info = roomfiles::RoomInfo(file, "", 0, roomId);
        info.AddChild(roomfiles::List("D3DX_CAMERALIST", std::move(views)));
        roomfiles::WriteFile(file, roomfiles::TextForm({std::move(info)}));
    }
    std::string RoomFile() const { return game_->GetRoom() ? game_->GetRoom()->Header()->file : ""; }
    std::uint32_t CameraId() const { return game_->GetRoom()->CurrentCameraRecord()->cameraId; }
};

} // namespace playtest
