#pragma once
// Primitive meshes: the shapes a MeshRenderer draws without a model file. Each is centred on its object's
// origin at unit size (scaled by the transform): a box of 1 x 1 x 1, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5 along y, a quad of 1 x 1 in the x-y plane facing -z.
namespace eng {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Quad };

}  // namespace eng
