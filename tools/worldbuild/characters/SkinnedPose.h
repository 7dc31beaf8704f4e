#pragma once

#include <vector>

#include "characters/CharacterMesh.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// Chains local frame matrices into model-space ones (parents come before children).
std::vector<platform::Matrix> CombineFrames(const Skeleton& skeleton, const std::vector<platform::Matrix>& locals,
                                            const platform::Matrix& world);
platform::Vec3 TranslationOf(const platform::Matrix& m);
// Linear-blend skinning of the bind-pose mesh by the combined frame matrices.
std::vector<platform::Vec3> SkinVertices(const CharacterMesh& mesh, const Skeleton& skeleton,
                                         const std::vector<platform::Matrix>& combined);
