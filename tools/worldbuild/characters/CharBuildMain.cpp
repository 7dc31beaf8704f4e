/*
 * Turns command line arguments into one of several runs over the characters: a build, one of two
 * preview scenes, or triangle counts. The build is handed the content directory itself, while the
 * other runs share one list of styles read in main. Each of those makes its own CharacterBuilder
 * objects from the styles, and the previews pose them through a PreviewScene that is written once
 * at the end. The run's result becomes the exit code: 0 for success, 1 for a failure, 2 for wrong
 * usage.
 */
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "characters/CharacterBuilder.h"
#include "characters/CharacterStyleFile.h"
#include "characters/Characters.h"
#include "characters/PreviewScene.h"

namespace {

// A scene of every character in its clips' poses, to be rendered with POV-Ray.
int WritePreview(const std::vector<CharacterStyle>& styles, const char* directory)
{
    // The list must not be empty, since its front element is used below without a check.
    PreviewScene scene;
    float x = 0;
    for (const CharacterStyle& style : styles) {
        const CharacterBuilder character(style);
        scene.Add(character, nullptr, 0, x);
        x += 55;
        for (const ClipEntry& entry : character.Style().clips) {
            const ClipKeys clip = character.Clips().Make(entry.kind);
            // The last key's time is the clip's length, so a 4000 ms Talk is shown at 4000 / 4 +
            // 100 = 1100 ms.
            scene.Add(character, &clip, clip.times.back() / 4 + 100, x);
            x += 55;
        }
    }
    // The walk, frame by frame, advancing at the walking speed as in the game.
    const CharacterBuilder vex(styles.front()); // the player comes first
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
    // Steps of an eighth of the cycle, with the distance walked multiplied by 8, put neighbouring
    // figures one whole cycle's walk apart, so they don't overlap.
    for (std::uint32_t ms = 0; ms < kWalkCycle; ms += kWalkCycle / 8)
        scene.Add(vex, &walk, ms,
                  platform::MatrixRotationY(platform::kPi / 2) *
                      platform::MatrixTranslation(x + 500 - kWalkSpeed * static_cast<float>(ms) * 8.0f, 0, 0));
    std::string error;
    if (!scene.Write(directory, "preview.pov", &error)) {
        std::fprintf(stderr, "charbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The characters where the first room's first camera sees them, to lay over its background.
int WriteRoomPreview(const std::vector<CharacterStyle>& styles, const char* directory)
{
    const CharacterStyle *vexStyle = FindStyle(styles, "VEX"), *marloStyle = FindStyle(styles, "Marlo"),
                         *ozzStyle = FindStyle(styles, "DR OZZ");
    // All three pointers are dereferenced below, so one absent style ends the run before anything
    // is built.
    if (!vexStyle || !marloStyle || !ozzStyle) {
        std::fprintf(stderr, "charbuild: the room preview needs Vex, Marlo and Dr Ozz\n");
        return 1;
    }
    PreviewScene scene;
    scene.SetGameCamera({-40, 330, -160}, {40, 0, -950});
    const CharacterBuilder vex(*vexStyle), marlo(*marloStyle), ozz(*ozzStyle);
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
    const ClipKeys stand = marlo.Clips().Make(ClipKind::Stand);
    const ClipKeys talk = ozz.Clips().Make(ClipKind::Talk);
    scene.Add(vex, &walk, 300, platform::MatrixRotationY(2.2f) * platform::MatrixTranslation(-60, 0, -700));
    scene.Add(marlo, &stand, 0, platform::MatrixRotationY(0.6f) * platform::MatrixTranslation(15, 0, -975));
    scene.Add(ozz, &talk, 900, platform::MatrixRotationY(3.6f) * platform::MatrixTranslation(120, 0, -420));
    std::string error;
    if (!scene.Write(directory, "room.pov", &error)) {
        std::fprintf(stderr, "charbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Triangles of each character's near and far skins: what a figure costs up close and far off.
int WriteCounts(const std::vector<CharacterStyle>& styles)
{
    for (const CharacterStyle& style : styles) {
        const CharacterBuilder character(style);
        std::printf("%s: near %zu triangles, far %zu\n", character.Style().fileStem.c_str(),
                    character.Mesh().triangles.size(), character.FarMesh().triangles.size());
    }
    return 0;
}

} // namespace

// charbuild CONTENTDIR OUTDIR [--final | --preview | --room-preview | --counts]: the characters
// alone, for working on them.
int main(int argc, char** argv)
{
    constexpr const char* kUsage =
        "usage: charbuild CONTENTDIR OUTDIR [--final | --preview | --room-preview | --counts]\n";
    if (argc < 3) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const std::string_view option = argc > 3 ? argv[3] : "";
    std::error_code ec;
    // With the error_code overload a failure here doesn't throw, and a directory that already
    // exists is fine.
    std::filesystem::create_directories(argv[2], ec);
    // This comes before the styles are read because BuildCharacters takes the directory rather
    // than the list.
    if (option.empty() || option == "--final") return BuildCharacters(argv[1], argv[2], option == "--final") ? 0 : 1;
    core::Outcome<std::vector<CharacterStyle>> styles = ReadContentStyles(argv[1]);
    if (!styles) {
        std::fprintf(stderr, "charbuild: %s\n", styles.Reason().c_str());
        return 1;
    }
    if (option == "--preview") return WritePreview(styles.Value(), argv[2]);
    if (option == "--room-preview") return WriteRoomPreview(styles.Value(), argv[2]);
    if (option == "--counts") return WriteCounts(styles.Value());
    // An unknown option gets here only once the styles have loaded; if they can't be read, the
    // exit code is 1 instead.
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}
