#include "scripts/TalkingCharacterScript.h"

#include <utility>

#include "model/Character.h"

TalkingCharacterScript::TalkingCharacterScript(const ScriptContext& context, TalkingCharacterPlace place)
    : EventScript(context),
      place_(std::move(place))
{}

TalkingCharacterScript::~TalkingCharacterScript() = default;

std::vector<Character*> TalkingCharacterScript::GetCharacters() const
{
    if (character_ == nullptr) return {};
    return {character_.get()};
}

int TalkingCharacterScript::Activate()
{
    Deactivate();
    // She needs no sounds of her own; the player's profile registers the shared ones.
    auto character = std::make_unique<Character>(&Context().device, nullptr, &Context().characterAssets);
    character->LoadProfile(place_.profile);
    // The loader has said on stderr what was wrong; without a model there is nobody to talk to.
    if (character->Model() == nullptr) return 0;
    character->SetPosition(place_.position.x, place_.position.y, place_.position.z);
    character->FaceTowards(place_.facing.x, place_.facing.y, place_.facing.z);
    character->SetAnimation(kStanding);
    // Between the signals of a talk she goes on breathing, not frozen in the model's pose.
    character->SetIdleAnimation(kStanding);
    // Standing, she breathes by at most 0.3 pixels in 32 ms (bench/model/idle_motion).
    character->SetStillStep(kStanding, kStandingStepMs);
    character_ = std::move(character);
    return 0;
}

int TalkingCharacterScript::Deactivate()
{
    character_.reset();
    return 0;
}

void TalkingCharacterScript::OnCommand(const SequenceCommand& command)
{
    if (character_ == nullptr) return;
    character_->Stop();
    if (command.p3 != 0) character_->SetAnimation(static_cast<std::int32_t>(command.p3));
}

bool TalkingCharacterScript::ReadyToTalk()
{
    if (character_ == nullptr) return false;
    character_->Stop();
    return true;
}
