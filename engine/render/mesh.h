#pragma once
// Primitive meshes: the shapes a MeshRenderer draws without a model file. Each is centred on its object's
// origin at unit size (scaled by the transform): a box of 1 x 1 x 1, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5 along y, a quad of 1 x 1 facing -z (its front towards a camera behind it).
#include "engine/core/math.h"

#include <optional>
#include <string_view>

namespace eng {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Quad };

// "Box", "Sphere", "Capsule", "Cylinder", "Quad".
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

// The mesh's extent in its own space: half its size along each axis.
Vector3 PrimitiveMeshExtents(PrimitiveMesh mesh);

}  // namespace eng
