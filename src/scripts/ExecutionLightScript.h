#pragma once

#include <cstdint>
#include <memory>

#include "gfx/LightGlow.h"
#include "platform/Math.h"
#include "scripts/EventScript.h"

// The light of the execution spot (room 7 camera 4), over the picture and whoever stands in
// it: the emitter over the ring charging, its beam, and the light of a teleporter taking Vex
// away. The lists tell it what to show by signals (zone::kEmitterCharging...), with the
// screen point the light falls on; each shows from its signal on, until the camera changes.
class ExecutionLightScript final : public EventScript {
public:
    enum class Show { Nothing, Charging, Firing, Departure };

    explicit ExecutionLightScript(const ScriptContext& context);

    int Activate() override;
    int Deactivate() override;
    void OnCommand(const SequenceCommand& command) override;
    int RenderOver() override;

    Show Showing() const { return show_; }
    // The glows of this moment, in screen pixels: what RenderOver draws.
    std::vector<LightGlow::Spot> Spots(std::uint32_t now) const;

private:
    platform::Vec2 EmitterOnScreen() const;

    LightGlow glow_;
    Show show_ = Show::Nothing;
    std::uint32_t since_ = 0;
    platform::Vec2 target_{};
};
