#include "model/ClipTrack.h"

#include "model/ModelFrame.h"

void ClipTrack::SetKeys(std::vector<MatrixKey> newKeys)
{
    // The last key time only grows: a second key list does not take back the first one's end.
    keys = std::move(newKeys);
    for (const MatrixKey& key : keys)
        if (key.time > lastKeyTime) lastKeyTime = key.time;
}

bool ClipTrack::Pose(std::uint32_t elapsed) const
{
    // Nearest key at or before `elapsed` and nearest key after it; strict comparisons keep the
    // earlier of two keys at the same distance.
    const MatrixKey* before = nullptr;
    const MatrixKey* after = nullptr;
    std::uint32_t beforeDistance = 0, afterDistance = 0;
    for (const MatrixKey& key : keys) {
        if (key.time <= elapsed) {
            std::uint32_t distance = elapsed - key.time;
            if (!before || distance < beforeDistance) {
                before = &key;
                beforeDistance = distance;
            }
        } else {
            std::uint32_t distance = key.time - elapsed;
            if (!after || distance < afterDistance) {
                after = &key;
                afterDistance = distance;
            }
        }
    }
    platform::Matrix& target = targetFrame->transformation;
    if (before && after) {
        float t = static_cast<float>(elapsed - before->time) / static_cast<float>(after->time - before->time);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                target.m[r][c] = before->matrix.m[r][c] + (after->matrix.m[r][c] - before->matrix.m[r][c]) * t;
    } else if (before) {
        target = before->matrix;
    }
    return elapsed > lastKeyTime;
}
