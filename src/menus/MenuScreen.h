#pragma once

#include "scripts/EventScript.h"

// A screen of the menu room with a way back to where the player left the game.
class MenuScreen : public EventScript {
protected:
    using EventScript::EventScript;

    // Fades back to the return point the panel's button recorded and turns the panel on.
    void PlayReturnSequence() const;
};
