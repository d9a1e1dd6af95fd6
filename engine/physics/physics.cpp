/*
 * Forwards ray and overlap queries to the running CollisionWorld and keeps the matrix of layer
 * pairs that ignore each other. The matrix is static state apart from any world, so it outlives
 * them and lasts until it is reset.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {

// Row a, bit b: layers a and b ignore each other. Kept symmetric.
std::array<std::uint32_t, Layers::kCount> s_ignored{};

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    auto* world = Subsystems::Find<CollisionWorld>();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
    auto* world = Subsystems::Find<CollisionWorld>();
    if (!world) return {};
    return world->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both lie in [0, {})", a, b, Layers::kCount);
        return;
    }
    // Setting 3 and 5 puts bit 5 in row 3 and bit 3 in row 5, so a lookup gives the same answer in
    // either order.
    const auto set = [ignore](std::uint32_t& row, int bit) { row = ignore ? row | (1u << bit) : row & ~(1u << bit); };
    set(s_ignored[a], b);
    set(s_ignored[b], a);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The range tests come first because they guard both the array index and the shift.
    return InRange(a) && InRange(b) && (s_ignored[a] & (1u << b)) != 0;
}

void Physics::ResetLayerCollisions() {
    s_ignored.fill(0);
}

}  // namespace eng
