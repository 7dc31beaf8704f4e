#pragma once

#include <span>

#include "scripts/ScriptTableRow.h"

// Every (room, camera) that has scripts, in the registry's order. New scripts join here: the
// table sits above every folder, so a script may live wherever its folder's order allows.
std::span<const ScriptTableRow> ScriptTable();
