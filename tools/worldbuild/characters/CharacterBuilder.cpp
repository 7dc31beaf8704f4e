/*
 * Derives a character's skeleton, shape, two skins and clips from its style on construction, then
 * writes them out on request. WriteFiles bakes a texture for each skin and takes every file name
 * from one Names value, so the model and profile refer to the files written beside them.
 */
#include "characters/CharacterBuilder.h"

#include "characters/CharacterFiles.h"
#include "characters/DdsFile.h"
#include "characters/TextureBaker.h"
#include "characters/Wardrobe.h"
#include "platform/Log.h"

// Members initialise in declaration order, each from earlier ones; they read style_ because the
// parameter has been moved from.
CharacterBuilder::CharacterBuilder(CharacterStyle style)
    : style_(std::move(style)),
      skeleton_(Skeleton::Build(style_)),
      shape_(style_, skeleton_),
      mesh_(CharacterMesh::Build(shape_, skeleton_, kNearDetail, 0.04f * style_.height)),
      farMesh_(CharacterMesh::Build(shape_, skeleton_, kFarDetail, 0.04f * style_.height)),
      clips_(style_, skeleton_)
{}

bool CharacterBuilder::WriteFiles(const std::string& directory, int textureSize) const
{
    const CharacterFiles::Names names = CharacterFiles::FileNames(style_);
    bool ok = true;
    // A failure is remembered but doesn't stop the later files. The error is taken by reference,
    // so its text is read after the write has filled it.
    auto check = [&](bool written, const std::string& file, const std::string& error) {
        if (!written) platform::LogFileError(directory + "/" + file, error);
        ok = ok && written;
    };
    std::string error;
    const Wardrobe wardrobe(style_, skeleton_);
    const TextureBaker baker(shape_, wardrobe, skeleton_.Count(), style_.height);
    check(WriteDdsFile(directory + "/" + names.texture, baker.Bake(mesh_, textureSize), &error), names.texture, error);
    check(WriteDdsFile(directory + "/" + names.farTexture, baker.Bake(farMesh_, textureSize), &error), names.farTexture,
          error);
    check(CharacterFiles::WriteModel(directory + "/" + names.model, skeleton_,
                                     {{&mesh_, names.texture}, {&farMesh_, names.farTexture}}, &error),
          names.model, error);
    // Names and clips are paired by index, so both lists must keep the same order.
    for (std::size_t i = 0; i < names.animations.size(); ++i) {
        const std::string& file = names.animations[i].second;
        check(CharacterFiles::WriteAnimation(directory + "/" + file, skeleton_, clips_.Make(style_.clips[i].kind),
                                             &error),
              file, error);
    }
    check(CharacterFiles::WriteProfile(directory + "/" + style_.profileFile, names, &error), style_.profileFile, error);
    return ok;
}
