#pragma once

#include <cstdint>

#include "core/GameConstants.h"
#include "scripts/EventScript.h"

// The main menu's buttons that open a screen over it rather than a camera of the menu room:
// its region signals this script, which asks the game for the screen.
class MainMenuScript final : public EventScript {
public:
    static constexpr std::uint32_t kMainMenuCamera = game::kMainMenuCamera;
    static constexpr std::uint32_t kOpenOptions = 1;

    explicit MainMenuScript(const ScriptContext& context)
        : EventScript(context)
    {}
    void OnCommand(const SequenceCommand& command) override;
};
