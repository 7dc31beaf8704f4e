#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "scripts/EventScript.h"

class ScriptGroup;

// Makes one script for a group; scripts that address their own (room, camera) keep the group.
using ScriptFactory = std::unique_ptr<EventScript> (*)(const ScriptContext& context, const ScriptGroup& group);

struct ScriptTableRow {
    std::int32_t room;
    std::int32_t camera;
    std::vector<ScriptFactory> scripts; // in the group's order
};

template <class Script>
std::unique_ptr<EventScript> MakeScript(const ScriptContext& context, const ScriptGroup&)
{
    return std::make_unique<Script>(context);
}

// For scripts that address their own (room, camera).
template <class Script>
std::unique_ptr<EventScript> MakeGroupScript(const ScriptContext& context, const ScriptGroup& group)
{
    return std::make_unique<Script>(context, group);
}
