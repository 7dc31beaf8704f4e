#pragma once

#include "scripts/TalkingCharacterScript.h"

class ScriptGroup;

// Dr Ozz at his console, seen from cameras 1 and 6 of the teleportation centre (one script
// each). When Vex asks to talk, the stage of the story and what he holds choose what is said.
class DrOzzScript final : public TalkingCharacterScript {
public:
    DrOzzScript(const ScriptContext& context, const ScriptGroup& group);

    int OnFlagsChanged() override;

private:
    std::uint32_t camera_;
};
