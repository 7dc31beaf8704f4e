#pragma once

#include "sequence/GameServices.h"

class Inventory;
class SequencePlayer;

// What every event script is given, all borrowed from the game and all there for the scripts'
// whole life. The host is the way to the game: cursor kinds, rooms, flags, the panel, the
// return point.
struct ScriptContext : GameServices {
    SequencePlayer& sequencePlayer;
    // The panel's items, for the scripts above it that show them; opaque to the scripts here.
    const Inventory& inventory;
};
