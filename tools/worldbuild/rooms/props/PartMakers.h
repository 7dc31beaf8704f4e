/*
 * Declares the functions that draw the parts, sharing one signature so that the table can hold
 * them as plain function pointers. Each takes its parameters and writes into the caller's
 * PartWriter; RockLump instead returns text.
 */
#pragma once

#include <string>

#include "Part.h"

// One maker per file in this folder; PartTable.cpp lists them by name.
void MakeLocker(const PartParams& p, PartWriter& out);
void MakeCabinet(const PartParams& p, PartWriter& out);
void MakeConsole(const PartParams& p, PartWriter& out);
void MakeMonitor(const PartParams& p, PartWriter& out);
void MakeCable(const PartParams& p, PartWriter& out);
// Fewer than two points fall back to a straight run of 100 along x.
void MakePipe(const PartParams& p, PartWriter& out);
void MakeGrating(const PartParams& p, PartWriter& out);
void MakeDuct(const PartParams& p, PartWriter& out);
void MakeCableTray(const PartParams& p, PartWriter& out);
void MakeWallPanel(const PartParams& p, PartWriter& out);
void MakeBench(const PartParams& p, PartWriter& out);
void MakeCrate(const PartParams& p, PartWriter& out);
void MakeBarrel(const PartParams& p, PartWriter& out);
// Reads "length" only for a tube and "drop" only for a pendant; MakePart rejects either on a cage.
void MakeLamp(const PartParams& p, PartWriter& out);
void MakeSign(const PartParams& p, PartWriter& out);
void MakeDoor(const PartParams& p, PartWriter& out);
void MakeTeleportPad(const PartParams& p, PartWriter& out);
void MakeBoulder(const PartParams& p, PartWriter& out);
// A rock's lump about the origin, `size` across, as an isosurface of noise (props/Rock.cpp).
std::string RockLump(const platform::Vec3& size, float seed, float rough);
void MakeRubble(const PartParams& p, PartWriter& out);
void MakeWorkbench(const PartParams& p, PartWriter& out);
void MakeDecal(const PartParams& p, PartWriter& out);
void MakeCreature(const PartParams& p, PartWriter& out);
void MakeRiddleMachine(const PartParams& p, PartWriter& out);
// Stacks 2 * `coils` + 1 layers: 5 gives six fins and five windings.
void MakeEmitter(const PartParams& p, PartWriter& out);
