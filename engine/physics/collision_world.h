#pragma once
// eng::CollisionWorld: the one collision world of all loaded scenes, a runtime subsystem (eng::Runtime owns it
// and provides it through eng::Subsystems). It holds one collision body per collider taking part (see
// collider.h), built from the collider's own shape data, and answers the queries of eng::Physics and the sweeps
// of eng::CharacterController. It is a collision world only: nothing moves by itself.
//
// Following transforms: before every query and sweep batch the world compares each collider's transform versions
// (its own local one and its parent's world one) with those it last built from, and rebuilds only what changed or
// what the collider reported as resized (Sync). Pitfall: a collider follows the transform its object had when the
// collider joined; an object whose transform is replaced (SceneObject::UseTransform) later needs its colliders
// disabled and enabled again.
//
// Lifetimes: colliders join and leave it from their enabling hooks; a world that goes first lets every collider
// go, so none keeps a dangling world. The collider pointers it hands out are good for the current call only.
// Main thread only. The collision library stays inside collision_world.cpp.
#include "engine/core/math.h"
#include "engine/physics/physics.h"

#include <memory>
#include <vector>

namespace eng {

class Collider;

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Membership; adding a collider twice or removing one that is not in keeps things as they are.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    int Count() const;
    // A collider's own dimensions (not its transform) changed; colliders call it themselves.
    void ShapeChanged(const Collider& collider);

    // Brings every body to its collider's transform and dimensions.
    void Sync();

    // eng::Physics's queries (see physics.h); they sync first.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers);

    // An upright capsule (a character controller's) for the sweeps below. `self` is never reported; only
    // colliders whose layer the matrix pairs with `layer` count, solids and triggers alike. The caller syncs
    // first.
    struct Capsule {
        float radius = 0.5f;
        float halfSegment = 0.5f;  // half the distance between the cap centres
        const Collider* self = nullptr;
        int layer = 0;
    };
    struct SweepHit {
        Collider* collider = nullptr;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};  // unit, from the surface toward the capsule
        float distance = 0.0f;    // along the sweep, before contact
    };
    // A trigger a sweep meets: how far along the sweep the capsule first touches it.
    struct TriggerMet {
        Collider* collider = nullptr;
        float distance = 0.0f;
    };
    // The nearest solid the capsule meets moving its centre from `from` to `to`; surfaces it moves away from or
    // along are not met. Every trigger the sweep meets before that solid is appended to `triggers` (when given),
    // once, with its distance, so a caller that stops short of the end can tell the triggers it reached.
    bool Sweep(const Capsule& capsule, Vector3 from, Vector3 to, SweepHit* hit, std::vector<TriggerMet>* triggers);
    struct Penetration {
        Collider* collider = nullptr;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};  // unit, the way out for the capsule
        float depth = 0.0f;       // how far the capsule is inside (> 0)
    };
    // The face of one collider a short ray meets (the ray need not start outside the world's other colliders).
    bool RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction, float length, RaycastHit* hit);
    // The solids the capsule at `center` overlaps and the triggers it touches, each list only when given.
    void Overlaps(const Capsule& capsule, Vector3 center, std::vector<Penetration>* solids,
                  std::vector<Collider*>* triggers);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
