#pragma once

#include "scripts/TalkingCharacterScript.h"

// Marlo, in her room: when Vex asks to talk (flag 2), the stage of their talks (flag 3) picks
// what she says. After the balloon prize she has nothing more to say.
class MarloScript final : public TalkingCharacterScript {
public:
    explicit MarloScript(const ScriptContext& context);

    int OnFlagsChanged() override;
};
