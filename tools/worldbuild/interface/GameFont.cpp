/*
 * Copies two font faces and their licence from fixed system paths into the fonts folder of the
 * output directory, replacing earlier copies. It stops at the first file that fails.
 */
#include "interface/GameFont.h"

namespace fs = std::filesystem;

namespace {

struct FontFile {
    const char* from;
    const char* name;
};

constexpr FontFile kFiles[] = {
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf"},
    // Debian's copyright file holds the faces' licence.
    {"/usr/share/doc/fonts-liberation/copyright", "LICENSE"},
};

} // namespace

bool GameFont::Copy(const fs::path& outDir, std::string* error)
{
    std::error_code ec;
    const fs::path directory = outDir / kDirectory;
    // The result is not tested here: if the folder could not be made, the first copy below fails
    // and reports it.
    fs::create_directories(directory, ec);
    for (const FontFile& file : kFiles) {
        fs::copy_file(file.from, directory / file.name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            *error =
                std::string(file.from) + ": cannot copy the game's font (install fonts-liberation): " + ec.message();
            return false;
        }
    }
    return true;
}
