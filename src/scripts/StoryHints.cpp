/*
 * Finds the hint that fits the player's position in the story. The core is a constant table whose
 * rows pair a test on the flags and the room with three texts; StageOf walks it from the top and
 * the first test that passes wins. A row therefore leans on the ones above it having failed, and
 * moving a row changes which hint is shown. Nothing is stored between calls, so the answer follows
 * the flags directly, also after a load. The tests are lambdas without captures because HintStage
 * holds a plain function pointer.
 */
#include "scripts/StoryHints.h"

#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/MarloConversations.h"
#include "state/GameFlags.h"

namespace {

using story::kExecutionZoneRoom;
using story::kLoungeRoom;

// Asks only whether the key is present, whatever its value. A phone marked kUsedUp still counts
// here, so the "phone" row stays passed while "call" looks at the value. The table depends on item
// keys staying present once set: without the teleporter's key, the first row would match again in
// every colony room and hide all rows after it.
bool Has(const GameFlags& flags, std::int32_t key)
{
    return flags.Find(key) != nullptr;
}

// Tests for one value where Has accepts any. The "cans" and "wire" rows use it without negation:
// they match only while their flag holds 1 and are passed over otherwise, so they never block the
// way to later rows. The cast bridges the unsigned keys used by the callers and the signed ones
// GameFlags takes.
bool Is(const GameFlags& flags, std::uint32_t key, std::int32_t value)
{
    return flags.Holds(static_cast<std::int32_t>(key), value);
}

// Defined by exclusion: any room number other than the lounge and the execution zone counts as the
// colony side, even one the story does not know. Together with the two room comparisons in the
// later rows this covers every possible room value.
bool Before(std::uint32_t room)
{
    return room != kLoungeRoom && room != kExecutionZoneRoom;
}

// The colony side: Marlo's room, the mine, the hallway, the teleportation centre.
constexpr HintStage kStages[] = {
    {"device",
     "Marlo's room",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Has(f, item::kTeleporter); },
     {"You have one friend on this colony, and she is standing in the room.",
      "Marlo has something for a man with an appointment. Talk to her.",
      "Click on Marlo. She gives you the teleporter and tells you about the mine."}},
    {"bookmark",
     "A way out, not yet marked",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Is(f, story::kBookmarkFlag, 1); },
     {"A teleporter is only as good as where it remembers.",
      "Marlo said to mark the old mine, in the mine itself. The hatch is behind her crates.",
      "Go down to the mine entrance and click the teleporter in the panel. Let it beep."}},
    {"cans",
     "Rubbish in the mine",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && Is(f, story::kCansInMineFlag, 1); },
     {"The mine is not as empty as it looks. Somebody ate down there once.",
      "There are tins lying at the mine entrance. Tins are useful to a man with nothing.",
      "At the mine entrance, click the cans to take them."}},
    {"marlo_talk",
     "Marlo has more to say",
     [](const GameFlags& f, std::uint32_t room) {
         // Two ways out of this stage: holding the container, or Marlo having reached
         // kToldOfTheJar. The container is tested too so that a player who already has it is not
         // sent back to ask about the jar. The "jar" row below repeats the container test without
         // her stage, and so takes over exactly when she has told but the container is still
         // missing.
         return Before(room) && !Has(f, item::kEmptyContainer) &&
                f.ValueOr(story::kMarloStageFlag, 0) < static_cast<std::int32_t>(marlo::kToldOfTheJar);
     },
     {"Old friends do not say everything at once.", "Marlo has more on her mind than the teleporter. Ask her again.",
      "Talk to Marlo until she mentions her jar of balloons."}},
    {"jar",
     "The jar of balloons",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Has(f, item::kEmptyContainer); },
     {"Marlo sells guesses to the guards. You are a guard now, in a manner of speaking.",
      "Ask Marlo for a guess and count the jar. Count the back rows too.",
      "Talk to Marlo, ask for a guess, and type 237."}},
    {"water",
     "A container that wants water",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Has(f, item::kFullContainer); },
     {"An empty container is a promise. Somewhere the colony is leaking.",
      "Down in the mine a pipe drips into a puddle.",
      "In the mine, by the dripping pipe, use the empty container on the pipe."}},
    {"wire",
     "Something on the hallway floor",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && Is(f, story::kWireInHallwayFlag, 1); },
     {"The hallway goes further than the buttons.",
      "At the far end of the hallway, something lies coiled on the floor.",
      "Take the wire from the floor at the far end of the hallway."}},
    {"phone",
     "Two tins and a wire",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Has(f, item::kPhone); },
     {"Children on every colony know this one.", "Two tins and a length of wire make a conversation.",
      "Pick up the cans from the panel and click them on the wire: a tin-can telephone."}},
    {"dr_ozz",
     "A centre with no power",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Has(f, story::kDrOzzStageFlag); },
     {"Somebody has to send you to the Korvath. You might as well meet him.",
      "Dr Ozz keeps the teleportation centre, past the hallway.",
      "Go through the hallway into the teleportation centre and talk to Dr Ozz."}},
    {"call",
     "Numbers that cannot leave the room",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Is(f, item::kPhone, item::kUsedUp); },
     {"Dr Ozz cannot say his numbers out loud, and the walls are a metre of lead.",
      "A wire goes through a wall where a voice cannot.",
      "Hold the tin-can telephone and click it on Dr Ozz. He will read you the numbers."}},
    {"buttons",
     "The hallway's relays",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Is(f, story::kPowerFlag, 1); },
     {"Dr Ozz gives you a number; the buttons give you theirs.",
      "Buttons one, two and three. Add up to his number; never the same button twice running.",
      "Press 2; 1; 2; 3; then 3, 2; then 3, 1, 3; then 3, 1, 3, 2. On the phone, in that order."}},
    {"pads",
     "Nine pads with power",
     [](const GameFlags& f, std::uint32_t room) {
         // Dr Ozz's stage is compared by order, not equality, so any later stage passes this row
         // as well. TeleportPadScript raises the flag to kDrOzzPadsTried on a step with the power
         // on, and from then on the "combination" row covers the talk with him.
         return Before(room) && f.ValueOr(story::kDrOzzStageFlag, 0) < story::kDrOzzPadsTried;
     },
     {"The lights are on. The pads might even do something now.",
      "Try the pads in the teleportation centre before you complain to anyone.",
      "Step on any pad in the pad room, then go and tell Dr Ozz they only throw you about."}},
    {"combination",
     "Pads that only throw you about",
     [](const GameFlags& f, std::uint32_t room) {
         // Reached with the stage at kDrOzzPadsTried or later, since the row above has failed.
         // Once he has told of the combination, the "locker" row takes over and waits for
         // kJourneyAllowedFlag, the same flag the pads check before they start the journey.
         return Before(room) && f.ValueOr(story::kDrOzzStageFlag, 0) < story::kDrOzzCombinationTold;
     },
     {"Machines that misbehave have owners who know why.", "Dr Ozz knows what the pads want.",
      "Talk to Dr Ozz again: the pads take a combination, and he keeps it in his locker."}},
    {"locker",
     "An invisible locker",
     [](const GameFlags& f, std::uint32_t room) { return Before(room) && !Is(f, story::kJourneyAllowedFlag, 1); },
     {"A thing you cannot see can still get wet.", "Look for the water stain on the wall by the coils.",
      "Hold the full container and use it on the wall by the coils. Remember the four numbers."}},
    {"journey",
     "Four pads in the right order",
     [](const GameFlags&, std::uint32_t room) { return Before(room); },
     {"The locker told you four numbers. The pads are numbered too.",
      "Step on the pads in the order the locker showed, and nothing in between.",
      "In the pad room, step on pads 2, 3, 5 and 9."}},

    // The waiting lounge: the prizes and the guard's desk.
    {"toy",
     "The first three machines",
     [](const GameFlags& f, std::uint32_t room) { return room == kLoungeRoom && !Has(f, item::kDoll); },
     {"The machines ask riddles. They want a word, typed, and Enter.",
      "Any one of the first three machines pays out. Pick the riddle you like best.",
      "The first three want COFFIN, SIEVE and SHIP. Any one drops the stuffed toy."}},
    {"knife",
     "The other three machines",
     [](const GameFlags& f, std::uint32_t room) { return room == kLoungeRoom && !Has(f, item::kKnife); },
     {"One prize a trio. There is another trio.", "Any one of the other three machines drops something sharper.",
      "The other three want GLOVE, SAND and REFLECTION. Any one drops the knife."}},
    {"cut",
     "A toy and a knife",
     [](const GameFlags& f, std::uint32_t room) {
         // Either form of the cut toy ends this stage. The second test keeps a toy that already
         // holds the teleporter from bringing this hint back, whether or not the key of the empty
         // one is still present.
         return room == kLoungeRoom && !Has(f, item::kDollWithCavity) && !Has(f, item::kDollWithTeleporter);
     },
     {"The guard lets one thing in. One thing can hold another.", "A stuffed toy is mostly stuffing. Make room.",
      "Pick up the knife from the panel and click it on the stuffed toy."}},
    {"hide",
     "A hollow toy",
     [](const GameFlags& f, std::uint32_t room) { return room == kLoungeRoom && !Has(f, item::kDollWithTeleporter); },
     {"Personal teleporters are forbidden in the Korvath. Toys are not.", "The device fits inside the toy.",
      "Hold the toy with the cavity and click the teleporter in the panel."}},
    {"desk",
     "The guard's desk",
     [](const GameFlags&, std::uint32_t room) { return room == kLoungeRoom; },
     {"The custom allows one object. Choose well; it is the last choice you get.",
      "The guard's desk is where the choice is made.",
      "At the desk, select the stuffed toy with the device inside and click Confirm."}},

    // The execution zone: the story's last choices are already made when Vex arrives.
    {"stranded",
     "A device that knows nowhere",
     [](const GameFlags& f, std::uint32_t room) {
         // Has to come before "empty_handed". A player with both problems needs a save from before
         // the pads, where the mine can still be marked; the other row would send him to one from
         // the lounge, which comes too late for that.
         return room == kExecutionZoneRoom && !Is(f, story::kBookmarkFlag, 1);
     },
     {"A teleporter needs somewhere to go, and this one was never told.",
      "The mine was never marked, and from in here there is no marking it.",
      "This road ends here. Load a game from before the pads and mark the mine first."}},
    {"empty_handed",
     "The wrong thing in hand",
     [](const GameFlags& f, std::uint32_t room) {
         // Asks for the value kHeld, because a key that is merely present may belong to an item no
         // longer in hand. Both forms of the device are accepted: inside the toy on arrival, or on
         // its own after unpacking. With the toy gone but the teleporter held, for example, the
         // row is passed and the search goes on to the power unit.
         return room == kExecutionZoneRoom && !Is(f, item::kDollWithTeleporter, item::kHeld) &&
                !Is(f, item::kTeleporter, item::kHeld);
     },
     {"The colony keeps its promises. This one was three minutes.", "Whatever you brought in cannot take you out.",
      "This road ends here. Load a game from the lounge and take the toy with the device."}},
    {"grid",
     "The power unit",
     [](const GameFlags& f, std::uint32_t room) {
         // Placed before "unpack", so while the unit is closed the grid is the hint even if the
         // device is still in the toy.
         return room == kExecutionZoneRoom && !Is(f, story::kPowerOpenFlag, 1);
     },
     {"The device needs a charge, and the Korvath has power to waste.",
      "The unit opens when every light of its grid is out. A press flips its neighbours too.",
      "Press the right two of the top row, then the button under every lit one, row by row."}},
    {"unpack",
     "The device in the toy",
     [](const GameFlags& f, std::uint32_t room) {
         // When this fails, the teleporter itself must be held, because "empty_handed" has already
         // ruled out holding neither. That is why the last row needs no item test.
         return room == kExecutionZoneRoom && Is(f, item::kDollWithTeleporter, item::kHeld);
     },
     {"The guard is not watching any more.", "What went into the toy can come out of it.",
      "Click the toy in the panel to take the teleporter out."}},
    {"escape",
     "A charged device",
     [](const GameFlags&, std::uint32_t room) { return room == kExecutionZoneRoom; },
     {"Charged, and it knows the way. What are you waiting for?", "The device remembers the mine.",
      "Click the teleporter in the panel. Quickly."}},
};

} // namespace

// The span views a constant with static lifetime, so callers may keep it and the stages in it.
std::span<const HintStage> HintStages()
{
    return kStages;
}

// The result points into the table, so it must not be freed and stays valid for the whole run.
const HintStage* StageOf(const GameFlags& flags, std::uint32_t room)
{
    // Example in the lounge with the toy and the knife owned but no cut toy: the colony rows fail
    // on the room, "toy" and "knife" fail because their items are present, and "cut" is returned.
    for (const HintStage& stage : kStages)
        if (stage.reached(flags, room)) return &stage;
    // Not reached with the present table: "journey", "desk" and "escape" test only the room, and
    // between them they accept every room. They must stay last among the rows of their rooms, or
    // they would hide those after them.
    return nullptr;
}
