#pragma once

#include <string>

#include "characters/TextureBaker.h"

// Writes an uncompressed 32-bit DDS with alpha (A8R8G8B8), one mip level. False, with the
// reason in error, when the file cannot be written.
bool WriteDdsFile(const std::string& path, const ArgbImage& image, std::string* error);
