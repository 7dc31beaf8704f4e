#include "scripts/MarloScript.h"

#include <vector>

#include "core/StoryConstants.h"
#include "model/Character.h"
#include "scripts/MarloConversations.h"
#include "state/GameFlags.h"

namespace {

// Her place is fixed by the room's background: she stands by the window, turned to the room
// and to where Vex stands to talk (the talk's hot spot walks him to her left, 70 units off):
// the two face each other half turned to the camera, so both faces show.
TalkingCharacterPlace MarloPlace()
{
    return {
        .profile = "Marlo Character Profile.x", .position = {15.0f, 0.0f, -975.0f}, .facing = {-55.0f, 0.0f, -900.0f}};
}

} // namespace

MarloScript::MarloScript(const ScriptContext& context)
    : TalkingCharacterScript(context, MarloPlace())
{}

int MarloScript::OnFlagsChanged()
{
    const GameFlags& flags = Context().flags;
    if (GetCharacter() == nullptr) return 0;
    const GameFlag* talk = flags.Find(story::kMarloTalkFlag);
    if (talk == nullptr || talk->GetValue() != 1) return 0;
    const GameFlag* stage = flags.Find(story::kMarloStageFlag);
    std::vector<SequenceCommand> (*conversation)() = nullptr;
    if (stage == nullptr)
        conversation = &marlo::FirstMeeting;
    else if (stage->GetValue() == static_cast<std::int32_t>(marlo::kMet))
        conversation = &marlo::TheKorvath;
    else if (stage->GetValue() == static_cast<std::int32_t>(marlo::kToldOfTheKorvath))
        conversation = &marlo::TheJar;
    else if (stage->GetValue() == static_cast<std::int32_t>(marlo::kToldOfTheJar))
        conversation = &marlo::AskToGuess;
    if (conversation == nullptr || !ReadyToTalk()) return 0;
    // The first meeting opens with her line, so she starts talking before the list does.
    if (stage == nullptr) GetCharacter()->SetAnimation(kTalking);
    Play(conversation());
    return 0;
}
