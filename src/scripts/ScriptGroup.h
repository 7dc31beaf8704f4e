#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scripts/EventScript.h"

// The scripts of one (room, camera), called in the order they were added.
class ScriptGroup {
public:
    ScriptGroup(std::int32_t room, std::int32_t camera)
        : room_(room),
          camera_(camera)
    {}

    void Append(std::unique_ptr<EventScript> script) { scripts_.push_back(std::move(script)); }

    // Stop at the first script that fails and return the failure code; 0 otherwise.
    int HandleMouse();
    int OnFlagsChanged();
    int Render();
    int RenderOver();
    int Activate();
    int Deactivate();
    // Every script, whatever the others do.
    void OnKeyDown(int key);
    void OnFrame();
    void OnCommand(const SequenceCommand& command);
    void OnStoryReset();
    // Every script's, in the group's order.
    HotAreas GetHotAreas() const;
    std::vector<Character*> GetCharacters() const;

    std::int32_t Room() const { return room_; }
    std::int32_t Camera() const { return camera_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(scripts_.size()); }
    // The script at a place in the group's order, or null.
    EventScript* At(std::int32_t index) const
    {
        return index >= 0 && index < Count() ? scripts_[static_cast<std::size_t>(index)].get() : nullptr;
    }

private:
    int ForEach(int (EventScript::*operation)());

    std::vector<std::unique_ptr<EventScript>> scripts_;
    std::int32_t room_;
    std::int32_t camera_;
};
