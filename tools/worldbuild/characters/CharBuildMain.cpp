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
    std::string error;
    if (!scene.Write(directory, "preview.pov", &error)) {
        std::fprintf(stderr, "charbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// charbuild OUTDIR [--final | --preview]: the characters alone, for working on them.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: charbuild OUTDIR [--final | --preview]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (argc > 2 && std::strcmp(argv[2], "--preview") == 0) return WritePreview(argv[1]);
    const bool finalQuality = argc > 2 && std::strcmp(argv[2], "--final") == 0;
    return BuildCharacters(argv[1], finalQuality) ? 0 : 1;
}
