#include <cstdio>
#include <cstring>
#include <filesystem>

#include "characters/CharacterBuilder.h"
#include "characters/Characters.h"
#include "characters/PreviewScene.h"

namespace {

// A scene of every character in its clips' poses, to be rendered with POV-Ray.
int WritePreview(const char* directory)
{
    PreviewScene scene;
    float x = 0;
    for (CharacterStyle& style : AllCharacterStyles()) {
        const CharacterBuilder character(std::move(style));
        scene.Add(character, nullptr, 0, x);
        x += 55;
        for (const ClipEntry& entry : character.Style().clips) {
            const ClipKeys clip = character.Clips().Make(entry.kind);
            scene.Add(character, &clip, clip.times.back() / 4 + 100, x);
            x += 55;
        }
    }
    // The walk, frame by frame, advancing at the walking speed as in the game.
    const CharacterBuilder vex(VexStyle());
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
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
int WriteRoomPreview(const char* directory)
{
    PreviewScene scene;
    scene.SetGameCamera({-40, 330, -160}, {40, 0, -950});
    const CharacterBuilder vex(VexStyle()), marlo(MarloStyle()), ozz(DrOzzStyle());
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
int WriteCounts()
{
    for (CharacterStyle& style : AllCharacterStyles()) {
        const CharacterBuilder character(std::move(style));
        std::printf("%s: near %zu triangles, far %zu\n", character.Style().fileStem.c_str(),
                    character.Mesh().triangles.size(), character.FarMesh().triangles.size());
    }
    return 0;
}

} // namespace

// charbuild OUTDIR [--final | --preview | --room-preview | --counts]: the characters alone, for working on them.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: charbuild OUTDIR [--final | --preview | --room-preview | --counts]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (argc > 2 && std::strcmp(argv[2], "--preview") == 0) return WritePreview(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "--room-preview") == 0) return WriteRoomPreview(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "--counts") == 0) return WriteCounts();
    const bool finalQuality = argc > 2 && std::strcmp(argv[2], "--final") == 0;
    return BuildCharacters(argv[1], finalQuality) ? 0 : 1;
}
