/*
 * Builds the lists of commands for Marlo's talks with Vex and for her answers to his guesses; the
 * lists are returned to the caller and nothing is played here. Each list is chained on a
 * Conversation and taken out with Commands() at the end. The talks are linked by the stage flag:
 * each of the first three leaves the stage at which MarloScript picks the next one. Asking to
 * guess leaves the stage alone, so it can be repeated until the right guess sets kPrizeWon, a
 * stage for which MarloScript has no talk.
 */
#include "scripts/MarloConversations.h"

#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "scripts/Conversation.h"

namespace marlo {

namespace {

// One time for each line of both answers to a guess; the talks give their times line by line.
constexpr std::uint32_t kLeftMs = 4000;

// Each list starts from a fresh Conversation, addressed to the room and camera of Marlo's script
// so that its signals reach her.
Conversation Talk()
{
    return Conversation(story::kMarloRoom, kCamera);
}

// Both answers begin with Vex back beside the jar, where the close-up leaves him, turned to
// face her (her feet in camera 1), and Marlo talking.
Conversation BackAtTheJar()
{
    Conversation talk = Talk();
    // The cut comes first because the point to face is measured in the picture of camera 1, while
    // the guess was made in the close-up of camera 3. The point lies 204 to the right of Vex's
    // place and 209 above it.
    talk.Then({.type = CommandType::ChangeRoom, .text = "", .p1 = kCamera, .p2 = 489, .p3 = 619})
        .Then({.type = CommandType::FacePoint, .p2 = 693, .p3 = 410});
    return talk;
}

} // namespace

// Played while the stage flag does not exist yet. The stage kMet and the held teleporter go into
// the same Close, after the last line, so the story does not move on without the device.
std::vector<SequenceCommand> FirstMeeting()
{
    // Handed to HandToVex below, so that the sound belongs to the line with which she gives him
    // the teleporter.
    const SequenceCommand itemSound{.type = CommandType::PlaySound, .p1 = story::kItemSound};
    return Talk()
        .Other({{"Vex. They read your name at the shift bell this morning.", 3000}})
        .Vex({{"I heard. Executed in the Korvath, for a ration crate I never touched.", 5000}})
        .Other({{"Nobody comes back out of the Korvath. Nobody is meant to.", 4000},
                {"So I've been keeping something back for a day like this one.", 5000}})
        .Vex({{"If it's a file in a cake, they scan the cakes.", 4000}})
        .Other({{"It's a teleporter. Hand-held, older than the colony.", 4000},
                {"It jumps one way only: back to a place you've marked with it.", 4000}})
        .Vex({{"Marked where?", 2000}})
        .Other({{"The old mine.", 2000}})
        .Vex({{"The mine's been shut for forty years.", 4000}, {"Nothing down there but rust.", 3000}})
        .Other({{"And no guards. The hatch behind my crates still opens if you lean on it.", 4000}})
        .Vex({{"So I go down there, mark it, and walk to my execution with a way out in my pocket.", 4000}})
        .Other({{"Mark it in the mine itself. Click it there and let it beep.", 3000},
                {"Then don't let them find it on you. They search everyone for the Korvath.", 4000},
                {"Its cell is flat, too. It needs a real charge before it will jump.", 4000},
                {"The Korvath draws enough power to light the district. Get at it.", 4000},
                {"And be quick. They give a man three minutes in there.", 4000}})
        .Vex({{"You've thought about this more than I have.", 4000}})
        .Other({{"I've had years to.", 3000},
                {"My brother went into the Korvath.", 3000},
                {"He didn't have one of these.", 3000}})
        .HandToVex({.text = "Here. Keep it where nobody looks.", .waitMs = 4000, .withText = itemSound})
        .Vex({{"Thanks, Marlo. I'll send you a card from the mine.", 4000}})
        .Other({{"Send it from anywhere but the Korvath.", 3000}})
        .Close(story::kMarloTalkFlag, {{story::kMarloStageFlag, kMet}, {item::kTeleporter, item::kHeld}},
               Conversation::kRed)
        .Commands();
}

// Follows at stage kMet. It gives nothing; its only lasting effect is the stage kToldOfTheKorvath,
// which makes TheJar the next talk.
std::vector<SequenceCommand> TheKorvath()
{
    return Talk()
        .Vex({{"Where is the Korvath, anyway?", 4000}})
        .Other({{"Past Dr Ozz's teleport centre. You can't walk there; you get sent.", 4000},
                {"They let you take one thing in with you. One. A custom, they call it.", 4000},
                {"Ozz hasn't sent anyone since the power failed. Someone will have to fix that.", 4000}})
        .Close(story::kMarloTalkFlag, {{story::kMarloStageFlag, kToldOfTheKorvath}})
        .Commands();
}

// Follows at stage kToldOfTheKorvath and leaves kToldOfTheJar, the stage at which Vex may ask to
// guess. That stage then stays until the prize is won.
std::vector<SequenceCommand> TheJar()
{
    return Talk()
        .Vex({{"Anything else?", 2000}}, Conversation::Start::AlreadyTalking)
        .Other({{"The jar.", 2000}})
        .Vex({{"Your balloons? You sell guesses to the guards.", 4000}})
        .Other({{"Guess how many are in there and you win the prize.", 4000},
                {"Nobody's got it in six years. The guards can't count past their pay.", 4000},
                {"The prize is a container. Empty, water-tight, no questions asked.", 4000},
                {"Down here that's worth more than it sounds.", 4000}})
        .Vex({{"Water-tight. Good for carrying what won't carry itself.", 4000}, {"And if I guess wrong?", 4000}})
        .Other({{"Then you guess again.", 3000},
                {"I'll tell you if you're high or low. I'm soft like that.", 4000},
                {"Come and ask when you're ready.", 4000}})
        .Vex({{"I'm ready now, nearly.", 3000}})
        .Close(story::kMarloTalkFlag, {{story::kMarloStageFlag, kToldOfTheJar}})
        .Commands();
}

// Close gets no stage here, so the stage remains kToldOfTheJar and Vex can ask again after a wrong
// guess. The cut to the close-up is added after Close, so the talk is over before the picture
// changes. RightGuess and WrongGuess both lead back out of that close-up through BackAtTheJar.
std::vector<SequenceCommand> AskToGuess()
{
    return Talk()
        .Vex({{"I'd like a guess at the jar.", 4000}})
        .Other({{"Take a good look first. Then give me a number.", 4000}})
        .Close(story::kMarloTalkFlag, {})
        .Then({.type = CommandType::ChangeRoom, .text = "", .p1 = kGuessCamera})
        .Commands();
}

// Ends the talk step by step instead of through Close: the text is cleared, Vex stops, Marlo is
// signalled to stand, and then the flags are set. Vex keeps talking at the end of his line because
// StopPlayer ends it just after. The stage kPrizeWon closes the guessing, so MarloScript does not
// lead to a second container.
std::vector<SequenceCommand> RightGuess()
{
    return BackAtTheJar()
        .Other({{"Two hundred and thirty-seven. Nobody has ever said it.", kLeftMs},
                {"The container is yours. Don't drink out of it.", kLeftMs}})
        .Then({.type = CommandType::PlaySound, .p1 = story::kItemSound})
        .Vex({{"Empty and water-tight. Now all it wants is water.", kLeftMs}}, Conversation::Start::Talking,
             Conversation::End::KeepTalking)
        .Clear()
        .StopPlayer()
        .Signal(Conversation::kStand)
        .SetFlag(story::kMarloStageFlag, kPrizeWon)
        .SetFlag(item::kEmptyContainer, item::kHeld)
        .Commands();
}

// Sets no flag: the stage stays where it was and the next request brings the close-up again. Vex
// says nothing here, but StopPlayer still follows, as in RightGuess.
std::vector<SequenceCommand> WrongGuess(const std::string& typed)
{
    return BackAtTheJar()
        .Other({{WrongGuessLine(typed), kLeftMs}})
        .Clear()
        .StopPlayer()
        .Signal(Conversation::kStand)
        .Commands();
}

// Expects digits or nothing. The answer itself must go to RightGuess before this is called, since
// 237 would get the line about noughts here. For example, 0300 becomes 300, has as many digits as
// 237 and compares higher, so she says fewer; 99 is shorter, so she says more.
std::string WrongGuessLine(const std::string& typed)
{
    if (typed.empty()) return "A guess has a number in it, Vex.";
    const std::size_t firstDigit = typed.find_first_not_of('0');
    // A guess of noughts alone has no first other digit, and substr would throw at npos; 000 is
    // therefore read as 0.
    const std::string number = firstDigit == std::string::npos ? "0" : typed.substr(firstDigit);
    // Must come before the comparison: 0237 is equal to the answer once stripped, and would
    // otherwise be told that the number is higher.
    if (number == kAnswer) return "Leading noughts don't fool me. Write it clean.";
    const std::string answer = kAnswer;
    // Digits only, so the longer number is the bigger one; equal lengths compare as text.
    const bool tooHigh = number.size() != answer.size() ? number.size() > answer.size() : number > answer;
    return tooHigh ? "Fewer than that. The jar isn't that big." : "More than that. Count the back rows too.";
}

} // namespace marlo
