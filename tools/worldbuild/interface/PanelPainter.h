#pragma once

#include "interface/ArtRecipe.h"

class Canvas;
class TextFace;

// The panel, its buttons, the save slot, the caret, the tint overlay and the pictures the
// puzzle and story scripts draw. False for an unknown painter.
bool PaintPanelArt(const ArtRecipe& recipe, const TextFace& face, Canvas& canvas);
