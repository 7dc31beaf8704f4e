#pragma once

#include <memory>
#include <string>

#include "core/CharacterAnimations.h"
#include "platform/Math.h"
#include "scripts/EventScript.h"

class Character;

// Where a non-player character stands while her camera is current.
struct TalkingCharacterPlace {
    std::string profile;
    platform::Vec3 position;
    platform::Vec3 facing; // the point she looks at
};

// A script with a non-player character who talks with Vex: she exists exactly while the
// camera is current (made standing at her place on every activation), is drawn every frame,
// and changes animation when a conversation signals her. Choosing and writing the
// conversations is the derived script's.
class TalkingCharacterScript : public EventScript {
public:
    // Animation numbers of the character profiles.
    static constexpr std::int32_t kStanding = animation::kStanding;
    static constexpr std::int32_t kTalking = animation::kTalking;
    // How often a still scene shows a new pose of the standing clip.
    static constexpr std::uint32_t kStandingStepMs = 32;

    ~TalkingCharacterScript() override;

    int Activate() override;
    int Deactivate() override;
    // A signal: 0 stops her animation, any other value stops it and plays that animation.
    void OnCommand(const SequenceCommand& command) override;

    // Null while the camera is not current or when her profile could not be loaded.
    const Character* GetCharacter() const { return character_.get(); }
    // She is drawn by the camera display, in depth order with Vex and the cut-outs.
    std::vector<Character*> GetCharacters() const override;

protected:
    TalkingCharacterScript(const ScriptContext& context, TalkingCharacterPlace place);

    Character* GetCharacter() { return character_.get(); }
    // The check every conversation makes before it starts: she exists. Stops her, ready for the
    // first line.
    bool ReadyToTalk();

private:
    std::unique_ptr<Character> character_;
    TalkingCharacterPlace place_;
};
