#include "platform/FramePacer.h"

#include <algorithm>

namespace platform {
namespace {

constexpr double kDefaultRefreshHz = 60.0;
// A swap that waits for the display takes close to a whole period; one that does not comes
// back far sooner. Below this share of the period the swap is taken as not waiting.
constexpr double kHonouredShare = 0.75;

} // namespace

FramePacer::FramePacer(double refreshHz)
    : period_(std::chrono::round<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz))))
{}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point now)
{
    if (pacing_) return Pace(now);
    // Not pacing yet: keep timing. Start-up frames (a slow first room, a decoding theme) can
    // hide a swap that never waits, which the next window of presents then shows.
    if (started_) intervals_.push_back(now - last_);
    started_ = true;
    last_ = now;
    if (static_cast<int>(intervals_.size()) >= kProbePresents) Decide();
    if (pacing_) next_ = now + period_;
    return Clock::duration::zero();
}

FramePacer::Clock::duration FramePacer::AfterFrameWithoutSwap(Clock::time_point now)
{
    if (pacing_) return Pace(now);
    if (!started_) return Clock::duration::zero();
    const Clock::time_point due = last_ + period_;
    const Clock::duration wait = due > now ? due - now : Clock::duration::zero();
    // The next shown frame's interval then counts its own work and swap only.
    last_ = now + wait;
    return wait;
}

void FramePacer::Decide()
{
    // The median: a single slow frame (a file read) or quick one (a queued buffer) decides nothing.
    std::vector<Clock::duration> sorted(intervals_.begin() + 1, intervals_.end());
    std::sort(sorted.begin(), sorted.end());
    const Clock::duration median = sorted[sorted.size() / 2];
    pacing_ = median < std::chrono::duration_cast<Clock::duration>(period_ * kHonouredShare);
    decided_ = true;
    intervals_.clear();
}

FramePacer::Clock::duration FramePacer::Pace(Clock::time_point now)
{
    // The target moves by whole periods, so oversleeping one frame does not push back the
    // next; a frame that ran late starts the count again from now instead of rushing.
    if (now >= next_) {
        next_ = now + period_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = next_ - now;
    next_ += period_;
    return wait;
}

} // namespace platform
