#pragma once
// eng::Physics: the queries game code asks of the collision world, and the layer collision matrix.
//
// Queries run against the running collision world (engine/physics/collision_world.h), after bringing every
// collider to its transform; with no world running they find nothing. Layer masks are bit sets over the 32
// object layers (eng::Layers). Triggers are skipped unless QueryTriggers::Collide is given. A ray that starts
// inside a collider does not report that collider (it finds what lies beyond it, if anything).
//
// The layer matrix says which layers' colliders block a character controller of another layer (and of their
// own); queries ignore it and go by their mask. It is process-wide, set at start-up, and put back to "every
// layer collides with every layer" by eng::ResetEngineState.
//
// Lifetimes: the pointers in a RaycastHit and in an overlap's list are good for the current call only (keep a
// Ref to hold one longer). Main thread only.
#include "engine/core/math.h"

#include <limits>
#include <vector>

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // unit, facing the ray's origin side
    float distance = 0.0f;
};

enum class QueryTriggers { Ignore, Collide };

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // The nearest collider along the ray within maxDistance (a zero direction or a negative distance finds
    // nothing). `hit` may be null; it is written only on a hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider whose solid meets the sphere (touching counts), each once, in no promised order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);

    // Layers out of range [0, 32) are refused (logged) and read as colliding.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every pair collides again (eng::ResetEngineState calls it).
    static void ResetLayerCollisions();
};

}  // namespace eng
