#include "inventory/TeleporterItem.h"

#include <string>

#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

constexpr std::uint32_t kMine = 2;
constexpr std::uint32_t kLounge = 6;
constexpr std::uint32_t kExecutionZone = 7;
constexpr std::int32_t kToyWithCavity = item::kDollWithCavity;
constexpr std::uint32_t kToyWithDevice = item::kDollWithTeleporter;
constexpr std::uint32_t kPowerOpenFlag = 29;
constexpr std::uint32_t kBookmarkFlag = 31;

constexpr std::uint32_t kItemSound = 6;
constexpr std::uint32_t kJumpSound = 29;
constexpr std::uint32_t kBeep = 30;
constexpr std::uint32_t kThingSound = 31;
constexpr std::uint32_t kTalking = 2;
constexpr std::uint32_t kCutMs = 300;
constexpr std::uint32_t kFadeMs = 1000;

// Lists are written with these; Vex is the only one who speaks here.
class Writer {
public:
    Writer& Then(const SequenceCommand& command)
    {
        commands_.push_back(command);
        commands_.back().ordinal = static_cast<std::uint32_t>(commands_.size() - 1);
        return *this;
    }
    Writer& Line(const char* text, std::uint32_t waitMs, bool skippable = false)
    {
        Then({.type = CommandType::ShowText, .text = text, .p1 = 255, .p2 = 255, .p3 = 255});
        return waitMs != 0 ? Wait(waitMs, skippable) : *this;
    }
    Writer& Wait(std::uint32_t ms, bool skippable = false)
    {
        return Then({.type = CommandType::Wait, .p1 = ms, .p5 = skippable ? 1u : 0u});
    }
    Writer& Clear() { return Then({.type = CommandType::ShowText, .p1 = 255, .p2 = 255, .p3 = 255}); }
    Writer& Sound(std::uint32_t sound, bool wait = false)
    {
        return Then({.type = CommandType::PlaySound, .p1 = sound, .p2 = wait ? 1u : 0u});
    }
    Writer& SetFlag(std::uint32_t key, std::uint32_t value)
    {
        return Then({.type = CommandType::SetFlag, .p1 = key, .p2 = value});
    }
    Writer& Go(const char* roomFile, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
    {
        return Then({.type = CommandType::ChangeRoom, .text = roomFile, .p1 = camera, .p2 = x, .p3 = y});
    }
    Writer& FadeOut() { return Then({.type = CommandType::FadeOut, .p4 = kFadeMs}); }
    Writer& FadeIn(std::uint32_t ms) { return Then({.type = CommandType::FadeIn, .p4 = ms}); }
    // A cut: the new view appears after a short fade from black.
    Writer& Cut(const char* roomFile, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
    {
        return Go(roomFile, camera, x, y).FadeIn(kCutMs);
    }
    Writer& Talk() { return Then({.type = CommandType::PlayAnimation, .p1 = kTalking}); }
    Writer& Stop() { return Then({.type = CommandType::StopPlayer}); }
    std::vector<SequenceCommand> Take() { return std::move(commands_); }

private:
    std::vector<SequenceCommand> commands_;
};

std::vector<SequenceCommand> Bookmark()
{
    return Writer()
        .Sound(kItemSound, true)
        .Line("Far enough down that nobody comes. Far enough that nobody looks.", 0)
        .Sound(kBeep)
        .Wait(5000)
        .Line("The device chirps. It knows the mine now.", 3000, true)
        .Clear()
        .SetFlag(kBookmarkFlag, 1)
        .Take();
}

std::vector<SequenceCommand> Hide()
{
    return Writer()
        .Sound(kItemSound, true)
        .Line("The device fits in the toy's belly. Nobody searches a stuffed toy twice.", 5000)
        .Clear()
        .SetFlag(TeleporterItem::kId, item::kUsedUp)
        .SetFlag(kToyWithCavity, item::kUsedUp)
        .SetFlag(kToyWithDevice, item::kHeld)
        .Take();
}

std::vector<SequenceCommand> Recharge()
{
    return Writer().Line("Its cell is dead. It won't jump anywhere without a charge.", 4000, true).Clear().Take();
}

std::vector<SequenceCommand> TooLate()
{
    return Writer()
        .Line("I never marked the mine with it.", 4000, true)
        .Line("Charged or not, it has nowhere to send me.", 4000, true)
        .Line("A teleporter with no address. Marlo would laugh, if she could.", 4000, true)
        .Clear()
        .Take();
}

std::vector<SequenceCommand> NoNeed()
{
    return Writer().Line("Not here. I'll keep it for when it counts.", 4000, true).Clear().Take();
}

// One talk of Vex in the end sequence, seen from camera 5.
void EndTalk(Writer& writer, std::initializer_list<std::pair<const char*, std::uint32_t>> lines)
{
    writer.Sound(kThingSound).Cut("", 5, 663, 569).Talk();
    for (const auto& [text, ms] : lines)
        writer.Line(text, ms);
    writer.Stop().Clear();
}

// One view of the thing in the mine.
void EndView(Writer& writer, std::uint32_t camera, std::uint32_t x, std::uint32_t y, std::uint32_t ms)
{
    writer.Sound(kThingSound).Cut("", camera, x, y).Wait(ms);
}

std::vector<SequenceCommand> Escape(std::uint32_t x, std::uint32_t y)
{
    Writer writer;
    writer.Go("", 4, x, y)
        .Sound(kItemSound, true)
        .Line("Power in the cell, the mine in its memory. Time to leave early.", 4000, true)
        .Clear()
        .Sound(kJumpSound, true)
        .FadeOut();
    writer.Go("Mine.x", 5, 629, 553)
        .FadeIn(kFadeMs)
        .Then({.type = CommandType::WalkTo, .p2 = 663, .p3 = 569})
        .Talk()
        .Line("The mine. It worked.", 4000)
        .Line("Darker than I left it. And warmer.", 5000)
        .Line("Something down here is breathing, and it isn't me.", 5000)
        .Line("There's a voice at the bottom of the shaft. It says my name.", 5000)
        .Line("It's getting louder.", 4000)
        .Stop()
        .Clear();
    writer.Cut("End Sequence.x", 1, 629, 553).Wait(7000).Sound(kThingSound).Cut("", 2, 629, 553).Wait(7000);
    EndTalk(writer, {{"Forty years nobody mined here. Now I know why.", 5000}});
    EndView(writer, 3, 663, 569, 5000);
    EndTalk(writer, {{"It was waiting for a door. I brought one.", 5000}});
    EndView(writer, 4, 663, 569, 5000);
    EndTalk(writer, {{"The device carried more than me down here.", 6000}});
    EndView(writer, 6, 0, 0, 6000);
    EndTalk(writer, {{"Something terrible just woke up under the colony.", 5000},
                     {"Time to get out. Anywhere but here.", 5000}});
    return writer.SetFlag(TeleporterItem::kId, item::kUsedUp).Take();
}

bool FlagIsOne(const GameFlags& flags, std::int32_t key)
{
    const GameFlag* flag = flags.Find(key);
    return flag != nullptr && flag->GetValue() == 1;
}

} // namespace

TeleporterItem::Use TeleporterItem::Choose(std::optional<std::uint32_t> room, std::int32_t held, bool powerOpen,
                                           bool bookmarked)
{
    if (room == kMine && held == 0) return Use::Bookmark;
    if (room == kLounge && held == kToyWithCavity) return Use::Hide;
    if (room == kLounge && held == 0) return Use::Recharge;
    if (room == kExecutionZone && held == 0) {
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
    return {};
}

void TeleporterItem::OnLeftClick(std::int32_t held)
{
    // Without a room or a current camera the device is simply of no use.
    const std::optional<GamePlace> place = Host().CurrentPlace();
    const std::optional<std::uint32_t> room = place ? Host().CurrentRoomId() : std::nullopt;
    const Use use = Choose(room, held, FlagIsOne(flags_, kPowerOpenFlag), FlagIsOne(flags_, kBookmarkFlag));
    // The device goes into the toy: nothing stays in hand.
    if (use == Use::Hide) Host().SetCursorKind(0);
    const std::uint32_t x = place ? static_cast<std::uint32_t>(place->x) : 0;
    const std::uint32_t y = place ? static_cast<std::uint32_t>(place->y) : 0;
    sequencePlayer_.PlayCommands(ListOf(use, x, y));
}
