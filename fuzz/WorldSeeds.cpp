// world_seeds DATA OUT: the seed corpora of the file fuzzers, made from the built world in DATA:
// OUT/room (its room files), OUT/animation (its animation files), OUT/mesh (its character models),
// OUT/profile (its character profiles), OUT/image (its small images, and
// small copies of one in every other format the game decodes, sounds cut short) and OUT/save
// (saves the game writes at places of the world). Run from anywhere; it changes into DATA.
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SaveFuzzGame.h"
#include "menus/SaveGame.h"
#include "platform/Image.h"
#include "platform/PngFile.h"
#include "room/Room.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSmallImageBytes = 64 << 10;
constexpr std::uint32_t kCopySide = 24;
constexpr std::size_t kSoundBytes = 4096;

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Save(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A case-sensitive search of the raw bytes, enough to sort .x files without parsing them: template
// names stand as plain characters in both the text and the uncompressed binary form.
bool Contains(const Bytes& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The write callback for stb, which may hand over an image in many pieces; context is the Bytes
// that collects them.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// The top-left corner of an image as 0xAARRGGBB words.
std::vector<std::uint32_t> Corner(const platform::DecodedImage& image, std::uint32_t side)
{
    const std::vector<std::uint32_t> argb = platform::ToArgb(image);
    std::vector<std::uint32_t> corner;
    // side must not exceed the image's width or height. Rows are a full image width apart in argb,
    // while the corner is packed tightly.
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x)
            corner.push_back(argb[static_cast<std::size_t>(y) * image.info.width + x]);
    return corner;
}

// The words as bytes R, G, B (and A), as the writers take them.
Bytes Channels(const std::vector<std::uint32_t>& argb, int components)
{
    Bytes out;
    for (std::uint32_t p : argb) {
        // 0x80FF2010 becomes FF 20 10, followed by 80 when four components are asked for.
        out.insert(out.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p)});
        if (components == 4) out.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    return out;
}

// A corner of the image in every raster format: TGA (32 and 24 bits, run-length or not, and
// 32 bits declaring no alpha bits), PNG, BMP and JPEG.
bool WriteCopies(const platform::DecodedImage& image, const fs::path& dir, const std::string& stem)
{
    // With no pixels converted there is nothing for Corner to index, so this has to come first.
    if (platform::ToArgb(image).empty()) return false;
    // Squares of at most 24 pixels; a 16 x 64 image gives 16 x 16.
    const std::uint32_t side = std::min({kCopySide, image.info.width, image.info.height});
    const std::vector<std::uint32_t> corner = Corner(image, side);
    const Bytes rgba = Channels(corner, 4);
    const Bytes rgb = Channels(corner, 3);
    const int n = static_cast<int>(side);
    bool ok = true;
    for (int rle : {0, 1}) {
        // A global switch of stb, read at each TGA write, so it must be set before the two calls
        // below.
        stbi_write_tga_with_rle = rle;
        const std::string suffix = rle ? "rle.tga" : ".tga";
        Bytes tga32, tga24;
        // The chain of && stops at the first failure, and later formats are then not written.
        ok = ok && stbi_write_tga_to_func(&Append, &tga32, n, n, 4, rgba.data()) != 0 &&
             stbi_write_tga_to_func(&Append, &tga24, n, n, 3, rgb.data()) != 0;
        ok = ok && Save(dir / (stem + "-32" + suffix), tga32) && Save(dir / (stem + "-24" + suffix), tga24);
        if (tga32.size() > 17) {
            // Byte 17 of a TGA header is the image descriptor, whose low four bits give the number
            // of alpha bits. Clearing them leaves 32-bit pixels that declare no alpha, while the
            // high bits with the origin stay.
            tga32[17] &= 0xF0;
            ok = ok && Save(dir / (stem + "-32noalpha" + suffix), tga32);
        }
    }
    Bytes bmp, jpeg;
    ok = ok && Save(dir / (stem + ".png"), platform::EncodePng(side, side, corner, true)) &&
         stbi_write_bmp_to_func(&Append, &bmp, n, n, 3, rgb.data()) != 0 && Save(dir / (stem + ".bmp"), bmp) &&
         stbi_write_jpg_to_func(&Append, &jpeg, n, n, 3, rgb.data(), 80) != 0 && Save(dir / (stem + ".jpg"), jpeg);
    return ok;
}

// A WAV cut to its first few kilobytes of samples, its sizes mended to match.
Bytes ShortWave(Bytes wav)
{
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has a four-byte name and a
    // little-endian length ahead of its contents.
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t length = wav[at + 4] | wav[at + 5] << 8 | wav[at + 6] << 16 | wav[at + 7] << 24;
        if (std::equal(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4, "data")) {
            // The smallest of the declared length, the 4096-byte limit and the bytes really
            // present, so a header that claims too much cannot lengthen the file.
            const std::uint32_t kept =
                static_cast<std::uint32_t>(std::min<std::size_t>({length, kSoundBytes, wav.size() - at - 8}));
            // Drops the rest of the samples and any chunks behind them. With the data chunk at 36
            // and 4096 bytes kept, the file is 4140 bytes long.
            wav.resize(at + 8 + kept);
            for (int i = 0; i < 4; ++i) {
                wav[at + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kept >> (8 * i));
                // The RIFF size leaves out its own first 8 bytes: 4132 for a file of 4140. It is
                // computed after the resize, so it matches the cut file.
                wav[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((wav.size() - 8) >> (8 * i));
            }
            return wav;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    // No data chunk was found; the caller writes no seed for an empty result.
    return {};
}

// Sorts each file of the world into a corpus by its extension and contents. Returns 1 when no
// image could be copied into the other formats, which main reports as having no images.
int WriteFileSeeds(const fs::path& data, const fs::path& out)
{
    int copies = 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same images get copied on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::string extension = Lower(file.extension().string());
        const Bytes bytes = ReadAll(file);
        // The first match wins, so the order matters: a model that holds both skin weights and
        // animations goes to mesh, not animation. A .x file with none of these names falls through
        // to the image test.
        if (extension == ".x" && Contains(bytes, "D3DX_PROFILE")) {
            Save(out / "profile" / name, bytes);
        } else if (extension == ".x" && Contains(bytes, "SkinWeights")) {
            Save(out / "mesh" / name, bytes);
        } else if (extension == ".x" && Contains(bytes, "D3DX_ROOMINFO")) {
            Save(out / "room" / name, bytes);
        } else if (extension == ".x" && Contains(bytes, "AnimationSet") && !Contains(bytes, "SkinWeights")) {
            Save(out / "animation" / name, bytes);
        } else if (extension == ".wav") {
            // Sounds go to the image corpus because the image fuzzer feeds its input to the sound
            // reader as well.
            if (Bytes cut = ShortWave(bytes); !cut.empty()) Save(out / "image" / name, cut);
        } else if (bytes.size() <= kSmallImageBytes) {
            // Decoding is the test for being an image, whatever the extension says.
            core::Outcome<platform::DecodedImage> image = platform::DecodeImageMemory(bytes.data(), bytes.size());
            if (!image) continue;
            Save(out / "image" / name, bytes);
            // Only successful copies count towards the three, so an image that fails leaves its
            // turn to the next.
            if (copies < 3 && WriteCopies(image.Value(), out / "image", file.stem().string())) ++copies;
        }
    }
    return copies > 0 ? 0 : 1;
}

// Saves at each place the world's rooms name, as the game writes them.
int WriteSaveSeeds(const fs::path& out)
{
    // The first call starts the game from the current directory, so main must have changed into
    // DATA by now.
    savefuzz::FuzzGame& game = savefuzz::TheGame();
    const struct {
        const char* room;
        std::int32_t camera, x, y;
    } places[] = {{"GUI.X", 1, 297, 596}, {"Marlo Room.x", 2, 500, 600}, {"Mine.x", 1, 400, 650}};
    int n = 0;
    for (const auto& place : places) {
        game.Get()->SetReturnPoint(place.room, place.camera, place.x, place.y);
        // n is still 0, 1 or 2 here, so flags 11 and 12 are set to 1 and flag 13 to -1. It goes up
        // only in the file name below, which gives SAVEGAME01.X to SAVEGAME03.X.
        if (game.Get()->GetRoom() != nullptr) game.Get()->GetRoom()->SetFlag(11 + n, n == 2 ? -1 : 1);
        if (!SaveGame(*game.Get(), *game.Get()->GetFlags(), *game.Get()->GetSequencePlayer())
                 .Write((out / "save" / ("SAVEGAME0" + std::to_string(++n) + ".X")).string()))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: world_seeds DATA OUT\n");
        return 2;
    }
    // Both paths are made absolute before the chdir; a relative OUT would otherwise end up inside
    // DATA.
    const fs::path data = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    // An ofstream does not create directories, so these must exist before the first Save.
    for (const char* kind : {"room", "animation", "image", "save", "mesh", "profile"})
        fs::create_directories(out / kind);
    if (chdir(data.c_str()) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // Runs before the save seeds, whose game ends the process with status 1 if it cannot start;
    // the file seeds are on disk by then.
    if (WriteFileSeeds(data, out) != 0) {
        std::fprintf(stderr, "world_seeds: no images in %s\n", argv[1]);
        return 1;
    }
    return WriteSaveSeeds(out);
}
