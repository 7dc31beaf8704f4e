#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/AnimationClip.h"

// A character's clips in the order they were added, each known by its animation index.
class AnimationList {
public:
    AnimationClip* AddClip(AnimatedModel* model, std::int32_t index, const std::string& fileName);
    // The first clip added with that index, or null.
    AnimationClip* FindClip(std::int32_t index) const;
    void ClearClips() { clips_.clear(); }
    std::size_t ClipCount() const { return clips_.size(); }

private:
    std::vector<std::unique_ptr<AnimationClip>> clips_;
};
