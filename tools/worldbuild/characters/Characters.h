#pragma once

#include "BuildContext.h"

// Makes the characters' models, animations, profiles and textures into context.outDir.
// Returns false after reporting the failure through context.progress.
bool BuildCharacters(const BuildContext& context);

