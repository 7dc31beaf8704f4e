#pragma once

#include <cstddef>
#include <string>

// A large framed mesh (positions, triangles, normals, texture coordinates, one textured
// material) of columns x rows vertices, written directly in the text or binary form.
std::string LargeMeshText(std::size_t columns, std::size_t rows);
std::string LargeMeshBinary(std::size_t columns, std::size_t rows);
