#pragma once

// The subsystems Game owns. Those still being built are placeholders until their sources
// exist (the build defines KORVATH_HAS_<NAME> then), so the game links and runs at every step.
#include "sequence/CommandList.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

#if KORVATH_HAS_ROOM
#include "room/Room.h"
#else
class Room {};
#endif

#if KORVATH_HAS_CHARACTER
#include "model/Character.h"
#else
class Character {};
#endif

#if KORVATH_HAS_INVENTORY
#include "inventory/Inventory.h"
#else
class Inventory {};
#endif

#if KORVATH_HAS_SCRIPTS
#include "scripts/ScriptRegistry.h"
#else
class ScriptRegistry {};
#endif
