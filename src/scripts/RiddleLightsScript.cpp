/*
 * Shows which riddles of one trio are solved. Activate reads the three flags and loads a light for
 * each that is 1, and Render copies the loaded lights to the screen. Flags are not read while
 * drawing, so a change shows only after the next Activate.
 */
#include "scripts/RiddleLightsScript.h"

#include <string>

#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

// Index i ties together the place, the row's flag i and the picture file numbered i + 1.
constexpr int kLightX[3] = {705, 731, 770};
constexpr int kLightY[3] = {130, 310, 515};

} // namespace

RiddleLightsScript::RiddleLightsScript(const ScriptContext& context, const riddle::LightsRow& row)
    : EventScript(context),
      row_(row)
{}

RiddleLightsScript::~RiddleLightsScript() = default;

int RiddleLightsScript::Activate()
{
    // Drops the earlier lights first, so a riddle whose flag is no longer 1 does not keep its
    // light.
    Deactivate();
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const GameFlag* flag = Context().flags.Find(static_cast<std::int32_t>(row_.flags[i]));
        if (flag == nullptr || flag->GetValue() != 1) continue;
        // A light that fails to load has said so on stderr; its place stays dark.
        auto light = std::make_unique<ScreenImage>(&Context().device);
        if (light->Load("Solved_Riddle_Light" + std::to_string(i + 1) + ".LOC") == platform::kOk)
            lights_[i] = std::move(light);
    }
    return 0;
}

int RiddleLightsScript::Render()
{
    ScreenImage& backBuffer = Context().backBuffer;
    if (backBuffer.Surface() == nullptr) return 0;
    for (std::size_t i = 0; i < lights_.size(); ++i)
        if (lights_[i] != nullptr) backBuffer.CopyFrom(lights_[i].get(), nullptr, kLightX[i], kLightY[i]);
    return 0;
}

int RiddleLightsScript::Deactivate()
{
    for (auto& light : lights_)
        light.reset();
    return 0;
}
