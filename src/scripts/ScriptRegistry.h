#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "scripts/ScriptContext.h"
#include "scripts/ScriptGroup.h"

struct ScriptTableRow;

// Owns every event script, grouped by (room, camera), and forwards the room's calls to the
// group of the current camera.
class ScriptRegistry {
public:
    // Every script made here gets this context.
    explicit ScriptRegistry(const ScriptContext& context);
    ~ScriptRegistry();
    ScriptRegistry(const ScriptRegistry&) = delete;
    ScriptRegistry& operator=(const ScriptRegistry&) = delete;

    // Creates the groups and scripts of the table's rows.
    int Build(std::span<const ScriptTableRow> table);
    // Deactivates the current group (even when it is the one asked for) and activates the
    // group of (room, camera); returns it, or null when that camera has no scripts.
    ScriptGroup* Activate(std::int32_t room, std::int32_t camera);
    ScriptGroup* FindGroup(std::int32_t room, std::int32_t camera) const;
    const std::vector<std::unique_ptr<ScriptGroup>>& Groups() const { return groups_; }

    int HandleMouse();
    int OnFlagsChanged();
    int Render();
    int RenderOver();
    void OnKeyDown(int key);
    void OnFrame();
    // The current group's; none without one.
    HotAreas GetHotAreas() const;
    // The current group's characters; none without one.
    std::vector<Character*> GetCharacters() const;
    // Reaches the group of (p1, p2) whether or not it is current.
    void OnCommand(const SequenceCommand& command);
    // Reaches every script, current or not.
    void OnStoryReset();

    void Clear();
    // Scripts made outside the table (tests) join a group of their own.
    ScriptGroup* AddGroup(std::int32_t room, std::int32_t camera);
    const ScriptContext& Context() const { return context_; }

private:
    std::vector<std::unique_ptr<ScriptGroup>> groups_;
    ScriptGroup* current_ = nullptr;
    ScriptContext context_;
};
