#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ClipSet.h"

class AnimatedModel;
class FrameHierarchy;

namespace platform {
class XDataObject;
}

// One animation file bound to the frames of one model: matrix keys per frame, played from a
// start time on the millisecond clock.
class AnimationClip {
public:
    // The model must be loaded already: tracks bind to its frames as the file is read.
    explicit AnimationClip(AnimatedModel* model);

    // Reads the file's animation sets, through the model's assets when it has them; a file that
    // cannot be read leaves the clip without sets (one line on stderr).
    void LoadClip(const std::string& fileName);
    void SetIndex(std::int32_t index) { index_ = index; }
    std::int32_t GetIndex() const { return index_; }
    // Restarts the clip at the current clock value.
    void Play(bool loop);
    // Poses the bound frames for the clock value `now`.
    void Advance(std::uint32_t now);

    ClipSet* AddSet(std::optional<std::string> name);
    const std::vector<std::unique_ptr<ClipSet>>& Sets() const { return sets_; }
    std::size_t SetCount() const { return sets_.size(); }
    FrameHierarchy* Hierarchy() const { return hierarchy_; }
    std::uint32_t StartTime() const { return startTime_; }
    bool Looping() const { return loop_; }

private:
    void Visit(const platform::XDataObject& object, ClipSet* set, ClipTrack* track, std::vector<std::string>* problems);
    void ReadTrack(const platform::XDataObject& animation, ClipTrack* track, std::vector<std::string>* problems);

    std::vector<std::unique_ptr<ClipSet>> sets_;
    FrameHierarchy* hierarchy_ = nullptr;
    AnimatedModel* model_ = nullptr;
    std::uint32_t startTime_ = 0;
    std::int32_t index_ = 0;
    bool loop_ = false;
};
