/*
 * Builds the command lists of Dr Ozz's talks: the first meeting, the phone call, the combination,
 * a one-line hint and a refusal. Each function chains turns on a Conversation addressed to the
 * teleport centre and returns the finished list without playing it. Every list lowers the talk
 * flag towards its end; the first meeting and the combination then move the stage flag on, while
 * the phone call marks the phone as used up.
 */
#include "scripts/DrOzzConversations.h"

#include "core/CharacterAnimations.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"
#include "scripts/HallwayLists.h"

namespace drozz {

namespace {

constexpr std::uint32_t kLineMs = 4000;
constexpr std::uint32_t kPhoneSound = 1;

// The point goes in p2 and p3, the fields that WalkTo also takes its point from. It serves as a
// line's before command, so Vex turns before the words appear.
SequenceCommand Face(std::uint32_t x, std::uint32_t y)
{
    return {.type = CommandType::FacePoint, .p2 = x, .p3 = y};
}

} // namespace

std::vector<SequenceCommand> Introduction(std::uint32_t camera)
{
    // The ending is written out instead of using Close, because the last turn keeps Vex talking
    // until the text is cleared, and Close has no StopPlayer to put after the clear. As an example
    // of a turn, the one with two Face commands becomes nine records: stop signal, talk animation,
    // twice Face, ShowText and Wait, then StopPlayer.
    return Conversation(story::kTeleportCentreRoom, camera)
        .Vex({{"Dr Ozz? They said you'd be the one sending me to the Korvath.", kLineMs}})
        .Other({{"I would be, if anything in here had power. Nothing does.", kLineMs}})
        .Vex({{.text = "All this runs on nothing?", .waitMs = kLineMs, .before = Face(477, 723)},
              {.text = "Pads, coils, screens. Dead.", .waitMs = kLineMs, .before = Face(269, 579)}})
        .Other({{"The relays tripped in the last storm. They reset from the hallway.", kLineMs},
                {"Three buttons out there, pressed in an order only I know.", kLineMs}})
        .Vex({{"So tell me the order and I'll press them.", kLineMs}})
        .Other({{"I can't. Numbers do not leave this room.", kLineMs},
                {"The centre scrambles them. Write them down and the paper comes out blank.", kLineMs},
                {"Say them at the door and you forget them at the door.", kLineMs},
                {"Sixty years of teleporting did that. Nobody knows why.", kLineMs}})
        .Vex({{"Then shout them through the wall.", kLineMs}})
        .Other({{"The walls are a metre of lead. Nobody hears a thing.", kLineMs},
                {"If you had some way to carry a voice out there...", kLineMs}})
        .Vex({{"And you'd help a condemned man fix the thing that sends him to die?", kLineMs}})
        .Other({{"I'd help anyone who gives me back my pads.", kLineMs}})
        .Vex({{"Honest, at least.", kLineMs}})
        .Other({{"Honesty is cheap. Power is not.", kLineMs},
                {"Bring me something that carries a voice.", kLineMs},
                {"Then go to the buttons and listen.", kLineMs},
                {"And mind the order. The relays do not forgive.", kLineMs}})
        .Vex({{"Nobody here does.", kLineMs}}, Conversation::Start::Talking, Conversation::End::KeepTalking)
        .Clear()
        .StopPlayer()
        .Signal(Conversation::kStand)
        .SetFlag(story::kDrOzzTalkFlag, 0)
        .SetFlag(story::kDrOzzStageFlag, story::kDrOzzIntroduced)
        .Commands();
}

std::vector<SequenceCommand> PhoneCall(std::uint32_t camera)
{
    // The builder's own address stays the teleport centre after ChangeRoom, so Dr Ozz is sent back
    // to standing before Vex leaves, and the hallway is reached with SignalTo. There the lines use
    // Say, since Other would signal the room left behind. The waves are switched on and off around
    // the spoken lines. The spoken "Two" has to match the first entry of ButtonCodeScript::kCode,
    // because that script announces targets only from the second one on.
    return Conversation(story::kTeleportCentreRoom, camera)
        .HandFromVex({"Two tins and a wire. Hold this end to your mouth.", kLineMs})
        .Other({{"A tin-can telephone. I built teleporters, you know.", kLineMs}})
        .Vex({{"And they don't work. This does.", kLineMs}})
        .Other({{"Fair. Go to the buttons. I'll read you the numbers, one at a time.", kLineMs}})
        .Vex({{"Talk slowly.", kLineMs}})
        .Clear()
        .Signal(Conversation::kStand)
        .Then({.type = CommandType::WalkTo, .p2 = 0, .p3 = 768, .p4 = 1})
        .Then({.type = CommandType::FadeOut, .p4 = story::kFadeMs})
        .Then(
            {.type = CommandType::ChangeRoom, .text = "Corridor.x", .p1 = hallway::kPhoneCamera, .p2 = 255, .p3 = 543})
        .Then({.type = CommandType::PlaySound, .p1 = kPhoneSound})
        .Then({.type = CommandType::WalkTo, .p2 = 307, .p3 = 574, .p4 = 1})
        // The first number comes the moment Vex is at the buttons: nothing to wait for.
        .Then({.type = CommandType::PlayAnimation, .p1 = animation::kPhone})
        .SignalTo(story::kHallwayRoom, hallway::kPhoneCamera, hallway::kWavesOn)
        .Say({{"Two. Press until the buttons add up to two.", kLineMs},
              {"I'll give you the next number when you get there.", kLineMs}},
             Conversation::kRed)
        .Clear()
        .SignalTo(story::kHallwayRoom, hallway::kPhoneCamera, hallway::kWavesOff)
        .StopPlayer()
        .SetFlag(story::kDrOzzTalkFlag, 0)
        .SetFlag(item::kPhone, item::kUsedUp)
        .Then({.type = CommandType::HideSaveButton})
        .Commands();
}

std::vector<SequenceCommand> Combination(std::uint32_t camera)
{
    // "Bare walls." has no wait, so Dr Ozz's next line replaces it at once, as if he cut Vex
    // short. Vex's last turn ends with StopPlayer, which is why Close is enough here.
    return Conversation(story::kTeleportCentreRoom, camera)
        .Vex({{"The pads hum now, but they only throw me about the room.", kLineMs},
              {"Pad to pad, like a flea.", kLineMs}})
        .Other({{"Of course. The pads take a combination.", kLineMs}})
        .Vex({{"Which is?", kLineMs}})
        .Other({{"Four pads in the right order, and you travel.", kLineMs},
                {"Prisoners may travel to one place only: the Korvath.", kLineMs}})
        .Vex({{"Lucky me. And the order?", kLineMs}})
        .Other({{"In my locker. Numbers don't leave the room, remember; they have to stay somewhere.", kLineMs}})
        .Vex({{"What locker? There's nothing here but walls.", kLineMs}, {"Bare walls.", 0}})
        .Other({{"It is invisible. I made it so in a careless year.", kLineMs},
                {"On the wall by the coils. Water shows its outline.", kLineMs},
                {"Clean water. There's none in the colony that isn't sold by the cup.", kLineMs}})
        .Vex({{"I know where to find some.", kLineMs}})
        .Close(story::kDrOzzTalkFlag, {{story::kDrOzzStageFlag, story::kDrOzzCombinationTold}})
        .Commands();
}

// The line's wait can be skipped, unlike those of the long talks. The empty flag list leaves the
// stage as it was, so a hint does not move the story on.
std::vector<SequenceCommand> Hint(std::uint32_t camera, const std::string& line)
{
    // He was standing; the list starts him talking, as no conversation before it did.
    return Conversation(story::kTeleportCentreRoom, camera)
        .Signal(Conversation::kTalk)
        .Say({{.text = line, .waitMs = kLineMs, .skippable = true}}, Conversation::kRed)
        .Close(story::kDrOzzTalkFlag, {}, Conversation::kRed)
        .Commands();
}

std::vector<SequenceCommand> Refusal()
{
    // The line is in white, Vex's colour. No signal is sent, so the camera given as 0 has no
    // effect on the list: ShowText, Wait, the clearing ShowText and SetFlag.
    return Conversation(story::kTeleportCentreRoom, 0)
        .Say({{.text = "Nah...", .waitMs = kLineMs, .skippable = true}}, Conversation::kWhite)
        .Clear()
        .SetFlag(story::kDrOzzTalkFlag, 0)
        .Commands();
}

} // namespace drozz
