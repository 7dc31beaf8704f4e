#pragma once

#include <cstdint>
#include <vector>

#include "explorer/ExplorerAction.h"
#include "explorer/StoryState.h"

class Game;

// Everything the player could try in the state a game waits in, found through the running game:
// the enabled regions of the camera and the scripts' hot areas (clicked at their centres), each
// shown item taken and used on each of those and on each other item, dropping what is in hand,
// what the scripts offer to type or click, waiting, and saving then loading.
class ActionFinder {
public:
    // How long the cursor may stay away after an action before it counts as never coming back.
    static constexpr std::uint32_t kIdleBoundMs = 300000;
    // A wait long enough for whatever waits for the player to stand still.
    static constexpr std::uint32_t kWaitMs = 10000;

    static std::vector<ExplorerAction> Find(const Game& game, const StoryState& state);

private:
    struct Point {
        std::int32_t x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Area {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0; // all bounds inside
    };

    // The enabled regions of the camera, then the scripts' hot areas.
    static std::vector<Area> HotSpots(const Game& game);
    // A point of the picture over no hot spot, where moving the cursor changes nothing.
    static Point FreePoint(const std::vector<Area>& spots);
};
