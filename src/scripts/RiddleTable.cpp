/*
 * Holds the data of the riddle machines and builds the lists that follow an answer. RiddleScript
 * asks Accepts first and then picks one of the four lists. All but the wrong one set the riddle's
 * own flag, which the other two machines of the trio and the lights of its overview read. Three
 * lists lead back to the overview; the one with the prize ends at the prize camera instead.
 */
#include "scripts/RiddleTable.h"

#include <algorithm>

#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"

namespace riddle {

namespace {

constexpr std::uint32_t kRightSound = 21;
constexpr std::uint32_t kWrongSound = 22;
constexpr std::uint32_t kFaceP1 = 700;
constexpr const char* kToyLine = "A stuffed toy drops from the hatch. The custom has a sense of humour.";
constexpr const char* kKnifeLine = "A knife drops from the hatch. Blunt, but it will cut cloth.";

SequenceCommand Overview(std::uint32_t camera)
{
    return {.type = CommandType::ChangeRoom, .text = "", .p1 = camera, .p2 = 0, .p3 = 0};
}

} // namespace

// Within a trio the own flag and the two other flags must together give the same three numbers,
// here 20 to 22 and 23 to 25, and match the row in kLights. Prize, place and line are the same in
// all rows of a trio, since whichever riddle is solved last gives the prize.
const RiddleRow kRiddles[6] = {
    {6, {"COFFIN", "COFFINS"}, 20, {21, 22}, kFirstOverviewCamera, item::kDoll, 2, 563, 575, kToyLine},
    {7, {"SIEVE", "SIEVES"}, 21, {20, 22}, kFirstOverviewCamera, item::kDoll, 2, 563, 575, kToyLine},
    {8, {"SHIP", "BOAT"}, 22, {20, 21}, kFirstOverviewCamera, item::kDoll, 2, 563, 575, kToyLine},
    {9, {"GLOVE", "GLOVES"}, 23, {24, 25}, kSecondOverviewCamera, item::kKnife, 1, 353, 531, kKnifeLine},
    {10, {"SAND", ""}, 24, {23, 25}, kSecondOverviewCamera, item::kKnife, 1, 353, 531, kKnifeLine},
    {11, {"REFLECTION", ""}, 25, {23, 24}, kSecondOverviewCamera, item::kKnife, 1, 353, 531, kKnifeLine},
};

// The order of the flags decides the place of each light: the first flag belongs to the first
// picture and position.
const LightsRow kLights[2] = {
    {kFirstOverviewCamera, {20, 21, 22}},
    {kSecondOverviewCamera, {23, 24, 25}},
};

bool Accepts(const RiddleRow& row, std::string_view answer)
{
    // Without the test for empty, submitting nothing would match the unused second answer of the
    // rows that have only one.
    return std::any_of(
        row.answers.begin(), row.answers.end(),
        [&](std::string_view accepted) { return !accepted.empty() && accepted == answer; });
}

// Sets no flag, so a wrong answer does not undo a riddle solved before.
std::vector<SequenceCommand> WrongList(const RiddleRow& row)
{
    return Conversation(0, 0)
        .Then({.type = CommandType::PlaySound, .p1 = kWrongSound})
        .Then(Overview(row.overviewCamera))
        .Commands();
}

// The flag is set before the cut, so that the overview's lights, which read it in Activate, can
// already find it.
std::vector<SequenceCommand> RightList(const RiddleRow& row)
{
    return Conversation(0, 0)
        .Then({.type = CommandType::PlaySound, .p1 = kRightSound})
        .SetFlag(row.ownFlag, 1)
        .Then(Overview(row.overviewCamera))
        .Commands();
}

// Runs like RightList, so the riddle still counts as solved, but adds Vex's line after the cut and
// gives no item.
std::vector<SequenceCommand> PrizeKeptList(const RiddleRow& row)
{
    return Conversation(0, 0)
        .Then({.type = CommandType::PlaySound, .p1 = kRightSound})
        .SetFlag(row.ownFlag, 1)
        .Then(Overview(row.overviewCamera))
        .Say({{"The hatch stays shut. One prize a trio, and I still have mine.", 4000, true}}, Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> PrizeList(const RiddleRow& row)
{
    // Vex turns towards the viewer to show what he won.
    const std::uint32_t faceY = row.prizeY + 150;
    return Conversation(0, 0)
        .Then({.type = CommandType::PlaySound, .p1 = story::kItemSound})
        .SetFlag(row.ownFlag, 1)
        .SetFlag(row.prize, item::kHeld)
        .Then({.type = CommandType::ChangeRoom, .text = "", .p1 = row.prizeCamera, .p2 = row.prizeX, .p3 = row.prizeY})
        .Then({.type = CommandType::FacePoint, .p1 = kFaceP1, .p2 = row.prizeX, .p3 = faceY})
        .Then({.type = CommandType::PlayAnimation, .p1 = Conversation::kTalkAnimation})
        .Say({{row.prizeLine, 4000}}, Conversation::kWhite)
        .StopPlayer()
        .Clear()
        .Commands();
}

} // namespace riddle
