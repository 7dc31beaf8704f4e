/*
 * Lets several scripts be handled as one by passing each call on to all of them in their stored
 * order. Operations with a result go through ForEach, which stops at the first failure; plain
 * notifications reach every script. Characters and hot areas are gathered into one list in the
 * same order.
 */
#include "scripts/ScriptGroup.h"

#include "platform/Result.h"

// A negative result counts as failure and keeps the later scripts from being called; other results
// are dropped and give 0. The call through the member pointer is still virtual, so each script's
// own override runs.
int ScriptGroup::ForEach(int (EventScript::*operation)())
{
    for (const auto& script : scripts_)
        if ((script.get()->*operation)() < 0) return platform::kFail;
    return 0;
}

int ScriptGroup::HandleMouse()
{
    return ForEach(&EventScript::HandleMouse);
}
int ScriptGroup::OnFlagsChanged()
{
    return ForEach(&EventScript::OnFlagsChanged);
}
int ScriptGroup::Render()
{
    return ForEach(&EventScript::Render);
}
int ScriptGroup::RenderOver()
{
    return ForEach(&EventScript::RenderOver);
}
void ScriptGroup::Activate()
{
    ForEach(&EventScript::Activate);
}
void ScriptGroup::Deactivate()
{
    ForEach(&EventScript::Deactivate);
}

void ScriptGroup::OnKeyDown(int key)
{
    for (const auto& script : scripts_)
        script->OnKeyDown(key);
}

void ScriptGroup::OnFrame()
{
    for (const auto& script : scripts_)
        script->OnFrame();
}

void ScriptGroup::OnCommand(const SequenceCommand& command)
{
    for (const auto& script : scripts_)
        script->OnCommand(command);
}

void ScriptGroup::OnStoryReset()
{
    for (const auto& script : scripts_)
        script->OnStoryReset();
}

// The list is a new one, but the characters in it are the scripts' own pointers, passed on as they
// are.
std::vector<Character*> ScriptGroup::GetCharacters() const
{
    std::vector<Character*> characters;
    for (const auto& script : scripts_) {
        const std::vector<Character*> own = script->GetCharacters();
        characters.insert(characters.end(), own.begin(), own.end());
    }
    return characters;
}

HotAreas ScriptGroup::GetHotAreas() const
{
    HotAreas areas;
    for (const auto& script : scripts_) {
        const HotAreas own = script->GetHotAreas();
        areas.insert(areas.end(), own.begin(), own.end());
    }
    return areas;
}
