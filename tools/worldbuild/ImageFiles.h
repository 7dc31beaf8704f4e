#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Canvas;

// The image files the game loads: uncompressed 32-bit DDS (with or without alpha) and 32-bit
// TGA. All writers return false with a message naming the file when it cannot be written.
enum class DdsAlpha { Opaque /* X8R8G8B8 */, Blended /* A8R8G8B8 */ };

bool WriteDds(const std::string& path, const Canvas& image, DdsAlpha alpha, std::string* error);
bool WriteTga(const std::string& path, const Canvas& image, std::string* error);
// A PNG for looking at a picture (previews, test output); not a game format.
bool WritePng(const std::string& path, const Canvas& image, std::string* error);
// Reads a PNG (as POV-Ray writes it) into a canvas; alpha is kept when present.
bool ReadPng(const std::string& path, Canvas* image, std::string* error);
