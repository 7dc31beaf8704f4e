#include "scripts/TintPulse.h"

#include <cmath>
#include <numbers>

namespace tint {

int PulseAlpha(platform::Milliseconds sinceStart)
{
    const double phase = static_cast<double>(sinceStart % kPulsePeriod) / static_cast<double>(kPulsePeriod);
    // A cosine has no corner where the change of light would turn at once.
    const double swell = (1.0 - std::cos(2.0 * std::numbers::pi * phase)) / 2.0;
    return kFaintest + static_cast<int>(std::lround(swell * (kStrongest - kFaintest)));
}

} // namespace tint
