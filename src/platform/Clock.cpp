/*
 * Serves the process-wide millisecond reading from an installed source or, while none is
 * installed, from a steady clock that counts from its own first use.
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
        // Keeps the low 32 bits of the count, so 4294967297 ms reads as 1.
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

void SetClockSource(const ClockSource* source)
{
    g_source = source;
}

} // namespace platform
