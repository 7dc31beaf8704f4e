/*
 * Turns a parsed room file into a RoomData tree. Read finds the room header and walks down from it
 * through cameras, sounds, regions, overlays, waypoints and action lists, recognising each nested
 * object by its template GUID. Objects of a template not expected at that place are passed over.
 * Each record's members are checked against a signature before they are decoded, then copied into
 * records_, and the room is handed a pointer to that copy. A record that fails is noted and
 * skipped together with its children, while its siblings are still read; the notes end up in one
 * log line per file.
 */
#include "room/RoomFileReader.h"

#include <cstring>

#include <deque>
#include <string_view>
#include <utility>

#include "core/GameConstants.h"
#include "nav/Obstacle.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"
#include "room/FlagCondition.h"
#include "room/RoomData.h"
#include "room/RoomRecords.h"
#include "room/RoomTemplates.h"
#include "sequence/CommandList.h"
#include "sequence/SequenceCommand.h"

namespace {

using platform::XDataObject;
using platform::XType;

// Member signatures of the records, in declaration order: D a 4-byte integer, F a FLOAT, S a
// STRING, 4 any 4-byte value. Members after these may be absent or carry anything.
constexpr std::string_view kRoomInfoMembers = "SSDD";
constexpr std::string_view kSoundMembers = "SD";
// Fourteen members: nine floats for eye, up and at, the background name, two reserved 4-byte
// values, then noPlayer and cameraId. The indices 0 to 13 in ReadCameraList follow this order, so
// a change here must be made there too.
constexpr std::string_view kCameraMembers = "FFFFFFFFFS44DD";
constexpr std::string_view kRectangleMembers = "DDDD";
constexpr std::string_view kWaypointMembers = "DDD";
constexpr std::string_view kLinkMembers = "D";
constexpr std::string_view kOverlayMembers = "DSDD";
constexpr std::string_view kRegionMembers = "DDDDD";
constexpr std::string_view kConditionMembers = "DD";
constexpr std::string_view kCommandMembers = "DSDDDDD";

// Screen coordinates beyond this margin around the screen are damage, not design.
constexpr std::int32_t kScreenMargin = 1024;

// The signature letter '4' has no case of its own: it falls to the default, which takes either
// integer type or a float. Any letter not listed here would be just as lenient.
bool KindMatches(XType type, char kind)
{
    const bool word = type == XType::Dword || type == XType::Sdword;
    switch (kind) {
        case 'D': return word;
        case 'F': return type == XType::Float;
        case 'S': return type == XType::String;
        default: return word || type == XType::Float;
    }
}

// Empty when the object's members fit the signature, otherwise what is wrong.
std::string Mismatch(const XDataObject& object, std::string_view signature)
{
    // Counting first keeps the indices below within the object. Only too few members are an error;
    // a D3DX_ROOMINFO with six passes "SSDD" and its last two are not looked at.
    if (object.MemberCount() < signature.size())
        return std::to_string(object.MemberCount()) + " members, " + std::to_string(signature.size()) + " expected";
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const platform::XMember member = object.Member(i);
        // An array is refused even when it has one element, since the readers below fetch each
        // member as a single value.
        if (!member.Valid() || member.IsArray() || member.Count() != 1 || !KindMatches(member.Type(), signature[i]))
            return "member " + std::to_string(i + 1) + " has the wrong type";
    }
    return {};
}

// Empty when the members the axes name lie near the screen, otherwise what is wrong. One letter
// per member in order: x or y for a screen coordinate, anything else for a member not checked.
std::string OffScreen(const XDataObject& object, std::string_view axes)
{
    // Reads the members without checking their types, so Mismatch must have passed first, and axes
    // may not be longer than the signature it was checked with.
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (axes[i] != 'x' && axes[i] != 'y') continue;
        // On the 1024x768 screen an x may reach 1024 + 1024 = 2048 and a y 768 + 1024 = 1792; the
        // limit itself still passes. The values are unsigned, so there is no lower bound to test.
        const auto limit =
            static_cast<std::uint32_t>((axes[i] == 'x' ? game::kScreenWidth : game::kScreenHeight) + kScreenMargin);
        const std::uint32_t value = object.Member(i).Uint32();
        if (value > limit)
            return "member " + std::to_string(i + 1) + " (" + std::to_string(value) + ") is far off the screen";
    }
    return {};
}

// Empty when the members fit the signature and the screen, otherwise what is wrong.
std::string Unusable(const XDataObject& object, std::string_view signature, std::string_view axes)
{
    // The order matters: coordinates are read only once the signature has shown that they exist
    // and are integers.
    std::string mismatch = Mismatch(object, signature);
    return mismatch.empty() ? OffScreen(object, axes) : mismatch;
}

std::uint32_t Word(const XDataObject& object, std::size_t index)
{
    return object.Member(index).Uint32();
}

// The reserved members may be declared as any 4-byte type; a float is kept as its bits.
std::uint32_t FourBytes(const XDataObject& object, std::size_t index)
{
    const platform::XMember member = object.Member(index);
    if (member.Type() != XType::Float) return member.Uint32();
    const float value = member.Float();
    std::uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number, so 1.0f becomes 0x3F800000 and not
    // 1. memcpy does this without breaking the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float Real(const XDataObject& object, std::size_t index)
{
    return object.Member(index).Float();
}

std::string Text(const XDataObject& object, std::size_t index)
{
    return std::string(object.Member(index).String());
}

// Nested data objects of an object, in file order; references and binary data are not.
template <typename Visit>
void ForEachChild(const XDataObject& object, Visit visit)
{
    // A reference is skipped because the object it names stands elsewhere in the file; following
    // it here could decode one record twice.
    for (const platform::XChild& child : object.Children())
        if (!child.reference && child.object != nullptr) visit(*child.object);
}

const platform::XReader& RoomReader()
{
    // Built on the first call and shared by all later reads, so the templates are registered once
    // per run. When registration fails the reason is logged and the reader is kept as it is; there
    // is no second try.
    static const platform::XReader reader = [] {
        platform::XReader r;
        if (const core::Status added = r.RegisterTemplates(roomtemplates::DeclarationText()); !added)
            platform::LogError("room templates: " + added.Reason());
        return r;
    }();
    return reader;
}

} // namespace

// Storage for every decoded record. These are deques because adding at the end leaves existing
// elements where they are; a vector would move them as it grew, and the pointers already given to
// the room would dangle.
struct RoomFileReader::Records {
    std::deque<RoomInfoRecord> headers;
    std::deque<SoundRecord> sounds;
    std::deque<CameraRecord> cameras;
    std::deque<Obstacle> obstacles;
    std::deque<WaypointRecord> waypoints;
    std::deque<WaypointLinkRecord> links;
    std::deque<OverlayRecord> overlays;
    std::deque<RegionRecord> regions;
    std::deque<FlagCondition> conditions;
    std::deque<SequenceCommand> commands;
};

RoomFileReader::RoomFileReader() = default;

// Defined here and not in the header because Records is complete only in this file, and destroying
// the unique_ptr to it needs the full type.
RoomFileReader::~RoomFileReader() = default;

std::unique_ptr<RoomData> RoomFileReader::Read(const std::string& file, const GameFlags* flags,
                                               platform::RenderDevice* device, Sprite* sprite)
{
    // Frees the records of any earlier Read, even if this one then fails. A RoomData returned
    // before must be gone by now, as its pointers lead into them.
    records_ = std::make_unique<Records>();
    file_ = file;
    flags_ = flags;
    device_ = device;
    sprite_ = sprite;
    firstProblem_.clear();
    problemCount_ = 0;

    platform::XReadOutcome parsed = RoomReader().ReadFile(file);
    if (!parsed.Ok()) {
        // A failure before the records are walked logs its own line and returns at once, so
        // ReportProblems is not needed on these paths. The file name is added only when the parser
        // gave no reason.
        platform::LogError(parsed.Reason().empty() ? file + ": cannot be read" : parsed.Reason());
        return nullptr;
    }
    // Everything the room uses is copied into the records: the parsed file goes when they are
    // read, or it would be a second copy of the room for as long as the room lives.
    const std::unique_ptr<platform::XDocument> document = parsed.TakeValue();

    const XDataObject* headerObject = document->FirstOfTemplate(roomtemplates::RoomInfo);
    if (headerObject == nullptr) {
        platform::LogFileError(file, "no D3DX_ROOMINFO object, so no room");
        return nullptr;
    }
    std::unique_ptr<RoomData> room;
    const std::string mismatch = Mismatch(*headerObject, kRoomInfoMembers);
    if (mismatch.empty()) {
        const RoomInfoRecord& header = records_->headers.emplace_back(RoomInfoRecord{
            Text(*headerObject, 0), Text(*headerObject, 1), Word(*headerObject, 2), Word(*headerObject, 3)});
        // The room keeps this address, which points into records_ and not into the document, so it
        // stays good after the document is freed at the end of Read.
        room = std::make_unique<RoomData>(&header);
        ReadRoomChildren(*headerObject, *room);
    } else {
        Problem(*headerObject, mismatch + ", so no room");
    }
    // Runs whether or not the header was usable, so an unfit header is logged here as well and
    // null is returned after it.
    ReportProblems();
    return room;
}

void RoomFileReader::ReadRoomChildren(const XDataObject& header, RoomData& room)
{
    // Lists are taken in file order and may occur more than once; a second camera or sound list
    // simply adds to the same room.
    ForEachChild(
        header,
        [&](const XDataObject& child) {
            if (child.TemplateGuid() == roomtemplates::CameraList)
                ReadCameraList(child, room);
            else if (child.TemplateGuid() == roomtemplates::SoundList)
                ReadSoundList(child, room);
        });
}

void RoomFileReader::ReadSoundList(const XDataObject& list, RoomData& room)
{
    ForEachChild(
        list,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::Sound) return;
            if (const std::string mismatch = Mismatch(object, kSoundMembers); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            // Stored first, then passed on by address: the room's list holds the pointer to the
            // stored copy. The other record readers below work the same way.
            room.AppendSound(&records_->sounds.emplace_back(SoundRecord{Text(object, 0), Word(object, 1)}));
        });
}

void RoomFileReader::ReadCameraList(const XDataObject& list, RoomData& room)
{
    ForEachChild(
        list,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::Camera) return;
            if (const std::string mismatch = Mismatch(object, kCameraMembers); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            CameraRecord record;
            record.eyeX = Real(object, 0);
            record.eyeY = Real(object, 1);
            record.eyeZ = Real(object, 2);
            record.upX = Real(object, 3);
            record.upY = Real(object, 4);
            record.upZ = Real(object, 5);
            record.atX = Real(object, 6);
            record.atY = Real(object, 7);
            record.atZ = Real(object, 8);
            record.background = Text(object, 9);
            record.reserved1 = FourBytes(object, 10);
            record.reserved2 = FourBytes(object, 11);
            record.noPlayer = Word(object, 12);
            record.cameraId = Word(object, 13);
            // AppendCamera returns null only for a null record, and the address of a stored
            // element is not null, so the result can be dereferenced. The record is moved from
            // here on; use the stored one.
            CameraView* camera = room.AppendCamera(&records_->cameras.emplace_back(std::move(record)));
            ReadCameraChildren(object, *camera);
            // Comes after the children, because regions and overlays have to be appended with
            // their conditions before the flags can be applied to them.
            camera->UpdateRegions(flags_);
            camera->UpdateOverlays(flags_);
        });
}

void RoomFileReader::ReadCameraChildren(const XDataObject& cameraObject, CameraView& camera)
{
    ForEachChild(
        cameraObject,
        [&](const XDataObject& child) {
            const platform::XGuid& type = child.TemplateGuid();
            if (type == roomtemplates::ObstacleList)
                ReadObstacleList(child, camera);
            else if (type == roomtemplates::WaypointList)
                ReadWaypointList(child, camera);
            else if (type == roomtemplates::OverlayList)
                ReadOverlayList(child, camera);
            else if (type == roomtemplates::RegionList)
                ReadRegionList(child, camera);
        });
}

void RoomFileReader::ReadObstacleList(const XDataObject& list, CameraView& camera)
{
    ForEachChild(
        list,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::Obstacle) return;
            // The axes give the member order, y before x in both corners. Only the distance from
            // the screen is tested, not whether the second corner lies beyond the first.
            if (const std::string mismatch = Unusable(object, kRectangleMembers, "yxyx"); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            camera.AppendObstacle(&records_->obstacles.emplace_back(
                Obstacle{Word(object, 0), Word(object, 1), Word(object, 2), Word(object, 3)}));
        });
}

void RoomFileReader::ReadWaypointList(const XDataObject& list, CameraView& camera)
{
    ForEachChild(list, [&](const XDataObject& object) {
        if (object.TemplateGuid() != roomtemplates::Waypoint) return;
        // Only the first two members are screen coordinates. The third is left out of the axes, so
        // it may hold any integer.
        if (const std::string mismatch = Unusable(object, kWaypointMembers, "xy"); !mismatch.empty()) {
            Problem(object, mismatch);
            return;
        }
        Waypoint* waypoint = camera.AppendWaypoint(
            &records_->waypoints.emplace_back(WaypointRecord{Word(object, 0), Word(object, 1), Word(object, 2)}));
        ReadWaypointLinks(object, *waypoint);
    });
    // Waits until the whole list has been appended, so that a link can refer to a waypoint that
    // stands further down the file.
    camera.ResolveLinks();
}

void RoomFileReader::ReadWaypointLinks(const XDataObject& waypointObject, Waypoint& waypoint)
{
    ForEachChild(
        waypointObject,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::WaypointLink) return;
            if (const std::string mismatch = Mismatch(object, kLinkMembers); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            waypoint.AppendLink(&records_->links.emplace_back(WaypointLinkRecord{Word(object, 0)}));
        });
}

void RoomFileReader::ReadOverlayList(const XDataObject& list, CameraView& camera)
{
    // Without a device or sprite the whole list is passed over silently: no record is stored and
    // no problem is counted, so a room can be read without graphics.
    if (device_ == nullptr || sprite_ == nullptr) return;
    ForEachChild(list, [&](const XDataObject& object) {
        if (object.TemplateGuid() != roomtemplates::Overlay) return;
        // The dash holds the place of the image name at index 1, which keeps the later letters
        // lined up with x and y at indices 2 and 3. The first y is the baseline.
        if (const std::string mismatch = Unusable(object, kOverlayMembers, "y-xy"); !mismatch.empty()) {
            Problem(object, mismatch);
            return;
        }
        const OverlayRecord& record = records_->overlays.emplace_back(
            OverlayRecord{Word(object, 0), Text(object, 1), Word(object, 2), Word(object, 3)});
        Overlay* overlay = camera.AppendOverlay(&record, sprite_, device_);
        ForEachChild(object, [&](const XDataObject& child) {
            // When no overlay was made its conditions are not decoded at all, since there is
            // nothing to attach them to.
            if (overlay != nullptr && child.TemplateGuid() == roomtemplates::Conditions)
                ReadConditions(child, [&](const FlagCondition* condition) { overlay->AddCondition(condition); });
        });
    });
}

void RoomFileReader::ReadRegionList(const XDataObject& list, CameraView& camera)
{
    ForEachChild(
        list,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::Region) return;
            // Four axes for five members: the cursor kind at index 4 is not a coordinate and goes
            // unchecked.
            if (const std::string mismatch = Unusable(object, kRegionMembers, "yxyx"); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            Region* region = camera.AppendRegion(&records_->regions.emplace_back(
                RegionRecord{Word(object, 0), Word(object, 1), Word(object, 2), Word(object, 3), Word(object, 4)}));
            ReadRegionChildren(object, *region);
        });
}

void RoomFileReader::ReadRegionChildren(const XDataObject& regionObject, Region& region)
{
    // Conditions found directly here belong to the region itself; those nested in an action list
    // belong to that list alone. Action lists are appended in file order, which matters wherever
    // the first enabled one is chosen.
    ForEachChild(
        regionObject,
        [&](const XDataObject& child) {
            if (child.TemplateGuid() == roomtemplates::Conditions)
                ReadConditions(
                    child, [&](const FlagCondition* condition) { region.AddCondition(condition); });
            else if (child.TemplateGuid() == roomtemplates::ActionList)
                region.AppendActionList(ReadActionList(child));
        });
}

// The result is not null, but it may be empty. A command with the wrong members is left out and
// the rest keep their order, so a damaged list still plays its remaining commands.
std::unique_ptr<CommandList> RoomFileReader::ReadActionList(const XDataObject& listObject)
{
    auto list = std::make_unique<CommandList>();
    ForEachChild(listObject, [&](const XDataObject& child) {
        if (child.TemplateGuid() == roomtemplates::Conditions) {
            ReadConditions(child, [&](const FlagCondition* condition) { list->AddCondition(condition); });
            return;
        }
        if (child.TemplateGuid() != roomtemplates::Command) return;
        if (const std::string mismatch = Mismatch(child, kCommandMembers); !mismatch.empty()) {
            Problem(child, mismatch);
            return;
        }
        SequenceCommand command;
        command.type = static_cast<CommandType>(Word(child, 0));
        command.text = Text(child, 1);
        command.p1 = Word(child, 2);
        command.p2 = Word(child, 3);
        command.p3 = Word(child, 4);
        command.p4 = Word(child, 5);
        command.p5 = Word(child, 6);
        list->Append(&records_->commands.emplace_back(std::move(command)));
    });
    return list;
}

// Shared by overlays, regions and action lists, which differ only in where the condition goes; add
// receives the address of the stored copy. The template can be defined in this file because every
// caller is here too.
template <typename AddCondition>
void RoomFileReader::ReadConditions(const XDataObject& conditions, AddCondition add)
{
    ForEachChild(
        conditions,
        [&](const XDataObject& object) {
            if (object.TemplateGuid() != roomtemplates::Condition) return;
            if (const std::string mismatch = Mismatch(object, kConditionMembers); !mismatch.empty()) {
                Problem(object, mismatch);
                return;
            }
            add(&records_->conditions.emplace_back(FlagCondition{Word(object, 0), Word(object, 1)}));
        });
}

void RoomFileReader::Problem(const XDataObject& object, const std::string& what)
{
    // The count rises with each call, but the text is built only for the first. The template name
    // and byte offset let someone find the record in the file.
    if (problemCount_++ == 0) {
        firstProblem_ =
            object.TemplateName() + " record at byte " + std::to_string(object.SourceOffset()) + ": " + what;
    }
}

void RoomFileReader::ReportProblems() const
{
    if (problemCount_ == 0) return;
    std::string line = firstProblem_;
    // The first problem is already spelled out, so it is taken off the count: three problems give
    // the first text followed by "(and 2 more records skipped)".
    if (problemCount_ > 1) line += " (and " + std::to_string(problemCount_ - 1) + " more records skipped)";
    platform::LogFileError(file_, line);
}
