#include "engine/render/mesh.h"

namespace eng {
namespace {

struct PrimitiveInfo {
    PrimitiveMesh mesh;
    std::string_view name;
    Vector3 extents;
};

constexpr PrimitiveInfo kPrimitives[] = {
    {PrimitiveMesh::Box, "Box", {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Quad, "Quad", {0.5f, 0.5f, 0.0f}},
};

const PrimitiveInfo& InfoOf(PrimitiveMesh mesh) {
    for (const PrimitiveInfo& info : kPrimitives) {
        if (info.mesh == mesh) return info;
    }
    return kPrimitives[0];
}

}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
    return InfoOf(mesh).name;
}

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    for (const PrimitiveInfo& info : kPrimitives) {
        if (info.name == name) return info.mesh;
    }
    return std::nullopt;
}

Vector3 PrimitiveMeshExtents(PrimitiveMesh mesh) {
    return InfoOf(mesh).extents;
}

}  // namespace eng
