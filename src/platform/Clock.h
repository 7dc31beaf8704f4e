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
};

// The process-wide clock. The real backend installs a steady clock; tests install a manual one.
Milliseconds NowMs();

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

} // namespace platform
