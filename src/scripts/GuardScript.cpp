#include "scripts/GuardScript.h"

namespace {

// On the chair behind the desk, facing the room: his clip sits him down from standing with his
// hips back over the seat, so his feet stand a little in front of it, under the desk.
TalkingCharacterPlace GuardPlace()
{
    return {.profile = "Guard Character Profile.x", .position = {0.0f, 0.0f, 360.0f}, .facing = {0.0f, 0.0f, 0.0f}};
}

} // namespace

GuardScript::GuardScript(const ScriptContext& context)
    : TalkingCharacterScript(context, GuardPlace())
{}
