#pragma once

#include "platform/Clock.h"

// The red of the execution zone: a slow swell of a light tint, never a flash. The strength
// rises and falls smoothly between a faint and a light red once every few seconds, well below
// the rate at which a change of light can harm; a steady tint holds the middle.
namespace tint {

inline constexpr platform::Milliseconds kPulsePeriod = 3000;
// Alpha of the red over the picture, out of 255.
inline constexpr int kFaintest = 40;
inline constexpr int kStrongest = 88;
inline constexpr int kSteady = (kFaintest + kStrongest) / 2;

// The strength `sinceStart` into the swell: faintest at its start, strongest half a period on.
int PulseAlpha(platform::Milliseconds sinceStart);

} // namespace tint
