/*
 * Holds the pad table and turns a pad, a dead pad or the finished combination into a list of
 * sequence commands. The functions only build lists: they touch no flags and play nothing, which
 * is left to the caller. The landing text is worked out from the table itself, so it follows when
 * a destination or rectangle is changed.
 */
#include "scripts/TeleportLists.h"

#include <iterator>
#include <string>

#include "core/StoryConstants.h"
#include "scripts/Conversation.h"

namespace teleport {

// The rectangle starts with top, then left, while the destination is x, then y. Pad 1 covers x 297
// to 363 and y 167 to 215; its destination (767, 343) lies inside pad 6. Numbers start at 1, which
// leaves 0 free to mean no pad.
const PadEntry kPads[kPadCount] = {
    {167, 297, 215, 363, 10, {767, 343}, 1}, {167, 491, 215, 559, 11, {277, 337}, 2},
    {167, 685, 215, 753, 12, {779, 341}, 3}, {315, 239, 369, 305, 13, {767, 343}, 4},
    {315, 487, 369, 553, 14, {847, 587}, 5}, {315, 737, 369, 803, 15, {277, 337}, 6},
    {547, 145, 611, 225, 16, {527, 191}, 7}, {547, 475, 611, 555, 17, {527, 191}, 8},
    {547, 805, 611, 891, 18, {333, 191}, 9},
};

namespace {

constexpr std::uint32_t kJourneySound = 19;
constexpr std::uint32_t kLandingMs = 2000;

// The voice announces the execution, one red line at a time.
constexpr const char* kVoice[] = {
    "By order of the Colony Board, the sentence of Vex is to be carried out today.",
    "The prisoner will be executed in the Korvath, as the law of the colony provides.",
    "The Korvath is a sealed zone. The prisoner enters it alone.",
    "What happens inside is not observed. It is not required to be.",
    "Three minutes after the prisoner enters, the sentence is complete.",
    "The Board reminds all present that the Korvath has never failed.",
    "It is the custom of the colony that the prisoner may ask one favour.",
    "The prisoner may take one object of his choice into the Korvath.",
    "One object. Not two. The guards will count.",
    "Personal teleporters are excepted from this custom.",
    "Any object is searched at the desk before the prisoner enters.",
    "Objects taken into the Korvath are not returned to the estate.",
    "The prisoner will now be sent to the waiting lounge.",
    "There he will be tested, as the custom also requires.",
    "The Board thanks the prisoner for his cooperation.",
};

// The pad under a screen point, 0 for none: where a pad throws Vex is another pad.
int PadAt(const Point2& point)
{
    // Edges count as inside. The rectangles do not overlap, so the order of the search does not
    // affect the result.
    for (const PadEntry& pad : kPads)
        if (point.x >= static_cast<float>(pad.left) && point.x <= static_cast<float>(pad.right) &&
            point.y >= static_cast<float>(pad.top) && point.y <= static_cast<float>(pad.bottom))
            return pad.number;
    return 0;
}

std::string LandingLine(const PadEntry& pad)
{
    // The empty entry at index 0 lets a pad number be used directly as the index.
    static const char* const kNumbers[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    const int landing = PadAt(pad.destination);
    // Catches a destination outside all pads (0) and a pad number that has no word here.
    if (landing <= 0 || landing >= static_cast<int>(std::size(kNumbers))) return "Thrown across the room.";
    return std::string("Thrown onto pad ") + kNumbers[landing] + ".";
}

} // namespace

std::vector<SequenceCommand> StepList(const PadEntry& pad)
{
    // For pad 1: 297 + 66 / 2 = 330 across and 167 + 48 / 2 = 191 down. Vex walks to this centre
    // before the sound plays and he is moved.
    const auto centreX = static_cast<std::uint32_t>(pad.left + (pad.right - pad.left) / 2);
    const auto centreY = static_cast<std::uint32_t>(pad.top + (pad.bottom - pad.top) / 2);
    return Conversation(0, 0)
        .Then({.type = CommandType::WalkTo, .p2 = centreX, .p3 = centreY, .p4 = 1})
        .Then({.type = CommandType::PlaySound, .p1 = pad.sound})
        .Then({.type = CommandType::PlacePlayer,
               .p1 = static_cast<std::uint32_t>(pad.destination.x),
               .p2 = static_cast<std::uint32_t>(pad.destination.y)})
        // Not skippable: the click that would skip it lands on the pads the moment the list ends.
        .Say({{LandingLine(pad), kLandingMs}}, Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> NotWorkingList()
{
    return Conversation(0, 0)
        .Say({{.text = "Nothing. The pads are as dead as the rest of the place.", .waitMs = 4000, .skippable = true}},
             Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> JourneyList()
{
    // A named object, because the voice lines are appended in a loop in the middle of the chain.
    Conversation journey(0, 0);
    // Both room changes sit between a fade out and a fade in, so the switch happens while the
    // picture is dark. The order of these commands matters.
    journey.Say({{"Two, three, five, nine. Here goes nothing.", 4000}}, Conversation::kWhite)
        .Clear()
        .Then({.type = CommandType::PlaySound, .p1 = kJourneySound, .p2 = 1})
        .Then({.type = CommandType::FadeOut, .p4 = story::kFadeMs})
        .Then({.type = CommandType::ChangeRoom, .text = "Conversation.x", .p1 = 1, .p2 = 350, .p3 = 550})
        .Then({.type = CommandType::FadeIn, .p4 = story::kFadeMs})
        .Say({{"This isn't the Korvath. This isn't anywhere.", 4000}}, Conversation::kWhite)
        .Say({{"Vex.", 3000}}, Conversation::kRed)
        .Say({{"Who's there?", 3000}}, Conversation::kWhite);
    // The first line stays a second longer. The fifteen waits add up to 5000 + 14 * 4000 = 61000
    // ms.
    for (std::size_t i = 0; i < std::size(kVoice); ++i)
        journey.Say({{kVoice[i], i == 0 ? 5000u : 4000u}}, Conversation::kRed);
    return journey.Clear()
        .Then({.type = CommandType::FadeOut, .p4 = story::kFadeMs})
        .Then({.type = CommandType::ChangeRoom, .text = "Korvath Chamber.x", .p1 = 1, .p2 = 685, .p3 = 593})
        .Then({.type = CommandType::FadeIn, .p4 = story::kFadeMs})
        .Then({.type = CommandType::WalkTo, .p2 = 535, .p3 = 431, .p4 = 1})
        .Commands();
}

} // namespace teleport
