#pragma once

#include "ArtSpec.h"

class Canvas;
class TextFace;

// The panel, its buttons, the save slot, the caret, the tint overlay and the pictures the
// puzzle and story scripts draw. False for an unknown painter.
bool PaintPanelArt(const ArtSpec& spec, const TextFace& face, Canvas& canvas);
