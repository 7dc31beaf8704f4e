#pragma once

#include "scripts/TalkingCharacterScript.h"

// The guard of the waiting lounge, seated at his desk while its camera is current. He has
// nothing to say: the desk's hot spot does the talking for him.
class GuardScript final : public TalkingCharacterScript {
public:
    explicit GuardScript(const ScriptContext& context);
};
