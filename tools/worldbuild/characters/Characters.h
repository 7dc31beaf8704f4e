#pragma once

#include <filesystem>
#include <string>

// Writes the characters contentDir's characters.json describes (profiles, models, animations,
// textures) into outputDirectory, which must exist. Final quality paints larger textures; the
// meshes and animations are the same. Returns false, after one line on stderr per fault, when
// the styles could not be read or something could not be written.
bool BuildCharacters(const std::filesystem::path& contentDir, const std::string& outputDirectory, bool finalQuality);
