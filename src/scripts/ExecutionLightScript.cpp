/*
 * Turns the signals of a command list into glows over the execution spot's picture. A signal
 * stores which show runs, when it began and the screen point it falls on; Spots works the glows
 * out afresh from these and the time it is given, so no animation state has to be stepped.
 * Activating or deactivating the script clears the show, so a signal has to come after the camera
 * change to be seen.
 */
#include "scripts/ExecutionLightScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "scripts/ExecutionZoneLists.h"

namespace {

// The 4000 matches the wait of the last line in TimeOutList: a longer line would leave the glow
// standing at full, a shorter one would let the beam cut in early.
constexpr std::uint32_t kChargeMs = 4000; // the emitter's glow grows over Vex's last line
constexpr std::uint32_t kDepartureMs = 1500;
constexpr std::uint32_t kRed = 0xFFFF5030u, kHot = 0xFFFFE0C0u, kWhite = 0xFFFFFFFFu, kBlue = 0xFFA0D8FFu;

float Share(std::uint32_t elapsed, std::uint32_t ms)
{
    // The cap holds a show at its final size once its time is over: 1000 of 4000 ms gives 0.25,
    // 6000 gives 1.
    return std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(ms));
}

} // namespace

ExecutionLightScript::ExecutionLightScript(const ScriptContext& context)
    : EventScript(context),
      glow_(context.device)
{}

int ExecutionLightScript::Activate()
{
    // A signal can arrive while another camera is current; clearing on entry drops what it set.
    return Deactivate();
}

int ExecutionLightScript::Deactivate()
{
    show_ = Show::Nothing;
    return 0;
}

void ExecutionLightScript::OnCommand(const SequenceCommand& command)
{
    switch (command.p3) {
        case zone::kEmitterCharging: show_ = Show::Charging; break;
        case zone::kEmitterFiring: show_ = Show::Firing; break;
        case zone::kTeleportDeparture: show_ = Show::Departure; break;
        default: show_ = Show::Nothing; break;
    }
    since_ = platform::NowMs();
    target_ = {static_cast<float>(command.p4), static_cast<float>(command.p5)};
}

platform::Vec2 ExecutionLightScript::EmitterOnScreen() const
{
    platform::RenderDevice* device = Context().device;
    if (device == nullptr) return {};
    const platform::Vec3 lamp{zone::kEmitterLamp[0], zone::kEmitterLamp[1], zone::kEmitterLamp[2]};
    // The lamp is given in world units, hence the identity world matrix; view and projection are
    // whatever the device holds at this call.
    const platform::Vec3 p =
        platform::Project(lamp, device->GetViewport(), device->GetTransform(platform::TransformKind::Projection),
                          device->GetTransform(platform::TransformKind::View), platform::Matrix::Identity());
    return {p.x, p.y};
}

std::vector<LightGlow::Spot> ExecutionLightScript::Spots(std::uint32_t now) const
{
    // Unsigned subtraction stays right when the millisecond counter wraps, but a now earlier than
    // since_ would read as a huge elapsed time.
    const std::uint32_t elapsed = now - since_;
    const float t = static_cast<float>(elapsed) / 1000.0f;
    std::vector<LightGlow::Spot> spots;
    switch (show_) {
        case Show::Nothing: break;
        case Show::Charging: {
            // A red lamp swelling to white heat, flickering faster as it fills.
            const float charge = Share(elapsed, kChargeMs);
            const float flicker = 0.85f + 0.15f * std::sin(t * (8.0f + 30.0f * charge));
            const platform::Vec2 lamp = EmitterOnScreen();
            // Squaring the charge keeps the lamp small at first: before the flicker r is 12 at the
            // start, 29.5 halfway and 82 at full.
            const float r = (12.0f + 70.0f * charge * charge) * flicker;
            spots.push_back({lamp, {2.2f * r, 1.6f * r}, 0.0f, LightGlow::Fade(kRed, 0.5f + 0.5f * charge)});
            spots.push_back({lamp, {r, r}, 0.0f, LightGlow::Fade(kHot, charge * flicker)});
            // Its light already reaches down: a haze over him and the ring warming under his feet.
            spots.push_back(LightGlow::Shaft(lamp, target_, 45.0f, LightGlow::Fade(kRed, 0.35f * charge * flicker)));
            spots.push_back({target_, {120.0f * charge, 36.0f * charge}, 0.0f, LightGlow::Fade(kRed, 0.8f * charge)});
            break;
        }
        case Show::Firing: {
            // The beam from the lamp down onto the ring, its core white, its halo red; a splash
            // of light where it lands.
            const platform::Vec2 lamp = EmitterOnScreen();
            // The pulse runs from 0.6 to 1, so the white core is 27 at its narrowest and still
            // covers the steady 18 shaft.
            const float pulse = 0.8f + 0.2f * std::sin(t * 47.0f);
            const platform::Vec2 below{target_.x, target_.y + 10.0f};
            spots.push_back(LightGlow::Shaft(lamp, below, 120.0f * pulse, LightGlow::Fade(kRed, 0.9f)));
            spots.push_back(LightGlow::Shaft(lamp, below, 45.0f * pulse, kWhite));
            spots.push_back(LightGlow::Shaft(lamp, below, 18.0f, kWhite));
            spots.push_back({lamp, {90.0f, 70.0f}, 0.0f, kHot});
            spots.push_back({target_, {120.0f * pulse, 40.0f * pulse}, 0.0f, kHot});
            break;
        }
        case Show::Departure: {
            // A column of blue-white light rising round him from the floor, narrowing as it
            // brightens.
            const float rise = Share(elapsed, kDepartureMs);
            // Screen y grows downwards, so the top is target y minus this: at 750 ms it is 250
            // pixels up.
            const float height = 40.0f + 420.0f * rise;
            const platform::Vec2 top{target_.x, target_.y - height};
            spots.push_back(
                LightGlow::Shaft(target_, top, 70.0f - 35.0f * rise, LightGlow::Fade(kBlue, 0.6f + 0.4f * rise)));
            spots.push_back(LightGlow::Shaft(target_, top, 14.0f + 10.0f * rise, LightGlow::Fade(kWhite, rise)));
            spots.push_back({target_, {90.0f, 28.0f}, 0.0f, kBlue});
            break;
        }
    }
    return spots;
}

int ExecutionLightScript::RenderOver()
{
    if (show_ != Show::Nothing) glow_.Draw(Context().sprite, Spots(platform::NowMs()));
    return 0;
}
