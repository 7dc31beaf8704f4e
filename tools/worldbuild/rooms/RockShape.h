#pragma once

#include <string>

#include "platform/Math.h"

// A boulder for POV-Ray: a squashed ball chipped flat by a handful of planes, with a smaller
// chipped lump grown into its side. Its shape follows from its centre and size alone, so a
// room file keeps one line per rock and the picture is the same on every build. Nothing of it
// reaches past the ball of the given radius (that ball is its bounds).
// The text opens the object ("union { ...") and leaves it open for its texture.
std::string RockShape(const platform::Vec3& centre, float radius);
