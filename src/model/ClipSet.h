#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ClipTrack.h"

// One animation set of a clip: tracks that run together and loop together.
class ClipSet {
public:
    explicit ClipSet(std::optional<std::string> setName)
        : name(std::move(setName))
    {}

    ClipTrack* AddTrack(std::optional<std::string> trackName)
    {
        tracks.push_back(std::make_unique<ClipTrack>(std::move(trackName)));
        return tracks.back().get();
    }
    std::size_t TrackCount() const { return tracks.size(); }

    std::vector<std::unique_ptr<ClipTrack>> tracks;
    std::optional<std::string> name;
};
