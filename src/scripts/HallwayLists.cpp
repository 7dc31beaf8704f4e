#include "scripts/HallwayLists.h"

#include <iterator>
#include <string>

#include "core/CharacterAnimations.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"

namespace hallway {

namespace {

constexpr std::uint32_t kButtonSound = 8;
constexpr std::uint32_t kPowerSound = 9;
// From the press to the lit button.
constexpr std::uint32_t kRelayMs = 4000 - animation::kReachMs;

struct ButtonPlace {
    std::uint32_t walkX, walkY;
    std::uint32_t faceX, faceY;
    float height; // of the button's middle over the floor, world units
};

constexpr ButtonPlace kButtons[kButtonCount] = {
    {229, 672, 149, 683, 44.4f},
    {373, 535, 373, 525, 59.7f},
    {859, 529, 893, 521, 32.1f},
};

// Dr Ozz on the phone: the waves run while his line is up. Vex's own lines are written
// without Conversation::Vex, whose stop signal would read here as a released button.
Conversation& Phone(Conversation& talk, const char* line, std::uint32_t waitMs)
{
    return talk.Signal(kWavesOn).Say({{line, waitMs}}, Conversation::kRed).Signal(kWavesOff);
}

// Vex holds his tin to his ear for the whole of one call, his own lines too.
Conversation& Call(Conversation& talk)
{
    return talk.Then({.type = CommandType::PlayAnimation, .p1 = animation::kPhone});
}

const char* NumberWord(int n)
{
    static const char* const kWords[] = {"nothing", "one", "two",   "three", "four",
                                         "five",    "six", "seven", "eight", "nine"};
    return n >= 0 && n < static_cast<int>(std::size(kWords)) ? kWords[n] : "too much";
}

} // namespace

std::vector<SequenceCommand> PressList(int button, std::uint32_t room, std::uint32_t camera)
{
    const ButtonPlace& place = kButtons[button - 1];
    return Conversation(room, camera)
        .Then({.type = CommandType::WalkTo, .p2 = place.walkX, .p3 = place.walkY, .p4 = 1})
        .Then({.type = CommandType::FacePoint, .p2 = place.faceX, .p3 = place.faceY})
        .Then({.type = CommandType::PlayAnimation, .p1 = animation::ReachFor(place.height)})
        // The click as his hand gets there; the relay takes its time to engage and light.
        .Then(Conversation::Wait(animation::kReachTouchMs))
        .Then({.type = CommandType::PlaySound, .p1 = kButtonSound})
        .Then(Conversation::Wait(animation::kReachMs - animation::kReachTouchMs))
        .StopPlayer()
        .Then(Conversation::Wait(kRelayMs))
        .Signal(static_cast<std::uint32_t>(button))
        .Commands();
}

std::vector<SequenceCommand> Announcement(int step, std::uint32_t room, std::uint32_t camera)
{
    static const char* const kTargets[] = {
        "",      "Good. Now one.",       "Two again. Patience is a circuit too.", "Three.",
        "Five.", "Seven. Nearly there.", "Nine. Then we'll have light.",
    };
    Conversation talk(room, camera);
    Call(talk);
    if (step != 4) return Phone(talk, kTargets[step], 2000).StopPlayer().Clear(Conversation::kRed).Commands();
    // There is no button five; Vex says so, and Ozz has no sympathy.
    Phone(talk, kTargets[step], 3000).Say({{"There is no button five.", 3000}}, Conversation::kWhite);
    return Phone(talk, "Then add. You can add, I hope.", 3000).StopPlayer().Clear(Conversation::kRed).Commands();
}

std::vector<SequenceCommand> Failure(std::uint32_t room, std::uint32_t camera)
{
    Conversation talk(room, camera);
    return Phone(Call(talk), "Wrong order. The relays reset. Start again, with two.", 2000)
        .StopPlayer()
        .Clear(Conversation::kRed)
        .Commands();
}

std::vector<SequenceCommand> BackOnTheLine(int target, int total, std::uint32_t room, std::uint32_t camera)
{
    std::string line = std::string("There you are. We want ") + NumberWord(target);
    line += total == 0 ? std::string(", from nothing.") : std::string("; so far you have ") + NumberWord(total) + ".";
    Conversation talk(room, camera);
    return Phone(Call(talk), line.c_str(), 4000).StopPlayer().Clear(Conversation::kRed).Commands();
}

std::vector<SequenceCommand> Released()
{
    return Conversation(0, 0)
        .Then({.type = CommandType::PlayAnimation, .p1 = Conversation::kTalkAnimation})
        .Say({{"It pops back out. Pressed twice is not pressed at all.", 3000}}, Conversation::kWhite)
        .StopPlayer()
        .Clear()
        .Commands();
}

std::vector<SequenceCommand> Success(std::uint32_t room, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    Conversation talk(room, camera);
    talk.Then({.type = CommandType::PlaySound, .p1 = story::kItemSound})
        .Then({.type = CommandType::PlaySound, .p1 = kPowerSound});
    return Phone(Call(talk), "Power! Come back to the centre. The pads are humming again.", 4000)
        .Say({{"Somewhere a light just came on. First time in years.", 4000}}, Conversation::kWhite)
        .StopPlayer()
        .Clear()
        .Then({.type = CommandType::ChangeRoom, .text = "", .p1 = kButtonsCamera, .p2 = x, .p3 = y})
        .SetFlag(story::kPowerFlag, 1)
        .Then({.type = CommandType::ShowSaveButton})
        .SetFlag(story::kDrOzzStageFlag, story::kDrOzzPowerRestored)
        .Commands();
}

} // namespace hallway
