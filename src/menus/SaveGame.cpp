#include "menus/SaveGame.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "core/GameConstants.h"
#include "platform/Log.h"
#include "platform/UserDirectories.h"
#include "platform/xfile/XReader.h"
#include "platform/xfile/XWriter.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

// The member names here are the ones Summarize and Restore look up. The "[...]" leaves the first
// template open, which is what lets flag objects be nested in it as children.
const char kTemplateText[] =
    "xof 0303txt 0032\n"
    "template D3DX_GAMEINFO {\n"
    " <3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>\n"
    " STRING File;\n"
    " DWORD CameraID;\n"
    " DWORD XPOS;\n"
    " DWORD YPOS;\n"
    " [...]\n"
    "}\n"
    "template D3DX_SAVEFLAG{\n"
    " <91A620BC-38A3-401b-8041-56FE5649FBE0>\n"
    " DWORD Key;\n"
    " DWORD VALUE;\n"
    "}\n";

// The same ids as in the template text above. Reading finds objects by id, writing names the
// template, so text and constants must change together.
constexpr platform::XGuid kGameInfo = platform::XGuid::FromString("3A1E8E8A-9120-4154-B10C-24EE6A06FEA3");
constexpr platform::XGuid kSaveFlag = platform::XGuid::FromString("91A620BC-38A3-401B-8041-56FE5649FBE0");

// The file's numbers are unsigned, so a negative value is written as its bit pattern: -1 goes out
// as 4294967295.
std::uint32_t Bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// A room file name a save may name: a plain name inside the data directory.
bool IsPlainFileName(const std::string& name)
{
    // A separator or colon could lead out of the directory or to a drive, and an embedded NUL
    // would cut the name short in C calls. "a.x" passes, "../a.x" does not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool HasMembers(const platform::XDataObject& object, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!object.Member(name).Valid()) return false;
    return true;
}

} // namespace

bool SaveGame::Exists(const std::string& file)
{
    // The error code overload reports trouble without throwing, and a failed query counts as no
    // file.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

SlotSummary SaveGame::Summarize(const std::string& file, const GameHost& host)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return {};
    SlotSummary summary;
    summary.state = SlotSummary::State::Damaged;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return summary;
    summary.savedAt = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    const platform::XReader reader;
    const platform::XReadOutcome parsed = reader.ReadFile(file);
    if (!parsed.Ok()) return summary;
    const auto places = parsed.Value()->TopLevelOfTemplate(kGameInfo);
    if (places.empty() || !HasMembers(*places.front(), {"File", "CameraID", "XPOS", "YPOS"})) return summary;
    const std::string room(places.front()->Member("File").String());
    if (!IsPlainFileName(room) || !host.HasPlace(room, places.front()->Member("CameraID").Uint32())) return summary;
    summary.state = SlotSummary::State::Used;
    summary.roomFile = room;
    return summary;
}

bool SaveGame::Write(const std::string& file) const
{
    return Write(file, host_.ReturnPoint());
}

bool SaveGame::Write(const std::string& file, const GamePlace& place) const
{
    platform::XWriter writer;
    if (const core::Status added = writer.RegisterTemplates(kTemplateText); !added) {
        platform::LogError("save game templates: " + added.Reason());
        return false;
    }
    writer.DeclareTemplate("D3DX_GAMEINFO");
    writer.DeclareTemplate("D3DX_SAVEFLAG");
    platform::XOutputObject info("D3DX_GAMEINFO", "SaveGameData");
    info.String(place.roomFile).Dword(Bits(place.camera)).Dword(Bits(place.x)).Dword(Bits(place.y));
    for (const GameFlag* flag = flags_.First(); flag != nullptr; flag = flag->Next()) {
        info.AddChild(platform::XOutputObject("D3DX_SAVEFLAG", "SaveGameFlag"))
            .Dword(Bits(flag->GetKey()))
            .Dword(Bits(flag->GetValue()));
    }
    writer.AddObject(std::move(info));
    // The saves directory is made on the first save, private to the player.
    const std::filesystem::path directory = std::filesystem::path(file).parent_path();
    if (!directory.empty()) {
        if (const core::Status made = platform::MakePrivateDirectories(directory); !made) {
            platform::LogFileError(file, "game not saved (" + made.Reason() + ")");
            return false;
        }
    }
    if (const core::Status written = writer.WriteFile(file); !written) {
        platform::LogFileError(file, "game not saved (" + written.Reason() + "); the slot keeps its previous save");
        return false;
    }
    return true;
}

void SaveGame::Read(const std::string& file) const
{
    // A restore changes the room, and leaving a load screen destroys the screen's SaveGame: once
    // the first place is restored, this object may be gone. Only locals are used from here on.
    const GameHost& host = host_;
    SequencePlayer& player = sequencePlayer_;
    if (!Exists(file)) return;
    const platform::XReader reader;
    const platform::XReadOutcome parsed = reader.ReadFile(file);
    if (!parsed.Ok()) {
        platform::LogError(parsed.Reason().empty() ? file + ": cannot be read" : parsed.Reason());
        return;
    }
    const auto places = parsed.Value()->TopLevelOfTemplate(kGameInfo);
    if (places.empty()) platform::LogFileError(file, "holds no saved game");
    for (const platform::XDataObject* info : places)
        Restore(host, player, file, *info);
}

void SaveGame::Restore(const GameHost& host, SequencePlayer& player, const std::string& file,
                       const platform::XDataObject& info)
{
    if (!HasMembers(info, {"File", "CameraID", "XPOS", "YPOS"})) {
        platform::LogFileError(file, "a saved game lacks its place");
        return;
    }
    // The save is outside input: it may only name a room of the data directory.
    const std::string room(info.Member("File").String());
    if (!IsPlainFileName(room)) {
        platform::LogFileError(file, "names the room \"" + room + "\", which is not a file of the game's data");
        return;
    }
    // Loaded, it would leave a blank game with a dead panel.
    const std::uint32_t camera = info.Member("CameraID").Uint32();
    if (!host.HasPlace(room, camera)) {
        platform::LogFileError(file, "names camera " + std::to_string(camera) + " of the room \"" + room +
                                         "\", which the game's data does not have");
        return;
    }
    // The saved flags are in place before the room is read: its conditions and its camera's
    // scripts start from the saved story, and the item in hand works at once. They are set in
    // the menu room, whose scripts do not react to the story.
    std::vector<SequenceCommand> commands{{.type = CommandType::ClearFlags}};
    std::optional<std::int32_t> held;
    for (const platform::XChild& child : info.Children()) {
        const platform::XDataObject* flag = child.reference ? nullptr : child.object;
        if (flag == nullptr || flag->TemplateGuid() != kSaveFlag || !HasMembers(*flag, {"Key", "VALUE"})) continue;
        const std::int32_t key = flag->Member("Key").Int32();
        const std::int32_t value = flag->Member("VALUE").Int32();
        if (key == game::kCursorFlag)
            held = value;
        else
            commands.push_back({.type = CommandType::SetFlag, .p1 = Bits(key), .p2 = Bits(value)});
    }
    // Through the cursor, so the cursor and flag 1 agree.
    if (held) commands.push_back({.type = CommandType::SetCursor, .p1 = Bits(*held)});
    commands.push_back({.type = CommandType::ChangeRoom,
                        .text = room,
                        .p1 = camera,
                        .p2 = info.Member("XPOS").Uint32(),
                        .p3 = info.Member("YPOS").Uint32()});
    commands.push_back({.type = CommandType::EnableInventory});
    commands.push_back({.type = CommandType::ShowSaveButton});
    player.PlayCommands(commands);
}
