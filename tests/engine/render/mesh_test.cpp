// The primitive meshes: each fills the unit size its header gives, its normals are unit and point out of the
// surface, its texture coordinates stay in the picture, and every triangle of every primitive is wound the same
// way round as seen from outside (the side culling keeps).
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace {

struct Shape {
    const char* name;
    PrimitiveMesh mesh;
    Vector3 min;
    Vector3 max;
    float axisHalf;  // normals point away from the segment of the y axis within +-axisHalf
};

constexpr Shape kShapes[] = {
    {"box", PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.0f},
    {"sphere", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.0f},
    {"capsule", PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 0.5f},
    {"cylinder", PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 0.5f},
    {"quad", PrimitiveMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, 0.0f},
};

// Which way round a triangle runs against its own normals: +1 or -1, 0 for a degenerate one.
int Winding(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) return 0;
    const float along = glm::dot(face, a.normal + b.normal + c.normal);
    return along > 0.0f ? 1 : -1;
}

TEST(PrimitiveMeshTest, EachShapeFillsItsSizeWithOutwardNormalsAndOneWinding) {
    int winding = 0;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const std::span<const MeshVertex> vertices = PrimitiveVertices(shape.mesh);
        ASSERT_FALSE(vertices.empty());
        ASSERT_EQ(vertices.size() % 3, 0u);
        EXPECT_EQ(MeshTriangles(shape.mesh), static_cast<int>(vertices.size() / 3));

        Vector3 low{1e9f, 1e9f, 1e9f};
        Vector3 high{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
            if (shape.mesh == PrimitiveMesh::Quad) {
                EXPECT_EQ(v.normal, (Vector3{0.0f, 0.0f, -1.0f}));
            } else {
                const Vector3 inside{0.0f, std::clamp(v.position.y, -shape.axisHalf, shape.axisHalf), 0.0f};
                EXPECT_GT(glm::dot(v.normal, v.position - inside), 1e-4f);
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], shape.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(high[axis], shape.max[axis], 1e-4f) << "axis " << axis;
        }

        int degenerate = 0;
        for (std::size_t i = 0; i < vertices.size(); i += 3) {
            const int turn = Winding(vertices[i], vertices[i + 1], vertices[i + 2]);
            if (turn == 0) {
                ++degenerate;
                continue;
            }
            if (winding == 0) winding = turn;
            EXPECT_EQ(turn, winding) << "triangle " << i / 3;
        }
        EXPECT_LE(degenerate * 4, MeshTriangles(shape.mesh)) << "slivers at the poles at most";
    }
}

}  // namespace
}  // namespace eng
