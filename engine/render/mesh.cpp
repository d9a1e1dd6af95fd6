#include "engine/render/mesh.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng {
namespace {

constexpr int kSegments = 24;  // around the y axis of the round shapes

// A point of a profile turned about the y axis: its distance from the axis, its height and its normal in the
// (distance, height) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Adds a triangle wound the way GL takes as front-facing (counter-clockwise on screen) when seen from the side
// its normals point to. In the engine's left-handed view that order makes cross(b - a, c - a) point inwards.
void AddTriangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) return;  // the degenerate triangles at a pole
    const Vector3 outward = a.normal + b.normal + c.normal;
    if (glm::dot(face, outward) > 0.0f) {
        out.insert(out.end(), {a, c, b});
    } else {
        out.insert(out.end(), {a, b, c});
    }
}

void AddQuad(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
             const MeshVertex& d) {
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
}

// The surface swept by turning `profile` once about the y axis; v runs along the profile from 0 to 1.
std::vector<MeshVertex> Revolve(const std::vector<ProfilePoint>& profile) {
    std::vector<MeshVertex> out;
    auto at = [&](std::size_t i, int segment) {
        const float turn = static_cast<float>(segment) / kSegments;
        const float angle = turn * 2.0f * std::numbers::pi_v<float>;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const ProfilePoint& p = profile[i];
        return MeshVertex{{p.radius * c, p.y, p.radius * s},
                          Normalized(Vector3{p.normal.x * c, p.normal.y, p.normal.x * s}),
                          {turn, static_cast<float>(i) / static_cast<float>(profile.size() - 1)}};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < kSegments; ++j) AddQuad(out, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
    return out;
}

// A half circle of radius 0.5 around height `centreY`, from angle `from` to `to` (radians, 0 at the equator,
// positive upwards).
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        profile.push_back({0.5f * std::cos(a), centreY + 0.5f * std::sin(a), {std::cos(a), std::sin(a)}});
    }
}

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

std::vector<MeshVertex> MakeBox() {
    std::vector<MeshVertex> out;
    // Each face: its normal and two axes across it.
    const std::array<std::array<Vector3, 3>, 6> faces{{
        {Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 1, 0}},
        {Vector3{-1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}},
        {Vector3{0, 1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}},
        {Vector3{0, -1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, -1}},
        {Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}},
        {Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{0, 1, 0}},
    }};
    for (const auto& [n, u, v] : faces) {
        auto corner = [&](float su, float sv) {
            return MeshVertex{n * 0.5f + u * (su - 0.5f) + v * (sv - 0.5f), n, {su, sv}};
        };
        AddQuad(out, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }
    return out;
}

std::vector<MeshVertex> MakeSphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, -kHalfPi, kHalfPi, 16);
    return Revolve(profile);
}

std::vector<MeshVertex> MakeCapsule() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, -kHalfPi, 0.0f, 8);
    AddArc(profile, 0.5f, 0.0f, kHalfPi, 8);
    return Revolve(profile);
}

std::vector<MeshVertex> MakeCylinder() {
    const Vector2 down{0, -1};
    const Vector2 side{1, 0};
    const Vector2 up{0, 1};
    return Revolve({{0.0f, -1.0f, down},
                    {0.5f, -1.0f, down},
                    {0.5f, -1.0f, side},
                    {0.5f, 1.0f, side},
                    {0.5f, 1.0f, up},
                    {0.0f, 1.0f, up}});
}

std::vector<MeshVertex> MakeQuad() {
    std::vector<MeshVertex> out;
    const Vector3 n{0, 0, -1};
    auto corner = [&](float x, float y) { return MeshVertex{{x - 0.5f, y - 0.5f, 0.0f}, n, {x, y}}; };
    AddQuad(out, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    return out;
}

}  // namespace

std::span<const MeshVertex> PrimitiveVertices(PrimitiveMesh mesh) {
    static const std::array<std::vector<MeshVertex>, 5> meshes{MakeBox(), MakeSphere(), MakeCapsule(),
                                                               MakeCylinder(), MakeQuad()};
    return meshes[static_cast<std::size_t>(mesh)];
}

int MeshTriangles(PrimitiveMesh mesh) {
    return static_cast<int>(PrimitiveVertices(mesh).size() / 3);
}

}  // namespace eng
