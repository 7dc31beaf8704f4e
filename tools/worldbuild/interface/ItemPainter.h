#pragma once

#include <string>

class Canvas;

// The item pictures (128 x 128, transparent around the object); the same image serves as the
// panel icon and as the cursor while the item is held. False for an unknown item name.
bool PaintItem(const std::string& item, Canvas& canvas);
