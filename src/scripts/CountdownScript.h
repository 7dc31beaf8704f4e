#pragma once

#include <cstdint>
#include <memory>

#include "core/StoryConstants.h"
#include "platform/Clock.h"
#include "scripts/EventScript.h"

class Texture;

// The three minutes of the execution zone, shown as seconds on a heading under a slowly
// swelling red tint. All three cameras of the zone run the same countdown: it began once, when
// Vex first arrived. When it ends (and Vex has control) he is executed, or stranded if he has
// the device, the power unit is open and the device never learned the mine.
//
// Flag 27 holds the start on this run's clock; flag 28 the milliseconds left when the
// countdown last looked, written again when it stops. A camera that starts the countdown again,
// and a saved game loaded in a later run, take the time from flag 28: the start would be
// worth nothing on a new clock.
class CountdownScript final : public EventScript {
public:
    // The story's time; the player may choose a calmer one (the host's CountdownMs).
    static constexpr platform::Milliseconds kDuration = story::kCountdownMs;

    explicit CountdownScript(const ScriptContext& context);
    ~CountdownScript() override;

    // The clock runs every frame, the panel open or not; the time-out waits for Vex to have
    // control.
    void OnFrame() override;
    int Render() override;
    int Activate() override;
    int Deactivate() override;

    bool IsRunning() const { return running_; }
    platform::Milliseconds Remaining() const { return remaining_; }
    int TintAlpha() const { return alpha_; }

private:
    platform::Milliseconds Duration() const;
    void Start();
    void Stop();
    void Measure();
    void Update();
    void ResumeWith(platform::Milliseconds left);
    void Record();
    void TimeOut();
    void StartPulse();
    void StopPulse();
    void UpdatePulse();

    std::unique_ptr<Texture> heading_;
    bool running_ = false;
    platform::Milliseconds start_ = 0;
    platform::Milliseconds elapsed_ = 0;
    platform::Milliseconds remaining_ = kDuration;
    bool pulsing_ = false;
    platform::Milliseconds pulseStart_ = 0;
    int alpha_ = 0;

public:
    // Waiting out the time that is left.
    ExplorerInputs GetExplorerInputs() const override;
};
