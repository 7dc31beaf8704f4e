// Every file the game names is in the built world (build/data, made by worldbuild before the
// tests run) and loads: images decode in the format their loader needs, room files read and
// name only files that exist, character profiles name models and clips that read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/Image.h"
#include "platform/xfile/XFile.h"

namespace fs = std::filesystem;
using platform::PixelFormat;

namespace {

// Without the variable the path is relative, so the tests then have to be started from the
// directory that holds build.
fs::path DataDir()
{
    const char* binary = std::getenv("KORVATH_BINARY_DIR");
    return fs::path(binary ? binary : "build") / "data";
}

class WorldData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing world gives
        // this one message per test instead of a failure for each file.
        ASSERT_TRUE(fs::is_directory(DataDir()))
            << DataDir() << " is missing: run worldbuild --quality draft --out build/data content first";
    }
};

// One row of the table below. The format must match exactly, while a size is checked only where it
// is not 0: heading.LOC must be 1024 wide but may have any height.
struct NamedImage {
    const char* file;
    PixelFormat format;
    std::uint32_t width, height; // 0: any
};

// Cursors and item icons are 128 x 128 with alpha (the cursor's corner clamp assumes 128);
// pictures copied straight onto the screen must be X8R8G8B8 like the back buffer.
const NamedImage kNamedImages[] = {
    {"KV_Cursor_Neutral.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_TopRight.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_TopLeft.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_BottomRight.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_BottomLeft.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_Right.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_Left.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_Up.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_Back.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_MAG.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"KV_Arrow_Hot.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Cans.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Wire.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Phone.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Teleporter.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Empty_Container.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Full_Container.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_TeddyDoll.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_Knife.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_TeddyDollCavity.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Object_TeddyDollDevice.dds", PixelFormat::A8R8G8B8, 128, 128},
    {"Inventory.dds", PixelFormat::A8R8G8B8, 1024, 256},
    {"Save_Button.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Save_ButtonDown.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Load_Button.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Load_ButtonDown.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Exit_Button.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Exit_ButtonDown.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"GameSlot.LOC", PixelFormat::X8R8G8B8, 265, 169},
    {"FadeToRed.LOC", PixelFormat::A8R8G8B8, 1024, 768},
    {"Caret.LOC", PixelFormat::A8R8G8B8, 0, 0},
    {"BALL_SELECTED1_B.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"BALL_SELECTED2_B.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"BALL_SELECTED3_B.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Button_Pressed.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Solved_Riddle_Light1.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Solved_Riddle_Light2.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"Solved_Riddle_Light3.LOC", PixelFormat::X8R8G8B8, 0, 0},
    {"heading.LOC", PixelFormat::A8R8G8B8, 1024, 0},
};

// A failed ASSERT leaves only this function, not the test that called it, so the caller goes on
// and reports the other bad files in the same run.
void ExpectImage(const fs::path& path, PixelFormat format, std::uint32_t width, std::uint32_t height)
{
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(path.string());
    ASSERT_TRUE(decoded) << path << ": " << decoded.Reason();
    const platform::DecodedImage& image = decoded.Value();
    EXPECT_EQ(image.info.format, format) << path;
    // A size of 0 is any size.
    EXPECT_EQ(image.info.width, width ? width : image.info.width) << path;
    EXPECT_EQ(image.info.height, height ? height : image.info.height) << path;
}

// WAV effects or Ogg Vorbis music; the sounds test decodes and measures them.
void ExpectSound(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    // Reading fewer than 12 bytes sets the stream's fail state, so the single check below catches
    // a missing file and a short one.
    in.read(head, sizeof head);
    ASSERT_TRUE(in) << path << " is missing or short";
    // A WAV file starts with RIFF, a four-byte size and then WAVE, hence the offset of 8. The
    // length 4 is needed because head has no terminating zero.
    const bool wav = std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE";
    EXPECT_TRUE(wav || std::string(head, 4) == "OggS") << path;
}

TEST_F(WorldData, NamedImagesLoadInTheirLoadersFormat)
{
    for (const NamedImage& n : kNamedImages)
        ExpectImage(DataDir() / n.file, n.format, n.width, n.height);
    // These two only have to decode; no format or size is asked of them.
    for (const char* tga : {"SoundWaves.tga", "arrow.tga"}) {
        core::Outcome<platform::DecodedImage> image = platform::DecodeImageFile((DataDir() / tga).string());
        EXPECT_TRUE(image) << tga << ": " << image.Reason();
    }
}

// The game draws its text with the world's own font, listed with the world's files, and the
// font's licence goes with it.
TEST_F(WorldData, TheWorldCarriesItsFontAndItsLicence)
{
    // The manifest holds one path per line, relative to the data directory. If it cannot be opened
    // the set stays empty and each lookup below fails.
    std::ifstream manifest(DataDir() / ".worldbuild-files");
    std::set<std::string> listed;
    for (std::string line; std::getline(manifest, line);)
        listed.insert(line);
    for (const char* file : {"fonts/LiberationSans-Regular.ttf", "fonts/LiberationSans-Bold.ttf", "fonts/LICENSE"}) {
        EXPECT_TRUE(listed.contains(file)) << file;
        // file_size throws for a missing file, which GoogleTest reports as a failure. The lower
        // limit rejects empty files and mere stubs.
        EXPECT_GT(fs::file_size(DataDir() / file), 1000u) << file;
    }
    std::ifstream licence(DataDir() / "fonts/LICENSE");
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("LIBERATION font software"), std::string::npos) << "the faces' own licence";
}

// The desktop shows the icon on any background: a transparent margin around an opaque picture.
TEST_F(WorldData, DesktopIconIsA256PixelSquareWithATransparentMargin)
{
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile((DataDir() / "korvath.png").string());
    ASSERT_TRUE(decoded) << decoded.Reason();
    const platform::DecodedImage& image = decoded.Value();
    // The size checks are fatal because the index in alpha below assumes rows of 256 pixels and
    // would run past the end of a smaller picture.
    ASSERT_EQ(image.info.width, 256u);
    ASSERT_EQ(image.info.height, 256u);
    const std::vector<std::uint32_t> argb = platform::ToArgb(image);
    // Alpha is the top byte of each ARGB value. Pixel (128, 240), for example, is at index 240 *
    // 256 + 128 = 61568.
    const auto alpha = [&](int x, int y) {
        return argb[static_cast<std::size_t>(y) * 256 + x] >> 24;
    };
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{0, 255}, std::pair{255, 255}})
        EXPECT_EQ(alpha(x, y), 0u) << x << "," << y;
    // Besides the centre, these points limit the margin: in the middle row at most 20 columns on
    // the left may be transparent, and in the middle column at most 15 rows at the bottom.
    for (const auto& [x, y] : {std::pair{128, 128}, std::pair{20, 128}, std::pair{128, 240}})
        EXPECT_EQ(alpha(x, y), 255u) << x << "," << y;
}

// Objects are recognised by the GUID of their template, not by name. These four are compared with
// TemplateGuid() in the visitors below and must equal the ones the room files use.
const platform::XGuid kRoomInfo = platform::XGuid::FromString("AA1308FD-FF98-4F6E-9A55-CD083178672F");
const platform::XGuid kSound = platform::XGuid::FromString("CDC3ED41-B991-4EEF-848E-0398444F6D9B");
const platform::XGuid kCamera = platform::XGuid::FromString("53546DB6-3965-4020-805B-E331B0E9CEC6");
const platform::XGuid kOverlay = platform::XGuid::FromString("492A8019-C64E-48CF-BF6A-5E163ABFBD2B");

// Visits an object before its children, to any depth. Children held by reference are skipped, so
// an object is met where it is defined and not again where it is referred to, and a circle of
// references cannot cause endless recursion. The visitor is passed by value and copied at each
// level, so it must gather its results through captured references.
template <typename Visit>
void Walk(const platform::XDataObject& o, Visit visit)
{
    visit(o);
    for (const platform::XChild& c : o.Children())
        if (!c.reference && c.object) Walk(*c.object, visit);
}

// What one room file must hold. cameras is the full set of camera ids, and noPlayer is the part of
// it whose NoPlayer member must be set.
struct RoomCase {
    const char* file;
    std::uint32_t roomId;
    std::set<std::uint32_t> cameras;
    std::set<std::uint32_t> noPlayer; // menu screens and close-ups
};

// WorldData is already a GoogleTest fixture, so only the parameter interface is added; its SetUp
// check still runs before each room.
class RoomFiles : public WorldData, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomFiles, ReadAndNameOnlyFilesThatLoad)
{
    const RoomCase& room = GetParam();
    platform::XReader reader;
    platform::XReadOutcome read = reader.ReadFile((DataDir() / room.file).string());
    ASSERT_TRUE(read.Ok()) << read.Reason();
    const platform::XDataObject* info = read.Value()->FirstOfTemplate(kRoomInfo);
    ASSERT_NE(info, nullptr);
    // The room must name itself exactly as the file is called on disk, including upper and lower
    // case.
    EXPECT_EQ(info->Member("File").String(), room.file);
    EXPECT_EQ(info->Member("RoomID").Uint32(), room.roomId);
    std::string music(info->Member("Music").String());
    // An empty Music member means the room has none, so there is no file to check.
    if (!music.empty()) ExpectSound(DataDir() / music);
    std::set<std::uint32_t> cameras;
    Walk(*info, [&](const platform::XDataObject& o) {
        if (o.TemplateGuid() == kSound) ExpectSound(DataDir() / std::string(o.Member("File").String()));
        if (o.TemplateGuid() == kCamera) {
            cameras.insert(o.Member("CameraID").Uint32());
            // Checked in both directions: in Marlo Room.x camera 3 must have the member set, and
            // cameras 1 and 2 must not.
            EXPECT_EQ(o.Member("NoPlayer").Uint32() != 0, room.noPlayer.count(o.Member("CameraID").Uint32()) == 1);
            ExpectImage(DataDir() / std::string(o.Member("Background").String()), PixelFormat::X8R8G8B8, 1024, 768);
            // Starts again at 0 for each camera, since the order of overlays matters only within
            // one camera. The first overlay passes with any value.
            std::uint32_t baseline = 0;
            // Overlays are two levels below the camera, inside list objects. A child without an
            // object is replaced by an empty vector, so the inner loop has nothing to visit.
            for (const platform::XChild& list : o.Children())
                for (const platform::XChild& c :
                     list.object ? list.object->Children() : std::vector<platform::XChild>{})
                    if (c.object && c.object->TemplateGuid() == kOverlay) {
                        ExpectImage(DataDir() / std::string(c.object->Member("Image").String()), PixelFormat::A8R8G8B8,
                                    0, 0);
                        // Baselines must not fall in file order, though equal ones may follow each
                        // other: 300, 300, 420 passes and 300, 420, 410 fails.
                        EXPECT_GE(c.object->Member("Baseline").Uint32(), baseline) << "overlays out of order";
                        baseline = c.object->Member("Baseline").Uint32();
                    }
        }
    });
    // Comparing whole sets catches a camera that is absent as well as one the table does not know.
    EXPECT_EQ(cameras, room.cameras);
}

INSTANTIATE_TEST_SUITE_P(World, RoomFiles,
                         ::testing::Values(RoomCase{"GUI.X", 9, {1, 4, 5, 6, 7, 8, 9, 10}, {1, 4, 5, 6, 7, 8, 9, 10}},
                                           RoomCase{"Marlo Room.x", 1, {1, 2, 3}, {3}},
                                           RoomCase{"Mine.x", 2, {1, 2, 5}, {}},
                                           RoomCase{"Corridor.x", 3, {1, 2, 3}, {}},
                                           RoomCase{"Conversation.x", 4, {1}, {}},
                                           RoomCase{"Teleport Centre.x", 5, {1, 2, 3, 4, 6}, {4}},
                                           RoomCase{"Korvath.x", 7, {1, 2, 3, 4}, {3}},
                                           RoomCase{"End Sequence.x", 8, {1, 2, 3, 4, 5, 6}, {3, 4, 6}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file name is cut at its first dot or space: "Marlo Room.x" becomes
                             // Marlo and GUI.X becomes GUI. The results must differ from each
                             // other, so a new room needs a first word not yet used.
                             std::string name = info.param.file;
                             return name.substr(0, name.find_first_of(". "));
                         });

// The pressed buttons of the hallway are pieces of a second render of its camera with one
// button lit: around their edges they must be the background itself, so they sit exactly
// where the background shows the button, and inside they must show it lit.
TEST_F(WorldData, PressedButtonsAreTheBackgroundWithTheirButtonLit)
{
    // All values are screen pixels. x and y place the top left corner of the picture, and the
    // rectangle is where the lit part must appear.
    const struct {
        const char* file;
        int x, y;                     // where the game draws it
        int left, top, right, bottom; // the button's click rectangle
    } buttons[] = {
        {"BALL_SELECTED1_B.LOC", 11, 451, 21, 459, 123, 573},
        {"BALL_SELECTED2_B.LOC", 336, 280, 353, 293, 397, 349},
        {"BALL_SELECTED3_B.LOC", 919, 387, 919, 389, 1007, 471},
    };
    // The same three pictures have to fit both backgrounds, so each is compared with each.
    for (const char* backgroundFile : {"Corridor 1.dds", "Corridor 2.dds"}) {
        core::Outcome<platform::DecodedImage> decodedBackground =
            platform::DecodeImageFile((DataDir() / backgroundFile).string());
        ASSERT_TRUE(decodedBackground) << decodedBackground.Reason();
        const platform::DecodedImage& background = decodedBackground.Value();
        const std::vector<std::uint32_t> screen = platform::ToArgb(background);
        for (const auto& b : buttons) {
            core::Outcome<platform::DecodedImage> decodedLit = platform::DecodeImageFile((DataDir() / b.file).string());
            ASSERT_TRUE(decodedLit) << b.file << ": " << decodedLit.Reason();
            const platform::DecodedImage& lit = decodedLit.Value();
            const std::vector<std::uint32_t> pixels = platform::ToArgb(lit);
            const int w = static_cast<int>(lit.info.width), h = static_cast<int>(lit.info.height);
            // The bounds start inside out, so the first changed pixel replaces all four. If
            // changedRight is still -1 after the loop, no pixel differed.
            int ringDifferent = 0, changedLeft = 1024, changedRight = -1, changedTop = 768, changedBottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The top byte is masked off on both sides, so only colour decides whether two
                    // pixels are equal.
                    const std::uint32_t a = pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu;
                    // Moves the picture's pixel to its place on the 1024 pixel wide screen: the
                    // first pixel of the second button is at 280 * 1024 + 336 = 287056.
                    const std::uint32_t s = screen[static_cast<std::size_t>((b.y + y) * 1024 + b.x + x)] & 0xFFFFFFu;
                    if (a == s) continue;
                    // The ring is the outermost single row or column on each side. One differing
                    // pixel there would show as a seam around the pressed button.
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) ++ringDifferent;
                    changedLeft = std::min(changedLeft, b.x + x);
                    changedRight = std::max(changedRight, b.x + x);
                    changedTop = std::min(changedTop, b.y + y);
                    changedBottom = std::max(changedBottom, b.y + y);
                }
            EXPECT_EQ(ringDifferent, 0) << b.file << " over " << backgroundFile;
            // Fatal, because without a changed pixel the middle below would be worked out from the
            // starting values.
            ASSERT_GE(changedRight, 0) << b.file << " shows nothing lit";
            // The lit ball lies on the button's click rectangle: its middle inside, its edges
            // not far past the rectangle's (a sphere near the screen's edge draws wider).
            const int middleX = (changedLeft + changedRight) / 2, middleY = (changedTop + changedBottom) / 2;
            EXPECT_GE(middleX, b.left) << b.file;
            EXPECT_LE(middleX, b.right) << b.file;
            EXPECT_GE(middleY, b.top) << b.file;
            EXPECT_LE(middleY, b.bottom) << b.file;
            // For the first button the rectangle runs from 21 to 123, so the changed pixels may
            // reach from 9 to 135 across, while their middle must stay within 21 to 123.
            EXPECT_GE(changedLeft, b.left - 12) << b.file;
            EXPECT_LE(changedRight, b.right + 12) << b.file;
        }
    }
}

// Things Vex can take are no part of the background: each is an overlay drawn while its flag
// says it still lies there, and where the overlay is opaque the background shows something else.
TEST_F(WorldData, TakenItemsAreOverlaysThatTheBackgroundLeavesOut)
{
    // The template of the conditions attached to an overlay, each with a Key for the flag and a
    // Value it is compared with.
    const platform::XGuid kCondition = platform::XGuid::FromString("0A18E664-AFD8-4E9D-9D72-78A651EFC639");
    const struct {
        const char* room;
        std::uint32_t camera;
        std::uint32_t flag; // 1 while the item lies there
    } items[] = {{"Corridor.x", 3, 41}, {"Mine.x", 1, 40}};
    for (const auto& item : items) {
        platform::XReader reader;
        platform::XReadOutcome read = reader.ReadFile((DataDir() / item.room).string());
        ASSERT_TRUE(read.Ok()) << read.Reason();
        std::string background, image;
        std::uint32_t x = 0, y = 0;
        Walk(*read.Value()->FirstOfTemplate(kRoomInfo), [&](const platform::XDataObject& camera) {
            // The return leaves only this visit and the walk goes on with the next object, so all
            // other objects of the room are passed over until the wanted camera comes.
            if (camera.TemplateGuid() != kCamera || camera.Member("CameraID").Uint32() != item.camera) return;
            background = camera.Member("Background").String();
            Walk(camera, [&](const platform::XDataObject& overlay) {
                if (overlay.TemplateGuid() != kOverlay) return;
                // Searches the whole subtree of the overlay, so the condition may be nested at any
                // depth.
                Walk(overlay, [&](const platform::XDataObject& condition) {
                    if (condition.TemplateGuid() != kCondition || condition.Member("Key").Uint32() != item.flag ||
                        condition.Member("Value").Uint32() != 1)
                        return;
                    // The picture and its place come from the enclosing overlay, not from the
                    // condition that matched. If several overlays matched, the last one would be
                    // kept.
                    image = overlay.Member("Image").String();
                    x = overlay.Member("X").Uint32();
                    y = overlay.Member("Y").Uint32();
                });
            });
        });
        // Fatal, since without an overlay there is no picture to decode and compare.
        ASSERT_FALSE(image.empty()) << item.room << " camera " << item.camera << ": no overlay shown while flag "
                                    << item.flag << " is 1";
        core::Outcome<platform::DecodedImage> decodedScreen =
            platform::DecodeImageFile((DataDir() / background).string());
        core::Outcome<platform::DecodedImage> decodedPiece = platform::DecodeImageFile((DataDir() / image).string());
        ASSERT_TRUE(decodedScreen) << decodedScreen.Reason();
        ASSERT_TRUE(decodedPiece) << image << ": " << decodedPiece.Reason();
        const platform::DecodedImage &screen = decodedScreen.Value(), &piece = decodedPiece.Value();
        const std::vector<std::uint32_t> under = platform::ToArgb(screen), over = platform::ToArgb(piece);
        int opaque = 0, different = 0;
        for (std::uint32_t py = 0; py < piece.info.height; ++py)
            for (std::uint32_t px = 0; px < piece.info.width; ++px) {
                const std::uint32_t a = over[py * piece.info.width + px];
                // Soft edges and other partly transparent pixels mix with what lies under them, so
                // they say nothing about whether the background holds the item.
                if ((a >> 24) < 200) continue;
                ++opaque;
                // X and Y of the overlay are screen pixels, so the piece is shifted by them onto
                // the 1024 pixel wide background.
                const std::uint32_t b = under[(y + py) * 1024 + x + px];
                int distance = 0;
                // Adds up the differences of blue, green and red. Differences of 5, 4 and 4 make
                // 13 and count as different; a sum of 12 is still taken as the same colour, which
                // allows for small rounding.
                for (int shift : {0, 8, 16})
                    distance += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
                if (distance > 12) ++different;
            }
        // At least 21 opaque pixels are needed, so that the share tested below does not rest on a
        // stray few.
        EXPECT_GT(opaque, 20) << image;
        // More than half is enough, because the background may happen to have a similar colour
        // behind parts of the item. With 101 opaque pixels, 51 must differ.
        EXPECT_GT(different, opaque / 2) << image << ": the background still shows the item";
    }
}

// Characters take the light measured in each camera that shows them: tagged in the camera's
// reserved members, and the dim mine leaves them darker than the lamp-lit cell.
float MeanCharacterLight(const char* file)
{
    platform::XReader reader;
    platform::XReadOutcome read = reader.ReadFile((DataDir() / file).string());
    EXPECT_TRUE(read.Ok()) << read.Reason();
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and the function is left by hand.
    if (!read.Ok()) return 0;
    float sum = 0;
    int count = 0;
    Walk(*read.Value()->FirstOfTemplate(kRoomInfo), [&](const platform::XDataObject& o) {
        // Cameras with NoPlayer set show no character, so they need no light and must not pull the
        // mean.
        if (o.TemplateGuid() != kCamera || o.Member("NoPlayer").Uint32() != 0) return;
        // The tag marks Reserved2 as holding a light value, so it is checked before that member is
        // read as a colour.
        EXPECT_EQ(o.Member("Reserved1").Uint32(), 0x4B564C54u) << file << " camera " << o.Member("CameraID").Uint32();
        const std::uint32_t light = o.Member("Reserved2").Uint32();
        // The light is packed as three 8-bit channels, and their mean lies between 0 and 255:
        // 0xC8B4A0 gives (200 + 180 + 160) / 3 = 180.
        sum += static_cast<float>((light >> 16 & 0xFF) + (light >> 8 & 0xFF) + (light & 0xFF)) / 3.0f;
        ++count;
    });
    EXPECT_GT(count, 0) << file;
    // Avoids a division by zero. A count of 0 has already failed the check above, so the 0
    // returned here cannot make the test pass as a whole.
    return count > 0 ? sum / static_cast<float>(count) : 0;
}

TEST_F(WorldData, CharactersTakeTheMeasuredLightOfEachCamera)
{
    const float cell = MeanCharacterLight("Marlo Room.x"), mine = MeanCharacterLight("Mine.x");
    // A fixed floor for the cell keeps the comparison below from being met by two dark rooms.
    EXPECT_GT(cell, 150.0f) << "under the cell's lamp";
    // The limit is relative: if the cell's mean is 200, the mine's must be below 160.
    EXPECT_LT(mine, 0.8f * cell) << "the mine is dim";
}

TEST_F(WorldData, CharacterProfilesNameFilesThatRead)
{
    for (const char* profile : {"VEX Character Profile.x", "Marlo Character Profile.x", "DR OZZ Character Profile.x"}) {
        platform::XReader reader;
        platform::XReadOutcome read = reader.ReadFile((DataDir() / profile).string());
        ASSERT_TRUE(read.Ok()) << read.Reason();
        std::vector<std::string> named;
        // Members are found by their type in the template, not by name, so a string member added
        // later is checked too. In return, any string in a profile that is not empty must be the
        // name of a file in the data directory.
        for (const platform::XDataObject* o : read.Value()->AllObjects())
            for (std::size_t i = 0; i < o->MemberCount(); ++i)
                if (o->Template().members[i].type == platform::XType::String) named.emplace_back(o->Member(i).String());
        ASSERT_FALSE(named.empty()) << profile;
        for (const std::string& file : named) {
            // An empty member names nothing, so there is nothing to read.
            if (file.empty()) continue;
            // The length check comes first because size() - 4 would wrap around for a shorter
            // name. Sounds are told by this ending alone; the rest must read as X files.
            if (file.size() > 4 && file.substr(file.size() - 4) == ".wav") {
                ExpectSound(DataDir() / file);
                continue;
            }
            platform::XReader model;
            platform::XReadOutcome r = model.ReadFile((DataDir() / file).string());
            // Not fatal, so one run lists all the unreadable files a profile names.
            EXPECT_TRUE(r.Ok()) << profile << " names " << file << ": " << r.Reason();
        }
    }
}

} // namespace
