#pragma once

#include <string>

class Canvas;
class TextFace;

// Draws a menu screen (1024 x 768) from its JSON description:
//   {"title": "...", "subtitle": "...", "lines": ["..."],
//    "buttons": [{"label": "New game", "rect": [left, top, right, bottom]}],
//    "fields": [[left, top, right, bottom]], "slots": true, "back": [left, top, right, bottom],
//    "mood": "steel" | "blood" | "dusk"}
// Buttons and the back area are drawn exactly over their rectangles, which the room's regions
// (or the menu scripts) make clickable. Without a backdrop the elements are drawn over what
// the canvas holds (a rendered close-up with controls). False with a message on a malformed
// description.
bool PaintMenuScreen(const std::string& description, const TextFace& face, Canvas& canvas, std::string* error,
                     bool backdrop);

// One of the menu's plates on its own (the game draws it where the menu offers it): the label
// on a plate filling the canvas less 3 pixels of shadow on every side.
void PaintMenuPlate(const std::string& label, const TextFace& face, Canvas& canvas);
