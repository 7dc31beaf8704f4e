#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XFile.h"

namespace xfixtures {

// Templates of our own, declared in the files below: one member of every basic type, arrays
// sized by earlier members, a two-dimensional array, members of template type, and the three
// kinds of restriction.
extern const char* const kTemplates;

// The same X file in every form.
enum class Form { Text, Binary32, Binary64, TextZip, BinaryZip };
std::string FormName(Form form);

// The sample objects (below) as written.
std::vector<platform::XOutputObject> SampleObjects();

// A writer that knows kTemplates and declares them, holding the sample objects: every basic
// type, nested children, references by name and GUID, a framed mesh with materials.
platform::XWriter SampleWriter();
std::string SampleFile(Form form);

// A compressed copy of a text ("txt ") or binary ("bin ") file, in blocks of at most
// blockBytes of output.
std::string Compress(std::string_view file, std::size_t blockBytes = 32768);

// A grid mesh of columns x rows vertices, two triangles per cell, with the given number of
// materials (0: no material list) assigned round-robin to the faces.
platform::XOutputObject GridMesh(std::size_t columns, std::size_t rows, std::size_t materials);
std::string MeshFile(std::size_t columns, std::size_t rows, std::size_t materials, Form form);

// Reads bytes with the standard templates; fails the test with the error when unreadable.
platform::XReadOutcome Read(std::string_view bytes, const platform::XReader& reader = {});

} // namespace xfixtures
