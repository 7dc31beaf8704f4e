/*
 * Clips sit in insertion order and are found by linear search, so when two share an index the
 * earlier one wins and the later stays unreachable by index.
 */
#include "model/AnimationList.h"

AnimationClip* AnimationList::AddClip(AnimatedModel* model, std::int32_t index, const std::string& fileName)
{
    auto clip = std::make_unique<AnimationClip>(model);
    // The load result is not checked: a clip whose file could not be read is still added, without
    // sets.
    clip->LoadClip(fileName);
    clip->SetIndex(index);
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

AnimationClip* AnimationList::FindClip(std::int32_t index) const
{
    for (const auto& clip : clips_)
        if (clip->GetIndex() == index) return clip.get();
    return nullptr;
}
