// Every name the game and its world use is in the built world. The names are gathered, not
// listed here again: the file names quoted in the game's sources (the scripts' lists and
// tables, the items, the cursors, the menus), every room a room's lists or the sources lead to,
// and every file named inside an X file the world holds (pictures and sounds of rooms, models,
// clips and sounds of profiles). The rooms' lists must also name cameras, sounds and
// animations that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "input/TextDisplay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/xfile/XFile.h"
#include "room/CameraView.h"
#include "room/Region.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "room/RoomRecords.h"
#include "sequence/CommandList.h"
#include "state/GameFlags.h"

namespace fs = std::filesystem;

namespace {

// What the world holds under a name: its kind is told by how the name ends.
const std::set<std::string> kDataExtensions = {".x", ".X", ".dds", ".LOC", ".tga", ".wav", ".png"};
// The save slots and the autosave are the game's own files, made in the player's directory.
const std::regex kGameWritten("SAVEGAME[0-9]+\\.X|AUTOSAVE\\.X");

const platform::XGuid kProfileAnimation = platform::XGuid::FromString("CB6639A6-F89E-4A4A-8B2E-D41895AA1A76");
const platform::XGuid kProfileSound = platform::XGuid::FromString("03908E36-8DA2-48F1-BF94-C20ECAD788AD");

fs::path DataDir()
{
    const char* binary = std::getenv("KORVATH_BINARY_DIR");
    return fs::path(binary ? binary : "build") / "data";
}

fs::path SourceDir()
{
    const char* source = std::getenv("KORVATH_SOURCE_DIR");
    return source ? fs::path(source) : fs::current_path();
}

bool NamesData(const std::string& text)
{
    const std::size_t dot = text.rfind('.');
    return dot != std::string::npos && dot > 0 && kDataExtensions.contains(text.substr(dot)) &&
           !std::regex_match(text, kGameWritten);
}

// Sentences quoted in the story's sources: what the scripts and the items say.
std::vector<std::string> LinesInSources()
{
    static const std::regex sentence("\"([A-Z][^\"\\\\]* [^\"\\\\]*[.!?])\"");
    std::vector<std::string> lines;
    for (const char* folder : {"scripts", "inventory"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(SourceDir() / "src" / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line))
                for (std::sregex_iterator match(line.begin(), line.end(), sentence), end; match != end; ++match)
                    lines.push_back((*match)[1].str());
        }
    }
    return lines;
}

bool IsXFile(const std::string& name)
{
    return name.ends_with(".x") || name.ends_with(".X");
}

// Names in quotes in the game's sources, with the first place each is quoted.
std::map<std::string, std::string> NamesInSources()
{
    static const std::regex quoted("\"([^\"\\\\]+)\"");
    std::map<std::string, std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceDir() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (std::sregex_iterator match(line.begin(), line.end(), quoted), end; match != end; ++match) {
                const std::string name = (*match)[1].str();
                if (NamesData(name))
                    names.emplace(name,
                                  fs::relative(entry.path(), SourceDir()).string() + ":" + std::to_string(number));
            }
        }
    }
    return names;
}

// What the X files of the world name, followed from file to file, and what they hold.
class WorldNames {
public:
    void Follow(const std::string& name, const std::string& from)
    {
        if (!named_.emplace(name, from).second) return;
        if (!fs::exists(DataDir() / name)) {
            missing_.push_back(name + " (named by " + from + ")");
            return;
        }
        if (IsXFile(name)) pending_.push_back(name);
    }

    void FollowAll()
    {
        while (!pending_.empty()) {
            const std::string file = pending_.front();
            pending_.pop_front();
            Read(file);
        }
    }

    const std::vector<std::string>& Missing() const { return missing_; }
    const std::map<std::string, std::string>& Named() const { return named_; }
    const std::set<std::uint32_t>& Animations() const { return animations_; }
    const std::set<std::uint32_t>& ProfileSounds() const { return profileSounds_; }

private:
    void Read(const std::string& file)
    {
        platform::XReader reader;
        platform::XReadOutcome read = reader.ReadFile((DataDir() / file).string());
        if (!read.Ok()) {
            missing_.push_back(file + " does not read: " + read.Reason());
            return;
        }
        for (const platform::XDataObject* object : read.Value()->AllObjects()) {
            if (object->TemplateGuid() == kProfileAnimation)
                animations_.insert(object->Member("AnimationIndex").Uint32());
            if (object->TemplateGuid() == kProfileSound) profileSounds_.insert(object->Member("SoundID").Uint32());
            for (std::size_t i = 0; i < object->MemberCount(); ++i) {
                if (object->Template().members[i].type != platform::XType::String) continue;
                const std::string text(object->Member(i).String());
                if (NamesData(text)) Follow(text, file);
            }
        }
    }

    std::map<std::string, std::string> named_;
    std::deque<std::string> pending_;
    std::vector<std::string> missing_;
    std::set<std::uint32_t> animations_;
    std::set<std::uint32_t> profileSounds_;
};

class WorldNamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(DataDir()))
            << DataDir() << " is missing: run worldbuild --quality draft --out build/data content first";
        for (const auto& [name, from] : NamesInSources())
            names_.Follow(name, from);
        names_.FollowAll();
    }

    // Every room file the world's names reach, read as the game reads it.
    std::map<std::string, std::unique_ptr<RoomData>> Rooms()
    {
        std::map<std::string, std::unique_ptr<RoomData>> rooms;
        const fs::path previous = fs::current_path();
        fs::current_path(DataDir());
        for (const auto& [name, from] : names_.Named()) {
            if (!IsXFile(name) || !fs::exists(name)) continue;
            auto reader = std::make_unique<RoomFileReader>();
            // Only room files hold a room's header; the others are models and profiles.
            platform::XReader probe;
            platform::XReadOutcome read = probe.ReadFile(name);
            if (!read.Ok() || !read.Value()->FirstOfTemplate(kRoomInfo)) continue;
            if (std::unique_ptr<RoomData> room = reader->Read(name, &flags_, nullptr, nullptr)) {
                rooms.emplace(name, std::move(room));
                readers_.push_back(std::move(reader));
            }
        }
        fs::current_path(previous);
        return rooms;
    }

    static inline const platform::XGuid kRoomInfo = platform::XGuid::FromString("AA1308FD-FF98-4F6E-9A55-CD083178672F");

    WorldNames names_;
    GameFlags flags_;
    std::vector<std::unique_ptr<RoomFileReader>> readers_;
};

TEST_F(WorldNamesTest, EveryNamedFileIsInTheWorld)
{
    std::ostringstream missing;
    for (const std::string& name : names_.Missing())
        missing << "\n  " << name;
    EXPECT_TRUE(names_.Missing().empty()) << "missing from " << DataDir() << ":" << missing.str();
    // The names were found at all: the menu room leads to the rest.
    EXPECT_TRUE(names_.Named().contains(game::kMenuRoomFile));
}

// A room's list may send the player to a room and camera, play a sound of the room, the music
// or the player, and play an animation of a profile: each must exist.
TEST_F(WorldNamesTest, RoomListsNameCamerasSoundsAndAnimationsThatExist)
{
    const auto rooms = Rooms();
    ASSERT_GT(rooms.size(), 1u);
    std::ostringstream faults;
    for (const auto& [file, room] : rooms) {
        std::set<std::uint32_t> sounds = names_.ProfileSounds();
        sounds.insert(room->Header()->musicId);
        for (const SoundRecord* sound : room->Sounds())
            sounds.insert(sound->soundId);
        for (const auto& camera : room->Cameras()) {
            for (const auto& region : camera->Regions()) {
                for (const auto& list : region->ActionLists()) {
                    for (const CommandNode* node = list->First(); node; node = node->Next()) {
                        const SequenceCommand& command = *node->Record();
                        const std::string at = file + " camera " + std::to_string(camera->CameraId()) + ": ";
                        if (command.type == CommandType::ChangeRoom) {
                            const std::string target = command.text.empty() ? file : command.text;
                            const auto to = rooms.find(target);
                            if (to == rooms.end()) {
                                faults << "\n  " << at << "to the room " << target << ", which is not in the world";
                            } else if (!to->second->FindCamera(command.p1)) {
                                faults << "\n  " << at << "to " << target << " camera " << command.p1
                                       << ", which it does not have";
                            }
                        } else if (command.type == CommandType::PlaySound && !sounds.contains(command.p1)) {
                            faults << "\n  " << at << "sound " << command.p1 << ", which nothing registers";
                        } else if (command.type == CommandType::PlayAnimation &&
                                   !names_.Animations().contains(command.p1)) {
                            faults << "\n  " << at << "animation " << command.p1 << ", which no profile has";
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

// The large text wraps the game's longest line (of the rooms' lists and of the scripts) onto two
// lines that each fit the screen; the normal size keeps it on one.
TEST_F(WorldNamesTest, TheLongestLineFitsOnTwoLargeLinesInsideTheScreen)
{
    std::vector<std::string> lines = LinesInSources();
    for (const auto& [file, room] : Rooms())
        for (const auto& camera : room->Cameras())
            for (const auto& region : camera->Regions())
                for (const auto& list : region->ActionLists())
                    for (const CommandNode* node = list->First(); node; node = node->Next())
                        if (node->Record()->type == CommandType::ShowText) lines.push_back(node->Record()->text);
    ASSERT_GT(lines.size(), 100u) << "the lines were not found";
    const std::string longest =
        *std::max_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });

    platform::HeadlessPlatform platform;
    TextDisplay text(&platform.Device());
    text.SetText(longest);
    EXPECT_EQ(text.Lines().size(), 1u) << longest;
    text.SetLarge(true);
    const std::vector<std::string> wrapped = text.Lines();
    ASSERT_EQ(wrapped.size(), 2u) << longest;
    EXPECT_EQ(wrapped[0] + " " + wrapped[1], longest);
    platform::Font* font = text.LineFont();
    ASSERT_NE(font, nullptr);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        platform::Rect extent{0, 0, 0, 0};
        font->DrawText(wrapped[i], &extent, platform::kTextCalcRect, 0);
        const platform::Rect place = text.LineRect(i);
        EXPECT_LE(extent.right - extent.left, place.right - place.left) << wrapped[i];
        EXPECT_GE(place.left, 0);
        EXPECT_LE(place.right, game::kScreenWidth);
        EXPECT_LE(place.top + (extent.bottom - extent.top), game::kScreenHeight) << "line " << i;
    }
}

} // namespace
