/*
 * Turns a click on the device in the panel into one list of sequence commands. OnLeftClick gathers
 * the room, the item in hand and two story flags; Choose maps them to a Use and touches no state;
 * ListOf builds that use's list, which goes to the sequence player. The builders chain their steps
 * on a Conversation and hand them over with Commands(). Flag changes are steps of the list too, so
 * choosing a use or building its list does not yet move the story.
 */
#include "inventory/TeleporterItem.h"

#include <initializer_list>

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"
#include "scripts/ExecutionZoneLists.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

constexpr std::uint32_t kJumpSound = 29;
constexpr std::uint32_t kBeep = 30;
constexpr std::uint32_t kThingSound = 31;
constexpr std::uint32_t kCutMs = 300;

// Vex is the only one who speaks here; his lines are white.
constexpr const std::uint32_t (&kVex)[3] = Conversation::kWhite;

// The wait choice travels in p2 as 1 or 0. The item sound and the jump sound set it; the beep and
// the sound before the end views leave it at 0.
SequenceCommand Sound(std::uint32_t sound, bool wait = false)
{
    return {.type = CommandType::PlaySound, .p1 = sound, .p2 = wait ? 1u : 0u};
}

SequenceCommand Go(const char* roomFile, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    return {.type = CommandType::ChangeRoom, .text = roomFile, .p1 = camera, .p2 = x, .p3 = y};
}

SequenceCommand FadeIn(std::uint32_t ms)
{
    return {.type = CommandType::FadeIn, .p4 = ms};
}

SequenceCommand Talk()
{
    return {.type = CommandType::PlayAnimation, .p1 = Conversation::kTalkAnimation};
}

// A cut: the new view appears after a short fade from black.
Conversation& Cut(Conversation& list, const char* roomFile, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    // The room change must come first: the fade then reveals the new view instead of the old one.
    return list.Then(Go(roomFile, camera, x, y)).Then(FadeIn(kCutMs));
}

// The flag comes after both lines, so Choose sees the mine as marked only once the list has run
// that far. The beep is attached to the first line through withText rather than being a step of
// its own.
std::vector<SequenceCommand> Bookmark()
{
    return Conversation(0, 0)
        .Then(Sound(story::kItemSound, true))
        .Say({{.text = "Far enough down that nobody comes. Far enough that nobody looks.",
               .waitMs = 5000,
               .withText = Sound(kBeep)},
              {"The device chirps. It knows the mine now.", 3000, true}},
             kVex)
        .Clear()
        .SetFlag(story::kBookmarkFlag, 1)
        .Commands();
}

// The three flags belong together: the device and the empty toy become used up, and the toy with
// the device inside becomes held. Drop one of them and the player would own an item twice or lose
// it.
std::vector<SequenceCommand> Hide()
{
    return Conversation(0, 0)
        .Then(Sound(story::kItemSound, true))
        .Say({{"The device fits in the toy's belly. Nobody searches a stuffed toy twice.", 5000}}, kVex)
        .Clear()
        .SetFlag(TeleporterItem::kId, item::kUsedUp)
        .SetFlag(item::kDollWithCavity, item::kUsedUp)
        .SetFlag(item::kDollWithTeleporter, item::kHeld)
        .Commands();
}

// Serves two cases of Choose: the lounge with nothing in hand, and the execution zone while the
// power flag is not 1. It sets no flag, so the click can be repeated.
std::vector<SequenceCommand> Recharge()
{
    return Conversation(0, 0)
        .Say({{"Its cell is dead. It won't jump anywhere without a charge.", 4000, true}}, kVex)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> TooLate()
{
    return Conversation(0, 0)
        .Say({{"I never marked the mine with it.", 4000, true},
              {"Charged or not, it has nowhere to send me.", 4000, true},
              {"A teleporter with no address. Marlo would laugh, if she could.", 4000, true}},
             kVex)
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> NoNeed()
{
    return Conversation(0, 0)
        .Say({{"Not here. I'll keep it for when it counts.", 4000, true}}, kVex)
        .Clear()
        .Commands();
}

// One talk of Vex in the end sequence, seen from camera 5.
void EndTalk(Conversation& list, std::initializer_list<ConversationLine> lines)
{
    // The sound is appended before Cut runs, because it is part of Cut's argument. The order is
    // therefore sound, room change, fade, animation, lines.
    Cut(list.Then(Sound(kThingSound)), "", 5, 663, 569).Then(Talk()).Say(lines, kVex).StopPlayer().Clear();
}

// One view of the thing in the mine.
void EndView(Conversation& list, std::uint32_t camera, std::uint32_t x, std::uint32_t y, std::uint32_t ms)
{
    Cut(list.Then(Sound(kThingSound)), "", camera, x, y).Then(Conversation::Wait(ms));
}

// x and y serve twice, for the opening view from camera 4 and for the light, so both use the same
// spot. In the mine he arrives at 629, 553 and walks to 663, 569, the point where EndTalk places
// him later.
std::vector<SequenceCommand> Escape(std::uint32_t x, std::uint32_t y)
{
    Conversation list(0, 0);
    list.Then(Go("", 4, x, y))
        .Then(Sound(story::kItemSound, true))
        .Say({{"Power in the cell, the mine in its memory. Time to leave early.", 4000, true}}, kVex)
        .Clear()
        // The device's light takes him as the emitter's would have, and burns out to white.
        .Then(zone::LightSignal(zone::kTeleportDeparture, x, y))
        .Then(Sound(kJumpSound, true))
        .Then(zone::WhiteFade(CommandType::FadeOut))
        .Then(Go("Mine.x", 5, 629, 553))
        .Then(zone::WhiteFade(CommandType::FadeIn))
        .Then({.type = CommandType::WalkTo, .p2 = 663, .p3 = 569})
        .Then(Talk())
        .Say({{"The mine. It worked.", 4000},
              {"Darker than I left it. And warmer.", 5000},
              {"Something down here is breathing, and it isn't me.", 5000},
              {"There's a voice at the bottom of the shaft. It says my name.", 5000},
              {"It's getting louder.", 4000}},
             kVex)
        .StopPlayer()
        .Clear();
    // Views and talks alternate from here on. This first view calls Cut directly and so has no
    // sound before it. The five views wait 7000 + 7000 + 5000 + 5000 + 6000 ms, 30 seconds without
    // the talks.
    Cut(list, "End Sequence.x", 1, 629, 553).Then(Conversation::Wait(7000));
    EndView(list, 2, 629, 553, 7000);
    EndTalk(list, {{"Forty years nobody mined here. Now I know why.", 5000}});
    EndView(list, 3, 663, 569, 5000);
    EndTalk(list, {{"It was waiting for a door. I brought one.", 5000}});
    EndView(list, 4, 663, 569, 5000);
    EndTalk(list, {{"The device carried more than me down here.", 6000}});
    EndView(list, 6, 0, 0, 6000);
    EndTalk(list, {{"Something terrible just woke up under the colony.", 5000},
                   {"Time to get out. Anywhere but here.", 5000}});
    // The story ends here; the closing card leads back to the main menu.
    return list.SetFlag(TeleporterItem::kId, item::kUsedUp)
        .Then({.type = CommandType::FadeOut, .p4 = story::kFadeMs})
        .Then(Go(game::kMenuRoomFile, game::kEscapedCamera, 0, 0))
        .Then(FadeIn(story::kFadeMs))
        .Then({.type = CommandType::DisableInventory})
        .Commands();
}

// A flag that is not in the store counts as not set, and so does one with another value, such as
// 2.
bool FlagIsOne(const GameFlags& flags, std::int32_t key)
{
    const GameFlag* flag = flags.Find(key);
    return flag != nullptr && flag->GetValue() == 1;
}

} // namespace

TeleporterItem::Use TeleporterItem::Choose(std::optional<std::uint32_t> room, std::int32_t held, bool powerOpen,
                                           bool bookmarked)
{
    // An empty room compares unequal to every room constant and falls through to NoNeed. So does
    // an item in hand, except the toy with the cavity in the lounge.
    if (room == story::kMineRoom && held == 0) return Use::Bookmark;
    if (room == story::kLoungeRoom && held == item::kDollWithCavity) return Use::Hide;
    if (room == story::kLoungeRoom && held == 0) return Use::Recharge;
    if (room == story::kExecutionZoneRoom && held == 0) {
        // Power is asked before the bookmark: closed power gives Recharge even with the mine
        // marked. Open power gives TooLate without the mark and Escape with it.
        if (!powerOpen) return Use::Recharge;
        return bookmarked ? Use::Escape : Use::TooLate;
    }
    return Use::NoNeed;
}

std::vector<SequenceCommand> TeleporterItem::ListOf(Use use, std::uint32_t x, std::uint32_t y)
{
    switch (use) {
        case Use::Bookmark: return Bookmark();
        case Use::Hide: return Hide();
        case Use::Recharge: return Recharge();
        case Use::TooLate: return TooLate();
        case Use::NoNeed: return NoNeed();
        case Use::Escape: return Escape(x, y);
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new Use has no list.
    return {};
}

// Replaces the shared pick-up rule and does not call it, so a click here never puts the device in
// hand.
void TeleporterItem::OnLeftClick(std::int32_t held)
{
    // Without a room or a current camera the device is simply of no use.
    const std::optional<GamePlace> place = Host().CurrentPlace();
    const std::optional<std::uint32_t> room = place ? Host().CurrentRoomId() : std::nullopt;
    const Use use =
        Choose(room, held, FlagIsOne(flags_, story::kPowerOpenFlag), FlagIsOne(flags_, story::kBookmarkFlag));
    // The device goes into the toy: nothing stays in hand.
    if (use == Use::Hide) Host().SetCursorKind(0);
    // The 0 stands in only when there is no place. The room is then empty too, Choose gives
    // NoNeed, and only Escape reads x and y.
    const std::uint32_t x = place ? static_cast<std::uint32_t>(place->x) : 0;
    const std::uint32_t y = place ? static_cast<std::uint32_t>(place->y) : 0;
    sequencePlayer_.PlayCommands(ListOf(use, x, y));
}
