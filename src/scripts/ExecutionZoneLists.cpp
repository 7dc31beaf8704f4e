/*
 * Builds the command lists of the execution zone and looks up which item holds the teleporter. The
 * list functions change nothing themselves: flags, camera and light change as the returned list
 * plays. The light signals in TimeOutList are what ExecutionLightScript turns into the charging
 * emitter and its beam.
 */
#include "scripts/ExecutionZoneLists.h"

#include "core/CharacterAnimations.h"
#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"
#include "state/GameFlags.h"

namespace zone {

namespace {

constexpr std::uint32_t kExecutionSound = 23;
// How long the beam burns before the picture burns out with it.
constexpr std::uint32_t kBeamMs = 1200;

} // namespace

SequenceCommand LightSignal(std::uint32_t code, std::uint32_t x, std::uint32_t y)
{
    return {.type = CommandType::SignalScripts,
            .p1 = story::kExecutionZoneRoom,
            .p2 = kExecutionCamera,
            .p3 = code,
            .p4 = x,
            .p5 = y};
}

SequenceCommand WhiteFade(CommandType type)
{
    // Both directions share one colour and length, so a FadeIn starts from the same white its
    // FadeOut ended on.
    return {.type = type, .p1 = 255, .p2 = 255, .p3 = 255, .p4 = story::kFadeMs};
}

std::int32_t CarriedDevice(const GameFlags& flags)
{
    // The toy is asked first and wins if both count as held; an item in another state, such as
    // used up, is not carried.
    for (std::int32_t id : {item::kDollWithTeleporter, item::kTeleporter})
        if (flags.Holds(id, static_cast<std::int32_t>(item::kHeld))) return id;
    return 0;
}

std::vector<SequenceCommand> GridRulesList()
{
    // The flag is set ahead of the words, so a list replaced while the line is up still leaves the
    // rules marked as told.
    return Conversation(0, 0)
        .SetFlag(story::kGridExplainedFlag, 1)
        .Say({{"A press flips a button and the ones beside it. Put every light out.", 4000, true}},
             Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> GridSolvedList(std::int32_t carried)
{
    // Whatever is neither of the two items, 0 included, gets the line about the guard.
    const char* line = carried == item::kDollWithTeleporter
                           ? "The unit clunks open and the toy hums in my hands. The device inside is charged."
                       : carried == item::kTeleporter
                           ? "The unit clunks open. The device drinks from its socket: charged."
                           : "The unit clunks open. Power for a teleporter, and mine is with the guard.";
    return Conversation(0, 0)
        .SetFlag(story::kPowerOpenFlag, 1)
        .Then({.type = CommandType::PlaySound, .p1 = story::kItemSound})
        .Then(Conversation::Wait(1000))
        .Then({.type = CommandType::ChangeRoom, .p1 = kArrivalCamera, .p2 = 503, .p3 = 545})
        .Then({.type = CommandType::FacePoint, .p2 = 503, .p3 = 739})
        .Say({{line, 4000}}, Conversation::kWhite)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> TimeOutList(std::uint32_t card, std::uint32_t x, std::uint32_t y)
{
    // The camera change comes first because it clears the light's show, and a signal sent before
    // it would be lost. The firing signal then replaces the charging one and the beam burns for
    // kBeamMs before the fade starts. The menu room is swapped in between the two fades, so the
    // white hides the cut.
    Conversation list(story::kExecutionZoneRoom, kExecutionCamera);
    return list.Then({.type = CommandType::ChangeRoom, .p1 = kExecutionCamera, .p2 = x, .p3 = y})
        .Then({.type = CommandType::WalkTo, .p2 = kSpotX, .p3 = kSpotY, .p4 = 1})
        .Then({.type = CommandType::FacePoint, .p2 = kSpotX, .p3 = kSpotY + 100})
        .Then(LightSignal(kEmitterCharging, kSpotX, kSpotY))
        .Say({{"My feet walk me to the ring on their own. Three minutes. They were exact.", 4000}},
             Conversation::kWhite)
        .Clear()
        .Then({.type = CommandType::PlayAnimation, .p1 = animation::kFlinch})
        .Then(LightSignal(kEmitterFiring, kSpotX, kSpotY))
        .Then({.type = CommandType::PlaySound, .p1 = kExecutionSound})
        .Then(Conversation::Wait(kBeamMs))
        .Then(WhiteFade(CommandType::FadeOut))
        .Then({.type = CommandType::ChangeRoom, .text = game::kMenuRoomFile, .p1 = card})
        .Then(WhiteFade(CommandType::FadeIn))
        .Then({.type = CommandType::DisableInventory})
        .Commands();
}

} // namespace zone
