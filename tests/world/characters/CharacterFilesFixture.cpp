/*
 * Supplies the directory of character files to the tests and reads and searches the X files in it.
 * A directory already filled by the build setup is preferred; otherwise a scratch one is built on
 * first use and deleted when the program ends.
 */
#include "world/characters/CharacterFilesFixture.h"

#include <unistd.h>

#include "characters/CharacterFiles.h"
#include "characters/Characters.h"
#include "world/characters/ContentStyles.h"

namespace {

struct ScratchDirectory {
    std::filesystem::path path;
    bool built = false;
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    ScratchDirectory()
    {
        path = std::filesystem::temp_directory_path() / ("korvath-characters-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        built = BuildCharacters(ContentDir(), path.string(), false);
    }
    ~ScratchDirectory()
    {
        // With an error code the removal reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::filesystem::path& CharacterFilesFixture::Directory()
{
    // Under CTest a setup test has built them for every case, and removes them after the last;
    // a program run by hand builds its own.
    static const std::filesystem::path shared = KORVATH_CHARACTER_FILES;
    static const bool sharedBuilt = std::filesystem::exists(shared / "VEX Character Profile.x");
    if (sharedBuilt) return shared;
    // This static is constructed only when control first gets here, so a run with shared files
    // never pays for a build.
    static const ScratchDirectory scratch;
    return scratch.path;
}

platform::XReadOutcome CharacterFilesFixture::Read(const std::string& file)
{
    platform::XReader reader;
    return reader.ReadFile(Path(file));
}

namespace {

// Tests the object itself before its children, which gives the depth-first order. References are
// skipped, so an object is found where it is defined.
const platform::XDataObject* FindIn(const platform::XDataObject& o, const platform::XGuid& guid)
{
    if (o.TemplateGuid() == guid) return &o;
    for (const platform::XChild& c : o.Children())
        if (!c.reference && c.object)
            if (const platform::XDataObject* found = FindIn(*c.object, guid)) return found;
    return nullptr;
}

} // namespace

const platform::XDataObject* CharacterFilesFixture::FindFirst(const platform::XDocument& document,
                                                              const platform::XGuid& guid)
{
    for (const platform::XDataObject* o : document.Objects())
        if (const platform::XDataObject* found = FindIn(*o, guid)) return found;
    return nullptr;
}
