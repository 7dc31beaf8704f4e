#pragma once

// The subsystems Game owns that are built by later work. Each placeholder gives way to the
// real class as soon as its header exists, so the game builds and runs at every step; Game.cpp
// then calls into it where its comments say the subsystem joins.
#if __has_include("room/Room.h")
#include "room/Room.h"
#else
class Room {};
#endif

#if __has_include("model/Character.h")
#include "model/Character.h"
#else
class Character {};
#endif

#if __has_include("state/GameFlags.h")
#include "state/GameFlags.h"
#define KORVATH_HAS_GAME_FLAGS 1
#else
class GameFlags {};
#endif

#if __has_include("inventory/Inventory.h")
#include "inventory/Inventory.h"
#else
class Inventory {};
#endif

#if __has_include("scripts/ScriptRegistry.h")
#include "scripts/ScriptRegistry.h"
#else
class ScriptRegistry {};
#endif

#if __has_include("sequence/SequencePlayer.h")
#include "sequence/SequencePlayer.h"
#else
class SequencePlayer {};
#endif
