#pragma once

#include <SDL.h>

namespace platform {

// The Windows virtual-key code of a key (letters 65-90 whatever the shift state, digits
// 48-57, keypad digits 96-105...); 0 for keys the game has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);

} // namespace platform
