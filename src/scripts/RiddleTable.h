#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sequence/SequenceCommand.h"

// The six riddle machines of the waiting lounge, in two trios. Solving all three of a trio
// wins its prize.
namespace riddle {

struct RiddleRow {
    std::uint32_t camera;
    std::array<std::string_view, 2> answers; // an empty one accepts nothing
    std::uint32_t ownFlag;
    std::array<std::uint32_t, 2> otherFlags; // the rest of the trio
    std::uint32_t overviewCamera;
    std::uint32_t prize; // the item won
    std::uint32_t prizeCamera;
    std::uint32_t prizeX, prizeY; // where Vex stands with the prize
    const char* prizeLine;
};

inline constexpr std::uint32_t kFirstOverviewCamera = 5;
inline constexpr std::uint32_t kSecondOverviewCamera = 12;

extern const RiddleRow kRiddles[6];

// The flags of one trio, for the lights of its overview.
struct LightsRow {
    std::uint32_t camera;
    std::array<std::uint32_t, 3> flags;
};

extern const LightsRow kLights[2];

// Exact, case-sensitive comparison with the row's answers.
bool Accepts(const RiddleRow& row, std::string_view answer);

std::vector<SequenceCommand> WrongList(const RiddleRow& row);
std::vector<SequenceCommand> RightList(const RiddleRow& row);
std::vector<SequenceCommand> PrizeList(const RiddleRow& row);
// The trio solved again while its prize, or what was made of it, is still held: no second one.
std::vector<SequenceCommand> PrizeKeptList(const RiddleRow& row);

} // namespace riddle
