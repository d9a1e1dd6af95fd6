#pragma once
// Primitive meshes: the shapes a MeshRenderer draws without a model file. Each is centred on its object's
// origin at unit size (scaled by the transform): a box of 1 x 1 x 1, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5 along y, a quad of 1 x 1 in the x-y plane facing -z.
//
// Their vertex data is made once, on first use, and shared by every back-end: plain triangle lists (three
// vertices per triangle, no index), wound counter-clockwise as seen from outside: GL's front faces, the side
// back-face culling keeps.
#include "engine/core/math.h"

#include <span>

namespace eng {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Quad };

struct MeshVertex {
    Vector3 position{};
    Vector3 normal{};  // unit, pointing out of the surface
    Vector2 uv{};      // texture coordinates, (0, 0) at the bottom left of the picture
};

// The triangles of `mesh`, three vertices each; valid for the program's life.
std::span<const MeshVertex> PrimitiveVertices(PrimitiveMesh mesh);
int MeshTriangles(PrimitiveMesh mesh);

}  // namespace eng
