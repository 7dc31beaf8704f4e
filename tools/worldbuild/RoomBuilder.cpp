/*
 * Turns the room sources into the game's room files and pictures. Load must come first, since
 * commands in one room may name a camera in another; Announce then tells the progress report what
 * to expect, and Build does the work. For each camera it makes the background, then takes stills,
 * light, cut-outs, walk area and click regions from the same source, and gathers them in a
 * RoomFile. Finished rooms are kept until all are built, because the last check follows players
 * from room to room. A failure is reported where it happens and passed up as false.
 */
#include "RoomBuilder.h"

#include <algorithm>

#include "CameraProjection.h"
#include "CommandParser.h"
#include "Cutout.h"
#include "ImageFiles.h"
#include "LightProbe.h"
#include "MenuPainter.h"
#include "PovRenderer.h"
#include "PovScene.h"
#include "Progress.h"
#include "PropBounds.h"
#include "RoomLoader.h"
#include "WalkArea.h"
#include "core/GameConstants.h"
#include "room/CharacterLight.h"
#include "sequence/CommandType.h"

namespace fs = std::filesystem;

namespace {

// Splits cameras into those POV-Ray renders and those drawn directly. Light, stills and cut-outs
// depend on a render, so the steps below ask this again.
bool Renders(const CameraSource& camera)
{
    return camera.picture == "render";
}

// Drops only the last extension: "a.b.dds" becomes "a.b", and a name without a dot is returned
// whole.
std::string Stem(const std::string& file)
{
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Copies the still's rectangle out of a full-size render. With the still at (100, 50), its pixel
// (3, 2) comes from (103, 52).
Canvas CropStill(const Canvas& picture, const StillSource& still)
{
    Canvas out(still.width, still.height);
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x)
            out.Set(x, y, picture.At(still.x + x, still.y + y));
    return out;
}

} // namespace

RoomBuilder::RoomBuilder(const BuildContext& context)
    : context_(context)
{}

bool RoomBuilder::Load()
{
    std::vector<fs::path> files;
    std::error_code ec;
    // Both the opening and the stepping take the error code, so an unreadable directory ends the
    // loop and is reported below instead of throwing.
    for (auto it = fs::directory_iterator(context_.contentDir / "rooms", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        context_.progress->Error((context_.contentDir / "rooms").string() + ": " + ec.message());
        return false;
    }
    // Directory order is unspecified; sorting gives the rooms, and so the build steps, the same
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        RoomSource room;
        std::string error;
        if (!LoadRoomSource(f, &room, &error)) {
            context_.progress->Error(error);
            return false;
        }
        rooms_.push_back(std::move(room));
    }
    return true;
}

namespace {
// Relative costs, used both when steps are announced and when they start. The two uses must agree
// or the time left drifts; a render counts as much as 50 drawn menus.
constexpr double kRenderWeight = 10, kMaskWeight = 2, kDrawWeight = 0.2, kProbeWeight = 2;
}

// Mirrors the Step calls of the build, so a step added or removed there needs the same change
// here. A rendered camera with a player, two foreground props, one still and three items announces
// 1 + 1 + 2 + 1 + 1 + 3 = 9 steps with a weight of 42.
void RoomBuilder::Announce(Progress& progress) const
{
    for (const RoomSource& r : rooms_)
        for (const CameraSource& c : r.cameras) {
            progress.Expect(1, Renders(c) ? kRenderWeight : kDrawWeight);
            if (Renders(c) && !c.noPlayer) progress.Expect(1, kProbeWeight);
            progress.Expect(static_cast<int>(c.foreground.size()), kMaskWeight);
            progress.Expect(static_cast<int>(c.stills.size()), kRenderWeight);
            if (!c.items.empty()) progress.Expect(1, kRenderWeight);
            progress.Expect(static_cast<int>(c.items.size()), kMaskWeight);
        }
}

// The pointer leads into rooms_, so it holds only while no further room is loaded. Null means no
// room has that exact file name.
const RoomSource* RoomBuilder::FindRoom(const std::string& file) const
{
    for (const RoomSource& r : rooms_)
        if (r.file == file) return &r;
    return nullptr;
}

// Converts a floor point, at height 0 in the room's own coordinates, to a pixel of the given
// camera. The result may lie outside the picture, as only points behind the camera are refused.
bool RoomBuilder::FloorToScreen(const std::string& roomFile, std::uint32_t cameraId, float x, float z, int* sx, int* sy,
                                std::string* error) const
{
    const RoomSource* room = FindRoom(roomFile);
    // An unknown room and an unknown camera both end up as null here and share one message.
    const CameraSource* camera = room ? room->FindCamera(cameraId) : nullptr;
    if (!camera) {
        *error = "no camera " + std::to_string(cameraId) + " in room \"" + roomFile + "\"";
        return false;
    }
    CameraProjection projection(camera->eye, camera->at, camera->up);
    if (!projection.InFront({x, 0, z})) {
        *error = "floor point behind camera " + std::to_string(cameraId);
        return false;
    }
    // Adding 0.5 before the cast rounds a positive coordinate to the nearest pixel: 411.6 becomes
    // 412.
    platform::Vec3 s = projection.ToScreen({x, 0, z});
    *sx = static_cast<int>(s.x + 0.5f);
    *sy = static_cast<int>(s.y + 0.5f);
    return true;
}

bool RoomBuilder::Build(const TextFace& face)
{
    // POV-Ray is looked for only if some camera needs it, so rooms made of drawn menus alone build
    // without it. Asking before the first room makes a missing program fail early.
    if (std::any_of(rooms_.begin(), rooms_.end(),
                    [](const RoomSource& r) { return std::any_of(r.cameras.begin(), r.cameras.end(), Renders); })) {
        std::string error;
        if (!PovRenderer::Available(&error)) {
            context_.progress->Error(error);
            return false;
        }
    }
    for (const RoomSource& room : rooms_)
        if (!BuildRoom(room, face)) return false;
    // Has to wait for all rooms, and by then their files are written. A failure here shows only in
    // the message and the false result.
    for (const RoomFile& file : built_)
        if (!CheckStandingPoints(file)) return false;
    return true;
}

bool RoomBuilder::BuildRoom(const RoomSource& room, const TextFace& face)
{
    RoomFile file;
    file.file = room.file;
    file.music = room.music;
    file.musicId = room.musicId;
    file.roomId = room.roomId;
    file.sounds = room.sounds;
    for (const CameraSource& camera : room.cameras) {
        RoomFile::Camera out;
        if (!BuildCamera(room, camera, face, &out)) return false;
        file.cameras.push_back(std::move(out));
    }
    std::string error;
    // The room file is written once all its cameras have succeeded, though pictures of earlier
    // cameras may already be in the output directory.
    if (!file.Write((context_.outDir / room.file).string(), &error)) {
        context_.progress->Error(error);
        return false;
    }
    // Moved only after the write, since `file` is not usable for that afterwards;
    // CheckStandingPoints reads this list.
    built_.push_back(std::move(file));
    return true;
}

// The steps share `picture`: it must be complete, menu text included, before it is saved, measured
// for floor brightness or cut into foreground pieces.
bool RoomBuilder::BuildCamera(const RoomSource& room, const CameraSource& camera, const TextFace& face,
                              RoomFile::Camera* out)
{
    std::string error;
    std::string what = room.file + " camera " + std::to_string(camera.id);
    out->id = camera.id;
    // Eye and target are positions and go through ToWorld, while up is a direction and is copied
    // as it stands. Projections in this builder keep using the room's own coordinates.
    out->eye = room.ToWorld(camera.eye);
    out->at = room.ToWorld(camera.at);
    out->up = camera.up;
    out->background = camera.background;
    out->noPlayer = camera.noPlayer;

    Canvas picture(CameraProjection::kWidth, CameraProjection::kHeight);
    // The working directory sits beside the output directory: "build/game" gets "build/game-pov",
    // so render files stay out of the game's directory.
    PovRenderer renderer(context_.outDir.parent_path() / (context_.outDir.filename().string() + "-pov"),
                         context_.quality, context_.useRenderCache);
    PovScene scene(room, context_.quality);
    // The base name for this camera's render files, with spaces replaced: "Room 1" and camera 2
    // give "Room_1-2". Later renders add suffixes such as "-mask1" or "-light" so that none
    // overwrites another.
    std::string workName = Stem(room.file) + "-" + std::to_string(camera.id);
    std::replace(workName.begin(), workName.end(), ' ', '_');
    if (Renders(camera)) {
        context_.progress->Step("rendering " + what, kRenderWeight);
        if (!renderer.Render(scene.Picture(camera), workName, PovRenderer::Kind::Picture, &picture, &error)) {
            context_.progress->Error(what + ": " + error);
            return false;
        }
    } else {
        context_.progress->Step("drawing " + what, kDrawWeight);
        // A picture kind other than "menu" skips the painter and leaves `error` empty, which is
        // how the message below tells a wrong kind from a failed painting.
        if (camera.picture != "menu" || !PaintMenuScreen(camera.menu, face, picture, &error, true)) {
            context_.progress->Error(what + ": " + (error.empty() ? "picture must be \"render\" or \"menu\"" : error));
            return false;
        }
    }
    // A rendered camera may also carry a menu description; it is painted over the render without a
    // backdrop. Doing it here puts the text into the saved background and into the foreground
    // cut-outs alike.
    if (Renders(camera) && !camera.menu.empty() && !PaintMenuScreen(camera.menu, face, picture, &error, false)) {
        context_.progress->Error(what + ": " + error);
        return false;
    }
    // Neither result is checked, so a preview that can't be written does not stop the build.
    if (!context_.previewDir.empty()) {
        std::error_code ec;
        fs::create_directories(context_.previewDir, ec);
        WritePng((context_.previewDir / (Stem(camera.background) + ".png")).string(), picture, &error);
    }
    if (!WriteDds((context_.outDir / camera.background).string(), picture, DdsAlpha::Opaque, &error)) {
        context_.progress->Error(error);
        return false;
    }

    for (std::size_t i = 0; i < camera.stills.size(); ++i) {
        const StillSource& still = camera.stills[i];
        context_.progress->Step("rendering " + still.file + " in " + what, kRenderWeight);
        Canvas lit(1, 1);
        // The whole view is rendered again with the still's swaps and then cropped, so the still
        // lines up with the background pixel for pixel. A drawn camera can't have stills and fails
        // here before any render.
        if (!Renders(camera) ||
            !renderer.Render(scene.Picture(camera, still.swaps), workName + "-still" + std::to_string(i + 1),
                             PovRenderer::Kind::Picture, &lit, &error)) {
            context_.progress->Error(what + ": " + still.file + ": " +
                                     (error.empty() ? "needs a rendered camera" : error));
            return false;
        }
        if (!WriteDds((context_.outDir / still.file).string(), CropStill(lit, still), DdsAlpha::Opaque, &error)) {
            context_.progress->Error(error);
            return false;
        }
    }

    // The condition must match the one in Announce. Cameras without a player or without a render
    // keep the light values the RoomFile starts with.
    if (Renders(camera) && !camera.noPlayer && !MeasureLight(room, camera, renderer, scene, workName, picture, out))
        return false;

    for (std::size_t i = 0; i < camera.foreground.size(); ++i) {
        const std::string& name = camera.foreground[i];
        if (!Renders(camera)) {
            context_.progress->Error(what + ": no prop \"" + name + "\" to cut out");
            return false;
        }
        // Image names count from 1: the first cut-out of "Hall.dds" is based on "Hall Cut 1". The
        // empty last member means that foreground pieces carry no conditions.
        const CutoutJob job{name,
                            scene.Mask(camera, {name}),
                            workName + "-mask" + std::to_string(i + 1),
                            Stem(camera.background) + " Cut " + std::to_string(i + 1),
                            {}};
        if (!CutOut(room, camera, renderer, picture, job, out)) return false;
    }
    if (!camera.items.empty() && !CutOutItems(room, camera, renderer, scene, workName, out)) return false;
    // Orders foreground pieces and items together by baseline. The sort is stable, so pieces with
    // equal baselines stay in the order they were added, foreground before items.
    std::stable_sort(out->overlays.begin(), out->overlays.end(),
                     [](const RoomFile::Overlay& a, const RoomFile::Overlay& b) { return a.baseline < b.baseline; });

    WalkArea walk(room, camera);
    out->obstacles = walk.Obstacles();
    std::vector<std::string> warnings;
    // Problems found while placing waypoints are printed as warnings and do not fail the build.
    out->waypoints = walk.Waypoints(&warnings);
    for (const std::string& w : warnings)
        context_.progress->Note("worldbuild: warning: " + room.file + " " + w);
    return Regions(room, camera, out);
}

// Renders the view once with the items shown and cuts each item out of that picture, so a further
// item costs only a mask. The item's conditions go along in the job and end up on its overlays.
bool RoomBuilder::CutOutItems(const RoomSource& room, const CameraSource& camera, const PovRenderer& renderer,
                              const PovScene& scene, const std::string& workName, RoomFile::Camera* out)
{
    const std::string what = room.file + " camera " + std::to_string(camera.id);
    std::string error;
    context_.progress->Step("rendering the items in " + what, kRenderWeight);
    Canvas withItems(1, 1);
    if (!Renders(camera) || !renderer.Render(scene.Picture(camera, {}, PovScene::Items::Shown), workName + "-items",
                                             PovRenderer::Kind::Picture, &withItems, &error)) {
        context_.progress->Error(what + ": items: " + (error.empty() ? "need a rendered camera" : error));
        return false;
    }
    for (std::size_t i = 0; i < camera.items.size(); ++i) {
        const ItemSource& item = camera.items[i];
        const CutoutJob job{item.prop, scene.ItemMask(camera, item.prop), workName + "-item" + std::to_string(i + 1),
                            Stem(camera.background) + " Item " + std::to_string(i + 1), item.conditions};
        if (!CutOut(room, camera, renderer, withItems, job, out)) return false;
    }
    return true;
}

// Shared by foreground props and items; the caller chooses the picture to cut from. One name can
// stand for several props, whose joint bounds are used for the cut.
bool RoomBuilder::CutOut(const RoomSource& room, const CameraSource& camera, const PovRenderer& renderer,
                         const Canvas& picture, const CutoutJob& job, RoomFile::Camera* out)
{
    const std::string what = room.file + " camera " + std::to_string(camera.id);
    std::string error;
    std::vector<const RoomProp*> props = room.FindProps(job.prop);
    // Checked before the step starts, so an unknown name costs no mask render.
    if (props.empty()) {
        context_.progress->Error(what + ": no prop \"" + job.prop + "\" to cut out");
        return false;
    }
    context_.progress->Step("cutting out " + job.prop + " in " + what, kMaskWeight);
    Canvas mask(1, 1);
    if (!renderer.Render(job.maskScene, job.workName, PovRenderer::Kind::Mask, &mask, &error)) {
        context_.progress->Error(what + ": " + error);
        return false;
    }
    const CameraProjection projection(camera.eye, camera.at, camera.up);
    const std::vector<Cutout> pieces = Cutout::Make(picture, mask, GroupBounds(props), projection, job.image);
    // A prop outside the view is only noted: the loop below then has nothing to write, and the
    // camera still succeeds.
    if (pieces.empty())
        context_.progress->Note("worldbuild: " + what + ": \"" + job.prop + "\" is out of view; no cut-out");
    for (const Cutout& piece : pieces) {
        if (!WriteDds((context_.outDir / piece.overlay.image).string(), piece.image, DdsAlpha::Blended, &error)) {
            context_.progress->Error(error);
            return false;
        }
        out->overlays.push_back(piece.overlay);
        // Set on the stored copy, because `pieces` is const; each piece of a prop split into
        // several gets the same conditions.
        out->overlays.back().conditions = job.conditions;
    }
    return true;
}

// Renders a probe scene at the place LightProbe chose, reads the light from it, then adjusts that
// light by the floor brightness of the real background.
bool RoomBuilder::MeasureLight(const RoomSource& room, const CameraSource& camera, const PovRenderer& renderer,
                               const PovScene& scene, const std::string& workName, const Canvas& background,
                               RoomFile::Camera* out)
{
    std::string what = room.file + " camera " + std::to_string(camera.id), error;
    context_.progress->Step("measuring the light in " + what, kProbeWeight);
    const LightProbe probe(room, camera);
    Canvas picture(1, 1);
    if (!renderer.Render(scene.Probe(camera, probe.Place(), probe.Height(), probe.Radius()), workName + "-light",
                         PovRenderer::Kind::Picture, &picture, &error)) {
        context_.progress->Error(what + ": " + error);
        return false;
    }
    out->lit = probe.Measure(picture, &out->light);
    // The game scales the light by the floor round a character's feet against the floor here.
    const platform::Vec3 foot = probe.FootOnScreen();
    // Read from the finished background, not from the probe's render, at the spot where the
    // probe's foot appears.
    const float floor = characterlight::FloorBrightness([&](int x, int y) { return background.At(x, y); },
                                                        background.Width(), background.Height(), foot.x, foot.y);
    out->light = characterlight::WithFloor(out->light, floor);
    // Finding no floor in view is not an error; the camera is written with `lit` false.
    if (!out->lit) context_.progress->Note("worldbuild: " + what + ": no floor in view to measure the light on");
    return true;
}

bool RoomBuilder::Regions(const RoomSource& room, const CameraSource& camera, RoomFile::Camera* out)
{
    std::string what = room.file + " camera " + std::to_string(camera.id);
    CameraProjection projection(camera.eye, camera.at, camera.up);
    // The parser gets FloorToScreen as a callback, so a command can give a floor position in any
    // loaded room and have it turned into pixels.
    CommandParser parser(room.file, camera.id,
                         [this](const std::string& r, std::uint32_t c, float x, float z, int* sx, int* sy,
                                std::string* e) { return FloorToScreen(r, c, x, z, sx, sy, e); });
    for (const RegionSource& source : camera.regions) {
        RoomFile::Region region;
        if (source.prop.empty()) {
            region.rect = {static_cast<std::uint32_t>(source.rect[0]), static_cast<std::uint32_t>(source.rect[1]),
                           static_cast<std::uint32_t>(source.rect[2]), static_cast<std::uint32_t>(source.rect[3])};
        } else {
            std::vector<const RoomProp*> props = room.FindProps(source.prop);
            if (props.empty()) {
                context_.progress->Error(what + ": region on unknown prop \"" + source.prop + "\"");
                return false;
            }
            float extent[4];
            // The extent comes back as left, top, right, bottom; a prop outside the view is an
            // error here, unlike for a cut-out, as the region would have no area to click.
            if (!ScreenExtent(GroupBounds(props), projection, extent)) {
                context_.progress->Error(what + ": region on prop \"" + source.prop + "\", which is not in view");
                return false;
            }
            // Clamping comes before the cast because converting a negative float to an unsigned
            // integer is undefined. A left edge of 3 with a pad of 8 gives -5, stored as 0.
            auto clampX = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(v, 0.0f, static_cast<float>(game::kScreenWidth)));
            };
            auto clampY = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(v, 0.0f, static_cast<float>(game::kScreenHeight)));
            };
            region.rect = {clampX(extent[0] - source.pad), clampY(extent[1] - source.pad),
                           clampX(extent[2] + source.pad), clampY(extent[3] + source.pad)};
        }
        // Below the sunk panel's top row the cursor raises the panel; a hot spot reaching into that
        // band would fight the panel for the mouse. A region leaves out its bottom edge.
        constexpr auto kRoomsLastRow = static_cast<std::uint32_t>(game::kPanelSunkTop);
        // The + 1 follows from the excluded bottom edge: if the last row were 700, a bottom of 701
        // would still include it. Cameras without a player keep their full height.
        if (!camera.noPlayer) region.rect.bottom = std::min(region.rect.bottom, kRoomsLastRow + 1);
        region.cursor = source.cursor;
        region.conditions = source.conditions;
        for (const ActionListSource& list : source.lists) {
            RoomFile::ActionList out;
            out.conditions = list.conditions;
            for (const std::string& line : list.commands) {
                RoomCommand command;
                std::string error;
                if (!parser.Parse(line, &command, &error)) {
                    context_.progress->Error(room.sourceName + ": " + what + ": " + error);
                    return false;
                }
                out.commands.push_back(command);
            }
            // Runs once the list is complete, as it works on the whole sequence of commands and
            // not on single lines.
            CommandParser::LengthenReadingWaits(&out.commands);
            region.lists.push_back(std::move(out));
        }
        out->regions.push_back(std::move(region));
    }
    return true;
}

// Follows each action list as the game would move the player and tests each target against the
// walk area of the camera it lands in.
bool RoomBuilder::CheckStandingPoints(const RoomFile& file) const
{
    // A player placed inside an obstacle could never walk out again: every straight line from
    // there crosses an edge. So every place a list puts or walks the player must be free.
    for (const RoomFile::Camera& camera : file.cameras)
        for (const RoomFile::Region& region : camera.regions)
            for (const RoomFile::ActionList& list : region.lists) {
                // Where the player is at this point of the list. After a ChangeRoom to camera 2 of
                // another room, a later WalkTo in the same list is tested there and not in the
                // room that owns the list.
                std::string roomFile = file.file;
                std::uint32_t cameraId = camera.id;
                for (const RoomCommand& c : list.commands) {
                    int x = -1, y = -1;
                    if (c.Is(CommandType::ChangeRoom)) {
                        // Without a room name the change is to another camera of the current room.
                        if (!c.text.empty()) roomFile = c.text;
                        cameraId = c.p1;
                        x = static_cast<int>(c.p2);
                        y = static_cast<int>(c.p3);
                    } else if (c.Is(CommandType::WalkTo)) {
                        x = static_cast<int>(c.p2);
                        y = static_cast<int>(c.p3);
                    } else if (c.Is(CommandType::PlacePlayer)) {
                        x = static_cast<int>(c.p1);
                        y = static_cast<int>(c.p2);
                    } else {
                        continue;
                    }
                    const RoomSource* room = FindRoom(roomFile);
                    const CameraSource* target = room ? room->FindCamera(cameraId) : nullptr;
                    // Unknown cameras and those without a player have no floor to test, so the
                    // command is passed over, but the new place still counts for the commands
                    // after it.
                    if (!target || target->noPlayer) continue;
                    WalkArea walk(*room, *target);
                    if (!walk.IsFree(x, y)) {
                        context_.progress->Error(file.file + " camera " + std::to_string(camera.id) + ": (" +
                                                 std::to_string(x) + ", " + std::to_string(y) + ") in " + roomFile +
                                                 " camera " + std::to_string(cameraId) + " is not walkable floor");
                        return false;
                    }
                }
            }
    return true;
}
