// flatshare: for each camera background of a built world, the share of its 32 x 32 tiles that
// are flat (luminance standard deviation under 3 of 255), dark tiles (mean under 12) left out
// of both counts: a picture that is mostly bare wall or floor scores high.
//   flatshare [--max SHARE] WORLD_DIR [NAME...]
// NAME picks the pictures whose file name starts with it ("Corridor", "Teleport Centre").
// Exit code 0 when every picture is at most SHARE (default 0.25), 1 when one is over or
// unreadable, 2 on a wrong command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTile = 32;
constexpr double kFlatDeviation = 3;
constexpr double kDarkMean = 12;

// Flat tiles over the tiles that are not dark; -1 when every tile is dark.
double FlatShare(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    int flat = 0, counted = 0;
    for (int ty = 0; ty + kTile <= height; ty += kTile)
        for (int tx = 0; tx + kTile <= width; tx += kTile) {
            double sum = 0, squares = 0;
            for (int y = ty; y < ty + kTile; ++y)
                for (int x = tx; x < tx + kTile; ++x) {
                    const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
                    const double l = 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF);
                    sum += l;
                    squares += l * l;
                }
            const double n = kTile * kTile, mean = sum / n;
            if (mean < kDarkMean) continue;
            ++counted;
            if (std::sqrt(std::max(0.0, squares / n - mean * mean)) < kFlatDeviation) ++flat;
        }
    return counted ? static_cast<double>(flat) / counted : -1;
}

bool Picked(const std::string& name, const std::vector<std::string>& prefixes)
{
    if (prefixes.empty()) return true;
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return name.compare(0, p.size(), p) == 0; });
}

} // namespace

int main(int argc, char** argv)
{
    double most = 0.25;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--max" && i + 1 < argc)
            most = std::atof(argv[++i]);
        else if (!arg.empty() && arg[0] != '-')
            args.push_back(arg);
        else
            args.clear(), i = argc;
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: flatshare [--max SHARE] WORLD_DIR [NAME...]\n");
        return 2;
    }
    const fs::path world = args.front();
    const std::vector<std::string> prefixes(args.begin() + 1, args.end());
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(world, ec))
        if (entry.path().extension() == ".dds" && Picked(entry.path().filename().string(), prefixes))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int over = 0, measured = 0;
    double total = 0;
    for (const fs::path& file : files) {
        core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(file.string());
        if (!decoded) {
            std::fprintf(stderr, "flatshare: %s: %s\n", file.c_str(), decoded.Reason().c_str());
            ++over;
            continue;
        }
        const platform::DecodedImage& image = decoded.Value();
        // Backgrounds fill the screen; smaller pictures are pieces drawn over them.
        if (image.info.width != 1024 || image.info.height != 768) continue;
        const double share = FlatShare(platform::ToArgb(image), 1024, 768);
        if (share < 0) continue;
        ++measured;
        total += share;
        const bool bad = share > most;
        over += bad;
        std::printf("%.3f  %s%s\n", share, file.filename().c_str(), bad ? "  (over)" : "");
    }
    if (measured) std::printf("mean %.3f over %d pictures, %d over %.2f\n", total / measured, measured, over, most);
    return over ? 1 : 0;
}
