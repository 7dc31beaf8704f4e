#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since some fixed start, wrapping at 2^32. Callers compare readings only as
// unsigned differences (now - then), so the wrap is harmless.
using Milliseconds = std::uint32_t;

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual Milliseconds Now() const = 0;
    // The time beneath any pause: what runs while the game stands still reads it.
    virtual Milliseconds PlatformNow() const { return Now(); }
    // The platform's own source under any game clock laid over it.
    virtual const ClockSource& Beneath() const { return *this; }
};

// The process-wide clock. The real backend installs a steady clock; tests install a manual one.
Milliseconds NowMs();

// The installed source's own time, which a paused game clock does not stop: the cursor, the
// sound devices and the notes drawn over a paused game read it.
Milliseconds PlatformNowMs();

// Installs a source (not owned; it must outlive its use). Null restores the steady clock.
void SetClockSource(const ClockSource* source);

// A clock that moves only when told to; used by the headless backend and tests.
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(Milliseconds start = 0)
        : now_(start)
    {}
    Milliseconds Now() const override { return now_; }
    void Advance(Milliseconds ms) { now_ += ms; }
    void Set(Milliseconds ms) { now_ = ms; }

private:
    Milliseconds now_;
};

// The game's clock over the platform's source in use when it is made (never over another game's
// clock, which may go first): it stands still while paused and goes
// on from where it stopped, so every timer of the story stops with it. It is the process clock
// while it lives and gives the previous source back when it goes.
class GameClock final : public ClockSource {
public:
    GameClock();
    ~GameClock() override;
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    Milliseconds Now() const override;
    Milliseconds PlatformNow() const override { return source_.Now(); }
    const ClockSource& Beneath() const override { return source_; }
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

private:
    const ClockSource& source_;
    // Platform time spent paused before the current pause, and when the current one began.
    Milliseconds pausedFor_ = 0;
    Milliseconds pausedAt_ = 0;
    bool paused_ = false;
};

} // namespace platform
