/*
 * Answers the process-wide time from one shared source pointer, where null stands for the built-in
 * steady clock. A game clock puts itself in that pointer when built, subtracts paused time from
 * the source beneath it, and takes itself out when destroyed if it is still installed.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {

class SteadyClock final : public ClockSource {
public:
    SteadyClock()
        : start_(std::chrono::steady_clock::now())
    {}
    Milliseconds Now() const override
    {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        return static_cast<Milliseconds>(static_cast<std::uint64_t>(ms));
    }

private:
    std::chrono::steady_clock::time_point start_;
};

const ClockSource& SteadyInstance()
{
    static const SteadyClock clock;
    return clock;
}

const ClockSource* g_source = nullptr;

} // namespace

Milliseconds NowMs()
{
    return g_source ? g_source->Now() : SteadyInstance().Now();
}

Milliseconds PlatformNowMs()
{
    return g_source ? g_source->PlatformNow() : SteadyInstance().Now();
}

void SetClockSource(const ClockSource* source)
{
    g_source = source;
}

GameClock::GameClock()
    : source_(g_source ? g_source->Beneath() : SteadyInstance())
{
    g_source = this;
}

GameClock::~GameClock()
{
    // A source installed after this clock (a new platform) stays.
    if (g_source == this) g_source = &source_ == &SteadyInstance() ? nullptr : &source_;
}

Milliseconds GameClock::Now() const
{
    // Paused at 1000 and resumed at 1500, a new clock reads 1000 at both moments and 1100 at 1600.
    const Milliseconds now = paused_ ? pausedAt_ : source_.Now();
    return now - pausedFor_;
}

void GameClock::SetPaused(bool paused)
{
    // Pausing twice must not move pausedAt_, or the first part of the pause would count as running
    // time.
    if (paused == paused_) return;
    if (paused)
        pausedAt_ = source_.Now();
    else
        pausedFor_ += source_.Now() - pausedAt_;
    paused_ = paused;
}

} // namespace platform
