#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "input/Sound.h"
#include "input/SoundPlayer.h"
#include "model/Character.h"
#include "room/Room.h"
#include "room/RoomFiles.h"
#include "room/RoomRecords.h"
#include "scripts/EventScript.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/CommandList.h"
#include "sequence/SequencePlayer.h"

namespace {

using platform::XOutputObject;
namespace rf = roomfiles;

constexpr std::uint32_t kHallRoom = 3;
constexpr std::uint32_t kHallMusic = 60;
constexpr std::uint32_t kYardMusic = 61;

// A script that leaves for the yard as soon as its camera is shown, as a story script does when
// the player arrives somewhere they cannot stay.
class LeaveForTheYard final : public EventScript {
public:
    explicit LeaveForTheYard(const ScriptContext& context)
        : EventScript(context)
    {}
    int Activate() override
    {
        Play({{.type = CommandType::ChangeRoom, .text = "Yard.x", .p1 = 1, .p2 = 300, .p3 = 600}});
        return 0;
    }
};

// The game in a start room, with a hall (two cameras, its own music) and a yard (its own music).
class RoomChangeTest : public gametest::GameTest {
protected:
    void SetUp() override
    {
        testfiles::WriteBytes("one.dds",
                              testfiles::MakeDds(4, 2, testfiles::DdsKind::X8R8G8B8, testfiles::Solid(0xFF102030u)));
        testfiles::WriteBytes("hall.wav", testfiles::MakeWav(5000));
        testfiles::WriteBytes("yard.wav", testfiles::MakeWav(5000));
        WriteRoom("GUI.X", "", 0, 1, 1);
        WriteRoom("Hall.x", "hall.wav", kHallMusic, kHallRoom, 2);
        WriteRoom("Yard.x", "yard.wav", kYardMusic, 4, 1);
        StartGameWithData();
        for (int frame = 0; frame < 3 && !game_->GetCursor()->IsShown(); ++frame)
            Frame(1000);
        ASSERT_NE(game_->GetRoom()->Header(), nullptr) << "the start room should have loaded";
    }

    static void WriteRoom(const std::string& file, const std::string& music, std::uint32_t musicId,
                          std::uint32_t roomId, std::uint32_t cameras)
    {
        std::vector<XOutputObject> views;
        for (std::uint32_t camera = 1; camera <= cameras; ++camera)
            views.push_back(rf::Camera(camera, "one.dds"));
        XOutputObject room = rf::RoomInfo(file, music, musicId, roomId);
        room.AddChild(rf::List("D3DX_CAMERALIST", std::move(views)));
        rf::WriteFile(file, rf::TextForm({std::move(room)}));
    }

    void Play(std::initializer_list<SequenceCommand> commands)
    {
        game_->GetSequencePlayer()->PlayCommands(std::vector<SequenceCommand>(commands));
    }

    const Sound* Music(std::uint32_t id) const
    {
        return game_->GetSoundPlayer()->FindSound(static_cast<std::int32_t>(id));
    }
};

// A camera's scripts that leave the room while the room is still showing that camera (on
// arrival, or on a switch) leave a room whose load or switch has not finished. The newer room
// must stand: its music alone plays, and walks go to its camera.
TEST_F(RoomChangeTest, AScriptThatLeavesWhileItsCameraIsShownLeavesForGood)
{
    const struct {
        const char* name;
        std::uint32_t leavingCamera;
        std::vector<SequenceCommand> visit;
    } cases[] = {
        {"on arrival", 1, {{.type = CommandType::ChangeRoom, .text = "Hall.x", .p1 = 1, .p2 = 300, .p3 = 600}}},
        {"on a switch",
         2,
         {{.type = CommandType::ChangeRoom, .text = "Hall.x", .p1 = 1, .p2 = 300, .p3 = 600},
          {.type = CommandType::ChangeRoom, .text = "", .p1 = 2, .p2 = 300, .p3 = 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRegistry& scripts = *game_->GetScriptRegistry();
        scripts.Clear();
        scripts.AddGroup(kHallRoom, static_cast<std::int32_t>(c.leavingCamera))
            ->Append(std::make_unique<LeaveForTheYard>(scripts.Context()));
        Play({{.type = CommandType::ChangeRoom, .text = "GUI.X", .p1 = 1}});

        game_->GetSequencePlayer()->PlayCommands(c.visit);

        const Room* room = game_->GetRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->Header(), nullptr);
        EXPECT_EQ(room->Header()->file, "Yard.x");
        EXPECT_EQ(room->CurrentCameraRecord()->cameraId, 1u);
        EXPECT_EQ(Music(kHallMusic), nullptr) << "the hall's music belongs to a room that was left";
        ASSERT_NE(Music(kYardMusic), nullptr);
        EXPECT_TRUE(Music(kYardMusic)->IsPlaying());

        Play({{.type = CommandType::WalkTo, .p2 = 700, .p3 = 650}});
        EXPECT_TRUE(game_->GetPlayer()->IsWalking()) << "the yard's walk map takes the walk";
        Frame();
        game_->GetPlayer()->Stop();
    }
}

} // namespace
