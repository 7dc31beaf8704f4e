#pragma once

#include <chrono>
#include <vector>

namespace platform {

// Keeps the frame loop at the display's refresh rate where the driver does not wait for the
// display on a swap (Xvfb, some drivers, remote desktops): without it the loop spins and
// burns a core drawing frames nobody sees. The first presents are timed; when they come
// faster than the display could show them, each later present is followed by a sleep up to
// the next refresh; when they do not, the timing goes on in windows of the same size, so a
// slow start does not decide for good. Game time is the real clock either way, so pacing
// changes no timing.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Presents timed before deciding. The first interval is left out: it holds start-up work.
    static constexpr int kProbePresents = 10;

    // refreshHz: the display's rate; 0 or less (unknown) means 60.
    explicit FramePacer(double refreshHz);

    // Called right after each present; returns how long to sleep before the next frame.
    Clock::duration AfterPresent(Clock::time_point now);
    // For a frame that reached the window without a swap (a part copied there) or not at all
    // (it repeated the last): nothing waited for the display, so the frame is held to a
    // period after the one before. It decides nothing about the swap.
    Clock::duration AfterFrameWithoutSwap(Clock::time_point now);

    bool Decided() const { return decided_; }
    bool Pacing() const { return pacing_; }
    Clock::duration Period() const { return period_; }

private:
    void Decide();
    Clock::duration Pace(Clock::time_point now);

    Clock::duration period_;
    std::vector<Clock::duration> intervals_;
    Clock::time_point last_{};
    bool started_ = false;
    bool decided_ = false;
    bool pacing_ = false;
    Clock::time_point next_{};
};

} // namespace platform
