/*
 * Checks that a room file is read into the expected records, and that bad files yield what is
 * usable plus one line on stderr. The fixture writes bytes to a temporary file, reads it with the
 * reader and captures stderr around that call. Good files are compared through the Describe text,
 * while damaged ones are checked by whether a room came back, what was kept and what the line
 * mentions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "RoomFiles.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "state/GameFlags.h"

namespace {

// Puts suite and test name into the path so that tests running side by side do not share a file.
// Parameterised names contain slashes, which would point into directories that do not exist:
// Reader/BadRoomFile becomes Reader_BadRoomFile. Works only inside a running test, where there is
// a current test info.
std::string TempPath(const std::string& name)
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::string(info->test_suite_name()) + "_" + info->name() + "_" + name;
    std::replace(unique.begin(), unique.end(), '/', '_');
    return testing::TempDir() + unique;
}

// Counts newline characters, so a last line without one is not counted.
std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What Describe must print for FullRoom under the fixture's flags. A link prints as ->id, with @x
// of the waypoint it found: ->2@300 shows that the first of two waypoints with id 2 wins over the
// one at 900, and ->77 found none. The region and the second overlay are off because flag 41 is
// not set, which does not count as 41=0.
const char* const kFullRoomDescription = R"(room 'Fixture.x' music 'theme.ogg' 50 id 9
sound 'step.wav' 3
sound '' 4
sound 'door.wav' 5
camera 1 noPlayer 0 eye 10.5,200,-900.25 up 0,1,0 at 15,0,-100 background 'Back One.dds'
 obstacle 10 20 30 40
 obstacle 500 0 767 1023
 waypoint 1 at 100,600 ->2@300 ->3@500
 waypoint 2 at 300,650 ->1@100 ->77
 waypoint 3 at 500,700 ->1@100
 waypoint 2 at 900,710 ->3@500
 overlay 550 'Cut A.dds' 12,34
 overlay 720 'Cut B.dds' 0,600 shown 0 if 41=0
 region 100 200 300 400 kind 10 enabled 0 if 40=1 1=0 41=0
  list enabled 1 if 2=1
   command 11 'A line, with a comma' 255 128 0 0 0
   command 8 '' 2 297 596 0 0
   command 99 'Next Room.x' 1 2 3 4 5
  list enabled 1 if
   command 1 '' 500 0 0 0 1
 region 0 0 768 1024 kind 5 enabled 1 if
camera 2 noPlayer 1 eye 10.5,200,-900.25 up 0,1,0 at 15,0,-100 background 'Back Two.dds'
 waypoint 9 at 5,6 ->9@5
camera 1 noPlayer 0 eye 10.5,200,-900.25 up 0,1,0 at 15,0,-100 background 'Shadowed.dds'
)";

class RoomFileReaderTest : public testing::Test {
protected:
    RoomFileReaderTest()
        : sprite_(&platform_.Device())
    {
        // Flag 41 is left out on purpose of the expected text: conditions on 40, 1 and 2 hold,
        // those on 41 fail.
        flags_.Add(40, 1);
        flags_.Add(1, 0);
        flags_.Add(2, 1);
    }

    // Reads `bytes` written to a file; `errors` receives what went to stderr.
    std::unique_ptr<RoomData> ReadBytes(const std::string& bytes, std::string* errors, bool withDevice = true)
    {
        // Later calls in the same test overwrite this file, which lets one test read many contents
        // in turn.
        const std::string path = TempPath("room.x");
        roomfiles::WriteFile(path, bytes);
        return ReadPath(path, errors, withDevice);
    }

    // Replaces the content of `errors` on each call. Without a device the sprite is null too, the
    // case in which overlays are not loaded.
    std::unique_ptr<RoomData> ReadPath(const std::string& path, std::string* errors, bool withDevice = true)
    {
        testing::internal::CaptureStderr();
        std::unique_ptr<RoomData> room = withDevice ? reader_.Read(path, &flags_, &platform_.Device(), &sprite_)
                                                    : reader_.Read(path, &flags_, nullptr, nullptr);
        *errors = testing::internal::GetCapturedStderr();
        return room;
    }

    // Must stay declared before sprite_, which is built from its device and has to be destroyed
    // first.
    platform::HeadlessPlatform platform_;
    Sprite sprite_;
    GameFlags flags_;
    RoomFileReader reader_;
};

TEST_F(RoomFileReaderTest, TextAndBinaryFormsLoadTheSameStructures)
{
    std::string errors;
    const std::string text = roomfiles::TextForm(roomfiles::FullRoom());
    std::unique_ptr<RoomData> fromText = ReadBytes(text, &errors);
    ASSERT_NE(fromText, nullptr) << errors << text;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(roomfiles::Describe(*fromText), kFullRoomDescription);

    // The binary form goes through a reader of its own, so nothing kept from the text read can
    // help it.
    RoomFileReader binaryReader;
    const std::string path = TempPath("binary.x");
    roomfiles::WriteFile(path, roomfiles::BinaryForm(roomfiles::FullRoom()));
    testing::internal::CaptureStderr();
    std::unique_ptr<RoomData> fromBinary = binaryReader.Read(path, &flags_, &platform_.Device(), &sprite_);
    errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(fromBinary, nullptr) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(roomfiles::Describe(*fromBinary), kFullRoomDescription);
}

TEST_F(RoomFileReaderTest, RecordsOutliveTheFileOnDisk)
{
    std::string errors;
    const std::string path = TempPath("gone.x");
    roomfiles::WriteFile(path, roomfiles::TextForm(roomfiles::FullRoom()));
    std::unique_ptr<RoomData> room = ReadPath(path, &errors);
    ASSERT_NE(room, nullptr);
    // Removed before the record is looked at, so the background name has to come from memory that
    // the room keeps alive.
    std::remove(path.c_str());
    EXPECT_EQ(room->FindCamera(2)->Record()->background, "Back Two.dds");
}

TEST_F(RoomFileReaderTest, NoOverlaysWithoutDeviceAndSprite)
{
    std::string errors;
    std::unique_ptr<RoomData> room = ReadBytes(roomfiles::TextForm(roomfiles::FullRoom()), &errors, false);
    ASSERT_NE(room, nullptr);
    // Only the overlays depend on the device; the same camera still gets its two regions.
    EXPECT_EQ(room->FindCamera(1)->OverlayCount(), 0);
    EXPECT_EQ(room->FindCamera(1)->RegionCount(), 2);
}

struct BadFileCase {
    const char* name;
    const char* content; // null: the file does not exist
    bool roomExpected;
    const char* mentioned; // a part of the one line on stderr
};

class BadRoomFile : public RoomFileReaderTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadRoomFile, LoadsWhatItCanWithOneLineOnStderr)
{
    const BadFileCase& c = GetParam();
    std::string errors;
    std::unique_ptr<RoomData> room =
        c.content != nullptr ? ReadBytes(c.content, &errors) : ReadPath(TempPath("missing.x"), &errors);
    EXPECT_EQ(room != nullptr, c.roomExpected);
    EXPECT_EQ(LineCount(errors), 1u) << errors;
    EXPECT_NE(errors.find(c.mentioned), std::string::npos) << errors;
}

// The file's own D3DX_CAMERA template ends after three floats and is open, so the records parse
// but stop before the rest of the eye, up and at vectors, the background and the ids. The sound
// list shows that reading goes on after them.
const char* const kShortCamera = R"(xof 0303txt 0032
template D3DX_CAMERA {
 <53546DB6-3965-4020-805B-E331B0E9CEC6>
 FLOAT EyeX;
 FLOAT EyeY;
 FLOAT EyeZ;
 [...]
}
D3DX_ROOMINFO { "Short.x"; ""; 0; 1;
 D3DX_CAMERALIST { D3DX_CAMERA { 1.0; 2.0; 3.0; } D3DX_CAMERA { 4.0; 5.0; 6.0; } }
 D3DX_SOUNDLIST { D3DX_SOUND { "kept.wav"; 2; } }
}
)";

// The file declares Key as a string where a number is needed, so the condition "two" parses but
// cannot be used.
const char* const kMistypedCondition = R"(xof 0303txt 0032
template D3DX_CONDITION {
 <0A18E664-AFD8-4E9D-9D72-78A651EFC639>
 STRING Key;
 DWORD Value;
}
D3DX_ROOMINFO { "Typed.x"; ""; 0; 1;
 D3DX_CAMERALIST { D3DX_CAMERA { 0.0; 0.0; 0.0; 0.0; 1.0; 0.0; 0.0; 0.0; 1.0; "b.dds"; 0; 0; 0; 3;
  D3DX_REGIONLIST { D3DX_REGION { 1; 2; 3; 4; 10; D3DX_CONDITIONS { D3DX_CONDITION { "two"; 1; } } } }
 } }
}
)";

// Only the file name is present in the header. Without a full header there is no room at all,
// unlike a short camera, which is merely skipped.
const char* const kShortHeader = R"(xof 0303txt 0032
template D3DX_ROOMINFO {
 <AA1308FD-FF98-4F6E-9A55-CD083178672F>
 STRING File;
 [...]
}
D3DX_ROOMINFO { "Header.x"; }
)";

// One obstacle, one waypoint, one region and one overlay whose coordinates lie far off the
// screen among good ones. Each bad record is skipped; its neighbours stay.
const char* const kFarOffScreen = R"(xof 0303txt 0032
D3DX_ROOMINFO { "Far.x"; ""; 0; 1;
 D3DX_CAMERALIST { D3DX_CAMERA { 0.0; 0.0; 0.0; 0.0; 1.0; 0.0; 0.0; 0.0; 1.0; "b.dds"; 0; 0; 0; 3;
  D3DX_OBSTACLELIST { D3DX_OBSTACLE { 10; 4000000000; 20; 30; } D3DX_OBSTACLE { 100; 100; 200; 200; } }
  D3DX_WAYPOINTLIST { D3DX_WAYPOINT { 100; 600; 1; } D3DX_WAYPOINT { 300; 4294967295; 2; } }
  D3DX_OVERLAYLIST { D3DX_OVERLAY { 900000; "Cut.dds"; 0; 0; } }
  D3DX_REGIONLIST { D3DX_REGION { 0; 0; 768; 1024; 5; } D3DX_REGION { 0; 0; 768; 2147483648; 5; } }
 } }
}
)";

// A well formed file whose one object is not a room.
const char* const kNoRoomInfo = R"(xof 0303txt 0032
Vector { 1.0; 2.0; 3.0; }
)";

// The first six cases yield no room and the last three do. In the last case the line quotes
// 4000000000, the value in the first of its four bad records.
INSTANTIATE_TEST_SUITE_P(
    Reader, BadRoomFile,
    testing::Values(BadFileCase{"Missing", nullptr, false, "missing.x"}, BadFileCase{"Empty", "", false, "room.x"},
                    BadFileCase{"Garbage",
                                "\x7f"
                                "ELF\x01\x02 not an X file at all",
                                false, "room.x"},
                    BadFileCase{"WrongHeader", "xof 0303zip 0032 D3DX_ROOMINFO {}", false, "room.x"},
                    BadFileCase{"NoRoomInfo", kNoRoomInfo, false, "D3DX_ROOMINFO"},
                    BadFileCase{"ShortHeader", kShortHeader, false, "D3DX_ROOMINFO"},
                    BadFileCase{"ShortCameras", kShortCamera, true, "D3DX_CAMERA"},
                    BadFileCase{"MistypedCondition", kMistypedCondition, true, "D3DX_CONDITION"},
                    BadFileCase{"FarOffScreen", kFarOffScreen, true, "4000000000"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(RoomFileReaderTest, ShortRecordsAreSkippedAndTheRestKept)
{
    std::string errors;
    std::unique_ptr<RoomData> shortCameras = ReadBytes(kShortCamera, &errors);
    ASSERT_NE(shortCameras, nullptr);
    EXPECT_EQ(shortCameras->CameraCount(), 0);
    ASSERT_EQ(shortCameras->SoundCount(), 1);
    EXPECT_EQ(shortCameras->Sounds()[0]->file, "kept.wav");
    // The line tells of the first bad camera in full and counts the second as "1 more".
    EXPECT_NE(errors.find("1 more"), std::string::npos) << "two bad records, one line: " << errors;

    std::unique_ptr<RoomData> typed = ReadBytes(kMistypedCondition, &errors);
    ASSERT_NE(typed, nullptr);
    const Region& region = *typed->FindCamera(3)->Regions().at(0);
    // With its only condition dropped, the region has none left and so counts as enabled.
    EXPECT_TRUE(region.Conditions().empty());
    EXPECT_TRUE(region.IsEnabled());
}

TEST_F(RoomFileReaderTest, RecordsFarOffTheScreenAreSkippedAndTheRestKept)
{
    std::string errors;
    std::unique_ptr<RoomData> room = ReadBytes(kFarOffScreen, &errors);
    ASSERT_NE(room, nullptr);
    const CameraView& camera = *room->FindCamera(3);
    ASSERT_EQ(camera.Obstacles().size(), 1u);
    EXPECT_EQ(camera.Obstacles()[0]->left, 100u);
    ASSERT_EQ(camera.Waypoints().size(), 1u);
    EXPECT_EQ(camera.Waypoints()[0]->Id(), 1);
    EXPECT_EQ(camera.RegionCount(), 1);
    // One obstacle, one waypoint, one overlay and one region are bad: the first is described and
    // the other three are counted.
    EXPECT_NE(errors.find("3 more records skipped"), std::string::npos) << errors;
}

// Every cut of a valid file, text and binary: never a crash, and never more than one line.
TEST_F(RoomFileReaderTest, TruncatedFilesFailCleanly)
{
    for (const std::string& whole :
         {roomfiles::TextForm(roomfiles::FullRoom()), roomfiles::BinaryForm(roomfiles::FullRoom())}) {
        // Tries the lengths 0, 7, 14 and so on, starting with an empty file and stopping short of
        // the whole one.
        for (std::size_t length = 0; length < whole.size(); length += 7) {
            std::string errors;
            std::unique_ptr<RoomData> room = ReadBytes(whole.substr(0, length), &errors);
            ASSERT_LE(LineCount(errors), 1u) << "cut at " << length << ": " << errors;
            // A cut may still give a room, but a null result has to come with its line.
            ASSERT_TRUE(room != nullptr || LineCount(errors) == 1u) << "cut at " << length << " failed silently";
        }
    }
}

} // namespace
