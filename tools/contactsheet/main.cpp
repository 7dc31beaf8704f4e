// contactsheet: one PNG of every camera of every room of a built world, so the whole world can
// be seen at a glance. Each thumbnail is the camera's background with the room's hot spots
// over it (pale: things, amber: ways out; faint where a new game has them switched off) and a
// label with the room file and the camera number.
//   contactsheet [--columns N] [--width W] WORLD_DIR OUT.png
// Exit code 0 on success, 1 when a room or the PNG failed, 2 on a wrong command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConstants.h"
#include "core/RoomNames.h"
#include "interface/Canvas.h"
#include "interface/InterfaceArt.h"
#include "interface/TextFace.h"
#include "platform/Image.h"
#include "platform/PngFile.h"
#include "room/CameraView.h"
#include "room/HotSpotMarks.h"
#include "room/Region.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "state/GameFlags.h"

namespace fs = std::filesystem;

namespace {

// Backgrounds must have exactly this size, and the regions' coordinates are measured in it, so
// both constants also define the thumbnails' 4:3 shape.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kLabelHeight = 22;
constexpr int kGap = 6;
// Colours are 32-bit values with alpha in the top byte, then red, green and blue, the same layout
// Shrink takes apart.
constexpr std::uint32_t kSheetColour = 0xFF202020u;
constexpr std::uint32_t kLabelColour = 0xFFF0F0F0u;
// Fills a thumbnail whose background could not be used.
constexpr std::uint32_t kMissingColour = 0xFF802020u;

// With the defaults a cell is 326 pixels wide including its gap, which makes a full sheet 5 * 326
// + 6 = 1636 pixels wide.
struct Options {
    int columns = 5;
    int width = 320;
    fs::path world;
    fs::path out;
};

struct Thumbnail {
    std::string label;
    Canvas picture;
};

// Options and paths may be mixed in any order, but there must be exactly two paths, the world
// first.
bool ParseOptions(int argc, char** argv, Options* options)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option in last place has no value to take; it fails this test, reaches the final else
        // and is refused.
        if ((arg == "--columns" || arg == "--width") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            // atoi gives 0 for text that is not a number, so this range check refuses that as
            // well.
            if (value <= 0 || value > 4096) return false;
            (arg == "--columns" ? options->columns : options->width) = value;
        } else if (!arg.empty() && arg[0] != '-') {
            paths.emplace_back(arg);
        } else {
            return false;
        }
    }
    if (paths.size() != 2) return false;
    options->world = paths[0];
    // Made absolute at once because main later changes into the world directory, and a relative
    // path would then point there.
    options->out = fs::absolute(paths[1]);
    return true;
}

// Each thumbnail pixel is the mean of the screen pixels under it.
Canvas Shrink(const std::vector<std::uint32_t>& screen, int width, int height)
{
    Canvas out(width, height);
    for (int y = 0; y < height; ++y) {
        // Neighbouring blocks share their edges, so no screen row is skipped or counted twice when
        // shrinking. At width 320 the same rule makes columns start at 0, 3, 6, 9, 12 and 16. When
        // enlarging, a block could be empty; taking at least one row keeps n above zero for the
        // division below.
        const int y0 = y * kScreenHeight / height, y1 = std::max(y0 + 1, (y + 1) * kScreenHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * kScreenWidth / width, x1 = std::max(x0 + 1, (x + 1) * kScreenWidth / width);
            // 32 bits are enough: even the whole screen in one block sums to 1024 * 768 * 255,
            // about 200 million.
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t p = screen[static_cast<std::size_t>(sy * kScreenWidth + sx)];
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            out.Set(x, y, Argb(255, static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
        }
    }
    return out;
}

Canvas Background(const std::string& file, int width, int height)
{
    core::Outcome<platform::DecodedImage> image = platform::DecodeImageFile(file);
    // The failed decode is tested first, since only a successful one has a size to look at. Either
    // problem gives a message and a plain coloured picture, and the room still counts as read.
    if (!image || image.Value().info.width != kScreenWidth || image.Value().info.height != kScreenHeight) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", file.c_str(), image ? "not 1024 x 768" : image.Reason().c_str());
        return Canvas(width, height, kMissingColour);
    }
    return Shrink(platform::ToArgb(image.Value()), width, height);
}

// The enabled regions come first among the marks, in the camera's order, with their kind.
void DrawHotSpots(const CameraView& camera, Canvas* picture)
{
    // One factor serves both axes because thumbnails keep the screen's shape. At width 320 it is
    // 0.3125, so an edge at 512 is drawn at 160.
    const float scale = static_cast<float>(picture->Width()) / kScreenWidth;
    const std::vector<HotSpotMarks::Mark> marks = HotSpotMarks::Collect(&camera, {});
    std::size_t mark = 0;
    for (const auto& region : camera.Regions()) {
        const RegionRecord& r = *region->Record();
        std::uint32_t colour = WithAlpha(HotSpotMarks::kThingColour, 90);
        // mark moves on for enabled regions only, as disabled ones have no mark. Advancing it for
        // each region would give later regions the kind of another one.
        if (region->IsEnabled() && mark < marks.size()) {
            const bool exit = marks[mark++].kind == HotArea::Kind::Exit;
            colour = exit ? HotSpotMarks::kExitColour : HotSpotMarks::kThingColour;
        }
        picture->StrokeRect(static_cast<float>(r.left) * scale, static_cast<float>(r.top) * scale,
                            static_cast<float>(r.right) * scale, static_cast<float>(r.bottom) * scale, 1.5f, colour);
    }
}

// Appends one thumbnail per camera. If the room cannot be read, it returns false and leaves the
// list as it was.
bool AddRoom(const std::string& file, const Options& options, std::vector<Thumbnail>* thumbnails)
{
    GameFlags flags; // a new game's: what is switched on at the start
    RoomFileReader reader;
    // The room is given a pointer to flags, which is declared earlier and so is destroyed after
    // the room.
    const std::unique_ptr<RoomData> room = reader.Read(file, &flags, nullptr, nullptr);
    if (!room) return false;
    const int height = options.width * kScreenHeight / kScreenWidth;
    for (const auto& camera : room->Cameras()) {
        Canvas picture = Background(camera->Record()->background, options.width, height);
        DrawHotSpots(*camera, &picture);
        thumbnails->push_back({file + "  camera " + std::to_string(camera->CameraId()), std::move(picture)});
    }
    return true;
}

Canvas Sheet(const std::vector<Thumbnail>& thumbnails, const Options& options, const TextFace& face)
{
    // Must be the same formula as in AddRoom, or labels and pictures would no longer line up.
    const int height = options.width * kScreenHeight / kScreenWidth;
    // Fewer thumbnails than columns make a narrower sheet. The lower limit of 1 keeps the next
    // line from dividing by zero when no room gave a picture.
    const int columns = std::min<int>(options.columns, static_cast<int>(std::max<std::size_t>(1, thumbnails.size())));
    // Rounds up, so a part-filled last row gets its space: 12 thumbnails in 5 columns need (12 +
    // 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(thumbnails.size()) + columns - 1) / columns;
    const int cellWidth = options.width + kGap, cellHeight = height + kLabelHeight + kGap;
    // Each cell brings the gap on its right and below; the extra one closes the left and top
    // edges.
    Canvas sheet(columns * cellWidth + kGap, rows * cellHeight + kGap, kSheetColour);
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        // Thumbnail 7 with the defaults lies in column 2 of row 1, at x = 6 + 2 * 326 = 658 and y
        // = 6 + 268 = 274.
        const int x = kGap + static_cast<int>(i) % columns * cellWidth;
        const int y = kGap + static_cast<int>(i) / columns * cellHeight;
        sheet.Paste(thumbnails[i].picture, x, y);
        sheet.DrawText(face, 15.0f, static_cast<float>(x + 2), static_cast<float>(y + height + 16), thumbnails[i].label,
                       kLabelColour);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: contactsheet [--columns N] [--width W] WORLD_DIR OUT.png\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    TextFace face;
    std::string error;
    // Loaded before the directory changes, so a relative font path counts from where the tool was
    // started.
    if (!face.Load(kTextFacePath, &error)) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    // The rooms name their pictures relative to the world, as the game reads them.
    std::error_code ec;
    // The error_code form reports a bad directory through ec instead of throwing.
    fs::current_path(options.world, ec);
    if (ec) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", options.world.c_str(), ec.message().c_str());
        return 1;
    }
    // The menu room comes first, then the rooms in table order; thumbnails appear on the sheet in
    // this order.
    std::vector<std::string> rooms{game::kMenuRoomFile};
    for (const story::RoomName& room : story::kRoomNames)
        rooms.emplace_back(room.file);
    std::vector<Thumbnail> thumbnails;
    int failed = 0;
    // A room that fails is counted but does not stop the run: the sheet is still written with the
    // others, and the exit code becomes 1 at the end.
    for (const std::string& room : rooms)
        if (!AddRoom(room, options, &thumbnails)) ++failed;
    const Canvas sheet = Sheet(thumbnails, options, face);
    if (const core::Status written =
            platform::WritePngFile(options.out.string(), static_cast<std::uint32_t>(sheet.Width()),
                                   static_cast<std::uint32_t>(sheet.Height()), sheet.Pixels(), false);
        !written) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", options.out.c_str(), written.Reason().c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %zu cameras of %zu rooms in %.1f s\n", options.out.c_str(), thumbnails.size(),
                rooms.size() - static_cast<std::size_t>(failed), seconds);
    return failed == 0 ? 0 : 1;
}
