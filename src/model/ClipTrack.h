#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/MatrixKey.h"

class ModelFrame;

// The keys of one frame in one animation set.
class ClipTrack {
public:
    explicit ClipTrack(std::optional<std::string> trackName)
        : name(std::move(trackName))
    {}

    // Replaces the keys; the last key time rises to the greatest new key time.
    void SetKeys(std::vector<MatrixKey> newKeys);
    // Poses the target frame for `elapsed` milliseconds since the clip's start; returns whether
    // the track has run past its last key.
    bool Pose(std::uint32_t elapsed) const;

    ModelFrame* targetFrame = nullptr;
    std::uint32_t lastKeyTime = 0;
    std::vector<MatrixKey> keys; // in file order, not sorted
    std::optional<std::string> name;
};
