#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scripts/ScriptContext.h"
#include "scripts/ScriptGroup.h"

// Owns every event script, grouped by (room, camera), and forwards the room's calls to the
// group of the current camera.
class ScriptRegistry {
public:
    // The sequence player comes later, with Build: it is created after the registry.
    ScriptRegistry(platform::RenderDevice* device, Cursor* cursor, ScreenImage* backBuffer, Sprite* sprite,
                   GameFlags* flags, Game* game);
    ~ScriptRegistry();
    ScriptRegistry(const ScriptRegistry&) = delete;
    ScriptRegistry& operator=(const ScriptRegistry&) = delete;

    // Creates the groups and scripts of the script table.
    int Build(SequencePlayer* sequencePlayer);
    // Deactivates the current group (even when it is the one asked for) and activates the
    // group of (room, camera); returns it, or null when that camera has no scripts.
    ScriptGroup* Activate(std::int32_t room, std::int32_t camera);
    ScriptGroup* FindGroup(std::int32_t room, std::int32_t camera) const;

    int HandleMouse();
    int OnFlagsChanged();
    int Render();
    void OnKeyDown(int key);
    // Reaches the group of (p1, p2) whether or not it is current.
    void OnCommand(const SequenceCommand& command);

    void Clear();
    // Scripts made outside the table (tests) join a group of their own.
    ScriptGroup* AddGroup(std::int32_t room, std::int32_t camera);
    const ScriptContext& Context() const { return context_; }

private:
    std::vector<std::unique_ptr<ScriptGroup>> groups_;
    ScriptGroup* current_ = nullptr;
    ScriptContext context_;
};
