#pragma once

#include <string>
#include <vector>

#include "Part.h"
#include "PartParams.h"

// The library of named parts a room can place ("shape": "locker"): each maker writes its pieces
// into the writer from the parameters it reads.
using PartMaker = void (*)(const PartParams& params, PartWriter& out);

const PartMaker* FindPart(const std::string& name);
std::vector<std::string> PartNames();

// Makes the part; false with a message when a parameter is one the part does not read.
bool MakePart(const std::string& name, const PartParams& params, PartShape* out, std::string* error);
