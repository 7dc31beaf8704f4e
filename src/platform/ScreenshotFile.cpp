/*
 * Saves the back buffer as a PNG named after the local time and logs the outcome. SaveScreenshot
 * returns the path written, or an empty string on failure.
 */
#include "platform/ScreenshotFile.h"

#include <ctime>

#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/UserDirectories.h"

namespace platform {
namespace {

std::filesystem::path FreeName(const std::filesystem::path& directory)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "korvath-%Y%m%d-%H%M%S", &local);
    // Two shots within a second must not overwrite each other.
    std::filesystem::path path = directory / (std::string(stamp) + ".png");
    std::error_code ec;
    // Tries stamp.png, then stamp-2.png, stamp-3.png and so on. With ec, a failed lookup does not
    // throw but counts as absent, which ends the loop.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = directory / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

} // namespace

std::string SaveScreenshot(RenderDevice& device, const std::filesystem::path& directory)
{
    std::string error;
    // Comes first because opening the file later creates no directories.
    if (!MakePrivateDirectories(directory, &error)) {
        LogError("no screenshot: " + error);
        return {};
    }
    const std::string path = FreeName(directory).string();
    // EncodePng refuses a word count other than width times height, so this mode must match the
    // back buffer.
    const DisplayMode mode = device.GetDisplayMode();
    if (Failed(WritePngFile(path, mode.width, mode.height, device.ReadBackBuffer(), false, &error))) {
        LogFileError(path, "no screenshot (" + error + ")");
        return {};
    }
    LogError("screenshot saved to " + path);
    return path;
}

} // namespace platform
