#pragma once

#include <string>

class Canvas;

// The pointer and arrow cursors (128 x 128, transparent). Arrows are centred on (64, 64);
// the plain and the hot pointer have their tip at (0, 0). False for an unknown shape name.
bool PaintCursor(const std::string& shape, Canvas& canvas);
