#pragma once

class Canvas;
class TextFace;

// The game's desktop icon: a mine shaft's head frame against a red dusk, the game's initial
// on a riveted plate. Drawn for any square size.
void PaintIcon(const TextFace& face, Canvas& canvas);
