#pragma once

// A character's model file may carry, after the mesh drawn up close, the same body made
// coarser, under this name: drawn when the figure is small on screen. The world builder writes
// it; the game's model reads it.
namespace model_detail {

inline constexpr const char* kFarMeshName = "FarBody";
// A figure shorter on screen than this, in pixels, is drawn with the far mesh.
inline constexpr float kNearFromPixels = 280.0f;

} // namespace model_detail
