#pragma once

#include <array>
#include <memory>

#include "gfx/ScreenImage.h"
#include "scripts/EventScript.h"
#include "scripts/RiddleTable.h"

// The overview of a trio: one light for each of its riddles already solved.
class RiddleLightsScript final : public EventScript {
public:
    RiddleLightsScript(const ScriptContext& context, const riddle::LightsRow& row);
    ~RiddleLightsScript() override;

    int Render() override;
    int Activate() override;
    int Deactivate() override;

    bool LightShown(int index) const { return lights_[static_cast<std::size_t>(index)] != nullptr; }

private:
    const riddle::LightsRow& row_;
    std::array<std::unique_ptr<ScreenImage>, 3> lights_;
};
