/*
 * Builds room files for the tests and turns loaded rooms back into text to compare. Small builders
 * make one record each as an output object, and List and AddChild nest them into a tree that
 * TextForm or BinaryForm serialises and WriteFile stores. Values are written by position, so the
 * order of the calls in a builder is the record's layout. Describe goes the other way, printing a
 * room that the reader has loaded. MenuRoom and PlayRooms use the same builders to write whole
 * sets of rooms and pictures into the working directory.
 */
#include "RoomFiles.h"

#include "gfx/TestFiles.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <variant>

#include "nav/Waypoint.h"
#include "platform/xfile/XWriter.h"
#include "room/CameraView.h"
#include "room/RoomData.h"
#include "room/RoomTemplates.h"
#include "sequence/CommandList.h"
#include "sequence/SequenceCommand.h"

namespace roomfiles {

using platform::XOutputObject;
using platform::XOutputValue;

XOutputObject RoomInfo(const std::string& file, const std::string& music, std::uint32_t musicId, std::uint32_t roomId)
{
    XOutputObject o("D3DX_ROOMINFO");
    o.String(file).String(music).Dword(musicId).Dword(roomId);
    return o;
}

XOutputObject Sound(const std::string& file, std::uint32_t soundId)
{
    XOutputObject o("D3DX_SOUND");
    o.String(file).Dword(soundId);
    return o;
}

// The viewpoint is the same for every camera, and 10.5 and -900.25 are exact in binary, so they
// print unchanged in Describe. The id is the first argument but the last value of the record.
XOutputObject Camera(std::uint32_t cameraId, const std::string& background, std::uint32_t noPlayer)
{
    XOutputObject o("D3DX_CAMERA");
    o.Float(10.5f).Float(200.0f).Float(-900.25f); // eye
    o.Float(0.0f).Float(1.0f).Float(0.0f);        // up
    o.Float(15.0f).Float(0.0f).Float(-100.0f);    // at
    // 0xDEADBEEF and 7 fill two fields that Describe does not print.
    o.String(background).Dword(0xDEADBEEF).Dword(7).Dword(noPlayer).Dword(cameraId);
    return o;
}

// Rows come before columns here (top, left, bottom, right), while Waypoint and Overlay take x
// before y.
XOutputObject Obstacle(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right)
{
    XOutputObject o("D3DX_OBSTACLE");
    o.Dword(top).Dword(left).Dword(bottom).Dword(right);
    return o;
}

XOutputObject Waypoint(std::uint32_t x, std::uint32_t y, std::uint32_t id, const std::vector<std::uint32_t>& targets)
{
    XOutputObject o("D3DX_WAYPOINT");
    o.Dword(x).Dword(y).Dword(id);
    // The target goes into the link object that AddChild returns, not into the waypoint, so each
    // target becomes a child record.
    for (std::uint32_t target : targets)
        o.AddChild(XOutputObject("D3DX_WAYPOINTLINK")).Dword(target);
    return o;
}

XOutputObject Overlay(std::uint32_t baseline, const std::string& image, std::uint32_t x, std::uint32_t y)
{
    XOutputObject o("D3DX_OVERLAY");
    o.Dword(baseline).String(image).Dword(x).Dword(y);
    return o;
}

XOutputObject Region(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right,
                     std::uint32_t cursorKind)
{
    XOutputObject o("D3DX_REGION");
    o.Dword(top).Dword(left).Dword(bottom).Dword(right).Dword(cursorKind);
    return o;
}

XOutputObject Condition(std::uint32_t key, std::uint32_t value)
{
    XOutputObject o("D3DX_CONDITION");
    o.Dword(key).Dword(value);
    return o;
}

XOutputObject Command(std::uint32_t type, const std::string& text, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
                      std::uint32_t p4, std::uint32_t p5)
{
    XOutputObject o("D3DX_COMMAND");
    // A last zero follows p5; it takes no argument and Describe does not print it.
    o.Dword(type).String(text).Dword(p1).Dword(p2).Dword(p3).Dword(p4).Dword(p5).Dword(0);
    return o;
}

// Serves for any container template, conditions and action lists included. The children are taken
// by value and moved on, so subtrees are not copied again here.
XOutputObject List(const std::string& templateName, std::vector<XOutputObject> children)
{
    XOutputObject o(templateName);
    for (XOutputObject& child : children)
        o.AddChild(std::move(child));
    return o;
}

// An overlay drawn only while flag `key` holds `value`: a thing that can be taken.
XOutputObject Item(std::uint32_t baseline, const std::string& image, std::uint32_t x, std::uint32_t y,
                   std::uint32_t key, std::uint32_t value)
{
    XOutputObject o = Overlay(baseline, image, x, y);
    o.AddChild(List("D3DX_CONDITIONS", {Condition(key, value)}));
    return o;
}

// One room that holds the awkward but valid shapes the reader must handle: foreign objects,
// repeated ids, split lists, a link to nowhere and a reference. Its expected reading is
// kFullRoomDescription in the reader's test, so a change here needs the same change there.
std::vector<XOutputObject> FullRoom()
{
    XOutputObject stranger("Vector");
    stranger.Float(1).Float(2).Float(3);

    // The region's conditions come in two separate lists, which must add up to 40=1 1=0 41=0. Its
    // first action list has conditions between its commands; these belong to that list alone and
    // must not break the run of commands.
    XOutputObject region = Region(100, 200, 300, 400, 10);
    region.AddChild(List("D3DX_ACTIONLIST",
                         {Command(11, "A line, with a comma", 255, 128, 0), List("D3DX_CONDITIONS", {Condition(2, 1)}),
                          Command(8, "", 2, 297, 596), Command(99, "Next Room.x", 1, 2, 3, 4, 5)}));
    region.AddChild(List("D3DX_CONDITIONS", {Condition(40, 1), Condition(1, 0)}));
    region.AddChild(List("D3DX_ACTIONLIST", {Command(1, "", 500, 0, 0, 0, 1)}));
    region.AddChild(List("D3DX_CONDITIONS", {Condition(41, 0)}));

    XOutputObject camera1 = Camera(1, "Back One.dds");
    camera1.AddChild(List("D3DX_REGIONLIST", {std::move(region), Region(0, 0, 768, 1024, 5)}));
    camera1.AddChild(List("D3DX_OBSTACLELIST", {Obstacle(10, 20, 30, 40), Obstacle(500, 0, 767, 1023)}));
    camera1.AddChild(List("D3DX_WAYPOINTLIST", {Waypoint(100, 600, 1, {2, 3}), Waypoint(300, 650, 2, {1, 77}),
                                                Waypoint(500, 700, 3, {1}), Waypoint(900, 710, 2, {3})}));
    camera1.AddChild(
        List("D3DX_OVERLAYLIST", {Overlay(550, "Cut A.dds", 12, 34), Item(720, "Cut B.dds", 0, 600, 41, 0)}));
    camera1.AddChild(std::move(stranger));
    // Refers to the sound list that is added to the room further down. The sounds must still be
    // read once, as children of the room.
    camera1.AddReference("Sounds");

    XOutputObject camera2 = Camera(2, "Back Two.dds", 1);
    camera2.AddChild(List("D3DX_WAYPOINTLIST", {Waypoint(5, 6, 9, {9})}));
    // Repeats id 1 in a second camera list, so the reader has to gather both lists and keep their
    // order.
    XOutputObject camera1Again = Camera(1, "Shadowed.dds");

    XOutputObject sounds = List("D3DX_SOUNDLIST", {Sound("step.wav", 3), Sound("", 4), Sound("door.wav", 5)});
    // The name is what the reference in camera 1 points to.
    sounds.name = "Sounds";

    XOutputObject room = RoomInfo("Fixture.x", "theme.ogg", 50, 9);
    room.AddChild(List("D3DX_CAMERALIST", {std::move(camera1), std::move(camera2)}));
    room.AddChild(std::move(sounds));
    room.AddChild(List("D3DX_CAMERALIST", {std::move(camera1Again)}));

    // A second room in the same file; the reader is expected to take the first and leave this one
    // alone.
    XOutputObject second = RoomInfo("Second.x", "", 0, 1);
    second.AddChild(List("D3DX_CAMERALIST", {Camera(1, "Never.dds")}));

    // Comes before the room, so the reader cannot simply take the file's first object.
    XOutputObject leading("Vector");
    leading.Float(0).Float(0).Float(0);
    std::vector<XOutputObject> objects;
    // Pushed one at a time because an initializer list would copy these large trees.
    objects.push_back(std::move(leading));
    objects.push_back(std::move(room));
    objects.push_back(std::move(second));
    return objects;
}

// Returns the text file's content. On failure it returns the reason with "templates: " or "write:
// " in front, which then shows up as the content of the file.
std::string TextForm(const std::vector<XOutputObject>& objects)
{
    platform::XWriter writer;
    // Has to come first: the loop below passes only names, and their definitions come from this
    // text.
    if (const core::Status added = writer.RegisterTemplates(roomtemplates::DeclarationText()); !added)
        return "templates: " + added.Reason();
    for (const char* name : {"D3DX_ROOMINFO", "D3DX_SOUNDLIST", "D3DX_SOUND", "D3DX_CAMERALIST", "D3DX_CAMERA",
                             "D3DX_OBSTACLELIST", "D3DX_OBSTACLE", "D3DX_WAYPOINTLIST", "D3DX_WAYPOINT",
                             "D3DX_WAYPOINTLINK", "D3DX_OVERLAYLIST", "D3DX_OVERLAY", "D3DX_REGIONLIST", "D3DX_REGION",
                             "D3DX_CONDITIONS", "D3DX_CONDITION", "D3DX_ACTIONLIST", "D3DX_COMMAND"})
        writer.DeclareTemplate(name);
    for (const XOutputObject& object : objects)
        writer.AddObject(object);
    core::Outcome<std::string> text = writer.WriteText();
    if (!text) return "write: " + text.Reason();
    return text.TakeValue();
}

namespace {

// Tokens of the binary form.
enum : std::uint16_t {
    kName = 1,
    kString = 2,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kSemicolon = 20,
};

// Low byte first: the open brace, 10, becomes the bytes 0A 00.
void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Low byte first as well: 1024, or 0x400, becomes 00 04 00 00.
void Put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A token, the length in 32 bits, then the letters without a closing zero. "Sounds" takes 2 + 4 +
// 6 = 12 bytes.
void PutName(std::string& out, const std::string& name)
{
    Put16(out, kName);
    Put32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
}

// Writes one object and then, by recursion, its children inside the same braces. A reference is
// only a name in braces, with no template name, values or children.
void PutObject(std::string& out, const XOutputObject& object)
{
    if (object.reference) {
        Put16(out, kOpenBrace);
        PutName(out, object.name);
        Put16(out, kCloseBrace);
        return;
    }
    PutName(out, object.templateName);
    // The object's own name is optional and follows the template name directly.
    if (!object.name.empty()) PutName(out, object.name);
    Put16(out, kOpenBrace);
    // Runs of numbers of one kind travel as one list; strings one by one.
    std::size_t i = 0;
    // Camera has nine floats, a string and four DWORDs, so it comes out as a float list of 9, one
    // string and an integer list of 4.
    while (i < object.values.size()) {
        const XOutputValue& value = object.values[i];
        if (const auto* text = std::get_if<std::string>(&value)) {
            Put16(out, kString);
            Put32(out, static_cast<std::uint32_t>(text->size()));
            out += *text;
            Put16(out, kSemicolon);
            ++i;
            continue;
        }
        const bool isFloat = std::holds_alternative<float>(value);
        std::size_t end = i;
        // Signed and unsigned integers both count as not float and share a list. The value at i
        // matches itself, so a run has at least one element and the outer loop moves on.
        while (end < object.values.size() && !std::holds_alternative<std::string>(object.values[end]) &&
               std::holds_alternative<float>(object.values[end]) == isFloat)
            ++end;
        Put16(out, isFloat ? kFloatList : kIntegerList);
        Put32(out, static_cast<std::uint32_t>(end - i));
        for (; i < end; ++i) {
            if (isFloat) {
                std::uint32_t bits;
                const float f = std::get<float>(object.values[i]);
                // Copies the bits and does not convert the number: 1.0 is 0x3F800000 and is
                // written as 00 00 80 3F.
                std::memcpy(&bits, &f, 4);
                Put32(out, bits);
            } else if (const auto* u = std::get_if<std::uint32_t>(&object.values[i])) {
                Put32(out, *u);
            } else {
                // The conversion keeps the bit pattern, so -1 is written as FF FF FF FF.
                Put32(out, static_cast<std::uint32_t>(std::get<std::int32_t>(object.values[i])));
            }
        }
    }
    for (const XOutputObject& child : object.children)
        PutObject(out, child);
    Put16(out, kCloseBrace);
}

} // namespace

std::string BinaryForm(const std::vector<XOutputObject>& objects)
{
    // The 16-byte header: format version, binary kind and 32-bit floats. No templates follow it,
    // unlike in the text form, so the reader has to know them already.
    std::string out = "xof 0303bin 0032";
    for (const XOutputObject& object : objects)
        PutObject(out, object);
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends as they are given. The unnamed stream is closed at the end of
    // the statement, so the file is complete when the caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// Prints a camera's records in their stored order, one line each, indented by depth. The expected
// text in the reader's test matches this layout to the space.
void DescribeCamera(std::ostringstream& out, const CameraView& camera)
{
    const CameraRecord& c = *camera.Record();
    out << "camera " << c.cameraId << " noPlayer " << c.noPlayer << " eye " << c.eyeX << ',' << c.eyeY << ',' << c.eyeZ
        << " up " << c.upX << ',' << c.upY << ',' << c.upZ << " at " << c.atX << ',' << c.atY << ',' << c.atZ
        << " background '" << c.background << "'\n";
    // The leading :: picks the record type; without it the name would mean the builder function of
    // this namespace.
    for (const ::Obstacle* o : camera.Obstacles())
        out << " obstacle " << o->top << ' ' << o->left << ' ' << o->bottom << ' ' << o->right << '\n';
    for (const auto& w : camera.Waypoints()) {
        out << " waypoint " << w->Id() << " at " << w->Record()->x << ',' << w->Record()->y;
        for (const WaypointLink& link : w->Links()) {
            out << " ->" << link.TargetId();
            // Adds the x of the waypoint that the link was tied to, which tells apart two
            // waypoints with the same id. A link that found none shows its id alone.
            if (link.Target() != nullptr) out << '@' << link.Target()->Record()->x;
        }
        out << '\n';
    }
    for (const auto& o : camera.Overlays()) {
        out << " overlay " << o->Record()->baseline << " '" << o->Record()->image << "' " << o->Record()->x << ','
            << o->Record()->y;
        // Whether it is shown and its conditions are printed for items only, so a plain overlay's
        // line ends after its position.
        if (o->IsItem()) {
            out << " shown " << o->IsShown() << " if";
            for (const FlagCondition* c : o->Conditions())
                out << ' ' << c->key << '=' << c->value;
        }
        out << '\n';
    }
    for (const auto& r : camera.Regions()) {
        const RegionRecord& rr = *r->Record();
        out << " region " << rr.top << ' ' << rr.left << ' ' << rr.bottom << ' ' << rr.right << " kind "
            << rr.cursorKind << " enabled " << r->IsEnabled() << " if";
        // Flags show in "enabled" and the conditions follow in the order gathered, so a region
        // with none ends in a bare "if".
        for (const FlagCondition* condition : r->Conditions())
            out << ' ' << condition->key << '=' << condition->value;
        out << '\n';
        for (const auto& list : r->ActionLists()) {
            out << "  list enabled " << list->IsEnabled() << " if";
            for (const FlagCondition* condition : list->Conditions())
                out << ' ' << condition->key << '=' << condition->value;
            out << '\n';
            // Commands form a linked chain, followed until a node has no next one.
            for (CommandNode* node = list->First(); node != nullptr; node = node->Next()) {
                const SequenceCommand& s = *node->Record();
                // Printed as a number, so a type without a name of its own can be compared too.
                out << "   command " << static_cast<std::uint32_t>(s.type) << " '" << s.text << "' " << s.p1 << ' '
                    << s.p2 << ' ' << s.p3 << ' ' << s.p4 << ' ' << s.p5 << '\n';
            }
        }
    }
}

} // namespace

// The room must have a header, which is used without a check. Header, sounds and cameras print in
// a fixed order, whatever their order in the file.
std::string Describe(const RoomData& room)
{
    std::ostringstream out;
    const RoomInfoRecord& h = *room.Header();
    out << "room '" << h.file << "' music '" << h.music << "' " << h.musicId << " id " << h.roomId << '\n';
    for (const SoundRecord* s : room.Sounds())
        out << "sound '" << s->file << "' " << s->soundId << '\n';
    for (const auto& camera : room.Cameras())
        DescribeCamera(out, *camera);
    return out.str();
}

// Writes the pictures and GUI.X for a menu of two cameras. Camera 1 has an overlay and a hot spot,
// whose list shows a line and then runs command 8 with camera 2 and the spot 500,600.
void MenuRoom::Write()
{
    using testfiles::DdsKind;
    for (std::uint32_t camera : {1u, 2u}) {
        // The pixels come from Background, so a test can work out the colour to expect at a point
        // by calling the same function.
        testfiles::WriteBytes("Menu " + std::to_string(camera) + ".dds",
                              testfiles::MakeDds(
                                  1024, 768, DdsKind::X8R8G8B8,
                                  [camera](std::uint32_t x, std::uint32_t y) { return Background(camera, x, y); }));
    }
    testfiles::WriteBytes("Menu Cut.dds", testfiles::MakeDds(kOverlaySize, kOverlaySize, DdsKind::A8R8G8B8,
                                                             testfiles::Solid(kOverlayColour)));

    XOutputObject region = Region(kRegionTop, kRegionLeft, kRegionBottom, kRegionRight, 10);
    region.AddChild(List("D3DX_ACTIONLIST", {Command(11, kLine, 255, 255, 0), Command(8, "", 2, 500, 600)}));
    XOutputObject one = Camera(1, "Menu 1.dds");
    one.AddChild(List("D3DX_OVERLAYLIST", {Overlay(700, "Menu Cut.dds", kOverlayLeft, kOverlayTop)}));
    one.AddChild(List("D3DX_REGIONLIST", {std::move(region)}));
    XOutputObject room = RoomInfo("GUI.X", "", 0, 9);
    room.AddChild(List("D3DX_CAMERALIST", {std::move(one), Camera(2, "Menu 2.dds")}));
    WriteFile("GUI.X", TextForm({std::move(room)}));
}

// Gives an opaque colour that changes from pixel to pixel, so a shifted or swapped picture is
// noticed. At 40,100 camera 1 gives red 280 & 255 = 24, green 300 & 255 = 44 and blue 140, or
// 0xFF182C8C. Any other camera number uses the second formula, which gives 0xFFF44CB8 there.
std::uint32_t MenuRoom::Background(std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    if (camera == 1) return 0xFF000000u | ((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | ((x + y) & 0xFF);
    return 0xFF000000u | ((y * 5) & 0xFF) << 16 | ((x ^ y) & 0xFF) << 8 | ((x * 11) & 0xFF);
}

// The left and top edges belong to the overlay and the right and bottom ones do not, so exactly
// kOverlaySize columns and rows count.
bool MenuRoom::UnderOverlay(std::uint32_t x, std::uint32_t y)
{
    return x >= kOverlayLeft && x < kOverlayLeft + kOverlaySize && y >= kOverlayTop && y < kOverlayTop + kOverlaySize;
}

// Writes a menu and two playable rooms, in plain colours so that a picture tells which kind of
// room is on screen.
void PlayRooms::Write()
{
    using testfiles::DdsKind;
    testfiles::WriteBytes("Menu.dds", testfiles::MakeDds(1024, 768, DdsKind::X8R8G8B8, testfiles::Solid(kMenuColour)));
    testfiles::WriteBytes("Lab.dds", testfiles::MakeDds(1024, 768, DdsKind::X8R8G8B8, testfiles::Solid(kLabColour)));
    std::vector<XOutputObject> menuCameras;
    // The menu's cameras are marked as having no player. Their ids skip 2 and 3, so an id is not a
    // position in the list.
    for (std::uint32_t camera : {1u, 4u, 5u, 6u, 7u})
        menuCameras.push_back(Camera(camera, "Menu.dds", 1));
    XOutputObject newGame = Region(kNewGameTop, kNewGameLeft, kNewGameBottom, kNewGameRight, 10);
    // Command 8 names camera 2 of Lab.x and the spot 300,500; command 16 stands after it in the
    // list.
    newGame.AddChild(List("D3DX_ACTIONLIST", {Command(8, "Lab.x", 2, 300, 500), Command(16, "")}));
    // Only the first camera, id 1, gets the hot spot. This has to happen before the vector is
    // moved into the menu.
    menuCameras.front().AddChild(List("D3DX_REGIONLIST", {std::move(newGame)}));
    XOutputObject menu = RoomInfo("GUI.X", "", 0, 9);
    menu.AddChild(List("D3DX_CAMERALIST", std::move(menuCameras)));
    WriteFile("GUI.X", TextForm({std::move(menu)}));
    // Writes a room of plain cameras without lists that share Lab.dds, so a test that needs walls
    // or hot spots must build its own file.
    const auto room = [](const std::string& file, std::uint32_t roomId, std::vector<std::uint32_t> cameras) {
        std::vector<XOutputObject> views;
        for (std::uint32_t camera : cameras)
            views.push_back(Camera(camera, "Lab.dds"));
        XOutputObject info = RoomInfo(file, "", 0, roomId);
        info.AddChild(List("D3DX_CAMERALIST", std::move(views)));
        WriteFile(file, TextForm({std::move(info)}));
    };
    // Lab.x needs camera 2, since the menu's hot spot leads there.
    room("Lab.x", 2, {1, 2});
    room("Korvath.x", 7, {1});
}

} // namespace roomfiles
