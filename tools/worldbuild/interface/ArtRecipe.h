#pragma once

#include <string>

// One interface picture as content/interface.json describes it.
struct ArtRecipe {
    std::string file;
    std::string paint;  // the painter: cursor, item, panel, button, slot, caret, tint, ...
    std::string shape;  // which picture of that painter
    std::string label;  // text drawn on it, if any
    std::string format; // dds-alpha, dds-opaque or tga
    bool hover = false; // the highlighted state of a button
    int width = 128;
    int height = 128;
};
