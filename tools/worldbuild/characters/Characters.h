#pragma once

#include <string>

// Writes the characters (profiles, models, animations, textures) into outputDirectory, which
// must exist. Final quality paints larger textures; the meshes and animations are the same.
// Returns false, after one line on stderr per file that failed, when something could not be
// written.
bool BuildCharacters(const std::string& outputDirectory, bool finalQuality);
